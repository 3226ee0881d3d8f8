// Analytic silhouettes.
#include "silhouettes/OdGeAnalyticSilhouettes.h"

#include <algorithm>
#include <cmath>

namespace {

const double kPi = 3.141592653589793;

bool unitOf(const OdGeVector3d& v, OdGeVector3d& out) {
  const double len = v.length();
  if (!(len > 0.0) || !std::isfinite(len)) return false;
  out = v / len;
  return true;
}

bool parallel(const OdGeVector3d& a, const OdGeVector3d& b, double tol) {
  OdGeVector3d ua, ub;
  if (!unitOf(a, ua) || !unitOf(b, ub)) return false;
  return ua.crossProduct(ub).length() <= tol;
}

bool perpendicular(const OdGeVector3d& a, const OdGeVector3d& b, double tol) {
  OdGeVector3d ua, ub;
  if (!unitOf(a, ua) || !unitOf(b, ub)) return false;
  return std::fabs(ua.dotProduct(ub)) <= tol;
}

// Angle of v about axis from ref, in [0, 2π).
double angleAbout(const OdGeVector3d& v, const OdGeVector3d& ref, const OdGeVector3d& axis) {
  const double a = std::atan2(ref.crossProduct(v).dotProduct(axis), ref.dotProduct(v));
  return a < 0.0 ? a + 2.0 * kPi : a;
}

void segmentAt(const OdGeAnalyticSurfaceData& s, const OdGeInterval& uDomain, double v, OdGeSilhouetteSink& sink) {
  if (!s.surface) return;
  sink.addSegment(s.surface->evaluate(OdGePoint2d(uDomain.lowerBound(), v), nullptr, nullptr),
                  s.surface->evaluate(OdGePoint2d(uDomain.upperBound(), v), nullptr, nullptr));
}

}  // namespace

bool odGeAnalyticSilhouettes(const OdGeAnalyticSurfaceData& s, const OdGeVector3d& direction,
                             const OdGeInterval& uDomain, const OdGeTolerance& tol, OdGeSilhouetteSink& sink) {
  OdGeVector3d d;
  if (!unitOf(direction, d)) return false;
  const double tv = tol.vectorTolerance(), tp = tol.pointTolerance();
  switch (s.kind) {
    case OdGe::kBoundedPlane:
    case OdGe::kPlanarEnt:
    case OdGe::kPlane:
      return true;
    case OdGe::kSphere:
      sink.addCircle(s.centre, d, s.radius);
      return true;
    case OdGe::kCylinder: {
      if (parallel(s.axis, d, tv)) return true;
      const double e = angleAbout(s.axis.crossProduct(d), s.refAxis, s.axis);
      segmentAt(s, uDomain, e, sink);
      segmentAt(s, uDomain, e + kPi, sink);
      return true;
    }
    case OdGe::kCone: {
      const OdGeVector3d& a = s.axis;
      const OdGeVector3d w = d - a * d.dotProduct(a);
      const OdGeVector3d n = a.crossProduct(w);
      if (parallel(a, d, odGeGlobalTolerance.vectorTolerance())) return true;
      const double wl = w.length();
      if (!(wl > 0.0) || !(std::fabs(s.cosAngle) > 0.0)) return true;
      double x = (s.sinAngle / s.cosAngle) * d.dotProduct(a) / wl;
      if (std::fabs(std::fabs(x) - 1.0) < tp) x = std::clamp(x, -1.0, 1.0);
      if (!(x >= -1.0 && x <= 1.0)) return true;  // seen from inside the opening
      const double alpha = std::asin(x);
      const double e = angleAbout(n, s.refAxis, a);
      if (std::fabs(std::fabs(alpha) - kPi / 2) <= tv) {
        segmentAt(s, uDomain, e - alpha, sink);
      } else {
        segmentAt(s, uDomain, e - alpha, sink);
        segmentAt(s, uDomain, e + alpha + kPi, sink);
      }
      return true;
    }
    case OdGe::kEllipCone: {
      // Generators where m cos v (d.M) + R sin v (d.N) = (d.a) m tan(angle):
      // p cos v + q sin v = k, so v = phi +- psi.
      const OdGeVector3d& a = s.axis;
      const OdGeVector3d& M = s.refAxis;
      const OdGeVector3d N = a.crossProduct(M);
      if (parallel(a, d, tv)) return true;
      if (!(std::fabs(s.cosAngle) > 0.0) || !s.surface) return false;
      const double p = d.dotProduct(M) * s.minorRadius, q = d.dotProduct(N) * s.majorRadius;
      const double k = d.dotProduct(a) * s.minorRadius * s.sinAngle / s.cosAngle;
      if (k * k > p * p + q * q) return true;  // seen from inside the opening
      const double rho = std::sqrt(p * p + q * q);
      if (!(rho > 0.0)) return true;
      double phi = std::acos(std::clamp(p / rho, -1.0, 1.0));
      const double psi = std::acos(std::clamp(k / rho, -1.0, 1.0));
      OdGeVector3d du, dv;
      s.surface->evaluate(OdGePoint2d(1.0, psi + phi), &du, &dv);
      if (!perpendicular(du.crossProduct(dv), d, tv)) phi = -phi;
      if (std::fabs(psi) > tv) {
        segmentAt(s, uDomain, psi + phi, sink);
        segmentAt(s, uDomain, phi - psi, sink);
      } else {
        segmentAt(s, uDomain, phi, sink);
      }
      return true;
    }
    case OdGe::kTorus: {
      const double R = s.majorRadius, r = s.radius;
      if (parallel(s.axis, d, tv)) {
        sink.addCircle(s.centre, d, R + r);
        if (!(R < std::fabs(r) + tp)) sink.addCircle(s.centre, d, R - r);
        return true;
      }
      if (perpendicular(s.axis, d, tv)) {
        OdGeVector3d f;
        if (!unitOf(s.axis.crossProduct(d), f)) return false;
        sink.addCircle(s.centre + f * R, d, std::fabs(r));
        sink.addCircle(s.centre - f * R, d, std::fabs(r));
        sink.addCircle(s.centre + s.axis * r, s.axis, std::fabs(R));
        sink.addCircle(s.centre - s.axis * r, s.axis, std::fabs(R));
        return true;
      }
      return false;  // oblique views are traced
    }
    default:
      return false;
  }
}
