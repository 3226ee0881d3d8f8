#include "sdk/runtime/base/OdCodePage.h"

#include <string>

#include <gtest/gtest.h>

namespace {
std::u16string toWide(OdCodePageId id, const std::string& s) {
  std::u16string out;
  odCpNarrowToWide(id, s.data(), s.size(), out);
  return out;
}

std::string toNarrow(OdCodePageId id, const std::u16string& s) {
  std::string out;
  odCpWideToNarrow(id, s.data(), s.size(), out);
  return out;
}

TEST(OdCodePage, RowsAndLookups) {
  EXPECT_EQ(std::u16string(odCpName(CP_ANSI_1252)), u"ansi_1252");
  EXPECT_EQ(std::u16string(odCpName(CP_UTF_8)), u"utf_8");
  EXPECT_EQ(std::u16string(odCpName(80)), u"undefined");
  EXPECT_EQ(odCpRecord(43).id, CP_UNDEFINED);

  EXPECT_EQ(odCpCanonical(CP_DOS932), CP_ANSI_932);
  EXPECT_EQ(odCpCanonical(CP_BIG5), CP_ANSI_950);
  EXPECT_EQ(odCpCanonical(CP_KSC5601), CP_ANSI_949);
  EXPECT_EQ(odCpCanonical(CP_JOHAB), CP_ANSI_1361);
  EXPECT_EQ(odCpCanonical(CP_GB2312), CP_ANSI_936);
  EXPECT_EQ(odCpCanonical(CP_ANSI_1251), CP_ANSI_1251);

  EXPECT_EQ(odCpToWindowsCodePage(CP_ANSI_1251), 1251u);
  EXPECT_EQ(odCpToWindowsCodePage(CP_DOS932), 932u);
  EXPECT_EQ(odCpToWindowsCodePage(CP_ASCII), 3u);  // the thread's ANSI code page
  EXPECT_EQ(odCpToWindowsCodePage(CP_UNDEFINED), 3u);
  EXPECT_EQ(odCpToWindowsCodePage(static_cast<OdCodePageId>(80)), 3u);

  EXPECT_EQ(odCpFromWindowsCodePage(932), CP_ANSI_932);
  EXPECT_EQ(odCpFromWindowsCodePage(949), CP_ANSI_949);
  EXPECT_EQ(odCpFromWindowsCodePage(1361), CP_ANSI_1361);
  EXPECT_EQ(odCpFromWindowsCodePage(10002), CP_BIG5);
  EXPECT_EQ(odCpFromWindowsCodePage(0), CP_UNDEFINED);
  EXPECT_EQ(odCpFromWindowsCodePage(12345), CP_UNDEFINED);

  EXPECT_EQ(odCpFromMifDigit('1'), CP_ANSI_932);
  EXPECT_EQ(odCpFromMifDigit('5'), CP_ANSI_936);
  EXPECT_EQ(odCpFromMifDigit('6'), CP_UNDEFINED);

  EXPECT_EQ(odCpFromCharset(0), CP_ANSI_1252);
  EXPECT_EQ(odCpFromCharset(2), CP_ANSI_1252);
  EXPECT_EQ(odCpFromCharset(128), CP_ANSI_932);
  EXPECT_EQ(odCpFromCharset(204), CP_ANSI_1251);
  EXPECT_EQ(odCpFromCharset(238), CP_ANSI_1250);
  EXPECT_EQ(odCpFromCharset(130), CP_UNDEFINED);

  EXPECT_EQ(odCpRtlCharset(0x05D0), 177u);
  EXPECT_EQ(odCpRtlCharset(0x0627), 178u);
  EXPECT_EQ(odCpRtlCharset(u'A'), 0u);

  EXPECT_EQ(odCpFromBigFont(u"C:\\fonts\\BIGFONT"), CP_ANSI_932);
  EXPECT_EQ(odCpFromBigFont(u"/usr/share/fonts/BigFont.SHX"), CP_ANSI_932);
  EXPECT_EQ(odCpFromBigFont(u"gbcbig.shx"), CP_ANSI_936);
  EXPECT_EQ(odCpFromBigFont(u"a/b\\whgtxt"), CP_ANSI_949);
  EXPECT_EQ(odCpFromBigFont(u"txt.shx"), CP_UNDEFINED);
  EXPECT_EQ(odCpFromBigFont(u"bigfont.shp"), CP_UNDEFINED);

  EXPECT_TRUE(odCpIsLeadByte(0x82, CP_ANSI_932));
  EXPECT_FALSE(odCpIsLeadByte(0xA1, CP_ANSI_932));
  EXPECT_TRUE(odCpIsLeadByte(0xB0, CP_GB2312));
  EXPECT_FALSE(odCpIsLeadByte(0xB0, CP_ANSI_1252));
  EXPECT_TRUE(odCpIsUsable(CP_ANSI_1252));
  EXPECT_TRUE(odCpIsUsable(CP_ASCII));
  EXPECT_TRUE(odCpIsUsable(CP_ANSI_936));
}

TEST(OdCodePage, UpperHalfTablesPredateTheEuro) {
  EXPECT_EQ(odCpRecord(CP_ANSI_1252).upperHalf[0x00], 0);
  EXPECT_EQ(odCpRecord(CP_ANSI_1252).upperHalf[0x02], 0x201A);
  EXPECT_EQ(odCpRecord(CP_MACINTOSH).upperHalf[0xDB - 0x80], 0x00A4);
  EXPECT_EQ(odCpRecord(CP_DOS437).upperHalf[0], 0x00C7);
  EXPECT_EQ(odCpRecord(CP_UNDEFINED).upperHalf[0x10], 0x90);
  EXPECT_EQ(odCpRecord(CP_8859_1).upperHalf[0x7F], 0xFF);
  EXPECT_EQ(odCpRecord(CP_ANSI_932).upperHalf[0xA1 - 0x80], 0xFF61);
  EXPECT_EQ(odCpRecord(CP_ANSI_932).upperHalf[0xDF - 0x80], 0xFF9F);
  EXPECT_EQ(odCpRecord(CP_ANSI_932).upperHalf[0x81 - 0x80], 0);
  EXPECT_EQ(odCpRecord(CP_ANSI_936).upperHalf[0x50], 0);
}

TEST(OdCodePage, SingleCharacters) {
  OdChar u = 0;
  EXPECT_EQ(odCpDecodeChar(0x41, CP_ANSI_936, u), eOk);
  EXPECT_EQ(u, u'A');
  EXPECT_EQ(odCpDecodeChar(0x80, CP_ANSI_1252, u), eOk);  // the platform knows the euro
  EXPECT_EQ(u, 0x20AC);
  EXPECT_EQ(odCpDecodeChar(0x81, CP_ANSI_1252, u), eOk);  // unmapped: the upper-half table's 0
  EXPECT_EQ(u, 0);
  EXPECT_EQ(odCpDecodeChar(0xC0, CP_ANSI_1251, u), eOk);
  EXPECT_EQ(u, 0x0410);
  EXPECT_EQ(odCpDecodeChar(0x82A0, CP_ANSI_932, u), eOk);  // hiragana a
  EXPECT_EQ(u, 0x3042);
  EXPECT_EQ(odCpDecodeChar(0xB0A1, CP_GB2312, u), eOk);
  EXPECT_EQ(u, 0x554A);
  EXPECT_EQ(odCpDecodeChar(0xB0A1, CP_KSC5601, u), eOk);
  EXPECT_EQ(u, 0xAC00);
  EXPECT_EQ(odCpDecodeChar(0xA440, CP_BIG5, u), eOk);
  EXPECT_EQ(u, 0x4E00);
  EXPECT_EQ(odCpDecodeChar(0x8861, CP_JOHAB, u), eOk);
  EXPECT_EQ(u, 0xAC00);
  EXPECT_EQ(odCpDecodeChar(0x8540, CP_ANSI_932, u), eCodepageNotFound);  // unassigned row
  EXPECT_EQ(odCpDecodeChar(0xC3A9, CP_UTF_8, u), eCodepageNotFound);
  // Not a lead byte: only the low byte counts.
  EXPECT_EQ(odCpDecodeChar(0x4142, CP_ANSI_1252, u), eOk);
  EXPECT_EQ(u, u'B');

  OdUInt32 code = 0;
  EXPECT_EQ(odCpEncodeChar(u'A', CP_ANSI_932, code), eOk);
  EXPECT_EQ(code, 0x41u);
  EXPECT_EQ(odCpEncodeChar(0x3042, CP_ANSI_932, code), eOk);
  EXPECT_EQ(code, 0x82A0u);
  EXPECT_EQ(odCpEncodeChar(0x3042, CP_DOS932, code), eOk);
  EXPECT_EQ(code, 0x82A0u);
  EXPECT_EQ(odCpEncodeChar(0x20AC, CP_ANSI_1252, code), eOk);
  EXPECT_EQ(code, 0x80u);
  EXPECT_EQ(odCpEncodeChar(0x0410, CP_ANSI_1252, code), eCodepageNotFound);
  // With tryAnsi an unconvertible unit may come out in the ANSI code page.
  EXPECT_EQ(odCpEncodeChar(0x00E9, CP_ANSI_1251, code, true), eOk);
  EXPECT_EQ(code, 0xE9u);
  EXPECT_EQ(odCpEncodeChar(0x00E9, CP_UTF_8, code), eOk);
  EXPECT_EQ(code, 0xC3A9u);
  EXPECT_EQ(odCpEncodeChar(0x3042, CP_UTF_8, code), eCodepageNotFound);
  // The font-link stand-in finds a code page that holds the character.
  EXPECT_EQ(odCpEncodeCharByFontLink(0x0410, CP_ANSI_1252, code), eOk);
  EXPECT_EQ(code, 0xC0u);
}

TEST(OdCodePage, NarrowToWide) {
  EXPECT_EQ(toWide(CP_ANSI_1252, "abc\xE9\x80"), u"abc\u00E9\u20AC");
  EXPECT_EQ(toWide(CP_ANSI_1252, "a\x81z"), u"a\u0081z");  // unmapped byte: its own value
  EXPECT_EQ(toWide(CP_ANSI_1251, "\xCF\xF0\xE8"), u"\u041F\u0440\u0438");
  EXPECT_EQ(toWide(CP_DOS437, "\x80\xB0"), u"\u00C7\u2591");
  EXPECT_EQ(toWide(CP_ANSI_932, "\x82\xA0\xB1x"), u"\u3042\uFF71x");
  // Escapes in every code page; malformed escapes are ordinary text. (Well-formed
  // UTF-8 is decoded as it stands.)
  EXPECT_EQ(toWide(CP_UTF_8, "A\\U+00e9B"), u"A\\U+00e9B");
  for (OdCodePageId id : {CP_ANSI_1252, CP_ANSI_932, CP_UNDEFINED, CP_DOS866}) {
    EXPECT_EQ(toWide(id, "A\\U+00e9B"), u"A\u00E9B") << id;
    EXPECT_EQ(toWide(id, "A\\U+00G9B"), u"A\\U+00G9B") << id;
  }
  EXPECT_EQ(toWide(CP_ANSI_1252, "\\M+182A0"), u"\u3042");
  EXPECT_EQ(toWide(CP_ANSI_1252, "\\m+5B0A1"), u"\u554A");
  EXPECT_EQ(toWide(CP_ANSI_1252, "\\M+18540"), u"\\M+18540");  // does not decode
  EXPECT_EQ(toWide(CP_ANSI_1252, "\\M+682A0"), u"\\M+682A0");  // no such digit
  EXPECT_EQ(toWide(CP_ANSI_1252, "\\U+12"), u"\\U+12");        // too short
  // A double-byte code that does not convert travels as a multibyte escape.
  EXPECT_EQ(toWide(CP_ANSI_932, "\x85\x40"), u"\\M+18540");
  EXPECT_EQ(toWide(CP_DOS932, "\x85\x40"), u"\\M+18540");
  // A lead byte at the end is decoded alone in the ANSI code page.
  EXPECT_EQ(toWide(CP_ANSI_936, "a\xC4"), u"a\u00C4");
  // Stops at the length and at a NUL.
  std::u16string out;
  odCpNarrowToWide(CP_ANSI_1252, "abcdef", 3, out);
  EXPECT_EQ(out, u"abc");
  odCpNarrowToWide(CP_ANSI_1252, "ab\0cd", 5, out);
  EXPECT_EQ(out, u"ab");
  odCpNarrowToWide(CP_ANSI_1252, "abc", 0, out);
  EXPECT_EQ(out, u"");
  // Id 46 is the system code page (ANSI 1252 here); id 80 converts as row 0.
  EXPECT_EQ(toWide(CP_CNT, "\xE9"), u"\u00E9");
  EXPECT_EQ(toWide(static_cast<OdCodePageId>(80), "\xE9"), u"\u00E9");
  EXPECT_EQ(toWide(CP_ASCII, "\xE9"), u"\u00E9");
}

TEST(OdCodePage, Utf8InputFallsBackToSystemCodePage) {
  EXPECT_EQ(toWide(CP_UTF_8, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), u"\u00E9\u20AC\U0001F600");
  // Not well-formed UTF-8: decoded again in the system code page (1252).
  EXPECT_EQ(toWide(CP_UTF_8, "caf\xE9"), u"caf\u00E9");
  EXPECT_EQ(toWide(CP_UTF_8, "\xC3\xA9\xE9"), u"\u00C3\u00A9\u00E9");
}

TEST(OdCodePage, WideToNarrow) {
  EXPECT_EQ(toNarrow(CP_ANSI_1252, u"abc\u00E9\u20AC"), "abc\xE9\x80");
  EXPECT_EQ(toNarrow(CP_ANSI_1252, u"\u0416"), "\\U+0416");
  EXPECT_EQ(toNarrow(CP_ANSI_1252, u"\uabcd"), "\\U+ABCD");
  EXPECT_EQ(toNarrow(CP_ANSI_932, u"\u3042\uFF71x"), "\x82\xA0\xB1x");
  EXPECT_EQ(toNarrow(CP_GB2312, u"\u554A"), "\xB0\xA1");
  EXPECT_EQ(toNarrow(CP_UTF_8, u"\u00E9\U0001F600"), "\xC3\xA9\xF0\x9F\x98\x80");
  std::string out;
  odCpWideToNarrow(CP_ANSI_1252, u"ab\0cd", 5, out);
  EXPECT_EQ(out, "ab");

  // Round trips through every double-byte code page.
  for (OdCodePageId id : {CP_ANSI_932, CP_ANSI_936, CP_ANSI_949, CP_ANSI_950, CP_ANSI_1361}) {
    const std::u16string text = u"x\uAC00\u4E00\u3042y";
    const std::u16string back = toWide(id, toNarrow(id, text));
    EXPECT_EQ(back, text) << id;
  }
}

TEST(OdCodePage, Utf8Conversions) {
  std::u16string w;
  EXPECT_TRUE(odCpUtf8ToWide("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 0, w));
  EXPECT_EQ(w, u"a\u00E9\u20AC\U0001F600");
  EXPECT_FALSE(odCpUtf8ToWide("a\xFF", 2, w));
  EXPECT_EQ(w, u"a\u00FF");
  // Over-long forms are malformed, not decoded.
  EXPECT_FALSE(odCpUtf8ToWide("\xC0\xAF", 2, w));
  EXPECT_EQ(w, u"\u00C0\u00AF");
  EXPECT_FALSE(odCpUtf8ToWide("\xE0\x80\x80", 3, w));
  // A byte that never begins a sequence.
  EXPECT_FALSE(odCpUtf8ToWide("\xF8\x90\x80\x80", 4, w));
  EXPECT_EQ(w, std::u16string(u"\u00F8\u0090\u0080\u0080"));
  // Four bytes above U+10FFFF: the first byte alone.
  EXPECT_FALSE(odCpUtf8ToWide("\xF4\x90\x80\x80", 4, w));
  EXPECT_EQ(w[0], 0xF4);
  // Malformed sequences among well-formed ones: each malformed first byte is a
  // unit of its own and the walk goes on after it; a surrogate encoded in
  // UTF-8 and a four-byte over-long form are malformed.
  struct Case {
    std::string bytes;
    std::u16string units;
  };
  const Case cases[] = {
      {"x\xED\xA0\x80y", u"x\u00ED\u00A0\u0080y"},
      {"\xF0\x82\x82\xAC\xC3\xA9", u"\u00F0\u0082\u0082\u00AC\u00E9"},
      {"\xE0\x82\xA9", u"\u00E0\u0082\u00A9"},
      {"\xC3\xA9\xC3", u"\u00E9\u00C3"},
      {"\x80\xE2\x82\xAC\xF0\x9F\x98\x80", u"\u0080\u20AC\U0001F600"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(odCpUtf8ToWide(c.bytes.data(), c.bytes.size(), w)) << c.bytes;
    EXPECT_EQ(w, c.units) << c.bytes;
  }
  // A NUL inside the given length is converted like any other character.
  EXPECT_TRUE(odCpUtf8ToWide("a\0\xC3\xA9", 4, w));
  EXPECT_EQ(w, std::u16string(u"a\0\u00E9", 3));

  // A lone surrogate has no UTF-8 form: it is written as U+FFFD.
  std::string n;
  const OdChar loneLow[] = {0xDC00, 0};
  odCpWideToUtf8(loneLow, 0, n);
  EXPECT_EQ(n, "\xEF\xBF\xBD");
  const OdChar loneHigh[] = {0xD800, u'a', 0};
  odCpWideToUtf8(loneHigh, 0, n);
  EXPECT_EQ(n,
            "\xEF\xBF\xBD"
            "a");
  const OdChar pair[] = {0xD83D, 0xDE00, u'b', 0};
  odCpWideToUtf8(pair, 0, n);
  EXPECT_EQ(n,
            "\xF0\x9F\x98\x80"
            "b");
  odCpWideToUtf8(u"a\0b", 3, n);  // the walk ends at a NUL unit
  EXPECT_EQ(n, "a");
  odCpWideToUtf8(u"abc", 2, n);
  EXPECT_EQ(n, "ab");
}

TEST(OdCodePage, ExpandEscapesAndParse) {
  EXPECT_EQ(odCpExpandEscapes(u"plain \\u+0041"), u"plain \\u+0041");  // no upper-case marker: copied
  EXPECT_EQ(odCpExpandEscapes(u"a\\U+0041\\u+0042\\M+182A0\\M+18540z"), u"aAB\u3042\\M+18540z");
  EXPECT_EQ(odCpExpandEscapes(u"\\U+00"), u"\\U+00");

  OdChar u = 7;
  EXPECT_TRUE(odParseUnicodeEscapeWide(u"\\u+abCD rest", u));
  EXPECT_EQ(u, 0xABCD);
  u = 7;
  EXPECT_FALSE(odParseUnicodeEscapeWide(u"\\U+12", u));
  EXPECT_FALSE(odParseUnicodeEscapeWide(u"\\X+1234", u));
  EXPECT_FALSE(odParseUnicodeEscapeWide(nullptr, u));
  EXPECT_EQ(u, 7);
}

TEST(OdCodePage, Checksums) {
  EXPECT_DOUBLE_EQ(odTextChecksumNarrow("AB", 2), 197.0);
  EXPECT_DOUBLE_EQ(odTextChecksumNarrow("A\xFF", 2), 65.0 - 2.0);
  EXPECT_DOUBLE_EQ(odTextChecksumWide(u"A\uFFFF", 2), 65.0 + 2.0 * 65535.0);
}

TEST(OdCodePage, SystemCodePageSource) {
  odCpSetSystemCodePageSource([] { return CP_ANSI_1251; });
  EXPECT_EQ(toWide(CP_CNT, "\xC0"), u"\u0410");
  odCpSetSystemCodePageSource(nullptr);
  EXPECT_EQ(toWide(CP_CNT, "\xC0"), u"\u00C0");
}

TEST(OdCodePage, TableSurvivesShutdown) {
  odCpShutdown();
  EXPECT_EQ(toWide(CP_ANSI_1251, "\xC0"), u"\u0410");
  odCpReinitTable();
  EXPECT_EQ(std::u16string(odCpName(CP_ANSI_1250)), u"ansi_1250");
}
}  // namespace

namespace {
// Every character a code page decodes encodes again to a code that decodes to the
// same character (duplicates may choose another code).
TEST(OdCodePage, EveryDecodedCharacterEncodesBack) {
  for (OdUInt32 id = 0; id < CP_CNT; ++id) {
    const OdCodePageId cp = static_cast<OdCodePageId>(id);
    if (cp == CP_UTF_8) continue;
    size_t checked = 0;
    for (OdUInt32 lead = 0x80; lead <= 0xFF; ++lead) {
      const bool isLead = odCpIsLeadByte(static_cast<OdUInt8>(lead), cp);
      const OdUInt32 firstTrail = isLead ? 0x40 : 0x100;
      for (OdUInt32 trail = firstTrail; trail <= 0x100; ++trail) {
        const OdUInt32 code = trail == 0x100 ? lead : lead * 256 + trail;
        if (trail == 0x100 && isLead) continue;
        OdChar unit = 0;
        if (odCpDecodeChar(code, cp, unit) != eOk || unit == 0) continue;
        OdUInt32 back = 0;
        ASSERT_EQ(odCpEncodeChar(unit, cp, back), eOk) << id << " " << std::hex << code;
        OdChar again = 0;
        ASSERT_EQ(odCpDecodeChar(back, cp, again), eOk) << id << " " << std::hex << code;
        ASSERT_EQ(again, unit) << id << " " << std::hex << code;
        ++checked;
      }
    }
    if (cp == CP_ANSI_936 || cp == CP_ANSI_932) {
      EXPECT_GT(checked, 7000u) << id;
    }
  }
}
}  // namespace
