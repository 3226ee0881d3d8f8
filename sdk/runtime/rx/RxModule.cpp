#include "sdk/runtime/rx/RxModule.h"

#include "sdk/runtime/rx/RxClass.h"

DV_RX_DEFINE_ABSTRACT_CLASS(OdRxModule, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdRxDLinkerReactor, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdRxDynamicLinker, OdRxObject)

void* OdRxModule::systemHandle() {
  return nullptr;
}

void OdRxDLinkerReactor::moduleLoading(const OdString&) {}
void OdRxDLinkerReactor::moduleLoaded(OdRxModule*) {}
void OdRxDLinkerReactor::moduleLoadAborted(const OdString&) {}
void OdRxDLinkerReactor::moduleUnloading(OdRxModule*) {}
void OdRxDLinkerReactor::moduleUnloaded(const OdString&) {}
void OdRxDLinkerReactor::moduleUnloadAborted(OdRxModule*) {}

namespace {
const STATIC_MODULE_DESC* g_staticModuleMap = nullptr;
OdRxModule* g_currentModule = nullptr;
}  // namespace

void odrxRegisterStaticModuleMap(const STATIC_MODULE_DESC* map) {
  g_staticModuleMap = map;
}

const STATIC_MODULE_DESC* odrxStaticModuleMap() {
  return g_staticModuleMap;
}

OdRxModule* odrxCurrentModule() {
  return g_currentModule;
}

OdRxModule* odrxSetCurrentModule(OdRxModule* module) {
  OdRxModule* previous = g_currentModule;
  g_currentModule = module;
  return previous;
}
