#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGePlaneImpl.h"

namespace {

void expectPoint(const OdGePoint3d& p, double x, double y, double z, double eps = 1e-12) {
  EXPECT_NEAR(p.x, x, eps);
  EXPECT_NEAR(p.y, y, eps);
  EXPECT_NEAR(p.z, z, eps);
}

}  // namespace

TEST(OdGePlaneImpl, CoordinatePlanes) {
  const OdGePlaneImpl& xy = odGeStaticPlaneXY();
  EXPECT_EQ(xy.type(), OdGe::kPlane);
  EXPECT_TRUE(xy.isKindOf(OdGe::kPlanarEnt));
  EXPECT_TRUE(xy.isKindOf(OdGe::kSurface));
  const OdGePoint3d p(2, 3, 5);
  const OdGePoint2d uv = xy.paramOf(nullptr, p);
  EXPECT_EQ(uv.x, 2.0);
  EXPECT_EQ(uv.y, 3.0);
  EXPECT_EQ(xy.signedDistanceTo(p), 5.0);
  expectPoint(xy.closestPointTo(nullptr, p), 2, 3, 0);
  double a, b, c, d;
  xy.getCoefficients(a, b, c, d);
  EXPECT_EQ(a, 0.0);
  EXPECT_EQ(b, 0.0);
  EXPECT_EQ(c, 1.0);
  EXPECT_EQ(d, 0.0);
  EXPECT_FALSE(xy.isLeftHanded());
  const OdGePlaneImpl& zx = odGeStaticPlaneZX();
  EXPECT_EQ(zx.normal(), OdGeVector3d(0, 1, 0));
  const OdGePoint2d uv2 = zx.paramOf(nullptr, OdGePoint3d(1, 2, 3));
  EXPECT_EQ(uv2.x, 3.0);
  EXPECT_EQ(uv2.y, 1.0);
  EXPECT_EQ(odGeStaticPlaneYZ().normal(), OdGeVector3d(1, 0, 0));
  EXPECT_EQ(&odGeStaticPlaneXY(), &xy);
  // A copy of a constant plane is an ordinary plane that can be released.
  std::unique_ptr<OdGeEntity3dImpl> copy(xy.copy());
  EXPECT_TRUE(copy->isEqualTo(xy));
}

TEST(OdGePlaneImpl, Setters) {
  OdGePlaneImpl p;
  p.set(0, 0, 2, -4);
  expectPoint(p.pointOnPlane(), 0, 0, 2);
  EXPECT_EQ(p.normal(), OdGeVector3d(0, 0, 1));
  EXPECT_NEAR(p.signedDistanceTo(OdGePoint3d(7, 7, 3)), 1.0, 1e-15);
  {
    GeErrorCapture capture(false);
    p.set(0, 0, 0, 1);
    ASSERT_EQ(capture.codes().size(), 1u);
    EXPECT_EQ(capture.codes()[0], eInvalidInput);
    expectPoint(p.pointOnPlane(), 0, 0, 2);
  }
  p.set(OdGePoint3d(1, 1, 1), OdGeVector3d(2, 0, 0), OdGeVector3d(0, 3, 0));
  expectPoint(p.evalPoint(OdGePoint2d(1, 1)), 3, 4, 1);
  const OdGePoint2d uv = p.paramOf(nullptr, OdGePoint3d(3, 4, 9));
  EXPECT_NEAR(uv.x, 1.0, 1e-15);
  EXPECT_NEAR(uv.y, 1.0, 1e-15);
  // Origin and normal: axes perpendicular to the normal and to each other.
  p.set(OdGePoint3d(1, 2, 3), OdGeVector3d(1, 1, 1));
  EXPECT_NEAR(p.normal().length(), 1.0, 1e-15);
  OdGePoint3d o;
  OdGeVector3d u, v;
  p.getCoordSystem(o, u, v);
  EXPECT_NEAR(u.dotProduct(OdGeVector3d(1, 1, 1)), 0.0, 1e-15);
  EXPECT_NEAR(v.dotProduct(OdGeVector3d(1, 1, 1)), 0.0, 1e-15);
  EXPECT_NEAR(u.dotProduct(v), 0.0, 1e-15);
  EXPECT_FALSE(p.isLeftHanded());
}

TEST(OdGePlaneImpl, NormalOrientationAndTransforms) {
  OdGePlaneImpl p;
  p.reverseNormal();
  EXPECT_EQ(p.normal(), OdGeVector3d(0, 0, -1));
  EXPECT_TRUE(p.isNormalReversed());
  OdGeVector3d u, v;
  OdGePoint3d o;
  p.getCoordSystem(o, u, v);
  EXPECT_EQ(u, OdGeVector3d::kXAxis);
  // A mirror turns a plane that is not reversed into a reversed one.
  OdGePlaneImpl q;
  q.mirror(OdGePoint3d(), OdGeVector3d::kXAxis);
  EXPECT_TRUE(q.isNormalReversed());
  EXPECT_EQ(q.normal(), OdGeVector3d(0, 0, 1));
  // A rotation keeps the orientation and moves the normal.
  OdGePlaneImpl r;
  r.rotateBy(3.141592653589793 / 2, OdGeVector3d::kXAxis);
  EXPECT_FALSE(r.isNormalReversed());
  EXPECT_NEAR(r.normal().y, -1.0, 1e-15);
}

TEST(OdGePlaneImpl, PlanePairsAndLines) {
  const OdGePlaneImpl z0;
  const OdGePlaneImpl z5(OdGePoint3d(0, 0, 5), OdGeVector3d::kZAxis);
  OdGePoint3d onOther;
  const OdGePoint3d p = z0.closestPointToPlanarEnt(z5, onOther);
  EXPECT_NEAR(p.distanceTo(onOther), 5.0, 1e-12);
  EXPECT_TRUE(z0.isParallelTo(z5));
  EXPECT_FALSE(z0.isCoplanarTo(z5));
  EXPECT_TRUE(z0.isCoplanarTo(OdGePlaneImpl(OdGePoint3d(4, 4, 0), OdGeVector3d(0, 0, -3))));
  // Crossing planes: the point lies on both.
  const OdGePlaneImpl x1(OdGePoint3d(1, 0, 0), OdGeVector3d::kXAxis);
  const OdGePoint3d q = z5.closestPointToPlanarEnt(x1, onOther);
  EXPECT_NEAR(z5.signedDistanceTo(q), 0.0, 1e-12);
  EXPECT_NEAR(x1.signedDistanceTo(q), 0.0, 1e-12);
  EXPECT_TRUE(z0.isPerpendicularTo(x1));
  OdGePoint3d hit(9, 9, 9);
  EXPECT_FALSE(z0.intersectLine(OdGePoint3d(0, 0, 1), OdGeVector3d(1, 1, 0), hit));
  EXPECT_EQ(hit, OdGePoint3d(9, 9, 9));
  ASSERT_TRUE(z5.intersectLine(OdGePoint3d(1, 1, 1), OdGeVector3d(1, 0, 2), hit));
  expectPoint(hit, 3, 1, 5);
}

TEST(OdGePlaneImpl, EnvelopeAndExtents) {
  OdGePlaneImpl p;
  OdGeInterval u, v(0, 1);
  u.set(3, 1);
  ASSERT_TRUE(p.setEnvelope(u, v));
  OdGeInterval gu, gv;
  p.getEnvelope(gu, gv);
  EXPECT_EQ(gu.lowerBound(), 1.0);
  EXPECT_EQ(gu.upperBound(), 3.0);
  EXPECT_EQ(gu.tolerance(), 1e-12);
  EXPECT_TRUE(p.isPointOn(OdGePoint3d(2, 0.5, 0), OdGeTolerance(), false));
  EXPECT_FALSE(p.isPointOn(OdGePoint3d(4, 0.5, 0), OdGeTolerance(), false));
  const OdGeExtents3d e = p.getGeomExtents(OdGeUvBox());
  expectPoint(e.minPoint(), 1, 0, 0);
  expectPoint(e.maxPoint(), 3, 1, 0);
  // Clamping to the envelope.
  const OdGePoint2d uv = p.paramOf(nullptr, OdGePoint3d(7, -2, 0), nullptr);
  EXPECT_EQ(uv.x, 3.0);
  EXPECT_EQ(uv.y, 0.0);
  const OdGePlaneImpl open;
  EXPECT_THROW(open.getGeomExtents(OdGeUvBox()), OdError);
  EXPECT_TRUE(open.isPointOn(OdGePoint3d(1e9, 5, 0), OdGeTolerance(), false));
  // Degenerate axes report eInvalidAxis.
  OdGePlaneImpl flat(OdGePoint3d(), OdGeVector3d(1, 0, 0), OdGeVector3d(2, 0, 0));
  EXPECT_THROW(flat.paramOf(nullptr, OdGePoint3d(1, 1, 1)), OdError);
  OdGePlanarEntImpl ent;
  EXPECT_THROW(ent.copy(), OdError_GeNotImplemted);
  EXPECT_EQ(ent.type(), OdGe::kPlanarEnt);
}
