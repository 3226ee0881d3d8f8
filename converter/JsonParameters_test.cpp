#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "converter/ConsoleOutput.h"
#include "converter/ConverterSettings.h"
#include "converter/FrontEnd.h"
#include "converter/JsonParameters.h"
#include "converter/RunContext.h"

namespace {
std::string N(const OdString& s) {
  return ToUtf8(s);
}

CONVERTER_SETTINGS Apply(const std::string& json) {
  CONVERTER_SETTINGS s;
  s.jsonFile = json;
  s.ReadJsonParameters();
  return s;
}

std::string General(const std::string& members) {
  return "{\"General\":{" + members + "}}";
}

std::string ErrorOf(const std::string& json) {
  try {
    Apply(json);
  } catch (const JsonParameterError& e) {
    return e.what();
  }
  return "";
}
}  // namespace

TEST(JsonGeneral, FilesFormatsAndSwitches) {
  struct Case {
    std::string members;
    std::function<bool(const CONVERTER_SETTINGS&)> check;
  } cases[] = {
      {"\"inputfile\":\"a b.dwg\"", [](auto& s) { return N(s.inputFile) == "a b.dwg"; }},
      {"\"InputFilex\":\"a.dwg\"", [](auto& s) { return s.inputFile.isEmpty(); }},
      {"\"InputFile\":\"a\",\"INPUTFILE\":\"b\"", [](auto& s) { return N(s.inputFile) == "b"; }},
      {"\"OutputFile\":\"C:\\\\out\\\\x.svg\"", [](auto& s) { return N(s.outputFile) == "C:\\out\\x.svg"; }},
      {"\"Format\":\"svg\"", [](auto& s) { return s.outputFormat == 1016 && s.minLineWidth == 0.6; }},
      {"\"Format\":\"TIFFG4\"", [](auto& s) { return s.outputFormat == 2103; }},
      {"\"Format\":\"CCITT\"", [](auto& s) { return s.outputFormat == 2103; }},
      {"\"Format\":\"DWG\"", [](auto& s) { return s.outputFormat == 1016 && s.minLineWidth == 0.5; }},
      {"\"CSV\":\"\"", [](auto& s) { return s.csvOutput; }},
      {"\"CSV\":\"TRUE\"", [](auto& s) { return s.csvOutput; }},
      {"\"CSV\":true,\"csv\":\"false\"", [](auto& s) { return !s.csvOutput; }},
      {"\"CSV\":true,\"csv\":\"yes\"", [](auto& s) { return s.csvOutput; }},
      {"\"NETWORK\":true,\"network\":\"off\"", [](auto& s) { return !s.network; }},
      {"\"VERSION\":\"12abc\"", [](auto& s) { return s.outputVersion == 12; }},
      {"\"VER\":12", [](auto& s) { return s.outputVersion == 12; }},
      {"\"Brightness\":3", [](auto& s) { return s.brightness == 3.0 && s.brightnessGiven; }},
      {"\"Brightness\":\"0.25\"", [](auto& s) { return s.brightness == 0.25; }},
      {"\"QUIET\":false", [](auto& s) { return s.quiet == 0; }},
      {"\"Q\":\"0\"", [](auto& s) { return s.quiet == 1; }},
      {"\"CheckClosed\":false", [](auto& s) { return s.checkClosed; }},
      {"\"language\":\"japanese\"", [](auto& s) { return s.unicodeLanguage == 3; }},
      {"\"language\":\"\"", [](auto& s) { return s.unicodeLanguage == 1; }},
      {"\"language\":\"klingon\"", [](auto& s) { return s.unicodeLanguage == 0; }},
      {"\"TREATAS\":\"pcf\"", [](auto& s) { return s.treatAs == 1021; }},
      {"\"Log\":\"run.log\"", [](auto& s) { return s.createLog && N(s.logFileName) == "run.log"; }},
      {"\"Regex\":\"a b\"", [](auto& s) { return s.regex == "a b"; }},
      {"\"Font\":\"Helvetica\"", [](auto& s) { return N(s.defaultFont) == "Helvetica"; }},
  };
  for (const auto& c : cases) EXPECT_TRUE(c.check(Apply(General(c.members)))) << c.members;
}

TEST(JsonGeneral, PageSpaceUnitsAndAppearance) {
  struct Case {
    std::string members;
    std::function<bool(const CONVERTER_SETTINGS&)> check;
  } cases[] = {
      {"\"View\":\"Plan\"", [](auto& s) { return N(s.viewName) == "*Plan*"; }},
      {"\"View\":\"*ALL*\"", [](auto& s) { return N(s.viewName) == "*ALL*"; }},
      {"\"View\":\"\"", [](auto& s) { return N(s.viewName) == "**"; }},
      {"\"View\":2", [](auto& s) { return N(s.viewName) == "2" && s.spaceMode == 13; }},
      {"\"SpaceMode\":\"first\"", [](auto& s) { return N(s.viewName) == "*FIRSTLAYOUT*" && s.spaceMode == 10; }},
      {"\"SP\":\"PAPER\"", [](auto& s) { return s.viewName.isEmpty() && s.spaceMode == 2; }},
      {"\"SpaceMode\":\"other\"", [](auto& s) { return N(s.viewName) == "*MODELONLY*" && s.spaceMode == 11; }},
      {"\"DIN\":\"A3\"", [](auto& s) { return s.paperSize == 9 && s.drawingSizeMode == 1; }},
      {"\"DIN\":\"X\"", [](auto& s) { return s.paperSize == 6; }},
      {"\"A4\":\"any\"", [](auto& s) { return s.paperSize == 10; }},
      {"\"DIN\":4", [](auto& s) { return s.paperSize == 10; }},
      {"\"A\":2147483647", [](auto& s) { return s.paperSize == 2147483647; }},
      {"\"ARCH\":\"c\"", [](auto& s) { return s.paperSize == 14 && s.drawingSizeMode == 0; }},
      {"\"ANSI\":\"\"", [](auto& s) { return s.paperSize == 1; }},
      {"\"RSZ\":\"1200\"", [](auto& s) { return s.width == 1200 && s.height == 1200; }},
      {"\"WIDTH\":799.9", [](auto& s) { return s.width == 799; }},
      {"\"Width\":\"1e3\"", [](auto& s) { return s.width == 1000; }},
      {"\"Width\":\"2.9mm\"", [](auto& s) { return s.width == 2; }},
      {"\"Width\":\"12e\"", [](auto& s) { return s.width == 12; }},
      {"\"Height\":\"2147483647.9\"", [](auto& s) { return s.height == 2147483647; }},
      {"\"Height\":\"2.147483647e9\"", [](auto& s) { return s.height == 2147483647; }},
      {"\"Margin\":\"-2147483648\"", [](auto& s) { return s.margin == -2147483647 - 1; }},
      {"\"Orientation\":\"LANDSCAPE\"", [](auto& s) { return s.orientation == 1; }},
      {"\"Orientation\":\"2\"", [](auto& s) { return s.orientation == 1; }},
      {"\"ORNT\":-1", [](auto& s) { return s.orientation == -1; }},
      {"\"UNITS\":\"metre\"", [](auto& s) { return s.inputUnits == 8; }},
      {"\"UNITS\":\"parsec\"", [](auto& s) { return s.inputUnits == 0; }},
      {"\"UNITS\":12", [](auto& s) { return s.inputUnits == 0; }},
      {"\"UNITS\":9", [](auto& s) { return s.inputUnits == 9; }},
      {"\"EXTENTS\":\"no\"", [](auto& s) { return s.zoomExtents; }},
      {"\"EXT\":true,\"EXTENTS\":\"false\"", [](auto& s) { return !s.zoomExtents; }},
      {"\"MinimumLineWidth\":\"0.35\"", [](auto& s) { return s.minLineWidth == 0.35; }},
      {"\"LineWidthScale\":2", [](auto& s) { return s.lineWidthScale == 2.0; }},
      {"\"background\":\"grey\"", [](auto& s) { return s.background == 254; }},
      {"\"b\":\"7\"", [](auto& s) { return s.background == 7; }},
      {"\"Background\":7", [](auto& s) { return s.background == 7; }},
      {"\"GREY\":\"x\",\"GRAYSCALE\":false", [](auto& s) { return s.colorMode == 2; }},
      {"\"BW\":false", [](auto& s) { return s.colorMode == 0; }},
      {"\"MONO\":\"\"", [](auto& s) { return s.colorMode == 1; }},
      {"\"NOTEXTSCALE\":\"on\"", [](auto& s) { return !s.GetTextScale(); }},
  };
  for (const auto& c : cases) EXPECT_TRUE(c.check(Apply(General(c.members)))) << c.members;
}

TEST(JsonGeneral, LayersBlocksAttributesAndWatermark) {
  struct Case {
    std::string members;
    std::function<bool(const CONVERTER_SETTINGS&)> check;
  } cases[] = {
      {"\"handlelayers\":\"*all*\"", [](auto& s) { return s.handleAllLayers && s.handleLayers.isEmpty(); }},
      {"\"handlelayer\":\"A;B\"", [](auto& s) { return !s.handleAllLayers && N(s.handleLayers) == "A;B"; }},
      {"\"NoBlocks\":\"x\"", [](auto& s) { return !s.createBlocks; }},
      {"\"Blocks\":\"ignore\"", [](auto& s) { return !s.createBlocks; }},
      {"\"NoBlocks\":\"\",\"Blocks\":\"yes\"", [](auto& s) { return s.createBlocks; }},
      {"\"CreateBlocks\":false", [](auto& s) { return !s.createBlocks; }},
      {"\"BATTR\":\"\"", [](auto& s) { return N(s.blankAttributes) == "**EMPTY**"; }},
      {"\"WM_Angle\":\"90d\"", [](auto& s) { return std::abs(s.watermarkAngle - 1.57077) < 1e-12; }},
      {"\"WM_Angle\":\"90D\"", [](auto& s) { return s.watermarkAngle == 90.0; }},
      {"\"WM_Angle\":90", [](auto& s) { return s.watermarkAngle == 90.0; }},
      {"\"WM_X\":12.5", [](auto& s) { return s.watermarkX == "12.500000"; }},
      {"\"WM_X\":12", [](auto& s) { return s.watermarkX == "12"; }},
      {"\"WM_YPos\":\"3 mm\"", [](auto& s) { return s.watermarkY == "3 mm"; }},
      {"\"WM_Color\":\"3\"", [](auto& s) { return s.watermarkColor == 3; }},
      {"\"WM_Height\":2", [](auto& s) { return s.watermarkHeight == 2.0; }},
      {"\"WM_Content\":\"Draft copy\"", [](auto& s) { return N(s.watermarkText) == "Draft copy"; }},
      {"\"HANDLEBASED\":false", [](auto& s) { return !s.handleBased; }},
      {"\"ia\":\"\"", [](auto& s) { return s.includeAttributes; }},
  };
  for (const auto& c : cases) EXPECT_TRUE(c.check(Apply(General(c.members)))) << c.members;
  Apply(General("\"CreateBlocks\":\"yes\""));
  EXPECT_TRUE(CurrentRun().t2m);
}

TEST(JsonGeneral, WrongValuesNameTheKey) {
  EXPECT_EQ(ErrorOf(General("\"InputFile\":null")),
            "JSON parameter \"InputFile\": a null, object or out-of-range number value is not accepted");
  EXPECT_EQ(ErrorOf(General("\"InputFile\":3")), "JSON parameter \"InputFile\": a whole number value is not accepted");
  EXPECT_EQ(ErrorOf(General("\"VERSION\":\"x12\"")), "JSON parameter \"VERSION\": invalid stoi argument (\"x12\")");
  EXPECT_EQ(ErrorOf(General("\"Margin\":\"99999999999\"")),
            "JSON parameter \"Margin\": stoi argument out of range (\"99999999999\")");
  EXPECT_EQ(ErrorOf(General("\"WM_Height\":\"tall\"")),
            "JSON parameter \"WM_Height\": invalid stod argument (\"tall\")");
  // What the command line refuses as a format is refused here; a word it takes that a
  // document does not set leaves the format alone.
  EXPECT_EQ(ErrorOf(General("\"Format\":\"XYZ\"")), "JSON parameter \"Format\": unknown output format (\"XYZ\")");
  EXPECT_EQ(ErrorOf(General("\"format\":\"\"")), "JSON parameter \"format\": unknown output format (\"\")");
  EXPECT_EQ(ErrorOf(General("\"Format\":\"dwg\"")), "");
  EXPECT_EQ(ErrorOf(General("\"Format\":\"2001\"")), "");
  // A whole-number text that goes on as a decimal number is that number.
  EXPECT_EQ(ErrorOf(General("\"Width\":\"1e308\"")), "JSON parameter \"Width\": number out of range (\"1e308\")");
  EXPECT_EQ(ErrorOf(General("\"RSZ\":\"2.147483648e9\"")),
            "JSON parameter \"RSZ\": number out of range (\"2.147483648e9\")");
  EXPECT_EQ(ErrorOf(General("\"RSZ\":\"-2.1474836489e9\"")),
            "JSON parameter \"RSZ\": number out of range (\"-2.1474836489e9\")");
  EXPECT_EQ(ErrorOf(General("\"VERSION\":12.0")),
            "JSON parameter \"VERSION\": a fractional number value is not accepted");
  EXPECT_NE(ErrorOf("{\"General\":{\"InputFile\":\"a\",}}").find("does not parse"), std::string::npos);
  EXPECT_NE(ErrorOf("{\"General\": {\"InputFile\": \"C:\\dir\"}}").find("does not parse"), std::string::npos);
  // Text that is not well-formed UTF-8 is refused, as on the command line: an overlong
  // "../", an encoded surrogate, a truncated sequence; the shortest forms pass.
  for (const char* bad : {"\xC0\xAE\xC0\xAE\xC0\xAFx.svg", "\xED\xA0\x80.svg", "\xE2\x82.svg"}) {
    SCOPED_TRACE(bad);
    EXPECT_NE(ErrorOf(General(std::string("\"OutputFile\":\"") + bad + "\"")).find("does not parse"),
              std::string::npos);
  }
  EXPECT_EQ(ErrorOf(General("\"OutputFile\":\"\xE2\x82\xAC.svg\"")), "");
  EXPECT_EQ(ErrorOf("{\"General\":[1]}"), "JSON parameter section \"General\" must be an object");
  EXPECT_EQ(ErrorOf("/no/such/params.json"),
            "JSON parameter \"/no/such/params.json\" is neither a readable file nor a JSON document");
  // Unknown keys are ignored.
  EXPECT_EQ(ErrorOf(General("\"Unknown\":null")), "");
}

TEST(JsonReader, DocumentsAsTheyStand) {
  // Blanks inside strings stay; an escaped quote is an ordinary character.
  CONVERTER_SETTINGS s = Apply(" { \"General\" : { \"WM_Content\" : \"say \\\"hi\\\" now\" } } ");
  EXPECT_EQ(N(s.watermarkText), "say \"hi\" now");
  // A path written with JSON escapes keeps one backslash per separator.
  s = Apply(General("\"InputFile\":\"C:\\\\dir\\\\a.dwg\""));
  EXPECT_EQ(N(s.inputFile), "C:\\dir\\a.dwg");
  // The object form takes exact section names; the array form ignores their case.
  s = Apply("{\"general\":{\"B\":\"1\"}}");
  EXPECT_EQ(s.background, 255);
  testing::internal::CaptureStdout();
  s = Apply("[{\"general\":{\"B\":\"1\"}},{\"General\":{\"B\":\"2\"},\"Other\":1}, 5]");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "** Unexpected data type ** Other\n");
  EXPECT_EQ(s.background, 2);
}

// Before parsing, TAB, line feed and carriage return go everywhere and blanks go outside
// strings; JSON escapes are kept as written.
TEST(JsonReader, NormalisedBeforeParsing) {
  struct Case {
    std::string json;
    std::function<bool(const CONVERTER_SETTINGS&)> check;
  } cases[] = {
      {General("\"Format\":\"P\tNG\""), [](auto& s) { return s.outputFormat == 2001; }},
      {General("\"Format\":\"P\nN\r\nG\""), [](auto& s) { return s.outputFormat == 2001; }},
      {"{\n\t\"General\":\r\n{\"Font\":\"Times New\tRoman\"}}",
       [](auto& s) { return N(s.defaultFont) == "Times NewRoman"; }},
      // Blanks outside strings go, even inside a number; inside strings they stay.
      {"{ \"General\" : { \"Width\" : 1 2 , \"Font\" : \" a  b \" } }",
       [](auto& s) { return s.width == 12 && N(s.defaultFont) == " a  b "; }},
      // An escaped quote does not end the string: the blanks after it stay.
      {General("\"Font\":\"say \\\"hi\\\" now\",\"Log\":\"a b\""),
       [](auto& s) { return N(s.defaultFont) == "say \"hi\" now" && N(s.logFileName) == "a b"; }},
      // An escaped backslash does end before the quote: the next string keeps its blank.
      {General("\"Font\":\"x\\\\\", \"Log\":\"a b\""),
       [](auto& s) { return N(s.defaultFont) == "x\\" && N(s.logFileName) == "a b"; }},
      // Two backslashes give one, four give two; an escaped TAB stays a TAB.
      {General("\"Font\":\"C:\\\\d\",\"Log\":\"\\\\\\\\srv\",\"Regex\":\"a\\tb\""),
       [](auto& s) { return N(s.defaultFont) == "C:\\d" && N(s.logFileName) == "\\\\srv" && s.regex == "a\tb"; }},
      // Single quotes have no meaning in JSON.
      {General("\"Font\":\"it's\", \"Log\":\"a 'b c\""),
       [](auto& s) { return N(s.defaultFont) == "it's" && N(s.logFileName) == "a 'b c"; }},
  };
  for (const auto& c : cases) EXPECT_TRUE(c.check(Apply(c.json))) << c.json;
  // A document is read on its own: an unbalanced quote in one leaves nothing for the next.
  EXPECT_NE(ErrorOf(General("\"Font\":\"a")).find("does not parse"), std::string::npos);
  EXPECT_EQ(N(Apply(General("\"Font\": \"a b\"")).defaultFont), "a b");
}

TEST(JsonReader, FileAndEmptyDocuments) {
  char tmpl[] = "/tmp/dv-conva-json-XXXXXX";
  std::string dir = mkdtemp(tmpl);
  std::string file = dir + "/p arams.json";
  std::ofstream(file) << "{\"General\":{\"Format\":\"PNG\"}}";
  CONVERTER_SETTINGS s = Apply(file);
  EXPECT_EQ(s.outputFormat, 2001);
  std::ofstream(file) << "\xEF\xBB\xBF{\"General\":{\"Format\":\"GIF\"}}";
  EXPECT_EQ(Apply(file).outputFormat, 2002);
  std::filesystem::remove_all(dir);
}

// A name that exists but gives no document is an error, not a run with defaults.
TEST(JsonReader, UnusableFilesAreErrors) {
  char tmpl[] = "/tmp/dv-conva-json-XXXXXX";
  std::string dir = mkdtemp(tmpl);
  std::string empty = dir + "/empty.json";
  std::ofstream(empty).flush();
  CurrentRun().printedMessages.clear();
  testing::internal::CaptureStdout();
  EXPECT_EQ(ErrorOf(empty), "JSON parameter file \"" + empty + "\" is empty");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Empty JSON Object\n");
  const std::string fifo = dir + "/fifo.json";
  ASSERT_EQ(std::system(("mkfifo '" + fifo + "'").c_str()), 0);
  for (const std::string& name : {dir, fifo, std::string("/dev/null"), std::string("/dev/zero")})
    EXPECT_EQ(ErrorOf(name), "JSON parameter file \"" + name + "\" is not a regular file");
  // Blanks and line ends alone are no document either.
  std::ofstream(empty) << " \t\r\n";
  EXPECT_NE(ErrorOf(empty).find("does not parse"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(JsonSections, LayersBlocksAndVariables) {
  CONVERTER_SETTINGS s = Apply(
      "{\"Layers\":{\"LayersOff\":[\"A\",\"B\"],\"On\":\"C;D\",\"PartOn\":[],"
      "\"RL\":\"R1\",\"TextLayer\":[\"T\"],\"TL\":[\"T2\"],\"Unknown\":[\"x\"]}}");
  EXPECT_EQ(N(s.layersOff), "A;B");
  EXPECT_EQ(N(s.layersOn), "C;D");
  EXPECT_TRUE(s.partialOn.isEmpty());
  EXPECT_EQ(N(s.rLayers), "R1");
  EXPECT_EQ(N(s.tLayers), "T2");
  EXPECT_NE(ErrorOf("{\"Layers\":{\"Off\":5}}").find("\"Off\""), std::string::npos);

  s = Apply(
      "{\"Blocks\":{\"Attributes\":{\"W\":\"1\"},\"Blockname\":\"Door\",\"Attributes\":"
      "{\"W\":\"90\",\"E\":\"\",\"H\":{\"tag\":\"HT\",\"value\":\"7\"},\"X\":{\"tag\":\"only\"}},"
      "\"HANDLE\":\"2A\",\"blockname\":\"Win\",\"attributes\":{\"W\":{\"Tag\":\"W\",\"VALUE\":\"5\"}}}}");
  ASSERT_EQ(s.blockAttributes.rules().size(), 2u);
  EXPECT_EQ(s.blockAttributes.rules()[0].blockName, "door");
  EXPECT_EQ(s.blockAttributes.rules()[0].attributes.size(), 2u);
  EXPECT_EQ(s.blockAttributes.rules()[0].attributes.at("HT"), "7");
  EXPECT_EQ(s.blockAttributes.rules()[1].handle, "2A");

  Apply(
      "{\"Variables\":{\"Room\":\"Kitchen\",\"Area\":{\"prefix\":\"A=\",\"VALUE\":\"12\",\"n\":2.5},"
      "\"ROOM\":{\"value\":\"Hall\",\"big\":99999999999}}}");
  ASSERT_EQ(CurrentRun().variables.size(), 2u);
  EXPECT_EQ(CurrentRun().variables[0].name, "Room");
  EXPECT_EQ(CurrentRun().variables[0].value, "Hall");
  EXPECT_EQ(CurrentRun().variables[0].number, 0.0);
  EXPECT_EQ(CurrentRun().variables[1].prefix, "A=");
  EXPECT_EQ(CurrentRun().variables[1].value, "12");
  EXPECT_EQ(CurrentRun().variables[1].number, 2.5);
}

// A name met again (letter case ignored, the same length in bytes) updates the entry
// first made for it, in this document or an earlier one; other names are appended in order.
TEST(JsonSections, VariablesUpdateTheFirstEntryOfAName) {
  Apply("{\"Variables\":{\"Room\":\"a\",\"\xC3\x89tage\":\"1\",\"Kelvin\":\"k\",\"Area\":\"b\"}}");
  Apply(
      "{\"Variables\":{\"ROOM\":{\"value\":\"c\",\"prefix\":\"p\",\"n\":3},\"\xC3\xA9TAGE\":\"2\","
      "\"\xE2\x84\xAA"
      "elvin\":\"K\",\"room\":\"d\",\"New\":\"e\"}}");
  const std::vector<std::pair<std::string, std::string>> expected = {{"Room", "d"},
                                                                     {"\xC3\x89tage", "2"},
                                                                     {"Kelvin", "k"},
                                                                     {"Area", "b"},
                                                                     {"\xE2\x84\xAA"
                                                                      "elvin",
                                                                      "K"},
                                                                     {"New", "e"}};
  ASSERT_EQ(CurrentRun().variables.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(CurrentRun().variables[i].name, expected[i].first) << i;
    EXPECT_EQ(CurrentRun().variables[i].value, expected[i].second) << i;
  }
  // The last member of a name sets all three fields: "room" had no prefix and no number.
  EXPECT_EQ(CurrentRun().variables[0].prefix, "");
  EXPECT_EQ(CurrentRun().variables[0].number, 0.0);
}

TEST(JsonReader, CommandLineOrderDecides) {
  char tmpl[] = "/tmp/dv-conva-order-XXXXXX";
  std::string dir = mkdtemp(tmpl);
  std::string file = dir + "/params.json";
  std::ofstream(file) << "{\"General\":{\"background\":\"RED\",\"Format\":\"PNG\"}}";
  std::vector<OdString> argv = {FromUtf8("dv2023"), FromUtf8("in.dwg"),        FromUtf8("out.png"),
                                FromUtf8("-F=PDF"), FromUtf8("-JSON=" + file), FromUtf8("-B=0")};
  CONVERTER_SETTINGS s;
  s.PreParseCommandLine(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(s.background, 0);
  EXPECT_EQ(s.outputFormat, 2001);
  std::filesystem::remove_all(dir);
}

TEST(JsonReader, DeeplyNestedDocumentIsNoDanger) {
  std::string deep = "[" + std::string(200000, '[') + std::string(200000, ']') + ",{\"General\":{\"B\":\"4\"}}]";
  EXPECT_EQ(Apply(deep).background, 4);
  EXPECT_NE(ErrorOf(std::string(200000, '[')).find("does not parse"), std::string::npos);
}

TEST(JsonReader, FindJsonMember) {
  rapidjson::Document doc;
  doc.Parse("{\"General\":1,\"general\":2}");
  rapidjson::Value::ConstMemberIterator it;
  ASSERT_TRUE(FindJsonMember(doc, "general", it));
  EXPECT_EQ(it->value.GetInt(), 2);
  EXPECT_FALSE(FindJsonMember(doc, "GENERAL", it));
  EXPECT_TRUE(it == doc.MemberEnd());
  rapidjson::Document array;
  array.Parse("[{\"General\":1}]");
  EXPECT_FALSE(FindJsonMember(array, "General", it));
}
