#include "sdk/geometry/entities/surfaces/internal/OdGeSurfaceImplAccess.h"

#include <cmath>

#include "sdk/geometry/entities/surfaces/internal/OdGeAnalyticSurfaceImpl.h"
#include "sdk/geometry/entities/surfaces/internal/OdGeCylinderImpl.h"
#include "sdk/geometry/entities/surfaces/internal/OdGeNurbSurfaceImpl.h"

OdGePoint3d OdGeSurfaceImplAccess::evaluate(const OdGePoint2d& uv, OdGeVector3d* du, OdGeVector3d* dv) const {
  if (!du && !dv) return m_surface.evalPoint(uv);
  OdGeVector3d grid[4];
  m_surface.evaluate(uv, 1, grid, nullptr);
  if (du) *du = grid[2];
  if (dv) *dv = grid[1];
  return OdGePoint3d(grid[0].x, grid[0].y, grid[0].z);
}

bool OdGeSurfaceImplAccess::nurbsWeights(int& nu, int& nv, const double*& weights, int& weightCount) const {
  const auto* nurbs = dynamic_cast<const OdGeNurbSurfaceImpl*>(&m_surface);
  if (!nurbs || !nurbs->isValid()) return false;
  nu = nurbs->numControlPointsInU();
  nv = nurbs->numControlPointsInV();
  weights = nurbs->weightArray().getPtr();
  weightCount = static_cast<int>(nurbs->weightArray().size());
  return true;
}

bool OdGeSurfaceImplAccess::torusRadii(double& majorRadius, double& minorRadius) const {
  const auto* torus = dynamic_cast<const OdGeTorusImpl*>(&m_surface);
  if (!torus) return false;
  majorRadius = torus->majorRadius();
  minorRadius = torus->minorRadius();
  return true;
}
