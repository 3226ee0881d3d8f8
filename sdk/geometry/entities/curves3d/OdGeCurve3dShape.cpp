// Generic shape tests, area and conversions of 3d curves, written on an
// approximating polyline or on the curve's NURBS form.
#include <algorithm>
#include <cmath>
#include <memory>

#include "sdk/runtime/base/OdError.h"

#include "sdk/geometry/entities/curves3d/internal/OdGeCurve3dImpl.h"
#include "sdk/geometry/entities/common/internal/OdGeCurveToNurbs.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeNurbCurve3dImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGePlaneImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGePolyline3dImpl.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeNurbCurve2dImpl.h"

bool OdGeCurve3dImpl::area(double fromParam, double toParam, double& value, const OdGeTolerance& tol) const {
  const OdGePolyline3dImpl poly(*this, tol.pointTolerance());
  if (fromParam != toParam) {
    const OdGePoint3d a = evalPoint(fromParam), b = evalPoint(toParam);
    fromParam = poly.paramOf(nullptr, a, tol);
    toParam = poly.paramOf(nullptr, b, tol);
  }
  return poly.area(fromParam, toParam, value, tol);
}

bool OdGeCurve3dImpl::isPlanar(OdGePlaneImpl& plane, const OdGeTolerance& tol) const {
  OdGePolyline3dImpl poly(*this, tol.pointTolerance());
  if (poly.numControlPoints() == 2) {
    OdGePoint3dArray s;
    appendSamplePointsByCount(3, s, nullptr);
    if (s.size() == 3) {
      const OdGeVector3d d1 = s[1] - s[0], d2 = s[2] - s[1];
      if (d1.isCodirectionalTo(d2, odGeGlobalTolerance)) {
        // Straight: any plane through the line; the one the linear entities use.
        plane.set(s[0], d1.perpVector());
        return true;
      }
      poly = OdGePolyline3dImpl(s);
    }
  }
  return poly.isPlanar(plane, tol);
}

bool OdGeCurve3dImpl::isLinear(OdGeLine3dImpl& line, const OdGeTolerance& tol) const {
  const OdGePolyline3dImpl poly(*this, tol.pointTolerance());
  return poly.isLinear(line, tol);
}

bool OdGeCurve3dImpl::isCoplanarWith(const OdGeCurve3dImpl& other, OdGePlaneImpl& plane,
                                     const OdGeTolerance& tol) const {
  // A straight curve lies in every plane containing it, so the plane its
  // isPlanar gives is arbitrary: it is matched against the other curve's
  // plane, or against the other line, instead.
  OdGeLine3dImpl l1, l2;
  const bool straight1 = isLinear(l1, tol), straight2 = other.isLinear(l2, tol);
  if (straight1 && straight2) {
    const OdGePoint3d p1 = l1.pointOnLine();
    const OdGeVector3d d1 = l1.direction(), d2 = l2.direction();
    const OdGeVector3d offset = l2.pointOnLine() - p1;
    OdGeVector3d n = d1.crossProduct(d2);
    if (n.length() <= tol.vectorTolerance()) {
      // Parallel: the plane through both; one line when they coincide.
      n = d1.crossProduct(offset);
      if (n.length() <= tol.pointTolerance()) return isPlanar(plane, tol);
      plane.set(p1, n.normal());
      return true;
    }
    n.normalize();
    if (std::fabs(offset.dotProduct(n)) > tol.pointTolerance()) return false;  // skew
    plane.set(p1, n);
    return true;
  }
  if (straight1 || straight2) {
    const OdGeLine3dImpl& line = straight1 ? l1 : l2;
    OdGePlaneImpl common;
    if (!(straight1 ? other : *this).isPlanar(common, tol)) return false;
    const OdGePoint3d a = line.pointOnLine();
    if (std::fabs(common.signedDistanceTo(a)) > tol.pointTolerance() ||
        std::fabs(common.normal().dotProduct(line.direction())) > tol.vectorTolerance())
      return false;
    plane = common;
    return true;
  }
  OdGePlaneImpl p1, p2;
  if (!isPlanar(p1, tol) || !other.isPlanar(p2, tol) || !p1.isCoplanarTo(p2, tol)) return false;
  plane = p1;
  return true;
}

OdGeEntity3dImpl* OdGeCurve3dImpl::project(const OdGePoint3d& planePoint, const OdGeVector3d& planeNormal,
                                           const OdGeVector3d& projectDirection, const OdGeTolerance& tol) const {
  std::unique_ptr<OdGeEntity3dImpl> copied(copy());
  const auto* c = dynamic_cast<const OdGeCurve3dImpl*>(copied.get());
  if (!c) return nullptr;
  std::unique_ptr<OdGeNurbCurve3dImpl> n(odGeCurve3dToNurbsImpl(c, OdGeInterval(), tol, false));
  if (!n) return nullptr;
  return n->projectOnPlane(planePoint, planeNormal, projectDirection);
}

OdGeEntity3dImpl* OdGeCurve3dImpl::orthoProject(const OdGePoint3d& planePoint, const OdGeVector3d& planeNormal,
                                                const OdGeTolerance& tol) const {
  return project(planePoint, planeNormal, planeNormal, tol);
}

OdGeCurve2dImpl* OdGeCurve3dImpl::convertTo2d(const OdGeEntity3d*, bool flag, const OdGeTolerance& tol) const {
  std::unique_ptr<OdGeNurbCurve3dImpl> n(odGeCurve3dToNurbsImpl(this, OdGeInterval(), tol, flag));
  return n ? n->convertTo2d() : nullptr;
}

double OdGeCurve3dImpl::projClosestParamTo(const OdGePoint3d& point, const OdGeVector3d& direction,
                                           const OdGeTolerance& tol) const {
  std::unique_ptr<OdGeEntity3dImpl> shadow(orthoProject(point, direction, tol));
  const auto* j = dynamic_cast<const OdGeCurve3dImpl*>(shadow.get());
  if (!j) throw OdError(eGeneralModelingFailure);
  double t = 0.0;
  const OdGePoint3d x = j->closestPointTo(nullptr, point, &t, nullptr, tol);
  // NURBS curves keep their parameter through the projection; other curves
  // find the point again where the line through it along the direction
  // meets them.
  if (type() == OdGe::kNurbCurve3d || isKindOf(OdGe::kLinearEnt3d)) return t;
  const OdGeLine3dImpl ray(x, x + direction);
  double mine = 0.0, other = 0.0;
  getClosestPointToCurve(nullptr, ray, mine, other, tol);
  if (!(evalPoint(mine).distanceTo(ray.evalPoint(other)) <= std::max(tol.pointTolerance(), 1e-9)))
    throw OdError(eGeneralModelingFailure);
  return mine;
}
