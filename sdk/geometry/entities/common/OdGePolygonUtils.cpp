// Plane fitting and polygon utilities.
#include "sdk/geometry/entities/common/OdGePolygonUtils.h"

#include <cmath>

#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/entities/curves2d/OdGeCurve2d.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/entities/curves3d/OdGeEllipArc3d.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/curves3d/OdGeNurbCurve3d.h"
#include "sdk/geometry/entities/surfacebase/OdGePlane.h"
#include "sdk/geometry/entities/surfacebase/OdGeSurface.h"

int odGeFitPlaneToPoints(const OdGePoint3d* points, int count, OdGePoint3d& origin, OdGeVector3d& normal,
                         const OdGeTolerance& tol, bool checkAll) {
  if (count <= 0 || points == nullptr) return 13;
  // Extreme points along each axis (the first holding an extreme wins ties).
  int minIdx[3] = {0, 0, 0}, maxIdx[3] = {0, 0, 0};
  for (int i = 1; i < count; ++i) {
    for (unsigned int a = 0; a < 3; ++a) {
      if (points[i][a] < points[minIdx[a]][a]) minIdx[a] = i;
      if (points[i][a] > points[maxIdx[a]][a]) maxIdx[a] = i;
    }
  }
  double ext[3];
  for (unsigned int a = 0; a < 3; ++a) ext[a] = points[maxIdx[a]][a] - points[minIdx[a]][a];
  unsigned int axis = 2;
  if (ext[0] > ext[1] && ext[0] > ext[2])
    axis = 0;
  else if (ext[1] > ext[2])
    axis = 1;
  const OdGePoint3d s = points[minIdx[axis]], e = points[maxIdx[axis]];
  if (s.isEqualTo(e, odGeGlobalTolerance)) return 14;
  const OdGeVector3d d = e - s;
  OdGeVector3d best;
  double bestLen = -1.0;
  for (int i = 0; i < count; ++i) {
    const OdGeVector3d c = (points[i] - s).crossProduct(d);
    const double l = c.lengthSqrd();
    if (l > bestLen) {
      bestLen = l;
      best = c;
    }
  }
  const double pt = tol.pointTolerance();
  if (!(bestLen > pt * pt * d.lengthSqrd())) return 13;  // collinear (or not a number)
  const double t = pt * d.length();
  const OdGePoint3d o = s + d / 2.0;
  const OdGeVector3d n = best.normal(OdGeTolerance(t, t));
  if (checkAll) {
    for (int i = 0; i < count; ++i)
      if (!(std::fabs((points[i] - o).dotProduct(n)) <= pt)) return 12;
  }
  origin = o;
  normal = n;
  return 0;
}

int odGeNormalOfPoints(const OdGePoint3d* points, int count, OdGeVector3d* normal, const OdGeTolerance& tol) {
  OdGePoint3d origin;
  OdGeVector3d n;
  const int status = odGeFitPlaneToPoints(points, count, origin, n, tol, false);
  if (status != 0) return status;
  if (n.isEqualTo(OdGeVector3d::kZAxis, tol)) n = OdGeVector3d::kZAxis;
  if (normal) *normal = n;
  return 0;
}

int odGePlaneFromPoints(const OdGePoint3d* points, int count, OdGePlane& plane, const OdGeTolerance& tol,
                        bool checkAll) {
  OdGePoint3d origin;
  OdGeVector3d normal;
  const int status = odGeFitPlaneToPoints(points, count, origin, normal, tol, checkAll);
  if (status == 0) plane.set(origin, normal);
  return status;
}

int odGePlaneOfPointArray(const OdGePoint3dArray& points, OdGePlane& plane, const OdGeTolerance& tol, bool checkAll) {
  return odGePlaneFromPoints(points.getPtr(), static_cast<int>(points.size()), plane, tol, checkAll);
}

int odGeNormalOfPoints(const OdGePoint3dArray& points, OdGeVector3d* normal, const OdGeTolerance& tol) {
  return odGeNormalOfPoints(points.getPtr(), static_cast<int>(points.size()), normal, tol);
}

int odGeMeshVolume(const OdGePoint3d* points, int count, double& volume, const OdGePoint3d* base) {
  if (points == nullptr || count <= 0 || count % 3 != 0) return 13;
  const OdGePoint3d b = base ? *base : OdGePoint3d::kOrigin;
  double sum = 0.0;
  for (int i = 0; i < count; i += 3) {
    const OdGeVector3d a = points[i] - b, c1 = points[i + 1] - b, c2 = points[i + 2] - b;
    sum += a.dotProduct(c1.crossProduct(c2));
  }
  volume = sum / 6.0;
  return 0;
}

double odGePolygonSignedArea2(const OdGePoint2d* points, int count) {
  if (points == nullptr || count < 3) return 0.0;
  double sum = 0.0;
  for (int i = 0; i < count; ++i) {
    const OdGePoint2d& p = points[i];
    const OdGePoint2d& q = points[(i + 1) % count];
    sum += p.x * q.y - q.x * p.y;
  }
  return sum;
}

bool odGePolygonsEqual(const OdGePoint2d* a, int countA, const OdGePoint2d* b, int countB, bool reversed) {
  if (countA != countB || countA < 0) return false;
  if (countA == 0) return true;
  if (a == nullptr || b == nullptr) return false;
  const int n = countA;
  for (int shift = 0; shift < n; ++shift) {
    bool match = true;
    for (int i = 0; i < n && match; ++i) {
      const int j = reversed ? ((shift - i) % n + n) % n : (shift + i) % n;
      const OdGeVector2d d = a[i] - b[j];
      match = d.x * d.x + d.y * d.y < 1e-16;
    }
    if (match) return true;
  }
  return false;
}

namespace {

// Appends the points that stand for a curve when fitting a plane through it.
void appendCurveSamples(const OdGeCurve3d& curve, OdGePoint3dArray& samples) {
  int numSample = 0;
  if (curve.isKindOf(OdGe::kCircArc3d) || curve.isKindOf(OdGe::kEllipArc3d))
    numSample = 4;
  else if (curve.isKindOf(OdGe::kNurbCurve3d))
    numSample = 10;
  if (numSample > 0) {
    OdGePoint3dArray points;
    curve.getSamplePoints(numSample, points);
    for (unsigned int i = 0; i < points.size(); ++i) samples.push_back(points[i]);
    return;
  }
  OdGePoint3d start;
  if (curve.hasStartPoint(start)) samples.push_back(start);
}

}  // namespace

bool odGeCurvesOnPlane(const OdGeCurve3d* const* curves, int count, const OdGePlane& plane, const OdGeTolerance& tol) {
  if (curves == nullptr || count < 0) return false;
  const OdGeVector3d normal = plane.normal();
  for (int i = 0; i < count; ++i) {
    const OdGeCurve3d* curve = curves[i];
    if (curve == nullptr) continue;
    // The public class is checked as well as the kind: a curve that took
    // another kind's implementation by a generic assignment is not that class.
    if (curve->isKindOf(OdGe::kLineSeg3d)) {
      if (const auto* seg = dynamic_cast<const OdGeLineSeg3d*>(curve)) {
        if (!plane.isOn(seg->startPoint(), tol) || !plane.isOn(seg->endPoint(), tol)) return false;
      }
    } else if (curve->isKindOf(OdGe::kCircArc3d)) {
      if (const auto* arc = dynamic_cast<const OdGeCircArc3d*>(curve)) {
        if (!plane.isOn(arc->center(), tol) || !arc->normal().isParallelTo(normal, tol)) return false;
      }
    } else if (curve->isKindOf(OdGe::kEllipArc3d)) {
      if (const auto* arc = dynamic_cast<const OdGeEllipArc3d*>(curve)) {
        if (!plane.isOn(arc->center(), tol) || !arc->normal().isParallelTo(normal, tol)) return false;
      }
    } else if (curve->isKindOf(OdGe::kNurbCurve3d)) {
      if (const auto* nurb = dynamic_cast<const OdGeNurbCurve3d*>(curve)) {
        const int n = nurb->numControlPoints();
        for (int k = 0; k < n; ++k)
          if (!plane.isOn(nurb->controlPointAt(k), tol)) return false;
      }
    }
  }
  return true;
}

int odGePlaneOfCurves(const OdGeCurve3d* const* curves, int count, OdGePlane& plane, const OdGeTolerance& tol,
                      bool checkAll) {
  if (curves == nullptr || count < 0) return 13;
  OdGePoint3dArray samples;
  for (int i = 0; i < count; ++i)
    if (curves[i] != nullptr) appendCurveSamples(*curves[i], samples);
  OdGePoint3d origin;
  OdGeVector3d normal;
  int status = odGeFitPlaneToPoints(samples.getPtr(), static_cast<int>(samples.size()), origin, normal, tol, checkAll);
  if (status != 0) return status;
  plane.set(origin, normal);
  // Orient the plane so that the samples run counter-clockwise about its normal.
  OdGePoint3d o;
  OdGeVector3d u, v;
  plane.getCoordSystem(o, u, v);
  OdGePoint2dArray flat;
  flat.resize(samples.size());
  for (unsigned int i = 0; i < samples.size(); ++i) {
    const OdGeVector3d d = samples[i] - o;
    flat[i] = OdGePoint2d(d.dotProduct(u), d.dotProduct(v));
  }
  // The closing pair (last sample, first sample) adds nothing when they coincide.
  if (odGePolygonSignedArea2(flat.getPtr(), static_cast<int>(flat.size())) < 0.0) plane.set(o, u, -v);
  if (checkAll && !odGeCurvesOnPlane(curves, count, plane, tol)) status = 12;
  return status;
}

int odGeLoopOrientation(const OdGeLoopEdge* edges, const OdGeCurve3d* const* curves3d, int count, bool faceReversed,
                        const OdGeSurface* surface, double tol) {
  if (surface == nullptr || count < 0 || (count > 0 && edges == nullptr)) return 0;
  if (surface->isClosedInU(odGeGlobalTolerance) || surface->isClosedInV(odGeGlobalTolerance)) return 0;
  constexpr int kSamples = 21;
  OdGePoint2dArray polygon;
  for (int i = 0; i < count; ++i) {
    OdGePoint2dArray points;
    if (edges[i].paramCurve != nullptr) {
      edges[i].paramCurve->getSamplePoints(kSamples, points);
    } else {
      // No parameter curve: map the 3d curve onto the surface. Its interval is
      // the 3d curve's own, so only a bounded curve can be sampled.
      const OdGeCurve3d* curve = curves3d ? curves3d[i] : nullptr;
      if (curve == nullptr) continue;
      OdGeInterval range;
      curve->getInterval(range);
      if (!range.isBounded()) continue;
      OdGePoint3dArray points3d;
      curve->getSamplePoints(kSamples, points3d);
      for (unsigned int k = 0; k < points3d.size(); ++k) points.push_back(surface->paramOf(points3d[k]));
    }
    if (edges[i].reversed) {
      for (unsigned int k = points.size(); k-- > 0;) polygon.push_back(points[k]);
    } else {
      for (unsigned int k = 0; k < points.size(); ++k) polygon.push_back(points[k]);
    }
  }
  if (polygon.empty()) return 2;
  double area = odGePolygonSignedArea2(polygon.getPtr(), static_cast<int>(polygon.size()));
  if (surface->isNormalReversed() != faceReversed) area = -area;
  if (!(std::fabs(area) > tol * tol)) return 0;
  return area > 0.0 ? 1 : 2;
}

namespace {

// The parameter of the point of a bounded 2d curve nearest to uv: the nearest
// of a row of samples, refined by Newton steps on the squared distance and
// kept inside the interval. False for an unbounded curve.
bool paramOnCurve2d(const OdGeCurve2d& curve, const OdGePoint2d& uv, const OdGeTolerance& tol, double& param) {
  OdGeInterval range;
  curve.getInterval(range);
  if (!range.isBounded()) return false;
  const double lower = range.lowerBound(), upper = range.upperBound();
  constexpr int kRow = 64;
  double best = lower, bestDist = -1.0;
  for (int i = 0; i <= kRow; ++i) {
    const double s = lower + (upper - lower) * i / kRow;
    const double d = (curve.evalPoint(s) - uv).lengthSqrd();
    if (bestDist < 0.0 || d < bestDist) {
      bestDist = d;
      best = s;
    }
  }
  for (int iter = 0; iter < 30; ++iter) {
    OdGeVector2dArray d;
    const OdGePoint2d c = curve.evalPoint(best, 2, d);
    if (d.size() < 2) break;
    const OdGeVector2d r = c - uv;
    const double g = r.dotProduct(d[0]);
    const double h = d[0].dotProduct(d[0]) + r.dotProduct(d[1]);
    if (!(h > 0.0)) break;
    double next = best - g / h;
    next = std::fmin(upper, std::fmax(lower, next));
    const double step = std::fabs(next - best);
    best = next;
    if (!(step > tol.pointTolerance() * 1e-3)) break;
  }
  param = best;
  return true;
}

// The first derivative of the parameter curve's image on the surface at the
// place nearest to a 3d point: the chain rule over the surface's partials.
OdGeVector3d imageDerivative(const OdGeSurface& surface, const OdGeCurve2d& curve2d, const OdGePoint3d& point,
                             const OdGeTolerance& tol) {
  const OdGePoint2d uv = surface.paramOf(point, tol);
  double s = 0.0;
  if (!paramOnCurve2d(curve2d, uv, tol, s)) return OdGeVector3d();
  OdGeVector2dArray d2;
  const OdGePoint2d c = curve2d.evalPoint(s, 1, d2);
  OdGeVector3dArray ds;
  surface.evalPoint(c, 1, ds);
  if (d2.size() < 1 || ds.size() < 2) return OdGeVector3d();
  return ds[0] * d2[0].x + ds[1] * d2[0].y;
}

}  // namespace

int odGeEdgeCurveSense(const OdGeSurface* surface, const OdGeCurve3d* curve3d, const OdGeCurve2d* curve2d, bool& same,
                       const OdGeTolerance& tol) {
  same = false;
  if (surface == nullptr || curve3d == nullptr || curve2d == nullptr) return 417;
  OdGeInterval range;
  curve3d->getInterval(range);
  // An unbounded interval has no places to compare at.
  if (!range.isBounded()) return 5;
  const double lower = range.lowerBound(), upper = range.upperBound();
  const double length = upper - lower;
  for (int step = 1; step <= 4; ++step) {
    const double f = 0.1 * step;
    const double t1 = lower + f * length, t2 = upper - f * length;
    OdGeVector3dArray d1, d2;
    const OdGePoint3d p1 = curve3d->evalPoint(t1, 1, d1);
    const OdGePoint3d p2 = curve3d->evalPoint(t2, 1, d2);
    if (d1.size() < 1 || d2.size() < 1 || d1[0].isZeroLength(tol) || d2[0].isZeroLength(tol)) continue;
    const OdGeVector3d i1 = imageDerivative(*surface, *curve2d, p1, tol);
    const OdGeVector3d i2 = imageDerivative(*surface, *curve2d, p2, tol);
    if (i1.isZeroLength(tol) || i2.isZeroLength(tol)) continue;
    const double dot1 = d1[0].normal(tol).dotProduct(i1.normal(tol));
    const double dot2 = d2[0].normal(tol).dotProduct(i2.normal(tol));
    same = dot1 > 0.5 && dot2 > 0.5;
    if (same || (dot1 < -0.5 && dot2 < -0.5)) return 0;
    return 5;
  }
  return 5;
}
