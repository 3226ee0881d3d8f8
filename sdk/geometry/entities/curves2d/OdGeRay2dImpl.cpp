#include "sdk/geometry/entities/curves2d/internal/OdGeRay2dImpl.h"

#include <memory>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeRay3dImpl.h"

OdGeRay2dImpl& OdGeRay2dImpl::set(const OdGePoint2d& point, const OdGeVector2d& direction) {
  m_point = point;
  m_direction = direction;
  m_boundParam = 0.0;
  m_boundedAbove = false;
  return *this;
}

void OdGeRay2dImpl::getInterval(OdGeInterval& range) const {
  const double tol = range.tolerance();
  range = OdGeInterval(!m_boundedAbove, m_boundParam, tol);
}

OdGeRay2dImpl& OdGeRay2dImpl::reverseParam() {
  m_direction = -m_direction;
  m_boundParam = -m_boundParam;
  m_boundedAbove = !m_boundedAbove;
  return *this;
}

bool OdGeRay2dImpl::setInterval(const OdGeInterval& range) {
  if (range.isBoundedAbove() == range.isBoundedBelow()) return false;
  m_boundedAbove = range.isBoundedAbove();
  m_boundParam = m_boundedAbove ? range.upperBound() : range.lowerBound();
  return true;
}

bool OdGeRay2dImpl::isOnAtParam(double t, const OdGeTolerance& tol) const {
  const double len = m_direction.length();
  const double c = len > 0.0 ? tol.pointTolerance() / len : 0.0;
  return m_boundedAbove ? t <= m_boundParam + c : t >= m_boundParam - c;
}

bool OdGeRay2dImpl::hasStartPoint(OdGePoint2d& point) const {
  if (m_boundedAbove) return false;
  point = boundPoint();
  return true;
}

bool OdGeRay2dImpl::hasEndPoint(OdGePoint2d& point) const {
  if (!m_boundedAbove) return false;
  point = boundPoint();
  return true;
}

bool OdGeRay2dImpl::isOnLine(const OdGePoint2d& point, const OdGeTolerance& tol) const {
  if (!OdGeLinearEnt2dImpl::isOnLine(point, tol)) return false;
  const OdGePoint2d end = boundPoint();
  if (point.isEqualTo(end, tol)) return true;
  const double x = (point - end).dotProduct(m_direction);
  return m_boundedAbove ? x <= 0.0 : x >= 0.0;
}

void OdGeRay2dImpl::convertTo3d(OdGeCurve3dImpl& target) const {
  if (target.type() != OdGe::kRay3d) throw OdError(eNotThatKindOfClass);
  // The bound is carried as well, so that the 3d ray covers the same points
  // at the same parameters.
  auto& ray = static_cast<OdGeRay3dImpl&>(target);
  ray.set(OdGePoint3d(m_point.x, m_point.y, 0.0), OdGeVector3d(m_direction.x, m_direction.y, 0.0));
  OdGeInterval r;
  getInterval(r);
  ray.setInterval(r);
}

OdGeCurve3dImpl* OdGeRay2dImpl::makeCurve3dOnXYPlane() const {
  std::unique_ptr<OdGeRay3dImpl> ray(new OdGeRay3dImpl());
  convertTo3d(*ray);
  return ray.release();
}
