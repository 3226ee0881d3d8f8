#include "sdk/geometry/entities/common/internal/OdGeCurveToNurbs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/entities/curves3d/OdGeCompositeCurve3d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCompositeCurveImpl.h"
#include "sdk/geometry/entities/curves3d/OdGeEllipArc3d.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/curves2d/OdGeLineSeg2d.h"
#include "sdk/geometry/entities/curves2d/OdGeNurbCurve2d.h"
#include "sdk/geometry/entities/curves3d/OdGeNurbCurve3d.h"
#include "sdk/geometry/entities/curves2d/OdGePolyline2d.h"
#include "sdk/geometry/entities/surfacebase/OdGePlane.h"
#include "sdk/geometry/entities/curves3d/OdGePolyline3d.h"
#include "sdk/geometry/queries/internal/OdGeCurveProjection.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeNurbCurve2dImpl.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

OdGePoint3dArray zigzag() {
  OdGePoint3dArray pts;
  pts.append(OdGePoint3d(0, 0, 0));
  pts.append(OdGePoint3d(1, 2, 0));
  pts.append(OdGePoint3d(3, 2, 1));
  pts.append(OdGePoint3d(4, -1, 5));
  return pts;
}

}  // namespace

TEST(GeCurveToNurbs, ArcsStayOnTheirCurveWithAngleKnots) {
  // A tilted circle of radius 2 about (1, 2, 3), asked for [0.3, 4.0].
  const OdGeVector3d normal = OdGeVector3d(1, 1, 1).normal();
  const OdGePoint3d c(1, 2, 3);
  const OdGeCircArc3d circle(c, normal, 2.0);
  std::unique_ptr<OdGeNurbCurve3d> n(odGeCurve3dToNurbs(&circle, OdGeInterval(0.3, 4.0), odGeGlobalTolerance, false));
  ASSERT_TRUE(n);
  EXPECT_EQ(n->degree(), 2);
  EXPECT_TRUE(n->isRational());
  EXPECT_EQ(n->numControlPoints(), 7);  // 3.7 rad: three quadratic spans
  EXPECT_NEAR(n->startPoint().distanceTo(circle.evalPoint(0.3)), 0.0, 1e-12);
  EXPECT_NEAR(n->endPoint().distanceTo(circle.evalPoint(4.0)), 0.0, 1e-12);
  OdGeInterval r;
  n->getInterval(r);
  for (int i = 0; i <= 40; ++i) {
    const double t = r.lowerBound() + r.length() * i / 40;
    const OdGePoint3d p = n->evalPoint(t);
    EXPECT_NEAR(p.distanceTo(c), 2.0, 1e-12);
    EXPECT_NEAR((p - c).dotProduct(normal), 0.0, 1e-12);
  }

  // An ellipse over a range: x^2/9 + y^2 = 1 all along, ends at the arc's ends.
  const OdGeEllipArc3d e(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 3, 1, 0.5, 5.5);
  std::unique_ptr<OdGeNurbCurve3d> ne(odGeCurve3dToNurbsWhole(&e, odGeGlobalTolerance, false));
  ASSERT_TRUE(ne);
  EXPECT_NEAR(ne->startPoint().distanceTo(e.evalPoint(0.5)), 0.0, 1e-12);
  EXPECT_NEAR(ne->endPoint().distanceTo(e.evalPoint(5.5)), 0.0, 1e-12);
  for (int i = 0; i <= 30; ++i) {
    const OdGePoint3d p = ne->evalPoint(0.5 + 5.0 * i / 30);
    EXPECT_NEAR(p.x * p.x / 9 + p.y * p.y, 1.0, 1e-12);
  }
}

TEST(GeCurveToNurbs, PolylinesBecomeDegreeOneThroughEveryVertex) {
  const OdGePolyline3d poly(zigzag());
  std::unique_ptr<OdGeNurbCurve3d> n(odGeCurve3dToNurbsWhole(&poly, odGeGlobalTolerance, false));
  ASSERT_TRUE(n);
  EXPECT_EQ(n->degree(), 1);
  ASSERT_EQ(n->numControlPoints(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(n->controlPointAt(i).distanceTo(zigzag()[i]), 0.0, 1e-12);
    EXPECT_NEAR(n->evalPoint(poly.knotAt(i)).distanceTo(zigzag()[i]), 0.0, 1e-12);
  }
  // A range inside: its two ends and the vertices strictly between.
  const double k1 = poly.knotAt(1), k2 = poly.knotAt(2);
  const double lo = 0.5 * poly.knotAt(0) + 0.5 * k1, hi = 0.25 * k2 + 0.75 * poly.knotAt(3);
  std::unique_ptr<OdGeNurbCurve3d> part(odGeCurve3dToNurbs(&poly, OdGeInterval(lo, hi), odGeGlobalTolerance, false));
  ASSERT_TRUE(part);
  ASSERT_EQ(part->numControlPoints(), 4);
  EXPECT_NEAR(part->startPoint().distanceTo(poly.evalPoint(lo)), 0.0, 1e-12);
  EXPECT_NEAR(part->controlPointAt(1).distanceTo(zigzag()[1]), 0.0, 1e-12);
  EXPECT_NEAR(part->controlPointAt(2).distanceTo(zigzag()[2]), 0.0, 1e-12);
  EXPECT_NEAR(part->endPoint().distanceTo(poly.evalPoint(hi)), 0.0, 1e-12);

  // The public conversion and the constructor now take polylines too.
  std::unique_ptr<OdGeNurbCurve3d> pub(OdGeNurbCurve3d::convertFrom(&poly));
  ASSERT_TRUE(pub);
  EXPECT_EQ(pub->numControlPoints(), 4);
  const OdGeNurbCurve3d built(poly);
  EXPECT_EQ(built.degree(), 1);
  EXPECT_NEAR(built.endPoint().distanceTo(zigzag()[3]), 0.0, 1e-12);

  // 2d polylines likewise.
  OdGePoint2dArray p2;
  p2.append(OdGePoint2d(0, 0));
  p2.append(OdGePoint2d(2, 0));
  p2.append(OdGePoint2d(2, 3));
  const OdGePolyline2d poly2(p2);
  std::unique_ptr<OdGeNurbCurve2d> n2(odGeCurve2dToNurbsWhole(&poly2, odGeGlobalTolerance, false));
  ASSERT_TRUE(n2);
  EXPECT_EQ(n2->degree(), 1);
  ASSERT_EQ(n2->numControlPoints(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(n2->controlPointAt(i), p2[i]);
}

TEST(GeCurveToNurbs, RangesOfSegmentsAndNurbs) {
  // A 2d segment over [0, 1] asked for [0.25, 2]: degree 1 over [0.25, 1].
  const OdGeLineSeg2d seg(OdGePoint2d(0, 0), OdGePoint2d(4, 2));
  std::unique_ptr<OdGeNurbCurve2d> s(odGeCurve2dToNurbs(&seg, OdGeInterval(0.25, 2.0), odGeGlobalTolerance, false));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->degree(), 1);
  OdGeInterval r;
  s->getInterval(r);
  EXPECT_EQ(r.lowerBound(), 0.25);
  EXPECT_EQ(r.upperBound(), 1.0);
  EXPECT_NEAR(s->startPoint().distanceTo(OdGePoint2d(1, 0.5)), 0.0, 1e-12);
  EXPECT_NEAR(s->endPoint().distanceTo(OdGePoint2d(4, 2)), 0.0, 1e-12);

  // Cubic with four control points over [0, 1], asked for [0.2, 0.6]: the 2d
  // curve is cut, the 3d curve keeps its net and only takes the interval.
  odGeKnots k(OdGeDoubleArray(), 1e-9);
  for (double v : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}) k.append(v);
  OdGePoint2dArray c2;
  OdGePoint3dArray c3;
  for (int i = 0; i < 4; ++i) {
    c2.append(OdGePoint2d(i, i * i));
    c3.append(OdGePoint3d(i, i * i, 1));
  }
  const OdGeNurbCurve2d cubic2(3, k, c2);
  const OdGeNurbCurve3d cubic3(3, k, c3);
  std::unique_ptr<OdGeNurbCurve2d> t2(odGeCurve2dToNurbs(&cubic2, OdGeInterval(0.2, 0.6), odGeGlobalTolerance, false));
  std::unique_ptr<OdGeNurbCurve3d> t3(odGeCurve3dToNurbs(&cubic3, OdGeInterval(0.2, 0.6), odGeGlobalTolerance, false));
  ASSERT_TRUE(t2);
  ASSERT_TRUE(t3);
  EXPECT_NEAR(t2->knotAt(0), 0.2, 1e-12);
  EXPECT_NEAR(t2->startPoint().distanceTo(cubic2.evalPoint(0.2)), 0.0, 1e-12);
  EXPECT_NEAR(t2->endPoint().distanceTo(cubic2.evalPoint(0.6)), 0.0, 1e-12);
  EXPECT_EQ(t3->numControlPoints(), 4);
  EXPECT_EQ(t3->knotAt(0), 0.0);
  t3->getInterval(r);
  EXPECT_EQ(r.lowerBound(), 0.2);
  EXPECT_EQ(r.upperBound(), 0.6);
  EXPECT_EQ(t3->controlPointAt(3), c3[3]);
}

TEST(GeCurveToNurbs, CompositesPieceByPiece) {
  // 3d: a segment then a half circle, joined into one curve through the joint.
  OdGeCurve3dPtrArray list;
  list.append(std::make_shared<OdGeLineSeg3d>(OdGePoint3d(-1, -2, 0), OdGePoint3d(-1, 0, 0)));
  list.append(std::make_shared<OdGeCircArc3d>(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(-1, 0, 0), 1.0,
                                              0.0, kPi));
  // The arc runs from (-1, 0) over the top? Its start is centre + refVec.
  const OdGeCompositeCurve3d comp(list);
  OdGeInterval own;
  comp.getInterval(own);
  std::unique_ptr<OdGeNurbCurve3d> n(odGeCurve3dToNurbsWhole(&comp, odGeGlobalTolerance, false));
  ASSERT_TRUE(n);
  EXPECT_NEAR(n->startPoint().distanceTo(OdGePoint3d(-1, -2, 0)), 0.0, 1e-12);
  EXPECT_NEAR(n->endPoint().distanceTo(comp.evalPoint(own.upperBound())), 0.0, 1e-12);
  EXPECT_EQ(n->degree(), 2);
  OdGeInterval r;
  n->getInterval(r);
  // Sampled points lie on the segment or on the unit circle.
  for (int i = 0; i <= 50; ++i) {
    const OdGePoint3d p = n->evalPoint(r.lowerBound() + r.length() * i / 50);
    const bool onSeg = std::fabs(p.x + 1) < 1e-12 && p.y <= 1e-12;
    const bool onArc = std::fabs(p.asVector().length() - 1.0) < 1e-12;
    EXPECT_TRUE(onSeg || onArc) << p.x << " " << p.y;
  }
  // Beyond its own interval: not supported.
  EXPECT_THROW(odGeCurve3dToNurbs(&comp, OdGeInterval(-1.0, 1.0), odGeGlobalTolerance, false), OdError);
  try {
    odGeCurve3dToNurbs(&comp, OdGeInterval(0.0, own.upperBound() + 1), odGeGlobalTolerance, false);
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eNotImplementedYet);
  }

  // 2d: three unit segments, asked for a range inside the second -> one piece.
  OdGeCurve2dPtrArray l2;
  l2.append(std::make_shared<OdGeLineSeg2d>(OdGePoint2d(0, 0), OdGePoint2d(1, 0)));
  l2.append(std::make_shared<OdGeLineSeg2d>(OdGePoint2d(1, 0), OdGePoint2d(1, 1)));
  l2.append(std::make_shared<OdGeLineSeg2d>(OdGePoint2d(1, 1), OdGePoint2d(0, 1)));
  const OdGeCompositeCurve2dImpl c2(l2);
  std::unique_ptr<OdGeNurbCurve2dImpl> piece(
      odGeCurve2dToNurbsImpl(&c2, OdGeInterval(1.25, 1.75), odGeGlobalTolerance, false));
  ASSERT_TRUE(piece);
  EXPECT_EQ(piece->degree(), 1);
  EXPECT_EQ(piece->numControlPoints(), 2);
  EXPECT_NEAR(piece->startPoint().distanceTo(OdGePoint2d(1, 0.25)), 0.0, 1e-12);
  EXPECT_NEAR(piece->endPoint().distanceTo(OdGePoint2d(1, 0.75)), 0.0, 1e-12);
  // The whole chain: four control points, the corners among them.
  std::unique_ptr<OdGeNurbCurve2dImpl> whole(odGeCurve2dToNurbsImpl(&c2, OdGeInterval(), odGeGlobalTolerance, false));
  ASSERT_TRUE(whole);
  ASSERT_EQ(whole->numControlPoints(), 4);
  EXPECT_NEAR(whole->controlPointAt(2).distanceTo(OdGePoint2d(1, 1)), 0.0, 1e-12);
}

TEST(GeCurveToNurbs, SameParametrizationApproximatesWithTheCurvesParameter) {
  const OdGeEllipArc3d e(OdGePoint3d(1, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kZAxis, 5, 2, 0.0, 4.0);
  const OdGeTolerance tol(1e-7, 1e-7);
  std::unique_ptr<OdGeNurbCurve3d> n(odGeCurve3dToNurbsWhole(&e, tol, true));
  ASSERT_TRUE(n);
  EXPECT_EQ(n->degree(), 3);
  for (int i = 0; i <= 97; ++i) {
    const double t = 4.0 * i / 97;
    EXPECT_LT(n->evalPoint(t).distanceTo(e.evalPoint(t)), 2e-7) << t;
  }
  // A composite with its own (arc length) parameter: each piece approximated.
  OdGeCurve3dPtrArray list;
  list.append(std::make_shared<OdGeLineSeg3d>(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 0, 0)));
  list.append(std::make_shared<OdGeLineSeg3d>(OdGePoint3d(3, 0, 0), OdGePoint3d(3, 4, 0)));
  const OdGeCompositeCurve3d comp(list);
  std::unique_ptr<OdGeNurbCurve3d> nc(odGeCurve3dToNurbsWhole(&comp, tol, true));
  ASSERT_TRUE(nc);
  for (double t : {0.0, 1.0, 2.9, 3.0, 3.5, 6.0, 7.0})
    EXPECT_LT(nc->evalPoint(t).distanceTo(comp.evalPoint(t)), 1e-9) << t;
}

TEST(GeCurveToNurbs, DegenerateAndRefusedInputs) {
  EXPECT_EQ(odGeCurve3dToNurbs(nullptr, OdGeInterval(), odGeGlobalTolerance, false), nullptr);
  EXPECT_EQ(odGeCurve2dToNurbs(nullptr, OdGeInterval(), odGeGlobalTolerance, false), nullptr);
  EXPECT_EQ(odGeApproxCurveByNurbsImpl(nullptr, OdGeInterval(), odGeGlobalTolerance), nullptr);
  const OdGeLineSeg3d seg(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  // A range that misses the interval.
  EXPECT_EQ(odGeCurve3dToNurbs(&seg, OdGeInterval(2.0, 3.0), odGeGlobalTolerance, false), nullptr);
  // An unbounded line with an unbounded request: open on both sides.
  const OdGeLine3d line(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis);
  EXPECT_EQ(odGeCurve3dToNurbsWhole(&line, odGeGlobalTolerance, false), nullptr);
  // ... but a bounded piece of it is approximated exactly by its cubic.
  std::unique_ptr<OdGeNurbCurve3d> piece(
      odGeCurve3dToNurbs(&line, OdGeInterval(-2.0, 5.0), odGeGlobalTolerance, false));
  ASSERT_TRUE(piece);
  EXPECT_NEAR(piece->evalPoint(1.5).distanceTo(OdGePoint3d(1.5, 0, 0)), 0.0, 1e-12);
  // A polyline of one point has no NURBS form.
  OdGePoint3dArray one;
  one.append(OdGePoint3d(1, 1, 1));
  const OdGePolyline3d dot(one);
  EXPECT_EQ(odGeCurve3dToNurbsWhole(&dot, odGeGlobalTolerance, false), nullptr);
  // A zero-length range has no knot vector: no curve, nothing thrown.
  const OdGeCircArc3d circle(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 1.0);
  EXPECT_EQ(odGeCurve3dToNurbs(&circle, OdGeInterval(1.0, 1.0), odGeGlobalTolerance, false), nullptr);
  EXPECT_EQ(odGeCurve3dToNurbs(&seg, OdGeInterval(1.0, 4.0), odGeGlobalTolerance, false), nullptr);
}

TEST(GeCurveToNurbs, ArrayHelpers) {
  OdGeDoubleArray m;
  for (double v : {1, 2, 3, 4, 5, 6}) m.append(v);
  odGeTransposeDoubles(m, 2, 3);
  const double want[] = {1, 4, 2, 5, 3, 6};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(m[i], want[i]);
  OdGePoint3dArray g;
  for (int i = 0; i < 6; ++i) g.append(OdGePoint3d(i, 0, 0));
  odGeTransposePoints3d(g, 2, 3);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(g[i].x, want[i] - 1);
  OdGeDoubleArray tooShort;
  tooShort.append(1);
  EXPECT_THROW(odGeTransposeDoubles(tooShort, 2, 2), OdError);

  OdGeDoubleArray a, b, c, empty;
  for (double v : {1, 2, 3}) a.append(v);
  for (double v : {2, 4, 6}) b.append(v);
  for (double v : {1, 2}) c.append(v);
  EXPECT_TRUE(odGeWeightsProportional(a, b, 1e-10));
  EXPECT_FALSE(odGeWeightsProportional(c, empty, 1e-10));
  EXPECT_FALSE(odGeWeightsProportional(a, c, 1e-10));
  OdGeDoubleArray u;
  for (double v : {2, 2, 2}) u.append(v);
  EXPECT_TRUE(odGeWeightsProportional(empty, u, 1e-10));
  EXPECT_TRUE(odGeWeightsUniform(empty, 0.0));
  EXPECT_FALSE(odGeWeightsUniform(a, 0.5));
  // Zero weights must match zero weights.
  OdGeDoubleArray z1, z2;
  for (double v : {0, 1}) z1.append(v);
  for (double v : {1, 2}) z2.append(v);
  EXPECT_FALSE(odGeWeightsProportional(z1, z2, 1e-10));
}

TEST(GeCurveToNurbs, PolylineOnAPlaneProjectsThroughItsNurbsForm) {
  // The plane z = 2 with u along x and v along y; a polyline lying in it.
  const OdGePlane plane(OdGePoint3d(1, 0, 2), OdGePoint3d(0, 0, 2), OdGePoint3d(0, 1, 2));
  OdGePoint3dArray pts;
  for (const OdGePoint3d& p : zigzag()) pts.append(OdGePoint3d(p.x, p.y, 2));
  const OdGePolyline3d poly(pts);
  OdGeInterval own, r2;
  poly.getInterval(own);
  OdGeCurve2d* image = nullptr;
  ASSERT_TRUE(odGeProjectCurveAnalytic(poly, own, plane, image, r2, odGeGlobalTolerance, false, true));
  std::unique_ptr<OdGeCurve2d> hold(image);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->type(), OdGe::kNurbCurve2d);
  const auto* n = static_cast<const OdGeNurbCurve2d*>(image);
  EXPECT_EQ(n->degree(), 1);
  ASSERT_EQ(n->numControlPoints(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(n->controlPointAt(i).distanceTo(OdGePoint2d(pts[i].x, pts[i].y)), 0.0, 1e-12);
    EXPECT_NEAR(n->evalPoint(poly.knotAt(i)).distanceTo(OdGePoint2d(pts[i].x, pts[i].y)), 0.0, 1e-12);
  }
  // A polyline leaving the plane has no image there.
  OdGeCurve2d* none = nullptr;
  const OdGePolyline3d off(zigzag());
  EXPECT_FALSE(odGeProjectCurveAnalytic(off, own, plane, none, r2, odGeGlobalTolerance, false, true));
  EXPECT_EQ(none, nullptr);
}
