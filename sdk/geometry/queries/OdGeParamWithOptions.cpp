// Parameters of points with options.
#include "queries/OdGeParamWithOptions.h"

#include <cmath>

#include "OdGeCurve3d.h"
#include "OdGeCurve3dImpl.h"
#include "OdGePeriodicUtils.h"
#include "OdGeSurfaceImpl.h"
#include "OdGeVector3d.h"

namespace {

constexpr double kPi = 3.141592653589793;

// One Newton step of (u, v) towards target through the dual basis of the
// first derivatives.
OdGePoint2d newtonStep(const OdGeSurfaceImpl& surface, const OdGePoint2d& uv, const OdGePoint3d& target) {
  OdGeVector3d grid[4];
  surface.evaluate(uv, 1, grid, nullptr);
  const OdGePoint3d p = OdGePoint3d::kOrigin + grid[0];
  const OdGeVector3d su = grid[2], sv = grid[1];
  const OdGeVector3d w = target - p;
  const double a = su.dotProduct(su), b = su.dotProduct(sv), c = sv.dotProduct(sv);
  const double sum = a + c;
  if (!(sum >= 1e-40)) return uv;  // both derivatives shorter than 1e-20
  const double det = a * c - b * b;
  double du = 0.0, dv = 0.0;
  if (std::fabs(det) <= 1.1e-15 * sum * sum) {
    // Parallel derivatives: each row is the vector over |Su|² + |Sv|².
    du = w.dotProduct(su) / sum;
    dv = w.dotProduct(sv) / sum;
  } else {
    // Rows of the pseudo-inverse of [Su Sv].
    const OdGeVector3d ru = (su * c - sv * b) / det;
    const OdGeVector3d rv = (sv * a - su * b) / det;
    du = w.dotProduct(ru);
    dv = w.dotProduct(rv);
  }
  return OdGePoint2d(uv.x + du, uv.y + dv);
}

double clampTo(const OdGeInterval& r, double x) {
  if (r.isBoundedBelow() && x < r.lowerBound()) x = r.lowerBound();
  if (r.isBoundedAbove() && x > r.upperBound()) x = r.upperBound();
  return x;
}

}  // namespace

double odGeCurve3dParamWithOptions(const OdGeCurve3d& curve, const OdGePoint3d& point, const OdGeTolerance& tol,
                                   const OdGeParamOptions& options) {
  if (curve.type() == OdGe::kEllipArc3d && !(options.flags & (OdGeParamOptions::kSkipNewton |
                                                               OdGeParamOptions::kClosestPoint))) {
    OdGeParamOptions o = options;
    o.flags |= OdGeParamOptions::kClosestPoint;
    OdGeInterval half;
    if (o.flags & OdGeParamOptions::kPublicParamOf) {
      o.flags &= ~static_cast<uint32_t>(OdGeParamOptions::kPublicParamOf);
      half = OdGeInterval(-kPi, kPi);
      half.setTolerance(1e-12);
      o.range = &half;
    }
    return odGeCurve3dParamWithOptions(curve, point, tol, o);
  }
  const OdGeCurve3dImpl* impl = static_cast<const OdGeCurve3dImpl*>(curve.impl());
  const OdGeInterval* range = static_cast<const OdGeInterval*>(options.range);
  if (options.flags & OdGeParamOptions::kClosestPoint) {
    double param = 0.0;
    if (impl) impl->closestPointTo(&curve, point, &param, range, tol);
    return param;
  }
  if (options.flags & (OdGeParamOptions::kPublicParamOf | OdGeParamOptions::kLocalMinimise))
    return curve.paramOf(point, tol);
  return impl ? impl->paramOf(&curve, point, range, tol) : 0.0;
}

OdGePoint2d& odGeSurfaceParamWithOptions(OdGePoint2d& uv, const OdGeSurfaceImpl& surface, const OdGeEntity3d* owner,
                                         const OdGePoint3d& point, const OdGeTolerance& tol,
                                         const OdGeParamOptions& options) {
  uv = OdGePoint2d(0.0, 0.0);
  uint32_t flags = options.flags;
  if (flags & OdGeParamOptions::kLocalMinimise) flags |= OdGeParamOptions::kPublicParamOf;
  const OdGeUvBox* box = static_cast<const OdGeUvBox*>(options.range);
  if (flags & OdGeParamOptions::kClosestPoint) {
    surface.closestPointTo(owner, point, uv, box, tol);
    return uv;
  }
  uv = (flags & OdGeParamOptions::kPublicParamOf) ? surface.paramOf(owner, point, tol)
                                                   : surface.paramOf(owner, point, box, tol);
  if (flags & OdGeParamOptions::kSkipNewton) return uv;
  const OdGe::EntityKind kind = surface.type();
  if (kind != OdGe::kEllipCone && kind != OdGe::kEllipCylinder) return uv;
  OdGeUvBox limits;
  surface.getEnvelope(limits.intervals[0], limits.intervals[1]);
  if (box) limits = *box;
  for (int step = 0; step < 3; ++step) {
    OdGePoint2d next = newtonStep(surface, uv, point);
    if (!std::isfinite(next.x) || !std::isfinite(next.y)) break;
    if (!(flags & OdGeParamOptions::kPublicParamOf)) {
      next.x = clampTo(limits.intervals[0], next.x);
      next.y = clampTo(limits.intervals[1], next.y);
    }
    uv = next;
  }
  if (flags & OdGeParamOptions::kPublicParamOf) {
    // Elliptical cones and cylinders are periodic in v with period 2π.
    const OdGeInterval& v = limits.intervals[1];
    const double centre = v.isBounded() ? 0.5 * (v.lowerBound() + v.upperBound()) : kPi;
    if (std::isfinite(uv.y)) uv.y = odGeReduceToPeriod(uv.y, centre, 2 * kPi);
  }
  return uv;
}
