// Conversion of 2d and 3d curves, over a parameter range, into new NURBS
// curves owned by the caller: exact forms for line segments, polylines,
// circular and elliptical arcs, NURBS and composite curves; a parameter
// preserving cubic approximation for every other curve (and on request).
// Also the small array helpers of the NURBS code (transposition, weight
// comparisons).
#pragma once

#include "sdk/geometry/base/OdGeDoubleArray.h"
#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/base/OdGePoint3dArray.h"
#include "sdk/geometry/base/OdGeTol.h"

class OdGeCurve2d;
class OdGeCurve3d;
class OdGeCurve2dImpl;
class OdGeCurve3dImpl;
class OdGeNurbCurve2d;
class OdGeNurbCurve3d;
class OdGeNurbCurve2dImpl;
class OdGeNurbCurve3dImpl;

// ---- implementation objects (results owned by the caller; null on failure)

// The curve over its interval intersected with range. Null for a null curve,
// for ranges that do not meet the interval or that stay open on one side.
// A 3d composite asked for more than its own interval throws
// OdError(eNotImplementedYet).
OdGeNurbCurve3dImpl* odGeCurve3dToNurbsImpl(const OdGeCurve3dImpl* curve, const OdGeInterval& range,
                                            const OdGeTolerance& tol, bool sameParametrization);
OdGeNurbCurve2dImpl* odGeCurve2dToNurbsImpl(const OdGeCurve2dImpl* curve, const OdGeInterval& range,
                                            const OdGeTolerance& tol, bool sameParametrization);

// A C1 cubic B-spline through the curve's points and first derivatives at the
// knots, with the curve's own parameter; spans are halved until the midpoints
// and quarter points lie within the tolerance's point value of the curve. An
// open end of the range takes the curve's own end, else -1e10 / 1e10. Null
// for a null curve, a non-finite evaluation or more than 20000 spans.
OdGeNurbCurve3dImpl* odGeApproxCurveByNurbsImpl(const OdGeCurve3dImpl* curve, const OdGeInterval& range,
                                                const OdGeTolerance& tol);

// ---- public curves

OdGeNurbCurve3d* odGeCurve3dToNurbs(const OdGeCurve3d* curve, const OdGeInterval& range, const OdGeTolerance& tol,
                                    bool sameParametrization);
OdGeNurbCurve3d* odGeCurve3dToNurbsWhole(const OdGeCurve3d* curve, const OdGeTolerance& tol, bool sameParametrization);
OdGeNurbCurve2d* odGeCurve2dToNurbs(const OdGeCurve2d* curve, const OdGeInterval& range, const OdGeTolerance& tol,
                                    bool sameParametrization);
OdGeNurbCurve2d* odGeCurve2dToNurbsWhole(const OdGeCurve2d* curve, const OdGeTolerance& tol, bool sameParametrization);
// Public wrappers owning a copy of the given implementation (null for null).
OdGeNurbCurve3d* odGeWrapNurbCurve3d(const OdGeNurbCurve3dImpl* impl);
OdGeNurbCurve2d* odGeWrapNurbCurve2d(const OdGeNurbCurve2dImpl* impl);

// ---- array helpers

// Row-major r x c matrix to its c x r transpose, in place.
void odGeTransposeDoubles(OdGeDoubleArray& values, int rows, int cols);
// p x q grid of points (index i * q + k) to its q x p transpose, in place.
void odGeTransposePoints3d(OdGePoint3dArray& points, int p, int q);
// Whether w2 is a constant multiple of w1 (an empty array stands for uniform
// weights).
bool odGeWeightsProportional(const OdGeDoubleArray& w1, const OdGeDoubleArray& w2, double tol);
// Whether all weights lie within tol of the first (true for fewer than two).
bool odGeWeightsUniform(const OdGeDoubleArray& w, double tol);
