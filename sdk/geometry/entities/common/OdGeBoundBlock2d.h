// Public bounding block in 2d: an axis-aligned box or a parallelogram.
#pragma once

#include "sdk/geometry/entities/common/OdGeEntity2d.h"

class OdGeBoundBlock2dImpl;

class OdGeBoundBlock2d : public OdGeEntity2d {
public:
  // A box of zero size at the origin.
  OdGeBoundBlock2d();
  OdGeBoundBlock2d(const OdGeBoundBlock2d& source);
  // The box spanning the two points, whatever their order.
  OdGeBoundBlock2d(const OdGePoint2d& point1, const OdGePoint2d& point2);
  // The parallelogram base + s·direction1 + t·direction2, s and t in [0, 1].
  OdGeBoundBlock2d(const OdGePoint2d& base, const OdGeVector2d& direction1, const OdGeVector2d& direction2);
  // In place when both hold bounding blocks; otherwise the generic assignment.
  OdGeBoundBlock2d& operator=(const OdGeBoundBlock2d& source);

  // Grows the block to include the point (an invalid box becomes the point).
  OdGeBoundBlock2d& extend(const OdGePoint2d& point);
  // The base point and the two sides (along the axes for a box).
  void get(OdGePoint2d& base, OdGeVector2d& direction1, OdGeVector2d& direction2) const;
  // The axis-aligned box around the block.
  void getMinMaxPoints(OdGePoint2d& minPt, OdGePoint2d& maxPt) const;
  bool isBox() const;
  // The box with exactly these corners (not reordered).
  OdGeBoundBlock2d& set(const OdGePoint2d& point1, const OdGePoint2d& point2);
  OdGeBoundBlock2d& set(const OdGePoint2d& base, const OdGeVector2d& direction1, const OdGeVector2d& direction2);
  // true: the box around the block; false: the box as a parallelogram.
  OdGeBoundBlock2d& setToBox(bool toBox);
  // Moves every side outwards by the distance (inwards when negative).
  OdGeBoundBlock2d& swell(double distance);

private:
  // The block implementation; a foreign one (after a generic assignment
  // through the base) makes the not-implemented report and gives null.
  OdGeBoundBlock2dImpl* blockImpl(const char* operation) const;
};
