// Public planar entities.
#include "sdk/geometry/entities/surfacebase/OdGePlane.h"

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGePlaneImpl.h"

OdGePlanarEnt::OdGePlanarEnt(const OdGePlanarEnt& source) : OdGeSurface(source) {}

OdGePlanarEnt& OdGePlanarEnt::operator=(const OdGePlanarEnt& source) {
  OdGeEntity3d::operator=(source);
  return *this;
}

OdGePlanarEntImpl* OdGePlanarEnt::planarImpl(const char* operation) const {
  OdGeEntity3dImpl& impl = checkedImpl();
  OdGePlanarEntImpl* p = impl.isKindOf(OdGe::kPlanarEnt) ? dynamic_cast<OdGePlanarEntImpl*>(&impl) : nullptr;
  if (!p) odGeReportNotImplemented(operation, impl.type());
  return p;
}

OdGePoint3d OdGePlanarEnt::pointOnPlane() const {
  const OdGePlanarEntImpl* p = planarImpl("OdGePlanarEnt::pointOnPlane");
  return p ? p->pointOnPlane() : OdGePoint3d();
}

OdGeVector3d OdGePlanarEnt::normal() const {
  const OdGePlanarEntImpl* p = planarImpl("OdGePlanarEnt::normal");
  return p ? p->normal() : OdGeVector3d();
}

void OdGePlanarEnt::getCoordSystem(OdGePoint3d& origin, OdGeVector3d& uAxis, OdGeVector3d& vAxis) const {
  if (const OdGePlanarEntImpl* p = planarImpl("OdGePlanarEnt::getCoordSystem")) p->getCoordSystem(origin, uAxis, vAxis);
}

void OdGePlanarEnt::getCoefficients(double& a, double& b, double& c, double& d) const {
  if (const OdGePlanarEntImpl* p = planarImpl("OdGePlanarEnt::getCoefficients")) p->getCoefficients(a, b, c, d);
}

bool OdGePlanarEnt::isParallelTo(const OdGePlanarEnt& other, const OdGeTolerance& tol) const {
  const OdGePlanarEntImpl* p = planarImpl("OdGePlanarEnt::isParallelTo");
  const OdGePlanarEntImpl* q = other.planarImpl("OdGePlanarEnt::isParallelTo");
  return p && q ? p->isParallelTo(*q, tol) : false;
}

void OdGePlanarEnt::getNormalizedCoordSystem(OdGePoint3d& origin, OdGeVector3d& uAxis, OdGeVector3d& vAxis) const {
  if (const OdGePlanarEntImpl* p = planarImpl("OdGePlanarEnt::getNormalizedCoordSystem"))
    p->getUnitCoordSystem(origin, uAxis, vAxis);
}

bool OdGePlanarEnt::isParallelTo(const OdGeLinearEnt3d& line, const OdGeTolerance& tol) const {
  const OdGePlanarEntImpl* p = planarImpl("OdGePlanarEnt::isParallelTo");
  if (!p) return false;
  const OdGeEntity3dImpl* li = line.impl();
  if (!li) throw OdError(eNullPtr);
  const OdGeLinearEnt3dImpl* l =
      li->isKindOf(OdGe::kLinearEnt3d) ? dynamic_cast<const OdGeLinearEnt3dImpl*>(li) : nullptr;
  if (!l) {
    odGeReportNotImplemented("OdGePlanarEnt::isParallelTo", li->type());
    return false;
  }
  return l->isParallelToPlane(*p, tol);
}

OdGePoint3d OdGePlanarEnt::closestPointToLinearEnt(const OdGeLinearEnt3d& line, OdGePoint3d& pointOnLine,
                                                   const OdGeTolerance& tol) const {
  const OdGePlanarEntImpl* p = planarImpl("OdGePlanarEnt::closestPointToLinearEnt");
  if (!p) return OdGePoint3d();
  const OdGeEntity3dImpl* li = line.impl();
  if (!li) throw OdError(eNullPtr);
  const OdGeLinearEnt3dImpl* l =
      li->isKindOf(OdGe::kLinearEnt3d) ? dynamic_cast<const OdGeLinearEnt3dImpl*>(li) : nullptr;
  if (!l) {
    odGeReportNotImplemented("OdGePlanarEnt::closestPointToLinearEnt", li->type());
    return OdGePoint3d();
  }
  return p->closestPointToLinearEnt(*l, pointOnLine, tol);
}

bool OdGePlanarEnt::intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& point, const OdGeTolerance& tol) const {
  return line.intersectWith(*this, point, tol);
}

bool OdGePlanarEnt::isCoplanarTo(const OdGePlanarEnt& other, const OdGeTolerance& tol) const {
  const OdGePlanarEntImpl* p = planarImpl("OdGePlanarEnt::isCoplanarTo");
  const OdGePlanarEntImpl* q = other.planarImpl("OdGePlanarEnt::isCoplanarTo");
  return p && q ? p->isCoplanarTo(*q, tol) : false;
}

OdGePoint3d OdGePlanarEnt::closestPointTo(const OdGePoint3d& point, const OdGeTolerance& tol) const {
  const OdGePlanarEntImpl* p = planarImpl("OdGePlanarEnt::closestPointTo");
  return p ? p->closestPointTo(this, point, tol) : OdGePoint3d();
}

// ---------------------------------------------------------------- plane

OdGePlane::OdGePlane() {
  setImpl(new OdGePlaneImpl());
}

OdGePlane::OdGePlane(const OdGePlane& source) : OdGePlanarEnt(source) {}

OdGePlane::OdGePlane(const OdGePoint3d& uPoint, const OdGePoint3d& origin, const OdGePoint3d& vPoint) {
  setImpl(new OdGePlaneImpl(uPoint, origin, vPoint));
}

OdGePlane::OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis) {
  setImpl(new OdGePlaneImpl(origin, uAxis, vAxis));
}

OdGePlane::OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& normal) {
  setImpl(new OdGePlaneImpl(origin, normal));
}

OdGePlane::OdGePlane(OdGePlaneImpl* impl) {
  setImpl(impl);
}

const OdGePlane& OdGePlane::kXYPlane() {
  // The public constants hold the static implementations; they are never
  // destroyed, so nothing ever deletes those.
  static const OdGePlane* const plane = new OdGePlane(const_cast<OdGeStaticImpl<OdGePlaneImpl>*>(&odGeStaticPlaneXY()));
  return *plane;
}

const OdGePlane& OdGePlane::kYZPlane() {
  static const OdGePlane* const plane = new OdGePlane(const_cast<OdGeStaticImpl<OdGePlaneImpl>*>(&odGeStaticPlaneYZ()));
  return *plane;
}

const OdGePlane& OdGePlane::kZXPlane() {
  static const OdGePlane* const plane = new OdGePlane(const_cast<OdGeStaticImpl<OdGePlaneImpl>*>(&odGeStaticPlaneZX()));
  return *plane;
}

OdGePlaneImpl* OdGePlane::planeImpl(const char* operation) const {
  OdGeEntity3dImpl& impl = checkedImpl();
  OdGePlaneImpl* p = impl.isKindOf(OdGe::kPlane) ? dynamic_cast<OdGePlaneImpl*>(&impl) : nullptr;
  if (!p) odGeReportNotImplemented(operation, impl.type());
  return p;
}

OdGePlane& OdGePlane::operator=(const OdGePlane& source) {
  if (this == &source) return *this;
  OdGePlaneImpl* mine = impl() ? dynamic_cast<OdGePlaneImpl*>(impl()) : nullptr;
  const OdGePlaneImpl* theirs = source.impl() ? dynamic_cast<const OdGePlaneImpl*>(source.impl()) : nullptr;
  if (mine && theirs && mine->type() == OdGe::kPlane && theirs->type() == OdGe::kPlane)
    *mine = *theirs;
  else
    OdGeEntity3d::operator=(source);
  return *this;
}

double OdGePlane::signedDistanceTo(const OdGePoint3d& point) const {
  const OdGePlaneImpl* p = planeImpl("OdGePlane::signedDistanceTo");
  return p ? p->signedDistanceTo(point) : 0.0;
}

OdGePlane& OdGePlane::set(const OdGePoint3d& origin, const OdGeVector3d& normal) {
  if (OdGePlaneImpl* p = planeImpl("OdGePlane::set")) p->set(origin, normal);
  return *this;
}

OdGePlane& OdGePlane::set(const OdGePoint3d& uPoint, const OdGePoint3d& origin, const OdGePoint3d& vPoint) {
  if (OdGePlaneImpl* p = planeImpl("OdGePlane::set")) p->set(uPoint, origin, vPoint);
  return *this;
}

OdGePlane& OdGePlane::set(double a, double b, double c, double d) {
  if (OdGePlaneImpl* p = planeImpl("OdGePlane::set")) p->set(a, b, c, d);
  return *this;
}

OdGePlane& OdGePlane::set(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis) {
  if (OdGePlaneImpl* p = planeImpl("OdGePlane::set")) p->set(origin, uAxis, vAxis);
  return *this;
}

bool OdGePlane::intersectWith(const OdGePlane& other, OdGeLine3d& line, const OdGeTolerance& tol) const {
  const OdGePlanarEntImpl* p = planarImpl("OdGePlane::intersectWith");
  const OdGePlanarEntImpl* q = other.planarImpl("OdGePlane::intersectWith");
  if (!p || !q) return false;
  OdGeLine3dImpl common;
  if (!p->intersectWith(*q, common, tol)) return false;
  OdGePoint3d base;
  OdGeVector3d dir;
  common.getPointAndVector(base, dir);
  line.set(base, dir);
  return true;
}
