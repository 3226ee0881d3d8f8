// Marching cubic Hermite fit.
#include "sdk/geometry/queries/internal/OdGeFittingEngine.h"

#include <algorithm>
#include <cmath>

namespace {

OdGePoint2d bezier(const OdGePoint2d b[4], double f) {
  const double g = 1.0 - f;
  const double c0 = g * g * g, c1 = 3.0 * g * g * f, c2 = 3.0 * g * f * f, c3 = f * f * f;
  return OdGePoint2d(c0 * b[0].x + c1 * b[1].x + c2 * b[2].x + c3 * b[3].x,
                     c0 * b[0].y + c1 * b[1].y + c2 * b[2].y + c3 * b[3].y);
}

bool finite(const OdGePoint2d& p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}
bool finite(const OdGeVector2d& v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

int odGeFittingEngine(OdGeFitSource2d& source, double from, double to, double tolerance, OdGeFittedCurve2d& fit,
                      int maxSpans) {
  fit = OdGeFittedCurve2d();
  const double lo = std::min(from, to), hi = std::max(from, to);
  const double length = hi - lo;
  if (!std::isfinite(from) || !std::isfinite(to) || !(length > 0.0) || !std::isfinite(length) || !(tolerance > 0.0))
    return kOdGeFitFailed;
  const double sign = to > from ? 1.0 : -1.0;
  const double minStep = 1e-12 * length;

  OdGePoint2d p0;
  OdGeVector2d d0;
  if (source.evaluate(from, nullptr, p0, d0) != OdGeFitSource2d::kOk || !finite(p0) || !finite(d0))
    return kOdGeFitFailed;
  // Derivatives with respect to the fitted curve's parameter s.
  d0 *= sign;

  OdGeFittedCurve2d out;
  for (int k = 0; k < 4; ++k) out.knots.push_back(lo);
  out.points.push_back(p0);

  double done = 0.0;  // |t - from| reached
  double step = length / 4.0;
  int spans = 0, attempts = 0;
  while (done < length) {
    // Bounded work: at most maxSpans spans, and a few rejected tries each.
    if (spans >= maxSpans || ++attempts > 8 * maxSpans) return kOdGeFitFailed;
    const bool last = done + step >= length;
    const double h = last ? length - done : step;
    const double t1 = last ? to : from + sign * (done + h);
    OdGePoint2d p1;
    OdGeVector2d d1;
    const OdGeFitSource2d::Status status = source.evaluate(t1, &p0, p1, d1);
    if (status == OdGeFitSource2d::kFail) return kOdGeFitFailed;
    bool accepted = status == OdGeFitSource2d::kOk && finite(p1) && finite(d1);
    double worst = 0.0;
    OdGePoint2d b[4];
    if (accepted) {
      d1 *= sign;
      b[0] = p0;
      b[1] = p0 + d0 * (h / 3.0);
      b[2] = p1 - d1 * (h / 3.0);
      b[3] = p1;
      static const double kFractions[3] = {0.25, 0.5, 0.75};
      for (double f : kFractions) {
        const double dev = source.deviation(from + sign * (done + f * h), bezier(b, f));
        if (dev < 0.0) return kOdGeFitFailed;
        if (!(dev <= tolerance)) {
          accepted = false;
          break;
        }
        worst = std::max(worst, dev);
      }
    }
    if (!accepted) {
      step = h / 2.0;
      if (!(step > minStep)) return kOdGeFitCannotAdvance;
      continue;
    }
    out.points.push_back(b[1]);
    out.points.push_back(b[2]);
    done = last ? length : done + h;
    const double s1 = lo + done;
    if (done < length) {
      out.knots.push_back(s1);
      out.knots.push_back(s1);
    }
    p0 = p1;
    d0 = d1;
    ++spans;
    // An easy span lets the next one be twice as long.
    step = worst <= tolerance / 16.0 ? std::min(2.0 * h, length) : h;
  }
  out.points.push_back(p0);
  for (int k = 0; k < 4; ++k) out.knots.push_back(hi);
  fit = std::move(out);
  return kOdGeFitOk;
}
