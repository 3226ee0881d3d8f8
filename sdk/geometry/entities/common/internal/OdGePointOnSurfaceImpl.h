// Implementation object of the point on a surface.
#pragma once

#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/base/OdGePoint3d.h"
#include "sdk/geometry/entities/common/internal/OdGeEntity3dImpl.h"

class OdGeSurface;

// A surface and a (u, v) parameter on it. The surface is not owned.
class OdGePointOnSurfaceImpl : public OdGeEntity3dImpl {
public:
  ODGE_POOLED_OPERATORS(OdGePointOnSurfaceImpl)

  OdGePointOnSurfaceImpl() = default;
  OdGePointOnSurfaceImpl(const OdGePointOnSurfaceImpl&) = default;
  OdGePointOnSurfaceImpl& operator=(const OdGePointOnSurfaceImpl&) = default;

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kPointOnSurface || OdGeEntity3dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kPointOnSurface; }
  OdGeEntity3dImpl* copy() const override { return new OdGePointOnSurfaceImpl(*this); }

  const OdGeSurface* surface() const { return m_surface; }
  const OdGePoint2d& parameter() const { return m_param; }
  // The surface's point at the parameter; eNullPtr without a surface.
  OdGePoint3d point() const;
  void setSurface(const OdGeSurface* surface) { m_surface = surface; }
  void setParameter(const OdGePoint2d& param) { m_param = param; }

private:
  const OdGeSurface* m_surface = nullptr;
  OdGePoint2d m_param;
};
