// Public torus: u is the angle about the axis of symmetry, v the angle about
// the tube.
#ifndef ODGETORUS_H_INCLUDED
#define ODGETORUS_H_INCLUDED

#include "OdGeSurface.h"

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
  void getAnglesInU(double& start, double& end) const;
  void getAnglesInV(double& start, double& end) const;

 private:
  OdGeTorusImpl& torusImpl() const;
};

#endif  // ODGETORUS_H_INCLUDED
