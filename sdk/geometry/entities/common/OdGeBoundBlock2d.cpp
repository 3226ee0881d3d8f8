// Public bounding block in 2d.
#include "sdk/geometry/entities/common/OdGeBoundBlock2d.h"

#include "sdk/geometry/entities/common/internal/OdGeBoundBlock2dImpl.h"
#include "sdk/geometry/base/OdGeError.h"

OdGeBoundBlock2d::OdGeBoundBlock2d() {
  setImpl(new OdGeBoundBlock2dImpl());
}

OdGeBoundBlock2d::OdGeBoundBlock2d(const OdGeBoundBlock2d& source) : OdGeEntity2d(source) {}

OdGeBoundBlock2d::OdGeBoundBlock2d(const OdGePoint2d& point1, const OdGePoint2d& point2) {
  setImpl(new OdGeBoundBlock2dImpl(point1, point2));
}

OdGeBoundBlock2d::OdGeBoundBlock2d(const OdGePoint2d& base, const OdGeVector2d& direction1,
                                   const OdGeVector2d& direction2) {
  setImpl(new OdGeBoundBlock2dImpl(base, direction1, direction2));
}

OdGeBoundBlock2dImpl* OdGeBoundBlock2d::blockImpl(const char* operation) const {
  OdGeEntity2dImpl& impl = checkedImpl();
  OdGeBoundBlock2dImpl* block =
      impl.isKindOf(OdGe::kBoundBlock2d) ? dynamic_cast<OdGeBoundBlock2dImpl*>(&impl) : nullptr;
  if (!block) odGeReportNotImplemented(operation, impl.type());
  return block;
}

OdGeBoundBlock2d& OdGeBoundBlock2d::operator=(const OdGeBoundBlock2d& source) {
  if (this == &source) return *this;
  OdGeBoundBlock2dImpl* mine = impl() ? dynamic_cast<OdGeBoundBlock2dImpl*>(impl()) : nullptr;
  const OdGeBoundBlock2dImpl* theirs =
      source.impl() ? dynamic_cast<const OdGeBoundBlock2dImpl*>(source.impl()) : nullptr;
  if (mine && theirs)
    *mine = *theirs;
  else
    OdGeEntity2d::operator=(source);
  return *this;
}

OdGeBoundBlock2d& OdGeBoundBlock2d::extend(const OdGePoint2d& point) {
  if (OdGeBoundBlock2dImpl* b = blockImpl("OdGeBoundBlock2d::extend")) b->extend(point);
  return *this;
}

void OdGeBoundBlock2d::get(OdGePoint2d& base, OdGeVector2d& direction1, OdGeVector2d& direction2) const {
  if (const OdGeBoundBlock2dImpl* b = blockImpl("OdGeBoundBlock2d::get"))
    b->getBaseAndSides(base, direction1, direction2);
}

void OdGeBoundBlock2d::getMinMaxPoints(OdGePoint2d& minPt, OdGePoint2d& maxPt) const {
  if (const OdGeBoundBlock2dImpl* b = blockImpl("OdGeBoundBlock2d::getMinMaxPoints")) b->getMinMaxPoints(minPt, maxPt);
}

bool OdGeBoundBlock2d::isBox() const {
  const OdGeBoundBlock2dImpl* b = blockImpl("OdGeBoundBlock2d::isBox");
  return b ? b->isBox() : false;
}

OdGeBoundBlock2d& OdGeBoundBlock2d::set(const OdGePoint2d& point1, const OdGePoint2d& point2) {
  if (OdGeBoundBlock2dImpl* b = blockImpl("OdGeBoundBlock2d::set")) b->set(point1, point2);
  return *this;
}

OdGeBoundBlock2d& OdGeBoundBlock2d::set(const OdGePoint2d& base, const OdGeVector2d& direction1,
                                        const OdGeVector2d& direction2) {
  if (OdGeBoundBlock2dImpl* b = blockImpl("OdGeBoundBlock2d::set")) b->set(base, direction1, direction2);
  return *this;
}

OdGeBoundBlock2d& OdGeBoundBlock2d::setToBox(bool toBox) {
  if (OdGeBoundBlock2dImpl* b = blockImpl("OdGeBoundBlock2d::setToBox")) b->setToBox(toBox);
  return *this;
}

OdGeBoundBlock2d& OdGeBoundBlock2d::swell(double distance) {
  if (OdGeBoundBlock2dImpl* b = blockImpl("OdGeBoundBlock2d::swell")) b->swell(distance);
  return *this;
}
