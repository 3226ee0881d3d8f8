// Control polygons of curve pieces and control nets of surface patches whose
// convex hulls contain the piece, for entities that are not NURBS: the
// subdivision algorithms bound and reject pieces with them.
#pragma once

#include "sdk/geometry/base/OdGePoint3d.h"
#include "sdk/geometry/base/OdGeVector3d.h"
#include "sdk/geometry/base/internal/OdGeAllocator.h"

class OdGeCurve3d;
class OdGeSurfaceImpl;

// The control points of the arc C + cos θ·A + sin θ·B over [θ0, θ1] cut into
// n equal rational quadratic pieces (n = 1 up to π/2, 2 up to π, 3 up to 3π/2,
// else 4): 2n + 1 points from the allocator, the start point first, then per
// piece the meeting point of its end tangents and its end point.
void odGeArcControlPolygon(double theta0, double theta1, const OdGePoint3d& centre, const OdGeVector3d& a,
                           const OdGeVector3d& b, OdGePoint3d*& points, int& count, OdGeAllocator& allocator);

// Hull points of a curve over [t0, t1] into allocator memory: circular and
// elliptical arcs (their arc control polygon), lines, rays and segments (the
// two end points), polylines (the points at t0 and t1 with the vertices
// strictly between, within the knot tolerance), NURBS curves (the control
// points of the curve cut to the range with tolerance 1e-9). False for other
// kinds, for an open or empty range, and for a NURBS range that cannot be cut.
bool odGeCurveHullPoints(const OdGeCurve3d& curve, double t0, double t1, OdGePoint3d*& points, int& count,
                         OdGeAllocator& allocator);

// A control net (u-major, rows along u) of a surface patch over a bounded
// (u, v) box into a block of 9 points from the allocator: planes 2 x 2 (the
// corners); spheres and tori 3 x 3 when both spans are at most π/2;
// cylinders and cones (circular or elliptical) 2 x 3 when the angular v span
// is at most 99°. False for other kinds, open or wider boxes.
bool odGeSurfaceHullNet(const OdGeSurfaceImpl& surface, double u0, double u1, double v0, double v1,
                        OdGePoint3d*& points, int& uCount, int& vCount, OdGeAllocator& allocator);
