#include <gtest/gtest.h>

#include <FreeImage.h>

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>
#include <sys/wait.h>

#include "platform/testing/DvTestProcesses.h"

namespace fs = std::filesystem;

namespace {

struct RunResult {
  int status = -1;
  std::string out;
};

// Quotes one argument for the shell.
std::string Q(const std::string& a) {
  std::string r = "'";
  for (char c : a) {
    if (c == '\'')
      r += "'\\''";
    else
      r += c;
  }
  return r + "'";
}

RunResult runProgram(const std::string& args, const std::string& cwd = "") {
  RunResult r;
  std::string program = fs::absolute("bin/dv2023").string();
  std::string cmd = (cwd.empty() ? "" : "cd " + Q(cwd) + " && ") + Q(program) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// The exit status as the shell sees a negative code.
int Status(int code) {
  return code & 0xFF;
}

const unsigned char kPng[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
                              0x52, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x03, 0x08, 0x02, 0x00, 0x00, 0x00, 0x3b,
                              0x96, 0x39, 0x91, 0x00, 0x00, 0x00, 0x10, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
                              0xcf, 0xc0, 0x00, 0x47, 0x0c, 0x38, 0x39, 0x00, 0xf5, 0x31, 0x0b, 0xf5, 0x35, 0x7b, 0xfb,
                              0x82, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

class ProgramRun : public ::testing::Test {
protected:
  void SetUp() override {
    char tmpl[] = "/tmp/dv-program-XXXXXX";
    dir = mkdtemp(tmpl);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (auto& e : fs::recursive_directory_iterator(dir, ignored))
      if (!e.is_symlink(ignored)) fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir);
  }
  std::string png(const std::string& name) const {
    fs::path p = fs::path(dir) / name;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(kPng), sizeof kPng);
    return p.string();
  }
  std::string path(const std::string& name) const { return (fs::path(dir) / name).string(); }
  static std::string read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string dir;
};

const std::string kBannerRule = std::string(75, '=');

}  // namespace

TEST(Program, NoArgumentPrintsUsageAndExitsWithOne) {
  RunResult r = runProgram("");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "usage: dv2023 <input file> <output file> <format> <parameters>\n\n");
}

TEST_F(ProgramRun, MissingInputs) {
  RunResult r = runProgram(Q(path("missing.dwg")) + " " + Q(path("out.svg")) + " -VERBOSE");
  EXPECT_EQ(r.status, Status(-10));
  EXPECT_NE(r.out.find("Unable to open file"), std::string::npos);
  EXPECT_FALSE(fs::exists(path("critical_errors.log")));
  // The reason is printed without the VERBOSE option as well.
  r = runProgram(Q(path("missing.dxf")) + " " + Q(path("out.svg")));
  EXPECT_EQ(r.status, Status(-10));
  EXPECT_EQ(r.out, "Error: No such file or directory\nUnable to open file: " + path("missing.dxf") + "\n");

  r = runProgram(Q(path("missing.png")) + " " + Q(path("out.svg")));
  EXPECT_EQ(r.status, Status(-666));
  EXPECT_EQ(r.out.find(kBannerRule), std::string::npos);
  std::string log = read(path("critical_errors.log"));
  EXPECT_NE(log.find("  Input File Does Not Exist - " + path("missing.png")), std::string::npos);
  // The time stamp leads the entry ("Thu Dec 17 19:32:40 2026").
  EXPECT_EQ(log.find("  Input File Does Not Exist"), 24u);
}

TEST_F(ProgramRun, UnwritableOutputs) {
  std::string in = png("in.png");
  std::string out = path("out.svg");
  std::ofstream(out) << "old";
  fs::permissions(out, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  RunResult r = runProgram(Q(in) + " " + Q(out));
  EXPECT_EQ(r.status, Status(-668));
  EXPECT_NE(r.out.find("Can not rewrite output file. Check if file is in use or directory permissions don't allow "
                       "write: " +
                       out),
            std::string::npos);
  EXPECT_EQ(r.out.find(kBannerRule), std::string::npos);
  EXPECT_EQ(read(out), "old");

  fs::create_directories(path("locked"));
  fs::permissions(path("locked"), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  r = runProgram(Q(in) + " " + Q(path("locked/out.svg")));
  EXPECT_EQ(r.status, Status(-669));
  EXPECT_NE(r.out.find("Can not write to output directory. Check directory permissions: " + path("locked")),
            std::string::npos);
}

TEST_F(ProgramRun, OptionHelpFormatListAndHistory) {
  std::string in = png("in.png");
  RunResult r = runProgram(Q(in) + " " + Q(path("out.svg")) + " -?");
  EXPECT_NE(r.out.find(std::string(24, ' ') + "Parameters\n"), std::string::npos);
  EXPECT_NE(r.out.find("\nZ" + std::string(23, ' ') + "Reset All Parameters\n"), std::string::npos);
  r = runProgram(Q(in) + " " + Q(path("out.svg")) + " -F=?");
  EXPECT_NE(r.out.find("\n<<< Output Format List >>>\n"), std::string::npos);
  r = runProgram(Q(in) + " " + Q(path("out.svg")) + " -HISTORY");
  EXPECT_NE(r.out.find(std::string(25, ' ') + "Program History\n"), std::string::npos);
  EXPECT_EQ(r.status, 0);
}

TEST_F(ProgramRun, HelpAloneEndsWithSuccessAndNoLog) {
  // A request for help without an input prints its text and converts nothing.
  const std::pair<const char*, std::string> requests[] = {
      {"-?", "\nZ" + std::string(23, ' ') + "Reset All Parameters\n"},
      {"-F=?", "\n<<< End of Output Format List >>>\n"},
      {"-HISTORY", std::string(25, ' ') + "Program History\n"},
      {"-? -VERBOSE", "Reset All Parameters"},
  };
  for (const auto& [request, text] : requests) {
    RunResult r = runProgram(request, dir);
    EXPECT_EQ(r.status, 0) << request;
    EXPECT_NE(r.out.find(text), std::string::npos) << request;
    EXPECT_EQ(r.out.find("Input File Does Not Exist"), std::string::npos) << request;
    EXPECT_FALSE(fs::exists(path("critical_errors.log"))) << request;
  }
  // With an input the help comes first and the conversion still runs.
  std::string in = png("in.png");
  RunResult r = runProgram(Q(in) + " " + Q(path("out.svg")) + " -? -Q");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_LT(r.out.find("Reset All Parameters"), r.out.find("Finished Successfully"));
  EXPECT_TRUE(fs::exists(path("out.svg")));
}

TEST_F(ProgramRun, ArgumentsThatNameNoFormatOrNoOutputAreRefused) {
  std::string in = png("in.png");
  struct Case {
    std::string args, message;
  } cases[] = {
      {Q(in) + " o.png foobarbaz", "ERROR: Unknown Output Format: foobarbaz\n"},
      {Q(in) + " o.png foo", "ERROR: Unknown Output Format: foo\n"},
      {Q(in) + " o.png -F=.simplesvg", "ERROR: Unknown Output Format: .simplesvg\n"},
      {Q(in) + " o.png -F", "ERROR: No Value given for F parameter\n"},
      {Q(in) + " '' png", "ERROR: No Output File Name given\n"},
      {Q(in) + " -F=png -O", "ERROR: No Output File Name given\n"},
      {Q(in) + " -O= -F=png", "ERROR: No Output File Name given\n"},
  };
  for (const auto& c : cases) {
    RunResult r = runProgram(c.args, dir);
    EXPECT_EQ(r.status, 1) << c.args;
    EXPECT_EQ(r.out, c.message) << c.args;
    // Nothing is written: only the input stands in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << c.args;
  }
  // A number stays a format code, as the format table allows.
  RunResult r = runProgram(Q(in) + " o.svg -F=1016 -Q", dir);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(read(path("o.svg")).substr(0, 5), "<?xml");
}

TEST_F(ProgramRun, BackslashInAnOutputPathIsAFolderSeparator) {
  // The folder that is checked is the folder that is written into.
  std::string in = png("in.png");
  fs::create_directories(path("sub"));
  RunResult r = runProgram(Q(in) + " 'sub\\o.svg' svg -Q", dir);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(read(path("sub/o.svg")).substr(0, 5), "<?xml");
  EXPECT_FALSE(fs::exists(path("sub\\o.svg")));

  r = runProgram(Q(in) + " 'missing\\o.svg' svg -Q", dir);
  EXPECT_NE(r.status, 0);
  EXPECT_FALSE(fs::exists(path("missing\\o.svg")));
  EXPECT_FALSE(fs::exists(path("missing")));

  // An output folder given with "\" and a derived name.
  r = runProgram(Q(in) + " -F=svg '-OD=sub\\deep\\' -Q", dir);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(read(path("sub/deep/in.svg")).substr(0, 5), "<?xml");
}

TEST_F(ProgramRun, RasterInputsWithAwkwardNames) {
  // Relative paths, blanks and UTF-8 in the names; the usage line's own form.
  png("sub dir/pl\xC3\xA4n 1.png");
  RunResult r = runProgram(Q("sub dir/pl\xC3\xA4n 1.png") + " " + Q("sub dir/out \xC3\xA4.svg") + " svg", dir);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("\nDrafvane Finished Successfully\n"), std::string::npos);
  EXPECT_NE(r.out.find("Elapsed Time: "), std::string::npos);
  EXPECT_NE(read(path("sub dir/out \xC3\xA4.svg")).find("<svg"), std::string::npos);

  // Absolute paths; the format as third word selects SVG.
  std::string in = png("abs.png");
  r = runProgram(Q(in) + " " + Q(path("abs out.svg")) + " svg -Q");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.find(kBannerRule), std::string::npos);
  EXPECT_EQ(read(path("abs out.svg")).substr(0, 5), "<?xml");

  // No output name: derived from the input and the format.
  r = runProgram(Q(in) + " -F=PDF");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(read(path("abs.pdf")).substr(0, 5), "%PDF-");
}

TEST_F(ProgramRun, QuotedInputWithDoubledSlash) {
  std::string in = png("q.png");
  std::string quoted = "\"" + dir + "//q.png\"";
  RunResult r = runProgram(Q(quoted) + " " + Q(path("q.svg")));
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(fs::exists(path("q.svg")));
}

TEST_F(ProgramRun, DrawingInputThatCannotBeReadFails) {
  std::string dwg = path("plan.dwg");
  std::ofstream(dwg, std::ios::binary) << "AC1032" << std::string(64, '\0');
  RunResult r = runProgram(Q(dwg) + " " + Q(path("plan.svg")));
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(r.out.find("Finished Successfully"), std::string::npos);
  EXPECT_FALSE(fs::exists(path("plan.svg")));

  std::ofstream(path("text.dwg")) << "not a drawing\n";
  r = runProgram(Q(path("text.dwg")) + " " + Q(path("t.svg")));
  EXPECT_EQ(r.status, Status(-999));
  EXPECT_NE(r.out.find("Input File is not a DWG File: " + path("text.dwg")), std::string::npos);
}

TEST_F(ProgramRun, JsonParameterErrorsNameTheKey) {
  std::string in = png("j.png");
  RunResult r = runProgram(Q(in) + " " + Q(path("j.svg")) + " " + Q("-JSON={\"General\":{\"Margin\":\"wide\"}}"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("Error: JSON parameter \"Margin\": invalid stoi argument (\"wide\")"), std::string::npos);
  EXPECT_FALSE(fs::exists(path("j.svg")));

  std::ofstream(path("p.json")) << "{\"General\":{\"Format\":\"SVG\",\"OutputFile\":\"" + path("from json.svg") +
                                       "\"}}";
  r = runProgram(Q(in) + " -JSON " + Q(path("p.json")));
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(fs::exists(path("from json.svg")));
}

TEST_F(ProgramRun, ConverterLogBesideTheOutput) {
  std::string in = png("l.png");
  RunResult r = runProgram(Q(in) + " " + Q(path("l out")) + " -F=SVG -LOG -VERBOSE");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(fs::exists(path("l out.log")));
  EXPECT_NE(read(path("l out.log")).find("Output Name"), std::string::npos);
  EXPECT_TRUE(fs::exists(path("l out")));
}

TEST_F(ProgramRun, UnsupportedInputTypeIsNamed) {
  // An input whose type the converter does not take ends with a message, not in silence.
  std::string in = png("in.png");
  std::string tiff = path("scan.tiff");
  fs::copy_file(in, tiff);
  RunResult r = runProgram(Q(tiff) + " " + Q(path("scan.png")) + " png");
  EXPECT_EQ(r.status, Status(-1001));
  EXPECT_NE(r.out.find("Input file type is not supported: " + tiff), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(path("scan.png")));
}

TEST_F(ProgramRun, OutputThatIsAFolderIsRefused) {
  // An output name that is an existing folder cannot be written as a file.
  std::string in = png("in.png");
  fs::create_directories(path("folder.png"));
  RunResult r = runProgram(Q(in) + " " + Q(path("folder.png")) + " png");
  EXPECT_EQ(r.status, Status(-668));
  EXPECT_NE(r.out.find("Can not rewrite output file. Check if file is in use or directory permissions don't allow "
                       "write: " +
                       path("folder.png")),
            std::string::npos)
      << r.out;
  EXPECT_TRUE(fs::is_empty(path("folder.png")));
}

TEST_F(ProgramRun, MissingJsonFileIsNamed) {
  // A JSON parameter file that does not exist is named as such, not reported as a parse error.
  std::string in = png("in.png");
  RunResult r = runProgram(Q(in) + " " + Q(path("j.svg")) + " -JSON=" + Q(path("missing.json")));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("Error: JSON parameter \"" + path("missing.json") +
                       "\" is neither a readable file nor a JSON document"),
            std::string::npos)
      << r.out;
  EXPECT_FALSE(fs::exists(path("j.svg")));
}

TEST_F(ProgramRun, UnusableJsonSourcesAndValuesEndTheRun) {
  // Exit 1 with the reason, and no output: a folder, a device, a FIFO or an empty file
  // as the document, and values the command line would not take.
  std::string in = png("in.png");
  fs::create_directories(path("params"));
  std::ofstream(path("empty.json")).flush();
  ASSERT_TRUE(dv::test::makeFifo(path("fifo.json")));
  const struct {
    std::string option;
    std::string error;
  } cases[] = {
      {"-JSON=" + path("params"), "JSON parameter file \"" + path("params") + "\" is not a regular file"},
      {"-JSON=/dev/null", "JSON parameter file \"/dev/null\" is not a regular file"},
      {"-JSON=" + path("fifo.json"), "JSON parameter file \"" + path("fifo.json") + "\" is not a regular file"},
      {"-JSON=" + path("empty.json"), "JSON parameter file \"" + path("empty.json") + "\" is empty"},
      {"-JSON={\"General\":{\"Format\":\"XYZ\"}}", "JSON parameter \"Format\": unknown output format (\"XYZ\")"},
      {"-JSON={\"General\":{\"Width\":\"1e308\"}}", "JSON parameter \"Width\": number out of range (\"1e308\")"},
  };
  for (const auto& c : cases) {
    RunResult r = runProgram(Q(in) + " " + Q(path("j.svg")) + " " + Q(c.option));
    EXPECT_EQ(r.status, 1) << c.option << "\n" << r.out;
    EXPECT_NE(r.out.find("Error: " + c.error), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(path("j.svg"))) << c.option;
  }
}

TEST_F(ProgramRun, TiffInputConvertsWithoutLibraryNoise) {
  // The image library's TIFF reader asks for tags its TIFF library does not know;
  // those complaints are no failure and must not reach the user as "Internal error" lines.
  FreeImage_Initialise(FALSE);
  FIBITMAP* bitmap = FreeImage_Allocate(8, 6, 24);
  ASSERT_NE(bitmap, nullptr);
  std::string tif = path("scan.tif");
  ASSERT_TRUE(FreeImage_Save(FIF_TIFF, bitmap, tif.c_str(), 0));
  FreeImage_Unload(bitmap);
  FreeImage_DeInitialise();
  RunResult r = runProgram(Q(tif) + " " + Q(path("scan.svg")) + " svg -Q");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.find("TIFF"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Internal error"), std::string::npos) << r.out;
  EXPECT_TRUE(fs::exists(path("scan.svg")));
}

TEST_F(ProgramRun, LongestOutputNameIsWritten) {
  // The output is written under a temporary name beside it first: that name must
  // stay within the file-system limit even when the output's own name is at it.
  std::string in = png("in.png");
  std::string name = std::string(251, 'n') + ".svg";
  RunResult r = runProgram(Q(in) + " " + Q(path(name)) + " svg -Q");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(fs::exists(path(name)));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

TEST_F(ProgramRun, EngineLinesReachTheConverterLog) {
  // While the converter log is open, the engine's own console lines go into it too.
  std::string in = png("in.png");
  RunResult r = runProgram(Q(in) + " " + Q(path("out.svg")) + " svg -LOG -VERBOSE");
  EXPECT_EQ(r.status, 0) << r.out;
  std::string log = read(path("out.log"));
  EXPECT_NE(log.find("Start Conversion\n"), std::string::npos) << log;
  EXPECT_EQ(r.out.find("Start Conversion"), std::string::npos) << r.out;
}

TEST_F(ProgramRun, RasterOutputThatCannotBeWrittenIsNamed) {
  // A failed write names the output, not the input that was read well.
  std::string in = png("in.png");
  std::string out = path(std::string(300, 'x') + ".svg");
  RunResult r = runProgram(Q(in) + " " + Q(out) + " svg -Q");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("Unable to write SVG file: " + out), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Error loading or converting raster file"), std::string::npos) << r.out;
}

TEST_F(ProgramRun, ArgumentsThatAreNotUtf8AreRefused) {
  // Over-long forms would read as "..", "/" and NUL: "../escaped.png" from a
  // subfolder, "report" cut short. Every argument is refused whole.
  png("good.png");
  fs::create_directories(path("sub"));
  struct Case {
    std::string args;
    int number;
  } cases[] = {
      {"../good.png " +
           Q("\xC0\xAE\xC0\xAE\xC0\xAF"
             "escaped.png") +
           " png",
       2},
      {"../good.png " + Q("report\xC0\x80.png") + " png", 2},
      {Q("..\xE0\x80\xAFgood.png") + " out.png png", 1},          // 3-byte over-long "/"
      {"../good.png out.png " + Q("-F=\xED\xA0\x80"), 3},         // an encoded surrogate
      {"../good.png out.png png " + Q("-Q\xF4\x90\x80\x80"), 4},  // above U+10FFFF
      {"../good.png " + Q("out\xE4\xB8.png") + " png", 2},        // truncated
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    RunResult r = runProgram(c.args, path("sub"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Argument " + std::to_string(c.number) + " is not valid UTF-8 text\n");
  }
  EXPECT_EQ(fs::directory_iterator(path("sub")), fs::directory_iterator());
  EXPECT_FALSE(fs::exists(path("escaped.png")));
  EXPECT_FALSE(fs::exists(path("report")));
  EXPECT_FALSE(fs::exists(path("good.svg")));

  // The valid neighbours of those forms convert.
  RunResult r = runProgram("../good.png " + Q("\xC3\xA9t\xC3\xA9\xED\x9F\xBF.svg") + " svg -Q", path("sub"));
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(fs::exists(path("sub/\xC3\xA9t\xC3\xA9\xED\x9F\xBF.svg")));
}

TEST_F(ProgramRun, OutputThatIsASocketIsRefused) {
  // Neither a regular file, a FIFO nor a character device: never replaced.
  std::string in = png("in.png");
  std::string socketPath = path("out.svg");
  RunResult r;
  {
    dv::test::BoundSocket socket;
    ASSERT_TRUE(socket.bind(socketPath));
    r = runProgram(Q(in) + " " + Q(socketPath) + " svg");
  }
  EXPECT_EQ(r.status, Status(-668));
  EXPECT_NE(r.out.find("The output is not a regular file, FIFO or character device: " + socketPath), std::string::npos)
      << r.out;
  EXPECT_EQ(fs::symlink_status(socketPath).type(), fs::file_type::socket);
}

// The demonstration converts the bundled sample image; it must keep working.
TEST_F(ProgramRun, BundledSampleImageConvertsToSvg) {
  const char* source = std::getenv("DV_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  std::string sample = (fs::path(source) / "samples" / "sample.png").string();
  ASSERT_TRUE(fs::is_regular_file(sample));
  RunResult r = runProgram(Q(sample) + " " + Q(path("sample.svg")) + " svg");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Finished Successfully"), std::string::npos) << r.out;
  std::string svg = read(path("sample.svg"));
  EXPECT_NE(svg.find("width = \"96\" height = \"64\""), std::string::npos);
  EXPECT_NE(svg.find("data:image/png;base64,"), std::string::npos);
}

namespace {
// A PNG of noise, large enough that its converted form does not fit a small pipe.
std::string noisePng(const std::string& file, int size) {
  FIBITMAP* bitmap = FreeImage_Allocate(size, size, 24);
  uint32_t state = 12345;
  for (int y = 0; y < size; ++y) {
    BYTE* line = FreeImage_GetScanLine(bitmap, y);
    for (int x = 0; x < 3 * size; ++x) {
      state = state * 214013 + 2531011;
      line[x] = static_cast<BYTE>(state >> 16);
    }
  }
  FreeImage_Save(FIF_PNG, bitmap, file.c_str(), 0);
  FreeImage_Unload(bitmap);
  return file;
}

// Names in the folder that start with "." or "dv2023-" (temporary files).
std::vector<std::string> temporaryNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) {
    std::string name = e.path().filename().string();
    if (name[0] == '.' || name.rfind("dv2023-", 0) == 0) names.push_back(name);
  }
  return names;
}
}  // namespace

TEST_F(ProgramRun, ExistingOutputsAreWrittenByKind) {
  std::string in = png("in.png");
  auto isSvg = [](const std::string& bytes) { return bytes.find("<svg") != std::string::npos; };

  // A regular file keeps its permission bits.
  std::ofstream(path("kept.svg")) << "old";
  fs::permissions(path("kept.svg"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  RunResult r = runProgram(Q(in) + " " + Q(path("kept.svg")) + " svg -Q");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(isSvg(read(path("kept.svg"))));
  EXPECT_EQ(fs::status(path("kept.svg")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // A symbolic link is written through; the link stays.
  fs::create_directories(path("real"));
  std::ofstream(path("real/target.svg")) << "old";
  fs::create_symlink("real/target.svg", path("link.svg"));
  r = runProgram(Q(in) + " " + Q(path("link.svg")) + " svg -Q");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(fs::is_symlink(path("link.svg")));
  EXPECT_TRUE(isSvg(read(path("real/target.svg"))));

  // A FIFO is written into and stays a FIFO. (Read without blocking, so that
  // a run that never opens it cannot hang the test.)
  ASSERT_TRUE(dv::test::makeFifo(path("pipe.svg")));
  dv::test::FifoReader pipeEnd;
  ASSERT_TRUE(pipeEnd.open(path("pipe.svg")));
  std::string received;
  std::atomic<bool> finished{false};
  std::thread reader([&] {
    while (!finished)
      if (!pipeEnd.readWaiting(received)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    pipeEnd.readWaiting(received);
  });
  r = runProgram(Q(in) + " " + Q(path("pipe.svg")) + " svg -Q");
  finished = true;
  reader.join();
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(isSvg(received));
  EXPECT_EQ(fs::status(path("pipe.svg")).type(), fs::file_type::fifo);

  // Standard output that is a pipe (the test reads the run's output through one).
  r = runProgram(Q(in) + " /dev/stdout svg -Q");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(isSvg(r.out)) << r.out;

  // A character device (made where the test may: it needs root) stays one.
  if (dv::test::makeCharacterDevice(path("null.svg"), 1, 3)) {
    r = runProgram(Q(in) + " " + Q(path("null.svg")) + " svg -Q");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(fs::status(path("null.svg")).type(), fs::file_type::character);
  }
  EXPECT_EQ(temporaryNames(dir), std::vector<std::string>{});
  EXPECT_EQ(temporaryNames(path("real")), std::vector<std::string>{});
}

TEST_F(ProgramRun, InterruptedRunLeavesNoTemporaryFiles) {
  // The output is a FIFO whose pipe holds one page: the run stops in the
  // middle of handing over its finished output, with its temporary file in
  // place, until the signal ends it.
  std::string in = noisePng(path("noise.png"), 96);
  std::string scratch = path("scratch");
  fs::create_directories(scratch);
  std::string program = fs::absolute("bin/dv2023").string();
  // SVGZ stops while it hands over the compressed output: the uncompressed
  // document it wrote beside the output is removed as well.
  const struct {
    const char* name;
    const char* format;
    int signalNumber;
    const char* document;  // the run's own file beside the output, or empty
  } cases[] = {
      {"pipe15.svg", "svg", SIGTERM, ""},
      {"pipe2.svg", "svg", SIGINT, ""},
      {"pipe.svgz", "svgz", SIGTERM, "pipe.svg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out = path(c.name);
    ASSERT_TRUE(dv::test::makeFifo(out));
    dv::test::FifoReader pipeEnd;
    ASSERT_TRUE(pipeEnd.open(out, 4096));
    dv::test::ChildProcess child;
    ASSERT_TRUE(child.start({program, in, out, c.format, "-Q"}, {{"TMPDIR", scratch}}, true));
    for (int waited = 0; waited < 3000 && pipeEnd.waitingBytes() < 4096; ++waited)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(pipeEnd.waitingBytes(), 4096u) << "the run never filled the pipe";
    EXPECT_FALSE(temporaryNames(scratch).empty());
    if (*c.document) {
      EXPECT_TRUE(fs::exists(path(c.document)));
    }
    ASSERT_TRUE(child.sendSignal(c.signalNumber));
    dv::test::ChildProcess::End end = child.wait();
    ASSERT_TRUE(end.signalled) << end.value;
    EXPECT_EQ(end.value, c.signalNumber);
    EXPECT_EQ(temporaryNames(scratch), std::vector<std::string>{});
    EXPECT_EQ(temporaryNames(dir), std::vector<std::string>{});
    EXPECT_EQ(fs::status(out).type(), fs::file_type::fifo);
    if (*c.document) {
      EXPECT_FALSE(fs::exists(path(c.document)));
    }
  }
}
