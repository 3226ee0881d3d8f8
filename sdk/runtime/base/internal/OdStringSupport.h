// Text services the string classes build on: code-page conversion, the
// bounded formatter, case mapping and case-insensitive comparison. Internal to
// the runtime's string implementation.
#pragma once

#include <cstdarg>
#include <string>

#include "sdk/runtime/base/DvCommon.h"

namespace odstr {
// Narrow text of a code page (46: the system code page) to UTF-16; n bytes, or
// up to a NUL.
void narrowToWide(OdUInt32 codePage, const char* text, size_t n, std::u16string& out);
// UTF-16 to narrow text of a code page; n units, or up to a NUL.
void wideToNarrow(OdUInt32 codePage, const OdChar* text, size_t n, std::string& out);
// printf-style formatting; the output grows until the whole result fits.
void formatWide(std::u16string& out, const OdChar* fmt, va_list args);
void formatNarrow(std::string& out, const char* fmt, va_list args);
// Upper bound of the formatted length (the estimate the original made before
// formatting into a fixed buffer; kept for callers that size buffers).
int formatLengthWide(const OdChar* fmt, va_list args);
int formatLengthNarrow(const char* fmt, va_list args);
// Simple case folding then ordinal comparison: <0, 0, >0.
int compareIgnoreCase(const OdChar* a, size_t na, const OdChar* b, size_t nb);
// In-place case mapping (the length never changes).
void toUpper(OdChar* text, size_t n);
void toLower(OdChar* text, size_t n);
// Wide white space (the C library's wide classification on the original
// platform).
bool isWideSpace(OdChar ch);
}  // namespace odstr
