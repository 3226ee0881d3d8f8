#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCircArc3dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeEllipArc3dImpl.h"

namespace {

constexpr double kPi = 3.141592653589793;

void expectPoint(const OdGePoint3d& p, double x, double y, double z, double eps = 1e-12) {
  EXPECT_NEAR(p.x, x, eps);
  EXPECT_NEAR(p.y, y, eps);
  EXPECT_NEAR(p.z, z, eps);
}

void expectVector(const OdGeVector3d& v, double x, double y, double z, double eps = 1e-12) {
  EXPECT_NEAR(v.x, x, eps);
  EXPECT_NEAR(v.y, y, eps);
  EXPECT_NEAR(v.z, z, eps);
}

OdGeEllipArc3dImpl ellipse(const OdGePoint3d& c, double R, double r, double s = 0, double e = 2 * kPi) {
  OdGeEllipArc3dImpl a;
  a.set(c, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, R, r, s, e);
  return a;
}

OdGeMatrix3d shearXByY() {
  OdGeMatrix3d m;
  m[0][1] = 1.0;  // x' = x + y
  return m;
}

size_t samples(const OdGeCurve3dImpl& c, double from, double to, double deviation) {
  OdGePoint3dArray pts;
  c.appendSamplePoints(from, to, deviation, pts, nullptr);
  return pts.size();
}

}  // namespace

TEST(OdGeEllipArc3dImpl, DefaultIsUnitCircle) {
  OdGeEllipArc3dImpl a;
  EXPECT_EQ(a.type(), OdGe::kEllipArc3d);
  EXPECT_TRUE(a.isKindOf(OdGe::kCurve3d));
  EXPECT_FALSE(a.isKindOf(OdGe::kCircArc3d));
  EXPECT_EQ(a.startParam(), 0.0);
  EXPECT_EQ(a.endParam(), 2 * kPi);
  expectPoint(a.evalPoint(0), 1, 0, 0);
  expectPoint(a.evalPoint(kPi / 2), 0, 1, 0);
  EXPECT_TRUE(a.isClosed());
  double period = 0;
  EXPECT_TRUE(a.isPeriodic(period));
  EXPECT_EQ(period, 2 * kPi);
}

TEST(OdGeEllipArc3dImpl, EvaluationAndParameterOfPoint) {
  OdGeEllipArc3dImpl a = ellipse(OdGePoint3d(1, 2, 3), 3, 2);
  OdGeVector3dArray d;
  const OdGePoint3d p = a.evalPointDerivs(kPi / 3, 3, d);
  expectPoint(p, 2.5, 3.732050807568877, 3);
  ASSERT_EQ(d.size(), 3u);
  expectVector(d[0], -2.598076211353316, 1, 0);
  expectVector(d[1], -1.5, -1.7320508075688772, 0);  // -(P - C)
  expectVector(d[2], 2.598076211353316, -1, 0);
  // Derivatives repeat with period four.
  OdGeVector3d v[9];
  a.evaluate(0.7, 8, v);
  expectVector(v[8], v[4].x, v[4].y, v[4].z);
  expectVector(v[4] + (OdGePoint3d(1, 2, 3) - OdGePoint3d::kOrigin), v[0].x, v[0].y, v[0].z);
  EXPECT_NEAR(a.paramOfPoint(p), kPi / 3, 1e-14);
  EXPECT_EQ(a.paramOfPoint(OdGePoint3d(1, 2, 7)), 0.0);  // on the axis line

  // Oblique axes after a shear: the reciprocal basis finds the parameter.
  a.transformBy(shearXByY());
  expectPoint(a.evalPoint(kPi / 3), 6.232050807568877, 3.732050807568877, 3);
  EXPECT_GT(std::fabs(a.majorAxis().dotProduct(a.minorAxis())), 0.1);
  EXPECT_NEAR(a.paramOfPoint(OdGePoint3d(6.232050807568877, 3.732050807568877, 3)), kPi / 3, 1e-12);
  for (double t : {0.1, 1.7, 3.0, 4.4, 6.0}) EXPECT_NEAR(a.paramOfPoint(a.evalPoint(t)), t, 1e-12) << t;
  EXPECT_TRUE(a.isOnPoint(a.evalPoint(2.0)));
  EXPECT_FALSE(a.isOnPoint(a.evalPoint(2.0) + OdGeVector3d(0, 0, 1e-3)));
}

TEST(OdGeEllipArc3dImpl, FlattenedEllipseKeepsFiniteParameters) {
  OdGeEllipArc3dImpl a;
  OdGeMatrix3d flatten;
  flatten[1][1] = 0.0;  // y -> 0
  a.transformBy(flatten);
  EXPECT_EQ(a.minorRadius(), 0.0);
  for (double x : {0.5, -0.25, 1.0, -1.0}) {
    const double t = a.paramOfPoint(OdGePoint3d(x, 0, 0));
    ASSERT_TRUE(std::isfinite(t));
    expectPoint(a.evalPoint(t), x, 0, 0);
  }
}

TEST(OdGeEllipArc3dImpl, SetFoldsSignsAndAngles) {
  OdGeEllipArc3dImpl a;
  a.set(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, -2, 1, 0, kPi);
  EXPECT_EQ(a.majorRadius(), 2.0);
  expectVector(a.majorAxis(), -1, 0, 0);
  expectPoint(a.evalPoint(0), -2, 0, 0);
  a.setAngles(1, 0);
  EXPECT_EQ(a.startParam(), 1.0);
  EXPECT_DOUBLE_EQ(a.endParam(), 2 * kPi);
  a.setAngles(2 * kPi, 0);
  EXPECT_EQ(a.startParam(), 2 * kPi);
  EXPECT_EQ(a.endParam(), 2 * kPi);
  ASSERT_TRUE(a.setInterval(OdGeInterval(3, 1)));
  EXPECT_EQ(a.startParam(), 3.0);
  EXPECT_DOUBLE_EQ(a.endParam(), 1 + 2 * kPi);
  EXPECT_FALSE(a.setInterval(OdGeInterval(true, 0.0)));
  EXPECT_EQ(a.startParam(), 3.0);
}

TEST(OdGeEllipArc3dImpl, ParameterFoldingNearestEnd) {
  OdGeEllipArc3dImpl a = ellipse(OdGePoint3d(), 2, 1, 0, kPi);
  EXPECT_NEAR(a.paramOfPoint(a.evalPoint(-0.5)), -0.5, 1e-14);
  OdGeEllipArc3dImpl b = ellipse(OdGePoint3d(), 2, 1, 0, 2);
  EXPECT_NEAR(b.paramOfPoint(b.evalPoint(2.2)), 2.2, 1e-14);
  EXPECT_EQ(b.paramOfPoint(OdGePoint3d()), 0.0);
}

TEST(OdGeEllipArc3dImpl, ReverseParamRunsBackwards) {
  OdGeEllipArc3dImpl a = ellipse(OdGePoint3d(1, 1, 0), 3, 2, 0.5, 2.5);
  const OdGeEllipArc3dImpl orig = a;
  a.reverseParam();
  for (double t : {0.5, 1.2, 2.5}) {
    const OdGePoint3d p = orig.evalPoint(0.5 + 2.5 - t);
    expectPoint(a.evalPoint(t), p.x, p.y, p.z);
  }
  EXPECT_LE(std::fabs(a.paramToAngle()), kPi);
  a.reverseParam();
  expectVector(a.majorAxis(), 1, 0, 0);
  expectPoint(a.evalPoint(1.0), orig.evalPoint(1.0).x, orig.evalPoint(1.0).y, 0);
}

TEST(OdGeEllipArc3dImpl, SamplingCounts) {
  OdGeEllipArc3dImpl unit;
  struct {
    double deviation;
    size_t points;
  } cases[] = {{0.0, 34}, {1e-7, 1001}, {-1.0, 10}, {3.0, 10}, {2.0, 6}, {0.01, 24}};
  for (const auto& c : cases) EXPECT_EQ(samples(unit, 0, 2 * kPi, c.deviation), c.points) << c.deviation;
  // The segment count is capped: many turns give 1501 points at most.
  EXPECT_EQ(samples(unit, 0, 1000 * kPi, 1e-7), 1501u);
  OdGePoint3dArray pts;
  unit.appendSamplePoints(0, 2 * kPi, 0, pts, nullptr);
  expectPoint(pts.last(), 1, 0, 0, 1e-14);

  // R = 2, r = 1 over a quarter: 9 points on x^2/4 + y^2 = 1, parameters by addition.
  OdGeEllipArc3dImpl e = ellipse(OdGePoint3d(), 2, 1);
  OdGeDoubleArray params;
  pts.clear();
  e.appendSamplePoints(0, kPi / 2, 0.01, pts, &params);
  ASSERT_EQ(pts.size(), 9u);
  ASSERT_EQ(params.size(), 9u);
  for (const OdGePoint3d& p : pts) EXPECT_NEAR(p.x * p.x / 4 + p.y * p.y, 1.0, 1e-14);
  EXPECT_NEAR(params.last(), kPi / 2, 1e-15);

  // Both radii zero: 33 copies of the centre.
  OdGeEllipArc3dImpl z = ellipse(OdGePoint3d(4, 5, 6), 0, 0);
  pts.clear();
  z.appendSamplePoints(0, 2 * kPi, 0.1, pts, nullptr);
  ASSERT_EQ(pts.size(), 33u);
  expectPoint(pts[17], 4, 5, 6);
}

TEST(OdGeEllipArc3dImpl, SamplingHostileInput) {
  OdGeEllipArc3dImpl unit;
  OdGePoint3dArray pts;
  unit.appendSamplePoints(0, 2 * kPi, std::nan(""), pts, nullptr);
  EXPECT_LE(pts.size(), 1501u);
  for (const OdGePoint3d& p : pts) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  pts.clear();
  unit.appendSamplePoints(0, INFINITY, 0.1, pts, nullptr);
  unit.appendSamplePoints(std::nan(""), 1, 0.1, pts, nullptr);
  EXPECT_TRUE(pts.isEmpty());
  // A far-away interval: set without looping, sampling bounded.
  OdGeEllipArc3dImpl e;
  e.setInterval(OdGeInterval(1e20, 0));
  EXPECT_LE(e.startParam(), e.endParam());
  pts.clear();
  e.appendSamplePoints(e.startParam(), e.endParam(), 0.1, pts, nullptr);
  EXPECT_LE(pts.size(), 1501u);
}

TEST(OdGeEllipArc3dImpl, LengthsAndArea) {
  OdGeEllipArc3dImpl e = ellipse(OdGePoint3d(), 2, 1);
  // Reference values from Simpson's rule with 200000 panels. The integrator
  // accepts a piece when 1/256 of its refinement change is within the
  // accuracy, so its relative error is some tens of times the accuracy.
  EXPECT_NEAR(e.length(1e-10), 9.688448220547675, 9.69 * 1e-8);
  EXPECT_NEAR(e.lengthBetween(kPi / 2, 0), 2.4221120551369, 2.43 * 1e-8);
  EXPECT_NEAR(e.lengthBetween(0, 2 * kPi, 1e-12), 9.688448220547675, 9.69 * 1e-10);
  OdGeEllipArc3dImpl c = ellipse(OdGePoint3d(), 2, 2);
  EXPECT_DOUBLE_EQ(c.lengthBetween(0, 2 * kPi), 4 * kPi);
  EXPECT_DOUBLE_EQ(c.lengthBetween(2 * kPi, 0), 4 * kPi);
  double area = 0;
  OdGeEllipArc3dImpl f = ellipse(OdGePoint3d(), 3, 2);
  ASSERT_TRUE(f.area(0, kPi / 2, area));
  EXPECT_NEAR(area, 1.7123889803846897, 1e-15);
  OdGeEllipArc3dImpl unit;
  ASSERT_TRUE(unit.area(0, kPi, area));
  EXPECT_NEAR(area, kPi / 2, 1e-15);
  EXPECT_FALSE(unit.area(0, 7, area));
  // A shear keeps areas: the half ellipse stays 3 pi.
  f.transformBy(shearXByY());
  ASSERT_TRUE(f.area(0, kPi, area));
  EXPECT_NEAR(area, 3 * kPi, 1e-12);
}

TEST(OdGeEllipArc3dImpl, ExtentsOfRotatedEllipse) {
  OdGeEllipArc3dImpl e = ellipse(OdGePoint3d(), 2, 1);
  e.rotateBy(kPi / 6, OdGeVector3d::kZAxis);
  OdGeExtents3d ext;
  e.getGeomExtents(ext, OdGeInterval());
  expectPoint(ext.minPoint(), -1.8027756377319946, -1.3228756555322954, 0);
  expectPoint(ext.maxPoint(), 1.8027756377319946, 1.3228756555322954, 0);
  const OdGeExtents3d exact = e.getExactExtents();
  expectPoint(exact.minPoint(), -1.8027756377319946, -1.3228756555322954, 0);
  expectPoint(exact.maxPoint(), 1.8027756377319946, 1.3228756555322954, 0);
  // A quarter arc of the unrotated ellipse: from (2, 0) to (0, 1).
  OdGeEllipArc3dImpl q = ellipse(OdGePoint3d(), 2, 1, 0, kPi / 2);
  q.getGeomExtents(ext, OdGeInterval());
  expectPoint(ext.minPoint(), 0, 0, 0);
  expectPoint(ext.maxPoint(), 2, 1, 0);
  // With a matrix the extents are those in that matrix's coordinates.
  const OdGeMatrix3d shift = OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0));
  q.getGeomExtents(ext, OdGeInterval(), &shift);
  expectPoint(ext.minPoint(), -10, 0, 0);
}

TEST(OdGeEllipArc3dImpl, BoundBlocks) {
  OdGeEllipArc3dImpl unit;
  OdGeBoundBlock3dImpl b;
  unit.boundBlockInRange(b, OdGeInterval(0, 2 * kPi));
  OdGePoint3d base;
  OdGeVector3d s1, s2, s3;
  b.getBaseAndSides(base, s1, s2, s3);
  expectPoint(base, -1 - 1e-8, -1 - 1e-8, -1e-8, 1e-15);
  expectVector(s1, 2 + 2e-8, 0, 0, 1e-15);
  expectVector(s2, 0, 2 + 2e-8, 0, 1e-15);
  expectVector(s3, 0, 0, 2e-8, 1e-20);
  try {
    unit.boundBlockInRange(b, OdGeInterval(true, 0.0));
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInfinite);
  }
  // Pieces: every sample point lies in the block, and the block is tight.
  const OdGeEllipArc3dImpl arcs[] = {ellipse(OdGePoint3d(1, 2, 0), 1, 1), ellipse(OdGePoint3d(1, 2, 0), 3, 1)};
  const double ranges[][2] = {{0.2, 1.0}, {0.5, 4.0}, {0, kPi}, {-1, 0.3}};
  for (const auto& a : arcs) {
    for (const auto& rg : ranges) {
      a.boundBlockInRange(b, OdGeInterval(rg[0], rg[1]));
      EXPECT_FALSE(b.isBox());
      OdGePoint3dArray pts;
      a.appendSamplePoints(rg[0], rg[1], 1e-6, pts, nullptr);
      for (const OdGePoint3d& p : pts) EXPECT_TRUE(b.contains(p, OdGeTolerance(0, 1e-12))) << rg[0] << " " << rg[1];
      b.getBaseAndSides(base, s1, s2, s3);
      // The block's area is below that of the piece's axis-aligned box plus slack.
      OdGeExtents3d ext;
      a.getGeomExtents(ext, OdGeInterval(rg[0], rg[1]));
      const OdGeVector3d diag = ext.maxPoint() - ext.minPoint();
      EXPECT_LE(s1.crossProduct(s2).length(), diag.x * diag.y * 1.5 + 1e-6);
    }
  }
  // Oblique axes: still contains the curve.
  OdGeEllipArc3dImpl sheared = ellipse(OdGePoint3d(), 2, 1);
  sheared.transformBy(shearXByY());
  sheared.boundBlockInRange(b, OdGeInterval(0.3, 2.0));
  OdGePoint3dArray pts;
  sheared.appendSamplePoints(0.3, 2.0, 1e-6, pts, nullptr);
  for (const OdGePoint3d& p : pts) EXPECT_TRUE(b.contains(p, OdGeTolerance(0, 1e-9)));
  // The axis-aligned form.
  unit.orthoBoundBlockInRange(b, OdGeInterval(0, kPi / 2));
  EXPECT_TRUE(b.isBox());
  expectPoint(b.minPoint(), -1e-8, -1e-8, -1e-8, 1e-15);
  expectPoint(b.maxPoint(), 1 + 1e-8, 1 + 1e-8, 1e-8, 1e-15);
}

TEST(OdGeEllipArc3dImpl, SplitAndDegenerate) {
  OdGeEllipArc3dImpl unit;
  OdGeCurve3dImpl *p1 = nullptr, *p2 = nullptr;
  unit.getSplitCurves(1e-11, p1, p2);
  EXPECT_EQ(p1, nullptr);
  EXPECT_EQ(p2, nullptr);
  unit.getSplitCurves(kPi + 4 * kPi, p1, p2);  // brought into the range by whole turns
  ASSERT_NE(p1, nullptr);
  ASSERT_NE(p2, nullptr);
  std::unique_ptr<OdGeCurve3dImpl> a(p1), b(p2);
  OdGeInterval i1, i2;
  a->getInterval(i1);
  b->getInterval(i2);
  EXPECT_TRUE(i1 == OdGeInterval(0, kPi));
  EXPECT_TRUE(i2 == OdGeInterval(kPi, 2 * kPi));
  EXPECT_EQ(a->type(), OdGe::kEllipArc3d);
  a.reset();
  b.reset();
  // Freed blocks wait on the pool's poisoned free list, where the leak checker
  // does not look: give them back to the system.
  odGeHeapReleaseCachedBlocks();

  OdGe::EntityKind kind = OdGe::kEntity3d;
  EXPECT_TRUE(ellipse(OdGePoint3d(), 0, 1, 0, kPi).isDegenerate(kind));
  EXPECT_EQ(kind, OdGe::kLineSeg3d);
  EXPECT_TRUE(ellipse(OdGePoint3d(), 0, 0).isDegenerate(kind));
  EXPECT_EQ(kind, OdGe::kPosition3d);
  EXPECT_TRUE(ellipse(OdGePoint3d(), 1, 1, 2, 2).isDegenerate(kind));
  EXPECT_EQ(kind, OdGe::kPosition3d);
  EXPECT_TRUE(ellipse(OdGePoint3d(), 1, 1e-9).isDegenerate(kind, OdGeTolerance(1e-10, 1e-6)));
  EXPECT_EQ(kind, OdGe::kLineSeg3d);
  kind = OdGe::kEntity3d;
  EXPECT_FALSE(unit.isDegenerate(kind));
  EXPECT_EQ(kind, OdGe::kEntity3d);
}

TEST(OdGeEllipArc3dImpl, TransformsKeepPoints) {
  OdGeEllipArc3dImpl unit;
  OdGeMatrix3d sx;
  sx[0][0] = 2.0;
  unit.transformBy(sx);
  expectVector(unit.majorAxis(), 1, 0, 0);
  expectVector(unit.minorAxis(), 0, 1, 0);
  EXPECT_EQ(unit.majorRadius(), 2.0);
  EXPECT_EQ(unit.minorRadius(), 1.0);
  OdGeEllipArc3dImpl e = ellipse(OdGePoint3d(1, 2, 3), 3, 2, 0.2, 5);
  const OdGeEllipArc3dImpl orig = e;
  OdGeMatrix3d m = OdGeMatrix3d::rotation(0.7, OdGeVector3d(1, 1, 1)) * shearXByY();
  m[2][3] = 5.0;
  e.transformBy(m);
  for (double t : {0.2, 1.0, 3.3, 5.0}) {
    OdGePoint3d p = orig.evalPoint(t);
    p.transformBy(m);
    expectPoint(e.evalPoint(t), p.x, p.y, p.z, 1e-12);
  }
  OdGeEllipArc3dImpl copy = orig;
  EXPECT_TRUE(copy.isEqualTo(orig));
  copy.translateBy(OdGeVector3d(0, 0, 1e-6));
  EXPECT_FALSE(copy.isEqualTo(orig));
  EXPECT_FALSE(orig.isEqualTo(OdGeCircArc3dImpl()));
}

TEST(OdGeEllipArc3dImpl, ClosestPointMatchesDenseSearch) {
  OdGeEllipArc3dImpl plain = ellipse(OdGePoint3d(1, 2, 3), 3, 2);
  OdGeEllipArc3dImpl sheared = plain;
  sheared.transformBy(shearXByY());
  OdGeEllipArc3dImpl piece = ellipse(OdGePoint3d(), 3, 1, 0.5, 2.0);
  const OdGePoint3d targets[] = {OdGePoint3d(6, 5, 3), OdGePoint3d(0, 0, 4), OdGePoint3d(1.2, 2.1, 3),
                                 OdGePoint3d(-9, 0, 0), OdGePoint3d(3, 3, -1)};
  for (const OdGeEllipArc3dImpl* a : {&plain, &sheared, &piece}) {
    for (const OdGePoint3d& p : targets) {
      double t = 0;
      const OdGePoint3d q = a->closestPointTo(nullptr, p, &t, nullptr);
      expectPoint(a->evalPoint(t), q.x, q.y, q.z, 0);
      double best = 1e300;
      const int n = 200000;
      for (int k = 0; k <= n; ++k) {
        const double s = a->startParam() + (a->endParam() - a->startParam()) * k / n;
        best = std::min(best, a->evalPoint(s).distanceTo(p));
      }
      EXPECT_LE(q.distanceTo(p), best + 1e-12);
      EXPECT_GE(q.distanceTo(p), best - 1e-9);
      EXPECT_GE(t, a->startParam());
      EXPECT_LE(t, a->endParam());
    }
  }
}

TEST(OdGeCircArc3dImpl, ConstructionAndAxes) {
  OdGeCircArc3dImpl c(OdGePoint3d(), OdGeVector3d(0, 0, 1), -2);
  EXPECT_EQ(c.type(), OdGe::kCircArc3d);
  EXPECT_TRUE(c.isKindOf(OdGe::kCurve3d));
  EXPECT_EQ(c.radius(), 2.0);
  expectVector(c.refVec(), 1, 0, 0);
  c.setCircle(OdGePoint3d(), OdGeVector3d(0, 0, -1), 1);
  expectVector(c.refVec(), -1, 0, 0);
  expectVector(c.minorAxis(), 0, 1, 0);
  c.setCircle(OdGePoint3d(), OdGeVector3d(1, 0, 0), 1);
  expectVector(c.refVec(), 0, 1, 0);
  expectVector(c.minorAxis(), 0, 0, 1);
  // set: a negative radius turns both axes, keeping the points' circle.
  OdGeCircArc3dImpl s(OdGePoint3d(1, 1, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, -2, 0, kPi);
  EXPECT_EQ(s.radius(), 2.0);
  expectPoint(s.evalPoint(0), -1, 1, 0);
  OdGeCircArc3dImpl k(OdGePoint3d(1, 1, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, -2, 0, kPi, true);
  EXPECT_EQ(k.radius(), -2.0);
  expectPoint(k.evalPoint(kPi / 2), 1, -1, 0);
  // A reference vector along the normal still spans a circle.
  OdGeCircArc3dImpl v(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d(0, 0, 3), 1, 0, 2 * kPi);
  EXPECT_NEAR(v.majorAxis().length(), 1.0, 1e-15);
  EXPECT_NEAR(v.minorAxis().length(), 1.0, 1e-15);
  EXPECT_NEAR(v.evalPoint(0.3).distanceTo(OdGePoint3d()), 1.0, 1e-15);
  EXPECT_NEAR(v.evalPoint(0.3).z, 0.0, 1e-15);
}

TEST(OdGeCircArc3dImpl, ZeroNormalIsReported) {
  EXPECT_THROW(OdGeCircArc3dImpl(OdGePoint3d(), OdGeVector3d(), 1), OdError);
  GeErrorCapture capture(false);
  OdGeCircArc3dImpl c(OdGePoint3d(1, 2, 3), OdGeVector3d(), 1);
  ASSERT_EQ(capture.codes().size(), 1u);
  EXPECT_EQ(capture.codes()[0], eInvalidInput);
  expectPoint(c.evalPoint(1.0), 1, 2, 3);
  EXPECT_EQ(c.paramOfPoint(OdGePoint3d(5, 5, 5)), 0.0);
}

TEST(OdGeCircArc3dImpl, ParameterLengthAndClosestPoint) {
  OdGeCircArc3dImpl c(OdGePoint3d(1, 0, 0), OdGeVector3d::kZAxis, 2);
  EXPECT_EQ(c.paramOfPoint(OdGePoint3d(1, 0, 0)), 0.0);
  EXPECT_EQ(c.paramOfPoint(OdGePoint3d(1, 0, 5)), 0.0);
  EXPECT_NEAR(c.paramOfPoint(OdGePoint3d(1, -3, 7)), 1.5 * kPi, 1e-15);
  EXPECT_DOUBLE_EQ(c.lengthBetween(1, 0), -2.0);
  EXPECT_DOUBLE_EQ(c.paramAtLength(1, 3, true), 2.5);
  EXPECT_DOUBLE_EQ(c.paramAtLength(1, 3, false), -0.5);
  double t = -1;
  const OdGePoint3d q = c.closestPointTo(nullptr, OdGePoint3d(1, 10, 0), &t, nullptr);
  EXPECT_NEAR(t, kPi / 2, 1e-15);
  expectPoint(q, 1, 2, 0);
  // Clamped to a bounded range.
  OdGeInterval range(0, 1);
  c.closestPointTo(nullptr, OdGePoint3d(1, 10, 0), &t, &range);
  EXPECT_EQ(t, 1.0);
  OdGeCircArc3dImpl zero(OdGePoint3d(), OdGeVector3d::kZAxis, 0);
  EXPECT_EQ(zero.paramAtLength(2, 5), 2.0);
}

TEST(OdGeCircArc3dImpl, SamplingCounts) {
  OdGeCircArc3dImpl unit;
  EXPECT_EQ(samples(unit, 0, 2 * kPi, 0.0), 33u);
  EXPECT_EQ(samples(unit, 0, 2 * kPi, -1.0), 33u);
  EXPECT_EQ(samples(unit, 0, 2 * kPi, 1e-7), 1001u);
  EXPECT_EQ(samples(unit, 0, 2 * kPi, 0.5), 9u);
  EXPECT_EQ(samples(unit, 0, 2 * kPi, 0.01), 24u);
  EXPECT_EQ(samples(unit, 0, 6 * kPi, 0.0), 97u);
  OdGeCircArc3dImpl zero(OdGePoint3d(3, 3, 3), OdGeVector3d::kZAxis, 0);
  OdGePoint3dArray pts;
  zero.appendSamplePoints(0, 2 * kPi, 0.1, pts, nullptr);
  ASSERT_EQ(pts.size(), 1u);
  expectPoint(pts[0], 3, 3, 3);
  // Radius 1e6: drift of the recurrence stays small, the end point is reached.
  OdGeCircArc3dImpl big(OdGePoint3d(), OdGeVector3d::kZAxis, 1e6);
  pts.clear();
  OdGeDoubleArray params;
  big.appendSamplePoints(0, 2 * kPi, 1e-3, pts, &params);
  ASSERT_EQ(pts.size(), 1001u);
  for (unsigned i = 0; i < pts.size(); i += 97) EXPECT_NEAR(pts[i].distanceTo(OdGePoint3d()), 1e6, 1e-6);
  EXPECT_NEAR(pts.last().x, 1e6, 1e-6);
  // Hostile ranges: nothing rather than billions of points or a hang.
  OdGeCircArc3dImpl c;
  ASSERT_TRUE(c.setInterval(OdGeInterval(0, 1e300)));
  pts.clear();
  c.getSamplePoints(nullptr, 0.01, pts, nullptr);
  EXPECT_TRUE(pts.isEmpty());
  c.appendSamplePoints(0, std::nan(""), 0.01, pts, nullptr);
  EXPECT_TRUE(pts.isEmpty());
  c.appendSamplePoints(0, 1, std::nan(""), pts, nullptr);
  EXPECT_EQ(pts.size(), 7u);  // NaN deviation counts as zero: ceil(1 / (pi/16)) = 6 segments
}

TEST(OdGeCircArc3dImpl, JoinWith) {
  auto arc = [](double s, double e) {
    return OdGeCircArc3dImpl(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1, s, e);
  };
  OdGeCircArc3dImpl a = arc(0, kPi / 2);
  a.joinWith(arc(kPi / 2, kPi));
  EXPECT_NEAR(a.startParam(), 0, 1e-15);
  EXPECT_NEAR(a.endParam(), kPi, 1e-15);
  OdGeCircArc3dImpl b = arc(0, 1.5 * kPi);
  b.joinWith(arc(1.5 * kPi, 2 * kPi));
  EXPECT_NEAR(b.endParam(), 2 * kPi, 1e-15);
  GeErrorCapture capture(false);
  OdGeCircArc3dImpl c = arc(0, kPi);
  c.joinWith(arc(kPi / 2, 1.5 * kPi));
  OdGeCircArc3dImpl d = arc(0, 1.5 * kPi);
  d.joinWith(arc(1.5 * kPi, 2 * kPi + 1));
  OdGeCircArc3dImpl e = arc(0, kPi);
  e.joinWith(OdGeCircArc3dImpl(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 2, kPi, 2 * kPi));
  ASSERT_EQ(capture.codes().size(), 3u);
  for (OdResult r : capture.codes()) EXPECT_EQ(r, eInvalidInput);
  EXPECT_EQ(c.endParam(), kPi);
  EXPECT_EQ(d.endParam(), 1.5 * kPi);
}

TEST(OdGeCircArc3dImpl, OnTestsAndFolding) {
  OdGeCircArc3dImpl c(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1, 0, kPi / 2);
  EXPECT_TRUE(c.isOnPoint(OdGePoint3d(std::cos(1.0), std::sin(1.0), 0)));
  EXPECT_FALSE(c.isOnPoint(OdGePoint3d(std::cos(2.0), std::sin(2.0), 0)));
  EXPECT_TRUE(c.isOnPoint(OdGePoint3d(1, 0, 0)));
  EXPECT_TRUE(c.isOnAtParam(1.0 + 2 * kPi));
  EXPECT_FALSE(c.isOnAtParam(3.0));
  c.isOnAtParam(1e300);  // answers without looping
  c.isOnAtParam(std::nan(""));
  double t = 0;
  EXPECT_TRUE(c.isOnWithParam(nullptr, OdGePoint3d(0, 1, 0), t));
  EXPECT_NEAR(t, kPi / 2, 1e-15);
  // Exact extents of the whole circle and a zero circle.
  const OdGeExtents3d ext = OdGeCircArc3dImpl(OdGePoint3d(1, 1, 1), OdGeVector3d(1, 1, 0), 2).getExactExtents();
  expectPoint(ext.minPoint(), 1 - 2 * std::sqrt(0.5), 1 - 2 * std::sqrt(0.5), -1);
  expectPoint(ext.maxPoint(), 1 + 2 * std::sqrt(0.5), 1 + 2 * std::sqrt(0.5), 3);
}

TEST(OdGeCircArc3dImpl, Tangent) {
  const OdGeCircArc3dImpl c;
  OdGeLine3dImpl line(OdGePoint3d(9, 9, 9), OdGeVector3d(1, 1, 1));
  int status = 0;
  ASSERT_TRUE(c.tangentWithStatus(OdGePoint3d(1, 0, 0), line, OdGeTolerance(), status));
  EXPECT_EQ(status, 10);
  expectVector(line.direction(), 0, 1, 0);
  EXPECT_EQ(line.pointOnLine(), OdGePoint3d(1, 0, 0));
  EXPECT_FALSE(c.tangentWithStatus(OdGePoint3d(2, 0, 0), line, OdGeTolerance(), status));
  EXPECT_EQ(status, 9);
  EXPECT_FALSE(c.tangentWithStatus(OdGePoint3d(0.5, 0, 0), line, OdGeTolerance(), status));
  EXPECT_EQ(status, 11);
  EXPECT_EQ(line.pointOnLine(), OdGePoint3d(1, 0, 0));
  EXPECT_FALSE(c.tangent(OdGePoint3d(0, 0.5, 0), line));
}
