// Geometry allocators.
#include "sdk/geometry/base/internal/OdGeAllocator.h"

#include <atomic>
#include <cstring>
#include <new>

#include "sdk/runtime/base/OdAlloc.h"
#include "sdk/runtime/base/OdArray.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/internal/OdGeCodedError.h"

OdGeMallocAllocator g_geMallocAllocator;
OdGeArrayBufferAllocator g_geArrayBufferAllocator;

namespace {

// Requests above this are refused outright: no computation asks for them,
// and they are what a negative count turns into.
constexpr size_t kMaxRequest = size_t(1) << 40;

void checkRequest(size_t n) {
  if (n > kMaxRequest) throw OdError(eInvalidInput);
}

void* heapAlloc(size_t n) {
  void* p = odMemAlloc(n);
  if (!p) throw OdError(eOutOfMemory);
  return p;
}

uintptr_t alignUp(uintptr_t v, size_t a) {
  return (v + (a - 1)) & ~uintptr_t(a - 1);
}

}  // namespace

void* OdGeAllocator::allocZeroed(size_t n) {
  void* p = alloc(n);
  if (p && n) std::memset(p, 0, n);
  return p;
}

// ------------------------------------------------------------- malloc

void* OdGeMallocAllocator::alloc(size_t n) {
  checkRequest(n);
  if (n == 0) return nullptr;
  return heapAlloc(n);
}

void OdGeMallocAllocator::free(void* p) {
  odMemFree(p);
}

void OdGeMallocAllocator::freeAll() {
  odGeThrowCodedError(eNotApplicable, "MallocAllocator does not support freeAll!");
}

// ------------------------------------------------------------- array buffer

static_assert(sizeof(OdArrayBuffer) == OdGeArrayBufferAllocator::kHeaderSize, "array buffer header");

void* OdGeArrayBufferAllocator::alloc(size_t n) {
  checkRequest(n);
  if (n > 0xFFFFFFFFu - kHeaderSize) throw OdError(eInvalidInput);  // the length field is 32-bit
  void* mem = heapAlloc(n + kHeaderSize);
  OdArrayBuffer* buf = static_cast<OdArrayBuffer*>(mem);
  ::new (&buf->m_nRefCounter) std::atomic<OdInt32>(1);
  buf->m_nGrowBy = -50;
  buf->m_nAllocated = static_cast<OdUInt32>(n);
  buf->m_nLength = 0;
  return buf + 1;
}

void OdGeArrayBufferAllocator::free(void* p) {
  if (!p) return;
  OdArrayBuffer* buf = static_cast<OdArrayBuffer*>(p) - 1;
  buf->m_nRefCounter.~atomic();
  odMemFree(buf);
}

void OdGeArrayBufferAllocator::freeAll() {
  odGeThrowCodedError(eNotApplicable, "ArrayBufferAllocator does not support freeAll!");
}

// ------------------------------------------------------------- stack arena

OdGeStackAllocator::OdGeStackAllocator() {
  m_sentinel.size = -1;
  m_sentinel.owned = true;
  m_sentinel.newer = m_sentinel.older = &m_sentinel;
  m_largeSentinel.previous = &m_largeSentinel;
  m_largeSentinel.size = -1;
  m_largeHead = &m_largeSentinel;
  m_current = &m_sentinel;
}

OdGeStackAllocator::~OdGeStackAllocator() {
  while (m_largeHead != &m_largeSentinel) releaseLargeHead();
  BlockHeader* b = m_sentinel.newer;
  while (b != &m_sentinel) {
    BlockHeader* next = b->newer;
    b->newer = b->older = nullptr;
    if (b->owned) odMemFree(b);
    b = next;
  }
}

void OdGeStackAllocator::addBuffer(void* buffer, size_t size) {
  if (!buffer) return;
  const uintptr_t start = reinterpret_cast<uintptr_t>(buffer);
  const uintptr_t header = alignUp(start, 16);
  const size_t pad = header - start;
  if (size < pad + kBlockHeaderSize + 8) return;
  size_t usable = size - pad;
  if (usable > 0x7FFFFFFF) usable = 0x7FFFFFFF;
  BlockHeader* b = reinterpret_cast<BlockHeader*>(header);
  b->size = static_cast<int32_t>(usable);
  b->owned = false;
  // Newest: between the current newest (the sentinel's older link) and the sentinel.
  b->older = m_sentinel.older;
  b->newer = &m_sentinel;
  m_sentinel.older->newer = b;
  m_sentinel.older = b;
}

void OdGeStackAllocator::enterBlock(BlockHeader* block) {
  m_current = block;
  m_begin = reinterpret_cast<char*>(block) + kBlockHeaderSize;
  m_end = reinterpret_cast<char*>(block) + block->size;
  m_top = m_begin;
}

void* OdGeStackAllocator::allocLarge(size_t request, size_t alignment, size_t) {
  char* mem = static_cast<char*>(heapAlloc(request));
  LargeHeader* h = reinterpret_cast<LargeHeader*>(mem);
  h->previous = m_largeHead;
  h->size = static_cast<int64_t>(request);
  m_largeHead = h;
  ++m_heldCount;
  m_heldBytes += static_cast<int64_t>(request);
  return reinterpret_cast<void*>(alignUp(reinterpret_cast<uintptr_t>(mem + kLargeHeaderSize), alignment));
}

void OdGeStackAllocator::releaseLargeHead() {
  LargeHeader* h = m_largeHead;
  m_largeHead = h->previous;
  --m_heldCount;
  m_heldBytes -= h->size;
  odMemFree(h);
}

void* OdGeStackAllocator::allocAligned(size_t n, size_t alignment) {
  checkRequest(n);
  if (alignment == 0 || (alignment & (alignment - 1)) != 0 || alignment > 4096) throw OdError(eInvalidInput);
  // Fast path: room in the current block.
  if (m_top) {
    const uintptr_t r = alignUp(reinterpret_cast<uintptr_t>(m_top), alignment);
    const uintptr_t e = reinterpret_cast<uintptr_t>(m_end);
    if (r <= e && e - r >= n) {
      m_top = reinterpret_cast<char*>(r + n);
      return reinterpret_cast<void*>(r);
    }
  }
  if (n + alignment + kBlockHeaderSize > m_blockSize) return allocLarge(n + alignment + kLargeHeaderSize, alignment, 0);
  for (;;) {
    if (m_current->newer == &m_sentinel) {
      const size_t size = m_blockSize > 0x7FFFFFFF ? 0x7FFFFFFF : m_blockSize;
      BlockHeader* b = static_cast<BlockHeader*>(heapAlloc(size));
      b->size = static_cast<int32_t>(size);
      b->owned = true;
      b->older = m_current;
      b->newer = &m_sentinel;
      m_current->newer = b;
      m_sentinel.older = b;
      ++m_heldCount;
      m_heldBytes += static_cast<int64_t>(size);
    }
    enterBlock(m_current->newer);
    const uintptr_t r = alignUp(reinterpret_cast<uintptr_t>(m_top), alignment);
    const uintptr_t e = reinterpret_cast<uintptr_t>(m_end);
    if (r <= e && e - r >= n) {
      m_top = reinterpret_cast<char*>(r + n);
      return reinterpret_cast<void*>(r);
    }
  }
}

void OdGeStackAllocator::restoreState(const State& s) {
  while (m_largeHead != s.largeHead && m_largeHead != &m_largeSentinel) releaseLargeHead();
  if (m_current == &m_sentinel) return;
  const uintptr_t t = reinterpret_cast<uintptr_t>(s.top);
  while (t < reinterpret_cast<uintptr_t>(m_begin) || t > reinterpret_cast<uintptr_t>(m_end)) {
    BlockHeader* older = m_current->older;
    if (older == &m_sentinel) {
      m_current = &m_sentinel;
      m_begin = m_end = m_top = nullptr;
      return;
    }
    enterBlock(older);
  }
  m_top = s.top;
}

void OdGeStackAllocator::freeAll() {
  while (m_largeHead != &m_largeSentinel) releaseLargeHead();
  m_current = &m_sentinel;
  m_begin = m_end = m_top = nullptr;
}
