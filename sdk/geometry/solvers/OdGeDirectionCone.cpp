#include "OdGeDirectionCone.h"

#include <algorithm>
#include <cmath>

namespace {

// cos and sin of half the angle whose cosine is c and sine s.
void halfAngle(double c, double s, double& ch, double& sh) {
  const double r = 0.7071067811865476;
  if (c >= r) {
    ch = std::sqrt((1 + c) / 2);
    sh = s / (2 * ch);
  } else if (c <= -r) {
    sh = std::sqrt((1 - c) / 2);
    ch = s / (2 * sh);
  } else {
    ch = std::sqrt((1 + c) / 2);
    sh = std::sqrt((1 - c) / 2);
  }
}

}  // namespace

void OdGeDirectionCone::addDirection(const OdGeVector3d& v, double x) {
  if (isFull()) return;
  const double len = v.length();
  if (!(len > x)) {
    setFull();
    return;
  }
  const OdGeVector3d u = v / len;
  const double cphi = m_axis.dotProduct(u);
  const double sphi = u.crossProduct(m_axis).length();
  if (m_sin * cphi + m_cos * sphi < 0) {  // sin(θ + φ) < 0
    setFull();
    return;
  }
  if (sphi * m_cos - cphi * m_sin < 0) return;  // sin(φ − θ) < 0: already inside
  if (sphi < 2 * x) {
    if (cphi > 0) {
      m_cos = cphi;
      m_sin = sphi;
    } else {
      setFull();
    }
    return;
  }
  // New half-angle (θ + φ)/2, axis turned toward u by (φ − θ)/2.
  const double cSum = m_cos * cphi - m_sin * sphi, sSum = m_sin * cphi + m_cos * sphi;
  const double cDiff = cphi * m_cos + sphi * m_sin, sDiff = sphi * m_cos - cphi * m_sin;
  double chSum, shSum, chDiff, shDiff;
  halfAngle(cSum, sSum, chSum, shSum);
  halfAngle(cDiff, sDiff, chDiff, shDiff);
  const OdGeVector3d axis = m_axis * shSum + u * shDiff;
  const double a2 = axis.lengthSqrd();
  if (a2 <= x * x) {
    setFull();
    return;
  }
  m_axis = axis / std::sqrt(a2);
  m_cos = chSum;
  m_sin = shSum;
}

void OdGeDirectionCone::setFromPolyline(const OdGePoint3d* p, int n, double x) {
  *this = OdGeDirectionCone();
  if (n <= 1) return;
  const OdGeVector3d d = p[1] - p[0];
  const double len = d.length();
  if (len >= x && len > 0) *this = OdGeDirectionCone(d / len, 1.0, 0.0);
  for (int i = 2; i < n && !isFull(); ++i) addDirection(p[i] - p[i - 1], x);
}

void OdGeDirectionCone::setFromNet(const OdGePoint3d* p, int rows, int cols, int k, double x) {
  *this = OdGeDirectionCone();
  const int along = k == 0 ? rows : cols, other = k == 0 ? cols : rows;
  if (along < 2 || other <= 0) return;
  const OdGeVector3d d = k == 1 ? p[1] - p[0] : p[cols] - p[0];
  const double len = d.length();
  if (len >= x && len > 0) *this = OdGeDirectionCone(d / len, 1.0, 0.0);
  if (k == 1) {
    for (int i = 0; i < rows; ++i)
      for (int j = 1; j < cols; ++j) {
        addDirection(p[i * cols + j] - p[i * cols + j - 1], x);
        if (isFull()) return;
      }
  } else {
    for (int i = 1; i < rows; ++i)
      for (int j = 0; j < cols; ++j) {
        addDirection(p[i * cols + j] - p[(i - 1) * cols + j], x);
        if (isFull()) return;
      }
  }
}

bool OdGeDirectionCone::contains(const OdGeVector3d& v, double x) const {
  if (unbounded()) return true;
  const double len = v.length();
  const double cphi = len < x ? 1.0 : m_axis.dotProduct(v) / len;
  return cphi >= m_cos - x;
}

bool OdGeDirectionCone::hasPerpendicular(const OdGeVector3d& v, double x) const {
  if (unbounded() || !isNarrow()) return true;
  const double len = v.length();
  const double c = len < x ? 1.0 : std::fabs(m_axis.dotProduct(v) / len);
  return c <= m_sin + x;
}

bool OdGeDirectionCone::overlaps(const OdGeDirectionCone& o, double x) const {
  if (unbounded() || o.unbounded()) return true;
  const double sSum = m_sin * o.m_cos + m_cos * o.m_sin;
  if (sSum < 0) return true;
  const double cpsi = m_axis.dotProduct(o.m_axis) / o.m_axis.length();
  return cpsi >= m_cos * o.m_cos - m_sin * o.m_sin - x;
}

bool OdGeDirectionCone::hasPerpendicularPair(const OdGeDirectionCone& o, double x) const {
  if (unbounded() || o.unbounded()) return true;
  const double sSum = m_sin * o.m_cos + m_cos * o.m_sin;
  if (sSum < 0) return true;
  const double cpsi = m_axis.dotProduct(o.m_axis) / o.m_axis.length();
  return std::fabs(cpsi) <= sSum + x;
}

bool OdGeDirectionCone::overlapsUpToSign(const OdGeDirectionCone& o, double x) const {
  if (unbounded() || o.unbounded() || !isNarrow() || !o.isNarrow()) return true;
  if (overlaps(o, x)) return true;
  return OdGeDirectionCone(-m_axis, m_cos, m_sin).overlaps(o, x);
}

OdGeDirectionCone OdGeDirectionCone::normalCone(const OdGeDirectionCone& o, double x) const {
  if (!unbounded() && !o.unbounded() && isNarrow() && o.isNarrow() && !overlapsUpToSign(o, x)) {
    const OdGeVector3d n = m_axis.crossProduct(o.m_axis);
    const double len = n.length();
    if (len > x) {
      const double s1 = m_sin, s2 = o.m_sin;
      const double s = std::min(
          1.0, std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 + 2 * s1 * s2 * std::fabs(m_axis.dotProduct(o.m_axis)))) / len);
      return OdGeDirectionCone(n / len, std::sqrt(1 - s * s), s);
    }
  }
  return full();
}
