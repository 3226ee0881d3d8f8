// Modules the conversion engine loads by name. They are built into the program
// and listed in the converter's static module map, so loading never reads a file.
#pragma once

#include "sdk/runtime/rx/RxModule.h"

// The converter's static module map ("OdOleSsItemHandler", "RxRasterServices").
const STATIC_MODULE_DESC* ConverterStaticModuleMap();
// Registers the converter's map unless the program registered one already.
void RegisterConverterModules();

// Loads the module quietly through the dynamic linker (or, before the SDK is
// initialised, finds it in the static module map); false when no module of that
// name exists.
bool LoadEngineModule(const char* name);
void UnloadEngineModule(const char* name);

// The module that handles OLE items of drawings; its item handling comes with the
// OLE support, so it registers nothing yet.
class OdOleSsItemHandlerModule : public OdRxModule {
public:
  void initializeModule() override {}
  void uninitializeModule() override {}
};
