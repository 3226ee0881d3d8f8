#pragma once
// The simple SVG writer: one plain SVG document per view, elements grouped by colour,
// stroke widths and linetypes as CSS classes, texts grouped by font and height and
// raster images embedded as PNG data.

#include <string>
#include <vector>

#include "converter/SFile.h"
#include "converter/TransBase2.h"
#include "converter/FormatCodes.h"

class DRAWSIMPLESVG : public TRANS_BASE2, public SFILE {
public:
  DRAWSIMPLESVG();
  ~DRAWSIMPLESVG() override = default;

  bool OpenOutputFile() override { return false; }
  bool UsesDefaultOutput() override { return true; }
  void ResetPageState() override {}
  bool OutputDrawing(bool plainFirstName) override;
  bool SupportsEllipses() override { return true; }
  bool SetOutputFileName(WString& name) override;
  int32_t WriteNames() override;
  bool SetHyperlink(const WString&, const WString&) override { return false; }
  bool ClearHyperlink() override {
    hyperlink.clear();
    hyperlinkDescription.clear();
    return false;
  }
  double GetLineWidthScale() override;
  double ComputeLineWidth(double width, int32_t index, bool fixed) override;
  bool SupportsGroups() override { return true; }
  bool CanAddColors() override { return true; }
  int32_t GetFormatCode() override { return kFormatSimpleSvg; }
  bool IsRasterDevice() override { return false; }

  int ResetFile();
  int BeginDrawingFile();
  int OutputHeader(ViewRecord& view);
  int OutputLayers(ViewRecord& view, std::list<LayerRecord>& layers, const WString& documentName);
  bool OutputFill(const std::vector<PolylineElement>& fills);
  bool OutputPoints(const std::vector<DrawPoint>& points);
  bool OutputPath(const std::vector<PolylineElement>& polylines);
  bool OutputLines(std::vector<LineElement> lines);
  int OutputArcs(const std::vector<ArcElement>& arcs);
  bool OutputCircles(std::vector<EllipseElement> circles);
  bool OutputTextGroups(std::vector<TextFontGroup> groups);
  bool OutputTexts(const std::vector<TextElement>& texts);
  int OutputEmbeddedImages(const std::vector<ImageElement>& images);
  void BuildLineWidthClasses();
  std::string LineWidthClassName(double width);
  bool LinetypeDashArray(const WString& name, double scale, std::string& out);
  void FontFamily(const TextFontGroup& group, std::string& family, std::string& prefix) const;

  std::vector<WString> standardNames;
  DocStream* out = nullptr;
  WString pageBasePath;
  WString baseName;
  int32_t viewFileCounter = 0;
  int32_t layoutFileCounter = 0;
  std::string currentColour;
  int32_t elementCounter = 0;

private:
  void WriteId(const char* opening);
  std::string WidthClass(const DrawElement& e);
  std::string DashArray(const DrawElement& e);
  bool LayerSelected(const std::string& name);
  void WriteLayerContent(const std::vector<LayerRecord*>& records);
  bool linetypeScaleApplied_ = false;
};
