// Growable copy-on-write array.
//
// OdArray<T, A> is one pointer to the first element of a buffer; the 16-byte
// header in front (OdArrayBuffer) holds the reference count, the grow length,
// the capacity (physical length) and the number of elements in use (logical
// length). Copies share the buffer until one of them writes.
//
// Allocator policies: OdMemoryAllocator moves elements with memory copies and
// grows in place by re-allocation (for types that can be copied bytewise);
// OdObjectsAllocator constructs, copies and destroys element by element. The
// default policy is chosen by the element type.
//
// Growth: a grow length g above 0 makes capacities multiples of g; g at most 0
// grows by -g percent of the current length (default -200: at least triple).
#pragma once

#include <algorithm>
#include <atomic>
#include <cstring>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <utility>

#include "sdk/runtime/base/OdAlloc.h"
#include "sdk/runtime/base/OdError.h"

struct OdArrayBuffer {
  std::atomic<OdInt32> m_nRefCounter;
  OdInt32 m_nGrowBy;
  OdUInt32 m_nAllocated;
  OdUInt32 m_nLength;

  // The shared empty buffer: never freed, never written.
  static OdArrayBuffer g_empty_array_buffer;
};
typedef OdArrayBuffer OdArrayBufferHeader;
static_assert(sizeof(OdArrayBuffer) == 16, "array header is 16 bytes");

[[noreturn]] void odArrayThrowInvalidIndex();
[[noreturn]] void odArrayThrow(OdResult code);

// Plain-data policy: bytewise copies, re-allocation in place allowed.
template <class T>
class OdMemoryAllocator {
public:
  static constexpr bool kUseRealloc = true;
  static void copy(T* dst, const T* src, size_t n) {
    if (n) std::memcpy(static_cast<void*>(dst), static_cast<const void*>(src), n * sizeof(T));
  }
  static void copyConstruct(T* dst, const T* src, size_t n) { copy(dst, src, n); }
  static void move(T* dst, const T* src, size_t n) {
    if (n) std::memmove(static_cast<void*>(dst), static_cast<const void*>(src), n * sizeof(T));
  }
  static void moveConstruct(T* dst, T* src, size_t n) { move(dst, src, n); }
  static void constructn(T* p, size_t n, const T& value) {
    for (size_t i = 0; i < n; ++i) p[i] = value;
  }
  static void defaultConstruct(T* p, size_t n) {
    for (size_t i = 0; i < n; ++i) ::new (static_cast<void*>(p + i)) T();
  }
  static void destroy(T*, size_t) {}
};

// Object policy: constructors, assignments and destructors per element.
template <class T>
class OdObjectsAllocator {
public:
  static constexpr bool kUseRealloc = false;
  static void copy(T* dst, const T* src, size_t n) {
    for (size_t i = 0; i < n; ++i) dst[i] = src[i];
  }
  // Each constructing operation destroys what it built when an element's
  // constructor throws, leaving the destination raw again.
  static void copyConstruct(T* dst, const T* src, size_t n) {
    size_t i = 0;
    try {
      for (; i < n; ++i) ::new (static_cast<void*>(dst + i)) T(src[i]);
    } catch (...) {
      destroy(dst, i);
      throw;
    }
  }
  // Moves n constructed elements within one buffer (dst and src may overlap);
  // dst elements beyond the constructed range are raw memory.
  static void move(T* dst, const T* src, size_t n) {
    if (dst < src || dst >= src + n) {
      for (size_t i = 0; i < n; ++i) dst[i] = src[i];
    } else {
      for (size_t i = n; i-- > 0;) dst[i] = src[i];
    }
  }
  // Constructs n elements at dst from src (raw destination), leaving src as
  // moved-from objects.
  static void moveConstruct(T* dst, T* src, size_t n) {
    if constexpr (std::is_nothrow_move_constructible_v<T>) {
      for (size_t i = 0; i < n; ++i) ::new (static_cast<void*>(dst + i)) T(std::move(src[i]));
    } else {
      copyConstruct(dst, src, n);  // the source stays intact if a copy throws
    }
  }
  static void constructn(T* p, size_t n, const T& value) {
    size_t i = 0;
    try {
      for (; i < n; ++i) ::new (static_cast<void*>(p + i)) T(value);
    } catch (...) {
      destroy(p, i);
      throw;
    }
  }
  static void defaultConstruct(T* p, size_t n) {
    size_t i = 0;
    try {
      for (; i < n; ++i) ::new (static_cast<void*>(p + i)) T();
    } catch (...) {
      destroy(p, i);
      throw;
    }
  }
  // Destroys from the last element to the first.
  static void destroy(T* p, size_t n) {
    while (n--) p[n].~T();
  }
};

// Default policy of an element type: bytewise for trivially copyable types.
template <class T>
using OdDefaultArrayAllocator =
    std::conditional_t<std::is_trivially_copyable_v<T>, OdMemoryAllocator<T>, OdObjectsAllocator<T>>;

template <class T, class A = OdDefaultArrayAllocator<T>>
class OdArray {
public:
  typedef OdUInt32 size_type;
  typedef T value_type;
  typedef T* iterator;
  typedef const T* const_iterator;
  typedef T& reference;
  typedef const T& const_reference;

  // --- construction -------------------------------------------------------
  OdArray() noexcept : m_pData(emptyData()) {}
  // Capacity n, grow length g, no elements.
  explicit OdArray(size_type physicalLength, int growLength = 8) : m_pData(emptyData()) {
    m_pData = allocate(physicalLength, growLength, true);
  }
  OdArray(const OdArray& source) noexcept : m_pData(source.m_pData) { addRefBuffer(buffer()); }
  OdArray(OdArray&& source) noexcept : m_pData(source.m_pData) { source.m_pData = emptyData(); }
  OdArray(std::initializer_list<T> items) : m_pData(emptyData()) {
    if (items.size()) {
      reserve(static_cast<size_type>(items.size()));
      insert(end_non_const(), items.begin(), items.end());
    }
  }
  ~OdArray() { releaseBuffer(buffer()); }

  OdArray& operator=(const OdArray& source) noexcept {
    if (source.m_pData != m_pData) {
      addRefBuffer(source.buffer());
      OdArrayBuffer* old = buffer();
      m_pData = source.m_pData;
      releaseBuffer(old);
    }
    return *this;
  }
  OdArray& operator=(OdArray&& source) noexcept {
    if (this != &source) {
      OdArrayBuffer* old = buffer();
      m_pData = source.m_pData;
      source.m_pData = emptyData();
      releaseBuffer(old);
    }
    return *this;
  }

  // --- sizes ---------------------------------------------------------------
  size_type size() const { return buffer()->m_nLength; }
  size_type length() const { return buffer()->m_nLength; }
  size_type logicalLength() const { return buffer()->m_nLength; }
  size_type physicalLength() const { return buffer()->m_nAllocated; }
  size_type capacity() const { return buffer()->m_nAllocated; }
  bool isEmpty() const { return buffer()->m_nLength == 0; }
  bool empty() const { return isEmpty(); }
  int growLength() const { return buffer()->m_nGrowBy; }
  OdArray& setGrowLength(int growLength) {
    if (growLength) {
      if (buffer() == &OdArrayBuffer::g_empty_array_buffer)
        m_pData = allocate(0, growLength, true);
      else
        copy_if_referenced();
      if (buffer() != &OdArrayBuffer::g_empty_array_buffer) buffer()->m_nGrowBy = growLength;
    }
    return *this;
  }
  // Arrays sharing the buffer (the shared empty buffer reads a large count).
  int refCount() const { return buffer()->m_nRefCounter.load(std::memory_order_acquire); }

  // --- element access -------------------------------------------------------
  const T& operator[](size_type index) const {
    assertValid(index);
    return m_pData[index];
  }
  T& operator[](size_type index) {
    assertValid(index);
    copy_if_referenced();
    return m_pData[index];
  }
  const T& at(size_type index) const { return (*this)[index]; }
  T& at(size_type index) { return (*this)[index]; }
  const T& getAt(size_type index) const { return (*this)[index]; }
  OdArray& setAt(size_type index, const T& value) {
    assertValid(index);
    if (&value >= m_pData && &value < m_pData + size() && buffer()->m_nRefCounter.load() > 1) {
      const T tmp(value);
      copy_if_referenced();
      m_pData[index] = tmp;
    } else {
      copy_if_referenced();
      m_pData[index] = value;
    }
    return *this;
  }
  const T& first() const { return (*this)[0]; }
  T& first() { return (*this)[0]; }
  const T& last() const {
    if (isEmpty()) odArrayThrowInvalidIndex();
    return m_pData[size() - 1];
  }
  T& last() {
    if (isEmpty()) odArrayThrowInvalidIndex();
    copy_if_referenced();
    return m_pData[size() - 1];
  }

  // Reading never copies; an empty array gives null.
  const T* getPtr() const { return isEmpty() ? nullptr : m_pData; }
  const T* asArrayPtr() const { return getPtr(); }
  const T* data() const { return getPtr(); }
  // Writing makes the buffer private first.
  T* asArrayPtr() {
    if (isEmpty()) return nullptr;
    copy_if_referenced();
    return m_pData;
  }
  T* data() { return asArrayPtr(); }

  const_iterator begin() const { return getPtr(); }
  const_iterator end() const { return isEmpty() ? nullptr : m_pData + size(); }
  iterator begin() { return asArrayPtr(); }
  iterator end() {
    T* p = asArrayPtr();
    return p ? p + size() : nullptr;
  }
  iterator begin_non_const() { return begin(); }
  iterator end_non_const() { return end(); }

  // --- append and insert ---------------------------------------------------------
  // Appends one element; returns its index. The value may be an element of
  // this array.
  size_type append(const T& value) {
    const size_type len = size();
    OdArrayBuffer* buf = buffer();
    if (buf->m_nRefCounter.load(std::memory_order_acquire) > 1 || len >= buf->m_nAllocated) {
      // The value may live in the old buffer: copy it first.
      T tmp(value);
      if (buf->m_nRefCounter.load(std::memory_order_acquire) > 1)
        copy_buffer(len + 1, false, false);
      else
        copy_buffer(len + 1, A::kUseRealloc, false);
      ::new (static_cast<void*>(m_pData + len)) T(std::move(tmp));
    } else {
      ::new (static_cast<void*>(m_pData + len)) T(value);
    }
    ++buffer()->m_nLength;
    return len;
  }
  // Appends a value-initialised element; returns an iterator to it.
  iterator append() {
    const size_type len = size();
    reallocate_for(len + 1);
    ::new (static_cast<void*>(m_pData + len)) T();
    ++buffer()->m_nLength;
    return m_pData + len;
  }
  OdArray& append(const OdArray& other) {
    if (!other.isEmpty()) insert(end_non_const(), other.begin(), other.end());
    return *this;
  }
  void push_back(const T& value) { append(value); }
  OdArray& removeLast() {
    if (isEmpty()) odArrayThrowInvalidIndex();
    return removeAt(size() - 1);
  }
  OdArray& removeFirst() { return removeAt(0); }
  void pop_back() { removeLast(); }

  // Inserts [first, last) before the position. The range may lie inside this
  // array.
  void insert(iterator before, const_iterator first, const_iterator last) {
    const size_type len = size();
    const size_type index = indexOf(before);
    if (index > len) odArrayThrow(eInvalidIndex);
    if (first >= last) return;
    const size_type n = static_cast<size_type>(last - first);
    // Keep the old buffer alive while elements move when the range is ours.
    OdArrayBuffer* held = nullptr;
    const bool inside = len && first >= m_pData && first < m_pData + len;
    if (inside) {
      held = buffer();
      addRefBuffer(held);
    }
    try {
      if (inside)
        copy_buffer(len + n, false, false);  // the held reference forces a copy
      else
        reallocate_for(len + n);
      insertGap(index, n);
      A::copyConstruct(m_pData + index, first, n);
      buffer()->m_nLength = len + n;
    } catch (...) {
      if (held) releaseBuffer(held);
      throw;
    }
    if (held) releaseBuffer(held);
  }
  // Inserts n copies of the value before the position.
  iterator insert(iterator before, size_type n, const T& value) {
    const size_type index = indexOf(before);
    if (index > size()) odArrayThrow(eInvalidIndex);
    if (n == 0) return m_pData + index;
    const T tmp(value);
    const size_type len = size();
    reallocate_for(len + n);
    insertGap(index, n);
    A::constructn(m_pData + index, n, tmp);
    buffer()->m_nLength = len + n;
    return m_pData + index;
  }
  iterator insert(iterator before, const T& value) { return insert(before, 1, value); }
  OdArray& insertAt(size_type index, const T& value) {
    if (index > size()) odArrayThrow(eInvalidIndex);
    const T tmp(value);
    const size_type len = size();
    reallocate_for(len + 1);
    insertGap(index, 1);
    A::constructn(m_pData + index, 1, tmp);
    buffer()->m_nLength = len + 1;
    return *this;
  }

  // --- removal -------------------------------------------------------------------------
  OdArray& removeAt(size_type index) {
    assertValid(index);
    copy_if_referenced();
    const size_type len = size();
    A::move(m_pData + index, m_pData + index + 1, len - index - 1);
    A::destroy(m_pData + len - 1, 1);
    buffer()->m_nLength = len - 1;
    return *this;
  }
  // Removes [first, last); returns the position of first in the (possibly
  // new) buffer.
  iterator erase(iterator first, iterator last) {
    const size_type len = size();
    const size_type i0 = indexOf(first);
    const size_type i1 = indexOf(last);
    if (first == last && i0 <= len) return isEmpty() ? first : asArrayPtr() + i0;
    if (i0 >= len || i1 < i0 || i1 > len) odArrayThrow(eInvalidIndex);
    copy_if_referenced();
    const size_type n = i1 - i0;
    A::move(m_pData + i0, m_pData + i1, len - i1);
    A::destroy(m_pData + len - n, n);
    buffer()->m_nLength = len - n;
    return m_pData + i0;
  }
  iterator erase(iterator where) {
    const size_type index = indexOf(where);
    removeAt(index);
    return m_pData + index;
  }
  OdArray& removeSubArray(size_type startIndex, size_type endIndex) {
    if (startIndex >= size() || endIndex < startIndex) odArrayThrow(eInvalidIndex);
    const size_type stop = std::min<size_type>(endIndex + 1, size());
    T* p = asArrayPtr();
    erase(p + startIndex, p + stop);
    return *this;
  }
  void clear() {
    if (!isEmpty()) {
      T* p = asArrayPtr();
      erase(p, p + size());
    }
  }
  // Removes the first element equal to value at or after start; true when found.
  bool remove(const T& value, size_type start = 0) {
    size_type i = 0;
    if (!find(value, i, start)) return false;
    removeAt(i);
    return true;
  }

  // --- lengths -------------------------------------------------------------------------
  // New elements are value-initialised.
  OdArray& setLogicalLength(size_type logLength) {
    if (logLength == size()) return *this;
    OdArrayBuffer* buf = buffer();
    if (buf->m_nRefCounter.load(std::memory_order_acquire) > 1)
      copy_buffer(logLength, false, false);
    else if (logLength > buf->m_nAllocated)
      copy_buffer(logLength, A::kUseRealloc, false);
    const size_type cur = size();
    if (logLength > cur)
      A::defaultConstruct(m_pData + cur, logLength - cur);
    else if (logLength < cur)
      A::destroy(m_pData + logLength, cur - logLength);
    if (buffer() != &OdArrayBuffer::g_empty_array_buffer) buffer()->m_nLength = logLength;
    return *this;
  }
  OdArray& resize(size_type logLength) { return setLogicalLength(logLength); }
  // New elements are copies of value (which may be an element of this array).
  OdArray& resize(size_type logLength, const T& value) {
    const size_type len = size();
    if (logLength <= len) return setLogicalLength(logLength);
    const T tmp(value);
    OdArrayBuffer* buf = buffer();
    if (buf->m_nRefCounter.load(std::memory_order_acquire) > 1)
      copy_buffer(logLength, false, false);
    else if (logLength > buf->m_nAllocated)
      copy_buffer(logLength, A::kUseRealloc, false);
    A::constructn(m_pData + len, logLength - len, tmp);
    buffer()->m_nLength = logLength;
    return *this;
  }
  // Capacity exactly n (the logical length is cut when larger).
  OdArray& setPhysicalLength(size_type physLength) {
    if (physLength == 0) {
      OdArrayBuffer* old = buffer();
      m_pData = emptyData();
      releaseBuffer(old);
    } else if (physLength != physicalLength()) {
      copy_buffer(physLength, A::kUseRealloc && buffer()->m_nRefCounter.load() <= 1, true);
    }
    return *this;
  }
  // Raises the capacity to at least n.
  OdArray& reserve(size_type n) {
    if (n == 0 && isEmpty()) {
      if (buffer() != &OdArrayBuffer::g_empty_array_buffer) {
        OdArrayBuffer* old = buffer();
        m_pData = emptyData();
        releaseBuffer(old);
      }
      return *this;
    }
    if (physicalLength() < n) {
      const bool shared = buffer()->m_nRefCounter.load(std::memory_order_acquire) > 1;
      copy_buffer(n, A::kUseRealloc && !shared, true);
    }
    return *this;
  }

  // --- search and misc ---------------------------------------------------------------------
  bool find(const T& value, size_type& foundAt, size_type start = 0) const {
    const size_type len = size();
    for (size_type i = start; i < len; ++i) {
      if (m_pData[i] == value) {
        foundAt = i;
        return true;
      }
    }
    return false;
  }
  bool contains(const T& value, size_type start = 0) const {
    size_type i = 0;
    return find(value, i, start);
  }
  OdArray& setAll(const T& value) {
    const T tmp(value);
    T* p = asArrayPtr();
    for (size_type i = 0; i < size(); ++i) p[i] = tmp;
    return *this;
  }
  OdArray& reverse() {
    if (size() > 1) {
      T* p = asArrayPtr();
      std::reverse(p, p + size());
    }
    return *this;
  }
  OdArray& swap(size_type a, size_type b) {
    assertValid(a);
    assertValid(b);
    if (a != b) {
      T* p = asArrayPtr();
      std::swap(p[a], p[b]);
    }
    return *this;
  }
  void swap(OdArray& other) noexcept { std::swap(m_pData, other.m_pData); }
  // Takes data as this array's buffer: the array buffer header in front of it
  // (a block from odMemAlloc) must hold the capacity and length in elements
  // and one reference, which passes to the array. The old buffer is released.
  void adoptBuffer(T* data) noexcept {
    OdArrayBuffer* old = buffer();
    m_pData = data;
    releaseBuffer(old);
  }

  bool operator==(const OdArray& other) const {
    if (size() != other.size()) return false;
    for (size_type i = 0; i < size(); ++i)
      if (!(m_pData[i] == other.m_pData[i])) return false;
    return true;
  }
  bool operator!=(const OdArray& other) const { return !(*this == other); }

private:
  OdArrayBuffer* buffer() const { return reinterpret_cast<OdArrayBuffer*>(m_pData) - 1; }
  static T* dataOf(OdArrayBuffer* buf) { return reinterpret_cast<T*>(buf + 1); }
  static T* emptyData() noexcept { return dataOf(&OdArrayBuffer::g_empty_array_buffer); }

  // The shared empty buffer is recognised by address and not counted: its
  // count stays large, so it always reads as shared.
  static void addRefBuffer(OdArrayBuffer* buf) noexcept {
    if (buf != &OdArrayBuffer::g_empty_array_buffer) buf->m_nRefCounter.fetch_add(1, std::memory_order_relaxed);
  }
  static void releaseBuffer(OdArrayBuffer* buf) noexcept {
    if (buf == &OdArrayBuffer::g_empty_array_buffer) return;
    if (buf->m_nRefCounter.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      A::destroy(dataOf(buf), buf->m_nLength);
      buf->m_nRefCounter.~atomic();
      odMemFree(buf);
    }
  }

  static size_t blockSize(size_type n) {
    const unsigned long long bytes = sizeof(OdArrayBuffer) + static_cast<unsigned long long>(n) * sizeof(T);
    if (bytes > 0xFFFFFFFFull) odArrayThrow(eOutOfMemory);
    return static_cast<size_t>(bytes);
  }

  // keepGrowBy: a request of 0 elements still gets a header of its own, so
  // that the grow length is kept.
  static T* allocate(size_type n, int growBy, bool keepGrowBy = false) {
    if (n == 0 && (!keepGrowBy || growBy == -200)) return emptyData();
    void* mem = odMemAlloc(blockSize(n));
    if (!mem) odArrayThrow(eOutOfMemory);
    OdArrayBuffer* buf = static_cast<OdArrayBuffer*>(mem);
    ::new (&buf->m_nRefCounter) std::atomic<OdInt32>(1);
    buf->m_nGrowBy = growBy;
    buf->m_nAllocated = n;
    buf->m_nLength = 0;
    return dataOf(buf);
  }

  void assertValid(size_type index) const {
    if (index >= size()) odArrayThrowInvalidIndex();
  }

  size_type indexOf(const T* p) const {
    if (!p) return 0;
    return static_cast<size_type>(p - m_pData);
  }

  // New capacity for a request of r elements by the grow rule.
  size_type growTarget(size_type r) const {
    const OdArrayBuffer* buf = buffer();
    const int g = buf->m_nGrowBy;
    unsigned long long cap;
    if (g > 0) {
      cap = static_cast<unsigned long long>(g) * ((static_cast<unsigned long long>(r) + g - 1) / g);
    } else {
      const unsigned long long len = buf->m_nLength;
      cap = len + (len * static_cast<unsigned long long>(-static_cast<long long>(g))) / 100;
      if (cap < r) cap = r;
    }
    if (cap > 0xFFFFFFFFull) cap = r;
    return static_cast<size_type>(cap);
  }

  // Re-buffers to length r (capacity by the grow rule, or exactly r).
  void copy_buffer(size_type r, bool useRealloc, bool exactSize, bool releaseOld = true) {
    OdArrayBuffer* old = buffer();
    const size_type cap = exactSize ? r : growTarget(r);
    const size_type keep = std::min<size_type>(old->m_nLength, r);
    if (useRealloc && A::kUseRealloc && old->m_nLength != 0 && old != &OdArrayBuffer::g_empty_array_buffer &&
        releaseOld && cap != 0) {
      void* mem = odMemRealloc(old, blockSize(cap), blockSize(old->m_nAllocated));
      if (!mem) odArrayThrow(eOutOfMemory);
      OdArrayBuffer* buf = static_cast<OdArrayBuffer*>(mem);
      buf->m_nAllocated = cap;
      buf->m_nLength = keep;
      m_pData = dataOf(buf);
      return;
    }
    const int growBy = old == &OdArrayBuffer::g_empty_array_buffer ? -200 : old->m_nGrowBy;
    T* fresh = allocate(cap, growBy);
    if (cap && old != &OdArrayBuffer::g_empty_array_buffer) {
      try {
        if (A::kUseRealloc || old->m_nRefCounter.load(std::memory_order_acquire) > 1 || !releaseOld)
          A::copyConstruct(fresh, m_pData, keep);
        else
          A::moveConstruct(fresh, m_pData, keep);
      } catch (...) {
        odMemFree(reinterpret_cast<OdArrayBuffer*>(fresh) - 1);
        throw;
      }
      (reinterpret_cast<OdArrayBuffer*>(fresh) - 1)->m_nLength = keep;
    }
    m_pData = fresh;
    if (releaseOld) releaseBuffer(old);
  }

  void copy_if_referenced() {
    OdArrayBuffer* buf = buffer();
    if (buf->m_nRefCounter.load(std::memory_order_acquire) > 1 && buf != &OdArrayBuffer::g_empty_array_buffer)
      copy_buffer(buf->m_nAllocated, false, false);
  }

  // Private and large enough for n elements.
  void reallocate_for(size_type n) {
    OdArrayBuffer* buf = buffer();
    if (buf->m_nRefCounter.load(std::memory_order_acquire) > 1)
      copy_buffer(std::max<size_type>(n, buf->m_nAllocated), false, false);
    else if (n > buf->m_nAllocated)
      copy_buffer(n, A::kUseRealloc, false);
  }

  // Opens a gap of n raw slots at index (buffer private, capacity enough);
  // the elements from index move up n places.
  void insertGap(size_type index, size_type n) {
    const size_type len = size();
    const size_type tail = len - index;
    if (!tail) return;
    if constexpr (A::kUseRealloc) {
      A::move(m_pData + index + n, m_pData + index, tail);
    } else {
      // Raw slots beyond the end get constructed copies; the rest is moved by
      // assignment, then the vacated slots are destroyed to become raw.
      T* p = m_pData;
      for (size_type i = len; i-- > index;) {
        if (i + n >= len)
          ::new (static_cast<void*>(p + i + n)) T(std::move(p[i]));
        else
          p[i + n] = std::move(p[i]);
      }
      const size_type vacated = std::min(n, tail);
      A::destroy(p + index, vacated);
    }
  }

  T* m_pData;
};
