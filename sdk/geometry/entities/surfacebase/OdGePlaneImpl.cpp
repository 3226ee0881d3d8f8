#include "sdk/geometry/entities/surfacebase/internal/OdGePlaneImpl.h"

#include <cmath>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/common/internal/OdGeLinearCurveBuilders.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImplAccess.h"

namespace {

OdGeVector3d unitAbove(const OdGeVector3d& v, double threshold) {
  const double len = v.length();
  return len > threshold ? v / len : v;
}

}  // namespace

OdGeEntity3dImpl* OdGePlanarEntImpl::copy() const {
  reportNotImplemented("OdGePlanarEntImpl::copy");
  return nullptr;
}

bool OdGePlanarEntImpl::isEqualTo(const OdGeEntity3dImpl& other, const OdGeTolerance& tol) const {
  if (other.type() != type()) return false;
  const auto& o = static_cast<const OdGePlanarEntImpl&>(other);
  return m_origin.isEqualTo(o.m_origin, tol) && m_uAxis.isEqualTo(o.m_uAxis, tol) &&
         m_vAxis.isEqualTo(o.m_vAxis, tol) && m_normal.isEqualTo(o.m_normal, tol);
}

OdGePlanarEntImpl& OdGePlanarEntImpl::transformBy(const OdGeMatrix3d& m) {
  const bool wasReversed = isNormalReversed();
  m_origin.transformBy(m);
  m_uAxis.transformBy(m);
  m_vAxis.transformBy(m);
  m_normal = unitAbove(m_uAxis.crossProduct(m_vAxis), odGeGlobalTolerance.vectorTolerance());
  if (wasReversed != (m.det() < 0.0)) m_normal = -m_normal;
  return *this;
}

bool OdGePlanarEntImpl::isLeftHanded() const {
  return m_uAxis.crossProduct(m_vAxis).dotProduct(m_normal) < 0.0;
}

OdGePoint2d OdGePlanarEntImpl::paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point, const OdGeUvBox* box,
                                       const OdGeTolerance& tol) const {
  OdGePoint2d uv = paramOf(owner, point, tol);
  OdGeUvBox env;
  if (!box) {
    getEnvelope(env.intervals[0], env.intervals[1]);
    box = &env;
  }
  const OdGeInterval& iu = box->intervals[0];
  const OdGeInterval& iv = box->intervals[1];
  if (iu.isBoundedBelow() && uv.x <= iu.lowerBound()) uv.x = iu.lowerBound();
  if (iu.isBoundedAbove() && uv.x >= iu.upperBound()) uv.x = iu.upperBound();
  if (iv.isBoundedBelow() && uv.y <= iv.lowerBound()) uv.y = iv.lowerBound();
  if (iv.isBoundedAbove() && uv.y >= iv.upperBound()) uv.y = iv.upperBound();
  return uv;
}

OdGePoint2d OdGePlanarEntImpl::paramOf(const OdGeEntity3d*, const OdGePoint3d& point, const OdGeTolerance&) const {
  const OdGeVector3d vxn = m_vAxis.crossProduct(m_normal), nxu = m_normal.crossProduct(m_uAxis);
  const double t = m_uAxis.dotProduct(vxn);
  if (!(std::fabs(t) > 1e-300)) {
    odGeErrorFunc(eInvalidAxis);
    return OdGePoint2d();
  }
  const OdGeVector3d d = point - m_origin;
  return OdGePoint2d(d.dotProduct(vxn) / t, d.dotProduct(nxu) / t);
}

bool OdGePlanarEntImpl::isOn(const OdGeEntity3d*, const OdGePoint3d& point, const OdGeTolerance& tol) const {
  return isPointOn(point, tol, false);
}

OdGePoint3d OdGePlanarEntImpl::closestPointTo(const OdGeEntity3d*, const OdGePoint3d& point,
                                              const OdGeTolerance&) const {
  return point + m_normal * (m_origin - point).dotProduct(m_normal);
}

OdGePoint3d OdGePlanarEntImpl::closestPointTo(const OdGeEntity3d* owner, const OdGePoint3d& point, OdGePoint2d& uv,
                                              const OdGeUvBox* box, const OdGeTolerance& tol) const {
  uv = paramOf(owner, point, box, tol);
  return evalPoint(uv);
}

double OdGePlanarEntImpl::distanceTo(const OdGeEntity3d* owner, const OdGePoint3d& point,
                                     const OdGeTolerance& tol) const {
  return point.distanceTo(closestPointTo(owner, point, tol));
}

void OdGePlanarEntImpl::evaluate(const OdGePoint2d& uv, int n, OdGeVector3d* grid, OdGeVector3d* normal) const {
  if (!grid) return;
  const int w = n + 1;
  for (int i = 0; i <= n; ++i)
    for (int j = 0; i + j <= n; ++j) grid[i * w + j] = OdGeVector3d();
  grid[0] = (m_origin - OdGePoint3d::kOrigin) + m_uAxis * uv.x + m_vAxis * uv.y;
  if (n > 0) {
    grid[1 * w + 0] = m_uAxis;
    grid[0 * w + 1] = m_vAxis;
  }
  if (normal) *normal = m_normal;
}

OdGeExtents3d OdGePlanarEntImpl::getGeomExtents(const OdGeUvBox& box, const OdGeMatrix3d* matrix) const {
  OdGeExtents3d ext;
  OdGeUvBox env;
  getEnvelope(env.intervals[0], env.intervals[1]);
  OdGeUvBox b = box;
  for (int k = 0; k < 2; ++k) {
    OdGeInterval& i = b.intervals[k];
    const OdGeInterval& e = env.intervals[k];
    if (!i.isBoundedBelow()) {
      if (!e.isBoundedBelow()) throw OdError(eInvalidInput);
      i.setLower(e.lowerBound());
    }
    if (!i.isBoundedAbove()) {
      if (!e.isBoundedAbove()) throw OdError(eInvalidInput);
      i.setUpper(e.upperBound());
    }
  }
  OdGeUvBox region;
  if (!b.boundedIntersectWith(env, region)) throw OdError(eInvalidInput);
  const double u0 = region.intervals[0].lowerBound(), u1 = region.intervals[0].upperBound();
  const double v0 = region.intervals[1].lowerBound(), v1 = region.intervals[1].upperBound();
  OdGePoint3d corners[4] = {evalPoint(OdGePoint2d(u0, v0)), evalPoint(OdGePoint2d(u0, v1)),
                            evalPoint(OdGePoint2d(u1, v0)), evalPoint(OdGePoint2d(u1, v1))};
  if (matrix) {
    OdGeMatrix3d inv;
    if (!matrix->inverseWithTolerance(inv, 0.0)) {
      odGeErrorFunc(eDegenerateGeometry);
      return ext;
    }
    for (OdGePoint3d& c : corners) c.transformBy(inv);
  }
  for (const OdGePoint3d& c : corners) ext.addPoint(c);
  return ext;
}

bool OdGePlanarEntImpl::project(const OdGeEntity3d* owner, const OdGePoint3d& point, OdGePoint3d& projected,
                                const OdGeTolerance& tol) const {
  projected = closestPointTo(owner, point, tol);
  return true;
}

bool OdGePlanarEntImpl::setEnvelope(const OdGeInterval& u, const OdGeInterval& v) {
  auto fix = [](const OdGeInterval& i) {
    if (i.lowerBound() > i.upperBound()) return OdGeInterval(i.upperBound(), i.lowerBound());
    return i;
  };
  m_uInterval = fix(u);
  m_vInterval = fix(v);
  return true;
}

bool OdGePlanarEntImpl::isPointOn(const OdGePoint3d& point, const OdGeTolerance& tol, bool skip) const {
  if (!skip && !(std::fabs(signedDistanceTo(point)) <= tol.pointTolerance())) return false;
  OdGeInterval iu, iv;
  getEnvelope(iu, iv);
  if (!iu.isBoundedBelow() && !iu.isBoundedAbove() && !iv.isBoundedBelow() && !iv.isBoundedAbove()) return true;
  iu.setTolerance(tol.pointTolerance());
  iv.setTolerance(tol.pointTolerance());
  const OdGePoint2d uv = paramOf(nullptr, point, tol);
  return iu.contains(uv.x) && iv.contains(uv.y);
}

void OdGePlanarEntImpl::getCoefficients(double& a, double& b, double& c, double& d) const {
  a = m_normal.x;
  b = m_normal.y;
  c = m_normal.z;
  d = -(m_origin - OdGePoint3d::kOrigin).dotProduct(m_normal);
}

OdGePoint3d OdGePlanarEntImpl::closestPointToPlanarEnt(const OdGePlanarEntImpl& other, OdGePoint3d& onOther,
                                                       const OdGeTolerance& tol) const {
  double a1, b1, c1, d1, a2, b2, c2, d2;
  getCoefficients(a1, b1, c1, d1);
  other.getCoefficients(a2, b2, c2, d2);
  const OdGeVector3d N1(a1, b1, c1), N2(a2, b2, c2);
  const double n11 = N1.lengthSqrd(), n22 = N2.lengthSqrd(), n12 = N1.dotProduct(N2);
  const double m = n11 * n22 - n12 * n12;
  if (std::fabs(m) > tol.pointTolerance()) {
    const double k1 = (n22 * d1 - n12 * d2) / m, k2 = (n11 * d2 - n12 * d1) / m;
    const OdGePoint3d X = OdGePoint3d::kOrigin - (N1 * k1 + N2 * k2);
    onOther = X;
    return X;
  }
  const double s1 = std::fabs(signedDistanceTo(other.m_origin)), s2 = std::fabs(other.signedDistanceTo(m_origin));
  OdGePoint3d p;
  if (s1 - s2 >= -tol.pointTolerance()) {
    onOther = other.m_origin;
    projectPoint(other.m_origin, p);
    return p;
  }
  other.projectPoint(m_origin, p);
  onOther = p;
  return m_origin;
}

bool OdGePlanarEntImpl::isParallelTo(const OdGePlanarEntImpl& other, const OdGeTolerance& tol) const {
  return m_normal.isParallelTo(other.m_normal, tol);
}

bool OdGePlanarEntImpl::isPerpendicularTo(const OdGePlanarEntImpl& other, const OdGeTolerance& tol) const {
  return m_normal.isPerpendicularTo(other.m_normal, tol);
}

bool OdGePlanarEntImpl::isCoplanarTo(const OdGePlanarEntImpl& other, const OdGeTolerance& tol) const {
  return isParallelTo(other, tol) && std::fabs(signedDistanceTo(other.pointOnPlane())) <= tol.pointTolerance();
}

void OdGePlanarEntImpl::getAxisEndPoints(OdGePoint3d& uPoint, OdGePoint3d& origin, OdGePoint3d& vPoint) const {
  uPoint = m_origin + m_uAxis;
  origin = m_origin;
  vPoint = m_origin + m_vAxis;
}

void OdGePlanarEntImpl::getCoordSystem(OdGePoint3d& origin, OdGeVector3d& uAxis, OdGeVector3d& vAxis) const {
  origin = m_origin;
  uAxis = m_uAxis;
  vAxis = m_vAxis;
}

void OdGePlanarEntImpl::getUnitCoordSystem(OdGePoint3d& origin, OdGeVector3d& uAxis, OdGeVector3d& vAxis) const {
  origin = m_origin;
  uAxis = unitAbove(m_uAxis, odGeGlobalTolerance.vectorTolerance());
  vAxis = unitAbove(m_vAxis, odGeGlobalTolerance.vectorTolerance());
}

double OdGePlanarEntImpl::signedDistanceTo(const OdGePoint3d& point) const {
  return (point - m_origin).dotProduct(m_normal);
}

bool OdGePlanarEntImpl::intersectLine(const OdGePoint3d& P, const OdGeVector3d& D, OdGePoint3d& result,
                                      const OdGeTolerance& tol) const {
  const double c = D.dotProduct(m_normal);
  if (!(std::fabs(c) >= tol.vectorTolerance())) return false;
  result = P + D * ((m_origin - P).dotProduct(m_normal) / c);
  return true;
}

bool OdGePlanarEntImpl::isOn(const OdGePoint3d& point, const OdGeTolerance& tol) const {
  return std::fabs(signedDistanceTo(point)) <= tol.pointTolerance();
}

bool OdGePlanarEntImpl::projectPoint(const OdGePoint3d& point, OdGePoint3d& projected) const {
  projected = point + m_normal * (m_origin - point).dotProduct(m_normal);
  return true;
}

OdGePlaneImpl::OdGePlaneImpl() {
  set(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
}

OdGePlaneImpl& OdGePlaneImpl::set(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis) {
  m_reversedNormal = false;
  m_origin = origin;
  m_uAxis = uAxis;
  m_vAxis = vAxis;
  const double vt = odGeGlobalTolerance.vectorTolerance();
  m_normal = unitAbove(unitAbove(uAxis, vt).crossProduct(unitAbove(vAxis, vt)), vt);
  return *this;
}

OdGePlaneImpl& OdGePlaneImpl::set(double a, double b, double c, double d) {
  const double s = a * a + b * b + c * c;
  if (!(s >= 1e-50) || !std::isfinite(s) || !std::isfinite(d)) {
    odGeErrorFunc(eInvalidInput);
    return *this;
  }
  m_reversedNormal = false;
  const OdGeVector3d n(a, b, c);
  m_origin = OdGePoint3d::kOrigin - n * (d / s);
  const double len = n.length();
  if (!(len > odGeGlobalTolerance.pointTolerance())) {
    m_normal = n;
    m_uAxis = m_vAxis = OdGeVector3d();
    return *this;
  }
  m_normal = n / len;
  OdGeVector3d u;
  odGeDefaultOrthoVector(n, u);
  m_uAxis = unitAbove(u, 0.0);
  m_vAxis = unitAbove(n.crossProduct(m_uAxis), 0.0);
  return *this;
}

OdGePlaneImpl& OdGePlaneImpl::set(const OdGePoint3d& uPoint, const OdGePoint3d& origin, const OdGePoint3d& vPoint) {
  return set(origin, uPoint - origin, vPoint - origin);
}

OdGePlaneImpl& OdGePlaneImpl::set(const OdGePoint3d& origin, const OdGeVector3d& normal) {
  m_reversedNormal = false;
  m_origin = origin;
  const double len = normal.length();
  if (!(len > odGeGlobalTolerance.pointTolerance())) {
    m_normal = normal;
    m_uAxis = m_vAxis = OdGeVector3d();
    return *this;
  }
  m_normal = normal / len;
  OdGeVector3d u;
  odGeDefaultOrthoVector(normal, u);
  m_uAxis = unitAbove(u, 0.0);
  m_vAxis = unitAbove(normal.crossProduct(m_uAxis), 0.0);
  return *this;
}

namespace {

// Built once and never released: the constant entities outlive every user.
template <class Make>
const OdGeStaticImpl<OdGePlaneImpl>& staticPlane(Make make) {
  alignas(OdGeStaticImpl<OdGePlaneImpl>) static unsigned char storage[sizeof(OdGeStaticImpl<OdGePlaneImpl>)];
  static const OdGeStaticImpl<OdGePlaneImpl>* plane = new (storage) OdGeStaticImpl<OdGePlaneImpl>(make());
  return *plane;
}

}  // namespace

const OdGeStaticImpl<OdGePlaneImpl>& odGeStaticPlaneXY() {
  return staticPlane([] { return OdGePlaneImpl(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis); });
}

const OdGeStaticImpl<OdGePlaneImpl>& odGeStaticPlaneYZ() {
  return staticPlane([] { return OdGePlaneImpl(OdGePoint3d::kOrigin, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis); });
}

const OdGeStaticImpl<OdGePlaneImpl>& odGeStaticPlaneZX() {
  return staticPlane([] { return OdGePlaneImpl(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis); });
}

bool OdGePlanarEntImpl::intersectWith(const OdGeLinearEnt3dImpl& line, OdGePoint3d& point,
                                      const OdGeTolerance& tol) const {
  OdGePoint3d base, hit;
  OdGeVector3d dir;
  line.getPointAndVector(base, dir);
  if (!intersectLine(base, dir, hit, tol)) return false;
  if (line.type() != OdGe::kLine3d && !line.isOnAtParam(line.paramOfProjection(hit, tol), tol)) return false;
  if (!isPointOn(hit, tol, true)) return false;
  point = hit;
  return true;
}

OdGePoint3d OdGePlanarEntImpl::closestPointToLinearEnt(const OdGeLinearEnt3dImpl& line, OdGePoint3d& pointOnLine,
                                                       const OdGeTolerance& tol) const {
  OdGePoint3d hit;
  if (intersectWith(line, hit, tol)) {
    pointOnLine = hit;
    return hit;
  }
  OdGeInterval r;
  line.getInterval(r);
  const OdGePoint3d a = line.evalPoint(r.lowerBound()), b = line.evalPoint(r.upperBound());
  pointOnLine = std::fabs(signedDistanceTo(a)) < std::fabs(signedDistanceTo(b)) ? a : b;
  OdGePoint3d projected = pointOnLine;
  project(nullptr, pointOnLine, projected, odGeGlobalTolerance);
  return projected;
}

bool OdGePlanarEntImpl::intersectWith(const OdGePlanarEntImpl& other, OdGeLine3dImpl& line,
                                      const OdGeTolerance& tol) const {
  if (m_normal.isZeroLength(tol) || other.m_normal.isZeroLength(tol) || isParallelTo(other, tol)) return false;
  // The point of the common line nearest the world origin, from the plane
  // equations N1·X + d1 = 0 and N2·X + d2 = 0.
  double a1, b1, c1, d1, a2, b2, c2, d2;
  getCoefficients(a1, b1, c1, d1);
  other.getCoefficients(a2, b2, c2, d2);
  const OdGeVector3d N1(a1, b1, c1), N2(a2, b2, c2);
  const double n11 = N1.dotProduct(N1), n22 = N2.dotProduct(N2), n12 = N1.dotProduct(N2);
  const double m = n11 * n22 - n12 * n12;
  if (!(m > 0.0)) return false;
  const double k1 = (n22 * d1 - n12 * d2) / m, k2 = (n11 * d2 - n12 * d1) / m;
  const OdGePoint3d p = OdGePoint3d::kOrigin - (N1 * k1 + N2 * k2);
  line.setFromPointVector(p, N1.crossProduct(N2).normal());
  return true;
}

OdGeCurve3dImpl* OdGePlanarEntImpl::makeIsoparamCurve(bool uFixed, double value, const OdGeInterval& range) const {
  const OdGeSurfaceImplAccess access(*this);
  if (range.isBounded()) {
    const std::unique_ptr<OdGeLinearCurve3d> c = odGeStraightIsoLineInRangeRecord(&access, uFixed, value, range);
    if (!c) return nullptr;
    auto* seg = new OdGeLineSeg3dImpl(c->origin, c->direction);
    seg->setInterval(c->interval);
    return seg;
  }
  const std::unique_ptr<OdGeLinearCurve3d> c = odGeStraightIsoLineRecord(&access, uFixed, value);
  return c ? new OdGeLine3dImpl(c->origin, c->direction) : nullptr;
}
