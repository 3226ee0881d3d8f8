#include "sdk/geometry/base/internal/OdGeDirectionCone.h"

#include <algorithm>
#include <cmath>

namespace {

const double kInvSqrt2 = 0.7071067811865476;

// Cosine and sine of half an angle given by its cosine c and sine s, chosen
// to avoid cancellation.
void halfAngle(double c, double s, double& ch, double& sh) {
  if (std::fabs(c) < kInvSqrt2) {
    ch = std::sqrt((1.0 + c) / 2.0);
    sh = std::sqrt((1.0 - c) / 2.0);
  } else if (c >= kInvSqrt2) {
    ch = std::sqrt((1.0 + c) / 2.0);
    sh = s / (2.0 * ch);
  } else {
    sh = std::sqrt((1.0 - c) / 2.0);
    ch = s / (2.0 * sh);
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
  const double ct = m_cosHalfAngle, st = m_sinHalfAngle;
  const double sSum = st * cphi + ct * sphi;  // sin(theta + phi)
  if (sSum < 0.0) {
    setFull();
    return;
  }
  const double sDiff = sphi * ct - cphi * st;  // sin(phi - theta)
  if (sDiff < 0.0) return;
  if (sphi < 2.0 * x) {
    if (cphi > 0.0) {
      m_cosHalfAngle = cphi;
      m_sinHalfAngle = sphi;
    } else {
      setFull();
    }
    return;
  }
  const double cSum = ct * cphi - st * sphi;   // cos(theta + phi)
  const double cDiff = cphi * ct + sphi * st;  // cos(phi - theta)
  double cNew, sNew, cTurn, sTurn;
  halfAngle(cSum, sSum, cNew, sNew);
  halfAngle(cDiff, sDiff, cTurn, sTurn);
  OdGeVector3d axis = m_axis * sNew + u * sTurn;
  const double l2 = axis.lengthSqrd();
  if (l2 <= x * x) {
    setFull();
    return;
  }
  m_axis = axis / std::sqrt(l2);
  m_cosHalfAngle = cNew;
  m_sinHalfAngle = sNew;
}

void OdGeDirectionCone::setFromPolyline(const OdGePoint3d* p, int n, double x) {
  *this = OdGeDirectionCone();
  if (p == nullptr || n <= 1) return;
  const OdGeVector3d d = p[1] - p[0];
  const double len = d.length();
  if (len >= x && len > 0.0) {
    m_axis = d / len;
    m_cosHalfAngle = 1.0;
    m_sinHalfAngle = 0.0;
  }
  for (int i = 2; i < n && !isFull(); ++i) addDirection(p[i] - p[i - 1], x);
}

void OdGeDirectionCone::setFromNet(const OdGePoint3d* p, int rows, int columns, int k, double x) {
  *this = OdGeDirectionCone();
  if (p == nullptr || rows < 0 || columns < 0) return;
  const int along = k == 0 ? rows : columns;
  const int other = k == 0 ? columns : rows;
  if (along < 2 || other == 0) return;
  const OdGeVector3d d = k == 1 ? p[1] - p[0] : p[columns] - p[0];
  const double len = d.length();
  if (len >= x && len > 0.0) {
    m_axis = d / len;
    m_cosHalfAngle = 1.0;
    m_sinHalfAngle = 0.0;
  }
  if (k == 1) {
    for (int i = 0; i < rows; ++i)
      for (int j = 1; j < columns; ++j) {
        addDirection(p[i * columns + j] - p[i * columns + j - 1], x);
        if (isFull()) return;
      }
  } else {
    for (int i = 1; i < rows; ++i)
      for (int j = 0; j < columns; ++j) {
        addDirection(p[i * columns + j] - p[(i - 1) * columns + j], x);
        if (isFull()) return;
      }
  }
}

bool OdGeDirectionCone::contains(const OdGeVector3d& v, double x) const {
  if (boundsNothing()) return true;
  const double len = v.length();
  const double cphi = len < x ? 1.0 : m_axis.dotProduct(v) / len;
  return cphi >= m_cosHalfAngle - x;
}

bool OdGeDirectionCone::hasPerpendicular(const OdGeVector3d& v, double x) const {
  if (!isNarrow()) return true;
  const double len = v.length();
  const double c = len < x ? 1.0 : std::fabs(m_axis.dotProduct(v) / len);
  return c <= m_sinHalfAngle + x;
}

bool OdGeDirectionCone::overlaps(const OdGeDirectionCone& o, double x) const {
  if (boundsNothing() || o.boundsNothing()) return true;
  const double sSum = m_sinHalfAngle * o.m_cosHalfAngle + m_cosHalfAngle * o.m_sinHalfAngle;
  if (sSum < 0.0) return true;
  const double cSum = m_cosHalfAngle * o.m_cosHalfAngle - m_sinHalfAngle * o.m_sinHalfAngle;
  const double cpsi = m_axis.dotProduct(o.m_axis) / o.m_axis.length();
  return cpsi >= cSum - x;
}

bool OdGeDirectionCone::hasPerpendicularPair(const OdGeDirectionCone& o, double x) const {
  if (boundsNothing() || o.boundsNothing()) return true;
  const double sSum = m_sinHalfAngle * o.m_cosHalfAngle + m_cosHalfAngle * o.m_sinHalfAngle;
  if (sSum < 0.0) return true;
  const double cpsi = m_axis.dotProduct(o.m_axis) / o.m_axis.length();
  return std::fabs(cpsi) <= sSum + x;
}

bool OdGeDirectionCone::overlapsUpToSign(const OdGeDirectionCone& o, double x) const {
  if (!isNarrow() || !o.isNarrow()) return true;
  if (overlaps(o, x)) return true;
  const OdGeDirectionCone opposite(-m_axis, m_cosHalfAngle, m_sinHalfAngle);
  return opposite.overlaps(o, x);
}

OdGeDirectionCone OdGeDirectionCone::normalCone(const OdGeDirectionCone& o, double x) const {
  if (isNarrow() && o.isNarrow() && !overlapsUpToSign(o, x)) {
    const OdGeVector3d n = m_axis.crossProduct(o.m_axis);
    const double len = n.length();
    if (len > x) {
      const double s1 = m_sinHalfAngle, s2 = o.m_sinHalfAngle;
      const double arg = std::max(0.0, s1 * s1 + s2 * s2 + 2.0 * s1 * s2 * std::fabs(m_axis.dotProduct(o.m_axis)));
      const double s = std::min(1.0, std::sqrt(arg) / len);
      return OdGeDirectionCone(n / len, std::sqrt(1.0 - s * s), s);
    }
  }
  return full();
}
