#include "sdk/runtime/base/OdTimeStamp.h"

#include <cmath>
#include <ctime>
#include <string>

#include "sdk/runtime/base/OdCodePage.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/base/OdFormat.h"

namespace {
constexpr OdUInt32 kUnixEpochDay = 2440588;
constexpr OdInt64 kMsPerDay = 86400000;

// Calendar fields of a stamp as the C library's broken-down time.
std::tm toTm(const OdTimeStamp& t) {
  OdInt16 month, day, year;
  t.readDate(month, day, year);
  std::tm tm{};
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_year = year - 1900;
  tm.tm_hour = t.hourNumber();
  tm.tm_min = t.minuteNumber();
  tm.tm_sec = t.secondNumber();
  tm.tm_wday = t.weekday();
  tm.tm_yday = 0;
  tm.tm_isdst = 0;
  return tm;
}

// Writes a broken-down time back into a stamp, keeping the milliseconds.
void fromTm(OdTimeStamp& t, const std::tm& tm) {
  const OdInt16 ms = t.msNumber();
  if (t.writeDate(static_cast<OdInt16>(tm.tm_mon + 1), static_cast<OdInt16>(tm.tm_mday),
                  static_cast<OdInt16>(tm.tm_year + 1900)) != eOk)
    return;
  t.writeTime(static_cast<OdInt16>(tm.tm_hour), static_cast<OdInt16>(tm.tm_min),
              static_cast<OdInt16>(tm.tm_sec > 59 ? 59 : tm.tm_sec), ms);
}
}  // namespace

OdTimeStamp::OdTimeStamp(InitialValue how) {
  if (how == kInitLocalTime)
    setToLocalNow();
  else if (how == kInitUniversalTime)
    setToUniversalNow();
}

bool OdTimeStamp::isEarlier(const OdTimeStamp& other) const {
  if (m_julianDay != other.m_julianDay) return m_julianDay < other.m_julianDay;
  return m_msPastMidnight < other.m_msPastMidnight;
}

void OdTimeStamp::readDate(OdInt16& month, OdInt16& day, OdInt16& year) const {
  if (m_julianDay == 0) {
    month = 1;
    day = 1;
    year = 1990;
    return;
  }
  OdInt64 d = m_julianDay;
  const OdInt64 b = 4 * (d + 68569) / 146097;
  d = d + 68569 - (146097 * b + 3) / 4;
  const OdInt64 c = 4000 * (d + 1) / 1461001;
  d = d - 1461 * c / 4 + 31;
  const OdInt64 m = 80 * d / 2447;
  const OdInt64 dd = d - 2447 * m / 80;
  const OdInt64 e = m / 11;
  const OdInt64 mm = m + 2 - 12 * e;
  const OdInt64 yy = 100 * (b - 49) + c + e;
  if (yy < 1801 || yy > 32767) {
    month = 1;
    day = 1;
    year = 1601;
    return;
  }
  month = static_cast<OdInt16>(mm);
  day = static_cast<OdInt16>(dd);
  year = static_cast<OdInt16>(yy);
}

OdResult OdTimeStamp::writeDate(OdInt16 month, OdInt16 day, OdInt16 year) {
  if (month < 1 || month > 12 || day < 1 || day > 31 || year <= 0) return eOutOfRange;
  const OdInt64 a = month - 14;
  const OdInt64 y = year + a / 12;
  const OdInt64 jd = day + (367 * (a % 12) + 4404) / 12 + 1461 * (y + 4800) / 4 - 3 * ((y + 4900) / 100) / 4 - 32075;
  m_julianDay = static_cast<OdUInt32>(jd);
  return eOk;
}

void OdTimeStamp::readTime(OdInt16& hours, OdInt16& minutes, OdInt16& seconds, OdInt16& milliseconds) const {
  hours = hourNumber();
  minutes = minuteNumber();
  seconds = secondNumber();
  milliseconds = msNumber();
}

void OdTimeStamp::writeTime(OdInt16 hours, OdInt16 minutes, OdInt16 seconds, OdInt16 milliseconds) {
  setHour(hours);
  setMinute(minutes);
  setSecond(seconds);
  setMillisecond(milliseconds);
}

void OdTimeStamp::setHour(OdInt16 hours) {
  if (hours < 0 || hours > 23) throw OdError(eOutOfRange);
  m_msPastMidnight = static_cast<OdUInt32>(hours) * 3600000u + m_msPastMidnight % 3600000u;
}

void OdTimeStamp::setMinute(OdInt16 minutes) {
  if (minutes < 0 || minutes >= 60) throw OdError(eOutOfRange);
  m_msPastMidnight =
      m_msPastMidnight / 3600000u * 3600000u + static_cast<OdUInt32>(minutes) * 60000u + m_msPastMidnight % 60000u;
}

void OdTimeStamp::setSecond(OdInt16 seconds) {
  if (seconds < 0 || seconds >= 60) throw OdError(eOutOfRange);
  m_msPastMidnight =
      m_msPastMidnight / 60000u * 60000u + static_cast<OdUInt32>(seconds) * 1000u + m_msPastMidnight % 1000u;
}

void OdTimeStamp::setMillisecond(OdInt16 milliseconds) {
  if (milliseconds < 0 || milliseconds >= 1000) throw OdError(eOutOfRange);
  m_msPastMidnight = m_msPastMidnight / 1000u * 1000u + static_cast<OdUInt32>(milliseconds);
}

OdInt16 OdTimeStamp::monthNumber() const {
  OdInt16 m, d, y;
  readDate(m, d, y);
  return m;
}

OdInt16 OdTimeStamp::dayNumber() const {
  OdInt16 m, d, y;
  readDate(m, d, y);
  return d;
}

OdInt16 OdTimeStamp::yearNumber() const {
  OdInt16 m, d, y;
  readDate(m, d, y);
  return y;
}

double OdTimeStamp::asDayFraction() const {
  return static_cast<double>(m_julianDay) + static_cast<double>(m_msPastMidnight) / 86400000.0;
}

void OdTimeStamp::setFromDayFraction(double value) {
  // Negative values are ignored; so are NaN and values beyond the day counter.
  if (!(value >= 0.0) || value >= 4294967296.0) return;
  const double whole = std::floor(value);
  m_julianDay = static_cast<OdUInt32>(whole);
  OdUInt32 ms = static_cast<OdUInt32>((value - whole) * 86400000.0);
  m_msPastMidnight = ms < 86400000u ? ms : 86399999u;
}

OdInt64 OdTimeStamp::unixSeconds() const {
  if (m_julianDay < kUnixEpochDay) return -1;
  return static_cast<OdInt64>(m_julianDay - kUnixEpochDay) * 86400 + m_msPastMidnight / 1000;
}

void OdTimeStamp::setFromUnixSeconds(OdInt64 seconds) {
  if (seconds == -1) return;
  // Floor division, so that moments before 1970 keep a valid time of day.
  OdInt64 days = seconds / 86400;
  OdInt64 rest = seconds % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  const OdInt64 day = static_cast<OdInt64>(kUnixEpochDay) + days;
  if (day < 0 || day > 0xFFFFFFFFLL) return;
  m_julianDay = static_cast<OdUInt32>(day);
  m_msPastMidnight = static_cast<OdUInt32>(rest * 1000);
}

void OdTimeStamp::setFromMilliseconds(OdInt64 totalMs) {
  if (totalMs < 0) {
    m_julianDay = 0;
    m_msPastMidnight = 0;
    return;
  }
  m_julianDay = static_cast<OdUInt32>(totalMs / kMsPerDay);
  m_msPastMidnight = static_cast<OdUInt32>(totalMs % kMsPerDay);
}

void OdTimeStamp::addSpan(const OdTimeStamp& span) {
  setFromMilliseconds((static_cast<OdInt64>(m_julianDay) + span.m_julianDay) * kMsPerDay + m_msPastMidnight +
                      span.m_msPastMidnight);
}

void OdTimeStamp::subtractSpan(const OdTimeStamp& span) {
  setFromMilliseconds((static_cast<OdInt64>(m_julianDay) - span.m_julianDay) * kMsPerDay +
                      static_cast<OdInt64>(m_msPastMidnight) - span.m_msPastMidnight);
}

void OdTimeStamp::setToLocalNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm tm{};
  const time_t seconds = now.tv_sec;
  localtime_r(&seconds, &tm);
  writeDate(static_cast<OdInt16>(tm.tm_mon + 1), static_cast<OdInt16>(tm.tm_mday),
            static_cast<OdInt16>(tm.tm_year + 1900));
  writeTime(static_cast<OdInt16>(tm.tm_hour), static_cast<OdInt16>(tm.tm_min),
            static_cast<OdInt16>(tm.tm_sec > 59 ? 59 : tm.tm_sec), static_cast<OdInt16>(now.tv_nsec / 1000000));
}

void OdTimeStamp::setToUniversalNow() {
  setToLocalNow();
  convertLocalToUniversal();
}

void OdTimeStamp::convertLocalToUniversal() {
  std::tm tm = toTm(*this);
  tm.tm_isdst = -1;  // let the time-zone rules decide
  const time_t t = mktime(&tm);
  std::tm utc{};
  if (!gmtime_r(&t, &utc)) return;
  fromTm(*this, utc);
}

void OdTimeStamp::convertUniversalToLocal() {
  std::tm tm = toTm(*this);
  const time_t t = timegm(&tm);
  std::tm local{};
  if (!localtime_r(&t, &local)) return;
  fromTm(*this, local);
}

void OdTimeStamp::asCTimeText(OdString& text) const {
  const OdInt64 seconds = unixSeconds();
  if (seconds < 0) {
    text = OdString();
    return;
  }
  const time_t t = static_cast<time_t>(seconds);
  std::tm tm{};
  if (!localtime_r(&t, &tm)) {
    text = OdString();
    return;
  }
  static const char kDays[7][4] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char kMonths[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char buf[64];
  odFormatNarrowToBuffer(buf, sizeof buf, "%s %s %2d %02d:%02d:%02d %d", kDays[tm.tm_wday % 7], kMonths[tm.tm_mon % 12],
                         tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_year + 1900);
  std::u16string wide;
  for (const char* p = buf; *p; ++p) wide += static_cast<char16_t>(static_cast<unsigned char>(*p));
  text = OdString(std::u16string_view(wide));
}

void OdTimeStamp::formatText(const OdString& format, OdString& text) const {
  if (format.isEmpty()) return;
  std::string narrowFormat;
  odCpWideToUtf8(format.c_str(), static_cast<size_t>(format.getLength()), narrowFormat);
  const std::tm tm = toTm(*this);
  char buf[1024];
  const size_t n = std::strftime(buf, sizeof buf, narrowFormat.c_str(), &tm);
  if (n == 0) return;
  std::u16string wide;
  odCpUtf8ToWide(buf, n, wide);
  if (wide.empty() || wide.size() > 255)  // the result must fit 256 characters with its NUL
    return;
  text = OdString(std::u16string_view(wide));
}
