// Public surface curve.
#include "sdk/geometry/entities/curves3d/OdGeSurfaceCurve2dTo3d.h"

#include <memory>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeSurfaceCurve2dTo3dImpl.h"

namespace {

OdGeCurve2dImpl* curveImplOf(const OdGeCurve2d* curve) {
  if (!curve || !curve->impl()) return nullptr;
  auto* c = curve->impl()->isKindOf(OdGe::kCurve2d) ? dynamic_cast<OdGeCurve2dImpl*>(curve->impl()) : nullptr;
  if (!c) odGeReportNotImplemented("OdGeSurfaceCurve2dTo3d::OdGeSurfaceCurve2dTo3d", curve->impl()->type());
  return c;
}

OdGeSurfaceImpl* surfaceImplOf(const OdGeSurface* surface) {
  if (!surface || !surface->impl()) return nullptr;
  auto* s = surface->impl()->isKindOf(OdGe::kSurface) ? dynamic_cast<OdGeSurfaceImpl*>(surface->impl()) : nullptr;
  if (!s) odGeReportNotImplemented("OdGeSurfaceCurve2dTo3d::OdGeSurfaceCurve2dTo3d", surface->impl()->type());
  return s;
}

}  // namespace

OdGeSurfaceCurve2dTo3d::OdGeSurfaceCurve2dTo3d(const OdGeCurve2d& uvCurve, const OdGeSurface& surface) {
  const OdGeCurve2dImpl* c = curveImplOf(&uvCurve);
  const OdGeSurfaceImpl* s = surfaceImplOf(&surface);
  if (!c || !s) throw OdError(eNullPtr);
  setImpl(new OdGeSurfaceCurve2dTo3dImpl(*c, *s));
}

OdGeSurfaceCurve2dTo3d::OdGeSurfaceCurve2dTo3d(OdGeCurve2d* uvCurve, OdGeSurface* surface, int mode) {
  // Adopted public objects belong to this entity from here on; their
  // implementations are copied and the objects themselves released at the end.
  std::unique_ptr<OdGeCurve2d> adoptedCurve((mode & 3) == kAdoptCurve ? uvCurve : nullptr);
  std::unique_ptr<OdGeSurface> adoptedSurface((mode & 12) == kAdoptSurface ? surface : nullptr);
  int implMode = mode;
  if (adoptedCurve) implMode = (implMode & ~3) | kCopyCurve;
  if (adoptedSurface) implMode = (implMode & ~12) | kCopySurface;
  setImpl(new OdGeSurfaceCurve2dTo3dImpl(curveImplOf(uvCurve), surfaceImplOf(surface), implMode));
}

OdGeSurfaceCurve2dTo3d::OdGeSurfaceCurve2dTo3d(const OdGeSurfaceCurve2dTo3d& source) : OdGeCurve3d(source) {}

OdGeSurfaceCurve2dTo3d& OdGeSurfaceCurve2dTo3d::operator=(const OdGeSurfaceCurve2dTo3d& source) {
  if (this != &source) OdGeEntity3d::operator=(source);
  return *this;
}

OdGeSurfaceCurve2dTo3dImpl* OdGeSurfaceCurve2dTo3d::surfaceCurveImpl(const char* operation) const {
  OdGeEntity3dImpl& impl = checkedImpl();
  auto* c = impl.isKindOf(OdGe::kSurfaceCurve2dTo3d) ? dynamic_cast<OdGeSurfaceCurve2dTo3dImpl*>(&impl) : nullptr;
  if (!c) odGeReportNotImplemented(operation, impl.type());
  return c;
}

OdGeCurve2d* OdGeSurfaceCurve2dTo3d::curve() const {
  const OdGeSurfaceCurve2dTo3dImpl* c = surfaceCurveImpl("OdGeSurfaceCurve2dTo3d::curve");
  if (!c || !c->curve2d()) return nullptr;
  return odGeWrapCurve2d(static_cast<OdGeCurve2dImpl*>(c->curve2d()->copy()));
}

OdGeSurface* OdGeSurfaceCurve2dTo3d::surface() const {
  const OdGeSurfaceCurve2dTo3dImpl* c = surfaceCurveImpl("OdGeSurfaceCurve2dTo3d::surface");
  if (!c || !c->surface()) return nullptr;
  return odGeWrapSurface(c->surface()->copy());
}
