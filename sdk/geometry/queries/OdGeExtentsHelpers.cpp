// Extents, parameter boxes and interval helpers.
#include "queries/OdGeExtentsHelpers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "OdError.h"
#include "OdGePeriodicUtils.h"

namespace {

OdGePoint3d inFrame(const OdGePoint3d& p, const OdGeMatrix3d* m) {
  if (!m) return p;
  const OdGeVector3d d = p - m->getCsOrigin();
  const OdGeVector3d c0((*m)(0, 0), (*m)(1, 0), (*m)(2, 0));
  const OdGeVector3d c1((*m)(0, 1), (*m)(1, 1), (*m)(2, 1));
  const OdGeVector3d c2((*m)(0, 2), (*m)(1, 2), (*m)(2, 2));
  return OdGePoint3d(d.dotProduct(c0), d.dotProduct(c1), d.dotProduct(c2));
}

OdGeInterval bounded(double lo, double hi) {
  OdGeInterval r(lo, hi);
  r.setTolerance(1e-12);
  return r;
}

const double kInf = std::numeric_limits<double>::infinity();

}  // namespace

OdGeExtents2d& odGePointsExtents2dInFrame(OdGeExtents2d& out, const OdGePoint3d* points, int count,
                                          const OdGeMatrix3d* matrix) {
  out = OdGeExtents2d();
  for (int i = 0; i < count; ++i) {
    const OdGePoint3d p = inFrame(points[i], matrix);
    out.addPoint(OdGePoint2d(p.x, p.y));
  }
  return out;
}

OdGeExtents3d& odGePointsExtents3dInFrame(OdGeExtents3d& out, const OdGePoint3d* points, int count,
                                          const OdGeMatrix3d* matrix) {
  out = OdGeExtents3d();
  for (int i = 0; i < count; ++i) out.addPoint(inFrame(points[i], matrix));
  return out;
}

OdGeExtents3d& odGeGridExtents3dInFrame(OdGeExtents3d& out, const OdGePoint3d* grid, int rowStride, int firstRow,
                                        int firstColumn, int rowCount, int columnCount, const OdGeMatrix3d* matrix) {
  out = OdGeExtents3d();
  for (int r = 0; r < rowCount; ++r)
    for (int c = 0; c < columnCount; ++c)
      out.addPoint(inFrame(grid[(firstRow + r) * rowStride + firstColumn + c], matrix));
  return out;
}

OdGeInterval& odGeClampInterval(OdGeInterval& out, const OdGeInterval& inner, const OdGeInterval& outer) {
  if (!inner.isBounded()) {
    out = outer;
    return out;
  }
  double lo = inner.lowerBound(), hi = inner.upperBound();
  if (outer.isBoundedBelow()) {
    lo = std::max(lo, outer.lowerBound());
    hi = std::max(hi, outer.lowerBound());
  }
  if (outer.isBoundedAbove()) {
    lo = std::min(lo, outer.upperBound());
    hi = std::min(hi, outer.upperBound());
  }
  out = bounded(lo, hi);
  return out;
}

OdGeUvBox& odGeClampUvBox(OdGeUvBox& out, const OdGeUvBox& inner, const OdGeUvBox& outer) {
  OdGeUvBox r;
  odGeClampInterval(r.intervals[0], inner.intervals[0], outer.intervals[0]);
  odGeClampInterval(r.intervals[1], inner.intervals[1], outer.intervals[1]);
  out = r;
  return out;
}

OdGeInterval& odGeWidenInterval(OdGeInterval& out, const OdGeInterval& interval, const OdGeInterval& limits,
                                double minLength) {
  if (!interval.isBounded() || !(interval.upperBound() - interval.lowerBound() < minLength)) {
    out = interval;
    return out;
  }
  const double b = interval.lowerBound(), a = interval.upperBound(), x = minLength;
  // An open end of the limits does not limit (its stored value means nothing).
  const double c = limits.isBoundedBelow() ? limits.lowerBound() : -kInf;
  const double d = limits.isBoundedAbove() ? limits.upperBound() : kInf;
  if (c > b - x / 2)
    out = bounded(c, std::min(c + x, d));
  else if (d < a + x / 2)
    out = bounded(std::max(d - x, c), d);
  else
    out = bounded(b - x / 2, a + x / 2);
  return out;
}

OdGeUvBox& odGeWidenUvBox(OdGeUvBox& out, const OdGeUvBox& box, const OdGeUvBox& limits, const double minLength[2]) {
  if (!box.intervals[0].isBounded() || !box.intervals[1].isBounded()) {
    out = box;
    return out;
  }
  OdGeUvBox r;
  odGeWidenInterval(r.intervals[0], box.intervals[0], limits.intervals[0], minLength[0]);
  odGeWidenInterval(r.intervals[1], box.intervals[1], limits.intervals[1], minLength[1]);
  out = r;
  return out;
}

OdGeInterval& odGeFillIntervalBounds(OdGeInterval& interval, const OdGeInterval& source, double defLower,
                                     double defUpper) {
  const double lo = interval.isBoundedBelow() ? interval.lowerBound()
                    : source.isBoundedBelow() ? source.lowerBound()
                                              : defLower;
  const double hi = interval.isBoundedAbove() ? interval.upperBound()
                    : source.isBoundedAbove() ? source.upperBound()
                                              : defUpper;
  const double tol = interval.tolerance();
  interval.set(lo, hi);
  interval.setTolerance(tol);
  return interval;
}

OdGeUvBox& odGeFillUvBoxBounds(OdGeUvBox& box, const OdGeUvBox& source, const double defaults[4]) {
  odGeFillIntervalBounds(box.intervals[0], source.intervals[0], defaults[0], defaults[1]);
  odGeFillIntervalBounds(box.intervals[1], source.intervals[1], defaults[2], defaults[3]);
  return box;
}

OdGeExtents3d& odGeSurfaceSampledExtents(OdGeExtents3d& out, const OdGeSurfaceAccess& surface, const OdGeUvBox& box,
                                         const OdGeMatrix3d* matrix) {
  OdGeInterval env[2];
  surface.getEnvelope(env[0], env[1]);
  OdGeInterval range[2];
  for (int i = 0; i < 2; ++i) {
    double period = 0.0;
    bool ok = false;
    if (odGeSurfacePeriodIn(i == 0, &surface, 1e-12, &period) && period > 0.0 && env[i].isBounded() &&
        box.intervals[i].isBounded()) {
      ok = odGeFitIntervalToPeriod(env[i], period, box.intervals[i], range[i]);
    } else {
      ok = env[i].intersectWith(box.intervals[i], range[i]);
    }
    if (!ok) throw OdError(eInvalidInput);
    // Open ends are sampled at ±1000.
    odGeFillIntervalBounds(range[i], OdGeInterval(), -1000.0, 1000.0);
  }
  out = OdGeExtents3d();
  for (int i = 0; i <= 10; ++i) {
    const double u = range[0].lowerBound() + (i / 10.0) * (range[0].upperBound() - range[0].lowerBound());
    for (int j = 0; j <= 10; ++j) {
      const double v = range[1].lowerBound() + (j / 10.0) * (range[1].upperBound() - range[1].lowerBound());
      out.addPoint(inFrame(surface.evaluate(OdGePoint2d(u, v), nullptr, nullptr), matrix));
    }
  }
  return out;
}
