// Elliptical arc axis repair and parameter helpers.
#include "sdk/geometry/nurbs/OdGeEllipArcUtils.h"

#include <cmath>

#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/base/OdGeMatrix3d.h"

namespace {
const double kTwoPi = 6.283185307179586476925286766559;
const double kPi = 3.14159265358979323846264338327950;

// v reduced into [0, 2π) by whole turns. fmod keeps huge or non-finite values
// from looping.
double reduceToTurn(double v) {
  double r = std::fmod(v, kTwoPi);
  if (r < 0.0) r += kTwoPi;
  if (r >= kTwoPi) r -= kTwoPi;
  return r;
}
}  // namespace

OdGePoint3d OdGeEllipArcData::pointAt(double param) const {
  const double a = param + baseAngle;
  return centre + majorAxis * (majorRadius * std::cos(a)) + minorAxis * (minorRadius * std::sin(a));
}

bool OdGeEllipArcData::isCircular(const OdGeTolerance& tol) const {
  return std::fabs(majorAxis.dotProduct(minorAxis)) <= tol.vectorTolerance() &&
         std::fabs(majorRadius - minorRadius) <= tol.pointTolerance();
}

void OdGeEllipArcData::setAngles(double start, double end) {
  if (start > end) {
    double whole = 0.0;
    const double f = std::modf((start - end) / kTwoPi, &whole);
    end += kTwoPi * (f == 0.0 ? whole : whole + 1.0);
  }
  startParam = start - baseAngle;
  endParam = end - baseAngle;
}

void OdGeEllipArcData::setMinorRadius(double r) {
  minorRadius = std::fabs(r);
  if (r < 0.0) minorAxis = -minorAxis;
}

void OdGeEllipArcData::setMajorRadius(double r) {
  majorRadius = std::fabs(r);
  if (r < 0.0) majorAxis = -majorAxis;
}

OdGeVector3d OdGeEllipArcData::tangentAt(double angle) const {
  const double t = angle + baseAngle;
  const OdGeVector3d v = majorAxis * (-majorRadius * std::sin(t)) + minorAxis * (minorRadius * std::cos(t));
  return v.normal(odGeGlobalTolerance);
}

int odGeOrthogonalizeEllipAxes(OdGeEllipArcData& arc, const OdGeTolerance& tol) {
  const double t = tol.pointTolerance();
  const OdGeVector3d u = arc.majorAxis * arc.majorRadius;
  const OdGeVector3d v = arc.minorAxis * arc.minorRadius;
  OdGeVector3d w = u.crossProduct(v);
  const OdGePoint3d start = arc.pointAt(arc.startParam);
  const double wl = w.length();
  if (wl > 0.0) w /= wl;
  const double uu = u.lengthSqrd(), vv = v.lengthSqrd();
  // The cross product's length is compared squared, like the final test, so
  // that large arcs are not taken for degenerate ones.
  if (!(wl * wl > t * t * uu * vv && uu > t * t && vv > t * t)) return 13;

  const double d = u.dotProduct(v);
  OdGeVector3d u2, v2;
  if (std::fabs(d) > arc.majorRadius * arc.minorRadius * t) {
    if (std::fabs(arc.majorRadius - arc.minorRadius) > t) {
      const double k = 2.0 * d / (uu - vv);
      const double r = std::sqrt(1.0 + k * k);
      const double c = std::sqrt(0.5 / r + 0.5);
      double s = std::sqrt(0.5 - 0.5 / r);
      if (k < 0.0) s = -s;
      u2 = u * c + v * s;
      v2 = v * c - u * s;
    } else {
      const double h = 1.0 / std::sqrt(2.0);
      u2 = (u + v) * h;
      v2 = (v - u) * h;
    }
  } else if (arc.majorRadius >= arc.minorRadius - 1e-10) {
    return 0;  // already principal, major the longer
  } else {
    u2 = u;
    v2 = v;
  }
  if (u2.lengthSqrd() < v2.lengthSqrd()) {
    const OdGeVector3d tmp = u2;
    u2 = v2;
    v2 = tmp;
  }
  const double uu2 = u2.lengthSqrd(), vv2 = v2.lengthSqrd();
  if (!(u2.crossProduct(v2).lengthSqrd() > t * t * uu2 * vv2 && uu2 > t * t && vv2 > t * t)) return 13;

  arc.majorRadius = std::sqrt(uu2);
  arc.majorAxis = u2 / arc.majorRadius;
  arc.minorRadius = std::sqrt(vv2);
  arc.minorAxis = w.crossProduct(arc.majorAxis);

  // Keep the start point: its angle on the repaired ellipse becomes
  // base + start, reduced into [0, 2π).
  const OdGeVector3d p = start - arc.centre;
  const double angle =
      std::atan2(p.dotProduct(arc.minorAxis) / arc.minorRadius, p.dotProduct(arc.majorAxis) / arc.majorRadius);
  double base = angle - arc.startParam;
  const double sum = reduceToTurn(base + arc.startParam);
  if (std::isfinite(arc.startParam)) base = sum - arc.startParam;
  arc.baseAngle = base;
  return 0;
}

int odGeEllipArcTangentParams(const OdGeEllipArcData& arc, const OdGeVector3d& direction, OdGeDoubleArray& params) {
  const double s = reduceToTurn(arc.startParam);
  OdGeMatrix3d f;
  f.setCoordSystem(OdGePoint3d::kOrigin, arc.minorAxis * arc.minorRadius, arc.majorAxis * -arc.majorRadius,
                   arc.minorAxis.crossProduct(arc.majorAxis));
  const OdGeMatrix3d inv = f.inverse();  // eDegenerateGeometry when singular
  const OdGeVector3d local = odGeMatrixTimesVector3d(inv, direction);
  const double scale = arc.majorRadius > arc.minorRadius ? arc.majorRadius : arc.minorRadius;
  const OdGeVector3d xy(local.x * scale, local.y * scale, 0.0);
  if (xy.isZeroLength(odGeGlobalTolerance)) return eDegenerateGeometry;
  const double theta = OdGeVector3d::kXAxis.angleToRef(xy, OdGeVector3d::kZAxis);
  const double sweep = arc.endParam - arc.startParam;
  const double b = theta - arc.baseAngle;
  const double db = reduceToTurn(b - s);
  if (db >= 0.0 && db <= sweep) params.append(b);
  const double g = reduceToTurn(b + kPi);
  const double dg = reduceToTurn(g - s);
  if (dg >= 0.0 && dg <= sweep) params.append(g);
  return 0;
}

bool odGeEllipArcIsInside(const OdGeEllipArcData& arc, const OdGePoint3d& point, const OdGeTolerance& tol) {
  const double t = tol.pointTolerance();
  const OdGeVector3d p = point - arc.centre;
  const double a = p.length();
  if (a < arc.minorRadius + t) return true;
  if (a >= arc.majorRadius + t) return false;
  const double theta = p.angleTo(arc.majorAxis);
  const double q = arc.minorRadius / arc.majorRadius;
  double u;
  if (std::fabs(theta) <= 1e-12) {
    u = 0.0;
  } else if (std::fabs(theta - kTwoPi) <= 1e-12) {
    u = kTwoPi;
  } else {
    u = std::atan2(std::sin(theta), q * std::cos(theta));
    if (u < theta && theta - u >= kPi)
      u += std::floor((theta - u) / kTwoPi + 0.5) * kTwoPi;
    else if (u >= theta && u - theta >= kPi)
      u -= std::floor((u - theta) / kTwoPi + 0.5) * kTwoPi;
  }
  const OdGeVector3d e =
      arc.majorAxis * (arc.majorRadius * std::cos(u)) + arc.minorAxis * (arc.minorRadius * std::sin(u));
  return e.length() + t > a;
}
