#include "converter/EngineModules.h"
#include "platform/DvCaseFold.h"

#include "converter/FrontEndText.h"
#include "converter/RasterServices.h"
#include "graphics/gi/RxRasterProcessor.h"
#include "sdk/runtime/services/RxDynamicLinker.h"

namespace {
const STATIC_MODULE_DESC kConverterModules[] = {
    {u"RasterProcessor", &odRasterProcessorModuleEntry},
    {u"RxRasterServices", &createRasterServicesModule},
    {u"OdOleSsItemHandler", &OdRxStaticModule<OdOleSsItemHandlerModule>::createModule},
    {nullptr, nullptr},
};

bool InMap(const STATIC_MODULE_DESC* map, const OdString& name) {
  for (const STATIC_MODULE_DESC* e = map; e && e->szAppName; ++e)
    if (dv::equalsIgnoreCase(std::u16string(e->szAppName), U16(name))) return true;
  return false;
}
}  // namespace

const STATIC_MODULE_DESC* ConverterStaticModuleMap() {
  return kConverterModules;
}

void RegisterConverterModules() {
  if (!odrxStaticModuleMap()) odrxRegisterStaticModuleMap(kConverterModules);
}

bool LoadEngineModule(const char* name) {
  if (!name) return false;
  RegisterConverterModules();
  OdString moduleName = FromUtf8(name);
  if (OdRxDynamicLinker* linker = odrxDynamicLinker()) return !linker->loadModule(moduleName, true).isNull();
  return InMap(odrxStaticModuleMap(), moduleName);
}

void UnloadEngineModule(const char* name) {
  if (!name) return;
  if (OdRxDynamicLinker* linker = odrxDynamicLinker()) linker->unloadModule(FromUtf8(name));
}
