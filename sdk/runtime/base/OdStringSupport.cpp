#include "sdk/runtime/base/internal/OdStringSupport.h"

#include "platform/DvCaseFold.h"
#include "sdk/runtime/base/OdCodePage.h"
#include "sdk/runtime/base/OdFormat.h"

namespace odstr {

void narrowToWide(OdUInt32 codePage, const char* text, size_t n, std::u16string& out) {
  out.clear();
  if (!text || !n) return;
  odCpNarrowToWide(static_cast<OdCodePageId>(codePage), text, n, out);
}

void wideToNarrow(OdUInt32 codePage, const OdChar* text, size_t n, std::string& out) {
  out.clear();
  if (!text || !n) return;
  odCpWideToNarrow(static_cast<OdCodePageId>(codePage), text, n, out);
}

void formatWide(std::u16string& out, const OdChar* fmt, va_list args) {
  if (!fmt) {
    out.clear();
    return;
  }
  odFormatWideV(out, fmt, args);
}

void formatNarrow(std::string& out, const char* fmt, va_list args) {
  if (!fmt) {
    out.clear();
    return;
  }
  odFormatNarrowV(out, fmt, args);
}

namespace {
template <class C>
long long textLen(const C* p) {
  long long n = 0;
  while (p[n]) ++n;
  return n;
}

template <class C>
int formatLengthImpl(const C* fmt, va_list args) {
  if (!fmt) return 0;
  const bool wideFormat = sizeof(C) == 2;
  const long long literal = wideFormat ? 2 : 1;
  va_list ap;
  va_copy(ap, args);
  long long total = 0;
  for (const C* p = fmt; *p; ++p) {
    if (*p != '%') {
      total += literal;
      continue;
    }
    ++p;
    if (*p == '%') {
      total += literal;
      continue;
    }
    long long item = 0;
    for (; *p == '-' || *p == '+' || *p == '0' || *p == ' ' || *p == '#'; ++p)
      if (*p == '#') item += 2;
    long long width = 0;
    if (*p == '*') {
      width = va_arg(ap, int);
      if (width < 0) width = -width;
      ++p;
    } else {
      for (; *p >= '0' && *p <= '9'; ++p) width = width * 10 + (*p - '0');
    }
    long long precision = 0;
    if (*p == '.') {
      ++p;
      if (*p == '*') {
        precision = va_arg(ap, int);
        if (precision < 0) precision = 0;
        ++p;
      } else {
        for (; *p >= '0' && *p <= '9'; ++p) precision = precision * 10 + (*p - '0');
      }
    }
    bool is64 = false;
    bool longDouble = false;
    int textWidth = 0;  // 0: the format's own, 1: narrow, 2: wide
    for (;;) {
      if (*p == 'I' && p[1] == '6' && p[2] == '4') {
        is64 = true;
        p += 3;
      } else if (*p == 'I' && p[1] == '3' && p[2] == '2') {
        p += 3;
      } else if (*p == 'l' && p[1] == 'l') {
        is64 = true;
        p += 2;
      } else if (*p == 'h') {
        textWidth = 1;
        ++p;
      } else if (*p == 'l' || *p == 'w') {
        textWidth = 2;
        ++p;
      } else if (*p == 'L') {
        longDouble = true;
        ++p;
      } else if (*p == 'F' || *p == 'N') {
        ++p;
      } else {
        break;
      }
    }
    const C conv = *p;
    if (!conv) break;
    switch (conv) {
      case 'c':
      case 'C':
        (void)va_arg(ap, int);
        item = 2;
        if (precision && precision < item) item = precision;
        if (width > item) item = width;
        break;
      case 's':
      case 'S': {
        bool wideArg;
        if (textWidth)
          wideArg = textWidth == 2;
        else
          wideArg = (conv == 's') == wideFormat;
        const void* v = va_arg(ap, const void*);
        if (!v)
          item = 6;
        else if (wideArg)
          item = textLen(static_cast<const OdChar*>(v));
        else
          item = textLen(static_cast<const char*>(v));
        if (item < 1) item = 1;
        if (precision && precision < item) item = precision;
        if (width > item) item = width;
        break;
      }
      case 'd':
      case 'i':
      case 'o':
      case 'u':
      case 'x':
      case 'X':
        if (is64)
          (void)va_arg(ap, long long);
        else
          (void)va_arg(ap, int);
        item = width + precision > 32 ? width + precision : 32;
        break;
      case 'e':
      case 'E':
      case 'g':
      case 'G':
        if (longDouble)
          (void)va_arg(ap, long double);
        else
          (void)va_arg(ap, double);
        item = width + precision > 128 ? width + precision : 128;
        break;
      case 'f':
        if (longDouble)
          (void)va_arg(ap, long double);
        else
          (void)va_arg(ap, double);
        item = precision + 319 > 128 ? precision + 319 : 128;
        break;
      case 'p':
        (void)va_arg(ap, void*);
        item = width + precision > 32 ? width + precision : 32;
        break;
      case 'n':
        (void)va_arg(ap, void*);
        item = 0;
        break;
      default:
        item = 0;
        break;
    }
    total += item;
    if (total > 0x7FFFFFF0) total = 0x7FFFFFF0;
  }
  va_end(ap);
  return static_cast<int>(total);
}
}  // namespace

int formatLengthWide(const OdChar* fmt, va_list args) {
  return formatLengthImpl(fmt, args);
}

int formatLengthNarrow(const char* fmt, va_list args) {
  return formatLengthImpl(fmt, args);
}

int compareIgnoreCase(const OdChar* a, size_t na, const OdChar* b, size_t nb) {
  // Fast path over the common prefix: equal units, and pairs of ASCII units
  // (whose simple case folding is the ASCII lower case). The first other
  // difference is left to the shared comparison, started one unit earlier
  // after a high surrogate so that pairs stay whole.
  const size_t n = na < nb ? na : nb;
  size_t i = 0;
  for (; i < n; ++i) {
    OdChar x = a[i];
    OdChar y = b[i];
    if (x == y) continue;
    if (x >= 0x80 || y >= 0x80) break;
    if (x >= 'A' && x <= 'Z') x = static_cast<OdChar>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<OdChar>(y + 32);
    if (x != y) return x < y ? -1 : 1;
  }
  if (i == n) return na == nb ? 0 : (na < nb ? -1 : 1);
  if (i > 0 && a[i - 1] >= 0xD800 && a[i - 1] < 0xDC00) --i;
  return dv::compareIgnoreCase(a + i, na - i, b + i, nb - i);
}

void toUpper(OdChar* text, size_t n) {
  dv::upperCaseUtf16(text, n);
}

void toLower(OdChar* text, size_t n) {
  dv::lowerCaseUtf16(text, n);
}

bool isWideSpace(OdChar ch) {
  if ((ch >= 0x09 && ch <= 0x0D) || ch == 0x20) return true;
  if (ch < 0x85) return false;
  switch (ch) {
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      return true;
    default:
      return ch >= 0x2000 && ch <= 0x200A;
  }
}

}  // namespace odstr
