// B-spline basis functions over a knot vector.
//
// With m knots t[0..m-1] and degree p the curve has n+1 control points,
// n = m − p − 2; a span k satisfies t[k] ≤ x < t[k+1] with p ≤ k ≤ n, and the
// valid parameter range is [t[p], t[n+1]].
#pragma once

#include "sdk/geometry/nurbs/OdGeKnots.h"

// The span of x, or −1 when x lies outside the valid range (more than 1e-10
// beyond either end), is not a number, or the vector has fewer than 2p+2
// knots. The end of the range belongs to the last non-empty span.
int odGeFindKnotSpan(double x, const odGeKnots& knots, int p);

// N(i,p)(x) and its first and second derivatives by the recursive definition
// (knot differences within min(1e-11, knot tolerance) contribute 0). The
// function must lie inside the knot vector (0 ≤ i, i + p + 1 < m), else
// eInvalidIndex; a negative degree is eInvalidInput.
double odGeBasisValue(const odGeKnots& knots, int i, int p, double x);
double odGeBasisFirstDerivative(const odGeKnots& knots, int i, int p, double x);
double odGeBasisSecondDerivative(const odGeKnots& knots, int i, int p, double x);

// The non-zero basis functions of the span of x with their derivatives up to
// order d (clamped to 0..p): ders[j][r] is the j-th derivative of N(k−p+r, p)
// at x. Returns the span k, or −1 (ders not written). On success ders holds a
// new (p+1) x (p+1) table (rows beyond d are zero); the caller frees it with
// odGeFreeDoubleTable.
int odGeBasisFunctionsAndDerivatives(const odGeKnots& knots, int p, double x, int d, double**& ders);

// A table of rows + 1 row pointers (the last null) over one block of
// rows x cols doubles, zero-filled. Sizes that do not fit in memory throw
// eOutOfMemory; negative sizes eInvalidInput.
double** odGeAllocDoubleTable(int rows, int cols);
// Frees a table and sets the holder to null; a null holder is left alone.
void odGeFreeDoubleTable(double**& table);

// Maps the knots linearly onto [a, b] (cumulatively, first to last). An empty
// vector, or one whose first and last knots are equal, is left unchanged.
void odGeRescaleKnots(odGeKnots& knots, double a, double b);
