// Public 3d position: an entity holding one point.
#pragma once

#include "sdk/geometry/entities/common/OdGePointEnt3d.h"

class OdGePosition3dImpl;

class OdGePosition3d : public OdGePointEnt3d {
public:
  OdGePosition3d();
  explicit OdGePosition3d(const OdGePoint3d& point);
  OdGePosition3d(const OdGePosition3d& source);
  OdGePosition3d& operator=(const OdGePosition3d& source);

  OdGePosition3d& set(double x, double y, double z);
  OdGePosition3d& set(const OdGePoint3d& point);

private:
  OdGePosition3dImpl& positionImpl() const;
};
