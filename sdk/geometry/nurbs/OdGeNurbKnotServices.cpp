#include "sdk/geometry/nurbs/internal/OdGeNurbKnotServices.h"

#include <algorithm>
#include <cmath>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/internal/OdGeCodedError.h"
#include "sdk/geometry/base/internal/OdGePeriodicReduce.h"

namespace {

int spanOf(double x, int p, const double* U, int count) {
  const int last = count - p - 1 - 1;  // m - p - 1 with m = count - 1
  if (last < p) return p;
  if (!(x >= U[p + 1])) return p;
  // Upper bound over U[p + 1 .. last]: the first index whose knot exceeds x.
  int lo = p + 1, hi = last + 1;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (U[mid] <= x)
      lo = mid + 1;
    else
      hi = mid;
  }
  return std::min(lo - 1, last);
}

[[noreturn]] void failNearest() {
  odGeThrowCodedError(eInvalidInput, "Failed to find closest control point");
}

double estimate(const double* U, int count, int n, int index) {
  const int q = count - n;
  const double lo = U[q - 1], hi = U[n];
  const double margin = (hi - lo) * 0.01;
  const double t = (U[(q + 1) / 2 + index] + U[q / 2 + index]) / 2.0;
  return std::min(std::max(t, lo + margin), hi - margin);
}

int nearestIndex(const OdGePoint3d* P, int n, const OdGePoint3d& X) {
  int best = -1;
  double bestD = 1e300;
  for (int i = 0; i < n; ++i) {
    const double d = (P[i] - X).lengthSqrd();
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  return best;
}

}  // namespace

int odGeNurbFindSpan(double u, int p, const double* U, int count, double offset, bool periodic) {
  if (periodic) {
    const double a = U[p], b = U[count - p - 1];
    if (b - a > 1e-50) u = odGePeriodicReduce(u, (a + b) / 2.0, b - a);
  }
  return spanOf(u + offset, p, U, count);
}

void odGeNurbFindSpanMult(double u, int p, const double* U, int count, int& span, int& mult, double tol) {
  span = spanOf(u + tol, p, U, count);
  mult = 0;
  if (span + 1 < count && u + tol >= U[span + 1]) {
    for (int k = span + 1; k < count && std::fabs(U[k] - u) <= tol; ++k) ++mult;
  } else {
    for (int k = span; k >= 0 && std::fabs(U[k] - u) <= tol; --k) ++mult;
  }
}

bool odGeNurbEndSpans(double start, double end, int p, const double* U, int count, int& startIndex, int& startMult,
                      int& endIndex, int& endMult, double tol) {
  int s0 = 0, m0 = 0, s1 = 0, m1 = 0;
  odGeNurbFindSpanMult(start, p, U, count, s0, m0, tol);
  odGeNurbFindSpanMult(end, p, U, count, s1, m1, tol);
  startIndex = s0 + 1;
  startMult = std::fabs(start - U[p]) <= tol ? std::min(m0, p) : m0;
  if (std::fabs(end - U[count - p - 1]) <= tol) {
    endMult = std::min(m1, p);
    endIndex = s1 + 1 + std::min(m1, p);
  } else {
    endMult = m1;
    endIndex = s1 + 1;
  }
  return true;
}

bool odGeNurbIsClamped(const double* U, int count, int p, double tol) {
  if (p <= 0) return true;
  if (count < p + 1) return false;
  for (int i = 0; i < p; ++i) {
    if (!(std::fabs(U[i] - U[i + 1]) <= tol)) return false;
    if (!(std::fabs(U[count - 1 - i] - U[count - 2 - i]) <= tol)) return false;
  }
  return true;
}

void odGeNurbSpansInRange(int p, const double* U, int count, double start, double end, OdArray<odGeNurbSpanPiece>& out,
                          double tol) {
  for (int i = 0; i <= count - 2 * p - 2; ++i) {
    const double a = U[p + i], b = U[p + i + 1];
    if (b - a <= tol) continue;
    const double s = std::max(a, start), e = std::min(b, end);
    if (e - s >= tol) out.append(odGeNurbSpanPiece{s, e, i});
  }
}

void odGeNurbNormalizeKnots(OdGeDoubleArray& U, int p) {
  if (U.isEmpty()) return;
  const int count = static_cast<int>(U.size());
  if (p < 0 || count - p - 1 < 0 || p >= count) throw OdError_InvalidIndex();
  const double a = U[p], b = U[count - p - 1];
  // A domain of no length cannot be stretched to [0, 1].
  if (!(b - a > 0.0) || !std::isfinite(b - a)) return;
  const double s = 1.0 / (b - a);
  for (double& k : U) k = (k - a) * s;
}

void odGeNurbRemapKnots(OdGeDoubleArray& U, int p, double newStart, double newEnd, double) {
  if (U.isEmpty()) return;
  const int count = static_cast<int>(U.size());
  if (p < 0 || count - p - 1 < 0 || p >= count) throw OdError_InvalidIndex();
  const double a = U[p], b = U[count - p - 1];
  if (!(b - a > 0.0) || !std::isfinite(b - a)) return;
  const double scale = (newEnd - newStart) / (b - a);
  for (double& k : U) k = (k - a) * scale + newStart;
  if (newStart > newEnd) std::reverse(U.begin(), U.end());
}

double odGeNurbSnapToKnot(const double* U, int count, double u, double rel) {
  if (count < 3) return u;
  // The last i in 0..count-3 with U[i + 1] <= u.
  int lo = 1, hi = count - 1;  // upper bound over U[1 .. count - 2]
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (U[mid] <= u)
      lo = mid + 1;
    else
      hi = mid;
  }
  const int i = lo - 2;
  const double tol = rel * (U[count - 1] - U[0]);
  if (i + 1 >= 0 && std::fabs(U[i + 1] - u) <= tol) return U[i + 1];
  if (i + 2 < count && std::fabs(U[i + 2] - u) <= tol) return U[i + 2];
  return u;
}

double odGeNurbNearestCtrlPtParam(const OdGePoint3d* P, int n, const double* U, int count, const OdGePoint3d& X) {
  if (n <= 0 || count - n < 1) failNearest();
  const int i = nearestIndex(P, n, X);
  if (i < 0) failNearest();
  return estimate(U, count, n, i);
}

OdGePoint2d& odGeNurbNearestCtrlPtParams(OdGePoint2d& uv, const OdGePoint3d* P, int nu, int nv, const double* uKnots,
                                         int uCount, const double* vKnots, int vCount, const OdGePoint3d& X) {
  if (nu <= 0 || nv <= 0 || uCount - nu < 1 || vCount - nv < 1) failNearest();
  const int k = nearestIndex(P, nu * nv, X);
  if (k < 0) failNearest();
  uv.x = estimate(uKnots, uCount, nu, k / nv);
  uv.y = estimate(vKnots, vCount, nv, k % nv);
  return uv;
}
