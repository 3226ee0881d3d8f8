// Pieces of surfaces: a surface restricted to a (u, v) box. A piece of a NURBS
// surface carries a light NURBS copy of exactly that piece, so that nets,
// boxes, cones, evaluation and splitting run on plain arrays; a piece of any
// other surface is the surface plus the box, and each operation falls back to
// the surface's own operations (the surface is always passed alongside).
#pragma once

#include "sdk/runtime/base/OdArray.h"
#include "sdk/geometry/base/OdGeExtents3d.h"
#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/base/OdGeMatrix3d.h"
#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/base/OdGeTol.h"
#include "sdk/geometry/base/OdGeVector3d.h"
#include "sdk/geometry/base/internal/OdGeDirectionCone.h"
#include "sdk/geometry/nurbs/internal/OdGeLightNurbSurface.h"

class OdGeSurfaceImpl;

struct OdGeSurfacePiece {
  OdGeSurfacePiece() { light.allocator = &g_geMallocAllocator; }

  // The light copy; it exists when its u knots pointer is not null. A null
  // allocator means that the arrays are borrowed from the NURBS surface.
  OdGeLightNurbSurface light;
  double uLower = 1e100;
  double uUpper = -1e100;
  double vLower = 1e100;
  double vUpper = -1e100;

  bool hasLight() const { return light.uKnots != nullptr; }
  // Frees the light copy's arrays through its allocator (nothing when they
  // are borrowed). Pieces are value records: only one copy may release.
  void release() {
    if (light.allocator)
      light.clear();
    else
      light.reset();
  }

  // The piece's box as intervals (ends beyond ±1e99 open, tolerance 1e-12).
  OdGeUvBox uvBox() const;
  // The light control net (not copied), or a hull net of the surface over the
  // box in a block of 9 points from allocator; counts in u and v go to uCount
  // and vCount when given. False when no hull can be made.
  bool hullNet(const OdGeSurfaceImpl& surface, const OdGePoint3d*& points, int& total, OdGeAllocator& allocator,
               int* uCount = nullptr, int* vCount = nullptr) const;
  // Box of the light net, or the surface's box over the piece's box.
  OdGeExtents3d extents(const OdGeSurfaceImpl& surface) const;
  OdGeExtents3d extentsInFrame(const OdGeSurfaceImpl& surface, const OdGeMatrix3d& frame) const;
  // The n x n derivative grid of order n - 1 at uv (entry i·n + j: i times
  // in u, j times in v); false, out untouched, when uv lies outside the box
  // widened by eu and ev.
  bool evaluate(const OdGeSurfaceImpl& surface, const OdGePoint2d& uv, OdGeVector3d* out, int n, double eu,
                double ev) const;
  // The same; with a light copy normal (may be null) receives its unit
  // normal (zero where the partials are parallel), without one it is left
  // as it is.
  bool evaluate(const OdGeSurfaceImpl& surface, const OdGePoint2d& uv, OdGeVector3d* out, int n, OdGeVector3d* normal,
                double eu, double ev) const;
  // The longest polyline along direction (0 u, 1 v) of the light net or of
  // the 5 x 5 grid of surface points.
  double sizeMeasure(int direction, const OdGeSurfaceImpl& surface) const;
  // The cone of the normals: the tangent cones of the hull net along u and v
  // combined. False (cone cleared) when no hull net can be made.
  bool normalCone(const OdGeSurfaceImpl& surface, OdGeDirectionCone& cone, OdGeAllocator& allocator,
                  double tolerance) const;
  // The cone of the net's differences along direction (0 u, 1 v); false for
  // another direction or without a hull net.
  bool tangentCone(const OdGeSurfaceImpl& surface, int direction, OdGeDirectionCone& cone, OdGeAllocator& allocator,
                   double tolerance) const;
  // The (u, v) of point within the piece. option < 0: a full search seeded
  // with uv; option >= 0: Newton steps from uv (at most option steps, 10 when
  // 0). Success: the point found lies within the tolerance's point value.
  // uv is written in every case.
  bool paramOf(const OdGeSurfaceImpl& surface, const OdGePoint3d& point, const OdGeTolerance& tol, OdGePoint2d& uv,
               int option) const;
  // Splits the range of direction at t (clamped into it); bit 0 first part
  // not degenerate, bit 1 second part not degenerate; the other direction's
  // range is copied. With a light copy the net is split too (allocator may be
  // null: the piece's own). An empty range (lower above upper, as in the
  // default piece) gives 0 and default outputs.
  int split(int direction, double t, OdGeSurfacePiece& left, OdGeSurfacePiece& right, double e,
            OdGeAllocator* allocator = nullptr) const;
  // t moved onto the nearest end of its knot span in direction within 0.001
  // of that knot range; t itself without a light copy.
  double snapToKnot(int direction, double t) const;
};

// A piece of a surface over the box (no light copy: the surface is not
// NURBS).
OdGeSurfacePiece odGeMakeSurfacePiece(const OdGeSurfaceImpl& surface, double uLower, double uUpper, double vLower,
                                      double vUpper);
OdGeSurfacePiece odGeMakeSurfacePiece(const OdGeSurfaceImpl& surface, const OdGeInterval& u, const OdGeInterval& v);
// A piece of any surface: a NURBS surface (kind kNurbSurface) gets a light
// copy of its net cut to the box with its knot tolerances (see below); with
// borrow set and the box the whole surface the light copy borrows the
// surface's own arrays (valid while the surface lives unchanged); other
// kinds as above.
OdGeSurfacePiece odGeMakeSurfacePiece(const OdGeSurfaceImpl& surface, double uLower, double uUpper, double vLower,
                                      double vUpper, OdGeAllocator* allocator, bool borrow);
// The same over two intervals (an unbounded end is ±1e100).
OdGeSurfacePiece odGeMakeSurfacePiece(const OdGeSurfaceImpl& surface, const OdGeInterval& u, const OdGeInterval& v,
                                      OdGeAllocator* allocator, bool borrow);
// A piece of a NURBS surface given by its control-net data (net, a view of
// the surface's arrays) and knot tolerances: the light copy is cut to the box
// (borrowing the arrays when the box is the whole surface and borrow is set,
// otherwise from allocator). A cut that fails throws eInvalidInput "Failed to
// cut NURBS surface on uvbox [%0.15g; %0.15g] x [%0.15g; %0.15g]".
OdGeSurfacePiece odGeMakeSurfacePiece(const OdGeLightNurbSurface& net, double knotTolU, double knotTolV, double uLower,
                                      double uUpper, double vLower, double vUpper, OdGeAllocator* allocator,
                                      bool borrow);

struct OdGeSurfacePieceBox {
  double uLower, uUpper, vLower, vUpper;
  OdGeExtents3d box;
};

// One record of the whole box with the surface's box over it; a NURBS
// surface (kind kNurbSurface) gets the per-span records of its net (below).
void odGeSurfacePieceBoxes(const OdGeSurfaceImpl& surface, const OdGeInterval& u, const OdGeInterval& v,
                           OdArray<OdGeSurfacePieceBox>& boxes, double xu, double xv);
// For a NURBS surface given by its control net: one record per pair of knot
// spans (u outer, v inner) longer than max(knot tolerance, x) that meet the
// box over at least that much, with the box of the span's control points.
void odGeSurfacePieceBoxes(const OdGeLightNurbSurface& net, double knotTolU, double knotTolV, const OdGeInterval& u,
                           const OdGeInterval& v, OdArray<OdGeSurfacePieceBox>& boxes, double xu, double xv);
