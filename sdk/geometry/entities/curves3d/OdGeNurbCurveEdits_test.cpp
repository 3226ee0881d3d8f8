#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves2d/OdGeCircArc2d.h"
#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/entities/curves2d/OdGeEllipArc2d.h"
#include "sdk/geometry/entities/curves3d/OdGeEllipArc3d.h"
#include "sdk/geometry/entities/curves2d/OdGeLine2d.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/curves2d/OdGeNurbCurve2d.h"
#include "sdk/geometry/entities/curves3d/OdGeNurbCurve3d.h"
#include "sdk/geometry/entities/surfacebase/OdGePlane.h"
#include "sdk/geometry/entities/curves3d/OdGePolyline3d.h"

namespace {

constexpr double kPi = 3.141592653589793;

OdGePoint3dArray pts3(std::initializer_list<OdGePoint3d> v) {
  OdGePoint3dArray a;
  for (const OdGePoint3d& p : v) a.append(p);
  return a;
}

OdGePoint2dArray pts2(std::initializer_list<OdGePoint2d> v) {
  OdGePoint2dArray a;
  for (const OdGePoint2d& p : v) a.append(p);
  return a;
}

odGeKnots knotsOf(std::initializer_list<double> values) {
  OdGeDoubleArray a;
  for (double v : values) a.append(v);
  return odGeKnots(a, 1e-9);
}

}  // namespace

TEST(OdGeNurbCurve3dPublic, FitDataConstructorsAndEdits) {
  const OdGePoint3dArray f = pts3({{0, 0, 0}, {3, 4, 0}, {6, 0, 0}});
  OdGeNurbCurve3d c(f);
  EXPECT_TRUE(c.hasFitData());
  EXPECT_EQ(c.numFitPoints(), 3);
  // Chord parameters 0, 5, 10.
  EXPECT_NEAR(c.evalPoint(5.0).distanceTo(OdGePoint3d(3, 4, 0)), 0.0, 1e-12);
  EXPECT_TRUE(c.setFitTangents(OdGeVector3d(0, 1, 0), OdGeVector3d(0, -1, 0)));
  OdGeVector3dArray d;
  c.evalPoint(0.0, 1, d);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_NEAR((d[0] - OdGeVector3d(0, 1, 0)).length(), 0.0, 1e-12);
  OdGe::OdGeKnotParameterization kind = OdGe::kNotDefinedKnotParam;
  EXPECT_TRUE(c.getFitKnotParameterization(kind));
  EXPECT_EQ(kind, OdGe::kChord);

  OdGeNurbCurve3d u(f, OdGeVector3d(), OdGeVector3d(), false, false, OdGe::kUniform);
  EXPECT_EQ(u.endParam(), 2.0);
  OdGePoint3dArray got;
  OdGeTolerance tol;
  bool exist = false;
  OdGeVector3d s, e;
  EXPECT_TRUE(u.getFitData(got, tol, exist, s, e, kind));
  EXPECT_FALSE(exist);
  EXPECT_EQ(kind, OdGe::kUniform);
  EXPECT_EQ(got.size(), 3u);

  // Definition edits through the public class.
  OdGeNurbCurve3d b(3, knotsOf({0, 0, 0, 0, 1, 1, 1, 1}), pts3({{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}}));
  const OdGePoint3d mid = b.evalPoint(0.5);
  b.insertKnot(0.5).elevateDegree(1);
  EXPECT_EQ(b.degree(), 4);
  EXPECT_NEAR(b.evalPoint(0.5).distanceTo(mid), 0.0, 1e-12);
  b.hardTrimByParams(0.5, 1.0);
  EXPECT_NEAR(b.startPoint().distanceTo(mid), 0.0, 1e-12);
  EXPECT_TRUE(b.addControlPointAt(0.75, OdGePoint3d(3, 3, 0)));
  b.makeRational(2.0).setWeightAt(0, 1.0);
  EXPECT_EQ(b.weightAt(0), 1.0);
}

TEST(OdGeNurbCurve3dPublic, JoinCloseAndPeriodicForm) {
  OdGeNurbCurve3d a(1, knotsOf({0, 0, 1, 1}), pts3({{0, 0, 0}, {1, 0, 0}}));
  const OdGeNurbCurve3d b(1, knotsOf({0, 0, 1, 1}), pts3({{1, 0, 0}, {1, 1, 0}}));
  a.joinWith(b);
  EXPECT_EQ(a.numControlPoints(), 3);
  EXPECT_EQ(a.endParam(), 2.0);
  EXPECT_EQ(a.endPoint(), OdGePoint3d(1, 1, 0));
  a.makeClosed();
  EXPECT_TRUE(a.isClosed());
  EXPECT_EQ(a.degree(), 3);
  a.makeOpen();
  EXPECT_FALSE(a.isClosed());

  // An open control polygon becomes the uniform periodic spline over it.
  OdGeNurbCurve3d p(3, knotsOf({0, 0, 0, 0, 1, 1, 1, 1}), pts3({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
  p.makePeriodicForm();
  double period = 0.0;
  EXPECT_TRUE(p.isPeriodic(period));
  EXPECT_EQ(period, 4.0);
  // Midpoint of the first span: (P1 + 4 P2 + P3) / 6 over the wrapped points
  // P1, P2, P3, P0 at t = 0 ... the uniform cubic at the start of span 0.
  EXPECT_NEAR(p.evalPoint(0.0).distanceTo(OdGePoint3d(5.0 / 6, 5.0 / 6, 0)), 0.0, 1e-12);

  GeErrorCapture capture(false);
  OdGeNurbCurve3d q(1, knotsOf({0, 0, 1, 1}), pts3({{0, 0, 0}, {1, 0, 0}}));
  q.makeNonPeriodic();
  ASSERT_EQ(capture.codes().size(), 1u);
  EXPECT_EQ(capture.codes()[0], eNotImplementedYet);
}

TEST(OdGeNurbCurve3dPublic, ConvertFromKnownKinds) {
  // A circle of radius 2: every converted point on it, parameter = angle.
  const OdGeCircArc3d circle(OdGePoint3d(1, 1, 0), OdGeVector3d::kZAxis, 2.0);
  std::unique_ptr<OdGeNurbCurve3d> n(OdGeNurbCurve3d::convertFrom(&circle));
  ASSERT_TRUE(n);
  EXPECT_TRUE(n->isRational());
  for (int i = 0; i <= 16; ++i) {
    const double t = 2 * kPi * i / 16;
    const OdGePoint3d q = n->evalPoint(t);
    EXPECT_NEAR(q.distanceTo(OdGePoint3d(1, 1, 0)), 2.0, 1e-12);
  }
  EXPECT_NEAR(n->evalPoint(kPi / 2).distanceTo(OdGePoint3d(1, 3, 0)), 0.0, 1e-12);

  // Over a range: the quarter [0, pi/2] of an ellipse.
  const OdGeEllipArc3d ellipse(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 3, 1);
  std::unique_ptr<OdGeNurbCurve3d> quarter(OdGeNurbCurve3d::convertFrom(&ellipse, OdGeInterval(0, kPi / 2)));
  ASSERT_TRUE(quarter);
  EXPECT_NEAR(quarter->startPoint().distanceTo(OdGePoint3d(3, 0, 0)), 0.0, 1e-12);
  EXPECT_NEAR(quarter->endPoint().distanceTo(OdGePoint3d(0, 1, 0)), 0.0, 1e-12);
  const OdGePoint3d q = quarter->evalPoint(kPi / 6);
  EXPECT_NEAR(q.x * q.x / 9 + q.y * q.y, 1.0, 1e-12);

  // A segment: degree 1 over its own interval.
  const OdGeLineSeg3d seg(OdGePoint3d(1, 2, 3), OdGePoint3d(4, 6, 3));
  const OdGeNurbCurve3d fromSeg(seg);
  EXPECT_EQ(fromSeg.degree(), 1);
  EXPECT_EQ(fromSeg.numControlPoints(), 2);
  EXPECT_EQ(fromSeg.evalPoint(0.5), OdGePoint3d(2.5, 4, 3));

  // A polyline: degree 1 over its arc-length parameters.
  const OdGePolyline3d poly(pts3({{0, 0, 0}, {1, 0, 0}, {1, 2, 0}}));
  std::unique_ptr<OdGeNurbCurve3d> fromPoly(OdGeNurbCurve3d::convertFrom(&poly));
  ASSERT_TRUE(fromPoly);
  EXPECT_EQ(fromPoly->degree(), 1);
  EXPECT_EQ(fromPoly->endParam(), 3.0);
  EXPECT_EQ(fromPoly->evalPoint(2.0), OdGePoint3d(1, 1, 0));

  // A NURBS curve is copied; an unsupported kind gives no curve.
  std::unique_ptr<OdGeNurbCurve3d> copy(OdGeNurbCurve3d::convertFrom(n.get()));
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->isEqualTo(*n));
  GeErrorCapture capture(false);
  const OdGeLine3d line(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis);
  EXPECT_EQ(OdGeNurbCurve3d::convertFrom(&line), nullptr);
  EXPECT_EQ(capture.codes().back(), eNotImplementedYet);
}

TEST(OdGeNurbCurve2dPublic, FitDataAndEditsThroughTheCarrier) {
  OdGeNurbCurve2d c;
  c.setFitData(pts2({{0, 0}, {3, 4}, {6, 0}}), OdGeVector2d(), OdGeVector2d());
  EXPECT_EQ(c.numFitPoints(), 3);
  EXPECT_NEAR(c.evalPoint(5.0).x, 3.0, 1e-12);
  EXPECT_NEAR(c.evalPoint(5.0).y, 4.0, 1e-12);
  OdGePoint2d p;
  EXPECT_TRUE(c.getFitPointAt(2, p));
  EXPECT_EQ(p, OdGePoint2d(6, 0));
  EXPECT_TRUE(c.setFitPointAt(2, OdGePoint2d(6, 1)));
  EXPECT_NEAR(c.endPoint().y, 1.0, 0.0);
  EXPECT_TRUE(c.purgeFitData());
  EXPECT_EQ(c.numFitPoints(), 0);

  OdGeNurbCurve2d a(1, knotsOf({0, 0, 1, 1}), pts2({{0, 0}, {1, 0}}));
  const OdGeNurbCurve2d b(1, knotsOf({0, 0, 1, 1}), pts2({{1, 0}, {1, 2}}));
  a.joinWith(b).insertKnot(0.5).elevateDegree(2);
  EXPECT_EQ(a.degree(), 3);
  EXPECT_NEAR(a.evalPoint(1.5).y, 1.0, 1e-12);
  int degree = 0;
  bool rational = true, periodic = true;
  odGeKnots k;
  OdGePoint2dArray cps;
  OdGeDoubleArray w;
  a.getDefinitionData(degree, rational, periodic, k, cps, w);
  EXPECT_EQ(degree, 3);
  EXPECT_FALSE(rational);
  EXPECT_EQ(static_cast<int>(cps.size()), a.numControlPoints());
  a.makeRational(1.0).setWeightAt(1, 2.0);
  EXPECT_EQ(a.numWeights(), a.numControlPoints());
  EXPECT_EQ(a.weightAt(1), 2.0);
}

TEST(OdGeNurbCurve2dPublic, ArcsConvertExactly) {
  const OdGeEllipArc2d e(OdGePoint2d(1, 2), OdGeVector2d(1, 0), OdGeVector2d(0, 1), 3, 1, 0, kPi);
  const OdGeNurbCurve2d n(e);
  EXPECT_TRUE(n.isRational());
  for (int i = 0; i <= 12; ++i) {
    const OdGePoint2d q = n.evalPoint(kPi * i / 12);
    EXPECT_NEAR((q.x - 1) * (q.x - 1) / 9 + (q.y - 2) * (q.y - 2), 1.0, 1e-12);
  }
  EXPECT_NEAR(n.evalPoint(kPi / 2).distanceTo(OdGePoint2d(1, 3)), 0.0, 1e-12);

  const OdGeCircArc2d circle(OdGePoint2d(-1, 0), 2.0, 0.0, kPi / 2);
  const OdGeNurbCurve2d c(static_cast<const OdGeCurve2d&>(circle));
  ASSERT_GT(c.numControlPoints(), 0);
  EXPECT_NEAR(c.startPoint().distanceTo(OdGePoint2d(1, 0)), 0.0, 1e-12);
  EXPECT_NEAR(c.endPoint().distanceTo(OdGePoint2d(-1, 2)), 0.0, 1e-12);
  EXPECT_NEAR(c.evalPoint(kPi / 4).distanceTo(OdGePoint2d(-1, 0)), 2.0, 1e-12);
}

TEST(OdGeNurbCurve2dPublic, CrossingsWithALine) {
  const OdGeNurbCurve2d c(3, knotsOf({0, 0, 0, 0, 1, 1, 1, 1}), pts2({{0, 0}, {1, 2}, {3, 2}, {4, 0}}));
  const OdGeLine2d line(OdGePoint2d(0, 1), OdGeVector2d(1, 0));
  OdGePoint2dArray pts;
  OdGeDoubleArray params;
  ASSERT_TRUE(c.intersectWith(line, pts, odGeGlobalTolerance, &params));
  ASSERT_EQ(pts.size(), 2u);
  ASSERT_EQ(params.size(), 2u);
  // y(t) = 6 t (1 - t) = 1 at t = (1 -+ sqrt(1/3)) / 2.
  const double r = std::sqrt(1.0 / 3.0);
  const double t0 = std::min(params[0], params[1]), t1 = std::max(params[0], params[1]);
  EXPECT_NEAR(t0, (1 - r) / 2, 1e-9);
  EXPECT_NEAR(t1, (1 + r) / 2, 1e-9);
  for (const OdGePoint2d& p : pts) EXPECT_NEAR(p.y, 1.0, 1e-9);
  const OdGeLine2d away(OdGePoint2d(0, 3), OdGeVector2d(1, 0));
  EXPECT_FALSE(c.intersectWith(away, pts));
  EXPECT_TRUE(pts.isEmpty());
}
