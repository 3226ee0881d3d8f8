// Circular and elliptical cones.
#include "sdk/geometry/surfaces/internal/OdGeConeImpl.h"

#include <algorithm>
#include <cmath>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/entities/curves3d/OdGeEllipArc3d.h"
#include "sdk/geometry/base/OdGeError.h"

namespace {

bool isDefaultInterval(const OdGeInterval& h) {
  return !h.isBoundedBelow() && !h.isBoundedAbove() && h.lowerBound() == 0.0 && h.upperBound() == 0.0 &&
         h.tolerance() == 1e-12;
}

}  // namespace

// ---------------------------------------------------------------- common part

OdGePoint3d OdGeConeBaseImpl::apex() const {
  if (m_sin == 0.0) {
    odGeErrorFunc(eInvalidInput);
    return m_center;
  }
  return m_center - m_axis * (m_radius * m_cos / m_sin);
}

double OdGeConeBaseImpl::apexParam() const {
  const double d = m_sin * m_uScale;
  if (d == 0.0 || !std::isfinite(d)) {
    odGeErrorFunc(eInvalidInput);
    return 0.0;
  }
  return (m_cos > 0.0 ? -1.0 : 1.0) / m_sin * m_radius / m_uScale;
}

void OdGeConeBaseImpl::setUScale(double x) {
  if (std::fabs(x) <= 1e-10) x = m_radius;
  if (x * m_uScale < 0.0) m_height.set(m_height.upperBound(), m_height.lowerBound());
  m_uScale = x;
}

void OdGeConeBaseImpl::setBaseRadius(double radius) {
  const double old = m_uScale;
  m_radius = std::fabs(radius);
  m_uScale = m_radius;
  if (old < 0.0 && m_height.isBounded()) m_height.set(m_height.upperBound(), m_height.lowerBound());
}

void OdGeConeBaseImpl::setHeight(const OdGeInterval& h) {
  if (m_sin == 0.0) {
    // No apex: a cylinder-like cone keeps the height it is given.
    if (isDefaultInterval(h))
      storeOrderedHeight(OdGeInterval(0.0, axialFactor()));
    else if (h.isBounded())
      storeOrderedHeight(h);
    return;
  }
  const double d = -m_radius * m_cos / m_sin;
  // 1-2. The default stands for the part between the base and the apex.
  if (isDefaultInterval(h)) {
    storeOrderedHeight(OdGeInterval(std::min(d, 0.0), std::max(d, 0.0)));
    return;
  }
  if (!h.isBounded()) return;
  storeOrderedHeight(h);
  // 3. Keep the height on the base side of the apex.
  double lo = m_height.lowerBound(), hi = m_height.upperBound();
  if (d < 0.0) {
    lo = std::max(lo, d);
    hi = std::max(hi, d);
  } else {
    lo = std::min(lo, d);
    hi = std::min(hi, d);
  }
  m_height.set(lo, hi);
  // 4. Collapsed onto the apex: the part between the base and the apex, or
  // one unit of u from an apex at the base, on the side where the cone opens.
  if (lo == d && hi == d) {
    if (d != 0.0) {
      storeOrderedHeight(OdGeInterval(std::min(d, 0.0), std::max(d, 0.0)));
    } else {
      const double h1 = (signedSine() < 0.0 ? -1.0 : 1.0) * std::fabs(axialFactor());
      storeOrderedHeight(OdGeInterval(std::min(h1, 0.0), std::max(h1, 0.0)));
    }
  }
}

OdGeEntity3dImpl& OdGeConeBaseImpl::transformBy(const OdGeMatrix3d& xfm) {
  double scale = 1.0;
  bool mirrored = false;
  if (transformFrame(xfm, m_center, scale, mirrored)) {
    m_radius *= scale;
    m_minor *= scale;
    if (mirrored) m_sin = -m_sin;
  }
  return *this;
}

OdGeEntity3dImpl& OdGeConeBaseImpl::translateBy(const OdGeVector3d& v) {
  m_center += v;
  return *this;
}

void OdGeConeBaseImpl::evaluate(const OdGePoint2d& uv, int n, OdGeVector3d* grid, OdGeVector3d* normal) const {
  if (!grid) return;
  n = std::clamp(n, 0, 100);
  const int s = n + 1;
  for (int i = 0; i < s * s; ++i) grid[i] = OdGeVector3d();
  const double c = cosAbs(), sg = signedSine(), k = radiusRatio();
  double rho = sectionRadius(uv.x);
  const double cv = std::cos(uv.y), sv = std::sin(uv.y);
  const double T[4] = {sv, cv, -sv, -cv};
  const OdGeVector3d w = perpAxis();
  for (int j = 0; j <= n; ++j) {
    const OdGeVector3d dir = m_refAxis * T[(j + 1) % 4] + w * (k * T[j % 4]);
    grid[j] = dir * rho;
    if (n > 0 && j < n) grid[s + j] = dir * (m_uScale * sg);
  }
  // A section of no size is its centre.
  if (std::fabs(rho) <= 1e-10) grid[0] = OdGeVector3d();
  grid[0] += m_center.asVector() + m_axis * (uv.x * m_uScale * c);
  if (n > 0) grid[s] += m_axis * (c * m_uScale);
  if (normal) {
    // Outward: the section direction tilted against the opening; for the
    // circular cone c (cos v ref + sin v w) - s axis.
    const OdGeVector3d sec = m_refAxis * cv + w * (k * sv);
    const OdGeVector3d tangent = m_refAxis * (-sv) + w * (k * cv);
    const OdGeVector3d out = -((sec * sg + m_axis * c).crossProduct(tangent));
    *normal = odGeAnalyticUnit(isOuterNormal() ? out : -out);
  }
}

OdGePoint2d OdGeConeBaseImpl::paramOfPoint(const OdGePoint3d& point) const {
  const OdGeVector3d d = point - m_center;
  const double k = radiusRatio();
  const double x = m_refAxis.dotProduct(d);
  double y = perpAxis().dotProduct(d);
  if (k > 0.0) y /= k;
  const double v = odGeAnalyticNormalizeAngle(std::atan2(y, x), m_startAngle, m_endAngle);
  const double rho = std::sqrt(x * x + y * y);
  const double sign = m_cos < 0.0 ? -1.0 : 1.0;
  const double u = m_uScale != 0.0 ? sign * (m_cos * m_axis.dotProduct(d) - (m_radius - rho) * m_sin) / m_uScale : 0.0;
  return OdGePoint2d(u, v);
}

OdGeCurve3d* OdGeConeBaseImpl::sectionCurve(double u, double start, double end) const {
  double rho = sectionRadius(u);
  OdGeVector3d ref = m_refAxis;
  // Beyond the apex the section turns over: the same points from the
  // opposite reference direction.
  if (rho < 0.0) {
    rho = -rho;
    ref = -ref;
  }
  const OdGePoint3d c = sectionCentre(u);
  if (type() == OdGe::kCone) return new OdGeCircArc3d(c, m_axis, ref, rho, start, end);
  return new OdGeEllipArc3d(c, ref, m_axis.crossProduct(ref), rho, rho * radiusRatio(), start, end);
}

bool OdGeConeBaseImpl::getPoles(const OdGeEntity3d*, OdGeDoubleArray* uParams, OdGeDoubleArray*,
                                OdGePoint3dArray* uPoints, OdGePoint3dArray*, double tol) const {
  if (m_sin == 0.0 || m_uScale == 0.0) return false;
  const double ua = apexParam();
  OdGeInterval iu, iv;
  getEnvelope(iu, iv);
  const double t = std::max(tol, 1e-10) * std::max(1.0, std::fabs(ua));
  if (!iu.isBounded() || ua < iu.lowerBound() - t || ua > iu.upperBound() + t) return false;
  if (uParams) uParams->append(ua);
  if (uPoints) uPoints->append(apex());
  return true;
}

bool OdGeConeBaseImpl::sameCone(const OdGeConeBaseImpl& o, const OdGeTolerance& tol) const {
  const double t = tol.pointTolerance();
  if (std::fabs(m_sin - o.m_sin) > t || std::fabs(m_cos - o.m_cos) > t || std::fabs(m_radius - o.m_radius) > t)
    return false;
  return sameFrame(o, tol, tol) && m_center.isEqualTo(o.m_center, tol);
}

// ---------------------------------------------------------------- circular cone

OdGeConeImpl::OdGeConeImpl() {
  set(std::cos(M_PI / 4), -std::sin(M_PI / 4), OdGePoint3d::kOrigin, 2.0, OdGeVector3d(0, 1, 0),
      OdGeVector3d(0, 1, 0).perpVector(), OdGeInterval(), -M_PI, M_PI);
}

OdGeConeImpl::OdGeConeImpl(double cosineAngle, double sineAngle, const OdGePoint3d& baseCenter, double baseRadius,
                           const OdGeVector3d& axisOfSymmetry) {
  set(cosineAngle, sineAngle, baseCenter, baseRadius, axisOfSymmetry);
}

OdGeConeImpl::OdGeConeImpl(double cosineAngle, double sineAngle, const OdGePoint3d& baseCenter, double baseRadius,
                           const OdGeVector3d& axisOfSymmetry, const OdGeVector3d& refAxis, const OdGeInterval& height,
                           double startAngle, double endAngle) {
  set(cosineAngle, sineAngle, baseCenter, baseRadius, axisOfSymmetry, refAxis, height, startAngle, endAngle);
}

void OdGeConeImpl::set(double cosineAngle, double sineAngle, const OdGePoint3d& baseCenter, double baseRadius,
                       const OdGeVector3d& axisOfSymmetry) {
  set(cosineAngle, sineAngle, baseCenter, baseRadius, axisOfSymmetry, axisOfSymmetry.perpVector(), OdGeInterval(),
      -M_PI, M_PI);
}

void OdGeConeImpl::set(double cosineAngle, double sineAngle, const OdGePoint3d& baseCenter, double baseRadius,
                       const OdGeVector3d& axisOfSymmetry, const OdGeVector3d& refAxis, const OdGeInterval& height,
                       double startAngle, double endAngle) {
  m_cos = cosineAngle;
  m_sin = sineAngle;
  m_reversedNormal = false;
  m_center = baseCenter;
  setBaseRadius(baseRadius);
  setHeight(height);
  setAngles(startAngle, endAngle);
  odGeAnalyticSetAxes(axisOfSymmetry, refAxis, m_axis, m_refAxis);
}

bool OdGeConeImpl::isEqualTo(const OdGeEntity3dImpl& otherImpl, const OdGeTolerance& tol) const {
  if (otherImpl.type() != type()) return false;
  return sameCone(static_cast<const OdGeConeImpl&>(otherImpl), tol);
}

OdGePoint3d OdGeConeImpl::closestPointTo(const OdGeEntity3d*, const OdGePoint3d& point, OdGePoint2d& uv,
                                         const OdGeUvBox* box, const OdGeTolerance&) const {
  return ruledClosestPoint(point, uv, box, true);
}

bool OdGeConeImpl::project(const OdGeEntity3d*, const OdGePoint3d& point, OdGePoint3d& projected,
                           const OdGeTolerance&) const {
  if (m_sin == 0.0) {
    // No apex: the point at the parameters of the point.
    projected = evalPoint(paramOfPoint(point));
    return true;
  }
  const OdGePoint3d A = apex();
  if (point.isEqualTo(A)) {
    projected = point;
    return true;
  }
  // The generator at the point's angle, taken on the surface's own nappe (the
  // end of the height farther from the apex), so that a point behind the
  // apex does not project onto the mirrored nappe.
  OdGeInterval iu, iv;
  getEnvelope(iu, iv);
  const double ua = apexParam();
  const double uf =
      std::fabs(iu.lowerBound() - ua) > std::fabs(iu.upperBound() - ua) ? iu.lowerBound() : iu.upperBound();
  const OdGePoint2d uv = paramOfPoint(point);
  OdGeVector3d g = evalPoint(OdGePoint2d(uf, uv.y)) - A;
  if (g.isZeroLength()) return false;
  g.normalize();
  const double f = (point - A).dotProduct(g);
  if (f < 0.0) return false;
  projected = A + g * f;
  return true;
}

// ---------------------------------------------------------------- elliptical cone

OdGeEllipConeImpl::OdGeEllipConeImpl() : OdGeConeBaseImpl() {
  m_uScale = 1.0;
  m_radius = 1.0;
  set(std::cos(M_PI / 4), -std::sin(M_PI / 4), OdGePoint3d::kOrigin, 1.0, 1.0, OdGeVector3d(0, 1, 0));
}

OdGeEllipConeImpl::OdGeEllipConeImpl(double cosineAngle, double sineAngle, const OdGePoint3d& center,
                                     double minorRadius, double majorRadius, const OdGeVector3d& axisOfSymmetry,
                                     const OdGeVector3d& majorAxis, const OdGeInterval& height, double startAngle,
                                     double endAngle) {
  set(cosineAngle, sineAngle, center, minorRadius, majorRadius, axisOfSymmetry, majorAxis, height, startAngle,
      endAngle);
}

void OdGeEllipConeImpl::set(double cosineAngle, double sineAngle, const OdGePoint3d& center, double minorRadius,
                            double majorRadius, const OdGeVector3d& axisOfSymmetry) {
  const double s = std::fabs(sineAngle);
  const OdGeInterval height = s > 0.0 ? OdGeInterval(0.0, 1.0 / s) : OdGeInterval(0.0, 1.0);
  set(cosineAngle, sineAngle, center, minorRadius, majorRadius, axisOfSymmetry, axisOfSymmetry.perpVector(), height,
      -M_PI, M_PI);
}

void OdGeEllipConeImpl::set(double cosineAngle, double sineAngle, const OdGePoint3d& center, double minorRadius,
                            double majorRadius, const OdGeVector3d& axisOfSymmetry, const OdGeVector3d& majorAxis,
                            const OdGeInterval& height, double startAngle, double endAngle) {
  m_cos = cosineAngle;
  m_sin = sineAngle;
  m_reversedNormal = false;
  m_center = center;
  m_minor = minorRadius;
  setMajorRadius(majorRadius);
  setAngles(startAngle, endAngle);
  odGeAnalyticSetAxes(axisOfSymmetry, majorAxis, m_axis, m_refAxis);
  // Last, so that the apex is that of the final radii.
  setHeight(height);
}

bool OdGeEllipConeImpl::isEqualTo(const OdGeEntity3dImpl& otherImpl, const OdGeTolerance& tol) const {
  if (otherImpl.type() != type()) return false;
  const auto& o = static_cast<const OdGeEllipConeImpl&>(otherImpl);
  if (std::fabs(m_minor - o.m_minor) > tol.pointTolerance()) return false;
  return sameCone(o, tol);
}

bool OdGeEllipConeImpl::project(const OdGeEntity3d*, const OdGePoint3d& point, OdGePoint3d& projected,
                                const OdGeTolerance&) const {
  if (m_sin == 0.0) {
    projected = evalPoint(paramOfPoint(point));
    return true;
  }
  const OdGePoint3d A = apex();
  if (point.isEqualTo(A)) {
    projected = point;
    return true;
  }
  const OdGeVector3d d = point - A;
  OdGeVector3d q = d - m_axis * d.dotProduct(m_axis);
  if (q.isZeroLength()) return false;
  q.normalize();
  const OdGeVector3d m = m_refAxis.crossProduct(m_axis);
  double C = m.dotProduct(q), D = m_refAxis.dotProduct(q);
  if (d.dotProduct(m_axis) < 0.0) {
    C = -C;
    D = -D;
  }
  OdGeVector3d g = (m_center + m_refAxis * (D * m_radius) + m * (C * m_minor)) - A;
  if (g.isZeroLength()) return false;
  g.normalize();
  projected = A + g * d.dotProduct(g);
  return true;
}
