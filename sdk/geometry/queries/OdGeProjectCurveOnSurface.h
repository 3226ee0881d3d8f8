// Projection of a whole public 3d curve into the parameter plane of a public
// surface.
#pragma once

#include "sdk/geometry/base/OdGeTol.h"

class OdGeCurve2d;
class OdGeCurve3d;
class OdGeSurface;

// The curve's image over its own interval in the surface's (u, v) plane: a
// new 2d curve owned by the caller, or null when it cannot be built. A null
// curve or surface throws OdError eInvalidInput.
OdGeCurve2d* odGeProjectCurveOnSurface(const OdGeCurve3d* curve, const OdGeSurface* surface,
                                       const OdGeTolerance& tol = odGeGlobalTolerance);
