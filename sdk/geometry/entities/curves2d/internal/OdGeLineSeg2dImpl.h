// The bounded 2d line segment: the linear base's P + t * D over a parameter
// range [lower, upper] (a segment from two points runs over [0, 1]).
#pragma once

#include "sdk/geometry/entities/curves2d/internal/OdGeLinearEnt2dImpl.h"

class OdGeCurve2d;
class OdGeLine2d;

class OdGeLineSeg2dImpl : public OdGeLinearEnt2dImpl {
public:
  ODGE_POOLED_OPERATORS(OdGeLineSeg2dImpl)

  OdGeLineSeg2dImpl() = default;
  OdGeLineSeg2dImpl(const OdGeLineSeg2dImpl&) = default;
  OdGeLineSeg2dImpl& operator=(const OdGeLineSeg2dImpl&) = default;
  OdGeLineSeg2dImpl(const OdGePoint2d& p1, const OdGePoint2d& p2) { setFromPoints(p1, p2); }
  OdGeLineSeg2dImpl(const OdGePoint2d& point, const OdGeVector2d& vector) { setFromPointVector(point, vector); }

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kLineSeg2d || OdGeLinearEnt2dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kLineSeg2d; }
  OdGeEntity2dImpl* copy() const override { return new OdGeLineSeg2dImpl(*this); }
  bool isEqualTo(const OdGeEntity2dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // Bounded on both sides; the interval keeps its own tolerance.
  void getInterval(OdGeInterval& range) const override;
  OdGeLineSeg2dImpl& reverseParam() override;
  // Stores both bound values whatever the interval's flags say.
  bool setInterval(const OdGeInterval& range) override;
  OdGeLineSeg2dImpl& setInterval() override;
  bool isOnAtParam(double param, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  double length(double tol = 1e-10) const override;
  double lengthBetween(double fromParam, double toParam, double tol = 1e-10) const override;
  bool isDegenerate(OdGe::EntityKind& kind, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool hasStartPoint(OdGePoint2d& point) const override {
    point = startPoint();
    return true;
  }
  bool hasEndPoint(OdGePoint2d& point) const override {
    point = endPoint();
    return true;
  }
  bool isOnLine(const OdGePoint2d& point, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // The target must be a 3d segment (else OdError eNotThatKindOfClass,
  // target unchanged): (Px, Py, 0) along (Dx, Dy, 0) over this interval.
  void convertTo3d(OdGeCurve3dImpl& target) const override;
  using OdGeLinearEnt2dImpl::convertTo3d;
  // A new 3d segment on the XY plane with the same parameters.
  OdGeCurve3dImpl* makeCurve3dOnXYPlane() const override;

  // Tangent-line constructions: not implemented (report), the object unchanged.
  virtual OdGeLineSeg2dImpl& set(const OdGeCurve2d& curve, const OdGePoint2d& point, double& param, bool& success);
  virtual OdGeLineSeg2dImpl& set(const OdGeCurve2d& curve1, const OdGeCurve2d& curve2, double& param1, double& param2,
                                 bool& success);
  virtual OdGeLineSeg2dImpl& setFromPoints(const OdGePoint2d& p1, const OdGePoint2d& p2) {
    return setFromPointVector(p1, p2 - p1);
  }
  virtual OdGeLineSeg2dImpl& setFromPointVector(const OdGePoint2d& point, const OdGeVector2d& vector);
  // The line through the middle, along the unit direction turned by +90 degrees.
  virtual void getBisector(OdGeLine2d& line) const;
  // Not limited to [0, 1].
  virtual OdGePoint2d pointAtFraction(double t) const { return evalPoint(m_lower + t * (m_upper - m_lower)); }
  virtual OdGePoint2d startPoint() const;
  virtual OdGePoint2d endPoint() const;

private:
  double m_lower = 0.0;
  double m_upper = 1.0;
};
