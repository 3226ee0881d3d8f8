#pragma once
// What the output devices of a run keep between drawing calls: the values the entity
// walker sets, the lists the engine fills and the lists every device adds to.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace devsvc {

using WString = std::u16string;

// Values the entity walker sets.
struct WalkerState {
  uint8_t textGeometryFlag = 0;  // geometry of a text or label being drawn
  uint8_t whiteSwapFlag = 0;     // read and cleared by SetColor(7)
  int32_t hatchCode = 0;         // set while hatch boundaries are drawn
  bool modelSpace = false;       // model space is being converted
  bool pdfImport = false;        // the input was imported from a PDF
  std::vector<std::vector<std::pair<double, double>>> viewportClippingBoundaries;
};

struct LinetypePattern {
  WString name;
  std::vector<double> lengths;
};

struct AttributeEntry {
  WString tag;
  WString value;
  int32_t flag = 0;
};
struct AttributeRecord {
  std::string handle;
  std::vector<AttributeEntry> attributes;
};

// Lists the conversion engine fills for the devices.
struct EngineState {
  std::vector<double> layoutScales;  // one per converted layout
  std::vector<LinetypePattern> linetypePatterns;
  std::vector<WString> dotOnlyLinetypes;
  bool drawingOpen = false;  // a drawing is open (dash arrays need one)
  std::vector<AttributeRecord> attributeStore;
  double penTable[32] = {};
  std::string duplicateSuffixTemplate = "_%DCNT";
  std::string programDirectory;  // with trailing separator; empty: current folder
  // Layer table of the open drawing, as IsLayerOn needs it (name, off, frozen, plots).
  struct LayerState {
    bool off = false;
    bool frozen = false;
    bool plots = true;
  };
  std::map<std::string, LayerState> layerTable;  // key: name as in the drawing
  bool layerTableKnown = false;                  // false: every layer counts as on
};

// The run's attribute store (handle texts and tags compared ignoring case).
bool FindAttributeValue(const std::string& handle, const WString& tag, std::string& value, int32_t& flag);
bool CountAttributes(const std::string& handle, int32_t& count);
bool FindAttributeList(const std::string& handle, AttributeRecord& record);

}  // namespace devsvc

struct UsedLineWidth {
  double width = 0.0;
  int32_t viewportIndex = 0;
  uint8_t fixed = 0;
};

struct TextLabel {
  std::u16string text;
  double x = 0, y = 0;
  double x2 = 0, y2 = 0;
  uint8_t used = 0;
};

// Block groups of the DRAWSVG writer, kept for the whole run: the group being written,
// the handles of the groups still open and the room node numbers.
struct SvgBlockState {
  std::string blockId;      // id of the block group being written
  std::string attributeId;  // id of its attribute record
  int32_t attributeCount = 0;
  std::vector<std::string> handleStack;             // one entry per open group element
  std::map<std::string, std::string> attributeIds;  // attribute tag -> id, of the last closed group
  int32_t nodeCounter = 0;                          // numbers room nodes
};

// Lists every device of the run adds to.
struct DeviceGlobals {
  std::vector<UsedLineWidth> usedLineWidths;
  std::vector<int32_t> usedColors;
  std::vector<TextLabel> textLabels;
  double svgToWorldFactor = 1.0;
  double worldToSvgRatio = 1.0;
  int32_t clipCounter = 0;  // numbers clip paths for the whole run, in both SVG writers
  SvgBlockState svgBlocks;
  bool gsModuleLoaded = false;  // the graphics system module is initialised
};
