// Public half-line in 3d.
#pragma once

#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"

class OdGeRay3d : public OdGeLinearEnt3d {
public:
  // From the origin along (1, 0, 0).
  OdGeRay3d();
  OdGeRay3d(const OdGeRay3d& source);
  // From point along vector (parameters from 0 upwards).
  OdGeRay3d(const OdGePoint3d& point, const OdGeVector3d& vector);
  // From p1 through p2.
  OdGeRay3d(const OdGePoint3d& p1, const OdGePoint3d& p2);
  OdGeRay3d& operator=(const OdGeRay3d& source);
};
