// Approximate offset of a NURBS control net: every control point moves by the
// distance along the averaged normal of the control polygon's quadrants around
// it. The NURBS surface form (odGeOffsetNurbSurfaceByControlNet) sets the moved
// points back into the surface with its weights and knots unchanged.
#pragma once

#include "sdk/geometry/base/OdGePoint3dArray.h"

// points holds nu rows of nv points (index u·nv + v). Returns false, leaving
// the points untouched, when no point has a usable normal (or the sizes do not
// match); points whose quadrants give no normal move with the next usable one
// in scan order, or with the last one when none follows.
bool odGeOffsetControlNet(OdGePoint3dArray& points, int nu, int nv, double distance);

class OdGeNurbSurface;

// The surface with its control net offset by the distance (weights, knots and
// degrees unchanged, set again so that its properties are classified anew).
// False, with the surface unchanged, when it is empty or no control point has
// a usable normal.
bool odGeOffsetNurbSurfaceByControlNet(OdGeNurbSurface& surface, double distance);
