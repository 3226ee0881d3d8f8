#include "sdk/runtime/base/OdArray.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <stdexcept>

#include <string>
#include <thread>
#include <vector>

#include "sdk/runtime/base/OdString.h"
#include "sdk/runtime/base/RxObject.h"

namespace {
// Counts live instances to check construction and destruction balance.
struct Tracked {
  static int live;
  int value;
  Tracked() : value(-1) { ++live; }
  Tracked(int v) : value(v) { ++live; }  // NOLINT(google-explicit-constructor)
  Tracked(const Tracked& o) : value(o.value) { ++live; }
  Tracked& operator=(const Tracked& o) = default;
  ~Tracked() { --live; }
  bool operator==(const Tracked& o) const { return value == o.value; }
};
int Tracked::live = 0;

template <class A>
std::vector<int> values(const A& a) {
  std::vector<int> v;
  for (unsigned i = 0; i < a.size(); ++i) v.push_back(static_cast<int>(a[i]));
  return v;
}
}  // namespace

TEST(OdArray, DefaultGrowthTriples) {
  OdArray<int> a;
  EXPECT_EQ(a.physicalLength(), 0u);
  EXPECT_EQ(a.getPtr(), nullptr);
  a.append(1);
  EXPECT_EQ(a.physicalLength(), 1u);
  a.append(2);
  EXPECT_EQ(a.physicalLength(), 3u);
  a.append(3);
  EXPECT_EQ(a.physicalLength(), 3u);
  a.append(4);
  EXPECT_EQ(a.physicalLength(), 9u);
  EXPECT_EQ(values(a), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(a.growLength(), -200);
}

TEST(OdArray, PositiveGrowLengthRoundsCapacity) {
  OdArray<int> a(10, 8);
  EXPECT_EQ(a.physicalLength(), 10u);
  EXPECT_EQ(a.size(), 0u);
  for (int i = 0; i < 11; ++i) a.append(i);
  EXPECT_EQ(a.physicalLength(), 16u);
  EXPECT_EQ(a.size(), 11u);
}

TEST(OdArray, GrowLengthOfAnEmptyArrayIsKept) {
  OdArray<int> a;
  a.setGrowLength(8);
  EXPECT_EQ(a.growLength(), 8);
  a.append(1);
  EXPECT_EQ(a.physicalLength(), 8u);
  OdArray<OdString> b(0, 4);
  EXPECT_EQ(b.growLength(), 4);
  b.append(OdString(u"x"));
  EXPECT_EQ(b.physicalLength(), 4u);
  OdArray<int> c;
  EXPECT_EQ(c.growLength(), -200);
}

TEST(OdArray, CopyOnWrite) {
  OdArray<int> a;
  a.append(1);
  a.append(2);
  OdArray<int> b(a);
  EXPECT_EQ(a.refCount(), 2);
  EXPECT_EQ(a.getPtr(), b.getPtr());
  // Reading does not copy.
  const OdArray<int>& cb = b;
  EXPECT_EQ(cb[1], 2);
  EXPECT_EQ(a.refCount(), 2);
  b[0] = 10;
  EXPECT_EQ(a.refCount(), 1);
  EXPECT_EQ(b.refCount(), 1);
  EXPECT_EQ(values(a), (std::vector<int>{1, 2}));
  EXPECT_EQ(values(b), (std::vector<int>{10, 2}));

  OdArray<int> c;
  c = a;
  c.append(3);
  EXPECT_EQ(values(a), (std::vector<int>{1, 2}));
  EXPECT_EQ(values(c), (std::vector<int>{1, 2, 3}));

  OdArray<int> moved(std::move(c));
  EXPECT_EQ(moved.size(), 3u);
  EXPECT_TRUE(c.isEmpty());  // NOLINT(bugprone-use-after-move)
}

TEST(OdArray, IndexErrors) {
  OdArray<int> a;
  EXPECT_THROW(a.last(), OdError_InvalidIndex);
  a.append(5);
  const OdArray<int>& ca = a;
  EXPECT_THROW(ca[1], OdError_InvalidIndex);
  EXPECT_THROW(a[static_cast<OdArray<int>::size_type>(-1)], OdError_InvalidIndex);
  EXPECT_THROW(a.removeAt(1), OdError_InvalidIndex);
  EXPECT_THROW(a.insertAt(2, 1), OdError);
  try {
    a.at(7);
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidIndex);
  }
  EXPECT_EQ(a.last(), 5);
}

TEST(OdArray, AppendOwnElementWhenFull) {
  OdArray<int> a;
  a.append(7);
  a.append(8);
  a.append(9);  // capacity 3, full
  ASSERT_EQ(a.physicalLength(), a.size());
  a.append(a[0]);
  EXPECT_EQ(values(a), (std::vector<int>{7, 8, 9, 7}));

  OdArray<OdString> s;
  s.append(OdString(u"first"));
  s.append(s[0]);
  s.append(s[1]);
  s.append(s[0]);
  EXPECT_EQ(s.size(), 4u);
  for (unsigned i = 0; i < s.size(); ++i) EXPECT_TRUE(s[i] == u"first");
}

TEST(OdArray, InsertRangeOfItself) {
  OdArray<int> a;
  for (int i = 1; i <= 3; ++i) a.append(i);
  a.insert(a.begin(), a.begin(), a.end());
  EXPECT_EQ(values(a), (std::vector<int>{1, 2, 3, 1, 2, 3}));

  OdArray<OdString> s;
  s.append(OdString(u"a"));
  s.append(OdString(u"b"));
  s.insert(s.begin() + 1, s.begin(), s.end());
  ASSERT_EQ(s.size(), 4u);
  EXPECT_TRUE(s[0] == u"a");
  EXPECT_TRUE(s[1] == u"a");
  EXPECT_TRUE(s[2] == u"b");
  EXPECT_TRUE(s[3] == u"b");
}

TEST(OdArray, InsertForms) {
  OdArray<int> a;
  a.insertAt(0, 2);
  a.insertAt(0, 1);
  a.insertAt(2, 4);
  a.insert(a.begin() + 2, 3);
  a.insert(a.end(), 2, 9);
  EXPECT_EQ(values(a), (std::vector<int>{1, 2, 3, 4, 9, 9}));
  const int more[] = {5, 6};
  a.insert(a.begin(), more, more + 2);
  EXPECT_EQ(values(a), (std::vector<int>{5, 6, 1, 2, 3, 4, 9, 9}));
  a.insert(a.begin(), more, more);  // empty range
  EXPECT_EQ(a.size(), 8u);
  EXPECT_THROW(a.insert(a.begin() + 9, more, more + 1), OdError);
}

TEST(OdArray, RemoveEraseClear) {
  OdArray<int> a = {0, 1, 2, 3, 4, 5};
  a.removeAt(0);
  EXPECT_EQ(values(a), (std::vector<int>{1, 2, 3, 4, 5}));
  OdArray<int> shared(a);
  int* pos = a.erase(a.begin() + 1, a.begin() + 3);
  EXPECT_EQ(*pos, 4);
  EXPECT_EQ(values(a), (std::vector<int>{1, 4, 5}));
  EXPECT_EQ(values(shared), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_THROW(a.erase(a.begin() + 2, a.begin() + 1), OdError);
  EXPECT_TRUE(a.remove(4));
  EXPECT_FALSE(a.remove(42));
  EXPECT_EQ(values(a), (std::vector<int>{1, 5}));
  const unsigned cap = a.physicalLength();
  a.clear();
  EXPECT_EQ(a.size(), 0u);
  EXPECT_EQ(a.physicalLength(), cap);  // a private buffer is kept
  EXPECT_NE(a.physicalLength(), 0u);
}

TEST(OdArray, NewElementsAreValueInitialised) {
  OdArray<int> a;
  a.append(3);
  a.setLogicalLength(5);
  EXPECT_EQ(values(a), (std::vector<int>{3, 0, 0, 0, 0}));
  a.resize(2);
  a.resize(4, 8);
  EXPECT_EQ(values(a), (std::vector<int>{3, 0, 8, 8}));

  OdArray<OdString> s;
  s.setLogicalLength(3);
  for (unsigned i = 0; i < 3; ++i) EXPECT_TRUE(s[i].isEmpty());

  struct Pod {
    double x;
    int y;
  };
  OdArray<Pod> p;
  p.resize(4);
  for (unsigned i = 0; i < 4; ++i) {
    EXPECT_EQ(p[i].x, 0.0);
    EXPECT_EQ(p[i].y, 0);
  }
}

TEST(OdArray, ResizeWithOwnElement) {
  OdArray<OdString> s;
  s.append(OdString(u"v"));
  s.resize(50, s[0]);
  EXPECT_EQ(s.size(), 50u);
  EXPECT_TRUE(s[49] == u"v");
}

TEST(OdArray, ObjectElementsBalance) {
  Tracked::live = 0;
  {
    OdArray<Tracked> a;
    for (int i = 0; i < 20; ++i) a.append(Tracked(i));
    OdArray<Tracked> b(a);
    b.insertAt(3, Tracked(100));
    b.removeAt(0);
    b.erase(b.begin(), b.begin() + 2);
    b.setLogicalLength(30);
    b.setLogicalLength(5);
    a.insert(a.begin() + 5, 3, Tracked(7));
    a.setPhysicalLength(40);
    a.setPhysicalLength(10);
    EXPECT_EQ(a.size(), 10u);
    a.reserve(100);
    EXPECT_EQ(Tracked::live, static_cast<int>(a.size() + b.size()));
  }
  EXPECT_EQ(Tracked::live, 0);
}

TEST(OdArray, ReserveAndPhysicalLength) {
  OdArray<int> a;
  a.reserve(0);
  EXPECT_EQ(a.physicalLength(), 0u);
  a.reserve(10);
  EXPECT_GE(a.physicalLength(), 10u);
  const unsigned cap = a.physicalLength();
  a.reserve(5);
  EXPECT_EQ(a.physicalLength(), cap);
  a.reserve(0);  // empty array: back to the shared empty buffer
  EXPECT_EQ(a.physicalLength(), 0u);
  a = {1, 2, 3, 4};
  a.setPhysicalLength(2);
  EXPECT_EQ(values(a), (std::vector<int>{1, 2}));
}

TEST(OdArray, SizeOverflowThrowsOutOfMemory) {
  OdArray<double> a;
  try {
    a.reserve(0x20000000u);  // 16 + 2^29 * 8 bytes does not fit in 32 bits
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eOutOfMemory);
  }
  EXPECT_EQ(a.physicalLength(), 0u);
}

TEST(OdArray, SearchAndMisc) {
  OdArray<int> a = {4, 5, 6, 5};
  unsigned at = 0;
  EXPECT_TRUE(a.find(5, at));
  EXPECT_EQ(at, 1u);
  EXPECT_TRUE(a.find(5, at, 2));
  EXPECT_EQ(at, 3u);
  EXPECT_FALSE(a.contains(9));
  a.reverse();
  EXPECT_EQ(values(a), (std::vector<int>{5, 6, 5, 4}));
  a.swap(0, 3);
  EXPECT_EQ(values(a), (std::vector<int>{4, 6, 5, 5}));
  a.setAll(1);
  EXPECT_EQ(values(a), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_TRUE(a == (OdArray<int>{1, 1, 1, 1}));
  a.removeSubArray(1, 2);
  EXPECT_EQ(values(a), (std::vector<int>{1, 1}));
  int sum = 0;
  for (int v : a) sum += v;
  EXPECT_EQ(sum, 2);
}

namespace {
class Counted : public OdRxObject {
public:
  explicit Counted(std::vector<int>* log, int id) : m_log(log), m_id(id) {}
  ~Counted() override { m_log->push_back(m_id); }

private:
  std::vector<int>* m_log;
  int m_id;
};
}  // namespace

TEST(OdArray, SmartPointersReleasedLastToFirst) {
  std::vector<int> log;
  {
    OdArray<OdRxObjectPtr> a;
    for (int i = 0; i < 4; ++i) a.append(OdRxObjectImpl<Counted>::createObject(&log, i));
    const OdArray<OdRxObjectPtr>& ca = a;
    OdArray<OdRxObjectPtr> b(a);
    EXPECT_EQ(ca[0]->referenceCount(), 1);  // shared buffer: one reference per element
    b.append(ca[0]);                        // b copies the buffer: one more each
    EXPECT_EQ(ca[0]->referenceCount(), 3);
    EXPECT_EQ(ca[1]->referenceCount(), 2);
    b.clear();
    EXPECT_EQ(ca[0]->referenceCount(), 1);
  }
  EXPECT_EQ(log, (std::vector<int>{3, 2, 1, 0}));
}

TEST(OdArray, SharedBufferAcrossThreads) {
  OdArray<int> source = {1, 2, 3};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&source, t] {
      for (int i = 0; i < 1000; ++i) {
        OdArray<int> copy(source);
        copy.append(t);
        OdArray<int> empty;
        OdArray<int> again(empty);
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(source.refCount(), 1);
  EXPECT_EQ(values(source), (std::vector<int>{1, 2, 3}));
}

TEST(OdMem, AllocReallocFree) {
  EXPECT_EQ(odMemAlloc(0), nullptr);
  char* p = static_cast<char*>(odMemAlloc(4));
  ASSERT_NE(p, nullptr);
  std::memcpy(p, "abc", 4);
  p = static_cast<char*>(odMemRealloc(p, 4096, 4));
  ASSERT_NE(p, nullptr);
  EXPECT_STREQ(p, "abc");
  EXPECT_EQ(odMemRealloc(p, 0, 4096), nullptr);  // frees the block
  odMemFree(nullptr);
}

// Random operations on shared arrays of objects, checked against std::vector.
namespace {
int valueOf(const Tracked& t) {
  return t.value;
}
int valueOf(int v) {
  return v;
}

template <class E>
void runArrayModel(unsigned seed) {
  {
    std::mt19937 rng(seed);
    auto pick = [&rng](unsigned n) { return static_cast<unsigned>(rng() % n); };
    std::vector<OdArray<E>> arrays(3);
    std::vector<std::vector<int>> model(3);
    for (int step = 0; step < 3000; ++step) {
      const unsigned i = pick(3);
      const unsigned j = pick(3);
      OdArray<E>& a = arrays[i];
      std::vector<int>& m = model[i];
      const unsigned len = static_cast<unsigned>(m.size());
      const int v = static_cast<int>(pick(100));
      switch (pick(9)) {
        case 0:
          a = arrays[j];
          m = model[j];
          break;
        case 1:
          a.append(E(v));
          m.push_back(v);
          break;
        case 2: {
          const unsigned at = pick(len + 1);
          a.insertAt(at, E(v));
          m.insert(m.begin() + at, v);
          break;
        }
        case 3:
          if (len) {
            const unsigned at = pick(len);
            a.removeAt(at);
            m.erase(m.begin() + at);
          }
          break;
        case 4: {
          const unsigned n = pick(6);
          a.resize(n, E(v));
          m.resize(n, v);
          break;
        }
        case 5:
          if (len) {
            const unsigned at = pick(len);
            a[at] = E(v);
            m[at] = v;
          }
          break;
        case 6:
          if (len) {
            const unsigned from = pick(len);
            const unsigned to = from + pick(len - from + 1);
            const OdArray<E>& ca = a;
            const unsigned at = pick(len + 1);
            a.insert(a.begin() + at, ca.begin() + from, ca.begin() + to);
            std::vector<int> part(m.begin() + from, m.begin() + to);
            m.insert(m.begin() + at, part.begin(), part.end());
          }
          break;
        case 7:
          if (len) {
            const unsigned from = pick(len);
            const unsigned to = from + pick(len - from + 1);
            a.erase(a.begin() + from, a.begin() + to);
            m.erase(m.begin() + from, m.begin() + to);
          }
          break;
        default:
          if (len) {
            // Appending an element of the array itself.
            const OdArray<E>& ca = a;
            const unsigned at = pick(len);
            a.append(ca[at]);
            m.push_back(m[at]);
          }
          break;
      }
      if (m.size() > 60) {
        a.clear();
        m.clear();
      }
      for (unsigned k = 0; k < 3; ++k) {
        ASSERT_EQ(arrays[k].size(), model[k].size()) << "step " << step;
        const OdArray<E>& ck = arrays[k];
        for (unsigned e = 0; e < model[k].size(); ++e) ASSERT_EQ(valueOf(ck[e]), model[k][e]) << "step " << step;
      }
    }
  }
}
}  // namespace

TEST(OdArray, RandomOperationsMatchModel) {
  Tracked::live = 0;
  runArrayModel<Tracked>(777);  // objects policy
  EXPECT_EQ(Tracked::live, 0);
  runArrayModel<int>(778);  // plain-memory policy
}

namespace {
// Copying throws once the countdown reaches zero.
struct Fragile {
  static int live;
  static int countdown;
  int value;
  explicit Fragile(int v) : value(v) { ++live; }
  Fragile(const Fragile& o) : value(o.value) {
    if (countdown >= 0 && countdown-- == 0) throw std::runtime_error("copy failed");
    ++live;
  }
  Fragile& operator=(const Fragile&) = default;
  ~Fragile() { --live; }
};
int Fragile::live = 0;
int Fragile::countdown = -1;
}  // namespace

TEST(OdArray, ThrowingCopyLeavesArrayIntact) {
  Fragile::live = 0;
  {
    OdArray<Fragile> a;
    for (int i = 0; i < 3; ++i) a.append(Fragile(i));  // capacity 3, full
    OdArray<Fragile> shared(a);
    Fragile::countdown = 2;  // the third copy of the re-buffering throws
    EXPECT_THROW(a.append(Fragile(9)), std::runtime_error);
    Fragile::countdown = -1;
    ASSERT_EQ(a.size(), 3u);
    const OdArray<Fragile>& ca = a;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ca[i].value, i);
    EXPECT_EQ(Fragile::live, 3);  // still shared: one set of elements
  }
  EXPECT_EQ(Fragile::live, 0);
}
