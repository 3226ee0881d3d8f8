#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sdk/geometry/entities/curves3d/internal/OdGeCircArc3dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeEllipArc3dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"

namespace {

constexpr double kPi = 3.141592653589793;

OdGeCircArc3dImpl circle(const OdGePoint3d& c, double r, double s = 0.0, double e = 2 * kPi,
                         const OdGeVector3d& n = OdGeVector3d::kZAxis, const OdGeVector3d& ref = OdGeVector3d::kXAxis) {
  return OdGeCircArc3dImpl(c, n, ref, r, s, e);
}

// The found points, in either order, are the expected ones.
void expectPoints(int count, const OdGePoint3d& p1, const OdGePoint3d& p2, std::vector<OdGePoint3d> want) {
  ASSERT_EQ(static_cast<size_t>(count), want.size());
  const OdGePoint3d* w = want.data();
  const double eps = 1e-12;
  if (count == 1) {
    EXPECT_LT(p1.distanceTo(w[0]), eps) << p1.x << " " << p1.y << " " << p1.z;
  } else if (count == 2) {
    const bool direct = p1.distanceTo(w[0]) < eps && p2.distanceTo(w[1]) < eps;
    const bool swapped = p1.distanceTo(w[1]) < eps && p2.distanceTo(w[0]) < eps;
    EXPECT_TRUE(direct || swapped) << p1.x << " " << p1.y << " / " << p2.x << " " << p2.y;
  }
}

const OdGePoint3d kUntouched(-99, -99, -99);

}  // namespace

TEST(OdGeArcIntersect, CircleWithLinearEntities) {
  const double h = std::sqrt(0.75);
  struct Case {
    const char* name;
    OdGeCircArc3dImpl arc;
    OdGeLinearEnt3dImpl* line;
    std::vector<OdGePoint3d> want;
  };
  OdGeLine3dImpl xAxis(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0));
  OdGeLine3dImpl half(OdGePoint3d(5, 0.5, 0), OdGeVector3d(-2, 0, 0));
  OdGeLine3dImpl touching(OdGePoint3d(3, 1, 0), OdGeVector3d(1, 0, 0));
  OdGeLine3dImpl missing(OdGePoint3d(0, 2, 0), OdGeVector3d(1, 0, 0));
  OdGeLine3dImpl piercing(OdGePoint3d(0.6, 0.8, -1), OdGeVector3d(0, 0, 3));  // crosses the plane on the rim
  OdGeLine3dImpl piercingInside(OdGePoint3d(0.1, 0.2, -1), OdGeVector3d(0, 0, 1));
  OdGeLineSeg3dImpl segment(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0));
  OdGeLineSeg3dImpl shortSegment(OdGePoint3d(-0.5, 0, 0), OdGePoint3d(0.5, 0, 0));
  const Case cases[] = {
      {"diameter, half circle",
       circle(OdGePoint3d(0, 0, 0), 1, 0, kPi),
       &xAxis,
       {OdGePoint3d(1, 0, 0), OdGePoint3d(-1, 0, 0)}},
      {"diameter, quarter", circle(OdGePoint3d(0, 0, 0), 1, 0, kPi / 2), &xAxis, {OdGePoint3d(1, 0, 0)}},
      {"chord", circle(OdGePoint3d(0, 0, 0), 1), &half, {OdGePoint3d(h, 0.5, 0), OdGePoint3d(-h, 0.5, 0)}},
      {"chord, arc off it", circle(OdGePoint3d(0, 0, 0), 1, kPi, 2 * kPi), &half, {}},
      {"tangent", circle(OdGePoint3d(0, 0, 0), 1), &touching, {OdGePoint3d(0, 1, 0)}},
      {"miss", circle(OdGePoint3d(0, 0, 0), 1), &missing, {}},
      {"across the plane", circle(OdGePoint3d(0, 0, 0), 1), &piercing, {OdGePoint3d(0.6, 0.8, 0)}},
      {"across, inside", circle(OdGePoint3d(0, 0, 0), 1), &piercingInside, {}},
      {"segment bounds", circle(OdGePoint3d(0, 0, 0), 1), &segment, {OdGePoint3d(1, 0, 0)}},
      {"segment inside", circle(OdGePoint3d(0, 0, 0), 1), &shortSegment, {}},
      {"far circle", circle(OdGePoint3d(0, 1e6, 0), 1e6), &xAxis, {OdGePoint3d(0, 0, 0)}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    int count = -1;
    OdGePoint3d p1 = kUntouched, p2 = kUntouched;
    const bool res = k.arc.intersectWith(*k.line, count, p1, p2);
    EXPECT_EQ(res, k.want.size() > 0);
    expectPoints(count, p1, p2, k.want);
    if (count < 2) {
      EXPECT_EQ(p2, kUntouched);
    }
    if (count < 1) {
      EXPECT_EQ(p1, kUntouched);
    }
  }
}

TEST(OdGeArcIntersect, EllipseWithLinearEntities) {
  OdGeEllipArc3dImpl ellipse;
  ellipse.set(OdGePoint3d(1, 2, 3), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2.0, 1.0, 0.0, 2 * kPi);
  // x = 1 in the ellipse's frame: y = +-sqrt(1 - 1/4).
  const OdGeLine3dImpl vertical(OdGePoint3d(2, 0, 3), OdGeVector3d(0, 1, 0));
  int count = 0;
  OdGePoint3d p1, p2;
  EXPECT_TRUE(ellipse.intersectWith(vertical, count, p1, p2));
  expectPoints(count, p1, p2, {OdGePoint3d(2, 2 + std::sqrt(0.75), 3), OdGePoint3d(2, 2 - std::sqrt(0.75), 3)});
  // Tangent at the end of the major axis.
  const OdGeLine3dImpl touching(OdGePoint3d(3, 7, 3), OdGeVector3d(0, -1, 0));
  EXPECT_TRUE(ellipse.intersectWith(touching, count, p1, p2));
  expectPoints(count, p1, p2, {OdGePoint3d(3, 2, 3)});
  // A flattened ellipse finds nothing and does not fail.
  OdGeEllipArc3dImpl flat;
  flat.set(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2.0, 0.0, 0.0, 2 * kPi);
  count = -1;
  EXPECT_FALSE(flat.intersectWith(vertical, count, p1, p2));
  EXPECT_EQ(count, 0);
}

TEST(OdGeArcIntersect, CircleWithCircle) {
  const double h = std::sqrt(3.0) / 2;
  const OdGeCircArc3dImpl unit = circle(OdGePoint3d(0, 0, 0), 1);
  struct Case {
    const char* name;
    OdGeCircArc3dImpl a, b;
    std::vector<OdGePoint3d> want;
  };
  const Case cases[] = {
      {"crossing", unit, circle(OdGePoint3d(1, 0, 0), 1), {OdGePoint3d(0.5, h, 0), OdGePoint3d(0.5, -h, 0)}},
      {"crossing, upper arc", unit, circle(OdGePoint3d(1, 0, 0), 1, kPi / 2, kPi), {OdGePoint3d(0.5, h, 0)}},
      {"outer tangent", unit, circle(OdGePoint3d(2, 0, 0), 1), {OdGePoint3d(1, 0, 0)}},
      {"inner tangent", circle(OdGePoint3d(0, 0, 0), 2), circle(OdGePoint3d(1, 0, 0), 1), {OdGePoint3d(2, 0, 0)}},
      {"apart", unit, circle(OdGePoint3d(3, 0, 0), 1), {}},
      {"nested", circle(OdGePoint3d(0, 0, 0), 3), circle(OdGePoint3d(0.5, 0, 0), 1), {}},
      {"coincident", unit, circle(OdGePoint3d(0, 0, 0), 1, 1.0, 2.0), {}},
      {"parallel planes", unit, circle(OdGePoint3d(0, 0, 1), 1), {}},
      {"perpendicular planes",
       unit,
       circle(OdGePoint3d(0, 0, 0), 1, 0, 2 * kPi, OdGeVector3d::kYAxis, OdGeVector3d::kXAxis),
       {OdGePoint3d(1, 0, 0), OdGePoint3d(-1, 0, 0)}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    int count = -1;
    OdGePoint3d p1 = kUntouched, p2 = kUntouched;
    EXPECT_EQ(k.a.intersectWith(k.b, count, p1, p2), k.want.size() > 0);
    expectPoints(count, p1, p2, k.want);
    // Symmetric in the two arcs.
    int count2 = -1;
    OdGePoint3d q1 = kUntouched, q2 = kUntouched;
    k.b.intersectWith(k.a, count2, q1, q2);
    expectPoints(count2, q1, q2, k.want);
  }
}

TEST(OdGeArcIntersect, ClosestPointsOfCoplanarCircles) {
  struct Case {
    const char* name;
    OdGeCircArc3dImpl a, b;
    OdGePoint3d onA, onB;
  };
  const Case cases[] = {
      {"apart", circle(OdGePoint3d(0, 0, 0), 1), circle(OdGePoint3d(3, 0, 0), 1), OdGePoint3d(1, 0, 0),
       OdGePoint3d(2, 0, 0)},
      {"small inside", circle(OdGePoint3d(0.5, 0, 0), 1), circle(OdGePoint3d(0, 0, 0), 3), OdGePoint3d(1.5, 0, 0),
       OdGePoint3d(3, 0, 0)},
      {"large around", circle(OdGePoint3d(0, 0, 0), 3), circle(OdGePoint3d(0.5, 0, 0), 1), OdGePoint3d(3, 0, 0),
       OdGePoint3d(1.5, 0, 0)},
      {"apart, reversed normal", circle(OdGePoint3d(0, 0, 5), 1),
       circle(OdGePoint3d(0, 4, 5), 2, 0, 2 * kPi, -OdGeVector3d::kZAxis), OdGePoint3d(0, 1, 5), OdGePoint3d(0, 2, 5)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    double ta = -1, tb = -1;
    k.a.getClosestPointToCurve(nullptr, k.b, ta, tb);
    EXPECT_LT(k.a.evalPoint(ta).distanceTo(k.onA), 1e-12);
    EXPECT_LT(k.b.evalPoint(tb).distanceTo(k.onB), 1e-12);
  }

  // Crossing circles meet: both parameters give one crossing point.
  const double h = std::sqrt(3.0) / 2;
  double ta = -1, tb = -1;
  const OdGeCircArc3dImpl unit = circle(OdGePoint3d(0, 0, 0), 1);
  const OdGeCircArc3dImpl right = circle(OdGePoint3d(1, 0, 0), 1);
  unit.getClosestPointToCurve(nullptr, right, ta, tb);
  const OdGePoint3d pa = unit.evalPoint(ta), pb = right.evalPoint(tb);
  EXPECT_LT(pa.distanceTo(pb), 1e-12);
  EXPECT_NEAR(pa.x, 0.5, 1e-12);
  EXPECT_NEAR(std::fabs(pa.y), h, 1e-12);

  // The facing point lies off the left half circle: the nearest end pair.
  const OdGeCircArc3dImpl left = circle(OdGePoint3d(0, 0, 0), 1, kPi / 2, 3 * kPi / 2);
  const OdGeCircArc3dImpl far = circle(OdGePoint3d(3, 0, 0), 1);
  left.getClosestPointToCurve(nullptr, far, ta, tb);
  const OdGePoint3d qa = left.evalPoint(ta), qb = far.evalPoint(tb);
  EXPECT_NEAR(std::fabs(qa.y), 1.0, 1e-12);
  EXPECT_NEAR(qa.x, 0.0, 1e-12);
  EXPECT_NEAR(qa.distanceTo(qb), std::sqrt(10.0) - 1.0, 1e-12);
  EXPECT_NEAR(qb.distanceTo(OdGePoint3d(3, 0, 0)), 1.0, 1e-12);

  // Concentric arcs: the nearest end pair (radial gap 1).
  const OdGeCircArc3dImpl inner = circle(OdGePoint3d(0, 0, 0), 1, 0, 1);
  const OdGeCircArc3dImpl outer = circle(OdGePoint3d(0, 0, 0), 2, 0.5, 3);
  inner.getClosestPointToCurve(nullptr, outer, ta, tb);
  EXPECT_NEAR(inner.evalPoint(ta).distanceTo(outer.evalPoint(tb)), 1.0, 1e-12);
}

TEST(OdGeArcIntersect, ClosestPointsOfCircleAndLine) {
  const OdGeCircArc3dImpl unit = circle(OdGePoint3d(0, 0, 0), 1);
  double ta = -1, tl = -1;
  // The line y = 2 misses: (0, 1, 0) and (0, 2, 0).
  const OdGeLine3dImpl above(OdGePoint3d(5, 2, 0), OdGeVector3d(2, 0, 0));
  unit.getClosestPointToCurve(nullptr, above, ta, tl);
  EXPECT_LT(unit.evalPoint(ta).distanceTo(OdGePoint3d(0, 1, 0)), 1e-12);
  EXPECT_LT(above.evalPoint(tl).distanceTo(OdGePoint3d(0, 2, 0)), 1e-12);
  // The line y = 0.5 crosses: one crossing point on both.
  const OdGeLine3dImpl across(OdGePoint3d(-3, 0.5, 0), OdGeVector3d(1, 0, 0));
  unit.getClosestPointToCurve(nullptr, across, ta, tl);
  const OdGePoint3d pa = unit.evalPoint(ta), pl = across.evalPoint(tl);
  EXPECT_LT(pa.distanceTo(pl), 1e-12);
  EXPECT_NEAR(std::fabs(pa.x), std::sqrt(0.75), 1e-12);
  EXPECT_NEAR(pa.y, 0.5, 1e-12);
  // Below the upper half circle, parallel: the facing point is off the arc,
  // an end of the arc wins (distance 2 from y = -2).
  const OdGeCircArc3dImpl upper = circle(OdGePoint3d(0, 0, 0), 1, 0, kPi);
  const OdGeLine3dImpl below(OdGePoint3d(0, -2, 0), OdGeVector3d(1, 0, 0));
  upper.getClosestPointToCurve(nullptr, below, ta, tl);
  EXPECT_NEAR(upper.evalPoint(ta).distanceTo(below.evalPoint(tl)), 2.0, 1e-12);
  EXPECT_NEAR(std::fabs(upper.evalPoint(ta).x), 1.0, 1e-12);
}

TEST(OdGeArcIntersect, ClosestPointsOfEllipseAndLine) {
  OdGeEllipArc3dImpl ellipse;
  ellipse.set(OdGePoint3d(1, 2, 3), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2.0, 1.0, 0.0, 2 * kPi);
  double ta = -1, tl = -1;
  // y = 5 in the ellipse's plane: the top of the minor axis faces it.
  const OdGeLine3dImpl above(OdGePoint3d(-4, 5, 3), OdGeVector3d(1, 0, 0));
  ellipse.getClosestPointToCurve(nullptr, above, ta, tl);
  EXPECT_LT(ellipse.evalPoint(ta).distanceTo(OdGePoint3d(1, 3, 3)), 1e-12);
  EXPECT_LT(above.evalPoint(tl).distanceTo(OdGePoint3d(1, 5, 3)), 1e-12);
  // The slanted line y - 5 = -(x - 1) / 2 misses; the closest ellipse point
  // has its tangent parallel: (2 cos t, sin t) with tangent slope -1/2 there,
  // i.e. t = pi/4 (x = sqrt(2), y = sqrt(2)/2 relative to the centre).
  const OdGeLine3dImpl slanted(OdGePoint3d(1, 5, 3), OdGeVector3d(2, -1, 0));
  ellipse.getClosestPointToCurve(nullptr, slanted, ta, tl);
  EXPECT_NEAR(ta, kPi / 4, 1e-12);
  const OdGePoint3d pa = ellipse.evalPoint(ta), pl = slanted.evalPoint(tl);
  EXPECT_NEAR((pl - pa).dotProduct(OdGeVector3d(2, -1, 0)), 0.0, 1e-12);  // perpendicular foot
}
