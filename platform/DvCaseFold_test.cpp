#include "platform/DvCaseFold.h"

#include <gtest/gtest.h>

namespace {
TEST(CaseFold, SingleCodePoints) {
  struct Case {
    char32_t c, fold, upper, lower;
  };
  const Case cases[] = {
      {U'a', U'a', U'A', U'a'},
      {U'Z', U'z', U'Z', U'z'},
      {U'1', U'1', U'1', U'1'},
      {0x00C9, 0x00E9, 0x00C9, 0x00E9},  // E acute
      {0x00DF, 0x00DF, 0x00DF, 0x00DF},  // sharp s has no one-to-one upper case
      {0x1E9E, 0x00DF, 0x1E9E, 0x00DF},  // capital sharp s
      {0x0130, 0x0130, 0x0130, 0x0069},  // capital I with dot: folds to itself
      {0x03A3, 0x03C3, 0x03A3, 0x03C3},  // sigma
      {0x03C2, 0x03C3, 0x03A3, 0x03C2},  // final sigma folds to sigma
      {0x0414, 0x0434, 0x0414, 0x0434},  // Cyrillic De
      {0x1F80, 0x1F80, 0x1F88, 0x1F80},  // Greek with ypogegrammeni
      {0x1F88, 0x1F80, 0x1F88, 0x1F80},
      {0x212A, 0x006B, 0x212A, 0x006B},      // Kelvin sign
      {0x10400, 0x10428, 0x10400, 0x10428},  // Deseret
      {0xFF21, 0xFF41, 0xFF21, 0xFF41},      // full-width A
      {0x10FFFF, 0x10FFFF, 0x10FFFF, 0x10FFFF},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dv::foldCase(c.c), c.fold) << std::hex << uint32_t(c.c);
    EXPECT_EQ(dv::toUpperCase(c.c), c.upper) << std::hex << uint32_t(c.c);
    EXPECT_EQ(dv::toLowerCase(c.c), c.lower) << std::hex << uint32_t(c.c);
  }
}

TEST(CaseFold, CompareUtf16) {
  EXPECT_EQ(dv::compareIgnoreCase(u"Hello", u"hELLO"), 0);
  EXPECT_LT(dv::compareIgnoreCase(u"abc", u"ABD"), 0);
  EXPECT_GT(dv::compareIgnoreCase(u"abd", u"ABC"), 0);
  EXPECT_LT(dv::compareIgnoreCase(u"ab", u"ABC"), 0);
  EXPECT_EQ(dv::compareIgnoreCase(u"\u00C9T\u00C9", u"\u00E9t\u00E9"), 0);
  EXPECT_EQ(dv::compareIgnoreCase(u"\u039F\u0394\u03A3", u"\u03BF\u03B4\u03C2"), 0);
  // Surrogate pair (Deseret) compared as one code point.
  EXPECT_EQ(dv::compareIgnoreCase(u"x\U00010400y", u"X\U00010428Y"), 0);
  // Null texts count as empty.
  EXPECT_EQ(dv::compareIgnoreCase(nullptr, u""), 0);
  EXPECT_LT(dv::compareIgnoreCase(nullptr, u"a"), 0);
  // Ordinal after folding: '_' (0x5F) sorts before 'a' (0x61), as folded 'A' does not.
  EXPECT_LT(dv::compareIgnoreCase(u"_", u"A"), 0);
  // Length-given form counts embedded NULs.
  const char16_t a[] = {u'a', 0, u'b'};
  const char16_t b[] = {u'A', 0, u'C'};
  EXPECT_LT(dv::compareIgnoreCase(a, 3, b, 3), 0);
  EXPECT_EQ(dv::compareIgnoreCase(a, 2, b, 2), 0);
  EXPECT_EQ(dv::compareIgnoreCaseN(u"ABCx", u"abcY", 3), 0);
  EXPECT_NE(dv::compareIgnoreCaseN(u"ABCx", u"abcY", 4), 0);
  EXPECT_TRUE(dv::equalsIgnoreCase(u"BIGFONT.SHX", u"bigfont.shx"));
}

TEST(CaseFold, MapUtf16AndUtf8) {
  EXPECT_EQ(dv::upperCaseUtf16(u"abc\u00E9\u00DF\U00010428"), u"ABC\u00C9\u00DF\U00010400");
  EXPECT_EQ(dv::lowerCaseUtf16(u"ABC\u00C9\U00010400"), u"abc\u00E9\U00010428");
  EXPECT_EQ(dv::upperCaseUtf8("stra\xC3\x9F"
                              "e \xC3\xA9t\xC3\xA9"),
            "STRA\xC3\x9F"
            "E \xC3\x89T\xC3\x89");
  EXPECT_EQ(dv::lowerCaseUtf8("\xFF"
                              "ABC"),
            "\xFF"
            "abc");  // malformed byte kept
  EXPECT_TRUE(dv::equalsIgnoreCaseUtf8("\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9"));
  EXPECT_FALSE(dv::equalsIgnoreCaseUtf8("abc", "abd"));
  EXPECT_LT(dv::compareIgnoreCaseUtf8("abc", "ABCD"), 0);
}
}  // namespace

namespace {
int sign(int v) {
  return (v > 0) - (v < 0);
}

// The length-given comparison (with its fast paths) agrees with the NUL-terminated
// one, which always walks code point by code point.
TEST(CaseFold, ComparisonFormsAgree) {
  const char16_t alphabet[] = {u'a',   u'A',   u'b',   u'_',   0x00E9, 0x00C9, 0x03C2, 0x03A3,
                               0xD801, 0xDC00, 0xDC28, 0xFF21, 0xFF41, 0xE000, 0x212A, u'k'};
  uint32_t state = 12345;
  auto next = [&state]() {
    state = state * 214013u + 2531011u;
    return (state >> 16) & 0x7FFF;
  };
  for (int round = 0; round < 20000; ++round) {
    std::u16string x, y;
    const size_t nx = next() % 6, ny = next() % 6;
    for (size_t k = 0; k < nx; ++k) x += alphabet[next() % 16];
    y = x.substr(0, next() % (nx + 1));
    for (size_t k = y.size(); k < ny; ++k) y += alphabet[next() % 16];
    const int full = sign(dv::compareIgnoreCase(x.data(), x.size(), y.data(), y.size()));
    const int terminated = sign(dv::compareIgnoreCase(x.c_str(), y.c_str()));
    ASSERT_EQ(full, terminated) << round;
  }
}
}  // namespace
