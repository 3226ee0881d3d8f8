#include "sdk/runtime/base/RxObject.h"

#include "sdk/runtime/base/OdError.h"

namespace {
const OdRxClassServices* g_classServices = nullptr;
}

OdRxClass* OdRxObject::g_pDesc = nullptr;

OdRxObject::~OdRxObject() = default;

OdRxObject* OdRxObject::queryProtocol(const OdRxClass* c) const {
  if (!c) return nullptr;
  // The last step of every class's query: OdRxObject's own descriptor and the
  // extensions registered on it.
  return odrxQueryOwnProtocol(this, g_pDesc, c);
}

OdRxObject* OdRxObject::requireProtocol(const OdRxClass* c) const {
  if (!c) throw OdError(eInvalidInput);
  OdRxObject* res = queryProtocol(c);
  if (!res) throw OdError_NotThatKindOfClass(classDescriptor(), c);
  return res;
}

OdRxClass* OdRxObject::classDescriptor() const {
  return g_pDesc;
}

OdInt32 OdRxObject::referenceCount() const {
  return 1;
}

OdRxObjectPtr OdRxObject::clone() const {
  OdRxObjectPtr res = odrxClassCreateInstance(classDescriptor());
  if (!res.isNull()) res->copyContentsFrom(this);
  return res;
}

void OdRxObject::copyContentsFrom(const OdRxObject* /*other*/) {
  throw OdError(eNotApplicable);
}

OdRx::Ordering OdRxObject::compareOrder(const OdRxObject* /*other*/) const {
  return OdRx::kNotOrderable;
}

bool OdRxObject::isEqualTo(const OdRxObject* other) const {
  return other == this;
}

bool OdRxObject::isKindOf(const OdRxClass* c) const {
  const OdRxClass* own = classDescriptor();
  return own && c && odrxClassDerivesFrom(own, c);
}

OdSmartPtr<OdRxObject> OdRxObject::cast(const OdRxObject* obj) {
  return OdSmartPtr<OdRxObject>(obj);
}

// --- services of the class descriptors ---------------------------------------

void odrxSetClassServices(const OdRxClassServices* services) {
  g_classServices = services;
}

OdRxObject* odrxClassProtocolExtension(const OdRxClass* cls, const OdRxClass* protocol) {
  if (!cls || !g_classServices) return nullptr;
  return g_classServices->protocolExtension(cls, protocol);
}

OdRxObjectPtr odrxClassCreateInstance(const OdRxClass* cls) {
  if (!cls || !g_classServices) throw OdError(eNotApplicable);
  return g_classServices->createInstance(cls);
}

const OdString& odrxClassName(const OdRxClass* cls) {
  return cls && g_classServices ? g_classServices->name(cls) : OdString::kEmpty;
}

bool odrxClassDerivesFrom(const OdRxClass* cls, const OdRxClass* parent) {
  return cls && g_classServices && g_classServices->derivesFrom(cls, parent);
}
