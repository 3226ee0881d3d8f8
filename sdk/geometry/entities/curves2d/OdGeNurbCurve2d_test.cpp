#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves2d/OdGeCircArc2d.h"
#include "sdk/geometry/entities/curves2d/OdGeLine2d.h"
#include "sdk/geometry/entities/curves2d/OdGeLineSeg2d.h"
#include "sdk/geometry/entities/curves2d/OdGeNurbCurve2d.h"

namespace {
bool near(const OdGePoint2d& p, double x, double y, double tol = 1e-12) {
  return std::fabs(p.x - x) <= tol && std::fabs(p.y - y) <= tol;
}

// The quadratic with control points (0, 0), (1, 2), (2, 0) over [0, 1].
OdGeNurbCurve2d arch(bool rational) {
  const double k[] = {0, 0, 0, 1, 1, 1};
  const odGeKnots knots(6, k, 1e-9);
  OdGePoint2dArray pts;
  pts.append(OdGePoint2d(0, 0));
  pts.append(OdGePoint2d(1, 2));
  pts.append(OdGePoint2d(2, 0));
  if (!rational) return OdGeNurbCurve2d(2, knots, pts);
  OdGeDoubleArray w;
  w.append(1.0);
  w.append(2.0);
  w.append(1.0);
  return OdGeNurbCurve2d(2, knots, pts, w);
}
}  // namespace

TEST(GeNurbCurve2dPublic, DefinitionAndEvaluation) {
  const OdGeNurbCurve2d empty;
  EXPECT_EQ(empty.type(), OdGe::kNurbCurve2d);
  EXPECT_TRUE(empty.isKindOf(OdGe::kSplineEnt2d));
  EXPECT_TRUE(empty.isKindOf(OdGe::kCurve2d));
  EXPECT_EQ(empty.numControlPoints(), 0);
  EXPECT_EQ(empty.numKnots(), 0);

  const OdGeNurbCurve2d c = arch(false);
  EXPECT_EQ(c.degree(), 2);
  EXPECT_EQ(c.order(), 3);
  EXPECT_EQ(c.numKnots(), 6);
  EXPECT_EQ(c.knots().length(), 6);
  EXPECT_EQ(c.knotAt(3), 1.0);
  try {
    c.knotAt(6);
    ADD_FAILURE() << "no error";
  } catch (const OdError& err) {
    EXPECT_EQ(err.code(), eInvalidIndex);
  }
  EXPECT_FALSE(c.isRational());
  EXPECT_EQ(c.numControlPoints(), 3);
  EXPECT_TRUE(near(c.controlPointAt(1), 1, 2));
  EXPECT_EQ(c.startParam(), 0.0);
  EXPECT_EQ(c.endParam(), 1.0);
  EXPECT_TRUE(near(c.startPoint(), 0, 0));
  EXPECT_TRUE(near(c.endPoint(), 2, 0));
  // Bernstein weights (1/4, 1/2, 1/4) at 0.5.
  EXPECT_TRUE(near(c.evalPoint(0.5), 1, 1));
  OdGeVector2dArray d;
  c.evalPoint(0.0, 1, d);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_NEAR(d[0].x, 2.0, 1e-12);
  EXPECT_NEAR(d[0].y, 4.0, 1e-12);
  // Fraction 0.25 is the parameter 0.75: weights (1/16, 3/8, 9/16).
  EXPECT_TRUE(near(c.pointAtFraction(0.25), 1.5, 0.75));
  EXPECT_FALSE(c.isClosed());
  OdGePoint2dArray pts;
  c.getSamplePoints(3, pts);
  ASSERT_EQ(pts.size(), 3u);
  EXPECT_TRUE(near(pts[1], 1, 1));

  // Weights (1, 2, 1): ((1, 2) + (0.5, 0)) / 1.5 at 0.5.
  const OdGeNurbCurve2d r = arch(true);
  EXPECT_TRUE(r.isRational());
  EXPECT_TRUE(near(r.evalPoint(0.5), 1, 4.0 / 3.0));
}

TEST(GeNurbCurve2dPublic, TransformsAndAssignment) {
  OdGeNurbCurve2d c = arch(false);
  c.translateBy(OdGeVector2d(1, 1));
  EXPECT_TRUE(near(c.startPoint(), 1, 1));
  c.mirror(OdGeLine2d::kXAxis());
  EXPECT_TRUE(near(c.controlPointAt(1), 2, -3));

  OdGeNurbCurve2d target;
  OdGeEntity2dImpl* const kept = target.impl();
  target = c;
  EXPECT_EQ(target.impl(), kept);
  EXPECT_TRUE(target.isEqualTo(c));
  const OdGeNurbCurve2d copied(c);
  EXPECT_NE(copied.impl(), c.impl());
  EXPECT_TRUE(copied == c);
  EXPECT_FALSE(copied == arch(false));

  OdGeDoubleArray noWeights;
  const double k[] = {0, 0, 1, 1};
  OdGePoint2dArray two;
  two.append(OdGePoint2d(0, 0));
  two.append(OdGePoint2d(4, 0));
  EXPECT_EQ(&target.set(1, odGeKnots(4, k, 1e-9), two, noWeights), &target);
  EXPECT_EQ(target.impl(), kept);
  EXPECT_TRUE(near(target.evalPoint(0.25), 1, 0));
}

TEST(GeNurbCurve2dPublic, WrongKindAndMissingImplementation) {
  OdGeNurbCurve2d c = arch(false);
  OdGeEntity2d& base = c;
  base = OdGeLine2d(OdGePoint2d(0, 0), OdGeVector2d(1, 1));
  EXPECT_EQ(c.type(), OdGe::kLine2d);
  {
    GeErrorCapture capture(false);
    EXPECT_EQ(c.degree(), 0);
    EXPECT_EQ(c.knots().length(), 0);
    OdGeDoubleArray w;
    c.set(1, odGeKnots(), OdGePoint2dArray(), w);
    ASSERT_EQ(capture.codes().size(), 3u);
    for (OdResult code : capture.codes()) EXPECT_EQ(code, eNotImplementedYet);
  }
  try {
    c.controlPointAt(0);
    ADD_FAILURE() << "no error";
  } catch (const OdError_GeNotImplemted& err) {
    EXPECT_TRUE(err.description() ==
                OdString(u"Not implemented yet method OdGeSplineEnt2d::controlPointAt for Ge type kLine2d"));
  }
  // Assigning a NURBS curve back replaces the line by a copy.
  const OdGeNurbCurve2d source = arch(false);
  c = source;
  EXPECT_EQ(c.type(), OdGe::kNurbCurve2d);
  EXPECT_NE(c.impl(), source.impl());
  EXPECT_TRUE(near(c.evalPoint(0.5), 1, 1));
}

TEST(GeNurbCurve2dPublic, ReverseParamThroughTheCurveBase) {
  // The rational arch C(t) = ((1-t)² P0 + 4t(1-t) P1 + t² P2) / ((1-t)² + 4t(1-t) + t²)
  // is symmetric about x = 1, so the reversed curve's point at t is the
  // mirror image of C(t).
  OdGeNurbCurve2d c = arch(true);
  OdGeCurve2d& base = c;
  EXPECT_EQ(&base.reverseParam(), &base);
  for (int i = 0; i <= 10; ++i) {
    const double t = i / 10.0, a = (1 - t) * (1 - t), b = 4 * t * (1 - t), d = t * t;
    const double x = (b * 1 + d * 2) / (a + b + d), y = (b * 2) / (a + b + d);
    EXPECT_TRUE(near(c.evalPoint(t), 2 - x, y)) << t;
  }
}

TEST(GeNurbCurve2d, ConvertFromSegmentAndArc) {
  // A segment becomes degree 1, an arc its exact rational form; every
  // converted point lies on the source, over the source's own parameter.
  const OdGeLineSeg2d seg(OdGePoint2d(1, -2), OdGePoint2d(5, 1));
  const OdGeCircArc2d arc(OdGePoint2d(2, 3), 1.5, 0.3, 2.9);
  const OdGeCurve2d* sources[] = {&seg, &arc};
  for (const OdGeCurve2d* src : sources) {
    std::unique_ptr<OdGeNurbCurve2d> n(OdGeNurbCurve2d::convertFrom(src));
    ASSERT_TRUE(n);
    OdGeInterval own, got;
    src->getInterval(own);
    n->getInterval(got);
    EXPECT_NEAR(got.lowerBound(), own.lowerBound(), 1e-12);
    EXPECT_NEAR(got.upperBound(), own.upperBound(), 1e-12);
    for (int i = 0; i <= 16; ++i) {
      const double t = got.lowerBound() + (got.upperBound() - got.lowerBound()) * i / 16.0;
      const OdGePoint2d p = n->evalPoint(t);
      EXPECT_NEAR(src->closestPointTo(p).distanceTo(p), 0.0, 1e-12) << i;
    }
  }
  std::unique_ptr<OdGeNurbCurve2d> s(OdGeNurbCurve2d::convertFrom(&seg));
  EXPECT_EQ(s->degree(), 1);
  EXPECT_NEAR(s->evalPoint(0.25).distanceTo(seg.evalPoint(0.25)), 0.0, 1e-12);
  std::unique_ptr<OdGeNurbCurve2d> a(OdGeNurbCurve2d::convertFrom(&arc));
  EXPECT_TRUE(a->isRational());
  EXPECT_NEAR(a->startPoint().distanceTo(arc.startPoint()), 0.0, 1e-12);
  EXPECT_NEAR(a->endPoint().distanceTo(arc.endPoint()), 0.0, 1e-12);

  // A sub-range is cut from the source, and null sources throw.
  std::unique_ptr<OdGeNurbCurve2d> part(OdGeNurbCurve2d::convertFrom(&seg, OdGeInterval(0.5, 0.75)));
  ASSERT_TRUE(part);
  EXPECT_NEAR(part->startPoint().distanceTo(seg.evalPoint(0.5)), 0.0, 1e-12);
  EXPECT_NEAR(part->endPoint().distanceTo(seg.evalPoint(0.75)), 0.0, 1e-12);
  EXPECT_THROW(OdGeNurbCurve2d::convertFrom(nullptr), OdError);
}
