#include "sdk/geometry/base/internal/OdGePolynomialRoots.h"

#include <algorithm>
#include <cmath>

namespace OdGePolynomialRoots {

namespace {

const double kZero = 1e-11;
const double kTinyConstant = 9.999999999999999e-23;
const double kThirdOfTurn = 2.0943951023931953;

// Places zero in front of the roots already written from position 1 onward
// (count of them given); a root already within kZero of zero stands for it
// unless multiplicity is asked for.
int placeZeroRoot(double* roots, int count, bool withMultiplicity) {
  if (!withMultiplicity) {
    for (int i = 1; i <= count; ++i) {
      if (std::fabs(roots[i]) <= kZero) {
        roots[0] = roots[count];
        return count;
      }
    }
  }
  roots[0] = 0.0;
  return count + 1;
}

}  // namespace

int solveQuadratic(double a, double b, double* roots, bool withMultiplicity) {
  const double disc = a * a - 4.0 * b;
  if (std::fabs(disc) > kZero) {
    if (disc < 0.0) return 0;
    const double r = std::sqrt(disc);
    // The root whose terms add is taken from the formula, the other from the
    // product of the roots (b), so neither cancels.
    if (a <= 0.0) {
      const double big = (r - a) / 2.0;
      roots[0] = big;
      roots[1] = b / big;
    } else {
      const double small = (-a - r) / 2.0;
      roots[0] = b / small;
      roots[1] = small;
    }
    return 2;
  }
  roots[0] = -a / 2.0;
  if (withMultiplicity) {
    roots[1] = roots[0];
    return 2;
  }
  return 1;
}

int solveCubic(double a, double b, double c, double* roots, bool withMultiplicity) {
  if (std::fabs(c) <= kTinyConstant) {
    const int n = solveQuadratic(a, b, roots + 1, withMultiplicity);
    return placeZeroRoot(roots, n, withMultiplicity);
  }
  const double e = (2.0 * a * a * a - 9.0 * a * b + 27.0 * c) / 54.0;
  const double f = (3.0 * b - a * a) / 9.0;
  const double f3 = f * f * f;
  const double g = e * e + f3;
  const double l = std::min(1.0, std::fabs(f3));
  const double m = a / 3.0;
  if (g > l * kZero) {
    double s = std::cbrt(std::sqrt(g) + std::fabs(e));
    if (e >= 0.0) s = -s;
    double x = s - f / s - m;
    if (std::fabs(c) <= 1e-5) {
      for (int i = 0; i < 2; ++i) {
        const double p = ((x + a) * x + b) * x + c;
        const double dp = (3.0 * x + 2.0 * a) * x + b;
        if (dp == 0.0) break;
        x -= p / dp;
      }
    }
    roots[0] = x;
    return 1;
  }
  double r;
  if (g < -l * kZero) {
    r = std::sqrt(-f);
    const double x = e / (r * f);
    if (-1.0 < x && x < 1.0) {
      const double theta = std::acos(x) / 3.0;
      roots[0] = 2.0 * r * std::cos(theta) - m;
      roots[1] = 2.0 * r * std::cos(theta + kThirdOfTurn) - m;
      roots[2] = 2.0 * r * std::cos(theta - kThirdOfTurn) - m;
      return 3;
    }
    if (e >= 0.0) r = -r;
  } else {
    r = f == 0.0 ? 0.0 : e / f;
  }
  roots[0] = 2.0 * r - m;
  roots[1] = -r - m;
  if (withMultiplicity) {
    roots[2] = roots[1];
    return 3;
  }
  return 2;
}

int solveDepressedQuartic(double a, double b, double c, double* roots, bool withMultiplicity) {
  if (std::fabs(b) > kZero) {
    double z[4] = {0.0, 0.0, 0.0, 0.0};
    const int nz = solveCubic(2.0 * a, a * a - 4.0 * c, -b * b, z, false);
    if (nz > 0) {
      double f = z[0];
      for (int i = 1; i < nz; ++i) f = std::max(f, z[i]);
      if (std::fabs(f) > kTinyConstant) {
        if (f < 0.0) return 0;
        const double g = std::sqrt(f);
        const int n1 = solveQuadratic(g, (f + a - b / g) / 2.0, roots, withMultiplicity);
        int n2 = solveQuadratic(-g, (f + a + b / g) / 2.0, roots + n1, withMultiplicity);
        if (!withMultiplicity && n1 > 0) {
          for (int i = 0; i < n1; ++i) {
            for (int j = n1; j < n1 + n2; ++j) {
              if (std::fabs(roots[j] - roots[i]) <= kZero) {
                roots[j] = roots[n1 + n2 - 1];
                --n2;
                break;
              }
            }
          }
        }
        return n1 + n2;
      }
    }
  }
  double z[2];
  const int nz = solveQuadratic(a, c, z, withMultiplicity);
  int count = 0;
  for (int i = 0; i < nz; ++i) {
    if (z[i] > kZero) {
      const double s = std::sqrt(z[i]);
      roots[count++] = s;
      roots[count++] = -s;
    } else if (std::fabs(z[i]) <= kZero) {
      roots[count++] = 0.0;
    }
  }
  return count;
}

int solveQuartic(double a, double b, double c, double d, double* roots, bool withMultiplicity) {
  if (std::fabs(a) <= kZero) return solveDepressedQuartic(b, c, d, roots, withMultiplicity);
  if (std::fabs(d) > kZero) {
    const double s = a / 4.0;
    const double s2 = s * s;
    const double p = b - 6.0 * s2;
    const double q = 8.0 * s2 * s - 2.0 * b * s + c;
    const double r = s2 * b - 3.0 * s2 * s2 - s * c + d;
    const int n = solveDepressedQuartic(p, q, r, roots, withMultiplicity);
    for (int i = 0; i < n; ++i) roots[i] -= s;
    return n;
  }
  const int n = solveCubic(a, b, c, roots + 1, withMultiplicity);
  return placeZeroRoot(roots, n, withMultiplicity);
}

int solvePolynomial(const double* coefficients, int count, double* roots, bool withMultiplicity) {
  if (coefficients == nullptr || count < 2 || count > 5) return 0;
  // A zero leading coefficient would divide by zero: the polynomial has a
  // lower degree.
  while (count >= 2 && coefficients[count - 1] == 0.0) --count;
  if (count < 2) return 0;
  const double* c = coefficients;
  const double lead = c[count - 1];
  switch (count) {
    case 2:
      roots[0] = -c[0] / c[1];
      return 1;
    case 3:
      return solveQuadratic(c[1] / lead, c[0] / lead, roots, withMultiplicity);
    case 4:
      return solveCubic(c[2] / lead, c[1] / lead, c[0] / lead, roots, withMultiplicity);
    default:
      return solveQuartic(c[3] / lead, c[2] / lead, c[1] / lead, c[0] / lead, roots, withMultiplicity);
  }
}

}  // namespace OdGePolynomialRoots
