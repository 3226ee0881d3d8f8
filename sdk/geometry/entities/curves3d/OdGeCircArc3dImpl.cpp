#include "sdk/geometry/entities/curves3d/internal/OdGeCircArc3dImpl.h"

#include <algorithm>
#include <cmath>

#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/base/internal/OdGeIntersectKernels.h"

namespace {

OdGeVector3d normalizedAbove(const OdGeVector3d& v, double threshold) {
  const double len = v.length();
  if (!(len > threshold)) return v;
  return v / len;
}

}  // namespace

OdGeVector3d odGeArbitraryRefVec(const OdGeVector3d& normal) {
  const OdGeVector3d n = normalizedAbove(normal, 0.0);
  if (n.lengthSqrd() == 0.0) return OdGeVector3d();
  const double lim = 1.0 / 64.0;
  const OdGeVector3d v = (std::fabs(n.x) < lim && std::fabs(n.y) < lim) ? OdGeVector3d::kYAxis.crossProduct(n)
                                                                        : OdGeVector3d::kZAxis.crossProduct(n);
  return normalizedAbove(v, 0.0);
}

OdGeCircArc3dImpl& OdGeCircArc3dImpl::set(const OdGePoint3d& centre, const OdGeVector3d& normal,
                                          const OdGeVector3d& refVec, double radius, double startAng, double endAng,
                                          bool keepSigns) {
  OdGeVector3d v = refVec;
  OdGeVector3d minor = normal.crossProduct(v);
  if (!(minor.length() > 1e-12) && normal.length() > 1e-12) {
    // A reference vector along the normal spans no plane: take the
    // perpendicular of the normal instead of collapsing the circle.
    v = odGeArbitraryRefVec(normal);
    minor = normalizedAbove(normal, 0.0).crossProduct(v);
  }
  setArc(centre, v, minor, radius, radius, startAng, endAng, keepSigns);
  return *this;
}

OdGeCircArc3dImpl& OdGeCircArc3dImpl::setCircle(const OdGePoint3d& centre, const OdGeVector3d& normal, double radius,
                                                bool keepSign) {
  m_center = centre;
  const double len = normal.length();
  const bool zeroNormal = !(len > 1e-12) || !std::isfinite(len);
  if (zeroNormal) {
    m_majorAxis = OdGeVector3d();
    m_minorAxis = OdGeVector3d();
  } else {
    const OdGeVector3d n = normal / len;
    m_majorAxis = odGeArbitraryRefVec(n);
    m_minorAxis = n.crossProduct(m_majorAxis);
  }
  m_minorRadius = keepSign ? radius : std::fabs(radius);
  m_paramToAngle = 0.0;
  m_startParam = 0.0;
  m_endParam = kOdGe2Pi;
  if (zeroNormal) odGeErrorFunc(eInvalidInput);
  return *this;
}

void OdGeCircArc3dImpl::setAxes(const OdGeVector3d& normal, const OdGeVector3d& refVec) {
  m_majorAxis = normalizedAbove(refVec, 1e-12);
  m_minorAxis = normalizedAbove(normal.crossProduct(refVec), 1e-12);
}

double OdGeCircArc3dImpl::paramOfPoint(const OdGePoint3d& point, const OdGeTolerance& tol) const {
  const OdGeVector3d n = normal();
  const double nlen = n.length();
  if (!(nlen > 0.0) || !(m_majorAxis.lengthSqrd() > 0.0)) return 0.0;
  const OdGeVector3d un = n / nlen;
  const OdGeVector3d d = point - m_center;
  const OdGeVector3d w = d - un * d.dotProduct(un);
  if (w.isZeroLength(tol)) return 0.0;
  double a = m_majorAxis.angleTo(w);
  if (m_majorAxis.crossProduct(w).dotProduct(n) < -1e-10) a = kOdGe2Pi - a;
  return foldIntoRange(a - m_paramToAngle);
}

OdGePoint3d OdGeCircArc3dImpl::closestPointTo(const OdGeEntity3d*, const OdGePoint3d& point, double* param,
                                              const OdGeInterval* range, const OdGeTolerance& tol) const {
  OdGeInterval own;
  if (!range) {
    getInterval(own);
    range = &own;
  }
  double t = paramOfPoint(point, tol);
  const double c = (range->lowerBound() + range->upperBound()) / 2.0;
  if (std::isfinite(t) && std::isfinite(c)) t = odGePeriodicReduce(t, c, kOdGe2Pi);
  if (range->isBoundedAbove() && t >= range->upperBound()) t = range->upperBound();
  if (range->isBoundedBelow() && t <= range->lowerBound()) t = range->lowerBound();
  if (param) *param = t;
  return evalPoint(t);
}

OdGePoint3d OdGeCircArc3dImpl::closestPointTo(const OdGeEntity3d* owner, const OdGePoint3d& point,
                                              const OdGeTolerance& tol) const {
  return closestPointTo(owner, point, nullptr, nullptr, tol);
}

double OdGeCircArc3dImpl::lengthBetween(double fromParam, double toParam, double) const {
  return (toParam - fromParam) * m_minorRadius;
}

double OdGeCircArc3dImpl::paramAtLength(double datumParam, double length, bool forward, double) const {
  // A circle of no radius has no length to move along.
  if (m_minorRadius == 0.0) return datumParam;
  return forward ? datumParam + length / m_minorRadius : datumParam - length / m_minorRadius;
}

void OdGeCircArc3dImpl::appendSamplePoints(double from, double to, double deviation, OdGePoint3dArray& points,
                                           OdGeDoubleArray* params) const {
  const double sweep = to - from;
  if (!std::isfinite(sweep) || !std::isfinite(from)) return;
  const double r = m_minorRadius;
  double n = 0.0;
  if (r != 0.0) {
    if (std::isnan(deviation)) deviation = 0.0;
    const double v = deviation / r;
    double step;
    if (v <= 0.0)
      step = kOdGePi / 16.0;
    else if (v < 5e-6)
      step = kOdGe2Pi / 1000.0;
    else if (1.0 - v <= -1.0)
      step = kOdGePi / 2.0;
    else
      step = std::min(kOdGePi / 4.0, 2.0 * std::acos(1.0 - v));
    // Sweeps of many turns repeat the same points: refuse them rather than
    // produce billions of points.
    if (std::fabs(sweep) > kMaxSampledTurns * kOdGe2Pi) return;
    n = std::ceil(std::fabs(sweep) / step);
  }
  const long long count = static_cast<long long>(n);
  appendByRecurrence(from, count > 0 ? sweep / static_cast<double>(count) : 0.0, count, points, params);
}

OdGeCircArc3dImpl& OdGeCircArc3dImpl::joinWith(const OdGeCircArc3dImpl& other, const OdGeTolerance& tol) {
  const double r = m_minorRadius, r2 = other.m_minorRadius;
  OdGePoint3d thisStart, thisEnd, otherStart, otherEnd;
  hasStartPoint(thisStart);
  hasEndPoint(thisEnd);
  other.hasStartPoint(otherStart);
  other.hasEndPoint(otherEnd);
  bool ok = m_center.isEqualTo(other.m_center, tol) && normal().isCodirectionalTo(other.normal(), tol) &&
            std::fabs(r - r2) <= tol.vectorTolerance() && thisEnd.isEqualTo(otherStart, tol);
  if (ok && !thisStart.isEqualTo(otherEnd, tol) && !isClosed(tol)) {
    if (isOnPoint(otherEnd, tol) && !otherEnd.isEqualTo(thisEnd)) ok = false;
    if (ok && other.isOnPoint(thisStart, tol) && !thisStart.isEqualTo(otherStart)) ok = false;
  }
  if (!ok) {
    odGeErrorFunc(eInvalidInput);
    return *this;
  }
  const double start = m_startParam + m_paramToAngle;
  double end = m_endParam + m_paramToAngle + (other.m_endParam - other.m_startParam);
  if (end - start > kOdGe2Pi + tol.vectorTolerance()) end = start + kOdGe2Pi;
  setAngles(start, end);
  return *this;
}

OdGeExtents3d OdGeCircArc3dImpl::getExactExtents() const {
  if (std::fabs(m_minorRadius) > 1e-10) return EllipImpl<OdGeCurve3dImpl>::getExactExtents();
  OdGeExtents3d ext;
  ext.set(m_center, m_center);
  return ext;
}

bool OdGeCircArc3dImpl::tangentWithStatus(const OdGePoint3d& point, OdGeLine3dImpl& line, const OdGeTolerance& tol,
                                          int& status) const {
  const double d = point.distanceTo(m_center);
  const double r = m_minorRadius;
  if (!(std::fabs(d - r) <= tol.pointTolerance())) {
    status = r > d ? 11 : 9;
    return false;
  }
  const OdGeVector3d n = normalizedAbove(normal(), 0.0);
  line.setFromPointVector(point, n.crossProduct(point - m_center));
  status = 10;
  return true;
}

bool OdGeCircArc3dImpl::tangent(const OdGePoint3d& point, OdGeLine3dImpl& line, const OdGeTolerance& tol) const {
  int status = 0;
  return tangentWithStatus(point, line, tol, status);
}

OdGeCircArc3dImpl& OdGeCircArc3dImpl::setThroughPointsWithStatus(const OdGePoint3d& p1, const OdGePoint3d& p2,
                                                                 const OdGePoint3d& p3, int& status) {
  status = 8;
  const OdGeVector3d nRaw = (p2 - p1).crossProduct(p3 - p2);
  const double nLen = nRaw.length();
  if (!(nLen > 1e-10) || !std::isfinite(nLen)) return *this;
  const OdGeVector3d n = nRaw / nLen;
  // Plane frame by the arbitrary-axis rule. Plane coordinates are taken
  // relative to p1 (the same rotation, without the loss of digits of points
  // far from the origin).
  const OdGeVector3d X = odGeArbitraryRefVec(n);
  const OdGeVector3d Y = n.crossProduct(X);
  const OdGeVector3d v2 = p2 - p1, v3 = p3 - p1;
  const double x1 = 0.0, y1 = 0.0;
  const double x2 = v2.dotProduct(X), y2 = v2.dotProduct(Y);
  const double x3 = v3.dotProduct(X), y3 = v3.dotProduct(Y);

  // Meeting point of the perpendicular bisectors, relative to p1.
  const double ax = x2 - x1, ay = y2 - y1, bx = x3 - x1, by = y3 - y1;
  const double det = ax * by - ay * bx;
  if (det == 0.0) return *this;
  const double aa = ax * ax + ay * ay, bb = bx * bx + by * by;
  const double cx = (by * aa - ay * bb) / (2.0 * det);
  const double cy = (ax * bb - bx * aa) / (2.0 * det);
  const double radius = std::sqrt(cx * cx + cy * cy);
  if (!std::isfinite(cx) || !std::isfinite(cy) || !(radius > 0.0) || !std::isfinite(radius)) return *this;
  // Reference direction: from the centre to p1.
  const double rx = -cx / radius, ry = -cy / radius;
  // Counter-clockwise angle from the reference direction to a point, in [0, 2 pi).
  const auto ccwAngle = [&](double px, double py) {
    const double dx = px - (x1 + cx), dy = py - (y1 + cy);
    double a = std::atan2(rx * dy - ry * dx, rx * dx + ry * dy);
    if (a < 0.0) a += kOdGe2Pi;
    if (a >= kOdGe2Pi) a -= kOdGe2Pi;
    return a;
  };
  const double a2 = ccwAngle(x2, y2), a3 = ccwAngle(x3, y3);
  double mx = -ry, my = rx;  // the perpendicular a quarter turn counter-clockwise
  double endParam = a3;
  if (!(a2 < a3)) {
    // p2 is met first clockwise: run the other way round.
    mx = -mx;
    my = -my;
    endParam = kOdGe2Pi - a3;
    if (endParam >= kOdGe2Pi) endParam -= kOdGe2Pi;
  }
  const OdGePoint3d centre = p1 + X * cx + Y * cy;
  const OdGeVector3d major = X * rx + Y * ry;
  const OdGeVector3d minor = X * mx + Y * my;
  setArc(centre, major, minor, radius, radius, 0.0, endParam, false);
  status = 0;
  return *this;
}

OdGeCircArc3dImpl& OdGeCircArc3dImpl::setThroughPoints(const OdGePoint3d& p1, const OdGePoint3d& p2,
                                                       const OdGePoint3d& p3) {
  int status = 0;
  setThroughPointsWithStatus(p1, p2, p3, status);
  if (status != 0) odGeErrorFunc(eInvalidInput);
  return *this;
}

OdGeCircArc3dImpl& OdGeCircArc3dImpl::setThroughPointsOrFallback(const OdGePoint3d& p1, const OdGePoint3d& p2,
                                                                 const OdGePoint3d& p3) {
  int status = 0;
  setThroughPointsWithStatus(p1, p2, p3, status);
  if (status == 0) return *this;
  const auto diameter = [&](const OdGePoint3d& q) {
    const OdGeVector3d h = (p1 - q) / 2.0;
    const OdGeVector3d minor = odGeArbitraryRefVec(h).crossProduct(h);
    setArc(p1 - h, h, minor, h.length(), h.length(), 0.0, kOdGe2Pi, false);
  };
  if (!(p1 - p3).isZeroLength())
    diameter(p3);
  else if (!(p1 - p2).isZeroLength())
    diameter(p2);
  else
    *this = OdGeCircArc3dImpl();
  return *this;
}

bool OdGeCircArc3dImpl::intersectWith(const OdGeCircArc3dImpl& other, int& count, OdGePoint3d& p1, OdGePoint3d& p2,
                                      const OdGeTolerance& tol) const {
  count = 0;
  OdGePoint3d found[2];
  int n = 0;
  bool coincide = false;
  odGeIntersectCircles3d(m_center, m_majorAxis, m_minorAxis, normal(), m_minorRadius, other.m_center, other.m_majorAxis,
                         other.m_minorAxis, other.normal(), other.m_minorRadius, found, n, coincide, tol);
  OdGePoint3d kept[2];
  for (int i = 0; i < n && i < 2; ++i) {
    if (isOnPoint(found[i], tol) && other.isOnPoint(found[i], tol)) kept[count++] = found[i];
  }
  if (count > 0) p1 = kept[0];
  if (count > 1) p2 = kept[1];
  return count > 0;
}

namespace {

// Each end of either arc with its closest point on the other; the nearest
// pair wins.
void closestEndPair(const OdGeCircArc3dImpl& a, const OdGeCircArc3dImpl& b, double& ta, double& tb,
                    const OdGeTolerance& tol) {
  double best = HUGE_VAL;
  for (int side = 0; side < 2; ++side) {
    const OdGeCircArc3dImpl& from = side == 0 ? a : b;
    const OdGeCircArc3dImpl& to = side == 0 ? b : a;
    const double ends[2] = {from.startParam(), from.endParam()};
    for (double e : ends) {
      const OdGePoint3d p = from.evalPoint(e);
      double t = 0.0;
      const OdGePoint3d q = to.closestPointTo(nullptr, p, &t, nullptr, tol);
      const double d = p.distanceTo(q);
      if (d < best || best == HUGE_VAL) {
        best = d;
        ta = side == 0 ? e : t;
        tb = side == 0 ? t : e;
      }
    }
  }
}

bool insideInterval(const OdGeCircArc3dImpl& arc, double t) {
  OdGeInterval range;
  arc.getInterval(range);
  return range.contains(t);
}

}  // namespace

void OdGeCircArc3dImpl::getClosestPointToCurve(const OdGeEntity3d* owner, const OdGeCurve3dImpl& other,
                                               double& thisParam, double& otherParam, const OdGeTolerance& tol) const {
  if (other.isKindOf(OdGe::kLinearEnt3d)) {
    const OdGeLinearEnt3dImpl* line = dynamic_cast<const OdGeLinearEnt3dImpl*>(&other);
    if (line && closestToLinearInPlane(*line, thisParam, otherParam, tol)) return;
    OdGeCurve3dImpl::getClosestPointToCurve(owner, other, thisParam, otherParam, tol);
    return;
  }
  const OdGeCircArc3dImpl* o =
      other.isKindOf(OdGe::kCircArc3d) ? dynamic_cast<const OdGeCircArc3dImpl*>(&other) : nullptr;
  const OdGeVector3d n1 = normal(), n2 = o ? o->normal() : OdGeVector3d();
  const bool coplanar = o && !n1.isZeroLength(tol) && !n2.isZeroLength(tol) && n1.isParallelTo(n2, tol) &&
                        std::fabs((o->m_center - m_center).dotProduct(n1.normal())) <= tol.pointTolerance();
  if (!coplanar) {
    OdGeCurve3dImpl::getClosestPointToCurve(owner, other, thisParam, otherParam, tol);
    return;
  }
  if (m_center.isEqualTo(o->m_center, tol)) {
    closestEndPair(*this, *o, thisParam, otherParam, tol);
    return;
  }
  // Crossing circles: the last crossing found.
  OdGeCircArc3dImpl full1 = *this, full2 = *o;
  full1.m_startParam = 0.0;
  full1.m_endParam = kOdGe2Pi;
  full2.m_startParam = 0.0;
  full2.m_endParam = kOdGe2Pi;
  int count = 0;
  OdGePoint3d x1, x2;
  OdGePoint3d p, q;
  if (full1.intersectWith(full2, count, x1, x2, tol)) {
    p = q = count > 1 ? x2 : x1;
  } else {
    const OdGeVector3d u = (o->m_center - m_center).normal();
    const double r1 = m_minorRadius, r2 = o->m_minorRadius;
    p = m_center + u * r1;
    q = o->m_center - u * r2;
    if (p.distanceTo(o->m_center) < r2) p = m_center - u * r1;
    if (q.distanceTo(m_center) < r1) q = o->m_center + u * r2;
  }
  const double tp = paramOfPoint(p, tol), tq = o->paramOfPoint(q, tol);
  if (!insideInterval(*this, tp) || !insideInterval(*o, tq)) {
    closestEndPair(*this, *o, thisParam, otherParam, tol);
    return;
  }
  thisParam = tp;
  otherParam = tq;
}
