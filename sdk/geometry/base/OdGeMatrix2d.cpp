// 3x3 matrices of the plane.
#include "sdk/geometry/base/OdGeMatrix2d.h"

#include <cmath>

#include "sdk/geometry/base/OdGeError.h"

const OdGeMatrix2d OdGeMatrix2d::kIdentity;

OdGeMatrix2d& OdGeMatrix2d::setToIdentity() {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) entry[r][c] = (r == c) ? 1.0 : 0.0;
  return *this;
}

OdGeMatrix2d OdGeMatrix2d::operator*(const OdGeMatrix2d& right) const {
  OdGeMatrix2d m;
  return m.setToProduct(*this, right);
}

OdGeMatrix2d& OdGeMatrix2d::setToProduct(const OdGeMatrix2d& a0, const OdGeMatrix2d& b0) {
  const OdGeMatrix2d a(a0), b(b0);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      double s = a.entry[r][0] * b.entry[0][c];
      s += a.entry[r][1] * b.entry[1][c];
      s += a.entry[r][2] * b.entry[2][c];
      entry[r][c] = s;
    }
  return *this;
}

OdGeMatrix2d& OdGeMatrix2d::postMultBy(const OdGeMatrix2d& right) {
  return setToProduct(*this, right);
}

OdGeMatrix2d& OdGeMatrix2d::preMultBy(const OdGeMatrix2d& left) {
  return setToProduct(left, *this);
}

double OdGeMatrix2d::det() const {
  return entry[0][0] * entry[1][1] - entry[1][0] * entry[0][1];
}

OdGeMatrix2d OdGeMatrix2d::inverse() const {
  const double d = entry[0][0] * entry[1][1] - entry[0][1] * entry[1][0];
  OdGeMatrix2d r;
  if (!(std::fabs(d) > 1e-100)) {  // also refuses NaN
    odGeErrorFunc(eInvalidInput);
    return r;
  }
  const auto& m = entry;
  r.entry[0][0] = m[1][1] / d;
  r.entry[0][1] = -m[0][1] / d;
  r.entry[1][0] = -m[1][0] / d;
  r.entry[1][1] = m[0][0] / d;
  r.entry[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / d;
  r.entry[1][2] = -(m[0][0] * m[1][2] - m[0][2] * m[1][0]) / d;
  r.entry[2][0] = 0.0;
  r.entry[2][1] = 0.0;
  r.entry[2][2] = 1.0;
  return r;
}

OdGeMatrix2d& OdGeMatrix2d::invert() {
  *this = inverse();
  return *this;
}

bool OdGeMatrix2d::isEqualTo(const OdGeMatrix2d& m, const OdGeTolerance& tol) const {
  const double t = tol.vectorTolerance();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (!(std::fabs(entry[r][c] - m.entry[r][c]) <= t)) return false;
  return true;
}

bool OdGeMatrix2d::isSingular(const OdGeTolerance& tol) const {
  return std::fabs(entry[0][0] * entry[1][1] - entry[1][0] * entry[0][1]) <= tol.pointTolerance();
}

bool OdGeMatrix2d::isUniScaledOrtho(const OdGeTolerance& tol) const {
  const OdGeVector2d x(entry[0][0], entry[1][0]), y(entry[0][1], entry[1][1]);
  if (x.isZeroLength(tol) || y.isZeroLength(tol)) return false;
  if (!x.isPerpendicularTo(y, tol)) return false;
  return std::fabs(x.length() - y.length()) <= tol.vectorTolerance();
}

double OdGeMatrix2d::scale() const {
  const double lx = OdGeVector2d(entry[0][0], entry[1][0]).length();
  const double ly = OdGeVector2d(entry[0][1], entry[1][1]).length();
  return lx > ly ? lx : ly;
}

void OdGeMatrix2d::getCoordSystem(OdGePoint2d& origin, OdGeVector2d& xAxis, OdGeVector2d& yAxis) const {
  origin.set(entry[0][2], entry[1][2]);
  xAxis.set(entry[0][0], entry[1][0]);
  yAxis.set(entry[0][1], entry[1][1]);
}

OdGeMatrix2d& OdGeMatrix2d::setCoordSystem(const OdGePoint2d& origin, const OdGeVector2d& xAxis,
                                           const OdGeVector2d& yAxis) {
  setToIdentity();
  entry[0][0] = xAxis.x;
  entry[1][0] = xAxis.y;
  entry[0][1] = yAxis.x;
  entry[1][1] = yAxis.y;
  entry[0][2] = origin.x;
  entry[1][2] = origin.y;
  return *this;
}

OdGeMatrix2d& OdGeMatrix2d::setTranslation(const OdGeVector2d& v) {
  entry[0][2] = v.x;
  entry[1][2] = v.y;
  return *this;
}

OdGeMatrix2d& OdGeMatrix2d::setToTranslation(const OdGeVector2d& v) {
  setToIdentity();
  return setTranslation(v);
}

OdGeMatrix2d OdGeMatrix2d::translation(const OdGeVector2d& v) {
  OdGeMatrix2d m;
  return m.setToTranslation(v);
}

OdGeMatrix2d& OdGeMatrix2d::setToRotation(double angle, const OdGePoint2d& centre) {
  const double c = std::cos(angle), s = std::sin(angle);
  const double cx = centre.x, cy = centre.y;
  setToIdentity();
  entry[0][0] = c;
  entry[0][1] = -s;
  entry[0][2] = cx - cx * c + cy * s;
  entry[1][0] = s;
  entry[1][1] = c;
  entry[1][2] = cy - cx * s - cy * c;
  return *this;
}

OdGeMatrix2d OdGeMatrix2d::rotation(double angle, const OdGePoint2d& centre) {
  OdGeMatrix2d m;
  return m.setToRotation(angle, centre);
}

OdGeMatrix2d& OdGeMatrix2d::setToScaling(double f, const OdGePoint2d& centre) {
  setToIdentity();
  entry[0][0] = f;
  entry[0][2] = centre.x - centre.x * f;
  entry[1][1] = f;
  entry[1][2] = centre.y - centre.y * f;
  return *this;
}

OdGeMatrix2d OdGeMatrix2d::scaling(double f, const OdGePoint2d& centre) {
  OdGeMatrix2d m;
  return m.setToScaling(f, centre);
}

OdGeMatrix2d& OdGeMatrix2d::setToMirroringLine(const OdGePoint2d& point, const OdGeVector2d& d) {
  OdGeMatrix2d reflect;
  reflect.entry[1][1] = -1.0;
  if (std::fabs(d.y) <= 1e-10) {
    // Parallel to the x axis: reflect about the line's own height.
    const OdGeVector2d pv = point.asVector();
    return setToProduct(translation(pv) * reflect, translation(-pv));
  }
  // Where the line crosses the x axis, then rotate the line onto it.
  const OdGePoint2d p(point.x - point.y * d.x / d.y, 0.0);
  const double alpha = std::atan2(d.y, d.x);
  const OdGeMatrix2d q = rotation(-alpha, p);
  return setToProduct(q.inverse() * reflect, q);
}

OdGeMatrix2d& OdGeMatrix2d::setToAlignCoordSys(const OdGePoint2d& fromOrigin, const OdGeVector2d& fromXAxis,
                                               const OdGeVector2d& fromYAxis, const OdGePoint2d& toOrigin,
                                               const OdGeVector2d& toXAxis, const OdGeVector2d& toYAxis) {
  OdGeMatrix2d from, to;
  from.setCoordSystem(fromOrigin, fromXAxis, fromYAxis);
  to.setCoordSystem(toOrigin, toXAxis, toYAxis);
  const OdGeMatrix2d fromInv = from.inverse();
  return setToProduct(to, fromInv);
}

OdGeMatrix2d OdGeMatrix2d::alignCoordSys(const OdGePoint2d& fromOrigin, const OdGeVector2d& fromXAxis,
                                         const OdGeVector2d& fromYAxis, const OdGePoint2d& toOrigin,
                                         const OdGeVector2d& toXAxis, const OdGeVector2d& toYAxis) {
  OdGeMatrix2d m;
  return m.setToAlignCoordSys(fromOrigin, fromXAxis, fromYAxis, toOrigin, toXAxis, toYAxis);
}
