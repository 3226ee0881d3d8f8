#include <algorithm>
#include <cmath>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/internal/OdGeCodedError.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/intersect/internal/OdGeCurveSurfaceIntersection.h"
#include "sdk/geometry/surfaces/internal/OdGeNurbSurfaceImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImplAccess.h"
#include "sdk/geometry/queries/internal/OdGePointParams.h"
#include "sdk/geometry/regions/internal/OdGeRegionIndicator.h"

namespace {

double clampTo(double x, double lower, double upper) {
  return lower > upper ? x : std::min(std::max(x, lower), upper);
}

bool inside(double x, double lower, double upper) {
  return lower <= x && x <= upper;
}

// The curve point at t on the piece; false when the evaluation fails or is
// not finite.
bool curvePoint(const OdGeCurvePiece& piece, const OdGeCurve3d& curve, double t, double paramTol, OdGePoint3d* out,
                int n) {
  for (int i = 0; i < n; ++i) out[i] = OdGePoint3d(0, 0, 0);
  if (!piece.evaluate(curve, t, out, n, paramTol)) return false;
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(out[i].x) || !std::isfinite(out[i].y) || !std::isfinite(out[i].z)) return false;
  return true;
}

// The trial step s is good when t0 + h s stays in the curve piece and lies in
// an overlap found already, or its curve point projects onto the surface
// piece within the search tolerance in at most two Newton steps.
bool goodStep(const WidthContext& c, double s) {
  if (s < 1e-14) return true;
  const double p = c.t0 + c.h * s;
  if (!inside(p, c.curvePiece->lower, c.curvePiece->upper)) return false;
  if (c.overlaps != nullptr)
    for (const CurveSurfaceOverlap& o : *c.overlaps)
      if (o.range.contains(p)) return true;
  OdGePoint3d v[1];
  if (!curvePoint(*c.curvePiece, *c.curve, p, c.paramTol, v, 1)) return false;
  const OdGeSurfacePiece& sp = *c.surfacePiece;
  OdGePoint2d uv = c.uv;
  if (c.singularIndex >= 0) {
    const OdGePoint2d q = c.base + c.direction * s;
    uv.set(clampTo(q.x, sp.uLower, sp.uUpper), clampTo(q.y, sp.vLower, sp.vUpper));
  }
  return sp.paramOf(*c.surface, v[0], OdGeTolerance(c.searchTol, c.searchTol), uv, 2);
}

}  // namespace

CurveSurfaceIntersection makeOverlapResult(const OdGeParamRange& range, const OdGeParamRange& uvRange,
                                           const std::shared_ptr<OdGeCurve2d>& uvCurve, bool reversed) {
  if (!uvCurve) odGeThrowCodedError(eInvalidInput, "Curve-surface overlapping without UV-curve");
  CurveSurfaceIntersection r;
  r.range = range;
  r.uvRange = uvRange;
  r.uvCurve = uvCurve;
  r.isReversed = reversed ? 1 : 0;
  return r;
}

CurveSurfaceIntersection makePointResult(double param, const OdGePoint2d& uv) {
  CurveSurfaceIntersection r;
  r.uv = uv;
  r.param = param;
  r.range = OdGeParamRange(param, param);
  return r;
}

void stepSearch(double initial, const WidthContext& context, int bisections, double& good, double& bad, int maxSteps) {
  if (!(initial > 0.0)) odGeThrowCodedError(eGeneralModelingFailure, "Initial estimate should be positive");
  double s = initial;
  for (int i = 0; i < maxSteps; ++i) {
    if (!goodStep(context, 2.0 * s)) break;
    s *= 2.0;
  }
  for (int i = 0; i < maxSteps && s >= 1e-14; ++i) {
    if (goodStep(context, s)) break;
    s /= 2.0;
  }
  good = s;
  bad = 2.0 * s;
  for (int i = 0; i < bisections; ++i) {
    const double m = (good + bad) / 2.0;
    if (m < 1e-14 || goodStep(context, m)) {
      good = m;
    } else {
      bad = m;
    }
  }
}

double distanceAtParam(GoldenContext& c, double t) {
  OdGePoint3d v[1];
  if (!curvePoint(*c.curvePiece, *c.curve, t, c.paramTol, v, 1)) return 1e100;
  const OdGeTolerance tol(c.tolPoint, c.tolPoint);
  OdGePoint2d uv = c.startUv;
  if (!c.surfacePiece->paramOf(*c.surface, v[0], tol, uv, 10)) {
    uv = c.startUv;
    if (!c.surfacePiece->paramOf(*c.surface, v[0], tol, uv, -1)) return 1e100;
  }
  c.lastUv = uv;
  OdGeVector3d s[1];
  if (!c.surfacePiece->evaluate(*c.surface, uv, s, 1, c.paramTol, c.paramTol)) return 1e100;
  const double d = (OdGePoint3d::kOrigin + s[0]).distanceTo(v[0]);
  return std::isfinite(d) ? d : 1e100;
}

double goldenSectionSearch(double a, double b, GoldenContext& context, int iterations, double* bestParam,
                           double* finalA, double* finalB) {
  static const double g = 0.6180339887498949;
  static const double h = 1.0 - g;
  double x = h * b + g * a;
  double best = distanceAtParam(context, x);
  bool upper = true;
  for (int i = 0; i < iterations; ++i) {
    const double y = g * x + h * (upper ? b : a);
    const double d = distanceAtParam(context, y);
    if (d < best) {
      best = d;
      (upper ? a : b) = x;
      x = y;
    } else {
      (upper ? b : a) = y;
      upper = !upper;
    }
  }
  if (bestParam) *bestParam = x;
  if (finalA) *finalA = a;
  if (finalB) *finalB = b;
  return best;
}

OdGeParamRange pointWidth(const OdGeCurve3d& curve, const OdGeSurfaceImpl& surface, const OdGeCurvePiece& curvePiece,
                          const OdGeSurfacePiece& surfacePiece, double t, const OdGePoint2d& uv,
                          const std::vector<CurveSurfaceOverlap>& overlaps, double sizePerParam, bool widen,
                          const OdGeTolerance& tol, double paramTol) {
  double searchTol = tol.pointTolerance();
  if (widen) searchTol = std::max(1.5 * searchTol, 1.1 * paramTol);
  OdGeParamRange out(t, t);
  // Singular boundaries (lines of the surface that collapse to a point) of a
  // NURBS patch: Newton steps from the pole's uv stall, so the projections
  // follow the direction in which the curve leaves the boundary.
  int singular = -1;
  bool upperHalf = false;
  if (surfacePiece.hasLight()) {
    OdGeSurfacePoles poles;
    odGeSurfacePolesExamine(surface, poles);
    const int bits = odGeSurfacePolesTest(surface, poles, uv, searchTol, 3);
    const bool onU = (bits & 0x0F) != 0, onV = (bits & 0xF0) != 0;
    if (onU != onV) {
      singular = onU ? 0 : 1;
      const double lo = singular == 0 ? surfacePiece.uLower : surfacePiece.vLower;
      const double hi = singular == 0 ? surfacePiece.uUpper : surfacePiece.vUpper;
      upperHalf = hi > lo && ((singular == 0 ? uv.x : uv.y) - lo) / (hi - lo) > 0.5;
    }
  }
  for (int h = -1; h <= 1; h += 2) {
    OdGePoint3d v[2];
    const bool evaluated = curvePoint(curvePiece, curve, t, paramTol, v, 2);
    const OdGeVector3d d1 = evaluated ? v[1].asVector() : OdGeVector3d(0, 0, 0);
    double speed = d1.length();
    if (!(speed >= 0.1 * sizePerParam)) speed = 0.1 * sizePerParam;
    speed = std::max(speed, 1e-10);
    const double k = 1.0 / speed;
    WidthContext c;
    c.t0 = t;
    c.h = h;
    c.overlaps = &overlaps;
    c.curve = &curve;
    c.surfacePiece = &surfacePiece;
    c.surface = &surface;
    c.curvePiece = &curvePiece;
    c.uv = uv;
    c.searchTol = searchTol;
    c.paramTol = paramTol;
    if (singular >= 0 && evaluated) {
      const OdGeSurfaceImplAccess access(surface);
      OdGeVector2d step;
      double edgeParam = 0.0;
      odGeParamFromPoleDirection(step, access, uv, d1 * static_cast<double>(h), singular, upperHalf, edgeParam);
      if (std::isfinite(step.x) && std::isfinite(step.y) && std::isfinite(edgeParam)) {
        c.singularIndex = singular;
        c.base = uv;
        // The curve leaves the collapsed line at the other parameter's value
        // that matches its tangent.
        (singular == 0 ? c.base.y : c.base.x) = edgeParam;
        c.direction = step;
      }
    }
    const double end = h < 0 ? curvePiece.lower : curvePiece.upper;
    const double room = std::fabs(t - end);
    double step = room;
    if (room >= std::min(0.001 * searchTol * k, paramTol)) {
      double good = 0.0, bad = 0.0;
      stepSearch(std::min(searchTol * k, room), c, 4, good, bad, 100);
      step = bad;
    }
    const double side = clampTo(t + h * step, curvePiece.lower, curvePiece.upper);
    (h < 0 ? out.lower : out.upper) = side;
  }
  return out;
}

OdGeCurveSurfaceGenericIntersector::~OdGeCurveSurfaceGenericIntersector() {
  m_rootCurvePiece.release();
  m_rootSurfacePiece.release();
}

void OdGeCurveSurfaceGenericIntersector::setCurve(const OdGeCurve3d* curve, const OdGeParamRange& range) {
  m_rootCurvePiece.release();
  m_rootCurvePiece = OdGeCurvePiece();
  m_curve = curve;
  m_curveRange = range;
  if (curve == nullptr) return;
  const double interval[2] = {range.lower, range.upper};
  m_rootCurvePiece = odGeMakeCurvePiece(*curve, interval, &g_geMallocAllocator, true);
}

void OdGeCurveSurfaceGenericIntersector::setSurface(const OdGeSurfaceImpl* surface, const OdGeParamRange& uRange,
                                                    const OdGeParamRange& vRange) {
  m_rootSurfacePiece.release();
  m_rootSurfacePiece = OdGeSurfacePiece();
  m_surface = surface;
  m_uRange = uRange;
  m_vRange = vRange;
  if (surface == nullptr) return;
  // A NURBS surface's root piece borrows the surface's own net (which
  // outlives the intersector's use of it) when the box is the whole surface.
  m_rootSurfacePiece = odGeMakeSurfacePiece(*surface, uRange.lower, uRange.upper, vRange.lower, vRange.upper,
                                            &g_geMallocAllocator, true);
}

OdGeParamRange OdGeCurveSurfaceGenericIntersector::recordPoint(double t, const OdGePoint2d& uv, bool refine) {
  // An unset tolerance would make the width search start from a zero step.
  if (!(m_tol.pointTolerance() > 0.0) || !(m_paramTol > 0.0))
    odGeThrowCodedError(eInvalidInput, "Tolerance is not set");
  if (m_curve == nullptr || m_surface == nullptr) throw OdError(eInvalidInput);
  if (!std::isfinite(t) || !std::isfinite(uv.x) || !std::isfinite(uv.y)) throw OdError(eInvalidInput);
  bool covered = false;
  for (const OdGeParamRange& r : m_coveredRanges)
    if (r.contains(t)) covered = true;
  // Candidates outside the trimming region or on its boundary are measured
  // (their width is still cut out of the search) but not stored.
  bool accepted = true;
  if (m_region != nullptr) {
    OdGeRegionIndicator indicator;
    indicator.setRegion(m_region).setTolerance2d(m_paramTol);
    accepted = indicator.classifyPoint(uv, false) == 0;
  }
  const OdGeParamRange w = pointWidth(*m_curve, *m_surface, m_rootCurvePiece, m_rootSurfacePiece, t, uv, m_overlaps,
                                      m_sizePerParam[0], true, m_tol, m_paramTol);
  if (covered || !accepted) return w;
  OdGePoint2d at = uv;
  if (refine) {
    GoldenContext g;
    g.curvePiece = &m_rootCurvePiece;
    g.curve = m_curve;
    g.surfacePiece = &m_rootSurfacePiece;
    g.surface = m_surface;
    g.tolPoint = m_tol.pointTolerance();
    g.paramTol = m_paramTol;
    g.startUv = uv;
    g.lastUv = uv;
    double best = t;
    if (goldenSectionSearch(w.lower, w.upper, g, 50, &best, nullptr, nullptr) < m_tol.pointTolerance()) {
      t = best;
      at = g.lastUv;
    }
  }
  CurveSurfaceIntersection p = makePointResult(t, at);
  p.range = w;
  m_points.push_back(p);
  return w;
}
