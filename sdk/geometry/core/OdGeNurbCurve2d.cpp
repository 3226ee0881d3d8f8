// Public 2d spline curves.
//
// The 2d NURBS data class is not a 2d curve implementation of its own, so the
// public curve holds it inside a small curve implementation that forwards the
// curve operations to it.
#include "OdGeNurbCurve2d.h"

#include "OdError.h"
#include "OdGeCurve2dImpl.h"
#include "OdGeError.h"
#include "curves2d/OdGeNurbCurve2dImpl.h"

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

OdGeNurbCurve2d::OdGeNurbCurve2d() { setImpl(new NurbCurve2dCurveImpl()); }

OdGeNurbCurve2d::OdGeNurbCurve2d(const OdGeNurbCurve2d& source) : OdGeSplineEnt2d(source) {}

OdGeNurbCurve2d::OdGeNurbCurve2d(int degree, const odGeKnots& knots, const OdGePoint2dArray& controlPoints,
                                 const OdGeDoubleArray& weights, bool isPeriodic) {
  setImpl(new NurbCurve2dCurveImpl(OdGeNurbCurve2dImpl(degree, knots, controlPoints, weights, isPeriodic)));
}

OdGeNurbCurve2d::OdGeNurbCurve2d(int degree, const odGeKnots& knots, const OdGePoint2dArray& controlPoints,
                                 bool isPeriodic) {
  setImpl(new NurbCurve2dCurveImpl(OdGeNurbCurve2dImpl(degree, knots, controlPoints, isPeriodic)));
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
  if (OdGeNurbCurve2dImpl* d = nurbData("OdGeNurbCurve2d::set")) d->set(degree, knots, controlPoints, weights, isPeriodic);
  return *this;
}

// ------------------------------------------ edits and fit data of the 2d curve
//
// All of them work on the 3d carrier of the 2d data: 2d values go in with
// z = 0 and come out with z dropped.

namespace {

OdGePoint3d up(const OdGePoint2d& p) { return OdGePoint3d(p.x, p.y, 0.0); }
OdGeVector3d up(const OdGeVector2d& v) { return OdGeVector3d(v.x, v.y, 0.0); }
OdGePoint3dArray up(const OdGePoint2dArray& pts) {
  OdGePoint3dArray out;
  out.reserve(pts.size());
  for (const OdGePoint2d& p : pts) out.append(up(p));
  return out;
}
OdGePoint2d flat(const OdGePoint3d& p) { return OdGePoint2d(p.x, p.y); }
OdGeVector2d flat(const OdGeVector3d& v) { return OdGeVector2d(v.x, v.y); }
OdGePoint2dArray flat(const OdGePoint3dArray& pts) {
  OdGePoint2dArray out;
  out.reserve(pts.size());
  for (const OdGePoint3d& p : pts) out.append(flat(p));
  return out;
}

}  // namespace

OdGeNurbCurve3dImpl* OdGeNurbCurve2d::carrier(const char* operation) {
  OdGeNurbCurve2dImpl* d = nurbData(operation);
  return d ? &d->carrierForEdit() : nullptr;
}

const OdGeNurbCurve3dImpl* OdGeNurbCurve2d::carrier(const char* operation) const {
  const OdGeNurbCurve2dImpl* d = nurbData(operation);
  return d ? &d->carrier() : nullptr;
}

int OdGeNurbCurve2d::numWeights() const {
  const OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::numWeights");
  return c ? c->numWeights() : 0;
}

double OdGeNurbCurve2d::weightAt(int index) const {
  const OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::weightAt");
  return c ? c->weightAt(index) : 0.0;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::setWeightAt(int index, double weight) {
  if (OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::setWeightAt")) c->setWeightAt(index, weight);
  return *this;
}

bool OdGeNurbCurve2d::evalMode() const {
  const OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::evalMode");
  return c ? c->evalMode() : false;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::setEvalMode(bool mode) {
  if (OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::setEvalMode")) c->setEvalMode(mode);
  return *this;
}

void OdGeNurbCurve2d::getDefinitionData(int& degree, bool& rational, bool& periodic, odGeKnots& knots,
                                        OdGePoint2dArray& controlPoints, OdGeDoubleArray& weights) const {
  const OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::getDefinitionData");
  if (!c) return;
  OdGePoint3dArray pts;
  c->getDefinitionData(degree, rational, periodic, knots, pts, weights);
  controlPoints = flat(pts);
}

bool OdGeNurbCurve2d::addControlPointAt(double newKnot, const OdGePoint2d& point, double weight) {
  OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::addControlPointAt");
  return c ? c->addControlPointAt(newKnot, up(point), weight) : false;
}

bool OdGeNurbCurve2d::deleteControlPointAt(int index) {
  OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::deleteControlPointAt");
  return c ? c->deleteControlPointAt(index) : false;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::addKnot(double value) {
  if (OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::addKnot")) c->addKnot(value);
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::insertKnot(double value) {
  if (OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::insertKnot")) c->insertKnot(value);
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::elevateDegree(int plusDegree) {
  if (OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::elevateDegree")) c->elevateDegree(plusDegree);
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::hardTrimByParams(double newStartParam, double newEndParam) {
  if (OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::hardTrimByParams"))
    c->hardTrimByParams(newStartParam, newEndParam);
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::makeRational(double weight) {
  if (OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::makeRational")) c->makeRational(weight);
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::joinWith(const OdGeNurbCurve2d& curve) {
  OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::joinWith");
  const OdGeNurbCurve3dImpl* o = curve.carrier("OdGeNurbCurve2d::joinWith");
  // The 2d join works with the library's zero tolerance object.
  if (c && o) c->joinWith(*o, OdGeTolerance(0.0, 0.0));
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::makeClosed() {
  if (OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::makeClosed")) c->makeClosed();
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::makeOpen() {
  if (OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::makeOpen")) c->makeOpen();
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::makePeriodic() {
  if (OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::makePeriodic")) c->makePeriodic();
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::makeNonPeriodic() {
  if (OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::makeNonPeriodic")) c->makeNonPeriodic();
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::setDefinitionAndFitData(int degree, const odGeKnots& knots,
                                                          const OdGePoint2dArray& controlPoints,
                                                          const OdGeDoubleArray& weights, bool isPeriodic,
                                                          const OdGePoint2dArray& fitPoints,
                                                          const OdGeVector2d& startTangent,
                                                          const OdGeVector2d& endTangent) {
  OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::setDefinitionAndFitData");
  if (!c) return *this;
  OdGeTolerance tol;
  c->getFitTolerance(tol);
  c->setWithFitData(degree, up(controlPoints), knots, weights, up(fitPoints), up(startTangent), up(endTangent),
                    !startTangent.isZeroLength(), !endTangent.isZeroLength(), isPeriodic, tol);
  return *this;
}

int OdGeNurbCurve2d::numFitPoints() const {
  const OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::numFitPoints");
  return c ? c->numFitPoints() : 0;
}

bool OdGeNurbCurve2d::getFitPointAt(int index, OdGePoint2d& point) const {
  const OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::getFitPointAt");
  OdGePoint3d p;
  if (!c || !c->getFitPointAt(index, p)) return false;
  point = flat(p);
  return true;
}

bool OdGeNurbCurve2d::getFitTolerance(OdGeTolerance& fitTolerance) const {
  const OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::getFitTolerance");
  return c ? c->getFitTolerance(fitTolerance) : false;
}

bool OdGeNurbCurve2d::getFitTangents(OdGeVector2d& startTangent, OdGeVector2d& endTangent) const {
  const OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::getFitTangents");
  if (!c) return false;
  OdGeVector3d s, e;
  const bool ok = c->getFitTangents(s, e);
  startTangent = flat(s);
  endTangent = flat(e);
  return ok;
}

bool OdGeNurbCurve2d::getFitData(OdGePoint2dArray& fitPoints, OdGeTolerance& fitTolerance, bool& tangentsExist,
                                 OdGeVector2d& startTangent, OdGeVector2d& endTangent) const {
  const OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::getFitData");
  if (!c) return false;
  OdGePoint3dArray pts;
  OdGeVector3d s, e;
  const bool ok = c->getFitData(pts, fitTolerance, tangentsExist, s, e);
  fitPoints = flat(pts);
  startTangent = flat(s);
  endTangent = flat(e);
  return ok;
}

bool OdGeNurbCurve2d::getFitData(OdGePoint2dArray& fitPoints, OdGeTolerance& fitTolerance, bool& tangentsExist,
                                 OdGeVector2d& startTangent, OdGeVector2d& endTangent,
                                 OdGe::OdGeKnotParameterization& knotParam) const {
  const OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::getFitData");
  if (!c) return false;
  OdGePoint3dArray pts;
  OdGeVector3d s, e;
  int kind = 0;
  if (!c->getFitData(pts, fitTolerance, tangentsExist, s, e, kind)) return false;
  fitPoints = flat(pts);
  startTangent = flat(s);
  endTangent = flat(e);
  knotParam = static_cast<OdGe::OdGeKnotParameterization>(kind);
  return true;
}

bool OdGeNurbCurve2d::setFitPointAt(int index, const OdGePoint2d& point) {
  OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::setFitPointAt");
  return c ? c->setFitPointAt(index, up(point)) : false;
}

bool OdGeNurbCurve2d::addFitPointAt(int index, const OdGePoint2d& point) {
  OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::addFitPointAt");
  return c ? c->addFitPointAt(index, up(point)) : false;
}

bool OdGeNurbCurve2d::deleteFitPointAt(int index) {
  OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::deleteFitPointAt");
  return c ? c->deleteFitPointAt(index) : false;
}

bool OdGeNurbCurve2d::setFitTolerance(const OdGeTolerance& fitTolerance) {
  OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::setFitTolerance");
  return c ? c->setFitTolerance(fitTolerance) : false;
}

bool OdGeNurbCurve2d::setFitKnotParameterization(OdGe::OdGeKnotParameterization knotParam) {
  OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::setFitKnotParameterization");
  return c ? c->setFitKnotParameterization(knotParam) : false;
}

bool OdGeNurbCurve2d::setFitTangents(const OdGeVector2d& startTangent, const OdGeVector2d& endTangent) {
  OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::setFitTangents");
  return c ? c->setFitTangents(up(startTangent), up(endTangent)) : false;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::setFitData(const OdGePoint2dArray& fitPoints, const OdGeVector2d& startTangent,
                                             const OdGeVector2d& endTangent, const OdGeTolerance& fitTolerance) {
  if (OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::setFitData"))
    c->setFitData(up(fitPoints), up(startTangent), up(endTangent), fitTolerance);
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::setFitData(const OdGePoint2dArray& fitPoints, const OdGeVector2d& startTangent,
                                             const OdGeVector2d& endTangent, OdGe::OdGeKnotParameterization knotParam,
                                             const OdGeTolerance& fitTolerance) {
  if (OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::setFitData"))
    c->setFitData(up(fitPoints), up(startTangent), up(endTangent), static_cast<int>(knotParam), fitTolerance);
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::setFitData(const odGeKnots& fitKnots, const OdGePoint2dArray& fitPoints,
                                             const OdGeVector2d& startTangent, const OdGeVector2d& endTangent,
                                             const OdGeTolerance& fitTolerance, bool isPeriodic) {
  if (OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::setFitData"))
    c->setFitData(fitKnots, up(fitPoints), up(startTangent), up(endTangent), fitTolerance, isPeriodic);
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::setFitData(int degree, const OdGePoint2dArray& fitPoints,
                                             const OdGeTolerance& fitTolerance) {
  if (OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::setFitData")) c->setFitData(degree, up(fitPoints), fitTolerance);
  return *this;
}

bool OdGeNurbCurve2d::purgeFitData() {
  OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::purgeFitData");
  return c ? c->purgeFitData() : false;
}

bool OdGeNurbCurve2d::getParamsOfC1Discontinuity(OdGeDoubleArray& params, const OdGeTolerance& tol) const {
  const OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::getParamsOfC1Discontinuity");
  return c ? c->getParamsOfC1Discontinuity(params, tol) : false;
}

bool OdGeNurbCurve2d::getParamsOfG1Discontinuity(OdGeDoubleArray& params, const OdGeTolerance& tol) const {
  const OdGeNurbCurve3dImpl* c = carrier("OdGeNurbCurve2d::getParamsOfG1Discontinuity");
  return c ? c->getParamsOfG1Discontinuity(params, tol) : false;
}
