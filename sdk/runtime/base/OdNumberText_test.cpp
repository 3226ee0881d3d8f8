#include "sdk/runtime/base/OdNumberText.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "sdk/runtime/base/OdAnsiString.h"
#include "sdk/runtime/base/OdCodePage.h"
#include "sdk/runtime/base/OdFormat.h"
#include "sdk/runtime/base/OdString.h"

namespace {
struct DigitsResult {
  std::string digits;
  int decpt;
  bool sign;
};

DigitsResult digitsOf(double v, int mode, int ndigits) {
  odDigitBuffer buffer;
  DigitsResult r;
  const char* end = nullptr;
  const char* d = odDoubleToDigits(buffer, v, mode, ndigits, r.decpt, r.sign, &end);
  r.digits.assign(d, end);
  EXPECT_EQ(std::strlen(d), r.digits.size());
  return r;
}

TEST(OdNumberText, DigitModes) {
  struct Case {
    double v;
    int mode, ndigits;
    const char* digits;
    int decpt;
  };
  const Case cases[] = {
      {0.1, 0, 0, "1", 0},
      {1.0 / 3, 0, 0, "3333333333333333", 0},
      {1e23, 0, 0, "1", 24},
      {123.456, 2, 4, "1235", 3},
      {123.456, 2, 0, "1", 3},  // at least one digit
      {2.5, 2, 1, "2", 1},      // exact ties round to even
      {3.5, 2, 1, "4", 1},
      {0.1, 2, 17, "10000000000000001", 0},
      {1.5, 2, 10, "15", 1},  // no trailing zeros
      {123.456, 3, 1, "1235", 3},
      {0.00123, 3, 4, "12", -2},
      {9.96, 3, 1, "1", 2},      // the rounding carries into a new digit
      {1234.0, 3, -2, "12", 4},  // negative ndigits round to hundreds
      {0.4, 3, 0, "", 0},        // rounds to nothing
      {0.5, 3, 0, "", 0},        // a tie rounds to nothing
      {0.6, 3, 0, "1", 1},
      {0.0001, 3, 2, "", -2},
      {0.1, 5, 20, "1", 0},  // shortest digits win when they are fewer
      {0.1, 3, 20, "10000000000000000555", 0},
      {0.1, 3, 60, "1000000000000000055511151231257827021181583404541015625", 0},
      {2.0 / 3, 4, 5, "66667", 0},
      {0.5, 4, 5, "5", 0},
      {123.456, 6, 4, "1235", 3},  // modes 6 to 9 as mode - 4
      {0.1, 9, 20, "1", 0},
      {0.1, 1, 0, "1", 0},  // other modes count as 0
      {0.1, 42, 3, "1", 0},
  };
  for (const Case& c : cases) {
    const DigitsResult r = digitsOf(c.v, c.mode, c.ndigits);
    EXPECT_EQ(r.digits, c.digits) << c.v << " mode " << c.mode << " nd " << c.ndigits;
    EXPECT_EQ(r.decpt, c.decpt) << c.v << " mode " << c.mode << " nd " << c.ndigits;
  }
}

TEST(OdNumberText, SpecialValuesAndSign) {
  DigitsResult r = digitsOf(0.0, 2, 5);
  EXPECT_EQ(r.digits, "0");
  EXPECT_EQ(r.decpt, 1);
  EXPECT_FALSE(r.sign);
  r = digitsOf(-0.0, 0, 0);
  EXPECT_EQ(r.digits, "0");
  EXPECT_TRUE(r.sign);
  r = digitsOf(-std::numeric_limits<double>::infinity(), 0, 0);
  EXPECT_EQ(r.digits, "Infinity");
  EXPECT_EQ(r.decpt, 9999);
  EXPECT_TRUE(r.sign);
  r = digitsOf(-std::numeric_limits<double>::quiet_NaN(), 3, 2);
  EXPECT_EQ(r.digits, "NaN");
  EXPECT_EQ(r.decpt, 9999);
  EXPECT_TRUE(r.sign);
}

TEST(OdNumberText, LongRequestsUseTheHeapBlock) {
  odDigitBuffer buffer;
  int decpt;
  bool sign;
  const char* end;
  odDoubleToDigits(buffer, 1.0 / 3, 3, 100, decpt, sign, &end);
  EXPECT_TRUE(buffer.usesHeap());
  EXPECT_EQ(decpt, 0);
  EXPECT_EQ(end - buffer.c_str(), 54);  // 1/3 as a double has 54 significant digits
  odDoubleToDigits(buffer, 0.5, 0, 0, decpt, sign, &end);
  EXPECT_FALSE(buffer.usesHeap());  // the block went with the shorter conversion
  odDoubleToDigits(buffer, 1e300, 3, 10, decpt, sign, &end);
  EXPECT_EQ(decpt, 301);
  // A huge request gives the exact digits without a huge block.
  const char* d = odDoubleToDigits(buffer, 0.1, 3, 2000000000, decpt, sign, &end);
  EXPECT_EQ(end - d, 55);
  EXPECT_EQ(decpt, 0);
}

TEST(OdNumberText, Formatting) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double v;
    char format;
    int precision, trailing;
    const char* expected;
  };
  const Case cases[] = {
      {1500.0, 'e', 6, 0, "1.500000e+003"},
      {1234.56, 'e', 3, 0, "1.235e+003"},
      {1e300, 'e', 2, 0, "1.00e+300"},
      {1.5e-7, 'E', 15, 0, "1.500000000000000E-007"},
      {2.0, 'e', 0, 0, "2e+000"},
      {0.0, 'e', 2, 0, "0.00e+000"},
      {-inf, 'e', 6, 0, "-Infinity"},
      {-inf, 'f', 6, 0, "-Infinity"},
      {-inf, 'g', 6, 0, "Infinity"},
      {nan, 'f', 6, 0, "NaN"},
      {nan, 'g', 6, 0, "NaN"},
      {-0.0, 'f', 6, 0, "-0.000000"},
      {-0.0, 'g', 6, 0, "-0"},
      {0.1, 'f', 20, 0, "0.10000000000000000000"},
      {0.1, 'g', 17, 0, "0.10000000000000001"},
      {2.5, 'f', 0, 0, "2"},
      {123.456, 'f', 2, 0, "123.46"},
      {123.456, 'f', 5, 0, "123.45600"},
      {1e20, 'f', 2, 0, "100000000000000000000.00"},
      {0.00012, 'f', 3, 0, "0.000"},
      {0.00012, 'f', 5, 0, "0.00012"},
      {-0.0006, 'f', 3, 0, "-0.001"},
      {5.0, 'f', -3, 0, "5"},
      {1e-5, 'g', 6, 0, "1e-005"},
      {123456789.0, 'g', 6, 0, "1.23457e+008"},
      {123456789.0, 'G', 6, 0, "1.23457E+008"},
      {0.0, 'g', 6, 0, "0"},
      {0.0, 'g', 6, 1, "0.00000"},
      {0.0, 'g', 6, 2, "0.0"},
      {2.5, 'g', 6, 0, "2.5"},
      {2.0, 'g', 6, 0, "2"},
      {2.0, 'g', 6, 1, "2.00000"},
      {2.0, 'g', 6, 2, "2.0"},
      {0.0001, 'g', 6, 0, "0.0001"},
      {0.00012, 'g', 6, 1, "0.000120000"},
      {1e7, 'g', 6, 0, "1e+007"},
      {1e7, 'g', 6, 1, "1.00000e+007"},
      {1e7, 'g', 6, 2, "1.0e+007"},
      {1.25e7, 'g', 6, 1, "1.25000e+007"},
      {100.0, 'g', 4, 0, "100"},
      {1234.5, 'g', 7, 0, "1234.5"},
      {0.1 + 0.2, 'g', 17, 0, "0.30000000000000004"},
      {-1.0 / 3, 'g', 4, 0, "-0.3333"},
      // The exponent form starts where the decimal point position passes the
      // precision, not where it reaches it.
      {123456.0, 'g', 6, 0, "123456"},
      {1234567.0, 'g', 6, 0, "1.23457e+006"},
      {999999.5, 'g', 6, 0, "1e+006"},
      // Trailing mode 1 keeps the point when no digit follows it.
      {1e10, 'g', 1, 1, "1.e+010"},
      {5.0, 'g', 1, 1, "5."},
      {123.0, 'g', 3, 1, "123."},
      {123.0, 'g', 4, 1, "123.0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(odFormatDoubleNarrow(c.v, c.format, c.precision, c.trailing), c.expected)
        << c.v << " " << c.format << c.precision << " mode " << c.trailing;

  EXPECT_EQ(odFormatDouble(1500.0, 'e', 6, 0), OdString(u"1.500000e+003"));
  EXPECT_EQ(odFormatDouble(-0.5, 'f', 5, 0), OdString(u"-0.50000"));
  OdString out;
  odFormatDouble(out, 2.0, 'f', 1);
  EXPECT_EQ(out, OdString(u"2.0"));
  EXPECT_NO_THROW(odCheckConversionConstants());

  char buf[8];
  EXPECT_EQ(odFormatDoubleToBuffer(buf, sizeof buf, 1500.0, 'e', 6, 0), 13u);
  EXPECT_STREQ(buf, "1.50000");
  char big[32];
  odFormatDoubleToBuffer(big, sizeof big, 0.1, 'g', 17, 0);
  EXPECT_STREQ(big, "0.10000000000000001");
}

// The g form with trailing mode 0 is the C library's %g: the shared formatter's
// own conversion, checked against printf, is the second reader. The rows put
// the decimal point position just below, at and just above the precision, and
// at the small end of the fixed form. (Exact ties are left out: the digit
// engine rounds them to even, the formatter away from zero.)
TEST(OdNumberText, GFormMatchesTheSharedFormatter) {
  const double values[] = {123456.0, 1234567.0,   12346.0, 999999.5,      99999.95, 100.0,   123.0, 5.0,
                           0.5,      0.0001,      0.00001, 0.000123,      1e10,     1e15,    1e16,  3.14159265358979,
                           -2.5e-4,  -98765.4321, 1e-300,  6.02214076e23, 0.1,      2.0 / 3, 1e100, 0.0};
  for (double v : values) {
    for (int precision = 1; precision <= 17; ++precision) {
      EXPECT_EQ(odFormatDoubleNarrow(v, 'g', precision, 0), odFormatCDouble(v, 'g', precision))
          << v << " precision " << precision;
      EXPECT_EQ(odFormatDoubleNarrow(v, 'G', precision, 0), odFormatCDouble(v, 'G', precision))
          << v << " precision " << precision;
    }
  }
  // Trailing mode 1 is the C library's %#g wherever no fraction digit of the
  // fixed form is left over from the digit engine: whole numbers, the exponent
  // form and values below 1 are padded to the precision alike.
  const double padded[] = {123456.0, 1234567.0, 100.0,    123.0, 5.0,    1e10,          1e15, 1e16,
                           0.0001,   0.00001,   0.000123, 0.5,   1e-300, 6.02214076e23, 1e100};
  for (double v : padded) {
    for (int precision = 1; precision <= 17; ++precision) {
      EXPECT_EQ(odFormatDoubleNarrow(v, 'g', precision, 1), odFormatCDouble(v, 'g', precision, "#"))
          << v << " precision " << precision;
    }
  }
}

TEST(OdNumberText, Parsing) {
  struct Case {
    const char* text;
    double value;
    int consumed;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"  -12.5e1x", -125.0, 9},
      {"+", 0.0, 0},
      {"-", 0.0, 0},
      {"1e", 1.0, 1},
      {"1e+", 1.0, 1},
      {"0e5", 0.0, 3},
      {".5", 0.5, 2},
      {"5.", 5.0, 2},
      {".", 0.0, 0},
      {"abc", 0.0, 0},
      {"  ", 0.0, 0},
      {"1e400", inf, 5},
      {"-1e400", -inf, 6},
      {"1e-400", 0.0, 6},
      {"1e999999999999", inf, 14},
      {"1e-999999999999", 0.0, 15},
      {"0.000000000000000000000000000001e330", 1e300, 36},
      {"4.9406564584124654e-324", 4.9406564584124654e-324, 23},
      {"2.2250738585072011e-308", 2.2250738585072011e-308, 23},
      {"1.7976931348623157e308", 1.7976931348623157e308, 22},
      {"1.7976931348623159e308", inf, 22},
      {"\t\n\v\f\r 42", 42.0, 8},
      {"1.2.3", 1.2, 3},
      {"inf", 0.0, 0},
      {"nan", 0.0, 0},
      {"0x10", 0.0, 1},
      {"00012", 12.0, 5},
      {"9007199254740993", 9007199254740992.0, 16},  // ties to even
      {"123456789012345678901234567890", 1.2345678901234568e29, 30},
  };
  for (const Case& c : cases) {
    const char* end = nullptr;
    const double v = odCharsToDouble(c.text, &end);
    EXPECT_EQ(v, c.value) << c.text;
    EXPECT_EQ(end - c.text, c.consumed) << c.text;
  }
  EXPECT_TRUE(std::signbit(odCharsToDouble("-0", nullptr)));
  EXPECT_TRUE(std::signbit(odCharsToDouble("-1e-999", nullptr)));

  const OdChar* wide = u" 3.25E2 rest";
  const OdChar* wend = nullptr;
  EXPECT_EQ(odWideCharsToDouble(wide, &wend), 325.0);
  EXPECT_EQ(wend - wide, 7);
  EXPECT_EQ(odStringToDouble(OdString(u" -2.5e-1")), -0.25);
  EXPECT_EQ(odAnsiStringToDouble(OdAnsiString("  7e2", CP_ANSI_1252)), 700.0);
  // A full-width digit takes no part.
  EXPECT_EQ(odWideCharsToDouble(u"\uFF11", &wend), 0.0);
}

TEST(OdNumberText, RandomRoundTrips) {
  std::mt19937_64 rng(12345);
  odDigitBuffer buffer;
  for (int i = 0; i < 100000; ++i) {
    const uint64_t bits = rng();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    if (!std::isfinite(v)) continue;
    // Shortest digits read back as the same value.
    int decpt;
    bool sign;
    const char* end;
    const char* d = odDoubleToDigits(buffer, v, 0, 0, decpt, sign, &end);
    std::string text = std::string(sign ? "-" : "") + "0." + std::string(d, end) + "e" + std::to_string(decpt);
    ASSERT_EQ(odCharsToDouble(text.c_str(), nullptr), v) << text;
    // 17 significant digits in the g form read back as well.
    const std::string g = odFormatDoubleNarrow(v, 'g', 17, 0);
    const char* gend = nullptr;
    ASSERT_EQ(odCharsToDouble(g.c_str(), &gend), v) << g;
    ASSERT_EQ(static_cast<size_t>(gend - g.c_str()), g.size());
    // The e form with 16 digits after the point as well.
    const std::string e = odFormatDoubleNarrow(v, 'E', 16, 0);
    ASSERT_EQ(odCharsToDouble(e.c_str(), nullptr), v) << e;
  }
}
}  // namespace
