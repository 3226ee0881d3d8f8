#include "sdk/geometry/entities/curves2d/internal/OdGeCurve2dImpl.h"

#include <algorithm>
#include <cmath>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/common/internal/OdGeBoundBlock2dImpl.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGePlaneImpl.h"
#include "sdk/geometry/entities/curves2d/internal/OdGePolyline2dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeSurfaceCurve2dTo3dImpl.h"
#include "sdk/geometry/entities/common/internal/OdGeClosestPointSearch.h"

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

void OdGeCurve2dImpl::getInterval(OdGeInterval&) const {
  reportNotImplemented("OdGeCurve2dImpl::getInterval");
}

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

OdGePoint2d OdGeCurve2dImpl::closestPointTo(const OdGeEntity2d*, const OdGePoint2d& point, double* param,
                                            const OdGeInterval* range, const OdGeTolerance& tol) const {
  double t = 0.0;
  const OdGePoint2d p = odGeCurve2dClosestPoint(*this, point, t, range, false, tol);
  if (param) *param = t;
  return p;
}

OdGePoint2d OdGeCurve2dImpl::closestPointTo(const OdGeEntity2d* owner, const OdGePoint2d& point,
                                            const OdGeTolerance& tol) const {
  return closestPointTo(owner, point, nullptr, nullptr, tol);
}

double OdGeCurve2dImpl::paramOf(const OdGeEntity2d* owner, const OdGePoint2d& point, const OdGeInterval* range,
                                const OdGeTolerance& tol) const {
  if (!range) return paramOf(owner, point, tol);
  return odGeCurve2dParamOf(*this, point, range, tol);
}

double OdGeCurve2dImpl::paramOf(const OdGeEntity2d*, const OdGePoint2d& point, const OdGeTolerance& tol) const {
  return odGeCurve2dParamOf(*this, point, nullptr, tol);
}

void OdGeCurve2dImpl::getClosestPointToCurve(const OdGeEntity2d*, const OdGeCurve2dImpl&, double&, double&,
                                             const OdGeTolerance&) const {
  reportNotImplemented("OdGeCurve2dImpl::getClosestPointTo");
}

OdGePoint2d OdGeCurve2dImpl::closestPointToCurve(const OdGeEntity2d* owner, const OdGeCurve2dImpl& other,
                                                 OdGePoint2d& pointOnOther, const OdGeTolerance& tol) const {
  double t1 = 0.0, t2 = 0.0;
  getClosestPointToCurve(owner, other, t1, t2, tol);
  pointOnOther = other.evalPoint(t2);
  return evalPoint(t1);
}

double OdGeCurve2dImpl::distanceTo(const OdGeCurve2dImpl&, const OdGeTolerance&) const {
  reportNotImplemented("OdGeCurve2dImpl::distanceTo");
  return 0.0;
}

bool OdGeCurve2dImpl::getNormalPoint(const OdGePoint2d&, double&, const OdGeTolerance&) const {
  reportNotImplemented("OdGeCurve2dImpl::getNormalPoint");
  return false;
}

void OdGeCurve2dImpl::getLocalClosestPoints(const OdGeCurve2dImpl&, double&, double&, const OdGeInterval*,
                                            const OdGeInterval*, const OdGeTolerance&) const {
  reportNotImplemented("OdGeCurve2dImpl::getLocalClosestPoints");
}

void OdGeCurve2dImpl::getLocalClosestPoints(const OdGePoint2d&, double&, const OdGeInterval*,
                                            const OdGeTolerance&) const {
  reportNotImplemented("OdGeCurve2dImpl::getLocalClosestPoints");
}

void OdGeCurve2dImpl::getTrimmedOffset(double, OdGeCurve2dImplPieces&, int, const OdGeTolerance&) const {
  reportNotImplemented("OdGeCurve2dImpl::getTrimmedOffset");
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
  if (!r.isBounded()) {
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

bool OdGeCurve2dImpl::isDegenerate(OdGeEntity2d*&, const OdGeTolerance&) const {
  reportNotImplemented("OdGeCurve2dImpl::isDegenerate");
  return false;
}

bool OdGeCurve2dImpl::isLinear(OdGePoint2d& linePoint, OdGeVector2d& lineDirection, const OdGeTolerance& tol) const {
  OdGeInterval r;
  getInterval(r);
  if (!r.isBounded()) {
    odGeErrorFunc(eInvalidInput);
    return false;
  }
  OdGePoint2dArray pts;
  getSamplePointsInRange(r.lowerBound(), r.upperBound(), tol.pointTolerance(), pts, nullptr);
  const OdGePolyline2dImpl polyline(pts);
  return polyline.isLinear(linePoint, lineDirection, tol);
}

bool OdGeCurve2dImpl::area(const OdGeEntity2d*, double from, double to, double& value, const OdGeTolerance& tol) const {
  const double e = tol.pointTolerance();
  OdGeInterval r;
  getInterval(r);
  if (!r.isBounded()) {
    odGeErrorFunc(eInvalidInput);
    return false;
  }
  // A closed curve asked for its whole interval measures what it encloses.
  if (std::fabs(from - to) > e && isClosed(tol)) {
    if (to > r.upperBound() - e) to = r.upperBound();
    if (std::fabs(to - r.upperBound()) < e) to = r.lowerBound();
    if (std::fabs(from - r.lowerBound()) < e) from = r.lowerBound();
  }
  // The samples are taken over the curve's own parameters, so that a part of
  // the curve is measured between the asked parameters (and not between the
  // same numbers on a polyline parametrised by its chord lengths).
  double lo = r.lowerBound(), hi = r.upperBound();
  if (from != to) {
    lo = std::min(from, to);
    hi = std::max(from, to);
  }
  if (!std::isfinite(lo) || !std::isfinite(hi)) return false;
  OdGePoint2dArray pts;
  getSamplePointsInRange(lo, hi, e, pts, nullptr);
  value = std::fabs(OdGePolyline2dImpl::polygonArea(pts, OdGeDoubleArray()));
  return true;
}

void OdGeCurve2dImpl::getSplitCurves(double t, OdGeCurve2dImpl*& piece1, OdGeCurve2dImpl*& piece2) const {
  piece1 = piece2 = nullptr;
  OdGeInterval r;
  getInterval(r);
  if (!std::isfinite(t)) return;
  if (r.isBoundedBelow() && !(t > r.lowerBound() + 1e-10)) return;
  if (r.isBoundedAbove() && !(t < r.upperBound() - 1e-10)) return;
  OdGeInterval first(false, t, r.tolerance()), second(true, t, r.tolerance());
  if (r.isBoundedBelow()) first = OdGeInterval(r.lowerBound(), t);
  if (r.isBoundedAbove()) second = OdGeInterval(t, r.upperBound());
  first.setTolerance(r.tolerance());
  second.setTolerance(r.tolerance());
  auto narrowedCopy = [this](const OdGeInterval& range) {
    std::unique_ptr<OdGeEntity2dImpl> c(copy());
    std::unique_ptr<OdGeCurve2dImpl> curve;
    if (c && c->isKindOf(OdGe::kCurve2d)) curve.reset(static_cast<OdGeCurve2dImpl*>(c.release()));
    if (curve && !curve->setInterval(range)) curve.reset();
    return curve;
  };
  std::unique_ptr<OdGeCurve2dImpl> a = narrowedCopy(first);
  if (!a) return;
  std::unique_ptr<OdGeCurve2dImpl> b = narrowedCopy(second);
  if (!b) return;
  piece1 = a.release();
  piece2 = b.release();
}

OdGeBoundBlock2dImpl& OdGeCurve2dImpl::boundBlockInRange(OdGeBoundBlock2dImpl& block, const OdGeInterval& range) const {
  orthoBoundBlockInRange(block, range);
  block.setToBox(false);
  return block;
}

OdGeBoundBlock2dImpl& OdGeCurve2dImpl::boundBlock(OdGeBoundBlock2dImpl& block) const {
  OdGeInterval r;
  getInterval(r);
  return boundBlockInRange(block, r);
}

OdGeBoundBlock2dImpl& OdGeCurve2dImpl::orthoBoundBlockInRange(OdGeBoundBlock2dImpl& block,
                                                              const OdGeInterval& range) const {
  OdGeExtents2d ext;
  getGeomExtents(ext, range, nullptr);
  block.set(ext.minPoint(), ext.maxPoint());
  block.swell(1e-8);
  return block;
}

OdGeBoundBlock2dImpl& OdGeCurve2dImpl::orthoBoundBlock(OdGeBoundBlock2dImpl& block) const {
  OdGeInterval r;
  getInterval(r);
  return orthoBoundBlockInRange(block, r);
}

OdGeCurve3dImpl* OdGeCurve2dImpl::convertTo3d() const {
  reportNotImplemented("OdGeCurve2dImpl::convertTo3d");
  return nullptr;
}

void OdGeCurve2dImpl::convertTo3d(OdGeCurve3dImpl&) const {
  reportNotImplemented("OdGeCurve2dImpl::convertTo3d");
}

OdGeCurve3dImpl* OdGeCurve2dImpl::makeCurve3dOnXYPlane() const {
  std::unique_ptr<OdGeEntity2dImpl> c(copy());
  if (!c || !c->isKindOf(OdGe::kCurve2d)) return nullptr;
  OdGePlaneImpl* plane = new OdGePlaneImpl();  // the XY plane
  OdGeCurve2dImpl* curve = static_cast<OdGeCurve2dImpl*>(c.release());
  // The view adopts both the copy and its plane (and frees them if it fails).
  return new OdGeSurfaceCurve2dTo3dImpl(
      curve, plane, OdGeSurfaceCurve2dTo3dImpl::kAdoptCurve | OdGeSurfaceCurve2dTo3dImpl::kAdoptSurface);
}

OdGeExtents2d& OdGeCurve2dImpl::getGeomExtents(OdGeExtents2d& extents, const OdGeInterval& range,
                                               const OdGeMatrix2d* matrix) const {
  extents = OdGeExtents2d();
  OdGeInterval own, common;
  getInterval(own);
  if (!own.intersectWith(range, common)) throw OdError(eInvalidInput);
  if (!common.isBounded()) return extents;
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
  if (!r.isBounded()) return false;
  point = evalPoint((1.0 - t) * r.lowerBound() + t * r.upperBound());
  return true;
}

OdGePoint2d OdGeCurve2dImpl::evalPointAtNormalizedParam(double t) const {
  if (t < 0.0 || t > 1.0) throw OdError(eNotApplicable);
  OdGeInterval r;
  getInterval(r);
  if (!r.isBounded()) throw OdError(eCurveEndsMissed);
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

void OdGeCurve2dImpl::evaluate(double, int, OdGeVector2d*) const {
  reportNotImplemented("OdGeCurve2dImpl::evaluate");
}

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
  if (!r.isBounded() || count <= 1 || count > 1000000) return;
  const double lo = r.lowerBound(), hi = r.upperBound();
  const double step = (hi - lo) / (count - 1);
  points.append(evalPoint(lo));
  for (int k = 1; k <= count - 2; ++k) points.append(evalPoint(lo + k * step));
  if (!isClosed(odGeGlobalTolerance)) points.append(evalPoint(hi));
}

bool OdGeCurve2dImpl::explode(const OdGeEntity2d*, OdGeCurve2dImplPieces&, OdGeIntArray&) const {
  reportNotImplemented("OdGeCurve2dImpl::explode");
  return false;
}
