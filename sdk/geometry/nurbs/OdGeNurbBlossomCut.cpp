// Blossom cutting of B-spline control polygons.
#include "sdk/geometry/nurbs/internal/OdGeNurbBlossomCut.h"

#include <algorithm>
#include <cmath>

namespace {

OdGeNurbHomPoint mix(double a, const OdGeNurbHomPoint& p, double b, const OdGeNurbHomPoint& q) {
  return {a * p.x + b * q.x, a * p.y + b * q.y, a * p.z + b * q.z, a * p.w + b * q.w};
}

// The non-empty span [U[k], U[k + 1]] of the domain that holds x; below the
// domain the first non-empty span, above it the last: their polynomials are
// continued outside.
int pieceSpan(const double* U, int nk, int p, double x) {
  const int n = nk - p - 1;
  int k = static_cast<int>(std::upper_bound(U + p, U + n, x) - U) - 1;
  k = std::min(std::max(k, p), n - 1);
  while (k > p && !(U[k] < U[k + 1])) --k;
  while (k < n - 1 && !(U[k] < U[k + 1])) ++k;
  return k;
}

}  // namespace

bool odGeNurbPieceKnots(const double* U, int nk, int p, double& a, double& b, double tol, std::vector<double>& T) {
  const int n = nk - p - 1;
  auto snap = [&](double& x) {
    for (int i = p; i <= n; ++i)
      if (std::fabs(U[i] - x) <= tol) {
        x = U[i];
        return;
      }
  };
  snap(a);
  snap(b);
  if (!(b > a)) return false;
  T.assign(static_cast<size_t>(p) + 1, a);
  for (int i = p + 1; i < n; ++i)
    if (U[i] > a + tol && U[i] < b - tol) T.push_back(U[i]);
  T.insert(T.end(), static_cast<size_t>(p) + 1, b);
  return true;
}

bool odGeNurbCutLines(const double* U, int nk, int p, const std::vector<double>& T,
                      const std::vector<OdGeNurbHomPoint>& src, int alongStride, int lineStride, int lines,
                      std::vector<OdGeNurbHomPoint>& dst, int outAlongStride, int outLineStride) {
  const int N = static_cast<int>(T.size()) - p - 1;
  std::vector<double> alpha(static_cast<size_t>(p) * (p + 1));
  std::vector<OdGeNurbHomPoint> d(static_cast<size_t>(p) + 1);
  for (int i = 0; i < N; ++i) {
    // An output span of length among those point i acts on.
    int l = -1;
    for (int c = std::max(i, p); c <= std::min(i + p, N - 1); ++c)
      if (T[c] < T[c + 1]) {
        l = c;
        break;
      }
    if (l < 0) return false;
    const int k = pieceSpan(U, nk, p, 0.5 * (T[l] + T[l + 1]));
    // de Boor's triangle with one argument per level: level r uses T[i + r].
    for (int r = 1; r <= p; ++r) {
      const double x = T[i + r];
      for (int j = r; j <= p; ++j) {
        const int idx = k - p + j;
        const double den = U[idx + p + 1 - r] - U[idx];
        alpha[static_cast<size_t>(r - 1) * (p + 1) + j] = den != 0.0 ? (x - U[idx]) / den : 0.0;
      }
    }
    for (int line = 0; line < lines; ++line) {
      for (int j = 0; j <= p; ++j)
        d[j] = src[static_cast<size_t>(k - p + j) * alongStride + static_cast<size_t>(line) * lineStride];
      for (int r = 1; r <= p; ++r)
        for (int j = p; j >= r; --j) {
          const double a = alpha[static_cast<size_t>(r - 1) * (p + 1) + j];
          d[j] = mix(1.0 - a, d[j - 1], a, d[j]);
        }
      dst[static_cast<size_t>(i) * outAlongStride + static_cast<size_t>(line) * outLineStride] = d[p];
    }
  }
  return true;
}
