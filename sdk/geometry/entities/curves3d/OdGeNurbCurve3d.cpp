// Public NURBS curve in 3d.
#include "sdk/geometry/entities/curves3d/OdGeNurbCurve3d.h"

#include <algorithm>
#include <memory>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/common/internal/OdGeCurveToNurbs.h"
#include "sdk/geometry/entities/curves3d/OdGeEllipArc3d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeEllipArc3dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeEllipImpl.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeNurbCurve3dImpl.h"

namespace {
// Every constructor hands the dimension value 3 to the implementation.
const int kDimension3d = 3;
}  // namespace

OdGeNurbCurve3d::OdGeNurbCurve3d() {
  setImpl(new OdGeNurbCurve3dImpl(kDimension3d));
}

OdGeNurbCurve3d::OdGeNurbCurve3d(const OdGeNurbCurve3d& source) : OdGeSplineEnt3d(source) {}

OdGeNurbCurve3d::OdGeNurbCurve3d(int degree, const odGeKnots& knots, const OdGePoint3dArray& controlPoints,
                                 const OdGeDoubleArray& weights, bool isPeriodic) {
  setImpl(new OdGeNurbCurve3dImpl(kDimension3d, degree, knots, controlPoints, weights, isPeriodic));
}

OdGeNurbCurve3d::OdGeNurbCurve3d(int degree, const odGeKnots& knots, const OdGePoint3dArray& controlPoints,
                                 bool isPeriodic) {
  setImpl(new OdGeNurbCurve3dImpl(kDimension3d, degree, knots, controlPoints, isPeriodic));
}

OdGeNurbCurve3d::OdGeNurbCurve3d(int degree, const odGeKnots& knots, const OdGePoint3d* controlPoints, int pointCount,
                                 const double* weights, int weightCount, bool isPeriodic) {
  if (pointCount < 0 || weightCount < 0 || (pointCount > 0 && !controlPoints) || (weightCount > 0 && !weights))
    throw OdError(eInvalidInput);
  setImpl(new OdGeNurbCurve3dImpl(kDimension3d, degree, knots, controlPoints, pointCount, weights, weightCount,
                                  isPeriodic));
}

OdGeNurbCurve3d::OdGeNurbCurve3d(const OdGePoint3dArray& fitPoints, const OdGeVector3dArray& fitTangents,
                                 const OdGeTolerance& fitTolerance, bool) {
  setImpl(new OdGeNurbCurve3dImpl(kDimension3d, fitPoints, fitTangents, fitTolerance));
}

OdGeNurbCurve3d::OdGeNurbCurve3d(const OdGeEllipArc3d& arc, int numSpans) {
  const OdGeEntity3dImpl* src = arc.impl();
  const OdGeEllipArc3dImpl* arcImpl =
      (src && src->isKindOf(OdGe::kEllipArc3d)) ? dynamic_cast<const OdGeEllipArc3dImpl*>(src) : nullptr;
  if (!arcImpl) {
    // An ellipse handle that holds another kind of curve cannot be read as one.
    setImpl(new OdGeNurbCurve3dImpl(kDimension3d));
    odGeReportNotImplemented("OdGeNurbCurve3d::OdGeNurbCurve3d", src ? src->type() : OdGe::kEllipArc3d);
    return;
  }
  setImpl(new OdGeNurbCurve3dImpl(kDimension3d, *arcImpl, numSpans));
}

OdGeNurbCurve3dImpl* OdGeNurbCurve3d::nurbImpl(const char* operation) const {
  OdGeEntity3dImpl& impl = checkedImpl();
  OdGeNurbCurve3dImpl* n = impl.isKindOf(OdGe::kNurbCurve3d) ? dynamic_cast<OdGeNurbCurve3dImpl*>(&impl) : nullptr;
  if (!n) odGeReportNotImplemented(operation, impl.type());
  return n;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::operator=(const OdGeNurbCurve3d& source) {
  if (this == &source) return *this;
  OdGeNurbCurve3dImpl* mine = impl() ? dynamic_cast<OdGeNurbCurve3dImpl*>(impl()) : nullptr;
  const OdGeNurbCurve3dImpl* theirs = source.impl() ? dynamic_cast<const OdGeNurbCurve3dImpl*>(source.impl()) : nullptr;
  if (mine && theirs && mine->type() == OdGe::kNurbCurve3d && theirs->type() == OdGe::kNurbCurve3d)
    *mine = *theirs;
  else
    OdGeEntity3d::operator=(source);
  return *this;
}

int OdGeNurbCurve3d::numWeights() const {
  const OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::numWeights");
  return n ? n->numWeights() : 0;
}

double OdGeNurbCurve3d::weightAt(int index) const {
  const OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::weightAt");
  return n ? n->weightAt(index) : 0.0;
}

bool OdGeNurbCurve3d::evalMode() const {
  const OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::evalMode");
  return n ? n->evalMode() : false;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::setEvalMode(bool mode) {
  if (OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::setEvalMode")) n->setEvalMode(mode);
  return *this;
}

void OdGeNurbCurve3d::getDefinitionData(int& degree, bool& rational, bool& periodic, odGeKnots& knots,
                                        OdGePoint3dArray& controlPoints, OdGeDoubleArray& weights) const {
  if (const OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::getDefinitionData"))
    n->getDefinitionData(degree, rational, periodic, knots, controlPoints, weights);
}

OdGeNurbCurve3d& OdGeNurbCurve3d::set(int degree, const odGeKnots& knots, const OdGePoint3dArray& controlPoints,
                                      const OdGeDoubleArray& weights, bool isPeriodic) {
  if (OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::set"))
    n->set(degree, knots, controlPoints, weights, isPeriodic);
  return *this;
}

OdGeNurbCurve3d::OdGeNurbCurve3d(const OdGePoint3dArray& fitPoints, const OdGeTolerance& fitTolerance) {
  setImpl(new OdGeNurbCurve3dImpl(kDimension3d, fitPoints, fitTolerance));
}

OdGeNurbCurve3d::OdGeNurbCurve3d(const OdGePoint3dArray& fitPoints, const OdGeVector3d& startTangent,
                                 const OdGeVector3d& endTangent, bool startTangentDefined, bool endTangentDefined,
                                 OdGe::OdGeKnotParameterization knotParam, const OdGeTolerance& fitTolerance) {
  setImpl(new OdGeNurbCurve3dImpl(kDimension3d, fitPoints, startTangent, endTangent, startTangentDefined,
                                  endTangentDefined, knotParam, fitTolerance));
}

OdGeNurbCurve3d::OdGeNurbCurve3d(const OdGeCurve3d& curve) {
  std::unique_ptr<OdGeNurbCurve3dImpl> n(new OdGeNurbCurve3dImpl(kDimension3d));
  if (!curve.impl()) throw OdError(eNullPtr);
  const OdGeEntity3dImpl& src = *curve.impl();
  const OdGeCurve3dImpl* c = src.isKindOf(OdGe::kCurve3d) ? dynamic_cast<const OdGeCurve3dImpl*>(&src) : nullptr;
  if (c)
    n->setFromCurve(*c);
  else
    odGeReportNotImplemented("OdGeNurbCurve3d::OdGeNurbCurve3d", src.type());
  setImpl(n.release());
}

bool OdGeNurbCurve3d::addControlPointAt(double newKnot, const OdGePoint3d& point, double weight) {
  OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::addControlPointAt");
  return n ? n->addControlPointAt(newKnot, point, weight) : false;
}

bool OdGeNurbCurve3d::deleteControlPointAt(int index) {
  OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::deleteControlPointAt");
  return n ? n->deleteControlPointAt(index) : false;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::addKnot(double value) {
  if (OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::addKnot")) n->addKnot(value);
  return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::insertKnot(double value) {
  if (OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::insertKnot")) n->insertKnot(value);
  return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::elevateDegree(int plusDegree) {
  if (OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::elevateDegree")) n->elevateDegree(plusDegree);
  return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::hardTrimByParams(double newStartParam, double newEndParam) {
  if (OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::hardTrimByParams"))
    n->hardTrimByParams(newStartParam, newEndParam);
  return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::makeRational(double weight) {
  if (OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::makeRational")) n->makeRational(weight);
  return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::setWeightAt(int index, double weight) {
  if (OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::setWeightAt")) n->setWeightAt(index, weight);
  return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::joinWith(const OdGeNurbCurve3d& curve, const OdGeTolerance& tol) {
  OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::joinWith");
  const OdGeNurbCurve3dImpl* o = curve.nurbImpl("OdGeNurbCurve3d::joinWith");
  if (n && o) n->joinWith(*o, tol);
  return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::makeClosed() {
  if (OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::makeClosed")) n->makeClosed();
  return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::makeOpen() {
  if (OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::makeOpen")) n->makeOpen();
  return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::makePeriodic() {
  if (OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::makePeriodic")) n->makePeriodic();
  return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::makeNonPeriodic() {
  if (OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::makeNonPeriodic")) n->makeNonPeriodic();
  return *this;
}

void OdGeNurbCurve3d::makePeriodicForm() {
  if (OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::makePeriodicForm")) n->makeClosedPeriodic();
}

OdGeNurbCurve3d& OdGeNurbCurve3d::setDefinitionAndFitData(
    int degree, const OdGePoint3dArray& controlPoints, const odGeKnots& knots, const OdGeDoubleArray& weights,
    const OdGePoint3dArray& fitPoints, const OdGeVector3d& startTangent, const OdGeVector3d& endTangent,
    bool startTangentDefined, bool endTangentDefined, bool isPeriodic, const OdGeTolerance& fitTolerance) {
  if (OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::setDefinitionAndFitData"))
    n->setWithFitData(degree, controlPoints, knots, weights, fitPoints, startTangent, endTangent, startTangentDefined,
                      endTangentDefined, isPeriodic, fitTolerance);
  return *this;
}

int OdGeNurbCurve3d::numFitPoints() const {
  const OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::numFitPoints");
  return n ? n->numFitPoints() : 0;
}

bool OdGeNurbCurve3d::getFitPointAt(int index, OdGePoint3d& point) const {
  const OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::getFitPointAt");
  return n ? n->getFitPointAt(index, point) : false;
}

bool OdGeNurbCurve3d::getFitTolerance(OdGeTolerance& fitTolerance) const {
  const OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::getFitTolerance");
  return n ? n->getFitTolerance(fitTolerance) : false;
}

bool OdGeNurbCurve3d::getFitTangents(OdGeVector3d& startTangent, OdGeVector3d& endTangent) const {
  const OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::getFitTangents");
  return n ? n->getFitTangents(startTangent, endTangent) : false;
}

bool OdGeNurbCurve3d::getFitTangents(OdGeVector3d& startTangent, OdGeVector3d& endTangent, bool& startTangentDefined,
                                     bool& endTangentDefined) const {
  const OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::getFitTangents");
  return n ? n->getFitTangents(startTangent, endTangent, startTangentDefined, endTangentDefined) : false;
}

bool OdGeNurbCurve3d::getFitData(OdGePoint3dArray& fitPoints, OdGeTolerance& fitTolerance, bool& tangentsExist,
                                 OdGeVector3d& startTangent, OdGeVector3d& endTangent) const {
  const OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::getFitData");
  return n ? n->getFitData(fitPoints, fitTolerance, tangentsExist, startTangent, endTangent) : false;
}

bool OdGeNurbCurve3d::getFitData(OdGePoint3dArray& fitPoints, OdGeTolerance& fitTolerance, bool& tangentsExist,
                                 OdGeVector3d& startTangent, OdGeVector3d& endTangent,
                                 OdGe::OdGeKnotParameterization& knotParam) const {
  const OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::getFitData");
  int kind = static_cast<int>(knotParam);
  const bool ok = n ? n->getFitData(fitPoints, fitTolerance, tangentsExist, startTangent, endTangent, kind) : false;
  if (ok) knotParam = static_cast<OdGe::OdGeKnotParameterization>(kind);
  return ok;
}

bool OdGeNurbCurve3d::getFitKnotParameterization(OdGe::OdGeKnotParameterization& knotParam) const {
  const OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::getFitKnotParameterization");
  int kind = 0;
  if (!n || !n->getFitKnotParameterization(kind)) return false;
  knotParam = static_cast<OdGe::OdGeKnotParameterization>(kind);
  return true;
}

bool OdGeNurbCurve3d::setFitPointAt(int index, const OdGePoint3d& point) {
  OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::setFitPointAt");
  return n ? n->setFitPointAt(index, point) : false;
}

bool OdGeNurbCurve3d::addFitPointAt(int index, const OdGePoint3d& point) {
  OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::addFitPointAt");
  return n ? n->addFitPointAt(index, point) : false;
}

bool OdGeNurbCurve3d::deleteFitPointAt(int index) {
  OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::deleteFitPointAt");
  return n ? n->deleteFitPointAt(index) : false;
}

bool OdGeNurbCurve3d::setFitTolerance(const OdGeTolerance& fitTolerance) {
  OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::setFitTolerance");
  return n ? n->setFitTolerance(fitTolerance) : false;
}

bool OdGeNurbCurve3d::setFitKnotParameterization(OdGe::OdGeKnotParameterization knotParam) {
  OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::setFitKnotParameterization");
  return n ? n->setFitKnotParameterization(knotParam) : false;
}

bool OdGeNurbCurve3d::setFitTangents(const OdGeVector3d& startTangent, const OdGeVector3d& endTangent) {
  OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::setFitTangents");
  return n ? n->setFitTangents(startTangent, endTangent) : false;
}

bool OdGeNurbCurve3d::setFitTangents(const OdGeVector3d& startTangent, const OdGeVector3d& endTangent,
                                     bool startTangentDefined, bool endTangentDefined) {
  OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::setFitTangents");
  return n ? n->setFitTangents(startTangent, endTangent, startTangentDefined, endTangentDefined) : false;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::setFitData(const OdGePoint3dArray& fitPoints, const OdGeVector3d& startTangent,
                                             const OdGeVector3d& endTangent, const OdGeTolerance& fitTolerance) {
  if (OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::setFitData"))
    n->setFitData(fitPoints, startTangent, endTangent, fitTolerance);
  return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::setFitData(const OdGePoint3dArray& fitPoints, const OdGeVector3d& startTangent,
                                             const OdGeVector3d& endTangent, OdGe::OdGeKnotParameterization knotParam,
                                             const OdGeTolerance& fitTolerance) {
  if (OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::setFitData"))
    n->setFitData(fitPoints, startTangent, endTangent, static_cast<int>(knotParam), fitTolerance);
  return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::setFitData(const odGeKnots& fitKnots, const OdGePoint3dArray& fitPoints,
                                             const OdGeVector3d& startTangent, const OdGeVector3d& endTangent,
                                             const OdGeTolerance& fitTolerance, bool isPeriodic) {
  if (OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::setFitData"))
    n->setFitData(fitKnots, fitPoints, startTangent, endTangent, fitTolerance, isPeriodic);
  return *this;
}

OdGeNurbCurve3d& OdGeNurbCurve3d::setFitData(int degree, const OdGePoint3dArray& fitPoints,
                                             const OdGeTolerance& fitTolerance) {
  if (OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::setFitData")) n->setFitData(degree, fitPoints, fitTolerance);
  return *this;
}

bool OdGeNurbCurve3d::purgeFitData() {
  OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::purgeFitData");
  return n ? n->purgeFitData() : false;
}

bool OdGeNurbCurve3d::buildFitData(OdGe::OdGeKnotParameterization knotParam) {
  OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::buildFitData");
  return n ? n->buildFitData(knotParam) : false;
}

bool OdGeNurbCurve3d::getParamsOfC1Discontinuity(OdGeDoubleArray& params, const OdGeTolerance& tol) const {
  const OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::getParamsOfC1Discontinuity");
  return n ? n->getParamsOfC1Discontinuity(params, tol) : false;
}

bool OdGeNurbCurve3d::getParamsOfG1Discontinuity(OdGeDoubleArray& params, const OdGeTolerance& tol) const {
  const OdGeNurbCurve3dImpl* n = nurbImpl("OdGeNurbCurve3d::getParamsOfG1Discontinuity");
  return n ? n->getParamsOfG1Discontinuity(params, tol) : false;
}

OdGeNurbCurve3d* OdGeNurbCurve3d::convertFrom(const OdGeCurve3d* source, const OdGeInterval& range,
                                              const OdGeTolerance& tol, bool sameParametrization) {
  if (!source) throw OdError(eNullPtr);
  if (!source->impl()) throw OdError(eNullPtr);
  const OdGeEntity3dImpl& src = *source->impl();
  const OdGeCurve3dImpl* c = src.isKindOf(OdGe::kCurve3d) ? dynamic_cast<const OdGeCurve3dImpl*>(&src) : nullptr;
  if (!c) {
    odGeReportNotImplemented("OdGeNurbCurve3d::convertFrom", src.type());
    return nullptr;
  }
  std::unique_ptr<OdGeNurbCurve3dImpl> n(odGeCurve3dToNurbsImpl(c, range, tol, sameParametrization));
  if (!n) {
    // A curve open at an end has no NURBS form over its whole length.
    OdGeInterval own;
    c->getInterval(own);
    if (own.hasOpenEnd()) odGeReportNotImplemented("OdGeNurbCurve3d::convertFrom", src.type());
    return nullptr;
  }
  return odGeWrapNurbCurve3d(n.get());
}

OdGeNurbCurve3d* OdGeNurbCurve3d::convertFrom(const OdGeCurve3d* source, const OdGeTolerance& tol,
                                              bool sameParametrization) {
  return convertFrom(source, OdGeInterval(), tol, sameParametrization);
}
