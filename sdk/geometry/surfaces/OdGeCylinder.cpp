// Public circular and elliptical cylinders: handles over one implementation
// object each.
#include "sdk/geometry/surfaces/OdGeCylinder.h"

#include "sdk/geometry/surfaces/internal/OdGeCylinderImpl.h"
#include "sdk/geometry/surfaces/OdGeEllipCylinder.h"
#include "sdk/geometry/entities/common/internal/OdGeImplOfKind.h"

// ---------------------------------------------------------------- cylinder

OdGeCylinder::OdGeCylinder() {
  setImpl(new OdGeCylinderImpl());
}

OdGeCylinder::OdGeCylinder(const OdGeCylinder& source) : OdGeSurface(source) {}

OdGeCylinder::OdGeCylinder(double radius, const OdGePoint3d& origin, const OdGeVector3d& axisOfSymmetry) {
  setImpl(new OdGeCylinderImpl(radius, origin, axisOfSymmetry));
}

OdGeCylinder::OdGeCylinder(double radius, const OdGePoint3d& origin, const OdGeVector3d& axisOfSymmetry,
                           const OdGeVector3d& refAxis, const OdGeInterval& height, double startAngle,
                           double endAngle) {
  setImpl(new OdGeCylinderImpl(radius, origin, axisOfSymmetry, refAxis, height, startAngle, endAngle));
}

OdGeCylinder& OdGeCylinder::operator=(const OdGeCylinder& source) {
  odGeAssignImpl<OdGeCylinderImpl>(*this, source, OdGe::kCylinder);
  return *this;
}

OdGeCylinderImpl& OdGeCylinder::cylinderImpl() const {
  return odGeImplOfKind<OdGeCylinderImpl>(impl(), OdGe::kCylinder, "OdGeCylinder");
}

double OdGeCylinder::radius() const {
  return cylinderImpl().radius();
}
double OdGeCylinder::uScale() const {
  return cylinderImpl().uScale();
}
OdGePoint3d OdGeCylinder::origin() const {
  return cylinderImpl().origin();
}
OdGeVector3d OdGeCylinder::axisOfSymmetry() const {
  return cylinderImpl().axisOfSymmetry();
}
OdGeVector3d OdGeCylinder::refAxis() const {
  return cylinderImpl().refAxis();
}
void OdGeCylinder::getHeight(OdGeInterval& height) const {
  height = cylinderImpl().height();
}
void OdGeCylinder::getAngles(double& startAngle, double& endAngle) const {
  cylinderImpl().getAngles(startAngle, endAngle);
}
double OdGeCylinder::heightAt(double u) const {
  return cylinderImpl().heightAt(u);
}
bool OdGeCylinder::isOuterNormal() const {
  return cylinderImpl().isOuterNormal();
}
bool OdGeCylinder::isClosed(const OdGeTolerance& tol) const {
  return cylinderImpl().isClosed(tol);
}

OdGeCylinder& OdGeCylinder::setRadius(double radius) {
  cylinderImpl().setRadius(radius);
  return *this;
}

OdGeCylinder& OdGeCylinder::setAngles(double startAngle, double endAngle) {
  cylinderImpl().setAngles(startAngle, endAngle);
  return *this;
}

OdGeCylinder& OdGeCylinder::setHeight(const OdGeInterval& height) {
  cylinderImpl().setHeight(height);
  return *this;
}

OdGeCylinder& OdGeCylinder::setOuterNormal(bool isOuterNormal) {
  cylinderImpl().setOuterNormal(isOuterNormal);
  return *this;
}

OdGeCylinder& OdGeCylinder::setUScale(double uScale) {
  cylinderImpl().setUScale(uScale);
  return *this;
}

OdGeCylinder& OdGeCylinder::set(double radius, const OdGePoint3d& origin, const OdGeVector3d& axisOfSymmetry) {
  cylinderImpl().set(radius, origin, axisOfSymmetry);
  return *this;
}

OdGeCylinder& OdGeCylinder::set(double radius, const OdGePoint3d& origin, const OdGeVector3d& axisOfSymmetry,
                                const OdGeVector3d& refAxis, const OdGeInterval& height, double startAngle,
                                double endAngle) {
  cylinderImpl().set(radius, origin, axisOfSymmetry, refAxis, height, startAngle, endAngle);
  return *this;
}

// ---------------------------------------------------------------- elliptical cylinder

OdGeEllipCylinder::OdGeEllipCylinder() {
  setImpl(new OdGeEllipCylinderImpl());
}

OdGeEllipCylinder::OdGeEllipCylinder(const OdGeEllipCylinder& source) : OdGeSurface(source) {}

OdGeEllipCylinder::OdGeEllipCylinder(double minorRadius, double majorRadius, const OdGePoint3d& origin,
                                     const OdGeVector3d& axisOfSymmetry) {
  setImpl(new OdGeEllipCylinderImpl(minorRadius, majorRadius, origin, axisOfSymmetry));
}

OdGeEllipCylinder::OdGeEllipCylinder(double minorRadius, double majorRadius, const OdGePoint3d& origin,
                                     const OdGeVector3d& axisOfSymmetry, const OdGeVector3d& majorAxis,
                                     const OdGeInterval& height, double startAngle, double endAngle) {
  setImpl(new OdGeEllipCylinderImpl(minorRadius, majorRadius, origin, axisOfSymmetry, majorAxis, height, startAngle,
                                    endAngle));
}

OdGeEllipCylinder& OdGeEllipCylinder::operator=(const OdGeEllipCylinder& source) {
  odGeAssignImpl<OdGeEllipCylinderImpl>(*this, source, OdGe::kEllipCylinder);
  return *this;
}

OdGeEllipCylinderImpl& OdGeEllipCylinder::cylinderImpl() const {
  return odGeImplOfKind<OdGeEllipCylinderImpl>(impl(), OdGe::kEllipCylinder, "OdGeEllipCylinder");
}

double OdGeEllipCylinder::radiusRatio() const {
  return cylinderImpl().radiusRatio();
}
double OdGeEllipCylinder::minorRadius() const {
  return cylinderImpl().minorRadius();
}
double OdGeEllipCylinder::majorRadius() const {
  return cylinderImpl().majorRadius();
}
double OdGeEllipCylinder::uScale() const {
  return cylinderImpl().uScale();
}
OdGePoint3d OdGeEllipCylinder::origin() const {
  return cylinderImpl().origin();
}
OdGeVector3d OdGeEllipCylinder::axisOfSymmetry() const {
  return cylinderImpl().axisOfSymmetry();
}
OdGeVector3d OdGeEllipCylinder::majorAxis() const {
  return cylinderImpl().majorAxis();
}
OdGeVector3d OdGeEllipCylinder::minorAxis() const {
  return cylinderImpl().minorAxis();
}
void OdGeEllipCylinder::getHeight(OdGeInterval& height) const {
  height = cylinderImpl().height();
}
void OdGeEllipCylinder::getAngles(double& startAngle, double& endAngle) const {
  cylinderImpl().getAngles(startAngle, endAngle);
}
double OdGeEllipCylinder::heightAt(double u) const {
  return cylinderImpl().heightAt(u);
}
bool OdGeEllipCylinder::isOuterNormal() const {
  return cylinderImpl().isOuterNormal();
}
bool OdGeEllipCylinder::isClosed(const OdGeTolerance& tol) const {
  return cylinderImpl().isClosed(tol);
}

OdGeEllipCylinder& OdGeEllipCylinder::setMinorRadius(double radius) {
  cylinderImpl().setMinorRadius(radius);
  return *this;
}

OdGeEllipCylinder& OdGeEllipCylinder::setMajorRadius(double radius) {
  cylinderImpl().setMajorRadius(radius);
  return *this;
}

OdGeEllipCylinder& OdGeEllipCylinder::setAngles(double startAngle, double endAngle) {
  cylinderImpl().setAngles(startAngle, endAngle);
  return *this;
}

OdGeEllipCylinder& OdGeEllipCylinder::setHeight(const OdGeInterval& height) {
  cylinderImpl().setHeight(height);
  return *this;
}

OdGeEllipCylinder& OdGeEllipCylinder::setOuterNormal(bool isOuterNormal) {
  cylinderImpl().setOuterNormal(isOuterNormal);
  return *this;
}

OdGeEllipCylinder& OdGeEllipCylinder::setUScale(double uScale) {
  cylinderImpl().setUScale(uScale);
  return *this;
}

OdGeEllipCylinder& OdGeEllipCylinder::set(double minorRadius, double majorRadius, const OdGePoint3d& origin,
                                          const OdGeVector3d& axisOfSymmetry) {
  cylinderImpl().set(minorRadius, majorRadius, origin, axisOfSymmetry);
  return *this;
}

OdGeEllipCylinder& OdGeEllipCylinder::set(double minorRadius, double majorRadius, const OdGePoint3d& origin,
                                          const OdGeVector3d& axisOfSymmetry, const OdGeVector3d& majorAxis,
                                          const OdGeInterval& height, double startAngle, double endAngle) {
  cylinderImpl().set(minorRadius, majorRadius, origin, axisOfSymmetry, majorAxis, height, startAngle, endAngle);
  return *this;
}
