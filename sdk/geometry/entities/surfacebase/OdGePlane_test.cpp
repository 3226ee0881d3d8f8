#include <gtest/gtest.h>

#include <cmath>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/geometry/base/OdGeMatrix3d.h"
#include "sdk/geometry/entities/surfacebase/OdGePlane.h"
#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/base/OdGeVector2d.h"

namespace {
const double kPi = 3.14159265358979323846;
}

TEST(GePlanePublic, ConstructionAndQueries) {
  const OdGePlane p(OdGePoint3d(0, 0, 2), OdGeVector3d(0, 0, 1));
  EXPECT_EQ(p.type(), OdGe::kPlane);
  EXPECT_DOUBLE_EQ(p.signedDistanceTo(OdGePoint3d(5, 5, 5)), 3.0);
  double a, b, c, d;
  p.getCoefficients(a, b, c, d);
  EXPECT_EQ(c, 1.0);
  EXPECT_EQ(d, -2.0);
  EXPECT_TRUE(p.isOn(OdGePoint3d(7, -3, 2)));
  EXPECT_TRUE(p.isParallelTo(OdGePlane::kXYPlane()));
  EXPECT_FALSE(p.isCoplanarTo(OdGePlane::kXYPlane()));
  EXPECT_TRUE(p.closestPointTo(OdGePoint3d(1, 1, 9)).isEqualTo(OdGePoint3d(1, 1, 2)));
  OdGePlane q(OdGePoint3d(1, 0, 0), OdGePoint3d(0, 0, 0), OdGePoint3d(0, 1, 0));
  EXPECT_TRUE(q.isCoplanarTo(OdGePlane::kXYPlane()));
  OdGePlane r;
  const OdGeEntity3dImpl* kept = r.impl();
  r = p;
  EXPECT_EQ(r.impl(), kept);
  EXPECT_DOUBLE_EQ(r.signedDistanceTo(OdGePoint3d(0, 0, 0)), -2.0);
  OdGePlane copyOfStatic(OdGePlane::kYZPlane());
  EXPECT_NE(copyOfStatic.impl(), OdGePlane::kYZPlane().impl());
}

TEST(GePlanePublic, PlanarOperationsOfValueTypes) {
  const OdGePlane p(OdGePoint3d(1, 1, 1), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0));
  const OdGePoint2d p2 = OdGePoint3d(3, 5, 7).convert2d(p);
  EXPECT_EQ(p2.x, 2.0);
  EXPECT_EQ(p2.y, 4.0);
  EXPECT_DOUBLE_EQ(OdGeVector3d(0, -1, 0).angleOnPlane(p), 3 * kPi / 2);
  EXPECT_TRUE(OdGePoint3d(3, 5, 7).orthoProject(p).isEqualTo(OdGePoint3d(3, 5, 1)));
  EXPECT_TRUE(OdGePoint3d(3, 5, 7).project(p, OdGeVector3d(1, 0, 1)).isEqualTo(OdGePoint3d(-3, 5, 1)));
  {
    GeErrorCapture capture(false);
    const OdGePoint3d none = OdGePoint3d(3, 5, 7).project(p, OdGeVector3d(1, 0, 0));
    EXPECT_EQ(capture.codes().size(), 1u);
    EXPECT_EQ(none.x, 0.0);
  }
  // Mirroring: static planes by identity, any other plane through its frame.
  OdGePoint3d m(1, 2, 3);
  m.transformBy(OdGeMatrix3d::mirroring(OdGePlane::kYZPlane()));
  EXPECT_EQ(m.x, -1.0);
  m.transformBy(OdGeMatrix3d::mirroring(OdGePlane::kZXPlane()));
  EXPECT_EQ(m.y, -2.0);
  m.transformBy(OdGeMatrix3d::mirroring(OdGePlane::kXYPlane()));
  EXPECT_EQ(m.z, -3.0);
  OdGePoint3d n(1, 2, 3);
  n.transformBy(OdGeMatrix3d::mirroring(p));  // the plane z = 1
  EXPECT_TRUE(n.isEqualTo(OdGePoint3d(1, 2, -1)));
  OdGePoint3d k(0, 0, 5);
  k.transformBy(OdGeMatrix3d::projection(p, OdGeVector3d(1, 0, 1)));
  EXPECT_TRUE(k.isEqualTo(OdGePoint3d(-4, 0, 1)));
  const OdGeMatrix3d pw = OdGeMatrix3d::planeToWorld(p);
  EXPECT_TRUE((pw * OdGeMatrix3d::worldToPlane(p)).isEqualTo(OdGeMatrix3d::kIdentity));
}
