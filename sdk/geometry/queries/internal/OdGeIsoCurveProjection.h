// Projection of a 3d curve that runs along a parameter line of a surface:
// its image in parameter space is a straight segment parametrised like the
// 3d range.
#pragma once

#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/base/OdGePoint3d.h"
#include "sdk/geometry/base/OdGeTol.h"
#include "sdk/geometry/base/OdGeVector3d.h"

class OdGeCurve3d;
class OdGeSurfaceImpl;

// The image segment: c(t) = start + (t - lower)·(end - start)/(upper - lower).
struct OdGeIsoCurveImage {
  OdGePoint2d start;
  OdGePoint2d end;
  double lower = 0.0;
  double upper = 0.0;
  OdGePoint2d pointAt(double t) const {
    const double f = (t - lower) / (upper - lower);
    return OdGePoint2d(start.x + f * (end.x - start.x), start.y + f * (end.y - start.y));
  }
};

// True with the image when the curve over range follows a parameter line of
// the surface (its tangent at the middle parallel to one first derivative,
// its ends on that line, poles and periodic seams handled) and samples
// (sampleCount of them) of the image lie on the curve within the point
// tolerance. The range and the whole envelope must be bounded.
bool odGeProjectIsoparametricCurve(const OdGeSurfaceImpl& surface, const OdGeCurve3d& curve,
                                   const OdGeInterval& envelopeU, const OdGeInterval& envelopeV,
                                   const OdGeInterval& range, OdGeIsoCurveImage& image, OdGeInterval& range2d,
                                   const OdGeTolerance& tol, int sampleCount);

// True when point lies within distance of the line through linePoint along
// direction; a direction not longer than distance stands for the line point
// alone. The analytic projection cases test axes with it.
bool odGePointNearLine(const OdGePoint3d& point, const OdGePoint3d& linePoint, const OdGeVector3d& direction,
                       double distance);
