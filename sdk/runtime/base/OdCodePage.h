// Code pages of the SDK: ids and names, conversion of whole texts and of single
// characters between a code page and UTF-16, UTF-8 in both directions, the escape
// forms that carry characters a code page cannot hold, and small lookups.
//
// Escapes inside narrow text:
//   "\U+XXXX"  one UTF-16 unit (four hexadecimal digits, either case);
//   "\M+NXXXX" a double-byte code (lead byte in the high 8 bits) of the code page
//              of language digit N (1 ansi_932, 2 ansi_950, 3 ansi_949,
//              4 ansi_1361, 5 ansi_936).
// Escapes written here use upper-case letters and digits.
//
// Id 46 (CP_CNT) stands for the system code page, replaced on entry to every
// conversion by the system services' code page. Ids above 45 are looked up as
// row 0. The aliases 22, 24, 25, 26 and 31 convert as their canonical ids.
//
// The whole-text conversions fill std strings here; they hold the text without
// the terminating NUL (c_str() supplies it).
#pragma once

#include <string>
#include <string_view>

#include "sdk/runtime/base/OdResult.h"
#include "sdk/runtime/base/DvCommon.h"

enum OdCodePageId : OdUInt32 {
  CP_UNDEFINED = 0,
  CP_ASCII = 1,
  CP_8859_1 = 2,
  CP_8859_2 = 3,
  CP_8859_3 = 4,
  CP_8859_4 = 5,
  CP_8859_5 = 6,
  CP_8859_6 = 7,
  CP_8859_7 = 8,
  CP_8859_8 = 9,
  CP_8859_9 = 10,
  CP_DOS437 = 11,
  CP_DOS850 = 12,
  CP_DOS852 = 13,
  CP_DOS855 = 14,
  CP_DOS857 = 15,
  CP_DOS860 = 16,
  CP_DOS861 = 17,
  CP_DOS863 = 18,
  CP_DOS864 = 19,
  CP_DOS865 = 20,
  CP_DOS869 = 21,
  CP_DOS932 = 22,
  CP_MACINTOSH = 23,
  CP_BIG5 = 24,
  CP_KSC5601 = 25,
  CP_JOHAB = 26,
  CP_DOS866 = 27,
  CP_ANSI_1250 = 28,
  CP_ANSI_1251 = 29,
  CP_ANSI_1252 = 30,
  CP_GB2312 = 31,
  CP_ANSI_1253 = 32,
  CP_ANSI_1254 = 33,
  CP_ANSI_1255 = 34,
  CP_ANSI_1256 = 35,
  CP_ANSI_1257 = 36,
  CP_ANSI_874 = 37,
  CP_ANSI_932 = 38,
  CP_ANSI_936 = 39,
  CP_ANSI_949 = 40,
  CP_ANSI_950 = 41,
  CP_ANSI_1361 = 42,
  CP_ANSI_1200 = 43,
  CP_ANSI_1258 = 44,
  CP_UTF_8 = 45,
  CP_CNT = 46  // stands for the system code page
};

// --- system code page ------------------------------------------------------
// The code page id 46 is replaced by. The system services install their own
// source; until then it is CP_ANSI_1252. A source returning CP_CNT means "no
// system services" (46 then stays 46 and converts as row 0).
typedef OdCodePageId (*OdCpSystemCodePageFn)();
void odCpSetSystemCodePageSource(OdCpSystemCodePageFn source);
OdCodePageId odCpSystemCodePage();

// --- table -----------------------------------------------------------------
void odCpInitTable();
void odCpReinitTable();
void odCpShutdown();

// One row of the table (immutable once built).
struct OdCodePageRecord {
  const OdChar* upperHalf;   // 128 units for the bytes 0x80..0xFF (0: no mapping)
  OdCodePageId id;           // row 43 reports id 0
  const OdChar* name;        // "undefined", "ascii", "iso8859_1", ...
  OdUInt32 windowsCodePage;  // 0: none
  bool fallbackReady;
  bool ownTable;  // upperHalf is a table of the row's own
};
// The row of an id (row 0 for ids above 45; id 46 is not resolved here).
const OdCodePageRecord& odCpRecord(OdUInt32 id);
// Name of the row ("undefined" for ids above 45).
const OdChar* odCpName(OdUInt32 id);

// --- lookups ---------------------------------------------------------------
OdCodePageId odCpCanonical(OdCodePageId id);
OdUInt32 odCpToWindowsCodePage(OdCodePageId id);
OdCodePageId odCpFromWindowsCodePage(OdUInt32 windowsCodePage);
OdCodePageId odCpFromMifDigit(OdChar digit);
// The language digit ('1'..'5') of a double-byte id, 0 for the others.
OdChar odCpToMifDigit(OdCodePageId id);
OdCodePageId odCpFromCharset(OdUInt32 charset);
OdUInt32 odCpRtlCharset(OdChar unit);
// The part of a path after its last "\" or "/".
std::u16string_view odCpFileNamePart(std::u16string_view path);
OdCodePageId odCpFromBigFont(std::u16string_view path);
bool odCpIsLeadByte(OdUInt8 byte, OdCodePageId id);
bool odCpIsUsable(OdCodePageId id);

// --- single characters -----------------------------------------------------
// code: a single byte, or lead byte * 256 + trail byte.
OdResult odCpDecodeChar(OdUInt32 code, OdCodePageId id, OdChar& unit);
OdResult odCpEncodeChar(OdChar unit, OdCodePageId id, OdUInt32& code, bool tryAnsi = false);
OdResult odCpEncodeCharByFontLink(OdChar unit, OdCodePageId id, OdUInt32& code);

// --- whole texts -----------------------------------------------------------
// Stop after length elements or at a NUL. Never fail: characters that do not
// convert travel as escapes (or as their raw code).
void odCpNarrowToWide(OdCodePageId id, const char* bytes, size_t length, std::u16string& units);
void odCpWideToNarrow(OdCodePageId id, const OdChar* units, size_t length, std::string& bytes);
// Length 0 means up to the NUL. True when the input was well-formed UTF-8.
bool odCpUtf8ToWide(const char* bytes, size_t length, std::u16string& units);
// Count 0 means up to the NUL.
void odCpWideToUtf8(const OdChar* units, size_t count, std::string& bytes);
// Replaces "\U+XXXX" and decodable "\M+NXXXX" escapes by their characters.
std::u16string odCpExpandEscapes(std::u16string_view text);

// When text begins with "\U+XXXX" ("U" or "u", hexadecimal digits of either case)
// stores the unit and returns true; else returns false and leaves unit alone.
bool odParseUnicodeEscapeWide(const OdChar* text, OdChar& unit);

// --- checksums -------------------------------------------------------------
// Sum over the characters, position i from 1, of i * the byte as signed 8-bit
// (narrow) or the unit as unsigned 16-bit (wide).
double odTextChecksumNarrow(const char* text, size_t length);
double odTextChecksumWide(const OdChar* text, size_t length);
