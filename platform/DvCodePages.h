// Built-in code-page conversions, standing in for the national-language services
// of Windows (MultiByteToWideChar, WideCharToMultiByte, IsValidCodePage,
// IsDBCSLeadByteEx). Code pages are named by their Windows numbers: the single-byte
// ISO 8859-1..9, DOS (437, 850, 852, 855, 857, 860, 861, 863, 864, 865, 866, 869),
// Windows (874, 1250..1258), Mac Roman (10000) and US-ASCII (20127) pages, the
// double-byte 932, 936, 949, 950 and 1361 pages, and UTF-8 (65001).
//
// The pseudo numbers 0 (ANSI), 1 (OEM), 2 (Mac) and 3 (the thread's ANSI code page)
// stand for the configured code pages: ANSI 1252, OEM 437, Mac 10000.
//
// Conversions work one character at a time on tables; nothing depends on the
// locale. Bytes below 0x80 are ASCII in every code page.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dv {
constexpr uint32_t kCodePageAnsi = 0;        // CP_ACP
constexpr uint32_t kCodePageOem = 1;         // CP_OEMCP
constexpr uint32_t kCodePageMac = 2;         // CP_MACCP
constexpr uint32_t kCodePageThreadAnsi = 3;  // CP_THREAD_ACP
constexpr uint32_t kCodePageUtf8 = 65001;

// The configured ANSI and OEM code pages (1252 and 437).
uint32_t ansiCodePage();
uint32_t oemCodePage();
// Replaces the pseudo numbers 0 to 3 by the code pages they stand for.
uint32_t resolveCodePage(uint32_t codePage);

// Whether the code page is one of the built-in ones (IsValidCodePage).
bool isValidCodePage(uint32_t codePage);
// Whether the byte leads a double-byte character in the code page (IsDBCSLeadByteEx).
bool isLeadByte(uint32_t codePage, uint8_t byte);

// Decodes one character of the code page: a single byte (code < 0x100) or a lead
// and a trail byte (code = lead * 256 + trail). False when the code page does not
// map it (MultiByteToWideChar with MB_ERR_INVALID_CHARS failing). A lead byte alone
// does not decode.
bool decodeChar(uint32_t codePage, uint32_t code, char16_t& unit);

// Encodes one UTF-16 unit: returns the number of bytes (1 or 2; 2 means code holds
// lead * 256 + trail), or 0 when the code page cannot hold the unit (where
// WideCharToMultiByte would use its default character). No best-fit mappings.
int encodeChar(uint32_t codePage, char16_t unit, uint32_t& code);

// A built-in single- or double-byte code page prepared for repeated conversions;
// the same operations as above without looking the code page up each time.
class CodePageTable;
// Null for unknown code pages and for UTF-8. The pseudo numbers are resolved.
const CodePageTable* findCodePageTable(uint32_t codePage);
bool isLeadByte(const CodePageTable& table, uint8_t byte);
bool decodeChar(const CodePageTable& table, uint32_t code, char16_t& unit);
int encodeChar(const CodePageTable& table, char16_t unit, uint32_t& code);

// The UTF-16 values of the bytes 0x80..0xFF of a single-byte code page (128 entries,
// 0 = no mapping), or of the single bytes of a double-byte one; null when unknown.
const char16_t* upperHalfTable(uint32_t codePage);
}  // namespace dv
