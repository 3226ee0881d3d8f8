#include "sdk/geometry/entities/common/internal/OdGeLinearCurveBuilders.h"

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
  auto u = odGeStraightIsoLineRecord(&plane, true, 5.0);
  ASSERT_TRUE(u);
  EXPECT_EQ(u->kind, OdGe::kLine3d);
  EXPECT_FALSE(u->interval.isBoundedBelow());
  expectPoint(u->origin, 6, 2, 3);
  expectPoint(OdGePoint3d::kOrigin + u->direction, 0, 2, 0);
  auto v = odGeStraightIsoLineRecord(&plane, false, 5.0);
  ASSERT_TRUE(v);
  expectPoint(v->origin, 1, 12, 3);
  expectPoint(OdGePoint3d::kOrigin + v->direction, 1, 0, 0);
  // In a range: the segment's points at the range ends lie on the surface.
  auto seg = odGeStraightIsoLineInRangeRecord(&plane, true, 5.0, OdGeInterval(-1.0, 2.0));
  ASSERT_TRUE(seg);
  EXPECT_EQ(seg->kind, OdGe::kLineSeg3d);
  expectPoint(seg->evalPoint(-1.0), 6, 0, 3);
  expectPoint(seg->evalPoint(2.0), 6, 6, 3);
  plane.kind = OdGe::kNurbSurface;
  auto nseg = odGeStraightIsoLineInRangeRecord(&plane, false, 1.0, OdGeInterval(-1.0, 2.0));
  ASSERT_TRUE(nseg);
  expectPoint(nseg->evalPoint(0.0), 0, 4, 3);
  expectPoint(nseg->evalPoint(1.0), 3, 4, 3);
  // A zero derivative (apex, pole): no line.
  plane.V = OdGeVector3d();
  EXPECT_FALSE(odGeStraightIsoLineRecord(&plane, true, 5.0));
  EXPECT_FALSE(odGeStraightIsoLineRecord(nullptr, true, 5.0));
}

TEST(LinearCurveBuilders, LinesRaysAndSegmentsByInterval) {
  // Bounded above at 2 only: a ray ending at (2, 0), parameter towards +x.
  auto ray = odGeLinearCurveRecord2d(OdGePoint2d(0, 0), OdGeVector2d(1, 0), OdGeInterval(false, 2.0));
  ASSERT_TRUE(ray);
  EXPECT_EQ(ray->kind, OdGe::kRay2d);
  EXPECT_TRUE(ray->interval.isBoundedAbove());
  EXPECT_FALSE(ray->interval.isBoundedBelow());
  const OdGePoint2d end = ray->evalPoint(ray->interval.upperBound());
  EXPECT_DOUBLE_EQ(end.x, 2.0);
  EXPECT_GT(ray->evalPoint(ray->interval.upperBound()).x, ray->evalPoint(ray->interval.upperBound() - 1).x);
  auto ray2 = odGeLinearCurveRecord3d(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 2), OdGeInterval(true, 1.0));
  EXPECT_EQ(ray2->kind, OdGe::kRay3d);
  expectPoint(ray2->evalPoint(ray2->interval.lowerBound()), 0, 0, 2);
  auto seg = odGeLinearCurveRecord3d(OdGePoint3d(1, 1, 1), OdGeVector3d(1, 0, 0), OdGeInterval(-1.0, 3.0));
  EXPECT_EQ(seg->kind, OdGe::kLineSeg3d);
  expectPoint(seg->evalPoint(seg->interval.lowerBound()), 0, 1, 1);
  expectPoint(seg->evalPoint(seg->interval.upperBound()), 4, 1, 1);
  OdGeInterval none;
  auto line = odGeLinearCurveRecord3d(OdGePoint3d(1, 1, 1), OdGeVector3d(1, 0, 0), none);
  EXPECT_EQ(line->kind, OdGe::kLine3d);
}

TEST(LinearCurveBuilders, SegmentsThroughParamsAndEllipsePoints) {
  auto s = odGeSegmentThroughParamsRecord2d(OdGePoint2d(0, 0), OdGePoint2d(4, 0), 1.0, 3.0);
  ASSERT_TRUE(s);
  EXPECT_DOUBLE_EQ(s->direction.x, 2.0);
  EXPECT_DOUBLE_EQ(s->origin.x, -2.0);
  EXPECT_DOUBLE_EQ(s->interval.lowerBound(), 1.0);
  EXPECT_DOUBLE_EQ(s->interval.upperBound(), 3.0);
  auto s3 = odGeSegmentThroughParamsRecord3d(OdGePoint3d(1, 2, 3), OdGePoint3d(-5, 0, 9), -0.5, 7.0);
  ASSERT_TRUE(s3);
  expectPoint(s3->evalPoint(-0.5), 1, 2, 3);
  expectPoint(s3->evalPoint(7.0), -5, 0, 9);
  EXPECT_FALSE(odGeSegmentThroughParamsRecord2d(OdGePoint2d(0, 0), OdGePoint2d(4, 0), 2.0, 2.0));
  EXPECT_FALSE(odGeSegmentThroughParamsRecord3d(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), NAN, 2.0));
  OdGePoint3d p;
  for (double angle : {0.0, 0.7, 2.0, 4.5}) {
    odGeEllipsePoint(p, OdGePoint3d(1, 1, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 2.0, 2.0, angle);
    EXPECT_NEAR(p.distanceTo(OdGePoint3d(1, 1, 0)), 2.0, 1e-12);
  }
}

TEST(LinearCurveBuilders, PublicLinesAndSegments) {
  PlaneSurface plane;
  // u fixed at 5 on origin (1, 2, 3) + u (1, 0, 0) + v (0, 2, 0).
  const std::unique_ptr<OdGeLine3d> iso = odGeStraightIsoLine(&plane, true, 5.0);
  ASSERT_TRUE(iso);
  EXPECT_EQ(iso->type(), OdGe::kLine3d);
  expectPoint(iso->evalPoint(0.0), 6, 2, 3);
  expectPoint(iso->evalPoint(1.5), 6, 5, 3);
  const std::unique_ptr<OdGeLineSeg3d> isoSeg = odGeStraightIsoLineInRange(&plane, false, 5.0, OdGeInterval(-1.0, 2.0));
  ASSERT_TRUE(isoSeg);
  expectPoint(isoSeg->startPoint(), 0, 12, 3);
  expectPoint(isoSeg->endPoint(), 3, 12, 3);
  EXPECT_FALSE(odGeStraightIsoLineInRange(&plane, false, 5.0, OdGeInterval(true, -1.0)));

  // [-1, 3] from (1, 1, 1) along (1, 0, 0): from point - direction to point + 3 direction.
  const std::unique_ptr<OdGeCurve3d> seg =
      odGeLinearCurve3d(OdGePoint3d(1, 1, 1), OdGeVector3d(1, 0, 0), OdGeInterval(-1.0, 3.0));
  ASSERT_TRUE(seg);
  EXPECT_EQ(seg->type(), OdGe::kLineSeg3d);
  OdGeInterval range;
  seg->getInterval(range);
  EXPECT_EQ(range.lowerBound(), -1.0);
  EXPECT_EQ(range.upperBound(), 3.0);
  expectPoint(seg->evalPoint(-1.0), 0, 1, 1);
  expectPoint(seg->evalPoint(3.0), 4, 1, 1);
  const std::unique_ptr<OdGeCurve3d> line =
      odGeLinearCurve3d(OdGePoint3d(1, 1, 1), OdGeVector3d(0, 1, 0), OdGeInterval());
  ASSERT_TRUE(line);
  EXPECT_EQ(line->type(), OdGe::kLine3d);
  const std::unique_ptr<OdGeCurve2d> seg2 =
      odGeLinearCurve2d(OdGePoint2d(0, 0), OdGeVector2d(0, 2), OdGeInterval(0.5, 1.0));
  ASSERT_TRUE(seg2);
  EXPECT_EQ(seg2->type(), OdGe::kLineSeg2d);
  EXPECT_NEAR(seg2->evalPoint(0.5).y, 1.0, 1e-15);
  EXPECT_EQ(odGeLinearCurve2d(OdGePoint2d(0, 0), OdGeVector2d(0, 2), OdGeInterval())->type(), OdGe::kLine2d);

  // (0, 0) at 1 and (4, 0) at 3: direction (2, 0), origin (-2, 0), interval [1, 3].
  const std::unique_ptr<OdGeLinearEnt2d> through =
      odGeSegmentThroughParams2d(OdGePoint2d(0, 0), OdGePoint2d(4, 0), 1.0, 3.0);
  ASSERT_TRUE(through);
  EXPECT_EQ(through->type(), OdGe::kLineSeg2d);
  EXPECT_NEAR(through->evalPoint(1.0).x, 0.0, 1e-15);
  EXPECT_NEAR(through->evalPoint(3.0).x, 4.0, 1e-15);
  EXPECT_NEAR(through->evalPoint(0.0).x, -2.0, 1e-15);
  through->getInterval(range);
  EXPECT_EQ(range.lowerBound(), 1.0);
  EXPECT_EQ(range.upperBound(), 3.0);
  const std::unique_ptr<OdGeLinearEnt3d> through3 =
      odGeSegmentThroughParams3d(OdGePoint3d(1, 2, 3), OdGePoint3d(-5, 0, 9), -0.5, 7.0);
  ASSERT_TRUE(through3);
  expectPoint(through3->evalPoint(7.0), -5, 0, 9);
  EXPECT_FALSE(odGeSegmentThroughParams3d(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), 2.0, 2.0));
}

// An interval open at one end gives a public ray, open at both a line; each
// covers exactly the points its interval says.
TEST(LinearCurveBuilders, PublicRaysAndLinesFromOpenIntervals) {
  const OdGeTolerance tol;
  // From (0, 0) along (1, 0), bounded above at 2: the points (x, 0) with x <= 2,
  // parameter increasing towards +x, ending at (2, 0).
  const std::unique_ptr<OdGeCurve2d> upTo =
      odGeLinearCurve2d(OdGePoint2d(0, 0), OdGeVector2d(1, 0), OdGeInterval(false, 2.0));
  ASSERT_TRUE(upTo);
  EXPECT_EQ(upTo->type(), OdGe::kRay2d);
  OdGePoint2d end;
  EXPECT_FALSE(upTo->hasStartPoint(end));
  ASSERT_TRUE(upTo->hasEndPoint(end));
  EXPECT_NEAR(end.x, 2.0, 1e-15);
  EXPECT_NEAR(end.y, 0.0, 1e-15);
  EXPECT_TRUE(upTo->isOn(OdGePoint2d(-50, 0), tol));
  EXPECT_TRUE(upTo->isOn(OdGePoint2d(2, 0), tol));
  EXPECT_FALSE(upTo->isOn(OdGePoint2d(2.001, 0), tol));
  EXPECT_LT(upTo->paramOf(OdGePoint2d(-3, 0), tol), upTo->paramOf(OdGePoint2d(1, 0), tol));
  OdGeInterval range;
  upTo->getInterval(range);
  EXPECT_FALSE(range.isBoundedBelow());
  ASSERT_TRUE(range.isBoundedAbove());
  EXPECT_NEAR(upTo->evalPoint(range.upperBound()).x, 2.0, 1e-15);

  // From (0, 0, 0) along (0, 0, 2), bounded below at 1: from (0, 0, 2) upwards.
  const std::unique_ptr<OdGeCurve3d> from =
      odGeLinearCurve3d(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 2), OdGeInterval(true, 1.0));
  ASSERT_TRUE(from);
  EXPECT_EQ(from->type(), OdGe::kRay3d);
  OdGePoint3d start;
  EXPECT_FALSE(from->hasEndPoint(start));
  ASSERT_TRUE(from->hasStartPoint(start));
  expectPoint(start, 0, 0, 2);
  EXPECT_TRUE(from->isOn(OdGePoint3d(0, 0, 1e6), tol));
  EXPECT_FALSE(from->isOn(OdGePoint3d(0, 0, 1.99), tol));

  // Through (0, 0) at an open t0 and (1, 0) at t1 = 2: a ray ending at p1 at
  // parameter 2. The direction is (p1 - p0) / (t1 - t0), so the point at t0
  // is still p0.
  const std::unique_ptr<OdGeLinearEnt2d> before =
      odGeSegmentThroughParams2d(OdGePoint2d(0, 0), OdGePoint2d(1, 0), -1e100, 2.0);
  ASSERT_TRUE(before);
  EXPECT_EQ(before->type(), OdGe::kRay2d);
  ASSERT_TRUE(before->hasEndPoint(end));
  EXPECT_NEAR(end.x, 1.0, 1e-12);
  EXPECT_FALSE(before->hasStartPoint(end));
  EXPECT_NEAR(before->evalPoint(2.0).x, 1.0, 1e-12);
  EXPECT_NEAR(before->evalPoint(-1e100).x, 0.0, 1e-12);
  EXPECT_GT(before->direction().x, 0.0);
  // p0 at 0 and t1 open above: a ray starting at p0.
  const std::unique_ptr<OdGeLinearEnt3d> after =
      odGeSegmentThroughParams3d(OdGePoint3d(1, 2, 3), OdGePoint3d(4, 2, 3), 0.0, 1e100);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->type(), OdGe::kRay3d);
  ASSERT_TRUE(after->hasStartPoint(start));
  expectPoint(start, 1, 2, 3);
  EXPECT_FALSE(after->hasEndPoint(start));
  expectPoint(after->evalPoint(1e100), 4, 2, 3);
  // Both ends open: a line.
  const std::unique_ptr<OdGeLinearEnt3d> both =
      odGeSegmentThroughParams3d(OdGePoint3d(1, 2, 3), OdGePoint3d(4, 2, 3), -1e100, 1e100);
  ASSERT_TRUE(both);
  EXPECT_EQ(both->type(), OdGe::kLine3d);
  expectPoint(both->evalPoint(-1e100), 1, 2, 3);
  expectPoint(both->evalPoint(1e100), 4, 2, 3);
}

}  // namespace
