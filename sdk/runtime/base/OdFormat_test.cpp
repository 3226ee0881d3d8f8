#include "sdk/runtime/base/OdFormat.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace {
std::string n(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string s;
  odFormatNarrowV(s, fmt, args);
  va_end(args);
  return s;
}

TEST(OdFormat, Integers) {
  EXPECT_EQ(n("%d|%i|%u", -42, 17, 4000000000u), "-42|17|4000000000");
  EXPECT_EQ(n("%5d|%-5d|%05d|%+d|% d", 42, 42, -42, 42, 42), "   42|42   |-0042|+42| 42");
  EXPECT_EQ(n("%x|%X|%#x|%#X|%o|%#o|%#x", 255, 255, 255, 255, 8, 8, 0), "ff|FF|0xff|0XFF|10|010|0");
  EXPECT_EQ(n("%.3d|%.0d|%8.3d|%08.3d", 7, 0, 7, 7), "007||     007|     007");
  EXPECT_EQ(n("%*d|%-*d|%.*d", 4, 1, 4, 2, 3, 3), "   1|2   |003");
  EXPECT_EQ(n("%*d", -4, 1), "1   ");
  // 64-bit integers in every spelling, read in full.
  EXPECT_EQ(n("%I64d|%lld|%I64u|%llx|%I64X", INT64_MIN, int64_t(-1), UINT64_MAX, uint64_t(0x123456789AB),
              uint64_t(0xFEDCBA9876543210)),
            "-9223372036854775808|-1|18446744073709551615|123456789ab|FEDCBA9876543210");
  // "l" is 32 bits wide; "h" 16 and "hh" 8.
  EXPECT_EQ(n("%ld|%lu|%hd|%hu|%hhd", int32_t(-5), uint32_t(4294967295u), 70000, 70000, 300),
            "-5|4294967295|4464|4464|44");
  EXPECT_EQ(n("%Iu|%zu|%I32d", size_t(1) << 40, size_t(3), -7), "1099511627776|3|-7");
  EXPECT_EQ(n("%d", INT32_MIN), "-2147483648");
}

TEST(OdFormat, Floating) {
  struct Case {
    const char* fmt;
    double v;
    const char* expected;
  };
  const Case cases[] = {
      {"%f", 1.5, "1.500000"},
      {"%e", 1500.0, "1.500000e+003"},
      {"%E", 1.5e-7, "1.500000E-007"},
      {"%g", 1e20, "1e+020"},
      {"%g", 100000.0, "100000"},
      {"%g", 1000000.0, "1e+006"},
      {"%g", 0.0001, "0.0001"},
      {"%g", 0.00001, "1e-005"},
      {"%g", 123456789.0, "1.23457e+008"},
      {"%G", 1.5e-10, "1.5E-010"},
      {"%g", 0.0, "0"},
      {"%#g", 1.0, "1.00000"},
      {"%.3g", 3.14159, "3.14"},
      {"%.0g", 25.0, "3e+001"},
      {"%.10g", 0.1, "0.1"},
      {"%.17g", 0.1, "0.10000000000000001"},
      {"%.0f", 0.5, "1"},  // halves round up
      {"%.0f", 2.5, "3"},
      {"%.1f", 0.25, "0.3"},
      {"%.2f", 2.675, "2.67"},                   // 2.67499999999999982236431605997495353221893310546875
      {"%.20f", 0.1, "0.10000000000000001000"},  // 17 significant digits, then zeros
      {"%f", 1e20, "100000000000000000000.000000"},
      {"%.0f", 123456789012345678901234567890.0, "123456789012345680000000000000"},
      {"%.3f", 9.9996, "10.000"},
      {"%.2e", 9.999, "1.00e+001"},
      {"%.2f", -0.001, "-0.00"},
      {"%f", -0.0, "-0.000000"},
      {"%e", 0.0, "0.000000e+000"},
      {"%.0e", 5.0, "5e+000"},
      {"%#.0f", 5.0, "5."},
      {"%10.3f", 3.14159, "     3.142"},
      {"%-10.3f|", 3.14159, "3.142     |"},
      {"%010.3f", -3.14159, "-00003.142"},
      {"%+.1f", 2.0, "+2.0"},
      {"% .1f", 2.0, " 2.0"},
      {"%e", 1e300, "1.000000e+300"},
      {"%e", 4.9406564584124654e-324, "4.940656e-324"},
      {"%g", 1.7976931348623157e308, "1.79769e+308"},
  };
  for (const Case& c : cases) EXPECT_EQ(n(c.fmt, c.v), c.expected) << c.fmt << " " << c.v;
}

TEST(OdFormat, InfinityAndNan) {
  const double inf = std::numeric_limits<double>::infinity();
  const double qnan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(n("%f", inf), "1.#INF00");
  EXPECT_EQ(n("%f", -inf), "-1.#INF00");
  EXPECT_EQ(n("%g", inf), "1.#INF");
  EXPECT_EQ(n("%e", inf), "1.#INF00e+000");
  EXPECT_EQ(n("%.2f", inf), "1.#J");  // the library rounds its marker like digits
  EXPECT_EQ(n("%.0f", inf), "1");
  EXPECT_EQ(n("%f", qnan), "1.#QNAN0");
  EXPECT_EQ(n("%f", -qnan), "-1.#IND00");
}

TEST(OdFormat, LongDouble) {
  const long double v = 2.5L;
  EXPECT_EQ(n("%Lf|%d", v, 7), "2.500000|7");
  EXPECT_EQ(n("%.1Lf|%Lg", static_cast<long double>(-1.25), static_cast<long double>(1e-7)), "-1.3|1e-007");
}

TEST(OdFormat, TextAndCharacters) {
  EXPECT_EQ(n("%s|%hs|%5s|%-5s|%.2s", "abc", "de", "x", "y", "long"), "abc|de|    x|y    |lo");
  EXPECT_EQ(n("%ls|%S|%ws", u"w\u00E9", u"\u20AC", u"\U0001F600"), "w\xC3\xA9|\xE2\x82\xAC|\xF0\x9F\x98\x80");
  EXPECT_EQ(n("%c%c|%lc|%C", 'o', 'k', 0xE9, 0x41), "ok|\xC3\xA9|A");
  EXPECT_EQ(n("%s|%ls", static_cast<const char*>(nullptr), static_cast<const char16_t*>(nullptr)), "(null)|(null)");
  EXPECT_EQ(n("100%% %q %"), "100% %q %");
  EXPECT_EQ(n("%p", reinterpret_cast<void*>(uintptr_t(0xABC))), "0000000000000ABC");

  EXPECT_EQ(odFormatWide(u"%s|%ls|%hs|%S|%c|%hc", u"wide", u"\u00E9", "n\xC3\xA9", "\xFF", u'\u0416', 'z'),
            u"wide|\u00E9|n\u00E9|\u00FF|\u0416|z");
  EXPECT_EQ(odFormatWide(u"%d %I64d %.3f %g", 5, int64_t(1) << 40, 1.0 / 3, 1e-20), u"5 1099511627776 0.333 1e-020");
  EXPECT_EQ(odFormatWide(u"%5.1s|", u"abc"), u"    a|");
  // Narrow text in wide output and wide text in narrow output go through the
  // one UTF-8 codec: a malformed byte is a unit of its own, a lone surrogate
  // has no UTF-8 form and is written as U+FFFD.
  EXPECT_EQ(odFormatWide(u"%S|%S", "a\xC0\xAF", "\xED\xA0\x80"), u"a\u00C0\u00AF|\u00ED\u00A0\u0080");
  const char16_t lone[] = {u'x', 0xD800, u'y', 0};
  EXPECT_EQ(n("%ls", lone), "x\xEF\xBF\xBDy");
}

TEST(OdFormat, GrowsAndBounds) {
  const std::string big(5000, 'x');
  EXPECT_EQ(n("[%s]", big.c_str()).size(), 5002u);
  EXPECT_EQ(n("%300d", 1).size(), 300u);
  EXPECT_EQ(n("%.400f", 1.0).size(), 402u);

  char buf[8];
  EXPECT_EQ(odFormatNarrowToBuffer(buf, sizeof buf, "%d-%s", 12345, "abcdef"), 12);
  EXPECT_STREQ(buf, "12345-a");
  EXPECT_EQ(odFormatNarrowToBuffer(buf, 0, "%d", 1), 1);
  OdChar wbuf[4];
  EXPECT_EQ(odFormatWideToBuffer(wbuf, 4, u"%s", u"hello"), 5);
  EXPECT_EQ(std::u16string(wbuf), u"hel");
}

TEST(OdFormat, CDoubleHelper) {
  EXPECT_EQ(odFormatCDouble(0.5, 'g', 6), "0.5");
  EXPECT_EQ(odFormatCDouble(3.0, 'f', -1), "3.000000");
  EXPECT_EQ(odFormatCDouble(3.0, 'e', 2, "+"), "+3.00e+000");
  EXPECT_EQ(odFormatCDouble(3.0, 'g', 3, "#"), "3.00");
}
}  // namespace

namespace {
// Turns glibc's two-digit exponents into the three digits this formatter writes.
std::string threeDigitExponent(std::string s) {
  for (size_t i = 0; i + 3 < s.size() + 1; ++i) {
    if ((s[i] == 'e' || s[i] == 'E') && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-')) {
      size_t j = i + 2;
      size_t k = j;
      while (k < s.size() && s[k] >= '0' && s[k] <= '9') ++k;
      if (k - j == 2) s.insert(j, "0");
    }
  }
  return s;
}

// Where both libraries agree (integers, text, and floating values whose digits
// are far from a rounding tie), the result matches the C library of this system
// apart from the exponent's width; flags, widths and precisions in every mix.
TEST(OdFormat, AgreesWithTheSystemLibraryOnOrdinaryCases) {
  uint32_t state = 777;
  auto next = [&state]() {
    state = state * 214013u + 2531011u;
    return (state >> 16) & 0x7FFF;
  };
  const char* flagSets[] = {"", "-", "+", " ", "#", "0", "-+", "0+", "# ", "-#0"};
  const char convs[] = {'d', 'i', 'u', 'x', 'X', 'o', 'e', 'E', 'f', 'g', 'G', 's'};
  for (int round = 0; round < 20000; ++round) {
    std::string spec = "%";
    const std::string flags = flagSets[next() % 10];
    spec += flags;
    int width = -1;
    std::string widthText;
    if (next() % 2) {
      width = static_cast<int>(next() % 25);
      widthText = std::to_string(width);
    }
    std::string precisionText;
    int precision = -1;
    if (next() % 2) {
      precision = static_cast<int>(next() % 9);
      precisionText = "." + std::to_string(precision);
    }
    const char conv = convs[next() % 12];
    std::string expected;
    std::string actual;
    char buf[512];
    const std::string fullSpec = spec + widthText + precisionText + conv;
    if (conv == 's') {
      spec = fullSpec;
      const char* texts[] = {"", "a", "hello", "longer text"};
      const char* t = texts[next() % 4];
      snprintf(buf, sizeof buf, spec.c_str(), t);
      expected = buf;
      actual = n(spec.c_str(), t);
    } else if (conv == 'e' || conv == 'E' || conv == 'f' || conv == 'g' || conv == 'G') {
      // The system library pads its two-digit exponent form: format without the
      // width, widen the exponent, then pad as the flags say.
      spec += precisionText + conv;
      // A value with a long binary fraction (never a decimal tie at 9 digits)
      // and at most 17 significant digits in every form asked for.
      const double v = (static_cast<double>(next()) * 32768 + next() + 0.3) *
                       std::pow(10.0, static_cast<int>(next() % 12) - 12) * ((next() % 2) ? -1 : 1);
      snprintf(buf, sizeof buf, spec.c_str(), v);
      expected = threeDigitExponent(buf);
      if (static_cast<int>(expected.size()) < width) {
        const size_t pad = static_cast<size_t>(width) - expected.size();
        if (flags.find('-') != std::string::npos)
          expected.append(pad, ' ');
        else if (flags.find('0') != std::string::npos)
          expected.insert((expected[0] == '-' || expected[0] == '+' || expected[0] == ' ') ? 1 : 0, pad, '0');
        else
          expected.insert(0, pad, ' ');
      }
      spec = fullSpec;
      actual = n(spec.c_str(), v);
    } else {
      spec = fullSpec;
      const int32_t v = static_cast<int32_t>((next() << 17) ^ (next() << 2) ^ next()) * ((next() % 3) ? 1 : -1);
      snprintf(buf, sizeof buf, spec.c_str(), v);
      expected = buf;
      actual = n(spec.c_str(), v);
    }
    ASSERT_EQ(actual, expected) << spec;
  }
}
}  // namespace
