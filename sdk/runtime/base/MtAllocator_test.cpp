#include "sdk/runtime/base/MtAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "sdk/runtime/base/OdAlloc.h"
#include "sdk/runtime/base/OdError.h"

namespace {
bool aligned16(const void* p) {
  return (reinterpret_cast<uintptr_t>(p) & 15) == 0;
}

size_t blockCount(const ChunkAllocator& pool) {
  size_t n = 0;
  for (ChunkBlock* b = pool.newestBlock(); b; b = b->next) ++n;
  return n;
}

size_t pageCount(const EnhPage* page) {
  size_t n = 0;
  for (; page; page = page->next) ++n;
  return n;
}
}  // namespace

TEST(OdAllocTest, EntryPoints) {
  EXPECT_EQ(odMemAlloc(0), nullptr);
  odMemFree(nullptr);
  auto* p = static_cast<unsigned char*>(odMemAlloc(8));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 8; ++i) p[i] = static_cast<unsigned char>(i + 1);
  // The old size is not used: any value gives the same result.
  p = static_cast<unsigned char*>(odMemRealloc(p, 4096, 12345));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(p[i], i + 1);
  EXPECT_EQ(odMemRealloc(p, 0, 4096), nullptr);
  void* q = odMemRealloc(nullptr, 16, 0);
  EXPECT_NE(q, nullptr);
  odMemFree(q);
}

TEST(ChunkAllocatorTest, RecordsAreCutFromOneBlockAndAligned) {
  ChunkAllocator pool;
  void* a = pool.alloc(1);
  void* b = pool.alloc(1);
  void* c = pool.alloc(40);
  ASSERT_TRUE(aligned16(a) && aligned16(b) && aligned16(c));
  // A record of 1 byte uses one header and 16 data bytes.
  EXPECT_EQ(static_cast<char*>(b) - static_cast<char*>(a), 32);
  EXPECT_EQ(static_cast<char*>(c) - static_cast<char*>(b), 32);
  EXPECT_EQ(blockCount(pool), 1u);
  EXPECT_EQ(pool.newestBlock()->allocationCount, 3u);
  std::memset(c, 0xAB, 40);
  ChunkAllocator::release(a);
  ChunkAllocator::release(b);
  EXPECT_TRUE(pool.holdsMemory());
  ChunkAllocator::release(c);
  // The last record returned the block to the heap.
  EXPECT_FALSE(pool.holdsMemory());
  ChunkAllocator::release(nullptr);
  void* d = pool.alloc(8);
  EXPECT_EQ(blockCount(pool), 1u);
  ChunkAllocator::release(d);
}

TEST(ChunkAllocatorTest, LargeRecordGetsItsOwnFullBlock) {
  ChunkAllocator pool;
  void* small = pool.alloc(16);
  void* big = pool.alloc(ChunkAllocator::kBlockPayload + 1);
  ASSERT_TRUE(aligned16(big));
  std::memset(big, 1, ChunkAllocator::kBlockPayload + 1);
  EXPECT_EQ(blockCount(pool), 2u);
  EXPECT_EQ(pool.newestBlock()->freePosition, nullptr);
  // The full block is newest: the next small record starts a new block.
  void* next = pool.alloc(16);
  EXPECT_EQ(blockCount(pool), 3u);
  ChunkAllocator::release(big);
  EXPECT_EQ(blockCount(pool), 2u);
  ChunkAllocator::release(small);
  ChunkAllocator::release(next);
  EXPECT_FALSE(pool.holdsMemory());
}

TEST(ChunkAllocatorTest, FillsBlockExactlyThenStartsNewOne) {
  ChunkAllocator pool;
  std::vector<void*> records;
  // Records of 48 bytes take 64 bytes each.
  const size_t perBlock = ChunkAllocator::kBlockPayload / 64;
  for (size_t i = 0; i < perBlock; ++i) records.push_back(pool.alloc(48));
  EXPECT_EQ(blockCount(pool), 1u);
  for (void* r : records)
    EXPECT_LE(static_cast<char*>(r) + 48,
              reinterpret_cast<char*>(pool.newestBlock() + 1) + pool.newestBlock()->payloadLength);
  records.push_back(pool.alloc(48));
  EXPECT_EQ(blockCount(pool), 2u);
  for (void* r : records) ChunkAllocator::release(r);
  EXPECT_FALSE(pool.holdsMemory());
}

TEST(ChunkAllocatorTest, HugeRequestIsOutOfMemoryAndPoolStaysUsable) {
  ChunkAllocator pool;
  try {
    pool.alloc(SIZE_MAX - 8);
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eOutOfMemory);
  }
  EXPECT_FALSE(pool.holdsMemory());
  EnhAllocator enh;
  EXPECT_THROW(enh.alloc(SIZE_MAX / 2 + 1), OdError);
  void* p = enh.alloc(4);
  EnhAllocator::release(p);
}

TEST(EnhAllocatorTest, EveryRequestedSizeHasItsOwnClass) {
  EnhAllocator pool;
  std::vector<void*> records;
  for (size_t size : {5u, 6u, 7u, 8u}) records.push_back(pool.alloc(size));
  EXPECT_EQ(pool.sizeClassCount(), 4u);
  for (size_t size : {5u, 6u, 7u, 8u}) {
    const EnhSizeClass* sc = pool.sizeClass(size);
    ASSERT_NE(sc, nullptr);
    ASSERT_NE(sc->freePages, nullptr);
    EXPECT_EQ(sc->freePages->slotSize, 32u);
    EXPECT_EQ(sc->freePages->slotCount, EnhAllocator::kPagePayload / 32);
  }
  for (void* r : records) {
    EXPECT_TRUE(aligned16(r));
    EnhAllocator::release(r);
  }
  // The first page of each class stays after all its slots come back.
  EXPECT_TRUE(pool.holdsMemory());
  EnhAllocator::release(nullptr);
}

TEST(EnhAllocatorTest, SlotsAreReusedAndPagesMoveBetweenLists) {
  EnhAllocator pool;
  const size_t slots = EnhAllocator::kPagePayload / 32;
  std::vector<void*> records;
  for (size_t i = 0; i < slots; ++i) records.push_back(pool.alloc(16));
  const EnhSizeClass* sc = pool.sizeClass(16);
  EXPECT_EQ(sc->freePages, nullptr);
  EXPECT_EQ(pageCount(sc->fullPages), 1u);
  // Distinct slots, consecutive in address order.
  for (size_t i = 1; i < slots; ++i) EXPECT_EQ(static_cast<char*>(records[i]) - static_cast<char*>(records[i - 1]), 32);
  void* extra = pool.alloc(16);
  EXPECT_EQ(pageCount(sc->freePages), 1u);
  // A slot of the full page comes back: the page goes to the head of the
  // free-slot list and serves the next request with that slot.
  EnhAllocator::release(records[10]);
  EXPECT_EQ(pageCount(sc->fullPages), 0u);
  EXPECT_EQ(pageCount(sc->freePages), 2u);
  EXPECT_EQ(pool.alloc(16), records[10]);
  // Full again; its first released slot puts it at the head of the
  // free-slot list, so it stays when all its slots come back.
  for (void* r : records) EnhAllocator::release(r);
  EXPECT_EQ(pageCount(sc->freePages), 2u);
  EXPECT_EQ(sc->freePages->freeSlots, slots);
  // The second page, entirely free behind the first, goes back to the heap.
  EnhAllocator::release(extra);
  EXPECT_EQ(pageCount(sc->freePages), 1u);
  EXPECT_EQ(pageCount(sc->fullPages), 0u);
}

TEST(EnhAllocatorTest, ReleasedSlotsChainInLifoOrder) {
  EnhAllocator pool;
  void* a = pool.alloc(24);
  void* b = pool.alloc(24);
  void* c = pool.alloc(24);
  EnhAllocator::release(a);
  EnhAllocator::release(c);
  EXPECT_EQ(pool.alloc(24), c);
  EXPECT_EQ(pool.alloc(24), a);
  void* d = pool.alloc(24);
  EXPECT_EQ(static_cast<char*>(d) - static_cast<char*>(c), 48);
  for (void* r : {a, b, c, d}) EnhAllocator::release(r);
}

TEST(EnhAllocatorTest, OneSlotPages) {
  EnhAllocator pool;
  void* first = pool.alloc(200000);
  const EnhSizeClass* sc = pool.sizeClass(200000);
  EXPECT_EQ(pageCount(sc->fullPages), 1u);
  EXPECT_EQ(sc->fullPages->slotCount, 1u);
  std::memset(first, 7, 200000);
  // Alone in its class: the page is kept for the next request.
  EnhAllocator::release(first);
  EXPECT_EQ(pageCount(sc->freePages), 1u);
  void* a = pool.alloc(200000);
  void* b = pool.alloc(200000);
  EXPECT_EQ(a, first);
  EnhAllocator::release(a);  // no page with free slots: kept
  EXPECT_EQ(pageCount(sc->freePages), 1u);
  EnhAllocator::release(b);  // another page has a free slot: returned
  EXPECT_EQ(pageCount(sc->freePages), 1u);
  EXPECT_EQ(pageCount(sc->fullPages), 0u);
}

TEST(MtAllocatorTest, ThreadPoolsAreAssignedAndDropped) {
  MtAllocator allocator;
  EXPECT_EQ(allocator.poolCount(), 1u);
  const unsigned first[] = {101};
  allocator.addThreads(1, first);
  EXPECT_TRUE(allocator.hasThreadPools());
  EXPECT_EQ(allocator.threadPool(101), allocator.defaultPool());
  const unsigned second[] = {202};
  allocator.addThreads(1, second);
  EXPECT_EQ(allocator.poolCount(), 2u);
  ASSERT_NE(allocator.threadPool(202), nullptr);
  EXPECT_NE(allocator.threadPool(202), allocator.defaultPool());
  const unsigned unknown[] = {999};
  allocator.removeThreads(1, unknown);
  EXPECT_TRUE(allocator.hasThreadPools());
  allocator.removeThreads(1, first);
  allocator.removeThreads(1, second);
  EXPECT_FALSE(allocator.hasThreadPools());
  EXPECT_EQ(allocator.poolCount(), 2u);
  // A new id takes the default pool; the idle empty pool behind it is dropped.
  allocator.addThreads(1, first);
  EXPECT_EQ(allocator.poolCount(), 1u);
  allocator.addThreads(0, nullptr);
  EXPECT_EQ(allocator.poolCount(), 1u);
}

TEST(MtAllocatorTest, ThreadAllocatesFromItsOwnPoolAndAnyThreadReleases) {
  MtEnhAllocator allocator;
  const unsigned self[] = {dv::currentThreadId()};
  const unsigned other[] = {self[0] + 1};
  allocator.addThreads(1, other);  // takes the default pool
  allocator.addThreads(1, self);
  EnhAllocator* mine = allocator.threadPool(self[0]);
  ASSERT_NE(mine, nullptr);
  void* record = allocator.alloc(64);
  EXPECT_NE(mine->sizeClass(64), nullptr);
  EXPECT_EQ(allocator.defaultPool()->sizeClass(64), nullptr);
  std::thread([&] { allocator.release(record); }).join();
  allocator.removeThreads(1, self);
  allocator.removeThreads(1, other);
  void* fromDefault = allocator.alloc(64);
  EXPECT_NE(allocator.defaultPool()->sizeClass(64), nullptr);
  allocator.release(fromDefault);
}

TEST(MtAllocatorTest, SetsAndThreadReactor) {
  const size_t before = IAllocatorImp::liveCount();
  {
    MtAllocatorSet set(3, 2);
    EXPECT_EQ(IAllocatorImp::liveCount(), before + 3);
    EXPECT_NE(dynamic_cast<MtAllocator*>(set[0]), nullptr);
    EXPECT_NE(dynamic_cast<MtEnhAllocator*>(set[1]), nullptr);
    EXPECT_NE(dynamic_cast<MtAllocator*>(set[2]), nullptr);
    void* a = set[0]->alloc(10);
    void* b = set[1]->alloc(10);
    set[0]->release(a);
    set[1]->release(b);

    OdGiThreadCounterReactor reactor;
    const unsigned ids[] = {7001, 7002};
    reactor.threadsIncreased(2, ids, 4);  // without bit 2: nothing
    EXPECT_FALSE(static_cast<MtAllocator*>(set[0])->hasThreadPools());
    reactor.threadsIncreased(2, nullptr, 2);
    EXPECT_FALSE(static_cast<MtAllocator*>(set[0])->hasThreadPools());
    reactor.threadsIncreased(2, ids, 2);
    EXPECT_NE(static_cast<MtAllocator*>(set[0])->threadPool(7002), nullptr);
    EXPECT_NE(static_cast<MtEnhAllocator*>(set[1])->threadPool(7001), nullptr);
    reactor.threadsDecreased(2, ids, 2);
    EXPECT_FALSE(static_cast<MtEnhAllocator*>(set[1])->hasThreadPools());
  }
  EXPECT_EQ(IAllocatorImp::liveCount(), before);
}

TEST(MtAllocatorTest, GraphicsInterfaceSetUnloadAndLoad) {
  MtAllocatorSet* set = odGiAllocatorSet();
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->count(), 2u);
  EXPECT_NE(dynamic_cast<MtEnhAllocator*>((*set)[1]), nullptr);
  odGiAllocatorsModuleUnload();
  EXPECT_EQ(odGiAllocatorSet(), nullptr);
  odGiAllocatorsModuleLoad();
  ASSERT_NE(odGiAllocatorSet(), nullptr);
  EXPECT_EQ(odGiAllocatorSet()->count(), 2u);
  odGiAllocatorsModuleUnload();
  odGiAllocatorsModuleLoad();
  EXPECT_EQ(odGsAllocatorSet(0).count(), 2u);
  EXPECT_THROW(odGsAllocatorSet(3), OdError);
}

TEST(MtAllocatorTest, ConcurrentAllocationAndRelease) {
  MtAllocator chunk;
  MtEnhAllocator enh;
  odThreadsCounter().raiseCount();
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([&, t] {
      std::vector<void*> mine;
      for (int i = 0; i < 2000; ++i) {
        mine.push_back(chunk.alloc(static_cast<size_t>(8 + (i + t) % 50)));
        mine.push_back(enh.alloc(static_cast<size_t>(8 + (i + t) % 5)));
      }
      for (size_t i = 0; i < mine.size(); i += 2) {
        chunk.release(mine[i]);
        enh.release(mine[i + 1]);
      }
    });
  }
  for (std::thread& w : workers) w.join();
  odThreadsCounter().lowerCount();
  EXPECT_FALSE(chunk.defaultPool()->holdsMemory());
}
