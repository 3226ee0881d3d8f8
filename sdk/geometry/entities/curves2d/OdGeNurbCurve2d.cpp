// Public 2d spline curves.
//
// The 2d NURBS data class is not a 2d curve implementation of its own, so the
// public curve holds it inside a small curve implementation that forwards the
// curve operations to it.
#include "sdk/geometry/entities/curves2d/OdGeNurbCurve2d.h"

#include <memory>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/common/internal/OdGeCurveToNurbs.h"
#include "sdk/geometry/entities/curves2d/OdGeEllipArc2d.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeEllipArc2dImpl.h"
#include "sdk/geometry/entities/curves2d/OdGeLine2d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeNurbCurve3dImpl.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeCurve2dImpl.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeNurbCurve2dImpl.h"

namespace {

// The public curve's implementation: the 2d NURBS implementation itself (the
// holder only adds its own allocation), so every 2d NURBS operation reaches
// the public class.
class NurbCurve2dCurveImpl : public OdGeNurbCurve2dImpl {
public:
  ODGE_HEAP_OPERATORS(NurbCurve2dCurveImpl)

  NurbCurve2dCurveImpl() = default;
  explicit NurbCurve2dCurveImpl(const OdGeNurbCurve2dImpl& data) : OdGeNurbCurve2dImpl(data) {}
  OdGeEntity2dImpl* copy() const override { return new NurbCurve2dCurveImpl(*this); }

  OdGeNurbCurve2dImpl& data() { return *this; }
  const OdGeNurbCurve2dImpl& data() const { return *this; }
};

NurbCurve2dCurveImpl* holderOf(OdGeEntity2dImpl* impl) {
  return impl && impl->isKindOf(OdGe::kNurbCurve2d) ? dynamic_cast<NurbCurve2dCurveImpl*>(impl) : nullptr;
}

}  // namespace

const OdGeNurbCurve2dImpl* odGeNurbCurve2dData(const OdGeCurve2d& curve) {
  OdGeEntity2dImpl* impl = curve.impl();
  if (const NurbCurve2dCurveImpl* h = holderOf(impl)) return &h->data();
  return dynamic_cast<const OdGeNurbCurve2dImpl*>(impl);
}

OdGeSplineEnt2d::OdGeSplineEnt2d(const OdGeSplineEnt2d& source) : OdGeCurve2d(source) {}

OdGeSplineEnt2d& OdGeSplineEnt2d::operator=(const OdGeSplineEnt2d& source) {
  OdGeEntity2d::operator=(source);
  return *this;
}

const OdGeNurbCurve2dImpl* OdGeSplineEnt2d::nurbData(const char* operation) const {
  OdGeEntity2dImpl& impl = checkedImpl();
  const NurbCurve2dCurveImpl* h = holderOf(&impl);
  if (!h) {
    odGeReportNotImplemented(operation, impl.type());
    return nullptr;
  }
  return &h->data();
}

OdGeNurbCurve2dImpl* OdGeSplineEnt2d::nurbData(const char* operation) {
  return const_cast<OdGeNurbCurve2dImpl*>(static_cast<const OdGeSplineEnt2d*>(this)->nurbData(operation));
}

bool OdGeSplineEnt2d::isRational() const {
  const OdGeNurbCurve2dImpl* d = nurbData("OdGeSplineEnt2d::isRational");
  return d ? d->isRational() : false;
}

int OdGeSplineEnt2d::degree() const {
  const OdGeNurbCurve2dImpl* d = nurbData("OdGeSplineEnt2d::degree");
  return d ? d->degree() : 0;
}

int OdGeSplineEnt2d::order() const {
  const OdGeNurbCurve2dImpl* d = nurbData("OdGeSplineEnt2d::order");
  return d ? d->degree() + 1 : 0;
}

int OdGeSplineEnt2d::numKnots() const {
  const OdGeNurbCurve2dImpl* d = nurbData("OdGeSplineEnt2d::numKnots");
  return d ? d->knots().length() : 0;
}

const odGeKnots& OdGeSplineEnt2d::knots() const {
  static const odGeKnots* const empty = new odGeKnots();
  const OdGeNurbCurve2dImpl* d = nurbData("OdGeSplineEnt2d::knots");
  return d ? d->knots() : *empty;
}

double OdGeSplineEnt2d::knotAt(int index) const {
  const OdGeNurbCurve2dImpl* d = nurbData("OdGeSplineEnt2d::knotAt");
  if (!d) return 0.0;
  if (index < 0 || index >= d->knots().length()) throw OdError(eInvalidIndex);
  return d->knots()[index];
}

int OdGeSplineEnt2d::numControlPoints() const {
  const OdGeNurbCurve2dImpl* d = nurbData("OdGeSplineEnt2d::numControlPoints");
  return d ? d->numControlPoints() : 0;
}

OdGePoint2d OdGeSplineEnt2d::controlPointAt(int index) const {
  const OdGeNurbCurve2dImpl* d = nurbData("OdGeSplineEnt2d::controlPointAt");
  return d ? d->controlPointAt(index) : OdGePoint2d();
}

double OdGeSplineEnt2d::startParam() const {
  const OdGeNurbCurve2dImpl* d = nurbData("OdGeSplineEnt2d::startParam");
  if (!d) return 0.0;
  OdGeInterval r;
  d->getInterval(r);
  return r.lowerBound();
}

double OdGeSplineEnt2d::endParam() const {
  const OdGeNurbCurve2dImpl* d = nurbData("OdGeSplineEnt2d::endParam");
  if (!d) return 0.0;
  OdGeInterval r;
  d->getInterval(r);
  return r.upperBound();
}

OdGePoint2d OdGeSplineEnt2d::startPoint() const {
  const OdGeNurbCurve2dImpl* d = nurbData("OdGeSplineEnt2d::startPoint");
  return d ? d->startPoint() : OdGePoint2d();
}

OdGePoint2d OdGeSplineEnt2d::endPoint() const {
  const OdGeNurbCurve2dImpl* d = nurbData("OdGeSplineEnt2d::endPoint");
  return d ? d->endPoint() : OdGePoint2d();
}

// ---------------------------------------------------------------- NURBS curve

OdGeNurbCurve2d::OdGeNurbCurve2d() {
  setImpl(new NurbCurve2dCurveImpl());
}

OdGeNurbCurve2d::OdGeNurbCurve2d(const OdGeNurbCurve2d& source) : OdGeSplineEnt2d(source) {}

OdGeNurbCurve2d::OdGeNurbCurve2d(int degree, const odGeKnots& knots, const OdGePoint2dArray& controlPoints,
                                 const OdGeDoubleArray& weights, bool isPeriodic) {
  setImpl(new NurbCurve2dCurveImpl(OdGeNurbCurve2dImpl(degree, knots, controlPoints, weights, isPeriodic)));
}

OdGeNurbCurve2d::OdGeNurbCurve2d(int degree, const odGeKnots& knots, const OdGePoint2dArray& controlPoints,
                                 bool isPeriodic) {
  setImpl(new NurbCurve2dCurveImpl(OdGeNurbCurve2dImpl(degree, knots, controlPoints, isPeriodic)));
}

OdGeNurbCurve2d::OdGeNurbCurve2d(const OdGeEllipArc2d& arc) {
  const OdGeEntity2dImpl* src = arc.impl();
  const OdGeEllipArc2dImpl* e =
      (src && src->isKindOf(OdGe::kEllipArc2d)) ? dynamic_cast<const OdGeEllipArc2dImpl*>(src) : nullptr;
  if (!e) {
    // An ellipse handle that holds another kind of curve cannot be read as one.
    setImpl(new NurbCurve2dCurveImpl());
    odGeReportNotImplemented("OdGeNurbCurve2d::OdGeNurbCurve2d", src ? src->type() : OdGe::kEllipArc2d);
    return;
  }
  setImpl(new NurbCurve2dCurveImpl(OdGeNurbCurve2dImpl(*e)));
}

OdGeNurbCurve2d::OdGeNurbCurve2d(const OdGeCurve2d& curve) {
  NurbCurve2dCurveImpl* holder = new NurbCurve2dCurveImpl();
  setImpl(holder);
  const OdGeEntity2dImpl* src = curve.impl();
  if (!src) throw OdError(eNullPtr);
  const OdGeCurve2dImpl* c2 = src->isKindOf(OdGe::kCurve2d) ? dynamic_cast<const OdGeCurve2dImpl*>(src) : nullptr;
  std::unique_ptr<OdGeCurve3dImpl> c3(c2 ? c2->convertTo3d() : nullptr);
  if (!c3) return;
  const OdGeNurbCurve3dImpl n(3, *c3);
  int degree = 0;
  bool rational = false, periodic = false;
  odGeKnots knots;
  OdGePoint3dArray pts;
  OdGeDoubleArray weights;
  n.getDefinitionData(degree, rational, periodic, knots, pts, weights);
  if (pts.isEmpty()) return;
  OdGePoint2dArray flatPts;
  flatPts.reserve(pts.size());
  for (const OdGePoint3d& p : pts) flatPts.append(OdGePoint2d(p.x, p.y));
  holder->data().set(degree, knots, flatPts, weights, periodic);
}

OdGeNurbCurve2d& OdGeNurbCurve2d::operator=(const OdGeNurbCurve2d& source) {
  if (this == &source) return *this;
  NurbCurve2dCurveImpl* a = holderOf(impl());
  const NurbCurve2dCurveImpl* b = holderOf(source.impl());
  if (a && b) {
    a->data() = b->data();
    return *this;
  }
  OdGeEntity2d::operator=(source);
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::set(int degree, const odGeKnots& knots, const OdGePoint2dArray& controlPoints,
                                      const OdGeDoubleArray& weights, bool isPeriodic) {
  if (OdGeNurbCurve2dImpl* d = nurbData("OdGeNurbCurve2d::set"))
    d->set(degree, knots, controlPoints, weights, isPeriodic);
  return *this;
}

// ------------------------------------------ edits and fit data of the 2d curve
//
// Forwarded to the 2d NURBS data, which performs them on its 3d carrier.

OdGeNurbCurve2dImpl* OdGeNurbCurve2d::data2d(const char* operation) {
  return nurbData(operation);
}

const OdGeNurbCurve2dImpl* OdGeNurbCurve2d::data2d(const char* operation) const {
  return nurbData(operation);
}

int OdGeNurbCurve2d::numWeights() const {
  const OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::numWeights");
  return d ? d->numWeights() : 0;
}

double OdGeNurbCurve2d::weightAt(int index) const {
  const OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::weightAt");
  return d ? d->weightAt(index) : 0.0;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::setWeightAt(int index, double weight) {
  if (OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::setWeightAt")) d->setWeightAt(index, weight);
  return *this;
}

bool OdGeNurbCurve2d::evalMode() const {
  const OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::evalMode");
  return d ? d->evalMode() : false;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::setEvalMode(bool mode) {
  if (OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::setEvalMode")) d->setEvalMode(mode);
  return *this;
}

void OdGeNurbCurve2d::getDefinitionData(int& degree, bool& rational, bool& periodic, odGeKnots& knots,
                                        OdGePoint2dArray& controlPoints, OdGeDoubleArray& weights) const {
  if (const OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::getDefinitionData"))
    d->getDefinitionData(degree, rational, periodic, knots, controlPoints, weights);
}

bool OdGeNurbCurve2d::addControlPointAt(double newKnot, const OdGePoint2d& point, double weight) {
  OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::addControlPointAt");
  return d ? d->addControlPointAt(newKnot, point, weight) : false;
}

bool OdGeNurbCurve2d::deleteControlPointAt(int index) {
  OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::deleteControlPointAt");
  return d ? d->deleteControlPointAt(index) : false;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::addKnot(double value) {
  if (OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::addKnot")) d->addKnot(value);
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::insertKnot(double value) {
  if (OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::insertKnot")) d->insertKnot(value);
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::elevateDegree(int plusDegree) {
  if (OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::elevateDegree")) d->elevateDegree(plusDegree);
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::hardTrimByParams(double newStartParam, double newEndParam) {
  if (OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::hardTrimByParams"))
    d->hardTrimByParams(newStartParam, newEndParam);
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::makeRational(double weight) {
  if (OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::makeRational")) d->makeRational(weight);
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::joinWith(const OdGeNurbCurve2d& curve) {
  OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::joinWith");
  const OdGeNurbCurve2dImpl* o = curve.data2d("OdGeNurbCurve2d::joinWith");
  // The 2d join works with the library's zero tolerance object.
  if (d && o) d->joinWith(*o, OdGeTolerance(0.0, 0.0));
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::makeClosed() {
  if (OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::makeClosed")) d->makeClosed();
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::makeOpen() {
  if (OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::makeOpen")) d->makeOpen();
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::makePeriodic() {
  if (OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::makePeriodic")) d->makePeriodic();
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::makeNonPeriodic() {
  if (OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::makeNonPeriodic")) d->makeNonPeriodic();
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::setDefinitionAndFitData(int degree, const odGeKnots& knots,
                                                          const OdGePoint2dArray& controlPoints,
                                                          const OdGeDoubleArray& weights, bool isPeriodic,
                                                          const OdGePoint2dArray& fitPoints,
                                                          const OdGeVector2d& startTangent,
                                                          const OdGeVector2d& endTangent) {
  if (OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::setDefinitionAndFitData"))
    d->setWithFitData(degree, knots, controlPoints, weights, isPeriodic, fitPoints, startTangent, endTangent);
  return *this;
}

int OdGeNurbCurve2d::numFitPoints() const {
  const OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::numFitPoints");
  return d ? d->numFitPoints() : 0;
}

bool OdGeNurbCurve2d::getFitPointAt(int index, OdGePoint2d& point) const {
  const OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::getFitPointAt");
  return d ? d->getFitPointAt(index, point) : false;
}

bool OdGeNurbCurve2d::getFitTolerance(OdGeTolerance& fitTolerance) const {
  const OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::getFitTolerance");
  return d ? d->getFitTolerance(fitTolerance) : false;
}

bool OdGeNurbCurve2d::getFitTangents(OdGeVector2d& startTangent, OdGeVector2d& endTangent) const {
  const OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::getFitTangents");
  return d ? d->getFitTangents(startTangent, endTangent) : false;
}

bool OdGeNurbCurve2d::getFitData(OdGePoint2dArray& fitPoints, OdGeTolerance& fitTolerance, bool& tangentsExist,
                                 OdGeVector2d& startTangent, OdGeVector2d& endTangent) const {
  const OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::getFitData");
  return d ? d->getFitData(fitPoints, fitTolerance, tangentsExist, startTangent, endTangent) : false;
}

bool OdGeNurbCurve2d::getFitData(OdGePoint2dArray& fitPoints, OdGeTolerance& fitTolerance, bool& tangentsExist,
                                 OdGeVector2d& startTangent, OdGeVector2d& endTangent,
                                 OdGe::OdGeKnotParameterization& knotParam) const {
  const OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::getFitData");
  int kind = 0;
  if (!d || !d->getFitData(fitPoints, fitTolerance, tangentsExist, startTangent, endTangent, kind)) return false;
  knotParam = static_cast<OdGe::OdGeKnotParameterization>(kind);
  return true;
}

bool OdGeNurbCurve2d::setFitPointAt(int index, const OdGePoint2d& point) {
  OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::setFitPointAt");
  return d ? d->setFitPointAt(index, point) : false;
}

bool OdGeNurbCurve2d::addFitPointAt(int index, const OdGePoint2d& point) {
  OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::addFitPointAt");
  return d ? d->addFitPointAt(index, point) : false;
}

bool OdGeNurbCurve2d::deleteFitPointAt(int index) {
  OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::deleteFitPointAt");
  return d ? d->deleteFitPointAt(index) : false;
}

bool OdGeNurbCurve2d::setFitTolerance(const OdGeTolerance& fitTolerance) {
  OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::setFitTolerance");
  return d ? d->setFitTolerance(fitTolerance) : false;
}

bool OdGeNurbCurve2d::setFitKnotParameterization(OdGe::OdGeKnotParameterization knotParam) {
  OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::setFitKnotParameterization");
  return d ? d->setFitKnotParameterization(knotParam) : false;
}

bool OdGeNurbCurve2d::setFitTangents(const OdGeVector2d& startTangent, const OdGeVector2d& endTangent) {
  OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::setFitTangents");
  return d ? d->setFitTangents(startTangent, endTangent) : false;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::setFitData(const OdGePoint2dArray& fitPoints, const OdGeVector2d& startTangent,
                                             const OdGeVector2d& endTangent, const OdGeTolerance& fitTolerance) {
  if (OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::setFitData"))
    d->setFitData(fitPoints, startTangent, endTangent, fitTolerance);
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::setFitData(const OdGePoint2dArray& fitPoints, const OdGeVector2d& startTangent,
                                             const OdGeVector2d& endTangent, OdGe::OdGeKnotParameterization knotParam,
                                             const OdGeTolerance& fitTolerance) {
  if (OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::setFitData"))
    d->setFitData(fitPoints, startTangent, endTangent, static_cast<int>(knotParam), fitTolerance);
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::setFitData(const odGeKnots& fitKnots, const OdGePoint2dArray& fitPoints,
                                             const OdGeVector2d& startTangent, const OdGeVector2d& endTangent,
                                             const OdGeTolerance& fitTolerance, bool isPeriodic) {
  if (OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::setFitData"))
    d->setFitData(fitKnots, fitPoints, startTangent, endTangent, fitTolerance, isPeriodic);
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::setFitData(int degree, const OdGePoint2dArray& fitPoints,
                                             const OdGeTolerance& fitTolerance) {
  if (OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::setFitData")) d->setFitData(degree, fitPoints, fitTolerance);
  return *this;
}

bool OdGeNurbCurve2d::purgeFitData() {
  OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::purgeFitData");
  return d ? d->purgeFitData() : false;
}

bool OdGeNurbCurve2d::getParamsOfC1Discontinuity(OdGeDoubleArray& params, const OdGeTolerance& tol) const {
  const OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::getParamsOfC1Discontinuity");
  return d ? d->getParamsOfC1Discontinuity(params, tol) : false;
}

bool OdGeNurbCurve2d::getParamsOfG1Discontinuity(OdGeDoubleArray& params, const OdGeTolerance& tol) const {
  const OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::getParamsOfG1Discontinuity");
  return d ? d->getParamsOfG1Discontinuity(params, tol) : false;
}

bool OdGeNurbCurve2d::intersectWith(const OdGeLine2d& line, OdGePoint2dArray& points, const OdGeTolerance& tol,
                                    OdGeDoubleArray* params) const {
  points.clear();
  if (params) params->clear();
  const OdGeNurbCurve2dImpl* d = data2d("OdGeNurbCurve2d::intersectWith");
  const OdGeEntity2dImpl* li = line.impl();
  if (!li) throw OdError(eNullPtr);
  const OdGeCurve2dImpl* lc = li->isKindOf(OdGe::kCurve2d) ? dynamic_cast<const OdGeCurve2dImpl*>(li) : nullptr;
  if (!d || !lc) return false;
  return d->intersectWith(*lc, points, tol, params);
}

OdGeNurbCurve2d* OdGeNurbCurve2d::convertFrom(const OdGeCurve2d* source, const OdGeInterval& range,
                                              const OdGeTolerance& tol, bool sameParametrization) {
  if (!source) throw OdError(eNullPtr);
  if (!source->impl()) throw OdError(eNullPtr);
  const OdGeEntity2dImpl& src = *source->impl();
  const OdGeCurve2dImpl* c = src.isKindOf(OdGe::kCurve2d) ? dynamic_cast<const OdGeCurve2dImpl*>(&src) : nullptr;
  if (!c) {
    odGeReportNotImplemented("OdGeNurbCurve2d::convertFrom", src.type());
    return nullptr;
  }
  std::unique_ptr<OdGeNurbCurve2dImpl> n(odGeCurve2dToNurbsImpl(c, range, tol, sameParametrization));
  if (!n) {
    // A curve open at an end has no NURBS form over its whole length.
    OdGeInterval own;
    c->getInterval(own);
    if (own.hasOpenEnd()) odGeReportNotImplemented("OdGeNurbCurve2d::convertFrom", src.type());
    return nullptr;
  }
  return odGeWrapNurbCurve2d(n.get());
}

OdGeNurbCurve2d* OdGeNurbCurve2d::convertFrom(const OdGeCurve2d* source, const OdGeTolerance& tol,
                                              bool sameParametrization) {
  return convertFrom(source, OdGeInterval(), tol, sameParametrization);
}
