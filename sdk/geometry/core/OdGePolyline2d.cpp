// Public 2d polyline.
//
// The 2d polyline data class is not a 2d curve implementation of its own, so
// the public polyline holds it inside a small curve implementation that
// forwards the curve operations to it.
#include "OdGePolyline2d.h"

#include "OdError.h"
#include "OdGeCurve2dImpl.h"
#include "OdGeError.h"
#include "curves2d/OdGePolyline2dImpl.h"

namespace {

class Polyline2dCurveImpl : public OdGeCurve2dImpl {
 public:
  ODGE_HEAP_OPERATORS(Polyline2dCurveImpl)

  explicit Polyline2dCurveImpl(const OdGePoint2dArray& points) : m_data(points) {}

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kPolyline2d || kind == OdGe::kSplineEnt2d || OdGeCurve2dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kPolyline2d; }
  OdGeEntity2dImpl* copy() const override { return new Polyline2dCurveImpl(*this); }
  bool isEqualTo(const OdGeEntity2dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const override {
    const auto* o = dynamic_cast<const Polyline2dCurveImpl*>(&other);
    if (!o || o->m_data.numControlPoints() != m_data.numControlPoints()) return false;
    for (int i = 0; i < m_data.numControlPoints(); ++i)
      if (!m_data.controlPointAt(i).isEqualTo(o->m_data.controlPointAt(i), tol)) return false;
    return true;
  }
  Polyline2dCurveImpl& transformBy(const OdGeMatrix2d& xfm) override {
    m_data.transformBy(xfm);
    return *this;
  }
  void getInterval(OdGeInterval& range) const override { range = m_data.getInterval(); }
  bool isClosed(const OdGeTolerance& tol = odGeGlobalTolerance) const override { return m_data.isClosed(tol); }
  OdGePoint2d evalPoint(double param) const override { return m_data.evalPoint(param); }
  void evaluate(double param, int n, OdGeVector2d* values) const override {
    int segment = 0;
    OdGeVector2d d;
    values[0] = m_data.evaluateWithSegment(param, n > 0 ? 1 : 0, &d, segment).asVector();
    // Straight pieces: no derivative beyond the first.
    for (int i = 1; i <= n; ++i) values[i] = i == 1 ? d : OdGeVector2d(0.0, 0.0);
  }
  void appendSamplePoints(double from, double to, double deviation, OdGePoint2dArray& points,
                          OdGeDoubleArray* params) const override {
    m_data.appendSamplePoints(from, to, deviation, points, params);
  }

  OdGePolyline2dImpl& data() { return m_data; }

 private:
  OdGePolyline2dImpl m_data;
};

}  // namespace

OdGePolyline2d::OdGePolyline2d(const OdGePoint2dArray& points) { setImpl(new Polyline2dCurveImpl(points)); }

OdGePolyline2d::OdGePolyline2d(const OdGePolyline2d& source) : OdGeCurve2d(source) {}

OdGePolyline2d& OdGePolyline2d::operator=(const OdGePolyline2d& source) {
  if (this == &source) return *this;
  auto* a = impl() && impl()->type() == OdGe::kPolyline2d ? dynamic_cast<Polyline2dCurveImpl*>(impl()) : nullptr;
  const auto* b = source.impl() && source.impl()->type() == OdGe::kPolyline2d
                      ? dynamic_cast<const Polyline2dCurveImpl*>(source.impl())
                      : nullptr;
  if (a && b) {
    *a = *b;
    return *this;
  }
  OdGeEntity2d::operator=(source);
  return *this;
}

OdGePolyline2dImpl* OdGePolyline2d::polyData(const char* operation) const {
  OdGeEntity2dImpl& impl = checkedImpl();
  auto* p = impl.isKindOf(OdGe::kPolyline2d) ? dynamic_cast<Polyline2dCurveImpl*>(&impl) : nullptr;
  if (!p) {
    odGeReportNotImplemented(operation, impl.type());
    return nullptr;
  }
  return &p->data();
}

int OdGePolyline2d::numFitPoints() const {
  const OdGePolyline2dImpl* p = polyData("OdGePolyline2d::numFitPoints");
  return p ? p->numControlPoints() : 0;
}

OdGePoint2d OdGePolyline2d::fitPointAt(int index) const {
  const OdGePolyline2dImpl* p = polyData("OdGePolyline2d::fitPointAt");
  if (!p) return OdGePoint2d();
  if (index < 0 || index >= p->numControlPoints()) throw OdError(eInvalidIndex);
  return p->controlPointAt(index);
}

OdGePolyline2d& OdGePolyline2d::setFitPointAt(int index, const OdGePoint2d& point) {
  OdGePolyline2dImpl* p = polyData("OdGePolyline2d::setFitPointAt");
  if (!p) return *this;
  if (index < 0 || index >= p->numControlPoints()) {
    odGeErrorFunc(eInvalidInput);
    return *this;
  }
  p->setControlPointAt(index, point);
  return *this;
}
