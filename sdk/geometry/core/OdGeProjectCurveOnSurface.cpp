#include "OdGeProjectCurveOnSurface.h"

#include "OdError.h"
#include "OdGeCurve2d.h"
#include "OdGeCurve3d.h"
#include "OdGeSurface.h"
#include "queries/OdGeCurveProjection.h"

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
