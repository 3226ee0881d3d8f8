#include "sdk/geometry/queries/internal/OdGeCurveSimplifier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/surfaces/OdGeCone.h"
#include "sdk/geometry/surfaces/OdGeCylinder.h"
#include "sdk/geometry/entities/curves3d/OdGeEllipArc3d.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/curves3d/OdGeNurbCurve3d.h"
#include "sdk/geometry/surfaces/OdGeNurbSurface.h"
#include "sdk/geometry/entities/surfacebase/OdGePlane.h"
#include "sdk/geometry/entities/curves3d/OdGePolyline3d.h"
#include "sdk/geometry/surfaces/OdGeRevolvedSurface.h"
#include "sdk/geometry/surfaces/OdGeSphere.h"
#include "sdk/geometry/surfaces/OdGeTorus.h"

namespace {

odGeKnots knots(std::initializer_list<double> values) {
  OdGeDoubleArray a;
  for (double v : values) a.append(v);
  return odGeKnots(a, 1e-9);
}

OdGePoint3dArray points(std::initializer_list<OdGePoint3d> values) {
  OdGePoint3dArray a;
  for (const OdGePoint3d& p : values) a.append(p);
  return a;
}

// A bilinear patch through four corners: c00 at (0, 0), c01 at (0, 1), c10 at
// (1, 0), c11 at (1, 1).
OdGeNurbSurface bilinear(const OdGePoint3d& c00, const OdGePoint3d& c01, const OdGePoint3d& c10,
                         const OdGePoint3d& c11) {
  return OdGeNurbSurface(1, 1, 0, 0, 2, 2, points({c00, c01, c10, c11}), OdGeDoubleArray(), knots({0, 0, 1, 1}),
                         knots({0, 0, 1, 1}));
}

// Every point of the surface over [0, 1]^2 lies on the plane, whose normal is
// parallel to the expected one.
void expectPlaneHolds(const OdGeSurface* result, const OdGeSurface& surface, const OdGeVector3d& normal) {
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->type(), OdGe::kPlane);
  const auto* plane = static_cast<const OdGePlane*>(result);
  EXPECT_NEAR(plane->normal().crossProduct(normal.normal()).length(), 0.0, 1e-12);
  for (int i = 0; i <= 7; ++i)
    for (int j = 0; j <= 7; ++j) {
      const OdGePoint3d p = surface.evalPoint(OdGePoint2d(i / 7.0, j / 7.0));
      EXPECT_NEAR((p - plane->pointOnPlane()).dotProduct(plane->normal()), 0.0, 1e-12);
    }
}

}  // namespace

TEST(OdGeCurveSimplifier, DefaultsAndChainedSetters) {
  OdGeCurveSimplifier s;
  EXPECT_EQ(s.sampleCount, 30);
  EXPECT_DOUBLE_EQ(s.tolerance.pointTolerance(), 1e-9);
  EXPECT_DOUBLE_EQ(s.tolerance.vectorTolerance(), 1e-9);
  EXPECT_FALSE(s.keepsParametrization);
  s.setTolerance(1e-6).setSampleCount(100);
  EXPECT_EQ(s.sampleCount, 100);
  EXPECT_DOUBLE_EQ(s.tolerance.pointTolerance(), 1e-6);
  EXPECT_DOUBLE_EQ(s.tolerance.vectorTolerance(), 1e-6);
}

TEST(OdGeCurveSimplifier, AnalyticCurvesAndNullGiveNull) {
  OdGeCurveSimplifier s;
  const OdGeCircArc3d arc(OdGePoint3d(1, 2, 3), OdGeVector3d::kZAxis, 2.0);
  const OdGeLineSeg3d seg(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));
  const OdGeLine3d line(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 0));
  EXPECT_EQ(s.simplify(nullptr), nullptr);
  EXPECT_EQ(s.simplify(&arc), nullptr);
  EXPECT_EQ(s.simplify(&seg), nullptr);
  EXPECT_EQ(s.simplify(&line), nullptr);
  EXPECT_FALSE(s.keepsParametrization);
}

TEST(OdGeCurveSimplifier, CircularEllipseBecomesCircleWithItsAngles) {
  OdGeCurveSimplifier s;
  const OdGePoint3d c(1, 2, 3);
  const OdGeEllipArc3d e(c, OdGeVector3d(0, 1, 0), OdGeVector3d(0, 0, 1), 2.0, 2.0 + 1e-12, 0.3, 2.0);
  std::unique_ptr<OdGeCurve3d> r(s.simplify(&e));
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->type(), OdGe::kCircArc3d);
  const auto* arc = static_cast<const OdGeCircArc3d*>(r.get());
  EXPECT_TRUE(s.keepsParametrization);
  EXPECT_NEAR(arc->radius(), 2.0 + 5e-13, 1e-15);
  EXPECT_TRUE(arc->center().isEqualTo(c, OdGeTolerance(1e-14, 1e-14)));
  OdGeInterval i;
  arc->getInterval(i);
  EXPECT_NEAR(i.lowerBound(), 0.3, 1e-15);
  EXPECT_NEAR(i.upperBound(), 2.0, 1e-15);
  // Same parameter, same point: c + 2 (cos t y + sin t z).
  for (double t : {0.3, 1.0, 2.0})
    EXPECT_TRUE(arc->evalPoint(t).isEqualTo(c + OdGeVector3d(0, 2 * std::cos(t), 2 * std::sin(t)),
                                            OdGeTolerance(1e-11, 1e-11)));
  const OdGeEllipArc3d wide(c, OdGeVector3d(0, 1, 0), OdGeVector3d(0, 0, 1), 2.0, 2.1, 0.3, 2.0);
  EXPECT_EQ(s.simplify(&wide), nullptr);
  EXPECT_FALSE(s.keepsParametrization);
}

TEST(OdGeCurveSimplifier, StraightNurbsBecomesSegmentOverItsRange) {
  OdGeCurveSimplifier s;
  // Degree 1 with interior knots, unevenly spaced points along (1, 2, 2).
  const OdGeVector3d d(1, 2, 2);
  const OdGePoint3d o(5, -1, 2);
  const OdGeNurbCurve3d polyline(1, knots({0, 0, 0.2, 0.7, 1, 1}), points({o, o + d * 0.1, o + d * 0.9, o + d * 3}));
  std::unique_ptr<OdGeCurve3d> r(s.simplify(&polyline));
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->type(), OdGe::kLineSeg3d);
  OdGeInterval i;
  r->getInterval(i);
  EXPECT_DOUBLE_EQ(i.lowerBound(), 0.0);
  EXPECT_DOUBLE_EQ(i.upperBound(), 1.0);
  EXPECT_TRUE(r->evalPoint(0.0).isEqualTo(o, OdGeTolerance(1e-14, 1e-14)));
  EXPECT_TRUE(r->evalPoint(1.0).isEqualTo(o + d * 3, OdGeTolerance(1e-13, 1e-13)));
  EXPECT_FALSE(s.keepsParametrization);

  // A cubic with collinear control points is straight too; moving one point
  // off the line by 1e-6 bends it beyond the tolerance.
  const odGeKnots bez = knots({0, 0, 0, 0, 1, 1, 1, 1});
  const OdGeNurbCurve3d cubic(
      3, bez, points({OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(2, 0, 0), OdGePoint3d(4, 0, 0)}));
  r.reset(s.simplify(&cubic));
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->evalPoint(1.0).isEqualTo(OdGePoint3d(4, 0, 0), OdGeTolerance(1e-14, 1e-14)));
  const OdGeNurbCurve3d bent(
      3, bez, points({OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1e-6, 0), OdGePoint3d(2, 0, 0), OdGePoint3d(4, 0, 0)}));
  EXPECT_EQ(s.simplify(&bent), nullptr);
}

TEST(OdGeCurveSimplifier, StraightPieceOfABentCurve) {
  OdGeCurveSimplifier s;
  // Straight over [0, 1], turning at the knot 1.
  const OdGeNurbCurve3d ell(1, knots({0, 0, 1, 2, 2}),
                            points({OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0)}));
  EXPECT_EQ(s.simplify(&ell), nullptr);
  const OdGeInterval first(0.0, 1.0);
  std::unique_ptr<OdGeCurve3d> r(s.simplify(&ell, &first));
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->evalPoint(1.0).isEqualTo(OdGePoint3d(1, 0, 0), OdGeTolerance(1e-14, 1e-14)));
  // A range that misses the curve, or a point range, gives null.
  const OdGeInterval outside(5.0, 6.0);
  EXPECT_EQ(s.simplify(&ell, &outside), nullptr);
  const OdGeInterval point(1.0, 1.0);
  EXPECT_EQ(s.simplify(&ell, &point), nullptr);
}

TEST(OdGeCurveSimplifier, ArcsAndClosedCurvesAreNotSegments) {
  OdGeCurveSimplifier s;
  // A rational quarter circle is not straight (circles are recognised only
  // from circular ellipses).
  OdGeDoubleArray w;
  for (double x : {1.0, M_SQRT1_2, 1.0}) w.append(x);
  const OdGeNurbCurve3d quarter(2, knots({0, 0, 0, 1, 1, 1}),
                                points({OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 0)}), w);
  EXPECT_EQ(s.simplify(&quarter), nullptr);
  // Start and end points equal.
  const OdGeNurbCurve3d closed(1, knots({0, 0, 1, 2, 2}),
                               points({OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 0, 0)}));
  EXPECT_EQ(s.simplify(&closed), nullptr);
}

TEST(OdGeCurveSimplifier, OtherCurvesAreTestedAtEvenSamples) {
  OdGeCurveSimplifier s;
  const OdGePolyline3d straight(points({OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(3, 3, 0)}));
  std::unique_ptr<OdGeCurve3d> r(s.simplify(&straight));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->type(), OdGe::kLineSeg3d);
  OdGeInterval own, got;
  straight.getInterval(own);
  r->getInterval(got);
  EXPECT_DOUBLE_EQ(got.lowerBound(), own.lowerBound());
  EXPECT_DOUBLE_EQ(got.upperBound(), own.upperBound());
  const OdGePolyline3d kinked(points({OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1.001, 0), OdGePoint3d(3, 3, 0)}));
  EXPECT_EQ(s.simplify(&kinked), nullptr);
  // Without samples nothing is tested, so nothing is recognised.
  s.setSampleCount(0);
  EXPECT_EQ(s.simplify(&straight), nullptr);
}

TEST(OdGeCurveSimplifier, AnalyticSurfacesAndNullGiveNull) {
  OdGeCurveSimplifier s;
  const OdGePlane plane(OdGePoint3d(0, 0, 1), OdGeVector3d::kZAxis);
  const OdGeSphere sphere(2.0, OdGePoint3d(1, 2, 3));
  const OdGeCylinder cylinder(2.0, OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis);
  const OdGeTorus torus(3.0, 1.0, OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis);
  const OdGeCone cone(0.8, 0.6, OdGePoint3d(0, 0, 0), 2.0, OdGeVector3d::kZAxis);
  EXPECT_EQ(s.simplifySurface(nullptr), nullptr);
  for (const OdGeSurface* a : {static_cast<const OdGeSurface*>(&plane), static_cast<const OdGeSurface*>(&sphere),
                               static_cast<const OdGeSurface*>(&cylinder), static_cast<const OdGeSurface*>(&torus),
                               static_cast<const OdGeSurface*>(&cone)}) {
    EXPECT_EQ(s.simplifySurface(a), nullptr) << a->type();
    EXPECT_FALSE(s.keepsParametrization);
  }
}

TEST(OdGeCurveSimplifier, FlatNurbsPatchesGivePlanes) {
  OdGeCurveSimplifier s;
  // A rectangle in a tilted plane: the plane through its corners.
  const OdGePoint3d o(1, 2, 3);
  const OdGeVector3d a(2, 0, 1), b(0, 3, 0);
  const OdGeNurbSurface rect = bilinear(o, o + b, o + a, o + a + b);
  std::unique_ptr<OdGeSurface> r(s.simplifySurface(&rect));
  expectPlaneHolds(r.get(), rect, a.crossProduct(b));
  EXPECT_FALSE(s.keepsParametrization);
  // A trapezoid in z = x / 2 (not a parallelogram): the fitted plane.
  const OdGeNurbSurface trap =
      bilinear(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 1, 0), OdGePoint3d(2, 0, 1), OdGePoint3d(2, 3, 1));
  r.reset(s.simplifySurface(&trap));
  expectPlaneHolds(r.get(), trap, OdGeVector3d(-0.5, 0, 1));
  // A sub-box of the patch gives the same plane.
  const OdGeUvBox part(OdGeInterval(0.25, 0.5), OdGeInterval(0.5, 1.0));
  r.reset(s.simplifySurface(&trap, &part));
  expectPlaneHolds(r.get(), trap, OdGeVector3d(-0.5, 0, 1));
}

TEST(OdGeCurveSimplifier, PatchWithinTheToleranceOfAPlaneGivesThatPlane) {
  // A trapezoidal biquadratic net in z = 0 whose middle point is raised by
  // 4e-10: the surface rises at most 1e-10 (a quarter of it), so its samples
  // lie on both sides of the fitted plane, within 1e-9.
  OdGePoint3dArray net;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) net.append(OdGePoint3d(i, j * (1.0 + 0.5 * i), i == 1 && j == 1 ? 4e-10 : 0.0));
  const odGeKnots k = knots({0, 0, 0, 1, 1, 1});
  const OdGeNurbSurface almost(2, 2, 0, 0, 3, 3, net, OdGeDoubleArray(), k, k);
  OdGeCurveSimplifier s;
  std::unique_ptr<OdGeSurface> r(s.simplifySurface(&almost));
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->type(), OdGe::kPlane);
  const auto* plane = static_cast<const OdGePlane*>(r.get());
  EXPECT_NEAR(std::fabs(plane->normal().z), 1.0, 1e-12);
  // Tighter than the rise: no plane.
  s.setTolerance(1e-11);
  EXPECT_EQ(s.simplifySurface(&almost), nullptr);
}

TEST(OdGeCurveSimplifier, CurvedOrCollapsedPatchesGiveNull) {
  OdGeCurveSimplifier s;
  // One side collapsed to a point (a flat triangle): refused by the corners.
  const OdGeNurbSurface triangle =
      bilinear(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0));
  EXPECT_EQ(s.simplifySurface(&triangle), nullptr);
  // A twisted patch (u, v, uv), and one bulging by 1e-6 in its middle.
  const OdGeNurbSurface twisted =
      bilinear(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 1, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 1));
  EXPECT_EQ(s.simplifySurface(&twisted), nullptr);
  OdGePoint3dArray net;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) net.append(OdGePoint3d(i, j, i == 1 && j == 1 ? 4e-6 : 0.0));
  const odGeKnots k = knots({0, 0, 0, 1, 1, 1});
  const OdGeNurbSurface bulge(2, 2, 0, 0, 3, 3, net, OdGeDoubleArray(), k, k);
  EXPECT_EQ(s.simplifySurface(&bulge), nullptr);
  // A NURBS cylinder: its rectangle of corners is not the surface.
  OdGePoint3dArray cyl;
  OdGeDoubleArray w;
  const OdGePoint3d arc[3] = {OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 0)};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) {
      cyl.append(arc[i] + OdGeVector3d(0, 0, 2.0 * j));
      w.append(i == 1 ? M_SQRT1_2 : 1.0);
    }
  const OdGeNurbSurface quarter(2, 1, 0, 0, 3, 2, cyl, w, k, knots({0, 0, 1, 1}));
  EXPECT_EQ(s.simplifySurface(&quarter), nullptr);
  // NURBS surfaces are sampled per knot span, whatever the sample count.
  s.setSampleCount(0);
  const OdGeNurbSurface flat =
      bilinear(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 1, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0));
  std::unique_ptr<OdGeSurface> r(s.simplifySurface(&flat));
  EXPECT_NE(r, nullptr);
}

namespace {

const double kHalfPi = 1.5707963267948966;

// The four corners of the surface's envelope.
std::vector<OdGePoint3d> corners(const OdGeSurface& s) {
  OdGeInterval u, v;
  s.getEnvelope(u, v);
  std::vector<OdGePoint3d> out;
  for (double a : {u.lowerBound(), u.upperBound()})
    for (double b : {v.lowerBound(), v.upperBound()}) out.push_back(s.evalPoint(OdGePoint2d(a, b)));
  return out;
}

// Every corner of one surface is a corner of the other.
void expectSameCorners(const OdGeSurface& a, const OdGeSurface& b, double tol) {
  const std::vector<OdGePoint3d> ca = corners(a), cb = corners(b);
  for (const OdGePoint3d& p : ca) {
    double best = 1e300;
    for (const OdGePoint3d& q : cb) best = std::min(best, p.distanceTo(q));
    EXPECT_LT(best, tol) << p.x << " " << p.y << " " << p.z;
  }
  for (const OdGePoint3d& p : cb) {
    double best = 1e300;
    for (const OdGePoint3d& q : ca) best = std::min(best, p.distanceTo(q));
    EXPECT_LT(best, tol) << p.x << " " << p.y << " " << p.z;
  }
}

// Samples of the revolved surface over its envelope, with the closed form f
// of the expected analytic surface (zero on it).
template <class F>
void expectSamplesOn(const OdGeSurface& s, F f, double tol) {
  OdGeInterval u, v;
  s.getEnvelope(u, v);
  for (int i = 0; i <= 6; ++i)
    for (int j = 0; j <= 6; ++j) {
      const OdGePoint3d p =
          s.evalPoint(OdGePoint2d(u.lowerBound() + u.length() * i / 6, v.lowerBound() + v.length() * j / 6));
      EXPECT_NEAR(f(p), 0.0, tol);
    }
}

}  // namespace

TEST(OdGeCurveSimplifier, RevolvedArcsGiveSpheresAndTori) {
  OdGeCurveSimplifier s;  // point tolerance 1e-9
  const OdGePoint3d base(1, 2, 3);
  // A half circle of radius 3 about (x, 0, 2) in the profile plane, from
  // the bottom to the top through the side away from the axis.
  for (double x : {0.5e-9, 2e-9}) {
    SCOPED_TRACE(x);
    const OdGeCircArc3d profile(OdGePoint3d(x, 0, 2), OdGeVector3d(0, -1, 0), OdGeVector3d(1, 0, 0), 3.0, -kHalfPi,
                                kHalfPi);
    const OdGeRevolvedSurface rev(profile, base, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 0.5, 2.5);
    std::unique_ptr<OdGeSurface> r(s.simplifySurface(&rev));
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(s.keepsParametrization);
    const OdGePoint3d centre(1, 2, 5);
    if (x < 1e-9) {
      ASSERT_EQ(r->type(), OdGe::kSphere);
      const auto* sphere = static_cast<const OdGeSphere*>(r.get());
      EXPECT_DOUBLE_EQ(sphere->radius(), 3.0);
      EXPECT_TRUE(sphere->center().isEqualTo(centre, OdGeTolerance(1e-12, 1e-12)));
      expectSamplesOn(
          rev, [&](const OdGePoint3d& p) { return p.distanceTo(centre) - 3.0; }, 1e-8);
    } else {
      ASSERT_EQ(r->type(), OdGe::kTorus);
      const auto* torus = static_cast<const OdGeTorus*>(r.get());
      EXPECT_DOUBLE_EQ(torus->majorRadius(), x);
      EXPECT_DOUBLE_EQ(torus->minorRadius(), 3.0);
      EXPECT_TRUE(torus->center().isEqualTo(centre, OdGeTolerance(1e-12, 1e-12)));
    }
    expectSameCorners(rev, *r, 1e-8);
  }
  // A full circle of radius 1 about (5, 0, 1), about a tilted axis: the
  // torus with major radius 5 whose tube centres lie 1 up the axis.
  const OdGeVector3d axis = OdGeVector3d(0, 1, 1).normal();
  const OdGeCircArc3d tube(OdGePoint3d(5, 0, 1), OdGeVector3d(0, 1, 0), 1.0);
  const OdGeRevolvedSurface ring(tube, base, axis, OdGeVector3d::kXAxis, 0.0, 3.0);
  std::unique_ptr<OdGeSurface> r(s.simplifySurface(&ring));
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->type(), OdGe::kTorus);
  const OdGePoint3d c = base + axis;
  expectSamplesOn(
      ring,
      [&](const OdGePoint3d& p) {
        const OdGeVector3d w = p - c;
        const double h = w.dotProduct(axis), rho = (w - axis * h).length();
        return std::hypot(rho - 5.0, h) - 1.0;
      },
      1e-12);
  expectSameCorners(ring, *r, 1e-9);
}

TEST(OdGeCurveSimplifier, RevolvedLinesGiveCylindersAndCones) {
  OdGeCurveSimplifier s;
  const OdGePoint3d base(1, 2, 3);
  const OdGeVector3d axis = OdGeVector3d(0, 1, 1).normal();
  auto radial = [&](const OdGePoint3d& p, double& h) {
    const OdGeVector3d w = p - base;
    h = w.dotProduct(axis);
    return (w - axis * h).length();
  };
  // Parallel to the axis at distance 2, heights 1 to 5: a cylinder of
  // radius 2 whose u runs over [1/2, 5/2] (heights in radii).
  const OdGeLineSeg3d side(OdGePoint3d(2, 0, 1), OdGePoint3d(2, 0, 5));
  const OdGeRevolvedSurface cyl(side, base, axis, OdGeVector3d::kXAxis, 0.0, 4.0);
  std::unique_ptr<OdGeSurface> r(s.simplifySurface(&cyl));
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->type(), OdGe::kCylinder);
  const auto* cylinder = static_cast<const OdGeCylinder*>(r.get());
  EXPECT_DOUBLE_EQ(cylinder->radius(), 2.0);
  OdGeInterval height, angles;
  cylinder->getEnvelope(height, angles);
  EXPECT_DOUBLE_EQ(height.lowerBound(), 0.5);
  EXPECT_DOUBLE_EQ(height.upperBound(), 2.5);
  EXPECT_DOUBLE_EQ(angles.lowerBound(), 0.0);
  EXPECT_DOUBLE_EQ(angles.upperBound(), 4.0);
  expectSamplesOn(
      cyl,
      [&](const OdGePoint3d& p) {
        double h;
        return radial(p, h) - 2.0;
      },
      1e-12);
  expectSameCorners(cyl, *r, 1e-12);
  // Slanted segments, given either way round: cones of half angle 45
  // degrees, narrowing (radius 3 - h) or widening (radius 1 + h) up the axis.
  struct Slant {
    OdGePoint3d a, b;
    double r0, slope;
  };
  const Slant slants[] = {{OdGePoint3d(3, 0, 0), OdGePoint3d(1, 0, 2), 3.0, -1.0},
                          {OdGePoint3d(1, 0, 2), OdGePoint3d(3, 0, 0), 3.0, -1.0},
                          {OdGePoint3d(1, 0, 0), OdGePoint3d(3, 0, 2), 1.0, 1.0},
                          {OdGePoint3d(3, 0, 2), OdGePoint3d(1, 0, 0), 1.0, 1.0}};
  for (const Slant& sl : slants) {
    SCOPED_TRACE(sl.a.x);
    const OdGeLineSeg3d slant(sl.a, sl.b);
    const OdGeRevolvedSurface con(slant, base, axis, OdGeVector3d::kXAxis, 0.0, 4.0);
    r.reset(s.simplifySurface(&con));
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->type(), OdGe::kCone);
    expectSamplesOn(
        con,
        [&](const OdGePoint3d& p) {
          double h;
          const double rho = radial(p, h);
          return rho - (sl.r0 + sl.slope * h);
        },
        1e-12);
    expectSameCorners(con, *r, 1e-12);
  }
  // Through the axis: no base circle to build on.
  const OdGeLineSeg3d crossing(OdGePoint3d(-1, 0, 0), OdGePoint3d(1, 0, 2));
  const OdGeRevolvedSurface both(crossing, base, axis, OdGeVector3d::kXAxis, 0.0, 4.0);
  r.reset(s.simplifySurface(&both));
  EXPECT_EQ(r, nullptr);
}
