#include <gtest/gtest.h>

#include <cmath>

#include "OdGeCircArc3d.h"
#include "OdGeEllipArc3d.h"
#include "OdGeLine3d.h"

namespace {
const double kPi = 3.14159265358979323846;
const OdGeTolerance kTight(1e-12, 1e-12);
}  // namespace

TEST(GeCircArc3dPublic, RadiusAndPoints) {
  OdGeCircArc3d a(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 1.0, 0.0, kPi / 2);
  EXPECT_EQ(a.type(), OdGe::kCircArc3d);
  EXPECT_TRUE(a.startPoint().isEqualTo(OdGePoint3d(1, 0, 0), kTight));
  EXPECT_TRUE(a.endPoint().isEqualTo(OdGePoint3d(0, 1, 0), kTight));
  // A negative radius: radius 2, the arc turned half a turn about its normal.
  a.setRadius(-2);
  EXPECT_EQ(a.radius(), 2.0);
  EXPECT_TRUE(a.startPoint().isEqualTo(OdGePoint3d(-2, 0, 0), kTight));
  OdGePoint3d mn, mx;
  a.getExtentsCorners(mn, mx);
  EXPECT_NEAR(mn.x, -2.0, 1e-12);
  EXPECT_NEAR(mn.y, -2.0, 1e-12);
  EXPECT_NEAR(mx.x, 0.0, 1e-12);
  OdGeCircArc3d point(OdGePoint3d(3, 4, 5), OdGeVector3d(0, 0, 1), 0.0);
  point.getExtentsCorners(mn, mx);
  EXPECT_TRUE(mn.isEqualTo(OdGePoint3d(3, 4, 5)));
  EXPECT_TRUE(mx.isEqualTo(OdGePoint3d(3, 4, 5)));
  OdGeCircArc3d c;
  c.set(OdGePoint3d(1, 1, 0), OdGeVector3d(0, 0, 1), -3.0);
  EXPECT_EQ(c.radius(), 3.0);
  EXPECT_TRUE(c.isClosed());
}

TEST(GeCircArc3dPublic, AssignmentAndJoin) {
  OdGeCircArc3d a(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 1.0, 0.0, kPi / 2);
  OdGeCircArc3d b(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 1.0, kPi / 2, kPi);
  OdGeCircArc3d target;
  const OdGeEntity3dImpl* kept = target.impl();
  target = a;
  EXPECT_EQ(target.impl(), kept);
  target.joinWith(b);
  EXPECT_TRUE(target.endPoint().isEqualTo(OdGePoint3d(-1, 0, 0), kTight));
  // An arc assigned into an ellipse handle (through the curve base) replaces
  // its implementation by a copy of the arc's.
  OdGeEllipArc3d e;
  static_cast<OdGeCurve3d&>(e) = a;
  EXPECT_EQ(e.type(), OdGe::kCircArc3d);
  EXPECT_NE(e.impl(), a.impl());
}

TEST(GeCircArc3dPublic, TangentLine) {
  const OdGeCircArc3d circle(OdGePoint3d(1, 1, 0), OdGeVector3d(0, 0, 1), 2.0);
  OdGeLine3d line(OdGePoint3d(9, 9, 9), OdGeVector3d(1, 0, 0));
  // At (3, 1, 0): through the point along z x (2, 0, 0) = (0, 2, 0).
  EXPECT_TRUE(circle.tangent(OdGePoint3d(3, 1, 0), line));
  EXPECT_TRUE(line.pointOnLine().isEqualTo(OdGePoint3d(3, 1, 0), kTight));
  EXPECT_TRUE(line.direction().isEqualTo(OdGeVector3d(0, 1, 0), kTight));
  EXPECT_NEAR(line.paramOf(OdGePoint3d(3, 3, 0)), 1.0, 1e-15);
  // Off the circle (inside and outside): false, the line unchanged.
  EXPECT_FALSE(circle.tangent(OdGePoint3d(1, 2, 0), line));
  EXPECT_FALSE(circle.tangent(OdGePoint3d(1, 4, 0), line));
  EXPECT_TRUE(line.pointOnLine().isEqualTo(OdGePoint3d(3, 1, 0), kTight));
  EXPECT_TRUE(circle.tangent(OdGePoint3d(1, 3 + 1e-11, 0), line));
}
