// Public elliptical cone: u runs along the axis of symmetry, v about it.
#ifndef ODGEELLIPCONE_H_INCLUDED
#define ODGEELLIPCONE_H_INCLUDED

#include "OdGeSurface.h"

class OdGeEllipConeImpl;

class OdGeEllipCone : public OdGeSurface {
 public:
  // Half angle 45 degrees, unit circular base at the origin about z, height [-1, 1].
  OdGeEllipCone();
  OdGeEllipCone(const OdGeEllipCone& source);
  // Zero or parallel axes: eInvalidInput.
  OdGeEllipCone(double cosineAngle, double sineAngle, const OdGePoint3d& center, double minorRadius,
                double majorRadius, const OdGeVector3d& axisOfSymmetry, const OdGeVector3d& majorAxis,
                const OdGeInterval& height, double startAngle, double endAngle);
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
  // The u parameter of the apex.
  double apexParam() const;

 private:
  OdGeEllipConeImpl& coneImpl() const;
};

#endif  // ODGEELLIPCONE_H_INCLUDED
