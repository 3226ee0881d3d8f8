// The one bounded printf-style formatter of the system, in a wide (UTF-16) and a
// narrow form. The result grows as needed and never overruns a buffer.
//
// Conversions: %d %i %u %x %X %o %c %s %S %p %e %E %f %F %g %G %%, with flags
// "-", "+", " ", "#", "0", a width and a precision (either may be "*").
// Length modifiers:
//   none, "l", "I32"         32-bit integers ("long" is 32 bits in this system)
//   "h", "hh"                16-bit and 8-bit integers
//   "ll", "I64", "j"         64-bit integers
//   "I", "z", "t"            pointer-sized integers
//   "L"                      long double for the floating conversions
// Text arguments:
//   wide form:   %s %ls %ws wide text (const OdChar*), %hs %S narrow text
//   narrow form: %s %hs narrow text (const char*),   %ls %ws %S wide text
//   %c is a character of the form's own width; %hc narrow, %lc %wc %C wide.
//   Narrow text is taken as UTF-8 (a byte that is no part of a valid sequence
//   counts as the character of the same value); wide text written into narrow
//   output is encoded as UTF-8. A null text prints "(null)".
// Floating output is that of the C library the system was designed with: at most
// 17 significant digits are produced, the rest is filled with zeros, and rounding
// to the requested digits rounds halves up; exponents have at least three digits
// ("1e+020", "1.500000E-007"); infinities and NaNs print as "1.#INF", "-1.#IND",
// "1.#QNAN" and "1.#SNAN" followed by the precision's digits.
// %n is not supported: its argument is skipped and nothing is written.
// An unknown conversion is written as it stands.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

#include "sdk/runtime/base/DvCommon.h"

// Wide form: replaces out by the formatted text.
void odFormatWideV(std::u16string& out, const OdChar* format, va_list args);
std::u16string odFormatWide(const OdChar* format, ...);

// Narrow form (UTF-8).
void odFormatNarrowV(std::string& out, const char* format, va_list args);
std::string odFormatNarrow(const char* format, ...);

// Into a caller's buffer of capacity elements: writes at most capacity - 1
// characters and a NUL (nothing when capacity is 0); returns the length of the
// whole formatted text, so a result >= capacity means it was cut short.
int odFormatWideToBufferV(OdChar* buffer, size_t capacity, const OdChar* format, va_list args);
int odFormatWideToBuffer(OdChar* buffer, size_t capacity, const OdChar* format, ...);
int odFormatNarrowToBufferV(char* buffer, size_t capacity, const char* format, va_list args);
int odFormatNarrowToBuffer(char* buffer, size_t capacity, const char* format, ...);

// One floating conversion as the formatter performs it ('e', 'E', 'f', 'F', 'g',
// 'G'); precision < 0 means the default 6. flags may hold '#', '+' and ' '.
std::string odFormatCDouble(double value, char conversion, int precision, const char* flags = "");
