// Public elliptical cone: u runs along the axis of symmetry, v about it.
#pragma once

#include "sdk/geometry/entities/surfacebase/OdGeSurface.h"

class OdGeEllipConeImpl;

class OdGeEllipCone : public OdGeSurface {
public:
  // Half angle 45 degrees closing along (0, 1, 0), unit circular base at the
  // origin, from the base to the apex.
  OdGeEllipCone();
  OdGeEllipCone(const OdGeEllipCone& source);
  // The axis is made perpendicular to the major axis (a parallel one is
  // replaced); a zero axis is reported (eInvalidInput). The height is kept on
  // the base side of the apex.
  OdGeEllipCone(double cosineAngle, double sineAngle, const OdGePoint3d& center, double minorRadius, double majorRadius,
                const OdGeVector3d& axisOfSymmetry, const OdGeVector3d& majorAxis, const OdGeInterval& height,
                double startAngle, double endAngle);
  OdGeEllipCone& operator=(const OdGeEllipCone& source);

  void getHalfAngle(double& cosine, double& sine) const;
  OdGePoint3d center() const;
  double minorRadius() const;
  double majorRadius() const;
  OdGeVector3d axisOfSymmetry() const;
  OdGeVector3d majorAxis() const;
  void getHeight(OdGeInterval& height) const;
  void getAngles(double& start, double& end) const;

  double uScale() const;
  // A value of magnitude at most 1e-10 stands for the major radius; a change of
  // sign exchanges the ends of the height interval and bounds both.
  OdGeEllipCone& setUScale(double uScale);
  // The u parameter of the apex; without an apex (zero sine or u scale) the
  // report eInvalidInput and 0.
  double apexParam() const;

private:
  OdGeEllipConeImpl& coneImpl() const;
};
