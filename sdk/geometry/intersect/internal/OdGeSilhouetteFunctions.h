// Building blocks of silhouettes seen along a view direction D: the
// silhouette function F = D . (Su x Sv) of a surface, its zeros along an
// iso-parameter line, the test whether D lies in every tangent plane, and the
// parameter ranges where a curve's tangent is parallel to D.
#pragma once

#include "sdk/runtime/base/OdArray.h"
#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/base/OdGeVector2d.h"
#include "sdk/geometry/base/OdGeVector3d.h"

class OdGeCurve2dImpl;
class OdGeCurve3dImpl;
class OdGeSurfaceAccess;
class OdGeSurfaceImpl;

// The silhouette function F = D . (Su x Sv) along a curve c(t) of the
// parameter plane, placed in the surface's parameter plane by a shift. The
// surface and the curve are borrowed.
class OdGeEdgeSilhouetteFunction {
public:
  void init(const OdGeSurfaceImpl* surface, const OdGeCurve2dImpl* uvCurve, const OdGeVector3d& direction,
            const OdGeVector2d& shift, const OdGeInterval& range);
  // f = F(c(t) + shift) and df = dF/dt; status 0 (1, outputs untouched,
  // before init gave a surface and a curve).
  int evaluate(double t, double& f, double& df) const;
  // t moved into the range; status 0.
  int clamp(double& t) const;

private:
  const OdGeSurfaceImpl* m_surface = nullptr;
  const OdGeCurve2dImpl* m_uvCurve = nullptr;
  OdGeVector3d m_direction;
  OdGeVector2d m_shift;
  OdGeInterval m_range;
};

namespace OdGeSilhouetteFunctions {

typedef OdArray<OdGeInterval> RangeArray;

// F at uv.
double silhouetteValue(const OdGeSurfaceAccess& surface, const OdGePoint2d& uv, const OdGeVector3d& direction);

// Zeros of N . D along the iso-line where coordinate index (0 u, 1 v) runs
// over range: each zero is written as coordinate index of points[count]. False
// when more than two are found. points needs room for three.
bool findIsolineSilhouettePoints(const OdGeSurfaceAccess& surface, const OdGePoint2d& uv, int index,
                                 const OdGeInterval& range, const OdGeVector3d& direction, OdGePoint2d* points,
                                 int& count);

// D lies in every tangent plane: planes are answered from their normal, other
// surfaces from 100 samples drawn with a minimal standard generator of seed 1
// (u then v; a draw r in [1, 2^31 - 2] maps to (r - 1) / (2^31 - 2) of the
// range). Unbounded sides of the envelope are sampled one unit beyond the
// other bound (or around 0).
bool isTangentEverywhere(const OdGeSurfaceAccess& surface, const OdGeVector3d& direction, double tolerance);

// Searches from 'from' towards 'to' for a tangent within angleTol of +-D.
// At most 1000 steps; a flat stretch is crossed in steps of at least
// (to - from) / 1000.
bool findParallelTangent(double& t, const OdGeCurve3dImpl& curve, const OdGeVector3d& direction, double from, double to,
                         double angleTol);

// Ranges of a piece whose tangent cone may contain D (subdividing to maxDepth).
void collectConeRanges(const OdGeCurve3dImpl& curve, const OdGeInterval& piece, const OdGeVector3d& direction,
                       RangeArray& out, int depth, double tolerance, int maxDepth);

// Sorted union of ranges closer than 1.01 tolerance.
void mergeRanges(RangeArray& out, const RangeArray& ranges, double tolerance);

// The ranges along which the curve's tangent is parallel to D or -D. Linear
// curves are answered analytically; a stretch of parallel tangent is measured
// by doubling and bisection instead of being walked step by step.
void parallelTangentRanges(RangeArray& out, const OdGeCurve3dImpl& curve, const OdGeVector3d& direction,
                           double tolerance);

// The cone ranges for D alone, merged, without refinement.
void candidateParallelRanges(RangeArray& out, const OdGeCurve3dImpl& curve, const OdGeVector3d& direction,
                             double tolerance);

// Reverses the curve in place and maps the range onto the reversed curve.
// The curve is changed: callers that borrow a curve pass a copy.
void reverseAndMapRange(OdGeCurve3dImpl& curve, OdGeInterval& range);
void reverseAndMapRange(OdGeCurve2dImpl& curve, OdGeInterval& range);

}  // namespace OdGeSilhouetteFunctions
