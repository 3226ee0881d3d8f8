// Newton refinement of a pair of curve parameters to a nearby intersection: a
// first-order Gauss-Newton iteration on the gap C1(t1) - C2(t2), and a
// second-order one that also drives the tangents parallel, for curves that
// meet at a small angle.
#pragma once

#include <cstdint>

#include "sdk/geometry/entities/curvecurve/internal/OdGeCurveCurveIntersection.h"
#include "sdk/geometry/base/internal/OdGeNewtonSettings.h"

class OdGeCurve3dImpl;

// Status bits of the solvers.
enum OdGeCurveNewtonStatus : uint32_t {
  kCcDegenerateTangents = 0x2,
  kCcStuck = 0x10,
  kCcDegenerate = 0x100,
  kCcFailed = 0x200,
  kCcConverged = 0x10000,
  kCcExact = 0x20000
};

struct CurveCurveSolverContext {
  const OdGeCurve3dImpl* curves[2] = {nullptr, nullptr};
  OdGeParamRange ranges[2];
  // A periodic side is shifted by whole periods (the range length) towards
  // the range's middle before it is clamped.
  bool periodic[2] = {false, false};
  // Weight of the tangent term of the second-order solver.
  double scale = 1.0;

  void setSide(int index, const OdGeCurve3dImpl* curve, const OdGeParamRange& range, bool isPeriodic) {
    if (index < 0 || index > 1) return;
    curves[index] = curve;
    ranges[index] = range;
    periodic[index] = isPeriodic;
  }
};

struct CurveCurveSolverResult {
  double t1 = 0.0;
  double t2 = 0.0;
  // Length of the best residual.
  double residual = 0.0;
  uint32_t status = 0;
  int32_t iterations = 0;
};

// The iterations stop after this many steps whatever the settings say, so
// that a residual that never settles cannot keep them going.
const int32_t kCurveNewtonMaxIterations = 200;

CurveCurveSolverResult firstOrderStep(const CurveCurveSolverContext& context, double t1, double t2,
                                      const OdGeNewtonSettings& settings);
CurveCurveSolverResult secondOrderStep(const CurveCurveSolverContext& context, double t1, double t2,
                                       const OdGeNewtonSettings& settings);

// First-order solver with settings {tolerance, 0, 2, minIterations, maxHits,
// 100000}. The out parameters get the best iterate in every case; true when
// neither 0x100 nor 0x200 is set and the best gap is within tolerance.
bool solveCurveCurveGap(const CurveCurveSolverContext& context, double t1, double t2, double& outT1, double& outT2,
                        double tolerance, int32_t minIterations, int32_t maxHits);
