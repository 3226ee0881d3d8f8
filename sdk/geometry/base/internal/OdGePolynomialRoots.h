// Closed-form real roots of polynomials of degree one to four.
//
// Coefficients are given constant term first. Roots are written to a caller
// array of at least four doubles; the count is returned. With
// withMultiplicity a double root is written twice. Tests against zero use
// fixed absolute thresholds, so callers normalise their coefficients.
#pragma once

namespace OdGePolynomialRoots {

// Dispatches on the coefficient count (2 to 5). Exactly zero leading
// coefficients are dropped first, so the degree is the true one; a constant or
// an empty array, or more than five coefficients, gives no roots.
int solvePolynomial(const double* coefficients, int count, double* roots, bool withMultiplicity);

// x^2 + a x + b = 0; the larger root first.
int solveQuadratic(double a, double b, double* roots, bool withMultiplicity);

// x^3 + a x^2 + b x + c = 0.
int solveCubic(double a, double b, double c, double* roots, bool withMultiplicity);

// x^4 + a x^3 + b x^2 + c x + d = 0.
int solveQuartic(double a, double b, double c, double d, double* roots, bool withMultiplicity);

// y^4 + a y^2 + b y + c = 0.
int solveDepressedQuartic(double a, double b, double c, double* roots, bool withMultiplicity);

}  // namespace OdGePolynomialRoots
