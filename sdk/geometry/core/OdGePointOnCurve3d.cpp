// Public point on a 3d curve.
#include "OdGePointOnCurve3d.h"

#include "OdError.h"
#include "OdGeCurve3d.h"
#include "OdGeEntity3dImpl.h"
#include "OdGeError.h"

// The curve reference and the parameter.
class OdGePointOnCurve3dImpl : public OdGeEntity3dImpl {
 public:
  ODGE_POOLED_OPERATORS(OdGePointOnCurve3dImpl)

  OdGePointOnCurve3dImpl() = default;
  OdGePointOnCurve3dImpl(const OdGePointOnCurve3dImpl&) = default;
  OdGePointOnCurve3dImpl& operator=(const OdGePointOnCurve3dImpl&) = default;

  bool isKindOf(OdGe::EntityKind kind) const override {
    return kind == OdGe::kPointOnCurve3d || kind == OdGe::kPointEnt3d || OdGeEntity3dImpl::isKindOf(kind);
  }
  OdGe::EntityKind type() const override { return OdGe::kPointOnCurve3d; }
  OdGeEntity3dImpl* copy() const override { return new OdGePointOnCurve3dImpl(*this); }

  const OdGeCurve3d* m_curve = nullptr;
  double m_param = 0.0;
};

OdGePointOnCurve3d::OdGePointOnCurve3d() { setImpl(new OdGePointOnCurve3dImpl()); }

OdGePointOnCurve3d::OdGePointOnCurve3d(const OdGeCurve3d& curve, double param) {
  setImpl(new OdGePointOnCurve3dImpl());
  pointImpl().m_curve = &curve;
  pointImpl().m_param = param;
}

OdGePointOnCurve3d::OdGePointOnCurve3d(const OdGePointOnCurve3d& source) : OdGeEntity3d(source) {}

OdGePointOnCurve3d& OdGePointOnCurve3d::operator=(const OdGePointOnCurve3d& source) {
  if (this == &source) return *this;
  OdGeEntity3dImpl* mine = impl();
  const OdGeEntity3dImpl* theirs = source.impl();
  if (mine && theirs && mine->type() == OdGe::kPointOnCurve3d && theirs->type() == OdGe::kPointOnCurve3d)
    static_cast<OdGePointOnCurve3dImpl&>(*mine) = static_cast<const OdGePointOnCurve3dImpl&>(*theirs);
  else
    OdGeEntity3d::operator=(source);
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

const OdGeCurve3d* OdGePointOnCurve3d::curve() const { return pointImpl().m_curve; }

double OdGePointOnCurve3d::parameter() const { return pointImpl().m_param; }

OdGePoint3d OdGePointOnCurve3d::point() const {
  const OdGePointOnCurve3dImpl& p = pointImpl();
  if (!p.m_curve) throw OdError(eNullPtr);
  return p.m_curve->evalPoint(p.m_param);
}

OdGePointOnCurve3d& OdGePointOnCurve3d::setCurve(const OdGeCurve3d& curve) {
  pointImpl().m_curve = &curve;
  return *this;
}

OdGePointOnCurve3d& OdGePointOnCurve3d::setParameter(double param) {
  pointImpl().m_param = param;
  return *this;
}
