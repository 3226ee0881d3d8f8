// Tests of the extents report device: report structure (valid JSON), entity records,
// pixel boxes, text escapes and the dotted marks on the companion image.

#include <FreeImage.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "converter/DeviceTestSupport.h"
#include "converter/DrawExtents.h"
#include "converter/RunContext.h"
#include "converter/FrontEndText.h"

using namespace devsvc;
using namespace devtest;
namespace fs = std::filesystem;

namespace {

bool IsSet(FIBITMAP* image, unsigned x, unsigned y) {
  RGBQUAD q;
  FreeImage_GetPixelColor(image, x, y, &q);
  return q.rgbRed != 0 || q.rgbGreen != 0 || q.rgbBlue != 0;
}

class ExtentsTest : public ::testing::Test {
protected:
  void SetUp() override { dir_ = FreshDeviceTestFolder("drawextents_test_files"); }
  fs::path dir_;
};

TEST_F(ExtentsTest, NamesAndEmptyReport) {
  DRAWEXTENTS d;
  WString name = u"C:/out/plan.dwg";
  EXPECT_FALSE(d.SetOutputFileName(name));
  EXPECT_EQ(name, u"C:/out/plan.extents");
  WString bare = u"plan";
  d.SetOutputFileName(bare);
  EXPECT_EQ(bare, u"plan.extents");
  EXPECT_EQ(d.GetFormatCode(), 1019);
  EXPECT_EQ(d.ComputeLineWidth(5, 0, true), 0.0);

  d.SetOutputFilePath(Utf8ToUtf16((dir_ / "empty.extents").string()));
  d.ResetFile();
  EXPECT_EQ(d.minSize, 0.01);
  ASSERT_FALSE(d.OpenOutputFile());
  EXPECT_FALSE(d.OutputDrawing(false));
  ASSERT_TRUE(d.CloseFile());
  EXPECT_EQ(ReadFile(dir_ / "empty.extents"), "{\n\"Views\":\n  [ \n\n  ] \n} \n");

  DRAWEXTENTS bad;
  bad.SetOutputFilePath(Utf8ToUtf16((dir_ / "no/such/folder/x.extents").string()));
  EXPECT_TRUE(bad.OpenOutputFile());
}

TEST_F(ExtentsTest, ModelSpaceRecordsAndMarks) {
  // A companion image of the model space view lies beside the report.
  FIBITMAP* png = FreeImage_Allocate(250, 250, 24);
  FreeImage_Save(FIF_PNG, png, (dir_ / "plan.png").c_str(), 0);
  FreeImage_Unload(png);

  ExtentsDrawing drawing;
  drawing.ucsOrigin = {100, 50, 0};
  ExtentsEntity circle;
  circle.kind = ExtentsEntity::kCircle;
  circle.center = {110, 70, 0};
  circle.radius = 5;
  circle.extentsMin = {105, 65, 0};
  circle.extentsMax = {115, 75, 0};
  ExtentsEntity text;
  text.kind = ExtentsEntity::kMText;
  text.contents = u"{\\fArial;Say \"hi\"\tnow\\P}";
  text.extentsMin = {120, 60, 0};
  text.extentsMax = {160, 70, 0};
  text.boundingPoints = {{120, 60, 0}, {160, 60, 0}, {160, 70, 0}, {120, 70, 0}};
  ExtentsEntity poly;
  poly.kind = ExtentsEntity::kPolyline;
  poly.closed = true;
  poly.vertices = {{150, 100, 0}, {200, 100, 0}, {200, 140, 0}, {150, 140, 0}};
  poly.extentsMin = {150, 100, 0};
  poly.extentsMax = {200, 140, 0};
  ExtentsEntity poly3d;
  poly3d.kind = ExtentsEntity::kPolyline3d;
  ExtentsEntity insert;
  insert.kind = ExtentsEntity::kBlockReference;
  insert.extentsMin = {280, 130, 0};
  insert.extentsMax = {5000, 9000, 0};  // reaches far beyond the image
  drawing.modelSpace = {circle, text, poly, poly3d, insert};

  DRAWEXTENTS d;
  d.drawing = &drawing;
  d.frameWidth = d.frameHeight = 250;
  d.SetOutputFilePath(Utf8ToUtf16((dir_ / "plan.extents").string()));
  d.ResetFile();
  d.DefineView(u"modelspace", 1);
  d.views.back().worldExtents[0] = 100;
  d.views.back().worldExtents[1] = 50;
  d.views.back().worldExtents[2] = 300;
  d.views.back().worldExtents[3] = 150;
  d.DefineView(u"Layout \"1\"", 3);
  d.views.back().worldExtents[2] = 10;
  d.views.back().worldExtents[3] = 10;
  ASSERT_FALSE(d.OpenOutputFile());
  d.OutputDrawing(false);
  ASSERT_TRUE(d.CloseFile());

  const std::string report = ReadFile(dir_ / "plan.extents");
  rapidjson::Document doc;
  doc.Parse(report.c_str());
  ASSERT_FALSE(doc.HasParseError()) << report;
  const auto& views = doc["Views"];
  ASSERT_EQ(views.Size(), 2u);
  const auto& m = views[0];
  EXPECT_STREQ(m["DWG_Min_Point"]["x"].GetString(), "0");
  EXPECT_STREQ(m["DWG_Max_Point"]["x"].GetString(), "200");
  EXPECT_STREQ(m["DWG_Max_Point"]["y"].GetString(), "100");
  EXPECT_STREQ(m["Raster_Width"].GetString(), "250");
  EXPECT_STREQ(m["Scale_X"].GetString(), "1.25");
  EXPECT_STREQ(m["Scale_Y"].GetString(), "2.5");
  const auto& c = m["Circles"][0];
  EXPECT_EQ(c["Center"]["x"].GetDouble(), 10);
  EXPECT_STREQ(c["Radius"].GetString(), "5");
  EXPECT_EQ(c["Entity_Extents"]["Minimum_Point"]["y"].GetDouble(), 15);
  EXPECT_STREQ(c["Entity_Extents"]["Min_Raster_X"].GetString(), "7");    // trunc(5*1.25+0.99)
  EXPECT_STREQ(c["Entity_Extents"]["Min_Raster_Y"].GetString(), "232");  // 250-trunc(15*1.25)
  // The backslashes doubled in the report read back as single ones.
  EXPECT_STREQ(m["Texts"][0]["Contents"].GetString(), "\\fArial;Say \"hi\"&#x9;now\\P");
  const auto& p = m["Polylines"][0];
  ASSERT_EQ(p["Raster_Vertices"].Size(), 5u);
  EXPECT_STREQ(p["Raster_Vertices"][4]["x"].GetString(), p["Raster_Vertices"][0]["x"].GetString());
  EXPECT_FALSE(m["Polylines"][1].HasMember("Raster_Vertices"));
  EXPECT_EQ(m["BlockInserts"].Size(), 1u);
  EXPECT_STREQ(views[1]["View_Name"].GetString(), "Layout \"1\"");
  EXPECT_FALSE(views[1].HasMember("Texts"));

  // The marked copy carries the marks; the original is unchanged.
  FIBITMAP* marked = FreeImage_Load(FIF_PNG, (dir_ / "plan_new.png").c_str(), 0);
  ASSERT_NE(marked, nullptr);
  long long setPixels = 0;
  for (unsigned y = 0; y < 250; ++y)
    for (unsigned x = 0; x < 250; ++x) setPixels += IsSet(marked, x, y) ? 1 : 0;
  EXPECT_GT(setPixels, 50);
  FreeImage_Unload(marked);
  FIBITMAP* original = FreeImage_Load(FIF_PNG, (dir_ / "plan.png").c_str(), 0);
  EXPECT_FALSE(IsSet(original, 10, 10));
  FreeImage_Unload(original);
}

TEST_F(ExtentsTest, EscapeContents) {
  struct Case {
    const char16_t* in;
    const char* out;
  };
  const Case cases[] = {{u"", ""},
                        {u"{\\fArial;A\\PB}", "\\\\fArial;A\\\\PB"},
                        {u"a\tb", "a&#x9;b"},
                        {u"a\nb", "a\\\\Pb"},
                        {u"\\\\", "\\\\"},
                        {u"\\", "\\\\"},
                        {u"say \"x\"", "say \\\"x\\\""}};
  for (const auto& c : cases) EXPECT_EQ(DRAWEXTENTS::EscapeContents(c.in), c.out) << ToUtf8(std::u16string_view(c.in));
}

TEST_F(ExtentsTest, DottedMarks) {
  const uint8_t red[3] = {255, 0, 0};
  FIBITMAP* img = FreeImage_Allocate(10, 10, 32);
  DRAWEXTENTS::DrawDottedRectangle(img, red, 0, 0, 3, 0);
  EXPECT_TRUE(IsSet(img, 0, 0));
  EXPECT_FALSE(IsSet(img, 1, 0));
  EXPECT_TRUE(IsSet(img, 2, 0));
  EXPECT_FALSE(IsSet(img, 3, 0));
  FreeImage_Unload(img);

  img = FreeImage_Allocate(10, 10, 32);
  DRAWEXTENTS::DrawDottedLine(img, red, 0, 0, 4, 2);
  int count = 0;
  for (unsigned y = 0; y < 10; ++y)
    for (unsigned x = 0; x < 10; ++x) count += IsSet(img, x, y) ? 1 : 0;
  EXPECT_EQ(count, 3);
  EXPECT_TRUE(IsSet(img, 0, 0));
  EXPECT_TRUE(IsSet(img, 2, 1));
  EXPECT_TRUE(IsSet(img, 4, 2));
  // Marks far outside the image are clipped before they are walked.
  DRAWEXTENTS::DrawDottedRectangle(img, red, -4000000000LL, -4000000000LL, 4000000000LL, 4000000000LL);
  DRAWEXTENTS::DrawDottedLine(img, red, -4000000000LL, 0, 4000000000LL, 3);
  FreeImage_Unload(img);
}

}  // namespace
