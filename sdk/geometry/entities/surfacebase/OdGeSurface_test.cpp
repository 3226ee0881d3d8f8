#include <gtest/gtest.h>

#include <cmath>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/surfacebase/OdGePlane.h"
#include "sdk/geometry/entities/surfacebase/OdGeSurface.h"

namespace {
bool near(const OdGePoint3d& p, double x, double y, double z, double tol = 1e-12) {
  return std::fabs(p.x - x) <= tol && std::fabs(p.y - y) <= tol && std::fabs(p.z - z) <= tol;
}
bool near(const OdGeVector3d& v, double x, double y, double z, double tol = 1e-12) {
  return std::fabs(v.x - x) <= tol && std::fabs(v.y - y) <= tol && std::fabs(v.z - z) <= tol;
}

class TestPlane : public OdGePlane {
public:
  using OdGePlane::OdGePlane;
  void dropImpl() { setImpl(nullptr); }
};
}  // namespace

TEST(GeSurface, PlaneAnswersThroughTheSurfaceBase) {
  // Origin (1, 1, 1), axes (2, 0, 0) and (0, 3, 0): (u, v) -> (1 + 2u, 1 + 3v, 1).
  const OdGePlane plane(OdGePoint3d(1, 1, 1), OdGeVector3d(2, 0, 0), OdGeVector3d(0, 3, 0));
  const OdGeSurface& s = plane;
  EXPECT_TRUE(near(s.evalPoint(OdGePoint2d(0.5, 2)), 2, 7, 1));
  OdGeVector3dArray d;
  OdGeVector3d n;
  EXPECT_TRUE(near(s.evalPoint(OdGePoint2d(0, 0), 1, d, n), 1, 1, 1));
  ASSERT_EQ(d.size(), 2u);
  EXPECT_TRUE(near(d[0], 2, 0, 0));
  EXPECT_TRUE(near(d[1], 0, 3, 0));
  EXPECT_TRUE(near(n.normal(), 0, 0, 1));

  EXPECT_TRUE(near(s.closestPointTo(OdGePoint3d(4, -2, 8)), 4, -2, 1));
  EXPECT_NEAR(s.distanceTo(OdGePoint3d(4, -2, 8)), 7.0, 1e-12);
  OdGePoint3d projected;
  EXPECT_TRUE(s.project(OdGePoint3d(4, -2, 8), projected));
  EXPECT_TRUE(near(projected, 4, -2, 1));
  OdGePoint2d uv;
  EXPECT_TRUE(s.isOn(OdGePoint3d(5, 4, 1), uv));
  EXPECT_NEAR(uv.x, 2.0, 1e-12);
  EXPECT_NEAR(uv.y, 1.0, 1e-12);
  EXPECT_FALSE(s.isOn(OdGePoint3d(5, 4, 1.5), uv));

  OdGeInterval u, v;
  s.getEnvelope(u, v);
  EXPECT_FALSE(u.isBoundedBelow());
  EXPECT_FALSE(v.isBoundedAbove());
  EXPECT_FALSE(s.isClosedInU());
  EXPECT_FALSE(s.isClosedInV());

  OdGeExtents3d ext;
  s.getGeomExtents(ext, OdGeUvBox(OdGePoint2d(0, 0), OdGePoint2d(1, 2)));
  EXPECT_TRUE(near(ext.minPoint(), 1, 1, 1));
  EXPECT_TRUE(near(ext.maxPoint(), 3, 7, 1));

  // The stored flag and its toggle.
  OdGePlane flipped(plane);
  EXPECT_FALSE(flipped.isReverseNormal());
  EXPECT_EQ(&flipped.reverseNormal(), &flipped);
  EXPECT_TRUE(flipped.isReverseNormal());
  EXPECT_FALSE(plane.isReverseNormal());
}

TEST(GeSurface, PlanarEntityWithLinearEntities) {
  const OdGePlane plane(OdGePoint3d(0, 0, 2), OdGeVector3d(0, 0, 1));
  OdGePoint3d x;
  EXPECT_TRUE(plane.intersectWith(OdGeLine3d(OdGePoint3d(1, 1, 0), OdGeVector3d(1, 0, 1)), x));
  EXPECT_TRUE(near(x, 3, 1, 2));
  EXPECT_FALSE(plane.intersectWith(OdGeLineSeg3d(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 1)), x));
  EXPECT_TRUE(plane.isParallelTo(OdGeLine3d(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 1, 0))));
  EXPECT_FALSE(plane.isParallelTo(OdGeLine3d(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 1, 1))));

  OdGePoint3d o;
  OdGeVector3d a, b;
  const OdGePlane skewed(OdGePoint3d(1, 2, 3), OdGeVector3d(3, 4, 0), OdGeVector3d(0, 0, -2));
  skewed.getNormalizedCoordSystem(o, a, b);
  EXPECT_TRUE(near(o, 1, 2, 3));
  EXPECT_TRUE(near(a, 0.6, 0.8, 0, 1e-15));
  EXPECT_TRUE(near(b, 0, 0, -1));
}

TEST(GeSurface, WrongKindAndMissingImplementation) {
  TestPlane plane;
  OdGeEntity3d& base = plane;
  base = OdGeLineSeg3d(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  {
    GeErrorCapture capture(false);
    EXPECT_TRUE(near(plane.evalPoint(OdGePoint2d(1, 1)), 0, 0, 0));
    EXPECT_FALSE(plane.isClosedInU());
    plane.reverseNormal();
    OdGePoint3d x;
    EXPECT_FALSE(plane.intersectWith(OdGeLine3d(), x));
    OdGeLineSeg3d seg;
    seg.mirror(plane);  // left unchanged
    EXPECT_TRUE(near(seg.endPoint(), 1, 0, 0));
    ASSERT_EQ(capture.codes().size(), 5u);
    for (OdResult code : capture.codes()) EXPECT_EQ(code, eNotImplementedYet);
  }
  try {
    plane.paramOf(OdGePoint3d(0, 0, 0));
    ADD_FAILURE() << "no error";
  } catch (const OdError_GeNotImplemted& err) {
    EXPECT_TRUE(err.description() ==
                OdString(u"Not implemented yet method OdGeSurface::paramOf for Ge type kLineSeg3d"));
  }
  plane.dropImpl();
  try {
    plane.evalPoint(OdGePoint2d(0, 0));
    ADD_FAILURE() << "no error";
  } catch (const OdError& err) {
    EXPECT_EQ(err.code(), eNullPtr);
  }
}
