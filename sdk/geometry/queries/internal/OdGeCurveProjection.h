// Projection of a 3d curve that lies on (or very near) a surface into the
// surface's (u, v) parameter space: closed forms for the analytic cases (a
// circle of latitude, a ruling, a curve on a plane, a curve already defined
// on the surface, a parameter line), and a fitted cubic 2d NURBS curve
// otherwise.
#pragma once

#include <cstdint>

#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/base/OdGeTol.h"
#include "sdk/geometry/queries/internal/OdGeCurveProjectionFit.h"

class OdGeCurve2d;
class OdGeCurve3d;
class OdGeSurface;

enum OdGeProjectionFlags : uint32_t {
  // The 2d curve's parameter follows the 3d curve's where the method allows.
  kOdGeProjParametrize = 1,
  // An analytic result is kept only when its parameter equals the 3d curve's.
  kOdGeProjSameParametrization = 2,
  kOdGeProjSkipAnalytic = 4,
  kOdGeProjSkipGeneric = 8,
};

// The 2d image of curve over range on surface: true with a new 2d curve (the
// caller owns it) and its range; false with a null curve.
bool odGeProjectCurveOnSurface(const OdGeCurve3d& curve, const OdGeInterval& range, const OdGeSurface& surface,
                               OdGeCurve2d*& curve2d, OdGeInterval& range2d, const OdGeTolerance& tol, uint32_t flags);
// The same without recording the operation.
bool odGeProjectCurveOnSurfaceCore(const OdGeCurve3d& curve, const OdGeInterval& range, const OdGeSurface& surface,
                                   OdGeCurve2d*& curve2d, OdGeInterval& range2d, const OdGeTolerance& tol,
                                   uint32_t flags);

// The analytic cases; false (null curve) when none applies.
bool odGeProjectCurveAnalytic(const OdGeCurve3d& curve, const OdGeInterval& range, const OdGeSurface& surface,
                              OdGeCurve2d*& curve2d, OdGeInterval& range2d, const OdGeTolerance& tol,
                              bool sameParametrization, bool parametrize);

// The fitted image: the whole range marched from a regular end, or two halves
// marched from the middle and joined when both ends are singular or the whole
// march cannot advance. The fitted curve always follows the 3d parameter.
bool odGeProjectCurveGeneric(const OdGeCurve3d& curve, const OdGeInterval& range, const OdGeSurface& surface,
                             OdGeCurve2d*& curve2d, OdGeInterval& range2d, const OdGeTolerance& tol, bool parametrize);

// Fits the (u, v) image of curve over the bounded range (marched from the
// upper end with reversed set, the fitted parameter then being
// lower + upper - t). Every marched point must lie within the point tolerance
// of the surface, and the fitted curve's surface points within the point
// tolerance of the projections of the curve's points. Returns a fit result
// code (0, 5 or another failure).
int odGeFitProjectedCurve(const OdGeCurve3d& curve, const OdGeInterval& range, const OdGeSurface& surface,
                          OdGeFittedCurve2d& fit, const OdGeTolerance& tol, bool parametrize, bool reversed);

// A new 2d NURBS curve from the fit (its parameter reversed back with
// reversed set) and its range; the fit is emptied. False with a null curve
// for an unusable fit.
bool odGeBuildFittedCurve2d(OdGeFittedCurve2d& fit, OdGeCurve2d*& curve2d, OdGeInterval& range2d, bool reversed);
