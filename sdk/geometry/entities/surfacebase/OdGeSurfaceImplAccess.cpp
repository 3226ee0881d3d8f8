#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImplAccess.h"

#include <cmath>

OdGePoint3d OdGeSurfaceImplAccess::evaluate(const OdGePoint2d& uv, OdGeVector3d* du, OdGeVector3d* dv) const {
  if (!du && !dv) return m_surface.evalPoint(uv);
  OdGeVector3d grid[4];
  m_surface.evaluate(uv, 1, grid, nullptr);
  if (du) *du = grid[2];
  if (dv) *dv = grid[1];
  return OdGePoint3d(grid[0].x, grid[0].y, grid[0].z);
}

bool OdGeSurfaceImplAccess::nurbsWeights(int& nu, int& nv, const double*& weights, int& weightCount) const {
  return m_surface.nurbsWeights(nu, nv, weights, weightCount);
}

bool OdGeSurfaceImplAccess::torusRadii(double& majorRadius, double& minorRadius) const {
  return m_surface.torusRadii(majorRadius, minorRadius);
}
