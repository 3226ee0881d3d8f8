#include "sdk/geometry/entities/curves2d/internal/OdGeCircArc2dImpl.h"

#include <cmath>

#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/base/internal/OdGeIntersectKernels.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeLinearEnt2dImpl.h"

namespace {

bool finite2d(const OdGePoint2d& p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

// The angle of a vector from the x axis in [0, 2 pi).
double angleFromXAxis(const OdGeVector2d& v) {
  double a = std::atan2(v.y, v.x);
  if (a < 0.0) a += kOdGe2Pi;
  if (a >= kOdGe2Pi) a -= kOdGe2Pi;
  return a;
}

const OdGeVector3d kUp(0.0, 0.0, 1.0);
const OdGeVector3d kDown(0.0, 0.0, -1.0);

}  // namespace

OdGeCircArc2dImpl::OdGeCircArc2dImpl(const OdGePoint2d& centre, double radius) {
  m_arc.setCircle(odGeLiftToXY(centre), kUp, radius, true);
}

double OdGeCircArc2dImpl::startAng() const {
  const double phi = angleFromXAxis(majorAxis());
  const double b = paramToAngle() + startParam() + (isClockWise() ? kOdGe2Pi - phi : phi);
  if (!std::isfinite(b)) return b;
  double a = b - std::floor(b / kOdGe2Pi) * kOdGe2Pi;
  // A value just below a whole turn can round up to it.
  if (a >= kOdGe2Pi || a < 0.0) a = 0.0;
  return a;
}

double OdGeCircArc2dImpl::endAng() const {
  return startAng() + (endParam() - startParam());
}

bool OdGeCircArc2dImpl::intersectWith(const OdGeCircArc2dImpl& other, int& count, OdGePoint2d& p1, OdGePoint2d& p2,
                                      const OdGeTolerance& tol) const {
  count = 0;
  OdGePoint2d found[2];
  int n = 0;
  bool coincide = false;
  odGeIntersectCircles2d(center(), radius(), other.center(), other.radius(), found, n, coincide, tol);
  OdGePoint2d kept[2];
  for (int i = 0; i < n && i < 2; ++i) {
    if (isOnPoint(found[i], tol) && other.isOnPoint(found[i], tol)) kept[count++] = found[i];
  }
  if (count > 0) p1 = kept[0];
  if (count > 1) p2 = kept[1];
  return count > 0;
}

bool OdGeCircArc2dImpl::tangentWithStatus(const OdGePoint2d& point, OdGeLine2dImpl& line, const OdGeTolerance& tol,
                                          int& status) const {
  const OdGeVector2d radial = point - center();
  const double d = radial.length();
  const double r = radius();
  if (!(std::fabs(d - r) <= tol.pointTolerance())) {
    status = r > d ? 11 : 9;
    return false;
  }
  line.setFromPointVector(point, OdGeVector2d(-radial.y, radial.x));
  status = 10;
  return true;
}

bool OdGeCircArc2dImpl::tangent(const OdGePoint2d& point, OdGeLine2dImpl& line, const OdGeTolerance& tol) const {
  int status = 0;
  return tangentWithStatus(point, line, tol, status);
}

OdGeCircArc2dImpl& OdGeCircArc2dImpl::makeComplement() {
  const OdGeVector2d M0 = majorAxis();
  const double k = M0.crossProduct(minorAxis());
  const OdGeVector2d M = M0.length() > odGeGlobalTolerance.vectorTolerance() ? M0.normal() : M0;
  OdGeVector2d N = OdGeVector2d(M.y, -M.x) * k;
  if (N.length() > odGeGlobalTolerance.vectorTolerance()) N.normalize();
  m_arc.m_majorAxis = odGeLiftToXY(M);
  m_arc.m_minorAxis = odGeLiftToXY(N);
  const double s = kOdGe2Pi - m_arc.m_startParam;
  double e = kOdGe2Pi - m_arc.m_endParam;
  if (e < s && std::isfinite(s) && std::isfinite(e)) {
    // Whole turns, then at most two corrections for rounding.
    e += std::ceil((s - e) / kOdGe2Pi) * kOdGe2Pi;
    for (int i = 0; i < 2 && e < s; ++i) e += kOdGe2Pi;
  }
  m_arc.m_startParam = s;
  m_arc.m_endParam = e;
  return *this;
}

OdGeCircArc2dImpl& OdGeCircArc2dImpl::setFromBulge(const OdGePoint2d& P, const OdGePoint2d& Q, double bulge,
                                                   bool bulgeFlag) {
  if (!finite2d(P) || !finite2d(Q) || !std::isfinite(bulge) || P.isEqualTo(Q)) {
    odGeErrorFunc(eInvalidInput);
    return *this;
  }
  const OdGeVector2d h = (P - Q) / 2.0;
  double b = bulge;
  if (bulgeFlag) b /= h.length();
  const double small = odGeGlobalTolerance.vectorTolerance();
  if (!(std::fabs(b) > small)) {
    odGeErrorFunc(eInvalidInput);
    return *this;
  }
  // The centre lies f half-chords from the chord's middle.
  const double f = (1.0 / b - b) / 2.0;
  const OdGeVector2d m = h + OdGeVector2d(-h.y, h.x) * f;
  const double r = m.length();
  const OdGePoint2d centre = P - m;
  if (!std::isfinite(r) || !(r > 0.0) || !finite2d(centre)) {
    odGeErrorFunc(eInvalidInput);
    return *this;
  }
  const OdGeVector2d major = m / r;
  const OdGeVector2d minor = b < -small ? OdGeVector2d(major.y, -major.x) : OdGeVector2d(-major.y, major.x);
  m_arc.m_center = odGeLiftToXY(centre);
  m_arc.m_majorAxis = odGeLiftToXY(major);
  m_arc.m_minorAxis = odGeLiftToXY(minor);
  m_arc.m_minorRadius = r;
  m_arc.m_startParam = 0.0;
  m_arc.m_paramToAngle = 0.0;
  m_arc.m_endParam = std::fabs(4.0 * std::atan(b));
  return *this;
}

OdGeCircArc2dImpl& OdGeCircArc2dImpl::setThroughPointsWithStatus(const OdGePoint2d& p1, const OdGePoint2d& p2,
                                                                 const OdGePoint2d& p3, int& status) {
  status = 8;
  if (!finite2d(p1) || !finite2d(p2) || !finite2d(p3)) return *this;
  // The perpendicular bisectors of p1-p2 and p2-p3 meet at the centre.
  // Coordinates are taken relative to p1 (no loss of digits far from the
  // origin); the line crossing compares unit directions, so the collinearity
  // test does not depend on the size of the arc.
  const OdGeVector2d a = p2 - p1, b = p3 - p1, c = p3 - p2;
  const OdGeLine2dImpl bisector1(OdGePoint2d::kOrigin + a / 2.0, OdGeVector2d(-a.y, a.x));
  const OdGeLine2dImpl bisector2(OdGePoint2d::kOrigin + (a + b) / 2.0, OdGeVector2d(-c.y, c.x));
  OdGePoint2d meet;
  if (!bisector1.intersectWith(bisector2, meet)) return *this;
  const OdGeVector2d w1 = OdGePoint2d::kOrigin - meet;  // from the centre to p1
  const double r = w1.length();
  if (!(r > 0.0) || !std::isfinite(r)) return *this;
  const OdGeVector2d major = w1 / r;
  // The turn of the three points decides the orientation.
  const double z = (p1 - p3).crossProduct(p2 - p1);
  const OdGeVector2d minor = z > 0.0 ? OdGeVector2d(-major.y, major.x) : OdGeVector2d(major.y, -major.x);
  const OdGeVector2d w3 = b - (meet - OdGePoint2d::kOrigin);
  const double cross = major.crossProduct(w3);
  const double angle = std::atan2(std::fabs(cross), major.dotProduct(w3));
  m_arc.m_center = odGeLiftToXY(p1 + (meet - OdGePoint2d::kOrigin));
  m_arc.m_majorAxis = odGeLiftToXY(major);
  m_arc.m_minorAxis = odGeLiftToXY(minor);
  m_arc.m_minorRadius = r;
  m_arc.m_startParam = 0.0;
  m_arc.m_paramToAngle = 0.0;
  m_arc.m_endParam = (cross > 0.0) == (z > 0.0) || cross == 0.0 ? angle : kOdGe2Pi - angle;
  status = 0;
  return *this;
}

OdGeCircArc2dImpl& OdGeCircArc2dImpl::setThroughPoints(const OdGePoint2d& p1, const OdGePoint2d& p2,
                                                       const OdGePoint2d& p3) {
  if (!finite2d(p1) || !finite2d(p2) || !finite2d(p3)) {
    odGeErrorFunc(eInvalidInput);
    return *this;
  }
  int status = 0;
  setThroughPointsWithStatus(p1, p2, p3, status);
  if (status == 0) return *this;
  const bool p1IsP3 = (p1 - p3).isZeroLength();
  if (p1IsP3 && (p1 - p2).isZeroLength()) {
    *this = OdGeCircArc2dImpl();
    return *this;
  }
  const OdGeVector2d h = p1IsP3 ? (p1 - p2) / 2.0 : (p1 - p3) / 2.0;
  return set(p1 - h, h.length(), 0.0, kOdGePi, h, false);
}

OdGeCircArc2dImpl& OdGeCircArc2dImpl::set(const OdGePoint2d& centre, double radius, double startAng, double endAng,
                                          const OdGeVector2d& refVec, bool isClockWise) {
  // A zero reference vector would leave no axes: the x axis stands in.
  const OdGeVector2d ref = refVec.isZeroLength() ? OdGeVector2d::kXAxis : refVec;
  m_arc.set(odGeLiftToXY(centre), isClockWise ? kDown : kUp, odGeLiftToXY(ref), radius, startAng, endAng);
  return *this;
}

OdGeCircArc2dImpl& OdGeCircArc2dImpl::setCircle(const OdGePoint2d& centre, double radius) {
  m_arc.setCircle(odGeLiftToXY(centre), kUp, radius);
  m_arc.setRadius(radius);
  return *this;
}
