// Periodic parameter helpers.
#include "sdk/geometry/entities/common/internal/OdGePeriodicUtils.h"

#include <algorithm>
#include <cmath>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/internal/OdGeCodedError.h"
#include "sdk/geometry/entities/curves2d/OdGeCurve2d.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeCurve2dImpl.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCurve3dImpl.h"
#include "sdk/geometry/entities/curves2d/OdGeNurbCurve2d.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeNurbCurve2dImpl.h"

namespace {

OdGeInterval boundedInterval(double lower, double upper) {
  OdGeInterval r(lower, upper);
  r.setTolerance(1e-12);
  return r;
}

double rangeLengthOrMinusOne(const OdGeInterval& i) {
  return i.isBounded() ? i.upperBound() - i.lowerBound() : -1.0;
}

// The default interval: as a fresh one (both flags clear, bounds 0).
bool isDefaultInterval(const OdGeInterval& i) {
  return !i.isBoundedBelow() && !i.isBoundedAbove() && std::fabs(i.lowerBound()) <= 1e-10 &&
         std::fabs(i.upperBound()) <= 1e-10;
}

}  // namespace

double odGeReduceToPeriod(double value, double centre, double period) {
  if (!(period > 1e-50)) odGeThrowCodedError(eGeneralModelingFailure, "Period must be positive");
  const double low = centre - period * 0.5;
  const double high = centre + period * 0.5;
  if (value >= low && high > value) return value;
  if (!std::isfinite(value) || !std::isfinite(centre) || !std::isfinite(period)) return value;
  const double k = std::floor((value - low) / period);
  double v = value - k * period;
  if (v >= high) {
    v -= period;
  } else if (low > v) {
    v += period;
  }
  // Precision lost (the value is so far from the centre that a period is
  // below its rounding): leave it as it is.
  if (!(v >= low && high > v)) return value;
  return v;
}

double odGeReduceToRange(double value, double lower, double upper) {
  return odGeReduceToPeriod(value, (lower + upper) * 0.5, upper - lower);
}

double odGeReduceAroundRange(double value, double lower, double upper, double period) {
  return odGeReduceToPeriod(value, (lower + upper) * 0.5, period);
}

bool odGePeriodShiftRange(const double a[2], const double b[2], double period, double tol, int& kMin, int& kMax) {
  if (!(period > 0.0)) {
    kMin = kMax = 0;
    return std::max(a[0], b[0]) - std::min(a[1], b[1]) <= tol;
  }
  const double lo = std::ceil((b[0] - a[1] - tol) / period);
  const double hi = std::floor((b[1] - a[0] + tol) / period);
  // Shifts are counted in int; more than 64 of them means a range far longer
  // than the period or far away, which no caller loops over.
  constexpr double kLimit = 1 << 30;
  kMin = static_cast<int>(std::clamp(std::isnan(lo) ? 0.0 : lo, -kLimit, kLimit));
  kMax = static_cast<int>(std::clamp(std::isnan(hi) ? -1.0 : hi, -kLimit, kLimit));
  if (std::isnan(lo) || std::isnan(hi)) return false;
  if (hi - lo >= 64.0) return false;
  return kMax >= kMin;
}

bool odGeSurfacePeriodIn(bool inU, const OdGeSurfaceAccess* surface, double tol, double* period) {
  if (!surface) return false;
  double p = 0.0;
  bool periodic = false;
  switch (surface->type()) {
    case OdGe::kPlane:
    case OdGe::kBoundedPlane:
    case OdGe::kPlanarEnt:
      return false;
    case OdGe::kSphere:
    case OdGe::kCylinder:
    case OdGe::kCone:
    case OdGe::kEllipCylinder:
    case OdGe::kEllipCone:
      periodic = !inU;
      p = kOdGe2Pi;
      break;
    case OdGe::kTorus: {
      p = kOdGe2Pi;
      if (!inU) {
        periodic = true;
      } else {
        double major = 0.0, minor = 0.0;
        periodic = surface->torusRadii(major, minor) && major > 0.0 && major > std::fabs(minor) - tol;
      }
      break;
    }
    case OdGe::kOffsetSurface: {
      double dist = 0.0;
      const OdGeSurfaceAccess* base = surface->offsetBase(dist);
      if (!base) return false;
      double major = 0.0, minor = 0.0;
      if (base->type() == OdGe::kTorus && base->torusRadii(major, minor)) {
        p = kOdGe2Pi;
        if (!inU) {
          periodic = true;
        } else {
          const double s = minor >= 0.0 ? 1.0 : -1.0;
          const double r = std::fabs(minor) + s * dist;
          periodic = major >= std::fabs(r) + tol;
        }
        break;
      }
      return odGeSurfacePeriodIn(inU, base, tol, period);
    }
    case OdGe::kRevolvedSurface:
      // Around the axis the period is a full turn whenever the angle range
      // closes; along the profile the generic rule below applies.
      if (!inU) {
        periodic = surface->isClosedInV(OdGeTolerance(1e-10, tol));
        p = kOdGe2Pi;
        break;
      }
      [[fallthrough]];
    default: {
      const OdGeTolerance t(1e-10, tol);
      periodic = inU ? surface->isClosedInU(t) : surface->isClosedInV(t);
      if (periodic) {
        OdGeInterval u, v;
        surface->getEnvelope(u, v);
        p = rangeLengthOrMinusOne(inU ? u : v);
      }
      break;
    }
    case kOdGeRuledSurfaceKind:
      if (!inU) return false;
      periodic = surface->isClosedInU(OdGeTolerance(1e-10, tol));
      p = 1.0;
      break;
  }
  if (periodic && period) *period = p;
  return periodic;
}

bool odGeIsSurfaceClosedIn(bool inU, const OdGeSurfaceAccess* surface, double tol) {
  if (!surface) return false;
  const OdGeTolerance t(1e-10, tol);
  return inU ? surface->isClosedInU(t) : surface->isClosedInV(t);
}

OdGePoint2d& odGeReduceUvToEnvelope(OdGePoint2d& out, const OdGePoint2d& uv, const OdGeSurfaceAccess* surface,
                                    double tol) {
  out = uv;
  if (!surface) return out;
  OdGeInterval range[2];
  surface->getEnvelope(range[0], range[1]);
  if (!range[0].isBounded() || !range[1].isBounded()) return out;
  for (int i = 0; i < 2; ++i) {
    const double centre = range[i].upperBound() * 0.5 + range[i].lowerBound() * 0.5;
    double period = 0.0;
    if (odGeSurfacePeriodIn(i == 0, surface, tol, &period)) out[i] = odGeReduceToPeriod(out[i], centre, period);
  }
  return out;
}

OdGePoint2d& odGeReduceUvNearPoint(OdGePoint2d& out, const OdGePoint2d& uv, const OdGePoint2d& ref,
                                   const OdGeSurfaceAccess* surface, double tol) {
  out = uv;
  for (int i = 0; i < 2; ++i) {
    double period = 0.0;
    if (odGeSurfacePeriodIn(i == 0, surface, tol, &period)) out[i] = odGeReduceToPeriod(out[i], ref[i], period);
  }
  return out;
}

bool odGeFitIntervalToPeriod(const OdGeInterval& range, double period, const OdGeInterval& requested,
                             OdGeInterval& out) {
  // Unbounded ends: a request open on either side covers every period, and a
  // range open on either side takes any request (cut to one period).
  if (!requested.isBounded()) {
    if (range.isBounded())
      out = boundedInterval(range.lowerBound(), std::min(range.upperBound(), range.lowerBound() + period));
    else
      out = range;
    return true;
  }
  const OdGeInterval b1 =
      boundedInterval(requested.lowerBound(), std::min(requested.upperBound(), requested.lowerBound() + period));
  if (!range.isBounded()) {
    out = b1;
    return true;
  }
  const OdGeInterval r1 =
      boundedInterval(range.lowerBound(), std::min(range.upperBound(), range.lowerBound() + period));
  if (rangeLengthOrMinusOne(range) >= period - range.tolerance()) {
    out = b1;
    return true;
  }
  if (rangeLengthOrMinusOne(requested) >= period - range.tolerance()) {
    out = r1;
    return true;
  }
  const double midR = (r1.upperBound() + range.lowerBound()) * 0.5;
  const double half = (b1.upperBound() - requested.lowerBound()) * 0.5;
  const double midB = (requested.lowerBound() + b1.upperBound()) * 0.5;
  const double m = odGeReduceToPeriod(midB, midR, period);
  const OdGeInterval b2 = boundedInterval(m - half, m + half);
  OdGeInterval meet;
  if (!r1.boundedIntersectWith(b2, meet)) return false;
  meet.setTolerance(1e-12);
  const double shift = midR > m ? period : -period;
  const OdGeInterval b3 = boundedInterval(b2.lowerBound() + shift, b2.upperBound() + shift);
  OdGeInterval other;
  out = r1.boundedIntersectWith(b3, other) ? r1 : meet;
  return true;
}

namespace {

void envelopeOf(const OdGeSurfaceAccess* surface, OdGeInterval env[2]) {
  env[0] = OdGeInterval();
  env[1] = OdGeInterval();
  if (surface) surface->getEnvelope(env[0], env[1]);
  for (int i = 0; i < 2; ++i) {
    if (env[i].isBounded() && env[i].lowerBound() > env[i].upperBound()) {
      const double lo = env[i].upperBound(), hi = env[i].lowerBound();
      env[i].set(lo, hi);
    }
  }
}

}  // namespace

OdGeUvBox& odGePeriodicUvBox(OdGeUvBox& out, const OdGeSurfaceAccess* surface, const OdGeUvBox& box, double periodU,
                             double periodV) {
  OdGeInterval env[2];
  envelopeOf(surface, env);
  out = box;
  if (isDefaultInterval(out.intervals[0]) && isDefaultInterval(out.intervals[1])) {
    out.intervals[0] = env[0];
    out.intervals[1] = env[1];
  }
  OdGeInterval fitted;
  if (!odGeFitIntervalToPeriod(env[0], periodU, out.intervals[0], fitted)) throw OdError(eInvalidInput);
  out.intervals[0] = fitted;
  if (!odGeFitIntervalToPeriod(env[1], periodV, out.intervals[1], fitted)) throw OdError(eInvalidInput);
  out.intervals[1] = fitted;
  return out;
}

OdGeUvBox& odGePeriodicUvBoxInV(OdGeUvBox& out, const OdGeSurfaceAccess* surface, const OdGeUvBox& box,
                                double periodV) {
  OdGeInterval env[2];
  envelopeOf(surface, env);
  out = box;
  if (isDefaultInterval(out.intervals[0]) && isDefaultInterval(out.intervals[1])) {
    out.intervals[0] = env[0];
    out.intervals[1] = env[1];
  }
  OdGeInterval fitted;
  if (!env[0].intersectWith(out.intervals[0], fitted)) throw OdError(eInvalidInput);
  out.intervals[0] = fitted;
  if (!odGeFitIntervalToPeriod(env[1], periodV, out.intervals[1], fitted)) throw OdError(eInvalidInput);
  out.intervals[1] = fitted;
  return out;
}

namespace {

// Periodicity decided by the entity kind alone: arcs and ellipses repeat every
// full turn, straight curves never; every other kind (-1) asks the curve.
int periodOfKind(OdGe::EntityKind kind) {
  switch (kind) {
    case OdGe::kCircArc3d:
    case OdGe::kEllipArc3d:
    case OdGe::kCircArc2d:
    case OdGe::kEllipArc2d:
      return 1;
    case OdGe::kLine3d:
    case OdGe::kLinearEnt3d:
    case OdGe::kLineSeg3d:
    case OdGe::kRay3d:
    case OdGe::kLine2d:
    case OdGe::kLinearEnt2d:
    case OdGe::kLineSeg2d:
    case OdGe::kRay2d:
      return 0;
    default:
      return -1;
  }
}

// The curve's own periodicity test, reporting the period when asked for.
template <class Curve>
bool askPeriodic(const Curve& curve, double* period) {
  double p = 0.0;
  const bool periodic = curve.isPeriodic(p);
  if (periodic && period) *period = p;
  return periodic;
}

// The kind table first, then the curve's own test.
template <class Curve>
bool curvePeriod(const Curve& curve, double* period) {
  switch (periodOfKind(curve.type())) {
    case 1:
      if (period) *period = kOdGe2Pi;
      return true;
    case 0:
      return false;
    default:
      return askPeriodic(curve, period);
  }
}

}  // namespace

bool odGeCurvePeriod3d(const OdGeCurve3dImpl* curve, double* period) {
  return curve && curvePeriod(*curve, period);
}

bool odGeCurvePeriod3d(const OdGeCurve3d* curve, double* period) {
  return curve && curve->impl() && curvePeriod(*curve, period);
}

bool odGeCurvePeriod2d(const OdGeCurve2dImpl* curve, double* period) {
  return curve && curvePeriod(*curve, period);
}

bool odGeCurvePeriod2d(const OdGeCurve2d* curve, double* period) {
  if (!curve || !curve->impl()) return false;
  // A 2d NURBS curve answers through the 3d definition it keeps (its public
  // holder has no periodicity test of its own); other curves through the
  // public curve's own test.
  if (periodOfKind(curve->type()) < 0)
    if (const OdGeNurbCurve2dImpl* nurbs = odGeNurbCurve2dData(*curve)) return askPeriodic(nurbs->carrier(), period);
  return curvePeriod(*curve, period);
}
