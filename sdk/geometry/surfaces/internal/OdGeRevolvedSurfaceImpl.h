// Implementation object of the revolved surface: a profile curve swept about
// an axis through an angle range.
//
// The profile lives in the surface's own planar coordinates: its x coordinate
// is the distance from the axis along the rotated reference direction, its z
// coordinate the position along the axis; y is not used. u is the profile's
// parameter and v the angle:
//   S(u, v) = P0 + x(u)·Rv + z(u)·A,
//   Rv = R'·cos v + (A × R')·sin v + A·(A·R),  R' = R − A·(A·R),
// with P0 the axis point, A the unit axis and R the reference direction.
#pragma once

#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"

class OdGeCurve3d;
class OdGeCurve3dImpl;

class OdGeRevolvedSurfaceImpl : public OdGeSurfaceImpl {
public:
  ODGE_POOLED_OPERATORS(OdGeRevolvedSurfaceImpl)

  // No profile, zero vectors, angles 0 and 2π.
  OdGeRevolvedSurfaceImpl() = default;
  // The profile is copied and the axis made a unit vector (a zero axis is
  // reported through the geometry error callback); angles 0 and 2π.
  OdGeRevolvedSurfaceImpl(const OdGeCurve3d& profile, const OdGePoint3d& axisPoint, const OdGeVector3d& axisDir,
                          const OdGeVector3d& refDir);
  OdGeRevolvedSurfaceImpl(const OdGeRevolvedSurfaceImpl& source);
  OdGeRevolvedSurfaceImpl& operator=(const OdGeRevolvedSurfaceImpl& source);
  ~OdGeRevolvedSurfaceImpl() override;

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kRevolvedSurface || OdGeSurfaceImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kRevolvedSurface; }
  OdGeEntity3dImpl* copy() const override { return new OdGeRevolvedSurfaceImpl(*this); }
  // Same kind, equal profiles, axis points, directions and envelopes.
  bool isEqualTo(const OdGeEntity3dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // Only uniformly scaled orthogonal, non-singular matrices change the
  // surface; a mirror negates the axis and the profile's z and toggles the
  // reversed-normal flag, so that the shape is kept.
  OdGeEntity3dImpl& transformBy(const OdGeMatrix3d& xfm) override;

  // The reported normal is -(dS/du x dS/dv) unless the normal is reversed.
  bool isLeftHanded() const override { return !m_reversedNormal; }

  using OdGeSurfaceImpl::paramOf;
  OdGePoint2d paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point, const OdGeUvBox* box,
                      const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  OdGePoint2d paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point,
                      const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  using OdGeSurfaceImpl::closestPointTo;
  OdGePoint3d closestPointTo(const OdGeEntity3d* owner, const OdGePoint3d& point,
                             const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // The closest point over the box (the envelope when null), with its (u, v).
  OdGePoint3d closestPointTo(const OdGeEntity3d* owner, const OdGePoint3d& point, OdGePoint2d& uv, const OdGeUvBox* box,
                             const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool project(const OdGeEntity3d* owner, const OdGePoint3d& point, OdGePoint3d& projected,
               const OdGeTolerance& tol = odGeGlobalTolerance) const override;

  // u: the profile's interval; v: [start angle, end angle].
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override;
  // The profile's interval becomes u; the angles become v's ends when v is
  // bounded on both sides.
  bool setEnvelope(const OdGeInterval& u, const OdGeInterval& v) override;
  bool isClosedInU(const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // A span of at least 2π less the vector tolerance.
  bool isClosedInV(const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  void evaluate(const OdGePoint2d& uv, int n, OdGeVector3d* grid, OdGeVector3d* normal) const override;
  // The box of the profile's extents swept through the angles at which a
  // coordinate of the section circle is extreme, and the range's ends.
  OdGeExtents3d getGeomExtents(const OdGeUvBox& box, const OdGeMatrix3d* matrix = nullptr) const override;
  // Constant u: the circular arc about the axis; constant v: the profile
  // restricted to the range and placed at the angle. Null without a profile,
  // or for an arc over a range not bounded on both sides.
  OdGeCurve3d* makeIsoCurve(bool isU, double param, const OdGeInterval& range) const override;

  // Replaces the profile by a copy, clears the reversed-normal flag and resets
  // the angles to 0 and 2π.
  void set(const OdGeCurve3d& profile, const OdGePoint3d& axisPoint, const OdGeVector3d& axisDir,
           const OdGeVector3d& refDir);
  // The smaller value becomes the start angle.
  virtual void setAngles(double a, double b);
  // Stored as given (not made a unit vector).
  virtual void setRefDir(const OdGeVector3d& refDir) { m_refDir = refDir; }

  const OdGeCurve3d* profile() const { return m_profile; }
  const OdGePoint3d& axisPoint() const { return m_axisPoint; }
  const OdGeVector3d& axisDir() const { return m_axisDir; }
  const OdGeVector3d& refDir() const { return m_refDir; }
  void getAngles(double& start, double& end) const {
    start = m_startAngle;
    end = m_endAngle;
  }

  // The reference direction without its axial part (R').
  OdGeVector3d radialRef() const { return m_refDir - m_axisDir * m_axisDir.dotProduct(m_refDir); }
  // Rv: the reference direction turned by the angle about the axis.
  OdGeVector3d rotatedRef(double angle) const;

private:
  const OdGeCurve3dImpl* profileImpl() const;
  OdGePoint3d pointAt(double u, double v) const;
  // Height along the axis, distance from it, and the angle of the point
  // about the axis from the reference direction.
  void localCoordinates(const OdGePoint3d& point, double& height, double& distance, double& angle,
                        double zeroDistance) const;

  OdGeCurve3d* m_profile = nullptr;
  OdGePoint3d m_axisPoint;
  OdGeVector3d m_axisDir;
  OdGeVector3d m_refDir;
  double m_startAngle = 0.0;
  double m_endAngle = 6.283185307179586;
};

// The profile curve of a revolved surface; null for other kinds.
const OdGeCurve3d* odGeRevolvedProfile(const OdGeSurfaceImpl& surface);
