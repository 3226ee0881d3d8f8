#include "sdk/runtime/base/OdString.h"

#include <cstring>
#include <mutex>
#include <ostream>
#include <new>
#include <string>

#include "sdk/runtime/base/OdAlloc.h"
#include "sdk/runtime/base/OdAnsiString.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/base/internal/OdStringSupport.h"

namespace {
constexpr int kStaticRefs = -2;
constexpr int kLockedRefs = -1;

// Writable storage of the shared empty representation's NUL (never written
// with anything but 0).
OdChar g_emptyWide[1] = {0};
const char g_emptyNarrow[1] = {0};

// Cached forms (the wide form of a narrow-only string, the narrow form of a
// wide one) may be built on a representation shared between threads; they are
// built under this lock and published with release stores.
std::mutex& cacheMutex() {
  static std::mutex m;
  return m;
}

inline OdChar* loadWide(const OdStringRep* rep) {
  return std::atomic_ref<OdChar*>(const_cast<OdStringRep*>(rep)->unicodeBuffer).load(std::memory_order_acquire);
}
inline OdAnsiString* loadAnsi(const OdStringRep* rep) {
  return std::atomic_ref<OdAnsiString*>(const_cast<OdStringRep*>(rep)->ansiString).load(std::memory_order_acquire);
}

inline void copyUnits(OdChar* dst, const OdChar* src, int n) {
  if (n > 0) std::memmove(dst, src, static_cast<size_t>(n) * sizeof(OdChar));
}

int cmpUnits(const OdChar* a, const OdChar* b) {
  // Unsigned 16-bit units up to the first NUL of either.
  for (;; ++a, ++b) {
    const OdChar x = *a;
    const OdChar y = *b;
    if (x != y) return x < y ? -1 : 1;
    if (!x) return 0;
  }
}

bool inSet(const OdChar* set, OdChar ch) {
  for (; *set; ++set)
    if (*set == ch) return true;
  return false;
}

// A new record with a wide buffer of capacity units (length units in use).
OdStringRep* allocRep(int capacity, int length) {
  if (capacity < 0 || length < 0) throw OdError(eInvalidInput);
  if (capacity == 0) return OdString::emptyRep();
  OdChar* buf = static_cast<OdChar*>(odMemAlloc((static_cast<size_t>(capacity) + 1) * sizeof(OdChar)));
  if (!buf) throw OdError(eOutOfMemory);
  void* mem = odMemAlloc(sizeof(OdStringRep));
  if (!mem) {
    odMemFree(buf);
    throw OdError(eOutOfMemory);
  }
  OdStringRep* rep = static_cast<OdStringRep*>(mem);
  new (&rep->nRefs) std::atomic<OdInt32>(1);
  rep->nDataLength = length;
  rep->nAllocLength = capacity;
  rep->unicodeBuffer = buf;
  rep->ansiString = nullptr;
  buf[length] = 0;
  return rep;
}

inline OdStringRep* allocRep(int n) {
  return allocRep(n, n);
}

// A narrow-only record holding the given narrow form.
OdStringRep* allocNarrowRep(const OdAnsiString& narrow) {
  OdAnsiString* a = new OdAnsiString(narrow);
  void* mem = odMemAlloc(sizeof(OdStringRep));
  if (!mem) {
    delete a;
    throw OdError(eOutOfMemory);
  }
  OdStringRep* rep = static_cast<OdStringRep*>(mem);
  new (&rep->nRefs) std::atomic<OdInt32>(1);
  rep->nDataLength = 0;
  rep->nAllocLength = 0;
  rep->unicodeBuffer = nullptr;
  rep->ansiString = a;
  return rep;
}

inline bool isCounted(const OdStringRep* rep) {
  return rep->nRefs.load(std::memory_order_relaxed) >= 0 && rep != OdString::emptyRep();
}
inline bool isStatic(const OdStringRep* rep) {
  return rep->nRefs.load(std::memory_order_relaxed) == kStaticRefs;
}
inline bool isShared(const OdStringRep* rep) {
  return rep->nRefs.load(std::memory_order_acquire) > 1;
}

}  // namespace

OdStringRep OdString::s_emptyRep = {{kLockedRefs}, 0, 0, g_emptyWide, nullptr};
constinit const OdString OdString::kEmpty;

// --- release -------------------------------------------------------------------

void odStringFreeRep(OdStringRep* rep) {
  if (!rep || rep == OdString::emptyRep()) return;
  delete rep->ansiString;
  odMemFree(rep->unicodeBuffer);
  rep->nRefs.~atomic();
  odMemFree(rep);
}

int odStringReleaseRep(OdStringRep* rep) {
  if (!rep || rep == OdString::emptyRep()) return 0;
  if (isStatic(rep)) return kStaticRefs;
  const int left = rep->nRefs.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (left <= 0) odStringFreeRep(rep);
  return left;
}

OdString::~OdString() {
  OdStringRep* rep = m_pData;
  if (rep != &s_emptyRep) odStringReleaseRep(rep);
}

int OdString::release() {
  const int left = odStringReleaseRep(m_pData);
  m_pData = &s_emptyRep;
  return left;
}

// --- construction ----------------------------------------------------------------

OdString::OdString(const OdString& source) : m_pData(&s_emptyRep) {
  OdStringRep* rep = source.m_pData;
  if (rep == &s_emptyRep) return;
  if (rep->nRefs.load(std::memory_order_relaxed) >= 0) {
    rep->nRefs.fetch_add(1, std::memory_order_relaxed);
    m_pData = rep;
    return;
  }
  // Locked or static: a private copy of the characters up to the first NUL.
  const OdChar* text = source.c_str();
  const int n = odStrLen(text);
  if (n) {
    OdStringRep* copy = allocRep(n);
    copyUnits(copy->unicodeBuffer, text, n);
    m_pData = copy;
  }
}

OdString::OdString(const OdChar* text) : m_pData(&s_emptyRep) {
  const int n = odStrLen(text);
  if (n) {
    m_pData = allocRep(n);
    copyUnits(m_pData->unicodeBuffer, text, n);
  }
}

OdString::OdString(const OdChar* text, int n) : m_pData(&s_emptyRep) {
  if (n < 0 || (n && !text)) throw OdError(eInvalidInput);
  if (n) {
    m_pData = allocRep(n);
    copyUnits(m_pData->unicodeBuffer, text, n);
  }
}

OdString::OdString(OdChar ch, int n) : m_pData(&s_emptyRep) {
  if (n > 0) {
    m_pData = allocRep(n);
    for (int i = 0; i < n; ++i) m_pData->unicodeBuffer[i] = ch;
  }
}

OdString::OdString(const char* text, OdCodePageId codePage) : m_pData(&s_emptyRep) {
  if (text && *text) m_pData = allocNarrowRep(OdAnsiString(text, codePage));
}

OdString::OdString(const char* text, int n, OdCodePageId codePage) : m_pData(&s_emptyRep) {
  if (n < 0) throw OdError(eInvalidInput);
  if (text && n) m_pData = allocNarrowRep(OdAnsiString(text, n, codePage));
}

OdString::OdString(const OdAnsiString& text) : m_pData(&s_emptyRep) {
  if (!text.isEmpty()) m_pData = allocNarrowRep(text);
}

// --- cached forms -------------------------------------------------------------------

OdChar* OdString::buildWideSlow() const {
  // The conversion runs without the lock (it may reach the system services);
  // the lock only orders the publication, and a thread that lost the race
  // drops its own result.
  OdStringRep* rep = m_pData;
  const OdAnsiString* narrow = loadAnsi(rep);
  std::u16string wide;
  if (narrow) odstr::narrowToWide(narrow->codePage(), narrow->c_str(), static_cast<size_t>(narrow->getLength()), wide);
  const size_t k = wide.size() + 1;  // the terminator included
  OdChar* buf = static_cast<OdChar*>(odMemAlloc(k * sizeof(OdChar)));
  if (!buf) throw OdError(eOutOfMemory);
  copyUnits(buf, wide.data(), static_cast<int>(wide.size()));
  buf[k - 1] = 0;
  {
    std::lock_guard<std::mutex> lock(cacheMutex());
    if (OdChar* existing = loadWide(rep)) {
      odMemFree(buf);
      return existing;
    }
    rep->nDataLength = static_cast<int>(k - 1);
    rep->nAllocLength = static_cast<int>(k - 1);
    std::atomic_ref<OdChar*>(rep->unicodeBuffer).store(buf, std::memory_order_release);
  }
  return buf;
}

void OdString::dropAnsi() {
  OdStringRep* rep = m_pData;
  if (rep->ansiString && rep != &s_emptyRep) {
    delete rep->ansiString;
    rep->ansiString = nullptr;
  }
}

const char* OdString::ansiChars() const {
  OdStringRep* rep = m_pData;
  if (rep == &s_emptyRep) return g_emptyNarrow;
  if (OdAnsiString* a = loadAnsi(rep)) return a->c_str();
  if (rep->nDataLength == 0) return g_emptyNarrow;
  // Converted without the lock, published under it (see buildWideSlow).
  std::string bytes;
  odstr::wideToNarrow(kOdDefaultCodePage, rep->unicodeBuffer, static_cast<size_t>(rep->nDataLength), bytes);
  OdAnsiString* made = new OdAnsiString(bytes.data(), static_cast<int>(bytes.size()));
  made->setCodePage(kOdDefaultCodePage);
  {
    std::lock_guard<std::mutex> lock(cacheMutex());
    if (OdAnsiString* existing = loadAnsi(rep)) {
      delete made;
      return existing->c_str();
    }
    std::atomic_ref<OdAnsiString*>(rep->ansiString).store(made, std::memory_order_release);
  }
  return made->c_str();
}

int OdString::ansiLength() const {
  if (m_pData == &s_emptyRep) return 0;
  ansiChars();
  const OdAnsiString* a = loadAnsi(m_pData);
  return a ? a->getLength() : 0;
}

int OdString::compareChars(const char* text) const {
  const unsigned char* a = reinterpret_cast<const unsigned char*>(ansiChars());
  const unsigned char* b = reinterpret_cast<const unsigned char*>(text ? text : "");
  for (;; ++a, ++b) {
    if (*a != *b) return *a < *b ? -1 : 1;
    if (!*a) return 0;
  }
}

bool OdString::isEmpty() const {
  const OdStringRep* rep = m_pData;
  if (rep == &s_emptyRep) return true;
  const OdAnsiString* a = loadAnsi(rep);
  if (!loadWide(rep)) return !a || a->isEmpty();
  return rep->nDataLength == 0 && (!a || a->isEmpty());
}

// --- assignment ----------------------------------------------------------------

OdString& OdString::operator=(OdString&& other) noexcept {
  if (this != &other) {
    OdStringRep* old = m_pData;
    const bool thisLocked = old != &s_emptyRep && old->nRefs.load(std::memory_order_relaxed) < 0;
    const bool otherLocked = other.m_pData != &s_emptyRep && other.m_pData->nRefs.load(std::memory_order_relaxed) < 0;
    if (thisLocked || otherLocked) {
      // Static and locked representations are not handed over: the ordinary
      // assignment rules apply.
      try {
        assign(other);
      } catch (...) {
        // Only an allocation can fail; keep this string as it was.
      }
      return *this;
    }
    m_pData = other.m_pData;
    other.m_pData = &s_emptyRep;
    if (old != &s_emptyRep) odStringReleaseRep(old);
  }
  return *this;
}

OdString& OdString::assign(const OdString& other) {
  OdStringRep* src = other.m_pData;
  if (src == m_pData) return *this;
  if (isStatic(src)) {
    const OdChar* text = other.c_str();
    assignRange(odStrLen(text), text);
    return *this;
  }
  if (isStatic(m_pData)) m_pData = &s_emptyRep;
  if ((isCounted(m_pData) || m_pData == &s_emptyRep) && isCounted(src)) {
    src->nRefs.fetch_add(1, std::memory_order_relaxed);
    OdStringRep* old = m_pData;
    m_pData = src;
    odStringReleaseRep(old);
    return *this;
  }
  // Copy the characters into this string's own representation.
  const OdChar* wide = loadWide(src);
  const OdAnsiString* narrow = loadAnsi(src);
  if (wide || !narrow) {
    other.buildWide();
    assignRange(src->nDataLength, src->unicodeBuffer);
    return *this;
  }
  if (narrow->isEmpty()) {
    makeEmpty();
    return *this;
  }
  OdStringRep* fresh = allocNarrowRep(*narrow);
  OdStringRep* old = m_pData;
  m_pData = fresh;
  odStringReleaseRep(old);
  return *this;
}

void OdString::assignRange(int n, const OdChar* text) {
  OdStringRep* rep = m_pData;
  if (isStatic(rep)) {
    if (text == rep->unicodeBuffer) return;
    rep->unicodeBuffer = const_cast<OdChar*>(text ? text : g_emptyWide);
    rep->nDataLength = odStrLen(rep->unicodeBuffer);
    rep->nAllocLength = rep->nDataLength;
    // A narrow form made for the previous text no longer applies.
    delete rep->ansiString;
    rep->ansiString = nullptr;
    return;
  }
  if (n < 0 || (n && !text)) throw OdError(eInvalidInput);
  if (n == 0) {
    release();
    return;
  }
  if (rep != &s_emptyRep && !isShared(rep) && rep->unicodeBuffer && rep->nAllocLength >= n) {
    copyUnits(rep->unicodeBuffer, text, n);
    rep->nDataLength = n;
    rep->unicodeBuffer[n] = 0;
    dropAnsi();
    return;
  }
  // A fresh representation; the old one is released after the copy (the text
  // may lie inside it).
  OdStringRep* fresh = allocRep(n);
  copyUnits(fresh->unicodeBuffer, text, n);
  m_pData = fresh;
  odStringReleaseRep(rep);
}

OdString& OdString::assignWide(const OdChar* text) {
  assignRange(odStrLen(text), text);
  return *this;
}

OdString& OdString::assignChar(OdChar ch) {
  if (isStatic(m_pData)) m_pData = &s_emptyRep;
  OdStringRep* fresh = allocRep(1);
  fresh->unicodeBuffer[0] = ch;
  OdStringRep* old = m_pData;
  m_pData = fresh;
  odStringReleaseRep(old);
  return *this;
}

OdString& OdString::assignChars(const char* text) {
  return assign(OdString(text, kOdDefaultCodePage));
}

OdString& OdString::assignAnsiString(const OdAnsiString& text) {
  return assign(OdString(text));
}

// --- comparison --------------------------------------------------------------------

int OdString::compare(const OdString& other) const {
  if (m_pData == other.m_pData) return 0;
  const OdChar* a = c_str();
  const OdChar* b = other.c_str();
  // Equal texts (the common case of key lookups) are recognised with one
  // block comparison, terminators included; otherwise the unit loop finds the
  // order up to the first NUL.
  const int la = m_pData->nDataLength;
  if (la == other.m_pData->nDataLength && std::memcmp(a, b, (static_cast<size_t>(la) + 1) * sizeof(OdChar)) == 0)
    return 0;
  return cmpUnits(a, b);
}

int OdString::compareWide(const OdChar* text) const {
  return cmpUnits(c_str(), text ? text : g_emptyWide);
}

int OdString::iCompare(const OdString& other) const {
  const int r = odstr::compareIgnoreCase(c_str(), static_cast<size_t>(getLength()), other.c_str(),
                                         static_cast<size_t>(other.getLength()));
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int OdString::iCompare(const OdChar* text) const {
  if (!text) text = g_emptyWide;
  const int r =
      odstr::compareIgnoreCase(c_str(), static_cast<size_t>(getLength()), text, static_cast<size_t>(odStrLen(text)));
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

bool odStringEquals(const OdString& a, const OdString& b) {
  return a.compare(b) == 0;
}

bool odStringNotEquals(const OdString& a, const OdString& b) {
  return a.compare(b) != 0;
}

// --- concatenation ----------------------------------------------------------------

OdString odStringConcatRaw(const OdChar* a, int na, const OdChar* b, int nb) {
  OdString res;
  const long long total = static_cast<long long>(na) + nb;
  if (total > 0x7FFFFFFE) throw OdError(eOutOfMemory);
  if (total) {
    OdStringRep* rep = allocRep(static_cast<int>(total));
    copyUnits(rep->unicodeBuffer, a, na);
    copyUnits(rep->unicodeBuffer + na, b, nb);
    res.m_pData = rep;
  }
  return res;
}

OdString odStringConcat(const OdString& a, const OdString& b) {
  return odStringConcatRaw(a.c_str(), a.getLength(), b.c_str(), b.getLength());
}

OdString odStringConcatChar(const OdString& a, OdChar ch) {
  return odStringConcatRaw(a.c_str(), a.getLength(), &ch, 1);
}

OdString odStringConcatWide(const OdString& a, const OdChar* text) {
  return odStringConcatRaw(a.c_str(), a.getLength(), text, odStrLen(text));
}

OdString odStringPrependWide(const OdChar* text, const OdString& a) {
  return odStringConcatRaw(text, odStrLen(text), a.c_str(), a.getLength());
}

// --- append -------------------------------------------------------------------------

void OdString::appendRange(int n, const OdChar* text) {
  if (n <= 0 || !text) return;
  buildWide();
  OdStringRep* rep = m_pData;
  const int len = rep->nDataLength;
  if (static_cast<long long>(len) + n > 0x7FFFFFFE) throw OdError(eOutOfMemory);
  if (rep != &s_emptyRep && !isStatic(rep) && rep->nRefs.load(std::memory_order_acquire) <= 1 &&
      rep->nAllocLength >= len + n) {
    copyUnits(rep->unicodeBuffer + len, text, n);
    rep->nDataLength = len + n;
    rep->unicodeBuffer[len + n] = 0;
    dropAnsi();
    return;
  }
  // Grow geometrically so that appending one piece at a time stays linear.
  int capacity = len + n;
  if (rep != &s_emptyRep && !isStatic(rep) && len > 0) {
    const long long grown = static_cast<long long>(len) + len / 2;
    if (grown > capacity && grown <= 0x7FFFFFFE) capacity = static_cast<int>(grown);
  }
  OdStringRep* fresh = allocRep(capacity, len + n);
  copyUnits(fresh->unicodeBuffer, rep->unicodeBuffer, len);
  copyUnits(fresh->unicodeBuffer + len, text, n);
  m_pData = fresh;
  odStringReleaseRep(rep);
}

OdString& OdString::append(const OdString& other) {
  if (other.m_pData == m_pData) {
    const OdString copy(other);
    appendRange(copy.getLength(), copy.c_str());
  } else {
    appendRange(other.getLength(), other.c_str());
  }
  return *this;
}

OdString& OdString::appendChar(OdChar ch) {
  if (ch) appendRange(1, &ch);
  return *this;
}

OdString& OdString::appendChars(const char* text) {
  const OdString tmp(text, kOdDefaultCodePage);
  appendRange(tmp.getLength(), tmp.c_str());
  return *this;
}

OdString& OdString::appendWide(const OdChar* text) {
  appendRange(odStrLen(text), text);
  return *this;
}

// --- substrings -----------------------------------------------------------------------

void OdString::copyRangeTo(OdString& target, int n, int start, int extra) const {
  if (n < 0 || extra < 0) throw OdError(eInvalidInput);
  const long long total = static_cast<long long>(n) + extra;
  if (total > 0x7FFFFFFE) throw OdError(eOutOfMemory);
  if (total == 0) {
    target.release();
    return;
  }
  OdStringRep* rep = allocRep(static_cast<int>(total));
  copyUnits(rep->unicodeBuffer, c_str() + start, n);
  for (int i = n; i < total; ++i) rep->unicodeBuffer[i] = 0;
  OdStringRep* old = target.m_pData;
  target.m_pData = rep;
  odStringReleaseRep(old);
}

OdString OdString::leftPart(int n) const {
  const int len = getLength();
  if (n < 0) n = 0;
  if (n >= len) return *this;
  return OdString(c_str(), n);
}

OdString OdString::rightPart(int n) const {
  const int len = getLength();
  if (n < 0) n = 0;
  if (n >= len) return *this;
  return OdString(c_str() + len - n, n);
}

OdString OdString::midPart(int start, int n) const {
  const int len = getLength();
  const int s = start > 0 ? start : 0;
  if (s > len) return OdString();
  if (n < 0) n = 0;
  if (n > len - s) n = len - s;
  if (start <= 0 && s + n == len) return *this;
  return OdString(c_str() + s, n);
}

OdString OdString::midPartFrom(int start) const {
  const long long n = static_cast<long long>(getLength()) - start;
  return midPart(start, n > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(n));
}

OdString OdString::prefixWithout(const OdChar* set) const {
  const OdChar* p = c_str();
  const int len = getLength();
  if (!set || !*set) return *this;
  int i = 0;
  while (i < len && p[i] && !inSet(set, p[i])) ++i;
  return leftPart(i);
}

// --- search -------------------------------------------------------------------------

int OdString::findChar(OdChar ch) const {
  return findCharFrom(ch, 0);
}

int OdString::findCharFrom(OdChar ch, int start) const {
  const int len = getLength();
  if (start < 0) start = 0;
  if (start >= len) return -1;
  const OdChar* p = c_str();
  for (int i = start; i < len; ++i)
    if (p[i] == ch) return i;
  return -1;
}

int OdString::findWide(const OdChar* text) const {
  return findWideFrom(text, 0);
}

int OdString::findWideFrom(const OdChar* text, int start) const {
  if (!text) return -1;
  const int len = getLength();
  if (start < 0) start = 0;
  if (start > len) return -1;
  const std::u16string_view hay(c_str(), static_cast<size_t>(len));
  const size_t pos = hay.find(std::u16string_view(text), static_cast<size_t>(start));
  return pos == std::u16string_view::npos ? -1 : static_cast<int>(pos);
}

int OdString::findAnyOf(const OdChar* set) const {
  if (!set || !*set) return -1;
  const OdChar* p = c_str();
  const int len = getLength();
  for (int i = 0; i < len; ++i)
    if (inSet(set, p[i])) return i;
  return -1;
}

int OdString::findLastChar(OdChar ch) const {
  return findLastCharFrom(ch, getLength() - 1);
}

int OdString::findLastCharFrom(OdChar ch, int start) const {
  if (start < 0) return -1;
  const int len = getLength();
  if (start >= len) start = len - 1;
  const OdChar* p = c_str();
  for (int i = start; i >= 0; --i)
    if (p[i] == ch) return i;
  return -1;
}

// --- buffer access ----------------------------------------------------------------

void OdString::detachStatic() {
  // The characters belong to someone else: take a private copy.
  OdStringRep* rep = m_pData;
  const OdChar* text = rep->unicodeBuffer ? rep->unicodeBuffer : g_emptyWide;
  const int n = rep->nDataLength;
  m_pData = &s_emptyRep;
  if (n) {
    OdStringRep* fresh = allocRep(n);
    copyUnits(fresh->unicodeBuffer, text, n);
    m_pData = fresh;
  }
}

void OdString::makeUnique() {
  if (isStatic(m_pData)) {
    detachStatic();
    return;
  }
  buildWide();
  OdStringRep* rep = m_pData;
  if (rep == &s_emptyRep) return;
  const int refs = rep->nRefs.load(std::memory_order_acquire);
  if (refs > 1) {
    const int n = rep->nDataLength;
    OdStringRep* fresh = allocRep(n);
    copyUnits(fresh->unicodeBuffer, rep->unicodeBuffer, n);
    m_pData = fresh;
    odStringReleaseRep(rep);
  } else if (refs == 1) {
    dropAnsi();
  }
}

void OdString::copyBeforeWrite() {
  makeUnique();
  if (m_pData != &s_emptyRep) dropAnsi();
}

OdChar* OdString::writableBuffer(int n) {
  if (n < 0) throw OdError(eInvalidInput);
  bool wasStatic = false;
  if (isStatic(m_pData)) {
    detachStatic();
    wasStatic = true;
  }
  buildWide();
  OdStringRep* rep = m_pData;
  if (rep == &s_emptyRep && n == 0) return rep->unicodeBuffer;
  if (rep == &s_emptyRep || isShared(rep) || wasStatic || rep->nAllocLength < n) {
    const int len = rep->nDataLength;
    OdStringRep* fresh = allocRep(n > len ? n : len, len);
    copyUnits(fresh->unicodeBuffer, rep->unicodeBuffer, len);
    m_pData = fresh;
    odStringReleaseRep(rep);
  } else {
    dropAnsi();
  }
  return m_pData->unicodeBuffer;
}

OdChar* OdString::bufferWithLength(int n) {
  OdChar* buf = writableBuffer(n);
  if (m_pData != &s_emptyRep) {
    m_pData->nDataLength = n;
    buf[n] = 0;
  }
  return buf;
}

void OdString::commitBuffer(int len) {
  makeUnique();
  OdStringRep* rep = m_pData;
  if (rep == &s_emptyRep) return;
  dropAnsi();
  if (len < 0) {
    // Up to the NUL, but never past the buffer.
    len = 0;
    while (len < rep->nAllocLength && rep->unicodeBuffer[len]) ++len;
  }
  if (len > rep->nAllocLength) len = rep->nAllocLength;
  rep->nDataLength = len;
  rep->unicodeBuffer[len] = 0;
}

OdChar* OdString::lockWritableBuffer() {
  OdChar* buf = writableBuffer(0);
  if (m_pData != &s_emptyRep) m_pData->nRefs.store(kLockedRefs, std::memory_order_release);
  return buf;
}

void OdString::unlockWritableBuffer() {
  if (m_pData != &s_emptyRep && !isStatic(m_pData)) m_pData->nRefs.store(1, std::memory_order_release);
}

void OdString::prepareOverwrite(int n) {
  if (n < 0) throw OdError(eInvalidInput);
  if (isStatic(m_pData)) {
    m_pData = &s_emptyRep;
    if (n == 0) return;
  }
  OdStringRep* rep = m_pData;
  if ((rep == &s_emptyRep && n > 0) || (rep != &s_emptyRep && (isShared(rep) || rep->nAllocLength < n))) {
    OdStringRep* fresh = allocRep(n);
    m_pData = fresh;
    odStringReleaseRep(rep);
  }
}

void OdString::setStatic(OdStringRep* rep) {
  OdStringRep* old = m_pData;
  m_pData = rep ? rep : &s_emptyRep;
  odStringReleaseRep(old);
}

void OdString::initStaticRep(OdStringRep& rep, const OdChar* text) {
  new (&rep.nRefs) std::atomic<OdInt32>(kStaticRefs);
  rep.unicodeBuffer = const_cast<OdChar*>(text ? text : g_emptyWide);
  rep.nDataLength = odStrLen(rep.unicodeBuffer);
  rep.nAllocLength = rep.nDataLength;
  rep.ansiString = nullptr;
}

// --- in-place edits -------------------------------------------------------------------

int OdString::insertChar(int index, OdChar ch) {
  return insertRangeImpl(index, &ch, 1);
}

int OdString::insertRangeImpl(int index, const OdChar* text, int n) {
  buildWide();
  const int len = m_pData->nDataLength;
  if (index < 0) index = 0;
  if (index > len) index = len;
  if (static_cast<long long>(len) + n > 0x7FFFFFFE) throw OdError(eOutOfMemory);
  OdStringRep* rep = m_pData;
  const bool textInside = rep->unicodeBuffer && text >= rep->unicodeBuffer && text <= rep->unicodeBuffer + len;
  if (rep == &s_emptyRep || isStatic(rep) || isShared(rep) || rep->nAllocLength < len + n || textInside) {
    OdStringRep* fresh = allocRep(len + n);
    copyUnits(fresh->unicodeBuffer, rep->unicodeBuffer, index);
    copyUnits(fresh->unicodeBuffer + index, text, n);
    copyUnits(fresh->unicodeBuffer + index + n, rep->unicodeBuffer + index, len - index);
    m_pData = fresh;
    odStringReleaseRep(rep);
  } else {
    dropAnsi();
    OdChar* buf = rep->unicodeBuffer;
    copyUnits(buf + index + n, buf + index, len - index + 1);
    copyUnits(buf + index, text, n);
    rep->nDataLength = len + n;
  }
  return m_pData->nDataLength;
}

int OdString::insertWide(int index, const OdChar* text) {
  const int n = odStrLen(text);
  if (n == 0 || (n & 0x40000000)) return getLength();
  return insertRangeImpl(index, text, n);
}

int OdString::deleteChars(int index, int n) {
  const int len = getLength();
  if (n <= 0) return len;
  if (index < 0) index = 0;
  if (index >= len) return len;
  if (n > len - index) n = len - index;
  copyBeforeWrite();
  OdChar* buf = m_pData->unicodeBuffer;
  copyUnits(buf + index, buf + index + n, len - index - n + 1);
  m_pData->nDataLength = len - n;
  return len - n;
}

int OdString::replaceChar(OdChar from, OdChar to) {
  if (from == to) return 0;
  const int len = getLength();
  int count = 0;
  for (int i = 0; i < len; ++i) {
    if (m_pData->unicodeBuffer[i] == from) {
      if (!count) copyBeforeWrite();
      m_pData->unicodeBuffer[i] = to;
      ++count;
    }
  }
  return count;
}

int OdString::removeChar(OdChar ch) {
  const int len = getLength();
  const OdChar* p = c_str();
  int first = -1;
  for (int i = 0; i < len; ++i) {
    if (p[i] == ch) {
      first = i;
      break;
    }
  }
  if (first < 0) return 0;
  copyBeforeWrite();
  OdChar* buf = m_pData->unicodeBuffer;
  int out = first;
  for (int i = first; i < len; ++i)
    if (buf[i] != ch) buf[out++] = buf[i];
  buf[out] = 0;
  m_pData->nDataLength = out;
  return len - out;
}

int OdString::replaceWide(const OdChar* from, const OdChar* to) {
  const int nFrom = odStrLen(from);
  if (nFrom == 0) return 0;
  buildWide();
  // The patterns may lie inside this string: work from copies.
  const std::u16string pattern(from, static_cast<size_t>(nFrom));
  const std::u16string repl(to ? to : g_emptyWide);
  const int len = m_pData->nDataLength;
  const std::u16string_view hay(m_pData->unicodeBuffer, static_cast<size_t>(len));
  int count = 0;
  for (size_t pos = hay.find(pattern); pos != std::u16string_view::npos; pos = hay.find(pattern, pos + pattern.size()))
    ++count;
  if (!count) return 0;
  const long long newLen = len + (static_cast<long long>(repl.size()) - nFrom) * count;
  if (newLen > 0x7FFFFFFE) throw OdError(eOutOfMemory);
  // Built once in a new buffer (the old one is read until the copy is done).
  std::u16string result;
  result.reserve(static_cast<size_t>(newLen));
  size_t last = 0;
  for (size_t pos = hay.find(pattern); pos != std::u16string_view::npos;
       pos = hay.find(pattern, pos + pattern.size())) {
    result.append(hay.substr(last, pos - last));
    result.append(repl);
    last = pos + pattern.size();
  }
  result.append(hay.substr(last));
  OdStringRep* rep = m_pData;
  if (rep != &s_emptyRep && !isStatic(rep) && !isShared(rep) && rep->nAllocLength >= static_cast<int>(newLen)) {
    dropAnsi();
    copyUnits(rep->unicodeBuffer, result.data(), static_cast<int>(newLen));
    rep->unicodeBuffer[newLen] = 0;
    rep->nDataLength = static_cast<int>(newLen);
  } else if (newLen == 0) {
    release();
  } else {
    OdStringRep* fresh = allocRep(static_cast<int>(newLen));
    copyUnits(fresh->unicodeBuffer, result.data(), static_cast<int>(newLen));
    m_pData = fresh;
    odStringReleaseRep(rep);
  }
  return count;
}

void OdString::setCharAt(int index, OdChar ch) {
  const int len = getLength();
  DV_ASSERT(index >= 0 && index < len);
  if (index < 0 || index >= len) return;
  copyBeforeWrite();
  m_pData->unicodeBuffer[index] = ch;
}

OdString& OdString::reverseInPlace() {
  const int len = getLength();
  if (len < 2) return *this;
  copyBeforeWrite();
  OdChar* buf = m_pData->unicodeBuffer;
  for (int i = 0, j = len - 1; i < j; ++i, --j) {
    const OdChar t = buf[i];
    buf[i] = buf[j];
    buf[j] = t;
  }
  return *this;
}

OdString& OdString::toUpperCase() {
  const int len = getLength();
  if (!len) return *this;
  copyBeforeWrite();
  odstr::toUpper(m_pData->unicodeBuffer, static_cast<size_t>(len));
  return *this;
}

OdString& OdString::toLowerCase() {
  const int len = getLength();
  if (!len) return *this;
  copyBeforeWrite();
  odstr::toLower(m_pData->unicodeBuffer, static_cast<size_t>(len));
  return *this;
}

template <class Pred>
static int leadingRun(const OdChar* p, int len, Pred pred) {
  int i = 0;
  while (i < len && pred(p[i])) ++i;
  return i;
}

template <class Pred>
static int trailingStart(const OdChar* p, int len, Pred pred) {
  int i = len;
  while (i > 0 && pred(p[i - 1])) --i;
  return i;
}

void OdString::trimLeadingCount(int n) {
  if (n <= 0) return;
  const int len = getLength();
  copyBeforeWrite();
  OdChar* buf = m_pData->unicodeBuffer;
  copyUnits(buf, buf + n, len - n + 1);
  m_pData->nDataLength = len - n;
}

void OdString::trimToLength(int n) {
  const int len = getLength();
  if (n >= len) return;
  copyBeforeWrite();
  m_pData->nDataLength = n;
  m_pData->unicodeBuffer[n] = 0;
}

OdString& OdString::trimLeadingSpace() {
  trimLeadingCount(leadingRun(c_str(), getLength(), odstr::isWideSpace));
  return *this;
}

OdString& OdString::trimTrailingSpace() {
  trimToLength(trailingStart(c_str(), getLength(), odstr::isWideSpace));
  return *this;
}

OdString& OdString::trimLeadingChar(OdChar ch) {
  trimLeadingCount(leadingRun(c_str(), getLength(), [ch](OdChar c) { return c == ch; }));
  return *this;
}

OdString& OdString::trimTrailingChar(OdChar ch) {
  trimToLength(trailingStart(c_str(), getLength(), [ch](OdChar c) { return c == ch; }));
  return *this;
}

OdString& OdString::trimLeadingSet(const OdChar* set) {
  if (set && *set) trimLeadingCount(leadingRun(c_str(), getLength(), [set](OdChar c) { return inSet(set, c); }));
  return *this;
}

OdString& OdString::trimTrailingSet(const OdChar* set) {
  if (set && *set) trimToLength(trailingStart(c_str(), getLength(), [set](OdChar c) { return inSet(set, c); }));
  return *this;
}

OdString& OdString::makeEmpty() {
  OdStringRep* rep = m_pData;
  if (rep == &s_emptyRep) return *this;
  if (isStatic(rep)) {
    rep->unicodeBuffer = g_emptyWide;
    rep->nDataLength = 0;
    rep->nAllocLength = 0;
    delete rep->ansiString;
    rep->ansiString = nullptr;
    return *this;
  }
  if (loadWide(rep) && rep->nDataLength == 0 && !loadAnsi(rep)) return *this;
  release();
  return *this;
}

// --- formatting ------------------------------------------------------------------------

OdString& OdString::formatV(const OdChar* fmt, va_list args) {
  std::u16string out;
  odstr::formatWide(out, fmt, args);
  // The result is this string's own copy, also for a static representation
  // (which would otherwise be re-pointed at the temporary text).
  if (isStatic(m_pData)) m_pData = &s_emptyRep;
  assignRange(static_cast<int>(out.size()), out.data());
  return *this;
}

OdString& OdString::format(const OdChar* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  try {
    formatV(fmt, args);
  } catch (...) {
    va_end(args);
    throw;
  }
  va_end(args);
  return *this;
}

int odStringFormatLength(const OdChar* fmt, va_list args) {
  return odstr::formatLengthWide(fmt, args);
}

void PrintTo(const OdString& text, std::ostream* os) {
  std::string bytes;
  odstr::wideToNarrow(45, text.c_str(), static_cast<size_t>(text.getLength()), bytes);
  *os << '"' << bytes << '"';
}

std::ostream& operator<<(std::ostream& os, const OdString& text) {
  std::string bytes;
  odstr::wideToNarrow(45, text.c_str(), static_cast<size_t>(text.getLength()), bytes);
  return os << bytes;
}
