// Pieces of surfaces: a surface restricted to a (u, v) box. Every operation
// goes through the surface's own operations; the light NURBS copy that a
// piece of a NURBS surface carries comes with the light NURBS surfaces.
#ifndef ODGESURFACEPIECE_H_INCLUDED
#define ODGESURFACEPIECE_H_INCLUDED

#include "OdArray.h"
#include "OdGeExtents3d.h"
#include "OdGeInterval.h"
#include "OdGeMatrix3d.h"
#include "OdGePoint2d.h"
#include "OdGeVector3d.h"

class OdGeSurfaceImpl;

struct OdGeSurfacePiece {
  double uLower = 1e100;
  double uUpper = -1e100;
  double vLower = 1e100;
  double vUpper = -1e100;

  // The piece's box as intervals (ends beyond ±1e99 open, tolerance 1e-12).
  OdGeUvBox uvBox() const;
  OdGeExtents3d extents(const OdGeSurfaceImpl& surface) const;
  OdGeExtents3d extentsInFrame(const OdGeSurfaceImpl& surface, const OdGeMatrix3d& frame) const;
  // The n x n derivative grid of order n - 1 at uv (entry i·n + j: i times
  // in u, j times in v); false, out untouched, when uv lies outside the box
  // widened by eu and ev.
  bool evaluate(const OdGeSurfaceImpl& surface, const OdGePoint2d& uv, OdGeVector3d* out, int n, double eu,
                double ev) const;
  // The longest polyline along direction (0 u, 1 v) of the 5 x 5 grid.
  double sizeMeasure(int direction, const OdGeSurfaceImpl& surface) const;
  // Splits the range of direction at t (clamped into it); bit 0 first part
  // not degenerate, bit 1 second part not degenerate; the other direction's
  // range is copied.
  int split(int direction, double t, OdGeSurfacePiece& left, OdGeSurfacePiece& right, double e) const;
  // Without a light copy the parameter is kept.
  double snapToKnot(int direction, double t) const;
};

OdGeSurfacePiece odGeMakeSurfacePiece(const OdGeSurfaceImpl& surface, double uLower, double uUpper, double vLower,
                                      double vUpper);
OdGeSurfacePiece odGeMakeSurfacePiece(const OdGeSurfaceImpl& surface, const OdGeInterval& u, const OdGeInterval& v);

struct OdGeSurfacePieceBox {
  double uLower, uUpper, vLower, vUpper;
  OdGeExtents3d box;
};

// One record of the whole box with the surface's box over it.
void odGeSurfacePieceBoxes(const OdGeSurfaceImpl& surface, const OdGeInterval& u, const OdGeInterval& v,
                           OdArray<OdGeSurfacePieceBox>& boxes, double xu, double xv);

#endif  // ODGESURFACEPIECE_H_INCLUDED
