// Public base of the 3d spline curves (NURBS curves and polylines).
#pragma once

#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/nurbs/OdGeKnots.h"

class OdGeSplineEnt3dImpl;

class OdGeSplineEnt3d : public OdGeCurve3d {
public:
  OdGeSplineEnt3d(const OdGeSplineEnt3d& source);
  OdGeSplineEnt3d& operator=(const OdGeSplineEnt3d& source);

  bool isRational() const;
  int degree() const;
  // degree + 1.
  int order() const;
  int numKnots() const;
  const odGeKnots& knots() const;
  int numControlPoints() const;
  double startParam() const;
  double endParam() const;
  OdGePoint3d startPoint() const;
  OdGePoint3d endPoint() const;
  bool hasFitData() const;
  // eInvalidIndex out of range.
  double knotAt(int index) const;
  OdGeSplineEnt3d& setKnotAt(int index, double value);
  OdGePoint3d controlPointAt(int index) const;
  OdGeSplineEnt3d& setControlPointAt(int index, const OdGePoint3d& point);

protected:
  OdGeSplineEnt3d() = default;
  OdGeSplineEnt3dImpl* splineImpl(const char* operation) const;
};
