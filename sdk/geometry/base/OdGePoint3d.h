// Three-dimensional point of the geometry library.
#pragma once

#include "sdk/geometry/base/OdGeVector3d.h"

class OdGeMatrix3d;
class OdGePoint2d;
class OdGePlanarEnt;
class OdGePlane;

class OdGePoint3d {
public:
  constexpr OdGePoint3d() : x(0.0), y(0.0), z(0.0) {}
  constexpr OdGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  static const OdGePoint3d kOrigin;

  OdGePoint3d& set(double xx, double yy, double zz) {
    x = xx;
    y = yy;
    z = zz;
    return *this;
  }
  // x and y from the 2d point, z from the second argument.
  OdGePoint3d& set(const OdGePoint2d& p, double zz);

  double operator[](unsigned int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  double& operator[](unsigned int i) { return i == 0 ? x : (i == 1 ? y : z); }

  // |this − p|² ≤ pointTolerance².
  bool isEqualTo(const OdGePoint3d& p, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool operator==(const OdGePoint3d& p) const { return isEqualTo(p); }
  bool operator!=(const OdGePoint3d& p) const { return !isEqualTo(p); }

  double distanceTo(const OdGePoint3d& p) const { return (*this - p).length(); }
  OdGeVector3d asVector() const { return OdGeVector3d(x, y, z); }

  // Full 4x4 product with homogeneous divide.
  OdGePoint3d& transformBy(const OdGeMatrix3d& matrix);
  OdGePoint3d& setToProduct(const OdGeMatrix3d& matrix, const OdGePoint3d& p);
  OdGePoint3d& rotateBy(double angle, const OdGeVector3d& axis, const OdGePoint3d& centre = kOrigin);
  // Each coordinate c becomes (c − centre)·factor + centre.
  OdGePoint3d& scaleBy(double factor, const OdGePoint3d& centre = kOrigin);

  // The point of the planar entity nearest to this point.
  OdGePoint3d orthoProject(const OdGePlanarEnt& plane) const;
  // The intersection of the line through this point along direction with the
  // plane; (0, 0, 0) and eInvalidAxis when the direction is parallel to it.
  OdGePoint3d project(const OdGePlane& plane, const OdGeVector3d& direction) const;
  // ((p − o)·u, (p − o)·w) in the planar entity's coordinate system.
  OdGePoint2d convert2d(const OdGePlanarEnt& plane) const;

  OdGePoint3d operator+(const OdGeVector3d& v) const { return OdGePoint3d(x + v.x, y + v.y, z + v.z); }
  OdGePoint3d operator-(const OdGeVector3d& v) const { return OdGePoint3d(x - v.x, y - v.y, z - v.z); }
  OdGeVector3d operator-(const OdGePoint3d& p) const { return OdGeVector3d(x - p.x, y - p.y, z - p.z); }
  OdGePoint3d& operator+=(const OdGeVector3d& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
  }
  OdGePoint3d& operator-=(const OdGeVector3d& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
  }
  OdGePoint3d operator*(double f) const { return OdGePoint3d(x * f, y * f, z * f); }

  double x, y, z;
};

// matrix × p with homogeneous divide.
OdGePoint3d odGeMatrixTimesPoint3d(const OdGeMatrix3d& matrix, const OdGePoint3d& p);
// Upper-left 3x3 part times v.
OdGeVector3d odGeMatrixTimesVector3d(const OdGeMatrix3d& matrix, const OdGeVector3d& v);

// Line-plane intersection. s = D·N, h = (P0 − L)·N. When vectorTolerance > |s|
// the line is parallel: inPlane becomes pointTolerance ≥ |h| and is also the
// result (the point is not written). Otherwise the point is L + D·(h/s) and the
// result is true (inPlane false).
bool odGeIntersectLinePlane(const OdGePoint3d& planePoint, const OdGeVector3d& planeNormal,
                            const OdGePoint3d& linePoint, const OdGeVector3d& lineDirection, bool& inPlane,
                            OdGePoint3d& result, const OdGeTolerance& tol = odGeGlobalTolerance);

// The point projected along direction onto the plane (planePoint, planeNormal):
// (0, 0, 0) and eInvalidAxis when the direction is parallel to the plane (or
// zero). Used by the planar-entity form of OdGePoint3d::project.
OdGePoint3d odGeProjectPointAlong(const OdGePoint3d& p, const OdGePoint3d& planePoint, const OdGeVector3d& planeNormal,
                                  const OdGeVector3d& direction);
