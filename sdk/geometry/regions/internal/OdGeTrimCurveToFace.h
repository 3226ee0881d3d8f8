// Trimming a curve that lies on a surface to the part of it on a face: the
// surface patch inside a (u, v) box and, when given, inside a region of
// loops. The curve's parameter range is cut where the curve crosses or
// touches the face boundary; the pieces whose middle lies on the face are
// kept, and isolated points where the curve only touches the face are
// reported.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "sdk/geometry/entities/curves3d/internal/OdGeCurve3dImpl.h"
#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/base/OdGePoint3dArray.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImplAccess.h"
#include "sdk/geometry/base/OdGeTol.h"
#include "sdk/geometry/entities/curvecurve/internal/OdGeCurveCurveIntersection.h"

class OdGeRegionCurve2d;
class OdGeRegionInterface;
class OdGeRegionIndicator;

// A region edge known by its parameter-space curve (moved by the edge's
// displacement) traced on a surface, with the edge's own parameter over
// [lo, hi]: first derivatives by the chain rule, higher ones zero. The edge
// must outlive it, and so must the access object given; a surface
// implementation is read through an access object of its own (shared by
// copies).
class OdGeRegionEdgeOnSurface : public OdGeCurve3dImpl {
public:
  OdGeRegionEdgeOnSurface(const OdGeRegionCurve2d& edge, const OdGeVector2d& displacement,
                          const OdGeSurfaceAccess& surface, double lo, double hi);
  OdGeRegionEdgeOnSurface(const OdGeRegionCurve2d& edge, const OdGeVector2d& displacement,
                          const OdGeSurfaceImpl& surface, double lo, double hi);
  OdGeEntity3dImpl* copy() const override;
  void getInterval(OdGeInterval& range) const override;
  OdGePoint3d evalPoint(double t) const override;
  void evaluate(double t, int n, OdGeVector3d* values) const override;

private:
  const OdGeRegionCurve2d* m_edge;
  OdGeVector2d m_displacement;
  std::shared_ptr<const OdGeSurfaceImplAccess> m_ownAccess;
  const OdGeSurfaceAccess* m_surface;
  double m_lo, m_hi;
};

// Parameter ranges as (lower, upper); an end beyond ±1e99 is unbounded.
using OdGeParamPair = std::pair<double, double>;

// The boundary edges of a face as 3d curves with their parameter ranges and,
// for region edges, their tolerances. Curves made here are owned by the
// list; region curves are borrowed.
struct OdGeFaceEdgeList {
  std::vector<const OdGeCurve3dImpl*> curves;
  std::vector<OdGeParamPair> ranges;
  std::vector<double> tolerances;
  std::vector<std::unique_ptr<OdGeCurve3dImpl>> owned;

  int size() const { return static_cast<int>(curves.size()); }
};

// Points and overlaps of curve over r1 and edge over r2 (points first, in
// the order found): the generic subdivision search seeded with the places
// where the two meet at their range ends, which bound every overlap of two
// smooth curves, and those seeds as points. An unbounded range of a line is
// cut to a window around the other curve's box (two unbounded lines to
// ±1e7). Errors of the search are passed on.
void odGeIntersectCurvesSeeded(const OdGeCurve3dImpl& curve, OdGeParamRange r1, const OdGeCurve3dImpl& edge,
                               OdGeParamRange r2, const OdGeTolerance& tol, std::vector<CurveCurveIntersection>& out);

// Whether (u, v) lies on the face: periodic coordinates are first moved by
// whole periods next to the middle of their range; the point must lie in the
// box widened by the default point tolerance and, with a region, not be
// classified outside it by the indicator (which the caller binds to the
// region). A NaN coordinate is not on the face.
bool odGeIsUvOnFace(const OdGePoint2d& uv, const OdGeSurfaceImpl& surface, const double uRange[2],
                    const double vRange[2], OdGeRegionIndicator& indicator, const OdGeRegionInterface* region,
                    const OdGeTolerance& tol);

// What the on-face test of a curve point needs.
struct OdGeCurveOnFaceContext {
  const OdGeCurve3dImpl* curve = nullptr;
  const OdGeSurfaceImpl* surface = nullptr;
  const double* uRange = nullptr;
  const double* vRange = nullptr;
  OdGeRegionIndicator* indicator = nullptr;
  const OdGeRegionInterface* region = nullptr;
  OdGeTolerance tol;
};

// Whether the curve's point at t lies on the surface (within the context's
// tolerance) at a (u, v) on the face.
bool odGeCurvePointOnFace(const OdGeCurveOnFaceContext& context, double t);

// Appends the region's edges, loop by loop, with their 3d curves, ranges and
// (withTolerances) tolerances. An edge without a 3d curve is traced on
// surface (the region's own surface when null) from its parameter-space
// curve; an edge with neither is skipped.
void odGeCollectRegionEdges(const OdGeRegionInterface& region, OdGeFaceEdgeList& edges, bool withTolerances,
                            const OdGeSurfaceAccess* surface = nullptr);

// Appends the sides of the (u, v) box as a closed loop of 3d curves, from the
// corners (u0, v0), (u0, v1), (u1, v1), (u1, v0) in this order: the sides at
// constant u leave the first and third corner, those at constant v the
// second and fourth. Sides that collapse to a pole of the surface, and sides
// at an unbounded end of the box, are left out.
void odGeUvBoxBoundaryCurves(const OdGeSurfaceImpl& surface, const OdGeUvBox& box, OdGeFaceEdgeList& edges,
                             double pointTol);

// Appends to ranges the pieces of the curve over range that lie on the face,
// and to points the points where the curve only touches the face. Neither
// array is cleared. A failed intersection with the boundary throws OdError
// eGeneralModelingFailure "intersection failed".
void odGeTrimCurveToFace(const OdGeCurve3dImpl& curve, const double range[2], std::vector<OdGeParamPair>& ranges,
                         OdGePoint3dArray& points, const OdGeSurfaceImpl& surface, const double uRange[2],
                         const double vRange[2], OdGeRegionIndicator& indicator, const OdGeRegionInterface* region,
                         const OdGeTolerance& tol);
