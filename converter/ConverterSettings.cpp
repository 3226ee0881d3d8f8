#include "converter/ConverterSettings.h"
#include "converter/FormatCodes.h"

#include "converter/ConsoleOutput.h"
#include "converter/ValueParsing.h"
#include "converter/RunContext.h"
#include "converter/FrontEndText.h"

static std::string LowerTrimmed(std::string s) {
  Trim(s);
  s = LowerAscii(s);
  return s;
}

bool BlockAttributeRule::matches(std::string name, std::string handleText) const {
  return IEquals(blockName, name) && (handle.empty() || IEquals(handle, handleText));
}

void BlockAttributeRule::setAttribute(std::string tag, std::string value) {
  Trim(tag);
  Trim(value);
  attributes[tag] = value;
}

bool BlockAttributeStore::containsName(std::string name) const {
  return ListContains(names_, LowerTrimmed(name));
}

void BlockAttributeStore::add(std::string blockName, std::string handle, std::string tag, std::string value) {
  std::string name = LowerTrimmed(blockName);
  bool taken = false;
  if (containsName(name)) {
    for (auto& rule : rules_) {
      if (rule.matches(name, handle)) {
        rule.setAttribute(tag, value);
        taken = true;
      }
    }
  }
  if (taken) return;
  if (!ListContains(names_, name)) names_.push_back(name);
  BlockAttributeRule rule;
  rule.blockName = name;
  rule.handle = handle;
  rule.setAttribute(tag, value);
  rules_.push_back(rule);
}

CONVERTER_SETTINGS::CONVERTER_SETTINGS() {
  ResetToDefaults();
}

void CONVERTER_SETTINGS::ResetToDefaults() {
  toolTips = false;
  brightnessGiven = false;
  brightness = 0.0;
  checkClosed = false;
  pageNumber = -1;
  redline = false;
  redlineFile = OdString();
  logFileName = OdString();
  createLog = false;
  viewName = OdString();
  handleAllLayers = false;
  listArea = false;
  mysqlMode = false;
  xrefPath = OdString();
  fontPath = OdString();
  inputFile = OdString();
  outputFile = OdString();
  csvFileName = OdString();
  ctbFileName = OdString();
  inputDirectory = OdString();
  outputDirectory = OdString();
  blankAttributes = OdString();
  includeAttributes = false;
  presetMode = 0;
  layoutName = OdString();
  defaultFont = OdStr(u"ARIAL");
  defaultItalicFont = OdStr(u"ARIALI");
  rLayers = OdString();
  tLayers = OdString();
  regex.clear();
  attributeName = OdString();
  toleranceGiven = false;
  slSwitch = false;
  unicodeLanguage = 0;
  background = 255;
  autoTrim = false;
  noTextScale = false;
  createBlocks = true;
  colorMode = 0;
  outputVersion = 0;
  margin = 0;
  orientation = -1;
  inputUnits = kUnitsUnset;
  outputFormat = kFormatSvg;
  precision = 2;
  processSubdirectories = false;
  width = 2500;
  height = 2500;
  uninitialiseSdk = true;
  allLayers = false;
  jsonFile.clear();
  pointCircle = 0;
  quiet = 0;
  tolerance = 0.0;
  drawingSizeMode = 0;
  paperSize = 0;
  lineWidthScale = 1.0;
  lineTypeScale = 1.0;
  minLineWidth = 0.5;
  strokeText = false;
  listViews = false;
  breakByLayer = false;
  zoomExtents = false;
  spaceMode = 0;
  postfix = false;
  jsUnicode = false;
  saveDwg = false;
  csvOutput = false;
  repository = false;
  network = false;
  colorQuantization = 3;
  unified = false;
  defaultLineFactor = 0.02;
  handleBased = false;
  minFontSize = 0.0;
  treatAs = 0;
  solidHatch = OdString();
  compareFile = OdString();
  dpi = 0;
  dpiGiven = false;
  watermarkSwitch = false;
  watermarkText = OdString();
  watermarkHeight = 0.0;
  watermarkX.clear();
  watermarkY.clear();
  watermarkAngle = 0.0;
  watermarkTextStyle.clear();
  watermarkAnchor.clear();
  watermarkLayout.clear();
  watermarkColor = 7;
  watermarkRgb.clear();
  serverPath = OdString();
  workspaceFile = OdString();
  // The number reader is locale-free, so "0.1" never reads as 0.
  decimalComma = ReadLeadingDouble("0.1") == 0.0;

  CurrentRun().debug = false;
  CurrentRun().clean = false;
  CurrentRun().efr = false;
  CurrentRun().unicodeFileNames = false;
  CurrentRun().duplicatePostfix = "_Dupe_%DCNT";
}

double CONVERTER_SETTINGS::ReadDecimal(OdString text) const {
  return ReadDecimalNarrow(ToUtf8(text));
}

double CONVERTER_SETTINGS::ReadDecimalNarrow(std::string text) const {
  if (decimalComma)
    for (auto& c : text)
      if (c == '.') c = ',';
  return ReadLeadingDouble(text);
}

#define DV_NAMED_GETTER(getter, field)          \
  OdString CONVERTER_SETTINGS::getter() const { \
    PrintVerboseOdString(#getter, field);       \
    return field;                               \
  }

DV_NAMED_GETTER(GetCSVFileName, csvFileName)
DV_NAMED_GETTER(GetViewName, viewName)
DV_NAMED_GETTER(GetFontPath, fontPath)
DV_NAMED_GETTER(GetCTBFileName, ctbFileName)
DV_NAMED_GETTER(GetLayoutName, layoutName)
DV_NAMED_GETTER(GetDefaultItalicFont, defaultItalicFont)
DV_NAMED_GETTER(GetRLayers, rLayers)
DV_NAMED_GETTER(GetTLayers, tLayers)
DV_NAMED_GETTER(GetBlockName, blockName)
DV_NAMED_GETTER(GetAttributeName, attributeName)
DV_NAMED_GETTER(GetSolidHatch, solidHatch)

#undef DV_NAMED_GETTER
