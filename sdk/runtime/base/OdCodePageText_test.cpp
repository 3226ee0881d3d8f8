#include "sdk/runtime/base/OdCodePageText.h"

#include <gtest/gtest.h>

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
  ASSERT_EQ(bytes.length(), 3u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xC0);
  EXPECT_EQ(bytes[2], 0);

  EXPECT_TRUE(odCpUtf8ToWide("\xC3\xA9", 2, units));
  ASSERT_EQ(units.length(), 2u);
  EXPECT_EQ(units[0], 0xE9);
  odCpWideToUtf8(text, 1, bytes);
  ASSERT_EQ(bytes.length(), 3u);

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
