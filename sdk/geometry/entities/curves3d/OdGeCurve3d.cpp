// Public base of the 3d curves.
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"

#include <memory>

#include "sdk/geometry/entities/common/internal/OdGeBoundBlock3dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCurve3dImpl.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"
#include "sdk/geometry/entities/surfacebase/OdGePlane.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGePlaneImpl.h"
#include "sdk/geometry/entities/common/internal/OdGePointEntImpl.h"
#include "sdk/geometry/entities/common/OdGePosition3d.h"
#include "sdk/geometry/entities/common/OdGePointOnCurve3d.h"

OdGeCurve3d::OdGeCurve3d(const OdGeCurve3d& source) : OdGeEntity3d(source) {}

OdGeCurve3d* odGeWrapCurve3d(OdGeCurve3dImpl* impl) {
  if (!impl) return nullptr;
  OdGeCurve3d* c = new OdGeCurve3d;
  c->setImpl(impl);
  return c;
}

OdGeCurve3dImpl* OdGeCurve3d::curveImpl(const char* operation) const {
  OdGeEntity3dImpl& impl = checkedImpl();
  OdGeCurve3dImpl* curve = impl.isKindOf(OdGe::kCurve3d) ? dynamic_cast<OdGeCurve3dImpl*>(&impl) : nullptr;
  if (!curve) odGeReportNotImplemented(operation, impl.type());
  return curve;
}

OdGeCurve3d& OdGeCurve3d::operator=(const OdGeCurve3d& source) {
  if (this == &source) return *this;
  // A plain curve implementation holds no data of its own: nothing to copy
  // in place. Any other pair takes the generic assignment.
  if (impl() && source.impl() && impl()->type() == OdGe::kCurve3d && source.impl()->type() == OdGe::kCurve3d)
    return *this;
  OdGeEntity3d::operator=(source);
  return *this;
}

void OdGeCurve3d::getInterval(OdGeInterval& range, OdGePoint3d& startPoint, OdGePoint3d& endPoint) const {
  if (const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::getInterval"))
    c->getIntervalWithEndPoints(range, startPoint, endPoint);
}

void OdGeCurve3d::getInterval(OdGeInterval& range) const {
  if (const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::getInterval")) c->getInterval(range);
}

OdGeCurve3d& OdGeCurve3d::reverseParam() {
  if (OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::reverseParam")) c->reverseParam();
  return *this;
}

bool OdGeCurve3d::setInterval(const OdGeInterval& range) {
  OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::setInterval");
  return c ? c->setInterval(range) : false;
}

OdGeCurve3d& OdGeCurve3d::setInterval() {
  if (OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::setInterval")) c->setInterval();
  return *this;
}

OdGePoint3d OdGeCurve3d::closestPointTo(const OdGePoint3d& point, const OdGeTolerance& tol) const {
  const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::closestPointTo");
  return c ? c->closestPointTo(this, point, tol) : OdGePoint3d();
}

double OdGeCurve3d::distanceTo(const OdGePoint3d& point, const OdGeTolerance& tol) const {
  return closestPointTo(point, tol).distanceTo(point);
}

double OdGeCurve3d::paramOf(const OdGePoint3d& point, const OdGeTolerance& tol) const {
  const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::paramOf");
  return c ? c->paramOf(this, point, tol) : 0.0;
}

OdGePoint3d OdGeCurve3d::closestPointTo(const OdGeCurve3d& other, OdGePoint3d& pointOnOther,
                                        const OdGeTolerance& tol) const {
  const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::closestPointTo");
  if (!c) return OdGePoint3d();
  const OdGeCurve3dImpl* o = other.curveImpl("OdGeCurve3d::closestPointTo");
  return o ? c->closestPointToCurve(this, *o, pointOnOther, tol) : OdGePoint3d();
}

double OdGeCurve3d::distanceTo(const OdGeCurve3d& other, const OdGeTolerance& tol) const {
  const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::distanceTo");
  if (!c) return 0.0;
  const OdGeCurve3dImpl* o = other.curveImpl("OdGeCurve3d::distanceTo");
  return o ? c->distanceTo(this, *o, tol) : 0.0;
}

void OdGeCurve3d::getClosestPointTo(const OdGePoint3d& point, OdGePointOnCurve3d& pointOnCurve,
                                    const OdGeTolerance& tol) const {
  const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::getClosestPointTo");
  if (!c) return;
  double t = 0.0;
  c->closestPointTo(this, point, &t, nullptr, tol);
  pointOnCurve.setCurve(*this);
  pointOnCurve.setParameter(t);
}

void OdGeCurve3d::getClosestPointTo(const OdGeCurve3d& other, OdGePointOnCurve3d& pointOnThis,
                                    OdGePointOnCurve3d& pointOnOther, const OdGeTolerance& tol) const {
  const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::getClosestPointTo");
  if (!c) return;
  const OdGeCurve3dImpl* o = other.curveImpl("OdGeCurve3d::getClosestPointTo");
  if (!o) return;
  double t1 = 0.0, t2 = 0.0;
  c->getClosestPointToCurve(this, *o, t1, t2, tol);
  pointOnThis.setCurve(*this);
  pointOnThis.setParameter(t1);
  pointOnOther.setCurve(other);
  pointOnOther.setParameter(t2);
}

void OdGeCurve3d::getLocalClosestPoints(const OdGeCurve3d& other, OdGePointOnCurve3d& approxOnThis,
                                        OdGePointOnCurve3d& approxOnOther, const OdGeInterval* range1,
                                        const OdGeInterval* range2, const OdGeTolerance& tol) const {
  const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::getLocalClosestPoints");
  if (!c) return;
  const OdGeCurve3dImpl* o = other.curveImpl("OdGeCurve3d::getLocalClosestPoints");
  if (!o) return;
  double t1 = approxOnThis.parameter(), t2 = approxOnOther.parameter();
  c->getLocalClosestPoints(*o, t1, t2, range1, range2, tol);
  approxOnThis.setCurve(*this);
  approxOnThis.setParameter(t1);
  approxOnOther.setCurve(other);
  approxOnOther.setParameter(t2);
}

namespace {
OdGeBoundBlock3d blockFrom(const OdGeBoundBlock3dImpl& b) {
  OdGePoint3d base;
  OdGeVector3d s1, s2, s3;
  b.getBaseAndSides(base, s1, s2, s3);
  if (b.isBox()) {
    OdGePoint3d mn, mx;
    b.getMinMaxPoints(mn, mx);
    return OdGeBoundBlock3d(mn, mx);
  }
  return OdGeBoundBlock3d(base, s1, s2, s3);
}
}  // namespace

OdGeBoundBlock3d OdGeCurve3d::boundBlock(const OdGeInterval& range) const {
  OdGeBoundBlock3dImpl b;
  if (const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::boundBlock")) c->boundBlockInRange(b, range);
  return blockFrom(b);
}

OdGeBoundBlock3d OdGeCurve3d::boundBlock() const {
  OdGeBoundBlock3dImpl b;
  if (const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::boundBlock")) c->boundBlock(b);
  return blockFrom(b);
}

OdGeBoundBlock3d OdGeCurve3d::orthoBoundBlock(const OdGeInterval& range) const {
  OdGeBoundBlock3dImpl b;
  if (const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::orthoBoundBlock")) c->orthoBoundBlockInRange(b, range);
  return blockFrom(b);
}

OdGeBoundBlock3d OdGeCurve3d::orthoBoundBlock() const {
  OdGeBoundBlock3dImpl b;
  if (const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::orthoBoundBlock")) c->orthoBoundBlock(b);
  return blockFrom(b);
}

OdGeExtents3d& OdGeCurve3d::getGeomExtents(OdGeExtents3d& extents, const OdGeInterval& range,
                                           const OdGeMatrix3d* matrix) const {
  if (const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::getGeomExtents")) c->getGeomExtents(extents, range, matrix);
  return extents;
}

bool OdGeCurve3d::isOn(double param, const OdGeTolerance& tol) const {
  const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::isOn");
  return c ? c->isOnAtParam(param, tol) : false;
}

bool OdGeCurve3d::isOn(const OdGePoint3d& point, double& param, const OdGeTolerance& tol) const {
  const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::isOn");
  return c ? c->isOnWithParam(this, point, param, tol) : false;
}

bool OdGeCurve3d::isClosed(const OdGeTolerance& tol) const {
  const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::isClosed");
  return c ? c->isClosed(tol) : false;
}

bool OdGeCurve3d::isPeriodic(double& period) const {
  const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::isPeriodic");
  return c ? c->isPeriodic(period) : false;
}

double OdGeCurve3d::length(double fromParam, double toParam, double tol) const {
  const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::length");
  return c ? c->lengthBetween(fromParam, toParam, tol) : 0.0;
}

double OdGeCurve3d::paramAtLength(double datumParam, double length, bool forward, double tol) const {
  const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::paramAtLength");
  return c ? c->paramAtLength(datumParam, length, forward, tol) : 0.0;
}

bool OdGeCurve3d::area(double fromParam, double toParam, double& value, const OdGeTolerance& tol) const {
  const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::area");
  return c ? c->area(fromParam, toParam, value, tol) : false;
}

bool OdGeCurve3d::isDegenerate(OdGe::EntityKind& kind, const OdGeTolerance& tol) const {
  const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::isDegenerate");
  return c ? c->isDegenerate(kind, tol) : false;
}

bool OdGeCurve3d::isDegenerate(OdGeEntity3d*& entity, const OdGeTolerance& tol) const {
  entity = nullptr;
  const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::isDegenerate");
  return c ? c->isDegenerate(entity, tol) : false;
}

void OdGeCurve3d::getSplitCurves(double param, OdGeCurve3d*& piece1, OdGeCurve3d*& piece2) const {
  piece1 = piece2 = nullptr;
  const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::getSplitCurves");
  if (!c) return;
  OdGeCurve3dImpl* a = nullptr;
  OdGeCurve3dImpl* b = nullptr;
  c->getSplitCurves(param, a, b);
  piece1 = odGeWrapCurve3d(a);
  piece2 = odGeWrapCurve3d(b);
}

bool OdGeCurve3d::hasStartPoint(OdGePoint3d& point) const {
  const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::hasStartPoint");
  return c ? c->hasStartPoint(point) : false;
}

bool OdGeCurve3d::hasEndPoint(OdGePoint3d& point) const {
  const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::hasEndPoint");
  return c ? c->hasEndPoint(point) : false;
}

OdGePoint3d OdGeCurve3d::evalPoint(double param) const {
  const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::evalPoint");
  return c ? c->evalPoint(param) : OdGePoint3d();
}

void OdGeCurve3d::evaluate(double param, int numDeriv, OdGeVector3d* values) const {
  const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::evaluate");
  if (c && values) c->evaluate(param, numDeriv, values);
}

OdGePoint3d OdGeCurve3d::evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const {
  const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::evalPoint");
  return c ? c->evalPointDerivs(param, numDeriv, derivatives) : OdGePoint3d();
}

void OdGeCurve3d::getSamplePoints(const OdGeInterval* range, double deviation, OdGePoint3dArray& points,
                                  OdGeDoubleArray* params) const {
  if (const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::getSamplePoints"))
    c->getSamplePoints(range, deviation, points, params);
}

void OdGeCurve3d::getSamplePoints(double fromParam, double toParam, double deviation, OdGePoint3dArray& points,
                                  OdGeDoubleArray& params) const {
  if (const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::getSamplePoints"))
    c->getSamplePointsInRangeWithParams(fromParam, toParam, deviation, points, params);
}

void OdGeCurve3d::getSamplePoints(double fromParam, double toParam, double deviation, OdGePoint3dArray& points) const {
  if (const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::getSamplePoints"))
    c->getSamplePointsInRange(fromParam, toParam, deviation, points, nullptr);
}

void OdGeCurve3d::getSamplePoints(int numSample, OdGePoint3dArray& points, OdGeDoubleArray& params) const {
  if (const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::getSamplePoints"))
    c->getSamplePointsByCountWithParams(numSample, points, params);
}

void OdGeCurve3d::getSamplePoints(int numSample, OdGePoint3dArray& points) const {
  if (const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::getSamplePoints"))
    c->getSamplePointsByCount(numSample, points);
}

bool OdGeCurve3d::getNormalPoint(const OdGePoint3d& point, OdGePointOnCurve3d& pointOnCurve,
                                 const OdGeTolerance& tol) const {
  const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::getNormalPoint");
  double t = 0.0;
  if (!c || !c->getNormalPoint(point, t, tol)) return false;
  pointOnCurve.setCurve(*this);
  pointOnCurve.setParameter(t);
  return true;
}

void OdGeCurve3d::getTrimmedOffset(double distance, const OdGeVector3d& planeNormal, OdGeCurve3dPtrArray& offsetCurves,
                                   int extensionType, const OdGeTolerance& tol) const {
  offsetCurves.clear();
  const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::getTrimmedOffset");
  if (!c) return;
  std::vector<std::unique_ptr<OdGeCurve3dImpl>> pieces;
  c->getTrimmedOffset(distance, planeNormal, pieces, extensionType, tol);
  for (auto& piece : pieces)
    if (piece) offsetCurves.append(OdGeCurve3dPtr(odGeWrapCurve3d(piece.release())));
}

OdGePoint3d OdGeCurve3d::projClosestPointTo(const OdGePoint3d& point, const OdGeVector3d& projectDirection,
                                            const OdGeTolerance& tol) const {
  const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::projClosestPointTo");
  return c ? c->projClosestPointTo(this, point, projectDirection, nullptr, tol) : OdGePoint3d();
}

OdGePoint3d OdGeCurve3d::projClosestPointTo(const OdGeCurve3d& other, const OdGeVector3d& projectDirection,
                                            OdGePoint3d& pointOnOther, const OdGeTolerance& tol) const {
  const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::projClosestPointTo");
  if (!c) return OdGePoint3d();
  const OdGeCurve3dImpl* o = other.curveImpl("OdGeCurve3d::projClosestPointTo");
  if (!o) return OdGePoint3d();
  double t1 = 0.0, t2 = 0.0;
  c->projClosestPointToCurve(this, *o, projectDirection, t1, t2, tol);
  pointOnOther = o->evalPoint(t2);
  return c->evalPoint(t1);
}

void OdGeCurve3d::getProjClosestPointTo(const OdGePoint3d& point, const OdGeVector3d& projectDirection,
                                        OdGePointOnCurve3d& pointOnCurve, const OdGeTolerance& tol) const {
  const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::getProjClosestPointTo");
  if (!c) return;
  double t = 0.0;
  c->projClosestPointTo(this, point, projectDirection, &t, tol);
  pointOnCurve.setCurve(*this);
  pointOnCurve.setParameter(t);
}

void OdGeCurve3d::getProjClosestPointTo(const OdGeCurve3d& other, const OdGeVector3d& projectDirection,
                                        OdGePointOnCurve3d& pointOnThis, OdGePointOnCurve3d& pointOnOther,
                                        const OdGeTolerance& tol) const {
  const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::getProjClosestPointTo");
  if (!c) return;
  const OdGeCurve3dImpl* o = other.curveImpl("OdGeCurve3d::getProjClosestPointTo");
  if (!o) return;
  double t1 = 0.0, t2 = 0.0;
  c->projClosestPointToCurve(this, *o, projectDirection, t1, t2, tol);
  pointOnThis.setCurve(*this);
  pointOnThis.setParameter(t1);
  pointOnOther.setCurve(other);
  pointOnOther.setParameter(t2);
}

void OdGeCurve3d::getLocalClosestPoints(const OdGePoint3d& point, OdGePointOnCurve3d& approx, const OdGeInterval* range,
                                        const OdGeTolerance& tol) const {
  const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::getLocalClosestPoints");
  if (!c) return;
  double t = approx.parameter();
  c->getLocalClosestPoint(this, point, t, range, tol);
  approx.setCurve(*this);
  approx.setParameter(t);
}

namespace {
// A projection result as a public entity: curves are wrapped, a curve
// collapsed to a point (a line projected along itself) becomes a position;
// any other kind is dropped.
OdGeEntity3d* wrapProjection(OdGeEntity3dImpl* result) {
  if (!result) return nullptr;
  if (result->isKindOf(OdGe::kCurve3d))
    if (auto* curve = dynamic_cast<OdGeCurve3dImpl*>(result)) return odGeWrapCurve3d(curve);
  std::unique_ptr<OdGeEntity3dImpl> owned(result);
  if (result->type() == OdGe::kPosition3d)
    if (const auto* point = dynamic_cast<const OdGePosition3dImpl*>(result))
      return new OdGePosition3d(point->point3d());
  return nullptr;
}

OdGePlaneImpl& planeImplOf(OdGePlane& plane) {
  auto* p = dynamic_cast<OdGePlaneImpl*>(plane.impl());
  if (!p) throw OdError(eNotThatKindOfClass);
  return *p;
}
}  // namespace

OdGeEntity3d* OdGeCurve3d::project(const OdGePlane& projectionPlane, const OdGeVector3d& projectDirection,
                                   const OdGeTolerance& tol) const {
  const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::project");
  return c ? wrapProjection(c->project(projectionPlane.pointOnPlane(), projectionPlane.normal(), projectDirection, tol))
           : nullptr;
}

OdGeEntity3d* OdGeCurve3d::orthoProject(const OdGePlane& projectionPlane, const OdGeTolerance& tol) const {
  const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::orthoProject");
  return c ? wrapProjection(c->orthoProject(projectionPlane.pointOnPlane(), projectionPlane.normal(), tol)) : nullptr;
}

bool OdGeCurve3d::isPlanar(OdGePlane& plane, const OdGeTolerance& tol) const {
  const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::isPlanar");
  return c ? c->isPlanar(planeImplOf(plane), tol) : false;
}

bool OdGeCurve3d::isLinear(OdGeLine3d& line, const OdGeTolerance& tol) const {
  const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::isLinear");
  if (!c) return false;
  auto* l = dynamic_cast<OdGeLine3dImpl*>(line.impl());
  if (!l) throw OdError(eNotThatKindOfClass);
  return c->isLinear(*l, tol);
}

bool OdGeCurve3d::isCoplanarWith(const OdGeCurve3d& other, OdGePlane& plane, const OdGeTolerance& tol) const {
  const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::isCoplanarWith");
  if (!c) return false;
  const OdGeCurve3dImpl* o = other.curveImpl("OdGeCurve3d::isCoplanarWith");
  return o ? c->isCoplanarWith(*o, planeImplOf(plane), tol) : false;
}

bool OdGeCurve3d::explode(OdGeCurve3dPtrArray& curves, OdGeIntArray& indices) const {
  curves.clear();
  indices.clear();
  const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::explode");
  if (!c) return false;
  std::vector<std::unique_ptr<OdGeCurve3dImpl>> pieces;
  const bool done = c->explode(this, pieces, indices);
  for (auto& piece : pieces)
    if (piece) curves.append(OdGeCurve3dPtr(odGeWrapCurve3d(piece.release())));
  return done;
}

OdGeCurve3d* OdGeCurve3d::convertTo() const {
  const OdGeCurve3dImpl* c = curveImpl("OdGeCurve3d::convertTo");
  return c ? odGeWrapCurve3d(c->convertTo()) : nullptr;
}
