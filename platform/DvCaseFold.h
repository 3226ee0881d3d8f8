// Case mapping and case-insensitive comparison of Unicode text.
//
// One shared implementation for every "ignore case" comparison of the system
// (the Windows CompareStringW / _wcsicmp family) and for CharUpperW/CharLowerW:
// each code point is mapped with the simple (one-to-one) Unicode case folding,
// then the texts are compared unit by unit (ordinal). Upper and lower casing use
// the simple Unicode case mappings. Nothing here depends on the locale.
//
// UTF-16 input: a surrogate pair is mapped as one code point; a lone surrogate is
// left as it is. UTF-8 input: malformed bytes compare as themselves.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dv {
// Simple case folding of one code point (the identity for most).
char32_t foldCase(char32_t c);
// Simple upper-case and lower-case mappings of one code point.
char32_t toUpperCase(char32_t c);
char32_t toLowerCase(char32_t c);

// Maps UTF-16 text in place (the length never changes).
void upperCaseUtf16(char16_t* text, size_t length);
void lowerCaseUtf16(char16_t* text, size_t length);
std::u16string upperCaseUtf16(std::u16string_view text);
std::u16string lowerCaseUtf16(std::u16string_view text);

// Compares two UTF-16 texts ignoring case: <0, 0 or >0. Lengths are in units.
int compareIgnoreCase(const char16_t* a, size_t lengthA, const char16_t* b, size_t lengthB);
inline int compareIgnoreCase(std::u16string_view a, std::u16string_view b) {
  return compareIgnoreCase(a.data(), a.size(), b.data(), b.size());
}
// NUL-terminated forms (null counts as the empty text); the second stops after
// at most maxCount units of each text.
int compareIgnoreCase(const char16_t* a, const char16_t* b);
int compareIgnoreCaseN(const char16_t* a, const char16_t* b, size_t maxCount);
inline bool equalsIgnoreCase(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && compareIgnoreCase(a, b) == 0;
}

// UTF-8 texts: folded code point by code point, then compared by UTF-16 unit
// order, so the result agrees with the UTF-16 comparison of the same texts.
int compareIgnoreCaseUtf8(std::string_view a, std::string_view b);
bool equalsIgnoreCaseUtf8(std::string_view a, std::string_view b);
std::string upperCaseUtf8(std::string_view text);
std::string lowerCaseUtf8(std::string_view text);
}  // namespace dv
