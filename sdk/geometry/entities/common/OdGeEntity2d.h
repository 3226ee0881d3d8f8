// Public base of the 2d geometry entities.
//
// A public entity owns exactly one implementation object and forwards its
// calls to it. Copies never share the implementation: copying and the generic
// assignment duplicate it. An entity without implementation throws eNullPtr
// from every operation.
#pragma once

#include "sdk/geometry/base/OdGe.h"
#include "sdk/geometry/base/OdGeMatrix2d.h"
#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/base/OdGeTol.h"
#include "sdk/geometry/base/OdGeVector2d.h"

class OdGeEntity2dImpl;
class OdGeLine2d;

class OdGeEntity2d {
public:
  virtual ~OdGeEntity2d();

  bool isKindOf(OdGe::EntityKind kind) const;
  OdGe::EntityKind type() const;
  // A new public entity holding a copy of the implementation; the caller owns it.
  OdGeEntity2d* copy() const;
  // Same kind and equal within the tolerance.
  bool isEqualTo(const OdGeEntity2d& other, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool operator==(const OdGeEntity2d& other) const { return isEqualTo(other); }
  bool operator!=(const OdGeEntity2d& other) const { return !isEqualTo(other); }
  bool isOn(const OdGePoint2d& point, const OdGeTolerance& tol = odGeGlobalTolerance) const;

  OdGeEntity2d& transformBy(const OdGeMatrix2d& xfm);
  OdGeEntity2d& translateBy(const OdGeVector2d& v);
  OdGeEntity2d& rotateBy(double angle, const OdGePoint2d& centre = OdGePoint2d::kOrigin);
  // Reflection in the line (a line whose implementation is not straight gets
  // the not-implemented report and leaves the entity unchanged).
  OdGeEntity2d& mirror(const OdGeLine2d& line);
  OdGeEntity2d& scaleBy(double factor, const OdGePoint2d& centre = OdGePoint2d::kOrigin);

  // Generic assignment: the implementation is replaced by a copy of other's.
  OdGeEntity2d& operator=(const OdGeEntity2d& other);

  // The implementation object (owned by this entity).
  OdGeEntity2dImpl* impl() const { return m_pImpl; }

protected:
  OdGeEntity2d() = default;
  // A copy of the source's implementation.
  OdGeEntity2d(const OdGeEntity2d& source);
  // Takes ownership of impl; a different current implementation is deleted.
  void setImpl(OdGeEntity2dImpl* impl);
  // The implementation, or eNullPtr for an entity without one.
  OdGeEntity2dImpl& checkedImpl() const;

private:
  OdGeEntity2dImpl* m_pImpl = nullptr;
};
