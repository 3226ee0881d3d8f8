// Public 3d polyline: straight segments through its vertices, parametrised by
// arc length.
#pragma once

#include "sdk/geometry/entities/curves3d/OdGeSplineEnt3d.h"

class OdGePolyline3dImpl;

class OdGePolyline3d : public OdGeSplineEnt3d {
public:
  // No vertices.
  OdGePolyline3d();
  OdGePolyline3d(const OdGePolyline3d& source);
  // Shares the array.
  explicit OdGePolyline3d(const OdGePoint3dArray& points);
  // The knots as given, the points shared; the interval stays open.
  OdGePolyline3d(const odGeKnots& knots, const OdGePoint3dArray& points);
  OdGePolyline3d(int numPoints, const OdGePoint3d* points);
  // Samples of the curve within the approximation tolerance (eInvalidInput
  // for a curve whose interval is open).
  OdGePolyline3d(const OdGeCurve3d& curve, double approxEps);
  // In place when both hold polylines; otherwise the generic assignment.
  OdGePolyline3d& operator=(const OdGePolyline3d& source);

  int numFitPoints() const;
  // eInvalidIndex outside the vertices.
  OdGePoint3d fitPointAt(int index) const;
  using OdGeCurve3d::evalPoint;
  OdGePoint3d evalPoint(double param) const;

private:
  OdGePolyline3dImpl* polyImpl(const char* operation) const;
};
