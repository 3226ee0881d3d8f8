// Closure, pole and rationality properties of a bounded surface, found by
// sampling each parameter direction.
#pragma once

#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceAccess.h"
#include "sdk/geometry/base/OdGeTol.h"

// Bits of a property set of one parameter direction.
enum OdGeSurfacePropBits : int {
  kOdGePropOpen = 1,
  kOdGePropClosed = 2,
  kOdGePropClosedSmooth = 4,
  kOdGePropWeightsVary = 8,
  kOdGePropNoPole = 16,
  kOdGePropPoleAtMin = 32,
  kOdGePropPoleAtMax = 64,
  kOdGePropPolesAtBoth = 128,
};

// Writes the property sets of the u and v directions and returns true; false
// (outputs untouched) when the envelope is not bounded on all four sides or
// the surface is null. Closure is tested with tol; poles with 1e-10 scaled by
// the size of the pole's coordinates, so that poles far from the origin are
// found despite rounding.
bool odGeComputeSurfaceProps(const OdGeSurfaceAccess* surface, int& propsInU, int& propsInV,
                             const OdGeTolerance& tol = odGeGlobalTolerance);
