// Joining of fitted halves and the reversal test of projections.
#include "sdk/geometry/queries/internal/OdGeCurveProjectionFit.h"

#include <cmath>

#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/entities/common/internal/OdGePeriodicUtils.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceAccess.h"

namespace {

bool isCubic(const OdGeFittedCurve2d& c) {
  return c.points.size() >= 4 && c.knots.size() == c.points.size() + 4 &&
         (c.weights.empty() || c.weights.size() == c.points.size());
}

double quarter(const OdGeInterval& r, double f) {
  const double lo = r.isBoundedBelow() ? r.lowerBound() : -1e100;
  const double hi = r.isBoundedAbove() ? r.upperBound() : 1e100;
  return lo + f * (hi - lo);
}

}  // namespace

void odGeAlignFittedHalves(const OdGeFittedCurve2d& first, OdGeFittedCurve2d& second, const double period[2]) {
  if (first.points.empty() || second.points.empty()) return;
  for (int d = 0; d < 2; ++d) {
    const double T = period[d];
    if (!(T > 0.0) || !std::isfinite(T)) continue;
    const double ref = d == 0 ? first.points[0].x : first.points[0].y;
    const double x = d == 0 ? second.points[0].x : second.points[0].y;
    const double shift = odGeReduceToPeriod(x, ref, T) - x;
    if (shift == 0.0 || !std::isfinite(shift)) continue;
    for (OdGePoint2d& p : second.points) (d == 0 ? p.x : p.y) += shift;
  }
}

bool odGeJoinFittedHalves(const OdGeFittedCurve2d& first, const OdGeFittedCurve2d& second, OdGeFittedCurve2d& joined) {
  if (!isCubic(first) || !isCubic(second) || first.weights.empty() != second.weights.empty()) return false;
  const size_t p = first.points.size(), q = second.points.size();
  OdGeFittedCurve2d out;
  // The range of the first half runs from knot 3 to knot p.
  const double a = first.knots[3], b = first.knots[p];
  const size_t nk = first.knots.size();
  out.knots.reserve(p + q + 2);
  // Reflected knots in reverse order, without the images of knots 0 and 1
  // (which come last).
  for (size_t i = nk; i-- > 2;) out.knots.push_back(a + b - first.knots[i]);
  for (size_t i = 4; i < second.knots.size(); ++i) out.knots.push_back(second.knots[i]);
  out.points.reserve(p + q - 2);
  for (size_t i = p; i-- > 1;) out.points.push_back(first.points[i]);
  for (size_t i = 1; i < q; ++i) out.points.push_back(second.points[i]);
  if (!first.weights.empty()) {
    for (size_t i = p; i-- > 1;) out.weights.push_back(first.weights[i]);
    for (size_t i = 1; i < q; ++i) out.weights.push_back(second.weights[i]);
  }
  joined = std::move(out);
  return true;
}

bool odGeIsProjectionReversed(const OdGeCurve3d& curve, const OdGeInterval& range, const OdGeSurfaceAccess& surface,
                              const OdGeCurveOnSurfaceRefiner::Curve2d& curve2d, const OdGeInterval& range2d) {
  OdGeVector2d d;
  const OdGePoint3d s1 = surface.evaluate(curve2d.evaluate(quarter(range2d, 0.25), d), nullptr, nullptr);
  const OdGePoint3d s3 = surface.evaluate(curve2d.evaluate(quarter(range2d, 0.75), d), nullptr, nullptr);
  const OdGePoint3d c1 = curve.evalPoint(quarter(range, 0.25));
  const OdGePoint3d c3 = curve.evalPoint(quarter(range, 0.75));
  return s1.distanceTo(c1) > s1.distanceTo(c3) && s3.distanceTo(c3) > s3.distanceTo(c1);
}
