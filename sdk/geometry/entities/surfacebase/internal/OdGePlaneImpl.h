// Planes: the planar entity (origin, two axes, unit normal, envelope), the
// unbounded plane with its setters, and the constant coordinate planes.
#pragma once

#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"

class OdGeCurve3dImpl;
class OdGeLine3dImpl;
class OdGeLinearEnt3dImpl;

class OdGePlanarEntImpl : public OdGeSurfaceImpl {
public:
  ODGE_POOLED_OPERATORS(OdGePlanarEntImpl)

  // All vectors zero, both intervals open.
  OdGePlanarEntImpl() = default;
  OdGePlanarEntImpl(const OdGePlanarEntImpl&) = default;
  OdGePlanarEntImpl& operator=(const OdGePlanarEntImpl&) = default;

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kPlanarEnt || OdGeSurfaceImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kPlanarEnt; }
  OdGeEntity3dImpl* copy() const override;
  bool isEqualTo(const OdGeEntity3dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  OdGePlanarEntImpl& transformBy(const OdGeMatrix3d& xfm) override;
  bool isLeftHanded() const override;
  OdGePoint2d paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point, const OdGeUvBox* box,
                      const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  // Cramer's rule on the axes along the normal (eInvalidAxis for degenerate axes).
  OdGePoint2d paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point,
                      const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool isOn(const OdGeEntity3d* owner, const OdGePoint3d& point,
            const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  OdGePoint3d closestPointTo(const OdGeEntity3d* owner, const OdGePoint3d& point,
                             const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  OdGePoint3d closestPointTo(const OdGeEntity3d* owner, const OdGePoint3d& point, OdGePoint2d& uv, const OdGeUvBox* box,
                             const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  double distanceTo(const OdGeEntity3d* owner, const OdGePoint3d& point,
                    const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool isNormalReversed() const override { return isLeftHanded(); }
  OdGePlanarEntImpl& reverseNormal() override {
    m_normal = -m_normal;
    return *this;
  }
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override {
    u = m_uInterval;
    v = m_vInterval;
  }
  bool isClosedInU(const OdGeTolerance& = odGeGlobalTolerance) const override { return false; }
  bool isClosedInV(const OdGeTolerance& = odGeGlobalTolerance) const override { return false; }
  void evaluate(const OdGePoint2d& uv, int n, OdGeVector3d* grid, OdGeVector3d* normal) const override;
  // The four corners of the box within the envelope; eInvalidInput (thrown)
  // when the region cannot be bounded.
  OdGeExtents3d getGeomExtents(const OdGeUvBox& box, const OdGeMatrix3d* matrix = nullptr) const override;
  bool project(const OdGeEntity3d* owner, const OdGePoint3d& point, OdGePoint3d& projected,
               const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool setEnvelope(const OdGeInterval& u, const OdGeInterval& v) override;
  bool getPoles(const OdGeEntity3d*, OdGeDoubleArray*, OdGeDoubleArray*, OdGePoint3dArray*, OdGePoint3dArray*,
                double) const override {
    return false;
  }

  virtual bool isPointOn(const OdGePoint3d& point, const OdGeTolerance& tol, bool skipDistance) const;
  // The point of this plane nearest the other (on their common line, or for
  // parallel planes a projected origin).
  virtual OdGePoint3d closestPointToPlanarEnt(const OdGePlanarEntImpl& other, OdGePoint3d& pointOnOther,
                                              const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual bool isParallelTo(const OdGePlanarEntImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual bool isPerpendicularTo(const OdGePlanarEntImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual bool isCoplanarTo(const OdGePlanarEntImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual void getAxisEndPoints(OdGePoint3d& uPoint, OdGePoint3d& origin, OdGePoint3d& vPoint) const;
  virtual void getCoordSystem(OdGePoint3d& origin, OdGeVector3d& uAxis, OdGeVector3d& vAxis) const;
  virtual OdGePoint3d pointOnPlane() const { return m_origin; }
  virtual OdGeVector3d normal() const { return m_normal; }
  virtual void getCoefficients(double& a, double& b, double& c, double& d) const;
  virtual void getUnitCoordSystem(OdGePoint3d& origin, OdGeVector3d& uAxis, OdGeVector3d& vAxis) const;
  virtual double signedDistanceTo(const OdGePoint3d& point) const;
  // The line through point along direction meets the plane; false when it
  // runs parallel to it.
  virtual bool intersectLine(const OdGePoint3d& point, const OdGeVector3d& direction, OdGePoint3d& result,
                             const OdGeTolerance& tol = odGeGlobalTolerance) const;

  bool isOn(const OdGePoint3d& point, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool projectPoint(const OdGePoint3d& point, OdGePoint3d& projected) const;

  // Where the linear entity meets this planar entity: false when it runs
  // parallel, misses the entity's interval or meets outside the envelope.
  bool intersectWith(const OdGeLinearEnt3dImpl& line, OdGePoint3d& point,
                     const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The point of this plane nearest the linear entity; pointOnLine receives
  // the entity's point (their meeting point, or the entity's end nearer the
  // plane, the upper one on a tie).
  OdGePoint3d closestPointToLinearEnt(const OdGeLinearEnt3dImpl& line, OdGePoint3d& pointOnLine,
                                      const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The common line of two planes (through the point of it nearest the
  // world origin, along the cross product of the normals); false for
  // parallel planes (normals parallel within the vector tolerance).
  bool intersectWith(const OdGePlanarEntImpl& other, OdGeLine3dImpl& line,
                     const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The iso-line at u = value (uFixed) or v = value as a new object owned by
  // the caller: a segment over the range when it is bounded at both ends,
  // else an infinite line; null for a zero axis.
  OdGeCurve3dImpl* makeIsoparamCurve(bool uFixed, double value, const OdGeInterval& range) const;

protected:
  OdGePoint3d m_origin;
  OdGeVector3d m_uAxis;
  OdGeVector3d m_vAxis;
  OdGeVector3d m_normal;
  OdGeInterval m_uInterval;
  OdGeInterval m_vInterval;
};

class OdGePlaneImpl : public OdGePlanarEntImpl {
public:
  ODGE_POOLED_OPERATORS(OdGePlaneImpl)

  // The XY plane.
  OdGePlaneImpl();
  OdGePlaneImpl(const OdGePlaneImpl&) = default;
  OdGePlaneImpl& operator=(const OdGePlaneImpl&) = default;
  OdGePlaneImpl(const OdGePoint3d& uPoint, const OdGePoint3d& origin, const OdGePoint3d& vPoint) {
    set(uPoint, origin, vPoint);
  }
  OdGePlaneImpl(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis) {
    set(origin, uAxis, vAxis);
  }
  OdGePlaneImpl(const OdGePoint3d& origin, const OdGeVector3d& normal) { set(origin, normal); }

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kPlane || OdGePlanarEntImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kPlane; }
  OdGeEntity3dImpl* copy() const override { return new OdGePlaneImpl(*this); }

  virtual OdGePlaneImpl& set(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis);
  // a x + b y + c z + d = 0; a near-zero normal reports eInvalidInput.
  virtual OdGePlaneImpl& set(double a, double b, double c, double d);
  virtual OdGePlaneImpl& set(const OdGePoint3d& uPoint, const OdGePoint3d& origin, const OdGePoint3d& vPoint);
  virtual OdGePlaneImpl& set(const OdGePoint3d& origin, const OdGeVector3d& normal);
};

// A constant implementation object: it lives for the whole process and its
// deletion releases nothing.
template <class T>
class OdGeStaticImpl : public T {
public:
  explicit OdGeStaticImpl(const T& source) : T(source) {}
  static void operator delete(void*) {}
};

// The coordinate planes XY, YZ and ZX.
const OdGeStaticImpl<OdGePlaneImpl>& odGeStaticPlaneXY();
const OdGeStaticImpl<OdGePlaneImpl>& odGeStaticPlaneYZ();
const OdGeStaticImpl<OdGePlaneImpl>& odGeStaticPlaneZX();
