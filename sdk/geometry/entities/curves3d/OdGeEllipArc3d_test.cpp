#include <gtest/gtest.h>

#include <cmath>

#include "sdk/geometry/entities/curves3d/OdGeEllipArc3d.h"
#include "sdk/geometry/entities/surfacebase/OdGePlane.h"

namespace {
const double kPi = 3.14159265358979323846;
}

TEST(GeEllipArc3dPublic, AccessorsAndSetters) {
  OdGeEllipArc3d e(OdGePoint3d(1, 2, 3), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 2.0, 1.0, 0.0, kPi / 2);
  EXPECT_EQ(e.type(), OdGe::kEllipArc3d);
  EXPECT_EQ(e.majorRadius(), 2.0);
  EXPECT_EQ(e.minorRadius(), 1.0);
  EXPECT_TRUE(e.startPoint().isEqualTo(OdGePoint3d(3, 2, 3)));
  EXPECT_TRUE(e.endPoint().isEqualTo(OdGePoint3d(1, 3, 3), OdGeTolerance(1e-12, 1e-12)));
  EXPECT_EQ(e.normal().z, 1.0);
  EXPECT_FALSE(e.isCircular());
  const OdGeVector3d t = e.tangentAt(0.0);
  EXPECT_NEAR(t.y, 1.0, 1e-15);
  // Whole turns: (3π, π) stores an end of exactly 3π; (2.5π, π) also 3π.
  e.setAngles(3 * kPi, kPi);
  EXPECT_EQ(e.endAng(), 3 * kPi);
  e.setAngles(2.5 * kPi, kPi);
  EXPECT_DOUBLE_EQ(e.endAng(), 3 * kPi);
  e.setMinorRadius(-2);
  EXPECT_EQ(e.minorRadius(), 2.0);
  EXPECT_EQ(e.minorAxis().y, -1.0);
  EXPECT_TRUE(e.isCircular());
  e.setMajorRadius(-3);
  EXPECT_EQ(e.majorRadius(), 3.0);
  EXPECT_EQ(e.majorAxis().x, -1.0);
  e.setCenter(OdGePoint3d(0, 0, 0));
  EXPECT_EQ(e.center().z, 0.0);
  OdGeEllipArc3d full;
  EXPECT_TRUE(full.isClosed());
}

TEST(GeEllipArc3dPublic, AssignmentKeepsTheImplementation) {
  OdGeEllipArc3d a(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 2.0, 1.0);
  OdGeEllipArc3d b;
  const OdGeEntity3dImpl* kept = b.impl();
  b = a;
  EXPECT_EQ(b.impl(), kept);  // same kind: values copied in place
  EXPECT_EQ(b.majorRadius(), 2.0);
  OdGeEllipArc3d c(a);
  EXPECT_NE(c.impl(), a.impl());
  EXPECT_TRUE(c == a);
}

TEST(GeEllipArc3dPublic, PlaneOfTheArc) {
  // Major axis along (0, 1, 0), minor along (0, 0, 1): the plane x = 2.
  const OdGeEllipArc3d arc(OdGePoint3d(2, 1, 1), OdGeVector3d(0, 1, 0), OdGeVector3d(0, 0, 1), 3.0, 1.0);
  OdGePlane plane;
  OdGeEntity3dImpl* const kept = plane.impl();
  arc.getPlane(plane);
  EXPECT_EQ(plane.impl(), kept);
  OdGePoint3d o;
  OdGeVector3d u, v;
  plane.getCoordSystem(o, u, v);
  EXPECT_TRUE(o.isEqualTo(OdGePoint3d(2, 1, 1)));
  EXPECT_TRUE(u.isEqualTo(OdGeVector3d(0, 1, 0)));
  EXPECT_TRUE(v.isEqualTo(OdGeVector3d(0, 0, 1)));
  EXPECT_NEAR(plane.signedDistanceTo(OdGePoint3d(5, 7, -3)), 3.0, 1e-15);
  EXPECT_TRUE(plane.isOn(arc.evalPoint(1.0)));
}
