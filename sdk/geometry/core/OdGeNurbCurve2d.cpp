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
