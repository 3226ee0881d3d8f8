#include "sdk/runtime/rx/RxClass.h"

#include <vector>

#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/rx/RxDictionary.h"
#include "sdk/runtime/rx/RxModule.h"
#include "sdk/runtime/rx/RxOverrule.h"

namespace {
OdRxObjectPtr defaultPseudoConstructor() {
  return OdRxObjectPtr();
}

OdRxDictionary* g_classDictionary = nullptr;
const OdRxMemberCollectionHooks* g_memberHooks = nullptr;

// One protocol extension of a class; both pointers hold a reference.
struct ProtocolExtensionNode {
  OdRxClass* protocolClass;
  OdRxObject* extension;
  ProtocolExtensionNode* next;
};
}  // namespace

// The record of a class descriptor.
class OdRxClassImpl {
public:
  ProtocolExtensionNode* extensions = nullptr;
  OdRxModule* module = nullptr;
  OdRxClass* parent = nullptr;
  OdRxOverruleNode* overrules[kOdRxOverruleKindCount] = {};
  OdString name;
  OdPseudoConstructorType pseudoConstructor = defaultPseudoConstructor;
  OdString dxfName;
  OdString appName;
  AppNameChangeFuncPtr appNameCallback = nullptr;
  OdInt32 proxyFlags = 0;
  OdInt32 customFlags = 0;
  OdInt16 maintVersion = 0;
  OdInt16 dwgVersion = 0;
  OdRxMemberCollectionConstructorPtr memberConstructor = nullptr;
  void* memberConstructorData = nullptr;
  OdRxMemberCollection* memberCollection = nullptr;
  OdRxAttributeCollection attributes;

  ~OdRxClassImpl() { clearExtensions(); }

  void freeOverrules() {
    for (OdRxOverruleNode*& head : overrules) {
      while (head) {
        OdRxOverruleNode* node = head;
        head = node->next;
        delete node;
      }
    }
  }

  void destroyMembers() {
    if (memberCollection) {
      OdRxMemberCollection* collection = memberCollection;
      memberCollection = nullptr;
      if (g_memberHooks) g_memberHooks->destroy(collection);
    }
  }

  void clearExtensions() {
    while (extensions) {
      ProtocolExtensionNode* node = extensions;
      extensions = node->next;
      node->extension->releaseReference();
      node->protocolClass->releaseReference();
      delete node;
    }
    freeOverrules();
    destroyMembers();
  }
};

namespace {
// A descriptor with its record inside the same object.
class OdRxClassWithImpl : public OdRxClass {
public:
  OdRxClassWithImpl() { m_pImpl = &m_impl; }
  ~OdRxClassWithImpl() override { m_pImpl = nullptr; }

private:
  OdRxClassImpl m_impl;
};

OdRxObjectPtr newEmptyClass() {
  return OdRxObjectPtr(OdRxObjectImpl<OdRxClassWithImpl, OdRxClass>::createObject());
}
}  // namespace

// --- OdRxClass ----------------------------------------------------------------

DV_RX_DEFINE_RTTI(OdRxClass, OdRxObject)
DV_RX_DEFINE_CLASS_INIT(OdRxClass, u"OdRxClass", OdRxObject, OdRxClass::pseudoConstructor, 0, 0, 0, u"", u"", 0)

OdRxObjectPtr OdRxClass::pseudoConstructor() {
  return newEmptyClass();
}

OdSmartPtr<OdRxClass> OdRxClass::createObject() {
  return OdRxObjectImpl<OdRxClassWithImpl, OdRxClass>::createObject();
}

namespace {
// What the object base asks of class descriptors (see OdRxClassServices).
const OdRxClassServices kClassServices = {
    [](const OdRxClass* cls, const OdRxClass* protocol) -> OdRxObject* {
      return cls->getProtocolExtension(protocol).detach();
    },
    [](const OdRxClass* cls) { return cls->createInstance(); },
    [](const OdRxClass* cls) -> const OdString& { return cls->name(); },
    [](const OdRxClass* cls, const OdRxClass* parent) { return cls->derivesFrom(parent); },
};
}  // namespace

OdRxClass::OdRxClass() {
  odrxSetClassServices(&kClassServices);
}
OdRxClass::~OdRxClass() = default;

OdRxObjectPtr OdRxClass::createInstance() const {
  if (!m_pImpl->pseudoConstructor) ::odThrowError(eNotApplicable);
  return m_pImpl->pseudoConstructor();
}

bool OdRxClass::derivesFrom(const OdRxClass* cls) const {
  if (!cls) return false;
  for (const OdRxClass* c = this; c; c = c->m_pImpl->parent) {
    if (c == cls) return true;
  }
  return false;
}

const OdString& OdRxClass::name() const {
  return m_pImpl->name;
}
const OdString& OdRxClass::appName() const {
  return m_pImpl->appName;
}
const OdString& OdRxClass::dxfName() const {
  return m_pImpl->dxfName;
}
OdRxClass* OdRxClass::myParent() const {
  return m_pImpl->parent;
}
OdRxModule* OdRxClass::module() const {
  return m_pImpl->module;
}
int OdRxClass::proxyFlags() const {
  return m_pImpl->proxyFlags;
}
OdUInt32 OdRxClass::customFlags() const {
  return static_cast<OdUInt32>(m_pImpl->customFlags);
}
AppNameChangeFuncPtr OdRxClass::appNameCallbackPtr() const {
  return m_pImpl->appNameCallback;
}
OdPseudoConstructorType OdRxClass::constructor() const {
  return m_pImpl->pseudoConstructor;
}

int OdRxClass::versions(int* maintVersion) const {
  if (maintVersion) *maintVersion = m_pImpl->maintVersion;
  return m_pImpl->dwgVersion;
}

void OdRxClass::replacePseudoConstructor(OdPseudoConstructorType pseudoConstructor) {
  m_pImpl->pseudoConstructor = pseudoConstructor ? pseudoConstructor : defaultPseudoConstructor;
}

bool OdRxClass::hasPseudoConstructor() const {
  return m_pImpl->pseudoConstructor && m_pImpl->pseudoConstructor != defaultPseudoConstructor;
}

OdRxObjectPtr OdRxClass::addProtocolExtension(OdRxClass* protocolClass, OdRxObject* extension) {
  if (!extension) return removeProtocolExtension(protocolClass);
  for (ProtocolExtensionNode* node = m_pImpl->extensions; node; node = node->next) {
    if (node->protocolClass == protocolClass) {
      OdRxObjectPtr previous(node->extension);
      if (node->extension != extension) {
        extension->addReference();
        node->extension->releaseReference();
        node->extension = extension;
      }
      return previous;
    }
  }
  if (!protocolClass) ::odThrowError(eInvalidInput);
  ProtocolExtensionNode* node = new ProtocolExtensionNode{protocolClass, extension, m_pImpl->extensions};
  protocolClass->addReference();
  extension->addReference();
  m_pImpl->extensions = node;
  return OdRxObjectPtr();
}

OdRxObjectPtr OdRxClass::removeProtocolExtension(OdRxClass* protocolClass) {
  for (ProtocolExtensionNode** link = &m_pImpl->extensions; *link; link = &(*link)->next) {
    ProtocolExtensionNode* node = *link;
    if (node->protocolClass == protocolClass) {
      *link = node->next;
      OdRxObjectPtr previous(node->extension, kOdRxObjAttach);  // takes the node's reference
      node->protocolClass->releaseReference();
      delete node;
      return previous;
    }
  }
  return OdRxObjectPtr();
}

OdRxObjectPtr OdRxClass::getProtocolExtension(const OdRxClass* protocolClass) const {
  for (ProtocolExtensionNode* node = m_pImpl->extensions; node; node = node->next) {
    if (node->protocolClass == protocolClass) return OdRxObjectPtr(node->extension);
  }
  return OdRxObjectPtr();
}

OdRxMemberCollection* OdRxClass::memberCollection() const {
  OdRxClassImpl* impl = m_pImpl;
  if (impl->memberCollection) return impl->memberCollection;
  if (!impl->memberConstructor || !g_memberHooks) return nullptr;
  OdRxMemberCollection* collection =
      g_memberHooks->build(const_cast<OdRxClass*>(this), impl->memberConstructor, impl->memberConstructorData);
  if (collection && g_memberHooks->count(collection) == 0) {
    g_memberHooks->destroy(collection);
    collection = nullptr;
  }
  impl->memberCollection = collection;
  return collection;
}

void OdRxClass::removeMember(OdRxMember* member) {
  OdRxClassImpl* impl = m_pImpl;
  if (!impl->memberCollection || !g_memberHooks) return;
  g_memberHooks->remove(impl->memberCollection, member);
  if (g_memberHooks->count(impl->memberCollection) == 0) impl->destroyMembers();
}

void OdRxClass::clearExtensions() {
  m_pImpl->clearExtensions();
}

OdRxAttributeCollection& OdRxClass::attributes() {
  return m_pImpl->attributes;
}

const OdRxAttributeCollection& OdRxClass::attributes() const {
  return m_pImpl->attributes;
}

OdRxOverruleNode*& OdRxClass::overruleList(int kind) {
  return m_pImpl->overrules[kind];
}

// --- attribute collection -------------------------------------------------------

struct OdRxAttributeCollection::Items {
  std::vector<OdRxObjectPtr> objects;
};

OdRxAttributeCollection::OdRxAttributeCollection() : m_pItems(nullptr) {}

OdRxAttributeCollection::~OdRxAttributeCollection() {
  delete m_pItems;
}

int OdRxAttributeCollection::count() const {
  return m_pItems ? static_cast<int>(m_pItems->objects.size()) : 0;
}

OdRxObject* OdRxAttributeCollection::getAt(int index) const {
  if (index < 0 || index >= count()) throw OdError_InvalidIndex();
  return m_pItems->objects[static_cast<size_t>(index)].get();
}

void OdRxAttributeCollection::add(OdRxObject* attribute) {
  if (!m_pItems) m_pItems = new Items();
  m_pItems->objects.push_back(OdRxObjectPtr(attribute));
}

void OdRxAttributeCollection::clear() {
  delete m_pItems;
  m_pItems = nullptr;
}

// --- registration -------------------------------------------------------------------

OdRxClass* odrxRegisterNewClass(const OdString& name, OdRxClass* parent, OdPseudoConstructorType pseudoConstructor,
                                int dwgVer, int maintVer, int proxyFlags, const OdString& dxfName,
                                const OdString& appName, AppNameChangeFuncPtr appNameCallback, int customFlags,
                                OdRxMemberCollectionConstructorPtr memberConstructor, void* memberConstructorData) {
  OdRxModule* module = odrxCurrentModule();
  OdRxClass* cls = new OdRxObjectImpl<OdRxClassWithImpl, OdRxClass>();
  OdRxClassImpl* impl = cls->impl();
  impl->module = module;
  impl->parent = parent;
  impl->name = name;
  impl->pseudoConstructor = pseudoConstructor;
  impl->dxfName = dxfName;
  impl->appName = appName;
  impl->appNameCallback = appNameCallback;
  impl->proxyFlags = proxyFlags;
  impl->customFlags = customFlags;
  impl->dwgVersion = static_cast<OdInt16>(dwgVer);
  impl->maintVersion = static_cast<OdInt16>(maintVer);
  impl->memberConstructor = memberConstructor;
  impl->memberConstructorData = memberConstructorData;
  if (module && parent) {
    // A class of one module keeps the module of its parent loaded.
    OdRxModule* parentModule = parent->module();
    if (parentModule && parentModule != module) parentModule->addReference();
    parent->addReference();
  }
  if (g_classDictionary) {
    try {
      g_classDictionary->storeByKey(name, cls);
    } catch (...) {
      odrxUnregisterClass(cls);
      throw;
    }
  }
  return cls;
}

void odrxUnregisterClass(OdRxClass* classObj) {
  if (!classObj) return;
  if (g_classDictionary) {
    // Only the entry of this very descriptor: a later registration under the
    // same name replaced it in the dictionary, and that one stays.
    OdRxObjectPtr entry = g_classDictionary->lookupByKey(classObj->name());
    if (entry.get() == classObj) g_classDictionary->removeByKey(classObj->name());
  }
  OdRxClassImpl* impl = classObj->impl();
  if (impl->module && impl->parent) {
    OdRxModule* parentModule = impl->parent->module();
    if (parentModule && parentModule != impl->module) parentModule->releaseReference();
    impl->parent->releaseReference();
  }
  classObj->releaseReference();
}

OdRxObjectPtr odrxCreateObjectByClassName(const OdString& className) {
  if (!g_classDictionary) return OdRxObjectPtr();
  OdRxObjectPtr entry = g_classDictionary->lookupByKey(className);
  if (entry.isNull()) return OdRxObjectPtr();
  OdRxClass* cls = dynamic_cast<OdRxClass*>(entry.get());
  return cls ? cls->createInstance() : OdRxObjectPtr();
}

void odrxSetClassDictionaryCache(OdRxDictionary* classDictionary) {
  g_classDictionary = classDictionary;
}

OdRxDictionary* odrxClassDictionaryCache() {
  return g_classDictionary;
}

void odrxSetMemberCollectionHooks(const OdRxMemberCollectionHooks* hooks) {
  g_memberHooks = hooks;
}
