// Public revolved surface: a handle over one implementation object.
#include "sdk/geometry/surfaces/OdGeRevolvedSurface.h"

#include <memory>

#include "sdk/geometry/entities/common/internal/OdGeImplOfKind.h"
#include "sdk/geometry/surfaces/internal/OdGeRevolvedSurfaceImpl.h"

OdGeRevolvedSurface::OdGeRevolvedSurface() {
  setImpl(new OdGeRevolvedSurfaceImpl());
}

OdGeRevolvedSurface::OdGeRevolvedSurface(const OdGeRevolvedSurface& source) : OdGeSurface(source) {}

OdGeRevolvedSurface::OdGeRevolvedSurface(const OdGeCurve3d& profile, const OdGePoint3d& basePoint,
                                         const OdGeVector3d& axis, const OdGeVector3d& refDirection, double startAngle,
                                         double endAngle) {
  auto impl = std::make_unique<OdGeRevolvedSurfaceImpl>(profile, basePoint, axis, refDirection);
  impl->setAngles(startAngle, endAngle);
  setImpl(impl.release());
}

OdGeRevolvedSurface& OdGeRevolvedSurface::operator=(const OdGeRevolvedSurface& source) {
  odGeAssignImpl<OdGeRevolvedSurfaceImpl>(*this, source, OdGe::kRevolvedSurface);
  return *this;
}

OdGeRevolvedSurfaceImpl& OdGeRevolvedSurface::revolvedImpl() const {
  return odGeImplOfKind<OdGeRevolvedSurfaceImpl>(impl(), OdGe::kRevolvedSurface, "OdGeRevolvedSurface");
}

OdGeVector3d OdGeRevolvedSurface::axisDirection() const {
  return revolvedImpl().axisDir();
}
OdGePoint3d OdGeRevolvedSurface::basePoint() const {
  return revolvedImpl().axisPoint();
}
OdGeVector3d OdGeRevolvedSurface::refDirection() const {
  return revolvedImpl().refDir();
}
const OdGeCurve3d* OdGeRevolvedSurface::profile() const {
  return revolvedImpl().profile();
}

OdGeRevolvedSurface& OdGeRevolvedSurface::set(const OdGeCurve3d& profile, const OdGePoint3d& basePoint,
                                              const OdGeVector3d& axis, const OdGeVector3d& refDirection) {
  revolvedImpl().set(profile, basePoint, axis, refDirection);
  return *this;
}

OdGeRevolvedSurface& OdGeRevolvedSurface::setAngles(double startAngle, double endAngle) {
  revolvedImpl().setAngles(startAngle, endAngle);
  return *this;
}

OdGeRevolvedSurface& OdGeRevolvedSurface::setRefDirection(const OdGeVector3d& refDirection) {
  revolvedImpl().setRefDir(refDirection);
  return *this;
}
