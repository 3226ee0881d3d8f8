// Public circular arc in 3d.
#include "sdk/geometry/entities/curves3d/OdGeCircArc3d.h"

#include <cmath>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeCircArc3dImpl.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"

OdGeCircArc3d::OdGeCircArc3d() {
  setImpl(new OdGeCircArc3dImpl());
}

OdGeCircArc3d::OdGeCircArc3d(const OdGeCircArc3d& source) : OdGeCurve3d(source) {}

OdGeCircArc3d::OdGeCircArc3d(const OdGePoint3d& centre, const OdGeVector3d& normal, const OdGeVector3d& refVec,
                             double radius, double startAng, double endAng) {
  setImpl(new OdGeCircArc3dImpl(centre, normal, refVec, radius, startAng, endAng));
}

OdGeCircArc3d::OdGeCircArc3d(const OdGePoint3d& centre, const OdGeVector3d& normal, double radius) {
  setImpl(new OdGeCircArc3dImpl(centre, normal, radius));
}

OdGeCircArc3dImpl* OdGeCircArc3d::circImpl(const char* operation) const {
  OdGeEntity3dImpl& impl = checkedImpl();
  OdGeCircArc3dImpl* arc = impl.isKindOf(OdGe::kCircArc3d) ? dynamic_cast<OdGeCircArc3dImpl*>(&impl) : nullptr;
  if (!arc) odGeReportNotImplemented(operation, impl.type());
  return arc;
}

OdGeCircArc3d& OdGeCircArc3d::operator=(const OdGeCircArc3d& source) {
  if (this == &source) return *this;
  OdGeCircArc3dImpl* mine = impl() ? dynamic_cast<OdGeCircArc3dImpl*>(impl()) : nullptr;
  const OdGeCircArc3dImpl* theirs = source.impl() ? dynamic_cast<const OdGeCircArc3dImpl*>(source.impl()) : nullptr;
  if (mine && theirs && mine->type() == OdGe::kCircArc3d && theirs->type() == OdGe::kCircArc3d)
    *mine = *theirs;
  else
    OdGeEntity3d::operator=(source);
  return *this;
}

OdGePoint3d OdGeCircArc3d::center() const {
  const OdGeCircArc3dImpl* a = circImpl("OdGeCircArc3d::center");
  return a ? a->center() : OdGePoint3d();
}

OdGeVector3d OdGeCircArc3d::normal() const {
  const OdGeCircArc3dImpl* a = circImpl("OdGeCircArc3d::normal");
  return a ? a->normal() : OdGeVector3d();
}

OdGeVector3d OdGeCircArc3d::refVec() const {
  const OdGeCircArc3dImpl* a = circImpl("OdGeCircArc3d::refVec");
  return a ? a->refVec() : OdGeVector3d();
}

double OdGeCircArc3d::radius() const {
  const OdGeCircArc3dImpl* a = circImpl("OdGeCircArc3d::radius");
  return a ? a->radius() : 0.0;
}

double OdGeCircArc3d::startAng() const {
  const OdGeCircArc3dImpl* a = circImpl("OdGeCircArc3d::startAng");
  return a ? a->startAng() : 0.0;
}

double OdGeCircArc3d::endAng() const {
  const OdGeCircArc3dImpl* a = circImpl("OdGeCircArc3d::endAng");
  return a ? a->endAng() : 0.0;
}

OdGePoint3d OdGeCircArc3d::startPoint() const {
  const OdGeCircArc3dImpl* a = circImpl("OdGeCircArc3d::startPoint");
  return a ? a->evalPoint(a->startParam()) : OdGePoint3d();
}

OdGePoint3d OdGeCircArc3d::endPoint() const {
  const OdGeCircArc3dImpl* a = circImpl("OdGeCircArc3d::endPoint");
  return a ? a->evalPoint(a->endParam()) : OdGePoint3d();
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& centre, const OdGeVector3d& normal, const OdGeVector3d& refVec,
                                  double radius, double startAng, double endAng) {
  if (OdGeCircArc3dImpl* a = circImpl("OdGeCircArc3d::set")) a->set(centre, normal, refVec, radius, startAng, endAng);
  return *this;
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& centre, const OdGeVector3d& normal, double radius) {
  if (OdGeCircArc3dImpl* a = circImpl("OdGeCircArc3d::set")) a->setCircle(centre, normal, std::fabs(radius));
  return *this;
}

OdGeCircArc3d::OdGeCircArc3d(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3) {
  OdGeCircArc3dImpl* arc = new OdGeCircArc3dImpl();
  setImpl(arc);
  arc->setThroughPointsOrFallback(p1, p2, p3);
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3) {
  if (OdGeCircArc3dImpl* a = circImpl("OdGeCircArc3d::set")) a->setThroughPoints(p1, p2, p3);
  return *this;
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3,
                                  OdResult& status) {
  status = eOk;
  OdGeCircArc3dImpl* a = circImpl("OdGeCircArc3d::set");
  if (!a) return *this;
  int s = 0;
  a->setThroughPointsWithStatus(p1, p2, p3, s);
  if (s != 0) status = eInvalidInput;
  return *this;
}

OdGeCircArc3d& OdGeCircArc3d::setRadius(double r) {
  if (OdGeCircArc3dImpl* a = circImpl("OdGeCircArc3d::setRadius")) a->setRadius(r);
  return *this;
}

OdGeCircArc3d& OdGeCircArc3d::joinWith(const OdGeCircArc3d& other, const OdGeTolerance& tol) {
  OdGeCircArc3dImpl* a = circImpl("OdGeCircArc3d::joinWith");
  const OdGeCircArc3dImpl* b = other.circImpl("OdGeCircArc3d::joinWith");
  if (a && b) a->joinWith(*b, tol);
  return *this;
}

void OdGeCircArc3d::getExtentsCorners(OdGePoint3d& minPt, OdGePoint3d& maxPt) const {
  const OdGeCircArc3dImpl* a = circImpl("OdGeCircArc3d::getExtentsCorners");
  if (!a) return;
  if (std::fabs(a->radius()) <= 1e-10) {
    minPt = maxPt = a->center();
    return;
  }
  const OdGeExtents3d e = a->getExactExtents();
  minPt = e.minPoint();
  maxPt = e.maxPoint();
}

bool OdGeCircArc3d::tangent(const OdGePoint3d& point, OdGeLine3d& line, const OdGeTolerance& tol) const {
  const OdGeCircArc3dImpl* a = circImpl("OdGeCircArc3d::tangent");
  if (!a) return false;
  OdGeLine3dImpl t;
  if (!a->tangent(point, t, tol)) return false;
  OdGePoint3d p;
  OdGeVector3d v;
  t.getPointAndVector(p, v);
  line = OdGeLine3d(p, v);
  return true;
}

bool OdGeCircArc3d::intersectWith(const OdGeLinearEnt3d& line, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                                  const OdGeTolerance& tol) const {
  numInt = 0;
  const OdGeCircArc3dImpl* a = circImpl("OdGeCircArc3d::intersectWith");
  if (!a) return false;
  const OdGeEntity3dImpl& li = line.impl() ? *line.impl() : throw OdError(eNullPtr);
  const auto* l = li.isKindOf(OdGe::kLinearEnt3d) ? dynamic_cast<const OdGeLinearEnt3dImpl*>(&li) : nullptr;
  if (!l) {
    odGeReportNotImplemented("OdGeCircArc3d::intersectWith", li.type());
    return false;
  }
  return a->intersectWith(*l, numInt, p1, p2, tol);
}

bool OdGeCircArc3d::intersectWith(const OdGeCircArc3d& arc, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                                  const OdGeTolerance& tol) const {
  numInt = 0;
  const OdGeCircArc3dImpl* a = circImpl("OdGeCircArc3d::intersectWith");
  if (!a) return false;
  const OdGeCircArc3dImpl* b = arc.circImpl("OdGeCircArc3d::intersectWith");
  if (!b) return false;
  return a->intersectWith(*b, numInt, p1, p2, tol);
}
