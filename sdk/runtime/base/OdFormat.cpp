#include "sdk/runtime/base/OdFormat.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/DvText.h"
#include "sdk/runtime/base/OdCodePage.h"

namespace {
// --- floating point as the design's C library prints it -----------------------

// Decimal digits of a value: "0.d1d2... x 10^decpt". For infinities and NaNs the
// digits are the library's marker ("1#INF", ...) with decpt 1.
struct Digits {
  char d[40];
  int count = 0;
  int decpt = 0;
  bool negative = false;
  bool special = false;
};

Digits makeDigits(double value) {
  Digits r;
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  r.negative = (bits >> 63) != 0;
  const uint64_t exponent = (bits >> 52) & 0x7FF;
  const uint64_t mantissa = bits & ((uint64_t(1) << 52) - 1);
  if (exponent == 0x7FF) {
    const char* text;
    if (mantissa == 0)
      text = "1#INF";
    else if (r.negative && mantissa == (uint64_t(1) << 51))
      text = "1#IND";
    else if (mantissa & (uint64_t(1) << 51))
      text = "1#QNAN";
    else
      text = "1#SNAN";
    r.count = static_cast<int>(std::strlen(text));
    std::memcpy(r.d, text, static_cast<size_t>(r.count));
    r.decpt = 1;
    r.special = true;
    return r;
  }
  if (exponent == 0 && mantissa == 0) {
    r.d[0] = '0';
    r.count = 1;
    r.decpt = 1;
    return r;
  }
  // 17 significant digits, correctly rounded: d.dddddddddddddddde[+-]x
  char buf[40];
  const double magnitude = r.negative ? -value : value;
  auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 16);
  const char* p = buf;
  r.d[r.count++] = *p++;
  if (*p == '.') ++p;
  while (p < res.ptr && *p != 'e') r.d[r.count++] = *p++;
  int exp10 = 0;
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, exp10);
  r.decpt = exp10 + 1;
  return r;
}

// Keeps the first n characters, rounding halves up on the next one; n <= 0 keeps
// none (a rounding carry then becomes the single digit "1").
void roundDigits(Digits& r, int n) {
  if (n >= r.count) return;
  if (n < 0) {
    r.count = 0;
    return;
  }
  const bool up = r.d[n] >= '5';
  r.count = n;
  if (!up) return;
  for (int i = n - 1; i >= 0; --i) {
    if (r.d[i] == '9') {
      r.d[i] = '0';
      continue;
    }
    ++r.d[i];
    return;
  }
  // All nines (or no digit kept): "1" followed by zeros, the point moves right.
  r.d[0] = '1';
  r.count = n == 0 ? 1 : n;
  ++r.decpt;
}

inline char digitAt(const Digits& r, int i) {
  return (i >= 0 && i < r.count) ? r.d[i] : '0';
}

void appendExponent(std::string& out, int e, char letter) {
  out += letter;
  out += e < 0 ? '-' : '+';
  if (e < 0) e = -e;
  char buf[8];
  int n = 0;
  do {
    buf[n++] = static_cast<char>('0' + e % 10);
    e /= 10;
  } while (e);
  while (n < 3) buf[n++] = '0';
  while (n) out += buf[--n];
}

// Body of %e (without sign): d.ddd e+XXX with precision digits after the point.
void formatE(std::string& out, Digits r, int precision, bool alt, char letter) {
  roundDigits(r, precision + 1);
  const bool zero = !r.special && r.count == 1 && r.d[0] == '0' && r.decpt == 1;
  out += digitAt(r, 0);
  if (precision > 0 || alt) out += '.';
  for (int i = 1; i <= precision; ++i) out += digitAt(r, i);
  appendExponent(out, zero ? 0 : r.decpt - 1, letter);
}

// Body of %f (without sign).
void formatF(std::string& out, Digits r, int precision, bool alt) {
  roundDigits(r, r.decpt + precision);
  if (r.count == 0) {
    // Everything rounded away.
    r.d[0] = '0';
    r.count = 1;
    r.decpt = 1;
  }
  if (r.decpt <= 0)
    out += '0';
  else
    for (int i = 0; i < r.decpt; ++i) out += digitAt(r, i);
  if (precision > 0 || alt) out += '.';
  for (int i = 0; i < precision; ++i) out += digitAt(r, r.decpt + i);
}

void stripTrailingZeros(std::string& body, size_t start) {
  const size_t dot = body.find('.', start);
  if (dot == std::string::npos) return;
  size_t end = body.find_first_of("eE", dot);
  if (end == std::string::npos) end = body.size();
  size_t cut = end;
  while (cut > dot + 1 && body[cut - 1] == '0') --cut;
  if (cut == dot + 1) cut = dot;
  body.erase(cut, end - cut);
}

// Body of %g (without sign).
void formatG(std::string& out, const Digits& digits, int precision, bool alt, bool upper) {
  if (precision == 0) precision = 1;
  Digits r = digits;
  roundDigits(r, precision);
  const bool zero = !r.special && r.count >= 1 && r.d[0] == '0';
  const int x = zero ? 0 : r.decpt - 1;
  const size_t start = out.size();
  if (x < -4 || x >= precision)
    formatE(out, digits, precision - 1, alt, upper ? 'E' : 'e');
  else
    formatF(out, digits, precision - 1 - x, alt);
  if (!alt) stripTrailingZeros(out, start);
}

// Sign and body of one floating conversion; width is applied by the caller.
void formatFloating(std::string& out, double value, char conversion, int precision, bool alt, bool plus, bool space) {
  if (precision < 0) precision = 6;
  const Digits r = makeDigits(value);
  if (r.negative)
    out += '-';
  else if (plus)
    out += '+';
  else if (space)
    out += ' ';
  switch (conversion) {
    case 'e':
    case 'E':
      formatE(out, r, precision, alt, conversion);
      break;
    case 'f':
    case 'F':
      formatF(out, r, precision, alt);
      break;
    default:
      formatG(out, r, precision, alt, conversion == 'G');
      break;
  }
}

// --- text helpers ---------------------------------------------------------------

// Appends UTF-8 text (n bytes) as UTF-16; a byte that begins no well-formed
// sequence travels as a unit of its own (odCpUtf8ToWide).
void appendUtf8AsWide(std::u16string& out, const char* s, size_t n) {
  if (n == 0) return;
  std::u16string units;
  odCpUtf8ToWide(s, n, units);
  out += units;
}

// Appends UTF-16 text (n units) as UTF-8; a lone surrogate becomes U+FFFD.
void appendWideAsUtf8(std::string& out, const char16_t* s, size_t n) {
  out += dv::utf16ToUtf8(std::u16string_view(s, n));
}

// Text in the output's own character type.
void appendAs(std::u16string& out, const char* s, size_t n) {
  appendUtf8AsWide(out, s, n);
}
void appendAs(std::u16string& out, const char16_t* s, size_t n) {
  out.append(s, n);
}
void appendAs(std::string& out, const char* s, size_t n) {
  out.append(s, n);
}
void appendAs(std::string& out, const char16_t* s, size_t n) {
  appendWideAsUtf8(out, s, n);
}

template <typename Ch>
size_t boundedLength(const Ch* s, int precision) {
  size_t n = 0;
  if (precision < 0) {
    while (s[n]) ++n;
  } else {
    while (n < static_cast<size_t>(precision) && s[n]) ++n;
  }
  return n;
}

// Number of characters (code points counted as the output counts them).
size_t outputLength(const std::u16string& s, size_t from) {
  return s.size() - from;
}
size_t outputLength(const std::string& s, size_t from) {
  return s.size() - from;
}

struct Spec {
  bool left = false, plus = false, space = false, alt = false, zero = false;
  int width = 0;
  int precision = -1;
};

// Pads the field that starts at out[from] to the width. Zero padding goes after a
// sign or "0x" prefix (prefixLength characters).
template <typename Str>
void padField(Str& out, size_t from, const Spec& spec, bool zeroPad, size_t prefixLength) {
  const size_t len = outputLength(out, from);
  if (spec.width <= 0 || len >= static_cast<size_t>(spec.width)) return;
  const size_t pad = static_cast<size_t>(spec.width) - len;
  using Ch = typename Str::value_type;
  if (spec.left)
    out.append(pad, static_cast<Ch>(' '));
  else if (zeroPad)
    out.insert(from + prefixLength, pad, static_cast<Ch>('0'));
  else
    out.insert(from, pad, static_cast<Ch>(' '));
}

template <typename Str>
void appendAscii(Str& out, const std::string& s) {
  for (char c : s) out += static_cast<typename Str::value_type>(static_cast<unsigned char>(c));
}

enum class Length {
  kDefault,
  kChar,
  kShort,
  kLong,  // "l": 32-bit integers, wide characters and text
  kLongLong,
  kPointer,
  kLongDouble,
  kWide,  // "w"
};

template <typename Ch>
void formatImpl(std::basic_string<Ch>& out, const Ch* fmt, va_list args) {
  constexpr bool kWideForm = sizeof(Ch) == 2;
  out.clear();
  if (!fmt) return;
  const Ch* p = fmt;
  while (*p) {
    if (*p != '%') {
      const Ch* start = p;
      while (*p && *p != '%') ++p;
      out.append(start, static_cast<size_t>(p - start));
      continue;
    }
    const Ch* specStart = p;
    ++p;
    if (*p == '%') {
      out += static_cast<Ch>('%');
      ++p;
      continue;
    }
    Spec spec;
    for (;; ++p) {
      if (*p == '-')
        spec.left = true;
      else if (*p == '+')
        spec.plus = true;
      else if (*p == ' ')
        spec.space = true;
      else if (*p == '#')
        spec.alt = true;
      else if (*p == '0')
        spec.zero = true;
      else
        break;
    }
    auto readNumber = [&p]() {
      long long v = 0;
      while (*p >= '0' && *p <= '9') {
        if (v < 100000000) v = v * 10 + (*p - '0');
        ++p;
      }
      return static_cast<int>(v);
    };
    if (*p == '*') {
      int w = va_arg(args, int);
      if (w < 0) {
        spec.left = true;
        w = (w == INT32_MIN) ? 0 : -w;
      }
      spec.width = w > 100000000 ? 100000000 : w;
      ++p;
    } else
      spec.width = readNumber();
    if (*p == '.') {
      ++p;
      if (*p == '*') {
        const int prec = va_arg(args, int);
        spec.precision = prec < 0 ? -1 : (prec > 100000000 ? 100000000 : prec);
        ++p;
      } else
        spec.precision = readNumber();
    }
    Length length = Length::kDefault;
    switch (*p) {
      case 'h':
        ++p;
        length = Length::kShort;
        if (*p == 'h') {
          ++p;
          length = Length::kChar;
        }
        break;
      case 'l':
        ++p;
        length = Length::kLong;
        if (*p == 'l') {
          ++p;
          length = Length::kLongLong;
        }
        break;
      case 'L':
        ++p;
        length = Length::kLongDouble;
        break;
      case 'w':
        ++p;
        length = Length::kWide;
        break;
      case 'j':
        ++p;
        length = Length::kLongLong;
        break;
      case 'z':
      case 't':
        ++p;
        length = Length::kPointer;
        break;
      case 'I':
        if (p[1] == '6' && p[2] == '4') {
          p += 3;
          length = Length::kLongLong;
        } else if (p[1] == '3' && p[2] == '2') {
          p += 3;
          length = Length::kDefault;
        } else {
          ++p;
          length = Length::kPointer;
        }
        break;
      default:
        break;
    }
    const Ch conv = *p;
    if (!conv) {
      // An incomplete conversion directive at the end is written as it stands.
      out.append(specStart, static_cast<size_t>(p - specStart));
      break;
    }
    ++p;
    const size_t from = out.size();
    switch (conv) {
      case 'd':
      case 'i':
      case 'u':
      case 'x':
      case 'X':
      case 'o': {
        const bool isSigned = conv == 'd' || conv == 'i';
        uint64_t magnitude = 0;
        bool negative = false;
        if (isSigned) {
          int64_t v;
          switch (length) {
            case Length::kLongLong:
              v = va_arg(args, long long);
              break;
            case Length::kPointer:
              v = static_cast<int64_t>(va_arg(args, intptr_t));
              break;
            case Length::kShort:
              v = static_cast<short>(va_arg(args, int));
              break;
            case Length::kChar:
              v = static_cast<signed char>(va_arg(args, int));
              break;
            default:
              v = va_arg(args, int);
              break;
          }
          negative = v < 0;
          magnitude = negative ? (~static_cast<uint64_t>(v) + 1) : static_cast<uint64_t>(v);
        } else {
          switch (length) {
            case Length::kLongLong:
              magnitude = va_arg(args, unsigned long long);
              break;
            case Length::kPointer:
              magnitude = va_arg(args, uintptr_t);
              break;
            case Length::kShort:
              magnitude = static_cast<unsigned short>(va_arg(args, unsigned int));
              break;
            case Length::kChar:
              magnitude = static_cast<unsigned char>(va_arg(args, unsigned int));
              break;
            default:
              magnitude = va_arg(args, unsigned int);
              break;
          }
        }
        const int base = (conv == 'x' || conv == 'X') ? 16 : (conv == 'o' ? 8 : 10);
        const char* digitSet = conv == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
        char digits[32];
        int n = 0;
        for (uint64_t m = magnitude; m; m /= static_cast<unsigned>(base))
          digits[n++] = digitSet[m % static_cast<unsigned>(base)];
        std::string body;
        if (negative)
          body += '-';
        else if (isSigned && spec.plus)
          body += '+';
        else if (isSigned && spec.space)
          body += ' ';
        if (spec.alt && magnitude != 0 && base == 16) body += conv == 'X' ? "0X" : "0x";
        const size_t prefix = body.size();
        int minDigits = spec.precision < 0 ? 1 : spec.precision;
        if (spec.alt && base == 8 && n >= minDigits) minDigits = n + 1;  // a leading 0
        if (n < minDigits) body.append(static_cast<size_t>(minDigits - n), '0');
        while (n) body += digits[--n];
        appendAscii(out, body);
        padField(out, from, spec, spec.zero && !spec.left && spec.precision < 0, prefix);
        break;
      }
      case 'p': {
        const uintptr_t v = reinterpret_cast<uintptr_t>(va_arg(args, void*));
        std::string body;
        for (int shift = static_cast<int>(sizeof(uintptr_t) * 8) - 4; shift >= 0; shift -= 4)
          body += "0123456789ABCDEF"[(v >> shift) & 0xF];
        appendAscii(out, body);
        padField(out, from, spec, false, 0);
        break;
      }
      case 'e':
      case 'E':
      case 'f':
      case 'F':
      case 'g':
      case 'G': {
        const double v =
            length == Length::kLongDouble ? static_cast<double>(va_arg(args, long double)) : va_arg(args, double);
        std::string body;
        formatFloating(body, v, static_cast<char>(conv), spec.precision, spec.alt, spec.plus, spec.space);
        appendAscii(out, body);
        const size_t prefix = (!body.empty() && (body[0] == '-' || body[0] == '+' || body[0] == ' ')) ? 1 : 0;
        padField(out, from, spec, spec.zero && !spec.left, prefix);
        break;
      }
      case 'c':
      case 'C': {
        const int v = va_arg(args, int);
        bool wideChar;
        if (length == Length::kShort)
          wideChar = false;
        else if (length == Length::kLong || length == Length::kWide)
          wideChar = true;
        else
          wideChar = (conv == 'c') == kWideForm;
        if (wideChar) {
          const char16_t c = static_cast<char16_t>(v);
          appendAs(out, &c, 1);
        } else {
          const char c = static_cast<char>(v);
          appendAs(out, &c, 1);
        }
        padField(out, from, spec, false, 0);
        break;
      }
      case 's':
      case 'S': {
        bool wideText;
        if (length == Length::kShort)
          wideText = false;
        else if (length == Length::kLong || length == Length::kWide)
          wideText = true;
        else
          wideText = (conv == 's') == kWideForm;
        if (wideText) {
          const char16_t* s = va_arg(args, const char16_t*);
          if (!s) s = u"(null)";
          appendAs(out, s, boundedLength(s, spec.precision));
        } else {
          const char* s = va_arg(args, const char*);
          if (!s) s = "(null)";
          appendAs(out, s, boundedLength(s, spec.precision));
        }
        padField(out, from, spec, false, 0);
        break;
      }
      case 'n':
        (void)va_arg(args, void*);
        break;
      default:
        out.append(specStart, static_cast<size_t>(p - specStart));
        break;
    }
  }
}

template <typename Ch>
int toBuffer(Ch* buffer, size_t capacity, const Ch* format, va_list args) {
  std::basic_string<Ch> s;
  formatImpl(s, format, args);
  if (capacity > 0 && buffer) {
    const size_t n = s.size() < capacity - 1 ? s.size() : capacity - 1;
    std::memcpy(buffer, s.data(), n * sizeof(Ch));
    buffer[n] = 0;
  }
  return s.size() > static_cast<size_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(s.size());
}
}  // namespace

void odFormatWideV(std::u16string& out, const OdChar* format, va_list args) {
  formatImpl(out, format, args);
}

std::u16string odFormatWide(const OdChar* format, ...) {
  std::u16string s;
  va_list args;
  va_start(args, format);
  formatImpl(s, format, args);
  va_end(args);
  return s;
}

void odFormatNarrowV(std::string& out, const char* format, va_list args) {
  formatImpl(out, format, args);
}

std::string odFormatNarrow(const char* format, ...) {
  std::string s;
  va_list args;
  va_start(args, format);
  formatImpl(s, format, args);
  va_end(args);
  return s;
}

int odFormatWideToBufferV(OdChar* buffer, size_t capacity, const OdChar* format, va_list args) {
  return toBuffer(buffer, capacity, format, args);
}

int odFormatWideToBuffer(OdChar* buffer, size_t capacity, const OdChar* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = toBuffer(buffer, capacity, format, args);
  va_end(args);
  return n;
}

int odFormatNarrowToBufferV(char* buffer, size_t capacity, const char* format, va_list args) {
  return toBuffer(buffer, capacity, format, args);
}

int odFormatNarrowToBuffer(char* buffer, size_t capacity, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = toBuffer(buffer, capacity, format, args);
  va_end(args);
  return n;
}

std::string odFormatCDouble(double value, char conversion, int precision, const char* flags) {
  bool alt = false, plus = false, space = false;
  for (const char* f = flags ? flags : ""; *f; ++f) {
    alt |= *f == '#';
    plus |= *f == '+';
    space |= *f == ' ';
  }
  std::string s;
  formatFloating(s, value, conversion, precision, alt, plus, space);
  return s;
}
