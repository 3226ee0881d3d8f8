// The stopping rules of the one-parameter Newton iterations: a measure B
// (a squared distance or a squared function value) is driven down by steps
// t <- clamp(t - step), and the iteration stops when B reaches stopDist²,
// after too many near hits, when it diverges, stops decreasing fast enough
// after minIterations, stalls or runs out of iterations.
#pragma once

#include <cmath>
#include <cstdint>

#include "sdk/geometry/queries/internal/OdGePointParams.h"

// The evaluation failed (the problem's evaluation reported it).
constexpr uint32_t kOdGeNewtonEvalFailed = 0x100;

// eval(t, B, step) computes B and the step at t and returns false on failure
// (status kOdGeNewtonEvalFailed at once); clamp(t) returns t moved into the
// allowed range. The status words are those of OdGeCurveOnSurfaceRefiner.
// bestT gets the parameter of the smallest B, bestB that B (1e200 when the
// first evaluation failed).
template <class Eval, class Clamp>
uint32_t odGeNewtonIterate(double& t, double& bestT, double& bestB, const OdGeRefinerSettings& s, Eval&& eval,
                           Clamp&& clamp) {
  using R = OdGeCurveOnSurfaceRefiner;
  t = clamp(t);
  bestT = t;
  double h = 1e200, previous = 1e200;
  int iterations = 0, nearHits = 0;
  const double diverge2 = s.divergeFactor * s.divergeFactor;
  const double stop2 = s.stopDist * s.stopDist, near2 = s.nearDist * s.nearDist, ratio2 = s.minRatio * s.minRatio;
  uint32_t status = R::kStopped;
  for (;;) {
    double b = 0.0, step = 0.0;
    if (!eval(t, b, step)) {
      status = kOdGeNewtonEvalFailed;
      break;
    }
    // Comparisons are written so that a NaN measure stops the iteration.
    if (!(b <= (h + 1) * diverge2)) {
      status = R::kStopped;
      break;
    }
    if (b <= h) {
      h = b;
      bestT = t;
    }
    if (b <= stop2) {
      status = R::kReachedStop;
      break;
    }
    const bool nearHit = b <= near2;
    if (nearHit && ++nearHits > s.maxNearHits) {
      status = R::kNearHits;
      break;
    }
    if (!(nearHit || iterations < s.minIterations || previous > b * ratio2)) {
      status = R::kStopped;
      break;
    }
    const double next = clamp(t - step);
    if (next == t || std::isnan(next)) {
      status = nearHit ? R::kStalledNear : R::kStalledAtBound;
      break;
    }
    previous = b;
    t = next;
    if (++iterations >= R::kMaxIterations) {
      status = R::kStopped;
      break;
    }
  }
  bestB = h;
  return status;
}
