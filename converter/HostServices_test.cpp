#include "converter/HostServices.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "converter/Converter.h"
#include "converter/RunContext.h"
#include "platform/DvSystem.h"

namespace {
OdString W(const std::string& text) {
  return FromUtf8(text);
}
std::string N(const OdString& s) {
  return ToUtf8(s);
}

std::vector<std::string> Narrow(const std::vector<OdString>& list) {
  std::vector<std::string> out;
  for (const OdString& s : list) out.push_back(N(s));
  return out;
}

// A scratch folder below the working folder, removed at the end.
class HostServicesTest : public ::testing::Test {
protected:
  void SetUp() override {
    root = std::filesystem::current_path().string() + "/hostsvc_" + std::to_string(dv::processId()) + "/";
    std::filesystem::create_directory(root);
  }
  void TearDown() override { std::system(("rm -rf '" + root + "'").c_str()); }
  void Make(const std::string& relative) {
    std::string path = root + relative;
    for (size_t p = path.find('/', root.size()); p != std::string::npos; p = path.find('/', p + 1))
      std::filesystem::create_directory(path.substr(0, p));
    std::ofstream(path) << "x";
  }
  std::string root;
};
}  // namespace

TEST(HostPaths, AppendPathPart) {
  struct Case {
    const char* base;
    const char* name;
    const char* result;
  } cases[] = {
      {"/c/a/b/", "../x.dwg", "/c/a/x.dwg"},
      {"/c/a/b", "./x.dwg", "/c/a/b/x.dwg"},
      {"/c/a/", "/x.dwg", "/c/a/x.dwg"},
      {"", "x.dwg", "x.dwg"},
      {"c:\\a\\b\\", "..\\x.dwg", "c:\\a\\x.dwg"},
      {"c:\\a\\b\\c\\", "..\\..\\x", "c:\\a\\b\\..\\x"},
      {"/c/a/", "", "/c/a/"},
  };
  for (const Case& c : cases) {
    OdString base = W(c.base);
    appendPathPart(base, W(c.name));
    EXPECT_EQ(N(base), c.result) << c.base << " + " << c.name;
  }
}

TEST(HostPaths, SearchListsAreUniqueAndKeepTheirCase) {
  OdStaticRxObject<MyServices> services;
  services.setXrefSearchPaths(W("A;b\\;a;;B\\"));
  EXPECT_EQ(Narrow(services.xrefSearchPaths()), (std::vector<std::string>{"A/", "b\\"}));
  CurrentRun().primaryFontFolder = OdString();
  services.addFontSearchPath(W("/D/Fonts/"));
  EXPECT_EQ(N(CurrentRun().primaryFontFolder), "/D/Fonts/");
  services.setFontSearchPaths(W("/x/fonts;/y"));
  EXPECT_EQ(N(CurrentRun().primaryFontFolder), "/x/fonts");
  EXPECT_EQ(Narrow(services.fontSearchPaths()), (std::vector<std::string>{"/x/fonts/", "/y/"}));
}

TEST(HostPaths, BuildXrefSearchPaths) {
  OdStaticRxObject<MyServices> plain;
  plain.buildXrefSearchPaths(W("/work/job"), W("/in/"), W("/prog/conv"));
  EXPECT_EQ(Narrow(plain.xrefSearchPaths()), (std::vector<std::string>{"/in/", "/work/", "/prog/"}));

  OdStaticRxObject<MyServices> relative;
  relative.setXrefSearchPaths(W("../refs"));
  relative.buildXrefSearchPaths(W("/work/job"), W("/in/"), W("/prog/conv"));
  EXPECT_EQ(Narrow(relative.xrefSearchPaths()),
            (std::vector<std::string>{"../refs/", "/in/", "/work/", "/prog/", "/refs/"}));

  OdStaticRxObject<MyServices> dotted;
  dotted.setXrefSearchPaths(W("./refs"));
  dotted.buildXrefSearchPaths(W("/work/job"), W("/in/"), W("/prog/conv"));
  EXPECT_EQ(Narrow(dotted.xrefSearchPaths()), (std::vector<std::string>{"./refs/", "/in/", "/work/", "/prog/",
                                                                        "/in/refs/", "/work/refs/", "/prog/refs/"}));

  // Nothing to add at all: an empty list is allowed.
  OdStaticRxObject<MyServices> empty;
  EXPECT_NO_THROW(empty.buildXrefSearchPaths(OdString(), W("plan.dwg"), OdString()));
  EXPECT_TRUE(empty.xrefSearchPaths().empty());
}

TEST_F(HostServicesTest, FindsFontsAlongTheFontFolders) {
  Make("fonts/romans.shx");
  Make("b/only.shx");
  Make("a/other.ttf");
  OdStaticRxObject<MyServices> services;
  services.setFontSearchPaths(W(root + "a;" + root + "b;" + root + "fonts"));
  EXPECT_EQ(N(services.findFile(W("C:/old/fonts/romans"), nullptr, kCompiledShapeFile)), root + "fonts/romans.shx");
  EXPECT_EQ(N(services.findFile(W("romans.shx.shx"), nullptr, kDefault)), root + "fonts/romans.shx");
  EXPECT_EQ(N(services.findFile(W("only"), nullptr, kFontFile)), root + "b/only.shx");
  EXPECT_EQ(N(services.findFile(W("OTHER.TTF"), nullptr, kTrueTypeFontFile)), root + "a/other.ttf");
  EXPECT_TRUE(services.findFile(W(".shx"), nullptr, kCompiledShapeFile).isEmpty());
  EXPECT_TRUE(services.findFile(W("missing"), nullptr, kCompiledShapeFile).isEmpty());
  EXPECT_TRUE(services.findFile(OdString(), nullptr, kDefault).isEmpty());
}

TEST_F(HostServicesTest, FindsReferencesAlongTheReferenceFolders) {
  Make("refs/Ref.DWG");
  Make("refs/logo.dxf");
  Make("fonts/ref.dwg");
  Make("fonts/mark.shx");
  OdStaticRxObject<MyServices> services;
  services.setXrefSearchPaths(W(root + "refs"));
  services.setFontSearchPaths(W(root + "fonts"));
  // A Windows path from a drawing: found by its name, ignoring case, in the
  // reference folders and never in the font folders.
  EXPECT_EQ(N(services.findFile(W("X:\\drawings\\ref.dwg"))), root + "refs/Ref.DWG");
  EXPECT_EQ(N(services.findFile(W("logo"))), root + "refs/logo.dxf");
  EXPECT_EQ(N(services.findFile(W("mark"))), root + "fonts/mark.shx");
  // A file that exists as named is returned at once.
  EXPECT_EQ(N(services.findFile(W(root + "fonts/ref.dwg"))), root + "fonts/ref.dwg");

  // REPO mode: the name's folder is never used.
  CurrentRun().repositoryMode = true;
  EXPECT_EQ(N(services.findFile(W(root + "fonts/ref.dwg"))), root + "refs/Ref.DWG");
}

TEST(HostPasswords, ReadsNineCharactersUpperCase) {
  struct Case {
    const char* typed;
    const char* password;
    bool result;
    const char* rest;
  } cases[] = {
      {"secret\n", "SECRET", true, ""},
      {"abcdefghijkl\n", "ABCDEFGHI", true, "kl\n"},
      {"\n", "", false, ""},
      {"", "", false, ""},
      {"\xc3\xa9t\xc3\xa9\n", "\xc3\x89T\xc3\x89", true, ""},
  };
  for (const Case& c : cases) {
    std::string data = c.typed;
    std::FILE* in = data.empty() ? std::fopen("/dev/null", "r") : fmemopen(data.data(), data.size(), "r");
    ASSERT_NE(in, nullptr);
    OdString password;
    EXPECT_EQ(MyServices::readPassword(in, password), c.result) << c.typed;
    EXPECT_EQ(N(password), c.password) << c.typed;
    char rest[32] = {};
    size_t n = std::fread(rest, 1, sizeof(rest) - 1, in);
    EXPECT_EQ(std::string(rest, n), c.rest) << c.typed;
    std::fclose(in);
  }
}

TEST(HostPasswords, NoTerminalNoPassword) {
  if (isatty(STDIN_FILENO)) GTEST_SKIP() << "standard input is a terminal";
  OdStaticRxObject<MyServices> services;
  OdString password = W("old");
  EXPECT_FALSE(services.requestPassword(W("plan.dwg"), false, password));
  EXPECT_TRUE(password.isEmpty());
}

TEST(HostServicesParts, ImportersVariantsAndWarnings) {
  // A build without the import modules gives no importer and no exception.
  EXPECT_NO_THROW(EXPECT_TRUE(createDwfImporter().isNull()));
  EXPECT_NO_THROW(EXPECT_TRUE(createDgnImporter().isNull()));
  EXPECT_EQ(VariantValue(OdInt32(42))->getInt32(), 42);
  EXPECT_EQ(VariantValue(2.5)->getDouble(), 2.5);

  // Warnings reach reportWarning with the error's description and print nothing.
  struct Recording : MyServices {
    std::vector<std::string> seen;
    void reportWarning(const char* group, const OdString& text) override {
      seen.push_back(std::string(group ? group : "-") + ":" + ToUtf8(text));
    }
  };
  OdStaticRxObject<Recording> services;
  testing::internal::CaptureStdout();
  services.reportError("grp", OdError(OdString(u"broken")));
  services.reportError(OdError(OdString(u"plain")));
  OdStaticRxObject<MyServices> silent;
  silent.reportError(OdError(OdString(u"dropped")));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  ASSERT_EQ(services.seen.size(), 2u);
  EXPECT_EQ(services.seen[0], "grp:broken");
  EXPECT_EQ(services.seen[1], "-:plain");
}
