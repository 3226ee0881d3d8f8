// Public 2d polyline over the 2d polyline implementation.
#include "sdk/geometry/entities/curves2d/OdGePolyline2d.h"

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeCurve2dImpl.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/curves2d/internal/OdGePolyline2dImpl.h"

namespace {

// The 2d polyline with the vertex-wise comparison the public entity answers.
class Polyline2dCurveImpl : public OdGePolyline2dImpl {
public:
  ODGE_POOLED_OPERATORS(Polyline2dCurveImpl)

  Polyline2dCurveImpl() = default;
  explicit Polyline2dCurveImpl(const OdGePoint2dArray& points) : OdGePolyline2dImpl(points) {}

  OdGeEntity2dImpl* copy() const override { return new Polyline2dCurveImpl(*this); }
  bool isEqualTo(const OdGeEntity2dImpl& other, const OdGeTolerance& tol = odGeGlobalTolerance) const override {
    const auto* o = other.type() == type() ? dynamic_cast<const OdGePolyline2dImpl*>(&other) : nullptr;
    if (!o || o->numControlPoints() != numControlPoints()) return false;
    for (int i = 0; i < numControlPoints(); ++i)
      if (!controlPointAt(i).isEqualTo(o->controlPointAt(i), tol)) return false;
    return true;
  }
};

}  // namespace

OdGePolyline2d::OdGePolyline2d(const OdGePoint2dArray& points) {
  setImpl(new Polyline2dCurveImpl(points));
}

OdGePolyline2d::OdGePolyline2d(const OdGeCurve2d& curve, double approxEps) {
  const OdGeEntity2dImpl* impl = curve.impl();
  if (!impl) throw OdError(eNullPtr);
  const auto* c = impl->isKindOf(OdGe::kCurve2d) ? dynamic_cast<const OdGeCurve2dImpl*>(impl) : nullptr;
  if (!c) odGeReportNotImplemented("OdGePolyline2d::OdGePolyline2d", impl->type());
  OdGePoint2dArray points;
  OdGeInterval range;
  if (c) c->getInterval(range);
  if (c && !range.isBounded()) odGeErrorFunc(eInvalidInput);
  // A curve without both ends gives the empty polyline.
  if (c && range.isBounded())
    c->getSamplePointsInRange(range.lowerBound(), range.upperBound(), approxEps, points, nullptr);
  setImpl(new Polyline2dCurveImpl(points));
}

OdGePolyline2d::OdGePolyline2d(const OdGePolyline2d& source) : OdGeCurve2d(source) {}

OdGePolyline2d& OdGePolyline2d::operator=(const OdGePolyline2d& source) {
  if (this == &source) return *this;
  auto* a = impl() && impl()->type() == OdGe::kPolyline2d ? dynamic_cast<OdGePolyline2dImpl*>(impl()) : nullptr;
  const auto* b = source.impl() && source.impl()->type() == OdGe::kPolyline2d
                      ? dynamic_cast<const OdGePolyline2dImpl*>(source.impl())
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
  auto* p = impl.isKindOf(OdGe::kPolyline2d) ? dynamic_cast<OdGePolyline2dImpl*>(&impl) : nullptr;
  if (!p) odGeReportNotImplemented(operation, impl.type());
  return p;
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
