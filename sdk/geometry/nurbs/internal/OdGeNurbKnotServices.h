// Knot-vector services of the NURBS code: span searches, multiplicities,
// clamping tests, span pieces of a range, re-parameterisation, snapping and
// start estimates for closest-point searches.
#pragma once

#include "sdk/geometry/base/OdGeDoubleArray.h"
#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/base/OdGePoint3d.h"

struct odGeNurbSpanPiece {
  double start;
  double end;
  int span;  // counted from 0 for the first span of the domain
};

// The largest i in [p, count - p - 1] with U[i] <= u + offset (p below the
// domain, the last span at or beyond its end). Periodic: u is first reduced
// into the period of the domain.
int odGeNurbFindSpan(double u, int p, const double* knots, int count, double offset, bool periodic);
// The span of u + tol and the number of adjacent knots equal to u within tol.
void odGeNurbFindSpanMult(double u, int p, const double* knots, int count, int& span, int& mult, double tol);
bool odGeNurbEndSpans(double start, double end, int p, const double* knots, int count, int& startIndex, int& startMult,
                      int& endIndex, int& endMult, double tol);
// Neighbours among the first and the last p + 1 knots within tol.
bool odGeNurbIsClamped(const double* knots, int count, int p, double tol);
void odGeNurbSpansInRange(int p, const double* knots, int count, double start, double end,
                          OdArray<odGeNurbSpanPiece>& out, double tol);
// Maps the domain onto [0, 1]; a domain of no length leaves the knots alone.
void odGeNurbNormalizeKnots(OdGeDoubleArray& knots, int p);
// Maps the domain onto [newStart, newEnd]; a reversed target range gives the
// ascending knots over [newEnd, newStart] in reversed order.
void odGeNurbRemapKnots(OdGeDoubleArray& knots, int p, double newStart, double newEnd, double tol);
double odGeNurbSnapToKnot(const double* knots, int count, double u, double relTol);
// A start parameter near the control point nearest to the point, kept 1 % of
// the domain from its ends. eInvalidInput (thrown) without control points.
double odGeNurbNearestCtrlPtParam(const OdGePoint3d* points, int pointCount, const double* knots, int knotCount,
                                  const OdGePoint3d& point);
OdGePoint2d& odGeNurbNearestCtrlPtParams(OdGePoint2d& uv, const OdGePoint3d* points, int nu, int nv,
                                         const double* uKnots, int uKnotCount, const double* vKnots, int vKnotCount,
                                         const OdGePoint3d& point);
