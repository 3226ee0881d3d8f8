// Point and box classification against a region.
#include "regions/OdGeRegionIndicator.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <string>
#include <vector>

#include "OdError.h"
#include "OdGeCodedError.h"
#include "OdGeCurve3dImpl.h"
#include "OdGeSurfaceAccess.h"
#include "intersect/OdGeCurvesGenericIntersector.h"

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

// The isoparametric curve of a surface at a fixed u (running along v) or at
// a fixed v (running along u), as a 3d curve for the curve intersector.
class RegionIsoline : public OdGeCurve3dImpl {
 public:
  RegionIsoline(const OdGeSurfaceAccess* s, bool alongU, double fixed, double lo, double hi)
      : m_surface(s), m_alongU(alongU), m_fixed(fixed), m_lo(lo), m_hi(hi) {}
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

 private:
  const OdGeSurfaceAccess* m_surface;
  bool m_alongU;
  double m_fixed, m_lo, m_hi;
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

double OdGeRegionIndicator::gapToQuery(const OdGePoint2d& minPt, const OdGePoint2d& maxPt) const {
  const double gu = std::max(0.0, std::max(minPt.x, m_edgeBox[0]) - std::min(maxPt.x, m_edgeBox[1]));
  const double gv = std::max(0.0, std::max(minPt.y, m_edgeBox[2]) - std::min(maxPt.y, m_edgeBox[3]));
  return std::max(gu, gv);
}

double OdGeRegionIndicator::pointGapToQuery(const OdGePoint2d& p) const { return gapToQuery(p, p); }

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
  if (!u.isBounded() || !v.isBounded() || !std::isfinite(u.lowerBound() + u.upperBound() + v.lowerBound() + v.upperBound()))
    throw OdError(eInvalidInput);
  m_box[0] = u.lowerBound();
  m_box[1] = u.upperBound();
  m_box[2] = v.lowerBound();
  m_box[3] = v.upperBound();
  m_query.set((m_box[0] + m_box[1]) * 0.5, (m_box[2] + m_box[3]) * 0.5);
  m_onBoundary = false;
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
  std::vector<EdgeEnds> ends(static_cast<size_t>(m));
  std::vector<const OdGeRegionCurve2d*> curves(static_cast<size_t>(m));
  std::vector<std::array<double, 2>> ranges(static_cast<size_t>(m));
  std::vector<bool> reversedFlags(static_cast<size_t>(m));
  std::vector<OdGeVector2d> disps(static_cast<size_t>(m));
  std::vector<const OdGeCurve3dImpl*> curves3d(static_cast<size_t>(m), nullptr);
  std::vector<std::array<double, 2>> ranges3d(static_cast<size_t>(m), std::array<double, 2>{0.0, 0.0});
  std::vector<double> edgeTols(static_cast<size_t>(m), 0.0);
  for (int c = 0; c < m; ++c) {
    bool rev = false;
    m_region->getCurveProps2d(loop, c, curves[c], ranges[c].data(), rev, disps[c]);
    if (!curves[c]) odGeThrowCodedError(eInvalidInput, "OdGeRegionIndicator::integrateLoop: 2d curve is NULL");
    reversedFlags[c] = rev;
    ends[c] = edgeEnds(curves[c], ranges[c].data(), rev, disps[c]);
  }
  if (use3d) {
    for (int c = 0; c < m; ++c) {
      bool rev3 = false;
      m_region->getCurveProps3d(loop, c, curves3d[c], ranges3d[c].data(), rev3, &edgeTols[c]);
      if (!curves3d[c]) odGeThrowCodedError(eInvalidInput, "OdGeRegionIndicator::integrateLoop: 3d curve is NULL");
    }
  }
  m_edgeQuery = m_query;
  std::copy(m_box, m_box + 4, m_edgeBox);
  double sum = 0.0;
  for (int c = 0; c < m; ++c) {
    const double a = edgeAngle(curves[c], ranges[c].data(), disps[c], curves3d[c], ranges3d[c].data(), edgeTols[c]);
    sum += reversedFlags[c] ? -a : a;
    // The gap to the next edge's start (edge 0 after the last).
    m_edgeQuery = m_query;
    std::copy(m_box, m_box + 4, m_edgeBox);
    sum += angle(ends[c].end, ends[(c + 1) % m].start);
  }
  return sum;
}

double OdGeRegionIndicator::edgeAngle(const OdGeRegionCurve2d* curve, const double range[2],
                                      const OdGeVector2d& displacement, const OdGeCurve3dImpl* curve3d,
                                      const double range3d[2], double edgeTol) {
  // Work in the curve's own frame: the query moved against the displacement.
  m_edgeQuery = m_query - displacement;
  m_edgeBox[0] = m_box[0] - displacement.x;
  m_edgeBox[1] = m_box[1] - displacement.x;
  m_edgeBox[2] = m_box[2] - displacement.y;
  m_edgeBox[3] = m_box[3] - displacement.y;
  const OdGePoint2d p0 = curve->evalPoint(range[0]), p1 = curve->evalPoint(range[1]);
  // In model space the edge touches the query when an end or the curve
  // itself comes within the 3d tolerance, widened by the edge's own.
  if (curve3d && edgeNear3d(curve3d, range3d, edgeTol, true)) {
    m_onBoundary = true;
    return angle(p0, p1);
  }
  if (m_tolerance2d > 0.0) {
    bool touches = pointGapToQuery(p0) <= m_tolerance2d || pointGapToQuery(p1) <= m_tolerance2d;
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
  if (gapToQuery(minPt, maxPt) > 0.5 * m_tolerance2d) return angle(a, b);
  const double mid = 0.5 * (lo + hi);
  // A piece that cannot be halved any more, or the deepest allowed, touches
  // the query.
  if (depth >= kMaxDepth || !(mid > lo && mid < hi)) {
    m_onBoundary = true;
    return angle(a, b);
  }
  const OdGePoint2d s = curve->evalPoint(mid);
  if (pointGapToQuery(s) > m_tolerance2d)
    return pieceAngle(curve, lo, mid, a, s, depth + 1) + pieceAngle(curve, mid, hi, s, b, depth + 1);
  m_onBoundary = true;
  return angle(a, b);
}

int OdGeRegionIndicator::classifyPointInternal3d(const OdGePoint2d& uv, bool closedU, bool closedV) {
  const OdGeSurfaceAccess* surface = nullptr;
  int loops = 0;
  m_region->getRegionProps(surface, loops);
  if (loops <= 0) return 0;
  m_image = m_surface->evaluate(uv, nullptr, nullptr);
  int e = -1;
  if (closedV) e = classifyAlongIsoline(uv, true);
  if (e < 0 && closedU) e = classifyAlongIsoline(uv, false);
  if (e >= 0) return e;
  const int kind = m_surface->type();
  if (kind != OdGe::kSphere && kind != OdGe::kTorus) return 1;
  // No crossing on a sphere or torus: the region covers the whole surface
  // unless one of its loops encloses some area of its own.
  for (int i = 0; i < loops; ++i) {
    const int k = m_region->loopIndex(i);
    if (!m_region->isLoopOfEdgePairs(k) && m_region->getLoopParamArea(k, 1e-10) > 0.0) return 1;
  }
  return 0;
}

int OdGeRegionIndicator::classifyAlongIsoline(const OdGePoint2d& uv, bool alongU) {
  const double t = std::max(m_tolerance2d, 1e-10);
  const double q = alongU ? uv.x : uv.y;
  OdGeInterval envU, envV;
  m_surface->getEnvelope(envU, envV);
  const OdGeInterval& env = alongU ? envU : envV;
  double lo = 0.0, hi = 0.0;
  if (env.isBounded()) {
    lo = env.lowerBound();
    hi = env.upperBound();
    // A point beyond the isoline's own range has no isoline to follow.
    if (q < lo - t || q > hi + t) return -1;
  } else {
    // An open direction: the boundary lies within the region's box, so an
    // isoline reaching past both the box and the query meets every crossing.
    OdGeUvBox box;
    m_region->getUvBox(box);
    const OdGeInterval& b = box.intervals[alongU ? 0 : 1];
    if (!b.isBounded()) return -1;
    const double margin = std::max(1.0, b.length());
    lo = std::min(b.lowerBound(), q) - margin;
    hi = std::max(b.upperBound(), q) + margin;
  }
  const RegionIsoline iso(m_surface, alongU, alongU ? uv.y : uv.x, lo, hi);
  const double tolP = m_tolerance3d.pointTolerance();

  struct Kept {
    double isoParam;
    OdGeVector3d leftOfEdge;  // the side the region lies on, at the crossing
  };
  bool haveSide = false, keepAbove = false;
  std::vector<Kept> kept;
  double keptParam = 0.0;
  OdGePoint3d keptPoint;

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
      if (!edge)
        odGeThrowCodedError(eInvalidInput, "OdGeRegionIndicator::classifyPointInternal3d: 3d curve is NULL");
      std::vector<OdGeRegionIsolineCrossing> crossings;
      const double pointTol = std::max(0.001, edgeTol);
      if (m_curveIntersector) {
        const double isoRange[2] = {lo, hi};
        m_curveIntersector->intersect(&iso, isoRange, edge, range, 1e-6, pointTol, crossings);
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
        const bool above = cr.isoParam > q;
        if (!haveSide) {
          haveSide = true;
          keepAbove = above;
        } else if (above != keepAbove) {
          continue;
        }
        // The edge's direction as the loop runs it, and the side of the
        // edge the region lies on: left of it about du × dv, the same
        // orientation the parameter-space winding uses.
        OdGeVector3d d[2];
        edge->evaluate(cr.edgeParam, 1, d);
        OdGeVector3d dir = d[1];
        if (reversed != loopReversed) dir = -dir;
        OdGeVector3d su, sv;
        m_surface->evaluate(iso.uvAt(cr.isoParam), &su, &sv);
        const Kept entry{cr.isoParam, su.crossProduct(sv).crossProduct(dir)};
        if (kept.empty() || std::fabs(cr.isoParam - q) < std::fabs(keptParam - q) - t) {
          kept.assign(1, entry);
          keptParam = cr.isoParam;
          keptPoint = p;
        } else if (std::fabs(cr.isoParam - keptParam) <= t && p.distanceTo(keptPoint) <= 0.001) {
          kept.push_back(entry);  // a vertex shared by two edges
        }
      }
    }
  }
  if (kept.empty()) return -1;
  // Walking from the kept crossing towards the query: the query is inside
  // when that way leads into the region for every edge at the crossing.
  const OdGeVector3d toQuery = iso.tangentAt(keptParam) * (q > keptParam ? 1.0 : -1.0);
  int votes = 0;
  for (const Kept& k : kept) {
    const double s = toQuery.dotProduct(k.leftOfEdge);
    votes += s > 0.0 ? 1 : (s < 0.0 ? -1 : 0);
  }
  return votes > 0 ? 0 : 1;
}
