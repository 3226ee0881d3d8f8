// Stored regions and the 2d curves of their edges.
#include "regions/OdGeRegion.h"

#include <algorithm>
#include <cmath>

#include "OdError.h"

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
