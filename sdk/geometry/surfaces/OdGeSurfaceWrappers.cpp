// Public sphere, torus, elliptical cone and point on a surface: handles that
// own one implementation object each and forward to it.
#include <cmath>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/surfaces/internal/OdGeAnalyticSurfaceImpl.h"
#include "sdk/geometry/surfaces/internal/OdGeConeImpl.h"
#include "sdk/geometry/surfaces/OdGeEllipCone.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/common/internal/OdGeImplOfKind.h"
#include "sdk/geometry/surfaces/OdGeSphere.h"
#include "sdk/geometry/surfaces/OdGeTorus.h"

// ---------------------------------------------------------------- sphere

OdGeSphere::OdGeSphere() {
  setImpl(new OdGeSphereImpl());
}

OdGeSphere::OdGeSphere(const OdGeSphere& source) : OdGeSurface(source) {}

OdGeSphere::OdGeSphere(double radius, const OdGePoint3d& center, const OdGeVector3d& northAxis,
                       const OdGeVector3d& refAxis, double startAngleU, double endAngleU, double startAngleV,
                       double endAngleV) {
  setImpl(new OdGeSphereImpl(radius, center, northAxis, refAxis, startAngleU, endAngleU, startAngleV, endAngleV));
}

OdGeSphere& OdGeSphere::operator=(const OdGeSphere& source) {
  odGeAssignImpl<OdGeSphereImpl>(*this, source, OdGe::kSphere);
  return *this;
}

OdGeSphereImpl& OdGeSphere::sphereImpl() const {
  return odGeImplOfKind<OdGeSphereImpl>(impl(), OdGe::kSphere, "OdGeSphere");
}

double OdGeSphere::radius() const {
  return sphereImpl().radius();
}
OdGePoint3d OdGeSphere::center() const {
  return sphereImpl().center();
}
OdGeVector3d OdGeSphere::northAxis() const {
  return sphereImpl().northAxis();
}
OdGeVector3d OdGeSphere::refAxis() const {
  return sphereImpl().refAxis();
}
bool OdGeSphere::isOuterNormal() const {
  return sphereImpl().isOuterNormal();
}
OdGePoint3d OdGeSphere::northPole() const {
  return sphereImpl().northPole();
}
OdGePoint3d OdGeSphere::southPole() const {
  return sphereImpl().southPole();
}
bool OdGeSphere::isClosed(const OdGeTolerance& tol) const {
  return sphereImpl().isClosed(tol);
}
void OdGeSphere::getAnglesInU(double& start, double& end) const {
  sphereImpl().getAnglesInU(start, end);
}
void OdGeSphere::getAnglesInV(double& start, double& end) const {
  sphereImpl().getAnglesInV(start, end);
}

OdGeSphere& OdGeSphere::setRadius(double radius) {
  sphereImpl().setRadius(radius);
  return *this;
}

OdGeSphere& OdGeSphere::setAnglesInU(double start, double end) {
  sphereImpl().setAnglesInU(start, end);
  return *this;
}

OdGeSphere& OdGeSphere::setAnglesInV(double start, double end) {
  sphereImpl().setAnglesInV(start, end);
  return *this;
}

OdGeSphere& OdGeSphere::set(double radius, const OdGePoint3d& center) {
  OdGeSphereImpl& s = sphereImpl();
  double u0, u1, v0, v1;
  s.getAnglesInU(u0, u1);
  s.getAnglesInV(v0, v1);
  s.set(radius, center, s.northAxis(), s.refAxis(), u0, u1, v0, v1);
  return *this;
}

OdGeSphere& OdGeSphere::set(double radius, const OdGePoint3d& center, const OdGeVector3d& northAxis,
                            const OdGeVector3d& refAxis, double startAngleU, double endAngleU, double startAngleV,
                            double endAngleV) {
  sphereImpl().set(radius, center, northAxis, refAxis, startAngleU, endAngleU, startAngleV, endAngleV);
  return *this;
}

// ---------------------------------------------------------------- torus

OdGeTorus::OdGeTorus() {
  setImpl(new OdGeTorusImpl());
}

OdGeTorus::OdGeTorus(const OdGeTorus& source) : OdGeSurface(source) {}

OdGeTorus::OdGeTorus(double majorRadius, double minorRadius, const OdGePoint3d& center,
                     const OdGeVector3d& axisOfSymmetry) {
  setImpl(new OdGeTorusImpl(majorRadius, minorRadius, center, axisOfSymmetry));
}

OdGeTorus::OdGeTorus(double majorRadius, double minorRadius, const OdGePoint3d& center,
                     const OdGeVector3d& axisOfSymmetry, const OdGeVector3d& refAxis, double startAngleU,
                     double endAngleU, double startAngleV, double endAngleV) {
  setImpl(new OdGeTorusImpl(majorRadius, minorRadius, center, axisOfSymmetry, refAxis, startAngleU, endAngleU,
                            startAngleV, endAngleV));
}

OdGeTorus& OdGeTorus::operator=(const OdGeTorus& source) {
  odGeAssignImpl<OdGeTorusImpl>(*this, source, OdGe::kTorus);
  return *this;
}

OdGeTorusImpl& OdGeTorus::torusImpl() const {
  return odGeImplOfKind<OdGeTorusImpl>(impl(), OdGe::kTorus, "OdGeTorus");
}

double OdGeTorus::majorRadius() const {
  return torusImpl().majorRadius();
}
double OdGeTorus::minorRadius() const {
  return torusImpl().minorRadius();
}
OdGePoint3d OdGeTorus::center() const {
  return torusImpl().center();
}
OdGeVector3d OdGeTorus::axisOfSymmetry() const {
  return torusImpl().axisOfSymmetry();
}
OdGeVector3d OdGeTorus::refAxis() const {
  return torusImpl().refAxis();
}
bool OdGeTorus::isOuterNormal() const {
  return torusImpl().isOuterNormal();
}
void OdGeTorus::getAnglesInU(double& start, double& end) const {
  torusImpl().getAnglesInU(start, end);
}
void OdGeTorus::getAnglesInV(double& start, double& end) const {
  torusImpl().getAnglesInV(start, end);
}
bool OdGeTorus::isInnerNormal() const {
  return torusImpl().isInnerNormal();
}
bool OdGeTorus::isLemon() const {
  return torusImpl().isLemon();
}
bool OdGeTorus::isApple() const {
  return torusImpl().isApple();
}
bool OdGeTorus::isVortex() const {
  return torusImpl().isVortex();
}
bool OdGeTorus::isDoughnut() const {
  return torusImpl().isDoughnut();
}
bool OdGeTorus::isSelfIntersecting() const {
  return torusImpl().isSelfIntersecting();
}

OdGeTorus& OdGeTorus::setMajorRadius(double radius) {
  torusImpl().setMajorRadius(radius);
  return *this;
}

OdGeTorus& OdGeTorus::setMinorRadius(double radius) {
  torusImpl().setMinorRadius(radius);
  return *this;
}

OdGeTorus& OdGeTorus::setAnglesInU(double start, double end) {
  torusImpl().setAnglesInU(start, end);
  return *this;
}

OdGeTorus& OdGeTorus::setAnglesInV(double start, double end) {
  torusImpl().setAnglesInV(start, end);
  return *this;
}

OdGeTorus& OdGeTorus::set(double majorRadius, double minorRadius, const OdGePoint3d& center,
                          const OdGeVector3d& axisOfSymmetry) {
  return set(majorRadius, minorRadius, center, axisOfSymmetry, axisOfSymmetry.perpVector(), -M_PI, M_PI, -M_PI, M_PI);
}

OdGeTorus& OdGeTorus::set(double majorRadius, double minorRadius, const OdGePoint3d& center,
                          const OdGeVector3d& axisOfSymmetry, const OdGeVector3d& refAxis, double startAngleU,
                          double endAngleU, double startAngleV, double endAngleV) {
  torusImpl().set(majorRadius, minorRadius, center, axisOfSymmetry, refAxis, startAngleU, endAngleU, startAngleV,
                  endAngleV);
  return *this;
}

// ---------------------------------------------------------------- elliptical cone

OdGeEllipCone::OdGeEllipCone() {
  setImpl(new OdGeEllipConeImpl());
}

OdGeEllipCone::OdGeEllipCone(const OdGeEllipCone& source) : OdGeSurface(source) {}

OdGeEllipCone::OdGeEllipCone(double cosineAngle, double sineAngle, const OdGePoint3d& center, double minorRadius,
                             double majorRadius, const OdGeVector3d& axisOfSymmetry, const OdGeVector3d& majorAxis,
                             const OdGeInterval& height, double startAngle, double endAngle) {
  setImpl(new OdGeEllipConeImpl(cosineAngle, sineAngle, center, minorRadius, majorRadius, axisOfSymmetry, majorAxis,
                                height, startAngle, endAngle));
}

OdGeEllipCone& OdGeEllipCone::operator=(const OdGeEllipCone& source) {
  odGeAssignImpl<OdGeEllipConeImpl>(*this, source, OdGe::kEllipCone);
  return *this;
}

OdGeEllipConeImpl& OdGeEllipCone::coneImpl() const {
  return odGeImplOfKind<OdGeEllipConeImpl>(impl(), OdGe::kEllipCone, "OdGeEllipCone");
}

void OdGeEllipCone::getHalfAngle(double& cosine, double& sine) const {
  coneImpl().getHalfAngle(cosine, sine);
}
OdGePoint3d OdGeEllipCone::center() const {
  return coneImpl().center();
}
double OdGeEllipCone::minorRadius() const {
  return coneImpl().minorRadius();
}
double OdGeEllipCone::majorRadius() const {
  return coneImpl().majorRadius();
}
OdGeVector3d OdGeEllipCone::axisOfSymmetry() const {
  return coneImpl().axisOfSymmetry();
}
OdGeVector3d OdGeEllipCone::majorAxis() const {
  return coneImpl().majorAxis();
}
void OdGeEllipCone::getHeight(OdGeInterval& height) const {
  height = coneImpl().height();
}
void OdGeEllipCone::getAngles(double& start, double& end) const {
  coneImpl().getAngles(start, end);
}
double OdGeEllipCone::uScale() const {
  return coneImpl().uScale();
}

OdGeEllipCone& OdGeEllipCone::setUScale(double uScale) {
  coneImpl().setUScale(uScale);
  return *this;
}

double OdGeEllipCone::apexParam() const {
  return coneImpl().apexParam();
}
