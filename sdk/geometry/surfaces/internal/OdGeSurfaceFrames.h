// Small surface services called by entity kind: derivatives of a parameter
// curve carried onto a surface, the axis frames of surfaces of revolution, and
// the kinds counted as analytic by the modeler's booleans.
#pragma once

#include "sdk/geometry/base/OdGePoint3d.h"
#include "sdk/geometry/base/OdGeTol.h"
#include "sdk/geometry/base/OdGeVector3d.h"

class OdGeCurve3d;
class OdGeSurfaceImpl;

// The derivatives of C(t) = S(u(t), v(t)) up to order min(n, 3).
// surface holds the partials of S at (u, v) as an (n + 1) x (n + 1) grid,
// entry i·(n + 1) + j being the derivative of order i in u and j in v (entry 0
// the point as a vector from the origin); uv holds u, v, u', v', u'', v'',
// u''', v'''. out receives the point, then C', C'', C''' as far as the order
// asks (min(n, 3) + 1 entries). An order above 3 writes the first four and
// then throws eNotImplementedYet ("Derivative order too high").
void odGeSurfaceCurveDerivatives(int n, const OdGeVector3d* surface, const double uv[8], OdGeVector3d* out);

// The axis frame of a sphere, cylinder, torus, cone or revolved surface:
// origin on the axis, unit axis and reference direction. For a revolved
// surface the reference points to the side of the axis the profile's middle
// lies on. valid is set when the answer is true; false for other kinds.
bool odGeRevolutionFrame(const OdGeSurfaceImpl& surface, OdGePoint3d& origin, OdGeVector3d& axis,
                         OdGeVector3d& refDirection, bool& valid);

// A frame for a plane or sphere aligned with another surface's axis (point P,
// axis D, reference R): a plane gets its normal as axis and P's foot on it as
// origin, with R as reference and, when asked for, a ray from the origin along
// R as profile; a sphere gets its centre and D, with the reference pointing
// from P's axis towards the centre (R when the centre is on that axis) and,
// when asked for, its meridian circle as profile. The profile is a new curve
// owned by the caller. False for other kinds.
bool odGeAlignedRevolutionFrame(const OdGeSurfaceImpl& surface, const OdGePoint3d& axisPoint,
                                const OdGeVector3d& axisDirection, const OdGeVector3d& refDirection,
                                OdGePoint3d& origin, OdGeVector3d& axis, OdGeVector3d& reference, OdGeCurve3d** profile,
                                const OdGeTolerance& tol = odGeGlobalTolerance);

// Bounded planes, planar entities, planes, lines, rays, segments, circular
// arcs, spheres, cylinders, tori and cones.
bool odGeIsAnalyticKind(int kind);
