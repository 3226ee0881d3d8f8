#include "regions/OdGeLoopAssembler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "OdError.h"
#include "OdGeSurfaceAccess.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

// Surfaces of the three kinds the assembler distinguishes.
class TestSurface : public OdGeSurfaceAccess {
 public:
  TestSurface(int kind, OdGeInterval u, OdGeInterval v) : m_kind(kind), m_u(u), m_v(v) {}
  int type() const override { return m_kind; }
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u = m_u;
    v = m_v;
  }
  bool isClosedInU(const OdGeTolerance&) const override { return m_kind == OdGe::kTorus; }
  bool isClosedInV(const OdGeTolerance&) const override { return m_kind != OdGe::kPlane; }
  bool torusRadii(double& major, double& minor) const override {
    major = 3.0;
    minor = 1.0;
    return m_kind == OdGe::kTorus;
  }
  OdGePoint3d evaluate(const OdGePoint2d& uv, OdGeVector3d*, OdGeVector3d*) const override {
    const double u = uv.x, v = uv.y;
    switch (m_kind) {
      case OdGe::kTorus:
        return OdGePoint3d((3 + std::cos(v)) * std::cos(u), (3 + std::cos(v)) * std::sin(u), std::sin(v));
      case OdGe::kSphere:  // u latitude, v longitude
        return OdGePoint3d(std::cos(u) * std::cos(v), std::cos(u) * std::sin(v), std::sin(u));
      default:
        return OdGePoint3d(u, v, 0.0);
    }
  }

 private:
  int m_kind;
  OdGeInterval m_u, m_v;
};

TestSurface torus() { return TestSurface(OdGe::kTorus, OdGeInterval(0.0, kTwoPi), OdGeInterval(0.0, kTwoPi)); }
TestSurface sphere() {
  return TestSurface(OdGe::kSphere, OdGeInterval(-kPi / 2, kPi / 2), OdGeInterval(0.0, kTwoPi));
}

struct Segment : OdGeLoopAssembler::Curve2d {
  Segment(OdGePoint2d a, OdGePoint2d b) : a(a), b(b) {}
  OdGePoint2d evalPoint(double t) const override { return OdGePoint2d(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)); }
  OdGePoint2d a, b;
};

// A loop of straight coedges with parameters [0, 1].
struct Loop {
  explicit Loop(const std::vector<Segment>& s) : segs(s) {
    for (const Segment& g : segs) {
      (void)g;
      intervals.push_back(OdGeInterval(0.0, 1.0));
      reversed.push_back(0);
    }
    for (const Segment& g : segs) ptrs.push_back(&g);
  }
  int assemble(OdGeLoopAssembler& a, bool loopReversed = false) {
    bool rev[16];
    for (size_t i = 0; i < reversed.size(); ++i) rev[i] = reversed[i] != 0;
    return a.assembleLoop(ptrs.data(), static_cast<int>(ptrs.size()), intervals.data(),
                          static_cast<int>(intervals.size()), rev, static_cast<int>(reversed.size()), loopReversed);
  }
  std::vector<Segment> segs;
  std::vector<const OdGeLoopAssembler::Curve2d*> ptrs;
  std::vector<OdGeInterval> intervals;
  std::vector<int> reversed;
};

// A triangle near (1.5, 1.5) whose second edge is given shift to the right in u.
Loop triangle(double shift, double all = 0.0) {
  return Loop({Segment({1 + all, 1}, {2 + all, 1}), Segment({2 + all + shift, 1}, {2 + all + shift, 2}),
               Segment({2 + all, 2}, {1 + all, 1})});
}

OdResult codeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}

TEST(LoopAssembler, EdgesGivenWholePeriodsAwayAreBroughtBack) {
  const TestSurface s = torus();
  OdGeLoopAssembler a;
  a.setSurface(&s, OdGeTolerance());
  ASSERT_TRUE(a.isPeriodicU());
  ASSERT_TRUE(a.isPeriodicV());
  EXPECT_DOUBLE_EQ(a.periodU(), kTwoPi);
  const struct {
    double shift;
    int expected;
  } cases[] = {{0.0, 0}, {kTwoPi, -1}, {-kTwoPi, 1}, {10 * kTwoPi, -10}, {-37 * kTwoPi, 37}, {3.5 * kTwoPi, -3}};
  for (const auto& c : cases) {
    Loop loop = triangle(c.shift);
    EXPECT_EQ(loop.assemble(a), 0);
    EXPECT_EQ(a.periodCountU(0), 0) << c.shift;
    EXPECT_EQ(a.periodCountU(1), c.expected) << c.shift;
    EXPECT_EQ(a.periodCountU(2), 0) << c.shift;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(a.periodCountV(i), 0);
  }
}

TEST(LoopAssembler, WholeLoopMovedIntoTheCentralPeriod) {
  const TestSurface s = torus();
  OdGeLoopAssembler a;
  a.setSurface(&s, OdGeTolerance());
  Loop loop = triangle(0.0, kTwoPi);
  loop.assemble(a);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(a.periodCountU(i), -1);
  Loop far = triangle(0.0, -5 * kTwoPi);
  far.assemble(a);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(a.periodCountU(i), 5);
}

TEST(LoopAssembler, SeamEdgeUsedTwiceEndsOnOppositeSeams) {
  const TestSurface s = sphere();
  OdGeLoopAssembler a;
  a.setSurface(&s, OdGeTolerance());
  EXPECT_FALSE(a.isPeriodicU());
  ASSERT_TRUE(a.isPeriodicV());
  // Up the seam v = 0 from pole to pole, then the same curve back down.
  Loop loop({Segment({-kPi / 2, 0}, {kPi / 2, 0}), Segment({-kPi / 2, 0}, {kPi / 2, 0})});
  loop.reversed[1] = 1;
  loop.assemble(a);
  EXPECT_NE(a.junctionMask(1), 0);  // the north pole
  EXPECT_NE(a.junctionMask(2), 0);  // the south pole
  EXPECT_NE(a.junctionMask(1), a.junctionMask(2));
  EXPECT_EQ(a.periodCountV(0), 0);
  EXPECT_EQ(a.periodCountV(1), 1);
  // The opposite orientation puts the other use on the far seam.
  loop.assemble(a, true);
  EXPECT_EQ(a.periodCountV(0) - a.periodCountV(1), 1);
}

TEST(LoopAssembler, PlaneAndSingleCoedgeKeepTheirPlace) {
  const TestSurface plane(OdGe::kPlane, OdGeInterval(), OdGeInterval());
  OdGeLoopAssembler a;
  a.setSurface(&plane, OdGeTolerance());
  EXPECT_FALSE(a.isPeriodicU() || a.isPeriodicV());
  Loop loop = triangle(kTwoPi);
  loop.assemble(a);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(a.periodCountU(i), 0);
  const TestSurface s = torus();
  OdGeLoopAssembler b;
  b.setSurface(&s, OdGeTolerance());
  Loop one({Segment({1, 1}, {2, 2})});
  one.assemble(b);
  EXPECT_EQ(b.periodCountU(0), 0);
  // Null surface: nothing is read.
  OdGeLoopAssembler c;
  c.setSurface(nullptr, OdGeTolerance());
  EXPECT_FALSE(c.isPeriodicU());
}

TEST(LoopAssembler, BadInputIsRefused) {
  const TestSurface s = torus();
  OdGeLoopAssembler a;
  a.setSurface(&s, OdGeTolerance());
  Loop loop = triangle(0.0);
  bool rev[3] = {false, false, false};
  EXPECT_EQ(codeOf([&] { a.loadLoop(loop.ptrs.data(), 3, loop.intervals.data(), 2, rev, 3, false); }), eInvalidInput);
  const OdGeLoopAssembler::Curve2d* nulls[3] = {loop.ptrs[0], nullptr, loop.ptrs[2]};
  EXPECT_EQ(codeOf([&] { a.loadLoop(nulls, 3, loop.intervals.data(), 3, rev, 3, false); }), eNullPtr);
  loop.intervals[2] = OdGeInterval(true, 0.0);
  EXPECT_EQ(codeOf([&] { loop.assemble(a); }), eInfinite);
  // Samples far beyond the reach of whole periods, or not finite, are refused
  // at once instead of looping.
  Loop far({Segment({1e17, 1}, {1e17 + 1, 1}), Segment({1e17 + 1, 1}, {1e17, 2}), Segment({1e17, 2}, {1e17, 1})});
  EXPECT_EQ(codeOf([&] { far.assemble(a); }), eInvalidInput);
  Loop shifted = triangle(1e17);
  EXPECT_EQ(codeOf([&] { shifted.assemble(a); }), eInvalidInput);
  Loop nan = triangle(std::nan(""));
  EXPECT_EQ(codeOf([&] { nan.assemble(a); }), eInvalidInput);
}

}  // namespace
