#include "sdk/geometry/entities/curvecurve/internal/OdGeCurveCurveNewton.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sdk/geometry/entities/curvecurve/internal/IntersectTestCurves.h"

namespace {

CurveCurveSolverContext context(const OdGeCurve3dImpl& a, OdGeParamRange ra, const OdGeCurve3dImpl& b,
                                OdGeParamRange rb) {
  CurveCurveSolverContext ctx;
  ctx.setSide(0, &a, ra, false);
  ctx.setSide(1, &b, rb, false);
  return ctx;
}

OdGeNewtonSettings settings(double tol, int maxHits) {
  OdGeNewtonSettings s;
  s.tolerance = tol;
  s.maxHits = maxHits;
  return s;
}

}  // namespace

TEST(OdGeCurveCurveNewton, CrossingSegments) {
  // (0,0)-(2,2) and (0,2)-(2,0) over [0,1]: they cross at t = s = 0.5.
  const TestLineCurve a(OdGePoint3d(0, 0, 0), OdGeVector3d(2, 2, 0));
  const TestLineCurve b(OdGePoint3d(0, 2, 0), OdGeVector3d(2, -2, 0));
  const CurveCurveSolverContext ctx = context(a, {0, 1}, b, {0, 1});
  const CurveCurveSolverResult r = firstOrderStep(ctx, 0.1, 0.9, settings(1e-10, 2));
  EXPECT_NEAR(r.t1, 0.5, 1e-15);
  EXPECT_NEAR(r.t2, 0.5, 1e-15);
  EXPECT_LE(r.residual, 1e-15);
  EXPECT_NE(r.status & (kCcExact | kCcConverged), 0u);
  // Started at the crossing: exact at once.
  const CurveCurveSolverResult e = firstOrderStep(ctx, 0.5, 0.5, settings(1e-10, 2));
  EXPECT_EQ(e.status, static_cast<uint32_t>(kCcExact));
  EXPECT_EQ(e.iterations, 0);
  double t1, t2;
  EXPECT_TRUE(solveCurveCurveGap(ctx, 0.0, 0.0, t1, t2, 1e-10, 10, 2));
  EXPECT_NEAR(t1, 0.5, 1e-15);
}

TEST(OdGeCurveCurveNewton, RangesBoundTheIterates) {
  // The lines cross at t = s = 0.5, outside the ranges [0, 0.25].
  const TestLineCurve a(OdGePoint3d(0, 0, 0), OdGeVector3d(2, 2, 0));
  const TestLineCurve b(OdGePoint3d(0, 2, 0), OdGeVector3d(2, -2, 0));
  const CurveCurveSolverContext ctx = context(a, {0, 0.25}, b, {0, 0.25});
  double t1, t2;
  EXPECT_FALSE(solveCurveCurveGap(ctx, 0.1, 0.1, t1, t2, 1e-10, 10, 2));
  EXPECT_LE(t1, 0.25);
  EXPECT_LE(t2, 0.25);
  // Periodic sides are brought back by whole periods first.
  CurveCurveSolverContext p = context(a, {0, 1}, b, {0, 1});
  p.periodic[0] = p.periodic[1] = true;
  const CurveCurveSolverResult r = firstOrderStep(p, 3.5, -2.5, settings(1e-10, 2));
  EXPECT_NEAR(r.t1, 0.5, 1e-15);
  EXPECT_NEAR(r.t2, 0.5, 1e-15);
}

TEST(OdGeCurveCurveNewton, ParallelOverlappingLines) {
  // Parallel columns: the gradient step applies, no division by zero.
  const TestLineCurve a(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0));
  const TestLineCurve b(OdGePoint3d(0.5, 0, 0), OdGeVector3d(1, 0, 0));
  const CurveCurveSolverContext ctx = context(a, {0, 1}, b, {0, 1});
  const CurveCurveSolverResult r = firstOrderStep(ctx, 0.2, 0.9, settings(1e-10, 2));
  EXPECT_TRUE(std::isfinite(r.t1));
  EXPECT_LE(r.residual, 1e-10);
  EXPECT_NEAR(r.t1 - r.t2, 0.5, 1e-10);
  EXPECT_EQ(r.status & kCcFailed, 0u);
}

TEST(OdGeCurveCurveNewton, TangentTouchNeedsSecondOrder) {
  // Unit circle and the line y = 1 touch at (0, 1): t = pi/2, s = 0.
  const TestCircleCurve c(OdGePoint3d(0, 0, 0), 1.0);
  const TestLineCurve l(OdGePoint3d(0, 1, 0), OdGeVector3d(1, 0, 0));
  CurveCurveSolverContext ctx = context(c, {0, M_PI}, l, {-1, 1});
  ctx.scale = 1.0;
  const CurveCurveSolverResult r = secondOrderStep(ctx, M_PI / 2 + 0.3, 0.2, settings(0.0, 20));
  EXPECT_NEAR(r.t1, M_PI / 2, 1e-8);
  EXPECT_NEAR(r.t2, 0.0, 1e-8);
  EXPECT_LE(r.residual, 1e-10);
  // A curve with a zero tangent is degenerate for the second-order solver.
  const TestLineCurve dot(OdGePoint3d(0, 1, 0), OdGeVector3d(0, 0, 0));
  const CurveCurveSolverContext d = context(c, {0, M_PI}, dot, {0, 1});
  const CurveCurveSolverResult g = secondOrderStep(d, 1.0, 0.5, settings(1e-10, 2));
  EXPECT_EQ(g.status, static_cast<uint32_t>(kCcDegenerate | kCcDegenerateTangents));
  EXPECT_EQ(g.t1, 1.0);
  EXPECT_EQ(g.t2, 0.5);
}

TEST(OdGeCurveCurveNewton, BrokenCurveEndsAsFailure) {
  const TestNaNCurve bad;
  const TestLineCurve l(OdGePoint3d(0, 1, 0), OdGeVector3d(1, 0, 0));
  const CurveCurveSolverContext ctx = context(bad, {0, 1}, l, {0, 1});
  const CurveCurveSolverResult r = firstOrderStep(ctx, 0.5, 0.5, settings(1e-10, 2));
  EXPECT_EQ(r.status, static_cast<uint32_t>(kCcFailed));
  const CurveCurveSolverResult s = secondOrderStep(ctx, 0.5, 0.5, settings(1e-10, 2));
  EXPECT_NE(s.status & (kCcFailed | kCcDegenerate), 0u);
  double t1, t2;
  EXPECT_FALSE(solveCurveCurveGap(ctx, 0.5, 0.5, t1, t2, 1e-10, 10, 2));
  // No curves at all.
  const CurveCurveSolverContext empty;
  EXPECT_FALSE(solveCurveCurveGap(empty, 0.5, 0.5, t1, t2, 1e-10, 10, 2));
}

TEST(OdGeCurveCurveNewton, SlowProgressStopsAfterMinIterations) {
  // Two circles that miss each other by 1: the residual cannot shrink.
  const TestCircleCurve a(OdGePoint3d(0, 0, 0), 1.0);
  const TestCircleCurve b(OdGePoint3d(3, 0, 0), 1.0);
  const CurveCurveSolverContext ctx = context(a, {-1, 1}, b, {M_PI - 1, M_PI + 1});
  const CurveCurveSolverResult r = firstOrderStep(ctx, 0.3, M_PI - 0.2, settings(1e-10, 2));
  EXPECT_NE(r.status & kCcFailed, 0u);
  EXPECT_LE(r.iterations, kCurveNewtonMaxIterations);
  // The gap between the circles is never below 1.
  EXPECT_GE(r.residual, 1.0 - 1e-12);
  EXPECT_LT(r.residual, 1.5);
}
