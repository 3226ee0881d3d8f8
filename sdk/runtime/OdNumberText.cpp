#include "OdNumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <system_error>
#include <vector>

namespace
{
// Digits of a positive finite value in scientific form, as they come from the
// standard library's correctly rounded conversion: precision < 0 asks for the
// shortest digits that convert back, else precision + 1 significant digits.
// Trailing zeros are removed; returns the decimal exponent of the first digit.
int scientificDigits(double v, int precision, std::string& digits)
{
  char small[64];
  std::vector<char> large;
  char* first = small;
  char* last = small + sizeof small;
  if (precision > 40)
  {
    large.resize(static_cast<size_t>(precision) + 16);
    first = large.data();
    last = first + large.size();
  }
  const std::to_chars_result r = precision < 0 ? std::to_chars(first, last, v, std::chars_format::scientific)
                                               : std::to_chars(first, last, v, std::chars_format::scientific, precision);
  digits.clear();
  const char* p = first;
  while (p < r.ptr && *p != 'e')
  {
    if (*p != '.')
      digits += *p;
    ++p;
  }
  int exp10 = 0;
  if (p < r.ptr)
  {
    ++p;
    if (p < r.ptr && *p == '+')
      ++p;
    std::from_chars(p, r.ptr, exp10);
  }
  while (digits.size() > 1 && digits.back() == '0')
    digits.pop_back();
  return exp10;
}

// Whether v (positive, finite) is greater than 5 x 10^e exactly.
bool aboveHalfUnit(double v, int e)
{
  std::string exact;
  const int exp10 = scientificDigits(v, 800, exact);  // every double has fewer digits
  if (exp10 != e)
    return exp10 > e;
  if (exact[0] != '5')
    return exact[0] > '5';
  return exact.size() > 1;
}

// capacity: the characters the request could need.
void storeDigits(odDigitBuffer& buffer, const std::string& digits, size_t capacity)
{
  if (capacity < digits.size() + 1)
    capacity = digits.size() + 1;
  char* out = buffer.reserve(capacity);
  std::memcpy(out, digits.data(), digits.size());
  out[digits.size()] = 0;
}

inline bool isBlank(unsigned c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The parser for both widths: finds the number's extent, rebuilds it in a plain
// form the standard library parses (sign, digits, ".", exponent clamped to 19999).
template <typename Ch>
double parseDecimal(const Ch* text, const Ch** end)
{
  if (!text)
  {
    if (end)
      *end = text;
    return 0.0;
  }
  const Ch* p = text;
  while (isBlank(static_cast<unsigned>(p[0])))
    ++p;
  bool negative = false;
  if (*p == '-' || *p == '+')
  {
    negative = *p == '-';
    ++p;
  }
  std::string number;
  if (negative)
    number += '-';
  bool anyDigit = false;
  bool significant = false;
  bool seenPoint = false;
  for (;; ++p)
  {
    const unsigned c = static_cast<unsigned>(*p);
    if (c >= '0' && c <= '9')
    {
      anyDigit = true;
      if (c != '0')
        significant = true;
      number += static_cast<char>(c);
    }
    else if (c == '.' && !seenPoint)
    {
      seenPoint = true;
      number += '.';
    }
    else
      break;
  }
  if (!anyDigit)
  {
    if (end)
      *end = text;
    return 0.0;
  }
  if (*p == 'e' || *p == 'E')
  {
    const Ch* q = p + 1;
    bool expNegative = false;
    if (*q == '-' || *q == '+')
    {
      expNegative = *q == '-';
      ++q;
    }
    if (*q >= '0' && *q <= '9')
    {
      long exponent = 0;
      int count = 0;
      while (*q == '0')
        ++q;
      while (*q >= '0' && *q <= '9')
      {
        if (++count <= 9)
          exponent = exponent * 10 + (*q - '0');
        ++q;
      }
      if (count > 8 || exponent > 19999)
        exponent = 19999;
      number += 'e';
      if (expNegative)
        number += '-';
      number += std::to_string(exponent);
      p = q;
    }
  }
  if (end)
    *end = p;
  if (!significant)
    return negative ? -0.0 : 0.0;
  double value = 0.0;
  const char* first = number.data();
  const std::from_chars_result r = std::from_chars(first, first + number.size(), value, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range)
  {
    // Too large or too small: decide by the position of the first significant digit.
    const size_t firstSig = number.find_first_of("123456789");
    const size_t point = number.find('.');
    const size_t ePos = number.find('e');
    const size_t mantEnd = ePos == std::string::npos ? number.size() : ePos;
    const long intEnd = static_cast<long>(point == std::string::npos || point > mantEnd ? mantEnd : point);
    long magnitude = intEnd - static_cast<long>(firstSig);  // digits before the point from the first one
    if (point != std::string::npos && static_cast<long>(firstSig) > intEnd)
      magnitude += 1;
    long exponent = 0;
    if (ePos != std::string::npos)
      exponent = std::stol(number.substr(ePos + 1));
    const bool overflow = magnitude + exponent > 0;
    value = overflow ? HUGE_VAL : 0.0;
    return negative ? -value : value;
  }
  return value;
}
}  // namespace

char* odDigitBuffer::reserve(size_t n)
{
  if (n < sizeof m_inline)
  {
    m_heap.reset();
    return m_inline;
  }
  m_heap.reset(new char[n]);  // std::bad_alloc when the heap is exhausted
  return m_heap.get();
}

const char* odDoubleToDigits(odDigitBuffer& buffer, double value, int mode, int ndigits, int& decpt, bool& sign,
                             const char** end)
{
  sign = std::signbit(value);
  std::string digits;
  size_t capacity = 0;  // what the request could need
  if (std::isnan(value) || std::isinf(value))
  {
    digits = std::isnan(value) ? "NaN" : "Infinity";
    decpt = 9999;
  }
  else if (value == 0.0)
  {
    digits = "0";
    decpt = 1;
  }
  else
  {
    const double v = std::fabs(value);
    if (mode < 0 || mode > 9 || mode == 1)
      mode = 0;
    if (mode >= 6)
      mode -= 4;
    if (mode == 0)
      decpt = scientificDigits(v, -1, digits) + 1;
    else if (mode == 2 || mode == 4)
    {
      const int n = ndigits < 1 ? 1 : ndigits;
      bool done = false;
      if (mode == 4)
      {
        decpt = scientificDigits(v, -1, digits) + 1;
        done = static_cast<int>(digits.size()) <= n;
      }
      if (!done)
        decpt = scientificDigits(v, n - 1, digits) + 1;
      capacity = static_cast<size_t>(n) + 1;
    }
    else  // 3 and 5: a fixed number of digits after the point
    {
      bool done = false;
      if (mode == 5)
      {
        decpt = scientificDigits(v, -1, digits) + 1;
        done = static_cast<long>(digits.size()) - decpt <= static_cast<long>(ndigits);
      }
      if (!done)
      {
        std::string lead;
        const int e = scientificDigits(v, 16, lead);  // 17 digits never carry past a power of ten
        const long count = static_cast<long>(e) + 1 + ndigits;
        capacity = count > 0 ? static_cast<size_t>(count) + 1 : 0;
        if (count > 0)
          decpt = scientificDigits(v, static_cast<int>(count - 1), digits) + 1;
        else if (count == 0 && aboveHalfUnit(v, e))
        {
          digits = "1";
          decpt = e + 2;
        }
        else
        {
          digits.clear();
          decpt = -ndigits;
        }
      }
    }
  }
  storeDigits(buffer, digits, capacity);
  const char* s = buffer.c_str();
  if (end)
    *end = s + digits.size();
  return s;
}

namespace
{
void appendExponent3(std::string& out, int e)
{
  out += e < 0 ? '-' : '+';
  const unsigned m = static_cast<unsigned>(e < 0 ? -e : e);
  out += static_cast<char>('0' + (m / 100) % 10);
  out += static_cast<char>('0' + (m / 10) % 10);
  out += static_cast<char>('0' + m % 10);
}

void formatText(std::string& out, double value, char format, int precision, int trailingMode)
{
  odDigitBuffer buffer;
  int decpt = 0;
  bool sign = false;
  const char* end = nullptr;
  switch (format)
  {
  case 'e':
  case 'E':
  {
    if (precision < 0)
      precision = 0;
    const char* d = odDoubleToDigits(buffer, value, 2, precision + 1, decpt, sign, &end);
    if (sign)
      out += '-';
    if (decpt == 9999)
    {
      out += d;
      return;
    }
    const int n = static_cast<int>(end - d);
    out += d[0];
    if (precision > 0)
      out += '.';
    for (int i = 1; i <= precision; ++i)
      out += i < n ? d[i] : '0';
    out += format;
    appendExponent3(out, decpt - 1);
    return;
  }
  case 'f':
  {
    if (precision < 0)
      precision = 0;
    const char* d = odDoubleToDigits(buffer, value, 5, precision, decpt, sign, &end);
    if (sign)
      out += '-';
    if (decpt == 9999)
    {
      out += d;
      return;
    }
    const int n = static_cast<int>(end - d);
    if (decpt <= 0)
    {
      out += '0';
      if (precision > 0)
      {
        out += '.';
        const int zeros = -decpt < precision ? -decpt : precision;
        out.append(static_cast<size_t>(zeros), '0');
        int written = zeros;
        for (int i = 0; i < n && written < precision; ++i, ++written)
          out += d[i];
        out.append(static_cast<size_t>(precision - written), '0');
      }
      return;
    }
    const int intDigits = n < decpt ? n : decpt;
    out.append(d, static_cast<size_t>(intDigits));
    out.append(static_cast<size_t>(decpt - intDigits), '0');
    if (precision > 0)
    {
      out += '.';
      int written = 0;
      for (int i = decpt; i < n && written < precision; ++i, ++written)
        out += d[i];
      out.append(static_cast<size_t>(precision - written), '0');
    }
    return;
  }
  case 'g':
  case 'G':
  default:
  {
    const char* d = odDoubleToDigits(buffer, value, 2, precision, decpt, sign, &end);
    if (decpt == 9999)
    {
      out += d;
      return;
    }
    int n = static_cast<int>(end - d);
    if (trailingMode != 1)
      while (n > 0 && d[n - 1] == '0')
        --n;
    if (sign)
      out += '-';
    if (decpt < -3 || decpt > precision)
    {
      out += n > 0 ? d[0] : '0';
      if (n <= 1)
      {
        if (trailingMode == 1 && precision > 1)
        {
          out += '.';
          out.append(static_cast<size_t>(precision - 1), '0');
        }
        else if (trailingMode == 2)
          out += ".0";
      }
      else
      {
        out += '.';
        int written = 0;
        for (int i = 1; i < n && written < precision - 1; ++i, ++written)
          out += d[i];
        if (trailingMode == 1 && written < precision - 1)
          out.append(static_cast<size_t>(precision - 1 - written), '0');
      }
      out += format == 'G' ? 'E' : 'e';
      appendExponent3(out, decpt - 1);
      return;
    }
    if (decpt <= 0)
    {
      out += "0.";
      out.append(static_cast<size_t>(-decpt), '0');
      const int shown = n < precision ? n : precision;
      out.append(d, static_cast<size_t>(shown < 0 ? 0 : shown));
      if (trailingMode == 1 && shown < precision)
        out.append(static_cast<size_t>(precision - shown), '0');
      return;
    }
    const int intDigits = n < decpt ? n : decpt;
    out.append(d, static_cast<size_t>(intDigits));
    out.append(static_cast<size_t>(decpt - intDigits), '0');
    if (n > decpt)
    {
      out += '.';
      out.append(d + decpt, static_cast<size_t>(n - decpt));
    }
    else if (trailingMode == 1)
    {
      if (precision > decpt)
      {
        out += '.';
        out.append(static_cast<size_t>(precision - decpt), '0');
      }
    }
    else if (trailingMode == 2)
      out += ".0";
    return;
  }
  }
}
}  // namespace

std::string odFormatDoubleNarrow(double value, char format, int precision, int trailingMode)
{
  std::string out;
  formatText(out, value, format, precision, trailingMode);
  return out;
}

size_t odFormatDoubleToBuffer(char* buffer, size_t capacity, double value, char format, int precision,
                              int trailingMode)
{
  std::string out;
  formatText(out, value, format, precision, trailingMode);
  if (buffer && capacity > 0)
  {
    const size_t n = out.size() < capacity - 1 ? out.size() : capacity - 1;
    std::memcpy(buffer, out.data(), n);
    buffer[n] = 0;
  }
  return out.size();
}

double odCharsToDouble(const char* text, const char** end) { return parseDecimal(text, end); }

double odWideCharsToDouble(const OdChar* text, const OdChar** end) { return parseDecimal(text, end); }
