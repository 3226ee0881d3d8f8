// Public circular cylinder: u runs along the axis (the axial coordinate is
// u times the u scale), v is the angle about the axis from the reference axis.
#pragma once

#include "sdk/geometry/entities/surfacebase/OdGeSurface.h"

class OdGeCylinderImpl;

class OdGeCylinder : public OdGeSurface {
public:
  // Radius 2 about (0, 1, 0) through the origin, unbounded height, [-π, π].
  OdGeCylinder();
  OdGeCylinder(const OdGeCylinder& source);
  // The reference axis is perpendicular to the axis; unbounded height, [-π, π].
  OdGeCylinder(double radius, const OdGePoint3d& origin, const OdGeVector3d& axisOfSymmetry);
  // The axis is made perpendicular to the reference axis (a parallel one is
  // replaced); the sign of the radius is not used (outward normal).
  OdGeCylinder(double radius, const OdGePoint3d& origin, const OdGeVector3d& axisOfSymmetry,
               const OdGeVector3d& refAxis, const OdGeInterval& height, double startAngle, double endAngle);
  // In place when both are cylinders; otherwise the generic assignment.
  OdGeCylinder& operator=(const OdGeCylinder& source);

  double radius() const;
  double uScale() const;
  OdGePoint3d origin() const;
  OdGeVector3d axisOfSymmetry() const;
  OdGeVector3d refAxis() const;
  void getHeight(OdGeInterval& height) const;
  void getAngles(double& startAngle, double& endAngle) const;
  // The axial coordinate of u.
  double heightAt(double u) const;
  bool isOuterNormal() const;
  bool isClosed(const OdGeTolerance& tol = odGeGlobalTolerance) const;

  // The magnitude (the orientation is kept); the u scale becomes the radius.
  OdGeCylinder& setRadius(double radius);
  // The smaller value starts; a span above 2π + 1e-10 gives [-π, π].
  OdGeCylinder& setAngles(double startAngle, double endAngle);
  OdGeCylinder& setHeight(const OdGeInterval& height);
  OdGeCylinder& setOuterNormal(bool isOuterNormal);
  // A value within 1e-10 of 0 stands for the radius; a change of sign swaps
  // the bounds of a bounded height.
  OdGeCylinder& setUScale(double uScale);
  OdGeCylinder& set(double radius, const OdGePoint3d& origin, const OdGeVector3d& axisOfSymmetry);
  OdGeCylinder& set(double radius, const OdGePoint3d& origin, const OdGeVector3d& axisOfSymmetry,
                    const OdGeVector3d& refAxis, const OdGeInterval& height, double startAngle, double endAngle);

private:
  OdGeCylinderImpl& cylinderImpl() const;
};
