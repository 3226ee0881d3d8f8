#include "sdk/geometry/surfaces/internal/OdGeExternalSurfaceImpl.h"

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/OdGeError.h"

namespace {

[[noreturn]] void notImplemented() {
  throw OdError(eNotImplementedYet);
}

OdGeSurfaceImpl* copySurface(const OdGeSurfaceImpl* s) {
  if (s == nullptr) return nullptr;
  OdGeEntity3dImpl* c = s->copy();
  OdGeSurfaceImpl* r = dynamic_cast<OdGeSurfaceImpl*>(c);
  if (r == nullptr) delete c;
  return r;
}

void destroyHeld(void* object, int kind) {
  if (object == nullptr) return;
  if (kind == OdGeExternalSurfaceImpl::kAdapter) delete static_cast<OdIGeExternalSurface*>(object);
  if (kind == OdGeExternalSurfaceImpl::kGeSurface) delete static_cast<OdGeSurfaceImpl*>(object);
}

}  // namespace

OdGeExternalSurfaceImpl::~OdGeExternalSurfaceImpl() {
  release();
}

void OdGeExternalSurfaceImpl::release() {
  if (m_isOwner) destroyHeld(m_pSurface, m_kind);
  m_pSurface = nullptr;
  m_isOwner = false;
}

void OdGeExternalSurfaceImpl::set(void* surface, int kind, bool makeCopy) {
  // The copy is made before the current object is released, so that a set
  // with the wrapper's own object never reads freed memory.
  void* held = nullptr;
  bool failed = false;
  if (kind != kNothing) {
    if (!makeCopy) {
      held = surface;
    } else if (kind == kGeSurface) {
      held = copySurface(static_cast<OdGeSurfaceImpl*>(surface));
    } else if (kind == kAdapter) {
      const OdIGeExternalSurface* a = static_cast<OdIGeExternalSurface*>(surface);
      if (a != nullptr && (a->isKindOf(OdGe::kExternalBoundedSurface) || a->isKindOf(OdGe::kExternalSurface)))
        held = a->copy();
    } else {
      failed = true;
    }
  }
  if (m_isOwner && held != nullptr && held == m_pSurface) {
    m_kind = kind;
    return;
  }
  release();
  m_kind = kind;
  m_isOwner = kind != kNothing && makeCopy;
  m_pSurface = held;
  if (failed) throw OdError(eNotImplementedYet);
}

OdGeEntity3dImpl* OdGeExternalSurfaceImpl::copy() const {
  OdGeExternalSurfaceImpl* c = new OdGeExternalSurfaceImpl();
  if (OdGeSurfaceImpl::isNormalReversed()) c->OdGeSurfaceImpl::reverseNormal();
  try {
    c->set(m_pSurface, m_kind, m_isOwner);
  } catch (...) {
    delete c;
    throw;
  }
  return c;
}

void OdGeExternalSurfaceImpl::evaluate(const OdGePoint2d& uv, int n, OdGeVector3d* grid, OdGeVector3d* normal) const {
  if (n < 0) n = 0;
  // Callers read the whole block: nothing in it stays uninitialised.
  for (int i = 0; i < (n + 1) * (n + 1); ++i) grid[i] = OdGeVector3d(0, 0, 0);
  OdGeVector3dArray derivs;
  const OdGePoint3d p = normal != nullptr ? evalPoint(uv, n, derivs, *normal) : evalPoint(uv, n, derivs);
  grid[0] = p.asVector();
  if (n == 0) return;
  const int count = static_cast<int>(derivs.size());
  const bool fits = (n == 1 && count == 2) || (n == 2 && count == 5);
  if (!fits) odGeReportNotImplemented("OdGeExternalSurfaceImpl::evaluate", OdGe::kExternalSurface);
  if (n > 2) return;
  auto take = [&](int k) {
    if (k >= count) throw OdError_InvalidIndex();
    return derivs[k];
  };
  if (n == 1) {
    grid[2] = take(0);
    grid[1] = take(1);
  } else {
    grid[3] = take(0);
    grid[6] = take(1);
    grid[1] = take(2);
    grid[2] = take(3);
    grid[4] = take(4);
  }
}

int OdGeExternalSurfaceImpl::heldObjectKind() const {
  if (m_kind != kAdapter) return m_kind;
  return adapter() != nullptr ? adapter()->type() : m_kind;
}

bool OdGeExternalSurfaceImpl::isPlane() const {
  return adapter() != nullptr && adapter()->isPlane();
}
bool OdGeExternalSurfaceImpl::isSphere() const {
  return adapter() != nullptr && adapter()->isSphere();
}
bool OdGeExternalSurfaceImpl::isCylinder() const {
  return adapter() != nullptr && adapter()->isCylinder();
}
bool OdGeExternalSurfaceImpl::isCone() const {
  return adapter() != nullptr && adapter()->isCone();
}
bool OdGeExternalSurfaceImpl::isEllipCylinder() const {
  return adapter() != nullptr && adapter()->isEllipCylinder();
}
bool OdGeExternalSurfaceImpl::isEllipCone() const {
  return adapter() != nullptr && adapter()->isEllipCone();
}
bool OdGeExternalSurfaceImpl::isTorus() const {
  return adapter() != nullptr && adapter()->isTorus();
}
bool OdGeExternalSurfaceImpl::isNurbs() const {
  return adapter() != nullptr && adapter()->isNurbs();
}

bool OdGeExternalSurfaceImpl::getGeSurface(OdGeSurfaceImpl*& surface) const {
  surface = nullptr;
  if (m_kind == kGeSurface) {
    surface = geSurface();
    return true;
  }
  if (adapter() != nullptr) return adapter()->getGeSurface(surface);
  return false;
}

void OdGeExternalSurfaceImpl::makeOwnedCopy() {
  if (!m_isOwner) set(m_pSurface, m_kind, true);
}

bool OdGeExternalSurfaceImpl::isOnWithParam(const OdGeEntity3d* owner, const OdGePoint3d& point, OdGePoint2d& uv,
                                            const OdGeTolerance& tol) const {
  if (adapter() != nullptr) return adapter()->isOn(point, uv, tol);
  return OdGeSurfaceImpl::isOnWithParam(owner, point, uv, tol);
}

OdGePoint3d OdGeExternalSurfaceImpl::closestPointTo(const OdGeEntity3d* owner, const OdGePoint3d& point,
                                                    const OdGeTolerance& tol) const {
  if (adapter() != nullptr) return adapter()->closestPointTo(point, tol);
  return OdGeSurfaceImpl::closestPointTo(owner, point, tol);
}

double OdGeExternalSurfaceImpl::distanceTo(const OdGeEntity3d* owner, const OdGePoint3d& point,
                                           const OdGeTolerance& tol) const {
  if (adapter() != nullptr) return adapter()->distanceTo(point, tol);
  return OdGeSurfaceImpl::distanceTo(owner, point, tol);
}

bool OdGeExternalSurfaceImpl::isNormalReversed() const {
  if (adapter() != nullptr) return adapter()->isNormalReversed();
  return OdGeSurfaceImpl::isNormalReversed();
}

OdGeSurfaceImpl& OdGeExternalSurfaceImpl::reverseNormal() {
  if (adapter() != nullptr) {
    adapter()->reverseNormal();
    return *this;
  }
  return OdGeSurfaceImpl::reverseNormal();
}

OdGePoint2d OdGeExternalSurfaceImpl::paramOf(const OdGeEntity3d* owner, const OdGePoint3d& point,
                                             const OdGeTolerance& tol) const {
  if (adapter() != nullptr) return adapter()->paramOf(point, tol);
  if (m_kind == kGeSurface) {
    if (geSurface() != nullptr) return geSurface()->paramOf(owner, point, tol);
    return OdGeSurfaceImpl::paramOf(owner, point, tol);
  }
  notImplemented();
}

void OdGeExternalSurfaceImpl::getEnvelope(OdGeInterval& u, OdGeInterval& v) const {
  if (adapter() != nullptr) return adapter()->getEnvelope(u, v);
  if (m_kind == kGeSurface) {
    if (geSurface() != nullptr) geSurface()->getEnvelope(u, v);
    return;
  }
  notImplemented();
}

bool OdGeExternalSurfaceImpl::isClosedInU(const OdGeTolerance& tol) const {
  if (adapter() != nullptr) return adapter()->isClosedInU(tol);
  if (m_kind == kGeSurface) return geSurface() != nullptr && geSurface()->isClosedInU(tol);
  notImplemented();
}

bool OdGeExternalSurfaceImpl::isClosedInV(const OdGeTolerance& tol) const {
  if (adapter() != nullptr) return adapter()->isClosedInV(tol);
  if (m_kind == kGeSurface) return geSurface() != nullptr && geSurface()->isClosedInV(tol);
  notImplemented();
}

OdGePoint3d OdGeExternalSurfaceImpl::evalPoint(const OdGePoint2d& uv, int n, OdGeVector3dArray& derivs,
                                               OdGeVector3d& normal) const {
  if (adapter() != nullptr) return adapter()->evalPoint(uv, n, derivs, normal);
  if (m_kind == kGeSurface) {
    if (geSurface() != nullptr) return geSurface()->evalPoint(uv, n, derivs, normal);
    derivs.clear();
    return OdGePoint3d::kOrigin;
  }
  notImplemented();
}

OdGePoint3d OdGeExternalSurfaceImpl::evalPoint(const OdGePoint2d& uv, int n, OdGeVector3dArray& derivs) const {
  if (adapter() != nullptr) return adapter()->evalPoint(uv, n, derivs);
  if (m_kind == kGeSurface) {
    if (geSurface() != nullptr) return geSurface()->evalPoint(uv, n, derivs);
    derivs.clear();
    return OdGePoint3d::kOrigin;
  }
  notImplemented();
}

OdGePoint3d OdGeExternalSurfaceImpl::evalPoint(const OdGePoint2d& uv) const {
  if (adapter() != nullptr) return adapter()->evalPoint(uv);
  if (m_kind == kGeSurface) return geSurface() != nullptr ? geSurface()->evalPoint(uv) : OdGePoint3d::kOrigin;
  notImplemented();
}
