// Public bounding block in 3d: an axis-aligned box or a parallelepiped.
#pragma once

#include "sdk/geometry/entities/common/OdGeEntity3d.h"

class OdGeBoundBlock3dImpl;

class OdGeBoundBlock3d : public OdGeEntity3d {
public:
  // The empty box.
  OdGeBoundBlock3d();
  OdGeBoundBlock3d(const OdGeBoundBlock3d& source);
  OdGeBoundBlock3d(const OdGePoint3d& p1, const OdGePoint3d& p2);
  OdGeBoundBlock3d(const OdGePoint3d& base, const OdGeVector3d& side1, const OdGeVector3d& side2,
                   const OdGeVector3d& side3);
  // In place when both hold bounding blocks; otherwise the generic assignment.
  OdGeBoundBlock3d& operator=(const OdGeBoundBlock3d& source);

  OdGePoint3d minPoint() const;
  OdGePoint3d maxPoint() const;
  void getMinMaxPoints(OdGePoint3d& minPt, OdGePoint3d& maxPt) const;
  void get(OdGePoint3d& base, OdGeVector3d& side1, OdGeVector3d& side2, OdGeVector3d& side3) const;
  OdGeBoundBlock3d& set(const OdGePoint3d& p1, const OdGePoint3d& p2);
  OdGeBoundBlock3d& set(const OdGePoint3d& base, const OdGeVector3d& side1, const OdGeVector3d& side2,
                        const OdGeVector3d& side3);
  OdGeBoundBlock3d& extend(const OdGePoint3d& point);
  OdGeBoundBlock3d& swell(double distance);
  bool contains(const OdGePoint3d& point, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool isBox() const;
  OdGeBoundBlock3d& setToBox(bool toBox);

private:
  // The block implementation; a foreign one (after a generic assignment
  // through the base) makes the not-implemented report and gives null.
  OdGeBoundBlock3dImpl* blockImpl(const char* operation) const;
};
