#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "sdk/geometry/entities/curves2d/OdGeCurve2d.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/curves2d/OdGeNurbCurve2d.h"
#include "sdk/geometry/entities/surfacebase/OdGePlane.h"
#include "sdk/geometry/entities/curves3d/OdGePolyline3d.h"
#include "sdk/geometry/entities/curves3d/OdGeRay3d.h"
#include "sdk/geometry/queries/internal/OdGeCurveProjection.h"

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
OdGePoint2d uvOf(const OdGePoint3d& p) {
  return OdGePoint2d((p.x - 1) / 2, p.y - 2);
}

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

TEST(CurveProjectionRay, PolylineOnAPlaneBecomesADegreeOneImage) {
  const OdGePlane plane(OdGePoint3d(1, 2, 3), OdGeVector3d(2, 0, 0), OdGeVector3d(0, 1, 0));
  OdGePoint3dArray pts;
  pts.append(OdGePoint3d(1, 2, 3));
  pts.append(OdGePoint3d(3, 2, 3));
  pts.append(OdGePoint3d(3, 5, 3));
  pts.append(OdGePoint3d(7, 6, 3));
  const OdGePolyline3d poly(pts);
  OdGeInterval whole;
  poly.getInterval(whole);
  Projection p = project(poly, whole, plane);
  ASSERT_TRUE(p.ok);
  ASSERT_TRUE(p.curve);
  ASSERT_EQ(p.curve->type(), OdGe::kNurbCurve2d);
  // The closed form: degree 1 through the images of the four vertices.
  const OdGeNurbCurve2d& image = static_cast<const OdGeNurbCurve2d&>(*p.curve);
  EXPECT_EQ(image.degree(), 1);
  EXPECT_EQ(image.numControlPoints(), 4);
  EXPECT_NEAR(p.range.lowerBound(), whole.lowerBound(), 1e-12);
  EXPECT_NEAR(p.range.upperBound(), whole.upperBound(), 1e-12);
  // Every vertex and every point between them maps to its (u, v).
  for (int i = 0; i <= 20; ++i) {
    const double t = whole.lowerBound() + (whole.upperBound() - whole.lowerBound()) * i / 20.0;
    const OdGePoint2d expected = uvOf(poly.evalPoint(t));
    EXPECT_NEAR(p.curve->evalPoint(t).x, expected.x, 1e-12) << t;
    EXPECT_NEAR(p.curve->evalPoint(t).y, expected.y, 1e-12) << t;
  }
  // A part of the range: the image is cut to it.
  const double a = whole.lowerBound() + 0.3 * (whole.upperBound() - whole.lowerBound());
  const double b = whole.lowerBound() + 0.8 * (whole.upperBound() - whole.lowerBound());
  p = project(poly, OdGeInterval(a, b), plane);
  ASSERT_TRUE(p.ok);
  EXPECT_NEAR(p.range.lowerBound(), a, 1e-12);
  EXPECT_NEAR(p.range.upperBound(), b, 1e-12);
  const OdGePoint2d ea = uvOf(poly.evalPoint(a));
  EXPECT_NEAR(p.curve->evalPoint(a).x, ea.x, 1e-12);
  EXPECT_NEAR(p.curve->evalPoint(a).y, ea.y, 1e-12);

  // A polyline leaving the plane is refused.
  pts[3].z = 3.5;
  const OdGePolyline3d bent(pts);
  bent.getInterval(whole);
  p = project(bent, whole, plane);
  EXPECT_FALSE(p.ok);
  EXPECT_FALSE(p.curve);
}
