// Public point on a surface: a surface (not owned) and a (u, v) parameter.
#pragma once

#include "sdk/geometry/entities/common/OdGeEntity3d.h"
#include "sdk/geometry/base/OdGePoint2d.h"

class OdGePointOnSurfaceImpl;
class OdGeSurface;

class OdGePointOnSurface : public OdGeEntity3d {
public:
  OdGePointOnSurface();
  OdGePointOnSurface(const OdGePointOnSurface& source);
  // Copies in place when both are points on surfaces.
  OdGePointOnSurface& operator=(const OdGePointOnSurface& source);

  const OdGeSurface* surface() const;
  OdGePoint2d parameter() const;
  // The surface's point at the parameter; eNullPtr without a surface.
  OdGePoint3d point() const;
  OdGePointOnSurface& setSurface(const OdGeSurface& surface);
  OdGePointOnSurface& setParameter(const OdGePoint2d& param);

private:
  OdGePointOnSurfaceImpl& pointImpl() const;
};
