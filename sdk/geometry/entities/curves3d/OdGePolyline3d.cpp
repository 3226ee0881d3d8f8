// Public 3d polyline.
#include "sdk/geometry/entities/curves3d/OdGePolyline3d.h"

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/curves3d/internal/OdGePolyline3dImpl.h"

OdGePolyline3d::OdGePolyline3d() {
  setImpl(new OdGePolyline3dImpl());
}

OdGePolyline3d::OdGePolyline3d(const OdGePolyline3d& source) : OdGeSplineEnt3d(source) {}

OdGePolyline3d::OdGePolyline3d(const OdGePoint3dArray& points) {
  setImpl(new OdGePolyline3dImpl(points));
}

OdGePolyline3d::OdGePolyline3d(const odGeKnots& knots, const OdGePoint3dArray& points) {
  setImpl(new OdGePolyline3dImpl(knots, points));
}

OdGePolyline3d::OdGePolyline3d(int numPoints, const OdGePoint3d* points) {
  setImpl(new OdGePolyline3dImpl(numPoints, points));
}

OdGePolyline3d::OdGePolyline3d(const OdGeCurve3d& curve, double approxEps) {
  const OdGeEntity3dImpl* impl = curve.impl();
  if (!impl) throw OdError(eNullPtr);
  const auto* c = impl->isKindOf(OdGe::kCurve3d) ? dynamic_cast<const OdGeCurve3dImpl*>(impl) : nullptr;
  if (!c) {
    odGeReportNotImplemented("OdGePolyline3d::OdGePolyline3d", impl->type());
    setImpl(new OdGePolyline3dImpl());
    return;
  }
  setImpl(new OdGePolyline3dImpl(*c, approxEps));
}

OdGePolyline3dImpl* OdGePolyline3d::polyImpl(const char* operation) const {
  OdGeEntity3dImpl& impl = checkedImpl();
  auto* p = impl.isKindOf(OdGe::kPolyline3d) ? dynamic_cast<OdGePolyline3dImpl*>(&impl) : nullptr;
  if (!p) odGeReportNotImplemented(operation, impl.type());
  return p;
}

OdGePolyline3d& OdGePolyline3d::operator=(const OdGePolyline3d& source) {
  if (this == &source) return *this;
  auto* mine = impl() && impl()->type() == OdGe::kPolyline3d ? dynamic_cast<OdGePolyline3dImpl*>(impl()) : nullptr;
  const auto* theirs = source.impl() && source.impl()->type() == OdGe::kPolyline3d
                           ? dynamic_cast<const OdGePolyline3dImpl*>(source.impl())
                           : nullptr;
  if (mine && theirs)
    *mine = *theirs;
  else
    OdGeEntity3d::operator=(source);
  return *this;
}

int OdGePolyline3d::numFitPoints() const {
  const OdGePolyline3dImpl* p = polyImpl("OdGePolyline3d::numFitPoints");
  return p ? p->numFitPoints() : 0;
}

OdGePoint3d OdGePolyline3d::fitPointAt(int index) const {
  const OdGePolyline3dImpl* p = polyImpl("OdGePolyline3d::fitPointAt");
  if (!p) return OdGePoint3d();
  if (index < 0 || index >= p->numFitPoints()) throw OdError(eInvalidIndex);
  return p->getFitPointAt(index);
}

OdGePoint3d OdGePolyline3d::evalPoint(double param) const {
  const OdGePolyline3dImpl* p = polyImpl("OdGePolyline3d::evalPoint");
  if (!p) return OdGePoint3d();
  OdGeVector3d v[1];
  p->evaluate(param, 0, v);
  return OdGePoint3d::kOrigin + v[0];
}
