// Public circular cone: a handle over one implementation object.
#include "sdk/geometry/surfaces/OdGeCone.h"

#include "sdk/geometry/surfaces/internal/OdGeConeImpl.h"
#include "sdk/geometry/entities/common/internal/OdGeImplOfKind.h"

OdGeCone::OdGeCone() {
  setImpl(new OdGeConeImpl());
}

OdGeCone::OdGeCone(const OdGeCone& source) : OdGeSurface(source) {}

OdGeCone::OdGeCone(double cosineAngle, double sineAngle, const OdGePoint3d& baseCenter, double baseRadius,
                   const OdGeVector3d& axisOfSymmetry) {
  setImpl(new OdGeConeImpl(cosineAngle, sineAngle, baseCenter, baseRadius, axisOfSymmetry));
}

OdGeCone::OdGeCone(double cosineAngle, double sineAngle, const OdGePoint3d& baseCenter, double baseRadius,
                   const OdGeVector3d& axisOfSymmetry, const OdGeVector3d& refAxis, const OdGeInterval& height,
                   double startAngle, double endAngle) {
  setImpl(new OdGeConeImpl(cosineAngle, sineAngle, baseCenter, baseRadius, axisOfSymmetry, refAxis, height, startAngle,
                           endAngle));
}

OdGeCone& OdGeCone::operator=(const OdGeCone& source) {
  odGeAssignImpl<OdGeConeImpl>(*this, source, OdGe::kCone);
  return *this;
}

OdGeConeImpl& OdGeCone::coneImpl() const {
  return odGeImplOfKind<OdGeConeImpl>(impl(), OdGe::kCone, "OdGeCone");
}

double OdGeCone::baseRadius() const {
  return coneImpl().baseRadius();
}
OdGePoint3d OdGeCone::baseCenter() const {
  return coneImpl().baseCenter();
}
OdGeVector3d OdGeCone::axisOfSymmetry() const {
  return coneImpl().axisOfSymmetry();
}
OdGeVector3d OdGeCone::refAxis() const {
  return coneImpl().refAxis();
}
void OdGeCone::getHeight(OdGeInterval& height) const {
  height = coneImpl().height();
}
void OdGeCone::getAngles(double& startAngle, double& endAngle) const {
  coneImpl().getAngles(startAngle, endAngle);
}
void OdGeCone::getHalfAngle(double& cosineAngle, double& sineAngle) const {
  coneImpl().getHalfAngle(cosineAngle, sineAngle);
}
double OdGeCone::halfAngle() const {
  return coneImpl().halfAngle();
}
double OdGeCone::heightAt(double u) const {
  return coneImpl().heightAt(u);
}
double OdGeCone::uScale() const {
  return coneImpl().uScale();
}
bool OdGeCone::isOuterNormal() const {
  return coneImpl().isOuterNormal();
}
bool OdGeCone::isClosed(const OdGeTolerance& tol) const {
  return coneImpl().isClosed(tol);
}
OdGePoint3d OdGeCone::apex() const {
  return coneImpl().apex();
}
double OdGeCone::apexValue() const {
  return coneImpl().apexParam();
}

OdGeCone& OdGeCone::setBaseRadius(double radius) {
  coneImpl().setBaseRadius(radius);
  return *this;
}

OdGeCone& OdGeCone::setAngles(double startAngle, double endAngle) {
  coneImpl().setAngles(startAngle, endAngle);
  return *this;
}

OdGeCone& OdGeCone::setHeight(const OdGeInterval& height) {
  coneImpl().setHeight(height);
  return *this;
}

OdGeCone& OdGeCone::setUScale(double uScale) {
  coneImpl().setUScale(uScale);
  return *this;
}

OdGeCone& OdGeCone::set(double cosineAngle, double sineAngle, const OdGePoint3d& baseCenter, double baseRadius,
                        const OdGeVector3d& axisOfSymmetry) {
  coneImpl().set(cosineAngle, sineAngle, baseCenter, baseRadius, axisOfSymmetry);
  return *this;
}

OdGeCone& OdGeCone::set(double cosineAngle, double sineAngle, const OdGePoint3d& baseCenter, double baseRadius,
                        const OdGeVector3d& axisOfSymmetry, const OdGeVector3d& refAxis, const OdGeInterval& height,
                        double startAngle, double endAngle) {
  coneImpl().set(cosineAngle, sineAngle, baseCenter, baseRadius, axisOfSymmetry, refAxis, height, startAngle, endAngle);
  return *this;
}
