// The command-line option parser: one option (name, number, value) at a time,
// matched in a fixed order and written into the settings record.
#include <cmath>

#include "converter/ConsoleOutput.h"
#include "converter/FrontEnd.h"
#include "converter/ValueParsing.h"
#include "converter/RunContext.h"
#include "converter/FrontEndText.h"
#include "converter/FormatCodes.h"
#include "platform/DvCaseFold.h"

namespace {

// Outcome of one group of tests.
enum class Flow { NextGroup, SkipGroup, End };

struct Option {
  CONVERTER_SETTINGS& s;
  std::u16string name;   // upper case
  std::u16string head;   // first three characters
  std::u16string value;  // after the first "="
  int number;

  bool is(const char* word) const { return dv::equalsIgnoreCase(name, AsciiU16(word)); }
  bool any(std::initializer_list<const char*> words) const {
    for (const char* w : words)
      if (is(w)) return true;
    return false;
  }
  bool headIs(const char* word) const { return dv::equalsIgnoreCase(head, AsciiU16(word)); }
  bool begins(const char* word) const {
    std::u16string w = AsciiU16(word);
    return name.size() >= w.size() && name.compare(0, w.size(), w) == 0;
  }
  bool valueIs(const char* word) const { return dv::equalsIgnoreCase(value, AsciiU16(word)); }

  OdString text() const { return OdStr(value); }
  std::string narrow() const { return ToUtf8(value); }
  double decimal() const { return s.ReadDecimalNarrow(ToUtf8(value)); }
  double decimalOrNumber() const { return value.empty() ? static_cast<double>(number) : decimal(); }
  OdString folder() const {
    std::u16string f = value;
    NormaliseFolderPath(f);
    return OdStr(f);
  }
  // "last item": the text after the last "," (when one stands after the first
  // character), read as a decimal.
  double lastItem() const {
    std::u16string t = value;
    size_t comma = t.rfind(u',');
    if (comma != std::u16string::npos && comma > 0) t = t.substr(comma + 1);
    return s.ReadDecimal(OdStr(t));
  }
};

bool IsNumberText(const std::u16string& v) {
  if (v.empty()) return false;
  for (char16_t c : v)
    if (std::u16string(u".-0123456789").find(c) == std::u16string::npos) return false;
  return true;
}

int ColourWord(const std::u16string& v, int current) {
  static const struct {
    const char* word;
    int index;
  } words[] = {{"BLACK", 0}, {"RED", 1},     {"YELLOW", 2}, {"GREEN", 3},  {"CYAN", 4},
               {"BLUE", 5},  {"MAGENTA", 6}, {"GRAY", 254}, {"GREY", 254}, {"WHITE", 255}};
  for (const auto& w : words)
    if (dv::equalsIgnoreCase(v, AsciiU16(w.word))) return w.index;
  return current;
}

int UnitWord(const std::u16string& v, bool decimetre) {
  static const struct {
    const char* word;
    int code;
  } words[] = {{"IN", kUnitsInches},      {"INCH", kUnitsInches},    {"INCHES", kUnitsInches}, {"FT", kUnitsFeet},
               {"FOOT", kUnitsFeet},      {"FEET", kUnitsFeet},      {"Y", kUnitsYards},       {"YD", kUnitsYards},
               {"YARD", kUnitsYards},     {"YARDS", kUnitsYards},    {"MI", kUnitsMiles},      {"MILE", kUnitsMiles},
               {"MM", kUnitsMillimetres}, {"CM", kUnitsCentimetres}, {"M", kUnitsMetres},      {"MT", kUnitsMetres},
               {"METER", kUnitsMetres},   {"METRE", kUnitsMetres}};
  for (const auto& w : words)
    if (dv::equalsIgnoreCase(v, AsciiU16(w.word))) return w.code;
  if (decimetre && dv::equalsIgnoreCase(v, u"DM")) return kUnitsDecimetres;
  return 0;
}

void SetSpace(CONVERTER_SETTINGS& s, int mode) {
  static const char16_t* names[] = {nullptr,       nullptr,       nullptr,          u"*ALL*",
                                    u"*ALLPAPER*", u"*ALLMODEL*", u"*LAYOUTSONLY*", u"*VIEWSONLY*",
                                    u"*NOLAST*",   u"*BASIC*",    u"*FIRSTLAYOUT*", u"*MODELONLY*"};
  s.spaceMode = mode;
  if (mode >= 3 && mode <= 11) s.viewName = OdStr(names[mode]);
}

void ApplyLanguageValue(Option& o) {
  if (o.value.empty()) {
    PrintMessageOnce("Unrecognized Default Unicode Language");
    return;
  }
  std::u16string two = o.value.substr(0, 2);
  static const struct {
    const char* code;
    int language;
  } codes[] = {{"EN", 1}, {"ES", 8}, {"SP", 8}, {"GE", 6}, {"DE", 6}, {"FR", 7}, {"CH", 2},
               {"JA", 3}, {"JP", 3}, {"KO", 4}, {"KR", 4}, {"HE", 5}, {"HB", 5}};
  for (const auto& c : codes)
    if (dv::equalsIgnoreCase(two, AsciiU16(c.code))) {
      o.s.unicodeLanguage = c.language;
      return;
    }
}

void ApplyDpi(Option& o) {
  if (o.value.empty())
    o.s.dpi = o.number;
  else if (o.value[0] != u'?') {
    double d = o.decimal();
    o.s.dpi = std::isfinite(d) && std::fabs(d) < 2147483647.0 ? static_cast<int>(d) : 0;
  }
  o.s.dpiGiven = true;
}

void ApplyHandleLayers(Option& o) {
  if (o.valueIs("*ALL*")) {
    o.s.handleAllLayers = true;
    o.s.handleLayers = OdString();
  } else {
    o.s.handleAllLayers = false;
    o.s.handleLayers = o.text();
  }
}

void ApplyLayersOff(Option& o) {
  auto& s = o.s;
  if (s.layersOn.isEmpty())
    s.layersOff = o.text();
  else
    PrintMessageOnce("Layers Off and Layers On are mutually exclusive, ignoring second defined: Layers Off");
  if (!s.partialOn.isEmpty() || !s.partialOff.isEmpty()) {
    PrintMessageOnce("Layers Off and Part On/Off are mutually exclusive, ignoring Part On/Off");
    s.partialOn = OdString();
    s.partialOff = OdString();
  }
}

void ApplyLayersOn(Option& o) {
  auto& s = o.s;
  if (s.layersOff.isEmpty())
    s.layersOn = o.text();
  else
    PrintMessageOnce("Layers Off and Layers On are mutually exclusive, ignoring second defined: Layers On");
  if (!s.partialOn.isEmpty() || !s.partialOff.isEmpty()) {
    PrintMessageOnce("Layers On and Part On/Off are mutually exclusive, ignoring Part On/Off");
    s.partialOn = OdString();
    s.partialOff = OdString();
  }
}

void PrintFormatList() {
  ConsoleLine("");
  for (const char* line : {"<<< Output Format List >>>", "pdf - Acrobat PDF", "png - Portable Network Graphics",
                           "jpg - Joint Photographers Expert Group", "gif - Graphics Interchange Format",
                           "tiff - Tagged Image File Format", "ccitt - TIFF Group IV", "cals - CALS Raster Type 1",
                           "<<< End of Output Format List >>>"})
    ConsoleLine(line);
  ConsoleLine("");
}

struct FormatWord {
  const char* word;
  int code;
  int colorMode;
  bool svg;
};
const FormatWord kFormatWords[] = {
    {"SVG", kFormatSvg, -1, true},         {"SVGZ", kFormatSvgz, -1, true},       {"SSVG", kFormatSimpleSvg, -1, true},
    {"EXT", kFormatExtents, -1, false},    {"PDF", kFormatPdf, -1, false},        {"DXF", kFormatDxf, -1, false},
    {"DWG", kFormatDwg, -1, false},        {"DWF", kFormatDwf, -1, false},        {"WMF", kFormatWmf, -1, false},
    {"TXT", kFormatText, -1, false},       {"TEXT", kFormatText, -1, false},      {"DXFB", kFormatBinaryDxf, -1, false},
    {"JPG", kFormatJpeg, -1, false},       {"JPEG", kFormatJpeg, -1, false},      {"JPG0", kFormatJpeg, -1, false},
    {"TIFF", kFormatTiff, -1, false},      {"TIF", kFormatTiff, -1, false},       {"GIF", kFormatGif, -1, false},
    {"BMP", kFormatBmp, -1, false},        {"WMFR", kFormatRasterWmf, -1, false}, {"PSD", kFormatPsd, -1, false},
    {"PNG", kFormatPng, -1, false},        {"JSR", kFormatJsr, -1, false},        {"TGA", kFormatTga, -1, false},
    {"EPSR", kFormatRasterEps, -1, false}, {"SUN", kFormatSun, -1, false},        {"WPG", kFormatWpg, -1, false},
    {"PCT", kFormatPict, -1, false},       {"PICT", kFormatPict, -1, false},      {"GEM", kFormatGem, -1, false},
    {"MPNT", kFormatMacPaint, -1, false},  {"PCX", kFormatPcx, -1, false},        {"AWD", kFormatAwd, -1, false},
    {"CALS", kFormatCals, 1, false},       {"G4", kFormatG4, 1, false},           {"CCITT", kFormatCcitt, 1, false},
    {"RPDF", kFormatPdf, -1, false},       {"FAX", kFormatFax, -1, false},        {"IOCA", kFormatIoca, -1, false},
    {"IOCAMO", kFormatIocaMo, -1, false},  {"WINFAX", kFormatWinFax, -1, false}};

// The table row of an upper-case format word; null for any other text.
const FormatWord* FindFormatWord(const std::u16string& upper) {
  for (const auto& w : kFormatWords)
    if (upper == AsciiU16(w.word)) return &w;
  return nullptr;
}

// F: number, "?" list or format word. Returns End when the call ends.
Flow ApplyFormat(Option& o) {
  auto& s = o.s;
  if (o.number != 0) {
    s.outputFormat = o.number;
    return Flow::NextGroup;
  }
  if (!o.value.empty() && o.value[0] == u'?') {
    PrintFormatList();
    s.outputFormat = -1;
    s.helpPrinted = true;
    return Flow::End;
  }
  std::u16string v = o.value;
  if (!v.empty() && v[0] == u'.') v.erase(0, 1);
  v = dv::upperCaseUtf16(v);
  const FormatWord* word = FindFormatWord(v);
  // A value that names no format ends the run before it starts, whatever its length;
  // the settings still take what the table gives (a word longer than six characters
  // changes nothing, a shorter one chooses no format).
  if (!IsOutputFormatWord(o.value) && s.commandLineError.empty())
    s.commandLineError =
        v.empty() ? "ERROR: No Value given for F parameter" : "ERROR: Unknown Output Format: " + o.narrow();
  if (v.size() > 6) return Flow::End;
  s.outputFormat = word ? word->code : 0;
  if (word && word->colorMode >= 0) s.colorMode = word->colorMode;
  if (word && word->svg) s.minLineWidth = 0.6;
  return Flow::NextGroup;
}

void ApplyTreatAs(Option& o) {
  auto& s = o.s;
  s.treatAs = 0;
  if (o.valueIs("DGN") || o.valueIs("PCF"))
    s.treatAs = kFormatDgn;
  else if (o.valueIs("DWF"))
    s.treatAs = kFormatDwf;
  else if (o.valueIs("DWG"))
    s.treatAs = kFormatDwg;
  else if (o.valueIs("DXF"))
    s.treatAs = kFormatDxf;
}

void ApplyPreset(Option& o) {
  auto& s = o.s;
  static const char* presets[] = {"24x36BW", "24x36Color", "PO_24x36FieldEng", "PO_24x36NoStamp"};
  if (o.value.empty() || IsNumberText(o.value)) {
    if (o.number >= 0 && o.number <= 4) {
      s.presetMode = o.number;
      return;
    }
  } else {
    for (int i = 0; i < 4; ++i)
      if (o.valueIs(presets[i])) {
        s.presetMode = i + 1;
        return;
      }
  }
  PrintMessageOnce("Unrecognized Vorland Parameter, using \"None\"");
  s.presetMode = 0;
}

void ErrorNoValue(const char* option) {
  ConsoleLine(std::string("ERROR: No Value given for ") + option + " parameter");
}

// Two-letter names.
void TwoLetter(Option& o) {
  auto& s = o.s;
  if (o.is("AU"))
    s.autoTrim = true;
  else if (o.is("AL"))
    s.allLayers = true;
  else if (o.is("TT"))
    s.toolTips = true;
  else if (o.is("BR")) {
    s.brightness = o.decimalOrNumber();
    s.brightnessGiven = true;
  } else if (o.is("BW"))
    s.colorMode = 1;
  else if (o.valueIs("G4")) {
    s.outputFormat = kFormatG4;
    s.colorMode = 1;
  } else if (o.any({"IB", "BO"}))
    s.ignoreBlocks = o.text();
  else if (o.is("BA"))
    s.blankAttributes = o.text();
  else if (o.any({"IA", "AA"}))
    s.includeAttributes = true;
  else if (o.is("GS"))
    s.colorMode = 2;
  else if (o.is("RL"))
    s.rLayers = o.text();
  else if (o.is("SH"))
    s.solidHatch = o.text();
  else if (o.is("BN"))
    s.blockName = o.text();
  else if (o.is("TG"))
    s.attributeName = o.text();
  else if (o.is("SL"))
    s.slSwitch = true;
  else if (o.is("TL"))
    s.tLayers = o.text();
  else if (o.is("RX"))
    s.regex = o.narrow();
  else if (o.is("HL"))
    ApplyHandleLayers(o);
  else if (o.is("LA"))
    s.listArea = true;
  else if (o.any({"DE", "GE"}))
    s.unicodeLanguage = 6;
  else if (o.any({"SP", "ES"}))
    s.unicodeLanguage = 8;
  else if (o.is("HE"))
    s.unicodeLanguage = 5;
  else if (o.any({"JP", "JA"}))
    s.unicodeLanguage = 3;
  else if (o.any({"KR", "KO"}))
    s.unicodeLanguage = 4;
  else if (o.is("FR"))
    s.unicodeLanguage = 7;
  else if (o.is("CH"))
    s.unicodeLanguage = 2;
  else if (o.any({"EN", "UK"}))
    s.unicodeLanguage = 1;
  else if (o.is("HP"))
    s.precision = o.number;
  else if (o.is("PG"))
    s.pageNumber = o.number;
  else if (o.is("ID"))
    s.inputDirectory = o.folder();
  else if (o.is("RE"))
    s.repository = true;
  else if (o.is("CQ"))
    s.colorQuantization = o.number;
  else if (o.is("DF"))
    s.defaultFont = o.text();
  else if (o.is("DI"))
    s.defaultItalicFont = o.text();
  else if (o.is("BL"))
    s.breakByLayer = true;
  else if (o.is("HB"))
    s.handleBased = true;
  else if (o.is("FS")) {
    if (!o.value.empty())
      s.minFontSize = o.decimal();
    else if (o.number != 0)
      s.minFontSize = o.number;
  } else if (o.is("LW")) {
    if (!o.value.empty())
      s.lineWidthScale = o.decimal();
    else if (o.number != 0)
      s.lineWidthScale = o.number;
  } else if (o.is("MA"))
    s.margin = o.number;
  else if (o.is("JS")) {
    s.outputFormat = kFormatJs;
    s.precision = 2;
    s.width = 3000;
    s.height = 3000;
    s.minLineWidth = 0.6;
  } else if (o.is("MD")) {
    if (o.value.empty()) ErrorNoValue("MD");
  } else if (o.is("MG")) {
    if (o.value.empty()) ErrorNoValue("MG");
  } else if (o.is("ML")) {
    if (o.value.empty())
      ErrorNoValue("ML");
    else
      s.minLineWidth = o.lastItem();
  } else if (o.is("NW"))
    s.network = true;
  else if (o.is("OD"))
    s.outputDirectory = o.folder();
  else if (o.is("ST"))
    s.strokeText = true;
  else if (o.name.size() == 2 && o.name[0] == u'A' && o.name[1] >= u'0' && o.name[1] <= u'5') {
    s.paperSize = 6 + (o.name[1] - u'0');
    s.drawingSizeMode = 1;
  } else if (o.name.size() == 2 && o.name[0] == u'U' && o.name[1] >= u'A' && o.name[1] <= u'E')
    s.paperSize = 1 + (o.name[1] - u'A');
  else if (o.is("US")) {
    if (o.value.empty())
      s.paperSize = o.number;
    else if (o.value[0] >= u'A' && o.value[0] <= u'E')
      s.paperSize = 1 + (o.value[0] - u'A');
  } else if (o.is("UN"))
    s.inputUnits = o.number != 0 ? o.number : UnitWord(o.value, false);
  else if (o.is("CM"))
    s.inputUnits = kUnitsCentimetres;
  else if (o.is("MM"))
    s.inputUnits = kUnitsMillimetres;
  else if (o.is("XP")) {
    std::u16string v = o.value;
    if (v.empty() || v.back() != u'\\') v.push_back(u'\\');
    s.xrefPath = OdStr(v);
  } else if (o.is("TA"))
    ApplyTreatAs(o);
  else if (o.is("VN"))
    s.viewName = o.text();
}

Flow WatermarkTests(Option& o) {
  auto& s = o.s;
  if (o.any({"WM_SIZE", "WM_HEIGHT"}))
    s.watermarkHeight = o.decimalOrNumber();
  else if (o.is("WM_ANGLE")) {
    if (o.value.empty())
      ErrorNoValue("WM_ANGLE");
    else {
      double a = o.decimal();
      size_t d = o.value.find(u'd');
      size_t D = o.value.find(u'D');
      bool degrees = (d != std::u16string::npos && d > 0) || (D != std::u16string::npos && D > 0);
      if (degrees) a *= 0.017453;
      s.watermarkAngle = a;
    }
  } else if (o.begins("WM_CON"))
    s.watermarkText = o.text();
  else if (o.begins("WM_X"))
    s.watermarkX = o.narrow();
  else if (o.begins("WM_Y"))
    s.watermarkY = o.narrow();
  else if (o.any({"WM_FONT", "WM_TEXTSTYLE", "WM_STYLE"}))
    s.watermarkTextStyle = o.narrow();
  else if (o.begins("WM_ANC"))
    s.watermarkAnchor = o.narrow();
  else if (o.begins("WM_LAY"))
    s.watermarkLayout = o.narrow();
  else if (o.begins("WM_COL")) {
    s.watermarkColor = o.number;
    if (!s.watermarkRgb.empty()) {
      s.watermarkRgb.clear();
      PrintMessageOnce("wm_color and wm_rgb are mutually exclusive, wm_color is used");
    }
  } else if (o.begins("WM_RGB")) {
    if (s.watermarkColor == 7)
      s.watermarkRgb = o.narrow();
    else
      PrintMessageOnce("wm_color and wm_rgb are mutually exclusive, wm_color is used");
  }
  return Flow::SkipGroup;
}

Flow GroupA(Option& o) {
  auto& s = o.s;
  if (o.is("B") || o.headIs("BAC") || o.headIs("BGD")) {
    if (o.value.size() <= 1 || IsNumberText(o.value))
      s.background = o.number;
    else
      s.background = ColourWord(o.value, s.background);
  } else if (o.is("DEBUG"))
    CurrentRun().debug = true;
  else if (o.is("NOBLOCKS"))
    s.createBlocks = false;
  else if (o.is("CLEAN"))
    CurrentRun().clean = true;
  else if (o.is("T2M"))
    CurrentRun().t2m = true;
  else if (o.is("LISTAREA"))
    s.listArea = true;
  else if (o.headIs("LAN") || o.is("LANGUAGE"))
    ApplyLanguageValue(o);
  else if (o.any({"ENGLISH", "ENG"}))
    s.unicodeLanguage = 1;
  else if (o.any({"CHINESE", "CHIN"}))
    s.unicodeLanguage = 2;
  else if (o.any({"KOREAN", "KOR"}))
    s.unicodeLanguage = 4;
  else if (o.any({"JAPANESE", "JAP"}))
    s.unicodeLanguage = 3;
  else if (o.any({"HEBREW", "HEB"}))
    s.unicodeLanguage = 5;
  else if (o.any({"GERMAN", "GER", "DEUTCH"}))
    s.unicodeLanguage = 6;
  else if (o.is("FRENCH"))
    s.unicodeLanguage = 7;
  else if (o.is("SPANISH"))
    s.unicodeLanguage = 8;
  else if (o.is("FONT"))
    s.defaultFont = o.text();
  else if (o.is("ITALIC"))
    s.defaultItalicFont = o.text();
  else if (o.is("POSTFIX"))
    s.postfix = true;
  else if (o.is("JSUnicode"))
    s.jsUnicode = true;
  else if (o.is("BLACK"))
    s.background = 0;
  else if (o.is("WHITE"))
    s.background = 255;
  else if (o.is("CTB"))
    s.ctbFileName = o.text();
  else if (o.any({"VORLAND", "VRL"}))
    ApplyPreset(o);
  else if (o.any({"TLTAG", "BNA"}))
    s.attributeName = o.text();
  else if (o.is("TLPOSTFIX"))
    CurrentRun().duplicatePostfix = o.narrow();
  else if (o.is("UNIFIED")) {
    s.unified = true;
    SetSpace(s, 9);
  } else if (o.is("COMPARE"))
    s.compareFile = o.text();
  else if (o.begins("COMPAREATTR"))
    CurrentRun().compareAttributes = true;
  else if (o.begins("SAMESI"))
    CurrentRun().sameSi = true;
  else if (o.is("MYSQL"))
    s.mysqlMode = true;
  else if (o.is("DPI"))
    ApplyDpi(o);
  else if (o.is("EFR"))
    CurrentRun().efr = true;
  else if (o.any({"HIS", "HISTORY"})) {
    PrintProgramHistory();
    s.helpPrinted = true;
  } else if (o.is("F"))
    return ApplyFormat(o);
  else if (o.begins("TOOLT"))
    s.toolTips = true;
  else if (o.begins("CHECKC"))
    s.checkClosed = true;
  else if (o.begins("BRIGHT")) {
    s.brightness = o.decimalOrNumber();
    s.brightnessGiven = true;
  } else if (o.begins("PAGENUMBER"))
    s.pageNumber = o.number;
  else if (o.begins("WM_"))
    return WatermarkTests(o);
  else if (o.is("AUTOTRIM"))
    s.autoTrim = true;
  else if (o.is("ALLLAYERS"))
    s.allLayers = true;
  else if (o.any({"NOTEXTSCALE", "NOTS"}))
    s.noTextScale = true;
  else if (o.is("LOG")) {
    s.createLog = true;
    s.logFileName = o.text();
  } else if (o.is("REGEX"))
    s.regex = o.narrow();
  else if (o.is("MARGIN"))
    s.margin = o.number;
  else if (o.is("NETWORK"))
    s.network = true;
  else if (o.any({"IGNORE_BLOCK", "IGNORE_BLOCKS"}))
    s.ignoreBlocks = o.text();
  else if (o.any({"LOFF", "LAYER_OFF", "LAYERS_OFF"}))
    ApplyLayersOff(o);
  else if (o.any({"LON", "LAYER_ON", "LAYERS_ON"}))
    ApplyLayersOn(o);
  else if (o.any({"PON", "PART_ON", "PARTON"})) {
    if (s.layersOn.isEmpty() && s.layersOff.isEmpty())
      s.partialOn = o.text();
    else
      PrintMessageOnce("Layers Off/On and Part On are mutually exclusive, ignoring Part On");
  } else if (o.any({"POFF", "PART_OFF", "PARTOFF"})) {
    if (s.layersOn.isEmpty() && s.layersOff.isEmpty())
      s.partialOff = o.text();
    else
      PrintMessageOnce("Layers Off/On and Part Off are mutually exclusive, ignoring Part Off");
  } else if (o.is("ALL"))
    SetSpace(s, 3);
  else if (o.is("NOLAST"))
    SetSpace(s, 8);
  else if (o.is("MODELONLY"))
    SetSpace(s, 11);
  else if (o.is("BASIC"))
    SetSpace(s, 9);
  else if (o.is("ALLPAPER"))
    SetSpace(s, 4);
  else if (o.is("ALLMODEL"))
    SetSpace(s, 5);
  else if (o.any({"LAYOUTSONLY", "ONLYLAYOUTS"}))
    SetSpace(s, 6);
  else if (o.any({"FIRSTLAYOUT", "FIRSTSHEET", "FIRST"}))
    SetSpace(s, 10);
  else if (o.any({"VIEWSONLY", "ONLYVIEWS"}))
    SetSpace(s, 7);
  else if (o.is("csv")) {
    s.csvOutput = true;
    if (!o.value.empty()) s.csvFileName = o.text();
  } else if (o.is("savedwg"))
    s.saveDwg = true;
  else if (o.is("DWF"))
    s.outputFormat = kFormatDwf;
  else if (o.is("PDF"))
    s.outputFormat = kFormatPdf;
  else if (o.is("SVG"))
    s.outputFormat = kFormatSvg;
  else if (o.is("SVGZ"))
    s.outputFormat = kFormatSvgz;
  else if (o.any({"SSVG", "SIMPLESVG"}))
    s.outputFormat = kFormatSimpleSvg;
  else if (o.any({"VERBOSE", "TRACE"}))
    CurrentRun().verbose = true;
  else if (o.any({"REPO", "REPOSITORY"}))
    s.repository = true;
  else if (o.begins("QUANT"))
    s.colorQuantization = o.number;
  else if (o.is("HLALL")) {
    s.handleAllLayers = true;
    s.handleLayers = OdString();
  } else if (o.any({"handlelayer", "handlelayers", "hlayers"}))
    ApplyHandleLayers(o);
  else if (o.any({"red", "redline"})) {
    s.redline = true;
    s.redlineFile = o.text();
  }
  return Flow::NextGroup;
}

Flow GroupB(Option& o, const std::u16string& rawOption) {
  auto& s = o.s;
  if (o.any({"UnicodeFileName", "ufn"}))
    CurrentRun().unicodeFileNames = true;
  else if (o.is("handlebased"))
    s.handleBased = true;
  else if (o.is("lwmin")) {
    if (!o.value.empty())
      s.minLineWidth = o.lastItem();
    else if (o.number != 0)
      s.minLineWidth = o.number;
    else
      ErrorNoValue("LWMIN");
  } else if (o.is("fsmin")) {
    if (o.value.empty())
      ErrorNoValue("FS");
    else
      s.minFontSize = o.lastItem();
  } else if (o.any({"JPG", "JPEG", "JPG0"}))
    s.outputFormat = kFormatJpeg;
  else if (o.any({"TIFF", "TIF"}))
    s.outputFormat = kFormatTiff;
  else if (o.is("CCITT")) {
    s.outputFormat = kFormatCcitt;
    s.colorMode = 1;
  } else if (o.is("RPDF")) {
    s.outputFormat = kFormatRasterPdf;
    s.colorMode = 1;
  } else if (o.is("GIF"))
    s.outputFormat = kFormatGif;
  else if (o.is("PNG"))
    s.outputFormat = kFormatPng;
  else if (o.any({"CAL", "CALS"})) {
    s.outputFormat = kFormatCals;
    s.colorMode = 1;
  } else if (o.valueIs("G4")) {
    s.outputFormat = kFormatG4;
    s.colorMode = 1;
  } else if (o.is("JSR"))
    s.outputFormat = kFormatJsr;
  else if (o.any({"LAY", "LAYOUT"})) {
    size_t eq = rawOption.find(u'=');
    s.layoutName = OdStr(eq == std::u16string::npos ? std::u16string() : rawOption.substr(eq + 1));
    s.spaceMode = 12;
  } else if (o.any({"EXT", "EXTENTS"}))
    s.zoomExtents = true;
  else if (o.is("NOEXTENTS"))
    s.zoomExtents = false;
  else if (o.is("PREC")) {
    if (!o.value.empty()) {
      o.value = dv::upperCaseUtf16(o.value);
      if (o.valueIs("HIGH") || o.valueIs("HI") || o.valueIs("2"))
        s.precision = 2;
      else if (o.valueIs("MEDIUM") || o.valueIs("MED") || o.valueIs("1"))
        s.precision = 1;
      else if (o.valueIs("LOW") || o.valueIs("0"))
        s.precision = 0;
    } else if (o.number >= 0 && o.number <= 8) {
      s.precision = o.number;
    }
  } else if (o.is("HIGH"))
    s.precision = 2;
  else if (o.is("MEDIUM"))
    s.precision = 1;
  else if (o.is("LOW"))
    s.precision = 0;
  else if (o.any({"Q", "QUIET"}))
    s.quiet = 1;
  else if (o.any({"ORNT", "R"})) {
    if (o.number >= -1 && o.number <= 1)
      s.orientation = o.number;
    else
      PrintMessageOnceInt("Invalid parameter for Originatation", o.number);
  } else if (o.is("LANDSCAPE"))
    s.orientation = 1;
  else if (o.is("PORTRAIT"))
    s.orientation = 0;
  else if (o.is("LAST"))
    s.spaceMode = 0;
  else if (o.is("MONO"))
    s.colorMode = 1;
  else if (o.any({"GRAY", "GREY", "GRAYSCALE", "GREYSCALE"}))
    s.colorMode = 2;
  else if (o.is("MODEL"))
    s.spaceMode = 1;
  else if (o.is("PAPER"))
    s.spaceMode = 2;
  else if (o.is("SUB"))
    s.processSubdirectories = true;
  else if (o.is("STROKE"))
    s.strokeText = true;
  else if (o.is("LIST"))
    s.listViews = true;
  else if (o.is("TOL")) {
    s.tolerance = o.decimalOrNumber();
    s.toleranceGiven = true;
  } else if (o.is("A"))
    s.paperSize = DinPaperSize(o.number);
  return Flow::NextGroup;
}

Flow GroupC(Option& o) {
  auto& s = o.s;
  const std::u16string& n = o.name;
  if (o.is("LWTEXT"))
    CurrentRun().lwText = true;
  else if (o.begins("DIN")) {
    if (n.size() == 4 && n[3] >= u'0' && n[3] <= u'5')
      s.paperSize = 6 + (n[3] - u'0');
    else
      return Flow::SkipGroup;
  } else if (o.begins("LETTER"))
    s.paperSize = 1;
  else if (o.begins("LEGAL"))
    s.paperSize = 18;
  else if (o.begins("TABLOID") || o.begins("LEDGER"))
    s.paperSize = 2;
  else if (o.begins("US")) {
    if (n.size() == 3 && n[2] >= u'A' && n[2] <= u'E')
      s.paperSize = 1 + (n[2] - u'A');
    else
      return Flow::SkipGroup;
  } else if (o.begins("ARCH")) {
    std::u16string rest = n.substr(4);
    if (!rest.empty() && rest[0] == u'_') rest.erase(0, 1);
    if (rest.size() == 1 && rest[0] >= u'A' && rest[0] <= u'E')
      s.paperSize = 12 + (rest[0] - u'A');
    else
      return Flow::SkipGroup;
  } else if (o.begins("ALCOA"))
    s.paperSize = 17;
  else if (o.any({"UNIT", "UNITS"}))
    s.inputUnits = o.number != 0 ? o.number : UnitWord(o.value, true);
  else if (o.any({"INCH", "INCHES"}))
    s.inputUnits = kUnitsInches;
  else if (o.any({"FOOT", "FEET"}))
    s.inputUnits = kUnitsFeet;
  else if (o.any({"YARD", "YARDS"}))
    s.inputUnits = kUnitsYards;
  else if (o.any({"MILE", "MILES"}))
    s.inputUnits = kUnitsMiles;
  else if (o.any({"METER", "METRE", "M"}))
    s.inputUnits = kUnitsMetres;
  else if (o.any({"METERS", "METRES"}))
    s.inputUnits = kUnitsMetres;
  else if (o.any({"NOUNINIT", "NUI"}))
    s.uninitialiseSdk = false;
  else if (o.is("VER"))
    s.outputVersion = o.number;
  else if (o.any({"BATTR", "BLANKATTRIBUTES"})) {
    if (o.value.empty()) o.value = u"**EMPTY**";
    s.blankAttributes = o.text();
  } else if (o.any({"INVISIBLE_ATTRIBUTES", "ALL_ATTRIBUTES"}))
    s.includeAttributes = true;
  else if (o.any({"SPATH", "SERVERPATH"}))
    s.serverPath = o.folder();
  else if (o.any({"WKSP", "WORKSPACE"}))
    s.workspaceFile = o.text();
  else if (o.any({"XPATH", "XREFPATH"}))
    s.xrefPath = o.folder();
  return Flow::NextGroup;
}

Flow GroupD(Option& o) {
  auto& s = o.s;
  if (o.any({"FPATH", "FONTPATH"}))
    s.fontPath = o.folder();
  else if (o.is("VIEW")) {
    s.viewName = o.value.empty() ? FromUtf8(std::to_string(o.number)) : o.text();
    s.spaceMode = 13;
  } else if (o.is("BLOCKS")) {
    if (o.value.empty())
      s.createBlocks = o.number != 0;
    else if (o.valueIs("IGNORE") || o.valueIs("OFF") || o.valueIs("NO"))
      s.createBlocks = false;
    else if (o.valueIs("ON") || o.valueIs("YES"))
      s.createBlocks = true;
  } else if (o.is("BLOCKNAME")) {
    if (!o.value.empty()) s.blockName = o.text();
  } else if (o.any({"BLOCKNAMELAYER", "BNL"})) {
    if (!o.value.empty()) s.blockNameLayer = o.text();
  } else if (o.is("SOLIDHATCH")) {
    if (!o.value.empty()) s.solidHatch = o.text();
  } else if (o.is("TAG")) {
    if (!o.value.empty()) s.attributeName = o.text();
  }
  return Flow::NextGroup;
}

void GroupE(Option& o) {
  auto& s = o.s;
  if (o.is("DRAWSZ"))
    s.drawingSizeMode = (o.number >= 0 && o.number <= 2) ? o.number : 0;
  else if (o.is("JSON")) {
    s.jsonFile = o.narrow();
    s.ReadJsonParameters();
  } else if (o.any({"POINTCIRCLE", "PTC"}))
    s.pointCircle = 1;
  else if (o.is("TREATAS"))
    ApplyTreatAs(o);
  else if (o.is("ANSI"))
    s.drawingSizeMode = 0;
  else if (o.is("DIN"))
    s.drawingSizeMode = 1;
  else if (o.is("PTS"))
    s.drawingSizeMode = 2;
  else if (o.any({"RWD", "WIDTH"}))
    s.width = o.number;
  else if (o.any({"RHT", "HEIGHT"}))
    s.height = o.number;
  else if (o.any({"RSZ", "SIZE"})) {
    s.width = o.number;
    s.height = o.number;
  } else if (o.is("LTS"))
    s.lineTypeScale = o.decimalOrNumber();
  else if (!o.name.empty() && (o.name[0] == u'*' || o.name[0] == u'R')) {
    if (o.is("*RWD"))
      s.width = o.number;
    else if (o.is("*RHT"))
      s.height = o.number;
    else if (o.any({"*RDPI", "RDPI"}))
      ApplyDpi(o);
  }
}

}  // namespace

void CONVERTER_SETTINGS::ApplyCommandLineOption(const std::u16string& name, int number, const std::u16string& value) {
  Option o{*this, dv::upperCaseUtf16(name), {}, value, number};
  o.head = o.name.substr(0, 3);

  if (o.name.size() == 2) {
    TwoLetter(o);
    return;
  }
  Flow f = GroupA(o);
  if (f == Flow::End) return;
  GroupB(o, rawOption_);
  if (GroupC(o) == Flow::End) return;
  GroupD(o);
  GroupE(o);
}

bool IsOutputFormatWord(const std::u16string& value) {
  std::u16string v = value;
  if (!v.empty() && v[0] == u'.') v.erase(0, 1);
  bool digits = !v.empty() && v.find_first_not_of(u"0123456789") == std::u16string::npos;
  return digits || FindFormatWord(dv::upperCaseUtf16(v)) != nullptr;
}
