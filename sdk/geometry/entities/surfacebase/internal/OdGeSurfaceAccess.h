// The questions the periodic-parameter, surface-property and iso-line helpers
// ask of a surface. A surface implementation answers them through this small
// interface, so that these helpers do not depend on the layout of every
// surface class: the analytic surfaces, NURBS surfaces, offset and ruled
// surfaces each provide the answers they have.
#pragma once

#include "sdk/geometry/base/OdGe.h"
#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/base/OdGePoint3d.h"
#include "sdk/geometry/base/OdGeTol.h"
#include "sdk/geometry/base/OdGeVector3d.h"

// Entity kind of the ruled surface, outside the public kind table.
constexpr int kOdGeRuledSurfaceKind = 84;

class OdGeSurfaceAccess {
public:
  virtual ~OdGeSurfaceAccess() = default;

  // The entity kind (a value of OdGe::EntityKind, or kOdGeRuledSurfaceKind).
  virtual int type() const = 0;
  virtual bool isKindOf(int kind) const { return kind == type(); }
  // The natural parameter box; the intervals are filled as given by the
  // surface (ends may be unbounded).
  virtual void getEnvelope(OdGeInterval& uRange, OdGeInterval& vRange) const = 0;
  virtual bool isClosedInU(const OdGeTolerance& tol) const = 0;
  virtual bool isClosedInV(const OdGeTolerance& tol) const = 0;
  // The point at (u, v); when du and dv are given, the first derivatives.
  virtual OdGePoint3d evaluate(const OdGePoint2d& uv, OdGeVector3d* du, OdGeVector3d* dv) const = 0;

  // The stored reversed-normal flag.
  virtual bool isNormalReversed() const { return false; }
  // Tori: the major radius and the signed minor radius.
  virtual bool torusRadii(double& majorRadius, double& minorRadius) const {
    (void)majorRadius;
    (void)minorRadius;
    return false;
  }
  // Offset surfaces: the base surface (owned by the offset surface) and the
  // offset distance; null for every other kind.
  virtual const OdGeSurfaceAccess* offsetBase(double& distance) const {
    (void)distance;
    return nullptr;
  }
  // NURBS surfaces: control point counts and the weights (null when not
  // rational), weight (i, j) being element i·nv + j.
  virtual bool nurbsWeights(int& nu, int& nv, const double*& weights, int& weightCount) const {
    (void)nu;
    (void)nv;
    (void)weights;
    (void)weightCount;
    return false;
  }
};
