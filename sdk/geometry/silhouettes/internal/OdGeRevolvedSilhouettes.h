// Closed-form silhouettes of a surface of revolution seen across its axis.
#pragma once

#include "sdk/geometry/base/OdGeTol.h"
#include "sdk/geometry/base/OdGeVector3d.h"
#include "sdk/geometry/silhouettes/internal/OdGeAnalyticSilhouettes.h"

class OdGeSurfaceImpl;

// The surface of revolution case: for a surface with an axis frame (sphere,
// cylinder, torus, cone, revolved surface) viewed perpendicular to its axis,
// the meridians in the plane of the axis across the view: the profile (the
// curve at v = 0 over the u envelope) turned about the axis to each angle at
// which the unit circle about the axis has its tangent along the view. The
// parallels through profile points whose tangent is perpendicular to the axis
// (the top and bottom of a tube) are outline too: each gives its circle about
// the axis. Ranges of angles or profile parameters wider than 5000 x the point
// tolerance (a surface seen edge-on along a stretch) give nothing. False when
// the surface has no axis frame, the view is not perpendicular to the axis
// (default tolerance), the direction is zero or not a number, or the profile
// cannot be made; the curves go to the sink.
bool odGeRevolutionSilhouettes(const OdGeSurfaceImpl& surface, const OdGeVector3d& direction, const OdGeTolerance& tol,
                               OdGeSilhouetteSink& sink);
