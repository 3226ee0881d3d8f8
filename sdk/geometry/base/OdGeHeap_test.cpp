#include <gtest/gtest.h>

#include <cstdlib>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/OdGeHeap.h"

namespace {
struct PooledThing {
  ODGE_HEAP_OPERATORS(PooledThing)
  double a = 1.0, b = 2.0, c = 3.0;
  virtual ~PooledThing() = default;
};

struct BiggerThing : PooledThing {
  double extra[8] = {};
};
}  // namespace

TEST(GeHeap, DisablingValues) {
  EXPECT_TRUE(OdGeHeap::disablingValue("TRUE"));
  EXPECT_TRUE(OdGeHeap::disablingValue("true"));
  EXPECT_TRUE(OdGeHeap::disablingValue("TrUe"));
  EXPECT_TRUE(OdGeHeap::disablingValue("1"));
  EXPECT_FALSE(OdGeHeap::disablingValue("yes"));
  EXPECT_FALSE(OdGeHeap::disablingValue("0"));
  EXPECT_FALSE(OdGeHeap::disablingValue("true1"));
  EXPECT_FALSE(OdGeHeap::disablingValue("tru"));
  EXPECT_FALSE(OdGeHeap::disablingValue(""));
  EXPECT_FALSE(OdGeHeap::disablingValue(nullptr));
}

TEST(GeHeap, ReleasedBlocksAreReused) {
  if (OdGeHeap::isDisabled()) GTEST_SKIP() << "heaps disabled in this environment";
  OdGeHeap& heap = odGeHeapFor<PooledThing>();
  PooledThing* first = new PooledThing;
  const int inUse = heap.blocksInUse();
  delete first;
  EXPECT_EQ(heap.blocksInUse(), inUse - 1);
  EXPECT_GE(heap.blocksCached(), 1);
  PooledThing* second = new PooledThing;
  EXPECT_EQ(static_cast<void*>(second), static_cast<void*>(first));
  EXPECT_EQ(second->c, 3.0);
  // Alignment of the payload is kept.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(second) % alignof(std::max_align_t), 0u);
  PooledThing* third = new PooledThing;
  delete second;
  odGeHeapReleaseCachedBlocks();
  EXPECT_EQ(heap.blocksCached(), 0);
  // Live objects survive and release normally afterwards.
  EXPECT_EQ(third->b, 2.0);
  delete third;
  EXPECT_EQ(heap.blocksCached(), 1);
}

TEST(GeHeap, SizeIsChecked) {
  OdGeHeap& heap = odGeHeapFor<PooledThing>();
  EXPECT_EQ(heap.allocate(0), nullptr);
  try {
    BiggerThing* b = new BiggerThing;
    delete b;
    ADD_FAILURE() << "an oversized subclass got a pooled block";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidInput);
  }
}

TEST(GeHeap, DisabledHeapUsesGeneralHeap) {
  // A fresh process decides the flag from its environment.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  setenv("OD_GEHEAP_DISABLE", "True", 1);
  EXPECT_EXIT(
      {
        OdGeHeap& heap = odGeHeapFor<PooledThing>();
        PooledThing* p = new PooledThing;
        const bool ok = OdGeHeap::isDisabled() && heap.blocksInUse() == 0;
        delete p;
        std::exit(ok && heap.blocksCached() == 0 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  setenv("OD_GEHEAP_DISABLE", "yes", 1);
  EXPECT_EXIT(
      {
        OdGeHeap& heap = odGeHeapFor<PooledThing>();
        PooledThing* p = new PooledThing;
        const bool ok = !OdGeHeap::isDisabled() && heap.blocksInUse() >= 1;
        delete p;
        std::exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  unsetenv("OD_GEHEAP_DISABLE");
}

#if defined(__SANITIZE_ADDRESS__)
TEST(GeHeap, ReleasedBlocksArePoisoned) {
  if (OdGeHeap::isDisabled()) GTEST_SKIP();
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        PooledThing* p = new PooledThing;
        delete p;
        delete p;  // released twice
      },
      "AddressSanitizer");
}
#endif
