#include "sdk/geometry/pieces/internal/OdGeCurvePiece.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/entities/curves3d/OdGeEllipArc3d.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/curves2d/OdGeLineSeg2d.h"
#include "sdk/geometry/entities/curves2d/OdGeNurbCurve2d.h"
#include "sdk/geometry/entities/curves3d/OdGeNurbCurve3d.h"
#include "sdk/geometry/entities/curves3d/OdGePolyline3d.h"
#include "sdk/geometry/pieces/internal/OdGePieceHulls.h"
#include "sdk/geometry/base/OdGeVector3d.h"

namespace {

constexpr double kPi = 3.141592653589793;

OdGeNurbCurve3d makeNurbs(int degree, std::initializer_list<double> knots, std::initializer_list<OdGePoint3d> pts) {
  OdGeDoubleArray k;
  for (double v : knots) k.append(v);
  OdGePoint3dArray p;
  for (const OdGePoint3d& v : pts) p.append(v);
  return OdGeNurbCurve3d(degree, odGeKnots(k, 1e-9), p);
}

// The cubic Bézier (0,0), (1,2), (3,2), (4,0): B(t) = (3t + 3t² - 2t³, 6t - 6t², 0).
OdGeNurbCurve3d bezier() {
  return makeNurbs(3, {0, 0, 0, 0, 1, 1, 1, 1}, {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}});
}
OdGePoint3d bezierAt(double t) {
  return OdGePoint3d(3 * t + 3 * t * t - 2 * t * t * t, 6 * t - 6 * t * t, 0);
}

void expectPoint(const OdGePoint3d& p, const OdGePoint3d& q, double tol = 1e-12) {
  EXPECT_NEAR(p.x, q.x, tol);
  EXPECT_NEAR(p.y, q.y, tol);
  EXPECT_NEAR(p.z, q.z, tol);
}

TEST(CurvePiece, WholeNurbsCurveBorrowedOrCopied) {
  const OdGeNurbCurve3d c = bezier();
  const double whole[2] = {0.0, 1.0};
  OdGeCurvePiece borrowed = odGeMakeCurvePiece(c, whole, &g_geMallocAllocator, true);
  ASSERT_TRUE(borrowed.hasLight());
  EXPECT_EQ(borrowed.light.knots, c.knots().getPtr());
  EXPECT_EQ(borrowed.light.allocator, nullptr);
  borrowed.release();  // frees nothing
  OdGeCurvePiece copied = odGeMakeCurvePiece(c, whole, &g_geMallocAllocator, false);
  ASSERT_TRUE(copied.hasLight());
  EXPECT_NE(copied.light.knots, c.knots().getPtr());
  EXPECT_EQ(copied.light.allocator, &g_geMallocAllocator);
  copied.release();
  EXPECT_FALSE(copied.hasLight());
  // The default piece has an empty range and the heap allocator.
  const OdGeCurvePiece def;
  EXPECT_FALSE(def.hasLight());
  EXPECT_EQ(def.lower, 1e100);
  EXPECT_EQ(def.upper, -1e100);
  EXPECT_EQ(def.light.allocator, &g_geMallocAllocator);
}

TEST(CurvePiece, CutPieceEndsEvaluationAndBoxes) {
  const OdGeNurbCurve3d c = bezier();
  const double range[2] = {0.25, 0.75};
  OdGeCurvePiece piece = odGeMakeCurvePiece(c, range, &g_geMallocAllocator, true);
  ASSERT_TRUE(piece.hasLight());
  expectPoint(piece.endPoint(c, 0), OdGePoint3d(0.90625, 1.125, 0));
  expectPoint(piece.endPoint(c, 1), OdGePoint3d(3.09375, 1.125, 0));
  OdGePoint3d out[2];
  ASSERT_TRUE(piece.evaluate(c, 0.5, out, 2, 1e-9));
  expectPoint(out[0], OdGePoint3d(2, 1.5, 0));
  expectPoint(out[1], OdGePoint3d(4.5, 0, 0));  // B'(t) = (3 + 6t - 6t², 6 - 12t)
  out[0] = OdGePoint3d(7, 7, 7);
  EXPECT_FALSE(piece.evaluate(c, 0.9, out, 2, 1e-9));
  EXPECT_EQ(out[0], OdGePoint3d(7, 7, 7));
  // The control points of a piece bound it, and its ends are control points.
  const OdGeExtents3d box = piece.extents(c);
  for (double t = 0.25; t <= 0.75; t += 0.05) {
    const OdGePoint3d p = bezierAt(t);
    EXPECT_TRUE(p.x >= box.minPoint().x - 1e-12 && p.x <= box.maxPoint().x + 1e-12 && p.y <= box.maxPoint().y + 1e-12);
  }
  // A frame shifted by (1, 0, 0) and turned by 90° about z.
  OdGeMatrix3d frame;
  frame.entry[0][0] = 0;
  frame.entry[1][0] = 1;
  frame.entry[0][1] = -1;
  frame.entry[1][1] = 0;
  frame.entry[0][3] = 1;
  const OdGeExtents3d f = piece.extentsInFrame(c, frame);
  EXPECT_NEAR(f.minPoint().x, box.minPoint().y, 1e-12);
  EXPECT_NEAR(f.maxPoint().y, 1 - box.minPoint().x, 1e-12);
  const OdGePoint3d* hull = nullptr;
  int count = 0;
  ASSERT_TRUE(piece.hullPoints(hull, count));
  EXPECT_EQ(count, 4);
  piece.release();
}

TEST(CurvePiece, PieceBeyondTheCurveContinuesItsEndSpans) {
  const OdGeNurbCurve3d c = bezier();
  const double range[2] = {-0.5, 1.5};
  OdGeCurvePiece piece = odGeMakeCurvePiece(c, range, &g_geMallocAllocator, true);
  ASSERT_TRUE(piece.hasLight());
  EXPECT_EQ(piece.light.startParam(), -0.5);
  EXPECT_EQ(piece.light.endParam(), 1.5);
  expectPoint(piece.endPoint(c, 0), bezierAt(-0.5));
  expectPoint(piece.endPoint(c, 1), bezierAt(1.5));
  for (double t : {-0.5, -0.2, 0.6, 1.3}) expectPoint(piece.light.evalPoint(t), bezierAt(t));
  piece.release();
}

TEST(CurvePiece, CutOutsideTheCurveThrows) {
  const OdGeNurbCurve3d c = bezier();
  const double outside[2] = {2.0, 3.0};
  try {
    odGeMakeCurvePiece(c, outside, &g_geMallocAllocator, false);
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidInput);
    EXPECT_NE(e.description().find(OdString(u"Failed to cut NURBS curve on interval [2; 3]")), -1);
  }
}

TEST(CurvePiece, SplitMasksAndClamping) {
  const OdGeNurbCurve3d c = bezier();
  const double whole[2] = {0.0, 1.0};
  OdGeCurvePiece piece = odGeMakeCurvePiece(c, whole, &g_geMallocAllocator, true);
  const struct {
    double t;
    int mask;
    double cut;
  } cases[] = {{0.0, 2, 0.0}, {1.0, 1, 1.0}, {0.5, 3, 0.5}, {-3.0, 2, 0.0}, {5.0, 1, 1.0}};
  for (const auto& k : cases) {
    OdGeCurvePiece left, right;
    EXPECT_EQ(piece.split(k.t, left, right, &g_geMallocAllocator, 1e-9), k.mask) << k.t;
    EXPECT_EQ(left.lower, 0.0);
    EXPECT_EQ(left.upper, k.cut);
    EXPECT_EQ(right.lower, k.cut);
    if (k.mask == 3) {
      expectPoint(left.endPoint(c, 1), OdGePoint3d(2, 1.5, 0));
      expectPoint(right.endPoint(c, 0), OdGePoint3d(2, 1.5, 0));
      expectPoint(left.endPoint(c, 0), OdGePoint3d(0, 0, 0));
    }
    left.release();
    right.release();
  }
  OdGeCurvePiece first, second;
  // A borrowed piece has no allocator of its own for the copies.
  EXPECT_THROW(piece.splitOutside(0.25, 0.75, first, second, nullptr, 1e-9), OdError);
  first.release();
  second.release();
  EXPECT_EQ(piece.splitOutside(0.25, 0.75, first, second, &g_geMallocAllocator, 1e-9), 3);
  expectPoint(first.endPoint(c, 1), bezierAt(0.25));
  expectPoint(second.endPoint(c, 0), bezierAt(0.75));
  expectPoint(second.endPoint(c, 1), OdGePoint3d(4, 0, 0));
  first.release();
  second.release();
  EXPECT_EQ(piece.splitOutside(-1.0, 0.5, first, second, &g_geMallocAllocator, 1e-9), 2);
  first.release();
  second.release();
  // A NaN parameter is refused instead of reaching the knot insertion.
  OdGeCurvePiece l2, r2;
  EXPECT_THROW(piece.split(std::nan(""), l2, r2, &g_geMallocAllocator, 1e-9), OdError);
  EXPECT_THROW(piece.splitOutside(0.2, std::nan(""), l2, r2, &g_geMallocAllocator, 1e-9), OdError);
  // A piece without a light copy splits its range only.
  const OdGeCircArc3d arc(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), 1.0);
  const double r[2] = {0.0, kPi};
  const OdGeCurvePiece plain = odGeMakeCurvePiece(arc, r, &g_geMallocAllocator, false);
  OdGeCurvePiece a, b;
  EXPECT_EQ(plain.split(1.0, a, b, nullptr, 1e-9), 3);
  EXPECT_EQ(a.upper, 1.0);
  EXPECT_EQ(b.lower, 1.0);
}

TEST(CurvePiece, SizeMeasures) {
  // The control polygon of the Bézier: |(1,2)| + 2 + |(1,-2)|.
  const OdGeNurbCurve3d c = bezier();
  const double whole[2] = {0.0, 1.0};
  const OdGeCurvePiece piece = odGeMakeCurvePiece(c, whole, &g_geMallocAllocator, true);
  EXPECT_NEAR(piece.sizeMeasure(c), 2 * std::sqrt(5.0) + 2, 1e-12);
  // A circular arc measures its exact length; an elliptical arc the
  // three-chord polyline (three chords of a quarter circle of radius 2).
  const OdGeCircArc3d arc(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), 2.0);
  const double quarter[2] = {0.0, kPi / 2};
  EXPECT_NEAR(odGeMakeCurvePiece(arc, quarter, nullptr, false).sizeMeasure(arc), kPi, 1e-8);
  const OdGeEllipArc3d ell(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 2.0, 2.0);
  EXPECT_NEAR(odGeMakeCurvePiece(ell, quarter, nullptr, false).sizeMeasure(ell), 3 * 2 * 2 * std::sin(kPi / 12), 1e-12);
  EXPECT_TRUE(piece.isLongerThan(0.5));
  EXPECT_FALSE(piece.isLongerThan(1.0));
}

TEST(CurvePiece, KnotSnappingAndSpanBoxes) {
  const OdGeNurbCurve3d c = makeNurbs(2, {0, 0, 0, 1, 2, 2, 2}, {{0, 0, 0}, {1, 3, 0}, {2, -1, 0}, {4, 0, 1}});
  const double whole[2] = {0.0, 2.0};
  const OdGeCurvePiece piece = odGeMakeCurvePiece(c, whole, &g_geMallocAllocator, true);
  EXPECT_EQ(piece.snapToKnot(1.0004), 1.0);
  EXPECT_EQ(piece.snapToKnot(0.9985), 1.0);
  EXPECT_EQ(piece.snapToKnot(1.5), 1.5);
  EXPECT_EQ(piece.snapToKnot(1.999), 2.0);
  EXPECT_EQ(OdGeCurvePiece().snapToKnot(1.0004), 1.0004);

  OdArray<OdGeCurvePieceBox> boxes;
  const double part[2] = {0.5, 2.0};
  odGeCurvePieceBoxes(c, part, boxes, 0.0);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].lower, 0.5);
  EXPECT_EQ(boxes[0].upper, 1.0);
  EXPECT_EQ(boxes[0].box.minPoint(), OdGePoint3d(0, -1, 0));
  EXPECT_EQ(boxes[0].box.maxPoint(), OdGePoint3d(2, 3, 0));
  EXPECT_EQ(boxes[1].lower, 1.0);
  EXPECT_EQ(boxes[1].box.minPoint(), OdGePoint3d(1, -1, 0));
  EXPECT_EQ(boxes[1].box.maxPoint(), OdGePoint3d(4, 3, 1));
  // A span meeting the interval by less than x is left out.
  boxes.clear();
  const double touch[2] = {0.0, 1.05};
  odGeCurvePieceBoxes(c, touch, boxes, 0.1);
  EXPECT_EQ(boxes.size(), 1u);
  // Other curves give one record of the whole interval.
  boxes.clear();
  const OdGeCircArc3d arc(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), 1.0);
  const double half[2] = {0.0, kPi};
  odGeCurvePieceBoxes(arc, half, boxes, 0.0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NEAR(boxes[0].box.minPoint().y, 0.0, 1e-9);
  EXPECT_NEAR(boxes[0].box.maxPoint().y, 1.0, 1e-6);
}

TEST(CurvePiece, HullPointsAndTangentConesOfArcsAndSegments) {
  OdGeStackAllocator arena;  // the cones take their hulls from it
  // Quarter circle of radius 2 about (1, 1, 0): the control polygon is the
  // start, the meeting point of the end tangents and the end.
  const OdGeCircArc3d arc(OdGePoint3d(1, 1, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 2.0, 0.0, kPi / 2);
  const double quarter[2] = {0.0, kPi / 2};
  const OdGeCurvePiece piece = odGeMakeCurvePiece(arc, quarter, &g_geMallocAllocator, false);
  const OdGePoint3d* pts = nullptr;
  int count = 0;
  ASSERT_TRUE(piece.hullPoints(arc, pts, count, g_geMallocAllocator));
  ASSERT_EQ(count, 3);
  expectPoint(pts[0], OdGePoint3d(3, 1, 0));
  expectPoint(pts[1], OdGePoint3d(3, 3, 0));
  expectPoint(pts[2], OdGePoint3d(1, 3, 0));
  g_geMallocAllocator.free(const_cast<OdGePoint3d*>(pts));
  // Edges +y then -x: the cone about (-1, 1)/√2 with half angle 45°.
  OdGeDirectionCone cone;
  ASSERT_TRUE(piece.tangentCone(arc, cone, arena, 1e-10));
  EXPECT_NEAR(cone.axis().x, -std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(cone.axis().y, std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(cone.cosHalfAngle(), std::sqrt(0.5), 1e-12);

  // A half circle: two pieces, five points, all at the tangent meets.
  const double half[2] = {0.0, kPi};
  const OdGeCurvePiece hp = odGeMakeCurvePiece(arc, half, &g_geMallocAllocator, false);
  ASSERT_TRUE(hp.hullPoints(arc, pts, count, g_geMallocAllocator));
  ASSERT_EQ(count, 5);
  expectPoint(pts[3], OdGePoint3d(-1, 3, 0));
  expectPoint(pts[4], OdGePoint3d(-1, 1, 0));
  g_geMallocAllocator.free(const_cast<OdGePoint3d*>(pts));

  const OdGeLineSeg3d seg(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0));
  const double part[2] = {0.25, 0.5};
  const OdGeCurvePiece sp = odGeMakeCurvePiece(seg, part, &g_geMallocAllocator, false);
  ASSERT_TRUE(sp.hullPoints(seg, pts, count, g_geMallocAllocator));
  ASSERT_EQ(count, 2);
  expectPoint(pts[0], OdGePoint3d(1, 0, 0));
  expectPoint(pts[1], OdGePoint3d(2, 0, 0));
  g_geMallocAllocator.free(const_cast<OdGePoint3d*>(pts));

  // An open range has no hull, and the cone stays cleared.
  const OdGeLine3d line(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0));
  const double open[2] = {-1e100, 1e100};
  const OdGeCurvePiece lp = odGeMakeCurvePiece(line, open, &g_geMallocAllocator, false);
  cone = OdGeDirectionCone(OdGeVector3d(1, 0, 0), 1, 0);
  EXPECT_FALSE(lp.tangentCone(line, cone, arena, 1e-10));
  EXPECT_TRUE(cone.isZero());
}

TEST(CurvePiece, ParamOfFullAndLocal) {
  const OdGeNurbCurve3d c = bezier();
  const double range[2] = {0.2, 0.9};
  OdGeCurvePiece piece = odGeMakeCurvePiece(c, range, &g_geMallocAllocator, false);
  const OdGeTolerance tol(1e-10, 1e-9);
  double t = 0.2;
  EXPECT_TRUE(piece.paramOf(c, bezierAt(0.7), tol, t, -1));
  EXPECT_NEAR(t, 0.7, 1e-9);
  t = 0.35;
  EXPECT_TRUE(piece.paramOf(c, bezierAt(0.3), tol, t, 0));
  EXPECT_NEAR(t, 0.3, 1e-9);
  // One Newton step from far away does not reach the point.
  t = 0.85;
  EXPECT_FALSE(piece.paramOf(c, bezierAt(0.25), tol, t, 1));
  // A point off the curve: the nearest parameter, not a success. The
  // Bézier's top (2, 1.5) lies at t = 0.5; (2, 3) is straight above it.
  t = 0.2;
  EXPECT_FALSE(piece.paramOf(c, OdGePoint3d(2, 3, 0), tol, t, -1));
  EXPECT_NEAR(t, 0.5, 1e-8);
  // The point at 0.1 lies outside the piece: the end is the answer.
  t = 0.5;
  EXPECT_FALSE(piece.paramOf(c, bezierAt(0.1), tol, t, -1));
  EXPECT_NEAR(t, 0.2, 1e-9);
  piece.release();

  const OdGeLineSeg3d seg(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0));
  const double part[2] = {0.0, 1.0};
  const OdGeCurvePiece sp = odGeMakeCurvePiece(seg, part, &g_geMallocAllocator, false);
  t = 0.0;
  EXPECT_TRUE(sp.paramOf(seg, OdGePoint3d(3, 0, 0), tol, t, -1));
  EXPECT_NEAR(t, 0.75, 1e-12);
}

TEST(CurvePiece, PiecesOfTwoDimensionalCurves) {
  OdGeDoubleArray k;
  for (double v : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}) k.append(v);
  OdGePoint2dArray p;
  for (const OdGePoint2d& v : {OdGePoint2d(0, 0), OdGePoint2d(1, 2), OdGePoint2d(3, 2), OdGePoint2d(4, 0)}) p.append(v);
  const OdGeNurbCurve2d c(3, odGeKnots(k, 1e-9), p);
  const double whole[2] = {0.0, 1.0};
  const OdGeCurvePiece borrowed = odGeMakeCurvePiece2d(c, whole, &g_geMallocAllocator, true);
  ASSERT_TRUE(borrowed.hasLight());
  EXPECT_EQ(borrowed.light.allocator, nullptr);
  EXPECT_EQ(borrowed.light.pointCount, 4);
  EXPECT_EQ(borrowed.light.points[1].z, 0.0);

  const double range[2] = {0.25, 0.75};
  OdGeCurvePiece piece = odGeMakeCurvePiece2d(c, range, &g_geMallocAllocator, false);
  ASSERT_TRUE(piece.hasLight());
  // Ends of the cut: B(0.25) = (0.90625, 1.125), B(0.75) = (3.09375, 1.125).
  EXPECT_NEAR(piece.endPoint2d(c, 0).x, 0.90625, 1e-14);
  EXPECT_NEAR(piece.endPoint2d(c, 1).x, 3.09375, 1e-14);
  EXPECT_NEAR(piece.endPoint2d(c, 1).y, 1.125, 1e-14);
  OdGeVector2d v[2];
  ASSERT_TRUE(piece.evaluate2d(c, 0.5, v, 2, 0.0));
  EXPECT_NEAR(v[0].x, 2.0, 1e-14);
  EXPECT_NEAR(v[0].y, 1.5, 1e-14);
  EXPECT_NEAR(v[1].x, 4.5, 1e-13);  // B'(t) = (3 + 6t - 6t², 6 - 12t)
  EXPECT_NEAR(v[1].y, 0.0, 1e-13);
  EXPECT_FALSE(piece.evaluate2d(c, 0.8, v, 2, 0.01));
  const OdGeExtents2d box = piece.extents2d(c);
  EXPECT_NEAR(box.minPoint().x, 0.90625, 1e-14);
  EXPECT_LE(box.maxPoint().y, 2.0);
  EXPECT_GE(box.maxPoint().y, 1.5);
  piece.release();

  // A segment has no light copy and answers through the curve.
  const OdGeLineSeg2d seg(OdGePoint2d(0, 0), OdGePoint2d(2, 2));
  const OdGeCurvePiece sp = odGeMakeCurvePiece2d(seg, range, &g_geMallocAllocator, false);
  EXPECT_FALSE(sp.hasLight());
  EXPECT_NEAR(sp.endPoint2d(seg, 1).x, 1.5, 1e-14);
  const OdGeExtents2d sb = sp.extents2d(seg);
  EXPECT_NEAR(sb.minPoint().y, 0.5, 1e-14);
  ASSERT_TRUE(sp.evaluate2d(seg, 0.5, v, 2, 0.0));
  EXPECT_NEAR(v[1].x, 2.0, 1e-14);
}

TEST(CurvePiece, HullPointsOfPolylinesAndNurbsCurves) {
  OdGeStackAllocator arena;
  OdGePoint3dArray v;
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(1, 1, 1)})
    v.append(p);
  const OdGePolyline3d poly(v);  // vertex parameters 0, 1, 2, 3 (arc lengths)
  OdGePoint3d* pts = nullptr;
  int count = 0;
  // [0.5, 2] ends on vertex 2, which is not repeated.
  ASSERT_TRUE(odGeCurveHullPoints(poly, 0.5, 2.0, pts, count, arena));
  ASSERT_EQ(count, 3);
  expectPoint(pts[0], OdGePoint3d(0.5, 0, 0));
  expectPoint(pts[1], OdGePoint3d(1, 0, 0));
  expectPoint(pts[2], OdGePoint3d(1, 1, 0));
  ASSERT_TRUE(odGeCurveHullPoints(poly, 0.2, 0.4, pts, count, arena));
  EXPECT_EQ(count, 2);  // no vertex inside

  const OdGeNurbCurve3d c = bezier();
  ASSERT_TRUE(odGeCurveHullPoints(c, 0.25, 0.75, pts, count, arena));
  ASSERT_EQ(count, 4);
  expectPoint(pts[0], bezierAt(0.25));
  expectPoint(pts[3], bezierAt(0.75));
  EXPECT_FALSE(odGeCurveHullPoints(c, 2.0, 3.0, pts, count, arena));
}

}  // namespace
