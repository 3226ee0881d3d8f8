// Public elliptical cylinder: u runs along the axis, v is the eccentric angle
// of the section ellipse from the major axis.
#pragma once

#include "sdk/geometry/entities/surfacebase/OdGeSurface.h"

class OdGeEllipCylinderImpl;

class OdGeEllipCylinder : public OdGeSurface {
public:
  // Radii 2 about (0, 1, 0) through the origin, unbounded height, [-π, π].
  OdGeEllipCylinder();
  OdGeEllipCylinder(const OdGeEllipCylinder& source);
  OdGeEllipCylinder(double minorRadius, double majorRadius, const OdGePoint3d& origin,
                    const OdGeVector3d& axisOfSymmetry);
  OdGeEllipCylinder(double minorRadius, double majorRadius, const OdGePoint3d& origin,
                    const OdGeVector3d& axisOfSymmetry, const OdGeVector3d& majorAxis, const OdGeInterval& height,
                    double startAngle, double endAngle);
  OdGeEllipCylinder& operator=(const OdGeEllipCylinder& source);

  double radiusRatio() const;
  double minorRadius() const;
  double majorRadius() const;
  double uScale() const;
  OdGePoint3d origin() const;
  OdGeVector3d axisOfSymmetry() const;
  OdGeVector3d majorAxis() const;
  OdGeVector3d minorAxis() const;
  void getHeight(OdGeInterval& height) const;
  void getAngles(double& startAngle, double& endAngle) const;
  double heightAt(double u) const;
  bool isOuterNormal() const;
  bool isClosed(const OdGeTolerance& tol = odGeGlobalTolerance) const;

  OdGeEllipCylinder& setMinorRadius(double radius);
  // The magnitude (the orientation is kept); the u scale becomes the radius.
  OdGeEllipCylinder& setMajorRadius(double radius);
  OdGeEllipCylinder& setAngles(double startAngle, double endAngle);
  OdGeEllipCylinder& setHeight(const OdGeInterval& height);
  OdGeEllipCylinder& setOuterNormal(bool isOuterNormal);
  // A value within 1e-10 of 0 stands for the major radius.
  OdGeEllipCylinder& setUScale(double uScale);
  OdGeEllipCylinder& set(double minorRadius, double majorRadius, const OdGePoint3d& origin,
                         const OdGeVector3d& axisOfSymmetry);
  OdGeEllipCylinder& set(double minorRadius, double majorRadius, const OdGePoint3d& origin,
                         const OdGeVector3d& axisOfSymmetry, const OdGeVector3d& majorAxis, const OdGeInterval& height,
                         double startAngle, double endAngle);

private:
  OdGeEllipCylinderImpl& cylinderImpl() const;
};
