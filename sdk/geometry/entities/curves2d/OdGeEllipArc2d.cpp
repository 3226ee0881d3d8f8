// Public elliptical arc in 2d.
#include "sdk/geometry/entities/curves2d/OdGeEllipArc2d.h"

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves2d/OdGeCircArc2d.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeCircArc2dImpl.h"
#include "sdk/geometry/base/OdGeError.h"

// The implementations come from their class's pool (its allocation operators).
OdGeEllipArc2d::OdGeEllipArc2d() {
  setImpl(new OdGeEllipArc2dImpl());
}

OdGeEllipArc2d::OdGeEllipArc2d(const OdGeEllipArc2d& source) : OdGeCurve2d(source) {}

OdGeEllipArc2d::OdGeEllipArc2d(const OdGeCircArc2d& arc) {
  setImpl(new OdGeEllipArc2dImpl());
  set(arc);
}

OdGeEllipArc2d::OdGeEllipArc2d(const OdGePoint2d& centre, const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis,
                               double majorRadius, double minorRadius) {
  OdGeEllipArc2dImpl* impl = new OdGeEllipArc2dImpl();
  setImpl(impl);
  impl->setFullEllipse(centre, majorAxis, minorAxis, majorRadius, minorRadius);
}

OdGeEllipArc2d::OdGeEllipArc2d(const OdGePoint2d& centre, const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis,
                               double majorRadius, double minorRadius, double startAng, double endAng) {
  OdGeEllipArc2dImpl* impl = new OdGeEllipArc2dImpl();
  setImpl(impl);
  impl->set(centre, majorAxis, minorAxis, majorRadius, minorRadius, startAng, endAng);
}

OdGeEllipArc2dImpl* OdGeEllipArc2d::arcImpl(const char* operation) const {
  OdGeEntity2dImpl& impl = checkedImpl();
  OdGeEllipArc2dImpl* arc = impl.isKindOf(OdGe::kEllipArc2d) ? dynamic_cast<OdGeEllipArc2dImpl*>(&impl) : nullptr;
  if (!arc) odGeReportNotImplemented(operation, impl.type());
  return arc;
}

OdGeEllipArc2d& OdGeEllipArc2d::operator=(const OdGeEllipArc2d& source) {
  if (this == &source) return *this;
  OdGeEllipArc2dImpl* mine =
      impl() && impl()->type() == OdGe::kEllipArc2d ? dynamic_cast<OdGeEllipArc2dImpl*>(impl()) : nullptr;
  const OdGeEllipArc2dImpl* theirs = source.impl() && source.impl()->type() == OdGe::kEllipArc2d
                                         ? dynamic_cast<const OdGeEllipArc2dImpl*>(source.impl())
                                         : nullptr;
  if (mine && theirs)
    *mine = *theirs;
  else
    OdGeEntity2d::operator=(source);
  return *this;
}

OdGePoint2d OdGeEllipArc2d::center() const {
  const OdGeEllipArc2dImpl* a = arcImpl("OdGeEllipArc2d::center");
  return a ? a->center() : OdGePoint2d();
}

OdGeVector2d OdGeEllipArc2d::majorAxis() const {
  const OdGeEllipArc2dImpl* a = arcImpl("OdGeEllipArc2d::majorAxis");
  return a ? a->majorAxis() : OdGeVector2d();
}

OdGeVector2d OdGeEllipArc2d::minorAxis() const {
  const OdGeEllipArc2dImpl* a = arcImpl("OdGeEllipArc2d::minorAxis");
  return a ? a->minorAxis() : OdGeVector2d();
}

double OdGeEllipArc2d::majorRadius() const {
  const OdGeEllipArc2dImpl* a = arcImpl("OdGeEllipArc2d::majorRadius");
  return a ? a->majorRadius() : 0.0;
}

double OdGeEllipArc2d::minorRadius() const {
  const OdGeEllipArc2dImpl* a = arcImpl("OdGeEllipArc2d::minorRadius");
  return a ? a->minorRadius() : 0.0;
}

double OdGeEllipArc2d::startAng() const {
  const OdGeEllipArc2dImpl* a = arcImpl("OdGeEllipArc2d::startAng");
  return a ? a->paramToAngle() + a->startParam() : 0.0;
}

double OdGeEllipArc2d::endAng() const {
  const OdGeEllipArc2dImpl* a = arcImpl("OdGeEllipArc2d::endAng");
  return a ? a->paramToAngle() + a->endParam() : 0.0;
}

OdGePoint2d OdGeEllipArc2d::startPoint() const {
  const OdGeEllipArc2dImpl* a = arcImpl("OdGeEllipArc2d::startPoint");
  return a ? a->evalPoint(a->startParam()) : OdGePoint2d();
}

OdGePoint2d OdGeEllipArc2d::endPoint() const {
  const OdGeEllipArc2dImpl* a = arcImpl("OdGeEllipArc2d::endPoint");
  return a ? a->evalPoint(a->endParam()) : OdGePoint2d();
}

bool OdGeEllipArc2d::isClockWise() const {
  const OdGeEllipArc2dImpl* a = arcImpl("OdGeEllipArc2d::isClockWise");
  return a ? a->isClockWise() : false;
}

OdGeEllipArc2d& OdGeEllipArc2d::setAngles(double startAng, double endAng) {
  if (OdGeEllipArc2dImpl* a = arcImpl("OdGeEllipArc2d::setAngles")) a->setAngles(startAng, endAng);
  return *this;
}

OdGeEllipArc2d& OdGeEllipArc2d::setCenter(const OdGePoint2d& centre) {
  if (OdGeEllipArc2dImpl* a = arcImpl("OdGeEllipArc2d::setCenter")) a->setCenter(centre);
  return *this;
}

OdGeEllipArc2d& OdGeEllipArc2d::setMinorRadius(double r) {
  if (OdGeEllipArc2dImpl* a = arcImpl("OdGeEllipArc2d::setMinorRadius")) a->setMinorRadius(r);
  return *this;
}

OdGeEllipArc2d& OdGeEllipArc2d::setMajorRadius(double r) {
  if (OdGeEllipArc2dImpl* a = arcImpl("OdGeEllipArc2d::setMajorRadius")) a->setMajorRadiusSigned(r);
  return *this;
}

OdGeEllipArc2d& OdGeEllipArc2d::setAxes(const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis) {
  if (OdGeEllipArc2dImpl* a = arcImpl("OdGeEllipArc2d::setAxes")) a->setAxes(majorAxis, minorAxis);
  return *this;
}

OdGeEllipArc2d& OdGeEllipArc2d::set(const OdGePoint2d& centre, const OdGeVector2d& majorAxis,
                                    const OdGeVector2d& minorAxis, double majorRadius, double minorRadius) {
  if (OdGeEllipArc2dImpl* a = arcImpl("OdGeEllipArc2d::set"))
    a->setFullEllipse(centre, majorAxis, minorAxis, majorRadius, minorRadius);
  return *this;
}

OdGeEllipArc2d& OdGeEllipArc2d::set(const OdGePoint2d& centre, const OdGeVector2d& majorAxis,
                                    const OdGeVector2d& minorAxis, double majorRadius, double minorRadius,
                                    double startAng, double endAng) {
  if (OdGeEllipArc2dImpl* a = arcImpl("OdGeEllipArc2d::set"))
    a->set(centre, majorAxis, minorAxis, majorRadius, minorRadius, startAng, endAng);
  return *this;
}

OdGeEllipArc2d& OdGeEllipArc2d::set(const OdGeCircArc2d& arc) {
  OdGeEllipArc2dImpl* a = arcImpl("OdGeEllipArc2d::set");
  if (!a) return *this;
  if (!arc.impl()) throw OdError(eNullPtr);
  const OdGeEntity2dImpl& src = *arc.impl();
  const auto* c = src.isKindOf(OdGe::kCircArc2d) ? dynamic_cast<const OdGeCircArc2dImpl*>(&src) : nullptr;
  if (!c) {
    odGeReportNotImplemented("OdGeEllipArc2d::set", src.type());
    return *this;
  }
  a->setFromCircArc(*c);
  return *this;
}
