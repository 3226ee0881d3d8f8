#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"

#include <algorithm>
#include <cmath>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/common/internal/OdGeClosestPointSearch.h"

namespace {

// The surface whose own pole report the examination is asking for: a class of
// an analytic kind that keeps the generic getPoles must not examine itself
// again from there.
thread_local const OdGeSurfaceImpl* t_examining = nullptr;
// Set when that surface turned out to have no report of its own: its poles are
// then left to sampling.
thread_local bool t_noOwnReport = false;

}  // namespace

OdGeEntity3dImpl* OdGeSurfaceImpl::copy() const {
  reportNotImplemented("OdGeSurfaceImpl::copy");
  return nullptr;
}

bool OdGeSurfaceImpl::isOn(const OdGeEntity3d* owner, const OdGePoint3d& point, const OdGeTolerance& tol) const {
  OdGePoint2d uv;
  return isOnWithParam(owner, point, uv, tol);
}

bool OdGeSurfaceImpl::isLeftHanded() const {
  return odGeSurfaceOrientationTest(*this);
}

OdGePoint2d OdGeSurfaceImpl::paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point, const OdGeUvBox* box,
                                     const OdGeTolerance& tol) const {
  if (!box) return paramOf(owner, point, tol);
  return odGeSurfaceParamOf(*this, point, box, tol);
}

OdGePoint2d OdGeSurfaceImpl::paramOf(const OdGeEntity3d*, const OdGePoint3d& point, const OdGeTolerance& tol) const {
  return odGeSurfaceParamOf(*this, point, nullptr, tol);
}

bool OdGeSurfaceImpl::isInsideEnvelope(const OdGePoint2d& uv, const OdGeTolerance& tol) const {
  OdGeInterval iu, iv;
  getEnvelope(iu, iv);
  OdGePoint2d c = uv;
  if (iu.isBoundedBelow() && c.x < iu.lowerBound()) c.x = iu.lowerBound();
  if (iu.isBoundedAbove() && c.x > iu.upperBound()) c.x = iu.upperBound();
  if (iv.isBoundedBelow() && c.y < iv.lowerBound()) c.y = iv.lowerBound();
  if (iv.isBoundedAbove() && c.y > iv.upperBound()) c.y = iv.upperBound();
  if (c.x == uv.x && c.y == uv.y) return true;
  return evalPoint(uv).isEqualTo(evalPoint(c), tol);
}

bool OdGeSurfaceImpl::isOnWithParam(const OdGeEntity3d* owner, const OdGePoint3d& point, OdGePoint2d& uv,
                                    const OdGeTolerance& tol) const {
  (void)owner;
  return odGeSurfaceIsOnWithParam(*this, point, uv, nullptr, tol) && isInsideEnvelope(uv, tol);
}

OdGePoint3d OdGeSurfaceImpl::closestPointTo(const OdGeEntity3d* owner, const OdGePoint3d& point,
                                            const OdGeTolerance& tol) const {
  OdGePoint2d uv;
  return closestPointTo(owner, point, uv, nullptr, tol);
}

OdGePoint3d OdGeSurfaceImpl::closestPointTo(const OdGeEntity3d*, const OdGePoint3d& point, OdGePoint2d& uv,
                                            const OdGeUvBox* box, const OdGeTolerance& tol) const {
  return odGeSurfaceClosestPoint(*this, point, uv, box, false, tol);
}

double OdGeSurfaceImpl::distanceTo(const OdGeEntity3d* owner, const OdGePoint3d& point,
                                   const OdGeTolerance& tol) const {
  return point.distanceTo(closestPointTo(owner, point, tol));
}

void OdGeSurfaceImpl::getEnvelope(OdGeInterval&, OdGeInterval&) const {
  reportNotImplemented("OdGeSurfaceImpl::getEnvelope");
}

bool OdGeSurfaceImpl::isClosedInU(const OdGeTolerance&) const {
  reportNotImplemented("OdGeSurfaceImpl::isClosedInU");
  return false;
}

bool OdGeSurfaceImpl::isClosedInV(const OdGeTolerance&) const {
  reportNotImplemented("OdGeSurfaceImpl::isClosedInV");
  return false;
}

OdGePoint3d OdGeSurfaceImpl::evalPoint(const OdGePoint2d& uv, int n, OdGeVector3dArray& derivs,
                                       OdGeVector3d& normal) const {
  derivs.clear();
  const int m = std::clamp(n, 0, 2);
  OdGeVector3d grid[9];
  OdGeVector3d nrm;
  evaluate(uv, m, grid, &nrm);
  const int s = m + 1;
  if (n == 1) {
    derivs.append(grid[1 * s + 0]);
    derivs.append(grid[0 * s + 1]);
  } else if (n == 2) {
    derivs.append(grid[1 * s + 0]);
    derivs.append(grid[2 * s + 0]);
    derivs.append(grid[0 * s + 1]);
    derivs.append(grid[0 * s + 2]);
    derivs.append(grid[1 * s + 1]);
  }
  normal = nrm;
  return OdGePoint3d::kOrigin + grid[0];
}

OdGePoint3d OdGeSurfaceImpl::evalPoint(const OdGePoint2d& uv, int n, OdGeVector3dArray& derivs) const {
  OdGeVector3d normal;
  return evalPoint(uv, n, derivs, normal);
}

OdGePoint3d OdGeSurfaceImpl::evalPoint(const OdGePoint2d& uv) const {
  OdGeVector3d grid[1];
  evaluate(uv, 0, grid, nullptr);
  return OdGePoint3d::kOrigin + grid[0];
}

void OdGeSurfaceImpl::evaluate(const OdGePoint2d&, int, OdGeVector3d*, OdGeVector3d*) const {
  reportNotImplemented("OdGeSurfaceImpl::evaluate");
}

OdGeExtents3d OdGeSurfaceImpl::getGeomExtents(const OdGeUvBox& box, const OdGeMatrix3d* matrix) const {
  OdGeUvBox env;
  getEnvelope(env.intervals[0], env.intervals[1]);
  OdGeUvBox region;
  OdGeExtents3d ext;
  if (!box.boundedIntersectWith(env, region)) return ext;
  OdGeMatrix3d inv;
  if (matrix && !matrix->inverseWithTolerance(inv, 0.0)) return ext;
  const double u0 = region.intervals[0].lowerBound(), u1 = region.intervals[0].upperBound();
  const double v0 = region.intervals[1].lowerBound(), v1 = region.intervals[1].upperBound();
  for (int i = 0; i <= 10; ++i) {
    for (int j = 0; j <= 10; ++j) {
      OdGePoint3d p = evalPoint(OdGePoint2d(u0 + (u1 - u0) * i / 10.0, v0 + (v1 - v0) * j / 10.0));
      if (matrix) p.transformBy(inv);
      ext.addPoint(p);
    }
  }
  return ext;
}

bool OdGeSurfaceImpl::project(const OdGeEntity3d* owner, const OdGePoint3d& point, OdGePoint3d& projected,
                              const OdGeTolerance& tol) const {
  projected = evalPoint(paramOf(owner, point, tol));
  return true;
}

bool OdGeSurfaceImpl::setEnvelope(const OdGeInterval&, const OdGeInterval&) {
  reportNotImplemented("OdGeSurfaceImpl::setEnvelope");
  return false;
}

bool OdGeSurfaceImpl::getPoles(const OdGeEntity3d*, OdGeDoubleArray* uParams, OdGeDoubleArray* vParams,
                               OdGePoint3dArray* uPoints, OdGePoint3dArray* vPoints, double tol) const {
  if (t_examining == this) {
    t_noOwnReport = true;
    return false;
  }
  OdGeInterval iu, iv;
  getEnvelope(iu, iv);
  OdGeSurfacePoles poles;
  odGeSurfacePolesExamine(*this, poles);
  if (iu.isBounded() && iv.isBounded()) {
    odGeSurfacePolesTest(*this, poles, OdGePoint2d(iu.lowerBound(), iv.lowerBound()), tol, 3);
    odGeSurfacePolesTest(*this, poles, OdGePoint2d(iu.upperBound(), iv.upperBound()), tol, 3);
  }
  if (poles.uCount == 0 && poles.vCount == 0) return false;
  for (int i = 0; i < poles.uCount; ++i) {
    if (uParams) uParams->append(poles.uPoles[i].parameter);
    if (uPoints) uPoints->append(poles.uPoles[i].point);
  }
  for (int i = 0; i < poles.vCount; ++i) {
    if (vParams) vParams->append(poles.vPoles[i].parameter);
    if (vPoints) vPoints->append(poles.vPoles[i].point);
  }
  return true;
}

OdGeCurve3d* OdGeSurfaceImpl::makeIsoCurve(bool, double, const OdGeInterval&) const {
  reportNotImplemented("OdGeSurfaceImpl::makeIsoCurve");
  return nullptr;
}

void odGeSurfacePolesExamine(const OdGeSurfaceImpl& surface, OdGeSurfacePoles& poles) {
  poles.uCount = poles.vCount = 0;
  poles.complete = false;
  switch (surface.type()) {
    case OdGe::kBoundedPlane:
    case OdGe::kPlane:
    case OdGe::kSphere:
    case OdGe::kCylinder:
    case OdGe::kTorus:
    case OdGe::kCone:
    case OdGe::kEllipCone:
    case OdGe::kEllipCylinder: {
      OdGeDoubleArray up, vp;
      OdGePoint3dArray upt, vpt;
      const OdGeSurfaceImpl* outer = t_examining;
      const bool outerFlag = t_noOwnReport;
      t_examining = &surface;
      t_noOwnReport = false;
      try {
        surface.getPoles(nullptr, &up, &vp, &upt, &vpt, 1e-13);
      } catch (...) {
        t_examining = outer;
        t_noOwnReport = outerFlag;
        throw;
      }
      const bool noOwnReport = t_noOwnReport;
      t_examining = outer;
      t_noOwnReport = outerFlag;
      if (noOwnReport) break;
      poles.uCount = std::min<int>(4, static_cast<int>(upt.size()));
      for (int j = 0; j < poles.uCount; ++j) {
        if (j >= static_cast<int>(up.size())) throw OdError_InvalidIndex();
        poles.uPoles[j] = {up[j], upt[j], 0.0};
      }
      poles.vCount = std::min<int>(4, static_cast<int>(vpt.size()));
      for (int j = 0; j < poles.vCount; ++j) {
        if (j >= static_cast<int>(vp.size())) throw OdError_InvalidIndex();
        poles.vPoles[j] = {vp[j], vpt[j], 0.0};
      }
      poles.complete = true;
      break;
    }
    default:
      break;
  }
}

int odGeSurfacePolesTest(const OdGeSurfaceImpl& surface, OdGeSurfacePoles& poles, const OdGePoint2d& uv, double t,
                         int directions) {
  if (poles.complete && poles.uCount == 0 && poles.vCount == 0) return 0;
  OdGeInterval iu, iv;
  surface.getEnvelope(iu, iv);
  const double ranges[2][2] = {
      {iv.isBoundedBelow() ? iv.lowerBound() : -1e100, iv.isBoundedAbove() ? iv.upperBound() : 1e100},
      {iu.isBoundedBelow() ? iu.lowerBound() : -1e100, iu.isBoundedAbove() ? iu.upperBound() : 1e100}};
  const OdGePoint3d P = surface.evalPoint(uv);
  int bits = 0;
  for (int i = 0; i < 2; ++i) {
    if (!(directions & (1 << i))) continue;
    int& count = i == 0 ? poles.uCount : poles.vCount;
    OdGeSurfacePole* list = i == 0 ? poles.uPoles : poles.vPoles;
    bool found = false;
    for (int j = 0; j < count && !found; ++j) {
      if (list[j].radius <= t && list[j].point.distanceTo(P) <= list[j].radius + t) {
        bits |= 1 << (j + 4 * i);
        found = true;
      }
    }
    if (found || poles.complete) continue;
    // Sample the parameter line of this direction through uv over the other
    // parameter's range.
    const double a = ranges[i][0], b = ranges[i][1];
    if (!(b > a) || !std::isfinite(b - a)) continue;
    const double own = i == 0 ? uv.x : uv.y, other = i == 0 ? uv.y : uv.x;
    auto at = [&](double s) {
      return i == 0 ? surface.evalPoint(OdGePoint2d(own, s)) : surface.evalPoint(OdGePoint2d(s, own));
    };
    double f = (other - a) / (b - a) + 0.46793;
    if (f >= 1.0) f -= 1.0;
    if (!(at((1 - f) * a + f * b).distanceTo(P) <= 2 * t)) continue;
    const double fr[5] = {0, 0.3395766778, 0.5, 0.694827501, 1};
    OdGePoint3d pts[5];
    OdGeVector3d sum;
    for (int k = 0; k < 5; ++k) {
      pts[k] = at((1 - fr[k]) * a + fr[k] * b);
      sum += pts[k] - OdGePoint3d::kOrigin;
    }
    const OdGePoint3d C = OdGePoint3d::kOrigin + sum / 5.0;
    double r = 0.0;
    for (const OdGePoint3d& q : pts) r = std::max(r, q.distanceTo(C));
    if (r <= t && count < 4) {
      list[count] = {own, C, r};
      bits |= 1 << (count + 4 * i);
      ++count;
    }
  }
  return bits;
}

bool odGeSurfaceOrientationTest(const OdGeSurfaceImpl& surface) {
  static const double fractions[5][2] = {{0.61695324047886, 0.42991253516824},
                                         {0.49538134002008, 0.458926038553608},
                                         {0.588252313691587, 0.720884815828878},
                                         {0.484376226056007, 0.720667761924444},
                                         {0.498524688421029, 0.383856774569213}};
  OdGeInterval iu, iv;
  surface.getEnvelope(iu, iv);
  double kept = 0.0, keptWeight = -1.0;
  for (const auto& f : fractions) {
    const double u = iu.isBounded() ? (1 - f[0]) * iu.lowerBound() + f[0] * iu.upperBound() : f[0];
    const double v = iv.isBounded() ? (1 - f[1]) * iv.lowerBound() + f[1] * iv.upperBound() : f[1];
    OdGeVector3dArray d;
    OdGeVector3d normal;
    surface.evalPoint(OdGePoint2d(u, v), 1, d, normal);
    OdGeVector3d c = d[0].crossProduct(d[1]);
    const double len = c.length();
    if (len > odGeGlobalTolerance.vectorTolerance()) c /= len;
    const double weight = c.lengthSqrd() * normal.lengthSqrd();
    if (keptWeight < 0.0 || weight > keptWeight) {
      kept = c.dotProduct(normal);
      keptWeight = weight;
    }
  }
  return kept < 0.0;
}
