// Circular and elliptical cylinders, and the rules shared with the cones.
#include "sdk/geometry/surfaces/internal/OdGeCylinderImpl.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/entities/curves3d/OdGeEllipArc3d.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/common/internal/OdGeLinearCurveBuilders.h"
#include "sdk/geometry/entities/common/internal/OdGePeriodicUtils.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImplAccess.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

}  // namespace

// ---------------------------------------------------------------- shared rules

double odGeAnalyticNormalizeAngle(double a, double s, double e) {
  if (s > a) {
    a = s - std::fmod(s - a, kTwoPi);
    if (s > a) a += kTwoPi;
  }
  if (a > e) {
    a = e + std::fmod(a - e, kTwoPi);
    if (a > e) a -= kTwoPi;
  }
  if (a < s && (s - a) > std::fabs(e - a - kTwoPi)) a += kTwoPi;
  return a;
}

int odGeAnalyticExtremeAngles(const OdGeVector3d& x, const OdGeVector3d& w, double start, double end,
                              double angles[8]) {
  angles[0] = start;
  angles[1] = end;
  int count = 2;
  for (int k = 0; k < 3; ++k) {
    if (x[k] == 0.0 && w[k] == 0.0) continue;
    const double a = std::atan2(w[k], x[k]);
    for (double t : {a, a + M_PI}) {
      t = odGeAnalyticNormalizeAngle(t, start, end);
      if (t > start && t < end) angles[count++] = t;
    }
  }
  return count;
}

void odGeAnalyticOrderAngles(double a, double b, double& start, double& end) {
  const double lo = std::min(a, b), hi = std::max(a, b);
  if (!(hi - lo <= kTwoPi + 1e-10)) {
    start = -M_PI;
    end = M_PI;
    return;
  }
  start = lo;
  end = hi;
}

bool odGeAnalyticAcceptsMatrix(const OdGeMatrix3d& xfm) {
  return xfm.isUniScaledOrtho() && !xfm.isPerspective();
}

OdGeVector3d odGeAnalyticUnit(const OdGeVector3d& v) {
  const double len = v.length();
  if (!(len > odGeGlobalTolerance.vectorTolerance()) || !std::isfinite(len)) {
    odGeErrorFunc(eInvalidInput);
    return v;
  }
  return v / len;
}

void odGeAnalyticSetAxes(const OdGeVector3d& axis, const OdGeVector3d& ref, OdGeVector3d& unitAxis,
                         OdGeVector3d& unitRef) {
  unitRef = odGeAnalyticUnit(ref);
  if (axis.isParallelTo(unitRef))
    unitAxis = unitRef.perpVector();
  else
    unitAxis = unitRef.crossProduct(axis).crossProduct(unitRef);
  unitAxis = odGeAnalyticUnit(unitAxis);
}

// ---------------------------------------------------------------- ruled base

bool OdGeRuledAnalyticImpl::isClosed(const OdGeTolerance& tol) const {
  return std::fabs(m_endAngle - m_startAngle - kTwoPi) <= tol.pointTolerance();
}

OdGePoint2d OdGeRuledAnalyticImpl::paramOf(const OdGeEntity3d*, const OdGePoint3d& point, const OdGeUvBox* box,
                                           const OdGeTolerance&) const {
  OdGeUvBox env;
  getEnvelope(env.intervals[0], env.intervals[1]);
  const OdGeUvBox& b = box ? *box : env;
  OdGePoint2d uv = paramOfPoint(point);
  const OdGeInterval& iv = b.intervals[1];
  if (iv.isBounded() && std::isfinite(uv.y))
    uv.y = odGeReduceToPeriod(uv.y, 0.5 * (iv.lowerBound() + iv.upperBound()), kTwoPi);
  double* values[2] = {&uv.x, &uv.y};
  for (int k = 0; k < 2; ++k) {
    const OdGeInterval& i = b.intervals[k];
    if (i.isBoundedAbove() && *values[k] > i.upperBound()) *values[k] = i.upperBound();
    if (i.isBoundedBelow() && *values[k] < i.lowerBound()) *values[k] = i.lowerBound();
  }
  return uv;
}

OdGePoint2d OdGeRuledAnalyticImpl::paramOf(const OdGeEntity3d*, const OdGePoint3d& point, const OdGeTolerance&) const {
  return paramOfPoint(point);
}

void OdGeRuledAnalyticImpl::getEnvelope(OdGeInterval& u, OdGeInterval& v) const {
  const double f = axialFactor();
  if (m_height.isBounded() && f != 0.0)
    u = OdGeInterval(m_height.lowerBound() / f, m_height.upperBound() / f);
  else
    u = OdGeInterval();
  v = OdGeInterval(m_startAngle, m_endAngle);
}

bool OdGeRuledAnalyticImpl::setEnvelope(const OdGeInterval& u, const OdGeInterval& v) {
  const double f = axialFactor();
  // An unbounded u range leaves the height unbounded rather than collapsing
  // it onto the stored (meaningless) bounds.
  if (u.isBounded())
    m_height = OdGeInterval(u.lowerBound() * f, u.upperBound() * f);
  else
    m_height = OdGeInterval();
  if (v.isBounded()) setAngles(v.lowerBound(), v.upperBound());
  return true;
}

void OdGeRuledAnalyticImpl::storeOrderedHeight(const OdGeInterval& h) {
  if (h.isBounded() && (h.upperBound() > h.lowerBound()) != (m_uScale > 0.0))
    m_height = OdGeInterval(h.upperBound(), h.lowerBound());
  else
    m_height = h;
  m_height.setTolerance(h.tolerance());
}

OdGeExtents3d OdGeRuledAnalyticImpl::getGeomExtents(const OdGeUvBox& box, const OdGeMatrix3d* matrix) const {
  OdGeExtents3d ext;
  OdGeInterval eu, ev;
  getEnvelope(eu, ev);
  const OdGeInterval& bu = box.intervals[0];
  double u0 = bu.isBoundedBelow() ? bu.lowerBound() : (eu.isBoundedBelow() ? eu.lowerBound() : NAN);
  double u1 = bu.isBoundedAbove() ? bu.upperBound() : (eu.isBoundedAbove() ? eu.upperBound() : NAN);
  if (eu.isBoundedBelow()) u0 = std::max(u0, eu.lowerBound());
  if (eu.isBoundedAbove()) u1 = std::min(u1, eu.upperBound());
  // An unbounded height has no finite extents.
  if (!(u0 <= u1)) return ext;
  OdGeInterval vr = ev;
  if (box.intervals[1].isBounded() && !odGeFitIntervalToPeriod(ev, kTwoPi, box.intervals[1], vr)) return ext;
  if (!vr.isBounded()) return ext;
  for (double u : {u0, u1}) {
    std::unique_ptr<OdGeCurve3d> c(sectionCurve(u, vr.lowerBound(), vr.upperBound()));
    if (!c) continue;
    OdGeExtents3d part;
    OdGeInterval range;
    c->getInterval(range);
    c->getGeomExtents(part, range, matrix);
    if (part.isValidExtents()) {
      ext.addPoint(part.minPoint());
      ext.addPoint(part.maxPoint());
    }
  }
  return ext;
}

bool OdGeRuledAnalyticImpl::getPoles(const OdGeEntity3d*, OdGeDoubleArray*, OdGeDoubleArray*, OdGePoint3dArray*,
                                     OdGePoint3dArray*, double) const {
  return false;
}

OdGeCurve3d* OdGeRuledAnalyticImpl::makeIsoCurve(bool isU, double param, const OdGeInterval& range) const {
  if (isU) {
    if (!range.isBounded()) return nullptr;
    return sectionCurve(param, range.lowerBound(), range.upperBound());
  }
  // The straight generator at v = param: through P(0, v) along dP/du.
  const OdGeSurfaceImplAccess access(*this);
  if (range.isBounded()) return odGeStraightIsoLineInRange(&access, false, param, range).release();
  return odGeStraightIsoLine(&access, false, param).release();
}

OdGePoint3d OdGeRuledAnalyticImpl::ruledClosestPoint(const OdGePoint3d& point, OdGePoint2d& uv, const OdGeUvBox* box,
                                                     bool bounded) const {
  OdGeUvBox env;
  getEnvelope(env.intervals[0], env.intervals[1]);
  const OdGeUvBox& b = box ? *box : env;
  const OdGeInterval& ur = b.intervals[0];
  const OdGeInterval& vr = b.intervals[1];
  // 1. The angle of the point about the axis, in (-π, π].
  const OdGePoint2d raw = paramOfPoint(point);
  double theta = raw.y;
  // 2. Into the v range.
  if (vr.isBounded()) theta = odGeAnalyticNormalizeAngle(theta, vr.lowerBound(), vr.upperBound());
  // The closest point on the generator at v, by its u.
  auto onGenerator = [&](double v) {
    OdGeVector3d g[4];
    double u;
    if (bounded && ur.isBounded()) {
      evaluate(OdGePoint2d(ur.lowerBound(), v), 0, g, nullptr);
      const OdGePoint3d a = OdGePoint3d::kOrigin + g[0];
      evaluate(OdGePoint2d(ur.upperBound(), v), 0, g, nullptr);
      const OdGePoint3d e = OdGePoint3d::kOrigin + g[0];
      const OdGeVector3d ab = e - a;
      const double dd = ab.dotProduct(ab);
      const double t = dd > 0.0 ? std::clamp((point - a).dotProduct(ab) / dd, 0.0, 1.0) : 0.0;
      u = ur.lowerBound() + t * (ur.upperBound() - ur.lowerBound());
    } else {
      evaluate(OdGePoint2d(0.0, v), 1, g, nullptr);
      const OdGePoint3d a = OdGePoint3d::kOrigin + g[0];
      const OdGeVector3d d = g[2];
      const double dd = d.dotProduct(d);
      u = dd > 0.0 ? (point - a).dotProduct(d) / dd : 0.0;
      if (ur.isBoundedBelow() && u < ur.lowerBound()) u = ur.lowerBound();
      if (ur.isBoundedAbove() && u > ur.upperBound()) u = ur.upperBound();
    }
    return u;
  };
  auto pointAt = [&](double u, double v) {
    OdGeVector3d g[1];
    evaluate(OdGePoint2d(u, v), 0, g, nullptr);
    return OdGePoint3d::kOrigin + g[0];
  };
  const double t = vr.tolerance();
  const bool inside =
      (!vr.isBoundedBelow() || theta >= vr.lowerBound() - t) && (!vr.isBoundedAbove() || theta <= vr.upperBound() + t);
  if (inside || !vr.isBounded()) {
    uv.set(onGenerator(theta), theta);
  } else {
    const double vl = vr.lowerBound(), vh = vr.upperBound();
    const double ul = onGenerator(vl), uh = onGenerator(vh);
    const double dl = pointAt(ul, vl).distanceTo(point), dh = pointAt(uh, vh).distanceTo(point);
    if (dl < dh)
      uv.set(ul, vl);
    else
      uv.set(uh, vh);
  }
  return pointAt(uv.x, uv.y);
}

bool OdGeRuledAnalyticImpl::transformFrame(const OdGeMatrix3d& xfm, OdGePoint3d& origin, double& scale,
                                           bool& mirrored) {
  if (!odGeAnalyticAcceptsMatrix(xfm)) return false;
  scale = xfm.scale();
  mirrored = xfm.det() < 0.0;
  origin.transformBy(xfm);
  OdGeVector3d a = m_axis, r = m_refAxis;
  a.transformBy(xfm);
  r.transformBy(xfm);
  m_axis = odGeAnalyticUnit(a);
  m_refAxis = odGeAnalyticUnit(r);
  m_uScale *= scale;
  // An unbounded height stays unbounded.
  if (m_height.isBounded()) m_height.set(m_height.lowerBound() * scale, m_height.upperBound() * scale);
  if (mirrored) {
    m_uScale = -m_uScale;
    m_axis = -m_axis;
    if (m_height.isBounded()) m_height.set(-m_height.lowerBound(), -m_height.upperBound());
  }
  return true;
}

bool OdGeRuledAnalyticImpl::sameFrame(const OdGeRuledAnalyticImpl& o, const OdGeTolerance& scalarTol,
                                      const OdGeTolerance& frameTol) const {
  const double t = scalarTol.pointTolerance();
  OdGeInterval u1, v1, u2, v2;
  getEnvelope(u1, v1);
  o.getEnvelope(u2, v2);
  auto near = [t](double a, double b) { return std::fabs(a - b) <= t; };
  if (!near(m_uScale, o.m_uScale)) return false;
  if (u1.isBounded() != u2.isBounded()) return false;
  if (u1.isBounded() && (!near(u1.lowerBound(), u2.lowerBound()) || !near(u1.upperBound(), u2.upperBound())))
    return false;
  if (!near(v1.lowerBound(), v2.lowerBound()) || !near(v1.upperBound(), v2.upperBound())) return false;
  return m_axis.isEqualTo(o.m_axis, frameTol) && m_refAxis.isEqualTo(o.m_refAxis, frameTol);
}

// ---------------------------------------------------------------- cylinder base

void OdGeCylinderBaseImpl::setUScale(double x) {
  if (std::fabs(x) <= 1e-10) x = std::fabs(m_radiusA);
  if (x * m_uScale < 0.0 && m_height.isBounded()) m_height.set(m_height.upperBound(), m_height.lowerBound());
  m_uScale = x;
}

void OdGeCylinderBaseImpl::setRadiusA(double value) {
  const double mag = std::fabs(value);
  m_radiusA = m_radiusA < 0.0 ? -mag : mag;
  const double old = m_uScale;
  m_uScale = mag;
  // The height stays ordered by the sign of the u scale.
  if (old < 0.0 && m_height.isBounded()) m_height.set(m_height.upperBound(), m_height.lowerBound());
}

void OdGeCylinderBaseImpl::setFrame(const OdGePoint3d& origin, const OdGeVector3d& axis, const OdGeVector3d& ref,
                                    const OdGeInterval& height, double startAngle, double endAngle) {
  m_origin = origin;
  setHeight(height);
  setAngles(startAngle, endAngle);
  odGeAnalyticSetAxes(axis, ref, m_axis, m_refAxis);
}

OdGeEntity3dImpl& OdGeCylinderBaseImpl::transformBy(const OdGeMatrix3d& xfm) {
  double scale = 1.0;
  bool mirrored = false;
  if (transformFrame(xfm, m_origin, scale, mirrored)) {
    m_radiusA *= scale;
    m_radiusB *= scale;
  }
  return *this;
}

OdGeEntity3dImpl& OdGeCylinderBaseImpl::translateBy(const OdGeVector3d& v) {
  m_origin += v;
  return *this;
}

void OdGeCylinderBaseImpl::evaluate(const OdGePoint2d& uv, int n, OdGeVector3d* grid, OdGeVector3d* normal) const {
  if (!grid) return;
  n = std::clamp(n, 0, 100);
  const int s = n + 1;
  for (int i = 0; i < s * s; ++i) grid[i] = OdGeVector3d();
  const double a = std::fabs(m_radiusA), b = m_radiusB;
  const double c = std::cos(uv.y), sn = std::sin(uv.y);
  const double A[4] = {c, -sn, -c, sn};
  const double B[4] = {sn, c, -sn, -c};
  const OdGeVector3d w = perpAxis();
  for (int j = 0; j <= n; ++j) grid[j] = m_refAxis * (a * A[j % 4]) + w * (b * B[j % 4]);
  grid[0] += m_origin.asVector() + m_axis * (uv.x * m_uScale);
  if (n > 0) grid[1 * s + 0] = m_axis * m_uScale;
  if (normal) {
    // Outward: along (-axis) x dP/dv of the section.
    const OdGeVector3d out = m_refAxis * (b * c) + w * (a * sn);
    *normal = odGeAnalyticUnit(out * outwardSign());
  }
}

OdGePoint2d OdGeCylinderBaseImpl::paramOfPoint(const OdGePoint3d& point) const {
  const OdGeVector3d d = point - m_origin;
  const double a = std::fabs(m_radiusA), b = m_radiusB;
  double x = m_refAxis.dotProduct(d), y = perpAxis().dotProduct(d);
  // Eccentric angle of the section ellipse.
  if (a > 0.0 && b > 0.0) {
    x /= a;
    y /= b;
  }
  const double v = odGeAnalyticNormalizeAngle(std::atan2(y, x), m_startAngle, m_endAngle);
  const double u = m_uScale != 0.0 ? m_axis.dotProduct(d) / m_uScale : 0.0;
  return OdGePoint2d(u, v);
}

OdGeCurve3d* OdGeCylinderBaseImpl::sectionCurve(double u, double start, double end) const {
  const OdGePoint3d c = sectionCentre(u);
  const double a = std::fabs(m_radiusA);
  if (type() == OdGe::kCylinder) return new OdGeCircArc3d(c, m_axis, m_refAxis, a, start, end);
  return new OdGeEllipArc3d(c, m_refAxis, perpAxis(), a, m_radiusB, start, end);
}

// ---------------------------------------------------------------- cylinder

OdGeCylinderImpl::OdGeCylinderImpl(double radius, const OdGePoint3d& origin, const OdGeVector3d& axisOfSymmetry) {
  set(radius, origin, axisOfSymmetry);
}

OdGeCylinderImpl::OdGeCylinderImpl(double radius, const OdGePoint3d& origin, const OdGeVector3d& axisOfSymmetry,
                                   const OdGeVector3d& refAxis, const OdGeInterval& height, double startAngle,
                                   double endAngle) {
  set(radius, origin, axisOfSymmetry, refAxis, height, startAngle, endAngle);
}

void OdGeCylinderImpl::set(double radius, const OdGePoint3d& origin, const OdGeVector3d& axisOfSymmetry) {
  set(radius, origin, axisOfSymmetry, axisOfSymmetry.perpVector(), OdGeInterval(), -M_PI, M_PI);
}

void OdGeCylinderImpl::set(double radius, const OdGePoint3d& origin, const OdGeVector3d& axisOfSymmetry,
                           const OdGeVector3d& refAxis, const OdGeInterval& height, double startAngle,
                           double endAngle) {
  m_reversedNormal = false;
  setRadius(radius);
  setFrame(origin, axisOfSymmetry, refAxis, height, startAngle, endAngle);
}

bool OdGeCylinderImpl::isEqualTo(const OdGeEntity3dImpl& otherImpl, const OdGeTolerance& tol) const {
  if (otherImpl.type() != type()) return false;
  const auto& o = static_cast<const OdGeCylinderImpl&>(otherImpl);
  if (std::fabs(m_radiusA - o.m_radiusA) > tol.pointTolerance()) return false;
  return sameFrame(o, tol, odGeGlobalTolerance) && m_origin.isEqualTo(o.m_origin, odGeGlobalTolerance);
}

OdGePoint3d OdGeCylinderImpl::closestPointTo(const OdGeEntity3d*, const OdGePoint3d& point, OdGePoint2d& uv,
                                             const OdGeUvBox* box, const OdGeTolerance&) const {
  return ruledClosestPoint(point, uv, box, false);
}

bool OdGeCylinderImpl::project(const OdGeEntity3d*, const OdGePoint3d& point, OdGePoint3d& projected,
                               const OdGeTolerance&) const {
  const OdGeVector3d d = point - m_origin;
  const double h = d.dotProduct(m_axis);
  if (m_height.isBoundedBelow() || m_height.isBoundedAbove()) {
    const double lo = std::min(m_height.lowerBound(), m_height.upperBound());
    const double hi = std::max(m_height.lowerBound(), m_height.upperBound());
    const double t = m_height.tolerance();
    const bool swapped = m_height.isBounded() && m_height.lowerBound() > m_height.upperBound();
    const bool hasLo = swapped ? m_height.isBoundedAbove() : m_height.isBoundedBelow();
    const bool hasHi = swapped ? m_height.isBoundedBelow() : m_height.isBoundedAbove();
    if ((hasLo && h < lo - t) || (hasHi && h > hi + t)) return false;
  }
  const OdGeVector3d perp = d - m_axis * h;
  if (perp.isZeroLength()) return false;
  projected = m_origin + m_axis * h + perp.normal() * radius();
  return true;
}

// ---------------------------------------------------------------- elliptical cylinder

OdGeEllipCylinderImpl::OdGeEllipCylinderImpl(double minorRadius, double majorRadius, const OdGePoint3d& origin,
                                             const OdGeVector3d& axisOfSymmetry) {
  set(minorRadius, majorRadius, origin, axisOfSymmetry);
}

OdGeEllipCylinderImpl::OdGeEllipCylinderImpl(double minorRadius, double majorRadius, const OdGePoint3d& origin,
                                             const OdGeVector3d& axisOfSymmetry, const OdGeVector3d& majorAxis,
                                             const OdGeInterval& height, double startAngle, double endAngle) {
  set(minorRadius, majorRadius, origin, axisOfSymmetry, majorAxis, height, startAngle, endAngle);
}

void OdGeEllipCylinderImpl::set(double minorRadius, double majorRadius, const OdGePoint3d& origin,
                                const OdGeVector3d& axisOfSymmetry) {
  set(minorRadius, majorRadius, origin, axisOfSymmetry, axisOfSymmetry.perpVector(), OdGeInterval(), -M_PI, M_PI);
}

void OdGeEllipCylinderImpl::set(double minorRadius, double majorRadius, const OdGePoint3d& origin,
                                const OdGeVector3d& axisOfSymmetry, const OdGeVector3d& majorAxis,
                                const OdGeInterval& height, double startAngle, double endAngle) {
  m_reversedNormal = false;
  m_radiusB = std::fabs(minorRadius);
  setRadiusA(majorRadius);
  setFrame(origin, axisOfSymmetry, majorAxis, height, startAngle, endAngle);
}

bool OdGeEllipCylinderImpl::isEqualTo(const OdGeEntity3dImpl& otherImpl, const OdGeTolerance& tol) const {
  if (otherImpl.type() != type()) return false;
  const auto& o = static_cast<const OdGeEllipCylinderImpl&>(otherImpl);
  if (std::fabs(m_radiusA - o.m_radiusA) > tol.pointTolerance() ||
      std::fabs(m_radiusB - o.m_radiusB) > tol.pointTolerance())
    return false;
  return sameFrame(o, tol, odGeGlobalTolerance) && m_origin.isEqualTo(o.m_origin, odGeGlobalTolerance);
}

bool OdGeEllipCylinderImpl::project(const OdGeEntity3d*, const OdGePoint3d& point, OdGePoint3d& projected,
                                    const OdGeTolerance&) const {
  const OdGePoint2d uv = paramOfPoint(point);
  OdGeInterval iu, iv;
  getEnvelope(iu, iv);
  const double t = iu.tolerance();
  if ((iu.isBoundedBelow() && uv.x < iu.lowerBound() - t) || (iu.isBoundedAbove() && uv.x > iu.upperBound() + t))
    return false;
  projected = evalPoint(uv);
  return true;
}
