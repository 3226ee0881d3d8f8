// Parameters of points on curves and surfaces with option flags that choose
// between the plain parameter-of-point operation, the closest point, and the
// Newton refinements that follow.
#pragma once

#include <cstdint>

#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/base/OdGePoint3d.h"
#include "sdk/geometry/base/OdGeTol.h"

class OdGeCurve2d;
class OdGeCurve3d;
class OdGeEntity3d;
class OdGeSurfaceImpl;

struct OdGeParamOptions {
  enum Flags : uint32_t {
    // The public parameter-of-point operation instead of the ranged one
    // (elliptical arcs: the search over [-pi, pi]; surfaces: Newton steps not
    // clamped to the box and periodic parameters normalised afterwards).
    kPublicParamOf = 0x1,
    // Refine with the local minimiser after the first answer (implies bit 0).
    kLocalMinimise = 0x2,
    kSkipNewton = 0x10000,
    // The closest-point operation with the range instead of parameter-of-point.
    kClosestPoint = 0x20000,
  };
  uint32_t flags = 0;
  // Curves: an OdGeInterval; surfaces: an OdGeUvBox. May be null.
  const void* range = nullptr;
};

// The parameter of point on curve. Elliptical arcs always go through the
// closest-point search; curves on surfaces get Newton steps of the composed
// curve unless bit 16 is set; with bit 1, curves other than arcs and straight
// curves are refined by the local minimiser.
double odGeCurve3dParamWithOptions(const OdGeCurve3d& curve, const OdGePoint3d& point, const OdGeTolerance& tol,
                                   const OdGeParamOptions& options);

// The parameter of point on a 2d curve (no Newton steps). Bit 1 is not
// supported for 2d curves: the answer is computed, then eNotImplementedYet is
// thrown.
double odGeCurve2dParamWithOptions(const OdGeCurve2d& curve, const OdGePoint2d& point, const OdGeTolerance& tol,
                                   const OdGeParamOptions& options);

// Local minimisers of the distance to point: Newton steps on the parameter
// (curves) or on (u, v) (surfaces) from the start, at most iterations of them,
// stopping when a step moves the entity's point by no more than tolerance. A
// step that does not bring the point nearer ends the search. No bounds.
double odGeCurveLocalMinimiser(const OdGeCurve3d& curve, const OdGePoint3d& point, double start, int iterations,
                               double tolerance);
OdGePoint2d odGeSurfaceLocalMinimiser(const OdGeSurfaceImpl& surface, const OdGePoint3d& point,
                                      const OdGePoint2d& start, int iterations, double tolerance);

// The (u, v) of point on the surface (owner is the public object of the
// implementation, for its reports; may be null). Elliptical cones and
// cylinders get three Newton steps unless bit 16 is set.
OdGePoint2d& odGeSurfaceParamWithOptions(OdGePoint2d& uv, const OdGeSurfaceImpl& surface, const OdGeEntity3d* owner,
                                         const OdGePoint3d& point, const OdGeTolerance& tol,
                                         const OdGeParamOptions& options);
