// Analytic silhouettes.
#include "sdk/geometry/silhouettes/internal/OdGeAnalyticSilhouettes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves2d/OdGeCurve2d.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeCurve2dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCurve3dImpl.h"
#include "sdk/geometry/surfaces/internal/OdGeAnalyticSurfaceImpl.h"
#include "sdk/geometry/surfaces/internal/OdGeCylinderImpl.h"
#include "sdk/geometry/entities/common/internal/OdGeCurveToNurbs.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"
#include "sdk/geometry/entities/curves3d/OdGeNurbCurve3d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeNurbCurve3dImpl.h"
#include "sdk/geometry/entities/surfacebase/OdGePlane.h"
#include "sdk/geometry/entities/surfacebase/OdGeSurface.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImplAccess.h"
#include "sdk/geometry/intersect/internal/OdGeSilhouetteFunctions.h"
#include "sdk/geometry/queries/internal/OdGeCurveProjection.h"
#include "sdk/geometry/queries/internal/OdGeExtrusionRecognition.h"
#include "sdk/geometry/queries/internal/OdGeNewtonIteration.h"
#include "sdk/geometry/silhouettes/internal/OdGeRevolvedSilhouettes.h"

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

// One branch of the silhouette of a torus seen obliquely. A torus point with
// axis direction rho (unit, perpendicular to the axis a) and unit normal n is
// O + R rho + r n, where rho is +-(the part of n perpendicular to a),
// normalised. The normals perpendicular to the view direction d form the
// great circle n(t) = cos t e1 + sin t e2 (e1, e2 spanning the plane normal
// to d), so each sign of rho traces one closed curve over [0, 2pi]. The part
// of n perpendicular to a vanishes only when a is perpendicular to d, which
// the caller has handled.
class TorusSilhouetteBranch : public OdGeCurve3dImpl {
public:
  TorusSilhouetteBranch(const OdGeAnalyticSurfaceData& s, const OdGeVector3d& e1, const OdGeVector3d& e2, double sign)
      : m_centre(s.centre), m_axis(s.axis), m_e1(e1), m_e2(e2), m_R(s.majorRadius * sign), m_r(s.radius) {}

  void getInterval(OdGeInterval& range) const override { range.set(0.0, 2.0 * kPi); }
  OdGePoint3d evalPoint(double t) const override {
    OdGeVector3d v[2];
    evaluate(t, 0, v);
    return OdGePoint3d::kOrigin + v[0];
  }
  void evaluate(double t, int n, OdGeVector3d* values) const override {
    const double c = std::cos(t), s = std::sin(t);
    const OdGeVector3d nrm = m_e1 * c + m_e2 * s;
    const OdGeVector3d h = nrm - m_axis * nrm.dotProduct(m_axis);
    const double hl = h.length();
    const OdGeVector3d hu = hl > 0.0 ? h / hl : OdGeVector3d();
    values[0] = (m_centre - OdGePoint3d::kOrigin) + hu * m_R + nrm * m_r;
    if (n < 1) return;
    const OdGeVector3d dn = m_e2 * c - m_e1 * s;
    const OdGeVector3d dh = dn - m_axis * dn.dotProduct(m_axis);
    const OdGeVector3d dhu = hl > 0.0 ? (dh - hu * hu.dotProduct(dh)) / hl : OdGeVector3d();
    values[1] = dhu * m_R + dn * m_r;
    for (int k = 2; k <= n; ++k) values[k] = OdGeVector3d();
  }

private:
  OdGePoint3d m_centre;
  OdGeVector3d m_axis, m_e1, m_e2;
  double m_R, m_r;
};

bool obliqueTorus(const OdGeAnalyticSurfaceData& s, const OdGeVector3d& d, const OdGeTolerance& tol,
                  OdGeSilhouetteSink& sink) {
  OdGeVector3d e1;
  if (!unitOf(s.axis.crossProduct(d), e1)) return false;
  const OdGeVector3d e2 = d.crossProduct(e1);
  const double fitTol = std::max(0.01 * tol.pointTolerance(), 1e-10);
  const OdGeTolerance fit(fitTol, fitTol);
  std::unique_ptr<OdGeNurbCurve3d> curves[2];
  const double signs[2] = {-1.0, 1.0};
  for (int i = 0; i < 2; ++i) {
    const TorusSilhouetteBranch branch(s, e1, e2, signs[i]);
    std::unique_ptr<OdGeNurbCurve3dImpl> impl(odGeApproxCurveByNurbsImpl(&branch, OdGeInterval(0.0, 2.0 * kPi), fit));
    curves[i].reset(odGeWrapNurbCurve3d(impl.get()));
    if (!curves[i]) return false;
  }
  for (auto& c : curves) sink.addCurve(c.release());
  return true;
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
      return obliqueTorus(s, d, tol, sink);
    }
    default:
      return false;
  }
}

namespace {

// Samples of the fallback scan of a range for a tangent parallel to u.
constexpr int kScanSamples = 640;

// The angle between u and the profile's tangent at t is within tol of 0 or π.
bool tangentAlong(const OdGeCurve3dImpl& profile, double t, const OdGeVector3d& u, double tol) {
  OdGeVector3d v[2];
  profile.evaluate(t, 1, v);
  const double lt = v[1].length(), lu = u.length();
  if (!(lt > 0.0) || !(lu > 0.0)) return false;
  // The angle from its sine and cosine: the arc cosine alone is too coarse
  // near 0 and π for angle tolerances below about 1e-8.
  const OdGeVector3d a = v[1] / lt, b = u / lu;
  const double angle = std::atan2(a.crossProduct(b).length(), a.dotProduct(b));
  return angle <= tol || std::fabs(angle - kPi) <= tol;
}

// The parameter of the range where the profile's tangent runs along u: the
// tangency solve from the middle, else the first hit of the scan from the
// upper end down. False when neither finds one.
bool tangencyParameter(const OdGeCurve3dImpl& profile, const OdGeEdgeSilhouetteFunction* function,
                       const OdGeInterval& range, const OdGeVector3d& u, const OdGeTolerance& tol, double& t) {
  const double lo = range.lowerBound(), hi = range.upperBound();
  if (!std::isfinite(lo) || !std::isfinite(hi)) return false;
  if (function) {
    double bestValue = 0.0;
    const uint32_t status = odGeSolveTangency(*function, 0.5 * (lo + hi), t, bestValue, odGeTangencySolveSettings(tol));
    if (!(status & (kOdGeNewtonEvalFailed | OdGeCurveOnSurfaceRefiner::kStopped)) && std::isfinite(t)) return true;
  }
  for (int k = 0; k < kScanSamples; ++k) {
    const double s = static_cast<double>(k) / (kScanSamples - 1);
    t = (1.0 - s) * hi + s * lo;
    if (tangentAlong(profile, t, u, tol.vectorTolerance())) return true;
  }
  return false;
}

}  // namespace

OdGeRefinerSettings odGeTangencySolveSettings(const OdGeTolerance& tol) {
  OdGeRefinerSettings s;
  s.nearDist = tol.pointTolerance();
  s.stopDist = 0.0;
  s.minRatio = 2.0;
  s.minIterations = 10;
  s.maxNearHits = 3;
  s.divergeFactor = 100000.0;
  return s;
}

uint32_t odGeSolveTangency(const OdGeEdgeSilhouetteFunction& function, double t, double& bestT, double& bestValue,
                           const OdGeRefinerSettings& settings) {
  double b = 1e200;
  const uint32_t status = odGeNewtonIterate(
      t, bestT, b, settings,
      [&function](double at, double& value, double& step) {
        double f = 0.0, df = 0.0;
        if (function.evaluate(at, f, df) != 0) return false;
        value = f * f;
        step = df != 0.0 && std::isfinite(f / df) ? f / df : 0.0;
        return true;
      },
      [&function](double at) {
        function.clamp(at);
        return at;
      });
  bestValue = std::sqrt(b);
  return status;
}

bool odGeExtrusionSilhouettes(const OdGeSurfaceImpl& surface, const OdGeVector3d& direction,
                              const OdGeInterval& uDomain, const OdGeInterval& vDomain, const OdGeTolerance& tol,
                              OdGeSilhouetteSink& sink) {
  OdGeVector3d d;
  if (!unitOf(direction, d)) return false;
  OdGeInterval env[2];
  surface.getEnvelope(env[0], env[1]);
  OdGeVector3d e;
  OdGePoint3d origin;
  OdGeCurve3d* rawProfile = nullptr;
  bool inPlane = true;
  const int code = odGeRecognizeExtrusion(surface, env[0], env[1], e, origin, &rawProfile, inPlane, tol);
  const std::unique_ptr<OdGeCurve3d> profile(rawProfile);
  if (code == kOdGeExtrusionPlanar) return true;
  if (code != kOdGeExtrusionAlongU && code != kOdGeExtrusionAlongV) return false;
  const OdGeTolerance& deflt = odGeGlobalTolerance;
  if (e.isCodirectionalTo(d, deflt)) return true;
  const auto* profileImpl = profile ? dynamic_cast<const OdGeCurve3dImpl*>(profile->impl()) : nullptr;
  if (!profileImpl) return false;
  OdGePlane plane;
  if (!profile->isPlanar(plane, tol)) return false;
  const OdGeVector3d n = plane.normal();
  if (n.isParallelTo(d, deflt)) return true;
  if (!n.isParallelTo(e, deflt)) return false;
  const OdGeVector3d u = d - n * d.dotProduct(n);

  OdGeSilhouetteFunctions::RangeArray ranges;
  OdGeSilhouetteFunctions::parallelTangentRanges(ranges, *profileImpl, u, tol.vectorTolerance());

  // The extent of the surface along the extrusion over the domain.
  const bool alongU = code == kOdGeExtrusionAlongU;
  const OdGePoint3d base = surface.evalPoint(OdGePoint2d(uDomain.lowerBound(), vDomain.lowerBound()));
  const OdGePoint3d top = alongU ? surface.evalPoint(OdGePoint2d(uDomain.upperBound(), vDomain.lowerBound()))
                                 : surface.evalPoint(OdGePoint2d(uDomain.lowerBound(), vDomain.upperBound()));
  const OdGeVector3d E = top - base;

  // The profile in the surface's parameter space, with the profile's own
  // parameter, for the tangency function. Without it the ranges are scanned.
  OdGeInterval profileRange;
  profile->getInterval(profileRange);
  OdGeCurve2d* rawUv = nullptr;
  OdGeInterval uvRange;
  try {
    // The projection takes a public surface: one over a copy of the surface.
    const std::unique_ptr<OdGeSurface> held(odGeWrapSurface(surface.copy()));
    const OdGeTolerance ptol(tol.pointTolerance(), tol.pointTolerance());
    if (!held ||
        !odGeProjectCurveOnSurface(*profile, profileRange, *held, rawUv, uvRange, ptol, kOdGeProjSameParametrization)) {
      delete rawUv;
      rawUv = nullptr;
    }
  } catch (const OdError&) {
    delete rawUv;
    rawUv = nullptr;
  }
  const std::unique_ptr<OdGeCurve2d> uvCurve(rawUv);
  const auto* uvImpl = uvCurve ? dynamic_cast<const OdGeCurve2dImpl*>(uvCurve->impl()) : nullptr;

  // A closed profile reports its seam at both ends: one line there.
  std::vector<OdGePoint3d> recorded;
  for (const OdGeInterval& range : ranges) {
    OdGeEdgeSilhouetteFunction function;
    function.init(&surface, uvImpl, u, OdGeVector2d(0.0, 0.0), range);
    double t = 0.0;
    if (!tangencyParameter(*profileImpl, uvImpl ? &function : nullptr, range, u, tol, t)) continue;
    const OdGePoint3d p = profileImpl->evalPoint(t);
    if (std::any_of(recorded.begin(), recorded.end(),
                    [&](const OdGePoint3d& q) { return q.distanceTo(p) <= tol.pointTolerance(); }))
      continue;
    recorded.push_back(p);
    sink.addSegment(p - E * 3.0, p + E * 3.0);
  }
  return true;
}

bool odGeCurveSilhouettes(const OdGeCurve3d& curve, const OdGeVector3d& direction, const OdGeTolerance& tol,
                          bool& endOn) {
  endOn = false;
  OdGeVector3d d;
  if (!unitOf(direction, d)) return false;
  const int kind = curve.type();
  if (kind != OdGe::kLine3d && kind != OdGe::kLinearEnt3d && kind != OdGe::kLineSeg3d) return false;
  const auto* line = dynamic_cast<const OdGeLinearEnt3dImpl*>(curve.impl());
  if (line == nullptr) return false;
  OdGePoint3d point;
  OdGeVector3d along;
  line->getPointAndVector(point, along);
  endOn = parallel(along, d, tol.vectorTolerance());
  return true;
}

bool odGeSurfaceSilhouettes(const OdGeSurfaceImpl& surface, const OdGeAnalyticSurfaceData* analytic,
                            const OdGeVector3d& direction, const OdGeInterval& uDomain, const OdGeInterval& vDomain,
                            const OdGeTolerance& tol, OdGeSilhouetteSink& sink) {
  OdGeVector3d d;
  if (!unitOf(direction, d)) return false;
  // The closed forms read the description given, else the surface's own
  // (for the analytic kinds); its kind decides.
  const OdGeSurfaceImplAccess access(surface);
  OdGeAnalyticSurfaceData own;
  if (!analytic && odGeAnalyticSurfaceDataOf(surface, &access, own)) analytic = &own;
  const int kind = analytic ? analytic->kind : surface.type();
  if (analytic) {
    switch (kind) {
      case OdGe::kBoundedPlane:
      case OdGe::kPlanarEnt:
      case OdGe::kPlane:
      case OdGe::kSphere:
      case OdGe::kCylinder:
      case OdGe::kTorus:
      case OdGe::kCone:
        if (odGeAnalyticSilhouettes(*analytic, d, uDomain, tol, sink)) return true;
        break;
      default:
        break;
    }
  }
  if (odGeExtrusionSilhouettes(surface, d, uDomain, vDomain, tol, sink)) return true;
  if (odGeRevolutionSilhouettes(surface, d, tol, sink)) return true;
  if (analytic && kind == OdGe::kEllipCone) return odGeAnalyticSilhouettes(*analytic, d, uDomain, tol, sink);
  return false;
}

bool odGeAnalyticSurfaceDataOf(const OdGeSurfaceImpl& surface, const OdGeSurfaceAccess* access,
                               OdGeAnalyticSurfaceData& data) {
  data = OdGeAnalyticSurfaceData();
  data.kind = surface.type();
  data.surface = access;
  switch (surface.type()) {
    case OdGe::kPlane:
    case OdGe::kBoundedPlane:
      return true;
    case OdGe::kSphere: {
      const auto& s = static_cast<const OdGeSphereImpl&>(surface);
      data.centre = s.center();
      data.axis = s.northAxis();
      data.refAxis = s.refAxis();
      data.radius = s.radius();
      return true;
    }
    case OdGe::kTorus: {
      const auto& t = static_cast<const OdGeTorusImpl&>(surface);
      data.centre = t.center();
      data.axis = t.axisOfSymmetry();
      data.refAxis = t.refAxis();
      data.radius = t.minorRadius();
      data.majorRadius = t.majorRadius();
      return true;
    }
    case OdGe::kCylinder: {
      const auto& c = static_cast<const OdGeCylinderImpl&>(surface);
      data.centre = c.origin();
      data.axis = c.axisOfSymmetry();
      data.refAxis = c.refAxis();
      data.radius = c.radius();
      return true;
    }
    case OdGe::kCone:
    case OdGe::kEllipCone: {
      // The half angle with the cosine made non-negative, so that the sine
      // says whether the sections grow along the axis.
      const auto& c = static_cast<const OdGeConeBaseImpl&>(surface);
      double cosine = 0.0, sine = 0.0;
      c.getHalfAngleSigned(cosine, sine);
      data.centre = c.baseCenter();
      data.axis = c.axisOfSymmetry();
      data.refAxis = c.refAxis();
      data.radius = c.baseRadius();
      data.cosAngle = std::fabs(cosine);
      data.sinAngle = cosine < 0.0 ? -sine : sine;
      if (surface.type() == OdGe::kEllipCone) {
        const auto& e = static_cast<const OdGeEllipConeImpl&>(surface);
        data.majorRadius = e.majorRadius();
        data.minorRadius = e.minorRadius();
      }
      return true;
    }
    default:
      data.kind = surface.type();
      return false;
  }
}
