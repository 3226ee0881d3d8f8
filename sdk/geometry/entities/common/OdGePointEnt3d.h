// Public base of the 3d point entities: an entity that stands for one point.
#pragma once

#include "sdk/geometry/entities/common/OdGeEntity3d.h"
#include "sdk/geometry/base/OdGePoint3d.h"

class OdGePointEnt3dImpl;

class OdGePointEnt3d : public OdGeEntity3d {
public:
  // The point the entity stands for.
  OdGePoint3d point3d() const;
  operator OdGePoint3d() const { return point3d(); }

protected:
  OdGePointEnt3d() = default;
  OdGePointEnt3d(const OdGePointEnt3d& source) = default;
  OdGePointEnt3d& operator=(const OdGePointEnt3d& source) = default;
  // The implementation as a point entity (not-implemented report and
  // eNotImplementedYet for any other kind).
  OdGePointEnt3dImpl& pointEntImpl() const;
};
