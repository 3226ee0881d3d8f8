#include <gtest/gtest.h>

#include <cmath>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/OdGeEllipArc3d.h"
#include "sdk/geometry/entities/curves3d/OdGeNurbCurve3d.h"

namespace {
const double kPi = 3.14159265358979323846;

odGeKnots clampedQuadratic() {
  const double k[] = {0, 0, 0, 1, 1, 1};
  return odGeKnots(6, k, 1e-9);
}
}  // namespace

TEST(GeNurbCurve3dPublic, ConstructionForms) {
  const OdGePoint3d pts[] = {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}};
  const double w[] = {1, 2, 1};
  OdGeNurbCurve3d rational(2, clampedQuadratic(), pts, 3, w, 3);
  EXPECT_EQ(rational.type(), OdGe::kNurbCurve3d);
  EXPECT_TRUE(rational.isRational());
  EXPECT_EQ(rational.numWeights(), 3);
  EXPECT_EQ(rational.weightAt(1), 2.0);
  OdGeNurbCurve3d plain(2, clampedQuadratic(), pts, 3, nullptr, 0);
  EXPECT_FALSE(plain.isRational());
  EXPECT_TRUE(plain.evalPoint(0.5).isEqualTo(OdGePoint3d(1, 1, 0)));
  EXPECT_THROW(OdGeNurbCurve3d(2, clampedQuadratic(), pts, -1, nullptr, 0), OdError);
  EXPECT_THROW(OdGeNurbCurve3d(2, clampedQuadratic(), nullptr, 3, nullptr, 0), OdError);
  EXPECT_THROW(OdGeNurbCurve3d(2, clampedQuadratic(), pts, 3, nullptr, 3), OdError);
  OdGePoint3dArray arr;
  for (const OdGePoint3d& p : pts) arr.append(p);
  OdGeNurbCurve3d fromArray(2, clampedQuadratic(), arr);
  int degree = 0;
  bool isRational = true, periodic = true;
  odGeKnots k;
  OdGePoint3dArray cps;
  OdGeDoubleArray ws;
  fromArray.getDefinitionData(degree, isRational, periodic, k, cps, ws);
  EXPECT_EQ(degree, 2);
  EXPECT_FALSE(isRational);
  EXPECT_FALSE(periodic);
  EXPECT_EQ(cps.size(), 3u);
  OdGeNurbCurve3d empty;
  EXPECT_EQ(empty.numControlPoints(), 0);
}

TEST(GeNurbCurve3dPublic, FromArcAndAssignment) {
  const OdGeEllipArc3d arc(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), 2.0, 1.0, 0.0, kPi / 2);
  OdGeNurbCurve3d n(arc);
  EXPECT_TRUE(n.isRational());
  EXPECT_TRUE(n.startPoint().isEqualTo(OdGePoint3d(2, 0, 0), OdGeTolerance(1e-12, 1e-12)));
  EXPECT_TRUE(n.endPoint().isEqualTo(OdGePoint3d(0, 1, 0), OdGeTolerance(1e-12, 1e-12)));
  OdGeNurbCurve3d target;
  const OdGeEntity3dImpl* kept = target.impl();
  target = n;
  EXPECT_EQ(target.impl(), kept);
  EXPECT_EQ(target.numControlPoints(), n.numControlPoints());
  OdGeNurbCurve3d copy(n);
  EXPECT_NE(copy.impl(), n.impl());
  EXPECT_TRUE(copy.endPoint().isEqualTo(n.endPoint()));
}

TEST(GeNurbCurve3dPublic, ThroughFitPointsWithTangents) {
  OdGePoint3dArray fit;
  fit.append(OdGePoint3d(0, 0, 0));
  fit.append(OdGePoint3d(1, 1, 0));
  fit.append(OdGePoint3d(2, 0, 0));
  OdGeVector3dArray tangents;
  tangents.append(OdGeVector3d(1, 1, 0));
  tangents.append(OdGeVector3d(1, 0, 0));
  tangents.append(OdGeVector3d(1, -1, 0));
  const OdGeNurbCurve3d c(fit, tangents);
  EXPECT_EQ(c.type(), OdGe::kNurbCurve3d);
  EXPECT_EQ(c.degree(), 3);
  EXPECT_TRUE(c.startPoint().isEqualTo(OdGePoint3d(0, 0, 0)));
  EXPECT_TRUE(c.endPoint().isEqualTo(OdGePoint3d(2, 0, 0)));
  // The first derivative at the start runs along the first tangent.
  OdGeVector3dArray d;
  c.evalPoint(c.startParam(), 1, d);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_TRUE(d[0].isCodirectionalTo(OdGeVector3d(1, 1, 0)));
  // The middle fit point sits at the double interior knot, where the
  // tangent runs along x.
  ASSERT_EQ(c.numKnots(), 10);
  const double mid = c.knotAt(4);
  EXPECT_EQ(c.knotAt(5), mid);
  EXPECT_TRUE(c.evalPoint(mid, 1, d).isEqualTo(OdGePoint3d(1, 1, 0), OdGeTolerance(1e-12, 1e-12)));
  EXPECT_TRUE(d[0].isCodirectionalTo(OdGeVector3d(1, 0, 0)));

  // One point: an empty curve.
  OdGePoint3dArray one;
  one.append(OdGePoint3d(1, 1, 1));
  OdGeVector3dArray oneTangent;
  oneTangent.append(OdGeVector3d(1, 0, 0));
  EXPECT_EQ(OdGeNurbCurve3d(one, oneTangent).numControlPoints(), 0);

  // A fit tolerance the implementation cannot honour is reported first.
  GeErrorCapture capture(false);
  const OdGeNurbCurve3d loose(fit, tangents, OdGeTolerance(1e-3, 1e-3));
  ASSERT_EQ(capture.codes().size(), 1u);
  EXPECT_EQ(capture.codes()[0], eNotImplementedYet);
  EXPECT_TRUE(loose.endPoint().isEqualTo(OdGePoint3d(2, 0, 0)));
}

TEST(GeNurbCurve3dPublic, ReverseParamThroughTheCurveBase) {
  // Rational quarter circle from (1, 0) to (0, 1); reversed, it runs from
  // (0, 1) to (1, 0) and its point at t is the original's at 1 - t, which by
  // the circle's symmetry about y = x is the original's point at t mirrored.
  OdGeDoubleArray k;
  for (double v : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0}) k.append(v);
  OdGePoint3dArray pts;
  pts.append(OdGePoint3d(1, 0, 0));
  pts.append(OdGePoint3d(1, 1, 0));
  pts.append(OdGePoint3d(0, 1, 0));
  OdGeDoubleArray w;
  w.append(1.0);
  w.append(std::sqrt(0.5));
  w.append(1.0);
  const OdGeNurbCurve3d original(2, odGeKnots(k, 1e-9), pts, w);
  OdGeNurbCurve3d c(original);
  OdGeCurve3d& base = c;
  EXPECT_EQ(&base.reverseParam(), &base);
  EXPECT_TRUE(c.startPoint() == OdGePoint3d(0, 1, 0));
  EXPECT_TRUE(c.endPoint() == OdGePoint3d(1, 0, 0));
  for (int i = 0; i <= 10; ++i) {
    const double t = i / 10.0;
    const OdGePoint3d p = c.evalPoint(t), q = original.evalPoint(t);
    EXPECT_NEAR(p.x, q.y, 1e-12);
    EXPECT_NEAR(p.y, q.x, 1e-12);
    EXPECT_NEAR(p.distanceTo(OdGePoint3d::kOrigin), 1.0, 1e-12);
  }
}
