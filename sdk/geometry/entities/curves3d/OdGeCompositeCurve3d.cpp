// Public composite curve in 3d.
#include "sdk/geometry/entities/curves3d/OdGeCompositeCurve3d.h"

#include "sdk/geometry/entities/curves3d/internal/OdGeCompositeCurveImpl.h"
#include "sdk/geometry/base/OdGeError.h"

OdGeCompositeCurve3d::OdGeCompositeCurve3d() {
  setImpl(new OdGeCompositeCurve3dImpl());
}

OdGeCompositeCurve3d::OdGeCompositeCurve3d(const OdGeCompositeCurve3d& source) : OdGeCurve3d(source) {}

OdGeCompositeCurve3d::OdGeCompositeCurve3d(const OdGeCurve3dPtrArray& curveList) {
  setImpl(new OdGeCompositeCurve3dImpl(curveList));
}

OdGeCompositeCurve3d& OdGeCompositeCurve3d::operator=(const OdGeCompositeCurve3d& source) {
  if (this != &source) OdGeEntity3d::operator=(source);
  return *this;
}

OdGeCompositeCurve3dImpl* OdGeCompositeCurve3d::compositeImpl(const char* operation) const {
  OdGeEntity3dImpl& impl = checkedImpl();
  auto* c = impl.isKindOf(OdGe::kCompositeCrv3d) ? dynamic_cast<OdGeCompositeCurve3dImpl*>(&impl) : nullptr;
  if (!c) odGeReportNotImplemented(operation, impl.type());
  return c;
}

const OdGeCurve3dPtrArray& OdGeCompositeCurve3d::curveList() const {
  static const OdGeCurve3dPtrArray kNone;
  const OdGeCompositeCurve3dImpl* c = compositeImpl("OdGeCompositeCurve3d::curveList");
  return c ? c->componentArray() : kNone;
}

void OdGeCompositeCurve3d::getCurveList(OdGeCurve3dPtrArray& curveList) const {
  if (const OdGeCompositeCurve3dImpl* c = compositeImpl("OdGeCompositeCurve3d::getCurveList"))
    c->copyComponentList(curveList);
}

OdGeCompositeCurve3d& OdGeCompositeCurve3d::setCurveList(const OdGeCurve3dPtrArray& curveList) {
  if (OdGeCompositeCurve3dImpl* c = compositeImpl("OdGeCompositeCurve3d::setCurveList"))
    c->shareComponentList(curveList);
  return *this;
}

double OdGeCompositeCurve3d::globalToLocalParam(double param, int& segNum) const {
  const OdGeCompositeCurve3dImpl* c = compositeImpl("OdGeCompositeCurve3d::globalToLocalParam");
  segNum = -1;
  return c ? c->toComponentParam(param, segNum) : 0.0;
}

double OdGeCompositeCurve3d::localToGlobalParam(double param, int segNum) const {
  const OdGeCompositeCurve3dImpl* c = compositeImpl("OdGeCompositeCurve3d::localToGlobalParam");
  return c ? c->fromComponentParam(param, segNum) : 0.0;
}
