// Public straight 3d curves.
#include "sdk/geometry/entities/curves3d/OdGeLine3d.h"

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeLinearEnt3dImpl.h"
#include "sdk/geometry/entities/surfacebase/OdGePlane.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGePlaneImpl.h"

#include <memory>

#include "sdk/geometry/entities/curves3d/OdGeRay3d.h"

OdGeLinearEnt3d::OdGeLinearEnt3d(const OdGeLinearEnt3d& source) : OdGeCurve3d(source) {}

OdGeLinearEnt3d& OdGeLinearEnt3d::operator=(const OdGeLinearEnt3d& source) {
  OdGeEntity3d::operator=(source);
  return *this;
}

OdGeLinearEnt3dImpl* OdGeLinearEnt3d::linearImpl(const char* operation) const {
  OdGeEntity3dImpl& impl = checkedImpl();
  OdGeLinearEnt3dImpl* l = impl.isKindOf(OdGe::kLinearEnt3d) ? dynamic_cast<OdGeLinearEnt3dImpl*>(&impl) : nullptr;
  if (!l) odGeReportNotImplemented(operation, impl.type());
  return l;
}

OdGePoint3d OdGeLinearEnt3d::pointOnLine() const {
  const OdGeLinearEnt3dImpl* l = linearImpl("OdGeLinearEnt3d::pointOnLine");
  return l ? l->pointOnLine() : OdGePoint3d();
}

OdGeVector3d OdGeLinearEnt3d::direction() const {
  const OdGeLinearEnt3dImpl* l = linearImpl("OdGeLinearEnt3d::direction");
  return l ? l->direction() : OdGeVector3d();
}

OdGeLinearEnt3d* OdGeLinearEnt3d::wrap(OdGeLinearEnt3dImpl* impl) {
  if (!impl) return nullptr;
  std::unique_ptr<OdGeLinearEnt3dImpl> owned(impl);
  std::unique_ptr<OdGeLinearEnt3d> entity;
  if (impl->type() == OdGe::kLineSeg3d)
    entity.reset(new OdGeLineSeg3d());
  else if (impl->type() == OdGe::kLine3d)
    entity.reset(new OdGeLine3d());
  else if (impl->type() == OdGe::kRay3d)
    entity.reset(new OdGeRay3d());
  else
    entity.reset(new OdGeLinearEnt3d());
  entity->setImpl(owned.release());
  return entity.release();
}

bool OdGeLinearEnt3d::overlap(const OdGeLinearEnt3d& other, OdGeLinearEnt3d*& overlap, const OdGeTolerance& tol) const {
  overlap = nullptr;
  const OdGeLinearEnt3dImpl* a = linearImpl("OdGeLinearEnt3d::overlap");
  if (!a) return false;
  const OdGeLinearEnt3dImpl* b = other.linearImpl("OdGeLinearEnt3d::overlap");
  if (!b) return false;
  OdGeLinearEnt3dImpl* common = nullptr;
  const bool found = a->overlap(*b, common, tol);
  overlap = wrap(common);
  return found && overlap;
}

void OdGeLinearEnt3d::getLine(OdGeLine3d& line) const {
  const OdGeLinearEnt3dImpl* l = linearImpl("OdGeLinearEnt3d::getLine");
  if (!l) return;
  // The result is always a line, whatever the target held before.
  line = OdGeLine3d(l->pointOnLine(), l->direction());
}

bool OdGeLinearEnt3d::isParallelTo(const OdGeLinearEnt3d& other, const OdGeTolerance& tol) const {
  const OdGeLinearEnt3dImpl* a = linearImpl("OdGeLinearEnt3d::isParallelTo");
  if (!a) return false;
  const OdGeLinearEnt3dImpl* b = other.linearImpl("OdGeLinearEnt3d::isParallelTo");
  return b ? a->isParallelTo(*b, tol) : false;
}

bool OdGeLinearEnt3d::intersectWith(const OdGePlanarEnt& plane, OdGePoint3d& point, const OdGeTolerance& tol) const {
  const OdGeLinearEnt3dImpl* l = linearImpl("OdGeLinearEnt3d::intersectWith");
  if (!l) return false;
  const OdGeEntity3dImpl* pi = plane.impl();
  if (!pi) throw OdError(eNullPtr);
  const OdGePlanarEntImpl* p = pi->isKindOf(OdGe::kPlanarEnt) ? dynamic_cast<const OdGePlanarEntImpl*>(pi) : nullptr;
  if (!p) {
    odGeReportNotImplemented("OdGeLinearEnt3d::intersectWith", pi->type());
    return false;
  }
  OdGePoint3d base;
  OdGeVector3d dir;
  l->getPointAndVector(base, dir);
  OdGePoint3d hit;
  if (!p->intersectLine(base, dir, hit, tol)) return false;
  // Rays and segments: the meeting point must lie within their interval.
  if (!l->isOnAtParam(l->paramOfProjection(hit, tol), tol)) return false;
  point = hit;
  return true;
}

// ---------------------------------------------------------------- line

OdGeLine3d::OdGeLine3d() {
  setImpl(new OdGeLine3dImpl());
}

OdGeLine3d::OdGeLine3d(const OdGeLine3d& source) : OdGeLinearEnt3d(source) {}

OdGeLine3d::OdGeLine3d(const OdGePoint3d& p1, const OdGePoint3d& p2) {
  setImpl(new OdGeLine3dImpl(p1, p2));
}

OdGeLine3d::OdGeLine3d(const OdGePoint3d& point, const OdGeVector3d& direction) {
  setImpl(new OdGeLine3dImpl(point, direction));
}

OdGeLine3d::OdGeLine3d(OdGeLine3dImpl* impl) {
  setImpl(impl);
}

// The constants hold the static implementations and are never destroyed, so
// nothing ever deletes those.
const OdGeLine3d& OdGeLine3d::kXAxis() {
  static const OdGeLine3d* const line = new OdGeLine3d(const_cast<OdGeLine3dImpl*>(&odGeStaticLineXAxis()));
  return *line;
}

const OdGeLine3d& OdGeLine3d::kYAxis() {
  static const OdGeLine3d* const line = new OdGeLine3d(const_cast<OdGeLine3dImpl*>(&odGeStaticLineYAxis()));
  return *line;
}

const OdGeLine3d& OdGeLine3d::kZAxis() {
  static const OdGeLine3d* const line = new OdGeLine3d(const_cast<OdGeLine3dImpl*>(&odGeStaticLineZAxis()));
  return *line;
}

OdGeLine3dImpl* OdGeLine3d::lineImpl(const char* operation) const {
  OdGeEntity3dImpl& impl = checkedImpl();
  OdGeLine3dImpl* l = impl.isKindOf(OdGe::kLine3d) ? dynamic_cast<OdGeLine3dImpl*>(&impl) : nullptr;
  if (!l) odGeReportNotImplemented(operation, impl.type());
  return l;
}

OdGeLine3d& OdGeLine3d::operator=(const OdGeLine3d& source) {
  if (this == &source) return *this;
  OdGeLine3dImpl* a = impl() && impl()->type() == OdGe::kLine3d ? dynamic_cast<OdGeLine3dImpl*>(impl()) : nullptr;
  const OdGeLine3dImpl* b = source.impl() && source.impl()->type() == OdGe::kLine3d
                                ? dynamic_cast<const OdGeLine3dImpl*>(source.impl())
                                : nullptr;
  if (a && b) {
    *a = *b;
    return *this;
  }
  OdGeEntity3d::operator=(source);
  return *this;
}

OdGeLine3d& OdGeLine3d::set(const OdGePoint3d& p1, const OdGePoint3d& p2) {
  if (OdGeLine3dImpl* l = lineImpl("OdGeLine3d::set")) l->setFromPoints(p1, p2);
  return *this;
}

OdGeLine3d& OdGeLine3d::set(const OdGePoint3d& point, const OdGeVector3d& direction) {
  if (OdGeLine3dImpl* l = lineImpl("OdGeLine3d::set")) l->setFromPointVector(point, direction);
  return *this;
}

// ---------------------------------------------------------------- segment

OdGeLineSeg3d::OdGeLineSeg3d() {
  setImpl(new OdGeLineSeg3dImpl());
}

OdGeLineSeg3d::OdGeLineSeg3d(const OdGeLineSeg3d& source) : OdGeLinearEnt3d(source) {}

OdGeLineSeg3d::OdGeLineSeg3d(const OdGePoint3d& start, const OdGePoint3d& end) {
  setImpl(new OdGeLineSeg3dImpl(start, end));
}

OdGeLineSeg3d::OdGeLineSeg3d(const OdGePoint3d& point, const OdGeVector3d& vector) {
  setImpl(new OdGeLineSeg3dImpl(point, vector));
}

OdGeLineSeg3dImpl* OdGeLineSeg3d::segImpl(const char* operation) const {
  OdGeEntity3dImpl& impl = checkedImpl();
  OdGeLineSeg3dImpl* s = impl.isKindOf(OdGe::kLineSeg3d) ? dynamic_cast<OdGeLineSeg3dImpl*>(&impl) : nullptr;
  if (!s) odGeReportNotImplemented(operation, impl.type());
  return s;
}

OdGeLineSeg3d& OdGeLineSeg3d::operator=(const OdGeLineSeg3d& source) {
  if (this == &source) return *this;
  OdGeLineSeg3dImpl* a =
      impl() && impl()->type() == OdGe::kLineSeg3d ? dynamic_cast<OdGeLineSeg3dImpl*>(impl()) : nullptr;
  const OdGeLineSeg3dImpl* b = source.impl() && source.impl()->type() == OdGe::kLineSeg3d
                                   ? dynamic_cast<const OdGeLineSeg3dImpl*>(source.impl())
                                   : nullptr;
  if (a && b) {
    *a = *b;
    return *this;
  }
  OdGeEntity3d::operator=(source);
  return *this;
}

OdGePoint3d OdGeLineSeg3d::startPoint() const {
  const OdGeLineSeg3dImpl* s = segImpl("OdGeLineSeg3d::startPoint");
  return s ? s->startPoint() : OdGePoint3d();
}

OdGePoint3d OdGeLineSeg3d::endPoint() const {
  const OdGeLineSeg3dImpl* s = segImpl("OdGeLineSeg3d::endPoint");
  return s ? s->endPoint() : OdGePoint3d();
}

OdGeLineSeg3d& OdGeLineSeg3d::set(const OdGePoint3d& start, const OdGePoint3d& end) {
  if (OdGeLineSeg3dImpl* s = segImpl("OdGeLineSeg3d::set")) s->setFromPoints(start, end);
  return *this;
}

OdGeLineSeg3d& OdGeLineSeg3d::set(const OdGePoint3d& point, const OdGeVector3d& vector) {
  if (OdGeLineSeg3dImpl* s = segImpl("OdGeLineSeg3d::set")) s->setFromPointVector(point, vector);
  return *this;
}

OdGeLineSeg3d& OdGeLineSeg3d::joinWith(const OdGeLineSeg3d& other, const OdGeTolerance& tol) {
  OdGeLineSeg3dImpl* s = segImpl("OdGeLineSeg3d::joinWith");
  if (!s) return *this;
  if (const OdGeLineSeg3dImpl* o = other.segImpl("OdGeLineSeg3d::joinWith")) s->joinWith(*o, tol);
  return *this;
}

double OdGeLineSeg3d::perpDistanceTo(const OdGePoint3d& point) const {
  const OdGeLineSeg3dImpl* s = segImpl("OdGeLineSeg3d::perpDistanceTo");
  return s ? s->perpDistanceTo(point) : 0.0;
}
