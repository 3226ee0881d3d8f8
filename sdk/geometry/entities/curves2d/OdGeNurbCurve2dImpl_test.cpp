#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeNurbCurve2dImpl.h"
#include "sdk/geometry/entities/curves2d/OdGeNurbCurve2d.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeEllipArc2dImpl.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeLinearEnt2dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"
#include "sdk/geometry/base/OdGeMatrix2d.h"
#include "sdk/geometry/base/OdGeMatrix3d.h"
#include "sdk/geometry/entities/curves2d/internal/OdGePolyline2dImpl.h"

namespace {

odGeKnots knots(std::initializer_list<double> v) {
  const std::vector<double> values(v);
  return odGeKnots(static_cast<int>(values.size()), values.data(), 1e-9);
}

TEST(NurbCurve2d, BezierPointAndDerivative) {
  OdGeNurbCurve2dImpl c(2, knots({0, 0, 0, 1, 1, 1}), OdGePoint2dArray{{0, 0}, {1, 2}, {2, 0}});
  EXPECT_EQ(c.type(), OdGe::kNurbCurve2d);
  EXPECT_TRUE(c.isKindOf(OdGe::kCurve2d));
  EXPECT_EQ(c.degree(), 2);
  EXPECT_EQ(c.numControlPoints(), 3);
  // B(t) = (1-t)² P0 + 2t(1-t) P1 + t² P2; B'(t) = 2((1-t)(P1-P0) + t(P2-P1)).
  const OdGePoint2d p = c.evalPoint(0.5);
  EXPECT_NEAR(p.x, 1.0, 1e-12);
  EXPECT_NEAR(p.y, 1.0, 1e-12);
  OdGeVector2d v[2];
  c.evaluate(0.25, 1, v);
  EXPECT_NEAR(v[0].x, 0.5, 1e-12);
  EXPECT_NEAR(v[0].y, 2 * 0.25 * 0.75 * 2, 1e-12);
  EXPECT_NEAR(v[1].x, 2.0, 1e-12);
  EXPECT_NEAR(v[1].y, 2 * (0.75 * 2 + 0.25 * -2), 1e-12);
  EXPECT_NEAR(c.endPoint().x, 2.0, 1e-12);
  EXPECT_EQ(c.controlPointAt(1).y, 2.0);
  EXPECT_FALSE(c.isClosed());
}

TEST(NurbCurve2d, RationalQuarterCircleSamplesOnTheCircle) {
  const double w = std::sqrt(0.5);
  OdGeNurbCurve2dImpl c(2, knots({0, 0, 0, 1, 1, 1}), OdGePoint2dArray{{1, 0}, {1, 1}, {0, 1}},
                        OdGeDoubleArray{1, w, 1});
  EXPECT_TRUE(c.isRational());
  OdGePoint2dArray pts;
  OdGeInterval range;
  c.getInterval(range);
  c.appendSamplePoints(range.lowerBound(), range.upperBound(), 0.001, pts);
  ASSERT_GE(pts.size(), 3u);
  for (const OdGePoint2d& p : pts) EXPECT_NEAR(std::hypot(p.x, p.y), 1.0, 1e-12);
  for (unsigned i = 0; i + 1 < pts.size(); ++i) {
    const OdGePoint2d mid((pts[i].x + pts[i + 1].x) / 2, (pts[i].y + pts[i + 1].y) / 2);
    EXPECT_LE(1 - std::hypot(mid.x, mid.y), 0.001 + 1e-9);
  }
}

TEST(NurbCurve2d, ClosedPolygonAndTransform) {
  OdGeNurbCurve2dImpl tri(1, knots({0, 0, 1, 2, 3, 3}), OdGePoint2dArray{{0, 0}, {2, 0}, {1, 1}, {0, 0}});
  EXPECT_TRUE(tri.isClosed());
  OdGeMatrix2d m;
  m(0, 2) = 5;
  m(1, 2) = -1;
  tri.transformBy(m);
  const OdGePoint2d p = tri.evalPoint(1.0);
  EXPECT_NEAR(p.x, 7.0, 1e-12);
  EXPECT_NEAR(p.y, -1.0, 1e-12);
}

}  // namespace

TEST(NurbCurve2d, SplitKeepsTheShape) {
  // Quadratic with an interior knot, and the same shape with weights: each
  // piece must trace the original curve over its half of the interval.
  const odGeKnots k = knots({0, 0, 0, 1, 2, 2, 2});
  const OdGePoint2dArray cps{{0, 0}, {1, 2}, {3, 2}, {4, 0}};
  const OdGeNurbCurve2dImpl plain(2, k, cps);
  const OdGeNurbCurve2dImpl weighted(2, k, cps, OdGeDoubleArray{1.0, 2.0, 0.5, 1.0});
  for (const OdGeNurbCurve2dImpl* c : {&plain, &weighted})
    for (double at : {0.5, 1.0, 1.5}) {
      OdGeNurbCurve2dImpl *a = nullptr, *b = nullptr;
      c->getSplitCurves(at, a, b);
      ASSERT_NE(a, nullptr);
      ASSERT_NE(b, nullptr);
      OdGeInterval ia, ib;
      a->getInterval(ia);
      b->getInterval(ib);
      EXPECT_EQ(ia.lowerBound(), 0.0);
      EXPECT_EQ(ia.upperBound(), at);
      EXPECT_EQ(ib.lowerBound(), at);
      EXPECT_EQ(ib.upperBound(), 2.0);
      EXPECT_EQ(a->isRational(), c->isRational());
      for (int i = 0; i <= 8; ++i) {
        const double ta = at * i / 8, tb = at + (2.0 - at) * i / 8;
        EXPECT_NEAR(a->evalPoint(ta).distanceTo(c->evalPoint(ta)), 0.0, 1e-12) << at << " " << ta;
        EXPECT_NEAR(b->evalPoint(tb).distanceTo(c->evalPoint(tb)), 0.0, 1e-12) << at << " " << tb;
      }
      delete a;
      delete b;
    }
  // At an end: the whole curve on the inner side, nothing on the other.
  for (double at : {0.0, 2.0}) {
    OdGeNurbCurve2dImpl *a = nullptr, *b = nullptr;
    plain.getSplitCurves(at, a, b);
    std::unique_ptr<OdGeNurbCurve2dImpl> first(a), second(b);
    OdGeNurbCurve2dImpl* whole = at == 0.0 ? b : a;
    ASSERT_NE(whole, nullptr) << at;
    EXPECT_EQ(at == 0.0 ? a : b, nullptr);
    EXPECT_TRUE(whole->evalPoint(1.3).isEqualTo(plain.evalPoint(1.3)));
  }
  // Outside the interval: eInvalidInput, no pieces.
  for (double at : {-1.0, 3.0, std::nan("")}) {
    OdGeNurbCurve2dImpl *a = &const_cast<OdGeNurbCurve2dImpl&>(plain), *b = a;
    {
      try {
        plain.getSplitCurves(at, a, b);
        ADD_FAILURE() << "no error at " << at;
      } catch (const OdError& e) {
        EXPECT_EQ(e.code(), eInvalidInput);
      }
    }
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);
  }
}

TEST(NurbCurve2d, SplitAtABreak) {
  // Degree 1: split at the corner knot, each piece one line.
  const OdGeNurbCurve2dImpl c(1, knots({0, 0, 1, 2, 2}), OdGePoint2dArray{{0, 0}, {1, 1}, {2, 0}});
  OdGeNurbCurve2dImpl *a = nullptr, *b = nullptr;
  c.getSplitCurves(1.0, a, b);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->numControlPoints(), 2);
  EXPECT_EQ(b->numControlPoints(), 2);
  EXPECT_NEAR(a->endPoint().distanceTo(OdGePoint2d(1, 1)), 0.0, 1e-15);
  EXPECT_NEAR(b->startPoint().distanceTo(OdGePoint2d(1, 1)), 0.0, 1e-15);
  delete a;
  delete b;
}

TEST(NurbCurve2d, AreaOfACircleAndItsSign) {
  // The rational quadratic unit circle of 9 control points: area pi up to the
  // chord error of the sampling, negative when run clockwise.
  const double r = std::sqrt(0.5);
  const OdGePoint2dArray cps{{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
  const OdGeDoubleArray w{1, r, 1, r, 1, r, 1, r, 1};
  const odGeKnots k = knots({0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4});
  const OdGeNurbCurve2dImpl circle(2, k, cps, w);
  double a = 0.0;
  ASSERT_TRUE(circle.area(0.0, 4.0, a, OdGeTolerance(1e-10, 1e-6)));
  EXPECT_NEAR(a, M_PI, 1e-5);
  EXPECT_LT(a, M_PI);  // an inscribed polygon
  OdGePoint2dArray reversed;
  for (int i = 8; i >= 0; --i) reversed.append(cps[i]);
  const OdGeNurbCurve2dImpl clockwise(2, k, reversed, w);
  ASSERT_TRUE(clockwise.area(0.0, 4.0, a, OdGeTolerance(1e-10, 1e-6)));
  EXPECT_NEAR(a, -M_PI, 1e-5);
  // A quadrant closed by its chord: pi/4 - 1/2.
  ASSERT_TRUE(circle.area(0.0, 1.0, a, OdGeTolerance(1e-10, 1e-6)));
  EXPECT_NEAR(a, M_PI / 4 - 0.5, 1e-5);
  // No definition: false, output untouched.
  const OdGeNurbCurve2dImpl empty;
  a = 7.0;
  EXPECT_FALSE(empty.area(0.0, 1.0, a));
  EXPECT_EQ(a, 7.0);
}

namespace {
void returningErrorFunc(OdResult) {}
}  // namespace

TEST(NurbCurve2d, ExplodeIsNotSupportedForOneSpline) {
  const OdGeNurbCurve2dImpl c(1, knots({0, 0, 1, 2, 2}), OdGePoint2dArray{{0, 0}, {1, 1}, {2, 0}});
  std::vector<std::unique_ptr<OdGeCurve2dImpl>> pieces;
  EXPECT_THROW(c.explode(pieces), OdError_GeNotImplemted);
  // With a callback that returns: false and an empty list.
  pieces.emplace_back(new OdGeNurbCurve2dImpl(c));
  const OdGeErrorFuncPtr saved = odGeErrorFunc;
  odGeErrorFunc = returningErrorFunc;
  const bool answer = c.explode(pieces);
  odGeErrorFunc = saved;
  EXPECT_FALSE(answer);
  EXPECT_TRUE(pieces.empty());
}

TEST(NurbCurve2d, ReverseParamRunsBackwardsOverTheSameInterval) {
  const auto near = [](const OdGePoint2d& p, double x, double y) {
    return std::fabs(p.x - x) <= 1e-12 && std::fabs(p.y - y) <= 1e-12;
  };
  // Uneven knots and unequal weights: a wrong knot mirror or a weight left in
  // place moves the points.
  OdGeDoubleArray w;
  for (double v : {1.0, 0.5, 2.0, 1.5, 1.0}) w.append(v);
  const OdGeNurbCurve2dImpl original(3, knots({0, 0, 0, 0, 1, 3, 3, 3, 3}),
                                     OdGePoint2dArray{{0, 0}, {1, 2}, {3, 3}, {4, -1}, {6, 1}}, w);
  for (bool rational : {false, true}) {
    SCOPED_TRACE(rational);
    OdGeNurbCurve2dImpl source = original;
    if (!rational)
      source.set(3, knots({0, 0, 0, 0, 1, 3, 3, 3, 3}), OdGePoint2dArray{{0, 0}, {1, 2}, {3, 3}, {4, -1}, {6, 1}},
                 OdGeDoubleArray());
    EXPECT_EQ(source.isRational(), rational);
    OdGeNurbCurve2dImpl c = source;
    OdGeCurve2dImpl& base = c;
    EXPECT_EQ(&base.reverseParam(), &base);
    OdGeInterval range;
    c.getInterval(range);
    EXPECT_EQ(range.lowerBound(), 0.0);
    EXPECT_EQ(range.upperBound(), 3.0);
    // The one interior knot 1 becomes 3 - 1; the end knots stay.
    EXPECT_EQ(c.knots()[3], 0.0);
    EXPECT_EQ(c.knots()[4], 2.0);
    EXPECT_EQ(c.knots()[5], 3.0);
    EXPECT_TRUE(near(c.startPoint(), 6, 1));
    EXPECT_TRUE(near(c.endPoint(), 0, 0));
    for (int i = 0; i <= 30; ++i) {
      const double t = 3.0 * i / 30.0;
      const OdGePoint2d expected = source.evalPoint(3.0 - t);
      EXPECT_TRUE(near(c.evalPoint(t), expected.x, expected.y)) << t;
    }
  }
}

namespace {

odGeKnots knotsOf(std::initializer_list<double> v) {
  const std::vector<double> values(v);
  return odGeKnots(static_cast<int>(values.size()), values.data(), 1e-9);
}

}  // namespace

TEST(NurbCurve2d, ConvertTo3dKeepsControlPointsAndRefusesOtherKinds) {
  const OdGeNurbCurve2dImpl c(2, knotsOf({0, 0, 0, 1, 1, 1}), OdGePoint2dArray{{0, 0}, {1, 2}, {2, 0}});
  OdGeNurbCurve3dImpl target;
  c.convertTo3d(target);
  const std::unique_ptr<OdGeCurve3dImpl> fresh(c.convertTo3d());
  EXPECT_TRUE(fresh->evalPoint(0.5).isEqualTo(OdGePoint3d(1, 1, 0)));
  EXPECT_TRUE(target.is3d());
  ASSERT_EQ(target.numControlPoints(), 3);
  EXPECT_EQ(target.controlPointAt(1), OdGePoint3d(1, 2, 0));
  EXPECT_FALSE(c.carrier().is3d());  // the curve's own carrier stays planar data
  OdGeLine3dImpl line;
  try {
    c.convertTo3d(line);
    ADD_FAILURE() << "a line is no NURBS target";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eNotThatKindOfClass);
  }
  const std::unique_ptr<OdGeCurve3dImpl> xy(c.makeCurve3dOnXYPlane());
  ASSERT_TRUE(xy);
  EXPECT_EQ(xy->type(), OdGe::kNurbCurve3d);
  EXPECT_TRUE(static_cast<const OdGeNurbCurve3dImpl&>(*xy).is3d());
  EXPECT_TRUE(xy->evalPoint(0.5).isEqualTo(OdGePoint3d(1, 1, 0)));
  // A default curve also converts and is 3d data afterwards.
  const std::unique_ptr<OdGeCurve3dImpl> empty(OdGeNurbCurve2dImpl().makeCurve3dOnXYPlane());
  EXPECT_TRUE(static_cast<const OdGeNurbCurve3dImpl&>(*empty).is3d());
}

TEST(NurbCurve2d, DegenerateLinearAndDefinitionQueries) {
  OdGeNurbCurve2dImpl dot(2, knotsOf({0, 0, 0, 1, 1, 1}), OdGePoint2dArray{{3, 4}, {3, 4}, {3, 4}});
  OdGe::EntityKind kind = OdGe::kEntity2d;
  EXPECT_TRUE(dot.isDegenerate(kind));
  EXPECT_EQ(kind, OdGe::kPosition2d);
  const OdGeNurbCurve2dImpl arch(2, knotsOf({0, 0, 0, 1, 1, 1}), OdGePoint2dArray{{0, 0}, {1, 2}, {2, 0}});
  kind = OdGe::kEntity2d;
  EXPECT_FALSE(arch.isDegenerate(kind));

  const OdGeNurbCurve2dImpl straight(2, knotsOf({0, 0, 0, 1, 1, 1}), OdGePoint2dArray{{0, 0}, {1, 1}, {3, 3}});
  OdGePoint2d linePoint;
  OdGeVector2d lineDir;
  EXPECT_TRUE(straight.isLinear(linePoint, lineDir));
  EXPECT_TRUE(OdGeLine2dImpl(linePoint, lineDir).isOnLine(OdGePoint2d(-2, -2)));
  EXPECT_FALSE(arch.isLinear(linePoint, lineDir));

  int degree = 0;
  bool rational = true, periodic = true;
  odGeKnots k;
  OdGePoint2dArray points;
  OdGeDoubleArray weights;
  arch.getDefinitionData(degree, rational, periodic, k, points, weights);
  EXPECT_EQ(degree, 2);
  EXPECT_FALSE(rational);
  EXPECT_FALSE(periodic);
  EXPECT_EQ(k.length(), 6);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[1], OdGePoint2d(1, 2));
  EXPECT_EQ(arch.order(), 3);
  EXPECT_EQ(arch.numKnots(), 6);

  // Derivatives of B(t) = (2t, 4t(1 - t)): B' = (2, 4 - 8t), B'' = (0, -8).
  OdGeVector2dArray d;
  const OdGePoint2d p = arch.evalPointDerivs(0.25, 2, d);
  EXPECT_TRUE(p.isEqualTo(OdGePoint2d(0.5, 0.75)));
  ASSERT_EQ(d.size(), 2u);
  EXPECT_NEAR(d[0].y, 2.0, 1e-12);
  EXPECT_NEAR(d[1].y, -8.0, 1e-12);
  // More than three derivatives leave the stack buffer: still exact.
  OdGeVector2d v[6];
  arch.evaluate(0.25, 5, v);
  EXPECT_NEAR(v[2].y, -8.0, 1e-12);
  EXPECT_NEAR(v[5].y, 0.0, 1e-12);

  const OdGeNurbCurve2dImpl copy(arch);
  EXPECT_TRUE(arch.isEqualTo(copy));
  EXPECT_FALSE(arch.isEqualTo(straight));
}

TEST(NurbCurve2d, CurveAgainstCurveStoresEachCurvesOwnParameter) {
  // x = t on [0, 2] against a line from (0, 2) to (2, 0) parametrised by
  // chord length: they cross at (1, 1), t = 1 on the first, sqrt(2) on the other.
  const OdGeNurbCurve2dImpl a(1, knotsOf({0, 0, 2, 2}), OdGePoint2dArray{{0, 0}, {2, 2}});
  const OdGePolyline2dImpl b(OdGePoint2dArray{{0, 2}, {2, 0}});
  double ta = -1.0, tb = -1.0;
  a.getClosestPointToCurve(nullptr, b, ta, tb);
  EXPECT_NEAR(ta, 1.0, 1e-7);
  EXPECT_NEAR(tb, std::sqrt(2.0), 1e-7);
  EXPECT_NEAR(a.distanceTo(b), 0.0, 1e-9);
  // The parallel line one unit higher lies 1/sqrt(2) away along the normal.
  const OdGePolyline2dImpl above(OdGePoint2dArray{{0, 1}, {2, 3}});
  EXPECT_NEAR(a.distanceTo(above), std::sqrt(0.5), 1e-7);
  double la = 0.9, lb = 1.5;
  a.getLocalClosestPoints(b, la, lb, nullptr, nullptr);
  EXPECT_NEAR(la, 1.0, 1e-7);
  EXPECT_NEAR(lb, std::sqrt(2.0), 1e-7);
}

TEST(NurbCurve2d, PointQueriesAndExtentsGoToTheCarrier) {
  const OdGeNurbCurve2dImpl arch(2, knotsOf({0, 0, 0, 1, 1, 1}), OdGePoint2dArray{{0, 0}, {1, 2}, {2, 0}});
  // The apex (1, 1) at t = 0.5; a point above it projects onto it.
  double t = -1.0;
  const OdGePoint2d c = arch.closestPointTo(nullptr, OdGePoint2d(1, 3), &t, nullptr);
  EXPECT_TRUE(c.isEqualTo(OdGePoint2d(1, 1), OdGeTolerance(1e-7, 1e-7)));
  EXPECT_NEAR(t, 0.5, 1e-7);
  EXPECT_NEAR(arch.distanceTo(nullptr, OdGePoint2d(1, 3)), 2.0, 1e-7);
  EXPECT_NEAR(arch.paramOf(nullptr, OdGePoint2d(0.5, 0.75)), 0.25, 1e-7);
  double p = -1.0;
  EXPECT_TRUE(arch.isOnWithParam(nullptr, OdGePoint2d(1.5, 0.75), p));
  EXPECT_NEAR(p, 0.75, 1e-7);
  OdGeExtents2d e;
  arch.getGeomExtents(e, OdGeInterval(0.0, 1.0));
  EXPECT_NEAR(e.minPoint().x, 0.0, 1e-9);
  EXPECT_NEAR(e.maxPoint().x, 2.0, 1e-9);
  EXPECT_NEAR(e.maxPoint().y, 1.0, 1e-4);
  // A matrix is lifted to 3d and handed to the carrier: the 2d extents are
  // the carrier's under the lifted matrix.
  const OdGeMatrix2d m = OdGeMatrix2d::translation(OdGeVector2d(10, 0));
  arch.getGeomExtents(e, OdGeInterval(0.0, 1.0), &m);
  OdGeMatrix3d m3;
  m3(0, 3) = 10.0;
  OdGeExtents3d e3;
  arch.carrier().getGeomExtents(e3, OdGeInterval(0.0, 1.0), &m3);
  EXPECT_EQ(e.minPoint().x, e3.minPoint().x);
  EXPECT_EQ(e.maxPoint().y, e3.maxPoint().y);
  EXPECT_NEAR(std::fabs(e.minPoint().x), 10.0, 1e-9);
}

TEST(NurbCurve2d, BoundBlocksComeFromTheCarrier) {
  // The arch (0,0)-(1,2)-(2,0) peaks at (1, 1).
  const OdGeNurbCurve2dImpl arch(2, knotsOf({0, 0, 0, 1, 1, 1}), OdGePoint2dArray{{0, 0}, {1, 2}, {2, 0}});
  OdGeBoundBlock2dImpl block;
  OdGePoint2d lo, hi;
  arch.orthoBoundBlock(block).getMinMaxPoints(lo, hi);
  EXPECT_TRUE(block.isBox());
  EXPECT_NEAR(lo.x, 0.0, 1e-6);
  EXPECT_NEAR(hi.x, 2.0, 1e-6);
  EXPECT_NEAR(hi.y, 1.0, 1e-6);
  arch.boundBlock(block);
  EXPECT_FALSE(block.isBox());
  OdGePoint2d base;
  OdGeVector2d s1, s2;
  block.getBaseAndSides(base, s1, s2);
  EXPECT_NEAR(base.x, 0.0, 1e-6);
  EXPECT_NEAR(s1.length() * s2.length(), 2.0, 1e-5);  // the same 2 x 1 region
}

TEST(NurbCurve2d, FromAnEllipticalArcAndFitDataRoundTrip) {
  // Quarter of the circle of radius 2 about (1, 1), from angle 0 to pi/2.
  OdGeEllipArc2dImpl arc;
  arc.set(OdGePoint2d(1, 1), OdGeVector2d(1, 0), OdGeVector2d(0, 1), 2.0, 2.0, 0.0, M_PI / 2);
  const OdGeNurbCurve2dImpl n(arc);
  EXPECT_FALSE(n.carrier().is3d());
  EXPECT_TRUE(n.isRational());
  EXPECT_TRUE(n.startPoint().isEqualTo(OdGePoint2d(3, 1)));
  EXPECT_TRUE(n.endPoint().isEqualTo(OdGePoint2d(1, 3)));
  OdGeInterval r;
  n.getInterval(r);
  for (int k = 0; k <= 8; ++k) {
    const OdGePoint2d p = n.evalPoint(r.lowerBound() + (r.upperBound() - r.lowerBound()) * k / 8);
    EXPECT_NEAR(p.distanceTo(OdGePoint2d(1, 1)), 2.0, 1e-12);
  }

  // A curve built from control points has no fit data.
  const OdGeNurbCurve2dImpl plain(2, knotsOf({0, 0, 0, 1, 1, 1}), OdGePoint2dArray{{0, 0}, {1, 2}, {2, 0}});
  EXPECT_EQ(plain.numFitPoints(), 0);
  EXPECT_FALSE(plain.hasFitData());

  OdGeNurbCurve2dImpl fit;
  const OdGePoint2dArray through{{0, 0}, {1, 2}, {3, 1}, {4, 4}};
  fit.setFitData(through, OdGeVector2d(1, 0), OdGeVector2d(0, 1), OdGeTolerance(0.0, 0.0));
  EXPECT_EQ(fit.numFitPoints(), 4);
  OdGePoint2dArray back;
  OdGeTolerance tol;
  bool tangents = false;
  OdGeVector2d s, e;
  ASSERT_TRUE(fit.getFitData(back, tol, tangents, s, e));
  ASSERT_EQ(back.size(), 4u);
  for (unsigned i = 0; i < 4; ++i) EXPECT_EQ(back[i], through[i]);
  EXPECT_TRUE(s.isCodirectionalTo(OdGeVector2d(1, 0)));
  OdGePoint2d third;
  ASSERT_TRUE(fit.getFitPointAt(2, third));
  EXPECT_EQ(third, OdGePoint2d(3, 1));
  // The interpolating curve passes through every fit point, in the plane.
  for (const OdGePoint2d& p : through) {
    double t = 0.0;
    EXPECT_TRUE(fit.isOnWithParam(nullptr, p, t, OdGeTolerance(1e-8, 1e-8)));
  }
  for (int i = 0; i < fit.numControlPoints(); ++i) EXPECT_EQ(fit.carrier().controlPointAt(i).z, 0.0);
}

TEST(NurbCurve2d, MirrorKeepsTheCurveInThePlane) {
  OdGeNurbCurve2dImpl c(2, knotsOf({0, 0, 0, 1, 1, 1}), OdGePoint2dArray{{0, 0}, {1, 2}, {2, 0}});
  OdGeMatrix2d m;
  m.setToMirroringLine(OdGePoint2d(0, 0), OdGeVector2d(1, 0));  // about the x axis
  c.transformBy(m);
  EXPECT_TRUE(c.evalPoint(0.5).isEqualTo(OdGePoint2d(1, -1)));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(c.carrier().controlPointAt(i).z, 0.0);
}

TEST(NurbCurve2d, IntersectWithOtherCurves) {
  // The diagonal x = y over [0, 2] (t = x) and the other diagonal: (1, 1) at t = 1.
  const OdGeNurbCurve2dImpl diag(1, knotsOf({0, 0, 2, 2}), OdGePoint2dArray{{0, 0}, {2, 2}});
  const OdGePolyline2dImpl anti(OdGePoint2dArray{{0, 2}, {2, 0}});
  OdGePoint2dArray pts;
  OdGeDoubleArray params;
  ASSERT_TRUE(diag.intersectWith(anti, pts, odGeGlobalTolerance, &params));
  ASSERT_EQ(pts.size(), 1u);
  EXPECT_TRUE(pts[0].isEqualTo(OdGePoint2d(1, 1), OdGeTolerance(1e-9, 1e-9)));
  EXPECT_NEAR(params[0], 1.0, 1e-9);

  // The unit circle against the unbounded line y = 0.5: x = +-sqrt(3)/2.
  OdGeEllipArc2dImpl full;
  full.setFullEllipse(OdGePoint2d(0, 0), OdGeVector2d(1, 0), OdGeVector2d(0, 1), 1.0, 1.0);
  const OdGeNurbCurve2dImpl circle(full);
  const OdGeLine2dImpl line(OdGePoint2d(-5, 0.5), OdGePoint2d(5, 0.5));
  ASSERT_TRUE(circle.intersectWith(line, pts));
  ASSERT_EQ(pts.size(), 2u);
  const double x0 = std::min(pts[0].x, pts[1].x), x1 = std::max(pts[0].x, pts[1].x);
  EXPECT_NEAR(x0, -std::sqrt(3.0) / 2, 1e-9);
  EXPECT_NEAR(x1, std::sqrt(3.0) / 2, 1e-9);
  EXPECT_NEAR(pts[0].y, 0.5, 1e-9);

  // Apart: nothing, and the outputs are emptied.
  const OdGePolyline2dImpl far(OdGePoint2dArray{{10, 10}, {11, 10}});
  EXPECT_FALSE(circle.intersectWith(far, pts, odGeGlobalTolerance, &params));
  EXPECT_TRUE(pts.isEmpty());
  EXPECT_TRUE(params.isEmpty());
}

TEST(NurbCurve2d, ThePublicCurveHoldsTheImplementationItself) {
  const OdGeNurbCurve2d arch(2, knotsOf({0, 0, 0, 1, 1, 1}), OdGePoint2dArray{{0, 0}, {1, 2}, {2, 0}});
  const auto* impl = dynamic_cast<const OdGeNurbCurve2dImpl*>(arch.impl());
  ASSERT_NE(impl, nullptr);
  EXPECT_TRUE(arch.closestPointTo(OdGePoint2d(1, 3)).isEqualTo(OdGePoint2d(1, 1), OdGeTolerance(1e-7, 1e-7)));
  // Its XY-plane form is the exact 3d NURBS twin.
  const std::unique_ptr<OdGeCurve3dImpl> xy(impl->makeCurve3dOnXYPlane());
  EXPECT_EQ(xy->type(), OdGe::kNurbCurve3d);
  const OdGeNurbCurve2d copy(arch);
  EXPECT_TRUE(copy.isEqualTo(arch));
}

TEST(NurbCurve2d, DefinitionFrom3dPointsAndRawBuffers) {
  OdGeNurbCurve2dImpl a, b;
  a.setDefinition3d(2, knotsOf({0, 0, 0, 1, 1, 1}), OdGePoint3dArray{{0, 0, 0}, {1, 2, 0}, {2, 0, 0}},
                    OdGeDoubleArray(), false);
  const double k[] = {0, 0, 0, 1, 1, 1};
  const OdGePoint3d p[] = {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}};
  const double w[] = {1, 2, 1};
  b.setDefinitionRaw(2, k, 6, 1e-9, p, 3, w, false);
  EXPECT_TRUE(a.evalPoint(0.5).isEqualTo(OdGePoint2d(1, 1)));
  EXPECT_TRUE(b.isRational());
  // With the middle weight 2 the apex rises to (1, 4/3).
  EXPECT_TRUE(b.evalPoint(0.5).isEqualTo(OdGePoint2d(1, 4.0 / 3.0)));
  EXPECT_FALSE(b.carrier().is3d());
  EXPECT_THROW(b.setDefinitionRaw(2, nullptr, 6, 1e-9, p, 3, nullptr, false), OdError);
}
