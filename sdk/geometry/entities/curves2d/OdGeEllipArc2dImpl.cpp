#include "sdk/geometry/entities/curves2d/internal/OdGeEllipArc2dImpl.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/common/internal/OdGeBoundBlock3dImpl.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeCircArc2dImpl.h"
#include "sdk/geometry/nurbs/OdGeEllipArcUtils.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/base/internal/OdGeIntersectKernels.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeLinearEnt2dImpl.h"

OdGeMatrix3d odGeLiftToXY(const OdGeMatrix2d& m) {
  OdGeMatrix3d r;
  for (unsigned i = 0; i < 2; ++i) {
    r.entry[i][0] = m.entry[i][0];
    r.entry[i][1] = m.entry[i][1];
    r.entry[i][3] = m.entry[i][2];
  }
  return r;
}

template <class A>
bool EllipImpl2d<A>::isEqualTo(const OdGeEntity2dImpl& other, const OdGeTolerance& tol) const {
  if (other.type() != this->type()) return false;
  const auto* o = dynamic_cast<const EllipImpl2d*>(&other);
  return o && m_arc.isEqualTo(o->m_arc, tol);
}

template <class A>
EllipImpl2d<A>& EllipImpl2d<A>::transformBy(const OdGeMatrix2d& xfm) {
  m_arc.transformBy(odGeLiftToXY(xfm));
  return *this;
}

template <class A>
EllipImpl2d<A>& EllipImpl2d<A>::translateBy(const OdGeVector2d& v) {
  m_arc.translateBy(odGeLiftToXY(v));
  return *this;
}

template <class A>
void EllipImpl2d<A>::getInterval(OdGeInterval& range) const {
  range.set(m_arc.startParam(), m_arc.endParam());
}

template <class A>
EllipImpl2d<A>& EllipImpl2d<A>::reverseParam() {
  m_arc.reverseParam();
  return *this;
}

template <class A>
bool EllipImpl2d<A>::setInterval(const OdGeInterval& range) {
  return m_arc.setInterval(range);
}

template <class A>
EllipImpl2d<A>& EllipImpl2d<A>::setInterval() {
  m_arc.setInterval();
  return *this;
}

template <class A>
OdGePoint2d EllipImpl2d<A>::closestPointTo(const OdGeEntity2d*, const OdGePoint2d& point, double* param,
                                           const OdGeInterval* range, const OdGeTolerance& tol) const {
  return odGeDropZ(m_arc.closestPointTo(nullptr, odGeLiftToXY(point), param, range, tol));
}

template <class A>
OdGePoint2d EllipImpl2d<A>::closestPointTo(const OdGeEntity2d* owner, const OdGePoint2d& point,
                                           const OdGeTolerance& tol) const {
  return closestPointTo(owner, point, nullptr, nullptr, tol);
}

template <class A>
bool EllipImpl2d<A>::isOnAtParam(double param, const OdGeTolerance& tol) const {
  return m_arc.isOnAtParam(param, tol);
}

template <class A>
bool EllipImpl2d<A>::isOnWithParam(const OdGeEntity2d*, const OdGePoint2d& point, double& param,
                                   const OdGeTolerance& tol) const {
  return isOnReturningParam(point, param, tol);
}

template <class A>
double EllipImpl2d<A>::paramOf(const OdGeEntity2d*, const OdGePoint2d& point, const OdGeInterval* range,
                               const OdGeTolerance& tol) const {
  return m_arc.paramOf(nullptr, odGeLiftToXY(point), range, tol);
}

template <class A>
double EllipImpl2d<A>::paramOf(const OdGeEntity2d*, const OdGePoint2d& point, const OdGeTolerance& tol) const {
  return paramOfPoint(point, tol);
}

template <class A>
bool EllipImpl2d<A>::isClosed(const OdGeTolerance& tol) const {
  return m_arc.isClosed(tol);
}

template <class A>
bool EllipImpl2d<A>::isPeriodic(double& period) const {
  return m_arc.isPeriodic(period);
}

template <class A>
double EllipImpl2d<A>::length(double tol) const {
  return m_arc.length(tol);
}

template <class A>
double EllipImpl2d<A>::lengthBetween(double fromParam, double toParam, double tol) const {
  return m_arc.lengthBetween(fromParam, toParam, tol);
}

template <class A>
double EllipImpl2d<A>::paramAtLength(double datumParam, double len, bool forward, double tol) const {
  return m_arc.paramAtLength(datumParam, len, forward, tol);
}

template <class A>
bool EllipImpl2d<A>::isDegenerate(OdGe::EntityKind& kind, const OdGeTolerance& tol) const {
  OdGe::EntityKind k3 = kind;
  if (!m_arc.isDegenerate(k3, tol)) return false;
  kind = k3 == OdGe::kPosition3d ? OdGe::kPosition2d : OdGe::kLineSeg2d;
  return true;
}

template <class A>
OdGeExtents2d& EllipImpl2d<A>::getGeomExtents(OdGeExtents2d& extents, const OdGeInterval& range,
                                              const OdGeMatrix2d* matrix) const {
  OdGeExtents3d ext3;
  if (matrix) {
    const OdGeMatrix3d m3 = odGeLiftToXY(*matrix);
    m_arc.getGeomExtents(ext3, range, &m3);
  } else {
    m_arc.getGeomExtents(ext3, range, nullptr);
  }
  extents = OdGeExtents2d();
  if (ext3.isValidExtents()) extents.set(odGeDropZ(ext3.minPoint()), odGeDropZ(ext3.maxPoint()));
  return extents;
}

template <class A>
bool EllipImpl2d<A>::hasStartPoint(OdGePoint2d& point) const {
  point = this->evalPoint(m_arc.startParam());
  return true;
}

template <class A>
bool EllipImpl2d<A>::hasEndPoint(OdGePoint2d& point) const {
  point = this->evalPoint(m_arc.endParam());
  return true;
}

template <class A>
void EllipImpl2d<A>::evaluate(double param, int n, OdGeVector2d* values) const {
  if (!values) return;
  if (n < 0) n = 0;
  OdGeVector3d small[4];
  std::vector<OdGeVector3d> large;
  OdGeVector3d* v3 = small;
  if (n > 3) {
    large.resize(static_cast<size_t>(n) + 1);
    v3 = large.data();
  }
  m_arc.evaluate(param, n, v3);
  for (int i = 0; i <= n; ++i) values[i] = odGeDropZ(v3[i]);
}

template <class A>
void EllipImpl2d<A>::appendSamplePoints(double from, double to, double deviation, OdGePoint2dArray& points,
                                        OdGeDoubleArray* params) const {
  OdGePoint3dArray pts3;
  m_arc.appendSamplePoints(from, to, deviation, pts3, params);
  points.reserve(points.size() + pts3.size());
  for (const OdGePoint3d& p : pts3) points.append(odGeDropZ(p));
}

template <class A>
double EllipImpl2d<A>::paramOfPoint(const OdGePoint2d& point, const OdGeTolerance& tol) const {
  return m_arc.paramOfPoint(odGeLiftToXY(point), tol);
}

template <class A>
bool EllipImpl2d<A>::isOnReturningParam(const OdGePoint2d& point, double& param, const OdGeTolerance& tol) const {
  return m_arc.isOnReturningParam(odGeLiftToXY(point), param, tol);
}

template <class A>
bool EllipImpl2d<A>::isOnPoint(const OdGePoint2d& point, const OdGeTolerance& tol) const {
  double t = 0.0;
  return isOnReturningParam(point, t, tol);
}

template <class A>
void EllipImpl2d<A>::setAxes(const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis) {
  // The template's form (the 3d circular arc reads its own arguments as a
  // normal and a reference vector).
  m_arc.EllipImpl<OdGeCurve3dImpl>::setAxes(odGeLiftToXY(majorAxis), odGeLiftToXY(minorAxis));
}

template <class A>
bool EllipImpl2d<A>::area(const OdGeEntity2d*, double fromParam, double toParam, double& value,
                          const OdGeTolerance& tol) const {
  return m_arc.area(fromParam, toParam, value, tol);
}

template <class A>
void EllipImpl2d<A>::getSplitCurves(double param, OdGeCurve2dImpl*& piece1, OdGeCurve2dImpl*& piece2) const {
  piece1 = piece2 = nullptr;
  OdGeCurve3dImpl *a = nullptr, *b = nullptr;
  m_arc.getSplitCurves(param, a, b);
  const auto* pa = dynamic_cast<const A*>(a);
  const auto* pb = dynamic_cast<const A*>(b);
  if (pa && pb) {
    auto* c1 = dynamic_cast<EllipImpl2d*>(this->copy());
    auto* c2 = dynamic_cast<EllipImpl2d*>(this->copy());
    if (c1 && c2) {
      static_cast<A&>(c1->m_arc) = *pa;
      static_cast<A&>(c2->m_arc) = *pb;
      piece1 = c1;
      piece2 = c2;
    } else {
      delete c1;
      delete c2;
    }
  }
  delete a;
  delete b;
}

template <class A>
OdGeBoundBlock2dImpl& EllipImpl2d<A>::boundBlockInRange(OdGeBoundBlock2dImpl& block, const OdGeInterval& range) const {
  if (!range.isBoundedBelow() || !range.isBoundedAbove()) throw OdError(eInfinite);
  if (!m_arc.majorAxis().isPerpendicularTo(m_arc.minorAxis())) {
    // Oblique axes: the block is that of the same curve on principal axes,
    // which must exist.
    std::unique_ptr<OdGeEntity2dImpl> probe(this->copy());
    auto* arc = dynamic_cast<EllipImpl2d*>(probe.get());
    if (!arc || arc->toPrincipalAxes() != 0) {
      odGeErrorFunc(eDegenerateGeometry);
      return block;
    }
  }
  OdGeBoundBlock3dImpl block3;
  m_arc.boundBlockInRange(block3, range);
  OdGePoint3d base;
  OdGeVector3d s1, s2, s3;
  block3.getBaseAndSides(base, s1, s2, s3);
  block.set(odGeDropZ(base), odGeDropZ(s1), odGeDropZ(s2));
  return block;
}

template <class A>
int EllipImpl2d<A>::toPrincipalAxes(const OdGeTolerance& tol) {
  OdGeEllipArcData data;
  data.centre = m_arc.center();
  data.majorAxis = m_arc.majorAxis();
  data.minorAxis = m_arc.minorAxis();
  data.majorRadius = majorRadius();
  data.minorRadius = m_arc.minorRadius();
  data.startParam = m_arc.startParam();
  data.endParam = m_arc.endParam();
  data.baseAngle = m_arc.paramToAngle();
  const int status = odGeOrthogonalizeEllipAxes(data, tol);
  if (status != 0) return status;
  m_arc.m_majorAxis = data.majorAxis;
  m_arc.m_minorAxis = data.minorAxis;
  setMajorRadius(data.majorRadius);
  m_arc.m_minorRadius = data.minorRadius;
  m_arc.m_paramToAngle = data.baseAngle;
  return 0;
}

template <class A>
void EllipImpl2d<A>::convertTo3d(OdGeCurve3dImpl& target) const {
  const OdGe::EntityKind k = target.type();
  if (k == m_arc.type()) {
    dynamic_cast<A&>(target) = m_arc;
    return;
  }
  if (k == OdGe::kEllipArc3d) {
    // Only a circular arc gets here: the elliptical arc of the same circle.
    if (const auto* circ = dynamic_cast<const OdGeCircArc3dImpl*>(&m_arc)) {
      dynamic_cast<OdGeEllipArc3dImpl&>(target).setFromCircArc(*circ);
      return;
    }
  }
  throw OdError(eNotThatKindOfClass);
}

template <class A>
bool EllipImpl2d<A>::intersectWithLinear(const OdGeLinearEnt2dImpl& line, double ratio, int& count, OdGePoint2d& p1,
                                         OdGePoint2d& p2, const OdGeTolerance& tol) const {
  count = 0;
  OdGePoint2d found[2];
  OdGePoint2d touching;
  bool tangent = false;
  int n = 0;
  odGeIntersectLineEllipse2d(line.pointOnLine(), line.direction(), center(), majorAxis(), minorAxis(), majorRadius(),
                             ratio, &touching, tangent, found, n, tol);
  if (tangent) {
    found[0] = touching;
    n = 1;
  }
  const bool infinite = line.type() == OdGe::kLine2d;
  OdGePoint2d kept[2];
  for (int i = 0; i < n && i < 2; ++i) {
    if ((infinite || line.isOnLine(found[i], tol)) && isOnPoint(found[i], tol)) kept[count++] = found[i];
  }
  if (count > 0) p1 = kept[0];
  if (count > 1) p2 = kept[1];
  return count > 0;
}

template class EllipImpl2d<OdGeEllipArc3dImpl>;
template class EllipImpl2d<OdGeCircArc3dImpl>;

bool OdGeEllipArc2dImpl::intersectWith(const OdGeLinearEnt2dImpl& line, int& count, OdGePoint2d& p1, OdGePoint2d& p2,
                                       const OdGeTolerance& tol) const {
  const double r = minorRadius();
  const double ratio = r != 0.0 ? majorRadius() / r : HUGE_VAL;
  return intersectWithLinear(line, ratio, count, p1, p2, tol);
}

void OdGeEllipArc2dImpl::setFromCircArc(const OdGeCircArc2dImpl& arc) {
  const double r = arc.radius();
  const bool clockwise = arc.isClockWise();
  const OdGeVector2d ref = arc.majorAxis();
  double phi = std::atan2(ref.y, ref.x);
  if (phi < 0.0) phi += kOdGe2Pi;
  if (clockwise) phi = -phi;
  m_arc.m_center = odGeLiftToXY(arc.center());
  m_arc.m_majorAxis = OdGeVector3d::kXAxis;
  m_arc.m_minorAxis = clockwise ? -OdGeVector3d::kYAxis : OdGeVector3d::kYAxis;
  m_arc.m_minorRadius = r;
  setMajorRadius(r);
  // The angles are measured in the new axes; setAngles keeps the end at or
  // above the start and stores both relative to this arc's own paramToAngle.
  const double s = arc.paramToAngle() + arc.startParam() + phi;
  const double e = arc.paramToAngle() + arc.endParam() + phi;
  m_arc.setAngles(s, e);
}

OdGeEllipArc2dImpl& OdGeEllipArc2dImpl::set(const OdGePoint2d& centre, const OdGeVector2d& majorAxis,
                                            const OdGeVector2d& minorAxis, double majorRadius, double minorRadius,
                                            double startAng, double endAng) {
  m_arc.set(odGeLiftToXY(centre), odGeLiftToXY(majorAxis), odGeLiftToXY(minorAxis), majorRadius, minorRadius, startAng,
            endAng);
  return *this;
}

OdGeEllipArc2dImpl& OdGeEllipArc2dImpl::setFullEllipse(const OdGePoint2d& centre, const OdGeVector2d& majorAxis,
                                                       const OdGeVector2d& minorAxis, double majorRadius,
                                                       double minorRadius) {
  m_arc.setFullEllipse(odGeLiftToXY(centre), odGeLiftToXY(majorAxis), odGeLiftToXY(minorAxis), majorRadius,
                       minorRadius);
  return *this;
}
