// Light NURBS surfaces to and from the full NURBS surface.
#include <memory>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/nurbs/internal/OdGeLightNurbSurface.h"
#include "sdk/geometry/surfaces/OdGeNurbSurface.h"
#include "sdk/geometry/surfaces/internal/OdGeNurbSurfaceImpl.h"

void OdGeLightNurbSurface::setFromNurbSurface(const OdGeNurbSurface& surface) {
  clear();
  allocator = nullptr;
  const auto* impl = dynamic_cast<const OdGeNurbSurfaceImpl*>(surface.impl());
  if (!impl) throw OdError(eInvalidInput);
  const OdGeLightNurbSurface v = impl->lightView();
  setView(v.uKnots, v.uKnotCount, v.vKnots, v.vKnotCount, v.points, v.uCount, v.vCount, v.weights, v.weightCount);
}

OdGeNurbSurface* OdGeLightNurbSurface::toNurbSurface(double knotTolU, double knotTolV) const {
  if (isEmpty()) return nullptr;
  const int total = uCount * vCount;
  OdGePoint3dArray P;
  P.reserve(static_cast<unsigned>(total));
  for (int i = 0; i < total; ++i) P.append(points[i]);
  OdGeDoubleArray W;
  W.reserve(static_cast<unsigned>(weightCount));
  for (int i = 0; i < weightCount; ++i) W.append(weights[i]);
  const odGeKnots U(uKnotCount, uKnots, knotTolU), V(vKnotCount, vKnots, knotTolV);
  std::unique_ptr<OdGeNurbSurface> s(new OdGeNurbSurface(degreeU(), degreeV(), 0, 0, uCount, vCount, P, W, U, V));
  // A setter that refused the data (through an error callback that returns)
  // leaves the surface without a net: no surface then.
  if (s->numControlPointsInU() == 0) return nullptr;
  return s.release();
}
