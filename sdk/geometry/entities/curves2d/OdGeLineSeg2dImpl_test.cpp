#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/geometry/entities/curves2d/OdGeLine2d.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeLineSeg2dImpl.h"

namespace {

void expectPoint(const OdGePoint2d& p, double x, double y, double eps = 1e-14) {
  EXPECT_NEAR(p.x, x, eps);
  EXPECT_NEAR(p.y, y, eps);
}

}  // namespace

TEST(OdGeLineSeg2dImpl, EvaluationLengthAndParameters) {
  OdGeLineSeg2dImpl s(OdGePoint2d(0, 0), OdGePoint2d(2, 0));
  EXPECT_EQ(s.type(), OdGe::kLineSeg2d);
  EXPECT_TRUE(s.isKindOf(OdGe::kLinearEnt2d));
  EXPECT_TRUE(s.isKindOf(OdGe::kCurve2d));
  EXPECT_EQ(s.length(), 2.0);
  EXPECT_EQ(s.lengthBetween(1, 0), -2.0);
  expectPoint(s.evalPoint(0.5), 1, 0);
  expectPoint(s.pointAtFraction(2), 4, 0);  // no clamping
  EXPECT_EQ(s.paramOf(nullptr, OdGePoint2d(3, 1)), 1.5);
  EXPECT_EQ(s.paramOf(nullptr, OdGePoint2d(3, 1), nullptr), 1.0);  // clamped to the own range
  expectPoint(s.closestPointTo(nullptr, OdGePoint2d(-1, 5)), 0, 0);
  expectPoint(s.closestPointTo(nullptr, OdGePoint2d(1.25, -3)), 1.25, 0);
  EXPECT_DOUBLE_EQ(s.distanceTo(nullptr, OdGePoint2d(5, 4)), 5.0);  // 3-4-5 from the end (2, 0)
  EXPECT_FALSE(s.isOnLine(OdGePoint2d(3, 0)));
  EXPECT_TRUE(s.isOnLine(OdGePoint2d(2, 0)));
  EXPECT_TRUE(s.isOnLine(OdGePoint2d(1, 0)));
  EXPECT_FALSE(s.isOnLine(OdGePoint2d(1, 0.01)));
  EXPECT_TRUE(s.isOnAtParam(1.0 + 0.5e-10));
  EXPECT_FALSE(s.isOnAtParam(1.0 + 1e-9));
  OdGeVector2dArray d;
  expectPoint(s.evalPointDerivs(0.25, 2, d), 0.5, 0);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].x, 2.0);

  OdGeInterval r(5, 6);
  r.setTolerance(1e-4);
  s.getInterval(r);
  EXPECT_EQ(r.lowerBound(), 0.0);
  EXPECT_EQ(r.upperBound(), 1.0);
  EXPECT_TRUE(r.isBoundedBelow() && r.isBoundedAbove());
  EXPECT_EQ(r.tolerance(), 1e-4);

  // A range open at one end still gives both stored values.
  OdGeInterval open(0.25, 3.0);
  open.setUnbounded();
  open.setLower(0.25);
  ASSERT_FALSE(open.isBoundedAbove());
  ASSERT_TRUE(s.setInterval(open));
  expectPoint(s.startPoint(), 0.5, 0);
  expectPoint(s.endPoint(), 6, 0);
  EXPECT_EQ(s.length(), 5.5);
  s.setInterval();
  expectPoint(s.endPoint(), 2, 0);
}

TEST(OdGeLineSeg2dImpl, ReverseBisectorCopyAndEquality) {
  OdGeLineSeg2dImpl s(OdGePoint2d(0, 0), OdGePoint2d(2, 0));
  OdGeLine2d bis;
  s.getBisector(bis);
  expectPoint(bis.pointOnLine(), 1, 0);
  EXPECT_NEAR(bis.direction().x, 0.0, 1e-15);
  EXPECT_NEAR(bis.direction().y, 1.0, 1e-15);

  s.reverseParam();
  expectPoint(s.pointOnLine(), 2, 0);
  EXPECT_EQ(s.direction().x, -1.0);
  expectPoint(s.startPoint(), 2, 0);
  expectPoint(s.endPoint(), 0, 0);

  // A shifted range reverses onto the same points: t -> lower + upper - t.
  OdGeLineSeg2dImpl u(OdGePoint2d(1, 1), OdGeVector2d(1, 2));
  u.setInterval(OdGeInterval(1, 3));
  const OdGePoint2d before = u.evalPoint(1.5);
  u.reverseParam();
  expectPoint(u.evalPoint(2.5), before.x, before.y);
  expectPoint(u.startPoint(), 4, 7);
  expectPoint(u.endPoint(), 2, 3);

  std::unique_ptr<OdGeEntity2dImpl> c(u.copy());
  ASSERT_EQ(c->type(), OdGe::kLineSeg2d);
  EXPECT_TRUE(u.isEqualTo(*c));
  static_cast<OdGeLineSeg2dImpl&>(*c).setInterval(OdGeInterval(1, 3 + 1e-15));
  EXPECT_FALSE(u.isEqualTo(*c));  // parameters compared exactly
  EXPECT_FALSE(u.isEqualTo(OdGeLine2dImpl(u.pointOnLine(), u.direction())));
}

TEST(OdGeLineSeg2dImpl, IntersectionsOfSegments) {
  struct Case {
    OdGePoint2d a0, a1, b0, b1;
    bool meets;
    OdGePoint2d at;
  };
  const Case cases[] = {
      {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},     // crossing diagonals
      {{0, 0}, {1, 0}, {2, -1}, {2, 1}, false, {2, 0}},   // carrier lines meet beyond the first
      {{0, 0}, {1, 0}, {1, 0}, {1, 5}, true, {1, 0}},     // T at an end point
      {{0, 0}, {1, 0}, {1, 0}, {2, 0}, true, {1, 0}},     // colinear, touching ends
      {{0, 0}, {1, 0}, {2, 0}, {1, 0}, true, {1, 0}},     // colinear, opposed, touching
      {{0, 0}, {1, 0}, {0.5, 0}, {2, 0}, false, {0, 0}},  // colinear overlap: no single point
      {{0, 0}, {1, 0}, {0, 1}, {1, 1}, false, {0, 0}},    // parallel, apart
      {{0, 0}, {1, 0}, {2, 0}, {3, 0}, false, {0, 0}},    // colinear, disjoint
  };
  for (const Case& c : cases) {
    const OdGeLineSeg2dImpl a(c.a0, c.a1), b(c.b0, c.b1);
    OdGePoint2d p;
    EXPECT_EQ(a.intersectWith(b, p), c.meets) << c.b0.x << "," << c.b0.y;
    if (c.meets || c.at.x != 0.0) expectPoint(p, c.at.x, c.at.y);
  }
  // A line and a segment: the crossing counts within point tolerance / |D|.
  const OdGeLineSeg2dImpl seg(OdGePoint2d(0, 0), OdGePoint2d(1, 0));
  OdGePoint2d p;
  EXPECT_TRUE(seg.intersectWith(OdGeLine2dImpl(OdGePoint2d(1 + 0.5e-10, -1), OdGeVector2d(0, 1)), p));
  EXPECT_FALSE(seg.intersectWith(OdGeLine2dImpl(OdGePoint2d(1 + 1e-9, -1), OdGeVector2d(0, 1)), p));
}

TEST(OdGeLineSeg2dImpl, ZeroLengthSegment) {
  const OdGeLineSeg2dImpl z(OdGePoint2d(3, 4), OdGePoint2d(3, 4));
  OdGe::EntityKind kind = OdGe::kEntity2d;
  EXPECT_TRUE(z.isDegenerate(kind));
  EXPECT_EQ(kind, OdGe::kPosition2d);
  EXPECT_EQ(z.length(), 0.0);
  EXPECT_TRUE(z.isOnLine(OdGePoint2d(3, 4)));  // still holds its own point
  EXPECT_FALSE(z.isOnLine(OdGePoint2d(3, 5)));
  EXPECT_TRUE(z.isOnAtParam(0.5));
  EXPECT_FALSE(z.isOnAtParam(1.5));
  EXPECT_EQ(z.paramOf(nullptr, OdGePoint2d(9, 9)), 0.0);
  EXPECT_DOUBLE_EQ(z.distanceTo(nullptr, OdGePoint2d(6, 8)), 5.0);
  EXPECT_FALSE(OdGeLineSeg2dImpl(OdGePoint2d(0, 0), OdGePoint2d(1e-3, 0)).isDegenerate(kind));
}

TEST(OdGeLineSeg2dImpl, TangentSetFormsReportNotImplemented) {
  OdGeLineSeg2dImpl s(OdGePoint2d(0, 0), OdGePoint2d(2, 0));
  const OdGeLine2d line;
  double t1 = 0, t2 = 0;
  bool ok = true;
  {
    GeErrorCapture capture(false);
    s.set(line, OdGePoint2d(1, 1), t1, ok);
    s.set(line, line, t1, t2, ok);
    EXPECT_EQ(capture.codes().size(), 2u);
  }
  EXPECT_FALSE(ok);
  expectPoint(s.endPoint(), 2, 0);
}
