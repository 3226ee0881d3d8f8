// A surface that lives outside the geometry library (seen through
// OdIGeExternalSurface) or an ordinary library surface, standing wherever a
// surface is expected. Operations dispatch on the kind of the held object.
//
// Kind 2 holds a library surface by its implementation object
// (OdGeSurfaceImpl), since the public surface class has no separate layer here.
#pragma once

#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"

// The adapter interface of external surfaces (implemented by the modelers).
class OdIGeExternalSurface {
public:
  virtual ~OdIGeExternalSurface() = default;
  virtual int type() const = 0;
  virtual bool isPlane() const = 0;
  virtual bool isSphere() const = 0;
  virtual bool isCylinder() const = 0;
  virtual bool isCone() const = 0;
  virtual bool isEllipCylinder() const = 0;
  virtual bool isEllipCone() const = 0;
  virtual bool isTorus() const = 0;
  virtual bool isNurbs() const = 0;
  virtual void getEnvelope(OdGeInterval& u, OdGeInterval& v) const = 0;
  virtual bool isClosedInU(const OdGeTolerance& tol) const = 0;
  virtual bool isClosedInV(const OdGeTolerance& tol) const = 0;
  virtual OdGePoint3d evalPoint(const OdGePoint2d& uv, int n, OdGeVector3dArray& derivs,
                                OdGeVector3d& normal) const = 0;
  virtual OdGePoint3d evalPoint(const OdGePoint2d& uv, int n, OdGeVector3dArray& derivs) const = 0;
  virtual OdGePoint3d evalPoint(const OdGePoint2d& uv) const = 0;
  virtual OdGePoint2d paramOf(const OdGePoint3d& point, const OdGeTolerance& tol) const = 0;
  virtual bool isNormalReversed() const = 0;
  virtual bool isOn(const OdGePoint3d& point, OdGePoint2d& uv, const OdGeTolerance& tol) const = 0;
  virtual OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTolerance& tol) const = 0;
  virtual double distanceTo(const OdGePoint3d& point, const OdGeTolerance& tol) const = 0;
  virtual void reverseNormal() = 0;
  virtual bool isKindOf(OdGe::EntityKind kind) const = 0;
  virtual OdIGeExternalSurface* copy() const = 0;
  // A new library surface for the adapter's surface (caller owns it).
  virtual bool getGeSurface(OdGeSurfaceImpl*& surface) const = 0;
};

class OdGeExternalSurfaceImpl : public OdGeSurfaceImpl {
public:
  ODGE_HEAP_OPERATORS(OdGeExternalSurfaceImpl)

  enum { kAdapter = 0, kGeSurface = 2, kNothing = 3 };

  OdGeExternalSurfaceImpl() = default;
  OdGeExternalSurfaceImpl(void* surface, int kind, bool makeCopy) { set(surface, kind, makeCopy); }
  OdGeExternalSurfaceImpl(const OdGeExternalSurfaceImpl&) = delete;
  OdGeExternalSurfaceImpl& operator=(const OdGeExternalSurfaceImpl&) = delete;
  ~OdGeExternalSurfaceImpl() override;

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kExternalSurface || kind == OdGe::kSurface || kind == OdGe::kEntity3d;
  }
  OdGe::EntityKind type() const override { return OdGe::kExternalSurface; }
  OdGeEntity3dImpl* copy() const override;
  // The output block ((n + 1) x (n + 1) vectors) is cleared first.
  void evaluate(const OdGePoint2d& uv, int n, OdGeVector3d* grid, OdGeVector3d* normal) const override;

  // Throws eNotImplementedYet for a kind that cannot be copied.
  void set(void* surface, int kind, bool makeCopy);
  void getExternalSurface(void*& surface) const { surface = m_pSurface; }
  int heldObjectKind() const;
  bool isPlane() const;
  bool isSphere() const;
  bool isCylinder() const;
  bool isCone() const;
  bool isEllipCylinder() const;
  bool isEllipCone() const;
  bool isTorus() const;
  bool isNurbs() const;
  bool hasHeldObject() const { return m_pSurface != nullptr; }
  bool getGeSurface(OdGeSurfaceImpl*& surface) const;
  bool isOwnerOfSurface() const { return m_isOwner; }
  void makeOwnedCopy();

  bool isOnWithParam(const OdGeEntity3d* owner, const OdGePoint3d& point, OdGePoint2d& uv,
                     const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  OdGePoint3d closestPointTo(const OdGeEntity3d* owner, const OdGePoint3d& point,
                             const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  double distanceTo(const OdGeEntity3d* owner, const OdGePoint3d& point,
                    const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool isNormalReversed() const override;
  OdGeSurfaceImpl& reverseNormal() override;

  OdGePoint2d paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point,
                      const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  void getEnvelope(OdGeInterval& u, OdGeInterval& v) const override;
  bool isClosedInU(const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  bool isClosedInV(const OdGeTolerance& tol = odGeGlobalTolerance) const override;
  OdGePoint3d evalPoint(const OdGePoint2d& uv, int n, OdGeVector3dArray& derivs, OdGeVector3d& normal) const override;
  OdGePoint3d evalPoint(const OdGePoint2d& uv, int n, OdGeVector3dArray& derivs) const override;
  OdGePoint3d evalPoint(const OdGePoint2d& uv) const override;

private:
  OdIGeExternalSurface* adapter() const {
    return m_kind == kAdapter ? static_cast<OdIGeExternalSurface*>(m_pSurface) : nullptr;
  }
  OdGeSurfaceImpl* geSurface() const {
    return m_kind == kGeSurface ? static_cast<OdGeSurfaceImpl*>(m_pSurface) : nullptr;
  }
  void release();

  void* m_pSurface = nullptr;
  int m_kind = kNothing;
  bool m_isOwner = false;
};
