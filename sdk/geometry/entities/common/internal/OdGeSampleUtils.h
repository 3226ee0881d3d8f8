// Evenly spaced parameters of curves and surfaces, and the points of a curve
// or surface at given parameters.
//
// An interval is "bounded against a fallback" before it is sampled: an open
// lower end takes the fallback's lower end when that is bounded, else -1000;
// an open upper end likewise the fallback's upper end, else +1000. A UV box
// is bounded interval by interval.
#pragma once

#include "sdk/geometry/base/OdGeDoubleArray.h"
#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/base/OdGePoint2dArray.h"
#include "sdk/geometry/base/OdGePoint3dArray.h"

class OdGeCurve2d;
class OdGeCurve3d;
class OdGeSurfaceAccess;

namespace OdGeSampleUtils {

// count values from the lower to the upper end of the bounded interval (the
// middle for count 1, none for count 0 or less).
OdGeDoubleArray sampleParams(const OdGeInterval& fallback, const OdGeInterval& interval, int count);
// sampleParams with the curve's own interval as the fallback; empty for a
// null curve.
OdGeDoubleArray sampleCurveParams(const OdGeCurve2d* curve, const OdGeInterval& interval, int count);
OdGeDoubleArray sampleCurveParams(const OdGeCurve3d* curve, const OdGeInterval& interval, int count);
// count x n parameter points over the bounded box, u outer and v inner:
// point (i, j) at index i * n + j. A direction with one sample takes the
// middle of its range. Empty when either count is 0 or less; grids of more
// than 2^26 points are refused with eInvalidInput.
OdGePoint2dArray sampleUvGrid(const OdGeUvBox& fallback, const OdGeUvBox& box, int count, int n);

// The points at the parameters, in order; empty for a null curve or surface.
OdGePoint2dArray evalCurve2dPoints(const OdGeCurve2d* curve, const OdGeDoubleArray& params);
OdGePoint3dArray evalCurve3dPoints(const OdGeCurve3d* curve, const OdGeDoubleArray& params);
OdGePoint3dArray evalSurfacePoints(const OdGeSurfaceAccess* surface, const OdGePoint2dArray& params);

// sampleCurveParams followed by the evaluation.
OdGePoint2dArray sampleCurve2dPoints(const OdGeCurve2d* curve, const OdGeInterval& interval, int count);
OdGePoint3dArray sampleCurve3dPoints(const OdGeCurve3d* curve, const OdGeInterval& interval, int count);
// The count x n grid over box (bounded against the surface's envelope) and
// the surface points there.
OdGePoint3dArray sampleSurfacePoints(const OdGeSurfaceAccess* surface, const OdGeUvBox& box, int count, int n);

}  // namespace OdGeSampleUtils
