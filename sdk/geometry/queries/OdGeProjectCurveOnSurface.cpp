#include "sdk/geometry/queries/OdGeProjectCurveOnSurface.h"

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves2d/OdGeCurve2d.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/entities/surfacebase/OdGeSurface.h"
#include "sdk/geometry/queries/internal/OdGeCurveProjection.h"

OdGeCurve2d* odGeProjectCurveOnSurface(const OdGeCurve3d* curve, const OdGeSurface* surface, const OdGeTolerance& tol) {
  if (!curve || !surface) throw OdError(eInvalidInput);
  OdGeInterval range;
  curve->getInterval(range);
  OdGeCurve2d* result = nullptr;
  // The projected curve's own range is not passed on.
  OdGeInterval range2d;
  if (!odGeProjectCurveOnSurface(*curve, range, *surface, result, range2d, tol, 0)) return nullptr;
  return result;
}
