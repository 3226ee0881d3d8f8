#include "sdk/geometry/intersect/internal/OdGeFaceSilhouetteTracer.h"

#include <algorithm>
#include <cmath>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/internal/OdGeCodedError.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCurve3dImpl.h"
#include "sdk/geometry/regions/internal/OdGeRegion.h"
#include "sdk/geometry/regions/internal/OdGeRegionIndicator.h"
#include "sdk/geometry/intersect/internal/OdGeSilhouetteFunctions.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceAccess.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceProps.h"

namespace OdGeZeroCurveTracerNamespace {

namespace {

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
  // The pole detector: which boundaries of the envelope collapse to a point.
  m_poleBits[0] = m_poleBits[1] = 0;
  if (surface != nullptr) {
    surface->getEnvelope(m_envelope[0], m_envelope[1]);
    const SurfaceView view(*surface);
    int pu = 0, pv = 0;
    if (odGeComputeSurfaceProps(&view, pu, pv, OdGeTolerance(m_pointTol, m_pointTol))) {
      m_poleBits[0] = pu;
      m_poleBits[1] = pv;
    }
  }
  m_exclusions[0].m_firstComponent = 3;
  m_exclusions[0].m_classify = region;
  for (int k = 0; k < 2; ++k) {
    const OdGeInterval* r = box != nullptr ? &box->intervals[k] : nullptr;
    m_ranges[3 + k].first = r != nullptr && r->isBoundedBelow() ? r->lowerBound() : -1e100;
    m_ranges[3 + k].second = r != nullptr && r->isBoundedAbove() ? r->upperBound() : 1e100;
  }
}

void FaceSilhouetteTracer::prepare() {
  if (m_surface == nullptr) odGeThrowCodedError(eInvalidInput, "Surface not set");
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
  const double d2 =
      std::max({(pa - pb).lengthSqrd(), (pa - sa).lengthSqrd(), (pb - sb).lengthSqrd(), (sa - sb).lengthSqrd()});
  double r = 0.0;
  nodeRadius(&r, nullptr);
  r = std::max(r, 0.5 * m_tolerance);
  const double distanceTerm = std::sqrt(d2) / r;
  const OdGeVector3d ta(a.m_deriv[0], a.m_deriv[1], a.m_deriv[2]), tb(b.m_deriv[0], b.m_deriv[1], b.m_deriv[2]);
  const double tangentTerm = 2.0 * (ta - tb).length();
  const double e = std::max({angleTerm, distanceTerm, tangentTerm});
  return std::isfinite(e) ? e : 1e300;
}

int FaceSilhouetteTracer::poleParameter(double u, double v) const {
  bool on[2] = {false, false};
  const double x[2] = {u, v};
  for (int k = 0; k < 2; ++k) {
    const int bits = m_poleBits[k];
    const OdGeInterval& env = m_envelope[k];
    if (env.isBoundedBelow() && (bits & (kOdGePropPoleAtMin | kOdGePropPolesAtBoth)) != 0 &&
        std::fabs(x[k] - env.lowerBound()) <= m_pointTol)
      on[k] = true;
    if (env.isBoundedAbove() && (bits & (kOdGePropPoleAtMax | kOdGePropPolesAtBoth)) != 0 &&
        std::fabs(x[k] - env.upperBound()) <= m_pointTol)
      on[k] = true;
  }
  if (on[0] && on[1]) return 2;
  return on[0] ? 0 : on[1] ? 1 : -1;
}

int FaceSilhouetteTracer::poleDirections(const TraceNode& node, int e,
                                         std::vector<std::pair<StateVector, StateVector>>& out, int capacity) const {
  const int o = 1 - e;
  OdGePoint2d moved(node.m_point[3], node.m_point[4]);
  double& me = e == 0 ? moved.x : moved.y;
  const OdGeInterval& envE = m_envelope[e];
  const OdGeInterval& envO = m_envelope[o];
  // Off the collapsed boundary: on a NURBS surface by a step that moves the
  // surface point by about twice the point tolerance; elsewhere not at all.
  double shift = 0.0;
  if (m_surface->isKindOf(OdGe::kNurbSurface) && envE.isBounded() && envO.isBounded()) {
    const double w = envO.upperBound() - envO.lowerBound();
    double len = 0.0;
    OdGePoint2d q = moved;
    double& qe = e == 0 ? q.x : q.y;
    qe = envE.lowerBound();
    OdGePoint3d prev = m_surface->evalPoint(q);
    for (int k = 1; k <= 5; ++k) {
      qe = envE.lowerBound() + (envE.upperBound() - envE.lowerBound()) * k / 5;
      const OdGePoint3d p = m_surface->evalPoint(q);
      len += p.distanceTo(prev);
      prev = p;
    }
    shift = 2.0 * m_pointTol * w / (len + 1e-10);
  }
  if (envE.isBounded()) me += me < (envE.lowerBound() + envE.upperBound()) / 2 ? shift : -shift;
  if (!envO.isBounded()) return 0;
  OdGePoint2d zeros[3];
  int count = 0;
  const SurfaceView view(*m_surface);
  if (!OdGeSilhouetteFunctions::findIsolineSilhouettePoints(view, moved, o, envO, m_direction, zeros, count)) return 0;
  int made = 0;
  for (int i = 0; i < count && made + 2 <= capacity; ++i) {
    OdGePoint2d uv = moved;
    (o == 0 ? uv.x : uv.y) = o == 0 ? zeros[i].x : zeros[i].y;
    // The start state is the surface point of the zero, not the node's point:
    // the two lie about two point tolerances apart, and a state whose 3d part
    // is not the surface point of its parameters fails every step test.
    const OdGePoint3d p = m_surface->evalPoint(uv);
    const StateVector start = {p.x, p.y, p.z, uv.x, uv.y};
    OdGeVector3d grid[4];
    m_surface->evaluate(uv, 1, grid, nullptr);
    const OdGeVector3d se = e == 0 ? grid[2] : grid[1];
    const double len = se.length();
    if (!(len > 0.0) || !std::isfinite(len)) continue;
    for (double sign : {1.0, -1.0}) {
      // Moving off the pole along parameter e; the zero curve's own tangent
      // there, turned to agree with that move, is the direction.
      StateVector dir = {sign * se.x / len, sign * se.y / len, sign * se.z / len, 0.0, 0.0};
      dir[3 + e] = sign / len;
      StateVector t;
      if (tangent(start, &dir, t)) dir = t;
      out.push_back({dir, start});
      ++made;
    }
  }
  return made;
}

int FaceSilhouetteTracer::nodeDirections(TraceNode& node, std::vector<std::pair<StateVector, StateVector>>& out,
                                         int capacity) {
  if (node.m_point.size() < 5) return 0;
  const int pole = poleParameter(node.m_point[3], node.m_point[4]);
  if (pole == 2) return 0;  // a corner where both boundaries collapse
  if (pole >= 0) return poleDirections(node, pole, out, capacity);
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
    if (static_cast<int>(m_nodes.size()) - 1 != first + static_cast<int>(i))
      odGeThrowCodedError(eInvalidInput, "Bad point handle");
  }
  last = static_cast<int>(m_nodes.size()) - 1;
}

namespace {

// One edge of the face's boundary as the start point search sees it.
struct SearchEdge {
  const OdGeRegionCurve2d* curve2d = nullptr;
  double lower = 0.0, upper = 0.0;
  OdGeVector2d shift;
  const OdGeCurve3dImpl* curve3d = nullptr;
  double lower3d = 0.0, upper3d = 0.0;
};

struct EdgePiece {
  double lower = 0.0, upper = 0.0;
  int depth = 0;
};

// Derivative of the parameter-plane curve by central differences inside
// [lower, upper] (the region's curves only evaluate points).
OdGeVector2d curveDerivative(const OdGeRegionCurve2d& c, double t, double lower, double upper) {
  const double h = std::max(1e-7 * (upper - lower), 1e-12);
  const double a = std::max(lower, t - h), b = std::min(upper, t + h);
  if (!(b > a)) return OdGeVector2d(0, 0);
  return (c.evalPoint(b) - c.evalPoint(a)) / (b - a);
}

}  // namespace

void FaceSilhouetteTracer::getEdgeSilhouette(int i, const OdGeRegionCurve2d*& curve2d,
                                             const OdGeCurve3dImpl*& curve3d) const {
  if (i < 0 || i >= numEdgeSilhouettes()) throw OdError_InvalidIndex();
  curve2d = m_edgeCurves2d[i];
  curve3d = m_edgeCurves3d[i];
}

void FaceSilhouetteTracer::findStartPoints() {
  if (m_region == nullptr) throw OdError_InvalidIndex();
  if (m_surface == nullptr) odGeThrowCodedError(eInvalidInput, "Surface not set");
  m_startPointsFound = true;

  // The distinct edges of all loops.
  std::vector<SearchEdge> edges;
  const OdGeSurfaceAccess* regionSurface = nullptr;
  int loopCount = 0;
  m_region->getRegionProps(regionSurface, loopCount);
  for (int position = 0; position < loopCount; ++position) {
    const int loop = m_region->loopIndex(position);
    bool loopReversed = false;
    int edgeCount = 0;
    m_region->getLoopProps(loop, loopReversed, edgeCount);
    for (int e = 0; e < edgeCount; ++e) {
      SearchEdge edge;
      double range[2] = {0.0, 0.0};
      bool reversed = false;
      m_region->getCurveProps2d(loop, e, edge.curve2d, range, reversed, edge.shift);
      if (edge.curve2d == nullptr) continue;
      edge.lower = std::min(range[0], range[1]);
      edge.upper = std::max(range[0], range[1]);
      if (!std::isfinite(edge.lower) || !std::isfinite(edge.upper)) continue;
      bool known = false;
      for (const SearchEdge& other : edges)
        if (other.curve2d == edge.curve2d) known = true;
      if (known) continue;
      double range3d[2] = {0.0, 0.0};
      bool reversed3d = false;
      try {
        m_region->getCurveProps3d(loop, e, edge.curve3d, range3d, reversed3d, nullptr);
      } catch (const OdError& err) {
        // A region without 3d edges: the search runs on the 2d edges alone.
        if (err.code() != eNotImplementedYet) throw;
        edge.curve3d = nullptr;
      }
      edge.lower3d = std::min(range3d[0], range3d[1]);
      edge.upper3d = std::max(range3d[0], range3d[1]);
      edges.push_back(edge);
    }
  }

  // Margin of the parameter boxes of edge pieces.
  const double margin = 1e-8;
  OdGeInterval env[2];
  m_surface->getEnvelope(env[0], env[1]);
  const SurfaceView view(*m_surface);
  OdGeRegionIndicator indicator;
  indicator.setRegion(m_region).setTolerance2d(m_pointTol);

  for (SearchEdge& edge : edges) {
    const OdGeRegionCurve2d& c = *edge.curve2d;
    std::vector<EdgePiece> work{EdgePiece{edge.lower, edge.upper, 0}};

    // 3.2 An edge running along D is searched on a copy moved into the face.
    bool alongD = false;
    if (edge.curve3d != nullptr) {
      OdGeSilhouetteFunctions::RangeArray ranges;
      OdGeSilhouetteFunctions::parallelTangentRanges(ranges, *edge.curve3d, m_direction, m_pointTol);
      alongD = ranges.size() == 1 && ranges[0].isBounded() &&
               std::fabs(ranges[0].lowerBound() - edge.lower3d) <= m_pointTol &&
               std::fabs(ranges[0].upperBound() - edge.upper3d) <= m_pointTol;
    }
    if (alongD) {
      const double mid = 0.5 * (edge.lower + edge.upper);
      const OdGePoint2d p = c.evalPoint(mid) + edge.shift;
      const OdGeVector2d t = curveDerivative(c, mid, edge.lower, edge.upper);
      const double len = t.length();
      if (!(len > 0.0)) continue;
      const OdGeVector2d unit(-t.y / len * m_pointTol, t.x / len * m_pointTol);
      auto inside = [&](double k) {
        return indicator.classifyPoint(p + unit * k) == 0 || indicator.classifyPoint(p - unit * k) == 0;
      };
      double k = 1.0;
      int doublings = 0;
      while (!inside(k) && doublings < 100) {
        k *= 2.0;
        ++doublings;
      }
      if (doublings > 0 && inside(k)) {
        double lo = k * 0.5, hi = k;
        for (int i = 0; i < 100; ++i) {
          const double m = 0.5 * (lo + hi);
          if (inside(m))
            hi = m;
          else
            lo = m;
        }
        k = hi;
      }
      const OdGeVector2d o = unit * k;
      // No copy of the edge reaches the inside: the edge alone gives no start
      // points, the rest of the face is still searched.
      if (indicator.classifyPoint(p + o) == 0)
        edge.shift += o;
      else if (indicator.classifyPoint(p - o) == 0)
        edge.shift -= o;
      else
        continue;
    }

    // 3.3 Breadth-first halving that drops pieces whose surface patch has no
    // normal perpendicular to D.
    auto mayCarrySilhouette = [&](double lower, double upper) {
      OdGePoint2d lo, hi;
      c.boxOf(lower, upper, lo, hi);
      lo += edge.shift;
      hi += edge.shift;
      double box[2][2] = {{lo.x - margin, hi.x + margin}, {lo.y - margin, hi.y + margin}};
      for (int k = 0; k < 2; ++k) {
        if (env[k].isBoundedBelow()) box[k][0] = std::max(box[k][0], env[k].lowerBound());
        if (env[k].isBoundedAbove()) box[k][1] = std::min(box[k][1], env[k].upperBound());
        if (box[k][1] < box[k][0]) box[k][1] = box[k][0];
      }
      // Unit normals on a 5 x 5 grid; the cone about their mean is widened by
      // the largest angle between neighbouring samples to cover the gaps.
      const int n = 5;
      OdGeVector3d normals[n * n];
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
          const OdGeVector3d nv = surfaceNormal(box[0][0] + (box[0][1] - box[0][0]) * i / (n - 1),
                                                box[1][0] + (box[1][1] - box[1][0]) * j / (n - 1));
          const double len = nv.length();
          if (!(len > 1e-20)) return true;  // singular point: no bound
          normals[i * n + j] = nv / len;
        }
      OdGeVector3d axis(0, 0, 0);
      for (const OdGeVector3d& nv : normals) axis += nv;
      const double axisLen = axis.length();
      if (!(axisLen > 1e-12)) return true;
      axis /= axisLen;
      auto angle = [](const OdGeVector3d& x, const OdGeVector3d& y) {
        return std::atan2(x.crossProduct(y).length(), x.dotProduct(y));
      };
      double spread = 0.0, gap = 0.0;
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
          spread = std::max(spread, angle(axis, normals[i * n + j]));
          if (i + 1 < n) gap = std::max(gap, angle(normals[i * n + j], normals[(i + 1) * n + j]));
          if (j + 1 < n) gap = std::max(gap, angle(normals[i * n + j], normals[i * n + j + 1]));
        }
      const double half = spread + gap;
      if (half >= M_PI_2) return true;
      const double dLen = m_direction.length();
      if (!(dLen > 0.0)) return true;
      const double c = std::fabs(axis.dotProduct(m_direction)) / dLen;
      return c <= std::sin(half) + m_pointTol;
    };
    size_t head = 0;
    while (head < work.size() && work[head].depth <= 5) {
      const EdgePiece piece = work[head++];
      const double split = 0.5 * (piece.lower + piece.upper);
      for (int half = 0; half < 2; ++half) {
        const EdgePiece next{half == 0 ? piece.lower : split, half == 0 ? split : piece.upper, piece.depth + 1};
        if (mayCarrySilhouette(next.lower, next.upper)) work.push_back(next);
      }
    }
    work.erase(work.begin(), work.begin() + static_cast<std::ptrdiff_t>(head));

    // 3.4 An edge whose pieces all survive and on which F vanishes is a
    // silhouette over its whole length.
    std::vector<double> candidates;
    auto fAt = [&](double t) {
      double f = 0.0, fu = 0.0, fv = 0.0;
      silhouette(c.evalPoint(t) + edge.shift, f, fu, fv);
      return f;
    };
    if (!work.empty()) {
      OdGeSilhouetteFunctions::RangeArray ranges, merged;
      for (const EdgePiece& piece : work) ranges.push_back(OdGeInterval(piece.lower, piece.upper));
      OdGeSilhouetteFunctions::mergeRanges(merged, ranges, m_pointTol);
      bool whole = merged.size() == 1 && std::fabs(merged[0].lowerBound() - edge.lower) <= 1e-10 &&
                   std::fabs(merged[0].upperBound() - edge.upper) <= 1e-10;
      // Every piece may merely contain a crossing: the function itself must
      // vanish along the edge.
      for (int i = 0; whole && i <= 64; ++i)
        whole = std::fabs(fAt(edge.lower + (edge.upper - edge.lower) * i / 64)) <= m_pointTol;
      if (whole) {
        m_edgeCurves3d.push_back(edge.curve3d);
        m_edgeCurves2d.push_back(edge.curve2d);
        if (work.size() > 2) work.erase(work.begin() + 1, work.end() - 1);
        candidates.push_back(merged[0].lowerBound());
        candidates.push_back(merged[0].upperBound());
      }
    }

    // 3.5 Newton on each remaining piece.
    for (const EdgePiece& piece : work) {
      // On the copy of an edge along D, F is about as small as the offset
      // everywhere, so the convergence test alone would accept every piece:
      // there only pieces where F changes sign give a candidate.
      if (alongD && fAt(piece.lower) * fAt(piece.upper) > 0.0) continue;
      auto clamp = [&](double t) { return std::min(std::max(t, piece.lower), piece.upper); };
      double t = piece.lower, best = t, bestF2 = 1e200, previousF2 = 1e200;
      int converged = 0, steps = 0;
      bool success = false;
      for (int guard = 0; guard < 1000; ++guard) {
        double f = 0.0, fu = 0.0, fv = 0.0;
        const OdGePoint2d uv = c.evalPoint(t) + edge.shift;
        silhouette(uv, f, fu, fv);
        const OdGeVector2d d = curveDerivative(c, t, edge.lower, edge.upper);
        const double df = fu * d.x + fv * d.y;
        const double f2 = f * f;
        if (!std::isfinite(f2) || !std::isfinite(df)) break;
        if (f2 > (bestF2 + 1.0) * 1e10) break;
        if (f2 <= bestF2) {
          bestF2 = f2;
          best = t;
        }
        if (f2 == 0.0) {
          success = true;
          break;
        }
        const bool thisConverged = f2 <= m_pointTol * m_pointTol;
        if (thisConverged && ++converged > 10) {
          success = true;
          break;
        }
        ++steps;
        if (!(thisConverged || steps < 10 || f2 < 0.25 * previousF2)) break;
        previousF2 = f2;
        const double step = std::fabs(df) <= 1e-20 ? 0.0 : f / df;
        const double next = clamp(t - step);
        if (next == t) {
          success = thisConverged;
          break;
        }
        t = next;
      }
      if (success) candidates.push_back(best);
    }

    // 3.6 Start points, one per cluster of candidates closer than twice the
    // point tolerance in 3d.
    std::sort(candidates.begin(), candidates.end());
    bool accepted = false;
    OdGePoint3d lastPoint;
    for (double t : candidates) {
      const OdGePoint2d uv = c.evalPoint(t) + edge.shift;
      const OdGePoint3d p = surfacePoint(uv.x, uv.y);
      if (accepted && p.distanceTo(lastPoint) <= 2 * m_pointTol) continue;
      accepted = true;
      lastPoint = p;
      int first = 0, last = 0;
      addStartPoint(uv, first, last);
      if (alongD)
        for (int h = first; h <= last; ++h) {
          m_nodeEdges[h] = edge.curve3d;
          m_pointNodes.emplace_back(p, h);
        }
    }
  }

  // Node clean-up: a node whose parameter segment to an earlier node maps
  // to a curve shorter than the point tolerance is a duplicate; nodes at one
  // 3d point with different parameters (pole, seam) join one group. The image
  // is never shorter than its chord, so far nodes are skipped at once.
  for (size_t i = 0; i < m_nodes.size(); ++i) {
    TraceNode* n = m_nodes[i];
    if (n == nullptr) continue;
    const OdGePoint3d pn(n->m_point[0], n->m_point[1], n->m_point[2]);
    for (size_t j = 0; j < m_nodes.size(); ++j) {
      TraceNode* m = m_nodes[j];
      if (j == i || m == nullptr) continue;
      const OdGePoint3d pm(m->m_point[0], m->m_point[1], m->m_point[2]);
      if (!(pn.distanceTo(pm) < m_pointTol)) continue;
      const OdGePoint2d a(n->m_point[3], n->m_point[4]), b(m->m_point[3], m->m_point[4]);
      double length = 0.0;
      OdGePoint3d prev = surfacePoint(a.x, a.y);
      for (int k = 1; k <= 3; ++k) {
        const OdGePoint2d q = a + (b - a) * (k / 3.0);
        const OdGePoint3d pq = surfacePoint(q.x, q.y);
        length += pq.distanceTo(prev);
        prev = pq;
      }
      if (length < m_pointTol) {
        m_nodes[j] = nullptr;
      } else {
        m->m_point[0] = pn.x;
        m->m_point[1] = pn.y;
        m->m_point[2] = pn.z;
        m->m_group = n->m_group;
      }
    }
  }
  // Remaining handles stay in creation order; the recorded edge nodes follow.
  std::map<int, const OdGeCurve3dImpl*> edgesByHandle;
  std::vector<std::pair<OdGePoint3d, int>> pointNodes;
  int kept = 0;
  for (size_t i = 0; i < m_nodes.size(); ++i) {
    if (m_nodes[i] == nullptr) continue;
    const int h = static_cast<int>(i);
    auto it = m_nodeEdges.find(h);
    if (it != m_nodeEdges.end()) edgesByHandle[kept] = it->second;
    for (const auto& pn : m_pointNodes)
      if (pn.second == h) pointNodes.emplace_back(pn.first, kept);
    m_nodes[kept++] = m_nodes[i];
  }
  m_nodes.resize(static_cast<size_t>(kept));
  m_nodeEdges.swap(edgesByHandle);
  m_pointNodes.swap(pointNodes);
}

void FaceSilhouetteTracer::snapEndsToEdges() {
  if (m_nodeEdges.empty() || m_region == nullptr) return;
  OdGeRegionIndicator indicator;
  indicator.setRegion(m_region).setTolerance2d(m_pointTol);
  for (TraceBranch* branch : m_branches) {
    if (branch == nullptr || branch->m_points.empty()) continue;
    for (int side = 0; side < 2; ++side) {
      BranchEnd* end = side == 0 ? branch->m_start : branch->m_end;
      if (end == nullptr || end->m_node == nullptr || (end->m_kind != kEndStart && end->m_kind != kEndReached))
        continue;
      TraceNode* node = end->m_node;
      if (node->m_point.size() < 5) continue;
      const OdGePoint2d nodeUv(node->m_point[3], node->m_point[4]);
      if (indicator.classifyPoint(nodeUv) == 2) continue;
      const OdGePoint3d nodePoint(node->m_point[0], node->m_point[1], node->m_point[2]);
      const OdGeCurve3dImpl* edge = nullptr;
      for (const auto& entry : m_pointNodes)
        if (entry.first.x == nodePoint.x && entry.first.y == nodePoint.y && entry.first.z == nodePoint.z) {
          auto it = m_nodeEdges.find(entry.second);
          if (it != m_nodeEdges.end()) edge = it->second;
          break;
        }
      if (edge == nullptr) continue;
      TracePoint& tp = side == 0 ? branch->m_points.front() : branch->m_points.back();
      if (tp.m_value.size() < 5 || tp.m_deriv.size() < 3) continue;
      const OdGePoint3d p(tp.m_value[0], tp.m_value[1], tp.m_value[2]);
      OdGeVector3d t(tp.m_deriv[0], tp.m_deriv[1], tp.m_deriv[2]);
      if (side == 0) t = -t;
      const double tLen = t.length();
      // The edge runs along D, so it is straight: the point of its line
      // nearest to the branch's tangent line.
      OdGeInterval range;
      edge->getInterval(range);
      if (!range.isBounded()) continue;
      const OdGePoint3d a = edge->evalPoint(range.lowerBound()), b = edge->evalPoint(range.upperBound());
      const OdGeVector3d e = b - a;
      const double eLen = e.length();
      if (!(tLen > 0.0) || !(eLen > 0.0)) continue;
      const OdGeVector3d eu = e / eLen, tu = t / tLen;
      const double k = eu.dotProduct(tu), denom = 1.0 - k * k;
      const OdGeVector3d w = a - p;
      double s = denom > 1e-12 ? (k * w.dotProduct(tu) - w.dotProduct(eu)) / denom : -w.dotProduct(eu);
      s = std::clamp(s, 0.0, eLen);
      const OdGePoint3d c = a + eu * s;
      // Its surface parameters by Gauss-Newton from the node's, which lie
      // within a few point tolerances.
      OdGePoint2d uv = nodeUv;
      bool found = false;
      for (int it = 0; it < 20; ++it) {
        OdGeVector3d g[4];
        m_surface->evaluate(uv, 1, g, nullptr);
        const OdGeVector3d r = (OdGePoint3d::kOrigin + g[0]) - c;
        if (r.length() <= 1e-3 * m_pointTol) {
          found = true;
          break;
        }
        const OdGeVector3d &su = g[2], &sv = g[1];
        const double a11 = su.dotProduct(su), a12 = su.dotProduct(sv), a22 = sv.dotProduct(sv);
        const double det = a11 * a22 - a12 * a12;
        if (!(std::fabs(det) > 1e-300)) break;
        const double b1 = su.dotProduct(r), b2 = sv.dotProduct(r);
        const OdGePoint2d next(uv.x - (a22 * b1 - a12 * b2) / det, uv.y - (a11 * b2 - a12 * b1) / det);
        if (!std::isfinite(next.x) || !std::isfinite(next.y)) break;
        found = next.isEqualTo(uv, OdGeTolerance(0.0, 0.0));
        uv = next;
        if (found) break;
      }
      if (!found || !(surfacePoint(uv.x, uv.y).distanceTo(c) <= m_pointTol)) continue;
      const double values[5] = {c.x, c.y, c.z, uv.x, uv.y};
      for (int i = 0; i < 5; ++i) tp.m_value[i] = node->m_point[i] = values[i];
    }
  }
}

bool FaceSilhouetteTracer::run() {
  if (m_surface == nullptr) odGeThrowCodedError(eInvalidInput, "Surface not set");
  const SurfaceView view(*m_surface);
  if (OdGeSilhouetteFunctions::isTangentEverywhere(view, m_direction, m_pointTol)) return true;
  if (m_region != nullptr && !m_startPointsFound) findStartPoints();
  bool anyStart = false;
  for (const TraceNode* n : m_nodes)
    if (n != nullptr && n->m_kind == 1) anyStart = true;
  if (anyStart) traceAll();
  snapEndsToEdges();
  // An edge that is a silhouette over its whole length is a result too.
  return m_nodes.empty() || !m_branches.empty() || !m_edgeCurves2d.empty();
}

bool FaceSilhouetteTracer::getCurve(int i, OdGeLightNurbCurve* curve3d, OdGeLightNurbCurve* curve2d) const {
  if (i < 0 || i >= numCurves()) throw OdError_InvalidIndex();
  bool ok = true;
  if (curve3d != nullptr) ok = branchToSpline(*m_branches[i], *curve3d, 0, 1, 2) && ok;
  if (curve2d != nullptr) ok = branchToSpline(*m_branches[i], *curve2d, 3, 4, -1) && ok;
  return ok;
}

}  // namespace OdGeZeroCurveTracerNamespace
