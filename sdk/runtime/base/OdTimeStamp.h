// Date and time value of the SDK: the Julian day number and the milliseconds past
// midnight. The same two fields serve as a span (whole days and milliseconds) for
// addition and subtraction.
#pragma once

#include "sdk/runtime/base/OdResult.h"
#include "sdk/runtime/base/OdString.h"
#include "sdk/runtime/base/DvCommon.h"

class OdTimeStamp {
public:
  enum InitialValue { kInitZero = 1, kInitLocalTime = 2, kInitUniversalTime = 3 };

  // The zero stamp (both fields 0: unset).
  OdTimeStamp() = default;
  // kInitLocalTime: the current local time; kInitUniversalTime: the current
  // universal time; anything else: the zero stamp.
  explicit OdTimeStamp(InitialValue how);

  OdUInt32 julianDay() const { return m_julianDay; }
  OdUInt32 msPastMidnight() const { return m_msPastMidnight; }
  void setRaw(OdUInt32 julianDay, OdUInt32 msPastMidnight) {
    m_julianDay = julianDay;
    m_msPastMidnight = msPastMidnight;
  }
  // By day, then by milliseconds.
  bool isEarlier(const OdTimeStamp& other) const;

  // Calendar date (Gregorian). Day 0 reads as 1/1/1990; years outside 1801 to
  // 32767 read as 1/1/1601.
  void readDate(OdInt16& month, OdInt16& day, OdInt16& year) const;
  // Month 1 to 12, day 1 to 31, year above 0; else eOutOfRange and no change. A
  // day beyond the month's end runs into the next month.
  OdResult writeDate(OdInt16 month, OdInt16 day, OdInt16 year);

  void readTime(OdInt16& hours, OdInt16& minutes, OdInt16& seconds, OdInt16& milliseconds) const;
  // Hours 0-23, minutes 0-59, seconds 0-59, milliseconds 0-999, applied in this
  // order; the first one out of range throws OdError(eOutOfRange), the parts
  // before it already applied.
  void writeTime(OdInt16 hours, OdInt16 minutes, OdInt16 seconds, OdInt16 milliseconds);
  void setHour(OdInt16 hours);
  void setMinute(OdInt16 minutes);
  void setSecond(OdInt16 seconds);
  void setMillisecond(OdInt16 milliseconds);

  OdInt16 monthNumber() const;
  OdInt16 dayNumber() const;
  OdInt16 yearNumber() const;
  OdInt16 hourNumber() const { return static_cast<OdInt16>(m_msPastMidnight / 3600000); }
  OdInt16 minuteNumber() const { return static_cast<OdInt16>(m_msPastMidnight / 60000 % 60); }
  OdInt16 secondNumber() const { return static_cast<OdInt16>(m_msPastMidnight / 1000 % 60); }
  OdInt16 msNumber() const { return static_cast<OdInt16>(m_msPastMidnight % 1000); }
  // 0 is Sunday.
  OdInt16 weekday() const { return static_cast<OdInt16>((m_julianDay + 1) % 7); }

  // day + milliseconds / 86 400 000.
  double asDayFraction() const;
  // Negative values (and values that are no day number) are ignored.
  void setFromDayFraction(double value);

  // Seconds since 1970-01-01 00:00; -1 for a day before that.
  OdInt64 unixSeconds() const;
  // -1 is ignored.
  void setFromUnixSeconds(OdInt64 seconds);

  void addSpan(const OdTimeStamp& span);
  // A span larger than the stamp gives the zero stamp.
  void subtractSpan(const OdTimeStamp& span);

  void setToLocalNow();
  void setToUniversalNow();
  void convertLocalToUniversal();
  void convertUniversalToLocal();

  // ctime text of unixSeconds in the local time zone without line breaks
  // ("Thu Jan  1 00:00:00 1970"); empty before 1970.
  void asCTimeText(OdString& text) const;
  // strftime of the stamp's fields (day of the year and daylight saving 0); an
  // empty format, or one that gives no text within 256 characters, leaves text
  // unchanged.
  void formatText(const OdString& format, OdString& text) const;

  // The same operations under the names the file readers and writers use.
  void getDate(OdInt16& month, OdInt16& day, OdInt16& year) const { readDate(month, day, year); }
  OdResult setDate(OdInt16 month, OdInt16 day, OdInt16 year) { return writeDate(month, day, year); }
  void getTime(OdInt16& hours, OdInt16& minutes, OdInt16& seconds, OdInt16& milliseconds) const {
    readTime(hours, minutes, seconds, milliseconds);
  }
  void setTime(OdInt16 hours, OdInt16 minutes, OdInt16 seconds, OdInt16 milliseconds) {
    writeTime(hours, minutes, seconds, milliseconds);
  }
  OdInt64 packedValue() const { return unixSeconds(); }
  OdInt64 packedSeconds() const { return unixSeconds(); }
  void setPackedValue(OdInt64 seconds) { setFromUnixSeconds(seconds); }

  bool operator==(const OdTimeStamp& other) const {
    return m_julianDay == other.m_julianDay && m_msPastMidnight == other.m_msPastMidnight;
  }
  bool operator!=(const OdTimeStamp& other) const { return !(*this == other); }
  bool operator<(const OdTimeStamp& other) const { return isEarlier(other); }
  bool operator>(const OdTimeStamp& other) const { return other.isEarlier(*this); }
  OdTimeStamp operator+(const OdTimeStamp& span) const {
    OdTimeStamp t(*this);
    t.addSpan(span);
    return t;
  }
  OdTimeStamp operator-(const OdTimeStamp& span) const {
    OdTimeStamp t(*this);
    t.subtractSpan(span);
    return t;
  }

private:
  void setFromMilliseconds(OdInt64 totalMs);
  OdUInt32 m_julianDay = 0;
  OdUInt32 m_msPastMidnight = 0;
};
