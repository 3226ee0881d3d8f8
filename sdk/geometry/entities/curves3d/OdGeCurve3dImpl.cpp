#include "sdk/geometry/entities/curves3d/internal/OdGeCurve3dImpl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/internal/OdGeCodedError.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/base/OdGeExtents3d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"
#include "sdk/geometry/entities/common/internal/OdGeClosestPointSearch.h"

OdGeEntity3dImpl* OdGeCurve3dImpl::copy() const {
  reportNotImplemented("OdGeCurve3dImpl::copy");
  return nullptr;
}

bool OdGeCurve3dImpl::isOn(const OdGeEntity3d* owner, const OdGePoint3d& point, const OdGeTolerance& tol) const {
  return isOnCurve(owner, point, tol);
}

void OdGeCurve3dImpl::getIntervalWithEndPoints(OdGeInterval& range, OdGePoint3d& startPoint,
                                               OdGePoint3d& endPoint) const {
  getInterval(range);
  hasStartPoint(startPoint);
  hasEndPoint(endPoint);
}

void OdGeCurve3dImpl::getInterval(OdGeInterval&) const {
  reportNotImplemented("OdGeCurve3dImpl::getInterval");
}

OdGeCurve3dImpl& OdGeCurve3dImpl::reverseParam() {
  reportNotImplemented("OdGeCurve3dImpl::reverseParam");
  return *this;
}

bool OdGeCurve3dImpl::setInterval(const OdGeInterval&) {
  reportNotImplemented("OdGeCurve3dImpl::setInterval");
  return false;
}

OdGeCurve3dImpl& OdGeCurve3dImpl::setInterval() {
  reportNotImplemented("OdGeCurve3dImpl::setInterval");
  return *this;
}

OdGePoint3d OdGeCurve3dImpl::closestPointTo(const OdGeEntity3d*, const OdGePoint3d& point, double* param,
                                            const OdGeInterval* range, const OdGeTolerance& tol) const {
  double t = 0.0;
  const OdGePoint3d p = odGeCurveClosestPoint(*this, point, t, range, false, tol);
  if (param) *param = t;
  return p;
}

OdGePoint3d OdGeCurve3dImpl::closestPointTo(const OdGeEntity3d* owner, const OdGePoint3d& point,
                                            const OdGeTolerance& tol) const {
  return closestPointTo(owner, point, nullptr, nullptr, tol);
}

double OdGeCurve3dImpl::paramOf(const OdGeEntity3d*, const OdGePoint3d& point, const OdGeInterval* range,
                                const OdGeTolerance& tol) const {
  return odGeCurveParamOf(*this, point, range, tol);
}

double OdGeCurve3dImpl::paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point, const OdGeTolerance& tol) const {
  return paramOf(owner, point, nullptr, tol);
}

double OdGeCurve3dImpl::distanceTo(const OdGeEntity3d* owner, const OdGePoint3d& point,
                                   const OdGeTolerance& tol) const {
  return point.distanceTo(closestPointTo(owner, point, tol));
}

void odGeSolve2x2(double m00, double m01, double m10, double m11, double r0, double r1, double& x, double& y) {
  const double sum = m00 * m00 + m01 * m01 + m10 * m10 + m11 * m11;
  if (!(sum > 1e-40)) {
    x = y = 0.0;
    return;
  }
  const double det = m00 * m11 - m01 * m10;
  if (std::fabs(det) <= sum * 1.1102230246251565e-15) {
    x = (m00 * r0 + m10 * r1) / sum;
    y = (m01 * r0 + m11 * r1) / sum;
    return;
  }
  x = (r0 * m11 - m01 * r1) / det;
  y = (m00 * r1 - m10 * r0) / det;
}

void OdGeCurve3dImpl::getLocalClosestPoints(const OdGeCurve3dImpl& other, double& t1, double& t2,
                                            const OdGeInterval* range1, const OdGeInterval* range2,
                                            const OdGeTolerance& tol) const {
  OdGeInterval r1, r2;
  if (range1)
    r1 = *range1;
  else
    getInterval(r1);
  if (range2)
    r2 = *range2;
  else
    other.getInterval(r2);
  const double e2 = tol.pointTolerance() * tol.pointTolerance();
  int clamps = 0;
  for (int iter = 0; iter < 44; ++iter) {
    OdGeVector3d a[4], b[4];
    evaluate(t1, 2, a);
    other.evaluate(t2, 2, b);
    const OdGeVector3d d = a[0] - b[0];
    double s1 = 0.0, s2 = 0.0;
    odGeSolve2x2(a[1].dotProduct(a[1]) + d.dotProduct(a[2]), -a[1].dotProduct(b[1]), -a[1].dotProduct(b[1]),
                 b[1].dotProduct(b[1]) - d.dotProduct(b[2]), -d.dotProduct(a[1]), d.dotProduct(b[1]), s1, s2);
    auto clamp = [&clamps](double t, double& s, const OdGeInterval& r) {
      if (t + s <= r.lowerBound()) {
        s = r.lowerBound() - t;
        ++clamps;
      } else if (t + s >= r.upperBound()) {
        s = r.upperBound() - t;
        ++clamps;
      }
    };
    clamp(t1, s1, r1);
    clamp(t2, s2, r2);
    if (clamps > 4) return;
    t1 += s1;
    t2 += s2;
    const OdGePoint3d A = OdGePoint3d::kOrigin + a[0], B = OdGePoint3d::kOrigin + b[0];
    const OdGePoint3d A1 = evalPoint(t1), B1 = other.evalPoint(t2);
    if ((A - B1).lengthSqrd() < e2) return;
    if ((A - A1).lengthSqrd() < e2 && (B - B1).lengthSqrd() < e2) return;
    // Non-finite steps cannot converge: keep the last usable parameters.
    if (!std::isfinite(t1) || !std::isfinite(t2)) {
      t1 -= s1;
      t2 -= s2;
      return;
    }
  }
}

namespace {

// Closest points of a straight curve L and another curve K: keeps the grid
// search on the part of L that faces K. The parameter range of L's carrier
// line over K's axis-aligned box, widened by its own length on both sides,
// narrows L's search bounds (lo, hi). When L lies wholly beyond that range,
// the answer is L's nearer end and K's closest point to it: true, with both
// parameters set. Otherwise false (the bounds possibly narrowed).
bool linearClosestPointShortcut(const OdGeLinearEnt3dImpl& L, const OdGeCurve3dImpl& K, double& lo, double& hi,
                                double& tL, double& tK) {
  OdGeInterval kRange;
  K.getInterval(kRange);
  if (!kRange.isBounded()) return false;
  OdGeExtents3d box;
  K.getGeomExtents(box, kRange, nullptr);
  if (!box.isValidExtents()) return false;
  // The box corners in L's own parameters (the carrier line through L's base
  // point along its stored direction, so that the range and L's interval
  // are measured alike).
  const OdGePoint3d c[2] = {box.minPoint(), box.maxPoint()};
  double rLo = std::numeric_limits<double>::infinity(), rHi = -rLo;
  for (int i = 0; i < 8; ++i) {
    const OdGePoint3d corner(c[i & 1].x, c[(i >> 1) & 1].y, c[(i >> 2) & 1].z);
    const double t = L.paramOfProjection(corner, odGeGlobalTolerance);
    rLo = std::min(rLo, t);
    rHi = std::max(rHi, t);
  }
  if (!std::isfinite(rLo) || !std::isfinite(rHi)) return false;
  const double w = rHi - rLo;
  const OdGeInterval R(rLo - w, rHi + w);
  OdGeInterval own, common;
  L.getInterval(own);
  if (own.intersectWith(R, common)) {
    lo = common.isBoundedBelow() ? common.lowerBound() : lo;
    hi = common.isBoundedAbove() ? common.upperBound() : hi;
    return false;
  }
  double t;
  if (own.isBoundedBelow() && own.lowerBound() > R.upperBound())
    t = own.lowerBound();
  else if (own.isBoundedAbove() && R.lowerBound() > own.upperBound())
    t = own.upperBound();
  else
    return false;
  tL = t;
  double k = tK;
  K.closestPointTo(nullptr, L.evalPoint(t), &k, nullptr, odGeGlobalTolerance);
  tK = k;
  return true;
}

}  // namespace

void OdGeCurve3dImpl::getClosestPointToCurve(const OdGeEntity3d*, const OdGeCurve3dImpl& other, double& t1, double& t2,
                                             const OdGeTolerance& tol) const {
  // A composite partner answers itself, component by component (the roles
  // of the two parameters swapped back).
  if (other.type() == OdGe::kCompositeCrv3d && type() != OdGe::kCompositeCrv3d) {
    other.getClosestPointToCurve(nullptr, *this, t2, t1, tol);
    return;
  }
  OdGeInterval i1, i2;
  getInterval(i1);
  other.getInterval(i2);
  double lo1 = i1.isBoundedBelow() ? i1.lowerBound() : -1e21, hi1 = i1.isBoundedAbove() ? i1.upperBound() : 1e21;
  double lo2 = i2.isBoundedBelow() ? i2.lowerBound() : -1e21, hi2 = i2.isBoundedAbove() ? i2.upperBound() : 1e21;
  if (isKindOf(OdGe::kLinearEnt3d)) {
    const auto* L = dynamic_cast<const OdGeLinearEnt3dImpl*>(this);
    if (L && linearClosestPointShortcut(*L, other, lo1, hi1, t1, t2)) return;
  } else if (other.isKindOf(OdGe::kLinearEnt3d)) {
    const auto* L = dynamic_cast<const OdGeLinearEnt3dImpl*>(&other);
    if (L && linearClosestPointShortcut(*L, *this, lo2, hi2, t2, t1)) return;
  }
  const double h1 = (hi1 - lo1) / 21.0, h2 = (hi2 - lo2) / 21.0;
  double best = std::numeric_limits<double>::max();
  double g1 = lo1, g2 = lo2;
  OdGePoint3d otherPts[22];
  for (int j = 0; j < 22; ++j) otherPts[j] = other.evalPoint(std::min(lo2 + j * h2, hi2));
  for (int i = 0; i < 22; ++i) {
    const double u = std::min(lo1 + i * h1, hi1);
    const OdGePoint3d p = evalPoint(u);
    for (int j = 0; j < 22; ++j) {
      const double d = (p - otherPts[j]).lengthSqrd();
      if (d < best) {
        best = d;
        g1 = u;
        g2 = std::min(lo2 + j * h2, hi2);
      }
    }
  }
  auto window = [](const OdGeCurve3dImpl& c, double g, double lo, double hi, double h) {
    double G = lo;
    for (int k = 0; k < 22 && G < g; ++k) G = std::min(lo + (k + 1) * h, hi);
    double a = G - 2.0 * h, b = G + h;
    double period = 0.0;
    bool periodic = false;
    try {
      periodic = c.isPeriodic(period);
    } catch (const OdError& e) {
      if (e.code() != eNotImplementedYet) throw;
    }
    if (periodic) {
      if (b - a > period) b = a + period;
    } else {
      a = std::max(a, lo);
      b = std::min(b, hi);
    }
    return OdGeInterval(a, b);
  };
  const OdGeInterval w1 = window(*this, g1, lo1, hi1, h1), w2 = window(other, g2, lo2, hi2, h2);
  t1 = g1;
  t2 = g2;
  getLocalClosestPoints(other, t1, t2, &w1, &w2, tol);
  if (std::fabs(t1) >= 1e21) t1 = g1;
  if (std::fabs(t2) >= 1e21) t2 = g2;
  // Stopped at a window edge: the other curve's closest point to this one.
  if (t1 == w1.lowerBound() || t1 == w1.upperBound()) {
    double p = t2;
    other.closestPointTo(nullptr, evalPoint(t1), &p, nullptr, tol);
    t2 = p;
  }
  if (t2 == w2.lowerBound() || t2 == w2.upperBound()) {
    double p = t1;
    closestPointTo(nullptr, other.evalPoint(t2), &p, nullptr, tol);
    t1 = p;
  }
}

OdGePoint3d OdGeCurve3dImpl::closestPointToCurve(const OdGeEntity3d* owner, const OdGeCurve3dImpl& other,
                                                 OdGePoint3d& pointOnOther, const OdGeTolerance& tol) const {
  double t1 = 0.0, t2 = 0.0;
  getClosestPointToCurve(owner, other, t1, t2, tol);
  pointOnOther = other.evalPoint(t2);
  return evalPoint(t1);
}

double OdGeCurve3dImpl::distanceTo(const OdGeEntity3d* owner, const OdGeCurve3dImpl& other,
                                   const OdGeTolerance& tol) const {
  OdGePoint3d q;
  const OdGePoint3d p = closestPointToCurve(owner, other, q, tol);
  return p.distanceTo(q);
}

bool odGeClosestEndPointPair(const OdGeCurve3dImpl& c1, const OdGeCurve3dImpl& c2, OdGePoint3d& point1,
                             OdGePoint3d& point2, double& param1, double& param2, const OdGeTolerance& tol) {
  bool found = false;
  double best = std::numeric_limits<double>::max();
  const OdGeCurve3dImpl* curves[2] = {&c1, &c2};
  for (int which = 0; which < 2; ++which) {
    const OdGeCurve3dImpl& a = *curves[which];
    const OdGeCurve3dImpl& b = *curves[1 - which];
    OdGeInterval r;
    a.getInterval(r);
    for (int end = 0; end < 2; ++end) {
      const bool bounded = end == 0 ? r.isBoundedBelow() : r.isBoundedAbove();
      if (!bounded) continue;
      const double ta = end == 0 ? r.lowerBound() : r.upperBound();
      const OdGePoint3d pa = a.evalPoint(ta);
      double tb = 0.0;
      const OdGePoint3d pb = b.closestPointTo(nullptr, pa, &tb, nullptr, tol);
      const double d = (pa - pb).lengthSqrd();
      if (d < best) {
        best = d;
        found = true;
        if (which == 0) {
          point1 = pa;
          param1 = ta;
          point2 = pb;
          param2 = tb;
        } else {
          point1 = pb;
          param1 = tb;
          point2 = pa;
          param2 = ta;
        }
      }
    }
  }
  return found;
}

OdGeBoundBlock3dImpl& OdGeCurve3dImpl::orthoBoundBlockInRange(OdGeBoundBlock3dImpl& block,
                                                              const OdGeInterval& range) const {
  OdGeExtents3d ext;
  getGeomExtents(ext, range, nullptr);
  block.setFromCorners(ext.minPoint(), ext.maxPoint());
  block.swell(1e-8);
  return block;
}

OdGeBoundBlock3dImpl& OdGeCurve3dImpl::boundBlockInRange(OdGeBoundBlock3dImpl& block, const OdGeInterval& range) const {
  orthoBoundBlockInRange(block, range);
  block.setToBox(false);
  return block;
}

OdGeBoundBlock3dImpl& OdGeCurve3dImpl::orthoBoundBlock(OdGeBoundBlock3dImpl& block) const {
  OdGeInterval range;
  getInterval(range);
  return orthoBoundBlockInRange(block, range);
}

OdGeBoundBlock3dImpl& OdGeCurve3dImpl::boundBlock(OdGeBoundBlock3dImpl& block) const {
  OdGeInterval range;
  getInterval(range);
  return boundBlockInRange(block, range);
}

OdGeExtents3d& OdGeCurve3dImpl::getGeomExtents(OdGeExtents3d& extents, const OdGeInterval& range,
                                               const OdGeMatrix3d* matrix) const {
  extents = OdGeExtents3d();
  OdGeInterval own;
  getInterval(own);
  OdGeInterval req = range;
  double period = 0.0;
  if (req.isBounded() && own.isBounded() && isPeriodic(period) && period > 0.0 && std::isfinite(period)) {
    // Shift the request by whole periods towards the curve's interval.
    const double shift = std::floor((own.lowerBound() - req.lowerBound()) / period) * period;
    if (std::isfinite(shift) && shift != 0.0) req.set(req.lowerBound() + shift, req.upperBound() + shift);
  }
  OdGeInterval common;
  if (!own.intersectWith(req, common)) throw OdError(eInvalidInput);
  if (!common.isBounded()) return extents;
  OdGePoint3dArray pts;
  appendSamplePoints(common.lowerBound(), common.upperBound(), 1e-5, pts, nullptr);
  for (OdGePoint3d p : pts) {
    if (matrix) p.transformBy(*matrix);
    extents.addPoint(p);
  }
  return extents;
}

bool OdGeCurve3dImpl::isOnAtParam(double param, const OdGeTolerance& tol) const {
  OdGeInterval range;
  getInterval(range);
  const double d = range.tolerance();
  if ((!range.isBoundedBelow() || param >= range.lowerBound() - d) &&
      (!range.isBoundedAbove() || param <= range.upperBound() + d))
    return true;
  const OdGePoint3d p = evalPoint(param);
  OdGePoint3d end;
  if (hasStartPoint(end) && end.isEqualTo(p, tol)) return true;
  if (hasEndPoint(end) && end.isEqualTo(p, tol)) return true;
  return false;
}

bool OdGeCurve3dImpl::isOnWithParam(const OdGeEntity3d* owner, const OdGePoint3d& point, double& param,
                                    const OdGeTolerance& tol) const {
  param = paramOf(owner, point, odGeGlobalTolerance);
  OdGePoint3d end;
  if (hasStartPoint(end) && end.isEqualTo(point, tol)) return true;
  if (hasEndPoint(end) && end.isEqualTo(point, tol)) return true;
  if (isOnAtParam(param, tol)) return evalPoint(param).isEqualTo(point, tol);
  return false;
}

bool OdGeCurve3dImpl::isOnCurve(const OdGeEntity3d* owner, const OdGePoint3d& point, const OdGeTolerance& tol) const {
  double param = 0.0;
  return isOnWithParam(owner, point, param, tol);
}

bool OdGeCurve3dImpl::isClosed(const OdGeTolerance& tol) const {
  OdGePoint3d s, e;
  return hasStartPoint(s) && hasEndPoint(e) && s.isEqualTo(e, tol);
}

bool OdGeCurve3dImpl::isPeriodic(double&) const {
  reportNotImplemented("OdGeCurve3dImpl::isPeriodic");
  return false;
}

double OdGeCurve3dImpl::length(double tol) const {
  OdGeInterval range;
  getInterval(range);
  if (range.isBounded()) return lengthBetween(range.lowerBound(), range.upperBound(), tol);
  reportNotImplemented("OdGeCurve3dImpl::length");
  // An open curve has no finite length to give.
  return 0.0;
}

double OdGeCurve3dImpl::lengthBetween(double fromParam, double toParam, double) const {
  // The polyline of the finest samples stands for the curve.
  OdGePoint3dArray pts;
  getSamplePointsInRange(fromParam, toParam, 0.0, pts, nullptr);
  double sum = 0.0;
  for (OdUInt32 i = 1; i < pts.size(); ++i) sum += pts[i].distanceTo(pts[i - 1]);
  return sum;
}

double OdGeCurve3dImpl::paramAtLength(double d, double L, bool forward, double tol) const {
  OdGeInterval r;
  getInterval(r);
  OdGePoint3dArray P;
  OdGeDoubleArray u;
  if (forward) {
    getSamplePointsInRange(d, r.upperBound(), tol, P, &u);
    double s = 0.0;
    for (OdUInt32 i = 1; i < P.size() && i < u.size(); ++i) {
      const double s0 = s;
      s += P[i].distanceTo(P[i - 1]);
      if (L < s) return u[i - 1] + (u[i] - u[i - 1]) * (L - s0) / (s - s0);
    }
    return r.upperBound();
  }
  getSamplePointsInRange(r.lowerBound(), d, 0.0, P, &u);
  double s = 0.0;
  const int n = static_cast<int>(std::min(P.size(), u.size()));
  for (int i = n - 2; i >= 0; --i) {
    const double s0 = s;
    s += P[i].distanceTo(P[i + 1]);
    if (L < s) return u[i + 1] - (u[i + 1] - u[i]) * (L - s0) / (s - s0);
  }
  if (L > s + tol) odGeErrorFunc(eInvalidInput);
  return r.lowerBound();
}

bool OdGeCurve3dImpl::isDegenerate(OdGeEntity3d*&, const OdGeTolerance&) const {
  reportNotImplemented("OdGeCurve3dImpl::isDegenerate");
  return false;
}

bool OdGeCurve3dImpl::isDegenerate(OdGe::EntityKind& kind, const OdGeTolerance& tol) const {
  OdGePoint3d s, e;
  if (!hasStartPoint(s) || !hasEndPoint(e)) return false;
  const OdGePoint3d m = evalPointAtNormalizedParam(0.5);
  const double t2 = tol.pointTolerance() * tol.pointTolerance();
  if ((m - s).lengthSqrd() <= t2 && (m - e).lengthSqrd() <= t2) {
    kind = OdGe::kPosition3d;
    return true;
  }
  return false;
}

void OdGeCurve3dImpl::getSplitCurves(double, OdGeCurve3dImpl*&, OdGeCurve3dImpl*&) const {
  reportNotImplemented("OdGeCurve3dImpl::getSplitCurves");
}

bool OdGeCurve3dImpl::hasStartPoint(OdGePoint3d& point) const {
  OdGeInterval range;
  getInterval(range);
  if (!range.isBoundedBelow()) return false;
  point = evalPoint(range.lowerBound());
  return true;
}

bool OdGeCurve3dImpl::hasEndPoint(OdGePoint3d& point) const {
  OdGeInterval range;
  getInterval(range);
  if (!range.isBoundedAbove()) return false;
  point = evalPoint(range.upperBound());
  return true;
}

bool OdGeCurve3dImpl::getPointAtNormalizedParam(OdGePoint3d& point, double t) const {
  if (t < 0.0 || t > 1.0) return false;
  OdGeInterval range;
  getInterval(range);
  if (!range.isBounded()) return false;
  point = evalPoint((1.0 - t) * range.lowerBound() + t * range.upperBound());
  return true;
}

OdGePoint3d OdGeCurve3dImpl::evalPointAtNormalizedParam(double t) const {
  if (t < 0.0 || t > 1.0) throw OdError(eNotApplicable);
  OdGeInterval range;
  getInterval(range);
  if (!range.isBounded()) throw OdError(eCurveEndsMissed);
  return evalPoint((1.0 - t) * range.lowerBound() + t * range.upperBound());
}

OdGePoint3d OdGeCurve3dImpl::evalPointDerivs(double param, int n, OdGeVector3dArray& derivs) const {
  derivs.clear();
  // Derivatives beyond the third are not produced here.
  const int count = std::clamp(n, 0, 3);
  OdGeVector3d values[4];
  evaluate(param, count, values);
  for (int i = 1; i <= count; ++i) derivs.append(values[i]);
  return OdGePoint3d::kOrigin + values[0];
}

OdGePoint3d OdGeCurve3dImpl::evalPoint(double param) const {
  OdGeVector3d values[4];
  evaluate(param, 0, values);
  return OdGePoint3d::kOrigin + values[0];
}

void OdGeCurve3dImpl::evaluate(double, int, OdGeVector3d*) const {
  reportNotImplemented("OdGeCurve3dImpl::evaluate");
}

void OdGeCurve3dImpl::getSamplePoints(const OdGeInterval* range, double deviation, OdGePoint3dArray& points,
                                      OdGeDoubleArray* params) const {
  OdGeInterval own;
  if (!range) {
    getInterval(own);
    range = &own;
  }
  if (range->isBounded()) {
    getSamplePointsInRange(range->lowerBound(), range->upperBound(), deviation, points, params);
  } else {
    points.clear();
    if (params) params->clear();
  }
}

void OdGeCurve3dImpl::getSamplePointsInRange(double from, double to, double deviation, OdGePoint3dArray& points,
                                             OdGeDoubleArray* params) const {
  points.clear();
  if (params) params->clear();
  appendSamplePoints(from, to, deviation, points, params);
}

void OdGeCurve3dImpl::getSamplePointsByCountWithParams(int count, OdGePoint3dArray& points,
                                                       OdGeDoubleArray& params) const {
  points.clear();
  params.clear();
  appendSamplePointsByCount(count, points, &params);
}

void OdGeCurve3dImpl::getSamplePointsByCount(int count, OdGePoint3dArray& points) const {
  points.clear();
  appendSamplePointsByCount(count, points, nullptr);
}

void OdGeCurve3dImpl::getSamplePointsInRangeWithParams(double from, double to, double deviation,
                                                       OdGePoint3dArray& points, OdGeDoubleArray& params) const {
  getSamplePointsInRange(from, to, deviation, points, &params);
}

void OdGeCurve3dImpl::appendSamplePointsInInterval(const OdGeInterval* range, double deviation,
                                                   OdGePoint3dArray& points, OdGeDoubleArray* params) const {
  OdGeInterval own;
  if (!range) {
    getInterval(own);
    range = &own;
  }
  if (range->isBounded()) appendSamplePoints(range->lowerBound(), range->upperBound(), deviation, points, params);
}

void OdGeCurve3dImpl::appendSamplePointsByCount(int count, OdGePoint3dArray& points, OdGeDoubleArray* params) const {
  OdGeInterval range;
  getInterval(range);
  if (!range.isBounded() || count <= 0) return;
  // Counts beyond the cap are refused rather than exhausting memory.
  if (count > kMaxSampleCount) return;
  const double lo = range.lowerBound(), hi = range.upperBound();
  points.reserve(points.size() + static_cast<OdUInt32>(count));
  if (params) params->reserve(params->size() + static_cast<OdUInt32>(count));
  points.append(evalPoint(lo));
  if (params) params->append(lo);
  if (count == 1) return;
  const double h = (hi - lo) / (count - 1);
  double t = lo;
  for (int k = 1; k <= count - 2; ++k) {
    t += h;
    points.append(evalPoint(t));
    if (params) params->append(t);
  }
  bool appendLast = true;
  if (isClosed(odGeGlobalTolerance)) {
    double period = 0.0;
    bool periodic = true;
    try {
      periodic = isPeriodic(period);
    } catch (const OdError& e) {
      if (e.code() != eNotImplementedYet) throw;
      periodic = true;
    }
    if (periodic) {
      appendLast = false;
    } else {
      OdGeVector3dArray d0, d1;
      evalPointDerivs(lo, 1, d0);
      evalPointDerivs(hi, 1, d1);
      appendLast = !d0[0].isEqualTo(d1[0], odGeGlobalTolerance);
    }
  }
  if (appendLast) {
    points.append(evalPoint(hi));
    if (params) params->append(hi);
  }
}

namespace {

// Deviation-driven subdivision of [a, b] whose end points are pa and pb.
struct GenericSampler {
  const OdGeCurve3dImpl& curve;
  OdGeTolerance tol;
  OdGePoint3dArray& points;
  OdGeDoubleArray* params;

  static bool finite(const OdGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

  void run(double a, double b, const OdGePoint3d& pa, const OdGePoint3d& pb, int depth) {
    if (depth > 20) return;
    const double m = a + (b - a) * 0.5;
    const OdGePoint3d pm = curve.evalPoint(m);
    // A non-finite point cannot be measured; it is taken as flat so that one
    // bad evaluation does not explode into a million points.
    if (!finite(pm) || !finite(pa) || !finite(pb)) return;
    const OdGeVector3d chord = pb - pa;
    const double f1 = 0.3102637, f2 = 0.6897363;
    bool flat = pm.isEqualTo(pa + chord * 0.5, tol);
    if (flat) flat = curve.evalPoint(a + (b - a) * f1).isEqualTo(pa + chord * f1, tol);
    if (flat) flat = curve.evalPoint(a + (b - a) * f2).isEqualTo(pa + chord * f2, tol);
    if (flat) return;
    run(a, m, pa, pm, depth + 1);
    points.append(pm);
    if (params) params->append(m);
    run(m, b, pm, pb, depth + 1);
  }
};

}  // namespace

void OdGeCurve3dImpl::appendSamplePoints(double from, double to, double deviation, OdGePoint3dArray& points,
                                         OdGeDoubleArray* params) const {
  // Zero, negative zero, NaN and denormal deviations take the finest step.
  if (!(std::fabs(deviation) >= 1e-15) || !std::isfinite(deviation)) deviation = 1e-15;
  deviation = std::fabs(deviation);
  const OdGePoint3d ps = evalPoint(from);
  const OdGePoint3d pe = evalPoint(to);
  points.append(ps);
  if (params) params->append(from);
  if (std::isfinite(from) && std::isfinite(to)) {
    GenericSampler sampler{*this, OdGeTolerance(deviation, deviation), points, params};
    sampler.run(from, to, ps, pe, 1);
  }
  points.append(pe);
  if (params) params->append(to);
}

namespace {

struct ArcLengthIntegrator {
  const OdGeCurve3dImpl& curve;
  double accuracy;
  int maxEvaluations;
  int evaluations = 0;
  double total = 0.0;

  double speed(double t) {
    if (++evaluations > maxEvaluations) throw OdError(eNotImplementedYet);
    OdGeVector3d values[4];
    curve.evaluate(t, 1, values);
    return values[1].length();
  }
  // Two-point Gauss-Legendre estimate over [a, b].
  double gauss(double a, double b) {
    const double h = (b - a) * 0.5, c = a + h;
    const double g = 0.5773502691896257 * h;
    return h * (speed(c - g) + speed(c + g));
  }
  void integrate(double a, double b, double whole, int depth) {
    if (depth > 30) throw OdError(eNotImplementedYet);
    const double m = a + (b - a) * 0.5;
    const double left = gauss(a, m), right = gauss(m, b);
    const double both = left + right;
    if (std::fabs(both - whole) / 256.0 <= accuracy * std::fabs(both) || std::isnan(both)) {
      total += both;
      return;
    }
    integrate(a, m, left, depth + 1);
    integrate(m, b, right, depth + 1);
  }
};

}  // namespace

double odGeArcLengthIntegrate(const OdGeCurve3dImpl& curve, double from, double to, double accuracy,
                              int maxEvaluations) {
  if (!(to > from) || !std::isfinite(from) || !std::isfinite(to)) return 0.0;
  // An accuracy of 0 (or NaN) could never be met: a floor keeps the recursion finite.
  if (!(accuracy >= 1e-12)) accuracy = 1e-12;
  ArcLengthIntegrator integ{curve, accuracy, maxEvaluations};
  // Start from the midpoint split.
  const double m = from + (to - from) * 0.5;
  integ.integrate(from, m, integ.gauss(from, m), 1);
  integ.integrate(m, to, integ.gauss(m, to), 1);
  return integ.total;
}

bool OdGeCurve3dImpl::getNormalPoint(const OdGePoint3d&, double&, const OdGeTolerance&) const {
  reportNotImplemented("OdGeCurve3dImpl::getNormalPoint");
  return false;
}

void OdGeCurve3dImpl::getTrimmedOffset(double, const OdGeVector3d&, std::vector<std::unique_ptr<OdGeCurve3dImpl>>&, int,
                                       const OdGeTolerance&) const {
  reportNotImplemented("OdGeCurve3dImpl::getTrimmedOffset");
}

bool OdGeCurve3dImpl::explode(const OdGeEntity3d*, std::vector<std::unique_ptr<OdGeCurve3dImpl>>&,
                              OdGeIntArray&) const {
  reportNotImplemented("OdGeCurve3dImpl::explode");
  return false;
}

// ---- Public curve operations without a generic algorithm here.

OdGePoint3d OdGeCurve3dImpl::projClosestPointTo(const OdGeEntity3d*, const OdGePoint3d& point,
                                                const OdGeVector3d& direction, double* param,
                                                const OdGeTolerance& tol) const {
  const double t = projClosestParamTo(point, direction, tol);
  if (param) *param = t;
  return evalPoint(t);
}

void OdGeCurve3dImpl::projClosestPointToCurve(const OdGeEntity3d*, const OdGeCurve3dImpl&, const OdGeVector3d&, double&,
                                              double&, const OdGeTolerance&) const {
  reportNotImplemented("OdGeCurve3dImpl::projClosestPointTo");
}

void OdGeCurve3dImpl::getLocalClosestPoint(const OdGeEntity3d* owner, const OdGePoint3d& point, double& param,
                                           const OdGeInterval* range, const OdGeTolerance& tol) const {
  double t = param;
  closestPointTo(owner, point, &t, range, tol);
  param = t;
}

OdGeCurve3dImpl* OdGeCurve3dImpl::convertTo() const {
  reportNotImplemented("OdGeCurve3dImpl::convertTo");
  return nullptr;
}
