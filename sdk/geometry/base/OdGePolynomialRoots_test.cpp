#include "sdk/geometry/base/internal/OdGePolynomialRoots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace OdGePolynomialRoots;

namespace {

std::vector<double> solve(std::vector<double> c, bool mult) {
  double roots[4] = {0, 0, 0, 0};
  const int n = solvePolynomial(c.data(), static_cast<int>(c.size()), roots, mult);
  return std::vector<double>(roots, roots + n);
}

void expectOrdered(const std::vector<double>& got, const std::vector<double>& want, double tol) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], tol) << "root " << i;
}

void expectSet(std::vector<double> got, std::vector<double> want, double tol) {
  std::sort(got.begin(), got.end());
  std::sort(want.begin(), want.end());
  expectOrdered(got, want, tol);
}

}  // namespace

TEST(OdGePolynomialRoots, LinearAndQuadratic) {
  expectOrdered(solve({6, -3}, false), {2}, 0);
  expectOrdered(solve({-6, 1, 1}, false), {2, -3}, 1e-15);  // larger root first
  expectOrdered(solve({1, -2, 1}, false), {1}, 0);
  expectOrdered(solve({1, -2, 1}, true), {1, 1}, 0);
  EXPECT_TRUE(solve({1, 0, 1}, false).empty());
}

TEST(OdGePolynomialRoots, QuadraticWithoutCancellation) {
  // x^2 - 1e8 x + 1: the product of the roots is 1, so the small root is
  // 1 / (1e8 - 1e-8) to full precision.
  const std::vector<double> r = solve({1, -1e8, 1}, false);
  ASSERT_EQ(r.size(), 2u);
  const double big = 5e7 + std::sqrt(2.5e15 - 1.0);
  EXPECT_NEAR(r[0] / big, 1.0, 1e-15);
  EXPECT_NEAR(r[1] * big, 1.0, 1e-15);
  // Mirror image: roots -1e8 and -1e-8, larger first.
  const std::vector<double> m = solve({1, 1e8, 1}, false);
  ASSERT_EQ(m.size(), 2u);
  EXPECT_NEAR(m[0] * big, -1.0, 1e-15);
  EXPECT_NEAR(m[1] / big, -1.0, 1e-15);
}

TEST(OdGePolynomialRoots, Cubic) {
  // (x-1)^2 (x+2): a double root found through the zero discriminant.
  expectOrdered(solve({2, -3, 0, 1}, false), {-2, 1}, 1e-12);
  expectOrdered(solve({2, -3, 0, 1}, true), {-2, 1, 1}, 1e-12);
  // x^3 - x: zero first, then the quadratic's roots, zero not repeated.
  expectOrdered(solve({0, -1, 0, 1}, false), {0, 1, -1}, 1e-15);
  // x^3 - 2x^2 (c = 0, double zero from the quadratic): zero stands once.
  expectSet(solve({0, 0, -2, 1}, false), {0, 2}, 1e-15);
  // (x-1)(x-2)(x-3): three real roots through the trigonometric form.
  expectSet(solve({-6, 11, -6, 1}, false), {1, 2, 3}, 1e-12);
  // x^3 - 8: one real root.
  expectOrdered(solve({-8, 0, 0, 1}, false), {2}, 1e-14);
  // x^3 + x + 1e-7: small constant, polished root near -1e-7.
  const std::vector<double> p = solve({1e-7, 1, 0, 1}, false);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_NEAR(p[0], -1e-7, 1e-20);
}

TEST(OdGePolynomialRoots, Quartic) {
  expectSet(solve({24, -50, 35, -10, 1}, false), {1, 2, 3, 4}, 1e-9);
  expectOrdered(solve({9, 0, -10, 0, 1}, false), {3, -3, 1, -1}, 1e-14);
  expectOrdered(solve({4, 0, -5, 0, 1}, false), {2, -2, 1, -1}, 1e-14);
  // d = 0: x (x-1)(x-2)(x+3) = x^4 - 7x^2 + 6x, with a != 0 after a shift:
  // x (x-1)(x-2)(x-3) = x^4 - 6x^3 + 11x^2 - 6x.
  expectSet(solve({0, -6, 11, -6, 1}, false), {0, 1, 2, 3}, 1e-12);
  // (x^2 + 1)(x^2 + 4): no real root.
  EXPECT_TRUE(solve({4, 0, 5, 0, 1}, false).empty());
  // (x-1)^2 (x+1)(x-3) = x^4 - 4x^3 + 2x^2 + 4x - 3: the double root once.
  std::vector<double> r = solve({-3, 4, 2, -4, 1}, false);
  expectSet(r, {-1, 1, 3}, 1e-6);
}

TEST(OdGePolynomialRoots, DegenerateInput) {
  double roots[4];
  EXPECT_EQ(solvePolynomial(nullptr, 3, roots, false), 0);
  const double one[1] = {5};
  EXPECT_EQ(solvePolynomial(one, 1, roots, false), 0);
  const double six[6] = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(solvePolynomial(six, 6, roots, false), 0);
  // A zero leading coefficient lowers the degree instead of dividing by zero.
  expectOrdered(solve({-6, 1, 1, 0}, false), {2, -3}, 1e-15);
  expectOrdered(solve({4, -2, 0, 0, 0}, false), {2}, 0);
  EXPECT_TRUE(solve({3, 0, 0}, false).empty());
  // Scaled coefficients give the same roots as their normal form.
  expectSet(solve({-6e20, 11e20, -6e20, 1e20}, false), {1, 2, 3}, 1e-12);
}
