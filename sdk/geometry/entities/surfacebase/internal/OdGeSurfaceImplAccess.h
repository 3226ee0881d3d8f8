// The surface questions of the periodic, property, iso-line and silhouette
// helpers answered by a surface implementation object.
#pragma once

#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceAccess.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"

class OdGeSurfaceImplAccess : public OdGeSurfaceAccess {
public:
  explicit OdGeSurfaceImplAccess(const OdGeSurfaceImpl& surface) : m_surface(surface) {}

  int type() const override { return m_surface.type(); }
  bool isKindOf(int kind) const override { return m_surface.isKindOf(static_cast<OdGe::EntityKind>(kind)); }
  void getEnvelope(OdGeInterval& uRange, OdGeInterval& vRange) const override { m_surface.getEnvelope(uRange, vRange); }
  bool isClosedInU(const OdGeTolerance& tol) const override { return m_surface.isClosedInU(tol); }
  bool isClosedInV(const OdGeTolerance& tol) const override { return m_surface.isClosedInV(tol); }
  bool isNormalReversed() const override { return m_surface.isNormalReversed(); }
  // First derivatives from the evaluation grid: entry i·2 + j holds i
  // derivatives in u and j in v, so ∂S/∂u is entry 2 and ∂S/∂v entry 1.
  OdGePoint3d evaluate(const OdGePoint2d& uv, OdGeVector3d* du, OdGeVector3d* dv) const override;
  // NURBS surfaces answer their counts and weights, tori their radii.
  bool nurbsWeights(int& nu, int& nv, const double*& weights, int& weightCount) const override;
  bool torusRadii(double& majorRadius, double& minorRadius) const override;
  // The implementation object answering the questions.
  const OdGeSurfaceImpl& surfaceImpl() const { return m_surface; }

private:
  const OdGeSurfaceImpl& m_surface;
};
