#include "sdk/geometry/entities/curves3d/internal/OdGeExternalCurve3dImpl.h"

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/entities/curves3d/OdGeCurve3d.h"

namespace {

// A new public curve holding a copy of the curve's implementation; null when
// the implementation gives no copy.
OdGeCurve3d* copyCurve(const OdGeCurve3d* curve) {
  if (curve == nullptr || curve->impl() == nullptr) return nullptr;
  OdGeEntity3dImpl* impl = curve->impl()->copy();
  OdGeCurve3dImpl* curveImpl = dynamic_cast<OdGeCurve3dImpl*>(impl);
  if (curveImpl == nullptr) {
    delete impl;
    return nullptr;
  }
  return odGeWrapCurve3d(curveImpl);
}

[[noreturn]] void notImplemented() {
  throw OdError(eNotImplementedYet);
}

bool isAdapterKind(int kind) {
  return kind == OdGeExternalCurve3dImpl::kAdapter || kind == OdGeExternalCurve3dImpl::kTransformingAdapter;
}

// Deletes an owned object by the kind under which it was stored.
void destroyHeld(void* object, int kind) {
  if (object == nullptr) return;
  if (isAdapterKind(kind)) {
    delete static_cast<OdIGeExternalCurve3d*>(object);
  } else if (kind == OdGeExternalCurve3dImpl::kGeCurve) {
    delete static_cast<OdGeCurve3d*>(object);
  }
}

}  // namespace

OdGeExternalCurve3dImpl::~OdGeExternalCurve3dImpl() {
  release();
}

void OdGeExternalCurve3dImpl::release() {
  if (m_isOwner) destroyHeld(m_pCurve, m_kind);
  m_pCurve = nullptr;
  m_isOwner = false;
  m_kind = kNothing;
}

void OdGeExternalCurve3dImpl::set(void* curve, int kind, bool makeCopy) {
  // The new object is made before the old one is released, so that a set with
  // the wrapper's own object never copies from freed memory.
  void* held = nullptr;
  bool owner = false;
  if (kind != kNothing) {
    if (!makeCopy) {
      held = curve;
    } else if (isAdapterKind(kind)) {
      held = curve != nullptr ? static_cast<OdIGeExternalCurve3d*>(curve)->copy() : nullptr;
      owner = held != nullptr;
    } else if (kind == kGeCurve) {
      OdGeCurve3d* copy = copyCurve(static_cast<OdGeCurve3d*>(curve));
      if (copy == nullptr) {
        release();
        throw OdError(eNotImplementedYet);
      }
      held = copy;
      owner = true;
    } else {
      release();
      throw OdError(eInvalidInput);
    }
  }
  if (m_isOwner && m_pCurve == held && held != nullptr) {
    // Set again with the object it owns, without a copy: it stays owned.
    m_kind = kind;
    return;
  }
  release();
  m_pCurve = held;
  m_kind = kind;
  m_isOwner = owner;
}

OdIGeExternalCurve3d* OdGeExternalCurve3dImpl::adapter() const {
  return isAdapterKind(m_kind) ? static_cast<OdIGeExternalCurve3d*>(m_pCurve) : nullptr;
}

OdGeCurve3d* OdGeExternalCurve3dImpl::geCurve() const {
  return m_kind == kGeCurve ? static_cast<OdGeCurve3d*>(m_pCurve) : nullptr;
}

OdGeEntity3dImpl* OdGeExternalCurve3dImpl::copy() const {
  OdGeExternalCurve3dImpl* c = new OdGeExternalCurve3dImpl();
  try {
    c->set(m_pCurve, m_kind, m_isOwner);
  } catch (...) {
    delete c;
    throw;
  }
  return c;
}

OdGeEntity3dImpl& OdGeExternalCurve3dImpl::transformBy(const OdGeMatrix3d& xfm) {
  if (m_kind == kTransformingAdapter) {
    if (adapter() == nullptr) notImplemented();
    adapter()->transformBy(xfm);
    return *this;
  }
  return OdGeCurve3dImpl::transformBy(xfm);
}

void OdGeExternalCurve3dImpl::evaluate(double param, int n, OdGeVector3d* values) const {
  OdGeVector3dArray derivs;
  const OdGePoint3d p = evalPointDerivs(param, n, derivs);
  if (static_cast<int>(derivs.size()) < n) throw OdError_InvalidIndex();
  values[0] = p.asVector();
  for (int i = 1; i <= n; ++i) values[i] = derivs[i - 1];
}

int OdGeExternalCurve3dImpl::heldObjectKind() const {
  if (adapter() != nullptr) return adapter()->type();
  return m_kind;
}

bool OdGeExternalCurve3dImpl::isOwnerOfCurve() const {
  if (isAdapterKind(m_kind)) return adapter() != nullptr && adapter()->isOwnerOfCurve();
  return m_isOwner;
}

void OdGeExternalCurve3dImpl::makeOwnedCopy() {
  if (!m_isOwner) set(m_pCurve, m_kind, true);
}

bool OdGeExternalCurve3dImpl::hasHeldObject() const {
  if (isAdapterKind(m_kind)) return adapter() != nullptr && adapter()->isDefined();
  return m_pCurve != nullptr;
}

bool OdGeExternalCurve3dImpl::copyAsGeCurve(OdGeCurve3d*& curve) const {
  curve = nullptr;
  if (adapter() != nullptr) return adapter()->isNativeCurve(curve);
  if (geCurve() != nullptr) {
    curve = copyCurve(geCurve());
    return curve != nullptr;
  }
  return false;
}

bool OdGeExternalCurve3dImpl::isLine() const {
  return adapter() != nullptr && adapter()->isLine();
}
bool OdGeExternalCurve3dImpl::isRay() const {
  return adapter() != nullptr && adapter()->isRay();
}
bool OdGeExternalCurve3dImpl::isLineSeg() const {
  return adapter() != nullptr && adapter()->isLineSeg();
}
bool OdGeExternalCurve3dImpl::isCircArc() const {
  return adapter() != nullptr && adapter()->isCircArc();
}
bool OdGeExternalCurve3dImpl::isEllipArc() const {
  return adapter() != nullptr && adapter()->isEllipArc();
}
bool OdGeExternalCurve3dImpl::isCompositeCurve() const {
  return adapter() != nullptr && adapter()->isCompositeCurve();
}

double OdGeExternalCurve3dImpl::distanceTo(const OdGeEntity3d* owner, const OdGePoint3d& point,
                                           const OdGeTolerance& tol) const {
  if (adapter() != nullptr) return adapter()->distanceTo(point, tol);
  return OdGeCurve3dImpl::distanceTo(owner, point, tol);
}

bool OdGeExternalCurve3dImpl::isOnAtParam(double param, const OdGeTolerance& tol) const {
  if (adapter() != nullptr) return adapter()->isOnAtParam(param, tol);
  return OdGeCurve3dImpl::isOnAtParam(param, tol);
}

bool OdGeExternalCurve3dImpl::isPeriodic(double& period) const {
  if (adapter() != nullptr) return adapter()->isPeriodic(period);
  return OdGeCurve3dImpl::isPeriodic(period);
}

bool OdGeExternalCurve3dImpl::isDegenerate(OdGe::EntityKind& kind, const OdGeTolerance& tol) const {
  if (adapter() != nullptr) return adapter()->isDegenerate(kind, tol);
  return OdGeCurve3dImpl::isDegenerate(kind, tol);
}

// The error-table operations: the adapter, the held library curve, or
// eNotImplementedYet (also for a kind whose held pointer is null).
#define DISPATCH(adapterCall, curveCall)       \
  do {                                         \
    if (OdIGeExternalCurve3d* a = adapter()) { \
      adapterCall;                             \
    }                                          \
    if (OdGeCurve3d* c = geCurve()) {          \
      curveCall;                               \
    }                                          \
    notImplemented();                          \
  } while (false)

void OdGeExternalCurve3dImpl::getInterval(OdGeInterval& range) const {
  DISPATCH(return a->getInterval(range), return c->getInterval(range));
}

OdGeCurve3dImpl& OdGeExternalCurve3dImpl::reverseParam() {
  DISPATCH(a->reverseParam(); return *this, c->reverseParam(); return *this);
}

bool OdGeExternalCurve3dImpl::setInterval(const OdGeInterval& range) {
  DISPATCH(return a->setInterval(range), return c->setInterval(range));
}

double OdGeExternalCurve3dImpl::paramOf(const OdGeEntity3d*, const OdGePoint3d& point, const OdGeTolerance& tol) const {
  DISPATCH(return a->paramOf(point, tol), return c->paramOf(point, tol));
}

double OdGeExternalCurve3dImpl::lengthBetween(double fromParam, double toParam, double tol) const {
  DISPATCH(return a->lengthBetween(fromParam, toParam, tol), return c->length(fromParam, toParam, tol));
}

double OdGeExternalCurve3dImpl::paramAtLength(double datumParam, double length, bool forward, double tol) const {
  DISPATCH(return a->paramAtLength(datumParam, length, forward, tol),
                  return c->paramAtLength(datumParam, length, forward, tol));
}

bool OdGeExternalCurve3dImpl::hasStartPoint(OdGePoint3d& point) const {
  DISPATCH(return a->hasStartPoint(point), return c->hasStartPoint(point));
}

bool OdGeExternalCurve3dImpl::hasEndPoint(OdGePoint3d& point) const {
  DISPATCH(return a->hasEndPoint(point), return c->hasEndPoint(point));
}

OdGePoint3d OdGeExternalCurve3dImpl::evalPointDerivs(double param, int n, OdGeVector3dArray& derivs) const {
  DISPATCH(return a->evalPointDerivs(param, n, derivs), return c->evalPoint(param, n, derivs));
}

OdGePoint3d OdGeExternalCurve3dImpl::evalPoint(double param) const {
  DISPATCH(return a->evalPoint(param), return c->evalPoint(param));
}

void OdGeExternalCurve3dImpl::getSamplePointsInRange(double from, double to, double deviation, OdGePoint3dArray& points,
                                                     OdGeDoubleArray* params) const {
  DISPATCH(return a->getSamplePoints(from, to, deviation, points, params), OdGeDoubleArray own;
           c->getSamplePoints(from, to, deviation, points, params ? *params : own); return );
}

#undef DISPATCH
