// Public base of the 2d point entities: an entity that stands for one point.
#pragma once

#include "sdk/geometry/entities/common/OdGeEntity2d.h"
#include "sdk/geometry/base/OdGePoint2d.h"

class OdGePointEnt2dImpl;

class OdGePointEnt2d : public OdGeEntity2d {
public:
  // The point the entity stands for.
  OdGePoint2d point2d() const;
  operator OdGePoint2d() const { return point2d(); }

protected:
  OdGePointEnt2d() = default;
  OdGePointEnt2d(const OdGePointEnt2d& source) = default;
  OdGePointEnt2d& operator=(const OdGePointEnt2d& source) = default;
  // The implementation as a point entity (not-implemented report and
  // eNotImplementedYet for any other kind).
  OdGePointEnt2dImpl& pointEntImpl() const;
};
