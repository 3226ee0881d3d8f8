// Pool allocators for the many small records of the graphics interface and the
// graphics system.
//
// ChunkAllocator cuts records of any size one after another from large blocks
// and returns a block to the heap when its last record is released;
// EnhAllocator keeps one size class per requested byte count, with pages cut
// into equal slots and a free list per page. Every record is preceded by a
// 16-byte header that holds the address of its block or page, so a record is
// released without the allocator object, and record data stays 16-byte
// aligned. TMtAllocator adds per-thread pools: a default pool for every
// thread without a pool of its own, and one pool per thread announced through
// addThreads. All memory comes from odMemAlloc; a refused block throws
// OdError(eOutOfMemory) and leaves the pool unchanged.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/DvThreads.h"
#include "sdk/runtime/base/ThreadsCounter.h"

class IAllocator {
public:
  virtual void* alloc(size_t size) = 0;
  // Gives a record back; null is ignored.
  virtual void release(void* record) = 0;
  virtual ~IAllocator() = default;
  // Threads that start work (count ids) and threads that end it.
  virtual void addThreads(unsigned count, const unsigned* threadIds);
  virtual void removeThreads(unsigned count, const unsigned* threadIds);
};

// An allocator on the program-wide list of live allocators (newest first).
class IAllocatorImp : public IAllocator {
public:
  IAllocatorImp();
  ~IAllocatorImp() override;
  IAllocatorImp(const IAllocatorImp&) = delete;
  IAllocatorImp& operator=(const IAllocatorImp&) = delete;

  // Calls addThreads / removeThreads on every live allocator, newest first.
  static void addThreadsToAll(unsigned count, const unsigned* threadIds);
  static void removeThreadsFromAll(unsigned count, const unsigned* threadIds);
  // Number of live allocators (for tests).
  static size_t liveCount();

private:
  IAllocatorImp* m_next = nullptr;
};

namespace dv_alloc {
// Bytes in front of every record: the block or page address, padded so that
// the record data keeps the heap's 16-byte alignment.
constexpr size_t kRecordHeader = 16;
constexpr size_t roundUp16(size_t size) {
  return (size + 15) & ~size_t(15);
}
}  // namespace dv_alloc

class ChunkAllocator;

// Header of one heap block of a ChunkAllocator; the payload follows it.
struct alignas(16) ChunkBlock {
  ChunkAllocator* owner;
  ChunkBlock* next;       // next older block
  ChunkBlock* previous;   // next newer block
  uint8_t* freePosition;  // header of the next record, null when full
  size_t freeBytes;       // data bytes left for the next record
  size_t payloadLength;
  size_t allocationCount;
  size_t releaseCount;
};

class ChunkAllocator {
public:
  // Payload of a standard block: block and header take 102,400 bytes.
  static constexpr size_t kBlockPayload = 102400 - sizeof(ChunkBlock);

  ChunkAllocator() = default;
  ~ChunkAllocator();
  ChunkAllocator(const ChunkAllocator&) = delete;
  ChunkAllocator& operator=(const ChunkAllocator&) = delete;

  // A record of size bytes (the caller holds the pool's mutex when needed).
  void* alloc(size_t size);
  // Releases a record of any ChunkAllocator; locks its pool when more than
  // one thread runs.
  static void release(void* record);
  bool holdsMemory() const { return m_newest != nullptr; }
  ChunkBlock* newestBlock() const { return m_newest; }

  uint32_t threadId = 0;
  dv::CriticalSection mutex;

private:
  ChunkBlock* newBlock(size_t roundedSize, size_t minimumPayload);
  void unlink(ChunkBlock* block);

  ChunkBlock* m_newest = nullptr;
};

class EnhAllocator;
struct EnhPage;

struct EnhSizeClass {
  EnhPage* freePages = nullptr;  // pages with free slots
  EnhPage* fullPages = nullptr;
  EnhAllocator* owner = nullptr;
};

// Header of one page of an EnhAllocator; the slots follow it.
struct alignas(16) EnhPage {
  size_t slotSize;  // record header plus the rounded data size
  size_t slotCount;
  EnhSizeClass* sizeClass;
  size_t freeSlots;
  uint8_t* freeHead;  // next slot to hand out, null when full
  EnhPage* next;
  EnhPage* previous;
};

class EnhAllocator {
public:
  // Least payload of a page.
  static constexpr size_t kPagePayload = 102400;

  EnhAllocator() = default;
  ~EnhAllocator();
  EnhAllocator(const EnhAllocator&) = delete;
  EnhAllocator& operator=(const EnhAllocator&) = delete;

  void* alloc(size_t size);
  static void release(void* record);
  bool holdsMemory() const;
  // The size class of a requested byte count, null when none was made.
  const EnhSizeClass* sizeClass(size_t size) const;
  size_t sizeClassCount() const { return m_sizeClasses.size(); }

  uint32_t threadId = 0;
  dv::CriticalSection mutex;

private:
  std::map<size_t, EnhSizeClass> m_sizeClasses;
};

// Per-thread pools over one pool type.
template <class Pool>
class TMtAllocator : public IAllocatorImp {
public:
  TMtAllocator();
  ~TMtAllocator() override;

  void* alloc(size_t size) override;
  void addThreads(unsigned count, const unsigned* threadIds) override;
  void removeThreads(unsigned count, const unsigned* threadIds) override;

  // For tests.
  size_t poolCount();
  Pool* defaultPool() const { return m_defaultPool; }
  Pool* threadPool(uint32_t threadId);
  bool hasThreadPools() const { return m_hasThreadPools.load(std::memory_order_acquire) != 0; }

protected:
  std::vector<Pool*> m_pools;  // the default pool first
  std::map<uint32_t, Pool*> m_threadPools;
  Pool* m_defaultPool;
  dv::CriticalSection m_lock;
  std::atomic<int> m_hasThreadPools{0};
};

class MtAllocator : public TMtAllocator<ChunkAllocator> {
public:
  void release(void* record) override { ChunkAllocator::release(record); }
};

class MtEnhAllocator : public TMtAllocator<EnhAllocator> {
public:
  void release(void* record) override { EnhAllocator::release(record); }
};

// A fixed set of allocators: allocator i is an MtEnhAllocator when bit (i mod
// 32) of the mask is set, else an MtAllocator. Destroyed last to first.
class MtAllocatorSet {
public:
  MtAllocatorSet(unsigned count, uint32_t mask);
  ~MtAllocatorSet();
  MtAllocatorSet(const MtAllocatorSet&) = delete;
  MtAllocatorSet& operator=(const MtAllocatorSet&) = delete;

  unsigned count() const { return m_count; }
  IAllocator* operator[](unsigned index) const { return m_allocators[index]; }

private:
  unsigned m_count;
  IAllocator** m_allocators;
};

// The allocator sets of the graphics interface (2 allocators, mask 2) and of
// the graphics system (which = 0: 2 allocators, mask 3; 1 and 2: 1 allocator,
// mask 1), built on first use and kept until program exit.
MtAllocatorSet* odGiAllocatorSet();
MtAllocatorSet& odGsAllocatorSet(int which);

// Graphics-interface module load and unload: unloading destroys the
// graphics-interface set and removes the thread reactor; loading builds the
// set again from its kept values (2, 2) when it is not built and registers
// the reactor.
void odGiAllocatorsModuleLoad();
void odGiAllocatorsModuleUnload();

// The graphics interface's thread-counter reactor: worker threads announced
// with attribute bit 2 get pools in every live allocator.
class OdGiThreadCounterReactor : public ThreadsCounterReactor {
public:
  void addRef() override {}
  void release() override {}
  void threadsIncreased(unsigned nThreads, const unsigned* aThreads, unsigned attributes) override;
  void threadsDecreased(unsigned nThreads, const unsigned* aThreads, unsigned attributes) override;
};
