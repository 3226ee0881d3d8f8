// Modules, the static module map and the dynamic linker.
//
// Every SDK component is a module: an object that registers its classes,
// services and extensions when it is initialised and removes them when it is
// un-initialised. All modules are built into the program: a module is created
// by name through the static module map, or directly by a component that knows
// its creator (odrxLoadModuleOrCreate). The dynamic linker keeps the table of
// loaded modules by name (ignoring case), runs each initialisation once, hands
// out counted references, refuses to unload a module still referenced, and
// tells its reactors about every load and unload.
#pragma once

#include <atomic>

#include "sdk/runtime/base/OdString.h"
#include "sdk/runtime/base/RxObject.h"

class OdRxDictionary;
class OdRxSystemServices;

class OdRxModule : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdRxModule);

  // Virtual operations after those of OdRxObject, in this order.
  // Handle of the library file the module came from; null when built in.
  virtual void* systemHandle();
  // Destroys the module object.
  virtual void destroySelf() = 0;
  // Registers the module's classes, services, commands and extensions.
  virtual void initializeModule() = 0;
  // Removes what initializeModule registered.
  virtual void uninitializeModule() = 0;
  // The name the module object was created under.
  virtual OdString name() const = 0;

  // Short names.
  void* sysData() { return systemHandle(); }
  void deleteModule() { destroySelf(); }
  OdString moduleName() const { return name(); }
};
typedef OdSmartPtr<OdRxModule> OdRxModulePtr;

// Creates a module object of a built-in module class (reference count 0).
typedef OdRxModule* (*StaticModuleEntryPoint)(const OdString& moduleName);

// Wraps a module class built into the program. The reference count starts at
// 0 and never deletes the object; the linker destroys it when it unloads it.
template <class TModule>
class OdRxStaticModule : public TModule {
public:
  explicit OdRxStaticModule(const OdString& name) : m_name(name) {}

  void addReference() override { m_refs.fetch_add(1, std::memory_order_relaxed); }
  void releaseReference() override { m_refs.fetch_sub(1, std::memory_order_acq_rel); }
  OdInt32 referenceCount() const override { return m_refs.load(std::memory_order_acquire); }

  void* systemHandle() override { return nullptr; }
  void destroySelf() override { delete this; }
  OdString name() const override { return m_name; }

  // The creator of the static module map.
  static OdRxModule* createModule(const OdString& name) { return new OdRxStaticModule<TModule>(name); }

private:
  std::atomic<OdInt32> m_refs{0};
  OdString m_name;
};

// One entry of the static module map; the map ends with an entry whose name
// is null.
struct STATIC_MODULE_DESC {
  const OdChar* szAppName;
  StaticModuleEntryPoint entryPoint;
};

// Told about module loads and unloads; every notification does nothing by
// default.
class OdRxDLinkerReactor : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdRxDLinkerReactor);

  virtual void moduleLoading(const OdString& moduleName);
  virtual void moduleLoaded(OdRxModule* module);
  virtual void moduleLoadAborted(const OdString& moduleName);
  virtual void moduleUnloading(OdRxModule* module);
  virtual void moduleUnloaded(const OdString& moduleName);
  virtual void moduleUnloadAborted(OdRxModule* module);
};
typedef OdSmartPtr<OdRxDLinkerReactor> OdRxDLinkerReactorPtr;

class OdRxDynamicLinker : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdRxDynamicLinker);

  // Virtual operations after those of OdRxObject, in this order.
  // Appends the reactor unless it is already registered (pointer identity).
  virtual void addReactor(OdRxDLinkerReactor* reactor) = 0;
  virtual void removeReactor(OdRxDLinkerReactor* reactor) = 0;
  // The module under the key of the name, loading and initialising it when it
  // is not loaded. Not found: null when silent, else OdError_FileNotFound.
  virtual OdRxModulePtr loadModule(const OdString& moduleFileName, bool silent = true) = 0;
  // Unloads an unreferenced module; true when the entry was removed.
  virtual bool unloadModule(const OdString& moduleFileName) = 0;
  // Unloads every unreferenced module (repeatedly); true when none is left.
  virtual bool unloadUnusedModules() = 0;
  virtual OdRxModulePtr loadApplicationWithHint(const OdString& appName, const OdString& hint, bool silent = true) = 0;
  virtual OdRxModulePtr loadApplication(const OdString& appName, bool silent = true) = 0;
  virtual OdSmartPtr<OdRxSystemServices> systemServices() const = 0;
  virtual OdSmartPtr<OdRxDictionary> rootRegistry() const = 0;
  // Initialises and enters a module created elsewhere; the module itself, or
  // null (silent) when its initialisation failed.
  virtual OdRxModulePtr registerModule(OdRxModule* module, bool silent = true) = 0;
  virtual OdUInt32 moduleCount() const = 0;
  // The loaded module under the key of the name; never loads.
  virtual OdRxModulePtr getModule(const OdString& moduleFileName) const = 0;
  // The module at a position of the table in key order, with its key.
  virtual OdRxModulePtr getModuleAt(OdUInt32 index, OdString* moduleName = nullptr) const = 0;

  // Short names.
  bool unloadUnreferenced() { return unloadUnusedModules(); }
  OdRxModulePtr loadApp(const OdString& appName, bool silent = true) { return loadApplication(appName, silent); }
  OdUInt32 getModuleCount() const { return moduleCount(); }
};
typedef OdSmartPtr<OdRxDynamicLinker> OdRxDynamicLinkerPtr;

// Stores the program's static module map (not copied).
void odrxRegisterStaticModuleMap(const STATIC_MODULE_DESC* map);
const STATIC_MODULE_DESC* odrxStaticModuleMap();
// The module whose initialisation is running (null otherwise).
OdRxModule* odrxCurrentModule();
// Makes a module current (the linker does, while it initialises one); returns
// the module that was current.
OdRxModule* odrxSetCurrentModule(OdRxModule* module);
