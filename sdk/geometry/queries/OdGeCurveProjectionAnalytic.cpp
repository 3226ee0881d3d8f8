// Closed-form images of curves in a surface's parameter space.
#include <algorithm>
#include <cmath>
#include <memory>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/surfaces/internal/OdGeAnalyticSurfaceImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCircArc3dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCompositeCurveImpl.h"
#include "sdk/geometry/surfaces/internal/OdGeConeImpl.h"
#include "sdk/geometry/entities/common/internal/OdGeCurveToNurbs.h"
#include "sdk/geometry/surfaces/internal/OdGeCylinderImpl.h"
#include "sdk/geometry/entities/curves2d/OdGeCurve2d.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/entities/curves2d/OdGeCircArc2d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCurve3dImpl.h"
#include "sdk/geometry/entities/curves2d/OdGeEllipArc2d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeEllipArc3dImpl.h"
#include "sdk/geometry/entities/curves2d/OdGeLine2d.h"
#include "sdk/geometry/entities/curves2d/OdGeRay2d.h"
#include "sdk/geometry/entities/curves2d/OdGeLineSeg2d.h"
#include "sdk/geometry/entities/curves2d/OdGeNurbCurve2d.h"
#include "sdk/geometry/entities/curves3d/OdGeNurbCurve3d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeNurbCurve3dImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGePlaneImpl.h"
#include "sdk/geometry/entities/surfacebase/OdGeSurface.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImplAccess.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeNurbCurve2dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeSurfaceCurve2dTo3dImpl.h"
#include "sdk/geometry/queries/internal/OdGeCurveProjection.h"
#include "sdk/geometry/queries/internal/OdGeIsoCurveProjection.h"

namespace {

constexpr double kHalfPi = 1.5707963267948966;

// The 2d curve as the reversal test sees it.
class Curve2dView : public OdGeCurveOnSurfaceRefiner::Curve2d {
public:
  explicit Curve2dView(const OdGeCurve2d& curve) : m_curve(curve) {}
  OdGePoint2d evaluate(double t, OdGeVector2d& derivative) const override {
    OdGeVector2dArray d;
    const OdGePoint2d p = m_curve.evalPoint(t, 1, d);
    derivative = d.isEmpty() ? OdGeVector2d() : d[0];
    return p;
  }

private:
  const OdGeCurve2d& m_curve;
};

struct Inputs {
  const OdGeCurve3d& curve;
  const OdGeCurve3dImpl* curveImpl;
  const OdGeInterval& range;
  const OdGeSurface& surface;
  const OdGeSurfaceImpl& impl;
  OdGeTolerance tol;

  OdGePoint2d uvOf(const OdGePoint3d& p, const OdGeTolerance& t = odGeGlobalTolerance) const {
    return impl.paramOf(&surface, p, t);
  }
  bool bounded() const { return range.isBounded(); }
  double middle() const { return 0.5 * (range.lowerBound() + range.upperBound()); }
  double half() const { return bounded() ? 0.5 * (range.upperBound() - range.lowerBound()) : -0.5; }
};

bool finite(const OdGePoint2d& p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

// The (u, v) of a point that must lie on the surface; false when it lies
// farther than the point tolerance (or rounding at its size) from it.
bool uvOnSurface(const Inputs& in, const OdGePoint3d& p, OdGePoint2d& uv) {
  uv = in.uvOf(p, in.tol);
  if (!finite(uv)) return false;
  const double allowed = std::max(in.tol.pointTolerance(), 1e-13 * (p - OdGePoint3d::kOrigin).length());
  return in.impl.evalPoint(uv).distanceTo(p) <= allowed;
}

bool give(OdGeCurve2d* made, OdGeCurve2d*& curve2d, OdGeInterval& range2d) {
  made->getInterval(range2d);
  curve2d = made;
  return true;
}

// A segment from a to b whose parameter is reversed when it runs against the
// 3d curve.
bool giveSegmentChecked(const Inputs& in, const OdGePoint2d& a, const OdGePoint2d& b, OdGeCurve2d*& curve2d,
                        OdGeInterval& range2d) {
  if (!finite(a) || !finite(b)) return false;
  std::unique_ptr<OdGeLineSeg2d> seg(new OdGeLineSeg2d(a, b));
  OdGeInterval r2;
  seg->getInterval(r2);
  const Curve2dView view(*seg);
  const OdGeSurfaceImplAccess access(in.impl);
  if (odGeIsProjectionReversed(in.curve, in.range, access, view, r2)) seg->reverseParam();
  return give(seg.release(), curve2d, range2d);
}

// ------------------------------------------------------------ circles

// The circle cases on surfaces of revolution. Sphere: u the latitude, v the
// longitude about the axis. Torus: u the angle about the axis, v the angle
// about the tube.
bool projectCircle(const Inputs& in, OdGeCurve2d*& curve2d, OdGeInterval& range2d) {
  if (in.curve.type() != OdGe::kCircArc3d || !in.curveImpl || !in.bounded()) return false;
  const OdGeCircArc3dImpl& arc = *static_cast<const OdGeCircArc3dImpl*>(in.curveImpl);
  const OdGePoint3d C = arc.center();
  const OdGeVector3d N = arc.normal();
  const double tolP = in.tol.pointTolerance();
  const double h = in.half();
  const OdGePoint3d pmid = in.curve.evalPoint(in.middle());
  const OdGePoint2d m = in.uvOf(pmid);
  if (!finite(m)) return false;

  switch (in.impl.type()) {
    case OdGe::kSphere: {
      const OdGeSphereImpl& s = static_cast<const OdGeSphereImpl&>(in.impl);
      const OdGeVector3d axis = s.northAxis();
      if (odGePointNearLine(C, s.center(), axis, tolP) && N.isParallelTo(axis, in.tol))
        return giveSegmentChecked(in, OdGePoint2d(m.x, m.y - h), OdGePoint2d(m.x, m.y + h), curve2d, range2d);
      const OdGePoint3d pole = s.center() + axis * std::fabs(s.radius());
      if (C.distanceTo(s.center()) <= tolP && std::fabs((pole - C).dotProduct(N)) < tolP) {
        const OdGePoint2d a(m.x - h, m.y), b(m.x + h, m.y);
        // Within the latitude range, rounding of the middle's latitude allowed.
        const double lim = kHalfPi + 1e-12;
        if (!(a.x >= -lim && a.x <= lim && b.x >= -lim && b.x <= lim)) return false;
        const OdGePoint3d start = in.curve.evalPoint(in.range.lowerBound());
        const bool fromB = s.evalPoint(b).distanceTo(start) < s.evalPoint(a).distanceTo(start);
        return give(new OdGeLineSeg2d(fromB ? b : a, fromB ? a : b), curve2d, range2d);
      }
      return false;
    }
    case OdGe::kTorus: {
      const OdGeTorusImpl& t = static_cast<const OdGeTorusImpl&>(in.impl);
      const OdGeVector3d axis = t.axisOfSymmetry();
      if (odGePointNearLine(C, t.center(), axis, tolP) && N.isParallelTo(axis, in.tol))
        return giveSegmentChecked(in, OdGePoint2d(m.x - h, m.y), OdGePoint2d(m.x + h, m.y), curve2d, range2d);
      // Tube circle: its centre on the centre circle, its plane through the
      // axis.
      const OdGeVector3d w = C - t.center();
      const OdGeVector3d radial = w - axis * w.dotProduct(axis);
      const double rl = radial.length();
      if (!(rl > 0.0)) return false;
      const OdGePoint3d onCentreCircle = t.center() + radial * (t.majorRadius() / rl);
      const OdGePoint3d up = t.center() + axis * t.majorRadius(), down = t.center() - axis * t.majorRadius();
      if (onCentreCircle.distanceTo(C) <= tolP && std::fabs((up - C).dotProduct(N)) <= tolP &&
          std::fabs((down - C).dotProduct(N)) <= tolP)
        return giveSegmentChecked(in, OdGePoint2d(m.x, m.y - h), OdGePoint2d(m.x, m.y + h), curve2d, range2d);
      return false;
    }
    case OdGe::kCylinder: {
      const OdGeCylinderBaseImpl& c = static_cast<const OdGeCylinderBaseImpl&>(in.impl);
      if (odGePointNearLine(C, c.origin(), c.axisOfSymmetry(), tolP) && N.isParallelTo(c.axisOfSymmetry(), in.tol))
        return giveSegmentChecked(in, OdGePoint2d(m.x, m.y - h), OdGePoint2d(m.x, m.y + h), curve2d, range2d);
      return false;
    }
    case OdGe::kCone: {
      const OdGeConeBaseImpl& c = static_cast<const OdGeConeBaseImpl&>(in.impl);
      if (odGePointNearLine(C, c.baseCenter(), c.axisOfSymmetry(), tolP) && N.isParallelTo(c.axisOfSymmetry(), in.tol))
        return giveSegmentChecked(in, OdGePoint2d(m.x, m.y - h), OdGePoint2d(m.x, m.y + h), curve2d, range2d);
      return false;
    }
    default:
      return false;
  }
}

// ------------------------------------------------------------ rulings

// Lines along the rulings of cylinders (parallel to the axis) and cones
// (parallel to the axis or through it): u varies along the ruling, v stays.
bool projectRuling(const Inputs& in, OdGeCurve2d*& curve2d, OdGeInterval& range2d) {
  if (!in.curve.isKindOf(OdGe::kLinearEnt3d)) return false;
  const OdGe::EntityKind kind = in.impl.type();
  const bool cylinder = kind == OdGe::kCylinder || kind == OdGe::kEllipCylinder;
  const bool cone = kind == OdGe::kCone || kind == OdGe::kEllipCone;
  if (!cylinder && !cone) return false;
  const double tolP = in.tol.pointTolerance();
  const OdGePoint3d q0 = in.curve.evalPoint(0.0), q1 = in.curve.evalPoint(1.0);
  const OdGeVector3d D = q1 - q0;
  OdGePoint3d origin, apex;
  OdGeVector3d axis;
  if (cylinder) {
    const OdGeCylinderBaseImpl& c = static_cast<const OdGeCylinderBaseImpl&>(in.impl);
    origin = c.origin();
    axis = c.axisOfSymmetry();
  } else {
    const OdGeConeBaseImpl& c = static_cast<const OdGeConeBaseImpl&>(in.impl);
    origin = c.baseCenter();
    axis = c.axisOfSymmetry();
    apex = c.apex();
  }
  bool ruling = D.isParallelTo(axis, in.tol);
  if (!ruling && cone) {
    // The line meets the axis line.
    const OdGeVector3d n = D.crossProduct(axis);
    const double nl = n.length();
    ruling = nl > 0.0 && std::fabs((q0 - origin).dotProduct(n)) / nl <= tolP;
  }
  if (!ruling) return false;

  if (in.range.isBounded()) {
    OdGePoint2d a, b;
    if (!uvOnSurface(in, in.curve.evalPoint(in.range.lowerBound()), a) ||
        !uvOnSurface(in, in.curve.evalPoint(in.range.upperBound()), b))
      return false;
    if (cylinder) {
      a.y = b.y;
    } else if (in.curve.evalPoint(in.range.upperBound()).distanceTo(apex) <= tolP) {
      b.y = a.y;
    } else {
      a.y = b.y;
    }
    return give(new OdGeLineSeg2d(a, b), curve2d, range2d);
  }
  if (in.curve.type() != OdGe::kLine3d || in.range.isBoundedBelow() || in.range.isBoundedAbove()) return false;
  OdGePoint2d a, b;
  if (!uvOnSurface(in, q0, a) || !uvOnSurface(in, q1, b)) return false;
  if (cone && q1.distanceTo(apex) <= tolP) {
    b.y = a.y;
  } else {
    a.y = b.y;
  }
  curve2d = new OdGeLine2d(a, OdGeVector2d(b.x - a.x, 0.0));
  range2d = in.range;
  return true;
}

// ------------------------------------------------------------ surface curves

// Surfaces that cannot compare themselves yet report it; they count as
// different.
bool equalSurfaces(const OdGeEntity3dImpl& a, const OdGeEntity3dImpl& b) {
  try {
    return a.isEqualTo(b, odGeGlobalTolerance);
  } catch (const OdError&) {
    return false;
  }
}

bool projectSurfaceCurve(const Inputs& in, OdGeCurve2d*& curve2d, OdGeInterval& range2d) {
  if (in.curve.type() != OdGe::kSurfaceCurve2dTo3d || !in.curveImpl) return false;
  const OdGeSurfaceCurve2dTo3dImpl& sc = *static_cast<const OdGeSurfaceCurve2dTo3dImpl*>(in.curveImpl);
  const OdGeSurfaceImpl* own = sc.surface();
  const OdGeCurve2dImpl* c = sc.curve2d();
  if (!own || !c || own->type() != in.impl.type()) return false;
  bool same = equalSurfaces(*own, in.impl);
  if (!same) {
    // The same surface over another box: the boxes overlap, the curve lies
    // in the overlap, and the curve's surface given the target's box is the
    // target.
    OdGeInterval ou, ov, tu, tv;
    own->getEnvelope(ou, ov);
    in.impl.getEnvelope(tu, tv);
    const auto lo = [](const OdGeInterval& a, const OdGeInterval& b) {
      return std::max(a.isBoundedBelow() ? a.lowerBound() : -1e100, b.isBoundedBelow() ? b.lowerBound() : -1e100);
    };
    const auto hi = [](const OdGeInterval& a, const OdGeInterval& b) {
      return std::min(a.isBoundedAbove() ? a.upperBound() : 1e100, b.isBoundedAbove() ? b.upperBound() : 1e100);
    };
    const double u0 = lo(ou, tu), u1 = hi(ou, tu), v0 = lo(ov, tv), v1 = hi(ov, tv);
    if (!(u0 <= u1) || !(v0 <= v1)) return false;
    OdGeInterval cr;
    c->getInterval(cr);
    if (!cr.isBounded()) return false;
    OdGeExtents2d box;
    c->getGeomExtents(box, cr);
    const double tolU = std::max(tu.tolerance(), ou.tolerance()), tolV = std::max(tv.tolerance(), ov.tolerance());
    const OdGePoint2d mn = box.minPoint(), mx = box.maxPoint();
    if (!(mn.x >= u0 - tolU && mx.x <= u1 + tolU && mn.y >= v0 - tolV && mx.y <= v1 + tolV)) return false;
    std::unique_ptr<OdGeEntity3dImpl> widened(own->copy());
    if (!static_cast<OdGeSurfaceImpl*>(widened.get())->setEnvelope(tu, tv)) return false;
    same = equalSurfaces(*widened, in.impl);
  }
  if (!same) return false;
  curve2d = odGeWrapCurve2d(static_cast<OdGeCurve2dImpl*>(c->copy()));
  range2d = in.range;
  return true;
}

// ------------------------------------------------------------ planes

// Circular and elliptical arcs on a plane: the image of the point at
// parameter t is c + cos(t) a1 + sin(t) a2, with c the image of the centre
// and a1, a2 the images of the arc's points at 0 and π/2 less c (the radius
// vectors of its axes when its parameter is its angle).
bool projectArcOnPlane(const Inputs& in, OdGeCurve2d*& curve2d, OdGeInterval& range2d) {
  const bool circular = in.curve.type() == OdGe::kCircArc3d;
  const OdGePoint3d C = circular ? static_cast<const OdGeCircArc3dImpl*>(in.curveImpl)->center()
                                 : static_cast<const OdGeEllipArc3dImpl*>(in.curveImpl)->center();
  const OdGeVector3d N = circular ? static_cast<const OdGeCircArc3dImpl*>(in.curveImpl)->normal()
                                  : static_cast<const OdGeEllipArc3dImpl*>(in.curveImpl)->normal();
  OdGePoint2d c, p0, p1;
  if (!uvOnSurface(in, C, c) || !uvOnSurface(in, in.curve.evalPoint(0.0), p0) ||
      !uvOnSurface(in, in.curve.evalPoint(kHalfPi), p1))
    return false;
  OdGeVector2d a1 = p0 - c, a2 = p1 - c;
  double lo = in.range.lowerBound(), hi = in.range.upperBound();
  // Skew images (a stretched plane) are turned to their principal axes: with
  // a1·a2 = 0 after a turn by θ0 the image at t is the ellipse at t - θ0.
  const double dot = a1.x * a2.x + a1.y * a2.y;
  if (!(std::fabs(dot) <= in.tol.vectorTolerance() * a1.length() * a2.length())) {
    const double theta = 0.5 * std::atan2(2.0 * dot, a1.dotProduct(a1) - a2.dotProduct(a2));
    const double ct = std::cos(theta), st = std::sin(theta);
    const OdGeVector2d b1 = a1 * ct + a2 * st, b2 = a2 * ct - a1 * st;
    a1 = b1;
    a2 = b2;
    lo -= theta;
    hi -= theta;
  }
  const double l1 = a1.length(), l2 = a2.length();
  const double tolP = in.tol.pointTolerance();
  // Zero axes (a degenerate arc or plane) are left to the fit.
  if (!(l1 > tolP) || !(l2 > tolP) || !std::isfinite(l1) || !std::isfinite(l2)) return false;
  const bool clockwise = a1.x * a2.y - a1.y * a2.x < 0.0;
  OdGePoint3d origin;
  OdGeVector3d x1, x2;
  static_cast<const OdGePlanarEntImpl&>(in.impl).getCoordSystem(origin, x1, x2);
  if (circular && N.isParallelTo(x1.crossProduct(x2), in.tol) && std::fabs(x1.length() - x2.length()) <= tolP &&
      x1.isPerpendicularTo(x2, in.tol)) {
    const double radius = static_cast<const OdGeCircArc3dImpl*>(in.curveImpl)->radius() / x1.length();
    if (!std::isfinite(radius)) return false;
    return give(new OdGeCircArc2d(c, radius, lo, hi, a1 * (1.0 / l1), clockwise), curve2d, range2d);
  }
  return give(new OdGeEllipArc2d(c, a1 * (1.0 / l1), a2 * (1.0 / l2), l1, l2, lo, hi), curve2d, range2d);
}

bool projectOnPlane(const Inputs& in, OdGeCurve2d*& curve2d, OdGeInterval& range2d) {
  if (in.curve.isKindOf(OdGe::kLinearEnt3d)) {
    // The image of the line's point at parameter 0 and its step per unit of
    // parameter (the plane's map is affine).
    OdGePoint2d q, q1;
    if (!uvOnSurface(in, in.curve.evalPoint(0.0), q) || !uvOnSurface(in, in.curve.evalPoint(1.0), q1)) return false;
    const OdGeVector2d d = q1 - q;
    if (in.range.isBounded()) {
      std::unique_ptr<OdGeLineSeg2d> seg(new OdGeLineSeg2d(q, d));
      seg->setInterval(in.range);
      return give(seg.release(), curve2d, range2d);
    }
    if (in.range.isBoundedBelow() || in.range.isBoundedAbove()) {
      // One bounded end: a 2d ray from the image of that end over the same
      // parameters (bounded above: it runs back from the end). A degenerate
      // direction has no ray.
      const double end = in.range.isBoundedBelow() ? in.range.lowerBound() : in.range.upperBound();
      if (!std::isfinite(end) || !(d.length() > 0.0) || !std::isfinite(d.x) || !std::isfinite(d.y)) return false;
      std::unique_ptr<OdGeRay2d> ray(new OdGeRay2d(q, d));
      if (!ray->setInterval(in.range)) return false;
      return give(ray.release(), curve2d, range2d);
    }
    curve2d = new OdGeLine2d(q, d);
    range2d = in.range;
    return true;
  }
  if (in.curve.type() == OdGe::kCircArc3d || in.curve.type() == OdGe::kEllipArc3d)
    return in.curveImpl && in.range.isBounded() && projectArcOnPlane(in, curve2d, range2d);
  if (!in.curveImpl) return false;
  // Other curves (polylines, ...) through their NURBS form with the same
  // parameter over the range.
  std::unique_ptr<OdGeNurbCurve3dImpl> converted;
  if (in.curve.type() != OdGe::kNurbCurve3d) {
    converted.reset(odGeCurve3dToNurbsImpl(in.curveImpl, in.range, in.tol, true));
    if (!converted) return false;
  }
  const OdGeNurbCurve3dImpl& nurb = converted ? *converted : *static_cast<const OdGeNurbCurve3dImpl*>(in.curveImpl);
  int degree = 0;
  bool rational = false, periodic = false;
  odGeKnots knots;
  OdGePoint3dArray points;
  OdGeDoubleArray weights;
  nurb.getDefinitionData(degree, rational, periodic, knots, points, weights);
  if (points.isEmpty()) return false;
  knots.setTolerance(1e-9);
  OdGePoint2dArray uv;
  for (int i = 0; i < static_cast<int>(points.size()); ++i) {
    // Control points on the plane keep the whole curve on it.
    OdGePoint2d p;
    if (!uvOnSurface(in, points[i], p)) return false;
    uv.append(p);
  }
  std::unique_ptr<OdGeNurbCurve2dImpl> image(rational ? new OdGeNurbCurve2dImpl(degree, knots, uv, weights, periodic)
                                                      : new OdGeNurbCurve2dImpl(degree, knots, uv, periodic));
  // Hard trim to the 3d range within the curve's own interval.
  OdGeInterval own;
  image->getInterval(own);
  double a = own.lowerBound(), b = own.upperBound();
  if (!periodic) {
    if (in.range.isBoundedBelow()) a = std::max(a, in.range.lowerBound());
    if (in.range.isBoundedAbove()) b = std::min(b, in.range.upperBound());
  }
  const double kt = 1e-9;
  if (b - a > kt && !periodic) {
    if (a > own.lowerBound() + kt) {
      OdGeNurbCurve2dImpl *left = nullptr, *right = nullptr;
      image->getSplitCurves(a, left, right);
      delete left;
      if (!right) return false;
      image.reset(right);
    }
    if (b < own.upperBound() - kt) {
      OdGeNurbCurve2dImpl *left = nullptr, *right = nullptr;
      image->getSplitCurves(b, left, right);
      delete right;
      if (!left) return false;
      image.reset(left);
    }
  }
  // The public NURBS curve of the trimmed definition.
  const OdGeNurbCurve3dImpl& data = image->carrier();
  odGeKnots outKnots;
  OdGePoint3dArray outPoints;
  OdGeDoubleArray outWeights;
  int outDegree = 0;
  bool outRational = false, outPeriodic = false;
  data.getDefinitionData(outDegree, outRational, outPeriodic, outKnots, outPoints, outWeights);
  OdGePoint2dArray points2d;
  for (int i = 0; i < static_cast<int>(outPoints.size()); ++i)
    points2d.append(OdGePoint2d(outPoints[i].x, outPoints[i].y));
  if (!outRational) outWeights.clear();
  return give(new OdGeNurbCurve2d(outDegree, outKnots, points2d, outWeights, outPeriodic), curve2d, range2d);
}

// A composite curve on a plane: the images of its components, each over its
// own interval, chained into a 2d composite curve.
bool projectComposite(const Inputs& in, bool sameParametrization, OdGeCurve2d*& curve2d, OdGeInterval& range2d) {
  if (!in.curveImpl) return false;
  const OdGeCompositeCurve3dImpl& composite = *static_cast<const OdGeCompositeCurve3dImpl*>(in.curveImpl);
  const OdGeCurve3dPtrArray& components = composite.componentArray();
  if (sameParametrization) {
    // The whole chain must lie in the plane.
    for (int i = 0; i < static_cast<int>(components.size()); ++i) {
      if (!components[i]) continue;
      OdGeInterval r;
      components[i]->getInterval(r);
      if (!r.isBounded()) return false;
      for (int k = 0; k <= 8; ++k) {
        OdGePoint2d uv;
        if (!uvOnSurface(in, components[i]->evalPoint(r.lowerBound() + r.length() * k / 8.0), uv)) return false;
      }
    }
  }
  OdGeCurve2dPtrArray images;
  for (int i = 0; i < static_cast<int>(components.size()); ++i) {
    if (!components[i]) continue;
    OdGeInterval r, r2;
    components[i]->getInterval(r);
    OdGeCurve2d* image = nullptr;
    if (!odGeProjectCurveOnSurfaceCore(*components[i], r, in.surface, image, r2, in.tol, kOdGeProjParametrize))
      return false;
    images.append(OdGeCurve2dPtr(image));
  }
  if (images.isEmpty()) return false;
  std::unique_ptr<OdGeCurve2d> result(OdGeCompositeCurve2dTraits::wrap(new OdGeCompositeCurve2dImpl(images)));
  if (!result) return false;
  return give(result.release(), curve2d, range2d);
}

}  // namespace

bool odGeProjectCurveAnalytic(const OdGeCurve3d& curve, const OdGeInterval& range, const OdGeSurface& surface,
                              OdGeCurve2d*& curve2d, OdGeInterval& range2d, const OdGeTolerance& tol,
                              bool sameParametrization, bool parametrize) {
  (void)parametrize;
  curve2d = nullptr;
  const OdGeEntity3dImpl* si = surface.impl();
  if (!si || !si->isKindOf(OdGe::kSurface)) return false;
  const OdGeEntity3dImpl* ci = curve.impl();
  const OdGeCurve3dImpl* curveImpl =
      ci && ci->isKindOf(OdGe::kCurve3d) ? static_cast<const OdGeCurve3dImpl*>(ci) : nullptr;
  const Inputs in{curve, curveImpl, range, surface, *static_cast<const OdGeSurfaceImpl*>(si), tol};

  if (curve.type() == OdGe::kCompositeCrv3d) {
    if (in.impl.isKindOf(OdGe::kPlanarEnt) && projectComposite(in, sameParametrization, curve2d, range2d)) return true;
    curve2d = nullptr;
    return false;
  }
  if (in.impl.isKindOf(OdGe::kPlanarEnt)) {
    if (projectOnPlane(in, curve2d, range2d)) return true;
    curve2d = nullptr;
    return false;
  }
  if (projectCircle(in, curve2d, range2d)) return true;
  if (projectRuling(in, curve2d, range2d)) return true;
  if (projectSurfaceCurve(in, curve2d, range2d)) return true;

  OdGeInterval eu, ev;
  in.impl.getEnvelope(eu, ev);
  OdGeIsoCurveImage image;
  OdGeInterval r2;
  if (odGeProjectIsoparametricCurve(in.impl, curve, eu, ev, range, image, r2, tol, 100)) {
    // The segment parametrised like the 3d range.
    const double span = image.upper - image.lower;
    const OdGeVector2d step = (image.end - image.start) * (1.0 / span);
    std::unique_ptr<OdGeLineSeg2d> seg(new OdGeLineSeg2d(image.start - step * image.lower, step));
    seg->setInterval(OdGeInterval(image.lower, image.upper));
    curve2d = seg.release();
    range2d = r2;
    return true;
  }
  curve2d = nullptr;
  return false;
}
