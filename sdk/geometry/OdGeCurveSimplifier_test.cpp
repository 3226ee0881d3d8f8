#include "OdGeCurveSimplifier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>

#include "OdGeCircArc3d.h"
#include "OdGeCone.h"
#include "OdGeCylinder.h"
#include "OdGeEllipArc3d.h"
#include "OdGeLine3d.h"
#include "OdGeNurbCurve3d.h"
#include "OdGeNurbSurface.h"
#include "OdGePlane.h"
#include "OdGePolyline3d.h"
#include "OdGeSphere.h"
#include "OdGeTorus.h"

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
  const OdGeNurbCurve3d cubic(3, bez, points({OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(2, 0, 0),
                                              OdGePoint3d(4, 0, 0)}));
  r.reset(s.simplify(&cubic));
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->evalPoint(1.0).isEqualTo(OdGePoint3d(4, 0, 0), OdGeTolerance(1e-14, 1e-14)));
  const OdGeNurbCurve3d bent(3, bez, points({OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1e-6, 0), OdGePoint3d(2, 0, 0),
                                             OdGePoint3d(4, 0, 0)}));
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
