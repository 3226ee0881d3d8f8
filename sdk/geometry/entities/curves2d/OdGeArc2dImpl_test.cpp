#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeCircArc2dImpl.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeEllipArc2dImpl.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeLineSeg2dImpl.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeLinearEnt2dImpl.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double k2Pi = 6.283185307179586;

void expectPoint(const OdGePoint2d& p, double x, double y, double eps = 1e-12) {
  EXPECT_NEAR(p.x, x, eps);
  EXPECT_NEAR(p.y, y, eps);
}

void expectVector(const OdGeVector2d& v, double x, double y, double eps = 1e-12) {
  EXPECT_NEAR(v.x, x, eps);
  EXPECT_NEAR(v.y, y, eps);
}

OdGeEllipArc2dImpl ellipse(const OdGePoint2d& c, double R, double r, double s = 0, double e = k2Pi) {
  OdGeEllipArc2dImpl a;
  a.set(c, OdGeVector2d::kXAxis, OdGeVector2d::kYAxis, R, r, s, e);
  return a;
}

size_t samples(const OdGeCurve2dImpl& c, double from, double to, double deviation) {
  OdGePoint2dArray pts;
  c.appendSamplePoints(from, to, deviation, pts, nullptr);
  return pts.size();
}

}  // namespace

TEST(OdGeEllipArc2dImpl, DefaultIsUnitCircle) {
  OdGeEllipArc2dImpl a;
  EXPECT_EQ(a.type(), OdGe::kEllipArc2d);
  EXPECT_TRUE(a.isKindOf(OdGe::kCurve2d));
  EXPECT_TRUE(a.isKindOf(OdGe::kEntity2d));
  EXPECT_FALSE(a.isKindOf(OdGe::kCircArc2d));
  expectPoint(a.evalPoint(0), 1, 0);
  expectPoint(a.evalPoint(kPi / 2), 0, 1);
  EXPECT_TRUE(a.isClosed());
  double period = 0;
  EXPECT_TRUE(a.isPeriodic(period));
  EXPECT_EQ(period, k2Pi);
  EXPECT_FALSE(a.isClockWise());
  // The length is the arc length, not the sum of the 33 drawing chords
  // (6.273698858076055).
  EXPECT_NEAR(a.length(), k2Pi, 1e-9);
  EXPECT_EQ(a.paramOfPoint(OdGePoint2d(0, 0)), 0.0);
}

TEST(OdGeEllipArc2dImpl, PointDerivativesAndParameter) {
  // C = (1, 2), R = 3, r = 2.
  const OdGeEllipArc2dImpl a = ellipse(OdGePoint2d(1, 2), 3, 2);
  OdGeVector2dArray d;
  const OdGePoint2d p = a.evalPointDerivs(kPi / 3, 5, d);
  expectPoint(p, 2.5, 3.732050807568877);
  ASSERT_EQ(d.size(), 3u);  // at most three derivatives
  expectVector(d[0], -2.598076211353316, 1);
  expectVector(d[1], -1.5, -1.7320508075688772);
  expectVector(d[2], 2.598076211353316, -1);
  EXPECT_NEAR(a.paramOf(nullptr, p), kPi / 3, 1e-12);
  double t = 0;
  EXPECT_TRUE(a.isOnWithParam(nullptr, p, t));
  EXPECT_NEAR(t, kPi / 3, 1e-12);
  EXPECT_FALSE(a.isOnPoint(OdGePoint2d(2.5, 3.8)));

  // Orders beyond three repeat with period four.
  OdGeVector2d v[7];
  a.evaluate(kPi / 3, 6, v);
  expectVector(v[5], v[1].x, v[1].y);
  expectVector(v[6], v[2].x, v[2].y);
}

TEST(OdGeEllipArc2dImpl, ParameterSurvivesShearAndFlattening) {
  OdGeEllipArc2dImpl a = ellipse(OdGePoint2d(1, 2), 3, 2);
  OdGeMatrix2d shear;
  shear[0][1] = 1.0;  // x' = x + y
  a.transformBy(shear);
  const OdGePoint2d q(6.232050807568877, 3.732050807568877);
  expectPoint(a.evalPoint(kPi / 3), q.x, q.y, 1e-12);
  EXPECT_NEAR(a.paramOf(nullptr, q), kPi / 3, 1e-12);
  EXPECT_TRUE(a.isOnPoint(q));

  // The unit circle squashed onto the x axis.
  OdGeEllipArc2dImpl flat;
  OdGeMatrix2d squash;
  squash[1][1] = 0.0;
  flat.transformBy(squash);
  const double t = flat.paramOf(nullptr, OdGePoint2d(0.5, 0));
  ASSERT_TRUE(std::isfinite(t));
  expectPoint(flat.evalPoint(t), 0.5, 0);
}

TEST(OdGeEllipArc2dImpl, SampleCounts) {
  const OdGeEllipArc2dImpl e;
  const OdGeCircArc2dImpl c;
  struct Case {
    double from, to, deviation;
    size_t ellipse, circle;
  } cases[] = {
      {0, k2Pi, 0.0, 34, 33},       // step pi/16
      {0, k2Pi, 1e-7, 1001, 1001},  // the finest step 2 pi / 1000
      {0, k2Pi, 0.01, 24, 24},
      {0, 3 * k2Pi, 0.0, 98, 97},  // floor + 1 steps against ceil
  };
  for (const Case& k : cases) {
    EXPECT_EQ(samples(e, k.from, k.to, k.deviation), k.ellipse) << k.deviation;
    EXPECT_EQ(samples(c, k.from, k.to, k.deviation), k.circle) << k.deviation;
  }
  // A negative deviation counts as half the radius for the ellipse.
  EXPECT_EQ(samples(e, 0, k2Pi, -1), 10u);

  // R = 2, r = 1 over a quarter: 9 points on the ellipse, with parameters.
  const OdGeEllipArc2dImpl q = ellipse(OdGePoint2d(0, 0), 2, 1, 0, kPi / 2);
  OdGePoint2dArray pts;
  OdGeDoubleArray params;
  q.getSamplePointsInRange(0, kPi / 2, 0.01, pts, &params);
  ASSERT_EQ(pts.size(), 9u);
  ASSERT_EQ(params.size(), 9u);
  for (const OdGePoint2d& p : pts) EXPECT_NEAR(p.x * p.x / 4 + p.y * p.y, 1.0, 1e-14);
  expectPoint(pts[0], 2, 0);
  expectPoint(pts[8], 0, 1, 1e-14);
}

TEST(OdGeEllipArc2dImpl, HostileSampling) {
  OdGeEllipArc2dImpl e;
  OdGePoint2dArray pts;
  e.appendSamplePoints(0, k2Pi, std::nan(""), pts, nullptr);
  EXPECT_LE(pts.size(), 1501u);
  for (const OdGePoint2d& p : pts) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  pts.clear();
  e.appendSamplePoints(0, 1e300, 0.0, pts, nullptr);
  EXPECT_LE(pts.size(), 1501u);
  pts.clear();
  e.appendSamplePoints(0, std::nan(""), 0.0, pts, nullptr);
  EXPECT_EQ(pts.size(), 0u);

  OdGeCircArc2dImpl c;
  EXPECT_TRUE(c.setInterval(OdGeInterval(0, 1e300)));
  pts.clear();
  c.getSamplePointsInRange(0, 1e300, 0.0, pts, nullptr);
  EXPECT_EQ(pts.size(), 0u);  // more turns than worth drawing
  EXPECT_FALSE(c.setInterval(OdGeInterval(0, HUGE_VAL)));

  // A reversed huge interval does not loop by whole turns.
  if (e.setInterval(OdGeInterval(1e20, 0))) {
    EXPECT_GE(e.endParam(), e.startParam());
  }
  OdGeInterval open;
  open.setUpper(1.0);
  EXPECT_FALSE(e.setInterval(open));
}

TEST(OdGeEllipArc2dImpl, Measures) {
  const OdGeEllipArc2dImpl e = ellipse(OdGePoint2d(0, 0), 2, 1);
  EXPECT_NEAR(e.length(), 9.688448220547675, 1e-7);  // the integrator of the 3d arcs
  EXPECT_NEAR(e.lengthBetween(0, kPi / 2), 2.4221120551369, 1e-7);

  const OdGeEllipArc2dImpl f = ellipse(OdGePoint2d(5, 5), 3, 2);
  double area = 0;
  EXPECT_TRUE(f.area(nullptr, 0, kPi / 2, area));
  EXPECT_NEAR(area, 1.7123889803846897, 1e-14);
  EXPECT_FALSE(f.area(nullptr, 0, 7.0, area));

  // That ellipse (R = 2, r = 1) turned by 30 degrees.
  OdGeEllipArc2dImpl g = e;
  g.rotateBy(kPi / 6);
  OdGeExtents2d ext;
  g.getGeomExtents(ext, OdGeInterval(0, k2Pi));
  EXPECT_NEAR(ext.maxPoint().x, 1.8027756377319946, 1e-12);
  EXPECT_NEAR(ext.minPoint().x, -1.8027756377319946, 1e-12);
  EXPECT_NEAR(ext.maxPoint().y, 1.3228756555322954, 1e-12);
  EXPECT_NEAR(ext.minPoint().y, -1.3228756555322954, 1e-12);

  OdGeBoundBlock2dImpl box;
  g.orthoBoundBlockInRange(box, OdGeInterval(0, k2Pi));
  OdGePoint2d lo, hi;
  box.getMinMaxPoints(lo, hi);
  EXPECT_NEAR(hi.x, 1.8027756377319946 + 1e-8, 1e-12);
  EXPECT_NEAR(lo.y, -1.3228756555322954 - 1e-8, 1e-12);
}

TEST(OdGeEllipArc2dImpl, DegenerateKinds) {
  OdGe::EntityKind kind = OdGe::kEntity2d;
  OdGeEllipArc2dImpl seg = ellipse(OdGePoint2d(0, 0), 0, 1, 0, kPi);
  EXPECT_TRUE(seg.isDegenerate(kind));
  EXPECT_EQ(kind, OdGe::kLineSeg2d);
  OdGeEllipArc2dImpl dot = ellipse(OdGePoint2d(0, 0), 0, 0);
  EXPECT_TRUE(dot.isDegenerate(kind));
  EXPECT_EQ(kind, OdGe::kPosition2d);
  OdGeEllipArc2dImpl empty = ellipse(OdGePoint2d(0, 0), 2, 1, 1, 1);
  kind = OdGe::kEntity2d;
  EXPECT_TRUE(empty.isDegenerate(kind));
  EXPECT_EQ(kind, OdGe::kPosition2d);
  kind = OdGe::kEntity2d;
  EXPECT_FALSE(ellipse(OdGePoint2d(0, 0), 2, 1).isDegenerate(kind));
  EXPECT_EQ(kind, OdGe::kEntity2d);
}

TEST(OdGeEllipArc2dImpl, FromClockwiseCircularArc) {
  OdGeCircArc2dImpl c;
  c.set(OdGePoint2d(3, 4), 2, 0, kPi / 2, OdGeVector2d(0, 1), true);
  OdGeEllipArc2dImpl e(c);
  expectVector(e.majorAxis(), 1, 0);
  expectVector(e.minorAxis(), 0, -1);
  EXPECT_NEAR(e.startParam(), -kPi / 2, 1e-15);
  EXPECT_NEAR(e.endParam(), 0, 1e-15);
  EXPECT_EQ(e.majorRadius(), 2.0);
  EXPECT_EQ(e.minorRadius(), 2.0);
  expectPoint(e.evalPoint(-kPi / 2), 3, 6);
  // The same points along the whole range.
  for (double f : {0.0, 0.3, 0.7, 1.0}) {
    const OdGePoint2d p = c.evalPoint(f * kPi / 2);
    const OdGePoint2d q = e.evalPoint(-kPi / 2 + f * kPi / 2);
    expectPoint(q, p.x, p.y, 1e-12);
  }
}

TEST(OdGeEllipArc2dImpl, BoundBlocks) {
  OdGeEllipArc2dImpl a;
  OdGeBoundBlock2dImpl block;
  OdGePoint2d base;
  OdGeVector2d s1, s2;
  a.boundBlock(block);
  EXPECT_FALSE(block.isBox());
  block.getBaseAndSides(base, s1, s2);
  expectPoint(base, -1 - 1e-8, -1 - 1e-8, 1e-15);
  expectVector(s1, 2 + 2e-8, 0, 1e-15);
  expectVector(s2, 0, 2 + 2e-8, 1e-15);

  OdGeInterval open;
  open.setLower(0.0);
  EXPECT_THROW(a.boundBlockInRange(block, open), OdError);

  // A sheared ellipse: the same block as on principal axes.
  OdGeEllipArc2dImpl b = ellipse(OdGePoint2d(1, 2), 3, 2, 0.2, 2.5);
  OdGeMatrix2d shear;
  shear[0][1] = 1.0;
  b.transformBy(shear);
  ASSERT_FALSE(b.majorAxis().isPerpendicularTo(b.minorAxis()));
  OdGeEllipArc2dImpl p = b;
  ASSERT_EQ(p.toPrincipalAxes(), 0);
  EXPECT_TRUE(p.majorAxis().isPerpendicularTo(p.minorAxis()));
  for (double t : {0.2, 1.0, 2.5}) {
    const OdGePoint2d x = b.evalPoint(t), y = p.evalPoint(t);
    expectPoint(y, x.x, x.y, 1e-12);
  }
  OdGePoint2d b1, b2;
  OdGeVector2d u1, u2, v1, v2;
  OdGeBoundBlock2dImpl bb, pb;
  b.boundBlockInRange(bb, OdGeInterval(0.2, 2.5)).getBaseAndSides(b1, u1, u2);
  p.boundBlockInRange(pb, OdGeInterval(0.2, 2.5)).getBaseAndSides(b2, v1, v2);
  expectPoint(b1, b2.x, b2.y, 1e-9);
  expectVector(u1, v1.x, v1.y, 1e-9);
  expectVector(u2, v2.x, v2.y, 1e-9);
  // Every sample lies in the parallelogram.
  OdGePoint2dArray pts;
  b.getSamplePointsInRange(0.2, 2.5, 0.0, pts, nullptr);
  for (const OdGePoint2d& q : pts) {
    const OdGeVector2d d = q - b1;
    const double det = u1.crossProduct(u2);
    const double s = d.crossProduct(u2) / det, t = u1.crossProduct(d) / det;
    EXPECT_GE(s, -1e-9);
    EXPECT_LE(s, 1 + 1e-9);
    EXPECT_GE(t, -1e-9);
    EXPECT_LE(t, 1 + 1e-9);
  }
}

TEST(OdGeEllipArc2dImpl, IntersectWithLines) {
  // x^2/4 + y^2 = 1 and the horizontal line y = 0 cross at (+-2, 0).
  const OdGeEllipArc2dImpl e = ellipse(OdGePoint2d(0, 0), 2, 1);
  OdGeLineSeg2dImpl seg(OdGePoint2d(0, 0), OdGePoint2d(5, 0));
  int count = -1;
  OdGePoint2d p1, p2;
  ASSERT_TRUE(e.intersectWith(seg, count, p1, p2));
  EXPECT_EQ(count, 1);
  expectPoint(p1, 2, 0);

  OdGeLine2dImpl line(OdGePoint2d(0, 0), OdGeVector2d(1, 0));
  ASSERT_TRUE(e.intersectWith(line, count, p1, p2));
  EXPECT_EQ(count, 2);
  EXPECT_NEAR(std::fabs(p1.x), 2, 1e-12);
  EXPECT_NEAR(p1.x + p2.x, 0, 1e-12);

  // Touching the top: the touching point alone.
  OdGeLine2dImpl top(OdGePoint2d(-5, 1), OdGeVector2d(1, 0));
  ASSERT_TRUE(e.intersectWith(top, count, p1, p2));
  EXPECT_EQ(count, 1);
  expectPoint(p1, 0, 1, 1e-9);

  // Only the upper half: the crossing below is dropped.
  const OdGeEllipArc2dImpl upper = ellipse(OdGePoint2d(0, 0), 2, 1, 0, kPi);
  OdGeLine2dImpl vertical(OdGePoint2d(1, -5), OdGeVector2d(0, 1));
  ASSERT_TRUE(upper.intersectWith(vertical, count, p1, p2));
  EXPECT_EQ(count, 1);
  expectPoint(p1, 1, std::sqrt(0.75));
  OdGeLine2dImpl far(OdGePoint2d(0, 3), OdGeVector2d(1, 0));
  EXPECT_FALSE(e.intersectWith(far, count, p1, p2));
  EXPECT_EQ(count, 0);
}

TEST(OdGeEllipArc2dImpl, SplitAndConvert) {
  const OdGeEllipArc2dImpl e = ellipse(OdGePoint2d(1, 1), 2, 1, 0, kPi);
  OdGeCurve2dImpl *a = nullptr, *b = nullptr;
  e.getSplitCurves(kPi / 2, a, b);
  std::unique_ptr<OdGeCurve2dImpl> pa(a), pb(b);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->type(), OdGe::kEllipArc2d);
  OdGeInterval ra, rb;
  a->getInterval(ra);
  b->getInterval(rb);
  EXPECT_EQ(ra.lowerBound(), 0.0);
  EXPECT_EQ(ra.upperBound(), kPi / 2);
  EXPECT_EQ(rb.lowerBound(), kPi / 2);
  EXPECT_EQ(rb.upperBound(), kPi);
  expectPoint(b->evalPoint(kPi), -1, 1);
  e.getSplitCurves(kPi, a, b);  // at an end: nothing
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(b, nullptr);

  std::unique_ptr<OdGeCurve3dImpl> c3(e.makeCurve3dOnXYPlane());
  ASSERT_TRUE(c3);
  EXPECT_EQ(c3->type(), OdGe::kEllipArc3d);
  const OdGePoint3d p = c3->evalPoint(1.0);
  const OdGePoint2d q = e.evalPoint(1.0);
  EXPECT_NEAR(p.x, q.x, 1e-15);
  EXPECT_NEAR(p.y, q.y, 1e-15);
  EXPECT_EQ(p.z, 0.0);

  OdGeCircArc3dImpl circ3;
  try {
    e.convertTo3d(circ3);
    ADD_FAILURE() << "an elliptical arc went into a circular arc";
  } catch (const OdError& err) {
    EXPECT_EQ(err.code(), eNotThatKindOfClass);
  }
  EXPECT_EQ(circ3.radius(), 1.0);  // unchanged

  const OdGeCircArc2dImpl c(OdGePoint2d(2, 0), 3);
  std::unique_ptr<OdGeCurve3dImpl> c3b(c.makeCurve3dOnXYPlane());
  EXPECT_EQ(c3b->type(), OdGe::kCircArc3d);
  OdGeEllipArc3dImpl el3;
  c.convertTo3d(el3);
  EXPECT_EQ(el3.majorRadius(), 3.0);
  EXPECT_NEAR(el3.evalPoint(kPi).x, -1.0, 1e-15);
}

TEST(OdGeEllipArc2dImpl, Equality) {
  const OdGeEllipArc2dImpl a = ellipse(OdGePoint2d(1, 1), 2, 1);
  OdGeEllipArc2dImpl b = a;
  EXPECT_TRUE(a.isEqualTo(b));
  b.translateBy(OdGeVector2d(1e-6, 0));
  EXPECT_FALSE(a.isEqualTo(b));
  const OdGeCircArc2dImpl c;
  EXPECT_FALSE(OdGeEllipArc2dImpl().isEqualTo(c));
}

TEST(OdGeCircArc2dImpl, ConstructionForms) {
  OdGeCircArc2dImpl c(OdGePoint2d(1, 1), -2);  // the radius stays as given
  EXPECT_EQ(c.radius(), -2.0);
  EXPECT_EQ(c.type(), OdGe::kCircArc2d);
  EXPECT_TRUE(c.isKindOf(OdGe::kCurve2d));

  c.setCircle(OdGePoint2d(1, 1), -2);
  EXPECT_EQ(c.radius(), 2.0);
  expectVector(c.majorAxis(), -1, 0);
  expectVector(c.minorAxis(), 0, -1);
  EXPECT_FALSE(c.isClockWise());

  c.set(OdGePoint2d(0, 0), 1, 3, 1, OdGeVector2d(0, 2), false);
  EXPECT_EQ(c.startParam(), 3.0);
  EXPECT_NEAR(c.endParam(), 1 + k2Pi, 1e-15);  // raised by a whole turn
  expectVector(c.majorAxis(), 0, 1);
  expectVector(c.minorAxis(), -1, 0);

  c.set(OdGePoint2d(0, 0), 1, 0, 1, OdGeVector2d(0, 0), true);  // no reference vector
  expectVector(c.majorAxis(), 1, 0);
  expectVector(c.minorAxis(), 0, -1);
  EXPECT_TRUE(c.isClockWise());
}

TEST(OdGeCircArc2dImpl, FromBulge) {
  OdGeCircArc2dImpl c(OdGePoint2d(1, 0), OdGePoint2d(-1, 0), 1, false);
  expectPoint(c.center(), 0, 0);
  EXPECT_NEAR(c.radius(), 1, 1e-15);
  EXPECT_FALSE(c.isClockWise());
  expectPoint(c.evalPoint(kPi / 2), 0, 1);
  expectPoint(c.evalPoint(c.endParam()), -1, 0);

  OdGeCircArc2dImpl d(OdGePoint2d(1, 0), OdGePoint2d(-1, 0), -1, false);
  EXPECT_TRUE(d.isClockWise());
  expectPoint(d.evalPoint(kPi / 2), 0, -1);

  OdGeCircArc2dImpl h(OdGePoint2d(1, 0), OdGePoint2d(-1, 0), 1, true);  // height 1 over half chord 1
  EXPECT_TRUE(h.isEqualTo(c));

  // A quarter circle about the origin: bulge tan(pi/8).
  OdGeCircArc2dImpl q(OdGePoint2d(1, 0), OdGePoint2d(0, 1), std::tan(kPi / 8), false);
  expectPoint(q.center(), 0, 0, 1e-15);
  EXPECT_NEAR(q.endParam(), kPi / 2, 1e-15);

  GeErrorCapture capture(false);
  OdGeCircArc2dImpl e;
  e.setFromBulge(OdGePoint2d(1, 1), OdGePoint2d(1, 1), 1, false);
  e.setFromBulge(OdGePoint2d(1, 0), OdGePoint2d(-1, 0), 0, false);
  e.setFromBulge(OdGePoint2d(1, 0), OdGePoint2d(-1, 0), std::nan(""), false);
  e.setFromBulge(OdGePoint2d(1, 0), OdGePoint2d(HUGE_VAL, 0), 1, false);
  ASSERT_EQ(capture.codes().size(), 4u);
  for (OdResult code : capture.codes()) EXPECT_EQ(code, eInvalidInput);
  EXPECT_TRUE(e.isEqualTo(OdGeCircArc2dImpl()));  // unchanged
}

TEST(OdGeCircArc2dImpl, ThroughThreePoints) {
  OdGeCircArc2dImpl c;
  int status = -1;
  c.setThroughPointsWithStatus(OdGePoint2d(1, 0), OdGePoint2d(0, 1), OdGePoint2d(-1, 0), status);
  EXPECT_EQ(status, 0);
  expectPoint(c.center(), 0, 0);
  EXPECT_NEAR(c.radius(), 1, 1e-15);
  EXPECT_EQ(c.startParam(), 0.0);
  EXPECT_NEAR(c.endParam(), kPi, 1e-15);
  EXPECT_FALSE(c.isClockWise());

  c.setThroughPoints(OdGePoint2d(1, 0), OdGePoint2d(0, -1), OdGePoint2d(-1, 0));
  EXPECT_TRUE(c.isClockWise());
  EXPECT_NEAR(c.endParam(), kPi, 1e-15);
  expectPoint(c.evalPoint(kPi / 2), 0, -1);

  // Far from the origin, three quarters of a turn.
  c.setThroughPoints(OdGePoint2d(1e6 + 1, 5), OdGePoint2d(1e6 - 1, 5), OdGePoint2d(1e6, 4));
  expectPoint(c.center(), 1e6, 5, 1e-9);
  EXPECT_NEAR(c.endParam(), 1.5 * kPi, 1e-9);

  // Start at p1, pass p2, end at p3, in either turn and far away.
  const OdGePoint2d triples[][3] = {
      {{3, 1}, {-2, 4}, {-3, -1}},
      {{3, 1}, {-3, -1}, {-2, 4}},
      {{1e7 + 0.5, 3e7}, {1e7, 3e7 + 0.25}, {1e7 - 0.1, 3e7 - 0.3}},
      {{0, 0}, {5, -1}, {9, 0.5}},
  };
  for (const auto& t : triples) {
    c.setThroughPointsWithStatus(t[0], t[1], t[2], status);
    ASSERT_EQ(status, 0);
    const OdGeTolerance loose(1e-9, 1e-7);
    EXPECT_TRUE(c.evalPoint(c.startParam()).isEqualTo(t[0], loose));
    EXPECT_TRUE(c.evalPoint(c.endParam()).isEqualTo(t[2], loose));
    EXPECT_TRUE(c.isOnPoint(t[1], loose));
  }

  // A tiny arc is still an arc (the test of collinearity is relative).
  c.setThroughPointsWithStatus(OdGePoint2d(0, 0), OdGePoint2d(1e-6, 1e-6), OdGePoint2d(2e-6, 0), status);
  EXPECT_EQ(status, 0);
  expectPoint(c.center(), 1e-6, 0, 1e-18);
  EXPECT_NEAR(c.radius(), 1e-6, 1e-18);
  EXPECT_TRUE(c.isClockWise());
  EXPECT_NEAR(c.endParam(), kPi, 1e-9);
  expectPoint(c.evalPoint(kPi / 2), 1e-6, 1e-6, 1e-18);

  // Collinear points: the half circle on the diameter p1-p3.
  c.setThroughPointsWithStatus(OdGePoint2d(0, 0), OdGePoint2d(1, 0), OdGePoint2d(2, 0), status);
  EXPECT_EQ(status, 8);
  c.setThroughPoints(OdGePoint2d(0, 0), OdGePoint2d(1, 0), OdGePoint2d(2, 0));
  expectPoint(c.center(), 1, 0);
  EXPECT_EQ(c.radius(), 1.0);
  expectPoint(c.evalPoint(c.startParam()), 0, 0);
  EXPECT_NEAR(c.endParam() - c.startParam(), kPi, 1e-15);

  c.setThroughPoints(OdGePoint2d(2, 2), OdGePoint2d(2, 2), OdGePoint2d(2, 2));
  EXPECT_TRUE(c.isEqualTo(OdGeCircArc2dImpl()));

  GeErrorCapture capture(false);
  OdGeCircArc2dImpl d;
  d.setThroughPoints(OdGePoint2d(0, 0), OdGePoint2d(std::nan(""), 0), OdGePoint2d(2, 0));
  ASSERT_EQ(capture.codes().size(), 1u);
  EXPECT_EQ(capture.codes()[0], eInvalidInput);
  EXPECT_TRUE(d.isEqualTo(OdGeCircArc2dImpl()));
}

TEST(OdGeCircArc2dImpl, Tangents) {
  const OdGeCircArc2dImpl c;
  OdGeLine2dImpl line(OdGePoint2d(7, 7), OdGeVector2d(1, 1));
  int status = 0;
  EXPECT_FALSE(c.tangentWithStatus(OdGePoint2d(2, 0), line, odGeGlobalTolerance, status));
  EXPECT_EQ(status, 9);
  EXPECT_FALSE(c.tangentWithStatus(OdGePoint2d(0.5, 0), line, odGeGlobalTolerance, status));
  EXPECT_EQ(status, 11);
  expectPoint(line.pointOnLine(), 7, 7);  // unchanged
  EXPECT_TRUE(c.tangentWithStatus(OdGePoint2d(1, 0), line, odGeGlobalTolerance, status));
  EXPECT_EQ(status, 10);
  expectPoint(line.pointOnLine(), 1, 0);
  expectVector(line.direction(), 0, 1);
  EXPECT_FALSE(c.tangent(OdGePoint2d(std::nan(""), 0), line));
}

TEST(OdGeCircArc2dImpl, LengthsAndAngles) {
  const OdGeCircArc2dImpl c;
  EXPECT_EQ(c.length(), k2Pi);
  EXPECT_EQ(c.lengthBetween(1, 0), -1.0);
  const OdGeCircArc2dImpl r2(OdGePoint2d(0, 0), 2);
  EXPECT_EQ(r2.lengthBetween(1, 0), -2.0);
  EXPECT_EQ(r2.paramAtLength(0.5, 1.0), 1.0);
  EXPECT_EQ(r2.paramAtLength(0.5, 1.0, false), 0.0);

  OdGeCircArc2dImpl cw;
  cw.set(OdGePoint2d(0, 0), 1, 0, 1, OdGeVector2d(0, 1), true);
  EXPECT_NEAR(cw.startAng(), 1.5 * kPi, 1e-15);
  EXPECT_NEAR(cw.endAng(), 1.5 * kPi + 1, 1e-15);
  OdGeCircArc2dImpl ccw;
  ccw.set(OdGePoint2d(0, 0), 1, 7, 8, OdGeVector2d(0, 1), false);
  EXPECT_NEAR(ccw.startAng(), 7 + kPi / 2 - k2Pi, 1e-14);
}

TEST(OdGeCircArc2dImpl, Complement) {
  OdGeCircArc2dImpl c;
  c.set(OdGePoint2d(0, 0), 1, 0, kPi / 2);
  c.makeComplement();
  expectVector(c.minorAxis(), 0, -1);
  EXPECT_EQ(c.startParam(), k2Pi);
  EXPECT_NEAR(c.endParam(), 3.5 * kPi, 1e-14);
  expectPoint(c.evalPoint(c.startParam()), 1, 0);
  expectPoint(c.evalPoint(3 * kPi), -1, 0);
  expectPoint(c.evalPoint(c.endParam()), 0, 1);
  EXPECT_NEAR(c.length(), 1.5 * kPi, 1e-14);
}

TEST(OdGeCircArc2dImpl, IntersectWithCirclesAndLines) {
  const OdGeCircArc2dImpl a, b(OdGePoint2d(1, 0), 1);
  int count = 0;
  OdGePoint2d p1, p2;
  ASSERT_TRUE(a.intersectWith(b, count, p1, p2));
  EXPECT_EQ(count, 2);
  EXPECT_NEAR(p1.x, 0.5, 1e-12);
  EXPECT_NEAR(p2.x, 0.5, 1e-12);
  EXPECT_NEAR(std::fabs(p1.y), std::sqrt(3.0) / 2, 1e-12);
  EXPECT_NEAR(p1.y + p2.y, 0, 1e-12);

  OdGeCircArc2dImpl upper;
  upper.set(OdGePoint2d(0, 0), 1, 0, kPi);
  ASSERT_TRUE(upper.intersectWith(b, count, p1, p2));
  EXPECT_EQ(count, 1);
  expectPoint(p1, 0.5, std::sqrt(3.0) / 2);

  const OdGeCircArc2dImpl far(OdGePoint2d(5, 0), 1);
  EXPECT_FALSE(a.intersectWith(far, count, p1, p2));
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(a.intersectWith(a, count, p1, p2));  // the same circle: no points

  OdGeLineSeg2dImpl seg(OdGePoint2d(0, 0), OdGePoint2d(0, 2));
  ASSERT_TRUE(a.intersectWith(seg, count, p1, p2));
  EXPECT_EQ(count, 1);
  expectPoint(p1, 0, 1);
  OdGeLine2dImpl touching(OdGePoint2d(1, -3), OdGeVector2d(0, 1));
  ASSERT_TRUE(a.intersectWith(touching, count, p1, p2));
  EXPECT_EQ(count, 1);
  expectPoint(p1, 1, 0, 1e-9);
}

TEST(OdGeCircArc2dImpl, ClosestPointsAndTransforms) {
  OdGeCircArc2dImpl c;
  c.set(OdGePoint2d(1, 1), 2, 0, kPi / 2);
  double t = -1;
  expectPoint(c.closestPointTo(nullptr, OdGePoint2d(5, 5), &t, nullptr), 1 + std::sqrt(2.0), 1 + std::sqrt(2.0));
  EXPECT_NEAR(t, kPi / 4, 1e-12);
  expectPoint(c.closestPointTo(nullptr, OdGePoint2d(1, -5)), 3, 1);  // clamped to the start
  EXPECT_NEAR(c.distanceTo(nullptr, OdGePoint2d(1, 1)), 2, 1e-12);

  // Mirrored in the x axis: clockwise, with the mirrored points.
  OdGeCircArc2dImpl m = c;
  m.mirror(OdGePoint2d(0, 0), OdGeVector2d(1, 0));
  EXPECT_TRUE(m.isClockWise());
  for (double u : {0.0, 0.5, 1.5}) {
    const OdGePoint2d p = c.evalPoint(u), q = m.evalPoint(u);
    expectPoint(q, p.x, -p.y);
  }
  m.scaleBy(2, OdGePoint2d(0, 0));
  EXPECT_NEAR(m.radius(), 4, 1e-15);
  m.translateBy(OdGeVector2d(1, 1));
  expectPoint(m.center(), 3, -1);

  OdGeCurve2dImpl *a = nullptr, *b = nullptr;
  c.getSplitCurves(1.0, a, b);
  std::unique_ptr<OdGeCurve2dImpl> pa(a), pb(b);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->type(), OdGe::kCircArc2d);
  EXPECT_NEAR(a->length() + b->length(), c.length(), 1e-14);
}

namespace {

// Whether every sample of the curve lies in the block's parallelogram.
void expectSamplesInside(const OdGeCurve2dImpl& c, const OdGeBoundBlock2dImpl& block) {
  OdGePoint2d base;
  OdGeVector2d u, v;
  block.getBaseAndSides(base, u, v);
  OdGeInterval r;
  c.getInterval(r);
  OdGePoint2dArray pts;
  c.getSamplePointsInRange(r.lowerBound(), r.upperBound(), 0.0, pts, nullptr);
  const double det = u.crossProduct(v);
  ASSERT_NE(det, 0.0);
  for (const OdGePoint2d& q : pts) {
    const OdGeVector2d d = q - base;
    const double s = d.crossProduct(v) / det, t = u.crossProduct(d) / det;
    EXPECT_TRUE(s >= 0 && s <= 1 && t >= 0 && t <= 1) << q.x << " " << q.y;
  }
}

}  // namespace

TEST(OdGeCircArc2dImpl, ClockwiseBlockAndReversal) {
  OdGeCircArc2dImpl c;
  c.set(OdGePoint2d(0, 0), 1, 0, kPi / 2, OdGeVector2d(1, 0), true);  // (1, 0) to (0, -1)
  OdGeBoundBlock2dImpl block;
  c.boundBlock(block);
  OdGePoint2d base;
  OdGeVector2d u, v;
  block.getBaseAndSides(base, u, v);
  // The chord and the height of the arc over it, each grown by 2e-8.
  EXPECT_NEAR(u.length(), std::sqrt(2.0) + 2e-8, 1e-12);
  EXPECT_NEAR(v.length(), 1 - std::sqrt(0.5) + 2e-8, 1e-12);
  expectSamplesInside(c, block);

  // Half a turn and more than half a turn.
  for (double end : {kPi, 4.0}) {
    c.set(OdGePoint2d(3, -2), 2, 0.5, 0.5 + end, OdGeVector2d(0, 1), true);
    c.boundBlock(block);
    expectSamplesInside(c, block);
  }

  // Reversed: the same points backwards, the other way round.
  OdGeCircArc2dImpl r = c;
  r.reverseParam();
  EXPECT_FALSE(r.isClockWise());
  OdGePoint2d s0, e0, s1, e1;
  c.hasStartPoint(s0);
  c.hasEndPoint(e0);
  r.hasStartPoint(s1);
  r.hasEndPoint(e1);
  expectPoint(s1, e0.x, e0.y);
  expectPoint(e1, s0.x, s0.y);
}

TEST(OdGeEllipArc2dImpl, PrincipalAxesAndRanges) {
  // No minor radius: no principal axes, and the block of such oblique axes
  // reports degenerate geometry and stays as it was.
  OdGeEllipArc2dImpl flat;
  flat.set(OdGePoint2d(0, 0), OdGeVector2d(1, 0), OdGeVector2d(1, 1), 2, 0, 0, 1);
  EXPECT_EQ(flat.toPrincipalAxes(), 13);
  GeErrorCapture capture(false);
  OdGeBoundBlock2dImpl block(OdGePoint2d(5, 5), OdGePoint2d(6, 6));
  flat.boundBlockInRange(block, OdGeInterval(0, 1));
  ASSERT_EQ(capture.codes().size(), 1u);
  EXPECT_EQ(capture.codes()[0], eDegenerateGeometry);
  OdGePoint2d lo, hi;
  block.getMinMaxPoints(lo, hi);
  expectPoint(lo, 5, 5);

  // A point beyond the range is clamped to the nearer end of a given range.
  const OdGeEllipArc2dImpl e = ellipse(OdGePoint2d(0, 0), 2, 1, 0, kPi);
  const OdGeInterval range(0.5, 1.0);
  EXPECT_NEAR(e.paramOf(nullptr, OdGePoint2d(0, 1), &range), 1.0, 1e-15);
  EXPECT_NEAR(e.paramOf(nullptr, OdGePoint2d(2, 0.01), &range), 0.5, 1e-15);
  // Parameters of points off the range fold to a representative next to it
  // (here both ends are a quarter turn away).
  const double t = e.paramOf(nullptr, OdGePoint2d(0, -1));
  EXPECT_TRUE(std::fabs(t + kPi / 2) < 1e-12 || std::fabs(t - 1.5 * kPi) < 1e-12) << t;
  EXPECT_FALSE(e.isOnPoint(OdGePoint2d(0, -1)));
  EXPECT_TRUE(e.isOnAtParam(kPi + 1e-13));
  EXPECT_FALSE(e.isOnAtParam(kPi + 0.5));
}
