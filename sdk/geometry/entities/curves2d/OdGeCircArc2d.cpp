// Public circular arc in 2d.
#include "sdk/geometry/entities/curves2d/OdGeCircArc2d.h"

#include "sdk/geometry/entities/curves2d/internal/OdGeCircArc2dImpl.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/curves2d/OdGeLine2d.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeLinearEnt2dImpl.h"

// The implementations come from their class's pool (its allocation operators).
OdGeCircArc2d::OdGeCircArc2d() {
  setImpl(new OdGeCircArc2dImpl());
}

OdGeCircArc2d::OdGeCircArc2d(const OdGeCircArc2d& source) : OdGeCurve2d(source) {}

OdGeCircArc2d::OdGeCircArc2d(const OdGePoint2d& p1, const OdGePoint2d& p2, const OdGePoint2d& p3) {
  OdGeCircArc2dImpl* impl = new OdGeCircArc2dImpl();
  setImpl(impl);
  impl->setThroughPoints(p1, p2, p3);
}

OdGeCircArc2d::OdGeCircArc2d(const OdGePoint2d& startPoint, const OdGePoint2d& endPoint, double bulge, bool bulgeFlag) {
  OdGeCircArc2dImpl* impl = new OdGeCircArc2dImpl();
  setImpl(impl);
  impl->setFromBulge(startPoint, endPoint, bulge, bulgeFlag);
}

OdGeCircArc2d::OdGeCircArc2d(const OdGePoint2d& centre, double radius, double startAng, double endAng,
                             const OdGeVector2d& refVec, bool isClockWise) {
  OdGeCircArc2dImpl* impl = new OdGeCircArc2dImpl();
  setImpl(impl);
  impl->set(centre, radius, startAng, endAng, refVec, isClockWise);
}

OdGeCircArc2dImpl* OdGeCircArc2d::circImpl(const char* operation) const {
  OdGeEntity2dImpl& impl = checkedImpl();
  OdGeCircArc2dImpl* arc = impl.isKindOf(OdGe::kCircArc2d) ? dynamic_cast<OdGeCircArc2dImpl*>(&impl) : nullptr;
  if (!arc) odGeReportNotImplemented(operation, impl.type());
  return arc;
}

OdGeCircArc2d& OdGeCircArc2d::operator=(const OdGeCircArc2d& source) {
  if (this == &source) return *this;
  OdGeCircArc2dImpl* mine =
      impl() && impl()->type() == OdGe::kCircArc2d ? dynamic_cast<OdGeCircArc2dImpl*>(impl()) : nullptr;
  const OdGeCircArc2dImpl* theirs = source.impl() && source.impl()->type() == OdGe::kCircArc2d
                                        ? dynamic_cast<const OdGeCircArc2dImpl*>(source.impl())
                                        : nullptr;
  if (mine && theirs)
    *mine = *theirs;
  else
    OdGeEntity2d::operator=(source);
  return *this;
}

OdGePoint2d OdGeCircArc2d::center() const {
  const OdGeCircArc2dImpl* a = circImpl("OdGeCircArc2d::center");
  return a ? a->center() : OdGePoint2d();
}

double OdGeCircArc2d::radius() const {
  const OdGeCircArc2dImpl* a = circImpl("OdGeCircArc2d::radius");
  return a ? a->radius() : 0.0;
}

OdGeVector2d OdGeCircArc2d::refVec() const {
  const OdGeCircArc2dImpl* a = circImpl("OdGeCircArc2d::refVec");
  return a ? a->refVec() : OdGeVector2d();
}

bool OdGeCircArc2d::isClockWise() const {
  const OdGeCircArc2dImpl* a = circImpl("OdGeCircArc2d::isClockWise");
  return a ? a->isClockWise() : false;
}

double OdGeCircArc2d::startAng() const {
  const OdGeCircArc2dImpl* a = circImpl("OdGeCircArc2d::startAng");
  return a ? a->startAng() : 0.0;
}

double OdGeCircArc2d::endAng() const {
  const OdGeCircArc2dImpl* a = circImpl("OdGeCircArc2d::endAng");
  return a ? a->endAng() : 0.0;
}

OdGePoint2d OdGeCircArc2d::startPoint() const {
  const OdGeCircArc2dImpl* a = circImpl("OdGeCircArc2d::startPoint");
  return a ? a->evalPoint(a->startParam()) : OdGePoint2d();
}

OdGePoint2d OdGeCircArc2d::endPoint() const {
  const OdGeCircArc2dImpl* a = circImpl("OdGeCircArc2d::endPoint");
  return a ? a->evalPoint(a->endParam()) : OdGePoint2d();
}

OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& centre, double radius) {
  if (OdGeCircArc2dImpl* a = circImpl("OdGeCircArc2d::set")) a->setCircle(centre, radius);
  return *this;
}

OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& centre, double radius, double startAng, double endAng,
                                  const OdGeVector2d& refVec, bool isClockWise) {
  if (OdGeCircArc2dImpl* a = circImpl("OdGeCircArc2d::set"))
    a->set(centre, radius, startAng, endAng, refVec, isClockWise);
  return *this;
}

OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& startPoint, const OdGePoint2d& endPoint, double bulge,
                                  bool bulgeFlag) {
  if (OdGeCircArc2dImpl* a = circImpl("OdGeCircArc2d::set")) a->setFromBulge(startPoint, endPoint, bulge, bulgeFlag);
  return *this;
}

OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& p1, const OdGePoint2d& p2, const OdGePoint2d& p3) {
  if (OdGeCircArc2dImpl* a = circImpl("OdGeCircArc2d::set")) a->setThroughPoints(p1, p2, p3);
  return *this;
}

OdGeCircArc2d& OdGeCircArc2d::setCenter(const OdGePoint2d& centre) {
  if (OdGeCircArc2dImpl* a = circImpl("OdGeCircArc2d::setCenter")) a->setCenter(centre);
  return *this;
}

OdGeCircArc2d& OdGeCircArc2d::setRadius(double r) {
  if (OdGeCircArc2dImpl* a = circImpl("OdGeCircArc2d::setRadius")) a->setRadius(r);
  return *this;
}

bool OdGeCircArc2d::intersectWith(const OdGeLinearEnt2d& line, int& count, OdGePoint2d& p1, OdGePoint2d& p2,
                                  const OdGeTolerance& tol) const {
  count = 0;
  const OdGeCircArc2dImpl* a = circImpl("OdGeCircArc2d::intersectWith");
  if (!a) return false;
  const OdGeEntity2dImpl* li = line.impl();
  const auto* l = li && li->isKindOf(OdGe::kLinearEnt2d) ? dynamic_cast<const OdGeLinearEnt2dImpl*>(li) : nullptr;
  if (!l) {
    odGeReportNotImplemented("OdGeCircArc2d::intersectWith", li ? li->type() : OdGe::kEntity2d);
    return false;
  }
  return a->intersectWith(*l, count, p1, p2, tol);
}

bool OdGeCircArc2d::intersectWith(const OdGeCircArc2d& arc, int& count, OdGePoint2d& p1, OdGePoint2d& p2,
                                  const OdGeTolerance& tol) const {
  count = 0;
  const OdGeCircArc2dImpl* a = circImpl("OdGeCircArc2d::intersectWith");
  const OdGeCircArc2dImpl* b = a ? arc.circImpl("OdGeCircArc2d::intersectWith") : nullptr;
  return a && b && a->intersectWith(*b, count, p1, p2, tol);
}

bool OdGeCircArc2d::tangent(const OdGePoint2d& point, OdGeLine2d& line, const OdGeTolerance& tol) const {
  const OdGeCircArc2dImpl* a = circImpl("OdGeCircArc2d::tangent");
  if (!a) return false;
  if (auto* l = dynamic_cast<OdGeLine2dImpl*>(line.impl())) return a->tangent(point, *l, tol);
  OdGeLine2dImpl result;
  if (!a->tangent(point, result, tol)) return false;
  line.set(result.pointOnLine(), result.direction());
  return true;
}

OdGeCircArc2d& OdGeCircArc2d::rotateBy(double angle, const OdGePoint2d& centre) {
  OdGeEntity2d::rotateBy(angle, centre);
  return *this;
}
