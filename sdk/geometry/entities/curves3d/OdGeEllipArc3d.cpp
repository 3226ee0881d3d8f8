// Public elliptical arc in 3d.
#include "sdk/geometry/entities/curves3d/OdGeEllipArc3d.h"

#include <cmath>

#include "sdk/geometry/entities/curves3d/internal/OdGeEllipArc3dImpl.h"
#include "sdk/geometry/nurbs/OdGeEllipArcUtils.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"
#include "sdk/geometry/entities/surfacebase/OdGePlane.h"
#include "sdk/geometry/entities/curvecurve/internal/OdGeCurvesGenericIntersector.h"

OdGeEllipArc3d::OdGeEllipArc3d() {
  setImpl(new OdGeEllipArc3dImpl());
}

OdGeEllipArc3d::OdGeEllipArc3d(const OdGeEllipArc3d& source) : OdGeCurve3d(source) {}

OdGeEllipArc3d::OdGeEllipArc3d(const OdGePoint3d& centre, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                               double majorRadius, double minorRadius) {
  OdGeEllipArc3dImpl* impl = new OdGeEllipArc3dImpl();
  setImpl(impl);
  impl->set(centre, majorAxis, minorAxis, majorRadius, minorRadius);
}

OdGeEllipArc3d::OdGeEllipArc3d(const OdGePoint3d& centre, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                               double majorRadius, double minorRadius, double startAng, double endAng) {
  OdGeEllipArc3dImpl* impl = new OdGeEllipArc3dImpl();
  setImpl(impl);
  impl->set(centre, majorAxis, minorAxis, majorRadius, minorRadius, startAng, endAng);
}

OdGeEllipArc3dImpl* OdGeEllipArc3d::arcImpl(const char* operation) const {
  OdGeEntity3dImpl& impl = checkedImpl();
  OdGeEllipArc3dImpl* arc = impl.isKindOf(OdGe::kEllipArc3d) ? dynamic_cast<OdGeEllipArc3dImpl*>(&impl) : nullptr;
  if (!arc) odGeReportNotImplemented(operation, impl.type());
  return arc;
}

OdGeEllipArc3d& OdGeEllipArc3d::operator=(const OdGeEllipArc3d& source) {
  if (this == &source) return *this;
  OdGeEllipArc3dImpl* mine = impl() ? dynamic_cast<OdGeEllipArc3dImpl*>(impl()) : nullptr;
  const OdGeEllipArc3dImpl* theirs = source.impl() ? dynamic_cast<const OdGeEllipArc3dImpl*>(source.impl()) : nullptr;
  if (mine && theirs && mine->type() == OdGe::kEllipArc3d && theirs->type() == OdGe::kEllipArc3d)
    *mine = *theirs;
  else
    OdGeEntity3d::operator=(source);
  return *this;
}

OdGePoint3d OdGeEllipArc3d::center() const {
  const OdGeEllipArc3dImpl* a = arcImpl("OdGeEllipArc3d::center");
  return a ? a->center() : OdGePoint3d();
}

OdGeVector3d OdGeEllipArc3d::majorAxis() const {
  const OdGeEllipArc3dImpl* a = arcImpl("OdGeEllipArc3d::majorAxis");
  return a ? a->majorAxis() : OdGeVector3d();
}

OdGeVector3d OdGeEllipArc3d::minorAxis() const {
  const OdGeEllipArc3dImpl* a = arcImpl("OdGeEllipArc3d::minorAxis");
  return a ? a->minorAxis() : OdGeVector3d();
}

double OdGeEllipArc3d::majorRadius() const {
  const OdGeEllipArc3dImpl* a = arcImpl("OdGeEllipArc3d::majorRadius");
  return a ? a->majorRadius() : 0.0;
}

double OdGeEllipArc3d::minorRadius() const {
  const OdGeEllipArc3dImpl* a = arcImpl("OdGeEllipArc3d::minorRadius");
  return a ? a->minorRadius() : 0.0;
}

double OdGeEllipArc3d::startAng() const {
  const OdGeEllipArc3dImpl* a = arcImpl("OdGeEllipArc3d::startAng");
  return a ? a->startAng() : 0.0;
}

double OdGeEllipArc3d::endAng() const {
  const OdGeEllipArc3dImpl* a = arcImpl("OdGeEllipArc3d::endAng");
  return a ? a->endAng() : 0.0;
}

OdGePoint3d OdGeEllipArc3d::startPoint() const {
  const OdGeEllipArc3dImpl* a = arcImpl("OdGeEllipArc3d::startPoint");
  return a ? a->evalPoint(a->startParam()) : OdGePoint3d();
}

OdGePoint3d OdGeEllipArc3d::endPoint() const {
  const OdGeEllipArc3dImpl* a = arcImpl("OdGeEllipArc3d::endPoint");
  return a ? a->evalPoint(a->endParam()) : OdGePoint3d();
}

OdGeVector3d OdGeEllipArc3d::normal() const {
  const OdGeEllipArc3dImpl* a = arcImpl("OdGeEllipArc3d::normal");
  return a ? a->majorAxis().crossProduct(a->minorAxis()) : OdGeVector3d();
}

bool OdGeEllipArc3d::isCircular(const OdGeTolerance& tol) const {
  const OdGeEllipArc3dImpl* a = arcImpl("OdGeEllipArc3d::isCircular");
  if (!a) return false;
  return std::fabs(a->majorAxis().dotProduct(a->minorAxis())) <= tol.vectorTolerance() &&
         std::fabs(a->majorRadius() - a->minorRadius()) <= tol.pointTolerance();
}

OdGeVector3d OdGeEllipArc3d::tangentAt(double angle) const {
  const OdGeEllipArc3dImpl* a = arcImpl("OdGeEllipArc3d::tangentAt");
  if (!a) return OdGeVector3d();
  const double t = angle + a->paramToAngle();
  const OdGeVector3d v =
      a->majorAxis() * (-a->majorRadius() * std::sin(t)) + a->minorAxis() * (a->minorRadius() * std::cos(t));
  return v.normal(odGeGlobalTolerance);
}

OdGeEllipArc3d& OdGeEllipArc3d::setAngles(double startAng, double endAng) {
  if (OdGeEllipArc3dImpl* a = arcImpl("OdGeEllipArc3d::setAngles")) a->setAngles(startAng, endAng);
  return *this;
}

OdGeEllipArc3d& OdGeEllipArc3d::setCenter(const OdGePoint3d& centre) {
  if (OdGeEllipArc3dImpl* a = arcImpl("OdGeEllipArc3d::setCenter")) a->setCenter(centre);
  return *this;
}

OdGeEllipArc3d& OdGeEllipArc3d::setMinorRadius(double r) {
  if (OdGeEllipArc3dImpl* a = arcImpl("OdGeEllipArc3d::setMinorRadius")) a->setMinorRadius(r);
  return *this;
}

OdGeEllipArc3d& OdGeEllipArc3d::setMajorRadius(double r) {
  if (OdGeEllipArc3dImpl* a = arcImpl("OdGeEllipArc3d::setMajorRadius")) a->setMajorRadiusSigned(r);
  return *this;
}

OdGeEllipArc3d& OdGeEllipArc3d::setAxes(const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis) {
  if (OdGeEllipArc3dImpl* a = arcImpl("OdGeEllipArc3d::setAxes")) a->setAxes(majorAxis, minorAxis);
  return *this;
}

OdGeEllipArc3d& OdGeEllipArc3d::set(const OdGePoint3d& centre, const OdGeVector3d& majorAxis,
                                    const OdGeVector3d& minorAxis, double majorRadius, double minorRadius) {
  if (OdGeEllipArc3dImpl* a = arcImpl("OdGeEllipArc3d::set"))
    a->set(centre, majorAxis, minorAxis, majorRadius, minorRadius);
  return *this;
}

OdGeEllipArc3d& OdGeEllipArc3d::set(const OdGePoint3d& centre, const OdGeVector3d& majorAxis,
                                    const OdGeVector3d& minorAxis, double majorRadius, double minorRadius,
                                    double startAng, double endAng) {
  if (OdGeEllipArc3dImpl* a = arcImpl("OdGeEllipArc3d::set"))
    a->set(centre, majorAxis, minorAxis, majorRadius, minorRadius, startAng, endAng);
  return *this;
}

void OdGeEllipArc3d::getPlane(OdGePlane& plane) const {
  const OdGeEllipArc3dImpl* a = arcImpl("OdGeEllipArc3d::getPlane");
  if (!a) return;
  // Through the plane's own operation; the result is always a plane.
  plane = OdGePlane(a->center(), a->majorAxis(), a->minorAxis());
}

bool OdGeEllipArc3d::intersectWith(const OdGeLinearEnt3d& line, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                                   const OdGeTolerance& tol) const {
  numInt = 0;
  const OdGeEllipArc3dImpl* a = arcImpl("OdGeEllipArc3d::intersectWith");
  if (!a) return false;
  const OdGeEntity3dImpl& li = line.impl() ? *line.impl() : throw OdError(eNullPtr);
  const auto* l = li.isKindOf(OdGe::kLinearEnt3d) ? dynamic_cast<const OdGeLinearEnt3dImpl*>(&li) : nullptr;
  if (!l) {
    odGeReportNotImplemented("OdGeEllipArc3d::intersectWith", li.type());
    return false;
  }
  return a->intersectWith(*l, numInt, p1, p2, tol);
}

bool OdGeEllipArc3d::intersectWith(const OdGeCurve3d& curve, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                                   const OdGeTolerance& tol) const {
  numInt = 0;
  const OdGeEllipArc3dImpl* a = arcImpl("OdGeEllipArc3d::intersectWith");
  if (!a) return false;
  const OdGeEntity3dImpl& ci = curve.impl() ? *curve.impl() : throw OdError(eNullPtr);
  // Linear entities have the closed form.
  if (ci.isKindOf(OdGe::kLinearEnt3d))
    if (const auto* l = dynamic_cast<const OdGeLinearEnt3dImpl*>(&ci)) return a->intersectWith(*l, numInt, p1, p2, tol);
  const auto* c = ci.isKindOf(OdGe::kCurve3d) ? dynamic_cast<const OdGeCurve3dImpl*>(&ci) : nullptr;
  OdGeInterval r1, r2;
  a->getInterval(r1);
  if (c) c->getInterval(r2);
  if (!c || !r2.isBounded()) {
    odGeReportNotImplemented("OdGeEllipArc3d::intersectWith", ci.type());
    return false;
  }
  OdGeCurvesGenericIntersector x;
  x.setTolerance(tol, 1e-9);
  x.setCurve(0, a, OdGeParamRange(r1.lowerBound(), r1.upperBound()));
  x.setCurve(1, c, OdGeParamRange(r2.lowerBound(), r2.upperBound()));
  x.run();
  numInt = x.numPoints();
  if (numInt == 0) return false;
  CurveCurveIntersection rec;
  x.getPoint(0, rec);
  p1 = a->evalPoint(rec.param1);
  if (numInt == 2) {
    x.getPoint(1, rec);
    p2 = a->evalPoint(rec.param1);
  }
  return true;
}

OdGeEllipArc3d& OdGeEllipArc3d::orthogonalizeAxes(const OdGeTolerance& tol) {
  OdGeEllipArc3dImpl* a = arcImpl("OdGeEllipArc3d::orthogonalizeAxes");
  if (!a) return *this;
  OdGeEllipArcData d;
  d.centre = a->center();
  d.majorAxis = a->majorAxis();
  d.minorAxis = a->minorAxis();
  d.majorRadius = a->majorRadius();
  d.minorRadius = a->minorRadius();
  d.startParam = a->startParam();
  d.endParam = a->endParam();
  d.baseAngle = a->paramToAngle();
  if (odGeOrthogonalizeEllipAxes(d, tol) != 0) {
    odGeErrorFunc(eDegenerateGeometry);
    return *this;
  }
  a->setDefinition(d.centre, d.majorAxis, d.minorAxis, d.majorRadius, d.minorRadius, d.startParam, d.endParam,
                   d.baseAngle);
  return *this;
}

OdGeEllipArc3d& OdGeEllipArc3d::joinWith(const OdGeEllipArc3d& other, const OdGeTolerance&) {
  const OdGeEllipArc3dImpl* a = arcImpl("OdGeEllipArc3d::joinWith");
  if (a && other.arcImpl("OdGeEllipArc3d::joinWith")) odGeReportNotImplemented("OdGeEllipArc3d::joinWith", a->type());
  return *this;
}
