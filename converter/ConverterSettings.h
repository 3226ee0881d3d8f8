// The settings record of one converter run: every value the command line, the
// JSON parameter documents and the workspace file configure, with its default.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "converter/FormatCodes.h"
#include "converter/FrontEndText.h"

// One block attribute override rule: a block name (trimmed, lower case), an
// optional handle (empty: every reference of the block) and tag -> value.
struct BlockAttributeRule {
  std::string blockName;
  std::string handle;
  std::map<std::string, std::string> attributes;

  bool matches(std::string name, std::string handleText) const;
  void setAttribute(std::string tag, std::string value);
};

// Per block name and optional handle, the attribute values that replace a
// drawing's own.
class BlockAttributeStore {
public:
  bool containsName(std::string name) const;
  void add(std::string blockName, std::string handle, std::string tag, std::string value);

  const std::vector<std::string>& names() const { return names_; }
  const std::vector<BlockAttributeRule>& rules() const { return rules_; }
  bool empty() const { return rules_.empty(); }

private:
  std::vector<std::string> names_;
  std::vector<BlockAttributeRule> rules_;
};

// Program-wide switches set by options and JSON keys.

class CONVERTER_SETTINGS {
public:
  CONVERTER_SETTINGS();

  void ResetToDefaults();

  // Number readers (honour decimalComma).
  double ReadDecimal(OdString text) const;
  double ReadDecimalNarrow(std::string text) const;

  // Command line: argument 0 is the program path.
  int PreParseCommandLine(int argc, const OdString* argv);
  // One option: name (any letter case), number, value.
  void ApplyCommandLineOption(const std::u16string& name, int number, const std::u16string& value);
  // Reads and applies the JSON parameter document named by jsonFile.
  void ReadJsonParameters();
  // Appends the folders of the workspace file to xrefPath.
  int ReadWorkspaceFile();

  // Value getters.
  bool GetToolTips() const { return toolTips; }
  bool GetBrightnessGiven() const { return brightnessGiven; }
  double GetBrightness() const { return brightness; }
  bool GetCheckClosed() const { return checkClosed; }
  int GetPageNumber() const { return pageNumber; }
  bool GetRedline() const { return redline; }
  bool GetCreateLog() const { return createLog; }
  bool GetHandleAllLayers() const { return handleAllLayers; }
  bool GetListArea() const { return listArea; }
  bool GetMysqlMode() const { return mysqlMode; }
  bool GetIncludeAttributes() const { return includeAttributes; }
  int GetPresetMode() const { return presetMode; }
  bool GetToleranceGiven() const { return toleranceGiven; }
  bool GetSlSwitch() const { return slSwitch; }
  int GetUnicodeLanguage() const { return unicodeLanguage; }
  int GetBackground() const { return background; }
  bool GetAutoTrim() const { return autoTrim; }
  bool GetCreateBlocks() const { return createBlocks; }
  int GetColorMode() const { return colorMode; }
  int GetOutputVersion() const { return outputVersion; }
  int GetMargin() const { return margin; }
  int GetOrientation() const { return orientation; }
  int GetInputUnits() const { return inputUnits; }
  int GetOutputFormat() const { return outputFormat; }
  int GetPrecision() const { return precision; }
  int GetWidth() const { return width; }
  int GetHeight() const { return height; }
  bool GetUninitialiseSdk() const { return uninitialiseSdk; }
  bool GetAllLayers() const { return allLayers; }
  int GetPointCircle() const { return pointCircle; }
  double GetTolerance() const { return tolerance; }
  int GetDrawingSizeMode() const { return drawingSizeMode; }
  int GetPaperSize() const { return paperSize; }
  double GetLineWidthScale() const { return lineWidthScale; }
  double GetLineTypeScale() const { return lineTypeScale; }
  double GetMinLineWidth() const { return minLineWidth; }
  bool GetStrokeText() const { return strokeText; }
  bool GetListViews() const { return listViews; }
  bool GetBreakByLayer() const { return breakByLayer; }
  bool GetZoomExtents() const { return zoomExtents; }
  int GetSpaceMode() const { return spaceMode; }
  bool GetPostfix() const { return postfix; }
  bool GetJsUnicode() const { return jsUnicode; }
  bool GetSaveDwg() const { return saveDwg; }
  bool GetCsvOutput() const { return csvOutput; }
  bool GetRepository() const { return repository; }
  int GetColorQuantization() const { return colorQuantization; }
  bool GetUnified() const { return unified; }
  double GetDefaultLineFactor() const { return defaultLineFactor; }
  bool GetHandleBased() const { return handleBased; }
  double GetMinFontSize() const { return minFontSize; }
  int GetTreatAs() const { return treatAs; }
  int GetDpi() const { return dpi; }
  bool GetDpiGiven() const { return dpiGiven; }
  bool GetWatermarkSwitch() const { return watermarkSwitch; }
  double GetWatermarkHeight() const { return watermarkHeight; }
  double GetWatermarkAngle() const { return watermarkAngle; }
  int GetWatermarkColor() const { return watermarkColor; }
  bool GetTextScale() const { return !noTextScale; }

  // Text getters (copies).
  OdString GetLogFileName() const { return logFileName; }
  OdString GetIgnoreBlocks() const { return ignoreBlocks; }
  OdString GetLayersOff() const { return layersOff; }
  OdString GetLayersOn() const { return layersOn; }
  OdString GetPartialOff() const { return partialOff; }
  OdString GetPartialOn() const { return partialOn; }
  OdString GetHandleLayers() const { return handleLayers; }
  OdString GetXrefPath() const { return xrefPath; }
  OdString GetInputFile() const { return inputFile; }
  OdString GetOutputFile() const { return outputFile; }
  OdString GetBlankAttributes() const { return blankAttributes; }
  OdString GetDefaultFont() const { return defaultFont; }
  std::string GetRegex() const { return regex; }
  OdString GetBlockNameLayer() const { return blockNameLayer; }
  std::string GetJsonFile() const { return jsonFile; }
  OdString GetCompareFile() const { return compareFile; }
  OdString GetWatermarkText() const { return watermarkText; }
  std::string GetWatermarkX() const { return watermarkX; }
  std::string GetWatermarkY() const { return watermarkY; }
  std::string GetWatermarkTextStyle() const { return watermarkTextStyle; }
  std::string GetWatermarkAnchor() const { return watermarkAnchor; }
  std::string GetWatermarkLayout() const { return watermarkLayout; }
  std::string GetWatermarkRgb() const { return watermarkRgb; }

  // Getters that print a verbose line with their own name first.
  OdString GetCSVFileName() const;
  OdString GetViewName() const;
  OdString GetFontPath() const;
  OdString GetCTBFileName() const;
  OdString GetLayoutName() const;
  OdString GetDefaultItalicFont() const;
  OdString GetRLayers() const;
  OdString GetTLayers() const;
  OdString GetBlockName() const;
  OdString GetAttributeName() const;
  OdString GetSolidHatch() const;

  // Emptiness tests.
  bool IsViewNameEmpty() const { return viewName.isEmpty(); }
  bool IsIgnoreBlocksEmpty() const { return ignoreBlocks.isEmpty(); }
  bool IsLayersOffEmpty() const { return layersOff.isEmpty(); }
  bool IsLayersOnEmpty() const { return layersOn.isEmpty(); }
  bool IsPartialOffEmpty() const { return partialOff.isEmpty(); }
  bool IsPartialOnEmpty() const { return partialOn.isEmpty(); }
  bool IsHandleLayersEmpty() const { return handleLayers.isEmpty(); }
  bool IsXrefPathEmpty() const { return xrefPath.isEmpty(); }
  bool IsFontPathEmpty() const { return fontPath.isEmpty(); }
  bool IsCsvFileNameEmpty() const { return csvFileName.isEmpty(); }
  bool IsCtbFileNameEmpty() const { return ctbFileName.isEmpty(); }
  bool IsBlankAttributesEmpty() const { return blankAttributes.isEmpty(); }
  bool IsLayoutNameEmpty() const { return layoutName.isEmpty(); }
  bool IsDefaultFontEmpty() const { return defaultFont.isEmpty(); }
  bool IsDefaultItalicFontEmpty() const { return defaultItalicFont.isEmpty(); }
  bool IsRLayersEmpty() const { return rLayers.isEmpty(); }
  bool IsTLayersEmpty() const { return tLayers.isEmpty(); }
  bool IsBlockNameEmpty() const { return blockName.isEmpty(); }
  bool IsBlockNameLayerEmpty() const { return blockNameLayer.isEmpty(); }
  bool IsAttributeNameEmpty() const { return attributeName.isEmpty(); }
  bool IsSolidHatchEmpty() const { return solidHatch.isEmpty(); }
  bool IsWatermarkTextEmpty() const { return watermarkText.isEmpty(); }
  bool IsRegexEmpty() const { return regex.empty(); }

  bool HasBlockAttributes() const { return !blockAttributes.empty(); }
  BlockAttributeStore GetBlockAttributes() const { return blockAttributes; }

  // Setters used by the program entry.
  void SetInputFile(const OdString& v) { inputFile = v; }
  void SetOutputFile(const OdString& v) { outputFile = v; }
  void SetHandleBased(bool v) { handleBased = v; }

  // Fields, in declaration order. The parsers write them directly.
  bool toolTips;
  bool brightnessGiven;
  double brightness;
  bool checkClosed;
  int pageNumber;
  bool redline;
  OdString redlineFile;
  OdString logFileName;
  bool createLog;
  OdString viewName;
  OdString ignoreBlocks;
  OdString layersOff;
  OdString layersOn;
  OdString partialOff;
  OdString partialOn;
  OdString handleLayers;
  bool handleAllLayers;
  bool listArea;
  bool mysqlMode;
  OdString xrefPath;
  OdString fontPath;
  OdString inputFile;
  OdString outputFile;
  OdString csvFileName;
  OdString ctbFileName;
  OdString inputDirectory;
  OdString outputDirectory;
  OdString blankAttributes;
  bool includeAttributes;
  int presetMode;
  OdString layoutName;
  OdString defaultFont;
  OdString defaultItalicFont;
  OdString rLayers;
  OdString tLayers;
  std::string regex;
  OdString blockName;
  OdString blockNameLayer;
  OdString attributeName;
  bool toleranceGiven;
  bool slSwitch;
  int unicodeLanguage;
  int background;
  bool autoTrim;
  bool noTextScale;
  bool createBlocks;
  int colorMode;
  int outputVersion;
  int margin;
  int orientation;
  int inputUnits;
  int outputFormat;
  int precision;
  bool processSubdirectories;
  int width;
  int height;
  bool uninitialiseSdk;
  bool decimalComma;
  bool allLayers;
  std::string jsonFile;
  int pointCircle;
  int quiet;
  double tolerance;
  int drawingSizeMode;
  int paperSize;
  double lineWidthScale;
  double lineTypeScale;
  double minLineWidth;
  bool strokeText;
  bool listViews;
  bool breakByLayer;
  bool zoomExtents;
  int spaceMode;
  bool postfix;
  bool jsUnicode;
  bool saveDwg;
  bool csvOutput;
  bool repository;
  bool network;
  int colorQuantization;
  bool unified;
  double defaultLineFactor;
  bool handleBased;
  double minFontSize;
  int treatAs;
  OdString solidHatch;
  BlockAttributeStore blockAttributes;
  OdString compareFile;
  int dpi;
  bool dpiGiven;
  bool watermarkSwitch;
  OdString watermarkText;
  double watermarkHeight;
  std::string watermarkX;
  std::string watermarkY;
  double watermarkAngle;
  std::string watermarkTextStyle;
  std::string watermarkAnchor;
  std::string watermarkLayout;
  int watermarkColor;
  std::string watermarkRgb;
  OdString serverPath;
  OdString workspaceFile;
  // What the command line asks for besides settings: a help text was printed (the
  // option table, the format list or the history), and the first argument the run
  // cannot go on with (empty when there is none).
  bool helpPrinted = false;
  std::string commandLineError;

private:
  void ApplyOptionTokens(const std::vector<std::u16string>& tokens, bool& inputGiven, bool& outputGiven);

  // The option text of the argument under work, exactly as the pre-parse
  // received it (the LAYOUT option reads its raw value from it).
  std::u16string rawOption_;
};
