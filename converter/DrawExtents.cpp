#include "converter/DrawExtents.h"
#include "converter/RunContext.h"

#include "platform/DvTempFiles.h"
#include "converter/ConsoleOutput.h"
#include "converter/OutputEscapes.h"
#include "converter/FrontEndText.h"
#include "platform/DvCaseFold.h"
#include "platform/DvSystem.h"

#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace devsvc;

namespace {

// Truncation toward zero that stays defined for values a 64-bit integer cannot hold.
long long Trunc(double v) {
  if (!std::isfinite(v)) return 0;
  if (v > 9e15) return 9000000000000000LL;
  if (v < -9e15) return -9000000000000000LL;
  return static_cast<long long>(std::trunc(v));
}

const uint8_t kTextColour[3] = {200, 50, 50};
const uint8_t kCircleColour[3] = {50, 200, 50};
const uint8_t kInsertColour[3] = {50, 50, 200};
const uint8_t kPolylineColour[3] = {255, 0, 0};

void SetPixel(FIBITMAP* image, const uint8_t rgb[3], long long x, long long y) {
  RGBQUAD q;
  q.rgbRed = rgb[0];
  q.rgbGreen = rgb[1];
  q.rgbBlue = rgb[2];
  q.rgbReserved = 255;
  FreeImage_SetPixelColor(image, static_cast<unsigned>(x), static_cast<unsigned>(y), &q);
}

}  // namespace

DRAWEXTENTS::DRAWEXTENTS() {
  frameWidth = 2500;
  frameHeight = 2500;
  frameSizeSet = 1;
}

DRAWEXTENTS::~DRAWEXTENTS() {
  CloseFile();
}

int DRAWEXTENTS::ResetFile() {
  try {
    PrintVerbose("In ResetFile EXTENTS");
    minSize = 1.0 / std::pow(10.0, coordinatePrecision);
    SetColor(7);
    currentLayerName.assign(1, u'0');
    background = 255;
    currentColor = entityColor = -1;
    nodeName.clear();
    pendingStroke.clear();
    pendingFill.clear();
    secondaryGroup = nullptr;
    currentNode = -1;
    PrintVerbose("Exit ResetFile Extents");
  } catch (...) {
    PrintMessageOnce("Error in Extents ResetFile");
  }
  return 0;
}

bool DRAWEXTENTS::SetOutputFileName(WString& name) {
  SetBaseFileName(name);
  name += u".extents";
  return false;
}

double DRAWEXTENTS::GetLineWidthScale() {
  return CurrentRun().engine.layoutScales.size() == 1 ? modelScale : 1.0;
}

bool DRAWEXTENTS::OpenOutputFile() {
  if (!OpenFile(ToUtf8(outputFilePath))) {
    ReportOutputOpenError();
    return true;
  }
  PrintVerbose("Create File Header");
  report_ = &Stream();
  *report_ << "{\n";
  return false;
}

std::string DRAWEXTENTS::EscapeContents(const WString& text) {
  std::string t = ToUtf8(text);
  if (t.empty()) return t;
  ReplaceAll(t, "\t", "&#x9;");
  ReplaceAll(t, "\n", "\\P");
  ReplaceAll(t, "\\n", "\\P");
  ReplaceAll(t, "\\", "\\\\");
  ReplaceAll(t, "\\\\\\\\", "\\\\");
  if (!t.empty() && t.back() == '}') t.pop_back();
  if (!t.empty() && t.front() == '{') t.erase(0, 1);
  // The text is a JSON string: the quotes and the remaining control characters are
  // escaped too (backslashes are already doubled above).
  std::string out;
  for (unsigned char c : t) {
    if (c == '"')
      out += "\\\"";
    else if (c < 32)
      out += FormatC("\\u%04X", c);
    else
      out += static_cast<char>(c);
  }
  // A single trailing backslash would escape the closing quote.
  size_t n = 0;
  for (size_t i = out.size(); i-- > 0 && out[i] == '\\';) ++n;
  if (n % 2 == 1) out += '\\';
  return out;
}

void DRAWEXTENTS::DrawDottedRectangle(FIBITMAP* image, const uint8_t rgb[3], long long x0, long long y0, long long x1,
                                      long long y1) {
  if (!image) return;
  const long long w = FreeImage_GetWidth(image), h = FreeImage_GetHeight(image);
  bool on = true;
  // Edge runs are walked only over the part that lies inside the image; the toggle
  // advances as if the whole run had been visited.
  auto run = [&](bool vertical, long long fixed, long long from, long long to) {
    long long count = to - from + 1;
    long long lo = std::max(from, 0LL), hi = std::min(to, (vertical ? h : w) - 1);
    bool fixedInside = fixed >= 0 && fixed < (vertical ? w : h);
    if (fixedInside && lo <= hi) {
      bool t = ((lo - from) % 2 == 0) ? on : !on;
      for (long long i = lo; i <= hi; ++i) {
        if (t) {
          if (vertical)
            SetPixel(image, rgb, fixed, i);
          else
            SetPixel(image, rgb, i, fixed);
        }
        t = !t;
      }
    }
    if (count % 2 == 1) on = !on;
  };
  if (y1 >= y0) {
    run(true, x0, y0, y1);
    run(true, x1, y0, y1);
  }
  if (x1 >= x0) {
    run(false, y0, x0, x1);
    run(false, y1, x0, x1);
  }
}

void DRAWEXTENTS::DrawDottedLine(FIBITMAP* image, const uint8_t rgb[3], long long x0, long long y0, long long x1,
                                 long long y1) {
  if (!image) return;
  if (x0 == x1 && y0 == y1) return;
  const long long w = FreeImage_GetWidth(image), h = FreeImage_GetHeight(image);
  // Lines far outside the image are not walked at all.
  const long long limit = 4 * (w + h) + 16;
  if (std::llabs(x0) > limit || std::llabs(x1) > limit || std::llabs(y0) > limit || std::llabs(y1) > limit) return;
  long long dx = x1 - x0, dy = y1 - y0;
  bool on = true;
  if (std::llabs(dx) < std::llabs(dy)) {
    float u = static_cast<float>(x0) + 0.5f;
    float step = std::fabs(static_cast<float>(dx) / static_cast<float>(dy)) * (dx < 0 ? -1.0f : 1.0f);
    long long dir = dy > 0 ? 1 : -1;
    for (long long row = y0;; row += dir) {
      long long col = static_cast<long long>(std::floor(u));
      if (on && col >= 0 && col < w && row >= 0 && row < h) SetPixel(image, rgb, col, row);
      on = !on;
      if (row == y1) break;
      u += step;
    }
  } else {
    float v = static_cast<float>(y0) + 0.5f;
    float step = std::fabs(static_cast<float>(dy) / static_cast<float>(dx)) * (dy < 0 ? -1.0f : 1.0f);
    long long dir = dx > 0 ? 1 : -1;
    for (long long col = x0;; col += dir) {
      long long row = static_cast<long long>(std::floor(v));
      if (on && col >= 0 && col < w && row >= 0 && row < h) SetPixel(image, rgb, col, row);
      on = !on;
      if (col == x1) break;
      v += step;
    }
  }
}

void DRAWEXTENTS::ExtentsBlock(const Context& c, const std::array<double, 3>& amin, const std::array<double, 3>& amax,
                               const double p[4], bool lastLineEnd) {
  DocStream& o = *report_;
  const long long H = Trunc(c.Hd + 0.99);
  auto col = [&](double x) { return Trunc((x - c.vx) * c.S + 0.99); };
  auto row = [&](double y) { return Trunc(static_cast<double>(H - Trunc((y - c.vy) * c.S)) + 0.99); };
  o << "    \"Entity_Extents\": {\n";
  o << "        \"Minimum_Point\": {\n";
  o << "            \"x\": " << amin[0] + c.ox << ",\n";
  o << "            \"y\": " << amin[1] + c.oy << ",\n";
  o << "            \"z\": " << amin[2] + c.oz << "\n";
  o << "            },\n";
  o << "        \"Maximum_Point\": {\n";
  o << "            \"x\": " << amax[0] + c.ox << ",\n";
  o << "            \"y\": " << amax[1] + c.oy << ",\n";
  o << "            \"z\": " << amax[2] + c.oz << "\n";
  o << "            },\n";
  o << "        \"Min_Raster_X\": \"" << col(p[0]) << "\",\n";
  o << "        \"Min_Raster_Y\": \"" << row(p[1]) << "\",\n";
  o << "        \"Max_Raster_X\": \"" << col(p[2]) << "\",\n";
  o << "        \"Max_Raster_Y\": \"" << row(p[3]) << "\"\n";
  o << "        }";
  if (lastLineEnd) o << "\n";
}

void DRAWEXTENTS::MarkBox(const Context& c, const double box[4], const uint8_t rgb[3]) {
  if (!c.image) return;
  const long long H = Trunc(c.Hd + 0.99);
  auto col = [&](double x) { return Trunc((x - c.vx) * c.S + 0.99); };
  auto R = [&](double y) { return H - Trunc((y - c.vy) * c.S); };
  DrawDottedRectangle(c.image, rgb, col(box[0]), Trunc(c.Hd - static_cast<double>(R(box[1])) + 0.99), col(box[2]),
                      Trunc(c.Hd - static_cast<double>(R(box[3])) + 0.99));
}

void DRAWEXTENTS::ProcessMText(const Context& c, const ExtentsEntity& e) {
  if (CurrentRun().debug) ConsoleLine("ProcessMText");
  *report_ << "    \"Contents\": \"" << EscapeContents(e.contents) << "\",\n";
  double B[4] = {e.extentsMin[0], e.extentsMin[1], e.extentsMax[0], e.extentsMax[1]};
  if (e.boundingPoints.size() >= 2) {
    B[0] = e.boundingPoints[0][0];
    B[1] = e.boundingPoints[0][1];
    B[2] = e.boundingPoints[1][0];
    B[3] = e.boundingPoints[1][1];
    for (size_t i = 2; i < e.boundingPoints.size(); ++i) {
      double x = e.boundingPoints[i][0], y = e.boundingPoints[i][1];
      if (B[0] > B[2] || B[1] > B[3]) {
        B[0] = B[2] = x;
        B[1] = B[3] = y;
      } else {
        B[0] = std::min(B[0], x);
        B[1] = std::min(B[1], y);
        B[2] = std::max(B[2], x);
        B[3] = std::max(B[3], y);
      }
    }
  }
  ExtentsBlock(c, e.extentsMin, e.extentsMax, B, true);
  MarkBox(c, B, kTextColour);
}

void DRAWEXTENTS::ProcessCircle(const Context& c, const ExtentsEntity& e) {
  if (CurrentRun().debug) ConsoleLine("ProcessCircle");
  DocStream& o = *report_;
  o << "    \"Center\": {\n";
  o << "            \"x\": " << e.center[0] + c.ox << ",\n";
  o << "            \"y\": " << e.center[1] + c.oy << ",\n";
  o << "            \"z\": " << e.center[2] + c.oz << "\n";
  o << "            },\n";
  o << "    \"Radius\": \"" << e.radius << "\",\n";
  double G[4] = {e.extentsMin[0], e.extentsMin[1], e.extentsMax[0], e.extentsMax[1]};
  ExtentsBlock(c, e.extentsMin, e.extentsMax, G, true);
  MarkBox(c, G, kCircleColour);
}

void DRAWEXTENTS::ProcessInsert(const Context& c, const ExtentsEntity& e) {
  if (CurrentRun().debug) ConsoleLine("ProcessInsert");
  double G[4] = {e.extentsMin[0], e.extentsMin[1], e.extentsMax[0], e.extentsMax[1]};
  ExtentsBlock(c, e.extentsMin, e.extentsMax, G, true);
  MarkBox(c, G, kInsertColour);
}

void DRAWEXTENTS::ProcessPolyline(const Context& c, const ExtentsEntity& e) {
  if (CurrentRun().debug) ConsoleLine("ProcessPolyline");
  std::vector<std::array<double, 3>> V;
  if (e.kind == ExtentsEntity::kPolyline) {
    ConsoleLine("Polyline");
    V = e.vertices;
    if (e.closed && !V.empty()) V.push_back(V.front());
  } else if (e.kind == ExtentsEntity::kPolyline2d) {
    ConsoleLine("2d Polyline");
    V = e.vertices;
    if (e.closed && !V.empty()) V.push_back(V.front());
  } else {
    ConsoleLine("3d Polyline");
  }
  double G[4] = {e.extentsMin[0], e.extentsMin[1], e.extentsMax[0], e.extentsMax[1]};
  ExtentsBlock(c, e.extentsMin, e.extentsMax, G, false);
  DocStream& o = *report_;
  if (V.size() < 2) {
    o << "\n";
    return;
  }
  o << ",\n    \"Raster_Vertices\": [\n";
  long long px0 = 0, py0 = 0;
  for (size_t i = 0; i < V.size(); ++i) {
    long long px = Trunc((V[i][0] - c.vx) * c.S + 0.49), py = Trunc((V[i][1] - c.vy) * c.S + 0.49);
    o << "        {\n";
    o << "        \"x\": \"" << px << "\",\n";
    o << "        \"y\": \"" << py << "\"\n";
    o << (i + 1 < V.size() ? "        },\n" : "        }\n");
    if (i > 0) DrawDottedLine(c.image, kPolylineColour, px0, py0, px, py);
    px0 = px;
    py0 = py;
  }
  o << "    ]\n";
}

void DRAWEXTENTS::WriteViewHead(const ViewRecord& view, bool model, Context& c) {
  DocStream& o = *report_;
  o << "    { \n";
  ConsoleLine("Output View");
  o << "    \"View_Name\": \"" << JsonEscape(ToUtf8(view.name)) << "\",\n";
  if (model && drawing) {
    c.ox = -drawing->ucsOrigin[0];
    c.oy = -drawing->ucsOrigin[1];
    c.oz = -drawing->ucsOrigin[2];
  }
  const double* E = view.worldExtents;
  o << "    \"DWG_Min_Point\": {\n";
  o << "       \"x\": \"" << E[0] + c.ox << "\",\n";
  o << "       \"y\": \"" << E[1] + c.oy << "\"\n";
  o << "        },\n";
  o << "    \"DWG_Max_Point\": {\n";
  o << "       \"x\": \"" << E[2] + c.ox << "\",\n";
  o << "       \"y\": \"" << E[3] + c.oy << "\"\n";
  o << "        },\n";
  double W, H;
  if (frameSizeSet) {
    W = frameWidth;
    H = frameHeight;
  } else {
    W = markedExtents[2] - markedExtents[0];
    H = markedExtents[3] - markedExtents[1];
  }
  o << "    \"Raster_Width\": \"" << Trunc(W + 0.99) << "\",\n";
  o << "    \"Raster_Height\": \"" << Trunc(H + 0.99) << "\",\n";
  double SX = W / (E[2] - E[0]), SY = H / (E[3] - E[1]);
  double S = SX < SY ? SX : SY;
  // A view without width or height has no finite scale: its pixel values are 0.
  if (!std::isfinite(S)) S = 0.0;
  o << "    \"Scale_X\": \"" << SX << "\",\n";
  o << "    \"Scale_Y\": \"" << SY << "\"";
  c.vx = E[0];
  c.vy = E[1];
  c.S = S;
  c.Hd = H;
}

FIBITMAP* DRAWEXTENTS::LoadImageToMark(const std::string& imagePath) {
  FreeImage_Initialise(FALSE);
  FIBITMAP* image = FreeImage_Load(FIF_PNG, imagePath.c_str(), 0);
  if (image && FreeImage_GetBPP(image) != 32) {
    FIBITMAP* converted = FreeImage_ConvertTo32Bits(image);
    FreeImage_Unload(image);
    image = converted;
  }
  if (!image) {
    PrintMessageOnceWithText("Could not load Image File", imagePath);
    FreeImage_DeInitialise();
  }
  return image;
}

void DRAWEXTENTS::WriteEntityLists(const Context& c) {
  DocStream& o = *report_;
  struct List {
    const char* title;
    bool last;
  };
  const List lists[4] = {
      {"\"Texts\":", false}, {"\"Circles\":", false}, {"\"BlockInserts\":", false}, {"\"Polylines\":", true}};
  for (int li = 0; li < 4; ++li) {
    o << lists[li].title << "\n  [ \n";
    bool first = true;
    if (drawing) {
      for (const auto& e : drawing->modelSpace) {
        bool belongs = (li == 0 && e.kind == ExtentsEntity::kMText) || (li == 1 && e.kind == ExtentsEntity::kCircle) ||
                       (li == 2 && e.kind == ExtentsEntity::kBlockReference) ||
                       (li == 3 && (e.kind == ExtentsEntity::kPolyline || e.kind == ExtentsEntity::kPolyline2d ||
                                    e.kind == ExtentsEntity::kPolyline3d));
        if (!belongs) continue;
        if (li == 3)
          ConsoleLine(e.kind == ExtentsEntity::kPolyline     ? "Polyline"
                      : e.kind == ExtentsEntity::kPolyline2d ? "2d Polyline"
                                                             : "3d Polyline");
        if (!first) o << ",\n";
        first = false;
        o << "    { \n";
        if (li == 0)
          ProcessMText(c, e);
        else if (li == 1)
          ProcessCircle(c, e);
        else if (li == 2)
          ProcessInsert(c, e);
        else
          ProcessPolyline(c, e);
        o << "    }";
      }
    }
    o << "\n";
    o << (lists[li].last ? "  ] \n" : "  ],\n");
  }
}

// The marked image beside the first one ("_new.png"), put in place complete or not at all.
static void SaveMarkedImage(FIBITMAP* image, const std::string& imagePath) {
  std::string marked = imagePath;
  ReplaceAll(marked, ".png", "_new.png");
  std::string temp = dv::makeTemporaryBeside(marked);
  if (!temp.empty() && FreeImage_Save(FIF_PNG, image, temp.c_str(), 0))
    dv::putTemporaryInPlace(temp, marked);
  else
    dv::removeTemporaryFile(temp);
  FreeImage_Unload(image);
  FreeImage_DeInitialise();
}

bool DRAWEXTENTS::OutputDrawing(bool) {
  if (!report_) return false;
  DocStream& o = *report_;
  o << "\"Views\":\n  [ \n";
  FIBITMAP* image = nullptr;
  bool imageTried = false;
  std::string imagePath;
  bool firstView = true;
  for (const ViewRecord& view : views) {
    ConsoleLine("Set View");
    if (!firstView) o << ",\n";
    firstView = false;
    const bool model = dv::equalsIgnoreCaseUtf8(ToUtf8(view.name), "ModelSpace");
    Context c;
    WriteViewHead(view, model, c);
    if (!model) {
      o << "\n    } ";
      continue;
    }
    imagePath = ToUtf8(outputFilePath);
    ReplaceAll(imagePath, ".extents", ".png");
    if (!image && !imageTried && dv::pathExists(imagePath)) {
      imageTried = true;
      image = LoadImageToMark(imagePath);
    }
    o << ",\n";
    c.image = image;
    WriteEntityLists(c);
    o << "    } ";
  }
  o << "\n  ] \n} \n";
  if (image) SaveMarkedImage(image, imagePath);
  return false;
}
