// Light NURBS curves to and from the full 3d NURBS curve.
#include <memory>

#include "OdError.h"
#include "OdGeLightNurbCurve.h"
#include "OdGeNurbCurve3d.h"
#include "OdGeNurbCurve3dImpl.h"

void OdGeLightNurbCurve::setFromNurbCurve3d(const OdGeNurbCurve3d& curve) {
  clear();
  allocator = nullptr;
  const OdGeNurbCurve3dImpl* impl = dynamic_cast<const OdGeNurbCurve3dImpl*>(curve.impl());
  if (!impl) throw OdError(eInvalidInput);
  const OdGePoint3dArray& pts = impl->controlPointArray();
  const OdGeDoubleArray& w = impl->weightArray();
  const odGeKnots& k = impl->knots();
  const int nw = impl->isRational() ? static_cast<int>(w.size()) : 0;
  setView(k.getPtr(), k.length(), pts.getPtr(), static_cast<int>(pts.size()), nw ? w.getPtr() : nullptr, nw);
}

OdGeNurbCurve3d* OdGeLightNurbCurve::copyToNurbCurve3d(double knotTol) const {
  if (isEmpty()) return nullptr;
  const odGeKnots k(knotCount, knots, knotTol);
  std::unique_ptr<OdGeNurbCurve3d> c(
      new OdGeNurbCurve3d(degree(), k, points, pointCount, weights, weightCount, false));
  // A setter that refused the data (through a callback that returns) leaves
  // the curve without control points: no curve then.
  if (c->numControlPoints() != pointCount) return nullptr;
  return c.release();
}

OdGeNurbCurve3d* OdGeLightNurbCurve::toNurbCurve3d(double knotTol) {
  OdGeNurbCurve3d* c = nullptr;
  try {
    c = copyToNurbCurve3d(knotTol);
  } catch (...) {
    if (allocator) clear(); else reset();
    throw;
  }
  if (allocator) clear(); else reset();
  return c;
}
