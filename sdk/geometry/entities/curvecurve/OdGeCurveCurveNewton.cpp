#include "sdk/geometry/entities/curvecurve/internal/OdGeCurveCurveNewton.h"

#include <cmath>

#include "sdk/geometry/entities/curves3d/internal/OdGeCurve3dImpl.h"
#include "sdk/geometry/base/internal/OdGeDenseSolvers.h"

namespace {

double fitToRange(double t, const OdGeParamRange& range, bool periodic) {
  if (range.isEmpty()) return t;
  const double period = range.upper - range.lower;
  if (periodic && period > 0.0 && std::isfinite(t) && std::isfinite(period)) {
    const double k = std::round((t - range.middle()) / period);
    if (std::fabs(k) < 1e15) t -= k * period;
  }
  if (t < range.lower) t = range.lower;
  if (t > range.upper) t = range.upper;
  return t;
}

// The loop shared by both solvers. Residual(t1, t2, F, J, r) evaluates the
// residual and its Jacobian and answers false (with a status) when the
// evaluation is degenerate; Step(J, F, step) solves J step = F.
template <int N, class Residual, class Step>
CurveCurveSolverResult iterate(const CurveCurveSolverContext& ctx, double t1, double t2, const OdGeNewtonSettings& s,
                               Residual residual, Step solveStep) {
  CurveCurveSolverResult out;
  t1 = fitToRange(t1, ctx.ranges[0], ctx.periodic[0]);
  t2 = fitToRange(t2, ctx.ranges[1], ctx.periodic[1]);
  out.t1 = t1;
  out.t2 = t2;
  double best = 1e200, previous = 1e200;
  int32_t hits = 0;
  const double div2 = s.divergenceFactor * s.divergenceFactor;
  const double progress2 = s.progressRatio * s.progressRatio;
  for (int32_t iteration = 0;; ++iteration) {
    double f[N], j[N * 2];
    uint32_t degenerate = 0;
    if (!residual(t1, t2, f, j, degenerate)) {
      out.status = degenerate;
      break;
    }
    double r = 0.0;
    for (int i = 0; i < N; ++i) r += f[i] * f[i];
    // A residual that is not a number never compares as progress or as a hit.
    if (!std::isfinite(r) || r > (best + 1.0) * div2) {
      out.status = kCcFailed;
      break;
    }
    if (r <= best) {
      best = r;
      out.t1 = t1;
      out.t2 = t2;
    }
    if (r <= s.exactTolerance * s.exactTolerance) {
      out.status = kCcExact;
      break;
    }
    const bool hit = r <= s.tolerance * s.tolerance;
    if (hit && ++hits > s.maxHits) {
      out.status = kCcConverged;
      break;
    }
    if ((!hit && iteration >= s.minIterations && previous <= r * progress2) || iteration >= kCurveNewtonMaxIterations) {
      out.status = kCcFailed;
      break;
    }
    double step[2];
    solveStep(j, f, step);
    const double n1 = fitToRange(t1 - step[0], ctx.ranges[0], ctx.periodic[0]);
    const double n2 = fitToRange(t2 - step[1], ctx.ranges[1], ctx.periodic[1]);
    if (!std::isfinite(n1) || !std::isfinite(n2)) {
      out.status = kCcFailed;
      break;
    }
    if (n1 == t1 && n2 == t2) {
      out.status = kCcStuck | (hit ? kCcConverged : kCcFailed);
      break;
    }
    out.iterations = iteration + 1;
    previous = r;
    t1 = n1;
    t2 = n2;
  }
  out.residual = best < 1e200 ? std::sqrt(best) : 1e100;
  return out;
}

bool evaluateBoth(const CurveCurveSolverContext& ctx, double t1, double t2, int n, OdGeVector3d a[3],
                  OdGeVector3d b[3]) {
  if (ctx.curves[0] == nullptr || ctx.curves[1] == nullptr) return false;
  for (int i = 0; i < 3; ++i) a[i] = b[i] = OdGeVector3d(0, 0, 0);
  ctx.curves[0]->evaluate(t1, n, a);
  ctx.curves[1]->evaluate(t2, n, b);
  return true;
}

}  // namespace

CurveCurveSolverResult firstOrderStep(const CurveCurveSolverContext& ctx, double t1, double t2,
                                      const OdGeNewtonSettings& settings) {
  auto residual = [&ctx](double u1, double u2, double* f, double* j, uint32_t& status) {
    OdGeVector3d a[3], b[3];
    if (!evaluateBoth(ctx, u1, u2, 1, a, b)) {
      status = kCcDegenerate | kCcFailed;
      return false;
    }
    const OdGeVector3d gap = a[0] - b[0];
    f[0] = gap.x;
    f[1] = gap.y;
    f[2] = gap.z;
    j[0] = a[1].x;
    j[1] = -b[1].x;
    j[2] = a[1].y;
    j[3] = -b[1].y;
    j[4] = a[1].z;
    j[5] = -b[1].z;
    return true;
  };
  return iterate<3>(ctx, t1, t2, settings, residual, OdGeDenseSolvers::solveLeastSquares3x2);
}

CurveCurveSolverResult secondOrderStep(const CurveCurveSolverContext& ctx, double t1, double t2,
                                       const OdGeNewtonSettings& settings) {
  const double scale = ctx.scale;
  auto residual = [&ctx, scale](double u1, double u2, double* f, double* j, uint32_t& status) {
    OdGeVector3d a[3], b[3];
    if (!evaluateBoth(ctx, u1, u2, 2, a, b)) {
      status = kCcDegenerate | kCcFailed;
      return false;
    }
    const double len = a[1].length() * b[1].length();
    if (!(len > 1e-30)) {
      status = kCcDegenerate | kCcDegenerateTangents;
      return false;
    }
    const OdGeVector3d gap = a[0] - b[0];
    const OdGeVector3d c = a[1].crossProduct(b[1]) * (scale / len);
    const OdGeVector3d c1 = a[2].crossProduct(b[1]) * (scale / len);
    const OdGeVector3d c2 = a[1].crossProduct(b[2]) * (scale / len);
    const double fv[6] = {gap.x, gap.y, gap.z, c.x, c.y, c.z};
    const double col1[6] = {a[1].x, a[1].y, a[1].z, c1.x, c1.y, c1.z};
    const double col2[6] = {-b[1].x, -b[1].y, -b[1].z, c2.x, c2.y, c2.z};
    for (int i = 0; i < 6; ++i) {
      f[i] = fv[i];
      j[i * 2] = col1[i];
      j[i * 2 + 1] = col2[i];
    }
    return true;
  };
  return iterate<6>(ctx, t1, t2, settings, residual, OdGeDenseSolvers::solveLeastSquares6x2);
}

bool solveCurveCurveGap(const CurveCurveSolverContext& context, double t1, double t2, double& outT1, double& outT2,
                        double tolerance, int32_t minIterations, int32_t maxHits) {
  OdGeNewtonSettings s;
  s.tolerance = tolerance;
  s.exactTolerance = 0.0;
  s.progressRatio = 2.0;
  s.minIterations = minIterations;
  s.maxHits = maxHits;
  s.divergenceFactor = 100000.0;
  const CurveCurveSolverResult r = firstOrderStep(context, t1, t2, s);
  outT1 = r.t1;
  outT2 = r.t2;
  return (r.status & (kCcDegenerate | kCcFailed)) == 0 && r.residual <= tolerance;
}
