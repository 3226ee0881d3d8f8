#include <gtest/gtest.h>

#include <cmath>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/geometry/entities/common/OdGeBoundBlock2d.h"
#include "sdk/geometry/entities/common/internal/OdGeBoundBlock2dImpl.h"
#include "sdk/geometry/entities/curves2d/OdGeLine2d.h"

namespace {

void expectPoint(const OdGePoint2d& p, double x, double y, double tol = 1e-14) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
}

void expectBox(const OdGeBoundBlock2d& b, double x0, double y0, double x1, double y1, double tol = 1e-14) {
  OdGePoint2d lo, hi;
  b.getMinMaxPoints(lo, hi);
  expectPoint(lo, x0, y0, tol);
  expectPoint(hi, x1, y1, tol);
}

}  // namespace

TEST(OdGeBoundBlock2d, ConstructionKindAndCopies) {
  const OdGeBoundBlock2d def;
  EXPECT_EQ(def.type(), OdGe::kBoundBlock2d);
  EXPECT_TRUE(def.isKindOf(OdGe::kEntity2d));
  EXPECT_FALSE(def.isKindOf(OdGe::kCurve2d));
  EXPECT_TRUE(def.isBox());
  expectBox(def, 0, 0, 0, 0);

  // Two points in any order give a valid box.
  const OdGeBoundBlock2d b(OdGePoint2d(3, -1), OdGePoint2d(-2, 4));
  expectBox(b, -2, -1, 3, 4);
  OdGePoint2d base;
  OdGeVector2d s1, s2;
  b.get(base, s1, s2);
  expectPoint(base, -2, -1);
  EXPECT_EQ(s1.x, 5.0);
  EXPECT_EQ(s1.y, 0.0);
  EXPECT_EQ(s2.x, 0.0);
  EXPECT_EQ(s2.y, 5.0);

  const OdGeBoundBlock2d p(OdGePoint2d(1, 1), OdGeVector2d(2, 1), OdGeVector2d(-1, 3));
  EXPECT_FALSE(p.isBox());
  expectBox(p, 0, 1, 3, 5);  // corners (1,1) (3,2) (0,4) (2,5)
  p.get(base, s1, s2);
  EXPECT_EQ(s2.x, -1.0);

  OdGeBoundBlock2d c(p);
  EXPECT_NE(c.impl(), p.impl());
  EXPECT_TRUE(c.isEqualTo(p));
  EXPECT_FALSE(c.isEqualTo(b));
  const OdGeEntity2dImpl* own = c.impl();
  c = b;
  EXPECT_EQ(c.impl(), own);
  EXPECT_TRUE(c.isBox());
  EXPECT_TRUE(c.isEqualTo(b));
  c.translateBy(OdGeVector2d(0, 1e-6));
  EXPECT_FALSE(c.isEqualTo(b));
  EXPECT_TRUE(c.isEqualTo(b, OdGeTolerance(1e-5, 1e-5)));
}

TEST(OdGeBoundBlock2d, SetExtendAndSwell) {
  OdGeBoundBlock2d b;
  b.set(OdGePoint2d(2, 2), OdGePoint2d(0, 0));  // kept as given: an invalid box
  OdGePoint2d lo, hi;
  b.getMinMaxPoints(lo, hi);
  expectPoint(lo, 2, 2);
  b.extend(OdGePoint2d(1, 1));
  expectBox(b, 1, 1, 1, 1);
  b.extend(OdGePoint2d(-1, 3)).extend(OdGePoint2d(0.5, 2));
  expectBox(b, -1, 1, 1, 3);

  b.swell(0.5);
  expectBox(b, -1.5, 0.5, 1.5, 3.5);
  b.swell(-1.0);
  expectBox(b, -0.5, 1.5, 0.5, 2.5);

  // Perpendicular parallelogram: extension from the old base on both sides.
  OdGeBoundBlock2d p(OdGePoint2d(0, 0), OdGeVector2d(1, 0), OdGeVector2d(0, 1));
  p.extend(OdGePoint2d(2, -1));
  OdGePoint2d base;
  OdGeVector2d s1, s2;
  p.get(base, s1, s2);
  expectPoint(base, 0, -1);
  EXPECT_NEAR(s1.x, 2.0, 1e-15);
  EXPECT_NEAR(s2.y, 2.0, 1e-15);
  EXPECT_FALSE(p.isBox());

  p.set(OdGePoint2d(0, 0), OdGeVector2d(2, 0), OdGeVector2d(0, 1));
  p.swell(0.5);
  p.get(base, s1, s2);
  expectPoint(base, -0.5, -0.5);
  EXPECT_NEAR(s1.x, 3.0, 1e-15);
  EXPECT_NEAR(s2.y, 2.0, 1e-15);

  // A flat parallelogram (one zero side) still grows on every side.
  p.set(OdGePoint2d(0, 0), OdGeVector2d(2, 0), OdGeVector2d());
  p.swell(0.5);
  expectBox(p, -0.5, -0.5, 2.5, 0.5);
  p.set(OdGePoint2d(1, 1), OdGeVector2d(), OdGeVector2d());
  p.swell(1.0);
  expectBox(p, 0, 0, 2, 2);
}

TEST(OdGeBoundBlock2d, SetToBoxAndTransform) {
  OdGeBoundBlock2d b(OdGePoint2d(0, 0), OdGePoint2d(2, 1));
  b.setToBox(false);
  EXPECT_FALSE(b.isBox());
  expectBox(b, 0, 0, 2, 1);
  b.setToBox(true);
  EXPECT_TRUE(b.isBox());
  expectBox(b, 0, 0, 2, 1);

  OdGeBoundBlock2d r(b);
  r.rotateBy(M_PI / 2);
  EXPECT_TRUE(r.isBox());
  expectBox(r, -1, 0, 0, 2, 1e-15);

  OdGeBoundBlock2d q(b);
  q.rotateBy(M_PI / 4);
  EXPECT_FALSE(q.isBox());
  const double h = std::sqrt(0.5);
  expectBox(q, -h, 0, 2 * h, 3 * h, 1e-15);

  // Scaling and mirroring keep a box a box.
  OdGeBoundBlock2d s(b);
  s.scaleBy(-2.0, OdGePoint2d(1, 0));
  EXPECT_TRUE(s.isBox());
  expectBox(s, -1, -2, 3, 0);
  s.mirror(OdGeLine2d(OdGePoint2d(0, 0), OdGeVector2d(0, 1)));
  EXPECT_TRUE(s.isBox());
  expectBox(s, -3, -2, 1, 0);

  // Flat boxes (a horizontal segment's box, a single point) move as boxes.
  OdGeBoundBlock2d flat(OdGePoint2d(0, 5), OdGePoint2d(4, 5));
  flat.translateBy(OdGeVector2d(1, 1));
  EXPECT_TRUE(flat.isBox());
  expectBox(flat, 1, 6, 5, 6);
  flat.transformBy(OdGeMatrix2d::translation(OdGeVector2d(-1, 0)));
  EXPECT_TRUE(flat.isBox());
  expectBox(flat, 0, 6, 4, 6);
  flat.rotateBy(M_PI / 2);
  EXPECT_TRUE(flat.isBox());
  expectBox(flat, -6, 0, -6, 4, 1e-14);
  OdGeBoundBlock2d dot(OdGePoint2d(1, 2), OdGePoint2d(1, 2));
  dot.rotateBy(0.3);
  EXPECT_TRUE(dot.isBox());

  // Huge coordinates keep their box.
  OdGeBoundBlock2d far(OdGePoint2d(1e15, -1e15), OdGePoint2d(1e15 + 4, -1e15 + 2));
  far.translateBy(OdGeVector2d(-1e15, 1e15));
  expectBox(far, 0, 0, 4, 2, 0.0);
}

TEST(OdGeBoundBlock2d, ForeignImplementationReports) {
  GeErrorCapture capture(false);
  OdGeBoundBlock2d b;
  static_cast<OdGeEntity2d&>(b) = OdGeLine2d();
  EXPECT_FALSE(b.isBox());
  ASSERT_EQ(capture.codes().size(), 1u);
  EXPECT_EQ(capture.codes()[0], eNotImplementedYet);
}
