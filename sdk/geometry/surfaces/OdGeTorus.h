// Public torus: u is the angle about the axis of symmetry, v the angle about
// the tube. Transforms accept uniformly scaled orthogonal matrices only
// (others leave the torus unchanged); a mirror keeps every point at its (u, v).
#pragma once

#include "sdk/geometry/entities/surfacebase/OdGeSurface.h"

class OdGeTorusImpl;

class OdGeTorus : public OdGeSurface {
public:
  // Major radius 2, minor radius 1, at the origin about z.
  OdGeTorus();
  OdGeTorus(const OdGeTorus& source);
  // Zero axes: eInvalidInput.
  OdGeTorus(double majorRadius, double minorRadius, const OdGePoint3d& center, const OdGeVector3d& axisOfSymmetry);
  OdGeTorus(double majorRadius, double minorRadius, const OdGePoint3d& center, const OdGeVector3d& axisOfSymmetry,
            const OdGeVector3d& refAxis, double startAngleU, double endAngleU, double startAngleV, double endAngleV);
  // Copies in place when both are tori.
  OdGeTorus& operator=(const OdGeTorus& source);

  double majorRadius() const;
  double minorRadius() const;
  OdGePoint3d center() const;
  OdGeVector3d axisOfSymmetry() const;
  OdGeVector3d refAxis() const;
  bool isOuterNormal() const;
  bool isInnerNormal() const;
  // Major radius <= 0.
  bool isLemon() const;
  // 0 < major radius <= minor radius - tolerance.
  bool isApple() const;
  // The two radii equal within the tolerance.
  bool isVortex() const;
  // Major radius >= minor radius + tolerance.
  bool isDoughnut() const;
  bool isSelfIntersecting() const;
  void getAnglesInU(double& start, double& end) const;
  void getAnglesInV(double& start, double& end) const;
  // The tube range is reset to the whole valid range of the new shape.
  OdGeTorus& setMajorRadius(double radius);
  OdGeTorus& setMinorRadius(double radius);
  // Ordered; a span above 2π + 1e-10 gives [-π, π].
  OdGeTorus& setAnglesInU(double start, double end);
  // As for u, then cut to the part of the tube outside the axis (apple,
  // lemon); a range wholly inside is stored as (1, 0), an empty range.
  OdGeTorus& setAnglesInV(double start, double end);
  OdGeTorus& set(double majorRadius, double minorRadius, const OdGePoint3d& center, const OdGeVector3d& axisOfSymmetry);
  OdGeTorus& set(double majorRadius, double minorRadius, const OdGePoint3d& center, const OdGeVector3d& axisOfSymmetry,
                 const OdGeVector3d& refAxis, double startAngleU, double endAngleU, double startAngleV,
                 double endAngleV);

private:
  OdGeTorusImpl& torusImpl() const;
};
