#include "sdk/geometry/base/internal/OdGeAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "sdk/runtime/base/OdArray.h"
#include "sdk/runtime/base/OdError.h"

namespace {

constexpr size_t H = OdGeStackAllocator::kBlockHeaderSize;

TEST(GeAllocator, HeaderSizesOnThisPlatform) {
  EXPECT_EQ(H, 24u);
  EXPECT_EQ(OdGeStackAllocator::kLargeHeaderSize, 16u);
}

TEST(GeAllocator, LentBufferServesUntilTheLargeThreshold) {
  alignas(16) static char buffer[16384];
  OdGeStackAllocator a;
  a.addBuffer(buffer, sizeof(buffer));
  char* p = static_cast<char*>(a.alloc(16384 - H - 8));
  EXPECT_EQ(p, buffer + H);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u);
  EXPECT_EQ(a.heldCount(), 0);
  a.freeAll();
  // One byte more: a large allocation of its own; the top stays.
  const OdGeStackAllocator::State before = a.getState();
  char* top = a.top();
  void* big = a.alloc(16384 - H - 8 + 1);
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(big) % 8, 0u);
  std::memset(big, 0xAB, 16384 - H - 8 + 1);
  EXPECT_EQ(a.heldCount(), 1);
  EXPECT_EQ(a.top(), top);
  a.restoreState(before);
  EXPECT_EQ(a.heldCount(), 0);
  EXPECT_EQ(a.heldBytes(), 0);
  // After freeAll the lent buffer is used first again.
  a.alloc(100);
  a.freeAll();
  EXPECT_EQ(a.alloc(8), buffer + H);
}

TEST(GeAllocator, FreshArenaMakesOneBlockEvenForZeroBytes) {
  OdGeStackAllocator a;
  void* p = a.alloc(0);
  EXPECT_NE(p, nullptr);
  EXPECT_EQ(a.heldCount(), 1);
  EXPECT_EQ(a.heldBytes(), 16384);
}

TEST(GeAllocator, BlocksAreReusedAfterRestore) {
  OdGeStackAllocator a;
  a.alloc(10000);
  const OdGeStackAllocator::State s = a.getState();
  void* second = a.alloc(10000);  // does not fit: a second block
  EXPECT_EQ(a.heldCount(), 2);
  void* large = a.alloc(20000);
  EXPECT_EQ(a.heldCount(), 3);
  (void)large;
  a.restoreState(s);
  EXPECT_EQ(a.heldCount(), 2);
  EXPECT_EQ(a.alloc(10000), second);
  EXPECT_EQ(a.heldCount(), 2);
  // Restoring an empty-arena state keeps the blocks.
  OdGeStackAllocator b;
  const OdGeStackAllocator::State empty = b.getState();
  b.alloc(5);
  b.restoreState(empty);
  EXPECT_EQ(b.top(), nullptr);
  EXPECT_EQ(b.heldCount(), 1);
}

TEST(GeAllocator, OutOfOrderRestoreStopsAtTheEmptyList) {
  OdGeStackAllocator a;
  OdGeStackAllocator::State inner;
  {
    OdGeStackAllocatorScope outer(a);
    a.alloc(50000);
    inner = a.getState();
    a.alloc(60000);
  }
  // inner's large head was released with the outer scope; restoring it now
  // must not walk past the list's end.
  a.restoreState(inner);
  EXPECT_EQ(a.heldCount(), 0);
  a.alloc(10);
}

TEST(GeAllocator, ScopeRestoresOnException) {
  OdGeStackAllocator a;
  a.alloc(16);
  char* top = a.top();
  try {
    OdGeStackAllocatorScope scope(a);
    a.alloc(100);
    a.alloc(30000);
    throw 1;
  } catch (int) {}
  EXPECT_EQ(a.top(), top);
  EXPECT_EQ(a.heldCount(), 1);
}

TEST(GeAllocator, RefusesImpossibleRequests) {
  OdGeStackAllocator a;
  for (OdGeAllocator* alloc : {static_cast<OdGeAllocator*>(&a), static_cast<OdGeAllocator*>(&g_geMallocAllocator),
                               static_cast<OdGeAllocator*>(&g_geArrayBufferAllocator)}) {
    try {
      alloc->alloc(static_cast<size_t>(-1));
      ADD_FAILURE();
    } catch (const OdError& e) {
      EXPECT_EQ(e.code(), eInvalidInput);
    }
  }
  EXPECT_THROW(a.allocAligned(8, 3), OdError);
}

TEST(GeAllocator, HeapAllocatorsAndZeroFill) {
  EXPECT_EQ(g_geMallocAllocator.alloc(0), nullptr);
  OdGeStackAllocator a;
  a.alloc(3);
  a.freeAll();
  char* dirty = static_cast<char*>(a.alloc(64));
  std::memset(dirty, 0x5A, 64);
  a.freeAll();
  for (OdGeAllocator* alloc : {static_cast<OdGeAllocator*>(&a), static_cast<OdGeAllocator*>(&g_geMallocAllocator),
                               static_cast<OdGeAllocator*>(&g_geArrayBufferAllocator)}) {
    unsigned char* p = static_cast<unsigned char*>(alloc->allocZeroed(64));
    for (int i = 0; i < 64; ++i) ASSERT_EQ(p[i], 0);
    alloc->free(p);
  }
  try {
    g_geMallocAllocator.freeAll();
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eNotApplicable);
    EXPECT_TRUE(e.description() == OdString("MallocAllocator does not support freeAll!"));
  }
  try {
    g_geArrayBufferAllocator.freeAll();
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eNotApplicable);
    EXPECT_TRUE(e.description() == OdString("ArrayBufferAllocator does not support freeAll!"));
  }
}

TEST(GeAllocator, ArrayBufferHeader) {
  void* p = g_geArrayBufferAllocator.alloc(80);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
  const OdArrayBuffer* h = static_cast<const OdArrayBuffer*>(p) - 1;
  EXPECT_EQ(h->m_nRefCounter.load(), 1);
  EXPECT_EQ(h->m_nGrowBy, -50);
  EXPECT_EQ(h->m_nAllocated, 80u);
  EXPECT_EQ(h->m_nLength, 0u);
  EXPECT_EQ(h->m_nAllocated / sizeof(double), 10u);
  g_geArrayBufferAllocator.free(p);
  g_geArrayBufferAllocator.free(nullptr);
}

}  // namespace
