// Axis-aligned 2d box; empty is min = (1e20, 1e20), max = (−1e20, −1e20).
#pragma once

#include <cstddef>

#include "sdk/geometry/base/OdGePoint2dArray.h"

class OdGeMatrix2d;

class OdGeExtents2d {
public:
  enum IntersectionStatus {
    kIntersectUnknown = 0,
    kIntersectNot = 1,
    kIntersectOpIn = 2,
    kIntersectOpOut = 3,
    kIntersectOk = 4
  };

  constexpr OdGeExtents2d() : m_min(1e20, 1e20), m_max(-1e20, -1e20) {}
  constexpr OdGeExtents2d(const OdGePoint2d& minPt, const OdGePoint2d& maxPt) : m_min(minPt), m_max(maxPt) {}

  static const OdGeExtents2d kInvalid;

  const OdGePoint2d& minPoint() const { return m_min; }
  const OdGePoint2d& maxPoint() const { return m_max; }
  OdGePoint2d center() const { return OdGePoint2d((m_min.x + m_max.x) * 0.5, (m_min.y + m_max.y) * 0.5); }
  OdGeVector2d diagonal() const { return m_max - m_min; }
  void set(const OdGePoint2d& minPt, const OdGePoint2d& maxPt) {
    m_min = minPt;
    m_max = maxPt;
  }
  void comparingSet(const OdGePoint2d& p1, const OdGePoint2d& p2);

  bool isValidExtents() const { return m_max.x >= m_min.x && m_max.y >= m_min.y; }

  // A point with a non-finite coordinate is skipped.
  OdGeExtents2d& addPoint(const OdGePoint2d& p);
  OdGeExtents2d& addPoints(const OdGePoint2d* points, size_t count);
  OdGeExtents2d& addPoints(const OdGePoint2dArray& points) { return addPoints(points.getPtr(), points.size()); }
  OdGeExtents2d& addExt(const OdGeExtents2d& ext);
  OdGeExtents2d& expandBy(const OdGeVector2d& v);
  OdGeExtents2d& transformBy(const OdGeMatrix2d& m);

  IntersectionStatus intersectWith(const OdGeExtents2d& other, OdGeExtents2d* result) const;
  IntersectionStatus intersectWith(const OdGeExtents2d& other) const;

  bool isEqualTo(const OdGeExtents2d& other, const OdGeTolerance& tol = odGeGlobalTolerance) const;

private:
  OdGePoint2d m_min;
  OdGePoint2d m_max;
};
