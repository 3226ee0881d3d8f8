// Tests of the SVG writer: a small drawing made of primitives (two views, several
// layers and colours, block groups with attribute records, texts, images, links) is
// written and the documents are checked with xmllint, rendered with rsvg-convert and
// inspected for the markup the web viewer reads.

#include <FreeImage.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <zlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "converter/DeviceTestSupport.h"
#include "converter/DrawSvg.h"
#include "converter/NameStandardization.h"
#include "converter/RunContext.h"
#include "converter/FrontEndText.h"

using namespace devsvc;
using namespace devtest;
namespace fs = std::filesystem;

namespace {

bool XmlWellFormed(const fs::path& p) {
  std::string cmd = "xmllint --noout --nonet '" + p.string() + "' 2>/dev/null";
  return std::system(cmd.c_str()) == 0;
}

// The value of an XPath expression as xmllint reads the document.
std::string XPathString(const fs::path& p, const std::string& expression) {
  const fs::path result = p.string() + ".xpath";
  std::string cmd =
      "xmllint --nonet --xpath \"" + expression + "\" '" + p.string() + "' > '" + result.string() + "' 2>/dev/null";
  if (std::system(cmd.c_str()) != 0) return "<xmllint failed>";
  std::string value = ReadFile(result);
  if (!value.empty() && value.back() == '\n') value.pop_back();  // xmllint ends its answer with a line
  return value;
}

std::string Gunzip(const fs::path& p) {
  gzFile gz = gzopen(p.c_str(), "rb");
  if (!gz) return "<no file>";
  std::string text;
  char buf[4096];
  int n;
  while ((n = gzread(gz, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
  gzclose(gz);
  return text;
}

std::string XmlUnescape(std::string s) {
  ReplaceAll(s, "&quot;", "\"");
  ReplaceAll(s, "&apos;", "'");
  ReplaceAll(s, "&lt;", "<");
  ReplaceAll(s, "&gt;", ">");
  ReplaceAll(s, "&amp;", "&");
  return s;
}

bool ValidJson(const std::string& text) {
  rapidjson::Document d;
  d.Parse(text.c_str());
  return !d.HasParseError();
}

// Ids of the elements of a document (comment payloads are not elements).
std::vector<std::string> Ids(const std::string& text) {
  std::string doc;
  for (size_t p = 0; p < text.size();) {
    size_t c = text.find("<!--", p);
    doc += text.substr(p, c == std::string::npos ? std::string::npos : c - p);
    if (c == std::string::npos) break;
    size_t e = text.find("-->", c + 4);
    p = e == std::string::npos ? text.size() : e + 3;
  }
  std::vector<std::string> ids;
  size_t p = 0;
  while ((p = doc.find(" id=\"", p)) != std::string::npos) {
    p += 5;
    size_t e = doc.find('"', p);
    if (e == std::string::npos) break;
    ids.push_back(doc.substr(p, e - p));
    p = e;
  }
  return ids;
}

void WritePng(const fs::path& p) {
  FIBITMAP* bmp = FreeImage_Allocate(8, 6, 24);
  for (unsigned y = 0; y < 6; ++y) {
    BYTE* line = FreeImage_GetScanLine(bmp, static_cast<int>(y));
    for (unsigned x = 0; x < 8; ++x) {
      line[x * 3] = 200;
      line[x * 3 + 1] = static_cast<BYTE>(x * 30);
      line[x * 3 + 2] = 10;
    }
  }
  FreeImage_Save(FIF_PNG, bmp, p.c_str(), 0);
  FreeImage_Unload(bmp);
}

class SvgWriterTest : public ::testing::Test {
protected:
  void SetUp() override {
    FreeImage_Initialise(FALSE);
    dir_ = FreshDeviceTestFolder("drawsvg_test_files");
    CurrentRun().engine.drawingOpen = true;
    CurrentRun().engine.linetypePatterns = {{u"DASHED", {0.5, -0.25}}, {u"DOTTED", {0.0, -0.2}}};
    CurrentRun().engine.attributeStore = {{"2F3", {{u"TAG1", u"A<B>&C", 0}, {u"ROOMNO", u"R-101", 0}}}};
    setenv("DV_FIXED_SEED", "1", 1);
    DRAWSVG::SeedRandom(7);
    WritePng(dir_ / "photo.png");
    std::ofstream(dir_ / "fake.png") << "this is not an image";
  }

  static void EndView(DRAWSVG& d) {
    ViewRecord& v = *d.currentView;
    for (int i = 0; i < 4; ++i) {
      v.extents[i] = d.allExtents[i];
      v.viewBox[i] = d.markedExtents[i];
      v.worldExtents[i] = d.allExtents[i];
    }
    v.hasWorldExtents = 1;
  }

  // Two views: model space with walls, texts, a door block with attributes, images and
  // links; a layout with a few lines and a dashed circle.
  void BuildDrawing(DRAWSVG& d) {
    d.SetOutputFilePath(Utf8ToUtf16((dir_ / "plan.svg").string()));
    d.allHandles = 1;
    d.SetBlockNames(u"DOOR");
    d.roomLabelTags = {u"ROOMNO"};
    d.roomLabelTagText = u"ROOMNO";
    d.defaultFontName = "arial.ttf";
    d.AddPage(u"ModelSpace", Utf8ToUtf16((dir_ / "plan.svg").string()));
    d.AddPage(u"A & \u00E9", Utf8ToUtf16((dir_ / "plan_Layout_A.svg").string()));

    d.DefineView(u"ModelSpace", 1);
    d.SetLayerName(u"Walls");
    d.SetLayerHandle(0x10);
    d.SetEntityHandle(0x100);
    d.entityClassName = "AcDbLine";
    d.entityColor = 1;
    d.DrawLine(0, 0, 100, 0, u"CONTINUOUS", 1.0, 1, 30, false);
    d.DrawLine(100, 0, 100, 60, u"CONTINUOUS", 1.0, 1, 30, false);
    d.entityColor = 3;
    d.SetEntityHandle(0x101);
    d.entityClassName = "AcDbArc";
    d.DrawArc(u"DASHED", 0, 0, 50, 30, 20, 0, 270, 1.0, 50);
    d.entityClassName = "AcDbPolyline";
    d.SetEntityHandle(0x102);
    d.DrawPolyline({{0, 60}, {40, 60}, {40, 80}, {0, 80}, {0, 60}}, 0, u"DASHED", 2.0, 0, 20, 0);
    d.DrawPolyline({{60, 60}, {90, 60}, {90, 90}, {60, 60}}, 1, u"", 1.0, 1, 0, 0);
    d.SetHyperlink(u"https://example.test/a?x=1&y=2", u"Spec \"sheet\"");
    d.DrawPolyline({{10, 10}, {20, 10}, {20, 20}}, 0, u"", 1.0, 1, 0, 0);
    d.SetHyperlink(u"javascript:alert(1)", u"");
    d.DrawPolyline({{30, 10}, {40, 10}, {40, 20}}, 0, u"", 1.0, 1, 0, 0);
    d.ClearHyperlink();
    d.entityClassName = "AcDbCircle";
    d.DrawCircle(1, u"", 1, 0, 70, 20, 5, 1.0, 0);
    d.DrawEllipse(80, 40, 0, 0, 0.5235987755982988, u"", 1.0, 1, 0, 0, 8, 3);
    d.AddPoint(5, 5);
    d.AddPoint(6, 5);

    d.SetLayerName(u"Text & <Notes>");
    d.entityColor = 5;
    d.entityClassName = "AcDbText";
    d.SetEntityHandle(0x200);
    d.DrawText(10, 40, 0, 0, u"A<B & C(1) \u00E9 \U0001F600 --", 0, 0.9, 1, "romans", "", 2.5, 0, 0, 1, 0);
    d.DrawText(10, 30, 0, 0, u"Rotated", 90, 1.0, 1, "romans", "", 2.5, 1, 1, 0, 0);

    d.SetLayerName(u"Images");
    d.entityColor = 7;
    d.DrawImage((dir_ / "photo.png").string(), 8, 6, 110, 0, 150, 30, {}, 0, 0.0);
    d.DrawImage((dir_ / "photo.png").string(), 8, 6, 110, 40, 150, 70, {{110, 40}, {130, 60}}, 0, 0.0);
    d.DrawImage((dir_ / "fake.png").string(), 8, 6, 110, 80, 150, 100, {}, 0, 0.0);

    d.SetEntityHandle(0x2F3);
    d.entityClassName = "AcDbBlockReference";
    d.BeginGroup(u"DOOR");
    d.SetLayerName(u"Doors");
    d.entityColor = 2;
    d.entityClassName = "AcDbLine";
    d.blockHandle = "2F3";
    d.DrawLine(20, 0, 20, 15, u"", 1.0, 1, 25, false);
    d.DrawLine(20, 15, 35, 15, u"", 1.0, 1, 25, false);
    d.entityClassName = "AcDbAttribute";
    d.SetAttributeTag(u"TAG1", false);
    d.DrawText(22, 5, 0, 0, u"A<B>&C", 0, 0.9, 1, "", "", 2, 0, 0, 0, 0);
    d.SetAttributeTag(u"", false);
    d.blockHandle.clear();
    d.EndGroup();
    d.SetEntityHandle(0x2F4);
    d.BeginGroup(u"TEXTNODE_1");
    d.SetLayerName(u"Doors");
    d.DrawLine(60, 0, 60, 10, u"", 1.0, 1, 25, false);
    d.EndGroup();

    HyperlinkArea area;
    area.address = u"https://example.test/room?id=1&v=2";
    area.description = u"Room <1>";
    EllipseElement c;
    c.kind = 4;
    c.cx = 70;
    c.cy = 20;
    c.radius = 5;
    c.continuous = 1;
    area.circles.push_back(c);
    area.kind = 2;
    d.hyperlinkAreas.push_back(area);
    EndView(d);

    d.DefineView(u"A", 3);
    d.SetLayerName(u"Walls");
    d.entityColor = 1;
    d.DrawLine(0, 0, 50, 0, u"", 1.0, 1, 0, false);
    d.DrawLine(50, 0, 50, 25, u"", 1.0, 1, 0, false);
    d.SetLayerName(u"Frame");
    d.entityColor = 4;
    d.DrawCircle(0, u"DASHED", 0, 0, 25, 12, 10, 1.0, 0);
    EndView(d);
  }

  fs::path dir_;
};

TEST_F(SvgWriterTest, PerViewDocuments) {
  DRAWSVG d;
  BuildDrawing(d);
  EXPECT_FALSE(d.FitViewsToFrame(false));
  d.FinishOutput();

  const fs::path model = dir_ / "plan.svg", layout = dir_ / "plan_Layout_A.svg";
  ASSERT_TRUE(fs::exists(model));
  ASSERT_TRUE(fs::exists(layout));
  for (const auto& p : {model, layout}) {
    EXPECT_TRUE(XmlWellFormed(p)) << p;
    EXPECT_TRUE(RendersNonBlank(p)) << p;
  }
  const std::string doc = ReadFile(model);

  // Head and generator comment, one SVG version throughout.
  EXPECT_EQ(
      doc.rfind("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<!-- Generated by Drafvane V23.08.92 from Quillmont "
                "Software -->\n",
                0),
      0u);
  EXPECT_NE(doc.find("-->\n<!DOCTYPE svg PUBLIC '-//W3C//DTD SVG 1.0//EN' \n"
                     "'http://www.w3.org/TR/2001/REC-SVG-20010904/DTD/svg10.dtd'>\n<svg id="),
            std::string::npos);
  EXPECT_NE(doc.find("version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
  EXPECT_NE(doc.find("<svg id=\"" + d.svgId + "\""), std::string::npos);
  EXPECT_NE(doc.find("viewBox=\"0 0 "), std::string::npos);

  // Style block: custom properties and classes.
  for (const char* s :
       {"--zeqMinLineWidth: 0.3;", "--zeqMinDashLength: 0.3;", "--zeqHLWidth: 0.3;", "--zeqNumberOfLayouts: 0;",
        "--zeqbPostFix: 0;", "--zeqMinFixedLineWidth: 0.3;", "\t\t.zeqPoints {", "\t\t.ZW {", "\t\t.ZW100 {",
        "\t\t.nZW {", "\t\t.sLW_0_2{", "stroke-width: calc(var(--zeqMinFixedLineWidth)*0.666667);",
        ".hyperimage:hover image{", "\t\t.sLt_DASHED {", "\t\t.sLt_DOTTED {", "background-color: white; opacity: 1.}"})
    EXPECT_NE(doc.find(s), std::string::npos) << s;

  // Metadata: world units, drawing coordinates and the page list as JSON.
  std::string units = XmlUnescape(TextById(doc, "planvue_worldUnits"));
  EXPECT_TRUE(ValidJson(units)) << units;
  EXPECT_TRUE(ValidJson(XmlUnescape(TextById(doc, "planvue_drawingCoordinates"))));
  std::string pagesJson = XmlUnescape(TextById(doc, "planvue_multiPages"));
  ASSERT_TRUE(ValidJson(pagesJson)) << pagesJson;
  rapidjson::Document pages;
  pages.Parse(pagesJson.c_str());
  EXPECT_EQ(pages["multiPages"].GetInt(), 2);
  EXPECT_EQ(pages["currentPage"].GetInt(), 1);
  EXPECT_STREQ(pages["pages"][1]["pageName"].GetString(), "A & \xC3\xA9");
  EXPECT_NE(doc.find("<text id=\"planvue_vqBuilding\"></text>"), std::string::npos);
  EXPECT_NE(doc.find("</metadata>\n<g id=\"vz_main_drawing\">\n"), std::string::npos);

  // Layer groups with ids, names and status.
  EXPECT_NE(doc.find("<g id=\"layer_Walls\" class=\"layer_Walls\"  vzjs:layerName=\"Walls\" vzjs:plottable=\"YES\"\n "
                     "vzjs:status=\"ON\" visibility=\"visible\">"),
            std::string::npos);
  EXPECT_NE(doc.find("vzjs:layerName=\"Text &amp; &lt;Notes&gt;\""), std::string::npos);
  EXPECT_NE(doc.find("id=\"layer_Image_Layer\""), std::string::npos);
  EXPECT_NE(doc.find("<g id=\"vzclr_"), std::string::npos);

  // Paths with handles and viewer attributes, arcs, points, fills, circles.
  EXPECT_NE(doc.find("vzjs_handles AcDbLine\" vzjs:handle='100' d=\"M"), std::string::npos);
  EXPECT_NE(doc.find("vzjs:bhandle='2F3'"), std::string::npos);
  EXPECT_NE(doc.find(" 0 1 0 "), std::string::npos);  // the large-arc flag of an arc of 270 degrees
  EXPECT_NE(doc.find("class=\"zeqPoints\" d=\"M"), std::string::npos);
  EXPECT_NE(doc.find(" Z \"/>"), std::string::npos);
  EXPECT_NE(doc.find("<circle id=\"vz_"), std::string::npos);
  EXPECT_NE(doc.find("<ellipse id=\"vz_"), std::string::npos);
  // 30 degrees stored as radians times 57.29578 is a hair above 30: 360 minus it truncates to 329.
  EXPECT_NE(doc.find("transform=\"rotate(329 "), std::string::npos);
  EXPECT_NE(doc.find("fill=\"#FF0\" cx="), std::string::npos);  // the filled circle
  // Links: the safe one escaped, the script one dropped.
  EXPECT_NE(doc.find("<a href=\"https://example.test/a?x=1&amp;y=2\" target=\"_blank\">"), std::string::npos);
  EXPECT_EQ(doc.find("javascript:"), std::string::npos);

  // Texts with escapes and transforms.
  EXPECT_NE(doc.find("A&lt;B &amp; C\\(1) &#x00E9; &#x1F600; --</text>"), std::string::npos);
  EXPECT_NE(doc.find("font-weight=\"bold\" "), std::string::npos);
  EXPECT_NE(doc.find("rotate(270) "), std::string::npos);
  EXPECT_NE(doc.find("text-decoration=\"underline\""), std::string::npos);
  EXPECT_NE(doc.find("<g style=\"font-family: romans, arial, times, serif\""), std::string::npos);

  // Block group, attribute records and the room node of the room block.
  EXPECT_NE(doc.find("<g class=\"DOOR vzjs_block AcDbBlockReference\" vzjs:handle='2F3' id=\"vz_Block_DOOR_1\" "
                     "vzjs:block='DOOR_1' vzjs:attribId='vz_Attrib_1' vzjs:attribCount=\"2\" >"),
            std::string::npos);
  EXPECT_NE(doc.find("<vzjs:attribute  id=\"vz_Attrib_1_1\" vzjs:tag=\"TAG1\" vzjs:value=\"A&lt;B&gt;&amp;C\" />"),
            std::string::npos);
  EXPECT_NE(doc.find("vzjs:roomName='R-101'"), std::string::npos);
  EXPECT_NE(doc.find("vzjs:tag='TAG1' "), std::string::npos);

  // Images: the real one embedded as PNG (once per position), the fake one skipped.
  size_t images = 0;
  for (size_t p = doc.find("data:image/png;base64,"); p != std::string::npos;
       p = doc.find("data:image/png;base64,", p + 1))
    ++images;
  EXPECT_EQ(images, 2u);
  EXPECT_NE(doc.find("<clipPath id=\"Clip_"), std::string::npos);

  // Hyperlink layer, once, with escaped address and no id from the description.
  EXPECT_NE(doc.find("<g id=\"layer_URLs\">"), std::string::npos);
  EXPECT_NE(doc.find("xlink:href=\"https://example.test/room?id=1&amp;v=2\" class=\"hyperlink vz-area\" "
                     "vzjs:description=\"Room &lt;1&gt;\""),
            std::string::npos);

  // Trailer.
  EXPECT_EQ(doc.substr(doc.size() - 10), "</g></svg>");

  // Unique ids.
  std::map<std::string, int> count;
  for (const auto& id : Ids(doc)) ++count[id];
  for (const auto& [id, n] : count) EXPECT_EQ(n, 1) << id;

  // TEXTNODE groups write neither an opening nor a closing element.
  EXPECT_EQ(doc.find("TEXTNODE"), std::string::npos);

  // The layout document.
  const std::string lay = ReadFile(layout);
  EXPECT_NE(lay.find("layer_Frame"), std::string::npos);
  EXPECT_NE(lay.find("\"currentPage\":2"), std::string::npos);

  // HTML wrapper lists the layer ids of the document.
  const std::string htm = ReadFile(dir_ / "plan_Layout_A.htm");
  EXPECT_NE(htm.find("\"layer_Walls\",\n"), std::string::npos);
  EXPECT_NE(htm.find("\"All Off\",\n\"All On\");"), std::string::npos);
  EXPECT_NE(htm.find("data=\"plan_Layout_A.svg\"/>"), std::string::npos);

  // The handle list of written elements.
  const std::string csv = ReadFile(dir_ / "plan.csv");
  EXPECT_NE(csv.find(",100,,Line,\"\""), std::string::npos) << csv;
}

TEST_F(SvgWriterTest, CompressedOutputGunzipsToTheDocument) {
  DRAWSVG d;
  BuildDrawing(d);
  d.FitViewsToFrame(false);
  const std::string plain = ReadFile(dir_ / "plan.svg");
  ASSERT_FALSE(plain.empty());
  EXPECT_TRUE(d.CompressFile(Utf8ToUtf16((dir_ / "plan.svg").string()), Utf8ToUtf16((dir_ / "plan.svgz").string())));
  EXPECT_EQ(Gunzip(dir_ / "plan.svgz"), plain);

  SMEMORYFILE m;
  ASSERT_EQ(m.Open(Utf8ToUtf16((dir_ / "direct.SVGZ").string())), 0);
  m.Document() << plain;
  EXPECT_TRUE(m.Close());
  EXPECT_EQ(Gunzip(dir_ / "direct.SVGZ"), plain);
  EXPECT_TRUE(m.BufferedText().empty());

  SMEMORYFILE e;
  e.Open(u"");
  e.Document() << "x";
  e.Close();
  EXPECT_TRUE(e.BufferedText().empty());
  EXPECT_FALSE(d.CompressFile(Utf8ToUtf16((dir_ / "missing.svg").string()), Utf8ToUtf16((dir_ / "m.svgz").string())));
  EXPECT_FALSE(fs::exists(dir_ / "m.svgz"));
}

TEST_F(SvgWriterTest, UnifiedDocumentKeepsCommentsClean) {
  DRAWSVG d;
  d.unifiedOption = 1;
  d.idPrefixOption = 1;
  BuildDrawing(d);
  EXPECT_FALSE(d.FitViewsToFrame(false));
  d.BeginMainGroup();
  const fs::path p = dir_ / "plan.svg";
  ASSERT_TRUE(fs::exists(p));
  EXPECT_TRUE(XmlWellFormed(p));
  EXPECT_TRUE(RendersNonBlank(p));
  const std::string doc = ReadFile(p);
  EXPECT_NE(doc.find("<g id=\"planvue_page1\" display=\"none\">"), std::string::npos);
  EXPECT_NE(doc.find("<g id=\"planvue_page2\" display=\"none\">"), std::string::npos);
  EXPECT_NE(doc.find("&#x002D;&#x002D;zeqMinLineWidth"), std::string::npos);
  EXPECT_NE(doc.find(">Empty Drawing</text>"), std::string::npos);
  // No comment payload holds "--".
  size_t pos = 0;
  while ((pos = doc.find("<!--", pos)) != std::string::npos) {
    size_t end = doc.find("-->", pos + 4);
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(doc.substr(pos + 4, end - pos - 4).find("--"), std::string::npos);
    pos = end + 3;
  }
  EXPECT_EQ(doc.substr(doc.size() - 10), "</g></svg>");
}

TEST_F(SvgWriterTest, EmptyViewWritesNoFileAndBreakByLayerNamesStayInside) {
  DRAWSVG d;
  d.SetOutputFilePath(Utf8ToUtf16((dir_ / "empty.svg").string()));
  d.DefineView(u"ModelSpace", 1);
  EXPECT_FALSE(d.FitViewsToFrame(false));
  EXPECT_FALSE(fs::exists(dir_ / "empty.svg"));

  DRAWSVG b;
  b.breakByLayer = 1;
  b.SetOutputFilePath(Utf8ToUtf16((dir_ / "split.svg").string()));
  b.DefineView(u"ModelSpace", 1);
  b.SetLayerName(u"../evil");
  b.DrawLine(0, 0, 10, 10, u"", 1.0, 1, 0, false);
  EndView(b);
  EXPECT_FALSE(b.FitViewsToFrame(false));
  EXPECT_TRUE(fs::exists(dir_ / "split___._evil.svg"));
  EXPECT_TRUE(XmlWellFormed(dir_ / "split___._evil.svg"));
  EXPECT_FALSE(fs::exists(dir_.parent_path() / "evil.svg"));
}

TEST_F(SvgWriterTest, BreakByLayerNamesThatGiveOneFileNameKeepBothDocuments) {
  DRAWSVG b;
  b.breakByLayer = 1;
  b.SetOutputFilePath(Utf8ToUtf16((dir_ / "split.svg").string()));
  b.DefineView(u"ModelSpace", 1);
  b.SetLayerName(u"a/b");
  b.DrawLine(0, 0, 10, 10, u"", 1.0, 1, 0, false);
  b.SetLayerName(u"a:b");
  b.DrawLine(0, 10, 10, 0, u"", 1.0, 1, 0, false);
  EndView(b);
  EXPECT_FALSE(b.FitViewsToFrame(false));
  for (const char* f : {"split__a_b.svg", "split__a_b_2.svg"}) {
    ASSERT_TRUE(fs::exists(dir_ / f)) << f;
    EXPECT_TRUE(XmlWellFormed(dir_ / f)) << f;
  }
  EXPECT_NE(ReadFile(dir_ / "split__a_b.svg").find("vzjs:layerName=\"a/b\""), std::string::npos);
  EXPECT_NE(ReadFile(dir_ / "split__a_b_2.svg").find("vzjs:layerName=\"a:b\""), std::string::npos);
}

TEST_F(SvgWriterTest, MergeCollinearPointsKeepsCurves) {
  DRAWSVG d;
  std::vector<DrawPoint> straight{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
  EXPECT_EQ(d.MergeCollinearPoints(straight), 3);
  EXPECT_EQ(straight[2].x, 0);
  EXPECT_EQ(straight[1].x, 1);
  EXPECT_EQ(d.minSize, 0.01);
  std::vector<DrawPoint> corner{{0, 0}, {1, 0}, {1, 1}, {2, 1}};
  EXPECT_EQ(d.MergeCollinearPoints(corner), 4);
  // A finely tessellated quarter circle: each step turns by less than the angle
  // tolerance, yet the arc must not collapse to a straight line.
  std::vector<DrawPoint> arc;
  for (int i = 0; i <= 1000; ++i) {
    double a = M_PI / 2 * i / 1000;
    arc.push_back({100 * std::cos(a), 100 * std::sin(a)});
  }
  auto copy = arc;
  int n = d.MergeCollinearPoints(copy);
  EXPECT_GT(n, 20);
  // Every point that was kept still lies on the circle.
  for (const auto& q : copy) EXPECT_NEAR(std::hypot(q.x, q.y), 100, 1e-9);
}

TEST_F(SvgWriterTest, FontFamiliesAndWidthClasses) {
  DRAWSVG d;
  d.defaultFontName = "arial.ttf";
  TextFontGroup g;
  std::string F, P;
  g.fontName = "C:\\Fonts\\Arial.TTF";
  d.FontFamily(g, F, P);
  EXPECT_EQ(F, "arial, helvetica, sans-serif");
  d.defaultFontName = "simplex";
  g.fontName = "romans";
  d.FontFamily(g, F, P);
  EXPECT_EQ(F, "romans, simplex, times, serif");
  d.defaultFontName = "arial";
  g.fontName = "isocp";
  d.FontFamily(g, F, P);
  EXPECT_EQ(F, "isocp, arial, helvetica, sans-serif");
  EXPECT_EQ(DRAWSVG::MakeWidthClassName(0.25), "sLW_0_25");
  EXPECT_EQ(DRAWSVG::MakeWidthClassName(1.0), "sLW_1_0");
  EXPECT_EQ(DRAWSVG::MakeWidthClassName(12.5), "sLW_12_5");
  CurrentRun().engine.drawingOpen = true;
  CurrentRun().engine.linetypePatterns = {{u"dot", {0.0}}};
  std::string dash;
  EXPECT_TRUE(d.LinetypeDashArray(u"DOT", dash, 1.0));
  EXPECT_EQ(dash, "2.000000");
  CurrentRun().engine.drawingOpen = false;
  EXPECT_FALSE(d.LinetypeDashArray(u"DOT", dash, 1.0));
}

}  // namespace

namespace {

class SvgElementTest : public SvgWriterTest {
protected:
  void Prepare(DRAWSVG& d) {
    d.out = &stream_;
    d.allExtents[0] = d.allExtents[1] = 0;
    d.allExtents[2] = d.allExtents[3] = 100;
  }
  DocStream stream_;
};

TEST_F(SvgElementTest, GeolocationLeavesSixteenDecimalsInForce) {
  DRAWSVG d;
  Prepare(d);
  const double world[4] = {0, 0, 10, 10};
  stream_.SetPrecision(6);
  d.WriteWorldUnits(world, "", 0);
  stream_.Clear();
  stream_ << 0.5;
  EXPECT_EQ(stream_.Text(), "0.500000");  // without geolocation the stream keeps its precision
  d.geoLocationSet = 1;
  d.longitudeScale = 0.25;
  d.WriteWorldUnits(world, "", 0);
  EXPECT_NE(stream_.Text().find(" \"Longitude Scale\": 0.2500000000000000,\n"), std::string::npos) << stream_.Text();
  stream_.Clear();
  stream_ << 0.5;
  EXPECT_EQ(stream_.Text(), "0.5000000000000000");
}

TEST_F(SvgElementTest, BlockGroupForms) {
  DRAWSVG d;
  Prepare(d);
  d.BeginSvgGroup(u"LINKED", u"https://x.test/?a=1&b=2", u"", "");
  d.EndSvgGroup(u"LINKED", true);
  EXPECT_EQ(stream_.Text(), "<a href=\"https://x.test/?a=1&amp;b=2\" target=\"_blank\">\n</a>\n");
  stream_.Clear();
  // An address its author already escaped keeps that one escape, as path links do.
  d.BeginSvgGroup(u"LINKED", u"https://x.test/?a=1&amp;b=2&c=3", u"", "");
  d.EndSvgGroup(u"LINKED", true);
  EXPECT_EQ(stream_.Text(), "<a href=\"https://x.test/?a=1&amp;b=2&amp;c=3\" target=\"_blank\">\n</a>\n");
  stream_.Clear();
  d.BeginSvgGroup(u"TEXTNODE_2", u"", u"", "");
  d.EndSvgGroup(u"TEXTNODE_2", false);
  EXPECT_EQ(stream_.Text(), "");
  d.BeginSvgGroup(u"It's \"q\"", u"javascript:alert(1)", u"", "");
  d.EndSvgGroup(u"It's \"q\"", true);
  EXPECT_EQ(stream_.Text(), "<g class=\"It_s_20__q_\" id=\"vz_Block_It_s_20__q__1\">\n</g>\n");
}

// The block writer's room numbers and open groups belong to the run: the second run
// numbers its rooms from 1 again and finds no group left open by the first.
TEST_F(SvgElementTest, BlockWriterStateStartsAfreshInEachRun) {
  const double box[4] = {0, 0, 10, 5};
  for (int run = 0; run < 2; ++run) {
    RunContextScope fresh;
    DRAWSVG d;
    Prepare(d);
    stream_.Clear();
    EXPECT_TRUE(CurrentRun().devices.svgBlocks.handleStack.empty()) << "run " << run;
    d.WriteRoomNode(box, 1, "R");
    d.WriteRoomNode(box, 1, "R");
    const std::string text = stream_.Text();
    EXPECT_NE(text.find("vzjs:node='NODE_1'"), std::string::npos) << text;
    EXPECT_NE(text.find("vzjs:node='NODE_2'"), std::string::npos) << text;
    EXPECT_EQ(text.find("vzjs:node='NODE_3'"), std::string::npos) << text;
    d.BeginSvgGroup(u"LEFT_OPEN", u"", u"", "1A");
    EXPECT_EQ(CurrentRun().devices.svgBlocks.handleStack.size(), 1u);
  }
}

TEST_F(SvgElementTest, CirclesByWidthAndOpacity) {
  DRAWSVG d;
  Prepare(d);
  d.currentColourText = "#F00";
  CurrentRun().walker.modelSpace = true;
  std::vector<EllipseElement> circles(4);
  const double widths[4] = {0, 5, 0, 0};
  const double radii[4] = {3, 4, 0.26, 0.25};
  for (int i = 0; i < 4; ++i) {
    circles[static_cast<size_t>(i)].kind = 4;
    circles[static_cast<size_t>(i)].continuous = 1;
    circles[static_cast<size_t>(i)].width = widths[i];
    circles[static_cast<size_t>(i)].radius = radii[i];
  }
  EXPECT_TRUE(d.OutputCircles(circles, 0));
  const std::string t = stream_.Text();
  size_t a = t.find("r=\"3\""), b = t.find("r=\"4\""), c = t.find("r=\"0.26\"");
  ASSERT_NE(a, std::string::npos);
  ASSERT_NE(b, std::string::npos);
  ASSERT_NE(c, std::string::npos);
  EXPECT_LT(a, c);  // the widths in the order of first appearance
  EXPECT_LT(c, b);
  EXPECT_EQ(t.find("r=\"0.25\""), std::string::npos);
  stream_.Clear();
  EXPECT_FALSE(d.OutputCircles(circles, 0));  // all written already
  EXPECT_TRUE(d.OutputCircles(circles, 3));
  EXPECT_NE(stream_.Text().find("<g opacity=\"1\" fill=\"#F00\" >"), std::string::npos);
}

TEST_F(SvgElementTest, TextsAndVisibility) {
  DRAWSVG d;
  Prepare(d);
  d.widthFactorOption = 1;
  d.suppressedText = "HIDE";
  TextElement t;
  t.x = 10;
  t.y = 20;
  t.widthFactor = 1.0;
  t.text = u"W";
  TextElement r = t;
  r.widthFactor = 0.9;
  r.rotation = 0.005;
  TextElement s = r;
  s.text = u"HIDE";
  s.rotation = 0;
  d.OutputTexts({t, r, s}, false, "", false);
  const std::string out = stream_.Text();
  EXPECT_NE(out.find("transform=\"scale(1.11111 1) translate(9 80) \" >W</text>"), std::string::npos) << out;
  EXPECT_NE(out.find("transform=\"translate(10 80) \" >W</text>"), std::string::npos) << out;
  EXPECT_NE(out.find("x=\"10\" y=\"80\" ></text>"), std::string::npos) << out;

  ColourGroup g;
  PolylineElement p;
  p.points = {{0, 0}, {0.5, 0}};
  g.polylines.push_back(p);
  std::list<ColourGroup> groups{g};
  d.minSize = 0.001;
  EXPECT_TRUE(d.HasVisibleContent(1, groups, 1));
  EXPECT_FALSE(d.HasVisibleContent(0.001, groups, 1));
  ColourGroup c;
  EllipseElement e;
  e.kind = 4;
  e.radius = 0.5;
  c.circles.push_back(e);
  std::list<ColourGroup> circle{c};
  EXPECT_TRUE(d.HasVisibleContent(0.001, circle, 1));
  EXPECT_FALSE(d.HasVisibleContent(1, circle, 0));
}

TEST_F(SvgElementTest, LinkedPolylinesNeverFetchRemoteImages) {
  DRAWSVG d;
  Prepare(d);
  PolylineElement local;
  local.points = {{10, 10}, {20, 10}, {20, 20}};
  local.pointCount = 3;
  local.hyperlink = "pics/a.PNG";
  PolylineElement remote = local;
  remote.hyperlink = "https://remote.test/b.png";
  d.OutputPath({local, remote}, false);
  const std::string out = stream_.Text();
  EXPECT_NE(out.find("<a href=\"pics/a.PNG\" target=\"_self\" class=\"hyperimage\">"), std::string::npos) << out;
  EXPECT_NE(out.find("<image xlink:href=\"pics/a.PNG\" width=\"200\" height=\"200\""), std::string::npos);
  EXPECT_NE(out.find("<a href=\"https://remote.test/b.png\" target=\"_blank\">"), std::string::npos);
  EXPECT_EQ(out.find("<image xlink:href=\"https://"), std::string::npos);
}

// Link addresses of paths and fills: "&" is escaped once, an address that already holds
// "&amp;" keeps it, and an XML reader gets back the address the author meant.
TEST_F(SvgElementTest, LinkAddressesAreEscapedOnce) {
  const struct {
    const char* address;
    const char* written;
    const char* read;
  } cases[] = {
      {"https://x.test/?a=1&b=2", "https://x.test/?a=1&amp;b=2", "https://x.test/?a=1&b=2"},
      {"https://x.test/?a=1&amp;b=2", "https://x.test/?a=1&amp;b=2", "https://x.test/?a=1&b=2"},
      {"https://x.test/?a=1&amp;amp;b=2", "https://x.test/?a=1&amp;amp;b=2", "https://x.test/?a=1&amp;b=2"},
      {"https://x.test/?a=1&&amp;b", "https://x.test/?a=1&amp;&amp;b", "https://x.test/?a=1&&b"},
      {"doc.pdf?q=\"<&amp>\"", "doc.pdf?q=&quot;&lt;&amp;amp&gt;&quot;", "doc.pdf?q=\"<&amp>\""},
      {"mailto:a@x.test?subject=A&amp;B", "mailto:a@x.test?subject=A&amp;B", "mailto:a@x.test?subject=A&B"},
  };
  int n = 0;
  for (const auto& c : cases) {
    for (bool fill : {false, true}) {
      DRAWSVG d;
      Prepare(d);
      stream_.Clear();
      PolylineElement p;
      p.points = {{10, 10}, {20, 10}, {20, 20}};
      p.pointCount = 3;
      p.hyperlink = c.address;
      if (fill)
        d.OutputFill({p});
      else
        d.OutputPath({p}, false);
      const std::string out = stream_.Text();
      const std::string href = std::string(fill ? "<a href = \"" : "<a href=\"") + c.written + "\"";
      EXPECT_NE(out.find(href), std::string::npos) << out;
      const fs::path file = dir_ / ("link" + std::to_string(n++) + ".svg");
      std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:vzjs=\"v\">" << out << "</svg>";
      EXPECT_TRUE(XmlWellFormed(file)) << out;
      EXPECT_EQ(XPathString(file, "string(//*[local-name()='a']/@href)"), c.read) << out;
    }
  }
}

// The area attribute sets the document's number precision to ten digits for good.
TEST_F(SvgElementTest, AreaLeavesTenDigitPrecision) {
  DRAWSVG d;
  Prepare(d);
  d.areaOption = 1;
  PolylineElement room;
  room.points = {{10, 10}, {20, 10}, {20, 20}};
  room.pointCount = 3;
  room.area = 1234.567890123;
  room.handle = "1A";
  PolylineElement linked = room;
  linked.area = 0;
  linked.hyperlink = "pics/a.png";
  linked.points = {{10, 10}, {10.123456789012, 20}};
  linked.pointCount = 2;
  // Before the area: the stream's six digits.
  d.OutputPath({linked}, true);
  EXPECT_NE(stream_.Text().find(" x=\"10.1235\" "), std::string::npos) << stream_.Text();
  stream_.Clear();
  d.OutputPath({room, linked}, true);
  const std::string out = stream_.Text();
  EXPECT_NE(out.find("vzjs:area=\"1234.56789\" "), std::string::npos) << out;
  EXPECT_NE(out.find(" x=\"10.12345679\" "), std::string::npos) << out;
  EXPECT_EQ(stream_.Precision(), 10);
}

TEST_F(SvgElementTest, PageFilesFromWriteNames) {
  DRAWSVG d;
  d.SetOutputFilePath(Utf8ToUtf16((dir_ / "book.svg").string()));
  d.DefineView(u"Layout__A", 3);
  EXPECT_EQ(d.WriteNames(), 0);
  EXPECT_EQ(d.outputBaseName, u"book__Layout01");
  EXPECT_EQ(ToUtf8(d.outputFilePath), (dir_ / "book__Layout01.svg").string());
}

}  // namespace

namespace {

// Names, texts and settings that hold markup, quotes, comment and CDATA ends and
// control characters still give well-formed documents with unique ids.
TEST_F(SvgWriterTest, HostileNamesStayWellFormed) {
  for (int unified = 0; unified < 2; ++unified) {
    DRAWSVG d;
    d.unifiedOption = static_cast<uint8_t>(unified);
    d.allHandles = 1;
    const std::string name = unified ? "hostile_unified" : "hostile";
    d.SetOutputFilePath(Utf8ToUtf16((dir_ / (name + ".svg")).string()));
    d.buildingText = "B<1> & \"x\"";
    d.unitsText = "in\"ch\\";
    d.generatorName = "gen--erator-";
    CurrentRun().engine.linetypePatterns.push_back({u"]]></style><x a='--'>", {1.0, -0.5}});
    CurrentRun().engine.attributeStore.push_back({"AB", {{u"T\"a<g>", u"v'a\x01l]]>", 0}}});
    d.SetBlockNames(u"B<lock> \"x\"");
    d.AddPage(u"p\"a<g>e--", u"f\"ile.svg");
    d.DefineView(u"ModelSpace", 1);
    d.SetLayerName(u"L\"a<y>&e--r]]>\x01 \u05D0");
    d.SetEntityHandle(0xAB);
    d.entityClassName = "AcDb\"Line<";
    d.DrawLine(0, 0, 50, 0, u"]]></style><x a='--'>", 1.0, 0, 10, false);
    d.DrawText(5, 5, 0, 0, u"t<e>x\"t & -- ]]> \x02 \\U+0041 \\U+zz \\", 0, 1, 1, "f\"ont<", "", 2, 0, 0, 0, 0);
    d.BeginGroup(u"B<lock> \"x\"");
    d.SetLayerName(u"L\"a<y>&e--r]]>\x01 \u05D0");
    d.SetAttributeTag(u"T\"a<g>", false);
    d.DrawText(7, 7, 0, 0, u"v", 0, 1, 1, "", "", 2, 0, 0, 0, 0);
    d.SetAttributeTag(u"", false);
    d.DrawLine(0, 10, 50, 10, u"", 1.0, 1, 0, false);
    d.EndGroup();
    d.SetLayerName(u"layer_URLs");
    d.DrawLine(0, 20, 50, 20, u"", 1.0, 1, 0, false);
    HyperlinkArea a;
    a.address = u"https://h.test/?q=\"<x>\"";
    a.description = u"d\"--<>";
    a.kind = 1;
    d.hyperlinkAreas.push_back(a);
    EndView(d);
    EXPECT_FALSE(d.FitViewsToFrame(false));
    if (unified) d.BeginMainGroup();
    const fs::path p = dir_ / (name + ".svg");
    ASSERT_TRUE(fs::exists(p)) << p;
    EXPECT_TRUE(XmlWellFormed(p)) << p;
    const std::string doc = ReadFile(p);
    std::map<std::string, int> count;
    for (const auto& id : Ids(doc)) ++count[id];
    for (const auto& [id, n] : count) {
      EXPECT_EQ(n, 1) << id;
      for (unsigned char c : id) EXPECT_TRUE(std::isalnum(c) || c == '_' || c == '-') << id;
    }
    size_t pos = 0;
    while ((pos = doc.find("<!--", pos)) != std::string::npos) {
      size_t end = doc.find("-->", pos + 4);
      ASSERT_NE(end, std::string::npos);
      EXPECT_EQ(doc.substr(pos + 4, end - pos - 4).find("--"), std::string::npos);
      pos = end + 3;
    }
    if (!unified) {
      std::string pages = XmlUnescape(TextById(doc, "planvue_multiPages"));
      EXPECT_TRUE(ValidJson(pages)) << pages;
      EXPECT_TRUE(ValidJson(XmlUnescape(TextById(doc, "planvue_worldUnits"))));
      EXPECT_NE(doc.find("&#x0041;"), std::string::npos);  // the valid escape
      EXPECT_NE(doc.find("\\uzz"), std::string::npos);     // the invalid one stays text
    }
  }
}

}  // namespace

namespace {
TEST_F(SvgWriterTest, UnicodeFileNamesEscapeOnlyTheFilePart) {
  const fs::path folder = dir_ / "\xD7\x90-dir";
  fs::create_directories(folder);
  CurrentRun().unicodeFileNames = true;
  {
    DRAWSVG d;
    d.SetOutputFilePath(Utf8ToUtf16((folder / "plan.svg").string()));
    d.DefineView(u"ModelSpace", 1);
    d.DrawLine(0, 0, 10, 10, u"", 1.0, 1, 0, false);
    EndView(d);
    d.DefineView(u"L\u05D0", 3);
    d.DrawLine(0, 0, 20, 5, u"", 1.0, 1, 0, false);
    EndView(d);
    d.FitViewsToFrame(false);
  }
  EXPECT_TRUE(fs::exists(folder / "plan.svg"));
  EXPECT_TRUE(fs::exists(folder / "plan_Layout_L_u05D0.svg"));
}
}  // namespace

namespace {
TEST_F(SvgWriterTest, MissingOutputFolderIsReportedAtOpen) {
  DRAWSVG d;
  d.SetOutputFilePath(Utf8ToUtf16((dir_ / "no-such-folder" / "plan.svg").string()));
  d.DefineView(u"ModelSpace", 1);
  d.DrawLine(0, 0, 10, 10, u"", 1.0, 1, 0, false);
  EndView(d);
  EXPECT_TRUE(d.FitViewsToFrame(false));
  EXPECT_FALSE(fs::exists(dir_ / "no-such-folder"));
}
}  // namespace

namespace {
// Per-view and unified documents carry the SVG 1.0 DOCTYPE whatever the version value;
// only the version attribute follows it.
TEST_F(SvgWriterTest, DoctypeIsSvg10WhateverTheVersion) {
  const std::string doctype =
      "<!DOCTYPE svg PUBLIC '-//W3C//DTD SVG 1.0//EN' \n"
      "'http://www.w3.org/TR/2001/REC-SVG-20010904/DTD/svg10.dtd'>\n<svg ";
  for (int version : {1, 2, 3})
    for (int unified = 0; unified < 2; ++unified) {
      DRAWSVG d;
      d.svgVersion = version;
      d.unifiedOption = static_cast<uint8_t>(unified);
      const fs::path p = dir_ / ("v" + std::to_string(version) + "_" + std::to_string(unified) + ".svg");
      d.SetOutputFilePath(Utf8ToUtf16(p.string()));
      d.DefineView(u"ModelSpace", 1);
      d.DrawLine(0, 0, 10, 10, u"", 1.0, 1, 0, false);
      EndView(d);
      EXPECT_FALSE(d.FitViewsToFrame(false));
      if (unified) d.BeginMainGroup();
      const std::string doc = ReadFile(p);
      EXPECT_NE(doc.find(doctype), std::string::npos) << p;
      EXPECT_EQ(doc.find("DTD SVG 1.1"), std::string::npos) << p;
      EXPECT_NE(doc.find(version == 1 ? "version=\"1.0\" xmlns=" : "version=\"1.1\" xmlns="), std::string::npos) << p;
      EXPECT_TRUE(XmlWellFormed(p)) << p;
    }
}

// The base name of the first page is the output's file name without its extension; a
// "\U+" escape in the name is no folder separator.
TEST(SvgBaseName, FirstPageTakesTheFileNameWithoutExtension) {
  const struct {
    const char16_t* output;
    const char16_t* base;
  } rows[] = {
      {u"out/plan.svg", u"plan"},
      {u"out\\plan.svg", u"plan"},
      {u"a\\b/plan.v2.svg", u"plan.v2"},
      {u"out/caf\\U+00E9.svg", u"caf\\U+00E9"},
      {u"out/.svg", u".svg"},
      {u"plan", u"plan"},
  };
  for (const auto& row : rows) {
    DRAWSVG d;
    d.SetOutputFilePath(row.output);
    d.BeginDrawingFile();
    EXPECT_EQ(d.outputBaseName, std::u16string(row.base)) << ToUtf8(std::u16string(row.output));
  }
}

}  // namespace
