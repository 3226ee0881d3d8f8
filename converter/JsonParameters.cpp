// JSON parameter documents: the "General", "Layers", "Blocks" and "Variables"
// sections, read with RapidJSON exactly as the document is written.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <unordered_map>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "converter/ConsoleOutput.h"
#include "converter/FrontEnd.h"
#include "converter/JsonParameters.h"
#include "converter/ValueParsing.h"
#include "converter/RunContext.h"
#include "platform/DvCaseFold.h"
#include "converter/FrontEndText.h"
#include "converter/FormatCodes.h"
#include "converter/PathText.h"

namespace {

using Value = rapidjson::Value;

enum class Kind { Text, Whole, Fractional, Boolean, Array, Other };

Kind KindOf(const Value& v) {
  if (v.IsString()) return Kind::Text;
  if (v.IsBool()) return Kind::Boolean;
  if (v.IsArray()) return Kind::Array;
  if (v.IsInt()) return Kind::Whole;
  if (v.IsInt64() || v.IsUint64()) return Kind::Other;
  if (v.IsDouble()) return Kind::Fractional;
  return Kind::Other;
}

const char* KindName(Kind k) {
  switch (k) {
    case Kind::Text:
      return "text";
    case Kind::Whole:
      return "whole number";
    case Kind::Fractional:
      return "fractional number";
    case Kind::Boolean:
      return "true/false";
    case Kind::Array:
      return "array";
    default:
      return "null, object or out-of-range number";
  }
}

// Equal length and equal after lower-casing each character.
bool KeyIs(const std::string& key, const char* name) {
  return key.size() == std::strlen(name) && IEquals(key, name);
}

bool KeyIn(const std::string& key, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (KeyIs(key, n)) return true;
  return false;
}

struct Member {
  std::string key;
  Kind kind;
  const Value& v;

  std::string text() const { return std::string(v.GetString(), v.GetStringLength()); }
  OdString wide() const { return FromUtf8(text()); }
  int whole() const { return v.GetInt(); }
  double fractional() const { return v.GetDouble(); }
  bool boolean() const { return v.GetBool(); }

  [[noreturn]] void wrongKind() const {
    throw JsonParameterError("JSON parameter \"" + key + "\": a " + KindName(kind) + " value is not accepted");
  }
  // Whole-number and decimal texts; a failure names the key. A whole-number text is read
  // up to its first other character ("12abc" is 12), but one that goes on as a decimal
  // number ("1e3", "2.5") is that number, truncated, and refused when it does not fit.
  int wholeText() const {
    int whole = 0;
    try {
      whole = ReadWholeNumber(text());
    } catch (const std::exception& e) {
      throw JsonParameterError("JSON parameter \"" + key + "\": " + e.what() + " (\"" + text() + "\")");
    }
    size_t used = 0;
    ReadLeadingDouble(text(), &used);
    if (text().find_first_of(".eE") >= used) return whole;
    double d = decimalText();
    if (!std::isfinite(d) || std::fabs(d) >= 2147483648.0)
      throw JsonParameterError("JSON parameter \"" + key + "\": number out of range (\"" + text() + "\")");
    return static_cast<int>(d);
  }
  double decimalText() const {
    try {
      return ReadDecimalStrict(text());
    } catch (const std::exception& e) {
      throw JsonParameterError("JSON parameter \"" + key + "\": " + e.what() + " (\"" + text() + "\")");
    }
  }
  bool word(const char* w) const { return kind == Kind::Text && KeyIs(text(), w); }
};

// Plain switch: empty or "true" sets, "false" clears, anything else leaves.
void PlainSwitch(const Member& m, bool& field) {
  if (m.kind == Kind::Boolean)
    field = m.boolean();
  else if (m.kind != Kind::Text)
    m.wrongKind();
  else if (m.text().empty() || m.word("true"))
    field = true;
  else if (m.word("false"))
    field = false;
}

void ExtendedSwitch(const Member& m, bool& field) {
  if (m.kind == Kind::Boolean)
    field = m.boolean();
  else if (m.kind != Kind::Text)
    m.wrongKind();
  else if (m.text().empty() || m.word("true") || m.word("on") || m.word("yes"))
    field = true;
  else if (m.word("false") || m.word("ignore") || m.word("off") || m.word("no"))
    field = false;
}

int TruncatedInt(const Member& m, double d) {
  if (!std::isfinite(d) || std::fabs(d) >= 2147483648.0)
    throw JsonParameterError("JSON parameter \"" + m.key + "\": number out of range");
  return static_cast<int>(d);
}

// Whole-number text, whole number or truncated fractional number.
int IntValue(const Member& m) {
  if (m.kind == Kind::Text) return m.wholeText();
  if (m.kind == Kind::Whole) return m.whole();
  if (m.kind == Kind::Fractional) return TruncatedInt(m, m.fractional());
  m.wrongKind();
}

double DoubleValue(const Member& m) {
  if (m.kind == Kind::Text) return m.decimalText();
  if (m.kind == Kind::Whole) return m.whole();
  if (m.kind == Kind::Fractional) return m.fractional();
  m.wrongKind();
}

void RequireText(const Member& m) {
  if (m.kind != Kind::Text) m.wrongKind();
}

void SetSpaceWord(CONVERTER_SETTINGS& s, const Member& m) {
  RequireText(m);
  std::string w = m.text();
  struct {
    const char* word;
    const char16_t* view;
    int mode;
  } words[] = {{"LAST", u"", 0},
               {"MODEL", u"", 1},
               {"PAPER", u"", 2},
               {"ALLPAPER", u"*ALLPAPER*", 4},
               {"ALLMODEL", u"*ALLMODEL*", 5},
               {"LAYOUTSONLY", u"*LAYOUTSONLY*", 6},
               {"ONLYLAYOUTS", u"*LAYOUTSONLY*", 6},
               {"VIEWSONLY", u"*VIEWSONLY*", 7},
               {"ONLYVIEWS", u"*VIEWSONLY*", 7},
               {"NOLAST", u"*NOLAST*", 8},
               {"BASIC", u"*BASIC*", 9},
               {"FIRSTLAYOUT", u"*FIRSTLAYOUT*", 10},
               {"FIRSTSHEET", u"*FIRSTLAYOUT*", 10},
               {"FIRST", u"*FIRSTLAYOUT*", 10}};
  if (w.empty()) {
    s.viewName = OdStr(u"*ALL*");
    s.spaceMode = 3;
    return;
  }
  for (const auto& e : words)
    if (KeyIs(w, e.word)) {
      s.viewName = OdStr(e.view);
      s.spaceMode = e.mode;
      return;
    }
  s.viewName = OdStr(u"*MODELONLY*");
  s.spaceMode = 11;
}

int UnitWord(const std::string& w) {
  static const struct {
    const char* word;
    int code;
  } words[] = {{"IN", kUnitsInches},   {"INCH", kUnitsInches},    {"INCHES", kUnitsInches},  {"FT", kUnitsFeet},
               {"FOOT", kUnitsFeet},   {"FEET", kUnitsFeet},      {"Y", kUnitsYards},        {"YD", kUnitsYards},
               {"YARD", kUnitsYards},  {"YARDS", kUnitsYards},    {"MI", kUnitsMiles},       {"MILE", kUnitsMiles},
               {"MILES", kUnitsMiles}, {"MM", kUnitsMillimetres}, {"CM", kUnitsCentimetres}, {"DM", kUnitsDecimetres},
               {"M", kUnitsMetres},    {"MT", kUnitsMetres},      {"METER", kUnitsMetres},   {"METRE", kUnitsMetres}};
  for (const auto& e : words)
    if (KeyIs(w, e.word)) return e.code;
  return 0;
}

void SetPaper(CONVERTER_SETTINGS& s, int size, int mode) {
  s.paperSize = size;
  s.drawingSizeMode = mode;
}

// Files, output format, input treatment, language, fonts and run switches.
bool GeneralFiles(CONVERTER_SETTINGS& s, const Member& m) {
  const std::string& k = m.key;
  if (KeyIs(k, "InputFile")) {
    RequireText(m);
    s.inputFile = m.wide();
  } else if (KeyIs(k, "OutputFile")) {
    RequireText(m);
    s.outputFile = m.wide();
  } else if (KeyIn(k, {"WorkspaceFile", "WorkSpace", "WKSP"})) {
    RequireText(m);
    s.workspaceFile = m.wide();
  } else if (KeyIn(k, {"ServerPath", "SPath"})) {
    RequireText(m);
    s.serverPath = m.wide();
  } else if (KeyIn(k, {"Fontpath", "FPath"})) {
    RequireText(m);
    s.fontPath = m.wide();
  } else if (KeyIn(k, {"XrefPath", "XPath"})) {
    RequireText(m);
    s.xrefPath = m.wide();
  } else if (KeyIs(k, "Log")) {
    RequireText(m);
    s.logFileName = m.wide();
    s.createLog = true;
  } else if (KeyIs(k, "Format")) {
    RequireText(m);
    static const struct {
      const char* word;
      int code;
      bool svg;
    } words[] = {{"SVG", kFormatSvg, true},        {"SVGZ", kFormatSvgz, true},
                 {"SSVG", kFormatSimpleSvg, true}, {"SIMPLESVG", kFormatSimpleSvg, true},
                 {"EXT", kFormatExtents, false},   {"PDF", kFormatPdf, false},
                 {"JPG", kFormatJpeg, false},      {"JPEG", kFormatJpeg, false},
                 {"PNG", kFormatPng, false},       {"GIF", kFormatGif, false},
                 {"TIFF", kFormatTiff, false},     {"TIFFG4", kFormatCcitt, false},
                 {"CCITT", kFormatCcitt, false}};
    bool applied = false;
    for (const auto& w : words)
      if (m.word(w.word)) {
        s.outputFormat = w.code;
        if (w.svg) s.minLineWidth = 0.6;
        applied = true;
        break;
      }
    // A format the command line takes but a document does not set leaves the format as it is.
    if (!applied && !IsOutputFormatWord(Utf8ToUtf16(m.text())))
      throw JsonParameterError("JSON parameter \"" + k + "\": unknown output format (\"" + m.text() + "\")");
  } else if (KeyIs(k, "TREATAS")) {
    RequireText(m);
    if (m.word("DGN") || m.word("PCF"))
      s.treatAs = kFormatDgn;
    else if (m.word("DWF"))
      s.treatAs = kFormatDwf;
    else if (m.word("DWG"))
      s.treatAs = kFormatDwg;
    else if (m.word("DXF"))
      s.treatAs = kFormatDxf;
    else
      s.treatAs = 0;
  } else if (KeyIs(k, "language")) {
    RequireText(m);
    static const struct {
      const char* word;
      int code;
    } words[] = {{"en", 1}, {"english", 1}, {"ch", 2},     {"chinese", 2}, {"ja", 3}, {"jp", 3},     {"japanese", 3},
                 {"ko", 4}, {"kr", 4},      {"korean", 4}, {"he", 5},      {"hb", 5}, {"hebrew", 5}, {"ge", 6},
                 {"de", 6}, {"german", 6},  {"fr", 7},     {"french", 7},  {"es", 8}, {"sp", 8},     {"spanish", 8}};
    if (m.text().empty()) s.unicodeLanguage = 1;
    for (const auto& w : words)
      if (m.word(w.word)) s.unicodeLanguage = w.code;
  } else if (KeyIn(k, {"DefaultFont", "Font"})) {
    RequireText(m);
    s.defaultFont = m.wide();
  } else if (KeyIn(k, {"DefaultItalicFont", "ITALIC"})) {
    RequireText(m);
    s.defaultItalicFont = m.wide();
  } else if (KeyIs(k, "CSV"))
    PlainSwitch(m, s.csvOutput);
  else if (KeyIs(k, "savedwg"))
    PlainSwitch(m, s.saveDwg);
  else if (KeyIs(k, "NETWORK"))
    ExtendedSwitch(m, s.network);
  else if (KeyIn(k, {"QUIET", "Q"})) {
    if (m.kind == Kind::Text)
      s.quiet = 1;
    else if (m.kind == Kind::Boolean)
      s.quiet = m.boolean() ? 1 : 0;
    else
      m.wrongKind();
  } else if (KeyIs(k, "CheckClosed")) {
    if (m.kind != Kind::Text && m.kind != Kind::Boolean) m.wrongKind();
    s.checkClosed = true;
  } else if (KeyIs(k, "ToolTip")) {
    if (m.kind == Kind::Text)
      s.toolTips = true;
    else if (m.kind == Kind::Boolean)
      s.toolTips = m.boolean();
    else
      m.wrongKind();
  } else if (KeyIs(k, "Clean")) {
    RequireText(m);
    CurrentRun().clean = true;
  } else if (KeyIs(k, "Regex")) {
    RequireText(m);
    s.regex = m.text();
  } else if (KeyIn(k, {"VERSION", "VER"})) {
    if (m.kind == Kind::Text)
      s.outputVersion = m.wholeText();
    else if (m.kind == Kind::Whole)
      s.outputVersion = m.whole();
    else
      m.wrongKind();
  } else if (KeyIs(k, "PageNumber")) {
    if (m.kind == Kind::Text)
      s.pageNumber = m.wholeText();
    else if (m.kind == Kind::Whole)
      s.pageNumber = m.whole();
    else
      m.wrongKind();
  } else if (KeyIs(k, "Brightness")) {
    if (m.kind == Kind::Text)
      s.brightness = m.decimalText();
    else if (m.kind == Kind::Whole)
      s.brightness = m.whole();
    else
      m.wrongKind();
    s.brightnessGiven = true;
  } else
    return false;
  return true;
}

// Page, space, units and appearance.
bool GeneralPage(CONVERTER_SETTINGS& s, const Member& m) {
  const std::string& k = m.key;
  if (KeyIs(k, "Layout")) {
    RequireText(m);
    s.layoutName = m.wide();
  } else if (KeyIs(k, "View")) {
    if (m.kind == Kind::Text) {
      std::string t = m.text();
      s.viewName = FromUtf8(!t.empty() && t[0] == '*' ? t : "*" + t + "*");
    } else if (m.kind == Kind::Whole) {
      s.viewName = FromUtf8(std::to_string(m.whole()));
      s.spaceMode = 13;
    } else
      m.wrongKind();
  } else if (KeyIn(k, {"SpaceMode", "SP"}))
    SetSpaceWord(s, m);
  else if (KeyIn(k, {"A0", "A1", "A2", "A3", "A4", "A5"})) {
    RequireText(m);
    SetPaper(s, 6 + (k[1] - '0'), 1);
  } else if (KeyIn(k, {"UA", "UB", "UC", "UD", "UE"})) {
    RequireText(m);
    char c = static_cast<char>(k[1] & ~0x20);
    SetPaper(s, 1 + (c - 'A'), 0);
  } else if (KeyIs(k, "DIN")) {
    if (m.kind == Kind::Text) {
      int size = 6;
      for (int i = 1; i <= 5; ++i)
        if (m.word(("A" + std::to_string(i)).c_str())) size = 6 + i;
      SetPaper(s, size, 1);
    } else if (m.kind == Kind::Whole)
      SetPaper(s, DinPaperSize(m.whole()), 1);
    else
      m.wrongKind();
  } else if (KeyIs(k, "A")) {
    if (m.kind != Kind::Whole) m.wrongKind();
    SetPaper(s, DinPaperSize(m.whole()), 1);
  } else if (KeyIs(k, "ANSI") || KeyIs(k, "ARCH")) {
    RequireText(m);
    int base = KeyIs(k, "ANSI") ? 1 : 12;
    int size = base;
    for (int i = 1; i <= 4; ++i)
      if (m.word(std::string(1, static_cast<char>('A' + i)).c_str())) size = base + i;
    SetPaper(s, size, 0);
  } else if (KeyIs(k, "ALCOA")) {
    RequireText(m);
    SetPaper(s, 17, 0);
  } else if (KeyIn(k, {"RWD", "WIDTH"}))
    s.width = IntValue(m);
  else if (KeyIn(k, {"RHT", "HEIGHT"}))
    s.height = IntValue(m);
  else if (KeyIn(k, {"RSZ", "SIZE"}))
    s.width = s.height = IntValue(m);
  else if (KeyIn(k, {"Margin", "MA"}))
    s.margin = IntValue(m);
  else if (KeyIn(k, {"Orientation", "ORNT"})) {
    if (m.kind == Kind::Text) {
      if (m.word("-1"))
        s.orientation = -1;
      else if (m.word("0") || m.word("Portrait"))
        s.orientation = 0;
      else
        s.orientation = 1;
    } else if (m.kind == Kind::Whole)
      s.orientation = m.whole() == -1 ? -1 : m.whole() == 0 ? 0 : 1;
    else
      m.wrongKind();
  } else if (KeyIs(k, "Portrait")) {
    RequireText(m);
    s.orientation = 0;
  } else if (KeyIs(k, "Landscape")) {
    RequireText(m);
    s.orientation = 1;
  } else if (KeyIn(k, {"UNIT", "UNITS"})) {
    if (m.kind == Kind::Text)
      s.inputUnits = UnitWord(m.text());
    else if (m.kind == Kind::Whole) {
      if (m.whole() >= 0 && m.whole() <= 10) s.inputUnits = m.whole();
    } else
      m.wrongKind();
  } else if (KeyIn(k, {"EXT", "EXTENTS"})) {
    if (m.kind == Kind::Text)
      s.zoomExtents = !m.word("false");
    else if (m.kind == Kind::Boolean)
      s.zoomExtents = m.boolean();
    else
      m.wrongKind();
  } else if (KeyIs(k, "NOEXTENTS")) {
    RequireText(m);
    s.zoomExtents = false;
  } else if (KeyIn(k, {"MinimumLineWidth", "LWMIN", "ML"}))
    s.minLineWidth = DoubleValue(m);
  else if (KeyIn(k, {"LineWidthScale", "LWS", "LW"}))
    s.lineWidthScale = DoubleValue(m);
  else if (KeyIn(k, {"background", "b", "bgd"})) {
    if (m.kind == Kind::Text) {
      static const struct {
        const char* word;
        int index;
      } colours[] = {{"BLACK", 0}, {"RED", 1},     {"YELLOW", 2}, {"GREEN", 3},  {"CYAN", 4},
                     {"BLUE", 5},  {"MAGENTA", 6}, {"GRAY", 254}, {"GREY", 254}, {"WHITE", 255}};
      bool found = false;
      for (const auto& c : colours)
        if (m.word(c.word)) {
          s.background = c.index;
          found = true;
          break;
        }
      if (!found) s.background = m.wholeText();
    } else if (m.kind == Kind::Whole && KeyIs(k, "Background"))
      s.background = m.whole();
    else
      m.wrongKind();
  } else if (KeyIn(k, {"BLACKWHITE", "FORCEBLACK", "BW", "MONO"})) {
    if (m.kind == Kind::Text)
      s.colorMode = 1;
    else if (m.kind == Kind::Boolean && !KeyIs(k, "MONO"))
      s.colorMode = m.boolean() ? 1 : 0;
    else
      m.wrongKind();
  } else if (KeyIn(k, {"GRAY", "GREY", "GRAYSCALE", "GREYSCALE"})) {
    if (m.kind == Kind::Text)
      s.colorMode = 2;
    else if (m.kind == Kind::Boolean) {
      if (m.boolean()) s.colorMode = 2;
    } else
      m.wrongKind();
  } else if (KeyIn(k, {"SolidHatch", "SH"})) {
    RequireText(m);
    s.solidHatch = m.wide();
  } else if (KeyIs(k, "StrokeText")) {
    if (m.kind == Kind::Text)
      s.strokeText = true;
    else if (m.kind == Kind::Boolean)
      s.strokeText = m.boolean();
    else
      m.wrongKind();
  } else if (KeyIs(k, "NOTEXTSCALE"))
    ExtendedSwitch(m, s.noTextScale);
  else if (KeyIn(k, {"Autotrim", "AU"}))
    ExtendedSwitch(m, s.autoTrim);
  else if (KeyIn(k, {"BREAKBYLAYER", "BL"})) {
    if (m.kind == Kind::Text)
      s.breakByLayer = true;
    else if (m.kind == Kind::Boolean)
      s.breakByLayer = m.boolean();
    else
      m.wrongKind();
  } else
    return false;
  return true;
}

// Layers, blocks, attributes and watermark.
bool GeneralLayers(CONVERTER_SETTINGS& s, const Member& m) {
  const std::string& k = m.key;
  auto presenceOrValue = [&](bool& field) {
    if (m.kind == Kind::Text)
      field = true;
    else if (m.kind == Kind::Boolean)
      field = m.boolean();
    else
      m.wrongKind();
  };
  if (KeyIs(k, "HLALL")) {
    RequireText(m);
    s.handleAllLayers = true;
    s.handleLayers = OdString();
  } else if (KeyIn(k, {"handlelayer", "handlelayers"})) {
    RequireText(m);
    if (m.word("*ALL*")) {
      s.handleAllLayers = true;
      s.handleLayers = OdString();
    } else {
      s.handleAllLayers = false;
      s.handleLayers = m.wide();
    }
  } else if (KeyIs(k, "AllLayers"))
    ExtendedSwitch(m, s.allLayers);
  else if (KeyIn(k, {"IGNOREBLOCK", "IGNOREBLOCKS", "IB"})) {
    RequireText(m);
    s.ignoreBlocks = m.wide();
  } else if (KeyIs(k, "NoBlocks")) {
    RequireText(m);
    s.createBlocks = false;
  } else if (KeyIs(k, "Blocks"))
    ExtendedSwitch(m, s.createBlocks);
  else if (KeyIn(k, {"CreateBlocks", "T2M"})) {
    if (m.kind == Kind::Text)
      CurrentRun().t2m = true;
    else if (m.kind == Kind::Boolean && KeyIs(k, "CreateBlocks"))
      s.createBlocks = m.boolean();
    else
      m.wrongKind();
  } else if (KeyIs(k, "BLOCKNAME")) {
    RequireText(m);
    s.blockName = m.wide();
  } else if (KeyIn(k, {"BLOCKNAMELAYER", "BNL"})) {
    RequireText(m);
    s.blockNameLayer = m.wide();
  } else if (KeyIn(k, {"AttributeName", "BNA", "TLTAG", "TAG"})) {
    RequireText(m);
    s.attributeName = m.wide();
  } else if (KeyIn(k, {"BATTR", "BLANKATTRIBUTES"})) {
    // A boolean has no text to stand for; only texts are accepted.
    RequireText(m);
    s.blankAttributes = m.text().empty() ? OdStr(u"**EMPTY**") : m.wide();
  } else if (KeyIn(k, {"INVISIBLE_ATTRIBUTES", "ALL_ATTRIBUTES", "ia"}))
    presenceOrValue(s.includeAttributes);
  else if (KeyIn(k, {"ListArea", "LA"}))
    presenceOrValue(s.listArea);
  else if (KeyIn(k, {"HANDLEBASED", "HB"})) {
    if (m.kind == Kind::Text)
      s.handleBased = true;
    else if (m.kind == Kind::Boolean) {
      if (m.boolean()) s.handleBased = true;
    } else
      m.wrongKind();
  } else if (KeyIs(k, "TLPOSTFIX")) {
    RequireText(m);
    CurrentRun().duplicatePostfix = m.text();
  } else if (KeyIs(k, "POSTFIX"))
    presenceOrValue(s.postfix);
  else if (KeyIn(k, {"WM_Content", "WM_Contents"})) {
    RequireText(m);
    s.watermarkText = m.wide();
  } else if (KeyIn(k, {"WM_XPos", "WM_X", "WM_YPos", "WM_Y"})) {
    std::string& field = (KeyIn(k, {"WM_XPos", "WM_X"})) ? s.watermarkX : s.watermarkY;
    if (m.kind == Kind::Text)
      field = m.text();
    else if (m.kind == Kind::Whole)
      field = std::to_string(m.whole());
    else if (m.kind == Kind::Fractional)
      field = FormatReal(m.fractional());
    else
      m.wrongKind();
  } else if (KeyIs(k, "WM_Angle")) {
    if (m.kind == Kind::Text) {
      double a = m.decimalText();
      if (m.text().find('d') != std::string::npos) a *= 0.017453;
      s.watermarkAngle = a;
    } else if (m.kind == Kind::Whole)
      s.watermarkAngle = m.whole();
    else if (m.kind == Kind::Fractional)
      s.watermarkAngle = m.fractional();
    else
      m.wrongKind();
  } else if (KeyIs(k, "WM_Anchor")) {
    RequireText(m);
    s.watermarkAnchor = m.text();
  } else if (KeyIs(k, "WM_Layout")) {
    RequireText(m);
    s.watermarkLayout = m.text();
  } else if (KeyIn(k, {"WM_FONT", "WM_TextStyle"})) {
    RequireText(m);
    s.watermarkTextStyle = m.text();
  } else if (KeyIs(k, "WM_RGB")) {
    RequireText(m);
    s.watermarkRgb = m.text();
  } else if (KeyIs(k, "WM_Color")) {
    if (m.kind == Kind::Text)
      s.watermarkColor = m.wholeText();
    else if (m.kind == Kind::Whole)
      s.watermarkColor = m.whole();
    else
      m.wrongKind();
  } else if (KeyIs(k, "WM_Height"))
    s.watermarkHeight = DoubleValue(m);
  else
    return false;
  return true;
}

std::string MemberName(const Value::ConstMemberIterator& it) {
  return std::string(it->name.GetString(), it->name.GetStringLength());
}

void RequireObject(const Value& v, const char* section) {
  if (!v.IsObject())
    throw JsonParameterError(std::string("JSON parameter section \"") + section + "\" must be an object");
}

}  // namespace

bool FindJsonMember(const Value& value, const std::string& name, Value::ConstMemberIterator& member) {
  if (!value.IsObject()) return false;
  for (member = value.MemberBegin(); member != value.MemberEnd(); ++member)
    if (MemberName(member) == name) return true;
  return false;
}

void ApplyJsonGeneral(CONVERTER_SETTINGS& s, const Value& section) {
  RequireObject(section, "General");
  for (auto it = section.MemberBegin(); it != section.MemberEnd(); ++it) {
    Member m{MemberName(it), KindOf(it->value), it->value};
    if (!GeneralFiles(s, m) && !GeneralPage(s, m)) GeneralLayers(s, m);
  }
}

void ApplyJsonLayers(CONVERTER_SETTINGS& s, const Value& section) {
  RequireObject(section, "Layers");
  for (auto it = section.MemberBegin(); it != section.MemberEnd(); ++it) {
    std::string key = MemberName(it);
    OdString* field = nullptr;
    if (KeyIn(key, {"LayersOff", "Off"}))
      field = &s.layersOff;
    else if (KeyIn(key, {"LayersOn", "On"}))
      field = &s.layersOn;
    else if (KeyIs(key, "PartOff"))
      field = &s.partialOff;
    else if (KeyIs(key, "PartOn"))
      field = &s.partialOn;
    else if (KeyIn(key, {"RoomLayer", "RL"}))
      field = &s.rLayers;
    else if (KeyIn(key, {"TextLayer", "TL"}))
      field = &s.tLayers;
    if (!field) continue;
    const Value& v = it->value;
    std::string list;
    if (v.IsArray()) {
      bool first = true;
      for (const auto& e : v.GetArray()) {
        if (!e.IsString()) throw JsonParameterError("JSON parameter \"" + key + "\": every layer name must be a text");
        if (!first) list += ";";
        list.append(e.GetString(), e.GetStringLength());
        first = false;
      }
    } else if (v.IsString()) {
      list.assign(v.GetString(), v.GetStringLength());
    } else {
      throw JsonParameterError("JSON parameter \"" + key + "\": a layer list must be a text or an array of texts");
    }
    *field = FromUtf8(list);
  }
}

void ApplyJsonBlocks(CONVERTER_SETTINGS& s, const Value& section) {
  RequireObject(section, "Blocks");
  std::string blockName, handle;
  for (auto it = section.MemberBegin(); it != section.MemberEnd(); ++it) {
    std::string key = MemberName(it);
    const Value& v = it->value;
    if (KeyIs(key, "Blockname") || KeyIs(key, "Handle")) {
      if (!v.IsString()) throw JsonParameterError("JSON parameter \"" + key + "\": must be a text");
      (KeyIs(key, "Blockname") ? blockName : handle).assign(v.GetString(), v.GetStringLength());
    } else if (KeyIs(key, "Attributes")) {
      if (!v.IsObject()) throw JsonParameterError("JSON parameter \"Attributes\": must be an object");
      if (blockName.empty()) continue;
      for (auto a = v.MemberBegin(); a != v.MemberEnd(); ++a) {
        std::string tag, value;
        if (a->value.IsString()) {
          tag = MemberName(a);
          value.assign(a->value.GetString(), a->value.GetStringLength());
        } else if (a->value.IsObject()) {
          for (auto in = a->value.MemberBegin(); in != a->value.MemberEnd(); ++in) {
            if (!in->value.IsString()) continue;
            std::string n = MemberName(in);
            if (KeyIs(n, "tag"))
              tag.assign(in->value.GetString(), in->value.GetStringLength());
            else if (KeyIs(n, "value"))
              value.assign(in->value.GetString(), in->value.GetStringLength());
          }
        }
        if (!tag.empty() && !value.empty()) s.blockAttributes.add(blockName, handle, tag, value);
      }
    }
  }
}

namespace {
// Hash and equality of variable names as the lookup compares them: equal length in bytes,
// then equal after simple case folding. The hash folds code point by code point as the
// comparison does, so names that compare equal always hash alike.
struct VariableNameHash {
  size_t operator()(const std::string& name) const {
    const std::u16string u = Utf8ToUtf16(name);
    size_t h = std::hash<size_t>()(name.size());
    for (size_t i = 0; i < u.size();) {
      char32_t c = u[i++];
      if (c >= 0xD800 && c <= 0xDBFF && i < u.size() && u[i] >= 0xDC00 && u[i] <= 0xDFFF)
        c = 0x10000 + ((c - 0xD800) << 10) + (u[i++] - 0xDC00);
      h = h * 1000003u ^ dv::foldCase(c);
    }
    return h;
  }
};
struct VariableNameEqual {
  bool operator()(const std::string& a, const std::string& b) const { return IEquals(a, b); }
};
}  // namespace

void ApplyJsonVariables(const Value& section) {
  RequireObject(section, "Variables");
  // Position of each name in the list (the first entry of a name is the one updated).
  std::unordered_map<std::string, size_t, VariableNameHash, VariableNameEqual> index;
  index.reserve(CurrentRun().variables.size() + section.MemberCount());
  for (size_t i = 0; i < CurrentRun().variables.size(); ++i) index.emplace(CurrentRun().variables[i].name, i);
  for (auto it = section.MemberBegin(); it != section.MemberEnd(); ++it) {
    VARIABLE_ENTRY e;
    e.name = MemberName(it);
    const Value& v = it->value;
    if (v.IsString()) {
      e.value.assign(v.GetString(), v.GetStringLength());
    } else if (v.IsObject()) {
      for (auto in = v.MemberBegin(); in != v.MemberEnd(); ++in) {
        std::string n = MemberName(in);
        Kind k = KindOf(in->value);
        if (k == Kind::Text) {
          if (KeyIs(n, "prefix"))
            e.prefix.assign(in->value.GetString(), in->value.GetStringLength());
          else if (KeyIs(n, "value"))
            e.value.assign(in->value.GetString(), in->value.GetStringLength());
        } else if (k == Kind::Fractional) {
          e.number = in->value.GetDouble();
        } else if (k == Kind::Whole) {
          e.number = in->value.GetInt();
        }
      }
    }
    auto [found, added] = index.emplace(e.name, CurrentRun().variables.size());
    if (added) {
      CurrentRun().variables.push_back(std::move(e));
    } else {
      VARIABLE_ENTRY& existing = CurrentRun().variables[found->second];
      existing.value = std::move(e.value);
      existing.prefix = std::move(e.prefix);
      existing.number = e.number;
    }
  }
}

namespace {
// TAB, line feed and carriage return go wherever they stand (a value may be broken across
// lines or hold a stray tab); blanks go outside strings. Strings are followed as JSON
// writes them, so an escaped quote does not end one and every escape stays as written.
std::string NormaliseJsonText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool inString = false, escaped = false;
  for (char c : text) {
    if (c == '\t' || c == '\n' || c == '\r') continue;
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == ' ') {
      continue;
    } else if (c == '"') {
      inString = true;
    }
    out += c;
  }
  return out;
}

void ApplySection(CONVERTER_SETTINGS& s, const std::string& name, const Value& v) {
  if (KeyIs(name, "General"))
    ApplyJsonGeneral(s, v);
  else if (KeyIs(name, "Blocks"))
    ApplyJsonBlocks(s, v);
  else if (KeyIs(name, "Layers"))
    ApplyJsonLayers(s, v);
  else if (KeyIs(name, "Variables"))
    ApplyJsonVariables(v);
  else
    ConsoleLine("** Unexpected data type ** " + name);
}
}  // namespace

void CONVERTER_SETTINGS::ReadJsonParameters() {
  std::string text = jsonFile;
  if (text.empty()) return;
  bool fromFile = false;
  if (text[0] != '[' && text[0] != '{' && CheckPath(text, false)) {
    // Something exists under that name: it has to be a readable file that holds a document.
    const std::string where = "JSON parameter file \"" + jsonFile + "\"";
    if (!IsRegularFile(text)) throw JsonParameterError(where + " is not a regular file");
    std::string content;
    ReadTextFile(text, content);
    if (content.empty()) {
      if (!std::ifstream(FileSystemPath(text)).is_open()) throw JsonParameterError(where + " cannot be read");
      PrintMessageOnce("Empty JSON Object");
      throw JsonParameterError(where + " is empty");
    }
    text = content;
    fromFile = true;
  }
  text = NormaliseJsonText(text);
  // The document ends at its first NUL character; a UTF-8 byte order mark is no part of it.
  size_t nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  // Iterative parsing: a deeply nested document cannot exhaust the stack. Strings must
  // be well-formed UTF-8 (no overlong forms, no surrogates), as on the command line.
  rapidjson::Document doc;
  doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(text.c_str(), text.size());
  if (doc.HasParseError()) {
    // A name that is no file and no document: most likely a mistyped file name.
    if (!fromFile && jsonFile[0] != '[' && jsonFile[0] != '{')
      throw JsonParameterError("JSON parameter \"" + jsonFile + "\" is neither a readable file nor a JSON document");
    std::string where = fromFile ? "JSON parameter file \"" + jsonFile + "\"" : std::string("JSON parameter document");
    throw JsonParameterError(where + " does not parse: " + rapidjson::GetParseError_En(doc.GetParseError()) +
                             " (at offset " + std::to_string(doc.GetErrorOffset()) + ")");
  }
  if (doc.IsArray()) {
    for (const auto& element : doc.GetArray()) {
      if (!element.IsObject()) continue;
      for (auto it = element.MemberBegin(); it != element.MemberEnd(); ++it)
        ApplySection(*this, MemberName(it), it->value);
    }
  } else if (doc.IsObject()) {
    for (const char* name : {"General", "Blocks", "Layers", "Variables"}) {
      Value::ConstMemberIterator it;
      if (FindJsonMember(doc, name, it)) ApplySection(*this, name, it->value);
    }
  } else {
    throw JsonParameterError("JSON parameter document must be an object or an array");
  }
}
