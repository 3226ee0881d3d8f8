#include "sdk/geometry/entities/curvecurve/internal/OdGeCurvesGenericIntersector.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sdk/geometry/entities/curvecurve/internal/IntersectTestCurves.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCircArc3dImpl.h"

namespace {

void setUp(OdGeCurvesGenericIntersector& x, const OdGeCurve3dImpl& a, OdGeParamRange ra, const OdGeCurve3dImpl& b,
           OdGeParamRange rb) {
  x.setTolerance(OdGeTolerance(1e-10, 1e-10), 1e-9);
  x.setCurve(0, &a, ra);
  x.setCurve(1, &b, rb);
}

}  // namespace

TEST(OdGeCurvesGenericIntersector, CrossingSegments) {
  const TestLineCurve a(OdGePoint3d(0, 0, 0), OdGeVector3d(2, 2, 0));
  const TestLineCurve b(OdGePoint3d(0, 2, 0), OdGeVector3d(2, -2, 0));
  OdGeCurvesGenericIntersector x;
  setUp(x, a, {0, 1}, b, {0, 1});
  x.run();
  ASSERT_EQ(x.numPoints(), 1);
  CurveCurveIntersection p;
  x.getPoint(0, p);
  EXPECT_NEAR(p.param1, 0.5, 1e-12);
  EXPECT_NEAR(p.param2, 0.5, 1e-12);
  EXPECT_EQ(p.isOverlap, 0);
  EXPECT_TRUE(p.range1.contains(0.5));
  EXPECT_TRUE(p.range2.contains(0.5));
  EXPECT_LE(p.range1.length(), 1e-9);
  // The curves part at 2 sqrt 2 per unit of t each way: the narrow range
  // reaches about 1e-10 / 2.83 on each side.
  EXPECT_GT(p.range1.length(), 1e-11);
  EXPECT_EQ(x.intersections().size(), 1u);
  EXPECT_THROW(x.getPoint(1, p), OdError);
  EXPECT_THROW(x.getPoint(-1, p), OdError);
}

TEST(OdGeCurvesGenericIntersector, CircleCrossings) {
  // A line y = 0.6 crosses the unit circle at x = +-0.8.
  const OdGeCircArc3dImpl circle(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 1.0, 0.0,
                                 2 * M_PI);
  const TestLineCurve line(OdGePoint3d(-2, 0.6, 0), OdGeVector3d(1, 0, 0));
  OdGeCurvesGenericIntersector x;
  setUp(x, circle, {0, 2 * M_PI}, line, {0, 4});
  x.run();
  ASSERT_EQ(x.numPoints(), 2);
  double xs[2];
  for (int i = 0; i < 2; ++i) {
    CurveCurveIntersection p;
    x.getPoint(i, p);
    xs[i] = p.param2 - 2.0;
    EXPECT_NEAR(std::sin(p.param1), 0.6, 1e-10);
  }
  EXPECT_NEAR(std::min(xs[0], xs[1]), -0.8, 1e-10);
  EXPECT_NEAR(std::max(xs[0], xs[1]), 0.8, 1e-10);
}

TEST(OdGeCurvesGenericIntersector, TouchingCirclesGiveOneRecord) {
  // Unit circles about (0,0,0) and (2,0,0) touch at (1,0,0): circle 1 reaches
  // it at pi (its reference vector points to -x), circle 2 at pi as well.
  const OdGeCircArc3dImpl c1(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(-1, 0, 0), 1.0, 0.0, 2 * M_PI);
  const OdGeCircArc3dImpl c2(OdGePoint3d(2, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 1.0, 0.0, 2 * M_PI);
  OdGeCurvesGenericIntersector x;
  setUp(x, c1, {0, 2 * M_PI}, c2, {0, 2 * M_PI});
  x.run();
  ASSERT_EQ(x.numPoints(), 1);
  CurveCurveIntersection p;
  x.getPoint(0, p);
  EXPECT_NEAR(std::cos(p.param1 + M_PI), 1.0, 1e-8);
  EXPECT_NEAR(p.param1, M_PI, 1e-4);
  EXPECT_NEAR(p.param2, M_PI, 1e-4);
}

TEST(OdGeCurvesGenericIntersector, NoIntersection) {
  const TestCircleCurve a(OdGePoint3d(0, 0, 0), 1.0);
  const TestCircleCurve b(OdGePoint3d(5, 0, 0), 1.0);
  OdGeCurvesGenericIntersector x;
  setUp(x, a, {0, 2 * M_PI}, b, {0, 2 * M_PI});
  EXPECT_NO_THROW(x.run());
  EXPECT_EQ(x.numPoints(), 0);
  EXPECT_TRUE(x.intersections().empty());
  // Skew lines in 3d miss each other by 1.
  const TestLineCurve l1(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0));
  const TestLineCurve l2(OdGePoint3d(0, 0, 1), OdGeVector3d(0, 1, 0));
  OdGeCurvesGenericIntersector y;
  setUp(y, l1, {-1, 1}, l2, {-1, 1});
  y.run();
  EXPECT_EQ(y.numPoints(), 0);
}

TEST(OdGeCurvesGenericIntersector, ToleranceMustBeSet) {
  const TestLineCurve a(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0));
  const struct {
    double vec, pnt, par;
  } cases[] = {{-1, -1, -1}, {1e-10, 0, 1e-9}, {0, 1e-10, 1e-9}, {1e-10, 1e-10, -1}, {1e-10, 1e-10, 0}};
  for (const auto& c : cases) {
    OdGeCurvesGenericIntersector x;
    x.setCurve(0, &a, {0, 1});
    x.setCurve(1, &a, {0, 1});
    if (c.vec >= 0) x.setTolerance(OdGeTolerance(c.vec, c.pnt), c.par);
    try {
      x.run();
      ADD_FAILURE() << "no error";
    } catch (const OdError& e) {
      EXPECT_EQ(e.code(), eInvalidInput);
      EXPECT_TRUE(e.description() == OdString("Tolerance is not set"));
    }
    EXPECT_TRUE(x.intersections().empty());
  }
  OdGeCurvesGenericIntersector y;
  EXPECT_THROW(y.setCurve(2, &a, {0, 1}), OdError);
}

TEST(OdGeCurvesGenericIntersector, SameArcGivesOneOverlap) {
  const TestCircleCurve arc(OdGePoint3d(0, 0, 0), 1.0);
  OdGeCurvesGenericIntersector x;
  setUp(x, arc, {0, M_PI / 2}, arc, {0, M_PI / 2});
  x.addInheritedPoint(0, 0, 11);
  x.addInheritedPoint(M_PI / 2, M_PI / 2, 22);
  x.run();
  ASSERT_EQ(x.numOverlaps(), 1);
  EXPECT_EQ(x.numPoints(), 0);
  CurveCurveIntersection o;
  intptr_t tag1 = 0, tag2 = 0;
  x.getOverlap(0, o, tag1, tag2);
  EXPECT_EQ(o.isOverlap, 1);
  EXPECT_EQ(o.isReversed, 0);
  EXPECT_EQ(tag1, 11);
  EXPECT_EQ(tag2, 22);
  EXPECT_EQ(o.range1.lower, 0.0);
  EXPECT_EQ(o.range1.upper, M_PI / 2);
  EXPECT_DOUBLE_EQ(o.param1, M_PI / 4);
  ASSERT_EQ(x.intersections().size(), 1u);
  EXPECT_EQ(x.intersections()[0].isOverlap, 1);
  EXPECT_THROW(x.getOverlap(1, o, tag1, tag2), OdError);

  // The same quarter run the other way: s in [-pi/2, 0] goes from (0,1) to (1,0).
  const TestCircleCurve back(OdGePoint3d(0, 0, 0), 1.0, -1.0);
  OdGeCurvesGenericIntersector r;
  setUp(r, arc, {0, M_PI / 2}, back, {-M_PI / 2, 0});
  r.addInheritedPoint(0, 0, 1);
  r.addInheritedPoint(M_PI / 2, -M_PI / 2, 2);
  r.run();
  ASSERT_EQ(r.numOverlaps(), 1);
  r.getOverlap(0, o, tag1, tag2);
  EXPECT_EQ(o.isReversed, 1);
  EXPECT_EQ(r.numPoints(), 0);
}

TEST(OdGeCurvesGenericIntersector, InheritedPoints) {
  // Segments crossing at (1,1): the crossing handed over is not found again.
  const TestLineCurve a(OdGePoint3d(0, 0, 0), OdGeVector3d(2, 2, 0));
  const TestLineCurve b(OdGePoint3d(0, 2, 0), OdGeVector3d(2, -2, 0));
  OdGeCurvesGenericIntersector x;
  setUp(x, a, {0, 1}, b, {0, 1});
  x.addInheritedPoint(0.5, 0.5, 7);
  x.run();
  EXPECT_EQ(x.numPoints(), 0);
  EXPECT_EQ(x.numOverlaps(), 0);

  // Inherited-only: overlaps alone, no points, nothing in intersections().
  const TestCircleCurve arc(OdGePoint3d(0, 0, 0), 1.0);
  OdGeCurvesGenericIntersector y;
  setUp(y, arc, {0, 1}, arc, {0, 1});
  y.setInheritedOnly(true);
  y.addInheritedPoint(0, 0, 1);
  y.addInheritedPoint(1, 1, 2);
  y.run();
  EXPECT_EQ(y.numOverlaps(), 1);
  EXPECT_EQ(y.numPoints(), 0);
  EXPECT_TRUE(y.intersections().empty());

  // A third point at one parameter of curve 1 is refused.
  OdGeCurvesGenericIntersector z;
  setUp(z, a, {0, 1}, b, {0, 1});
  z.addInheritedPoint(0.5, 0.1, 1);
  z.addInheritedPoint(0.5, 0.2, 2);
  z.addInheritedPoint(0.5, 0.3, 3);
  try {
    z.run();
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidInput);
    EXPECT_TRUE(e.description() == OdString("crv-crv inters: >2 inh pts with same param"));
  }
  // Two at one parameter are accepted (the curve passes the other twice there).
  OdGeCurvesGenericIntersector w;
  setUp(w, a, {0, 1}, b, {0, 1});
  w.addInheritedPoint(0.5, 0.1, 1);
  w.addInheritedPoint(0.5, 0.2, 2);
  EXPECT_NO_THROW(w.run());
}

TEST(OdGeCurvesGenericIntersector, CoincidentCurvesWithoutInheritedPointsStayBounded) {
  // The same arc twice and nothing handed over: the search ends (within its
  // call budget) and reports at least one point on the arc.
  const TestCircleCurve arc(OdGePoint3d(0, 0, 0), 1.0);
  OdGeCurvesGenericIntersector x;
  setUp(x, arc, {0, 1}, arc, {0, 1});
  x.run();
  EXPECT_GE(x.numPoints(), 1);
  for (int i = 0; i < x.numPoints(); ++i) {
    CurveCurveIntersection p;
    x.getPoint(i, p);
    EXPECT_NEAR(p.param1, p.param2, 1e-9);
  }
  EXPECT_LE(x.statistics()[4], OdGeCurvesGenericIntersector::kCallBudget);
}

TEST(OdGeCurvesGenericIntersector, BrokenCurveRefinesToNothing) {
  const TestNaNCurve bad;
  const TestLineCurve l(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0));
  OdGeCurvesGenericIntersector x;
  setUp(x, bad, {0, 1}, l, {0, 1});
  double t1 = 0.5, t2 = 0.5;
  EXPECT_FALSE(x.refineIntersection({0, 1}, {0, 1}, t1, t2, true, false));
  EXPECT_NO_THROW(x.run());
  EXPECT_EQ(x.numPoints(), 0);
}

TEST(OdGeCurvesGenericIntersector, HugeCoordinates) {
  // The crossing segments moved to UTM-like coordinates, with a tolerance
  // that suits them.
  const TestLineCurve a(OdGePoint3d(5e6, 5e6, 0), OdGeVector3d(2, 2, 0));
  const TestLineCurve b(OdGePoint3d(5e6, 5e6 + 2, 0), OdGeVector3d(2, -2, 0));
  OdGeCurvesGenericIntersector x;
  x.setTolerance(OdGeTolerance(1e-8, 1e-8), 1e-9);
  x.setCurve(0, &a, {0, 1});
  x.setCurve(1, &b, {0, 1});
  x.run();
  ASSERT_EQ(x.numPoints(), 1);
  CurveCurveIntersection p;
  x.getPoint(0, p);
  EXPECT_NEAR(p.param1, 0.5, 1e-8);
  EXPECT_NEAR(p.param2, 0.5, 1e-8);
}

TEST(OdGeCurvesGenericIntersector, SkewSegmentsAreSeparatedWithoutNewton) {
  // (0,0,0)-(1,1,1) and (1,0,0.1)-(0,1,1.1): their boxes overlap, but along
  // the normal of the two directions they lie 0.1/sqrt(2) apart.
  const TestLineCurve a(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 1, 1));
  const TestLineCurve b(OdGePoint3d(1, 0, 0.1), OdGeVector3d(-1, 1, 1));
  const OdGeCcPiece pa(&a, {0, 1}), pb(&b, {0, 1});
  EXPECT_TRUE(pa.separatedFrom(pb, 1e-10));
  EXPECT_TRUE(pb.separatedFrom(pa, 1e-10));
  OdGeCurvesGenericIntersector x;
  setUp(x, a, {0, 1}, b, {0, 1});
  x.run();
  EXPECT_EQ(x.numPoints(), 0);
  EXPECT_EQ(x.statistics()[6], 0);  // no Newton refinement was needed

  // Moved onto each other they cross at (0.5, 0.5, 0.5): not separated.
  const TestLineCurve c(OdGePoint3d(1, 0, 0), OdGeVector3d(-1, 1, 1));
  const OdGeCcPiece pc(&c, {0, 1});
  EXPECT_FALSE(pa.separatedFrom(pc, 1e-10));
  // Two crossing segments in the plane z = 0 are never separated by the
  // (meaningless) normal of their directions.
  const TestLineCurve d(OdGePoint3d(0, 0, 0), OdGeVector3d(2, 2, 0));
  const TestLineCurve e(OdGePoint3d(0, 2, 0), OdGeVector3d(2, -2, 0));
  EXPECT_FALSE(OdGeCcPiece(&d, {0, 1}).separatedFrom(OdGeCcPiece(&e, {0, 1}), 1e-10));
}
