// Public point on a 3d curve: a curve (not owned) and a parameter on it.
#pragma once

#include "sdk/geometry/entities/common/OdGePointEnt3d.h"

class OdGeCurve3d;
class OdGePointOnCurve3dImpl;

class OdGePointOnCurve3d : public OdGePointEnt3d {
public:
  OdGePointOnCurve3d();
  OdGePointOnCurve3d(const OdGeCurve3d& curve, double param = 0.0);
  OdGePointOnCurve3d(const OdGePointOnCurve3d& source);
  // Copies in place when both are points on 3d curves.
  OdGePointOnCurve3d& operator=(const OdGePointOnCurve3d& source);

  const OdGeCurve3d* curve() const;
  double parameter() const;
  // The curve's point at the parameter; eNullPtr without a curve.
  OdGePoint3d point() const;
  OdGePointOnCurve3d& setCurve(const OdGeCurve3d& curve);
  OdGePointOnCurve3d& setParameter(double param);

private:
  OdGePointOnCurve3dImpl& pointImpl() const;
};
