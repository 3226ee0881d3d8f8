#include "sdk/geometry/entities/curves3d/internal/OdGeRay3dImpl.h"

#include <cmath>
#include <memory>

OdGeRay3dImpl& OdGeRay3dImpl::set(const OdGePoint3d& point, const OdGeVector3d& vector) {
  m_point = point;
  m_direction = vector;
  m_startParam = 0.0;
  m_toNegative = false;
  return *this;
}

void OdGeRay3dImpl::getInterval(OdGeInterval& range) const {
  const double tol = range.tolerance();
  range = OdGeInterval(!m_toNegative, m_startParam, tol);
}

OdGeRay3dImpl& OdGeRay3dImpl::reverseParam() {
  m_direction = -m_direction;
  m_startParam = -m_startParam;
  m_toNegative = !m_toNegative;
  return *this;
}

bool OdGeRay3dImpl::setInterval(const OdGeInterval& range) {
  if (range.isBoundedAbove() == range.isBoundedBelow()) return false;
  m_toNegative = range.isBoundedAbove();
  m_startParam = m_toNegative ? range.upperBound() : range.lowerBound();
  return true;
}

bool OdGeRay3dImpl::isOnAtParam(double t, const OdGeTolerance& tol) const {
  const double len = m_direction.length();
  const double e = len > 0.0 ? tol.pointTolerance() / len : 0.0;
  return m_toNegative ? t <= m_startParam + e : t >= m_startParam - e;
}

bool OdGeRay3dImpl::hasStartPoint(OdGePoint3d& point) const {
  if (m_toNegative) return false;
  point = evalPoint(m_startParam);
  return true;
}

bool OdGeRay3dImpl::hasEndPoint(OdGePoint3d& point) const {
  if (!m_toNegative) return false;
  point = evalPoint(m_startParam);
  return true;
}

bool OdGeRay3dImpl::isOnLine(const OdGePoint3d& point, const OdGeTolerance& tol) const {
  if (!OdGeLinearEnt3dImpl::isOnLine(point, tol)) return false;
  const OdGePoint3d b = evalPoint(m_startParam);
  if (point.isEqualTo(b, tol)) return true;
  const double d = (point - b).dotProduct(m_direction);
  return m_toNegative ? d <= 0.0 : d >= 0.0;
}

void OdGeRay3dImpl::getSplitCurves(double t, OdGeCurve3dImpl*& piece1, OdGeCurve3dImpl*& piece2) const {
  piece1 = piece2 = nullptr;
  if (!std::isfinite(t)) return;
  if (m_toNegative ? t > m_startParam + 1e-12 : t < m_startParam - 1e-12) return;
  // An end at the bound parameter (the base point for the usual rays) would
  // leave an empty piece.
  if (std::fabs(t - m_startParam) <= 1e-10) return;
  const OdGePoint3d p = evalPoint(t), b = evalPoint(m_startParam);
  const OdGeVector3d u = direction();
  if (!m_toNegative) {
    std::unique_ptr<OdGeCurve3dImpl> first(new OdGeLineSeg3dImpl(b, p));
    piece2 = new OdGeRay3dImpl(p, u);
    piece1 = first.release();
    return;
  }
  std::unique_ptr<OdGeRay3dImpl> first(new OdGeRay3dImpl(p, -u));
  first->reverseParam();
  piece2 = new OdGeLineSeg3dImpl(p, b);
  piece1 = first.release();
}
