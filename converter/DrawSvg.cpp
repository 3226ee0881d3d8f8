#include "converter/DrawSvg.h"
#include "converter/FormatCodes.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>

#include "converter/NameStandardization.h"
#include "converter/RunContext.h"
#include "converter/RunInfo.h"
#include "converter/ConsoleOutput.h"
#include "converter/OutputEscapes.h"
#include "converter/FrontEndText.h"
#include "converter/PathText.h"
#include "platform/DvCaseFold.h"
#include "platform/DvTempFiles.h"

using namespace devsvc;

#include "sdk/runtime/base/OdRandom.h"

namespace {
const char kRandomAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
const char kSvgNamespace[] = "http://www.w3.org/2000/svg";
const char kXlinkNamespace[] = "http://www.w3.org/1999/xlink";
const char kViewerNamespace[] = "https://www.quillmont.example/vzjs";
const char kMakerAddresses[] = "https://www.quillmont.example and https://viewer.quillmont.example";
}  // namespace

// The program's shared stand-in for rand and srand.
void DRAWSVG::SeedRandom(uint32_t seed) {
  odSrand(seed);
}

int DRAWSVG::Random() {
  return odRand();
}

DRAWSVG::DRAWSVG() {
  coordinateScale = 1.0;
  minLineWidth = 0.3;
  frameWidth = 2500;
  frameHeight = 2500;
  frameSizeSet = 1;
  pageCounter = 0;
  svgVersion = 2;
  ResetFile();
  for (const char* f : {"SIVAN", "SIVAN_M", "HEBREW", "HEBTXT", "HEBTXTN", "MIRYM", "MIRY", "MICHAL_M", "MICHAL",
                        "HTXT", "SP90", "RM90"})
    strokeFonts.push_back(f);
  if (!getenv("DV_FIXED_SEED")) SeedRandom(static_cast<uint32_t>(time(nullptr)));
  svgId = "zeqSVG" + std::to_string(Random() % 100 + 1);
}

bool DRAWSVG::SetHyperlink(const WString& link, const WString& description) {
  try {
    if (!hyperlinkSuppressed) {
      hyperlink = link;
      hyperlinkDescription = description;
    }
  } catch (...) {
    PrintMessageOnce("Error in SetHyperlink");
  }
  return false;
}

bool DRAWSVG::ClearHyperlink() {
  hyperlink.clear();
  hyperlinkDescription.clear();
  return false;
}

double DRAWSVG::GetLineWidthScale() {
  return lineWidthScale;
}

bool DRAWSVG::SetOutputFileName(WString& name) {
  SetBaseFileName(name);
  name += u".svg";
  return true;
}

int DRAWSVG::ResetFile() {
  try {
    PrintVerbose("In ResetFile SVG");
    minSize = 0.001;
    SetColor(7);
    currentLayerName = u"0";
    background = 255;
    currentColor = entityColor = -1;
    inGroup = false;
    currentAttributeGroupName.clear();
    hyperlinkSuppressed = false;
    elementCounter = 0;
    currentColourGroup = nullptr;
    currentLayer = nullptr;
    currentFontGroup = nullptr;
    pendingStroke.clear();
    pendingFill.clear();
  } catch (...) {
    PrintMessageOnce("Error in SVG ResetFile");
    return 0;
  }
  roomPending = false;
  roomCount = 0;
  openedGroupTags.clear();
  hyperlinkLayerWritten = false;
  documentIds.clear();
  return 0;
}

int DRAWSVG::BeginDrawingFile() {
  out = &document_;
  referenceWidths.clear();
  referenceWidths.push_back(minLineWidth);
  referenceWidths.push_back(minLineWidth / 10);
  std::string path = ToUtf8(outputFilePath);
  if (pageCounter <= 1) {
    const int sep = LastPathSeparator(path);
    std::string file = sep < 0 ? path : path.substr(sep + 1);
    size_t dot = file.rfind('.');
    if (dot != std::string::npos && dot > 0) file = file.substr(0, dot);
    outputBaseName = Utf8ToUtf16(file);
  }
  size_t dot = outputFilePath.rfind(u'.');
  pageBasePath = dot == WString::npos ? outputFilePath : outputFilePath.substr(0, dot);
  StartDocumentColors();
  return 0;
}

int DRAWSVG::StandardizeLayerNames() {
  return ::StandardizeLayerNames(*this, layerRegistry);
}

static WString PathWithoutExtension(const WString& path) {
  size_t dot = path.rfind(u'.');
  int32_t sep = LastPathSeparator(path);
  if (dot == WString::npos || dot == 0 || static_cast<int32_t>(dot) < sep) return path;
  return path.substr(0, dot);
}

static WString ViewSuffix(const ViewRecord& view) {
  // The view name becomes part of a file name: one sanitised path component.
  std::string name = SanitizeFileComponent(ToUtf8(view.name));
  switch (view.kind) {
    case 0:
      return u"__LastSavedView";
    case 1:
      return u"__ModelSpace";
    case 2:
      return u"__PaperSpace";
    case 3:
      return u"_Layout_" + Utf8ToUtf16(name);
    case 4:
      return u"_View_" + Utf8ToUtf16(name);
    default:
      return WString();
  }
}

// With the Unicode file-name option the file part of a name is escaped; the folder
// part is kept as it is, so the file stays in the output folder.
static WString FileNameForm(const WString& name) {
  if (!CurrentRun().unicodeFileNames) return name;
  int32_t sep = LastPathSeparator(name);
  size_t start = sep >= 0 ? static_cast<size_t>(sep) + 1 : 0;
  return name.substr(0, start) + Utf8ToUtf16(EscapeUnicode(false, name.substr(start), "_u", ""));
}

bool DRAWSVG::OutputDrawing(bool plainFirstName) {
  PrintVerbose("OutputDrawing");
  PrintVerbose("Standardize Layer Names");
  StandardizeLayerNames();
  PrintVerbose("Process RoomLayer/TextLayer");
  if (!roomLayers.empty()) {
    if (!textLayers.empty())
      WriteRoomLabelReport();
    else if (roomTextOption)
      MarkRoomLayers();
  }
  PrintVerbose("Set Base Drawing Name");
  if (baseName.empty()) baseName = PathWithoutExtension(outputFilePath);
  drawingName = baseName;
  if (unifiedOption) return OutputUnifiedDrawing();
  if (views.empty()) {
    ResetDrawing();
    return false;
  }
  bool firstDone = false;
  for (auto& view : views) {
    SetExtents(view);
    if (ReportIfEmptyView(view)) continue;
    WString documentName = drawingName;
    if (!firstDone) {
      if (!plainFirstName && (view.kind == 3 || view.kind == 4)) documentName += ViewSuffix(view);
    } else {
      documentName += ViewSuffix(view);
    }
    firstDone = true;
    if (!breakByLayer) {
      PrintVerboseText("Open Output File", ToUtf8(documentName));
      outputFilePath = FileNameForm(documentName);
      WString fileName = outputFilePath + u".svg";
      if (OpenDocumentFile(fileName)) return true;
      BeginDrawingFile();
      OutputHeader(view);
    }
    if (OutputLayers(view, view.layers, documentName, false)) return true;
    if (!breakByLayer) WriteTrailer();
    ResetFile();
  }
  ResetDrawing();
  return false;
}

bool DRAWSVG::OpenDocumentFile(const WString& fileName) {
  ConsoleLine("OpenFile: " + ToUtf8(fileName));
  if (Open(fileName) == 0) return false;
  ReportOutputOpenError();
  return true;
}

bool DRAWSVG::OutputUnifiedDrawing() {
  PrintVerbose("Output Unified Drawing");
  bool headNow = false;
  if (!unifiedHeadWritten) {
    PrintVerboseText("Open Output File", ToUtf8(drawingName));
    outputFilePath = FileNameForm(drawingName);
    WString fileName = outputFilePath + u".svg";
    if (OpenDocumentFile(fileName)) return true;
    idPrefix.clear();
    if (idPrefixOption)
      for (int i = 0; i < 3; ++i) idPrefix += kRandomAlphabet[Random() % 36];
    BeginDrawingFile();
    WriteUnifiedHead();
    headNow = true;
  }
  WriteUnifiedPages(headNow);
  unifiedHeadWritten = true;
  return false;
}

void DRAWSVG::BeginMainGroup() {
  if (!out) return;
  DocStream& o = *out;
  o << "</metadata>\n"
    << "<g id=\"vz_main_drawing\">\n"
    << "<g id=\"vz_empty_drawing\">\n"
    << "<g style=\"font-family: arial, helvetica, sans-serif\" stroke=\"none\" fill=\"#B3B3B3\">\n"
    << "<g font-size=\"50\" stroke=\"none\" fill=\"#B3B3B3\">\n"
    << "<text x=\"100\" y=\"100\" >Empty Drawing</text>\n"
    << "</g>\n</g>\n</g>\n"
    << "</g></svg>";
  if (!Close()) PrintMessageOnce("Output File Write Error: " + ToUtf8(outputFilePath));
  FlushCsv();
}

int32_t DRAWSVG::WriteNames() {
  if (baseName.empty()) baseName = PathWithoutExtension(outputFilePath);
  pageBasePath = baseName + u"__";
  PrintVerboseText("OriginalBasePath", ToUtf8(baseName));
  ++pageCounter;
  WString viewName = currentView ? currentView->name : WString();
  if (viewName.rfind(u"Layout__", 0) == 0) {
    ++layoutFileCounter;
    pageBasePath += u"Layout" + Utf8ToUtf16(FormatC("%02d", layoutFileCounter));
  } else if (viewName.rfind(u"View__", 0) == 0) {
    ++viewFileCounter;
    pageBasePath += u"View" + Utf8ToUtf16(FormatC("%02d", viewFileCounter));
  } else {
    pageBasePath += Utf8ToUtf16(SanitizeFileComponent(ToUtf8(viewName)));
  }
  PrintVerboseText("BasePath", ToUtf8(pageBasePath));
  outputFilePath = pageBasePath + u".svg";
  int32_t sep = LastPathSeparator(pageBasePath);
  outputBaseName = sep >= 0 ? pageBasePath.substr(static_cast<size_t>(sep) + 1) : pageBasePath;
  PrintVerboseText("OutputFile", ToUtf8(outputFilePath));
  PrintVerboseText("BaseFileName", ToUtf8(outputBaseName));
  if (Open(outputFilePath) != 0) {
    ReportOutputOpenError();
    return 1;
  }
  ConsoleLine("Page #" + std::to_string(pageCounter) + "  File: " + ToUtf8(outputFilePath));
  ResetFile();
  return 0;
}

int DRAWSVG::WriteTrailer() {
  if (out) *out << "</g></svg>";
  PrintVerbose("  Close File");
  if (!Close()) PrintMessageOnce("Output File Write Error: " + ToUtf8(outputFilePath));
  FlushCsv();
  PrintVerbose("Done With SVG Trailer");
  return 0;
}

// ---------------------------------------------------------------------------------------
// Head
// ---------------------------------------------------------------------------------------

void DRAWSVG::ComputeDocumentSize(double& Ws, double& Hs, double& Wd, double& Hd, double world[4], bool& hasWorld) {
  Ws = std::fabs(markedExtents[2] - markedExtents[0]);
  Hs = std::fabs(markedExtents[3] - markedExtents[1]);
  Wd = std::fabs(allExtents[2] - allExtents[0]);
  Hd = std::fabs(allExtents[3] - allExtents[1]);
  CurrentRun().devices.worldToSvgRatio = 1.0;
  hasWorld = false;
  if (currentView && currentView->hasWorldExtents) {
    for (int i = 0; i < 4; ++i) world[i] = currentView->worldExtents[i];
    hasWorld = true;
    double r = std::max(Ws / std::fabs(world[2] - world[0]), Hs / std::fabs(world[3] - world[1]));
    CurrentRun().devices.worldToSvgRatio = std::isfinite(r) && r > 0 ? r : 1.0;
  }
  // The linetype scale follows the document size once per run.
  if (!linetypeScaleApplied) {
    double larger = std::max(Wd, Hd);
    if (larger < 2500 && larger > 0) linetypeScale *= larger / 2500;
    linetypeScaleApplied = true;
  }
}

int DRAWSVG::OutputHeader(ViewRecord& view) {
  PrintVerboseText("Line Width Scale", FormatNumber(lineWidthScale, false, 6));
  idPrefix.clear();
  if (idPrefixOption)
    for (int i = 0; i < 3; ++i) idPrefix += kRandomAlphabet[Random() % 36];
  currentView = &view;
  double Ws, Hs, Wd, Hd, world[4] = {0, 0, 0, 0};
  bool hasWorld;
  ComputeDocumentSize(Ws, Hs, Wd, Hd, world, hasWorld);
  DocStream& o = *out;
  WriteDocumentProlog();
  o << "<svg id=\"" << svgId << "\" contentScriptType=\"text/ecmascript\" xmlns:xlink=\"" << kXlinkNamespace
    << "\" zoomAndPan=\"magnify\" \n";
  o << "contentStyleType=\"text/css\" preserveAspectRatio=\"xMidYMid meet\" \n";
  o << "width=\"" << Wd << "\" height=\"" << Hd << "\" viewBox=\"0 0 " << Ws << " " << Hs << "\" \n";
  o << (svgVersion == 1 ? "version=\"1.0\" " : "version=\"1.1\" ") << "xmlns=\"" << kSvgNamespace << "\" xmlns:vzjs=\""
    << kViewerNamespace << "\" stroke-linecap=\"butt\" stroke-linejoin=\"round\" fill-rule=\"evenodd\" >\n";
  o << "<defs>\n";
  WriteStyleBlock(false);
  o << "\t</defs>\n<metadata>\n";
  WriteViewMetadata(view);
  return 0;
}

void DRAWSVG::WriteDocumentProlog() {
  DocStream& o = *out;
  o << "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n";
  std::string generator = generatorName.empty() ? std::string("Drafvane") : generatorName;
  o << "<!-- Generated by " << CommentSafe(generator + " " + dv::kVersionText) << " from Quillmont Software -->\n";
  o << "<!-- " << kMakerAddresses << " -->\n";
  o << kSvgDoctype;
}

void DRAWSVG::WriteUnifiedHead() {
  DocStream& o = *out;
  WriteDocumentProlog();
  o << "<svg contentScriptType=\"text/ecmascript\" xmlns:xlink=\"" << kXlinkNamespace << "\" zoomAndPan=\"magnify\" \n";
  o << "contentStyleType=\"text/css\" preserveAspectRatio=\"xMidYMid meet\" \n";
  o << "width=\"2500\" height=\"2500\" viewBox=\"0 0 2500 2500\" \n";
  o << (svgVersion == 1 ? "version=\"1.0\" " : "version=\"1.1\" ") << "xmlns=\"" << kSvgNamespace << "\" xmlns:vzjs=\""
    << kViewerNamespace << "\" stroke-linecap=\"butt\" stroke-linejoin=\"round\" fill-rule=\"evenodd\" >\n";
  o << "<defs>\n";
  o << "\t<style id=\"vz_styles\" type = \"text/css\">\n\t    <![CDATA[\n";
  o << "\t    svg{ background-color: " << GetColorName(background) << "; opacity: 1.}\n";
  o << "\t]]></style>\n";
  o << "\t</defs>\n<metadata>\n";
}

// ---------------------------------------------------------------------------------------
// Style block, widths, dash arrays
// ---------------------------------------------------------------------------------------

std::string DRAWSVG::EscapeHyphens(const std::string& text, bool flag) {
  std::string copy = text;
  if (flag) ReplaceAll(copy, "-", "&#x002D;");
  return copy;
}

double DRAWSVG::ComputeLineWidth(double w, int32_t index, bool fixed) {
  if (fixed) return std::max(minLineWidth, w * lineWidthScale * CurrentRun().devices.svgToWorldFactor * 0.5);
  const auto& scales = CurrentRun().engine.layoutScales;
  double f = 0.1;
  if (!scales.empty()) {
    double entry =
        (index >= 0 && static_cast<size_t>(index) < scales.size()) ? scales[static_cast<size_t>(index)] : scales[0];
    f = std::min(0.1, entry);
  }
  double x;
  double key = std::trunc(w);
  auto it = (std::fabs(key) < 2e9) ? lineWeights.find(static_cast<int32_t>(key)) : lineWeights.end();
  if (it != lineWeights.end())
    x = f * it->second;
  else
    x = f * w;
  return std::max(minLineWidth, x) * lineWidthScale;
}

std::string DRAWSVG::MakeWidthClassName(double c) {
  std::string s = FormatC("%f", c);
  while (!s.empty() && s.back() == '0') s.pop_back();
  std::string name = "sLW_" + s;
  ReplaceAll(name, ".", "_");
  if (!name.empty() && name.back() == '_') name += "0";
  return IdToken(name);
}

void DRAWSVG::BuildLineWidthClasses() {
  std::vector<double> widths{0.2};
  for (const auto& u : CurrentRun().devices.usedLineWidths) {
    double c = ComputeLineWidth(u.width, u.viewportIndex, u.fixed == 1);
    if (std::find(widths.begin(), widths.end(), c) == widths.end()) widths.push_back(c);
  }
  std::sort(widths.begin(), widths.end());
  for (double c : widths)
    if (LineWidthClasses.find(c) == LineWidthClasses.end()) LineWidthClasses[c] = MakeWidthClassName(c);
}

std::string DRAWSVG::LineWidthClassName(double c) {
  auto it = LineWidthClasses.find(c);
  if (it != LineWidthClasses.end()) return it->second;
  std::string name = MakeWidthClassName(c);
  LineWidthClasses[c] = name;
  return name;
}

bool DRAWSVG::LinetypeDashArray(const WString& name, std::string& outText, double scale) {
  outText.clear();
  if (!CurrentRun().engine.drawingOpen) return false;
  for (const auto& p : CurrentRun().engine.linetypePatterns) {
    if (!dv::equalsIgnoreCase(p.name, name)) continue;
    bool first = true;
    for (double d : p.lengths) {
      if (!first) outText += " ";
      first = false;
      double v = d != 0 ? std::fabs(d * scale * linetypeScale * CurrentRun().devices.worldToSvgRatio) * 0.625
                        : std::max(4 * minLineWidth, 2.0);
      outText += FormatC("%f", v);
    }
    return true;
  }
  return false;
}

double DRAWSVG::WriteStyleVariables(bool escape) {
  DocStream& o = *out;
  auto esc = [&](const std::string& line) { o << EscapeHyphens(line, escape) << "\n"; };
  o << "\t\t:root {\n";
  CurrentRun().devices.svgToWorldFactor = CurrentRun().devices.worldToSvgRatio / 40;
  BuildLineWidthClasses();
  double m = minLineWidth;
  if (!LineWidthClasses.empty()) m = std::max(minLineWidth, LineWidthClasses.begin()->first);
  std::string mlw = o.Number(minLineWidth);
  esc("\t\t    --zeqMinLineWidth: " + mlw + ";");
  esc("\t\t    --zeqMinDashLength: " + mlw + ";");
  esc("\t\t    --zeqHLWidth: " + mlw + ";");
  esc("\t\t    --zeqNumberOfLayouts: " + std::to_string(CurrentRun().engine.layoutScales.size()) + ";");
  esc("\t\t    --zeqNumberOfSVGViewports: " + std::to_string(viewportFrames.size()) + ";");
  esc("         --zeqMinFixedLineWidth: " + o.Number(m) + ";");
  if (idPrefixOption) {
    esc("\t\t    --zeqbPostFix: 1;");
    esc("\t\t    --zeqPostFix: \"" + idPrefix + "\";");
    idPrefix += "_";
  } else {
    esc("\t\t    --zeqbPostFix: 0;");
  }
  o << "\t\t}\n";
  return m;
}

void DRAWSVG::WriteLineWidthClasses(bool escape, double minFixedWidth) {
  DocStream& o = *out;
  auto esc = [&](const std::string& line) { o << EscapeHyphens(line, escape) << "\n"; };
  const double m = minFixedWidth;
  o << "\t\t.zeqPoints {\n\t\t    fill: none;\n";
  esc("\t\t    stroke-width: var(--zeqMinLineWidth);");
  esc("\t\t    r: calc(var(--zeqMinLineWidth)/2.0);");
  o << "\t\t}\n";
  o << "\t\t.ZWhl {\n";
  esc("\t\t    stroke-width: var(--zeqHLWidth);");
  o << "\t\t}\n";
  o << "\t\t.ZW {\n";
  esc("\t\t    stroke-width: var(--zeqMinLineWidth);");
  o << "\t\t}\n";
  for (int k : {6, 10, 20, 100}) {
    o << "\t\t.ZW" << k << " {\n";
    esc("\t\t    stroke-width: calc(var(--zeqMinLineWidth)*" + std::to_string(k) + ");");
    o << "\t\t}\n";
  }
  o << "\t\t.nZW {\n\t\t}\n";
  for (const auto& [c, name] : LineWidthClasses) {
    o << "\t\t." << name << "{\n";
    if (c != m) {
      o << EscapeHyphens("\t\t    stroke-width: calc(var(--zeqMinFixedLineWidth)*", escape) << o.Number(c / m)
        << ");\n";
    } else {
      esc("\t\t    stroke-width: var(--zeqMinFixedLineWidth);");
    }
    o << "\t\t}\n";
  }
}

void DRAWSVG::WriteViewportClasses() {
  DocStream& o = *out;
  const auto& scales = CurrentRun().engine.layoutScales;
  for (size_t i = 0; i < scales.size() && i < viewports.size(); ++i) {
    const auto& v = viewports[i];
    o << "\t\t.sLO_" << static_cast<int>(i) << " {\n";
    o << "\t\t    x: " << v.minX << ";\n";
    o << "\t\t    y: " << v.minY << ";\n";
    o.SetFixed(true);
    o << "\t\t    width: " << std::fabs(v.maxX - v.minX) << ";\n";
    o << "\t\t    height: " << std::fabs(v.maxY - v.minY) << ";\n";
    o << "\t\t}\n";
  }
  for (size_t i = 0; i < viewportFrames.size(); ++i) {
    const auto& f = viewportFrames[i];
    o.SetFixed(true);
    o << "\t\t.sSVGViewport_" << static_cast<int>(i) << " {\n";
    o << "\t\t    x: " << f[0] << ";\n";
    o << "\t\t    y: " << f[1] << ";\n";
    o << "\t\t    width: " << std::fabs(f[2] - f[0]) << ";\n";
    o << "\t\t    height: " << std::fabs(f[3] - f[1]) << ";\n";
    o << "\t\t}\n";
  }
}

void DRAWSVG::WriteLinkClasses() {
  DocStream& o = *out;
  o << "\t\t.hyperlinks:hover {\n\t\t    stroke-width: 3;\n\t\t}\n";
  o << "\t\t.hyperimage image{\n\t\t\topacity: 0;\n\t\t}\n";
  o << "\t\t.hyperimage:hover image{\n\t\t\topacity: 1;\n\t\t}\n";
  o << "\t\t.hyperimage:hover path{\n\t\t\tstroke-width: 3;\n\t\t}\n";
  o << "\t\t.hyperimage:visited{\n\t\t\tcolor: red;\n\t\t}\n";
}

void DRAWSVG::WriteLinetypeClasses(bool escape) {
  DocStream& o = *out;
  if (CurrentRun().devices.worldToSvgRatio < 0.01 && CurrentRun().walker.modelSpace) {
    linetypeClassesOff = true;
  } else {
    linetypeClassesOff = false;
    for (const auto& p : CurrentRun().engine.linetypePatterns) {
      if (p.lengths.empty()) continue;
      std::string list;
      bool first = true;
      for (double d : p.lengths) {
        double s = d != 0 ? std::fabs(d * linetypeScale * CurrentRun().devices.worldToSvgRatio) * 0.625
                          : std::max(4 * minLineWidth, 2.0);
        std::string ratio = FormatC("%f", s / minLineWidth);
        while (!ratio.empty() && ratio.back() == '0') ratio.pop_back();
        if (!ratio.empty() && ratio.back() == '.') ratio.pop_back();
        std::string item = (s / minLineWidth != 1.0) ? "calc(var(--zeqMinDashLength)*" + ratio + ")"
                                                     : std::string("var(--zeqMinDashLength)");
        if (!first) list += " ";
        first = false;
        list += EscapeHyphens(item, escape);
      }
      o << "\t\t." << LinetypeClassName(p.name) << " {\n";
      o << "\t\t    stroke-dasharray: " << list << ";\n";
      o << "\t\t}\n";
    }
  }
}

DocStream& DRAWSVG::WriteStyleBlock(bool escape) {
  DocStream& o = *out;
  o << "\t<style id=\"vz_styles\" type = \"text/css\">\n";
  o << "\t    <![CDATA[\n";
  o << "\t   #" << svgId << " { background-color: " << GetColorName(background) << "; opacity: 1.}\n";
  const double minFixedWidth = WriteStyleVariables(escape);
  WriteLineWidthClasses(escape, minFixedWidth);
  WriteViewportClasses();
  WriteLinkClasses();
  WriteLinetypeClasses(escape);
  o << "\t]]></style>\n";
  return o;
}

// ---------------------------------------------------------------------------------------
// Metadata
// ---------------------------------------------------------------------------------------

void DRAWSVG::WriteViewMetadata(ViewRecord& view) {
  DocStream& o = *out;
  std::string suffix = MetadataIdSuffix();
  if (view.hasWorldExtents) {
    WriteWorldUnits(view.worldExtents, suffix, -1);
    const auto& boundaries = CurrentRun().walker.viewportClippingBoundaries;
    if (!boundaries.empty()) {
      o << "<text id=\"planvue_ViewportClipping" << suffix << "\">\n";
      o << "{ \"paths\":\n";
      o << "   [\n";
      for (size_t b = 0; b < boundaries.size(); ++b) {
        o << "      [";
        for (size_t i = 0; i < boundaries[b].size(); ++i) {
          if (i) o << " , ";
          o << "[" << boundaries[b][i].first << "," << boundaries[b][i].second << "]";
        }
        o << " ]";
        if (b + 1 < boundaries.size()) o << ",";
        o << "\n";
      }
      o << "   ]\n}\n</text>\n";
    }
  }
  WriteMetadataTail(o, suffix, buildingText, floorText, pages,
                    CurrentPageFor(view, PathWithoutExtension(outputFilePath)));
}

void DRAWSVG::WriteWorldUnits(const double world[4], const std::string& suffix, int32_t page) {
  DocStream& o = *out;
  const bool paged = page >= 1;
  auto open = [&](const char* what) {
    if (paged)
      o << "<text id=\"planvue_page" << page << "_" << what << suffix << "\">\n<!--\n";
    else
      o << "<text id=\"planvue_" << what << suffix << "\">\n";
  };
  auto close = [&]() {
    o << "}\n";
    if (paged) o << "-->\n";
    o << "</text>\n";
  };
  double ratio = CurrentRun().devices.worldToSvgRatio;
  double ox = globalOriginSet ? globalOriginX : std::min(world[0], world[2]);
  double oy = globalOriginSet ? globalOriginY : std::min(world[1], world[3]);
  open("worldUnits");
  o.SetFixed(true);
  o << "{ \"globalOrigin\": { \"x\": " << ox << ", \"y\" : " << oy << "}, \n";
  o << "\t\t\t\t\t\t\"units\": \"" << JsonInXml(unitsText) << "\",\n";
  o << "\t\t\t\t\t\t\"measurementType\": \"" << (measurementMetric ? "Metric" : "English") << "\",\n";
  o << "\t\t\t\t\t\t\"lengthType\": \"" << GetUnitFormatName() << "\",\n";
  o << "\t\t\t\t\t\t\"lengthPrecision\": " << lengthPrecision << ",\n";
  o << "\t\t\t\t\t\t\"blockUnitsFormat\": \"" << GetUnitsName() << "\",\n";
  o << "\t\t\t\t\t\t\"svgToWorldUnits\": " << 1.0 / ratio << ",\n";
  o << "\t\t\t\t\t\t\"worldToSVGUnits\": " << ratio << "\n";
  close();
  open("drawingCoordinates");
  WriteDrawingCoordinatesJson(o, world, markedExtents, frameHeight);
  close();
  if (geoLocationSet) {
    open("geoLocation");
    o << "{ \"GeoBoundingBox\": \n";
    o << "    { \"lowerLeft\": { \"x\": " << geoBox[0] << ", \"y\" : " << geoBox[1] << "}, \n";
    o << "      \"upperRight\": { \"x\": " << geoBox[2] << ", \"y\" : " << geoBox[3] << "} \n";
    o << "    },\n";
    o << " \"North\": " << geoNorth << ",\n";
    o << " \"East\": " << geoEast << ",\n";
    o << " \"South\": " << geoSouth << ",\n";
    o << " \"West\": " << geoWest << ",\n";
    // The two scales need sixteen decimals, which stay in force for the rest of the document.
    o.SetPrecision(16);
    o << " \"Longitude Scale\": " << longitudeScale << ",\n";
    o << " \"Latitude Scale\": " << latitudeScale << "\n";
    close();
  }
}

std::string DRAWSVG::CaptureBegin() {
  savedOut_ = out;
  capture_.Clear();
  capture_.SetFixed(out->Fixed());
  capture_.SetPrecision(out->Precision());
  out = &capture_;
  return std::string();
}

std::string DRAWSVG::CaptureEnd() {
  out = savedOut_;
  out->SetFixed(capture_.Fixed());
  out->SetPrecision(capture_.Precision());
  std::string text = capture_.Text();
  capture_.Clear();
  return text;
}

void DRAWSVG::WriteUnifiedPages(bool headWrittenNow) {
  DocStream& o = *out;
  std::string suffix = MetadataIdSuffix();
  if (headWrittenNow) {
    o << "<text id=\"planvue_worldUnits\"></text>\n";
    o << "<text id=\"planvue_drawingCoordinates\"></text>\n";
    o << "<text id=\"planvue_geoLocation\"></text>\n";
    o << "<text id=\"planvue_vqBuilding\"></text>\n";
    o << "<text id=\"planvue_vqFloor\"></text>\n";
    o << "<text id=\"planvue_multiPages\">\n";
    WritePageListJson(*out, pages, formatCode == kFormatPdf ? currentPageNumber : 1);
    unifiedPageCounter_ = 0;
  }
  for (auto& view : views) {
    SetExtents(view);
    currentView = &view;
    double Ws, Hs, Wd, Hd, world[4] = {0, 0, 0, 0};
    bool hasWorld;
    ComputeDocumentSize(Ws, Hs, Wd, Hd, world, hasWorld);
    int32_t N = ++unifiedPageCounter_;
    o << "<g id=\"planvue_page" << N << "\" display=\"none\">\n";
    o << "<text id=\"planvue_page" << N << "_name\">\n<!--" << CommentSafe(EscapeUnicode(false, view.name, "\\u", ""))
      << "-->\n</text>\n";
    o << "<text id=\"planvue_page" << N << "_viewbox\">\n<!--0 0 " << Ws << " " << Hs << "-->\n</text>\n";
    o << "<text id=\"planvue_page" << N << "_width\">\n<!--" << Ws << "-->\n</text>\n";
    o << "<text id=\"planvue_page" << N << "_height\">\n<!--" << Hs << "-->\n</text>\n";
    o << "<g id=\"planvue_page" << N << "_defs\">\n<!--\n";
    CaptureBegin();
    WriteStyleBlock(true);
    o << CommentSafe(CaptureEnd());
    o << "--></g>\n";
    o << "<g id=\"planvue_page" << N << "_units\">\n";
    if (view.hasWorldExtents) WriteWorldUnits(view.worldExtents, suffix, N);
    o << "</g>\n";
    o << "<g id=\"planvue_page" << N << "_drawing\">\n<!--\n";
    CaptureBegin();
    elementCounter = std::max(elementCounter, 0);
    OutputLayers(view, view.layers, drawingName, true);
    o << CommentSafe(CaptureEnd());
    o << "-->\n</g>\n</g>\n";
  }
}

// ---------------------------------------------------------------------------------------
// HTML wrapper
// ---------------------------------------------------------------------------------------

void DRAWSVG::FinishOutput() {
  WString pagePath = PathWithoutExtension(outputFilePath) + u".htm";
  std::string o;
  std::vector<std::string> entries;
  for (const auto& name : layerRegistry) entries.push_back("layer_" + P() + LayerIdOf(name));
  std::string base = ToUtf8(outputBaseName);
  o += "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<HTML>\n <head>\n";
  o += "  <title>";
  o += XmlEscape(base);
  o += "</title>\n";
  o += " </head>\n <body onload=\"init()\">\n  <script>\n   <!--\nvar layers = new Array(\n";
  for (const auto& e : entries) {
    o += '"';
    o += JsEscape(e);
    o += "\",\n";
  }
  o += "\"All Off\",\n\"All On\");\n";
  static const char* const script[] = {"function init() {",
                                       "  for (var i=0;i<layers.length;i++)",
                                       "    window.document.layer_form[i].checked = true;",
                                       "    window.document.layer_form[layers.length-2].checked = false;",
                                       "}",
                                       "function Layerclick(button) {",
                                       "var svgobj;",
                                       "var svgstyle;",
                                       "var svg = document.getElementById(\"SVGPage\");",
                                       "var svgdoc = svg.contentDocument; ",
                                       "    if (!svgdoc) return; ",
                                       "if (button==\"on\") { // all on",
                                       "    var i;",
                                       "    for (i=0;i<layers.length;i++) {",
                                       "      window.document.layer_form[i].checked = true;",
                                       "      svgobj = svgdoc.getElementById(layers[i]);",
                                       "      if (svgobj!=null){",
                                       "        svgstyle = svgobj.style;",
                                       "         svgstyle.setProperty('visibility', 'visible');",
                                       "      }",
                                       "    } ",
                                       "    window.document.layer_form[layers.length-2].checked = false;",
                                       "  }",
                                       "  else if (button==\"off\") { // all on",
                                       "    for (i=0;i<layers.length;i++) {",
                                       "      window.document.layer_form[i].checked = false;",
                                       "      svgobj = svgdoc.getElementById(layers[i]);",
                                       "      if (svgobj!=null){",
                                       "        svgstyle = svgobj.style;",
                                       "        svgstyle.setProperty(\"visibility\", \"hidden\");",
                                       "      }",
                                       "    }",
                                       "    window.document.layer_form[layers.length-2].checked = true;",
                                       "  }",
                                       "  else { // change",
                                       "      svgobj = svgdoc.getElementById(button);",
                                       "      if (svgobj!=null){",
                                       "        svgstyle = svgobj.style;",
                                       "        if (window.document.layer_form[button].checked) {",
                                       "          svgstyle.setProperty(\"visibility\", \"visible\");",
                                       "        } else {",
                                       "          svgstyle.setProperty(\"visibility\", \"hidden\");",
                                       "\t  }",
                                       "      }",
                                       "  }",
                                       "}",
                                       "-->"};
  for (const char* line : script) o += std::string(line) + "\n";
  o += "  </script>\n  <table>\n   <td>\n    <form name=\"layer_form\">\n";
  o += "     <table name=\"layers\" style=\"font-size:10\">\n";
  for (const auto& e : entries) {
    std::string x = XmlEscape(e);
    o += "     <tr>\n       <td>\n        <input name=\"" + x + "\" onclick=\"Layerclick(&quot;" + x +
         "&quot;)\" type=\"checkbox\">" + x + "</input>\n       </td>\n      </tr>\n";
  }
  o += "       <tr>\n       <td>\n        <input name=\"All Off\" onclick=\"Layerclick(&quot;off&quot;)\" "
       "type=\"checkbox\">All Off</input>\n       </td>\n      </tr>\n";
  o += "      <tr>\n       <td>\n        <input name=\"All On\" onclick=\"Layerclick(&quot;on&quot;)\" "
       "type=\"checkbox\">All On</input>\n       </td>\n      </tr>\n";
  o += "    </table>\n   </form>\n   </td>\n   <td>\n";
  o += "    <object height=\"600\" id=\"SVGPage\" type=\"image/svg+xml\" width=\"900\" data=\"" + XmlEscape(base) +
       ".svg\"/>\n";
  o += "    </object>\n   </td>\n  </table>\n </body>\n</HTML>\n";
  dv::writeFileReplacing(ToUtf8(pagePath), o);
}
