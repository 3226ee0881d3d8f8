#include "OdGeNurbKernels.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "OdError.h"
#include "OdFormat.h"
#include "OdGeError.h"
#include "OdGeNurbKnotServices.h"
#include "OdGeTol.h"
#include "RxObject.h"

namespace {

// An eInvalidInput error whose description is the formatted fault.
class OdGeNurbFaultContext : public OdErrorContext {
 public:
  void set(const std::string& text) { m_text = OdString(text.c_str()); }
  OdString description() const override { return m_text; }
  OdResult code() const override { return eInvalidInput; }

 private:
  OdString m_text;
};

template <class... Args>
[[noreturn]] void fault(const char* format, Args... args) {
  auto ctx = OdRxObjectImpl<OdGeNurbFaultContext>::createObject();
  ctx->set(odFormatNarrow(format, args...));
  throw OdError(ctx.get());
}

// Homogeneous form of a point.
struct Hom {
  double x, y, z, w;
};

Hom toHom(const OdGePoint3d& p, double w) { return {p.x * w, p.y * w, p.z * w, w}; }

}  // namespace

namespace {

const double kBinomialTable[7][7] = {{1, 0, 0, 0, 0, 0, 0},  {1, 1, 0, 0, 0, 0, 0},   {1, 2, 1, 0, 0, 0, 0},
                                     {1, 3, 3, 1, 0, 0, 0},  {1, 4, 6, 4, 1, 0, 0},   {1, 5, 10, 10, 5, 1, 0},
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

bool odGeNurbEvaluate(double x, int d, const double* U, int knotCount, const OdGePoint3d* P, int pointCount,
                      const double* W, int weightCount, double spanTol, OdGeVector3d* out) {
  const long long p = static_cast<long long>(knotCount) - pointCount - 1;
  // Derivative orders are bounded so that a wild count cannot exhaust memory.
  if (p < 1 || p > kOdGeNurbMaxDegree || pointCount < p + 1 || d < 0 || d > 1000 || !out) return false;
  if (weightCount != 0 && weightCount != pointCount) return false;
  const int deg = static_cast<int>(p);
  const int span = odGeNurbSpanOf(x, deg, U, pointCount, spanTol);
  const int dd = std::min(d, deg);

  // Basis functions and their derivatives (triangular table of knot
  // differences, then derivative coefficients).
  const int q = deg + 1;
  // One scratch block: ndu (q x q), a (2 x q), left, right (q each), ders
  // ((dd + 1) x q), then the homogeneous sums (4 per result).
  const size_t need = static_cast<size_t>(q) * q + 4 * static_cast<size_t>(q) +
                      static_cast<size_t>(dd + 1) * q + 4 * (static_cast<size_t>(d) + 1);
  double local[256];
  std::vector<double> heap;
  double* block = local;
  if (need > 256) {
    heap.assign(need, 0.0);
    block = heap.data();
  } else {
    std::fill(local, local + need, 0.0);
  }
  double* ndu = block;
  double* a = ndu + static_cast<size_t>(q) * q;
  double* left = a + 2 * static_cast<size_t>(q);
  double* right = left + q;
  double* ders = right + q;
  double* sums = ders + static_cast<size_t>(dd + 1) * q;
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
  const double ptol = pointTolFor(knots, tolMode);
  int f = p + 1;
  while (f < static_cast<int>(P.size()) && f < static_cast<int>(U.size())) {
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

namespace {

// Inserts u once into the (homogeneous) curve.
void insertKnotOnce(int p, std::vector<double>& U, std::vector<Hom>& Q, double u) {
  const int n = static_cast<int>(Q.size());
  int k = odGeNurbSpanOf(u, p, U.data(), n, 0.0);
  std::vector<Hom> R(static_cast<size_t>(n) + 1);
  for (int i = 0; i <= k - p; ++i) R[i] = Q[i];
  for (int i = k; i < n; ++i) R[i + 1] = Q[i];
  for (int i = std::max(k - p + 1, 1); i <= k; ++i) {
    const double den = U[i + p] - U[i];
    const double al = den != 0.0 ? (u - U[i]) / den : 0.0;
    R[i] = {al * Q[i].x + (1 - al) * Q[i - 1].x, al * Q[i].y + (1 - al) * Q[i - 1].y,
            al * Q[i].z + (1 - al) * Q[i - 1].z, al * Q[i].w + (1 - al) * Q[i - 1].w};
  }
  U.insert(U.begin() + k + 1, u);
  Q.swap(R);
}

int countWithin(const std::vector<double>& U, double u, double tol) {
  int c = 0;
  for (double v : U)
    if (std::fabs(v - u) <= tol) ++c;
  return c;
}

}  // namespace

bool odGeNurbTrimCurve(int p, odGeKnots& knots, OdGePoint3dArray& points, OdGeDoubleArray& weights, double lo,
                       double hi) {
  const int n = static_cast<int>(points.size());
  const int m = knots.length();
  if (p < 1 || n < p + 1 || m != n + p + 1) return false;
  const double tol = knots.tolerance();
  const double start = knots[p], end = knots[n];
  if (std::fabs(lo - start) <= tol && std::fabs(hi - end) <= tol && knots[0] == start && knots[m - 1] == end)
    return true;
  if (!(lo <= hi) || lo < start - tol || hi > end + tol) return false;
  std::vector<double> U(knots.getPtr(), knots.getPtr() + m);
  const bool rational = !weights.isEmpty();
  std::vector<Hom> Q(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) Q[i] = toHom(points[i], rational ? weights[i] : 1.0);
  // Bring both ends to multiplicity p (at most p insertions each).
  for (double u : {lo, hi}) {
    for (int r = countWithin(U, u, tol); r < p; ++r) insertKnotOnce(p, U, Q, u);
  }
  const int nq = static_cast<int>(Q.size());
  const int f = odGeNurbSpanOf(lo, p, U.data(), nq, tol);
  int l = odGeNurbSpanOf(hi, p, U.data(), nq, tol);
  while (l >= 0 && !(U[l] < hi - tol)) --l;
  if (l < 0) throw OdError_InvalidIndex();
  if (f - p < 0 || l < f - p || l >= nq) return false;
  OdGeDoubleArray newU;
  OdGePoint3dArray newP;
  OdGeDoubleArray newW;
  for (int i = 0; i <= p; ++i) newU.append(lo);
  for (int i = f + 1; i <= l; ++i) newU.append(U[i]);
  for (int i = 0; i <= p; ++i) newU.append(hi);
  for (int i = f - p; i <= l; ++i) {
    const Hom& h = Q[i];
    const double w = h.w != 0.0 ? h.w : 1.0;
    newP.append(OdGePoint3d(h.x / w, h.y / w, h.z / w));
    if (rational) newW.append(h.w);
  }
  if (static_cast<int>(newU.size()) != static_cast<int>(newP.size()) + p + 1) return false;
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
    for (int j = std::max(0, i - t); j <= std::min(p, i); ++j) e(i, j) = inv * odGeBinomial(p, j) * odGeBinomial(t, i - j);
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
  std::vector<Hom> bpts(static_cast<size_t>(p) + 1), ebpts(static_cast<size_t>(ph) + 1), next(static_cast<size_t>(p) + 1);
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
