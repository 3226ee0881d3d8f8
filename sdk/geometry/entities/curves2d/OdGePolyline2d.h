// Public 2d polyline: straight pieces through its fit points, parametrised by
// chord length.
#pragma once

#include "sdk/geometry/entities/curves2d/OdGeCurve2d.h"

class OdGePolyline2dImpl;

class OdGePolyline2d : public OdGeCurve2d {
public:
  explicit OdGePolyline2d(const OdGePoint2dArray& points);
  // Samples of the curve within the approximation tolerance; a curve whose
  // interval is open reports eInvalidInput and gives no points.
  OdGePolyline2d(const OdGeCurve2d& curve, double approxEps);
  OdGePolyline2d(const OdGePolyline2d& source);
  OdGePolyline2d& operator=(const OdGePolyline2d& source);

  int numFitPoints() const;
  // eInvalidIndex outside the points.
  OdGePoint2d fitPointAt(int index) const;
  // An index outside the points reports eInvalidInput (nothing changes when
  // the callback returns).
  OdGePolyline2d& setFitPointAt(int index, const OdGePoint2d& point);

private:
  OdGePolyline2dImpl* polyData(const char* operation) const;
};
