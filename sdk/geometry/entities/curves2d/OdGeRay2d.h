// Public half-line in 2d.
#pragma once

#include "sdk/geometry/entities/curves2d/OdGeLine2d.h"

class OdGeRay2d : public OdGeLinearEnt2d {
public:
  // From the origin along (1, 0).
  OdGeRay2d();
  OdGeRay2d(const OdGeRay2d& source);
  // From point along direction (parameters from 0 upwards).
  OdGeRay2d(const OdGePoint2d& point, const OdGeVector2d& direction);
  OdGeRay2d& operator=(const OdGeRay2d& source);
};
