// Public base of the 3d geometry entities.
#include "sdk/geometry/entities/common/OdGeEntity3d.h"

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/common/internal/OdGeEntity3dImpl.h"
#include "sdk/geometry/entities/surfacebase/OdGePlane.h"

OdGeEntity3d::~OdGeEntity3d() {
  delete m_pImpl;
}

OdGeEntity3d::OdGeEntity3d(const OdGeEntity3d& source) {
  if (source.m_pImpl) setImpl(source.m_pImpl->copy());
}

void OdGeEntity3d::setImpl(OdGeEntity3dImpl* impl) {
  if (impl != m_pImpl && m_pImpl) delete m_pImpl;
  m_pImpl = impl;
}

OdGeEntity3dImpl& OdGeEntity3d::checkedImpl() const {
  // An entity without implementation answers nothing.
  if (!m_pImpl) throw OdError(eNullPtr);
  return *m_pImpl;
}

bool OdGeEntity3d::isKindOf(OdGe::EntityKind kind) const {
  return checkedImpl().isKindOf(kind);
}

OdGe::EntityKind OdGeEntity3d::type() const {
  return checkedImpl().type();
}

OdGeEntity3d* OdGeEntity3d::copy() const {
  OdGeEntity3dImpl* c = checkedImpl().copy();
  OdGeEntity3d* e = new OdGeEntity3d;
  e->setImpl(c);
  return e;
}

bool OdGeEntity3d::isEqualTo(const OdGeEntity3d& other, const OdGeTolerance& tol) const {
  if (type() != other.type()) return false;
  return checkedImpl().isEqualTo(other.checkedImpl(), tol);
}

bool OdGeEntity3d::isOn(const OdGePoint3d& point, const OdGeTolerance& tol) const {
  return checkedImpl().isOn(this, point, tol);
}

OdGeEntity3d& OdGeEntity3d::transformBy(const OdGeMatrix3d& xfm) {
  checkedImpl().transformBy(xfm);
  return *this;
}

OdGeEntity3d& OdGeEntity3d::translateBy(const OdGeVector3d& v) {
  checkedImpl().translateBy(v);
  return *this;
}

OdGeEntity3d& OdGeEntity3d::rotateBy(double angle, const OdGeVector3d& axis, const OdGePoint3d& centre) {
  checkedImpl().rotateBy(angle, axis, centre);
  return *this;
}

OdGeEntity3d& OdGeEntity3d::mirror(const OdGePlane& plane) {
  OdGeEntity3dImpl& self = checkedImpl();
  // A plane of another kind reports once (a returning callback leaves the
  // entity as it is).
  const OdGePoint3d origin = plane.pointOnPlane();
  if (plane.isKindOf(OdGe::kPlanarEnt)) self.mirror(origin, plane.normal());
  return *this;
}

OdGeEntity3d& OdGeEntity3d::scaleBy(double factor, const OdGePoint3d& centre) {
  checkedImpl().scaleBy(factor, centre);
  return *this;
}

OdGeEntity3d& OdGeEntity3d::operator=(const OdGeEntity3d& other) {
  if (this != &other) setImpl(other.m_pImpl ? other.m_pImpl->copy() : nullptr);
  return *this;
}
