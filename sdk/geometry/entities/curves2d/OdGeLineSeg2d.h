// The public bounded 2d line segment.
#pragma once

#include "sdk/geometry/entities/curves2d/OdGeLine2d.h"

class OdGeLineSeg2dImpl;

class OdGeLineSeg2d : public OdGeLinearEnt2d {
public:
  // From the origin to (1, 0).
  OdGeLineSeg2d();
  OdGeLineSeg2d(const OdGeLineSeg2d& source);
  OdGeLineSeg2d(const OdGePoint2d& p1, const OdGePoint2d& p2);
  // From point to point + vector over the parameters [0, 1].
  OdGeLineSeg2d(const OdGePoint2d& point, const OdGeVector2d& vector);
  // Two segments: the values are copied into the target's own implementation.
  // Otherwise the target takes a copy of the source's implementation.
  OdGeLineSeg2d& operator=(const OdGeLineSeg2d& source);

  // Stores both values and resets the parameters to [0, 1].
  OdGeLineSeg2d& set(const OdGePoint2d& point, const OdGeVector2d& vector);
  // The point at the lower parameter (the stored point when that is 0).
  OdGePoint2d startPoint() const;
  // The point at the upper parameter (point + vector when that is 1).
  OdGePoint2d endPoint() const;

private:
  OdGeLineSeg2dImpl* segImpl(const char* operation) const;
};
