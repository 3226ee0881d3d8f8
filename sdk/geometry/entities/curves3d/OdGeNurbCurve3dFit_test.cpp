#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "sdk/geometry/base/internal/GeTestSupport.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeNurbCurve3dImpl.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeNurbCurve2dImpl.h"

namespace {

odGeKnots knotsOf(std::initializer_list<double> values) {
  OdGeDoubleArray a;
  for (double v : values) a.append(v);
  return odGeKnots(a, 1e-9);
}

OdGePoint3dArray pointsOf(std::initializer_list<OdGePoint3d> values) {
  OdGePoint3dArray a;
  for (const OdGePoint3d& p : values) a.append(p);
  return a;
}

void expectPoint(const OdGePoint3d& p, const OdGePoint3d& q, double eps = 1e-12) {
  EXPECT_NEAR(p.x, q.x, eps);
  EXPECT_NEAR(p.y, q.y, eps);
  EXPECT_NEAR(p.z, q.z, eps);
}

void expectVector(const OdGeVector3d& p, const OdGeVector3d& q, double eps = 1e-12) {
  EXPECT_NEAR(p.x, q.x, eps);
  EXPECT_NEAR(p.y, q.y, eps);
  EXPECT_NEAR(p.z, q.z, eps);
}

OdGeVector3d derivative(const OdGeNurbCurve3dImpl& c, double t, int order) {
  OdGeVector3d v[3];
  c.evaluate(t, order, v);
  return v[order];
}

// Cumulative chord lengths: the parameters of the fit points under the chord
// rule.
OdGeDoubleArray chordParams(const OdGePoint3dArray& f) {
  OdGeDoubleArray u;
  u.append(0.0);
  for (OdUInt32 i = 1; i < f.size(); ++i) u.append(u.last() + f[i].distanceTo(f[i - 1]));
  return u;
}

OdGeNurbCurve3dImpl bezier(double dx = 0.0) {
  return OdGeNurbCurve3dImpl(3, 3, knotsOf({0, 0, 0, 0, 1, 1, 1, 1}),
                             pointsOf({{dx, 0, 0}, {dx + 1, 2, 0}, {dx + 3, 2, 0}, {dx + 4, 0, 0}}), false);
}

// Bernstein form of a cubic Bezier.
OdGePoint3d bezierPoint(const OdGePoint3d* p, double t) {
  const double s = 1 - t;
  const double b[4] = {s * s * s, 3 * s * s * t, 3 * s * t * t, t * t * t};
  OdGeVector3d v;
  for (int i = 0; i < 4; ++i) v += (p[i] - OdGePoint3d::kOrigin) * b[i];
  return OdGePoint3d::kOrigin + v;
}

}  // namespace

TEST(OdGeNurbCurve3dFit, InterpolationPassesThroughPointsWithEndTangents) {
  const OdGePoint3dArray f = pointsOf({{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {6, 1, 2}, {7, -1, 0}});
  const OdGeVector3d ts(1, 1, 0), te(0, -2, 1);
  OdGeNurbCurve3dImpl c(3, f, ts, te, true, true, 0, odGeGlobalTolerance);
  EXPECT_TRUE(c.hasFitData());
  EXPECT_EQ(c.numControlPoints(), 0 + 7);  // N + 2, built on demand
  EXPECT_EQ(c.degree(), 3);
  const OdGeDoubleArray u = chordParams(f);
  EXPECT_NEAR(c.startParam(), 0.0, 0.0);
  EXPECT_NEAR(c.endParam(), u.last(), 1e-12);
  for (OdUInt32 i = 0; i < f.size(); ++i) expectPoint(c.evalPoint(u[i]), f[i], 1e-12);
  expectVector(derivative(c, 0.0, 1), ts, 1e-12);
  expectVector(derivative(c, u.last(), 1), te, 1e-12);
  // Fit data stay beside the built definition.
  EXPECT_EQ(c.numFitPoints(), 5);
  OdGeVector3d s, e;
  bool sd = false, ed = false;
  EXPECT_TRUE(c.getFitTangents(s, e, sd, ed));
  EXPECT_TRUE(sd && ed);
}

TEST(OdGeNurbCurve3dFit, FreeEndsHaveNoCurvatureAndParameterisationsSpaceKnots) {
  const OdGePoint3dArray f = pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {4, 3, 0}});
  OdGeNurbCurve3dImpl c(3, f, odGeGlobalTolerance);
  const OdGeDoubleArray u = chordParams(f);
  for (OdUInt32 i = 0; i < f.size(); ++i) expectPoint(c.evalPoint(u[i]), f[i], 1e-12);
  expectVector(derivative(c, 0.0, 2), OdGeVector3d(), 1e-10);
  expectVector(derivative(c, u.last(), 2), OdGeVector3d(), 1e-10);

  // Two points: a straight cubic with evenly spaced control points.
  OdGeNurbCurve3dImpl two(3, pointsOf({{1, 1, 1}, {4, 5, 1}}), odGeGlobalTolerance);
  ASSERT_EQ(two.numControlPoints(), 4);
  for (int i = 0; i < 4; ++i) expectPoint(two.controlPointAt(i), OdGePoint3d(1 + i, 1 + 4.0 * i / 3.0, 1), 1e-12);
  const double k2[8] = {0, 0, 0, 0, 5, 5, 5, 5};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(two.knotAt(i), k2[i], 1e-12);

  // Uniform spacing.
  OdGeNurbCurve3dImpl uni(3, pointsOf({{0, 0, 0}, {5, 0, 0}, {5, 7, 0}}), OdGeVector3d(), OdGeVector3d(), false, false,
                          2, odGeGlobalTolerance);
  const double ku[9] = {0, 0, 0, 0, 1, 2, 2, 2, 2};
  ASSERT_EQ(uni.numKnots(), 9);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(uni.knotAt(i), ku[i]);
  expectPoint(uni.evalPoint(1.0), OdGePoint3d(5, 0, 0), 1e-12);

  // Square-root chord spacing.
  OdGeNurbCurve3dImpl sq(3, pointsOf({{0, 0, 0}, {4, 0, 0}, {4, 9, 0}}), OdGeVector3d(), OdGeVector3d(), false, false,
                         1, odGeGlobalTolerance);
  EXPECT_NEAR(sq.knotAt(4), 2.0, 1e-15);
  EXPECT_NEAR(sq.knotAt(5), 5.0, 1e-15);
}

TEST(OdGeNurbCurve3dFit, FitPointEditsAndQueries) {
  // Consecutive equal points are stored once.
  OdGeNurbCurve3dImpl c(3, pointsOf({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 1, 0}}), odGeGlobalTolerance);
  EXPECT_EQ(c.numFitPoints(), 3);
  EXPECT_TRUE(c.addFitPointAt(1, OdGePoint3d(1, 0, 0)));  // equal to the point there: nothing inserted
  EXPECT_EQ(c.numFitPoints(), 3);
  EXPECT_TRUE(c.addFitPointAt(3, OdGePoint3d(3, 3, 0)));
  EXPECT_EQ(c.numFitPoints(), 4);
  EXPECT_FALSE(c.addFitPointAt(6, OdGePoint3d(9, 9, 0)));
  EXPECT_TRUE(c.setFitPointAt(0, OdGePoint3d(-1, 0, 0)));
  EXPECT_FALSE(c.setFitPointAt(4, OdGePoint3d()));
  OdGePoint3d q;
  EXPECT_TRUE(c.getFitPointAt(0, q));
  EXPECT_EQ(q, OdGePoint3d(-1, 0, 0));
  EXPECT_FALSE(c.getFitPointAt(-1, q));
  expectPoint(c.startPoint(), OdGePoint3d(-1, 0, 0));
  EXPECT_TRUE(c.deleteFitPointAt(3));
  EXPECT_FALSE(c.deleteFitPointAt(3));
  expectPoint(c.endPoint(), OdGePoint3d(2, 1, 0));
  EXPECT_TRUE(c.setFitTangents(OdGeVector3d(0, 1, 0), OdGeVector3d()));
  OdGeVector3d s, e;
  bool sd = false, ed = true;
  EXPECT_TRUE(c.getFitTangents(s, e, sd, ed));
  EXPECT_TRUE(sd);
  EXPECT_FALSE(ed);
  expectVector(derivative(c, c.startParam(), 1), OdGeVector3d(0, 1, 0), 1e-12);

  // Without fit points.
  OdGeNurbCurve3dImpl empty(3);
  EXPECT_FALSE(empty.addFitPointAt(0, OdGePoint3d()));
  OdGePoint3dArray pts;
  OdGeTolerance tol;
  bool exist = false;
  EXPECT_FALSE(empty.getFitData(pts, tol, exist, s, e));
  EXPECT_TRUE(exist);
  EXPECT_FALSE(empty.setFitTolerance(OdGeTolerance(0.1, 0.1)));
  EXPECT_FALSE(empty.purgeFitData());

  // A single fit point builds nothing.
  OdGeNurbCurve3dImpl one(3, pointsOf({{1, 2, 3}}), odGeGlobalTolerance);
  EXPECT_EQ(one.numControlPoints(), 0);

  // "Not defined" parameterisation: no definition is computed.
  OdGeNurbCurve3dImpl nd(3, pointsOf({{0, 0, 0}, {1, 0, 0}, {2, 1, 0}}), odGeGlobalTolerance);
  EXPECT_TRUE(nd.setFitKnotParameterization(16));
  EXPECT_EQ(nd.numControlPoints(), 0);
  EXPECT_EQ(nd.numKnots(), 0);
  OdGePoint3dArray samples;
  nd.appendSamplePoints(0, 1, 0.01, samples, nullptr);
  EXPECT_TRUE(samples.isEmpty());

  // purgeFitData keeps the built definition.
  OdGeNurbCurve3dImpl p(3, pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}), odGeGlobalTolerance);
  EXPECT_TRUE(p.purgeFitData());
  EXPECT_FALSE(p.hasFitData());
  EXPECT_EQ(p.numControlPoints(), 5);
  EXPECT_EQ(p.numFitPoints(), 0);  // no rebuild mark
}

TEST(OdGeNurbCurve3dFit, CustomKnotsAndTheirErrors) {
  GeErrorCapture capture(false);
  OdGeNurbCurve3dImpl c(3);
  const OdGePoint3dArray f = pointsOf({{0, 0, 0}, {1, 1, 0}, {3, 0, 0}});
  c.setFitData(knotsOf({0, 0, 0, 0, 1}), f, OdGeVector3d(), OdGeVector3d(), odGeGlobalTolerance, false);
  ASSERT_EQ(capture.codes().size(), 1u);
  EXPECT_EQ(capture.codes()[0], eInvalidInput);
  EXPECT_FALSE(c.hasFitData());
  // N + 6 knots: the points are interpolated at knots 3 .. N + 2.
  c.setFitData(knotsOf({0, 0, 0, 0, 0.25, 1, 1, 1, 1}), f, OdGeVector3d(), OdGeVector3d(), odGeGlobalTolerance, false);
  int kind = -1;
  c.getFitKnotParameterization(kind);
  EXPECT_EQ(kind, 15);
  expectPoint(c.evalPoint(0.25), f[1], 1e-12);
  expectPoint(c.evalPoint(1.0), f[2], 1e-12);
  // Non-finite fit points are refused when the definition is built.
  OdGeNurbCurve3dImpl bad(3, pointsOf({{0, 0, 0}, {NAN, 1, 0}, {3, 0, 0}}), odGeGlobalTolerance);
  EXPECT_EQ(bad.numControlPoints(), 0);
  EXPECT_EQ(capture.codes().back(), eInvalidInput);
}

TEST(OdGeNurbCurve3dFit, FitToleranceMovesInteriorPointsTowardsTheBezier) {
  const OdGePoint3dArray f = pointsOf({{0, 0, 0}, {1, 1, 0}, {2, -1, 0}, {3, 1, 0}, {4, 0, 0}});
  OdGeNurbCurve3dImpl exact(3, f, odGeGlobalTolerance);
  OdGeNurbCurve3dImpl c(3, f, OdGeTolerance(0.1, 0.1));
  // The interior points are moved by exactly 0.1 (they are all farther than
  // that from the Bezier between the ends), the end points stay.
  expectPoint(c.startPoint(), f[0]);
  expectPoint(c.endPoint(), f[4]);
  const OdGeDoubleArray u = chordParams(f);
  EXPECT_EQ(c.numControlPoints(), 7);
  for (int i = 1; i < 4; ++i) {
    const double d = c.evalPoint(c.knotAt(i + 3)).distanceTo(f[i]);
    EXPECT_LE(d, 0.1 + 1e-12) << i;
    EXPECT_GT(d, 1e-3) << i;
  }
  // The stored fit points are the given ones.
  for (int i = 0; i < 5; ++i) {
    OdGePoint3d q;
    ASSERT_TRUE(c.getFitPointAt(i, q));
    EXPECT_EQ(q, f[i]);
  }
  EXPECT_FALSE(exact.isEqualTo(c));
}

TEST(OdGeNurbCurve3dFit, BuildFitDataFromDefinition) {
  // A cubic with a corner: interior knot 1 of multiplicity 3.
  OdGeNurbCurve3dImpl c(3, 3, knotsOf({0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2}),
                        pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}, {4, 2, 0}, {5, 2, 0}, {6, 0, 0}}), false);
  OdGeNurbCurve3dImpl before(c);
  ASSERT_TRUE(c.buildFitData(0));
  EXPECT_EQ(c.numFitPoints(), 3);
  OdGePoint3d q;
  c.getFitPointAt(1, q);
  expectPoint(q, OdGePoint3d(3, 0, 0));
  EXPECT_EQ(c.numFitSegments(), 2);
  OdGeVector3d s, e;
  EXPECT_TRUE(c.getFitTangents(s, e));
  expectVector(s, OdGeVector3d(3, 3, 0));   // 3 (P1 - P0) / 1
  expectVector(e, OdGeVector3d(3, -6, 0));  // 3 (P6 - P5) / 1
  // The definition is unchanged.
  EXPECT_TRUE(c.isEqualTo(before));
  // A quadratic is raised to cubic for the fit data only.
  OdGeNurbCurve3dImpl quad(3, 2, knotsOf({0, 0, 0, 1, 1, 1}), pointsOf({{0, 0, 0}, {1, 2, 0}, {2, 0, 0}}), false);
  ASSERT_TRUE(quad.buildFitData(0));
  EXPECT_EQ(quad.degree(), 2);
  EXPECT_EQ(quad.numFitPoints(), 2);
  quad.getFitTangents(s, e);
  expectVector(s, OdGeVector3d(2, 4, 0));  // the quadratic's own end derivative

  // Degree 5 with a corner at 1: cubic pieces within 1e-6, the corner kept.
  OdGeNurbCurve3dImpl high(3, 5, knotsOf({0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2}),
                           pointsOf({{0, 0, 0},
                                     {1, 2, 0},
                                     {2, -1, 1},
                                     {3, 3, 0},
                                     {4, 1, 2},
                                     {5, 0, 0},
                                     {6, 2, 1},
                                     {7, -2, 0},
                                     {8, 1, 1},
                                     {9, 3, 0},
                                     {10, 0, 0}}),
                           false);
  const OdGeNurbCurve3dImpl highBefore(high);
  ASSERT_TRUE(high.buildFitData(0));
  EXPECT_EQ(high.degree(), 5);
  EXPECT_TRUE(high.isEqualTo(highBefore));
  const int nf = high.numFitPoints();
  EXPECT_GT(nf, 3);
  for (int i = 0; i < nf; ++i) {
    ASSERT_TRUE(high.getFitPointAt(i, q));
    // Every fit point lies on the curve.
    double t = 0;
    EXPECT_TRUE(high.isOnWithParamInRange(nullptr, q, t, nullptr, OdGeTolerance(1e-9, 1e-9))) << i;
  }
  high.getFitPointAt(0, q);
  expectPoint(q, OdGePoint3d(0, 0, 0));
  high.getFitPointAt(nf - 1, q);
  expectPoint(q, OdGePoint3d(10, 0, 0));
  EXPECT_EQ(high.numFitSegments(), 2);  // split at the corner
}

TEST(OdGeNurbCurve3dFit, DefinitionEditsDropFitDataAndMarkRebuild) {
  OdGeNurbCurve3dImpl c(3, pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}), odGeGlobalTolerance);
  c.setControlPointAt(2, OdGePoint3d(1.5, 3, 0));
  EXPECT_FALSE(c.hasFitData());
  // The next fit query derives fit data from the new definition.
  EXPECT_EQ(c.numFitPoints(), 4);
  OdGePoint3d q;
  c.getFitPointAt(1, q);
  expectPoint(q, c.evalPoint(c.knotAt(4)));
  // setWeightAt drops them for good.
  c.setWeightAt(0, 2.0);
  EXPECT_EQ(c.numWeights(), 6);
  EXPECT_EQ(c.weightAt(1), 1.0);
  EXPECT_EQ(c.weightAt(0), 2.0);
  EXPECT_EQ(c.numFitPoints(), 0);
}

TEST(OdGeNurbCurve3dFit, TransformKeepsFitDataUnderSimilarities) {
  OdGeNurbCurve3dImpl c(3, pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}), OdGeVector3d(3, 4, 0), OdGeVector3d(0, 2, 0),
                        true, true, 0, odGeGlobalTolerance);
  c.transformBy(OdGeMatrix3d::scaling(2.0));
  ASSERT_TRUE(c.hasFitData());
  OdGePoint3d q;
  c.getFitPointAt(1, q);
  expectPoint(q, OdGePoint3d(2, 2, 0));
  OdGeVector3d s, e;
  c.getFitTangents(s, e);
  expectVector(s, OdGeVector3d(3, 4, 0));
  expectVector(e, OdGeVector3d(0, 2, 0));
  OdGeMatrix3d stretch;
  stretch[0][0] = 3.0;
  c.transformBy(stretch);
  EXPECT_FALSE(c.hasFitData());
  EXPECT_GT(c.numFitPoints(), 0);  // derived again on demand
}

TEST(OdGeNurbCurve3dFit, FarCurvesMoveExactly) {
  const OdGeNurbCurve3dImpl a = bezier();
  OdGeNurbCurve3dImpl b = bezier();
  b.transformBy(OdGeMatrix3d::translation(OdGeVector3d(1e6, -2e6, 0)));
  for (int i = 0; i < 4; ++i) {
    const OdGePoint3d p = a.controlPointAt(i), q = b.controlPointAt(i);
    EXPECT_EQ(q.x, p.x + 1e6);
    EXPECT_EQ(q.y, p.y - 2e6);
  }
  OdGePoint3dArray sa, sb;
  a.appendSamplePoints(0, 1, 1e-4, sa, nullptr);
  b.appendSamplePoints(0, 1, 1e-4, sb, nullptr);
  ASSERT_EQ(sa.size(), sb.size());
  for (OdUInt32 i = 0; i < sa.size(); ++i) expectPoint(sb[i], sa[i] + OdGeVector3d(1e6, -2e6, 0), 1e-9);
}

TEST(OdGeNurbCurve3dFit, PeriodicInterpolationIsSmoothAcrossTheSeam) {
  OdGeNurbCurve3dImpl c(3, pointsOf({{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}}), odGeGlobalTolerance);
  c.makeClosedPeriodic();
  ASSERT_EQ(c.numFitPoints(), 5);  // the first point appended
  double period = 0;
  EXPECT_TRUE(c.isPeriodic(period));
  const double s = c.startParam(), e = c.endParam();
  EXPECT_NEAR(period, e - s, 0.0);
  expectPoint(c.evalPoint(s), c.evalPoint(e), 1e-12);
  for (int k = 1; k <= 2; ++k) expectVector(derivative(c, s, k), derivative(c, e, k), 1e-9);
  // Through every fit point, at the chord parameters.
  const OdGePoint3dArray f = pointsOf({{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}});
  const OdGeDoubleArray u = chordParams(f);
  for (OdUInt32 i = 0; i < f.size(); ++i) expectPoint(c.evalPoint(u[i]), f[i], 1e-12);
  // Many points take the linear-time path: still closed and interpolating.
  OdGePoint3dArray many;
  for (int i = 0; i < 40; ++i)
    many.append(OdGePoint3d(std::cos(i * 0.157), std::sin(i * 0.157), 0.1 * std::sin(3 * i * 0.157)));
  OdGeNurbCurve3dImpl m(3, many, odGeGlobalTolerance);
  m.makeClosedPeriodic();
  const double ms = m.startParam(), me = m.endParam();
  for (int k = 0; k <= 2; ++k) expectVector(derivative(m, ms, k), derivative(m, me, k), 1e-9);
  for (int i = 0; i < 40; ++i) expectPoint(m.evalPoint(m.knotAt(3 + i)), many[i], 1e-10);
}

TEST(OdGeNurbCurve3dFit, MakeClosedBridgesTheGap) {
  OdGeNurbCurve3dImpl c(3, 3, knotsOf({0, 0, 0, 0, 1, 1, 1, 1}),
                        pointsOf({{0, 0, 0}, {3, 5, 0}, {7, 5, 0}, {10, 0, 0}}), false);
  c.makeClosed();
  ASSERT_EQ(c.numControlPoints(), 7);
  EXPECT_EQ(c.endParam(), 11.0);
  EXPECT_EQ(c.knotAt(6), 1.0);
  EXPECT_EQ(c.knotAt(7), 11.0);
  EXPECT_TRUE(c.isClosed());
  double period = 0;
  EXPECT_TRUE(c.isPeriodic(period));
  // The lines along the end tangents diverge: handle factor 4.
  expectPoint(c.controlPointAt(4), OdGePoint3d(10 + 4 * 9, -60, 0));
  expectPoint(c.controlPointAt(5), OdGePoint3d(-36, -60, 0));
  // Tangent directions match at both joints.
  const OdGeVector3d d1 = derivative(c, 1.0 - 1e-12, 1), d1r = derivative(c, 1.0, 1);
  EXPECT_LT(d1.normal().crossProduct(d1r.normal()).length(), 1e-9);
  // The original part is unchanged.
  const OdGePoint3d orig[4] = {{0, 0, 0}, {3, 5, 0}, {7, 5, 0}, {10, 0, 0}};
  expectPoint(c.evalPoint(0.3), bezierPoint(orig, 0.3));

  // A quadratic is raised to cubic first; a closed curve only gets the flag.
  OdGeNurbCurve3dImpl quad(3, 2, knotsOf({0, 0, 0, 1, 1, 1}), pointsOf({{0, 0, 0}, {1, 2, 0}, {2, 0, 0}}), false);
  quad.makePeriodic();
  EXPECT_EQ(quad.degree(), 3);
  EXPECT_TRUE(quad.isClosed());
  OdGeNurbCurve3dImpl loop(3, 3, knotsOf({0, 0, 0, 0, 1, 1, 1, 1}),
                           pointsOf({{0, 0, 0}, {3, 5, 0}, {7, 5, 0}, {0, 0, 0}}), false);
  loop.makeClosed();
  EXPECT_EQ(loop.numControlPoints(), 4);
  EXPECT_TRUE(loop.isPeriodic(period));
  EXPECT_EQ(period, 1.0);
}

TEST(OdGeNurbCurve3dFit, MakeClosedAndOpenOnFitData) {
  OdGeNurbCurve3dImpl c(3, pointsOf({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}), odGeGlobalTolerance);
  c.makeClosed();
  EXPECT_TRUE(c.isClosed());
  EXPECT_FALSE(c.hasFitData());
  EXPECT_EQ(c.numFitPoints(), 5);  // rebuilt from the closed definition
  expectPoint(c.startPoint(), c.endPoint(), 0.0);
  // The closing tangent is the direction from the last point to the second.
  const OdGeVector3d t0 = derivative(c, c.startParam(), 1).normal();
  expectVector(t0, OdGeVector3d(1, -1, 0).normal(), 1e-12);

  OdGeNurbCurve3dImpl o(3, pointsOf({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 0, 0}}), odGeGlobalTolerance);
  EXPECT_TRUE(o.isClosed());
  o.makeOpen();
  EXPECT_FALSE(o.isClosed());
  EXPECT_EQ(o.numFitPoints(), 3);
}

TEST(OdGeNurbCurve3dFit, JoinOfTwoBeziers) {
  OdGeNurbCurve3dImpl a = bezier();
  const OdGeNurbCurve3dImpl b = bezier(4.0);
  a.joinWith(b);
  ASSERT_EQ(a.numControlPoints(), 7);
  EXPECT_EQ(a.degree(), 3);
  ASSERT_EQ(a.numKnots(), 11);
  EXPECT_EQ(a.knots().multiplicityAt(1.0), 3);
  EXPECT_EQ(a.endParam(), 2.0);
  const OdGePoint3d pa[4] = {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
  const OdGePoint3d pb[4] = {{4, 0, 0}, {5, 2, 0}, {7, 2, 0}, {8, 0, 0}};
  for (int i = 0; i <= 10; ++i) {
    expectPoint(a.evalPoint(i / 10.0), bezierPoint(pa, i / 10.0));
    expectPoint(a.evalPoint(1 + i / 10.0), bezierPoint(pb, i / 10.0));
  }
  // Degree 2 joined to degree 3: the first is raised.
  OdGeNurbCurve3dImpl q(3, 2, knotsOf({0, 0, 0, 1, 1, 1}), pointsOf({{-2, 0, 0}, {-1, 1, 0}, {0, 0, 0}}), false);
  q.joinWith(bezier());
  EXPECT_EQ(q.degree(), 3);
  EXPECT_EQ(q.numControlPoints(), 7);
  expectPoint(q.evalPoint(0.5), OdGePoint3d(-1, 0.5, 0));
  expectPoint(q.endPoint(), OdGePoint3d(4, 0, 0), 0.0);

  GeErrorCapture capture(false);
  OdGeNurbCurve3dImpl gap = bezier();
  gap.joinWith(bezier(4.5));
  ASSERT_EQ(capture.codes().size(), 1u);
  EXPECT_EQ(capture.codes()[0], eInvalidInput);
  EXPECT_EQ(gap.numControlPoints(), 4);
}

TEST(OdGeNurbCurve3dFit, SplitAndReverseRoundTrips) {
  OdGeNurbCurve3dImpl c(3, pointsOf({{0, 0, 0}, {1, 2, 0}, {3, 1, 1}, {4, 4, 0}, {6, 0, 0}}), odGeGlobalTolerance);
  const double s = c.startParam(), e = c.endParam(), x = 0.37 * e;
  OdGeCurve3dImpl* p1 = nullptr;
  OdGeCurve3dImpl* p2 = nullptr;
  c.getSplitCurves(x, p1, p2);
  std::unique_ptr<OdGeCurve3dImpl> a(p1), b(p2);
  ASSERT_TRUE(a && b);
  EXPECT_NEAR(a->evalPoint(x).distanceTo(c.evalPoint(x)), 0.0, 1e-12);
  for (int i = 0; i <= 10; ++i) {
    const double t1 = s + (x - s) * i / 10.0, t2 = x + (e - x) * i / 10.0;
    expectPoint(a->evalPoint(t1), c.evalPoint(t1), 1e-12);
    expectPoint(b->evalPoint(t2), c.evalPoint(t2), 1e-12);
  }
  // At the start: no first piece, a copy as the second.
  c.getSplitCurves(s, p1, p2);
  std::unique_ptr<OdGeCurve3dImpl> a2(p1), b2(p2);
  EXPECT_FALSE(a2);
  ASSERT_TRUE(b2);
  EXPECT_TRUE(b2->isEqualTo(c));
  GeErrorCapture capture(false);
  c.getSplitCurves(e + 1, p1, p2);
  EXPECT_TRUE(p1 == nullptr && p2 == nullptr);
  EXPECT_EQ(capture.codes().size(), 1u);

  // Reversing twice restores the definition.
  OdGeNurbCurve3dImpl r(c);
  r.purgeFitData();
  OdGeNurbCurve3dImpl r0(r);
  r.reverseParam();
  expectPoint(r.evalPoint(s), c.evalPoint(e), 1e-12);
  r.reverseParam();
  EXPECT_TRUE(r.isEqualTo(r0));
}

TEST(OdGeNurbCurve3dFit, KnotInsertionElevationAndTrimKeepTheShape) {
  OdGeNurbCurve3dImpl c(3, 3, knotsOf({0, 0, 0, 0, 1, 2, 2, 2, 2}),
                        pointsOf({{0, 0, 0}, {1, 3, 0}, {2, -1, 1}, {4, 2, 0}, {5, 0, 0}}), false);
  const OdGeNurbCurve3dImpl ref(c);
  c.insertKnot(0.5);
  EXPECT_EQ(c.numControlPoints(), 6);
  EXPECT_EQ(c.numKnots(), 10);
  c.insertKnot(1.0 + 1e-10);  // within the knot tolerance: the knot itself again
  EXPECT_EQ(c.knotAt(6), 1.0);
  EXPECT_EQ(c.knotAt(5), 1.0);
  c.insertKnot(2.0);  // a domain end: nothing
  EXPECT_EQ(c.numKnots(), 11);
  c.addKnot(1.0);  // already there
  EXPECT_EQ(c.numKnots(), 11);
  for (int i = 0; i <= 10; ++i) expectPoint(c.evalPoint(0.2 * i), ref.evalPoint(0.2 * i), 1e-12);

  OdGeNurbCurve3dImpl d(ref);
  d.elevateDegree(0);
  EXPECT_EQ(d.degree(), 3);
  d.elevateDegree(1);
  EXPECT_EQ(d.degree(), 4);
  const double ke[12] = {0, 0, 0, 0, 0, 1, 1, 2, 2, 2, 2, 2};
  ASSERT_EQ(d.numKnots(), 12);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(d.knotAt(i), ke[i]);
  EXPECT_EQ(d.numControlPoints(), 7);
  for (int i = 0; i <= 10; ++i) expectPoint(d.evalPoint(0.2 * i), ref.evalPoint(0.2 * i), 1e-12);

  OdGeNurbCurve3dImpl t(ref);
  t.hardTrimByParams(0.25, 1.75);
  EXPECT_EQ(t.startParam(), 0.25);
  EXPECT_EQ(t.endParam(), 1.75);
  expectPoint(t.startPoint(), ref.evalPoint(0.25), 1e-12);
  expectPoint(t.endPoint(), ref.evalPoint(1.75), 1e-12);
  GeErrorCapture capture(false);
  t.hardTrimByParams(1.0, 0.5);
  ASSERT_EQ(capture.codes().size(), 1u);
  EXPECT_EQ(capture.codes()[0], eInvalidInput);
  EXPECT_EQ(t.startParam(), 0.25);
}

TEST(OdGeNurbCurve3dFit, ControlPointAndWeightEdits) {
  OdGeNurbCurve3dImpl c = bezier();
  EXPECT_FALSE(c.addControlPointAt(0.0, OdGePoint3d(9, 9, 0)));
  EXPECT_FALSE(c.addControlPointAt(1.5, OdGePoint3d(9, 9, 0)));
  EXPECT_TRUE(c.addControlPointAt(0.5, OdGePoint3d(2, 5, 0)));
  EXPECT_EQ(c.numControlPoints(), 5);
  EXPECT_EQ(c.numKnots(), 9);
  EXPECT_EQ(c.knotAt(4), 0.5);
  EXPECT_TRUE(c.deleteControlPointAt(2));
  EXPECT_EQ(c.numControlPoints(), 4);
  EXPECT_FALSE(c.deleteControlPointAt(4));

  OdGeNurbCurve3dImpl w = bezier();
  w.setWeightAt(2, 3.0);
  ASSERT_EQ(w.numWeights(), 4);
  EXPECT_EQ(w.weightAt(0), 1.0);
  EXPECT_EQ(w.weightAt(2), 3.0);
  EXPECT_THROW(w.setWeightAt(4, 1.0), OdError);
  GeErrorCapture capture(false);
  w.setWeightAt(1, 0.0);
  w.setWeightAt(1, NAN);
  EXPECT_EQ(capture.codes().size(), 2u);
  EXPECT_EQ(w.weightAt(1), 1.0);
  OdGeNurbCurve3dImpl r = bezier();
  r.makeRational(2.0);
  EXPECT_EQ(r.weightAt(3), 2.0);
  expectPoint(r.evalPoint(0.3), bezier().evalPoint(0.3), 1e-12);
}

TEST(OdGeNurbCurve3dFit, QueriesOverTheKnotDomain) {
  // A straight cubic with evenly spaced control points: length is the chord.
  OdGeNurbCurve3dImpl line(3, 3, knotsOf({0, 0, 0, 0, 1, 1, 1, 1}),
                           pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}}), false);
  EXPECT_NEAR(line.lengthBetween(0, 1), std::sqrt(18.0), 1e-9);
  EXPECT_EQ(line.lengthBetween(0.4, 0.4), 0.0);
  EXPECT_NEAR(line.lengthBetween(1, 0), -std::sqrt(18.0), 1e-9);

  // Closest points search the whole domain whatever the interval.
  OdGeNurbCurve3dImpl c = bezier();
  ASSERT_TRUE(c.setInterval(OdGeInterval(0, 0.5)));
  expectPoint(c.closestPointTo(nullptr, OdGePoint3d(4, -1, 0)), OdGePoint3d(4, 0, 0), 1e-9);
  double t = -1;
  EXPECT_TRUE(c.isOnWithParamInRange(nullptr, OdGePoint3d(2, 1.5, 0), t, nullptr));
  EXPECT_NEAR(t, 0.5, 1e-9);
  GeErrorCapture capture(false);
  const OdGeInterval open;
  EXPECT_FALSE(c.isOnWithParamInRange(nullptr, OdGePoint3d(2, 1.5, 0), t, &open));

  // Extents bound the curve; with a range only its part.
  OdGeExtents3d ext;
  const OdGeNurbCurve3dImpl b = bezier();
  b.getGeomExtents(ext, OdGeInterval());
  EXPECT_NEAR(ext.minPoint().x, 0.0, 1e-12);
  EXPECT_NEAR(ext.maxPoint().x, 4.0, 1e-12);
  EXPECT_GE(ext.maxPoint().y, 1.5 - 1e-12);
  EXPECT_LT(ext.maxPoint().y, 1.5 + 0.05);  // the true maximum is 1.5
  b.getGeomExtents(ext, OdGeInterval(0, 0.5));
  EXPECT_LE(ext.maxPoint().x, 2.0 + 1e-12);

  // Degenerate and planar.
  OdGeNurbCurve3dImpl dot(3, 1, knotsOf({0, 0, 1, 1}), pointsOf({{1, 1, 1}, {1, 1, 1 + 1e-12}}), false);
  OdGe::EntityKind kind = OdGe::kEntity3d;
  EXPECT_TRUE(dot.isDegenerate(kind));
  EXPECT_EQ(kind, OdGe::kPosition3d);
  EXPECT_FALSE(b.isDegenerate(kind));
  OdGePoint3d o;
  OdGeVector3d nrm;
  EXPECT_TRUE(b.isPlanar(o, nrm));
  EXPECT_NEAR(std::fabs(nrm.z), 1.0, 1e-12);

  // Projection along z onto z = 5.
  std::unique_ptr<OdGeNurbCurve3dImpl> pr(
      line.projectOnPlane(OdGePoint3d(0, 0, 5), OdGeVector3d::kZAxis, OdGeVector3d(1, 0, 1)));
  ASSERT_TRUE(pr);
  expectPoint(pr->controlPointAt(1), OdGePoint3d(6, 1, 5));
  // In 2d: the same x and y, knots and interval.
  OdGeNurbCurve3dImpl high(3, 3, knotsOf({0, 0, 0, 0, 1, 1, 1, 1}),
                           pointsOf({{0, 0, 5}, {1, 2, 5}, {3, 2, 5}, {4, 0, 5}}), false);
  high.setInterval(OdGeInterval(0.25, 1));
  std::unique_ptr<OdGeNurbCurve2dImpl> flat(high.convertTo2d());
  ASSERT_TRUE(flat);
  EXPECT_EQ(flat->numControlPoints(), 4);
  EXPECT_EQ(flat->controlPointAt(1), OdGePoint2d(1, 2));
  OdGeInterval fr;
  flat->getInterval(fr);
  EXPECT_EQ(fr.lowerBound(), 0.25);
  EXPECT_EQ(flat->knots()[4], 1.0);

  OdGeDoubleArray params;
  EXPECT_FALSE(line.getParamsOfC1Discontinuity(params));
  EXPECT_EQ(capture.codes().back(), eNotImplementedYet);
}

TEST(OdGeNurbCurve3dFit, DegenerateDefinitionsStayInBounds) {
  // Three points, degree 3, seven knots: stored, reported, never read past
  // the arrays by any operation.
  GeErrorCapture capture(false);
  OdGeNurbCurve3dImpl c(3, 3, knotsOf({0, 0, 0, 0, 1, 1, 1}), pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}), false);
  EXPECT_FALSE(capture.codes().empty());
  c.insertKnot(0.5);
  c.elevateDegree(2);
  c.hardTrimByParams(0.2, 0.8);
  OdGeCurve3dImpl* p1 = nullptr;
  OdGeCurve3dImpl* p2 = nullptr;
  c.getSplitCurves(0.5, p1, p2);
  EXPECT_TRUE(p1 == nullptr && p2 == nullptr);
  c.makeClosed();
  c.makeOpen();
  EXPECT_FALSE(c.buildFitData(0));
  EXPECT_FALSE(c.addControlPointAt(0.5, OdGePoint3d()));
  EXPECT_FALSE(c.deleteControlPointAt(0));
  EXPECT_EQ(c.lengthBetween(0, 1), 0.0);
  OdGeExtents3d ext;
  c.getGeomExtents(ext, OdGeInterval(0, 1));
  OdGeNurbCurve3dImpl other = bezier();
  other.joinWith(c);
  EXPECT_EQ(other.numControlPoints(), 4);
  OdGePoint3dArray pts;
  c.appendSamplePoints(0, 1, 0.01, pts, nullptr);
  EXPECT_TRUE(pts.isEmpty());
  // The periodic form over the control polygon makes the data usable.
  c.makeClosedPeriodic();
  EXPECT_EQ(c.numControlPoints(), 6);

  // Periodic form with fewer points than the degree.
  OdGeNurbCurve3dImpl per(3, 3, knotsOf({0, 1, 2}), pointsOf({{0, 0, 0}, {1, 0, 0}}), true);
  per.evalPoint(0.5);
  // Fit data with all points equal, or two points closed on themselves.
  OdGeNurbCurve3dImpl same(3, pointsOf({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}), odGeGlobalTolerance);
  EXPECT_EQ(same.numControlPoints(), 0);
  same.makeClosed();
  same.makeClosedPeriodic();
  OdGeNurbCurve3dImpl back(3, pointsOf({{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}), odGeGlobalTolerance);
  back.makeClosedPeriodic();
  back.evalPoint(0.5);
  // An elevation past the largest degree is refused.
  OdGeNurbCurve3dImpl big = bezier();
  big.elevateDegree(98);
  EXPECT_EQ(big.degree(), 3);
}

namespace {

// A small deterministic generator (no library randomness: the sequence must
// be the same everywhere).
struct Lcg {
  unsigned long long s;
  double next() {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>((s >> 11) & ((1ULL << 53) - 1)) / 9007199254740992.0;
  }
  int below(int n) { return static_cast<int>(next() * n) % n; }
};

}  // namespace

// Sequences of edits on small, often degenerate curves (coincident points,
// repeated knots, few points) with a returning error callback: every
// operation stays inside its arrays and the curve stays readable.
TEST(OdGeNurbCurve3dFit, RandomEditSequencesStayInBounds) {
  GeErrorCapture capture(false);
  Lcg rng{12345};
  for (int round = 0; round < 300; ++round) {
    const int kind = rng.below(3);
    OdGeNurbCurve3dImpl c(3);
    const int n = 1 + rng.below(6);
    OdGePoint3dArray pts;
    for (int i = 0; i < n; ++i) {
      const double snap = rng.next() < 0.3 ? 0.0 : 1.0;  // coincident points now and then
      pts.append(OdGePoint3d(snap * rng.below(4), snap * rng.below(3), 0.0));
    }
    try {
      if (kind == 0) {
        c.setFitData(pts, OdGeVector3d(rng.below(2), 0, 0), OdGeVector3d(),
                     OdGeTolerance(0, rng.next() < 0.3 ? 0.2 : 1e-10));
      } else {
        const int p = 1 + rng.below(3);
        OdGeDoubleArray k;
        const int kc = kind == 1 ? n + p + 1 : n + 1;
        double v = 0;
        for (int i = 0; i < kc; ++i) {
          if (rng.next() < 0.6) v += 1.0;
          k.append(v);
        }
        OdGeDoubleArray w;
        if (rng.next() < 0.3)
          for (int i = 0; i < n; ++i) w.append(0.5 + rng.next() * 1.5);
        c.set(p, odGeKnots(k, 1e-9), pts, w, kind == 2, true);
      }
      for (int step = 0; step < 8; ++step) {
        const double x = rng.next() * 4.0 - 0.5;
        switch (rng.below(17)) {
          case 14:
            c.setWeightAt(rng.below(std::max(1, c.numControlPoints())), 0.5 + rng.next());
            break;
          case 15:
            c.transformBy(OdGeMatrix3d::scaling(1.0 + rng.below(3)));
            break;
          case 16:
            c.addKnot(x);
            break;
          case 0:
            c.insertKnot(x);
            break;
          case 1:
            c.elevateDegree(1 + rng.below(2));
            break;
          case 2:
            c.hardTrimByParams(x, x + rng.next());
            break;
          case 3:
            c.makeClosed();
            break;
          case 4:
            c.makeOpen();
            break;
          case 5:
            c.makeClosedPeriodic();
            break;
          case 6:
            c.addControlPointAt(x, OdGePoint3d(x, 1, 0));
            break;
          case 7:
            c.deleteControlPointAt(rng.below(5));
            break;
          case 8:
            c.buildFitData(rng.below(3));
            break;
          case 9:
            c.setFitPointAt(rng.below(4), OdGePoint3d(x, x, 0));
            break;
          case 10:
            c.reverseParam();
            break;
          case 11: {
            OdGeCurve3dImpl* a = nullptr;
            OdGeCurve3dImpl* b = nullptr;
            c.getSplitCurves(x, a, b);
            delete a;
            delete b;
            break;
          }
          case 12:
            c.joinWith(bezier());
            break;
          default:
            c.setKnotAt(rng.below(std::max(1, c.numKnots())), x);
            break;
        }
        OdGePoint3dArray samples;
        c.appendSamplePoints(c.startParam(), c.endParam(), 0.01, samples, nullptr);
        for (const OdGePoint3d& q : samples) ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y)) << round;
        OdGeExtents3d ext;
        c.getGeomExtents(ext, OdGeInterval());
        c.lengthBetween(c.startParam(), c.endParam());
      }
    } catch (const OdError&) {
      // Index and validation errors are thrown by design.
    }
  }
}
