#include "sdk/geometry/base/OdGeInterval.h"

#include <algorithm>

namespace {
inline bool within(double a, double b, double t) {
  const double d = a - b;
  return -t <= d && d <= t;
}
}  // namespace

OdGeInterval::OdGeInterval(bool boundedBelow, double bound, double tol) : m_tol(tol) {
  if (boundedBelow) {
    m_lowerBound = m_upperBound = bound;
    m_boundedBelow = true;
  } else {
    m_upperBound = bound;
    m_boundedAbove = true;
  }
}

void OdGeInterval::setHalfBounded(bool boundedBelow, double bound) {
  if (boundedBelow) {
    m_lowerBound = m_upperBound = bound;
    m_boundedBelow = true;
    m_boundedAbove = false;
  } else {
    m_upperBound = bound;
    m_boundedAbove = true;
    m_boundedBelow = false;
  }
}

bool OdGeInterval::operator==(const OdGeInterval& b) const {
  return m_boundedAbove == b.m_boundedAbove && m_boundedBelow == b.m_boundedBelow &&
         within(m_lowerBound, b.m_lowerBound, 1e-10) && within(m_upperBound, b.m_upperBound, 1e-10);
}

bool OdGeInterval::contains(double x) const {
  return (!m_boundedBelow || x >= m_lowerBound - m_tol) && (!m_boundedAbove || x <= m_upperBound + m_tol);
}

bool OdGeInterval::contains(const OdGeInterval& b) const {
  const double m = std::max(m_tol, b.m_tol);
  if (m_boundedBelow && m_boundedAbove) {
    if (!b.m_boundedBelow || !b.m_boundedAbove) return false;
    const double lo = m_lowerBound - m_tol, hi = m_upperBound + m_tol;
    return b.m_lowerBound >= lo && b.m_lowerBound <= hi && b.m_upperBound >= lo && b.m_upperBound <= hi;
  }
  if (m_boundedBelow) return b.m_boundedBelow && b.m_lowerBound > m_lowerBound - m;
  if (m_boundedAbove) return b.m_boundedAbove && m_upperBound + m > b.m_upperBound;
  return true;
}

bool OdGeInterval::lowerEquals(const OdGeInterval& b) const {
  if (!m_boundedBelow) return !b.m_boundedBelow;
  return b.m_boundedBelow && within(m_lowerBound, b.m_lowerBound, std::max(m_tol, b.m_tol));
}

bool OdGeInterval::upperEquals(const OdGeInterval& b) const {
  if (!m_boundedAbove) return !b.m_boundedAbove;
  return b.m_boundedAbove && within(m_upperBound, b.m_upperBound, std::max(m_tol, b.m_tol));
}

bool OdGeInterval::lowerEquals(double x) const {
  return m_boundedBelow && within(m_lowerBound, x, m_tol);
}

bool OdGeInterval::upperEquals(double x) const {
  return m_boundedAbove && within(m_upperBound, x, m_tol);
}

bool OdGeInterval::isSinglePoint() const {
  return m_boundedBelow && m_boundedAbove && within(m_upperBound - m_lowerBound, 0.0, m_tol);
}

double OdGeInterval::finiteBound() const {
  if (m_boundedAbove) return m_upperBound;
  if (m_boundedBelow) return m_lowerBound;
  return 0.0;
}

bool OdGeInterval::intersectWith(const OdGeInterval& b, OdGeInterval& result) const {
  if (m_boundedAbove && b.m_boundedBelow && b.m_lowerBound > m_upperBound) return false;
  if (m_boundedBelow && b.m_boundedAbove && m_lowerBound > b.m_upperBound) return false;
  // Copies first: result may be one of the operands.
  const OdGeInterval a = *this, bb = b;
  result.m_boundedAbove = result.m_boundedBelow = false;
  result.m_lowerBound = result.m_upperBound = 0.0;
  if (a.m_boundedAbove) {
    result.m_upperBound = bb.m_boundedAbove ? std::min(a.m_upperBound, bb.m_upperBound) : a.m_upperBound;
  } else if (bb.m_boundedAbove) {
    result.m_upperBound = bb.m_upperBound;
  }
  result.m_boundedAbove = a.m_boundedAbove || bb.m_boundedAbove;
  if (a.m_boundedBelow) {
    result.m_lowerBound = bb.m_boundedBelow ? std::max(a.m_lowerBound, bb.m_lowerBound) : a.m_lowerBound;
  } else if (bb.m_boundedBelow) {
    result.m_lowerBound = bb.m_lowerBound;
  }
  result.m_boundedBelow = a.m_boundedBelow || bb.m_boundedBelow;
  return true;
}

bool OdGeInterval::boundedIntersectWith(const OdGeInterval& b, OdGeInterval& result) const {
  if (!m_boundedBelow && !b.m_boundedBelow) return false;
  if (!m_boundedAbove && !b.m_boundedAbove) return false;
  double lo, hi;
  if (m_boundedBelow && b.m_boundedBelow)
    lo = std::max(m_lowerBound, b.m_lowerBound);
  else
    lo = m_boundedBelow ? m_lowerBound : b.m_lowerBound;
  if (m_boundedAbove && b.m_boundedAbove)
    hi = std::min(m_upperBound, b.m_upperBound);
  else
    hi = m_boundedAbove ? m_upperBound : b.m_upperBound;
  if (lo > hi) return false;
  result.set(lo, hi);
  return true;
}

void OdGeInterval::getHull(const OdGeInterval& b, OdGeInterval& result) const {
  const OdGeInterval a = *this, bb = b;
  result.m_boundedAbove = result.m_boundedBelow = false;
  result.m_lowerBound = result.m_upperBound = 0.0;
  if (a.m_boundedAbove && bb.m_boundedAbove) {
    result.m_upperBound = std::max(a.m_upperBound, bb.m_upperBound);
    result.m_boundedAbove = true;
  }
  if (a.m_boundedBelow && bb.m_boundedBelow) {
    result.m_lowerBound = std::min(a.m_lowerBound, bb.m_lowerBound);
    result.m_boundedBelow = true;
  }
}

int OdGeInterval::subtract(const OdGeInterval& b, OdGeInterval& first, OdGeInterval& second) const {
  const double t = m_tol;
  const OdGeInterval a = *this;
  OdGeInterval pieces[2];
  pieces[0].m_tol = first.m_tol;
  pieces[1].m_tol = second.m_tol;
  int count = 0;
  if (b.m_boundedBelow && (!a.m_boundedBelow || a.m_lowerBound < b.m_lowerBound - t)) {
    OdGeInterval& p = pieces[count];
    if (!a.m_boundedAbove || !(b.m_lowerBound > a.m_upperBound + t)) {
      p.m_upperBound = b.m_lowerBound;
      p.m_boundedAbove = true;
      p.m_lowerBound = a.m_boundedBelow ? a.m_lowerBound : 0.0;
      p.m_boundedBelow = a.m_boundedBelow;
    } else {
      p = a;
    }
    ++count;
  }
  if (b.m_boundedAbove && (!a.m_boundedAbove || a.m_upperBound > b.m_upperBound + t)) {
    OdGeInterval& p = pieces[count];
    if (!a.m_boundedBelow || !(b.m_upperBound < a.m_lowerBound - t)) {
      p.m_lowerBound = b.m_upperBound;
      p.m_boundedBelow = true;
      p.m_upperBound = a.m_boundedAbove ? a.m_upperBound : b.m_upperBound;
      p.m_boundedAbove = a.m_boundedAbove;
    } else {
      p = a;
    }
    ++count;
  }
  if (count > 0) first = pieces[0];
  if (count > 1) second = pieces[1];
  return count;
}

OdGeUvBox::OdGeUvBox(const OdGePoint2d& minPt, const OdGePoint2d& maxPt) {
  intervals[0].set(minPt.x, maxPt.x);
  intervals[1].set(minPt.y, maxPt.y);
}

void OdGeUvBox::toExtents(OdGePoint2d& minPt, OdGePoint2d& maxPt) const {
  minPt.x = intervals[0].isBoundedBelow() ? intervals[0].lowerBound() : -1e100;
  minPt.y = intervals[1].isBoundedBelow() ? intervals[1].lowerBound() : -1e100;
  maxPt.x = intervals[0].isBoundedAbove() ? intervals[0].upperBound() : 1e100;
  maxPt.y = intervals[1].isBoundedAbove() ? intervals[1].upperBound() : 1e100;
}

bool OdGeUvBox::contains(const OdGePoint2d& uv) const {
  return intervals[0].contains(uv.x) && intervals[1].contains(uv.y);
}

bool OdGeUvBox::boundedIntersectWith(const OdGeUvBox& other, OdGeUvBox& result) const {
  OdGeUvBox scratch;
  if (!intervals[0].boundedIntersectWith(other.intervals[0], scratch.intervals[0])) return false;
  if (!intervals[1].boundedIntersectWith(other.intervals[1], scratch.intervals[1])) return false;
  result = scratch;
  return true;
}

bool OdGeUvBox::boundsEqual(const OdGeUvBox& other) const {
  return intervals[0].lowerEquals(other.intervals[0]) && intervals[0].upperEquals(other.intervals[0]) &&
         intervals[1].lowerEquals(other.intervals[1]) && intervals[1].upperEquals(other.intervals[1]);
}
