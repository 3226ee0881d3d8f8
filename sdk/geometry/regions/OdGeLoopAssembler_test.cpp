#include "regions/OdGeLoopAssembler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OdError.h"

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

TEST(LoopAssembler, EdgesGivenWholePeriodsAwayAreBroughtBack) {
  ClosedInU surface;
  for (const auto& [shift, expected] : std::vector<std::pair<double, int>>{{0.0, 0}, {kTwoPi, -1}, {10 * kTwoPi, -10},
                                                                          {-3 * kTwoPi, 3}}) {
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
