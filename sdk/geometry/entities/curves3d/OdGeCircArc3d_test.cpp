#include <gtest/gtest.h>

#include <cmath>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/runtime/base/OdError.h"

#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/entities/curves3d/OdGeEllipArc3d.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"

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

TEST(GeCircArc3dPublic, ThroughThreePoints) {
  // Half of the unit circle, counter-clockwise about +z.
  const OdGeCircArc3d upper(OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0), OdGePoint3d(-1, 0, 0));
  EXPECT_TRUE(upper.center().isEqualTo(OdGePoint3d(0, 0, 0), kTight));
  EXPECT_NEAR(upper.radius(), 1.0, 1e-15);
  EXPECT_TRUE(upper.normal().isEqualTo(OdGeVector3d(0, 0, 1), kTight));
  EXPECT_TRUE(upper.startPoint().isEqualTo(OdGePoint3d(1, 0, 0), kTight));
  EXPECT_TRUE(upper.endPoint().isEqualTo(OdGePoint3d(-1, 0, 0), kTight));
  EXPECT_NEAR(upper.endAng() - upper.startAng(), kPi, 1e-15);
  EXPECT_TRUE(upper.isOn(OdGePoint3d(0, 1, 0)));
  EXPECT_FALSE(upper.isOn(OdGePoint3d(0, -1, 0)));

  // A skew triangle: the centre is equidistant and the middle point lies on
  // the arc, which runs the long way round (sweep above pi).
  OdGeCircArc3d arc;
  const OdGePoint3d a(2, 0, 1), b(0, 3, 1), c(1, 1, 1);
  arc.set(a, b, c);
  const OdGePoint3d o = arc.center();
  EXPECT_NEAR(o.distanceTo(a), o.distanceTo(b), 1e-12);
  EXPECT_NEAR(o.distanceTo(a), o.distanceTo(c), 1e-12);
  EXPECT_NEAR(arc.radius(), o.distanceTo(a), 1e-12);
  EXPECT_TRUE(arc.isOn(b, OdGeTolerance(1e-9, 1e-9)));
  EXPECT_TRUE(arc.endPoint().isEqualTo(c, OdGeTolerance(1e-12, 1e-12)));
  // Circumcentre (5.5, 4.5) and the sweep from a to c, worked out in the plane.
  EXPECT_TRUE(o.isEqualTo(OdGePoint3d(5.5, 4.5, 1), OdGeTolerance(1e-12, 1e-12)));
  EXPECT_NEAR(arc.endAng() - arc.startAng(), 6.034475318086063, 1e-12);

  // Collinear points: an error, or the status; the arc stays.
  try {
    arc.set(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1), OdGePoint3d(2, 2, 2));
    ADD_FAILURE() << "no error";
  } catch (const OdError& err) {
    EXPECT_EQ(err.code(), eInvalidInput);
  }
  OdResult status = eOk;
  arc.set(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 0), OdGePoint3d(2, 2, 2), status);
  EXPECT_EQ(status, eInvalidInput);
  EXPECT_TRUE(arc.center().isEqualTo(o));
  arc.set(OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0), OdGePoint3d(-1, 0, 0), status);
  EXPECT_EQ(status, eOk);
  EXPECT_TRUE(arc.center().isEqualTo(OdGePoint3d(0, 0, 0), kTight));
}
