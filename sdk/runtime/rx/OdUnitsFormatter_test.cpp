#include "sdk/runtime/rx/OdUnitsFormatter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sdk/runtime/rx/RxTestSupport.h"

namespace {
typedef OdUnitsFormatter UF;
const double kPi = 3.141592653589793;

std::string narrow(const OdString& s) {
  std::string out;
  for (int i = 0; i < s.getLength(); ++i) out.push_back(char(s.c_str()[i]));
  return out;
}

std::string lin(double v, int units, int precision, int zs = 0, bool spaceFree = false) {
  return narrow(UF::formatLinear(v, units, precision, zs, spaceFree, nullptr, nullptr, false));
}

std::string ang(double a, int units, int precision, int zs = 0, bool spaceFree = false) {
  return narrow(UF::formatAngle(a, units, precision, zs, spaceFree));
}

double deg(double d) {
  return d * kPi / 180.0;
}
}  // namespace

TEST(OdUnitsFormatterTest, DecimalAndScientific) {
  EXPECT_EQ(narrow(UF::formatLinear(1234.5678, 2, 2, 0, false, u",", u" ", true)), "1 234,57");
  EXPECT_EQ(narrow(UF::formatLinear(-1234567.5, 2, 1, 0, false, nullptr, u",", false)), "-1,234,567.5");
  // The same separator for both: no grouping.
  EXPECT_EQ(narrow(UF::formatLinear(1234.5, 2, 1, 0, false, u",", u",", false)), "1234,5");
  EXPECT_EQ(narrow(UF::formatLinear(-0.00001, 2, 4, 0, false, nullptr, nullptr, true)), "0.0000");
  EXPECT_EQ(lin(-2.5, 2, 2), "-2.50");
  EXPECT_EQ(lin(2.5, 2, 4, 8), "2.5");
  EXPECT_EQ(lin(3.0, 2, 4, 8), "3");
  EXPECT_EQ(lin(0.5, 2, 4, 12), ".5");
  EXPECT_EQ(lin(0.0, 2, 4, 12), "0");
  EXPECT_EQ(lin(12345.678, 1, 3), "1.235E+04");
  EXPECT_EQ(lin(12345.678, 1, 0), "1E+04");
  EXPECT_EQ(lin(1e100, 1, 1), "1.0E+100");
  EXPECT_EQ(lin(1e17, 2, 2), "1.00E+17");
  EXPECT_EQ(lin(12345.678, 7, 1), "12345.7");  // unknown code: decimal
  // Never more than 16 significant digits.
  EXPECT_EQ(lin(123456789012.5, 2, 10), "123456789012.5000");
  EXPECT_EQ(lin(-5.0, 2, -3), "-5");
}

TEST(OdUnitsFormatterTest, FeetInchesAndFractions) {
  EXPECT_EQ(lin(18.5, 3, 2), "1'-6.50\"");
  EXPECT_EQ(lin(18.5, 3, 2, 0, true), "1'6.50\"");
  EXPECT_EQ(lin(24.0, 3, 2, 2), "2'");
  EXPECT_EQ(lin(-0.001, 3, 2, 1), "0.00\"");
  EXPECT_EQ(lin(18.5, 4, 4), "1'-6 1/2\"");
  EXPECT_EQ(lin(18.5, 4, 4, 0, true), "1'6-1/2\"");
  EXPECT_EQ(lin(0.5, 4, 4), "0'-0 1/2\"");
  EXPECT_EQ(lin(0.5, 4, 4, 1), "1/2\"");
  EXPECT_EQ(lin(24.0, 4, 4), "2'-0\"");
  EXPECT_EQ(lin(24.0, 4, 4, 2), "2'");
  EXPECT_EQ(lin(11.99, 4, 0), "1'-0\"");
  EXPECT_EQ(lin(-18.5, 4, 4), "-1'-6 1/2\"");
  EXPECT_EQ(lin(2.75, 5, 2), "2 3/4");
  EXPECT_EQ(lin(2.75, 5, 2, 0, true), "2-3/4");
  EXPECT_EQ(lin(0.75, 5, 2), "3/4");
  EXPECT_EQ(lin(0.01, 5, 2), "0");
  // Precisions beyond 8 are clamped: the denominator stays 256.
  EXPECT_EQ(lin(1.0 / 256.0, 5, 40), "1/256");
  EXPECT_EQ(lin(0.001, 4, 1000, 1), "0\"");
  // Magnitudes that do not fit the integer parts switch to scientific.
  EXPECT_EQ(lin(3e9, 5, 2), "3.00E+09");
  EXPECT_EQ(lin(3e10, 3, 1), "3.0E+10");
}

TEST(OdUnitsFormatterTest, Angles) {
  EXPECT_EQ(ang(kPi / 4, 0, 4), "45.0000");
  EXPECT_EQ(ang(-kPi / 2, 0, 0), "270");
  EXPECT_EQ(ang(kPi / 2, 2, 2), "100.00g");
  EXPECT_EQ(ang(1.5, 3, 2), "1.50r");
  EXPECT_EQ(ang(deg(45.508333), 1, 4), "45d30'30\"");
  EXPECT_EQ(ang(deg(45.508333), 1, 0), "46d");
  EXPECT_EQ(ang(deg(45.5), 1, 2), "45d30'");
  EXPECT_EQ(ang(deg(45.508333), 1, 6), "45d30'30.00\"");
  EXPECT_EQ(ang(0, 4, 0), "N 90d E");
  EXPECT_EQ(ang(kPi, 4, 0), "S 90d W");
  EXPECT_EQ(ang(kPi / 2, 4, 0), "N 0d E");
  EXPECT_EQ(ang(deg(30), 4, 0), "N 60d E");
  EXPECT_EQ(ang(deg(30), 4, 0, 0, true), "N60dE");
  EXPECT_EQ(ang(deg(120), 4, 2), "N 30d0' W");
  EXPECT_EQ(ang(deg(200), 4, 0), "S 70d W");
  EXPECT_EQ(ang(deg(300), 4, 0), "S 30d E");
  EXPECT_EQ(ang(0, 4, 2), "E");
  // Angular flag 2 (trailing zeros) maps to the decimal bit 8.
  EXPECT_EQ(ang(kPi / 4, 0, 4, 2), "45");
  EXPECT_EQ(narrow(UF::formatAngle(kPi / 8, 0, 2, 0, false, u",")), "22,50");
}

TEST(OdUnitsFormatterTest, ReadingLengths) {
  const struct {
    const char16_t* text;
    double value;
  } good[] = {{u"5'", 60},       {u"5'6", 66},   {u"5'-6 1/2\"", 66.5}, {u"5' 6.5\"", 66.5}, {u"5'1/2", 60.5},
              {u"3/4", 0.75},    {u"7/4", 1.75}, {u"3-1/2", 3.5},       {u"5e", 5},          {u"  -2.5", -2.5},
              {u"1.5e2\"", 150}, {u".", 0},      {u"+3 1/4\"", 3.25},   {u"2.5'", 30}};
  for (const auto& c : good) EXPECT_DOUBLE_EQ(UF::unformatLinear(c.text), c.value) << narrow(c.text);
  const char16_t* bad[] = {u"5'12", u"5.5'6", u"3 5/4", u"1/0",    u"5x", u"",
                           u"  ",   u"-",     u"1.5/2", u"5'6\"x", u"x5", u"3 1/2.5"};
  for (const char16_t* text : bad)
    EXPECT_EQ(odTestErrorCode([&] { UF::unformatLinear(text); }), eInvalidInput) << narrow(text);
}

TEST(OdUnitsFormatterTest, ReadingAnglesAndIntegers) {
  const struct {
    const char16_t* text;
    double degrees;
  } good[] = {{u"45", 45},   {u"45d30'", 45.5}, {u"N45d30'E", 44.5}, {u"S 30 W", 240}, {u"1.5r", 0},
              {u"-90", 270}, {u"S", 270},       {u"W", 180},         {u"e", 0},        {u" 10d30'36\" ", 10.51},
              {u"45 d", 45}};
  for (const auto& c : good) {
    const double expected = std::u16string_view(c.text) == std::u16string_view(u"1.5r") ? 1.5 : deg(c.degrees);
    EXPECT_NEAR(UF::unformatAngle(c.text), expected, 1e-12) << narrow(c.text);
  }
  EXPECT_NEAR(UF::unformatAngle(u"100g"), kPi / 2, 1e-12);
  const char16_t* bad[] = {u"N 95 E", u"Ex", u"45x", u"", u"30'10d", u"10\"5'", u"N 45", u"45ddd", u"1e400"};
  for (const char16_t* text : bad)
    EXPECT_EQ(odTestErrorCode([&] { UF::unformatAngle(text); }), eInvalidInput) << narrow(text);

  EXPECT_EQ(UF::unformatInt(u"+12", 0, 100), 12);
  EXPECT_EQ(UF::unformatInt(u"-7", -10, 0), -7);
  for (const char16_t* text : {u"12a", u"200", u"", u"+", u"99999999999"})
    EXPECT_EQ(odTestErrorCode([&] { UF::unformatInt(text, 0, 100); }), eInvalidInput) << narrow(text);
}

TEST(OdUnitsFormatterTest, RoundTrips) {
  const double lengths[] = {0.0, 0.5, 1.25, 11.875, 18.5, 66.5, 120.0, 1234.5, 9999.75};
  for (double v : lengths) {
    for (int units = 1; units <= 5; ++units) {
      for (bool spaceFree : {false, true}) {
        for (int zs : {0, 1, 2, 3, 8}) {
          const OdString text = UF::formatLinear(v, units, 4, zs, spaceFree);
          // Scientific text keeps precision + 1 significant digits.
          const double tolerance = units == 1 ? v * 1e-4 : 1e-9;
          EXPECT_NEAR(UF::unformatLinear(text), v, tolerance) << narrow(text) << " units " << units << " zs " << zs;
          const OdString negativeText = UF::formatLinear(-v, units, 4, zs, spaceFree);
          if (v != 0.0 && units != 5) {
            EXPECT_NEAR(UF::unformatLinear(negativeText), -v, tolerance) << narrow(negativeText);
          }
        }
      }
    }
  }
  const double angles[] = {0.0, 10.5, 44.25, 90.0, 135.75, 180.0, 200.5, 270.0, 315.25, 359.5};
  for (double d : angles) {
    for (int units = 0; units <= 4; ++units) {
      for (bool spaceFree : {false, true}) {
        const OdString text = UF::formatAngle(deg(d), units, 6, 0, spaceFree);
        double back = UF::unformatAngle(text);
        // A bearing of due east reads back as 0 or 2*pi apart.
        double diff = std::fabs(back - deg(d));
        diff = std::min(diff, std::fabs(diff - 2 * kPi));
        EXPECT_LT(diff, 1e-6) << narrow(text) << " units " << units;
      }
    }
  }
}

TEST(OdUnitsFormatterTest, Registration) {
  OdTestClassRegistrations classes;
  classes.add<OdUnitsFormatter>();
  EXPECT_EQ(OdUnitsFormatter::desc()->name(), OdString(u"OdUnitsFormatter"));
  EXPECT_EQ(odTestErrorCode([] { OdUnitsFormatter::rxInit(); }), eExtendedError);
}
