// Paged in-memory streams.
//
// The stream's bytes live in a doubly linked list of equal-sized pages, so it
// grows without moving written data; a seek walks from the nearest of the
// first, current and last page. A memory stream never creates a file.
#pragma once

#include <cstring>

#include "sdk/runtime/base/OdAlloc.h"
#include "sdk/runtime/streams/OdStreamBuf.h"

class OdMemoryStream : public OdStreamBuf {
public:
  DV_RX_DECLARE_CLASS(OdMemoryStream);

  // Operations after those of OdStreamBuf, in this order.
  virtual OdUInt32 pageDataSize() const = 0;
  // Sets the bytes per page; only before the first page exists (later calls,
  // and a size of 0, change nothing).
  virtual void setPageDataSize(OdUInt32 pageDataSize) = 0;
  // Makes the capacity at least reserveSize bytes.
  virtual void reserve(OdUInt64 reserveSize) = 0;

  // A new memory stream with the given page data size (one reference).
  static OdSmartPtr<OdMemoryStream> createNew(OdUInt32 pageDataSize = 0x800);

  // "MemoryStream_" + a new GUID text + ".TMP" (a label only, no file).
  OdString fileName() override;
};
typedef OdSmartPtr<OdMemoryStream> OdMemoryStreamPtr;

// Empty base for users of the paged buffer that are no streams.
class OdMemoryStreamDummyBase {
public:
  virtual ~OdMemoryStreamDummyBase() = default;
};

// The paged buffer over a base (OdStreamBuf, OdMemoryStream or
// OdMemoryStreamDummyBase).
template <class TBase>
class OdMemoryStreamImpl : public TBase {
  struct Page {
    Page* next;
    Page* prev;
    OdUInt64 start;
    OdUInt8* data() { return reinterpret_cast<OdUInt8*>(this + 1); }
  };

public:
  OdMemoryStreamImpl() = default;
  ~OdMemoryStreamImpl() override { freePagesFrom(m_pFirst); }
  OdMemoryStreamImpl(const OdMemoryStreamImpl&) = delete;
  OdMemoryStreamImpl& operator=(const OdMemoryStreamImpl&) = delete;

  OdUInt32 pageDataSize() const { return m_pageDataSize; }
  void setPageDataSize(OdUInt32 size) {
    // Every page must have one size: the size is fixed once a page exists.
    if (m_numPages == 0 && size > 0) m_pageDataSize = size;
  }
  void reserve(OdUInt64 reserveSize) {
    while (capacity() < reserveSize) addPage();
  }

  bool isEof() { return m_position >= m_end; }
  OdUInt64 tell() { return m_position; }
  OdUInt64 length() { return m_end; }

  void rewind() {
    m_position = 0;
    m_pCurrent = m_pFirst;
  }

  OdUInt64 seek(OdInt64 offset, OdDb::FilerSeekType seekType) {
    OdUInt64 target;
    switch (static_cast<int>(seekType)) {
      case OdDb::kSeekFromStart:
        target = static_cast<OdUInt64>(offset);
        if (target == 0) {
          rewind();
          return 0;
        }
        break;
      case OdDb::kSeekFromCurrent:
        target = m_position + static_cast<OdUInt64>(offset);
        break;
      case OdDb::kSeekFromEnd:
        target = m_end + static_cast<OdUInt64>(offset);
        break;
      default:
        ::odThrowError(eInvalidInput);
    }
    if (target == m_position) return m_position;
    if (target > m_end)  // also a target before the start (unsigned wrap)
      ::odThrowError(eEndOfFile);
    m_pCurrent = pageOf(target);
    m_position = target;
    return m_position;
  }

  OdUInt8 readByte() {
    if (m_position >= m_end) ::odThrowError(eEndOfFile);
    OdUInt8 value = m_pCurrent->data()[offsetInPage(m_position)];
    ++m_position;
    if (offsetInPage(m_position) == 0) m_pCurrent = m_pCurrent->next;
    return value;
  }

  void readBytes(void* buffer, OdUInt32 numBytes) {
    if (numBytes == 0) return;
    if (m_position + numBytes > m_end || m_position + numBytes < m_position) ::odThrowError(eEndOfFile);
    OdUInt8* out = static_cast<OdUInt8*>(buffer);
    OdUInt64 remaining = numBytes;
    OdUInt32 offset = offsetInPage(m_position);
    Page* page = m_pCurrent;
    while (remaining > 0) {
      OdUInt64 chunk = odmin(remaining, static_cast<OdUInt64>(m_pageDataSize - offset));
      std::memcpy(out, page->data() + offset, static_cast<size_t>(chunk));
      out += chunk;
      remaining -= chunk;
      offset += static_cast<OdUInt32>(chunk);
      if (offset == m_pageDataSize) {
        page = page->next;
        offset = 0;
      }
    }
    m_position += numBytes;
    m_pCurrent = page;
  }

  void writeByte(OdUInt8 value) {
    if (!m_pCurrent) addPage();  // becomes current: the position is at the capacity
    m_pCurrent->data()[offsetInPage(m_position)] = value;
    ++m_position;
    if (m_position > m_end) m_end = m_position;
    if (offsetInPage(m_position) == 0) m_pCurrent = m_pCurrent->next;
  }

  void writeBytes(const void* buffer, OdUInt32 numBytes) {
    if (numBytes == 0) return;
    // Make sure every page exists first: a failed allocation leaves the
    // position, the end and the data as they were (appended pages stay).
    reserve(m_position + numBytes);
    const OdUInt8* in = static_cast<const OdUInt8*>(buffer);
    OdUInt64 remaining = numBytes;
    OdUInt32 offset = offsetInPage(m_position);
    Page* page = m_pCurrent;
    while (remaining > 0) {
      OdUInt64 chunk = odmin(remaining, static_cast<OdUInt64>(m_pageDataSize - offset));
      std::memcpy(page->data() + offset, in, static_cast<size_t>(chunk));
      in += chunk;
      remaining -= chunk;
      offset += static_cast<OdUInt32>(chunk);
      if (offset == m_pageDataSize) {
        page = page->next;
        offset = 0;
      }
    }
    m_position += numBytes;
    m_pCurrent = page;
    if (m_position > m_end) m_end = m_position;
  }

  void truncate() {
    if (!m_pCurrent) return;  // the position is at the capacity, which equals the end
    Page* rest = m_pCurrent->next;
    m_pCurrent->next = nullptr;
    m_pLast = m_pCurrent;
    m_end = m_position;
    freePagesFrom(rest);
  }

  // Counts for tests and callers that size buffers.
  OdUInt64 numPages() const { return m_numPages; }
  OdUInt64 capacity() const { return m_numPages * m_pageDataSize; }

private:
  OdUInt32 offsetInPage(OdUInt64 position) const { return static_cast<OdUInt32>(position % m_pageDataSize); }

  void addPage() {
    Page* page = static_cast<Page*>(::odMemAlloc(sizeof(Page) + m_pageDataSize));
    if (!page) ::odThrowError(eOutOfMemory);
    page->next = nullptr;
    page->prev = m_pLast;
    page->start = m_pLast ? m_pLast->start + m_pageDataSize : 0;
    if (m_pLast)
      m_pLast->next = page;
    else
      m_pFirst = page;
    m_pLast = page;
    if (!m_pCurrent) m_pCurrent = page;
    ++m_numPages;
  }

  void freePagesFrom(Page* page) {
    while (page) {
      Page* next = page->next;
      ::odMemFree(page);
      --m_numPages;
      page = next;
    }
    if (m_numPages == 0) m_pFirst = m_pLast = m_pCurrent = nullptr;
  }

  // The page holding the position (null when the position is the capacity),
  // walked from the nearest of the first, current and last page.
  Page* pageOf(OdUInt64 position) const {
    OdUInt64 start = position - position % m_pageDataSize;
    if (start >= capacity()) return nullptr;
    Page* from = m_pFirst;
    OdUInt64 distance = start;
    OdUInt64 lastDistance = m_pLast->start - start;
    if (lastDistance < distance) {
      from = m_pLast;
      distance = lastDistance;
    }
    if (m_pCurrent) {
      OdUInt64 s = m_pCurrent->start;
      OdUInt64 currentDistance = s > start ? s - start : start - s;
      if (currentDistance < distance) from = m_pCurrent;
    }
    while (from->start < start) from = from->next;
    while (from->start > start) from = from->prev;
    return from;
  }

  OdUInt64 m_numPages = 0;
  Page* m_pFirst = nullptr;
  Page* m_pCurrent = nullptr;
  Page* m_pLast = nullptr;
  OdUInt64 m_position = 0;
  OdUInt64 m_end = 0;
  OdUInt32 m_pageDataSize = 8192;
};

// The stream forms: the virtual operations of the interfaces forward to the
// paged buffer.
template <class TInterface>
class OdMemoryStreamOver : public OdMemoryStreamImpl<TInterface> {
  typedef OdMemoryStreamImpl<TInterface> Impl;

public:
  bool isEof() override { return Impl::isEof(); }
  OdUInt64 tell() override { return Impl::tell(); }
  OdUInt64 length() override { return Impl::length(); }
  void truncate() override { Impl::truncate(); }
  void rewind() override { Impl::rewind(); }
  OdUInt64 seek(OdInt64 offset, OdDb::FilerSeekType seekType) override { return Impl::seek(offset, seekType); }
  OdUInt8 readByte() override { return Impl::readByte(); }
  void readBytes(void* buffer, OdUInt32 numBytes) override { Impl::readBytes(buffer, numBytes); }
  void writeByte(OdUInt8 value) override { Impl::writeByte(value); }
  void writeBytes(const void* buffer, OdUInt32 numBytes) override { Impl::writeBytes(buffer, numBytes); }
};

// A plain memory stream (empty file name).
typedef OdMemoryStreamOver<OdStreamBuf> OdPlainMemoryStream;

// The memory stream made by OdMemoryStream::createNew.
class OdMemoryStreamObject : public OdMemoryStreamOver<OdMemoryStream> {
  typedef OdMemoryStreamImpl<OdMemoryStream> Impl;

public:
  OdUInt32 pageDataSize() const override { return Impl::pageDataSize(); }
  void setPageDataSize(OdUInt32 size) override { Impl::setPageDataSize(size); }
  void reserve(OdUInt64 reserveSize) override { Impl::reserve(reserveSize); }
};
