// Public base of the 3d geometry entities.
//
// A public entity owns exactly one implementation object and forwards its
// calls to it. Copies never share the implementation: copying and the generic
// assignment duplicate it.
#pragma once

#include "sdk/geometry/base/OdGe.h"
#include "sdk/geometry/base/OdGeMatrix3d.h"
#include "sdk/geometry/base/OdGeTol.h"

class OdGeEntity3dImpl;
class OdGePlane;

class OdGeEntity3d {
public:
  virtual ~OdGeEntity3d();

  bool isKindOf(OdGe::EntityKind kind) const;
  OdGe::EntityKind type() const;
  // A new public entity holding a copy of the implementation; the caller owns
  // it. (A copy that the implementation cannot make leaves it without one.)
  OdGeEntity3d* copy() const;
  // Same kind and equal within the tolerance.
  bool isEqualTo(const OdGeEntity3d& other, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool operator==(const OdGeEntity3d& other) const { return isEqualTo(other); }
  bool operator!=(const OdGeEntity3d& other) const { return !isEqualTo(other); }
  bool isOn(const OdGePoint3d& point, const OdGeTolerance& tol = odGeGlobalTolerance) const;

  OdGeEntity3d& transformBy(const OdGeMatrix3d& xfm);
  OdGeEntity3d& translateBy(const OdGeVector3d& v);
  OdGeEntity3d& rotateBy(double angle, const OdGeVector3d& axis, const OdGePoint3d& centre = OdGePoint3d::kOrigin);
  // Reflection in the plane (a plane holding another kind of entity gets the
  // not-implemented report and leaves the entity unchanged).
  OdGeEntity3d& mirror(const OdGePlane& plane);
  OdGeEntity3d& scaleBy(double factor, const OdGePoint3d& centre = OdGePoint3d::kOrigin);

  // Generic assignment: the implementation is replaced by a copy of other's.
  OdGeEntity3d& operator=(const OdGeEntity3d& other);

  // The implementation object (owned by this entity).
  OdGeEntity3dImpl* impl() const { return m_pImpl; }

protected:
  OdGeEntity3d() = default;
  // A copy of the source's implementation.
  OdGeEntity3d(const OdGeEntity3d& source);
  // Takes ownership of impl; a different current implementation is deleted.
  void setImpl(OdGeEntity3dImpl* impl);
  // The implementation, or eNullPtr for an entity without one.
  OdGeEntity3dImpl& checkedImpl() const;

private:
  OdGeEntity3dImpl* m_pImpl = nullptr;
};
