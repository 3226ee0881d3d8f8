// Public straight 2d curves, and the mirroring matrices built from a line.
#include "sdk/geometry/entities/curves2d/OdGeLine2d.h"

#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/base/OdGeHeap.h"
#include "sdk/geometry/entities/curves2d/OdGeLineSeg2d.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeLinearEnt2dImpl.h"

#include <memory>

#include "sdk/geometry/entities/curves2d/OdGeRay2d.h"

OdGeLinearEnt2d::OdGeLinearEnt2d(const OdGeLinearEnt2d& source) : OdGeCurve2d(source) {}

OdGeLinearEnt2d& OdGeLinearEnt2d::operator=(const OdGeLinearEnt2d& source) {
  OdGeEntity2d::operator=(source);
  return *this;
}

OdGeLinearEnt2dImpl* OdGeLinearEnt2d::linearImpl(const char* operation) const {
  OdGeEntity2dImpl& impl = checkedImpl();
  OdGeLinearEnt2dImpl* l = impl.isKindOf(OdGe::kLinearEnt2d) ? dynamic_cast<OdGeLinearEnt2dImpl*>(&impl) : nullptr;
  if (!l) odGeReportNotImplemented(operation, impl.type());
  return l;
}

bool OdGeLinearEnt2d::intersectWith(const OdGeLinearEnt2d& other, OdGePoint2d& point, const OdGeTolerance& tol) const {
  const OdGeLinearEnt2dImpl* a = linearImpl("OdGeLinearEnt2d::intersectWith");
  if (!a) return false;
  const OdGeLinearEnt2dImpl* b = other.linearImpl("OdGeLinearEnt2d::intersectWith");
  return b ? a->intersectWith(*b, point, tol) : false;
}

void OdGeLinearEnt2d::getPerpLine(const OdGePoint2d& point, OdGeLine2d& perpLine) const {
  const OdGeLinearEnt2dImpl* a = linearImpl("OdGeLinearEnt2d::getPerpLine");
  if (!a) return;
  // The result always becomes a line, whatever the target held before.
  OdGeLine2dImpl line;
  a->getPerpLine(point, line);
  perpLine = OdGeLine2d(line.pointOnLine(), line.direction());
}

bool OdGeLinearEnt2d::isParallelTo(const OdGeLinearEnt2d& other, const OdGeTolerance& tol) const {
  const OdGeLinearEnt2dImpl* a = linearImpl("OdGeLinearEnt2d::isParallelTo");
  if (!a) return false;
  const OdGeLinearEnt2dImpl* b = other.linearImpl("OdGeLinearEnt2d::isParallelTo");
  return b ? a->isParallelTo(*b, tol) : false;
}

bool OdGeLinearEnt2d::isPerpendicularTo(const OdGeLinearEnt2d& other, const OdGeTolerance& tol) const {
  const OdGeLinearEnt2dImpl* a = linearImpl("OdGeLinearEnt2d::isPerpendicularTo");
  if (!a) return false;
  const OdGeLinearEnt2dImpl* b = other.linearImpl("OdGeLinearEnt2d::isPerpendicularTo");
  return b ? a->isPerpendicularTo(*b, tol) : false;
}

bool OdGeLinearEnt2d::isColinearTo(const OdGeLinearEnt2d& other, const OdGeTolerance& tol) const {
  const OdGeLinearEnt2dImpl* a = linearImpl("OdGeLinearEnt2d::isColinearTo");
  if (!a) return false;
  const OdGeLinearEnt2dImpl* b = other.linearImpl("OdGeLinearEnt2d::isColinearTo");
  return b ? a->isColinearTo(*b, tol) : false;
}

OdGeLinearEnt2d* OdGeLinearEnt2d::wrap(OdGeLinearEnt2dImpl* impl) {
  if (!impl) return nullptr;
  std::unique_ptr<OdGeLinearEnt2dImpl> owned(impl);
  std::unique_ptr<OdGeLinearEnt2d> entity;
  if (impl->type() == OdGe::kLineSeg2d)
    entity.reset(new OdGeLineSeg2d());
  else if (impl->type() == OdGe::kLine2d)
    entity.reset(new OdGeLine2d());
  else if (impl->type() == OdGe::kRay2d)
    entity.reset(new OdGeRay2d());
  else
    entity.reset(new OdGeLinearEnt2d());
  entity->setImpl(owned.release());
  return entity.release();
}

bool OdGeLinearEnt2d::overlap(const OdGeLinearEnt2d& other, OdGeLinearEnt2d*& overlap, const OdGeTolerance& tol) const {
  overlap = nullptr;
  const OdGeLinearEnt2dImpl* a = linearImpl("OdGeLinearEnt2d::overlap");
  if (!a) return false;
  const OdGeLinearEnt2dImpl* b = other.linearImpl("OdGeLinearEnt2d::overlap");
  if (!b) return false;
  OdGeLinearEnt2dImpl* common = nullptr;
  const bool found = a->overlap(*b, common, tol);
  overlap = wrap(common);
  return found && overlap;
}

void OdGeLinearEnt2d::getLine(OdGeLine2d& line) const {
  const OdGeLinearEnt2dImpl* a = linearImpl("OdGeLinearEnt2d::getLine");
  if (!a) return;
  OdGeLine2dImpl l;
  a->getLine(l);
  line.set(l.pointOnLine(), OdGeVector2d(l.evalPoint(1.0) - l.evalPoint(0.0)));
}

OdGePoint2d OdGeLinearEnt2d::pointOnLine() const {
  const OdGeLinearEnt2dImpl* a = linearImpl("OdGeLinearEnt2d::pointOnLine");
  return a ? a->pointOnLine() : OdGePoint2d();
}

OdGeVector2d OdGeLinearEnt2d::direction() const {
  const OdGeLinearEnt2dImpl* a = linearImpl("OdGeLinearEnt2d::direction");
  return a ? a->direction() : OdGeVector2d();
}

// ---------------------------------------------------------------- line

OdGeHeap& odGeLine2dImplPool() {
  return odGeHeapFor<OdGeLine2dImpl>();
}

void odGeLine2dImplRelease(void* block) {
  OdGeHeap& pool = odGeLine2dImplPool();
  if (block) pool.release(block);
}

// The implementations come from their class's pool (its allocation
// operators); a constructor that throws gives the block back.
OdGeLine2d::OdGeLine2d() {
  setImpl(new OdGeLine2dImpl());
}

OdGeLine2d::OdGeLine2d(const OdGeLine2d& source) : OdGeLinearEnt2d(source) {}

OdGeLine2d::OdGeLine2d(const OdGePoint2d& p1, const OdGePoint2d& p2) {
  setImpl(new OdGeLine2dImpl(p1, OdGeVector2d(p2.x - p1.x, p2.y - p1.y)));
}

OdGeLine2d::OdGeLine2d(const OdGePoint2d& point, const OdGeVector2d& direction) {
  setImpl(new OdGeLine2dImpl(point, direction));
}

OdGeLine2d::OdGeLine2d(OdGeLine2dImpl* impl) {
  setImpl(impl);
}

// The constants hold the static implementations and are never destroyed, so
// nothing ever deletes those.
const OdGeLine2d& OdGeLine2d::kXAxis() {
  static const OdGeLine2d* const line = new OdGeLine2d(const_cast<OdGeLine2dImpl*>(&odGeStaticLine2dXAxis()));
  return *line;
}

const OdGeLine2d& OdGeLine2d::kYAxis() {
  static const OdGeLine2d* const line = new OdGeLine2d(const_cast<OdGeLine2dImpl*>(&odGeStaticLine2dYAxis()));
  return *line;
}

OdGeLine2dImpl* OdGeLine2d::lineImpl(const char* operation) const {
  OdGeEntity2dImpl& impl = checkedImpl();
  OdGeLine2dImpl* l = impl.isKindOf(OdGe::kLine2d) ? dynamic_cast<OdGeLine2dImpl*>(&impl) : nullptr;
  if (!l) odGeReportNotImplemented(operation, impl.type());
  return l;
}

OdGeLine2d& OdGeLine2d::operator=(const OdGeLine2d& source) {
  if (this == &source) return *this;
  OdGeLine2dImpl* a = impl() && impl()->type() == OdGe::kLine2d ? dynamic_cast<OdGeLine2dImpl*>(impl()) : nullptr;
  const OdGeLine2dImpl* b = source.impl() && source.impl()->type() == OdGe::kLine2d
                                ? dynamic_cast<const OdGeLine2dImpl*>(source.impl())
                                : nullptr;
  if (a && b) {
    static_cast<OdGeLinearEnt2dImpl&>(*a) = static_cast<const OdGeLinearEnt2dImpl&>(*b);
    return *this;
  }
  OdGeEntity2d::operator=(source);
  return *this;
}

OdGeLine2d& OdGeLine2d::set(const OdGePoint2d& p1, const OdGePoint2d& p2) {
  if (OdGeLine2dImpl* l = lineImpl("OdGeLine2d::set")) l->setFromPointVector(p1, p2 - p1);
  return *this;
}

OdGeLine2d& OdGeLine2d::set(const OdGePoint2d& point, const OdGeVector2d& direction) {
  if (OdGeLine2dImpl* l = lineImpl("OdGeLine2d::set")) l->setFromPointVector(point, direction);
  return *this;
}

// ---------------------------------------------------------------- mirroring

OdGeMatrix2d& OdGeMatrix2d::setToMirroring(const OdGeLine2d& line) {
  return setToMirroringLine(line.pointOnLine(), line.direction());
}

OdGeMatrix2d OdGeMatrix2d::mirroring(const OdGeLine2d& line) {
  OdGeMatrix2d m;
  return m.setToMirroring(line);
}
