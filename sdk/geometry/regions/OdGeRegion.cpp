// Stored regions and the 2d curves of their edges.
#include "sdk/geometry/regions/internal/OdGeRegion.h"

#include <algorithm>
#include <cmath>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/surfaces/internal/OdGeAnalyticSurfaceImpl.h"
#include "sdk/geometry/entities/curves2d/OdGeCircArc2d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCircArc3dImpl.h"
#include "sdk/geometry/base/internal/OdGeCodedError.h"
#include "sdk/geometry/entities/curves2d/OdGeCurve2d.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeCurve2dImpl.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCurve3dImpl.h"
#include "sdk/geometry/surfaces/internal/OdGeCylinderImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeEllipArc3dImpl.h"
#include "sdk/geometry/entities/curves2d/OdGeLineSeg2d.h"
#include "sdk/geometry/entities/common/internal/OdGeLinearCurveBuilders.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"
#include "sdk/geometry/base/OdGeMatrix2d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeNurbCurve3dImpl.h"
#include "sdk/geometry/surfaces/internal/OdGeNurbSurfaceImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGePlaneImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGePolyline3dImpl.h"
#include "sdk/geometry/surfaces/internal/OdGeRevolvedSurfaceImpl.h"
#include "sdk/geometry/entities/surfacebase/OdGeSurface.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceAccess.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImplAccess.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeSurfaceCurve2dTo3dImpl.h"
#include "sdk/geometry/queries/internal/OdGeCurveProjection.h"
#include "sdk/geometry/regions/internal/OdGeLoopAssembler.h"
#include "sdk/geometry/regions/internal/OdGeRegionIndicator.h"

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
    reversed =
        !reversed2d.empty() && hasEntry(reversed2d, loop, edge) ? static_cast<bool>(reversed2d[loop][edge]) : false;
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

OdGeRegion::OdGeRegion(const OdGeRegion& source) : OdGeRegionInterface() {
  *this = source;
}

OdGeRegion& OdGeRegion::operator=(const OdGeRegion& source) {
  if (&source == this) return *this;
  if (!source.ownedCurves2d.empty() || !source.ownedCurves3d.empty() || source.ownedSurface)
    odGeThrowCodedError(eInvalidInput, "can't copy region with owned geometry");
  surface = source.surface;
  surfaceAdapter = source.surfaceAdapter;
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

namespace {

// The iso-line of the surface at u = value (uFixed) or v = value over
// [lo, hi], as an implementation object the caller owns: straight lines on
// planes, the surface's own iso-curves otherwise; null for a surface not read
// through an implementation object or one that cannot make it.
std::unique_ptr<OdGeCurve3dImpl> isoCurve(const OdGeSurfaceAccess* surface, bool uFixed, double value, double lo,
                                          double hi) {
  const auto* access = dynamic_cast<const OdGeSurfaceImplAccess*>(surface);
  if (!access) return nullptr;
  std::unique_ptr<OdGeCurve3d> c;
  try {
    const OdGeSurfaceImpl& s = access->surfaceImpl();
    if (s.isKindOf(OdGe::kPlanarEnt))
      c = odGeStraightIsoLineInRange(surface, uFixed, value, OdGeInterval(lo, hi));
    else
      c.reset(s.makeIsoCurve(uFixed, value, OdGeInterval(lo, hi)));
  } catch (const OdError&) {
    return nullptr;
  }
  if (!c || !c->impl()) return nullptr;
  std::unique_ptr<OdGeEntity3dImpl> copy(c->impl()->copy());
  auto* curve = dynamic_cast<OdGeCurve3dImpl*>(copy.get());
  if (curve) copy.release();
  return std::unique_ptr<OdGeCurve3dImpl>(curve);
}

// Sum of 5 chords between 6 equally spaced parameters of [lo, hi].
template <class PointAt>
double chordLength(double lo, double hi, PointAt pointAt) {
  double len = 0.0;
  OdGePoint3d prev = pointAt(lo);
  for (int i = 1; i <= 5; ++i) {
    const OdGePoint3d p = pointAt(lo + (hi - lo) * i / 5.0);
    len += p.distanceTo(prev);
    prev = p;
  }
  return len;
}

}  // namespace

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
  // The sides counter-clockwise, and their iso-lines: v = vLo, u = uHi,
  // v = vHi, u = uLo, each over its own parameter's range.
  const OdGePoint2d corners[4] = {{uLo, vLo}, {uHi, vLo}, {uHi, vHi}, {uLo, vHi}};
  std::unique_ptr<OdGeCurve3dImpl> iso[4] = {
      isoCurve(surface, false, vLo, uLo, uHi), isoCurve(surface, true, uHi, vLo, vHi),
      isoCurve(surface, false, vHi, uLo, uHi), isoCurve(surface, true, uLo, vLo, vHi)};
  int order[4] = {0, 1, 2, 3};
  if (r) std::reverse(order, order + 4);
  region->curves2d.emplace_back();
  region->ranges2d.emplace_back();
  region->reversed2d.emplace_back();
  region->displacements2d.emplace_back();
  region->curves3d.emplace_back();
  region->ranges3d.emplace_back();
  region->reversed3d.emplace_back();
  region->curveTolerances.emplace_back();
  bool any3d = false;
  for (int e = 0; e < 4; ++e) {
    const int side = order[e];
    region->ownedCurves2d.push_back(std::make_unique<OdGeRegionLineSeg2d>(corners[side], corners[(side + 1) % 4]));
    const OdGeRegionCurve2d* seg = region->ownedCurves2d.back().get();
    const OdGeCurve3dImpl* c3 = iso[side].get();
    if (iso[side]) region->ownedCurves3d.push_back(std::move(iso[side]));
    // The side's model length by 5 chords (along the side traced on the
    // surface when there is no iso-line): a side collapsed to a point (a
    // pole) leaves the loop, its curves staying owned.
    double r3[2] = {0.0, 1.0};
    double len = 0.0;
    if (c3) {
      OdGeInterval i;
      c3->getInterval(i);
      r3[0] = i.isBoundedBelow() ? i.lowerBound() : -1e100;
      r3[1] = i.isBoundedAbove() ? i.upperBound() : 1e100;
      len = chordLength(r3[0], r3[1], [&](double t) { return c3->evalPoint(t); });
    } else {
      len = chordLength(0.0, 1.0, [&](double t) { return surface->evaluate(seg->evalPoint(t), nullptr, nullptr); });
    }
    if (!(len > tol.pointTolerance())) continue;
    region->curves2d[0].push_back(seg);
    region->ranges2d[0].push_back({0.0, 1.0});
    region->reversed2d[0].push_back(r);
    region->displacements2d[0].push_back(OdGeVector2d(0, 0));
    // The iso-lines of the upper and left sides run against the
    // counter-clockwise loop; a reversed loop turns every edge round.
    any3d = any3d || c3 != nullptr;
    region->curves3d[0].push_back(c3);
    region->ranges3d[0].push_back({r3[0], r3[1]});
    region->reversed3d[0].push_back((side >= 2) != r);
    region->curveTolerances[0].push_back(0.0);
  }
  if (!any3d) {
    region->curves3d.clear();
    region->ranges3d.clear();
    region->reversed3d.clear();
    region->curveTolerances.clear();
  }
  return region;
}

// ------------------------------------------------------------------ edge curves

OdGeVector2d OdGeRegionCurve2d::evalDerivative(double t) const {
  const double h = 1e-6 * std::max(1.0, std::fabs(t));
  return (evalPoint(t + h) - evalPoint(t - h)) / (2.0 * h);
}

OdGeRegionPublicCurve2d::OdGeRegionPublicCurve2d(std::unique_ptr<OdGeCurve2d> curve)
    : m_owned(std::move(curve)), m_curve(m_owned.get()) {
  if (!m_curve) throw OdError(eNullPtr);
}

OdGeRegionPublicCurve2d::OdGeRegionPublicCurve2d(const OdGeCurve2d& curve) : m_curve(&curve) {}

OdGeRegionPublicCurve2d::~OdGeRegionPublicCurve2d() = default;

OdGeRegionLineSeg2d::OdGeRegionLineSeg2d(const OdGePoint2d& start, const OdGePoint2d& end)
    : OdGeRegionPublicCurve2d(std::make_unique<OdGeLineSeg2d>(start, end)) {}

OdGeRegionCircArc2d::OdGeRegionCircArc2d(const OdGePoint2d& centre, double radius, double startAngle, double endAngle)
    : OdGeRegionPublicCurve2d(std::make_unique<OdGeCircArc2d>(centre, radius, startAngle, endAngle)) {}

int OdGeRegionPublicCurve2d::type() const {
  return m_curve->type();
}

void OdGeRegionPublicCurve2d::getInterval(double& lower, double& upper) const {
  OdGeInterval i;
  m_curve->getInterval(i);
  lower = i.isBoundedBelow() ? i.lowerBound() : -1e100;
  upper = i.isBoundedAbove() ? i.upperBound() : 1e100;
}

OdGePoint2d OdGeRegionPublicCurve2d::evalPoint(double t) const {
  return m_curve->evalPoint(t);
}

void OdGeRegionPublicCurve2d::boxOf(double lower, double upper, OdGePoint2d& minPt, OdGePoint2d& maxPt) const {
  const OdGeExtents2d box = m_curve->getGeomExtents(OdGeInterval(lower, upper));
  minPt = box.minPoint();
  maxPt = box.maxPoint();
}

bool OdGeRegionPublicCurve2d::isOn(const OdGePoint2d& p, double tol, double lower, double upper) const {
  const double t = m_curve->paramOf(p, OdGeInterval(lower, upper), OdGeTolerance(tol, tol));
  return m_curve->evalPoint(std::clamp(t, lower, upper)).distanceTo(p) <= tol;
}

OdGeRegionCurve2d* OdGeRegionPublicCurve2d::copy() const {
  // The public copy constructor duplicates the implementation (a plain
  // OdGeCurve2d answering as the source's kind).
  return new OdGeRegionPublicCurve2d(std::make_unique<OdGeCurve2d>(*m_curve));
}

OdGeVector2d OdGeRegionPublicCurve2d::evalDerivative(double t) const {
  OdGeVector2dArray d;
  m_curve->evalPoint(t, 1, d);
  return d.isEmpty() ? OdGeVector2d(0, 0) : d[0];
}

// ------------------------------------------------------------------ interface defaults

namespace {

constexpr double kBigRange = 1e99;

OdGePoint3d surfacePoint(const OdGeSurfaceAccess* s, const OdGePoint2d& uv) {
  return s ? s->evaluate(uv, nullptr, nullptr) : OdGePoint3d(uv.x, uv.y, 0.0);
}

// ½ (x y' − y x') of the displaced curve at t.
double areaIntegrand(const OdGeRegionCurve2d& c, const OdGeVector2d& disp, double t) {
  const OdGePoint2d p = c.evalPoint(t) + disp;
  const OdGeVector2d d = c.evalDerivative(t);
  return 0.5 * (p.x * d.y - p.y * d.x);
}

// Gauss-Kronrod (7, 15) on [a, b], split where the two rules disagree.
double kronrod(const OdGeRegionCurve2d& c, const OdGeVector2d& disp, double a, double b, double tol, int depth) {
  static const double xk[8] = {0.991455371120812639, 0.949107912342758525, 0.864864423359769073, 0.741531185599394440,
                               0.586087235467691130, 0.405845151377397167, 0.207784955007898468, 0.0};
  static const double wk[8] = {0.022935322010529225, 0.063092092629978553, 0.104790010322250184, 0.140653259715525919,
                               0.169004726639267903, 0.190350578064785410, 0.204432940075298892, 0.209482141084727828};
  static const double wg[4] = {0.129484966168869693, 0.279705391489276668, 0.381830050505118945, 0.417959183673469388};
  const double m = 0.5 * (a + b), h = 0.5 * (b - a);
  double k = wk[7] * areaIntegrand(c, disp, m);
  double g = wg[3] * areaIntegrand(c, disp, m);
  for (int i = 0; i < 7; ++i) {
    const double f = areaIntegrand(c, disp, m - h * xk[i]) + areaIntegrand(c, disp, m + h * xk[i]);
    k += wk[i] * f;
    if (i % 2 == 1) g += wg[i / 2] * f;
  }
  k *= h;
  g *= h;
  if (depth >= 10 || !(std::fabs(k - g) > tol)) return k;
  return kronrod(c, disp, a, m, tol * 0.5, depth + 1) + kronrod(c, disp, m, b, tol * 0.5, depth + 1);
}

}  // namespace

void OdGeRegionInterface::enablePointInRegion3d(bool) {
  odGeThrowCodedError(eNotImplementedYet, "ZaReFaceRegion::enablePointInRegion3d not implemented for this region type");
}

void OdGeRegionInterface::assemble(const OdGeTolerance&) {}

OdGeExtents2d OdGeRegionInterface::getExtents2d() const {
  // The loops are assembled on first use (once; a region is filled before it
  // is read, so its owner never holds it const while it is being built).
  const_cast<OdGeRegionInterface*>(this)->assemble(odGeGlobalTolerance);
  const OdGeSurfaceAccess* surf = nullptr;
  int loops = 0;
  getRegionProps(surf, loops);
  const bool only2d = !isPointInRegion3dEnabled();
  if (loops == 0 && only2d) odGeThrowCodedError(eEmptySet, "Empty loops");
  OdGeExtents2d box;
  const int n = only2d ? std::min(loops, 1) : loops;
  for (int p = 0; p < n; ++p) {
    const int loop = loopIndex(p);
    bool rev = false;
    int m = 0;
    getLoopProps(loop, rev, m);
    for (int e = 0; e < m; ++e) {
      const OdGeRegionCurve2d* c2 = nullptr;
      double r2[2] = {0, 0};
      bool rev2 = false;
      OdGeVector2d disp;
      getCurveProps2d(loop, e, c2, r2, rev2, disp);
      if (!c2) {
        // Tolerated for an edge whose model curve has no length (a pole).
        const OdGeCurve3dImpl* c3 = nullptr;
        double r3[2] = {0, 0};
        bool rev3 = false;
        double tol = 0.0;
        try {
          getCurveProps3d(loop, e, c3, r3, rev3, &tol);
        } catch (const OdError&) {
          c3 = nullptr;
        }
        if (!c3) odGeThrowCodedError(eInvalidInput, "3D-curve is missing in OdGeAnalyticalUtils::getExtents");
        const double len = c3->evalPoint(r3[0]).distanceTo(c3->evalPoint(0.5 * (r3[0] + r3[1]))) +
                           c3->evalPoint(r3[1]).distanceTo(c3->evalPoint(0.5 * (r3[0] + r3[1])));
        if (len > std::max(tol, odGeGlobalTolerance.pointTolerance()))
          odGeThrowCodedError(eInvalidInput, "UV-curve is missing in OdGeAnalyticalUtils::getExtents");
        continue;
      }
      if (!(disp.x == 0.0 && disp.y == 0.0) && !surf) odGeThrowCodedError(eNullPtr, "null surface of region");
      OdGePoint2d lo, hi;
      c2->boxOf(r2[0], r2[1], lo, hi);
      box.addPoint(lo + disp);
      box.addPoint(hi + disp);
    }
  }
  return box;
}

namespace {

OdGeExtents3d transformedCorners(const OdGeExtents3d& box, const OdGeMatrix3d& matrix) {
  OdGeExtents3d out;
  if (!box.isValidExtents()) return out;
  const OdGePoint3d lo = box.minPoint(), hi = box.maxPoint();
  for (int k = 0; k < 8; ++k) {
    OdGePoint3d c((k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z);
    out.addPoint(c.transformBy(matrix));
  }
  return out;
}

// Whether a moved copy keeps the parametrisation of the original: the points
// at t agree after the move.
bool keepsParameters(const OdGePoint3d& original, const OdGePoint3d& moved, const OdGeMatrix3d& matrix, double size) {
  OdGePoint3d expected = original;
  expected.transformBy(matrix);
  return moved.distanceTo(expected) <= 1e-9 * std::max(1.0, size * matrix.scale());
}

// Box of a model curve over [lo, hi] (moved by matrix when given): the
// curve's own extents (a moved copy's under a matrix, when the copy keeps
// its parametrisation; else the moved corners of the box), or 17 samples
// where the curve gives none. Empty for an open range.
OdGeExtents3d curveExtents(const OdGeCurve3dImpl& c, double lo, double hi, const OdGeMatrix3d* matrix) {
  OdGeExtents3d ext;
  if (!(std::fabs(lo) <= kBigRange && std::fabs(hi) <= kBigRange)) return ext;
  const double a = std::min(lo, hi), b = std::max(lo, hi);
  try {
    c.getGeomExtents(ext, OdGeInterval(a, b), nullptr);
  } catch (const OdError&) {
    ext = OdGeExtents3d();
  }
  if (!ext.isValidExtents()) {
    ext = OdGeExtents3d();
    for (int k = 0; k <= 16; ++k) {
      OdGePoint3d q = c.evalPoint(a + (b - a) * k / 16.0);
      if (matrix) q.transformBy(*matrix);
      ext.addPoint(q);
    }
    return ext;
  }
  if (!matrix) return ext;
  try {
    std::unique_ptr<OdGeEntity3dImpl> copy(c.copy());
    if (auto* moved = dynamic_cast<OdGeCurve3dImpl*>(copy.get())) {
      moved->transformBy(*matrix);
      const double mid = 0.5 * (a + b);
      const double size = ext.minPoint().distanceTo(ext.maxPoint());
      if (keepsParameters(c.evalPoint(mid), moved->evalPoint(mid), *matrix, size) &&
          keepsParameters(c.evalPoint(a), moved->evalPoint(a), *matrix, size)) {
        OdGeExtents3d out;
        moved->getGeomExtents(out, OdGeInterval(a, b), nullptr);
        if (out.isValidExtents()) return out;
      }
    }
  } catch (const OdError&) {}
  return transformedCorners(ext, *matrix);
}

}  // namespace

OdGeExtents3d OdGeRegionInterface::getBoundaryExtents(const OdGeMatrix3d* matrix) const {
  const OdGeSurfaceAccess* surf = nullptr;
  int loops = 0;
  getRegionProps(surf, loops);
  OdGeExtents3d box;
  for (int p = 0; p < loops; ++p) {
    const int loop = loopIndex(p);
    bool rev = false;
    int m = 0;
    getLoopProps(loop, rev, m);
    for (int e = 0; e < m; ++e) {
      const OdGeCurve3dImpl* c3 = nullptr;
      double r3[2] = {0, 0};
      bool rev3 = false;
      double tol = 0.0;
      try {
        getCurveProps3d(loop, e, c3, r3, rev3, &tol);
      } catch (const OdError&) {
        c3 = nullptr;
      }
      OdGeExtents3d part;
      if (c3) {
        part = curveExtents(*c3, r3[0], r3[1], matrix);
      } else {
        const OdGeRegionCurve2d* c2 = nullptr;
        double r2[2] = {0, 0};
        bool rev2 = false;
        OdGeVector2d disp;
        getCurveProps2d(loop, e, c2, r2, rev2, disp);
        if (!c2) continue;
        for (int k = 0; k <= 16; ++k) {
          OdGePoint3d q = surfacePoint(surf, c2->evalPoint(r2[0] + (r2[1] - r2[0]) * k / 16.0) + disp);
          if (matrix) q.transformBy(*matrix);
          part.addPoint(q);
        }
      }
      if (!part.isValidExtents()) continue;
      part.expandBy(OdGeVector3d(tol, tol, tol));
      part.expandBy(OdGeVector3d(-tol, -tol, -tol));
      box.addExt(part);
    }
  }
  return box;
}

namespace {

// A region answered by another, except for its parameter box, which is fixed:
// the seam classification below asks the box of the region it is computing.
class FixedBoxRegion : public OdGeRegionInterface {
public:
  FixedBoxRegion(const OdGeRegionInterface& region, const OdGeUvBox& box) : m_region(region), m_box(box) {}
  void getRegionProps(const OdGeSurfaceAccess*& surface, int& loopCount) const override {
    m_region.getRegionProps(surface, loopCount);
  }
  int loopIndex(int position) const override { return m_region.loopIndex(position); }
  void getLoopProps(int loop, bool& reversed, int& edgeCount) const override {
    m_region.getLoopProps(loop, reversed, edgeCount);
  }
  void getCurveProps2d(int loop, int edge, const OdGeRegionCurve2d*& curve, double range[2], bool& reversed,
                       OdGeVector2d& displacement) const override {
    m_region.getCurveProps2d(loop, edge, curve, range, reversed, displacement);
  }
  void getCurveProps3d(int loop, int edge, const OdGeCurve3dImpl*& curve, double range[2], bool& reversed,
                       double* tolerance) const override {
    m_region.getCurveProps3d(loop, edge, curve, range, reversed, tolerance);
  }
  void getVertexProps3d(int loop, int vertex, OdGePoint3d& point, double* tolerance) const override {
    m_region.getVertexProps3d(loop, vertex, point, tolerance);
  }
  bool isPointInRegion3dEnabled() const override { return m_region.isPointInRegion3dEnabled(); }
  void enablePointInRegion3d(bool) override {}
  OdGeExtents2d getExtents2d() const override { return m_region.getExtents2d(); }
  OdGeExtents3d getBoundaryExtents(const OdGeMatrix3d* matrix) const override {
    return m_region.getBoundaryExtents(matrix);
  }
  void getUvBox(OdGeUvBox& box, OdGeUvBox* second) const override {
    box = m_box;
    if (second) *second = m_box;
  }
  double getLoopParamArea(int loop, double tol) const override { return m_region.getLoopParamArea(loop, tol); }
  bool isLoopOfEdgePairs(int loop) const override { return m_region.isLoopOfEdgePairs(loop); }

private:
  const OdGeRegionInterface& m_region;
  OdGeUvBox m_box;
};

// The copy seam + k·period nearest above lower (k limited, so that huge
// parameters leave the seam where it is).
double seamCopyFrom(double seam, double period, double lower) {
  const double k = std::ceil((lower - seam) / period - 1e-12);
  return std::isfinite(k) && std::fabs(k) < 1073741824.0 ? seam + k * period : seam;
}

// Widens the boundary box of region on a surface closed in u or v. Along a
// seam (the first iso-line of a closed direction d) the classification only
// changes where the boundary crosses it, and the boundary lies in the box; so
// one seam point beyond the box's range of the other direction e tells for the
// whole stretch there. When it is inside, the region reaches there: the box
// takes that stretch in e, and the iso-line of e through it, which meets no
// boundary, lies wholly in the region, so the box spans a whole period in d.
// Inside seam points within the box's range of e, on a seam that the box does
// not reach in d, mean the region wraps round in d as well.
void widenAcrossSeams(const OdGeRegionInterface& region, const OdGeSurfaceAccess& surface, OdGeUvBox& box) {
  OdGeInterval env[2];
  surface.getEnvelope(env[0], env[1]);
  const bool closed[2] = {surface.isClosedInU(odGeGlobalTolerance), surface.isClosedInV(odGeGlobalTolerance)};
  double lo[2] = {box.intervals[0].lowerBound(), box.intervals[1].lowerBound()};
  double hi[2] = {box.intervals[0].upperBound(), box.intervals[1].upperBound()};
  const FixedBoxRegion view(region, box);
  OdGeRegionIndicator ind;
  ind.setRegion(&view).setTolerance2d(odGeGlobalTolerance.pointTolerance());
  if (region.isPointInRegion3dEnabled()) ind.setTolerance3d(odGeGlobalTolerance);
  auto inside = [&](int d, double dParam, double eParam) {
    const OdGePoint2d uv = d == 0 ? OdGePoint2d(dParam, eParam) : OdGePoint2d(eParam, dParam);
    try {
      return ind.classifyPoint(uv) == 0;
    } catch (const OdError&) {
      return false;  // a region the indicator cannot read keeps its boundary box
    }
  };
  bool wraps[2] = {false, false};
  for (int d = 0; d < 2; ++d) {
    if (!closed[d] || !env[d].isBounded() || !(env[d].length() > 0.0)) continue;
    const int e = 1 - d;
    const double period = env[d].length();
    const double seam = seamCopyFrom(env[d].lowerBound(), period, lo[d]);
    const bool boxReachesSeam = seam <= hi[d];
    const double gapTol = 1e-9 * std::max(1.0, std::fabs(lo[e]) + std::fabs(hi[e]));
    if (closed[e] && env[e].isBounded()) {
      const double eperiod = env[e].length();
      const double rest = eperiod - (hi[e] - lo[e]);
      if (rest > gapTol && inside(d, seam, hi[e] + 0.5 * rest)) {
        hi[e] = lo[e] + eperiod;
        wraps[d] = true;
      }
    } else {
      if (env[e].isBoundedBelow() && env[e].lowerBound() < lo[e] - gapTol &&
          inside(d, seam, 0.5 * (env[e].lowerBound() + lo[e]))) {
        lo[e] = env[e].lowerBound();
        wraps[d] = true;
      }
      if (env[e].isBoundedAbove() && env[e].upperBound() > hi[e] + gapTol &&
          inside(d, seam, 0.5 * (env[e].upperBound() + hi[e]))) {
        hi[e] = env[e].upperBound();
        wraps[d] = true;
      }
    }
    if (!wraps[d] && !boxReachesSeam) {
      for (int i = 0; i < 9 && !wraps[d]; ++i)
        if (inside(d, seam, lo[e] + (hi[e] - lo[e]) * (i + 0.5) / 9.0)) wraps[d] = true;
    }
  }
  for (int d = 0; d < 2; ++d) {
    if (!wraps[d]) continue;
    const double period = env[d].length();
    if (hi[d] - lo[d] >= period) continue;
    // A whole period: the envelope's when the box lies in it.
    if (lo[d] >= env[d].lowerBound() && hi[d] <= env[d].upperBound()) {
      lo[d] = env[d].lowerBound();
      hi[d] = env[d].upperBound();
    } else {
      hi[d] = lo[d] + period;
    }
  }
  for (int d = 0; d < 2; ++d) box.intervals[d] = OdGeInterval(lo[d], hi[d]);
}

// The box moved by whole periods into the envelope in each closed direction
// (the whole period where it reaches across the envelope's end).
OdGeUvBox boxInEnvelope(const OdGeSurfaceAccess* surface, const OdGeUvBox& box) {
  OdGeUvBox out = box;
  if (!surface || !box.isBounded()) return out;
  OdGeInterval env[2];
  surface->getEnvelope(env[0], env[1]);
  const bool closed[2] = {surface->isClosedInU(odGeGlobalTolerance), surface->isClosedInV(odGeGlobalTolerance)};
  for (int d = 0; d < 2; ++d) {
    if (!closed[d] || !env[d].isBounded() || !(env[d].length() > 0.0)) continue;
    const double period = env[d].length(), start = env[d].lowerBound();
    double lo = box.intervals[d].lowerBound(), hi = box.intervals[d].upperBound();
    const double tol = 1e-9 * std::max(1.0, std::fabs(start) + period);
    // The copy whose lower end lies in [start, start + period).
    const double k = std::floor((lo + tol - start) / period);
    if (std::isfinite(k) && std::fabs(k) < 1073741824.0) {
      lo -= k * period;
      hi -= k * period;
    }
    if (hi - lo >= period - tol || hi > start + period + tol) {
      lo = start;
      hi = start + period;
    }
    out.intervals[d] = OdGeInterval(lo, hi);
  }
  return out;
}

}  // namespace

void OdGeRegionInterface::getUvBox(OdGeUvBox& box, OdGeUvBox* second) const {
  const OdGeExtents2d e = getExtents2d();
  box = OdGeUvBox();
  if (e.isValidExtents()) {
    box.intervals[0] = OdGeInterval(e.minPoint().x, e.maxPoint().x);
    box.intervals[1] = OdGeInterval(e.minPoint().y, e.maxPoint().y);
  }
  const OdGeSurfaceAccess* surf = nullptr;
  int loops = 0;
  getRegionProps(surf, loops);
  if (surf && box.isBounded() && loops > 0) widenAcrossSeams(*this, *surf, box);
  box.intervals[0].setTolerance(1e-12);
  box.intervals[1].setTolerance(1e-12);
  if (second) {
    *second = boxInEnvelope(surf, box);
    second->intervals[0].setTolerance(1e-12);
    second->intervals[1].setTolerance(1e-12);
  }
}

namespace {

// Curves whose own extents over a range hold the whole piece: the ends of
// lines, the closed forms of circular and elliptical arcs, the control net of
// NURBS curves and the vertices of polylines (other curves sample).
bool curveHasBoundingExtents(const OdGeCurve3d* c) {
  const OdGeEntity3dImpl* impl = c ? c->impl() : nullptr;
  return dynamic_cast<const OdGeLinearEnt3dImpl*>(impl) || dynamic_cast<const OdGeCircArc3dImpl*>(impl) ||
         dynamic_cast<const OdGeEllipArc3dImpl*>(impl) || dynamic_cast<const OdGeNurbCurve3dImpl*>(impl) ||
         dynamic_cast<const OdGePolyline3dImpl*>(impl);
}

// Surface kinds whose own extents over a parameter box hold the whole patch:
// closed forms (spheres, tori, cylinders, cones, planes), the control net of
// the part (NURBS), and revolved surfaces whose profile's extents hold the
// profile (for each angle the point is an affine image of the profile point's
// distance and height, so the corners of their box, turned through the range's
// ends and the angles where a coordinate of the turning direction is
// extreme, bound the patch).
bool hasBoundingExtents(const OdGeSurfaceImpl& s) {
  if (const auto* revolved = dynamic_cast<const OdGeRevolvedSurfaceImpl*>(&s))
    return curveHasBoundingExtents(revolved->profile());
  return dynamic_cast<const OdGeSphereImpl*>(&s) || dynamic_cast<const OdGeTorusImpl*>(&s) ||
         dynamic_cast<const OdGeRuledAnalyticImpl*>(&s) || dynamic_cast<const OdGePlanarEntImpl*>(&s) ||
         dynamic_cast<const OdGeNurbSurfaceImpl*>(&s);
}

// The surface's own extents of its patch over uv, under matrix: those of a
// moved copy when the matrix is a rotation, translation and uniform scale
// that keeps the parametrisation (checked at the box's middle), else the
// corners of the plain box moved. Invalid when the surface gives none.
OdGeExtents3d boundingPatchExtents(const OdGeSurfaceImpl& s, const OdGeUvBox& uv, const OdGeMatrix3d* matrix) {
  try {
    const OdGeExtents3d plain = s.getGeomExtents(uv);
    if (!matrix || !plain.isValidExtents()) return plain;
    if (matrix->isUniScaledOrtho() && matrix->det() > 0.0) {
      std::unique_ptr<OdGeEntity3dImpl> c(s.copy());
      if (auto* moved = dynamic_cast<OdGeSurfaceImpl*>(c.get())) {
        moved->transformBy(*matrix);
        const OdGePoint2d mid(0.5 * (uv.intervals[0].lowerBound() + uv.intervals[0].upperBound()),
                              0.5 * (uv.intervals[1].lowerBound() + uv.intervals[1].upperBound()));
        const double size = plain.minPoint().distanceTo(plain.maxPoint());
        if (keepsParameters(s.evalPoint(mid), moved->evalPoint(mid), *matrix, size)) {
          const OdGeExtents3d ext = moved->getGeomExtents(uv);
          if (ext.isValidExtents()) return ext;
        }
      }
    }
    return transformedCorners(plain, *matrix);
  } catch (const OdError&) {
    return OdGeExtents3d();
  }
}

// The patch of any surface over uv: a 17 x 17 grid of points and the cell
// middles, widened by half a cell's parameter steps times the largest first
// derivatives seen (with a quarter more), so that points between the samples
// stay inside for surfaces whose derivatives vary slowly over a cell.
OdGeExtents3d sampledPatchExtents(const OdGeSurfaceAccess& s, const OdGeUvBox& uv, const OdGeMatrix3d* matrix) {
  const int n = 16;
  const double u0 = uv.intervals[0].lowerBound(), u1 = uv.intervals[0].upperBound();
  const double v0 = uv.intervals[1].lowerBound(), v1 = uv.intervals[1].upperBound();
  const double hu = (u1 - u0) / n, hv = (v1 - v0) / n;
  OdGeExtents3d box;
  double mu = 0.0, mv = 0.0;
  auto sample = [&](double u, double v) {
    OdGeVector3d du, dv;
    OdGePoint3d q = s.evaluate(OdGePoint2d(u, v), &du, &dv);
    if (matrix) q.transformBy(*matrix);
    box.addPoint(q);
    mu = std::max(mu, du.length());
    mv = std::max(mv, dv.length());
  };
  for (int a = 0; a <= n; ++a)
    for (int b = 0; b <= n; ++b) {
      sample(u0 + (u1 - u0) * a / n, v0 + (v1 - v0) * b / n);
      if (a < n && b < n) sample(u0 + (u1 - u0) * (a + 0.5) / n, v0 + (v1 - v0) * (b + 0.5) / n);
    }
  const double margin = 1.25 * 0.5 * (hu * mu + hv * mv) * (matrix ? matrix->scale() : 1.0);
  if (box.isValidExtents() && margin > 0.0 && std::isfinite(margin)) {
    box.expandBy(OdGeVector3d(margin, margin, margin));
    box.expandBy(OdGeVector3d(-margin, -margin, -margin));
  }
  return box;
}

}  // namespace

OdGeExtents3d OdGeRegionInterface::getGeomExtents(const OdGeMatrix3d* matrix) const {
  const OdGeSurfaceAccess* surf = nullptr;
  int loops = 0;
  getRegionProps(surf, loops);
  OdGeUvBox uv;
  getUvBox(uv);
  OdGeExtents3d box = getBoundaryExtents(matrix);
  if (!uv.isBounded()) return box;
  OdGeExtents3d patch;
  if (!surf) {
    // The xy plane: the box's corners bound the rectangle exactly.
    OdGeExtents3d rect;
    rect.addPoint(OdGePoint3d(uv.intervals[0].lowerBound(), uv.intervals[1].lowerBound(), 0.0));
    rect.addPoint(OdGePoint3d(uv.intervals[0].upperBound(), uv.intervals[1].upperBound(), 0.0));
    patch = matrix ? transformedCorners(rect, *matrix) : rect;
  } else {
    const auto* implAccess = dynamic_cast<const OdGeSurfaceImplAccess*>(surf);
    if (implAccess && hasBoundingExtents(implAccess->surfaceImpl()))
      patch = boundingPatchExtents(implAccess->surfaceImpl(), uv, matrix);
    if (!patch.isValidExtents()) patch = sampledPatchExtents(*surf, uv, matrix);
  }
  if (patch.isValidExtents()) box.addExt(patch);
  return box;
}

double OdGeRegionInterface::getParamArea(double tol) const {
  const OdGeSurfaceAccess* surf = nullptr;
  int loops = 0;
  getRegionProps(surf, loops);
  double sum = 0.0;
  for (int p = 0; p < loops; ++p) sum += getLoopParamArea(loopIndex(p), tol);
  return sum;
}

double OdGeRegionInterface::getLoopParamArea(int loop, double tol) const {
  bool loopRev = false;
  int m = 0;
  getLoopProps(loop, loopRev, m);
  double area = 0.0;
  for (int e = 0; e < m; ++e) {
    const OdGeRegionCurve2d* c = nullptr;
    double r[2] = {0, 0};
    bool rev = false;
    OdGeVector2d disp;
    getCurveProps2d(loop, e, c, r, rev, disp);
    if (!c || !(std::fabs(r[0]) <= kBigRange && std::fabs(r[1]) <= kBigRange)) continue;
    double a = 0.0;
    if (c->type() == OdGe::kLineSeg2d || c->type() == OdGe::kLine2d) {
      const OdGePoint2d p0 = c->evalPoint(r[0]) + disp, p1 = c->evalPoint(r[1]) + disp;
      a = 0.5 * (p0.x * p1.y - p1.x * p0.y);
    } else {
      a = kronrod(*c, disp, r[0], r[1], tol > 0.0 ? tol : 1e-10, 0);
    }
    area += rev ? -a : a;
  }
  return loopRev ? -area : area;
}

bool OdGeRegionInterface::isLoopOfEdgePairs(int loop) const {
  bool loopRev = false;
  int m = 0;
  getLoopProps(loop, loopRev, m);
  if (m % 2 != 0) return false;
  std::vector<const OdGeCurve3dImpl*> curves(m);
  std::vector<std::pair<double, double>> ranges(m);
  for (int e = 0; e < m; ++e) {
    double r[2] = {0, 0};
    bool rev = false;
    getCurveProps3d(loop, e, curves[e], r, rev, nullptr);
    ranges[e] = {r[0], r[1]};
  }
  std::vector<bool> used(m, false);
  for (int e = 0; e < m; ++e) {
    if (used[e]) continue;
    int partner = -1;
    for (int f = e + 1; f < m && partner < 0; ++f)
      if (!used[f] && curves[f] == curves[e] && ranges[f] == ranges[e]) partner = f;
    if (partner < 0) return false;
    used[e] = used[partner] = true;
  }
  return true;
}

// ------------------------------------------------------------------ stored region: builders and caches

OdGeRegion::OdGeRegion() = default;
OdGeRegion::~OdGeRegion() = default;

void OdGeRegion::assemble(const OdGeTolerance& tol) {
  if (assembled || !surface) return;
  odGeAssembleRegion(*this, tol);
  assembled = true;
}

void OdGeRegion::getUvBox(OdGeUvBox& box, OdGeUvBox* second) const {
  if (!cachedUvBox.isBounded()) OdGeRegionInterface::getUvBox(cachedUvBox, second);
  box = cachedUvBox;
}

OdGeExtents3d OdGeRegion::getGeomExtents(const OdGeMatrix3d* matrix) const {
  if (matrix) return OdGeRegionInterface::getGeomExtents(matrix);
  if (!cachedExtents.isValidExtents()) cachedExtents = OdGeRegionInterface::getGeomExtents(nullptr);
  return cachedExtents;
}

void OdGeRegion::initFrom(const OdGeRegionInterface& source, bool copyGeometry) {
  if (&source == this) return;
  const OdGeSurfaceAccess* s = nullptr;
  int n = 0;
  source.getRegionProps(s, n);
  pointInRegion3d = source.isPointInRegion3dEnabled();
  // The surface: a copy the region owns when geometry is copied and the
  // surface is read through an implementation object; otherwise the
  // source's (an adapter the source keeps is shared, so that it lives as
  // long as this region).
  const auto* sourceRegion = dynamic_cast<const OdGeRegion*>(&source);
  const auto* implAccess = dynamic_cast<const OdGeSurfaceImplAccess*>(s);
  bool copiedSurface = false;
  if (copyGeometry && implAccess) {
    std::unique_ptr<OdGeEntity3dImpl> c(implAccess->surfaceImpl().copy());
    if (auto* copiedImpl = dynamic_cast<OdGeSurfaceImpl*>(c.get())) {
      c.release();
      std::unique_ptr<OdGeSurface> copied(odGeWrapSurface(copiedImpl));
      surfaceAdapter = std::make_shared<OdGeSurfaceImplAccess>(*copiedImpl);
      ownedSurface = std::move(copied);
      s = surfaceAdapter.get();
      copiedSurface = true;
    }
  }
  if (!copiedSurface && sourceRegion && sourceRegion->surfaceAdapter && s == sourceRegion->surfaceAdapter.get()) {
    surfaceAdapter = sourceRegion->surfaceAdapter;
  }
  surface = s;
  loopReversed.assign(n, false);
  curves2d.assign(n, {});
  ranges2d.assign(n, {});
  reversed2d.assign(n, {});
  displacements2d.assign(n, {});
  curves3d.assign(n, {});
  ranges3d.assign(n, {});
  reversed3d.assign(n, {});
  curveTolerances.assign(n, {});
  vertexPoints.assign(n, {});
  vertexTolerances.assign(n, {});
  bool any3d = false;
  for (int p = 0; p < n; ++p) {
    const int k = source.loopIndex(p);
    bool rev = false;
    int m = 0;
    source.getLoopProps(k, rev, m);
    loopReversed[p] = rev;
    curves2d[p].assign(m, nullptr);
    ranges2d[p].assign(m, {0.0, 0.0});
    reversed2d[p].assign(m, false);
    displacements2d[p].assign(m, OdGeVector2d(0, 0));
    curves3d[p].assign(m, nullptr);
    ranges3d[p].assign(m, {0.0, 0.0});
    reversed3d[p].assign(m, false);
    curveTolerances[p].assign(m, 0.0);
    vertexPoints[p].assign(m, OdGePoint3d());
    vertexTolerances[p].assign(m, 0.0);
    for (int j = 0; j < m; ++j) {
      const OdGeRegionCurve2d* c2 = nullptr;
      double r[2] = {0, 0};
      bool rv = false;
      OdGeVector2d disp;
      source.getCurveProps2d(k, j, c2, r, rv, disp);
      if (copyGeometry && c2) {
        if (OdGeRegionCurve2d* c = c2->copy()) {
          ownedCurves2d.emplace_back(c);
          c2 = c;
        }
      }
      curves2d[p][j] = c2;
      ranges2d[p][j] = {r[0], r[1]};
      reversed2d[p][j] = rv;
      displacements2d[p][j] = disp;

      const OdGeCurve3dImpl* c3 = nullptr;
      double tol = 0.0;
      try {
        source.getCurveProps3d(k, j, c3, r, rv, &tol);
      } catch (const OdError& e) {
        // A source without model-space data.
        if (e.code() != eNotImplementedYet) throw;
        c3 = nullptr;
        r[0] = ranges2d[p][j].first;
        r[1] = ranges2d[p][j].second;
        rv = reversed2d[p][j];
      }
      if (copyGeometry && c3) {
        if (auto* c = dynamic_cast<OdGeCurve3dImpl*>(c3->copy())) {
          ownedCurves3d.emplace_back(c);
          c3 = c;
        }
      }
      any3d = any3d || c3 != nullptr;
      curves3d[p][j] = c3;
      ranges3d[p][j] = {r[0], r[1]};
      reversed3d[p][j] = rv;
      curveTolerances[p][j] = tol;
      double vt = 0.0;
      source.getVertexProps3d(k, j, vertexPoints[p][j], &vt);
      vertexTolerances[p][j] = vt;
    }
  }
  if (!any3d) {
    curves3d.clear();
    ranges3d.clear();
    reversed3d.clear();
  }
}

std::unique_ptr<OdGeRegion> OdGeRegion::createFrom(const OdGeRegionInterface* source, bool copyGeometry) {
  if (!source) return nullptr;
  std::unique_ptr<OdGeRegion> r(new OdGeRegion());
  r->initFrom(*source, copyGeometry);
  return r;
}

namespace {

// A stored range as an interval: a side beyond ±1e99 is open.
OdGeInterval intervalOfRange(double lo, double hi) {
  const bool below = lo > -1e99, above = hi < 1e99;
  OdGeInterval iv;
  if (below && above)
    iv = OdGeInterval(lo, hi);
  else if (below)
    iv = OdGeInterval(true, lo);
  else if (above)
    iv = OdGeInterval(false, hi);
  iv.setTolerance(1e-12);
  return iv;
}

// An edge's 2d curve moved by its displacement traces the same points on a
// surface known only through its access interface and on an implementation
// object: nine points of the range (open sides taken one unit beyond the
// other end) agree within the point tolerance (relative to their size).
bool tracesAlike(const OdGeRegionCurve2d& curve, double lo, double hi, const OdGeVector2d& shift,
                 const OdGeSurfaceAccess& from, const OdGeSurfaceImpl& to, double tol) {
  if (!(lo > -1e99)) lo = (hi < 1e99 ? hi : 1.0) - 1.0;
  if (!(hi < 1e99)) hi = lo + 1.0;
  for (int i = 0; i <= 8; ++i) {
    const OdGePoint2d uv = curve.evalPoint(lo + (hi - lo) * i / 8.0) + shift;
    const OdGePoint3d a = from.evaluate(uv, nullptr, nullptr), b = to.evalPoint(uv);
    const double size = std::max(a.asVector().length(), b.asVector().length());
    if (!(a.distanceTo(b) <= std::max(tol, 1e-12 * size))) return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<OdGeRegion> OdGeRegion::createOnSurface(const OdGeRegionInterface* source, OdGeSurface* newSurface,
                                                        bool ownSurface, const OdGeTolerance& tol) {
  if (!newSurface) return nullptr;
  std::unique_ptr<OdGeSurface> owned(ownSurface ? newSurface : nullptr);
  if (!source) return nullptr;
  const auto* surfaceImpl = dynamic_cast<const OdGeSurfaceImpl*>(newSurface->impl());
  if (!surfaceImpl) return nullptr;
  // The source's 2d curves are in the parameters of the source's surface:
  // edges known only by them are traced there, on the new surface only when
  // the source has none.
  const OdGeSurfaceAccess* sourceSurface = nullptr;
  int sourceLoops = 0;
  source->getRegionProps(sourceSurface, sourceLoops);
  const auto* sourceAccess = dynamic_cast<const OdGeSurfaceImplAccess*>(sourceSurface);
  const OdGeSurfaceImpl& traceSurface = sourceAccess ? sourceAccess->surfaceImpl() : *surfaceImpl;
  auto region = std::make_unique<OdGeRegion>();
  region->initFrom(*source, false);
  region->ownedSurface = std::move(owned);
  region->surfaceAdapter = std::make_shared<OdGeSurfaceImplAccess>(*surfaceImpl);
  region->surface = region->surfaceAdapter.get();
  region->assembled = false;
  const int loops = static_cast<int>(region->curves2d.size());
  for (int p = 0; p < loops; ++p) {
    const int edges = static_cast<int>(region->curves2d[p].size());
    for (int j = 0; j < edges; ++j) {
      const OdGeCurve3dImpl* c3 = nullptr;
      double range[2] = {0, 0};
      bool reversed = false;
      // Without a 3d curve this gives the 2d range and reversed flag.
      region->getCurveProps3d(p, j, c3, range, reversed, nullptr);
      std::unique_ptr<OdGeCurve3d> curve;
      if (c3) {
        curve.reset(odGeWrapCurve3d(static_cast<OdGeCurve3dImpl*>(c3->copy())));
      } else {
        const OdGeRegionCurve2d* c2 = nullptr;
        double range2d[2] = {0, 0};
        bool reversed2d = false;
        OdGeVector2d shift;
        region->getCurveProps2d(p, j, c2, range2d, reversed2d, shift);
        const auto* edge2d = dynamic_cast<const OdGeRegionPublicCurve2d*>(c2);
        const auto* impl2d = edge2d ? dynamic_cast<const OdGeCurve2dImpl*>(edge2d->curve().impl()) : nullptr;
        // A surface seen only through its access interface: its parameters
        // must be the new surface's along the edge.
        if (impl2d && sourceSurface && !sourceAccess &&
            !tracesAlike(*c2, range[0], range[1], shift, *sourceSurface, *surfaceImpl, tol.pointTolerance()))
          impl2d = nullptr;
        if (impl2d) {
          // The curve moved by the edge's displacement (a translation keeps
          // its parameter).
          std::unique_ptr<OdGeEntity2dImpl> moved;
          if (shift.x != 0.0 || shift.y != 0.0) {
            moved.reset(impl2d->copy());
            auto* movedCurve = dynamic_cast<OdGeCurve2dImpl*>(moved.get());
            if (!movedCurve) return nullptr;
            movedCurve->transformBy(OdGeMatrix2d::translation(shift));
            impl2d = movedCurve;
          }
          curve.reset(odGeWrapCurve3d(new OdGeSurfaceCurve2dTo3dImpl(*impl2d, traceSurface)));
        }
      }
      if (!curve || !curve->impl()) return nullptr;
      OdGeCurve2d* projected = nullptr;
      OdGeInterval range2d;
      bool ok = false;
      try {
        ok = odGeProjectCurveOnSurface(*curve, intervalOfRange(range[0], range[1]), *newSurface, projected, range2d,
                                       tol, kOdGeProjParametrize);
      } catch (const OdError&) {
        ok = false;
      }
      std::unique_ptr<OdGeCurve2d> projectedOwned(projected);
      if (!ok || !projectedOwned) return nullptr;
      auto edgeCurve = std::make_unique<OdGeRegionPublicCurve2d>(std::move(projectedOwned));
      region->curves2d[p][j] = edgeCurve.get();
      region->ownedCurves2d.push_back(std::move(edgeCurve));
      region->ranges2d[p][j] = {range2d.isBoundedBelow() ? range2d.lowerBound() : -1e100,
                                range2d.isBoundedAbove() ? range2d.upperBound() : 1e100};
      region->reversed2d[p][j] = reversed;
      // The source's displacement moved the old curve by the old surface's
      // periods; the projection is already where it belongs.
      region->displacements2d[p][j] = OdGeVector2d(0, 0);
    }
  }
  return region;
}
