// Implementation objects of the sphere and the torus, and of the points on a
// surface and on a 2d curve (the elliptical cone is in OdGeConeImpl.h).
#ifndef ODGEANALYTICSURFACEIMPL_H_INCLUDED
#define ODGEANALYTICSURFACEIMPL_H_INCLUDED

#include "OdGeConeImpl.h"
#include "OdGeCurve2dImpl.h"
#include "OdGeInterval.h"
#include "OdGePoint2d.h"
#include "OdGePointEntImpl.h"  // points on curves
#include "OdGeSurfaceImpl.h"

class OdGeCurve2d;
class OdGeSurface;

// Sphere: u is the latitude (from the equator towards the north axis), v the
// longitude about the north axis measured from the reference axis. A negative
// radius stands for an inward normal; the points use its magnitude.
class OdGeSphereImpl : public OdGeSurfaceImpl {
 public:
  ODGE_POOLED_OPERATORS(OdGeSphereImpl)

  OdGeSphereImpl();
  OdGeSphereImpl(double radius, const OdGePoint3d& center, const OdGeVector3d& northAxis,
                 const OdGeVector3d& refAxis, double startAngleU, double endAngleU, double startAngleV,
                 double endAngleV);
  OdGeSphereImpl(const OdGeSphereImpl&) = default;
  OdGeSphereImpl& operator=(const OdGeSphereImpl&) = default;

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kSphere || OdGeSurfaceImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kSphere; }
  OdGeEntity3dImpl* copy() const override { return new OdGeSphereImpl(*this); }
  // Constant u: the circle of latitude; constant v: the meridian arc. Null for
  // a range not bounded on both sides.
  OdGeCurve3d* makeIsoCurve(bool isU, double param, const OdGeInterval& range) const override;
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override;
  void evaluate(const OdGePoint2d& uv, int n, OdGeVector3d* grid, OdGeVector3d* normal) const override;

  double radius() const { return m_radius; }
  const OdGePoint3d& center() const { return m_center; }
  const OdGeVector3d& northAxis() const { return m_northAxis; }
  const OdGeVector3d& refAxis() const { return m_refAxis; }
  bool isOuterNormal() const { return m_radius >= 0.0; }
  void getAnglesInU(double& start, double& end) const;
  void getAnglesInV(double& start, double& end) const;
  void setAnglesInU(double start, double end);
  void setAnglesInV(double start, double end);
  void setRadius(double radius) { m_radius = radius; }
  // Axes are made unit and the reference axis perpendicular to the north axis;
  // zero or parallel axes are refused with eInvalidInput.
  void set(double radius, const OdGePoint3d& center, const OdGeVector3d& northAxis, const OdGeVector3d& refAxis,
           double startAngleU, double endAngleU, double startAngleV, double endAngleV);

 private:
  double m_radius = 1.0;
  OdGePoint3d m_center;
  OdGeVector3d m_northAxis = OdGeVector3d::kZAxis;
  OdGeVector3d m_refAxis = OdGeVector3d::kXAxis;
  double m_startU, m_endU, m_startV, m_endV;
  bool m_reverseV = false;
};

// Torus: u is the angle about the axis of symmetry from the reference axis, v
// the angle about the tube. A negative minor radius stands for an inward normal.
class OdGeTorusImpl : public OdGeSurfaceImpl {
 public:
  ODGE_POOLED_OPERATORS(OdGeTorusImpl)

  OdGeTorusImpl();
  OdGeTorusImpl(double majorRadius, double minorRadius, const OdGePoint3d& center, const OdGeVector3d& axis);
  OdGeTorusImpl(double majorRadius, double minorRadius, const OdGePoint3d& center, const OdGeVector3d& axis,
                const OdGeVector3d& refAxis, double startAngleU, double endAngleU, double startAngleV,
                double endAngleV);
  OdGeTorusImpl(const OdGeTorusImpl&) = default;
  OdGeTorusImpl& operator=(const OdGeTorusImpl&) = default;

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kTorus || OdGeSurfaceImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kTorus; }
  OdGeEntity3dImpl* copy() const override { return new OdGeTorusImpl(*this); }
  // Constant u: the tube circle; constant v: the circle about the axis. Null
  // for a range not bounded on both sides.
  OdGeCurve3d* makeIsoCurve(bool isU, double param, const OdGeInterval& range) const override;
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override;
  void evaluate(const OdGePoint2d& uv, int n, OdGeVector3d* grid, OdGeVector3d* normal) const override;

  double majorRadius() const { return m_majorRadius; }
  double minorRadius() const { return m_minorRadius; }
  const OdGePoint3d& center() const { return m_center; }
  const OdGeVector3d& axisOfSymmetry() const { return m_axis; }
  const OdGeVector3d& refAxis() const { return m_refAxis; }
  bool isOuterNormal() const { return m_minorRadius >= 0.0; }
  void getAnglesInU(double& start, double& end) const;
  void getAnglesInV(double& start, double& end) const;
  void set(double majorRadius, double minorRadius, const OdGePoint3d& center, const OdGeVector3d& axis,
           const OdGeVector3d& refAxis, double startAngleU, double endAngleU, double startAngleV, double endAngleV);

 private:
  double m_majorRadius = 2.0;
  double m_minorRadius = 1.0;
  OdGePoint3d m_center;
  OdGeVector3d m_axis = OdGeVector3d::kZAxis;
  OdGeVector3d m_refAxis = OdGeVector3d::kXAxis;
  double m_startU, m_endU, m_startV, m_endV;
};

// A surface and a (u, v) parameter on it. The surface is not owned.
class OdGePointOnSurfaceImpl : public OdGeEntity3dImpl {
 public:
  ODGE_POOLED_OPERATORS(OdGePointOnSurfaceImpl)

  OdGePointOnSurfaceImpl() = default;
  OdGePointOnSurfaceImpl(const OdGePointOnSurfaceImpl&) = default;
  OdGePointOnSurfaceImpl& operator=(const OdGePointOnSurfaceImpl&) = default;

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kPointOnSurface || OdGeEntity3dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kPointOnSurface; }
  OdGeEntity3dImpl* copy() const override { return new OdGePointOnSurfaceImpl(*this); }

  const OdGeSurface* surface() const { return m_surface; }
  const OdGePoint2d& parameter() const { return m_param; }
  // The surface's point at the parameter; eNullPtr without a surface.
  OdGePoint3d point() const;
  void setSurface(const OdGeSurface* surface) { m_surface = surface; }
  void setParameter(const OdGePoint2d& param) { m_param = param; }

 private:
  const OdGeSurface* m_surface = nullptr;
  OdGePoint2d m_param;
};

#endif  // ODGEANALYTICSURFACEIMPL_H_INCLUDED
