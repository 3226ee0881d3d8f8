// Public base of the 2d curves.
#include "sdk/geometry/entities/curves2d/OdGeCurve2d.h"

#include "sdk/runtime/base/OdError.h"
#include <memory>

#include "sdk/geometry/entities/common/OdGeBoundBlock2d.h"
#include "sdk/geometry/entities/common/internal/OdGeBoundBlock2dImpl.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeCurve2dImpl.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCurve3dImpl.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/curves2d/OdGeLine2d.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeLinearEnt2dImpl.h"
#include "sdk/geometry/entities/common/OdGePointOnCurve2d.h"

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

OdGeCurve2d* OdGeCurve2d::wrap(OdGeCurve2dImpl* impl) {
  if (!impl) return nullptr;
  std::unique_ptr<OdGeCurve2dImpl> owned(impl);
  OdGeCurve2d* curve = new OdGeCurve2d();
  curve->setImpl(owned.release());
  return curve;
}

OdGeCurve2d* odGeWrapCurve2d(OdGeCurve2dImpl* impl) {
  return OdGeCurve2d::wrap(impl);
}

namespace {

// The curve implementation of another public curve, or eNullPtr.
const OdGeCurve2dImpl& otherCurve(const OdGeCurve2d& other) {
  const OdGeEntity2dImpl* impl = other.impl();
  const OdGeCurve2dImpl* c =
      impl && impl->isKindOf(OdGe::kCurve2d) ? dynamic_cast<const OdGeCurve2dImpl*>(impl) : nullptr;
  if (!c) throw OdError(eNullPtr);
  return *c;
}

}  // namespace

OdGePoint2d OdGeCurve2d::closestPointTo(const OdGeCurve2d& other, OdGePoint2d& pointOnOther,
                                        const OdGeTolerance& tol) const {
  const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::closestPointTo");
  return c ? c->closestPointToCurve(this, otherCurve(other), pointOnOther, tol) : OdGePoint2d();
}

void OdGeCurve2d::getClosestPointTo(const OdGeCurve2d& other, OdGePointOnCurve2d& pointOnThis,
                                    OdGePointOnCurve2d& pointOnOther, const OdGeTolerance& tol) const {
  const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::getClosestPointTo");
  if (!c) return;
  pointOnThis.setCurve(*this);
  pointOnOther.setCurve(other);
  double t1 = pointOnThis.parameter(), t2 = pointOnOther.parameter();
  c->getClosestPointToCurve(this, otherCurve(other), t1, t2, tol);
  pointOnThis.setParameter(t1);
  pointOnOther.setParameter(t2);
}

void OdGeCurve2d::getClosestPointTo(const OdGePoint2d& point, OdGePointOnCurve2d& pointOnCurve,
                                    const OdGeTolerance& tol) const {
  const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::getClosestPointTo");
  if (!c) return;
  pointOnCurve.setCurve(*this);
  double t = pointOnCurve.parameter();
  c->closestPointTo(this, point, &t, nullptr, tol);
  pointOnCurve.setParameter(t);
}

void OdGeCurve2d::getLocalClosestPoints(const OdGePoint2d& point, OdGePointOnCurve2d& approx, const OdGeInterval* range,
                                        const OdGeTolerance& tol) const {
  const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::getLocalClosestPoints");
  if (!c) return;
  approx.setCurve(*this);
  double t = approx.parameter();
  c->getLocalClosestPoints(point, t, range, tol);
  approx.setParameter(t);
}

void OdGeCurve2d::getLocalClosestPoints(const OdGeCurve2d& other, OdGePointOnCurve2d& approxOnThis,
                                        OdGePointOnCurve2d& approxOnOther, const OdGeInterval* range1,
                                        const OdGeInterval* range2, const OdGeTolerance& tol) const {
  const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::getLocalClosestPoints");
  if (!c) return;
  approxOnThis.setCurve(*this);
  approxOnOther.setCurve(other);
  double t1 = approxOnThis.parameter(), t2 = approxOnOther.parameter();
  c->getLocalClosestPoints(otherCurve(other), t1, t2, range1, range2, tol);
  approxOnThis.setParameter(t1);
  approxOnOther.setParameter(t2);
}

// The argument-less forms measure the curve over its own interval (an open
// range would make the curves that need a bounded one throw eInfinite).
OdGeBoundBlock2d OdGeCurve2d::boundBlock() const {
  OdGeBoundBlock2d block;
  const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::boundBlock");
  if (c) c->boundBlock(*static_cast<OdGeBoundBlock2dImpl*>(block.impl()));
  return block;
}

OdGeBoundBlock2d OdGeCurve2d::boundBlock(const OdGeInterval& range) const {
  OdGeBoundBlock2d block;
  const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::boundBlock");
  if (c) c->boundBlockInRange(*static_cast<OdGeBoundBlock2dImpl*>(block.impl()), range);
  return block;
}

OdGeBoundBlock2d OdGeCurve2d::orthoBoundBlock() const {
  OdGeBoundBlock2d block;
  const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::orthoBoundBlock");
  if (c) c->orthoBoundBlock(*static_cast<OdGeBoundBlock2dImpl*>(block.impl()));
  return block;
}

OdGeBoundBlock2d OdGeCurve2d::orthoBoundBlock(const OdGeInterval& range) const {
  OdGeBoundBlock2d block;
  const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::orthoBoundBlock");
  if (c) c->orthoBoundBlockInRange(*static_cast<OdGeBoundBlock2dImpl*>(block.impl()), range);
  return block;
}

void OdGeCurve2d::getSplitCurves(double param, OdGeCurve2d*& piece1, OdGeCurve2d*& piece2) const {
  const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::getSplitCurves");
  if (!c) return;
  OdGeCurve2dImpl* a = nullptr;
  OdGeCurve2dImpl* b = nullptr;
  c->getSplitCurves(param, a, b);
  std::unique_ptr<OdGeCurve2dImpl> second(b);
  std::unique_ptr<OdGeCurve2d> first(wrap(a));
  piece2 = wrap(second.release());
  piece1 = first.release();
}

bool OdGeCurve2d::isLinear(OdGeLine2d& line, const OdGeTolerance& tol) const {
  const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::isLinear");
  if (!c) return false;
  OdGePoint2d point;
  OdGeVector2d direction;
  if (!c->isLinear(point, direction, tol)) return false;
  line.set(point, direction);
  return true;
}

OdGeCurve3d* OdGeCurve2d::convertTo3d() const {
  const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::convertTo3d");
  return c ? odGeWrapCurve3d(c->convertTo3d()) : nullptr;
}

void OdGeCurve2d::convertTo3d(OdGeCurve3d& curve) const {
  const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::convertTo3d");
  if (!c) return;
  OdGeEntity3dImpl* target = curve.impl();
  OdGeCurve3dImpl* t = target && target->isKindOf(OdGe::kCurve3d) ? dynamic_cast<OdGeCurve3dImpl*>(target) : nullptr;
  if (!t) throw OdError(eNotThatKindOfClass);
  c->convertTo3d(*t);
}

bool OdGeCurve2d::area(double startParam, double endParam, double& value, const OdGeTolerance& tol) const {
  const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::area");
  return c ? c->area(this, startParam, endParam, value, tol) : false;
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

bool OdGeCurve2d::isDegenerate(OdGeEntity2d*& entity, const OdGeTolerance& tol) const {
  entity = nullptr;
  const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::isDegenerate");
  return c ? c->isDegenerate(entity, tol) : false;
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

void OdGeCurve2d::evaluate(double param, int numDeriv, OdGeVector2d* values) const {
  const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::evaluate");
  if (c && values) c->evaluate(param, numDeriv, values);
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
  if (const OdGeCurve2dImpl* c = curveImpl("OdGeCurve2d::getSamplePoints"))
    c->getSamplePointsByCount(numSample, points);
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
