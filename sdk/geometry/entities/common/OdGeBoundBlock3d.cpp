// Public bounding block in 3d.
#include "sdk/geometry/entities/common/OdGeBoundBlock3d.h"

#include "sdk/geometry/entities/common/internal/OdGeBoundBlock3dImpl.h"
#include "sdk/geometry/base/OdGeError.h"

OdGeBoundBlock3d::OdGeBoundBlock3d() {
  setImpl(new OdGeBoundBlock3dImpl());
}

OdGeBoundBlock3d::OdGeBoundBlock3d(const OdGeBoundBlock3d& source) : OdGeEntity3d(source) {}

OdGeBoundBlock3d::OdGeBoundBlock3d(const OdGePoint3d& p1, const OdGePoint3d& p2) {
  setImpl(new OdGeBoundBlock3dImpl(p1, p2));
}

OdGeBoundBlock3d::OdGeBoundBlock3d(const OdGePoint3d& base, const OdGeVector3d& side1, const OdGeVector3d& side2,
                                   const OdGeVector3d& side3) {
  setImpl(new OdGeBoundBlock3dImpl(base, side1, side2, side3));
}

OdGeBoundBlock3dImpl* OdGeBoundBlock3d::blockImpl(const char* operation) const {
  OdGeEntity3dImpl& impl = checkedImpl();
  OdGeBoundBlock3dImpl* block =
      impl.isKindOf(OdGe::kBoundBlock3d) ? dynamic_cast<OdGeBoundBlock3dImpl*>(&impl) : nullptr;
  if (!block) odGeReportNotImplemented(operation, impl.type());
  return block;
}

OdGeBoundBlock3d& OdGeBoundBlock3d::operator=(const OdGeBoundBlock3d& source) {
  if (this == &source) return *this;
  OdGeBoundBlock3dImpl* mine = impl() ? dynamic_cast<OdGeBoundBlock3dImpl*>(impl()) : nullptr;
  const OdGeBoundBlock3dImpl* theirs =
      source.impl() ? dynamic_cast<const OdGeBoundBlock3dImpl*>(source.impl()) : nullptr;
  if (mine && theirs && mine->type() == OdGe::kBoundBlock3d && theirs->type() == OdGe::kBoundBlock3d)
    *mine = *theirs;
  else
    OdGeEntity3d::operator=(source);
  return *this;
}

OdGePoint3d OdGeBoundBlock3d::minPoint() const {
  const OdGeBoundBlock3dImpl* b = blockImpl("OdGeBoundBlock3d::minPoint");
  return b ? b->minPoint() : OdGePoint3d();
}

OdGePoint3d OdGeBoundBlock3d::maxPoint() const {
  const OdGeBoundBlock3dImpl* b = blockImpl("OdGeBoundBlock3d::maxPoint");
  return b ? b->maxPoint() : OdGePoint3d();
}

void OdGeBoundBlock3d::getMinMaxPoints(OdGePoint3d& minPt, OdGePoint3d& maxPt) const {
  if (const OdGeBoundBlock3dImpl* b = blockImpl("OdGeBoundBlock3d::getMinMaxPoints")) b->getMinMaxPoints(minPt, maxPt);
}

void OdGeBoundBlock3d::get(OdGePoint3d& base, OdGeVector3d& side1, OdGeVector3d& side2, OdGeVector3d& side3) const {
  if (const OdGeBoundBlock3dImpl* b = blockImpl("OdGeBoundBlock3d::get")) b->getBaseAndSides(base, side1, side2, side3);
}

OdGeBoundBlock3d& OdGeBoundBlock3d::set(const OdGePoint3d& p1, const OdGePoint3d& p2) {
  if (OdGeBoundBlock3dImpl* b = blockImpl("OdGeBoundBlock3d::set")) b->setFromCorners(p1, p2);
  return *this;
}

OdGeBoundBlock3d& OdGeBoundBlock3d::set(const OdGePoint3d& base, const OdGeVector3d& side1, const OdGeVector3d& side2,
                                        const OdGeVector3d& side3) {
  if (OdGeBoundBlock3dImpl* b = blockImpl("OdGeBoundBlock3d::set")) b->setFromBaseAndSides(base, side1, side2, side3);
  return *this;
}

OdGeBoundBlock3d& OdGeBoundBlock3d::extend(const OdGePoint3d& point) {
  if (OdGeBoundBlock3dImpl* b = blockImpl("OdGeBoundBlock3d::extend")) b->extend(point);
  return *this;
}

OdGeBoundBlock3d& OdGeBoundBlock3d::swell(double distance) {
  if (OdGeBoundBlock3dImpl* b = blockImpl("OdGeBoundBlock3d::swell")) b->swell(distance);
  return *this;
}

bool OdGeBoundBlock3d::contains(const OdGePoint3d& point, const OdGeTolerance& tol) const {
  const OdGeBoundBlock3dImpl* b = blockImpl("OdGeBoundBlock3d::contains");
  return b ? b->contains(point, tol) : false;
}

bool OdGeBoundBlock3d::isBox() const {
  const OdGeBoundBlock3dImpl* b = blockImpl("OdGeBoundBlock3d::isBox");
  return b ? b->isBox() : false;
}

OdGeBoundBlock3d& OdGeBoundBlock3d::setToBox(bool toBox) {
  if (OdGeBoundBlock3dImpl* b = blockImpl("OdGeBoundBlock3d::setToBox")) b->setToBox(toBox);
  return *this;
}
