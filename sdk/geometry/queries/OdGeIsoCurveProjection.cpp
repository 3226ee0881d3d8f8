// Projection of curves that follow parameter lines.
#include "sdk/geometry/queries/internal/OdGeIsoCurveProjection.h"

#include <cmath>

#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/entities/common/internal/OdGePeriodicUtils.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImplAccess.h"
#include "sdk/geometry/base/OdGeVector3d.h"
#include "sdk/geometry/queries/internal/OdGeParamWithOptions.h"

namespace {

constexpr double kPi = 3.141592653589793;

double& coord(OdGePoint2d& p, int d) {
  return d == 0 ? p.x : p.y;
}
double coord(const OdGePoint2d& p, int d) {
  return d == 0 ? p.x : p.y;
}

double angleBetween(const OdGeVector3d& a, const OdGeVector3d& b) {
  return std::atan2(a.crossProduct(b).length(), a.dotProduct(b));
}

}  // namespace

bool odGeProjectIsoparametricCurve(const OdGeSurfaceImpl& surface, const OdGeCurve3d& curve,
                                   const OdGeInterval& envelopeU, const OdGeInterval& envelopeV,
                                   const OdGeInterval& range, OdGeIsoCurveImage& image, OdGeInterval& range2d,
                                   const OdGeTolerance& tol, int sampleCount) {
  if (!range.isBounded() || !envelopeU.isBounded() || !envelopeV.isBounded()) return false;
  const double lower = range.lowerBound(), upper = range.upperBound();
  if (!(upper > lower)) return false;
  const double tolP = tol.pointTolerance(), tolV = tol.vectorTolerance();
  const OdGeSurfaceImplAccess access(surface);

  // The varying parameter from the tangent at the middle.
  const double mid = 0.5 * (lower + upper);
  OdGeVector3dArray derivs;
  const OdGePoint3d pm = curve.evalPoint(mid, 1, derivs);
  if (derivs.isEmpty()) return false;
  const OdGeVector3d tangent = derivs[0];
  const OdGePoint2d uvm = surface.paramOf(nullptr, pm, tol);
  OdGeVector3d su, sv;
  access.evaluate(uvm, &su, &sv);
  int varying = -1;
  double sense = 0.0;
  const OdGeVector3d* d[2] = {&su, &sv};
  const double tangentLength = tangent.length();
  for (int k = 0; k < 2 && varying < 0; ++k) {
    if (!(d[k]->length() > 0.0) || !(tangentLength > 0.0)) continue;
    const double a = angleBetween(*d[k], tangent);
    if (a < tolV) {
      varying = k;
      sense = 1.0;
    } else if (std::fabs(a - kPi) <= tolV) {
      varying = k;
      sense = -1.0;
    }
  }
  if (varying < 0) return false;
  const int fixed = 1 - varying;

  double period[2] = {0.0, 0.0};
  for (int k = 0; k < 2; ++k) {
    double p = 0.0;
    if (odGeSurfacePeriodIn(k == 0, &access, tolP, &p) && p > 0.0 && std::isfinite(p)) period[k] = p;
  }

  OdGeSurfacePoles poles;
  odGeSurfacePolesExamine(surface, poles);
  OdGePoint2d ends[2];
  OdGePoint3d endPoints[2];
  for (int e = 0; e < 2; ++e) {
    const double t = e == 0 ? lower : upper;
    endPoints[e] = curve.evalPoint(t);
    OdGePoint2d uv = surface.paramOf(nullptr, endPoints[e], tol);
    if (!std::isfinite(uv.x) || !std::isfinite(uv.y)) return false;
    // At a pole of the varying direction the fixed coordinate means nothing.
    const int bits = odGeSurfacePolesTest(surface, poles, uv, tolP, 1 << varying);
    if (bits & (0xF << (4 * varying))) {
      coord(uv, fixed) = coord(uvm, fixed);
    } else {
      if (period[fixed] > 0.0)
        coord(uv, fixed) = odGeReduceToPeriod(coord(uv, fixed), coord(uvm, fixed), period[fixed]);
      OdGePoint2d onLine = uvm;
      coord(onLine, varying) = coord(uv, varying);
      if (!(surface.evalPoint(onLine).distanceTo(endPoints[e]) <= tolP)) return false;
    }
    if (period[varying] > 0.0) {
      const double T = period[varying];
      double& x = coord(uv, varying);
      x = odGeReduceToPeriod(x, coord(uvm, varying), T);
      const double m = coord(uvm, varying);
      if (e == 0 && ((sense > 0 && x > m) || (sense < 0 && x < m))) x += sense > 0 ? -T : T;
      if (e == 1 && ((sense > 0 && x < m) || (sense < 0 && x > m))) x += sense > 0 ? T : -T;
    }
    ends[e] = uv;
  }

  // A closed curve must run over a good part of the varying range.
  if (endPoints[0].distanceTo(endPoints[1]) <= tolP) {
    const OdGeInterval& r = varying == 0 ? envelopeU : envelopeV;
    const double length = r.upperBound() - r.lowerBound();
    if (!(std::fabs(coord(ends[1], varying) - coord(ends[0], varying)) >= 0.1 * length - 1e-10)) return false;
  }

  OdGeIsoCurveImage result;
  result.start = ends[0];
  result.end = ends[1];
  result.lower = lower;
  result.upper = upper;

  // The image must stay on the curve.
  const int n = sampleCount > 0 ? sampleCount : 1;
  const OdGeTolerance check(tolP, tolP);
  OdGeParamOptions options;
  options.range = &range;
  for (int k = 0; k < n; ++k) {
    const double t = n == 1 ? mid : lower + (upper - lower) * k / (n - 1);
    const OdGePoint3d s = surface.evalPoint(result.pointAt(t));
    const double c = odGeCurve3dParamWithOptions(curve, s, check, options);
    if (!(curve.evalPoint(c).distanceTo(s) <= tolP)) return false;
  }
  image = result;
  range2d = range;
  return true;
}

bool odGePointNearLine(const OdGePoint3d& point, const OdGePoint3d& linePoint, const OdGeVector3d& direction,
                       double distance) {
  const OdGeVector3d w = point - linePoint;
  const double len = direction.length();
  if (!(len > distance)) return w.length() <= distance;
  return w.crossProduct(direction).length() / len <= distance;
}
