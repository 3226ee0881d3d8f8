#include "OdGeCurve2dImpl.h"

#include <algorithm>
#include <cmath>

#include "OdError.h"
#include "OdGeError.h"

namespace {

bool bothBounded(const OdGeInterval& i) { return i.isBoundedBelow() && i.isBoundedAbove(); }

}  // namespace

void OdGeEntity2dImpl::reportNotImplemented(const char* qualifiedOperation) const {
  odGeReportNotImplemented(qualifiedOperation, type());
}

OdGeEntity2dImpl* OdGeEntity2dImpl::copy() const {
  reportNotImplemented("OdGeEntity2dImpl::copy");
  return nullptr;
}

OdGeEntity2dImpl& OdGeEntity2dImpl::transformBy(const OdGeMatrix2d&) {
  reportNotImplemented("OdGeEntity2dImpl::transformBy");
  return *this;
}

OdGeEntity2dImpl& OdGeEntity2dImpl::translateBy(const OdGeVector2d& v) {
  return transformBy(OdGeMatrix2d::translation(v));
}

OdGeEntity2dImpl& OdGeEntity2dImpl::rotateBy(double angle, const OdGePoint2d& centre) {
  return transformBy(OdGeMatrix2d::rotation(angle, centre));
}

OdGeEntity2dImpl& OdGeEntity2dImpl::mirror(const OdGePoint2d& point, const OdGeVector2d& direction) {
  OdGeMatrix2d m;
  m.setToMirroringLine(point, direction);
  return transformBy(m);
}

OdGeEntity2dImpl& OdGeEntity2dImpl::scaleBy(double factor, const OdGePoint2d& centre) {
  return transformBy(OdGeMatrix2d::scaling(factor, centre));
}

bool OdGeEntity2dImpl::isOn(const OdGeEntity2d*, const OdGePoint2d&, const OdGeTolerance&) const {
  reportNotImplemented("OdGeEntity2dImpl::isOn");
  return false;
}

OdGeEntity2dImpl* OdGeCurve2dImpl::copy() const {
  reportNotImplemented("OdGeCurve2dImpl::copy");
  return nullptr;
}

bool OdGeCurve2dImpl::isOn(const OdGeEntity2d* owner, const OdGePoint2d& point, const OdGeTolerance& tol) const {
  return isOnCurve(owner, point, tol);
}

void OdGeCurve2dImpl::getIntervalWithEndPoints(OdGeInterval& range, OdGePoint2d& s, OdGePoint2d& e) const {
  getInterval(range);
  hasStartPoint(s);
  hasEndPoint(e);
}

void OdGeCurve2dImpl::getInterval(OdGeInterval&) const { reportNotImplemented("OdGeCurve2dImpl::getInterval"); }

OdGeCurve2dImpl& OdGeCurve2dImpl::reverseParam() {
  reportNotImplemented("OdGeCurve2dImpl::reverseParam");
  return *this;
}

bool OdGeCurve2dImpl::setInterval(const OdGeInterval&) {
  reportNotImplemented("OdGeCurve2dImpl::setInterval");
  return false;
}

OdGeCurve2dImpl& OdGeCurve2dImpl::setInterval() {
  reportNotImplemented("OdGeCurve2dImpl::setInterval");
  return *this;
}

double OdGeCurve2dImpl::distanceTo(const OdGeEntity2d* owner, const OdGePoint2d& point,
                                   const OdGeTolerance& tol) const {
  return point.distanceTo(closestPointTo(owner, point, tol));
}

OdGePoint2d OdGeCurve2dImpl::closestPointTo(const OdGeEntity2d*, const OdGePoint2d&, double*, const OdGeInterval*,
                                            const OdGeTolerance&) const {
  reportNotImplemented("OdGeCurve2dImpl::closestPointTo");
  return OdGePoint2d();
}

OdGePoint2d OdGeCurve2dImpl::closestPointTo(const OdGeEntity2d* owner, const OdGePoint2d& point,
                                            const OdGeTolerance& tol) const {
  return closestPointTo(owner, point, nullptr, nullptr, tol);
}

double OdGeCurve2dImpl::paramOf(const OdGeEntity2d* owner, const OdGePoint2d& point, const OdGeInterval* range,
                                const OdGeTolerance& tol) const {
  if (!range) return paramOf(owner, point, tol);
  reportNotImplemented("OdGeCurve2dImpl::paramOf");
  return 0.0;
}

double OdGeCurve2dImpl::paramOf(const OdGeEntity2d*, const OdGePoint2d&, const OdGeTolerance&) const {
  reportNotImplemented("OdGeCurve2dImpl::paramOf");
  return 0.0;
}

bool OdGeCurve2dImpl::isOnAtParam(double p, const OdGeTolerance& tol) const {
  OdGeInterval r;
  getInterval(r);
  const double e = r.tolerance();
  if ((!r.isBoundedBelow() || p >= r.lowerBound() - e) && (!r.isBoundedAbove() || p <= r.upperBound() + e)) return true;
  const OdGePoint2d P = evalPoint(p);
  OdGePoint2d end;
  if (hasStartPoint(end) && end.isEqualTo(P, tol)) return true;
  return hasEndPoint(end) && end.isEqualTo(P, tol);
}

bool OdGeCurve2dImpl::isOnCurve(const OdGeEntity2d* owner, const OdGePoint2d& point, const OdGeTolerance& tol) const {
  double p = 0.0;
  return isOnWithParam(owner, point, p, tol);
}

bool OdGeCurve2dImpl::isOnWithParam(const OdGeEntity2d* owner, const OdGePoint2d& point, double& param,
                                    const OdGeTolerance& tol) const {
  double p = 0.0;
  try {
    p = paramOf(owner, point, tol);
  } catch (const OdError& e) {
    if (e.code() == eInvalidInput) return false;
    throw;
  }
  param = p;
  OdGePoint2d end;
  if (hasStartPoint(end) && end.isEqualTo(point, tol)) return true;
  if (hasEndPoint(end) && end.isEqualTo(point, tol)) return true;
  return isOnAtParam(p, tol) && evalPoint(p).isEqualTo(point, tol);
}

bool OdGeCurve2dImpl::isClosed(const OdGeTolerance& tol) const {
  OdGePoint2d s, e;
  return hasStartPoint(s) && hasEndPoint(e) && s.isEqualTo(e, tol);
}

bool OdGeCurve2dImpl::isPeriodic(double&) const {
  reportNotImplemented("OdGeCurve2dImpl::isPeriodic");
  return false;
}

double OdGeCurve2dImpl::length(double tol) const {
  OdGeInterval r;
  getInterval(r);
  if (!bothBounded(r)) {
    reportNotImplemented("OdGeCurve2dImpl::length");
    // An open curve has no length to measure.
    return 0.0;
  }
  return lengthBetween(r.lowerBound(), r.upperBound(), tol);
}

double OdGeCurve2dImpl::lengthBetween(double from, double to, double) const {
  OdGePoint2dArray pts;
  getSamplePointsInRange(from, to, 0.0, pts, nullptr);
  double sum = 0.0;
  for (unsigned i = 1; i < pts.size(); ++i) sum += pts[i].distanceTo(pts[i - 1]);
  return sum;
}

double OdGeCurve2dImpl::paramAtLength(double d, double L, bool forward, double t) const {
  OdGeInterval r;
  getInterval(r);
  OdGePoint2dArray P;
  OdGeDoubleArray u;
  if (forward) {
    getSamplePointsInRange(d, r.upperBound(), t, P, &u);
    double s = 0.0;
    for (unsigned i = 1; i < P.size() && i < u.size(); ++i) {
      const double s0 = s;
      s += P[i].distanceTo(P[i - 1]);
      if (s > L) return u[i - 1] + (u[i] - u[i - 1]) * (L - s0) / (s - s0);
    }
    return r.upperBound();
  }
  getSamplePointsInRange(r.lowerBound(), d, 0.0, P, &u);
  double s = 0.0;
  const int n = static_cast<int>(std::min(P.size(), u.size()));
  for (int i = n - 2; i >= 0; --i) {
    const double s0 = s;
    s += P[i].distanceTo(P[i + 1]);
    if (s > L) return u[i + 1] - (u[i + 1] - u[i]) * (L - s0) / (s - s0);
  }
  if (L > s + t) odGeErrorFunc(eInvalidInput);
  return r.lowerBound();
}

bool OdGeCurve2dImpl::isDegenerate(OdGe::EntityKind&, const OdGeTolerance&) const {
  reportNotImplemented("OdGeCurve2dImpl::isDegenerate");
  return false;
}

OdGeExtents2d& OdGeCurve2dImpl::getGeomExtents(OdGeExtents2d& extents, const OdGeInterval& range,
                                               const OdGeMatrix2d* matrix) const {
  extents = OdGeExtents2d();
  OdGeInterval own, common;
  getInterval(own);
  if (!own.intersectWith(range, common)) throw OdError(eInvalidInput);
  if (!bothBounded(common)) return extents;
  OdGePoint2dArray pts;
  appendSamplePoints(common.lowerBound(), common.upperBound(), 1e-5, pts, nullptr);
  for (OdGePoint2d p : pts) {
    if (matrix) p.transformBy(*matrix);
    extents.addPoint(p);
  }
  return extents;
}

bool OdGeCurve2dImpl::hasStartPoint(OdGePoint2d& point) const {
  OdGeInterval r;
  getInterval(r);
  if (!r.isBoundedBelow()) return false;
  point = evalPoint(r.lowerBound());
  return true;
}

bool OdGeCurve2dImpl::hasEndPoint(OdGePoint2d& point) const {
  OdGeInterval r;
  getInterval(r);
  if (!r.isBoundedAbove()) return false;
  point = evalPoint(r.upperBound());
  return true;
}

bool OdGeCurve2dImpl::getPointAtNormalizedParam(OdGePoint2d& point, double t) const {
  if (t < 0.0 || t > 1.0) return false;
  OdGeInterval r;
  getInterval(r);
  if (!bothBounded(r)) return false;
  point = evalPoint((1.0 - t) * r.lowerBound() + t * r.upperBound());
  return true;
}

OdGePoint2d OdGeCurve2dImpl::evalPointAtNormalizedParam(double t) const {
  if (t < 0.0 || t > 1.0) throw OdError(eNotApplicable);
  OdGeInterval r;
  getInterval(r);
  if (!bothBounded(r)) throw OdError(eCurveEndsMissed);
  return evalPoint((1.0 - t) * r.lowerBound() + t * r.upperBound());
}

OdGePoint2d OdGeCurve2dImpl::evalPointDerivs(double param, int n, OdGeVector2dArray& derivs) const {
  derivs.clear();
  const int count = std::clamp(n, 0, 3);
  OdGeVector2d values[4];
  evaluate(param, count, values);
  for (int i = 1; i <= count; ++i) derivs.append(values[i]);
  return OdGePoint2d::kOrigin + values[0];
}

OdGePoint2d OdGeCurve2dImpl::evalPoint(double param) const {
  OdGeVector2d values[4];
  evaluate(param, 0, values);
  return OdGePoint2d::kOrigin + values[0];
}

void OdGeCurve2dImpl::evaluate(double, int, OdGeVector2d*) const { reportNotImplemented("OdGeCurve2dImpl::evaluate"); }

void OdGeCurve2dImpl::getSamplePointsInRange(double from, double to, double deviation, OdGePoint2dArray& points,
                                             OdGeDoubleArray* params) const {
  points.clear();
  if (params) params->clear();
  appendSamplePoints(from, to, deviation, points, params);
}

void OdGeCurve2dImpl::getSamplePointsByCount(int count, OdGePoint2dArray& points) const {
  points.clear();
  appendSamplePointsByCount(count, points);
}

void OdGeCurve2dImpl::getSamplePointsInRangeWithParams(double from, double to, double deviation,
                                                       OdGePoint2dArray& points, OdGeDoubleArray& params) const {
  getSamplePointsInRange(from, to, deviation, points, &params);
}

void OdGeCurve2dImpl::appendSamplePointsByCount(int count, OdGePoint2dArray& points) const {
  OdGeInterval r;
  getInterval(r);
  // Counts beyond a million are refused rather than exhausting memory.
  if (!bothBounded(r) || count <= 1 || count > 1000000) return;
  const double lo = r.lowerBound(), hi = r.upperBound();
  const double step = (hi - lo) / (count - 1);
  points.append(evalPoint(lo));
  for (int k = 1; k <= count - 2; ++k) points.append(evalPoint(lo + k * step));
  if (!isClosed(odGeGlobalTolerance)) points.append(evalPoint(hi));
}
