#include "sdk/geometry/entities/common/internal/OdGeBoundBlock2dImpl.h"

#include <cmath>

namespace {

// Parallel to the x or the y axis within the default tolerance. A zero-length
// vector has no direction of its own and is not asked (its normal would be an
// error).
bool isAxisParallel(const OdGeVector2d& v) {
  return v.isParallelTo(OdGeVector2d::kXAxis) || v.isParallelTo(OdGeVector2d::kYAxis);
}

}  // namespace

OdGeBoundBlock2dImpl::OdGeBoundBlock2dImpl(const OdGePoint2d& p1, const OdGePoint2d& p2) {
  m_base.set(std::fmin(p1.x, p2.x), std::fmin(p1.y, p2.y));
  m_max.set(std::fmax(p1.x, p2.x), std::fmax(p1.y, p2.y));
}

OdGeBoundBlock2dImpl::OdGeBoundBlock2dImpl(const OdGePoint2d& base, const OdGeVector2d& side1,
                                           const OdGeVector2d& side2) {
  set(base, side1, side2);
}

OdGeEntity2dImpl* OdGeBoundBlock2dImpl::copy() const {
  return new OdGeBoundBlock2dImpl(*this);
}

bool OdGeBoundBlock2dImpl::isEqualTo(const OdGeEntity2dImpl& other, const OdGeTolerance& tol) const {
  if (other.type() != type()) return false;
  const auto& o = static_cast<const OdGeBoundBlock2dImpl&>(other);
  return o.m_isBox == m_isBox && m_base.isEqualTo(o.m_base, tol) && m_max.isEqualTo(o.m_max, tol) &&
         m_side1.isEqualTo(o.m_side1, tol) && m_side2.isEqualTo(o.m_side2, tol);
}

OdGeBoundBlock2dImpl& OdGeBoundBlock2dImpl::set(const OdGePoint2d& p1, const OdGePoint2d& p2) {
  m_isBox = true;
  m_base = p1;
  m_max = p2;
  m_side1 = m_side2 = OdGeVector2d();
  return *this;
}

OdGeBoundBlock2dImpl& OdGeBoundBlock2dImpl::set(const OdGePoint2d& base, const OdGeVector2d& side1,
                                                const OdGeVector2d& side2) {
  m_isBox = false;
  m_base = m_max = base;
  m_side1 = side1;
  m_side2 = side2;
  return *this;
}

OdGeBoundBlock2dImpl& OdGeBoundBlock2dImpl::translateBy(const OdGeVector2d& v) {
  m_base += v;
  if (m_isBox)
    m_max += v;
  else
    m_max = m_base;
  return *this;
}

OdGeBoundBlock2dImpl& OdGeBoundBlock2dImpl::extend(const OdGePoint2d& p) {
  if (m_isBox) {
    if (!isValidBox()) {
      m_base = m_max = p;
      return *this;
    }
    m_base.set(std::fmin(m_base.x, p.x), std::fmin(m_base.y, p.y));
    m_max.set(std::fmax(m_max.x, p.x), std::fmax(m_max.y, p.y));
    return *this;
  }
  // Both projections are measured from the base point as it was before the
  // call, so the result contains the point exactly when the sides are
  // perpendicular.
  const OdGePoint2d B = m_base;
  OdGeVector2d* sides[2] = {&m_side1, &m_side2};
  for (OdGeVector2d* side : sides) {
    OdGeVector2d u = *side;
    const double L = u.normalizeGetLength(1e-300);
    const double m = (p - B).dotProduct(u);
    if (m > L) {
      *side = u * m;
    } else if (m < 0.0) {
      *side -= u * m;
      m_base += u * m;
    }
  }
  m_max = m_base;
  return *this;
}

OdGeBoundBlock2dImpl& OdGeBoundBlock2dImpl::swell(double d) {
  if (m_isBox) {
    m_base.set(m_base.x - d, m_base.y - d);
    m_max.set(m_max.x + d, m_max.y + d);
    return *this;
  }
  // A zero side has no direction to grow along: it takes the direction
  // perpendicular to the other side (the x and y axes when both are zero), so
  // that a flat parallelogram still gains the distance on every side.
  OdGeVector2d u1 = m_side1, u2 = m_side2;
  const double L1 = u1.normalizeGetLength(1e-300);
  const double L2 = u2.normalizeGetLength(1e-300);
  if (L1 == 0.0 && L2 == 0.0) {
    u1 = OdGeVector2d::kXAxis;
    u2 = OdGeVector2d::kYAxis;
  } else if (L1 == 0.0) {
    u1.set(u2.y, -u2.x);
  } else if (L2 == 0.0) {
    u2.set(-u1.y, u1.x);
  }
  m_base -= u1 * d + u2 * d;
  m_side1 = L1 == 0.0 ? u1 * (2.0 * d) : m_side1 * (1.0 + 2.0 * d / L1);
  m_side2 = L2 == 0.0 ? u2 * (2.0 * d) : m_side2 * (1.0 + 2.0 * d / L2);
  m_max = m_base;
  return *this;
}

OdGeBoundBlock2dImpl& OdGeBoundBlock2dImpl::setToBox(bool toBox) {
  if (m_isBox == toBox) return *this;
  if (toBox) {
    OdGePoint2d lo, hi;
    getMinMaxPoints(lo, hi);
    m_base = lo;
    m_max = hi;
    m_side1 = m_side2 = OdGeVector2d();
    m_isBox = true;
    return *this;
  }
  m_side1.set(m_max.x - m_base.x, 0.0);
  m_side2.set(0.0, m_max.y - m_base.y);
  m_max = m_base;
  m_isBox = false;
  return *this;
}

void OdGeBoundBlock2dImpl::getMinMaxPoints(OdGePoint2d& minPt, OdGePoint2d& maxPt) const {
  if (m_isBox) {
    minPt = m_base;
    maxPt = m_max;
    return;
  }
  const OdGePoint2d c[4] = {m_base, m_base + m_side1, m_base + m_side2, m_base + m_side1 + m_side2};
  minPt = maxPt = c[0];
  for (int i = 1; i < 4; ++i) {
    minPt.set(std::fmin(minPt.x, c[i].x), std::fmin(minPt.y, c[i].y));
    maxPt.set(std::fmax(maxPt.x, c[i].x), std::fmax(maxPt.y, c[i].y));
  }
}

void OdGeBoundBlock2dImpl::getBaseAndSides(OdGePoint2d& base, OdGeVector2d& side1, OdGeVector2d& side2) const {
  base = m_base;
  if (m_isBox) {
    side1.set(m_max.x - m_base.x, 0.0);
    side2.set(0.0, m_max.y - m_base.y);
    return;
  }
  side1 = m_side1;
  side2 = m_side2;
}

OdGeBoundBlock2dImpl& OdGeBoundBlock2dImpl::transformBy(const OdGeMatrix2d& m) {
  setToBox(false);
  m_base.transformBy(m);
  m_side1.transformBy(m);
  m_side2.transformBy(m);
  m_max = m_base;
  // Back to a box when the sides come out along the axes and perpendicular.
  const bool zero1 = m_side1.isZeroLength(), zero2 = m_side2.isZeroLength();
  bool axisAligned;
  if (zero1)
    axisAligned = zero2 || isAxisParallel(m_side2);
  else
    axisAligned = isAxisParallel(m_side1);
  if (axisAligned && !(std::fabs(m_side1.dotProduct(m_side2)) > 1e-10)) {
    const OdGePoint2d B = m_base;
    const OdGeVector2d s1 = m_side1, s2 = m_side2;
    m_isBox = true;
    m_side1 = m_side2 = OdGeVector2d();
    m_base = m_max = B;
    // Each extension adds the box moved by the side.
    for (const OdGeVector2d& s : {s1, s2}) {
      const OdGePoint2d lo = m_base + s, hi = m_max + s;
      m_base.set(std::fmin(m_base.x, lo.x), std::fmin(m_base.y, lo.y));
      m_max.set(std::fmax(m_max.x, hi.x), std::fmax(m_max.y, hi.y));
    }
  }
  return *this;
}
