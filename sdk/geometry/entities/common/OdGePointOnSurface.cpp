#include "sdk/geometry/entities/common/OdGePointOnSurface.h"

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/common/internal/OdGeImplOfKind.h"
#include "sdk/geometry/entities/common/internal/OdGePointOnSurfaceImpl.h"
#include "sdk/geometry/entities/surfacebase/OdGeSurface.h"

OdGePoint3d OdGePointOnSurfaceImpl::point() const {
  if (!m_surface) throw OdError(eNullPtr);
  return m_surface->evalPoint(m_param);
}

OdGePointOnSurface::OdGePointOnSurface() {
  setImpl(new OdGePointOnSurfaceImpl());
}

OdGePointOnSurface::OdGePointOnSurface(const OdGePointOnSurface& source) : OdGeEntity3d(source) {}

OdGePointOnSurface& OdGePointOnSurface::operator=(const OdGePointOnSurface& source) {
  odGeAssignImpl<OdGePointOnSurfaceImpl>(*this, source, OdGe::kPointOnSurface);
  return *this;
}

OdGePointOnSurfaceImpl& OdGePointOnSurface::pointImpl() const {
  return odGeImplOfKind<OdGePointOnSurfaceImpl>(impl(), OdGe::kPointOnSurface, "OdGePointOnSurface");
}

const OdGeSurface* OdGePointOnSurface::surface() const {
  return pointImpl().surface();
}
OdGePoint2d OdGePointOnSurface::parameter() const {
  return pointImpl().parameter();
}
OdGePoint3d OdGePointOnSurface::point() const {
  return pointImpl().point();
}

OdGePointOnSurface& OdGePointOnSurface::setSurface(const OdGeSurface& surface) {
  pointImpl().setSurface(&surface);
  return *this;
}

OdGePointOnSurface& OdGePointOnSurface::setParameter(const OdGePoint2d& param) {
  pointImpl().setParameter(param);
  return *this;
}
