#include "sdk/geometry/entities/curves2d/internal/OdGeLineSeg2dImpl.h"

#include <memory>

#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"

#include <cmath>

#include "sdk/geometry/entities/curves2d/OdGeLine2d.h"

bool OdGeLineSeg2dImpl::isEqualTo(const OdGeEntity2dImpl& other, const OdGeTolerance& tol) const {
  if (!OdGeLinearEnt2dImpl::isEqualTo(other, tol)) return false;
  const auto& o = static_cast<const OdGeLineSeg2dImpl&>(other);
  return m_lower == o.m_lower && m_upper == o.m_upper;
}

void OdGeLineSeg2dImpl::getInterval(OdGeInterval& range) const {
  const double tol = range.tolerance();
  range = OdGeInterval(m_lower, m_upper);
  range.setTolerance(tol);
}

OdGeLineSeg2dImpl& OdGeLineSeg2dImpl::reverseParam() {
  // The point at t becomes the former point at lower + upper - t.
  m_point = m_point + m_direction * (m_lower + m_upper);
  m_direction = -m_direction;
  return *this;
}

bool OdGeLineSeg2dImpl::setInterval(const OdGeInterval& range) {
  m_lower = range.lowerBound();
  m_upper = range.upperBound();
  return true;
}

OdGeLineSeg2dImpl& OdGeLineSeg2dImpl::setInterval() {
  m_lower = 0.0;
  m_upper = 1.0;
  return *this;
}

bool OdGeLineSeg2dImpl::isOnAtParam(double t, const OdGeTolerance& tol) const {
  const double len = m_direction.length();
  const double e = len > 0.0 ? tol.pointTolerance() / len : 0.0;
  return m_lower - e <= t && t <= m_upper + e;
}

double OdGeLineSeg2dImpl::length(double) const {
  return m_direction.length() * (m_upper - m_lower);
}

double OdGeLineSeg2dImpl::lengthBetween(double from, double to, double) const {
  return m_direction.length() * (to - from);
}

bool OdGeLineSeg2dImpl::isDegenerate(OdGe::EntityKind& kind, const OdGeTolerance& tol) const {
  if (!startPoint().isEqualTo(endPoint(), tol)) return false;
  kind = OdGe::kPosition2d;
  return true;
}

bool OdGeLineSeg2dImpl::isOnLine(const OdGePoint2d& q, const OdGeTolerance& tol) const {
  const OdGePoint2d s = startPoint(), e = endPoint();
  // The end points first: a segment of no length has no carrier line, yet
  // still holds its own point.
  if (q.isEqualTo(s, tol) || q.isEqualTo(e, tol)) return true;
  if (!OdGeLinearEnt2dImpl::isOnLine(q, tol)) return false;
  return (q - e).dotProduct(q - s) < 0.0;
}

OdGeLineSeg2dImpl& OdGeLineSeg2dImpl::set(const OdGeCurve2d&, const OdGePoint2d&, double&, bool& success) {
  success = false;
  reportNotImplemented("OdGeLineSeg2dImpl::set");
  return *this;
}

OdGeLineSeg2dImpl& OdGeLineSeg2dImpl::set(const OdGeCurve2d&, const OdGeCurve2d&, double&, double&, bool& success) {
  success = false;
  reportNotImplemented("OdGeLineSeg2dImpl::set");
  return *this;
}

OdGeLineSeg2dImpl& OdGeLineSeg2dImpl::setFromPointVector(const OdGePoint2d& point, const OdGeVector2d& vector) {
  m_point = point;
  m_direction = vector;
  setInterval();
  return *this;
}

void OdGeLineSeg2dImpl::getBisector(OdGeLine2d& line) const {
  const OdGeVector2d u = direction();
  const double c = std::cos(M_PI / 2), s = std::sin(M_PI / 2);
  line.set(evalPointAtNormalizedParam(0.5), OdGeVector2d(u.x * c - u.y * s, u.x * s + u.y * c));
}

OdGePoint2d OdGeLineSeg2dImpl::startPoint() const {
  return m_lower == 0.0 ? m_point : evalPoint(m_lower);
}

OdGePoint2d OdGeLineSeg2dImpl::endPoint() const {
  return m_upper == 1.0 ? m_point + m_direction : evalPoint(m_upper);
}

void OdGeLineSeg2dImpl::convertTo3d(OdGeCurve3dImpl& target) const {
  if (target.type() != OdGe::kLineSeg3d) throw OdError(eNotThatKindOfClass);
  auto& seg = static_cast<OdGeLineSeg3dImpl&>(target);
  seg.setFromPointVector(OdGePoint3d(m_point.x, m_point.y, 0.0), OdGeVector3d(m_direction.x, m_direction.y, 0.0));
  seg.setInterval(OdGeInterval(m_lower, m_upper));
}

OdGeCurve3dImpl* OdGeLineSeg2dImpl::makeCurve3dOnXYPlane() const {
  std::unique_ptr<OdGeLineSeg3dImpl> seg(new OdGeLineSeg3dImpl());
  convertTo3d(*seg);
  return seg.release();
}
