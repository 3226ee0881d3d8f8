#include "sdk/geometry/entities/surfaces/internal/OdGeSurfaceImplAccess.h"

#include <cmath>

#include "sdk/geometry/entities/surfaces/internal/OdGeAnalyticSurfaceImpl.h"
#include "sdk/geometry/entities/surfaces/internal/OdGeCylinderImpl.h"
#include "sdk/geometry/entities/surfaces/internal/OdGeNurbSurfaceImpl.h"
#include "sdk/geometry/silhouettes/internal/OdGeAnalyticSilhouettes.h"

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

bool odGeAnalyticSurfaceDataOf(const OdGeSurfaceImpl& surface, const OdGeSurfaceAccess* access,
                               OdGeAnalyticSurfaceData& data) {
  data = OdGeAnalyticSurfaceData();
  data.kind = surface.type();
  data.surface = access;
  switch (surface.type()) {
    case OdGe::kPlane:
    case OdGe::kBoundedPlane:
      return true;
    case OdGe::kSphere: {
      const auto& s = static_cast<const OdGeSphereImpl&>(surface);
      data.centre = s.center();
      data.axis = s.northAxis();
      data.refAxis = s.refAxis();
      data.radius = s.radius();
      return true;
    }
    case OdGe::kTorus: {
      const auto& t = static_cast<const OdGeTorusImpl&>(surface);
      data.centre = t.center();
      data.axis = t.axisOfSymmetry();
      data.refAxis = t.refAxis();
      data.radius = t.minorRadius();
      data.majorRadius = t.majorRadius();
      return true;
    }
    case OdGe::kCylinder: {
      const auto& c = static_cast<const OdGeCylinderImpl&>(surface);
      data.centre = c.origin();
      data.axis = c.axisOfSymmetry();
      data.refAxis = c.refAxis();
      data.radius = c.radius();
      return true;
    }
    case OdGe::kCone:
    case OdGe::kEllipCone: {
      // The half angle with the cosine made non-negative, so that the sine
      // says whether the sections grow along the axis.
      const auto& c = static_cast<const OdGeConeBaseImpl&>(surface);
      double cosine = 0.0, sine = 0.0;
      c.getHalfAngleSigned(cosine, sine);
      data.centre = c.baseCenter();
      data.axis = c.axisOfSymmetry();
      data.refAxis = c.refAxis();
      data.radius = c.baseRadius();
      data.cosAngle = std::fabs(cosine);
      data.sinAngle = cosine < 0.0 ? -sine : sine;
      if (surface.type() == OdGe::kEllipCone) {
        const auto& e = static_cast<const OdGeEllipConeImpl&>(surface);
        data.majorRadius = e.majorRadius();
        data.minorRadius = e.minorRadius();
      }
      return true;
    }
    default:
      data.kind = surface.type();
      return false;
  }
}
