#include "sdk/geometry/entities/common/internal/OdGeBoundBlock3dImpl.h"

#include <cmath>

#include "sdk/runtime/base/OdError.h"

namespace {

const OdGeVector3d kAxes[3] = {OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis};

bool isExactZero(const OdGeVector3d& v) {
  return v.x == 0.0 && v.y == 0.0 && v.z == 0.0;
}

// Two directions perpendicular to a, taken from the coordinate axis least
// aligned with it.
void perpendicularAxes(const OdGeVector3d& a, OdGeVector3d& u, OdGeVector3d& v) {
  const double ax = std::fabs(a.x), ay = std::fabs(a.y), az = std::fabs(a.z);
  OdGeVector3d c;
  if (az > ay && ay < ax)
    c = OdGeVector3d::kYAxis;
  else if (az < ax && az < ay)
    c = OdGeVector3d::kZAxis;
  else
    c = OdGeVector3d::kXAxis;
  u = a.crossProduct(c);
  if (u.lengthSqrd() == 0.0) {
    // Ties (a along a coordinate axis) can pick a itself: take the axis of the
    // smallest component instead, so that the block keeps three directions.
    const unsigned i = (ay <= ax && ay <= az) ? 1u : (az <= ax ? 2u : 0u);
    u = a.crossProduct(kAxes[i]);
  }
  v = a.crossProduct(u);
}

}  // namespace

OdGeBoundBlock3dImpl::OdGeBoundBlock3dImpl()
    : m_pt1(1e20, 1e20, 1e20), m_pt2(-1e20, -1e20, -1e20), m_axes{kAxes[0], kAxes[1], kAxes[2]} {}

OdGeBoundBlock3dImpl::OdGeBoundBlock3dImpl(const OdGePoint3d& p1, const OdGePoint3d& p2) : OdGeBoundBlock3dImpl() {
  setFromCorners(p1, p2);
}

OdGeBoundBlock3dImpl::OdGeBoundBlock3dImpl(const OdGePoint3d& base, const OdGeVector3d& side1,
                                           const OdGeVector3d& side2, const OdGeVector3d& side3)
    : OdGeBoundBlock3dImpl() {
  setFromBaseAndSides(base, side1, side2, side3);
}

OdGeEntity3dImpl* OdGeBoundBlock3dImpl::copy() const {
  return new OdGeBoundBlock3dImpl(*this);
}

bool OdGeBoundBlock3dImpl::isEqualTo(const OdGeEntity3dImpl& other, const OdGeTolerance& tol) const {
  if (other.type() != type()) return false;
  const auto& o = static_cast<const OdGeBoundBlock3dImpl&>(other);
  if (o.m_isBox != m_isBox) return false;
  if (!(m_pt1.distanceTo(o.m_pt1) <= tol.pointTolerance())) return false;
  if (!(m_pt2.distanceTo(o.m_pt2) <= tol.pointTolerance())) return false;
  const double e = tol.vectorTolerance();
  for (int i = 0; i < 3; ++i) {
    for (unsigned c = 0; c < 3; ++c)
      if (!(std::fabs(m_axes[i][c] - o.m_axes[i][c]) <= e)) return false;
  }
  return true;
}

void OdGeBoundBlock3dImpl::getMinMaxPoints(OdGePoint3d& minPt, OdGePoint3d& maxPt) const {
  if (m_isBox) {
    minPt = m_pt1;
    maxPt = m_pt2;
    return;
  }
  OdGeVector3d r;
  for (unsigned c = 0; c < 3; ++c)
    r[c] = std::fabs(m_pt2.x * m_axes[0][c]) + std::fabs(m_pt2.y * m_axes[1][c]) + std::fabs(m_pt2.z * m_axes[2][c]);
  minPt = m_pt1 - r;
  maxPt = m_pt1 + r;
}

void OdGeBoundBlock3dImpl::getBaseAndSides(OdGePoint3d& base, OdGeVector3d& side1, OdGeVector3d& side2,
                                           OdGeVector3d& side3) const {
  if (m_isBox) {
    base = m_pt1;
    side1 = m_axes[0] * (m_pt2.x - m_pt1.x);
    side2 = m_axes[1] * (m_pt2.y - m_pt1.y);
    side3 = m_axes[2] * (m_pt2.z - m_pt1.z);
    return;
  }
  side1 = m_axes[0] * (2.0 * m_pt2.x);
  side2 = m_axes[1] * (2.0 * m_pt2.y);
  side3 = m_axes[2] * (2.0 * m_pt2.z);
  base = m_pt1 - (side1 + side2 + side3) / 2.0;
}

OdGeBoundBlock3dImpl& OdGeBoundBlock3dImpl::setFromBaseAndSides(const OdGePoint3d& base, const OdGeVector3d& s1,
                                                                const OdGeVector3d& s2, const OdGeVector3d& s3) {
  const OdGeVector3d sides[3] = {s1, s2, s3};
  double h[3];
  OdGeVector3d ax[3];
  bool zero[3];
  for (int i = 0; i < 3; ++i) {
    zero[i] = isExactZero(sides[i]);
    const double len = zero[i] ? 0.0 : sides[i].length();
    ax[i] = zero[i] ? OdGeVector3d() : sides[i] / len;
    h[i] = len / 2.0;
  }
  if (zero[0] && zero[1] && zero[2]) return setFromCorners(base, base);
  const OdGeTolerance& tol = odGeGlobalTolerance;
  if (!zero[0] && !zero[1] && !zero[2]) {
    if (ax[0].isParallelTo(ax[1], tol) || ax[0].isParallelTo(ax[2], tol) || ax[1].isParallelTo(ax[2], tol) ||
        ax[0].isPerpendicularTo(ax[2].crossProduct(ax[1]), tol))
      throw OdError(eInvalidInput);
  } else if (!zero[0] && !zero[1]) {
    if (ax[0].isParallelTo(ax[1], tol)) throw OdError(eInvalidInput);
    ax[2] = ax[0].crossProduct(ax[1]);
  } else if (!zero[0] && !zero[2]) {
    if (ax[0].isParallelTo(ax[2], tol)) throw OdError(eInvalidInput);
    ax[1] = ax[0].crossProduct(ax[2]);
  } else if (!zero[0]) {
    perpendicularAxes(ax[0], ax[1], ax[2]);
  } else if (!zero[1] && !zero[2]) {
    if (ax[1].isParallelTo(ax[2], tol)) throw OdError(eInvalidInput);
    ax[0] = ax[1].crossProduct(ax[2]);
  } else if (!zero[2]) {
    perpendicularAxes(ax[2], ax[0], ax[1]);
  } else {
    perpendicularAxes(ax[1], ax[0], ax[2]);
  }
  m_isBox = false;
  m_pt1 = base + s1 / 2.0 + s2 / 2.0 + s3 / 2.0;
  m_pt2.set(h[0], h[1], h[2]);
  for (int i = 0; i < 3; ++i) m_axes[i] = ax[i];
  return *this;
}

OdGeBoundBlock3dImpl& OdGeBoundBlock3dImpl::setFromCorners(const OdGePoint3d& p1, const OdGePoint3d& p2) {
  m_isBox = true;
  m_pt1.set(std::fmin(p1.x, p2.x), std::fmin(p1.y, p2.y), std::fmin(p1.z, p2.z));
  m_pt2.set(std::fmax(p1.x, p2.x), std::fmax(p1.y, p2.y), std::fmax(p1.z, p2.z));
  for (int i = 0; i < 3; ++i) m_axes[i] = kAxes[i];
  return *this;
}

OdGeBoundBlock3dImpl& OdGeBoundBlock3dImpl::extend(const OdGePoint3d& p) {
  if (m_isBox) {
    const bool empty = m_pt1.x > m_pt2.x || m_pt1.y > m_pt2.y || m_pt1.z > m_pt2.z;
    if (empty) {
      m_pt1 = m_pt2 = p;
    } else {
      for (unsigned c = 0; c < 3; ++c) {
        if (p[c] < m_pt1[c]) m_pt1[c] = p[c];
        if (p[c] > m_pt2[c]) m_pt2[c] = p[c];
      }
    }
    return *this;
  }
  const OdGeVector3d d = p - m_pt1;
  for (unsigned i = 0; i < 3; ++i) {
    const double o = d.dotProduct(m_axes[i]);
    const double h = m_pt2[i];
    if (o > h) {
      m_pt1 += m_axes[i] * ((o - h) / 2.0);
      m_pt2[i] += (o - h) / 2.0;
    } else if (o < -h) {
      m_pt1 -= m_axes[i] * ((-o - h) / 2.0);
      m_pt2[i] += (-o - h) / 2.0;
    }
  }
  return *this;
}

OdGeBoundBlock3dImpl& OdGeBoundBlock3dImpl::swell(double d) {
  if (m_isBox) {
    m_pt1 -= OdGeVector3d(d, d, d);
    m_pt2 += OdGeVector3d(d, d, d);
  } else {
    m_pt2 += OdGeVector3d(d, d, d);
  }
  return *this;
}

bool OdGeBoundBlock3dImpl::contains(const OdGePoint3d& p, const OdGeTolerance& tol) const {
  const double t = tol.pointTolerance();
  if (m_isBox) {
    for (unsigned c = 0; c < 3; ++c)
      if (!(p[c] >= m_pt1[c] - t && p[c] <= m_pt2[c] + t)) return false;
    return true;
  }
  const OdGeVector3d d = p - m_pt1;
  for (unsigned i = 0; i < 3; ++i)
    if (!(std::fabs(d.dotProduct(m_axes[i])) <= m_pt2[i] + t)) return false;
  return true;
}

void OdGeBoundBlock3dImpl::centreAndHalves(OdGePoint3d& centre, double h[3]) const {
  if (m_isBox) {
    centre = m_pt1 + (m_pt2 - m_pt1) / 2.0;
    for (unsigned c = 0; c < 3; ++c) h[c] = (m_pt2[c] - m_pt1[c]) / 2.0;
  } else {
    centre = m_pt1;
    for (unsigned c = 0; c < 3; ++c) h[c] = m_pt2[c];
  }
}

bool OdGeBoundBlock3dImpl::isDisjoint(const OdGeBoundBlock3dImpl& q, const OdGeTolerance& tol) const {
  const double t = tol.pointTolerance();
  if (m_isBox && q.m_isBox) {
    for (unsigned c = 0; c < 3; ++c)
      if (q.m_pt1[c] - t > m_pt2[c] || m_pt1[c] > q.m_pt2[c] + t) return true;
    return false;
  }
  if (q.m_isBox) return q.isDisjoint(*this, tol);
  OdGePoint3d ca, cb;
  double ha[3], hb[3];
  centreAndHalves(ca, ha);
  q.centreAndHalves(cb, hb);
  const OdGeVector3d tv = cb - ca;
  auto separates = [&](const OdGeVector3d& l) {
    double r = t;
    for (int i = 0; i < 3; ++i)
      r += std::fabs(ha[i] * m_axes[i].dotProduct(l)) + std::fabs(hb[i] * q.m_axes[i].dotProduct(l));
    return std::fabs(tv.dotProduct(l)) > r;
  };
  for (int i = 0; i < 3; ++i)
    if (separates(m_axes[i]) || separates(q.m_axes[i])) return true;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (separates(m_axes[i].crossProduct(q.m_axes[j]))) return true;
  return false;
}

OdGeBoundBlock3dImpl& OdGeBoundBlock3dImpl::setToBox(bool toBox) {
  if (toBox == m_isBox) return *this;
  if (toBox) {
    OdGePoint3d a, b;
    getMinMaxPoints(a, b);
    m_pt1 = a;
    m_pt2 = b;
    m_isBox = true;
  } else {
    const OdGePoint3d mn = m_pt1, mx = m_pt2;
    m_pt1 = mn + (mx - mn) / 2.0;
    m_pt2.set((mx.x - mn.x) / 2.0, (mx.y - mn.y) / 2.0, (mx.z - mn.z) / 2.0);
    m_isBox = false;
  }
  for (int i = 0; i < 3; ++i) m_axes[i] = kAxes[i];
  return *this;
}

OdGePoint3d OdGeBoundBlock3dImpl::center() const {
  if (m_isBox) return m_pt1 + (m_pt2 - m_pt1) / 2.0;
  return m_pt1;
}

OdGeBoundBlock3dImpl& OdGeBoundBlock3dImpl::transformBy(const OdGeMatrix3d& xfm) {
  setToBox(false);
  m_pt1.transformBy(xfm);
  for (unsigned i = 0; i < 3; ++i) {
    OdGeVector3d a = m_axes[i];
    a.transformBy(xfm);
    const double len = a.length();
    // An axis mapped to nothing keeps its direction with a zero half-length.
    if (len > 0.0 && std::isfinite(len)) {
      m_axes[i] = a / len;
      m_pt2[i] *= len;
    } else {
      m_pt2[i] = 0.0;
    }
  }
  bool aligned = true;
  for (int i = 0; i < 3 && aligned; ++i)
    aligned = m_axes[i].isParallelTo(kAxes[0]) || m_axes[i].isParallelTo(kAxes[1]) || m_axes[i].isParallelTo(kAxes[2]);
  if (aligned) setToBox(true);
  return *this;
}

OdGeBoundBlock3dImpl& OdGeBoundBlock3dImpl::translateBy(const OdGeVector3d& v) {
  m_pt1 += v;
  if (m_isBox) m_pt2 += v;
  return *this;
}

void OdGeBoundBlock3dImpl::applyRigid(const OdGeMatrix3d& m) {
  setToBox(false);
  m_pt1.transformBy(m);
  for (int i = 0; i < 3; ++i) m_axes[i].transformBy(m);
}

OdGeBoundBlock3dImpl& OdGeBoundBlock3dImpl::rotateBy(double angle, const OdGeVector3d& axis, const OdGePoint3d& c) {
  applyRigid(OdGeMatrix3d::rotation(angle, axis, c));
  return *this;
}

OdGeBoundBlock3dImpl& OdGeBoundBlock3dImpl::mirror(const OdGePoint3d& planePoint, const OdGeVector3d& planeNormal) {
  applyRigid(odGeMirroringInPlane(planePoint, planeNormal));
  return *this;
}

OdGeBoundBlock3dImpl& OdGeBoundBlock3dImpl::scaleBy(double factor, const OdGePoint3d& c) {
  const OdGeMatrix3d m = OdGeMatrix3d::scaling(factor, c);
  m_pt1.transformBy(m);
  if (m_isBox) {
    m_pt2.transformBy(m);
  } else {
    OdGeVector3d h(m_pt2.x, m_pt2.y, m_pt2.z);
    h.transformBy(m);
    m_pt2.set(h.x, h.y, h.z);
  }
  return *this;
}
