#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "OdGeCurve2d.h"
#include "OdGeLine3d.h"
#include "OdGePlane.h"
#include "OdGeRay3d.h"
#include "queries/OdGeCurveProjection.h"

namespace {

struct Projection {
  std::unique_ptr<OdGeCurve2d> curve;
  OdGeInterval range;
  bool ok = false;
};

Projection project(const OdGeCurve3d& c, const OdGeInterval& r, const OdGeSurface& s) {
  Projection p;
  OdGeCurve2d* out = nullptr;
  p.ok = odGeProjectCurveOnSurface(c, r, s, out, p.range, OdGeTolerance(1e-10, 1e-10), 0);
  p.curve.reset(out);
  return p;
}

// Plane point O + u (2, 0, 0) + v (0, 1, 0), O = (1, 2, 3): the point (x, y,
// 3) has (u, v) = ((x - 1) / 2, y - 2).
OdGePoint2d uvOf(const OdGePoint3d& p) { return OdGePoint2d((p.x - 1) / 2, p.y - 2); }

}  // namespace

TEST(CurveProjectionRay, LineBoundedAtOneEndOnAPlaneBecomesARay) {
  const OdGePlane plane(OdGePoint3d(1, 2, 3), OdGeVector3d(2, 0, 0), OdGeVector3d(0, 1, 0));
  const OdGeLine3d line(OdGePoint3d(5, 0, 3), OdGeVector3d(3, 4, 0));
  struct Case {
    OdGeInterval range;
    bool boundedBelow;
  };
  const Case cases[] = {{OdGeInterval(true, 2.0), true}, {OdGeInterval(false, -1.5), false}};
  for (const Case& k : cases) {
    const Projection p = project(line, k.range, plane);
    ASSERT_TRUE(p.ok);
    ASSERT_TRUE(p.curve);
    EXPECT_EQ(p.curve->type(), OdGe::kRay2d);
    EXPECT_EQ(p.range.isBoundedBelow(), k.boundedBelow);
    EXPECT_EQ(p.range.isBoundedAbove(), !k.boundedBelow);
    const double end = k.boundedBelow ? p.range.lowerBound() : p.range.upperBound();
    EXPECT_NEAR(end, k.boundedBelow ? 2.0 : -1.5, 1e-15);
    // The image follows the 3d parameter, also far along the ray.
    const double h = k.boundedBelow ? 1.0 : -1.0;
    for (double s : {0.0, 0.5, 1e3}) {
      const double t = end + h * s;
      const OdGePoint2d expected = uvOf(line.evalPoint(t));
      EXPECT_NEAR(p.curve->evalPoint(t).x, expected.x, 1e-12 * (1 + s)) << t;
      EXPECT_NEAR(p.curve->evalPoint(t).y, expected.y, 1e-12 * (1 + s)) << t;
    }
    // The bounded end is the ray's start (bounded below) or end.
    OdGePoint2d q;
    EXPECT_EQ(p.curve->hasStartPoint(q), k.boundedBelow);
    EXPECT_EQ(p.curve->hasEndPoint(q), !k.boundedBelow);
    const OdGePoint2d e = uvOf(line.evalPoint(end));
    EXPECT_NEAR(q.x, e.x, 1e-12);
    EXPECT_NEAR(q.y, e.y, 1e-12);
  }

  // A public 3d ray over its own interval.
  const OdGeRay3d ray(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 1, 0));
  OdGeInterval r;
  ray.getInterval(r);
  const Projection p = project(ray, r, plane);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.curve->type(), OdGe::kRay2d);
  for (double t : {0.0, 7.0}) {
    const OdGePoint2d expected = uvOf(ray.evalPoint(t));
    EXPECT_NEAR(p.curve->evalPoint(t).x, expected.x, 1e-12);
    EXPECT_NEAR(p.curve->evalPoint(t).y, expected.y, 1e-12);
  }
}

TEST(CurveProjectionRay, HalfBoundedLinesOffThePlaneOrNotFiniteAreRefused) {
  const OdGePlane plane(OdGePoint3d(1, 2, 3), OdGeVector3d(2, 0, 0), OdGeVector3d(0, 1, 0));
  // Parallel to the plane but 1e-3 above it.
  const OdGeLine3d above(OdGePoint3d(5, 0, 3.001), OdGeVector3d(3, 4, 0));
  Projection p = project(above, OdGeInterval(true, 0.0), plane);
  EXPECT_FALSE(p.ok);
  EXPECT_FALSE(p.curve);
  // Crossing the plane.
  const OdGeLine3d across(OdGePoint3d(5, 0, 3), OdGeVector3d(0, 0, 1));
  p = project(across, OdGeInterval(true, 0.0), plane);
  EXPECT_FALSE(p.ok);
  EXPECT_FALSE(p.curve);
  // A NaN bound.
  const OdGeLine3d line(OdGePoint3d(5, 0, 3), OdGeVector3d(3, 4, 0));
  p = project(line, OdGeInterval(true, std::nan("")), plane);
  EXPECT_FALSE(p.ok);
  EXPECT_FALSE(p.curve);
}
