#include "sdk/geometry/intersect/internal/OdGeFaceSilhouetteTracer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"

using namespace OdGeZeroCurveTracerNamespace;

namespace {

// (cos u, sin u, v) over [0, 2 pi] x [0, 1]: a unit cylinder about z.
class TestCylinderSurface : public OdGeSurfaceImpl {
public:
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u = OdGeInterval(0.0, 2 * M_PI);
    v = OdGeInterval(0.0, 1.0);
  }
  bool isClosedInU(const OdGeTolerance&) const override { return true; }
  bool isClosedInV(const OdGeTolerance&) const override { return false; }
  void evaluate(const OdGePoint2d& uv, int n, OdGeVector3d* grid, OdGeVector3d* normal) const override {
    const int s = n + 1;
    for (int i = 0; i < s * s; ++i) grid[i] = OdGeVector3d(0, 0, 0);
    const double c = std::cos(uv.x), d = std::sin(uv.x);
    grid[0] = OdGeVector3d(c, d, uv.y);
    if (n >= 1) {
      grid[1 * s] = OdGeVector3d(-d, c, 0);
      grid[1] = OdGeVector3d(0, 0, 1);
    }
    if (n >= 2) grid[2 * s] = OdGeVector3d(-c, -d, 0);
    if (normal) *normal = OdGeVector3d(c, d, 0);
  }
};

FaceSilhouetteTracer* makeTracer(const TestCylinderSurface& cyl, const OdGeVector3d& d, double vectorTol) {
  FaceSilhouetteTracer* t = new FaceSilhouetteTracer();
  t->setTolerances(1e-10, vectorTol);
  t->setViewDirection(d);
  t->setFace(&cyl, nullptr, {});
  t->prepare();
  return t;
}

}  // namespace

TEST(OdGeFaceSilhouetteTracer, CylinderSeenFromTheSide) {
  const TestCylinderSurface cyl;
  for (double vectorTol : {1e-10, 0.0}) {
    std::unique_ptr<FaceSilhouetteTracer> t(makeTracer(cyl, OdGeVector3d(1, 0, 0), vectorTol));
    // Start points where the boundary circles meet the silhouette.
    int first = 0, last = 0;
    for (double u : {M_PI / 2, 3 * M_PI / 2})
      for (double v : {0.0, 1.0}) t->addStartPoint(OdGePoint2d(u, v), first, last);
    ASSERT_TRUE(t->run());
    ASSERT_EQ(t->numCurves(), 2);
    bool seen[2] = {false, false};
    for (int i = 0; i < 2; ++i) {
      OdGeLightNurbCurve c3, c2;
      ASSERT_TRUE(t->getCurve(i, &c3, &c2));
      const OdGePoint3d a = c3.evalPoint(c3.startParam()), b = c3.evalPoint(c3.endParam());
      EXPECT_NEAR(std::fabs(a.z - b.z), 1.0, 1e-9);
      EXPECT_NEAR(c3.endParam() - c3.startParam(), 1.0, 1e-9);
      for (int k = 0; k <= 20; ++k) {
        const OdGePoint3d p = c3.evalPoint(c3.startParam() + (c3.endParam() - c3.startParam()) * k / 20);
        EXPECT_NEAR(p.x, 0.0, 1e-9);
        EXPECT_NEAR(std::fabs(p.y), 1.0, 1e-9);
        EXPECT_GE(p.z, -1e-9);
        EXPECT_LE(p.z, 1 + 1e-9);
        const OdGePoint3d q = c2.evalPoint(c2.startParam() + (c2.endParam() - c2.startParam()) * k / 20);
        EXPECT_NEAR(std::cos(q.x), 0.0, 1e-9);
        EXPECT_EQ(q.z, 0.0);
      }
      seen[a.y > 0 ? 0 : 1] = true;
      c3.clear();
      c2.clear();
    }
    EXPECT_TRUE(seen[0] && seen[1]);
    EXPECT_TRUE(t->getCurve(0, nullptr, nullptr));
    EXPECT_THROW(t->getCurve(2, nullptr, nullptr), OdError);
  }
}

TEST(OdGeFaceSilhouetteTracer, AlongTheAxisThereIsNoSilhouette) {
  const TestCylinderSurface cyl;
  std::unique_ptr<FaceSilhouetteTracer> t(makeTracer(cyl, OdGeVector3d(0, 0, 1), 1e-10));
  EXPECT_TRUE(t->run());
  EXPECT_EQ(t->numCurves(), 0);
  // No start points at all: true, nothing traced.
  std::unique_ptr<FaceSilhouetteTracer> u(makeTracer(cyl, OdGeVector3d(1, 0, 0), 1e-10));
  EXPECT_TRUE(u->run());
  EXPECT_EQ(u->numCurves(), 0);
}

TEST(OdGeFaceSilhouetteTracer, SeamCopiesAndErrors) {
  const TestCylinderSurface cyl;
  std::unique_ptr<FaceSilhouetteTracer> t(makeTracer(cyl, OdGeVector3d(0, 1, 0), 1e-10));
  int first = -1, last = -1;
  t->addStartPoint(OdGePoint2d(0.0, 0.5), first, last);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 1);
  EXPECT_EQ(t->m_nodes[0]->m_group, t->m_nodes[1]->m_group);
  EXPECT_EQ(t->m_nodes[1]->m_point[3], 2 * M_PI);
  t->addStartPoint(OdGePoint2d(M_PI, 0.5), first, last);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(last, 2);
  EXPECT_NE(t->m_nodes[2]->m_group, t->m_nodes[0]->m_group);

  FaceSilhouetteTracer empty;
  try {
    empty.prepare();
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidInput);
    EXPECT_TRUE(e.description() == OdString("Surface not set"));
  }
}

TEST(OdGeFaceSilhouetteTracer, SilhouetteFunctionAndTangent) {
  const TestCylinderSurface cyl;
  std::unique_ptr<FaceSilhouetteTracer> t(makeTracer(cyl, OdGeVector3d(1, 0, 0), 1e-10));
  double f, fu, fv;
  // F = (Su x Sv) . x = cos u; Fu = -sin u; Fv = 0.
  t->silhouette(OdGePoint2d(0.3, 0.2), f, fu, fv);
  EXPECT_NEAR(f, std::cos(0.3), 1e-15);
  EXPECT_NEAR(fu, -std::sin(0.3), 1e-15);
  EXPECT_NEAR(fv, 0.0, 1e-15);
  StateVector tan;
  ASSERT_TRUE(t->tangent({0, 1, 0.5, M_PI / 2, 0.5}, nullptr, tan));
  EXPECT_NEAR(std::fabs(tan[2]), 1.0, 1e-15);
  EXPECT_NEAR(tan[3], 0.0, 1e-15);
  EXPECT_NEAR(std::fabs(tan[4]), 1.0, 1e-15);
  const StateVector down{0, 0, -1, 0, -1};
  ASSERT_TRUE(t->tangent({0, 1, 0.5, M_PI / 2, 0.5}, &down, tan));
  EXPECT_NEAR(tan[2], -1.0, 1e-15);
}

namespace {

// The cone (v cos u, v sin u, v) over [0, 2 pi] x [0, 1], its apex at v = 0
// a boundary collapsed to a point. It answers as a NURBS surface, so the
// tracer steps off the apex before looking for silhouette zeros.
class TestConeSurface : public OdGeSurfaceImpl {
public:
  OdGe::EntityKind type() const override { return OdGe::kNurbSurface; }
  bool isKindOf(OdGe::EntityKind kind) const override { return kind == OdGe::kNurbSurface || kind == OdGe::kSurface; }
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u = OdGeInterval(0.0, 2 * M_PI);
    v = OdGeInterval(0.0, 1.0);
  }
  bool isClosedInU(const OdGeTolerance&) const override { return true; }
  bool isClosedInV(const OdGeTolerance&) const override { return false; }
  void evaluate(const OdGePoint2d& uv, int n, OdGeVector3d* grid, OdGeVector3d* normal) const override {
    const int s = n + 1;
    for (int i = 0; i < s * s; ++i) grid[i] = OdGeVector3d(0, 0, 0);
    const double c = std::cos(uv.x), d = std::sin(uv.x), v = uv.y;
    grid[0] = OdGeVector3d(v * c, v * d, v);
    if (n >= 1) {
      grid[s] = OdGeVector3d(-v * d, v * c, 0);  // Su
      grid[1] = OdGeVector3d(c, d, 1);           // Sv
    }
    if (n >= 2) {
      grid[2 * s] = OdGeVector3d(-v * c, -v * d, 0);  // Suu
      grid[s + 1] = OdGeVector3d(-d, c, 0);           // Suv
    }
    if (normal) *normal = OdGeVector3d(v * c, v * d, -v);
  }
};

}  // namespace

TEST(OdGeFaceSilhouetteTracer, SilhouettesLeaveTheApexOfACone) {
  // Seen along x the cone's outline is the two lines (0, +-v, v) through the
  // apex. The apex node cannot use the tangent of F (Su vanishes there): it
  // steps off the collapsed boundary and starts along both lines.
  const TestConeSurface cone;
  FaceSilhouetteTracer t;
  t.setTolerances(1e-10, 1e-10);
  t.setViewDirection(OdGeVector3d(1, 0, 0));
  t.setFace(&cone, nullptr, {});
  t.prepare();
  int first = 0, last = 0;
  t.addStartPoint(OdGePoint2d(1.0, 0.0), first, last);  // the apex
  t.addStartPoint(OdGePoint2d(M_PI / 2, 1.0), first, last);
  t.addStartPoint(OdGePoint2d(3 * M_PI / 2, 1.0), first, last);
  ASSERT_TRUE(t.run());
  ASSERT_EQ(t.numCurves(), 2);
  bool seen[2] = {false, false};
  for (int i = 0; i < 2; ++i) {
    OdGeLightNurbCurve c3;
    ASSERT_TRUE(t.getCurve(i, &c3, nullptr));
    const OdGePoint3d a = c3.evalPoint(c3.startParam()), b = c3.evalPoint(c3.endParam());
    const OdGePoint3d apex = a.z < b.z ? a : b, rim = a.z < b.z ? b : a;
    EXPECT_NEAR(apex.distanceTo(OdGePoint3d(0, 0, 0)), 0.0, 1e-8);
    EXPECT_NEAR(rim.z, 1.0, 1e-9);
    EXPECT_NEAR(std::fabs(rim.y), 1.0, 1e-9);
    for (int k = 0; k <= 10; ++k) {
      const OdGePoint3d p = c3.evalPoint(c3.startParam() + (c3.endParam() - c3.startParam()) * k / 10);
      EXPECT_NEAR(p.x, 0.0, 1e-8);
      EXPECT_NEAR(std::fabs(p.y), p.z, 1e-8);
    }
    seen[rim.y > 0 ? 0 : 1] = true;
    c3.clear();
  }
  EXPECT_TRUE(seen[0] && seen[1]);
}
