// Implementation objects of the point entities: a stored position, or a point
// given by a curve and a parameter on it (evaluated on every request, never
// cached). The curve of a point on a curve is not owned.
#pragma once

#include "sdk/geometry/entities/curves2d/internal/OdGeCurve2dImpl.h"  // OdGeEntity2dImpl
#include "sdk/geometry/entities/common/internal/OdGeEntity3dImpl.h"
#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/base/OdGePoint3d.h"
#include "sdk/geometry/base/OdGeVector2d.h"
#include "sdk/geometry/base/OdGeVector3d.h"

class OdGeCurve2d;
class OdGeCurve3d;

// Base of the 3d point entities.
class OdGePointEnt3dImpl : public OdGeEntity3dImpl {
public:
  ODGE_POOLED_OPERATORS(OdGePointEnt3dImpl)

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kPointEnt3d || OdGeEntity3dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kPointEnt3d; }
  // Not implemented here: null when the report returns.
  OdGeEntity3dImpl* copy() const override;
  // Not implemented here: the origin when the report returns.
  virtual OdGePoint3d point3d() const;
  OdGePoint3d asPoint3d() const { return point3d(); }
};

// Base of the 2d point entities.
class OdGePointEnt2dImpl : public OdGeEntity2dImpl {
public:
  ODGE_POOLED_OPERATORS(OdGePointEnt2dImpl)

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kPointEnt2d || OdGeEntity2dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kPointEnt2d; }
  // Not implemented here: null when the report returns.
  OdGeEntity2dImpl* copy() const override;
  bool isEqualTo(const OdGeEntity2dImpl&, const OdGeTolerance& = odGeGlobalTolerance) const override { return false; }
  // Not implemented here: the origin when the report returns.
  virtual OdGePoint2d point2d() const;
};

// A stored 3d point.
class OdGePosition3dImpl : public OdGePointEnt3dImpl {
public:
  ODGE_POOLED_OPERATORS(OdGePosition3dImpl)

  OdGePosition3dImpl() = default;
  explicit OdGePosition3dImpl(const OdGePoint3d& point) : m_point(point) {}

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kPosition3d || OdGePointEnt3dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kPosition3d; }
  OdGeEntity3dImpl* copy() const override { return new OdGePosition3dImpl(m_point); }
  // Same kind and the points equal within the tolerance.
  bool isEqualTo(const OdGeEntity3dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  OdGeEntity3dImpl& transformBy(const OdGeMatrix3d& xfm) override;
  OdGePoint3d point3d() const override { return m_point; }

  OdGePosition3dImpl& set(double x, double y, double z) { return set(OdGePoint3d(x, y, z)); }
  OdGePosition3dImpl& set(const OdGePoint3d& point) {
    m_point = point;
    return *this;
  }

private:
  OdGePoint3d m_point;
};

// A stored 2d point.
class OdGePosition2dImpl : public OdGePointEnt2dImpl {
public:
  ODGE_POOLED_OPERATORS(OdGePosition2dImpl)

  OdGePosition2dImpl() = default;
  explicit OdGePosition2dImpl(const OdGePoint2d& point) : m_point(point) {}

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kPosition2d || OdGePointEnt2dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kPosition2d; }
  OdGeEntity2dImpl* copy() const override { return new OdGePosition2dImpl(m_point); }
  bool isEqualTo(const OdGeEntity2dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  OdGeEntity2dImpl& transformBy(const OdGeMatrix2d& xfm) override;
  // The stored point.
  OdGePoint2d point2d() const override { return m_point; }

  OdGePosition2dImpl& set(double x, double y) { return set(OdGePoint2d(x, y)); }
  OdGePosition2dImpl& set(const OdGePoint2d& point) {
    m_point = point;
    return *this;
  }

private:
  OdGePoint2d m_point;
};

// A 3d curve and a parameter on it.
class OdGePointOnCurve3dImpl : public OdGePointEnt3dImpl {
public:
  ODGE_POOLED_OPERATORS(OdGePointOnCurve3dImpl)

  OdGePointOnCurve3dImpl() = default;
  OdGePointOnCurve3dImpl(const OdGeCurve3d* curve, double param) : m_curve(curve), m_param(param) {}
  OdGePointOnCurve3dImpl(const OdGePointOnCurve3dImpl&) = default;
  OdGePointOnCurve3dImpl& operator=(const OdGePointOnCurve3dImpl&) = default;

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kPointOnCurve3d || OdGePointEnt3dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kPointOnCurve3d; }
  OdGeEntity3dImpl* copy() const override { return new OdGePointOnCurve3dImpl(*this); }
  // Same kind, parameters within the point tolerance (inclusive), and then
  // the curves equal within the tolerance.
  bool isEqualTo(const OdGeEntity3dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  OdGePoint3d point3d() const override { return point(); }

  const OdGeCurve3d* curve() const { return m_curve; }
  double parameter() const { return m_param; }
  // The curve's point at the parameter; without a curve eNotInitializedYet
  // through the error callback and the origin.
  OdGePoint3d point() const;
  OdGePoint3d point(double param) {
    m_param = param;
    return point();
  }
  OdGePoint3d point(const OdGeCurve3d& curve, double param) {
    m_curve = &curve;
    return point(param);
  }
  // Derivatives, singularity and curvature are not implemented.
  OdGeVector3d deriv(int order) const;
  OdGeVector3d deriv(int order, double param) {
    m_param = param;
    return deriv(order);
  }
  OdGeVector3d deriv(int order, const OdGeCurve3d& curve, double param) {
    m_curve = &curve;
    return deriv(order, param);
  }
  bool isSingular() const;
  double curvature() const;
  double curvature(double param) {
    m_param = param;
    return curvature();
  }
  void setCurve(const OdGeCurve3d* curve) { m_curve = curve; }
  void setParameter(double param) { m_param = param; }

private:
  const OdGeCurve3d* m_curve = nullptr;
  double m_param = 0.0;
};

// A 2d curve and a parameter on it.
class OdGePointOnCurve2dImpl : public OdGePointEnt2dImpl {
public:
  ODGE_POOLED_OPERATORS(OdGePointOnCurve2dImpl)

  OdGePointOnCurve2dImpl() = default;
  OdGePointOnCurve2dImpl(const OdGeCurve2d* curve, double param) : m_curve(curve), m_param(param) {}
  OdGePointOnCurve2dImpl(const OdGePointOnCurve2dImpl&) = default;
  OdGePointOnCurve2dImpl& operator=(const OdGePointOnCurve2dImpl&) = default;

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kPointOnCurve2d || OdGePointEnt2dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kPointOnCurve2d; }
  OdGeEntity2dImpl* copy() const override { return new OdGePointOnCurve2dImpl(*this); }
  bool isEqualTo(const OdGeEntity2dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // The evaluated point.
  OdGePoint2d point2d() const override { return point(); }

  const OdGeCurve2d* curve() const { return m_curve; }
  double parameter() const { return m_param; }
  // The curve's point at the parameter; without a curve eNotInitializedYet
  // through the error callback and the origin.
  OdGePoint2d point() const;
  OdGePoint2d point(double param) {
    m_param = param;
    return point();
  }
  OdGePoint2d point(const OdGeCurve2d& curve, double param) {
    m_curve = &curve;
    return point(param);
  }
  OdGeVector2d deriv(int order) const;
  OdGeVector2d deriv(int order, double param) {
    m_param = param;
    return deriv(order);
  }
  OdGeVector2d deriv(int order, const OdGeCurve2d& curve, double param) {
    m_curve = &curve;
    return deriv(order, param);
  }
  bool isSingular() const;
  double curvature() const;
  double curvature(double param) {
    m_param = param;
    return curvature();
  }
  void setCurve(const OdGeCurve2d* curve) { m_curve = curve; }
  void setParameter(double param) { m_param = param; }

private:
  const OdGeCurve2d* m_curve = nullptr;
  double m_param = 0.0;
};
