// A cone of unit directions around an axis: bounds the tangents of a curve
// piece or the normals of a surface piece for subdivision algorithms.
#ifndef ODGEDIRECTIONCONE_H_INCLUDED
#define ODGEDIRECTIONCONE_H_INCLUDED

#include "OdGePoint3d.h"
#include "OdGeVector3d.h"

class OdGeDirectionCone {
 public:
  // The zero cone (from empty or too short input). Every test treats it as
  // full: it bounds nothing.
  OdGeDirectionCone() = default;
  OdGeDirectionCone(const OdGeVector3d& axis, double cosHalfAngle, double sinHalfAngle)
      : m_axis(axis), m_sin(sinHalfAngle), m_cos(cosHalfAngle) {}
  static OdGeDirectionCone full() { return OdGeDirectionCone(OdGeVector3d(0, 0, 0), -1.0, 0.0); }

  void addDirection(const OdGeVector3d& v, double tolerance);
  void setFromPolyline(const OdGePoint3d* points, int count, double tolerance);
  // Grid rows x columns, row-major; direction 0 between rows, 1 along rows.
  void setFromNet(const OdGePoint3d* points, int rows, int columns, int direction, double tolerance);

  bool contains(const OdGeVector3d& v, double tolerance) const;
  bool hasPerpendicular(const OdGeVector3d& v, double tolerance) const;
  bool overlaps(const OdGeDirectionCone& other, double tolerance) const;
  bool overlapsUpToSign(const OdGeDirectionCone& other, double tolerance) const;
  bool hasPerpendicularPair(const OdGeDirectionCone& other, double tolerance) const;
  OdGeDirectionCone normalCone(const OdGeDirectionCone& other, double tolerance) const;
  bool isNarrow() const { return m_cos > 0; }

  bool isFull() const { return m_cos <= -1.0; }
  bool isZero() const { return m_axis.x == 0 && m_axis.y == 0 && m_axis.z == 0 && m_sin == 0 && m_cos == 0; }
  const OdGeVector3d& axis() const { return m_axis; }
  double sinHalfAngle() const { return m_sin; }
  double cosHalfAngle() const { return m_cos; }

 private:
  void setFull() { *this = full(); }
  bool unbounded() const { return isFull() || isZero(); }

  OdGeVector3d m_axis = OdGeVector3d(0, 0, 0);
  double m_sin = 0.0;
  double m_cos = 0.0;
};

#endif  // ODGEDIRECTIONCONE_H_INCLUDED
