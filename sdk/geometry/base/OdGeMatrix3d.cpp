// 4x4 matrices: products, affine inverse and the standard transforms.
#include "sdk/geometry/base/OdGeMatrix3d.h"

#include <cmath>

#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/base/OdGeMatrix2d.h"

const OdGeMatrix3d OdGeMatrix3d::kIdentity;

namespace {
const double kMinRotation = 2.220446049250313e-16;  // 2^-52
const double kMaxRotation = 1e10;
const double kInversePivot = 1e-300;
}  // namespace

OdGeMatrix3d& OdGeMatrix3d::setToIdentity() {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) entry[r][c] = (r == c) ? 1.0 : 0.0;
  return *this;
}

OdGeMatrix3d OdGeMatrix3d::operator*(const OdGeMatrix3d& b) const {
  OdGeMatrix3d r;
  r.setToProduct(*this, b);
  return r;
}

OdGeMatrix3d& OdGeMatrix3d::setToProduct(const OdGeMatrix3d& a0, const OdGeMatrix3d& b0) {
  // Work on copies so that either operand may be this matrix.
  const OdGeMatrix3d a(a0), b(b0);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      double s = a.entry[r][0] * b.entry[0][c];
      s += a.entry[r][1] * b.entry[1][c];
      s += a.entry[r][2] * b.entry[2][c];
      s += a.entry[r][3] * b.entry[3][c];
      entry[r][c] = s;
    }
  return *this;
}

OdGeMatrix3d& OdGeMatrix3d::postMultBy(const OdGeMatrix3d& b) {
  return setToProduct(*this, b);
}

OdGeMatrix3d& OdGeMatrix3d::preMultBy(const OdGeMatrix3d& a) {
  return setToProduct(a, *this);
}

bool OdGeMatrix3d::isEqualTo(const OdGeMatrix3d& m, const OdGeTolerance& tol) const {
  const double t = tol.vectorTolerance();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (!(std::fabs(entry[r][c] - m.entry[r][c]) <= t)) return false;
  return true;
}

double OdGeMatrix3d::det() const {
  const auto& a = entry;
  return a[0][0] * a[1][1] * a[2][2] + a[0][1] * a[1][2] * a[2][0] + a[0][2] * a[1][0] * a[2][1] -
         a[0][2] * a[1][1] * a[2][0] - a[0][0] * a[1][2] * a[2][1] - a[0][1] * a[1][0] * a[2][2];
}

bool OdGeMatrix3d::inverseWithTolerance(OdGeMatrix3d& out, double pivotTol) const {
  const double d = det();
  // Written so that a NaN determinant fails as well.
  if (!(std::fabs(d) >= pivotTol)) return false;
  const auto& a = entry;
  double inv[3][3];
  inv[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) / d;
  inv[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) / d;
  inv[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) / d;
  inv[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) / d;
  inv[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) / d;
  inv[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) / d;
  inv[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) / d;
  inv[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) / d;
  inv[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) / d;
  const double t0 = a[0][3], t1 = a[1][3], t2 = a[2][3];
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) out.entry[r][c] = inv[r][c];
    out.entry[r][3] = -(inv[r][0] * t0 + inv[r][1] * t1 + inv[r][2] * t2);
  }
  return true;
}

OdGeMatrix3d OdGeMatrix3d::inverse() const {
  OdGeMatrix3d r;
  if (!inverseWithTolerance(r, kInversePivot)) {
    odGeErrorFunc(eDegenerateGeometry);
    return OdGeMatrix3d();
  }
  return r;
}

OdGeMatrix3d& OdGeMatrix3d::invert() {
  // Into a local identity first, so that a throwing callback leaves this matrix
  // as it was and a returning one leaves the identity.
  OdGeMatrix3d r;
  if (!inverseWithTolerance(r, kInversePivot)) {
    odGeErrorFunc(eDegenerateGeometry);
    r.setToIdentity();
  }
  *this = r;
  return *this;
}

OdGeMatrix3d OdGeMatrix3d::transpose() const {
  OdGeMatrix3d r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.entry[i][j] = entry[j][i];
  return r;
}

OdGeMatrix3d& OdGeMatrix3d::transposeIt() {
  *this = transpose();
  return *this;
}

bool OdGeMatrix3d::isPerspective(const OdGeTolerance& tol) const {
  const double t = tol.vectorTolerance();
  return std::fabs(entry[3][0]) > t || std::fabs(entry[3][1]) > t || std::fabs(entry[3][2]) > t;
}

bool OdGeMatrix3d::isScaledOrtho(const OdGeTolerance& tol) const {
  const OdGeVector3d x = getCsXAxis(), y = getCsYAxis(), z = getCsZAxis();
  return x.isPerpendicularTo(y, tol) && y.isPerpendicularTo(z, tol) && z.isPerpendicularTo(x, tol);
}

bool OdGeMatrix3d::isUniScaledOrtho(const OdGeTolerance& tol) const {
  const OdGeVector3d x = getCsXAxis(), y = getCsYAxis(), z = getCsZAxis();
  const double l0 = x.length(), l1 = y.length(), l2 = z.length();
  const double t = tol.vectorTolerance();
  if (!(std::fabs(l0 - l1) <= t) || !(std::fabs(l0 - l2) <= t) || !(std::fabs(l1 - l2) <= t)) return false;
  return isScaledOrtho(tol);
}

bool OdGeMatrix3d::isSingular(const OdGeTolerance& tol) const {
  const OdGeVector3d x = getCsXAxis(), y = getCsYAxis(), z = getCsZAxis();
  if (x.isZeroLength(tol) || y.isZeroLength(tol) || z.isZeroLength(tol)) return true;
  return x.isParallelTo(y, tol) || y.isParallelTo(z, tol) || z.isParallelTo(x, tol);
}

double OdGeMatrix3d::scale() const {
  double m = getCsXAxis().lengthSqrd();
  const double ly = getCsYAxis().lengthSqrd(), lz = getCsZAxis().lengthSqrd();
  if (ly > m) m = ly;
  if (lz > m) m = lz;
  return std::sqrt(m);
}

void OdGeMatrix3d::getCoordSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis,
                                  OdGeVector3d& zAxis) const {
  origin = getCsOrigin();
  xAxis = getCsXAxis();
  yAxis = getCsYAxis();
  zAxis = getCsZAxis();
}

OdGeMatrix3d& OdGeMatrix3d::setCoordSystem(const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                                           const OdGeVector3d& yAxis, const OdGeVector3d& zAxis) {
  const OdGeVector3d cols[3] = {xAxis, yAxis, zAxis};
  for (int c = 0; c < 3; ++c) {
    entry[0][c] = cols[c].x;
    entry[1][c] = cols[c].y;
    entry[2][c] = cols[c].z;
    entry[3][c] = 0.0;
  }
  entry[0][3] = origin.x;
  entry[1][3] = origin.y;
  entry[2][3] = origin.z;
  entry[3][3] = 1.0;
  return *this;
}

OdGeMatrix3d& OdGeMatrix3d::setTranslation(const OdGeVector3d& v) {
  entry[0][3] = v.x;
  entry[1][3] = v.y;
  entry[2][3] = v.z;
  return *this;
}

OdGeMatrix3d& OdGeMatrix3d::setToTranslation(const OdGeVector3d& v) {
  setToIdentity();
  return setTranslation(v);
}

OdGeMatrix3d OdGeMatrix3d::translation(const OdGeVector3d& v) {
  OdGeMatrix3d m;
  return m.setToTranslation(v);
}

OdGeMatrix3d& OdGeMatrix3d::setToScaling(double f, const OdGePoint3d& c) {
  return setToScalingNonUniform(OdGeScale3d(f, f, f), c);
}

OdGeMatrix3d OdGeMatrix3d::scaling(double f, const OdGePoint3d& c) {
  OdGeMatrix3d m;
  return m.setToScaling(f, c);
}

OdGeMatrix3d& OdGeMatrix3d::setToScalingNonUniform(const OdGeScale3d& s, const OdGePoint3d& c) {
  setToIdentity();
  for (unsigned int i = 0; i < 3; ++i) {
    entry[i][i] = s[i];
    entry[i][3] = c[i] - c[i] * s[i];
  }
  return *this;
}

OdGeMatrix3d OdGeMatrix3d::scalingNonUniform(const OdGeScale3d& s, const OdGePoint3d& c) {
  OdGeMatrix3d m;
  return m.setToScalingNonUniform(s, c);
}

OdGeMatrix3d& OdGeMatrix3d::setToRotation(double angle, const OdGeVector3d& axis, const OdGePoint3d& centre) {
  setToIdentity();
  const double absAngle = std::fabs(angle);
  if (absAngle < kMinRotation) return *this;
  if (!(absAngle <= kMaxRotation)) {  // also refuses NaN
    odGeErrorFunc(eInvalidInput);
    return *this;
  }
  const double c = std::cos(angle), s = std::sin(angle);
  OdGeMatrix3d r;
  if (axis == OdGeVector3d::kXAxis) {
    r.entry[1][1] = r.entry[2][2] = c;
    r.entry[2][1] = s;
    r.entry[1][2] = -s;
  } else if (axis == OdGeVector3d::kYAxis) {
    r.entry[0][0] = r.entry[2][2] = c;
    r.entry[0][2] = s;
    r.entry[2][0] = -s;
  } else if (axis == OdGeVector3d::kZAxis) {
    r.entry[0][0] = r.entry[1][1] = c;
    r.entry[1][0] = s;
    r.entry[0][1] = -s;
  } else {
    const OdGeVector3d a = axis.normal(odGeGlobalTolerance);
    const double t = 1.0 - c;
    r.entry[0][0] = a.x * a.x * t + c;
    r.entry[0][1] = a.x * a.y * t - a.z * s;
    r.entry[0][2] = a.x * a.z * t + a.y * s;
    r.entry[1][0] = a.x * a.y * t + a.z * s;
    r.entry[1][1] = a.y * a.y * t + c;
    r.entry[1][2] = a.y * a.z * t - a.x * s;
    r.entry[2][0] = a.x * a.z * t - a.y * s;
    r.entry[2][1] = a.y * a.z * t + a.x * s;
    r.entry[2][2] = a.z * a.z * t + c;
  }
  const OdGeVector3d cv = centre.asVector();
  setToProduct(translation(cv) * r, translation(-cv));
  return *this;
}

OdGeMatrix3d OdGeMatrix3d::rotation(double angle, const OdGeVector3d& axis, const OdGePoint3d& centre) {
  OdGeMatrix3d m;
  return m.setToRotation(angle, axis, centre);
}

OdGeMatrix3d& OdGeMatrix3d::setToMirroring(const OdGePoint3d& point) {
  OdGeMatrix3d d;
  d.entry[0][0] = d.entry[1][1] = d.entry[2][2] = -1.0;
  const OdGeVector3d pv = point.asVector();
  return setToProduct(translation(pv) * d, translation(-pv));
}

OdGeMatrix3d OdGeMatrix3d::mirroring(const OdGePoint3d& point) {
  OdGeMatrix3d m;
  return m.setToMirroring(point);
}

OdGeMatrix3d& OdGeMatrix3d::setToAlignCoordSys(const OdGePoint3d& fromOrigin, const OdGeVector3d& fromXAxis,
                                               const OdGeVector3d& fromYAxis, const OdGeVector3d& fromZAxis,
                                               const OdGePoint3d& toOrigin, const OdGeVector3d& toXAxis,
                                               const OdGeVector3d& toYAxis, const OdGeVector3d& toZAxis) {
  OdGeMatrix3d from, to;
  from.setCoordSystem(fromOrigin, fromXAxis, fromYAxis, fromZAxis);
  to.setCoordSystem(toOrigin, toXAxis, toYAxis, toZAxis);
  const OdGeMatrix3d fromInv = from.inverse();
  return setToProduct(to, fromInv);
}

OdGeMatrix3d OdGeMatrix3d::alignCoordSys(const OdGePoint3d& fromOrigin, const OdGeVector3d& fromXAxis,
                                         const OdGeVector3d& fromYAxis, const OdGeVector3d& fromZAxis,
                                         const OdGePoint3d& toOrigin, const OdGeVector3d& toXAxis,
                                         const OdGeVector3d& toYAxis, const OdGeVector3d& toZAxis) {
  OdGeMatrix3d m;
  return m.setToAlignCoordSys(fromOrigin, fromXAxis, fromYAxis, fromZAxis, toOrigin, toXAxis, toYAxis, toZAxis);
}

OdGeMatrix3d& OdGeMatrix3d::setToPlaneToWorld(const OdGeVector3d& normal) {
  const OdGeVector3d n = normal.normal(odGeGlobalTolerance);
  const double limit = 1.0 / 64.0;
  const OdGeVector3d& h =
      (std::fabs(n.x) < limit && std::fabs(n.y) < limit) ? OdGeVector3d::kYAxis : OdGeVector3d::kZAxis;
  OdGeVector3d ax = h.crossProduct(n);
  ax.normalize(odGeGlobalTolerance);
  const OdGeVector3d ay = n.crossProduct(ax);
  return setCoordSystem(OdGePoint3d::kOrigin, ax, ay, n);
}

OdGeMatrix3d OdGeMatrix3d::planeToWorld(const OdGeVector3d& normal) {
  OdGeMatrix3d m;
  return m.setToPlaneToWorld(normal);
}

OdGeMatrix3d& OdGeMatrix3d::setToWorldToPlane(const OdGeVector3d& normal) {
  setToPlaneToWorld(normal);
  return transposeIt();
}

OdGeMatrix3d OdGeMatrix3d::worldToPlane(const OdGeVector3d& normal) {
  OdGeMatrix3d m;
  return m.setToWorldToPlane(normal);
}

OdGeMatrix3d& OdGeMatrix3d::setToProjectionOnPlane(double a, double b, double c, double d, const OdGeVector3d& v) {
  const double n[3] = {a, b, c};
  const double k = a * v.x + b * v.y + c * v.z;
  setToIdentity();
  if (!(k != 0.0) || !std::isfinite(k)) {
    // The direction lies in the plane: there is no projection along it.
    odGeErrorFunc(eInvalidInput);
    return *this;
  }
  for (unsigned int i = 0; i < 3; ++i) {
    for (unsigned int j = 0; j < 3; ++j) entry[i][j] = ((i == j ? k : 0.0) - v[i] * n[j]) / k;
    entry[i][3] = (-v[i] * d) / k;
  }
  return *this;
}

OdGeMatrix3d& OdGeMatrix3d::validateZero(const OdGeTolerance& tol) {
  const double t = tol.pointTolerance();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (std::fabs(entry[r][c]) <= t) entry[r][c] = 0.0;
  return *this;
}

OdGeMatrix2d OdGeMatrix3d::convertToPlane2d(OdGeVector3d& normal, double& elevation) const {
  const OdGeVector3d n0(normal);
  normal = odGeMatrixTimesVector3d(*this, n0);
  normal.normalize(odGeGlobalTolerance);
  const OdGeMatrix3d r = worldToPlane(normal) * (*this) * planeToWorld(n0);
  const OdGePoint3d p = odGeMatrixTimesPoint3d(r, OdGePoint3d(0.0, 0.0, elevation));
  elevation = p.z;
  OdGeMatrix2d m;
  m.entry[0][0] = r.entry[0][0];
  m.entry[0][1] = r.entry[0][1];
  m.entry[0][2] = p.x;
  m.entry[1][0] = r.entry[1][0];
  m.entry[1][1] = r.entry[1][1];
  m.entry[1][2] = p.y;
  m.entry[2][0] = 0.0;
  m.entry[2][1] = 0.0;
  m.entry[2][2] = 1.0;
  return m;
}
