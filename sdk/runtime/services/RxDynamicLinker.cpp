#include "sdk/runtime/services/RxDynamicLinker.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/DvThreads.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/base/OdSystemMessages.h"
#include "sdk/runtime/rx/RxClass.h"
#include "sdk/runtime/rx/RxDictionary.h"
#include "sdk/runtime/rx/internal/RxDictionaryImpl.h"
#include "sdk/runtime/rx/RxModule.h"
#include "sdk/runtime/streams/RxSystemServices.h"

namespace {

// Makes a module current for the span of its initialisation.
class CurrentModuleScope {
public:
  explicit CurrentModuleScope(OdRxModule* module) : m_saved(odrxSetCurrentModule(module)) {}
  ~CurrentModuleScope() { odrxSetCurrentModule(m_saved); }
  CurrentModuleScope(const CurrentModuleScope&) = delete;
  CurrentModuleScope& operator=(const CurrentModuleScope&) = delete;

private:
  OdRxModule* m_saved;
};
}  // namespace

OdString odrxModuleKey(const OdString& name, OdString* fullPath, bool* hasDirectory) {
  int backslash = name.reverseFind(u'\\');
  int slash = name.reverseFind(u'/');
  int separator = odmax(backslash, slash);
  OdString directory = separator >= 0 ? name.left(separator + 1) : OdString();
  OdString key = separator >= 0 ? name.mid(separator + 1) : name;
  if (key.find(u'.') < 0) key += u".tx";
  if (fullPath) *fullPath = directory + key;
  if (hasDirectory) *hasDirectory = separator >= 0;
  return key;
}

class OdRxDynamicLinkerImpl : public OdRxDynamicLinker {
public:
  explicit OdRxDynamicLinkerImpl(OdRxSystemServices* services)
      : m_rootRegistry(odrxCreateGuardedRxDictionary()), m_services(services) {}
  ~OdRxDynamicLinkerImpl() override = default;

  void addReactor(OdRxDLinkerReactor* reactor) override {
    std::lock_guard<dv::CriticalSection> guard(m_lock);
    if (!reactor || isLive(reactor)) return;
    m_reactors.push_back(OdRxDLinkerReactorPtr(reactor));
  }

  void removeReactor(OdRxDLinkerReactor* reactor) override {
    std::lock_guard<dv::CriticalSection> guard(m_lock);
    auto it = std::find(m_reactors.begin(), m_reactors.end(), reactor);
    if (it != m_reactors.end()) m_reactors.erase(it);
  }

  OdRxModulePtr loadModule(const OdString& moduleFileName, bool silent = true) override {
    if (moduleFileName.isEmpty()) {
      if (silent) return OdRxModulePtr();
      throw OdError_FileNotFound(moduleFileName);
    }
    OdString fullPath;
    bool hasDirectory = false;
    OdString key = odrxModuleKey(moduleFileName, &fullPath, &hasDirectory);
    std::lock_guard<dv::CriticalSection> guard(m_lock);
    auto it = m_modules.find(key);
    if (it != m_modules.end()) return OdRxModulePtr(it->second);  // null for a module whose initialisation failed
    OdRxModule* module = nullptr;
    if (hasDirectory) module = m_services->loadModuleLibrary(moduleFileName, true);
    if (!module) module = m_services->loadModuleLibrary(fullPath, true);
    if (!module) {
      if (silent) return OdRxModulePtr();
      throw OdError_FileNotFound(moduleFileName);
    }
    // A module whose registration failed is remembered under its key with
    // no module, so it is not tried again.
    OdRxModulePtr result;
    try {
      result = registerModule(module, silent);
    } catch (const OdError&) {
      if (m_modules.find(key) == m_modules.end()) m_modules.emplace(key, nullptr);
      throw;
    }
    if (m_modules.find(key) == m_modules.end()) m_modules.emplace(key, nullptr);
    return result;
  }

  bool unloadModule(const OdString& moduleFileName) override {
    OdString key = odrxModuleKey(moduleFileName);
    std::lock_guard<dv::CriticalSection> guard(m_lock);
    auto it = m_modules.find(key);
    if (it == m_modules.end()) return false;
    OdRxModule* module = it->second;
    if (!module) {
      m_modules.erase(it);
      return true;
    }
    if (module->referenceCount() != 0) return false;
    m_modules.erase(it);
    uninitialize(module);
    destroy(module);
    return true;
  }

  bool unloadUnusedModules() override {
    std::lock_guard<dv::CriticalSection> guard(m_lock);
    bool unloaded = true;
    while (unloaded) {
      unloaded = false;
      std::vector<OdString> keys;
      for (const auto& entry : m_modules) keys.push_back(entry.first);
      for (const OdString& key : keys) {
        // Un-initialising one module may release others: start again.
        if (unloadModule(key)) {
          unloaded = true;
          break;
        }
      }
    }
    return m_modules.empty();
  }

  OdRxModulePtr loadApplicationWithHint(const OdString& appName, const OdString& hint, bool silent = true) override {
    std::lock_guard<dv::CriticalSection> guard(m_lock);
    return loadModule(m_services->applicationModuleNameWithHint(appName, hint), silent);
  }

  OdRxModulePtr loadApplication(const OdString& appName, bool silent = true) override {
    std::lock_guard<dv::CriticalSection> guard(m_lock);
    return loadModule(m_services->applicationModuleName(appName), silent);
  }

  OdSmartPtr<OdRxSystemServices> systemServices() const override { return m_services; }
  OdSmartPtr<OdRxDictionary> rootRegistry() const override { return m_rootRegistry; }

  OdRxModulePtr registerModule(OdRxModule* module, bool silent = true) override {
    if (!module) return OdRxModulePtr();
    OdString name = module->name();
    OdString key = odrxModuleKey(name);
    std::lock_guard<dv::CriticalSection> guard(m_lock);
    if (m_modules.find(key) != m_modules.end()) return OdRxModulePtr(module);  // neither initialised nor entered
    bool entered = false;
    bool initialized = false;
    try {
      CurrentModuleScope current(module);
      notify([&](OdRxDLinkerReactor* r) { r->moduleLoading(name); });
      module->initializeModule();
      initialized = true;
      m_modules.emplace(key, module);
      entered = true;
      notify([&](OdRxDLinkerReactor* r) { r->moduleLoaded(module); });
    } catch (const OdError& error) {
      if (entered) m_modules.erase(key);
      if (initialized) {
        // A reactor refused the module after it initialised: take back what
        // it registered before it is destroyed.
        try {
          module->uninitializeModule();
        } catch (const OdError&) {}
      }
      notify([&](OdRxDLinkerReactor* r) { r->moduleLoadAborted(name); });
      m_services->unloadModuleLibrary(module);
      if (silent) return OdRxModulePtr();
      throw OdError(error);
    }
    return OdRxModulePtr(module);
  }

  OdUInt32 moduleCount() const override {
    std::lock_guard<dv::CriticalSection> guard(m_lock);
    return static_cast<OdUInt32>(m_modules.size());
  }

  OdRxModulePtr getModule(const OdString& moduleFileName) const override {
    OdString key = odrxModuleKey(moduleFileName);
    std::lock_guard<dv::CriticalSection> guard(m_lock);
    auto it = m_modules.find(key);
    return it == m_modules.end() ? OdRxModulePtr() : OdRxModulePtr(it->second);
  }

  OdRxModulePtr getModuleAt(OdUInt32 index, OdString* moduleName = nullptr) const override {
    std::lock_guard<dv::CriticalSection> guard(m_lock);
    if (index >= m_modules.size()) {
      if (moduleName) moduleName->empty();
      return OdRxModulePtr();
    }
    auto it = m_modules.begin();
    std::advance(it, index);
    if (moduleName) *moduleName = it->first;
    return OdRxModulePtr(it->second);
  }

  // For every entry in key order: "key[:count]\n".
  OdString loadedModulesText() const {
    std::lock_guard<dv::CriticalSection> guard(m_lock);
    OdString text;
    for (const auto& entry : m_modules) {
      text += entry.first;
      if (entry.second) {
        OdString count;
        count.format(u":%d", static_cast<int>(entry.second->referenceCount()));
        text += count;
      }
      text += u'\n';
    }
    return text;
  }

private:
  bool isLive(OdRxDLinkerReactor* reactor) const {
    return std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end();
  }

  // Notifies a snapshot of the reactors; a reactor removed meanwhile is
  // skipped, one added meanwhile waits for the next event.
  template <class TCall>
  void notify(TCall call) {
    std::vector<OdRxDLinkerReactorPtr> snapshot = m_reactors;
    for (const OdRxDLinkerReactorPtr& reactor : snapshot) {
      if (isLive(reactor.get())) call(reactor.get());
    }
  }

  void uninitialize(OdRxModule* module) {
    notify([&](OdRxDLinkerReactor* r) { r->moduleUnloading(module); });
    OdString name = module->name();
    try {
      module->uninitializeModule();
      notify([&](OdRxDLinkerReactor* r) { r->moduleUnloaded(name); });
    } catch (const OdError& error) {
      notify([&](OdRxDLinkerReactor* r) { r->moduleUnloadAborted(module); });
      OdString description = error.description();
      m_services->warning(m_services->formatMessage(kOdMsgErrorUnloadingModule, name.c_str(), description.c_str()));
    } catch (...) {
      notify([&](OdRxDLinkerReactor* r) { r->moduleUnloadAborted(module); });
      throw;
    }
  }

  void destroy(OdRxModule* module) {
    if (module->systemHandle())
      m_services->unloadModuleLibrary(module);
    else
      module->destroySelf();
  }

  std::vector<OdRxDLinkerReactorPtr> m_reactors;
  OdRxDictionaryPtr m_rootRegistry;
  OdRxSystemServicesPtr m_services;
  std::map<OdString, OdRxModule*, OdRxKeyLessNoCase> m_modules;
  mutable dv::CriticalSection m_lock;
};

OdRxDynamicLinkerPtr odrxCreateDynamicLinker(OdRxSystemServices* services) {
  OdRxObjectPtr created(static_cast<OdRxObject*>(new OdRxObjectImpl<OdRxDynamicLinkerImpl>(services)), kOdRxObjAttach);
  return OdRxDynamicLinkerPtr(created);  // OdError_NotThatKindOfClass when the class is not registered
}

OdString odrxLoadedModulesText() {
  OdRxDynamicLinkerImpl* linker = dynamic_cast<OdRxDynamicLinkerImpl*>(odrxDynamicLinker());
  return linker ? linker->loadedModulesText() : OdString();
}

OdRxModule* odrxLoadModuleOrCreate(const OdString& moduleName, StaticModuleEntryPoint creator) {
  OdRxDynamicLinker* linker = odrxDynamicLinker();
  if (!linker) ::odThrowError(eNotInitializedYet);
  OdRxModulePtr module = linker->loadModule(moduleName, true);
  if (module || !creator) return module.get();
  if (const STATIC_MODULE_DESC* map = odrxStaticModuleMap()) {
    for (const STATIC_MODULE_DESC* entry = map; entry->szAppName; ++entry) {
      if (entry->entryPoint == creator) return linker->loadModule(OdString(entry->szAppName), false).get();
    }
  }
  OdString key = odrxModuleKey(moduleName);
  OdRxModule* created = creator(moduleName);
  if (!created) return nullptr;
  linker->registerModule(created, false);
  if (linker->getModule(moduleName).get() != created) {
    // The key is taken by a module that failed before: the new object was
    // neither initialised nor entered.
    linker->systemServices()->unloadModuleLibrary(created);
    return nullptr;
  }
  return created;
}
