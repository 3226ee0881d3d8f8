// Public base of the 2d geometry entities.
#include "sdk/geometry/entities/common/OdGeEntity2d.h"

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeCurve2dImpl.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/curves2d/OdGeLine2d.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeLinearEnt2dImpl.h"

OdGeEntity2d::~OdGeEntity2d() {
  delete m_pImpl;
}

OdGeEntity2d::OdGeEntity2d(const OdGeEntity2d& source) {
  if (source.m_pImpl) setImpl(source.m_pImpl->copy());
}

void OdGeEntity2d::setImpl(OdGeEntity2dImpl* impl) {
  if (impl != m_pImpl && m_pImpl) delete m_pImpl;
  m_pImpl = impl;
}

OdGeEntity2dImpl& OdGeEntity2d::checkedImpl() const {
  if (!m_pImpl) throw OdError(eNullPtr);
  return *m_pImpl;
}

bool OdGeEntity2d::isKindOf(OdGe::EntityKind kind) const {
  return checkedImpl().isKindOf(kind);
}

OdGe::EntityKind OdGeEntity2d::type() const {
  return checkedImpl().type();
}

OdGeEntity2d* OdGeEntity2d::copy() const {
  OdGeEntity2dImpl* c = checkedImpl().copy();
  OdGeEntity2d* e = new OdGeEntity2d;
  e->setImpl(c);
  return e;
}

bool OdGeEntity2d::isEqualTo(const OdGeEntity2d& other, const OdGeTolerance& tol) const {
  if (type() != other.type()) return false;
  return checkedImpl().isEqualTo(other.checkedImpl(), tol);
}

bool OdGeEntity2d::isOn(const OdGePoint2d& point, const OdGeTolerance& tol) const {
  return checkedImpl().isOn(this, point, tol);
}

OdGeEntity2d& OdGeEntity2d::transformBy(const OdGeMatrix2d& xfm) {
  checkedImpl().transformBy(xfm);
  return *this;
}

OdGeEntity2d& OdGeEntity2d::translateBy(const OdGeVector2d& v) {
  checkedImpl().translateBy(v);
  return *this;
}

OdGeEntity2d& OdGeEntity2d::rotateBy(double angle, const OdGePoint2d& centre) {
  checkedImpl().rotateBy(angle, centre);
  return *this;
}

OdGeEntity2d& OdGeEntity2d::mirror(const OdGeLine2d& line) {
  OdGeEntity2dImpl& self = checkedImpl();
  const OdGeLinearEnt2dImpl* l = line.linearImpl("OdGeEntity2d::mirror");
  if (l) self.mirror(l->pointOnLine(), l->direction());
  return *this;
}

OdGeEntity2d& OdGeEntity2d::scaleBy(double factor, const OdGePoint2d& centre) {
  checkedImpl().scaleBy(factor, centre);
  return *this;
}

OdGeEntity2d& OdGeEntity2d::operator=(const OdGeEntity2d& other) {
  if (this != &other) setImpl(other.m_pImpl ? other.m_pImpl->copy() : nullptr);
  return *this;
}
