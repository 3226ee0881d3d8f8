// Parameters of points with options.
#include "sdk/geometry/queries/internal/OdGeParamWithOptions.h"

#include <cmath>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves2d/OdGeCurve2d.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeCurve2dImpl.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCurve3dImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImplAccess.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeSurfaceCurve2dTo3dImpl.h"
#include "sdk/geometry/queries/internal/OdGePointParams.h"
#include "sdk/geometry/entities/common/internal/OdGePeriodicUtils.h"
#include "sdk/geometry/surfaces/internal/OdGeRevolvedSurfaceImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"
#include "sdk/geometry/base/OdGeVector3d.h"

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

// The parameter-space curve of a curve on a surface, as the refiner sees it.
class Curve2dOfImpl : public OdGeCurveOnSurfaceRefiner::Curve2d {
public:
  explicit Curve2dOfImpl(const OdGeCurve2dImpl& curve) : m_curve(curve) {}
  OdGePoint2d evaluate(double t, OdGeVector2d& derivative) const override {
    OdGeVector2d values[2];
    m_curve.evaluate(t, 1, values);
    derivative = values[1];
    return OdGePoint2d(values[0].x, values[0].y);
  }

private:
  const OdGeCurve2dImpl& m_curve;
};

bool isArcOrStraight(OdGe::EntityKind kind) {
  return kind == OdGe::kCircArc3d || kind == OdGe::kEllipArc3d || kind == OdGe::kLine3d || kind == OdGe::kLineSeg3d ||
         kind == OdGe::kRay3d;
}

// Newton steps of the composed curve S(c(t)) towards the point.
double refineOnSurface(const OdGeSurfaceCurve2dTo3dImpl& curve, const OdGePoint3d& point, double t, uint32_t flags,
                       const OdGeInterval* range) {
  if (!curve.surface() || !curve.curve2d()) return t;
  double lower = -1e100, upper = 1e100;
  if (!(flags & (OdGeParamOptions::kPublicParamOf | OdGeParamOptions::kLocalMinimise))) {
    OdGeInterval own;
    if (range) {
      own = *range;
    } else {
      curve.getInterval(own);
    }
    if (own.isBoundedBelow()) lower = own.lowerBound();
    if (own.isBoundedAbove()) upper = own.upperBound();
  }
  const OdGeSurfaceImplAccess access(*curve.surface());
  const Curve2dOfImpl c2(*curve.curve2d());
  const OdGeCurveOnSurfaceRefiner refiner(access, c2, point, lower, upper);
  OdGeRefinerSettings settings;  // nearDist 0, stopDist 0, ratio 2, 2 iterations, 2 near hits, 1e5
  double bestT = t, bestDist = 0.0;
  refiner.refine(t, bestT, bestDist, settings);
  return std::isfinite(bestT) ? bestT : t;
}

// Three Newton steps of (u, v) towards the point, clamped to the box (the
// envelope, or the given box) unless bit 0 asks for the periodic windows.
void newtonOnSurface(OdGePoint2d& uv, const OdGeSurfaceImpl& surface, const OdGePoint3d& point, const OdGeUvBox* box,
                     uint32_t flags) {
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
  if ((flags & OdGeParamOptions::kPublicParamOf) && surface.type() == OdGe::kRevolvedSurface) {
    // Into the period windows about the middle of the envelope: v when the
    // angles make a full turn, u when the profile is closed.
    const OdGeSurfaceImplAccess access(surface);
    if (std::isfinite(uv.x) && std::isfinite(uv.y)) odGeReduceUvToEnvelope(uv, OdGePoint2d(uv), &access, 1e-10);
  } else if (flags & OdGeParamOptions::kPublicParamOf) {
    // Elliptical cones and cylinders are periodic in v with period 2π.
    const OdGeInterval& v = limits.intervals[1];
    const double centre = v.isBounded() ? 0.5 * (v.lowerBound() + v.upperBound()) : kPi;
    if (std::isfinite(uv.y)) uv.y = odGeReduceToPeriod(uv.y, centre, 2 * kPi);
  }
}

}  // namespace

double odGeCurveLocalMinimiser(const OdGeCurve3d& curve, const OdGePoint3d& point, double start, int iterations,
                               double tolerance) {
  double t = start;
  OdGeVector3dArray d;
  OdGePoint3d c = curve.evalPoint(t, 2, d);
  if (d.size() < 2) return start;
  double dist = c.distanceTo(point);
  for (int k = 0; k < iterations && dist > 0.0; ++k) {
    // f(t) = (C - P)·C', f' = |C'|² + (C - P)·C''.
    const OdGeVector3d w = c - point;
    const double f = w.dotProduct(d[0]);
    const double fp = d[0].dotProduct(d[0]) + w.dotProduct(d[1]);
    if (!(fp > 0.0)) break;
    const double next = t - f / fp;
    if (!std::isfinite(next)) break;
    OdGeVector3dArray nd;
    const OdGePoint3d nc = curve.evalPoint(next, 2, nd);
    const double ndist = nc.distanceTo(point);
    if (nd.size() < 2 || !(ndist <= dist)) break;
    const double moved = nc.distanceTo(c);
    t = next;
    c = nc;
    d = nd;
    dist = ndist;
    if (moved <= tolerance) break;
  }
  return t;
}

OdGePoint2d odGeSurfaceLocalMinimiser(const OdGeSurfaceImpl& surface, const OdGePoint3d& point,
                                      const OdGePoint2d& start, int iterations, double tolerance) {
  OdGePoint2d uv = start;
  // Grid of the second order: entry 3 i + j holds i derivatives in u and j in v.
  OdGeVector3d g[9];
  surface.evaluate(uv, 2, g, nullptr);
  double dist = (OdGePoint3d::kOrigin + g[0]).distanceTo(point);
  for (int k = 0; k < iterations && dist > 0.0; ++k) {
    const OdGeVector3d w = (OdGePoint3d::kOrigin + g[0]) - point;
    const OdGeVector3d &su = g[3], &sv = g[1], &suu = g[6], &svv = g[2], &suv = g[4];
    const double gu = w.dotProduct(su), gv = w.dotProduct(sv);
    const double huu = su.dotProduct(su) + w.dotProduct(suu), hvv = sv.dotProduct(sv) + w.dotProduct(svv);
    const double huv = su.dotProduct(sv) + w.dotProduct(suv);
    const double det = huu * hvv - huv * huv;
    if (!(det > 0.0) || !(huu > 0.0)) break;
    const OdGePoint2d next(uv.x - (hvv * gu - huv * gv) / det, uv.y - (huu * gv - huv * gu) / det);
    if (!std::isfinite(next.x) || !std::isfinite(next.y)) break;
    OdGeVector3d ng[9];
    surface.evaluate(next, 2, ng, nullptr);
    const double ndist = (OdGePoint3d::kOrigin + ng[0]).distanceTo(point);
    if (!(ndist <= dist)) break;
    const double moved = (ng[0] - g[0]).length();
    uv = next;
    for (int i = 0; i < 9; ++i) g[i] = ng[i];
    dist = ndist;
    if (moved <= tolerance) break;
  }
  return uv;
}

double odGeCurve2dParamWithOptions(const OdGeCurve2d& curve, const OdGePoint2d& point, const OdGeTolerance& tol,
                                   const OdGeParamOptions& options) {
  if (curve.type() == OdGe::kEllipArc2d &&
      !(options.flags & (OdGeParamOptions::kSkipNewton | OdGeParamOptions::kClosestPoint))) {
    OdGeParamOptions o = options;
    o.flags |= OdGeParamOptions::kClosestPoint;
    OdGeInterval half;
    if (o.flags & OdGeParamOptions::kPublicParamOf) {
      o.flags &= ~static_cast<uint32_t>(OdGeParamOptions::kPublicParamOf);
      half = OdGeInterval(-kPi, kPi);
      half.setTolerance(1e-12);
      o.range = &half;
    }
    return odGeCurve2dParamWithOptions(curve, point, tol, o);
  }
  const OdGeEntity2dImpl* e = curve.impl();
  const OdGeCurve2dImpl* impl = e && e->isKindOf(OdGe::kCurve2d) ? static_cast<const OdGeCurve2dImpl*>(e) : nullptr;
  const OdGeInterval* range = static_cast<const OdGeInterval*>(options.range);
  double param = 0.0;
  if (options.flags & OdGeParamOptions::kClosestPoint) {
    if (impl) impl->closestPointTo(&curve, point, &param, range, tol);
  } else if (options.flags & (OdGeParamOptions::kPublicParamOf | OdGeParamOptions::kLocalMinimise)) {
    param = curve.paramOf(point, tol);
  } else if (impl) {
    param = impl->paramOf(&curve, point, range, tol);
  }
  if (options.flags & OdGeParamOptions::kLocalMinimise) throw OdError(eNotImplementedYet);
  return param;
}

double odGeCurve3dParamWithOptions(const OdGeCurve3d& curve, const OdGePoint3d& point, const OdGeTolerance& tol,
                                   const OdGeParamOptions& options) {
  if (curve.type() == OdGe::kEllipArc3d &&
      !(options.flags & (OdGeParamOptions::kSkipNewton | OdGeParamOptions::kClosestPoint))) {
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
  double param = 0.0;
  if (options.flags & OdGeParamOptions::kClosestPoint) {
    if (impl) impl->closestPointTo(&curve, point, &param, range, tol);
  } else {
    if (options.flags & (OdGeParamOptions::kPublicParamOf | OdGeParamOptions::kLocalMinimise)) {
      param = curve.paramOf(point, tol);
    } else if (impl) {
      param = impl->paramOf(&curve, point, range, tol);
    }
    if (!(options.flags & OdGeParamOptions::kSkipNewton) && impl && impl->type() == OdGe::kSurfaceCurve2dTo3d)
      param =
          refineOnSurface(*static_cast<const OdGeSurfaceCurve2dTo3dImpl*>(impl), point, param, options.flags, range);
  }
  if ((options.flags & OdGeParamOptions::kLocalMinimise) && !isArcOrStraight(curve.type()))
    param = odGeCurveLocalMinimiser(curve, point, param, 10, tol.pointTolerance());
  return param;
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
  const OdGe::EntityKind kind = surface.type();
  // A revolved surface's closed-form parameters are exact for straight,
  // circular and polyline profiles; elliptical and composite profiles are
  // refined like the elliptical cones and cylinders.
  const OdGeCurve3d* profile = odGeRevolvedProfile(surface);
  const int profileKind = profile ? static_cast<int>(profile->type()) : -1;
  const bool refined = kind == OdGe::kEllipCone || kind == OdGe::kEllipCylinder || profileKind == OdGe::kEllipArc3d ||
                       profileKind == OdGe::kCompositeCrv3d;
  if (!(flags & OdGeParamOptions::kSkipNewton) && refined) newtonOnSurface(uv, surface, point, box, flags);
  if (flags & OdGeParamOptions::kLocalMinimise) {
    switch (kind) {
      case OdGe::kBoundedPlane:
      case OdGe::kPlane:
      case OdGe::kSphere:
      case OdGe::kCylinder:
      case OdGe::kTorus:
      case OdGe::kCone:
      case OdGe::kEllipCone:
      case OdGe::kEllipCylinder:
        break;
      case OdGe::kRevolvedSurface:
        switch (profileKind) {
          case OdGe::kCircArc3d:
          case OdGe::kEllipArc3d:
          case OdGe::kLine3d:
          case OdGe::kLineSeg3d:
          case OdGe::kRay3d:
          case OdGe::kPolyline3d:
            break;
          default:
            uv = odGeSurfaceLocalMinimiser(surface, point, uv, 10, tol.pointTolerance());
            break;
        }
        break;
      default:
        uv = odGeSurfaceLocalMinimiser(surface, point, uv, 10, tol.pointTolerance());
        break;
    }
  }
  return uv;
}
