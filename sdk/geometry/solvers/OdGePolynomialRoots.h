// Closed-form real roots of polynomials of degree one to four.
#ifndef ODGEPOLYNOMIALROOTS_H_INCLUDED
#define ODGEPOLYNOMIALROOTS_H_INCLUDED

namespace OdGeRoots {

// coefficients c0..cn (constant first), count n + 1. Trailing zero
// coefficients lower the degree. Roots go to roots[0..3]; returns their count.
// The thresholds against zero are absolute: callers normalise their
// coefficients when tangent (double) roots matter.
int solvePolynomial(const double* coefficients, int count, double* roots, bool withMultiplicity);
// x² + a x + b = 0; the larger root first.
int solveQuadratic(double a, double b, double* roots, bool withMultiplicity);
// x³ + a x² + b x + c = 0.
int solveCubic(double a, double b, double c, double* roots, bool withMultiplicity);
// x⁴ + a x³ + b x² + c x + d = 0.
int solveQuartic(double a, double b, double c, double d, double* roots, bool withMultiplicity);
// y⁴ + a y² + b y + c = 0.
int solveDepressedQuartic(double a, double b, double c, double* roots, bool withMultiplicity);

}  // namespace OdGeRoots

#endif  // ODGEPOLYNOMIALROOTS_H_INCLUDED
