#include "sdk/geometry/regions/internal/OdGeLoopAssembler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "sdk/runtime/base/OdError.h"

namespace {

const double kPi = 3.141592653589793;
const double kTwoPi = 6.283185307179586;

// Closed in u over [0, 2π] (so periodic in u with period 2π), v in [0, 1].
struct ClosedInU : OdGeSurfaceAccess {
  int kind = OdGe::kNurbSurface;
  int type() const override { return kind; }
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u = OdGeInterval(0.0, kTwoPi);
    v = OdGeInterval(0.0, 1.0);
  }
  bool isClosedInU(const OdGeTolerance&) const override { return kind == OdGe::kNurbSurface; }
  bool isClosedInV(const OdGeTolerance&) const override { return false; }
  OdGePoint3d evaluate(const OdGePoint2d& uv, OdGeVector3d*, OdGeVector3d*) const override {
    return OdGePoint3d(uv.x, uv.y, 0);
  }
};

struct Loop {
  std::vector<std::unique_ptr<OdGeRegionCurve2d>> owned;
  std::vector<const OdGeRegionCurve2d*> curves;
  std::vector<OdGeInterval> intervals;
  std::vector<bool> reversed;
  // A rectangle [0, π] × [0, 1]; edge 1 shifted by shiftU in u.
  explicit Loop(double shiftU = 0.0, double base = 0.0) {
    const OdGePoint2d p[4] = {{base, 0}, {base + kPi, 0}, {base + kPi, 1}, {base, 1}};
    for (int i = 0; i < 4; ++i) {
      const OdGeVector2d s(i == 1 ? shiftU : 0.0, 0.0);
      owned.push_back(std::make_unique<OdGeRegionLineSeg2d>(p[i] + s, p[(i + 1) % 4] + s));
      curves.push_back(owned.back().get());
      intervals.push_back(OdGeInterval(0.0, 1.0));
      reversed.push_back(false);
    }
  }
};

// Torus (periodic in u and v) and sphere (u latitude with poles at ±π/2, v
// longitude periodic) for the seam and pole paths.
class ShapedSurface : public OdGeSurfaceAccess {
public:
  ShapedSurface(int kind, OdGeInterval u, OdGeInterval v) : m_kind(kind), m_u(u), m_v(v) {}
  int type() const override { return m_kind; }
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u = m_u;
    v = m_v;
  }
  bool isClosedInU(const OdGeTolerance&) const override { return m_kind == OdGe::kTorus; }
  bool isClosedInV(const OdGeTolerance&) const override { return true; }
  bool torusRadii(double& major, double& minor) const override {
    major = 3.0;
    minor = 1.0;
    return m_kind == OdGe::kTorus;
  }
  OdGePoint3d evaluate(const OdGePoint2d& uv, OdGeVector3d*, OdGeVector3d*) const override {
    const double u = uv.x, v = uv.y;
    if (m_kind == OdGe::kTorus)
      return OdGePoint3d((3 + std::cos(v)) * std::cos(u), (3 + std::cos(v)) * std::sin(u), std::sin(v));
    return OdGePoint3d(std::cos(u) * std::cos(v), std::cos(u) * std::sin(v), std::sin(u));
  }

private:
  int m_kind;
  OdGeInterval m_u, m_v;
};

ShapedSurface torus() {
  return ShapedSurface(OdGe::kTorus, OdGeInterval(0.0, kTwoPi), OdGeInterval(0.0, kTwoPi));
}
ShapedSurface sphere() {
  return ShapedSurface(OdGe::kSphere, OdGeInterval(-kPi / 2, kPi / 2), OdGeInterval(0.0, kTwoPi));
}

// A loop of straight coedges with parameters [0, 1].
struct Segments {
  std::vector<std::unique_ptr<OdGeRegionCurve2d>> owned;
  std::vector<const OdGeRegionCurve2d*> curves;
  std::vector<OdGeInterval> intervals;
  std::vector<bool> reversed;
  explicit Segments(const std::vector<std::pair<OdGePoint2d, OdGePoint2d>>& segs) {
    for (const auto& [a, b] : segs) {
      owned.push_back(std::make_unique<OdGeRegionLineSeg2d>(a, b));
      curves.push_back(owned.back().get());
      intervals.push_back(OdGeInterval(0.0, 1.0));
      reversed.push_back(false);
    }
  }
  int assemble(OdGeLoopAssembler& a, bool loopReversed = false) {
    return a.assembleLoop(curves, intervals, reversed, loopReversed);
  }
};

// A triangle near (1.5, 1.5) whose second edge is given `shift` to the right
// in u and `shiftV` up in v; `all` moves the whole triangle in u.
Segments triangle(double shift, double all = 0.0, double shiftV = 0.0) {
  return Segments({{{1 + all, 1}, {2 + all, 1}},
                   {{2 + all + shift, 1 + shiftV}, {2 + all + shift, 2 + shiftV}},
                   {{2 + all, 2}, {1 + all, 1}}});
}

OdResult codeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}

TEST(LoopAssembler, TorusShiftsInBothDirections) {
  const ShapedSurface s = torus();
  OdGeLoopAssembler a;
  a.setSurface(&s, odGeGlobalTolerance);
  ASSERT_TRUE(a.isPeriodic(0));
  ASSERT_TRUE(a.isPeriodic(1));
  EXPECT_DOUBLE_EQ(a.period(0), kTwoPi);
  EXPECT_DOUBLE_EQ(a.period(1), kTwoPi);
  const struct {
    double shiftU, shiftV;
    int expectedU, expectedV;
  } cases[] = {{0.0, 0.0, 0, 0},
               {kTwoPi, 0.0, -1, 0},
               {-kTwoPi, kTwoPi, 1, -1},
               {10 * kTwoPi, 0.0, -10, 0},
               {-37 * kTwoPi, 4 * kTwoPi, 37, -4},
               // Not a whole number of periods: the truncated jump, then the
               // half-period steps bring the start to the nearest copy.
               {3.4 * kTwoPi, 0.0, -3, 0},
               {3.6 * kTwoPi, 0.0, -4, 0}};
  for (const auto& c : cases) {
    Segments loop = triangle(c.shiftU, 0.0, c.shiftV);
    EXPECT_EQ(loop.assemble(a), 0);
    EXPECT_EQ(a.coedgeCount(), 3);
    EXPECT_EQ(a.countU(0), 0) << c.shiftU;
    EXPECT_EQ(a.countU(1), c.expectedU) << c.shiftU;
    EXPECT_EQ(a.countU(2), 0) << c.shiftU;
    EXPECT_EQ(a.countV(1), c.expectedV) << c.shiftV;
    EXPECT_EQ(a.countV(0), 0);
    // The torus has no poles.
    for (int k = 0; k <= 6; ++k) EXPECT_EQ(a.junctionMask(k), 0);
  }
  // A loop five periods below is moved up as a whole.
  Segments far = triangle(0.0, -5 * kTwoPi);
  far.assemble(a);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(a.countU(i), 5);
}

TEST(LoopAssembler, SeamEdgeUsedTwiceEndsOnOppositeSeams) {
  const ShapedSurface s = sphere();
  OdGeLoopAssembler a;
  a.setSurface(&s, odGeGlobalTolerance);
  EXPECT_FALSE(a.isPeriodic(0));
  ASSERT_TRUE(a.isPeriodic(1));
  // Up the seam v = 0 from the south pole to the north pole, then the same
  // curve back down.
  Segments loop({{{-kPi / 2, 0}, {kPi / 2, 0}}, {{-kPi / 2, 0}, {kPi / 2, 0}}});
  loop.reversed[1] = true;
  loop.assemble(a);
  EXPECT_EQ(a.junctionMask(1), 2);  // north pole: pole 1 of direction 0
  EXPECT_EQ(a.junctionMask(2), 1);  // south pole: pole 0 of direction 0
  EXPECT_EQ(a.junctionMask(0), a.junctionMask(2));
  EXPECT_EQ(a.junctionMask(3), a.junctionMask(1));
  // The upward use stays on the lower seam, the downward one goes to the
  // upper seam v = 2π.
  EXPECT_EQ(a.countV(0), 0);
  EXPECT_EQ(a.countV(1), 1);
  // The opposite orientation swaps the sides.
  loop.assemble(a, true);
  EXPECT_EQ(a.countV(0), 1);
  EXPECT_EQ(a.countV(1), 0);
  // Given a period away, the two uses still end on opposite seams.
  Segments shifted({{{-kPi / 2, 3 * kTwoPi}, {kPi / 2, 3 * kTwoPi}}, {{-kPi / 2, 0}, {kPi / 2, 0}}});
  shifted.reversed[1] = true;
  shifted.assemble(a);
  EXPECT_EQ(a.countV(0), -3);
  EXPECT_EQ(a.countV(1), 1);
}

TEST(LoopAssembler, LunePoleJunctionsCutRunsOffTheSeam) {
  // A lune between the meridians v = 1 and v = 2: up along v = 1, down along
  // v = 2. Neither run lies on the seam, so nothing moves across it, and the
  // junctions at both poles are found.
  const ShapedSurface s = sphere();
  OdGeLoopAssembler a;
  a.setSurface(&s, odGeGlobalTolerance);
  Segments loop({{{-kPi / 2, 1}, {kPi / 2, 1}}, {{kPi / 2, 2 + kTwoPi}, {-kPi / 2, 2 + kTwoPi}}});
  EXPECT_EQ(loop.assemble(a), 0);
  EXPECT_EQ(a.junctionMask(1), 2);
  EXPECT_EQ(a.junctionMask(2), 1);
  // The second run is brought back from one period above.
  EXPECT_EQ(a.countV(0), 0);
  EXPECT_EQ(a.countV(1), -1);
  // A coedge that only runs along a pole between two junctions on it (a
  // degenerate edge at the north pole) is dropped from the runs and the
  // others are still placed.
  Segments withPoleEdge(
      {{{-kPi / 2, 0}, {kPi / 2, 0}}, {{kPi / 2, 0}, {kPi / 2, 0.0000001}}, {{-kPi / 2, 0}, {kPi / 2, 0}}});
  withPoleEdge.reversed[2] = true;
  withPoleEdge.assemble(a);
  EXPECT_EQ(a.junctionMask(1), 2);
  EXPECT_EQ(a.junctionMask(2), 2);
  EXPECT_EQ(a.junctionMask(3), 1);
  EXPECT_EQ(a.countV(0), 0);
  EXPECT_EQ(a.countV(2), 1);
}

TEST(LoopAssembler, FarOrNonFiniteSamplesAreRefused) {
  const ShapedSurface s = torus();
  OdGeLoopAssembler a;
  a.setSurface(&s, odGeGlobalTolerance);
  const double inf = std::numeric_limits<double>::infinity();
  Segments far({{{1e17, 1}, {1e17 + 1, 1}}, {{1e17 + 1, 1}, {1e17, 2}}, {{1e17, 2}, {1e17, 1}}});
  EXPECT_EQ(codeOf([&] { far.assemble(a); }), eInvalidInput);
  for (double shift : {1e17, -1e17, 3e9 * kTwoPi, std::nan(""), inf, -inf}) {
    Segments bad = triangle(shift);
    EXPECT_EQ(codeOf([&] { bad.assemble(a); }), eInvalidInput) << shift;
    Segments badV = triangle(0.0, 0.0, shift);
    EXPECT_EQ(codeOf([&] { badV.assemble(a); }), eInvalidInput) << shift;
  }
  // Just under the limit still works: 2^29 periods away comes back.
  Segments nearLimit = triangle(536870912.0 * kTwoPi);
  EXPECT_EQ(codeOf([&] { nearLimit.assemble(a); }), eOk);
  EXPECT_NEAR(a.countU(1), -536870912, 1);
  // The object stays usable after a refusal.
  Segments fine = triangle(kTwoPi);
  fine.assemble(a);
  EXPECT_EQ(a.countU(1), -1);
}

TEST(LoopAssembler, LargerLoopsAndNegativeAlignIndex) {
  const ShapedSurface s = torus();
  OdGeLoopAssembler a;
  a.setSurface(&s, odGeGlobalTolerance);
  // A 24-gon around (3, 3) with every other coedge given whole periods away,
  // from 11 to the left to 11 to the right (3, 2 and 1 periods included,
  // which the step-by-step walk alone must bring back).
  std::vector<std::pair<OdGePoint2d, OdGePoint2d>> segs;
  const int n = 24;
  for (int i = 0; i < n; ++i) {
    const double t0 = kTwoPi * i / n, t1 = kTwoPi * (i + 1) / n;
    const double k = (i % 2) ? (i - 12) * kTwoPi : 0.0;
    segs.push_back({{3 + std::cos(t0) + k, 3 + std::sin(t0)}, {3 + std::cos(t1) + k, 3 + std::sin(t1)}});
  }
  Segments loop(segs);
  EXPECT_EQ(loop.assemble(a), 0);
  for (int i = 0; i < n; ++i) EXPECT_EQ(a.countU(i), (i % 2) ? 12 - i : 0) << i;
  // alignNext(-1) aligns coedge 0 to the last one: already aligned.
  a.alignNext(-1);
  EXPECT_EQ(a.countU(0), 0);
}

TEST(LoopAssembler, EdgesGivenWholePeriodsAwayAreBroughtBack) {
  ClosedInU surface;
  for (const auto& [shift, expected] :
       std::vector<std::pair<double, int>>{{0.0, 0}, {kTwoPi, -1}, {10 * kTwoPi, -10}, {-3 * kTwoPi, 3}}) {
    OdGeLoopAssembler a;
    a.setSurface(&surface, odGeGlobalTolerance);
    ASSERT_TRUE(a.isPeriodic(0));
    EXPECT_FALSE(a.isPeriodic(1));
    Loop loop(shift);
    EXPECT_EQ(a.assembleLoop(loop.curves, loop.intervals, loop.reversed, false), 0);
    EXPECT_EQ(a.countU(0), 0);
    EXPECT_EQ(a.countU(1), expected) << shift;
    EXPECT_EQ(a.countU(2), 0);
    EXPECT_EQ(a.countV(1), 0);
  }
}

TEST(LoopAssembler, WholeLoopMovesIntoTheCentralPeriod) {
  ClosedInU surface;
  OdGeLoopAssembler a;
  a.setSurface(&surface, odGeGlobalTolerance);
  Loop loop(0.0, kTwoPi);  // one period above
  a.assembleLoop(loop.curves, loop.intervals, loop.reversed, false);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a.countU(i), -1);
}

TEST(LoopAssembler, RefusesBadInputQuickly) {
  ClosedInU surface;
  OdGeLoopAssembler a;
  a.setSurface(&surface, odGeGlobalTolerance);
  Loop far(0.0, 1e17);
  EXPECT_THROW(a.loadLoop(far.curves, far.intervals, far.reversed, false), OdError);
  Loop loop;
  loop.reversed.pop_back();
  try {
    a.loadLoop(loop.curves, loop.intervals, loop.reversed, false);
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidInput);
  }
  Loop open;
  open.intervals[2] = OdGeInterval(true, 0.0);
  try {
    a.loadLoop(open.curves, open.intervals, open.reversed, false);
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInfinite);
  }
  Loop nullCurve;
  nullCurve.curves[0] = nullptr;
  try {
    a.loadLoop(nullCurve.curves, nullCurve.intervals, nullCurve.reversed, false);
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eNullPtr);
  }
  EXPECT_EQ(a.centerRange(2, 2), -1);
}

TEST(LoopAssembler, RegionDisplacements) {
  ClosedInU surface;
  Loop loop(kTwoPi);
  OdGeRegion r;
  r.surface = &surface;
  r.curves2d = {loop.curves};
  r.ranges2d = {std::vector<std::pair<double, double>>(4, {0.0, 1.0})};
  r.reversed2d = {std::vector<bool>(4, false)};
  r.displacements2d = {std::vector<OdGeVector2d>(4, OdGeVector2d(5, 5))};
  odGeAssembleRegion(r, odGeGlobalTolerance);
  EXPECT_DOUBLE_EQ(r.displacements2d[0][1].x, -kTwoPi);
  EXPECT_DOUBLE_EQ(r.displacements2d[0][0].x, 0.0);
  EXPECT_DOUBLE_EQ(r.displacements2d[0][0].y, 0.0);
  // On a surface periodic nowhere every displacement becomes (0, 0).
  // A loop of one edge keeps its displacement; the other loop is assembled.
  Loop second(-kTwoPi);
  OdGeRegionLineSeg2d lone(OdGePoint2d(1, 0), OdGePoint2d(1, 1));
  r.curves2d = {{&lone}, second.curves};
  r.ranges2d = {{{0.0, 1.0}}, std::vector<std::pair<double, double>>(4, {0.0, 1.0})};
  r.reversed2d = {{false}, std::vector<bool>(4, false)};
  r.displacements2d = {{OdGeVector2d(7, 7)}, std::vector<OdGeVector2d>(4, OdGeVector2d(5, 5))};
  odGeAssembleRegion(r, odGeGlobalTolerance);
  EXPECT_DOUBLE_EQ(r.displacements2d[0][0].x, 7.0);
  EXPECT_DOUBLE_EQ(r.displacements2d[0][0].y, 7.0);
  EXPECT_DOUBLE_EQ(r.displacements2d[1][1].x, kTwoPi);
  EXPECT_DOUBLE_EQ(r.displacements2d[1][2].x, 0.0);
  // An edge missing its range is an index error.
  r.ranges2d[1].pop_back();
  EXPECT_THROW(odGeAssembleRegion(r, odGeGlobalTolerance), OdError_InvalidIndex);
  r.ranges2d.pop_back();
  EXPECT_THROW(odGeAssembleRegion(r, odGeGlobalTolerance), OdError_InvalidIndex);
  r.curves2d = {loop.curves};
  r.ranges2d = {std::vector<std::pair<double, double>>(4, {0.0, 1.0})};
  r.reversed2d = {std::vector<bool>(4, false)};
  surface.kind = OdGe::kPlane;
  r.displacements2d = {std::vector<OdGeVector2d>(4, OdGeVector2d(5, 5))};
  odGeAssembleRegion(r, odGeGlobalTolerance);
  EXPECT_DOUBLE_EQ(r.displacements2d[0][1].x, 0.0);
  r.surface = nullptr;
  try {
    odGeAssembleRegion(r, odGeGlobalTolerance);
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eNullPtr);
  }
}

}  // namespace
