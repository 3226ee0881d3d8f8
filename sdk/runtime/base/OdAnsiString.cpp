#include "sdk/runtime/base/OdAnsiString.h"

#include <cctype>
#include <new>
#include <ostream>
#include <string>

#include "sdk/runtime/base/OdAlloc.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/base/OdString.h"
#include "sdk/runtime/base/internal/OdStringSupport.h"

namespace {
// The shared empty header followed by its NUL.
struct EmptyAnsi {
  OdAnsiStringRep rep;
  char nul[4];
};
EmptyAnsi g_emptyAnsi = {{{-1}, 0, 0, 0}, {0, 0, 0, 0}};

inline OdAnsiStringRep* repOf(char* data) {
  return reinterpret_cast<OdAnsiStringRep*>(data) - 1;
}

inline int textLength(const char* text) {
  return text ? static_cast<int>(std::strlen(text)) : 0;
}

inline void copyBytes(char* dst, const char* src, int n) {
  if (n > 0) std::memmove(dst, src, static_cast<size_t>(n));
}

constexpr int kMaxLength = 0x7FFFFFF0 - static_cast<int>(sizeof(OdAnsiStringRep));

}  // namespace

char* OdAnsiString::emptyChars() noexcept {
  return g_emptyAnsi.rep.data();
}

// A buffer of capacity n holding length n (NUL at n), count 1, code page 0.
char* OdAnsiString::allocateBuffer(int n) {
  if (n < 0) throw OdError(eInvalidInput);
  if (n == 0) return emptyChars();
  if (n > kMaxLength) throw OdError(eOutOfMemory);
  void* mem = odMemAlloc(sizeof(OdAnsiStringRep) + static_cast<size_t>(n) + 1);
  if (!mem) throw OdError(eOutOfMemory);
  OdAnsiStringRep* rep = static_cast<OdAnsiStringRep*>(mem);
  new (&rep->nRefs) std::atomic<OdInt32>(1);
  rep->nDataLength = n;
  rep->nAllocLength = n;
  rep->codePage = 0;
  rep->data()[n] = 0;
  return rep->data();
}

void OdAnsiString::releaseRep(char* data) {
  if (data == emptyChars()) return;
  OdAnsiStringRep* rep = repOf(data);
  // A locked buffer (-1) and the last reference free the block.
  if (rep->nRefs.fetch_sub(1, std::memory_order_acq_rel) <= 1) {
    rep->nRefs.~atomic();
    odMemFree(rep);
  }
}

OdAnsiString::~OdAnsiString() {
  releaseRep(m_pchData);
}

void OdAnsiString::release() {
  char* old = m_pchData;
  m_pchData = emptyChars();
  releaseRep(old);
}

// --- construction -----------------------------------------------------------------

OdAnsiString::OdAnsiString(const OdAnsiString& source) : m_pchData(emptyChars()) {
  OdAnsiStringRep* rep = source.getRep();
  if (rep->nRefs.load(std::memory_order_relaxed) >= 0) {
    rep->nRefs.fetch_add(1, std::memory_order_relaxed);
    m_pchData = source.m_pchData;
    return;
  }
  // Locked (or the empty header): a private copy up to the first NUL, code
  // page 0.
  const int n = textLength(source.m_pchData);
  if (n) {
    m_pchData = allocateBuffer(n);
    copyBytes(m_pchData, source.m_pchData, n);
  }
}

OdAnsiString::OdAnsiString(const char* text) : m_pchData(emptyChars()) {
  const int n = textLength(text);
  if (n) {
    m_pchData = allocateBuffer(n);
    copyBytes(m_pchData, text, n);
  }
}

OdAnsiString::OdAnsiString(const char* text, int n) : m_pchData(emptyChars()) {
  if (n < 0 || (n && !text)) throw OdError(eInvalidInput);
  if (n) {
    m_pchData = allocateBuffer(n);
    copyBytes(m_pchData, text, n);
  }
}

OdAnsiString::OdAnsiString(const char* text, OdCodePageId codePage) : OdAnsiString(text) {
  if (!isEmpty()) getRep()->codePage = static_cast<OdInt32>(codePage);
}

OdAnsiString::OdAnsiString(const char* text, int n, OdCodePageId codePage) : OdAnsiString(text, n) {
  if (n) getRep()->codePage = static_cast<OdInt32>(codePage);
}

OdAnsiString::OdAnsiString(char ch, int n) : m_pchData(emptyChars()) {
  if (n > 0) {
    m_pchData = allocateBuffer(n);
    std::memset(m_pchData, static_cast<unsigned char>(ch), static_cast<size_t>(n));
  }
}

OdAnsiString::OdAnsiString(const OdString& text, OdCodePageId codePage) : m_pchData(emptyChars()) {
  *this = constructFromString(text, codePage);
}

OdAnsiString::OdAnsiString(const OdString& text) : m_pchData(emptyChars()) {
  assignString(text);
}

OdAnsiString OdAnsiString::constructFromString(const OdString& text, OdUInt32 codePage) {
  OdAnsiString res;
  const OdAnsiString* narrow = text.ansiForm();
  if (narrow && (narrow->codePage() == codePage || narrow->codePage() == 0 || codePage == 0)) {
    res.assign(*narrow);
    return res;
  }
  std::string bytes;
  odstr::wideToNarrow(codePage, text.c_str(), static_cast<size_t>(text.getLength()), bytes);
  res.assignRange(static_cast<int>(bytes.size()), bytes.data());
  if (!res.isEmpty()) res.getRep()->codePage = static_cast<OdInt32>(codePage);
  return res;
}

// --- assignment ------------------------------------------------------------------------

OdAnsiString& OdAnsiString::operator=(OdAnsiString&& other) noexcept {
  if (this != &other) {
    if ((getRep()->nRefs.load(std::memory_order_relaxed) < 0 && !isEmptyRep()) ||
        (other.getRep()->nRefs.load(std::memory_order_relaxed) < 0 && !other.isEmptyRep())) {
      // A locked buffer keeps its memory and its lock: copy the characters.
      try {
        assign(other);
      } catch (...) {}
      return *this;
    }
    char* old = m_pchData;
    m_pchData = other.m_pchData;
    other.m_pchData = emptyChars();
    releaseRep(old);
  }
  return *this;
}

OdAnsiString& OdAnsiString::assign(const OdAnsiString& other) {
  if (other.m_pchData == m_pchData) return *this;
  const bool thisLocked = !isEmptyRep() && getRep()->nRefs.load(std::memory_order_relaxed) < 0;
  const bool srcLocked = other.getRep()->nRefs.load(std::memory_order_relaxed) < 0;
  if (thisLocked || srcLocked || other.isEmptyRep()) {
    assignRange(other.getLength(), other.m_pchData);
  } else {
    other.getRep()->nRefs.fetch_add(1, std::memory_order_relaxed);
    char* old = m_pchData;
    m_pchData = other.m_pchData;
    releaseRep(old);
  }
  return *this;
}

OdAnsiString& OdAnsiString::assignString(const OdString& text) {
  if (const OdAnsiString* narrow = text.ansiForm()) {
    assign(*narrow);
    return *this;
  }
  std::string bytes;
  odstr::wideToNarrow(46, text.c_str(), static_cast<size_t>(text.getLength()), bytes);
  assignRange(static_cast<int>(bytes.size()), bytes.data());
  return *this;
}

OdAnsiString& OdAnsiString::assignChars(const char* text) {
  assignRange(textLength(text), text);
  return *this;
}

OdAnsiString& OdAnsiString::assignChar(char ch) {
  OdAnsiStringRep* rep = getRep();
  if (isEmptyRep() || rep->nRefs.load(std::memory_order_acquire) > 1 || rep->nAllocLength < 1) {
    char* fresh = allocateBuffer(1);
    char* old = m_pchData;
    m_pchData = fresh;
    releaseRep(old);
  }
  m_pchData[0] = ch;
  m_pchData[1] = 0;
  getRep()->nDataLength = 1;
  return *this;
}

char* OdAnsiString::assignRange(int n, const char* text) {
  if (n < 0 || (n && !text)) throw OdError(eInvalidInput);
  OdAnsiStringRep* rep = getRep();
  if (isEmptyRep() || rep->nRefs.load(std::memory_order_acquire) > 1 || rep->nAllocLength < n) {
    if (n == 0) {
      release();
      return m_pchData;
    }
    // The old buffer is released after the copy (the text may lie inside).
    char* fresh = allocateBuffer(n);
    copyBytes(fresh, text, n);
    char* old = m_pchData;
    m_pchData = fresh;
    releaseRep(old);
    return m_pchData;
  }
  copyBytes(m_pchData, text, n);
  rep->nDataLength = n;
  m_pchData[n] = 0;
  return m_pchData;
}

void OdAnsiString::setCodePage(OdUInt32 codePage) {
  if (isEmptyRep()) {
    // An empty string gets a private empty buffer that can carry the code page.
    char* fresh = allocateBuffer(1);
    fresh[0] = 0;
    repOf(fresh)->nDataLength = 0;
    m_pchData = fresh;
  } else {
    // A shared buffer is copied first: the other strings keep their code page.
    makeUnique();
  }
  getRep()->codePage = static_cast<OdInt32>(codePage);
}

// --- comparison ------------------------------------------------------------------------

int OdAnsiString::compare(const char* text) const {
  const int r = std::strcmp(m_pchData, text ? text : "");
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// --- append ------------------------------------------------------------------------------

void OdAnsiString::appendRange(int n, const char* text) {
  if (n <= 0 || !text) return;
  OdAnsiStringRep* rep = getRep();
  const int len = rep->nDataLength;
  if (static_cast<long long>(len) + n > kMaxLength) throw OdError(eOutOfMemory);
  if (!isEmptyRep() && rep->nRefs.load(std::memory_order_acquire) <= 1 && rep->nAllocLength >= len + n) {
    copyBytes(m_pchData + len, text, n);
    rep->nDataLength = len + n;
    m_pchData[len + n] = 0;
    return;
  }
  char* fresh = allocateBuffer(len + n);
  copyBytes(fresh, m_pchData, len);
  copyBytes(fresh + len, text, n);
  repOf(fresh)->codePage = rep->codePage;
  char* old = m_pchData;
  m_pchData = fresh;
  releaseRep(old);
}

OdAnsiString& OdAnsiString::append(const OdAnsiString& other) {
  if (other.m_pchData == m_pchData) {
    const OdAnsiString copy(other);
    appendRange(copy.getLength(), copy.m_pchData);
  } else {
    appendRange(other.getLength(), other.m_pchData);
  }
  return *this;
}

OdAnsiString& OdAnsiString::appendChars(const char* text) {
  appendRange(textLength(text), text);
  return *this;
}

OdAnsiString& OdAnsiString::appendChar(char ch) {
  appendRange(1, &ch);
  return *this;
}

OdAnsiString odAnsiStringConcatRaw(const char* a, int na, const char* b, int nb) {
  OdAnsiString res;
  const long long total = static_cast<long long>(na) + nb;
  if (total > kMaxLength) throw OdError(eOutOfMemory);
  if (total) {
    char* buf = OdAnsiString::allocateBuffer(static_cast<int>(total));
    copyBytes(buf, a, na);
    copyBytes(buf + na, b, nb);
    res.m_pchData = buf;
  }
  return res;
}

OdAnsiString odAnsiStringConcat(const OdAnsiString& a, const OdAnsiString& b) {
  return odAnsiStringConcatRaw(a.c_str(), a.getLength(), b.c_str(), b.getLength());
}

OdAnsiString odAnsiStringConcatChar(const OdAnsiString& a, char ch) {
  return odAnsiStringConcatRaw(a.c_str(), a.getLength(), &ch, 1);
}

OdAnsiString odAnsiStringConcatChars(const OdAnsiString& a, const char* text) {
  return odAnsiStringConcatRaw(a.c_str(), a.getLength(), text, textLength(text));
}

OdAnsiString odAnsiStringPrependChars(const char* text, const OdAnsiString& a) {
  return odAnsiStringConcatRaw(text, textLength(text), a.c_str(), a.getLength());
}

// --- substrings ----------------------------------------------------------------------------

namespace {
OdAnsiString partWithCodePage(const char* text, int n, OdInt32 codePage) {
  OdAnsiString res(text, n);
  if (n) res.getRep()->codePage = codePage;
  return res;
}
}  // namespace

OdAnsiString OdAnsiString::leftPart(int n) const {
  const int len = getLength();
  if (n < 0) n = 0;
  if (n >= len) return *this;
  return partWithCodePage(m_pchData, n, getRep()->codePage);
}

OdAnsiString OdAnsiString::rightPart(int n) const {
  const int len = getLength();
  if (n < 0) n = 0;
  if (n >= len) return *this;
  return partWithCodePage(m_pchData + len - n, n, getRep()->codePage);
}

OdAnsiString OdAnsiString::midPart(int start, int n) const {
  const int len = getLength();
  const int s = start > 0 ? start : 0;
  if (s > len) return OdAnsiString();
  if (n < 0) n = 0;
  if (n > len - s) n = len - s;
  if (start <= 0 && s + n == len) return *this;
  return partWithCodePage(m_pchData + s, n, getRep()->codePage);
}

OdAnsiString OdAnsiString::midPartFrom(int start) const {
  const long long n = static_cast<long long>(getLength()) - start;
  return midPart(start, n > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(n));
}

// --- search ----------------------------------------------------------------------------------

int OdAnsiString::findChar(char ch) const {
  return findCharFrom(ch, 0);
}

int OdAnsiString::findCharFrom(char ch, int start) const {
  const int len = getLength();
  if (start < 0) start = 0;
  if (start >= len) return -1;
  const void* p = std::memchr(m_pchData + start, ch, static_cast<size_t>(len - start));
  return p ? static_cast<int>(static_cast<const char*>(p) - m_pchData) : -1;
}

int OdAnsiString::find(const char* text) const {
  return findFrom(text, 0);
}

int OdAnsiString::findFrom(const char* text, int start) const {
  if (!text) return -1;
  const int len = getLength();
  if (start < 0) start = 0;
  if (start > len) return -1;
  const size_t pos = view().find(std::string_view(text), static_cast<size_t>(start));
  return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

int OdAnsiString::findLastChar(char ch) const {
  for (int i = getLength() - 1; i >= 0; --i)
    if (m_pchData[i] == ch) return i;
  return -1;
}

// --- buffer access --------------------------------------------------------------------------

void OdAnsiString::makeUnique() {
  OdAnsiStringRep* rep = getRep();
  if (isEmptyRep() || rep->nRefs.load(std::memory_order_acquire) <= 1) return;
  const int len = rep->nDataLength;
  char* fresh = allocateBuffer(len);
  copyBytes(fresh, m_pchData, len + 1);
  if (fresh != emptyChars()) repOf(fresh)->codePage = rep->codePage;
  char* old = m_pchData;
  m_pchData = fresh;
  releaseRep(old);
}

void OdAnsiString::copyBeforeWrite() {
  makeUnique();
}

char* OdAnsiString::writableBuffer(int n) {
  if (n < 0) throw OdError(eInvalidInput);
  OdAnsiStringRep* rep = getRep();
  if (isEmptyRep() ? n > 0 : (rep->nRefs.load(std::memory_order_acquire) > 1 || rep->nAllocLength < n)) {
    const int len = rep->nDataLength;
    char* fresh = allocateBuffer(n > len ? n : len);
    copyBytes(fresh, m_pchData, len);
    fresh[len] = 0;
    repOf(fresh)->nDataLength = len;
    repOf(fresh)->codePage = rep->codePage;
    char* old = m_pchData;
    m_pchData = fresh;
    releaseRep(old);
  }
  return m_pchData;
}

char* OdAnsiString::bufferWithLength(int n) {
  char* buf = writableBuffer(n);
  if (!isEmptyRep()) {
    getRep()->nDataLength = n;
    buf[n] = 0;
    getRep()->codePage = 0;
  }
  return buf;
}

int OdAnsiString::commitBuffer(int len) {
  makeUnique();
  if (isEmptyRep()) return 0;
  OdAnsiStringRep* rep = getRep();
  if (len < 0) {
    len = 0;
    while (len < rep->nAllocLength && m_pchData[len]) ++len;
  }
  if (len > rep->nAllocLength) len = rep->nAllocLength;
  rep->nDataLength = len;
  m_pchData[len] = 0;
  return len;
}

char* OdAnsiString::lockWritableBuffer() {
  char* buf = writableBuffer(0);
  if (!isEmptyRep()) getRep()->nRefs.store(-1, std::memory_order_release);
  return buf;
}

void OdAnsiString::unlockWritableBuffer() {
  if (!isEmptyRep()) getRep()->nRefs.store(1, std::memory_order_release);
}

// --- in-place edits ------------------------------------------------------------------------------

int OdAnsiString::insertChar(int index, char ch) {
  const int len = getLength();
  if (index < 0) index = 0;
  if (index > len) index = len;
  OdAnsiStringRep* rep = getRep();
  if (isEmptyRep() || rep->nRefs.load(std::memory_order_acquire) > 1 || rep->nAllocLength < len + 1) {
    char* fresh = allocateBuffer(len + 1);
    copyBytes(fresh, m_pchData, index);
    fresh[index] = ch;
    copyBytes(fresh + index + 1, m_pchData + index, len - index);
    repOf(fresh)->codePage = rep->codePage;
    char* old = m_pchData;
    m_pchData = fresh;
    releaseRep(old);
  } else {
    copyBytes(m_pchData + index + 1, m_pchData + index, len - index + 1);
    m_pchData[index] = ch;
    rep->nDataLength = len + 1;
  }
  return len + 1;
}

int OdAnsiString::deleteChars(int index, int n) {
  const int len = getLength();
  if (n <= 0) return len;
  if (index < 0) index = 0;
  if (index >= len) return len;
  if (n > len - index) n = len - index;
  makeUnique();
  copyBytes(m_pchData + index, m_pchData + index + n, len - index - n + 1);
  getRep()->nDataLength = len - n;
  return len - n;
}

int OdAnsiString::replaceChar(char from, char to) {
  if (from == to) return 0;
  int count = 0;
  const int len = getLength();
  for (int i = 0; i < len; ++i) {
    if (m_pchData[i] == from) {
      if (!count) makeUnique();
      m_pchData[i] = to;
      ++count;
    }
  }
  return count;
}

int OdAnsiString::removeChar(char ch) {
  const int first = findChar(ch);
  if (first < 0) return 0;
  makeUnique();
  const int len = getLength();
  int out = first;
  for (int i = first; i < len; ++i)
    if (m_pchData[i] != ch) m_pchData[out++] = m_pchData[i];
  m_pchData[out] = 0;
  getRep()->nDataLength = out;
  return len - out;
}

int OdAnsiString::replace(const char* from, const char* to) {
  const int nFrom = textLength(from);
  if (nFrom == 0) return 0;
  const std::string pattern(from, static_cast<size_t>(nFrom));
  const std::string repl(to ? to : "");
  const std::string_view hay = view();
  int count = 0;
  for (size_t pos = hay.find(pattern); pos != std::string_view::npos; pos = hay.find(pattern, pos + pattern.size()))
    ++count;
  if (!count) return 0;
  const long long newLen = getLength() + (static_cast<long long>(repl.size()) - nFrom) * count;
  if (newLen > kMaxLength) throw OdError(eOutOfMemory);
  std::string result;
  result.reserve(static_cast<size_t>(newLen));
  size_t last = 0;
  for (size_t pos = hay.find(pattern); pos != std::string_view::npos; pos = hay.find(pattern, pos + pattern.size())) {
    result.append(hay.substr(last, pos - last));
    result.append(repl);
    last = pos + pattern.size();
  }
  result.append(hay.substr(last));
  const OdInt32 cp = getRep()->codePage;
  assignRange(static_cast<int>(result.size()), result.data());
  if (!isEmptyRep()) getRep()->codePage = cp;
  return count;
}

void OdAnsiString::setCharAt(int index, char ch) {
  DV_ASSERT(index >= 0 && index < getLength());
  if (index < 0 || index >= getLength()) return;
  makeUnique();
  m_pchData[index] = ch;
}

OdAnsiString& OdAnsiString::toLowerCase() {
  if (isEmpty()) return *this;
  makeUnique();
  // Bytes of the C locale: only the ASCII letters change.
  for (int i = 0; i < getLength(); ++i) {
    const unsigned char c = static_cast<unsigned char>(m_pchData[i]);
    if (c >= 'A' && c <= 'Z') m_pchData[i] = static_cast<char>(c + 32);
  }
  return *this;
}

OdAnsiString& OdAnsiString::toUpperCase() {
  if (isEmpty()) return *this;
  makeUnique();
  for (int i = 0; i < getLength(); ++i) {
    const unsigned char c = static_cast<unsigned char>(m_pchData[i]);
    if (c >= 'a' && c <= 'z') m_pchData[i] = static_cast<char>(c - 32);
  }
  return *this;
}

OdAnsiString& OdAnsiString::trimLeadingSpace() {
  const int len = getLength();
  int n = 0;
  while (n < len && m_pchData[n] == ' ') ++n;
  if (n) {
    makeUnique();
    copyBytes(m_pchData, m_pchData + n, len - n + 1);
    getRep()->nDataLength = len - n;
  }
  return *this;
}

OdAnsiString& OdAnsiString::trimTrailingSpace() {
  return trimTrailingChar(' ');
}

OdAnsiString& OdAnsiString::trimTrailingChar(char ch) {
  const int len = getLength();
  int n = len;
  while (n > 0 && m_pchData[n - 1] == ch) --n;
  if (n != len) {
    makeUnique();
    m_pchData[n] = 0;
    getRep()->nDataLength = n;
  }
  return *this;
}

OdAnsiString& OdAnsiString::makeEmpty() {
  if (getLength() == 0) return *this;
  OdAnsiStringRep* rep = getRep();
  if (rep->nRefs.load(std::memory_order_acquire) < 0) {
    rep->nDataLength = 0;
    m_pchData[0] = 0;
    return *this;
  }
  release();
  return *this;
}

// --- formatting ------------------------------------------------------------------------------------

OdAnsiString& OdAnsiString::formatV(const char* fmt, va_list args) {
  std::string out;
  odstr::formatNarrow(out, fmt, args);
  assignRange(static_cast<int>(out.size()), out.data());
  return *this;
}

OdAnsiString& OdAnsiString::format(const char* fmt, ...) {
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

int odAnsiStringFormatLength(const char* fmt, va_list args) {
  return odstr::formatLengthNarrow(fmt, args);
}

void PrintTo(const OdAnsiString& text, std::ostream* os) {
  *os << '"' << text.view() << '"';
}
