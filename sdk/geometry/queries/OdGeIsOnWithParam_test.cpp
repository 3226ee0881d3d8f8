// The on-curve test of 3d NURBS curves and the on-surface test of the surface
// base run the closest-point search and call a point "on" only when it is
// strictly closer than the point tolerance.
#include <gtest/gtest.h>

#include <cmath>

#include "sdk/geometry/entities/curves3d/OdGeNurbCurve3d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeNurbCurve3dImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"

namespace {

odGeKnots knotsOf(std::initializer_list<double> values) {
  OdGeDoubleArray a;
  for (double v : values) a.append(v);
  return odGeKnots(a, 1e-9);
}

OdGeInterval unitRange() {
  return OdGeInterval(0.0, 1.0);
}

// The tilted flat patch (u, v, 0.5 u) over [0, 1]², whose points and distances
// are known in closed form; it uses the base on-surface test.
class TiltedPatch : public OdGeSurfaceImpl {
public:
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u = unitRange();
    v = unitRange();
  }
  void evaluate(const OdGePoint2d& uv, int n, OdGeVector3d* grid, OdGeVector3d* normal) const override {
    grid[0] = OdGeVector3d(uv.x, uv.y, 0.5 * uv.x);
    if (n >= 1) {
      grid[1] = OdGeVector3d(0, 1, 0);    // d/dv
      grid[2] = OdGeVector3d(1, 0, 0.5);  // d/du
      grid[3] = OdGeVector3d(0, 0, 0);
    }
    if (normal) *normal = OdGeVector3d(-0.5, 0, 1) / std::sqrt(1.25);
  }
};

const OdGeTolerance kTol(1e-10, 1e-3);

}  // namespace

TEST(IsOnWithParam, NurbsCurveIsStrictAboutThePointTolerance) {
  // The degree-1 NURBS segment from (0, 0, 0) to (10, 0, 0) on [0, 1]: the
  // foot of (x, y, 0) is x / 10 at distance |y|.
  OdGePoint3dArray cps;
  cps.append(OdGePoint3d(0, 0, 0));
  cps.append(OdGePoint3d(10, 0, 0));
  const OdGeNurbCurve3d line(1, knotsOf({0, 0, 1, 1}), cps);
  double t = -1.0;
  EXPECT_TRUE(line.isOn(OdGePoint3d(4, 0.5e-3, 0), t, kTol));
  // Any point within the tolerance may end the search: |x - 4| < 0.87e-3.
  EXPECT_NEAR(t, 0.4, 1e-4);
  EXPECT_TRUE(line.isOn(OdGePoint3d(7, 0, 0), t, kTol));
  EXPECT_NEAR(t, 0.7, 1e-4);
  // Exactly at the tolerance is not on; neither is a point past the end.
  EXPECT_FALSE(line.isOn(OdGePoint3d(4, 1e-3, 0), t, kTol));
  EXPECT_FALSE(line.isOn(OdGePoint3d(4, 0, 2e-3), t, kTol));
  EXPECT_FALSE(line.isOn(OdGePoint3d(10.01, 0, 0), t, kTol));
}

TEST(IsOnWithParam, SurfaceBaseTestUsesTheStrictSearch) {
  const TiltedPatch patch;
  // The unit normal is (-0.5, 0, 1)/sqrt(1.25): a point moved off (0.4, 0.6,
  // 0.2) by d along it has distance d and foot (0.4, 0.6).
  const OdGeVector3d n = OdGeVector3d(-0.5, 0, 1) / std::sqrt(1.25);
  const OdGePoint3d foot(0.4, 0.6, 0.2);
  OdGePoint2d uv;
  EXPECT_TRUE(patch.isOnWithParam(nullptr, foot + n * 0.5e-3, uv, kTol));
  EXPECT_NEAR(uv.x, 0.4, 1e-3);
  EXPECT_NEAR(uv.y, 0.6, 1e-3);
  EXPECT_TRUE(patch.isOn(nullptr, foot, kTol));
  EXPECT_FALSE(patch.isOn(nullptr, foot + n * 1.5e-3, kTol));
  // Beyond the envelope: the nearest patch point is the edge u = 1.
  EXPECT_FALSE(patch.isOn(nullptr, OdGePoint3d(1.2, 0.5, 0.6), kTol));
}

TEST(IsOnWithParam, NurbsRangeAcrossTheSeamIsStrictToo) {
  // The closed unit square as a degree-1 NURBS curve on [0, 4]; the range
  // [3.5, 4.5] runs across the seam at (0, 0, 0).
  OdGePoint3dArray cps;
  for (const OdGePoint3d& p :
       {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 0), OdGePoint3d(0, 0, 0)})
    cps.append(p);
  const OdGeNurbCurve3dImpl square(3, 1, knotsOf({0, 0, 1, 2, 3, 4, 4}), cps, OdGeDoubleArray(), false);
  const OdGeInterval range(3.5, 4.5);
  double t = 0.0;
  // On the last side x = 0 at y = 0.25 (parameter 3.75), half a tolerance off.
  EXPECT_TRUE(square.isOnWithParamInRange(nullptr, OdGePoint3d(-0.5e-3, 0.25, 0), t, &range, kTol));
  EXPECT_NEAR(t, 3.75, 1e-3);
  // On the first side at x = 0.5: parameter 0.5, reported next to the range.
  EXPECT_TRUE(square.isOnWithParamInRange(nullptr, OdGePoint3d(0.5, 0, 0), t, &range, kTol));
  EXPECT_NEAR(t, 4.5, 1e-3);
  // Exactly one tolerance away on either side of the seam is off.
  EXPECT_FALSE(square.isOnWithParamInRange(nullptr, OdGePoint3d(-1e-3, 0.25, 0), t, &range, kTol));
  EXPECT_FALSE(square.isOnWithParamInRange(nullptr, OdGePoint3d(0.25, -1e-3, 0), t, &range, kTol));
}
