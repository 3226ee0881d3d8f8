#include "converter/TransBase2.h"
#include "converter/FormatCodes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "converter/SvgMemoryFile.h"
#include "converter/RunContext.h"
#include "converter/ConsoleOutput.h"
#include "converter/OutputEscapes.h"
#include "converter/FrontEndText.h"
#include "converter/PathText.h"
#include "converter/ImageReencoding.h"
#include "converter/PlaneGeometry.h"
#include "converter/ReportFolder.h"
#include "platform/DvCaseFold.h"
#include "platform/DvSystem.h"
#include "platform/DvTempFiles.h"

using namespace devsvc;

static std::string HandleText(uint64_t handle) {
  return FormatC("%llX", static_cast<unsigned long long>(handle));
}

bool PolylineElement::PolylineBounds(double box[4]) {
  if (points.size() < 2) return false;
  double a = points[0].x, b = points[0].y, c = points[1].x, d = points[1].y;
  for (size_t i = 2; i < points.size(); ++i) {
    double x = points[i].x, y = points[i].y;
    if (c >= a && d >= b) {
      a = std::min(a, x);
      b = std::min(b, y);
      c = std::max(c, x);
      d = std::max(d, y);
    } else {
      a = c = x;
      b = d = y;
    }
  }
  box[0] = a;
  box[1] = b;
  box[2] = c;
  box[3] = d;
  bounds[0] = std::min(a, c);
  bounds[1] = std::min(b, d);
  bounds[2] = std::max(a, c);
  bounds[3] = std::max(b, d);
  boundsState = 2;
  return true;
}

// ---------------------------------------------------------------------------------------
// Construction and small operations
// ---------------------------------------------------------------------------------------

TRANS_BASE2::TRANS_BASE2() {
  PrintVerbose("Define Generic Defaults");
  PrintVerbose("Define Color Table");
  static const uint16_t table[16][3] = {{0, 0, 0},       {255, 0, 0},     {0, 255, 0},   {255, 255, 0},
                                        {0, 0, 255},     {255, 0, 255},   {0, 255, 255}, {255, 255, 255},
                                        {192, 192, 192}, {128, 128, 128}, {128, 0, 128}, {0, 128, 0},
                                        {128, 0, 0},     {128, 128, 0},   {0, 0, 128},   {0, 128, 128}};
  for (const auto& e : table) colorTable.push_back(Rgb{e[0], e[1], e[2]});
  colorCount = 16;
  SetColor(7);
  LoadFontMap();
  if (CurrentRun().debug) {
    ConsoleLine("FontMap contains:");
    for (const auto& [key, entry] : fontMap)
      ConsoleLine(ToUtf8(key) + " => " + ToUtf8(entry.mapped) + " @ " + FormatNumber(entry.first, false, 6) + "," +
                  FormatNumber(entry.second, false, 6));
    ConsoleLine("");
    ConsoleLine("StrokeFonts contains:");
    for (const auto& s : strokeFonts) ConsoleLine(s);
  }
  if (!CurrentRun().clean) LoadUnmappedFonts();
}

TRANS_BASE2::~TRANS_BASE2() {
  colorTable.clear();
  try {
    WriteUnmappedFonts();
    FlushCsv();
  } catch (...) {}
  for (const auto& f : tempFiles) std::remove(f.c_str());
  if (CurrentRun().currentDevice == this) CurrentRun().currentDevice = nullptr;
}

bool TRANS_BASE2::SetHyperlink(const WString& link, const WString& description) {
  hyperlink = link;
  hyperlinkDescription = description;
  return false;
}

bool TRANS_BASE2::ClearHyperlink() {
  hyperlink.clear();
  hyperlinkDescription.clear();
  if (!hyperlinkStack.empty()) hyperlinkStack.pop_back();
  if (!hyperlinkDescriptionStack.empty()) hyperlinkDescriptionStack.pop_back();
  return false;
}

void TRANS_BASE2::SetInputFileName(const WString& name) {
  try {
    inputFileName = name;
  } catch (...) {
    ConsoleLine("Error setting Input File Name");
  }
}

void TRANS_BASE2::SetOutputFilePath(const WString& path) {
  try {
    WString base = outputBaseName;
    if (base.empty()) {
      size_t p = path.rfind(u'.');
      base = p == WString::npos ? path : path.substr(0, p);
    }
    outputFilePath = path;
    outputBaseName = base;
  } catch (...) {
    ConsoleLine("Error setting Output File Name");
  }
}

bool TRANS_BASE2::SetBaseFileName(WString& name) {
  size_t p = name.rfind(u'.');
  if (p != WString::npos) name = name.substr(0, p);
  outputBaseName = name;
  return false;
}

void TRANS_BASE2::SetEntityHandle(uint64_t handle) {
  entityHandle = HandleText(handle);
}

void TRANS_BASE2::SetEntityArea(double value, uint64_t handle) {
  if (!areaOption) return;
  areaHandle = HandleText(handle);
  area = value;
}

void TRANS_BASE2::AddOffLayer(const WString& name) {
  std::string n = ToUtf8(name);
  if (!ListContains(offLayers, n)) offLayers.push_back(n);
}

void TRANS_BASE2::AddFrozenLayer(const WString& name) {
  std::string n = ToUtf8(name);
  if (!ListContains(frozenLayers, n)) frozenLayers.push_back(n);
}

bool TRANS_BASE2::IsHandleLayer(const WString& name) const {
  if (allHandles) return true;
  return std::find(handleLayers.begin(), handleLayers.end(), name) != handleLayers.end();
}

bool TRANS_BASE2::IsLayerOn(const std::string& name) {
  const auto& engine = CurrentRun().engine;
  if (!engine.layerTableKnown) {
    // No drawing database in this run: every layer counts as on and plotting.
    layerPlotFlag = dv::equalsIgnoreCaseUtf8(name, "Defpoints") ? 0 : 1;
    return true;
  }
  auto it = engine.layerTable.find(name);
  if (it == engine.layerTable.end()) return false;
  layerPlotFlag = (!dv::equalsIgnoreCaseUtf8(name, "Defpoints") && it->second.plots) ? 1 : 0;
  return !it->second.off && !it->second.frozen;
}

bool TRANS_BASE2::IsTextLayer(const WString& name) const {
  return ListContains(textLayers, ToUtf8(name));
}

bool TRANS_BASE2::AddViewport(int32_t number, int64_t value, double x1, double y1, double x2, double y2) {
  if (number != static_cast<int32_t>(viewports.size()) + 1) return true;
  viewports.push_back(
      ViewportEntry{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), value, number});
  return false;
}

void TRANS_BASE2::CollectStyleFonts(const std::vector<std::pair<WString, WString>>& styles) {
  styleFonts.clear();
  for (const auto& [name, file] : styles) styleFonts[name] = file;
}

bool TRANS_BASE2::CompressFile(const WString& source, const WString& target) {
  return GzipFile(ToUtf8(source), ToUtf8(target));
}

void TRANS_BASE2::DefinePalette(const std::vector<uint32_t>& palette) {
  paletteDefined = 1;
  colorTable.clear();
  backgroundIndex = -1;
  contrastIndex = -1;
  CurrentRun().devices.usedColors.clear();
  for (size_t i = 0; i < palette.size(); ++i) {
    Rgb c{static_cast<uint16_t>(palette[i] & 0xFF), static_cast<uint16_t>((palette[i] >> 8) & 0xFF),
          static_cast<uint16_t>((palette[i] >> 16) & 0xFF)};
    if (i == 9 && (colorMode == 3 || colorMode == 4)) c = Rgb{0, 0, 0};
    colorTable.push_back(c);
    bool black = c.r == 0 && c.g == 0 && c.b == 0;
    bool white = c.r == 255 && c.g == 255 && c.b == 255;
    if (contrastIndex < 0 && ((black && background == 255) || (white && background == 0)))
      contrastIndex = static_cast<int32_t>(i);
    if (backgroundIndex < 0 && ((white && background == 255) || (black && background == 0)))
      backgroundIndex = static_cast<int32_t>(i);
  }
  colorCount = static_cast<int32_t>(colorTable.size());
  entityColor = currentColor = contrastIndex;
  SetColor(contrastIndex);
}

void TRANS_BASE2::SetOutputFormat(int32_t code) {
  formatCode = code;
  if (code != kFormatDwf) return;
  paletteDefined = 1;
  colorTable.clear();
  backgroundIndex = -1;
  contrastIndex = -1;
  CurrentRun().devices.usedColors.clear();
  auto add = [this](int r, int g, int b) {
    if (backgroundIndex < 0 && r == 255 && g == 255 && b == 255)
      backgroundIndex = static_cast<int32_t>(colorTable.size());
    if (contrastIndex < 0 && r == 0 && g == 0 && b == 0) contrastIndex = static_cast<int32_t>(colorTable.size());
    colorTable.push_back(Rgb{static_cast<uint16_t>(r), static_cast<uint16_t>(g), static_cast<uint16_t>(b)});
  };
  static const int first[10][3] = {{0, 0, 0},     {128, 0, 0},   {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
                                   {128, 0, 128}, {0, 128, 128}, {192, 192, 192}, {192, 220, 192}, {166, 202, 240}};
  for (const auto& c : first) add(c[0], c[1], c[2]);
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) add(r * 51, g * 51, b * 51);
  static const int grays[20] = {0,   13,  26,  40,  53,  67,  80,  93,  107, 120,
                                134, 147, 161, 174, 187, 201, 214, 228, 241, 255};
  for (int v : grays) add(v, v, v);
  static const int last[10][3] = {{255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},   {0, 255, 0},
                                  {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255}, {255, 255, 255}};
  for (const auto& c : last) add(c[0], c[1], c[2]);
  colorCount = static_cast<int32_t>(colorTable.size());
  entityColor = currentColor = contrastIndex;
  SetColor(contrastIndex);
}

// ---------------------------------------------------------------------------------------
// Views, layers, colours and block groups
// ---------------------------------------------------------------------------------------

bool TRANS_BASE2::DefineView(const WString& name, int32_t kind) {
  if (CurrentRun().verbose) ConsoleLine("DefineView: " + ToUtf8(name));
  if (currentView && dv::equalsIgnoreCase(currentView->name, name)) return false;
  bool found = false;
  for (auto& v : views) {
    if (v.name == name) {
      currentView = &v;
      currentColourGroup = nullptr;
      found = true;
    }
  }
  if (found) return true;
  views.emplace_back();
  ViewRecord& v = views.back();
  v.name = name;
  v.kind = kind;
  currentView = &v;
  currentLayer = nullptr;
  currentColourGroup = nullptr;
  savedLayer = nullptr;
  savedColourGroup = nullptr;
  currentFontGroup = nullptr;
  appliedColor = -1;
  allExtentsEmpty = markedExtentsEmpty = 1;
  for (int i = 0; i < 2; ++i) {
    allExtents[i] = markedExtents[i] = 1e20;
    allExtents[i + 2] = markedExtents[i + 2] = -1e20;
  }
  appliedLayerName.clear();
  return true;
}

int TRANS_BASE2::SetAttributes() {
  try {
    if (currentLayerName.empty()) currentLayerName.assign(1, u'0');
    if (dv::equalsIgnoreCaseUtf8(ToUtf8(currentLayerName), ToUtf8(appliedLayerName)) && appliedColor == currentColor &&
        currentColourGroup)
      return 0;
    FlushPendingPath(WString(), 0, 1.0, 0.0);
    if (currentColor == -1) currentColor = 7;
    if (currentLayerName.rfind(u"NODE_", 0) != 0) {
      textSuppressed = 0;
      if (!currentView) DefineView(u"ModelSpace", 1);
      std::list<LayerRecord>& list =
          (inBlockGroup && currentBlockGroup) ? currentBlockGroup->layers : currentView->layers;
      bool selected = false;
      for (auto& layer : list) {
        if (SelectColourGroup(layer)) {
          selected = true;
          break;
        }
      }
      if (!selected) {
        list.emplace_back();
        LayerRecord& layer = list.back();
        layer.name = currentLayerName;
        layer.handleText = HandleText(currentLayerHandle);
        currentLayer = &layer;
        layer.groups.emplace_back();
        ColourGroup& g = layer.groups.back();
        g.name = currentLayerName;
        g.color = currentColor;
        currentColourGroup = &g;
      }
      appliedColor = currentColor;
      currentFontGroup = nullptr;
      appliedLayerName = currentLayerName;
    } else {
      nodeName = currentLayerName.size() >= 7 ? currentLayerName.substr(5) : currentLayerName;
      appliedLayerName = currentLayerName;
      textSuppressed = 1;
      currentNode = -1;
      for (size_t i = 0; i < nodeLayers.size(); ++i)
        if (nodeLayers[i].first == nodeName) currentNode = static_cast<int32_t>(i);
      if (currentNode < 0) {
        nodeLayers.emplace_back(nodeName, std::vector<PolylineElement>());
        currentNode = static_cast<int32_t>(nodeLayers.size() - 1);
      }
    }
  } catch (...) {
    PrintMessageOnce("Error in SetAttributes");
  }
  return 0;
}

bool TRANS_BASE2::SelectColourGroup(LayerRecord& layer) {
  if (layer.name != currentLayerName) return false;
  for (auto& g : layer.groups) {
    if (g.color == currentColor) {
      currentColourGroup = &g;
      currentLayer = &layer;
      return true;
    }
  }
  layer.groups.emplace_back();
  ColourGroup& g = layer.groups.back();
  g.name = currentLayerName;
  g.color = currentColor;
  currentColourGroup = &g;
  currentLayer = &layer;
  return true;
}

void TRANS_BASE2::BeginGroup(const WString& name) {
  try {
    inBlockGroup = 1;
    if (!currentView) DefineView(u"ModelSpace", 1);
    currentView->blockGroups.emplace_back();
    BlockGroup& g = currentView->blockGroups.back();
    g.name = name;
    g.handle = entityHandle;
    if (!hyperlinkStack.empty()) g.hyperlink = hyperlinkStack.back();
    if (!hyperlinkDescriptionStack.empty()) g.hyperlinkDescription = hyperlinkDescriptionStack.back();
    currentBlockGroup = &g;
    savedLayer = currentLayer;
    savedColourGroup = currentColourGroup;
    currentLayer = nullptr;
    currentColourGroup = nullptr;
    appliedLayerName.clear();
    appliedColor = -1;
  } catch (...) {
    PrintNoticeOnce("Error in BeginGroup", ToUtf8(name));
  }
}

void TRANS_BASE2::EndGroup() {
  currentLayer = savedLayer;
  currentColourGroup = savedColourGroup;
  savedLayer = nullptr;
  savedColourGroup = nullptr;
  inBlockGroup = 0;
  appliedLayerName.clear();
  appliedColor = -1;
  currentBlockGroup = nullptr;
  currentFontGroup = nullptr;
  if (currentLayer && !currentLayer->name.empty()) {
    currentLayerName = currentLayer->name;
    appliedLayerName = currentLayer->name;
  }
  if (currentColourGroup) currentColor = appliedColor = currentColourGroup->color;
}

static void AddUsedColor(int32_t index) {
  auto& used = CurrentRun().devices.usedColors;
  if (std::find(used.begin(), used.end(), index) == used.end()) used.push_back(index);
}

int32_t TRANS_BASE2::SetColor(int32_t index) {
  try {
    if (paletteDefined) {
      if (index == backgroundIndex)
        index = contrastIndex;
      else
        AddUsedColor(index);
      entityColor = currentColor = index;
      return 0;
    }
    if (index > 7) AddUsedColor(index);
    auto& walker = CurrentRun().walker;
    if (index == 7) {
      if (walker.whiteSwapFlag) {
        walker.whiteSwapFlag = 0;
        if (colorTable.size() > 7) {
          const Rgb& c = colorTable[7];
          if (c.r == 0 && c.g == 0 && c.b == 0) return SetColorRGB(255, 255, 255);
          if (c.r == 255 && c.g == 255 && c.b == 255) return SetColorRGB(0, 0, 0);
        }
      }
    } else if (index >= 250 && index <= 255 && !walker.whiteSwapFlag) {
      static const int light[6] = {51, 91, 132, 173, 214, 255};
      static const int dark[6] = {0, 45, 91, 137, 183, 179};
      int v = grayRampLight ? light[index - 250] : dark[index - 250];
      return SetColorRGB(static_cast<int16_t>(v), static_cast<int16_t>(v), static_cast<int16_t>(v));
    }
    entityColor = currentColor = index;
  } catch (...) {
    PrintMessageOnce("Error in SetColor");
  }
  return 0;
}

int32_t TRANS_BASE2::SetColorRGB(int16_t red, int16_t green, int16_t blue) {
  for (size_t i = 0; i < colorTable.size(); ++i) {
    const Rgb& c = colorTable[i];
    if (c.r == static_cast<uint16_t>(red) && c.g == static_cast<uint16_t>(green) &&
        c.b == static_cast<uint16_t>(blue)) {
      entityColor = currentColor = static_cast<int32_t>(i);
      return static_cast<int32_t>(i);
    }
  }
  if (CanAddColors()) {
    colorTable.push_back(Rgb{static_cast<uint16_t>(red), static_cast<uint16_t>(green), static_cast<uint16_t>(blue)});
    colorCount = static_cast<int32_t>(colorTable.size());
    SetColor(colorCount - 1);
    return colorCount - 1;
  }
  int32_t best = 0;
  if (colorCount >= 2) {
    long long bestDistance = -1;
    for (int32_t i = 0; i < colorCount && i < static_cast<int32_t>(colorTable.size()); ++i) {
      long long dr = colorTable[i].r - red, dg = colorTable[i].g - green, db = colorTable[i].b - blue;
      long long d = dr * dr + dg * dg + db * db;
      if (bestDistance < 0 || d < bestDistance) {
        bestDistance = d;
        best = i;
      }
    }
  }
  SetColor(best);
  return best;
}

std::string TRANS_BASE2::GetColorName(int32_t index) const {
  if (index == 255) return "white";
  if (index == 254) return "grey";
  if (index == 0) return "black";
  if (monochrome || index < 0 || index >= static_cast<int32_t>(colorTable.size())) return "black";
  const Rgb& c = colorTable[index];
  struct Named {
    int r, g, b;
    const char* name;
  };
  static const Named names[] = {{0, 0, 0, "black"},      {0, 0, 255, "blue"},     {0, 255, 0, "green"},
                                {0, 255, 255, "cyan"},   {255, 0, 0, "red"},      {255, 0, 255, "magenta"},
                                {255, 255, 0, "yellow"}, {255, 255, 255, "white"}};
  for (const auto& n : names)
    if (c.r == n.r && c.g == n.g && c.b == n.b) return n.name;
  return FormatC("rgb(%d,%d,%d)", c.r, c.g, c.b);
}

std::string TRANS_BASE2::GetColorHex(int32_t index) const {
  const char* bg = background == 255 ? "#FFF" : "#000";
  const char* contrast = background == 255 ? "#000" : "#FFF";
  if (monochrome) return index == 0 ? bg : contrast;
  if (index < static_cast<int32_t>(colorTable.size())) {
    if (index < 0) return bg;
    const Rgb& c = colorTable[index];
    struct Named {
      int r, g, b;
      const char* hex;
    };
    static const Named names[] = {{255, 255, 255, "#FFF"}, {255, 255, 0, "#FF0"}, {255, 0, 255, "#F0F"},
                                  {255, 0, 0, "#F00"},     {0, 255, 255, "#0FF"}, {0, 255, 0, "#0F0"},
                                  {0, 0, 255, "#00F"},     {0, 0, 0, "#000"}};
    for (const auto& n : names)
      if (c.r == n.r && c.g == n.g && c.b == n.b) return n.hex;
    return FormatC("#%06X", (c.r & 0xFF) * 65536 + (c.g & 0xFF) * 256 + (c.b & 0xFF));
  }
  return index == 255 ? contrast : bg;
}

int TRANS_BASE2::ResetDrawing() {
  views.clear();
  currentView = nullptr;
  currentLayer = savedLayer = nullptr;
  currentColourGroup = savedColourGroup = nullptr;
  currentFontGroup = nullptr;
  currentBlockGroup = nullptr;
  inBlockGroup = 0;
  currentColor = -1;
  SetColor(7);
  appliedColor = -1;
  currentLayerName.clear();
  appliedLayerName.clear();
  allExtentsEmpty = markedExtentsEmpty = 1;
  for (int i = 0; i < 2; ++i) {
    allExtents[i] = markedExtents[i] = 1e20;
    allExtents[i + 2] = markedExtents[i + 2] = -1e20;
  }
  blockDepth = 0;
  textSuppressed = 0;
  recentLineCount = 0;
  hyperlinkAreas.clear();
  pendingStroke.clear();
  pendingFill.clear();
  return 0;
}

// ---------------------------------------------------------------------------------------
// Primitives
// ---------------------------------------------------------------------------------------

void TRANS_BASE2::RegisterLineWidth(DrawElement& element, double width, uint8_t fixed, int32_t viewportIndex) {
  element.width = width;
  element.fixedWidth = fixed;
  auto& used = CurrentRun().devices.usedLineWidths;
  for (const auto& u : used)
    if (u.width == width && u.viewportIndex == viewportIndex && u.fixed == fixed) return;
  used.push_back(UsedLineWidth{width, viewportIndex, fixed});
}

void TRANS_BASE2::StoreHead(DrawElement& element, const WString& linetype, double ltScale, uint8_t continuous,
                            double width, uint8_t fixed) {
  RegisterLineWidth(element, width, fixed, currentViewportIndex);
  element.linetype = linetype;
  element.linetypeScale = ltScale;
  element.continuous = continuous;
  element.viewportIndex = currentViewportIndex;
  element.fromText = CurrentRun().walker.textGeometryFlag;
  element.handle = entityHandle;
  element.blockHandle = blockHandle;
  element.className = entityClassName;
}

void TRANS_BASE2::UpdateExtents(double x, double y, bool mark) {
  const double tol = 1e-10;
  auto apply = [&](double* box) {
    if (x >= box[0] - tol && x <= box[2] + tol && y >= box[1] - tol && y <= box[3] + tol) return;
    if (box[2] >= box[0] && box[3] >= box[1]) {
      box[0] = std::min(box[0], x);
      box[1] = std::min(box[1], y);
      box[2] = std::max(box[2], x);
      box[3] = std::max(box[3], y);
    } else {
      box[0] = box[2] = x;
      box[1] = box[3] = y;
    }
  };
  if (markedExtentsEmpty) {
    if (mark) {
      markedExtents[0] = markedExtents[2] = x;
      markedExtents[1] = markedExtents[3] = y;
    }
    markedExtentsEmpty = 0;
  } else if (mark) {
    apply(markedExtents);
  }
  if (allExtentsEmpty) {
    allExtents[0] = allExtents[2] = x;
    allExtents[1] = allExtents[3] = y;
    allExtentsEmpty = 0;
  } else {
    apply(allExtents);
  }
}

void TRANS_BASE2::SetExtents(const ViewRecord& view) {
  for (int i = 0; i < 4; ++i) {
    allExtents[i] = view.extents[i];
    markedExtents[i] = view.viewBox[i];
  }
  allExtentsEmpty = 0;
}

int TRANS_BASE2::SetPathAttributes() {
  try {
    if (currentColor != entityColor) currentColor = entityColor;
    SetAttributes();
  } catch (...) {
    PrintMessageOnce("Error in SetPathAttributes");
  }
  return 0;
}

int TRANS_BASE2::DrawLine(double x1, double y1, double x2, double y2, const WString& linetype, double ltScale,
                          uint8_t continuous, double width, bool fixedWidth) {
  try {
    bool longEnough =
        (std::fabs(x1 - x2) >= minSize || std::fabs(y1 - y2) >= minSize) &&
        (std::fabs((x2 - x1) * coordinateScale) >= minSize || std::fabs((y2 - y1) * coordinateScale) >= minSize);
    if (!longEnough) return 0;
    for (int32_t i = 0; i < recentLineCount; ++i) {
      const LineElement& s = recentLines[static_cast<size_t>(i)];
      if (std::fabs(x1 - s.x1) < minSize && std::fabs(y1 - s.y1) < minSize && std::fabs(x2 - s.x2) < minSize &&
          std::fabs(y2 - s.y2) < minSize)
        return 0;
    }
    LineElement slot;
    slot.x1 = x1;
    slot.y1 = y1;
    slot.x2 = x2;
    slot.y2 = y2;
    if (recentLineCount < 5) {
      recentLines[static_cast<size_t>(recentLineCount++)] = slot;
    } else {
      for (size_t i = 0; i < 4; ++i) recentLines[i] = recentLines[i + 1];
      recentLines[4] = slot;
    }
    UpdateExtents(x1, y1, true);
    UpdateExtents(x2, y2, true);
    SetPathAttributes();
    if (!currentColourGroup) return 0;
    LineElement e;
    e.kind = 3;
    StoreHead(e, linetype, ltScale, continuous, width, fixedWidth ? 1 : 0);
    e.x1 = x1;
    e.y1 = y1;
    e.x2 = x2;
    e.y2 = y2;
    currentColourGroup->lines.push_back(std::move(e));
  } catch (...) {
    ConsoleLine("Problem in DrawLine");
  }
  return 0;
}

int TRANS_BASE2::DrawArc(const WString& linetype, uint8_t continuous, int32_t fixedWidth, double cx, double cy,
                         double radius, double startAngle, double endAngle, double ltScale, double width) {
  try {
    if (!(radius >= minSize)) return 0;
    if (startAngle < 0) startAngle += 360.0;
    if (endAngle < 0) endAngle += 360.0;
    if (startAngle > endAngle) startAngle -= 360.0;
    const double s = coordinateScale;
    const double k = 0.017453;
    UpdateExtents(s * cx + std::cos(startAngle * k) * radius * s, s * cy + std::sin(startAngle * k) * radius * s, true);
    UpdateExtents(s * cx + std::cos(endAngle * k) * radius * s, s * cy + std::sin(endAngle * k) * radius * s, true);
    SetPathAttributes();
    if (!currentColourGroup) return 0;
    ArcElement e;
    e.kind = 1;
    StoreHead(e, linetype, ltScale, continuous, width, fixedWidth ? 1 : 0);
    e.cx = s * cx;
    e.cy = s * cy;
    e.radius = s * radius;
    e.startAngle = startAngle;
    e.endAngle = endAngle;
    currentColourGroup->arcs.push_back(std::move(e));
  } catch (...) {
    ConsoleLine("Problem in DrawArc");
  }
  return 0;
}

int TRANS_BASE2::DrawCircle(uint8_t filled, const WString& linetype, uint8_t continuous, int32_t fixedWidth, double cx,
                            double cy, double radius, double ltScale, double width) {
  try {
    if (!(radius >= minSize)) return 0;
    const double s = coordinateScale;
    const double g = s * radius;
    UpdateExtents(s * cx + g, s * cy + g, true);
    UpdateExtents(s * cx - g, s * cy - g, true);
    if (!(g > minSize)) return 0;
    SetPathAttributes();
    if (!currentColourGroup) return 0;
    EllipseElement e;
    e.kind = 4;
    StoreHead(e, linetype, ltScale, continuous, width, fixedWidth ? 1 : 0);
    e.cx = s * cx;
    e.cy = s * cy;
    e.radius = g;
    e.filled = filled;
    e.written = 0;
    if (secondaryGroup) secondaryGroup->circles.push_back(e);
    currentColourGroup->circles.push_back(std::move(e));
  } catch (...) {
    ConsoleLine("Problem in DrawCircle");
  }
  return 0;
}

int TRANS_BASE2::DrawEllipse(double cx, double cy, double, double, double rotation, const WString& linetype,
                             double ltScale, uint8_t continuous, double width, int32_t fixedWidth, double majorRadius,
                             double minorRadius) {
  try {
    if (!(majorRadius >= minSize && minorRadius >= minSize)) return 0;
    const double s = coordinateScale;
    const double f = s * majorRadius, g = s * minorRadius;
    UpdateExtents(s * cx + f, s * cy + g, true);
    UpdateExtents(s * cx - f, s * cy - g, true);
    if (SupportsEllipses()) {
      if (!(minSize < g && minSize < f)) return 0;
      SetPathAttributes();
      if (!currentColourGroup) return 0;
      EllipseElement e;
      e.kind = 5;
      StoreHead(e, linetype, ltScale, continuous, width, fixedWidth ? 1 : 0);
      e.cx = s * cx;
      e.cy = s * cy;
      e.radius = f;
      e.radius2 = g;
      e.rotation = rotation * 57.29578;
      if (secondaryGroup) secondaryGroup->circles.push_back(e);
      currentColourGroup->circles.push_back(std::move(e));
      return 0;
    }
    SetPathAttributes();
    if (!currentColourGroup) return 0;
    PolylineElement p;
    p.kind = 2;
    StoreHead(p, linetype, ltScale, continuous, width, fixedWidth ? 1 : 0);
    for (double t = 0.0; t <= 6.283185; t += 0.098174765625) {
      p.points.push_back(
          DrawPoint{s * cx + std::cos(t) * std::cos(rotation) * f + std::sin(t) * std::cos(rotation - 1.570796) * g,
                    s * cy + std::cos(t) * std::sin(rotation) * f + std::sin(t) * std::sin(rotation - 1.570796) * g});
    }
    p.pointCount = static_cast<int32_t>(p.points.size());
    p.closed = 1;
    p.hatchCode = 0;
    if (!hyperlink.empty()) p.hyperlink = ToUtf8(hyperlink);
    if (secondaryGroup) secondaryGroup->polylines.push_back(p);
    currentColourGroup->polylines.push_back(std::move(p));
  } catch (...) {
    ConsoleLine("Problem in DrawEllipse");
  }
  return 0;
}

int TRANS_BASE2::DrawPolyline(const std::vector<DrawPoint>& points, uint8_t fill, const WString& linetype,
                              double ltScale, uint8_t continuous, double width, int32_t fixedWidth) {
  try {
    SetPathAttributes();
    if (points.size() < 2 || !currentColourGroup) return 0;
    const double s = coordinateScale;
    PolylineElement p;
    p.kind = 2;
    p.points.push_back(DrawPoint{points[0].x * s, points[0].y * s});
    p.closed =
        (points.size() >= 4 && points.front().x == points.back().x && points.front().y == points.back().y) ? 1 : 0;
    DrawPoint lastKept = points[0];
    bool lastSkipped = false;
    const bool layerUsed = currentLayer && currentLayer->used;
    for (size_t i = 1; i < points.size(); ++i) {
      UpdateExtents(points[i].x, points[i].y, true);
      if (std::fabs(points[i].x - lastKept.x) >= 1e-4 || std::fabs(points[i].y - lastKept.y) >= 1e-4 || layerUsed) {
        p.points.push_back(DrawPoint{points[i].x * s, points[i].y * s});
        lastKept = points[i];
        lastSkipped = false;
      } else {
        lastSkipped = true;
      }
    }
    if (lastSkipped) p.points.push_back(DrawPoint{points.back().x * s, points.back().y * s});
    StoreHead(p, linetype, ltScale, continuous, width, fixedWidth ? 1 : 0);
    p.pointCount = static_cast<int32_t>(p.points.size());
    p.hatchCode = CurrentRun().walker.hatchCode;
    if (!hyperlink.empty()) p.hyperlink = ToUtf8(hyperlink);
    if (dv::equalsIgnoreCaseUtf8(p.handle, areaHandle) && area > 0) p.area = area;
    if (dv::equalsIgnoreCaseUtf8(p.className, "AcDbViewport")) {
      std::array<double, 4> box{1e300, 1e300, -1e300, -1e300};
      for (const auto& q : p.points) {
        box[0] = std::min(box[0], q.x);
        box[1] = std::min(box[1], q.y);
        box[2] = std::max(box[2], q.x);
        box[3] = std::max(box[3], q.y);
      }
      viewportFrames.push_back(box);
    }
    if (secondaryGroup) secondaryGroup->polylines.push_back(p);
    if (fill)
      currentColourGroup->fills.push_back(std::move(p));
    else
      currentColourGroup->polylines.push_back(std::move(p));
  } catch (...) {
    PrintMessageOnce("Problem in DrawPolyline");
  }
  return 0;
}

static int32_t ImageTypeOf(const std::string& fileName) {
  std::string ext = LowerCaseExtension(fileName);
  if (ext == ".png") return 1;
  if (ext == ".gif") return 2;
  if (ext == ".jpg" || ext == ".jpeg") return 3;
  if (ext == ".tif" || ext == ".tiff") return 4;
  if (ext == ".bmp") return 5;
  return 0;
}

static bool FlipImageFile(const std::string& fileName);

int TRANS_BASE2::DrawImage(const std::string& fileName, int32_t pixelWidth, int32_t pixelHeight, double x1, double y1,
                           double x2, double y2, const std::vector<DrawPoint>& clipPoints, uint8_t temporaryFile,
                           double rotation) {
  try {
    if (y1 > y2) {
      FlipImageFile(fileName);
      std::swap(y1, y2);
    }
    SetPathAttributes();
    ImageElement e;
    e.x1 = x1;
    e.y1 = y1;
    e.x2 = x2;
    e.y2 = y2;
    e.pixelWidth = pixelWidth;
    e.pixelHeight = pixelHeight;
    e.imageType = ImageTypeOf(fileName);
    e.fileName = fileName;
    e.temporaryFile = temporaryFile;
    e.imageRotation = rotation;
    if (clipPoints.empty()) {
      UpdateExtents(x1, y1, false);
      UpdateExtents(x2, y2, false);
    } else {
      for (const auto& c : clipPoints) UpdateExtents(c.x, c.y, true);
    }
    double sx = pixelWidth != 0 ? (x2 - x1) / pixelWidth : 0.0;
    double sy = pixelHeight != 0 ? (y2 - y1) / pixelHeight : 0.0;
    e.scale = std::min(sx, sy);
    e.clipPoints = clipPoints;
    SetPathAttributes();
    if (currentColourGroup) currentColourGroup->images.push_back(std::move(e));
  } catch (...) {
    ConsoleLine("Problem in DrawImage");
  }
  return 0;
}

bool TRANS_BASE2::AddPoint(double x, double y) {
  SetPathAttributes();
  if (currentColourGroup) currentColourGroup->points.push_back(DrawPoint{x * coordinateScale, y * coordinateScale});
  return true;
}

void TRANS_BASE2::AddTextLabel(const WString& text, double x, double y, double x2, double y2, uint8_t used) {
  CurrentRun().devices.textLabels.push_back(
      TextLabel{text, x * coordinateScale, y * coordinateScale, x2 * coordinateScale, y2 * coordinateScale, used});
}

// Stores one element of a pending path: its head (kind, linetype, width), the points
// the caller's fill copies and the current hyperlink. True (after an error line) when
// there is no destination list.
template <class Element, class FillPoints>
bool TRANS_BASE2::StorePendingElement(std::vector<Element>* destination, const char* caller, int32_t kind,
                                      const WString& linetype, int32_t fixedWidth, double ltScale, double width,
                                      FillPoints fillPoints) {
  if (!destination) {
    PrintMessageOnce(std::string("NULL Path in ") + caller);
    return true;
  }
  try {
    Element e;
    e.kind = kind;
    StoreHead(e, linetype, ltScale, 0, width, fixedWidth ? 1 : 0);
    e.fromText = 0;
    fillPoints(e);
    if (!hyperlink.empty()) e.hyperlink = ToUtf8(hyperlink);
    destination->push_back(std::move(e));
  } catch (...) {
    ConsoleLine(std::string("Problem in ") + caller);
  }
  return false;
}

bool TRANS_BASE2::AddLine(std::vector<DrawPoint>& pending, std::vector<LineElement>* destination,
                          const WString& linetype, int32_t fixedWidth, double ltScale, double width) {
  return StorePendingElement(destination, "AddLine", 3, linetype, fixedWidth, ltScale, width, [&](LineElement& e) {
    e.x1 = pending[0].x;
    e.y1 = pending[0].y;
    e.x2 = pending[1].x;
    e.y2 = pending[1].y;
  });
}

bool TRANS_BASE2::AddPolyline(std::vector<DrawPoint>& pending, std::vector<PolylineElement>* destination,
                              const WString& linetype, int32_t fixedWidth, double ltScale, double width) {
  return StorePendingElement(destination, "AddPolyline", 2, linetype, fixedWidth, ltScale, width,
                             [&](PolylineElement& e) {
                               e.points = pending;
                               e.pointCount = static_cast<int32_t>(pending.size());
                             });
}

bool TRANS_BASE2::FlushPendingPath(const WString& linetype, int32_t fixedWidth, double ltScale, double width) {
  if (pendingStroke.size() < 2 && pendingFill.size() < 2) return false;
  if (pendingStroke.size() == 2)
    AddLine(pendingStroke, currentColourGroup ? &currentColourGroup->lines : nullptr, linetype, fixedWidth, ltScale,
            width);
  else if (pendingStroke.size() >= 3)
    AddPolyline(pendingStroke, currentColourGroup ? &currentColourGroup->polylines : nullptr, linetype, fixedWidth,
                ltScale, width);
  if (pendingFill.size() >= 3)
    AddPolyline(pendingFill, currentColourGroup ? &currentColourGroup->fills : nullptr, WString(), 0, 1.0, 0.0);
  pendingStroke.clear();
  pendingFill.clear();
  return true;
}

// ---------------------------------------------------------------------------------------
// View fitting, number formats, unit tables
// ---------------------------------------------------------------------------------------

bool TRANS_BASE2::FitViewsToFrame(bool flag) {
  const double W = frameWidth, H = frameHeight;
  const bool dbg = CurrentRun().debug;
  auto boxText = [](const double* b) {
    return FormatNumber(b[0], false, 6) + "/" + FormatNumber(b[1], false, 6) + "  " + FormatNumber(b[2], false, 6) +
           "/" + FormatNumber(b[3], false, 6);
  };
  for (auto& view : views) {
    if (CurrentRun().verbose) ConsoleLine("View: " + ToUtf8(view.name));
    if (dbg) ConsoleLine("       Extents: " + boxText(view.extents));
    double DX = view.extents[2] - view.extents[0];
    double DY = view.extents[3] - view.extents[1];
    double SX = W / DX, SY = H / DY;
    double l = std::min(SX, SY);
    // A view that is empty (or degenerate in both directions) is left unscaled, so
    // that no infinite or undefined coordinate reaches a document.
    if (!std::isfinite(l) || !(l > 0)) {
      if (std::isfinite(SX) && SX > 0)
        l = SX;
      else if (std::isfinite(SY) && SY > 0)
        l = SY;
      else
        l = 1.0;
    }
    if (!std::isfinite(DX)) DX = 0;
    if (!std::isfinite(DY)) DY = 0;
    if (dbg) ConsoleLine("Scale: " + FormatNumber(l, false, 6));
    double mw = view.worldExtents[2] - view.worldExtents[0];
    double mh = view.worldExtents[3] - view.worldExtents[1];
    double ms = std::min(W / mw, H / mh);
    modelScale = std::isfinite(ms) ? ms : 1.0;
    double CX = (view.extents[0] + view.extents[2]) * 0.5, CY = (view.extents[1] + view.extents[3]) * 0.5;
    double LLX = W * 0.5 - l * DX * 0.5, LLY = H * 0.5 - l * DY * 0.5;
    if (dbg) {
      ConsoleLine("DX: " + FormatNumber(DX, false, 6) + "    DY: " + FormatNumber(DY, false, 6));
      ConsoleLine("SX: " + FormatNumber(SX, false, 6) + "    SY: " + FormatNumber(SY, false, 6));
      ConsoleLine("");
      ConsoleLine("Existing Frame");
      ConsoleLine("CX: " + FormatNumber(CX, false, 6) + "    CY: " + FormatNumber(CY, false, 6));
      ConsoleLine("LLX: " + FormatNumber(CX - l * DX * 0.5, false, 6) +
                  "    LLY: " + FormatNumber(CY - l * DY * 0.5, false, 6));
      ConsoleLine("");
      ConsoleLine("Recentered Frame");
      ConsoleLine("CX: " + FormatNumber(W * 0.5, false, 6) + "    CY: " + FormatNumber(H * 0.5, false, 6));
      ConsoleLine("LLX: " + FormatNumber(LLX, false, 6) + "    LLY: " + FormatNumber(LLY, false, 6));
    }
    double minX = std::isfinite(view.extents[0]) ? view.extents[0] : 0.0;
    double minY = std::isfinite(view.extents[1]) ? view.extents[1] : 0.0;
    double bx = LLX - l * minX, by = LLY - l * minY;
    TransformLayerList(l, bx, view.layers, by);
    for (auto& g : view.blockGroups) TransformLayerList(l, bx, g.layers, by);
    for (auto& f : viewportFrames) {
      f[0] = l * f[0] + bx;
      f[1] = l * f[1] + by;
      f[2] = l * f[2] + bx;
      f[3] = l * f[3] + by;
    }
    for (auto& t : CurrentRun().devices.textLabels) {
      t.x = l * t.x + bx;
      t.y = l * t.y + by;
    }
    double nb[4] = {LLX, LLY, LLX + l * DX, LLY + l * DY};
    if (dbg) ConsoleLine("       Extents: " + boxText(view.extents));
    for (int i = 0; i < 4; ++i) view.extents[i] = view.viewBox[i] = nb[i];
    if (dbg) {
      ConsoleLine("       Extents: " + boxText(view.extents));
      ConsoleLine("       ViewBox: " + boxText(view.viewBox));
    }
    for (int i = 0; i < 4; ++i) markedExtents[i] = view.viewBox[i];
  }
  return OutputDrawing(flag);
}

void TRANS_BASE2::TransformLayerList(double a, double bx, std::list<LayerRecord>& layers, double by) {
  auto tp = [&](DrawPoint& p) {
    p.x = a * p.x + bx;
    p.y = a * p.y + by;
  };
  for (auto& layer : layers) {
    for (auto& g : layer.groups) {
      for (auto& p : g.polylines)
        for (auto& q : p.points) tp(q);
      for (auto& p : g.fills)
        for (auto& q : p.points) tp(q);
      for (auto& l : g.lines) {
        l.x1 = a * l.x1 + bx;
        l.y1 = a * l.y1 + by;
        l.x2 = a * l.x2 + bx;
        l.y2 = a * l.y2 + by;
      }
      for (auto& c : g.arcs) {
        c.cx = a * c.cx + bx;
        c.cy = a * c.cy + by;
        c.radius *= a;
      }
      for (auto& c : g.circles) {
        c.cx = a * c.cx + bx;
        c.cy = a * c.cy + by;
        c.radius *= a;
        if (c.kind == 5) c.radius2 *= a;
      }
      for (auto& p : g.points) tp(p);
      for (auto& f : g.fontGroups) {
        if (f.texts.empty()) continue;
        f.fontHeight *= a;
        for (auto& t : f.texts) {
          t.x = a * t.x + bx;
          t.y = a * t.y + by;
          t.alignX = a * t.alignX + bx;
          t.alignY = a * t.alignY + by;
        }
      }
      for (auto& im : g.images) {
        for (auto& c : im.clipPoints) tp(c);
        im.x1 = a * im.x1 + bx;
        im.y1 = a * im.y1 + by;
        im.x2 = a * im.x2 + bx;
        im.y2 = a * im.y2 + by;
        im.scale *= a;
      }
    }
  }
}

// Fixed notation; zeros are trimmed only after a decimal point, then a bare point.
static std::string CoordinateText(double value, int precision) {
  if (!std::isfinite(value)) value = 0.0;
  if (precision < 0) precision = 0;
  if (precision > 20) precision = 20;
  std::string s = FormatC("%.*f", precision, value);
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  if (s.size() > 49) s.resize(49);
  return s;
}

const char* TRANS_BASE2::p2x(double value) {
  ++coordinateCount;
  xText = CoordinateText(value, coordinatePrecision);
  return xText.c_str();
}

const char* TRANS_BASE2::p2y(double value) {
  yText = CoordinateText(value, coordinatePrecision);
  return yText.c_str();
}

std::string TRANS_BASE2::GetUnitFormatName() const {
  static const char* names[] = {"Scientific", "Decimal", "Engineering", "Architectural", "Fractional"};
  if (linearUnitFormat >= 1 && linearUnitFormat <= 5) return names[linearUnitFormat - 1];
  return std::string();
}

std::string TRANS_BASE2::GetUnitsName() const {
  static const char* names[] = {"Undefined",   "Inches",         "Feet",           "Miles",          "Millimeters",
                                "Centimeters", "Meters",         "Kilometers",     "Microinches",    "Mils",
                                "Yards",       "Angstroms",      "Nanometers",     "Microns",        "Decimeters",
                                "Dekameters",  "Hectometers",    "Gigameters",     "Astronomical",   "LightYears",
                                "Parsecs",     "US Survey Feet", "US Survey Inch", "US Survey Yard", "US Survey Mile"};
  if (insertionUnits >= 0 && insertionUnits <= 24) return names[insertionUnits];
  return std::string();
}

bool TRANS_BASE2::GetPaperSizeForType(int32_t type, int32_t format, int32_t orient, double& width,
                                      double& height) const {
  static const double sizes[18][2] = {{8.5, 11},  {11, 17},   {17, 22},   {22, 34},   {34, 44},   {841, 1189},
                                      {594, 841}, {420, 594}, {297, 420}, {210, 297}, {148, 210}, {9, 12},
                                      {12, 18},   {18, 24},   {24, 36},   {36, 48},   {30, 36},   {8.5, 14}};
  if (type < 1 || type > 18) return false;
  double s = sizes[type - 1][0], l = sizes[type - 1][1];
  if (format == kFormatPdf) {
    double f = (type >= 6 && type <= 11) ? 2.834645669291339 : 72.0;
    s *= f;
    l *= f;
  }
  if (orient == 1) {
    width = l;
    height = s;
  } else {
    width = s;
    height = l;
  }
  return true;
}

bool TRANS_BASE2::GetPaperSize(double& width, double& height) {
  int32_t orient = orientation;
  if (orient == -1)
    orient = std::fabs(allExtents[3] - allExtents[1]) <= std::fabs(allExtents[2] - allExtents[0]) ? 1 : 0;
  return GetPaperSizeForType(paperType, GetFormatCode(), orient, width, height);
}

void TRANS_BASE2::SetLineWidthScale(double value) {
  if (value >= 0.01) {
    lineWidthScale = value;
  } else {
    lineWidthScale = 0.01;
    PrintMessageOnce("LineWidthScale out of bounds. Limitted to 0.01. Was " + FormatNumber(value, false, 6));
  }
}

bool TRANS_BASE2::InitLineWeights() {
  static const std::pair<int32_t, int> keys[14] = {{0, 0},    {13, 1},   {30, 2},   {40, 3},  {53, 4},
                                                   {70, 5},   {80, 6},   {100, 7},  {106, 8}, {120, 9},
                                                   {140, 10}, {158, 11}, {200, 14}, {211, 15}};
  for (const auto& [key, entry] : keys) lineWeights[key] = CurrentRun().engine.penTable[entry];
  return true;
}

// ---------------------------------------------------------------------------------------
// Text primitive and font mapping
// ---------------------------------------------------------------------------------------

int TRANS_BASE2::DrawText(double x, double y, double alignX, double alignY, const WString& text, double rotation,
                          double widthFactor, double secondFactor, const std::string& fontFile,
                          const std::string& alternativeFont, double height, uint8_t bold, uint8_t italic,
                          int32_t decoration, uint8_t isLabel) {
  try {
    if (textSuppressed || minTextHeight > height * coordinateScale) return 0;
    std::string lower = LowerAscii(ToUtf8(text));
    if (lower.rfind("xref", 0) == 0 && lower.find(".dwg", 1) != std::string::npos) return 0;
    std::string narrow = EscapeUnicode(false, text, "\\u", "");
    ReplaceAll(narrow, "\\u0004", " ");
    if (narrow.empty()) return 0;
    SetPathAttributes();
    if (!currentColourGroup) return 0;
    std::string family;
    if (!fontFile.empty()) {
      auto it = fontMap.find(Utf8ToUtf16(LowerAscii(fontFile)));
      family = it != fontMap.end() ? ToUtf8(it->second.mapped) : fontFile;
    } else {
      family = defaultFontName;
    }
    family = TrimBlanks(family);
    if (CurrentRun().debug) ConsoleLine("     Using Font Name: " + family);
    WString t = text;
    static const char16_t* const pairs[16][2] = {
        {u"%2Edwg", u".dwg"}, {u"%2Edxf", u".dxf"}, {u"%2Edgn", u".dgn"}, {u"\\'", u"'"},
        {u"\\\"", u"\""},     {u"''", u"\""},       {u"\\(", u"("},       {u"\\)", u")"},
        {u"\\U+", u"**u"},    {u"\\'", u"**'"},     {u"\\\"", u"**\""},   {u"\\", u"\\\\"},
        {u"**u", u"\\u"},     {u"**'", u"\\'"},     {u"**\"", u"\\\""},   {u"\\\\M+19900", u"\\u2122"}};
    for (const auto& p : pairs) ReplaceAllW(t, p[0], p[1]);
    const double s = coordinateScale;
    UpdateExtents(s * x, s * y, true);
    TextFontGroup* group = SetFont(family, alternativeFont, height * s);
    if (!group) return 0;
    currentFontGroup = group;
    TextElement e;
    e.x = s * x;
    e.y = s * y;
    e.alignX = alignX;
    e.alignY = alignY;
    e.text = t;
    e.tag = attributeTag;
    e.invisible = attributeInvisible;
    e.rotation = rotation;
    e.widthFactor = widthFactor;
    e.handle = entityHandle;
    e.blockHandle = blockHandle;
    e.className = entityClassName;
    e.bold = bold;
    e.italic = italic;
    e.decoration = decoration;
    e.isLabel = isLabel;
    group->texts.push_back(std::move(e));
    // Far corner estimate for the extents.
    double H = height * s;
    double k = secondFactor != 0 ? widthFactor / secondFactor : widthFactor;
    double th = rotation * 0.017453;
    size_t para = t.find(u"\\P");
    double c = para != WString::npos ? static_cast<double>(para) : static_cast<double>(t.size());
    double d = static_cast<double>(std::count(t.begin(), t.end(), u'.'));
    if (para == WString::npos) d = std::min(d, c);
    double n = std::trunc(c - 0.5 * d);
    double fx = (0.8 * std::sin(th) * H * k + std::cos(th) * H * k * 0.67 * n) * s * 0.6 + s * x;
    double fy = (std::sin(th) * H * k * 0.67 * n + std::cos(th) * H * k * 0.8) * s * 0.6 + s * y;
    if (std::isfinite(fx) && std::isfinite(fy)) UpdateExtents(fx, fy, true);
  } catch (...) {}
  return 0;
}

TextFontGroup* TRANS_BASE2::SetFont(const std::string& nameIn, const std::string& alternative, double height) {
  try {
    std::string name = LowerAscii(nameIn) == "txt" ? defaultFontName : nameIn;
    if (currentFontGroup && currentFontGroup->fontName == name && currentFontGroup->fontHeight == height)
      return currentFontGroup;
    if (!currentColourGroup) return nullptr;
    for (auto& g : currentColourGroup->fontGroups)
      if (g.fontName == name && g.fontHeight == height) return &g;
    TextFontGroup g;
    g.fontName = name;
    g.originalFontName = alternative;
    g.fontHeight = height;
    currentColourGroup->fontGroups.push_back(std::move(g));
    return &currentColourGroup->fontGroups.back();
  } catch (...) {
    PrintMessageOnce("Error in SetFont");
    return nullptr;
  }
}

bool TRANS_BASE2::FindFontMapping(const WString& name, WString& second, double& a, double& b) {
  auto pass = [&](const WString& what) {
    for (const auto& [key, entry] : fontMap) {
      if (CurrentRun().debug) ConsoleLine("Checking " + ToUtf8(key) + " against " + ToUtf8(what));
      if (dv::equalsIgnoreCase(key, what)) {
        second = entry.mapped;
        a = entry.first;
        b = entry.second;
        return true;
      }
    }
    return false;
  };
  if (pass(name)) return true;
  if (!second.empty()) {
    WString copy = second;
    return pass(copy);
  }
  return false;
}

bool TRANS_BASE2::IsStrokeFont(const WString& file) const {
  WString name = TrimW(file);
  int32_t p = LastPathSeparator(name);
  if (p >= 0) name = name.substr(static_cast<size_t>(p) + 1);
  if (name.empty()) return false;
  std::string n = ToUtf8(name);
  return ListContainsIgnoreCase(strokeFonts, n);
}

std::string TRANS_BASE2::FontMapPath() const {
  return CurrentRun().engine.programDirectory + "dv_font_map.txt";
}

std::string TRANS_BASE2::UnmappedFontsPath() const {
  return ReportDirectory() + "dv_unmapped_fonts.txt";
}

// Locale-free reading of a decimal number; unreadable text reads as 0.
static double ReadDecimal(const std::string& text) {
  std::string t = TrimBlanks(text);
  if (t.empty()) return 0.0;
  size_t i = 0;
  bool neg = false;
  if (t[i] == '+' || t[i] == '-') neg = t[i++] == '-';
  double value = 0.0;
  bool digits = false;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
    value = value * 10 + (t[i++] - '0');
    digits = true;
  }
  if (i < t.size() && t[i] == '.') {
    ++i;
    double f = 0.1;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
      value += (t[i++] - '0') * f;
      f *= 0.1;
      digits = true;
    }
  }
  if (!digits || i != t.size()) return 0.0;
  return neg ? -value : value;
}

void TRANS_BASE2::LoadFontMapText(const std::string& utf8) {
  WString content = Utf8ToUtf16(utf8);
  bool strokeSection = false;
  WString line;
  auto handle = [&](const WString& l) {
    std::string lower = LowerAscii(ToUtf8(l));
    if (lower.rfind("[stroke]", 0) == 0) {
      strokeSection = true;
      return;
    }
    if (lower.rfind("[map]", 0) == 0) {
      strokeSection = false;
      return;
    }
    if (strokeSection) {
      std::string s = LowerAscii(TrimBlanks(ToUtf8(l)));
      if (!s.empty()) strokeFonts.push_back(s);
      return;
    }
    std::string n = ToUtf8(l);
    size_t arrow = n.find("==>");
    if (arrow == std::string::npos) return;
    std::string mapping = n, numbers;
    size_t at = n.find('@', 1);
    if (at != std::string::npos) {
      mapping = n.substr(0, at);
      numbers = n.substr(at + 1);
    }
    arrow = mapping.find("==>");
    if (arrow == std::string::npos) return;
    std::string key = TrimBlanks(mapping.substr(0, arrow));
    std::string mapped = TrimBlanks(mapping.substr(arrow + 3));
    double first = 1.0, second;
    bool hasSecond = false;
    if (at != std::string::npos) {
      size_t comma = numbers.find(',');
      if (comma != std::string::npos) {
        first = ReadDecimal(numbers.substr(0, comma));
        second = ReadDecimal(numbers.substr(comma + 1));
        hasSecond = true;
      } else {
        first = ReadDecimal(numbers);
      }
    }
    if (!hasSecond) second = first;
    WString wkey = Utf8ToUtf16(key);
    if (fontMap.find(wkey) == fontMap.end()) fontMap[wkey] = FontMapEntry{Utf8ToUtf16(mapped), first, second};
  };
  for (char16_t c : content) {
    if (c > 0x1F) {
      line += c;
    } else if (!line.empty()) {
      handle(line);
      line.clear();
    }
  }
}

void TRANS_BASE2::LoadFontMap() {
  std::ifstream in(FontMapPath(), std::ios::binary);
  if (!in) return;
  std::stringstream ss;
  ss << in.rdbuf();
  LoadFontMapText(ss.str());
}

void TRANS_BASE2::LoadUnmappedFonts() {
  std::ifstream in(UnmappedFontsPath(), std::ios::binary);
  if (!in) return;
  std::string line;
  while (std::getline(in, line)) {
    WString name = Utf8ToUtf16(TrimBlanks(line));
    if (std::find(unmappedFonts.begin(), unmappedFonts.end(), name) == unmappedFonts.end())
      unmappedFonts.push_back(name);
  }
}

void TRANS_BASE2::WriteUnmappedFonts() {
  if (unmappedFonts.empty()) return;
  if (CurrentRun().debug) {
    ConsoleLine("");
    ConsoleLine("Unmapped Fonts\n==============");
    for (const auto& n : unmappedFonts) ConsoleLine("   " + ToUtf8(n));
  }
  std::string text;
  for (const auto& n : unmappedFonts) text += ToUtf8(n) + "\n";
  dv::writeFileReplacing(UnmappedFontsPath(), text);
}

// ---------------------------------------------------------------------------------------
// Rooms, name lists, pages, CSV
// ---------------------------------------------------------------------------------------

static void SetList(std::vector<std::string>& list, const WString& text) {
  list.clear();
  SplitList(ToUtf8(text), list);
}

static void RebuildPairs(TRANS_BASE2& d) {
  d.textRoomLayerPairs.clear();
  for (const auto& t : d.textLayers)
    for (const auto& r : d.roomLayers) d.textRoomLayerPairs.insert({UpperAscii(t), UpperAscii(r)});
}

void TRANS_BASE2::SetRoomLayers(const WString& text) {
  SetList(roomLayers, text);
  RebuildPairs(*this);
}
void TRANS_BASE2::SetTextLayers(const WString& text) {
  SetList(textLayers, text);
  RebuildPairs(*this);
}
void TRANS_BASE2::SetAllButTheseLayers(const WString& text) {
  SetList(allButTheseLayers, text);
}
void TRANS_BASE2::SetOnlyTheseLayers(const WString& text) {
  SetList(onlyTheseLayers, text);
}
void TRANS_BASE2::SetNeverTheseLayers(const WString& text) {
  SetList(neverTheseLayers, text);
}
void TRANS_BASE2::SetAlsoTheseLayers(const WString& text) {
  SetList(alsoTheseLayers, text);
}

void TRANS_BASE2::SetBlockNames(const WString& text) {
  blockNameText = dv::upperCaseUtf16(text);
  PrintNoticeOnce("BlockName List", ToUtf8(blockNameText));
  blockNames.clear();
  SplitList(ToUtf8(blockNameText), blockNames);
}

static std::vector<std::pair<double, double>> PolygonOf(const PolylineElement& p) {
  std::vector<std::pair<double, double>> poly;
  for (const auto& q : p.points) poly.emplace_back(q.x, q.y);
  return poly;
}

bool TRANS_BASE2::FindRoomLabel(PolylineElement& room, const std::string& textLayer, std::string& label) {
  const auto poly = PolygonOf(room);
  bool found = false;
  for (auto& l : CurrentRun().devices.textLabels) {
    if (PointInPolygon(l.x, l.y, poly)) {
      l.used = 1;
      // The label is handed back with the answer.
      label = ToUtf8(l.text);
      return true;
    }
    l.used = 0;
  }
  if (!currentView) return false;
  for (auto& layer : currentView->layers) {
    if (!dv::equalsIgnoreCaseUtf8(ToUtf8(layer.name), textLayer)) continue;
    layer.used = 1;
    for (auto& g : layer.groups)
      for (auto& fg : g.fontGroups)
        for (auto& t : fg.texts) {
          if (!t.isLabel) continue;
          if (PointInPolygon(t.x, t.y, poly)) {
            label = ToUtf8(t.text);
            t.used = 1;
            found = true;
          } else {
            t.used = 0;
          }
        }
  }
  if (found) return true;
  for (auto& bg : currentView->blockGroups) {
    for (auto& layer : bg.layers) {
      std::string n = ToUtf8(layer.name);
      if (n != textLayer && n != "0") continue;
      for (auto& g : layer.groups)
        for (auto& fg : g.fontGroups)
          for (auto& t : fg.texts) {
            bool counts =
                t.isLabel || (!roomLabelTagText.empty() &&
                              std::find(roomLabelTags.begin(), roomLabelTags.end(), t.tag) != roomLabelTags.end());
            if (!counts) continue;
            if (PointInPolygon(t.x, t.y, poly)) {
              label = ToUtf8(t.text);
              PrintVerbose("rmId: " + label);
              t.used = 1;
              return true;
            }
          }
    }
  }
  return false;
}

void TRANS_BASE2::CollectLabelTexts(std::vector<std::string>& out) {
  if (!currentView) return;
  auto visit = [&](LayerRecord& layer) {
    if (!ListContains(textLayers, ToUtf8(layer.name))) return;
    layer.used = 1;
    for (auto& g : layer.groups)
      for (auto& fg : g.fontGroups)
        for (auto& t : fg.texts) {
          if (!t.isLabel) continue;
          std::string s = ToUtf8(t.text);
          if (!ListContains(out, s)) out.push_back(s);
        }
  };
  for (auto& l : currentView->layers) visit(l);
  for (auto& bg : currentView->blockGroups)
    for (auto& l : bg.layers) visit(l);
}

void TRANS_BASE2::WriteRoomLabelReport() {
  if (roomLayers.empty() || textLayers.empty() || !currentView) return;
  linkedLabels_.clear();
  duplicateCounter_ = 0;
  std::vector<std::string> candidates;
  CollectLabelTexts(candidates);
  std::string path = ToUtf8(outputFilePath);
  size_t dot = path.rfind('.');
  std::string reportPath = (dot == std::string::npos ? path : path.substr(0, dot)) + ".rl";
  std::string out = path + "  Version:2\n[LINKED]\n";
  bool any = false;
  auto visit = [&](LayerRecord& layer, const std::string& roomLayer) {
    if (!dv::equalsIgnoreCaseUtf8(ToUtf8(layer.name), roomLayer)) return;
    layer.used = 1;
    for (auto& g : layer.groups)
      for (auto& poly : g.polylines)
        for (const auto& textLayer : textLayers) {
          std::string label;
          if (!FindRoomLabel(poly, textLayer, label)) continue;
          if (ListContains(linkedLabels_, label)) {
            ++duplicateCounter_;
            std::string suffix = CurrentRun().engine.duplicateSuffixTemplate;
            ReplaceAll(suffix, "%DCNT", std::to_string(duplicateCounter_));
            label += suffix;
          }
          linkedLabels_.push_back(label);
          poly.roomLabel = label;
          poly.linked = 1;
          std::string id, cleaned;
          MakeUniqueId(label, id, cleaned);
          out += id + "," + poly.handle + "," + FormatC(poly.area <= 100 ? "%.2f" : "%.0f", poly.area) + ",\"" +
                 cleaned + "\"\n";
          any = true;
          candidates.erase(std::remove(candidates.begin(), candidates.end(), label), candidates.end());
        }
  };
  for (const auto& roomLayer : roomLayers)
    for (auto& layer : currentView->layers) visit(layer, roomLayer);
  for (const auto& roomLayer : roomLayers)
    for (auto& bg : currentView->blockGroups)
      for (auto& layer : bg.layers) visit(layer, roomLayer);
  if (!any) out += "** empty **\n";
  out += "[UNLINKED]\n";
  if (candidates.empty()) out += "** empty **\n";
  for (const auto& c : candidates) out += c + "\n";
  dv::writeFileReplacing(reportPath, out);
}

void TRANS_BASE2::MarkRoomLayers() {
  if (roomLayers.empty() || !textLayers.empty() || !roomOption) return;
  auto visit = [&](LayerRecord& layer) {
    if (!ListContains(roomLayers, ToUtf8(layer.name))) return;
    layer.used = 0;
    for (auto& g : layer.groups)
      for (auto& p : g.polylines)
        if (p.closed) p.standalone = 1;
  };
  for (auto& v : views) {
    for (auto& l : v.layers) visit(l);
    for (auto& bg : v.blockGroups)
      for (auto& l : bg.layers) visit(l);
  }
}

void TRANS_BASE2::MakeUniqueId(const std::string& name, std::string& id, std::string& cleaned) {
  id = name;
  cleaned = name;
  for (char& c : id)
    if (static_cast<unsigned char>(c) >= 0x80 || static_cast<unsigned char>(c) < 32) c = '_';
  for (char& c : cleaned)
    if (static_cast<unsigned char>(c) < 32) c = '_';
  size_t pos = 0;
  while ((pos = id.find("&#x", pos)) != std::string::npos) {
    if (pos + 8 < id.size() && id[pos + 8] == ';') {
      id[pos] = '_';
      id.erase(pos + 1, 7);
    }
    ++pos;
  }
  for (char& c : id)
    if (std::string("*%^$#@! ").find(c) != std::string::npos) c = '_';
  while (ListContains(usedIds, id)) id += "_";
  usedIds.push_back(id);
}

void TRANS_BASE2::WriteCsvRecord(int32_t number, const std::string& handle, const std::string& secondHandle,
                                 std::string className) {
  if (className.rfind("AcDb", 0) == 0) className = className.substr(4);
  if (csvFailed || !allHandles) return;
  if (!csvOpen) {
    std::string path = ToUtf8(outputFilePath);
    std::string ext = DottedExtension(path);
    if (!ext.empty() && ext[0] == '.' && path.size() >= 4) path = path.substr(0, path.size() - 4);
    csvPath = path + ".csv";
    // Probe that the file can be created.
    if (!dv::writeFileReplacing(csvPath, std::string())) {
      csvFailed = 1;
      return;
    }
    csvOpen = true;
  }
  std::string group = currentAttributeGroupName.empty()
                          ? std::string()
                          : ToUtf8(currentAttributeGroupName) + "_" + std::to_string(attributeGroupCounter);
  csvBuffer +=
      "vz_" + std::to_string(number) + "," + handle + "," + secondHandle + "," + className + ",\"" + group + "\"\n";
}

void TRANS_BASE2::FlushCsv() {
  if (csvOpen && !csvFailed) dv::writeFileReplacing(csvPath, csvBuffer);
}

int32_t TRANS_BASE2::AddPage(const WString& name, const WString& path) {
  WString file = path;
  int32_t p = LastPathSeparator(path);
  if (p >= 0 && path.size() >= 3) file = path.substr(static_cast<size_t>(p) + 1);
  pages.emplace_back(name, file);
  return static_cast<int32_t>(pages.size());
}

int32_t TRANS_BASE2::FindPageByName(const std::string& name) const {
  for (size_t i = 0; i < pages.size(); ++i)
    if (dv::equalsIgnoreCaseUtf8(EscapeUnicode(false, pages[i].first, "\\u", ""), name)) return static_cast<int32_t>(i);
  return -1;
}

int32_t TRANS_BASE2::FindPageByFile(const WString& fileIn) const {
  WString file = fileIn;
  int32_t p = LastPathSeparator(file);
  if (p >= 0) file = file.substr(static_cast<size_t>(p) + 1);
  for (size_t i = 0; i < pages.size(); ++i)
    if (dv::equalsIgnoreCase(pages[i].second, file)) return static_cast<int32_t>(i);
  return -1;
}

int32_t TRANS_BASE2::CurrentPageFor(const ViewRecord& view, const WString& documentWithoutExtension) const {
  if (formatCode == kFormatPdf) return currentPageNumber;
  int32_t i = FindPageByName(EscapeUnicode(false, view.name, "\\u", ""));
  if (i < 0) i = FindPageByFile(documentWithoutExtension);
  if (i < 0) i = FindPageByFile(documentWithoutExtension + u".svg");
  return i >= 0 ? i + 1 : 1;
}

bool TRANS_BASE2::ReportIfEmptyView(const ViewRecord& view) {
  if (view.extents[3] - view.extents[1] > 0 && view.extents[2] - view.extents[0] > 0) return false;
  WString label = view.kind == 0   ? u"LastSavedView."
                  : view.kind == 1 ? u"ModelSpace"
                  : view.kind == 2 ? u"PaperSpace"
                                   : view.name;
  PrintNoticeOnce("Empty View", ToUtf8(label));
  return true;
}

std::string TRANS_BASE2::MetadataIdSuffix() const {
  return idPrefixOption && !idPrefix.empty() ? "_" + idPrefix.substr(0, idPrefix.size() - 1) : "";
}

static bool FlipImageFile(const std::string& fileName) {
  if (!dv::pathExists(fileName)) {
    ConsoleLine("Input Raster File Not Found: " + fileName);
    return true;
  }
  if (!FlipImageVertically(fileName)) {
    ConsoleLine("Error loading or converter raster file: " + fileName);
    return false;
  }
  return true;
}
