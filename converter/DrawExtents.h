#pragma once
// The extents report device: a JSON file with the world extents and raster size of
// every view and, for model space, the extents and pixel boxes of multiline texts,
// circles, block references and polylines; optionally a marked copy of the PNG image
// of the view that lies beside the report.

#include <array>
#include <string>
#include <vector>

#include "converter/SFile.h"
#include "converter/TransBase2.h"
#include "converter/FormatCodes.h"

struct FIBITMAP;

// What the report reads of the open drawing (filled by the engine from the drawing
// database): the UCS origin and the model space entities in stored order.
struct ExtentsEntity {
  enum Kind { kOther, kMText, kCircle, kBlockReference, kPolyline, kPolyline2d, kPolyline3d };
  Kind kind = kOther;
  bool hasExtents = false;
  std::array<double, 3> extentsMin{1e20, 1e20, 1e20};
  std::array<double, 3> extentsMax{-1e20, -1e20, -1e20};
  WString contents;                                   // multiline text, with format codes
  std::vector<std::array<double, 3>> boundingPoints;  // multiline text frame corners
  std::array<double, 3> center{0, 0, 0};
  double radius = 0.0;
  std::vector<std::array<double, 3>> vertices;  // polylines, world points
  bool closed = false;
};

struct ExtentsDrawing {
  std::array<double, 3> ucsOrigin{0, 0, 0};
  std::vector<ExtentsEntity> modelSpace;
};

class DRAWEXTENTS : public TRANS_BASE2, public SFILE {
public:
  DRAWEXTENTS();
  ~DRAWEXTENTS() override;

  bool OpenOutputFile() override;
  bool UsesDefaultOutput() override { return false; }
  bool OutputDrawing(bool) override;
  bool SupportsEllipses() override { return true; }
  bool SetOutputFileName(WString& name) override;
  bool ClearHyperlink() override {
    secondaryGroup = nullptr;
    return false;
  }
  double GetLineWidthScale() override;
  double ComputeLineWidth(double, int32_t, bool) override { return 0.0; }
  bool SupportsGroups() override { return true; }
  bool CanAddColors() override { return true; }
  int32_t GetFormatCode() override { return kFormatExtents; }
  bool IsRasterDevice() override { return true; }

  int ResetFile();
  static std::string EscapeContents(const WString& text);
  // Pixel marks; coordinates count rows upward from the bottom edge.
  static void DrawDottedRectangle(FIBITMAP* image, const uint8_t rgb[3], long long x0, long long y0, long long x1,
                                  long long y1);
  static void DrawDottedLine(FIBITMAP* image, const uint8_t rgb[3], long long x0, long long y0, long long x1,
                             long long y1);

  const ExtentsDrawing* drawing = nullptr;  // the open drawing; none: no entity lists

private:
  struct Context {
    double vx = 0, vy = 0;
    double ox = 0, oy = 0, oz = 0;
    double S = 1;
    double Hd = 0;
    FIBITMAP* image = nullptr;
  };
  void ExtentsBlock(const Context& c, const std::array<double, 3>& amin, const std::array<double, 3>& amax,
                    const double p[4], bool lastLineEnd);
  void MarkBox(const Context& c, const double box[4], const uint8_t rgb[3]);
  // One view's head (name, extents, raster size and scales); sets the context's scale.
  void WriteViewHead(const ViewRecord& view, bool model, Context& c);
  // The PNG written beside the report, as a 32-bit image to mark the entities on; null
  // when it cannot be loaded.
  FIBITMAP* LoadImageToMark(const std::string& imagePath);
  // The texts, circles, block references and polylines of model space.
  void WriteEntityLists(const Context& c);
  void ProcessMText(const Context& c, const ExtentsEntity& e);
  void ProcessCircle(const Context& c, const ExtentsEntity& e);
  void ProcessInsert(const Context& c, const ExtentsEntity& e);
  void ProcessPolyline(const Context& c, const ExtentsEntity& e);

  DocStream* report_ = nullptr;
};
