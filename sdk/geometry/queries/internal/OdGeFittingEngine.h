// Marching fit of a cubic 2d NURBS curve to a source of parameter-space points
// with derivatives (for example the (u, v) image of a 3d curve on a surface).
// The march places spans of cubic Hermite pieces, halving a span until the
// source accepts the piece's deviation and doubling it again after easy
// spans; the pieces join with double interior knots, so the curve is C1.
#pragma once

#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/base/OdGeVector2d.h"
#include "sdk/geometry/queries/internal/OdGeCurveProjectionFit.h"

class OdGeFitSource2d {
public:
  virtual ~OdGeFitSource2d() = default;
  // Result of an evaluation.
  enum Status { kOk = 0, kRetry = 1, kFail = 2 };
  // The point at t and its derivative d/dt. near is the accepted point the
  // march comes from (null at the start): periodic coordinates are taken
  // nearest to it. kRetry asks for a shorter step, kFail stops the fit.
  virtual Status evaluate(double t, const OdGePoint2d* near, OdGePoint2d& point, OdGeVector2d& derivative) = 0;
  // The deviation of a fitted point from the source at t (in the units the
  // tolerance of the fit is given in), or a negative value to stop the fit.
  virtual double deviation(double t, const OdGePoint2d& fitted) = 0;
};

// Result codes of the fit.
enum OdGeFitResult {
  kOdGeFitOk = 0,
  kOdGeFitFailed = 1,
  // The step fell to 1e-12 of the range without meeting the tolerance.
  kOdGeFitCannotAdvance = 5,
};

// Fits the source from parameter 'from' to parameter 'to' (either order)
// within tolerance. The fitted curve runs over [min, max] of the two with
// parameter s = min + |t - from|: when 'to' is below 'from' the curve's
// parameter runs against the source's. At most maxSpans spans (and eight
// times as many tried spans); beyond them the fit fails.
int odGeFittingEngine(OdGeFitSource2d& source, double from, double to, double tolerance, OdGeFittedCurve2d& fit,
                      int maxSpans = 20000);
