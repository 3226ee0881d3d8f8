// Public 2d point entities: the point base and the position.
#include "sdk/geometry/entities/common/OdGePosition2d.h"

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/common/internal/OdGePointEntImpl.h"

OdGePointEnt2dImpl& OdGePointEnt2d::pointEntImpl() const {
  OdGeEntity2dImpl& p = checkedImpl();
  if (!p.isKindOf(OdGe::kPointEnt2d)) {
    odGeReportNotImplemented("OdGePointEnt2d", p.type());
    throw OdError(eNotImplementedYet);
  }
  return static_cast<OdGePointEnt2dImpl&>(p);
}

OdGePoint2d OdGePointEnt2d::point2d() const {
  return pointEntImpl().point2d();
}

OdGePosition2d::OdGePosition2d() {
  setImpl(new OdGePosition2dImpl());
}

OdGePosition2d::OdGePosition2d(const OdGePoint2d& point) {
  setImpl(new OdGePosition2dImpl(point));
}

OdGePosition2d::OdGePosition2d(const OdGePosition2d& source) : OdGePointEnt2d(source) {}

OdGePosition2d& OdGePosition2d::operator=(const OdGePosition2d& source) {
  if (this != &source) OdGePointEnt2d::operator=(source);
  return *this;
}

OdGePosition2dImpl& OdGePosition2d::positionImpl() const {
  OdGeEntity2dImpl& p = checkedImpl();
  if (p.type() != OdGe::kPosition2d) {
    odGeReportNotImplemented("OdGePosition2d", p.type());
    throw OdError(eNotImplementedYet);
  }
  return static_cast<OdGePosition2dImpl&>(p);
}

OdGePosition2d& OdGePosition2d::set(double x, double y) {
  return set(OdGePoint2d(x, y));
}

OdGePosition2d& OdGePosition2d::set(const OdGePoint2d& point) {
  positionImpl().set(point);
  return *this;
}
