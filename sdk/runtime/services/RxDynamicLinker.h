// The dynamic linker of the process: made by root initialisation around the
// host's system services (see RxModule.h for the linker's interface).
#pragma once

#include "sdk/runtime/rx/RxModule.h"
#include "sdk/runtime/streams/RxSystemServices.h"

// Creates the linker around the system services (with a new root registry).
OdRxDynamicLinkerPtr odrxCreateDynamicLinker(OdRxSystemServices* services);
// Loads the module by name, or creates it with the creator and registers it.
// The module stays in the linker's table; no reference is added.
OdRxModule* odrxLoadModuleOrCreate(const OdString& moduleName, StaticModuleEntryPoint creator);
// For every table entry in key order: the key, ":<count>" when the entry
// holds a module, and a line feed. Empty without a linker.
OdString odrxLoadedModulesText();
// The table key of a requested module name: the file part with ".tx" added
// when it has no extension; fullPath gets the directory part plus the key.
OdString odrxModuleKey(const OdString& name, OdString* fullPath = nullptr, bool* hasDirectory = nullptr);

// The linker of the process (root initialisation keeps it), without a reference.
OdRxDynamicLinker* odrxDynamicLinker();
