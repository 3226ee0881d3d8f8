#include <gtest/gtest.h>

#include "sdk/geometry/base/OdGeInterval.h"

namespace {

OdGeInterval below(double v) {
  return OdGeInterval(true, v);
}
OdGeInterval above(double v) {
  return OdGeInterval(false, v);
}

}  // namespace

TEST(OdGeInterval, DefaultIsOpenAndContainsEverything) {
  OdGeInterval a;
  EXPECT_TRUE(a.contains(-1e300));
  EXPECT_TRUE(a.contains(1e300));
  EXPECT_TRUE(a.hasOpenEnd());
  EXPECT_EQ(a.finiteBound(), 0.0);
  EXPECT_TRUE(a.contains(OdGeInterval(-5, 5)));
  EXPECT_TRUE(a.contains(below(3)));
  EXPECT_EQ(a.tolerance(), 1e-12);
}

TEST(OdGeInterval, ConstructionFromOneBound) {
  OdGeInterval b(true, 2.5, 1e-6);
  EXPECT_TRUE(b.isBoundedBelow());
  EXPECT_FALSE(b.isBoundedAbove());
  EXPECT_EQ(b.lowerBound(), 2.5);
  EXPECT_EQ(b.upperBound(), 2.5);
  EXPECT_EQ(b.tolerance(), 1e-6);
  OdGeInterval c(false, 4.0);
  EXPECT_TRUE(c.isBoundedAbove());
  EXPECT_FALSE(c.isBoundedBelow());
  EXPECT_EQ(c.lowerBound(), 0.0);
  EXPECT_EQ(c.finiteBound(), 4.0);
  // setHalfBounded keeps the tolerance and, open below, the lower value.
  OdGeInterval d(7, 9);
  d.setTolerance(1e-3);
  d.setHalfBounded(false, 8);
  EXPECT_EQ(d.lowerBound(), 7.0);
  EXPECT_EQ(d.upperBound(), 8.0);
  EXPECT_EQ(d.tolerance(), 1e-3);
  EXPECT_FALSE(d.isBoundedBelow());
}

TEST(OdGeInterval, ContainsValueWithTolerance) {
  OdGeInterval a(0, 1);
  EXPECT_TRUE(a.contains(1 + 1e-13));
  EXPECT_FALSE(a.contains(1 + 1e-11));
  EXPECT_TRUE(a.contains(-1e-13));
  EXPECT_FALSE(a.contains(-1e-11));
}

TEST(OdGeInterval, EqualityUsesFixedTenthNanoIncludingOpenEnds) {
  EXPECT_TRUE(OdGeInterval(0, 1) == OdGeInterval(0, 1 + 5e-11));
  EXPECT_FALSE(OdGeInterval(0, 1) == OdGeInterval(0, 1 + 2e-10));
  EXPECT_TRUE(OdGeInterval(0, 1) != OdGeInterval(0, 1 + 2e-10));
  OdGeInterval a(0, 1), b(0, 1);
  a.setTolerance(1.0);  // tolerances play no part
  EXPECT_FALSE(a == OdGeInterval(0, 1.5));
  // Open ends' stored values take part: open below, stored lower 2 vs 3.
  OdGeInterval g(false, 1.0), h(false, 1.0);
  g.setLower(2.0);
  h.setLower(3.0);
  g.setHalfBounded(false, 1.0);  // open below, stored lower 2 vs 3
  h.setHalfBounded(false, 1.0);
  EXPECT_FALSE(g == h);
}

TEST(OdGeInterval, ContainsInterval) {
  OdGeInterval a(0, 1);
  EXPECT_TRUE(a.contains(OdGeInterval(0.2, 0.8)));
  EXPECT_TRUE(a.contains(OdGeInterval(-1e-13, 1 + 1e-13)));
  EXPECT_FALSE(a.contains(OdGeInterval(0.2, 1.1)));
  EXPECT_FALSE(a.contains(below(0.5)));
  EXPECT_TRUE(below(0).contains(below(0)));  // strict with the tolerance margin
  EXPECT_FALSE(below(0).contains(below(-1e-11)));
  EXPECT_FALSE(below(0).contains(above(5)));
  EXPECT_TRUE(above(1).contains(OdGeInterval(-100, 1)));
}

TEST(OdGeInterval, EndComparisons) {
  EXPECT_TRUE(OdGeInterval(0, 1).lowerEquals(OdGeInterval(1e-13, 3)));
  EXPECT_FALSE(OdGeInterval(0, 1).lowerEquals(above(1)));
  EXPECT_TRUE(above(1).lowerEquals(above(7)));
  EXPECT_TRUE(OdGeInterval(0, 1).upperEquals(1 + 1e-13));
  EXPECT_FALSE(below(0).upperEquals(0.0));
  EXPECT_TRUE(OdGeInterval(2, 2 + 1e-13).isSinglePoint());
  EXPECT_FALSE(OdGeInterval(2, 2 + 1e-11).isSinglePoint());
  EXPECT_FALSE(below(2).isSinglePoint());
}

TEST(OdGeInterval, IntersectWith) {
  OdGeInterval r;
  ASSERT_TRUE(OdGeInterval(0, 1).intersectWith(OdGeInterval(1, 2), r));
  EXPECT_EQ(r.lowerBound(), 1.0);
  EXPECT_EQ(r.upperBound(), 1.0);
  EXPECT_TRUE(r.isBounded());
  OdGeInterval untouched(7, 8);
  EXPECT_FALSE(OdGeInterval(0, 1).intersectWith(OdGeInterval(1 + 1e-15, 2), untouched));
  EXPECT_EQ(untouched.lowerBound(), 7.0);
  ASSERT_TRUE(OdGeInterval(0, 1).intersectWith(below(0.5), r));
  EXPECT_TRUE(r == OdGeInterval(0.5, 1));
  ASSERT_TRUE(above(3).intersectWith(below(1), r));
  EXPECT_TRUE(r == OdGeInterval(1, 3));
  // The result keeps its own tolerance, and may be an operand.
  OdGeInterval self(0, 4);
  self.setTolerance(0.25);
  ASSERT_TRUE(self.intersectWith(OdGeInterval(1, 9), self));
  EXPECT_TRUE(self == OdGeInterval(1, 4));
  EXPECT_EQ(self.tolerance(), 0.25);
}

TEST(OdGeInterval, BoundedIntersectAndHull) {
  OdGeInterval r(-1, -1);
  EXPECT_FALSE(below(0).boundedIntersectWith(below(1), r));
  ASSERT_TRUE(below(0).boundedIntersectWith(above(2), r));
  EXPECT_TRUE(r == OdGeInterval(0, 2));
  EXPECT_FALSE(OdGeInterval(0, 1).boundedIntersectWith(OdGeInterval(2, 3), r));
  OdGeInterval h;
  OdGeInterval(0, 1).getHull(OdGeInterval(3, 4), h);
  EXPECT_TRUE(h == OdGeInterval(0, 4));
  OdGeInterval(0, 1).getHull(below(0.5), h);
  EXPECT_TRUE(h.isBoundedBelow());
  EXPECT_FALSE(h.isBoundedAbove());
  EXPECT_EQ(h.lowerBound(), 0.0);
}

TEST(OdGeInterval, Subtract) {
  OdGeInterval p1, p2;
  ASSERT_EQ(OdGeInterval(0, 1).subtract(OdGeInterval(0.5, 0.5), p1, p2), 2);
  EXPECT_TRUE(p1 == OdGeInterval(0, 0.5));
  EXPECT_TRUE(p2 == OdGeInterval(0.5, 1));
  ASSERT_EQ(below(0).subtract(OdGeInterval(0.5, 0.5), p1, p2), 2);
  EXPECT_TRUE(p1 == OdGeInterval(0, 0.5));
  EXPECT_TRUE(p2.isBoundedBelow());
  EXPECT_FALSE(p2.isBoundedAbove());
  EXPECT_EQ(p2.lowerBound(), 0.5);

  OdGeInterval a(0, 1);
  a.setTolerance(1e-5);
  OdGeInterval q1, q2;
  ASSERT_EQ(a.subtract(OdGeInterval(2, 3), q1, q2), 1);
  EXPECT_TRUE(q1 == a);
  EXPECT_EQ(q1.tolerance(), 1e-5);
  EXPECT_EQ(OdGeInterval(0, 1).subtract(OdGeInterval(-1, 2), q1, q2), 0);
  EXPECT_EQ(OdGeInterval(0, 1).subtract(OdGeInterval(0, 1 + 1e-13), q1, q2), 0);
  ASSERT_EQ(OdGeInterval(0, 1).subtract(OdGeInterval(0, 0.5), q1, q2), 1);
  EXPECT_TRUE(q1 == OdGeInterval(0.5, 1));
  ASSERT_EQ(OdGeInterval(0, 1).subtract(OdGeInterval(-3, -2), q1, q2), 1);
  EXPECT_TRUE(q1 == OdGeInterval(0, 1));
}

TEST(OdGeUvBox, ExtentsContainsAndIntersect) {
  OdGeUvBox box(OdGeInterval(false, 1.0), OdGeInterval(0, 2));
  OdGePoint2d mn, mx;
  box.toExtents(mn, mx);
  EXPECT_EQ(mn.x, -1e100);
  EXPECT_EQ(mx.x, 1.0);
  EXPECT_EQ(mn.y, 0.0);
  EXPECT_EQ(mx.y, 2.0);
  EXPECT_TRUE(box.contains(OdGePoint2d(-50, 1)));
  EXPECT_FALSE(box.contains(OdGePoint2d(0, 3)));
  EXPECT_FALSE(box.isBounded());
  OdGeUvBox other(OdGePoint2d(-1, 1), OdGePoint2d(0.5, 5)), r;
  ASSERT_TRUE(box.boundedIntersectWith(other, r));
  EXPECT_TRUE(r.intervals[0] == OdGeInterval(-1, 0.5));
  EXPECT_TRUE(r.intervals[1] == OdGeInterval(1, 2));
  EXPECT_TRUE(r.isBounded());
  OdGeUvBox far(OdGePoint2d(5, 5), OdGePoint2d(6, 6)), keep(OdGePoint2d(9, 9), OdGePoint2d(10, 10));
  EXPECT_FALSE(box.boundedIntersectWith(far, keep));
  EXPECT_EQ(keep.intervals[0].lowerBound(), 9.0);
  EXPECT_TRUE(other.boundsEqual(OdGeUvBox(OdGePoint2d(-1, 1), OdGePoint2d(0.5, 5 + 1e-13))));
  EXPECT_FALSE(other.boundsEqual(box));
}
