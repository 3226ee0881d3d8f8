#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "OdGePolynomialRoots.h"

namespace {

std::vector<double> solve(std::vector<double> c, bool mult = false) {
  double r[4];
  const int n = OdGeRoots::solvePolynomial(c.data(), static_cast<int>(c.size()), r, mult);
  return std::vector<double>(r, r + n);
}

void expectRoots(const std::vector<double>& got, const std::vector<double>& want, double tol = 1e-9) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], tol) << i;
}

TEST(PolynomialRoots, OrderedRootsFromClosedForms) {
  expectRoots(solve({1, -2, 1}), {1});
  expectRoots(solve({1, -2, 1}, true), {1, 1});
  expectRoots(solve({0, -1, 0, 1}), {0, 1, -1});             // x³ - x
  expectRoots(solve({2, -3, 0, 1}), {-2, 1});                // (x - 1)²(x + 2)
  expectRoots(solve({2, -3, 0, 1}, true), {-2, 1, 1});
  expectRoots(solve({4, 0, -5, 0, 1}), {2, -2, 1, -1});      // biquadratic
  expectRoots(solve({9, 0, -10, 0, 1}), {3, -3, 1, -1});
  expectRoots(solve({6, 3}), {-2});
  EXPECT_TRUE(solve({1}).empty());
  EXPECT_TRUE(solve({1, 2, 3, 4, 5, 6}).empty());
  EXPECT_TRUE(solve({1, 0, 1}).empty());  // x² + 1
}

TEST(PolynomialRoots, QuarticWithFourDistinctRoots) {
  // (x-1)(x-2)(x-3)(x-4) = x⁴ - 10x³ + 35x² - 50x + 24
  auto r = solve({24, -50, 35, -10, 1});
  std::sort(r.begin(), r.end());
  expectRoots(r, {1, 2, 3, 4}, 1e-8);
  // With a zero root: x(x-1)(x-2)(x+3) = x⁴ - 7x² + 6x
  r = solve({0, 6, -7, 0, 1});
  std::sort(r.begin(), r.end());
  expectRoots(r, {-3, 0, 1, 2}, 1e-8);
}

TEST(PolynomialRoots, StableQuadraticAndDegreeReduction) {
  const auto r = solve({1, -1e8, 1});
  ASSERT_EQ(r.size(), 2u);
  EXPECT_NEAR(r[0], 1e8, 1e8 * 1e-15);
  EXPECT_NEAR(r[1], 1e-8, 1e-8 * 1e-15);
  // A zero leading coefficient is a lower degree, not a division by zero.
  expectRoots(solve({-4, 2, 0}), {2});
  expectRoots(solve({2, -3, 1, 0, 0}), {2, 1});
  // Three real roots through the trigonometric form.
  auto c = solve({-6, 11, -6, 1});  // (x-1)(x-2)(x-3)
  std::sort(c.begin(), c.end());
  expectRoots(c, {1, 2, 3});
}

}  // namespace
