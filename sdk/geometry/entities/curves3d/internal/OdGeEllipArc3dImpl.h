// Elliptical arc (or whole ellipse) in 3d.
#pragma once

#include "sdk/geometry/entities/curves3d/internal/OdGeEllipImpl.h"

class OdGeCircArc3dImpl;

class OdGeEllipArc3dImpl : public EllipImpl<OdGeCurve3dImpl> {
public:
  ODGE_POOLED_OPERATORS(OdGeEllipArc3dImpl)

  // The unit circle in the XY plane over [0, 2 pi].
  OdGeEllipArc3dImpl() = default;
  OdGeEllipArc3dImpl(const OdGeEllipArc3dImpl&) = default;
  OdGeEllipArc3dImpl& operator=(const OdGeEllipArc3dImpl&) = default;
  explicit OdGeEllipArc3dImpl(const OdGeCircArc3dImpl& arc) { setFromCircArc(arc); }

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kEllipArc3d || OdGeCurve3dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kEllipArc3d; }
  OdGeEntity3dImpl* copy() const override { return new OdGeEllipArc3dImpl(*this); }

  // The point of the arc within the range (own range when null) nearest to
  // point; works on oblique axes too.
  OdGePoint3d closestPointTo(const OdGeEntity3d* owner, const OdGePoint3d& point, double* param,
                             const OdGeInterval* range, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  OdGePoint3d closestPointTo(const OdGeEntity3d* owner, const OdGePoint3d& point,
                             const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // Unsigned: the parameters are ordered first.
  double lengthBetween(double fromParam, double toParam, double tol = 1e-10) const override;
  double paramOfPoint(const OdGePoint3d& point, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool isOnPoint(const OdGePoint3d& point, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // Closest points to a linear entity parallel to the arc's plane in closed
  // form (see closestToLinearInPlane); other curves by the generic search.
  void getClosestPointToCurve(const OdGeEntity3d* owner, const OdGeCurve3dImpl& other, double& thisParam,
                              double& otherParam, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // Crossings with a linear entity (see intersectWithLinear); a zero minor
  // radius gives none.
  bool intersectWith(const OdGeLinearEnt3dImpl& line, int& count, OdGePoint3d& p1, OdGePoint3d& p2,
                     const OdGeTolerance& tol = odGeGlobalTolerance) const {
    const double ratio = m_minorRadius != 0.0 ? m_majorRadius / m_minorRadius : HUGE_VAL;
    return intersectWithLinear(line, ratio, count, p1, p2, tol);
  }
  double majorRadius() const override { return m_majorRadius; }
  void setMajorRadius(double radius) override { m_majorRadius = radius; }

  void setFromCircArc(const OdGeCircArc3dImpl& arc);
  // Negative radii reverse their axes; the angles are set as setAngles does.
  OdGeEllipArc3dImpl& set(const OdGePoint3d& centre, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                          double majorRadius, double minorRadius, double startAng, double endAng);
  OdGeEllipArc3dImpl& set(const OdGePoint3d& centre, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                          double majorRadius, double minorRadius) {
    return setFullEllipse(centre, majorAxis, minorAxis, majorRadius, minorRadius);
  }
  OdGeEllipArc3dImpl& setFullEllipse(const OdGePoint3d& centre, const OdGeVector3d& majorAxis,
                                     const OdGeVector3d& minorAxis, double majorRadius, double minorRadius);
  // Stores the data as given: centre, unit axes, radii, the parameter range
  // and the base angle (parameter + base angle = angle on the ellipse).
  void setDefinition(const OdGePoint3d& centre, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                     double majorRadius, double minorRadius, double startParam, double endParam, double paramToAngle) {
    m_center = centre;
    m_majorAxis = majorAxis;
    m_minorAxis = minorAxis;
    m_majorRadius = majorRadius;
    m_minorRadius = minorRadius;
    m_startParam = startParam;
    m_endParam = endParam;
    m_paramToAngle = paramToAngle;
  }
  void setMajorRadiusSigned(double r) {
    if (r < 0.0) m_majorAxis = -m_majorAxis;
    m_majorRadius = std::fabs(r);
  }

private:
  // The angle of a point on oblique axes (reciprocal basis); false when a
  // denominator vanishes.
  bool obliqueAngle(const OdGePoint3d& point, double& angle) const;

  double m_majorRadius = 1.0;
};
