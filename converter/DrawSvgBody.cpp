// Body of a DRAWSVG document: layer groups, block groups with attribute records and
// room nodes, and the element writers (paths, fills, circles, texts, images, links).

#include <algorithm>
#include <cmath>

#include "converter/Base64.h"
#include "converter/DrawSvg.h"
#include "converter/NameStandardization.h"
#include "converter/RunContext.h"
#include "converter/ConsoleOutput.h"
#include "converter/OutputEscapes.h"
#include "converter/FrontEndText.h"
#include "converter/PathText.h"
#include "converter/ImageReencoding.h"
#include "platform/DvCaseFold.h"
#include "platform/DvSystem.h"
#include "converter/DeviceState.h"

using namespace devsvc;

namespace {
// The run's state of the block and attribute writer.
SvgBlockState& Blocks() {
  return CurrentRun().devices.svgBlocks;
}

const char kExtraLayer[] = "zeqExtraLayerDoNotConvert";
const char kPdfFillLayer[] = "PDF_Solid Fills";

// The escape of attribute tags and values (X), made safe for XML attribute values.
std::string AttributeEscape(const std::string& text) {
  std::string t;
  for (unsigned char c : text) {
    switch (c) {
      case '&':
        t += "&amp;";
        break;
      case '\'':
        t += "&apos;";
        break;
      case '"':
        t += "&quot;";
        break;
      case '<':
        t += "&lt;";
        break;
      case '>':
        t += "&gt;";
        break;
      case '+':
        t += "&#43;";
        break;
      default:
        t += c < 32 ? '_' : static_cast<char>(c);
    }
  }
  return t;
}

std::string E(const WString& text) {
  return EscapeUnicode(false, text, "\\u", "");
}

// A link address as an attribute value. An address that already holds "&amp;" was
// escaped by its author and keeps that single escape.
std::string LinkAddress(const std::string& address) {
  std::string a = XmlEscape(address);
  ReplaceAll(a, "&amp;amp;", "&amp;");
  return a;
}
}  // namespace

// ---------------------------------------------------------------------------------------
// Shared element rules
// ---------------------------------------------------------------------------------------

void DRAWSVG::WriteId(const char* opening) {
  *out << opening << P() << ++elementCounter << "\" ";
}

void DRAWSVG::ApplyLinetypeOff(DrawElement& e) const {
  if (linetypeClassesOff) {
    e.linetype = u"CONTINUOUS";
    e.continuous = 1;
  }
}

void DRAWSVG::StartPathElement(const DrawElement& e, bool textClass) {
  DocStream& o = *out;
  WriteId("<path id=\"vz_");
  o << "class=\"" << ViewportClass(e) << LinetypeClass(e) << (textClass ? "STxt " : "") << WidthClass(e);
  if (writeHandles) {
    o << " vzjs_handles " << IdToken(e.className);
    ViewerAttributes(e, "\" vzjs:handle='");
  } else {
    o << "\" ";
  }
  o << DashArray(e) << "d=\"";
}

std::string DRAWSVG::ViewportClass(const DrawElement& e) const {
  if (CurrentRun().walker.modelSpace) return std::string();
  return "sLO_" + std::to_string(e.viewportIndex) + " ";
}

std::string DRAWSVG::LinetypeClass(const DrawElement& e) const {
  if (!e.continuous && e.linetypeScale == 1.0) return LinetypeClassName(e.linetype) + " ";
  return std::string();
}

std::string DRAWSVG::WidthClass(const DrawElement& e) {
  if (e.width == 0) return "ZW";
  double w;
  const auto& dots = CurrentRun().engine.dotOnlyLinetypes;
  if (!e.continuous && std::find(dots.begin(), dots.end(), e.linetype) != dots.end())
    w = 0.2;
  else
    w = ComputeLineWidth(e.width, e.viewportIndex, e.fixedWidth == 1);
  return "nZW " + LineWidthClassName(w);
}

std::string DRAWSVG::DashArray(const DrawElement& e) {
  if (e.continuous || e.linetypeScale == 1.0) return std::string();
  std::string text;
  if (LinetypeDashArray(e.linetype, text, e.linetypeScale)) return "stroke-dasharray=\"" + text + "\" ";
  return std::string();
}

void DRAWSVG::ViewerAttributes(const DrawElement& e, const char* opening) {
  if (!writeHandles) return;
  *out << opening << XmlEscape(e.handle) << "' ";
  if (!e.blockHandle.empty()) *out << "vzjs:bhandle='" << XmlEscape(e.blockHandle) << "' ";
  WriteCsvRecord(elementCounter, e.handle, e.blockHandle, e.className);
}

void DRAWSVG::CollectRoomPoint(double x, double y) {
  if (!roomPending) return;
  if (roomCount == 0) {
    roomBox[0] = roomBox[2] = x;
    roomBox[1] = roomBox[3] = y;
    roomCount = 2;
    return;
  }
  roomBox[0] = std::min(roomBox[0], x);
  roomBox[1] = std::min(roomBox[1], y);
  roomBox[2] = std::max(roomBox[2], x);
  roomBox[3] = std::max(roomBox[3], y);
  ++roomCount;
}

// One step of path data from the anchor by (dx, dy) to the point (px, py).
void DRAWSVG::WriteStep(double dx, double dy, double px, double py, double t) {
  DocStream& o = *out;
  if (std::fabs(dy) <= t) {
    if (std::fabs(dx) < 100)
      o << "h" << p2x(dx);
    else
      o << "H" << X(px);
  } else if (std::fabs(dx) <= t) {
    if (std::fabs(dy) < 100)
      o << "v" << p2y(-dy);
    else
      o << "V" << Y(py);
  } else if (std::fabs(dx) < 100 && std::fabs(dy) < 100) {
    o << "l" << p2x(dx) << ",";
    o << p2y(-dy);
  } else {
    o << "L" << X(px) << ",";
    o << Y(py);
  }
}

std::string DRAWSVG::UniqueDocumentId(const std::string& id) {
  std::string candidate = id;
  int n = 2;
  while (!documentIds.insert(candidate).second) candidate = id + "_" + std::to_string(n++);
  return candidate;
}

std::string DRAWSVG::LayerIdOf(const WString& standardName) const {
  std::string b = ToUtf8(standardName);
  ReplaceAll(b, "\\U+", "_u");
  ReplaceAll(b, "\\u", "_u");
  ReplaceAll(b, "&amp;", "_");
  ReplaceAll(b, "&", "_");
  std::string i = E(Utf8ToUtf16(b));
  ReplaceAll(i, "\\U+", "_u");
  ReplaceAll(i, "\\u", "_u");
  return IdToken(i);
}

// ---------------------------------------------------------------------------------------
// Small-geometry filters
// ---------------------------------------------------------------------------------------

int DRAWSVG::MergeCollinearPoints(std::vector<DrawPoint>& points) {
  const double t = 0.01;
  minSize = t;
  int n = static_cast<int>(points.size());
  if (points.size() < 3) return n;
  // Points are merged only while the direction stays within the tolerance of the
  // direction the run started with, so slowly turning curves keep their points.
  DrawPoint anchor = points[0];
  bool haveRun = false;
  double runAngle = 0.0;
  auto diff = [](double a, double b) {
    double d = std::fabs(a - b);
    if (d > M_PI) d = 2 * M_PI - d;
    return d;
  };
  for (size_t i = 2; i < points.size(); ++i) {
    DrawPoint& prev = points[i - 1];
    const DrawPoint& cur = points[i];
    double dx = cur.x - prev.x, dy = cur.y - prev.y;
    if (!(std::fabs(dx) > t || std::fabs(dy) > t)) continue;
    double a = std::atan2(dy, dx);
    if (!haveRun) {
      haveRun = true;
      runAngle = a;
      continue;
    }
    double fromAnchor = std::atan2(cur.y - anchor.y, cur.x - anchor.x);
    if (diff(a, runAngle) < 0.004 && diff(fromAnchor, runAngle) < 0.004) {
      prev = anchor;
      --n;
    } else {
      anchor = prev;
      runAngle = a;
    }
  }
  return n;
}

bool DRAWSVG::HasVisibleContent(double scale, const std::list<ColourGroup>& groups, int32_t flag) {
  if (flag == 0) return false;
  for (const auto& g : groups) {
    if (!g.fontGroups.empty() || !g.images.empty() || !g.points.empty()) return true;
    for (const auto* list : {&g.polylines, &g.fills}) {
      for (const auto& p : *list) {
        if (p.points.size() < 2) continue;
        double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
        for (const auto& q : p.points) {
          minX = std::min(minX, q.x);
          minY = std::min(minY, q.y);
          maxX = std::max(maxX, q.x);
          maxY = std::max(maxY, q.y);
        }
        if (std::fabs((maxX - minX) * scale) > minSize || std::fabs((maxY - minY) * scale) > minSize) return true;
      }
    }
    for (const auto& l : g.lines)
      if (std::fabs((l.x2 - l.x1) * scale) > minSize || std::fabs((l.y2 - l.y1) * scale) > minSize) return true;
    for (const auto& a : g.arcs)
      if (a.radius > minSize) return true;
    for (const auto& c : g.circles)
      if ((c.kind == 4 || c.kind == 5) && c.radius > minSize) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------
// Layer groups
// ---------------------------------------------------------------------------------------

bool DRAWSVG::LayerSelected(const std::string& n, const std::string& drawingNameNarrow) {
  if (dv::equalsIgnoreCaseUtf8(n, kExtraLayer)) return false;
  if (!onlyTheseLayers.empty()) return ListContainsIgnoreCase(onlyTheseLayers, n);
  if (!allButTheseLayers.empty()) return !ListContainsIgnoreCase(allButTheseLayers, n);
  bool v = IsLayerOn(drawingNameNarrow);
  if (ListContainsIgnoreCase(alsoTheseLayers, n)) v = true;
  if (ListContainsIgnoreCase(neverTheseLayers, n)) v = false;
  return v;
}

void DRAWSVG::WriteLayerStatus(const std::string& v) {
  DocStream& o = *out;
  o << " vzjs:plottable=\"" << (layerPlotFlag ? "YES" : "NO") << "\"\n";
  if (ListContains(offLayers, v))
    o << " vzjs:status=\"OFF\" visibility=\"hidden\">\n";
  else if (ListContains(frozenLayers, v))
    o << " vzjs:status=\"FROZEN\" visibility=\"hidden\">\n";
  else
    o << " vzjs:status=\"ON\" visibility=\"visible\">\n";
}

void DRAWSVG::WriteFillGroup(ColourGroup& g) {
  currentColourText = GetColorHex(g.color);
  if (g.fills.empty()) return;
  ++elementCounter;
  *out << "<g id=\"vzclr_" << P() << elementCounter << "\" stroke=\"none\" fill=\"" << currentColourText
       << "\" opacity=\"1.\">\n";
  OutputFill(g.fills);
  *out << "</g>\n";
}

void DRAWSVG::WriteStrokeGroup(ColourGroup& g, bool roomLayer) {
  if (g.polylines.empty() && g.lines.empty() && g.points.empty() && g.arcs.empty() && g.circles.empty()) return;
  OpenStrokeGroup(g, roomLayer);
  *out << "</g>\n";
}

void DRAWSVG::OpenStrokeGroup(ColourGroup& g, bool roomLayer) {
  currentColourText = GetColorHex(g.color);
  ++elementCounter;
  *out << "<g id=\"vzclr_" << P() << elementCounter << "\" stroke=\"" << currentColourText << "\" fill=\"none\">\n";
  if (!g.polylines.empty()) OutputPath(g.polylines, roomLayer);
  if (!g.lines.empty()) OutputLines(g.lines);
  if (!g.points.empty()) OutputPoints(g.points);
  if (!g.arcs.empty()) OutputArcs(g.arcs);
  if (!g.circles.empty()) OutputCircles(g.circles, 0.0);
}

void DRAWSVG::WriteTextGroup(ColourGroup& g, bool escapeHyphens) {
  if (g.fontGroups.empty()) return;
  currentColourText = GetColorHex(g.color);
  OutputTextGroups(g.fontGroups, std::string(), escapeHyphens);
}

void DRAWSVG::BlockProcedure(BlockGroup& block, LayerRecord& layer, const std::string& handleText, bool flag,
                             bool escapeHyphens) {
  if (layer.groups.empty() ||
      !HasVisibleContent(coordinateScale, layer.groups, static_cast<int32_t>(layer.groups.size())))
    return;
  bool k = ListContainsIgnoreCase(blockNames, ToUtf8(block.name));
  std::string textHandle = k ? block.handle : std::string();
  BeginSvgGroup(block.name, block.hyperlink, block.hyperlinkDescription, handleText);
  for (auto& g : layer.groups) WriteFillGroup(g);
  for (auto& g : layer.groups) {
    if (g.polylines.empty() && g.lines.empty() && g.points.empty() && g.arcs.empty() && g.circles.empty() &&
        g.fontGroups.empty())
      continue;
    OpenStrokeGroup(g, flag);
    if (!g.fontGroups.empty()) OutputTextGroups(g.fontGroups, textHandle, escapeHyphens);
    if (roomPending && roomCount > 0) {
      WriteRoomNode(roomBox, roomCount, !roomIdText.empty() ? roomIdText : block.handle);
      roomPending = false;
      roomCount = 0;
    }
    *out << "</g>\n";
  }
  EndSvgGroup(block.name, !block.hyperlink.empty());
}

WString DRAWSVG::LayerFileName(const WString& documentName, const WString& layerName) {
  std::string base = ToUtf8(documentName) + "__" + SanitizeFileComponent(ToUtf8(layerName));
  std::string name = base;
  for (int n = 2; !layerFileNames.insert(LowerAscii(name)).second; ++n) name = base + "_" + std::to_string(n);
  return Utf8ToUtf16(name + ".svg");
}

bool DRAWSVG::OutputLayers(ViewRecord& view, std::list<LayerRecord>& layers, const WString& documentName,
                           bool escapeHyphens) {
  DocStream* o = out;
  const std::string p = P();
  // Step 1: images.
  bool imageOpen = false;
  for (auto& layer : layers) {
    std::string n = ToUtf8(layer.name);
    if (!LayerSelected(n, n)) continue;
    for (auto& g : layer.groups) {
      if (g.images.empty()) continue;
      if (!imageOpen) {
        std::string id = UniqueDocumentId("layer_" + p + "Image_Layer");
        *out << "<g id=\"" << id << "\" class=\"layer_" << p
             << "Image_Layer\" vzjs:layerName = \"Image Layer\" vzjs:status=\"ON\" visibility=\"visible\">\n";
        imageOpen = true;
      }
      currentColourText = GetColorHex(g.color);
      OutputImages(g.images);
    }
  }
  if (imageOpen) {
    // Images of block layer records go into the same image layer group, once.
    for (auto& block : view.blockGroups)
      for (auto& layer : block.layers)
        for (auto& g : layer.groups) {
          if (g.images.empty()) continue;
          currentColourText = GetColorHex(g.color);
          OutputImages(g.images);
        }
    *out << "</g>\n";
  }
  // Step 2: solid fills of an imported PDF.
  if (CurrentRun().walker.pdfImport)
    for (auto& layer : layers)
      if (dv::equalsIgnoreCaseUtf8(ToUtf8(layer.name), kPdfFillLayer))
        for (auto& g : layer.groups) WriteFillGroup(g);
  // Step 3: layer groups.
  std::vector<std::string> written;
  for (auto& layer : layers) {
    std::string n = ToUtf8(layer.name);
    std::string s = ToUtf8(layer.standardName);
    std::string b = s;
    ReplaceAll(b, "\\U+", "_u");
    ReplaceAll(b, "\\u", "_u");
    ReplaceAll(b, "&amp;", "_");
    ReplaceAll(b, "&", "_");
    bool selected =
        !dv::equalsIgnoreCaseUtf8(n, kExtraLayer) && !dv::equalsIgnoreCaseUtf8(n, kPdfFillLayer) && LayerSelected(n, n);
    if (!selected) {
      written.push_back(b);
      continue;
    }
    writeHandles = IsHandleLayer(layer.name) || IsHandleLayer(layer.standardName);
    if (writeHandles) PrintVerboseText("Handle Layer", ToUtf8(layer.name));
    if (layer.groups.empty()) continue;
    if (breakByLayer) {
      outputFilePath = documentName;
      WString fileName = LayerFileName(documentName, layer.name);
      PrintVerboseText("Open Output File", ToUtf8(fileName));
      if (Open(fileName) != 0) return true;
      BeginDrawingFile();
      OutputHeader(view);
    }
    written.push_back(b);
    bool roomLayer = !roomLayers.empty() && ListContainsIgnoreCase(roomLayers, n) && textLayers.empty();
    std::string v = E(layer.name);
    std::string d = v;
    ReplaceAll(d, "\\U+", "\\u");
    ReplaceAll(d, "$$", "|");
    std::string id = UniqueDocumentId("layer_" + p + LayerIdOf(layer.standardName));
    *out << "<g id=\"" << id << "\" class=\"layer_" << p << LayerIdOf(layer.standardName) << "\"  vzjs:layerName=\""
         << XmlEscape(d) << "\"";
    WriteLayerStatus(n);
    for (auto& g : layer.groups) WriteFillGroup(g);
    for (auto& g : layer.groups) WriteStrokeGroup(g, roomLayer);
    for (auto& g : layer.groups) WriteTextGroup(g, escapeHyphens);
    for (auto& block : view.blockGroups)
      for (auto& x : block.layers)
        if (dv::equalsIgnoreCaseUtf8(b, ToUtf8(x.standardName)) ||
            dv::equalsIgnoreCaseUtf8(ToUtf8(layer.standardName), ToUtf8(x.standardName))) {
          bool k = ListContainsIgnoreCase(blockNames, ToUtf8(block.name));
          BlockProcedure(block, x, k ? block.handle : std::string(), roomLayer, escapeHyphens);
        }
    // The hyperlink layer is written once per document.
    if (!hyperlinkLayerWritten) OutputHyperlinkLayer();
    *out << "</g>\n";
    if (breakByLayer) WriteTrailer();
  }
  // Step 4: layers that hold only block geometry.
  std::vector<std::pair<WString, WString>> missing;
  for (size_t i = 0; i < layerRegistry.size(); ++i) {
    std::string m = ToUtf8(layerRegistry[i]);
    bool seen = false;
    for (const auto& w : written)
      if (dv::equalsIgnoreCaseUtf8(w, m) || dv::equalsIgnoreCaseUtf8(w, LayerIdOf(layerRegistry[i]))) seen = true;
    bool dup = false;
    for (const auto& x : missing)
      if (x.first == layerRegistry[i]) dup = true;
    // Only names that occur in a block layer record of this view matter here.
    bool inBlocks = false;
    for (auto& block : view.blockGroups)
      for (auto& x : block.layers)
        if (x.standardName == layerRegistry[i]) inBlocks = true;
    if (!seen && !dup && inBlocks)
      missing.emplace_back(layerRegistry[i], i < layerDrawingNames.size() ? layerDrawingNames[i] : layerRegistry[i]);
  }
  for (auto& [M, O] : missing) {
    std::string n = ToUtf8(M);
    ReplaceAll(n, "_2D_", "-");
    if (dv::equalsIgnoreCaseUtf8(n, kExtraLayer)) continue;
    if (!LayerSelected(n, ToUtf8(O))) continue;
    if (breakByLayer) {
      outputFilePath = documentName;
      WString fileName = LayerFileName(documentName, M);
      if (OpenDocumentFile(fileName)) return true;
      BeginDrawingFile();
      OutputHeader(view);
    }
    std::string v = E(O);
    std::string d = v;
    ReplaceAll(d, "\\U+", "\\u");
    std::string lid = LayerIdOf(M);
    std::string id = UniqueDocumentId("layer_" + p + lid + "_block");
    *out << "<g id=\"" << id << "\" class=\"layer_" << p << lid << "_block\"  vzjs:layerName=\"" << XmlEscape(d)
         << "\"";
    WriteLayerStatus(ToUtf8(O));
    for (auto& block : view.blockGroups)
      for (auto& x : block.layers) {
        if (!dv::equalsIgnoreCaseUtf8(ToUtf8(x.standardName), ToUtf8(M))) continue;
        writeHandles = allHandles || IsHandleLayer(x.name) || IsHandleLayer(x.standardName);
        bool k = ListContainsIgnoreCase(blockNames, ToUtf8(block.name));
        BlockProcedure(block, x, block.handle, k, escapeHyphens);
      }
    *out << "</g>\n";
    if (breakByLayer) WriteTrailer();
  }
  if (!hyperlinkLayerWritten && !breakByLayer) OutputHyperlinkLayer();
  (void)o;
  return false;
}

// ---------------------------------------------------------------------------------------
// Block groups, attribute records, room nodes
// ---------------------------------------------------------------------------------------

bool DRAWSVG::BeginSvgGroup(const WString& name, const WString& link, const WString&, const std::string& handle) {
  try {
    SvgBlockState& blocks = Blocks();
    groupOpen = true;
    blocks.blockId.clear();
    blocks.attributeId.clear();
    blocks.attributeCount = 0;
    if (name.find(u"TEXTNODE") != WString::npos) {
      openedGroupTags.push_back(std::string());
      return false;
    }
    currentAttributeGroupName = name;
    inGroup = true;
    std::string narrowLink = ToUtf8(link);
    if (!link.empty() && IsSafeLink(narrowLink)) {
      *out << "<a href=\"" << LinkAddress(narrowLink) << "\" target=\"_blank\">\n";
      openedGroupTags.push_back("a");
    } else {
      std::string c = E(name);
      ReplaceAll(c, "'", "_");
      ReplaceAll(c, "\"", "_");
      c = IdToken(c);
      ++blockGroupCounter;
      blocks.blockId = c + "_" + std::to_string(blockGroupCounter);
      if (!handle.empty()) {
        blocks.handleStack.push_back(handle);
        int32_t count = 0;
        CountAttributes(handle, count);
        blocks.attributeCount = count;
        if (count > 0) {
          ++attributeGroupCounter;
          blocks.attributeId = "vz_Attrib_" + P() + std::to_string(attributeGroupCounter);
        }
      }
      // Room detection.
      WString r = name;
      ReplaceAllW(r, u"_2D_", u"-");
      ReplaceAllW(r, u"_2d_", u"-");
      if (ListContainsIgnoreCase(blockNames, ToUtf8(r))) {
        roomPending = true;
        roomCount = 0;
        roomHandleText = handle;
        roomIdText.clear();
        for (const auto& tag : roomLabelTags) {
          if (!roomIdText.empty()) break;
          std::string value;
          int32_t flag = 0;
          FindAttributeValue(handle, tag, value, flag);
          roomIdText = value;
        }
      } else {
        roomPending = false;
        roomHandleText.clear();
      }
      std::string p = P();
      if ((!handle.empty() && writeHandles) || !roomHandleText.empty()) {
        *out << "<g class=\"" << c << " vzjs_block AcDbBlockReference\" vzjs:handle='" << XmlEscape(handle)
             << "' id=\"vz_Block_" << p << blocks.blockId << "\"";
      } else {
        *out << "<g class=\"" << c << "\" id=\"vz_Block_" << p << blocks.blockId << "\"";
      }
      if (!blocks.blockId.empty() && !blocks.attributeId.empty() && blocks.attributeCount > 0)
        *out << " vzjs:block='" << blocks.blockId << "' vzjs:attribId='" << blocks.attributeId
             << "' vzjs:attribCount=\"" << blocks.attributeCount << "\" ";
      *out << ">\n";
      openedGroupTags.push_back("g");
      if (handle.empty()) blocks.handleStack.push_back(std::string());
    }
    if (name.rfind(u"NODE_", 0) == 0) nodeGroup = true;
  } catch (...) {
    PrintNoticeOnce("Error in BeginGroup", ToUtf8(name));
  }
  return false;
}

bool DRAWSVG::EndSvgGroup(const WString& name, bool isAnchor) {
  try {
    SvgBlockState& blocks = Blocks();
    blocks.attributeIds.clear();
    groupOpen = false;
    if (name.rfind(u"NODE_", 0) == 0) nodeGroup = false;
    std::string tag = openedGroupTags.empty() ? std::string(isAnchor ? "a" : "g") : openedGroupTags.back();
    if (!openedGroupTags.empty()) openedGroupTags.pop_back();
    if (tag == "g" && !blocks.handleStack.empty()) {
      std::string h = blocks.handleStack.back();
      blocks.handleStack.pop_back();
      if (!h.empty() && attributeRecordsOption) {
        AttributeRecord record;
        if (FindAttributeList(h, record)) {
          std::string a = "vz_Attrib_" + P() + std::to_string(attributeGroupCounter);
          *out << "<vzjs:attributes "
               << " id=\"" << UniqueDocumentId(a) << "\" >\n";
          int n = 1;
          for (const auto& attr : record.attributes) {
            std::string t = AttributeEscape(ToUtf8(attr.tag));
            std::string v = AttributeEscape(ToUtf8(attr.value));
            std::string id = a + "_" + std::to_string(n++);
            PrintVerbose("sName: " + t + "     attId:" + id);
            *out << "<vzjs:attribute "
                 << " id=\"" << UniqueDocumentId(id) << "\" vzjs:tag=\"" << t << "\" vzjs:value=\"" << v << "\" />\n";
            blocks.attributeIds[t] = id;
          }
          *out << "</vzjs:attributes>\n";
        }
      }
    }
    if (inGroup) {
      currentAttributeGroupName.clear();
      inGroup = false;
    }
    // A group that wrote no opening element writes no closing one.
    if (!tag.empty()) *out << "</" << tag << ">\n";
  } catch (...) {
    PrintNoticeOnce("Error in EndGroup", ToUtf8(name));
  }
  return false;
}

void DRAWSVG::WriteRoomNode(const double box[4], int32_t count, const std::string& roomText) {
  ++elementCounter;
  SvgBlockState& blocks = Blocks();
  ++blocks.nodeCounter;
  const std::string p = P();
  std::string r = XmlEscape(roomText);
  *out << "<path id=\"" << UniqueDocumentId("vz_" + p + std::to_string(elementCounter))
       << "\" class = \"ZW vzjs_nodes\" vzjs:node='NODE_" << p << blocks.nodeCounter << "' vzjs:roomName='" << r
       << "' vzjs:roomId='" << r << "' ";
  if (!blocks.blockId.empty() && !blocks.attributeId.empty() && blocks.attributeCount > 0)
    *out << "vzjs:block='" << blocks.blockId << "' vzjs:attribId='" << blocks.attributeId << "' vzjs:attribCount=\""
         << blocks.attributeCount << "\" ";
  double w = box[2] - box[0], h = box[3] - box[1];
  double x0 = count > 0 ? box[0] : 0.0, y1 = count > 0 ? box[3] : 0.0;
  *out << "fill=\"transparent\" d=\"M" << X(x0) << ",";
  *out << Y(y1) << "h" << w << "v" << h << "h" << -w << "v" << -h << "\" />\n";
}

// ---------------------------------------------------------------------------------------
// Lines, arcs, points
// ---------------------------------------------------------------------------------------

bool DRAWSVG::OutputLines(std::vector<LineElement> lines) {
  if (lines.empty()) return false;
  DocStream& o = *out;
  double prevWidth = -1;
  WString pathLinetype;
  int32_t pathViewport = -1;
  double endX = 0, endY = 0;
  bool open = false, any = false, first = true;
  const double t = minSize;
  for (auto& e : lines) {
    ApplyLinetypeOff(e);
    e.x1 *= coordinateScale;
    e.y1 *= coordinateScale;
    e.x2 *= coordinateScale;
    e.y2 *= coordinateScale;
    CollectRoomPoint(e.x1, e.y1);
    CollectRoomPoint(e.x2, e.y2);
    double dx = e.x2 - e.x1, dy = e.y2 - e.y1;
    if (std::fabs(dx) <= t && std::fabs(dy) <= t) {
      prevWidth = e.width;
      first = false;
      continue;
    }
    bool start = e.width != prevWidth || e.linetype != pathLinetype || first || e.viewportIndex != pathViewport ||
                 writeHandles || !open;
    first = false;
    if (start) {
      if (open) o << "\" />\n";
      pathViewport = e.viewportIndex;
      pathLinetype = e.linetype;
      StartPathElement(e, e.fromText != 0);
      open = true;
    }
    if (start || std::fabs(e.x1 - endX) > t || std::fabs(e.y1 - endY) > t) o << "M" << X(e.x1) << "," << Y(e.y1);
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
    endX = e.x2;
    endY = e.y2;
    any = true;
    prevWidth = e.width;
  }
  if (any) o << "\" />\n";
  return false;
}

void DRAWSVG::OutputArcs(std::vector<ArcElement> arcs) {
  if (arcs.empty()) return;
  DocStream& o = *out;
  double prevWidth = -1;
  int32_t pathViewport = -1;
  WString pathLinetype;
  bool first = true;
  for (auto& e : arcs) {
    ApplyLinetypeOff(e);
    bool start =
        e.width != prevWidth || first || e.viewportIndex != pathViewport || e.linetype != pathLinetype || writeHandles;
    if (start) {
      if (!first) o << "\" />";
      pathViewport = e.viewportIndex;
      pathLinetype = e.linetype;
      StartPathElement(e, false);
    }
    first = false;
    prevWidth = e.width;
    const double k = 0.017453;
    double sx = e.cx + e.radius * std::cos(e.startAngle * k), sy = e.cy + e.radius * std::sin(e.startAngle * k);
    double ex = e.cx + e.radius * std::cos(e.endAngle * k), ey = e.cy + e.radius * std::sin(e.endAngle * k);
    o << "M" << X(sx) << ",";
    o << Y(sy) << "A " << e.radius << " " << e.radius << " 0 " << (e.endAngle - e.startAngle > 180 ? 1 : 0) << " 0 "
      << X(ex) << " ";
    o << Y(ey);
  }
  o << "\" />\n";
}

bool DRAWSVG::OutputPoints(const std::vector<DrawPoint>& points) {
  if (points.empty()) return false;
  DocStream& o = *out;
  const double L = minLineWidth;
  if (pointsAsCircles) {
    for (const auto& q : points) {
      WriteId("<circle id=\"vz_");
      o << "class=\"zeqPoints\" cx=\"" << X(q.x) << "\" cy=\"" << Y(q.y) << "\" />\n";
    }
    return false;
  }
  WriteId("<path id=\"vz_");
  o << "class=\"zeqPoints\" d=\"";
  int n = 0;
  double penX = 0, prevY = 0;
  for (const auto& q : points) {
    bool absolute = false;
    if (n >= 250) {
      o << "\" />\n";
      WriteId("<path id=\"vz_");
      o << "class=\"zeqPoints\"  d=\"";
      n = 0;
      absolute = true;
    } else {
      ++n;
      if (n == 1) {
        absolute = true;
      } else {
        if (q.x == penX && q.y == prevY) continue;
        absolute = !((q.x - penX) < 100 && (prevY - q.y) < 100);
      }
    }
    if (absolute) {
      o << "M" << X(q.x - L / 2) << "," << Y(q.y);
    } else {
      o << "m" << p2x(q.x - penX - L / 2) << ",";
      o << p2y(prevY - q.y);
    }
    o << "h" << L;
    penX = q.x + L / 2;
    prevY = q.y;
  }
  o << "\" />\n";
  return false;
}

// ---------------------------------------------------------------------------------------
// Polylines and fills
// ---------------------------------------------------------------------------------------

void DRAWSVG::OpenPathLink(PolylineElement& e, PathRunState& run) {
  DocStream& o = *out;
  if (run.open) {
    o << "\" />\n";
    run.open = false;
  }
  std::string ext = LowerCaseExtension(e.hyperlink);
  std::string address = LinkAddress(e.hyperlink);
  // A thumbnail is shown only for a relative image address: nothing in the
  // document makes a viewer fetch a remote resource.
  if ((ext == ".jpg" || ext == ".png" || ext == ".gif") && IsRelativeLink(e.hyperlink)) {
    run.imageLink = true;
    o << "<a href=\"" << address << "\" target=\"_self\" class=\"hyperimage\">\n";
    double box[4];
    e.PolylineBounds(box);
    double maxX = e.bounds[2], minY = e.bounds[1], maxY = e.bounds[3];
    o << "<image xlink:href=\"" << address << "\" width=\"200\" height=\"200\" x=\"" << maxX << "\" y=\"";
    o << (minY >= 200 ? allExtents[3] - minY : allExtents[3] - maxY - 200) << "\" />\n";
  } else {
    run.imageLink = false;
    o << "<a href=\"" << address << "\" target=\"_blank\">\n";
  }
}

bool DRAWSVG::JoinsPreviousPath(const PolylineElement& e, const PathRunState& run, bool isFirst, bool linked) const {
  return (e.handle == run.prevHandle || !run.attributeMode) && !e.standalone && e.width == run.prevWidth &&
         e.viewportIndex == run.currentViewport && e.linetype == run.prevLinetype && !isFirst && e.roomLabel.empty() &&
         !run.roomPath && !(e.area > 0) && e.hatchCode != 1 && (e.hatchCode != 0 || run.prevHatch == 0) &&
         e.pointCount < 1000 && !linked && run.open;
}

void DRAWSVG::WriteRoomPathClasses(const PolylineElement& e, const PathRunState& run, bool linked) {
  DocStream& o = *out;
  const std::string p = P();
  std::string id, roomText;
  MakeUniqueId(e.roomLabel, id, roomText);
  o << ViewportClass(e);
  if (linked && !run.imageLink) o << "hyperlink ";
  bool ltWritten = false;
  if (!e.continuous && e.linetypeScale == 1.0) {
    o << " " << LinetypeClassName(e.linetype);
    ltWritten = true;
  }
  if (ltWritten || e.width == 0) {
    if (e.width == 0)
      o << " ZW";
    else
      o << " " << WidthClass(e);
  }
  o << " vzjs_nodes  vzjs_" << IdToken(roomText) << "\" ";
  if (roomIdText.empty())
    o << "vzjs:node='NODE_" << p << ++Blocks().nodeCounter << "' vzjs:roomName='" << XmlEscape(roomText)
      << "' vzjs:roomId='" << XmlEscape(id) << "' ";
  if (!e.blockHandle.empty()) o << "vzjs:bhandle='" << XmlEscape(e.blockHandle) << "' ";
  o << "fill=\"transparent\" " << DashArray(e);
}

void DRAWSVG::WriteElementPathClasses(const PolylineElement& e, const PathRunState& run, bool linked) {
  DocStream& o = *out;
  const std::string p = P();
  o << ViewportClass(e);
  if (linked) o << "hyperlink";
  if (e.standalone) o << " sHB";
  if (e.width == 0)
    o << " ZW";
  else
    o << " " << WidthClass(e);
  if (!e.continuous && e.linetypeScale == 1.0) o << " " << LinetypeClassName(e.linetype);
  if (run.attributeMode) {
    o << " ";
    if (linked) o << "hyperlink ";
    if (!writeHandles && roomIdText.empty()) o << "vzjs_nodes ";
    o << "vzjs_handles " << IdToken(e.className) << "\"";
    if (!writeHandles && roomIdText.empty()) o << " vzjs:node='NODE_" << p << ++Blocks().nodeCounter << "' ";
    if (!writeHandles && roomIdText.empty())
      o << " vzjs:roomName=\"" << XmlEscape(e.handle) << "\" vzjs:roomId=\"" << XmlEscape(e.handle) << "\"";
    o << " vzjs:handle=\"" << XmlEscape(e.handle);
    if (!e.blockHandle.empty() && roomIdText.empty())
      o << "\" vzjs:bhandle='" << XmlEscape(e.blockHandle) << "' ";
    else
      o << "\" ";
    WriteCsvRecord(elementCounter, e.handle, e.blockHandle, e.className);
  } else {
    o << "\" ";
  }
  o << DashArray(e);
}

void DRAWSVG::StartPath(const PolylineElement& e, PathRunState& run, bool isFirst, bool linked) {
  DocStream& o = *out;
  run.currentViewport = e.viewportIndex;
  run.roomPath = false;
  run.prevHandle = e.handle;
  if (!isFirst && run.open) o << "\" />\n";
  run.open = true;
  WriteId("<path id=\"vz_");
  o << "class=\"";
  if (!e.roomLabel.empty()) {
    WriteRoomPathClasses(e, run, linked);
    run.roomPath = true;
  } else {
    WriteElementPathClasses(e, run, linked);
  }
  if (areaOption && ((e.area > 0 && run.attributeMode) || !e.roomLabel.empty())) {
    // Ten digits; the precision stays for the rest of the document.
    o.SetPrecision(10);
    o << "vzjs:area=\"" << e.area << "\" ";
  }
  run.prevLinetype = e.linetype;
  o << "d=\"";
}

void DRAWSVG::WritePathData(const PolylineElement& e) {
  DocStream& o = *out;
  const double t = minSize;
  const auto& pts = e.points;
  o << "M" << X(pts[0].x) << "," << Y(pts[0].y);
  CollectRoomPoint(pts[0].x, pts[0].y);
  DrawPoint anchor = pts[0];
  size_t i = 1;
  const size_t last = pts.size() - 1;
  while (i <= last) {
    size_t pi = i;
    double sx = pts[pi].x - anchor.x, sy = pts[pi].y - anchor.y;
    while (pi < last && pi + 1 < last && std::fabs((pts[pi + 1].x - pts[pi].x) - sx) <= 0.01 &&
           std::fabs((pts[pi + 1].y - pts[pi].y) - sy) <= 0.01) {
      CollectRoomPoint(pts[pi].x, pts[pi].y);
      ++pi;
    }
    double dx = pts[pi].x - anchor.x, dy = pts[pi].y - anchor.y;
    CollectRoomPoint(pts[pi].x, pts[pi].y);
    if (!(std::fabs(dx) <= t && std::fabs(dy) <= t)) {
      WriteStep(dx, dy, pts[pi].x, pts[pi].y, t);
      anchor = pts[pi];
    }
    i = pi + 1;
  }
}

bool DRAWSVG::OutputPath(std::vector<PolylineElement> polylines, bool roomLayer) {
  DocStream& o = *out;
  bool any = false;
  try {
    PathRunState run;
    run.attributeMode = writeHandles || roomLayer;
    bool firstElement = true;
    for (auto& e : polylines) {
      const bool isFirst = firstElement;
      firstElement = false;
      if (e.pointCount >= 3) MergeCollinearPoints(e.points);
      if (e.points.size() < 2 || e.width < 0) {
        run.prevWidth = e.width;
        continue;
      }
      bool linked = !e.hyperlink.empty() && IsSafeLink(e.hyperlink);
      if (linked) OpenPathLink(e, run);
      ApplyLinetypeOff(e);
      if (e.standalone) run.attributeMode = true;
      bool viewportFrame = e.className == "AcDbViewport" && !CurrentRun().walker.modelSpace;
      if (viewportFrame) {
        if (!isFirst && run.open) o << "\" />\n";
        WriteId("<path id=\"vz_");
        o << "class=\"sLO_" << e.viewportIndex << " AcDbViewport nZW\" d=\"";
        run.open = true;
      } else if (!JoinsPreviousPath(e, run, isFirst, linked)) {
        StartPath(e, run, isFirst, linked);
      }
      run.prevHatch = e.hatchCode;
      WritePathData(e);
      any = true;
      if (viewportFrame) {
        o << "\" />\n";
        run.open = false;
      } else if (linked) {
        o << "\" />\n</a>\n";
        run.open = false;
      }
      run.prevWidth = e.width;
    }
    if (run.open) o << "\" />\n";
  } catch (...) {
    PrintMessageOnce("Error in OutputPath");
  }
  return any;
}

bool DRAWSVG::OutputFill(std::vector<PolylineElement> fills) {
  DocStream& o = *out;
  bool any = false;
  try {
    minSize = 0.01;
    bool open = false;
    bool openLinked = false;
    for (auto& e : fills) {
      if (e.points.size() < 2) continue;
      MergeCollinearPoints(e.points);
      const auto& pts = e.points;
      auto tri = [](const DrawPoint& a, const DrawPoint& b, const DrawPoint& c) {
        return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5;
      };
      if (pts.size() == 3 && tri(pts[0], pts[1], pts[2]) < 0.01) continue;
      if (pts.size() == 4 && tri(pts[0], pts[1], pts[2]) < 0.01 && tri(pts[0], pts[2], pts[3]) < 0.01) continue;
      bool linked = !e.hyperlink.empty() && IsSafeLink(e.hyperlink);
      if (!(e.hatchCode == 2 && open && !openLinked)) {
        if (open) o << " Z \"/>\n";
        if (openLinked) o << "</a>\n";
        openLinked = false;
        if (linked) {
          o << "<a href = \"" << LinkAddress(e.hyperlink) << "\" stroke=\"none\" fill=\"" << currentColourText
            << "\" >\n";
          openLinked = true;
        }
        WriteId("<path id=\"vz_");
        if (writeHandles) {
          if (CurrentRun().walker.modelSpace)
            o << "class=\"vzjs_handles ";
          else
            o << "class=\"sLO_" << e.viewportIndex << " vzjs_handles ";
          o << IdToken(e.className);
          ViewerAttributes(e, "\" vzjs:handle='");
        } else if (!CurrentRun().walker.modelSpace) {
          o << "class=\"sLO_" << e.viewportIndex << "\" ";
        }
        o << "d=\"";
        open = true;
      }
      const double t = minSize;
      o << "M" << X(pts[0].x) << "," << Y(pts[0].y);
      for (size_t i = 1; i < pts.size(); ++i) {
        double dx = pts[i].x - pts[i - 1].x, dy = pts[i].y - pts[i - 1].y;
        if (std::fabs(dx) > t || std::fabs(dy) > t) WriteStep(dx, dy, pts[i].x, pts[i].y, t);
      }
      any = true;
      if (linked) {
        o << " Z \"/>\n</a>\n";
        open = false;
        openLinked = false;
      }
    }
    if (open) o << " Z \"/>\n";
    if (openLinked) o << "</a>\n";
  } catch (...) {
    PrintMessageOnce("Error in OutputFill");
  }
  return any;
}

// ---------------------------------------------------------------------------------------
// Circles and ellipses
// ---------------------------------------------------------------------------------------

bool DRAWSVG::OutputCircles(std::vector<EllipseElement>& circles, double opacity) {
  double o = std::clamp(opacity, 0.0, 1.0);
  if (std::isnan(opacity)) o = 0.0;
  std::vector<double> done;
  bool any = false;
  for (const auto& e : circles) {
    if (e.written && o == 0) continue;
    if (std::find(done.begin(), done.end(), e.width) != done.end()) continue;
    done.push_back(e.width);
    any = OutputCirclesOfWidth(circles, e.width, o) || any;
  }
  return any;
}

bool DRAWSVG::OutputCirclesOfWidth(std::vector<EllipseElement>& circles, double width, double opacity) {
  DocStream& o = *out;
  bool any = false;
  if (opacity != 0) o << "<g opacity=\"" << opacity << "\" fill=\"" << currentColourText << "\" >";
  for (auto& e : circles) {
    ApplyLinetypeOff(e);
    if (e.width != width || (e.written && opacity == 0)) continue;
    e.written = 1;
    if (e.kind == 5 && e.radius2 == e.radius) e.kind = 4;
    if (e.kind != 4 && e.kind != 5) continue;
    if (!(e.radius > 0.25)) continue;
    WriteId(e.kind == 5 ? "<ellipse id=\"vz_" : "<circle id=\"vz_");
    if (writeHandles)
      o << "class=\"vzjs_handles " << IdToken(e.className) << " ";
    else
      o << "class=\"";
    o << ViewportClass(e) << LinetypeClass(e) << WidthClass(e) << "\" ";
    ViewerAttributes(e, "vzjs:handle='");
    o << DashArray(e);
    if (e.filled) o << "fill=\"" << currentColourText << "\" ";
    if (e.kind == 5) {
      o << "cx=\"" << X(e.cx) << "\" cy=\"" << Y(e.cy) << "\" rx=\"" << e.radius << "\" ry=\"" << e.radius2 << "\" ";
      if (e.rotation != 0) {
        double height = std::trunc(allExtents[3] - allExtents[1]);
        o << "transform=\"rotate(" << static_cast<long long>(std::trunc(360 - e.rotation)) << " " << X(e.cx) << " ";
        o << p2y(height - e.cy - allExtents[1]) << ")\"";
      }
      o << " />\n";
    } else {
      o << "cx=\"" << X(e.cx) << "\" cy=\"" << Y(e.cy) << "\" r=\"" << e.radius << "\" />\n";
    }
    any = true;
  }
  if (opacity != 0) o << "</g>\n";
  return any;
}

// ---------------------------------------------------------------------------------------
// Texts
// ---------------------------------------------------------------------------------------

void DRAWSVG::FontFamily(const TextFontGroup& group, std::string& F, std::string& P) const {
  if (CurrentRun().debug) PrintMessageOnceWithText("Text Font", group.fontName);
  F = group.fontName.empty() ? defaultFontName : group.fontName;
  P = group.originalFontName;
  std::string D = LowerAscii(defaultFontName);
  F = LowerAscii(F);
  P = LowerAscii(P);
  auto cutTtf = [](std::string& s) {
    if (s.size() > 3) {
      size_t p = s.find(".ttf");
      if (p != std::string::npos) s.erase(p);
    }
  };
  cutTtf(D);
  cutTtf(F);
  int sep = LastPathSeparator(F);
  if (sep > 0) F = F.substr(static_cast<size_t>(sep) + 1);
  if (D.empty() || F.rfind(D, 0) == 0) {
    P.clear();
  } else {
    F += ", " + D;
    if (P == D) P.clear();
  }
  if (F.size() > 4 && F.find("roman") != std::string::npos)
    F += ", times, serif";
  else if (F.size() < 7)
    F += ", helvetica, sans-serif";
  else if (F.find("simplex") != std::string::npos)
    F = "arial, helvetica, sans-serif";
  else
    F += ", helvetica, sans-serif";
  if (CurrentRun().debug) {
    ConsoleLine("-------------------------------");
    ConsoleLine("Font:          " + F);
    ConsoleLine("Original Font: " + P);
    ConsoleLine("Default Font:  " + D);
  }
  if (!P.empty()) P += ", ";
}

bool DRAWSVG::OutputTextGroups(std::vector<TextFontGroup>& groups, const std::string& blockHandleText,
                               bool escapeHyphens) {
  DocStream& o = *out;
  bool familyOpen = false;
  std::string currentFamily;
  for (auto& g : groups) {
    if (g.done || g.texts.empty()) continue;
    if (!(familyOpen && g.fontName == currentFamily)) {
      if (familyOpen) o << "</g>\n";
      currentFamily = g.fontName;
      std::string F, P;
      FontFamily(g, F, P);
      o << "<g style=\"font-family: " << XmlEscape(P) << XmlEscape(F) << "\" stroke=\"none\" fill=\""
        << currentColourText << "\">\n";
      familyOpen = true;
    }
    o << "<g font-size=\"" << g.fontHeight * 0.9 << "\" stroke=\"none\" fill=\"" << currentColourText << "\">\n";
    OutputTexts(g.texts, g.fontHeight < 0.05, blockHandleText, escapeHyphens);
    o << "</g>\n";
    g.done = 1;
  }
  if (familyOpen) o << "</g>\n";
  return false;
}

bool DRAWSVG::OutputTexts(const std::vector<TextElement>& texts, bool smallText, const std::string& blockHandleText,
                          bool escapeHyphens) {
  DocStream& o = *out;
  for (const auto& e : texts) {
    if (smallText && e.rotation != 0) continue;
    double g = widthFactorOption ? e.widthFactor : 0.9;
    WriteId("<text id=\"vz_");
    if (writeHandles && !e.handle.empty()) {
      o << "class=\"vzjs_handles " << IdToken(e.className);
      if (e.className == "AcDbAttribute") o << " vzjs_attribute";
      o << "\" vzjs:handle='" << XmlEscape(e.handle) << "' ";
      if (!e.blockHandle.empty()) o << "vzjs:bhandle='" << XmlEscape(e.blockHandle) << "' ";
      WriteCsvRecord(elementCounter, e.handle, e.blockHandle, e.className);
    }
    if (e.rotation != 0 || g != 0.9) {
      o << "transform=\"";
      double s = 1.0;
      if (std::fabs(e.widthFactor - 0.9) > 0.01) {
        s = g / 0.9;
        o << "scale(" << s << " 1) ";
        if (!(s != 0) || !std::isfinite(s)) s = 1.0;
      }
      o << "translate(" << p2x((e.x - allExtents[0]) / s) << " ";
      o << Y(e.y) << ") ";
      if (std::fabs(e.rotation) > 0.01) o << "rotate(" << static_cast<long long>(std::trunc(360 - e.rotation)) << ") ";
      o << "\" ";
    } else {
      o << "x=\"" << X(e.x) << "\" y=\"";
      o << Y(e.y) << "\" ";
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
      std::string tag = AttributeEscape(EscapeUnicode(false, e.tag, "\\u", ""));
      o << " vzjs:tag='" << tag << "' ";
      auto it = Blocks().attributeIds.find(tag);
      if (it != Blocks().attributeIds.end()) o << "vzjs:AttributeId='" << it->second << "' ";
      if (!blockHandleText.empty()) o << "vzjs:blockhandle='" << XmlEscape(blockHandleText) << "' ";
      if (e.invisible) o << "style=\"visibility: hidden;\" ";
    }
    o << ">";
    std::string content = SvgTextContent(e.text, false);
    if (!suppressedText.empty() && suppressedText == content) content.clear();
    if (tooltipsOption) {
      o << EscapeHyphens(content, escapeHyphens) << "<title>" << EscapeHyphens(content, escapeHyphens)
        << "</title></text>\n";
    } else {
      o << EscapeHyphens(content, escapeHyphens) << "</text>\n";
    }
  }
  return false;
}

// ---------------------------------------------------------------------------------------
// Images
// ---------------------------------------------------------------------------------------

void DRAWSVG::OutputImages(std::vector<ImageElement>& images) {
  DocStream& o = *out;
  for (size_t k = 0; k < images.size(); ++k) {
    const auto& e = images[k];
    if (!dv::pathExists(e.fileName)) continue;
    bool repeated = false;
    for (size_t j = 0; j < k; ++j) {
      const auto& f = images[j];
      if (f.fileName == e.fileName && f.pixelWidth == e.pixelWidth && f.pixelHeight == e.pixelHeight && f.x1 == e.x1 &&
          f.y1 == e.y1 && f.scale == e.scale)
        repeated = true;
    }
    if (repeated) continue;
    // The file is embedded only as a freshly encoded PNG of its decoded pixels.
    std::string png;
    if (!ReencodeAsPng(e.fileName, png)) {
      PrintMessageOnce("Image file could not be decoded, skipped: " + e.fileName);
      continue;
    }
    double r = e.imageRotation;
    double d = (r < 0 ? r + 6.283185 : r) * 57.29578;
    PrintVerbose("Check Boundary Size");
    bool clip = e.clipPoints.size() >= 2 && d == 0;
    std::string clipId;
    if (clip) {
      clipId = UniqueDocumentId("Clip_" + P() + std::to_string(++CurrentRun().devices.clipCounter));
      const auto& b = e.clipPoints;
      o << "<clipPath id=\"" << clipId << "\">\n";
      o << "   <path d=\"M" << X(b[0].x) << ",";
      o << Y(b[0].y);
      if (b.size() == 2) {
        // A rectangle from two corners: the steps keep their sign, so the outline covers
        // the rectangle whichever corner comes first (y grows downwards in the document).
        double w = b[1].x - b[0].x, h = b[1].y - b[0].y;
        o << "h" << w << "v" << -h << "h" << -w << "v" << h;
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
    double w = std::fabs(e.x2 - e.x1), h = std::fabs(e.y2 - e.y1);
    o << "<image x=\"" << X(e.x1) << "\" y=\"";
    o << Y(e.y1 + h) << "\" width=\"" << p2x(w) << "\" height=\"";
    o << p2y(h) << "\"";
    if (d != 0) {
      o << " transform=\"rotate(" << -d << " " << X(e.x1) << " ";
      o << Y(e.y1) << ")\"";
    }
    o << " xlink:href=\"";
    PrintVerbose("Process Embed Image");
    o << "data:image/png;base64,";
    PrintVerboseText("base64_encode", e.fileName);
    o << Base64Encode(png);
    o << "\" \n";
    if (e.temporaryFile) tempFiles.push_back(e.fileName);
    if (!clip)
      o << "/>\n";
    else
      o << "clip-path=\"url(#" << clipId << ")\" />";
  }
}

// ---------------------------------------------------------------------------------------
// Hyperlink layer
// ---------------------------------------------------------------------------------------

void DRAWSVG::OutputHyperlinkLayer() {
  hyperlinkLayerWritten = true;
  if (hyperlinkAreas.empty()) return;
  DocStream& o = *out;
  o << "<g id=\"" << UniqueDocumentId("layer_" + P() + "URLs") << "\">\n";
  auto linkOpen = [&](const HyperlinkArea& a, const char* cls) {
    std::string address = ToUtf8(a.address);
    o << "<a xlink:href=\"" << (IsSafeLink(address) ? XmlEscape(address) : std::string("#")) << "\"" << cls;
    std::string description = ToUtf8(a.description);
    // The description is data, not an id: it goes into a viewer attribute.
    if (!description.empty()) o << " vzjs:description=\"" << XmlEscape(description) << "\"";
    o << " data-uri=\"..\" target=\"_blank\">\n";
  };
  for (auto& a : hyperlinkAreas) {
    std::string address = ToUtf8(a.address);
    bool area = address.find("var_eq_eq_id") == std::string::npos && a.kind != 1 && a.outlines.size() < 2;
    if (!area) continue;
    if (a.outlines.size() == 1) OutputPath(a.outlines, false);
    OutputCircles(a.circles, 0);
    linkOpen(a, (address.find("var_rm_rm_id") != std::string::npos || a.kind == 2) ? " class=\"hyperlink vz-area\""
                                                                                   : " class=\"hyperlink\"");
    OutputFill(a.outlines);
    OutputCircles(a.circles, 0.01);
    o << "</a>\n";
  }
  for (auto& a : hyperlinkAreas) {
    std::string address = ToUtf8(a.address);
    bool block = address.find("var_eq_eq_id") != std::string::npos || a.kind == 1 || a.outlines.size() >= 2;
    if (!block) continue;
    if (!a.outlines.empty()) OutputPath(a.outlines, false);
    OutputCircles(a.circles, 0);
    linkOpen(a, " class=\"hyperlink vz-block\"");
    OutputFill(a.outlines);
    OutputCircles(a.circles, 0.01);
    o << "</a>\n";
  }
  o << "</g>\n";
}
