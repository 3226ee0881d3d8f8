#include "sdk/geometry/base/internal/OdGeMinimizationBound.h"

#include <algorithm>

OdGePoint2d odGeClampNewtonStepToBox(const OdGePoint2d& proposed, double a1, double b1, double a2, double b2,
                                     const OdGeVector3d& t1, const OdGeVector3d& t2, double angleTolerance,
                                     double lengthTolerance) {
  const double s0 = proposed.x, t0 = proposed.y;
  const double m = std::clamp(s0, a1, std::max(a1, b1));
  const double o = std::clamp(t0, a2, std::max(a2, b2));
  if (m == s0 && o == t0) return proposed;
  const double B = t1.lengthSqrd(), C = t2.lengthSqrd();
  if (!(std::min(B, C) > lengthTolerance * lengthTolerance)) return OdGePoint2d(m, o);
  const double W = t1.dotProduct(t2);
  if (!(angleTolerance * angleTolerance * B * C < W * W)) return OdGePoint2d(m, o);
  auto q = [&](double s, double t) {
    const double ds = s - s0, dt = t - t0;
    return B * ds * ds + C * dt * dt + 2 * W * ds * dt;
  };
  OdGePoint2d best(m, o);
  double bestValue = q(m, o);
  if (m != s0) {
    const double t = std::clamp(t0 + (W / C) * (s0 - m), a2, std::max(a2, b2));
    const double v = q(m, t);
    if (v < bestValue) {
      bestValue = v;
      best.set(m, t);
    }
  }
  if (o != t0) {
    const double s = std::clamp(s0 + (W / B) * (t0 - o), a1, std::max(a1, b1));
    const double v = q(s, o);
    if (v < bestValue) {
      bestValue = v;
      best.set(s, o);
    }
  }
  return best;
}
