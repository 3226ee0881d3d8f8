// Scale factors and quaternions.
#include "sdk/geometry/base/OdGeScale3d.h"

#include <cmath>

#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/base/OdGeMatrix3d.h"
#include "sdk/geometry/base/OdGeQuaternion.h"

OdGeScale3d OdGeScale3d::inverse() const {
  if (sx == 0.0 || sy == 0.0 || sz == 0.0) {
    // No inverse of a collapsing scale.
    odGeErrorFunc(eInvalidInput);
    return *this;
  }
  return OdGeScale3d(1.0 / sx, 1.0 / sy, 1.0 / sz);
}

OdGeScale3d& OdGeScale3d::invert() {
  *this = inverse();
  return *this;
}

bool OdGeScale3d::isEqualTo(const OdGeScale3d& s, const OdGeTolerance& tol) const {
  const double t = tol.vectorTolerance();
  return std::fabs(sx - s.sx) <= t && std::fabs(sy - s.sy) <= t && std::fabs(sz - s.sz) <= t;
}

bool OdGeScale3d::isProportional(const OdGeTolerance& tol) const {
  const double t = tol.vectorTolerance();
  return std::fabs(std::fabs(sx) - std::fabs(sy)) <= t && std::fabs(std::fabs(sy) - std::fabs(sz)) <= t;
}

OdGeMatrix3d& OdGeScale3d::getMatrix(OdGeMatrix3d& matrix) const {
  return matrix.setToScalingNonUniform(*this, OdGePoint3d::kOrigin);
}

OdGeMatrix3d OdGeScale3d::toMatrix3d() const {
  return OdGeMatrix3d::scalingNonUniform(*this, OdGePoint3d::kOrigin);
}

OdGeScale3d& OdGeScale3d::extractScale(const OdGeMatrix3d& matrix) {
  sx = matrix.getCsXAxis().length();
  sy = matrix.getCsYAxis().length();
  sz = matrix.getCsZAxis().length();
  if (!(matrix.det() > 0.0)) sz = -sz;
  return *this;
}

OdGeScale3d& OdGeScale3d::removeScale(OdGeMatrix3d& matrix, bool negateX) {
  OdGePoint3d origin;
  OdGeVector3d x, y, z;
  matrix.getCoordSystem(origin, x, y, z);
  double lx = x.length(), ly = y.length(), lz = z.length();
  if (!(matrix.det() > 0.0)) {
    if (negateX)
      lx = -lx;
    else
      lz = -lz;
  }
  if (lx == 0.0 || ly == 0.0 || lz == 0.0) {
    // A collapsed axis has no direction to keep; should the callback return,
    // that axis is left as it is.
    odGeErrorFunc(eInvalidInput);
  }
  if (lx != 0.0) x /= lx;
  if (ly != 0.0) y /= ly;
  if (lz != 0.0) z /= lz;
  matrix.setCoordSystem(origin, x, y, z);
  set(lx, ly, lz);
  return *this;
}

OdGeQuaternion& OdGeQuaternion::set(const OdGeMatrix3d& matrix) {
  const auto& m = matrix.entry;
  const double t = m[0][0] + m[1][1] + m[2][2];
  if (t >= 0.0) {
    w = 0.5 * std::sqrt(t + 1.0);
    const double f = 4.0 * w;
    x = (m[2][1] - m[1][2]) / f;
    y = (m[0][2] - m[2][0]) / f;
    z = (m[1][0] - m[0][1]) / f;
    return *this;
  }
  int i = (m[1][1] > m[0][0]) ? 1 : 0;
  if (m[2][2] > m[i][i]) i = 2;
  const int j = (i + 1) % 3, k = (j + 1) % 3;
  const double s = std::sqrt(m[i][i] - (m[j][j] + m[k][k]) + 1.0);
  if (!(s > 0.0)) {
    // Not a rotation: there is no quaternion to take.
    odGeErrorFunc(eInvalidInput);
    return *this;
  }
  double q[3];
  q[i] = 0.5 * s;
  const double f = 0.5 / s;
  w = (m[k][j] - m[j][k]) * f;
  q[j] = (m[j][i] + m[i][j]) * f;
  q[k] = (m[k][i] + m[i][k]) * f;
  x = q[0];
  y = q[1];
  z = q[2];
  return *this;
}
