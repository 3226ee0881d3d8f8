// Axis-aligned boxes.
#include <cmath>

#include "sdk/geometry/base/OdGeExtents2d.h"
#include "sdk/geometry/base/OdGeExtents3d.h"
#include "sdk/geometry/base/OdGeMatrix2d.h"
#include "sdk/geometry/base/OdGeMatrix3d.h"

const OdGeExtents3d OdGeExtents3d::kInvalid;
const OdGeExtents2d OdGeExtents2d::kInvalid;

namespace {
bool isFinite(const OdGePoint3d& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
bool isFinite(const OdGePoint2d& p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}
double minOf(double a, double b) {
  return b < a ? b : a;
}
double maxOf(double a, double b) {
  return b > a ? b : a;
}
}  // namespace

// ---------------------------------------------------------------- 3d

void OdGeExtents3d::comparingSet(const OdGePoint3d& p1, const OdGePoint3d& p2) {
  m_min.set(minOf(p1.x, p2.x), minOf(p1.y, p2.y), minOf(p1.z, p2.z));
  m_max.set(maxOf(p1.x, p2.x), maxOf(p1.y, p2.y), maxOf(p1.z, p2.z));
}

OdGeExtents3d& OdGeExtents3d::addPoint(const OdGePoint3d& p) {
  if (!isFinite(p)) return *this;
  if (!isValidExtents()) {
    m_min = m_max = p;
    return *this;
  }
  m_min.set(minOf(m_min.x, p.x), minOf(m_min.y, p.y), minOf(m_min.z, p.z));
  m_max.set(maxOf(m_max.x, p.x), maxOf(m_max.y, p.y), maxOf(m_max.z, p.z));
  return *this;
}

OdGeExtents3d& OdGeExtents3d::addPoints(const OdGePoint3d* points, size_t count) {
  if (points == nullptr || count == 0) return *this;
  // The box of the points, then merged.
  OdGeExtents3d box;
  for (size_t i = 0; i < count; ++i) box.addPoint(points[i]);
  return addExt(box);
}

OdGeExtents3d& OdGeExtents3d::addExt(const OdGeExtents3d& ext) {
  if (!ext.isValidExtents()) return *this;
  if (!isValidExtents()) {
    *this = ext;
    return *this;
  }
  m_min.set(minOf(m_min.x, ext.m_min.x), minOf(m_min.y, ext.m_min.y), minOf(m_min.z, ext.m_min.z));
  m_max.set(maxOf(m_max.x, ext.m_max.x), maxOf(m_max.y, ext.m_max.y), maxOf(m_max.z, ext.m_max.z));
  return *this;
}

OdGeExtents3d& OdGeExtents3d::expandBy(const OdGeVector3d& v) {
  if (!isValidExtents()) return *this;
  const OdGePoint3d a = m_min + v, b = m_max + v;
  addPoint(a);
  addPoint(b);
  return *this;
}

OdGeExtents3d& OdGeExtents3d::transformBy(const OdGeMatrix3d& m) {
  // The empty box stays empty (transforming its corners would make a huge
  // valid box of it).
  if (!isValidExtents()) return *this;
  const OdGeVector3d d = m_max - m_min;
  const OdGePoint3d p = odGeMatrixTimesPoint3d(m, m_min);
  m_min = m_max = p;
  const OdGeVector3d axes[3] = {OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis};
  for (unsigned int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) > 1e-200) expandBy(odGeMatrixTimesVector3d(m, axes[i] * d[i]));
  }
  return *this;
}

OdGeExtents3d::IntersectionStatus OdGeExtents3d::intersectWith(const OdGeExtents3d& other,
                                                               OdGeExtents3d* result) const {
  if (result == nullptr) return intersectWith(other);
  result->m_min.set(maxOf(m_min.x, other.m_min.x), maxOf(m_min.y, other.m_min.y), maxOf(m_min.z, other.m_min.z));
  result->m_max.set(minOf(m_max.x, other.m_max.x), minOf(m_max.y, other.m_max.y), minOf(m_max.z, other.m_max.z));
  return result->isValidExtents() ? kIntersectOk : kIntersectUnknown;
}

OdGeExtents3d::IntersectionStatus OdGeExtents3d::intersectWith(const OdGeExtents3d& other) const {
  const double b = odGeGlobalTolerance.pointTolerance();
  for (unsigned int i = 0; i < 3; ++i)
    if (m_max[i] < other.m_min[i] - b || m_min[i] > other.m_max[i] + b) return kIntersectNot;
  bool thisContains = true, otherContains = true;
  for (unsigned int i = 0; i < 3; ++i) {
    if (!(m_min[i] <= other.m_min[i] + b && m_max[i] >= other.m_max[i] - b)) thisContains = false;
    if (!(other.m_min[i] <= m_min[i] + b && other.m_max[i] >= m_max[i] - b)) otherContains = false;
  }
  if (thisContains) return kIntersectOpIn;
  if (otherContains) return kIntersectOpOut;
  return kIntersectOk;
}

bool OdGeExtents3d::isDisjoint(const OdGeExtents3d& other, const OdGeTolerance& tol) const {
  double sum = 0.0;
  for (unsigned int i = 0; i < 3; ++i) {
    double overlap = minOf(m_max[i], other.m_max[i]) - maxOf(m_min[i], other.m_min[i]);
    if (overlap > 0.0) overlap = 0.0;
    sum += overlap * overlap;
  }
  const double t = tol.pointTolerance();
  return sum > t * t;
}

bool OdGeExtents3d::isEqualTo(const OdGeExtents3d& other, const OdGeTolerance& tol) const {
  const bool va = isValidExtents(), vb = other.isValidExtents();
  if (!va || !vb) return va == vb;
  return m_min.isEqualTo(other.m_min, tol) && m_max.isEqualTo(other.m_max, tol);
}

double OdGeExtents3d::distanceTo(const OdGePoint3d& p) const {
  OdGeVector3d e;
  for (unsigned int i = 0; i < 3; ++i) {
    const double v = maxOf(p[i] - m_max[i], m_min[i] - p[i]);
    e[i] = v > 0.0 ? v : 0.0;
  }
  return e.length();
}

double OdGeExtents3d::distanceToExtents(const OdGeExtents3d& other) const {
  double sum = 0.0;
  for (unsigned int i = 0; i < 3; ++i) {
    double gap = 0.0;
    if (other.m_min[i] > m_max[i])
      gap = other.m_min[i] - m_max[i];
    else if (m_min[i] > other.m_max[i])
      gap = m_min[i] - other.m_max[i];
    sum += gap * gap;
  }
  return std::sqrt(sum);
}

OdGeExtents2d OdGeExtents3d::toExtents2d(unsigned int axisCode) const {
  const unsigned int i = axisCode & 3, j = (axisCode >> 2) & 3;
  if (i > 2 || j > 2) return OdGeExtents2d();  // there are only three axes
  return OdGeExtents2d(OdGePoint2d(m_min[i], m_min[j]), OdGePoint2d(m_max[i], m_max[j]));
}

// ---------------------------------------------------------------- 2d

void OdGeExtents2d::comparingSet(const OdGePoint2d& p1, const OdGePoint2d& p2) {
  m_min.set(minOf(p1.x, p2.x), minOf(p1.y, p2.y));
  m_max.set(maxOf(p1.x, p2.x), maxOf(p1.y, p2.y));
}

OdGeExtents2d& OdGeExtents2d::addPoint(const OdGePoint2d& p) {
  if (!isFinite(p)) return *this;
  if (!isValidExtents()) {
    m_min = m_max = p;
    return *this;
  }
  m_min.set(minOf(m_min.x, p.x), minOf(m_min.y, p.y));
  m_max.set(maxOf(m_max.x, p.x), maxOf(m_max.y, p.y));
  return *this;
}

OdGeExtents2d& OdGeExtents2d::addPoints(const OdGePoint2d* points, size_t count) {
  if (points == nullptr) return *this;
  for (size_t i = 0; i < count; ++i) addPoint(points[i]);
  return *this;
}

OdGeExtents2d& OdGeExtents2d::addExt(const OdGeExtents2d& ext) {
  if (!ext.isValidExtents()) return *this;
  if (!isValidExtents()) {
    *this = ext;
    return *this;
  }
  m_min.set(minOf(m_min.x, ext.m_min.x), minOf(m_min.y, ext.m_min.y));
  m_max.set(maxOf(m_max.x, ext.m_max.x), maxOf(m_max.y, ext.m_max.y));
  return *this;
}

OdGeExtents2d& OdGeExtents2d::expandBy(const OdGeVector2d& v) {
  if (!isValidExtents()) return *this;
  const OdGePoint2d a = m_min + v, b = m_max + v;
  addPoint(a);
  addPoint(b);
  return *this;
}

OdGeExtents2d& OdGeExtents2d::transformBy(const OdGeMatrix2d& m) {
  if (!isValidExtents()) return *this;
  const OdGeVector2d d = m_max - m_min;
  OdGePoint2d p(m_min);
  p.transformBy(m);
  m_min = m_max = p;
  expandBy(odGeMatrix2dTimesVector2d(m, OdGeVector2d(d.x, 0.0)));
  expandBy(odGeMatrix2dTimesVector2d(m, OdGeVector2d(0.0, d.y)));
  return *this;
}

OdGeExtents2d::IntersectionStatus OdGeExtents2d::intersectWith(const OdGeExtents2d& other,
                                                               OdGeExtents2d* result) const {
  if (result == nullptr) return intersectWith(other);
  result->m_min.set(maxOf(m_min.x, other.m_min.x), maxOf(m_min.y, other.m_min.y));
  result->m_max.set(minOf(m_max.x, other.m_max.x), minOf(m_max.y, other.m_max.y));
  return result->isValidExtents() ? kIntersectOk : kIntersectUnknown;
}

OdGeExtents2d::IntersectionStatus OdGeExtents2d::intersectWith(const OdGeExtents2d& other) const {
  const double b = odGeGlobalTolerance.pointTolerance();
  for (unsigned int i = 0; i < 2; ++i)
    if (m_max[i] < other.m_min[i] - b || m_min[i] > other.m_max[i] + b) return kIntersectNot;
  bool thisContains = true, otherContains = true;
  for (unsigned int i = 0; i < 2; ++i) {
    if (!(m_min[i] <= other.m_min[i] + b && m_max[i] >= other.m_max[i] - b)) thisContains = false;
    if (!(other.m_min[i] <= m_min[i] + b && other.m_max[i] >= m_max[i] - b)) otherContains = false;
  }
  if (thisContains) return kIntersectOpIn;
  if (otherContains) return kIntersectOpOut;
  return kIntersectOk;
}

bool OdGeExtents2d::isEqualTo(const OdGeExtents2d& other, const OdGeTolerance& tol) const {
  const bool va = isValidExtents(), vb = other.isValidExtents();
  if (!va || !vb) return va == vb;
  return m_min.isEqualTo(other.m_min, tol) && m_max.isEqualTo(other.m_max, tol);
}
