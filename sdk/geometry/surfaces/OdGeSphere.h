// Public sphere: u is the latitude, v the longitude about the north axis.
// Transforms accept uniformly scaled orthogonal matrices only (others leave
// the sphere unchanged); a mirror keeps every point at its (u, v).
#pragma once

#include <cmath>

#include "sdk/geometry/entities/surfacebase/OdGeSurface.h"

class OdGeSphereImpl;

class OdGeSphere : public OdGeSurface {
public:
  // The unit sphere at the origin, north along z.
  OdGeSphere();
  OdGeSphere(const OdGeSphere& source);
  // Zero or parallel axes: eInvalidInput.
  OdGeSphere(double radius, const OdGePoint3d& center, const OdGeVector3d& northAxis = OdGeVector3d::kZAxis,
             const OdGeVector3d& refAxis = OdGeVector3d::kXAxis, double startAngleU = -M_PI / 2,
             double endAngleU = M_PI / 2, double startAngleV = -M_PI, double endAngleV = M_PI);
  // Copies in place when both are spheres.
  OdGeSphere& operator=(const OdGeSphere& source);

  double radius() const;
  OdGePoint3d center() const;
  OdGeVector3d northAxis() const;
  OdGeVector3d refAxis() const;
  // False when a negative radius turns the normal inwards.
  bool isOuterNormal() const;
  OdGePoint3d northPole() const;
  OdGePoint3d southPole() const;
  // Whether the longitude makes a full turn.
  bool isClosed(const OdGeTolerance& tol = odGeGlobalTolerance) const;
  void getAnglesInU(double& start, double& end) const;
  void getAnglesInV(double& start, double& end) const;
  OdGeSphere& setRadius(double radius);
  // Ordered; a span above π + 1e-10 gives [-π/2, π/2].
  OdGeSphere& setAnglesInU(double start, double end);
  // Ordered; a span above 2π + 1e-10 gives [-π, π].
  OdGeSphere& setAnglesInV(double start, double end);
  OdGeSphere& set(double radius, const OdGePoint3d& center);
  OdGeSphere& set(double radius, const OdGePoint3d& center, const OdGeVector3d& northAxis, const OdGeVector3d& refAxis,
                  double startAngleU, double endAngleU, double startAngleV, double endAngleV);

private:
  OdGeSphereImpl& sphereImpl() const;
};
