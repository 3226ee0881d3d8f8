// Implementation objects of the circular and elliptical cylinders, and the
// rules that the cylinders and cones share: u runs along the axis (the axial
// coordinate of a point is u times the u scale), v is the angle about the axis
// from the reference direction towards axis x reference.
#pragma once

#include <cmath>

#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"

// ---------------------------------------------------------------- shared rules

// The angle moved by whole turns into [start, end] when some turn lies there;
// otherwise the nearer of the value below start and the value above end (the
// one below on a tie).
double odGeAnalyticNormalizeAngle(double angle, double start, double end);
// The angles t strictly inside (start, end) at which a coordinate of
// cos t · x + sin t · w is extreme, after start and end themselves: the
// angles to test for the extents of circles turned through [start, end].
// Returns how many of the (at most 8) entries were written.
int odGeAnalyticExtremeAngles(const OdGeVector3d& x, const OdGeVector3d& w, double start, double end, double angles[8]);
// The angle pair in increasing order; a span above 2π + 1e-10 (or not a
// number) gives [-π, π].
void odGeAnalyticOrderAngles(double a, double b, double& start, double& end);
// Uniformly scaled orthogonal and without perspective within the global
// tolerance: the matrices the analytic surfaces accept.
bool odGeAnalyticAcceptsMatrix(const OdGeMatrix3d& xfm);
// The unit vector; a vector of no length (or not finite) is reported
// (eInvalidInput) and comes back unchanged when the callback returns.
OdGeVector3d odGeAnalyticUnit(const OdGeVector3d& v);
// Unit reference direction and the axis made perpendicular to it (an axis
// parallel to the reference is replaced by a perpendicular of the reference).
void odGeAnalyticSetAxes(const OdGeVector3d& axis, const OdGeVector3d& ref, OdGeVector3d& unitAxis,
                         OdGeVector3d& unitRef);

// Base of the cylinders and cones: the angle range, the u scale, the height
// interval (axial length units) and the frame. Each class supplies its section
// and the factor that turns u into the axial coordinate.
class OdGeRuledAnalyticImpl : public OdGeSurfaceImpl {
public:
  OdGeRuledAnalyticImpl() = default;
  OdGeRuledAnalyticImpl(const OdGeRuledAnalyticImpl&) = default;
  OdGeRuledAnalyticImpl& operator=(const OdGeRuledAnalyticImpl&) = default;

  // The envelope with v moved into the box (or the envelope) around its
  // middle and both parameters clamped to the box.
  OdGePoint2d paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point, const OdGeUvBox* box,
                      const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // The closed-form parameter of the point (u not limited to the height).
  OdGePoint2d paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point,
                      const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool isClosedInU(const OdGeTolerance& = odGeGlobalTolerance) const override { return false; }
  bool isClosedInV(const OdGeTolerance& tol = odGeGlobalTolerance) const override { return isClosed(tol); }
  bool isLeftHanded() const override { return isOuterNormal() != (m_uScale < 0.0); }
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override;
  bool setEnvelope(const OdGeInterval& u, const OdGeInterval& v) override;
  OdGeExtents3d getGeomExtents(const OdGeUvBox& box, const OdGeMatrix3d* matrix = nullptr) const override;
  // No poles (cylinders); the cones report their apex.
  bool getPoles(const OdGeEntity3d* owner, OdGeDoubleArray* uParams, OdGeDoubleArray* vParams,
                OdGePoint3dArray* uPoints, OdGePoint3dArray* vPoints, double tol) const override;
  OdGeCurve3d* makeIsoCurve(bool isU, double param, const OdGeInterval& range) const override;

  virtual OdGePoint2d paramOfPoint(const OdGePoint3d& point) const = 0;
  virtual bool isOuterNormal() const = 0;
  // The axial coordinate per unit of u.
  virtual double axialFactor() const { return m_uScale; }
  // The section curve at u over [start, end] (a new public arc).
  virtual OdGeCurve3d* sectionCurve(double u, double start, double end) const = 0;

  bool isClosed(const OdGeTolerance& tol = odGeGlobalTolerance) const;
  void getAngles(double& start, double& end) const {
    start = m_startAngle;
    end = m_endAngle;
  }
  void setAngles(double start, double end) { odGeAnalyticOrderAngles(start, end, m_startAngle, m_endAngle); }
  const OdGeInterval& height() const { return m_height; }
  double uScale() const { return m_uScale; }
  double heightAt(double u) const { return u * axialFactor(); }
  const OdGeVector3d& axisOfSymmetry() const { return m_axis; }
  const OdGeVector3d& refAxis() const { return m_refAxis; }
  // axis x reference.
  OdGeVector3d perpAxis() const { return m_axis.crossProduct(m_refAxis); }

protected:
  // Closest point by the ruled-surface rule: on the generator at the point's
  // angle when that lies in the range, else on the nearer end generator.
  // bounded selects the segment between the lowest and highest u of the box
  // (cones) instead of the line limited to the u range (cylinders).
  OdGePoint3d ruledClosestPoint(const OdGePoint3d& point, OdGePoint2d& uv, const OdGeUvBox* box, bool bounded) const;
  // Lengths scaled, directions transformed; a mirror negates the u scale, the
  // height and the axis so that every point keeps its parameters.
  bool transformFrame(const OdGeMatrix3d& xfm, OdGePoint3d& origin, double& scale, bool& mirrored);
  bool sameFrame(const OdGeRuledAnalyticImpl& other, const OdGeTolerance& scalarTol,
                 const OdGeTolerance& frameTol) const;
  // The stored height ordered by the sign of the u scale.
  void storeOrderedHeight(const OdGeInterval& height);

  double m_startAngle = -M_PI;
  double m_endAngle = M_PI;
  double m_uScale = 2.0;
  OdGeInterval m_height;
  OdGeVector3d m_axis = OdGeVector3d(0, 1, 0);
  OdGeVector3d m_refAxis = OdGeVector3d(1, 0, 0);
};

// ---------------------------------------------------------------- cylinders

// Common part of the two cylinders: section radii a (signed: the sign carries
// the normal orientation) along the reference direction and b along
// axis x reference.
class OdGeCylinderBaseImpl : public OdGeRuledAnalyticImpl {
public:
  OdGeCylinderBaseImpl() = default;
  OdGeCylinderBaseImpl(const OdGeCylinderBaseImpl&) = default;
  OdGeCylinderBaseImpl& operator=(const OdGeCylinderBaseImpl&) = default;

  OdGeEntity3dImpl& transformBy(const OdGeMatrix3d& xfm) override;
  OdGeEntity3dImpl& translateBy(const OdGeVector3d& v) override;
  void evaluate(const OdGePoint2d& uv, int n, OdGeVector3d* grid, OdGeVector3d* normal) const override;
  OdGePoint2d paramOfPoint(const OdGePoint3d& point) const override;
  bool isOuterNormal() const override { return m_reversedNormal ? m_radiusA < 0.0 : m_radiusA >= 0.0; }
  OdGeCurve3d* sectionCurve(double u, double start, double end) const override;

  const OdGePoint3d& origin() const { return m_origin; }
  // Positive for an outward normal, negative for an inward one.
  void setOuterNormal(bool outer) { m_radiusA = outer ? std::fabs(m_radiusA) : -std::fabs(m_radiusA); }
  // A value within 1e-10 of 0 stands for the (major) radius; a change of sign
  // swaps the bounds of a bounded height.
  void setUScale(double uScale);
  // The height ordered by the sign of the u scale.
  void setHeight(const OdGeInterval& height) { storeOrderedHeight(height); }
  // The centre of the section at u.
  OdGePoint3d sectionCentre(double u) const { return m_origin + m_axis * (u * m_uScale); }

protected:
  // Magnitude replaced, sign kept; the u scale becomes the magnitude.
  void setRadiusA(double value);
  void setFrame(const OdGePoint3d& origin, const OdGeVector3d& axis, const OdGeVector3d& ref,
                const OdGeInterval& height, double startAngle, double endAngle);
  double outwardSign() const { return isOuterNormal() ? 1.0 : -1.0; }

  double m_radiusA = 2.0;
  double m_radiusB = 2.0;
  OdGePoint3d m_origin;
};

class OdGeCylinderImpl : public OdGeCylinderBaseImpl {
public:
  ODGE_POOLED_OPERATORS(OdGeCylinderImpl)

  // Radius 2 about (0, 1, 0) through the origin, unbounded height, [-π, π].
  OdGeCylinderImpl() = default;
  OdGeCylinderImpl(double radius, const OdGePoint3d& origin, const OdGeVector3d& axisOfSymmetry);
  OdGeCylinderImpl(double radius, const OdGePoint3d& origin, const OdGeVector3d& axisOfSymmetry,
                   const OdGeVector3d& refAxis, const OdGeInterval& height, double startAngle, double endAngle);
  OdGeCylinderImpl(const OdGeCylinderImpl&) = default;
  OdGeCylinderImpl& operator=(const OdGeCylinderImpl&) = default;

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kCylinder || OdGeSurfaceImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kCylinder; }
  OdGeEntity3dImpl* copy() const override { return new OdGeCylinderImpl(*this); }
  bool isEqualTo(const OdGeEntity3dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  using OdGeSurfaceImpl::closestPointTo;
  OdGePoint3d closestPointTo(const OdGeEntity3d* owner, const OdGePoint3d& point, OdGePoint2d& uv, const OdGeUvBox* box,
                             const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // The foot on the axis-parallel line at the point's height; false outside
  // the height or on the axis.
  bool project(const OdGeEntity3d* owner, const OdGePoint3d& point, OdGePoint3d& projected,
               const OdGeTolerance& tol = odGeGlobalTolerance) const override;

  double radius() const { return std::fabs(m_radiusA); }
  void setRadius(double radius) {
    setRadiusA(radius);
    m_radiusB = std::fabs(m_radiusA);
  }
  // The sign of the radius given has no effect: the orientation is kept.
  void set(double radius, const OdGePoint3d& origin, const OdGeVector3d& axisOfSymmetry);
  void set(double radius, const OdGePoint3d& origin, const OdGeVector3d& axisOfSymmetry, const OdGeVector3d& refAxis,
           const OdGeInterval& height, double startAngle, double endAngle);
};

class OdGeEllipCylinderImpl : public OdGeCylinderBaseImpl {
public:
  ODGE_POOLED_OPERATORS(OdGeEllipCylinderImpl)

  OdGeEllipCylinderImpl() = default;
  OdGeEllipCylinderImpl(double minorRadius, double majorRadius, const OdGePoint3d& origin,
                        const OdGeVector3d& axisOfSymmetry);
  OdGeEllipCylinderImpl(double minorRadius, double majorRadius, const OdGePoint3d& origin,
                        const OdGeVector3d& axisOfSymmetry, const OdGeVector3d& majorAxis, const OdGeInterval& height,
                        double startAngle, double endAngle);
  OdGeEllipCylinderImpl(const OdGeEllipCylinderImpl&) = default;
  OdGeEllipCylinderImpl& operator=(const OdGeEllipCylinderImpl&) = default;

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kEllipCylinder || OdGeSurfaceImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kEllipCylinder; }
  OdGeEntity3dImpl* copy() const override { return new OdGeEllipCylinderImpl(*this); }
  bool isEqualTo(const OdGeEntity3dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // The point at the parameters of the point; false outside the height.
  bool project(const OdGeEntity3d* owner, const OdGePoint3d& point, OdGePoint3d& projected,
               const OdGeTolerance& tol = odGeGlobalTolerance) const override;

  double radiusRatio() const { return m_radiusA != 0.0 ? m_radiusB / std::fabs(m_radiusA) : 0.0; }
  double minorRadius() const { return m_radiusB; }
  double majorRadius() const { return std::fabs(m_radiusA); }
  const OdGeVector3d& majorAxis() const { return m_refAxis; }
  OdGeVector3d minorAxis() const { return perpAxis(); }
  void setMajorRadius(double radius) { setRadiusA(radius); }
  void setMinorRadius(double radius) { m_radiusB = std::fabs(radius); }
  void set(double minorRadius, double majorRadius, const OdGePoint3d& origin, const OdGeVector3d& axisOfSymmetry);
  void set(double minorRadius, double majorRadius, const OdGePoint3d& origin, const OdGeVector3d& axisOfSymmetry,
           const OdGeVector3d& majorAxis, const OdGeInterval& height, double startAngle, double endAngle);
};
