#include "sdk/geometry/nurbs/internal/OdGeNurbKernels.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/internal/OdGeCodedError.h"
#include "sdk/runtime/base/OdFormat.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/nurbs/internal/OdGeNurbBlossomCut.h"
#include "sdk/geometry/nurbs/internal/OdGeNurbKnotServices.h"
#include "sdk/geometry/base/OdGeTol.h"
#include "sdk/geometry/nurbs/internal/OdGeLightNurbSurface.h"
#include "sdk/runtime/base/RxObject.h"

namespace {

// An eInvalidInput error whose description is the formatted fault.
template <class... Args>
[[noreturn]] void fault(const char* format, Args... args) {
  odGeThrowCodedError(eInvalidInput, odFormatNarrow(format, args...).c_str());
}

// Homogeneous form of a point.
struct Hom {
  double x, y, z, w;
};

Hom toHom(const OdGePoint3d& p, double w) {
  return {p.x * w, p.y * w, p.z * w, w};
}

}  // namespace

namespace {

const double kBinomialTable[7][7] = {{1, 0, 0, 0, 0, 0, 0},   {1, 1, 0, 0, 0, 0, 0}, {1, 2, 1, 0, 0, 0, 0},
                                     {1, 3, 3, 1, 0, 0, 0},   {1, 4, 6, 4, 1, 0, 0}, {1, 5, 10, 10, 5, 1, 0},
                                     {1, 6, 15, 20, 15, 6, 1}};

}  // namespace

double odGeBinomial(int n, int k) {
  if (n >= 0 && n <= 6 && k >= 0 && k <= 6) return kBinomialTable[n][k];
  if (k <= 0) return 1.0;
  if (k > n) return 0.0;
  double num = 1.0;
  for (int i = 0; i < k; ++i) num *= static_cast<double>(n - i);
  for (int i = k; i >= 1; --i) num /= i;
  return num;
}

int odGeNurbSpanOf(double x, int p, const double* knots, int pointCount, double tol) {
  const int last = pointCount - 1;
  const double v = x + tol;
  if (!(v >= knots[p + 1])) return p;  // below the second knot of the domain, or NaN
  if (v >= knots[last]) return last;
  int lo = p, hi = last;  // knots[lo] <= v < knots[hi]
  while (hi - lo > 1) {
    const int mid = lo + (hi - lo) / 2;
    if (knots[mid] <= v)
      lo = mid;
    else
      hi = mid;
  }
  return lo;
}

void odGeNurbRatCurveDerivs(OdGePoint3d* derivs, int count, const double* wd) {
  if (count <= 0) return;
  double w0 = wd[0];
  if (std::fabs(w0) < 1e-20) w0 = w0 < 0.0 ? -1e-20 : 1e-20;
  const double inv = 1.0 / w0;
  for (int k = 0; k < count; ++k) {
    OdGeVector3d v = derivs[k] - OdGePoint3d::kOrigin;
    for (int i = 1; i <= k; ++i) v -= (derivs[k - i] - OdGePoint3d::kOrigin) * (odGeBinomial(k, i) * wd[i]);
    derivs[k] = OdGePoint3d::kOrigin + v * inv;
  }
}

void odGeNurbRatSurfaceDerivs(OdGePoint3d* S, int count, int ps, const double* W, int ws) {
  if (count <= 0) return;
  const int d = count - 1;
  double w0 = W[0];
  if (std::fabs(w0) < 1e-20) w0 = w0 < 0.0 ? -1e-20 : 1e-20;
  const double inv = 1.0 / w0;
  for (int k = 0; k <= d; ++k) {
    for (int l = 0; l <= d - k; ++l) {
      OdGeVector3d v = S[k * ps + l] - OdGePoint3d::kOrigin;
      S[k * ps + l] = OdGePoint3d::kOrigin;
      for (int i = 0; i <= k; ++i)
        for (int j = 0; j <= l; ++j)
          v -= (S[(k - i) * ps + (l - j)] - OdGePoint3d::kOrigin) *
               (odGeBinomial(k, i) * odGeBinomial(l, j) * W[i * ws + j]);
      S[k * ps + l] = OdGePoint3d::kOrigin + v * inv;
    }
  }
}

int odGeNurbBasisDerivs(double x, int deg, const double* U, int pointCount, double spanTol, int dd, double* ders) {
  const int span = odGeNurbSpanOf(x, deg, U, pointCount, spanTol);
  const int q = deg + 1;
  // Scratch: ndu (q x q), a (2 x q), left, right (q each).
  const size_t need = static_cast<size_t>(q) * q + 4 * static_cast<size_t>(q);
  double local[256];
  std::vector<double> heap;
  double* block = local;
  if (need > 256) {
    heap.assign(need, 0.0);
    block = heap.data();
  } else {
    std::fill(local, local + need, 0.0);
  }
  std::fill(ders, ders + static_cast<size_t>(dd + 1) * q, 0.0);
  double* ndu = block;
  double* a = ndu + static_cast<size_t>(q) * q;
  double* left = a + 2 * static_cast<size_t>(q);
  double* right = left + q;
  auto NDU = [&](int i, int j) -> double& { return ndu[static_cast<size_t>(i) * q + j]; };
  auto A = [&](int i, int j) -> double& { return a[static_cast<size_t>(i) * q + j]; };
  auto D = [&](int k, int j) -> double& { return ders[static_cast<size_t>(k) * q + j]; };
  auto div = [](double num, double den) { return den != 0.0 ? num / den : 0.0; };

  NDU(0, 0) = 1.0;
  for (int j = 1; j <= deg; ++j) {
    left[j] = x - U[span + 1 - j];
    right[j] = U[span + j] - x;
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      NDU(j, r) = right[r + 1] + left[j - r];
      const double temp = div(NDU(r, j - 1), NDU(j, r));
      NDU(r, j) = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    NDU(j, j) = saved;
  }
  for (int j = 0; j <= deg; ++j) D(0, j) = NDU(j, deg);
  for (int r = 0; r <= deg; ++r) {
    int s1 = 0, s2 = 1;
    A(0, 0) = 1.0;
    for (int k = 1; k <= dd; ++k) {
      double dv = 0.0;
      const int rk = r - k, pk = deg - k;
      if (r >= k) {
        A(s2, 0) = div(A(s1, 0), NDU(pk + 1, rk));
        dv = A(s2, 0) * NDU(rk, pk);
      }
      const int j1 = rk >= -1 ? 1 : -rk;
      const int j2 = (r - 1 <= pk) ? k - 1 : deg - r;
      for (int j = j1; j <= j2; ++j) {
        A(s2, j) = div(A(s1, j) - A(s1, j - 1), NDU(pk + 1, rk + j));
        dv += A(s2, j) * NDU(rk + j, pk);
      }
      if (r <= pk) {
        A(s2, k) = div(-A(s1, k - 1), NDU(pk + 1, r));
        dv += A(s2, k) * NDU(r, pk);
      }
      D(k, r) = dv;
      std::swap(s1, s2);
    }
  }
  double f = deg;
  for (int k = 1; k <= dd; ++k) {
    for (int j = 0; j <= deg; ++j) D(k, j) *= f;
    f *= (deg - k);
  }
  return span;
}

bool odGeNurbEvaluate(double x, int d, const double* U, int knotCount, const OdGePoint3d* P, int pointCount,
                      const double* W, int weightCount, double spanTol, OdGeVector3d* out) {
  const long long p = static_cast<long long>(knotCount) - pointCount - 1;
  // Derivative orders are bounded so that a wild count cannot exhaust memory.
  if (p < 1 || p > kOdGeNurbMaxDegree || pointCount < p + 1 || d < 0 || d > 1000 || !out) return false;
  if (weightCount != 0 && weightCount != pointCount) return false;
  const int deg = static_cast<int>(p);
  const int dd = std::min(d, deg);
  const int q = deg + 1;
  // Basis derivatives ((dd + 1) x q), then the homogeneous sums (4 per result).
  const size_t need = static_cast<size_t>(dd + 1) * q + 4 * (static_cast<size_t>(d) + 1);
  double local[256];
  std::vector<double> heap;
  double* block = local;
  if (need > 256) {
    heap.assign(need, 0.0);
    block = heap.data();
  } else {
    std::fill(local, local + need, 0.0);
  }
  double* ders = block;
  double* sums = ders + static_cast<size_t>(dd + 1) * q;
  const int span = odGeNurbBasisDerivs(x, deg, U, pointCount, spanTol, dd, ders);
  auto D = [&](int k, int j) -> double& { return ders[static_cast<size_t>(k) * q + j]; };

  // Sums of the (homogeneous) control points; derivatives above the degree stay 0.
  for (int k = 0; k <= dd; ++k) {
    double sx = 0, sy = 0, sz = 0, sw = 0;
    for (int j = 0; j <= deg; ++j) {
      const int idx = span - deg + j;
      const double w = (W && weightCount) ? W[idx] : 1.0;
      const double b = D(k, j) * w;
      sx += b * P[idx].x;
      sy += b * P[idx].y;
      sz += b * P[idx].z;
      sw += b;
    }
    double* s = sums + 4 * static_cast<size_t>(k);
    s[0] = sx;
    s[1] = sy;
    s[2] = sz;
    s[3] = sw;
  }
  if (W && weightCount) {
    OdGePoint3d pts[8];
    double wd[8];
    std::vector<OdGePoint3d> ptsHeap;
    std::vector<double> wdHeap;
    OdGePoint3d* pp = pts;
    double* ww = wd;
    if (d + 1 > 8) {
      ptsHeap.resize(static_cast<size_t>(d) + 1);
      wdHeap.resize(static_cast<size_t>(d) + 1);
      pp = ptsHeap.data();
      ww = wdHeap.data();
    }
    for (int k = 0; k <= d; ++k) {
      const double* s = sums + 4 * static_cast<size_t>(k);
      pp[k].set(s[0], s[1], s[2]);
      ww[k] = s[3];
    }
    odGeNurbRatCurveDerivs(pp, d + 1, ww);
    for (int k = 0; k <= d; ++k) out[k] = pp[k] - OdGePoint3d::kOrigin;
  } else {
    for (int k = 0; k <= d; ++k) {
      const double* s = sums + 4 * static_cast<size_t>(k);
      out[k].set(s[0], s[1], s[2]);
    }
  }
  return true;
}

void odGeNurbValidateCtrlPts(const OdGePoint3d* pts, int count) {
  for (int i = 0; i < count; ++i) {
    const OdGePoint3d& p = pts[i];
    if (std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z)) fault("Control point %d is NaN", i);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) fault("Control point %d is infinite", i);
    const double d2 = p.x * p.x + p.y * p.y + p.z * p.z;
    if (d2 > 1e38) fault("Control point %d is huge: %0.3g", i, std::sqrt(d2));
  }
}

void odGeNurbValidateWeights(const double* w, int c, double threshold, int flags) {
  if ((flags & kNurbCheckWeightsPresent) && c <= 0) fault("Weights are not present");
  if (flags & kNurbCheckBasic) {
    if (c < 0) fault("Weights vector has negative size: %d", c);
    if (c > 100000000) fault("Weights vector is very large: %d", c);
    for (int i = 0; i < c; ++i) {
      if (std::isnan(w[i])) fault("Weight %d is NaN", i);
      if (!std::isfinite(w[i])) fault("Weight %d is infinite", i);
      if (std::fabs(w[i]) > 1e20) fault("Weight %d is huge: %0.3g", i, w[i]);
    }
  }
  for (int i = 0; i < c; ++i) {
    if (flags & kNurbCheckWeightsPositive) {
      if (!(w[i] > threshold)) fault("Weight %d not positive: %0.3g", i, w[i]);
    } else if ((flags & kNurbCheckWeightsNonNegative) && w[i] < 0.0) {
      fault("Weight %d negative: %0.3g", i, w[i]);
    }
  }
}

void odGeNurbValidateKnots(const double* U, int n, int d, double tol, int flags) {
  if (flags & kNurbCheckBasic) {
    if (static_cast<long long>(n) < 2LL * d + 2) fault("Knots vector has only %d < %d elements", n, 2 * d + 2);
    if (n > 100000000) fault("Knots vector is very large: %d", n);
    for (int i = 0; i < n; ++i) {
      if (std::isnan(U[i])) fault("Knot %d is NaN", i);
      if (!std::isfinite(U[i])) fault("Knot %d is infinite", i);
      if (std::fabs(U[i]) > 1e20) fault("Knot %d is huge: %0.3g", i, U[i]);
    }
  }
  if (flags & kNurbCheckSorted) {
    double mx = -1e100;
    for (int i = 0; i < n; ++i) {
      if (U[i] < mx - tol) fault("Knots are not sorted (%d): %0.3g < %0.3g", i, U[i], mx);
      mx = std::max(mx, U[i]);
    }
  }
  if (flags & (kNurbCheckGroupWidth | kNurbCheckMultOrder | kNurbCheckMultDegree)) {
    int first = 0;
    double mn = n > 0 ? U[0] : 0.0, mxg = mn;
    for (int i = 1; i <= n; ++i) {
      const double v = i < n ? U[i] : 1e100;
      if (i < n && v >= mn - tol && v <= mxg + tol) {
        mn = std::min(mn, v);
        mxg = std::max(mxg, v);
        continue;
      }
      const int end = i;
      if ((flags & kNurbCheckGroupWidth) && mxg - mn > tol)
        fault("Knots group [%d:%d] at %0.3g is too wide: %0.3g > %0.3g", first, end, mn, mxg - mn, tol);
      if ((flags & kNurbCheckMultOrder) && end - first > d + 1)
        fault("Knots group [%d:%d] at %0.3f has multiplicity %d > %d = order", first, end, mn, end - first, d + 1);
      if ((flags & kNurbCheckMultDegree) && first > 0 && end < n && end - first > d)
        fault("Knots group [%d:%d] at %0.3f has multiplicity %d > %d = degree", first, end, mn, end - first, d);
      first = i;
      mn = mxg = v;
    }
  }
  if ((flags & kNurbCheckClamped) && n > 0) {
    for (int side = 0; side < 2; ++side) {
      for (int j = 0; j <= d && j < n; ++j) {
        const double a = side == 0 ? U[j] : U[n - 1 - j];
        const double b = side == 0 ? U[0] : U[n - 1];
        if (std::fabs(a - b) > tol)
          fault("Knots vector at %s not clamped: %0.3g != %0.3g   (diff = %0.3g / %0.3g)", side == 0 ? "start" : "end",
                a, b, std::fabs(a - b), tol);
      }
    }
  }
  if ((flags & kNurbCheckSingular) && n - d - 1 >= 0 && d < n) {
    if (U[n - d - 1] - U[d] <= tol)
      fault("Knots vector is singular: %0.10g = %0.10g   (tol = %0.3g)", U[d], U[n - d - 1], tol);
  }
}

void odGeNurbValidate(const OdGePoint3d* pts, int pointCount, const double* w, int weightCount, const double* U,
                      int knotCount, double tol, int flags) {
  const long long d64 = static_cast<long long>(knotCount) - pointCount - 1;
  const int d = static_cast<int>(std::clamp<long long>(d64, -1000000000LL, 1000000000LL));
  if (flags & kNurbCheckBasic) {
    if (knotCount == 0) fault("Knots are empty");
    if (pointCount == 0) fault("Control points are empty");
    if (d <= 0) fault("Degree is %d", d);
    if (d > kOdGeNurbMaxDegree) fault("Degree is too large: %d > %d", d, kOdGeNurbMaxDegree);
    if (weightCount != 0 && weightCount != pointCount)
      fault("Number of points and weights is different: %d != %d", pointCount, weightCount);
  }
  odGeNurbValidateKnots(U, knotCount, d, tol, flags);
  odGeNurbValidateWeights(w, weightCount, 1e-9, flags);
  odGeNurbValidateCtrlPts(pts, pointCount);
}

namespace {

double pointTolFor(const odGeKnots& knots, int tolMode) {
  double t = odGeGlobalTolerance.pointTolerance();
  if (tolMode == 0) t = knots.tolerance();
  if (tolMode == 1) t = std::sqrt(knots.tolerance());
  return std::max(t, odGeGlobalTolerance.pointTolerance());
}

// Multiplicity of the knot at index i: neighbours within tol of it.
int multAt(const OdGeDoubleArray& U, int i, double tol) {
  const int n = static_cast<int>(U.size());
  int lo = i, hi = i;
  while (lo > 0 && std::fabs(U[lo - 1] - U[i]) <= tol) --lo;
  while (hi + 1 < n && std::fabs(U[hi + 1] - U[i]) <= tol) ++hi;
  return hi - lo + 1;
}

}  // namespace

void odGeNurbRemoveExcessKnots(int p, odGeKnots& knots, OdGePoint3dArray& points, OdGeDoubleArray& weights, bool report,
                               int tolMode) {
  OdGeDoubleArray U = knots.asArray();
  OdGePoint3dArray P = points;
  OdGeDoubleArray W = weights;
  const double tol = knots.tolerance();
  const bool rational = !W.isEmpty();
  const int n = static_cast<int>(P.size());
  if (p < 0 || n <= p || static_cast<int>(U.size()) <= n) return;
  // The domain ends: groups at either end are not interior.
  const double lo = U[p], hi = U[n];
  const double ptol = pointTolFor(knots, tolMode);
  int f = p + 1;
  while (f < static_cast<int>(P.size()) && f < static_cast<int>(U.size())) {
    if (U[f] - lo <= tol) {
      ++f;
      continue;
    }
    if (hi - U[f] <= tol) break;
    int g = multAt(U, f, tol);
    if (g > p) {
      for (int r = 0; r < g - p; ++r) {
        if (f >= static_cast<int>(P.size())) throw OdError_InvalidIndex();
        U.removeAt(f);
        if (report && !P[f - 1].isEqualTo(P[f], OdGeTolerance(ptol, ptol))) odGeErrorFunc(static_cast<OdResult>(480));
        P.removeAt(f - 1);
        if (rational) {
          if (report && std::fabs(W[f - 1] - W[f]) > 1e-10) odGeErrorFunc(static_cast<OdResult>(480));
          W.removeAt(f - 1);
        }
      }
      g = p;
    }
    f += g < 2 ? 1 : g;
  }
  knots = odGeKnots(U, tol);
  points = P;
  weights = W;
}

void odGeNurbLimitCurveMults(int p, odGeKnots& knots, OdGePoint3dArray& points, OdGeDoubleArray& weights, bool report,
                             int tolMode) {
  // Work on copies and commit at the end: a report that throws leaves the
  // caller's data as they were.
  OdGeDoubleArray U = knots.asArray();
  OdGePoint3dArray P = points;
  OdGeDoubleArray W = weights;
  const double tol = knots.tolerance();
  const bool rational = !W.isEmpty();
  auto removeFirst = [&]() {
    if (U.isEmpty() || P.isEmpty()) throw OdError_InvalidIndex();
    U.removeAt(0);
    P.removeAt(0);
    if (rational) W.removeAt(0);
  };
  auto removeLast = [&]() {
    if (U.isEmpty() || P.isEmpty()) throw OdError_InvalidIndex();
    U.removeLast();
    P.removeLast();
    if (rational) W.removeLast();
  };
  if (p < 0 || static_cast<int>(U.size()) <= p) return;
  // Start group: every knot up to the last one equal to U[p] counts.
  {
    const double s = U[p];
    int e = p;
    while (e + 1 < static_cast<int>(U.size()) && std::fabs(U[e + 1] - s) <= tol) ++e;
    int m = multAt(U, p, tol);
    if (m >= p + 1 && m < e + 1) m = e + 1;
    if (m > p + 1) {
      for (int i = 0; i < m - p - 1; ++i) removeFirst();
      for (int i = 0; i <= p && i < static_cast<int>(U.size()); ++i) U[i] = s;
    }
  }
  // End group.
  {
    const int c = static_cast<int>(U.size());
    if (c - p - 1 >= 0) {
      const int idx = c - p - 1;
      const double s = U[idx];
      int l = multAt(U, idx, tol);
      int k = idx;
      for (int i = idx + 1; i < c; ++i)
        if (std::fabs(U[i] - s) <= tol) k = i;
      bool leave = false;
      if (k < c - 1) {
        if (l < p + 1)
          leave = true;
        else
          l += c - 1 - k;
      }
      if (!leave && l > p + 1) {
        for (int i = 0; i < l - p - 1; ++i) removeLast();
        const int c2 = static_cast<int>(U.size());
        for (int i = std::max(0, c2 - p - 1); i < c2; ++i) U[i] = s;
      }
    }
  }
  // Interior groups above the degree.
  odGeKnots K(U, tol);
  odGeNurbRemoveExcessKnots(p, K, P, W, report, tolMode);
  U = K.asArray();
  knots = odGeKnots(U, tol);
  points = P;
  weights = W;
}

bool odGeNurbTrimCurve(int p, odGeKnots& knots, OdGePoint3dArray& points, OdGeDoubleArray& weights, double lo,
                       double hi) {
  const int n = static_cast<int>(points.size());
  const int m = knots.length();
  if (p < 1 || n < p + 1 || m != n + p + 1) return false;
  const double tol = knots.tolerance();
  const double start = knots[p], end = knots[n];
  if (std::fabs(lo - start) <= tol && std::fabs(hi - end) <= tol && knots[0] == start && knots[m - 1] == end)
    return true;
  if (!(lo < hi) || lo < start - tol || hi > end + tol) return false;
  const bool rational = !weights.isEmpty();
  if (rational && static_cast<int>(weights.size()) != n) return false;
  // The clamped knots of [lo, hi] (ends kept as given, interior knots more
  // than tol inside), the control points by the shared blossom cutter.
  std::vector<double> T(static_cast<size_t>(p) + 1, lo);
  for (int i = p + 1; i < n; ++i)
    if (knots[i] > lo + tol && knots[i] < hi - tol) T.push_back(knots[i]);
  T.insert(T.end(), static_cast<size_t>(p) + 1, hi);
  std::vector<OdGeNurbHomPoint> src(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double w = rational ? weights[i] : 1.0;
    src[i] = {points[i].x * w, points[i].y * w, points[i].z * w, w};
  }
  const int nq = static_cast<int>(T.size()) - p - 1;
  std::vector<OdGeNurbHomPoint> Q(static_cast<size_t>(nq));
  if (!odGeNurbCutLines(knots.getPtr(), m, p, T, src, 1, 0, 1, Q, 1, 0)) return false;
  OdGeDoubleArray newU;
  OdGePoint3dArray newP;
  OdGeDoubleArray newW;
  for (double t : T) newU.append(t);
  for (const OdGeNurbHomPoint& h : Q) {
    const double w = h.w != 0.0 ? h.w : 1.0;
    newP.append(OdGePoint3d(h.x / w, h.y / w, h.z / w));
    if (rational) newW.append(h.w);
  }
  knots = odGeKnots(newU, tol);
  points = newP;
  weights = newW;
  return true;
}

void odGeNurbMergeKnots(const double* a, int na, const double* b, int nb, OdGeDoubleArray& out) {
  int i = 0, j = 0;
  while (i < na || j < nb) {
    if (j >= nb || (i < na && a[i] <= b[j]))
      out.append(a[i++]);
    else
      out.append(b[j++]);
  }
  std::sort(out.begin(), out.end());
}

bool odGeNurbRefineCurveKnots(int p, OdGeDoubleArray& U, OdGePoint3dArray& P, OdGeDoubleArray& W,
                              const OdGeDoubleArray& X, const OdGeIntArray& M, double tol) {
  if (X.size() != M.size()) return false;
  const int np = static_cast<int>(P.size());  // n + 1
  if (p < 1 || np < p + 1 || static_cast<int>(U.size()) != np + p + 1) return false;
  const bool rational = !W.isEmpty();
  if (rational && static_cast<int>(W.size()) != np) return false;
  const double start = U[p], end = U[np];
  const int count = static_cast<int>(U.size());
  std::vector<double> list;
  for (unsigned i = 0; i < X.size(); ++i) {
    const double x = X[i];
    if (!(start <= x && x <= end)) continue;
    int span = 0, s = 0;
    odGeNurbFindSpanMult(x, p, U.getPtr(), count, span, s, tol);
    if (s >= p + 1) continue;
    const int cap = (std::fabs(x - start) < tol || std::fabs(x - end) < tol) ? p + 1 : p;
    const int times = std::min(cap - s, M[i]);
    for (int k = 0; k < times; ++k) list.push_back(x);
  }
  std::sort(list.begin(), list.end());
  if (list.empty()) return true;
  const int r = static_cast<int>(list.size()) - 1;
  const int n = np - 1;
  const int a = odGeNurbSpanOf(list[0], p, U.getPtr(), np, tol);
  const int b = odGeNurbSpanOf(list[r], p, U.getPtr(), np, tol);
  OdGeDoubleArray Ubar;
  odGeNurbMergeKnots(U.getPtr(), count, list.data(), r + 1, Ubar);
  std::vector<Hom> Pw(static_cast<size_t>(np)), Q(static_cast<size_t>(n + r + 2));
  for (int j = 0; j < np; ++j) Pw[j] = toHom(P[j], rational ? W[j] : 1.0);
  for (int j = 0; j <= a - p; ++j) Q[j] = Pw[j];
  for (int j = b; j <= n; ++j) Q[j + r + 1] = Pw[j];
  int i = b + p, k = b + p + r + 1;
  for (int j = r; j >= 0; --j) {
    while (U[i] >= list[j] && i > p) {
      Q[k - p - 1] = Pw[i - p - 1];
      --k;
      --i;
    }
    Q[k - p - 1] = Q[k - p];
    for (int l = 1; l <= p; ++l) {
      const int ind = k - p + l;
      double alpha = Ubar[k + l] - list[j];
      const double den = Ubar[k + l] - U[i - p + l];
      if (std::fabs(alpha) < tol || den == 0.0) {
        Q[ind - 1] = Q[ind];
      } else {
        alpha /= den;
        const Hom& q0 = Q[ind - 1];
        const Hom& q1 = Q[ind];
        Q[ind - 1] = {alpha * q0.x + (1 - alpha) * q1.x, alpha * q0.y + (1 - alpha) * q1.y,
                      alpha * q0.z + (1 - alpha) * q1.z, alpha * q0.w + (1 - alpha) * q1.w};
      }
    }
    --k;
  }
  OdGePoint3dArray newP;
  OdGeDoubleArray newW;
  for (const Hom& h : Q) {
    const double w = h.w != 0.0 ? h.w : 1.0;
    newP.append(OdGePoint3d(h.x / w, h.y / w, h.z / w));
    if (rational) newW.append(h.w);
  }
  U = Ubar;
  P = newP;
  W = newW;
  return true;
}

namespace {

Hom combine(double a, const Hom& p, double b, const Hom& q) {
  return {a * p.x + b * q.x, a * p.y + b * q.y, a * p.z + b * q.z, a * p.w + b * q.w};
}

}  // namespace

bool odGeNurbElevateCurveDegree(int& p, OdGeDoubleArray& Uin, OdGePoint3dArray& P, OdGeDoubleArray& W, int t) {
  if (t < 1) return false;
  const int np = static_cast<int>(P.size());
  const int m = static_cast<int>(Uin.size()) - 1;
  const bool rational = !W.isEmpty();
  if (p < 1 || np < p + 1 || m + 1 != np + p + 1 || (rational && static_cast<int>(W.size()) != np)) return false;
  if (static_cast<long long>(p) + t > kOdGeNurbMaxDegree) return false;
  const int ph = p + t, ph2 = ph / 2;
  // Elevation coefficients of a Bezier segment.
  std::vector<double> E(static_cast<size_t>(ph + 1) * (p + 1), 0.0);
  auto e = [&](int i, int j) -> double& { return E[static_cast<size_t>(i) * (p + 1) + j]; };
  e(0, 0) = 1.0;
  e(ph, p) = 1.0;
  for (int i = 1; i <= ph2; ++i) {
    const double inv = 1.0 / odGeBinomial(ph, i);
    for (int j = std::max(0, i - t); j <= std::min(p, i); ++j)
      e(i, j) = inv * odGeBinomial(p, j) * odGeBinomial(t, i - j);
  }
  for (int i = ph2 + 1; i <= ph - 1; ++i)
    for (int j = std::max(0, i - t); j <= std::min(p, i); ++j) e(i, j) = e(ph - i, p - j);
  const double* U = Uin.getPtr();
  int s = 0;
  for (int j = p + 1; j <= m - p - 1; ++j)
    if (U[j] != U[j + 1]) ++s;
  const size_t knotCount = static_cast<size_t>(m) + 1 + static_cast<size_t>(t) * (s + 2);
  const size_t pointCount = static_cast<size_t>(np) + static_cast<size_t>(t) * (s + 1);
  std::vector<double> Uh(knotCount + ph + 2, 0.0);
  std::vector<Hom> Qw(pointCount + ph + 2, Hom{0, 0, 0, 0});
  std::vector<Hom> Pw(static_cast<size_t>(np));
  for (int i = 0; i < np; ++i) Pw[i] = toHom(P[i], rational ? W[i] : 1.0);
  std::vector<Hom> bpts(static_cast<size_t>(p) + 1), ebpts(static_cast<size_t>(ph) + 1),
      next(static_cast<size_t>(p) + 1);
  std::vector<double> alfs(static_cast<size_t>(p) + 1, 0.0);

  int mh = ph, kind = ph + 1, r = -1, a = p, b = p + 1, cind = 1;
  double ua = U[0];
  Qw[0] = Pw[0];
  for (int i = 0; i <= ph; ++i) Uh[i] = ua;
  for (int i = 0; i <= p; ++i) bpts[i] = Pw[i];
  while (b < m) {
    int i = b;
    while (b < m && U[b] == U[b + 1]) ++b;
    const int mul = b - i + 1;
    mh += mul + t;
    const double ub = U[b];
    const int oldr = r;
    r = p - mul;
    const int lbz = oldr > 0 ? (oldr + 2) / 2 : 1;
    const int rbz = r > 0 ? ph - (r + 1) / 2 : ph;
    if (r > 0) {
      // Insert ub r times to cut off the Bezier segment.
      const double numer = ub - ua;
      for (int k = p; k > mul; --k) alfs[k - mul - 1] = numer / (U[a + k] - ua);
      for (int j = 1; j <= r; ++j) {
        const int save = r - j, sj = mul + j;
        for (int k = p; k >= sj; --k) bpts[k] = combine(alfs[k - sj], bpts[k], 1.0 - alfs[k - sj], bpts[k - 1]);
        next[save] = bpts[p];
      }
    }
    for (int ii = lbz; ii <= ph; ++ii) {
      Hom sum{0, 0, 0, 0};
      for (int j = std::max(0, ii - t); j <= std::min(p, ii); ++j) sum = combine(1.0, sum, e(ii, j), bpts[j]);
      ebpts[ii] = sum;
    }
    if (oldr > 1) {
      // Remove the knot ua inserted for the previous segment.
      int first = kind - 2, last = kind;
      const double den = ub - ua;
      const double bet = (ub - Uh[kind - 1]) / den;
      for (int tr = 1; tr < oldr; ++tr) {
        int ii = first, j = last, kj = j - kind + 1;
        while (j - ii > tr) {
          if (ii < cind) {
            const double alf = (ub - Uh[ii]) / (ua - Uh[ii]);
            Qw[ii] = combine(alf, Qw[ii], 1.0 - alf, Qw[ii - 1]);
          }
          if (j >= lbz) {
            if (j - tr <= kind - ph + oldr) {
              const double gam = (ub - Uh[j - tr]) / den;
              ebpts[kj] = combine(gam, ebpts[kj], 1.0 - gam, ebpts[kj + 1]);
            } else {
              ebpts[kj] = combine(bet, ebpts[kj], 1.0 - bet, ebpts[kj + 1]);
            }
          }
          ++ii;
          --j;
          --kj;
        }
        --first;
        ++last;
      }
    }
    if (a != p)
      for (int ii = 0; ii < ph - oldr; ++ii) Uh[kind++] = ua;
    for (int j = lbz; j <= rbz; ++j) Qw[cind++] = ebpts[j];
    if (b < m) {
      for (int j = 0; j < r; ++j) bpts[j] = next[j];
      for (int j = std::max(r, 0); j <= p; ++j) bpts[j] = Pw[b - p + j];
      a = b;
      ++b;
      ua = ub;
    } else {
      for (int ii = 0; ii <= ph; ++ii) Uh[kind + ii] = ub;
    }
  }
  const int nh = mh - ph - 1;  // index of the last point
  OdGeDoubleArray newU;
  for (int i = 0; i <= nh + ph + 1; ++i) newU.append(Uh[i]);
  OdGePoint3dArray newP;
  OdGeDoubleArray newW;
  for (int i = 0; i <= nh; ++i) {
    const Hom& h = Qw[i];
    const double w = h.w != 0.0 ? h.w : 1.0;
    newP.append(OdGePoint3d(h.x / w, h.y / w, h.z / w));
    if (rational) newW.append(h.w);
  }
  Uin = newU;
  P = newP;
  W = newW;
  p = ph;
  return true;
}

// ---------------------------------------------------------------- surfaces

bool odGeNurbEvaluateSurface(double u, double v, int n, const double* U, int nku, const double* V, int nkv,
                             const OdGePoint3d* P, int nu, int nv, const double* W, int wc, double tolU, double tolV,
                             OdGeVector3d* out) {
  if (!out || !U || !V || !P || n < 0 || n > 100) return false;
  const long long pu64 = static_cast<long long>(nku) - nu - 1, pv64 = static_cast<long long>(nkv) - nv - 1;
  if (pu64 < 1 || pu64 > kOdGeNurbMaxDegree || pv64 < 1 || pv64 > kOdGeNurbMaxDegree) return false;
  if (nu < pu64 + 1 || nv < pv64 + 1) return false;
  const long long total = static_cast<long long>(nu) * nv;
  if (wc != 0 && (wc != total || !W)) return false;
  const int pu = static_cast<int>(pu64), pv = static_cast<int>(pv64);
  const int du = std::min(n, pu), dv = std::min(n, pv);
  std::vector<double> Nu(static_cast<size_t>(du + 1) * (pu + 1)), Nv(static_cast<size_t>(dv + 1) * (pv + 1));
  const int su = odGeNurbBasisDerivs(u, pu, U, nu, tolU, du, Nu.data());
  const int sv = odGeNurbBasisDerivs(v, pv, V, nv, tolV, dv, Nv.data());
  const int s = n + 1;
  // Homogeneous sums, four doubles per entry.
  std::vector<double> H(static_cast<size_t>(4) * s * s, 0.0);
  for (int l = 0; l <= dv; ++l) {
    for (int i = 0; i <= pu; ++i) {
      double t[4] = {0, 0, 0, 0};
      const size_t row = static_cast<size_t>(su - pu + i) * nv;
      for (int j = 0; j <= pv; ++j) {
        const size_t idx = row + (sv - pv + j);
        const double w = wc ? W[idx] : 1.0;
        const double b = Nv[static_cast<size_t>(l) * (pv + 1) + j] * w;
        t[0] += b * P[idx].x;
        t[1] += b * P[idx].y;
        t[2] += b * P[idx].z;
        t[3] += b;
      }
      for (int k = 0; k <= std::min(du, n - l); ++k) {
        const double a = Nu[static_cast<size_t>(k) * (pu + 1) + i];
        double* h = &H[4 * (static_cast<size_t>(k) * s + l)];
        for (int c = 0; c < 4; ++c) h[c] += a * t[c];
      }
    }
  }
  if (wc) {
    std::vector<OdGePoint3d> S(static_cast<size_t>(s) * s);
    std::vector<double> Wd(static_cast<size_t>(s) * s);
    for (size_t e = 0; e < S.size(); ++e) {
      S[e].set(H[4 * e], H[4 * e + 1], H[4 * e + 2]);
      Wd[e] = H[4 * e + 3];
    }
    odGeNurbRatSurfaceDerivs(S.data(), s, s, Wd.data(), s);
    for (int k = 0; k <= n; ++k)
      for (int l = 0; l <= n; ++l)
        out[k * s + l] = k + l <= n ? S[static_cast<size_t>(k) * s + l] - OdGePoint3d::kOrigin : OdGeVector3d();
  } else {
    for (int k = 0; k <= n; ++k)
      for (int l = 0; l <= n; ++l) {
        const double* h = &H[4 * (static_cast<size_t>(k) * s + l)];
        out[k * s + l] = k + l <= n ? OdGeVector3d(h[0], h[1], h[2]) : OdGeVector3d();
      }
  }
  return true;
}

namespace {

// The net is consistent with its degrees and knot counts.
bool netConsistent(int pu, int pv, int nu, int nv, int knotCountU, int knotCountV, int pointCount, int weightCount) {
  if (pu < 1 || pv < 1 || pu > kOdGeNurbMaxDegree || pv > kOdGeNurbMaxDegree) return false;
  if (nu < pu + 1 || nv < pv + 1) return false;
  if (static_cast<long long>(knotCountU) != static_cast<long long>(nu) + pu + 1) return false;
  if (static_cast<long long>(knotCountV) != static_cast<long long>(nv) + pv + 1) return false;
  const long long total = static_cast<long long>(nu) * nv;
  if (pointCount != total) return false;
  return weightCount == 0 || weightCount == total;
}

// The parameters to insert (sorted), by the caps of the domain ends and the
// multiplicities already present.
void insertionList(int p, const double* U, int count, int np, const OdGeDoubleArray& X, const OdGeIntArray& M,
                   double tol, std::vector<double>& list) {
  if (p >= count || np >= count) throw OdError_InvalidIndex();
  const double start = U[p], end = U[np];
  for (unsigned i = 0; i < X.size(); ++i) {
    const double x = X[i];
    if (!(start <= x && x <= end)) continue;
    int span = 0, s = 0;
    odGeNurbFindSpanMult(x, p, U, count, span, s, tol);
    if (s >= p + 1) continue;
    const int cap = (std::fabs(x - start) < tol || std::fabs(x - end) < tol) ? p + 1 : p;
    const int times = std::min(cap - s, M[i]);
    for (int k = 0; k < times; ++k) list.push_back(x);
  }
  std::sort(list.begin(), list.end());
}

Hom homAt(const OdGePoint3dArray& P, const OdGeDoubleArray& W, size_t idx) {
  return toHom(P[static_cast<unsigned>(idx)], W.isEmpty() ? 1.0 : W[static_cast<unsigned>(idx)]);
}

void storeHom(const Hom& h, OdGePoint3dArray& P, OdGeDoubleArray& W, bool rational) {
  const double w = h.w != 0.0 ? h.w : 1.0;
  P.append(OdGePoint3d(h.x / w, h.y / w, h.z / w));
  if (rational) W.append(h.w);
}

}  // namespace

bool odGeNurbRefineSurfaceKnots(int pu, int pv, OdGeDoubleArray& knotsU, OdGeDoubleArray& knotsV,
                                OdGePoint3dArray& points, OdGeDoubleArray& weights, const OdGeDoubleArray& X,
                                const OdGeIntArray& M, int& nu, int& nv, bool alongU, double tol) {
  if (X.size() != M.size()) return false;
  if (!netConsistent(pu, pv, nu, nv, static_cast<int>(knotsU.size()), static_cast<int>(knotsV.size()),
                     static_cast<int>(points.size()), static_cast<int>(weights.size())))
    return false;
  const int p = alongU ? pu : pv;
  OdGeDoubleArray& Uk = alongU ? knotsU : knotsV;
  const int np = alongU ? nu : nv, other = alongU ? nv : nu;
  const int count = static_cast<int>(Uk.size());
  const double* U = Uk.getPtr();
  std::vector<double> list;
  insertionList(p, U, count, np, X, M, tol, list);
  if (list.empty()) return true;
  const int r = static_cast<int>(list.size()) - 1;
  const int n = np - 1;
  const int a = odGeNurbSpanOf(list[0], p, U, np, tol);
  const int b = odGeNurbSpanOf(list[r], p, U, np, tol);
  OdGeDoubleArray Ubar;
  odGeNurbMergeKnots(U, count, list.data(), r + 1, Ubar);

  // The recurrence depends on the knots only: record it once as a program of
  // copies and combinations, then run it on every line of the net.
  struct Op {
    int kind;  // 0: Q[dst] = P[src]; 1: Q[dst] = Q[src]; 2: Q[dst] = alpha Q[dst] + (1 - alpha) Q[src]
    int dst, src;
    double alpha;
  };
  std::vector<Op> program;
  {
    int i = b + p, k = b + p + r + 1;
    for (int j = r; j >= 0; --j) {
      while (U[i] >= list[j] && i > p) {
        program.push_back({0, k - p - 1, i - p - 1, 0.0});
        --k;
        --i;
      }
      program.push_back({1, k - p - 1, k - p, 0.0});
      for (int l = 1; l <= p; ++l) {
        const int ind = k - p + l;
        double alpha = Ubar[k + l] - list[j];
        const double den = Ubar[k + l] - U[i - p + l];
        if (std::fabs(alpha) >= tol) alpha = den != 0.0 ? alpha / den : 0.0;
        if (std::fabs(alpha) < tol)
          program.push_back({1, ind - 1, ind, 0.0});
        else
          program.push_back({2, ind - 1, ind, alpha});
      }
      --k;
    }
  }
  const bool rational = !weights.isEmpty();
  const int newNp = np + r + 1;
  std::vector<Hom> result(static_cast<size_t>(newNp) * other);
  std::vector<Hom> Pw(static_cast<size_t>(np)), Q(static_cast<size_t>(newNp));
  for (int line = 0; line < other; ++line) {
    for (int e = 0; e < np; ++e) {
      const size_t idx = alongU ? static_cast<size_t>(e) * nv + line : static_cast<size_t>(line) * nv + e;
      Pw[e] = homAt(points, weights, idx);
    }
    for (int j = 0; j <= a - p; ++j) Q[j] = Pw[j];
    for (int j = b; j <= n; ++j) Q[j + r + 1] = Pw[j];
    for (const Op& op : program) {
      if (op.kind == 0)
        Q[op.dst] = Pw[op.src];
      else if (op.kind == 1)
        Q[op.dst] = Q[op.src];
      else
        Q[op.dst] = combine(op.alpha, Q[op.dst], 1.0 - op.alpha, Q[op.src]);
    }
    for (int e = 0; e < newNp; ++e) {
      const size_t idx = alongU ? static_cast<size_t>(e) * nv + line : static_cast<size_t>(line) * newNp + e;
      result[idx] = Q[e];
    }
  }
  OdGePoint3dArray newP;
  OdGeDoubleArray newW;
  for (const Hom& h : result) storeHom(h, newP, newW, rational);
  Uk = Ubar;
  points = newP;
  weights = newW;
  (alongU ? nu : nv) = newNp;
  return true;
}

bool odGeNurbTrimSurface(int pu, int pv, int& nu, int& nv, odGeKnots& knotsU, odGeKnots& knotsV,
                         OdGePoint3dArray& points, OdGeDoubleArray& weights, double u0, double u1, double v0,
                         double v1) {
  if (!netConsistent(pu, pv, nu, nv, knotsU.length(), knotsV.length(), static_cast<int>(points.size()),
                     static_cast<int>(weights.size())))
    return false;
  // The light surface's cut over a view of the arrays; the result is copied
  // back only when the cut made a new net.
  OdGeLightNurbSurface view;
  try {
    view.setView(knotsU.getPtr(), knotsU.length(), knotsV.getPtr(), knotsV.length(), points.getPtr(), nu, nv,
                 weights.isEmpty() ? nullptr : weights.getPtr(), static_cast<int>(weights.size()));
  } catch (const OdError&) {
    return false;
  }
  OdGeLightNurbSurface piece;
  piece.allocator = &g_geMallocAllocator;
  const double box[4] = {u0, u1, v0, v1};
  if (!view.cut(box, piece, true, knotsU.tolerance(), knotsV.tolerance())) return false;
  if (!piece.allocator) return true;  // the whole clamped net: nothing to change
  OdGeDoubleArray U, V, W;
  OdGePoint3dArray P;
  try {
    for (int i = 0; i < piece.uKnotCount; ++i) U.append(piece.uKnots[i]);
    for (int i = 0; i < piece.vKnotCount; ++i) V.append(piece.vKnots[i]);
    const int total = piece.uCount * piece.vCount;
    for (int i = 0; i < total; ++i) P.append(piece.points[i]);
    for (int i = 0; i < piece.weightCount; ++i) W.append(piece.weights[i]);
  } catch (...) {
    piece.clear();
    throw;
  }
  knotsU = odGeKnots(U, knotsU.tolerance());
  knotsV = odGeKnots(V, knotsV.tolerance());
  points = P;
  weights = W;
  nu = piece.uCount;
  nv = piece.vCount;
  piece.clear();
  return true;
}

void odGeNurbLimitSurfaceMults(int pu, int pv, int& nu, int& nv, odGeKnots& knotsU, odGeKnots& knotsV,
                               OdGePoint3dArray& points, OdGeDoubleArray& weights) {
  if (!netConsistent(pu, pv, nu, nv, knotsU.length(), knotsV.length(), static_cast<int>(points.size()),
                     static_cast<int>(weights.size())))
    return;
  OdGeDoubleArray U = knotsU.asArray(), V = knotsV.asArray();
  const double tolU = knotsU.tolerance(), tolV = knotsV.tolerance();
  // The net as rows of points (and weights) for the edits.
  const bool rational = !weights.isEmpty();
  std::vector<std::vector<OdGePoint3d>> rows(static_cast<size_t>(nu));
  std::vector<std::vector<double>> wrows(static_cast<size_t>(nu));
  for (int i = 0; i < nu; ++i)
    for (int j = 0; j < nv; ++j) {
      rows[i].push_back(points[static_cast<unsigned>(i * nv + j)]);
      wrows[i].push_back(rational ? weights[static_cast<unsigned>(i * nv + j)] : 1.0);
    }
  auto surplusAtStart = [](const OdGeDoubleArray& K, int p, double tol) {
    int span = 0, mult = 0;
    odGeNurbFindSpanMult(K[p], p, K.getPtr(), static_cast<int>(K.size()), span, mult, tol);
    return mult > p + 1 ? mult - p - 1 : 0;
  };
  // 1. u start.
  for (int c = surplusAtStart(U, pu, tolU); c > 0 && rows.size() > 1; --c) {
    U.removeAt(0);
    rows.erase(rows.begin());
    wrows.erase(wrows.begin());
  }
  // 2. v start.
  for (int c = surplusAtStart(V, pv, tolV); c > 0 && !rows.empty() && rows[0].size() > 1; --c) {
    V.removeAt(0);
    for (size_t i = rows.size(); i-- > 0;) {
      rows[i].erase(rows[i].begin());
      wrows[i].erase(wrows[i].begin());
    }
  }
  // 3-4. Ends: the first over-full group after the start group ends the direction.
  auto endCount = [](OdGeDoubleArray& K, int p, double tol) {
    const int c = static_cast<int>(K.size());
    int first = p + 1;
    while (first < c) {
      int last = first;
      while (last + 1 < c && K[last + 1] - K[first] <= tol) ++last;
      if (last - first + 1 > p) {
        const int keep = first + p + 1;
        if (keep < c) K.setLogicalLength(keep);
        return static_cast<int>(K.size()) - p - 1;
      }
      first = last + 1;
    }
    return c - p - 1;
  };
  const int newNu = endCount(U, pu, tolU);
  if (newNu >= 1 && newNu < static_cast<int>(rows.size())) {
    rows.resize(static_cast<size_t>(newNu));
    wrows.resize(static_cast<size_t>(newNu));
  }
  const int newNv = endCount(V, pv, tolV);
  for (size_t i = 0; i < rows.size(); ++i)
    if (newNv >= 1 && newNv < static_cast<int>(rows[i].size())) {
      rows[i].resize(static_cast<size_t>(newNv));
      wrows[i].resize(static_cast<size_t>(newNv));
    }
  OdGePoint3dArray newP;
  OdGeDoubleArray newW;
  for (size_t i = 0; i < rows.size(); ++i)
    for (size_t j = 0; j < rows[i].size(); ++j) {
      newP.append(rows[i][j]);
      if (rational) newW.append(wrows[i][j]);
    }
  nu = static_cast<int>(rows.size());
  nv = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  knotsU = odGeKnots(U, tolU);
  knotsV = odGeKnots(V, tolV);
  points = newP;
  weights = newW;
}

bool odGeNurbElevateSurfaceDegree(bool alongU, int t, int& degree, int otherCount, OdGePoint3dArray& points,
                                  OdGeDoubleArray& weights, OdGeDoubleArray& knots) {
  if (t < 1 || otherCount < 1) return false;
  const int total = static_cast<int>(points.size());
  if (total % otherCount != 0) return false;
  const int np = total / otherCount;
  const bool rational = !weights.isEmpty();
  if (rational && static_cast<int>(weights.size()) != total) return false;
  // Each line along the direction is elevated with the same knots, so every
  // line comes back with the same new knots and count.
  std::vector<OdGePoint3dArray> linesP(static_cast<size_t>(otherCount));
  std::vector<OdGeDoubleArray> linesW(static_cast<size_t>(otherCount));
  OdGeDoubleArray newKnots;
  int newDegree = degree;
  for (int line = 0; line < otherCount; ++line) {
    OdGePoint3dArray lp;
    OdGeDoubleArray lw;
    for (int e = 0; e < np; ++e) {
      const unsigned idx = static_cast<unsigned>(alongU ? e * otherCount + line : line * np + e);
      lp.append(points[idx]);
      if (rational) lw.append(weights[idx]);
    }
    int p = degree;
    OdGeDoubleArray k = knots;
    if (!odGeNurbElevateCurveDegree(p, k, lp, lw, t)) return false;
    linesP[line] = lp;
    linesW[line] = lw;
    newKnots = k;
    newDegree = p;
  }
  const int newNp = static_cast<int>(linesP[0].size());
  OdGePoint3dArray newP;
  OdGeDoubleArray newW;
  newP.resize(static_cast<unsigned>(newNp * otherCount));
  if (rational) newW.resize(static_cast<unsigned>(newNp * otherCount));
  for (int line = 0; line < otherCount; ++line)
    for (int e = 0; e < newNp; ++e) {
      const unsigned idx = static_cast<unsigned>(alongU ? e * otherCount + line : line * newNp + e);
      newP[idx] = linesP[line][static_cast<unsigned>(e)];
      if (rational) newW[idx] = linesW[line][static_cast<unsigned>(e)];
    }
  points = newP;
  weights = newW;
  knots = newKnots;
  degree = newDegree;
  return true;
}

void odGeNurbSplitRows(int q, int r, double u, const double* window, int rowCount, const OdGePoint3d* in,
                       const double* inW, int inStride, int inRowStride, OdGePoint3d* left, double* leftW,
                       int leftStride, int leftRowStride, OdGePoint3d* right, double* rightW, int rightStride,
                       int rightRowStride) {
  if (r < 0 || q < 1 || rowCount <= 0 || !in || !left || !right || !window) return;
  std::vector<double> alpha(static_cast<size_t>(r + 1) * (r + 1), 0.0);
  for (int i = 1; i <= r; ++i)
    for (int j = i; j <= r; ++j) {
      const double den = window[j + q - i] - window[j];
      alpha[static_cast<size_t>(i) * (r + 1) + j] = den != 0.0 ? (u - window[j]) / den : 0.0;
    }
  std::vector<Hom> R(static_cast<size_t>(r) + 1);
  const bool rational = inW != nullptr;
  auto put = [&](const Hom& h, OdGePoint3d* pts, double* ws, int at) {
    const double w = rational && h.w != 0.0 ? h.w : 1.0;
    pts[at] = OdGePoint3d(h.x / w, h.y / w, h.z / w);
    if (rational && ws) ws[at] = h.w;
  };
  for (int row = 0; row < rowCount; ++row) {
    for (int j = 0; j <= r; ++j)
      R[j] = toHom(in[static_cast<size_t>(j) * inStride], rational ? inW[static_cast<size_t>(j) * inStride] : 1.0);
    put(R[0], left, leftW, 0);
    put(R[r], right, rightW, r * rightStride);
    for (int i = 1; i <= r; ++i) {
      for (int j = r; j >= i; --j) {
        const double a = alpha[static_cast<size_t>(i) * (r + 1) + j];
        R[j] = combine(a, R[j], 1.0 - a, R[j - 1]);
      }
      put(R[i], left, leftW, i * leftStride);
      put(R[r], right, rightW, (r - i) * rightStride);
    }
    in += inRowStride;
    if (inW) inW += inRowStride;
    left += leftRowStride;
    if (leftW) leftW += leftRowStride;
    right += rightRowStride;
    if (rightW) rightW += rightRowStride;
  }
}
