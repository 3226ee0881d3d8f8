#include "OdGeFaceSilhouetteTracer.h"

#include <algorithm>
#include <cmath>

#include "OdError.h"
#include "OdGeSilhouetteFunctions.h"
#include "OdGeSurfaceAccess.h"
#include "OdGeSurfaceImpl.h"
#include "RxObject.h"

namespace OdGeZeroCurveTracerNamespace {

namespace {

class TracerErrorContext : public OdErrorContext {
 public:
  void set(const char* text) { m_text = OdString(text); }
  OdString description() const override { return m_text; }
  OdResult code() const override { return eInvalidInput; }

 private:
  OdString m_text;
};

[[noreturn]] void fail(const char* text) {
  auto ctx = OdRxObjectImpl<TracerErrorContext>::createObject();
  ctx->set(text);
  throw OdError(ctx.get());
}

// The surface as the silhouette functions see it.
class SurfaceView : public OdGeSurfaceAccess {
 public:
  explicit SurfaceView(const OdGeSurfaceImpl& s) : m_s(s) {}
  int type() const override { return m_s.type(); }
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override { m_s.getEnvelope(u, v); }
  bool isClosedInU(const OdGeTolerance& tol) const override { return m_s.isClosedInU(tol); }
  bool isClosedInV(const OdGeTolerance& tol) const override { return m_s.isClosedInV(tol); }
  OdGePoint3d evaluate(const OdGePoint2d& uv, OdGeVector3d* du, OdGeVector3d* dv) const override {
    OdGeVector3d grid[4];
    m_s.evaluate(uv, 1, grid, nullptr);
    if (du) *du = grid[2];
    if (dv) *dv = grid[1];
    return OdGePoint3d::kOrigin + grid[0];
  }

 private:
  const OdGeSurfaceImpl& m_s;
};

void evaluate2(const OdGeSurfaceImpl& s, double u, double v, OdGeVector3d grid[9]) {
  for (int i = 0; i < 9; ++i) grid[i] = OdGeVector3d(0, 0, 0);
  s.evaluate(OdGePoint2d(u, v), 2, grid, nullptr);
}

}  // namespace

FaceSilhouetteTracer::FaceSilhouetteTracer() {
  m_ranges.assign(5, {1e100, -1e100});
  m_exclusions.assign(1, RegionExclusion());
}

void FaceSilhouetteTracer::setTolerances(double pointTol, double vectorTol) {
  m_tolerance = pointTol;
  m_pointTol = pointTol;
  m_vectorTol = vectorTol;
}

void FaceSilhouetteTracer::setViewDirection(const OdGeVector3d& direction) {
  const double len = direction.length();
  m_direction = len > 0.0 ? direction / len : direction;
}

void FaceSilhouetteTracer::setFace(const OdGeSurfaceImpl* surface, const OdGeUvBox* box,
                                   const std::function<int(const OdGePoint2d&)>& region) {
  m_surface = surface;
  m_exclusions[0].m_firstComponent = 3;
  m_exclusions[0].m_classify = region;
  for (int k = 0; k < 2; ++k) {
    const OdGeInterval* r = box != nullptr ? &box->intervals[k] : nullptr;
    m_ranges[3 + k].first = r != nullptr && r->isBoundedBelow() ? r->lowerBound() : -1e100;
    m_ranges[3 + k].second = r != nullptr && r->isBoundedAbove() ? r->upperBound() : 1e100;
  }
}

void FaceSilhouetteTracer::prepare() {
  if (m_surface == nullptr) fail("Surface not set");
  initAllocator();
  m_spaceIndex = 0;
  for (int k = 0; k < 3; ++k) m_ranges[k] = {-1e100, 1e100};
  OdGeInterval env[2];
  m_surface->getEnvelope(env[0], env[1]);
  for (int k = 0; k < 2; ++k) {
    if (env[k].isBoundedBelow()) m_ranges[3 + k].first = std::max(m_ranges[3 + k].first, env[k].lowerBound());
    if (env[k].isBoundedAbove()) m_ranges[3 + k].second = std::min(m_ranges[3 + k].second, env[k].upperBound());
  }
}

OdGePoint3d FaceSilhouetteTracer::surfacePoint(double u, double v) const {
  return m_surface->evalPoint(OdGePoint2d(u, v));
}

OdGeVector3d FaceSilhouetteTracer::surfaceNormal(double u, double v) const {
  OdGeVector3d grid[4];
  m_surface->evaluate(OdGePoint2d(u, v), 1, grid, nullptr);
  return grid[2].crossProduct(grid[1]);
}

void FaceSilhouetteTracer::silhouette(const OdGePoint2d& uv, double& f, double& fu, double& fv) const {
  OdGeVector3d g[9];
  evaluate2(*m_surface, uv.x, uv.y, g);
  const OdGeVector3d &su = g[3], &sv = g[1], &suu = g[6], &svv = g[2], &suv = g[4];
  f = su.crossProduct(sv).dotProduct(m_direction);
  fu = (suu.crossProduct(sv) + su.crossProduct(suv)).dotProduct(m_direction);
  fv = (suv.crossProduct(sv) + su.crossProduct(svv)).dotProduct(m_direction);
}

bool FaceSilhouetteTracer::tangent(const StateVector& state, const StateVector* reference, StateVector& out) const {
  if (state.size() < 5) return false;
  OdGeVector3d g[9];
  evaluate2(*m_surface, state[3], state[4], g);
  const OdGeVector3d &su = g[3], &sv = g[1];
  double f, fu, fv;
  silhouette(OdGePoint2d(state[3], state[4]), f, fu, fv);
  OdGeVector3d r = su * (-fv) + sv * fu;
  if (reference != nullptr && reference->size() >= 3 &&
      r.dotProduct(OdGeVector3d((*reference)[0], (*reference)[1], (*reference)[2])) < 0.0)
    r = -r;
  // Dual basis of (Su, Sv): rows of the pseudo-inverse.
  const double a11 = su.dotProduct(su), a12 = su.dotProduct(sv), a22 = sv.dotProduct(sv);
  const double det = a11 * a22 - a12 * a12;
  if (!(det > 1.1102230246251565e-15 * (a11 + a22) * (a11 + a22)) || !(a11 + a22 > 1e-40)) return false;
  const OdGeVector3d da = (su * a22 - sv * a12) / det;
  const OdGeVector3d db = (sv * a11 - su * a12) / det;
  const double len = r.length();
  if (!(len > 1e-20)) return false;
  r /= len;
  out = {r.x, r.y, r.z, da.dotProduct(r), db.dotProduct(r)};
  return true;
}

bool FaceSilhouetteTracer::nextPoint(double h, TracePoint& out) {
  const TracePoint& last = m_current->m_points.back();
  out.m_param = last.m_param + h;
  const StateVector& y = last.m_value;
  const StateVector& k1 = last.m_deriv;
  auto shifted = [&](const StateVector& k, double s) {
    StateVector r(5);
    for (int i = 0; i < 5; ++i) r[i] = y[i] + s * k[i];
    return r;
  };
  StateVector k2, k3, k4, predicted;
  if (tangent(shifted(k1, h / 2), &k1, k2) && tangent(shifted(k2, h / 2), &k1, k3) &&
      tangent(shifted(k3, h), &k1, k4)) {
    predicted.resize(5);
    for (int i = 0; i < 5; ++i) predicted[i] = y[i] + h / 6 * (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]);
  } else {
    predicted = shifted(k1, h);
  }
  double u = predicted[3], v = predicted[4];
  bool settled = false;
  for (int it = 0; it < 100; ++it) {
    double f, fu, fv;
    silhouette(OdGePoint2d(u, v), f, fu, fv);
    const double g2 = fu * fu + fv * fv;
    const double gu = g2 > 1e-40 ? fu / g2 : 0.0, gv = g2 > 1e-40 ? fv / g2 : 0.0;
    const double un = u - f * gu, vn = v - f * gv;
    if (!std::isfinite(un) || !std::isfinite(vn)) return false;
    // Length of the image of the correction: a three-piece polyline.
    double moved = 0.0;
    OdGePoint3d prev = surfacePoint(u, v);
    for (int k = 1; k <= 3; ++k) {
      const OdGePoint3d p = surfacePoint(u + (un - u) * k / 3, v + (vn - v) * k / 3);
      moved += p.distanceTo(prev);
      prev = p;
    }
    u = un;
    v = vn;
    double fn, fun, fvn;
    silhouette(OdGePoint2d(u, v), fn, fun, fvn);
    if (moved < m_pointTol || std::fabs(fn) < m_pointTol) {
      settled = true;
      break;
    }
  }
  if (!settled) return false;
  const OdGePoint3d p = surfacePoint(u, v);
  out.m_value = {p.x, p.y, p.z, u, v};
  if (!tangent(out.m_value, &k1, out.m_deriv)) out.m_deriv = k1;
  return true;
}

double FaceSilhouetteTracer::stepError(const TracePoint& a, const TracePoint& b) {
  const OdGePoint3d sa = surfacePoint(a.m_value[3], a.m_value[4]);
  const OdGePoint3d sb = surfacePoint(b.m_value[3], b.m_value[4]);
  const OdGeVector3d na = surfaceNormal(a.m_value[3], a.m_value[4]);
  const OdGeVector3d nb = surfaceNormal(b.m_value[3], b.m_value[4]);
  const double la = na.length(), lb = nb.length();
  double angle = 0.0;
  if (la > 0.0 && lb > 0.0) angle = std::atan2(na.crossProduct(nb).length(), na.dotProduct(nb));
  // A zero vector tolerance would divide by zero: the angle term is floored.
  const double angleTerm = angle / std::max(0.5 * m_vectorTol, 1e-12);
  const OdGePoint3d pa(a.m_value[0], a.m_value[1], a.m_value[2]), pb(b.m_value[0], b.m_value[1], b.m_value[2]);
  const double d2 = std::max({(pa - pb).lengthSqrd(), (pa - sa).lengthSqrd(), (pb - sb).lengthSqrd(),
                              (sa - sb).lengthSqrd()});
  double r = 0.0;
  nodeRadius(&r, nullptr);
  r = std::max(r, 0.5 * m_tolerance);
  const double distanceTerm = std::sqrt(d2) / r;
  const OdGeVector3d ta(a.m_deriv[0], a.m_deriv[1], a.m_deriv[2]), tb(b.m_deriv[0], b.m_deriv[1], b.m_deriv[2]);
  const double tangentTerm = 2.0 * (ta - tb).length();
  const double e = std::max({angleTerm, distanceTerm, tangentTerm});
  return std::isfinite(e) ? e : 1e300;
}

int FaceSilhouetteTracer::nodeDirections(TraceNode& node, std::vector<std::pair<StateVector, StateVector>>& out,
                                         int capacity) {
  StateVector t;
  if (capacity < 2 || !tangent(node.m_point, nullptr, t)) return 0;
  StateVector minus(t);
  for (double& x : minus) x = -x;
  out.push_back({minus, StateVector()});
  out.push_back({t, StateVector()});
  return 2;
}

void FaceSilhouetteTracer::addStartPoint(const OdGePoint2d& uv, int& first, int& last) {
  const OdGePoint3d p = surfacePoint(uv.x, uv.y);
  std::vector<OdGePoint2d> params{uv};
  OdGeInterval env[2];
  m_surface->getEnvelope(env[0], env[1]);
  const OdGeTolerance tol(m_pointTol, m_pointTol);
  for (int k = 0; k < 2; ++k) {
    const bool closed = k == 0 ? m_surface->isClosedInU(tol) : m_surface->isClosedInV(tol);
    if (!closed || !env[k].isBounded()) continue;
    const size_t present = params.size();
    for (size_t i = 0; i < present; ++i) {
      OdGePoint2d lo = params[i], hi = params[i];
      (k == 0 ? lo.x : lo.y) = env[k].lowerBound();
      (k == 0 ? hi.x : hi.y) = env[k].upperBound();
      const OdGePoint3d q = surfacePoint(params[i].x, params[i].y);
      if (q.distanceTo(surfacePoint(lo.x, lo.y)) <= m_pointTol) {
        params.push_back(hi);
      } else if (q.distanceTo(surfacePoint(hi.x, hi.y)) <= m_pointTol) {
        params.push_back(lo);
      }
    }
  }
  ++m_groupCounter;
  first = static_cast<int>(m_nodes.size());
  for (size_t i = 0; i < params.size(); ++i) {
    TraceNode* node = createNode();
    node->m_kind = 1;
    node->m_group = m_groupCounter;
    node->m_point = {p.x, p.y, p.z, params[i].x, params[i].y};
    m_nodes.push_back(node);
    if (static_cast<int>(m_nodes.size()) - 1 != first + static_cast<int>(i)) fail("Bad point handle");
  }
  last = static_cast<int>(m_nodes.size()) - 1;
}

bool FaceSilhouetteTracer::run() {
  if (m_surface == nullptr) fail("Surface not set");
  const SurfaceView view(*m_surface);
  if (OdGeSilhouetteFunctions::isTangentEverywhere(view, m_direction, m_pointTol)) return true;
  bool anyStart = false;
  for (const TraceNode* n : m_nodes)
    if (n != nullptr && n->m_kind == 1) anyStart = true;
  if (anyStart) traceAll();
  return m_nodes.empty() || !m_branches.empty();
}

bool FaceSilhouetteTracer::getCurve(int i, OdGeLightNurbCurve* curve3d, OdGeLightNurbCurve* curve2d) const {
  if (i < 0 || i >= numCurves()) throw OdError_InvalidIndex();
  bool ok = true;
  if (curve3d != nullptr) ok = branchToSpline(*m_branches[i], *curve3d, 0, 1, 2) && ok;
  if (curve2d != nullptr) ok = branchToSpline(*m_branches[i], *curve2d, 3, 4, -1) && ok;
  return ok;
}

}  // namespace OdGeZeroCurveTracerNamespace
