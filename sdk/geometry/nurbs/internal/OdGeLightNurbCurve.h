// A light NURBS curve: raw knot, control point and weight arrays that are
// either a view of someone else's arrays or owned through an OdGeAllocator.
// The inner loops of the surface, edge and projection kernels evaluate, trim
// and split it without the bookkeeping of the full NURBS curve classes.
#pragma once

#include "sdk/runtime/base/OdArray.h"
#include "sdk/geometry/base/internal/OdGeAllocator.h"
#include "sdk/geometry/base/OdGeExtents2d.h"
#include "sdk/geometry/base/OdGeExtents3d.h"
#include "sdk/geometry/base/OdGePoint3d.h"

class OdGeNurbCurve2d;
class OdGeNurbCurve3d;

class OdGeLightNurbCurve {
public:
  // Largest degree and count the curve accepts.
  static constexpr int kMaxDegree = 32;
  static constexpr int kMaxCount = 1 << 26;

  const double* knots = nullptr;
  int knotCount = 0;
  const OdGePoint3d* points = nullptr;
  int pointCount = 0;
  const double* weights = nullptr;
  int weightCount = 0;
  OdGeAllocator* allocator = nullptr;

  // Releases owned arrays through the allocator (kept), then zeroes fields 1-6.
  void clear();
  // Zeroes fields 1-6 without releasing anything.
  void reset();
  // A view of the caller's arrays (which must outlive it). The data is checked
  // first (see below); on refusal the curve is left empty and OdError
  // eInvalidInput is thrown.
  void setView(const double* knotValues, int nKnots, const OdGePoint3d* ctrlPts, int nPoints,
               const double* weightValues, int nWeights);
  // A copy in this curve's allocator; without an allocator throws eInvalidInput
  // "Allocator must be set for OdGeLightNurbCurve". Empty data (all counts 0)
  // gives an empty curve. Otherwise the data must satisfy: 1 ≤ degree ≤ 32,
  // at least degree + 1 points, counts at most 2^26, finite non-decreasing
  // knots with start < end, finite points, a weight count of 0 or the point
  // count, and finite non-zero weights.
  void setData(const double* knotValues, int nKnots, const OdGePoint3d* ctrlPts, int nPoints,
               const double* weightValues, int nWeights);
  void copyFrom(const OdGeLightNurbCurve& other);

  bool isEmpty() const { return knotCount == 0; }
  int degree() const { return knotCount - pointCount - 1; }
  double startParam() const { return knots[degree()]; }
  double endParam() const { return knots[pointCount]; }

  // out[0] = point, out[k] = k-th derivative, for k < n. Orders above the
  // degree are not computed and come back as (0, 0, 0).
  void evaluate(double u, OdGePoint3d* out, int n, double tol = 1e-10) const;
  OdGePoint3d evalPoint(double u) const;

  void controlBox2d(OdGeExtents2d& box) const;
  void controlExtents(OdGeExtents3d& box) const;

  // The piece over range = [lo, hi], clamped at both ends, into out through
  // its allocator ("Allocator must be set for OdGeLightNurbCurve",
  // eInvalidInput, without one). False (out untouched, nothing allocated)
  // when the range is no longer than tol, meets the knot range over no more
  // than tol, or holds NaN, and when the piece is not finite. Where the range
  // reaches beyond the knot range the end spans' polynomials are continued;
  // an end beyond ±1e99 counts as open and is the knot range's end. Ends
  // within tol of a knot are moved onto it, and interior knots within tol of
  // an end are dropped. The whole range (within tol) of a clamped curve gives
  // a view of this curve's arrays with share set (out's allocator becomes
  // null) and a copy without.
  bool trim(const double range[2], OdGeLightNurbCurve& out, bool share, double tol = 1e-10) const;
  // Left and right pieces at u, through the outputs' allocators. At or
  // before the start (within tol) right is a copy and left stays empty, at or
  // after the end the reverse. Throws eGeneralModelingFailure when the knot
  // multiplicity at u is above the degree, eInvalidInput for a NaN u.
  void split(double u, OdGeLightNurbCurve& left, OdGeLightNurbCurve& right, double tol = 1e-10) const;
  // The split at an interior u (moved onto a knot within tol): the left piece
  // keeps the knots before u, the right one those after it, both clamped at u
  // and sharing the point there. False (nothing allocated) when u is within
  // tol of an end or a knot there has a multiplicity above the degree.
  bool splitInternal(double u, OdGeLightNurbCurve& left, OdGeLightNurbCurve& right, double tol = 1e-10) const;

  // A view of the knots, control points and weights of a 3d NURBS curve (which
  // must outlive it), checked as setView checks (a curve without a definition
  // gives an empty view); eInvalidInput when the curve's implementation is
  // not a NURBS curve.
  void setFromNurbCurve3d(const OdGeNurbCurve3d& curve);
  // The same on the 3d definition (z = 0) that a 2d NURBS curve keeps inside;
  // eInvalidInput when the curve holds no NURBS data.
  void setFromNurbCurve2d(const OdGeNurbCurve2d& curve);
  // A new 2d NURBS curve (owned by the caller) with this curve's data (z is
  // dropped); this curve ends empty. Null for an empty curve or one the
  // NURBS setter refuses.
  OdGeNurbCurve2d* toNurbCurve2d(double knotTol);
  // A new NURBS curve (owned by the caller) with this curve's data; this curve
  // ends empty. Arrays from the default array-buffer allocator are handed to
  // the curve without a copy; others are copied and released. Null for an
  // empty curve or one the NURBS setter refuses.
  OdGeNurbCurve3d* toNurbCurve3d(double knotTol);
  // The same, leaving this curve as it is.
  OdGeNurbCurve3d* copyToNurbCurve3d(double knotTol) const;

private:
  void setOwned(double* k, int nk, OdGePoint3d* p, int np, double* w, int nw);
};

// The array takes a block made by the array-buffer allocator as its buffer,
// without a copy: the header's capacity becomes an element count and its
// length count; the block's reference passes to the array. A null block gives
// the shared empty array; a count beyond the capacity releases the block and
// throws eInvalidInput.
void odGeAdoptDoubleBuffer(OdArray<double>& out, void* block, int count);
void odGeAdoptPointBuffer(OdArray<OdGePoint3d>& out, void* block, int count);
