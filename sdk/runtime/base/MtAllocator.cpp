#include "sdk/runtime/base/MtAllocator.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include "sdk/runtime/base/OdAlloc.h"
#include "sdk/runtime/base/OdError.h"

using dv_alloc::kRecordHeader;
using dv_alloc::roundUp16;

void IAllocator::addThreads(unsigned, const unsigned*) {}
void IAllocator::removeThreads(unsigned, const unsigned*) {}

namespace {
// The list of live allocators and its lock.
dv::CriticalSection& allocatorListLock() {
  static dv::CriticalSection lock;
  return lock;
}
IAllocatorImp* g_allocatorListHead = nullptr;

// Locks a pool's mutex only when more than one thread runs, and remembers
// whether it did so that lock and unlock stay paired.
class ConditionalLock {
public:
  explicit ConditionalLock(dv::CriticalSection& mutex)
      : m_mutex(mutex), m_locked(odThreadsCounter().isMultiThreaded()) {
    if (m_locked) m_mutex.lock();
  }
  ~ConditionalLock() {
    if (m_locked) m_mutex.unlock();
  }
  ConditionalLock(const ConditionalLock&) = delete;
  ConditionalLock& operator=(const ConditionalLock&) = delete;

private:
  dv::CriticalSection& m_mutex;
  bool m_locked;
};

// The rounded data size of a request; sizes near the top of size_t are
// refused before any arithmetic can wrap.
size_t roundedRecordSize(size_t size) {
  if (size > (SIZE_MAX >> 1)) throw OdError(eOutOfMemory);
  return roundUp16(size ? size : 1);
}

void* takeFromHeap(size_t bytes) {
  void* block = odMemAlloc(bytes);
  if (!block) throw OdError(eOutOfMemory);
  return block;
}

template <class T>
void writeHeader(uint8_t* header, T* owner) {
  std::memcpy(header, &owner, sizeof(owner));
}

template <class T>
T* readHeader(const uint8_t* header) {
  T* owner;
  std::memcpy(&owner, header, sizeof(owner));
  return owner;
}

uint8_t*& slotLink(uint8_t* slot) {
  return *reinterpret_cast<uint8_t**>(slot + kRecordHeader);
}
}  // namespace

// ---------------------------------------------------------------------------
// The list of live allocators

IAllocatorImp::IAllocatorImp() {
  std::lock_guard<dv::CriticalSection> guard(allocatorListLock());
  m_next = g_allocatorListHead;
  g_allocatorListHead = this;
}

IAllocatorImp::~IAllocatorImp() {
  std::lock_guard<dv::CriticalSection> guard(allocatorListLock());
  for (IAllocatorImp** link = &g_allocatorListHead; *link; link = &(*link)->m_next) {
    if (*link == this) {
      *link = m_next;
      break;
    }
  }
}

void IAllocatorImp::addThreadsToAll(unsigned count, const unsigned* threadIds) {
  std::lock_guard<dv::CriticalSection> guard(allocatorListLock());
  for (IAllocatorImp* allocator = g_allocatorListHead; allocator; allocator = allocator->m_next)
    allocator->addThreads(count, threadIds);
}

void IAllocatorImp::removeThreadsFromAll(unsigned count, const unsigned* threadIds) {
  std::lock_guard<dv::CriticalSection> guard(allocatorListLock());
  for (IAllocatorImp* allocator = g_allocatorListHead; allocator; allocator = allocator->m_next)
    allocator->removeThreads(count, threadIds);
}

size_t IAllocatorImp::liveCount() {
  std::lock_guard<dv::CriticalSection> guard(allocatorListLock());
  size_t count = 0;
  for (IAllocatorImp* allocator = g_allocatorListHead; allocator; allocator = allocator->m_next) ++count;
  return count;
}

// ---------------------------------------------------------------------------
// ChunkAllocator

ChunkAllocator::~ChunkAllocator() {
  ConditionalLock guard(mutex);
  while (m_newest) {
    ChunkBlock* block = m_newest;
    m_newest = block->next;
    odMemFree(block);
  }
}

ChunkBlock* ChunkAllocator::newBlock(size_t roundedSize, size_t minimumPayload) {
  const size_t length = roundUp16(std::max(minimumPayload, roundedSize + kRecordHeader));
  auto* block = static_cast<ChunkBlock*>(takeFromHeap(length + sizeof(ChunkBlock)));
  uint8_t* payload = reinterpret_cast<uint8_t*>(block + 1);
  block->owner = this;
  block->payloadLength = length;
  block->allocationCount = 1;
  block->releaseCount = 0;
  writeHeader(payload, block);
  const size_t left = length - (roundedSize + kRecordHeader);
  if (left > kRecordHeader) {
    block->freePosition = payload + kRecordHeader + roundedSize;
    writeHeader(block->freePosition, block);
    block->freeBytes = left - kRecordHeader;
  } else {
    block->freePosition = nullptr;
    block->freeBytes = 0;
  }
  block->previous = nullptr;
  block->next = m_newest;
  if (m_newest) m_newest->previous = block;
  m_newest = block;
  return block;
}

void* ChunkAllocator::alloc(size_t size) {
  const size_t rounded = roundedRecordSize(size);
  if (rounded > kBlockPayload) {
    ChunkBlock* block = newBlock(rounded, rounded + kRecordHeader);
    return reinterpret_cast<uint8_t*>(block + 1) + kRecordHeader;
  }
  ChunkBlock* block = m_newest;
  if (block && block->freePosition && block->freeBytes >= rounded) {
    uint8_t* data = block->freePosition + kRecordHeader;
    ++block->allocationCount;
    if (block->freeBytes > rounded + kRecordHeader) {
      block->freePosition = data + rounded;
      writeHeader(block->freePosition, block);
      block->freeBytes -= rounded + kRecordHeader;
    } else {
      block->freePosition = nullptr;
      block->freeBytes = 0;
    }
    return data;
  }
  block = newBlock(rounded, kBlockPayload);
  return reinterpret_cast<uint8_t*>(block + 1) + kRecordHeader;
}

void ChunkAllocator::unlink(ChunkBlock* block) {
  if (block->previous)
    block->previous->next = block->next;
  else
    m_newest = block->next;
  if (block->next) block->next->previous = block->previous;
}

void ChunkAllocator::release(void* record) {
  if (!record) return;
  auto* block = readHeader<ChunkBlock>(static_cast<uint8_t*>(record) - kRecordHeader);
  ChunkAllocator* pool = block->owner;
  ConditionalLock guard(pool->mutex);
  if (++block->releaseCount == block->allocationCount) {
    pool->unlink(block);
    odMemFree(block);
  }
}

// ---------------------------------------------------------------------------
// EnhAllocator

namespace {
void unlinkPage(EnhPage*& head, EnhPage* page) {
  if (page->previous)
    page->previous->next = page->next;
  else
    head = page->next;
  if (page->next) page->next->previous = page->previous;
  page->next = page->previous = nullptr;
}

void pushPage(EnhPage*& head, EnhPage* page) {
  page->previous = nullptr;
  page->next = head;
  if (head) head->previous = page;
  head = page;
}

void freePages(EnhPage* page) {
  while (page) {
    EnhPage* next = page->next;
    odMemFree(page);
    page = next;
  }
}
}  // namespace

EnhAllocator::~EnhAllocator() {
  for (auto& entry : m_sizeClasses) {
    freePages(entry.second.freePages);
    freePages(entry.second.fullPages);
  }
}

bool EnhAllocator::holdsMemory() const {
  for (const auto& entry : m_sizeClasses) {
    if (entry.second.freePages || entry.second.fullPages) return true;
  }
  return false;
}

const EnhSizeClass* EnhAllocator::sizeClass(size_t size) const {
  auto found = m_sizeClasses.find(size);
  return found == m_sizeClasses.end() ? nullptr : &found->second;
}

void* EnhAllocator::alloc(size_t size) {
  const size_t slotSize = roundedRecordSize(size) + kRecordHeader;
  auto found = m_sizeClasses.find(size);
  if (found == m_sizeClasses.end()) {
    found = m_sizeClasses.emplace(size, EnhSizeClass()).first;
    found->second.owner = this;
  }
  EnhSizeClass& sizeClass = found->second;
  if (!sizeClass.freePages) {
    const size_t payload = std::max(slotSize, kPagePayload);
    auto* page = static_cast<EnhPage*>(takeFromHeap(payload + sizeof(EnhPage)));
    page->slotSize = slotSize;
    page->slotCount = payload / slotSize;
    page->sizeClass = &sizeClass;
    page->freeSlots = page->slotCount;
    page->freeHead = reinterpret_cast<uint8_t*>(page + 1);
    writeHeader(page->freeHead, page);
    slotLink(page->freeHead) = nullptr;
    page->next = page->previous = nullptr;
    pushPage(sizeClass.freePages, page);
  }
  EnhPage* page = sizeClass.freePages;
  uint8_t* slot = page->freeHead;
  if (--page->freeSlots == 0) {
    page->freeHead = nullptr;
  } else if (slotLink(slot)) {
    page->freeHead = slotLink(slot);
  } else {
    // The slot that directly follows has never been used.
    page->freeHead = slot + page->slotSize;
    writeHeader(page->freeHead, page);
    slotLink(page->freeHead) = nullptr;
  }
  if (page->freeSlots == 0) {
    unlinkPage(sizeClass.freePages, page);
    pushPage(sizeClass.fullPages, page);
  }
  return slot + kRecordHeader;
}

void EnhAllocator::release(void* record) {
  if (!record) return;
  uint8_t* slot = static_cast<uint8_t*>(record) - kRecordHeader;
  auto* page = readHeader<EnhPage>(slot);
  EnhSizeClass* sizeClass = page->sizeClass;
  ConditionalLock guard(sizeClass->owner->mutex);
  if (page->freeSlots > 0) {
    ++page->freeSlots;
    slotLink(slot) = page->freeHead;
    page->freeHead = slot;
    if (page->freeSlots == page->slotCount && page != sizeClass->freePages) {
      unlinkPage(sizeClass->freePages, page);
      odMemFree(page);
    }
    return;
  }
  unlinkPage(sizeClass->fullPages, page);
  ++page->freeSlots;
  slotLink(slot) = page->freeHead;
  page->freeHead = slot;
  if (page->freeSlots == page->slotCount && sizeClass->freePages)
    odMemFree(page);
  else
    pushPage(sizeClass->freePages, page);
}

// ---------------------------------------------------------------------------
// TMtAllocator

template <class Pool>
TMtAllocator<Pool>::TMtAllocator() {
  auto pool = std::make_unique<Pool>();
  m_pools.push_back(pool.get());
  m_defaultPool = pool.release();
}

template <class Pool>
TMtAllocator<Pool>::~TMtAllocator() {
  for (Pool* pool : m_pools) delete pool;
}

template <class Pool>
void* TMtAllocator<Pool>::alloc(size_t size) {
  if (m_hasThreadPools.load(std::memory_order_acquire)) {
    Pool* pool = nullptr;
    {
      std::lock_guard<dv::CriticalSection> guard(m_lock);
      auto found = m_threadPools.find(dv::currentThreadId());
      if (found != m_threadPools.end()) pool = found->second;
    }
    if (pool) {
      // Records of a thread's pool may be released by any thread.
      std::lock_guard<dv::CriticalSection> guard(pool->mutex);
      return pool->alloc(size);
    }
  }
  ConditionalLock guard(m_defaultPool->mutex);
  return m_defaultPool->alloc(size);
}

template <class Pool>
void TMtAllocator<Pool>::addThreads(unsigned count, const unsigned* threadIds) {
  if (!count || !threadIds) return;
  std::lock_guard<dv::CriticalSection> guard(m_lock);
  // Ids that already have a pool keep it.
  std::vector<uint32_t> ids;
  for (unsigned i = 0; i < count; ++i) {
    if (!m_threadPools.count(threadIds[i]) && std::find(ids.begin(), ids.end(), threadIds[i]) == ids.end())
      ids.push_back(threadIds[i]);
  }
  if (ids.empty()) return;
  size_t placed = 0;
  size_t index = 0;
  for (; index < m_pools.size() && placed < ids.size(); ++index) {
    Pool* pool = m_pools[index];
    if (pool->threadId == 0) {
      pool->threadId = ids[placed++];
      m_threadPools[pool->threadId] = pool;
      m_hasThreadPools.exchange(1, std::memory_order_acq_rel);
    }
  }
  if (placed == ids.size()) {
    // Idle, empty pools after the last one examined are dropped.
    for (size_t i = m_pools.size(); i > index; --i) {
      Pool* pool = m_pools[i - 1];
      if (pool->threadId == 0 && !pool->holdsMemory()) {
        delete pool;
        m_pools.erase(m_pools.begin() + static_cast<std::ptrdiff_t>(i - 1));
      }
    }
    return;
  }
  for (; placed < ids.size(); ++placed) {
    auto pool = std::make_unique<Pool>();
    pool->threadId = ids[placed];
    m_pools.push_back(pool.get());
    m_threadPools[ids[placed]] = pool.release();
    m_hasThreadPools.exchange(1, std::memory_order_acq_rel);
  }
}

template <class Pool>
void TMtAllocator<Pool>::removeThreads(unsigned count, const unsigned* threadIds) {
  if (!threadIds) return;
  for (unsigned i = 0; i < count; ++i) {
    std::lock_guard<dv::CriticalSection> guard(m_lock);
    auto found = m_threadPools.find(threadIds[i]);
    if (found == m_threadPools.end()) continue;
    found->second->threadId = 0;
    m_threadPools.erase(found);
    if (m_threadPools.empty()) m_hasThreadPools.exchange(0, std::memory_order_acq_rel);
  }
}

template <class Pool>
size_t TMtAllocator<Pool>::poolCount() {
  std::lock_guard<dv::CriticalSection> guard(m_lock);
  return m_pools.size();
}

template <class Pool>
Pool* TMtAllocator<Pool>::threadPool(uint32_t threadId) {
  std::lock_guard<dv::CriticalSection> guard(m_lock);
  auto found = m_threadPools.find(threadId);
  return found == m_threadPools.end() ? nullptr : found->second;
}

template class TMtAllocator<ChunkAllocator>;
template class TMtAllocator<EnhAllocator>;

// ---------------------------------------------------------------------------
// Allocator sets

MtAllocatorSet::MtAllocatorSet(unsigned count, uint32_t mask) : m_count(count), m_allocators(new IAllocator*[count]) {
  for (unsigned i = 0; i < count; ++i) {
    if (mask & (uint32_t(1) << (i % 32)))
      m_allocators[i] = new MtEnhAllocator();
    else
      m_allocators[i] = new MtAllocator();
  }
}

MtAllocatorSet::~MtAllocatorSet() {
  for (unsigned i = m_count; i > 0; --i) delete m_allocators[i - 1];
  delete[] m_allocators;
}

namespace {
struct GiAllocatorState {
  dv::CriticalSection lock;
  bool built = false;
  bool everBuilt = false;
  std::unique_ptr<MtAllocatorSet> set;
  // The values the set is built from again after an unload.
  const unsigned count = 2;
  const uint32_t mask = 2;
};

GiAllocatorState& giAllocatorState() {
  static GiAllocatorState state;
  return state;
}

OdGiThreadCounterReactor g_giThreadReactor;
}  // namespace

MtAllocatorSet* odGiAllocatorSet() {
  GiAllocatorState& state = giAllocatorState();
  std::lock_guard<dv::CriticalSection> guard(state.lock);
  if (!state.everBuilt) {
    // Built on first use, as the program's start would.
    state.set = std::make_unique<MtAllocatorSet>(state.count, state.mask);
    state.built = state.everBuilt = true;
  }
  return state.set.get();
}

MtAllocatorSet& odGsAllocatorSet(int which) {
  static MtAllocatorSet first(2, 3);
  static MtAllocatorSet second(1, 1);
  static MtAllocatorSet third(1, 1);
  switch (which) {
    case 0:
      return first;
    case 1:
      return second;
    case 2:
      return third;
    default:
      throw OdError(eInvalidIndex);
  }
}

void odGiAllocatorsModuleLoad() {
  GiAllocatorState& state = giAllocatorState();
  {
    std::lock_guard<dv::CriticalSection> guard(state.lock);
    if (!state.built) {
      state.set = std::make_unique<MtAllocatorSet>(state.count, state.mask);
      state.built = state.everBuilt = true;
    }
  }
  odThreadsCounter().addReactor(&g_giThreadReactor);
}

void odGiAllocatorsModuleUnload() {
  odThreadsCounter().removeReactor(&g_giThreadReactor);
  GiAllocatorState& state = giAllocatorState();
  std::lock_guard<dv::CriticalSection> guard(state.lock);
  state.set.reset();
  state.built = false;
}

void OdGiThreadCounterReactor::threadsIncreased(unsigned nThreads, const unsigned* aThreads, unsigned attributes) {
  if (aThreads && (attributes & 2)) IAllocatorImp::addThreadsToAll(nThreads, aThreads);
}

void OdGiThreadCounterReactor::threadsDecreased(unsigned nThreads, const unsigned* aThreads, unsigned attributes) {
  if (aThreads && (attributes & 2)) IAllocatorImp::removeThreadsFromAll(nThreads, aThreads);
}
