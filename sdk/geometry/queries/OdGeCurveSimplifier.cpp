#include "sdk/geometry/queries/internal/OdGeCurveSimplifier.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/entities/curves3d/OdGeEllipArc3d.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/common/internal/OdGeLinearCurveBuilders.h"
#include "sdk/geometry/entities/curves3d/OdGeNurbCurve3d.h"
#include "sdk/geometry/surfaces/internal/OdGeNurbSurfaceImpl.h"
#include "sdk/geometry/surfaces/OdGeCone.h"
#include "sdk/geometry/surfaces/OdGeCylinder.h"
#include "sdk/geometry/entities/surfacebase/OdGePlane.h"
#include "sdk/geometry/surfaces/internal/OdGeRevolvedSurfaceImpl.h"
#include "sdk/geometry/surfaces/OdGeSphere.h"
#include "sdk/geometry/surfaces/OdGeTorus.h"
#include "sdk/geometry/entities/common/internal/OdGeSampleUtils.h"
#include "sdk/geometry/entities/surfacebase/OdGeSurface.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"
#include "sdk/geometry/surfaces/internal/OdGeSurfaceFrames.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImplAccess.h"
#include "sdk/geometry/base/internal/OdGeDenseSolvers.h"
#include "sdk/geometry/entities/common/internal/OdGeExtentsHelpers.h"

namespace {

// The curve as its public class: itself, or a holder given a copy of its
// implementation (curves held by other entities are plain curve objects
// over the implementation of their kind).
template <class T>
const T& asPublic(const OdGeCurve3d& curve, T& holder) {
  if (const T* p = dynamic_cast<const T*>(&curve)) return *p;
  static_cast<OdGeEntity3d&>(holder) = curve;
  return holder;
}

bool finite(const OdGePoint3d& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Parameters along [lo, hi] through the knot spans inside it: the ends and
// the distinct knots between them split the range; each piece [F, E] gives
// the degree + 2 values F + i (E - F) / (degree + 1), i = 1 .. degree + 2, the
// last of which steps into the next piece. Values past hi are clamped to hi,
// so that only the asked range is tested.
void spanSamples(const double* knots, int knotCount, int degree, double lo, double hi, OdGeDoubleArray& out) {
  OdGeDoubleArray list;
  list.append(lo);
  for (int i = 0; i < knotCount; ++i) {
    const double k = knots[i];
    if (k > list.last() + 1e-12 && k < hi - 1e-12) list.append(k);
  }
  list.append(hi);
  for (unsigned int s = 0; s + 1 < list.size(); ++s) {
    const double f = list[s], e = list[s + 1];
    for (int i = 1; i <= degree + 2; ++i) out.append(std::min(hi, f + i * (e - f) / (degree + 1)));
  }
}

// Whether every point lies within tol of the plane through origin with the
// unit normal.
bool pointsOnPlane(const OdGePoint3dArray& points, const OdGePoint3d& origin, const OdGeVector3d& normal, double tol) {
  for (unsigned int i = 0; i < points.size(); ++i)
    if (!(std::fabs((points[i] - origin).dotProduct(normal)) <= tol)) return false;
  return true;
}

OdGeInterval sampleInterval(double lo, double hi) {
  OdGeInterval i(lo, hi);
  i.setTolerance(1e-12);
  return i;
}

const double kPi = 3.141592653589793;

// A revolved surface whose profile is a circular arc, a line or a segment is
// a sphere, torus, cylinder or cone. The profile is read in the surface's
// frame: x the distance from the axis along the reference direction, z the
// height along the axis from the base point (y is not used). Its parameter
// is the surface's u, the angle about the axis its v. Null for other
// profiles, and for profiles whose (x, z) trace is not a circle or a line.
OdGeSurface* recogniseRevolved(const OdGeRevolvedSurfaceImpl& s, const OdGeTolerance& tolerance) {
  const OdGeCurve3d* profile = s.profile();
  if (profile == nullptr) return nullptr;
  const double tol = tolerance.pointTolerance();
  OdGeInterval uEnv, vEnv;
  s.getEnvelope(uEnv, vEnv);
  if (!uEnv.isBounded() || !vEnv.isBounded()) return nullptr;
  const double angle0 = vEnv.lowerBound(), angle1 = vEnv.upperBound();
  const OdGeVector3d axis = s.axisDir();
  OdGeVector3d ref = s.radialRef();
  if (!(axis.length() > 0.0) || !(ref.length() > 0.0)) return nullptr;
  ref /= ref.length();
  const OdGePoint3d base = s.axisPoint();
  const int kind = profile->type();
  const OdGePoint3d pStart = profile->evalPoint(uEnv.lowerBound()), pEnd = profile->evalPoint(uEnv.upperBound());

  if (kind == OdGe::kCircArc3d) {
    OdGeCircArc3d holder;
    const OdGeCircArc3d* arc = &asPublic(*profile, holder);
    // Only an arc in a plane y = const traces a circle in (x, z).
    if (!arc->normal().isParallelTo(OdGeVector3d::kYAxis, tolerance)) return nullptr;
    const OdGePoint3d c = arc->center();
    const double r = arc->radius();
    const OdGePoint3d centre = base + axis * c.z;
    // Angles of the arc's ends about its centre, from x towards z; the arc
    // runs that way when its normal points along -y.
    auto angleOf = [&](const OdGePoint3d& p) { return std::atan2(p.z - c.z, p.x - c.x); };
    const double sweep = uEnv.length();
    const bool forward = arc->normal().y < 0.0;
    const double a0 = forward ? angleOf(pStart) : angleOf(pEnd);
    if (std::fabs(c.x) < tol) {
      // Latitudes of the arc on the sphere, within the poles.
      const double lo = std::max(a0, -kPi / 2), hi = std::min(a0 + sweep, kPi / 2);
      const bool overPole = a0 + sweep > kPi / 2 + 1e-12 || a0 < -kPi / 2 - 1e-12;
      return new OdGeSphere(r, centre, axis, ref, overPole ? -kPi / 2 : lo, overPole ? kPi / 2 : hi, angle0, angle1);
    }
    // A centre on the far side of the axis would turn the torus's frame.
    if (c.x < 0.0) return nullptr;
    return new OdGeTorus(c.x, r, centre, axis, ref, angle0, angle1, a0, a0 + sweep);
  }

  if (kind == OdGe::kLine3d || kind == OdGe::kLineSeg3d || kind == OdGe::kLinearEnt3d) {
    // Any straight profile as a line with its point and direction.
    const OdGeLine3d line(pStart, pEnd);
    OdGeVector3d d(line.direction().x, 0.0, line.direction().z);
    if (!(d.length() > tol)) return nullptr;
    d /= d.length();
    if (d.z < 0.0) d = -d;  // run up the axis
    const OdGePoint3d p = line.pointOnLine();
    if (d.isParallelTo(OdGeVector3d::kZAxis, tolerance)) {
      const double radius = std::fabs(p.x);
      if (!(radius > tol)) return nullptr;
      // The heights of the profile's ends along the axis.
      const double h0 = pStart.z, h1 = pEnd.z;
      return new OdGeCylinder(radius, base, axis, p.x < 0.0 ? -ref : ref,
                              sampleInterval(std::min(h0, h1), std::max(h0, h1)), angle0, angle1);
    }
    // The base circle at the profile end farther from the axis; the
    // heights of the ends along the axis from it.
    const OdGePoint3d p0 = std::fabs(pStart.x) >= std::fabs(pEnd.x) ? pStart : pEnd;
    const double radius = p0.x;
    if (!(radius > tol)) return nullptr;  // the profile crosses or runs along the axis
    const double h0 = pStart.z - p0.z, h1 = pEnd.z - p0.z;
    return new OdGeCone(d.z, d.x, base + axis * p0.z, radius, axis, ref,
                        sampleInterval(std::min(h0, h1), std::max(h0, h1)), angle0, angle1);
  }
  return nullptr;
}

}  // namespace

OdGeCurve3d* OdGeCurveSimplifier::simplify(const OdGeCurve3d* curve, const OdGeInterval* range) {
  keepsParametrization = false;
  if (curve == nullptr) return nullptr;
  const int kind = curve->type();
  if (odGeIsAnalyticKind(kind)) return nullptr;
  try {
    if (kind == OdGe::kEllipArc3d) {
      OdGeEllipArc3d holder;
      const OdGeEllipArc3d* e = &asPublic(*curve, holder);
      if (!e->isCircular(tolerance)) return nullptr;
      auto arc =
          std::make_unique<OdGeCircArc3d>(e->center(), e->normal(), e->majorAxis(),
                                          (e->majorRadius() + e->minorRadius()) / 2.0, e->startAng(), e->endAng());
      // The circle runs over the ellipse's angles; it keeps the ellipse's
      // parameter only when the ellipse measures its parameter from the major
      // axis.
      OdGeInterval a, b;
      e->getInterval(a);
      arc->getInterval(b);
      keepsParametrization =
          std::fabs(a.lowerBound() - b.lowerBound()) <= 1e-12 && std::fabs(a.upperBound() - b.upperBound()) <= 1e-12;
      return arc.release();
    }
    OdGeInterval own;
    curve->getInterval(own);
    OdGeInterval r = own;
    if (range && !range->intersectWith(own, r)) return nullptr;
    if (!r.isBounded()) return nullptr;
    const double t0 = r.lowerBound(), t1 = r.upperBound();
    if (!(t0 < t1)) return nullptr;
    const double tol = tolerance.pointTolerance();
    const OdGePoint3d p0 = curve->evalPoint(t0), p1 = curve->evalPoint(t1);
    if (!finite(p0) || !finite(p1) || !(p0.distanceTo(p1) > tol)) return nullptr;
    std::unique_ptr<OdGeLinearEnt3d> segment = odGeSegmentThroughParams3d(p0, p1, t0, t1);
    if (!segment) return nullptr;
    OdGeDoubleArray params;
    if (kind == OdGe::kNurbCurve3d) {
      OdGeNurbCurve3d holder;
      const OdGeNurbCurve3d* n = &asPublic(*curve, holder);
      OdGeDoubleArray knots;
      for (int i = 0; i < n->numKnots(); ++i) knots.append(n->knotAt(i));
      spanSamples(knots.getPtr(), static_cast<int>(knots.size()), n->degree(), t0, t1, params);
    } else {
      if (sampleCount < 1) return nullptr;  // nothing would be tested
      params = OdGeSampleUtils::sampleParams(own, sampleInterval(t0, t1), sampleCount);
    }
    const OdGePoint3dArray points = OdGeSampleUtils::evalCurve3dPoints(curve, params);
    const OdGeTolerance ptol(tol, tol);
    for (unsigned int i = 0; i < points.size(); ++i) {
      const OdGePoint3d q = segment->evalPoint(segment->paramOf(points[i], ptol));
      if (!((q - points[i]).lengthSqrd() <= tol * tol)) return nullptr;
    }
    return segment.release();
  } catch (const OdError&) {
    return nullptr;  // a curve that cannot be evaluated there is not simplified
  }
}

OdGeSurface* OdGeCurveSimplifier::simplifySurface(const OdGeSurface* surface, const OdGeUvBox* uvBox) {
  keepsParametrization = false;
  if (surface == nullptr) return nullptr;
  return simplifySurfaceImpl(dynamic_cast<const OdGeSurfaceImpl*>(surface->impl()), uvBox);
}

OdGeSurface* OdGeCurveSimplifier::simplifySurfaceImpl(const OdGeSurfaceImpl* surface, const OdGeUvBox* uvBox) {
  keepsParametrization = false;
  if (surface == nullptr) return nullptr;
  if (odGeIsAnalyticKind(surface->type())) return nullptr;
  const double tol = tolerance.pointTolerance();
  try {
    if (surface->type() == OdGe::kRevolvedSurface) {
      if (OdGeSurface* r = recogniseRevolved(static_cast<const OdGeRevolvedSurfaceImpl&>(*surface), tolerance))
        return r;
    }
    // General surface: the corners of the box, a plane through them when
    // they form a rectangle, else a plane fitted through samples.
    OdGeUvBox envelope;
    surface->getEnvelope(envelope.intervals[0], envelope.intervals[1]);
    OdGeUvBox box = uvBox ? *uvBox : envelope;
    odGeFillUvBoxBounds(box, envelope, -1000.0, 1000.0, -1000.0, 1000.0);
    const double u[2] = {box.intervals[0].lowerBound(), box.intervals[0].upperBound()};
    const double v[2] = {box.intervals[1].lowerBound(), box.intervals[1].upperBound()};
    OdGePoint3d p[2][2];
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) {
        p[i][j] = surface->evalPoint(OdGePoint2d(u[i], v[j]));
        if (!finite(p[i][j])) return nullptr;
      }
    const double s0 = p[0][0].distanceTo(p[1][0]), s1 = p[1][0].distanceTo(p[1][1]);
    const double s2 = p[1][1].distanceTo(p[0][1]), s3 = p[0][1].distanceTo(p[0][0]);
    if (!(s0 > tol) || !(s1 > tol) || !(s2 > tol) || !(s3 > tol)) return nullptr;  // a collapsed side

    std::unique_ptr<OdGePlane> candidate;
    if (std::fabs(s0 - s2) < tol && std::fabs(s1 - s3) < tol) {
      OdGeVector3d e1 = p[0][1] - p[0][0], e2 = p[1][0] - p[0][0];
      if (e1.length() > tol && e2.length() > tol && e1.isPerpendicularTo(e2, odGeGlobalTolerance)) {
        e1 /= e1.length();
        e2 /= e2.length();
        candidate = std::make_unique<OdGePlane>(p[0][0] - e1 * u[0] - e2 * v[0], e1, e2);
      }
    }

    OdGePoint2dArray uv;
    const auto* nurbs = dynamic_cast<const OdGeNurbSurfaceImpl*>(surface);
    if (nurbs && nurbs->isValid()) {
      OdGeDoubleArray us, vs;
      const odGeKnots& ku = nurbs->knotsInDirection(0);
      const odGeKnots& kv = nurbs->knotsInDirection(1);
      spanSamples(ku.getPtr(), static_cast<int>(ku.asArray().size()), nurbs->degreeInU(), u[0], u[1], us);
      spanSamples(kv.getPtr(), static_cast<int>(kv.asArray().size()), nurbs->degreeInV(), v[0], v[1], vs);
      // Nets with so many spans that their samples would not fit in memory
      // are not examined.
      if (static_cast<long long>(us.size()) * vs.size() > (1LL << 21)) return nullptr;
      uv.reserve(us.size() * vs.size());
      for (unsigned int i = 0; i < us.size(); ++i)
        for (unsigned int j = 0; j < vs.size(); ++j) uv.append(OdGePoint2d(us[i], vs[j]));
    } else {
      if (sampleCount < 1) return nullptr;  // nothing would be tested
      uv = OdGeSampleUtils::sampleUvGrid(envelope, box, sampleCount, sampleCount);
    }
    const OdGeSurfaceImplAccess access(*surface);
    const OdGePoint3dArray points = OdGeSampleUtils::evalSurfacePoints(&access, uv);

    if (candidate) {
      if (!pointsOnPlane(points, candidate->pointOnPlane(), candidate->normal(), tol)) return nullptr;
      return candidate.release();
    }
    if (points.isEmpty()) return nullptr;
    // The plane through the centroid normal to the direction of least
    // scatter, when the samples spread in two directions and not in the third.
    OdGeVector3d sum(0, 0, 0);
    for (unsigned int i = 0; i < points.size(); ++i) sum += points[i].asVector();
    const OdGePoint3d c = OdGePoint3d::kOrigin + sum / static_cast<double>(points.size());
    double scatter[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (unsigned int i = 0; i < points.size(); ++i) {
      const OdGeVector3d d = points[i] - c;
      const double x[3] = {d.x, d.y, d.z};
      for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) scatter[r * 3 + k] += x[r] * x[k];
    }
    double e[3];
    OdGeDenseSolvers::eigenvaluesSym3(scatter, e);
    const double t = (e[0] + 1.0) * odGeGlobalTolerance.pointTolerance();
    if (!(e[2] <= t) || e[0] <= t || e[1] <= t) return nullptr;
    OdGeVector3d n = OdGeDenseSolvers::eigenvectorSym3(scatter, e, 2);
    const double len = n.length();
    if (!(len > 0.0)) return nullptr;
    n /= len;
    if (!pointsOnPlane(points, c, n, tol)) return nullptr;
    return new OdGePlane(c, n);
  } catch (const OdError&) {
    return nullptr;  // a surface that cannot be evaluated there is not recognised
  }
}
