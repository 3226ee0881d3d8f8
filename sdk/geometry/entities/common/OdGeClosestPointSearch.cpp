#include "sdk/geometry/entities/common/internal/OdGeClosestPointSearch.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <vector>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGePlaneImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeSurfaceCurve2dTo3dImpl.h"

namespace {

constexpr double kOpen = 1e100;
// Open ends are searched over a finite window first; the Newton polish then
// moves freely towards the open end.
constexpr double kOpenWindow = 1000.0;

// Distance from p to the box [lo, hi] grown by margin on every side.
double distanceToBox(const OdGePoint3d& p, const OdGePoint3d& lo, const OdGePoint3d& hi, double margin) {
  double s = 0.0;
  const double pc[3] = {p.x, p.y, p.z}, l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
  for (int i = 0; i < 3; ++i) {
    double d = 0.0;
    if (pc[i] < l[i] - margin)
      d = l[i] - margin - pc[i];
    else if (pc[i] > h[i] + margin)
      d = pc[i] - h[i] - margin;
    s += d * d;
  }
  return std::sqrt(s);
}

void grow(OdGePoint3d& lo, OdGePoint3d& hi, const OdGePoint3d& p) {
  lo.x = std::min(lo.x, p.x), lo.y = std::min(lo.y, p.y), lo.z = std::min(lo.z, p.z);
  hi.x = std::max(hi.x, p.x), hi.y = std::max(hi.y, p.y), hi.z = std::max(hi.z, p.z);
}

// The finite window searched for a pair of bounds.
void searchWindow(double lower, double upper, double& a, double& b) {
  const bool openLo = !(lower > -kOpen), openHi = !(upper < kOpen);
  if (openLo && openHi) {
    a = -kOpenWindow, b = kOpenWindow;
  } else if (openLo) {
    a = upper - 2 * kOpenWindow, b = upper;
  } else if (openHi) {
    a = lower, b = lower + 2 * kOpenWindow;
  } else {
    a = lower, b = upper;
  }
}

// Moves t into [lower, upper]: by whole periods when periodic and bounded.
double keepInRange(double t, double lower, double upper, bool periodic) {
  if (periodic && lower > -kOpen && upper < kOpen && upper > lower) {
    const double w = upper - lower;
    if (t < lower || t > upper) {
      t = lower + std::fmod(t - lower, w);
      if (t < lower) t += w;
    }
    return std::min(std::max(t, lower), upper);
  }
  return std::min(std::max(t, lower), upper);
}

struct CurveRegion {
  double a, b;
  OdGePoint3d pa, pb;
  double lowerBound;
  bool operator>(const CurveRegion& o) const { return lowerBound > o.lowerBound; }
};

struct SurfaceRegion {
  double u0, u1, v0, v1;
  double lowerBound;
  bool operator>(const SurfaceRegion& o) const { return lowerBound > o.lowerBound; }
};

bool curvePeriodic(const OdGeCurve3dImpl& curve) {
  try {
    double period = 0.0;
    return curve.isPeriodic(period);
  } catch (const OdError&) {
    return false;
  }
}

bool surfaceClosed(const OdGeSurfaceImpl& surface, bool inU, const OdGeTolerance& tol) {
  try {
    return inU ? surface.isClosedInU(tol) : surface.isClosedInV(tol);
  } catch (const OdError&) {
    return false;
  }
}

void boundsOf(const OdGeInterval& range, double& lower, double& upper) {
  lower = range.isBoundedBelow() ? range.lowerBound() : -kOpen;
  upper = range.isBoundedAbove() ? range.upperBound() : kOpen;
}

}  // namespace

// ---------------------------------------------------------------------------
// Curve search

OdGeCurveMinimiser::OdGeCurveMinimiser(const OdGeCurve3dImpl& curve, bool periodic)
    : m_curve(curve), m_periodic(periodic) {
  OdGeInterval range;
  curve.getInterval(range);
  boundsOf(range, m_lower, m_upper);
}

OdGeCurveMinimiser::OdGeCurveMinimiser(const OdGeCurve3dImpl& curve, double lower, double upper, bool periodic)
    : m_curve(curve), m_lower(lower), m_upper(upper), m_periodic(periodic) {}

void OdGeCurveMinimiser::start(const OdGePoint3d& point, const OdGeMinimizationBetterBound* bound) {
  m_point = point;
  m_bound = bound;
  m_bestDistance = 1e100;
  m_threshold = bound->betterBound(1e100);
}

bool OdGeCurveMinimiser::offer(double t, const OdGePoint3d& p) {
  if (!(m_threshold > 0)) return false;  // the search has ended
  const double d = p.distanceTo(m_point);
  if (!(d < m_bestDistance)) return false;
  m_bestDistance = d, m_bestParam = t, m_bestPoint = p;
  m_threshold = m_bound->betterBound(d);
  return true;
}

// Newton iteration on (C(t) − P)·C'(t) = 0 from t, kept in the bounds; a step
// is taken only when it brings the curve closer.
void OdGeCurveMinimiser::polish(double t) {
  OdGeVector3dArray d;
  for (int it = 0; it < 30 && m_threshold > 0; ++it) {
    const OdGePoint3d c = m_curve.evalPointDerivs(t, 2, d);
    if (d.size() < 1) return;
    const OdGeVector3d w = c - m_point;
    const double f = w.dotProduct(d[0]);
    double fp = d[0].dotProduct(d[0]) + (d.size() > 1 ? w.dotProduct(d[1]) : 0.0);
    if (!(fp > 0.0)) fp = d[0].dotProduct(d[0]);
    if (!(fp > 0.0) || !std::isfinite(f)) return;
    double step = -f / fp;
    bool improved = false;
    for (int h = 0; h < 8; ++h, step *= 0.5) {
      const double tn = keepInRange(t + step, m_lower, m_upper, m_periodic);
      if (tn == t) break;
      const OdGePoint3d cn = m_curve.evalPoint(tn);
      const double before = m_bestDistance;
      if (offer(tn, cn)) {
        improved = before - m_bestDistance > 1e-15 * (1.0 + before);
        t = tn;
        break;
      }
    }
    if (!improved) return;
  }
}

void OdGeCurveMinimiser::run() {
  if (!m_bound || !(m_threshold > 0)) return;
  double a, b;
  searchWindow(m_lower, m_upper, a, b);
  if (!(b >= a) || !std::isfinite(a) || !std::isfinite(b)) return;
  const double minWidth = 1e-13 * std::max({1.0, std::fabs(a), std::fabs(b)});

  std::priority_queue<CurveRegion, std::vector<CurveRegion>, std::greater<CurveRegion>> queue;
  auto makeRegion = [&](double s0, double s1, const OdGePoint3d& p0, const OdGePoint3d& p1, CurveRegion& r) {
    const double sm = 0.5 * (s0 + s1);
    const OdGePoint3d pm = m_curve.evalPoint(sm);
    offer(sm, pm);
    OdGePoint3d lo = p0, hi = p0;
    grow(lo, hi, p1);
    grow(lo, hi, pm);
    // The arc may bulge past its three samples: grow by the midpoint's
    // departure from the chord.
    const OdGePoint3d chordMid(0.5 * (p0.x + p1.x), 0.5 * (p0.y + p1.y), 0.5 * (p0.z + p1.z));
    const double bulge = pm.distanceTo(chordMid);
    r = CurveRegion{s0, s1, p0, p1, distanceToBox(m_point, lo, hi, 0.5 * bulge)};
  };

  const int initial = (a == b) ? 1 : 16;
  std::vector<double> ts(initial + 1);
  std::vector<OdGePoint3d> ps(initial + 1);
  for (int i = 0; i <= initial; ++i) {
    ts[i] = (i == initial) ? b : a + (b - a) * i / initial;
    ps[i] = m_curve.evalPoint(ts[i]);
    offer(ts[i], ps[i]);
  }
  for (int i = 0; i < initial && m_threshold > 0; ++i) {
    CurveRegion r;
    makeRegion(ts[i], ts[i + 1], ps[i], ps[i + 1], r);
    queue.push(r);
  }
  polish(m_bestParam);

  for (int step = 0; step < kMaxSteps && m_threshold > 0 && !queue.empty(); ++step) {
    const CurveRegion r = queue.top();
    queue.pop();
    if (r.lowerBound > m_threshold) break;  // every other region is worse
    if (r.b - r.a <= minWidth) continue;
    const double before = m_bestDistance;
    const double sm = 0.5 * (r.a + r.b);
    const OdGePoint3d pm = m_curve.evalPoint(sm);
    CurveRegion left, right;
    makeRegion(r.a, sm, r.pa, pm, left);
    makeRegion(sm, r.b, pm, r.pb, right);
    if (m_bestDistance < before) polish(m_bestParam);
    for (const CurveRegion* c : {&left, &right}) {
      if (c->lowerBound < m_threshold && static_cast<int>(queue.size()) < kMaxRegions) queue.push(*c);
    }
  }
}

// ---------------------------------------------------------------------------
// Surface search

OdGeSurfaceMinimiser::OdGeSurfaceMinimiser(const OdGeSurfaceImpl& surface, double uLower, double uUpper, double vLower,
                                           double vUpper, bool closedInU, bool closedInV)
    : m_surface(surface), m_lo{uLower, vLower}, m_hi{uUpper, vUpper}, m_closed{closedInU, closedInV} {}

void OdGeSurfaceMinimiser::start(const OdGePoint3d& point, const OdGeMinimizationBetterBound* bound) {
  m_point = point;
  m_bound = bound;
  m_bestDistance = 1e100;
  m_threshold = bound->betterBound(1e100);
}

bool OdGeSurfaceMinimiser::offer(const OdGePoint2d& uv, const OdGePoint3d& p) {
  if (!(m_threshold > 0)) return false;  // the search has ended
  const double d = p.distanceTo(m_point);
  if (!(d < m_bestDistance)) return false;
  m_bestDistance = d, m_bestParam = uv, m_bestPoint = p;
  m_threshold = m_bound->betterBound(d);
  return true;
}

// Newton steps on the gradient of the squared distance, kept in the box by
// the clamped step (closed directions move by whole periods instead).
void OdGeSurfaceMinimiser::polish(const OdGePoint2d& start) {
  OdGePoint2d uv = start;
  OdGeVector3dArray d;
  for (int it = 0; it < 30 && m_threshold > 0; ++it) {
    const OdGePoint3d s = m_surface.evalPoint(uv, 2, d);
    if (d.size() < 5) return;
    const OdGeVector3d &su = d[0], &suu = d[1], &sv = d[2], &svv = d[3], &suv = d[4];
    const OdGeVector3d w = s - m_point;
    const double gu = w.dotProduct(su), gv = w.dotProduct(sv);
    double h00 = su.dotProduct(su) + w.dotProduct(suu), h11 = sv.dotProduct(sv) + w.dotProduct(svv);
    double h01 = su.dotProduct(sv) + w.dotProduct(suv);
    if (!(h00 > 0 && h11 > 0 && h00 * h11 - h01 * h01 > 0)) {  // not convex here: Gauss-Newton
      h00 = su.dotProduct(su), h11 = sv.dotProduct(sv), h01 = su.dotProduct(sv);
    }
    double du = 0.0, dv = 0.0;
    odGeSolve2x2(h00, h01, h01, h11, -gu, -gv, du, dv);
    if (!std::isfinite(du) || !std::isfinite(dv)) return;
    bool improved = false;
    for (int h = 0; h < 8; ++h, du *= 0.5, dv *= 0.5) {
      OdGePoint2d next(uv.x + du, uv.y + dv);
      const bool wrapU = m_closed[0], wrapV = m_closed[1];
      if (wrapU) next.x = keepInRange(next.x, m_lo[0], m_hi[0], true);
      if (wrapV) next.y = keepInRange(next.y, m_lo[1], m_hi[1], true);
      next = odGeClampNewtonStepToBox(next, m_lo[0], m_hi[0], m_lo[1], m_hi[1], su, sv, 1e-5, 1e-5);
      if (next.x == uv.x && next.y == uv.y) break;
      const double before = m_bestDistance;
      if (offer(next, m_surface.evalPoint(next))) {
        improved = before - m_bestDistance > 1e-15 * (1.0 + before);
        uv = next;
        break;
      }
    }
    if (!improved) return;
  }
}

void OdGeSurfaceMinimiser::run() {
  if (!m_bound || !(m_threshold > 0)) return;
  double a[2], b[2];
  for (int i = 0; i < 2; ++i) {
    searchWindow(m_lo[i], m_hi[i], a[i], b[i]);
    if (!(b[i] >= a[i]) || !std::isfinite(a[i]) || !std::isfinite(b[i])) return;
  }
  const double minWidth[2] = {1e-13 * std::max({1.0, std::fabs(a[0]), std::fabs(b[0])}),
                              1e-13 * std::max({1.0, std::fabs(a[1]), std::fabs(b[1])})};

  // A region's bound: the box of its 3 x 3 samples grown by how far the
  // centre leaves the bilinear patch of the corners. Also picks the longer
  // side (in model space) to split next.
  auto makeRegion = [&](double u0, double u1, double v0, double v1, SurfaceRegion& r, bool& splitU) {
    OdGePoint3d p[3][3];
    const double us[3] = {u0, 0.5 * (u0 + u1), u1}, vs[3] = {v0, 0.5 * (v0 + v1), v1};
    OdGePoint3d lo, hi;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        const OdGePoint2d uv(us[i], vs[j]);
        p[i][j] = m_surface.evalPoint(uv);
        offer(uv, p[i][j]);
        if (i == 0 && j == 0)
          lo = hi = p[0][0];
        else
          grow(lo, hi, p[i][j]);
      }
    const OdGePoint3d avg((p[0][0].x + p[0][2].x + p[2][0].x + p[2][2].x) / 4,
                          (p[0][0].y + p[0][2].y + p[2][0].y + p[2][2].y) / 4,
                          (p[0][0].z + p[0][2].z + p[2][0].z + p[2][2].z) / 4);
    double bulge = p[1][1].distanceTo(avg);
    const OdGePoint3d* ends[4][3] = {{&p[0][0], &p[1][0], &p[2][0]},
                                     {&p[0][2], &p[1][2], &p[2][2]},
                                     {&p[0][0], &p[0][1], &p[0][2]},
                                     {&p[2][0], &p[2][1], &p[2][2]}};
    for (auto& e : ends) {
      const OdGePoint3d m(0.5 * (e[0]->x + e[2]->x), 0.5 * (e[0]->y + e[2]->y), 0.5 * (e[0]->z + e[2]->z));
      bulge = std::max(bulge, e[1]->distanceTo(m));
    }
    r = SurfaceRegion{u0, u1, v0, v1, distanceToBox(m_point, lo, hi, 0.5 * bulge)};
    const double lu = p[0][1].distanceTo(p[1][1]) + p[1][1].distanceTo(p[2][1]);
    const double lv = p[1][0].distanceTo(p[1][1]) + p[1][1].distanceTo(p[1][2]);
    splitU = (lu >= lv) ? (u1 - u0 > minWidth[0]) : !(v1 - v0 > minWidth[1]);
  };

  struct Entry {
    SurfaceRegion r;
    bool splitU;
    bool operator>(const Entry& o) const { return r.lowerBound > o.r.lowerBound; }
  };
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
  const int nu = (a[0] == b[0]) ? 1 : 6, nv = (a[1] == b[1]) ? 1 : 6;
  for (int i = 0; i < nu && m_threshold > 0; ++i)
    for (int j = 0; j < nv && m_threshold > 0; ++j) {
      const double u0 = a[0] + (b[0] - a[0]) * i / nu, u1 = (i + 1 == nu) ? b[0] : a[0] + (b[0] - a[0]) * (i + 1) / nu;
      const double v0 = a[1] + (b[1] - a[1]) * j / nv, v1 = (j + 1 == nv) ? b[1] : a[1] + (b[1] - a[1]) * (j + 1) / nv;
      Entry e;
      makeRegion(u0, u1, v0, v1, e.r, e.splitU);
      queue.push(e);
    }
  polish(m_bestParam);

  for (int step = 0; step < kMaxSteps && m_threshold > 0 && !queue.empty(); ++step) {
    const Entry e = queue.top();
    queue.pop();
    if (e.r.lowerBound > m_threshold) break;
    const SurfaceRegion& r = e.r;
    if (r.u1 - r.u0 <= minWidth[0] && r.v1 - r.v0 <= minWidth[1]) continue;
    const double before = m_bestDistance;
    Entry c1, c2;
    if (e.splitU) {
      const double um = 0.5 * (r.u0 + r.u1);
      makeRegion(r.u0, um, r.v0, r.v1, c1.r, c1.splitU);
      makeRegion(um, r.u1, r.v0, r.v1, c2.r, c2.splitU);
    } else {
      const double vm = 0.5 * (r.v0 + r.v1);
      makeRegion(r.u0, r.u1, r.v0, vm, c1.r, c1.splitU);
      makeRegion(r.u0, r.u1, vm, r.v1, c2.r, c2.splitU);
    }
    if (m_bestDistance < before) polish(m_bestParam);
    for (const Entry* c : {&c1, &c2}) {
      if (c->r.lowerBound < m_threshold && static_cast<int>(queue.size()) < kMaxRegions) queue.push(*c);
    }
  }
}

// ---------------------------------------------------------------------------
// Entry points

namespace {

OdGeCurveMinimiser makeCurveMinimiser(const OdGeCurve3dImpl& curve, const OdGeInterval* range) {
  const bool periodic = curvePeriodic(curve);
  if (!range) return OdGeCurveMinimiser(curve, periodic);
  double lower, upper;
  boundsOf(*range, lower, upper);
  return OdGeCurveMinimiser(curve, lower, upper, periodic);
}

void runCurve(OdGeCurveMinimiser& m, const OdGePoint3d& point, bool relaxed, const OdGeTolerance& tol) {
  const OdGeMinimizationBetterBoundSimple bound = odGeClosestPointBound(tol.pointTolerance(), relaxed);
  m.start(point, &bound);
  m.run();
}

OdGeSurfaceMinimiser makeSurfaceMinimiser(const OdGeSurfaceImpl& surface, const OdGeUvBox* box,
                                          const OdGeTolerance& tol) {
  OdGeInterval iu, iv;
  if (box) {
    iu = box->intervals[0], iv = box->intervals[1];
  } else {
    surface.getEnvelope(iu, iv);
  }
  double ul, uh, vl, vh;
  boundsOf(iu, ul, uh);
  boundsOf(iv, vl, vh);
  return OdGeSurfaceMinimiser(surface, ul, uh, vl, vh, surfaceClosed(surface, true, tol),
                              surfaceClosed(surface, false, tol));
}

void runSurface(OdGeSurfaceMinimiser& m, const OdGePoint3d& point, bool relaxed, const OdGeTolerance& tol) {
  const OdGeMinimizationBetterBoundSimple bound = odGeClosestPointBound(tol.pointTolerance(), relaxed);
  m.start(point, &bound);
  m.run();
}

}  // namespace

OdGePoint3d odGeCurveClosestPoint(const OdGeCurve3dImpl& curve, const OdGePoint3d& point, double& param,
                                  const OdGeInterval* range, bool relaxed, const OdGeTolerance& tol) {
  OdGeCurveMinimiser m = makeCurveMinimiser(curve, range);
  runCurve(m, point, relaxed, tol);
  param = m.bestParam();
  return m.bestPoint();
}

double odGeCurveParamOf(const OdGeCurve3dImpl& curve, const OdGePoint3d& point, const OdGeInterval* range,
                        const OdGeTolerance& tol) {
  OdGeCurveMinimiser m = makeCurveMinimiser(curve, range);
  runCurve(m, point, true, tol);
  return m.bestParam();
}

bool odGeCurveIsOnWithParam(const OdGeCurve3dImpl& curve, const OdGePoint3d& point, double& param,
                            const OdGeInterval* range, const OdGeTolerance& tol) {
  OdGeCurveMinimiser m = makeCurveMinimiser(curve, range);
  runCurve(m, point, true, tol);
  param = m.bestParam();
  return odGeIsWithinPointTolerance((point - m.bestPoint()).lengthSqrd(), tol.pointTolerance());
}

namespace {

// The 2d curve seen as a 3d curve on the XY plane, with the same parameters:
// (x, y) evaluates to (x, y, 0). It refers to the curve and to a plane of its
// own, both alive for the view's lifetime.
class Curve2dOnXYPlane {
public:
  explicit Curve2dOnXYPlane(const OdGeCurve2dImpl& curve)
      : m_view(const_cast<OdGeCurve2dImpl*>(&curve), &m_plane,
               OdGeSurfaceCurve2dTo3dImpl::kReferCurve | OdGeSurfaceCurve2dTo3dImpl::kReferSurface) {}
  const OdGeCurve3dImpl& curve() const { return m_view; }

private:
  OdGePlaneImpl m_plane;  // the XY plane
  OdGeSurfaceCurve2dTo3dImpl m_view;
};

OdGePoint3d onXYPlane(const OdGePoint2d& p) {
  return OdGePoint3d(p.x, p.y, 0.0);
}

}  // namespace

OdGePoint2d odGeCurve2dClosestPoint(const OdGeCurve2dImpl& curve, const OdGePoint2d& point, double& param,
                                    const OdGeInterval* range, bool relaxed, const OdGeTolerance& tol) {
  const Curve2dOnXYPlane view(curve);
  const OdGePoint3d p = odGeCurveClosestPoint(view.curve(), onXYPlane(point), param, range, relaxed, tol);
  return OdGePoint2d(p.x, p.y);
}

double odGeCurve2dParamOf(const OdGeCurve2dImpl& curve, const OdGePoint2d& point, const OdGeInterval* range,
                          const OdGeTolerance& tol) {
  const Curve2dOnXYPlane view(curve);
  return odGeCurveParamOf(view.curve(), onXYPlane(point), range, tol);
}

bool odGeCurve2dIsOnWithParam(const OdGeCurve2dImpl& curve, const OdGePoint2d& point, double& param,
                              const OdGeInterval* range, const OdGeTolerance& tol) {
  const Curve2dOnXYPlane view(curve);
  return odGeCurveIsOnWithParam(view.curve(), onXYPlane(point), param, range, tol);
}

OdGePoint3d odGeSurfaceClosestPoint(const OdGeSurfaceImpl& surface, const OdGePoint3d& point, OdGePoint2d& uv,
                                    const OdGeUvBox* box, bool relaxed, const OdGeTolerance& tol) {
  OdGeSurfaceMinimiser m = makeSurfaceMinimiser(surface, box, tol);
  runSurface(m, point, relaxed, tol);
  uv = m.bestParam();
  return m.bestPoint();
}

OdGePoint2d odGeSurfaceParamOf(const OdGeSurfaceImpl& surface, const OdGePoint3d& point, const OdGeUvBox* box,
                               const OdGeTolerance& tol) {
  OdGeSurfaceMinimiser m = makeSurfaceMinimiser(surface, box, tol);
  runSurface(m, point, true, tol);
  return m.bestParam();
}

bool odGeSurfaceIsOnWithParam(const OdGeSurfaceImpl& surface, const OdGePoint3d& point, OdGePoint2d& uv,
                              const OdGeUvBox* box, const OdGeTolerance& tol) {
  OdGeSurfaceMinimiser m = makeSurfaceMinimiser(surface, box, tol);
  runSurface(m, point, true, tol);
  uv = m.bestParam();
  return odGeIsWithinPointTolerance((point - m.bestPoint()).lengthSqrd(), tol.pointTolerance());
}
