// A light NURBS surface: raw knot vectors, a control net and weights that are
// either a view of someone else's arrays or owned through an OdGeAllocator.
// Surface pieces cut, split, box and evaluate it without the bookkeeping of a
// full NURBS surface.
//
// The net is stored u-major: point (i, j) is element i · vCount + j, weights
// alike. Row i (fixed i) is therefore the control polygon of a curve in v.
#pragma once

#include "sdk/geometry/base/OdGeExtents3d.h"
#include "sdk/geometry/base/OdGePoint3d.h"
#include "sdk/geometry/base/OdGeVector3d.h"
#include "sdk/geometry/base/internal/OdGeAllocator.h"

class OdGeNurbSurface;

class OdGeLightNurbSurface {
public:
  const double* uKnots = nullptr;
  int uKnotCount = 0;
  const double* vKnots = nullptr;
  int vKnotCount = 0;
  const OdGePoint3d* points = nullptr;
  int uCount = 0;
  int vCount = 0;
  const double* weights = nullptr;  // null for a polynomial surface
  int weightCount = 0;              // 0 or uCount · vCount
  OdGeAllocator* allocator = nullptr;

  // The two conversions from and to the full NURBS surface are defined with
  // that class (surfaces/OdGeLightNurbSurfaceConversions.cpp).
  // Releases owned arrays through the allocator (kept), then empties.
  void clear();
  // Empties without releasing anything.
  void reset();
  // A view of the caller's arrays (which must outlive it). The data is checked
  // first (see setData); on refusal the surface is left empty and OdError
  // eInvalidInput is thrown.
  void setView(const double* uKnotValues, int nuKnots, const double* vKnotValues, int nvKnots, const OdGePoint3d* net,
               int nu, int nv, const double* weightValues, int nWeights);
  // A copy in this surface's allocator; without an allocator throws
  // eInvalidInput "Allocator must be set for OdGeLightNurbSurface". Empty data
  // (all counts 0) gives an empty surface. Otherwise, in each direction,
  // 1 ≤ degree ≤ 100 and finite non-decreasing knots with start < end; at most
  // 2^26 points in all; finite points; a weight count of 0 or nu · nv and
  // finite non-zero weights.
  void setData(const double* uKnotValues, int nuKnots, const double* vKnotValues, int nvKnots, const OdGePoint3d* net,
               int nu, int nv, const double* weightValues, int nWeights);
  void copyFrom(const OdGeLightNurbSurface& other);
  // A view of the knots, net and weights of a NURBS surface (which must
  // outlive it and stay unchanged while the view is used); a surface without
  // a definition gives an empty view. eInvalidInput when the surface's
  // implementation is not a NURBS surface.
  void setFromNurbSurface(const OdGeNurbSurface& surface);
  // A new NURBS surface (owned by the caller) with this surface's data and
  // the given knot tolerances; this surface is left as it is (clear releases
  // it). Null for an empty surface. Data the NURBS setter refuses (such as
  // negative weights) go to the geometry error callback (eInvalidInput,
  // thrown by default); null when the callback returns.
  OdGeNurbSurface* toNurbSurface(double knotTolU, double knotTolV) const;

  bool isEmpty() const { return uKnotCount == 0; }
  int degreeU() const { return uKnotCount - uCount - 1; }
  int degreeV() const { return vKnotCount - vCount - 1; }
  double startU() const { return uKnots[degreeU()]; }
  double endU() const { return uKnots[uCount]; }
  double startV() const { return vKnots[degreeV()]; }
  double endV() const { return vKnots[vCount]; }

  // The point and partial derivatives up to total order: out[i · (order + 1)
  // + j] is the derivative of order i in u and j in v (out[0] the point) for
  // i + j <= order; the other entries of the block come back zero, as do
  // orders above a degree. The spans are searched with the knot tolerances
  // tolU and tolV. normal (may be null) receives the unit normal Su × Sv, or
  // the zero vector where that vanishes.
  void evaluate(double u, double v, int order, OdGeVector3d* out, OdGeVector3d* normal = nullptr, double tolU = 1e-10,
                double tolV = 1e-10) const;
  OdGePoint3d evalPoint(double u, double v) const;

  void controlExtents(OdGeExtents3d& box) const;

  // The piece over box = (u lower, u upper, v lower, v upper) into out, with
  // the knot tolerances tolU and tolV. False (out untouched, nothing
  // allocated) when a range is shorter than its tolerance, meets the knot
  // range over no more than it, or holds NaN, and when the piece is not
  // finite. Where the box reaches beyond the knot range the end spans'
  // polynomials are continued; an end beyond ±1e99 counts as open and is
  // the knot range's end. Ends within a tolerance of a knot are moved onto
  // it. When the box is the whole range (within the tolerances) of a clamped
  // surface, share gives a view of this surface's arrays (out's allocator
  // becomes null) and no share a copy; any other piece is a clamped copy
  // through out's allocator ("Allocator must be set for
  // OdGeLightNurbSurface", eInvalidInput, without one).
  bool cut(const double box[4], OdGeLightNurbSurface& out, bool share, double tolU, double tolV) const;
  // Splits along direction (0 u, 1 v) at t into two clamped copies through
  // the outputs' allocators. At or before the start (within tol) right gets a
  // copy and left stays empty, at or after the end the reverse. eInvalidInput
  // for another direction or a NaN t.
  void split(int direction, double t, OdGeLightNurbSurface& left, OdGeLightNurbSurface& right,
             double tol = 1e-10) const;

private:
  void setOwned(double* uk, int nuk, double* vk, int nvk, OdGePoint3d* p, int nu, int nv, double* w, int nw);
};
