// Small dense solvers for the Newton iterations of the geometry library, and
// principal axes of point sets. Nothing allocates and nothing fails: a
// singular system gives a defined fallback (zero, a scaled transpose or a
// lower rank). Matrices are row-major arrays of doubles.
#pragma once

#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/base/OdGePoint3d.h"
#include "sdk/geometry/base/OdGeVector2d.h"
#include "sdk/geometry/base/OdGeVector3d.h"

namespace OdGeDenseSolvers {

// x = b / a when |a| > 1e-20, else 0.
double solveScalar(double a, double b);

// Pseudo-inverse of a 2-vector: row = v / |v|^2 and rank 1, or row 0 and rank 0
// when |v| <= max(tolerance, 1e-20).
int pseudoInverseColumn2(const double v[2], double tolerance, double row[2]);

// Least squares of v x = w for 3-vectors.
double solveLeastSquares3x1(const double v[3], const double w[3]);

// M x = b; a rank-one M gives M^T b / |M|^2, a zero M gives 0.
void solve2x2(const double m[4], const double b[2], double x[2]);

// Rows of the pseudo-inverse of the 3 x 2 matrix [c1 c2]; returns the rank.
int pseudoInverse3x2(const double c1[3], const double c2[3], double tolerance, double relTolerance, double r1[3],
                     double r2[3]);

// Least squares of J x = b, J 3 x 2 row-major.
void solveLeastSquares3x2(const double j[6], const double b[3], double x[2]);

// Least squares of J x = b, J 6 x 2 row-major, by the normal equations.
void solveLeastSquares6x2(const double j[12], const double b[6], double x[2]);

// x = M^-1 b by the cofactor inverse; x = 0 when |det M| <= 1e-100.
void solve3x3(const double m[9], const double b[3], double x[3]);
void solve4x4(const double m[16], const double b[4], double x[4]);

// Least squares of M x = b by orthogonalisation with column pivoting; the
// unknowns beyond the numerical rank are 0. Returns the rank.
int solveLeastSquares6x6(const double m[36], const double b[6], double x[6]);

// Eigenvalues of a symmetric 3 x 3 matrix, descending.
void eigenvaluesSym3(const double a[9], double lambda[3]);

// Unit eigenvector of eigenvalue i of the symmetric a, given all three.
OdGeVector3d eigenvectorSym3(const double a[9], const double lambda[3], int i);

// Unit axes of largest and smallest spread; false (nothing written) for no points.
bool principalAxes2d(const OdGePoint2d* points, int count, OdGeVector2d axes[2]);

// Unit axes by descending spread; false (nothing written) for no points.
bool principalAxes3d(const OdGePoint3d* points, int count, OdGeVector3d axes[3]);

}  // namespace OdGeDenseSolvers
