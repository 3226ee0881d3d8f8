#include "platform/DvCaseFold.h"

#include "platform/DvText.h"

#include <cstdint>

namespace dv {
namespace {
#include "platform/DvCaseFoldTables.inc"

inline char32_t mapWith(const uint8_t* stage1, const int32_t (*stage2)[128], char32_t c) {
  if (c >= kCaseTableLimit) return c;
  return static_cast<char32_t>(static_cast<int32_t>(c) + stage2[stage1[c >> kCaseBlockShift]][c & 127]);
}

inline bool isHighSurrogate(char16_t u) {
  return u >= 0xD800 && u <= 0xDBFF;
}
inline bool isLowSurrogate(char16_t u) {
  return u >= 0xDC00 && u <= 0xDFFF;
}

// Reads one code point (a surrogate pair or a single unit) at text[i]; advances i.
inline char32_t readUtf16(const char16_t* text, size_t length, size_t& i) {
  char16_t u = text[i++];
  if (isHighSurrogate(u) && i < length && isLowSurrogate(text[i]))
    return 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(text[i++]) - 0xDC00);
  return u;
}

template <char32_t (*Map)(char32_t)>
void mapUtf16(char16_t* text, size_t length) {
  size_t i = 0;
  while (i < length) {
    const size_t start = i;
    const char32_t c = readUtf16(text, length, i);
    const char32_t m = Map(c);
    if (m == c) continue;
    if (i - start == 1)
      text[start] = static_cast<char16_t>(m);
    else {
      text[start] = static_cast<char16_t>(0xD800 + ((m - 0x10000) >> 10));
      text[start + 1] = static_cast<char16_t>(0xDC00 + ((m - 0x10000) & 0x3FF));
    }
  }
}

// Folds the code point and yields its UTF-16 units (1 or 2) in out.
inline int foldedUnits(char32_t c, char16_t out[2]) {
  const char32_t f = foldCase(c);
  if (f < 0x10000) {
    out[0] = static_cast<char16_t>(f);
    return 1;
  }
  out[0] = static_cast<char16_t>(0xD800 + ((f - 0x10000) >> 10));
  out[1] = static_cast<char16_t>(0xDC00 + ((f - 0x10000) & 0x3FF));
  return 2;
}

// A cursor over a text that yields folded UTF-16 units one at a time.
template <typename Reader>
struct FoldedCursor {
  Reader reader;
  char16_t pending[2] = {0, 0};
  int count = 0;
  int pos = 0;
  // Next folded unit; false at the end.
  bool next(char16_t& u) {
    if (pos < count) {
      u = pending[pos++];
      return true;
    }
    char32_t c;
    if (!reader.next(c)) return false;
    count = foldedUnits(c, pending);
    pos = 1;
    u = pending[0];
    return true;
  }
};

struct Utf16Reader {
  const char16_t* text;
  size_t length;
  bool stopAtNul;
  size_t i = 0;
  bool next(char32_t& c) {
    if (i >= length || (stopAtNul && text[i] == 0)) return false;
    c = readUtf16(text, length, i);
    return true;
  }
};

// Decodes one code point of UTF-8; a malformed byte yields itself (0x80..0xFF).
inline char32_t readUtf8(std::string_view s, size_t& i) {
  const dv::Utf8Decoded d = dv::decodeUtf8(s, i);
  if (!d.valid) return static_cast<unsigned char>(s[i++]);
  i += d.length;
  return d.codePoint;
}

struct Utf8Reader {
  std::string_view text;
  size_t i = 0;
  bool next(char32_t& c) {
    if (i >= text.size()) return false;
    c = readUtf8(text, i);
    return true;
  }
};

template <typename R>
int compareCursors(FoldedCursor<R> a, FoldedCursor<R> b, size_t maxUnits = SIZE_MAX) {
  for (size_t n = 0; n < maxUnits; ++n) {
    char16_t ua = 0, ub = 0;
    const bool ha = a.next(ua);
    const bool hb = b.next(ub);
    if (!ha || !hb) return ha ? 1 : (hb ? -1 : 0);
    if (ua != ub) return ua < ub ? -1 : 1;
  }
  return 0;
}

template <char32_t (*Map)(char32_t)>
std::string mapUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const size_t start = i;
    const char32_t c = readUtf8(text, i);
    if (c >= 0x80 && i - start == 1)
      out += text[start];  // malformed byte: kept as it is
    else
      dv::appendUtf8(out, Map(c));
  }
  return out;
}
}  // namespace

char32_t foldCase(char32_t c) {
  return mapWith(kFoldStage1, kFoldStage2, c);
}
char32_t toUpperCase(char32_t c) {
  return mapWith(kUpperStage1, kUpperStage2, c);
}
char32_t toLowerCase(char32_t c) {
  return mapWith(kLowerStage1, kLowerStage2, c);
}

void upperCaseUtf16(char16_t* text, size_t length) {
  mapUtf16<toUpperCase>(text, length);
}
void lowerCaseUtf16(char16_t* text, size_t length) {
  mapUtf16<toLowerCase>(text, length);
}

std::u16string upperCaseUtf16(std::u16string_view text) {
  std::u16string s(text);
  upperCaseUtf16(s.data(), s.size());
  return s;
}

std::u16string lowerCaseUtf16(std::u16string_view text) {
  std::u16string s(text);
  lowerCaseUtf16(s.data(), s.size());
  return s;
}

int compareIgnoreCase(const char16_t* a, size_t lengthA, const char16_t* b, size_t lengthB) {
  size_t i = 0;
  const size_t common = lengthA < lengthB ? lengthA : lengthB;
  for (; i < common; ++i) {
    char16_t x = a[i], y = b[i];
    if (x == y && !isHighSurrogate(x)) continue;
    if (x >= 0xD800 && x <= 0xDFFF) break;
    if (y >= 0xD800 && y <= 0xDFFF) break;
    // Units outside the surrogate range are whole code points.
    const char32_t fx = foldCase(x), fy = foldCase(y);
    if (fx == fy) continue;
    if (fx >= 0xD800 || fy >= 0xD800) break;  // folded values that need the general ordering rules
    return fx < fy ? -1 : 1;
  }
  if (i == common) return lengthA == lengthB ? 0 : (lengthA < lengthB ? -1 : 1);
  // General case from a code-point boundary.
  FoldedCursor<Utf16Reader> ca{Utf16Reader{a + i, lengthA - i, false}};
  FoldedCursor<Utf16Reader> cb{Utf16Reader{b + i, lengthB - i, false}};
  return compareCursors(ca, cb);
}

int compareIgnoreCase(const char16_t* a, const char16_t* b) {
  static const char16_t empty[1] = {0};
  FoldedCursor<Utf16Reader> ca{Utf16Reader{a ? a : empty, SIZE_MAX, true}};
  FoldedCursor<Utf16Reader> cb{Utf16Reader{b ? b : empty, SIZE_MAX, true}};
  return compareCursors(ca, cb);
}

int compareIgnoreCaseN(const char16_t* a, const char16_t* b, size_t maxCount) {
  static const char16_t empty[1] = {0};
  if (!a) a = empty;
  if (!b) b = empty;
  // Limit each text to maxCount units (or its NUL), then compare.
  size_t na = 0, nb = 0;
  while (na < maxCount && a[na]) ++na;
  while (nb < maxCount && b[nb]) ++nb;
  return compareIgnoreCase(a, na, b, nb);
}

int compareIgnoreCaseUtf8(std::string_view a, std::string_view b) {
  FoldedCursor<Utf8Reader> ca{Utf8Reader{a}};
  FoldedCursor<Utf8Reader> cb{Utf8Reader{b}};
  return compareCursors(ca, cb);
}

bool equalsIgnoreCaseUtf8(std::string_view a, std::string_view b) {
  return compareIgnoreCaseUtf8(a, b) == 0;
}

std::string upperCaseUtf8(std::string_view text) {
  return mapUtf8<toUpperCase>(text);
}
std::string lowerCaseUtf8(std::string_view text) {
  return mapUtf8<toLowerCase>(text);
}
}  // namespace dv
