#pragma once
// Output device base: the state every converter output device shares, its drawing
// primitives and the in-memory drawing model (views, layers, colour groups, records)
// that the writers turn into files.

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "converter/RunContext.h"

using devsvc::WString;

struct DrawPoint {
  double x = 0.0;
  double y = 0.0;
};

// Head of every stored record.
struct DrawElement {
  int32_t kind = 0;  // 1 arc, 2 polyline or fill, 3 line, 4 circle, 5 ellipse
  uint8_t continuous = 0;
  uint8_t fromText = 0;
  WString linetype;
  double linetypeScale = 1.0;
  double width = 0.0;
  uint8_t fixedWidth = 0;
  uint8_t written = 0;
  int32_t viewportIndex = 0;
  std::string handle;
  std::string blockHandle;
  std::string className;
  std::string hyperlink;
};

struct LineElement : DrawElement {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct ArcElement : DrawElement {
  double cx = 0, cy = 0, radius = 0, startAngle = 0, endAngle = 0;  // degrees
};

struct EllipseElement : DrawElement {
  double cx = 0, cy = 0, radius = 0, radius2 = 0;
  double rotation = 0;  // degrees
  uint8_t filled = 0;
};

struct PolylineElement : DrawElement {
  int32_t pointCount = 0;
  std::vector<DrawPoint> points;
  double bounds[4] = {0, 0, 0, 0};
  int32_t boundsState = 0;
  std::string roomLabel;
  uint8_t standalone = 0;
  uint8_t linked = 0;
  uint8_t closed = 0;
  int32_t hatchCode = 0;
  double area = 0.0;

  // Box of the points (see the vectorizer's bounds rule); false with fewer than two.
  bool PolylineBounds(double box[4]);
};

struct ImageElement {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double scale = 0.0;
  int32_t pixelWidth = 0, pixelHeight = 0;
  std::vector<DrawPoint> clipPoints;
  uint8_t temporaryFile = 0;
  std::string fileName;
  int32_t imageType = 0;       // 1 png, 2 gif, 3 jpg, 4 tif, 5 bmp, 0 other
  double imageRotation = 0.0;  // radians
};

struct TextElement {
  double x = 0, y = 0;
  double alignX = 0, alignY = 0;
  WString text;
  WString tag;
  uint8_t invisible = 0;
  double rotation = 0.0;  // degrees
  double widthFactor = 1.0;
  uint8_t bold = 0, italic = 0;
  int32_t decoration = 0;
  std::string handle;
  std::string blockHandle;
  std::string className;
  uint8_t used = 0;
  uint8_t isLabel = 0;
};

struct TextFontGroup {
  std::string fontName;
  std::string originalFontName;
  double fontHeight = 0.0;
  uint8_t done = 0;
  std::vector<TextElement> texts;
};

struct ColourGroup {
  WString name;
  int32_t color = 0;
  std::vector<PolylineElement> polylines;
  std::vector<LineElement> lines;
  std::vector<ArcElement> arcs;
  std::vector<DrawPoint> points;
  std::vector<PolylineElement> fills;
  std::vector<EllipseElement> circles;
  std::vector<TextFontGroup> fontGroups;
  std::vector<ImageElement> images;
};

struct LayerRecord {
  WString name;
  WString standardName;
  std::string narrowName;
  std::list<ColourGroup> groups;  // stable addresses while groups are added
  uint8_t used = 0;
  std::string handleText;
};

struct BlockGroup {
  WString name;
  WString hyperlink;
  WString hyperlinkDescription;
  std::string handle;
  std::list<LayerRecord> layers;
};

struct ViewRecord {
  WString name;
  int32_t kind = 0;  // 0 last saved view, 1 model space, 2 paper space, 3 layout, 4 named view
  std::list<LayerRecord> layers;
  std::list<BlockGroup> blockGroups;
  double extents[4] = {0, 0, 0, 0};
  double viewBox[4] = {0, 0, 0, 0};
  double worldExtents[4] = {0, 0, 0, 0};
  uint8_t hasWorldExtents = 0;
};

struct HyperlinkArea {
  WString address;
  WString description;
  std::vector<PolylineElement> outlines;
  std::vector<EllipseElement> circles;
  int32_t kind = 0;  // 1 block, 2 area
};

struct SecondaryGroup {
  std::vector<PolylineElement> polylines;
  std::vector<EllipseElement> circles;
};

struct ViewportEntry {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  int64_t value = 0;
  int32_t number = 0;
};

struct FontMapEntry {
  WString mapped;
  double first = 1.0;
  double second = 1.0;
};

class TRANS_BASE2 {
public:
  TRANS_BASE2();
  virtual ~TRANS_BASE2();
  TRANS_BASE2(const TRANS_BASE2&) = delete;
  TRANS_BASE2& operator=(const TRANS_BASE2&) = delete;

  // ---- virtual operations ----
  virtual bool OpenOutputFile() { return false; }
  virtual bool UsesDefaultOutput() { return true; }
  virtual std::string GetOutputText() { return std::string(); }
  virtual void ResetPageState() {}
  virtual bool OutputDrawing(bool) { return true; }
  virtual bool SupportsEllipses() { return false; }
  virtual bool SetOutputFileName(WString& name) {
    (void)name;
    return true;
  }
  virtual void FinishOutput() {}
  virtual void BeginMainGroup() {}
  virtual int32_t WriteNames() { return 0; }
  virtual bool SetHyperlink(const WString& link, const WString& description);
  virtual bool ClearHyperlink();
  virtual double GetLineWidthScale() { return 1.0; }
  virtual double ComputeLineWidth(double, int32_t, bool) { return 1.0; }
  virtual bool SupportsGroups() { return false; }
  virtual bool SupportsOptionalFeature() { return false; }
  virtual bool CanAddColors() { return false; }
  virtual int32_t GetFormatCode() { return 0; }
  virtual bool IsRasterDevice() { return true; }

  // ---- small setters and getters ----
  void SetInputFileName(const WString& name);
  WString GetInputFileName() const { return inputFileName; }
  void SetOutputFilePath(const WString& path);
  WString GetOutputFilePath() const { return outputFilePath; }
  bool SetBaseFileName(WString& name);
  void SetEntityHandle(uint64_t handle);
  int SetLayerName(const WString& name) {
    currentLayerName = name;
    return 0;
  }
  WString GetLayerName() const { return currentLayerName; }
  void SetLayerHandle(uint64_t handle) { currentLayerHandle = handle; }
  void SetAttributeTag(const WString& tag, bool invisible) {
    attributeTag = tag;
    attributeInvisible = invisible ? 1 : 0;
  }
  void SetEntityArea(double value, uint64_t handle);
  TRANS_BASE2* EnterBlock() {
    ++blockDepth;
    return this;
  }
  int32_t LeaveBlock() {
    if (blockDepth > 0) --blockDepth;
    return blockDepth;
  }
  bool GetWalkerOption() const { return walkerOption != 0; }
  int SetDrawingUnitsText(const std::string& text) {
    unitsText = text;
    return 0;
  }
  void AddOffLayer(const WString& name);
  void AddFrozenLayer(const WString& name);
  bool IsHandleLayer(const WString& name) const;
  bool IsLayerOn(const std::string& name);
  bool IsTextLayer(const WString& name) const;
  bool AddViewport(int32_t number, int64_t value, double x1, double y1, double x2, double y2);
  bool InitLineWeights();
  void CollectStyleFonts(const std::vector<std::pair<WString, WString>>& styles);
  // Copies the source file into a gzip file at the target; false when either cannot be
  // used.
  bool CompressFile(const WString& source, const WString& target);
  void DefinePalette(const std::vector<uint32_t>& palette);
  void SetOutputFormat(int32_t code);

  // ---- views, layers, colours, groups ----
  bool DefineView(const WString& name, int32_t kind);
  int SetAttributes();
  bool SelectColourGroup(LayerRecord& layer);
  void BeginGroup(const WString& name);
  void EndGroup();
  int32_t SetColor(int32_t index);
  // Sets both current colour indexes as a new document begins: 7 when every colour
  // prints black or white, else the drawing colour the palette set up (the contrasting
  // colour), or 7 while no palette is installed.
  void StartDocumentColors() { entityColor = currentColor = monochrome ? 7 : (paletteDefined ? contrastIndex : 7); }
  int32_t SetColorRGB(int16_t red, int16_t green, int16_t blue);
  std::string GetColorName(int32_t index) const;
  std::string GetColorHex(int32_t index) const;
  int ResetDrawing();

  // ---- primitives ----
  int DrawLine(double x1, double y1, double x2, double y2, const WString& linetype, double linetypeScale,
               uint8_t continuous, double width, bool fixedWidth);
  int DrawArc(const WString& linetype, uint8_t continuous, int32_t fixedWidth, double cx, double cy, double radius,
              double startAngle, double endAngle, double linetypeScale, double width);
  int DrawCircle(uint8_t filled, const WString& linetype, uint8_t continuous, int32_t fixedWidth, double cx, double cy,
                 double radius, double linetypeScale, double width);
  int DrawEllipse(double cx, double cy, double unused1, double unused2, double rotation, const WString& linetype,
                  double linetypeScale, uint8_t continuous, double width, int32_t fixedWidth, double majorRadius,
                  double minorRadius);
  int DrawPolyline(const std::vector<DrawPoint>& points, uint8_t fill, const WString& linetype, double linetypeScale,
                   uint8_t continuous, double width, int32_t fixedWidth);
  int DrawImage(const std::string& fileName, int32_t pixelWidth, int32_t pixelHeight, double x1, double y1, double x2,
                double y2, const std::vector<DrawPoint>& clipPoints, uint8_t temporaryFile, double rotation);
  bool AddPoint(double x, double y);
  void AddTextLabel(const WString& text, double x, double y, double x2, double y2, uint8_t used);
  void UpdateExtents(double x, double y, bool mark);
  void SetExtents(const ViewRecord& view);
  int SetPathAttributes();
  bool FlushPendingPath(const WString& linetype, int32_t fixedWidth, double linetypeScale, double width);
  void RegisterLineWidth(DrawElement& element, double width, uint8_t fixed, int32_t viewportIndex);

  // ---- view fitting and numbers ----
  bool FitViewsToFrame(bool flag);
  void TransformLayerList(double scale, double offsetX, std::list<LayerRecord>& layers, double offsetY);
  const char* p2x(double value);
  const char* p2y(double value);
  std::string GetUnitFormatName() const;
  std::string GetUnitsName() const;
  bool GetPaperSizeForType(int32_t type, int32_t format, int32_t orient, double& width, double& height) const;
  bool GetPaperSize(double& width, double& height);
  void SetLineWidthScale(double value);

  // ---- text ----
  int DrawText(double x, double y, double alignX, double alignY, const WString& text, double rotation,
               double widthFactor, double secondFactor, const std::string& fontFile, const std::string& alternativeFont,
               double height, uint8_t bold, uint8_t italic, int32_t decoration, uint8_t isLabel);
  TextFontGroup* SetFont(const std::string& name, const std::string& alternative, double height);
  bool FindFontMapping(const WString& name, WString& second, double& a, double& b);
  bool IsStrokeFont(const WString& file) const;
  void LoadFontMap();
  void LoadFontMapText(const std::string& utf8);
  void LoadUnmappedFonts();
  void WriteUnmappedFonts();
  std::string FontMapPath() const;
  std::string UnmappedFontsPath() const;

  // ---- rooms, names, pages, CSV ----
  void SetRoomLayers(const WString& text);
  void SetTextLayers(const WString& text);
  void SetAllButTheseLayers(const WString& text);
  void SetOnlyTheseLayers(const WString& text);
  void SetNeverTheseLayers(const WString& text);
  void SetAlsoTheseLayers(const WString& text);
  void SetBlockNames(const WString& text);
  bool FindRoomLabel(PolylineElement& room, const std::string& textLayer, std::string& label);
  void CollectLabelTexts(std::vector<std::string>& out);
  void WriteRoomLabelReport();
  void MarkRoomLayers();
  void MakeUniqueId(const std::string& name, std::string& id, std::string& cleaned);
  void WriteCsvRecord(int32_t number, const std::string& handle, const std::string& secondHandle,
                      std::string className);
  int32_t AddPage(const WString& name, const WString& path);
  int32_t FindPageByName(const std::string& name) const;
  int32_t FindPageByFile(const WString& file) const;
  // The number (from 1) of the page a view's document is: the current page number for
  // the unified format, else the page listed under the view's name or under the document
  // file (given without and with ".svg"), else 1.
  int32_t CurrentPageFor(const ViewRecord& view, const WString& documentWithoutExtension) const;
  // The suffix of the viewer metadata ids: "_" and the id prefix without its last
  // character when the id prefix option is on, else empty.
  std::string MetadataIdSuffix() const;
  // True, after the once-only "Empty View" line naming it, when a view's extents hold no
  // area (nothing is written for it).
  bool ReportIfEmptyView(const ViewRecord& view);

  // ---- fields ----
  WString attributeTag;
  std::vector<std::string> usedIds;
  std::vector<std::string> offLayers;
  std::vector<std::string> frozenLayers;
  std::string entityHandle;
  std::string blockHandle;
  std::string entityClassName;
  std::vector<WString> handleLayers;
  uint8_t allHandles = 0;
  uint8_t layerPlotFlag = 0;
  std::map<WString, FontMapEntry> fontMap;
  std::vector<WString> unmappedFonts;
  std::map<WString, WString> styleFonts;
  std::map<int32_t, double> lineWeights;
  std::vector<WString> hyperlinkStack;
  std::vector<WString> hyperlinkDescriptionStack;

  SecondaryGroup* secondaryGroup = nullptr;
  uint8_t inBlockGroup = 0;
  std::list<ViewRecord> views;
  ViewRecord* currentView = nullptr;
  LayerRecord* currentLayer = nullptr;
  LayerRecord* savedLayer = nullptr;
  BlockGroup* currentBlockGroup = nullptr;
  std::vector<std::pair<WString, std::vector<PolylineElement>>> nodeLayers;
  std::vector<std::string> tempFiles;
  std::vector<DrawPoint> pendingStroke;
  std::vector<DrawPoint> pendingFill;
  int32_t currentNode = -1;
  ColourGroup* currentColourGroup = nullptr;
  ColourGroup* savedColourGroup = nullptr;
  TextFontGroup* currentFontGroup = nullptr;
  std::vector<std::pair<WString, WString>> pages;
  std::array<LineElement, 5> recentLines;
  int32_t recentLineCount = 0;

  WString blockNameText;
  std::vector<std::string> blockNames;
  WString roomLabelTagText;
  std::vector<WString> roomLabelTags;
  std::vector<std::string> roomLayers;
  std::vector<std::string> textLayers;
  std::set<std::pair<std::string, std::string>> textRoomLayerPairs;
  std::vector<std::string> allButTheseLayers;
  std::vector<std::string> onlyTheseLayers;
  std::vector<std::string> neverTheseLayers;
  std::vector<std::string> alsoTheseLayers;

  double modelScale = 1.0;
  int32_t currentViewportIndex = 0;
  int32_t paperType = 10;
  WString inputFileName;
  WString outputFilePath;
  WString outputBaseName;
  double minSize = 15.1;
  int32_t formatCode = 0;
  double lineWidthScale = 1.0;
  double linetypeScale = 1.0;
  std::string defaultFontName;
  int32_t orientation = -1;
  uint8_t grayRampLight = 0;
  uint8_t allExtentsEmpty = 1;
  uint8_t markedExtentsEmpty = 1;
  double markedExtents[4] = {1e20, 1e20, -1e20, -1e20};
  double allExtents[4] = {1e20, 1e20, -1e20, -1e20};

  int32_t colorMode = 0;
  struct Rgb {
    uint16_t r = 0, g = 0, b = 0;
  };
  std::vector<Rgb> colorTable;
  int32_t colorCount = 16;
  int32_t background = 255;
  int32_t frameHeight = 2500;
  int32_t frameWidth = 2500;
  uint8_t frameSizeSet = 0;
  double coordinateScale = 1.0;
  uint8_t monochrome = 0;
  WString hyperlink;
  WString hyperlinkDescription;
  std::vector<HyperlinkArea> hyperlinkAreas;
  uint8_t textSuppressed = 0;
  double minLineWidth = 0.01;
  int32_t entityColor = 7;
  int32_t currentColor = 7;
  int32_t coordinatePrecision = 2;
  int32_t blockDepth = 0;
  uint8_t attributeInvisible = 0;
  uint8_t walkerOption = 0;
  uint8_t areaOption = 0;
  double minTextHeight = 0.0;
  std::string areaHandle;
  double area = 0.0;
  WString currentLayerName;
  uint64_t currentLayerHandle = 0;
  WString appliedLayerName;
  WString nodeName;
  int32_t appliedColor = -1;
  std::vector<std::string> strokeFonts;
  std::string xText;
  std::string yText;
  uint8_t paletteDefined = 0;
  int32_t backgroundIndex = -1;
  int32_t contrastIndex = -1;
  std::vector<ViewportEntry> viewports;
  std::vector<std::array<double, 4>> viewportFrames;
  int32_t coordinateCount = 0;

  // Settings the engine sets and the writers read.
  std::string unitsText;
  int32_t linearUnitFormat = 0;
  int32_t insertionUnits = 0;
  uint8_t unifiedOption = 0;
  uint8_t breakByLayer = 0;
  uint8_t idPrefixOption = 0;
  std::string idPrefix;  // prefix of the ids the writers make (with the id prefix option)
  int32_t svgVersion = 2;
  std::string generatorName;
  uint8_t globalOriginSet = 0;
  double globalOriginX = 0, globalOriginY = 0;
  uint8_t measurementMetric = 0;
  int32_t lengthPrecision = 4;
  std::string buildingText, floorText;
  uint8_t geoLocationSet = 0;
  double geoBox[4] = {0, 0, 0, 0};
  double geoNorth = 0, geoEast = 0, geoSouth = 0, geoWest = 0;
  double longitudeScale = 0, latitudeScale = 0;
  int32_t currentPageNumber = 1;
  int32_t pageCounter = 0;
  uint8_t widthFactorOption = 0;
  uint8_t tooltipsOption = 0;
  std::string suppressedText;
  uint8_t pointsAsCircles = 0;
  uint8_t roomOption = 0;
  uint8_t roomTextOption = 0;
  uint8_t attributeRecordsOption = 1;
  std::map<double, std::string> LineWidthClasses;
  std::vector<WString> layerDrawingNames;  // names before standardization, beside the registry
  std::vector<double> referenceWidths;

  // CSV file of written elements.
  std::string csvPath;
  std::string csvBuffer;
  uint8_t csvFailed = 0;
  bool csvOpen = false;
  WString currentAttributeGroupName;
  int32_t attributeGroupCounter = 0;

protected:
  // The id prefix in force; document coordinates (y downwards) of drawing coordinates.
  std::string P() const { return idPrefixOption ? idPrefix : std::string(); }
  std::string X(double v) { return p2x(v - allExtents[0]); }
  std::string Y(double v) { return p2y(allExtents[3] - v); }
  void StoreHead(DrawElement& element, const WString& linetype, double linetypeScale, uint8_t continuous, double width,
                 uint8_t fixed);
  bool AddLine(std::vector<DrawPoint>& pending, std::vector<LineElement>* destination, const WString& linetype,
               int32_t fixedWidth, double linetypeScale, double width);
  bool AddPolyline(std::vector<DrawPoint>& pending, std::vector<PolylineElement>* destination, const WString& linetype,
                   int32_t fixedWidth, double linetypeScale, double width);
  template <class Element, class FillPoints>
  bool StorePendingElement(std::vector<Element>* destination, const char* caller, int32_t kind, const WString& linetype,
                           int32_t fixedWidth, double linetypeScale, double width, FillPoints fillPoints);
  void FlushCsv();

  std::vector<std::string> linkedLabels_;
  int32_t duplicateCounter_ = 0;
};
