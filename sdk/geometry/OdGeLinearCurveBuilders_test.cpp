#include "OdGeLinearCurveBuilders.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The plane origin + u·U + v·V.
class PlaneSurface : public OdGeSurfaceAccess {
 public:
  OdGePoint3d origin{1, 2, 3};
  OdGeVector3d U{1, 0, 0}, V{0, 2, 0};
  int kind = OdGe::kPlane;
  int type() const override { return kind; }
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u.setUnbounded();
    v.setUnbounded();
  }
  bool isClosedInU(const OdGeTolerance&) const override { return false; }
  bool isClosedInV(const OdGeTolerance&) const override { return false; }
  OdGePoint3d evaluate(const OdGePoint2d& uv, OdGeVector3d* du, OdGeVector3d* dv) const override {
    if (du) *du = U;
    if (dv) *dv = V;
    return origin + U * uv.x + V * uv.y;
  }
};

void expectPoint(const OdGePoint3d& p, double x, double y, double z) {
  EXPECT_NEAR(p.x, x, 1e-12);
  EXPECT_NEAR(p.y, y, 1e-12);
  EXPECT_NEAR(p.z, z, 1e-12);
}

TEST(LinearCurveBuilders, StraightIsoLinesOfAPlane) {
  PlaneSurface plane;
  auto u = odGeStraightIsoLine(&plane, true, 5.0);
  ASSERT_TRUE(u);
  EXPECT_EQ(u->kind, OdGe::kLine3d);
  EXPECT_FALSE(u->interval.isBoundedBelow());
  expectPoint(u->origin, 6, 2, 3);
  expectPoint(OdGePoint3d::kOrigin + u->direction, 0, 2, 0);
  auto v = odGeStraightIsoLine(&plane, false, 5.0);
  ASSERT_TRUE(v);
  expectPoint(v->origin, 1, 12, 3);
  expectPoint(OdGePoint3d::kOrigin + v->direction, 1, 0, 0);
  // In a range: the segment's points at the range ends lie on the surface.
  auto seg = odGeStraightIsoLineInRange(&plane, true, 5.0, OdGeInterval(-1.0, 2.0));
  ASSERT_TRUE(seg);
  EXPECT_EQ(seg->kind, OdGe::kLineSeg3d);
  expectPoint(seg->evalPoint(-1.0), 6, 0, 3);
  expectPoint(seg->evalPoint(2.0), 6, 6, 3);
  plane.kind = OdGe::kNurbSurface;
  auto nseg = odGeStraightIsoLineInRange(&plane, false, 1.0, OdGeInterval(-1.0, 2.0));
  ASSERT_TRUE(nseg);
  expectPoint(nseg->evalPoint(0.0), 0, 4, 3);
  expectPoint(nseg->evalPoint(1.0), 3, 4, 3);
  // A zero derivative (apex, pole): no line.
  plane.V = OdGeVector3d();
  EXPECT_FALSE(odGeStraightIsoLine(&plane, true, 5.0));
  EXPECT_FALSE(odGeStraightIsoLine(nullptr, true, 5.0));
}

TEST(LinearCurveBuilders, LinesRaysAndSegmentsByInterval) {
  // Bounded above at 2 only: a ray ending at (2, 0), parameter towards +x.
  auto ray = odGeLinearCurve2d(OdGePoint2d(0, 0), OdGeVector2d(1, 0), OdGeInterval(false, 2.0));
  ASSERT_TRUE(ray);
  EXPECT_EQ(ray->kind, OdGe::kRay2d);
  EXPECT_TRUE(ray->interval.isBoundedAbove());
  EXPECT_FALSE(ray->interval.isBoundedBelow());
  const OdGePoint2d end = ray->evalPoint(ray->interval.upperBound());
  EXPECT_DOUBLE_EQ(end.x, 2.0);
  EXPECT_GT(ray->evalPoint(ray->interval.upperBound()).x, ray->evalPoint(ray->interval.upperBound() - 1).x);
  auto ray2 = odGeLinearCurve3d(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 2), OdGeInterval(true, 1.0));
  EXPECT_EQ(ray2->kind, OdGe::kRay3d);
  expectPoint(ray2->evalPoint(ray2->interval.lowerBound()), 0, 0, 2);
  auto seg = odGeLinearCurve3d(OdGePoint3d(1, 1, 1), OdGeVector3d(1, 0, 0), OdGeInterval(-1.0, 3.0));
  EXPECT_EQ(seg->kind, OdGe::kLineSeg3d);
  expectPoint(seg->evalPoint(seg->interval.lowerBound()), 0, 1, 1);
  expectPoint(seg->evalPoint(seg->interval.upperBound()), 4, 1, 1);
  OdGeInterval none;
  auto line = odGeLinearCurve3d(OdGePoint3d(1, 1, 1), OdGeVector3d(1, 0, 0), none);
  EXPECT_EQ(line->kind, OdGe::kLine3d);
}

TEST(LinearCurveBuilders, SegmentsThroughParamsAndEllipsePoints) {
  auto s = odGeSegmentThroughParams2d(OdGePoint2d(0, 0), OdGePoint2d(4, 0), 1.0, 3.0);
  ASSERT_TRUE(s);
  EXPECT_DOUBLE_EQ(s->direction.x, 2.0);
  EXPECT_DOUBLE_EQ(s->origin.x, -2.0);
  EXPECT_DOUBLE_EQ(s->interval.lowerBound(), 1.0);
  EXPECT_DOUBLE_EQ(s->interval.upperBound(), 3.0);
  auto s3 = odGeSegmentThroughParams3d(OdGePoint3d(1, 2, 3), OdGePoint3d(-5, 0, 9), -0.5, 7.0);
  ASSERT_TRUE(s3);
  expectPoint(s3->evalPoint(-0.5), 1, 2, 3);
  expectPoint(s3->evalPoint(7.0), -5, 0, 9);
  EXPECT_FALSE(odGeSegmentThroughParams2d(OdGePoint2d(0, 0), OdGePoint2d(4, 0), 2.0, 2.0));
  EXPECT_FALSE(odGeSegmentThroughParams3d(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), NAN, 2.0));
  OdGePoint3d p;
  for (double angle : {0.0, 0.7, 2.0, 4.5}) {
    odGeEllipsePoint(p, OdGePoint3d(1, 1, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 2.0, 2.0, angle);
    EXPECT_NEAR(p.distanceTo(OdGePoint3d(1, 1, 0)), 2.0, 1e-12);
  }
}

}  // namespace
