// Light NURBS curves to and from the full 3d NURBS curve.
#include <memory>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/nurbs/internal/OdGeLightNurbCurve.h"
#include "sdk/geometry/entities/curves2d/OdGeNurbCurve2d.h"
#include "sdk/geometry/entities/curves3d/OdGeNurbCurve3d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeNurbCurve3dImpl.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeNurbCurve2dImpl.h"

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
  std::unique_ptr<OdGeNurbCurve3d> c(new OdGeNurbCurve3d(degree(), k, points, pointCount, weights, weightCount, false));
  // A setter that refused the data (through a callback that returns) leaves
  // the curve without control points: no curve then.
  if (c->numControlPoints() != pointCount) return nullptr;
  return c.release();
}

OdGeNurbCurve3d* OdGeLightNurbCurve::toNurbCurve3d(double knotTol) {
  if (!isEmpty() && allocator == &g_geArrayBufferAllocator) {
    // The blocks carry array headers: the arrays take them over, and the
    // light curve lets go of them before anything can throw.
    const int deg = degree(), nk = knotCount, np = pointCount, nw = weightCount;
    void* k = const_cast<double*>(knots);
    void* p = const_cast<OdGePoint3d*>(points);
    void* w = const_cast<double*>(weights);
    reset();
    OdGeDoubleArray K, W;
    OdGePoint3dArray P;
    try {
      odGeAdoptDoubleBuffer(K, k, nk);
      k = nullptr;
      odGeAdoptPointBuffer(P, p, np);
      p = nullptr;
      odGeAdoptDoubleBuffer(W, w, nw);
      w = nullptr;
    } catch (...) {
      g_geArrayBufferAllocator.free(k);
      g_geArrayBufferAllocator.free(p);
      g_geArrayBufferAllocator.free(w);
      throw;
    }
    std::unique_ptr<OdGeNurbCurve3d> c(new OdGeNurbCurve3d(deg, odGeKnots(K, knotTol), P, W, false));
    if (c->numControlPoints() != np) return nullptr;
    return c.release();
  }
  OdGeNurbCurve3d* c = nullptr;
  try {
    c = copyToNurbCurve3d(knotTol);
  } catch (...) {
    if (allocator)
      clear();
    else
      reset();
    throw;
  }
  if (allocator)
    clear();
  else
    reset();
  return c;
}

void OdGeLightNurbCurve::setFromNurbCurve2d(const OdGeNurbCurve2d& curve) {
  clear();
  allocator = nullptr;
  const OdGeNurbCurve2dImpl* data = odGeNurbCurve2dData(curve);
  if (!data) throw OdError(eInvalidInput);
  const OdGeNurbCurve3dImpl& impl = data->carrier();
  const OdGePoint3dArray& pts = impl.controlPointArray();
  const OdGeDoubleArray& w = impl.weightArray();
  const odGeKnots& k = impl.knots();
  const int nw = impl.isRational() ? static_cast<int>(w.size()) : 0;
  setView(k.getPtr(), k.length(), pts.getPtr(), static_cast<int>(pts.size()), nw ? w.getPtr() : nullptr, nw);
}

OdGeNurbCurve2d* OdGeLightNurbCurve::toNurbCurve2d(double knotTol) {
  std::unique_ptr<OdGeNurbCurve2d> c;
  try {
    if (!isEmpty()) {
      OdGeDoubleArray k;
      k.resize(static_cast<unsigned>(knotCount));
      for (int i = 0; i < knotCount; ++i) k[i] = knots[i];
      OdGePoint2dArray p;
      p.resize(static_cast<unsigned>(pointCount));
      for (int i = 0; i < pointCount; ++i) p[i] = OdGePoint2d(points[i].x, points[i].y);
      OdGeDoubleArray w;
      w.resize(static_cast<unsigned>(weightCount));
      for (int i = 0; i < weightCount; ++i) w[i] = weights[i];
      c.reset(new OdGeNurbCurve2d(degree(), odGeKnots(k, knotTol), p, w, false));
      // A setter that refused the data (through a callback that returns)
      // leaves the curve without control points: no curve then.
      if (c->numControlPoints() != pointCount) c.reset();
    }
  } catch (...) {
    if (allocator)
      clear();
    else
      reset();
    throw;
  }
  if (allocator)
    clear();
  else
    reset();
  return c.release();
}
