#include <gtest/gtest.h>

#include <cmath>

#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/base/OdGeMatrix2d.h"
#include "sdk/geometry/entities/curves2d/internal/OdGePolyline2dImpl.h"

#include <memory>

#include "sdk/geometry/entities/curves2d/internal/OdGeLinearEnt2dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeNurbCurve3dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGePolyline3dImpl.h"

namespace {

constexpr double kPi = 3.141592653589793;

TEST(Polyline2d, ChordParametersEvaluationAndReversal) {
  OdGePolyline2dImpl pl(OdGePoint2dArray{{0, 0}, {3, 0}, {3, 4}});
  ASSERT_EQ(pl.numKnots(), 3);
  EXPECT_EQ(pl.knots()[1], 3.0);
  EXPECT_EQ(pl.knots()[2], 7.0);
  EXPECT_EQ(pl.getInterval().upperBound(), 7.0);
  int seg = -1;
  OdGeVector2d d;
  const OdGePoint2d p = pl.evaluateWithSegment(5, 1, &d, seg);
  EXPECT_EQ(p.x, 3.0);
  EXPECT_EQ(p.y, 2.0);
  EXPECT_EQ(seg, 1);
  EXPECT_EQ(d.y, 1.0);
  EXPECT_EQ(pl.evalPoint(-1).x, -1.0);  // extrapolated along the first span
  EXPECT_EQ(pl.evalPoint(8).y, 5.0);    // and along the last
  pl.reverseParam();
  EXPECT_EQ(pl.vertices()[0].y, 4.0);
  EXPECT_EQ(pl.vertices()[2].x, 0.0);
  EXPECT_EQ(pl.knots()[1], 4.0);
  EXPECT_EQ(pl.knots()[2], 7.0);
}

TEST(Polyline2d, AreaClosednessAndParameterOfPoint) {
  OdGePolyline2dImpl sq(OdGePoint2dArray{{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  double a = 0;
  ASSERT_TRUE(sq.area(0, 0, a));
  EXPECT_DOUBLE_EQ(a, 1.0);
  OdGePolyline2dImpl cw(OdGePoint2dArray{{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  ASSERT_TRUE(cw.area(0, 0, a));
  EXPECT_DOUBLE_EQ(a, 1.0);
  EXPECT_DOUBLE_EQ(OdGePolyline2dImpl::polygonArea(cw.vertices(), OdGeDoubleArray()), -1.0);
  EXPECT_TRUE(OdGePolyline2dImpl().isClosed());
  EXPECT_TRUE(OdGePolyline2dImpl(OdGePoint2dArray{{0, 0}, {1, 0}, {0, 0}}).isClosed());
  EXPECT_FALSE(sq.isClosed());
  // Feet of points beside the polyline (0,0)-(3,0)-(3,4): knot-interpolated.
  EXPECT_DOUBLE_EQ(OdGePolyline2dImpl(OdGePoint2dArray{{0, 0}, {3, 0}, {3, 4}}).paramOfWithTol({1.5, 0.2}), 1.5);
  EXPECT_DOUBLE_EQ(OdGePolyline2dImpl(OdGePoint2dArray{{0, 0}, {3, 0}, {3, 4}}).paramOfWithTol({3.5, 2}), 5.0);
  // Zero-length segments are skipped, not divided by.
  OdGePolyline2dImpl dup(OdGePoint2dArray{{0, 0}, {0, 0}, {2, 0}});
  EXPECT_DOUBLE_EQ(dup.paramOfWithTol({1, 1}), 1.0);
  // Part of the square: [0.5, 2.5] cuts the outline (0.5,0),(1,0),(1,1),(0.5,1).
  ASSERT_TRUE(sq.area(0.5, 2.5, a));
  EXPECT_NEAR(a, 0.5, 1e-15);
  EXPECT_FALSE(sq.area(3.5, 4, a));
}

TEST(Polyline2d, ChainAreaAndSamplingWithArcs) {
  // A 10 x 10 square closed by a semicircle bulging outward.
  OdGeSegmentChain2dImpl chain(OdGePoint2dArray{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, OdGeDoubleArray{0, 0, 0, 1}, true);
  EXPECT_EQ(static_cast<int>(chain.type()), 82);
  EXPECT_TRUE(chain.isKindOf(OdGe::kCurve2d));
  double a = 0;
  ASSERT_TRUE(chain.area(0, 0, a));
  EXPECT_NEAR(a, 100 + kPi * 25 / 2, 1e-10);
  OdGePoint2dArray pts;
  chain.appendSamplePoints(0, 0, 0.01, pts);
  ASSERT_GT(pts.size(), 5u);
  EXPECT_EQ(pts.last().x, pts.first().x);  // an exact copy of the first
  EXPECT_EQ(pts.last().y, pts.first().y);
  EXPECT_EQ(chain.vertices().size(), 4u);  // the curve's own list is untouched
  for (unsigned i = 3; i < pts.size(); ++i) EXPECT_NEAR(pts[i].distanceTo(OdGePoint2d(0, 5)), 5.0, 1e-12);
  // Every chord of the arc stays within the deviation.
  for (unsigned i = 3; i + 1 < pts.size(); ++i) {
    const OdGePoint2d mid((pts[i].x + pts[i + 1].x) / 2, (pts[i].y + pts[i + 1].y) / 2);
    EXPECT_LE(5 - mid.distanceTo(OdGePoint2d(0, 5)), 0.01 + 1e-12);
  }
  // Not closed: only the stored vertices.
  OdGeSegmentChain2dImpl open(OdGePoint2dArray{{0, 0}, {10, 0}, {10, 10}}, OdGeDoubleArray{}, false);
  pts.clear();
  open.appendSamplePoints(0, 0, 0.01, pts);
  EXPECT_EQ(pts.size(), 3u);
  // A bulge that is not a number is a straight segment.
  OdGeSegmentChain2dImpl bad(OdGePoint2dArray{{0, 0}, {1, 0}}, OdGeDoubleArray{std::nan("")}, false);
  pts.clear();
  bad.appendSamplePoints(0, 0, 0.01, pts);
  ASSERT_EQ(pts.size(), 2u);
  EXPECT_TRUE(std::isfinite(pts[1].x));
}

TEST(Polyline2d, PartialSamplingWithParameters) {
  OdGePolyline2dImpl pl(OdGePoint2dArray{{0, 0}, {3, 0}, {3, 4}});
  OdGePoint2dArray pts;
  OdGeDoubleArray params;
  pl.appendSamplePoints(1, 5, 0.1, pts, &params);
  ASSERT_EQ(pts.size(), 3u);
  EXPECT_EQ(pts[0].x, 1.0);
  EXPECT_EQ(pts[1].x, 3.0);
  EXPECT_EQ(pts[2].y, 2.0);
  EXPECT_EQ(params[0], 1.0);
  EXPECT_EQ(params[2], 5.0);
  pts.clear();
  pl.appendSamplePoints(5, 1, 0.1, pts);  // from > to: nothing
  EXPECT_TRUE(pts.isEmpty());
  // Ends within the tolerance but not equal: the last sample copies the first.
  OdGePolyline2dImpl nearly(OdGePoint2dArray{{0, 0}, {1, 0}, {1, 1}, {1e-12, 0}});
  nearly.appendSamplePoints(0, 0, 0.1, pts);
  EXPECT_EQ(pts.last().x, 0.0);
}

TEST(Polyline2d, ErrorsAndLinearity) {
  OdGePolyline2dImpl empty;
  EXPECT_THROW(empty.endPoint(), OdError);
  EXPECT_THROW(empty.startPoint(), OdError);
  EXPECT_THROW(empty.evalPoint(0), OdError);  // degenerate geometry through the callback
  OdGePolyline2dImpl pl(OdGePoint2dArray{{0, 0}, {1, 1}, {2, 2}, {3, 3}});
  EXPECT_THROW(pl.controlPointAt(4), OdError);
  OdGePoint2d p;
  OdGeVector2d dir;
  EXPECT_TRUE(pl.isLinear(p, dir));
  EXPECT_TRUE(OdGeLine2dImpl(p, dir).isOnLine(OdGePoint2d(5, 5)));
  pl.setControlPointAt(1, OdGePoint2d(1, 1.5));
  EXPECT_FALSE(pl.isLinear(p, dir));
  // Scaling keeps the knots: the old end parameter gives the scaled end vertex.
  OdGePolyline2dImpl seg(OdGePoint2dArray{{0, 0}, {1, 0}});
  OdGeMatrix2d m;
  m(0, 0) = 2;
  m(1, 1) = 2;
  seg.transformBy(m);
  EXPECT_EQ(seg.evalPoint(1).x, 2.0);
}

}  // namespace

TEST(SegmentChain2d, BulgedSegmentsEvaluateAlongTheirArcs) {
  // A lower semicircle (bulge 1, counter-clockwise) from (0,0) to (2,0) about
  // (1,0), then a line up to (2,3). Lengths pi and 3: knots 0, pi, pi + 3.
  const OdGeSegmentChain2dImpl chain(OdGePoint2dArray{{0, 0}, {2, 0}, {2, 3}}, OdGeDoubleArray{1.0, 0.0}, false);
  ASSERT_EQ(chain.knots().length(), 3);
  EXPECT_NEAR(chain.knots()[1], M_PI, 1e-14);
  EXPECT_NEAR(chain.knots()[2], M_PI + 3, 1e-14);
  OdGeInterval range;
  chain.getInterval(range);
  EXPECT_NEAR(range.upperBound(), M_PI + 3, 1e-14);
  for (int k = 0; k <= 8; ++k) {
    // Arc-length parameter s on the arc: angle pi + s about (1, 0).
    const double s = M_PI * k / 8;
    OdGeVector2d v[2];
    chain.evaluate(s, 1, v);
    EXPECT_NEAR(v[0].x, 1 + std::cos(M_PI + s), 1e-12) << s;
    EXPECT_NEAR(v[0].y, std::sin(M_PI + s), 1e-12) << s;
    EXPECT_NEAR(v[1].x, -std::sin(M_PI + s), 1e-12) << s;  // unit speed
    EXPECT_NEAR(v[1].y, std::cos(M_PI + s), 1e-12) << s;
  }
  const OdGePoint2d onLine = chain.evalPoint(M_PI + 1.5);
  EXPECT_NEAR(onLine.x, 2.0, 1e-12);
  EXPECT_NEAR(onLine.y, 1.5, 1e-12);
  // Nearest points follow the arc: (1,-5) is nearest to (1,-1), the middle
  // of the arc; (5,1) to (2,1) on the line; the centre to an arc end.
  EXPECT_NEAR(chain.paramOfWithTol(OdGePoint2d(1, -5)), M_PI / 2, 1e-12);
  EXPECT_NEAR(chain.paramOfWithTol(OdGePoint2d(1, -0.5)), M_PI / 2, 1e-12);
  EXPECT_NEAR(chain.paramOfWithTol(OdGePoint2d(5, 1)), M_PI + 1, 1e-12);
  const double atCentre = chain.paramOfWithTol(OdGePoint2d(1, 0));
  EXPECT_TRUE(std::fabs(atCentre) < 1e-12 || std::fabs(atCentre - M_PI) < 1e-12) << atCentre;
}

TEST(Polyline2d, ParamOfWithinARange) {
  const OdGePolyline2dImpl pl(OdGePoint2dArray{{0, 0}, {1, 0}, {1, 1}});
  struct Case {
    OdGePoint2d point;
    double lo, hi, expected;
  };
  const Case cases[] = {
      {{0.5, 5}, 0.2, 0.7, 0.5},   // foot inside the range
      {{0.5, 5}, 1.2, 2.0, 2.0},   // range on the second segment: its upper end (1,1)
      {{0.5, -5}, 0.6, 1.5, 0.6},  // foot before the range: its lower end
      {{3, 0.4}, 0.0, 2.0, 1.4},   // whole interval
      {{3, 0.4}, 0.0, 1.2, 1.2},   // the foot (1, 0.4) lies past the range
  };
  for (const Case& c : cases) {
    const OdGeInterval range(c.lo, c.hi);
    EXPECT_NEAR(pl.paramOf(nullptr, c.point, &range), c.expected, 1e-12) << c.lo << " " << c.hi;
  }
  // Without a range, and with a range open above.
  EXPECT_NEAR(pl.paramOf(nullptr, OdGePoint2d(0.25, 0.1), nullptr), 0.25, 1e-12);
  const OdGeInterval openAbove(true, 1.5);  // [1.5, open): (1, 0.5) is nearest
  EXPECT_NEAR(pl.paramOf(nullptr, OdGePoint2d(0.25, 0.1), &openAbove), 1.5, 1e-12);

  // A range on a bulged chain stays on the sub-arc: (1,-5) is nearest to the
  // end of [0, pi/4]; over [pi + 2, pi + 3] the point (1,-1) is nearest (2,2).
  const OdGeSegmentChain2dImpl chain(OdGePoint2dArray{{0, 0}, {2, 0}, {2, 3}}, OdGeDoubleArray{1.0, 0.0}, false);
  const OdGeInterval early(0.0, M_PI / 4), late(M_PI + 2, M_PI + 3);
  EXPECT_NEAR(chain.paramOf(nullptr, OdGePoint2d(1, -5), &early), M_PI / 4, 1e-12);
  EXPECT_NEAR(chain.paramOf(nullptr, OdGePoint2d(1, -1), &late), M_PI + 2, 1e-12);
}

TEST(Polyline2d, ClosedChainEvaluatesItsClosingSegment) {
  // Unit square stored open, chain marked closed: the closing side (0,1)-(0,0)
  // is part of the curve, knots 0..4.
  const OdGeSegmentChain2dImpl square(OdGePoint2dArray{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, OdGeDoubleArray(), true);
  EXPECT_EQ(square.numControlPoints(), 4);
  ASSERT_EQ(square.numKnots(), 5);
  EXPECT_EQ(square.getInterval().upperBound(), 4.0);
  int seg = -1;
  OdGeVector2d d;
  const OdGePoint2d p = square.evaluateWithSegment(3.5, 1, &d, seg);
  EXPECT_TRUE(p.isEqualTo(OdGePoint2d(0, 0.5)));
  EXPECT_EQ(seg, 3);
  EXPECT_TRUE(d.isEqualTo(OdGeVector2d(0, -1)));
  EXPECT_NEAR(square.paramOfWithTol(OdGePoint2d(-0.1, 0.25)), 3.75, 1e-12);
  EXPECT_EQ(square.vertices().size(), 4u);  // the stored list is unchanged

  // The closing segment as a half circle (bulge 1, counter-clockwise) from
  // (0,1) to (0,0) about (0,0.5): length pi/2, its middle at (-0.5, 0.5).
  const OdGeSegmentChain2dImpl rounded(OdGePoint2dArray{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, OdGeDoubleArray{0, 0, 0, 1},
                                       true);
  ASSERT_EQ(rounded.numKnots(), 5);
  EXPECT_NEAR(rounded.getInterval().upperBound(), 3 + M_PI / 2, 1e-12);
  EXPECT_TRUE(rounded.evalPoint(3 + M_PI / 4).isEqualTo(OdGePoint2d(-0.5, 0.5)));
  // After a transformation the closing segment follows the moved vertices.
  OdGeSegmentChain2dImpl moved(square);
  moved.transformBy(OdGeMatrix2d::translation(OdGeVector2d(10, 0)));
  EXPECT_TRUE(moved.evalPoint(3.5).isEqualTo(OdGePoint2d(10, 0.5)));
  // An open chain has no closing segment.
  const OdGeSegmentChain2dImpl open(OdGePoint2dArray{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, OdGeDoubleArray(), false);
  EXPECT_EQ(open.numKnots(), 4);
}

TEST(Polyline2d, SplineQueriesEqualityAndConversions) {
  OdGePolyline2dImpl pl(OdGePoint2dArray{{0, 0}, {3, 0}, {3, 4}});
  EXPECT_EQ(pl.startParam(), 0.0);
  EXPECT_EQ(pl.endParam(), 7.0);
  EXPECT_EQ(pl.knotAt(2), 7.0);
  EXPECT_THROW(pl.knotAt(3), OdError);
  EXPECT_EQ(OdGePolyline2dImpl().endParam(), 0.0);
  try {
    pl.degree();
    ADD_FAILURE() << "a polyline has no degree";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eNotImplementedYet);
  }
  OdGePolyline2dImpl same(OdGePoint2dArray{{0, 0}, {3, 0}, {3, 4}});
  EXPECT_TRUE(pl.isEqualTo(same));
  same.setControlPointAt(2, OdGePoint2d(3, 5));
  EXPECT_FALSE(pl.isEqualTo(same));
  EXPECT_TRUE(pl.setInterval(OdGeInterval(1.0, 2.0)));
  EXPECT_EQ(pl.endParam(), 2.0);
  OdGeNurbCurve3dImpl target;
  try {
    pl.convertTo3d(target);
    ADD_FAILURE() << "only a 3d polyline can take a polyline";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eNotThatKindOfClass);
  }
  const OdGePolyline2dImpl pl2(OdGePoint2dArray{{0, 0}, {3, 0}, {3, 4}});
  const std::unique_ptr<OdGeCurve3dImpl> xy(pl2.makeCurve3dOnXYPlane());
  ASSERT_TRUE(xy);
  EXPECT_TRUE(xy->evalPoint(5.0).isEqualTo(OdGePoint3d(3, 2, 0)));
}

TEST(Polyline2d, BoundBlocksHoldTheRangeAndTheArcs) {
  const OdGePolyline2dImpl pl(OdGePoint2dArray{{0, 0}, {3, 0}, {3, 4}});
  OdGeBoundBlock2dImpl block;
  OdGePoint2d lo, hi;
  pl.orthoBoundBlockInRange(block, OdGeInterval(0.0, 7.0)).getMinMaxPoints(lo, hi);
  EXPECT_TRUE(lo.isEqualTo(OdGePoint2d(-1e-8, -1e-8), OdGeTolerance(1e-12, 1e-12)));
  EXPECT_TRUE(hi.isEqualTo(OdGePoint2d(3 + 1e-8, 4 + 1e-8), OdGeTolerance(1e-12, 1e-12)));
  // [1.5, 5]: from (1.5, 0) over the corner (3, 0) to (3, 2).
  pl.orthoBoundBlockInRange(block, OdGeInterval(1.5, 5.0)).getMinMaxPoints(lo, hi);
  EXPECT_NEAR(lo.x, 1.5 - 1e-8, 1e-12);
  EXPECT_NEAR(hi.y, 2 + 1e-8, 1e-12);
  try {
    pl.boundBlockInRange(block, OdGeInterval(true, 0.0));
    ADD_FAILURE() << "an open range has no block";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInfinite);
  }
  EXPECT_THROW(pl.orthoBoundBlockInRange(block, OdGeInterval(false, 3.0)), OdError);

  // A diagonal polyline gets a thin block along (1, 1).
  const OdGePolyline2dImpl diagonal(OdGePoint2dArray{{0, 0}, {1, 1}, {2, 2}});
  diagonal.boundBlock(block);
  EXPECT_FALSE(block.isBox());
  OdGePoint2d base;
  OdGeVector2d s1, s2;
  block.getBaseAndSides(base, s1, s2);
  const double l1 = s1.length(), l2 = s2.length();
  EXPECT_NEAR(std::max(l1, l2), 2 * std::sqrt(2.0) + 2e-8, 1e-9);
  EXPECT_LT(std::min(l1, l2), 1e-7);

  // Half circle below the chord (0,0)-(2,0) (bulge 1): the block reaches y = -1.
  const OdGeSegmentChain2dImpl chain(OdGePoint2dArray{{0, 0}, {2, 0}}, OdGeDoubleArray{1.0}, false);
  chain.orthoBoundBlock(block).getMinMaxPoints(lo, hi);
  EXPECT_NEAR(lo.y, -1 - 1e-8, 1e-12);
  EXPECT_NEAR(hi.y, 1e-8, 1e-12);
  // Its first quarter, from (0,0) to (1,-1): x in [0, 1], y in [-1, 0].
  chain.orthoBoundBlockInRange(block, OdGeInterval(0.0, M_PI / 2)).getMinMaxPoints(lo, hi);
  EXPECT_NEAR(hi.x, 1 + 1e-8, 1e-9);
  EXPECT_NEAR(lo.y, -1 - 1e-8, 1e-9);
  // The oriented block of the half circle holds its lowest point too.
  chain.boundBlock(block);
  block.getBaseAndSides(base, s1, s2);
  const OdGePoint2d bottom(1, -1);
  const OdGeVector2d rel = bottom - base;
  const double a = rel.dotProduct(s1) / s1.lengthSqrd(), b = rel.dotProduct(s2) / s2.lengthSqrd();
  EXPECT_TRUE(a >= -1e-9 && a <= 1 + 1e-9 && b >= -1e-9 && b <= 1 + 1e-9) << a << " " << b;
}

TEST(Polyline2d, ConvertTo3dGivesThePolylineInTheXYPlane) {
  const OdGePolyline2dImpl pl(OdGePoint2dArray{{0, 0}, {3, 0}, {3, 4}});
  OdGePolyline3dImpl target;
  pl.convertTo3d(target);
  ASSERT_EQ(target.numControlPoints(), 3);
  EXPECT_EQ(target.controlPointAt(2), OdGePoint3d(3, 4, 0));
  EXPECT_TRUE(target.evalPoint(5.0).isEqualTo(OdGePoint3d(3, 2, 0)));
  const std::unique_ptr<OdGeCurve3dImpl> fresh(pl.convertTo3d());
  EXPECT_EQ(fresh->type(), OdGe::kPolyline3d);
  // A chain keeps its arcs: its 3d form is the curve on the XY plane.
  const OdGeSegmentChain2dImpl chain(OdGePoint2dArray{{0, 0}, {2, 0}}, OdGeDoubleArray{1.0}, false);
  const std::unique_ptr<OdGeCurve3dImpl> arc3d(chain.makeCurve3dOnXYPlane());
  EXPECT_TRUE(arc3d->evalPoint(M_PI / 2).isEqualTo(OdGePoint3d(1, -1, 0)));
}

TEST(Polyline2d, SplitPiecesKeepTheirParameters) {
  const OdGePolyline2dImpl pl(OdGePoint2dArray{{0, 0}, {3, 0}, {3, 4}});
  OdGeCurve2dImpl *a = nullptr, *b = nullptr;
  pl.getSplitCurves(5.0, a, b);
  std::unique_ptr<OdGeCurve2dImpl> first(a), second(b);
  ASSERT_TRUE(first && second);
  OdGeInterval r;
  first->getInterval(r);
  EXPECT_EQ(r.lowerBound(), 0.0);
  EXPECT_EQ(r.upperBound(), 5.0);
  second->getInterval(r);
  EXPECT_EQ(r.lowerBound(), 5.0);
  EXPECT_EQ(r.upperBound(), 7.0);
  for (double t : {0.0, 1.5, 3.0, 4.0, 5.0}) EXPECT_TRUE(first->evalPoint(t).isEqualTo(pl.evalPoint(t))) << t;
  for (double t : {5.0, 6.0, 7.0}) EXPECT_TRUE(second->evalPoint(t).isEqualTo(pl.evalPoint(t))) << t;
  // The second piece sampled whole starts at the cut, not at the old first vertex.
  OdGePoint2dArray pts;
  OdGeDoubleArray params;
  second->getSamplePointsInRange(5.0, 7.0, 0.01, pts, &params);
  ASSERT_EQ(pts.size(), 2u);
  EXPECT_TRUE(pts[0].isEqualTo(OdGePoint2d(3, 2)));
  EXPECT_EQ(params[0], 5.0);
  // At or outside the ends: no pieces.
  for (double t : {0.0, 7.0, -1.0, 8.0}) {
    pl.getSplitCurves(t, a, b);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);
  }

  // A half circle (bulge 1) cut in its middle gives two quarter arcs.
  const OdGeSegmentChain2dImpl chain(OdGePoint2dArray{{0, 0}, {2, 0}}, OdGeDoubleArray{1.0}, false);
  chain.getSplitCurves(M_PI / 2, a, b);
  first.reset(a);
  second.reset(b);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->type(), chain.type());
  EXPECT_TRUE(first->evalPoint(M_PI / 4).isEqualTo(chain.evalPoint(M_PI / 4)));
  EXPECT_TRUE(second->evalPoint(M_PI * 0.75).isEqualTo(chain.evalPoint(M_PI * 0.75)));
  EXPECT_NEAR(first->evalPoint(M_PI / 4).distanceTo(OdGePoint2d(1, 0)), 1.0, 1e-12);
  double a1 = 0.0, a2 = 0.0, whole = 0.0;
  static_cast<OdGePolyline2dImpl&>(*first).area(0.0, 0.0, a1);
  static_cast<OdGePolyline2dImpl&>(*second).area(0.0, 0.0, a2);
  chain.area(0.0, 0.0, whole);
  // Each quarter's segment is pi/4 - 1/2; with the triangle between the
  // chords they make up the half disc.
  EXPECT_NEAR(a1, M_PI / 4 - 0.5, 1e-12);
  EXPECT_NEAR(a2, M_PI / 4 - 0.5, 1e-12);
  EXPECT_NEAR(whole, M_PI / 2, 1e-12);
}

TEST(Polyline2d, ChainReversalKeepsItsArcs) {
  // The half circle below (0,0)-(2,0), then a line up to (2,3).
  OdGeSegmentChain2dImpl chain(OdGePoint2dArray{{0, 0}, {2, 0}, {2, 3}}, OdGeDoubleArray{1.0}, false);
  const OdGeSegmentChain2dImpl before(chain);
  const double total = M_PI + 3;
  chain.reverseParam();
  EXPECT_NEAR(chain.getInterval().upperBound(), total, 1e-12);
  // The point at t on the reversed chain is the former point at total - t.
  for (double t : {0.0, 1.0, 3.0, 3.0 + M_PI / 2, 4.5, total})
    EXPECT_TRUE(chain.evalPoint(t).isEqualTo(before.evalPoint(total - t))) << t;
  EXPECT_TRUE(chain.evalPoint(3 + M_PI / 2).isEqualTo(OdGePoint2d(1, -1)));
  EXPECT_FALSE(chain.isEqualTo(before));
  chain.reverseParam();
  EXPECT_TRUE(chain.isEqualTo(before));

  // A closed chain whose closing segment is an arc keeps that arc closing.
  OdGeSegmentChain2dImpl loop(OdGePoint2dArray{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, OdGeDoubleArray{0, 0, 0, 1}, true);
  const OdGeSegmentChain2dImpl loopBefore(loop);
  const double len = loop.getInterval().upperBound();
  loop.reverseParam();
  for (double t : {0.5, 1.5, 2.5, 3.0 + M_PI / 4})
    EXPECT_TRUE(loop.evalPoint(t).isEqualTo(loopBefore.evalPoint(len - t))) << t;
  // Same vertices, other bulges or closedness: not equal.
  const OdGeSegmentChain2dImpl flat(OdGePoint2dArray{{0, 0}, {2, 0}, {2, 3}}, OdGeDoubleArray{}, false);
  EXPECT_FALSE(flat.isEqualTo(before));
}
