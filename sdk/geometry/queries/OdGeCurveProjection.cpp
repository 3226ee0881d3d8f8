// Curve projection onto a surface: entry point, parametrisation check and the
// generic fitted path.
#include "sdk/geometry/queries/internal/OdGeCurveProjection.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "sdk/geometry/entities/curves2d/OdGeCurve2d.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/entities/curves2d/OdGeNurbCurve2d.h"
#include "sdk/geometry/entities/common/internal/OdGePeriodicUtils.h"
#include "sdk/geometry/entities/surfacebase/OdGeSurface.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImplAccess.h"
#include "sdk/geometry/queries/internal/OdGeFittingEngine.h"
#include "sdk/geometry/replay/internal/OdReplay.h"

namespace {

const OdGeSurfaceImpl* surfaceImplOf(const OdGeSurface& surface) {
  const OdGeEntity3dImpl* impl = surface.impl();
  if (!impl || !impl->isKindOf(OdGe::kSurface)) return nullptr;
  return static_cast<const OdGeSurfaceImpl*>(impl);
}

double lowerOf(const OdGeInterval& r) {
  return r.isBoundedBelow() ? r.lowerBound() : -1e100;
}
double upperOf(const OdGeInterval& r) {
  return r.isBoundedAbove() ? r.upperBound() : 1e100;
}

// The (u, v) image of a 3d curve on a surface, point by point: the surface
// parameter of each curve point, periodic coordinates taken nearest to the
// previous point, derivatives from the dual basis of the surface's first
// derivatives (one-sided differences at singular points).
class ProjectionSource : public OdGeFitSource2d {
public:
  ProjectionSource(const OdGeCurve3d& curve, const OdGeSurface& publicSurface, const OdGeSurfaceImpl& surface,
                   double lower, double upper, const OdGeTolerance& tol)
      : m_curve(curve), m_public(publicSurface), m_surface(surface), m_lower(lower), m_upper(upper), m_tol(tol) {
    surface.getEnvelope(m_envelope[0], m_envelope[1]);
    const OdGeSurfaceImplAccess access(surface);
    for (int k = 0; k < 2; ++k) {
      double p = 0.0;
      if (odGeSurfacePeriodIn(k == 0, &access, tol.pointTolerance(), &p) && p > 0.0 && std::isfinite(p))
        m_period[k] = p;
    }
  }

  Status evaluate(double t, const OdGePoint2d* near, OdGePoint2d& point, OdGeVector2d& derivative) override {
    OdGeVector3dArray derivs;
    const OdGePoint3d c = m_curve.evalPoint(t, 1, derivs);
    if (derivs.isEmpty() || !finite(c) || !finite(derivs[0])) return kFail;
    OdGePoint2d uv;
    if (!uvOf(c, near, uv)) return kFail;
    OdGeVector3d su, sv;
    OdGePoint3d s = surfacePoint(uv, &su, &sv);
    if (!(s.distanceTo(c) <= offTolerance(c))) return kFail;
    const double a = su.dotProduct(su), b = su.dotProduct(sv), cc = sv.dotProduct(sv);
    const double det = a * cc - b * b;
    if (!(det > 1e-12 * a * cc) || !(std::min(a, cc) > 1e-20 * std::max(a, cc))) {
      // A singular point: the coordinate whose derivative vanishes, and its
      // derivative, are extrapolated from three points on the inner side of
      // the range (a quadratic through them).
      const int free = a < cc ? 0 : 1;
      const double inward = t < 0.5 * (m_lower + m_upper) ? 1.0 : -1.0;
      const double delta = 1e-3 * (m_upper - m_lower);
      double g[3];
      OdGePoint2d prev = near ? *near : uv;
      for (int k = 0; k < 3; ++k) {
        OdGePoint2d q;
        if (!uvOf(m_curve.evalPoint(t + (k + 1) * inward * delta), &prev, q)) return kFail;
        g[k] = free == 0 ? q.x : q.y;
        prev = q;
      }
      (free == 0 ? uv.x : uv.y) = 3.0 * g[0] - 3.0 * g[1] + g[2];
      s = surfacePoint(uv, &su, &sv);
      const OdGeVector3d& fixedDer = free == 0 ? sv : su;
      const double len2 = fixedDer.dotProduct(fixedDer);
      const double dFixed = len2 > 0.0 ? derivs[0].dotProduct(fixedDer) / len2 : 0.0;
      const double dFree = (-2.5 * g[0] + 4.0 * g[1] - 1.5 * g[2]) / (inward * delta);
      derivative = free == 0 ? OdGeVector2d(dFree, dFixed) : OdGeVector2d(dFixed, dFree);
    } else {
      const OdGeVector3d& d = derivs[0];
      const double pu = d.dotProduct(su), pv = d.dotProduct(sv);
      derivative = OdGeVector2d((cc * pu - b * pv) / det, (a * pv - b * pu) / det);
    }
    point = uv;
    return kOk;
  }

  double deviation(double t, const OdGePoint2d& fitted) override {
    const OdGePoint3d c = m_curve.evalPoint(t);
    OdGePoint2d uv;
    if (!finite(c) || !uvOf(c, nullptr, uv)) return -1.0;
    const OdGePoint3d onSurface = surfacePoint(uv, nullptr, nullptr);
    if (!(onSurface.distanceTo(c) <= offTolerance(c))) return -1.0;
    // Distances at the rounding level of the coordinates count as none.
    const double d = surfacePoint(fitted, nullptr, nullptr).distanceTo(onSurface);
    return std::max(0.0, d - 1e-14 * (c - OdGePoint3d::kOrigin).length());
  }

private:
  static bool finite(const OdGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
  static bool finite(const OdGeVector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

  // Points off the surface by more than the point tolerance (or rounding at
  // large coordinates) are not projected.
  double offTolerance(const OdGePoint3d& p) const {
    return std::max(m_tol.pointTolerance(), 1e-13 * (p - OdGePoint3d::kOrigin).length());
  }

  bool uvOf(const OdGePoint3d& p, const OdGePoint2d* near, OdGePoint2d& uv) const {
    uv = m_surface.paramOf(&m_public, p, m_tol);
    if (!std::isfinite(uv.x) || !std::isfinite(uv.y)) return false;
    polish(p, uv);
    if (near) {
      if (m_period[0] > 0.0) uv.x = odGeReduceToPeriod(uv.x, near->x, m_period[0]);
      if (m_period[1] > 0.0) uv.y = odGeReduceToPeriod(uv.y, near->y, m_period[1]);
    }
    return true;
  }

  // Newton steps towards the surface point nearest to p, kept while they
  // bring the surface point nearer and stay in the envelope: the parameter
  // search stops at its tolerance, the fit needs the full precision.
  void polish(const OdGePoint3d& p, OdGePoint2d& uv) const {
    OdGeVector3d su, sv;
    double dist = surfacePoint(uv, &su, &sv).distanceTo(p);
    for (int k = 0; k < 6 && dist > 0.0; ++k) {
      const OdGeVector3d w = p - surfacePoint(uv, &su, &sv);
      const double a = su.dotProduct(su), b = su.dotProduct(sv), c = sv.dotProduct(sv);
      const double det = a * c - b * b;
      if (!(det > 1e-12 * a * c) || !(std::min(a, c) > 1e-20 * std::max(a, c))) return;
      const double pu = w.dotProduct(su), pv = w.dotProduct(sv);
      const OdGePoint2d next(uv.x + (c * pu - b * pv) / det, uv.y + (a * pv - b * pu) / det);
      if (!m_envelope[0].contains(next.x) && m_period[0] == 0.0) return;
      if (!m_envelope[1].contains(next.y) && m_period[1] == 0.0) return;
      const double d = surfacePoint(next, nullptr, nullptr).distanceTo(p);
      if (!(d < dist)) return;
      uv = next;
      dist = d;
    }
  }

  OdGePoint3d surfacePoint(const OdGePoint2d& uv, OdGeVector3d* su, OdGeVector3d* sv) const {
    OdGeVector3d grid[4];
    m_surface.evaluate(uv, su ? 1 : 0, grid, nullptr);
    if (su) {
      *su = grid[2];
      *sv = grid[1];
    }
    return OdGePoint3d::kOrigin + grid[0];
  }

  const OdGeCurve3d& m_curve;
  const OdGeSurface& m_public;
  const OdGeSurfaceImpl& m_surface;
  double m_lower, m_upper;
  OdGeTolerance m_tol;
  double m_period[2] = {0.0, 0.0};
  OdGeInterval m_envelope[2];
};

// The parametrisation test at t: the surface point of the 2d curve at t and
// the 3d curve's point nearest to it must be the 3d curve's point at t.
bool sameAt(const OdGeCurve3d& curve, const OdGeSurfaceImpl& surface, const OdGeCurve2d& curve2d, double t,
            const OdGeTolerance& tol) {
  const OdGePoint3d s = surface.evalPoint(curve2d.evalPoint(t));
  const OdGePoint3d nearest = curve.closestPointTo(s, odGeGlobalTolerance);
  return nearest.distanceTo(curve.evalPoint(t)) <= tol.pointTolerance();
}

bool sameEnd(bool bounded2d, double end2d, bool bounded3d, double end3d, double tolerance) {
  if (!bounded2d && !bounded3d) return true;
  return bounded2d && bounded3d && std::fabs(end2d - end3d) <= tolerance;
}

bool parametrisationAgrees(const OdGeCurve3d& curve, const OdGeInterval& range, const OdGeSurfaceImpl& surface,
                           const OdGeCurve2d& curve2d, const OdGeInterval& range2d, const OdGeTolerance& tol) {
  const double rt = std::max(range.tolerance(), range2d.tolerance());
  if (!sameEnd(range2d.isBoundedBelow(), range2d.lowerBound(), range.isBoundedBelow(), range.lowerBound(), rt) ||
      !sameEnd(range2d.isBoundedAbove(), range2d.upperBound(), range.isBoundedAbove(), range.upperBound(), rt))
    return false;
  const OdGe::EntityKind kind = curve2d.type();
  if (kind == OdGe::kLine2d || kind == OdGe::kLineSeg2d || kind == OdGe::kRay2d) return true;
  if (!range2d.isBounded()) return true;
  const double lo = range2d.lowerBound(), hi = range2d.upperBound();
  const OdGeSplineEnt2d* spline = dynamic_cast<const OdGeSplineEnt2d*>(&curve2d);
  if (kind == OdGe::kNurbCurve2d && spline) {
    const odGeKnots& knots = spline->knots();
    const double w = range2d.tolerance();
    for (int i = 0; i < knots.length(); ++i) {
      const double k = knots[i];
      if (k >= lo - w && k <= hi + w && !sameAt(curve, surface, curve2d, k, tol)) return false;
    }
    return true;
  }
  for (int i = 1; i <= 7; ++i)
    if (!sameAt(curve, surface, curve2d, lo + (i / 8.0) * (hi - lo), tol)) return false;
  return true;
}

}  // namespace

bool odGeProjectCurveOnSurface(const OdGeCurve3d& curve, const OdGeInterval& range, const OdGeSurface& surface,
                               OdGeCurve2d*& curve2d, OdGeInterval& range2d, const OdGeTolerance& tol, uint32_t flags) {
  // Recording waits for a replay manager; without one nothing is enabled.
  (void)OdReplayIsEnabled(u"ProjectCurveOnSurface");
  return odGeProjectCurveOnSurfaceCore(curve, range, surface, curve2d, range2d, tol, flags);
}

bool odGeProjectCurveOnSurfaceCore(const OdGeCurve3d& curve, const OdGeInterval& range, const OdGeSurface& surface,
                                   OdGeCurve2d*& curve2d, OdGeInterval& range2d, const OdGeTolerance& tol,
                                   uint32_t flags) {
  curve2d = nullptr;
  const OdGeSurfaceImpl* impl = surfaceImplOf(surface);
  if (!impl) return false;
  const bool parametrize = (flags & kOdGeProjParametrize) != 0;
  const bool same = (flags & kOdGeProjSameParametrization) != 0;
  if (!(flags & kOdGeProjSkipAnalytic)) {
    OdGeCurve2d* result = nullptr;
    OdGeInterval r2;
    if (odGeProjectCurveAnalytic(curve, range, surface, result, r2, tol, same, parametrize)) {
      std::unique_ptr<OdGeCurve2d> owned(result);
      if (!same || parametrisationAgrees(curve, range, *impl, *owned, r2, tol)) {
        curve2d = owned.release();
        range2d = r2;
        return true;
      }
    }
  }
  if (flags & kOdGeProjSkipGeneric) return false;
  return odGeProjectCurveGeneric(curve, range, surface, curve2d, range2d, tol, parametrize);
}

int odGeFitProjectedCurve(const OdGeCurve3d& curve, const OdGeInterval& range, const OdGeSurface& surface,
                          OdGeFittedCurve2d& fit, const OdGeTolerance& tol, bool parametrize, bool reversed) {
  // The fitted parameter always follows the 3d curve's: the joined halves
  // need it, so the parametrize request is always met.
  (void)parametrize;
  fit = OdGeFittedCurve2d();
  const OdGeSurfaceImpl* impl = surfaceImplOf(surface);
  if (!impl || !range.isBounded()) return kOdGeFitFailed;
  const double lo = range.lowerBound(), hi = range.upperBound();
  if (!(hi > lo) || !(std::fabs(lo) < 1e99) || !(std::fabs(hi) < 1e99)) return kOdGeFitFailed;
  ProjectionSource source(curve, surface, *impl, lo, hi, tol);
  return odGeFittingEngine(source, reversed ? hi : lo, reversed ? lo : hi, tol.pointTolerance(), fit);
}

bool odGeBuildFittedCurve2d(OdGeFittedCurve2d& fit, OdGeCurve2d*& curve2d, OdGeInterval& range2d, bool reversed) {
  curve2d = nullptr;
  OdGeFittedCurve2d data = std::move(fit);
  fit = OdGeFittedCurve2d();
  const size_t n = data.points.size();
  if (n < 4 || data.knots.size() != n + 4 || (!data.weights.empty() && data.weights.size() != n)) return false;
  const double knotTol = (std::max(std::fabs(data.knots.front()), std::fabs(data.knots.back())) + 1.0) * 1e-14;
  OdGeDoubleArray values;
  for (double k : data.knots) values.append(k);
  const odGeKnots knots(values, knotTol);
  OdGePoint2dArray points;
  for (const OdGePoint2d& p : data.points) points.append(p);
  OdGeDoubleArray weights;
  for (double w : data.weights) weights.append(w);
  std::unique_ptr<OdGeNurbCurve2d> result(new OdGeNurbCurve2d(3, knots, points, weights));
  if (reversed) result->reverseParam();
  result->getInterval(range2d);
  curve2d = result.release();
  return true;
}

bool odGeProjectCurveGeneric(const OdGeCurve3d& curve, const OdGeInterval& range, const OdGeSurface& surface,
                             OdGeCurve2d*& curve2d, OdGeInterval& range2d, const OdGeTolerance& tol, bool parametrize) {
  curve2d = nullptr;
  const OdGeSurfaceImpl* impl = surfaceImplOf(surface);
  if (!impl) return false;
  const double lower = lowerOf(range), upper = upperOf(range);
  if (!(upper > lower)) return false;

  // Singular ends: the march must not start at one.
  OdGeSurfacePoles poles;
  odGeSurfacePolesExamine(*impl, poles);
  bool singular[2] = {false, false};
  if (!poles.complete || poles.uCount > 0 || poles.vCount > 0) {
    for (int e = 0; e < 2; ++e) {
      const OdGePoint3d p = curve.evalPoint(e == 0 ? lower : upper);
      const OdGePoint2d uv = impl->paramOf(&surface, p, tol);
      if (std::isfinite(uv.x) && std::isfinite(uv.y))
        singular[e] = odGeSurfacePolesTest(*impl, poles, uv, tol.pointTolerance(), 3) != 0;
    }
  }

  if (!singular[0] || !singular[1]) {
    OdGeFittedCurve2d fit;
    const bool reversed = singular[0];
    const int code = odGeFitProjectedCurve(curve, range, surface, fit, tol, parametrize, reversed);
    if (code == kOdGeFitOk) return odGeBuildFittedCurve2d(fit, curve2d, range2d, reversed);
    if (code != kOdGeFitCannotAdvance) return false;
  }

  // Two halves marched from the middle.
  const double middle = 0.5 * (lower + upper);
  OdGeFittedCurve2d first, second;
  if (odGeFitProjectedCurve(curve, OdGeInterval(lower, middle), surface, first, tol, parametrize, true) != kOdGeFitOk ||
      odGeFitProjectedCurve(curve, OdGeInterval(middle, upper), surface, second, tol, parametrize, false) != kOdGeFitOk)
    return false;
  double period[2] = {0.0, 0.0};
  const OdGeSurfaceImplAccess access(*impl);
  for (int k = 0; k < 2; ++k) {
    double p = 0.0;
    if (odGeSurfacePeriodIn(k == 0, &access, tol.pointTolerance(), &p) && p > 0.0 && std::isfinite(p)) period[k] = p;
  }
  odGeAlignFittedHalves(first, second, period);
  OdGeFittedCurve2d joined;
  if (!odGeJoinFittedHalves(first, second, joined)) return false;
  return odGeBuildFittedCurve2d(joined, curve2d, range2d, false);
}
