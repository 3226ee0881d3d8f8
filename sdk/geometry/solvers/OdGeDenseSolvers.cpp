#include "OdGeDenseSolvers.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "OdGePolynomialRoots.h"
#include "OdGeTol.h"

namespace OdGeDense {

namespace {
constexpr double kEps5 = 1.1102230246251565e-15;

double det3(const double m[9]) {
  return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) + m[2] * (m[3] * m[7] - m[4] * m[6]);
}
}  // namespace

double solveScalar(double a, double b) { return std::fabs(a) > 1e-20 ? b / a : 0.0; }

int pseudoInverseColumn2(const double v[2], double tolerance, double r[2]) {
  const double tol = std::max(tolerance, 1e-20);
  const double s = v[0] * v[0] + v[1] * v[1];
  if (s <= tol * tol) {
    r[0] = r[1] = 0.0;
    return 0;
  }
  r[0] = v[0] / s;
  r[1] = v[1] / s;
  return 1;
}

double solveLeastSquares3x1(const OdGeVector3d& v, const OdGeVector3d& w) {
  const double s = v.lengthSqrd();
  return s > 1e-40 ? v.dotProduct(w) / s : 0.0;
}

void solve2x2(const double m[4], const double b[2], double x[2]) {
  const double s = m[0] * m[0] + m[1] * m[1] + m[2] * m[2] + m[3] * m[3];
  if (s <= 1e-40) {
    x[0] = x[1] = 0.0;
    return;
  }
  const double det = m[0] * m[3] - m[1] * m[2];
  if (std::fabs(det) <= s * kEps5) {
    x[0] = (m[0] * b[0] + m[2] * b[1]) / s;
    x[1] = (m[1] * b[0] + m[3] * b[1]) / s;
    return;
  }
  x[0] = (m[3] * b[0] - m[1] * b[1]) / det;
  x[1] = (m[0] * b[1] - m[2] * b[0]) / det;
}

int pseudoInverse3x2(const OdGeVector3d& c1, const OdGeVector3d& c2, double tolerance, double relTolerance,
                     OdGeVector3d& r1, OdGeVector3d& r2) {
  r1 = r2 = OdGeVector3d(0, 0, 0);
  const double tol = std::max(tolerance, 1e-20);
  const double s = c1.lengthSqrd() + c2.lengthSqrd();
  if (s <= tol * tol) return 0;
  const double rel = s * std::max(relTolerance, kEps5);
  const OdGeVector3d n = c1.crossProduct(c2);
  const double n2 = n.lengthSqrd();
  if (n2 <= rel * rel) {
    r1 = c1 / s;
    r2 = c2 / s;
    return 1;
  }
  r1 = c2.crossProduct(n) / n2;
  r2 = n.crossProduct(c1) / n2;
  return 2;
}

void solveLeastSquares3x2(const double j[6], const double b[3], double x[2]) {
  double s = 0.0;
  for (int i = 0; i < 6; ++i) s += j[i] * j[i];
  if (s <= 1e-40) {
    x[0] = x[1] = 0.0;
    return;
  }
  const OdGeVector3d c1(j[0], j[2], j[4]), c2(j[1], j[3], j[5]), bv(b[0], b[1], b[2]);
  const OdGeVector3d n = c1.crossProduct(c2);
  const double n2 = n.lengthSqrd();
  if (n2 <= (s * kEps5) * (s * kEps5)) {
    x[0] = c1.dotProduct(bv) / s;
    x[1] = c2.dotProduct(bv) / s;
    return;
  }
  x[0] = c2.crossProduct(n).dotProduct(bv) / n2;
  x[1] = n.crossProduct(c1).dotProduct(bv) / n2;
}

void solveLeastSquares6x2(const double j[12], const double b[6], double x[2]) {
  double m[4] = {0, 0, 0, 0}, r[2] = {0, 0};
  for (int i = 0; i < 6; ++i) {
    const double a0 = j[2 * i], a1 = j[2 * i + 1];
    m[0] += a0 * a0;
    m[1] += a0 * a1;
    m[3] += a1 * a1;
    r[0] += a0 * b[i];
    r[1] += a1 * b[i];
  }
  m[2] = m[1];
  solve2x2(m, r, x);
}

void solve3x3(const double m[9], const double b[3], double x[3]) {
  const double d = det3(m);
  if (!(std::fabs(d) > 1e-100)) {
    x[0] = x[1] = x[2] = 0.0;
    return;
  }
  // Cramer's rule through the cofactors.
  for (int c = 0; c < 3; ++c) {
    double t[9];
    std::copy(m, m + 9, t);
    for (int r = 0; r < 3; ++r) t[3 * r + c] = b[r];
    x[c] = det3(t) / d;
  }
}

namespace {
double det4(const double m[16]) {
  double d = 0.0;
  for (int c = 0; c < 4; ++c) {
    double minor[9];
    int k = 0;
    for (int r = 1; r < 4; ++r)
      for (int cc = 0; cc < 4; ++cc)
        if (cc != c) minor[k++] = m[4 * r + cc];
    d += (c % 2 == 0 ? 1.0 : -1.0) * m[c] * det3(minor);
  }
  return d;
}
}  // namespace

void solve4x4(const double m[16], const double b[4], double x[4]) {
  const double d = det4(m);
  if (!(std::fabs(d) > 1e-100)) {
    std::fill(x, x + 4, 0.0);
    return;
  }
  for (int c = 0; c < 4; ++c) {
    double t[16];
    std::copy(m, m + 16, t);
    for (int r = 0; r < 4; ++r) t[4 * r + c] = b[r];
    x[c] = det4(t) / d;
  }
}

int solveLeastSquares6x6(const double m[36], const double b[6], double x[6]) {
  double a[6][7];
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 6; ++c) a[r][c] = m[6 * r + c];
    a[r][6] = b[r];
  }
  int perm[6] = {0, 1, 2, 3, 4, 5};
  int rank = 0;
  double firstNorm = 0.0;
  for (int k = 0; k < 6; ++k) {
    // Pivot: the remaining column of largest norm below row k.
    int best = k;
    double bestNorm = -1.0;
    for (int c = k; c < 6; ++c) {
      double s = 0.0;
      for (int r = k; r < 6; ++r) s += a[r][c] * a[r][c];
      if (s > bestNorm) {
        bestNorm = s;
        best = c;
      }
    }
    const double norm = std::sqrt(bestNorm);
    if (k == 0) firstNorm = norm;
    if (!(norm > 1e-20) || norm <= firstNorm * 1.1102230246251565e-14) break;
    if (best != k) {
      for (int r = 0; r < 6; ++r) std::swap(a[r][k], a[r][best]);
      std::swap(perm[k], perm[best]);
    }
    // Householder reflection zeroing column k below the diagonal.
    const double alpha = a[k][k] > 0 ? -norm : norm;
    double v[6] = {0, 0, 0, 0, 0, 0};
    for (int r = k; r < 6; ++r) v[r] = a[r][k];
    v[k] -= alpha;
    double vv = 0.0;
    for (int r = k; r < 6; ++r) vv += v[r] * v[r];
    if (vv > 0.0) {
      for (int c = k; c < 7; ++c) {
        double dot = 0.0;
        for (int r = k; r < 6; ++r) dot += v[r] * a[r][c];
        const double f = 2 * dot / vv;
        for (int r = k; r < 6; ++r) a[r][c] -= f * v[r];
      }
    }
    ++rank;
  }
  double y[6] = {0, 0, 0, 0, 0, 0};
  for (int k = rank - 1; k >= 0; --k) {
    double s = a[k][6];
    for (int c = k + 1; c < rank; ++c) s -= a[k][c] * y[c];
    y[k] = s / a[k][k];
  }
  for (int k = 0; k < 6; ++k) x[perm[k]] = y[k];
  return rank;
}

void eigenvaluesSym3(const double a[9], double lambda[3]) {
  const double g = (a[0] + a[4] + a[8]) / 3;
  const double h = (a[0] - g) * (a[0] - g) + (a[4] - g) * (a[4] - g) + (a[8] - g) * (a[8] - g) +
                   2 * (a[1] * a[1] + a[2] * a[2] + a[5] * a[5]);
  lambda[0] = a[0];
  lambda[1] = a[4];
  lambda[2] = a[8];
  if (std::fabs(h) > 1e-20) {
    const double p = std::sqrt(h / 6);
    double B[9];
    for (int i = 0; i < 9; ++i) B[i] = a[i] / p;
    B[0] -= g / p;
    B[4] -= g / p;
    B[8] -= g / p;
    const double coeff[4] = {-det3(B), -3.0, 0.0, 1.0};
    double roots[4];
    if (OdGeRoots::solvePolynomial(coeff, 4, roots, true) == 3)
      for (int i = 0; i < 3; ++i) lambda[i] = g + p * roots[i];
  }
  std::sort(lambda, lambda + 3, [](double x, double y) { return x > y; });
}

OdGeVector3d eigenvectorSym3(const double a[9], const double lambda[3], int i) {
  const double l = lambda[i];
  // |λ| + 1: a negative eigenvalue still gets a positive tolerance.
  const double tol = (std::fabs(l) + 1) * odGeGlobalTolerance.pointTolerance();
  int k = 0, j = -1;
  for (int n = 0; n < 3; ++n) {
    if (std::fabs(lambda[n] - l) <= tol)
      ++k;
    else
      j = n;
  }
  if (k == 3) return OdGeVector3d(i == 0, i == 1, i == 2);
  const OdGeVector3d rows[3] = {OdGeVector3d(a[0] - l, a[1], a[2]), OdGeVector3d(a[3], a[4] - l, a[5]),
                                OdGeVector3d(a[6], a[7], a[8] - l)};
  if (k == 1) {
    const OdGeVector3d c[3] = {rows[0].crossProduct(rows[1]), rows[1].crossProduct(rows[2]),
                               rows[2].crossProduct(rows[0])};
    int best = 0;
    for (int n = 1; n < 3; ++n)
      if (c[n].lengthSqrd() >= c[best].lengthSqrd()) best = n;
    const double len = c[best].length();
    return len > 0 ? c[best] / len : OdGeVector3d(i == 0, i == 1, i == 2);
  }
  int longest = 0;
  for (int n = 1; n < 3; ++n)
    if (rows[n].lengthSqrd() >= rows[longest].lengthSqrd()) longest = n;
  const OdGeVector3d r = rows[longest];
  const OdGeVector3d u = r.perpVector();
  const int firstOfPair = j == 0 ? 1 : 0;
  OdGeVector3d v = i == firstOfPair ? u : r.crossProduct(u);
  const double len = v.length();
  return len > 0 ? v / len : OdGeVector3d(i == 0, i == 1, i == 2);
}

bool principalAxes2d(const OdGePoint2d* points, int count, OdGeVector2d axes[2]) {
  if (count <= 0) return false;
  double cx = 0, cy = 0;
  for (int i = 0; i < count; ++i) {
    cx += points[i].x;
    cy += points[i].y;
  }
  cx /= count;
  cy /= count;
  double sxx = 0, sxy = 0, syy = 0;
  for (int i = 0; i < count; ++i) {
    const double dx = points[i].x - cx, dy = points[i].y - cy;
    sxx += dx * dx;
    sxy += dx * dy;
    syy += dy * dy;
  }
  const double arg = 4 * sxy * sxy + (sxx - syy) * (sxx - syy);
  const double root = arg > 0 ? std::sqrt(arg) / 2 : 0.0;
  const double l[2] = {(sxx + syy) / 2 + root, (sxx + syy) / 2 - root};
  for (int j = 0; j < 2; ++j) {
    if (std::fabs(l[0] - l[1]) <= (l[j] + 1) * 1e-10) {
      axes[j] = OdGeVector2d(j == 0, j == 1);
      continue;
    }
    const double other = l[1 - j];
    const OdGeVector2d r0(sxx - other, sxy), r1(sxy, syy - other);
    const OdGeVector2d r = r1.lengthSqrd() >= r0.lengthSqrd() ? r1 : r0;
    const double len = r.length();
    // A row too short to normalise: the coordinate axis stands in, rather
    // than reporting through the error callback from a box query.
    axes[j] = len > odGeGlobalTolerance.vectorTolerance() ? r / len : OdGeVector2d(j == 0, j == 1);
  }
  return true;
}

bool principalAxes3d(const OdGePoint3d* points, int count, OdGeVector3d axes[3]) {
  if (count <= 0) return false;
  double c[3] = {0, 0, 0};
  for (int i = 0; i < count; ++i) {
    c[0] += points[i].x;
    c[1] += points[i].y;
    c[2] += points[i].z;
  }
  for (double& v : c) v /= count;
  double s[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < count; ++i) {
    const double d[3] = {points[i].x - c[0], points[i].y - c[1], points[i].z - c[2]};
    for (int r = 0; r < 3; ++r)
      for (int q = 0; q < 3; ++q) s[3 * r + q] += d[r] * d[q];
  }
  double l[3];
  eigenvaluesSym3(s, l);
  for (int i = 0; i < 3; ++i) axes[i] = eigenvectorSym3(s, l, i);
  return true;
}

}  // namespace OdGeDense
