#include "sdk/geometry/silhouettes/internal/OdGeRevolvedSilhouettes.h"

#include <cmath>
#include <memory>
#include <vector>

#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCurve3dImpl.h"
#include "sdk/geometry/surfaces/internal/OdGeSurfaceFrames.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"
#include "sdk/geometry/intersect/internal/OdGeSilhouetteFunctions.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The representative parameter of a range: its middle, else its bounded end,
// else 0.
double middleOf(const OdGeInterval& range) {
  if (range.isBounded()) return 0.5 * (range.lowerBound() + range.upperBound());
  if (range.isBoundedAbove()) return range.upperBound();
  if (range.isBoundedBelow()) return range.lowerBound();
  return 0.0;
}

bool narrow(const OdGeInterval& range, double limit) {
  return !range.isBounded() || range.upperBound() - range.lowerBound() < limit;
}

const OdGeCurve3dImpl* curveImplOf(const OdGeCurve3d& curve) {
  return dynamic_cast<const OdGeCurve3dImpl*>(curve.impl());
}

}  // namespace

bool odGeRevolutionSilhouettes(const OdGeSurfaceImpl& surface, const OdGeVector3d& direction, const OdGeTolerance& tol,
                               OdGeSilhouetteSink& sink) {
  const double len = direction.length();
  if (!(len > 0.0) || !std::isfinite(len)) return false;
  const OdGeVector3d d = direction / len;
  OdGePoint3d axisPoint;
  OdGeVector3d axis, ref;
  bool valid = false;
  if (!odGeRevolutionFrame(surface, axisPoint, axis, ref, valid) || !valid) return false;
  if (!axis.isPerpendicularTo(d, odGeGlobalTolerance)) return false;

  OdGeInterval uEnv, vEnv;
  surface.getEnvelope(uEnv, vEnv);
  const std::unique_ptr<OdGeCurve3d> profile(surface.makeIsoCurve(false, 0.0, uEnv));
  const OdGeCurve3dImpl* profileImpl = profile ? curveImplOf(*profile) : nullptr;
  if (!profileImpl) return false;
  const double limit = 5000.0 * tol.pointTolerance();

  // The meridians: where the circle about the axis runs along the view, the
  // radius through that angle is across it.
  const OdGeCircArc3d circle(axisPoint, axis, ref, 1.0, 0.0, kTwoPi);
  const OdGeCurve3dImpl* circleImpl = curveImplOf(circle);
  if (!circleImpl) return false;
  OdGeSilhouetteFunctions::RangeArray ranges;
  OdGeSilhouetteFunctions::parallelTangentRanges(ranges, *circleImpl, d, tol.pointTolerance());
  // The seam of the circle reports one angle at both of its ends.
  std::vector<double> angles;
  for (const OdGeInterval& range : ranges) {
    if (!narrow(range, limit)) continue;
    const double a = middleOf(range);
    bool seen = false;
    for (double b : angles) {
      const double gap = std::fabs(std::remainder(a - b, kTwoPi));
      if (gap <= std::max(limit, 1e-9)) seen = true;
    }
    if (seen) continue;
    angles.push_back(a);
    std::unique_ptr<OdGeCurve3d> meridian(surface.makeIsoCurve(false, 0.0, uEnv));
    if (!meridian) continue;
    meridian->rotateBy(a, axis, axisPoint);
    sink.addCurve(meridian.release());
  }

  // The parallels: where the profile runs perpendicular to the axis the
  // normal lies along the axis, across the view, all round that circle.
  OdGeVector3d radial = ref - axis * axis.dotProduct(ref);
  if (radial.isZeroLength()) return true;
  // The profile curve lies in the half-plane of the surface's reference
  // direction at v = 0; the frame may have turned the reference round, which
  // leaves the line of radial directions the same.
  OdGeSilhouetteFunctions::RangeArray flat;
  OdGeSilhouetteFunctions::parallelTangentRanges(flat, *profileImpl, radial.normal(), tol.pointTolerance());
  std::vector<OdGePoint3d> points;
  for (const OdGeInterval& range : flat) {
    if (!narrow(range, limit)) continue;
    const double u = middleOf(range);
    const OdGePoint3d p = profileImpl->evalPoint(u);
    const OdGeVector3d fromAxis = p - axisPoint;
    const double height = axis.dotProduct(fromAxis);
    // On the axis (a pole) the parallel shrinks to a point; the range's
    // middle is known to within the range's width only.
    if ((fromAxis - axis * height).length() <= limit) continue;
    // A closed profile reports its seam at both ends.
    bool seen = false;
    for (const OdGePoint3d& q : points) {
      if (q.distanceTo(p) <= tol.pointTolerance()) seen = true;
    }
    if (seen) continue;
    points.push_back(p);
    OdGeCurve3d* parallelCircle = surface.makeIsoCurve(true, u, vEnv);
    if (parallelCircle) sink.addCurve(parallelCircle);
  }
  return true;
}
