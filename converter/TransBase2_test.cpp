// Tests of the output device base: defaults, colours, views and layers, primitives,
// view fitting, number formats, font map, rooms and name standardization.

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "converter/Base64.h"
#include "converter/DeviceTestSupport.h"
#include "converter/DrawSvg.h"
#include "converter/FrontEndText.h"
#include "converter/OutputDevices.h"
#include "converter/OutputEscapes.h"
#include "converter/RunContext.h"
#include "converter/NameStandardization.h"
#include "converter/TransBase2.h"

using namespace devsvc;

namespace {

class DeviceBaseTest : public ::testing::Test {
protected:
  void SetUp() override { dir_ = devtest::FreshDeviceTestFolder("transbase2_test_files"); }
  std::filesystem::path dir_;
};

// A device that answers like a writer for ellipses, to compare with the base.
class EllipseDevice : public TRANS_BASE2 {
public:
  bool SupportsEllipses() override { return true; }
};

TEST_F(DeviceBaseTest, FreshDeviceDefaults) {
  TRANS_BASE2 d;
  EXPECT_EQ(d.GetFormatCode(), 0);
  EXPECT_FALSE(d.SupportsEllipses());
  EXPECT_FALSE(d.CanAddColors());
  EXPECT_EQ(d.GetLineWidthScale(), 1.0);
  EXPECT_TRUE(d.OutputDrawing(false));
  ASSERT_EQ(d.colorTable.size(), 16u);
  EXPECT_EQ(d.currentColor, 7);
  EXPECT_EQ(d.colorTable[12].r, 128);
  EXPECT_EQ(d.colorTable[12].g, 0);
  EXPECT_EQ(d.minSize, 15.1);
}

TEST_F(DeviceBaseTest, FileNamesAndSmallSetters) {
  TRANS_BASE2 d;
  d.SetOutputFilePath(u"a.b.svg");
  EXPECT_EQ(d.outputBaseName, u"a.b");
  d.SetOutputFilePath(u"other.svg");
  EXPECT_EQ(d.outputBaseName, u"a.b");
  WString n = u"plan.v2.dwg";
  d.SetBaseFileName(n);
  EXPECT_EQ(n, u"plan.v2");
  WString plain = u"plan";
  d.SetBaseFileName(plain);
  EXPECT_EQ(plain, u"plan");
  EXPECT_EQ(d.LeaveBlock(), 0);
  EXPECT_EQ(d.blockDepth, 0);
  EXPECT_FALSE(d.AddViewport(1, 0, 5, 5, 0, 0));
  EXPECT_TRUE(d.AddViewport(3, 0, 0, 0, 1, 1));
  EXPECT_EQ(d.viewports.size(), 1u);
  EXPECT_EQ(d.viewports[0].minX, 0);
  d.AddOffLayer(u"Walls");
  d.AddOffLayer(u"Walls");
  EXPECT_EQ(d.offLayers.size(), 1u);
  d.SetEntityHandle(0x2F3);
  EXPECT_EQ(d.entityHandle, "2F3");
}

TEST_F(DeviceBaseTest, ColourTables) {
  TRANS_BASE2 d;
  d.SetOutputFormat(1000);
  EXPECT_EQ(d.colorTable.size(), 256u);
  EXPECT_EQ(d.backgroundIndex, 225);
  EXPECT_EQ(d.contrastIndex, 0);

  TRANS_BASE2 e;
  EXPECT_EQ(e.SetColorRGB(1, 2, 3), 0);  // nearest is black
  DRAWSVG s;
  int32_t i = s.SetColorRGB(1, 2, 3);
  EXPECT_EQ(i, 16);
  EXPECT_EQ(s.GetColorHex(i), "#010203");
  EXPECT_EQ(s.GetColorName(i), "rgb(1,2,3)");
  EXPECT_EQ(s.GetColorHex(1), "#F00");
  EXPECT_EQ(s.GetColorName(4), "blue");

  TRANS_BASE2 p;
  p.DefinePalette({0xFFFFFF, 0x0000FF});  // white, red: no black entry
  EXPECT_EQ(p.contrastIndex, -1);
  EXPECT_EQ(p.backgroundIndex, 0);
  p.DefinePalette({0x0000FF, 0x000000, 0x00FF00, 0x0, 0x0, 0x0, 0x0, 0xFFFFFF});
  EXPECT_EQ(p.backgroundIndex, 7);
  p.SetColor(7);
  EXPECT_EQ(p.currentColor, p.contrastIndex);

  TRANS_BASE2 g;
  g.SetColor(251);               // gray ramp
  EXPECT_EQ(g.currentColor, 0);  // 45,45,45 is nearest to black among the 16 colours
}

TEST_F(DeviceBaseTest, LayersAndColourGroups) {
  DRAWSVG d;
  d.DefineView(u"ModelSpace", 1);
  d.SetLayerName(u"Walls");
  d.entityColor = 1;
  d.DrawLine(0, 0, 10, 0, u"", 1.0, 1, 0, false);
  d.entityColor = 3;
  d.DrawLine(0, 5, 10, 5, u"", 1.0, 1, 0, false);
  d.SetLayerName(u"walls");
  d.DrawLine(0, 7, 10, 7, u"", 1.0, 1, 0, false);
  ASSERT_EQ(d.currentView->layers.size(), 1u);
  EXPECT_EQ(d.currentView->layers.front().groups.size(), 2u);
  d.entityColor = 5;
  d.DrawLine(0, 9, 10, 9, u"", 1.0, 1, 0, false);
  EXPECT_EQ(d.currentView->layers.size(), 2u);
  EXPECT_EQ(d.currentView->layers.back().name, u"walls");

  d.SetLayerName(u"NODE_A1");
  d.SetAttributes();
  EXPECT_EQ(d.nodeName, u"A1");
  d.DrawText(1, 1, 0, 0, u"hidden", 0, 1, 1, "", "", 2.5, 0, 0, 0, 0);
  d.SetLayerName(u"NODE_A");
  d.SetAttributes();
  EXPECT_EQ(d.nodeName, u"NODE_A");
  EXPECT_FALSE(d.DefineView(u"MODELSPACE", 1));
}

TEST_F(DeviceBaseTest, LinePrimitiveFilters) {
  DRAWSVG d;
  d.DefineView(u"ModelSpace", 1);
  d.minSize = 1.0;
  d.DrawLine(0, 0, 1.0, 0, u"", 1.0, 1, 0, false);    // exactly minSize: stored
  d.DrawLine(0, 0, 0.5, 0.5, u"", 1.0, 1, 0, false);  // too short: dropped
  d.DrawLine(0, 0, 1.0, 0, u"", 1.0, 1, 0, false);    // repeat: dropped
  d.DrawLine(1.0, 0, 0, 0, u"", 1.0, 1, 0, false);    // reversed: stored
  auto& lines = d.currentColourGroup->lines;
  EXPECT_EQ(lines.size(), 2u);
  // Five other lines push the first one out of the repeat slots.
  for (int i = 1; i <= 5; ++i) d.DrawLine(0, 10.0 * i, 5, 10.0 * i, u"", 1.0, 1, 0, false);
  d.DrawLine(0, 0, 1.0, 0, u"", 1.0, 1, 0, false);
  EXPECT_EQ(d.currentColourGroup->lines.size(), 8u);
}

TEST_F(DeviceBaseTest, ArcCircleEllipsePolyline) {
  TRANS_BASE2 d;
  d.DefineView(u"ModelSpace", 1);
  d.minSize = 0.001;
  d.DrawArc(u"", 1, 0, 0, 0, 5, 300, 30, 1.0, 0);
  d.DrawArc(u"", 1, 0, 0, 0, 5, -90, 90, 1.0, 0);
  auto* g = d.currentColourGroup;
  ASSERT_EQ(g->arcs.size(), 2u);
  EXPECT_EQ(g->arcs[0].startAngle, -60);
  EXPECT_EQ(g->arcs[0].endAngle, 30);
  EXPECT_EQ(g->arcs[1].startAngle, -90);
  EXPECT_EQ(g->arcs[1].endAngle, 90);

  d.DrawCircle(0, u"", 1, 0, 100, 100, 0.001, 1.0, 0);  // radius == minSize: extents only
  EXPECT_TRUE(g->circles.empty());
  EXPECT_EQ(d.allExtents[2], 100.001);

  d.DrawEllipse(0, 0, 0, 0, 0.0, u"", 1.0, 1, 0, 0, 10, 5);
  ASSERT_EQ(g->polylines.size(), 1u);
  const auto& e = g->polylines[0];
  EXPECT_EQ(e.points.size(), 64u);
  EXPECT_EQ(e.closed, 1);
  // The points run clockwise: the last one lies just before the first.
  EXPECT_GT(std::atan2(e.points.back().y, e.points.back().x), 0);
  EXPECT_LT(std::atan2(e.points.back().y, e.points.back().x), 0.1);

  d.DrawPolyline({{0, 0}, {1, 1}, {0, 0}}, 0, u"", 1.0, 1, 0, 0);
  EXPECT_EQ(g->polylines.back().closed, 0);
  d.DrawPolyline({{0, 0}, {0.00001, 0}, {0.00002, 0}, {0.00003, 0}}, 0, u"", 1.0, 1, 0, 0);
  EXPECT_EQ(g->polylines.back().points.size(), 2u);

  EllipseDevice s;
  s.DefineView(u"ModelSpace", 1);
  s.minSize = 0.001;
  s.DrawEllipse(0, 0, 0, 0, 0.5, u"", 1.0, 1, 0, 0, 10, 5);
  ASSERT_EQ(s.currentColourGroup->circles.size(), 1u);
  EXPECT_EQ(s.currentColourGroup->circles[0].kind, 5);
  EXPECT_NEAR(s.currentColourGroup->circles[0].rotation, 28.64789, 1e-5);
}

TEST_F(DeviceBaseTest, CoordinateTexts) {
  TRANS_BASE2 d;
  struct Case {
    double v;
    int precision;
    const char* text;
  };
  const Case cases[] = {{12.0, 2, "12"},  {12.5, 2, "12.5"}, {12.25, 2, "12.25"}, {-0.004, 2, "-0"},
                        {3.10, 2, "3.1"}, {3.00, 2, "3"},    {0.5, 2, "0.5"},     {12.005, 3, "12.005"},
                        {10.0, 0, "10"},  {100.0, 2, "100"}, {NAN, 2, "0"},       {INFINITY, 2, "0"}};
  for (const auto& c : cases) {
    d.coordinatePrecision = c.precision;
    EXPECT_STREQ(d.p2x(c.v), c.text) << c.v;
  }
  int before = d.coordinateCount;
  d.p2y(1.0);
  EXPECT_EQ(d.coordinateCount, before);
}

TEST_F(DeviceBaseTest, ViewFitting) {
  TRANS_BASE2 d;
  d.frameWidth = d.frameHeight = 1000;
  d.DefineView(u"ModelSpace", 1);
  d.minSize = 0.001;
  d.DrawLine(0, 0, 100, 50, u"", 1.0, 1, 0, false);
  auto& view = d.views.front();
  for (int i = 0; i < 4; ++i) view.extents[i] = d.allExtents[i];
  d.FitViewsToFrame(false);
  EXPECT_DOUBLE_EQ(view.extents[0], 0);
  EXPECT_DOUBLE_EQ(view.extents[1], 250);
  EXPECT_DOUBLE_EQ(view.extents[2], 1000);
  EXPECT_DOUBLE_EQ(view.extents[3], 750);
  const auto& l = view.layers.front().groups.front().lines.front();
  EXPECT_DOUBLE_EQ(l.x2, 1000);
  EXPECT_DOUBLE_EQ(l.y2, 750);

  // An empty view keeps finite numbers.
  TRANS_BASE2 e;
  e.DefineView(u"Empty", 4);
  e.FitViewsToFrame(false);
  for (double v : e.views.front().extents) EXPECT_TRUE(std::isfinite(v));
}

TEST_F(DeviceBaseTest, PaperSizesUnitsAndWidthScale) {
  TRANS_BASE2 d;
  double w = 0, h = 0;
  ASSERT_TRUE(d.GetPaperSizeForType(10, 1007, 0, w, h));
  EXPECT_DOUBLE_EQ(w, 595.2755905511812);
  EXPECT_DOUBLE_EQ(h, 841.8897637795277);
  EXPECT_FALSE(d.GetPaperSizeForType(0, 0, 0, w, h));
  EXPECT_FALSE(d.GetPaperSizeForType(19, 0, 0, w, h));
  d.insertionUnits = 25;
  EXPECT_EQ(d.GetUnitsName(), "");
  d.insertionUnits = 21;
  EXPECT_EQ(d.GetUnitsName(), "US Survey Feet");
  d.SetLineWidthScale(0.005);
  EXPECT_EQ(d.lineWidthScale, 0.01);
}

TEST_F(DeviceBaseTest, FontMapAndTexts) {
  TRANS_BASE2 d;
  d.LoadFontMapText(
      "Romans ==> Arial @ 0.8\nsimplex==>Helvetica\n isocp ==> Courier @ 0.8 , 0.9 \n"
      "[stroke]\n  TXT.SHX \n[map]\nlast==>never");
  ASSERT_EQ(d.fontMap.count(u"Romans"), 1u);
  EXPECT_EQ(d.fontMap[u"Romans"].mapped, u"Arial");
  EXPECT_EQ(d.fontMap[u"Romans"].first, 0.8);
  EXPECT_EQ(d.fontMap[u"Romans"].second, 0.8);
  EXPECT_EQ(d.fontMap[u"simplex"].first, 1.0);
  EXPECT_EQ(d.fontMap[u"isocp"].second, 0.9);
  EXPECT_EQ(d.fontMap.count(u"last"), 0u);  // no line end after it
  WString second;
  double a = 0, b = 0;
  EXPECT_TRUE(d.FindFontMapping(u"ROMANS", second, a, b));
  EXPECT_EQ(second, u"Arial");
  EXPECT_TRUE(d.IsStrokeFont(u"C:\\fonts\\txt.shx"));

  d.DefineView(u"ModelSpace", 1);
  d.minSize = 0.001;
  d.defaultFontName = "arial";
  // Backslash U+00E9, t, backslash apostrophe, e; then a lone backslash before x.
  d.DrawText(0, 0, 0, 0, u"\\U+00E9t\\'e \\x", 0, 1, 1, "romans", "", 2.5, 0, 0, 0, 0);
  auto& fg = d.currentColourGroup->fontGroups;
  ASSERT_EQ(fg.size(), 1u);
  EXPECT_EQ(fg[0].fontName, "romans");  // the family lookup uses the lower-case key
  EXPECT_EQ(fg[0].texts[0].text, u"\\u00E9t'e \\\\x");
  d.DrawText(0, 0, 0, 0, u"x", 0, 1, 1, "TXT", "", 2.5, 0, 0, 0, 0);
  EXPECT_EQ(fg.size(), 2u);
  d.minTextHeight = 10;
  size_t before = fg.size();
  d.DrawText(5000, 5000, 0, 0, u"small", 0, 1, 1, "", "", 2.5, 0, 0, 0, 0);
  EXPECT_EQ(fg.size(), before);
  EXPECT_LT(d.allExtents[2], 5000);
}

TEST_F(DeviceBaseTest, UnmappedFontsKeptInStateFolderAndReplaced) {
  {
    TRANS_BASE2 d;
    d.unmappedFonts = {u"one", u"two"};
  }
  std::ifstream in(TRANS_BASE2().UnmappedFontsPath());
  std::string a, b;
  std::getline(in, a);
  std::getline(in, b);
  EXPECT_EQ(a, "one");
  EXPECT_EQ(b, "two");
}

TEST_F(DeviceBaseTest, RoomsIdsPagesAndLists) {
  TRANS_BASE2 d;
  d.SetRoomLayers(u"A;B");
  d.SetTextLayers(u"T");
  EXPECT_EQ(d.textRoomLayerPairs.size(), 2u);
  EXPECT_EQ(d.textRoomLayerPairs.count({"T", "A"}), 1u);
  std::string id, cleaned;
  d.MakeUniqueId("Room #1", id, cleaned);
  EXPECT_EQ(id, "Room__1");
  d.MakeUniqueId("Room #1", id, cleaned);
  EXPECT_EQ(id, "Room__1_");
  EXPECT_EQ(d.AddPage(u"Layout1", u"C:"), 1);
  EXPECT_EQ(d.pages[0].second, u"C:");
  d.AddPage(u"Plan \u00E9", u"/out/plan.svg");
  EXPECT_EQ(d.FindPageByName("plan \\u00E9"), 1);
  EXPECT_EQ(d.FindPageByFile(u"x/PLAN.svg"), 1);

  // A text label inside a room is handed back with the answer.
  CurrentRun().devices.textLabels.push_back(TextLabel{u"101", 5, 5, 0, 0, 0});
  PolylineElement room;
  room.points = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  std::string label;
  EXPECT_TRUE(d.FindRoomLabel(room, "T", label));
  EXPECT_EQ(label, "101");
}

TEST_F(DeviceBaseTest, RoomLabelReportAndCsv) {
  TRANS_BASE2 d;
  d.DefineView(u"ModelSpace", 1);
  d.minSize = 0.001;
  d.SetRoomLayers(u"ROOMS");
  d.SetTextLayers(u"LABELS");
  d.SetOutputFilePath(Utf8ToUtf16((dir_ / "plan.svg").string()));
  d.SetLayerName(u"ROOMS");
  d.SetEntityHandle(0xA1);
  d.DrawPolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 0, u"", 1.0, 1, 0, 0);
  d.SetEntityHandle(0xA2);
  d.DrawPolyline({{20, 0}, {30, 0}, {30, 10}, {20, 10}, {20, 0}}, 0, u"", 1.0, 1, 0, 0);
  d.SetLayerName(u"LABELS");
  d.DrawText(5, 5, 0, 0, u"101", 0, 1, 1, "", "", 1, 0, 0, 0, 1);
  d.DrawText(25, 5, 0, 0, u"101", 0, 1, 1, "", "", 1, 0, 0, 0, 1);
  d.DrawText(50, 50, 0, 0, u"Lobby", 0, 1, 1, "", "", 1, 0, 0, 0, 1);
  d.WriteRoomLabelReport();
  std::ifstream in(dir_ / "plan.rl");
  std::stringstream ss;
  ss << in.rdbuf();
  std::string rl = ss.str();
  EXPECT_NE(rl.find("[LINKED]\n101,A1,0.00,\"101\"\n101_1,A2,0.00,\"101_1\"\n"), std::string::npos) << rl;
  EXPECT_NE(rl.find("[UNLINKED]\nLobby\n"), std::string::npos) << rl;

  d.WriteCsvRecord(1, "A1", "", "AcDbLine");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "plan.csv"));  // handles are off
}

TEST_F(DeviceBaseTest, NameStandardization) {
  struct Case {
    const char16_t* in;
    const char16_t* out;
  };
  const Case cases[] = {{u"Walls (new)", u"Walls_20__28_new_29_"},
                        {u"A&B", u"A&amp;B"},
                        {u"A&amp;B", u"A&amp;B"},
                        {u"Fa\u00E7ade", u"Facade"},
                        {u"Stra\u00DFe", u"StraSSe"},
                        {u"\u00C0", u"A"},
                        {u"\u00B1", u"_"},
                        {u"\\U+00E9", u"_u00E9"}};
  for (const auto& c : cases) {
    WString n = c.in;
    StandardizeName(n);
    EXPECT_EQ(n, c.out) << ToUtf8(WString(c.in));
  }
  EXPECT_EQ(LinetypeClassToken(u"Dash dot (x2)"), "DASH_DOT__X2_");
  EXPECT_EQ(LinetypeClassName(u"Dash dot (x2)"), "sLt_DASH_DOT__X2_");

  TRANS_BASE2 d;
  d.DefineView(u"ModelSpace", 1);
  d.minSize = 0.001;
  d.SetLayerName(u"A B");
  d.DrawLine(0, 0, 10, 0, u"", 1, 1, 0, false);
  d.SetLayerName(u"A_20_B");
  d.DrawLine(0, 5, 10, 5, u"", 1, 1, 0, false);
  std::vector<WString> registry;
  StandardizeLayerNames(d, registry);
  ASSERT_EQ(registry.size(), 1u);
  EXPECT_EQ(d.layerDrawingNames[0], u"A B");
}

TEST_F(DeviceBaseTest, EscapesAndLinks) {
  EXPECT_EQ(EscapeUnicode(false, u"a\u00E9\U0001F600", "\\u", ""), "a\\u00E9\\uD83D\\uDE00");
  EXPECT_EQ(EscapeUnicode(false, u"x\\U+00E9y\\U+zz", "&#x", ";"), "x&#x00E9;y\\U+zz");
  EXPECT_EQ(XmlEscape("a<b>&\"'"), "a&lt;b&gt;&amp;&quot;&apos;");
  EXPECT_EQ(JsonEscape("a\"b\\c\n"), "a\\\"b\\\\c\\n");
  EXPECT_EQ(IdToken("a b:c"), "a_20_b_3A_c");
  EXPECT_EQ(CommentSafe("a--b-"), "a-&#x002D;b&#x002D;");
  EXPECT_TRUE(IsSafeLink("https://x.test/a?b&c"));
  EXPECT_TRUE(IsSafeLink("mailto:a@b.c"));
  EXPECT_TRUE(IsSafeLink("docs/plan.pdf"));
  EXPECT_FALSE(IsSafeLink("javascript:alert(1)"));
  EXPECT_FALSE(IsSafeLink("file:///etc/passwd"));
  EXPECT_FALSE(IsRelativeLink("//remote.test/x.png"));
  EXPECT_EQ(SanitizeFileComponent("../a/b"), "_._a_b");
  EXPECT_EQ(FormatNumber(1e20, false, 6), "1e+020");
  EXPECT_EQ(Base64Encode(std::string(100, 'x')).size(), 72u + 1 + 64 + 1);
}

TEST_F(DeviceBaseTest, TopDownImageIsStoredBottomUpWithItsFileFlipped) {
  const std::string path = (dir_ / "flip.png").string();
  FIBITMAP* bmp = FreeImage_Allocate(1, 2, 24);
  FreeImage_GetScanLine(bmp, 0)[2] = 255;  // bottom row red
  FreeImage_Save(FIF_PNG, bmp, path.c_str(), 0);
  FreeImage_Unload(bmp);
  TRANS_BASE2 d;
  d.DefineView(u"ModelSpace", 1);
  d.DrawImage(path, 1, 2, 0, 20, 10, 0, {}, 0, 0.0);
  const auto& im = d.currentColourGroup->images.at(0);
  EXPECT_EQ(im.y1, 0);
  EXPECT_EQ(im.y2, 20);
  EXPECT_EQ(im.imageType, 1);
  FIBITMAP* flipped = FreeImage_Load(FIF_PNG, path.c_str(), 0);
  ASSERT_NE(flipped, nullptr);
  EXPECT_EQ(FreeImage_GetScanLine(flipped, 1)[2], 255);  // now the top row
  EXPECT_EQ(FreeImage_GetScanLine(flipped, 0)[2], 0);
  FreeImage_Unload(flipped);
}

}  // namespace

namespace {
TEST_F(DeviceBaseTest, DevicesByFormatCode) {
  struct Case {
    int32_t code;
    int32_t answer;
  };
  for (const Case c : {Case{1016, 1016}, Case{1017, 1016}, Case{1018, 1018}, Case{1019, 1019}}) {
    auto device = NewOutputDevice(c.code);
    ASSERT_NE(device, nullptr) << c.code;
    EXPECT_EQ(device->GetFormatCode(), c.answer);
    EXPECT_TRUE(device->SupportsEllipses());
    EXPECT_TRUE(device->CanAddColors());
  }
  EXPECT_EQ(NewOutputDevice(1000), nullptr);
  EXPECT_EQ(NewOutputDevice(1019)->minSize, 0.01);
}
}  // namespace
