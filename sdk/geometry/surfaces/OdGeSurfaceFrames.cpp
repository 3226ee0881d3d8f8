#include "sdk/geometry/surfaces/internal/OdGeSurfaceFrames.h"

#include <cmath>
#include <memory>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/surfaces/internal/OdGeAnalyticSurfaceImpl.h"
#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/base/internal/OdGeCodedError.h"
#include "sdk/geometry/surfaces/internal/OdGeConeImpl.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/surfaces/internal/OdGeCylinderImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGePlaneImpl.h"
#include "sdk/geometry/entities/curves3d/OdGeRay3d.h"
#include "sdk/geometry/surfaces/internal/OdGeRevolvedSurfaceImpl.h"

void odGeSurfaceCurveDerivatives(int n, const OdGeVector3d* s, const double uv[8], OdGeVector3d* out) {
  const int stride = n + 1;
  // The partial of order i in u and j in v.
  auto S = [&](int i, int j) { return s[i * stride + j]; };
  out[0] = s[0];
  const double u1 = uv[2], v1 = uv[3], u2 = uv[4], v2 = uv[5], u3 = uv[6], v3 = uv[7];
  if (n >= 1) out[1] = S(1, 0) * u1 + S(0, 1) * v1;
  if (n >= 2) {
    out[2] = S(2, 0) * (u1 * u1) + S(1, 1) * (2.0 * u1 * v1) + S(0, 2) * (v1 * v1) + S(1, 0) * u2 + S(0, 1) * v2;
  }
  if (n >= 3) {
    out[3] = S(3, 0) * (u1 * u1 * u1) + S(2, 1) * (3.0 * u1 * u1 * v1) + S(1, 2) * (3.0 * u1 * v1 * v1) +
             S(0, 3) * (v1 * v1 * v1) + S(2, 0) * (3.0 * u1 * u2) + S(1, 1) * (3.0 * (u2 * v1 + u1 * v2)) +
             S(0, 2) * (3.0 * v1 * v2) + S(1, 0) * u3 + S(0, 1) * v3;
  }
  if (n > 3) odGeThrowCodedError(eNotImplementedYet, "Derivative order too high");
}

bool odGeRevolutionFrame(const OdGeSurfaceImpl& surface, OdGePoint3d& origin, OdGeVector3d& axis,
                         OdGeVector3d& refDirection, bool& valid) {
  switch (static_cast<int>(surface.type())) {
    case OdGe::kSphere: {
      const auto& s = static_cast<const OdGeSphereImpl&>(surface);
      origin = s.center();
      axis = s.northAxis();
      refDirection = s.refAxis();
      break;
    }
    case OdGe::kCylinder: {
      const auto& c = static_cast<const OdGeCylinderImpl&>(surface);
      origin = c.origin();
      axis = c.axisOfSymmetry();
      refDirection = c.refAxis();
      break;
    }
    case OdGe::kTorus: {
      const auto& t = static_cast<const OdGeTorusImpl&>(surface);
      origin = t.center();
      axis = t.axisOfSymmetry();
      refDirection = t.refAxis();
      break;
    }
    case OdGe::kCone: {
      const auto& c = static_cast<const OdGeConeImpl&>(surface);
      origin = c.baseCenter();
      axis = c.axisOfSymmetry();
      refDirection = c.refAxis();
      break;
    }
    case OdGe::kRevolvedSurface: {
      const auto& r = static_cast<const OdGeRevolvedSurfaceImpl&>(surface);
      origin = r.axisPoint();
      axis = r.axisDir();
      refDirection = r.refDir();
      if (const OdGeCurve3d* profile = r.profile()) {
        // The middle of the profile's interval, or its one bounded end.
        OdGeInterval range;
        profile->getInterval(range);
        double t = 0.0;
        if (range.isBounded())
          t = 0.5 * (range.lowerBound() + range.upperBound());
        else if (range.isBoundedAbove())
          t = range.upperBound();
        else if (range.isBoundedBelow())
          t = range.lowerBound();
        if (profile->evalPoint(t).x < 0.0) refDirection = -refDirection;
      }
      break;
    }
    default:
      return false;
  }
  valid = true;
  return true;
}

bool odGeAlignedRevolutionFrame(const OdGeSurfaceImpl& surface, const OdGePoint3d& axisPoint,
                                const OdGeVector3d& axisDirection, const OdGeVector3d& refDirection,
                                OdGePoint3d& origin, OdGeVector3d& axis, OdGeVector3d& reference, OdGeCurve3d** profile,
                                const OdGeTolerance& tol) {
  switch (static_cast<int>(surface.type())) {
    case OdGe::kPlane:
    case OdGe::kBoundedPlane: {
      const auto& p = static_cast<const OdGePlanarEntImpl&>(surface);
      axis = p.normal();
      origin = odGeProjectPointAlong(axisPoint, p.pointOnPlane(), axis, axis);
      reference = refDirection;
      if (profile) *profile = new OdGeRay3d(origin, reference);
      return true;
    }
    case OdGe::kSphere: {
      const auto& s = static_cast<const OdGeSphereImpl&>(surface);
      origin = s.center();
      axis = axisDirection;
      const OdGeVector3d towards = origin - axisPoint;
      const double dd = axis.dotProduct(axis);
      reference = dd > 0.0 ? towards - axis * (axis.dotProduct(towards) / dd) : towards;
      if (!(reference.length() >= tol.pointTolerance())) reference = refDirection;
      if (profile) {
        auto circle = std::make_unique<OdGeCircArc3d>();
        circle->set(origin, axis.crossProduct(reference), std::fabs(s.radius()));
        *profile = circle.release();
      }
      return true;
    }
    default:
      return false;
  }
}

bool odGeIsAnalyticKind(int kind) {
  switch (kind) {
    case OdGe::kBoundedPlane:
    case OdGe::kCircArc3d:
    case OdGe::kLine3d:
    case OdGe::kLinearEnt3d:
    case OdGe::kLineSeg3d:
    case OdGe::kPlanarEnt:
    case OdGe::kPlane:
    case OdGe::kRay3d:
    case OdGe::kSphere:
    case OdGe::kCylinder:
    case OdGe::kTorus:
    case OdGe::kCone:
      return true;
    default:
      return false;
  }
}
