#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "converter/CodePageTables.h"
#include "converter/ConsoleOutput.h"
#include "converter/ConverterSettings.h"
#include "converter/FrontEnd.h"
#include "converter/ValueParsing.h"
#include "converter/RunContext.h"
#include "testing/DvTestData.h"
#include "converter/FrontEndText.h"
#include "converter/PathText.h"

namespace fs = std::filesystem;

namespace {
std::string N(const OdString& s) {
  return ToUtf8(s);
}
OdString W(const std::string& s) {
  return FromUtf8(s);
}

CONVERTER_SETTINGS ParseArgs(const std::vector<std::string>& args) {
  std::vector<OdString> argv = {W("dv2023")};
  for (const auto& a : args) argv.push_back(W(a));
  CONVERTER_SETTINGS s;
  CurrentRun().printedMessages.clear();
  s.PreParseCommandLine(static_cast<int>(argv.size()), argv.data());
  return s;
}

template <size_t K>
std::string Bytes(const char (&a)[K]) {
  return std::string(a, K - 1);
}

struct TempDir {
  fs::path path;
  TempDir() {
    char tmpl[] = "/tmp/dv-conva-XXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TempDir() { fs::remove_all(path); }
  std::string file(const std::string& name, const std::string& content) const {
    std::ofstream(path / name, std::ios::binary) << content;
    return (path / name).string();
  }
};
}  // namespace

TEST(PreParse, PositionalInputOutputAndFormat) {
  CONVERTER_SETTINGS s = ParseArgs({"in.dwg", "out.svg", "-f=png"});
  EXPECT_EQ(N(s.inputFile), "in.dwg");
  EXPECT_EQ(N(s.outputFile), "out.svg");
  EXPECT_EQ(s.outputFormat, 2001);

  // The usage line's own form: the third word is the format.
  s = ParseArgs({"in.dwg", "out.png", "png"});
  EXPECT_EQ(N(s.outputFile), "out.png");
  EXPECT_EQ(s.outputFormat, 2001);

  s = ParseArgs({"in.dwg", "-f=pdf"});
  EXPECT_EQ(N(s.outputFile), "in.pdf");
}

TEST(PreParse, AbsolutePathsAndBlanksStayFileNames) {
  CONVERTER_SETTINGS s = ParseArgs({"/home/user/my plan.dwg", "/tmp/out dir/plan.svg"});
  EXPECT_EQ(N(s.inputFile), "/home/user/my plan.dwg");
  EXPECT_EQ(N(s.outputFile), "/tmp/out dir/plan.svg");
  s = ParseArgs({"-i", "/data/plän.dxf", "-B", "3"});
  EXPECT_EQ(N(s.inputFile), "/data/plän.dxf");
  EXPECT_EQ(s.background, 3);
}

TEST(PreParse, LooseValuesAttachAndEscapesDecode) {
  CONVERTER_SETTINGS s = ParseArgs({"-i=a.dwg", "-layers_off", "0", "A"});
  EXPECT_EQ(N(s.layersOff), "0=A");
  s = ParseArgs({"a.dwg", "b.svg", "-WM_CON=%2526x%2520y"});
  EXPECT_EQ(N(s.watermarkText), "&x y");
  s = ParseArgs({"a.dwg", "b.svg",
                 "\xE2\x80\x93"
                 "f=png"});
  EXPECT_EQ(s.outputFormat, 2001);
  s = ParseArgs({"-I", "-B=3"});
  EXPECT_EQ(N(s.inputFile), "-B=3");
  EXPECT_EQ(s.background, 255);
  // Each run of loose words goes to the option before it, a lone blank included.
  s = ParseArgs({"-i=a.dwg", "-loff", "A", "B", "-rl", "C", " ", "D", "-tl", "E", " "});
  EXPECT_EQ(N(s.layersOff), "A=B");
  EXPECT_EQ(N(s.rLayers), "C= =D");
  EXPECT_EQ(N(s.tLayers), "E= ");
  std::vector<std::string> many = {"-i=a.dwg", "-loff"};
  std::string joined;
  for (int i = 0; i < 5000; ++i) {
    many.push_back("L" + std::to_string(i));
    joined += (i ? "=L" : "L") + std::to_string(i);
  }
  many.push_back("-B=4");
  s = ParseArgs(many);
  EXPECT_EQ(N(s.layersOff), joined);
  EXPECT_EQ(s.background, 4);
}

TEST(PreParse, BatchFoldersAndPlotStyleFromTheEnvironment) {
  setenv("CTBFILE", "/etc/mono.ctb", 1);
  CONVERTER_SETTINGS s = ParseArgs({"/data/in/plan.dwg", "/data/out/plan.svg", "-SUB"});
  EXPECT_EQ(N(s.inputDirectory), "/data/in/");
  EXPECT_EQ(N(s.inputFile), "plan.dwg");
  EXPECT_EQ(N(s.outputDirectory), "/data/in/");
  EXPECT_EQ(N(s.outputFile), "plan.svg");
  EXPECT_EQ(N(s.ctbFileName), "/etc/mono.ctb");
  s = ParseArgs({"a.dwg", "b.svg", "-CTB=own.ctb"});
  EXPECT_EQ(N(s.ctbFileName), "own.ctb");
  unsetenv("CTBFILE");
}

TEST(PreParse, PathsTakeSlashesAndAnEmptyOutputIsRefused) {
  CONVERTER_SETTINGS s = ParseArgs({"in\\a.png", "sub\\o.png", "png", "-OD=out\\x\\", "-ID=C:\\in"});
  EXPECT_EQ(N(s.inputFile), "in/a.png");
  EXPECT_EQ(N(s.outputFile), "sub/o.png");
  EXPECT_EQ(N(s.outputDirectory), "out/x/");
  EXPECT_EQ(N(s.inputDirectory), "C:/in/");
  EXPECT_TRUE(s.commandLineError.empty());
  // Only paths change: other values keep their "\".
  s = ParseArgs({"a.png", "-RX=a\\d+"});
  EXPECT_EQ(s.regex, "a\\d+");
  EXPECT_EQ(N(s.outputFile), "a.svg");

  // An empty output argument neither swallows the format nor names a file.
  s = ParseArgs({"a.png", "", "png"});
  EXPECT_EQ(N(s.outputFile), "");
  EXPECT_EQ(s.outputFormat, 2001);
  EXPECT_EQ(s.commandLineError, "ERROR: No Output File Name given");
  s = ParseArgs({"a.png", "-O"});
  EXPECT_EQ(s.commandLineError, "ERROR: No Output File Name given");
  s = ParseArgs({"a.png", "-O", "-F=png"});
  EXPECT_EQ(N(s.outputFile), "-F=png");
  EXPECT_TRUE(s.commandLineError.empty());

  // Help requests are noted for the program, which ends when there is no input.
  testing::internal::CaptureStdout();
  s = ParseArgs({"-?"});
  EXPECT_TRUE(s.helpPrinted);
  s = ParseArgs({"-HIS"});
  EXPECT_TRUE(s.helpPrinted);
  testing::internal::GetCapturedStdout();
  EXPECT_FALSE(ParseArgs({"a.png", "-F=png"}).helpPrinted);
}

TEST(PreParse, EmptyFirstArgumentIsAnError) {
  EXPECT_THROW(ParseArgs({""}), std::out_of_range);
}

TEST(PreParse, SplitOptionArgument) {
  struct Case {
    std::u16string text, name, value;
    int number;
  } cases[] = {
      {u"B=\"\"7\"\"", u"B", u"7", 7},     {u"X=ON", u"X", u"", 1},       {u"X=on", u"X", u"", 1},
      {u"X=False", u"X", u"", 0},          {u"X=-12", u"X", u"-12", -12}, {u"X=1.5", u"X", u"1.5", 0},
      {u"X=70000", u"X", u"70000", 70000}, {u"X=12ab", u"X", u"12ab", 0}, {u"LAYOUT=Sheet=1", u"LAYOUT", u"Sheet=1", 0},
      {u"NAME", u"NAME", u"", 0},
  };
  for (const auto& c : cases) {
    std::u16string name, value;
    int number = 0;
    SplitOptionArgument(c.text, name, value, number);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(number, c.number) << ToUtf8(c.text);
  }
}

TEST(PreParse, NormaliseFolderPath) {
  std::pair<std::u16string, std::u16string> cases[] = {{u"C:\\fonts ", u"C:\\fonts\\"},
                                                       {u"C:/a/b", u"C:/a/b/"},
                                                       {u"C:\\dir\\\"", u"C:\\dir\\\\"},
                                                       {u"C:\\dir\\", u"C:\\dir\\"},
                                                       {u"fonts", u"fonts/"},
                                                       {u"   ", u""},
                                                       {u"", u""}};
  for (auto [in, out] : cases) {
    NormaliseFolderPath(in);
    EXPECT_EQ(in, out);
  }
}

TEST(OutputName, DerivedFromInputFolderAndFormat) {
  TempDir t;
  struct Case {
    std::string input, folder;
    int code;
    std::string output;
  } cases[] = {
      {"C:\\in\\plan.dwg", "", 1016, "C:\\in\\plan.svg"},
      {"/data/in/plan.dxf", t.path.string() + "/o/", 1007, t.path.string() + "/o/plan.pdf"},
      {"dir.old/plan", "", 1016, "dir.old/plan.svg"},
      {"C:\\in.old\\plan", "", 1016, "C:\\in.old\\plan.svg"},
      {"plan.dwg", "", 1003, "plan"},
      {".hidden", "", 1016, ".hidden.svg"},
      {"dir/.hidden", "", 1016, "dir/.hidden.svg"},
      {"C:\\dir\\.hidden", "", 1007, "C:\\dir\\.hidden.pdf"},
      {"in/.hidden", t.path.string() + "/o/", 1016, t.path.string() + "/o/.hidden.svg"},
      {"dir/.x.dwg", "", 1016, "dir/.x.svg"},
  };
  for (const auto& c : cases) {
    OdString out;
    DeriveOutputFileName(c.code, W(c.input), out, OdString(), W(c.folder), true);
    EXPECT_EQ(N(out), c.output);
  }
  EXPECT_TRUE(fs::is_directory(t.path / "o"));
}

TEST(TextUtils, SplittingAndPaths) {
  std::vector<std::string> pieces;
  SplitText("a;b;", pieces, ';');
  EXPECT_EQ(pieces, (std::vector<std::string>{"a", "b", ""}));
  pieces.clear();
  SplitText("", pieces, ';');
  EXPECT_EQ(pieces, (std::vector<std::string>{""}));
  pieces.clear();
  EXPECT_EQ(SplitTextByString(pieces, ";", "A;B;;C"), 4);
}

TEST(TextUtils, CaseFoldingAndTrimming) {
  OdString t = W("Café|x");
  EXPECT_TRUE(FoldToPlainLetters(t));
  EXPECT_EQ(N(t), "Cafe_x");
  OdString plain = W("abc");
  EXPECT_FALSE(FoldToPlainLetters(plain));
  std::u16string w = u" \u0120x\t";
  TrimWide(w);
  EXPECT_EQ(w, u"\u0120x");
  EXPECT_TRUE(IEquals("ÄBC", "äbc"));
}

TEST(TextUtils, EscapeNonAscii) {
  EXPECT_EQ(EscapeNonAscii(W("AéB"), false, W("&#x"), W(";")), "A&#x00E9;B");
  EXPECT_EQ(EscapeNonAscii(W("é\u0100"), true, W("&#x"), W(";")), "é&#x0100;");
  EXPECT_EQ(EscapeNonAscii(W("\t"), true, W("&#x"), W(";")), "&#x0009;");
  // Only a complete "\U+XXXX" escape becomes a character reference.
  EXPECT_EQ(EscapeNonAscii(W("a\\U+00E9b"), false, W("&#x"), W(";")), "a&#x00E9;b");
  EXPECT_EQ(EscapeNonAscii(W("C:\\Users\\x"), false, W("&#x"), W(";")), "C:\\Users\\x");
  EXPECT_EQ(EscapeNonAscii(W("\\U+12"), false, W("&#x"), W(";")), "\\U+12");
}

TEST(TextUtils, DecodeUnicodeEscapes) {
  OdString t = W("x\\u00e9y");
  DecodeUnicodeEscapes(t);
  EXPECT_EQ(N(t), "xéy");
  t = W("end\\u41");
  DecodeUnicodeEscapes(t);
  EXPECT_EQ(N(t), "endA");
  t = W("a\\uzz b");
  DecodeUnicodeEscapes(t);
  EXPECT_EQ(N(t), "a\\uzz b");
}

TEST(ValueParsing, NumbersAndNames) {
  CONVERTER_SETTINGS s;
  EXPECT_EQ(s.ReadDecimal(W("2.5")), 2.5);
  EXPECT_EQ(s.ReadDecimal(W("abc")), 0.0);
  EXPECT_EQ(s.ReadDecimal(W(" 12mm")), 12.0);
  EXPECT_EQ(s.ReadDecimal(W("inf")), 0.0);
  EXPECT_EQ(s.ReadDecimal(W("0x10")), 0.0);
  EXPECT_EQ(ReadWholeNumber("42abc"), 42);
  EXPECT_THROW(ReadWholeNumber("abc"), std::invalid_argument);
  EXPECT_THROW(ReadWholeNumber("99999999999"), std::out_of_range);
  EXPECT_EQ(ReadWholeNumber("-2147483648"), -2147483648LL);
  EXPECT_EQ(FormatReal(0.5), "0.500000");
  std::u16string name, value;
  SplitNameValue(u"LAYOUT=Sheet=1", name, value);
  EXPECT_EQ(name, u"LAYOUT");
  EXPECT_EQ(value, u"Sheet=1");

  CurrentRun().variables = {{"", "ROOM", "first", 0}, {"", "room", "second", 0}, {"p/n", "Tag", "A/nB/PC", 2}};
  VARIABLE_ENTRY e;
  EXPECT_TRUE(FindVariable("Room", e));
  EXPECT_EQ(e.value, "first");
  EXPECT_TRUE(FindVariable("TAG", e));
  EXPECT_EQ(e.value, "A\\PB\\PC");
  EXPECT_EQ(e.prefix, "p\\P");
  EXPECT_FALSE(FindVariable("none", e));
}

TEST(Console, OnceOnlyAndVerboseRules) {
  testing::internal::CaptureStdout();
  PrintMessageOnce("same");
  PrintMessageOnce("same");
  PrintPathOnce("Input DWF File", W("a.dwf"));
  PrintPathOnce("Output PDF File", W("a.dwf"));
  CurrentRun().debug = true;
  PrintVerbose("not shown");
  PrintMessageOnce("same");
  CurrentRun().debug = false;
  CurrentRun().verbose = true;
  PrintVerboseDouble("Scale", 0.1 + 0.2);
  PrintVerboseInt("Count", -3);
  PrintVerboseAnsiString("Narrow", OdAnsiString("abc"));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "same\nInput DWF File: a.dwf\nsame\nScale: 0.3\nCount: -3\nNarrow: abc\n");
}

TEST(Console, CriticalErrorsLogBesideTheOutput) {
  TempDir t;
  SetCriticalErrorsLogDirectory(W(t.path.string() + "/out.svg"));
  testing::internal::CaptureStdout();
  EXPECT_FALSE(LogCriticalError("x.dwg", "Input File\nDoes Not Exist"));
  EXPECT_FALSE(LogCriticalError("", "Empty"));
  std::string console = testing::internal::GetCapturedStdout();
  CloseCriticalErrorsLog();
  EXPECT_EQ(console, "Input File\nDoes Not Exist: x.dwg\nEmpty: \n");
  std::ifstream in(t.path / "critical_errors.log");
  std::string l1, l2;
  std::getline(in, l1);
  std::getline(in, l2);
  EXPECT_NE(l1.find("  Input FileDoes Not Exist - x.dwg"), std::string::npos);
  EXPECT_EQ(l1.size(), 24 + std::string("  Input FileDoes Not Exist - x.dwg").size());
  EXPECT_EQ(l2.substr(24), "  Empty");
}

TEST(FileChecks, VersionDetection) {
  TempDir t;
  struct Case {
    std::string name, content;
    int code;
  } cases[] = {
      {"a.dwg", "AC1032\x01\x02", 2018},
      {"b.DWG", "AC1015", 2000},
      {"c.dwg", "AC1001 old", -999},
      {"d.dwg", "hello world\n", -999},
      {"e.dxf", "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\n AC1015 \n", 2000},
      {"f.dxf", "  0\r\nSECTION\r\n  9\r\n$acadver\r\n  1\r\nAC1027\r\n", 2013},
      {"g.dxf", "  0\nSECTION\n  0\nEOF\n", -999},
      {"h.dxf",
       Bytes("AutoCAD Binary DXF\r\n\x1a\0") + Bytes("\0\0SECTION\0\x02\0HEADER\0\x09\0$ACADVER\0\x01\0AC1024\0"),
       2010},
      {"i.dwgx", "AC1032", -2},
  };
  testing::internal::CaptureStdout();
  for (const auto& c : cases) EXPECT_EQ(DetectDrawingVersion(W(t.file(c.name, c.content))), c.code) << c.name;
  EXPECT_EQ(DetectDrawingVersion(W(t.path.string() + "/missing.dwg")), -10);
  fs::create_directories(t.path / "folder.dwg");
  EXPECT_EQ(DetectDrawingVersion(W((t.path / "folder.dwg").string())), -10);
  ASSERT_EQ(std::system(("mkfifo '" + (t.path / "pipe.dxf").string() + "'").c_str()), 0);
  EXPECT_EQ(DetectDrawingVersion(W((t.path / "pipe.dxf").string())), -10);
  std::string console = testing::internal::GetCapturedStdout();
  EXPECT_NE(console.find("Unsupported AutoCAD Version: AC1001"), std::string::npos);
  EXPECT_NE(console.find("Input File is not a DWG File: "), std::string::npos);
  // Each refusal names its reason and the file, also without the VERBOSE option.
  EXPECT_NE(
      console.find("Error: No such file or directory\nUnable to open file: " + t.path.string() + "/missing.dwg\n"),
      std::string::npos)
      << console;
  EXPECT_NE(console.find("Error: Is a directory\nUnable to open file: " + t.path.string() + "/folder.dwg\n"),
            std::string::npos);
  EXPECT_NE(console.find("Error: Not a regular file\nUnable to open file: " + t.path.string() + "/pipe.dxf\n"),
            std::string::npos);
}

TEST(FileChecks, ReadTextFileAndCheckPath) {
  TempDir t;
  std::string text;
  EXPECT_EQ(ReadTextFile(t.file("three", "abc"), text), 3);
  EXPECT_EQ(text, "abc");
  EXPECT_EQ(ReadTextFile(t.file("crlf", "a\r\nb\r\n"), text), 6);
  EXPECT_EQ(text, "a\nb\n");
  text = "keep";
  EXPECT_EQ(ReadTextFile(t.path.string() + "/none", text), 0);
  ASSERT_EQ(std::system(("mkfifo '" + (t.path / "pipe").string() + "'").c_str()), 0);
  EXPECT_EQ(ReadTextFile((t.path / "pipe").string(), text), 0);
  EXPECT_EQ(text, "keep");
  testing::internal::CaptureStdout();
  EXPECT_TRUE(CheckPath(t.path.string(), true));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "FileName \"" + t.path.string() + "\" is a directory\n");
}

TEST(WorkspaceFile, AddsXrefFolders) {
  TempDir t;
  std::string ws = t.file("ws.txt",
                          "# MS_RFDIR > D:\\refs\n"
                          "MS_RFDIR > D:\\refs\n"
                          "  MS_RFDIR > (your server path)\\dwg\\xref  \n"
                          "other line\n"
                          "MS_RFDIR > A MS_RFDIR > B\n"
                          "\n"
                          "MS_RFDIR > after-blank\n");
  CONVERTER_SETTINGS s;
  s.workspaceFile = W(ws);
  s.serverPath = W("C:\\srv");
  s.ReadWorkspaceFile();
  EXPECT_EQ(N(s.xrefPath), ";D:\\refs;C:\\srv\\dwg\\xref;MS_RFDIR > A B");

  CONVERTER_SETTINGS noServer;
  noServer.workspaceFile = W(ws);
  CurrentRun().printedMessages.clear();
  testing::internal::CaptureStdout();
  noServer.ReadWorkspaceFile();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Server Path Not Defined\n");
}

TEST(CodePages, NamesAndDefaultFonts) {
  ASSERT_EQ(CodePageNames.size(), 46u);
  EXPECT_EQ(CodePageNames[19], "CP_DOS864");
  EXPECT_EQ(CodePageDefaultFonts[19].second, "simplified arabic");
  EXPECT_EQ(CodePageNames[45], "CP_UTF_8");
  EXPECT_EQ(CodePageDefaultFonts[45].second, "arial");
  EXPECT_EQ(CodePageDefaultFonts[0].second, "");
  EXPECT_EQ(CodePageNames[10], "CP_8859_9");
  EXPECT_EQ(CodePageNames[30], "CP_ANSI_1252");
}

TEST(OptionHelp, TableLayout) {
  EXPECT_EQ(OptionHelpRowCount(), 246);
  testing::internal::CaptureStdout();
  PrintOptionHelp();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.rfind(std::string(24, ' ') + "Parameters\n" + std::string(75, '=') + "\n", 0), 0u);
  EXPECT_NE(out.find("\nI" + std::string(18, ' ') + "   " + "  Input File\n"), std::string::npos);
  EXPECT_NE(out.find("\nVN=*LAYOUTSONLY*   "), std::string::npos);
  EXPECT_NE(out.find(std::string(24, ' ') + "Output Encoding Parameters\n" + std::string(24, ' ') +
                     std::string(26, '-') + "\n"),
            std::string::npos);
  EXPECT_NE(out.find("\nDENY=ED "), std::string::npos);
  EXPECT_NE(out.find("\nJSR                *R   Alias for Raster-based Javascript Output (-F=JSR)\n"),
            std::string::npos);
  EXPECT_NE(out.find("\nZ" + std::string(23, ' ') + "Reset All Parameters\n"), std::string::npos);
  EXPECT_NE(out.find("License Notices"), std::string::npos);
}

TEST(FileChecks, VersionOfEveryTestDrawing) {
  fs::path data;
  DV_REQUIRE_TEST_DATA(data);
  std::ifstream manifest(data / "MANIFEST.tsv");
  ASSERT_TRUE(manifest) << data;
  const std::pair<const char*, int> codes[] = {{"AC1003", 8},    {"AC1004", 9},    {"AC1006", 10},   {"AC1009", 11},
                                               {"AC1012", 13},   {"AC1014", 14},   {"AC1015", 2000}, {"AC1018", 2004},
                                               {"AC1021", 2007}, {"AC1024", 2010}, {"AC1027", 2013}, {"AC1032", 2018}};
  std::string line;
  std::getline(manifest, line);
  int checked = 0, binary = 0;
  testing::internal::CaptureStdout();
  while (std::getline(manifest, line)) {
    std::istringstream fields(line);
    std::string file, format, version;
    std::getline(fields, file, '\t');
    std::getline(fields, format, '\t');
    std::getline(fields, version, '\t');
    if (format != "dwg" && format != "dxf-text" && format != "dxf-binary") continue;
    int expected = -999;
    for (const auto& c : codes)
      if (version == c.first) expected = c.second;
    EXPECT_EQ(DetectDrawingVersion(W((data / file).string())), expected) << file << " " << version;
    ++checked;
    if (format == "dxf-binary") ++binary;
  }
  testing::internal::GetCapturedStdout();
  EXPECT_GT(checked, 100);
  EXPECT_GT(binary, 0);
}
