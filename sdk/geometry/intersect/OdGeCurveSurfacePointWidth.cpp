#include <algorithm>
#include <cmath>

#include "OdError.h"
#include "OdGeCurve3dImpl.h"
#include "OdGeCurveSurfaceIntersection.h"
#include "OdGeDenseSolvers.h"
#include "OdGeSurfaceAccess.h"
#include "RxObject.h"

namespace {

class CsErrorContext : public OdErrorContext {
 public:
  void set(OdResult code, const char* text) {
    m_code = code;
    m_text = OdString(text);
  }
  OdString description() const override { return m_text; }
  OdResult code() const override { return m_code; }

 private:
  OdResult m_code = eInvalidInput;
  OdString m_text;
};

[[noreturn]] void fail(OdResult code, const char* text) {
  auto ctx = OdRxObjectImpl<CsErrorContext>::createObject();
  ctx->set(code, text);
  throw OdError(ctx.get());
}

double clampTo(double x, const OdGeParamRange& r) {
  if (r.isEmpty()) return x;
  return std::min(std::max(x, r.lower), r.upper);
}

bool outside(double x, const OdGeParamRange& r, double tol) { return !(r.lower - tol <= x && x <= r.upper + tol); }

// The trial step s is good when t0 + h s stays in the curve piece and lies in
// an overlap found already, or its curve point projects onto the surface
// piece within the search tolerance in at most two Newton steps.
bool goodStep(const WidthContext& c, double s) {
  if (s < 1e-14) return true;
  const double p = c.t0 + c.h * s;
  if (!c.curvePiece->range.contains(p)) return false;
  if (c.overlaps != nullptr)
    for (const CurveSurfaceOverlap& o : *c.overlaps)
      if (o.range.contains(p)) return true;
  OdGeVector3d v[2];
  if (!c.curvePiece->evaluate(p, 0, v, c.paramTol)) return false;
  OdGePoint2d uv = c.uv;
  return c.surfacePiece->projectPoint(OdGePoint3d(v[0].x, v[0].y, v[0].z), c.searchTol, uv, 2);
}

}  // namespace

CurveSurfaceIntersection makeOverlapResult(const OdGeParamRange& range, const OdGeParamRange& uvRange,
                                           const std::shared_ptr<OdGeCurve2d>& uvCurve, bool reversed) {
  if (!uvCurve) fail(eInvalidInput, "Curve-surface overlapping without UV-curve");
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

bool OdGeCsCurvePiece::evaluate(double t, int n, OdGeVector3d* out, double paramTol) const {
  if (curve == nullptr || outside(t, range, paramTol)) return false;
  for (int i = 0; i <= n; ++i) out[i] = OdGeVector3d(0, 0, 0);
  curve->evaluate(t, n, out);
  for (int i = 0; i <= n; ++i)
    if (!std::isfinite(out[i].x) || !std::isfinite(out[i].y) || !std::isfinite(out[i].z)) return false;
  return true;
}

bool OdGeCsSurfacePiece::evaluate(const OdGePoint2d& uv, OdGePoint3d& point, double uTol, double vTol) const {
  if (surface == nullptr || outside(uv.x, uRange, uTol) || outside(uv.y, vRange, vTol)) return false;
  point = surface->evaluate(uv, nullptr, nullptr);
  return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

bool OdGeCsSurfacePiece::projectPoint(const OdGePoint3d& point, double tolerance, OdGePoint2d& uv,
                                      int maxSteps) const {
  if (surface == nullptr) return false;
  OdGePoint2d x(clampTo(uv.x, uRange), clampTo(uv.y, vRange));
  bool within = false;
  for (int step = 0;; ++step) {
    OdGeVector3d su, sv;
    const OdGePoint3d p = surface->evaluate(x, &su, &sv);
    const OdGeVector3d gap = p - point;
    const double d = gap.length();
    if (!std::isfinite(d)) return false;
    uv = x;
    if (d <= tolerance) {
      within = true;
      break;
    }
    if (step >= maxSteps) break;
    const double j[6] = {su.x, sv.x, su.y, sv.y, su.z, sv.z};
    const double f[3] = {gap.x, gap.y, gap.z};
    double delta[2];
    OdGeDenseSolvers::solveLeastSquares3x2(j, f, delta);
    const OdGePoint2d next(clampTo(x.x - delta[0], uRange), clampTo(x.y - delta[1], vRange));
    if (next.x == x.x && next.y == x.y) break;
    x = next;
  }
  return within;
}

bool OdGeCsSurfacePiece::projectPointFull(const OdGePoint3d& point, double tolerance, OdGePoint2d& uv) const {
  if (surface == nullptr || uRange.isEmpty() || vRange.isEmpty()) return false;
  const int n = 8;
  double best = 1e300;
  OdGePoint2d start = uv;
  for (int i = 0; i <= n; ++i) {
    for (int k = 0; k <= n; ++k) {
      const OdGePoint2d q(uRange.lower + uRange.length() * i / n, vRange.lower + vRange.length() * k / n);
      const double d = surface->evaluate(q, nullptr, nullptr).distanceTo(point);
      if (d < best) {
        best = d;
        start = q;
      }
    }
  }
  uv = start;
  return projectPoint(point, tolerance, uv, 30);
}

void stepSearch(double initial, const WidthContext& context, int bisections, double& good, double& bad,
                int maxSteps) {
  if (!(initial > 0.0)) fail(eGeneralModelingFailure, "Initial estimate should be positive");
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
  OdGeVector3d v[2];
  if (!c.curvePiece->evaluate(t, 0, v, c.paramTol)) return 1e100;
  const OdGePoint3d p(v[0].x, v[0].y, v[0].z);
  OdGePoint2d uv = c.startUv;
  if (!c.surfacePiece->projectPoint(p, c.tolPoint, uv, 10)) {
    uv = c.startUv;
    if (!c.surfacePiece->projectPointFull(p, c.tolPoint, uv)) return 1e100;
  }
  c.lastUv = uv;
  OdGePoint3d s;
  if (!c.surfacePiece->evaluate(uv, s, c.paramTol, c.paramTol)) return 1e100;
  return s.distanceTo(p);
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

OdGeParamRange pointWidth(const OdGeCsCurvePiece& curvePiece, const OdGeCsSurfacePiece& surfacePiece, double t,
                          const OdGePoint2d& uv, const std::vector<CurveSurfaceOverlap>& overlaps,
                          double sizePerParam, bool widen, const OdGeTolerance& tol, double paramTol) {
  double searchTol = tol.pointTolerance();
  if (widen) searchTol = std::max(1.5 * searchTol, 1.1 * paramTol);
  OdGeParamRange out(t, t);
  for (int h = -1; h <= 1; h += 2) {
    OdGeVector3d v[2] = {OdGeVector3d(0, 0, 0), OdGeVector3d(0, 0, 0)};
    curvePiece.evaluate(t, 1, v, paramTol);
    double speed = v[1].length();
    if (!(speed >= 0.1 * sizePerParam)) speed = 0.1 * sizePerParam;
    speed = std::max(speed, 1e-10);
    const double k = 1.0 / speed;
    const double end = h < 0 ? curvePiece.range.lower : curvePiece.range.upper;
    const double room = std::fabs(t - end);
    double step = room;
    if (room >= std::min(0.001 * searchTol * k, paramTol)) {
      WidthContext c;
      c.t0 = t;
      c.h = h;
      c.overlaps = &overlaps;
      c.curvePiece = &curvePiece;
      c.surfacePiece = &surfacePiece;
      c.uv = uv;
      c.searchTol = searchTol;
      c.paramTol = paramTol;
      double good = 0.0, bad = 0.0;
      stepSearch(std::min(searchTol * k, room), c, 4, good, bad, 100);
      step = bad;
    }
    const double side = clampTo(t + h * step, curvePiece.range);
    (h < 0 ? out.lower : out.upper) = side;
  }
  return out;
}

void OdGeCurveSurfaceGenericIntersector::setCurve(const OdGeCurve3dImpl* curve, const OdGeParamRange& range) {
  m_curve = curve;
  m_curveRange = range;
  m_rootCurvePiece.curve = curve;
  m_rootCurvePiece.range = range;
}

void OdGeCurveSurfaceGenericIntersector::setSurface(const OdGeSurfaceAccess* surface, const OdGeParamRange& uRange,
                                                    const OdGeParamRange& vRange) {
  m_surface = surface;
  m_uRange = uRange;
  m_vRange = vRange;
  m_rootSurfacePiece.surface = surface;
  m_rootSurfacePiece.uRange = uRange;
  m_rootSurfacePiece.vRange = vRange;
}

OdGeParamRange OdGeCurveSurfaceGenericIntersector::recordPoint(double t, const OdGePoint2d& uv, bool refine) {
  // An unset tolerance would make the width search start from a zero step.
  if (!(m_tol.pointTolerance() > 0.0) || !(m_paramTol > 0.0)) fail(eInvalidInput, "Tolerance is not set");
  bool covered = false;
  for (const OdGeParamRange& r : m_coveredRanges)
    if (r.contains(t)) covered = true;
  const OdGeParamRange w = pointWidth(m_rootCurvePiece, m_rootSurfacePiece, t, uv, m_overlaps, m_sizePerParam[0], true,
                                      m_tol, m_paramTol);
  if (covered) return w;
  OdGePoint2d at = uv;
  if (refine) {
    GoldenContext g;
    g.curvePiece = &m_rootCurvePiece;
    g.surfacePiece = &m_rootSurfacePiece;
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
