#include "sdk/geometry/base/internal/OdGeIntersectKernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const OdGeTolerance kZeroTol(0.0, 0.0);
const double kNaN = std::numeric_limits<double>::quiet_NaN();

void expectPoint(const OdGePoint2d& p, double x, double y, double eps = 1e-12) {
  EXPECT_NEAR(p.x, x, eps);
  EXPECT_NEAR(p.y, y, eps);
}
void expectPoint(const OdGePoint3d& p, double x, double y, double z, double eps = 1e-12) {
  EXPECT_NEAR(p.x, x, eps);
  EXPECT_NEAR(p.y, y, eps);
  EXPECT_NEAR(p.z, z, eps);
}

struct CircleCase {
  double x1, r1, x2, r2;
  int count;
  double px[2], py[2];
};

TEST(IntersectKernels, TwoCoplanarCirclesInEveryConfiguration) {
  const CircleCase cases[] = {
      {0, 5, 8, 5, 2, {4, 4}, {-3, 3}},  // two crossings
      {0, 5, 4, 3, 2, {4, 4}, {-3, 3}},  // the small circle's centre on the common chord
      {0, 2, 5, 3, 1, {2, 0}, {0, 0}},   // outer touch
      {0, 5, 2, 3, 1, {5, 0}, {0, 0}},   // inner touch, circle 2 smaller
      {0, 3, -2, 5, 1, {3, 0}, {0, 0}},  // inner touch, circle 1 smaller
      {0, 5, 6, 3, 2, {13.0 / 3, 13.0 / 3}, {-2.4944382578492941, 2.4944382578492941}},
      // Centres closer than the common chord's half length: the radical form
      // measured from the smaller circle, circle 2 then circle 1 smaller.
      {0, 5, 3, 3, 2, {25.0 / 6, 25.0 / 6}, {-2.7638539919628333, 2.7638539919628333}},
      {0, 3, 3, 5, 2, {-7.0 / 6, -7.0 / 6}, {-2.7638539919628333, 2.7638539919628333}},
  };
  for (const CircleCase& c : cases) {
    OdGePoint2d pts[2];
    int count = -1;
    bool coincide = true;
    ASSERT_TRUE(odGeIntersectCircles2d(OdGePoint2d(c.x1, 0), c.r1, OdGePoint2d(c.x2, 0), c.r2, pts, count, coincide))
        << c.x2;
    EXPECT_FALSE(coincide);
    ASSERT_EQ(count, c.count) << c.x2;
    for (int i = 0; i < count; ++i) {
      expectPoint(pts[i], c.px[i], c.py[i], 1e-9);
      // Independent check: every point lies on both circles.
      EXPECT_NEAR(pts[i].distanceTo(OdGePoint2d(c.x1, 0)), c.r1, 1e-9);
      EXPECT_NEAR(pts[i].distanceTo(OdGePoint2d(c.x2, 0)), c.r2, 1e-9);
    }
  }
}

TEST(IntersectKernels, CirclesApartNestedAndIdentical) {
  OdGePoint2d pts[2];
  int count = 7;
  bool coincide = false;
  EXPECT_FALSE(odGeIntersectCircles2d(OdGePoint2d(0, 0), 1, OdGePoint2d(5, 0), 1, pts, count, coincide));
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(odGeIntersectCircles2d(OdGePoint2d(0, 0), 5, OdGePoint2d(1, 0), 1, pts, count, coincide));
  // Identical circles coincide; with a zero tolerance no NaN point appears.
  for (const OdGeTolerance& tol : {odGeGlobalTolerance, kZeroTol}) {
    count = 7;
    EXPECT_TRUE(odGeIntersectCircles2d(OdGePoint2d(1, 1), 2, OdGePoint2d(1, 1), 2, pts, count, coincide, tol));
    EXPECT_TRUE(coincide);
    EXPECT_EQ(count, 0);
  }
  // Concentric circles of different radii never meet.
  EXPECT_FALSE(odGeIntersectCircles2d(OdGePoint2d(1, 1), 2, OdGePoint2d(1, 1), 3, pts, count, coincide, kZeroTol));
  EXPECT_FALSE(coincide);
  EXPECT_FALSE(odGeIntersectCircles2d(OdGePoint2d(kNaN, 0), 2, OdGePoint2d(1, 1), 3, pts, count, coincide));
}

TEST(IntersectKernels, PlanesAndLinePlane) {
  bool coincide = true;
  OdGePoint3d p;
  OdGeVector3d d;
  ASSERT_TRUE(odGeIntersectPlanes(OdGePoint3d(0, 0, 2), OdGeVector3d(0, 0, 1), OdGePoint3d(3, 0, 0),
                                  OdGeVector3d(1, 0, 0), coincide, p, d));
  EXPECT_FALSE(coincide);
  expectPoint(p, 3, 0, 2);
  EXPECT_NEAR(std::fabs(d.y), 1.0, 1e-15);
  // Oblique planes: the point lies on both.
  const OdGeVector3d n1 = OdGeVector3d(1, 2, 2) / 3.0, n2 = OdGeVector3d(0, 0.6, 0.8);
  const OdGePoint3d p1(5, -1, 7), p2(-3, 4, 1e3);
  ASSERT_TRUE(odGeIntersectPlanes(p1, n1, p2, n2, coincide, p, d));
  EXPECT_NEAR((p - p1).dotProduct(n1), 0.0, 1e-9);
  EXPECT_NEAR((p - p2).dotProduct(n2), 0.0, 1e-9);
  EXPECT_NEAR(d.dotProduct(n1), 0.0, 1e-15);
  // Parallel: coincident or apart; a zero normal is no plane.
  EXPECT_TRUE(odGeIntersectPlanes(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 0, 1), OdGePoint3d(9, 9, 3),
                                  OdGeVector3d(0, 0, -1), coincide, p, d));
  EXPECT_TRUE(coincide);
  EXPECT_FALSE(odGeIntersectPlanes(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 0, 1), OdGePoint3d(9, 9, 4),
                                   OdGeVector3d(0, 0, 1), coincide, p, d));
  EXPECT_FALSE(odGeIntersectPlanes(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 0, 0), OdGePoint3d(1, 2, 3),
                                   OdGeVector3d(0, 0, 1), coincide, p, d));
  EXPECT_FALSE(coincide);
}

TEST(IntersectKernels, LinesIn2dAnd3d) {
  bool coincide = true;
  OdGePoint3d p;
  ASSERT_TRUE(odGeIntersectLines3d(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGePoint3d(3, -4, 0),
                                   OdGeVector3d(0, 2, 0), coincide, p));
  expectPoint(p, 3, 0, 0);
  // Skew lines 1 apart do not meet.
  EXPECT_FALSE(odGeIntersectLines3d(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGePoint3d(3, -4, 1),
                                    OdGeVector3d(0, 2, 0), coincide, p));
  EXPECT_TRUE(odGeIntersectLines3d(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGePoint3d(7, 0, 0),
                                   OdGeVector3d(-3, 0, 0), coincide, p));
  EXPECT_TRUE(coincide);
  EXPECT_FALSE(odGeIntersectLines3d(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGePoint3d(0, kNaN, 0),
                                    OdGeVector3d(0, 1, 0), coincide, p));

  OdGePoint2d q;
  ASSERT_TRUE(
      odGeIntersectLines2d(OdGePoint2d(0, 0), OdGeVector2d(1, 1), OdGePoint2d(4, 0), OdGeVector2d(-1, 1), coincide, q));
  expectPoint(q, 2, 2);
  EXPECT_FALSE(
      odGeIntersectLines2d(OdGePoint2d(0, 0), OdGeVector2d(1, 0), OdGePoint2d(0, 1), OdGeVector2d(2, 0), coincide, q));
  EXPECT_FALSE(coincide);

  EXPECT_TRUE(
      odGeLinesCoincide(OdGePoint3d(1, 1, 1), OdGePoint3d(3, 3, 3), OdGeVector3d(1, 1, 1), OdGeVector3d(-2, -2, -2)));
  EXPECT_FALSE(
      odGeLinesCoincide(OdGePoint3d(1, 1, 1), OdGePoint3d(3, 3, 4), OdGeVector3d(1, 1, 1), OdGeVector3d(1, 1, 1)));
  EXPECT_FALSE(
      odGeLinesCoincide(OdGePoint3d(1, 1, 1), OdGePoint3d(1, 1, 1), OdGeVector3d(0, 0, 0), OdGeVector3d(1, 1, 1)));
}

TEST(IntersectKernels, PointTestsWithoutErrorReports) {
  EXPECT_TRUE(odGeIsPointOnLine(OdGePoint3d(5, 1e-11, 0), OdGePoint3d(0, 0, 0), OdGeVector3d(3, 0, 0), 1e-10));
  EXPECT_FALSE(odGeIsPointOnLine(OdGePoint3d(5, 1e-3, 0), OdGePoint3d(0, 0, 0), OdGeVector3d(3, 0, 0), 1e-10));
  // A zero direction stands for the line's point.
  EXPECT_TRUE(odGeIsPointOnLine(OdGePoint3d(1, 2, 3), OdGePoint3d(1, 2, 3), OdGeVector3d(0, 0, 0), 1e-10));
  EXPECT_FALSE(odGeIsPointOnLine(OdGePoint3d(1, 2, 4), OdGePoint3d(1, 2, 3), OdGeVector3d(0, 0, 0), 1e-10));
  OdGePoint3d foot;
  odGeProjectPointOnLine(foot, OdGePoint3d(2, 7, 1), OdGePoint3d(0, 0, 1), OdGeVector3d(0, 0.5, 0), 1e-10);
  expectPoint(foot, 0, 7, 1);
  odGeProjectPointOnLine(foot, OdGePoint3d(2, 7, 1), OdGePoint3d(4, 4, 4), OdGeVector3d(), 1e-10);
  expectPoint(foot, 4, 4, 4);
  const double s = std::sqrt(0.5);
  EXPECT_TRUE(odGeIsPointOnCircle(OdGePoint3d(2 * s, 2 * s, 5), OdGePoint3d(0, 0, 5), OdGeVector3d(0, 0, 3), 2, 1e-9));
  EXPECT_FALSE(odGeIsPointOnCircle(OdGePoint3d(2, 0, 5.1), OdGePoint3d(0, 0, 5), OdGeVector3d(0, 0, 1), 2, 1e-9));
  EXPECT_FALSE(odGeIsPointOnCircle(OdGePoint3d(2, 0, 5), OdGePoint3d(0, 0, 5), OdGeVector3d(), 2, 1e-9));
}

TEST(IntersectKernels, LinePlaneParallelWithZeroToleranceIsFalse) {
  // Through the ellipse-plane kernel's flat-ellipse path and the circle-plane
  // kernel: parallel input with the zero tolerance gives no point.
  bool flag = true;
  OdGePoint3d pts[2];
  int count = 5;
  EXPECT_FALSE(odGeIntersectEllipsePlane(OdGePoint3d(0, 0, 1), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0),
                                         OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 3.0, 0.0,
                                         flag, pts, count, kZeroTol));
  EXPECT_EQ(count, 0);
}

TEST(IntersectKernels, BoxClipping) {
  double range[2] = {0, 0};
  ASSERT_TRUE(odGeClipLineByBox3d(OdGePoint3d(-5, 0.5, 0.5), OdGeVector3d(1, 0, 0), OdGePoint3d(0, 0, 0),
                                  OdGePoint3d(1, 1, 1), range));
  EXPECT_DOUBLE_EQ(range[0], 5.0);
  EXPECT_DOUBLE_EQ(range[1], 6.0);
  EXPECT_FALSE(odGeClipLineByBox3d(OdGePoint3d(-5, 2, 0.5), OdGeVector3d(1, 0, 0), OdGePoint3d(0, 0, 0),
                                   OdGePoint3d(1, 1, 1), range));
  // A diagonal through the square's corners, backwards.
  ASSERT_TRUE(
      odGeClipLineByBox2d(OdGePoint2d(3, 3), OdGeVector2d(-1, -1), OdGePoint2d(0, 0), OdGePoint2d(2, 2), range));
  EXPECT_DOUBLE_EQ(range[0], 1.0);
  EXPECT_DOUBLE_EQ(range[1], 3.0);
  EXPECT_TRUE(
      odGeClipLineByBox2d(OdGePoint2d(3, 3), OdGeVector2d(-1, -1), OdGePoint2d(0, 0), OdGePoint2d(2, 2), nullptr));
  EXPECT_FALSE(
      odGeClipLineByBox2d(OdGePoint2d(kNaN, 3), OdGeVector2d(-1, -1), OdGePoint2d(0, 0), OdGePoint2d(2, 2), range));
  double lo = 0, hi = 1;
  EXPECT_FALSE(odGeClipParamRange(0.0, 1.0, lo, hi, 1e-10));
  EXPECT_TRUE(odGeClipParamRange(2.0, 1.0, lo, hi, 1e-10));
  EXPECT_DOUBLE_EQ(lo, 0.5);
}

TEST(IntersectKernels, CircleAndPlane) {
  bool inPlane = true;
  OdGePoint3d pts[2];
  int count = 0;
  // Circle of radius 2 in the xz plane about the origin; the plane z = 1.
  ASSERT_TRUE(odGeIntersectCirclePlane(OdGePoint3d(0, 0, 1), OdGeVector3d(0, 0, 1), OdGePoint3d(0, 0, 0),
                                       OdGeVector3d(0, 1, 0), 2.0, inPlane, pts, count));
  EXPECT_FALSE(inPlane);
  ASSERT_EQ(count, 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(pts[i].z, 1.0, 1e-12);
    EXPECT_NEAR(pts[i].y, 0.0, 1e-12);
    EXPECT_NEAR(std::fabs(pts[i].x), std::sqrt(3.0), 1e-12);
  }
  EXPECT_NEAR(pts[0].x, -pts[1].x, 1e-12);
  // Touching at the top and missing above it.
  ASSERT_TRUE(odGeIntersectCirclePlane(OdGePoint3d(0, 0, 2), OdGeVector3d(0, 0, 1), OdGePoint3d(0, 0, 0),
                                       OdGeVector3d(0, 1, 0), 2.0, inPlane, pts, count));
  ASSERT_EQ(count, 1);
  expectPoint(pts[0], 0, 0, 2);
  EXPECT_FALSE(odGeIntersectCirclePlane(OdGePoint3d(0, 0, 3), OdGeVector3d(0, 0, 1), OdGePoint3d(0, 0, 0),
                                        OdGeVector3d(0, 1, 0), 2.0, inPlane, pts, count));
  // In the plane, and zero normals.
  EXPECT_TRUE(odGeIntersectCirclePlane(OdGePoint3d(5, 5, 0), OdGeVector3d(0, 0, 1), OdGePoint3d(0, 0, 0),
                                       OdGeVector3d(0, 0, -1), 2.0, inPlane, pts, count));
  EXPECT_TRUE(inPlane);
  EXPECT_FALSE(odGeIntersectCirclePlane(OdGePoint3d(5, 5, 0), OdGeVector3d(), OdGePoint3d(0, 0, 0),
                                        OdGeVector3d(0, 0, -1), 2.0, inPlane, pts, count));
}

TEST(IntersectKernels, LineAndEllipseLocal) {
  OdGePoint2d pts[2], tangentPoint;
  int count = 0;
  bool tangent = true;
  // x² + 4y² = 4.
  ASSERT_TRUE(
      odGeIntersectLineEllipseLocal(OdGePoint2d(0, 0), OdGeVector2d(1, 0), 2, 2, &tangentPoint, tangent, pts, count));
  EXPECT_FALSE(tangent);
  ASSERT_EQ(count, 2);
  expectPoint(pts[0], -2, 0);
  expectPoint(pts[1], 2, 0);
  odGeIntersectLineEllipseLocal(OdGePoint2d(0, 1), OdGeVector2d(1, 0), 2, 2, &tangentPoint, tangent, pts, count);
  EXPECT_TRUE(tangent);
  expectPoint(tangentPoint, 0, 1);
  // A zero direction off the ellipse: false; on the ellipse: the point.
  EXPECT_FALSE(
      odGeIntersectLineEllipseLocal(OdGePoint2d(5, 5), OdGeVector2d(0, 0), 2, 2, &tangentPoint, tangent, pts, count));
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(odGeIntersectLineEllipseLocal(OdGePoint2d(0, 1), OdGeVector2d(0, 0), 2, 2, nullptr, tangent, pts, count));
  EXPECT_EQ(count, 1);
  // A slanted line: both points satisfy the ellipse equation.
  ASSERT_TRUE(odGeIntersectLineEllipseLocal(OdGePoint2d(0.3, -0.2), OdGeVector2d(0.6, 0.8), 2, 2, nullptr, tangent, pts,
                                            count));
  for (int i = 0; i < 2; ++i) EXPECT_NEAR(pts[i].x * pts[i].x + 4 * pts[i].y * pts[i].y, 4.0, 1e-12);
  // Missing the ellipse.
  EXPECT_FALSE(
      odGeIntersectLineEllipseLocal(OdGePoint2d(0, 3), OdGeVector2d(1, 0), 2, 2, nullptr, tangent, pts, count));
}

TEST(IntersectKernels, LineAndCircle2dAndEllipseInFrames) {
  OdGePoint2d pts[2], tp;
  int count = 0;
  bool tangent = false;
  ASSERT_TRUE(odGeIntersectLineCircle2d(OdGePoint2d(-10, 4), OdGeVector2d(1, 0), OdGePoint2d(1, 1), 5, &tp, tangent,
                                        pts, count));
  expectPoint(pts[0], -3, 4);
  expectPoint(pts[1], 5, 4);
  odGeIntersectLineCircle2d(OdGePoint2d(-10, 6), OdGeVector2d(1, 0), OdGePoint2d(1, 1), 5, &tp, tangent, pts, count);
  EXPECT_TRUE(tangent);
  expectPoint(tp, 1, 6);
  EXPECT_FALSE(
      odGeIntersectLineCircle2d(OdGePoint2d(1, 6), OdGeVector2d(), OdGePoint2d(1, 1), 5, &tp, tangent, pts, count));
  EXPECT_EQ(count, 1);

  // Ellipse centred at (10, 20, 30), major axis along y (radius 4), minor along
  // z (radius 2); the line x = 10, z = 30 runs along y.
  OdGePoint3d p3[2];
  ASSERT_TRUE(odGeIntersectLineEllipse3d(OdGePoint3d(10, 0, 30), OdGeVector3d(0, 1, 0), OdGePoint3d(10, 20, 30),
                                         OdGeVector3d(0, 1, 0), OdGeVector3d(0, 0, 1), 4, 2, nullptr, tangent, p3,
                                         count));
  ASSERT_EQ(count, 2);
  expectPoint(p3[0], 10, 16, 30);
  expectPoint(p3[1], 10, 24, 30);
  ASSERT_TRUE(odGeIntersectLineEllipse2d(OdGePoint2d(10, 0), OdGeVector2d(0, 1), OdGePoint2d(10, 20),
                                         OdGeVector2d(0, 1), OdGeVector2d(-1, 0), 4, 2, nullptr, tangent, pts, count));
  expectPoint(pts[0], 10, 16);
  expectPoint(pts[1], 10, 24);
}

TEST(IntersectKernels, CirclesInSpace) {
  OdGePoint3d pts[2];
  int count = 0;
  bool coincide = true;
  // Unit circle in xy about the origin and the circle of radius 0.5 in xz
  // about (0.5, 0, 0): they touch at (1, 0, 0).
  ASSERT_TRUE(odGeIntersectCircles3d(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0),
                                     OdGeVector3d(0, 0, 1), 1.0, OdGePoint3d(0.5, 0, 0), OdGeVector3d(1, 0, 0),
                                     OdGeVector3d(0, 0, 1), OdGeVector3d(0, -1, 0), 0.5, pts, count, coincide));
  ASSERT_GE(count, 1);
  expectPoint(pts[0], 1, 0, 0, 1e-9);
  // Sphere of radius 2: the circles z = 0 (radius 2) and x = 0 (radius 2) meet
  // at (0, ±2, 0).
  ASSERT_TRUE(odGeIntersectCircles3d(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0),
                                     OdGeVector3d(0, 0, 1), 2.0, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 0),
                                     OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 2.0, pts, count, coincide));
  ASSERT_EQ(count, 2);
  EXPECT_NEAR(std::fabs(pts[0].y), 2.0, 1e-12);
  EXPECT_NEAR(pts[0].y, -pts[1].y, 1e-12);
  // Coplanar pair in z = 3 through the parallel branch.
  ASSERT_TRUE(odGeIntersectCircles3d(OdGePoint3d(0, 0, 3), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0),
                                     OdGeVector3d(0, 0, 1), 5.0, OdGePoint3d(8, 0, 3), OdGeVector3d(1, 0, 0),
                                     OdGeVector3d(0, 1, 0), OdGeVector3d(0, 0, 1), 5.0, pts, count, coincide));
  ASSERT_EQ(count, 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(pts[i].x, 4.0, 1e-12);
    EXPECT_NEAR(std::fabs(pts[i].y), 3.0, 1e-12);
    EXPECT_NEAR(pts[i].z, 3.0, 1e-12);
  }
  // A zero normal.
  EXPECT_FALSE(odGeIntersectCircles3d(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0),
                                      OdGeVector3d(), 2.0, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 0),
                                      OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 2.0, pts, count, coincide));
}

TEST(IntersectKernels, EllipseAndPlane) {
  OdGePoint3d pts[2];
  int count = 0;
  bool coplanar = true;
  // Ellipse in z = 0, semi-axes 4 (x) and 2 (y); the plane x = 2.
  ASSERT_TRUE(odGeIntersectEllipsePlane(OdGePoint3d(2, 0, 0), OdGeVector3d(0, 1, 0), OdGeVector3d(0, 0, 1),
                                        OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 4, 2,
                                        coplanar, pts, count));
  EXPECT_FALSE(coplanar);
  ASSERT_EQ(count, 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(pts[i].x, 2.0, 1e-12);
    EXPECT_NEAR(std::fabs(pts[i].y), std::sqrt(3.0), 1e-12);  // (2/4)² + (y/2)² = 1
  }
  // Tangent plane x = 4: one point.
  ASSERT_TRUE(odGeIntersectEllipsePlane(OdGePoint3d(4, 0, 0), OdGeVector3d(0, 1, 0), OdGeVector3d(0, 0, 1),
                                        OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 4, 2,
                                        coplanar, pts, count));
  ASSERT_EQ(count, 1);
  expectPoint(pts[0], 4, 0, 0);
  // The plane of the ellipse itself.
  ASSERT_TRUE(odGeIntersectEllipsePlane(OdGePoint3d(7, 7, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0),
                                        OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 4, 2,
                                        coplanar, pts, count));
  EXPECT_TRUE(coplanar);
  // A flat ellipse (minor radius 0) is a segment: the plane x = 3 cuts it once,
  // the plane x = 5 misses it.
  ASSERT_TRUE(odGeIntersectEllipsePlane(OdGePoint3d(3, 0, 0), OdGeVector3d(0, 1, 0), OdGeVector3d(0, 0, 1),
                                        OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 4, 0,
                                        coplanar, pts, count));
  ASSERT_EQ(count, 1);
  expectPoint(pts[0], 3, 0, 0);
  EXPECT_FALSE(odGeIntersectEllipsePlane(OdGePoint3d(5, 0, 0), OdGeVector3d(0, 1, 0), OdGeVector3d(0, 0, 1),
                                         OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 4, 0,
                                         coplanar, pts, count));
  // A point-sized ellipse on the plane.
  ASSERT_TRUE(odGeIntersectEllipsePlane(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0),
                                        OdGePoint3d(1, 1, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 0, 0,
                                        coplanar, pts, count));
  ASSERT_EQ(count, 1);
  expectPoint(pts[0], 1, 1, 0);
}

}  // namespace
