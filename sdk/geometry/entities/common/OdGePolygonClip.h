// Clipping and splitting of closed polygons by lines and planes, planar
// polygon predicates and the intersection of two polygons.
//
// Polygons are closed implicitly (the last point connects to the first).
#pragma once

#include "sdk/geometry/base/OdGePoint2dArray.h"
#include "sdk/geometry/base/OdGePoint3dArray.h"

typedef OdArray<OdGePoint2dArray> OdGePoint2dArrayArray;
typedef OdArray<OdGePoint3dArray> OdGePoint3dArrayArray;

// The part of the polygon where (P − L)·n ≥ 0, edge by edge.
void odGeClipPolygon2dByHalfPlane(const OdGePoint2d* points, int count, OdGePoint2dArray& out,
                                  const OdGePoint2d& linePoint, const OdGeVector2d& normal,
                                  const OdGeTolerance& tol = odGeGlobalTolerance);
// The part of the polygon on the normal's side of the plane.
void odGeClipPolygon3dByPlane(const OdGePoint3dArray& points, OdGePoint3dArray& out, const OdGePoint3d& planePoint,
                              const OdGeVector3d& planeNormal, const OdGeTolerance& tol = odGeGlobalTolerance);
// Shortens the segment to the normal's side of the plane. True when it was
// shortened or removed (removed: both ends on the other side), false when kept.
bool odGeClipSegmentByPlane(OdGePoint3d& start, OdGePoint3d& end, const OdGePoint3d& planePoint,
                            const OdGeVector3d& planeNormal, const OdGeTolerance& tol = odGeGlobalTolerance);

// The closed pieces of the polygon on the non-negative side of the line
// (point L, normal n). True when the polygon was cut or lies wholly on the
// negative side; false when it is kept whole (one piece).
bool odGeSplitPolygon2dByLine(const OdGePoint2dArray& polygon, OdGePoint2dArrayArray& out, const OdGePoint2d& linePoint,
                              const OdGeVector2d& normal, const OdGeTolerance& tol = odGeGlobalTolerance);
bool odGeSplitPolygon3dByPlane(const OdGePoint3dArray& polygon, OdGePoint3dArrayArray& out,
                               const OdGePoint3d& planePoint, const OdGeVector3d& planeNormal,
                               const OdGeTolerance& tol = odGeGlobalTolerance);
bool odGeSplitPolygons2dByLine(const OdGePoint2dArrayArray& polygons, OdGePoint2dArrayArray& out,
                               const OdGePoint2d& linePoint, const OdGeVector2d& normal,
                               const OdGeTolerance& tol = odGeGlobalTolerance);
bool odGeSplitPolygons3dByPlane(const OdGePoint3dArrayArray& polygons, OdGePoint3dArrayArray& out,
                                const OdGePoint3d& planePoint, const OdGeVector3d& planeNormal,
                                const OdGeTolerance& tol = odGeGlobalTolerance);

// Each boundary point (a 2-point boundary is a box: its four corners) lifted
// along z onto the plane (point, normal), transformed by the matrix, x and y
// kept. A plane parallel to z takes no points.
void odGeProjectBoundaryOntoPlane(const OdGePoint2d* points, int count, OdGePoint2dArray& out,
                                  const OdGePoint3d& planePoint, const OdGeVector3d& planeNormal,
                                  const class OdGeMatrix3d& matrix);
// The projection, clipped to z ≥ frontZ and z ≤ backZ when the flags are set.
void odGeProjectAndClipBoundary(const OdGePoint2d* points, int count, OdGePoint2dArray& out,
                                const OdGePoint3d& planePoint, const OdGeVector3d& planeNormal,
                                const class OdGeMatrix3d& matrix, bool front, double frontZ, bool back, double backZ,
                                const OdGeTolerance& tol = odGeGlobalTolerance);

// ---- predicates

// Tolerant test of two segments (x and y used); with an out point, parallel or
// overlapping segments give false.
bool odGeSegmentsIntersect2d(const OdGePoint2d& a1, const OdGePoint2d& a2, const OdGePoint2d& b1, const OdGePoint2d& b2,
                             const OdGeTolerance& tol, OdGePoint2d* out = nullptr);
bool odGeIsPolygonSelfIntersecting2d(const OdGePoint2d* points, int count,
                                     const OdGeTolerance& tol = odGeGlobalTolerance);
bool odGeIsPolygonSelfIntersecting3d(const OdGePoint3d* points, int count,
                                     const OdGeTolerance& tol = odGeGlobalTolerance);
// 0 outside, 1 inside, 2 on the boundary.
int odGePointInPolygon2d(const OdGePoint2d& point, const OdGePoint2d* polygon, int count,
                         const OdGeTolerance& tol = odGeGlobalTolerance);
int odGePointInIndexedPolygon2d(const OdGePoint2d& point, const OdArray<int>& indices, const OdGePoint2dArray& points,
                                const OdGeTolerance& tol = odGeGlobalTolerance);
// The parts of the segment s0→s1 inside the polygon, two points per part
// (the segment-class form of the library builds its segments from them). True
// when the segment meets or touches the boundary, or lies outside without
// doing so; false when it lies inside without meeting the boundary (the output
// then holds it whole).
bool odGeClipSegmentByPolygon2d(const OdGePoint2d& s0, const OdGePoint2d& s1, const OdGePoint2d* polygon, int count,
                                OdGePoint2dArray& segmentEnds, const OdGeTolerance& tol = odGeGlobalTolerance);
// Inserts the crossing points of a self-crossing polygon (points first ..
// first+count−1 of the array, x and y in the plane of the normal) into both
// crossing edges; returns the new count. The number of insertions is bounded.
int odGeInsertPolygonSelfCrossings(OdGePoint3dArray& points, int first, int count, const OdGeTolerance& tol,
                                   const OdGeVector3d& normal, bool computeNormal);
// The intersection of two polygons when it is one polygon of more than two
// vertices (the out array is then replaced).
bool odGeIntersectPolygons2d(const OdGePoint2d* a, int countA, const OdGePoint2d* b, int countB, OdGePoint2dArray& out);
