#include <gtest/gtest.h>

#include <cmath>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/OdGeNurbCurve3d.h"
#include "sdk/geometry/surfaces/OdGeNurbSurface.h"
#include "sdk/geometry/surfaces/internal/OdGeNurbSurfaceImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImplAccess.h"

namespace {

odGeKnots knots(std::initializer_list<double> values) {
  OdGeDoubleArray a;
  for (double v : values) a.append(v);
  return odGeKnots(a, 1e-9);
}

void expectNear(const OdGePoint3d& p, const OdGePoint3d& q, double tol = 1e-12) {
  EXPECT_NEAR(p.x, q.x, tol);
  EXPECT_NEAR(p.y, q.y, tol);
  EXPECT_NEAR(p.z, q.z, tol);
}

void expectNear(const OdGeVector3d& p, const OdGeVector3d& q, double tol = 1e-12) {
  EXPECT_NEAR(p.x, q.x, tol);
  EXPECT_NEAR(p.y, q.y, tol);
  EXPECT_NEAR(p.z, q.z, tol);
}

// S(u, v) = (u, v, u v) over [0, 1]^2.
OdGeNurbSurface bilinear() {
  OdGePoint3dArray pts;
  pts.append(OdGePoint3d(0, 0, 0));
  pts.append(OdGePoint3d(0, 1, 0));
  pts.append(OdGePoint3d(1, 0, 0));
  pts.append(OdGePoint3d(1, 1, 1));
  return OdGeNurbSurface(1, 1, 0, 0, 2, 2, pts, OdGeDoubleArray(), knots({0, 0, 1, 1}), knots({0, 0, 1, 1}));
}

// Bicubic Bezier patch S(u, v) = (u, v, u^2 v): the control values of u^2 in
// the cubic Bernstein basis are 0, 0, 1/3, 1.
OdGeNurbSurface bicubic() {
  const double a[4] = {0, 0, 1.0 / 3, 1};
  OdGePoint3dArray pts;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) pts.append(OdGePoint3d(i / 3.0, j / 3.0, a[i] * (j / 3.0)));
  const odGeKnots k = knots({0, 0, 0, 0, 1, 1, 1, 1});
  return OdGeNurbSurface(3, 3, 0, 0, 4, 4, pts, OdGeDoubleArray(), k, k);
}

// A rational quarter cylinder of radius 1 about z: u runs along the arc from
// (1, 0) to (0, 1), v from z = 0 to z = 2.
OdGeNurbSurface quarterCylinder() {
  const OdGePoint3d arc[3] = {OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 0)};
  const double w[3] = {1, M_SQRT1_2, 1};
  OdGePoint3dArray pts;
  OdGeDoubleArray ws;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) {
      pts.append(arc[i] + OdGeVector3d(0, 0, 2.0 * j));
      ws.append(w[i]);
    }
  return OdGeNurbSurface(2, 1, 0, 0, 3, 2, pts, ws, knots({0, 0, 0, 1, 1, 1}), knots({0, 0, 1, 1}));
}

}  // namespace

TEST(OdGeNurbSurfaceTest, BilinearPatchPointsDerivativesAndNormal) {
  const OdGeNurbSurface s = bilinear();
  EXPECT_EQ(s.type(), OdGe::kNurbSurface);
  EXPECT_TRUE(s.isKindOf(OdGe::kSurface));
  EXPECT_EQ(s.degreeInU(), 1);
  EXPECT_EQ(s.numKnotsInU(), 4);
  const OdGePoint2d uv(0.3, 0.7);
  expectNear(s.evalPoint(uv), OdGePoint3d(0.3, 0.7, 0.21));
  OdGeVector3dArray d;
  OdGeVector3d n;
  const OdGePoint3d p = s.evalPoint(uv, 2, d, n);
  expectNear(p, OdGePoint3d(0.3, 0.7, 0.21));
  ASSERT_EQ(d.size(), 5u);
  expectNear(d[0], OdGeVector3d(1, 0, 0.7));
  expectNear(d[1], OdGeVector3d(0, 0, 0));
  expectNear(d[2], OdGeVector3d(0, 1, 0.3));
  expectNear(d[3], OdGeVector3d(0, 0, 0));
  expectNear(d[4], OdGeVector3d(0, 0, 1));
  expectNear(n, OdGeVector3d(-0.7, -0.3, 1) / std::sqrt(0.49 + 0.09 + 1));
  EXPECT_FALSE(s.isNormalReversed());
  // Open in both directions, no poles.
  EXPECT_EQ(s.propsInU(), OdGeNurbSurfaceImpl::kPropOpen | OdGeNurbSurfaceImpl::kPropNoPole);
  EXPECT_EQ(s.propsInV(), OdGeNurbSurfaceImpl::kPropOpen | OdGeNurbSurfaceImpl::kPropNoPole);
  EXPECT_FALSE(s.isClosedInU());
  OdGeInterval iu, iv;
  s.getEnvelope(iu, iv);
  EXPECT_TRUE(iu.isBounded());
  EXPECT_EQ(iu.lowerBound(), 0.0);
  EXPECT_EQ(iu.upperBound(), 1.0);
  // Outside an open direction the point is that of the domain end.
  expectNear(s.evalPoint(OdGePoint2d(1.5, 0.5)), s.evalPoint(OdGePoint2d(1.0, 0.5)));
}

TEST(OdGeNurbSurfaceTest, BicubicPatchMatchesClosedForm) {
  const OdGeNurbSurface s = bicubic();
  for (double u : {0.0, 0.25, 0.6, 1.0})
    for (double v : {0.0, 0.4, 0.9}) {
      OdGeVector3dArray d;
      const OdGePoint3d p = s.evalPoint(OdGePoint2d(u, v), 2, d);
      expectNear(p, OdGePoint3d(u, v, u * u * v));
      expectNear(d[0], OdGeVector3d(1, 0, 2 * u * v));
      expectNear(d[1], OdGeVector3d(0, 0, 2 * v), 1e-11);
      expectNear(d[2], OdGeVector3d(0, 1, u * u));
      expectNear(d[3], OdGeVector3d(0, 0, 0), 1e-11);
      expectNear(d[4], OdGeVector3d(0, 0, 2 * u), 1e-11);
    }
  // The parameter of a point on the patch.
  const OdGePoint2d uv = s.paramOf(OdGePoint3d(0.35, 0.8, 0.35 * 0.35 * 0.8));
  EXPECT_NEAR(uv.x, 0.35, 1e-8);
  EXPECT_NEAR(uv.y, 0.8, 1e-8);
  OdGePoint2d on;
  EXPECT_TRUE(s.isOn(OdGePoint3d(0.35, 0.8, 0.35 * 0.35 * 0.8), on));
  EXPECT_FALSE(s.isOn(OdGePoint3d(0.35, 0.8, 1.0), on));
  expectNear(s.closestPointTo(OdGePoint3d(0.5, 0.5, 0.125 + 1e-3)), OdGePoint3d(0.5, 0.5, 0.125), 1e-3);
}

TEST(OdGeNurbSurfaceTest, RationalQuarterCylinderStaysOnTheRadius) {
  const OdGeNurbSurface s = quarterCylinder();
  EXPECT_TRUE(s.isRationalInU());
  EXPECT_TRUE(s.isRationalInV());
  EXPECT_TRUE(s.propsInU() & OdGeNurbSurfaceImpl::kPropRational);
  EXPECT_FALSE(s.propsInV() & OdGeNurbSurfaceImpl::kPropRational);
  for (int i = 0; i <= 20; ++i)
    for (int j = 0; j <= 4; ++j) {
      const OdGePoint2d uv(i / 20.0, j / 4.0);
      OdGeVector3dArray d;
      OdGeVector3d n;
      const OdGePoint3d p = s.evalPoint(uv, 1, d, n);
      EXPECT_NEAR(std::hypot(p.x, p.y), 1.0, 1e-12);
      EXPECT_NEAR(p.z, 2.0 * uv.y, 1e-12);
      // Outward radial normal, tangent derivative in u.
      expectNear(n, OdGeVector3d(p.x, p.y, 0), 1e-12);
      EXPECT_NEAR(d[0].dotProduct(OdGeVector3d(p.x, p.y, 0)), 0.0, 1e-12);
    }
  // The arc's midpoint at u = 1/2 (symmetric weights).
  expectNear(s.evalPoint(OdGePoint2d(0.5, 0.5)), OdGePoint3d(M_SQRT1_2, M_SQRT1_2, 1.0));
  const OdGePoint2d uv = s.paramOf(OdGePoint3d(M_SQRT1_2, M_SQRT1_2, 1.0));
  EXPECT_NEAR(uv.x, 0.5, 1e-8);
  EXPECT_NEAR(uv.y, 0.5, 1e-8);
  // The weights reach the property helpers through the surface access.
  const OdGeSurfaceImplAccess access(*static_cast<const OdGeNurbSurfaceImpl*>(s.impl()));
  int nu = 0, nv = 0, count = 0;
  const double* w = nullptr;
  ASSERT_TRUE(access.nurbsWeights(nu, nv, w, count));
  EXPECT_EQ(nu, 3);
  EXPECT_EQ(nv, 2);
  EXPECT_EQ(count, 6);
  EXPECT_NEAR(w[2], M_SQRT1_2, 0.0);
}

TEST(OdGeNurbSurfaceTest, DefaultSurfaceIsEmpty) {
  OdGeNurbSurface s;
  EXPECT_EQ(s.degreeInU(), 0);
  EXPECT_EQ(s.numControlPointsInV(), 0);
  EXPECT_EQ(s.numKnotsInU(), 0);
  EXPECT_FALSE(s.isRationalInU());
  expectNear(s.evalPoint(OdGePoint2d(0.5, 0.5)), OdGePoint3d(0, 0, 0));
  EXPECT_EQ(s.paramOf(OdGePoint3d(1, 2, 3)).x, 0.0);
  OdGeNurbCurve3d c;
  try {
    s.computeUIsoLine(0.0, c);
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidInput);
    EXPECT_EQ(e.description(), OdString(u"Invalid nurbs surface"));
  }
  // Two empty surfaces are equal; an empty and a valid one are not.
  EXPECT_TRUE(s.isEqualTo(OdGeNurbSurface()));
  EXPECT_FALSE(s.isEqualTo(bilinear()));
  EXPECT_TRUE(bilinear().isEqualTo(bilinear()));
}

TEST(OdGeNurbSurfaceTest, SetNormalisesKnots) {
  // Four equal start knots for degree 2: the first row and one knot go.
  OdGePoint3dArray pts;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 2; ++j) pts.append(OdGePoint3d(i, j, i * j));
  OdGeNurbSurface s(2, 1, 0, 0, 4, 2, pts, OdGeDoubleArray(), knots({0, 0, 0, 0, 1, 1, 1}), knots({0, 0, 1, 1}));
  EXPECT_EQ(s.numControlPointsInU(), 3);
  EXPECT_EQ(s.numKnotsInU(), 6);
  expectNear(s.controlPointAt(0, 1), OdGePoint3d(1, 1, 1));

  // Unclamped uniform quadratic in u over [2, 3]: clamped with the same shape.
  OdGePoint3dArray q;
  const double xs[3] = {0, 1, 4};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) q.append(OdGePoint3d(xs[i], j, 0));
  OdGeNurbSurface t(2, 1, 0, 0, 3, 2, q, OdGeDoubleArray(), knots({0, 1, 2, 3, 4, 5}), knots({0, 0, 1, 1}));
  odGeKnots k;
  t.getUKnots(k);
  ASSERT_EQ(k.length(), 6);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(k[i], 2.0, 1e-15);
  for (int i = 3; i < 6; ++i) EXPECT_NEAR(k[i], 3.0, 1e-15);
  EXPECT_NEAR(t.evalPoint(OdGePoint2d(2.0, 0.0)).x, 0.5, 1e-14);
  EXPECT_NEAR(t.evalPoint(OdGePoint2d(2.5, 0.0)).x, 1.25, 1e-14);
  EXPECT_NEAR(t.evalPoint(OdGePoint2d(3.0, 0.0)).x, 2.5, 1e-14);
  OdGeInterval iu, iv;
  t.getEnvelope(iu, iv);
  EXPECT_EQ(iu.lowerBound(), 2.0);
  EXPECT_EQ(iu.upperBound(), 3.0);
}

TEST(OdGeNurbSurfaceTest, InvalidDataIsRefused) {
  const OdGeNurbSurface good = bilinear();
  OdGePoint3dArray pts;
  good.impl();
  int du, dv, pu, pv, nu, nv;
  OdGeDoubleArray w;
  odGeKnots ku, kv;
  good.getDefinition(du, dv, pu, pv, nu, nv, pts, w, ku, kv);
  const double nan = std::nan("");
  struct Case {
    const char* name;
    int du, nu;
    OdGePoint3dArray pts;
    OdGeDoubleArray w;
    odGeKnots ku;
  };
  OdGePoint3dArray nanPts = pts;
  nanPts[1] = OdGePoint3d(nan, 0, 0);
  OdGePoint3dArray infPts = pts;
  infPts[3] = OdGePoint3d(0, INFINITY, 0);
  OdGeDoubleArray zeroW;
  zeroW.append(1);
  zeroW.append(0);
  zeroW.append(1);
  zeroW.append(1);
  OdGeDoubleArray nanW = zeroW;
  nanW[1] = nan;
  OdGeDoubleArray shortW;
  shortW.append(1);
  const Case cases[] = {
      {"nan point", 1, 2, nanPts, OdGeDoubleArray(), ku},
      {"inf point", 1, 2, infPts, OdGeDoubleArray(), ku},
      {"zero weight", 1, 2, pts, zeroW, ku},
      {"nan weight", 1, 2, pts, nanW, ku},
      {"weight count", 1, 2, pts, shortW, ku},
      {"point count", 1, 3, pts, OdGeDoubleArray(), knots({0, 0, 0.5, 1, 1})},
      {"knot count", 1, 2, pts, OdGeDoubleArray(), knots({0, 0, 1})},
      {"degree zero", 0, 2, pts, OdGeDoubleArray(), knots({0, 1, 1})},
      {"nan knot", 1, 2, pts, OdGeDoubleArray(), knots({0, 0, nan, 1})},
      {"unsorted", 1, 2, pts, OdGeDoubleArray(), knots({0, 1, 0, 1})},
      {"empty domain", 1, 2, pts, OdGeDoubleArray(), knots({1, 1, 1, 1})},
      {"empty knots", 1, 2, pts, OdGeDoubleArray(), odGeKnots()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdGeNurbSurface s = bilinear();
    {
      GeErrorCapture capture(false);
      s.set(c.du, 1, 0, 0, c.nu, 2, c.pts, c.w, c.ku, kv);
      ASSERT_EQ(capture.codes().size(), 1u);
      EXPECT_EQ(capture.codes()[0], eInvalidInput);
    }
    EXPECT_TRUE(s.isEqualTo(good));
    expectNear(s.evalPoint(OdGePoint2d(0.5, 0.5)), OdGePoint3d(0.5, 0.5, 0.25));
  }
  // Knots without points.
  GeErrorCapture capture(false);
  OdGeNurbSurface s = bilinear();
  s.set(1, 1, 7, 9, 0, 0, OdGePoint3dArray(), OdGeDoubleArray(), ku, kv);
  ASSERT_EQ(capture.codes().size(), 1u);
  EXPECT_EQ(capture.codes()[0], eInvalidInput);
  // The default callback throws.
  GeErrorCapture throwing(true);
  EXPECT_THROW(s.set(1, 1, 0, 0, 2, 2, nanPts, OdGeDoubleArray(), ku, kv), GeReportedError);
}

TEST(OdGeNurbSurfaceTest, ClosedDirectionWrapsAndOpenDirectionClamps) {
  // A square loop in v (degree 1, closed but with a corner at the seam) swept
  // along z in u.
  const OdGePoint3d loop[5] = {OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0), OdGePoint3d(-1, 0, 0), OdGePoint3d(0, -1, 0),
                               OdGePoint3d(1, 0, 0)};
  OdGePoint3dArray pts;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 5; ++j) pts.append(loop[j] + OdGeVector3d(0, 0, i));
  OdGeNurbSurface s(1, 1, 0, 0, 2, 5, pts, OdGeDoubleArray(), knots({0, 0, 1, 1}), knots({0, 0, 1, 2, 3, 4, 4}));
  EXPECT_TRUE(s.propsInV() & OdGeNurbSurfaceImpl::kPropClosed);
  EXPECT_FALSE(s.propsInV() & OdGeNurbSurfaceImpl::kPropPeriodic);
  EXPECT_TRUE(s.isClosedInV());
  EXPECT_FALSE(s.isClosedInU());
  double period = -1;
  EXPECT_FALSE(s.isPeriodicInV(period));
  EXPECT_EQ(period, 4.0);
  // s - 0.3 (e - s) wraps to e - 0.3 (e - s).
  expectNear(s.evalPoint(OdGePoint2d(0.5, -1.2)), s.evalPoint(OdGePoint2d(0.5, 2.8)));
  expectNear(s.evalPoint(OdGePoint2d(0.5, 2.8)), OdGePoint3d(-0.2, -0.8, 0.5));
  // The closed direction accepts any bounded range; the open one only the domain.
  EXPECT_TRUE(s.setEnvelope(OdGeInterval(0.0, 1.0), OdGeInterval(-1.0, 3.0)));
  EXPECT_FALSE(s.setEnvelope(OdGeInterval(0.0, 1.5), OdGeInterval(0.0, 4.0)));
  EXPECT_FALSE(s.setEnvelope(OdGeInterval(true, 0.0), OdGeInterval(0.0, 4.0)));
  OdGeInterval iu, iv;
  s.getEnvelope(iu, iv);
  EXPECT_EQ(iv.lowerBound(), -1.0);
  EXPECT_EQ(iu.upperBound(), 1.0);
}

TEST(OdGeNurbSurfaceTest, TransformsAndAccessors) {
  OdGeNurbSurface s = bilinear();
  OdGeMatrix3d stretch;
  stretch.entry[0][0] = 2.0;
  s.transformBy(stretch);
  expectNear(s.controlPointAt(1, 1), OdGePoint3d(1, 1, 1));
  OdGeMatrix3d mirror;
  mirror.entry[2][2] = -1.0;
  EXPECT_FALSE(s.isReverseNormal());
  s.transformBy(mirror);
  EXPECT_TRUE(s.isReverseNormal());
  expectNear(s.controlPointAt(1, 1), OdGePoint3d(1, 1, -1));
  s.translateBy(OdGeVector3d(0, 0, 1));
  expectNear(s.controlPointAt(1, 1), OdGePoint3d(1, 1, 0));
  EXPECT_THROW(s.controlPointAt(2, 0), OdError_InvalidIndex);
  EXPECT_THROW(s.knotAt(true, 4), OdError_InvalidIndex);
  EXPECT_EQ(s.knotAt(false, 3), 1.0);
  OdGeDoubleArray keep;
  keep.append(42);
  int du, dv, pu, pv, nu, nv;
  OdGePoint3dArray pts;
  odGeKnots ku, kv;
  s.getDefinition(du, dv, pu, pv, nu, nv, pts, keep, ku, kv);
  ASSERT_EQ(keep.size(), 1u);
  EXPECT_EQ(keep[0], 42.0);
  EXPECT_EQ(pts.size(), 4u);
  EXPECT_EQ(nu, 2);
  // In-place assignment and copies.
  OdGeNurbSurface t;
  t = s;
  EXPECT_TRUE(t.isEqualTo(s));
  OdGeNurbSurface c(t);
  EXPECT_TRUE(c.isEqualTo(s));
  s.setControlPointAt(0, 0, OdGePoint3d(0, 0, 5));
  EXPECT_FALSE(c.isEqualTo(s));
}

TEST(OdGeNurbSurfaceTest, ExtentsIsoLinesAndPoles) {
  const OdGeNurbSurface s = bilinear();
  OdGeExtents3d ext;
  s.getGeomExtents(ext, OdGeUvBox(OdGeInterval(0.0, 1.0), OdGeInterval(0.0, 1.0)));
  expectNear(ext.maxPoint(), OdGePoint3d(1, 1, 1));
  s.getGeomExtents(ext, OdGeUvBox(OdGeInterval(0.0, 0.5), OdGeInterval(0.0, 0.5)));
  expectNear(ext.minPoint(), OdGePoint3d(0, 0, 0));
  expectNear(ext.maxPoint(), OdGePoint3d(0.5, 0.5, 0.25));
  OdGeMatrix3d shift;
  shift.setToTranslation(OdGeVector3d(1, 0, 0));
  s.getGeomExtents(ext, OdGeUvBox(OdGeInterval(0.0, 1.0), OdGeInterval(0.0, 1.0)), &shift);
  expectNear(ext.minPoint(), OdGePoint3d(-1, 0, 0));

  // Iso-lines: a boundary row exactly, an interior line by evaluation.
  const OdGeNurbSurface b = bicubic();
  OdGeNurbCurve3d row;
  b.computeUIsoLine(0.0, row);
  EXPECT_EQ(row.numControlPoints(), 4);
  expectNear(row.controlPointAt(2), b.controlPointAt(0, 2), 0.0);
  OdGeNurbCurve3d mid;
  b.computeUIsoLine(0.5, mid);
  OdGeNurbCurve3d across;
  b.computeVIsoLine(0.25, across);
  for (double t : {0.0, 0.3, 0.75, 1.0}) {
    expectNear(mid.evalPoint(t), b.evalPoint(OdGePoint2d(0.5, t)));
    expectNear(across.evalPoint(t), b.evalPoint(OdGePoint2d(t, 0.25)));
  }
  OdGeNurbCurve3d rational;
  quarterCylinder().computeVIsoLine(0.5, rational);
  EXPECT_NEAR(rational.evalPoint(0.3).distanceTo(OdGePoint3d(0, 0, 1)), 1.0, 1e-12);

  // A row collapsed to a point is a pole at u = 0.
  OdGePoint3dArray pts;
  pts.append(OdGePoint3d(0, 0, 0));
  pts.append(OdGePoint3d(0, 0, 0));
  pts.append(OdGePoint3d(1, 0, 0));
  pts.append(OdGePoint3d(1, 1, 0));
  const OdGeNurbSurface tri(1, 1, 0, 0, 2, 2, pts, OdGeDoubleArray(), knots({0, 0, 1, 1}), knots({0, 0, 1, 1}));
  EXPECT_EQ(tri.propsInU() & 0xF0, OdGeNurbSurfaceImpl::kPropPoleAtStart);
  OdGeDoubleArray up, vp;
  OdGePoint3dArray upt, vpt;
  EXPECT_TRUE(tri.getPoles(&up, &vp, &upt, &vpt));
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0], 0.0);
  expectNear(upt[0], OdGePoint3d(0, 0, 0));
  EXPECT_TRUE(vp.isEmpty());
  EXPECT_FALSE(s.getPoles(&up, &vp, nullptr, nullptr));
}

TEST(OdGeNurbSurfaceTest, SurplusEndColumnsNaNAndJoin) {
  // Three equal end knots in v for degree 1: the last column goes.
  OdGePoint3dArray pts;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) pts.append(OdGePoint3d(i, j, 0));
  OdGeNurbSurface s(1, 1, 0, 0, 2, 3, pts, OdGeDoubleArray(), knots({0, 0, 1, 1}), knots({0, 0, 1, 1, 1}));
  EXPECT_EQ(s.numControlPointsInV(), 2);
  EXPECT_EQ(s.numKnotsInV(), 4);
  expectNear(s.evalPoint(OdGePoint2d(1, 1)), OdGePoint3d(1, 1, 0));
  // NaN and huge parameters evaluate without fault.
  const OdGePoint3d p = s.evalPoint(OdGePoint2d(NAN, 0.5));
  (void)p;
  OdGeVector3dArray d;
  s.evalPoint(OdGePoint2d(1e300, -1e300), 2, d);
  EXPECT_EQ(d.size(), 5u);
  // Joining is refused with eInvalidInput for unpaired edges.
  GeErrorCapture capture(false);
  s.joinWith(bilinear(), 1, 3);
  ASSERT_EQ(capture.codes().size(), 1u);
  EXPECT_EQ(capture.codes()[0], eInvalidInput);
}

// The spans are searched with the knot tolerance of each direction: a
// parameter just below an interior knot (within 1e-9) takes the span on its
// right, so the u derivative there is that of the right-hand piece.
TEST(OdGeNurbSurfaceImpl, SpanSearchUsesTheKnotTolerances) {
  // Degree 1 in u over knots 0,0,1,2,2: a kink at u = 1 (slope 1 in x on the
  // left, 3 on the right); degree 1 in v.
  OdGePoint3dArray pts;
  const double xs[3] = {0, 1, 4};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) pts.append(OdGePoint3d(xs[i], j, 0));
  const OdGeNurbSurface s(1, 1, 0, 0, 3, 2, pts, OdGeDoubleArray(), knots({0, 0, 1, 2, 2}), knots({0, 0, 1, 1}));
  const auto& impl = *static_cast<const OdGeNurbSurfaceImpl*>(s.impl());
  OdGeVector3d g[4];
  for (const double u : {1.0 - 5e-10, 1.0, 1.5}) {
    impl.evaluate(OdGePoint2d(u, 0.5), 1, g, nullptr);
    EXPECT_NEAR(g[2].x, 3.0, 1e-12) << u;
  }
  impl.evaluate(OdGePoint2d(1.0 - 5e-9, 0.5), 1, g, nullptr);
  EXPECT_NEAR(g[2].x, 1.0, 1e-12);
}

namespace {

// Every grid point of s lies on (u, v, u^2 v), the bicubic patch's closed form.
void expectOnBicubicForm(const OdGeNurbSurface& s) {
  for (int a = 0; a <= 8; ++a)
    for (int b = 0; b <= 8; ++b) {
      const double u = a / 8.0, v = b / 8.0;
      expectNear(s.evalPoint(OdGePoint2d(u, v)), OdGePoint3d(u, v, u * u * v));
    }
}

// Every grid point of s lies on the cylinder of radius 1 about z, at height 2v,
// and at the angle of the original quarter cylinder.
void expectOnQuarterCylinder(const OdGeNurbSurface& s, const OdGeNurbSurface& original) {
  for (int a = 0; a <= 10; ++a)
    for (int b = 0; b <= 4; ++b) {
      const OdGePoint2d uv(a / 10.0, b / 4.0);
      const OdGePoint3d p = s.evalPoint(uv);
      EXPECT_NEAR(std::hypot(p.x, p.y), 1.0, 1e-12);
      EXPECT_NEAR(p.z, 2.0 * uv.y, 1e-12);
      expectNear(p, original.evalPoint(uv));
    }
}

}  // namespace

TEST(OdGeNurbSurfaceTest, InsertKnotKeepsTheSurfaceUpToTheDegree) {
  OdGeNurbSurface s = bicubic();
  // Multiplicity 5 in a cubic direction stops at 3.
  s.insertKnot(true, 0.5, 5);
  EXPECT_EQ(s.numControlPointsInU(), 7);
  EXPECT_EQ(s.numKnotsInU(), 11);
  EXPECT_EQ(s.numControlPointsInV(), 4);
  for (int i = 4; i <= 6; ++i) EXPECT_EQ(s.knotAt(true, i), 0.5);
  expectOnBicubicForm(s);
  // A knot near an existing one (within the tolerance) takes its stored value
  // and stops at the degree too.
  s.insertKnot(false, 0.25, 1);
  s.insertKnot(false, 0.25 + 1e-10, 4);
  EXPECT_EQ(s.numControlPointsInV(), 7);
  for (int i = 4; i <= 6; ++i) EXPECT_EQ(s.knotAt(false, i), 0.25);
  expectOnBicubicForm(s);

  // Full multiplicity, the first knot, outside the domain and NaN: nothing
  // changes, not even a narrowed envelope.
  ASSERT_TRUE(s.setEnvelope(OdGeInterval(0.1, 0.9), OdGeInterval(0.2, 0.8)));
  for (const double x : {0.5, 0.0, 1.0, -0.5, 1.5, std::nan("")}) {
    s.insertKnot(true, x, 2);
    EXPECT_EQ(s.numControlPointsInU(), 7) << x;
  }
  OdGeInterval u, v;
  s.getEnvelope(u, v);
  EXPECT_EQ(u.lowerBound(), 0.1);
  EXPECT_EQ(v.upperBound(), 0.8);
  // A negative count inserts nothing but resets the envelope.
  s.insertKnot(true, 0.75, -2);
  EXPECT_EQ(s.numControlPointsInU(), 7);
  s.getEnvelope(u, v);
  EXPECT_EQ(u.lowerBound(), 0.0);
  EXPECT_EQ(u.upperBound(), 1.0);
  EXPECT_EQ(v.lowerBound(), 0.0);
  EXPECT_EQ(v.upperBound(), 1.0);
}

TEST(OdGeNurbSurfaceTest, InsertKnotAndElevateDegreeOnARationalSurface) {
  const OdGeNurbSurface original = quarterCylinder();
  OdGeNurbSurface s = original;
  s.insertKnot(true, 0.3, 2);
  EXPECT_EQ(s.numControlPointsInU(), 5);
  EXPECT_TRUE(s.isRationalInU());
  expectOnQuarterCylinder(s, original);
  s.insertKnot(false, 0.6, 1);
  EXPECT_EQ(s.numControlPointsInV(), 3);
  expectOnQuarterCylinder(s, original);
  s.elevateDegree(true, 1);
  EXPECT_EQ(s.degreeInU(), 3);
  s.elevateDegree(false, 2);
  EXPECT_EQ(s.degreeInV(), 3);
  EXPECT_EQ(s.numKnotsInU(), s.degreeInU() + s.numControlPointsInU() + 1);
  expectOnQuarterCylinder(s, original);
}

TEST(OdGeNurbSurfaceTest, ElevateDegreeRaisesOneDirection) {
  // A 4 x 3 net of degree (3, 2) with clamped knots.
  OdGePoint3dArray pts;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) pts.append(OdGePoint3d(i, j, (i * 7 + j * 3) % 5));
  const OdGeNurbSurface original(3, 2, 0, 0, 4, 3, pts, OdGeDoubleArray(), knots({0, 0, 0, 0, 1, 1, 1, 1}),
                                 knots({0, 0, 0, 2, 2, 2}));
  OdGeNurbSurface s = original;
  s.elevateDegree(true, 0);
  s.elevateDegree(true, -3);
  EXPECT_EQ(s.degreeInU(), 3);
  EXPECT_EQ(s.numControlPointsInU(), 4);
  s.elevateDegree(true, 1);
  EXPECT_EQ(s.degreeInU(), 4);
  EXPECT_EQ(s.numControlPointsInU(), 5);
  EXPECT_EQ(s.degreeInV(), 2);
  EXPECT_EQ(s.numControlPointsInV(), 3);
  // The Bezier corners stay where they were.
  expectNear(s.controlPointAt(0, 0), pts[0]);
  expectNear(s.controlPointAt(4, 2), pts[11]);
  for (int a = 0; a <= 6; ++a)
    for (int b = 0; b <= 6; ++b) {
      const OdGePoint2d uv(a / 6.0, b / 3.0);
      expectNear(s.evalPoint(uv), original.evalPoint(uv));
    }
  // Beyond the largest degree: unchanged.
  s.elevateDegree(false, 1000);
  EXPECT_EQ(s.degreeInV(), 2);
}

namespace {

// f(u, v) = (u, v, u^2 v + u^3 - v^2): bicubic, so Hermite data taken from it
// are reproduced exactly.
OdGePoint3d fitF(double u, double v) {
  return OdGePoint3d(u, v, u * u * v + u * u * u - v * v);
}

void fitData(const std::vector<double>& us, const std::vector<double>& vs, OdGePoint3dArray& p, OdGeVector3dArray& tu,
             OdGeVector3dArray& tv, OdGeVector3dArray& m, odGeKnots& ku, odGeKnots& kv) {
  OdGeDoubleArray a, b;
  for (double u : us) a.append(u);
  for (double v : vs) b.append(v);
  ku = odGeKnots(a, 1e-9);
  kv = odGeKnots(b, 1e-9);
  for (double v : vs)
    for (double u : us) {  // u index fastest
      p.append(fitF(u, v));
      tu.append(OdGeVector3d(1, 0, 2 * u * v + 3 * u * u));
      tv.append(OdGeVector3d(0, 1, u * u - 2 * v));
      m.append(OdGeVector3d(0, 0, 2 * u));
    }
}

}  // namespace

TEST(OdGeNurbSurfaceTest, BicubicFitReproducesTheGrid) {
  OdGePoint3dArray p;
  OdGeVector3dArray tu, tv, m;
  odGeKnots ku, kv;
  fitData({0.0, 0.4, 1.0}, {0.0, 2.0}, p, tu, tv, m, ku, kv);
  OdGeNurbSurface s = quarterCylinder();
  s.setFitData(p, tu, tv, m, ku, kv, OdGeTolerance());
  EXPECT_EQ(s.degreeInU(), 3);
  EXPECT_EQ(s.degreeInV(), 3);
  EXPECT_FALSE(s.isRationalInU());
  EXPECT_EQ(s.numControlPointsInU(), 6);
  EXPECT_EQ(s.numControlPointsInV(), 4);
  const double expectU[10] = {0, 0, 0, 0, 0.4, 0.4, 1, 1, 1, 1};
  ASSERT_EQ(s.numKnotsInU(), 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(s.knotAt(true, i), expectU[i]);
  ASSERT_EQ(s.numKnotsInV(), 8);
  OdGeInterval u, v;
  s.getEnvelope(u, v);
  EXPECT_EQ(v.upperBound(), 2.0);
  for (int a = 0; a <= 10; ++a)
    for (int b = 0; b <= 8; ++b) {
      const double x = a / 10.0, y = b / 4.0;
      expectNear(s.evalPoint(OdGePoint2d(x, y)), fitF(x, y));
    }
  // The Bezier neighbour of grid point (1, 0) towards u_2: S + du/3 Tu.
  expectNear(s.controlPointAt(3, 0), fitF(0.4, 0) + OdGeVector3d(1, 0, 3 * 0.16) * (0.6 / 3));
}

TEST(OdGeNurbSurfaceTest, BicubicFitWithZeroDerivativesAndBadData) {
  OdGePoint3dArray p;
  OdGeVector3dArray tu, tv, m;
  odGeKnots ku, kv;
  fitData({1.0, 2.0}, {0.0, 1.0, 3.0}, p, tu, tv, m, ku, kv);
  OdGeVector3dArray zero;
  zero.resize(p.size(), OdGeVector3d(0, 0, 0));
  OdGeNurbSurface s;
  s.setFitData(p, zero, zero, zero, ku, kv, OdGeTolerance());
  ASSERT_EQ(s.numControlPointsInU(), 4);
  ASSERT_EQ(s.numControlPointsInV(), 6);
  // Every net point coincides with the grid point it belongs to.
  const int gi[4] = {0, 0, 1, 1}, gj[6] = {0, 0, 1, 1, 2, 2};
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 6; ++b) expectNear(s.controlPointAt(a, b), p[static_cast<unsigned>(gi[a] + 2 * gj[b])]);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) expectNear(s.evalPoint(OdGePoint2d(ku[i], kv[j])), p[static_cast<unsigned>(i + 2 * j)]);

  // Short arrays or a single parameter: OdError_InvalidIndex, unchanged.
  OdGeVector3dArray shortArray = zero;
  shortArray.removeLast();
  EXPECT_THROW(s.setFitData(p, zero, shortArray, zero, ku, kv, OdGeTolerance()), OdError_InvalidIndex);
  EXPECT_THROW(s.setFitData(p, zero, zero, zero, ku, odGeKnots(1, &kv[0], 1e-9), OdGeTolerance()),
               OdError_InvalidIndex);
  EXPECT_EQ(s.numControlPointsInV(), 6);
  expectNear(s.evalPoint(OdGePoint2d(2, 3)), p[5]);
}
