// Public planar entities: the planar-entity base and the infinite plane.
#pragma once

#include "sdk/geometry/entities/surfacebase/OdGeSurface.h"

class OdGeLinearEnt3d;
class OdGePlanarEntImpl;
class OdGePlaneImpl;

class OdGeLine3d;

class OdGePlanarEnt : public OdGeSurface {
public:
  OdGePlanarEnt(const OdGePlanarEnt& source);
  OdGePlanarEnt& operator=(const OdGePlanarEnt& source);

  OdGePoint3d pointOnPlane() const;
  OdGeVector3d normal() const;
  // Origin and the two axes as stored.
  void getCoordSystem(OdGePoint3d& origin, OdGeVector3d& uAxis, OdGeVector3d& vAxis) const;
  // Origin and the two axes, each normalised with the global tolerance.
  void getNormalizedCoordSystem(OdGePoint3d& origin, OdGeVector3d& uAxis, OdGeVector3d& vAxis) const;
  // a, b, c: the normal; d = −(origin · normal).
  void getCoefficients(double& a, double& b, double& c, double& d) const;
  bool isParallelTo(const OdGePlanarEnt& other, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The normal is perpendicular to the linear entity's direction.
  bool isParallelTo(const OdGeLinearEnt3d& line, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // Where the linear entity meets this planar entity (false when they do not).
  bool intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& point,
                     const OdGeTolerance& tol = odGeGlobalTolerance) const;
  // The point of this planar entity nearest the linear entity; pointOnLine
  // receives the linear entity's point.
  OdGePoint3d closestPointToLinearEnt(const OdGeLinearEnt3d& line, OdGePoint3d& pointOnLine,
                                      const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool isCoplanarTo(const OdGePlanarEnt& other, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  using OdGeSurface::closestPointTo;
  // The point of the planar entity nearest to point.
  OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTolerance& tol = odGeGlobalTolerance) const;

protected:
  OdGePlanarEnt() = default;
  OdGePlanarEntImpl* planarImpl(const char* operation) const;
};

class OdGePlane : public OdGePlanarEnt {
public:
  // The XY plane.
  OdGePlane();
  OdGePlane(const OdGePlane& source);
  // Axes from the origin to the two points.
  OdGePlane(const OdGePoint3d& uPoint, const OdGePoint3d& origin, const OdGePoint3d& vPoint);
  OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis);
  OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& normal);
  // In place when both hold planes; otherwise the generic assignment.
  OdGePlane& operator=(const OdGePlane& source);

  // The coordinate planes; their implementations live in static storage.
  static const OdGePlane& kXYPlane();
  static const OdGePlane& kYZPlane();
  static const OdGePlane& kZXPlane();

  double signedDistanceTo(const OdGePoint3d& point) const;
  using OdGePlanarEnt::intersectWith;
  // The common line of two planes; false (line unchanged) when they are parallel.
  bool intersectWith(const OdGePlane& other, OdGeLine3d& line, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  OdGePlane& set(const OdGePoint3d& origin, const OdGeVector3d& normal);
  OdGePlane& set(const OdGePoint3d& uPoint, const OdGePoint3d& origin, const OdGePoint3d& vPoint);
  OdGePlane& set(double a, double b, double c, double d);
  OdGePlane& set(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis);

private:
  explicit OdGePlane(OdGePlaneImpl* impl);
  OdGePlaneImpl* planeImpl(const char* operation) const;
};
