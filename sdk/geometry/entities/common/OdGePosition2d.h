// Public 2d position: an entity holding one point.
#pragma once

#include "sdk/geometry/entities/common/OdGePointEnt2d.h"

class OdGePosition2dImpl;

class OdGePosition2d : public OdGePointEnt2d {
public:
  OdGePosition2d();
  explicit OdGePosition2d(const OdGePoint2d& point);
  OdGePosition2d(const OdGePosition2d& source);
  OdGePosition2d& operator=(const OdGePosition2d& source);

  OdGePosition2d& set(double x, double y);
  OdGePosition2d& set(const OdGePoint2d& point);

private:
  OdGePosition2dImpl& positionImpl() const;
};
