#include "OdGeNurbCurve2dImpl.h"

#include <cmath>
#include <memory>
#include <vector>

#include "OdError.h"
#include "OdGeError.h"
#include "OdGeLinearEnt3dImpl.h"
#include "OdGeMatrix3d.h"
#include "OdGePolyline2dImpl.h"

namespace {

OdGePoint3dArray lift(const OdGePoint2dArray& pts) {
  OdGePoint3dArray out;
  out.reserve(pts.size());
  for (const OdGePoint2d& p : pts) out.append(OdGePoint3d(p.x, p.y, 0.0));
  return out;
}

OdGePoint2d drop(const OdGePoint3d& p) { return OdGePoint2d(p.x, p.y); }
OdGeVector2d drop(const OdGeVector3d& v) { return OdGeVector2d(v.x, v.y); }
OdGePoint3d lift(const OdGePoint2d& p) { return OdGePoint3d(p.x, p.y, 0.0); }

// The 2d matrix as a 3d one: x and y axes and origin, z axis (0, 0, 1).
OdGeMatrix3d lift(const OdGeMatrix2d& m) {
  OdGeMatrix3d x;
  x(0, 0) = m(0, 0);
  x(0, 1) = m(0, 1);
  x(1, 0) = m(1, 0);
  x(1, 1) = m(1, 1);
  x(0, 3) = m(0, 2);
  x(1, 3) = m(1, 2);
  return x;
}

}  // namespace

// The carrier is marked as planar data (dimension 2).
OdGeNurbCurve2dImpl::OdGeNurbCurve2dImpl() : m_carrier(2) {}

OdGeNurbCurve2dImpl::OdGeNurbCurve2dImpl(int degree, const odGeKnots& knots, const OdGePoint2dArray& controlPoints,
                                         const OdGeDoubleArray& weights, bool periodic)
    : m_carrier(2) {
  set(degree, knots, controlPoints, weights, periodic);
}

OdGeNurbCurve2dImpl::OdGeNurbCurve2dImpl(int degree, const odGeKnots& knots, const OdGePoint2dArray& controlPoints,
                                         bool periodic)
    : m_carrier(2) {
  set(degree, knots, controlPoints, OdGeDoubleArray(), periodic);
}

OdGeNurbCurve2dImpl& OdGeNurbCurve2dImpl::set(int degree, const odGeKnots& knots,
                                              const OdGePoint2dArray& controlPoints, const OdGeDoubleArray& weights,
                                              bool periodic) {
  m_carrier.set(degree, knots, lift(controlPoints), weights, periodic);
  return *this;
}

OdGePoint2d OdGeNurbCurve2dImpl::evalPoint(double param) const { return drop(m_carrier.evalPoint(param)); }

void OdGeNurbCurve2dImpl::evaluate(double param, int n, OdGeVector2d* values) const {
  if (n < 0 || !values) return;
  // Up to the third derivative on the stack, beyond that on the heap.
  OdGeVector3d local[4];
  std::vector<OdGeVector3d> heap;
  OdGeVector3d* v = local;
  if (n + 1 > 4) {
    heap.resize(static_cast<size_t>(n) + 1);
    v = heap.data();
  }
  m_carrier.evaluate(param, n, v);
  for (int k = 0; k <= n; ++k) values[k] = drop(v[k]);
}

OdGePoint2d OdGeNurbCurve2dImpl::evalPointDerivs(double param, int n, OdGeVector2dArray& derivs) const {
  OdGeVector3dArray d3;
  const OdGePoint3d p = m_carrier.evalPointDerivs(param, n, d3);
  derivs.clear();
  derivs.reserve(d3.size());
  for (const OdGeVector3d& v : d3) derivs.append(drop(v));
  return drop(p);
}

void OdGeNurbCurve2dImpl::appendSamplePoints(double from, double to, double deviation, OdGePoint2dArray& points,
                                             OdGeDoubleArray* params) const {
  OdGePoint3dArray pts;
  m_carrier.appendSamplePoints(from, to, deviation, pts, params);
  for (const OdGePoint3d& p : pts) points.append(drop(p));
}

OdGePoint2d OdGeNurbCurve2dImpl::controlPointAt(int index) const { return drop(m_carrier.controlPointAt(index)); }
OdGePoint2d OdGeNurbCurve2dImpl::startPoint() const { return drop(m_carrier.startPoint()); }
OdGePoint2d OdGeNurbCurve2dImpl::endPoint() const { return drop(m_carrier.endPoint()); }

OdGeNurbCurve2dImpl& OdGeNurbCurve2dImpl::transformBy(const OdGeMatrix2d& m) {
  m_carrier.transformBy(lift(m));
  return *this;
}

bool OdGeNurbCurve2dImpl::isEqualTo(const OdGeEntity2dImpl& other, const OdGeTolerance& tol) const {
  if (other.type() != type()) return false;
  const auto* o = dynamic_cast<const OdGeNurbCurve2dImpl*>(&other);
  return o != nullptr && m_carrier.isEqualTo(o->m_carrier, tol);
}

bool OdGeNurbCurve2dImpl::hasStartPoint(OdGePoint2d& point) const {
  OdGePoint3d p;
  if (!m_carrier.hasStartPoint(p)) return false;
  point = drop(p);
  return true;
}

bool OdGeNurbCurve2dImpl::hasEndPoint(OdGePoint2d& point) const {
  OdGePoint3d p;
  if (!m_carrier.hasEndPoint(p)) return false;
  point = drop(p);
  return true;
}

bool OdGeNurbCurve2dImpl::isLinear(OdGePoint2d& linePoint, OdGeVector2d& lineDirection,
                                   const OdGeTolerance& tol) const {
  OdGeLine3dImpl line3d;
  const bool linear = m_carrier.isLinear(line3d, tol);
  linePoint = drop(line3d.pointOnLine());
  lineDirection = drop(line3d.direction());
  return linear;
}

bool OdGeNurbCurve2dImpl::isDegenerate(OdGe::EntityKind& kind, const OdGeTolerance& tol) const {
  OdGe::EntityKind k = kind;
  const bool degenerate = m_carrier.isDegenerate(k, tol);
  if (degenerate) kind = k == OdGe::kPosition3d ? OdGe::kPosition2d : k;
  return degenerate;
}

OdGeExtents2d& OdGeNurbCurve2dImpl::getGeomExtents(OdGeExtents2d& extents, const OdGeInterval& range,
                                                   const OdGeMatrix2d* matrix) const {
  OdGeExtents3d e3;
  if (matrix) {
    const OdGeMatrix3d m = lift(*matrix);
    m_carrier.getGeomExtents(e3, range, &m);
  } else {
    m_carrier.getGeomExtents(e3, range, nullptr);
  }
  extents = OdGeExtents2d(drop(e3.minPoint()), drop(e3.maxPoint()));
  return extents;
}

namespace {

OdGeBoundBlock2dImpl& dropBlock(const OdGeBoundBlock3dImpl& b3, OdGeBoundBlock2dImpl& block) {
  if (b3.isBox()) {
    OdGePoint3d lo, hi;
    b3.getMinMaxPoints(lo, hi);
    block.set(drop(lo), drop(hi));
    return block;
  }
  OdGePoint3d base;
  OdGeVector3d s1, s2, s3;
  b3.getBaseAndSides(base, s1, s2, s3);
  block.set(drop(base), drop(s1), drop(s2));
  return block;
}

}  // namespace

OdGeBoundBlock2dImpl& OdGeNurbCurve2dImpl::boundBlockInRange(OdGeBoundBlock2dImpl& block,
                                                             const OdGeInterval& range) const {
  OdGeBoundBlock3dImpl b3;
  return dropBlock(m_carrier.boundBlockInRange(b3, range), block);
}

OdGeBoundBlock2dImpl& OdGeNurbCurve2dImpl::orthoBoundBlockInRange(OdGeBoundBlock2dImpl& block,
                                                                  const OdGeInterval& range) const {
  OdGeBoundBlock3dImpl b3;
  return dropBlock(m_carrier.orthoBoundBlockInRange(b3, range), block);
}

double OdGeNurbCurve2dImpl::distanceTo(const OdGeEntity2d*, const OdGePoint2d& point, const OdGeTolerance& tol) const {
  return m_carrier.distanceTo(nullptr, lift(point), tol);
}

OdGePoint2d OdGeNurbCurve2dImpl::closestPointTo(const OdGeEntity2d*, const OdGePoint2d& point, double* param,
                                                const OdGeInterval* range, const OdGeTolerance& tol) const {
  return drop(m_carrier.closestPointTo(nullptr, lift(point), param, range, tol));
}

double OdGeNurbCurve2dImpl::paramOf(const OdGeEntity2d*, const OdGePoint2d& point, const OdGeInterval* range,
                                    const OdGeTolerance& tol) const {
  return m_carrier.paramOf(nullptr, lift(point), range, tol);
}

double OdGeNurbCurve2dImpl::paramOf(const OdGeEntity2d*, const OdGePoint2d& point, const OdGeTolerance& tol) const {
  return m_carrier.paramOf(nullptr, lift(point), tol);
}

bool OdGeNurbCurve2dImpl::isOnWithParam(const OdGeEntity2d*, const OdGePoint2d& point, double& param,
                                        const OdGeTolerance& tol) const {
  return m_carrier.isOnWithParam(nullptr, lift(point), param, tol);
}

namespace {

// The other curve's form in the XY plane; the not-implemented report under
// the operation's name when it has none.
std::unique_ptr<OdGeCurve3dImpl> otherIn3d(const OdGeCurve2dImpl& other, const char* operation) {
  std::unique_ptr<OdGeCurve3dImpl> c(other.makeCurve3dOnXYPlane());
  if (!c) odGeReportNotImplemented(operation, OdGe::kNurbCurve2d);
  return c;
}

}  // namespace

double OdGeNurbCurve2dImpl::distanceTo(const OdGeCurve2dImpl& other, const OdGeTolerance& tol) const {
  const std::unique_ptr<OdGeCurve3dImpl> o = otherIn3d(other, "OdGeNurbCurve2dImpl::distanceTo");
  return o ? m_carrier.distanceTo(nullptr, *o, tol) : 0.0;
}

void OdGeNurbCurve2dImpl::getClosestPointToCurve(const OdGeEntity2d*, const OdGeCurve2dImpl& other, double& thisParam,
                                                 double& otherParam, const OdGeTolerance& tol) const {
  const std::unique_ptr<OdGeCurve3dImpl> o = otherIn3d(other, "OdGeNurbCurve2dImpl::getClosestPointTo");
  if (!o) return;
  // Fresh parameters: what the caller's records held does not reach the search.
  double t1 = 0.0, t2 = 0.0;
  m_carrier.getClosestPointToCurve(nullptr, *o, t1, t2, tol);
  thisParam = t1;
  otherParam = t2;
}

void OdGeNurbCurve2dImpl::getLocalClosestPoints(const OdGeCurve2dImpl& other, double& thisParam, double& otherParam,
                                                const OdGeInterval* thisRange, const OdGeInterval* otherRange,
                                                const OdGeTolerance& tol) const {
  const std::unique_ptr<OdGeCurve3dImpl> o = otherIn3d(other, "OdGeNurbCurve2dImpl::getLocalClosestPoints");
  if (!o) return;
  m_carrier.getLocalClosestPoints(*o, thisParam, otherParam, thisRange, otherRange, tol);
}

void OdGeNurbCurve2dImpl::convertTo3d(OdGeCurve3dImpl& target) const {
  auto* nurbs = target.type() == OdGe::kNurbCurve3d ? dynamic_cast<OdGeNurbCurve3dImpl*>(&target) : nullptr;
  if (nurbs == nullptr) throw OdError(eNotThatKindOfClass);
  *nurbs = m_carrier;
  nurbs->setIs3d(true);
}

OdGeCurve3dImpl* OdGeNurbCurve2dImpl::convertTo3d() const {
  auto* c = new OdGeNurbCurve3dImpl(m_carrier);
  c->setIs3d(true);
  return c;
}

OdGeNurbCurve2dImpl& OdGeNurbCurve2dImpl::setControlPointAt(int index, const OdGePoint2d& point) {
  m_carrier.setControlPointAt(index, lift(point));
  return *this;
}

void OdGeNurbCurve2dImpl::getDefinitionData(int& degree, bool& rational, bool& periodic, odGeKnots& knots,
                                            OdGePoint2dArray& points, OdGeDoubleArray& weights) const {
  OdGePoint3dArray p3;
  m_carrier.getDefinitionData(degree, rational, periodic, knots, p3, weights);
  points.resize(p3.size());
  for (unsigned i = 0; i < p3.size(); ++i) points[i] = drop(p3[i]);
}

bool OdGeNurbCurve2dImpl::area(double from, double to, double& value, const OdGeTolerance& tol) const {
  if (m_carrier.knots().isEmpty() || m_carrier.numControlPoints() == 0) return false;
  OdGePoint2dArray points;
  appendSamplePoints(from, to, tol.pointTolerance(), points);
  value = OdGePolyline2dImpl::polygonArea(points, OdGeDoubleArray());
  return true;
}

void OdGeNurbCurve2dImpl::getSplitCurves(double param, OdGeNurbCurve2dImpl*& piece1,
                                         OdGeNurbCurve2dImpl*& piece2) const {
  piece1 = piece2 = nullptr;
  int p = 0;
  bool rational = false, periodic = false;
  odGeKnots knotVector;
  OdGePoint3dArray points;
  OdGeDoubleArray weights;
  m_carrier.getDefinitionData(p, rational, periodic, knotVector, points, weights);
  const int n = static_cast<int>(points.size());
  if (periodic || p < 1 || n < p + 1 || knotVector.length() != n + p + 1) return;
  if (rational && static_cast<int>(weights.size()) != n) return;
  const double knotTol = knotVector.tolerance();
  const double lo = knotVector[p], hi = knotVector[n];
  if (!(param >= lo - knotTol && param <= hi + knotTol)) {
    odGeErrorFunc(eInvalidInput);  // a returning callback leaves both null
    return;
  }
  if (!(param > lo + knotTol && param < hi - knotTol)) return;  // at an end: nothing to cut

  // Homogeneous control points (w x, w y, w) and the knots as plain values.
  struct H {
    double x, y, w;
  };
  std::vector<H> q(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double w = rational ? weights[i] : 1.0;
    q[i] = {points[i].x * w, points[i].y * w, w};
  }
  std::vector<double> u(static_cast<size_t>(knotVector.length()));
  for (int i = 0; i < knotVector.length(); ++i) u[i] = knotVector[i];
  // A knot within the knot tolerance of param is taken as param itself.
  for (double& k : u)
    if (std::fabs(k - param) <= knotTol) k = param;

  // Insert param until it has multiplicity p (Boehm's rule, once per pass).
  for (;;) {
    int mult = 0;
    for (double k : u)
      if (k == param) ++mult;
    if (mult >= p) break;
    int span = -1;  // last index with u[span] <= param
    for (int i = 0; i + 1 < static_cast<int>(u.size()); ++i)
      if (u[i] <= param && param < u[i + 1]) span = i;
    if (span < p) return;
    std::vector<H> next(q.size() + 1);
    for (int i = 0; i < static_cast<int>(next.size()); ++i) {
      if (i <= span - p) {
        next[i] = q[i];
      } else if (i >= span + 1) {
        next[i] = q[i - 1];
      } else {
        const double a = (param - u[i]) / (u[i + p] - u[i]);
        next[i] = {(1 - a) * q[i - 1].x + a * q[i].x, (1 - a) * q[i - 1].y + a * q[i].y,
                   (1 - a) * q[i - 1].w + a * q[i].w};
      }
    }
    q.swap(next);
    u.insert(u.begin() + span + 1, param);
  }

  int first = -1, last = -1;
  for (int i = 0; i < static_cast<int>(u.size()); ++i)
    if (u[i] == param) {
      if (first < 0) first = i;
      last = i;
    }
  auto make = [&](int k0, int k1, int c0, int c1, bool leading) {
    std::vector<double> k;
    if (leading) k.push_back(param);
    for (int i = k0; i <= k1; ++i) k.push_back(u[i]);
    if (!leading) k.push_back(param);
    OdGePoint2dArray cps;
    OdGeDoubleArray ws;
    for (int i = c0; i <= c1; ++i) {
      cps.append(OdGePoint2d(q[i].x / q[i].w, q[i].y / q[i].w));
      if (rational) ws.append(q[i].w);
    }
    return new OdGeNurbCurve2dImpl(p, odGeKnots(static_cast<int>(k.size()), k.data(), knotTol), cps, ws);
  };
  const int count = static_cast<int>(q.size());
  // A knot of multiplicity above p (a break in the curve) keeps p + 1 copies
  // on each side: the pieces end at the control points beside the break.
  piece1 = make(0, first + p - 1, 0, first - 1, false);
  piece2 = make(last - p + 1, static_cast<int>(u.size()) - 1, last - p, count - 1, true);
}

bool OdGeNurbCurve2dImpl::explode(std::vector<std::unique_ptr<OdGeCurve2dImpl>>& curves) const {
  odGeReportNotImplemented("OdGeCurve3dImpl::explode", OdGe::kNurbCurve3d);
  curves.clear();
  return false;
}
