#include "sdk/geometry/entities/curves2d/internal/OdGeSplineEnt2dImpl.h"

#include "sdk/runtime/base/OdError.h"

OdGeEntity2dImpl* OdGeSplineEnt2dImpl::copy() const {
  reportNotImplemented("OdGeSplineEnt2dImpl::copy");
  return nullptr;
}

bool OdGeSplineEnt2dImpl::isPeriodic(double& period) const {
  if (!m_periodic) return false;
  period = endParam() - startParam();
  return true;
}

bool OdGeSplineEnt2dImpl::isLinear(OdGePoint2d& linePoint, OdGeVector2d& lineDirection,
                                   const OdGeTolerance& tol) const {
  const int n = numControlPoints();
  if (n < 2) return false;
  if (isClosed(odGeGlobalTolerance)) return false;
  const OdGeLine2dImpl through(controlPointAt(0), controlPointAt(n - 1));
  for (int i = 0; i < n; ++i)
    if (!through.isOnLine(controlPointAt(i), tol)) return false;
  linePoint = through.pointOnLine();
  lineDirection = through.direction();
  return true;
}

bool OdGeSplineEnt2dImpl::isRational() const {
  reportNotImplemented("OdGeSplineEnt2dImpl::isRational");
  return false;
}

int OdGeSplineEnt2dImpl::degree() const {
  reportNotImplemented("OdGeSplineEnt2dImpl::degree");
  return 0;
}

int OdGeSplineEnt2dImpl::numControlPoints() const {
  reportNotImplemented("OdGeSplineEnt2dImpl::numControlPoints");
  return 0;
}

int OdGeSplineEnt2dImpl::continuityAtKnot(int, const OdGeTolerance&) const {
  reportNotImplemented("OdGeSplineEnt2dImpl::continuityAtKnot");
  return 0;
}

bool OdGeSplineEnt2dImpl::hasFitData() const {
  reportNotImplemented("OdGeSplineEnt2dImpl::hasFitData");
  return false;
}

double OdGeSplineEnt2dImpl::knotAt(int index) const {
  if (index < 0 || index >= numKnots()) throw OdError_InvalidIndex();
  return m_knots[index];
}

OdGeSplineEnt2dImpl& OdGeSplineEnt2dImpl::setKnotAt(int index, double value) {
  if (index < 0 || index >= numKnots()) throw OdError_InvalidIndex();
  m_knots[index] = value;  // the shared array is detached first
  return *this;
}

OdGePoint2d OdGeSplineEnt2dImpl::controlPointAt(int) const {
  reportNotImplemented("OdGeSplineEnt2dImpl::controlPointAt");
  return OdGePoint2d::kOrigin;
}

OdGeSplineEnt2dImpl& OdGeSplineEnt2dImpl::setControlPointAt(int, const OdGePoint2d&) {
  reportNotImplemented("OdGeSplineEnt2dImpl::setControlPointAt");
  return *this;
}
