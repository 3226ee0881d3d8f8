// Newton projection of a point onto a light NURBS curve piece or a light
// NURBS surface piece, the parameter kept within the piece's range.
//
// option < 0: a full run: the best of the seed (when inside the range) and
// samples over the range (4 per control point along a curve, a grid of
// 2 · max(count) + 1 per side over a surface), refined by at most 50 Newton
// steps. option >= 0: a local run of at most option steps (10 when 0) from
// the seed. The parameter found is written in every case; the result is true
// when the point there lies within tol of the given point.
#pragma once

#include "sdk/geometry/nurbs/internal/OdGeLightNurbCurve.h"
#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/nurbs/internal/OdGeLightNurbSurface.h"

bool odGeNewtonProjectOnPiece(const OdGeLightNurbCurve& curve, const OdGePoint3d& point, double tol, double lower,
                              double upper, double& t, int option);
// box: u lower, u upper, v lower, v upper.
bool odGeNewtonProjectOnPiece(const OdGeLightNurbSurface& surface, const OdGePoint3d& point, double tol,
                              const double box[4], OdGePoint2d& uv, int option);
