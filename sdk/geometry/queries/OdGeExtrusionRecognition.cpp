// Plane and extrusion recognition of surfaces.
#include "sdk/geometry/queries/internal/OdGeExtrusionRecognition.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/queries/internal/OdGeCurveSimplifier.h"
#include "sdk/geometry/surfaces/internal/OdGeCylinderImpl.h"
#include "sdk/geometry/base/internal/OdGeIntersectKernels.h"
#include "sdk/geometry/surfaces/internal/OdGeNurbSurfaceImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGePlaneImpl.h"
#include "sdk/geometry/surfaces/internal/OdGeRevolvedSurfaceImpl.h"
#include "sdk/geometry/entities/surfacebase/OdGeSurface.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"

namespace {

// The control net of a NURBS surface, point (i, j) at i * nv + j.
struct Net {
  const OdGePoint3d* p = nullptr;
  const double* w = nullptr;
  int nu = 0;
  int nv = 0;
  // Entry k of line `line` along direction dir (0: i runs, j = line fixed;
  // 1: j runs, i = line fixed).
  const OdGePoint3d& at(int dir, int line, int k) const { return dir == 0 ? p[k * nv + line] : p[line * nv + k]; }
  int count(int dir) const { return dir == 0 ? nu : nv; }
  int lines(int dir) const { return dir == 0 ? nv : nu; }
};

// Direction dir of the net is straight: its first line is straight (the
// last point is the first plus the span, the inner points lie on the line
// through the first along the span), every line ends at its start plus the
// span, and every inner control point of the first line is followed across
// the net by the same translation. span gets the first line's end minus its
// start.
bool straightDirection(const Net& net, int dir, const OdGeTolerance& tol, OdGeVector3d& span) {
  const int n = net.count(dir), lines = net.lines(dir);
  if (n < 2 || lines < 1) return false;
  span = net.at(dir, 0, n - 1) - net.at(dir, 0, 0);
  if (span.isZeroLength(tol)) return false;
  for (int line = 0; line < lines; ++line)
    if (!net.at(dir, line, n - 1).isEqualTo(net.at(dir, line, 0) + span, tol)) return false;
  for (int k = 1; k <= n - 2; ++k)
    if (!odGeIsPointOnLine(net.at(dir, 0, k), net.at(dir, 0, 0), span, tol.pointTolerance())) return false;
  for (int k = 1; k <= n - 2; ++k) {
    const OdGeVector3d step = net.at(dir, 0, k) - net.at(dir, 0, k - 1);
    for (int line = 1; line < lines; ++line)
      if (!net.at(dir, line, k).isEqualTo(net.at(dir, line, k - 1) + step, tol)) return false;
  }
  return true;
}

// The weights are a product a_i * b_j, so that the rational surface stays
// the sum of a curve in u and a curve in v when the net is.
bool separableWeights(const Net& net) {
  if (!net.w) return true;
  const double w00 = net.w[0];
  for (int i = 0; i < net.nu; ++i)
    for (int j = 0; j < net.nv; ++j) {
      const double lhs = net.w[i * net.nv + j] * w00, rhs = net.w[i * net.nv] * net.w[j];
      if (!(std::fabs(lhs - rhs) <= 1e-12 * std::max(std::fabs(lhs), std::fabs(rhs)))) return false;
    }
  return true;
}

OdGeCurve3d* isoCurve(const OdGeSurfaceImpl& surface, bool isU, double param, const OdGeInterval& range) {
  try {
    return surface.makeIsoCurve(isU, param, range);
  } catch (const OdError&) {
    return nullptr;
  }
}

int recogniseNurbs(const OdGeNurbSurfaceImpl& surface, const OdGeInterval& uRange, const OdGeInterval& vRange,
                   OdGeVector3d& vector, OdGePoint3d& point, OdGeCurve3d** profile, bool& profileInPlane,
                   const OdGeTolerance& tol) {
  if (!surface.isValid()) return kOdGeNotExtrusion;
  OdGePoint3dArray points;
  surface.getControlPoints(points);
  const OdGeDoubleArray& weights = surface.weightArray();
  Net net;
  net.nu = surface.numControlPointsInU();
  net.nv = surface.numControlPointsInV();
  if (net.nu < 1 || net.nv < 1 || static_cast<long long>(points.size()) != static_cast<long long>(net.nu) * net.nv)
    return kOdGeNotExtrusion;
  if (!weights.isEmpty() && weights.size() != points.size()) return kOdGeNotExtrusion;
  net.p = points.getPtr();
  net.w = weights.isEmpty() ? nullptr : weights.getPtr();
  if (!separableWeights(net)) return kOdGeNotExtrusion;
  OdGeVector3d du, dv;
  const bool uStraight = straightDirection(net, 0, tol, du);
  const bool vStraight = straightDirection(net, 1, tol, dv);
  if (uStraight && vStraight) {
    const OdGeVector3d n = du.crossProduct(dv);
    const double len = n.length();
    if (!(len > 0.0) || !std::isfinite(len)) return kOdGeNotExtrusion;
    vector = n / len;
    point = net.p[0];
    return kOdGeExtrusionPlanar;
  }
  if (!uStraight && !vStraight) return kOdGeNotExtrusion;
  const OdGeVector3d& span = uStraight ? du : dv;
  vector = span / span.length();
  point = net.p[0];
  profileInPlane = false;
  if (profile) {
    *profile = uStraight ? isoCurve(surface, true, uRange.lowerBound(), vRange)
                         : isoCurve(surface, false, vRange.lowerBound(), uRange);
  }
  return uStraight ? kOdGeExtrusionAlongU : kOdGeExtrusionAlongV;
}

// The straight implementation of a line, infinite linear entity or line
// segment (also when held by a plain curve object).
const OdGeLinearEnt3dImpl* linearOf(const OdGeCurve3d* curve) {
  if (!curve) return nullptr;
  switch (curve->type()) {
    case OdGe::kLine3d:
    case OdGe::kLinearEnt3d:
    case OdGe::kLineSeg3d:
      return dynamic_cast<const OdGeLinearEnt3dImpl*>(curve->impl());
    default:
      return nullptr;
  }
}

// A revolved surface keeps its profile in a frame whose z runs along the
// axis and whose x runs away from it: a straight profile along z sweeps a
// cylinder, one along x a plane across the axis.
int recogniseRevolved(const OdGeRevolvedSurfaceImpl& surface, const OdGeInterval& uRange, const OdGeInterval& vRange,
                      OdGeVector3d& vector, OdGePoint3d& point, OdGeCurve3d** profile, const OdGeTolerance& tol) {
  const OdGeCurve3d* curve = surface.profile();
  if (!curve) return kOdGeNotExtrusion;
  std::unique_ptr<OdGeCurve3d> simplified;
  const OdGeLinearEnt3dImpl* line = linearOf(curve);
  if (!line) {
    OdGeCurveSimplifier simplifier;
    simplifier.setTolerance(tol.pointTolerance()).setSampleCount(30);
    try {
      simplified.reset(simplifier.simplify(curve));
    } catch (const OdError&) {
      simplified.reset();
    }
    line = linearOf(simplified.get());
  }
  if (!line) return kOdGeNotExtrusion;
  const OdGeVector3d direction = line->direction();
  if (direction.isParallelTo(OdGeVector3d(0, 0, 1), tol)) {
    vector = surface.axisDir();
    point = surface.axisPoint();
    if (profile) *profile = isoCurve(surface, true, uRange.lowerBound(), vRange);
    return kOdGeExtrusionAlongU;
  }
  if (direction.isParallelTo(OdGeVector3d(1, 0, 0), tol)) {
    vector = surface.axisDir();
    // A point of the plane: the axis point raised to the profile's height.
    const double height = line->pointOnLine().z;
    point = std::isfinite(height) ? surface.axisPoint() + surface.axisDir() * height : surface.axisPoint();
    return kOdGeExtrusionPlanar;
  }
  return kOdGeNotExtrusion;
}

}  // namespace

int odGeRecognizeExtrusion(const OdGeSurfaceImpl& surface, const OdGeInterval& uRange, const OdGeInterval& vRange,
                           OdGeVector3d& vector, OdGePoint3d& point, OdGeCurve3d** profile, bool& profileInPlane,
                           const OdGeTolerance& tol) {
  profileInPlane = true;
  if (profile) *profile = nullptr;
  switch (surface.type()) {
    case OdGe::kPlane:
    case OdGe::kBoundedPlane: {
      const auto& plane = static_cast<const OdGePlanarEntImpl&>(surface);
      vector = plane.normal();
      point = plane.pointOnPlane();
      return kOdGeExtrusionPlanar;
    }
    case OdGe::kCylinder:
    case OdGe::kEllipCylinder: {
      const auto& cylinder = static_cast<const OdGeCylinderBaseImpl&>(surface);
      vector = cylinder.axisOfSymmetry();
      point = cylinder.origin();
      if (profile) *profile = isoCurve(surface, true, uRange.lowerBound(), vRange);
      return kOdGeExtrusionAlongU;
    }
    case OdGe::kRevolvedSurface:
      return recogniseRevolved(static_cast<const OdGeRevolvedSurfaceImpl&>(surface), uRange, vRange, vector, point,
                               profile, tol);
    case OdGe::kNurbSurface:
      return recogniseNurbs(static_cast<const OdGeNurbSurfaceImpl&>(surface), uRange, vRange, vector, point, profile,
                            profileInPlane, tol);
    default:
      return kOdGeNotExtrusion;
  }
}

int odGeRecognizeExtrusion(const OdGeSurface& surface, const OdGeInterval& uRange, const OdGeInterval& vRange,
                           OdGeVector3d& vector, OdGePoint3d& point, OdGeCurve3d** profile, bool& profileInPlane,
                           const OdGeTolerance& tol) {
  const auto* impl = dynamic_cast<const OdGeSurfaceImpl*>(surface.impl());
  if (!impl) {
    profileInPlane = true;
    if (profile) *profile = nullptr;
    return kOdGeNotExtrusion;
  }
  return odGeRecognizeExtrusion(*impl, uRange, vRange, vector, point, profile, profileInPlane, tol);
}
