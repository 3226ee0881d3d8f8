// Other 3d curves in NURBS form: NURBS copies, arcs, segments and polylines
// here, every other kind through the general curve conversion.
#include <memory>

#include "sdk/geometry/entities/curves3d/internal/OdGeCircArc3dImpl.h"
#include "sdk/geometry/entities/common/internal/OdGeCurveToNurbs.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeEllipArc3dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeNurbCurve3dImpl.h"

OdGeNurbCurve3dImpl::OdGeNurbCurve3dImpl(int dimension, const OdGeCurve3dImpl& curve) : OdGeNurbCurve3dImpl(dimension) {
  setFromCurve(curve);
}

bool OdGeNurbCurve3dImpl::setFromCurve(const OdGeCurve3dImpl& curve) {
  const OdGe::EntityKind kind = curve.type();
  if (kind == OdGe::kNurbCurve3d) {
    if (const auto* n = dynamic_cast<const OdGeNurbCurve3dImpl*>(&curve)) {
      const bool dim3 = is3d();
      copyFrom(*n, true);
      m_flags = static_cast<unsigned char>(dim3 ? (m_flags | kIs3d) : (m_flags & ~kIs3d));
      return true;
    }
  } else if (kind == OdGe::kEllipArc3d) {
    if (const auto* e = dynamic_cast<const OdGeEllipArc3dImpl*>(&curve)) {
      setFromEllipArc(*e);
      return true;
    }
  } else if (kind == OdGe::kCircArc3d) {
    if (const auto* c = dynamic_cast<const OdGeCircArc3dImpl*>(&curve)) {
      setFromEllipArc(OdGeEllipArc3dImpl(*c));
      return true;
    }
  } else if (kind == OdGe::kLineSeg3d) {
    OdGeInterval range;
    curve.getInterval(range);
    if (range.isBounded()) {
      const double s = range.lowerBound(), e = range.upperBound();
      OdGeDoubleArray k;
      k.append(s);
      k.append(s);
      k.append(e);
      k.append(e);
      OdGePoint3dArray pts;
      pts.append(curve.evalPoint(s));
      pts.append(curve.evalPoint(e));
      set(1, odGeKnots(k, 1e-9), pts, OdGeDoubleArray(), false, true);
      return true;
    }
  } else if (kind == OdGe::kPolyline3d) {
    // A polyline is the degree 1 spline over its vertices, one knot per
    // vertex.
    if (const auto* pl = dynamic_cast<const OdGeSplineEnt3dImpl*>(&curve)) {
      const int n = pl->numControlPoints();
      const odGeKnots& pk = pl->knots();
      if (n >= 2 && pk.length() == n) {
        OdGeDoubleArray k;
        k.append(pk[0]);
        for (int i = 0; i < n; ++i) k.append(pk[i]);
        k.append(pk[n - 1]);
        OdGePoint3dArray pts;
        for (int i = 0; i < n; ++i) pts.append(pl->controlPointAt(i));
        set(1, odGeKnots(k, 1e-9), pts, OdGeDoubleArray(), false, true);
        return true;
      }
    }
  }
  // Every other kind through the general conversion over its interval.
  std::unique_ptr<OdGeNurbCurve3dImpl> n(odGeCurve3dToNurbsImpl(&curve, OdGeInterval(), odGeGlobalTolerance, false));
  if (n) {
    const bool dim3 = is3d();
    copyFrom(*n, false);
    setIs3d(dim3);
    return true;
  }
  odGeReportNotImplemented("OdGeNurbCurve3dImpl::setFromCurve", kind);
  return false;
}
