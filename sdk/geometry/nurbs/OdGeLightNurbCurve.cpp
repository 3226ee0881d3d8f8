// Light NURBS curves: evaluation; trimming and splitting by blossoms of the
// polynomial pieces (the cutter shared with light surfaces).
#include "sdk/geometry/nurbs/internal/OdGeLightNurbCurve.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/internal/OdGeCodedError.h"
#include "sdk/geometry/nurbs/internal/OdGeNurbBlossomCut.h"
#include "sdk/runtime/base/OdString.h"

namespace {

// Refuses data that would make the spans, basis functions or counts
// meaningless. Empty data (no knots, no points) is accepted.
void validate(const double* k, int nk, const OdGePoint3d* p, int np, const double* w, int nw) {
  if (nk == 0 && np == 0 && nw == 0) return;
  const bool ok = [&] {
    if (nk <= 0 || np <= 0 || nw < 0) return false;
    if (nk > OdGeLightNurbCurve::kMaxCount || np > OdGeLightNurbCurve::kMaxCount) return false;
    if (!k || !p) return false;
    const int deg = nk - np - 1;
    if (deg < 1 || deg > OdGeLightNurbCurve::kMaxDegree) return false;
    if (nw != 0 && (nw != np || !w)) return false;
    for (int i = 0; i < nk; ++i) {
      if (!std::isfinite(k[i])) return false;
      if (i > 0 && !(k[i] >= k[i - 1])) return false;
    }
    if (!(k[np] > k[deg])) return false;
    for (int i = 0; i < np; ++i)
      if (!std::isfinite(p[i].x) || !std::isfinite(p[i].y) || !std::isfinite(p[i].z)) return false;
    for (int i = 0; i < nw; ++i)
      if (!std::isfinite(w[i]) || w[i] == 0.0) return false;
    return true;
  }();
  if (!ok) throw OdError(eInvalidInput);
}

// Span of u: degree plus the interior knots not above u + tol.
int findSpan(double u, int p, const double* knots, int np, double tol) {
  if (np - 1 <= p) return p;
  const double x = u + tol;
  if (std::isnan(x)) return p;
  return p + static_cast<int>(std::upper_bound(knots + p + 1, knots + np, x) - (knots + p + 1));
}

// Basis functions and their derivatives up to order nd at u in span
// (the triangular scheme with the derivative recurrences).
void basisDerivs(int span, double u, int p, int nd, const double* U,
                 double ders[][OdGeLightNurbCurve::kMaxDegree + 1]) {
  constexpr int M = OdGeLightNurbCurve::kMaxDegree + 1;
  double ndu[M][M];
  double left[M], right[M];
  ndu[0][0] = 1.0;
  for (int j = 1; j <= p; ++j) {
    left[j] = u - U[span + 1 - j];
    right[j] = U[span + j] - u;
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      ndu[j][r] = right[r + 1] + left[j - r];
      const double temp = ndu[j][r] != 0.0 ? ndu[r][j - 1] / ndu[j][r] : 0.0;
      ndu[r][j] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    ndu[j][j] = saved;
  }
  for (int j = 0; j <= p; ++j) ders[0][j] = ndu[j][p];
  double a[2][M];
  for (int r = 0; r <= p; ++r) {
    int s1 = 0, s2 = 1;
    a[0][0] = 1.0;
    for (int k = 1; k <= nd; ++k) {
      double d = 0.0;
      const int rk = r - k, pk = p - k;
      if (r >= k) {
        a[s2][0] = ndu[pk + 1][rk] != 0.0 ? a[s1][0] / ndu[pk + 1][rk] : 0.0;
        d = a[s2][0] * ndu[rk][pk];
      }
      const int j1 = rk >= -1 ? 1 : -rk;
      const int j2 = (r - 1 <= pk) ? k - 1 : p - r;
      for (int j = j1; j <= j2; ++j) {
        a[s2][j] = ndu[pk + 1][rk + j] != 0.0 ? (a[s1][j] - a[s1][j - 1]) / ndu[pk + 1][rk + j] : 0.0;
        d += a[s2][j] * ndu[rk + j][pk];
      }
      if (r <= pk) {
        a[s2][k] = ndu[pk + 1][r] != 0.0 ? -a[s1][k - 1] / ndu[pk + 1][r] : 0.0;
        d += a[s2][k] * ndu[r][pk];
      }
      ders[k][r] = d;
      std::swap(s1, s2);
    }
  }
  int factor = p;
  for (int k = 1; k <= nd; ++k) {
    for (int j = 0; j <= p; ++j) ders[k][j] *= factor;
    factor *= (p - k);
  }
}

double binomial(int n, int k) {
  double r = 1.0;
  for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
  return r;
}

// The control points of c cut to the knot vector T (blossoms of c's
// polynomial pieces, see OdGeNurbBlossomCut.h), back in Cartesian form with
// their weights (W empty for a polynomial curve). False when T leaves a point
// without a span of length or the piece is not finite (a far continuation, or
// a weight that reaches zero).
bool blossomPiece(const OdGeLightNurbCurve& c, const std::vector<double>& T, std::vector<OdGePoint3d>& P,
                  std::vector<double>& W) {
  const int p = c.degree();
  const bool rational = c.weightCount != 0;
  std::vector<OdGeNurbHomPoint> src(static_cast<size_t>(c.pointCount));
  for (int i = 0; i < c.pointCount; ++i) {
    const double w = rational ? c.weights[i] : 1.0;
    src[i] = {c.points[i].x * w, c.points[i].y * w, c.points[i].z * w, w};
  }
  const int n = static_cast<int>(T.size()) - p - 1;
  if (n < p + 1) return false;
  std::vector<OdGeNurbHomPoint> dst(static_cast<size_t>(n));
  if (!odGeNurbCutLines(c.knots, c.knotCount, p, T, src, 1, 0, 1, dst, 1, 0)) return false;
  P.resize(static_cast<size_t>(n));
  W.assign(rational ? static_cast<size_t>(n) : 0, 0.0);
  for (int i = 0; i < n; ++i) {
    const OdGeNurbHomPoint& h = dst[i];
    if (!(h.w != 0.0) || !std::isfinite(h.w)) return false;
    P[i] = OdGePoint3d(h.x / h.w, h.y / h.w, h.z / h.w);
    if (!std::isfinite(P[i].x) || !std::isfinite(P[i].y) || !std::isfinite(P[i].z)) return false;
    if (rational) W[i] = h.w;
  }
  return true;
}

void setPiece(OdGeLightNurbCurve& out, const std::vector<double>& T, const std::vector<OdGePoint3d>& P,
              const std::vector<double>& W) {
  out.setData(T.data(), static_cast<int>(T.size()), P.data(), static_cast<int>(P.size()),
              W.empty() ? nullptr : W.data(), static_cast<int>(W.size()));
}

}  // namespace

void OdGeLightNurbCurve::clear() {
  if (allocator) {
    allocator->free(const_cast<double*>(knots));
    allocator->free(const_cast<OdGePoint3d*>(points));
    allocator->free(const_cast<double*>(weights));
  }
  reset();
}

void OdGeLightNurbCurve::reset() {
  knots = nullptr;
  points = nullptr;
  weights = nullptr;
  knotCount = pointCount = weightCount = 0;
}

void OdGeLightNurbCurve::setView(const double* knotValues, int nKnots, const OdGePoint3d* ctrlPts, int nPoints,
                                 const double* weightValues, int nWeights) {
  clear();
  allocator = nullptr;
  validate(knotValues, nKnots, ctrlPts, nPoints, weightValues, nWeights);
  knots = knotValues;
  knotCount = nKnots;
  points = ctrlPts;
  pointCount = nPoints;
  weights = nWeights ? weightValues : nullptr;
  weightCount = nWeights;
}

void OdGeLightNurbCurve::setOwned(double* k, int nk, OdGePoint3d* p, int np, double* w, int nw) {
  knots = k;
  knotCount = nk;
  points = p;
  pointCount = np;
  weights = w;
  weightCount = nw;
}

void OdGeLightNurbCurve::setData(const double* knotValues, int nKnots, const OdGePoint3d* ctrlPts, int nPoints,
                                 const double* weightValues, int nWeights) {
  clear();
  if (!allocator) odGeThrowCodedError(eInvalidInput, "Allocator must be set for OdGeLightNurbCurve");
  validate(knotValues, nKnots, ctrlPts, nPoints, weightValues, nWeights);
  if (nKnots == 0) return;
  double* k = static_cast<double*>(allocator->alloc(sizeof(double) * static_cast<size_t>(nKnots)));
  OdGePoint3d* p = nullptr;
  double* w = nullptr;
  try {
    p = static_cast<OdGePoint3d*>(allocator->alloc(sizeof(OdGePoint3d) * static_cast<size_t>(nPoints)));
    if (nWeights) w = static_cast<double*>(allocator->alloc(sizeof(double) * static_cast<size_t>(nWeights)));
  } catch (...) {
    allocator->free(k);
    allocator->free(p);
    throw;
  }
  std::memcpy(k, knotValues, sizeof(double) * static_cast<size_t>(nKnots));
  std::memcpy(static_cast<void*>(p), ctrlPts, sizeof(OdGePoint3d) * static_cast<size_t>(nPoints));
  if (nWeights) std::memcpy(w, weightValues, sizeof(double) * static_cast<size_t>(nWeights));
  setOwned(k, nKnots, p, nPoints, w, nWeights);
}

void OdGeLightNurbCurve::copyFrom(const OdGeLightNurbCurve& other) {
  if (&other == this) return;
  setData(other.knots, other.knotCount, other.points, other.pointCount, other.weights, other.weightCount);
}

void OdGeLightNurbCurve::evaluate(double u, OdGePoint3d* out, int n, double tol) const {
  if (n < 1 || !out) return;
  for (int k = 0; k < n; ++k) out[k] = OdGePoint3d(0, 0, 0);
  if (isEmpty()) return;
  const int p = degree();
  const int nd = std::min(n - 1, p);
  const int span = findSpan(u, p, knots, pointCount, tol);
  double ders[kMaxDegree + 1][kMaxDegree + 1];
  basisDerivs(span, u, p, nd, knots, ders);
  double wk[kMaxDegree + 1];
  for (int k = 0; k <= nd; ++k) {
    double x = 0, y = 0, z = 0, ws = 0;
    for (int j = 0; j <= p; ++j) {
      const int idx = span - p + j;
      const double b = ders[k][j] * (weights ? weights[idx] : 1.0);
      x += b * points[idx].x;
      y += b * points[idx].y;
      z += b * points[idx].z;
      ws += b;
    }
    out[k] = OdGePoint3d(x, y, z);
    wk[k] = weights ? ws : 0.0;
  }
  if (weights) {
    double w0 = wk[0];
    if (std::fabs(w0) < 1e-20) w0 = w0 < 0 ? -1e-20 : 1e-20;
    for (int k = 0; k <= nd; ++k) {
      OdGePoint3d v = out[k];
      for (int i = 1; i <= k; ++i) {
        const double c = binomial(k, i) * wk[i];
        v.x -= c * out[k - i].x;
        v.y -= c * out[k - i].y;
        v.z -= c * out[k - i].z;
      }
      out[k] = v * (1.0 / w0);
    }
  }
}

OdGePoint3d OdGeLightNurbCurve::evalPoint(double u) const {
  OdGePoint3d p;
  evaluate(u, &p, 1);
  return p;
}

void OdGeLightNurbCurve::controlBox2d(OdGeExtents2d& box) const {
  box.set(OdGePoint2d(1e20, 1e20), OdGePoint2d(-1e20, -1e20));
  for (int i = 0; i < pointCount; ++i) box.addPoint(OdGePoint2d(points[i].x, points[i].y));
}

void OdGeLightNurbCurve::controlExtents(OdGeExtents3d& box) const {
  box.set(OdGePoint3d(1e20, 1e20, 1e20), OdGePoint3d(-1e20, -1e20, -1e20));
  for (int i = 0; i < pointCount; ++i) box.addPoint(points[i]);
}

bool OdGeLightNurbCurve::trim(const double range[2], OdGeLightNurbCurve& out, bool share, double tol) const {
  if (isEmpty()) return false;
  const double start = startParam(), end = endParam();
  double lo = range[0], hi = range[1];
  // Ends beyond ±1e99 (the pieces' unbounded marker) are open: the knot
  // range ends there.
  if (lo < -1e99) lo = start;
  if (hi > 1e99) hi = end;
  // Written so that NaN refuses.
  if (!(hi - lo > tol) || !(std::min(end, hi) - std::max(start, lo) > tol)) return false;
  const int p = degree();
  bool clamped = true;
  for (int i = 1; i <= p; ++i) {
    if (std::fabs(knots[i] - knots[i - 1]) > tol || std::fabs(knots[knotCount - i] - knots[knotCount - i - 1]) > tol)
      clamped = false;
  }
  if (std::fabs(lo - start) <= tol && std::fabs(hi - end) <= tol && clamped) {
    if (share) {
      if (&out == this) return true;
      out.clear();
      out.allocator = nullptr;
      out.knots = knots;
      out.knotCount = knotCount;
      out.points = points;
      out.pointCount = pointCount;
      out.weights = weights;
      out.weightCount = weightCount;
    } else {
      out.copyFrom(*this);
    }
    return true;
  }
  // Any other range: the clamped piece by blossoms, continuing the end spans
  // where [lo, hi] reaches beyond the knot range.
  std::vector<double> T;
  if (!odGeNurbPieceKnots(knots, knotCount, p, lo, hi, tol, T)) return false;
  std::vector<OdGePoint3d> P;
  std::vector<double> W;
  if (!blossomPiece(*this, T, P, W)) return false;
  setPiece(out, T, P, W);
  return true;
}

bool OdGeLightNurbCurve::splitInternal(double u, OdGeLightNurbCurve& left, OdGeLightNurbCurve& right,
                                       double tol) const {
  if (isEmpty()) return false;
  if (!(u > startParam() + tol) || !(u < endParam() - tol)) return false;
  const int p = degree();
  // Multiplicity of u among the knots (within tol); above the degree the curve
  // is broken there and the split is refused. u moves onto the first knot
  // within tol.
  int mult = 0;
  double us = u;
  for (int i = 0; i < knotCount; ++i)
    if (std::fabs(knots[i] - u) <= tol) {
      if (mult == 0) us = knots[i];
      ++mult;
    }
  if (mult > p) return false;
  // The left piece keeps the source's knots before u (an unclamped start
  // stays so), the right piece those after it; both are clamped at u.
  std::vector<double> TL, TR(static_cast<size_t>(p) + 1, us);
  for (int i = 0; i < knotCount; ++i) {
    if (std::fabs(knots[i] - u) <= tol) continue;
    if (knots[i] < us)
      TL.push_back(knots[i]);
    else
      TR.push_back(knots[i]);
  }
  TL.insert(TL.end(), static_cast<size_t>(p) + 1, us);
  // Both pieces are made before either output is touched.
  std::vector<OdGePoint3d> PL, PR;
  std::vector<double> WL, WR;
  if (!blossomPiece(*this, TL, PL, WL) || !blossomPiece(*this, TR, PR, WR)) return false;
  OdGeLightNurbCurve l, r;
  l.allocator = left.allocator;
  r.allocator = right.allocator;
  try {
    setPiece(l, TL, PL, WL);
    setPiece(r, TR, PR, WR);
  } catch (...) {
    l.clear();
    r.clear();
    throw;
  }
  left.clear();
  left = l;
  right.clear();
  right = r;
  return true;
}

void OdGeLightNurbCurve::split(double u, OdGeLightNurbCurve& left, OdGeLightNurbCurve& right, double tol) const {
  left.clear();
  right.clear();
  if (isEmpty()) return;
  if (std::isnan(u)) throw OdError(eInvalidInput);
  if (u <= startParam() + tol) {
    right.setData(knots, knotCount, points, pointCount, weights, weightCount);
    return;
  }
  if (u >= endParam() - tol) {
    left.copyFrom(*this);
    return;
  }
  if (!splitInternal(u, left, right, tol)) {
    left.clear();
    right.clear();
    const OdString msg = OdString().format(
        u"Failed to split NURBS curve at internal param: deg=%d #points=%d with param=%0.15g in [%0.15g %0.15g]",
        degree(), pointCount, u, startParam(), endParam());
    odGeThrowCodedError(eGeneralModelingFailure, msg);
  }
}

namespace {

// The block's header holds the capacity in bytes (as the array-buffer
// allocator leaves it); the array wants elements. A count beyond the
// capacity is refused (the block is released).
template <class T>
void adoptBuffer(OdArray<T>& out, void* block, int count) {
  if (!block) {
    out = OdArray<T>();
    return;
  }
  OdArrayBuffer* header = static_cast<OdArrayBuffer*>(block) - 1;
  const OdUInt32 capacity = header->m_nAllocated / static_cast<OdUInt32>(sizeof(T));
  if (count < 0 || static_cast<OdUInt32>(count) > capacity) {
    g_geArrayBufferAllocator.free(block);
    throw OdError(eInvalidInput);
  }
  header->m_nAllocated = capacity;
  header->m_nLength = static_cast<OdUInt32>(count);
  out.adoptBuffer(static_cast<T*>(block));
}

}  // namespace

void odGeAdoptDoubleBuffer(OdArray<double>& out, void* block, int count) {
  adoptBuffer(out, block, count);
}

void odGeAdoptPointBuffer(OdArray<OdGePoint3d>& out, void* block, int count) {
  adoptBuffer(out, block, count);
}
