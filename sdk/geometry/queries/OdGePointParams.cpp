// Point parameters: ellipse closest angles and the curve-on-surface refiner.
#include "queries/OdGePointParams.h"

#include <algorithm>
#include <cmath>

namespace {

const double kPi = 3.141592653589793;
const double kTwoPi = 6.283185307179586;

double squaredDistance(double a, double b, double x, double y, double t) {
  const double dx = a * std::cos(t) - x, dy = b * std::sin(t) - y;
  return dx * dx + dy * dy;
}

// θ moved by whole turns into the window of one turn centred on centre.
double normalised(double theta, double centre) {
  return theta - kTwoPi * std::floor((theta - (centre - kPi)) / kTwoPi);
}

// The unconstrained nearest angle for x, y ≥ 0 and a ≥ b.
double nearestAngleFirstQuadrant(double a, double b, double x, double y) {
  const double g = a * a - b * b;
  double c = 1.0, s = 0.0;
  const double h0 = b > 0.0 ? std::max(y, (a * x - g) / b) : y;
  if (!(h0 > 1e-50)) {
    if (g <= 0.0 || x >= g / a) {
      c = 1.0;
      s = 0.0;
    } else {
      c = x * a / g;
      s = std::sqrt(std::max(0.0, 1.0 - c * c));
    }
  } else {
    double h = h0;
    for (int i = 0; i < 100; ++i) {
      const double den = g / a + (b / a) * h;
      c = x / den;
      s = y / h;
      const double corr = (s * s + c * c - 1.0) / (2.0 * (a * s * s / h + b * c * c / den));
      if (!(corr > 0.0) || h + a * corr == h) break;
      h += a * corr;
    }
  }
  return std::atan2(s, c);
}

// The unconstrained nearest angle, reduced to the first quadrant by symmetry.
double nearestAngle(double a, double b, double x, double y) {
  if (y < 0) return -nearestAngle(a, b, x, -y);
  if (x < 0) return kPi - nearestAngle(a, b, -x, y);
  if (a < b) return kPi / 2 - nearestAngle(b, a, y, x);
  return nearestAngleFirstQuadrant(a, b, x, y);
}

}  // namespace

double odGeEllipseClosestAngle(double a, double b, double x, double y, double start, double end) {
  a = std::fabs(a);
  b = std::fabs(b);
  const double centre = 0.5 * (start + end);
  const double theta = normalised(nearestAngle(a, b, x, y), centre);
  if (start <= theta && theta <= end) return theta;
  // Outside the range: the nearest of the ends, the mirrored angle and the
  // best local minimum inside the range (sampled, then narrowed by golden
  // sections), the start winning ties.
  double best = start, bestD = squaredDistance(a, b, x, y, start);
  auto consider = [&](double t) {
    if (!(t >= start && t <= end)) return;
    const double d = squaredDistance(a, b, x, y, t);
    if (d < bestD) {
      bestD = d;
      best = t;
    }
  };
  consider(end);
  consider(normalised(-theta, centre));
  const int n = 64;
  const double step = (end - start) / n;
  if (step > 0.0) {
    int bi = 0;
    double bd = squaredDistance(a, b, x, y, start);
    for (int i = 1; i <= n; ++i) {
      const double d = squaredDistance(a, b, x, y, start + i * step);
      if (d < bd) {
        bd = d;
        bi = i;
      }
    }
    double lo = start + std::max(0, bi - 1) * step, hi = start + std::min(n, bi + 1) * step;
    const double r = 0.6180339887498949;
    for (int k = 0; k < 100 && hi - lo > 1e-15 * (1.0 + std::fabs(lo)); ++k) {
      const double m1 = hi - r * (hi - lo), m2 = lo + r * (hi - lo);
      if (squaredDistance(a, b, x, y, m1) <= squaredDistance(a, b, x, y, m2))
        hi = m2;
      else
        lo = m1;
    }
    consider(0.5 * (lo + hi));
  }
  return best;
}

int OdGeCurveOnSurfaceRefiner::refine(double& t, double& bestParam, double& bestDist,
                                      const OdGeRefinerSettings& s) const {
  t = std::clamp(t, m_lower, std::max(m_lower, m_upper));
  bestParam = t;
  double h = 1e200, previous = 1e200;
  int iterations = 0, nearHits = 0;
  int status = 0x200;
  for (;;) {
    OdGePoint2d uv;
    OdGeVector2d duv;
    m_curve.evaluate(t, uv, duv);
    OdGeVector3d su, sv;
    const OdGePoint3d p = m_surface.evaluate(uv, &su, &sv);
    const OdGeVector3d tangent = su * duv.x + sv * duv.y;
    const OdGeVector3d w = p - m_target;
    const double B = w.lengthSqrd();
    const double tl = tangent.lengthSqrd();
    const double step = tl > 1e-40 ? w.dotProduct(tangent) / tl : 0.0;
    if (!(B <= (h + 1) * s.divergeFactor * s.divergeFactor)) {
      status = 0x200;
      break;
    }
    if (B <= h) {
      h = B;
      bestParam = t;
    }
    if (B <= s.stopDist * s.stopDist) {
      status = 0x20000;
      break;
    }
    const bool nearHit = B <= s.nearDist * s.nearDist;
    if (nearHit && ++nearHits > s.maxNearHits) {
      status = 0x10000;
      break;
    }
    if (!(nearHit || iterations < s.minIterations || previous > B * s.minRatio * s.minRatio)) {
      status = 0x200;
      break;
    }
    // A bound on the iterations: a slowly creeping sequence stops here.
    if (iterations >= 200) {
      status = 0x200;
      break;
    }
    const double next = std::clamp(t - step, m_lower, std::max(m_lower, m_upper));
    if (next == t) {
      status = nearHits > 0 ? 0x10010 : 0x210;
      break;
    }
    t = next;
    previous = B;
    ++iterations;
  }
  bestDist = std::sqrt(h);
  return status;
}
