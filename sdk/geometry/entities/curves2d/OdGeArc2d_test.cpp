#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/common/OdGeBoundBlock2d.h"
#include "sdk/geometry/entities/curves2d/OdGeCircArc2d.h"
#include "sdk/geometry/entities/curves2d/OdGeEllipArc2d.h"
#include "sdk/geometry/entities/curves2d/OdGeLine2d.h"
#include "sdk/geometry/entities/curves2d/OdGeLineSeg2d.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double k2Pi = 6.283185307179586;

void expectPoint(const OdGePoint2d& p, double x, double y, double eps = 1e-12) {
  EXPECT_NEAR(p.x, x, eps);
  EXPECT_NEAR(p.y, y, eps);
}

}  // namespace

TEST(OdGeCircArc2d, Constructors) {
  const OdGeCircArc2d unit;
  EXPECT_EQ(unit.type(), OdGe::kCircArc2d);
  expectPoint(unit.center(), 0, 0);
  EXPECT_EQ(unit.radius(), 1.0);
  EXPECT_TRUE(unit.isClosed());

  const OdGeCircArc2d three(OdGePoint2d(1, 0), OdGePoint2d(0, 1), OdGePoint2d(-1, 0));
  expectPoint(three.startPoint(), 1, 0);
  expectPoint(three.endPoint(), -1, 0);
  EXPECT_FALSE(three.isClockWise());
  EXPECT_NEAR(three.length(), kPi, 1e-14);

  const OdGeCircArc2d bulge(OdGePoint2d(1, 0), OdGePoint2d(-1, 0), -1);
  EXPECT_TRUE(bulge.isClockWise());
  expectPoint(bulge.evalPoint(kPi / 2), 0, -1);

  const OdGeCircArc2d angles(OdGePoint2d(2, 3), 2, 0, kPi / 2, OdGeVector2d(0, 1), true);
  expectPoint(angles.startPoint(), 2, 5);
  expectPoint(angles.endPoint(), 4, 3);
  EXPECT_NEAR(angles.startAng(), 1.5 * kPi, 1e-15);
  EXPECT_NEAR(angles.endAng(), 2 * kPi, 1e-15);

  const OdGeCircArc2d copy(angles);
  EXPECT_NE(copy.impl(), angles.impl());
  EXPECT_TRUE(copy.isEqualTo(angles));
}

TEST(OdGeCircArc2d, SetForms) {
  OdGeCircArc2d c;
  c.set(OdGePoint2d(1, 1), -2);
  EXPECT_EQ(c.radius(), 2.0);
  expectPoint(c.startPoint(), -1, 1);
  c.set(OdGePoint2d(0, 0), 1, 0, kPi / 2);
  c.setRadius(-2);  // half a turn
  EXPECT_EQ(c.radius(), 2.0);
  expectPoint(c.startPoint(), -2, 0);
  expectPoint(c.endPoint(), 0, -2);
  c.setCenter(OdGePoint2d(1, 1));
  expectPoint(c.startPoint(), -1, 1);
  c.set(OdGePoint2d(0, 0), OdGePoint2d(1, 0), OdGePoint2d(2, 0));
  expectPoint(c.center(), 1, 0);
  c.set(OdGePoint2d(1, 0), OdGePoint2d(-1, 0), 1.0, true);
  expectPoint(c.evalPoint(kPi / 2), 0, 1);

  GeErrorCapture capture(false);
  c.set(OdGePoint2d(1, 0), OdGePoint2d(1, 0), 1.0);
  ASSERT_EQ(capture.codes().size(), 1u);
  EXPECT_EQ(capture.codes()[0], eInvalidInput);
}

TEST(OdGeCircArc2d, IntersectionsAndTangent) {
  const OdGeCircArc2d a, b(OdGePoint2d(1, 0), 1);
  int count = 0;
  OdGePoint2d p1, p2;
  EXPECT_TRUE(a.intersectWith(b, count, p1, p2));
  EXPECT_EQ(count, 2);
  const OdGeLineSeg2d seg(OdGePoint2d(-2, 0), OdGePoint2d(0, 0));
  EXPECT_TRUE(a.intersectWith(seg, count, p1, p2));
  EXPECT_EQ(count, 1);
  expectPoint(p1, -1, 0);

  OdGeLine2d line;
  EXPECT_TRUE(a.tangent(OdGePoint2d(0, 1), line));
  expectPoint(line.pointOnLine(), 0, 1);
  EXPECT_NEAR(line.direction().x, -1, 1e-15);
  EXPECT_FALSE(a.tangent(OdGePoint2d(0, 2), line));
  expectPoint(line.pointOnLine(), 0, 1);

  OdGeCircArc2d r = b;
  r.rotateBy(kPi / 2, OdGePoint2d(0, 0)).translateBy(OdGeVector2d(1, 0));
  expectPoint(r.center(), 1, 1);
}

TEST(OdGeCircArc2d, Assignment) {
  OdGeCircArc2d a, b(OdGePoint2d(3, 3), 2);
  const OdGeEntity2dImpl* before = a.impl();
  a = b;
  EXPECT_EQ(a.impl(), before);  // values copied in place
  EXPECT_TRUE(a.isEqualTo(b));

  // The generic assignment gives the arc a copy of a segment's implementation.
  const OdGeLineSeg2d seg(OdGePoint2d(0, 0), OdGePoint2d(1, 1));
  static_cast<OdGeEntity2d&>(a) = seg;
  EXPECT_EQ(a.type(), OdGe::kLineSeg2d);
  EXPECT_NE(a.impl(), seg.impl());
  // Arc operations now report not implemented; assigning an arc restores one.
  GeErrorCapture capture(false);
  EXPECT_EQ(a.radius(), 0.0);
  EXPECT_EQ(capture.codes().size(), 1u);
  a = b;
  EXPECT_EQ(a.type(), OdGe::kCircArc2d);
  EXPECT_EQ(a.radius(), 2.0);
}

TEST(OdGeEllipArc2d, ConstructorsAndAccessors) {
  const OdGeEllipArc2d unit;
  EXPECT_EQ(unit.type(), OdGe::kEllipArc2d);
  EXPECT_EQ(unit.startAng(), 0.0);
  EXPECT_EQ(unit.endAng(), k2Pi);

  const OdGeEllipArc2d e(OdGePoint2d(1, 2), OdGeVector2d(0, 2), OdGeVector2d(-3, 0), 3, 2, 0, kPi / 2);
  expectPoint(e.center(), 1, 2);
  EXPECT_NEAR(e.majorAxis().y, 1, 1e-15);  // normalised
  EXPECT_NEAR(e.minorAxis().x, -1, 1e-15);
  EXPECT_EQ(e.majorRadius(), 3.0);
  EXPECT_EQ(e.minorRadius(), 2.0);
  expectPoint(e.startPoint(), 1, 5);
  expectPoint(e.endPoint(), -1, 2);
  EXPECT_FALSE(e.isClockWise());

  const OdGeEllipArc2d full(OdGePoint2d(0, 0), OdGeVector2d(1, 0), OdGeVector2d(0, -1), 2, 1);
  EXPECT_TRUE(full.isClockWise());
  EXPECT_EQ(full.endAng(), k2Pi);

  const OdGeCircArc2d c(OdGePoint2d(3, 4), 2, 0, kPi / 2, OdGeVector2d(0, 1), true);
  const OdGeEllipArc2d fromArc(c);
  expectPoint(fromArc.startPoint(), 3, 6);
  expectPoint(fromArc.endPoint(), 5, 4);
  EXPECT_TRUE(fromArc.isClockWise());
  EXPECT_NEAR(fromArc.length(), kPi, 1e-9);
}

TEST(OdGeEllipArc2d, Setters) {
  OdGeEllipArc2d e;
  e.set(OdGePoint2d(0, 0), OdGeVector2d(1, 0), OdGeVector2d(0, 1), 2, 1);
  e.setAngles(3, 1);  // the end is raised by a whole turn
  EXPECT_EQ(e.startAng(), 3.0);
  EXPECT_NEAR(e.endAng(), 1 + k2Pi, 1e-15);
  e.setMajorRadius(-4);
  EXPECT_EQ(e.majorRadius(), 4.0);
  EXPECT_EQ(e.majorAxis().x, -1.0);
  e.setMinorRadius(-3);
  EXPECT_EQ(e.minorRadius(), 3.0);
  EXPECT_EQ(e.minorAxis().y, -1.0);
  e.setAxes(OdGeVector2d(0, 5), OdGeVector2d(-5, 0));
  EXPECT_EQ(e.majorAxis().y, 1.0);
  e.setCenter(OdGePoint2d(1, 1));
  expectPoint(e.evalPoint(0), 1, 5);
  e.set(OdGeCircArc2d(OdGePoint2d(0, 0), 1));
  EXPECT_TRUE(e.isEqualTo(OdGeEllipArc2d()));

  OdGeEllipArc2d f;
  const OdGeEntity2dImpl* before = f.impl();
  f = e;
  EXPECT_EQ(f.impl(), before);
  EXPECT_TRUE(f.isEqualTo(e));
}

TEST(OdGeCircArc2d, CurveQueriesThroughTheBase) {
  const OdGeCircArc2d c(OdGePoint2d(1, 1), 2, 0, kPi);
  OdGeCurve2d *a = nullptr, *b = nullptr;
  c.getSplitCurves(kPi / 2, a, b);
  std::unique_ptr<OdGeCurve2d> pa(a), pb(b);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->type(), OdGe::kCircArc2d);
  EXPECT_NEAR(a->length() + b->length(), 2 * kPi, 1e-14);
  expectPoint(b->evalPoint(kPi), -1, 1);

  double area = 0;
  EXPECT_TRUE(c.area(0, kPi, area));
  EXPECT_NEAR(area, 2 * kPi, 1e-12);  // the half disc

  const OdGeBoundBlock2d box = c.orthoBoundBlock();
  OdGePoint2d lo, hi;
  box.getMinMaxPoints(lo, hi);
  expectPoint(lo, -1 - 1e-8, 1 - 1e-8, 1e-12);
  expectPoint(hi, 3 + 1e-8, 3 + 1e-8, 1e-12);

  EXPECT_NEAR(c.paramOf(OdGePoint2d(1, 5)), kPi / 2, 1e-12);
  expectPoint(c.closestPointTo(OdGePoint2d(1, -5)), 3, 1);
  EXPECT_TRUE(c.isOn(OdGePoint2d(1, 3)));
  EXPECT_FALSE(c.isOn(OdGePoint2d(1, -1)));
}
