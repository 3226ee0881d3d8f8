#include "sdk/runtime/base/OdCodePageText.h"

#include <gtest/gtest.h>

#include <string>

namespace {
TEST(OdCodePageText, ArraysEndInNul) {
  OdArray<OdChar> units;
  odCpNarrowToWide(CP_ANSI_1251, "\xC0z", 2, units);
  ASSERT_EQ(units.length(), 3u);
  EXPECT_EQ(units[0], 0x0410);
  EXPECT_EQ(units[1], u'z');
  EXPECT_EQ(units[2], 0);

  OdArray<char> bytes;
  const OdChar text[] = {0x0410, u'z', 0};
  odCpWideToNarrow(CP_ANSI_1251, text, 2, bytes);
  EXPECT_EQ(std::string(bytes.asArrayPtr(), bytes.length()), std::string("\xC0z\0", 3));

  EXPECT_TRUE(odCpUtf8ToWide("\xC3\xA9", 2, units));
  EXPECT_EQ(std::u16string(units.asArrayPtr(), units.length()), std::u16string(u"\u00E9\0", 2));
  EXPECT_FALSE(odCpUtf8ToWide("a\xC0\xAF", 3, units));
  EXPECT_EQ(std::u16string(units.asArrayPtr(), units.length()), std::u16string(u"a\u00C0\u00AF\0", 4));
  // U+0410 is D0 90 in UTF-8; the count stops before the "z".
  odCpWideToUtf8(text, 1, bytes);
  EXPECT_EQ(std::string(bytes.asArrayPtr(), bytes.length()), std::string("\xD0\x90\0", 3));
  odCpWideToUtf8(text, 0, bytes);
  EXPECT_EQ(std::string(bytes.asArrayPtr(), bytes.length()), std::string("\xD0\x90z\0", 4));

  odCpNarrowToWide(CP_ANSI_1252, "", 0, units);
  ASSERT_EQ(units.length(), 1u);
  EXPECT_EQ(units[0], 0);
}

TEST(OdCodePageText, StringsAndChecksums) {
  EXPECT_EQ(odCpExpandEscapes(OdString(u"a\\U+0042c")), OdString(u"aBc"));
  const OdString plain(u"no escapes");
  EXPECT_EQ(odCpExpandEscapes(plain), plain);
  EXPECT_EQ(odCpFromBigFont(OdString(u"C:\\x\\BIGFONT")), CP_ANSI_932);
  EXPECT_DOUBLE_EQ(odTextChecksumWide(OdString(u"AB")), 197.0);
  EXPECT_DOUBLE_EQ(odTextChecksumNarrow(OdAnsiString("AB", CP_ANSI_1252)), 197.0);
}
}  // namespace
