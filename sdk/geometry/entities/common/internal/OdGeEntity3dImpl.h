// Root of the 3d implementation objects behind the public geometry classes.
#pragma once

#include <cstddef>
#include <new>

#include "sdk/geometry/base/OdGe.h"
#include "sdk/geometry/base/OdGeHeap.h"
#include "sdk/geometry/base/OdGeMatrix3d.h"
#include "sdk/geometry/base/OdGePoint3d.h"
#include "sdk/geometry/base/OdGeTol.h"
#include "sdk/geometry/base/OdGeVector3d.h"

class OdGeEntity3d;

// Allocation operators of a pooled implementation class: objects of exactly
// this class come from its pool of the geometry heap; a subclass that has no
// pool of its own (its size differs) uses the general heap instead of being
// refused. Deletion sees the size of the object's own class, so each block
// goes back where it came from.
#define ODGE_POOLED_OPERATORS(ClassName)                                                               \
  static void* operator new(size_t size) {                                                             \
    return size == sizeof(ClassName) ? odGeHeapFor<ClassName>().allocate(size) : ::operator new(size); \
  }                                                                                                    \
  static void operator delete(void* payload, size_t size) {                                            \
    if (size == sizeof(ClassName))                                                                     \
      odGeHeapFor<ClassName>().release(payload);                                                       \
    else                                                                                               \
      ::operator delete(payload);                                                                      \
  }                                                                                                    \
  static void* operator new(size_t, void* place) {                                                     \
    return place;                                                                                      \
  }                                                                                                    \
  static void operator delete(void*, void*) {}

// A public 3d entity owns one object of this family and forwards each call to
// one virtual operation. Operations a class does not support answer with the
// not-implemented report (odGeReportNotImplemented) and, when the error
// callback returns, a neutral result.
class OdGeEntity3dImpl {
public:
  OdGeEntity3dImpl() = default;
  OdGeEntity3dImpl(const OdGeEntity3dImpl&) = default;
  OdGeEntity3dImpl& operator=(const OdGeEntity3dImpl&) = default;
  virtual ~OdGeEntity3dImpl() = default;

  virtual bool isKindOf(OdGe::EntityKind kind) const { return kind == OdGe::kEntity3d; }
  virtual OdGe::EntityKind type() const { return OdGe::kEntity3d; }
  // A new object of the same class, owned by the caller.
  virtual OdGeEntity3dImpl* copy() const;
  // Called only with an object of the same kind.
  virtual bool isEqualTo(const OdGeEntity3dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  virtual OdGeEntity3dImpl& transformBy(const OdGeMatrix3d& xfm);
  virtual OdGeEntity3dImpl& translateBy(const OdGeVector3d& v);
  virtual OdGeEntity3dImpl& rotateBy(double angle, const OdGeVector3d& axis,
                                     const OdGePoint3d& centre = OdGePoint3d::kOrigin);
  // Mirrors in the plane through planePoint with the normal planeNormal (the
  // public plane passes its point and normal).
  virtual OdGeEntity3dImpl& mirror(const OdGePoint3d& planePoint, const OdGeVector3d& planeNormal);
  virtual OdGeEntity3dImpl& scaleBy(double factor, const OdGePoint3d& centre = OdGePoint3d::kOrigin);
  // owner is the public entity that owns this object (may be null).
  virtual bool isOn(const OdGeEntity3d* owner, const OdGePoint3d& point,
                    const OdGeTolerance& tol = odGeGlobalTolerance) const;

protected:
  // The not-implemented report naming qualifiedOperation and this object's kind.
  void reportNotImplemented(const char* qualifiedOperation) const;
};

// The matrix that mirrors in a plane (a zero normal gives the identity).
OdGeMatrix3d odGeMirroringInPlane(const OdGePoint3d& planePoint, const OdGeVector3d& planeNormal);
