#include <gtest/gtest.h>

#include <cmath>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"

namespace {

constexpr double kPi = 3.141592653589793;

// A cone S(u, v) = (v cos u, v sin u, v) over [0, 2 pi] x [0, 1]: its apex is
// a pole at v = 0. With flip the normal is reported the other way.
class Cone : public OdGeSurfaceImpl {
public:
  explicit Cone(bool flip = false) : m_flip(flip) {}
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u = OdGeInterval(0.0, 2 * kPi);
    v = OdGeInterval(0.0, 1.0);
  }
  void evaluate(const OdGePoint2d& uv, int n, OdGeVector3d* g, OdGeVector3d* normal) const override {
    const double u = uv.x, v = uv.y, c = std::cos(u), s = std::sin(u);
    const int w = n + 1;
    g[0].set(v * c, v * s, v);
    if (n >= 1) {
      g[1 * w + 0].set(-v * s, v * c, 0);  // d/du
      g[0 * w + 1].set(c, s, 1);           // d/dv
    }
    if (n >= 2) {
      g[2 * w + 0].set(-v * c, -v * s, 0);
      g[0 * w + 2].set(0, 0, 0);
      g[1 * w + 1].set(-s, c, 0);
    }
    if (normal) {
      *normal = OdGeVector3d(-v * s, v * c, 0).crossProduct(OdGeVector3d(c, s, 1));
      if (m_flip) *normal = -*normal;
    }
  }

private:
  bool m_flip;
};

class Flat : public OdGeSurfaceImpl {
public:
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u = OdGeInterval(0.0, 1.0);
    v = OdGeInterval(0.0, 1.0);
  }
  void evaluate(const OdGePoint2d& uv, int n, OdGeVector3d* g, OdGeVector3d* normal) const override {
    // A unit square that goes on beyond its envelope.
    g[0].set(uv.x, uv.y, 0.0);
    if (n >= 1) {
      g[n + 1].set(1, 0, 0);
      g[1].set(0, 1, 0);
    }
    if (normal) normal->set(0, 0, 1);
  }
};

}  // namespace

TEST(OdGeSurfaceImpl, KindsAndNotImplemented) {
  OdGeSurfaceImpl s;
  EXPECT_EQ(s.type(), OdGe::kSurface);
  EXPECT_TRUE(s.isKindOf(OdGe::kSurface));
  EXPECT_TRUE(s.isKindOf(OdGe::kEntity3d));
  EXPECT_FALSE(s.isKindOf(OdGe::kCurve3d));
  EXPECT_THROW(s.copy(), OdError_GeNotImplemted);
  EXPECT_THROW(s.evalPoint(OdGePoint2d()), OdError_GeNotImplemted);
  GeErrorCapture capture(false);
  OdGeInterval u(5, 6), v(7, 8);
  s.getEnvelope(u, v);
  EXPECT_EQ(u.lowerBound(), 5.0);
  EXPECT_FALSE(s.isClosedInU());
  EXPECT_FALSE(s.setEnvelope(u, v));
  EXPECT_EQ(capture.codes().size(), 3u);
}

TEST(OdGeSurfaceImpl, NormalFlagAndEvaluation) {
  Cone c;
  EXPECT_FALSE(c.isNormalReversed());
  c.reverseNormal();
  EXPECT_TRUE(c.isNormalReversed());
  c.reverseNormal();
  EXPECT_FALSE(c.isNormalReversed());
  OdGeVector3dArray d;
  const OdGePoint3d p = c.evalPoint(OdGePoint2d(kPi / 2, 0.5), 2, d);
  EXPECT_NEAR(p.y, 0.5, 1e-15);
  ASSERT_EQ(d.size(), 5u);
  EXPECT_NEAR(d[0].x, -0.5, 1e-15);  // d/du
  EXPECT_NEAR(d[1].y, -0.5, 1e-15);  // d2/du2
  EXPECT_NEAR(d[2].z, 1.0, 1e-15);   // d/dv
  EXPECT_EQ(d[3].length(), 0.0);     // d2/dv2
  EXPECT_NEAR(d[4].x, -1.0, 1e-15);  // d2/dudv
  c.evalPoint(OdGePoint2d(0, 1), 1, d);
  EXPECT_EQ(d.size(), 2u);
  c.evalPoint(OdGePoint2d(0, 1), 3, d);
  EXPECT_EQ(d.size(), 0u);
}

TEST(OdGeSurfaceImpl, Orientation) {
  EXPECT_FALSE(Cone(false).isLeftHanded());
  EXPECT_TRUE(Cone(true).isLeftHanded());
}

TEST(OdGeSurfaceImpl, InsideEnvelope) {
  Flat f;
  EXPECT_TRUE(f.isInsideEnvelope(OdGePoint2d(0.5, 0.5)));
  EXPECT_FALSE(f.isInsideEnvelope(OdGePoint2d(2, 0.2)));
  // Where the point beyond the edge is the edge's point, it counts as inside.
  Cone c;
  EXPECT_TRUE(c.isInsideEnvelope(OdGePoint2d(0.3, -0.0)));
  EXPECT_TRUE(c.isInsideEnvelope(OdGePoint2d(2 * kPi + 1e-13, 0.5)));
}

TEST(OdGeSurfaceImpl, PolesFoundBySampling) {
  Cone c;
  OdGeDoubleArray up, vp;
  OdGePoint3dArray upt, vpt;
  ASSERT_TRUE(c.getPoles(nullptr, &up, &vp, &upt, &vpt, 1e-9));
  EXPECT_TRUE(up.isEmpty());
  ASSERT_EQ(vp.size(), 1u);
  EXPECT_EQ(vp[0], 0.0);
  EXPECT_LT(vpt[0].distanceTo(OdGePoint3d()), 1e-15);
  Flat f;
  OdGeDoubleArray keep;
  keep.append(9);
  EXPECT_FALSE(f.getPoles(nullptr, &keep, nullptr, nullptr, nullptr, 1e-9));
  EXPECT_EQ(keep.size(), 1u);
}

TEST(OdGeSurfaceImpl, PoleRecord) {
  OdGeSurfacePoles poles;
  EXPECT_EQ(poles.uCount, 0);
  EXPECT_EQ(poles.vCount, 0);
  EXPECT_FALSE(poles.complete);
  EXPECT_TRUE(std::isinf(poles.uPoles[3].parameter));
  EXPECT_TRUE(std::isinf(poles.vPoles[0].radius));
  EXPECT_EQ(poles.vPoles[0].point, OdGePoint3d());
  // An entry of radius 0.5 applies at tolerance 0.5 up to 1.0 away, never at 0.1.
  Cone c;
  poles.uCount = 1;
  poles.uPoles[0] = {0.0, c.evalPoint(OdGePoint2d(1.0, 0.9)) + OdGeVector3d(0, 0, 0.9), 0.5};
  poles.complete = true;
  EXPECT_EQ(odGeSurfacePolesTest(c, poles, OdGePoint2d(1.0, 0.9), 0.5, 1), 1);
  EXPECT_EQ(odGeSurfacePolesTest(c, poles, OdGePoint2d(1.0, 0.9), 0.1, 1), 0);
}

TEST(OdGeSurfaceImpl, GridExtents) {
  Cone c;
  const OdGeExtents3d e = c.getGeomExtents(OdGeUvBox(OdGePoint2d(0, 0), OdGePoint2d(kPi / 2, 2)));
  // The box is cut to the envelope (v <= 1); the grid holds u = 0 and pi/2.
  EXPECT_NEAR(e.maxPoint().z, 1.0, 1e-15);
  EXPECT_NEAR(e.maxPoint().x, 1.0, 1e-15);
  EXPECT_NEAR(e.maxPoint().y, 1.0, 1e-15);
  EXPECT_NEAR(e.minPoint().x, 0.0, 1e-15);
}

TEST(OdGeSurfaceImpl, AnalyticKindWithoutOwnPoleReport) {
  // A surface that calls itself a sphere but keeps the generic pole search:
  // the examination asks it once, does not recurse, and leaves the poles to
  // sampling.
  class FakeSphere : public Cone {
  public:
    OdGe::EntityKind type() const override { return OdGe::kSphere; }
  } s;
  OdGeDoubleArray up, vp;
  OdGePoint3dArray upt, vpt;
  ASSERT_TRUE(s.getPoles(nullptr, &up, &vp, &upt, &vpt, 1e-9));
  EXPECT_EQ(vp.size(), 1u);  // the apex, found by sampling
  OdGeSurfacePoles poles;
  odGeSurfacePolesExamine(s, poles);
  EXPECT_FALSE(poles.complete);
  EXPECT_EQ(poles.uCount + poles.vCount, 0);
}
