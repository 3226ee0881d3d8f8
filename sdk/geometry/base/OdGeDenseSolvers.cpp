#include "sdk/geometry/base/internal/OdGeDenseSolvers.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "sdk/geometry/base/internal/OdGePolynomialRoots.h"
#include "sdk/geometry/base/OdGeTol.h"

namespace OdGeDenseSolvers {

namespace {

// Five units of the last place of 1: the relative floor of the rank tests.
const double kRelEps = 1.1102230246251565e-15;

void cross(const double a[3], const double b[3], double out[3]) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

double dot3(const double a[3], const double b[3]) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Divides by the length when the length exceeds the tolerance; a shorter
// vector is returned as it is (the callers have a fallback for it).
bool normalizeIfLonger(OdGeVector3d& v, double tolerance) {
  const double len = v.length();
  if (!(len > tolerance)) return false;
  v /= len;
  return true;
}

// Determinant of the 3 x 3 minor of a 4 x 4 matrix without row r and column c.
double minor4(const double m[16], int r, int c) {
  double s[9];
  int k = 0;
  for (int i = 0; i < 4; ++i) {
    if (i == r) continue;
    for (int j = 0; j < 4; ++j) {
      if (j == c) continue;
      s[k++] = m[i * 4 + j];
    }
  }
  return s[0] * (s[4] * s[8] - s[5] * s[7]) - s[1] * (s[3] * s[8] - s[5] * s[6]) + s[2] * (s[3] * s[7] - s[4] * s[6]);
}

}  // namespace

double solveScalar(double a, double b) {
  return std::fabs(a) > 1e-20 ? b / a : 0.0;
}

int pseudoInverseColumn2(const double v[2], double tolerance, double row[2]) {
  const double tol = std::max(tolerance, 1e-20);
  const double s = v[0] * v[0] + v[1] * v[1];
  if (!(s > tol * tol)) {
    row[0] = row[1] = 0.0;
    return 0;
  }
  row[0] = v[0] / s;
  row[1] = v[1] / s;
  return 1;
}

double solveLeastSquares3x1(const double v[3], const double w[3]) {
  const double s = dot3(v, v);
  return s > 1e-40 ? dot3(v, w) / s : 0.0;
}

void solve2x2(const double m[4], const double b[2], double x[2]) {
  const double s = m[0] * m[0] + m[1] * m[1] + m[2] * m[2] + m[3] * m[3];
  if (!(s > 1e-40)) {
    x[0] = x[1] = 0.0;
    return;
  }
  const double det = m[0] * m[3] - m[1] * m[2];
  if (std::fabs(det) <= s * kRelEps) {
    x[0] = (m[0] * b[0] + m[2] * b[1]) / s;
    x[1] = (m[1] * b[0] + m[3] * b[1]) / s;
    return;
  }
  x[0] = (m[3] * b[0] - m[1] * b[1]) / det;
  x[1] = (m[0] * b[1] - m[2] * b[0]) / det;
}

int pseudoInverse3x2(const double c1[3], const double c2[3], double tolerance, double relTolerance, double r1[3],
                     double r2[3]) {
  for (int i = 0; i < 3; ++i) r1[i] = r2[i] = 0.0;
  const double tol = std::max(tolerance, 1e-20);
  const double s = dot3(c1, c1) + dot3(c2, c2);
  if (!(s > tol * tol)) return 0;
  const double rel = s * std::max(relTolerance, kRelEps);
  double n[3];
  cross(c1, c2, n);
  const double n2 = dot3(n, n);
  if (n2 <= rel * rel) {
    for (int i = 0; i < 3; ++i) {
      r1[i] = c1[i] / s;
      r2[i] = c2[i] / s;
    }
    return 1;
  }
  double a[3], b[3];
  cross(c2, n, a);
  cross(n, c1, b);
  for (int i = 0; i < 3; ++i) {
    r1[i] = a[i] / n2;
    r2[i] = b[i] / n2;
  }
  return 2;
}

void solveLeastSquares3x2(const double j[6], const double b[3], double x[2]) {
  double s = 0.0;
  for (int i = 0; i < 6; ++i) s += j[i] * j[i];
  x[0] = x[1] = 0.0;
  if (!(s > 1e-40)) return;
  const double c1[3] = {j[0], j[2], j[4]};
  const double c2[3] = {j[1], j[3], j[5]};
  double n[3];
  cross(c1, c2, n);
  const double n2 = dot3(n, n);
  const double lim = s * kRelEps;
  if (n2 <= lim * lim) {
    x[0] = dot3(c1, b) / s;
    x[1] = dot3(c2, b) / s;
    return;
  }
  double a[3], c[3];
  cross(c2, n, a);
  cross(n, c1, c);
  x[0] = dot3(a, b) / n2;
  x[1] = dot3(c, b) / n2;
}

void solveLeastSquares6x2(const double j[12], const double b[6], double x[2]) {
  double m[4] = {0, 0, 0, 0};
  double r[2] = {0, 0};
  for (int i = 0; i < 6; ++i) {
    const double a0 = j[i * 2], a1 = j[i * 2 + 1];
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
  const double c00 = m[4] * m[8] - m[5] * m[7];
  const double c01 = m[5] * m[6] - m[3] * m[8];
  const double c02 = m[3] * m[7] - m[4] * m[6];
  const double det = m[0] * c00 + m[1] * c01 + m[2] * c02;
  if (!(std::fabs(det) > 1e-100)) {
    x[0] = x[1] = x[2] = 0.0;
    return;
  }
  const double c10 = m[2] * m[7] - m[1] * m[8];
  const double c11 = m[0] * m[8] - m[2] * m[6];
  const double c12 = m[1] * m[6] - m[0] * m[7];
  const double c20 = m[1] * m[5] - m[2] * m[4];
  const double c21 = m[2] * m[3] - m[0] * m[5];
  const double c22 = m[0] * m[4] - m[1] * m[3];
  // The inverse is the transposed cofactor matrix over the determinant.
  x[0] = (c00 * b[0] + c10 * b[1] + c20 * b[2]) / det;
  x[1] = (c01 * b[0] + c11 * b[1] + c21 * b[2]) / det;
  x[2] = (c02 * b[0] + c12 * b[1] + c22 * b[2]) / det;
}

void solve4x4(const double m[16], const double b[4], double x[4]) {
  double cof[16];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) cof[r * 4 + c] = (((r + c) & 1) ? -1.0 : 1.0) * minor4(m, r, c);
  const double det = m[0] * cof[0] + m[1] * cof[1] + m[2] * cof[2] + m[3] * cof[3];
  if (!(std::fabs(det) > 1e-100)) {
    x[0] = x[1] = x[2] = x[3] = 0.0;
    return;
  }
  for (int i = 0; i < 4; ++i) {
    double s = 0.0;
    for (int k = 0; k < 4; ++k) s += cof[k * 4 + i] * b[k];
    x[i] = s / det;
  }
}

int solveLeastSquares6x6(const double m[36], const double b[6], double x[6]) {
  // Householder orthogonalisation of the augmented matrix [M | b] with column
  // pivoting over the six columns of M.
  double a[6][7];
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 6; ++j) a[i][j] = m[i * 6 + j];
    a[i][6] = b[i];
  }
  int perm[6] = {0, 1, 2, 3, 4, 5};
  const double relTol = 1.1102230246251565e-14;
  const double absTol = 1e-20;
  double firstPivot = 0.0;
  int rank = 0;
  for (int k = 0; k < 6; ++k) {
    int best = k;
    double bestNorm = -1.0;
    for (int j = k; j < 6; ++j) {
      double s = 0.0;
      for (int i = k; i < 6; ++i) s += a[i][j] * a[i][j];
      if (s > bestNorm) {
        bestNorm = s;
        best = j;
      }
    }
    const double norm = std::sqrt(bestNorm);
    if (k == 0) firstPivot = norm;
    if (!(norm > absTol) || !(norm > relTol * firstPivot)) break;
    if (best != k) {
      for (int i = 0; i < 6; ++i) std::swap(a[i][k], a[i][best]);
      std::swap(perm[k], perm[best]);
    }
    const double alpha = a[k][k] > 0.0 ? -norm : norm;
    double v[6];
    for (int i = 0; i < 6; ++i) v[i] = i < k ? 0.0 : a[i][k];
    v[k] -= alpha;
    double vv = 0.0;
    for (int i = k; i < 6; ++i) vv += v[i] * v[i];
    if (vv > 0.0) {
      for (int j = k; j < 7; ++j) {
        double s = 0.0;
        for (int i = k; i < 6; ++i) s += v[i] * a[i][j];
        const double f = 2.0 * s / vv;
        for (int i = k; i < 6; ++i) a[i][j] -= f * v[i];
      }
    }
    rank = k + 1;
  }
  double y[6] = {0, 0, 0, 0, 0, 0};
  for (int k = rank - 1; k >= 0; --k) {
    double s = a[k][6];
    for (int j = k + 1; j < rank; ++j) s -= a[k][j] * y[j];
    y[k] = s / a[k][k];
  }
  for (int i = 0; i < 6; ++i) x[perm[i]] = y[i];
  return rank;
}

void eigenvaluesSym3(const double a[9], double lambda[3]) {
  const double g = (a[0] + a[4] + a[8]) / 3.0;
  const double d0 = a[0] - g, d1 = a[4] - g, d2 = a[8] - g;
  const double h = d0 * d0 + d1 * d1 + d2 * d2 + 2.0 * (a[1] * a[1] + a[2] * a[2] + a[5] * a[5]);
  lambda[0] = a[0];
  lambda[1] = a[4];
  lambda[2] = a[8];
  if (std::fabs(h) > 1e-20) {
    const double p = std::sqrt(h / 6.0);
    double bm[9];
    for (int i = 0; i < 9; ++i) bm[i] = a[i] / p;
    bm[0] = d0 / p;
    bm[4] = d1 / p;
    bm[8] = d2 / p;
    const double det = bm[0] * (bm[4] * bm[8] - bm[5] * bm[7]) - bm[1] * (bm[3] * bm[8] - bm[5] * bm[6]) +
                       bm[2] * (bm[3] * bm[7] - bm[4] * bm[6]);
    const double coef[4] = {-det, -3.0, 0.0, 1.0};
    double roots[4];
    if (OdGePolynomialRoots::solvePolynomial(coef, 4, roots, true) == 3) {
      for (int i = 0; i < 3; ++i) lambda[i] = g + p * roots[i];
    }
  }
  if (lambda[0] < lambda[1]) std::swap(lambda[0], lambda[1]);
  if (lambda[1] < lambda[2]) std::swap(lambda[1], lambda[2]);
  if (lambda[0] < lambda[1]) std::swap(lambda[0], lambda[1]);
}

OdGeVector3d eigenvectorSym3(const double a[9], const double lambda[3], int i) {
  if (i < 0 || i > 2) i = 0;
  const double lam = lambda[i];
  // The width grows with the magnitude of the eigenvalue, whatever its sign.
  const double tol = (std::fabs(lam) + 1.0) * odGeGlobalTolerance.pointTolerance();
  int k = 0, j = -1;
  for (int n = 0; n < 3; ++n) {
    if (std::fabs(lambda[n] - lam) <= tol) {
      ++k;
    } else {
      j = n;
    }
  }
  OdGeVector3d axis(i == 0 ? 1.0 : 0.0, i == 1 ? 1.0 : 0.0, i == 2 ? 1.0 : 0.0);
  if (k == 3) return axis;
  const OdGeVector3d rows[3] = {OdGeVector3d(a[0] - lam, a[1], a[2]), OdGeVector3d(a[3], a[4] - lam, a[5]),
                                OdGeVector3d(a[6], a[7], a[8] - lam)};
  const double vtol = odGeGlobalTolerance.vectorTolerance();
  if (k == 1) {
    OdGeVector3d best = rows[0].crossProduct(rows[1]);
    for (int n = 1; n < 3; ++n) {
      const OdGeVector3d c = rows[n].crossProduct(rows[(n + 1) % 3]);
      if (c.lengthSqrd() >= best.lengthSqrd()) best = c;
    }
    return normalizeIfLonger(best, 0.0) ? best : axis;
  }
  OdGeVector3d r = rows[0];
  for (int n = 1; n < 3; ++n)
    if (rows[n].lengthSqrd() >= r.lengthSqrd()) r = rows[n];
  if (!normalizeIfLonger(r, 0.0)) return axis;
  OdGeVector3d u = r.perpVector();
  const int first = j == 0 ? 1 : 0;
  OdGeVector3d out = i == first ? u : r.crossProduct(u);
  return normalizeIfLonger(out, vtol) ? out : axis;
}

bool principalAxes2d(const OdGePoint2d* points, int count, OdGeVector2d axes[2]) {
  if (points == nullptr || count <= 0) return false;
  double cx = 0.0, cy = 0.0;
  for (int i = 0; i < count; ++i) {
    cx += points[i].x;
    cy += points[i].y;
  }
  cx /= count;
  cy /= count;
  double sxx = 0.0, sxy = 0.0, syy = 0.0;
  for (int i = 0; i < count; ++i) {
    const double dx = points[i].x - cx, dy = points[i].y - cy;
    sxx += dx * dx;
    sxy += dx * dy;
    syy += dy * dy;
  }
  double arg = 4.0 * sxy * sxy + (sxx - syy) * (sxx - syy);
  if (arg < 0.0) arg = 0.0;
  const double root = std::sqrt(arg) / 2.0;
  const double lam[2] = {(sxx + syy) / 2.0 + root, (sxx + syy) / 2.0 - root};
  const double ptol = odGeGlobalTolerance.pointTolerance();
  const double vtol = odGeGlobalTolerance.vectorTolerance();
  for (int j = 0; j < 2; ++j) {
    const OdGeVector2d coordinate(j == 0 ? 1.0 : 0.0, j == 1 ? 1.0 : 0.0);
    if (std::fabs(lam[0] - lam[1]) <= (std::fabs(lam[j]) + 1.0) * ptol) {
      axes[j] = coordinate;
      continue;
    }
    const double other = lam[1 - j];
    const OdGeVector2d r0(sxx - other, sxy);
    const OdGeVector2d r1(sxy, syy - other);
    OdGeVector2d r = r0.lengthSqrd() > r1.lengthSqrd() ? r0 : r1;
    const double len = r.length();
    // A row too short to give a direction falls back to the coordinate axis
    // instead of reporting an error from a bounding-box query.
    axes[j] = len > vtol ? OdGeVector2d(r.x / len, r.y / len) : coordinate;
  }
  return true;
}

bool principalAxes3d(const OdGePoint3d* points, int count, OdGeVector3d axes[3]) {
  if (points == nullptr || count <= 0) return false;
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
      for (int k = 0; k < 3; ++k) s[r * 3 + k] += d[r] * d[k];
  }
  double lambda[3];
  eigenvaluesSym3(s, lambda);
  for (int i = 0; i < 3; ++i) axes[i] = eigenvectorSym3(s, lambda, i);
  return true;
}

}  // namespace OdGeDenseSolvers
