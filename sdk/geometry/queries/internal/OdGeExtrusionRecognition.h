// Recognition of surface patches that are planar or linear extrusions (a
// profile curve swept along a fixed direction). Intersections, silhouettes
// and projections ask it before they fall back to general algorithms.
#pragma once

#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/base/OdGePoint3d.h"
#include "sdk/geometry/base/OdGeTol.h"
#include "sdk/geometry/base/OdGeVector3d.h"

class OdGeCurve3d;
class OdGeSurface;
class OdGeSurfaceImpl;

// The answers of odGeRecognizeExtrusion.
enum OdGeExtrusionKind {
  kOdGeNotExtrusion = 0,
  kOdGeExtrusionPlanar = 1,  // vector: unit normal, point: a point of the plane
  kOdGeExtrusionAlongU = 2,  // profile: the curve at the lower u over the v interval
  kOdGeExtrusionAlongV = 3,  // profile: the curve at the lower v over the u interval
};

// Whether the surface over the box (u, v) is planar or an extrusion. For
// codes 2 and 3, vector is the extrusion direction and point a point of the
// profile's side (origin, axis point or first control point); *profile (when
// profile is not null) receives a new curve owned by the caller.
// profileInPlane is set true on entry and stays true when the profile is a
// planar curve perpendicular to the direction; it is cleared for NURBS
// surfaces, whose profile may be any curve. Nothing is thrown: what is not
// recognised gives 0 and leaves *profile null.
//
// Planes and bounded planes give 1; cylinders and elliptical cylinders 2
// (their axis and origin). NURBS surfaces are tested on the control net: a
// direction is straight when the net's first line in that direction is a
// straight line and every other line in that direction is its translate.
// Both straight gives 1, one of them 2 or 3. A rational net must in addition
// have weights that factor into a product of the two directions' weights.
// Revolved surfaces whose profile is (or simplifies to) a line give 2 when
// the line runs along the axis (a cylinder: the axis and the axis point) and
// 1 when it runs across it (a plane: the axis and the axis point moved to
// the profile's height).
int odGeRecognizeExtrusion(const OdGeSurfaceImpl& surface, const OdGeInterval& uRange, const OdGeInterval& vRange,
                           OdGeVector3d& vector, OdGePoint3d& point, OdGeCurve3d** profile, bool& profileInPlane,
                           const OdGeTolerance& tol = odGeGlobalTolerance);
int odGeRecognizeExtrusion(const OdGeSurface& surface, const OdGeInterval& uRange, const OdGeInterval& vRange,
                           OdGeVector3d& vector, OdGePoint3d& point, OdGeCurve3d** profile, bool& profileInPlane,
                           const OdGeTolerance& tol = odGeGlobalTolerance);
