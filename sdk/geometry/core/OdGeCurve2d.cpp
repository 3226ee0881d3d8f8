// Public base of the 2d curves.
#include "OdGeCurve2d.h"

#include "OdError.h"
#include "OdGeCurve2dImpl.h"
#include "OdGeError.h"

OdGeCurve2d::OdGeCurve2d(const OdGeCurve2d& source) : OdGeEntity2d(source) {}

OdGeCurve2dImpl* OdGeCurve2d::curveImpl(const char* operation) const {
  OdGeEntity2dImpl& impl = checkedImpl();
  OdGeCurve2dImpl* curve = impl.isKindOf(OdGe::kCurve2d) ? dynamic_cast<OdGeCurve2dImpl*>(&impl) : nullptr;
  if (!curve) odGeReportNotImplemented(operation, impl.type());
  return curve;
}

OdGeCurve2d& OdGeCurve2d::operator=(const OdGeCurve2d& source) {
  if (this == &source) return *this;
  if (impl() && source.impl() && impl()->type() == OdGe::kCurve2d && source.impl()->type() == OdGe::kCurve2d)
    return *this;
  OdGeEntity2d::operator=(source);
  return *this;
}

void OdGeCurve2d::getInterval(OdGeInterval& range, OdGePoint2d& startPoint, OdGePoint2d& endPoint) const {
  if (const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::getInterval"))
    c->getIntervalWithEndPoints(range, startPoint, endPoint);
}

void OdGeCurve2d::getInterval(OdGeInterval& range) const {
  if (const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::getInterval")) c->getInterval(range);
}

OdGeCurve2d& OdGeCurve2d::reverseParam() {
  if (OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::reverseParam")) c->reverseParam();
  return *this;
}

bool OdGeCurve2d::setInterval(const OdGeInterval& range) {
  OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::setInterval");
  return c ? c->setInterval(range) : false;
}

OdGeCurve2d& OdGeCurve2d::setInterval() {
  if (OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::setInterval")) c->setInterval();
  return *this;
}

double OdGeCurve2d::distanceTo(const OdGePoint2d& point, const OdGeTolerance& tol) const {
  const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::distanceTo");
  return c ? c->distanceTo(this, point, tol) : 0.0;
}

OdGePoint2d OdGeCurve2d::closestPointTo(const OdGePoint2d& point, const OdGeTolerance& tol) const {
  const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::closestPointTo");
  return c ? c->closestPointTo(this, point, tol) : OdGePoint2d();
}

double OdGeCurve2d::paramOf(const OdGePoint2d& point, const OdGeTolerance& tol) const {
  const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::paramOf");
  return c ? c->paramOf(this, point, tol) : 0.0;
}

double OdGeCurve2d::paramOf(const OdGePoint2d& point, const OdGeInterval& range, const OdGeTolerance& tol) const {
  const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::paramOf");
  return c ? c->paramOf(this, point, &range, tol) : 0.0;
}

bool OdGeCurve2d::isOn(const OdGePoint2d& point, double& param, const OdGeTolerance& tol) const {
  const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::isOn");
  return c ? c->isOnWithParam(this, point, param, tol) : false;
}

bool OdGeCurve2d::isOn(double param, const OdGeTolerance& tol) const {
  const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::isOn");
  return c ? c->isOnAtParam(param, tol) : false;
}

bool OdGeCurve2d::isClosed(const OdGeTolerance& tol) const {
  const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::isClosed");
  return c ? c->isClosed(tol) : false;
}

bool OdGeCurve2d::isPeriodic(double& period) const {
  const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::isPeriodic");
  return c ? c->isPeriodic(period) : false;
}

bool OdGeCurve2d::isDegenerate(OdGe::EntityKind& kind, const OdGeTolerance& tol) const {
  const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::isDegenerate");
  return c ? c->isDegenerate(kind, tol) : false;
}

double OdGeCurve2d::length(double tol) const {
  const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::length");
  return c ? c->length(tol) : 0.0;
}

double OdGeCurve2d::length(double fromParam, double toParam, double tol) const {
  const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::length");
  return c ? c->lengthBetween(fromParam, toParam, tol) : 0.0;
}

double OdGeCurve2d::paramAtLength(double datumParam, double length, bool forward, double tol) const {
  const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::paramAtLength");
  return c ? c->paramAtLength(datumParam, length, forward, tol) : 0.0;
}

bool OdGeCurve2d::hasStartPoint(OdGePoint2d& point) const {
  const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::hasStartPoint");
  return c ? c->hasStartPoint(point) : false;
}

bool OdGeCurve2d::hasEndPoint(OdGePoint2d& point) const {
  const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::hasEndPoint");
  return c ? c->hasEndPoint(point) : false;
}

OdGePoint2d OdGeCurve2d::evalPoint(double param) const {
  const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::evalPoint");
  return c ? c->evalPoint(param) : OdGePoint2d();
}

OdGePoint2d OdGeCurve2d::evalPoint(double param, int numDeriv, OdGeVector2dArray& derivatives) const {
  const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::evalPoint");
  return c ? c->evalPointDerivs(param, numDeriv, derivatives) : OdGePoint2d();
}

OdGePoint2d OdGeCurve2d::pointAtFraction(double t) const {
  const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::pointAtFraction");
  if (!c) return OdGePoint2d();
  // NaN fails both comparisons and is refused too.
  if (!(t >= 0.0 && t <= 1.0)) throw OdError(eNotApplicable);
  OdGeInterval r;
  c->getInterval(r);
  if (!r.isBoundedBelow() || !r.isBoundedAbove()) throw OdError(eCurveEndsMissed);
  return c->evalPoint((1.0 - t) * r.upperBound() + t * r.lowerBound());
}

OdGeExtents2d OdGeCurve2d::getGeomExtents(const OdGeInterval& range, const OdGeMatrix2d* matrix) const {
  OdGeExtents2d extents;
  if (const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::getGeomExtents")) c->getGeomExtents(extents, range, matrix);
  return extents;
}

void OdGeCurve2d::getSamplePoints(int numSample, OdGePoint2dArray& points) const {
  points.clear();
  if (const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::getSamplePoints")) c->getSamplePointsByCount(numSample, points);
}

void OdGeCurve2d::getSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& points,
                                  OdGeDoubleArray& params) const {
  points.clear();
  params.clear();
  if (const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::getSamplePoints"))
    c->getSamplePointsInRangeWithParams(fromParam, toParam, approxEps, points, params);
}

void OdGeCurve2d::getSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& points,
                                  OdGeDoubleArray* params) const {
  points.clear();
  if (params) params->clear();
  if (const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::getSamplePoints"))
    c->getSamplePointsInRange(fromParam, toParam, approxEps, points, params);
}

void OdGeCurve2d::appendSamplePoints(int numSample, OdGePoint2dArray& points) const {
  if (const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::appendSamplePoints"))
    c->appendSamplePointsByCount(numSample, points);
}

void OdGeCurve2d::appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& points,
                                     OdGeDoubleArray* params) const {
  if (const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::appendSamplePoints"))
    c->appendSamplePoints(fromParam, toParam, approxEps, points, params);
}
