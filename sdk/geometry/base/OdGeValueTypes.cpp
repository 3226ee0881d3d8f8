// Points, vectors, tolerances and their process-wide constants.
#include <cmath>

#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/base/OdGeMatrix2d.h"
#include "sdk/geometry/base/OdGeMatrix3d.h"
#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/base/OdGePoint3d.h"

OdGeTolerance odGeGlobalTolerance(1e-10, 1e-10);

const OdGeVector3d OdGeVector3d::kIdentity(0.0, 0.0, 0.0);
const OdGeVector3d OdGeVector3d::kXAxis(1.0, 0.0, 0.0);
const OdGeVector3d OdGeVector3d::kYAxis(0.0, 1.0, 0.0);
const OdGeVector3d OdGeVector3d::kZAxis(0.0, 0.0, 1.0);
const OdGePoint3d OdGePoint3d::kOrigin(0.0, 0.0, 0.0);
const OdGeVector2d OdGeVector2d::kIdentity(0.0, 0.0);
const OdGeVector2d OdGeVector2d::kXAxis(1.0, 0.0);
const OdGeVector2d OdGeVector2d::kYAxis(0.0, 1.0);
const OdGePoint2d OdGePoint2d::kOrigin(0.0, 0.0);
const OdGeScale3d OdGeScale3d::kIdentity(1.0, 1.0, 1.0);

OdGeOrthoVectorFuncPtr odGeOrthoVectorFunc = odGeDefaultOrthoVector;

namespace {
const double kTwoPi = 6.283185307179586476925286766559;
// 2^-52: rotations by smaller angles change nothing.
const double kMinRotation = 2.220446049250313e-16;
const double kMaxRotation = 1e10;
}  // namespace

// ---------------------------------------------------------------- lengths

double odGeScaledLength3d(double x, double y, double z) {
  const double ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
  if (std::isnan(ax) || std::isnan(ay) || std::isnan(az)) return std::nan("");
  if (std::isinf(ax) || std::isinf(ay) || std::isinf(az)) return HUGE_VAL;
  double m = ax;
  if (ay > m) m = ay;
  if (az > m) m = az;
  if (m == 0.0) return 0.0;
  const double sx = x / m, sy = y / m, sz = z / m;
  return m * std::sqrt(sx * sx + sy * sy + sz * sz);
}

double odGeScaledLength2d(double x, double y) {
  const double ax = std::fabs(x), ay = std::fabs(y);
  if (std::isnan(ax) || std::isnan(ay)) return std::nan("");
  if (std::isinf(ax) || std::isinf(ay)) return HUGE_VAL;
  const double m = ay > ax ? ay : ax;
  if (m == 0.0) return 0.0;
  const double sx = x / m, sy = y / m;
  return m * std::sqrt(sx * sx + sy * sy);
}

// ---------------------------------------------------------------- OdGeVector3d

double OdGeVector3d::length() const {
  const double s = x * x + y * y + z * z;
  if (s <= 1e300) return std::sqrt(s);
  return odGeScaledLength3d(x, y, z);
}

bool OdGeVector3d::isZeroLength(const OdGeTolerance& tol) const {
  const double t = tol.vectorTolerance();
  return x * x + y * y + z * z <= t * t;
}

bool OdGeVector3d::isEqualTo(const OdGeVector3d& v, const OdGeTolerance& tol) const {
  const double t = tol.vectorTolerance();
  return std::fabs(x - v.x) <= t && std::fabs(y - v.y) <= t && std::fabs(z - v.z) <= t;
}

OdGeVector3d OdGeVector3d::normal(const OdGeTolerance& tol) const {
  OdGeVector3d v(*this);
  v.normalize(tol);
  return v;
}

OdGeVector3d& OdGeVector3d::normalize(const OdGeTolerance& tol) {
  int status = 0;
  normalizeGetStatus(tol, status);
  if (status != 0) odGeErrorFunc(eInvalidInput);
  return *this;
}

OdGeVector3d& OdGeVector3d::normalizeGetStatus(const OdGeTolerance& tol, int& status) {
  const double len = length();
  if (len > tol.vectorTolerance()) {
    const double r = 1.0 / len;
    x *= r;
    y *= r;
    z *= r;
    status = 0;
  } else {
    status = 1;
  }
  return *this;
}

double OdGeVector3d::normalizeGetLength(double limit) {
  const double len = length();
  if (limit < len) {
    const double r = 1.0 / len;
    x *= r;
    y *= r;
    z *= r;
    return len;
  }
  return 0.0;
}

OdGeVector3d& OdGeVector3d::setLength(double len) {
  const double cur = length();
  if (cur > 1e-300) {
    const double r = 1.0 / cur;
    x *= r;
    y *= r;
    z *= r;
  }
  x *= len;
  y *= len;
  z *= len;
  return *this;
}

unsigned int OdGeVector3d::largestElement() const {
  const double ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
  if (ax > ay) return ax > az ? 0 : 2;
  return ay > az ? 1 : 2;
}

OdGeVector3d OdGeVector3d::crossProduct(const OdGeVector3d& a, const OdGeVector3d& b, bool negate) {
  OdGeVector3d r = a.crossProduct(b);
  return negate ? -r : r;
}

double OdGeVector3d::angleTo(const OdGeVector3d& v) const {
  OdGeVector3d a(*this), b(v);
  const double la = a.normalizeGetLength(1e-300);
  if (std::fabs(la) <= 1e-10) return 0.0;
  const double lb = b.normalizeGetLength(1e-300);
  if (std::fabs(lb) <= 1e-10) return 0.0;
  return std::atan2(a.crossProduct(b).length(), a.dotProduct(b));
}

double OdGeVector3d::angleToRef(const OdGeVector3d& v, const OdGeVector3d& ref) const {
  const double s = crossProduct(v).dotProduct(ref);
  if (s < -1e-10) return kTwoPi - angleTo(v);
  return angleTo(v);
}

bool OdGeVector3d::isPerpendicularTo(const OdGeVector3d& v, const OdGeTolerance& tol) const {
  const double t = tol.vectorTolerance();
  const double la = length();
  if (la <= t) return true;
  const double lb = v.length();
  if (lb <= t) return true;
  return std::fabs((*this / la).dotProduct(v / lb)) <= t;
}

bool odGeVectorsAlign(const OdGeVector3d& a0, const OdGeVector3d& b0, const OdGeTolerance& tol, bool allowOpposite,
                      int& status) {
  OdGeVector3d a(a0), b(b0);
  const double la = a.length(), lb = b.length();
  const double t = tol.vectorTolerance();
  if (la <= t) {
    status = 1;
    return lb <= t;
  }
  if (lb <= t) {
    status = 2;
    return false;
  }
  a /= la;
  b /= lb;
  status = 0;
  if (std::fabs(a.x - b.x) <= t && std::fabs(a.y - b.y) <= t && std::fabs(a.z - b.z) <= t) return true;
  if (allowOpposite && std::fabs(a.x + b.x) <= t && std::fabs(a.y + b.y) <= t && std::fabs(a.z + b.z) <= t) return true;
  return false;
}

bool OdGeVector3d::isCodirectionalTo(const OdGeVector3d& v, const OdGeTolerance& tol) const {
  int status = 0;
  return odGeVectorsAlign(*this, v, tol, false, status);
}

bool OdGeVector3d::isCodirectionalTo(const OdGeVector3d& v, const OdGeTolerance& tol, int& status) const {
  return odGeVectorsAlign(*this, v, tol, false, status);
}

bool OdGeVector3d::isParallelTo(const OdGeVector3d& v, const OdGeTolerance& tol) const {
  int status = 0;
  return odGeVectorsAlign(*this, v, tol, true, status);
}

bool OdGeVector3d::isParallelTo(const OdGeVector3d& v, const OdGeTolerance& tol, int& status) const {
  return odGeVectorsAlign(*this, v, tol, true, status);
}

OdGeVector3d OdGeVector3d::orthoProject(const OdGeVector3d& planeNormal) const {
  // normal() reports a too-short normal and, if the callback returns, hands
  // back the unnormalised copy, which is then used.
  const OdGeVector3d n = planeNormal.normal(odGeGlobalTolerance);
  return *this - n * dotProduct(n);
}

void odGeDefaultOrthoVector(const OdGeVector3d& v, OdGeVector3d& out) {
  const OdGeVector3d n = v.normal(odGeGlobalTolerance);
  const double limit = 1.0 / 64.0;
  if (std::fabs(n.x) < limit && std::fabs(n.y) < limit)
    out.set(n.z, 0.0, -n.x);  // world Y × n
  else
    out.set(-n.y, n.x, 0.0);  // world Z × n
  out.normalize(odGeGlobalTolerance);
}

OdGeVector3d OdGeVector3d::perpVector() const {
  OdGeVector3d out;
  odGeOrthoVectorFunc(*this, out);
  return out;
}

OdGeVector3d& OdGeVector3d::rotateBy(double angle, const OdGeVector3d& axis) {
  const double a = std::fabs(angle);
  if (a < kMinRotation) return *this;
  if (!(a <= kMaxRotation)) {  // also refuses NaN
    odGeErrorFunc(eInvalidInput);
    return *this;
  }
  const OdGeVector3d k = axis.normal(odGeGlobalTolerance);
  const double c = std::cos(angle), s = std::sin(angle);
  const OdGeVector3d v(*this);
  *this = v * c + k.crossProduct(v) * s + k * (k.dotProduct(v) * (1.0 - c));
  return *this;
}

OdGeVector3d& OdGeVector3d::transformBy(const OdGeMatrix3d& m) {
  *this = odGeMatrixTimesVector3d(m, *this);
  return *this;
}

OdGeVector3d& OdGeVector3d::setToProduct(const OdGeMatrix3d& m, const OdGeVector3d& v) {
  *this = odGeMatrixTimesVector3d(m, v);
  return *this;
}

OdGeVector3d OdGeVector3d::project(const OdGeVector3d& planeNormal, const OdGeVector3d& direction) const {
  bool inPlane = false;
  OdGePoint3d result;
  if (!odGeIntersectLinePlane(OdGePoint3d::kOrigin, planeNormal, OdGePoint3d(x, y, z), direction, inPlane, result,
                              odGeGlobalTolerance) ||
      inPlane) {
    odGeErrorFunc(eInvalidAxis);
    return OdGeVector3d();
  }
  return result.asVector();
}

// ---------------------------------------------------------------- OdGePoint3d

OdGePoint3d& OdGePoint3d::set(const OdGePoint2d& p, double zz) {
  x = p.x;
  y = p.y;
  z = zz;
  return *this;
}

bool OdGePoint3d::isEqualTo(const OdGePoint3d& p, const OdGeTolerance& tol) const {
  const double t = tol.pointTolerance();
  const double dx = x - p.x, dy = y - p.y, dz = z - p.z;
  return dx * dx + dy * dy + dz * dz <= t * t;
}

OdGePoint3d odGeMatrixTimesPoint3d(const OdGeMatrix3d& m, const OdGePoint3d& p) {
  const double w = m.entry[3][0] * p.x + m.entry[3][1] * p.y + m.entry[3][2] * p.z + m.entry[3][3];
  return OdGePoint3d((m.entry[0][0] * p.x + m.entry[0][1] * p.y + m.entry[0][2] * p.z + m.entry[0][3]) / w,
                     (m.entry[1][0] * p.x + m.entry[1][1] * p.y + m.entry[1][2] * p.z + m.entry[1][3]) / w,
                     (m.entry[2][0] * p.x + m.entry[2][1] * p.y + m.entry[2][2] * p.z + m.entry[2][3]) / w);
}

OdGeVector3d odGeMatrixTimesVector3d(const OdGeMatrix3d& m, const OdGeVector3d& v) {
  return OdGeVector3d(m.entry[0][0] * v.x + m.entry[0][1] * v.y + m.entry[0][2] * v.z,
                      m.entry[1][0] * v.x + m.entry[1][1] * v.y + m.entry[1][2] * v.z,
                      m.entry[2][0] * v.x + m.entry[2][1] * v.y + m.entry[2][2] * v.z);
}

OdGePoint3d& OdGePoint3d::transformBy(const OdGeMatrix3d& m) {
  *this = odGeMatrixTimesPoint3d(m, *this);
  return *this;
}

OdGePoint3d& OdGePoint3d::setToProduct(const OdGeMatrix3d& m, const OdGePoint3d& p) {
  *this = odGeMatrixTimesPoint3d(m, p);
  return *this;
}

OdGePoint3d& OdGePoint3d::rotateBy(double angle, const OdGeVector3d& axis, const OdGePoint3d& centre) {
  return transformBy(OdGeMatrix3d::rotation(angle, axis, centre));
}

OdGePoint3d& OdGePoint3d::scaleBy(double factor, const OdGePoint3d& centre) {
  x = (x - centre.x) * factor + centre.x;
  y = (y - centre.y) * factor + centre.y;
  z = (z - centre.z) * factor + centre.z;
  return *this;
}

bool odGeIntersectLinePlane(const OdGePoint3d& planePoint, const OdGeVector3d& planeNormal,
                            const OdGePoint3d& linePoint, const OdGeVector3d& lineDirection, bool& inPlane,
                            OdGePoint3d& result, const OdGeTolerance& tol) {
  const double s = lineDirection.dotProduct(planeNormal);
  const double h = (planePoint - linePoint).dotProduct(planeNormal);
  // Parallel, not a number, or exactly parallel under a zero tolerance (no division by zero).
  if (!(std::fabs(s) >= tol.vectorTolerance()) || s == 0.0) {
    inPlane = tol.pointTolerance() >= std::fabs(h);
    return inPlane;
  }
  inPlane = false;
  result = linePoint + lineDirection * (h / s);
  return true;
}

OdGePoint3d odGeProjectPointAlong(const OdGePoint3d& p, const OdGePoint3d& planePoint, const OdGeVector3d& planeNormal,
                                  const OdGeVector3d& direction) {
  OdGePoint3d result;
  if (planeNormal.isPerpendicularTo(direction, odGeGlobalTolerance)) {
    odGeErrorFunc(eInvalidAxis);
    return OdGePoint3d();
  }
  bool inPlane = false;
  if (!odGeIntersectLinePlane(planePoint, planeNormal, p, direction, inPlane, result, odGeGlobalTolerance) || inPlane) {
    odGeErrorFunc(eInvalidAxis);
    return OdGePoint3d();
  }
  return result;
}

// ---------------------------------------------------------------- OdGeVector2d

double OdGeVector2d::length() const {
  const double s = x * x + y * y;
  if (s <= 1e300) return std::sqrt(s);
  return odGeScaledLength2d(x, y);
}

bool OdGeVector2d::isZeroLength(const OdGeTolerance& tol) const {
  const double t = tol.vectorTolerance();
  return t * t >= x * x + y * y;
}

bool OdGeVector2d::isEqualTo(const OdGeVector2d& v, const OdGeTolerance& tol) const {
  return (*this - v).length() <= tol.vectorTolerance();
}

bool OdGeVector2d::isPerpendicularTo(const OdGeVector2d& v, const OdGeTolerance& tol) const {
  return std::fabs(x * v.x + y * v.y) <= tol.vectorTolerance();
}

bool OdGeVector2d::isCodirectionalTo(const OdGeVector2d& v, const OdGeTolerance& tol) const {
  const OdGeVector2d a = normal(tol), b = v.normal(tol);
  return (a - b).length() <= tol.vectorTolerance();
}

bool OdGeVector2d::isParallelTo(const OdGeVector2d& v, const OdGeTolerance& tol) const {
  const double t = tol.vectorTolerance();
  if (t * t >= x * x + y * y && t * t >= v.x * v.x + v.y * v.y) return true;
  const OdGeVector2d a = normal(tol), b = v.normal(tol);
  return (a - b).length() <= t || (a + b).length() <= t;
}

bool OdGeVector2d::isParallelTo(const OdGeVector2d& v, const OdGeTolerance& tol, int& status) const {
  if (isZeroLength(tol)) {
    status = 1;
    return false;
  }
  if (v.isZeroLength(tol)) {
    status = 2;
    return false;
  }
  status = 0;
  return isParallelTo(v, tol);
}

OdGeVector2d OdGeVector2d::normal(const OdGeTolerance& tol) const {
  OdGeVector2d v(*this);
  v.normalize(tol);
  return v;
}

OdGeVector2d& OdGeVector2d::normalize(const OdGeTolerance& tol) {
  int status = 0;
  normalizeGetStatus(tol, status);
  if (status != 0) odGeErrorFunc(eInvalidInput);
  return *this;
}

OdGeVector2d& OdGeVector2d::normalizeGetStatus(const OdGeTolerance& tol, int& status) {
  const double len = length();
  if (len > tol.vectorTolerance()) {
    const double r = 1.0 / len;
    x *= r;
    y *= r;
    status = 0;
  } else {
    status = 1;
  }
  return *this;
}

double OdGeVector2d::normalizeGetLength(double minLength) {
  const double len = length();
  if (minLength < len) {
    const double r = 1.0 / len;
    x *= r;
    y *= r;
    return len;
  }
  return 0.0;
}

double OdGeVector2d::angle() const {
  double a = std::atan2(y, x);
  if (a < 0.0) a += kTwoPi;
  return a;
}

double OdGeVector2d::angleTo(const OdGeVector2d& v) const {
  OdGeVector2d u(*this), w(v);
  double lu = u.length(), lw = w.length();
  if (lu > 1e-300)
    u /= lu;
  else
    lu = 0.0;
  if (lw > 1e-300)
    w /= lw;
  else
    lw = 0.0;
  if (std::fabs(lu) <= 1e-10 || std::fabs(lw) <= 1e-10) return 0.0;
  return std::atan2(std::fabs(u.x * w.y - u.y * w.x), u.x * w.x + u.y * w.y);
}

OdGeVector2d& OdGeVector2d::rotateBy(double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  const double xx = x * c - y * s;
  y = x * s + y * c;
  x = xx;
  return *this;
}

OdGeVector2d& OdGeVector2d::transformBy(const OdGeMatrix2d& m) {
  *this = odGeMatrix2dTimesVector2d(m, *this);
  return *this;
}

OdGeVector2d odGeMatrix2dTimesVector2d(const OdGeMatrix2d& m, const OdGeVector2d& v) {
  return OdGeVector2d(m.entry[0][0] * v.x + m.entry[0][1] * v.y, m.entry[1][0] * v.x + m.entry[1][1] * v.y);
}

// ---------------------------------------------------------------- OdGePoint2d

bool OdGePoint2d::isEqualTo(const OdGePoint2d& p, const OdGeTolerance& tol) const {
  const double dx = x - p.x, dy = y - p.y;
  return std::sqrt(dx * dx + dy * dy) <= tol.pointTolerance();
}

OdGePoint2d& OdGePoint2d::transformBy(const OdGeMatrix2d& m) {
  return setToProduct(m, *this);
}

OdGePoint2d& OdGePoint2d::setToProduct(const OdGeMatrix2d& m, const OdGePoint2d& p) {
  const double px = p.x, py = p.y;
  x = m.entry[0][0] * px + m.entry[0][1] * py + m.entry[0][2];
  y = m.entry[1][0] * px + m.entry[1][1] * py + m.entry[1][2];
  return *this;
}

OdGePoint2d& OdGePoint2d::rotateBy(double angle, const OdGePoint2d& centre) {
  const double c = std::cos(angle), s = std::sin(angle);
  const double dx = x - centre.x, dy = y - centre.y;
  x = dx * c - dy * s + centre.x;
  y = dx * s + dy * c + centre.y;
  return *this;
}
