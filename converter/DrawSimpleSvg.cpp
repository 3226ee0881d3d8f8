#include "converter/Base64.h"
#include "converter/DrawSimpleSvg.h"

#include <algorithm>
#include <cmath>

#include "converter/DrawSvg.h"
#include "converter/NameStandardization.h"
#include "converter/RunContext.h"
#include "converter/RunInfo.h"
#include "converter/ConsoleOutput.h"
#include "converter/OutputEscapes.h"
#include "converter/FrontEndText.h"
#include "converter/PathText.h"
#include "converter/ImageReencoding.h"
#include "platform/DvCaseFold.h"

using namespace devsvc;

namespace {
const char kRandomAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
const char kViewerNamespace[] = "https://www.quillmont.example/vzjs";

WString PathWithoutExtension(const WString& path) {
  size_t dot = path.rfind(u'.');
  int32_t sep = LastPathSeparator(path);
  if (dot == WString::npos || static_cast<int32_t>(dot) < sep) return path;
  return path.substr(0, dot);
}
}  // namespace

DRAWSIMPLESVG::DRAWSIMPLESVG() {
  coordinateScale = 1.0;
  minLineWidth = 0.3;
  frameHeight = frameWidth = 2500;
  frameSizeSet = 1;
  svgVersion = 2;
  ResetFile();
}

bool DRAWSIMPLESVG::SetOutputFileName(WString& name) {
  SetBaseFileName(name);
  name += u".svg";
  return false;
}

double DRAWSIMPLESVG::GetLineWidthScale() {
  return CurrentRun().engine.layoutScales.size() == 1 ? modelScale : 1.0;
}

int DRAWSIMPLESVG::ResetFile() {
  try {
    PrintVerbose("In ResetFile Simple SVG");
    minSize = 0.001;
    SetColor(7);
    background = 255;
    currentColor = entityColor = -1;
    currentColourGroup = nullptr;
    currentLayer = nullptr;
    currentFontGroup = nullptr;
  } catch (...) {
    PrintMessageOnce("Error in SVG ResetFile");
  }
  return 0;
}

int DRAWSIMPLESVG::BeginDrawingFile() {
  out = &Stream();
  referenceWidths.clear();
  referenceWidths.push_back(minLineWidth);
  referenceWidths.push_back(minLineWidth / 10);
  if (pageCounter <= 1) {
    WString file = outputFilePath;
    int32_t sep = LastPathSeparator(file);
    if (sep >= 0) file = file.substr(static_cast<size_t>(sep) + 1);
    outputBaseName = PathWithoutExtension(file);
  }
  pageBasePath = PathWithoutExtension(outputFilePath);
  StartDocumentColors();
  return 0;
}

bool DRAWSIMPLESVG::OutputDrawing(bool plainFirstName) {
  PrintVerbose("OutputDrawing");
  PrintVerbose("Standardize Layer Names");
  StandardizeLayerNames(*this, standardNames);
  PrintVerbose("Set Base Drawing Name");
  if (baseName.empty()) baseName = PathWithoutExtension(outputFilePath);
  bool firstDone = false;
  for (auto& view : views) {
    SetExtents(view);
    if (ReportIfEmptyView(view)) continue;
    WString documentName = baseName;
    bool suffix = firstDone || !(plainFirstName || view.kind <= 2);
    if (suffix) {
      switch (view.kind) {
        case 0:
          documentName += u"__LastSavedView";
          break;
        case 1:
          documentName += u"__ModelSpace";
          break;
        case 2:
          documentName += u"__PaperSpace";
          break;
        case 3:
          documentName += u"__Layout" + Utf8ToUtf16(std::to_string(++layoutFileCounter));
          break;
        case 4:
          documentName += u"__View" + Utf8ToUtf16(std::to_string(++viewFileCounter));
          break;
        default:
          break;
      }
    }
    firstDone = true;
    if (!breakByLayer) {
      PrintVerboseText("Open Output File", ToUtf8(documentName));
      outputFilePath = documentName;
      if (!OpenFile(ToUtf8(documentName) + ".svg")) {
        ReportOutputOpenError();
        return true;
      }
      BeginDrawingFile();
      OutputHeader(view);
    }
    PrintNoticeOnce("Drawing Name", ToUtf8(documentName));
    // With the break-by-layer option every layer opens its own document; a file that
    // cannot be opened ends the run as in per-view output.
    if (OutputLayers(view, view.layers, documentName) != 0) return true;
    if (!breakByLayer) {
      *out << "</g></svg>";
      PrintVerbose("  Close File");
      if (!CloseFile()) PrintMessageOnce("Output File Write Error: " + ToUtf8(documentName) + ".svg");
      PrintVerbose("Done With SVG Trailer");
    }
    ResetFile();
  }
  ResetDrawing();
  return false;
}

int32_t DRAWSIMPLESVG::WriteNames() {
  if (baseName.empty()) baseName = PathWithoutExtension(outputFilePath);
  pageBasePath = baseName + u"__";
  PrintVerboseText("OriginalBasePath", ToUtf8(baseName));
  ++pageCounter;
  WString viewName = currentView ? currentView->name : WString();
  if (viewName.rfind(u"Layout__", 0) == 0)
    pageBasePath += u"Layout" + Utf8ToUtf16(FormatC("%02d", ++layoutFileCounter));
  else if (viewName.rfind(u"View__", 0) == 0)
    pageBasePath += u"View" + Utf8ToUtf16(FormatC("%02d", ++viewFileCounter));
  else
    pageBasePath += Utf8ToUtf16(SanitizeFileComponent(ToUtf8(viewName)));
  PrintVerboseText("BasePath", ToUtf8(pageBasePath));
  outputFilePath = pageBasePath + u".svg";
  int32_t sep = LastPathSeparator(pageBasePath);
  outputBaseName = sep >= 0 ? pageBasePath.substr(static_cast<size_t>(sep) + 1) : pageBasePath;
  PrintVerboseText("OutputFile", ToUtf8(outputFilePath));
  PrintVerboseText("BaseFileName", ToUtf8(outputBaseName));
  if (!OpenFile(ToUtf8(outputFilePath))) {
    ReportOutputOpenError();
    return 1;
  }
  out = &Stream();
  ConsoleLine("Page #" + std::to_string(pageCounter) + "  File: " + ToUtf8(outputFilePath));
  ResetFile();
  return 0;
}

// ---------------------------------------------------------------------------------------
// Widths and dash arrays
// ---------------------------------------------------------------------------------------

double DRAWSIMPLESVG::ComputeLineWidth(double w, int32_t index, bool fixed) {
  double factor = CurrentRun().devices.svgToWorldFactor;
  if (fixed && factor > 1) return std::max(minLineWidth, w * lineWidthScale / (factor * 4));
  const auto& scales = CurrentRun().engine.layoutScales;
  double f = 0.1;
  if (!scales.empty()) {
    double entry =
        (index >= 0 && static_cast<size_t>(index) < scales.size()) ? scales[static_cast<size_t>(index)] : scales[0];
    f = std::min(0.1, entry);
  }
  double key = std::trunc(w);
  auto it = (std::fabs(key) < 2e9) ? lineWeights.find(static_cast<int32_t>(key)) : lineWeights.end();
  double x = it != lineWeights.end() ? f * it->second : f * w;
  return std::max(minLineWidth, x) * lineWidthScale;
}

void DRAWSIMPLESVG::BuildLineWidthClasses() {
  std::vector<double> widths{0.2};
  int n = 0;
  for (const auto& u : CurrentRun().devices.usedLineWidths) {
    ++n;
    ConsoleLine("Width #" + std::to_string(n) + ": " + FormatNumber(u.width, false, 6));
    double c = ComputeLineWidth(u.width, u.viewportIndex, u.fixed != 0);
    if (std::find(widths.begin(), widths.end(), c) == widths.end()) {
      ConsoleLine("Width: " + FormatNumber(u.width, false, 6) + "-->" + FormatNumber(c, false, 6));
      widths.push_back(c);
    }
  }
  std::sort(widths.begin(), widths.end());
  for (double c : widths) {
    std::string name = DRAWSVG::MakeWidthClassName(c);
    ConsoleLine("LineType: " + FormatNumber(c, false, 6) + " === " + name);
    if (LineWidthClasses.find(c) == LineWidthClasses.end()) LineWidthClasses[c] = name;
  }
}

std::string DRAWSIMPLESVG::LineWidthClassName(double c) {
  auto it = LineWidthClasses.find(c);
  if (it != LineWidthClasses.end()) return it->second;
  std::string name = DRAWSVG::MakeWidthClassName(c);
  ConsoleLine("**LineType: " + FormatNumber(c, false, 6) + " === " + name);
  LineWidthClasses[c] = name;
  return name;
}

bool DRAWSIMPLESVG::LinetypeDashArray(const WString& name, double scale, std::string& outText) {
  outText.clear();
  if (!CurrentRun().engine.drawingOpen) return false;
  for (const auto& p : CurrentRun().engine.linetypePatterns) {
    if (!dv::equalsIgnoreCase(p.name, name)) continue;
    bool first = true;
    for (double d : p.lengths) {
      if (!first) outText += " ";
      first = false;
      outText += FormatC("%f", d != 0 ? std::fabs(d * scale) / 0.625 : std::max(minLineWidth, 0.4));
    }
    return true;
  }
  return false;
}

void DRAWSIMPLESVG::WriteId(const char* opening) {
  *out << opening << P() << ++elementCounter << "\" ";
}

std::string DRAWSIMPLESVG::WidthClass(const DrawElement& e) {
  double w;
  const auto& dots = CurrentRun().engine.dotOnlyLinetypes;
  if (!e.continuous && std::find(dots.begin(), dots.end(), e.linetype) != dots.end())
    w = 0.2;
  else
    w = ComputeLineWidth(e.width, e.viewportIndex, e.fixedWidth != 0);
  return LineWidthClassName(w);
}

std::string DRAWSIMPLESVG::DashArray(const DrawElement& e) {
  if (e.continuous || e.linetypeScale == 1.0) return std::string();
  std::string text;
  if (LinetypeDashArray(e.linetype, e.linetypeScale * linetypeScale * CurrentRun().devices.svgToWorldFactor, text))
    return "stroke-dasharray=\"" + text + "\" ";
  return std::string();
}

// ---------------------------------------------------------------------------------------
// Head
// ---------------------------------------------------------------------------------------

int DRAWSIMPLESVG::OutputHeader(ViewRecord& view) {
  PrintVerboseText("Line Width Scale", FormatNumber(lineWidthScale, false, 6));
  idPrefix.clear();
  if (idPrefixOption)
    for (int i = 0; i < 3; ++i) idPrefix += kRandomAlphabet[DRAWSVG::Random() % 36];
  currentView = &view;
  DocStream& o = *out;
  double Wd = std::fabs(allExtents[2] - allExtents[0]), Hd = std::fabs(allExtents[3] - allExtents[1]);
  double Ws = std::fabs(markedExtents[2] - markedExtents[0]), Hs = std::fabs(markedExtents[3] - markedExtents[1]);
  double r = 1.0;
  const double* w = view.worldExtents;
  if (view.hasWorldExtents) {
    r = std::max(Ws / std::fabs(w[2] - w[0]), Hs / std::fabs(w[3] - w[1]));
    if (!std::isfinite(r) || !(r > 0)) r = 1.0;
  }
  // The linetype scale follows the document size once per run.
  if (!linetypeScaleApplied_) {
    double larger = std::max(Wd, Hd);
    if (larger < 2500 && larger > 0) linetypeScale *= larger / 2500;
    linetypeScaleApplied_ = true;
  }
  std::string generator = generatorName.empty() ? std::string("Drafvane") : generatorName;
  o << "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n";
  o << "<!-- Generated by " << CommentSafe(generator + " " + dv::kVersionText) << " from Quillmont Software -->\n";
  o << "<!-- https://www.quillmont.example -->\n";
  o << kSvgDoctype;
  o << "<svg contentScriptType=\"text/ecmascript\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" zoomAndPan=\"magnify\" "
       "\n";
  o << "contentStyleType=\"text/css\" preserveAspectRatio=\"xMidYMid meet\" \n";
  o << "width=\"" << Wd << "\" height=\"" << Hd << "\" viewBox=\"0 0 " << Ws << " " << Hs << "\" \n";
  o << (svgVersion == 1 ? "version=\"1.0\" " : "version=\"1.1\" ")
    << "xmlns=\"http://www.w3.org/2000/svg\" xmlns:vzjs=\"" << kViewerNamespace
    << "\" stroke-linecap=\"butt\" stroke-linejoin=\"round\" fill-rule=\"evenodd\" >\n";
  o << "<defs>\n\t<style id=\"vz_styles\" type = \"text/css\">\n\t    <![CDATA[\n";
  o << "\t    svg{ background-color: " << GetColorName(background) << "; opacity: 1.}\n";
  o << "\t\t:root {\n";
  o << "\t\t    --zeqMinLineWidth: " << minLineWidth << ";\n";
  CurrentRun().devices.svgToWorldFactor = std::max(1.0 / r, 4.5);
  BuildLineWidthClasses();
  double m = LineWidthClasses.empty() ? minLineWidth : LineWidthClasses.begin()->first;
  o << "         --zeqMinFixedLineWidth: " << m << ";\n";
  if (idPrefixOption) {
    o << "\t\t    --zeqbPostFix: 1;\n\t\t    --zeqPostFix: \"" << idPrefix << "\";\n";
    idPrefix += "_";
  } else {
    o << "\t\t    --zeqbPostFix: 0;\n";
  }
  o << "\t\t}\n";
  o << "\t\t.zeqPoints {\n\t\t    fill: none;\n\t\t    stroke-width: var(--zeqMinLineWidth);\n"
       "\t\t    r: calc(var(--zeqMinLineWidth)/2.0);\n\t\t}\n";
  o << "\t\t.ZW {\n\t\t    stroke-width: var(--zeqMinLineWidth);\n\t\t}\n";
  o << "\t\t.ZW6 {\n\t\t    stroke-width: calc(var(--zeqMinLineWidth)*6);\n\t\t}\n";
  o << "\t\t.ZW10 {\n\t\t    stroke-width: calc(var(--zeqMinLineWidth)*10);\n\t\t}\n";
  o << "\t\t.nZW {\n\t\t}\n";
  for (const auto& [c, name] : LineWidthClasses) {
    o << "\t\t." << name << "{\n";
    if (c == m)
      o << "\t\t    stroke-width: var(--zeqMinFixedLineWidth);\n";
    else
      o << "\t\t    stroke-width: calc(var(--zeqMinFixedLineWidth)*" << c / m << ");\n";
    o << "\t\t}\n";
  }
  for (const auto& p : CurrentRun().engine.linetypePatterns) {
    if (p.lengths.empty()) continue;
    std::string list;
    for (size_t i = 0; i < p.lengths.size(); ++i) {
      double d = p.lengths[i];
      if (i) list += " ";
      list += FormatC("%f", d != 0 ? std::fabs(d * linetypeScale * CurrentRun().devices.svgToWorldFactor) / 0.625
                                   : std::max(minLineWidth, 0.4));
    }
    o << "\t\t." << LinetypeClassName(p.name) << " {\n\t\t    stroke-dasharray: " << list << ";\n\t\t}\n";
  }
  o << "\t]]></style>\n\t</defs>\n<metadata>\n";
  std::string suffix = MetadataIdSuffix();
  if (view.hasWorldExtents) {
    double ox = globalOriginSet ? globalOriginX : std::min(w[0], w[2]);
    double oy = globalOriginSet ? globalOriginY : std::min(w[1], w[3]);
    o << "<text id=\"planvue_worldUnits" << suffix << "\">\n";
    o << "{ \"globalOrigin\": { \"x\": " << ox << ", \"y\" : " << oy << "}, \n";
    o << "\t\t\t\t\t\t\"units\": \"" << JsonInXml(Utf8ToUtf16(unitsText)) << "\",\n";
    o << "\t\t\t\t\t\t\"svgToWorldUnits\": " << r << "\n";
    o << "}\n</text>\n";
    o << "<text id=\"planvue_drawingCoordinates" << suffix << "\">\n";
    WriteDrawingCoordinatesJson(o, w, markedExtents, frameHeight);
    o << "}\n</text>\n";
  }
  WriteMetadataTail(o, suffix, buildingText, floorText, pages,
                    CurrentPageFor(view, PathWithoutExtension(outputFilePath)));
  return 0;
}

// ---------------------------------------------------------------------------------------
// Body
// ---------------------------------------------------------------------------------------

bool DRAWSIMPLESVG::LayerSelected(const std::string& n) {
  if (!onlyTheseLayers.empty()) return ListContainsIgnoreCase(onlyTheseLayers, n);
  if (!allButTheseLayers.empty()) return !ListContainsIgnoreCase(allButTheseLayers, n);
  bool v = IsLayerOn(n);
  if (ListContainsIgnoreCase(alsoTheseLayers, n)) v = true;
  if (ListContainsIgnoreCase(neverTheseLayers, n)) return false;
  return v;
}

int DRAWSIMPLESVG::OutputLayers(ViewRecord& view, std::list<LayerRecord>& layers, const WString& documentName) {
  // The layers of the view, then the layer records of its block groups, so that the
  // geometry of block references is written too.
  std::vector<LayerRecord*> all;
  for (auto& l : layers) all.push_back(&l);
  for (auto& b : view.blockGroups)
    for (auto& l : b.layers) all.push_back(&l);
  std::vector<LayerRecord*> selected;
  for (auto* l : all)
    if (LayerSelected(ToUtf8(l->name))) selected.push_back(l);
  if (!breakByLayer) {
    WriteLayerContent(selected);
    return 0;
  }
  // One document per layer beside the view's document name. Records that name the same
  // file (a layer and its block-reference records, or names that differ only in case or
  // in characters a file name cannot hold) share one document, so no file is written
  // twice in a run.
  std::vector<std::pair<std::string, std::vector<LayerRecord*>>> files;
  for (auto* l : selected) {
    if (l->groups.empty()) continue;
    std::string component = SanitizeFileComponent(ToUtf8(l->name));
    auto it = std::find_if(files.begin(), files.end(),
                           [&](const auto& f) { return LowerAscii(f.first) == LowerAscii(component); });
    if (it == files.end())
      files.push_back({component, {l}});
    else
      it->second.push_back(l);
  }
  for (auto& [component, records] : files) {
    outputFilePath = documentName;
    WString fileName = documentName + u"__" + Utf8ToUtf16(component) + u".svg";
    PrintVerboseText("Open Output File", ToUtf8(fileName));
    if (!OpenFile(ToUtf8(fileName))) {
      ReportOutputOpenError();
      return 1;
    }
    BeginDrawingFile();
    OutputHeader(view);
    WriteLayerContent(records);
    *out << "</g></svg>";
    PrintVerbose("  Close File");
    if (!CloseFile()) PrintMessageOnce("Output File Write Error: " + ToUtf8(fileName));
  }
  return 0;
}

// The images of the given layer records, then per record its fill, stroke and text
// groups.
void DRAWSIMPLESVG::WriteLayerContent(const std::vector<LayerRecord*>& selected) {
  DocStream& o = *out;
  for (auto* l : selected)
    for (auto& g : l->groups)
      if (!g.images.empty()) {
        currentColour = GetColorHex(g.color);
        OutputEmbeddedImages(g.images);
      }
  for (auto* l : selected) {
    if (l->groups.empty()) continue;
    PrintVerbose(ToUtf8(l->name));
    for (auto& g : l->groups) {
      currentColour = GetColorHex(g.color);
      if (g.fills.empty()) continue;
      ++elementCounter;
      o << "<g id=\"vzclr_" << P() << elementCounter << "\" stroke=\"none\" fill=\"" << currentColour
        << "\" opacity=\"1.\">\n";
      OutputFill(g.fills);
      o << "</g>\n";
    }
    for (auto& g : l->groups) {
      if (g.polylines.empty() && g.lines.empty() && g.points.empty() && g.arcs.empty() && g.circles.empty()) continue;
      currentColour = GetColorHex(g.color);
      ++elementCounter;
      o << "<g id=\"vzclr_" << P() << elementCounter << "\" stroke=\"" << currentColour << "\" fill=\"none\">\n";
      if (!g.polylines.empty()) OutputPath(g.polylines);
      if (!g.lines.empty()) OutputLines(g.lines);
      if (!g.points.empty()) OutputPoints(g.points);
      if (!g.arcs.empty()) OutputArcs(g.arcs);
      if (!g.circles.empty()) OutputCircles(g.circles);
      o << "</g>\n";
    }
    for (auto& g : l->groups) {
      if (g.fontGroups.empty()) continue;
      currentColour = GetColorHex(g.color);
      OutputTextGroups(g.fontGroups);
    }
  }
}

bool DRAWSIMPLESVG::OutputFill(const std::vector<PolylineElement>& fills) {
  DocStream& o = *out;
  bool any = false;
  minSize = 0;
  try {
    for (const auto& e : fills) {
      const auto& p = e.points;
      if (p.size() < 2) continue;
      auto tri = [](const DrawPoint& a, const DrawPoint& b, const DrawPoint& c) {
        return std::fabs(((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2);
      };
      if (p.size() == 3 && tri(p[0], p[1], p[2]) < 0.01) continue;
      if (p.size() == 4 && tri(p[0], p[1], p[2]) < 0.01 && tri(p[0], p[2], p[3]) < 0.01) continue;
      WriteId("<path id=\"vz_");
      o << "d=\"M" << X(p[0].x) << "," << Y(p[0].y);
      for (size_t i = 1; i < p.size(); ++i) {
        if (p[i].x == p[i - 1].x && p[i].y == p[i - 1].y) continue;
        double dx = p[i].x - p[i - 1].x, dy = p[i].y - p[i - 1].y;
        if (std::fabs(dx) < 100 && std::fabs(dy) < 100) {
          o << "l" << p2x(dx) << ",";
          o << p2y(-dy);
        } else {
          o << "L" << X(p[i].x) << ",";
          o << Y(p[i].y);
        }
      }
      o << " Z \"/>\n";
      any = true;
    }
  } catch (...) {
    PrintMessageOnce("Error in OutputFill");
  }
  minSize = 0.001;
  return any;
}

bool DRAWSIMPLESVG::OutputPoints(const std::vector<DrawPoint>& points) {
  DocStream& o = *out;
  const double w = minLineWidth;
  if (!pointsAsCircles) {
    WriteId("<path id=\"vz_");
    o << "d=\"";
    for (const auto& q : points) {
      o << "M" << X(q.x - w / 2) << ",";
      o << Y(q.y) << "h" << w;
    }
    o << "\" />\n";
  } else {
    for (const auto& q : points) {
      WriteId("<circle id=\"vz_");
      o << "cx=\"" << X(q.x) << "\" cy=\"";
      o << Y(q.y) << "\" />\n";
    }
  }
  return false;
}

bool DRAWSIMPLESVG::OutputPath(const std::vector<PolylineElement>& polylines) {
  DocStream& o = *out;
  bool any = false;
  try {
    double prevWidth = -1;
    int32_t layout = -1;
    WString pathLinetype;
    int32_t prevHatch = 0;
    bool open = false, first = true;
    for (const auto& e : polylines) {
      const bool isFirst = first;
      first = false;
      if (e.points.size() < 2 || e.width < 0) {
        prevWidth = e.width;
        continue;
      }
      bool join = e.width == prevWidth && e.viewportIndex == layout && e.linetype == pathLinetype && !isFirst &&
                  e.roomLabel.empty() && !(e.area > 0) && e.hatchCode != 1 && (e.hatchCode != 0 || prevHatch == 0) &&
                  e.pointCount < 1000 && open;
      if (!join) {
        layout = e.viewportIndex;
        if (open) o << "\" />\n";
        WriteId("<path id=\"vz_");
        o << "class=\"" << (e.width != 0 ? "nZW " + WidthClass(e) : std::string("ZW"));
        if (!e.continuous && e.linetypeScale == 1.0) o << " " << LinetypeClassName(e.linetype);
        o << "\" " << DashArray(e) << "d=\"";
        pathLinetype = e.linetype;
        open = true;
      }
      prevHatch = e.hatchCode;
      const double t = minSize;
      double px = e.points[0].x, py = e.points[0].y;
      o << "M" << X(px) << "," << Y(py);
      for (size_t i = 1; i < e.points.size(); ++i) {
        double x = e.points[i].x, y = e.points[i].y, dx = x - px, dy = y - py;
        if (std::fabs(dx) <= t && std::fabs(dy) <= t) continue;
        if (std::fabs(dy) <= t) {
          if (std::fabs(dx) < 100)
            o << "h" << p2x(dx);
          else
            o << "H" << X(x);
        } else if (std::fabs(dx) <= t) {
          if (std::fabs(dy) < 100)
            o << "v" << p2y(-dy);
          else
            o << "V" << Y(y);
        } else if (std::fabs(dx) < 100 && std::fabs(dy) < 100) {
          o << "l" << p2x(dx) << ",";
          o << p2y(-dy);
        } else {
          o << "L" << X(x) << ",";
          o << Y(y);
        }
        px = x;
        py = y;
      }
      any = true;
      prevWidth = e.width;
    }
    if (open) o << "\" />\n";
  } catch (...) {
    PrintMessageOnce("Error in OutputPath");
  }
  return any;
}

bool DRAWSIMPLESVG::OutputLines(std::vector<LineElement> lines) {
  DocStream& o = *out;
  double prevWidth = -1;
  int32_t layout = -1;
  WString pathLinetype;
  double ex = 0, ey = 0;
  bool started = false, first = true;
  const double t = minSize;
  for (auto& e : lines) {
    e.x1 *= coordinateScale;
    e.y1 *= coordinateScale;
    e.x2 *= coordinateScale;
    e.y2 *= coordinateScale;
    double dx = e.x2 - e.x1, dy = e.y2 - e.y1;
    if (std::fabs(dx) <= t && std::fabs(dy) <= t) {
      prevWidth = e.width;
      continue;
    }
    bool join = started && e.width == prevWidth && e.linetype == pathLinetype && !first && e.viewportIndex == layout;
    first = false;
    bool fresh = false;
    if (!join) {
      layout = e.viewportIndex;
      if (started) o << "\" />\n";
      WriteId("<path id=\"vz_");
      o << "class=\"";
      if (!e.continuous && e.linetypeScale == 1.0) o << LinetypeClassName(e.linetype) << " ";
      if (e.fromText) o << " STxt ";
      if (e.width != 0)
        o << "nZW " << WidthClass(e) << "\" ";
      else
        o << "ZW\" ";
      o << DashArray(e) << "d=\"";
      pathLinetype = e.linetype;
      started = true;
      fresh = true;
    }
    if (fresh || std::fabs(e.x1 - ex) > t || std::fabs(e.y1 - ey) > t) {
      o << "M" << X(e.x1) << ",";
      o << Y(e.y1);
    }
    if (std::fabs(dy) < t) {
      if (std::fabs(dx) < 100)
        o << "h" << p2x(dx);
      else
        o << "H" << X(e.x2);
    } else if (std::fabs(dx) < 100 && std::fabs(dy) < 100) {
      o << "l" << p2x(dx) << ",";
      o << p2y(-dy);
    } else {
      o << "L" << X(e.x2) << ",";
      o << Y(e.y2);
    }
    ex = e.x2;
    ey = e.y2;
    prevWidth = e.width;
  }
  if (started) o << "\" />\n";
  return false;
}

int DRAWSIMPLESVG::OutputArcs(const std::vector<ArcElement>& arcs) {
  DocStream& o = *out;
  double prevWidth = -1;
  int32_t layout = -1;
  WString pathLinetype;
  bool first = true;
  for (const auto& e : arcs) {
    if (e.width != prevWidth || first || e.viewportIndex != layout || e.linetype != pathLinetype) {
      layout = e.viewportIndex;
      pathLinetype = e.linetype;
      if (!first) o << "\" />";
      WriteId("<path id=\"vz_");
      if (!((e.continuous || e.linetypeScale != 1.0) && e.width != 0)) {
        o << "class=\"";
        if (!e.continuous && e.linetypeScale == 1.0) o << " " << LinetypeClassName(e.linetype);
        if (e.width == 0)
          o << " ZW\" ";
        else
          o << " nZW " << WidthClass(e) << "\" ";
      }
      o << DashArray(e) << "d=\"";
    }
    first = false;
    const double k = 0.017453;
    double sx = e.cx + e.radius * std::cos(e.startAngle * k), sy = e.cy + e.radius * std::sin(e.startAngle * k);
    double ex = e.cx + e.radius * std::cos(e.endAngle * k), ey = e.cy + e.radius * std::sin(e.endAngle * k);
    o << "M" << X(sx) << ",";
    o << Y(sy) << "A " << e.radius << " " << e.radius << " 0 " << (e.endAngle - e.startAngle > 180 ? 1 : 0) << " 0 "
      << X(ex) << " ";
    o << Y(ey);
    prevWidth = e.width;
  }
  if (!arcs.empty()) o << "\" />\n";
  return 0;
}

bool DRAWSIMPLESVG::OutputCircles(std::vector<EllipseElement> circles) {
  DocStream& o = *out;
  bool any = false;
  for (auto& e : circles) e.written = 0;
  for (size_t start = 0; start < circles.size(); ++start) {
    if (circles[start].written) continue;
    const double width = circles[start].width;
    for (size_t i = start; i < circles.size(); ++i) {
      auto& e = circles[i];
      if (e.written || e.width != width) continue;
      e.written = 1;
      if (e.kind == 5 && e.radius2 == e.radius) e.kind = 4;
      if (e.kind == 4) {
        if (!(e.radius > 0.25)) continue;
        WriteId("<circle id=\"vz_");
        if (e.continuous || e.linetypeScale != 1.0) {
          o << (e.width == 0 ? "class=\"ZW" : "class=\"nZW");
        } else {
          o << "class=\"" << LinetypeClassName(e.linetype) << " ";
          if (e.fromText) o << " STxt";
          o << (e.width == 0 ? "ZW" : " nZW");
        }
        if (e.width != 0) o << " " << WidthClass(e);
        o << "\" " << DashArray(e);
        if (e.filled) o << "fill=\"" << currentColour << "\" ";
        o << "cx=\"" << X(e.cx) << "\" cy=\"";
        o << Y(e.cy) << "\" r=\"" << e.radius << "\" />\n";
        any = true;
      } else if (e.kind == 5) {
        if (!(e.radius > 0.25)) continue;
        WriteId("<ellipse id=\"vz_");
        o << "class=\"";
        if (!e.continuous) o << LinetypeClassName(e.linetype) << " ";
        if (e.width == 0)
          o << "ZW";
        else
          o << "nZW " << WidthClass(e);
        if (e.fromText) o << " STxt";
        o << "\" " << DashArray(e);
        if (e.filled) o << "fill=\"" << currentColour << "\" ";
        o << "cx=\"" << X(e.cx) << "\" cy=\"";
        o << Y(e.cy) << "\" rx=\"" << e.radius << "\" ry=\"" << e.radius2 << "\" ";
        if (e.rotation != 0) {
          o << "transform=\"rotate(" << static_cast<long long>(std::trunc(360 - e.rotation)) << " " << X(e.cx) << " ";
          o << p2y(frameHeight - e.cy - allExtents[1]) << ")\"";
        }
        o << " />\n";
        any = true;
      }
    }
  }
  return any;
}

// ---------------------------------------------------------------------------------------
// Texts
// ---------------------------------------------------------------------------------------

void DRAWSIMPLESVG::FontFamily(const TextFontGroup& group, std::string& F, std::string& P) const {
  if (CurrentRun().debug) PrintMessageOnceWithText("Text Font", group.fontName);
  F = LowerAscii(group.fontName.empty() ? defaultFontName : group.fontName);
  P = LowerAscii(group.originalFontName);
  std::string D = LowerAscii(defaultFontName);
  if (F.size() >= 4) {
    size_t p = F.find(".ttf");
    if (p != std::string::npos) F.erase(p);
  }
  int s = LastPathSeparator(F);
  if (s >= 1) F.erase(0, static_cast<size_t>(s) + 1);
  if (dv::equalsIgnoreCaseUtf8(F, P)) {
    F = " helvetica, sans-serif";
  } else if (F.size() >= 5 && F.find("roman") != std::string::npos) {
    F += ", times, serif";
  } else if (F.size() >= 7 && F.find("simplex") != std::string::npos) {
    F = " arial, helvetica, sans-serif";
  } else {
    F += ", helvetica, sans-serif";
  }
  if (CurrentRun().debug) {
    ConsoleLine("-------------------------------");
    ConsoleLine("Font:          " + F);
    ConsoleLine("Original Font: " + P);
    ConsoleLine("Default Font:  " + D);
  }
  if (F.rfind(P, 0) == 0 || dv::equalsIgnoreCaseUtf8(P, D))
    P.clear();
  else if (!P.empty())
    P += ", ";
  if (F.rfind(D, 0) != 0) F = D + "," + F;
}

bool DRAWSIMPLESVG::OutputTextGroups(std::vector<TextFontGroup> groups) {
  DocStream& o = *out;
  for (auto& g : groups) g.done = 0;
  std::string currentFont;
  bool open = false, handled = false, firstGroup = true;
  for (auto& g : groups) {
    if (g.done || g.texts.empty()) continue;
    if (firstGroup || g.fontName != currentFont) {
      currentFont = g.fontName;
      if (open) o << "</g>\n";
      std::string F, P;
      FontFamily(g, F, P);
      o << "<g style=\"font-family: " << XmlEscape(P) << XmlEscape(F) << "\" stroke=\"none\" fill=\"" << currentColour
        << "\">\n";
      open = true;
    }
    firstGroup = false;
    o << "<g font-size=\"" << g.fontHeight * 0.9 << "\" stroke=\"none\" fill=\"" << currentColour << "\">\n";
    OutputTexts(g.texts);
    o << "</g>\n";
    g.done = 1;
    handled = true;
  }
  if (open) o << "</g>\n";
  return handled;
}

bool DRAWSIMPLESVG::OutputTexts(const std::vector<TextElement>& texts) {
  DocStream& o = *out;
  bool any = false;
  for (const auto& e : texts) {
    double g = widthFactorOption ? e.widthFactor : 0.9;
    WriteId("<text id=\"vz_");
    o << "x=\"" << X(e.x) << "\" y=\"";
    o << Y(e.y) << "\" ";
    if (e.rotation != 0 || g != 0.9) {
      bool wrote = false;
      if (std::fabs(e.rotation) > 0.01) {
        o << "transform=\"rotate(" << static_cast<long long>(std::trunc(360 - e.rotation)) << " " << X(e.x) << " ";
        o << Y(e.y) << ") ";
        wrote = true;
      }
      if (std::fabs(e.widthFactor - 0.9) > 0.01) {
        if (!wrote) o << "transform=\"";
        o << "translate(" << X(e.x) << " ";
        o << p2y(e.y - allExtents[3]) << ") scale(" << g / 0.9 << " 1) translate(" << p2x(allExtents[0] - e.x) << " ";
        o << Y(e.y) << ") \" ";
      } else if (wrote) {
        o << "\" ";
      }
    }
    if (e.decoration == 1)
      o << "text-decoration=\"underline\" ";
    else if (e.decoration == 2)
      o << "text-decoration=\"line-through\" ";
    else if (e.decoration == 3)
      o << "text-decoration=\"overline\" ";
    if (e.italic) o << "font-style=\"italic\" ";
    if (e.bold) o << "font-weight=\"bold\" ";
    if (!e.tag.empty()) {
      o << " class=\"vzjs_attribute\" vzjs:tag='" << XmlEscape(EscapeUnicode(false, e.tag, "\\u", "")) << "' ";
      if (e.invisible) o << "style=\"visibility: hidden;\" ";
    }
    o << ">";
    std::string content = SvgTextContent(e.text, true);
    if (!suppressedText.empty() && dv::equalsIgnoreCaseUtf8(suppressedText, content)) content.clear();
    if (tooltipsOption)
      o << content << "<title>" << content << "</title></text>\n";
    else
      o << content << "</text>\n";
    any = true;
  }
  return any;
}

// ---------------------------------------------------------------------------------------
// Images
// ---------------------------------------------------------------------------------------

int DRAWSIMPLESVG::OutputEmbeddedImages(const std::vector<ImageElement>& images) {
  DocStream& o = *out;
  PrintVerboseText("OutputEmbeddedImages", FormatNumber(static_cast<double>(images.size()), false, 6));
  for (const auto& e : images) {
    // Only a file that decodes as an image is embedded, re-encoded as PNG.
    std::string png;
    if (!ReencodeAsPng(e.fileName, png)) {
      PrintMessageOnce("Image file could not be decoded, skipped: " + e.fileName);
      if (e.temporaryFile) std::remove(e.fileName.c_str());
      continue;
    }
    double a = e.imageRotation;
    if (std::fabs(a) < 0.01) a = 0;
    if (a < 0) a += 6.283185;
    double deg = a * 57.29578;
    long long d = deg > 0   ? static_cast<long long>(std::trunc(deg + 0.99))
                  : deg < 0 ? static_cast<long long>(std::trunc(deg - 0.99))
                            : 0;
    PrintVerbose("Check Boundary Size");
    bool clip = e.clipPoints.size() >= 2 && d == 0;
    std::string clipId;
    if (clip) {
      clipId = "Clip_" + P() + std::to_string(++CurrentRun().devices.clipCounter);
      const auto& b = e.clipPoints;
      o << "<clipPath id=\"" << clipId << "\">\n   <path d=\"M" << X(b[0].x) << ",";
      o << Y(b[0].y);
      if (b.size() == 2) {
        // A rectangle from two corners: the steps keep their sign, so the outline covers
        // the rectangle whichever corner comes first (y grows downwards in the document).
        double dx = b[1].x - b[0].x, dy = b[1].y - b[0].y;
        o << "h" << dx << "v" << -dy << "h" << -dx << "v" << dy;
      } else {
        for (size_t i = 1; i < b.size(); ++i) {
          o << "L" << X(b[i].x) << ",";
          o << Y(b[i].y);
        }
        o << "L" << X(b[0].x) << ",";
        o << Y(b[0].y);
      }
      o << "\" />\n</clipPath>\n";
    }
    PrintVerbose("Get Image Dimensions");
    double h = std::fabs(e.y2 - e.y1), w = std::fabs(e.x2 - e.x1);
    o << "<image x=\"" << X(e.x1) << "\" y=\"";
    o << p2y(allExtents[3] - e.y1 - h) << "\" width=\"" << p2x(w) << "\" height=\"";
    o << p2y(h) << "\"";
    if (d != 0) {
      o << " transform=\"rotate(" << static_cast<int>(-d) << " " << X(e.x1) << " ";
      o << Y(e.y1) << ")\"";
    }
    o << " xlink:href=\"";
    PrintVerbose("Process Embed Image");
    o << "data:image/png;base64," << Base64Encode(png);
    PrintVerboseText("base64_encode", e.fileName);
    o << "\" \n";
    if (e.temporaryFile) std::remove(e.fileName.c_str());
    if (!clip)
      o << "/>\n";
    else
      o << "clip-path=\"url(#" << clipId << ")\" />";
  }
  return 0;
}
