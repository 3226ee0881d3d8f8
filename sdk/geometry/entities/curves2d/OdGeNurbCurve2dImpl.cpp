#include "sdk/geometry/entities/curves2d/internal/OdGeNurbCurve2dImpl.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeEllipArc2dImpl.h"
#include "sdk/geometry/entities/common/OdGeEntity3d.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"
#include "sdk/geometry/entities/curvecurve/internal/OdGeCurvesGenericIntersector.h"
#include "sdk/geometry/base/OdGeMatrix3d.h"
#include "sdk/geometry/entities/common/internal/OdGePointEntImpl.h"
#include "sdk/geometry/entities/curves2d/internal/OdGePolyline2dImpl.h"
#include "sdk/geometry/entities/common/OdGePosition2d.h"

namespace {

OdGePoint3dArray lift(const OdGePoint2dArray& pts) {
  OdGePoint3dArray out;
  out.reserve(pts.size());
  for (const OdGePoint2d& p : pts) out.append(OdGePoint3d(p.x, p.y, 0.0));
  return out;
}

OdGePoint2d drop(const OdGePoint3d& p) {
  return OdGePoint2d(p.x, p.y);
}
OdGeVector2d drop(const OdGeVector3d& v) {
  return OdGeVector2d(v.x, v.y);
}
OdGePoint3d lift(const OdGePoint2d& p) {
  return OdGePoint3d(p.x, p.y, 0.0);
}
OdGeVector3d lift(const OdGeVector2d& v) {
  return OdGeVector3d(v.x, v.y, 0.0);
}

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

OdGeNurbCurve2dImpl::OdGeNurbCurve2dImpl(const OdGeEllipArc2dImpl& arc) : m_carrier(2) {
  m_carrier.setFromEllipArc(arc.arc3d());
  m_carrier.setIs3d(false);
}

OdGeNurbCurve2dImpl& OdGeNurbCurve2dImpl::set(int degree, const odGeKnots& knots, const OdGePoint2dArray& controlPoints,
                                              const OdGeDoubleArray& weights, bool periodic) {
  m_carrier.set(degree, knots, lift(controlPoints), weights, periodic);
  return *this;
}

OdGeNurbCurve2dImpl& OdGeNurbCurve2dImpl::setDefinition3d(int degree, const odGeKnots& knots,
                                                          const OdGePoint3dArray& controlPoints,
                                                          const OdGeDoubleArray& weights, bool periodic) {
  m_carrier.set(degree, knots, controlPoints, weights, periodic);
  return *this;
}

OdGeNurbCurve2dImpl& OdGeNurbCurve2dImpl::setDefinitionRaw(int degree, const double* knots, int knotCount,
                                                           double knotTol, const OdGePoint3d* controlPoints,
                                                           int pointCount, const double* weights, bool periodic) {
  if (knotCount < 0 || pointCount < 0 || (knotCount > 0 && knots == nullptr) ||
      (pointCount > 0 && controlPoints == nullptr)) {
    odGeErrorFunc(eInvalidInput);
    return *this;
  }
  OdGePoint3dArray points;
  points.reserve(static_cast<unsigned>(pointCount));
  for (int i = 0; i < pointCount; ++i) points.append(controlPoints[i]);
  OdGeDoubleArray w;
  if (weights != nullptr)
    for (int i = 0; i < pointCount; ++i) w.append(weights[i]);
  m_carrier.set(degree, odGeKnots(knotCount, knots, knotTol), points, w, periodic);
  return *this;
}

OdGePoint2d OdGeNurbCurve2dImpl::evalPoint(double param) const {
  return drop(m_carrier.evalPoint(param));
}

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

OdGePoint2d OdGeNurbCurve2dImpl::controlPointAt(int index) const {
  return drop(m_carrier.controlPointAt(index));
}
OdGePoint2d OdGeNurbCurve2dImpl::startPoint() const {
  return drop(m_carrier.startPoint());
}
OdGePoint2d OdGeNurbCurve2dImpl::endPoint() const {
  return drop(m_carrier.endPoint());
}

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

bool OdGeNurbCurve2dImpl::isDegenerate(OdGeEntity2d*& entity, const OdGeTolerance& tol) const {
  OdGeEntity3d* found = nullptr;
  const bool degenerate = m_carrier.isDegenerate(found, tol);
  const std::unique_ptr<OdGeEntity3d> owned(found);
  if (owned && owned->type() == OdGe::kPosition3d)
    entity = new OdGePosition2d(drop(static_cast<const OdGePointEnt3dImpl*>(owned->impl())->point3d()));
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
  OdGeCurve3dImpl *a = nullptr, *b = nullptr;
  m_carrier.getSplitCurves(param, a, b);
  std::unique_ptr<OdGeCurve3dImpl> first(a), second(b);
  auto to2d = [](const OdGeCurve3dImpl* piece) -> OdGeNurbCurve2dImpl* {
    const auto* nurbs = piece != nullptr ? dynamic_cast<const OdGeNurbCurve3dImpl*>(piece) : nullptr;
    if (nurbs == nullptr) return nullptr;  // no piece on this side
    int degree = 0;
    bool rational = false, periodic = false;
    odGeKnots knots;
    OdGePoint3dArray points;
    OdGeDoubleArray weights;
    nurbs->getDefinitionData(degree, rational, periodic, knots, points, weights);
    OdGePoint2dArray dropped;
    dropped.reserve(points.size());
    for (const OdGePoint3d& p : points) dropped.append(drop(p));
    return new OdGeNurbCurve2dImpl(degree, knots, dropped, rational ? weights : OdGeDoubleArray(), periodic);
  };
  std::unique_ptr<OdGeNurbCurve2dImpl> p1(to2d(first.get()));
  std::unique_ptr<OdGeNurbCurve2dImpl> p2(to2d(second.get()));
  piece1 = p1.release();
  piece2 = p2.release();
}

bool OdGeNurbCurve2dImpl::explode(std::vector<std::unique_ptr<OdGeCurve2dImpl>>& curves) const {
  odGeReportNotImplemented("OdGeCurve3dImpl::explode", OdGe::kNurbCurve3d);
  curves.clear();
  return false;
}

OdGeNurbCurve2dImpl& OdGeNurbCurve2dImpl::setWithFitData(int degree, const odGeKnots& knots,
                                                         const OdGePoint2dArray& controlPoints,
                                                         const OdGeDoubleArray& weights, bool periodic,
                                                         const OdGePoint2dArray& fitPoints,
                                                         const OdGeVector2d& startTangent,
                                                         const OdGeVector2d& endTangent) {
  // The flags and the fit tolerance the carrier holds now are kept.
  OdGeVector3d s3, e3;
  bool startDefined = false, endDefined = false;
  m_carrier.getFitTangents(s3, e3, startDefined, endDefined);
  OdGeTolerance fitTol;
  m_carrier.getFitTolerance(fitTol);
  m_carrier.setWithFitData(degree, lift(controlPoints), knots, weights, lift(fitPoints), lift(startTangent),
                           lift(endTangent), startDefined, endDefined, periodic, fitTol);
  return *this;
}

bool OdGeNurbCurve2dImpl::getFitPointAt(int index, OdGePoint2d& point) const {
  OdGePoint3d p;
  if (!m_carrier.getFitPointAt(index, p)) return false;
  point = drop(p);
  return true;
}

bool OdGeNurbCurve2dImpl::getFitTangents(OdGeVector2d& start, OdGeVector2d& end) const {
  OdGeVector3d s3, e3;
  const bool answer = m_carrier.getFitTangents(s3, e3);
  start = drop(s3);
  end = drop(e3);
  return answer;
}

bool OdGeNurbCurve2dImpl::getFitData(OdGePoint2dArray& points, OdGeTolerance& tol, bool& tangentsExist,
                                     OdGeVector2d& start, OdGeVector2d& end) const {
  int kind = 0;
  return getFitData(points, tol, tangentsExist, start, end, kind);
}

bool OdGeNurbCurve2dImpl::getFitData(OdGePoint2dArray& points, OdGeTolerance& tol, bool& tangentsExist,
                                     OdGeVector2d& start, OdGeVector2d& end, int& knotParam) const {
  OdGePoint3dArray p3;
  OdGeVector3d s3, e3;
  const bool answer = m_carrier.getFitData(p3, tol, tangentsExist, s3, e3, knotParam);
  points.resize(p3.size());
  for (unsigned i = 0; i < p3.size(); ++i) points[i] = drop(p3[i]);
  start = drop(s3);
  end = drop(e3);
  return answer;
}

bool OdGeNurbCurve2dImpl::setFitPointAt(int index, const OdGePoint2d& point) {
  return m_carrier.setFitPointAt(index, lift(point));
}

bool OdGeNurbCurve2dImpl::addFitPointAt(int index, const OdGePoint2d& point) {
  return m_carrier.addFitPointAt(index, lift(point));
}

bool OdGeNurbCurve2dImpl::setFitTangents(const OdGeVector2d& start, const OdGeVector2d& end) {
  return m_carrier.setFitTangents(lift(start), lift(end));
}

OdGeNurbCurve2dImpl& OdGeNurbCurve2dImpl::setFitData(const OdGePoint2dArray& points, const OdGeVector2d& start,
                                                     const OdGeVector2d& end, const OdGeTolerance& tol) {
  m_carrier.setFitData(lift(points), lift(start), lift(end), tol);
  return *this;
}

OdGeNurbCurve2dImpl& OdGeNurbCurve2dImpl::setFitData(const OdGePoint2dArray& points, const OdGeVector2d& start,
                                                     const OdGeVector2d& end, int knotParam, const OdGeTolerance& tol) {
  m_carrier.setFitData(lift(points), lift(start), lift(end), knotParam, tol);
  return *this;
}

OdGeNurbCurve2dImpl& OdGeNurbCurve2dImpl::setFitData(int degree, const OdGePoint2dArray& points,
                                                     const OdGeTolerance& tol) {
  m_carrier.setFitData(degree, lift(points), tol);
  return *this;
}

OdGeNurbCurve2dImpl& OdGeNurbCurve2dImpl::setFitData(const odGeKnots& knots, const OdGePoint2dArray& points,
                                                     const OdGeVector2d& start, const OdGeVector2d& end,
                                                     const OdGeTolerance& tol, bool periodic) {
  m_carrier.setFitData(knots, lift(points), lift(start), lift(end), tol, periodic);
  return *this;
}

bool OdGeNurbCurve2dImpl::addControlPointAt(double newKnot, const OdGePoint2d& point, double weight) {
  return m_carrier.addControlPointAt(newKnot, lift(point), weight);
}

OdGeNurbCurve2dImpl& OdGeNurbCurve2dImpl::addKnot(double value) {
  m_carrier.addKnot(value);
  return *this;
}

OdGeNurbCurve2dImpl& OdGeNurbCurve2dImpl::insertKnot(double value) {
  m_carrier.insertKnot(value);
  return *this;
}

OdGeNurbCurve2dImpl& OdGeNurbCurve2dImpl::setWeightAt(int index, double weight) {
  m_carrier.setWeightAt(index, weight);
  return *this;
}

OdGeNurbCurve2dImpl& OdGeNurbCurve2dImpl::joinWith(const OdGeNurbCurve2dImpl& other, const OdGeTolerance& tol) {
  m_carrier.joinWith(other.m_carrier, tol);
  return *this;
}

OdGeNurbCurve2dImpl& OdGeNurbCurve2dImpl::hardTrimByParams(double newStart, double newEnd) {
  m_carrier.hardTrimByParams(newStart, newEnd);
  return *this;
}

OdGeNurbCurve2dImpl& OdGeNurbCurve2dImpl::makeRational(double weight) {
  m_carrier.makeRational(weight);
  return *this;
}

OdGeNurbCurve2dImpl& OdGeNurbCurve2dImpl::makeOpen() {
  m_carrier.makeOpen();
  return *this;
}

OdGeNurbCurve2dImpl& OdGeNurbCurve2dImpl::makeClosed() {
  m_carrier.makeClosed();
  return *this;
}

OdGeNurbCurve2dImpl& OdGeNurbCurve2dImpl::makePeriodic() {
  m_carrier.makePeriodic();
  return *this;
}

OdGeNurbCurve2dImpl& OdGeNurbCurve2dImpl::makeNonPeriodic() {
  m_carrier.makeNonPeriodic();
  return *this;
}

OdGeNurbCurve2dImpl& OdGeNurbCurve2dImpl::elevateDegree(int plusDegree) {
  m_carrier.elevateDegree(plusDegree);
  return *this;
}

bool OdGeNurbCurve2dImpl::intersectWith(const OdGeCurve2dImpl& other, OdGePoint2dArray& points,
                                        const OdGeTolerance& tol, OdGeDoubleArray* params) const {
  points.clear();
  if (params) params->clear();
  OdGeInterval ra, rb;
  getInterval(ra);
  other.getInterval(rb);
  if (!ra.isBounded() || numControlPoints() == 0) return false;
  std::unique_ptr<OdGeCurve3dImpl> a(convertTo3d());
  std::unique_ptr<OdGeCurve3dImpl> b(other.makeCurve3dOnXYPlane());
  if (!b) {
    odGeReportNotImplemented("OdGeNurbCurve2dImpl::intersectWith", OdGe::kNurbCurve2d);
    return false;
  }
  double lo = rb.isBoundedBelow() ? rb.lowerBound() : 0.0, hi = rb.isBoundedAbove() ? rb.upperBound() : 0.0;
  if (!rb.isBounded()) {
    // The other curve is searched where its points can meet this curve: the
    // parameters of the corners of this curve's (slightly grown) box.
    OdGeExtents2d box;
    getGeomExtents(box, ra);
    const double grow = 1e-6 * (1.0 + box.diagonal().length());
    const OdGePoint2d c[4] = {OdGePoint2d(box.minPoint().x - grow, box.minPoint().y - grow),
                              OdGePoint2d(box.maxPoint().x + grow, box.minPoint().y - grow),
                              OdGePoint2d(box.minPoint().x - grow, box.maxPoint().y + grow),
                              OdGePoint2d(box.maxPoint().x + grow, box.maxPoint().y + grow)};
    double pmin = 0.0, pmax = 0.0;
    for (int k = 0; k < 4; ++k) {
      const double p = other.paramOf(nullptr, c[k], tol);
      pmin = k == 0 ? p : std::min(pmin, p);
      pmax = k == 0 ? p : std::max(pmax, p);
    }
    if (!rb.isBoundedBelow()) lo = rb.isBoundedAbove() ? std::min(pmin, hi) : pmin;
    if (!rb.isBoundedAbove()) hi = std::max(pmax, lo);
  }
  if (!std::isfinite(lo) || !std::isfinite(hi) || lo > hi) return false;
  OdGeCurvesGenericIntersector x;
  try {
    x.setTolerance(tol, 1e-9);
    x.setCurve(0, a.get(), OdGeParamRange(ra.lowerBound(), ra.upperBound()));
    x.setCurve(1, b.get(), OdGeParamRange(lo, hi));
    x.run();
  } catch (const OdError&) {
    return false;
  }
  for (int i = 0; i < x.numPoints(); ++i) {
    CurveCurveIntersection record;
    x.getPoint(i, record);
    points.append(evalPoint(record.param1));
    if (params) params->append(record.param1);
  }
  return !points.isEmpty();
}

void OdGeNurbCurve2dImpl::getTrimmedOffset(double distance, OdGeCurve2dImplPieces& pieces, int extensionType,
                                           const OdGeTolerance& tol) const {
  std::vector<std::unique_ptr<OdGeCurve3dImpl>> list3d;
  for (const auto& piece : pieces) {
    OdGeCurve3dImpl* c3 = piece ? piece->makeCurve3dOnXYPlane() : nullptr;
    if (!c3) {
      reportNotImplemented("OdGeNurbCurve2dImpl::getTrimmedOffset");
      return;
    }
    list3d.emplace_back(c3);
  }
  m_carrier.getTrimmedOffset(distance, OdGeVector3d::kZAxis, list3d, extensionType, tol);
}
