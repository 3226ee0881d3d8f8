// Newton projection onto light NURBS pieces.
#include "sdk/geometry/pieces/internal/OdGeNewtonProjectOnPiece.h"

#include <algorithm>
#include <cmath>

namespace {

// Newton steps on the distance from point, t kept in [lower, upper];
// returns the final distance.
double curveSteps(const OdGeLightNurbCurve& c, const OdGePoint3d& point, double lower, double upper, double& t,
                  int steps, double tol) {
  OdGePoint3d e[3];
  double dist = 0.0;
  for (int it = 0;; ++it) {
    c.evaluate(t, e, 3);
    const OdGeVector3d r = e[0] - point;
    dist = r.length();
    if (it >= steps || !(dist > tol)) break;
    const OdGeVector3d d1 = e[1].asVector(), d2 = e[2].asVector();
    const double f = r.dotProduct(d1);
    const double df = d1.dotProduct(d1) + r.dotProduct(d2);
    if (!(std::fabs(df) > 1e-300)) break;
    const double next = std::min(std::max(t - f / df, lower), upper);
    if (!std::isfinite(next) || next == t) break;
    t = next;
  }
  return dist;
}

// Newton steps on the distance from point over the box (ends clamped into
// it); returns the final distance.
double surfaceSteps(const OdGeLightNurbSurface& s, const OdGePoint3d& point, const double box[4], OdGePoint2d& uv,
                    int steps, double tol) {
  OdGeVector3d g[9];
  double dist = 0.0;
  for (int it = 0;; ++it) {
    s.evaluate(uv.x, uv.y, 2, g);
    const OdGeVector3d r = (OdGePoint3d::kOrigin + g[0]) - point;
    dist = r.length();
    if (it >= steps || !(dist > tol)) break;
    const OdGeVector3d& su = g[3];
    const OdGeVector3d& sv = g[1];
    const double f1 = r.dotProduct(su), f2 = r.dotProduct(sv);
    const double j11 = su.dotProduct(su) + r.dotProduct(g[6]);
    const double j12 = su.dotProduct(sv) + r.dotProduct(g[4]);
    const double j22 = sv.dotProduct(sv) + r.dotProduct(g[2]);
    const double det = j11 * j22 - j12 * j12;
    if (!(std::fabs(det) > 1e-300)) break;
    const double du = (f1 * j22 - f2 * j12) / det, dv = (j11 * f2 - j12 * f1) / det;
    if (!std::isfinite(du) || !std::isfinite(dv)) break;
    const OdGePoint2d next(std::min(std::max(uv.x - du, box[0]), box[1]),
                           std::min(std::max(uv.y - dv, box[2]), box[3]));
    if (next == uv) break;
    uv = next;
  }
  return dist;
}

}  // namespace

bool odGeNewtonProjectOnPiece(const OdGeLightNurbCurve& curve, const OdGePoint3d& point, double tol, double lower,
                              double upper, double& t, int option) {
  if (option >= 0) return !(curveSteps(curve, point, lower, upper, t, option == 0 ? 10 : option, tol) > tol);
  const int n = 4 * curve.pointCount + 1;
  double best = t, bestDist = 1e300;
  if (t >= lower && t <= upper) bestDist = curve.evalPoint(t).distanceTo(point);
  for (int k = 0; k < n; ++k) {
    const double f = static_cast<double>(k) / (n - 1);
    const double s = (1 - f) * lower + f * upper;
    const double d = curve.evalPoint(s).distanceTo(point);
    if (d < bestDist) {
      bestDist = d;
      best = s;
    }
  }
  t = best;
  return !(curveSteps(curve, point, lower, upper, t, 50, tol) > tol);
}

bool odGeNewtonProjectOnPiece(const OdGeLightNurbSurface& surface, const OdGePoint3d& point, double tol,
                              const double box[4], OdGePoint2d& uv, int option) {
  if (option >= 0) return !(surfaceSteps(surface, point, box, uv, option == 0 ? 10 : option, tol) > tol);
  const int n = 2 * std::max(surface.uCount, surface.vCount) + 1;
  OdGePoint2d best = uv;
  double bestDist = 1e300;
  if (uv.x >= box[0] && uv.x <= box[1] && uv.y >= box[2] && uv.y <= box[3])
    bestDist = surface.evalPoint(uv.x, uv.y).distanceTo(point);
  for (int a = 0; a < n; ++a)
    for (int b = 0; b < n; ++b) {
      const double fa = static_cast<double>(a) / (n - 1), fb = static_cast<double>(b) / (n - 1);
      const OdGePoint2d q((1 - fa) * box[0] + fa * box[1], (1 - fb) * box[2] + fb * box[3]);
      const double d = surface.evalPoint(q.x, q.y).distanceTo(point);
      if (d < bestDist) {
        bestDist = d;
        best = q;
      }
    }
  uv = best;
  return !(surfaceSteps(surface, point, box, uv, 50, tol) > tol);
}
