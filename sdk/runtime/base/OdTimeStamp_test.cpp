#include "sdk/runtime/base/OdTimeStamp.h"

#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

#include "sdk/runtime/base/OdError.h"

namespace {
OdTimeStamp makeStamp(int month, int day, int year, int h = 0, int m = 0, int s = 0, int ms = 0) {
  OdTimeStamp t;
  EXPECT_EQ(t.writeDate(static_cast<OdInt16>(month), static_cast<OdInt16>(day), static_cast<OdInt16>(year)), eOk);
  t.writeTime(static_cast<OdInt16>(h), static_cast<OdInt16>(m), static_cast<OdInt16>(s), static_cast<OdInt16>(ms));
  return t;
}

// Runs the test body in the UTC time zone and restores the previous one.
class UtcZone {
public:
  UtcZone() {
    const char* tz = std::getenv("TZ");
    m_had = tz != nullptr;
    if (tz) m_old = tz;
    setenv("TZ", "UTC0", 1);
    tzset();
  }
  ~UtcZone() {
    if (m_had)
      setenv("TZ", m_old.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

private:
  bool m_had = false;
  std::string m_old;
};

TEST(OdTimeStamp, CalendarDates) {
  OdTimeStamp t;
  ASSERT_EQ(t.writeDate(1, 1, 1970), eOk);
  EXPECT_EQ(t.julianDay(), 2440588u);
  EXPECT_EQ(t.weekday(), 4);  // Thursday

  ASSERT_EQ(t.writeDate(2, 31, 2021), eOk);  // runs into March
  EXPECT_EQ(t.monthNumber(), 3);
  EXPECT_EQ(t.dayNumber(), 3);
  EXPECT_EQ(t.yearNumber(), 2021);

  const OdUInt32 before = t.julianDay();
  EXPECT_EQ(t.writeDate(13, 1, 2021), eOutOfRange);
  EXPECT_EQ(t.writeDate(0, 1, 2021), eOutOfRange);
  EXPECT_EQ(t.writeDate(1, 32, 2021), eOutOfRange);
  EXPECT_EQ(t.writeDate(1, 0, 2021), eOutOfRange);
  EXPECT_EQ(t.writeDate(1, 1, 0), eOutOfRange);
  EXPECT_EQ(t.writeDate(1, 1, -5), eOutOfRange);
  EXPECT_EQ(t.julianDay(), before);

  // Round trips across leap years and centuries.
  const int dates[][3] = {{2, 29, 2000}, {12, 31, 1999}, {3, 1, 1900}, {2, 28, 2100}, {7, 4, 1801}, {12, 31, 32767}};
  for (const auto& d : dates) {
    ASSERT_EQ(t.writeDate(static_cast<OdInt16>(d[0]), static_cast<OdInt16>(d[1]), static_cast<OdInt16>(d[2])), eOk);
    OdInt16 m, dd, y;
    t.readDate(m, dd, y);
    EXPECT_EQ(m, d[0]);
    EXPECT_EQ(dd, d[1]);
    EXPECT_EQ(y, d[2]);
  }

  // Out-of-range readings are mapped.
  OdTimeStamp zero;
  OdInt16 m, d, y;
  zero.readDate(m, d, y);
  EXPECT_EQ(m, 1);
  EXPECT_EQ(d, 1);
  EXPECT_EQ(y, 1990);
  ASSERT_EQ(t.writeDate(1, 1, 1700), eOk);
  t.readDate(m, d, y);
  EXPECT_EQ(y, 1601);
  EXPECT_EQ(m, 1);
  EXPECT_EQ(d, 1);
}

TEST(OdTimeStamp, ClockTime) {
  OdTimeStamp zero;
  OdInt16 h, m, s, ms;
  zero.readTime(h, m, s, ms);
  EXPECT_EQ(h + m + s + ms, 0);
  EXPECT_EQ(zero.unixSeconds(), -1);

  OdTimeStamp t = makeStamp(5, 6, 2022, 13, 45, 30, 250);
  EXPECT_EQ(t.msPastMidnight(), 13u * 3600000 + 45u * 60000 + 30000 + 250);
  EXPECT_EQ(t.hourNumber(), 13);
  EXPECT_EQ(t.minuteNumber(), 45);
  EXPECT_EQ(t.secondNumber(), 30);
  EXPECT_EQ(t.msNumber(), 250);

  t.setHour(2);
  EXPECT_EQ(t.minuteNumber(), 45);
  t.setMinute(0);
  EXPECT_EQ(t.msPastMidnight(), 2u * 3600000 + 30000 + 250);

  // The first value out of range throws, with the earlier parts applied.
  try {
    t.writeTime(5, 10, 60, 0);
    FAIL() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eOutOfRange);
  }
  EXPECT_EQ(t.hourNumber(), 5);
  EXPECT_EQ(t.minuteNumber(), 10);
  EXPECT_EQ(t.secondNumber(), 30);
  EXPECT_THROW(t.setHour(24), OdError);
  EXPECT_THROW(t.setMinute(60), OdError);
  EXPECT_THROW(t.writeTime(-1, 0, 0, 0), OdError);
  EXPECT_THROW(t.writeTime(0, 0, 0, 1000), OdError);
}

TEST(OdTimeStamp, SpansAndFractions) {
  OdTimeStamp t = makeStamp(1, 31, 2020, 23);
  OdTimeStamp span;
  span.setRaw(0, 2 * 3600000);
  t.addSpan(span);
  EXPECT_EQ(t.dayNumber(), 1);
  EXPECT_EQ(t.monthNumber(), 2);
  EXPECT_EQ(t.hourNumber(), 1);
  t.subtractSpan(span);
  EXPECT_EQ(t, makeStamp(1, 31, 2020, 23));
  OdTimeStamp huge;
  huge.setRaw(t.julianDay() + 1, 0);
  t.subtractSpan(huge);
  EXPECT_EQ(t, OdTimeStamp());

  t.setRaw(2440588, 43200000);
  EXPECT_DOUBLE_EQ(t.asDayFraction(), 2440588.5);
  t.setFromDayFraction(2451545.25);
  EXPECT_EQ(t.julianDay(), 2451545u);
  EXPECT_EQ(t.msPastMidnight(), 21600000u);
  t.setFromDayFraction(-3.0);
  EXPECT_EQ(t.julianDay(), 2451545u);
  t.setFromDayFraction(1e30);
  EXPECT_EQ(t.julianDay(), 2451545u);

  t.setFromUnixSeconds(86399);
  EXPECT_EQ(t.julianDay(), 2440588u);
  EXPECT_EQ(t.msPastMidnight(), 86399000u);
  EXPECT_EQ(t.unixSeconds(), 86399);
  t.setFromUnixSeconds(-1);
  EXPECT_EQ(t.unixSeconds(), 86399);
  t.setFromUnixSeconds(1700000000);
  EXPECT_EQ(t.unixSeconds(), 1700000000);
  t.setFromUnixSeconds(-86400 - 3600);  // before 1970: a valid time of day
  EXPECT_EQ(t.julianDay(), 2440586u);
  EXPECT_EQ(t.hourNumber(), 23);
  EXPECT_EQ(t.unixSeconds(), -1);

  EXPECT_TRUE(makeStamp(1, 1, 2000).isEarlier(makeStamp(1, 2, 2000)));
  EXPECT_TRUE(makeStamp(1, 1, 2000, 1).isEarlier(makeStamp(1, 1, 2000, 2)));
  EXPECT_FALSE(makeStamp(1, 1, 2000).isEarlier(makeStamp(1, 1, 2000)));
}

TEST(OdTimeStamp, ReaderAndWriterNames) {
  OdTimeStamp t;
  EXPECT_EQ(t.setDate(1, 2, 1970), eOk);
  t.setTime(0, 0, 1, 500);
  EXPECT_EQ(t.packedValue(), 86401);
  EXPECT_EQ(t.packedSeconds(), 86401);
  t.setPackedValue(60);
  OdInt16 m, d, y, h, mi, s, ms;
  t.getDate(m, d, y);
  t.getTime(h, mi, s, ms);
  EXPECT_EQ(y, 1970);
  EXPECT_EQ(d, 1);
  EXPECT_EQ(mi, 1);
  EXPECT_EQ(ms, 0);
  EXPECT_THROW(t.setTime(0, 0, 0, 1000), OdError);
}

TEST(OdTimeStamp, Text) {
  UtcZone utc;
  OdTimeStamp t = makeStamp(1, 1, 1970);
  OdString text(u"unchanged");
  t.asCTimeText(text);
  EXPECT_EQ(text, OdString(u"Thu Jan  1 00:00:00 1970"));
  t = makeStamp(11, 14, 2023, 22, 13, 20);
  t.asCTimeText(text);
  EXPECT_EQ(text, OdString(u"Tue Nov 14 22:13:20 2023"));
  OdTimeStamp early = makeStamp(6, 1, 1960);
  early.asCTimeText(text);
  EXPECT_TRUE(text.isEmpty());

  text = OdString(u"unchanged");
  t.formatText(OdString(), text);
  EXPECT_EQ(text, OdString(u"unchanged"));
  t.formatText(OdString(u"%Y-%m-%d %H:%M:%S %a"), text);
  EXPECT_EQ(text, OdString(u"2023-11-14 22:13:20 Tue"));
  t.formatText(OdString(u"%p"), text);  // no text? "PM" in the C locale
  EXPECT_EQ(text, OdString(u"PM"));
  const std::u16string longFormat(200, u'x');
  text = OdString(u"unchanged");
  t.formatText(OdString(std::u16string_view(longFormat + longFormat)), text);  // beyond 256 characters
  EXPECT_EQ(text, OdString(u"unchanged"));
}

TEST(OdTimeStamp, TimeZonesAndNow) {
  UtcZone utc;
  OdTimeStamp t = makeStamp(3, 15, 2022, 10, 30, 0, 123);
  const OdTimeStamp original = t;
  t.convertLocalToUniversal();
  EXPECT_EQ(t, original);
  t.convertUniversalToLocal();
  EXPECT_EQ(t, original);

  setenv("TZ", "EST5", 1);
  tzset();
  t.convertLocalToUniversal();
  EXPECT_EQ(t.hourNumber(), 15);
  EXPECT_EQ(t.msNumber(), 123);
  t.convertUniversalToLocal();
  EXPECT_EQ(t, original);

  const OdTimeStamp local(OdTimeStamp::kInitLocalTime);
  const OdTimeStamp universal(OdTimeStamp::kInitUniversalTime);
  EXPECT_GT(local.julianDay(), 2459000u);
  EXPECT_GT(universal.julianDay(), 2459000u);
  const OdTimeStamp zero(OdTimeStamp::kInitZero);
  EXPECT_EQ(zero, OdTimeStamp());
}
}  // namespace
