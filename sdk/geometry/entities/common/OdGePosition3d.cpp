// Public 3d point entities: the point base and the position.
#include "sdk/geometry/entities/common/OdGePosition3d.h"

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/common/internal/OdGePointEntImpl.h"

OdGePointEnt3dImpl& OdGePointEnt3d::pointEntImpl() const {
  OdGeEntity3dImpl& p = checkedImpl();
  if (!p.isKindOf(OdGe::kPointEnt3d)) {
    odGeReportNotImplemented("OdGePointEnt3d", p.type());
    throw OdError(eNotImplementedYet);
  }
  return static_cast<OdGePointEnt3dImpl&>(p);
}

OdGePoint3d OdGePointEnt3d::point3d() const {
  return pointEntImpl().point3d();
}

OdGePosition3d::OdGePosition3d() {
  setImpl(new OdGePosition3dImpl());
}

OdGePosition3d::OdGePosition3d(const OdGePoint3d& point) {
  setImpl(new OdGePosition3dImpl(point));
}

OdGePosition3d::OdGePosition3d(const OdGePosition3d& source) : OdGePointEnt3d(source) {}

OdGePosition3d& OdGePosition3d::operator=(const OdGePosition3d& source) {
  if (this != &source) OdGePointEnt3d::operator=(source);
  return *this;
}

OdGePosition3dImpl& OdGePosition3d::positionImpl() const {
  OdGeEntity3dImpl& p = checkedImpl();
  if (p.type() != OdGe::kPosition3d) {
    odGeReportNotImplemented("OdGePosition3d", p.type());
    throw OdError(eNotImplementedYet);
  }
  return static_cast<OdGePosition3dImpl&>(p);
}

OdGePosition3d& OdGePosition3d::set(double x, double y, double z) {
  return set(OdGePoint3d(x, y, z));
}

OdGePosition3d& OdGePosition3d::set(const OdGePoint3d& point) {
  positionImpl().set(point);
  return *this;
}
