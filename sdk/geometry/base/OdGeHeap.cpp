// Block pools of the geometry implementation objects.
#include "sdk/geometry/base/OdGeHeap.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include "sdk/runtime/base/OdError.h"

// Under the address sanitizer the payload of a cached block is poisoned, so
// that a use after release or a second release is reported. The link words
// stay readable: the leak checker follows them to the cached blocks.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ODGE_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ODGE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#define ODGE_TOUCH(p) ((void)*static_cast<volatile const char*>(p))
#else
#define ODGE_POISON(p, n) ((void)(p), (void)(n))
#define ODGE_UNPOISON(p, n) ((void)(p), (void)(n))
#define ODGE_TOUCH(p) ((void)(p))
#endif

// Two link words, padded so that the payload keeps the strictest alignment.
struct alignas(alignof(std::max_align_t)) OdGeHeap::Block {
  Block* prev;
  Block* next;
};

namespace {
// -1 undecided, 0 enabled, 1 disabled.
std::atomic<int> g_disabled{-1};

// The registry of heaps, bounded; heaps are never destroyed, so neither is it.
const int kMaxHeaps = 128;
std::atomic<OdGeHeap*> g_heaps[kMaxHeaps];
std::atomic<int> g_heapCount{0};
}  // namespace

bool OdGeHeap::disablingValue(const char* value) {
  if (value == nullptr) return false;
  if (std::strcmp(value, "1") == 0) return true;
  const char* expected = "true";
  size_t i = 0;
  for (; value[i] && expected[i]; ++i) {
    char c = value[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != expected[i]) return false;
  }
  return value[i] == '\0' && expected[i] == '\0';
}

namespace {
// Decided once, from the environment, by the first heap (or the first query).
// getenv rather than the system services: heaps may be made during static
// initialisation, before the services exist.
void decideDisabled() {
  if (g_disabled.load(std::memory_order_acquire) != -1) return;
  int undecided = -1;
  const int decided = OdGeHeap::disablingValue(std::getenv("OD_GEHEAP_DISABLE")) ? 1 : 0;
  g_disabled.compare_exchange_strong(undecided, decided);
}
}  // namespace

bool OdGeHeap::isDisabled() {
  decideDisabled();
  return g_disabled.load(std::memory_order_acquire) == 1;
}

OdGeHeap::OdGeHeap(size_t blockSize) : m_blockSize(blockSize) {
  const int slot = g_heapCount.fetch_add(1);
  if (slot < kMaxHeaps) g_heaps[slot].store(this);
  decideDisabled();
}

int OdGeHeap::blocksInUse() const {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  return m_nInUse;
}

int OdGeHeap::blocksCached() const {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  return m_nFree;
}

void* OdGeHeap::allocate(size_t size) {
  if (size != 0 && size != m_blockSize) {
    // A subclass bigger than the pooled class would overrun its block.
    throw OdError(eInvalidInput);
  }
  if (isDisabled()) {
    if (size == 0) return nullptr;
    void* p = std::malloc(size);
    if (!p) throw OdError(eOutOfMemory);
    return p;
  }
  if (size == 0) return nullptr;
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  Block* block = m_free;
  if (block) {
    ODGE_UNPOISON(block + 1, m_blockSize);
    m_free = block->next;
    if (m_free) m_free->prev = nullptr;
    --m_nFree;
  } else {
    block = static_cast<Block*>(std::malloc(sizeof(Block) + m_blockSize));
    if (!block) throw OdError(eOutOfMemory);
  }
  block->prev = nullptr;
  block->next = m_inUse;
  if (m_inUse) m_inUse->prev = block;
  m_inUse = block;
  ++m_nInUse;
  return block + 1;
}

void OdGeHeap::release(void* payload) {
  if (isDisabled()) {
    std::free(payload);
    return;
  }
  if (!payload) return;
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  // A block released twice has a poisoned payload: the sanitizer reports this
  // access.
  ODGE_TOUCH(payload);
  Block* block = static_cast<Block*>(payload) - 1;
  if (block->prev)
    block->prev->next = block->next;
  else
    m_inUse = block->next;
  if (block->next) block->next->prev = block->prev;
  block->prev = nullptr;
  block->next = m_free;
  if (m_free) m_free->prev = block;
  m_free = block;
  --m_nInUse;
  ++m_nFree;
  ODGE_POISON(block + 1, m_blockSize);
}

void OdGeHeap::releaseCachedBlocks() {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  Block* block = m_free;
  while (block) {
    ODGE_UNPOISON(block + 1, m_blockSize);
    Block* next = block->next;
    std::free(block);
    block = next;
  }
  m_free = nullptr;
  m_nFree = 0;
}

void odGeHeapReleaseCachedBlocks() {
  int count = g_heapCount.load();
  if (count > kMaxHeaps) count = kMaxHeaps;
  for (int i = 0; i < count; ++i) {
    OdGeHeap* heap = g_heaps[i].load();
    if (heap) heap->releaseCachedBlocks();
  }
}
