// Public base of the surfaces.
#include "sdk/geometry/entities/surfacebase/OdGeSurface.h"

#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/common/internal/OdGeLinearCurveBuilders.h"
#include "sdk/geometry/entities/common/OdGePointOnSurface.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImplAccess.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceImpl.h"

OdGeSurface::OdGeSurface(const OdGeSurface& source) : OdGeEntity3d(source) {}

OdGeSurface* odGeWrapSurface(OdGeEntity3dImpl* impl) {
  if (!impl) return nullptr;
  OdGeSurface* s = new OdGeSurface;
  s->setImpl(impl);
  return s;
}

OdGeSurface& OdGeSurface::operator=(const OdGeSurface& source) {
  OdGeEntity3d::operator=(source);
  return *this;
}

OdGeSurfaceImpl* OdGeSurface::surfaceImpl(const char* operation) const {
  OdGeEntity3dImpl& impl = checkedImpl();
  OdGeSurfaceImpl* s = impl.isKindOf(OdGe::kSurface) ? dynamic_cast<OdGeSurfaceImpl*>(&impl) : nullptr;
  if (!s) odGeReportNotImplemented(operation, impl.type());
  return s;
}

OdGePoint2d OdGeSurface::paramOf(const OdGePoint3d& point, const OdGeTolerance& tol) const {
  const OdGeSurfaceImpl* s = surfaceImpl("OdGeSurface::paramOf");
  return s ? s->paramOf(this, point, tol) : OdGePoint2d();
}

OdGePoint2d OdGeSurface::paramOf(const OdGePoint3d& point, const OdGeUvBox* uvBox, const OdGeTolerance& tol) const {
  const OdGeSurfaceImpl* s = surfaceImpl("OdGeSurface::paramOf");
  return s ? s->paramOf(this, point, uvBox, tol) : OdGePoint2d();
}

bool OdGeSurface::isOn(const OdGePoint3d& point, OdGePoint2d& uv, const OdGeTolerance& tol) const {
  const OdGeSurfaceImpl* s = surfaceImpl("OdGeSurface::isOn");
  return s ? s->isOnWithParam(this, point, uv, tol) : false;
}

OdGePoint3d OdGeSurface::closestPointTo(const OdGePoint3d& point, const OdGeTolerance& tol) const {
  const OdGeSurfaceImpl* s = surfaceImpl("OdGeSurface::closestPointTo");
  return s ? s->closestPointTo(this, point, tol) : OdGePoint3d();
}

OdGePoint3d OdGeSurface::closestPointTo(const OdGePoint3d& point, const OdGePoint2d* uvSeed, const OdGeUvBox* uvBox,
                                        const OdGeTolerance& tol) const {
  const OdGeSurfaceImpl* s = surfaceImpl("OdGeSurface::closestPointTo");
  if (!s) return OdGePoint3d();
  if (!uvSeed && !uvBox) return s->closestPointTo(this, point, tol);
  OdGePoint2d uv = uvSeed ? *uvSeed : OdGePoint2d(0.0, 0.0);
  return s->closestPointTo(this, point, uv, uvBox, tol);
}

void OdGeSurface::getClosestPointTo(const OdGePoint3d& point, OdGePointOnSurface& result,
                                    const OdGeTolerance& tol) const {
  const OdGeSurfaceImpl* s = surfaceImpl("OdGeSurface::getClosestPointTo");
  if (!s) return;
  result.setSurface(*this);
  OdGePoint2d uv(0.0, 0.0);
  s->closestPointTo(this, point, uv, nullptr, tol);
  result.setParameter(uv);
}

OdGeCurve3d* OdGeSurface::makeIsoparamCurve(bool isUDirection, double param) const {
  const OdGeSurfaceImpl* s = surfaceImpl("OdGeSurface::makeIsoparamCurve");
  if (!s) return nullptr;
  OdGeInterval u, v;
  s->getEnvelope(u, v);
  return makeIsoparamCurve(isUDirection, param, isUDirection ? v : u);
}

OdGeCurve3d* OdGeSurface::makeIsoparamCurve(bool isUDirection, double param, const OdGeInterval& interval) const {
  const OdGeSurfaceImpl* s = surfaceImpl("OdGeSurface::makeIsoparamCurve");
  if (!s) return nullptr;
  if (s->isKindOf(OdGe::kPlanarEnt)) {
    // Planes: the straight iso-lines of the builders.
    const OdGeSurfaceImplAccess access(*s);
    if (interval.isBounded()) return odGeStraightIsoLineInRange(&access, isUDirection, param, interval).release();
    return odGeStraightIsoLine(&access, isUDirection, param).release();
  }
  return s->makeIsoCurve(isUDirection, param, interval);
}

double OdGeSurface::distanceTo(const OdGePoint3d& point, const OdGeTolerance& tol) const {
  const OdGeSurfaceImpl* s = surfaceImpl("OdGeSurface::distanceTo");
  return s ? s->distanceTo(this, point, tol) : 0.0;
}

bool OdGeSurface::project(const OdGePoint3d& point, OdGePoint3d& projected, const OdGeTolerance& tol) const {
  const OdGeSurfaceImpl* s = surfaceImpl("OdGeSurface::project");
  return s ? s->project(this, point, projected, tol) : false;
}

bool OdGeSurface::isNormalReversed() const {
  const OdGeSurfaceImpl* s = surfaceImpl("OdGeSurface::isNormalReversed");
  return s ? s->isLeftHanded() : false;
}

bool OdGeSurface::isReverseNormal() const {
  const OdGeSurfaceImpl* s = surfaceImpl("OdGeSurface::isReverseNormal");
  return s ? s->isNormalReversed() : false;
}

OdGeSurface& OdGeSurface::reverseNormal() {
  if (OdGeSurfaceImpl* s = surfaceImpl("OdGeSurface::reverseNormal")) s->reverseNormal();
  return *this;
}

void OdGeSurface::getEnvelope(OdGeUvBox& uvBox) const {
  if (const OdGeSurfaceImpl* s = surfaceImpl("OdGeSurface::getEnvelope"))
    s->getEnvelope(uvBox.intervals[0], uvBox.intervals[1]);
}

void OdGeSurface::getEnvelope(OdGeInterval& uRange, OdGeInterval& vRange) const {
  if (const OdGeSurfaceImpl* s = surfaceImpl("OdGeSurface::getEnvelope")) s->getEnvelope(uRange, vRange);
}

bool OdGeSurface::setEnvelope(const OdGeInterval& uRange, const OdGeInterval& vRange) {
  OdGeSurfaceImpl* s = surfaceImpl("OdGeSurface::setEnvelope");
  return s ? s->setEnvelope(uRange, vRange) : false;
}

bool OdGeSurface::isClosedInU(const OdGeTolerance& tol) const {
  const OdGeSurfaceImpl* s = surfaceImpl("OdGeSurface::isClosedInU");
  return s ? s->isClosedInU(tol) : false;
}

bool OdGeSurface::isClosedInV(const OdGeTolerance& tol) const {
  const OdGeSurfaceImpl* s = surfaceImpl("OdGeSurface::isClosedInV");
  return s ? s->isClosedInV(tol) : false;
}

OdGePoint3d OdGeSurface::evalPoint(const OdGePoint2d& uv) const {
  const OdGeSurfaceImpl* s = surfaceImpl("OdGeSurface::evalPoint");
  return s ? s->evalPoint(uv) : OdGePoint3d();
}

void OdGeSurface::evaluate(const OdGePoint2d& uv, int numDeriv, OdGeVector3d* grid, OdGeVector3d* normal) const {
  const OdGeSurfaceImpl* s = surfaceImpl("OdGeSurface::evaluate");
  if (s && grid) s->evaluate(uv, numDeriv, grid, normal);
}

OdGePoint3d OdGeSurface::evalPoint(const OdGePoint2d& uv, int numDeriv, OdGeVector3dArray& derivatives) const {
  const OdGeSurfaceImpl* s = surfaceImpl("OdGeSurface::evalPoint");
  return s ? s->evalPoint(uv, numDeriv, derivatives) : OdGePoint3d();
}

OdGePoint3d OdGeSurface::evalPoint(const OdGePoint2d& uv, int numDeriv, OdGeVector3dArray& derivatives,
                                   OdGeVector3d& normal) const {
  const OdGeSurfaceImpl* s = surfaceImpl("OdGeSurface::evalPoint");
  return s ? s->evalPoint(uv, numDeriv, derivatives, normal) : OdGePoint3d();
}

void OdGeSurface::getGeomExtents(OdGeExtents3d& extents, const OdGeUvBox& uvBox, const OdGeMatrix3d* matrix) const {
  if (const OdGeSurfaceImpl* s = surfaceImpl("OdGeSurface::getGeomExtents")) extents = s->getGeomExtents(uvBox, matrix);
}

bool OdGeSurface::getPoles(OdGeDoubleArray* uParams, OdGeDoubleArray* vParams, OdGePoint3dArray* uPoints,
                           OdGePoint3dArray* vPoints, double tol) const {
  const OdGeSurfaceImpl* s = surfaceImpl("OdGeSurface::getPoles");
  return s ? s->getPoles(this, uParams, vParams, uPoints, vPoints, tol) : false;
}
