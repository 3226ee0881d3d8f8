// Plane fitting and polygon utilities over point lists.
//
// Status values: 0 success, 12 a point is not on the fitted plane (only with
// checkAll), 13 degenerate input (no points, all on one line, a triangle list
// whose length is not a multiple of 3), 14 the extreme points coincide.
#pragma once

#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/base/OdGePoint3dArray.h"

// The plane through the points: its origin (the middle of the longest axis
// extent) and unit normal. The plane-entity forms (odGePlaneFromPoints,
// odGePlaneOfPointArray) set an OdGePlane from these.
int odGeFitPlaneToPoints(const OdGePoint3d* points, int count, OdGePoint3d& origin, OdGeVector3d& normal,
                         const OdGeTolerance& tol = odGeGlobalTolerance, bool checkAll = false);

class OdGePlane;
// The plane through the points, set on success (status as above).
int odGePlaneFromPoints(const OdGePoint3d* points, int count, OdGePlane& plane,
                        const OdGeTolerance& tol = odGeGlobalTolerance, bool checkAll = false);
int odGePlaneOfPointArray(const OdGePoint3dArray& points, OdGePlane& plane,
                          const OdGeTolerance& tol = odGeGlobalTolerance, bool checkAll = false);

// The unit normal of a planar point list (normal may be null), snapped to
// exactly (0, 0, 1) when it equals it within vectorTolerance.
int odGeNormalOfPoints(const OdGePoint3d* points, int count, OdGeVector3d* normal,
                       const OdGeTolerance& tol = odGeGlobalTolerance);
int odGeNormalOfPoints(const OdGePoint3dArray& points, OdGeVector3d* normal,
                       const OdGeTolerance& tol = odGeGlobalTolerance);

// The volume enclosed by a triangle list (three points a triangle), measured
// from base (the origin when null); outward counter-clockwise triangles of a
// closed mesh give a positive volume. Status 0 or 13.
int odGeMeshVolume(const OdGePoint3d* points, int count, double& volume, const OdGePoint3d* base = nullptr);

// Twice the signed area of a closed polygon; positive counter-clockwise.
double odGePolygonSignedArea2(const OdGePoint2d* points, int count);

// Whether some cyclic shift of b (run backwards when reversed) matches a vertex
// by vertex (squared distance below 1e-16). Polygons of different vertex
// counts are not equal.
bool odGePolygonsEqual(const OdGePoint2d* a, int countA, const OdGePoint2d* b, int countB, bool reversed);

class OdGeCurve2d;
class OdGeCurve3d;
class OdGeSurface;

// The plane through a set of curves, sampled by kind (arcs 4 points, NURBS 10,
// other curves their start point), oriented so that the samples run
// counter-clockwise about its normal. Null entries are skipped. With checkAll
// every curve must lie on the plane (odGeCurvesOnPlane), else 12.
int odGePlaneOfCurves(const OdGeCurve3d* const* curves, int count, OdGePlane& plane,
                      const OdGeTolerance& tol = odGeGlobalTolerance, bool checkAll = false);
// Whether each curve lies on the plane: segment ends, arc centres and normals
// (parallel), NURBS control points; other kinds are not checked.
bool odGeCurvesOnPlane(const OdGeCurve3d* const* curves, int count, const OdGePlane& plane,
                       const OdGeTolerance& tol = odGeGlobalTolerance);

// One edge of a face loop: its parameter-space curve (may be null) and whether
// the edge runs against it.
struct OdGeLoopEdge {
  const OdGeCurve2d* paramCurve = nullptr;
  bool reversed = false;
};

// Orientation of a face loop in the surface's parameter space: 1 counter-
// clockwise (an outer loop), 2 clockwise, 0 undecided (no surface, a surface
// closed in u or v, or a loop of twice-area at most tol^2). curves3d holds
// the edges' 3d curves (count entries, the array or entries may be null); an
// edge without a parameter curve is mapped onto the surface from its 3d curve.
int odGeLoopOrientation(const OdGeLoopEdge* edges, const OdGeCurve3d* const* curves3d, int count, bool faceReversed,
                        const OdGeSurface* surface, double tol);

// Whether a 3d edge curve and its parameter curve on the surface run the same
// way. Status 0 (decided), 5 (undecided: unbounded 3d interval, zero
// derivatives, tangents neither agreeing nor opposed) or 417 (a null input).
int odGeEdgeCurveSense(const OdGeSurface* surface, const OdGeCurve3d* curve3d, const OdGeCurve2d* curve2d, bool& same,
                       const OdGeTolerance& tol = odGeGlobalTolerance);
