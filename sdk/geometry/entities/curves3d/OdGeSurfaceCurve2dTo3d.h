// Public 3d curve given by a 2d curve in the parameter plane of a surface.
#pragma once

#include "sdk/geometry/entities/curves2d/OdGeCurve2d.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/entities/surfacebase/OdGeSurface.h"

class OdGeSurfaceCurve2dTo3dImpl;

class OdGeSurfaceCurve2dTo3d : public OdGeCurve3d {
public:
  // Ownership modes of the pointer constructor: bits 0-1 for the curve (1
  // copy, 2 adopt, 3 refer), bits 2-3 for the surface (4 copy, 8 adopt, 12
  // refer). An adopted object belongs to the new entity from the call on; a
  // referred one must outlive it.
  enum { kCopyCurve = 1, kAdoptCurve = 2, kReferCurve = 3, kCopySurface = 4, kAdoptSurface = 8, kReferSurface = 12 };

  // Owned copies of both.
  OdGeSurfaceCurve2dTo3d(const OdGeCurve2d& uvCurve, const OdGeSurface& surface);
  // eNullPtr for a null pointer, eInvalidInput for an unknown mode.
  OdGeSurfaceCurve2dTo3d(OdGeCurve2d* uvCurve, OdGeSurface* surface, int mode);
  OdGeSurfaceCurve2dTo3d(const OdGeSurfaceCurve2dTo3d& source);
  OdGeSurfaceCurve2dTo3d& operator=(const OdGeSurfaceCurve2dTo3d& source);

  // New public copies of the stored 2d curve and surface, owned by the caller
  // (null when the entity holds another kind of curve).
  OdGeCurve2d* curve() const;
  OdGeSurface* surface() const;

private:
  OdGeSurfaceCurve2dTo3dImpl* surfaceCurveImpl(const char* operation) const;
};
