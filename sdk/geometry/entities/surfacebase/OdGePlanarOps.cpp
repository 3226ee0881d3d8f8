// Operations of the value types that take a planar entity.
#include <cmath>

#include "sdk/geometry/base/OdGeMatrix3d.h"
#include "sdk/geometry/entities/surfacebase/OdGePlane.h"
#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/base/OdGeVector2d.h"

namespace {
const double kTwoPi = 6.283185307179586476925286766559;
}

OdGeVector2d OdGeVector3d::convert2d(const OdGePlanarEnt& plane) const {
  OdGePoint3d o;
  OdGeVector3d u, w;
  plane.getCoordSystem(o, u, w);
  return OdGeVector2d(dotProduct(u), dotProduct(w));
}

double OdGeVector3d::angleOnPlane(const OdGePlanarEnt& plane) const {
  const OdGeVector2d v = convert2d(plane);
  double a = std::atan2(v.y, v.x);
  if (a < 0.0) a += kTwoPi;
  return a;
}

OdGePoint3d OdGePoint3d::orthoProject(const OdGePlanarEnt& plane) const {
  return plane.closestPointTo(*this, odGeGlobalTolerance);
}

OdGePoint3d OdGePoint3d::project(const OdGePlane& plane, const OdGeVector3d& direction) const {
  return odGeProjectPointAlong(*this, plane.pointOnPlane(), plane.normal(), direction);
}

OdGePoint2d OdGePoint3d::convert2d(const OdGePlanarEnt& plane) const {
  OdGePoint3d o;
  OdGeVector3d u, w;
  plane.getCoordSystem(o, u, w);
  const OdGeVector3d d = *this - o;
  return OdGePoint2d(d.dotProduct(u), d.dotProduct(w));
}

OdGeMatrix3d& OdGeMatrix3d::setToPlaneToWorld(const OdGePlanarEnt& plane) {
  OdGePoint3d o;
  OdGeVector3d u, w;
  plane.getCoordSystem(o, u, w);
  return setCoordSystem(o, u, w, plane.normal());
}

OdGeMatrix3d OdGeMatrix3d::planeToWorld(const OdGePlanarEnt& plane) {
  OdGeMatrix3d m;
  return m.setToPlaneToWorld(plane);
}

OdGeMatrix3d& OdGeMatrix3d::setToWorldToPlane(const OdGePlanarEnt& plane) {
  OdGeMatrix3d p;
  p.setToPlaneToWorld(plane);
  *this = p.inverse();
  return *this;
}

OdGeMatrix3d OdGeMatrix3d::worldToPlane(const OdGePlanarEnt& plane) {
  OdGeMatrix3d m;
  return m.setToWorldToPlane(plane);
}

OdGeMatrix3d& OdGeMatrix3d::setToMirroring(const OdGePlane& plane) {
  setToIdentity();
  if (&plane == &OdGePlane::kYZPlane()) {
    entry[0][0] = -1.0;
    return *this;
  }
  if (&plane == &OdGePlane::kZXPlane()) {
    entry[1][1] = -1.0;
    return *this;
  }
  entry[2][2] = -1.0;
  if (&plane == &OdGePlane::kXYPlane()) return *this;
  const OdGeMatrix3d p = planeToWorld(plane);
  const OdGeMatrix3d pInv = p.inverse();
  const OdGeMatrix3d flip = *this;
  return setToProduct(p * flip, pInv);
}

OdGeMatrix3d OdGeMatrix3d::mirroring(const OdGePlane& plane) {
  OdGeMatrix3d m;
  return m.setToMirroring(plane);
}

OdGeMatrix3d& OdGeMatrix3d::setToProjection(const OdGePlane& plane, const OdGeVector3d& direction) {
  double a = 0, b = 0, c = 0, d = 0;
  plane.getCoefficients(a, b, c, d);
  return setToProjectionOnPlane(a, b, c, d, direction);
}

OdGeMatrix3d OdGeMatrix3d::projection(const OdGePlane& plane, const OdGeVector3d& direction) {
  OdGeMatrix3d m;
  return m.setToProjection(plane, direction);
}
