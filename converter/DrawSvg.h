#pragma once
// The SVG writer device: SVG and SVGZ documents for the web viewer (per view or one
// unified document), with layer groups, block groups, attribute records, room nodes,
// metadata and the HTML wrapper with layer switches.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "converter/SvgMemoryFile.h"
#include "converter/TransBase2.h"
#include "converter/FormatCodes.h"

// The DOCTYPE of every document of the SVG writers, whatever the version attribute says.
inline constexpr char kSvgDoctype[] =
    "<!DOCTYPE svg PUBLIC '-//W3C//DTD SVG 1.0//EN' \n'http://www.w3.org/TR/2001/REC-SVG-20010904/DTD/svg10.dtd'>\n";

class DRAWSVG : public TRANS_BASE2, public SMEMORYFILE {
public:
  DRAWSVG();
  ~DRAWSVG() override = default;

  // ---- virtual operations ----
  bool OpenOutputFile() override { return false; }
  bool UsesDefaultOutput() override { return true; }
  std::string GetOutputText() override { return document_.Text(); }
  void ResetPageState() override {}
  bool OutputDrawing(bool plainFirstName) override;
  bool SupportsEllipses() override { return true; }
  bool SetOutputFileName(WString& name) override;
  void FinishOutput() override;
  void BeginMainGroup() override;
  int32_t WriteNames() override;
  bool SetHyperlink(const WString& link, const WString& description) override;
  bool ClearHyperlink() override;
  double GetLineWidthScale() override;
  double ComputeLineWidth(double width, int32_t index, bool fixed) override;
  bool SupportsGroups() override { return true; }
  bool SupportsOptionalFeature() override { return false; }
  bool CanAddColors() override { return true; }
  int32_t GetFormatCode() override { return kFormatSvg; }
  bool IsRasterDevice() override { return false; }

  int ResetFile();
  int BeginDrawingFile();
  bool OutputUnifiedDrawing();
  int StandardizeLayerNames();
  int WriteTrailer();

  // ---- head, style block, metadata ----
  int OutputHeader(ViewRecord& view);
  void ComputeDocumentSize(double& Ws, double& Hs, double& Wd, double& Hd, double world[4], bool& hasWorld);
  void WriteUnifiedHead();
  DocStream& WriteStyleBlock(bool escape);
  void BuildLineWidthClasses();
  std::string LineWidthClassName(double width);
  static std::string MakeWidthClassName(double width);
  static std::string EscapeHyphens(const std::string& text, bool flag);
  bool LinetypeDashArray(const WString& name, std::string& out, double scale);
  void WriteViewMetadata(ViewRecord& view);
  void WriteWorldUnits(const double world[4], const std::string& suffix, int32_t page);
  void WriteUnifiedPages(bool headWrittenNow);
  // XML declaration, generator comments and DOCTYPE of a document.
  void WriteDocumentProlog();
  // Prints "OpenFile: <name>" and opens the document; true (after the error lines) when
  // it cannot be opened.
  bool OpenDocumentFile(const WString& fileName);

  // ---- body ----
  bool OutputLayers(ViewRecord& view, std::list<LayerRecord>& layers, const WString& documentName, bool escapeHyphens);
  bool BeginSvgGroup(const WString& name, const WString& link, const WString& description, const std::string& handle);
  bool EndSvgGroup(const WString& name, bool isAnchor);
  void WriteRoomNode(const double box[4], int32_t count, const std::string& roomText);
  int MergeCollinearPoints(std::vector<DrawPoint>& points);
  bool HasVisibleContent(double scale, const std::list<ColourGroup>& groups, int32_t flag);

  bool OutputLines(std::vector<LineElement> lines);
  void OutputArcs(std::vector<ArcElement> arcs);
  bool OutputPoints(const std::vector<DrawPoint>& points);
  bool OutputPath(std::vector<PolylineElement> polylines, bool roomLayer);
  bool OutputFill(std::vector<PolylineElement> fills);
  bool OutputCircles(std::vector<EllipseElement>& circles, double opacity);
  bool OutputCirclesOfWidth(std::vector<EllipseElement>& circles, double width, double opacity);
  bool OutputTextGroups(std::vector<TextFontGroup>& groups, const std::string& blockHandleText, bool escapeHyphens);
  bool OutputTexts(const std::vector<TextElement>& texts, bool smallText, const std::string& blockHandleText,
                   bool escapeHyphens);
  void OutputImages(std::vector<ImageElement>& images);
  void OutputHyperlinkLayer();
  void FontFamily(const TextFontGroup& group, std::string& family, std::string& prefix) const;

  // Seeds the generator of the SVG id and the id prefix (tests use a fixed seed).
  static void SeedRandom(uint32_t seed);
  static int Random();

  // ---- state ----
  bool unifiedHeadWritten = false;
  bool linetypeClassesOff = false;
  WString drawingName;
  std::vector<WString> layerRegistry;
  DocStream* out = nullptr;
  WString pageBasePath;
  WString baseName;
  int32_t viewFileCounter = 0;
  int32_t layoutFileCounter = 0;
  bool hyperlinkSuppressed = false;
  int32_t elementCounter = 0;
  std::string svgId;

  // Block writer state.
  bool inGroup = false;
  bool groupOpen = false;
  bool nodeGroup = false;
  int32_t blockGroupCounter = 0;
  bool writeHandles = false;
  std::vector<std::string> openedGroupTags;  // "g", "a" or "" per open block group

  // Room state.
  bool roomPending = false;
  double roomBox[4] = {0, 0, 0, 0};
  int32_t roomCount = 0;
  std::string roomHandleText;
  std::string roomIdText;

  std::string currentColourText;
  bool linetypeScaleApplied = false;
  bool hyperlinkLayerWritten = false;
  std::set<std::string> documentIds;
  // Per-layer file names handed out in this run (lower case), so that two layer names
  // that give the same file name never overwrite each other's document.
  std::set<std::string> layerFileNames;
  WString LayerFileName(const WString& documentName, const WString& layerName);

private:
  // Parts of the style block: the root variables (returns the smallest fixed line
  // width), line width classes, viewport classes, link classes and linetype classes.
  double WriteStyleVariables(bool escape);
  void WriteLineWidthClasses(bool escape, double minFixedWidth);
  void WriteViewportClasses();
  void WriteLinkClasses();
  void WriteLinetypeClasses(bool escape);
  // What OutputPath carries from one element to the next while it joins elements into
  // paths.
  struct PathRunState {
    bool attributeMode = false;
    bool open = false;
    double prevWidth = -1;
    std::string prevHandle;
    WString prevLinetype;
    int32_t currentViewport = -1;
    int32_t prevHatch = 0;
    bool roomPath = false;
    bool imageLink = false;
  };
  // The opening of a link around the element (and the thumbnail of an image link).
  void OpenPathLink(PolylineElement& e, PathRunState& run);
  // Whether the element continues the open path.
  bool JoinsPreviousPath(const PolylineElement& e, const PathRunState& run, bool isFirst, bool linked) const;
  // A new path element up to its "d" attribute.
  void StartPath(const PolylineElement& e, PathRunState& run, bool isFirst, bool linked);
  void WriteRoomPathClasses(const PolylineElement& e, const PathRunState& run, bool linked);
  void WriteElementPathClasses(const PolylineElement& e, const PathRunState& run, bool linked);
  // The element's points as path data (steps in the same direction merged).
  void WritePathData(const PolylineElement& e);

  void WriteId(const char* opening);
  void ApplyLinetypeOff(DrawElement& e) const;
  std::string ViewportClass(const DrawElement& e) const;
  std::string LinetypeClass(const DrawElement& e) const;
  std::string WidthClass(const DrawElement& e);
  std::string DashArray(const DrawElement& e);
  void ViewerAttributes(const DrawElement& e, const char* opening);
  // Opens a path element up to its "d" attribute: id, classes (viewport, linetype, the
  // text class when asked, width), handles and dash array.
  void StartPathElement(const DrawElement& e, bool textClass);
  void CollectRoomPoint(double x, double y);
  void WriteStep(double dx, double dy, double px, double py, double tolerance);
  std::string UniqueDocumentId(const std::string& id);
  std::string LayerIdOf(const WString& standardName) const;
  void WriteFillGroup(ColourGroup& g);
  void WriteStrokeGroup(ColourGroup& g, bool roomLayer);
  // Opens a colour group's stroke group and writes its paths, lines, points, arcs and
  // circles; the caller closes it.
  void OpenStrokeGroup(ColourGroup& g, bool roomLayer);
  void WriteTextGroup(ColourGroup& g, bool escapeHyphens);
  void BlockProcedure(BlockGroup& block, LayerRecord& layer, const std::string& handleText, bool flag,
                      bool escapeHyphens);
  bool LayerSelected(const std::string& narrowName, const std::string& drawingName);
  void WriteLayerStatus(const std::string& drawingNameNarrow);
  std::string CaptureBegin();
  std::string CaptureEnd();

  DocStream capture_;
  DocStream* savedOut_ = nullptr;
  int32_t unifiedPageCounter_ = 0;
};
