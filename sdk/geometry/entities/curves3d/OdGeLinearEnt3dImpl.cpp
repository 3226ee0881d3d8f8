#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeLineSeg2dImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGePlaneImpl.h"
#include "sdk/geometry/entities/common/internal/OdGePointEntImpl.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeRay2dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeRay3dImpl.h"

namespace {

OdGeVector3d unitOrSelf(const OdGeVector3d& v, double tol) {
  const double len = v.length();
  return len > tol ? v / len : v;
}

// Clamps t into the interval's bounded ends (upper first).
double clampInto(double t, const OdGeInterval& r) {
  if (r.isBoundedAbove() && t >= r.upperBound()) t = r.upperBound();
  if (r.isBoundedBelow() && t <= r.lowerBound()) t = r.lowerBound();
  return t;
}

}  // namespace

OdGeEntity3dImpl* OdGeLinearEnt3dImpl::copy() const {
  reportNotImplemented("OdGeLinearEnt3dImpl::copy");
  return nullptr;
}

bool OdGeLinearEnt3dImpl::isEqualTo(const OdGeEntity3dImpl& other, const OdGeTolerance& tol) const {
  if (other.type() != type()) return false;
  const auto& o = static_cast<const OdGeLinearEnt3dImpl&>(other);
  if (!m_point.isEqualTo(o.m_point, tol)) return false;
  for (unsigned c = 0; c < 3; ++c)
    if (!(std::fabs(m_direction[c] - o.m_direction[c]) <= tol.vectorTolerance())) return false;
  return true;
}

OdGeLinearEnt3dImpl& OdGeLinearEnt3dImpl::transformBy(const OdGeMatrix3d& m) {
  m_point.transformBy(m);
  m_direction.transformBy(m);
  return *this;
}

OdGeLinearEnt3dImpl& OdGeLinearEnt3dImpl::reverseParam() {
  m_direction = -m_direction;
  return *this;
}

OdGePoint3d OdGeLinearEnt3dImpl::closestPointTo(const OdGeEntity3d*, const OdGePoint3d& point, double* param,
                                                const OdGeInterval* range, const OdGeTolerance& tol) const {
  double t = 0.0;
  const OdGePoint3d r = projectPointWithParam(point, t, range, tol);
  if (param) *param = t;
  return r;
}

OdGePoint3d OdGeLinearEnt3dImpl::closestPointTo(const OdGeEntity3d* owner, const OdGePoint3d& point,
                                                const OdGeTolerance& tol) const {
  return closestPointTo(owner, point, nullptr, nullptr, tol);
}

void OdGeLinearEnt3dImpl::getClosestPointToCurve(const OdGeEntity3d* owner, const OdGeCurve3dImpl& other, double& t1,
                                                 double& t2, const OdGeTolerance& tol) const {
  if (!other.isKindOf(OdGe::kLinearEnt3d)) {
    OdGeCurve3dImpl::getClosestPointToCurve(owner, other, t1, t2, tol);
    return;
  }
  const auto& c = static_cast<const OdGeLinearEnt3dImpl&>(other);
  if (!m_direction.isZeroLength(tol) && !c.m_direction.isZeroLength(tol) && !isParallelTo(c, tol)) {
    const OdGeVector3d D1 = (m_point + m_direction) - m_point, D2 = (c.m_point + c.m_direction) - c.m_point;
    const OdGeVector3d W = c.m_point - m_point;
    const double a = D1.dotProduct(D1), b = D1.dotProduct(D2), cc = D2.dotProduct(D2);
    const double g = D1.dotProduct(W), e = D2.dotProduct(W);
    const double det = b * b - a * cc;
    if (std::fabs(det) >= 1e-16) {
      const double u1 = (b * e - cc * g) / det, u2 = (a * e - b * g) / det;
      OdGeInterval r1, r2;
      getInterval(r1);
      c.getInterval(r2);
      const double k1 = clampInto(u1, r1), k2 = clampInto(u2, r2);
      if (k1 == u1 && k2 == u2) {
        t1 = u1;
        t2 = u2;
        return;
      }
      const OdGePoint3d A = evalPoint(k1), B = c.evalPoint(k2);
      double s2 = 0.0, s1 = 0.0;
      const OdGePoint3d X = c.closestPointTo(nullptr, A, &s2, nullptr, tol);
      const OdGePoint3d Y = closestPointTo(nullptr, B, &s1, nullptr, tol);
      if (Y.distanceTo(B) > X.distanceTo(A)) {
        t1 = k1;
        t2 = s2;
      } else {
        t1 = s1;
        t2 = k2;
      }
      return;
    }
  }
  OdGePoint3d p1, p2;
  double a1 = 0.0, a2 = 0.0;
  if (odGeClosestEndPointPair(*this, c, p1, p2, a1, a2, tol)) {
    t1 = a1;
    t2 = a2;
    return;
  }
  if (!c.direction().isZeroLength()) {
    t1 = 0.0;
    c.closestPointTo(nullptr, m_point, &t2, nullptr, tol);
  } else {
    t2 = 0.0;
    closestPointTo(nullptr, c.m_point, &t1, nullptr, tol);
  }
}

OdGeBoundBlock3dImpl& OdGeLinearEnt3dImpl::boundBlockInRange(OdGeBoundBlock3dImpl& block,
                                                             const OdGeInterval& range) const {
  if (!range.isBounded()) throw OdError(eInfinite);
  const OdGePoint3d A = evalPoint(range.lowerBound()), B = evalPoint(range.upperBound());
  const OdGeVector3d V = B - A;
  const double len = V.length();
  if (!(len > 0.0)) {
    // A piece of no length: a small cube around its point.
    block.setFromCorners(A, A);
    block.swell(1e-8);
    block.setToBox(false);
    return block;
  }
  const OdGeVector3d N1 = unitOrSelf(V.perpVector(), 0.0);
  const OdGeVector3d N2 = unitOrSelf(V.crossProduct(N1), 0.0);
  const OdGePoint3d base = A - V * (1e-8 / len) - N1 * 1e-8 - N2 * 1e-8;
  block.setFromBaseAndSides(base, V * (1.0 + 2e-8 / len), N1 * 2e-8, N2 * 2e-8);
  return block;
}

OdGeBoundBlock3dImpl& OdGeLinearEnt3dImpl::orthoBoundBlockInRange(OdGeBoundBlock3dImpl& block,
                                                                  const OdGeInterval& range) const {
  if (!range.isBounded()) throw OdError(eInfinite);
  block.setFromCorners(evalPoint(range.lowerBound()), evalPoint(range.upperBound()));
  block.swell(1e-8);
  return block;
}

OdGeExtents3d& OdGeLinearEnt3dImpl::getGeomExtents(OdGeExtents3d& extents, const OdGeInterval& range,
                                                   const OdGeMatrix3d* matrix) const {
  OdGeInterval r = range;
  if (!r.isBounded()) getInterval(r);
  OdGePoint3d a = evalPoint(r.lowerBound()), b = evalPoint(r.upperBound());
  if (matrix) {
    a.transformBy(*matrix);
    b.transformBy(*matrix);
  }
  extents = OdGeExtents3d();
  extents.addPoint(a);
  extents.addPoint(b);
  return extents;
}

bool OdGeLinearEnt3dImpl::isOnAtParam(double, const OdGeTolerance&) const {
  reportNotImplemented("OdGeLinearEnt3dImpl::isOn");
  return false;
}

bool OdGeLinearEnt3dImpl::isOnWithParam(const OdGeEntity3d*, const OdGePoint3d& point, double& param,
                                        const OdGeTolerance& tol) const {
  const bool on = isOnLine(point, tol);
  param = on ? paramOfProjection(point, tol) : 0.0;
  return on;
}

bool OdGeLinearEnt3dImpl::isOnCurve(const OdGeEntity3d*, const OdGePoint3d& point, const OdGeTolerance& tol) const {
  return isOnLine(point, tol);
}

double OdGeLinearEnt3dImpl::paramOf(const OdGeEntity3d*, const OdGePoint3d& point, const OdGeInterval* range,
                                    const OdGeTolerance& tol) const {
  return paramOfProjectionInRange(point, range, tol);
}

double OdGeLinearEnt3dImpl::paramOf(const OdGeEntity3d*, const OdGePoint3d& point, const OdGeTolerance& tol) const {
  return paramOfProjection(point, tol);
}

double OdGeLinearEnt3dImpl::paramAtLength(double datum, double length, bool forward, double) const {
  const double d = m_direction.length();
  // No length can be walked along a direction of no length.
  if (!(d > 0.0)) return datum;
  return forward ? datum + length / d : datum - length / d;
}

bool OdGeLinearEnt3dImpl::isDegenerate(OdGe::EntityKind& kind, const OdGeTolerance& tol) const {
  for (unsigned c = 0; c < 3; ++c)
    if (!(std::fabs(m_direction[c]) <= tol.vectorTolerance())) return false;
  kind = OdGe::kPosition3d;
  return true;
}

void OdGeLinearEnt3dImpl::getSplitCurves(double t, OdGeCurve3dImpl*& piece1, OdGeCurve3dImpl*& piece2) const {
  OdGeInterval r;
  getInterval(r);
  const double d = r.tolerance();
  if (!std::isfinite(t) || (r.isBoundedBelow() && (t < r.lowerBound() - d || std::fabs(t - r.lowerBound()) <= 1e-10)) ||
      (r.isBoundedAbove() && (t > r.upperBound() + d || std::fabs(t - r.upperBound()) <= 1e-10))) {
    piece1 = piece2 = nullptr;
    return;
  }
  if (r.isBounded()) {
    std::unique_ptr<OdGeCurve3dImpl> first(new OdGeLineSeg3dImpl(evalPoint(r.lowerBound()), evalPoint(t)));
    piece2 = new OdGeLineSeg3dImpl(evalPoint(t), evalPoint(r.upperBound()));
    piece1 = first.release();
    return;
  }
  // Bounded at one end only: the ray class splits itself.
  if (r.isBoundedBelow() || r.isBoundedAbove()) return;
  // An infinite line: (-inf, t] as a ray from the point at t along the
  // negated direction, reversed; [t, +inf) as a ray from that point.
  const OdGePoint3d p = evalPoint(t);
  std::unique_ptr<OdGeRay3dImpl> first(new OdGeRay3dImpl(p, -m_direction));
  first->reverseParam();
  piece2 = new OdGeRay3dImpl(p, m_direction);
  piece1 = first.release();
}

void OdGeLinearEnt3dImpl::evaluate(double t, int n, OdGeVector3d* values) const {
  if (!values) return;
  values[0] = (m_point - OdGePoint3d::kOrigin) + m_direction * t;
  if (n >= 1) values[1] = m_direction;
  for (int i = 2; i <= n; ++i) values[i] = OdGeVector3d();
}

void OdGeLinearEnt3dImpl::appendSamplePoints(double from, double to, double, OdGePoint3dArray& points,
                                             OdGeDoubleArray* params) const {
  points.append(evalPoint(from));
  points.append(evalPoint(to));
  if (params) {
    params->append(from);
    params->append(to);
  }
}

OdGePoint3d OdGeLinearEnt3dImpl::projectPointWithParam(const OdGePoint3d& point, double& param,
                                                       const OdGeInterval* range, const OdGeTolerance& tol) const {
  param = paramOfProjectionInRange(point, range, tol);
  return evalPoint(param);
}

OdGePoint3d OdGeLinearEnt3dImpl::projectPoint(const OdGePoint3d& point, const OdGeTolerance& tol) const {
  double t = 0.0;
  return projectPointWithParam(point, t, nullptr, tol);
}

double OdGeLinearEnt3dImpl::paramOfProjectionInRange(const OdGePoint3d& point, const OdGeInterval* range,
                                                     const OdGeTolerance& tol) const {
  const double t = paramOfProjection(point, tol);
  OdGeInterval own;
  if (!range) {
    getInterval(own);
    range = &own;
  }
  return clampInto(t, *range);
}

double OdGeLinearEnt3dImpl::paramOfProjection(const OdGePoint3d& point, const OdGeTolerance& tol) const {
  const double dd = m_direction.dotProduct(m_direction);
  const double e = tol.vectorTolerance();
  if (!(dd > e * e)) return 0.0;
  return (point - m_point).dotProduct(m_direction) / dd;
}

bool OdGeLinearEnt3dImpl::isOnLine(const OdGePoint3d& point, const OdGeTolerance& tol) const {
  const double dd = m_direction.dotProduct(m_direction);
  const double e = tol.vectorTolerance(), f = tol.pointTolerance();
  if (!(dd > e * e)) return false;
  return (point - m_point).crossProduct(m_direction).lengthSqrd() <= f * f * dd;
}

bool OdGeLinearEnt3dImpl::intersectWith(const OdGeLinearEnt3dImpl& other, OdGePoint3d& point,
                                        const OdGeTolerance& tol) const {
  const OdGeVector3d d1 = direction(), d2 = other.direction();
  const double e = tol.vectorTolerance(), f = tol.pointTolerance();
  const OdGeVector3d w = other.m_point - m_point;
  const OdGeVector3d cr = d1.crossProduct(d2);
  if (cr.lengthSqrd() <= e * e) {
    // Parallel carriers: only colinear bounded entities can meet, end to end.
    if (!(w.crossProduct(d1).length() <= f)) return false;
    OdGePoint3d s1, e1, s2, e2;
    if (!hasStartPoint(s1) || !hasEndPoint(e1) || !other.hasStartPoint(s2) || !other.hasEndPoint(e2)) return false;
    const double c = d1.dotProduct(d2);
    if ((s1.isEqualTo(s2, tol) && c < -e) || (s1.isEqualTo(e2, tol) && c > e)) {
      point = s1;
      return true;
    }
    if ((e1.isEqualTo(e2, tol) && c < -e) || (e1.isEqualTo(s2, tol) && c > e)) {
      point = e1;
      return true;
    }
    return false;
  }
  // Closest points of the two carriers.
  const double b = d1.dotProduct(d2), g = d1.dotProduct(w), h = d2.dotProduct(w);
  const double den = 1.0 - b * b;
  const double s = (g - b * h) / den, t = (b * g - h) / den;
  const OdGePoint3d q1 = m_point + d1 * s, q2 = other.m_point + d2 * t;
  if (!(q1.distanceTo(q2) <= f)) return false;
  const OdGePoint3d x = q1 + (q2 - q1) * 0.5;
  if (type() != OdGe::kLine3d && !isOnAtParam(paramOfProjection(x, tol), tol)) return false;
  if (other.type() != OdGe::kLine3d && !other.isOnAtParam(other.paramOfProjection(x, tol), tol)) return false;
  point = x;
  return true;
}

bool OdGeLinearEnt3dImpl::overlap(const OdGeLinearEnt3dImpl& other, OdGeLinearEnt3dImpl*& result,
                                  const OdGeTolerance& tol) const {
  result = nullptr;
  const OdGeVector3d u2 = other.direction();
  if (u2.isZeroLength(tol)) return false;
  const OdGeVector3d u1 = direction();
  if (u1.isZeroLength(tol)) return false;
  // The carrier line of this entity (a segment's own isOnLine is bounded).
  if (!u1.isParallelTo(u2, tol) || !OdGeLinearEnt3dImpl::isOnLine(other.pointOnLine(), tol)) return false;
  const bool same = u1.isCodirectionalTo(u2, tol);
  OdGeInterval own, theirs, mapped, common;
  getInterval(own);
  other.getInterval(theirs);
  mapped.setUnbounded();
  if (theirs.isBoundedBelow()) {
    const double t = paramOfProjection(other.evalPoint(theirs.lowerBound()), tol);
    if (same)
      mapped.setLower(t);
    else
      mapped.setUpper(t);
  }
  if (theirs.isBoundedAbove()) {
    const double t = paramOfProjection(other.evalPoint(theirs.upperBound()), tol);
    if (same)
      mapped.setUpper(t);
    else
      mapped.setLower(t);
  }
  if (!own.intersectWith(mapped, common)) return false;
  if (common.isBounded()) {
    result = new OdGeLineSeg3dImpl(evalPoint(common.lowerBound()), evalPoint(common.upperBound()));
    return true;
  }
  if (!common.isBoundedBelow() && !common.isBoundedAbove()) {
    result = new OdGeLine3dImpl(pointOnLine(), u1);
    return true;
  }
  if (common.isBoundedBelow())
    result = new OdGeRay3dImpl(evalPoint(common.lowerBound()), u1);
  else  // the other entity runs against this one
    result = new OdGeRay3dImpl(evalPoint(common.upperBound()), u2);
  return true;
}

void OdGeLinearEnt3dImpl::getTrimmedOffset(double distance, const OdGeVector3d& planeNormal,
                                           std::vector<std::unique_ptr<OdGeCurve3dImpl>>& pieces, int,
                                           const OdGeTolerance& tol) const {
  pieces.clear();
  std::unique_ptr<OdGeEntity3dImpl> c(copy());
  if (!c) return;
  auto* moved = static_cast<OdGeLinearEnt3dImpl*>(c.get());
  pieces.emplace_back(static_cast<OdGeCurve3dImpl*>(c.release()));
  OdGeVector3d side = planeNormal.crossProduct(m_direction);
  const double len = side.length();
  if (!(len > tol.vectorTolerance())) {
    odGeErrorFunc(eInvalidInput);
    return;
  }
  moved->m_point += side * (distance / len);
}

OdGeEntity3dImpl* OdGeLinearEnt3dImpl::project(const OdGePoint3d& planePoint, const OdGeVector3d& planeNormal,
                                               const OdGeVector3d& projectDirection, const OdGeTolerance& tol) const {
  const OdGePoint3d a = odGeProjectPointAlong(m_point, planePoint, planeNormal, projectDirection);
  const OdGePoint3d b = odGeProjectPointAlong(m_point + m_direction, planePoint, planeNormal, projectDirection);
  // Projected along its own direction the entity collapses to a point.
  if (a.isEqualTo(b, tol)) return new OdGePosition3dImpl(a);
  OdGeInterval r;
  getInterval(r);
  if (r.isBounded()) {
    auto* seg = new OdGeLineSeg3dImpl(a, b);
    seg->setInterval(r);
    return seg;
  }
  if (r.isBoundedBelow() || r.isBoundedAbove()) {
    // Rays keep their bound and side (a ray towards negative parameters
    // stays one).
    auto* ray = new OdGeRay3dImpl(a, b - a);
    ray->setInterval(r);
    return ray;
  }
  return new OdGeLine3dImpl(a, b);
}

OdGeCurve2dImpl* OdGeLinearEnt3dImpl::convertTo2d() const {
  OdGeInterval r;
  getInterval(r);
  const OdGePoint2d p(m_point.x, m_point.y);
  const OdGeVector2d d(m_direction.x, m_direction.y);
  if (r.isBounded()) {
    auto* seg = new OdGeLineSeg2dImpl(p, d);
    seg->setInterval(r);
    return seg;
  }
  if (d.isZeroLength()) return new OdGeLineSeg2dImpl(p, d);
  if (!r.isBoundedBelow() && !r.isBoundedAbove()) return new OdGeLine2dImpl(p, d);
  // Half-open: a 2d ray over the same parameters.
  auto* ray = new OdGeRay2dImpl(p, d);
  ray->setInterval(r);
  return ray;
}

bool OdGeLinearEnt3dImpl::isParallelToPlane(const OdGePlanarEntImpl& plane, const OdGeTolerance& tol) const {
  return m_direction.isPerpendicularTo(plane.normal(), tol);
}

bool OdGeLinearEnt3dImpl::isParallelTo(const OdGeLinearEnt3dImpl& other, const OdGeTolerance& tol) const {
  const double l1 = m_direction.length(), l2 = other.m_direction.length();
  if (!(l1 > 0.0) || !(l2 > 0.0)) return false;
  const OdGeVector3d u1 = m_direction / l1, u2 = other.m_direction / l2;
  return (u1 - u2).length() <= tol.vectorTolerance() || (u1 + u2).length() <= tol.vectorTolerance();
}

bool OdGeLinearEnt3dImpl::isPerpendicularToPlane(const OdGePlanarEntImpl& plane, const OdGeTolerance& tol) const {
  return m_direction.isParallelTo(plane.normal(), tol);
}

bool OdGeLinearEnt3dImpl::isPerpendicularTo(const OdGeLinearEnt3dImpl& other, const OdGeTolerance& tol) const {
  return m_direction.isPerpendicularTo(other.m_direction, tol);
}

bool OdGeLinearEnt3dImpl::isColinearTo(const OdGeLinearEnt3dImpl& other, const OdGeTolerance& tol) const {
  const OdGeLine3dImpl carrier(pointOnLine(), direction());
  return carrier.isOnLine(other.m_point, tol) && direction().isParallelTo(other.direction());
}

bool OdGeLinearEnt3dImpl::getNormalPoint(const OdGePoint3d& point, double& param, const OdGeTolerance& tol) const {
  const double t = paramOfProjection(point, tol);
  if (!isOnAtParam(t, tol)) return false;
  param = t;
  return true;
}

void OdGeLinearEnt3dImpl::getPerpPlane(const OdGePoint3d& point, OdGePlaneImpl& plane) const {
  plane.set(point, m_direction);
}

void OdGeLinearEnt3dImpl::getLine(OdGeLine3dImpl& line) const {
  line.setFromPointVector(pointOnLine(), direction());
}

OdGeVector3d OdGeLinearEnt3dImpl::direction() const {
  return unitOrSelf(m_direction, odGeGlobalTolerance.vectorTolerance());
}

void OdGeLine3dImpl::getInterval(OdGeInterval& range) const {
  const double tol = range.tolerance();
  range = OdGeInterval();
  range.setTolerance(tol);
}

bool OdGeLineSeg3dImpl::isEqualTo(const OdGeEntity3dImpl& other, const OdGeTolerance& tol) const {
  if (!OdGeLinearEnt3dImpl::isEqualTo(other, tol)) return false;
  const auto& o = static_cast<const OdGeLineSeg3dImpl&>(other);
  return m_lower == o.m_lower && m_upper == o.m_upper;
}

OdGeLineSeg3dImpl& OdGeLineSeg3dImpl::transformBy(const OdGeMatrix3d& m) {
  m_point.transformBy(m);
  if (!m_direction.isZeroLength()) m_direction.transformBy(m);
  return *this;
}

void OdGeLineSeg3dImpl::getIntervalWithEndPoints(OdGeInterval& range, OdGePoint3d& s, OdGePoint3d& e) const {
  getInterval(range);
  s = startPoint();
  e = endPoint();
}

void OdGeLineSeg3dImpl::getInterval(OdGeInterval& range) const {
  const double tol = range.tolerance();
  range = OdGeInterval(m_lower, m_upper);
  range.setTolerance(tol);
}

OdGeLineSeg3dImpl& OdGeLineSeg3dImpl::reverseParam() {
  m_point = m_point + m_direction * (m_lower + m_upper);
  m_direction = -m_direction;
  return *this;
}

bool OdGeLineSeg3dImpl::setInterval(const OdGeInterval& range) {
  m_lower = range.lowerBound();
  m_upper = range.upperBound();
  return true;
}

OdGeLineSeg3dImpl& OdGeLineSeg3dImpl::setInterval() {
  m_lower = 0.0;
  m_upper = 1.0;
  return *this;
}

bool OdGeLineSeg3dImpl::isOnAtParam(double t, const OdGeTolerance& tol) const {
  const double a = m_direction.length();
  const double c = a == 0.0 ? 0.0 : tol.pointTolerance() / a;
  return m_lower - c <= t && t <= m_upper + c;
}

double OdGeLineSeg3dImpl::length(double) const {
  return m_direction.length() * (m_upper - m_lower);
}

double OdGeLineSeg3dImpl::lengthBetween(double from, double to, double) const {
  return m_direction.length() * (to - from);
}

bool OdGeLineSeg3dImpl::isDegenerate(OdGe::EntityKind& kind, const OdGeTolerance& tol) const {
  if (!startPoint().isEqualTo(endPoint(), tol)) return false;
  kind = OdGe::kPosition3d;
  return true;
}

bool OdGeLineSeg3dImpl::isOnLine(const OdGePoint3d& point, const OdGeTolerance& tol) const {
  if (!OdGeLinearEnt3dImpl::isOnLine(point, tol)) return false;
  const OdGePoint3d s = startPoint(), e = endPoint();
  if (point.isEqualTo(s, tol) || point.isEqualTo(e, tol)) return true;
  return (point - e).dotProduct(point - s) < 0.0;
}

OdGeVector3d OdGeLineSeg3dImpl::direction() const {
  const double len = m_direction.length();
  return len > 0.0 ? m_direction / len : m_direction;
}

OdGePoint3d OdGeLineSeg3dImpl::startPoint() const {
  return m_lower == 0.0 ? m_point : m_point + m_direction * m_lower;
}

OdGePoint3d OdGeLineSeg3dImpl::endPoint() const {
  return m_upper == 1.0 ? m_point + m_direction : m_point + m_direction * m_upper;
}

OdGeLineSeg3dImpl& OdGeLineSeg3dImpl::setFromPointVector(const OdGePoint3d& point, const OdGeVector3d& vector) {
  m_point = point;
  m_direction = vector;
  return setInterval();
}

OdGeLineSeg3dImpl& OdGeLineSeg3dImpl::joinWith(const OdGeLineSeg3dImpl& other, const OdGeTolerance& tol) {
  if (isParallelTo(other, tol) && endPoint().isEqualTo(other.startPoint(), tol)) {
    if (!isOnLine(other.endPoint(), tol)) setFromPoints(startPoint(), other.endPoint());
  }
  return *this;
}

double OdGeLineSeg3dImpl::distanceToPoint(const OdGePoint3d& q, const OdGeTolerance&) const {
  const double dd = m_direction.dotProduct(m_direction);
  // A segment of no length is its point.
  if (!(dd > 0.0)) return q.distanceTo(m_point);
  const double h = (q - m_point).dotProduct(m_direction) / dd;
  if (h < m_lower) return q.distanceTo(startPoint());
  if (h > m_upper) return q.distanceTo(endPoint());
  return q.distanceTo(m_point + m_direction * h);
}

double OdGeLineSeg3dImpl::perpDistanceTo(const OdGePoint3d& q) const {
  const OdGePoint3d s = startPoint(), e = endPoint();
  const double w = (e - s).length(), u = (s - q).length(), v = (e - q).length();
  if (std::fabs(u) <= 1e-10 || std::fabs(v) <= 1e-10 || std::fabs(w) <= 1e-10 || std::fabs(u + v - w) <= 1e-10)
    return 0.0;
  const double cs = (w * w + u * u - v * v) / (2.0 * w * u);
  if (cs >= 1.0 || cs <= -1.0 || std::fabs(cs - 1.0) <= 1e-10 || std::fabs(cs + 1.0) <= 1e-10) return 0.0;
  return std::sqrt(std::fabs(u * u * (1.0 - cs * cs)));
}

namespace {

template <class Make>
const OdGeLine3dImpl& staticLine(Make make) {
  alignas(OdGeStaticImpl<OdGeLine3dImpl>) static unsigned char storage[sizeof(OdGeStaticImpl<OdGeLine3dImpl>)];
  static const OdGeStaticImpl<OdGeLine3dImpl>* line = new (storage) OdGeStaticImpl<OdGeLine3dImpl>(make());
  return *line;
}

}  // namespace

const OdGeLine3dImpl& odGeStaticLineXAxis() {
  return staticLine([] { return OdGeLine3dImpl(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis); });
}

const OdGeLine3dImpl& odGeStaticLineYAxis() {
  return staticLine([] { return OdGeLine3dImpl(OdGePoint3d::kOrigin, OdGeVector3d::kYAxis); });
}

const OdGeLine3dImpl& odGeStaticLineZAxis() {
  return staticLine([] { return OdGeLine3dImpl(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis); });
}

bool OdGeLinearEnt3dImpl::isLinear(OdGeLine3dImpl& line, const OdGeTolerance&) const {
  line = OdGeLine3dImpl(m_point, m_direction);
  return true;
}

bool OdGeLinearEnt3dImpl::isPlanar(OdGePlaneImpl& plane, const OdGeTolerance&) const {
  plane.set(m_point, m_direction.perpVector());
  return true;
}

bool OdGeLinearEnt3dImpl::isOn(const OdGePlanarEntImpl&, const OdGeTolerance&) const {
  reportNotImplemented("OdGeLinearEnt3dImpl::isOn");
  return false;
}

bool OdGeLinearEnt3dImpl::projIntersectWith(const OdGeLinearEnt3dImpl&, const OdGeVector3d&, OdGePoint3d&, OdGePoint3d&,
                                            const OdGeTolerance&) const {
  reportNotImplemented("OdGeLinearEnt3dImpl::projIntersectWith");
  return false;
}
