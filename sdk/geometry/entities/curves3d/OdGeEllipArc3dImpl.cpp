#include "sdk/geometry/entities/curves3d/internal/OdGeEllipArc3dImpl.h"

#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"

#include <algorithm>
#include <cmath>

#include "sdk/geometry/entities/curves3d/internal/OdGeCircArc3dImpl.h"

namespace {

OdGeVector3d normalizedAbove(const OdGeVector3d& v, double threshold) {
  const double len = v.length();
  if (!(len > threshold)) return v;
  return v / len;
}

}  // namespace

void OdGeEllipArc3dImpl::setFromCircArc(const OdGeCircArc3dImpl& arc) {
  m_center = arc.center();
  m_majorAxis = arc.majorAxis();
  m_minorAxis = arc.minorAxis();
  m_minorRadius = arc.minorRadius();
  m_majorRadius = arc.majorRadius();
  m_startParam = arc.startParam();
  m_endParam = arc.endParam();
  m_paramToAngle = arc.paramToAngle();
}

OdGeEllipArc3dImpl& OdGeEllipArc3dImpl::set(const OdGePoint3d& centre, const OdGeVector3d& majorAxis,
                                            const OdGeVector3d& minorAxis, double majorRadius, double minorRadius,
                                            double startAng, double endAng) {
  setArc(centre, majorAxis, minorAxis, majorRadius, minorRadius, startAng, endAng, false);
  return *this;
}

OdGeEllipArc3dImpl& OdGeEllipArc3dImpl::setFullEllipse(const OdGePoint3d& centre, const OdGeVector3d& majorAxis,
                                                       const OdGeVector3d& minorAxis, double majorRadius,
                                                       double minorRadius) {
  m_center = centre;
  const OdGeVector3d ma = majorRadius < 0.0 ? -majorAxis : majorAxis;
  const OdGeVector3d mi = minorRadius < 0.0 ? -minorAxis : minorAxis;
  m_majorAxis = normalizedAbove(ma, odGeGlobalTolerance.vectorTolerance());
  m_minorAxis = normalizedAbove(mi, odGeGlobalTolerance.vectorTolerance());
  m_majorRadius = std::fabs(majorRadius);
  m_minorRadius = std::fabs(minorRadius);
  m_paramToAngle = 0.0;
  m_startParam = 0.0;
  m_endParam = kOdGe2Pi;
  return *this;
}

bool OdGeEllipArc3dImpl::obliqueAngle(const OdGePoint3d& point, double& angle) const {
  const OdGeVector3d& M = m_majorAxis;
  const OdGeVector3d& N = m_minorAxis;
  const OdGeVector3d n = M.crossProduct(N);
  const OdGeVector3d mxn = M.crossProduct(n), nxn = N.crossProduct(n);
  const double denY = N.dotProduct(mxn), denX = M.dotProduct(nxn);
  if (std::fabs(m_minorRadius * denY) <= 1e-10 || std::fabs(m_majorRadius * denX) <= 1e-10) {
    angle = 0.0;
    return false;
  }
  const OdGeVector3d d = point - m_center;
  // R cos a and r sin a from the reciprocal basis of the oblique axes.
  const double x = d.dotProduct(nxn) / denX, y = d.dotProduct(mxn) / denY;
  angle = odGeEllipAngleOf(x, y, m_majorRadius, m_minorRadius, startAng(), endAng());
  return true;
}

double OdGeEllipArc3dImpl::paramOfPoint(const OdGePoint3d& point, const OdGeTolerance& tol) const {
  if (std::fabs(m_minorRadius * m_majorAxis.dotProduct(m_minorAxis)) <= 1e-10)
    return EllipImpl<OdGeCurve3dImpl>::paramOfPoint(point, tol);
  double a = 0.0;
  obliqueAngle(point, a);
  return foldIntoRange(a - m_paramToAngle);
}

bool OdGeEllipArc3dImpl::isOnPoint(const OdGePoint3d& point, const OdGeTolerance& tol) const {
  OdGePoint3d end;
  hasStartPoint(end);
  if (end.isEqualTo(point, tol)) return true;
  hasEndPoint(end);
  if (end.isEqualTo(point, tol)) return true;
  const OdGeVector3d n = normal();
  const double nlen = n.length();
  const OdGeVector3d d = point - m_center;
  if (nlen > 0.0 && !(std::fabs(d.dotProduct(n / nlen)) <= tol.pointTolerance())) return false;
  double a = 0.0;
  if (std::fabs(m_minorRadius * m_majorAxis.dotProduct(m_minorAxis)) > tol.pointTolerance())
    obliqueAngle(point, a);
  else
    a = odGeEllipAngleOf(d.dotProduct(m_majorAxis), d.dotProduct(m_minorAxis), m_majorRadius, m_minorRadius, startAng(),
                         endAng());
  const double t = a - m_paramToAngle;
  if (!evalPoint(t).isEqualTo(point, tol)) return false;
  if (!std::isfinite(t)) return false;
  // The representative of t at or above the start must not pass the end.
  double f = std::fmod(t - m_startParam, kOdGe2Pi);
  if (f < 0.0) f += kOdGe2Pi;
  return m_startParam + f <= m_endParam;
}

OdGePoint3d OdGeEllipArc3dImpl::closestPointTo(const OdGeEntity3d*, const OdGePoint3d& point, double* param,
                                               const OdGeInterval* range, const OdGeTolerance&) const {
  OdGeInterval own;
  getInterval(own);
  const OdGeInterval& rg = range ? *range : own;
  double lo = rg.isBoundedBelow() ? rg.lowerBound() : m_startParam;
  double hi = rg.isBoundedAbove() ? rg.upperBound() : lo + kOdGe2Pi;
  if (!rg.isBoundedBelow() && rg.isBoundedAbove()) lo = hi - kOdGe2Pi;
  if (hi < lo) std::swap(lo, hi);
  // Beyond one turn the points repeat.
  if (hi - lo > kOdGe2Pi) hi = lo + kOdGe2Pi;
  double best = lo;
  if (std::isfinite(lo) && std::isfinite(hi)) {
    // Squared distance and its half derivative g(t) = C'(t).(C(t) - P); the
    // search works on the actual (possibly oblique) axes.
    auto g = [&](double t) {
      OdGeVector3d v[2];
      evaluate(t, 1, v);
      return v[1].dotProduct((OdGePoint3d::kOrigin + v[0]) - point);
    };
    auto dist2 = [&](double t) { return (evalPoint(t) - point).lengthSqrd(); };
    const int kSamples = 64;
    const double h = (hi - lo) / kSamples;
    int bestK = 0;
    double bestD = dist2(lo);
    for (int k = 1; k <= kSamples; ++k) {
      const double dk = dist2(k == kSamples ? hi : lo + k * h);
      if (dk < bestD) {
        bestD = dk;
        bestK = k;
      }
    }
    best = bestK == kSamples ? hi : lo + bestK * h;
    // Refine by bisection on the sign change of g on each side of the sample.
    for (int side = -1; side <= 1; side += 2) {
      const int k2 = bestK + side;
      if (k2 < 0 || k2 > kSamples || h <= 0.0) continue;
      double a = std::min(best, k2 == kSamples ? hi : lo + k2 * h);
      double b = std::max(best, k2 == kSamples ? hi : lo + k2 * h);
      double ga = g(a), gb = g(b);
      if (!(ga < 0.0 && gb > 0.0)) continue;
      for (int it = 0; it < 200 && b - a > 0.0; ++it) {
        const double m = a + (b - a) * 0.5;
        if (m <= a || m >= b) break;
        const double gm = g(m);
        if (gm < 0.0) {
          a = m;
          ga = gm;
        } else {
          b = m;
          gb = gm;
        }
      }
      const double cand = a + (b - a) * 0.5;
      const double dc = dist2(cand);
      if (dc <= bestD) {
        bestD = dc;
        best = cand;
      }
    }
  }
  if (rg.isBoundedAbove() && best >= rg.upperBound()) best = rg.upperBound();
  if (rg.isBoundedBelow() && best <= rg.lowerBound()) best = rg.lowerBound();
  if (param) *param = best;
  return evalPoint(best);
}

OdGePoint3d OdGeEllipArc3dImpl::closestPointTo(const OdGeEntity3d* owner, const OdGePoint3d& point,
                                               const OdGeTolerance& tol) const {
  return closestPointTo(owner, point, nullptr, nullptr, tol);
}

double OdGeEllipArc3dImpl::lengthBetween(double fromParam, double toParam, double tol) const {
  if (fromParam > toParam) std::swap(fromParam, toParam);
  if (std::fabs(m_majorAxis.dotProduct(m_minorAxis)) <= tol && std::fabs(m_majorRadius - m_minorRadius) <= tol)
    return (toParam - fromParam) * m_minorRadius;
  return odGeArcLengthIntegrate(*this, fromParam, toParam, tol, 500000);
}

void OdGeEllipArc3dImpl::getClosestPointToCurve(const OdGeEntity3d* owner, const OdGeCurve3dImpl& other,
                                                double& thisParam, double& otherParam, const OdGeTolerance& tol) const {
  if (other.isKindOf(OdGe::kLinearEnt3d)) {
    const OdGeLinearEnt3dImpl* line = dynamic_cast<const OdGeLinearEnt3dImpl*>(&other);
    if (line && closestToLinearInPlane(*line, thisParam, otherParam, tol)) return;
  }
  OdGeCurve3dImpl::getClosestPointToCurve(owner, other, thisParam, otherParam, tol);
}
