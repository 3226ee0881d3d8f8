#include "sdk/geometry/entities/curves3d/internal/OdGeSplineEnt3dImpl.h"

#include "sdk/runtime/base/OdError.h"

OdGeEntity3dImpl* OdGeSplineEnt3dImpl::copy() const {
  reportNotImplemented("OdGeSplineEnt3dImpl::copy");
  return nullptr;
}

void OdGeSplineEnt3dImpl::getIntervalWithEndPoints(OdGeInterval& range, OdGePoint3d& startPt,
                                                   OdGePoint3d& endPt) const {
  range = m_interval;
  startPt = startPoint();
  endPt = endPoint();
}

bool OdGeSplineEnt3dImpl::isPeriodic(double& period) const {
  if (!m_periodic) return false;
  period = endParam() - startParam();
  return true;
}

bool OdGeSplineEnt3dImpl::isLinear(OdGeLine3dImpl& line, const OdGeTolerance& tol) const {
  const int n = numControlPoints();
  if (n < 2) return false;
  const OdGePoint3d P = controlPointAt(0), Q = controlPointAt(n - 1);
  if (n >= 3 && P.isEqualTo(Q)) return false;
  const OdGeLine3dImpl carrier(P, Q - P);
  for (int i = 1; i <= n - 2; ++i)
    if (!carrier.isOnLine(controlPointAt(i), tol)) return false;
  line = carrier;
  return true;
}

bool OdGeSplineEnt3dImpl::isRational() const {
  reportNotImplemented("OdGeSplineEnt3dImpl::isRational");
  return false;
}

int OdGeSplineEnt3dImpl::degree() const {
  reportNotImplemented("OdGeSplineEnt3dImpl::degree");
  return 0;
}

int OdGeSplineEnt3dImpl::numControlPoints() const {
  reportNotImplemented("OdGeSplineEnt3dImpl::numControlPoints");
  return 0;
}

int OdGeSplineEnt3dImpl::continuityAtKnot(int, const OdGeTolerance&) const {
  reportNotImplemented("OdGeSplineEnt3dImpl::continuityAtKnot");
  return 0;
}

double OdGeSplineEnt3dImpl::knotStartParam() const {
  const int o = order();
  if (m_periodic || o < 1) return m_knots.valueAt(0);
  return m_knots.valueAt(o - 1);
}

double OdGeSplineEnt3dImpl::knotEndParam() const {
  const int o = order();
  if (m_periodic || o < 1) return m_knots.valueAt(m_knots.length() - 1);
  return m_knots.valueAt(numKnots() - o);
}

bool OdGeSplineEnt3dImpl::hasFitData() const {
  reportNotImplemented("OdGeSplineEnt3dImpl::hasFitData");
  return false;
}

double OdGeSplineEnt3dImpl::knotAt(int index) const {
  if (index < 0 || index >= numKnots()) throw OdError_InvalidIndex();
  return m_knots.valueAt(index);
}

OdGeSplineEnt3dImpl& OdGeSplineEnt3dImpl::setKnotAt(int index, double value) {
  if (index < 0 || index >= numKnots()) throw OdError_InvalidIndex();
  m_knots.at(index) = value;
  return *this;
}

OdGePoint3d OdGeSplineEnt3dImpl::controlPointAt(int) const {
  reportNotImplemented("OdGeSplineEnt3dImpl::controlPointAt");
  return OdGePoint3d::kOrigin;
}

OdGeSplineEnt3dImpl& OdGeSplineEnt3dImpl::setControlPointAt(int, const OdGePoint3d&) {
  reportNotImplemented("OdGeSplineEnt3dImpl::setControlPointAt");
  return *this;
}
