// Small dense linear and least-squares solvers, symmetric 3x3 eigenproblems
// and principal axes of point sets. Nothing allocates and nothing fails: a
// singular system gives a defined fallback (zero, a scaled transpose, a lower
// rank). Matrices are row-major arrays of doubles.
#ifndef ODGEDENSESOLVERS_H_INCLUDED
#define ODGEDENSESOLVERS_H_INCLUDED

#include "OdGePoint2d.h"
#include "OdGePoint3d.h"
#include "OdGeVector2d.h"
#include "OdGeVector3d.h"

namespace OdGeDense {

double solveScalar(double a, double b);
// Returns the rank (0 or 1).
int pseudoInverseColumn2(const double v[2], double tolerance, double r[2]);
double solveLeastSquares3x1(const OdGeVector3d& v, const OdGeVector3d& w);
void solve2x2(const double m[4], const double b[2], double x[2]);
// Rows of the pseudo-inverse of [c1 c2]; returns the rank.
int pseudoInverse3x2(const OdGeVector3d& c1, const OdGeVector3d& c2, double tolerance, double relTolerance,
                     OdGeVector3d& r1, OdGeVector3d& r2);
void solveLeastSquares3x2(const double j[6], const double b[3], double x[2]);
void solveLeastSquares6x2(const double j[12], const double b[6], double x[2]);
void solve3x3(const double m[9], const double b[3], double x[3]);
void solve4x4(const double m[16], const double b[4], double x[4]);
// Householder orthogonalisation with column pivoting; unknowns beyond the
// numerical rank are 0. Returns the rank.
int solveLeastSquares6x6(const double m[36], const double b[6], double x[6]);
// Eigenvalues of a symmetric matrix, descending.
void eigenvaluesSym3(const double a[9], double lambda[3]);
OdGeVector3d eigenvectorSym3(const double a[9], const double lambda[3], int i);
// Axis 0 is the direction of largest spread. false (nothing written) for no points.
bool principalAxes2d(const OdGePoint2d* points, int count, OdGeVector2d axes[2]);
bool principalAxes3d(const OdGePoint3d* points, int count, OdGeVector3d axes[3]);

}  // namespace OdGeDense

#endif  // ODGEDENSESOLVERS_H_INCLUDED
