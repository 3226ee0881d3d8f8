// Cutting B-spline control polygons to new knot vectors by blossoms: the one
// cutter that light NURBS curves and surfaces share. An output control point
// is the blossom (polar form) of the source polynomial, over the output span
// it acts on, at the output knots it depends on. This covers trimming (also
// beyond the knot range, where the end spans' polynomials are continued),
// splitting and clamping in one rule.
#pragma once

#include <vector>

// A control point in homogeneous form (w·P, w).
struct OdGeNurbHomPoint {
  double x, y, z, w;
};

// The knots of the clamped piece over [a, b] of the knot vector U (nk knots,
// degree p): a and b each p + 1 times, with the knots of the domain's
// interior that lie more than tol inside (a, b) between them. a and b are
// first moved onto a knot of the domain within tol. False when nothing of
// length remains.
bool odGeNurbPieceKnots(const double* U, int nk, int p, double& a, double& b, double tol, std::vector<double>& T);

// Cuts `lines` control polygons of the source (knots U, nk of them, degree
// p; point e of line l at src[e · alongStride + l · lineStride]) to the knot
// vector T (whose spans of length lie in the source domain or continue its
// end spans outside it): output point i of line l goes to dst[i ·
// outAlongStride + l · outLineStride], dst holding T.size() - p - 1 points per
// line. False when an output point acts on no span of length.
bool odGeNurbCutLines(const double* U, int nk, int p, const std::vector<double>& T,
                      const std::vector<OdGeNurbHomPoint>& src, int alongStride, int lineStride, int lines,
                      std::vector<OdGeNurbHomPoint>& dst, int outAlongStride, int outLineStride);
