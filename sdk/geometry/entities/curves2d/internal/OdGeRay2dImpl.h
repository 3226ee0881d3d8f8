// Half-lines in 2d: the points P + t·D for t from a bound parameter onwards,
// or up to it (a reversed ray).
#pragma once

#include "sdk/geometry/entities/curves2d/internal/OdGeLinearEnt2dImpl.h"

class OdGeRay2dImpl : public OdGeLinearEnt2dImpl {
public:
  ODGE_POOLED_OPERATORS(OdGeRay2dImpl)

  // From the origin along (1, 0).
  OdGeRay2dImpl() = default;
  OdGeRay2dImpl(const OdGeRay2dImpl&) = default;
  OdGeRay2dImpl& operator=(const OdGeRay2dImpl&) = default;
  // From point along direction (bound parameter 0, towards larger parameters).
  OdGeRay2dImpl(const OdGePoint2d& point, const OdGeVector2d& direction) { set(point, direction); }

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kRay2d || OdGeLinearEnt2dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kRay2d; }
  OdGeEntity2dImpl* copy() const override { return new OdGeRay2dImpl(*this); }
  // Bounded at the bound parameter on the ray's side only; the interval's
  // tolerance is left as it was.
  void getInterval(OdGeInterval& range) const override;
  // The same half-line traversed the other way.
  OdGeRay2dImpl& reverseParam() override;
  // Half-bounded intervals only (false and no change otherwise).
  bool setInterval(const OdGeInterval& range) override;
  // Widened by the point tolerance over |D| (no widening for a zero D).
  bool isOnAtParam(double param, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool hasStartPoint(OdGePoint2d& point) const override;
  bool hasEndPoint(OdGePoint2d& point) const override;
  // On the carrier line and on the ray's side of its bounded end.
  bool isOnLine(const OdGePoint2d& point, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // The target must be a 3d ray (else OdError eNotThatKindOfClass): the same
  // points and parameters on the XY plane.
  void convertTo3d(OdGeCurve3dImpl& target) const override;
  using OdGeLinearEnt2dImpl::convertTo3d;
  OdGeCurve3dImpl* makeCurve3dOnXYPlane() const override;

  OdGeRay2dImpl& set(const OdGePoint2d& p1, const OdGePoint2d& p2) { return set(p1, p2 - p1); }
  OdGeRay2dImpl& set(const OdGePoint2d& point, const OdGeVector2d& direction);
  double boundParam() const { return m_boundParam; }
  bool isBoundedAbove() const { return m_boundedAbove; }

private:
  OdGePoint2d boundPoint() const { return m_boundParam == 0.0 ? m_point : evalPoint(m_boundParam); }

  double m_boundParam = 0.0;
  bool m_boundedAbove = false;
};
