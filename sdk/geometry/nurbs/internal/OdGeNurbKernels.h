// NURBS services of the curve code: span search, evaluation, rational
// derivatives, data validation, multiplicity limits and trimming.
//
// Control points are Cartesian, weights a separate array (empty when not
// rational); knot count = point count + degree + 1.
#pragma once

#include "sdk/geometry/base/OdGeDoubleArray.h"
#include "sdk/geometry/nurbs/OdGeKnots.h"
#include "sdk/geometry/base/OdGePoint3dArray.h"

// The check flags of odGeNurbValidate.
enum odGeNurbCheckFlags {
  kNurbCheckBasic = 0x1,
  kNurbCheckSorted = 0x2,
  kNurbCheckGroupWidth = 0x4,
  kNurbCheckSingular = 0x8,
  kNurbCheckMultOrder = 0x10,
  kNurbCheckMultDegree = 0x20,
  kNurbCheckClamped = 0x40,
  kNurbCheckWeightsNonNegative = 0x10000,
  kNurbCheckWeightsPositive = 0x20000,
  kNurbCheckWeightsPresent = 0x40000
};

// Largest degree the library accepts.
constexpr int kOdGeNurbMaxDegree = 100;

// Binomial coefficient C(n, k) (0 outside 0 <= k <= n).
double odGeBinomial(int n, int k);

// The span i (p <= i <= pointCount - 1) with knots[i] <= x + tol, the largest
// such; parameters below the domain give p, above it the last span.
int odGeNurbSpanOf(double x, int p, const double* knots, int pointCount, double tol);

// Converts homogeneous derivatives (A, w) into those of the rational curve, in
// place; a weight below 1e-20 in magnitude is taken as 1e-20 with its sign.
void odGeNurbRatCurveDerivs(OdGePoint3d* derivs, int count, const double* weightDerivs);

// The surface form: S[k * pointStride + l] holds the mixed partials of the
// homogeneous sum for k + l < count, W[k * weightStride + l] those of the weight
// function; the rational partials replace S in place.
void odGeNurbRatSurfaceDerivs(OdGePoint3d* S, int count, int pointStride, const double* W, int weightStride);

// The non-zero basis functions N(span - p + j, p) at x and their derivatives
// up to order d (d <= p) into ders[k * (p + 1) + j], k = 0..d; returns the span
// (odGeNurbSpanOf). The counts must be consistent (pointCount >= p + 1).
int odGeNurbBasisDerivs(double x, int p, const double* knots, int pointCount, double spanTol, int d, double* ders);

// The point and derivatives 1..d at x into out[0..d] (out[0] as a vector from
// the origin). The degree is knotCount - pointCount - 1. False (nothing
// written) when the counts are not consistent (degree < 1 or above the limit,
// fewer than degree + 1 points, a weight count other than 0 or pointCount,
// more than 1000 derivatives).
bool odGeNurbEvaluate(double x, int d, const double* knots, int knotCount, const OdGePoint3d* points, int pointCount,
                      const double* weights, int weightCount, double spanTol, OdGeVector3d* out);

// The partial derivatives of a tensor-product surface at (u, v): out receives
// (n + 1) x (n + 1) vectors, entry k * (n + 1) + l holding the derivative of
// order k in u and l in v for k + l <= n (entry 0 the point as a vector from the
// origin) and zero otherwise. The net holds nu rows of nv points (point (i, j)
// at i * nv + j), weights likewise or none. False (nothing written) when the
// counts are not consistent (degrees 1..100, knot count = point count + degree
// + 1 in each direction, weight count 0 or nu * nv, 0 <= n <= 100).
bool odGeNurbEvaluateSurface(double u, double v, int n, const double* knotsU, int knotCountU, const double* knotsV,
                             int knotCountV, const OdGePoint3d* points, int nu, int nv, const double* weights,
                             int weightCount, double tolU, double tolV, OdGeVector3d* out);

// Throws OdError (eInvalidInput) whose description names the first fault.
void odGeNurbValidate(const OdGePoint3d* points, int pointCount, const double* weights, int weightCount,
                      const double* knots, int knotCount, double knotTol, int flags);
void odGeNurbValidateKnots(const double* knots, int knotCount, int degree, double knotTol, int flags);
void odGeNurbValidateWeights(const double* weights, int weightCount, double positiveThreshold, int flags);
void odGeNurbValidateCtrlPts(const OdGePoint3d* points, int pointCount);

// Brings interior multiplicities to p, removing the knots with the points
// (and weights) they make redundant. Only knots strictly between the domain
// ends U[p] and U[n] (n the point count) are visited: end groups, with or
// without extra knots, are left as they are. Unequal points (or weights) at a
// removed knot are reported (480) when report is set; the data are edited on
// copies, so a throwing report leaves them unchanged.
void odGeNurbRemoveExcessKnots(int p, odGeKnots& knots, OdGePoint3dArray& points, OdGeDoubleArray& weights, bool report,
                               int tolMode);

// Brings end multiplicities to p + 1 and interior ones to p, removing the
// knots with the points (and weights) they make redundant. Unequal points at a
// removed interior knot are reported (480) when report is set; the data are
// edited on copies, so a throwing report leaves them unchanged.
void odGeNurbLimitCurveMults(int p, odGeKnots& knots, OdGePoint3dArray& points, OdGeDoubleArray& weights, bool report,
                             int tolMode);

// Inserts each parameter X[i] of the domain M[i] times (up to the degree, or
// degree + 1 at the domain ends) without changing the curve. False (nothing
// changed) when X and M differ in length.
bool odGeNurbRefineCurveKnots(int p, OdGeDoubleArray& knots, OdGePoint3dArray& points, OdGeDoubleArray& weights,
                              const OdGeDoubleArray& X, const OdGeIntArray& M, double tol);
// Raises the degree by t (clamped knots expected) without changing the curve.
// False for t < 1 or inconsistent data (nothing changed).
bool odGeNurbElevateCurveDegree(int& p, OdGeDoubleArray& knots, OdGePoint3dArray& points, OdGeDoubleArray& weights,
                                int t);
// The ascending merge of two ascending ranges (ties: the first range's first).
void odGeNurbMergeKnots(const double* a, int na, const double* b, int nb, OdGeDoubleArray& out);

// Cuts the curve to [lo, hi] with clamped ends (the blossom cutter of light
// NURBS curves; interior knots within the knot tolerance of an end are
// dropped). False for an empty or reversed range or one outside the domain
// (nothing changed).
bool odGeNurbTrimCurve(int p, odGeKnots& knots, OdGePoint3dArray& points, OdGeDoubleArray& weights, double lo,
                       double hi);

// Surface forms. The net holds nu rows of nv points (point (i, j) at
// i * nv + j), the weights likewise or none.

// Inserts the parameters into one direction of the net (alongU selects u),
// by the insertion rules of the curve form; the count of that direction grows.
// False (nothing changed) when X and M differ in length or the data are not
// consistent.
bool odGeNurbRefineSurfaceKnots(int pu, int pv, OdGeDoubleArray& knotsU, OdGeDoubleArray& knotsV,
                                OdGePoint3dArray& points, OdGeDoubleArray& weights, const OdGeDoubleArray& X,
                                const OdGeIntArray& M, int& nu, int& nv, bool alongU, double tol);
// Cuts the surface to [u0, u1] x [v0, v1] with clamped ends by the light
// surface's cut (OdGeLightNurbSurface::cut, with the knot vectors'
// tolerances): end spans are continued where the box reaches beyond the
// domain; the whole clamped domain leaves the data as they are. False, with
// nothing changed, for a range that is reversed, shorter than the tolerance,
// misses the domain or holds NaN, and for data the light surface refuses.
bool odGeNurbTrimSurface(int pu, int pv, int& nu, int& nv, odGeKnots& knotsU, odGeKnots& knotsV,
                         OdGePoint3dArray& points, OdGeDoubleArray& weights, double u0, double u1, double v0,
                         double v1);
// Removes surplus knots at the ends of both directions with the rows or
// columns they make redundant; an interior group with degree + 1 or more
// members ends the surface there.
void odGeNurbLimitSurfaceMults(int pu, int pv, int& nu, int& nv, odGeKnots& knotsU, odGeKnots& knotsV,
                               OdGePoint3dArray& points, OdGeDoubleArray& weights);
// Raises the degree of one direction by t (clamped knots expected); the count
// of that direction becomes points.size() / the other count. False for t < 1
// or inconsistent data (nothing changed).
bool odGeNurbElevateSurfaceDegree(bool alongU, int t, int& degree, int otherCount, OdGePoint3dArray& points,
                                  OdGeDoubleArray& weights, OdGeDoubleArray& knots);
// Splits rowCount rows sharing one knot vector at u by inserting u r times
// (order q; window[j] = U[k - q + 1 + j] for the span k of u). Strides are in
// elements; weights are read and written only when inWeights is given.
void odGeNurbSplitRows(int q, int r, double u, const double* window, int rowCount, const OdGePoint3d* inPoints,
                       const double* inWeights, int inStride, int inRowStride, OdGePoint3d* leftPoints,
                       double* leftWeights, int leftStride, int leftRowStride, OdGePoint3d* rightPoints,
                       double* rightWeights, int rightStride, int rightRowStride);
