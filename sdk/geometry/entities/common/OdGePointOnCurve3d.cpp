// Public point on a 3d curve.
#include "sdk/geometry/entities/common/OdGePointOnCurve3d.h"

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/common/internal/OdGePointEntImpl.h"

OdGePointOnCurve3d::OdGePointOnCurve3d() {
  setImpl(new OdGePointOnCurve3dImpl());
}

OdGePointOnCurve3d::OdGePointOnCurve3d(const OdGeCurve3d& curve, double param) {
  setImpl(new OdGePointOnCurve3dImpl(&curve, param));
}

OdGePointOnCurve3d::OdGePointOnCurve3d(const OdGePointOnCurve3d& source) : OdGePointEnt3d(source) {}

OdGePointOnCurve3d& OdGePointOnCurve3d::operator=(const OdGePointOnCurve3d& source) {
  if (this == &source) return *this;
  OdGeEntity3dImpl* mine = impl();
  const OdGeEntity3dImpl* theirs = source.impl();
  if (mine && theirs && mine->type() == OdGe::kPointOnCurve3d && theirs->type() == OdGe::kPointOnCurve3d)
    static_cast<OdGePointOnCurve3dImpl&>(*mine) = static_cast<const OdGePointOnCurve3dImpl&>(*theirs);
  else
    OdGePointEnt3d::operator=(source);
  return *this;
}

OdGePointOnCurve3dImpl& OdGePointOnCurve3d::pointImpl() const {
  OdGeEntity3dImpl& p = checkedImpl();
  auto* q = p.type() == OdGe::kPointOnCurve3d ? dynamic_cast<OdGePointOnCurve3dImpl*>(&p) : nullptr;
  if (!q) {
    odGeReportNotImplemented("OdGePointOnCurve3d", p.type());
    throw OdError(eNotImplementedYet);
  }
  return *q;
}

const OdGeCurve3d* OdGePointOnCurve3d::curve() const {
  return pointImpl().curve();
}

double OdGePointOnCurve3d::parameter() const {
  return pointImpl().parameter();
}

OdGePoint3d OdGePointOnCurve3d::point() const {
  const OdGePointOnCurve3dImpl& p = pointImpl();
  if (!p.curve()) throw OdError(eNullPtr);
  return p.point();
}

OdGePointOnCurve3d& OdGePointOnCurve3d::setCurve(const OdGeCurve3d& curve) {
  pointImpl().setCurve(&curve);
  return *this;
}

OdGePointOnCurve3d& OdGePointOnCurve3d::setParameter(double param) {
  pointImpl().setParameter(param);
  return *this;
}
