// Public sphere, torus, elliptical cone and point on a surface: handles that
// own one implementation object each and forward to it.
#include <cmath>

#include "OdError.h"
#include "OdGeAnalyticSurfaceImpl.h"
#include "OdGeEllipCone.h"
#include "OdGeError.h"
#include "OdGePointOnSurface.h"
#include "OdGeSphere.h"
#include "OdGeTorus.h"

namespace {

// The implementation of the given kind; another kind (after a generic
// assignment through a base class) gets the not-implemented report.
template <class Impl>
Impl& implOfKind(OdGeEntity3dImpl* impl, OdGe::EntityKind kind, const char* operation) {
  if (!impl) throw OdError(eNullPtr);
  if (impl->type() != kind) {
    odGeReportNotImplemented(operation, impl->type());
    throw OdError(eNotImplementedYet);
  }
  return static_cast<Impl&>(*impl);
}

// Same-kind assignment copies the fields in place; otherwise the left side
// gets a copy of the right side's implementation.
template <class Impl>
void assignImpl(OdGeEntity3d& self, const OdGeEntity3d& other, OdGe::EntityKind kind) {
  if (&self == &other) return;
  OdGeEntity3dImpl* mine = self.impl();
  const OdGeEntity3dImpl* theirs = other.impl();
  if (mine && theirs && mine->type() == kind && theirs->type() == kind)
    static_cast<Impl&>(*mine) = static_cast<const Impl&>(*theirs);
  else
    self.OdGeEntity3d::operator=(other);
}

}  // namespace

// ---------------------------------------------------------------- sphere

OdGeSphere::OdGeSphere() { setImpl(new OdGeSphereImpl()); }

OdGeSphere::OdGeSphere(const OdGeSphere& source) : OdGeSurface(source) {}

OdGeSphere::OdGeSphere(double radius, const OdGePoint3d& center, const OdGeVector3d& northAxis,
                       const OdGeVector3d& refAxis, double startAngleU, double endAngleU, double startAngleV,
                       double endAngleV) {
  setImpl(new OdGeSphereImpl(radius, center, northAxis, refAxis, startAngleU, endAngleU, startAngleV, endAngleV));
}

OdGeSphere& OdGeSphere::operator=(const OdGeSphere& source) {
  assignImpl<OdGeSphereImpl>(*this, source, OdGe::kSphere);
  return *this;
}

OdGeSphereImpl& OdGeSphere::sphereImpl() const {
  return implOfKind<OdGeSphereImpl>(impl(), OdGe::kSphere, "OdGeSphere");
}

double OdGeSphere::radius() const { return sphereImpl().radius(); }
OdGePoint3d OdGeSphere::center() const { return sphereImpl().center(); }
OdGeVector3d OdGeSphere::northAxis() const { return sphereImpl().northAxis(); }
OdGeVector3d OdGeSphere::refAxis() const { return sphereImpl().refAxis(); }
bool OdGeSphere::isOuterNormal() const { return sphereImpl().isOuterNormal(); }
void OdGeSphere::getAnglesInU(double& start, double& end) const { sphereImpl().getAnglesInU(start, end); }
void OdGeSphere::getAnglesInV(double& start, double& end) const { sphereImpl().getAnglesInV(start, end); }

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

OdGeTorus::OdGeTorus() { setImpl(new OdGeTorusImpl()); }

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
  assignImpl<OdGeTorusImpl>(*this, source, OdGe::kTorus);
  return *this;
}

OdGeTorusImpl& OdGeTorus::torusImpl() const { return implOfKind<OdGeTorusImpl>(impl(), OdGe::kTorus, "OdGeTorus"); }

double OdGeTorus::majorRadius() const { return torusImpl().majorRadius(); }
double OdGeTorus::minorRadius() const { return torusImpl().minorRadius(); }
OdGePoint3d OdGeTorus::center() const { return torusImpl().center(); }
OdGeVector3d OdGeTorus::axisOfSymmetry() const { return torusImpl().axisOfSymmetry(); }
OdGeVector3d OdGeTorus::refAxis() const { return torusImpl().refAxis(); }
bool OdGeTorus::isOuterNormal() const { return torusImpl().isOuterNormal(); }
void OdGeTorus::getAnglesInU(double& start, double& end) const { torusImpl().getAnglesInU(start, end); }
void OdGeTorus::getAnglesInV(double& start, double& end) const { torusImpl().getAnglesInV(start, end); }

// ---------------------------------------------------------------- elliptical cone

OdGeEllipCone::OdGeEllipCone() { setImpl(new OdGeEllipConeImpl()); }

OdGeEllipCone::OdGeEllipCone(const OdGeEllipCone& source) : OdGeSurface(source) {}

OdGeEllipCone::OdGeEllipCone(double cosineAngle, double sineAngle, const OdGePoint3d& center, double minorRadius,
                             double majorRadius, const OdGeVector3d& axisOfSymmetry, const OdGeVector3d& majorAxis,
                             const OdGeInterval& height, double startAngle, double endAngle) {
  setImpl(new OdGeEllipConeImpl(cosineAngle, sineAngle, center, minorRadius, majorRadius, axisOfSymmetry, majorAxis,
                                height, startAngle, endAngle));
}

OdGeEllipCone& OdGeEllipCone::operator=(const OdGeEllipCone& source) {
  OdGeEntity3d::operator=(source);
  return *this;
}

OdGeEllipConeImpl& OdGeEllipCone::coneImpl() const {
  return implOfKind<OdGeEllipConeImpl>(impl(), OdGe::kEllipCone, "OdGeEllipCone");
}

void OdGeEllipCone::getHalfAngle(double& cosine, double& sine) const { coneImpl().getHalfAngle(cosine, sine); }
OdGePoint3d OdGeEllipCone::center() const { return coneImpl().center(); }
double OdGeEllipCone::minorRadius() const { return coneImpl().minorRadius(); }
double OdGeEllipCone::majorRadius() const { return coneImpl().majorRadius(); }
OdGeVector3d OdGeEllipCone::axisOfSymmetry() const { return coneImpl().axisOfSymmetry(); }
OdGeVector3d OdGeEllipCone::majorAxis() const { return coneImpl().majorAxis(); }
void OdGeEllipCone::getHeight(OdGeInterval& height) const { height = coneImpl().height(); }
void OdGeEllipCone::getAngles(double& start, double& end) const { coneImpl().getAngles(start, end); }
double OdGeEllipCone::uScale() const { return coneImpl().uScale(); }

OdGeEllipCone& OdGeEllipCone::setUScale(double uScale) {
  OdGeEllipConeImpl& c = coneImpl();
  if (std::fabs(uScale) <= 1e-10) uScale = c.majorRadius();
  if ((uScale < 0.0 && c.uScale() > 0.0) || (uScale > 0.0 && c.uScale() < 0.0)) {
    OdGeInterval& h = c.heightRef();
    h.set(h.upperBound(), h.lowerBound());
  }
  c.setUScaleValue(uScale);
  return *this;
}

double OdGeEllipCone::apexParam() const {
  const OdGeEllipConeImpl& c = coneImpl();
  double cosine, sine;
  c.getHalfAngle(cosine, sine);
  const double d = sine * c.uScale();
  return cosine > 0.0 ? -c.majorRadius() / d : c.majorRadius() / d;
}

// ---------------------------------------------------------------- point on a surface

OdGePointOnSurface::OdGePointOnSurface() { setImpl(new OdGePointOnSurfaceImpl()); }

OdGePointOnSurface::OdGePointOnSurface(const OdGePointOnSurface& source) : OdGeEntity3d(source) {}

OdGePointOnSurface& OdGePointOnSurface::operator=(const OdGePointOnSurface& source) {
  assignImpl<OdGePointOnSurfaceImpl>(*this, source, OdGe::kPointOnSurface);
  return *this;
}

OdGePointOnSurfaceImpl& OdGePointOnSurface::pointImpl() const {
  return implOfKind<OdGePointOnSurfaceImpl>(impl(), OdGe::kPointOnSurface, "OdGePointOnSurface");
}

const OdGeSurface* OdGePointOnSurface::surface() const { return pointImpl().surface(); }
OdGePoint2d OdGePointOnSurface::parameter() const { return pointImpl().parameter(); }
OdGePoint3d OdGePointOnSurface::point() const { return pointImpl().point(); }

OdGePointOnSurface& OdGePointOnSurface::setSurface(const OdGeSurface& surface) {
  pointImpl().setSurface(&surface);
  return *this;
}

OdGePointOnSurface& OdGePointOnSurface::setParameter(const OdGePoint2d& param) {
  pointImpl().setParameter(param);
  return *this;
}
