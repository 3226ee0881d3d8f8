// Class descriptors.
//
// Every runtime class has one descriptor, an OdRxClass, created when the class
// is registered (odrxRegisterNewClass) and released when it is unregistered
// (odrxUnregisterClass). The descriptor carries the class name and parent, the
// pseudo-constructor that creates instances, the DWG/DXF bookkeeping of
// database classes, protocol extensions, per-kind overrule lists and a member
// collection built on demand. Registered descriptors are entered by name in the
// class dictionary, through which an object can be created from a class name.
#pragma once

#include "sdk/runtime/base/OdString.h"
#include "sdk/runtime/base/RxObject.h"

class OdRxModule;
class OdRxOverrule;
class OdRxMember;
class OdRxMemberCollection;
class OdRxMemberCollectionBuilder;
class OdRxClassImpl;
struct OdRxOverruleNode;

// Creates a new instance of a class (with its creation reference).
typedef OdRxObjectPtr (*OdPseudoConstructorType)();
// Called to let an application change the application name of a class.
typedef void (*AppNameChangeFuncPtr)(const OdRxClass* classObj, OdString& newAppName, int saveVer);
// Fills the member collection of a class on first request.
typedef void (*OdRxMemberCollectionConstructorPtr)(OdRxMemberCollectionBuilder& builder, void* data);

// Number of overrule kinds; every descriptor holds one overrule list per kind.
constexpr int kOdRxOverruleKindCount = 10;

class OdRxClass : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdRxClass);

  OdRxClass();
  ~OdRxClass() override;

  // Virtual operations after those of OdRxObject, in this order.
  // Calls the pseudo-constructor; eNotApplicable when there is none.
  virtual OdRxObjectPtr createInstance() const;
  // True when cls is this class or one of its ancestors; null gives false.
  virtual bool derivesFrom(const OdRxClass* cls) const;

  // The usual short names.
  OdRxObjectPtr create() const { return createInstance(); }
  bool isDerivedFrom(const OdRxClass* cls) const { return derivesFrom(cls); }

  const OdString& name() const;
  const OdString& appName() const;
  const OdString& applicationName() const { return appName(); }
  const OdString& dxfName() const;
  const OdString& dxfClassName() const { return dxfName(); }
  OdRxClass* myParent() const;
  OdRxClass* parentClass() const { return myParent(); }
  OdRxModule* module() const;
  int proxyFlags() const;
  OdUInt32 customFlags() const;
  OdUInt32 customFlagBits() const { return customFlags(); }
  // The DWG version; the maintenance version is written when asked.
  int versions(int* maintVersion = nullptr) const;
  int getClassVersion(int* maintVersion = nullptr) const { return versions(maintVersion); }
  AppNameChangeFuncPtr appNameCallbackPtr() const;

  OdPseudoConstructorType constructor() const;
  // Null installs the default pseudo-constructor, which creates nothing.
  void replacePseudoConstructor(OdPseudoConstructorType pseudoConstructor);
  // True when a pseudo-constructor was given (not the default).
  bool hasPseudoConstructor() const;

  // Protocol extensions on this very class (parents are not searched here).
  // Returns the object registered for the protocol class before, or null.
  OdRxObjectPtr addProtocolExtension(OdRxClass* protocolClass, OdRxObject* extension);
  OdRxObjectPtr addX(OdRxClass* protocolClass, OdRxObject* extension) {
    return addProtocolExtension(protocolClass, extension);
  }
  OdRxObjectPtr removeProtocolExtension(OdRxClass* protocolClass);
  OdRxObjectPtr delX(OdRxClass* protocolClass) { return removeProtocolExtension(protocolClass); }
  OdRxObjectPtr getProtocolExtension(const OdRxClass* protocolClass) const;
  OdRxObjectPtr getX(const OdRxClass* protocolClass) const { return getProtocolExtension(protocolClass); }

  // The member collection, built on first request; null when the class has
  // no member constructor, or when the collection it builds is empty.
  OdRxMemberCollection* memberCollection() const;
  OdRxMemberCollection* members() const { return memberCollection(); }
  // Takes the member out of the collection; an emptied collection is destroyed.
  void removeMember(OdRxMember* member);
  // Releases every protocol extension, frees the overrule lists and destroys
  // the member collection.
  void clearExtensions();

  // The attribute objects of the class (starts empty).
  class OdRxAttributeCollection& attributes();
  const class OdRxAttributeCollection& attributes() const;

  // The overrule list of a kind (0 .. kOdRxOverruleKindCount-1).
  OdRxOverruleNode*& overruleList(int kind);

  OdRxClassImpl* impl() const { return m_pImpl; }

protected:
  OdRxClassImpl* m_pImpl = nullptr;
};

typedef OdSmartPtr<OdRxClass> OdRxClassPtr;

// The attribute objects a descriptor owns: one owned array, empty at first.
class OdRxAttributeCollection {
public:
  OdRxAttributeCollection();
  ~OdRxAttributeCollection();
  OdRxAttributeCollection(const OdRxAttributeCollection&) = delete;
  OdRxAttributeCollection& operator=(const OdRxAttributeCollection&) = delete;

  int count() const;
  OdRxObject* getAt(int index) const;
  void add(OdRxObject* attribute);
  void clear();

private:
  struct Items;
  Items* m_pItems;
};

// Registers a class: creates its descriptor (the caller owns the returned
// reference) and, while the class dictionary exists, enters it there under
// the name. A descriptor created while a module initialises records that
// module and keeps the parent (and the parent's module) referenced.
OdRxClass* odrxRegisterNewClass(const OdString& name, OdRxClass* parent,
                                OdPseudoConstructorType pseudoConstructor = nullptr, int dwgVer = 0, int maintVer = 0,
                                int proxyFlags = 0, const OdString& dxfName = OdString::kEmpty,
                                const OdString& appName = OdString::kEmpty,
                                AppNameChangeFuncPtr appNameCallback = nullptr, int customFlags = 0,
                                OdRxMemberCollectionConstructorPtr memberConstructor = nullptr,
                                void* memberConstructorData = nullptr);
// Unregisters a class: takes it out of the class dictionary and releases the
// creation reference; null does nothing.
void odrxUnregisterClass(OdRxClass* classObj);
// Creates an object from a registered class name (case-insensitive); null
// when the name is unknown.
OdRxObjectPtr odrxCreateObjectByClassName(const OdString& className);

// The class dictionary registration enters descriptors into (set by root
// initialisation; null outside it).
class OdRxDictionary;
void odrxSetClassDictionaryCache(OdRxDictionary* classDictionary);
OdRxDictionary* odrxClassDictionaryCache();

// Hook through which the member subsystem builds, counts and trims member
// collections. Until one is installed, no class has a member collection.
struct OdRxMemberCollectionHooks {
  // Makes a collection of the class and runs the constructor on it.
  OdRxMemberCollection* (*build)(OdRxClass* classObj, OdRxMemberCollectionConstructorPtr constructor, void* data);
  int (*count)(const OdRxMemberCollection* collection);
  // Takes the first entry equal to the member out of the collection.
  void (*remove)(OdRxMemberCollection* collection, OdRxMember* member);
  void (*destroy)(OdRxMemberCollection* collection);
};
void odrxSetMemberCollectionHooks(const OdRxMemberCollectionHooks* hooks);

// ---------------------------------------------------------------------------
// Registration of runtime classes.
//
// Each registered class has one registration function (rxInit) and one
// unregistration function (rxUninit): registering a class twice throws
// OdError(eExtendedError), unregistering one that is not registered throws
// OdError(eNotInitializedYet).

#define DV_RX_DEFINE_CLASS_INIT(ClassName, RegName, ParentClass, pseudoConsFn, dwgVer, maintVer, proxyFlags, dxfName, \
                                appName, customFlags)                                                                 \
  void ClassName::rxInit() {                                                                                          \
    if (ClassName::g_pDesc) ::odThrowError(eExtendedError);                                                           \
    ClassName::g_pDesc =                                                                                              \
        ::odrxRegisterNewClass(OdString(RegName), ParentClass::desc(), pseudoConsFn, dwgVer, maintVer, proxyFlags,    \
                               OdString(dxfName), OdString(appName), nullptr, customFlags);                           \
  }                                                                                                                   \
  void ClassName::rxUninit() {                                                                                        \
    if (!ClassName::g_pDesc) ::odThrowError(eNotInitializedYet);                                                      \
    ::odrxUnregisterClass(ClassName::g_pDesc);                                                                        \
    ClassName::g_pDesc = nullptr;                                                                                     \
  }

// Pseudo-constructor and createObject of a class whose instances are made as
// DOCREATE(ClassName) (an OdRxObjectPtr expression).
#define DV_RX_DEFINE_PSEUDO_CONSTRUCTOR(ClassName, DOCREATE)            \
  OdRxObjectPtr ClassName::pseudoConstructor() {                        \
    return OdRxObjectPtr(DOCREATE(ClassName));                          \
  }                                                                     \
  OdSmartPtr<ClassName> ClassName::createObject() {                     \
    if (!ClassName::g_pDesc) ::odThrowError(eNotInitializedYet);        \
    return OdSmartPtr<ClassName>(ClassName::g_pDesc->createInstance()); \
  }

// Instances created through OdRxObjectImpl (reference-counted).
#define DV_RX_NEW_OBJECT(ClassName) OdRxObjectImpl<ClassName>::createObject()

// A class without pseudo-constructor, registered under its own name.
#define DV_RX_DEFINE_ABSTRACT_CLASS(ClassName, ParentClass) \
  DV_RX_DEFINE_RTTI(ClassName, ParentClass)                 \
  DV_RX_DEFINE_CLASS_INIT(ClassName, u"" #ClassName, ParentClass, nullptr, 0, 0, 0, u"", u"", 0)

// The same registered under another name.
#define DV_RX_DEFINE_ABSTRACT_CLASS_NAMED(ClassName, ParentClass, RegName) \
  DV_RX_DEFINE_RTTI(ClassName, ParentClass)                                \
  DV_RX_DEFINE_CLASS_INIT(ClassName, RegName, ParentClass, nullptr, 0, 0, 0, u"", u"", 0)

// A class whose pseudo-constructor creates DOCREATE(ClassName).
#define DV_RX_DEFINE_CLASS(ClassName, ParentClass, DOCREATE) \
  DV_RX_DEFINE_RTTI(ClassName, ParentClass)                  \
  DV_RX_DEFINE_PSEUDO_CONSTRUCTOR(ClassName, DOCREATE)       \
  DV_RX_DEFINE_CLASS_INIT(ClassName, u"" #ClassName, ParentClass, ClassName::pseudoConstructor, 0, 0, 0, u"", u"", 0)

// A database class with versions, proxy flags, DXF and application names.
#define DV_RX_DEFINE_CLASS_FULL(ClassName, ParentClass, DOCREATE, dwgVer, maintVer, proxyFlags, dxfName, appName, \
                                customFlags)                                                                      \
  DV_RX_DEFINE_RTTI(ClassName, ParentClass)                                                                       \
  DV_RX_DEFINE_PSEUDO_CONSTRUCTOR(ClassName, DOCREATE)                                                            \
  DV_RX_DEFINE_CLASS_INIT(ClassName, u"" #ClassName, ParentClass, ClassName::pseudoConstructor, dwgVer, maintVer, \
                          proxyFlags, dxfName, appName, customFlags)
