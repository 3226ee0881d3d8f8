// Hands the settings record to the conversion engine, one setter per value, in
// the engine's fixed order.
#include "converter/ConsoleOutput.h"
#include "converter/Converter.h"
#include "converter/ProgramEntry.h"
#include "converter/RunContext.h"
#include "converter/FrontEndText.h"
#include "converter/FormatCodes.h"
#include "platform/DvCaseFold.h"

namespace {
std::string UpperNarrow(const OdString& s) {
  return ToUtf8(dv::upperCaseUtf16(U16(s)));
}

// Output file, format, size and line widths.
void HandOverOutput(Converter& c, const CONVERTER_SETTINGS& s, const OdString& logFileName) {
  if (!logFileName.isEmpty()) c.SetLogFile(logFileName);
  if (!s.IsCtbFileNameEmpty()) {
    // The engine's setters print the plot style file and output name in verbose mode.
    c.SetCtbFileName(s.GetCTBFileName());
  }
  c.SetInputFormatOverride(s.GetTreatAs());
  c.SetOutputName(s.GetOutputFile());
  c.SetOutputFormat(s.GetOutputFormat());
  c.SetOrientation(s.GetOrientation());
  c.SetWidth(s.GetWidth());
  c.SetHeight(s.GetHeight());
  c.SetMinimumLineWidth(s.GetMinLineWidth());
  c.SetLineWidthScale(s.GetLineWidthScale());
  c.SetLineTypeScale(s.GetLineTypeScale());
  c.SetDefaultLineFactor(s.GetDefaultLineFactor());
  CurrentRun().colorQuantizationLevel = s.GetColorQuantization();
}

// Sheet family, paper, colours and the part of the drawing to convert.
void HandOverPaper(Converter& c, CONVERTER_SETTINGS& s) {
  // Metric units choose DIN sheets, imperial units ANSI sheets.
  const int units = s.GetInputUnits();
  if (s.drawingSizeMode == 0 && (units == kUnitsMillimetres || units == kUnitsCentimetres || units == kUnitsMetres))
    s.drawingSizeMode = 1;
  else if (s.drawingSizeMode == 1 && units >= kUnitsInches && units <= kUnitsMiles)
    s.drawingSizeMode = 0;
  c.SetPaperSize(s.GetPaperSize());
  c.SetDrawingSizeMode(s.GetDrawingSizeMode());
  c.SetBackground(s.GetBackground());
  if (s.GetColorMode() == 1) c.SetMonochrome(true);
  if (s.GetColorMode() == 2) c.SetGreyscale(true);
  if (!s.IsLayoutNameEmpty()) c.SetLayoutName(s.GetLayoutName());
  if (!s.IsViewNameEmpty()) c.SetViewName(s.GetViewName());
  c.SetSpaceMode(s.GetSpaceMode());
}

// The drawing's units and their paper units per inch.
void HandOverUnits(Converter& c, const CONVERTER_SETTINGS& s) {
  const int units = s.GetInputUnits();
  double factor = c.paperUnitsPerInch;
  switch (units) {
    case kUnitsUnset:
    case kUnitsInches:
    case kUnitsMiles:
      factor = 1.0;
      break;
    case kUnitsFeet:
      factor = 1.0 / 12.0;
      break;
    case kUnitsYards:
      factor = 1.0 / 36.0;
      break;
    case kUnitsMillimetres:
      factor = 25.4;
      break;
    case kUnitsCentimetres:
      factor = 2.54;
      break;
    case kUnitsDecimetres:
      factor = 0.0254;
      break;
    case kUnitsMetres:
      factor = 0.254;
      break;
    default:
      break;
  }
  c.SetInputUnits(units, factor);
}

// How the drawing is read: trimming, text scale, lists, references, resolution, blocks.
void HandOverDrawingOptions(Converter& c, const CONVERTER_SETTINGS& s) {
  c.SetAutoTrim(s.GetAutoTrim());
  c.SetNoTextScale(!s.GetTextScale());
  c.SetMinimumFontSize(s.GetMinFontSize());
  c.SetHandleBased(s.GetHandleBased());
  c.SetListArea(s.GetListArea());
  c.SetMargin(s.GetMargin());
  c.SetCompareFileName(s.GetCompareFile());
  if (s.GetCsvOutput()) {
    c.SetCsvOutput(true);
    if (!s.IsCsvFileNameEmpty()) {
      OdString csv = s.GetCSVFileName();
      c.SetCsvFileName(csv);
      PrintVerboseOdString("CSV File Name", csv);
    }
  }
  if (s.GetAllLayers()) CurrentRun().allLayers = true;
  if (s.GetOutputVersion() > 0) c.SetOutputVersion(s.GetOutputVersion());
  c.SetPrecision(s.GetPrecision());
  if (s.GetPostfix()) c.SetPostfixNames(true);
  if (s.GetRepository()) c.SetRepoMode(true);
  c.SetBreakByLayer(s.GetBreakByLayer());
  if (s.GetJsUnicode()) c.SetJsUnicode(true);
  if (!s.IsXrefPathEmpty()) c.SetXrefPath(s.GetXrefPath());
  if (!s.IsFontPathEmpty()) c.SetFontPath(s.GetFontPath());
  if (s.GetDpiGiven()) {
    c.SetRasterDpi(s.GetDpi());
    PrintMessageOnceInt("DPI", s.GetDpi());
  }
  if (!s.GetCreateBlocks()) c.SetBlocksEnabled(false);
}

// Layer, block and attribute lists.
void HandOverLayersAndBlocks(Converter& c, const CONVERTER_SETTINGS& s) {
  if ((!s.IsRLayersEmpty() && !s.IsTLayersEmpty()) || s.GetZoomExtents()) c.SetZoomToExtents(true);
  if (!s.IsRLayersEmpty()) c.SetRoomLayerName(s.GetRLayers());
  if (!s.IsIgnoreBlocksEmpty()) c.AddIgnoreBlocks(s.GetIgnoreBlocks());
  if (!s.IsLayersOffEmpty()) c.AddLayersOff(s.GetLayersOff());
  if (!s.IsLayersOnEmpty()) c.AddLayersOn(s.GetLayersOn());
  if (!s.IsPartialOffEmpty()) c.AddPartOff(s.GetPartialOff());
  if (!s.IsPartialOnEmpty()) c.AddPartOn(s.GetPartialOn());
  if (!s.IsBlockNameEmpty()) c.SetBlockNameList(s.GetBlockName());
  if (!s.IsBlockNameLayerEmpty()) c.SetBlockLayerList(s.GetBlockNameLayer());
  if (!s.IsAttributeNameEmpty()) {
    CurrentRun().attributeNameText = s.GetAttributeName();
    SplitOdString(CurrentRun().attributeNames, CurrentRun().attributeNameText, OdStr(u";"));
  }
  if (!s.IsTLayersEmpty()) c.SetTextLayerName(s.GetTLayers());
  if (!s.IsHandleLayersEmpty()) c.SetHandleLayerList(s.GetHandleLayers());
  if (!s.IsRegexEmpty()) c.SetRegexFilter(s.GetRegex());
  if (!s.IsBlankAttributesEmpty()) c.SetBlankAttributes(s.GetBlankAttributes());
  if (!s.IsSolidHatchEmpty()) c.AddSolidHatchList(s.GetSolidHatch());
}

// Fonts, text and the remaining engine switches.
void HandOverFontsAndSwitches(Converter& c, const CONVERTER_SETTINGS& s) {
  c.SetAllAttributes(s.GetIncludeAttributes());
  c.SetUninitialiseSdk(s.GetUninitialiseSdk());
  if (s.GetListViews()) c.SetListViews(true);
  if (s.GetToleranceGiven()) c.SetTolerance(s.GetTolerance());
  if (!s.IsDefaultFontEmpty()) c.SetFontName(UpperNarrow(s.GetDefaultFont()));
  if (!s.IsDefaultItalicFontEmpty()) c.SetItalicFontName(UpperNarrow(s.GetDefaultItalicFont()));
  if (s.GetStrokeText()) c.SetStrokeText(true);
  if (s.GetBrightnessGiven()) c.SetBrightness(s.GetBrightness());
  if (s.GetSlSwitch()) c.SetSlSwitch(true);
  if (s.GetSaveDwg()) c.SetSaveImportAsDwg(true);
  if (s.GetUnified()) c.SetUnifiedOutput(true);
  c.SetPdfPageNumber(s.GetPageNumber());
  c.SetPresetType(s.GetPresetMode());
  if (s.GetHandleAllLayers()) c.SetHandleAllLayers(true);
  switch (s.GetUnicodeLanguage()) {
    case 0:
      break;
    case 2:
      c.SetFontName("SimSun");
      break;
    case 3:
      c.SetFontName("Yu Gothic");
      break;
    case 4:
      c.SetFontName("HYGothic");
      break;
    case 5:
      c.SetFontName("david");
      break;
    default:
      c.SetFontName("Arial Unicode");
      break;
  }
}

// Block attribute overrides, parameters, tooltips, points and the watermark.
void HandOverAnnotations(Converter& c, const CONVERTER_SETTINGS& s) {
  if (s.HasBlockAttributes()) c.SetBlockAttributes(s.GetBlockAttributes());
  c.SetJsonOptionValue(s.GetJsonFile());
  if (s.GetToolTips()) c.SetTooltipsEnabled(true);
  if (s.GetCheckClosed()) c.SetCheckPolygonsClosed(true);
  c.SetPointCircle(s.GetPointCircle());
  c.SetWatermarkEnabled(s.GetWatermarkSwitch());
  if (!s.IsWatermarkTextEmpty())
    c.SetWatermark(s.GetWatermarkText(), s.GetWatermarkHeight(), s.GetWatermarkX(), s.GetWatermarkY(),
                   s.GetWatermarkAngle(), s.GetWatermarkTextStyle(), s.GetWatermarkAnchor(), s.GetWatermarkLayout(),
                   s.GetWatermarkColor(), s.GetWatermarkRgb());
}
}  // namespace

void HandOverSettings(Converter& c, CONVERTER_SETTINGS& s, const OdString& logFileName) {
  HandOverOutput(c, s, logFileName);
  HandOverPaper(c, s);
  HandOverUnits(c, s);
  HandOverDrawingOptions(c, s);
  HandOverLayersAndBlocks(c, s);
  HandOverFontsAndSwitches(c, s);
  HandOverAnnotations(c, s);
}
