// Implementation objects of the circular and elliptical cones. The half angle
// is kept as its cosine and sine, each signed: the sign of the cosine carries
// the normal orientation, the sine says whether the section grows or shrinks
// along the axis. With c = |cos| and s = sign(cos) sin, the section at u has
// radius R0 + u uScale s and lies u uScale c along the axis from the base.
#pragma once

#include "sdk/geometry/surfaces/internal/OdGeCylinderImpl.h"

class OdGeConeBaseImpl : public OdGeRuledAnalyticImpl {
public:
  OdGeConeBaseImpl() = default;
  OdGeConeBaseImpl(const OdGeConeBaseImpl&) = default;
  OdGeConeBaseImpl& operator=(const OdGeConeBaseImpl&) = default;

  OdGeEntity3dImpl& transformBy(const OdGeMatrix3d& xfm) override;
  OdGeEntity3dImpl& translateBy(const OdGeVector3d& v) override;
  void evaluate(const OdGePoint2d& uv, int n, OdGeVector3d* grid, OdGeVector3d* normal) const override;
  OdGePoint2d paramOfPoint(const OdGePoint3d& point) const override;
  bool isOuterNormal() const override { return m_reversedNormal ? m_cos < 0.0 : m_cos >= 0.0; }
  double axialFactor() const override { return m_uScale * std::fabs(m_cos); }
  OdGeCurve3d* sectionCurve(double u, double start, double end) const override;
  // The apex as a pole at constant u when it lies in the envelope.
  bool getPoles(const OdGeEntity3d* owner, OdGeDoubleArray* uParams, OdGeDoubleArray* vParams,
                OdGePoint3dArray* uPoints, OdGePoint3dArray* vPoints, double tol) const override;

  // Minor over major radius of the sections (1 for the circular cone).
  virtual double radiusRatio() const { return 1.0; }

  void getHalfAngleSigned(double& cosine, double& sine) const {
    cosine = m_cos;
    sine = m_sin;
  }
  double baseRadius() const { return m_radius; }
  const OdGePoint3d& baseCenter() const { return m_center; }
  // The radius of the section at u.
  double sectionRadius(double u) const { return m_radius + u * m_uScale * signedSine(); }
  OdGePoint3d sectionCentre(double u) const { return m_center + m_axis * (u * axialFactor()); }
  // The apex, and its u parameter; a zero sine (no apex) or a zero u scale is
  // reported (eInvalidInput) and gives the base centre and 0.
  OdGePoint3d apex() const;
  double apexParam() const;
  // A value within 1e-10 of 0 stands for the base (major) radius; a change of
  // sign swaps the height bounds.
  void setUScale(double uScale);
  // Ordered by the sign of the u scale and kept on the base side of the apex;
  // the default unbounded interval stands for the part between the base and
  // the apex.
  void setHeight(const OdGeInterval& height);
  // Magnitude stored; the u scale becomes the magnitude.
  void setBaseRadius(double radius);

protected:
  double cosAbs() const { return std::fabs(m_cos); }
  double signedSine() const { return m_cos < 0.0 ? -m_sin : m_sin; }
  bool sameCone(const OdGeConeBaseImpl& other, const OdGeTolerance& tol) const;

  double m_sin = -M_SQRT1_2;
  double m_cos = M_SQRT1_2;
  double m_radius = 2.0;
  // The minor radius of the elliptical cone's base (unused by the circular one).
  double m_minor = 1.0;
  OdGePoint3d m_center;
};

class OdGeConeImpl : public OdGeConeBaseImpl {
public:
  ODGE_POOLED_OPERATORS(OdGeConeImpl)

  // Half angle 45 degrees closing along (0, 1, 0), base radius 2 at the
  // origin, from the base to the apex.
  OdGeConeImpl();
  OdGeConeImpl(double cosineAngle, double sineAngle, const OdGePoint3d& baseCenter, double baseRadius,
               const OdGeVector3d& axisOfSymmetry);
  OdGeConeImpl(double cosineAngle, double sineAngle, const OdGePoint3d& baseCenter, double baseRadius,
               const OdGeVector3d& axisOfSymmetry, const OdGeVector3d& refAxis, const OdGeInterval& height,
               double startAngle, double endAngle);
  OdGeConeImpl(const OdGeConeImpl&) = default;
  OdGeConeImpl& operator=(const OdGeConeImpl&) = default;

  bool isKindOf(OdGe::EntityKind kind) const override { return kind == OdGe::kCone || OdGeSurfaceImpl::isKindOf(kind); }
  OdGe::EntityKind type() const override { return OdGe::kCone; }
  OdGeEntity3dImpl* copy() const override { return new OdGeConeImpl(*this); }
  bool isEqualTo(const OdGeEntity3dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  using OdGeSurfaceImpl::closestPointTo;
  OdGePoint3d closestPointTo(const OdGeEntity3d* owner, const OdGePoint3d& point, OdGePoint2d& uv, const OdGeUvBox* box,
                             const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // Onto the generator at the point's angle, on the surface's side of the
  // apex; false for a point behind the apex.
  bool project(const OdGeEntity3d* owner, const OdGePoint3d& point, OdGePoint3d& projected,
               const OdGeTolerance& tol = odGeGlobalTolerance) const override;

  void getHalfAngle(double& cosine, double& sine) const {
    cosine = std::fabs(m_cos);
    sine = std::fabs(m_sin);
  }
  double halfAngle() const { return std::fabs(std::asin(m_sin)); }
  void set(double cosineAngle, double sineAngle, const OdGePoint3d& baseCenter, double baseRadius,
           const OdGeVector3d& axisOfSymmetry);
  void set(double cosineAngle, double sineAngle, const OdGePoint3d& baseCenter, double baseRadius,
           const OdGeVector3d& axisOfSymmetry, const OdGeVector3d& refAxis, const OdGeInterval& height,
           double startAngle, double endAngle);
};

// Elliptical cone: the section ellipse has the major radius along the major
// axis and keeps the ratio of the base ellipse.
class OdGeEllipConeImpl : public OdGeConeBaseImpl {
public:
  ODGE_POOLED_OPERATORS(OdGeEllipConeImpl)

  // Half angle 45 degrees closing along (0, 1, 0), unit circular base at the
  // origin, from the base to the apex.
  OdGeEllipConeImpl();
  OdGeEllipConeImpl(double cosineAngle, double sineAngle, const OdGePoint3d& center, double minorRadius,
                    double majorRadius, const OdGeVector3d& axisOfSymmetry, const OdGeVector3d& majorAxis,
                    const OdGeInterval& height, double startAngle, double endAngle);
  OdGeEllipConeImpl(const OdGeEllipConeImpl&) = default;
  OdGeEllipConeImpl& operator=(const OdGeEllipConeImpl&) = default;

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kEllipCone || OdGeSurfaceImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kEllipCone; }
  OdGeEntity3dImpl* copy() const override { return new OdGeEllipConeImpl(*this); }
  bool isEqualTo(const OdGeEntity3dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // Along the generator of the point's direction about the axis; false on
  // the axis.
  bool project(const OdGeEntity3d* owner, const OdGePoint3d& point, OdGePoint3d& projected,
               const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  double radiusRatio() const override { return m_radius != 0.0 ? m_minor / m_radius : 1.0; }

  void getHalfAngle(double& cosine, double& sine) const { getHalfAngleSigned(cosine, sine); }
  double halfAngle() const { return std::asin(m_sin); }
  const OdGePoint3d& center() const { return m_center; }
  double minorRadius() const { return m_minor; }
  double majorRadius() const { return m_radius; }
  const OdGeVector3d& majorAxis() const { return m_refAxis; }
  OdGeVector3d minorAxis() const { return perpAxis(); }
  void setMinorRadius(double radius) { m_minor = std::fabs(radius); }
  void setMajorRadius(double radius) { setBaseRadius(radius); }
  void set(double cosineAngle, double sineAngle, const OdGePoint3d& center, double minorRadius, double majorRadius,
           const OdGeVector3d& axisOfSymmetry);
  void set(double cosineAngle, double sineAngle, const OdGePoint3d& center, double minorRadius, double majorRadius,
           const OdGeVector3d& axisOfSymmetry, const OdGeVector3d& majorAxis, const OdGeInterval& height,
           double startAngle, double endAngle);
};
