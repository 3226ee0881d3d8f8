// Implementation objects of the sphere and the torus, and of the points on a
// surface and on a 2d curve (the elliptical cone is in OdGeConeImpl.h).
#pragma once

#include <cmath>

#include "sdk/geometry/surfaces/internal/OdGeConeImpl.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeCurve2dImpl.h"
#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/entities/common/internal/OdGePointEntImpl.h"  // points on curves
#include "sdk/geometry/entities/common/internal/OdGePointOnSurfaceImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"

class OdGeCurve2d;
class OdGeSurface;

// Sphere: u is the latitude (from the equator towards the north axis), v the
// longitude about the north axis measured from the reference axis (clockwise
// when reverseV is set, which a mirror toggles so that every point keeps its
// parameters). A negative radius stands for an inward normal; the points use
// its magnitude.
class OdGeSphereImpl : public OdGeSurfaceImpl {
public:
  ODGE_POOLED_OPERATORS(OdGeSphereImpl)

  OdGeSphereImpl();
  OdGeSphereImpl(double radius, const OdGePoint3d& center, const OdGeVector3d& northAxis, const OdGeVector3d& refAxis,
                 double startAngleU, double endAngleU, double startAngleV, double endAngleV);
  OdGeSphereImpl(const OdGeSphereImpl&) = default;
  OdGeSphereImpl& operator=(const OdGeSphereImpl&) = default;

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kSphere || OdGeSurfaceImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kSphere; }
  OdGeEntity3dImpl* copy() const override { return new OdGeSphereImpl(*this); }
  // Same kind, signed radius, orientation, envelopes and reverseV; centre and
  // axes within the tolerance.
  bool isEqualTo(const OdGeEntity3dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // Uniformly scaled orthogonal matrices only (others leave the sphere as it
  // is); a mirror toggles reverseV.
  OdGeEntity3dImpl& transformBy(const OdGeMatrix3d& xfm) override;
  OdGeEntity3dImpl& translateBy(const OdGeVector3d& v) override;
  bool isLeftHanded() const override { return isOuterNormal() != m_reverseV; }
  // Closed form: both angles moved by whole turns around the middle of the box
  // (the envelope when null), then clamped to it.
  OdGePoint2d paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point, const OdGeUvBox* box,
                      const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // Latitude (not limited) and longitude normalised into the v range.
  OdGePoint2d paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point,
                      const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  using OdGeSurfaceImpl::closestPointTo;
  // On the meridian arc at the point's longitude, or on the nearer of the two
  // end meridians when that longitude lies outside the v range.
  OdGePoint3d closestPointTo(const OdGeEntity3d* owner, const OdGePoint3d& point, OdGePoint2d& uv, const OdGeUvBox* box,
                             const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool isClosedInU(const OdGeTolerance& = odGeGlobalTolerance) const override { return false; }
  // Exact: the union of the meridian arcs' extents at the critical longitudes.
  OdGeExtents3d getGeomExtents(const OdGeUvBox& box, const OdGeMatrix3d* matrix = nullptr) const override;
  bool isClosedInV(const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool setEnvelope(const OdGeInterval& u, const OdGeInterval& v) override;
  // The poles inside the latitude range: u = -π/2 (south) and π/2 (north).
  bool getPoles(const OdGeEntity3d* owner, OdGeDoubleArray* uParams, OdGeDoubleArray* vParams,
                OdGePoint3dArray* uPoints, OdGePoint3dArray* vPoints, double tol) const override;
  // Constant u: the circle of latitude; constant v: the meridian arc. Null for
  // a range not bounded on both sides.
  OdGeCurve3d* makeIsoCurve(bool isU, double param, const OdGeInterval& range) const override;
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override;
  void evaluate(const OdGePoint2d& uv, int n, OdGeVector3d* grid, OdGeVector3d* normal) const override;

  double radius() const { return m_radius; }
  const OdGePoint3d& center() const { return m_center; }
  const OdGeVector3d& northAxis() const { return m_northAxis; }
  const OdGeVector3d& refAxis() const { return m_refAxis; }
  OdGePoint3d northPole() const { return m_center + m_northAxis * std::fabs(m_radius); }
  OdGePoint3d southPole() const { return m_center - m_northAxis * std::fabs(m_radius); }
  // The sign of the radius, turned round by the reversed-normal flag.
  bool isOuterNormal() const { return m_reversedNormal ? m_radius < 0.0 : m_radius >= 0.0; }
  bool isClosed(const OdGeTolerance& tol = odGeGlobalTolerance) const { return isClosedInV(tol); }
  bool reverseV() const { return m_reverseV; }
  void setReverseV(bool reverse) { m_reverseV = reverse; }
  void getAnglesInU(double& start, double& end) const;
  void getAnglesInV(double& start, double& end) const;
  // Ordered; a span above π + 1e-10 (or not a number) gives [-π/2, π/2].
  void setAnglesInU(double start, double end);
  // Ordered; a span above 2π + 1e-10 (or not a number) gives [-π, π].
  void setAnglesInV(double start, double end);
  void setRadius(double radius) { m_radius = radius; }
  // Axes are made unit and the reference axis perpendicular to the north axis;
  // zero or parallel axes are refused with eInvalidInput. Clears reverseV and
  // the reversed-normal flag.
  void set(double radius, const OdGePoint3d& center, const OdGeVector3d& northAxis, const OdGeVector3d& refAxis,
           double startAngleU, double endAngleU, double startAngleV, double endAngleV);

private:
  double m_radius = 1.0;
  OdGePoint3d m_center;
  OdGeVector3d m_northAxis = OdGeVector3d::kZAxis;
  OdGeVector3d m_refAxis = OdGeVector3d::kXAxis;
  double m_startU, m_endU, m_startV, m_endV;
  bool m_reverseV = false;

  // north x reference, negated with reverseV.
  OdGeVector3d longitudeAxis() const;
};

// Torus: u is the angle about the axis of symmetry from the reference axis
// (clockwise when reverseU is set, which a mirror toggles so that every point
// keeps its parameters), v the angle about the tube. A negative minor radius
// stands for an inward normal. Tube ranges of self-intersecting shapes are
// limited to the outer part (apple, lemon).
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
  bool torusRadii(double& outMajor, double& outMinor) const override {
    outMajor = majorRadius();
    outMinor = minorRadius();
    return true;
  }
  // Same kind, radii (signed), orientation, envelopes and reverseU; centre
  // and axes within the tolerance.
  bool isEqualTo(const OdGeEntity3dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // Uniformly scaled orthogonal matrices only (others leave the torus as it
  // is); a mirror toggles reverseU.
  OdGeEntity3dImpl& transformBy(const OdGeMatrix3d& xfm) override;
  OdGeEntity3dImpl& translateBy(const OdGeVector3d& v) override;
  bool isLeftHanded() const override { return isOuterNormal() == m_reverseU; }
  // Closed form: both angles moved by whole turns around the middle of the box
  // (the envelope when null), then clamped to it.
  OdGePoint2d paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point, const OdGeUvBox* box,
                      const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // The angle about the axis and the tube angle, each normalised into its range.
  OdGePoint2d paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point,
                      const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  using OdGeSurfaceImpl::closestPointTo;
  // The nearest of the tube arcs at the point's angle about the axis, at that
  // angle plus π and at the two ends of the u range.
  OdGePoint3d closestPointTo(const OdGeEntity3d* owner, const OdGePoint3d& point, OdGePoint2d& uv, const OdGeUvBox* box,
                             const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool isClosedInU(const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool isClosedInV(const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // Exact: the union of the tube arcs' extents at the critical angles about
  // the axis.
  OdGeExtents3d getGeomExtents(const OdGeUvBox& box, const OdGeMatrix3d* matrix = nullptr) const override;
  bool setEnvelope(const OdGeInterval& u, const OdGeInterval& v) override;
  // Vortex: the centre twice (tube angles -π, π); apple and lemon: the two
  // points where the tube meets the axis; a doughnut has none.
  bool getPoles(const OdGeEntity3d* owner, OdGeDoubleArray* uParams, OdGeDoubleArray* vParams,
                OdGePoint3dArray* uPoints, OdGePoint3dArray* vPoints, double tol) const override;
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
  // The minor radius, negated by the reversed-normal flag.
  double signedMinorRadius() const { return m_reversedNormal ? -m_minorRadius : m_minorRadius; }
  bool isOuterNormal() const { return signedMinorRadius() >= 0.0; }
  bool isInnerNormal() const { return signedMinorRadius() < 0.0; }
  bool isLemon() const { return m_majorRadius <= 0.0; }
  bool isApple() const;
  bool isVortex() const;
  bool isDoughnut() const;
  bool isSelfIntersecting() const { return !isDoughnut(); }
  bool reverseU() const { return m_reverseU; }
  void setReverseU(bool reverse) { m_reverseU = reverse; }
  void getAnglesInU(double& start, double& end) const;
  void getAnglesInV(double& start, double& end) const;
  // Ordered; a span above 2π + 1e-10 (or not a number) gives [-π, π].
  void setAnglesInU(double start, double end);
  // Ordered (span rule as for u) and cut to the valid tube range of the shape;
  // a range that misses it is stored as (1, 0), an empty range.
  void setAnglesInV(double start, double end);
  // Both reset the tube range to the whole valid range of the new shape.
  void setMajorRadius(double radius);
  void setMinorRadius(double radius);
  void set(double majorRadius, double minorRadius, const OdGePoint3d& center, const OdGeVector3d& axis,
           const OdGeVector3d& refAxis, double startAngleU, double endAngleU, double startAngleV, double endAngleV);

private:
  double m_majorRadius = 2.0;
  double m_minorRadius = 1.0;
  OdGePoint3d m_center;
  OdGeVector3d m_axis = OdGeVector3d::kZAxis;
  OdGeVector3d m_refAxis = OdGeVector3d::kXAxis;
  double m_startU, m_endU, m_startV, m_endV;
  bool m_reverseU = false;

  // axis x reference, negated with reverseU.
  OdGeVector3d secondAxis() const;
  // The unit direction from the centre towards the tube centre at u.
  OdGeVector3d radial(double u) const;
};
