#include "converter/FrontEndText.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "converter/ConsoleOutput.h"
#include "converter/RunContext.h"
#include "platform/DvCaseFold.h"
#include "platform/DvText.h"
#include "sdk/runtime/base/OdFormat.h"

std::u16string U16(const OdString& s) {
  return std::u16string(s.c_str(), static_cast<size_t>(s.getLength()));
}

OdString OdStr(const std::u16string& s) {
  if (s.empty()) return OdString();
  return OdString(s.c_str(), static_cast<int>(s.size()));
}

OdString OdStr(const char16_t* s) {
  return OdStr(std::u16string(s ? s : u""));
}

std::u16string AsciiU16(const char* text) {
  std::u16string r;
  for (; text && *text; ++text) r.push_back(static_cast<char16_t>(static_cast<unsigned char>(*text)));
  return r;
}

std::string ToUtf8(std::u16string_view s) {
  return dv::utf16ToUtf8(s);
}

// Malformed sequences (over-long forms among them) become U+FFFD.
std::u16string Utf8ToUtf16(const std::string& s) {
  return dv::utf8ToUtf16(s);
}

std::string ToUtf8(const OdString& s) {
  return ToUtf8(s.view());
}
OdString FromUtf8(const std::string& s) {
  std::u16string w = Utf8ToUtf16(s);
  size_t nul = w.find(u'\0');
  if (nul != std::u16string::npos) w.resize(nul);
  return OdStr(w);
}

// The system's one case-insensitive comparison (simple Unicode case folding, then
// ordinal comparison), for texts of the same length in bytes.
bool IEquals(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  return dv::equalsIgnoreCase(Utf8ToUtf16(a), Utf8ToUtf16(b));
}

bool ListContains(const std::vector<std::string>& list, const std::string& text) {
  for (const auto& e : list)
    if (e == text) return true;
  return false;
}

bool ListContainsIgnoreCase(const std::vector<std::string>& list, const std::string& text) {
  for (const auto& e : list)
    if (IEquals(e, text)) return true;
  return false;
}

bool FoldToPlainLetters(OdString& text) {
  std::u16string s = U16(text);
  bool changed = false;
  for (auto& c : s) {
    char16_t r = c;
    if (c >= 0xC0 && c <= 0xC5)
      r = u'A';
    else if (c >= 0xC8 && c <= 0xCB)
      r = u'E';
    else if (c >= 0xCC && c <= 0xCF)
      r = u'I';
    else if (c >= 0xD2 && c <= 0xD6)
      r = u'O';
    else if (c >= 0xD9 && c <= 0xDC)
      r = u'U';
    else if (c >= 0xE0 && c <= 0xE5)
      r = u'a';
    else if (c >= 0xE8 && c <= 0xEB)
      r = u'e';
    else if (c >= 0xEC && c <= 0xEF)
      r = u'i';
    else if (c >= 0xF2 && c <= 0xF6)
      r = u'o';
    else if (c >= 0xF9 && c <= 0xFC)
      r = u'u';
    else if (c > u'{')
      r = u'_';
    if (r != c) {
      c = r;
      changed = true;
    }
  }
  if (changed) text = OdStr(s);
  return changed;
}

static bool IsHexDigit(char32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

static unsigned HexValue(char32_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

std::string EscapeNonAscii(const OdString& text, bool latin1, const OdString& prefix, const OdString& suffix) {
  const unsigned limit = latin1 ? 255 : 127;
  std::u16string src = U16(text), pre = U16(prefix), suf = U16(suffix), built;
  std::string debugLine;
  for (char16_t c : src) {
    if (CurrentRun().debug) debugLine += std::to_string(static_cast<unsigned>(c)) + " ";
    if (c >= 32 && c <= limit) {
      built.push_back(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(c));
      built += pre;
      built += AsciiU16(hex);
      built += suf;
    }
  }
  if (CurrentRun().debug) ConsoleLine(debugLine);
  std::string narrow = ToUtf8(built);
  if (IEquals(ToUtf8(pre), "&#x")) {
    // Only a complete "\U+XXXX" escape of the SDK's text format becomes a
    // character reference; any other backslash text stays as it is.
    std::string p = ToUtf8(pre), q = ToUtf8(suf);
    std::string out;
    size_t i = 0;
    while (i < narrow.size()) {
      if (narrow[i] == '\\' && i + 6 < narrow.size() && (narrow[i + 1] == 'U' || narrow[i + 1] == 'u') &&
          narrow[i + 2] == '+' && IsHexDigit(narrow[i + 3]) && IsHexDigit(narrow[i + 4]) && IsHexDigit(narrow[i + 5]) &&
          IsHexDigit(narrow[i + 6])) {
        out += p;
        out.append(narrow, i + 3, 4);
        out += q;
        i += 7;
      } else {
        out.push_back(narrow[i]);
        ++i;
      }
    }
    narrow = out;
  }
  return narrow;
}

void DecodeUnicodeEscapes(OdString& text) {
  std::u16string s = U16(text);
  size_t from = 0;
  bool changed = false;
  for (;;) {
    size_t pos = s.find(u"\\u", from);
    if (pos == std::u16string::npos) break;
    size_t start = pos + 2;
    size_t end = std::min(start + 4, s.size());
    unsigned value = 0;
    size_t digits = 0;
    while (start + digits < end && IsHexDigit(s[start + digits])) {
      value = value * 16 + HexValue(s[start + digits]);
      ++digits;
    }
    if (digits == 0) {
      // No hexadecimal digit: not an escape; keep the text and look further on.
      from = pos + 2;
      continue;
    }
    s = s.substr(0, pos) + static_cast<char16_t>(value) + (end < s.size() ? s.substr(end) : std::u16string());
    changed = true;
    from = 0;
  }
  if (changed) text = OdStr(s);
}

bool SplitText(const std::string& text, std::vector<std::string>& list, char delimiter) {
  size_t start = 0;
  for (;;) {
    size_t p = text.find(delimiter, start);
    if (p == std::string::npos) {
      list.push_back(text.substr(start));
      break;
    }
    list.push_back(text.substr(start, p - start));
    start = p + 1;
  }
  return true;
}

int SplitTextByString(std::vector<std::string>& list, const std::string& delimiter, const std::string& text) {
  int count = 0;
  size_t start = 0;
  for (;;) {
    size_t p = delimiter.empty() ? std::string::npos : text.find(delimiter, start);
    if (p == std::string::npos) {
      list.push_back(text.substr(start));
      return count + 1;
    }
    list.push_back(text.substr(start, p - start));
    ++count;
    start = p + 1;
  }
}

int SplitOdString(std::vector<OdString>& list, const OdString& text, const OdString& delimiter) {
  std::u16string s = U16(text), d = U16(delimiter);
  if (s.empty()) return 0;
  int count = 0;
  size_t start = 0;
  for (;;) {
    size_t p = d.empty() ? std::u16string::npos : s.find(d, start);
    if (p == std::u16string::npos) {
      list.push_back(OdStr(s.substr(start)));
      return count + 1;
    }
    list.push_back(OdStr(s.substr(start, p - start)));
    ++count;
    start = p + 1;
  }
}

static bool IsNarrowSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string TrimLeft(std::string& text) {
  size_t i = 0;
  while (i < text.size() && IsNarrowSpace(text[i])) ++i;
  text.erase(0, i);
  return text;
}

std::string TrimRight(std::string& text) {
  while (!text.empty() && IsNarrowSpace(text.back())) text.pop_back();
  return text;
}

std::string Trim(std::string& text) {
  TrimRight(text);
  return TrimLeft(text);
}

static bool IsWideSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

std::u16string TrimRightWide(std::u16string& text) {
  while (!text.empty() && IsWideSpace(text.back())) text.pop_back();
  return text;
}

std::u16string TrimWide(std::u16string& text) {
  TrimRightWide(text);
  size_t i = 0;
  while (i < text.size() && IsWideSpace(text[i])) ++i;
  text.erase(0, i);
  return text;
}

std::u16string ReplaceAll(std::u16string text, const std::u16string& from, const std::u16string& to) {
  ReplaceAllW(text, from, to);
  return text;
}

namespace {
template <class Text>
int ReplaceEvery(Text& text, const Text& from, const Text& to) {
  if (from.empty()) return 0;
  int count = 0;
  size_t pos = 0;
  while ((pos = text.find(from, pos)) != Text::npos) {
    text.replace(pos, from.size(), to);
    pos += to.size();
    ++count;
  }
  return count;
}
}  // namespace

int ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  return ReplaceEvery(text, from, to);
}

void SplitList(const std::string& text, std::vector<std::string>& out) {
  if (text.empty()) return;
  size_t start = 0;
  for (;;) {
    size_t p = text.find(';', start);
    if (p == std::string::npos) {
      out.push_back(text.substr(start));
      break;
    }
    out.push_back(text.substr(start, p - start));
    start = p + 1;
  }
}

std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::string UpperAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

int ReplaceAllW(std::u16string& text, const std::u16string& from, const std::u16string& to) {
  return ReplaceEvery(text, from, to);
}

static bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string TrimBlanks(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  return text.substr(b, e - b);
}

std::u16string TrimW(const std::u16string& text) {
  size_t b = 0, e = text.size();
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0xA0; };
  while (b < e && blank(text[b])) ++b;
  while (e > b && blank(text[e - 1])) --e;
  return text.substr(b, e - b);
}

// Through the system's one bounded formatter (the design's C library conventions).
std::string FormatC(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string out;
  odFormatNarrowV(out, format, args);
  va_end(args);
  return out;
}

std::string FormatNumber(double value, bool fixed, int precision) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (precision < 0) precision = 6;
  if (precision > 40) precision = 40;
  return odFormatCDouble(value, fixed ? 'f' : 'g', precision);
}
