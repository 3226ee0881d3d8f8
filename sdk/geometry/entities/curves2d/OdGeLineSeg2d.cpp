#include "sdk/geometry/entities/curves2d/OdGeLineSeg2d.h"

#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/curves2d/internal/OdGeLineSeg2dImpl.h"

// The implementations come from their class's pool (its allocation operators).
OdGeLineSeg2d::OdGeLineSeg2d() {
  setImpl(new OdGeLineSeg2dImpl());
}

OdGeLineSeg2d::OdGeLineSeg2d(const OdGeLineSeg2d& source) : OdGeLinearEnt2d(source) {}

OdGeLineSeg2d::OdGeLineSeg2d(const OdGePoint2d& p1, const OdGePoint2d& p2) {
  setImpl(new OdGeLineSeg2dImpl(p1, p2));
}

OdGeLineSeg2d::OdGeLineSeg2d(const OdGePoint2d& point, const OdGeVector2d& vector) {
  setImpl(new OdGeLineSeg2dImpl(point, vector));
}

OdGeLineSeg2dImpl* OdGeLineSeg2d::segImpl(const char* operation) const {
  OdGeEntity2dImpl& impl = checkedImpl();
  OdGeLineSeg2dImpl* s = impl.isKindOf(OdGe::kLineSeg2d) ? dynamic_cast<OdGeLineSeg2dImpl*>(&impl) : nullptr;
  if (!s) odGeReportNotImplemented(operation, impl.type());
  return s;
}

OdGeLineSeg2d& OdGeLineSeg2d::operator=(const OdGeLineSeg2d& source) {
  if (this == &source) return *this;
  OdGeLineSeg2dImpl* a =
      impl() && impl()->type() == OdGe::kLineSeg2d ? dynamic_cast<OdGeLineSeg2dImpl*>(impl()) : nullptr;
  const OdGeLineSeg2dImpl* b = source.impl() && source.impl()->type() == OdGe::kLineSeg2d
                                   ? dynamic_cast<const OdGeLineSeg2dImpl*>(source.impl())
                                   : nullptr;
  if (a && b) {
    *a = *b;
    return *this;
  }
  OdGeEntity2d::operator=(source);
  return *this;
}

OdGeLineSeg2d& OdGeLineSeg2d::set(const OdGePoint2d& point, const OdGeVector2d& vector) {
  if (OdGeLineSeg2dImpl* s = segImpl("OdGeLineSeg2d::set")) s->setFromPointVector(point, vector);
  return *this;
}

OdGePoint2d OdGeLineSeg2d::startPoint() const {
  const OdGeLineSeg2dImpl* s = segImpl("OdGeLineSeg2d::startPoint");
  return s ? s->startPoint() : OdGePoint2d();
}

OdGePoint2d OdGeLineSeg2d::endPoint() const {
  const OdGeLineSeg2dImpl* s = segImpl("OdGeLineSeg2d::endPoint");
  return s ? s->endPoint() : OdGePoint2d();
}
