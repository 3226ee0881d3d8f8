#include <gtest/gtest.h>

#include <cmath>

#include "OdGeDenseSolvers.h"

using namespace OdGeDense;

namespace {

TEST(DenseSolvers, SymmetricEigenproblem) {
  const double A[9] = {4, 1, 0, 1, 4, 0, 0, 0, 1};
  double l[3];
  eigenvaluesSym3(A, l);
  EXPECT_NEAR(l[0], 5, 1e-12);
  EXPECT_NEAR(l[1], 3, 1e-12);
  EXPECT_NEAR(l[2], 1, 1e-12);
  const OdGeVector3d v0 = eigenvectorSym3(A, l, 0);
  EXPECT_NEAR(v0.x, std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(v0.y, std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(v0.z, 0, 1e-12);
  const OdGeVector3d v2 = eigenvectorSym3(A, l, 2);
  EXPECT_NEAR(v2.z, 1, 1e-12);
  const OdGeVector3d v1 = eigenvectorSym3(A, l, 1);
  EXPECT_NEAR(std::fabs(v1.x), std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(v1.x, -v1.y, 1e-12);
  // A multiple of the identity: diagonal and coordinate axes.
  const double I[9] = {2, 0, 0, 0, 2, 0, 0, 0, 2};
  eigenvaluesSym3(I, l);
  EXPECT_EQ(l[0], 2);
  for (int i = 0; i < 3; ++i) {
    const OdGeVector3d e = eigenvectorSym3(I, l, i);
    EXPECT_EQ(e.x, i == 0);
    EXPECT_EQ(e.y, i == 1);
    EXPECT_EQ(e.z, i == 2);
  }
  // A double eigenvalue: two orthonormal vectors orthogonal to the third.
  const double D[9] = {2, 0, 0, 0, 2, 0, 0, 0, 7};
  eigenvaluesSym3(D, l);
  EXPECT_NEAR(l[0], 7, 1e-12);
  const OdGeVector3d a = eigenvectorSym3(D, l, 1), b = eigenvectorSym3(D, l, 2);
  EXPECT_NEAR(a.length(), 1, 1e-12);
  EXPECT_NEAR(b.length(), 1, 1e-12);
  EXPECT_NEAR(a.dotProduct(b), 0, 1e-12);
  EXPECT_NEAR(a.z, 0, 1e-12);
  EXPECT_NEAR(b.z, 0, 1e-12);
  // Negative eigenvalues below -1 still find their vectors.
  const double N[9] = {-5, 0, 0, 0, -3, 0, 0, 0, -4};
  eigenvaluesSym3(N, l);
  EXPECT_NEAR(std::fabs(eigenvectorSym3(N, l, 2).x), 1, 1e-12);
}

TEST(DenseSolvers, LinearSystemsAndFallbacks) {
  double x[6];
  const double zero[4] = {0, 0, 0, 0}, b2[2] = {1, 2};
  solve2x2(zero, b2, x);
  EXPECT_EQ(x[0], 0);
  EXPECT_EQ(x[1], 0);
  const double rank1[4] = {1, 2, 2, 4};  // s = 25
  solve2x2(rank1, b2, x);
  EXPECT_DOUBLE_EQ(x[0], (1 * 1 + 2 * 2) / 25.0);
  EXPECT_DOUBLE_EQ(x[1], (2 * 1 + 4 * 2) / 25.0);
  const double m2[4] = {2, 1, 1, 3};
  solve2x2(m2, b2, x);
  EXPECT_NEAR(2 * x[0] + x[1], 1, 1e-15);
  EXPECT_NEAR(x[0] + 3 * x[1], 2, 1e-15);

  const double m3[9] = {2, -1, 0, -1, 2, -1, 0, -1, 2}, b3[3] = {1, 0, 1};
  solve3x3(m3, b3, x);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(x[i], 1, 1e-14);
  const double s3[9] = {1, 2, 3, 2, 4, 6, 1, 1, 1};
  solve3x3(s3, b3, x);
  EXPECT_EQ(x[0], 0);
  const double m4[16] = {4, 1, 0, 0, 1, 4, 1, 0, 0, 1, 4, 1, 0, 0, 1, 4}, b4[4] = {5, 6, 6, 5};
  solve4x4(m4, b4, x);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(x[i], 1, 1e-14);

  OdGeVector3d r1, r2;
  EXPECT_EQ(pseudoInverse3x2(OdGeVector3d(1, 0, 0), OdGeVector3d(2, 0, 0), 0, 0, r1, r2), 1);
  EXPECT_DOUBLE_EQ(r1.x, 1 / 5.0);
  EXPECT_DOUBLE_EQ(r2.x, 2 / 5.0);
  EXPECT_EQ(pseudoInverse3x2(OdGeVector3d(1, 0, 0), OdGeVector3d(1, 1, 0), 0, 0, r1, r2), 2);
  // Rows of the pseudo-inverse: r_i · c_j = δ_ij.
  EXPECT_NEAR(r1.dotProduct(OdGeVector3d(1, 0, 0)), 1, 1e-15);
  EXPECT_NEAR(r1.dotProduct(OdGeVector3d(1, 1, 0)), 0, 1e-15);
  EXPECT_NEAR(r2.dotProduct(OdGeVector3d(1, 1, 0)), 1, 1e-15);

  // Least squares 3x2: fit of b = (1, 2, 4) by columns (1,1,1) and (0,1,2):
  // normal equations give x = (5/6, 3/2).
  const double J[6] = {1, 0, 1, 1, 1, 2}, b[3] = {1, 2, 4};
  solveLeastSquares3x2(J, b, x);
  EXPECT_NEAR(x[0], 5.0 / 6, 1e-14);
  EXPECT_NEAR(x[1], 1.5, 1e-14);
  const double J6[12] = {1, 0, 1, 1, 1, 2, 0, 0, 0, 0, 0, 0}, b6[6] = {1, 2, 4, 0, 0, 0};
  solveLeastSquares6x2(J6, b6, x);
  EXPECT_NEAR(x[0], 5.0 / 6, 1e-13);
  EXPECT_NEAR(x[1], 1.5, 1e-13);

  // 6x6: a full-rank system and one of rank 5 (last column zero).
  double M[36] = {};
  double rhs[6];
  for (int i = 0; i < 6; ++i) {
    M[7 * i] = i + 2.0;
    if (i + 1 < 6) M[6 * i + i + 1] = 1.0;
  }
  for (int i = 0; i < 6; ++i) {
    rhs[i] = 0;
    for (int j = 0; j < 6; ++j) rhs[i] += M[6 * i + j] * (j + 1);
  }
  EXPECT_EQ(solveLeastSquares6x6(M, rhs, x), 6);
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(x[i], i + 1, 1e-12);
  for (int i = 0; i < 6; ++i) M[6 * i + 5] = 0;
  EXPECT_EQ(solveLeastSquares6x6(M, rhs, x), 5);
  EXPECT_EQ(x[5], 0.0);
  EXPECT_EQ(solveScalar(0, 1), 0.0);
  EXPECT_EQ(solveLeastSquares3x1(OdGeVector3d(0, 0, 0), OdGeVector3d(1, 0, 0)), 0.0);
  double r[2];
  const double v[2] = {3, 4};
  EXPECT_EQ(pseudoInverseColumn2(v, 0, r), 1);
  EXPECT_DOUBLE_EQ(r[0], 3 / 25.0);
}

TEST(DenseSolvers, PrincipalAxes) {
  OdGeVector2d axes[2];
  EXPECT_FALSE(principalAxes2d(nullptr, 0, axes));
  const OdGePoint2d line[3] = {{0, 0}, {1, 1}, {2, 2}};
  ASSERT_TRUE(principalAxes2d(line, 3, axes));
  EXPECT_NEAR(axes[0].x, std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(axes[0].y, std::sqrt(0.5), 1e-12);
  // A single point: no spread, coordinate axes, no error thrown.
  const OdGePoint2d one[1] = {{5, 5}};
  ASSERT_TRUE(principalAxes2d(one, 1, axes));
  EXPECT_EQ(axes[0].x, 1);
  EXPECT_EQ(axes[1].y, 1);
  const OdGePoint3d cloud[4] = {{0, 0, 0}, {10, 0, 0}, {0, 1, 0}, {10, 1, 0}};
  OdGeVector3d a3[3];
  ASSERT_TRUE(principalAxes3d(cloud, 4, a3));
  EXPECT_NEAR(std::fabs(a3[0].x), 1, 1e-12);
  EXPECT_NEAR(std::fabs(a3[1].y), 1, 1e-12);
  EXPECT_NEAR(std::fabs(a3[2].z), 1, 1e-12);
}

}  // namespace
