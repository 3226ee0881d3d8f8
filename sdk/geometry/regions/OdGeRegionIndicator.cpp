// Point and box classification against a region.
#include "sdk/geometry/regions/internal/OdGeRegionIndicator.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/internal/OdGeCodedError.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCurve3dImpl.h"
#include "sdk/geometry/entities/common/internal/OdGePeriodicUtils.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceAccess.h"
#include "sdk/geometry/entities/curvecurve/internal/OdGeCurvesGenericIntersector.h"
#include "sdk/geometry/queries/internal/OdGeParamSpaceKernels.h"

namespace {

const double kPi = 3.141592653589793;
// Deepest subdivision of a curved edge near the query; a piece at this depth
// is taken to touch the query.
const int kMaxDepth = 64;

struct EdgeEnds {
  OdGePoint2d start, end;
};

EdgeEnds edgeEnds(const OdGeRegionCurve2d* c, const double range[2], bool reversed, const OdGeVector2d& disp) {
  const OdGePoint2d lo = c->evalPoint(range[0]) + disp, hi = c->evalPoint(range[1]) + disp;
  return reversed ? EdgeEnds{hi, lo} : EdgeEnds{lo, hi};
}

// One edge of the loop under integration, as read from the region.
struct EdgeRow {
  const OdGeRegionCurve2d* curve = nullptr;
  double range[2] = {0.0, 0.0};
  bool reversed = false;
  OdGeVector2d disp;
  EdgeEnds ends;
  const OdGeCurve3dImpl* curve3d = nullptr;
  double range3d[2] = {0.0, 0.0};
  double edgeTol = 0.0;
};

// The isoparametric curve of a surface at a fixed u (running along v) or at
// a fixed v (running along u), as a 3d curve for the curve intersector.
class RegionIsoline : public OdGeCurve3dImpl {
public:
  // periodic: [lo, hi] is a whole turn of a closed direction, so that
  // nearest points are not held inside it.
  RegionIsoline(const OdGeSurfaceAccess* s, bool alongU, double fixed, double lo, double hi, bool periodic)
      : m_surface(s), m_alongU(alongU), m_fixed(fixed), m_lo(lo), m_hi(hi), m_periodic(periodic) {}
  void getInterval(OdGeInterval& range) const override { range = OdGeInterval(m_lo, m_hi); }
  OdGePoint2d uvAt(double t) const { return m_alongU ? OdGePoint2d(t, m_fixed) : OdGePoint2d(m_fixed, t); }
  OdGeVector3d tangentAt(double t) const {
    OdGeVector3d du, dv;
    m_surface->evaluate(uvAt(t), &du, &dv);
    return m_alongU ? du : dv;
  }
  void evaluate(double t, int n, OdGeVector3d* v) const override {
    OdGeVector3d du, dv;
    v[0] = m_surface->evaluate(uvAt(t), &du, &dv).asVector();
    if (n >= 1) v[1] = m_alongU ? du : dv;
    // Higher derivatives by central differences of the first.
    if (n >= 2) {
      const double h = 1e-5 * std::max(1.0, std::fabs(t));
      v[2] = (tangentAt(t + h) - tangentAt(t - h)) / (2.0 * h);
    }
    for (int k = 3; k <= n; ++k) v[k] = OdGeVector3d(0, 0, 0);
  }
  // The parameter of the isoline point nearest to p, by Newton steps from
  // the parameter t near it (the points asked about lie close to the
  // isoline near t); dist receives the distance.
  double project(const OdGePoint3d& p, double t, double& dist) const {
    const double maxStep = 0.25 * (m_hi - m_lo);
    for (int i = 0; i < 30; ++i) {
      OdGeVector3d d[3];
      evaluate(t, 2, d);
      const OdGeVector3d e = d[0] - p.asVector();
      const double g = e.dotProduct(d[1]), tt = d[1].dotProduct(d[1]);
      double h = tt + e.dotProduct(d[2]);
      if (!(h > 0.0)) h = tt;
      if (!(h > 0.0)) break;
      const double step = std::max(-maxStep, std::min(maxStep, -g / h));
      const double next = m_periodic ? t + step : std::max(m_lo, std::min(m_hi, t + step));
      const bool done = std::fabs(next - t) <= 1e-15 * std::max(1.0, std::fabs(t));
      t = next;
      if (done) break;
    }
    dist = evalPoint(t).distanceTo(p);
    return t;
  }

private:
  const OdGeSurfaceAccess* m_surface;
  bool m_alongU;
  double m_fixed, m_lo, m_hi;
  bool m_periodic;
};

}  // namespace

void OdGeRegionIndicator::checkInput(const char* operation) {
  const std::string op(operation);
  if (!m_region) odGeThrowCodedError(eInvalidInput, (op + ", region is not set").c_str());
  int loops = 0;
  m_surface = nullptr;
  m_region->getRegionProps(m_surface, loops);
  if (!(m_tolerance3d.pointTolerance() >= 0.0))
    odGeThrowCodedError(eInvalidInput, (op + ": 3d tolerance is negative").c_str());
  if (!(m_tolerance2d >= 0.0)) odGeThrowCodedError(eInvalidInput, (op + ": 2d tolerance is negative").c_str());
  // The model-space image of the query needs a surface to be evaluated on.
  if (use3dChecks() && !m_surface)
    odGeThrowCodedError(eInvalidInput, (op + ": 3d tolerance needs a region with a surface").c_str());
}

bool OdGeRegionIndicator::uses3dPath() const {
  return m_use3dAlgorithm || (m_region && m_region->isPointInRegion3dEnabled());
}

void OdGeRegionIndicator::curveBox(const OdGeRegionCurve2d* curve, double lo, double hi, OdGePoint2d& minPt,
                                   OdGePoint2d& maxPt) const {
  if (m_curveBoxProvider)
    m_curveBoxProvider->curveBox(curve, lo, hi, minPt, maxPt);
  else
    curve->boxOf(lo, hi, minPt, maxPt);
}

bool OdGeRegionIndicator::edgeNear3d(const OdGeCurve3dImpl* curve, const double range[2], double edgeTol,
                                     bool withCurve) const {
  const double t = m_tolerance3d.pointTolerance() + edgeTol;
  if (curve->evalPoint(range[0]).distanceTo(m_image) <= t || curve->evalPoint(range[1]).distanceTo(m_image) <= t)
    return true;
  if (!withCurve) return false;
  const OdGeInterval r(std::min(range[0], range[1]), std::max(range[0], range[1]));
  double param = 0.0;
  const OdGePoint3d p =
      curve->closestPointTo(nullptr, m_image, &param, &r, OdGeTolerance(m_tolerance3d.vectorTolerance(), t));
  return p.distanceTo(m_image) <= t && param >= r.lowerBound() - 1e-12 && param <= r.upperBound() + 1e-12;
}

double OdGeRegionIndicator::angle(const OdGePoint2d& a, const OdGePoint2d& b) const {
  const OdGeVector2d va = a - m_edgeQuery, vb = b - m_edgeQuery;
  return std::atan2(va.crossProduct(vb), va.dotProduct(vb));
}

bool OdGeRegionIndicator::isBoxAway(const double u[2], const double v[2], double factor, double edgeTol) const {
  if (!(odGeUvBoxGap(m_box, m_box + 2, u, v) > factor * m_tolerance2d)) return false;
  // The model-space test needs only the surface, so it holds for box queries
  // too. An undefined estimate (-1) is never away.
  if (use3dChecks())
    return odGeUvBoxSurfaceDistance(m_box, m_box + 2, u, v, *m_surface) >
           factor * m_tolerance3d.pointTolerance() + edgeTol;
  return true;
}

bool OdGeRegionIndicator::isPointAway(const OdGePoint2d& p) const {
  const double uv[2] = {p.x, p.y};
  if (!(odGeUvPointBoxGap(m_box, m_box + 2, uv) > m_tolerance2d)) return false;
  if (use3dChecks())
    return odGeUvPointBoxSurfaceDistance(m_box, m_box + 2, uv, *m_surface) > m_tolerance3d.pointTolerance();
  return true;
}

int OdGeRegionIndicator::classifyPoint(const OdGePoint2d& uv, bool nonOriented) {
  if (nonOriented && uses3dPath())
    odGeThrowCodedError(eInvalidInput, "OdGeRegionIndicator::classifyPoint 3d algorithm can't be non oriented");
  m_boxMode = false;
  bool onBoundary = false;
  const double w = windingNumber(uv, onBoundary);
  if (onBoundary) return 2;
  return (nonOriented ? std::fabs(w) : w) > 0.5 ? 0 : 1;
}

double OdGeRegionIndicator::windingNumber(const OdGePoint2d& uv, bool& onBoundary) {
  checkInput("OdGeRegionIndicator::classifyPoint");
  if (!std::isfinite(uv.x) || !std::isfinite(uv.y)) throw OdError(eInvalidInput);
  m_query = uv;
  m_box[0] = m_box[1] = uv.x;
  m_box[2] = m_box[3] = uv.y;
  m_onBoundary = false;
  m_pieceBudget = kPieceBudget;
  if (uses3dPath() && m_surface) {
    const bool closedU = m_surface->isClosedInU(m_tolerance3d), closedV = m_surface->isClosedInV(m_tolerance3d);
    if (closedU || closedV) {
      const int e = classifyPointInternal3d(uv, closedU, closedV);
      onBoundary = e == 2;
      return e != 0 ? 0.0 : 1.0;
    }
  }
  if (use3dChecks()) m_image = m_surface->evaluate(uv, nullptr, nullptr);
  const double w = sumLoops() / (2.0 * kPi);
  onBoundary = m_onBoundary;
  return w;
}

int OdGeRegionIndicator::classifyBox(const OdGeUvBox& box) {
  checkInput("OdGeRegionIndicator::classifyBox");
  if (uses3dPath())
    odGeThrowCodedError(eInvalidInput, "OdGeRegionIndicator::classifyBox: 3d algorithm doesn't make sense");
  const OdGeInterval& u = box.intervals[0];
  const OdGeInterval& v = box.intervals[1];
  if (!u.isBounded() || !v.isBounded() ||
      !std::isfinite(u.lowerBound() + u.upperBound() + v.lowerBound() + v.upperBound()))
    throw OdError(eInvalidInput);
  m_box[0] = u.lowerBound();
  m_box[1] = u.upperBound();
  m_box[2] = v.lowerBound();
  m_box[3] = v.upperBound();
  m_query.set((m_box[0] + m_box[1]) * 0.5, (m_box[2] + m_box[3]) * 0.5);
  m_onBoundary = false;
  m_pieceBudget = kPieceBudget;
  m_boxMode = true;
  const double w = sumLoops() / (2.0 * kPi);
  m_boxMode = false;
  if (m_onBoundary) return 2;
  return w > 0.5 ? 0 : 1;
}

double OdGeRegionIndicator::sumLoops() {
  const OdGeSurfaceAccess* surface = nullptr;
  int loops = 0;
  m_region->getRegionProps(surface, loops);
  double total = 0.0;
  bool outerSeen = false;
  for (int i = 0; i < loops; ++i) {
    const int k = m_region->loopIndex(i);
    bool reversed = false;
    int m = 0;
    m_region->getLoopProps(k, reversed, m);
    // A loop without edges contributes nothing, not even as the outer loop;
    // in 3d its lone vertex is still tested against the query.
    if (m <= 0) {
      integrateLoop(k, 0);
      continue;
    }
    const double a = integrateLoop(k, m);
    total += reversed ? -a : a;
    // Outside the outer loop (the first one with edges): the holes cannot
    // change that.
    if (!outerSeen && std::fabs(a) < kPi) return total;
    outerSeen = true;
  }
  return total;
}

double OdGeRegionIndicator::integrateLoop(int loop, int m) {
  // The query's image is known for point queries only; the model-space
  // distance estimates of the away tests need only the surface.
  const bool use3d = use3dChecks() && !m_boxMode;
  // A loop without edges contributes nothing; in 3d its lone vertex may
  // still touch the query.
  if (m <= 0) {
    if (use3d) {
      OdGePoint3d vertex;
      double vertexTol = 0.0;
      m_region->getVertexProps3d(loop, 0, vertex, &vertexTol);
      if (vertex.distanceTo(m_image) <= vertexTol + m_tolerance3d.pointTolerance()) m_onBoundary = true;
    }
    return 0.0;
  }
  // The edge table: inline for the usual short loops.
  constexpr int kInlineEdges = 20;
  EdgeRow inlineRows[kInlineEdges];
  std::vector<EdgeRow> heapRows;
  EdgeRow* rows = inlineRows;
  if (m > kInlineEdges) {
    heapRows.resize(static_cast<size_t>(m));
    rows = heapRows.data();
  }
  for (int c = 0; c < m; ++c) {
    EdgeRow& e = rows[c];
    e = EdgeRow();
    m_region->getCurveProps2d(loop, c, e.curve, e.range, e.reversed, e.disp);
    if (!e.curve) odGeThrowCodedError(eInvalidInput, "OdGeRegionIndicator::integrateLoop: 2d curve is NULL");
    e.ends = edgeEnds(e.curve, e.range, e.reversed, e.disp);
  }
  if (use3d) {
    for (int c = 0; c < m; ++c) {
      bool rev3 = false;
      m_region->getCurveProps3d(loop, c, rows[c].curve3d, rows[c].range3d, rev3, &rows[c].edgeTol);
      if (!rows[c].curve3d) odGeThrowCodedError(eInvalidInput, "OdGeRegionIndicator::integrateLoop: 3d curve is NULL");
    }
  }
  // Chord angles of the walk are measured from the query itself.
  auto chord = [&](const OdGePoint2d& a, const OdGePoint2d& b) {
    m_edgeQuery = m_query;
    return angle(a, b);
  };
  // Far runs of edges: a run of consecutive edges whose common box keeps
  // away from the query cannot wind around it, so the chord from the run's
  // start to its end subtends the same angle as the run itself.
  double sum = 0.0;
  int pos = 0;
  bool pendingEmpty = true;
  double pendU[2] = {0.0, 0.0}, pendV[2] = {0.0, 0.0};
  // The largest own tolerance of the run's edges: an edge counts as touching
  // the query within the 3d tolerance widened by its own, in a run as when
  // integrated exactly.
  double pendTol = 0.0;
  for (int c = 0; c < m; ++c) {
    const EdgeRow& e = rows[c];
    OdGePoint2d minPt, maxPt;
    curveBox(e.curve, std::min(e.range[0], e.range[1]), std::max(e.range[0], e.range[1]), minPt, maxPt);
    const double boxU[2] = {minPt.x + e.disp.x, maxPt.x + e.disp.x};
    const double boxV[2] = {minPt.y + e.disp.y, maxPt.y + e.disp.y};
    // An edge whose model-space end touches the query is integrated exactly.
    const bool near3d = use3d && edgeNear3d(e.curve3d, e.range3d, e.edgeTol, false);
    if (!near3d) {
      const double u[2] = {pendingEmpty ? boxU[0] : std::min(pendU[0], boxU[0]),
                           pendingEmpty ? boxU[1] : std::max(pendU[1], boxU[1])};
      const double v[2] = {pendingEmpty ? boxV[0] : std::min(pendV[0], boxV[0]),
                           pendingEmpty ? boxV[1] : std::max(pendV[1], boxV[1])};
      const double tol = pendingEmpty ? e.edgeTol : std::max(pendTol, e.edgeTol);
      if (isBoxAway(u, v, 1.0, tol)) {
        std::copy(u, u + 2, pendU);
        std::copy(v, v + 2, pendV);
        pendTol = tol;
        pendingEmpty = false;
        continue;
      }
    }
    // The run so far ends here: its chord, and the gap to this edge.
    if (pos < c) sum += chord(rows[pos].ends.start, rows[c - 1].ends.end) + chord(rows[c - 1].ends.end, e.ends.start);
    pos = c;
    pendingEmpty = true;
    if (!near3d && isBoxAway(boxU, boxV, 1.0, e.edgeTol)) {
      std::copy(boxU, boxU + 2, pendU);
      std::copy(boxV, boxV + 2, pendV);
      pendTol = e.edgeTol;
      pendingEmpty = false;
      continue;
    }
    const double a = edgeAngle(e.curve, e.range, e.disp, e.curve3d, e.range3d, e.edgeTol);
    sum += e.reversed ? -a : a;
    // The gap to the next edge's start (edge 0 after the last).
    sum += chord(e.ends.end, rows[(c + 1) % m].ends.start);
    pos = c + 1;
  }
  if (pos < m)
    sum += chord(rows[pos].ends.start, rows[m - 1].ends.end) + chord(rows[m - 1].ends.end, rows[0].ends.start);
  return sum;
}

double OdGeRegionIndicator::edgeAngle(const OdGeRegionCurve2d* curve, const double range[2],
                                      const OdGeVector2d& displacement, const OdGeCurve3dImpl* curve3d,
                                      const double range3d[2], double edgeTol) {
  // Work in the curve's own frame: the query moved against the displacement.
  m_edgeDisp = displacement;
  m_edgeQuery = m_query - displacement;
  const OdGePoint2d p0 = curve->evalPoint(range[0]), p1 = curve->evalPoint(range[1]);
  // In model space the edge touches the query when an end or the curve
  // itself comes within the 3d tolerance, widened by the edge's own.
  if (curve3d && edgeNear3d(curve3d, range3d, edgeTol, true)) {
    m_onBoundary = true;
    return angle(p0, p1);
  }
  if (m_tolerance2d > 0.0) {
    const double uv0[2] = {p0.x + displacement.x, p0.y + displacement.y};
    const double uv1[2] = {p1.x + displacement.x, p1.y + displacement.y};
    bool touches = odGeUvPointBoxGap(m_box, m_box + 2, uv0) <= m_tolerance2d ||
                   odGeUvPointBoxGap(m_box, m_box + 2, uv1) <= m_tolerance2d;
    if (!touches && !m_boxMode) touches = curve->isOn(m_edgeQuery, m_tolerance2d, range[0], range[1]);
    if (touches) {
      m_onBoundary = true;
      return angle(p0, p1);
    }
  }
  if (curve->type() == OdGe::kLineSeg2d && !m_boxMode) return angle(p0, p1);
  return pieceAngle(curve, range[0], range[1], p0, p1, 0);
}

double OdGeRegionIndicator::pieceAngle(const OdGeRegionCurve2d* curve, double lo, double hi, const OdGePoint2d& a,
                                       const OdGePoint2d& b, int depth) {
  OdGePoint2d minPt, maxPt;
  curveBox(curve, lo, hi, minPt, maxPt);
  const double u[2] = {minPt.x + m_edgeDisp.x, maxPt.x + m_edgeDisp.x};
  const double v[2] = {minPt.y + m_edgeDisp.y, maxPt.y + m_edgeDisp.y};
  if (isBoxAway(u, v, 0.5)) return angle(a, b);
  const double mid = 0.5 * (lo + hi);
  // A piece that cannot be halved any more, the deepest allowed, or one
  // still near the query when this classification has split as many pieces
  // as it may (boxes that never shrink would otherwise split every piece
  // down to the deepest level), touches the query.
  if (depth >= kMaxDepth || !(mid > lo && mid < hi) || --m_pieceBudget < 0) {
    m_onBoundary = true;
    return angle(a, b);
  }
  const OdGePoint2d s = curve->evalPoint(mid);
  if (isPointAway(s + m_edgeDisp))
    return pieceAngle(curve, lo, mid, a, s, depth + 1) + pieceAngle(curve, mid, hi, s, b, depth + 1);
  m_onBoundary = true;
  return angle(a, b);
}

namespace {

// Tori: the range of the tube angle that the surface covers. Where the tube
// crosses the axis (R < |r|) only the part outside the axis belongs to the
// surface: [θ − π, π − θ] when R > 0 (the apple's outer part) or [−θ, θ]
// when R ≤ 0 (the lemon), with θ = acos(|R / r|). False for a whole turn:
// the doughnut (R ≥ |r|), the horn (R = |r|), a zero tube, and R ≤ −|r|,
// where the whole tube lies across the axis (and acos would be undefined).
bool torusTubeRange(double majorRadius, double minorRadius, double& lo, double& hi) {
  const double rho = std::fabs(minorRadius), t = 1e-10;
  if (rho == 0.0 || majorRadius >= rho + t || std::fabs(majorRadius - rho) < t || std::fabs(majorRadius) >= rho)
    return false;
  const double theta = std::acos(std::fabs(majorRadius) / rho);
  lo = majorRadius > 0.0 ? theta - kPi : -theta;
  hi = majorRadius > 0.0 ? kPi - theta : theta;
  return true;
}

// The circles about a torus's axis are whole circles that never shrink to a
// point only when |R| ≥ |r|.
bool torusHasNoPoles(double majorRadius, double minorRadius) {
  const double rho = std::fabs(minorRadius);
  return rho > 0.0 && std::fabs(majorRadius) >= rho + 1e-10;
}

// A crossing of the isoline with an edge, with what is needed to find the
// side the edge runs to on either side of it.
struct IsoHit {
  double isoParam = 0.0;
  double edgeParam = 0.0;
  OdGePoint3d point;
  int loop = 0, edge = 0;
  const OdGeCurve3dImpl* curve = nullptr;
  double lo = 0.0, hi = 0.0;
  // +1 when the edge's parameter runs the way its loop does, else -1.
  int forward = 1;
  // Distance within which an edge point counts as lying on the isoline.
  double onTol = 0.0;
};

}  // namespace

bool findLeavingStep(const std::function<bool(double)>& stillOn, double initialStep, double maxStep, int doublingLimit,
                     int bisections, double& onStep, double& offStep) {
  if (!(initialStep > 0.0)) odGeThrowCodedError(eGeneralModelingFailure, "Initial estimate should be positive");
  if (!(maxStep > 0.0)) return false;
  double s = std::min(initialStep, maxStep);
  double on = 0.0, off = s;
  if (stillOn(s)) {
    // Double while the point stays on, within the room left.
    on = s;
    for (int k = 0;; ++k) {
      const double next = 2.0 * on;
      if (next >= maxStep) {
        if (stillOn(maxStep)) return false;
        off = maxStep;
        break;
      }
      if (!stillOn(next)) {
        off = next;
        break;
      }
      if (k + 1 >= doublingLimit) return false;
      on = next;
    }
  } else {
    // Already off at the first step: halve until the point is on again.
    for (int k = 0; k < doublingLimit; ++k) {
      const double half = 0.5 * off;
      if (stillOn(half)) {
        on = half;
        break;
      }
      off = half;
    }
  }
  for (int i = 0; i < bisections; ++i) {
    const double mid = 0.5 * (on + off);
    if (!(mid > on && mid < off)) break;
    if (stillOn(mid))
      on = mid;
    else
      off = mid;
  }
  onStep = on;
  offStep = off;
  return true;
}

int OdGeRegionIndicator::classifyPointInternal3d(const OdGePoint2d& uv, bool closedU, bool closedV) {
  const OdGeSurfaceAccess* surface = nullptr;
  int loops = 0;
  m_region->getRegionProps(surface, loops);
  if (loops <= 0) return 0;
  m_image = m_surface->evaluate(uv, nullptr, nullptr);
  const int kind = m_surface->type();
  double majorRadius = 0.0, minorRadius = 0.0;
  int e = -1;
  if (kind == OdGe::kTorus && m_surface->torusRadii(majorRadius, minorRadius)) {
    // Here u is the angle about the axis and v the tube angle. The tube
    // circle through the query comes first (when the angles about the axis
    // make a whole turn); the circle about the axis only on tori whose tube
    // is a whole turn without poles, since elsewhere it shrinks to a point.
    if (closedU) e = classifyAlongIsoline(uv, false);
    if (e < 0 && closedV && torusHasNoPoles(majorRadius, minorRadius)) e = classifyAlongIsoline(uv, true);
  } else {
    if (closedV) e = classifyAlongIsoline(uv, true);
    if (e < 0 && closedU) e = classifyAlongIsoline(uv, false);
  }
  if (e >= 0) return e;
  if (kind != OdGe::kSphere && kind != OdGe::kTorus) return 1;
  // No crossing on a sphere or torus: the region covers the whole surface
  // unless one of its loops encloses some area of its own.
  for (int i = 0; i < loops; ++i) {
    const int k = m_region->loopIndex(i);
    if (!m_region->isLoopOfEdgePairs(k) && m_region->getLoopParamArea(k, 1e-10) > 0.0) return 1;
  }
  return 0;
}

bool OdGeRegionIndicator::isolineInterval(bool alongU, double t, double& q, double& lo, double& hi,
                                          bool& periodic) const {
  const int kind = m_surface->type();
  periodic = false;
  double majorRadius = 0.0, minorRadius = 0.0;
  if (kind == OdGe::kSphere && alongU) {
    // The meridian from pole to pole.
    lo = -0.5 * kPi;
    hi = 0.5 * kPi;
    return q >= lo - t && q <= hi + t;
  }
  if (kind == OdGe::kTorus && m_surface->torusRadii(majorRadius, minorRadius)) {
    if (!alongU && torusTubeRange(majorRadius, minorRadius, lo, hi)) return q >= lo - t && q <= hi + t;
    // A whole turn: the query's angle taken into it.
    periodic = true;
    lo = -kPi;
    hi = kPi;
    q = odGeReduceToPeriod(q, 0.0, 2.0 * kPi);
    return true;
  }
  OdGeInterval envU, envV;
  m_surface->getEnvelope(envU, envV);
  const OdGeInterval& env = alongU ? envU : envV;
  if (env.isBounded()) {
    lo = env.lowerBound();
    hi = env.upperBound();
    periodic = alongU ? m_surface->isClosedInU(m_tolerance3d) : m_surface->isClosedInV(m_tolerance3d);
    // A point beyond the isoline's own range has no isoline to follow.
    return q >= lo - t && q <= hi + t;
  }
  // An open direction: the boundary lies within the region's box, so an
  // isoline reaching past both the box and the query meets every crossing.
  OdGeUvBox box;
  m_region->getUvBox(box);
  const OdGeInterval& b = box.intervals[alongU ? 0 : 1];
  if (!b.isBounded()) return false;
  const double margin = std::max(1.0, b.length());
  lo = std::min(b.lowerBound(), q) - margin;
  hi = std::max(b.upperBound(), q) + margin;
  return true;
}

int OdGeRegionIndicator::classifyAlongIsoline(const OdGePoint2d& query, bool alongU) {
  const double t = std::max(m_tolerance2d, 1e-10);
  OdGePoint2d uv = query;
  if (m_surface->type() == OdGe::kSphere && alongU) {
    // A latitude beyond a pole names the point of the opposite meridian
    // below that pole: follow that meridian.
    uv.x = odGeReduceToPeriod(uv.x, 0.0, 2.0 * kPi);
    if (uv.x > 0.5 * kPi + t || uv.x < -0.5 * kPi - t) {
      uv.x = (uv.x > 0.0 ? kPi : -kPi) - uv.x;
      uv.y += kPi;
    }
  }
  double q = alongU ? uv.x : uv.y;
  double lo = 0.0, hi = 0.0;
  bool periodic = false;
  if (!isolineInterval(alongU, t, q, lo, hi, periodic)) return -1;
  const RegionIsoline iso(m_surface, alongU, alongU ? uv.y : uv.x, lo, hi, periodic);
  const double tolP = m_tolerance3d.pointTolerance();

  // Every crossing, split by the side of the query it lies on; the side of
  // the first one found is looked at first.
  std::vector<IsoHit> sides[2];
  int firstSide = -1;
  int loops = 0;
  const OdGeSurfaceAccess* surface = nullptr;
  m_region->getRegionProps(surface, loops);
  for (int i = 0; i < loops; ++i) {
    const int k = m_region->loopIndex(i);
    bool loopReversed = false;
    int m = 0;
    m_region->getLoopProps(k, loopReversed, m);
    for (int c = 0; c < m; ++c) {
      const OdGeCurve3dImpl* edge = nullptr;
      double range[2] = {0, 0};
      bool reversed = false;
      double edgeTol = 0.0;
      m_region->getCurveProps3d(k, c, edge, range, reversed, &edgeTol);
      if (!edge) odGeThrowCodedError(eInvalidInput, "OdGeRegionIndicator::classifyPointInternal3d: 3d curve is NULL");
      std::vector<OdGeRegionIsolineCrossing> crossings;
      const double pointTol = std::max(0.001, edgeTol);
      if (m_curveIntersector) {
        const double isoRange2[2] = {lo, hi};
        m_curveIntersector->intersect(&iso, isoRange2, edge, range, 1e-6, pointTol, crossings);
      } else {
        OdGeCurvesGenericIntersector x;
        x.setTolerance(OdGeTolerance(1e-6, pointTol), 1e-6);
        x.setCurve(0, &iso, OdGeParamRange(lo, hi));
        x.setCurve(1, edge, OdGeParamRange(std::min(range[0], range[1]), std::max(range[0], range[1])));
        x.run();
        for (const CurveCurveIntersection& r : x.intersections()) {
          OdGeRegionIsolineCrossing cr;
          cr.isoParam = r.param1;
          cr.edgeParam = r.param2;
          cr.overlap = r.isOverlap != 0;
          cr.isoRange[0] = r.range1.lower;
          cr.isoRange[1] = r.range1.upper;
          cr.edgeRange[0] = r.range2.lower;
          cr.edgeRange[1] = r.range2.upper;
          crossings.push_back(cr);
        }
      }
      for (const OdGeRegionIsolineCrossing& cr : crossings) {
        if (cr.overlap) {
          const bool containsQuery = cr.isoRange[0] - t <= q && q <= cr.isoRange[1] + t;
          const bool endNear = edge->evalPoint(cr.edgeRange[0]).distanceTo(m_image) <= tolP ||
                               edge->evalPoint(cr.edgeRange[1]).distanceTo(m_image) <= tolP;
          if (containsQuery || endNear) return 2;
          continue;
        }
        const OdGePoint3d p = iso.evalPoint(cr.isoParam);
        if (p.distanceTo(m_image) <= tolP || std::fabs(cr.isoParam - q) <= t) return 2;
        // A crossing whose neighbourhood of closeness reaches the query (an
        // edge running along the isoline, reported as a point): the edge
        // itself may pass through the query.
        if (cr.isoRange[1] > cr.isoRange[0] && cr.isoRange[0] - t <= q && q <= cr.isoRange[1] + t &&
            edgeNear3d(edge, range, edgeTol, true))
          return 2;
        IsoHit h;
        h.isoParam = cr.isoParam;
        h.edgeParam = cr.edgeParam;
        h.point = p;
        h.loop = k;
        h.edge = c;
        h.curve = edge;
        h.lo = std::min(range[0], range[1]);
        h.hi = std::max(range[0], range[1]);
        h.forward = reversed != loopReversed ? -1 : 1;
        h.onTol = pointTol;
        const int side = cr.isoParam > q ? 1 : 0;
        if (firstSide < 0) firstSide = side;
        sides[side].push_back(h);
      }
    }
  }
  if (firstSide < 0) return -1;

  // The side of the isoline a point off it lies on: +1 left of the isoline's
  // direction about the surface normal du × dv, -1 right.
  auto sideOf = [&](const OdGePoint3d& p, double near) {
    double dist = 0.0;
    const double tp = iso.project(p, near, dist);
    const OdGePoint3d c = iso.evalPoint(tp);
    OdGeVector3d su, sv;
    m_surface->evaluate(iso.uvAt(tp), &su, &sv);
    const double d = (p - c).dotProduct(su.crossProduct(sv).crossProduct(iso.tangentAt(tp)));
    return d > 0.0 ? 1 : (d < 0.0 ? -1 : 0);
  };
  // The side an edge runs to when followed from its crossing forwards
  // (dir = 1) or backwards along its parameter: found where it leaves the
  // isoline, so that an edge tangent to the isoline there still tells its
  // side. 0 when it does not leave within its range (the crossing is at that
  // end of the edge).
  auto leavingSide = [&](const IsoHit& h, int dir, double length) {
    const double span = h.hi - h.lo;
    if (!(span > 0.0) || !(length > 0.0)) return 0;
    // A closed edge (its ends together, and not merely a short edge) is
    // followed across its seam, at most half-way round.
    const bool closed =
        length > 4.0 * h.onTol && h.curve->evalPoint(h.lo).distanceTo(h.curve->evalPoint(h.hi)) <= h.onTol;
    const double room = closed ? 0.5 * span : (dir > 0 ? h.hi - h.edgeParam : h.edgeParam - h.lo);
    auto pointAt = [&](double s) {
      double p = h.edgeParam + dir * s;
      if (closed) {
        if (p < h.lo) p += span;
        if (p > h.hi) p -= span;
      }
      return h.curve->evalPoint(p);
    };
    const double initialStep = 0.001 * span / length;
    if (!(initialStep > 0.0) || !std::isfinite(initialStep)) return 0;
    double onStep = 0.0, offStep = 0.0;
    auto stillOn = [&](double s) {
      double dist = 0.0;
      iso.project(pointAt(s), h.isoParam, dist);
      return dist <= h.onTol;
    };
    if (!findLeavingStep(stillOn, initialStep, room, 60, 100, onStep, offStep)) return 0;
    return sideOf(pointAt(offStep), h.isoParam);
  };
  // Twice the net number of times the boundary crosses the isoline at a
  // crossing, counted positive when it runs from the left of the way towards
  // the query to its right, which puts the region on the query's side. Each
  // edge end at the crossing gives half of it, so that a vertex shared by
  // two edges counts once, and a boundary that only touches the isoline
  // counts nothing.
  auto vote = [&](const IsoHit& h) {
    const int towards = q > h.isoParam ? 1 : -1;
    const double length = h.curve->lengthBetween(h.lo, h.hi, 1e-6);
    const int after = leavingSide(h, 1, length) * towards, before = leavingSide(h, -1, length) * towards;
    return h.forward * (before - after);
  };
  // The nearest crossing on a side decides; crossings at the same model
  // point (a vertex shared by edges) decide together, each edge once; a
  // crossing where the boundary only touches the isoline is passed over.
  auto decide = [&](std::vector<IsoHit>& hits) {
    std::stable_sort(hits.begin(), hits.end(), [&](const IsoHit& a, const IsoHit& b) {
      return std::fabs(a.isoParam - q) < std::fabs(b.isoParam - q);
    });
    std::vector<bool> used(hits.size(), false);
    for (size_t i = 0; i < hits.size(); ++i) {
      if (used[i]) continue;
      used[i] = true;
      std::vector<size_t> group{i};
      for (size_t j = i + 1; j < hits.size(); ++j) {
        if (used[j] || hits[j].point.distanceTo(hits[i].point) > 0.001) continue;
        used[j] = true;
        bool sameEdge = false;
        for (size_t g : group) sameEdge = sameEdge || (hits[g].loop == hits[j].loop && hits[g].edge == hits[j].edge);
        if (!sameEdge) group.push_back(j);
      }
      int total = 0;
      for (size_t g : group) total += vote(hits[g]);
      if (total != 0) return total > 0 ? 0 : 1;
    }
    return -1;
  };
  const int e = decide(sides[firstSide]);
  return e >= 0 ? e : decide(sides[1 - firstSide]);
}
