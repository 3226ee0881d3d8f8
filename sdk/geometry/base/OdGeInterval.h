// Parameter range of curves and surfaces.
#pragma once

#include <type_traits>

#include "sdk/geometry/base/OdGePoint2d.h"

// A closed range whose ends may each be open (unbounded). The stored value of
// an open end is kept as last written; only equality reads it.
class OdGeInterval {
public:
  OdGeInterval() = default;
  // Both ends bounded. Any arithmetic pair but a leading bool, which selects
  // the one-bound form below.
  template <class L, class U,
            std::enable_if_t<std::is_arithmetic_v<L> && std::is_arithmetic_v<U> && !std::is_same_v<L, bool>, int> = 0>
  OdGeInterval(L lower, U upper)
      : m_upperBound(static_cast<double>(upper)),
        m_lowerBound(static_cast<double>(lower)),
        m_boundedAbove(true),
        m_boundedBelow(true) {}
  // With boundedBelow: [bound, open); otherwise (open, bound].
  OdGeInterval(bool boundedBelow, double bound, double tol = 1e-12);

  double tolerance() const { return m_tol; }
  void setTolerance(double tol) { m_tol = tol; }
  double lowerBound() const { return m_lowerBound; }
  double upperBound() const { return m_upperBound; }
  bool isBoundedBelow() const { return m_boundedBelow; }
  bool isBoundedAbove() const { return m_boundedAbove; }
  bool isBounded() const { return m_boundedBelow && m_boundedAbove; }
  double length() const { return m_upperBound - m_lowerBound; }
  void getBounds(double& lower, double& upper) const {
    lower = m_lowerBound;
    upper = m_upperBound;
  }

  // Both ends bounded.
  OdGeInterval& set(double lower, double upper) {
    m_lowerBound = lower;
    m_upperBound = upper;
    m_boundedAbove = m_boundedBelow = true;
    return *this;
  }
  OdGeInterval& setUpper(double upper) {
    m_upperBound = upper;
    m_boundedAbove = true;
    return *this;
  }
  OdGeInterval& setLower(double lower) {
    m_lowerBound = lower;
    m_boundedBelow = true;
    return *this;
  }
  // Both ends open; stored values untouched.
  OdGeInterval& setUnbounded() {
    m_boundedAbove = m_boundedBelow = false;
    return *this;
  }
  void setHalfBounded(bool boundedBelow, double bound);

  bool operator==(const OdGeInterval& b) const;
  bool operator!=(const OdGeInterval& b) const { return !(*this == b); }
  bool contains(double x) const;
  bool contains(const OdGeInterval& b) const;
  bool lowerEquals(const OdGeInterval& b) const;
  bool lowerEquals(double x) const;
  bool upperEquals(const OdGeInterval& b) const;
  bool upperEquals(double x) const;
  bool isSinglePoint() const;
  bool hasOpenEnd() const { return !(m_boundedAbove && m_boundedBelow); }
  double finiteBound() const;
  bool intersectWith(const OdGeInterval& b, OdGeInterval& result) const;
  bool boundedIntersectWith(const OdGeInterval& b, OdGeInterval& result) const;
  void getHull(const OdGeInterval& b, OdGeInterval& result) const;
  int subtract(const OdGeInterval& b, OdGeInterval& first, OdGeInterval& second) const;

private:
  double m_tol = 1e-12;
  double m_upperBound = 0.0;
  double m_lowerBound = 0.0;
  bool m_boundedAbove = false;
  bool m_boundedBelow = false;
};

// The parameter range of a surface: u first, v second.
class OdGeUvBox {
public:
  OdGeUvBox() = default;
  OdGeUvBox(const OdGeInterval& uRange, const OdGeInterval& vRange) {
    intervals[0] = uRange;
    intervals[1] = vRange;
  }
  // u from minPt.x to maxPt.x, v from minPt.y to maxPt.y.
  OdGeUvBox(const OdGePoint2d& minPt, const OdGePoint2d& maxPt);

  // Open lower ends give -1e100, open upper ends +1e100.
  void toExtents(OdGePoint2d& minPt, OdGePoint2d& maxPt) const;
  bool contains(const OdGePoint2d& uv) const;
  bool boundedIntersectWith(const OdGeUvBox& other, OdGeUvBox& result) const;
  bool isBounded() const { return intervals[0].isBounded() && intervals[1].isBounded(); }
  bool boundsEqual(const OdGeUvBox& other) const;

  OdGeInterval intervals[2];
};
