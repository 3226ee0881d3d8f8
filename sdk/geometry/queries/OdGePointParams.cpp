// Point parameters: refiner, pole directions and ellipse angles.
#include "sdk/geometry/queries/internal/OdGePointParams.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sdk/geometry/entities/curves2d/internal/OdGeCurve2dImpl.h"
#include "sdk/geometry/base/OdGeExtents2d.h"
#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/entities/common/internal/OdGePeriodicUtils.h"
#include "sdk/geometry/queries/internal/OdGeNewtonIteration.h"
#include "sdk/geometry/queries/internal/OdGeParamSpaceKernels.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceAccess.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

}  // namespace

double OdGeCurveOnSurfaceRefiner::clamp(double t) const {
  if (t < m_lower) t = m_lower;
  if (t > m_upper) t = m_upper;
  return t;
}

uint32_t OdGeCurveOnSurfaceRefiner::refine(double& t, double& bestT, double& bestDist,
                                           const OdGeRefinerSettings& s) const {
  double h = 1e200;
  const uint32_t status = odGeNewtonIterate(
      t, bestT, h, s,
      [this](double at, double& b, double& step) {
        OdGeVector2d dc;
        const OdGePoint2d uv = m_curve.evaluate(at, dc);
        OdGeVector3d su, sv;
        const OdGePoint3d p = m_surface.evaluate(uv, &su, &sv);
        const OdGeVector3d tangent = su * dc.x + sv * dc.y;
        const OdGeVector3d w = p - m_target;
        b = w.dotProduct(w);
        const double len2 = tangent.dotProduct(tangent);
        step = len2 > 1e-40 ? w.dotProduct(tangent) / len2 : 0.0;
        return true;
      },
      [this](double at) { return clamp(at); });
  bestDist = std::sqrt(h);
  return status;
}

void odGeBestParamOverPeriods(const OdGeSurfaceAccess& surface, const OdGePeriodicSearchCurve2d& curve,
                              const OdGeInterval& interval, const OdGePoint3d& point, OdGePoint2d& uv, double& param,
                              double tol) {
  double period[2] = {0.0, 0.0};
  bool periodic[2] = {false, false};
  for (int d = 0; d < 2; ++d) {
    double p = 0.0;
    periodic[d] = odGeSurfacePeriodIn(d == 0, &surface, tol, &p) && p > 0.0 && std::isfinite(p);
    if (periodic[d]) period[d] = p;
  }
  // Shift ranges per direction: 0..0 unless periodic.
  double kLo[2] = {0.0, 0.0}, kHi[2] = {0.0, 0.0};
  if (periodic[0] || periodic[1]) {
    OdGePoint2d lo, hi;
    curve.extents(interval, lo, hi);
    const double x[2] = {uv.x, uv.y};
    const double mn[2] = {lo.x, lo.y}, mx[2] = {hi.x, hi.y};
    for (int d = 0; d < 2; ++d) {
      if (!periodic[d]) continue;
      const double T = period[d];
      double centre = std::nearbyint((0.5 * (mn[d] + mx[d]) - x[d]) / T);
      if (!std::isfinite(centre) || std::fabs(centre) > 1e15) centre = 0.0;
      double a = std::ceil((mn[d] - x[d] - 0.1 * T) / T);
      double b = std::floor((mx[d] - x[d] + 0.1 * T) / T);
      if (!(a <= b)) a = b = centre;
      // A huge box or a tiny period would give any number of shifts.
      kLo[d] = std::max(a, centre - 4);
      kHi[d] = std::min(b, centre + 4);
      if (!(kLo[d] <= kHi[d])) kLo[d] = kHi[d] = centre;
    }
  }
  const double lower = interval.isBoundedBelow() ? interval.lowerBound() : -1e100;
  const double upper = interval.isBoundedAbove() ? interval.upperBound() : 1e100;
  OdGeRefinerSettings settings;
  settings.minIterations = 10;
  const OdGeCurveOnSurfaceRefiner refiner(surface, curve, point, lower, upper);
  bool found = false;
  double bestLength = 0.0, bestParam = 0.0;
  for (double ku = kLo[0]; ku <= kHi[0]; ++ku)
    for (double kv = kLo[1]; kv <= kHi[1]; ++kv) {
      const OdGePoint2d shifted(uv.x + ku * period[0], uv.y + kv * period[1]);
      double t = curve.paramOf(shifted, interval), bestT = t, dist = 0.0;
      refiner.refine(t, bestT, dist, settings);
      OdGeVector2d dc;
      const OdGePoint2d q = curve.evaluate(bestT, dc);
      const double from[2] = {shifted.x, shifted.y}, to[2] = {q.x, q.y};
      const double length = odGeSurfaceChordLength(from, to, surface, 3);
      if (!found || length < bestLength) {
        found = true;
        bestLength = length;
        bestParam = bestT;
      }
    }
  OdGeVector2d dc;
  uv = curve.evaluate(bestParam, dc);
  param = bestParam;
}

OdGeVector2d odGeParamFromPoleDirection(OdGeVector2d& step, const OdGeSurfaceAccess& surface, const OdGePoint2d& pole,
                                        const OdGeVector3d& direction, int index, bool negate, double& edgeParam) {
  const int other = 1 - (index ? 1 : 0);
  OdGeInterval range[2];
  surface.getEnvelope(range[0], range[1]);
  const double lo = range[other].isBoundedBelow() ? range[other].lowerBound() : -1e100;
  const double hi = range[other].isBoundedAbove() ? range[other].upperBound() : 1e100;
  OdGeVector3d samples[17];
  double params[17], q[17], residual[17];
  int best = -1;
  for (int j = 0; j <= 16; ++j) {
    params[j] = lo + (hi - lo) * (j / 16.0);
    OdGePoint2d uv = pole;
    (other == 0 ? uv.x : uv.y) = params[j];
    OdGeVector3d du, dv;
    surface.evaluate(uv, &du, &dv);
    OdGeVector3d d = index ? dv : du;
    if (negate) d = -d;
    samples[j] = d;
    const double len2 = d.dotProduct(d);
    q[j] = len2 > 0.0 ? std::max(0.0, direction.dotProduct(d) / len2) : 0.0;
    const OdGeVector3d r = direction - d * q[j];
    residual[j] = r.dotProduct(r);
    if (best < 0 || residual[j] < residual[best]) best = j;
  }
  double bestParam = params[best], bestQ = q[best], bestResidual = residual[best];
  // The two intervals next to the best sample, the one below first (cyclic
  // over the 16 intervals).
  for (int side = 0; side < 2; ++side) {
    const int i0 = side == 0 ? (best + 15) % 16 : best % 16;
    const int i1 = i0 + 1;
    const OdGeVector3d& d0 = samples[i0];
    const OdGeVector3d& d1 = samples[i1];
    // Decomposition direction = c0·d0 + c1·d1 by the normal equations.
    const double g00 = d0.dotProduct(d0), g01 = d0.dotProduct(d1), g11 = d1.dotProduct(d1);
    const double r0 = direction.dotProduct(d0), r1 = direction.dotProduct(d1);
    const double det = g00 * g11 - g01 * g01;
    if (!(std::fabs(det) > 1.1e-15 * (g00 + g11) * (g00 + g11))) continue;
    const double c0 = (r0 * g11 - r1 * g01) / det;
    const double c1 = (r1 * g00 - r0 * g01) / det;
    if (!(c0 >= 0.0 && c1 >= 0.0 && c0 + c1 >= 1e-10)) continue;
    const double f = c1 / (c0 + c1);
    const OdGeVector3d r = direction - d0 * c0 - d1 * c1;
    const double res = r.dotProduct(r);
    if (res < bestResidual) {
      bestResidual = res;
      bestParam = params[i0] + f * (params[i1] - params[i0]);
      bestQ = (1 - f) * q[i0] + f * q[i1];
    }
  }
  step = OdGeVector2d(0.0, 0.0);
  (index ? step.y : step.x) = negate ? -bestQ : bestQ;
  edgeParam = bestParam;
  return step;
}

namespace {

double distance2(double a, double b, double x, double y, double theta) {
  const double dx = a * std::cos(theta) - x, dy = b * std::sin(theta) - y;
  return dx * dx + dy * dy;
}

// The stationary points of the distance in [start, end]: sign changes of the
// tangency condition on a fine grid, bisected.
double bestStationaryInRange(double a, double b, double x, double y, double start, double end, double best,
                             double bestD) {
  auto f = [&](double t) {
    return (a * a - b * b) * std::sin(t) * std::cos(t) - a * x * std::sin(t) + b * y * std::cos(t);
  };
  const int n = 64;
  double t0 = start, f0 = f(t0);
  for (int k = 1; k <= n; ++k) {
    const double t1 = start + (end - start) * k / n;
    const double f1 = f(t1);
    if ((f0 < 0) != (f1 < 0)) {
      double lo = t0, hi = t1, flo = f0;
      for (int it = 0; it < 100 && lo < hi; ++it) {
        const double mid = 0.5 * (lo + hi);
        if (mid <= lo || mid >= hi) break;
        const double fm = f(mid);
        if ((fm < 0) == (flo < 0)) {
          lo = mid;
          flo = fm;
        } else {
          hi = mid;
        }
      }
      const double t = 0.5 * (lo + hi);
      const double d = distance2(a, b, x, y, t);
      if (d < bestD) {
        bestD = d;
        best = t;
      }
    }
    t0 = t1;
    f0 = f1;
  }
  return best;
}

}  // namespace

double odGeEllipseClosestAngle(double a, double b, double x, double y, double start, double end) {
  if (y < 0) return -odGeEllipseClosestAngle(a, b, x, -y, -end, -start);
  if (x < 0) return kPi - odGeEllipseClosestAngle(a, b, -x, y, kPi - end, kPi - start);
  if (a < b) return kPi / 2 - odGeEllipseClosestAngle(b, a, y, x, kPi / 2 - end, kPi / 2 - start);

  const double g = a * a - b * b;
  double c = 1.0, s = 0.0;
  const double m = std::max(y, (a * x - g) / b);
  if (!(m > 1e-50)) {
    if (x >= g / a) {
      c = 1.0;
      s = 0.0;
    } else {
      c = x * a / g;
      s = std::sqrt(std::max(0.0, 1 - c * c));
    }
  } else {
    double h = m;
    for (int it = 0; it < 100; ++it) {
      const double k = g / a + (b / a) * h;
      c = x / k;
      s = y / h;
      const double corr = (s * s + c * c - 1) / (2 * (a * s * s / h + b * c * c / k));
      if (!(corr > 0) || h + a * corr == h) break;
      h += a * corr;
    }
  }
  const double mid = 0.5 * (start + end);
  auto normalise = [mid](double t) {
    if (!std::isfinite(t) || !std::isfinite(mid)) return t;
    return odGeReduceToPeriod(t, mid, kTwoPi);
  };
  const double theta = normalise(std::atan2(s, c));
  if (start <= theta && theta <= end) return theta;

  // Outside the range: the nearer end point, or a stationary point in range.
  double best = start, bestD = distance2(a, b, x, y, start);
  const double dEnd = distance2(a, b, x, y, end);
  if (dEnd < bestD) {
    best = end;
    bestD = dEnd;
  }
  const double mirrored = normalise(-theta);
  if (start <= mirrored && mirrored <= end) {
    const double d = distance2(a, b, x, y, mirrored);
    if (d < bestD) {
      best = mirrored;
      bestD = d;
    }
  }
  if (!(end > start) || !(end - start < 1e6)) return best;
  return bestStationaryInRange(a, b, x, y, start, end, best, distance2(a, b, x, y, best));
}

namespace {

// A 2d curve implementation as the periodic search sees it.
class Curve2dImplSearch : public OdGePeriodicSearchCurve2d {
public:
  explicit Curve2dImplSearch(const OdGeCurve2dImpl& curve) : m_curve(curve) {}
  OdGePoint2d evaluate(double t, OdGeVector2d& derivative) const override {
    OdGeVector2d values[2];
    m_curve.evaluate(t, 1, values);
    derivative = values[1];
    return OdGePoint2d(values[0].x, values[0].y);
  }
  void extents(const OdGeInterval& range, OdGePoint2d& minPt, OdGePoint2d& maxPt) const override {
    OdGeExtents2d box;
    m_curve.getGeomExtents(box, range);
    minPt = box.minPoint();
    maxPt = box.maxPoint();
  }
  double paramOf(const OdGePoint2d& point, const OdGeInterval& range) const override {
    const OdGeTolerance tol(1e-10, 1e-10);
    if (m_curve.type() == OdGe::kEllipArc2d) {
      double param = 0.0;
      m_curve.closestPointTo(nullptr, point, &param, &range, tol);
      return param;
    }
    return m_curve.paramOf(nullptr, point, &range, tol);
  }

private:
  const OdGeCurve2dImpl& m_curve;
};

}  // namespace

void odGeBestParamOverPeriods(const OdGeSurfaceAccess& surface, const OdGeCurve2dImpl& curve,
                              const OdGeInterval& interval, const OdGePoint3d& point, OdGePoint2d& uv, double& param,
                              double tol) {
  const Curve2dImplSearch search(curve);
  odGeBestParamOverPeriods(surface, search, interval, point, uv, param, tol);
}
