// Pieces of 3d curves with light NURBS copies.
#include "sdk/geometry/pieces/internal/OdGeCurvePiece.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/base/OdFormat.h"
#include "sdk/geometry/base/internal/OdGeCodedError.h"
#include "sdk/geometry/entities/curves2d/OdGeCurve2d.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeCurve2dImpl.h"
#include "sdk/geometry/entities/curves2d/OdGeNurbCurve2d.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/entities/curves3d/OdGeNurbCurve3d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeNurbCurve3dImpl.h"
#include "sdk/geometry/base/OdGeVector3d.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeNurbCurve2dImpl.h"
#include "sdk/geometry/pieces/internal/OdGeNewtonProjectOnPiece.h"
#include "sdk/geometry/pieces/internal/OdGePieceHulls.h"
#include "sdk/geometry/queries/internal/OdGeParamWithOptions.h"

namespace {

// A piece range as an interval: ends beyond ±1e99 are open.
OdGeInterval toInterval(double lo, double hi) {
  OdGeInterval r;
  r.setTolerance(1e-12);
  if (lo >= -1e99 && hi <= 1e99) {
    r = OdGeInterval(lo, hi);
    r.setTolerance(1e-12);
  } else if (lo >= -1e99) {
    r = OdGeInterval(true, lo, 1e-12);
  } else if (hi <= 1e99) {
    r = OdGeInterval(false, hi, 1e-12);
  }
  return r;
}

// A view of the NURBS curve's own arrays (no allocator), and its knot tolerance.
bool nurbsView(const OdGeCurve3d& curve, OdGeLightNurbCurve& view, double& knotTol) {
  if (curve.type() != OdGe::kNurbCurve3d) return false;
  const OdGeNurbCurve3d& nurbs = static_cast<const OdGeNurbCurve3d&>(curve);
  const OdGeNurbCurve3dImpl* impl = static_cast<const OdGeNurbCurve3dImpl*>(curve.impl());
  if (!impl) return false;
  const odGeKnots& knots = nurbs.knots();
  const OdGePoint3dArray& points = impl->controlPointArray();
  const OdGeDoubleArray& weights = impl->weightArray();
  knotTol = knots.tolerance();
  view.allocator = nullptr;
  view.setView(knots.getPtr(), static_cast<int>(knots.length()), points.getPtr(), static_cast<int>(points.size()),
               weights.isEmpty() ? nullptr : weights.getPtr(), static_cast<int>(weights.size()));
  return true;
}

// A view of the 3d definition inside a 2d NURBS curve.
bool nurbsView2d(const OdGeCurve2d& curve, OdGeLightNurbCurve& view, double& knotTol) {
  if (curve.type() != OdGe::kNurbCurve2d) return false;
  const OdGeNurbCurve2dImpl* impl = odGeNurbCurve2dData(curve);
  if (!impl) return false;
  const OdGeNurbCurve3dImpl& c = impl->carrier();
  const odGeKnots& knots = c.knots();
  const OdGePoint3dArray& points = c.controlPointArray();
  const OdGeDoubleArray& weights = c.weightArray();
  knotTol = knots.tolerance();
  view.allocator = nullptr;
  view.setView(knots.getPtr(), static_cast<int>(knots.length()), points.getPtr(), static_cast<int>(points.size()),
               weights.isEmpty() ? nullptr : weights.getPtr(), static_cast<int>(weights.size()));
  return true;
}

// Cuts the view into the piece's light copy.
void cutInto(OdGeCurvePiece& piece, OdGeLightNurbCurve& base, double tol, const double interval[2],
             OdGeAllocator* allocator, bool borrow) {
  base.allocator = allocator;
  piece.light.allocator = allocator;
  const double range[2] = {interval[0], interval[1]};
  if (!base.trim(range, piece.light, borrow, tol)) {
    piece.light.reset();
    odGeThrowCodedError(
        eInvalidInput,
        odFormatNarrow("Failed to cut NURBS curve on interval [%0.15g; %0.15g]", interval[0], interval[1]).c_str());
  }
}

// Outputs of a light split: empty, with the allocator of the split.
void prepareOutput(OdGeCurvePiece& out, OdGeAllocator* allocator) {
  out.light.reset();
  out.light.allocator = allocator;
}

}  // namespace

OdGeCurvePiece odGeMakeCurvePiece(const OdGeCurve3d& curve, const double interval[2], OdGeAllocator* allocator,
                                  bool borrow) {
  OdGeCurvePiece piece;
  piece.lower = interval[0];
  piece.upper = interval[1];
  OdGeLightNurbCurve base;
  double tol = 0.0;
  if (!nurbsView(curve, base, tol)) return piece;
  cutInto(piece, base, tol, interval, allocator, borrow);
  return piece;
}

OdGeCurvePiece odGeMakeCurvePiece2d(const OdGeCurve2d& curve, const double interval[2], OdGeAllocator* allocator,
                                    bool borrow) {
  OdGeCurvePiece piece;
  piece.lower = interval[0];
  piece.upper = interval[1];
  OdGeLightNurbCurve base;
  double tol = 0.0;
  if (!nurbsView2d(curve, base, tol)) return piece;
  cutInto(piece, base, tol, interval, allocator, borrow);
  return piece;
}

bool OdGeCurvePiece::hullPoints(const OdGeCurve3d& curve, const OdGePoint3d*& pts, int& count,
                                OdGeAllocator& allocator) const {
  if (hullPoints(pts, count)) return true;
  OdGePoint3d* out = nullptr;
  if (!odGeCurveHullPoints(curve, lower, upper, out, count, allocator)) return false;
  pts = out;
  return true;
}

bool OdGeCurvePiece::tangentCone(const OdGeCurve3d& curve, OdGeDirectionCone& cone, OdGeAllocator& allocator,
                                 double tolerance) const {
  cone = OdGeDirectionCone();
  const OdGePoint3d* pts = nullptr;
  int count = 0;
  if (!hullPoints(curve, pts, count, allocator)) return false;
  cone.setFromPolyline(pts, count, tolerance);
  return true;
}

bool OdGeCurvePiece::paramOf(const OdGeCurve3d& curve, const OdGePoint3d& point, const OdGeTolerance& tol, double& t,
                             int option) const {
  const double eps = tol.pointTolerance();
  if (!hasLight()) {
    const OdGeInterval range = toInterval(lower, upper);
    OdGeParamOptions options;
    options.range = &range;
    t = odGeCurve3dParamWithOptions(curve, point, tol, options);
    return !(curve.evalPoint(t).distanceTo(point) > eps);
  }
  // The light copy covers the piece; an open range ends at its knots.
  return odGeNewtonProjectOnPiece(light, point, eps, std::max(lower, light.startParam()),
                                  std::min(upper, light.endParam()), t, option);
}

OdGeExtents2d OdGeCurvePiece::extents2d(const OdGeCurve2d& curve) const {
  if (hasLight()) {
    OdGeExtents2d box;
    light.controlBox2d(box);
    return box;
  }
  return curve.getGeomExtents(toInterval(lower, upper));
}

OdGePoint2d OdGeCurvePiece::endPoint2d(const OdGeCurve2d& curve, int which) const {
  if (hasLight()) {
    const OdGePoint3d& p = which ? light.points[light.pointCount - 1] : light.points[0];
    return OdGePoint2d(p.x, p.y);
  }
  return curve.evalPoint(which ? upper : lower);
}

bool OdGeCurvePiece::evaluate2d(const OdGeCurve2d& curve, double t, OdGeVector2d* out, int n, double e) const {
  if (!(t >= lower - e && t <= upper + e) || n <= 0 || !out) return false;
  if (hasLight()) {
    std::vector<OdGePoint3d> values(n);
    light.evaluate(t, values.data(), n);
    for (int k = 0; k < n; ++k) out[k] = OdGeVector2d(values[k].x, values[k].y);
    return true;
  }
  OdGeVector2dArray derivs;
  const OdGePoint2d p = curve.evalPoint(t, n - 1, derivs);
  out[0] = OdGeVector2d(p.x, p.y);
  for (int k = 1; k < n; ++k)
    out[k] = static_cast<unsigned>(k - 1) < derivs.size() ? derivs[k - 1] : OdGeVector2d(0, 0);
  return true;
}

bool OdGeCurvePiece::hullPoints(const OdGePoint3d*& pts, int& count) const {
  if (!hasLight()) return false;
  pts = light.points;
  count = light.pointCount;
  return true;
}

OdGeExtents3d OdGeCurvePiece::extents(const OdGeCurve3d& curve) const {
  OdGeExtents3d box;
  if (hasLight()) {
    light.controlExtents(box);
    return box;
  }
  curve.getGeomExtents(box, toInterval(lower, upper));
  return box;
}

OdGeExtents3d OdGeCurvePiece::extentsInFrame(const OdGeCurve3d& curve, const OdGeMatrix3d& frame) const {
  OdGeExtents3d box;
  if (hasLight()) {
    const OdGePoint3d o = frame.getCsOrigin();
    const OdGeVector3d x = frame.getCsXAxis(), y = frame.getCsYAxis(), z = frame.getCsZAxis();
    for (int i = 0; i < light.pointCount; ++i) {
      const OdGeVector3d d = light.points[i] - o;
      box.addPoint(OdGePoint3d(d.dotProduct(x), d.dotProduct(y), d.dotProduct(z)));
    }
    return box;
  }
  curve.getGeomExtents(box, toInterval(lower, upper), &frame);
  return box;
}

OdGePoint3d OdGeCurvePiece::endPoint(const OdGeCurve3d& curve, int which) const {
  if (hasLight()) return which ? light.points[light.pointCount - 1] : light.points[0];
  return curve.evalPoint(which ? upper : lower);
}

bool OdGeCurvePiece::evaluate(const OdGeCurve3d& curve, double t, OdGePoint3d* out, int n, double e) const {
  if (!(t >= lower - e && t <= upper + e) || n <= 0 || !out) return false;
  if (hasLight()) {
    light.evaluate(t, out, n);
    return true;
  }
  OdGeVector3dArray derivs;
  out[0] = curve.evalPoint(t, n - 1, derivs);
  for (int k = 1; k < n; ++k) {
    const OdGeVector3d d = static_cast<unsigned>(k - 1) < derivs.size() ? derivs[k - 1] : OdGeVector3d(0, 0, 0);
    out[k] = OdGePoint3d(d.x, d.y, d.z);
  }
  return true;
}

double OdGeCurvePiece::sizeMeasure(const OdGeCurve3d& curve) const {
  if (hasLight()) {
    double sum = 0.0;
    for (int i = 1; i < light.pointCount; ++i) sum += light.points[i].distanceTo(light.points[i - 1]);
    return sum;
  }
  const OdGe::EntityKind kind = curve.type();
  if (kind == OdGe::kLine3d || kind == OdGe::kLineSeg3d || kind == OdGe::kCircArc3d)
    return curve.length(lower, upper, 1e-10);
  double sum = 0.0;
  OdGePoint3d prev = curve.evalPoint(lower);
  for (int k = 1; k <= 3; ++k) {
    const double s = k / 3.0;
    const OdGePoint3d p = curve.evalPoint((1 - s) * lower + s * upper);
    sum += p.distanceTo(prev);
    prev = p;
  }
  return sum;
}

int OdGeCurvePiece::split(double t, OdGeCurvePiece& left, OdGeCurvePiece& right, OdGeAllocator* allocator,
                          double e) const {
  if (std::isnan(t)) throw OdError(eInvalidInput);
  if (!(lower <= upper)) {
    // An empty range (the default piece): nothing to split.
    left = right = OdGeCurvePiece();
    return 0;
  }
  const double c = std::min(std::max(t, lower), upper);
  const double lo = lower, hi = upper;
  bool leftDegenerate = lo + e >= c;
  bool rightDegenerate = c >= hi - e;
  if (hasLight()) {
    // The outputs may be this piece itself.
    const OdGeLightNurbCurve source = light;
    OdGeAllocator* a = allocator ? allocator : light.allocator;
    prepareOutput(left, a);
    prepareOutput(right, a);
    source.split(t, left.light, right.light, e);
    leftDegenerate = leftDegenerate || !left.hasLight();
    rightDegenerate = rightDegenerate || !right.hasLight();
  }
  left.lower = lo;
  left.upper = c;
  right.lower = c;
  right.upper = hi;
  return (leftDegenerate ? 0 : 1) | (rightDegenerate ? 0 : 2);
}

int OdGeCurvePiece::splitOutside(double t0, double t1, OdGeCurvePiece& first, OdGeCurvePiece& second,
                                 OdGeAllocator* allocator, double e) const {
  if (std::isnan(t0) || std::isnan(t1)) throw OdError(eInvalidInput);
  if (!(lower <= upper)) {
    first = second = OdGeCurvePiece();
    return 0;
  }
  const double lo = lower, hi = upper;
  const double c0 = std::min(std::max(t0, lo), hi);
  const double c1 = std::min(std::max(t1, lo), hi);
  bool firstDegenerate = c0 <= lo + e;
  bool secondDegenerate = c1 >= hi - e;
  if (hasLight()) {
    const OdGeLightNurbCurve source = light;
    OdGeAllocator* a = allocator ? allocator : light.allocator;
    OdGeLightNurbCurve temp, temp2;
    temp.allocator = temp2.allocator = a;
    prepareOutput(first, a);
    prepareOutput(second, a);
    try {
      source.split(t0, first.light, temp, e);
      if (!temp.isEmpty()) temp.split(t1, temp2, second.light, e);
    } catch (...) {
      temp.clear();
      temp2.clear();
      throw;
    }
    temp.clear();
    temp2.clear();
    firstDegenerate = firstDegenerate || !first.hasLight();
    secondDegenerate = secondDegenerate || !second.hasLight();
  }
  first.lower = lo;
  first.upper = c0;
  second.lower = c1;
  second.upper = hi;
  return (firstDegenerate ? 0 : 1) | (secondDegenerate ? 0 : 2);
}

double OdGeCurvePiece::snapToKnot(double t) const {
  if (!hasLight() || light.knotCount < 2) return t;
  const double* k = light.knots;
  const int n = light.knotCount;
  const double r = 0.001 * (k[n - 1] - k[0]);
  int i = static_cast<int>(std::upper_bound(k, k + n, t) - k) - 1;
  i = std::min(std::max(i, 0), n - 2);
  const double a = k[i], b = k[i + 1];
  if (std::fabs(a - t) <= r) return a;
  if (std::fabs(b - t) <= r) return b;
  return t;
}

void odGeCurvePieceBoxes(const OdGeCurve3d& curve, const double interval[2], OdArray<OdGeCurvePieceBox>& boxes,
                         double x) {
  OdGeLightNurbCurve view;
  double knotTol = 0.0;
  if (!nurbsView(curve, view, knotTol)) {
    OdGeCurvePieceBox rec{interval[0], interval[1], OdGeExtents3d()};
    curve.getGeomExtents(rec.box, toInterval(interval[0], interval[1]));
    boxes.append(rec);
    return;
  }
  const double t = std::max(knotTol, x);
  const int p = view.degree();
  const double* k = view.knots;
  for (int i = 0; i < view.knotCount - 2 * p - 1; ++i) {
    const double a = k[p + i], b = k[p + i + 1];
    if (!(b - a > t)) continue;
    const double lo = std::max(a, interval[0]), hi = std::min(b, interval[1]);
    if (!(hi - lo >= t)) continue;
    OdGeCurvePieceBox rec{lo, hi, OdGeExtents3d()};
    for (int j = i; j <= i + p; ++j) rec.box.addPoint(view.points[j]);
    boxes.append(rec);
  }
}
