#include "sdk/runtime/base/OdPathHelpers.h"

#include <gtest/gtest.h>

TEST(OdPathHelpersTest, NormalizePath) {
  const struct {
    const char16_t* in;
    const char16_t* out;
    bool ok;
  } cases[] = {
      {u"C:\\a\\b\\..\\c\\", u"C:\\a\\c\\", true},
      {u"C:\\a\\.\\.\\b\\", u"C:\\a\\.\\b\\", true},
      {u"a\\..\\b", u"a\\..\\b", false},
      {u"C:\\a\\b\\c\\..\\..\\d", u"C:\\a\\d", true},
      {u"\\..\\x", u"\\..\\x", false},
      {u"", u"", true},
  };
  for (const auto& c : cases) {
    OdString path(c.in);
    EXPECT_EQ(odNormalizePath(path), c.ok);
    EXPECT_EQ(path, OdString(c.out));
  }
}

TEST(OdPathHelpersTest, RelativeDirectoryPath) {
  const struct {
    const char16_t* base;
    const char16_t* target;
    const char16_t* out;
  } cases[] = {
      {u"C:\\a\\b\\", u"C:\\a\\c\\d\\", u"..\\c\\d\\"},
      {u"C:\\a\\", u"C:\\a\\b\\", u".\\b\\"},
      {u"C:\\a\\b\\", u"C:\\a\\", u"..\\"},
      {u"C:\\a\\", u"C:\\a\\", u".\\"},
      {u"C:\\a", u"C:\\a\\b", u".\\b\\"},
      {u"C:\\Data\\", u"C:\\data\\x\\", u"..\\data\\x\\"},
      {u"C:\\a\\b\\c\\", u"C:\\a\\", u"..\\..\\"},
  };
  for (const auto& c : cases) {
    OdString out(u"untouched");
    EXPECT_TRUE(odRelativeDirectoryPath(c.base, c.target, out));
    EXPECT_EQ(out, OdString(c.out));
  }
  OdString out(u"untouched");
  EXPECT_FALSE(odRelativeDirectoryPath(u"C:\\a\\", u"D:\\a\\", out));
  EXPECT_FALSE(odRelativeDirectoryPath(u"", u"D:\\a\\", out));
  EXPECT_EQ(out, OdString(u"untouched"));
}

TEST(OdPathHelpersTest, ErrorsWithMessages) {
  const OdError error = odErrorWithFormat(eInvalidInput, "bad value %d in %s", 7, "t\xC3\xA9st");
  // The message, then the previous error of the code.
  EXPECT_EQ(error.description().left(19), OdString(u"bad value 7 in t\u00E9st"));
  EXPECT_GE(error.description().find(u"Invalid input"), 19);
  EXPECT_EQ(error.code(), eExtendedError);
}
