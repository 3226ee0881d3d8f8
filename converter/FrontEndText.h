// Text helpers of the converter: conversions between the
// SDK's wide OdString, UTF-16 working strings and UTF-8 narrow text, the
// escaping used by the output writers, splitting and trimming.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sdk/runtime/base/DvCommon.h"

#include "sdk/runtime/base/OdString.h"

// UTF-16 working copies of OdString values.
std::u16string U16(const OdString& s);
OdString OdStr(const std::u16string& s);
OdString OdStr(const char16_t* s);

// The one place where text changes between UTF-8 (console, file names, documents) and
// UTF-16 (OdString and its working copies).
std::string ToUtf8(const OdString& s);
std::string ToUtf8(std::u16string_view s);
OdString FromUtf8(const std::string& s);
std::u16string Utf8ToUtf16(const std::string& s);

// Comparisons: simple case folding, then ordinal comparison (IEquals only for texts of
// the same length in bytes).
bool IEquals(const std::string& a, const std::string& b);
bool ListContains(const std::vector<std::string>& list, const std::string& text);
bool ListContainsIgnoreCase(const std::vector<std::string>& list, const std::string& text);

// Case and characters.
bool FoldToPlainLetters(OdString& text);
std::string EscapeNonAscii(const OdString& text, bool latin1, const OdString& prefix, const OdString& suffix);
void DecodeUnicodeEscapes(OdString& text);

// Splitting.
bool SplitText(const std::string& text, std::vector<std::string>& list, char delimiter);
int SplitTextByString(std::vector<std::string>& list, const std::string& delimiter, const std::string& text);
int SplitOdString(std::vector<OdString>& list, const OdString& text, const OdString& delimiter);

// Trimming: each changes its argument and returns a copy of the result.
std::string TrimLeft(std::string& text);
std::string TrimRight(std::string& text);
std::string Trim(std::string& text);
std::u16string TrimRightWide(std::u16string& text);
std::u16string TrimWide(std::u16string& text);

// Small UTF-16 helpers.
std::u16string ReplaceAll(std::u16string text, const std::u16string& from, const std::u16string& to);
std::u16string AsciiU16(const char* text);

// Narrow and UTF-16 text of the output writers.
// ";"-separated items appended to out (an empty text adds none).
void SplitList(const std::string& text, std::vector<std::string>& out);
// Letter case of ASCII letters only.
std::string LowerAscii(std::string text);
std::string UpperAscii(std::string text);
// Every occurrence of `from`, left to right, replaced by `to`; the inserted text is
// never searched again. An empty `from` changes nothing. The number of replacements.
int ReplaceAll(std::string& text, const std::string& from, const std::string& to);
int ReplaceAllW(std::u16string& text, const std::u16string& from, const std::u16string& to);
// Blanks (space, TAB, CR, LF, VT, FF) removed at both ends.
std::string TrimBlanks(const std::string& text);
// Space, TAB, CR, LF and no-break space removed at both ends.
std::u16string TrimW(const std::u16string& text);
// Through the system's one bounded formatter (the design's C library conventions).
std::string FormatC(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Number formatted with the runtime's conventions: exponents have at least three digits.
std::string FormatNumber(double value, bool fixed, int precision);
