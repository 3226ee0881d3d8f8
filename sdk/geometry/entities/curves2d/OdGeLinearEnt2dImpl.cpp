#include "sdk/geometry/entities/curves2d/internal/OdGeLinearEnt2dImpl.h"

#include <cmath>
#include <new>

#include <memory>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/common/internal/OdGeBoundBlock2dImpl.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeLineSeg2dImpl.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeRay2dImpl.h"

namespace {

double clampInto(double t, const OdGeInterval& r) {
  if (r.isBoundedAbove() && t >= r.upperBound()) t = r.upperBound();
  if (r.isBoundedBelow() && t <= r.lowerBound()) t = r.lowerBound();
  return t;
}

}  // namespace

OdGeEntity2dImpl* OdGeLinearEnt2dImpl::copy() const {
  reportNotImplemented("OdGeLinearEnt2dImpl::copy");
  return nullptr;
}

bool OdGeLinearEnt2dImpl::isEqualTo(const OdGeEntity2dImpl& other, const OdGeTolerance& tol) const {
  if (other.type() != type()) return false;
  const auto& o = static_cast<const OdGeLinearEnt2dImpl&>(other);
  return m_point.isEqualTo(o.m_point, tol) && (m_direction - o.m_direction).length() <= tol.vectorTolerance();
}

OdGeLinearEnt2dImpl& OdGeLinearEnt2dImpl::transformBy(const OdGeMatrix2d& m) {
  m_point.transformBy(m);
  m_direction.transformBy(m);
  return *this;
}

OdGeLinearEnt2dImpl& OdGeLinearEnt2dImpl::reverseParam() {
  m_direction = -m_direction;
  return *this;
}

OdGePoint2d OdGeLinearEnt2dImpl::closestPointTo(const OdGeEntity2d* owner, const OdGePoint2d& point, double* param,
                                                const OdGeInterval* range, const OdGeTolerance& tol) const {
  const double t = paramOf(owner, point, range, tol);
  if (param) *param = t;
  return evalPoint(t);
}

bool OdGeLinearEnt2dImpl::isOnAtParam(double, const OdGeTolerance&) const {
  reportNotImplemented("OdGeLinearEnt2dImpl::isOn");
  return false;
}

bool OdGeLinearEnt2dImpl::isOnCurve(const OdGeEntity2d*, const OdGePoint2d& point, const OdGeTolerance& tol) const {
  return isOnLine(point, tol);
}

double OdGeLinearEnt2dImpl::paramOf(const OdGeEntity2d* owner, const OdGePoint2d& point, const OdGeInterval* range,
                                    const OdGeTolerance& tol) const {
  const double t = paramOf(owner, point, tol);
  OdGeInterval own;
  if (!range) {
    getInterval(own);
    range = &own;
  }
  return clampInto(t, *range);
}

double OdGeLinearEnt2dImpl::paramOf(const OdGeEntity2d*, const OdGePoint2d& point, const OdGeTolerance& tol) const {
  return paramOfProjection(point, tol);
}

double OdGeLinearEnt2dImpl::paramAtLength(double datum, double length, bool forward, double) const {
  const double d = m_direction.length();
  // No length can be walked along a direction of no length.
  if (!(d > 0.0)) return datum;
  return forward ? datum + length / d : datum - length / d;
}

bool OdGeLinearEnt2dImpl::isDegenerate(OdGe::EntityKind& kind, const OdGeTolerance& tol) const {
  if (!(m_direction.length() <= tol.vectorTolerance())) return false;
  kind = OdGe::kPosition2d;
  return true;
}

bool OdGeLinearEnt2dImpl::isLinear(OdGePoint2d& linePoint, OdGeVector2d& lineDirection, const OdGeTolerance&) const {
  linePoint = m_point;
  lineDirection = m_direction;
  return true;
}

bool OdGeLinearEnt2dImpl::getNormalPoint(const OdGePoint2d& point, double& param, const OdGeTolerance& tol) const {
  const double t = paramOfProjection(point, tol);
  if (!isOnAtParam(t, tol)) return false;
  param = t;
  return true;
}

void OdGeLinearEnt2dImpl::getTrimmedOffset(double distance, OdGeCurve2dImplPieces& pieces, int,
                                           const OdGeTolerance& tol) const {
  pieces.clear();
  std::unique_ptr<OdGeEntity2dImpl> c(copy());
  if (!c) return;
  auto* moved = static_cast<OdGeLinearEnt2dImpl*>(c.get());
  pieces.emplace_back(static_cast<OdGeCurve2dImpl*>(c.release()));
  const double len = m_direction.length();
  if (!(len > tol.vectorTolerance())) {
    odGeErrorFunc(eInvalidInput);
    return;
  }
  const OdGeVector2d u = m_direction / len;
  moved->m_point += OdGeVector2d(-u.y, u.x) * distance;
}

void OdGeLinearEnt2dImpl::getSplitCurves(double t, OdGeCurve2dImpl*& piece1, OdGeCurve2dImpl*& piece2) const {
  OdGeInterval r;
  getInterval(r);
  if (r.isBounded()) {
    OdGeCurve2dImpl::getSplitCurves(t, piece1, piece2);
    return;
  }
  piece1 = piece2 = nullptr;
  if (!std::isfinite(t)) return;
  if (r.isBoundedBelow() && !(t > r.lowerBound() + 1e-10)) return;
  if (r.isBoundedAbove() && !(t < r.upperBound() - 1e-10)) return;
  // Each piece keeps this entity's points and parameters: a segment over a
  // bounded piece, a ray over an open one.
  auto piece = [this](const OdGeInterval& range) -> OdGeCurve2dImpl* {
    if (range.isBounded()) {
      std::unique_ptr<OdGeLineSeg2dImpl> seg(new OdGeLineSeg2dImpl(m_point, m_direction));
      seg->setInterval(range);
      return seg.release();
    }
    std::unique_ptr<OdGeRay2dImpl> ray(new OdGeRay2dImpl(m_point, m_direction));
    ray->setInterval(range);
    return ray.release();
  };
  OdGeInterval first(false, t, r.tolerance()), second(true, t, r.tolerance());
  if (r.isBoundedBelow()) first = OdGeInterval(r.lowerBound(), t);
  if (r.isBoundedAbove()) second = OdGeInterval(t, r.upperBound());
  std::unique_ptr<OdGeCurve2dImpl> a(piece(first));
  piece2 = piece(second);
  piece1 = a.release();
}

namespace {

// A bounded range as it is; an open one narrowed to the entity's own
// interval, so that the argument-less public queries (an open range) measure
// a segment. OdError eInfinite when that is still open at either end.
OdGeInterval boundedPiece(const OdGeLinearEnt2dImpl& entity, const OdGeInterval& range) {
  if (range.isBounded()) return range;
  OdGeInterval own, piece;
  entity.getInterval(own);
  if (!own.intersectWith(range, piece) || !piece.isBounded()) throw OdError(eInfinite);
  return piece;
}

void setBoxAround(OdGeBoundBlock2dImpl& block, const OdGePoint2d& a, const OdGePoint2d& b) {
  block = OdGeBoundBlock2dImpl(a, b);  // corners in order
  block.swell(1e-8);
}

}  // namespace

OdGeBoundBlock2dImpl& OdGeLinearEnt2dImpl::boundBlockInRange(OdGeBoundBlock2dImpl& block,
                                                             const OdGeInterval& range) const {
  const OdGeInterval piece = boundedPiece(*this, range);
  const OdGePoint2d A = evalPoint(piece.lowerBound()), B = evalPoint(piece.upperBound());
  const OdGeVector2d V = B - A;
  const double L = V.length();
  if (!(L > 0.0)) {
    // No direction to follow: the square around the point.
    setBoxAround(block, A, A);
    block.setToBox(false);
    return block;
  }
  const OdGeVector2d N = OdGeVector2d(-V.y, V.x) / L;
  block.set(A - V * (1e-8 / L) - N * 1e-8, V * (1.0 + 2e-8 / L), N * 2e-8);
  return block;
}

OdGeBoundBlock2dImpl& OdGeLinearEnt2dImpl::orthoBoundBlockInRange(OdGeBoundBlock2dImpl& block,
                                                                  const OdGeInterval& range) const {
  const OdGeInterval piece = boundedPiece(*this, range);
  setBoxAround(block, evalPoint(piece.lowerBound()), evalPoint(piece.upperBound()));
  return block;
}

OdGeExtents2d& OdGeLinearEnt2dImpl::getGeomExtents(OdGeExtents2d& extents, const OdGeInterval& range,
                                                   const OdGeMatrix2d* matrix) const {
  extents = OdGeExtents2d();
  OdGeInterval own, r;
  getInterval(own);
  if (!own.boundedIntersectWith(range, r)) throw OdError(eInvalidInput);
  OdGePoint2d a = evalPoint(r.lowerBound()), b = evalPoint(r.upperBound());
  if (matrix) {
    OdGeMatrix2d inv = *matrix;
    const double det = inv[0][0] * inv[1][1] - inv[0][1] * inv[1][0];
    if (std::fabs(det) <= 1e-100) {
      odGeErrorFunc(eInvalidInput);
      inv.setToIdentity();
    } else {
      inv.invert();
    }
    a.transformBy(inv);
    b.transformBy(inv);
  }
  extents.addPoint(a);
  extents.addPoint(b);
  return extents;
}

void OdGeLinearEnt2dImpl::evaluate(double t, int n, OdGeVector2d* values) const {
  if (!values) return;
  values[0] = (m_point - OdGePoint2d::kOrigin) + m_direction * t;
  if (n > 0) values[1] = m_direction;
  for (int i = 2; i <= n; ++i) values[i] = OdGeVector2d();
}

void OdGeLinearEnt2dImpl::appendSamplePoints(double from, double to, double, OdGePoint2dArray& points,
                                             OdGeDoubleArray* params) const {
  points.append(evalPoint(from));
  points.append(evalPoint(to));
  if (params) {
    params->append(from);
    params->append(to);
  }
}

void OdGeLinearEnt2dImpl::convertTo3d(OdGeCurve3dImpl& target) const {
  if (target.type() != OdGe::kLine3d) throw OdError(eNotThatKindOfClass);
  static_cast<OdGeLine3dImpl&>(target).setFromPointVector(OdGePoint3d(m_point.x, m_point.y, 0.0),
                                                          OdGeVector3d(m_direction.x, m_direction.y, 0.0));
}

OdGeCurve3dImpl* OdGeLine2dImpl::makeCurve3dOnXYPlane() const {
  std::unique_ptr<OdGeLine3dImpl> line(new OdGeLine3dImpl());
  convertTo3d(*line);
  return line.release();
}

bool OdGeLinearEnt2dImpl::intersectWith(const OdGeLinearEnt2dImpl& other, OdGePoint2d& point,
                                        const OdGeTolerance& tol) const {
  const OdGePoint2d P1 = pointOnLine(), P2 = other.pointOnLine();
  const OdGeVector2d U1 = direction(), U2 = other.direction();
  const OdGeVector2d V = P2 - P1;
  const double c = U1.x * U2.y - U2.x * U1.y;
  const double e = tol.vectorTolerance();
  if (std::fabs(c) > e) {
    const OdGePoint2d X = P1 + U1 * (V.crossProduct(U2) / c);
    point = X;
    if (type() != OdGe::kLine2d && !isOnAtParam(paramOfProjection(X, tol), tol)) return false;
    if (other.type() != OdGe::kLine2d) return other.isOnAtParam(other.paramOfProjection(X, tol), tol);
    return true;
  }
  if (!((V - U1 * V.dotProduct(U1)).length() <= tol.pointTolerance())) return false;
  OdGePoint2d s1, e1, s2, e2;
  if (!hasStartPoint(s1) || !other.hasStartPoint(s2) || !hasEndPoint(e1) || !other.hasEndPoint(e2)) return false;
  const double d = U1.dotProduct(U2);
  if ((s1.isEqualTo(s2, tol) && d < -e) || (s1.isEqualTo(e2, tol) && d > e)) {
    point = s1;
    return true;
  }
  if ((e1.isEqualTo(e2, tol) && d < -e) || (e1.isEqualTo(s2, tol) && d > e)) {
    point = e1;
    return true;
  }
  return false;
}

bool OdGeLinearEnt2dImpl::overlap(const OdGeLinearEnt2dImpl& other, OdGeLinearEnt2dImpl*& result,
                                  const OdGeTolerance& tol) const {
  result = nullptr;
  const OdGeVector2d u2 = other.direction();
  if (!(u2.length() > tol.vectorTolerance())) return false;
  const OdGeVector2d u1 = direction();
  if (!(u1.length() > tol.vectorTolerance())) return false;
  // The carrier line of this entity (a segment's own isOnLine is bounded, which
  // would miss colinear segments whose base point lies beyond this one).
  if (!u1.isParallelTo(u2, tol) || !OdGeLinearEnt2dImpl::isOnLine(other.pointOnLine(), tol)) return false;
  const bool same = u1.isCodirectionalTo(u2, tol);

  OdGeInterval own, theirs;
  getInterval(own);
  other.getInterval(theirs);
  // The other's ends in this entity's parameters.
  OdGeInterval mapped;
  mapped.setUnbounded();
  if (theirs.isBoundedBelow()) {
    const double t = paramOfProjection(other.evalPoint(theirs.lowerBound()), odGeGlobalTolerance);
    if (same)
      mapped.setLower(t);
    else
      mapped.setUpper(t);
  }
  if (theirs.isBoundedAbove()) {
    const double t = paramOfProjection(other.evalPoint(theirs.upperBound()), odGeGlobalTolerance);
    if (same)
      mapped.setUpper(t);
    else
      mapped.setLower(t);
  }
  OdGeInterval common;
  if (!own.intersectWith(mapped, common)) return false;
  if (common.isBounded()) {
    result = new OdGeLineSeg2dImpl(evalPoint(common.lowerBound()), evalPoint(common.upperBound()));
    return true;
  }
  if (!common.isBoundedBelow() && !common.isBoundedAbove()) {
    result = new OdGeLine2dImpl(pointOnLine(), u1);
    return true;
  }
  if (common.isBoundedBelow())
    result = new OdGeRay2dImpl(evalPoint(common.lowerBound()), u1);
  else  // the other entity runs against this one
    result = new OdGeRay2dImpl(evalPoint(common.upperBound()), u2);
  return true;
}

bool OdGeLinearEnt2dImpl::isParallelTo(const OdGeLinearEnt2dImpl& other, const OdGeTolerance& tol) const {
  const double e = tol.vectorTolerance();
  const double l1 = m_direction.length(), l2 = other.m_direction.length();
  if (!(l1 > e) || !(l2 > e)) {
    odGeErrorFunc(eInvalidInput);
    return false;
  }
  const OdGeVector2d u1 = m_direction / l1, u2 = other.m_direction / l2;
  return (u1 - u2).length() <= e || (u1 + u2).length() <= e;
}

bool OdGeLinearEnt2dImpl::isPerpendicularTo(const OdGeLinearEnt2dImpl& other, const OdGeTolerance& tol) const {
  const double den = m_direction.length() * other.m_direction.length();
  if (!(den > 0.0)) return true;
  return std::fabs(m_direction.dotProduct(other.m_direction)) / den <= tol.vectorTolerance();
}

bool OdGeLinearEnt2dImpl::isColinearTo(const OdGeLinearEnt2dImpl& other, const OdGeTolerance& tol) const {
  return isParallelTo(other, tol);
}

OdGeVector2d OdGeLinearEnt2dImpl::direction() const {
  const double len = m_direction.length();
  return len > 1e-300 ? m_direction / len : m_direction;
}

double OdGeLinearEnt2dImpl::paramOfProjection(const OdGePoint2d& point, const OdGeTolerance&) const {
  const double dd = m_direction.dotProduct(m_direction);
  // A direction of no length projects everything to its point.
  if (!(dd > 0.0)) return 0.0;
  return (point - m_point).dotProduct(m_direction) / dd;
}

bool OdGeLinearEnt2dImpl::isOnLine(const OdGePoint2d& point, const OdGeTolerance& tol) const {
  const double len = m_direction.length();
  if (!(len > tol.vectorTolerance())) return false;
  return std::fabs((point - m_point).crossProduct(m_direction)) <= len * tol.pointTolerance();
}

void OdGeLinearEnt2dImpl::getPerpLine(const OdGePoint2d& point, OdGeLine2dImpl& line) const {
  line.setFromPointVector(point, OdGeVector2d(m_direction.y, -m_direction.x));
}

void OdGeLinearEnt2dImpl::getLine(OdGeLine2dImpl& line) const {
  line.setFromPointVector(m_point, m_direction);
}

void OdGeLine2dImpl::getInterval(OdGeInterval& range) const {
  const double tol = range.tolerance();
  range = OdGeInterval();
  range.setTolerance(tol);
}

double OdGeLine2dImpl::distanceTo(const OdGeEntity2d* owner, const OdGePoint2d& point, const OdGeTolerance& tol) const {
  return point.distanceTo(evalPoint(paramOf(owner, point, tol)));
}

namespace {

// Static lines: built once in static storage, never released.
template <class Make>
const OdGeLine2dImpl& staticLine2d(Make make) {
  alignas(OdGeLine2dImpl) static unsigned char storage[sizeof(OdGeLine2dImpl)];
  static const OdGeLine2dImpl* line = new (storage) OdGeLine2dImpl(make());
  return *line;
}

}  // namespace

const OdGeLine2dImpl& odGeStaticLine2dXAxis() {
  return staticLine2d([] { return OdGeLine2dImpl(OdGePoint2d::kOrigin, OdGeVector2d(1.0, 0.0)); });
}

const OdGeLine2dImpl& odGeStaticLine2dYAxis() {
  return staticLine2d([] { return OdGeLine2dImpl(OdGePoint2d::kOrigin, OdGeVector2d(0.0, 1.0)); });
}
