// A cone of unit directions around an axis: a bound on the tangents of a
// curve piece or the normals of a surface piece, used to decide whether pieces
// must be split further or can be dropped.
#pragma once

#include "sdk/geometry/base/OdGePoint3d.h"
#include "sdk/geometry/base/OdGeVector3d.h"

class OdGeDirectionCone {
public:
  // The zero cone (all five values 0): made from empty or too short input. Every
  // test treats it as full, since it bounds nothing.
  OdGeDirectionCone() = default;
  OdGeDirectionCone(const OdGeVector3d& axis, double cosHalfAngle, double sinHalfAngle)
      : m_axis(axis), m_sinHalfAngle(sinHalfAngle), m_cosHalfAngle(cosHalfAngle) {}

  static OdGeDirectionCone full() { return OdGeDirectionCone(OdGeVector3d(0, 0, 0), -1.0, 0.0); }

  const OdGeVector3d& axis() const { return m_axis; }
  double sinHalfAngle() const { return m_sinHalfAngle; }
  double cosHalfAngle() const { return m_cosHalfAngle; }

  bool isFull() const { return m_cosHalfAngle <= -1.0; }
  bool isZero() const {
    return m_axis.x == 0.0 && m_axis.y == 0.0 && m_axis.z == 0.0 && m_sinHalfAngle == 0.0 && m_cosHalfAngle == 0.0;
  }
  // Narrower than a hemisphere.
  bool isNarrow() const { return m_cosHalfAngle > 0.0; }

  // Widens the cone so that it contains v.
  void addDirection(const OdGeVector3d& v, double tolerance);
  // Cone of the segment directions of a polyline.
  void setFromPolyline(const OdGePoint3d* points, int count, double tolerance);
  // Cone of the differences of a row-major grid along direction 0 (between
  // rows) or 1 (along a row).
  void setFromNet(const OdGePoint3d* points, int rows, int columns, int direction, double tolerance);

  bool contains(const OdGeVector3d& v, double tolerance) const;
  bool hasPerpendicular(const OdGeVector3d& v, double tolerance) const;
  bool overlaps(const OdGeDirectionCone& other, double tolerance) const;
  bool overlapsUpToSign(const OdGeDirectionCone& other, double tolerance) const;
  bool hasPerpendicularPair(const OdGeDirectionCone& other, double tolerance) const;
  // Bound of the cross products of directions from the two cones.
  OdGeDirectionCone normalCone(const OdGeDirectionCone& other, double tolerance) const;

private:
  void setFull() { *this = full(); }
  // Full, or the zero cone that stands for "no bound".
  bool boundsNothing() const { return isFull() || isZero(); }

  OdGeVector3d m_axis{0.0, 0.0, 0.0};
  double m_sinHalfAngle = 0.0;
  double m_cosHalfAngle = 0.0;
};
