#include "platform/DvText.h"

#include <cstdint>

namespace dv {
Utf8Decoded decodeUtf8(std::string_view text, size_t position) {
  Utf8Decoded result;
  const uint8_t lead = static_cast<uint8_t>(text[position]);
  if (lead < 0x80) {
    result.codePoint = lead;
    result.valid = true;
    return result;
  }
  size_t extra = 0;
  uint32_t cp = 0;
  uint32_t min = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
    cp = lead & 0x1F;
    min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    cp = lead & 0x0F;
    min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    cp = lead & 0x07;
    min = 0x10000;
  } else {
    // C0 and C1 only start over-long forms; F5..FF start values above U+10FFFF;
    // 80..BF continue a sequence and start none.
    result.codePoint = 0xFFFD;
    return result;
  }
  size_t j = 1;
  for (; j <= extra && position + j < text.size(); ++j) {
    const uint8_t next = static_cast<uint8_t>(text[position + j]);
    if ((next & 0xC0) != 0x80) break;
    cp = (cp << 6) | (next & 0x3F);
  }
  result.length = j;
  if (j <= extra || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    result.codePoint = 0xFFFD;
    return result;
  }
  result.codePoint = cp;
  result.valid = true;
  return result;
}

void appendUtf8(std::string& out, char32_t codePoint) {
  uint32_t cp = codePoint;
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80)
    out.push_back(static_cast<char>(cp));
  else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

namespace {
void appendUtf16(std::u16string& out, char32_t cp) {
  if (cp >= 0x10000) {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  } else
    out.push_back(static_cast<char16_t>(cp));
}

// Decodes the whole text; false at the first malformed sequence when strict.
bool decodeAll(std::string_view text, std::u16string& out, bool strict) {
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const Utf8Decoded d = decodeUtf8(text, i);
    if (!d.valid && strict) return false;
    appendUtf16(out, d.codePoint);
    i += d.length;
  }
  return true;
}
}  // namespace

std::u16string utf8ToUtf16(std::string_view text) {
  std::u16string out;
  decodeAll(text, out, false);
  return out;
}

std::optional<std::u16string> utf8ToUtf16Checked(std::string_view text) {
  std::u16string out;
  if (!decodeAll(text, out, true)) return std::nullopt;
  return out;
}

bool isValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const Utf8Decoded d = decodeUtf8(text, i);
    if (!d.valid) return false;
    i += d.length;
  }
  return true;
}

std::string utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    appendUtf8(out, cp);
  }
  return out;
}
}  // namespace dv
