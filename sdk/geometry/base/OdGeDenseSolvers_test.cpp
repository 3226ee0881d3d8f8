#include "sdk/geometry/base/internal/OdGeDenseSolvers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace OdGeDenseSolvers;

TEST(OdGeDenseSolvers, ScalarAndColumns) {
  EXPECT_EQ(solveScalar(2, 3), 1.5);
  EXPECT_EQ(solveScalar(1e-21, 3), 0.0);
  double row[2];
  const double v[2] = {3, 4};
  EXPECT_EQ(pseudoInverseColumn2(v, 1e-10, row), 1);
  EXPECT_DOUBLE_EQ(row[0], 3.0 / 25);
  EXPECT_DOUBLE_EQ(row[1], 4.0 / 25);
  EXPECT_EQ(pseudoInverseColumn2(v, 5.0, row), 0);
  EXPECT_EQ(row[0], 0.0);
  const double a[3] = {1, 2, 2}, w[3] = {2, 4, 4};
  EXPECT_DOUBLE_EQ(solveLeastSquares3x1(a, w), 2.0);
  const double z[3] = {0, 0, 0};
  EXPECT_EQ(solveLeastSquares3x1(z, w), 0.0);
}

TEST(OdGeDenseSolvers, Solve2x2) {
  double x[2];
  const double m[4] = {2, 1, 1, 3}, b[2] = {5, 10};
  solve2x2(m, b, x);
  EXPECT_NEAR(x[0], 1, 1e-15);
  EXPECT_NEAR(x[1], 3, 1e-15);
  const double zero[4] = {0, 0, 0, 0};
  solve2x2(zero, b, x);
  EXPECT_EQ(x[0], 0.0);
  EXPECT_EQ(x[1], 0.0);
  // Rank one: M^T b / s with s the sum of squares (here 10).
  const double r1[4] = {1, 2, 2, 4}, rb[2] = {1, 1};
  solve2x2(r1, rb, x);
  EXPECT_DOUBLE_EQ(x[0], 3.0 / 25);
  EXPECT_DOUBLE_EQ(x[1], 6.0 / 25);
}

TEST(OdGeDenseSolvers, PseudoInverse3x2AndLeastSquares) {
  double r1[3], r2[3];
  const double c1[3] = {1, 0, 0}, c2[3] = {1, 1, 0};
  ASSERT_EQ(pseudoInverse3x2(c1, c2, 1e-10, 0, r1, r2), 2);
  // rows of the pseudo-inverse times the columns give the identity
  EXPECT_NEAR(r1[0] * c1[0] + r1[1] * c1[1] + r1[2] * c1[2], 1, 1e-15);
  EXPECT_NEAR(r1[0] * c2[0] + r1[1] * c2[1] + r1[2] * c2[2], 0, 1e-15);
  EXPECT_NEAR(r2[0] * c2[0] + r2[1] * c2[1] + r2[2] * c2[2], 1, 1e-15);
  const double p2[3] = {2, 0, 0};
  ASSERT_EQ(pseudoInverse3x2(c1, p2, 1e-10, 0, r1, r2), 1);
  EXPECT_DOUBLE_EQ(r1[0], 1.0 / 5);
  EXPECT_DOUBLE_EQ(r2[0], 2.0 / 5);
  const double z[3] = {0, 0, 0};
  EXPECT_EQ(pseudoInverse3x2(z, z, 1e-10, 0, r1, r2), 0);
  EXPECT_EQ(r1[0], 0.0);

  // J = [[1,0],[0,1],[1,1]], b = (1,2,4): normal equations [[2,1],[1,2]] x = (5,6).
  const double j[6] = {1, 0, 0, 1, 1, 1}, b[3] = {1, 2, 4};
  double x[2];
  solveLeastSquares3x2(j, b, x);
  EXPECT_NEAR(x[0], 4.0 / 3, 1e-14);
  EXPECT_NEAR(x[1], 7.0 / 3, 1e-14);
  const double j6[12] = {1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0}, b6[6] = {1, 2, 4, 0, 0, 0};
  solveLeastSquares6x2(j6, b6, x);
  EXPECT_NEAR(x[0], 4.0 / 3, 1e-14);
  EXPECT_NEAR(x[1], 7.0 / 3, 1e-14);
}

TEST(OdGeDenseSolvers, SquareSystems) {
  const double m3[9] = {2, 0, 1, 1, 3, 0, 0, 1, 4};
  const double x3[3] = {1, -2, 0.5};
  double b3[3], y3[3];
  for (int i = 0; i < 3; ++i) b3[i] = m3[i * 3] * x3[0] + m3[i * 3 + 1] * x3[1] + m3[i * 3 + 2] * x3[2];
  solve3x3(m3, b3, y3);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(y3[i], x3[i], 1e-14);
  const double sing3[9] = {1, 2, 3, 2, 4, 6, 0, 1, 1};
  solve3x3(sing3, b3, y3);
  for (double v : y3) EXPECT_EQ(v, 0.0);

  const double m4[16] = {4, 1, 0, 0, 1, 4, 1, 0, 0, 1, 4, 1, 0, 0, 1, 4};
  const double x4[4] = {1, 2, 3, 4};
  double b4[4], y4[4];
  for (int i = 0; i < 4; ++i) {
    b4[i] = 0;
    for (int k = 0; k < 4; ++k) b4[i] += m4[i * 4 + k] * x4[k];
  }
  solve4x4(m4, b4, y4);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(y4[i], x4[i], 1e-13);
  const double zero4[16] = {};
  solve4x4(zero4, b4, y4);
  for (double v : y4) EXPECT_EQ(v, 0.0);
}

TEST(OdGeDenseSolvers, LeastSquares6x6) {
  // A full-rank system is solved exactly.
  double m[36] = {};
  for (int i = 0; i < 6; ++i) {
    m[i * 6 + i] = 3.0 + i;
    if (i + 1 < 6) m[i * 6 + i + 1] = 1.0;
    if (i > 0) m[i * 6 + i - 1] = -1.0;
  }
  const double want[6] = {1, -1, 2, 0.5, -3, 4};
  double b[6], x[6];
  for (int i = 0; i < 6; ++i) {
    b[i] = 0;
    for (int k = 0; k < 6; ++k) b[i] += m[i * 6 + k] * want[k];
  }
  EXPECT_EQ(solveLeastSquares6x6(m, b, x), 6);
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(x[i], want[i], 1e-13);

  // Rank 2: only unknowns 1 and 4 act; the others stay 0 in their own places.
  double d[36] = {};
  d[0 * 6 + 1] = 2.0;
  d[1 * 6 + 4] = 5.0;
  const double rb[6] = {4, 10, 0, 0, 0, 0};
  EXPECT_EQ(solveLeastSquares6x6(d, rb, x), 2);
  const double rw[6] = {0, 2, 0, 0, 2, 0};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(x[i], rw[i], 1e-15);

  const double zero[36] = {};
  EXPECT_EQ(solveLeastSquares6x6(zero, rb, x), 0);
  for (double v : x) EXPECT_EQ(v, 0.0);
}

TEST(OdGeDenseSolvers, SymmetricEigenproblem) {
  const double a[9] = {4, 1, 0, 1, 4, 0, 0, 0, 1};
  double lam[3];
  eigenvaluesSym3(a, lam);
  EXPECT_NEAR(lam[0], 5, 1e-12);
  EXPECT_NEAR(lam[1], 3, 1e-12);
  EXPECT_NEAR(lam[2], 1, 1e-12);
  const double s = std::sqrt(0.5);
  const OdGeVector3d v0 = eigenvectorSym3(a, lam, 0);
  EXPECT_NEAR(v0.x, s, 1e-12);
  EXPECT_NEAR(v0.y, s, 1e-12);
  EXPECT_NEAR(v0.z, 0, 1e-12);
  const OdGeVector3d v2 = eigenvectorSym3(a, lam, 2);
  EXPECT_NEAR(v2.x, 0, 1e-12);
  EXPECT_NEAR(v2.y, 0, 1e-12);
  EXPECT_NEAR(v2.z, 1, 1e-12);
  const OdGeVector3d v1 = eigenvectorSym3(a, lam, 1);
  EXPECT_NEAR(std::fabs(v1.x), s, 1e-12);
  EXPECT_NEAR(v1.x + v1.y, 0, 1e-12);
  EXPECT_NEAR(v1.z, 0, 1e-12);

  // A multiple of the identity: the diagonal and the coordinate axes.
  const double id[9] = {2, 0, 0, 0, 2, 0, 0, 0, 2};
  eigenvaluesSym3(id, lam);
  for (double l : lam) EXPECT_EQ(l, 2.0);
  for (int i = 0; i < 3; ++i) {
    const OdGeVector3d v = eigenvectorSym3(id, lam, i);
    EXPECT_EQ(v.x, i == 0 ? 1.0 : 0.0);
    EXPECT_EQ(v.y, i == 1 ? 1.0 : 0.0);
    EXPECT_EQ(v.z, i == 2 ? 1.0 : 0.0);
  }

  // A double eigenvalue: diag(2, 2, 7) gives two orthonormal vectors in the xy plane.
  const double dbl[9] = {2, 0, 0, 0, 7, 0, 0, 0, 2};
  eigenvaluesSym3(dbl, lam);
  EXPECT_NEAR(lam[0], 7, 1e-12);
  EXPECT_NEAR(lam[1], 2, 1e-12);
  EXPECT_NEAR(lam[2], 2, 1e-12);
  const OdGeVector3d e1 = eigenvectorSym3(dbl, lam, 1), e2 = eigenvectorSym3(dbl, lam, 2);
  EXPECT_NEAR(e1.length(), 1, 1e-12);
  EXPECT_NEAR(e2.length(), 1, 1e-12);
  EXPECT_NEAR(e1.dotProduct(e2), 0, 1e-12);
  EXPECT_NEAR(e1.y, 0, 1e-12);
  EXPECT_NEAR(e2.y, 0, 1e-12);

  // Negative eigenvalues below -1 still find their multiplicity.
  const double neg[9] = {-5, 0, 0, 0, -5, 0, 0, 0, -5};
  eigenvaluesSym3(neg, lam);
  const OdGeVector3d n0 = eigenvectorSym3(neg, lam, 0);
  EXPECT_EQ(n0.x, 1.0);
}

TEST(OdGeDenseSolvers, PrincipalAxes) {
  OdGeVector2d ax2[2] = {OdGeVector2d(9, 9), OdGeVector2d(9, 9)};
  EXPECT_FALSE(principalAxes2d(nullptr, 0, ax2));
  EXPECT_EQ(ax2[0].x, 9.0);
  const OdGePoint2d diag[3] = {OdGePoint2d(0, 0), OdGePoint2d(1, 1), OdGePoint2d(3, 3)};
  ASSERT_TRUE(principalAxes2d(diag, 3, ax2));
  const double s = std::sqrt(0.5);
  EXPECT_NEAR(ax2[0].x, s, 1e-12);
  EXPECT_NEAR(ax2[0].y, s, 1e-12);
  EXPECT_NEAR(std::fabs(ax2[1].x), s, 1e-12);
  EXPECT_NEAR(ax2[1].x + ax2[1].y, 0, 1e-12);
  // A single point has no spread: the coordinate axes, without an error report.
  const OdGePoint2d one[1] = {OdGePoint2d(4, 5)};
  ASSERT_TRUE(principalAxes2d(one, 1, ax2));
  EXPECT_EQ(ax2[0].x, 1.0);
  EXPECT_EQ(ax2[1].y, 1.0);

  OdGeVector3d ax3[3];
  EXPECT_FALSE(principalAxes3d(nullptr, 0, ax3));
  // A flat box 10 x 4 x 0 turned 90 degrees about z: largest spread along y.
  const OdGePoint3d box[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(0, 10, 0), OdGePoint3d(4, 10, 0)};
  ASSERT_TRUE(principalAxes3d(box, 4, ax3));
  EXPECT_NEAR(std::fabs(ax3[0].y), 1, 1e-12);
  EXPECT_NEAR(std::fabs(ax3[1].x), 1, 1e-12);
  EXPECT_NEAR(std::fabs(ax3[2].z), 1, 1e-12);
}
