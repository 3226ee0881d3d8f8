// The conversion engine of one run: every value the front end hands over, the
// input and output names, and the lists the engine fills while it reads the
// drawing. The front end constructs one Converter, calls the setters, sets
// inputReady, calls PrepareInput and, only when that returned 0, StartConversion
// (then ReleaseAfterConversion(false)); the destructor runs in every case.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "converter/FrontEndText.h"
#include "converter/FormatCodes.h"

class BlockAttributeStore;
class OdDbDatabase;
class TRANS_BASE2;

// Result codes of the engine.
enum ConverterResult : int {
  kConverterOk = 0,
  kConverterStop = 1,           // nothing more to do, or failure already reported
  kConverterNotReady = -666,    // StartConversion before inputReady
  kConverterNoDatabase = -667,  // no drawing was read
  kConverterUnsupportedFormat = -1000,
  kConverterUnknownExtension = -1001,
  kConverterSameInputOutput = -100,
  kConverterPdfCopyFailed = -101,
  kConverterNoOutputDevice = -1003,  // the output device of the format is not available
};

// One layer of the drawing with its on state.
struct ConverterLayerState {
  OdString name;
  bool on = false;
};

// One block attribute override as the front end collected it: block name (lower
// case), optional handle (empty: every reference) and tag -> value pairs.
struct ConverterAttributeRecord {
  std::string blockName;
  std::string handle;
  std::vector<std::pair<std::string, std::string>> values;
};

class Converter {
public:
  // Throws OdError "OdOleSsItemHandler module is missing." when the module the
  // engine needs cannot be loaded.
  Converter();
  ~Converter();
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // ---- run ---------------------------------------------------------------------
  int PrepareInput(const OdString& inputPath);
  int StartConversion();
  int ReleaseAfterConversion(bool release);

  // ---- setters of the hand-over, in the order the front end calls them --------
  // Log file: stores the name and sends the narrow console output into the file
  // (the previous console buffer is kept and restored by ReleaseAfterConversion
  // and by the destructor).
  int SetLogFile(const OdString& name);
  void SetCtbFileName(const OdString& v);
  void SetInputFormatOverride(int v) { inputFormatOverride = v; }
  int SetInputFileName(const OdString& path);
  int SetOutputName(const OdString& path);
  void SetOutputFormat(int v) { outputFormatCode = v; }
  void SetOrientation(int v) { paperOrientation = v; }
  void SetWidth(int v) {
    requestedWidth = v;
    rasterWidth = v;
  }
  void SetHeight(int v) {
    requestedHeight = v;
    rasterHeight = v;
  }
  void SetMinimumLineWidth(double v) { minimumLineWidth = v; }
  void SetLineWidthScale(double v) { lineWidthScale = v; }
  void SetLineTypeScale(double v) { lineTypeScale = v; }
  void SetDefaultLineFactor(double v) { deviceValueA = v; }
  void SetPaperSize(int v) { paperSizeCode = v; }
  void SetDrawingSizeMode(int v) { paperMode = v; }
  void SetBackground(int v) { background = v; }
  void SetMonochrome(bool v) { forceBlackAndWhite = v; }
  void SetGreyscale(bool v) { greyscale = v; }
  void SetLayoutName(const OdString& v) { layoutName = v; }
  void SetViewName(const OdString& v) { viewName = v; }
  void SetSpaceMode(int v) { spaceMode = v; }
  void SetInputUnits(int code, double unitsPerInch) {
    paperUnitsCode = code;
    paperUnitsPerInch = unitsPerInch;
  }
  void SetAutoTrim(bool v) { autoTrim = v; }
  void SetNoTextScale(bool v) { noTextScale = v; }
  void SetMinimumFontSize(double v) { minimumFontSize = v; }
  void SetHandleBased(bool v) { handleBased = v; }
  void SetListArea(bool v) { listArea = v; }
  void SetMargin(int v) { rasterMargin = v; }
  void SetCompareFileName(const OdString& v) { compareFileName = v; }
  void SetCsvOutput(bool v) { writeVisibilityCsv = v; }
  void SetCsvFileName(const OdString& v) { csvFileName = v; }
  void SetOutputVersion(int v) { outputVersion = v; }
  void SetPrecision(int v) { precision = v; }
  void SetPostfixNames(bool v) { postfixNames = v; }
  void SetRepoMode(bool v) { repoMode = v; }
  void SetBreakByLayer(bool v) { breakByLayer = v; }
  void SetJsUnicode(bool v) { jsUnicode = v; }
  void SetXrefPath(const OdString& v) { xrefPath = v; }
  void SetFontPath(const OdString& v) { fontPath = v; }
  void SetRasterDpi(int v) { rasterDpi = v; }
  void SetBlocksEnabled(bool v) { blocksEnabled = v; }
  void SetZoomToExtents(bool v) { zoomToExtents = v; }
  void SetRoomLayerName(const OdString& v) { roomLayerName = v; }
  void SetTextLayerName(const OdString& v) { textLayerName = v; }
  void SetHandleLayerList(const OdString& v) { handleLayerList = v; }
  // Appending setters: ";" between the old and the new text; the lists receive the
  // pieces of the new text.
  void AddIgnoreBlocks(const OdString& v);
  void AddLayersOff(const OdString& v);
  void AddLayersOn(const OdString& v);
  void AddPartOff(const OdString& v);
  void AddPartOn(const OdString& v);
  void AddSolidHatchList(const OdString& v);
  // Replacing setters: the text is replaced, its pieces appended to the list.
  void SetBlockNameList(const OdString& v);
  void SetBlockLayerList(const OdString& v);
  void SetRegexFilter(const std::string& v) { regexFilter = v; }
  void SetBlankAttributes(const OdString& v) { blankAttributes = v; }
  void SetAllAttributes(bool v) { allAttributes = v; }
  void SetUninitialiseSdk(bool v) { uninitialiseSdk = v; }
  void SetListViews(bool v) { listViews = v; }
  void SetTolerance(double v) {
    tolerance = v;
    toleranceSet = true;
  }
  void SetFontName(const std::string& upperCaseName) { fontName = upperCaseName; }
  void SetItalicFontName(const std::string& upperCaseName) { italicFontName = upperCaseName; }
  void SetStrokeText(bool v) { strokeText = v; }
  void SetBrightness(double v) {
    brightness = v;
    brightnessSet = true;
  }
  void SetSlSwitch(bool v) { slSwitch = v; }
  void SetSaveImportAsDwg(bool v) { saveImportAsDwg = v; }
  void SetUnifiedOutput(bool v) { unifiedOutput = v; }
  void SetPdfPageNumber(int v) { pdfPageNumber = v; }
  void SetPresetType(int v) { presetType = v; }
  void SetHandleAllLayers(bool v) { handleAllLayers = v; }
  void SetBlockAttributes(const BlockAttributeStore& store);
  void SetJsonOptionValue(const std::string& v) { jsonOptionValue = v; }
  void SetTooltipsEnabled(bool v) { tooltipsEnabled = v; }
  void SetCheckPolygonsClosed(bool v) { checkPolygonsClosed = v; }
  void SetPointCircle(int v) { pointCircle = v; }
  void SetWatermarkEnabled(bool v) { watermarkEnabled = v; }
  void SetWatermark(const OdString& text, double height, const std::string& x, const std::string& y, double angle,
                    const std::string& style, const std::string& anchor, const std::string& layout, int colorIndex,
                    const std::string& colorRgb);

  // ---- raster input route --------------------------------------------------------
  // Converts a raster image input straight to the output (PDF, SVG, SVGZ, or the
  // raster file formats JPEG, PNG, GIF and TIFF); true on success.
  bool ConvertRasterInput(const OdString& inputPath);
  // Decodes any image and writes it as PNG; false (with a message) on failure.
  bool ConvertRasterFileToPng(const std::string& source, const std::string& png);
  // A one-page PDF showing the image.
  bool WriteRasterPdf(const std::string& pngPath, const std::string& pdfPath);

  // ---- members (declaration order of the engine's record) --------------------
  OdString compareFileName;
  std::string optionText;
  std::string jsonOptionValue;
  int32_t ptcMode = 0;
  bool saveImportAsDwg = false;
  int32_t presetType = 0;
  double deviceValueA = 0.02;
  double minimumLineWidth = 0.3;
  double lineWidthScale = 1.0;
  double lineTypeScale = 1.0;
  bool createViewportForEmptyLayouts = true;
  bool breakByLayer = false;
  bool hlAll = false;
  bool toleranceSet = false;
  double tolerance = 0.1;
  bool deviceFlagB = false;
  bool listArea = false;
  double fsScale = 0.0;
  int32_t inputFormatCode = 0;
  OdString inputFileName;
  OdString outputName;
  OdString outputStem;
  OdString ctbOptionText;
  OdString blankAttributes;
  OdString layoutName;
  OdString viewName;
  OdString xrefPath;
  OdString fontPath;
  OdString logFileName;
  OdString csvFileName;
  OdString ctbFileName;
  OdString baOptionText;
  bool allAttributes = false;
  bool usedFontReport = false;
  OdString solidHatchList;
  std::vector<OdString> solidHatchPatterns;
  std::vector<std::string> layersOffNames;
  std::vector<std::string> layersOnNames;
  std::vector<std::string> partOffNames;
  std::vector<std::string> partOnNames;
  bool repoMode = false;
  int32_t spaceMode = 0;
  int32_t outputVersion = 0;
  int32_t outputFormatCode = kFormatSvg;
  int32_t rasterHeight = 0;
  int32_t rasterWidth = 0;
  int32_t requestedHeight = 0;
  int32_t requestedWidth = 0;
  bool autoTrim = false;
  bool writeVisibilityCsv = false;
  bool noTextScale = false;
  bool zoomToExtents = false;
  bool handleBased = false;
  int32_t precision = 0;
  int32_t maxOutputSize = 30000;
  int32_t rasterMargin = 18;
  TRANS_BASE2* outputDevice = nullptr;
  std::streambuf* savedConsoleBuffer = nullptr;
  int32_t inputFormatOverride = 0;
  OdString roomLayerName;
  OdString textLayerName;
  OdString ignoreBlocksList;
  OdString layersOffList;
  OdString layersOnList;
  OdString partOffList;
  OdString partOnList;
  std::string regexFilter;
  OdString blockNameList;
  OdString blockLayerList;
  std::vector<OdString> blockNames;
  std::vector<OdString> blockLayers;
  bool jsUnicode = false;
  bool postfixNames = false;
  std::string fontName = "ARIAL";
  std::string italicFontName = "ARIALI";
  bool conversionDone = false;
  bool slSwitch = false;
  int32_t pdfPageNumber = -1;
  int32_t pdfPageCount = 0;
  bool unifiedOutput = false;
  bool keepHiddenState = false;
  int32_t pointCircle = 0;
  std::vector<uint32_t> palette;
  int32_t background = 255;
  bool forceBlackAndWhite = false;
  bool greyscale = false;
  int32_t rasterDpi = 0;
  int32_t modelDpi = 0;
  int32_t paperUnitsCode = 0;
  double paperUnitsPerInch = 1.0;
  int32_t paperOrientation = 0;
  int32_t paperSizeCode = 0;
  int32_t paperMode = 0;
  bool viewSizeComputed = false;
  double viewWidth = 0.0;
  double viewHeight = 0.0;
  bool inputReady = false;
  bool blocksEnabled = true;
  bool strokeText = false;
  bool tooltipsEnabled = false;
  double extraDeviceValue = 0.0;
  bool checkPolygonsClosed = false;
  std::vector<ConverterLayerState> layerStates;
  std::vector<OdString> viewNames;
  std::vector<OdString> layoutNames;
  OdString handleLayerList;
  std::vector<std::string> attributeBlockNames;
  std::vector<ConverterAttributeRecord> attributeRecords;
  std::vector<OdString> deviceNameList;
  bool watermarkEnabled = false;
  OdString watermarkText;
  double watermarkHeight = 0.0;
  std::string watermarkX;
  std::string watermarkY;
  double watermarkAngle = 0.0;
  std::string watermarkStyle;
  std::string watermarkAnchor;
  std::string watermarkLayout;
  int32_t watermarkColorIndex = 0;
  std::string watermarkColorRgb;
  // Values of the hand-over that no engine step reads yet.
  double minimumFontSize = 0.0;
  bool uninitialiseSdk = false;
  bool listViews = false;
  double brightness = 50.0;
  bool brightnessSet = false;
  bool handleAllLayers = false;

private:
  void RestoreConsole();
  int ReportMissingDatabase(const OdString& inputPath);
};

// Process-wide state of a run.
// The drawing being converted; null until a drawing reader fills it.
// Cleared when the raster input is itself a PNG, so the SVG wrapper never deletes
// the user's file.
