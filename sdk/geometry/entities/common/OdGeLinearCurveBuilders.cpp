// Straight iso-lines and linear curve builders.
#include "sdk/geometry/entities/common/internal/OdGeLinearCurveBuilders.h"

#include <cmath>

#include "sdk/geometry/entities/curves2d/OdGeRay2d.h"
#include "sdk/geometry/entities/curves3d/OdGeRay3d.h"

namespace {

OdGeInterval intervalFromPair(double t0, double t1) {
  OdGeInterval r(t0, t1);
  r.setTolerance(1e-12);
  if (t0 < -1e99 && t1 > 1e99) {
    r.setUnbounded();
  } else if (t0 < -1e99) {
    r = OdGeInterval(false, t1, 1e-12);
  } else if (t1 > 1e99) {
    r = OdGeInterval(true, t0, 1e-12);
  }
  return r;
}

template <class C, class P, class V>
std::unique_ptr<C> linearCurve(const P& point, const V& direction, const OdGeInterval& interval, OdGe::EntityKind line,
                               OdGe::EntityKind ray, OdGe::EntityKind seg) {
  std::unique_ptr<C> c(new C{line, point, direction, OdGeInterval()});
  c->interval.setUnbounded();
  const bool below = interval.isBoundedBelow(), above = interval.isBoundedAbove();
  if (below && above) {
    c->kind = seg;
    c->interval = interval;
  } else if (above) {
    // A ray ending at the upper bound, its parameter increasing along direction.
    c->kind = ray;
    c->origin = point + direction * interval.upperBound();
    c->interval = OdGeInterval(false, 0.0, 1e-12);
  } else if (below) {
    c->kind = ray;
    c->origin = point + direction * interval.lowerBound();
    c->interval = OdGeInterval(true, 0.0, 1e-12);
  }
  return c;
}

template <class C, class P>
std::unique_ptr<C> segmentThroughParams(const P& p0, const P& p1, double t0, double t1, OdGe::EntityKind line,
                                        OdGe::EntityKind ray, OdGe::EntityKind seg) {
  if (!(t1 != t0) || std::isnan(t0) || std::isnan(t1)) return nullptr;
  const auto direction = (p1 - p0) / (t1 - t0);
  const P origin = p0 - direction * t0;
  const OdGeInterval interval = intervalFromPair(t0, t1);
  const int ends = (interval.isBoundedBelow() ? 1 : 0) + (interval.isBoundedAbove() ? 1 : 0);
  return std::unique_ptr<C>(new C{ends == 2 ? seg : ends == 1 ? ray : line, origin, direction, interval});
}

// The public curve over the record's interval: a line where it is open at
// both ends, a ray where it is bounded at one end, a segment where it is
// bounded at both; the point at t stays origin + t · direction.
template <class C, class Line, class Ray, class Seg, class R>
std::unique_ptr<C> publicLinearCurve(const R& r) {
  const bool below = r.interval.isBoundedBelow(), above = r.interval.isBoundedAbove();
  if (!below && !above) return std::unique_ptr<C>(new Line(r.origin, r.direction));
  if (below && above) {
    std::unique_ptr<Seg> seg(new Seg(r.origin, r.direction));
    seg->setInterval(r.interval);
    return seg;
  }
  std::unique_ptr<Ray> ray(new Ray(r.origin, r.direction));
  ray->setInterval(r.interval);
  return ray;
}

bool isoPointAndDirection(const OdGeSurfaceAccess* surface, bool uFixed, double value, OdGePoint3d& point,
                          OdGeVector3d& direction) {
  if (!surface) return false;
  OdGeVector3d du, dv;
  point = surface->evaluate(uFixed ? OdGePoint2d(value, 0.0) : OdGePoint2d(0.0, value), &du, &dv);
  direction = uFixed ? dv : du;
  return direction.lengthSqrd() > 0.0 && std::isfinite(direction.lengthSqrd());
}

}  // namespace

std::unique_ptr<OdGeLinearCurve3d> odGeStraightIsoLineRecord(const OdGeSurfaceAccess* surface, bool uFixed,
                                                             double value) {
  OdGePoint3d p;
  OdGeVector3d d;
  if (!isoPointAndDirection(surface, uFixed, value, p, d)) return nullptr;
  std::unique_ptr<OdGeLinearCurve3d> c(new OdGeLinearCurve3d{OdGe::kLine3d, p, d, OdGeInterval()});
  c->interval.setUnbounded();
  return c;
}

std::unique_ptr<OdGeLinearCurve3d> odGeStraightIsoLineInRangeRecord(const OdGeSurfaceAccess* surface, bool uFixed,
                                                                    double value, const OdGeInterval& range) {
  if (!surface) return nullptr;
  if (surface->isKindOf(OdGe::kNurbSurface)) {
    const double lo = range.lowerBound(), hi = range.upperBound();
    const OdGePoint3d a = surface->evaluate(uFixed ? OdGePoint2d(value, lo) : OdGePoint2d(lo, value), nullptr, nullptr);
    const OdGePoint3d b = surface->evaluate(uFixed ? OdGePoint2d(value, hi) : OdGePoint2d(hi, value), nullptr, nullptr);
    return std::unique_ptr<OdGeLinearCurve3d>(
        new OdGeLinearCurve3d{OdGe::kLineSeg3d, a, b - a, OdGeInterval(0.0, 1.0)});
  }
  OdGePoint3d p;
  OdGeVector3d d;
  if (!isoPointAndDirection(surface, uFixed, value, p, d)) return nullptr;
  return std::unique_ptr<OdGeLinearCurve3d>(new OdGeLinearCurve3d{OdGe::kLineSeg3d, p, d, range});
}

std::unique_ptr<OdGeLinearCurve2d> odGeLinearCurveRecord2d(const OdGePoint2d& point, const OdGeVector2d& direction,
                                                           const OdGeInterval& interval) {
  return linearCurve<OdGeLinearCurve2d>(point, direction, interval, OdGe::kLine2d, OdGe::kRay2d, OdGe::kLineSeg2d);
}

std::unique_ptr<OdGeLinearCurve3d> odGeLinearCurveRecord3d(const OdGePoint3d& point, const OdGeVector3d& direction,
                                                           const OdGeInterval& interval) {
  return linearCurve<OdGeLinearCurve3d>(point, direction, interval, OdGe::kLine3d, OdGe::kRay3d, OdGe::kLineSeg3d);
}

std::unique_ptr<OdGeLinearCurve2d> odGeSegmentThroughParamsRecord2d(const OdGePoint2d& p0, const OdGePoint2d& p1,
                                                                    double t0, double t1) {
  return segmentThroughParams<OdGeLinearCurve2d>(p0, p1, t0, t1, OdGe::kLine2d, OdGe::kRay2d, OdGe::kLineSeg2d);
}

std::unique_ptr<OdGeLinearCurve3d> odGeSegmentThroughParamsRecord3d(const OdGePoint3d& p0, const OdGePoint3d& p1,
                                                                    double t0, double t1) {
  return segmentThroughParams<OdGeLinearCurve3d>(p0, p1, t0, t1, OdGe::kLine3d, OdGe::kRay3d, OdGe::kLineSeg3d);
}

std::unique_ptr<OdGeCurve2d> odGePublicLinearCurve2d(const OdGeLinearCurve2d& r) {
  return publicLinearCurve<OdGeCurve2d, OdGeLine2d, OdGeRay2d, OdGeLineSeg2d>(r);
}

std::unique_ptr<OdGeCurve3d> odGePublicLinearCurve3d(const OdGeLinearCurve3d& r) {
  return publicLinearCurve<OdGeCurve3d, OdGeLine3d, OdGeRay3d, OdGeLineSeg3d>(r);
}

namespace {

// Narrows the public curve made from a record to the class the builder names.
template <class T, class B>
std::unique_ptr<T> narrowed(std::unique_ptr<B> c) {
  T* t = dynamic_cast<T*>(c.get());
  if (!t) return nullptr;
  c.release();
  return std::unique_ptr<T>(t);
}

}  // namespace

std::unique_ptr<OdGeLine3d> odGeStraightIsoLine(const OdGeSurfaceAccess* surface, bool uFixed, double value) {
  const auto r = odGeStraightIsoLineRecord(surface, uFixed, value);
  return r ? narrowed<OdGeLine3d>(odGePublicLinearCurve3d(*r)) : nullptr;
}

std::unique_ptr<OdGeLineSeg3d> odGeStraightIsoLineInRange(const OdGeSurfaceAccess* surface, bool uFixed, double value,
                                                          const OdGeInterval& range) {
  const auto r = odGeStraightIsoLineInRangeRecord(surface, uFixed, value, range);
  return r ? narrowed<OdGeLineSeg3d>(odGePublicLinearCurve3d(*r)) : nullptr;
}

std::unique_ptr<OdGeCurve2d> odGeLinearCurve2d(const OdGePoint2d& point, const OdGeVector2d& direction,
                                               const OdGeInterval& interval) {
  return odGePublicLinearCurve2d(*odGeLinearCurveRecord2d(point, direction, interval));
}

std::unique_ptr<OdGeCurve3d> odGeLinearCurve3d(const OdGePoint3d& point, const OdGeVector3d& direction,
                                               const OdGeInterval& interval) {
  return odGePublicLinearCurve3d(*odGeLinearCurveRecord3d(point, direction, interval));
}

std::unique_ptr<OdGeLinearEnt2d> odGeSegmentThroughParams2d(const OdGePoint2d& p0, const OdGePoint2d& p1, double t0,
                                                            double t1) {
  const auto r = odGeSegmentThroughParamsRecord2d(p0, p1, t0, t1);
  return r ? narrowed<OdGeLinearEnt2d>(odGePublicLinearCurve2d(*r)) : nullptr;
}

std::unique_ptr<OdGeLinearEnt3d> odGeSegmentThroughParams3d(const OdGePoint3d& p0, const OdGePoint3d& p1, double t0,
                                                            double t1) {
  const auto r = odGeSegmentThroughParamsRecord3d(p0, p1, t0, t1);
  return r ? narrowed<OdGeLinearEnt3d>(odGePublicLinearCurve3d(*r)) : nullptr;
}

OdGePoint3d& odGeEllipsePoint(OdGePoint3d& out, const OdGePoint3d& centre, const OdGeVector3d& axis1,
                              const OdGeVector3d& axis2, double a, double b, double angle) {
  out = centre + axis1 * (a * std::cos(angle)) + axis2 * (b * std::sin(angle));
  return out;
}
