// Light NURBS curves: evaluation, trimming and splitting by knot insertion.
#include "OdGeLightNurbCurve.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "OdError.h"
#include "OdGeCodedError.h"
#include "OdString.h"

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
void basisDerivs(int span, double u, int p, int nd, const double* U, double ders[][OdGeLightNurbCurve::kMaxDegree + 1]) {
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

// Homogeneous working copy of a curve for knot insertion.
struct Work {
  int p = 0;
  bool rational = false;
  std::vector<double> knots;
  std::vector<OdGePoint3d> pts;  // w·P when rational
  std::vector<double> w;

  explicit Work(const OdGeLightNurbCurve& c) : p(c.degree()), rational(c.weightCount != 0) {
    knots.assign(c.knots, c.knots + c.knotCount);
    pts.assign(c.points, c.points + c.pointCount);
    if (rational) {
      w.assign(c.weights, c.weights + c.weightCount);
      for (size_t i = 0; i < pts.size(); ++i) pts[i] = pts[i] * w[i];
    }
  }

  int count() const { return static_cast<int>(pts.size()); }

  void reverse() {
    std::reverse(knots.begin(), knots.end());
    for (double& k : knots) k = -k;
    std::reverse(pts.begin(), pts.end());
    std::reverse(w.begin(), w.end());
  }

  // Snaps u onto a knot within tol, then inserts it until its multiplicity
  // reaches the degree. Returns the snapped value.
  double insertToDegree(double u, double tol) {
    const int np = count();
    for (double k : knots) {
      if (std::fabs(k - u) <= tol) {
        u = k;
        break;
      }
    }
    int span = findSpan(u, p, knots.data(), np, 0.0);
    if (knots[span + 1] <= u) {
      // u is the end of the range: the insertion works from the start, so
      // insert -u into the reversed curve.
      reverse();
      insertToDegree(-u, 0.0);
      reverse();
      return u;
    }
    int s = 0;
    for (double k : knots)
      if (k == u) ++s;
    const int r = p - s;
    if (r <= 0) return u;
    // Knots in [u's span] must satisfy knots[span] <= u < knots[span + 1]
    // except at the very end, where u equals the end knot.
    const int newCount = np + r;
    std::vector<double> uq(knots.size() + r);
    std::vector<OdGePoint3d> qw(newCount);
    std::vector<double> ww(rational ? newCount : 0);
    for (int i = 0; i <= span; ++i) uq[i] = knots[i];
    for (int i = 1; i <= r; ++i) uq[span + i] = u;
    for (size_t i = span + 1; i < knots.size(); ++i) uq[i + r] = knots[i];
    for (int i = 0; i <= span - p; ++i) {
      qw[i] = pts[i];
      if (rational) ww[i] = w[i];
    }
    for (int i = span - s; i < np; ++i) {
      qw[i + r] = pts[i];
      if (rational) ww[i + r] = w[i];
    }
    std::vector<OdGePoint3d> rw(p + 1);
    std::vector<double> rwW(p + 1);
    for (int i = 0; i <= p - s; ++i) {
      rw[i] = pts[span - p + i];
      if (rational) rwW[i] = w[span - p + i];
    }
    int L = 0;
    for (int j = 1; j <= r; ++j) {
      L = span - p + j;
      for (int i = 0; i <= p - j - s; ++i) {
        const double den = knots[i + span + 1] - knots[L + i];
        const double alpha = den > 0.0 ? (u - knots[L + i]) / den : 0.0;
        rw[i] = OdGePoint3d(alpha * rw[i + 1].x + (1.0 - alpha) * rw[i].x, alpha * rw[i + 1].y + (1.0 - alpha) * rw[i].y,
                            alpha * rw[i + 1].z + (1.0 - alpha) * rw[i].z);
        if (rational) rwW[i] = alpha * rwW[i + 1] + (1.0 - alpha) * rwW[i];
      }
      qw[L] = rw[0];
      qw[span + r - j - s] = rw[p - j - s];
      if (rational) {
        ww[L] = rwW[0];
        ww[span + r - j - s] = rwW[p - j - s];
      }
    }
    for (int i = L + 1; i < span - s; ++i) {
      qw[i] = rw[i - L];
      if (rational) ww[i] = rwW[i - L];
    }
    knots.swap(uq);
    pts.swap(qw);
    w.swap(ww);
    return u;
  }

  int firstIndexOf(double u) const {
    for (size_t i = 0; i < knots.size(); ++i)
      if (knots[i] == u) return static_cast<int>(i);
    return -1;
  }
  int lastIndexOf(double u) const {
    for (size_t i = knots.size(); i-- > 0;)
      if (knots[i] == u) return static_cast<int>(i);
    return -1;
  }

  // Writes points [from, to) with knots lo^(p+1), knots (kFrom, kTo), hi^(p+1)
  // into out through its allocator.
  void emit(OdGeLightNurbCurve& out, int from, int to, double lo, int kFrom, int kTo, double hi) const {
    const int n = to - from;
    const int nk = n + p + 1;
    std::vector<double> k;
    k.reserve(nk);
    for (int i = 0; i <= p; ++i) k.push_back(lo);
    for (int i = kFrom; i < kTo; ++i) k.push_back(knots[i]);
    for (int i = 0; i <= p; ++i) k.push_back(hi);
    std::vector<OdGePoint3d> q(pts.begin() + from, pts.begin() + to);
    std::vector<double> qwt;
    if (rational) {
      qwt.assign(w.begin() + from, w.begin() + to);
      for (int i = 0; i < n; ++i) q[i] = q[i] * (1.0 / qwt[i]);
    }
    if (static_cast<int>(k.size()) != nk) throw OdError(eGeneralModelingFailure);
    out.setData(k.data(), nk, q.data(), n, rational ? qwt.data() : nullptr, rational ? n : 0);
  }
};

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
  const double lo = range[0], hi = range[1];
  const double start = startParam(), end = endParam();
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
  const double a = std::max(lo, start), b = std::min(hi, end);
  Work wk(*this);
  const double ua = wk.insertToDegree(a, tol);
  const double ub = wk.insertToDegree(b, tol);
  const int la = wk.lastIndexOf(ua);
  const int fb = wk.firstIndexOf(ub);
  if (la < 0 || fb < 0 || la - p < 0 || fb <= la - p) return false;
  wk.emit(out, la - p, fb, ua, la + 1, fb, ub);
  return true;
}

bool OdGeLightNurbCurve::splitInternal(double u, OdGeLightNurbCurve& left, OdGeLightNurbCurve& right,
                                       double tol) const {
  if (isEmpty()) return false;
  if (!(u > startParam() + tol) || !(u < endParam() - tol)) return false;
  const int p = degree();
  // Multiplicity of u among the knots (within tol); above the degree the curve
  // is broken there and the split is refused.
  int mult = 0;
  for (int i = 0; i < knotCount; ++i)
    if (std::fabs(knots[i] - u) <= tol) ++mult;
  if (mult > p) return false;
  Work wk(*this);
  const double us = wk.insertToDegree(u, tol);
  const int f = wk.firstIndexOf(us);
  const int l = wk.lastIndexOf(us);
  if (f < 1 || l - p < 0) return false;
  // The left piece keeps the source's leading knots as they are.
  {
    std::vector<double> k(wk.knots.begin(), wk.knots.begin() + f);
    for (int i = 0; i <= p; ++i) k.push_back(us);
    std::vector<OdGePoint3d> q(wk.pts.begin(), wk.pts.begin() + f);
    std::vector<double> qw;
    if (wk.rational) {
      qw.assign(wk.w.begin(), wk.w.begin() + f);
      for (int i = 0; i < f; ++i) q[i] = q[i] * (1.0 / qw[i]);
    }
    left.setData(k.data(), static_cast<int>(k.size()), q.data(), f, wk.rational ? qw.data() : nullptr,
                 wk.rational ? f : 0);
  }
  {
    const int from = l - p;
    const int n = wk.count() - from;
    std::vector<double> k(p + 1, us);
    k.insert(k.end(), wk.knots.begin() + l + 1, wk.knots.end());
    std::vector<OdGePoint3d> q(wk.pts.begin() + from, wk.pts.end());
    std::vector<double> qw;
    if (wk.rational) {
      qw.assign(wk.w.begin() + from, wk.w.end());
      for (int i = 0; i < n; ++i) q[i] = q[i] * (1.0 / qw[i]);
    }
    right.setData(k.data(), static_cast<int>(k.size()), q.data(), n, wk.rational ? qw.data() : nullptr,
                  wk.rational ? n : 0);
  }
  return true;
}

void OdGeLightNurbCurve::split(double u, OdGeLightNurbCurve& left, OdGeLightNurbCurve& right, double tol) const {
  left.clear();
  right.clear();
  if (isEmpty()) return;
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

void odGeAdoptDoubleBuffer(OdArray<double>& out, void* block, int count) {
  out.clear();
  if (!block) return;
  const double* data = static_cast<const double*>(block);
  out.reserve(count > 0 ? static_cast<unsigned>(count) : 0u);
  for (int i = 0; i < count; ++i) out.push_back(data[i]);
  g_geArrayBufferAllocator.free(block);
}

void odGeAdoptPointBuffer(OdArray<OdGePoint3d>& out, void* block, int count) {
  out.clear();
  if (!block) return;
  const OdGePoint3d* data = static_cast<const OdGePoint3d*>(block);
  out.reserve(count > 0 ? static_cast<unsigned>(count) : 0u);
  for (int i = 0; i < count; ++i) out.push_back(data[i]);
  g_geArrayBufferAllocator.free(block);
}
