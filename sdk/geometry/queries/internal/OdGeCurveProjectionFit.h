// Pieces of the generic projection of a 3d curve into a surface's parameter
// space: the two cubic halves fitted from the middle of the range are aligned
// on periodic surfaces and joined into one curve, and a parameter-space image
// is tested for running against its 3d curve.
#pragma once

#include <vector>

#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/queries/internal/OdGePointParams.h"

class OdGeCurve3d;
class OdGeSurfaceAccess;

// A fitted cubic in parameter space: knots (control points + 4), control
// points (u, v) and optional weights (empty or one per control point).
struct OdGeFittedCurve2d {
  std::vector<double> knots;
  std::vector<OdGePoint2d> points;
  std::vector<double> weights;
};

// Moves the second half's control points by whole periods (per periodic
// direction, period 0 meaning not periodic) so that its first control point
// lies in the period window centred on the first half's first control point.
void odGeAlignFittedHalves(const OdGeFittedCurve2d& first, OdGeFittedCurve2d& second, const double period[2]);

// Joins the first half (fitted backwards from the middle) and the second
// (fitted forwards from it): the first half's knots reflected about their
// range in reverse order without the images of its first two knots, then the
// second's after its first four; the control points of the first from its
// last down to its second, then the second's from its second on. False for
// halves that are not cubic or have inconsistent counts or weights.
bool odGeJoinFittedHalves(const OdGeFittedCurve2d& first, const OdGeFittedCurve2d& second, OdGeFittedCurve2d& joined);

// True when the parameter-space curve runs against the 3d curve: its surface
// points at 1/4 and 3/4 of its range are each nearer to the other quarter
// point of the 3d curve (both strictly).
bool odGeIsProjectionReversed(const OdGeCurve3d& curve, const OdGeInterval& range, const OdGeSurfaceAccess& surface,
                              const OdGeCurveOnSurfaceRefiner::Curve2d& curve2d, const OdGeInterval& range2d);
