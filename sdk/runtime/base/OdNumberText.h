// Conversions between doubles and decimal text: correctly rounded, independent of
// the C library and the locale; the decimal point is always ".".
//
// Digit generation (odDoubleToDigits) follows the modes of the classic
// correctly-rounded binary-to-decimal conversion:
//   0  the shortest digits that convert back to the same value;
//   2  max(1, ndigits) significant digits;
//   3  ndigits digits after the decimal point (may be negative);
//   4, 5  like 2 and 3, but stopping early at the shortest digits that still
//      convert back to the value;
//   6..9  like mode - 4;
//   any other mode counts as 0.
// The digits carry no leading or trailing zeros; the value is 0.d1d2... x 10^decpt.
// Zero gives "0" with decpt 1; infinity "Infinity" and NaN "NaN", both with decpt
// 9999. A request that rounds to nothing gives no digits with decpt = -ndigits.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "sdk/runtime/base/DvCommon.h"

// Holds the digits of one conversion: 80 characters inline, a heap block when a
// conversion can need more; the block is freed with the buffer.
class odDigitBuffer {
public:
  odDigitBuffer() { m_inline[0] = 0; }
  odDigitBuffer(const odDigitBuffer&) = delete;
  odDigitBuffer& operator=(const odDigitBuffer&) = delete;

  const char* c_str() const { return m_heap ? m_heap.get() : m_inline; }
  bool usesHeap() const { return m_heap != nullptr; }
  // A writable area of at least n characters (inline when n < 80).
  char* reserve(size_t n);

private:
  char m_inline[80];
  std::unique_ptr<char[]> m_heap;
};

// Digits of value in buffer (NUL-terminated); returns them. decpt receives the
// decimal-point position, sign whether the sign bit is set (also for -0 and NaN),
// end (when given) the end of the digits.
const char* odDoubleToDigits(odDigitBuffer& buffer, double value, int mode, int ndigits, int& decpt, bool& sign,
                             const char** end = nullptr);

class OdString;
class OdAnsiString;

// Formats value as the SDK writes numbers: format 'e', 'E', 'f', 'g' or 'G';
// trailingMode (0, 1 or 2) matters for g and G only (0 drops trailing zeros,
// 1 keeps precision significant digits, 2 keeps at least ".0"). The exponent of
// the e forms has a sign and exactly three digits: 1.500000e+003.
OdString odFormatDouble(double value, char format, int precision, int trailingMode = 0);
// The same into result.
void odFormatDouble(OdString& result, double value, char format, int precision, int trailingMode = 0);
std::string odFormatDoubleNarrow(double value, char format, int precision, int trailingMode);
// The same characters into a caller's buffer of capacity bytes, NUL-terminated
// and cut short when the buffer is too small. Returns the full length.
size_t odFormatDoubleToBuffer(char* buffer, size_t capacity, double value, char format, int precision,
                              int trailingMode);

// Parses decimal text: leading blanks (tab, line feed, vertical tab, form feed,
// carriage return, space), an optional sign, digits with at most one ".", an
// optional exponent. No "inf", "nan" or hexadecimal forms. Without any digit the
// result is 0 and *end is the start of the text. Overflow gives an infinity,
// underflow a zero, both with the sign. errno is not touched.
double odCharsToDouble(const char* text, const char** end = nullptr);
double odWideCharsToDouble(const OdChar* text, const OdChar** end = nullptr);
// The same over a whole string's text.
double odStringToDouble(const OdString& text);
double odAnsiStringToDouble(const OdAnsiString& text);

// Called early in root initialisation: throws OdError(eNotInitializedYet) when the
// conversion's static tables have not been set up (static initialisation of the
// runtime has not run yet).
void odCheckConversionConstants();
