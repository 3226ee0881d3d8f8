#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

#include "platform/DvText.h"

namespace {
// The UTF-8 forms of every Unicode scalar value, built bit by bit from the
// definition: a sequence is valid exactly when it is one of these.
const std::unordered_set<std::string>& validForms() {
  static const std::unordered_set<std::string> forms = [] {
    std::unordered_set<std::string> set;
    for (uint32_t v = 0; v <= 0x10FFFF; ++v) {
      if (v >= 0xD800 && v <= 0xDFFF) continue;
      int length = v < 0x80 ? 1 : v < 0x800 ? 2 : v < 0x10000 ? 3 : 4;
      std::string s(static_cast<size_t>(length), '\0');
      uint32_t rest = v;
      for (int k = length - 1; k > 0; --k) {
        s[static_cast<size_t>(k)] = static_cast<char>(0x80 + rest % 64);
        rest /= 64;
      }
      static const unsigned leads[] = {0, 0x00, 0xC0, 0xE0, 0xF0};
      s[0] = static_cast<char>(leads[length] + rest);
      set.insert(s);
    }
    return set;
  }();
  return forms;
}

bool decodesWhole(const std::string& s) {
  dv::Utf8Decoded d = dv::decodeUtf8(s, 0);
  return d.valid && d.length == s.size();
}
}  // namespace

TEST(PlatformText, Utf8RoundTripAndMalformedInput) {
  std::u16string wide = u"a\u00e9\u4e2d\U0001F600";
  EXPECT_EQ(dv::utf8ToUtf16(dv::utf16ToUtf8(wide)), wide);
  EXPECT_EQ(dv::utf16ToUtf8(u"x\xD800y"), "x\xEF\xBF\xBDy");  // lone surrogate
  EXPECT_EQ(dv::utf8ToUtf16("\xC0\xAF"), u"\xFFFD\xFFFD");    // overlong form
  EXPECT_EQ(dv::utf8ToUtf16("ab\xE4\xB8"), u"ab\xFFFD");      // truncated at the end
  EXPECT_EQ(dv::utf8ToUtf16("\xED\xA0\x80z"), u"\xFFFDz");    // encoded surrogate
}

TEST(PlatformText, StrictDecoderBoundaryRows) {
  struct Row {
    const char* bytes;
    bool valid;
    char32_t value;
  } rows[] = {
      {"\x7F", true, 0x7F},
      {"\xC2\x80", true, 0x80},              // smallest 2-byte form
      {"\xC1\xBF", false, 0},                // over-long 2-byte form of U+007F
      {"\xC0\xAE", false, 0},                // over-long "."
      {"\xC0\xAF", false, 0},                // over-long "/"
      {"\xC0\x80", false, 0},                // over-long NUL
      {"\xE0\xA0\x80", true, 0x800},         // smallest 3-byte form
      {"\xE0\x9F\xBF", false, 0},            // over-long 3-byte form of U+07FF
      {"\xE0\x82\xA9", false, 0},            // over-long 3-byte form of U+00A9
      {"\xED\x9F\xBF", true, 0xD7FF},        // last value before the surrogates
      {"\xED\xA0\x80", false, 0},            // surrogate U+D800
      {"\xED\xBF\xBF", false, 0},            // surrogate U+DFFF
      {"\xEE\x80\x80", true, 0xE000},        // first value after them
      {"\xEF\xBF\xBF", true, 0xFFFF},        //
      {"\xF0\x90\x80\x80", true, 0x10000},   // smallest 4-byte form
      {"\xF0\x8F\xBF\xBF", false, 0},        // over-long 4-byte form of U+FFFF
      {"\xF4\x8F\xBF\xBF", true, 0x10FFFF},  // the last value
      {"\xF4\x90\x80\x80", false, 0},        // U+110000
      {"\xF5\x80\x80\x80", false, 0},        // lead byte above the range
      {"\xE4\xB8", false, 0},                // truncated
      {"\xF0\x9F\x98", false, 0},            // truncated
      {"\x80", false, 0},                    // continuation byte alone
      {"\xE4\x41\xAD", false, 0},            // continuation byte missing
  };
  for (const Row& row : rows) {
    std::string bytes = row.bytes;
    SCOPED_TRACE(testing::PrintToString(bytes));
    EXPECT_EQ(decodesWhole(bytes), row.valid);
    EXPECT_EQ(dv::isValidUtf8(bytes), row.valid);
    std::optional<std::u16string> checked = dv::utf8ToUtf16Checked(bytes);
    EXPECT_EQ(checked.has_value(), row.valid);
    std::u16string lenient = dv::utf8ToUtf16(bytes);
    if (row.valid) {
      EXPECT_EQ(dv::decodeUtf8(bytes, 0).codePoint, row.value);
      EXPECT_EQ(*checked, lenient);
      EXPECT_EQ(dv::utf16ToUtf8(lenient), bytes);
    } else {
      EXPECT_NE(lenient.find(u'\xFFFD'), std::u16string::npos);
      EXPECT_EQ(lenient.find(u'.'), std::u16string::npos);
      EXPECT_EQ(lenient.find(u'/'), std::u16string::npos);
      EXPECT_EQ(lenient.find(u'\0'), std::u16string::npos);
    }
  }
  // One bad sequence inside a valid text refuses the whole text.
  EXPECT_FALSE(dv::utf8ToUtf16Checked("a\xC3\xA9.\xC0\xAE").has_value());
  EXPECT_EQ(dv::utf8ToUtf16Checked("a\xC3\xA9"), std::u16string(u"a\u00E9"));
}

TEST(PlatformText, EveryTwoAndThreeByteSequenceAgreesWithTheDefinition) {
  const auto& forms = validForms();
  for (unsigned a = 0xC0; a <= 0xFF; ++a)
    for (unsigned b = 0; b <= 0xFF; ++b) {
      std::string s{static_cast<char>(a), static_cast<char>(b)};
      ASSERT_EQ(decodesWhole(s), forms.count(s) == 1) << std::hex << a << " " << b;
    }
  for (unsigned a = 0xE0; a <= 0xEF; ++a)
    for (unsigned b = 0; b <= 0xFF; ++b)
      for (unsigned c = 0; c <= 0xFF; ++c) {
        std::string s{static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)};
        ASSERT_EQ(decodesWhole(s), forms.count(s) == 1) << std::hex << a << " " << b << " " << c;
      }
  const unsigned tails[] = {0x00, 0x7F, 0x80, 0x81, 0xBE, 0xBF, 0xC0, 0xFF};
  for (unsigned a = 0xF0; a <= 0xFF; ++a)
    for (unsigned b = 0; b <= 0xFF; ++b)
      for (unsigned c : tails)
        for (unsigned d : tails) {
          std::string s{static_cast<char>(a), static_cast<char>(b), static_cast<char>(c), static_cast<char>(d)};
          ASSERT_EQ(decodesWhole(s), forms.count(s) == 1) << std::hex << a << " " << b << " " << c << " " << d;
        }
}

TEST(PlatformText, EncoderWritesTheDefinedForms) {
  const auto& forms = validForms();
  for (char32_t v : {0x0u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xD7FFu, 0xE000u, 0xFFFDu, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
    std::string s;
    dv::appendUtf8(s, v);
    EXPECT_EQ(forms.count(s), 1u) << std::hex << static_cast<uint32_t>(v);
    dv::Utf8Decoded d = dv::decodeUtf8(s, 0);
    EXPECT_TRUE(d.valid);
    EXPECT_EQ(d.codePoint, v);
  }
  for (char32_t v : {0xD800u, 0xDFFFu, 0x110000u}) {
    std::string s;
    dv::appendUtf8(s, v);
    EXPECT_EQ(s, "\xEF\xBF\xBD");
  }
}
