// Pieces of 3d curves: a curve restricted to a parameter interval. A piece of
// a NURBS curve carries a light NURBS copy of exactly that piece, so that
// boxes, evaluation and splitting run on plain arrays; a piece of any other
// curve is the curve plus the range, and each operation falls back to the
// curve's own operations (the curve is always passed alongside the piece).
#pragma once

#include "sdk/runtime/base/OdArray.h"
#include "sdk/geometry/base/OdGeExtents2d.h"
#include "sdk/geometry/base/OdGeExtents3d.h"
#include "sdk/geometry/nurbs/internal/OdGeLightNurbCurve.h"
#include "sdk/geometry/base/OdGeMatrix3d.h"
#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/base/OdGePoint3d.h"
#include "sdk/geometry/base/OdGeTol.h"
#include "sdk/geometry/base/OdGeVector2d.h"
#include "sdk/geometry/base/internal/OdGeDirectionCone.h"

class OdGeCurve2d;
class OdGeCurve3d;

struct OdGeCurvePiece {
  OdGeCurvePiece() { light.allocator = &g_geMallocAllocator; }

  // The light copy; it exists when its knots pointer is not null. A null
  // allocator means that the arrays are borrowed from the NURBS curve.
  OdGeLightNurbCurve light;
  double lower = 1e100;
  double upper = -1e100;

  bool hasLight() const { return light.knots != nullptr; }
  // Frees the light copy's arrays through its allocator (nothing when they
  // are borrowed). Pieces are value records: only one copy may release.
  void release() {
    if (light.allocator)
      light.clear();
    else
      light.reset();
  }

  // The light copy's control points (not copied); false without a light copy.
  bool hullPoints(const OdGePoint3d*& points, int& count) const;
  // The light copy's control points, or hull points of the curve over the
  // interval in memory from allocator (arcs, lines, rays, segments); false
  // when the curve kind has no hull.
  bool hullPoints(const OdGeCurve3d& curve, const OdGePoint3d*& points, int& count, OdGeAllocator& allocator) const;
  // The cone of the hull polygon's edge directions; false (cone cleared)
  // without hull points.
  bool tangentCone(const OdGeCurve3d& curve, OdGeDirectionCone& cone, OdGeAllocator& allocator, double tolerance) const;
  // The parameter of point within the piece. option < 0: a full search seeded
  // with t; option >= 0: Newton steps from t (at most option steps, 10 when
  // 0). Success: the point found lies within the tolerance's point value. t
  // is written in every case.
  bool paramOf(const OdGeCurve3d& curve, const OdGePoint3d& point, const OdGeTolerance& tol, double& t,
               int option) const;
  // Box of the control points, or the curve's extents over the interval.
  OdGeExtents3d extents(const OdGeCurve3d& curve) const;
  // The same measured in the frame of matrix: p becomes Rᵀ(p - origin).
  OdGeExtents3d extentsInFrame(const OdGeCurve3d& curve, const OdGeMatrix3d& frame) const;
  // which 0: the start, 1: the end.
  OdGePoint3d endPoint(const OdGeCurve3d& curve, int which) const;
  // The point and n - 1 derivatives (as coordinate triples) at t; false, and
  // out untouched, when t lies outside [lower - e, upper + e].
  bool evaluate(const OdGeCurve3d& curve, double t, OdGePoint3d* out, int n, double e) const;
  bool isLongerThan(double x) const { return upper - lower > x; }

  // The 2d forms, for pieces of 2d curves (control points with z = 0).
  OdGeExtents2d extents2d(const OdGeCurve2d& curve) const;
  OdGePoint2d endPoint2d(const OdGeCurve2d& curve, int which) const;
  // The point and n - 1 derivatives at t; false, out untouched, outside
  // [lower - e, upper + e].
  bool evaluate2d(const OdGeCurve2d& curve, double t, OdGeVector2d* out, int n, double e) const;
  // Length of the control polygon; exact length of lines, segments and
  // circular arcs; otherwise the three-chord polyline.
  double sizeMeasure(const OdGeCurve3d& curve) const;
  // Splits at t (clamped into the range); bit 0: left not degenerate, bit 1:
  // right not degenerate. allocator may be null (the piece's own is used).
  // An empty range (lower above upper, as in the default piece) gives 0 and
  // default outputs.
  int split(double t, OdGeCurvePiece& left, OdGeCurvePiece& right, OdGeAllocator* allocator, double e) const;
  // The parts before t0 and after t1; the bits as for split.
  int splitOutside(double t0, double t1, OdGeCurvePiece& first, OdGeCurvePiece& second, OdGeAllocator* allocator,
                   double e) const;
  // t moved onto the nearest end of its knot span within 0.001 of the knot
  // range; t itself without a light copy.
  double snapToKnot(double t) const;
};

// A piece of the curve over [interval[0], interval[1]]. For a NURBS curve the
// light copy is cut to the interval (borrowing the curve's arrays when the
// interval is the whole curve and borrow is set, otherwise from allocator).
// A cut that fails throws eInvalidInput "Failed to cut NURBS curve on
// interval [%0.15g; %0.15g]".
OdGeCurvePiece odGeMakeCurvePiece(const OdGeCurve3d& curve, const double interval[2], OdGeAllocator* allocator,
                                  bool borrow);

// The same for a 2d curve: kind kNurbCurve2d gets a light copy of the 3d
// definition that the 2d NURBS curve keeps (z = 0).
OdGeCurvePiece odGeMakeCurvePiece2d(const OdGeCurve2d& curve, const double interval[2], OdGeAllocator* allocator,
                                    bool borrow);

struct OdGeCurvePieceBox {
  double lower;
  double upper;
  OdGeExtents3d box;
};

// Boxes that seed intersections: one per knot span of a NURBS curve that
// meets the interval over at least max(knot tolerance, x) (the box of the
// span's control points), or one record of the whole interval for other
// curves.
void odGeCurvePieceBoxes(const OdGeCurve3d& curve, const double interval[2], OdArray<OdGeCurvePieceBox>& boxes,
                         double x);
