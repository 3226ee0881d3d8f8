// The unit of subdivision of the curve-curve intersector: a curve restricted
// to a parameter range, with the few operations the search needs (bounds,
// size, splitting, local projection, tangent cone).
//
// Bounds come from samples of the curve: the box of nine points, widened on
// every side by twice the largest distance between a sample at the middle of
// a segment and that segment's chord midpoint. This is exact for straight
// pieces and tight for smooth ones; the search only needs the bound to shrink
// with the piece.
#pragma once

#include "sdk/geometry/entities/curvecurve/internal/OdGeCurveCurveIntersection.h"
#include "sdk/geometry/base/internal/OdGeDirectionCone.h"
#include "sdk/geometry/base/OdGeExtents3d.h"
#include "sdk/geometry/base/OdGePoint3d.h"

class OdGeCurve3dImpl;

class OdGeCcPiece {
public:
  OdGeCcPiece() = default;
  OdGeCcPiece(const OdGeCurve3dImpl* curve, const OdGeParamRange& range) : m_curve(curve), m_range(range) {}

  const OdGeCurve3dImpl* curve() const { return m_curve; }
  const OdGeParamRange& range() const { return m_range; }

  OdGePoint3d pointAt(double t) const;
  // Sampled box, widened as described above.
  OdGeExtents3d extents() const;
  // Separating-axis test of the two pieces' sampled polylines (widened by
  // twice their sags, as the boxes are): the axes are the normal of the two
  // chords (unless every chord end lies in z = 0), the start-to-start
  // vector made perpendicular to each chord and the shortest of the four
  // end-to-end vectors. True when on some axis the projections are more
  // than tol apart.
  bool separatedFrom(const OdGeCcPiece& other, double tol) const;
  // Length of three chords through four equally spaced parameters.
  double measure() const;
  // Bit 0: the low part is longer than paramTol; bit 1: the high part.
  int splitAt(double t, OdGeCcPiece& low, OdGeCcPiece& high, double paramTol) const;
  // Cuts away a range: part 0 below it, part 1 above it, clamped to the piece.
  int splitAround(const OdGeParamRange& range, OdGeCcPiece parts[2], double tol) const;
  // Local closest point from t (updated, kept inside the piece); true when the
  // distance is within tolerance.
  bool projectPoint(const OdGePoint3d& point, double tolerance, double& t) const;
  // Cone of the directions of a sampled polyline, segments shorter than tol
  // skipped; true when it is narrower than a hemisphere.
  bool directionCone(OdGeDirectionCone& cone, double tol) const;
  // Whether the two pieces coincide within tolPoint at 'samples' points:
  // 0 not, +1 with agreeing tangents, -1 with opposed ones.
  int overlapWith(const OdGeCcPiece& other, double tolPoint, int samples) const;

private:
  // The sampled polyline (segment ends and midpoints, in order) and the
  // largest distance of a midpoint from its chord's middle.
  void samples(OdGePoint3d* points, double& sag) const;

  const OdGeCurve3dImpl* m_curve = nullptr;
  OdGeParamRange m_range;
};
