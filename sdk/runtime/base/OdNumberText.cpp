#include "sdk/runtime/base/OdNumberText.h"

#include "sdk/runtime/base/OdAnsiString.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/base/OdString.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <system_error>

namespace {
// The first of the powers of five the conversions were designed around (5^4); set
// by the runtime's static initialisation, so a zero shows it has not run.
OdUInt32 powerOfFive(int n) {
  OdUInt32 v = 1;
  for (int i = 0; i < n; ++i) v *= 5;
  return v;
}
const OdUInt32 g_firstPowerOfFive = powerOfFive(4);

// Text built by a conversion: inline up to 128 characters, on the heap beyond.
class SmallText {
public:
  SmallText() = default;
  SmallText(const SmallText&) = delete;
  SmallText& operator=(const SmallText&) = delete;
  size_t size() const { return m_size; }
  const char* data() const { return m_big.empty() ? m_small : m_big.data(); }
  char* data() { return m_big.empty() ? m_small : m_big.data(); }
  char operator[](size_t i) const { return data()[i]; }
  SmallText& operator+=(char c) {
    append(&c, 1);
    return *this;
  }
  SmallText& operator+=(const char* text) {
    append(text, std::strlen(text));
    return *this;
  }
  void append(size_t count, char c) {
    char* p = grow(count);
    std::memset(p, c, count);
  }
  void append(const char* text, size_t count) {
    char* p = grow(count);
    std::memcpy(p, text, count);
  }

private:
  // Room for count more characters at the end; returns where they go.
  char* grow(size_t count) {
    const size_t needed = m_size + count;
    if (m_big.empty() && needed > sizeof m_small) {
      m_big.assign(m_small, m_size);
      m_big.resize(needed);
    } else if (!m_big.empty())
      m_big.resize(needed);
    char* p = data() + m_size;
    m_size = needed;
    return p;
  }
  char m_small[128];
  std::string m_big;
  size_t m_size = 0;
};

// Digits of one conversion while they are made: inline for ordinary requests.
struct DigitText {
  char small[80];
  std::unique_ptr<char[]> big;
  char* p = small;
  int n = 0;
  char* prepare(size_t capacity) {
    if (capacity > sizeof small) {
      big.reset(new char[capacity]);
      p = big.get();
    } else
      p = small;
    n = 0;
    return p;
  }
  void set(const char* text) {
    const size_t length = std::strlen(text);
    std::memcpy(prepare(length + 1), text, length);
    n = static_cast<int>(length);
  }
};

// Digits of a positive finite value in scientific form, as they come from the
// standard library's correctly rounded conversion: precision < 0 asks for the
// shortest digits that convert back, else precision + 1 significant digits.
// Trailing zeros are removed; returns the decimal exponent of the first digit.
int scientificDigits(double v, int precision, DigitText& out) {
  const size_t capacity = precision < 0 ? 40 : static_cast<size_t>(precision) + 16;
  char* first = out.prepare(capacity);
  const std::to_chars_result r =
      precision < 0 ? std::to_chars(first, first + capacity, v, std::chars_format::scientific)
                    : std::to_chars(first, first + capacity, v, std::chars_format::scientific, precision);
  char* e = first;
  while (e < r.ptr && *e != 'e') ++e;
  int exp10 = 0;
  if (e < r.ptr) {
    const char* q = e + 1;
    if (q < r.ptr && *q == '+') ++q;
    std::from_chars(q, r.ptr, exp10);
  }
  // "d.ddd" -> "dddd"
  int n = static_cast<int>(e - first);
  if (n > 1 && first[1] == '.') {
    std::memmove(first + 1, first + 2, static_cast<size_t>(n - 2));
    --n;
  }
  while (n > 1 && first[n - 1] == '0') --n;
  out.n = n;
  return exp10;
}

// Whether v (positive, finite) is greater than 5 x 10^e exactly.
bool aboveHalfUnit(double v, int e) {
  DigitText exact;
  const int exp10 = scientificDigits(v, 800, exact);  // every double has fewer digits
  if (exp10 != e) return exp10 > e;
  if (exact.p[0] != '5') return exact.p[0] > '5';
  return exact.n > 1;
}

// capacity: the characters the request could need.
void storeDigits(odDigitBuffer& buffer, const DigitText& digits, size_t capacity) {
  const size_t n = static_cast<size_t>(digits.n);
  if (capacity < n + 1) capacity = n + 1;
  char* out = buffer.reserve(capacity);
  std::memcpy(out, digits.p, n);
  out[n] = 0;
}

inline bool isBlank(unsigned c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// The parser for both widths: finds the number's extent and rebuilds it in the
// plain form the standard library's correctly rounded parser takes (sign, digits,
// ".", exponent clamped to 19999).
template <typename Ch>
double parseDecimal(const Ch* text, const Ch** end) {
  if (!text) {
    if (end) *end = text;
    return 0.0;
  }
  const Ch* p = text;
  while (isBlank(static_cast<unsigned>(p[0]))) ++p;
  bool negative = false;
  if (*p == '-' || *p == '+') {
    negative = *p == '-';
    ++p;
  }
  SmallText number;
  if (negative) number += '-';
  bool anyDigit = false;
  long firstSignificant = -1;  // position of the first non-zero digit in the mantissa
  long pointPosition = -1;     // digits before the point
  long digitCount = 0;
  for (;; ++p) {
    const unsigned c = static_cast<unsigned>(*p);
    if (c >= '0' && c <= '9') {
      anyDigit = true;
      if (c != '0' && firstSignificant < 0) firstSignificant = digitCount;
      ++digitCount;
      number += static_cast<char>(c);
    } else if (c == '.' && pointPosition < 0) {
      pointPosition = digitCount;
      number += '.';
    } else
      break;
  }
  if (!anyDigit) {
    if (end) *end = text;
    return 0.0;
  }
  long exponent = 0;
  if (*p == 'e' || *p == 'E') {
    const Ch* q = p + 1;
    bool expNegative = false;
    if (*q == '-' || *q == '+') {
      expNegative = *q == '-';
      ++q;
    }
    if (*q >= '0' && *q <= '9') {
      int count = 0;
      while (*q == '0') ++q;
      while (*q >= '0' && *q <= '9') {
        if (++count <= 9) exponent = exponent * 10 + (*q - '0');
        ++q;
      }
      if (count > 8 || exponent > 19999) exponent = 19999;
      if (expNegative) exponent = -exponent;
      char expText[8];
      const std::to_chars_result r = std::to_chars(expText, expText + sizeof expText, exponent);
      number += 'e';
      number.append(expText, static_cast<size_t>(r.ptr - expText));
      p = q;
    }
  }
  if (end) *end = p;
  if (firstSignificant < 0) return negative ? -0.0 : 0.0;
  double value = 0.0;
  const std::from_chars_result r =
      std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // Too large or too small: the decimal exponent of the first significant digit
    // tells which.
    const long intDigits = pointPosition < 0 ? digitCount : pointPosition;
    const long magnitude = intDigits - firstSignificant + exponent;
    value = magnitude > 0 ? HUGE_VAL : 0.0;
    return negative ? -value : value;
  }
  return value;
}
}  // namespace

char* odDigitBuffer::reserve(size_t n) {
  if (n < sizeof m_inline) {
    m_heap.reset();
    return m_inline;
  }
  m_heap.reset(new char[n]);  // std::bad_alloc when the heap is exhausted
  return m_heap.get();
}

const char* odDoubleToDigits(odDigitBuffer& buffer, double value, int mode, int ndigits, int& decpt, bool& sign,
                             const char** end) {
  sign = std::signbit(value);
  DigitText digits;
  size_t capacity = 0;  // what the request could need
  if (std::isnan(value) || std::isinf(value)) {
    digits.set(std::isnan(value) ? "NaN" : "Infinity");
    decpt = 9999;
  } else if (value == 0.0) {
    digits.set("0");
    decpt = 1;
  } else {
    const double v = std::fabs(value);
    if (mode < 0 || mode > 9 || mode == 1) mode = 0;
    if (mode >= 6) mode -= 4;
    // A double has at most 767 significant digits and 1074 after the point: larger
    // requests give the same digits.
    if (ndigits > 1100)
      ndigits = 1100;
    else if (ndigits < -100000)
      ndigits = -100000;  // rounds everything away all the same
    if (mode == 0)
      decpt = scientificDigits(v, -1, digits) + 1;
    else if (mode == 2 || mode == 4) {
      const int n = ndigits < 1 ? 1 : ndigits;
      bool done = false;
      if (mode == 4) {
        decpt = scientificDigits(v, -1, digits) + 1;
        done = digits.n <= n;
      }
      if (!done) decpt = scientificDigits(v, n - 1, digits) + 1;
      capacity = static_cast<size_t>(n) + 1;
    } else  // 3 and 5: a fixed number of digits after the point
    {
      // The decimal exponent of the exact value: the shortest digits give it,
      // unless they rounded up to a power of ten ("1"); 17 digits never do.
      decpt = scientificDigits(v, -1, digits) + 1;
      bool done = mode == 5 && static_cast<long>(digits.n) - decpt <= static_cast<long>(ndigits);
      if (!done) {
        int e = decpt - 1;
        if (digits.n == 1 && digits.p[0] == '1') {
          DigitText lead;
          e = scientificDigits(v, 16, lead);
        }
        const long count = static_cast<long>(e) + 1 + ndigits;
        capacity = count > 0 ? static_cast<size_t>(count) + 1 : 0;
        if (count > 0)
          decpt = scientificDigits(v, static_cast<int>(count - 1), digits) + 1;
        else if (count == 0 && aboveHalfUnit(v, e)) {
          digits.set("1");
          decpt = e + 2;
        } else {
          digits.n = 0;
          decpt = -ndigits;
        }
      }
    }
  }
  storeDigits(buffer, digits, capacity);
  const char* s = buffer.c_str();
  if (end) *end = s + digits.n;
  return s;
}

namespace {
void appendExponent3(SmallText& out, int e) {
  out += e < 0 ? '-' : '+';
  const unsigned m = static_cast<unsigned>(e < 0 ? -e : e);
  out += static_cast<char>('0' + (m / 100) % 10);
  out += static_cast<char>('0' + (m / 10) % 10);
  out += static_cast<char>('0' + m % 10);
}

void formatText(SmallText& out, double value, char format, int precision, int trailingMode) {
  odDigitBuffer buffer;
  int decpt = 0;
  bool sign = false;
  const char* end = nullptr;
  switch (format) {
    case 'e':
    case 'E': {
      if (precision < 0) precision = 0;
      const char* d = odDoubleToDigits(buffer, value, 2, precision + 1, decpt, sign, &end);
      if (sign) out += '-';
      if (decpt == 9999) {
        out += d;
        return;
      }
      const int n = static_cast<int>(end - d);
      out += d[0];
      if (precision > 0) out += '.';
      for (int i = 1; i <= precision; ++i) out += i < n ? d[i] : '0';
      out += format;
      appendExponent3(out, decpt - 1);
      return;
    }
    case 'f': {
      if (precision < 0) precision = 0;
      const char* d = odDoubleToDigits(buffer, value, 5, precision, decpt, sign, &end);
      if (sign) out += '-';
      if (decpt == 9999) {
        out += d;
        return;
      }
      const int n = static_cast<int>(end - d);
      if (decpt <= 0) {
        out += '0';
        if (precision > 0) {
          out += '.';
          const int zeros = -decpt < precision ? -decpt : precision;
          out.append(static_cast<size_t>(zeros), '0');
          int written = zeros;
          for (int i = 0; i < n && written < precision; ++i, ++written) out += d[i];
          out.append(static_cast<size_t>(precision - written), '0');
        }
        return;
      }
      const int intDigits = n < decpt ? n : decpt;
      out.append(d, static_cast<size_t>(intDigits));
      out.append(static_cast<size_t>(decpt - intDigits), '0');
      if (precision > 0) {
        out += '.';
        int written = 0;
        for (int i = decpt; i < n && written < precision; ++i, ++written) out += d[i];
        out.append(static_cast<size_t>(precision - written), '0');
      }
      return;
    }
    case 'g':
    case 'G':
    default: {
      const char* d = odDoubleToDigits(buffer, value, 2, precision, decpt, sign, &end);
      if (decpt == 9999) {
        out += d;
        return;
      }
      int n = static_cast<int>(end - d);
      if (trailingMode != 1)
        while (n > 0 && d[n - 1] == '0') --n;
      if (sign) out += '-';
      if (decpt < -3 || decpt > precision) {
        out += n > 0 ? d[0] : '0';
        if (n <= 1) {
          if (trailingMode == 1) {
            out += '.';
            if (precision > 1) out.append(static_cast<size_t>(precision - 1), '0');
          } else if (trailingMode == 2)
            out += ".0";
        } else {
          out += '.';
          int written = 0;
          for (int i = 1; i < n && written < precision - 1; ++i, ++written) out += d[i];
          if (trailingMode == 1 && written < precision - 1)
            out.append(static_cast<size_t>(precision - 1 - written), '0');
        }
        out += format == 'G' ? 'E' : 'e';
        appendExponent3(out, decpt - 1);
        return;
      }
      if (decpt <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-decpt), '0');
        const int shown = n < precision ? n : precision;
        out.append(d, static_cast<size_t>(shown < 0 ? 0 : shown));
        if (trailingMode == 1 && shown < precision) out.append(static_cast<size_t>(precision - shown), '0');
        return;
      }
      const int intDigits = n < decpt ? n : decpt;
      out.append(d, static_cast<size_t>(intDigits));
      out.append(static_cast<size_t>(decpt - intDigits), '0');
      if (n > decpt) {
        out += '.';
        out.append(d + decpt, static_cast<size_t>(n - decpt));
      } else if (trailingMode == 1) {
        out += '.';
        if (precision > decpt) out.append(static_cast<size_t>(precision - decpt), '0');
      } else if (trailingMode == 2)
        out += ".0";
      return;
    }
  }
}
}  // namespace

OdString odFormatDouble(double value, char format, int precision, int trailingMode) {
  SmallText out;
  formatText(out, value, format, precision, trailingMode);
  OdString result;
  OdChar* p = result.getBuffer(static_cast<int>(out.size()));
  for (size_t i = 0; i < out.size(); ++i) p[i] = static_cast<OdChar>(static_cast<unsigned char>(out[i]));
  result.releaseBuffer(static_cast<int>(out.size()));
  return result;
}

void odFormatDouble(OdString& result, double value, char format, int precision, int trailingMode) {
  result = odFormatDouble(value, format, precision, trailingMode);
}

void odCheckConversionConstants() {
  if (g_firstPowerOfFive != 625) throw OdError(eNotInitializedYet);
}

std::string odFormatDoubleNarrow(double value, char format, int precision, int trailingMode) {
  SmallText out;
  formatText(out, value, format, precision, trailingMode);
  return std::string(out.data(), out.size());
}

size_t odFormatDoubleToBuffer(char* buffer, size_t capacity, double value, char format, int precision,
                              int trailingMode) {
  SmallText out;
  formatText(out, value, format, precision, trailingMode);
  if (buffer && capacity > 0) {
    const size_t n = out.size() < capacity - 1 ? out.size() : capacity - 1;
    std::memcpy(buffer, out.data(), n);
    buffer[n] = 0;
  }
  return out.size();
}

double odCharsToDouble(const char* text, const char** end) {
  return parseDecimal(text, end);
}

double odWideCharsToDouble(const OdChar* text, const OdChar** end) {
  return parseDecimal(text, end);
}

double odStringToDouble(const OdString& text) {
  return parseDecimal(text.c_str(), static_cast<const OdChar**>(nullptr));
}

double odAnsiStringToDouble(const OdAnsiString& text) {
  return parseDecimal(text.c_str(), static_cast<const char**>(nullptr));
}
