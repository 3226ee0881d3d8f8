// Half-lines in 3d: the points P + t·D for t from a start parameter onwards,
// or up to it (a ray towards negative parameters).
#pragma once

#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"

class OdGeRay3dImpl : public OdGeLinearEnt3dImpl {
public:
  ODGE_POOLED_OPERATORS(OdGeRay3dImpl)

  OdGeRay3dImpl() = default;
  OdGeRay3dImpl(const OdGeRay3dImpl&) = default;
  OdGeRay3dImpl& operator=(const OdGeRay3dImpl&) = default;
  // From point along vector (start parameter 0, towards larger parameters).
  OdGeRay3dImpl(const OdGePoint3d& point, const OdGeVector3d& vector) { set(point, vector); }

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kRay3d || OdGeLinearEnt3dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kRay3d; }
  OdGeEntity3dImpl* copy() const override { return new OdGeRay3dImpl(*this); }
  void getInterval(OdGeInterval& range) const override;
  OdGeRay3dImpl& reverseParam() override;
  // Half-bounded intervals only (false and no change otherwise).
  bool setInterval(const OdGeInterval& range) override;
  bool isOnAtParam(double param, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool hasStartPoint(OdGePoint3d& point) const override;
  bool hasEndPoint(OdGePoint3d& point) const override;
  bool isOnLine(const OdGePoint3d& point, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // A segment and a ray meeting at param (null both when param is off the
  // ray or within 1e-10 of the start parameter).
  void getSplitCurves(double param, OdGeCurve3dImpl*& piece1, OdGeCurve3dImpl*& piece2) const override;

  OdGeRay3dImpl& set(const OdGePoint3d& point, const OdGeVector3d& vector);
  double startParam() const { return m_startParam; }
  bool isTowardsNegative() const { return m_toNegative; }

private:
  double m_startParam = 0.0;
  bool m_toNegative = false;
};
