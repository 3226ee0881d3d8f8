// Settings of one Newton iteration of the geometry kernels.
#pragma once

#include <cstdint>

struct OdGeNewtonSettings {
  // A residual whose squared length is at most tolerance^2 counts as a hit.
  double tolerance = 0.0;
  // A residual within it stops the iteration at once.
  double exactTolerance = 0.0;
  // After minIterations steps the iteration goes on only while the squared
  // residual shrinks by more than progressRatio^2, or is within tolerance.
  double progressRatio = 2.0;
  int32_t minIterations = 10;
  // The iteration stops after more than this many hits.
  int32_t maxHits = 2;
  // A squared residual above (best + 1) * divergenceFactor^2 ends as failed.
  double divergenceFactor = 100000.0;
};
