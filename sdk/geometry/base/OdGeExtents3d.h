// Axis-aligned 3d box.
//
// A box is valid when max ≥ min on every axis; every operation treats a box
// that is not valid as empty. The empty box is min = (1e20, 1e20, 1e20),
// max = (−1e20, −1e20, −1e20).
#pragma once

#include <cstddef>

#include "sdk/geometry/base/OdGeExtents2d.h"
#include "sdk/geometry/base/OdGePoint3dArray.h"

class OdGeMatrix3d;

class OdGeExtents3d {
public:
  // Codes of intersectWith.
  enum IntersectionStatus {
    kIntersectUnknown = 0,  // with a result box: the boxes do not overlap
    kIntersectNot = 1,      // disjoint
    kIntersectOpIn = 2,     // this box contains the other
    kIntersectOpOut = 3,    // the other box contains this one
    kIntersectOk = 4        // the boxes overlap
  };

  constexpr OdGeExtents3d() : m_min(1e20, 1e20, 1e20), m_max(-1e20, -1e20, -1e20) {}
  constexpr OdGeExtents3d(const OdGePoint3d& minPt, const OdGePoint3d& maxPt) : m_min(minPt), m_max(maxPt) {}

  static const OdGeExtents3d kInvalid;

  const OdGePoint3d& minPoint() const { return m_min; }
  const OdGePoint3d& maxPoint() const { return m_max; }
  OdGePoint3d center() const {
    return OdGePoint3d((m_min.x + m_max.x) * 0.5, (m_min.y + m_max.y) * 0.5, (m_min.z + m_max.z) * 0.5);
  }
  OdGeVector3d diagonal() const { return m_max - m_min; }

  // Sets the corners as given (no reordering).
  void set(const OdGePoint3d& minPt, const OdGePoint3d& maxPt) {
    m_min = minPt;
    m_max = maxPt;
  }
  // Sets the box of two arbitrary corners.
  void comparingSet(const OdGePoint3d& p1, const OdGePoint3d& p2);

  bool isValidExtents() const { return m_max.x >= m_min.x && m_max.y >= m_min.y && m_max.z >= m_min.z; }

  // Adds a point; a point with a non-finite coordinate is skipped.
  OdGeExtents3d& addPoint(const OdGePoint3d& p);
  // Adds the points; an empty list changes nothing and non-finite points are
  // skipped (they would otherwise invalidate the box and lose the extents).
  OdGeExtents3d& addPoints(const OdGePoint3d* points, size_t count);
  OdGeExtents3d& addPoints(const OdGePoint3dArray& points) { return addPoints(points.getPtr(), points.size()); }
  // Merges another box (an empty one changes nothing).
  OdGeExtents3d& addExt(const OdGeExtents3d& ext);
  // Adds min + v and max + v (nothing when not valid).
  OdGeExtents3d& expandBy(const OdGeVector3d& v);

  // The axis-aligned box of the eight transformed corners. An empty box stays
  // empty.
  OdGeExtents3d& transformBy(const OdGeMatrix3d& m);

  // Intersection box in result: 4 when it is valid, 0 otherwise.
  IntersectionStatus intersectWith(const OdGeExtents3d& other, OdGeExtents3d* result) const;
  // Classification with the global point tolerance: 1 disjoint, 2 this contains
  // the other, 3 the other contains this, 4 overlap.
  IntersectionStatus intersectWith(const OdGeExtents3d& other) const;

  // The distance between the boxes exceeds pointTolerance.
  bool isDisjoint(const OdGeExtents3d& other, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool isEqualTo(const OdGeExtents3d& other, const OdGeTolerance& tol = odGeGlobalTolerance) const;
  bool operator==(const OdGeExtents3d& other) const { return isEqualTo(other); }
  bool operator!=(const OdGeExtents3d& other) const { return !isEqualTo(other); }

  // Distance of a point from the box (0 inside).
  double distanceTo(const OdGePoint3d& p) const;
  // Distance between the boxes (0 when they overlap).
  double distanceToExtents(const OdGeExtents3d& other) const;

  // The 2d box over two axes: i = axisCode & 3, j = (axisCode >> 2) & 3 (0 x,
  // 1 y, 2 z). A code that selects the non-existent axis 3 gives the empty box.
  OdGeExtents2d toExtents2d(unsigned int axisCode = 4) const;

private:
  OdGePoint3d m_min;
  OdGePoint3d m_max;
};
