// Geometric queries that the 3d NURBS curve answers itself: closest points
// and parameters over the knot domain, point-on-curve tests across the seam
// of closed curves, extents, length, planarity, degeneracy and projection.
#include <algorithm>
#include <cmath>
#include <memory>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeNurbCurve3dImpl.h"
#include "sdk/geometry/nurbs/internal/OdGeNurbKnotServices.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGePlaneImpl.h"
#include "sdk/geometry/entities/common/OdGePosition3d.h"
#include "sdk/geometry/entities/common/OdGePolygonUtils.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeNurbCurve2dImpl.h"
#include "sdk/geometry/entities/common/internal/OdGeClosestPointSearch.h"

OdGePoint3d OdGeNurbCurve3dImpl::closestPointTo(const OdGeEntity3d* owner, const OdGePoint3d& point, double* param,
                                                const OdGeInterval* range, const OdGeTolerance& tol) const {
  ensureNurbsData();
  return OdGeSplineEnt3dImpl::closestPointTo(owner, point, param, range, tol);
}

OdGePoint3d OdGeNurbCurve3dImpl::closestPointTo(const OdGeEntity3d* owner, const OdGePoint3d& point,
                                                const OdGeTolerance& tol) const {
  ensureNurbsData();
  if (!definitionUsable()) return OdGeSplineEnt3dImpl::closestPointTo(owner, point, nullptr, nullptr, tol);
  OdGeInterval domain(m_knots[m_degree], m_knots[static_cast<int>(m_controlPoints.size())]);
  domain.setTolerance(1e-12);
  return OdGeSplineEnt3dImpl::closestPointTo(owner, point, nullptr, &domain, tol);
}

bool OdGeNurbCurve3dImpl::isOnWithParamInRange(const OdGeEntity3d* owner, const OdGePoint3d& point, double& param,
                                               const OdGeInterval* range, const OdGeTolerance& tol) const {
  ensureNurbsData();
  applyPendingChecks();
  if (range && !(range->isBounded())) {
    odGeErrorFunc(eInvalidInput);
    return false;
  }
  if (!definitionUsable()) return false;
  const double s = m_knots[m_degree], e = m_knots[static_cast<int>(m_controlPoints.size())];
  const double pt = tol.pointTolerance();
  double lo = s, hi = e;
  if (range && range->upperBound() - range->lowerBound() < e - s) {
    lo = wrapParam(range->lowerBound());
    hi = wrapParam(range->upperBound());
    if (lo > hi) {
      // The range crosses the seam of a closed curve: search both sides.
      OdGeInterval r1(lo, e), r2(s, hi);
      double t1 = lo, t2 = s;
      const OdGePoint3d p1 = OdGeSplineEnt3dImpl::closestPointTo(owner, point, &t1, &r1, tol);
      const double d1 = p1.distanceTo(point);
      bool on = odGeIsWithinPointTolerance((p1 - point).lengthSqrd(), pt);
      double t = t1;
      if (!on) {
        const OdGePoint3d p2 = OdGeSplineEnt3dImpl::closestPointTo(owner, point, &t2, &r2, tol);
        const double d2 = p2.distanceTo(point);
        const bool on2 = odGeIsWithinPointTolerance((p2 - point).lengthSqrd(), pt);
        if (on2 || d2 <= d1) t = t2;
        on = on2;
      }
      const double mid = (range->lowerBound() + range->upperBound()) / 2.0;
      param = (e > s) ? odGePeriodicReduce(t, mid, e - s) : t;
      return on;
    }
  }
  OdGeInterval search(lo, hi);
  double t = lo;
  const bool on = odGeCurveIsOnWithParam(*this, point, t, &search, tol);
  param = t;
  OdGeInterval ref = range ? *range : m_interval;
  if (ref.isBounded() && e > s) {
    const double kt = m_knots.tolerance();
    if ((ref.lowerBound() < s - kt || ref.upperBound() > e + kt) && isControlPolygonClosed(m_fitTolerance))
      param = odGePeriodicReduce(t, (ref.lowerBound() + ref.upperBound()) / 2.0, e - s);
  }
  return on;
}

bool OdGeNurbCurve3dImpl::isOnWithParam(const OdGeEntity3d* owner, const OdGePoint3d& point, double& param,
                                        const OdGeTolerance& tol) const {
  OdGeInterval range;
  getInterval(range);
  return isOnWithParamInRange(owner, point, param, &range, tol);
}

double OdGeNurbCurve3dImpl::paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point, const OdGeInterval* range,
                                    const OdGeTolerance& tol) const {
  OdGeInterval own;
  if (!range) {
    getInterval(own);
    range = &own;
  }
  double t = 0.0;
  isOnWithParamInRange(owner, point, t, range, tol);
  return t;
}

double OdGeNurbCurve3dImpl::paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point,
                                    const OdGeTolerance& tol) const {
  double t = 0.0;
  isOnWithParamInRange(owner, point, t, nullptr, tol);
  return t;
}

OdGeExtents3d& OdGeNurbCurve3dImpl::getGeomExtents(OdGeExtents3d& extents, const OdGeInterval& range,
                                                   const OdGeMatrix3d* matrix) const {
  extents = OdGeExtents3d();
  ensureNurbsData();
  applyPendingChecks();
  if (!definitionUsable()) return extents;
  OdGeInterval own;
  getInterval(own);
  double lo = own.lowerBound(), hi = own.upperBound();
  if (range.isBounded()) {
    lo = std::clamp(range.lowerBound(), own.lowerBound(), own.upperBound());
    hi = std::clamp(range.upperBound(), own.lowerBound(), own.upperBound());
    if (lo > hi) std::swap(lo, hi);
  }
  const double kt = m_knots.tolerance();
  const double minLen = 5.0 * kt;
  if (hi - lo < minLen) {
    const double a = own.lowerBound(), b = own.upperBound();
    if (lo - a < minLen / 2.0)
      hi = std::min(b, lo + minLen);
    else if (b - hi < minLen / 2.0)
      lo = std::max(a, hi - minLen);
    else {
      const double grow = (minLen - (hi - lo)) / 2.0;
      lo -= grow;
      hi += grow;
    }
  }
  // The control points of the piece over [lo, hi], split into Bezier
  // segments and each segment into four, bound the curve closely (convex
  // hull with positive weights).
  odGeKnots K = m_knots;
  OdGePoint3dArray P = m_controlPoints;
  OdGeDoubleArray W = m_weights;
  const int p = m_degree;
  const int n = static_cast<int>(P.size());
  const double s = K[p], e = K[n];
  lo = std::max(lo, s);
  hi = std::min(hi, e);
  bool cut = true;
  if (lo < hi && (lo > s || hi < e)) cut = odGeNurbTrimCurve(p, K, P, W, lo, hi);
  if (cut && lo < hi) {
    OdGeDoubleArray distinct;
    OdGeIntArray mults;
    K.getDistinctKnots(distinct, &mults);
    OdGeDoubleArray X;
    OdGeIntArray M;
    for (OdUInt32 i = 0; i + 1 < distinct.size(); ++i) {
      if (i > 0 && mults[i] < p) {
        X.append(distinct[i]);
        M.append(p - mults[i]);
      }
      for (int q = 1; q < 4; ++q) {
        X.append(distinct[i] + (distinct[i + 1] - distinct[i]) * q / 4.0);
        M.append(p);
      }
    }
    OdGeDoubleArray U(K.asArray());
    if (!X.isEmpty() && odGeNurbRefineCurveKnots(p, U, P, W, X, M, kt)) K = odGeKnots(U, kt);
  } else if (!cut) {
    P = m_controlPoints;
  }
  if (matrix) {
    OdGeMatrix3d inv;
    if (matrix->inverseWithTolerance(inv, 1e-300)) {
      for (OdGePoint3d& q : P) q.transformBy(inv);
    }
  }
  for (const OdGePoint3d& q : P) extents.addPoint(q);
  return extents;
}

double OdGeNurbCurve3dImpl::lengthBetween(double from, double to, double tol) const {
  ensureNurbsData();
  if (m_knots.length() == 0) return 0.0;
  applyPendingChecks();
  if (!definitionUsable()) return 0.0;
  if (!std::isfinite(from) || !std::isfinite(to)) return 0.0;
  if (std::fabs(to - from) < m_knots.tolerance()) return 0.0;
  const double acc = std::max(std::isnan(tol) ? 0.0 : tol, 1e-6);
  const double a = std::min(from, to), b = std::max(from, to);
  const double len = odGeArcLengthIntegrate(*this, a, b, acc);
  return from <= to ? len : -len;
}

bool OdGeNurbCurve3dImpl::isDegenerate(OdGeEntity3d*& entity, const OdGeTolerance& tol) const {
  ensureNurbsData();
  // A curve without control points has no degenerate entity to name.
  if (m_controlPoints.isEmpty()) return true;
  if (!(controlBoxSize() < tol.pointTolerance())) return false;
  entity = new OdGePosition3d(m_controlPoints[0]);
  return true;
}

bool OdGeNurbCurve3dImpl::isDegenerate(OdGe::EntityKind& kind, const OdGeTolerance& tol) const {
  OdGeEntity3d* entity = nullptr;
  if (!isDegenerate(entity, tol) || !entity) return false;
  kind = entity->type();
  delete entity;
  return true;
}

OdGeNurbCurve3dImpl* OdGeNurbCurve3dImpl::projectOnPlane(const OdGePoint3d& planePoint, const OdGeVector3d& normal,
                                                         const OdGeVector3d& direction) const {
  ensureNurbsData();
  const double dn = direction.dotProduct(normal);
  if (!(std::fabs(dn) > 1e-300) || !std::isfinite(dn)) {
    odGeErrorFunc(eInvalidAxis);
    return nullptr;
  }
  std::unique_ptr<OdGeNurbCurve3dImpl> c(new OdGeNurbCurve3dImpl(*this));
  c->dropFitData(false);
  for (OdGePoint3d& q : c->m_controlPoints) q += direction * ((planePoint - q).dotProduct(normal) / dn);
  c->m_interval = m_interval;
  return c.release();
}

bool OdGeNurbCurve3dImpl::isPlanar(OdGePoint3d& origin, OdGeVector3d& normal, const OdGeTolerance& tol) const {
  if (!is3d()) {
    origin = OdGePoint3d::kOrigin;
    normal = OdGeVector3d::kZAxis;
    return true;
  }
  ensureNurbsData();
  if (m_controlPoints.isEmpty()) return false;
  const int status = odGeFitPlaneToPoints(m_controlPoints.getPtr(), static_cast<int>(m_controlPoints.size()), origin,
                                          normal, tol, true);
  if (status == 0) return true;
  if (status != 13 && status != 14) return false;
  // Control points on one line (or at one point): the curve is straight and
  // lies in every plane through it; the one the linear entities give.
  const OdGePoint3d a = m_controlPoints.first();
  OdGeVector3d d;
  for (const OdGePoint3d& q : m_controlPoints)
    if ((q - a).lengthSqrd() > d.lengthSqrd()) d = q - a;
  if (!std::isfinite(d.lengthSqrd())) return false;
  origin = a;
  normal = d.isZeroLength() ? OdGeVector3d::kZAxis : d.perpVector().normal();
  return true;
}

bool OdGeNurbCurve3dImpl::isPlanar(OdGePlaneImpl& plane, const OdGeTolerance& tol) const {
  OdGePoint3d origin;
  OdGeVector3d normal;
  if (!isPlanar(origin, normal, tol)) return false;
  plane.set(origin, normal);
  return true;
}

bool OdGeNurbCurve3dImpl::getParamsOfC1Discontinuity(OdGeDoubleArray&, const OdGeTolerance&) const {
  reportNotImplemented("OdGeNurbCurve3dImpl::getParamsOfC1Discontinuity");
  return false;
}

bool OdGeNurbCurve3dImpl::getParamsOfG1Discontinuity(OdGeDoubleArray&, const OdGeTolerance&) const {
  reportNotImplemented("OdGeNurbCurve3dImpl::getParamsOfG1Discontinuity");
  return false;
}

OdGeNurbCurve2dImpl* OdGeNurbCurve3dImpl::convertTo2d() const {
  int degree = 0;
  bool rational = false, periodic = false;
  odGeKnots k;
  OdGePoint3dArray pts;
  OdGeDoubleArray w;
  getDefinitionData(degree, rational, periodic, k, pts, w);
  OdGePoint2dArray flat;
  flat.reserve(pts.size());
  for (const OdGePoint3d& q : pts) flat.append(OdGePoint2d(q.x, q.y));
  std::unique_ptr<OdGeNurbCurve2dImpl> c(new OdGeNurbCurve2dImpl());
  if (!pts.isEmpty()) c->set(degree, k, flat, rational ? w : OdGeDoubleArray(), periodic);
  OdGeInterval range;
  getInterval(range);
  if (range.isBounded()) c->setInterval(range);
  return c.release();
}
