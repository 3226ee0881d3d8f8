// Stored regions and the 2d curves of their edges.
#include "regions/OdGeRegion.h"

#include <algorithm>
#include <cmath>

#include "OdError.h"
#include "OdGeCodedError.h"
#include "OdGeCurve3dImpl.h"
#include "OdGeSurfaceAccess.h"

namespace {

const double kTwoPi = 6.283185307179586;

}  // namespace

void OdGeRegionLineSeg2d::boxOf(double lower, double upper, OdGePoint2d& minPt, OdGePoint2d& maxPt) const {
  const OdGePoint2d a = evalPoint(lower), b = evalPoint(upper);
  minPt.set(std::min(a.x, b.x), std::min(a.y, b.y));
  maxPt.set(std::max(a.x, b.x), std::max(a.y, b.y));
}

bool OdGeRegionLineSeg2d::isOn(const OdGePoint2d& p, double tol, double lower, double upper) const {
  const OdGePoint2d a = evalPoint(lower), b = evalPoint(upper);
  const OdGeVector2d ab = b - a;
  const double len2 = ab.lengthSqrd();
  double t = len2 > 0.0 ? (p - a).dotProduct(ab) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return p.distanceTo(a + ab * t) <= tol;
}

OdGePoint2d OdGeRegionCircArc2d::evalPoint(double t) const {
  return OdGePoint2d(m_centre.x + m_radius * std::cos(t), m_centre.y + m_radius * std::sin(t));
}

void OdGeRegionCircArc2d::boxOf(double lower, double upper, OdGePoint2d& minPt, OdGePoint2d& maxPt) const {
  const OdGePoint2d a = evalPoint(lower), b = evalPoint(upper);
  minPt.set(std::min(a.x, b.x), std::min(a.y, b.y));
  maxPt.set(std::max(a.x, b.x), std::max(a.y, b.y));
  // The axis extremes (angles k·π/2) inside the range.
  const double first = std::ceil(lower / (kTwoPi / 4));
  for (double k = first; k * (kTwoPi / 4) <= upper && k - first < 8; k += 1.0) {
    const OdGePoint2d e = evalPoint(k * (kTwoPi / 4));
    minPt.set(std::min(minPt.x, e.x), std::min(minPt.y, e.y));
    maxPt.set(std::max(maxPt.x, e.x), std::max(maxPt.y, e.y));
  }
}

bool OdGeRegionCircArc2d::isOn(const OdGePoint2d& p, double tol, double lower, double upper) const {
  const OdGeVector2d d = p - m_centre;
  if (!(std::fabs(d.length() - std::fabs(m_radius)) <= tol)) return false;
  if (upper - lower >= kTwoPi) return true;
  double a = std::atan2(d.y, d.x);
  while (a < lower) a += kTwoPi;
  if (a <= upper) return true;
  // Near an end within the tolerance.
  return p.distanceTo(evalPoint(lower)) <= tol || p.distanceTo(evalPoint(upper)) <= tol;
}

void OdGeRegion::getRegionProps(const OdGeSurfaceAccess*& s, int& loopCount) const {
  s = surface;
  loopCount = static_cast<int>(curves2d.size());
}

void OdGeRegion::getLoopProps(int loop, bool& reversed, int& edgeCount) const {
  if (loop < 0 || loop >= static_cast<int>(curves2d.size()) ||
      (!loopReversed.empty() && loop >= static_cast<int>(loopReversed.size())))
    throw OdError_InvalidIndex();
  reversed = loopReversed.empty() ? false : loopReversed[loop];
  edgeCount = static_cast<int>(curves2d[loop].size());
}

void OdGeRegion::getCurveProps2d(int loop, int edge, const OdGeRegionCurve2d*& curve, double range[2], bool& reversed,
                                 OdGeVector2d& displacement) const {
  if (loop < 0 || loop >= static_cast<int>(curves2d.size()) || edge < 0 ||
      edge >= static_cast<int>(curves2d[loop].size()))
    throw OdError_InvalidIndex();
  curve = curves2d[loop][edge];
  auto entry = [&](const auto& table) -> bool {
    if (table.empty()) return false;
    if (loop >= static_cast<int>(table.size()) || edge >= static_cast<int>(table[loop].size()))
      throw OdError_InvalidIndex();
    return true;
  };
  if (entry(ranges2d)) {
    range[0] = ranges2d[loop][edge].first;
    range[1] = ranges2d[loop][edge].second;
  } else if (curve) {
    curve->getInterval(range[0], range[1]);
  } else {
    range[0] = range[1] = 0.0;
  }
  reversed = entry(reversed2d) ? static_cast<bool>(reversed2d[loop][edge]) : false;
  displacement = entry(displacements2d) ? displacements2d[loop][edge] : OdGeVector2d(0, 0);
}

// ------------------------------------------------------------------ 3d data

namespace {

[[noreturn]] void throwEdgeIndex() {
  odGeThrowCodedError(eInvalidIndex, "OdGeRegion::getCurveProps3d invalid loop edge index");
}

template <class Table>
bool hasEntry(const Table& t, int loop, int edge) {
  return loop < static_cast<int>(t.size()) && edge < static_cast<int>(t[loop].size());
}

}  // namespace

void OdGeRegionInterface::getCurveProps3d(int, int, const OdGeCurve3dImpl*&, double[2], bool&, double*) const {
  odGeThrowCodedError(eNotImplementedYet, "OdGeRegion::getCurveProps3d not implemented for this region type");
}

void OdGeRegionInterface::getVertexProps3d(int loop, int vertex, OdGePoint3d& point, double* tolerance) const {
  bool loopRev = false;
  int m = 0;
  getLoopProps(loop, loopRev, m);
  if (vertex < 0 || vertex > m) throwEdgeIndex();
  if (m == 0) {  // a loop without edges has no vertex to compute
    point = OdGePoint3d();
    if (tolerance) *tolerance = 0.0;
    return;
  }
  const int current = vertex == m ? 0 : vertex;
  const int previous = current == 0 ? m - 1 : current - 1;
  const OdGeSurfaceAccess* surf = nullptr;
  int loops = 0;
  getRegionProps(surf, loops);
  OdGePoint3d pts[2];
  double tols[2] = {0.0, 0.0};
  for (int k = 0; k < 2; ++k) {
    const int edge = k == 0 ? current : previous;
    const bool atStart = k == 0;
    const OdGeCurve3dImpl* c3 = nullptr;
    double r3[2] = {0, 0};
    bool rev3 = false;
    getCurveProps3d(loop, edge, c3, r3, rev3, &tols[k]);
    if (c3) {
      pts[k] = c3->evalPoint(atStart != rev3 ? r3[0] : r3[1]);
      continue;
    }
    const OdGeRegionCurve2d* c2 = nullptr;
    double r2[2] = {0, 0};
    bool rev2 = false;
    OdGeVector2d disp;
    getCurveProps2d(loop, edge, c2, r2, rev2, disp);
    if (!c2) continue;
    const OdGePoint2d uv = c2->evalPoint(atStart != rev2 ? r2[0] : r2[1]) + disp;
    pts[k] = surf ? surf->evaluate(uv, nullptr, nullptr) : OdGePoint3d(uv.x, uv.y, 0.0);
  }
  point = OdGePoint3d((pts[0].x + pts[1].x) * 0.5, (pts[0].y + pts[1].y) * 0.5, (pts[0].z + pts[1].z) * 0.5);
  if (tolerance) *tolerance = std::max({0.6 * pts[0].distanceTo(pts[1]), tols[0], tols[1]});
}

void OdGeRegion::getCurveProps3d(int loop, int edge, const OdGeCurve3dImpl*& curve, double range[2], bool& reversed,
                                 double* tolerance) const {
  if (loop < 0 || loop >= static_cast<int>(curves2d.size())) throw OdError_InvalidIndex();
  if (edge < 0 || edge >= static_cast<int>(curves2d[loop].size())) throwEdgeIndex();
  curve = hasEntry(curves3d, loop, edge) ? curves3d[loop][edge] : nullptr;
  if (hasEntry(ranges3d, loop, edge)) {
    range[0] = ranges3d[loop][edge].first;
    range[1] = ranges3d[loop][edge].second;
  } else if (curve) {
    OdGeInterval i;
    curve->getInterval(i);
    range[0] = i.isBoundedBelow() ? i.lowerBound() : -1e100;
    range[1] = i.isBoundedAbove() ? i.upperBound() : 1e100;
  } else if (!ranges2d.empty() && hasEntry(ranges2d, loop, edge)) {
    range[0] = ranges2d[loop][edge].first;
    range[1] = ranges2d[loop][edge].second;
  } else if (curves2d[loop][edge]) {
    curves2d[loop][edge]->getInterval(range[0], range[1]);
  } else {
    range[0] = range[1] = 0.0;
  }
  if (hasEntry(reversed3d, loop, edge))
    reversed = reversed3d[loop][edge];
  else
    reversed = !reversed2d.empty() && hasEntry(reversed2d, loop, edge) ? static_cast<bool>(reversed2d[loop][edge])
                                                                       : false;
  if (tolerance) *tolerance = hasEntry(curveTolerances, loop, edge) ? curveTolerances[loop][edge] : 0.0;
}

void OdGeRegion::getVertexProps3d(int loop, int vertex, OdGePoint3d& point, double* tolerance) const {
  if (loop < 0 || loop >= static_cast<int>(curves2d.size())) throw OdError_InvalidIndex();
  const int m = static_cast<int>(curves2d[loop].size());
  if (vertex < 0 || vertex > m) throwEdgeIndex();
  if (vertexPoints.empty() || vertexTolerances.empty()) {
    OdGeRegionInterface::getVertexProps3d(loop, vertex, point, tolerance);
    return;
  }
  const int v = vertex == m ? 0 : vertex;
  if (!hasEntry(vertexPoints, loop, v) || !hasEntry(vertexTolerances, loop, v)) throw OdError_InvalidIndex();
  point = vertexPoints[loop][v];
  if (tolerance) *tolerance = vertexTolerances[loop][v];
}

// ------------------------------------------------------------------ copies and builders

OdGeRegion::OdGeRegion(const OdGeRegion& source) : OdGeRegionInterface() { *this = source; }

OdGeRegion& OdGeRegion::operator=(const OdGeRegion& source) {
  if (&source == this) return *this;
  if (!source.ownedCurves2d.empty())
    odGeThrowCodedError(eInvalidInput, "can't copy region with owned geometry");
  surface = source.surface;
  loopReversed = source.loopReversed;
  curves2d = source.curves2d;
  ranges2d = source.ranges2d;
  reversed2d = source.reversed2d;
  displacements2d = source.displacements2d;
  curves3d = source.curves3d;
  ranges3d = source.ranges3d;
  reversed3d = source.reversed3d;
  curveTolerances = source.curveTolerances;
  pointInRegion3d = source.pointInRegion3d;
  assembled = source.assembled;
  vertexPoints.clear();
  vertexTolerances.clear();
  return *this;
}

std::unique_ptr<OdGeRegion> OdGeRegion::createForUvBox(const OdGeSurfaceAccess* surface, const OdGeTolerance& tol,
                                                       const OdGeUvBox* box) {
  if (!surface) return nullptr;
  OdGeUvBox b;
  if (box)
    b = *box;
  else
    surface->getEnvelope(b.intervals[0], b.intervals[1]);
  if (!b.intervals[0].isBounded() || !b.intervals[1].isBounded()) return nullptr;
  const double uLo = b.intervals[0].lowerBound(), uHi = b.intervals[0].upperBound();
  const double vLo = b.intervals[1].lowerBound(), vHi = b.intervals[1].upperBound();
  const bool r = surface->isNormalReversed();
  std::unique_ptr<OdGeRegion> region(new OdGeRegion());
  region->surface = surface;
  region->loopReversed = {r};
  OdGePoint2d corners[4] = {{uLo, vLo}, {uHi, vLo}, {uHi, vHi}, {uLo, vHi}};
  int order[4] = {0, 1, 2, 3};
  if (r) std::reverse(order, order + 4);
  region->curves2d.emplace_back();
  region->ranges2d.emplace_back();
  region->reversed2d.emplace_back();
  region->displacements2d.emplace_back();
  for (int e = 0; e < 4; ++e) {
    const int side = order[e];
    region->ownedCurves2d.push_back(
        std::make_unique<OdGeRegionLineSeg2d>(corners[side], corners[(side + 1) % 4]));
    const OdGeRegionCurve2d* seg = region->ownedCurves2d.back().get();
    // The side's model length by 5 chords: a side collapsed to a point (a
    // pole) leaves the loop.
    double len = 0.0;
    OdGePoint3d prev = surface->evaluate(seg->evalPoint(0.0), nullptr, nullptr);
    for (int i = 1; i <= 5; ++i) {
      const OdGePoint3d p = surface->evaluate(seg->evalPoint(i / 5.0), nullptr, nullptr);
      len += p.distanceTo(prev);
      prev = p;
    }
    if (!(len > tol.pointTolerance())) continue;
    region->curves2d[0].push_back(seg);
    region->ranges2d[0].push_back({0.0, 1.0});
    region->reversed2d[0].push_back(r);
    region->displacements2d[0].push_back(OdGeVector2d(0, 0));
  }
  return region;
}
