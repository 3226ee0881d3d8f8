// Wide text value of the SDK.
//
// OdString holds UTF-16 code units and shares one reference-counted
// representation between copies until one of them changes (copy-on-write).
// Beside the wide characters a representation may keep the narrow form of the
// same text (an OdAnsiString with its code page); a string built from narrow
// text keeps only that form until wide characters are first needed.
//
// Reference count of a representation: 1 or more, shared by that many strings;
// -1 locked (a writer holds the buffer from lockWritableBuffer; copies take the
// characters) - the shared empty representation also carries -1; -2 static
// (the characters belong to someone else; see OdString::setStatic).
#pragma once

#include <atomic>
#include <cstdarg>
#include <iosfwd>
#include <string_view>
#include <type_traits>

#include "sdk/runtime/base/OdCodePage.h"
#include "sdk/runtime/base/DvCommon.h"

class OdAnsiString;

// Code page id used for narrow text that arrives without one (CP_CNT): resolved
// to the system code page at conversion time.
constexpr OdCodePageId kOdDefaultCodePage = CP_CNT;

// Representation of an OdString.
struct OdStringRep {
  std::atomic<OdInt32> nRefs;  // see the states above
  OdInt32 nDataLength;         // characters in use (without the NUL)
  OdInt32 nAllocLength;        // characters the wide buffer can hold (without the NUL)
  OdChar* unicodeBuffer;       // null while only the narrow form is held
  OdAnsiString* ansiString;    // narrow form, or null
};
typedef OdStringRep OdStringData;

class OdString {
public:
  // --- construction -------------------------------------------------------
  constexpr OdString() noexcept : m_pData(&s_emptyRep) {}
  OdString(const OdString& source);
  OdString(OdString&& source) noexcept : m_pData(source.m_pData) { source.m_pData = emptyRep(); }
  OdString(const OdChar* text);
  OdString(const OdChar* text, int n);
  OdString(OdChar ch, int n);
  OdString(std::u16string_view text) : OdString(text.data(), static_cast<int>(text.size())) {}
  // Narrow text in a code page (default: the system code page).
  OdString(const char* text, OdCodePageId codePage = kOdDefaultCodePage);
  OdString(const char* text, int n, OdCodePageId codePage);
  OdString(const OdAnsiString& text);
  ~OdString();

  // --- assignment ---------------------------------------------------------
  OdString& operator=(const OdString& other) {
    assign(other);
    return *this;
  }
  OdString& operator=(OdString&& other) noexcept;
  OdString& operator=(const OdChar* text) {
    assignWide(text);
    return *this;
  }
  OdString& operator=(OdChar ch) {
    assignChar(ch);
    return *this;
  }
  OdString& operator=(const char* text) {
    assignChars(text);
    return *this;
  }
  OdString& operator=(const OdAnsiString& text) {
    assignAnsiString(text);
    return *this;
  }

  OdString& assign(const OdString& other);
  OdString& assignWide(const OdChar* text);
  OdString& assignChar(OdChar ch);
  OdString& assignChars(const char* text);
  OdString& assignAnsiString(const OdAnsiString& text);
  // Copies n units of text (the core of every wide assignment).
  void assignRange(int n, const OdChar* text);

  // --- narrow form --------------------------------------------------------
  // The narrow characters (made from the wide ones in the default code page
  // and kept when absent).
  const char* ansiChars() const;
  int ansiLength() const;
  // Byte-by-byte comparison of the narrow form with a narrow text: -1, 0, 1.
  int compareChars(const char* text) const;

  // --- queries and comparison ---------------------------------------------
  int getLength() const {
    buildWide();
    return m_pData->nDataLength;
  }
  bool isEmpty() const;
  // The caller keeps the index inside the string.
  OdChar getAt(int index) const {
    DV_ASSERT(index >= 0 && index <= getLength());
    return wideBuffer()[index];
  }
  // Any integer index (a template, so that it wins over the pointer
  // conversion for every index type).
  template <class I, std::enable_if_t<std::is_integral_v<I>, int> = 0>
  OdChar operator[](I index) const {
    return getAt(static_cast<int>(index));
  }
  const OdChar* c_str() const { return wideBuffer(); }
  operator const OdChar*() const { return c_str(); }
  std::u16string_view view() const { return std::u16string_view(c_str(), static_cast<size_t>(getLength())); }

  // Ordinal comparison by unsigned 16-bit units up to the first NUL: -1, 0, 1.
  int compare(const OdString& other) const;
  int compareWide(const OdChar* text) const;
  int compare(const OdChar* text) const { return compareWide(text); }
  bool equalsWide(const OdChar* text) const { return compareWide(text) == 0; }
  // Comparison ignoring case (simple case folding, then ordinal): -1, 0, 1.
  int iCompare(const OdString& other) const;
  int iCompare(const OdChar* text) const;

  // --- append -------------------------------------------------------------
  void appendRange(int n, const OdChar* text);
  OdString& append(const OdString& other);
  OdString& appendChar(OdChar ch);
  OdString& appendChars(const char* text);
  OdString& appendWide(const OdChar* text);
  OdString& operator+=(const OdString& other) { return append(other); }
  OdString& operator+=(OdChar ch) { return appendChar(ch); }
  OdString& operator+=(const OdChar* text) { return appendWide(text); }
  OdString& operator+=(const char* text) { return appendChars(text); }

  // --- substrings ---------------------------------------------------------
  OdString leftPart(int n) const;
  OdString rightPart(int n) const;
  OdString midPart(int start, int n) const;
  OdString midPartFrom(int start) const;
  OdString prefixWithout(const OdChar* set) const;
  void copyRangeTo(OdString& target, int n, int start, int extra) const;
  OdString left(int n) const { return leftPart(n); }
  OdString right(int n) const { return rightPart(n); }
  OdString mid(int start, int n) const { return midPart(start, n); }
  OdString mid(int start) const { return midPartFrom(start); }
  OdString spanExcluding(const OdChar* set) const { return prefixWithout(set); }

  // --- search (index or -1) -----------------------------------------------
  int findChar(OdChar ch) const;
  int findCharFrom(OdChar ch, int start) const;
  int findWide(const OdChar* text) const;
  int findWideFrom(const OdChar* text, int start) const;
  int findAnyOf(const OdChar* set) const;
  int findLastChar(OdChar ch) const;
  int findLastCharFrom(OdChar ch, int start) const;
  int find(OdChar ch) const { return findChar(ch); }
  int find(OdChar ch, int start) const { return findCharFrom(ch, start); }
  int find(const OdChar* text) const { return findWide(text); }
  int find(const OdChar* text, int start) const { return findWideFrom(text, start); }
  int findOneOf(const OdChar* set) const { return findAnyOf(set); }
  int reverseFind(OdChar ch) const { return findLastChar(ch); }
  int reverseFind(OdChar ch, int start) const { return findLastCharFrom(ch, start); }
  int findRev(OdChar ch) const { return findLastChar(ch); }

  // --- in-place edits -----------------------------------------------------
  int insertChar(int index, OdChar ch);
  int insertWide(int index, const OdChar* text);
  int deleteChars(int index, int n = 1);
  int replaceChar(OdChar from, OdChar to);
  int removeChar(OdChar ch);
  int replaceWide(const OdChar* from, const OdChar* to);
  void setCharAt(int index, OdChar ch);
  void setAt(int index, OdChar ch) { setCharAt(index, ch); }
  OdString& reverseInPlace();
  OdString& toUpperCase();
  OdString& toLowerCase();
  OdString& trimLeadingSpace();
  OdString& trimTrailingSpace();
  OdString& trimLeadingChar(OdChar ch);
  OdString& trimTrailingChar(OdChar ch);
  OdString& trimLeadingSet(const OdChar* set);
  OdString& trimTrailingSet(const OdChar* set);
  OdString& makeEmpty();

  int insert(int index, OdChar ch) { return insertChar(index, ch); }
  int insert(int index, const OdChar* text) { return insertWide(index, text); }
  int replace(OdChar from, OdChar to) { return replaceChar(from, to); }
  int replace(const OdChar* from, const OdChar* to) { return replaceWide(from, to); }
  int remove(OdChar ch) { return removeChar(ch); }
  OdString& makeUpper() { return toUpperCase(); }
  OdString& makeLower() { return toLowerCase(); }
  OdString& makeReverse() { return reverseInPlace(); }
  OdString& trimLeft() { return trimLeadingSpace(); }
  OdString& trimRight() { return trimTrailingSpace(); }
  OdString& trimLeft(OdChar ch) { return trimLeadingChar(ch); }
  OdString& trimRight(OdChar ch) { return trimTrailingChar(ch); }
  OdString& trimLeft(const OdChar* set) { return trimLeadingSet(set); }
  OdString& trimRight(const OdChar* set) { return trimTrailingSet(set); }
  OdString& empty() { return makeEmpty(); }

  // --- buffer access ------------------------------------------------------
  // A private wide buffer of capacity at least n (length unchanged).
  OdChar* writableBuffer(int n);
  // writableBuffer(n), then length n with a NUL at n.
  OdChar* bufferWithLength(int n);
  // After writing directly into the buffer: length len (-1: up to the NUL).
  void commitBuffer(int len = -1);
  OdChar* lockWritableBuffer();
  void unlockWritableBuffer();
  void makeUnique();
  void prepareOverwrite(int n);
  OdChar* getBuffer(int n) { return writableBuffer(n); }
  OdChar* getBufferSetLength(int n) { return bufferWithLength(n); }
  void releaseBuffer(int len = -1) { commitBuffer(len); }
  OdChar* lockBuffer() { return lockWritableBuffer(); }
  void unlockBuffer() { unlockWritableBuffer(); }

  // --- formatting ---------------------------------------------------------
  // printf-style formatting into this string ("%ls"/"%s" wide text, "%hs"
  // narrow text, "%I64d"/"%lld" 64-bit integers, "%Lf" long double; see
  // OdFormat.h). The buffer grows until the whole result fits.
  OdString& format(const OdChar* fmt, ...);
  OdString& formatV(const OdChar* fmt, va_list args);

  // --- release ------------------------------------------------------------
  // Drops this string's reference; the string becomes empty. Returns the
  // count the representation had left.
  int release();

  // Points this string at a static representation whose characters belong to
  // someone else (count -2); assigning a text re-points it, copies take the
  // characters. The representation must outlive the string.
  void setStatic(OdStringRep* rep);
  // Makes rep a static representation for text (count -2).
  static void initStaticRep(OdStringRep& rep, const OdChar* text);

  // Reference count of the representation (see the states above).
  int refCount() const { return m_pData->nRefs.load(std::memory_order_acquire); }
  int getAllocLength() const {
    buildWide();
    return m_pData->nAllocLength;
  }
  const OdStringRep* rep() const { return m_pData; }
  // The cached narrow form, or null (read atomically, see wideBuffer).
  const OdAnsiString* ansiForm() const {
    return std::atomic_ref<OdAnsiString*>(m_pData->ansiString).load(std::memory_order_acquire);
  }
  bool hasAnsiForm() const { return ansiForm() != nullptr; }
  // The representation holds wide characters (false while narrow-only).
  bool hasWideForm() const {
    return std::atomic_ref<OdChar*>(m_pData->unicodeBuffer).load(std::memory_order_acquire) != nullptr;
  }

  // The shared empty string (constant-initialised, usable during static
  // initialisation of other files).
  static const OdString kEmpty;
  static OdStringRep* emptyRep() noexcept { return &s_emptyRep; }

private:
  friend class OdAnsiString;
  friend OdString odStringConcatRaw(const OdChar* a, int na, const OdChar* b, int nb);

  static OdStringRep s_emptyRep;

  bool isEmptyRep() const { return m_pData == &s_emptyRep; }
  // The wide buffer, built first for a narrow-only representation. The
  // pointer is read atomically: the wide form of a representation shared
  // between threads may be built by any of them.
  OdChar* wideBuffer() const {
    OdChar* p = std::atomic_ref<OdChar*>(m_pData->unicodeBuffer).load(std::memory_order_acquire);
    return p ? p : buildWideSlow();
  }
  void buildWide() const { wideBuffer(); }
  OdChar* buildWideSlow() const;
  void dropAnsi();
  void copyBeforeWrite();
  void detachStatic();
  int insertRangeImpl(int index, const OdChar* text, int n);
  void trimLeadingCount(int n);
  void trimToLength(int n);

  OdStringRep* m_pData;
};

typedef OdString OdStringW;

// Concatenations (a new string; a total length of 0 gives the empty string).
OdString odStringConcat(const OdString& a, const OdString& b);
OdString odStringConcatChar(const OdString& a, OdChar ch);
OdString odStringConcatWide(const OdString& a, const OdChar* text);
OdString odStringPrependWide(const OdChar* text, const OdString& a);
bool odStringEquals(const OdString& a, const OdString& b);
bool odStringNotEquals(const OdString& a, const OdString& b);

inline OdString operator+(const OdString& a, const OdString& b) {
  return odStringConcat(a, b);
}
inline OdString operator+(const OdString& a, OdChar ch) {
  return odStringConcatChar(a, ch);
}
inline OdString operator+(const OdString& a, const OdChar* text) {
  return odStringConcatWide(a, text);
}
inline OdString operator+(const OdChar* text, const OdString& a) {
  return odStringPrependWide(text, a);
}
inline bool operator==(const OdString& a, const OdString& b) {
  return odStringEquals(a, b);
}
inline bool operator==(const OdString& a, const OdChar* b) {
  return a.compareWide(b) == 0;
}
inline bool operator==(const OdChar* a, const OdString& b) {
  return b.compareWide(a) == 0;
}
inline bool operator!=(const OdString& a, const OdString& b) {
  return !odStringEquals(a, b);
}
inline bool operator!=(const OdString& a, const OdChar* b) {
  return a.compareWide(b) != 0;
}
inline bool operator!=(const OdChar* a, const OdString& b) {
  return b.compareWide(a) != 0;
}
inline bool operator<(const OdString& a, const OdString& b) {
  return a.compare(b) < 0;
}
inline bool operator>(const OdString& a, const OdString& b) {
  return a.compare(b) > 0;
}
inline bool operator<=(const OdString& a, const OdString& b) {
  return a.compare(b) <= 0;
}
inline bool operator>=(const OdString& a, const OdString& b) {
  return a.compare(b) >= 0;
}

// Writes the text as UTF-8 (test output and diagnostics).
void PrintTo(const OdString& text, std::ostream* os);
std::ostream& operator<<(std::ostream& os, const OdString& text);

// Releasing a bare representation (count semantics as ~OdString); freeing one
// unconditionally.
int odStringReleaseRep(OdStringRep* rep);
void odStringFreeRep(OdStringRep* rep);

// Upper bound of the formatted length of a wide format (kept for callers that
// size buffers; formatV itself grows and retries).
int odStringFormatLength(const OdChar* fmt, va_list args);

// Length of a NUL-terminated wide text (null: 0).
inline int odStrLen(const OdChar* text) {
  if (!text) return 0;
  const OdChar* p = text;
  while (*p) ++p;
  return static_cast<int>(p - text);
}
