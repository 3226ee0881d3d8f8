// Public point on a 2d curve: a curve (not owned) and a parameter on it.
#pragma once

#include "sdk/geometry/entities/common/OdGePointEnt2d.h"

class OdGeCurve2d;
class OdGePointOnCurve2dImpl;

class OdGePointOnCurve2d : public OdGePointEnt2d {
public:
  OdGePointOnCurve2d();
  OdGePointOnCurve2d(const OdGePointOnCurve2d& source);
  // Copies in place when both are points on 2d curves.
  OdGePointOnCurve2d& operator=(const OdGePointOnCurve2d& source);

  const OdGeCurve2d* curve() const;
  double parameter() const;
  // The curve's point at the parameter; eNullPtr without a curve.
  OdGePoint2d point() const;
  OdGePointOnCurve2d& setCurve(const OdGeCurve2d& curve);
  OdGePointOnCurve2d& setParameter(double param);

private:
  OdGePointOnCurve2dImpl& pointImpl() const;
};
