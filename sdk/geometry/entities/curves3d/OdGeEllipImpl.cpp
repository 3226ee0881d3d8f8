#include "sdk/geometry/entities/curves3d/internal/OdGeEllipImpl.h"

#include <algorithm>
#include <cmath>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/nurbs/OdGeEllipArcUtils.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/base/internal/OdGeIntersectKernels.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGePlaneImpl.h"

namespace {

// Normalises v unless its length is not above the threshold (then unchanged).
OdGeVector3d normalizedAbove(const OdGeVector3d& v, double threshold) {
  const double len = v.length();
  if (!(len > threshold)) return v;
  return v / len;
}

// Whether the angle a lies in [lo, hi] up to whole turns.
bool angleInRange(double a, double lo, double hi) {
  if (hi - lo >= kOdGe2Pi) return true;
  double d = std::fmod(a - lo, kOdGe2Pi);
  if (d < 0.0) d += kOdGe2Pi;
  return lo + d <= hi;
}

// Keeps t within whole turns of a window [c - pi, c + pi).
double windowReduce(double t, double c) {
  if (!std::isfinite(t) || !std::isfinite(c)) return t;
  return odGePeriodicReduce(t, c, kOdGe2Pi);
}

}  // namespace

OdGeExtents3d odGeEllipArcExtents(const OdGePoint3d& centre, const OdGeVector3d& majorAxis,
                                  const OdGeVector3d& minorAxis, double R, double r, double startAng, double endAng,
                                  const OdGeMatrix3d* matrix) {
  OdGePoint3d c = centre;
  OdGeVector3d u = majorAxis * R, v = minorAxis * r;
  if (matrix) {
    c.transformBy(*matrix);
    u.transformBy(*matrix);
    v.transformBy(*matrix);
  }
  OdGeExtents3d ext;
  auto pointAt = [&](double a) { return c + u * std::cos(a) + v * std::sin(a); };
  ext.addPoint(pointAt(startAng));
  ext.addPoint(pointAt(endAng));
  if (!std::isfinite(startAng) || !std::isfinite(endAng)) return ext;
  for (unsigned i = 0; i < 3; ++i) {
    // The coordinate u_i cos a + v_i sin a is extreme where tan a = v_i / u_i.
    const double a0 = std::atan2(v[i], u[i]);
    for (double a : {a0, a0 + kOdGePi})
      if (angleInRange(a, startAng, endAng)) ext.addPoint(pointAt(a));
  }
  return ext;
}

double odGeEllipAngleOf(double x, double y, double R, double r, double lo, double hi) {
  if (R > 0.0 && r > 0.0) return std::atan2(R * y, r * x);
  const double mid = (lo + hi) / 2.0;
  auto nearer = [&](double a1, double a2) {
    const double d1 = std::fabs(windowReduce(a1, mid) - mid), d2 = std::fabs(windowReduce(a2, mid) - mid);
    return d1 <= d2 ? a1 : a2;
  };
  if (R > 0.0) {
    // A segment along the major axis: x = R cos a.
    const double a = std::acos(std::clamp(x / R, -1.0, 1.0));
    return nearer(a, -a);
  }
  if (r > 0.0) {
    const double a = std::asin(std::clamp(y / r, -1.0, 1.0));
    return nearer(a, kOdGePi - a);
  }
  return 0.0;
}

template <class B>
double EllipImpl<B>::foldIntoRange(double t) const {
  const double s = m_startParam, e = m_endParam;
  if (!std::isfinite(t)) return t;
  if (t < s) {
    t = s - std::fmod(s - t, kOdGe2Pi);
    if (t < s) t += kOdGe2Pi;
  }
  if (t > e) {
    t = e + std::fmod(t - e, kOdGe2Pi);
    if (t > e) t -= kOdGe2Pi;
  }
  if (t < s && s - t > std::fabs(e - t - kOdGe2Pi)) t += kOdGe2Pi;
  return t;
}

template <class B>
void EllipImpl<B>::setArc(const OdGePoint3d& centre, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                          double majorRad, double minorRad, double startAng, double endAng, bool keepSigns) {
  m_center = centre;
  OdGeVector3d ma = majorAxis, mi = minorAxis;
  if (!keepSigns) {
    if (majorRad < 0.0) ma = -ma;
    if (minorRad < 0.0) mi = -mi;
    majorRad = std::fabs(majorRad);
    minorRad = std::fabs(minorRad);
  }
  m_majorAxis = normalizedAbove(ma, 1e-12);
  m_minorAxis = normalizedAbove(mi, 1e-12);
  m_minorRadius = minorRad;
  setMajorRadius(majorRad);
  m_paramToAngle = 0.0;
  setAngles(startAng, endAng);
}

template <class B>
void EllipImpl<B>::setAngles(double start, double end) {
  if (start > end && std::isfinite(start) && std::isfinite(end)) {
    const double q = (start - end) / kOdGe2Pi;
    const double k = std::trunc(q);
    end += (q == k ? k : k + 1.0) * kOdGe2Pi;
  }
  m_startParam = start - m_paramToAngle;
  m_endParam = end - m_paramToAngle;
}

template <class B>
void EllipImpl<B>::setAxes(const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis) {
  m_majorAxis = normalizedAbove(majorAxis, 1e-12);
  m_minorAxis = normalizedAbove(minorAxis, 1e-12);
}

template <class B>
bool EllipImpl<B>::isEqualTo(const OdGeEntity3dImpl& other, const OdGeTolerance& tol) const {
  if (other.type() != this->type()) return false;
  const auto& o = static_cast<const EllipImpl&>(other);
  const double ev = tol.vectorTolerance(), ep = tol.pointTolerance();
  return m_center.isEqualTo(o.m_center, tol) && m_majorAxis.isEqualTo(o.m_majorAxis, tol) &&
         std::fabs(majorRadius() - o.majorRadius()) <= ev && m_minorAxis.isEqualTo(o.m_minorAxis, tol) &&
         std::fabs(m_minorRadius - o.m_minorRadius) <= ev && std::fabs(m_startParam - o.m_startParam) <= ep &&
         std::fabs(m_endParam - o.m_endParam) <= ep && std::fabs(m_paramToAngle - o.m_paramToAngle) <= ep;
}

template <class B>
EllipImpl<B>& EllipImpl<B>::transformBy(const OdGeMatrix3d& xfm) {
  const double R = majorRadius(), r = m_minorRadius;
  m_center.transformBy(xfm);
  OdGeVector3d ma = m_majorAxis * (R != 0.0 ? std::fabs(R) : 1.0);
  OdGeVector3d mi = m_minorAxis * (r != 0.0 ? std::fabs(r) : 1.0);
  ma.transformBy(xfm);
  mi.transformBy(xfm);
  m_majorAxis = ma;
  m_minorAxis = mi;
  if (R != 0.0) {
    const double len = ma.length();
    m_majorAxis = normalizedAbove(ma, 1e-300);
    setMajorRadius(len);
  }
  if (r != 0.0) {
    const double len = mi.length();
    m_minorAxis = normalizedAbove(mi, 1e-300);
    m_minorRadius = len;
  }
  return *this;
}

template <class B>
EllipImpl<B>& EllipImpl<B>::translateBy(const OdGeVector3d& v) {
  m_center += v;
  return *this;
}

template <class B>
void EllipImpl<B>::getIntervalWithEndPoints(OdGeInterval& range, OdGePoint3d& startPoint, OdGePoint3d& endPoint) const {
  getInterval(range);
  hasStartPoint(startPoint);
  hasEndPoint(endPoint);
}

template <class B>
void EllipImpl<B>::getInterval(OdGeInterval& range) const {
  range.set(m_startParam, m_endParam);
  range.setTolerance(1e-12);
}

template <class B>
EllipImpl<B>& EllipImpl<B>::reverseParam() {
  m_majorAxis = -m_majorAxis;
  double p = kOdGePi - m_startParam - m_endParam - m_paramToAngle;
  if (std::isfinite(p) && (p > kOdGePi || p < -kOdGePi)) {
    // Into [-pi, pi] by whole turns, without a loop whose steps could vanish.
    p = std::remainder(p, kOdGe2Pi);
  }
  m_paramToAngle = p;
  return *this;
}

template <class B>
bool EllipImpl<B>::setInterval(const OdGeInterval& range) {
  if (!range.isBoundedBelow() || !range.isBoundedAbove()) return false;
  double s = range.lowerBound(), e = range.upperBound();
  if (!std::isfinite(s) || !std::isfinite(e)) return false;
  if (s > e) {
    // The end is raised by whole turns until it is not below the start.
    e += std::ceil((s - e) / kOdGe2Pi) * kOdGe2Pi;
    for (int i = 0; i < 2 && s > e; ++i) e += kOdGe2Pi;
    if (s > e) return false;  // beyond the precision of whole turns
  }
  m_startParam = s;
  m_endParam = e;
  return true;
}

template <class B>
EllipImpl<B>& EllipImpl<B>::setInterval() {
  m_startParam = 0.0;
  m_endParam = kOdGe2Pi;
  return *this;
}

template <class B>
bool EllipImpl<B>::isClosed(const OdGeTolerance& tol) const {
  return m_endParam - m_startParam >= kOdGe2Pi - tol.pointTolerance();
}

template <class B>
bool EllipImpl<B>::isPeriodic(double& period) const {
  period = kOdGe2Pi;
  return isClosed(odGeGlobalTolerance);
}

template <class B>
bool EllipImpl<B>::hasStartPoint(OdGePoint3d& point) const {
  point = this->evalPoint(m_startParam);
  return true;
}

template <class B>
bool EllipImpl<B>::hasEndPoint(OdGePoint3d& point) const {
  point = this->evalPoint(m_endParam);
  return true;
}

template <class B>
void EllipImpl<B>::evaluate(double param, int n, OdGeVector3d* values) const {
  if (!values) return;
  const double a = param + m_paramToAngle;
  const double s = std::sin(a), c = std::cos(a);
  const double cycle[4] = {s, c, -s, -c};
  const double R = majorRadius(), r = m_minorRadius;
  const int direct = std::min(n, 3);
  for (int i = 0; i <= direct; ++i)
    values[i] = m_majorAxis * (R * cycle[(i + 1) % 4]) + m_minorAxis * (r * cycle[i % 4]);
  for (int i = 4; i <= n; ++i) values[i] = values[i - 4];
  values[0] += m_center - OdGePoint3d::kOrigin;
}

template <class B>
double EllipImpl<B>::paramOfPoint(const OdGePoint3d& point, const OdGeTolerance& tol) const {
  const OdGeVector3d n = normal();
  const OdGeVector3d d = point - m_center;
  if (point.isEqualTo(m_center + n * d.dotProduct(n), tol)) return 0.0;
  const double a = odGeEllipAngleOf(d.dotProduct(m_majorAxis), d.dotProduct(m_minorAxis), majorRadius(), m_minorRadius,
                                    startAng(), endAng());
  return foldIntoRange(a - m_paramToAngle);
}

template <class B>
double EllipImpl<B>::paramOf(const OdGeEntity3d*, const OdGePoint3d& point, const OdGeTolerance& tol) const {
  return paramOfPoint(point, tol);
}

template <class B>
double EllipImpl<B>::paramOf(const OdGeEntity3d*, const OdGePoint3d& point, const OdGeInterval* range,
                             const OdGeTolerance& tol) const {
  OdGeInterval own;
  if (!range) {
    getInterval(own);
    range = &own;
  }
  double t = paramOfPoint(point, tol);
  t = windowReduce(t, (range->lowerBound() + range->upperBound()) / 2.0);
  if (range->isBoundedAbove() && t >= range->upperBound()) t = range->upperBound();
  if (range->isBoundedBelow() && t <= range->lowerBound()) t = range->lowerBound();
  return t;
}

template <class B>
bool EllipImpl<B>::isOnReturningParam(const OdGePoint3d& point, double& param, const OdGeTolerance& tol) const {
  OdGeInterval range;
  getInterval(range);
  const double t = paramOfPoint(point, tol);
  param = t;
  if (t >= range.lowerBound() - 1e-12 && t <= range.upperBound() + 1e-12) {
    OdGeTolerance t2 = tol;
    const double floor = m_minorRadius * 8.881784197001252e-16;
    if (floor > t2.pointTolerance()) t2.setPointTolerance(floor);
    return this->evalPoint(t).isEqualTo(point, t2);
  }
  OdGePoint3d p;
  hasStartPoint(p);
  if (p.distanceTo(point) < tol.pointTolerance()) return true;
  hasEndPoint(p);
  return p.distanceTo(point) < tol.pointTolerance();
}

template <class B>
bool EllipImpl<B>::isOnPoint(const OdGePoint3d& point, const OdGeTolerance& tol) const {
  double t = 0.0;
  return isOnReturningParam(point, t, tol);
}

template <class B>
bool EllipImpl<B>::isOnWithParam(const OdGeEntity3d*, const OdGePoint3d& point, double& param,
                                 const OdGeTolerance& tol) const {
  return isOnReturningParam(point, param, tol);
}

template <class B>
bool EllipImpl<B>::isOnAtParam(double param, const OdGeTolerance& tol) const {
  double t = windowReduce(param, (m_startParam + m_endParam) / 2.0);
  if (std::isfinite(t)) {
    // Each adjustment is at most a turn or two after the window reduction.
    double raised = t;
    for (int i = 0; i < 4 && raised < m_startParam; ++i) raised += kOdGe2Pi;
    double lowered = t;
    for (int i = 0; i < 4 && lowered > m_endParam; ++i) lowered -= kOdGe2Pi;
    t = raised;
    if (lowered < m_startParam && raised > m_endParam)
      t = (m_startParam - lowered > raised - m_endParam) ? raised : lowered;
    else if (lowered >= m_startParam && lowered <= m_endParam)
      t = lowered;
  }
  return B::isOnAtParam(t, tol);
}

template <class B>
bool EllipImpl<B>::area(double fromParam, double toParam, double& value, const OdGeTolerance&) const {
  const double s = toParam - fromParam;
  if (!(s <= kOdGe2Pi && s >= -kOdGe2Pi)) return false;
  // The area between the arc and its chord; oblique axes span |M x N| per unit.
  value = (s - std::sin(s)) * 0.5 * majorRadius() * m_minorRadius * normal().length();
  return true;
}

template <class B>
bool EllipImpl<B>::isDegenerate(OdGe::EntityKind& kind, const OdGeTolerance& tol) const {
  const bool majorDeg = (m_center + m_majorAxis * majorRadius()).isEqualTo(m_center, tol);
  const bool minorDeg = (m_center + m_minorAxis * m_minorRadius).isEqualTo(m_center, tol);
  if ((majorDeg && minorDeg) || std::fabs(m_startParam - m_endParam) <= tol.pointTolerance()) {
    kind = OdGe::kPosition3d;
    return true;
  }
  if (majorDeg || minorDeg) {
    kind = OdGe::kLineSeg3d;
    return true;
  }
  return false;
}

template <class B>
void EllipImpl<B>::getSplitCurves(double t, OdGeCurve3dImpl*& piece1, OdGeCurve3dImpl*& piece2) const {
  piece1 = piece2 = nullptr;
  const double lo = m_startParam, hi = m_endParam;
  if (!std::isfinite(t) || std::fabs(t - lo) <= 1e-10 || std::fabs(t - hi) <= 1e-10) return;
  if (t < lo) {
    const double q = (lo - t) / kOdGe2Pi;
    const double k = std::trunc(q);
    t += (q == k ? k : k + 1.0) * kOdGe2Pi;
  } else if (t > hi) {
    const double q = (t - hi) / kOdGe2Pi;
    const double k = std::trunc(q);
    t -= (std::fabs(q - k) > 1e-10 ? k + 1.0 : k) * kOdGe2Pi;
  }
  if (!(std::min(lo, hi) < t && t < std::max(lo, hi))) return;
  auto* a = static_cast<EllipImpl*>(this->copy());
  auto* b = static_cast<EllipImpl*>(this->copy());
  if (!a || !b) {
    delete a;
    delete b;
    return;
  }
  a->m_endParam = t;
  b->m_startParam = t;
  piece1 = a;
  piece2 = b;
}

template <class B>
void EllipImpl<B>::appendByRecurrence(double from, double h, long long n, OdGePoint3dArray& points,
                                      OdGeDoubleArray* params) const {
  const OdGeVector3d u = m_majorAxis * majorRadius(), v = m_minorAxis * m_minorRadius;
  const double ch = std::cos(h), sh = std::sin(h);
  const double a0 = from + m_paramToAngle;
  double c = std::cos(a0), s = std::sin(a0);
  points.reserve(points.size() + static_cast<OdUInt32>(n + 1));
  if (params) params->reserve(params->size() + static_cast<OdUInt32>(n + 1));
  double t = from;
  for (long long k = 0; k <= n; ++k) {
    points.append(m_center + u * c + v * s);
    if (params) params->append(t);
    const double s2 = s * ch + c * sh;
    c = c * ch - s * sh;
    s = s2;
    t += h;
  }
}

template <class B>
void EllipImpl<B>::appendSamplePoints(double from, double to, double deviation, OdGePoint3dArray& points,
                                      OdGeDoubleArray* params) const {
  const double sweep = to - from;
  if (!std::isfinite(sweep) || !std::isfinite(from)) return;
  const double R = majorRadius(), r = m_minorRadius;
  const double d = std::max(R, r);
  if (std::isnan(deviation)) deviation = 0.0;
  if (deviation < 0.0 || deviation > 2.0 * d) deviation = 0.5 * d;
  double n;
  if (!(std::fabs(d) > 1e-10)) {
    n = 32.0;
  } else {
    const double v = deviation / d;
    double step;
    if (v <= 0.0)
      step = kOdGePi / 16.0;
    else if (v < 5e-6)
      step = kOdGe2Pi / 1000.0;
    else if (1.0 - v <= -1.0)
      step = kOdGePi / 2.0;
    else
      step = std::min(kOdGePi / 4.0, 2.0 * std::acos(1.0 - v));
    if (!(step > 1e-10)) {
      n = 32.0;
    } else {
      // Clamped as a double before any conversion to an integer.
      n = std::min(std::floor(std::fabs(sweep) / step) + 1.0, 1500.0);
    }
  }
  const long long count = static_cast<long long>(n);
  appendByRecurrence(from, sweep / static_cast<double>(count), count, points, params);
}

template <class B>
OdGeExtents3d EllipImpl<B>::getExactExtents() const {
  const double R = majorRadius(), r = m_minorRadius;
  const bool zeroR = m_majorAxis.lengthSqrd() == 0.0 || std::fabs(R) <= 1e-10;
  const bool zeroRr = m_minorAxis.lengthSqrd() == 0.0 || std::fabs(r) <= 1e-10;
  OdGeExtents3d ext;
  if (zeroR && zeroRr) {
    ext.set(m_center, m_center);
    return ext;
  }
  OdGeDoubleArray cand;
  auto addIfIn = [&](double p) {
    // Candidates are parameters of the whole ellipse; those outside the arc's
    // range are brought in by whole turns and kept only when they fall in it.
    const double f = foldIntoRange(p);
    if (f >= m_startParam && f <= m_endParam) cand.append(f);
  };
  const double sweep = std::fabs(m_endParam - m_startParam);
  if (zeroR) {
    addIfIn(kOdGePi / 2.0 - m_paramToAngle);
    addIfIn(-kOdGePi / 2.0 - m_paramToAngle);
  } else if (zeroRr) {
    addIfIn(-m_paramToAngle);
    addIfIn(kOdGePi - m_paramToAngle);
  } else {
    const OdGeVector3d u = m_majorAxis * R, v = m_minorAxis * r;
    for (unsigned i = 0; i < 3; ++i) {
      const double a0 = std::atan2(v[i], u[i]);
      addIfIn(a0 - m_paramToAngle);
      addIfIn(a0 + kOdGePi - m_paramToAngle);
    }
  }
  if (sweep < kOdGe2Pi || zeroR || zeroRr) {
    cand.append(m_startParam);
    cand.append(m_endParam);
  }
  std::sort(cand.begin(), cand.end());
  for (double p : cand) {
    const OdGePoint3d pt = this->evalPoint(p);
    if (!ext.isValidExtents())
      ext.set(pt, pt);
    else
      ext.addPoint(pt);
  }
  return ext;
}

template <class B>
OdGeExtents3d& EllipImpl<B>::getGeomExtents(OdGeExtents3d& extents, const OdGeInterval& range,
                                            const OdGeMatrix3d* matrix) const {
  extents = OdGeExtents3d();
  OdGeInterval req = range;
  if (req.isBounded() && req.lowerBound() > req.upperBound()) req.set(req.upperBound(), req.lowerBound());
  if (req == OdGeInterval()) getInterval(req);
  if (!req.isBoundedBelow() || !req.isBoundedAbove()) getInterval(req);
  const double len = req.upperBound() - req.lowerBound();
  double s = foldIntoRange(req.lowerBound());
  if (std::fabs(s - m_endParam) <= 1e-13 && len > 1e-13) s -= kOdGe2Pi;
  OdGeMatrix3d inv;
  const OdGeMatrix3d* pm = nullptr;
  if (matrix) {
    if (!matrix->inverseWithTolerance(inv, 0.0)) {
      odGeErrorFunc(eDegenerateGeometry);
      return extents;
    }
    pm = &inv;
  }
  extents = odGeEllipArcExtents(m_center, m_majorAxis, m_minorAxis, majorRadius(), m_minorRadius, s + m_paramToAngle,
                                s + len + m_paramToAngle, pm);
  return extents;
}

template <class B>
OdGeBoundBlock3dImpl& EllipImpl<B>::orthoBoundBlockInRange(OdGeBoundBlock3dImpl& block,
                                                           const OdGeInterval& range) const {
  OdGeExtents3d ext;
  getGeomExtents(ext, range, nullptr);
  block.setFromCorners(ext.minPoint(), ext.maxPoint());
  block.swell(1e-8);
  return block;
}

template <class B>
OdGeBoundBlock3dImpl& EllipImpl<B>::boundBlockInRange(OdGeBoundBlock3dImpl& block, const OdGeInterval& range) const {
  if (!range.isBoundedBelow() || !range.isBoundedAbove()) throw OdError(eInfinite);
  const OdGePoint3d& C = m_center;
  const OdGeVector3d& M = m_majorAxis;
  const OdGeVector3d& N = m_minorAxis;
  const double R = majorRadius(), r = m_minorRadius;
  const OdGeVector3d n = M.crossProduct(N);
  const double lo = range.lowerBound(), hi = range.upperBound();
  if (!M.isPerpendicularTo(N)) {
    // Oblique axes: the same curve on principal axes.
    OdGeEllipArcData data;
    data.centre = C;
    data.majorAxis = M;
    data.minorAxis = N;
    data.majorRadius = std::fabs(R);
    data.minorRadius = std::fabs(r);
    data.startParam = m_startParam;
    data.endParam = m_endParam;
    data.baseAngle = m_paramToAngle;
    if (odGeOrthogonalizeEllipAxes(data) != 0) {
      odGeErrorFunc(eDegenerateGeometry);
      return block;
    }
    // The range's end points are found again as angles on the principal axes
    // (angles on oblique axes are not a shift of those).
    const OdGeVector3d M2 = data.majorAxis, N2 = data.minorAxis;
    const double R2 = data.majorRadius, r2 = data.minorRadius;
    if (!M2.isPerpendicularTo(N2)) {
      orthoBoundBlockInRange(block, range);
      block.setToBox(false);
      return block;
    }
    auto angleOnPrincipal = [&](double t) {
      const OdGeVector3d d = this->evalPoint(t) - C;
      return odGeEllipAngleOf(d.dotProduct(M2), d.dotProduct(N2), R2, r2, 0.0, kOdGe2Pi);
    };
    double a0 = angleOnPrincipal(lo), a1;
    if (hi - lo >= kOdGe2Pi - 1e-10) {
      a1 = a0 + kOdGe2Pi;
    } else {
      a1 = angleOnPrincipal(hi);
      // The turn keeps the orientation, so the sweep keeps its sign.
      if (hi > lo) {
        while (a1 <= a0) a1 += kOdGe2Pi;
        if (a1 - a0 > kOdGe2Pi) a1 -= kOdGe2Pi;
      } else {
        a1 = a0;
      }
    }
    struct Aux : public EllipImpl<B> {
      double R = 0.0;
      double majorRadius() const override { return R; }
      void setMajorRadius(double v) override { R = v; }
    } aux;
    aux.m_center = C;
    aux.m_majorAxis = M2;
    aux.m_minorAxis = N2;
    aux.R = R2;
    aux.m_minorRadius = r2;
    aux.m_paramToAngle = 0.0;
    aux.m_startParam = a0;
    aux.m_endParam = a1;
    OdGeInterval auxRange(a0, a1);
    return aux.boundBlockInRange(block, auxRange);
  }
  if (hi - lo >= kOdGe2Pi - 1e-10) {
    const OdGePoint3d base = C - M * R - N * r - (M + N + n) * 1e-8;
    block.setFromBaseAndSides(base, M * (2.0 * (R + 1e-8)), N * (2.0 * (r + 1e-8)), n * 2e-8);
    return block;
  }
  double a0 = lo + m_paramToAngle, a1 = hi + m_paramToAngle;
  if (a0 > a1) std::swap(a0, a1);
  const OdGePoint3d S = C + M * (R * std::cos(a0)) + N * (r * std::sin(a0));
  const OdGePoint3d E = C + M * (R * std::cos(a1)) + N * (r * std::sin(a1));
  const OdGeVector3d c = E - S;
  const double clen = c.length();
  // A zero sweep: the block is a small cube around the point.
  if (!(clen > 0.0)) {
    block.setFromCorners(S, S);
    block.swell(1e-8);
    block.setToBox(false);
    return block;
  }
  const OdGeVector3d D = c / clen;
  OdGePoint3d base;
  OdGeVector3d e1, e2, H;
  if (R != r) {
    H = normalizedAbove(c.crossProduct(n), 0.0);
    OdGeMatrix3d frame;
    frame.setCoordSystem(S, D, H, -n);
    OdGeMatrix3d inv;
    if (!frame.inverseWithTolerance(inv, 0.0)) {
      odGeErrorFunc(eDegenerateGeometry);
      return block;
    }
    const OdGeExtents3d ext = odGeEllipArcExtents(C, M, N, R, r, a0, a1, &inv);
    base = S + D * ext.minPoint().x + H * ext.minPoint().y;
    e1 = D * (ext.maxPoint().x - ext.minPoint().x);
    e2 = H * (ext.maxPoint().y - ext.minPoint().y);
  } else {
    const double sweep = a1 - a0;
    const OdGePoint3d m = S + c / 2.0;
    if (sweep < kOdGePi - 1e-10) {
      const OdGeVector3d mc = m - C;
      H = normalizedAbove(mc, 0.0);
      base = S;
      e1 = c;
      e2 = H * (r - mc.length());
    } else if (sweep > kOdGePi + 1e-10) {
      const OdGeVector3d cm = C - m;
      H = normalizedAbove(cm, 0.0);
      base = S - D * (r - clen / 2.0);
      e1 = D * (2.0 * r);
      e2 = H * (r + cm.length());
    } else {
      e2 = (E - C).crossProduct(n);
      H = normalizedAbove(e2, 0.0);
      base = S;
      e1 = c;
    }
  }
  base += -D * 1e-8 - H * 1e-8 + n * 1e-8;
  e1 += D * 2e-8;
  e2 += H * 2e-8;
  block.setFromBaseAndSides(base, e1, e2, n * -2e-8);
  return block;
}

template <class B>
bool EllipImpl<B>::intersectWithLinear(const OdGeLinearEnt3dImpl& line, double ratio, int& count, OdGePoint3d& p1,
                                       OdGePoint3d& p2, const OdGeTolerance& tol) const {
  count = 0;
  OdGeVector3d values[2];
  line.evaluate(0.0, 1, values);
  const OdGePoint3d linePoint = OdGePoint3d::kOrigin + values[0];
  OdGeVector3d dir = values[1];
  const double dirLen = dir.length();
  if (dirLen > 0.0 && std::isfinite(dirLen)) dir /= dirLen;
  OdGePoint3d found[2];
  OdGePoint3d tangentPoint;
  bool tangent = false;
  int n = 0;
  odGeIntersectLineEllipse3d(linePoint, dir, m_center, m_majorAxis, m_minorAxis, majorRadius(), ratio, &tangentPoint,
                             tangent, found, n, tol);
  if (tangent) {
    found[0] = tangentPoint;
    n = 1;
  }
  OdGePoint3d kept[2];
  for (int i = 0; i < n && i < 2; ++i) {
    if (line.isOnCurve(nullptr, found[i], tol) && isOnPoint(found[i], tol)) kept[count++] = found[i];
  }
  if (count > 0) p1 = kept[0];
  if (count > 1) p2 = kept[1];
  return count > 0;
}

template <class B>
bool EllipImpl<B>::closestToLinearInPlane(const OdGeLinearEnt3dImpl& line, double& thisParam, double& lineParam,
                                          const OdGeTolerance& tol) const {
  const double e = tol.pointTolerance();
  const double R = majorRadius(), r = m_minorRadius;
  OdGeVector3d values[2];
  line.evaluate(0.0, 1, values);
  const OdGePoint3d p0 = OdGePoint3d::kOrigin + values[0];
  const OdGeVector3d D = values[1];
  const OdGeVector3d n = m_majorAxis.crossProduct(m_minorAxis);
  if (std::fabs(D.dotProduct(n)) > e || !(R > e) || !(r > e)) return false;
  const double a = D.dotProduct(m_majorAxis), b = D.dotProduct(m_minorAxis);
  const double s = std::sqrt((b / (r * r)) * (b / (r * r)) / (R * R) + (a / (R * R)) * (a / (R * R)) / (r * r));
  if (!(s > 0.0) || !std::isfinite(s)) return false;
  const double I = -(b / (r * r)) / s, J = (a / (R * R)) / s;
  const OdGeVector3d v = m_majorAxis * I + m_minorAxis * J;
  const OdGeVector3d pc = p0 - m_center;
  double U = 0.0, w = 0.0;
  odGeSolve2x2(I, a, J, b, pc.dotProduct(m_majorAxis), pc.dotProduct(m_minorAxis), U, w);
  if (!std::isfinite(U) || !std::isfinite(w)) return false;
  if (U > 1.0 + e) U = 1.0;
  if (U < -1.0 - e) U = -1.0;
  OdGeInterval ownRange, lineRange;
  this->getInterval(ownRange);
  line.getInterval(lineRange);
  if (U == 1.0 || U == -1.0) {
    const OdGePoint3d cand = m_center + v * U;
    const double t1 = paramOfPoint(cand, tol);
    if (ownRange.contains(t1)) {
      const double t2 = line.paramOf(nullptr, cand, tol);
      if (lineRange.contains(t2)) {
        thisParam = t1;
        lineParam = t2;
        return true;
      }
    }
  } else {
    const double rad = (R * R * r * r - U * U * (I * I * r * r + J * J * R * R)) / (a * a * r * r + b * b * R * R);
    if (rad >= 0.0) {
      const double h = std::sqrt(rad);
      const double xs[2] = {-h, h};
      for (double x : xs) {
        const OdGePoint3d cand = m_center + v * U + D * x;
        const double t1 = paramOfPoint(cand, tol);
        const double t2 = x - w;
        if (ownRange.contains(t1) && lineRange.contains(t2)) {
          thisParam = t1;
          lineParam = t2;
          return true;
        }
      }
    }
  }
  OdGePoint3d end1, end2;
  odGeClosestEndPointPair(*this, line, end1, end2, thisParam, lineParam, tol);
  return true;
}

template <class B>
bool EllipImpl<B>::isPlanar(OdGePlaneImpl& plane, const OdGeTolerance&) const {
  plane.set(m_center, m_majorAxis, m_minorAxis);
  return true;
}

template class EllipImpl<OdGeCurve3dImpl>;
