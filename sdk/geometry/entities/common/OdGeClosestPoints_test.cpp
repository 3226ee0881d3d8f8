#include <gtest/gtest.h>

#include <cmath>

#include "sdk/geometry/entities/curves3d/internal/OdGeCircArc3dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeEllipArc3dImpl.h"

namespace {

constexpr double kPi = 3.141592653589793;

}  // namespace

TEST(OdGeClosestPoints, Solve2x2) {
  double x = 7, y = 7;
  odGeSolve2x2(0, 0, 0, 0, 1, 1, x, y);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 0.0);
  odGeSolve2x2(2, 1, 1, 3, 3, 5, x, y);
  EXPECT_DOUBLE_EQ(x, 0.8);
  EXPECT_DOUBLE_EQ(y, 1.4);
  // Singular: the transpose times the right-hand side over the sum of squares.
  odGeSolve2x2(1, 2, 2, 4, 1, 2, x, y);
  EXPECT_DOUBLE_EQ(x, 0.2);
  EXPECT_DOUBLE_EQ(y, 0.4);
}

TEST(OdGeClosestPoints, CircleToCircle) {
  const OdGeCircArc3dImpl a(OdGePoint3d(), OdGeVector3d::kZAxis, 1);
  const OdGeCircArc3dImpl b(OdGePoint3d(5, 0, 0), OdGeVector3d::kZAxis, 1);
  double t1 = 0, t2 = 0;
  a.getClosestPointToCurve(nullptr, b, t1, t2);
  EXPECT_LT(a.evalPoint(t1).distanceTo(OdGePoint3d(1, 0, 0)), 1e-9);
  EXPECT_LT(b.evalPoint(t2).distanceTo(OdGePoint3d(4, 0, 0)), 1e-9);
  EXPECT_NEAR(a.distanceTo(nullptr, b), 3.0, 1e-12);
  // A circle in the XZ plane beside one in the XY plane.
  const OdGeCircArc3dImpl c(OdGePoint3d(3, 0, 0), OdGeVector3d::kYAxis, 1);
  OdGePoint3d q;
  const OdGePoint3d p = a.closestPointToCurve(nullptr, c, q);
  EXPECT_LT(p.distanceTo(OdGePoint3d(1, 0, 0)), 1e-9);
  EXPECT_LT(q.distanceTo(OdGePoint3d(2, 0, 0)), 1e-9);
}

TEST(OdGeClosestPoints, ArcsWithInteriorClosestPoints) {
  // Upper half of the unit circle and an ellipse arc above it: the closest
  // points are at the tops, (0, 1) and (0, 3).
  const OdGeCircArc3dImpl a(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1, 0.2, kPi - 0.2);
  OdGeEllipArc3dImpl e;
  e.set(OdGePoint3d(0, 5, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 3, 2, kPi + 0.3, 2 * kPi - 0.3);
  double t1 = 0, t2 = 0;
  a.getClosestPointToCurve(nullptr, e, t1, t2);
  EXPECT_NEAR(t1, kPi / 2, 1e-7);
  EXPECT_NEAR(t2, 1.5 * kPi, 1e-7);
  EXPECT_GT(t1, a.startParam());
  EXPECT_LT(t1, a.endParam());
  EXPECT_NEAR(a.distanceTo(nullptr, e), 2.0, 1e-12);
}

TEST(OdGeClosestPoints, LocalSearchStopsAtRangeEnds) {
  // Two circles whose closest points lie outside the given ranges: the search
  // stops at the ends and stays inside them.
  const OdGeCircArc3dImpl a(OdGePoint3d(), OdGeVector3d::kZAxis, 1);
  const OdGeCircArc3dImpl b(OdGePoint3d(5, 0, 0), OdGeVector3d::kZAxis, 1);
  double t1 = 2.0, t2 = 1.0;
  const OdGeInterval r1(1.5, 2.5), r2(0.5, 1.5);
  a.getLocalClosestPoints(b, t1, t2, &r1, &r2);
  EXPECT_GE(t1, 1.5);
  EXPECT_LE(t1, 2.5);
  EXPECT_GE(t2, 0.5);
  EXPECT_LE(t2, 1.5);
}

TEST(OdGeClosestPoints, EndPointPair) {
  const OdGeCircArc3dImpl a(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1, 0, kPi / 2);
  const OdGeCircArc3dImpl b(OdGePoint3d(3, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1, kPi / 2, kPi);
  OdGePoint3d p1, p2;
  double t1 = 0, t2 = 0;
  ASSERT_TRUE(odGeClosestEndPointPair(a, b, p1, p2, t1, t2));
  // The start of a (1, 0) and b's end (2, 0) are 1 apart.
  EXPECT_LT(p1.distanceTo(OdGePoint3d(1, 0, 0)), 1e-12);
  EXPECT_LT(p2.distanceTo(OdGePoint3d(2, 0, 0)), 1e-12);
  EXPECT_NEAR(t1, 0.0, 1e-12);
  EXPECT_NEAR(t2, kPi, 1e-12);
}
