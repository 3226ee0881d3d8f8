// Public point on a 2d curve.
#include "sdk/geometry/entities/common/OdGePointOnCurve2d.h"

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/OdGeError.h"
#include "sdk/geometry/entities/common/internal/OdGePointEntImpl.h"

OdGePointOnCurve2d::OdGePointOnCurve2d() {
  setImpl(new OdGePointOnCurve2dImpl());
}

OdGePointOnCurve2d::OdGePointOnCurve2d(const OdGePointOnCurve2d& source) : OdGePointEnt2d(source) {}

OdGePointOnCurve2d& OdGePointOnCurve2d::operator=(const OdGePointOnCurve2d& source) {
  if (this == &source) return *this;
  OdGeEntity2dImpl* mine = impl();
  const OdGeEntity2dImpl* theirs = source.impl();
  if (mine && theirs && mine->type() == OdGe::kPointOnCurve2d && theirs->type() == OdGe::kPointOnCurve2d)
    static_cast<OdGePointOnCurve2dImpl&>(*mine) = static_cast<const OdGePointOnCurve2dImpl&>(*theirs);
  else
    OdGePointEnt2d::operator=(source);
  return *this;
}

OdGePointOnCurve2dImpl& OdGePointOnCurve2d::pointImpl() const {
  OdGeEntity2dImpl* p = impl();
  if (!p) throw OdError(eNullPtr);
  if (p->type() != OdGe::kPointOnCurve2d) {
    odGeReportNotImplemented("OdGePointOnCurve2d", p->type());
    throw OdError(eNotImplementedYet);
  }
  return static_cast<OdGePointOnCurve2dImpl&>(*p);
}

const OdGeCurve2d* OdGePointOnCurve2d::curve() const {
  return pointImpl().curve();
}
double OdGePointOnCurve2d::parameter() const {
  return pointImpl().parameter();
}
OdGePoint2d OdGePointOnCurve2d::point() const {
  const OdGePointOnCurve2dImpl& p = pointImpl();
  if (!p.curve()) throw OdError(eNullPtr);
  return p.point();
}

OdGePointOnCurve2d& OdGePointOnCurve2d::setCurve(const OdGeCurve2d& curve) {
  pointImpl().setCurve(&curve);
  return *this;
}

OdGePointOnCurve2d& OdGePointOnCurve2d::setParameter(double param) {
  pointImpl().setParameter(param);
  return *this;
}
