// Trimming a curve by a face.
#include "sdk/geometry/regions/internal/OdGeTrimCurveToFace.h"

#include <algorithm>
#include <cmath>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/internal/OdGeCodedError.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCurve3dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"
#include "sdk/geometry/entities/common/internal/OdGePeriodicUtils.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImplAccess.h"
#include "sdk/geometry/entities/curvecurve/internal/OdGeCurvesGenericIntersector.h"
#include "sdk/geometry/entities/common/internal/OdGeClosestPointSearch.h"
#include "sdk/geometry/regions/internal/OdGeRegion.h"
#include "sdk/geometry/regions/internal/OdGeRegionIndicator.h"

namespace {

const double kBig = 1e100;
// Split values closer than this are one.
const double kSplitTol = 1e-11;

bool unboundedLow(double x) {
  return !(x >= -1e99);
}
bool unboundedHigh(double x) {
  return !(x <= 1e99);
}

// The parameter line of the surface at constant u (isU) or v = value, run
// with the other parameter (negated when reversed, so that the line runs
// the other way).
class IsoLineOnSurface : public OdGeCurve3dImpl {
public:
  IsoLineOnSurface(const OdGeSurfaceImpl& surface, bool isU, double value, bool reversed, double lo, double hi)
      : m_surface(surface), m_isU(isU), m_value(value), m_sign(reversed ? -1.0 : 1.0), m_lo(lo), m_hi(hi) {}
  void getInterval(OdGeInterval& range) const override {
    range = OdGeInterval();
    if (!unboundedLow(m_lo) && !unboundedHigh(m_hi))
      range.set(m_lo, m_hi);
    else if (!unboundedLow(m_lo))
      range = OdGeInterval(true, m_lo);
    else if (!unboundedHigh(m_hi))
      range = OdGeInterval(false, m_hi);
  }
  OdGePoint3d evalPoint(double t) const override { return m_surface.evalPoint(uvAt(t)); }
  void evaluate(double t, int n, OdGeVector3d* values) const override {
    OdGeVector3dArray derivs;
    const OdGePoint3d p = m_surface.evalPoint(uvAt(t), n < 1 ? 0 : 1, derivs);
    values[0] = p - OdGePoint3d::kOrigin;
    if (n < 1) return;
    values[1] = (derivs.size() >= 2 ? derivs[m_isU ? 1 : 0] : OdGeVector3d()) * m_sign;
    for (int k = 2; k <= n; ++k) values[k] = OdGeVector3d();
  }

private:
  OdGePoint2d uvAt(double t) const {
    return m_isU ? OdGePoint2d(m_value, m_sign * t) : OdGePoint2d(m_sign * t, m_value);
  }
  const OdGeSurfaceImpl& m_surface;
  bool m_isU;
  double m_value, m_sign, m_lo, m_hi;
};

// The window of an unbounded range of a straight curve (every unbounded edge
// and curve met here is a line) around the box of the other curve: centred
// at the parameter nearest the box centre, 0.75 box diagonals each way,
// clipped to the range. False when the range has no finite window.
bool windowAround(const OdGeCurve3dImpl& line, OdGeParamRange& range, const OdGeExtents3d& box) {
  if (!box.isValidExtents()) return false;
  const OdGePoint3d centre = box.minPoint() + (box.maxPoint() - box.minPoint()) * 0.5;
  const double t0 = std::clamp(0.0, range.lower, range.upper);
  OdGeVector3d values[2];
  line.evaluate(t0, 1, values);
  const OdGeVector3d& d = values[1];
  double s = d.length();
  if (!(s > 0.0)) s = 1.0;
  const double t = t0 + (centre - (OdGePoint3d::kOrigin + values[0])).dotProduct(d) / (s * s);
  const double w = (box.maxPoint() - box.minPoint()).length() * 0.75 / s;
  if (!std::isfinite(t) || !std::isfinite(w)) return false;
  const OdGeParamRange out(std::max(range.lower, t - w), std::min(range.upper, t + w));
  if (!(out.upper - out.lower >= 1e-10)) return false;
  range = out;
  return true;
}

OdGeExtents3d sampledBox(const OdGeCurve3dImpl& curve, const OdGeParamRange& r) {
  OdGeExtents3d box;
  for (int k = 0; k <= 32; ++k) box.addPoint(curve.evalPoint(r.lower + (r.upper - r.lower) * k / 32.0));
  return box;
}

double pairEnd(const double r[2], int k) {
  const double x = r[k];
  if (k == 0) return unboundedLow(x) ? -kBig : x;
  return unboundedHigh(x) ? kBig : x;
}

// A finite parameter inside the piece (a, b) to classify it by.
double pieceSample(double a, double b) {
  const bool lowOpen = a <= -kBig, highOpen = b >= kBig;
  if (lowOpen && highOpen) return 0.0;
  if (lowOpen) return b - std::max(1.0, std::fabs(b));
  if (highOpen) return a + std::max(1.0, std::fabs(a));
  return 0.5 * (a + b);
}

}  // namespace

void odGeIntersectCurvesSeeded(const OdGeCurve3dImpl& curve, OdGeParamRange r1, const OdGeCurve3dImpl& edge,
                               OdGeParamRange r2, const OdGeTolerance& tol, std::vector<CurveCurveIntersection>& out) {
  out.clear();
  const bool open1 = unboundedLow(r1.lower) || unboundedHigh(r1.upper);
  const bool open2 = unboundedLow(r2.lower) || unboundedHigh(r2.upper);
  if (open1 && open2) {
    // Two unbounded lines: meet them within a large but finite window.
    r1 = OdGeParamRange(std::max(r1.lower, -1e7), std::min(r1.upper, 1e7));
    r2 = OdGeParamRange(std::max(r2.lower, -1e7), std::min(r2.upper, 1e7));
  } else if (open2) {
    if (!windowAround(edge, r2, sampledBox(curve, r1))) return;
  } else if (open1) {
    if (!windowAround(curve, r1, sampledBox(edge, r2))) return;
  }
  const double tp = tol.pointTolerance();
  OdGeCurvesGenericIntersector search;
  search.setTolerance(tol, 1e-9);
  search.setCurve(0, &curve, r1);
  search.setCurve(1, &edge, r2);
  std::vector<CurveCurveIntersection> seeds;
  auto addSeed = [&](double t1, double t2) {
    for (const CurveCurveIntersection& s : seeds)
      if (std::fabs(s.param1 - t1) <= 1e-12 && std::fabs(s.param2 - t2) <= 1e-12) return;
    // The search accepts at most two known points at one parameter.
    int same1 = 0, same2 = 0;
    for (const CurveCurveIntersection& s : seeds) {
      same1 += s.param1 == t1;
      same2 += s.param2 == t2;
    }
    if (same1 >= 2 || same2 >= 2) return;
    seeds.emplace_back(t1, t2);
    search.addInheritedPoint(t1, t2, static_cast<intptr_t>(seeds.size()));
  };
  const double ends1[2] = {r1.lower, r1.upper}, ends2[2] = {r2.lower, r2.upper};
  bool matched1[2] = {false, false}, matched2[2] = {false, false};
  for (int a = 0; a < 2; ++a)
    for (int b = 0; b < 2; ++b)
      if (curve.evalPoint(ends1[a]).distanceTo(edge.evalPoint(ends2[b])) <= tp) {
        addSeed(ends1[a], ends2[b]);
        matched1[a] = matched2[b] = true;
      }
  const OdGeInterval i1(r1.lower, r1.upper), i2(r2.lower, r2.upper);
  for (int a = 0; a < 2; ++a) {
    if (matched1[a]) continue;
    double t = 0.0;
    const OdGePoint3d p = curve.evalPoint(ends1[a]);
    if (odGeCurveClosestPoint(edge, p, t, &i2, false, tol).distanceTo(p) <= tp) addSeed(ends1[a], t);
  }
  for (int b = 0; b < 2; ++b) {
    if (matched2[b]) continue;
    double t = 0.0;
    const OdGePoint3d p = edge.evalPoint(ends2[b]);
    if (odGeCurveClosestPoint(curve, p, t, &i1, false, tol).distanceTo(p) <= tp) addSeed(t, ends2[b]);
  }
  search.run();
  out = search.intersections();
  // The seeds as points, unless the search reported them already.
  for (const CurveCurveIntersection& s : seeds) {
    bool known = false;
    for (const CurveCurveIntersection& r : out)
      if (!r.isOverlap && std::fabs(r.param1 - s.param1) <= 1e-9 && std::fabs(r.param2 - s.param2) <= 1e-9)
        known = true;
    if (!known) out.push_back(s);
  }
}

bool odGeIsUvOnFace(const OdGePoint2d& uv, const OdGeSurfaceImpl& surface, const double uRange[2],
                    const double vRange[2], OdGeRegionIndicator& indicator, const OdGeRegionInterface* region,
                    const OdGeTolerance& tol) {
  const OdGeSurfaceImplAccess access(surface);
  double c[2] = {uv.x, uv.y};
  const double* ranges[2] = {uRange, vRange};
  const double delta = odGeGlobalTolerance.pointTolerance();
  for (int d = 0; d < 2; ++d) {
    const double lo = pairEnd(ranges[d], 0), hi = pairEnd(ranges[d], 1);
    double period = 0.0;
    if (std::isfinite(c[d]) && odGeSurfacePeriodIn(d == 0, &access, tol.pointTolerance(), &period) && period > 0.0) {
      // Next to the middle of the range (a half-open range: half a period
      // inside its bounded end).
      double centre = 0.0;
      if (lo > -kBig && hi < kBig)
        centre = 0.5 * (lo + hi);
      else if (lo > -kBig)
        centre = lo + 0.5 * period;
      else if (hi < kBig)
        centre = hi - 0.5 * period;
      else
        centre = c[d];
      c[d] = odGeReduceToPeriod(c[d], centre, period);
    }
    // Written so that NaN fails.
    if (!((lo <= -kBig || c[d] >= lo - delta) && (hi >= kBig || c[d] <= hi + delta) && std::isfinite(c[d])))
      return false;
  }
  if (region == nullptr) return true;
  return indicator.classifyPoint(OdGePoint2d(c[0], c[1])) != 1;
}

bool odGeCurvePointOnFace(const OdGeCurveOnFaceContext& context, double t) {
  const OdGePoint3d p = context.curve->evalPoint(t);
  const OdGePoint2d uv = context.surface->paramOf(nullptr, p, odGeGlobalTolerance);
  if (!std::isfinite(uv.x) || !std::isfinite(uv.y)) return false;
  if (!context.surface->evalPoint(uv).isEqualTo(p, context.tol)) return false;
  return odGeIsUvOnFace(uv, *context.surface, context.uRange, context.vRange, *context.indicator, context.region,
                        context.tol);
}

void odGeCollectRegionEdges(const OdGeRegionInterface& region, OdGeFaceEdgeList& edges, bool withTolerances,
                            const OdGeSurfaceAccess* surface) {
  const OdGeSurfaceAccess* own = nullptr;
  int loops = 0;
  region.getRegionProps(own, loops);
  if (surface == nullptr) surface = own;
  for (int l = 0; l < loops; ++l) {
    bool loopReversed = false;
    int count = 0;
    region.getLoopProps(l, loopReversed, count);
    for (int e = 0; e < count; ++e) {
      const OdGeCurve3dImpl* curve = nullptr;
      double range[2] = {1e100, -1e100};
      bool reversed = false;
      double edgeTol = 0.0;
      try {
        region.getCurveProps3d(l, e, curve, range, reversed, withTolerances ? &edgeTol : nullptr);
      } catch (const OdError& err) {
        if (err.code() != eNotImplementedYet) throw;
        curve = nullptr;  // a region without 3d data: its 2d curves below
      }
      if (curve == nullptr && surface != nullptr) {
        const OdGeRegionCurve2d* c2 = nullptr;
        double r2[2] = {0.0, 0.0};
        bool rev2 = false;
        OdGeVector2d shift;
        region.getCurveProps2d(l, e, c2, r2, rev2, shift);
        if (c2 == nullptr || !(r2[0] <= r2[1]) || !std::isfinite(r2[0]) || !std::isfinite(r2[1])) continue;
        edges.owned.push_back(std::make_unique<OdGeRegionEdgeOnSurface>(*c2, shift, *surface, r2[0], r2[1]));
        curve = edges.owned.back().get();
        range[0] = r2[0];
        range[1] = r2[1];
      }
      if (curve == nullptr) continue;
      edges.curves.push_back(curve);
      edges.ranges.emplace_back(pairEnd(range, 0), pairEnd(range, 1));
      if (withTolerances) edges.tolerances.push_back(edgeTol);
    }
  }
}

void odGeUvBoxBoundaryCurves(const OdGeSurfaceImpl& surface, const OdGeUvBox& box, OdGeFaceEdgeList& edges,
                             double pointTol) {
  double u[2], v[2];
  for (int k = 0; k < 2; ++k) {
    const OdGeInterval& i = box.intervals[k];
    double* r = k == 0 ? u : v;
    r[0] = i.isBoundedBelow() ? i.lowerBound() : -kBig;
    r[1] = i.isBoundedAbove() ? i.upperBound() : kBig;
  }
  const OdGePoint2d corners[4] = {{u[0], v[0]}, {u[0], v[1]}, {u[1], v[1]}, {u[1], v[0]}};
  const bool bounded = box.isBounded();
  if (bounded && (surface.type() == OdGe::kPlane || surface.type() == OdGe::kBoundedPlane)) {
    for (int k = 0; k < 4; ++k) {
      const OdGePoint3d a = surface.evalPoint(corners[k]), b = surface.evalPoint(corners[(k + 1) % 4]);
      edges.owned.push_back(std::make_unique<OdGeLineSeg3dImpl>(a, b));
      OdGeInterval i;
      edges.owned.back()->getInterval(i);
      edges.curves.push_back(edges.owned.back().get());
      edges.ranges.emplace_back(i.lowerBound(), i.upperBound());
    }
    return;
  }
  OdGeSurfacePoles poles;
  odGeSurfacePolesExamine(surface, poles);
  for (int k = 0; k < 4; ++k) {
    const bool isU = k == 0 || k == 2;
    const double value = isU ? corners[k].x : corners[k].y;
    if (std::fabs(value) >= kBig) continue;  // a side at infinity
    const double* other = isU ? v : u;
    if (!(other[0] <= other[1])) continue;
    if (bounded && odGeSurfacePolesTest(surface, poles, corners[k], pointTol, isU ? 1 : 2) != 0) continue;
    const bool reversed = k >= 2;
    const double lo = reversed ? -other[1] : other[0], hi = reversed ? -other[0] : other[1];
    edges.owned.push_back(std::make_unique<IsoLineOnSurface>(surface, isU, value, reversed, lo, hi));
    edges.curves.push_back(edges.owned.back().get());
    edges.ranges.emplace_back(lo, hi);
  }
}

void odGeTrimCurveToFace(const OdGeCurve3dImpl& curve, const double range[2], std::vector<OdGeParamPair>& ranges,
                         OdGePoint3dArray& points, const OdGeSurfaceImpl& surface, const double uRange[2],
                         const double vRange[2], OdGeRegionIndicator& indicator, const OdGeRegionInterface* region,
                         const OdGeTolerance& tol) {
  // The curve's interval within the range.
  OdGeInterval own;
  curve.getInterval(own);
  double t0 = pairEnd(range, 0), t1 = pairEnd(range, 1);
  if (own.isBoundedBelow()) t0 = std::max(t0, own.lowerBound());
  if (own.isBoundedAbove()) t1 = std::min(t1, own.upperBound());
  if (!(t0 <= t1)) return;
  if (t0 > -kBig && t1 < kBig && t1 - t0 <= 1e-12) return;
  // The unbounded plane holds the whole curve.
  if ((surface.type() == OdGe::kPlane || surface.type() == OdGe::kBoundedPlane) && region == nullptr &&
      unboundedLow(uRange[0]) && unboundedHigh(uRange[1])) {
    ranges.emplace_back(t0, t1);
    return;
  }
  OdGeFaceEdgeList edges;
  const bool withTolerances = region != nullptr;
  if (region) {
    odGeCollectRegionEdges(*region, edges, withTolerances, nullptr);
    if (edges.tolerances.size() != edges.curves.size()) edges.tolerances.assign(edges.curves.size(), 0.0);
  } else {
    OdGeInterval iu, iv;
    if (!unboundedLow(uRange[0])) iu.setLower(uRange[0]);
    if (!unboundedHigh(uRange[1])) iu.setUpper(uRange[1]);
    if (!unboundedLow(vRange[0])) iv.setLower(vRange[0]);
    if (!unboundedHigh(vRange[1])) iv.setUpper(vRange[1]);
    odGeUvBoxBoundaryCurves(surface, OdGeUvBox(iu, iv), edges, tol.pointTolerance());
  }
  std::vector<double> splits = {t0, t1};
  const bool finiteEnds = t0 > -kBig && t1 < kBig;
  const OdGePoint3d P0 = t0 > -kBig ? curve.evalPoint(t0) : OdGePoint3d();
  const OdGePoint3d P1 = t1 < kBig ? curve.evalPoint(t1) : OdGePoint3d();
  bool snapStart = false, snapEnd = false;
  const int n = edges.size();
  for (int e = 0; e < n; ++e) {
    OdGeTolerance edgeTol = tol;
    if (withTolerances) edgeTol.setPointTolerance(tol.pointTolerance() + edges.tolerances[e]);
    std::vector<CurveCurveIntersection> found;
    try {
      odGeIntersectCurvesSeeded(curve, OdGeParamRange(t0, t1), *edges.curves[e],
                                OdGeParamRange(edges.ranges[e].first, edges.ranges[e].second), edgeTol, found);
    } catch (const OdError&) {
      odGeThrowCodedError(eGeneralModelingFailure, "intersection failed");
    }
    for (const CurveCurveIntersection& x : found) {
      const double values[2] = {x.isOverlap ? x.range1.lower : x.param1, x.isOverlap ? x.range1.upper : x.param1};
      for (double value : values) splits.push_back(std::clamp(value, t0, t1));
      if (!withTolerances || !finiteEnds) continue;
      for (int pos = 0; pos < 2; ++pos) {
        const int neighbour = x.isOverlap ? (pos == 0 ? (e + n - 1) % n : (e + 1) % n) : e;
        const double value = values[pos];
        if (!(std::fabs(value - t0) > kSplitTol && std::fabs(value - t1) > kSplitTol)) continue;
        const double distance = curve.evalPoint(value).distanceTo(pos == 0 ? P0 : P1);
        if (distance <= edges.tolerances[neighbour]) (pos == 0 ? snapStart : snapEnd) = true;
      }
    }
  }
  std::sort(splits.begin(), splits.end());
  std::vector<double> list;
  for (double s : splits)
    if (list.empty() || s - list.back() >= kSplitTol) list.push_back(s);
  if (snapStart && list.size() > 1) list.erase(list.begin());
  if (snapEnd && list.size() > 1) list.pop_back();
  OdGeCurveOnFaceContext context;
  context.curve = &curve;
  context.surface = &surface;
  context.uRange = uRange;
  context.vRange = vRange;
  context.indicator = &indicator;
  context.region = region;
  context.tol = tol;
  const size_t m = list.size();
  std::vector<char> on(m, 0);  // piece i runs from list[i] to list[i + 1]; the last entry is false
  for (size_t i = 0; i + 1 < m; ++i) on[i] = odGeCurvePointOnFace(context, pieceSample(list[i], list[i + 1]));
  for (size_t i = 0; i + 1 < m;) {
    if (!on[i]) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j + 1 < m - 1 && on[j + 1]) ++j;
    ranges.emplace_back(list[i], list[j + 1]);
    i = j + 1;
  }
  // Touching points: split values with the face off on both sides that lie
  // on the face themselves (a range end far from the face is no touching
  // point). The ends of a curve closed over the range are one point, whose
  // other side may hold a piece.
  const bool closed = finiteEnds && P0.isEqualTo(P1, tol) && m >= 2;
  for (size_t i = 0; i < m; ++i) {
    const bool before = i > 0 ? on[i - 1] != 0 : (closed && on[m - 2]);
    const bool after = i + 1 < m ? on[i] != 0 : (closed && on[0]);
    if (before || after) continue;
    if (std::fabs(list[i]) >= kBig) continue;
    if (odGeCurvePointOnFace(context, list[i])) points.append(curve.evalPoint(list[i]));
  }
}

OdGeRegionEdgeOnSurface::OdGeRegionEdgeOnSurface(const OdGeRegionCurve2d& edge, const OdGeVector2d& displacement,
                                                 const OdGeSurfaceAccess& surface, double lo, double hi)
    : m_edge(&edge), m_displacement(displacement), m_surface(&surface), m_lo(lo), m_hi(hi) {}

OdGeRegionEdgeOnSurface::OdGeRegionEdgeOnSurface(const OdGeRegionCurve2d& edge, const OdGeVector2d& displacement,
                                                 const OdGeSurfaceImpl& surface, double lo, double hi)
    : m_edge(&edge),
      m_displacement(displacement),
      m_ownAccess(std::make_shared<const OdGeSurfaceImplAccess>(surface)),
      m_surface(m_ownAccess.get()),
      m_lo(lo),
      m_hi(hi) {}

OdGeEntity3dImpl* OdGeRegionEdgeOnSurface::copy() const {
  return new OdGeRegionEdgeOnSurface(*this);
}

void OdGeRegionEdgeOnSurface::getInterval(OdGeInterval& range) const {
  range.set(m_lo, m_hi);
}

OdGePoint3d OdGeRegionEdgeOnSurface::evalPoint(double t) const {
  return m_surface->evaluate(m_edge->evalPoint(t) + m_displacement, nullptr, nullptr);
}

void OdGeRegionEdgeOnSurface::evaluate(double t, int n, OdGeVector3d* values) const {
  OdGeVector3d du, dv;
  values[0] = m_surface->evaluate(m_edge->evalPoint(t) + m_displacement, &du, &dv) - OdGePoint3d::kOrigin;
  if (n < 1) return;
  const OdGeVector2d d = m_edge->evalDerivative(t);
  values[1] = du * d.x + dv * d.y;
  for (int k = 2; k <= n; ++k) values[k] = OdGeVector3d();
}
