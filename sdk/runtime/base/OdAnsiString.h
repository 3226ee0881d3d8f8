// Narrow (8-bit) text value of the SDK.
//
// OdAnsiString is one pointer to the first character of a buffer; the 16-byte
// header in front of the characters (OdAnsiStringRep) holds the reference
// count (1 or more: shared; -1: locked by lockWritableBuffer, copies take the
// characters), the length, the capacity and the code page of the bytes (0:
// undefined). Copies share the buffer until one of them changes.
#pragma once

#include <atomic>
#include <cstdarg>
#include <iosfwd>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "sdk/runtime/base/OdCodePage.h"
#include "sdk/runtime/base/DvCommon.h"

class OdString;

struct OdAnsiStringRep {
  std::atomic<OdInt32> nRefs;
  OdInt32 nDataLength;
  OdInt32 nAllocLength;
  OdInt32 codePage;
  char* data() { return reinterpret_cast<char*>(this + 1); }
};
static_assert(sizeof(OdAnsiStringRep) == 16, "narrow string header is 16 bytes");

class OdAnsiString {
public:
  // --- construction -------------------------------------------------------
  OdAnsiString() noexcept : m_pchData(emptyChars()) {}
  OdAnsiString(const OdAnsiString& source);
  OdAnsiString(OdAnsiString&& source) noexcept : m_pchData(source.m_pchData) { source.m_pchData = emptyChars(); }
  OdAnsiString(const char* text);
  OdAnsiString(const char* text, int n);
  OdAnsiString(const char* text, OdCodePageId codePage);
  OdAnsiString(const char* text, int n, OdCodePageId codePage);
  OdAnsiString(char ch, int n);
  OdAnsiString(std::string_view text) : OdAnsiString(text.data(), static_cast<int>(text.size())) {}
  // The narrow form of a wide string in a code page (see constructFromString).
  OdAnsiString(const OdString& text, OdCodePageId codePage);
  explicit OdAnsiString(const OdString& text);
  ~OdAnsiString();

  // Narrow form of a wide string: its cached narrow form when the code pages
  // agree (or either is 0), else the converted characters.
  static OdAnsiString constructFromString(const OdString& text, OdUInt32 codePage);

  // --- assignment ---------------------------------------------------------
  OdAnsiString& operator=(const OdAnsiString& other) {
    assign(other);
    return *this;
  }
  OdAnsiString& operator=(OdAnsiString&& other) noexcept;
  OdAnsiString& operator=(const char* text) {
    assignChars(text);
    return *this;
  }
  OdAnsiString& operator=(char ch) {
    assignChar(ch);
    return *this;
  }
  OdAnsiString& operator=(const OdString& text) {
    assignString(text);
    return *this;
  }
  OdAnsiString& assign(const OdAnsiString& other);
  OdAnsiString& assignString(const OdString& text);
  OdAnsiString& assignChars(const char* text);
  OdAnsiString& assignChar(char ch);
  char* assignRange(int n, const char* text);

  // --- code page ----------------------------------------------------------
  OdCodePageId codepage() const { return static_cast<OdCodePageId>(getRep()->codePage); }
  OdUInt32 codePage() const { return static_cast<OdUInt32>(getRep()->codePage); }
  void setCodePage(OdUInt32 codePage);
  void setCodepage(OdCodePageId codePage) { setCodePage(codePage); }

  // --- queries ------------------------------------------------------------
  int getLength() const { return getRep()->nDataLength; }
  int getLengthA() const { return getLength(); }
  bool isEmpty() const { return getRep()->nDataLength == 0; }
  char getAt(int index) const { return m_pchData[index]; }
  template <class I, std::enable_if_t<std::is_integral_v<I>, int> = 0>
  char operator[](I index) const {
    return m_pchData[index];
  }
  const char* c_str() const { return m_pchData; }
  operator const char*() const { return m_pchData; }
  std::string_view view() const { return std::string_view(m_pchData, static_cast<size_t>(getLength())); }
  int compare(const char* text) const;
  int compare(const OdAnsiString& other) const { return compare(other.c_str()); }

  // --- append -------------------------------------------------------------
  void appendRange(int n, const char* text);
  OdAnsiString& append(const OdAnsiString& other);
  OdAnsiString& appendChars(const char* text);
  OdAnsiString& appendChar(char ch);
  OdAnsiString& operator+=(const OdAnsiString& other) { return append(other); }
  OdAnsiString& operator+=(const char* text) { return appendChars(text); }
  OdAnsiString& operator+=(char ch) { return appendChar(ch); }

  // --- substrings (keep the code page) ------------------------------------
  OdAnsiString leftPart(int n) const;
  OdAnsiString rightPart(int n) const;
  OdAnsiString midPart(int start, int n) const;
  OdAnsiString midPartFrom(int start) const;
  OdAnsiString left(int n) const { return leftPart(n); }
  OdAnsiString right(int n) const { return rightPart(n); }
  OdAnsiString mid(int start, int n) const { return midPart(start, n); }
  OdAnsiString mid(int start) const { return midPartFrom(start); }

  // --- search (index or -1) -----------------------------------------------
  int findChar(char ch) const;
  int findCharFrom(char ch, int start) const;
  int find(const char* text) const;
  int findFrom(const char* text, int start) const;
  int findLastChar(char ch) const;
  int find(char ch) const { return findChar(ch); }
  int find(char ch, int start) const { return findCharFrom(ch, start); }
  int find(const char* text, int start) const { return findFrom(text, start); }
  int reverseFind(char ch) const { return findLastChar(ch); }

  // --- in-place edits -----------------------------------------------------
  int insertChar(int index, char ch);
  int insert(int index, char ch) { return insertChar(index, ch); }
  int deleteChars(int index, int n = 1);
  int replaceChar(char from, char to);
  int removeChar(char ch);
  int replace(const char* from, const char* to);
  int replace(char from, char to) { return replaceChar(from, to); }
  int remove(char ch) { return removeChar(ch); }
  void setCharAt(int index, char ch);
  void setAt(int index, char ch) { setCharAt(index, ch); }
  OdAnsiString& toLowerCase();
  OdAnsiString& toUpperCase();
  OdAnsiString& makeLower() { return toLowerCase(); }
  OdAnsiString& makeUpper() { return toUpperCase(); }
  OdAnsiString& trimLeadingSpace();
  OdAnsiString& trimTrailingSpace();
  OdAnsiString& trimTrailingChar(char ch);
  OdAnsiString& trimLeft() { return trimLeadingSpace(); }
  OdAnsiString& trimRight() { return trimTrailingSpace(); }
  OdAnsiString& trimRight(char ch) { return trimTrailingChar(ch); }
  OdAnsiString& makeEmpty();
  OdAnsiString& empty() { return makeEmpty(); }

  // --- buffer access ------------------------------------------------------
  void makeUnique();
  char* writableBuffer(int n);
  char* bufferWithLength(int n);
  int commitBuffer(int len = -1);
  char* lockWritableBuffer();
  void unlockWritableBuffer();
  char* getBuffer(int n) { return writableBuffer(n); }
  char* getBufferSetLength(int n) { return bufferWithLength(n); }
  void releaseBuffer(int len = -1) { commitBuffer(len); }
  char* lockBuffer() { return lockWritableBuffer(); }
  void unlockBuffer() { unlockWritableBuffer(); }
  // Drops the reference; the string becomes empty.
  void release();

  // --- formatting ---------------------------------------------------------
  // printf-style formatting ("%s" narrow text, "%ls" wide text, "%I64d" and
  // "%lld" 64-bit integers, "%Lf" long double); grows until the result fits.
  OdAnsiString& format(const char* fmt, ...);
  OdAnsiString& formatV(const char* fmt, va_list args);

  int refCount() const { return getRep()->nRefs.load(std::memory_order_acquire); }
  int getAllocLength() const { return getRep()->nAllocLength; }
  OdAnsiStringRep* getRep() const { return reinterpret_cast<OdAnsiStringRep*>(m_pchData) - 1; }

  static char* emptyChars() noexcept;

private:
  friend OdAnsiString odAnsiStringConcatRaw(const char* a, int na, const char* b, int nb);
  bool isEmptyRep() const { return m_pchData == emptyChars(); }
  static char* allocateBuffer(int n);
  static void releaseRep(char* data);
  void copyBeforeWrite();

  char* m_pchData;
};

OdAnsiString odAnsiStringConcat(const OdAnsiString& a, const OdAnsiString& b);
OdAnsiString odAnsiStringConcatChar(const OdAnsiString& a, char ch);
OdAnsiString odAnsiStringConcatChars(const OdAnsiString& a, const char* text);
OdAnsiString odAnsiStringPrependChars(const char* text, const OdAnsiString& a);

inline OdAnsiString operator+(const OdAnsiString& a, const OdAnsiString& b) {
  return odAnsiStringConcat(a, b);
}
inline OdAnsiString operator+(const OdAnsiString& a, char ch) {
  return odAnsiStringConcatChar(a, ch);
}
inline OdAnsiString operator+(const OdAnsiString& a, const char* text) {
  return odAnsiStringConcatChars(a, text);
}
inline OdAnsiString operator+(const char* text, const OdAnsiString& a) {
  return odAnsiStringPrependChars(text, a);
}
inline bool operator==(const OdAnsiString& a, const OdAnsiString& b) {
  return a.compare(b) == 0;
}
inline bool operator==(const OdAnsiString& a, const char* b) {
  return a.compare(b) == 0;
}
inline bool operator!=(const OdAnsiString& a, const OdAnsiString& b) {
  return a.compare(b) != 0;
}
inline bool operator!=(const OdAnsiString& a, const char* b) {
  return a.compare(b) != 0;
}
inline bool operator<(const OdAnsiString& a, const OdAnsiString& b) {
  return a.compare(b) < 0;
}
inline bool operator>(const OdAnsiString& a, const OdAnsiString& b) {
  return a.compare(b) > 0;
}

// Writes the bytes as they are (test output and diagnostics).
void PrintTo(const OdAnsiString& text, std::ostream* os);

// Upper bound of the formatted length of a narrow format (formatV itself grows
// and retries).
int odAnsiStringFormatLength(const char* fmt, va_list args);
