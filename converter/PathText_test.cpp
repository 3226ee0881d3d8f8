#include "converter/PathText.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "converter/FrontEndText.h"

namespace {
OdString W(const char* text) {
  return FromUtf8(text);
}
std::string N(const OdString& s) {
  return ToUtf8(s);
}
}  // namespace

TEST(PathText, FileExtensionAndStem) {
  struct Case {
    const char* path;
    const char* extension;
    const char* stem;
  } cases[] = {
      {"C:\\out\\plan.dwg", "dwg", "plan"},
      {"plan.jpeg", "jpeg", "plan"},
      {"plan.jpeg2", "", ""},
      {"\"C:\\a b\\plan.dwg\"", "dwg", "plan"},
      {"plan", "plan", ""},
      {"drawing", "", ""},
      {"C:\\out\\plan", "", ""},
      {"\\plan.svg", "svg", "\\plan"},
      {"/home/u/out/plan.svg", "svg", "plan"},
      // The extension's "." is looked for in the file name only.
      {"dir.old/plan", "", ""},
      {"a.b/c", "", ""},
      {"d.o/pl", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(N(FileExtension(W(c.path))), c.extension) << c.path;
    EXPECT_EQ(N(FileStem(W(c.path))), c.stem) << c.path;
  }
}

// One rule for every caller: "/" and "\" separate, except a "\" that begins a drawing's
// character escape ("\U+" or "\M+", either letter case). Narrow, UTF-16 and OdString
// paths agree.
TEST(PathText, OneSeparatorRule) {
  struct Case {
    const char* path;
    int last;
  } cases[] = {
      {"C:\\a/b\\c", 6},
      {"C:\\out\\caf\\U+00E9.dwg", 6},
      {"C:\\out\\caf\\u+00e9.dwg", 6},
      {"C:\\out\\\\M+18140.dwg", 6},  // the first "\" separates, the second begins an escape
      {"C:\\out\\x\\m+1.dwg", 6},
      {"plan.dwg", -1},
      {"/a/b/c", 4},
      {"a\\U", 1},    // too short for an escape
      {"a\\U-1", 1},  // no "+"
      {"a\\X+1", 1},  // no escape letter
      {"a/\\U+", 1},  // an escape at the very end still is one
      {"\\", 0},
      {"", -1},
  };
  for (const Case& c : cases) {
    const std::string narrow = c.path;
    EXPECT_EQ(LastPathSeparator(std::string_view(narrow)), c.last) << c.path;
    EXPECT_EQ(LastPathSeparator(std::u16string_view(Utf8ToUtf16(narrow))), c.last) << c.path;
    EXPECT_EQ(LastPathSeparator(W(c.path)), c.last) << c.path;
  }
  EXPECT_EQ(FirstPathSeparator(u"\\U+0041/x\\y"), 7);
  EXPECT_TRUE(IsPathSeparatorAt(std::string_view("a\\"), 1));
  EXPECT_FALSE(IsPathSeparatorAt(std::string_view("a\\"), 2));
}

TEST(PathText, OneSplitter) {
  OdString dir, base, ext;
  EXPECT_TRUE(SplitPath(W("C:\\dir\\sub.x\\name.dwg"), dir, base, ext));
  EXPECT_EQ(N(dir), "C:\\dir\\sub.x\\");
  EXPECT_EQ(N(base), "name");
  EXPECT_EQ(N(ext), "dwg");
  EXPECT_FALSE(SplitPath(W("name"), dir, base, ext));
  EXPECT_EQ(N(dir), "");
  EXPECT_EQ(N(base), "name");
  SplitPath(W("a/caf\\U+00E9.dwg"), dir, base, ext);
  EXPECT_EQ(N(dir), "a/");
  EXPECT_EQ(N(base), "caf\\U+00E9");
  EXPECT_EQ(LowerCaseExtension("A.B/File.DWG"), ".dwg");
  EXPECT_EQ(LowerCaseExtension("none"), "");
  EXPECT_EQ(N(GetFileExtension(W("dir.old/plan"))), "");
  // Narrow paths split by the same rule.
  std::string folder, stem, extension;
  EXPECT_TRUE(SplitPath(std::string_view("out/caf\\U+00E9.svg"), folder, stem, extension));
  EXPECT_EQ(folder, "out/");
  EXPECT_EQ(stem, "caf\\U+00E9");
  EXPECT_EQ(extension, "svg");
  EXPECT_EQ(DottedExtension("dir.old/plan"), "");
  EXPECT_EQ(DottedExtension("out/a.SVGZ"), ".SVGZ");
  EXPECT_EQ(FileSystemPath(std::string("a\\b/c")), "a/b/c");
}
