#include <gtest/gtest.h>

#include <cmath>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/geometry/surfaces/internal/OdGeAnalyticSurfaceImpl.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/surfaces/OdGeEllipCone.h"
#include "sdk/geometry/base/OdGeHeap.h"
#include "sdk/geometry/entities/common/OdGePointOnSurface.h"
#include "sdk/geometry/surfaces/OdGeSphere.h"
#include "sdk/geometry/surfaces/OdGeTorus.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/entities/surfacebase/OdGePlane.h"

namespace {

void expectNear(const OdGePoint3d& p, double x, double y, double z, double tol = 1e-12) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
  EXPECT_NEAR(p.z, z, tol);
}

// Central differences of the surface's points, compared with its first derivatives.
void expectDerivativesMatch(const OdGeSurface& s, const OdGePoint2d& uv) {
  OdGeVector3dArray d;
  s.evalPoint(uv, 1, d);
  ASSERT_EQ(d.size(), 2u);
  const double h = 1e-6;
  const OdGeVector3d du =
      (s.evalPoint(OdGePoint2d(uv.x + h, uv.y)) - s.evalPoint(OdGePoint2d(uv.x - h, uv.y))) / (2 * h);
  const OdGeVector3d dv =
      (s.evalPoint(OdGePoint2d(uv.x, uv.y + h)) - s.evalPoint(OdGePoint2d(uv.x, uv.y - h))) / (2 * h);
  EXPECT_NEAR((d[0] - du).length(), 0.0, 1e-7);
  EXPECT_NEAR((d[1] - dv).length(), 0.0, 1e-7);
}

}  // namespace

TEST(OdGeSphereTest, PointsNormalsAndDerivatives) {
  const OdGeSphere s(2.0, OdGePoint3d(1, 2, 3));
  EXPECT_EQ(s.type(), OdGe::kSphere);
  EXPECT_TRUE(s.isKindOf(OdGe::kSurface));
  // Latitude 30 degrees, longitude 60 degrees.
  const OdGePoint2d uv(M_PI / 6, M_PI / 3);
  expectNear(s.evalPoint(uv), 1 + std::sqrt(3.0) / 2, 3.5, 4.0);
  OdGeVector3dArray d;
  OdGeVector3d n;
  const OdGePoint3d p = s.evalPoint(uv, 1, d, n);
  const OdGeVector3d radial = (p - OdGePoint3d(1, 2, 3)) / 2.0;
  EXPECT_NEAR((n - radial).length(), 0.0, 1e-12);
  expectDerivativesMatch(s, uv);

  // A negative radius: same points, inward normal.
  const OdGeSphere inward(-2.0, OdGePoint3d(1, 2, 3));
  EXPECT_FALSE(inward.isOuterNormal());
  inward.evalPoint(uv, 1, d, n);
  EXPECT_NEAR((n + radial).length(), 0.0, 1e-12);
  expectNear(inward.evalPoint(uv), p.x, p.y, p.z);
}

TEST(OdGeSphereTest, AxesAreNormalisedAndDegenerateAxesRefused) {
  const OdGeSphere s(1.0, OdGePoint3d::kOrigin, OdGeVector3d(0, 0, 5), OdGeVector3d(3, 0, 4));
  EXPECT_NEAR((s.northAxis() - OdGeVector3d::kZAxis).length(), 0.0, 1e-15);
  EXPECT_NEAR((s.refAxis() - OdGeVector3d::kXAxis).length(), 0.0, 1e-15);
  for (const auto& axes :
       {std::pair{OdGeVector3d(), OdGeVector3d::kXAxis}, std::pair{OdGeVector3d::kZAxis, OdGeVector3d(0, 0, -2)},
        std::pair{OdGeVector3d(NAN, 0, 1), OdGeVector3d::kXAxis}}) {
    try {
      OdGeSphere bad(1.0, OdGePoint3d::kOrigin, axes.first, axes.second);
      ADD_FAILURE() << "degenerate axes accepted";
    } catch (const OdError& e) {
      EXPECT_EQ(e.code(), eInvalidInput);
    }
  }
}

TEST(OdGeSphereTest, AssignmentCopiesInPlaceOrReplacesAcrossKinds) {
  OdGeSphere a(1.0, OdGePoint3d::kOrigin);
  const OdGeSphere b(4.0, OdGePoint3d(1, 1, 1), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 0, 1, 0, 2);
  const OdGeEntity3dImpl* before = a.impl();
  a = b;
  EXPECT_EQ(a.impl(), before);
  EXPECT_NE(a.impl(), b.impl());
  EXPECT_EQ(a.radius(), 4.0);
  double v0, v1;
  a.getAnglesInV(v0, v1);
  EXPECT_EQ(v1, 2.0);

  // Through the base class a torus replaces the implementation.
  const OdGeTorus t(3.0, 1.0, OdGePoint3d::kOrigin, OdGeVector3d::kZAxis);
  static_cast<OdGeEntity3d&>(a) = t;
  EXPECT_NE(a.impl(), before);
  EXPECT_EQ(a.type(), OdGe::kTorus);
  GeErrorCapture capture(true);
  EXPECT_THROW(a.radius(), GeReportedError);
  ASSERT_EQ(capture.codes().size(), 1u);
  EXPECT_EQ(capture.codes()[0], eNotImplementedYet);
  // Assigning a sphere back installs a copy of the sphere's implementation.
  a = b;
  EXPECT_EQ(a.type(), OdGe::kSphere);
  EXPECT_EQ(a.radius(), 4.0);

  // Copies are independent.
  OdGeSphere c(a);
  c.setRadius(7.0);
  EXPECT_EQ(a.radius(), 4.0);
}

TEST(OdGeSphereTest, PoolReusesReleasedBlocks) {
  if (OdGeHeap::isDisabled()) GTEST_SKIP() << "pools disabled";
  const void* first;
  {
    OdGeSphere s;
    first = s.impl();
  }
  OdGeSphere again;
  EXPECT_EQ(static_cast<const void*>(again.impl()), first);
}

TEST(OdGeSphereTest, FailedConstructionGivesTheBlockBack) {
  OdGeHeap& heap = odGeHeapFor<OdGeSphereImpl>();
  OdGeSphere keep;  // makes sure the pool exists
  const int inUse = heap.blocksInUse();
  EXPECT_THROW(OdGeSphere(1.0, OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kXAxis), OdError);
  EXPECT_EQ(heap.blocksInUse(), inUse);
}

TEST(OdGeTorusTest, PointsAndNormals) {
  const OdGeTorus t(3.0, 1.0, OdGePoint3d(0, 0, 1), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, -M_PI, M_PI, -M_PI,
                    M_PI);
  EXPECT_EQ(t.type(), OdGe::kTorus);
  expectNear(t.evalPoint(OdGePoint2d(M_PI / 2, 0)), 0, 4, 1);
  expectNear(t.evalPoint(OdGePoint2d(0, M_PI / 2)), 3, 0, 2);
  expectNear(t.evalPoint(OdGePoint2d(M_PI, M_PI)), -2, 0, 1);
  // Every point lies on (sqrt(x^2 + y^2) - 3)^2 + (z - 1)^2 = 1.
  for (double u = -3; u <= 3; u += 0.7) {
    for (double v = -3; v <= 3; v += 0.9) {
      const OdGePoint3d p = t.evalPoint(OdGePoint2d(u, v));
      const double q = std::hypot(p.x, p.y) - 3;
      EXPECT_NEAR(q * q + (p.z - 1) * (p.z - 1), 1.0, 1e-12);
    }
  }
  OdGeVector3dArray d;
  OdGeVector3d n;
  t.evalPoint(OdGePoint2d(0, 0), 1, d, n);
  EXPECT_NEAR((n - OdGeVector3d::kXAxis).length(), 0.0, 1e-12);
  expectDerivativesMatch(t, OdGePoint2d(0.4, -1.1));

  const OdGeTorus inward(3.0, -1.0, OdGePoint3d(0, 0, 1), OdGeVector3d::kZAxis);
  EXPECT_FALSE(inward.isOuterNormal());
  const OdGePoint3d p = inward.evalPoint(OdGePoint2d(0, 0), 1, d, n);
  // The reference axis of the short constructor is perpendicular to z; the
  // normal points back towards the tube's centre line.
  EXPECT_NEAR(std::hypot(p.x, p.y), 4.0, 1e-12);
  EXPECT_NEAR(n.x * p.x + n.y * p.y, -4.0, 1e-12);

  OdGeTorus a;
  const OdGeEntity3dImpl* before = a.impl();
  a = t;
  EXPECT_EQ(a.impl(), before);
  EXPECT_EQ(a.majorRadius(), 3.0);
  EXPECT_EQ(a.center().z, 1.0);
  EXPECT_THROW(OdGeTorus(3.0, 1.0, OdGePoint3d::kOrigin, OdGeVector3d()), OdError);
}

TEST(OdGeEllipConeTest, PointsLieOnTheConeAndApexParameter) {
  const double c = std::sqrt(0.5);
  const OdGeEllipCone cone(c, c, OdGePoint3d::kOrigin, 1.0, 1.0, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis,
                           OdGeInterval(-1.0, 1.0), -M_PI, M_PI);
  EXPECT_EQ(cone.type(), OdGe::kEllipCone);
  EXPECT_EQ(cone.uScale(), 1.0);
  expectNear(cone.evalPoint(OdGePoint2d(0, 0)), 1, 0, 0);
  // Half angle 45 degrees: the radius at height z is 1 + z.
  for (double u = -1; u <= 1; u += 0.25) {
    for (double v = -3; v <= 3; v += 0.75) {
      const OdGePoint3d p = cone.evalPoint(OdGePoint2d(u, v));
      EXPECT_NEAR(std::hypot(p.x, p.y), 1 + p.z, 1e-12);
    }
  }
  EXPECT_NEAR(cone.apexParam(), -std::sqrt(2.0), 1e-15);
  expectNear(cone.evalPoint(OdGePoint2d(cone.apexParam(), 1.0)), 0, 0, -1, 1e-15);
  expectDerivativesMatch(cone, OdGePoint2d(0.3, 0.7));

  // Elliptical section: x^2/4 + y^2 = 1 at u = 0; a negative cosine puts the
  // apex on the other side.
  const OdGeEllipCone e(-0.6, 0.8, OdGePoint3d(0, 0, 0), 1.0, 2.0, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis,
                        OdGeInterval(0.0, 1.0), 0, 2 * M_PI);
  const OdGePoint3d q = e.evalPoint(OdGePoint2d(0, 1.0));
  EXPECT_NEAR(q.x * q.x / 4 + q.y * q.y, 1.0, 1e-12);
  EXPECT_EQ(e.uScale(), 2.0);
  EXPECT_NEAR(e.apexParam(), 2.0 / (0.8 * 2.0), 1e-15);
  expectNear(e.evalPoint(OdGePoint2d(e.apexParam(), 0.5)), 0, 0, e.apexParam() * 2.0 * 0.6, 1e-12);
}

TEST(OdGeEllipConeTest, SetUScale) {
  OdGeEllipCone cone(0.6, 0.8, OdGePoint3d::kOrigin, 1.0, 2.0, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis,
                     OdGeInterval(-1.0, 3.0), 0, 2 * M_PI);
  cone.setUScale(5.0);
  EXPECT_EQ(cone.uScale(), 5.0);
  cone.setUScale(1e-11);
  EXPECT_EQ(cone.uScale(), 2.0);
  cone.setUScale(0.0);
  EXPECT_EQ(cone.uScale(), 2.0);
  OdGeInterval h;
  cone.getHeight(h);
  EXPECT_EQ(h.lowerBound(), -1.0);
  // A change of sign exchanges the ends of the height interval.
  cone.setUScale(-4.0);
  cone.getHeight(h);
  EXPECT_EQ(cone.uScale(), -4.0);
  EXPECT_EQ(h.lowerBound(), 3.0);
  EXPECT_EQ(h.upperBound(), -1.0);
  EXPECT_TRUE(h.isBounded());
  EXPECT_NEAR(cone.apexParam(), -2.0 / (0.8 * -4.0), 1e-15);
  // Same sign: unchanged.
  cone.setUScale(-1.0);
  cone.getHeight(h);
  EXPECT_EQ(h.lowerBound(), 3.0);
  // Copy and assignment keep the data.
  OdGeEllipCone other;
  other = cone;
  EXPECT_EQ(other.uScale(), -1.0);
  EXPECT_EQ(other.majorRadius(), 2.0);
}

TEST(OdGePointOnSurfaceTest, PointParameterAndAssignment) {
  const OdGeSphere s(2.0, OdGePoint3d(1, 2, 3));
  OdGePointOnSurface p;
  EXPECT_EQ(p.type(), OdGe::kPointOnSurface);
  EXPECT_EQ(p.surface(), nullptr);
  try {
    p.point();
    ADD_FAILURE() << "point without a surface";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eNullPtr);
  }
  p.setSurface(s).setParameter(OdGePoint2d(M_PI / 6, M_PI / 3));
  EXPECT_EQ(p.surface(), &s);
  expectNear(p.point(), 1 + std::sqrt(3.0) / 2, 3.5, 4.0);

  OdGePointOnSurface q;
  const OdGeEntity3dImpl* before = q.impl();
  q = p;
  EXPECT_EQ(q.impl(), before);
  EXPECT_EQ(q.parameter().y, M_PI / 3);
  expectNear(q.point(), 1 + std::sqrt(3.0) / 2, 3.5, 4.0);
}

TEST(OdGeSurfaceIsoCurveTest, SphereTorusAndPlaneIsoCurvesLieOnTheSurface) {
  const OdGeSphere s(2.0, OdGePoint3d(1, 2, 3));
  const OdGeTorus t(3.0, 1.0, OdGePoint3d(0, 0, 1), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, -M_PI, M_PI, -M_PI,
                    M_PI);
  for (const OdGeSurface* surface : {static_cast<const OdGeSurface*>(&s), static_cast<const OdGeSurface*>(&t)}) {
    for (bool isU : {true, false}) {
      const double fixed = 0.4;
      OdGeCurve3d* c = surface->makeIsoparamCurve(isU, fixed);
      ASSERT_NE(c, nullptr);
      for (double x : {-0.9, 0.2, 1.1}) {
        const OdGePoint2d uv = isU ? OdGePoint2d(fixed, x) : OdGePoint2d(x, fixed);
        expectNear(c->evalPoint(x), surface->evalPoint(uv).x, surface->evalPoint(uv).y, surface->evalPoint(uv).z);
      }
      delete c;
    }
    EXPECT_EQ(surface->makeIsoparamCurve(true, 0.0, OdGeInterval(true, 0.0)), nullptr);
  }
  const OdGePlane plane(OdGePoint3d(1, 2, 3), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 1));
  OdGeCurve3d* line = plane.makeIsoparamCurve(false, 0.5, OdGeInterval(0.0, 2.0));
  ASSERT_NE(line, nullptr);
  const OdGePoint3d q = plane.evalPoint(OdGePoint2d(1.5, 0.5));
  expectNear(line->evalPoint(1.5), q.x, q.y, q.z);
  delete line;
}
