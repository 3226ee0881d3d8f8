// Point entities: positions and points on curves.
#include "sdk/geometry/entities/common/internal/OdGePointEntImpl.h"

#include <cmath>

#include "sdk/geometry/entities/curves2d/OdGeCurve2d.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/base/OdGeError.h"

// ---------------------------------------------------------------- 3d

OdGeEntity3dImpl* OdGePointEnt3dImpl::copy() const {
  reportNotImplemented("OdGePointEnt3dImpl::copy");
  return nullptr;
}

OdGePoint3d OdGePointEnt3dImpl::point3d() const {
  reportNotImplemented("OdGePointEnt3dImpl::point3d");
  return OdGePoint3d();
}

bool OdGePosition3dImpl::isEqualTo(const OdGeEntity3dImpl& other, const OdGeTolerance& tol) const {
  if (other.type() != OdGe::kPosition3d) return false;
  return m_point.isEqualTo(static_cast<const OdGePosition3dImpl&>(other).m_point, tol);
}

OdGeEntity3dImpl& OdGePosition3dImpl::transformBy(const OdGeMatrix3d& xfm) {
  m_point.transformBy(xfm);
  return *this;
}

bool OdGePointOnCurve3dImpl::isEqualTo(const OdGeEntity3dImpl& other, const OdGeTolerance& tol) const {
  if (other.type() != OdGe::kPointOnCurve3d) return false;
  const auto& o = static_cast<const OdGePointOnCurve3dImpl&>(other);
  if (!(std::fabs(m_param - o.m_param) <= tol.pointTolerance())) return false;
  if (!m_curve || !o.m_curve) return m_curve == o.m_curve;
  return m_curve->isEqualTo(*o.m_curve, tol);
}

OdGePoint3d OdGePointOnCurve3dImpl::point() const {
  if (!m_curve) {
    odGeErrorFunc(eNotInitializedYet);
    return OdGePoint3d();
  }
  return m_curve->evalPoint(m_param);
}

OdGeVector3d OdGePointOnCurve3dImpl::deriv(int) const {
  reportNotImplemented("OdGePointOnCurve3dImpl::deriv");
  return OdGeVector3d();
}

bool OdGePointOnCurve3dImpl::isSingular() const {
  reportNotImplemented("OdGePointOnCurve3dImpl::isSingular");
  return false;
}

double OdGePointOnCurve3dImpl::curvature() const {
  reportNotImplemented("OdGePointOnCurve3dImpl::curvature");
  return 0.0;
}

// ---------------------------------------------------------------- 2d

OdGeEntity2dImpl* OdGePointEnt2dImpl::copy() const {
  reportNotImplemented("OdGePointEnt2dImpl::copy");
  return nullptr;
}

OdGePoint2d OdGePointEnt2dImpl::point2d() const {
  reportNotImplemented("OdGePointEnt2dImpl::point2d");
  return OdGePoint2d();
}

bool OdGePosition2dImpl::isEqualTo(const OdGeEntity2dImpl& other, const OdGeTolerance& tol) const {
  if (other.type() != OdGe::kPosition2d) return false;
  return m_point.isEqualTo(static_cast<const OdGePosition2dImpl&>(other).m_point, tol);
}

OdGeEntity2dImpl& OdGePosition2dImpl::transformBy(const OdGeMatrix2d& xfm) {
  m_point.transformBy(xfm);
  return *this;
}

bool OdGePointOnCurve2dImpl::isEqualTo(const OdGeEntity2dImpl& other, const OdGeTolerance& tol) const {
  if (other.type() != OdGe::kPointOnCurve2d) return false;
  const auto& o = static_cast<const OdGePointOnCurve2dImpl&>(other);
  if (!(std::fabs(m_param - o.m_param) <= tol.pointTolerance())) return false;
  if (!m_curve || !o.m_curve) return m_curve == o.m_curve;
  return m_curve->isEqualTo(*o.m_curve, tol);
}

OdGePoint2d OdGePointOnCurve2dImpl::point() const {
  if (!m_curve) {
    odGeErrorFunc(eNotInitializedYet);
    return OdGePoint2d();
  }
  return m_curve->evalPoint(m_param);
}

OdGeVector2d OdGePointOnCurve2dImpl::deriv(int) const {
  reportNotImplemented("OdGePointOnCurve2dImpl::deriv");
  return OdGeVector2d();
}

bool OdGePointOnCurve2dImpl::isSingular() const {
  reportNotImplemented("OdGePointOnCurve2dImpl::isSingular");
  return false;
}

double OdGePointOnCurve2dImpl::curvature() const {
  reportNotImplemented("OdGePointOnCurve2dImpl::curvature");
  return 0.0;
}
