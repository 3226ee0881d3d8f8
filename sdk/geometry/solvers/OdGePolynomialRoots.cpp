#include "OdGePolynomialRoots.h"

#include <algorithm>
#include <cmath>

namespace OdGeRoots {

int solveQuadratic(double a, double b, double* roots, bool withMultiplicity) {
  const double D = a * a - 4 * b;
  if (std::fabs(D) > 1e-11) {
    if (D < 0) return 0;
    const double r = std::sqrt(D);
    // The stable pair: the root of larger magnitude without cancellation, the
    // other through the product of the roots.
    const double q = -(a + (a >= 0 ? r : -r)) / 2;
    double x1 = q, x2 = q != 0.0 ? b / q : 0.0;
    if (q == 0.0) x2 = -x1;  // a = 0 and r = 0 cannot hold here; keep a defined value
    if (x1 < x2) std::swap(x1, x2);
    roots[0] = x1;
    roots[1] = x2;
    return 2;
  }
  roots[0] = -a / 2;
  if (withMultiplicity) {
    roots[1] = roots[0];
    return 2;
  }
  return 1;
}

namespace {

// Roots of a polynomial with a zero constant term: 0 and the reduced roots
// (already in positions 1 onward), zero not listed twice unless asked.
int placeZero(double* roots, int reduced, bool withMultiplicity) {
  if (!withMultiplicity) {
    for (int i = 1; i <= reduced; ++i) {
      if (std::fabs(roots[i]) <= 1e-11) {
        roots[0] = roots[reduced];
        return reduced;
      }
    }
  }
  roots[0] = 0.0;
  return reduced + 1;
}

}  // namespace

int solveCubic(double a, double b, double c, double* roots, bool withMultiplicity) {
  if (std::fabs(c) <= 9.999999999999999e-23) {
    const int n = solveQuadratic(a, b, roots + 1, withMultiplicity);
    return placeZero(roots, n, withMultiplicity);
  }
  const double E = (2 * a * a * a - 9 * a * b + 27 * c) / 54;
  const double F = (3 * b - a * a) / 9;
  const double G = E * E + F * F * F;
  const double L = std::min(1.0, std::fabs(F * F * F));
  const double m = a / 3;
  if (G > L * 1e-11) {
    double s = std::cbrt(std::sqrt(G) + std::fabs(E));
    if (E >= 0) s = -s;
    double x = s - F / s - m;
    if (std::fabs(c) <= 1e-5) {
      for (int k = 0; k < 2; ++k) {
        const double p = ((x + a) * x + b) * x + c;
        const double dp = (3 * x + 2 * a) * x + b;
        if (dp != 0.0) x -= p / dp;
      }
    }
    roots[0] = x;
    return 1;
  }
  double r;
  if (G < -L * 1e-11) {
    r = std::sqrt(-F);
    const double x = E / (r * F);
    if (-1 < x && x < 1) {
      const double theta = std::acos(x) / 3;
      roots[0] = 2 * r * std::cos(theta) - m;
      roots[1] = 2 * r * std::cos(theta + 2.0943951023931953) - m;
      roots[2] = 2 * r * std::cos(theta - 2.0943951023931953) - m;
      return 3;
    }
    if (E >= 0) r = -r;
  } else {
    r = F != 0.0 ? E / F : 0.0;
  }
  roots[0] = 2 * r - m;
  roots[1] = -r - m;
  if (withMultiplicity) {
    roots[2] = roots[1];
    return 3;
  }
  return 2;
}

int solveDepressedQuartic(double a, double b, double c, double* roots, bool withMultiplicity) {
  if (std::fabs(b) > 1e-11) {
    double z[3];
    const int nz = solveCubic(2 * a, a * a - 4 * c, -b * b, z, false);
    double f = z[0];
    for (int i = 1; i < nz; ++i) f = std::max(f, z[i]);
    if (std::fabs(f) > 1e-22) {
      if (f < 0) return 0;
      const double g = std::sqrt(f);
      const int n1 = solveQuadratic(g, (f + a - b / g) / 2, roots, withMultiplicity);
      int n2 = solveQuadratic(-g, (f + a + b / g) / 2, roots + n1, withMultiplicity);
      if (!withMultiplicity && n1 > 0) {
        for (int i = 0; i < n1; ++i) {
          for (int j = 0; j < n2; ++j) {
            if (std::fabs(roots[n1 + j] - roots[i]) <= 1e-11) {
              roots[n1 + j] = roots[n1 + n2 - 1];
              --n2;
              break;
            }
          }
        }
      }
      return n1 + n2;
    }
  }
  double z[2];
  const int nz = solveQuadratic(a, c, z, withMultiplicity);
  int n = 0;
  for (int i = 0; i < nz; ++i) {
    if (z[i] > 1e-11) {
      const double s = std::sqrt(z[i]);
      roots[n++] = s;
      roots[n++] = -s;
    } else if (std::fabs(z[i]) <= 1e-11) {
      roots[n++] = 0.0;
    }
  }
  return n;
}

int solveQuartic(double a, double b, double c, double d, double* roots, bool withMultiplicity) {
  if (std::fabs(a) <= 1e-11) return solveDepressedQuartic(b, c, d, roots, withMultiplicity);
  if (std::fabs(d) > 1e-11) {
    const double s = a / 4;
    const double p = b - 6 * s * s;
    const double q = 8 * s * s * s - 2 * b * s + c;
    const double r = s * s * b - 3 * s * s * s * s - s * c + d;
    const int n = solveDepressedQuartic(p, q, r, roots, withMultiplicity);
    for (int i = 0; i < n; ++i) roots[i] -= s;
    return n;
  }
  const int n = solveCubic(a, b, c, roots + 1, withMultiplicity);
  return placeZero(roots, n, withMultiplicity);
}

int solvePolynomial(const double* coefficients, int count, double* roots, bool withMultiplicity) {
  // A zero leading coefficient lowers the degree instead of dividing by zero.
  while (count > 1 && coefficients[count - 1] == 0.0) --count;
  const double* c = coefficients;
  switch (count) {
    case 2:
      roots[0] = -c[0] / c[1];
      return 1;
    case 3:
      return solveQuadratic(c[1] / c[2], c[0] / c[2], roots, withMultiplicity);
    case 4:
      return solveCubic(c[2] / c[3], c[1] / c[3], c[0] / c[3], roots, withMultiplicity);
    case 5:
      return solveQuartic(c[3] / c[4], c[2] / c[4], c[1] / c[4], c[0] / c[4], roots, withMultiplicity);
    default:
      return 0;
  }
}

}  // namespace OdGeRoots
