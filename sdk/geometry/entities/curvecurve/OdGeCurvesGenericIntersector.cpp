#include "sdk/geometry/entities/curvecurve/internal/OdGeCurvesGenericIntersector.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/internal/OdGeCodedError.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCurve3dImpl.h"
#include "sdk/geometry/entities/curvecurve/internal/OdGeCurveCurveNewton.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeNurbCurve3dImpl.h"

namespace {

// Statistics slots.
enum {
  kStatSpans1 = 0,
  kStatSpans2 = 1,
  kStatSpanPairs = 2,
  kStatPairsStarted = 3,
  kStatCalls = 4,
  kStatBoxTests = 5,
  kStatNewton = 6,
  kStatSplits = 7,
  kStatRoots = 8,
  kStatMergePasses = 9,
  kStatPointsBefore = 10,
  kStatPointsAfter = 11,
  kStatPairsDropped = 12,
  kStatCount = 24
};

int nearestInt(double x) {
  const double f = std::floor(x);
  return static_cast<int>(f) + (x - f >= 0.5 ? 1 : 0);
}

// Level change of a part relative to its parent: log2 of the size ratio.
int levelStep(const OdGeParamRange& part, const OdGeParamRange& whole) {
  const double ratio = part.length() / whole.length();
  if (!(ratio > 0.0) || !std::isfinite(ratio)) return 0;
  return nearestInt(-std::log2(ratio));
}

bool boxesApart(const OdGeExtents3d& a, const OdGeExtents3d& b, double tol) {
  const OdGePoint3d &a0 = a.minPoint(), &a1 = a.maxPoint(), &b0 = b.minPoint(), &b1 = b.maxPoint();
  return a0.x - tol > b1.x || b0.x - tol > a1.x || a0.y - tol > b1.y || b0.y - tol > a1.y || a0.z - tol > b1.z ||
         b0.z - tol > a1.z;
}

double boxDistance(const OdGeExtents3d& a, const OdGeExtents3d& b) {
  const OdGePoint3d &a0 = a.minPoint(), &a1 = a.maxPoint(), &b0 = b.minPoint(), &b1 = b.maxPoint();
  const double dx = std::max({0.0, a0.x - b1.x, b0.x - a1.x});
  const double dy = std::max({0.0, a0.y - b1.y, b0.y - a1.y});
  const double dz = std::max({0.0, a0.z - b1.z, b0.z - a1.z});
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool boxIsFinite(const OdGeExtents3d& b) {
  const OdGePoint3d &lo = b.minPoint(), &hi = b.maxPoint();
  return std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(lo.z) && std::isfinite(hi.x) &&
         std::isfinite(hi.y) && std::isfinite(hi.z);
}

bool rangeInside(const OdGeParamRange& inner, const OdGeParamRange& outer) {
  return outer.lower <= inner.lower && inner.upper <= outer.upper;
}

void evaluate(const OdGeCurve3dImpl* c, double t, int n, OdGeVector3d* v) {
  for (int i = 0; i <= n; ++i) v[i] = OdGeVector3d(0, 0, 0);
  c->evaluate(t, n, v);
}

}  // namespace

OdGeCurvesGenericIntersector::OdGeCurvesGenericIntersector() = default;

void OdGeCurvesGenericIntersector::setTolerance(const OdGeTolerance& tol, double paramTol) {
  m_tol = tol;
  m_paramTol = paramTol;
}

void OdGeCurvesGenericIntersector::setCurve(int index, const OdGeCurve3dImpl* curve, const OdGeParamRange& range,
                                            bool flag) {
  if (index < 0 || index > 1) throw OdError_InvalidIndex();
  m_curves[index] = curve;
  m_ranges[index] = range;
  m_curveFlags[index] = flag;
}

void OdGeCurvesGenericIntersector::addInheritedPoint(double t1, double t2, intptr_t tag) {
  addInheritedPoint(t1, t2, tag, 0.0);
}

void OdGeCurvesGenericIntersector::addInheritedPoint(double t1, double t2, intptr_t tag, double pointTol) {
  m_inheritedPoints.push_back({t1, t2, tag, pointTol, static_cast<int32_t>(m_inheritedPoints.size())});
}

void OdGeCurvesGenericIntersector::getOverlap(int i, CurveCurveIntersection& record, intptr_t& tag1,
                                              intptr_t& tag2) const {
  if (i < 0 || i >= numOverlaps()) throw OdError_InvalidIndex();
  record = m_overlaps[i];
  tag1 = m_overlaps[i].tag1;
  tag2 = m_overlaps[i].tag2;
}

void OdGeCurvesGenericIntersector::getPoint(int i, CurveCurveIntersection& record) const {
  if (i < 0 || i >= numPoints()) throw OdError_InvalidIndex();
  record = m_resultPoints[i];
}

bool OdGeCurvesGenericIntersector::isGeneralKind(const OdGeCurve3dImpl* curve) const {
  switch (curve->type()) {
    case OdGe::kLine3d:
    case OdGe::kLinearEnt3d:
    case OdGe::kLineSeg3d:
    case OdGe::kRay3d:
    case OdGe::kCircArc3d:
    case OdGe::kEllipArc3d:
      return false;
    default:
      return true;
  }
}

void OdGeCurvesGenericIntersector::run() {
  // Both tolerances and the parameter tolerance drive the search; with any of
  // them unset the splits and merges would never end or never happen.
  if (!(m_tol.pointTolerance() > 0.0) || !(m_tol.vectorTolerance() > 0.0) || !(m_paramTol > 0.0))
    odGeThrowCodedError(eInvalidInput, "Tolerance is not set");
  for (int i = 0; i < 2; ++i) {
    if (m_curves[i] == nullptr || m_ranges[i].isEmpty() || !std::isfinite(m_ranges[i].lower) ||
        !std::isfinite(m_ranges[i].upper))
      odGeThrowCodedError(eInvalidInput, "Curve is not set");
  }
  m_statistics.assign(kStatCount, 0);
  m_calls = 0;
  for (int i = 0; i < 2; ++i) m_rootPieces[i] = OdGeCcPiece(m_curves[i], m_ranges[i]);
  for (int i = 0; i < 2; ++i) m_isGeneral[i] = m_analyticMode && isGeneralKind(m_curves[i]);
  processInheritedPoints();
  if (!m_inheritedOnly) {
    buildSpans(0);
    buildSpans(1);
    // Span pairs are visited without being stored: the spans of curve 2 are
    // sorted by their lowest x, and each span of curve 1 meets only those that
    // start before it ends; the candidates are then visited in array order.
    const double tol = tolPoint();
    std::vector<int32_t> byX(m_spans[1].size());
    for (size_t b = 0; b < byX.size(); ++b) byX[b] = static_cast<int32_t>(b);
    std::stable_sort(byX.begin(), byX.end(), [this](int32_t l, int32_t r) {
      return m_spans[1][l].extents.minPoint().x < m_spans[1][r].extents.minPoint().x;
    });
    std::vector<int32_t> candidates;
    for (const SpanBox& a : m_spans[0]) {
      candidates.clear();
      const double limit = a.extents.maxPoint().x + tol;
      for (int32_t b : byX) {
        if (m_spans[1][b].extents.minPoint().x > limit) break;
        if (!boxesApart(a.extents, m_spans[1][b].extents, tol)) candidates.push_back(b);
      }
      std::sort(candidates.begin(), candidates.end());
      for (int32_t b : candidates) {
        count(kStatSpanPairs);
        startSearch(OdGeCcPiece(m_curves[0], a.range), OdGeCcPiece(m_curves[1], m_spans[1][b].range));
      }
    }
    m_statistics[kStatPointsBefore] = static_cast<int32_t>(m_points.size());
    mergeIntersections();
    m_statistics[kStatPointsAfter] = static_cast<int32_t>(m_points.size());
  }
  if (m_inheritedOnly) return;
  m_resultPoints = m_points;
  for (const CurveCurveOverlap& o : m_overlaps) m_points.push_back(o);
}

void OdGeCurvesGenericIntersector::buildSpans(int i) {
  const OdGeNurbCurve3dImpl* nurb =
      m_curves[i]->type() == OdGe::kNurbCurve3d ? dynamic_cast<const OdGeNurbCurve3dImpl*>(m_curves[i]) : nullptr;
  for (const OdGeParamRange& r : m_searchRanges[i]) {
    if (nurb != nullptr && nurb->hasKnots() && nurb->hasControlPoints()) {
      const odGeKnots& knots = nurb->knots();
      const int degree = nurb->degree();
      const double minLen = std::max(m_paramTol, knots.tolerance());
      const int nPoints = nurb->numControlPoints();
      for (int k = degree; k + 1 < knots.length() && k < nPoints; ++k) {
        const double a = knots[k], b = knots[k + 1];
        if (!(b - a > minLen)) continue;
        const double lo = std::max(a, r.lower), hi = std::min(b, r.upper);
        if (!(hi - lo > minLen)) continue;
        SpanBox span;
        span.range = OdGeParamRange(lo, hi);
        OdGePoint3d p = nurb->controlPointAt(k - degree);
        OdGePoint3d mn = p, mx = p;
        for (int c = k - degree + 1; c <= k; ++c) {
          p = nurb->controlPointAt(c);
          mn.set(std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z));
          mx.set(std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z));
        }
        span.extents.set(mn, mx);
        m_spans[i].push_back(span);
      }
    } else {
      SpanBox span;
      span.range = r;
      span.extents = OdGeCcPiece(m_curves[i], r).extents();
      m_spans[i].push_back(span);
    }
  }
  m_statistics[i == 0 ? kStatSpans1 : kStatSpans2] = static_cast<int32_t>(m_spans[i].size());
}

void OdGeCurvesGenericIntersector::startSearch(const OdGeCcPiece& p1, const OdGeCcPiece& p2) {
  count(kStatPairsStarted);
  const double s1 = std::max(p1.measure(), tolPoint());
  const double s2 = std::max(p2.measure(), tolPoint());
  m_sizePerParam[0] = s1 / p1.range().length();
  m_sizePerParam[1] = s2 / p2.range().length();
  const double m = std::max(s1, s2);
  m_baseLevel[0] = nearestInt(std::log2(m / s1));
  m_baseLevel[1] = nearestInt(std::log2(m / s2));
  intersectPieces(p1, p2, m_baseLevel[0], m_baseLevel[1], 0);
}

void OdGeCurvesGenericIntersector::intersectPieces(const OdGeCcPiece& p1, const OdGeCcPiece& p2, int level1, int level2,
                                                   int depth) {
  if (depth >= 1000) odGeThrowCodedError(eGeneralModelingFailure, "OdGeCurvesGenericIntersector: infinite recursion");
  if (++m_calls > kCallBudget) {
    count(kStatPairsDropped);
    return;
  }
  count(kStatCalls);
  const double tol = tolPoint();
  if (m_analyticMode && m_isGeneral[0] && m_isGeneral[1]) {
    for (const CurveCurveOverlap& o : m_overlaps)
      if (rangeInside(p1.range(), o.range1) && rangeInside(p2.range(), o.range2)) return;
  }
  count(kStatBoxTests);
  const OdGeExtents3d b1 = p1.extents(), b2 = p2.extents();
  // A piece whose points are not numbers holds no intersection.
  if (!boxIsFinite(b1) || !boxIsFinite(b2)) return;
  if (boxesApart(b1, b2, tol)) return;
  if (boxDistance(b1, b2) > tol) return;
  if (p1.separatedFrom(p2, tol)) return;
  for (const ParamBox& box : m_rootBoxes)
    if (rangeInside(p1.range(), box.range1) && rangeInside(p2.range(), box.range2)) return;

  count(kStatNewton);
  double t1 = p1.range().middle(), t2 = p2.range().middle();
  if (refineIntersection(p1.range(), p2.range(), t1, t2, false, depth > 20)) {
    const ParamBox box = registerIntersection(t1, t2);
    m_rootBoxes.push_back(box);
    recurseAround(p1, p2, box, level1, level2, depth);
    return;
  }

  if (std::min(level1 - m_baseLevel[0], level2 - m_baseLevel[1]) > 9 || level1 > 19 || level2 > 19) return;
  const int m = std::min(level1, level2);
  OdGeCcPiece parts1[2] = {p1, p1}, parts2[2] = {p2, p2};
  int n1 = 1, n2 = 1;
  if (level1 == m) {
    if (p1.splitAt(p1.range().middle(), parts1[0], parts1[1], m_paramTol) != 3) return;
    n1 = 2;
  }
  if (level2 == m) {
    if (p2.splitAt(p2.range().middle(), parts2[0], parts2[1], m_paramTol) != 3) return;
    n2 = 2;
  }
  count(kStatSplits);
  for (int i = 0; i < n1; ++i)
    for (int j = 0; j < n2; ++j) intersectPieces(parts1[i], parts2[j], level1 + (n1 - 1), level2 + (n2 - 1), depth + 1);
}

void OdGeCurvesGenericIntersector::recurseAround(const OdGeCcPiece& p1, const OdGeCcPiece& p2, const ParamBox& box,
                                                 int level1, int level2, int depth) {
  bool needsSplit[2] = {false, false};
  if (m_analyticMode) {
    const OdGeCcPiece* pieces[2] = {&p1, &p2};
    for (int i = 0; i < 2; ++i) {
      OdGeDirectionCone cone;
      needsSplit[i] = m_isGeneral[i] && !pieces[i]->directionCone(cone, tolPoint());
    }
  }
  OdGeCcPiece parts1[2], parts2[2];
  if (!needsSplit[0] && !needsSplit[1]) {
    const int mask1 = p1.splitAround(box.range1, parts1, 1e-9);
    const int mask2 = p2.splitAround(box.range2, parts2, 1e-9);
    for (int i = 0; i < 2; ++i) {
      if (!(mask1 & (1 << i))) continue;
      for (int j = 0; j < 2; ++j) {
        if (!(mask2 & (1 << j))) continue;
        // A box that reduces neither piece would repeat this call for ever:
        // that pair is dropped, the rest of the search goes on.
        if (rangeInside(p1.range(), parts1[i].range()) && rangeInside(p2.range(), parts2[j].range())) {
          count(kStatPairsDropped);
          continue;
        }
        intersectPieces(parts1[i], parts2[j], level1 + levelStep(parts1[i].range(), p1.range()),
                        level2 + levelStep(parts2[j].range(), p2.range()), depth + 1);
      }
    }
    return;
  }
  if (needsSplit[0]) {
    const int mask = p1.splitAround(box.range1, parts1, 1e-9);
    for (int i = 0; i < 2; ++i)
      if (mask & (1 << i))
        intersectPieces(parts1[i], p2, level1 + levelStep(parts1[i].range(), p1.range()), level2, depth + 1);
  }
  if (needsSplit[1]) {
    const int mask = p2.splitAround(box.range2, parts2, 1e-9);
    for (int j = 0; j < 2; ++j)
      if (mask & (1 << j))
        intersectPieces(p1, parts2[j], level1, level2 + levelStep(parts2[j].range(), p2.range()), depth + 1);
  }
}

double OdGeCurvesGenericIntersector::gapAt(double t1, double t2) const {
  return m_rootPieces[0].pointAt(t1).distanceTo(m_rootPieces[1].pointAt(t2));
}

bool OdGeCurvesGenericIntersector::refineIntersection(const OdGeParamRange& range1, const OdGeParamRange& range2,
                                                      double& t1, double& t2, bool useGiven, bool verify) {
  const int32_t maxHits = useGiven ? 20 : 2;
  if (!useGiven) {
    t1 = range1.middle();
    t2 = range2.middle();
  }
  CurveCurveSolverContext ctx;
  ctx.setSide(0, m_curves[0], range1, false);
  ctx.setSide(1, m_curves[1], range2, false);
  OdGeNewtonSettings s;
  s.tolerance = tolPoint();
  s.exactTolerance = 0.0;
  s.progressRatio = 2.0;
  s.minIterations = 10;
  s.maxHits = maxHits;
  s.divergenceFactor = 100000.0;
  const CurveCurveSolverResult first = firstOrderStep(ctx, t1, t2, s);
  t1 = first.t1;
  t2 = first.t2;
  bool found = (first.status & (kCcDegenerate | kCcFailed)) == 0 && first.residual <= tolPoint();

  OdGeVector3d a[2], b[2];
  evaluate(m_curves[0], t1, 1, a);
  evaluate(m_curves[1], t2, 1, b);
  double angle = 0.0;
  const double la = a[1].length(), lb = b[1].length();
  if (la >= 1e-10 && lb >= 1e-10) {
    const double c = std::max(-1.0, std::min(1.0, a[1].dotProduct(b[1]) / (la * lb)));
    angle = std::acos(c);
  }
  if (!std::isfinite(angle) || angle < 0.1 || angle > 3.041592653589793) {
    ctx.scale = std::max(m_ranges[0].length() * m_sizePerParam[0], m_ranges[1].length() * m_sizePerParam[1]);
    OdGeNewtonSettings s2 = s;
    s2.tolerance = 0.0;
    const CurveCurveSolverResult second = secondOrderStep(ctx, t1, t2, s2);
    evaluate(m_curves[0], second.t1, 1, a);
    evaluate(m_curves[1], second.t2, 1, b);
    if ((a[0] - b[0]).length() < tolPoint()) {
      t1 = second.t1;
      t2 = second.t2;
      found = true;
    }
  }
  if (verify && found) {
    double u1 = t1, u2 = t2;
    const OdGePoint3d p1(a[0].x, a[0].y, a[0].z), p2(b[0].x, b[0].y, b[0].z);
    found = m_rootPieces[0].projectPoint(p2, tolPoint(), u1) && m_rootPieces[1].projectPoint(p1, tolPoint(), u2);
  }
  return found;
}

bool OdGeCurvesGenericIntersector::insideOverlap(int k, double s) const {
  for (const CurveCurveOverlap& o : m_overlaps)
    if ((k == 0 ? o.range1 : o.range2).contains(s)) return true;
  return false;
}

ParamBox OdGeCurvesGenericIntersector::estimateNeighbourhood(double t1, double t2, double tol, bool wide) const {
  ParamBox out;
  out.range1 = OdGeParamRange(t1, t1);
  out.range2 = OdGeParamRange(t2, t2);
  const double radius = wide ? std::max(1.5 * tol, 1.1 * m_paramTol) : tol;
  const double params[2] = {t1, t2};
  for (int i = 0; i < 2; ++i) {
    const int j = 1 - i;
    const double t = params[i];
    const OdGeCcPiece& root = m_rootPieces[i];
    const OdGeParamRange& rr = root.range();
    OdGeVector3d d[2];
    evaluate(m_curves[i], t, 1, d);
    double speed = d[1].length();
    if (!(speed >= 0.1 * m_sizePerParam[i])) speed = 0.1 * m_sizePerParam[i];
    speed = std::max(speed, 1e-10);
    const double inv = 1.0 / speed;
    const double minStep = std::min(radius * inv * 0.001, m_paramTol);
    auto accepted = [&](double s) {
      if (!rr.contains(s)) return false;
      if (insideOverlap(i, s)) return true;
      double tj = params[j];
      return m_rootPieces[j].projectPoint(root.pointAt(s), radius, tj);
    };
    double sides[2];
    for (int side = 0; side < 2; ++side) {
      const double dir = side == 0 ? -1.0 : 1.0;
      const double end = side == 0 ? rr.lower : rr.upper;
      const double gap = std::fabs(t - end);
      if (gap < minStep) {
        sides[side] = end;
        continue;
      }
      double step = std::min(gap, radius * inv);
      for (int k = 0; k < 100; ++k) {
        const double dd = 2.0 * step;
        if (dd < 1e-14) {
          step = dd;
          continue;
        }
        const double s = t + dir * dd;
        if (!rr.contains(s) || !accepted(s)) break;
        step = dd;
      }
      for (int k = 0; k < 100 && step >= 1e-14; ++k) {
        if (accepted(t + dir * step)) break;
        step /= 2.0;
      }
      double lo = step, hi = 2.0 * step;
      for (int k = 0; k < 4; ++k) {
        const double mid = (lo + hi) / 2.0;
        if (mid < 1e-14 || accepted(t + dir * mid)) {
          lo = mid;
        } else {
          hi = mid;
        }
      }
      sides[side] = std::min(std::max(t + dir * hi, rr.lower), rr.upper);
    }
    OdGeParamRange& r = i == 0 ? out.range1 : out.range2;
    r.lower = sides[0];
    r.upper = sides[1];
  }
  return out;
}

ParamBox OdGeCurvesGenericIntersector::registerIntersection(double t1, double t2) {
  count(kStatRoots);
  const ParamBox narrow = estimateNeighbourhood(t1, t2, tolPoint(), false);
  const ParamBox wide = estimateNeighbourhood(t1, t2, tolPoint(), true);
  if (!m_analyticMode) {
    double u1 = t1, u2 = t2;
    if (refineIntersection(wide.range1, wide.range2, u1, u2, true, false)) {
      t1 = u1;
      t2 = u2;
    }
  }
  for (const ParamBox& box : m_rootBoxes)
    if (box.contains(t1, t2)) return wide;
  m_points.push_back(CurveCurveIntersection(t1, t2, narrow.range1, narrow.range2));
  return wide;
}

double OdGeCurvesGenericIntersector::approxLength(int k, double a, double b) const {
  const OdGeCcPiece& p = m_rootPieces[k];
  const OdGePoint3d p0 = p.pointAt(a), p1 = p.pointAt((a + b) / 2.0), p2 = p.pointAt(b);
  return p0.distanceTo(p1) + p1.distanceTo(p2);
}

bool OdGeCurvesGenericIntersector::mergeTwo(const CurveCurveIntersection& a, const CurveCurveIntersection& b,
                                            CurveCurveIntersection& out) const {
  const double pa[2] = {a.param1, a.param2}, pb[2] = {b.param1, b.param2};
  for (int k = 0; k < 2; ++k) {
    if (std::fabs(pa[k] - pb[k]) < m_paramTol) continue;
    if (approxLength(k, pa[k], pb[k]) < tolPoint()) continue;
    return false;
  }
  out = gapAt(b.param1, b.param2) < gapAt(a.param1, a.param2) ? b : a;
  out.range1 = OdGeParamRange(std::min(a.range1.lower, b.range1.lower), std::max(a.range1.upper, b.range1.upper));
  out.range2 = OdGeParamRange(std::min(a.range2.lower, b.range2.lower), std::max(a.range2.upper, b.range2.upper));
  return true;
}

void OdGeCurvesGenericIntersector::mergeIntersections() {
  for (;;) {
    count(kStatMergePasses);
    std::vector<char> merged(m_points.size(), 0);
    bool any = false;
    for (size_t a = 0; a < m_points.size(); ++a) {
      if (merged[a]) continue;
      for (size_t b = 0; b < m_points.size(); ++b) {
        if (b == a || merged[b]) continue;
        CurveCurveIntersection out;
        if (mergeTwo(m_points[a], m_points[b], out)) {
          m_points[a] = out;
          merged[b] = 1;
          any = true;
        }
      }
    }
    if (!any) return;
    std::vector<CurveCurveIntersection> kept;
    for (size_t i = 0; i < m_points.size(); ++i)
      if (!merged[i]) kept.push_back(m_points[i]);
    m_points.swap(kept);
  }
}
