// Root initialisation of the runtime and the root dictionaries.
//
// odrxInitRuntime registers the root classes, creates the dynamic linker
// around the host's system services and sets up the root registry with the
// class dictionary and the service dictionary in it; odrxUninitRuntime undoes
// it in its own fixed order once the modules are unloaded. Initialisation
// nests: only the outermost pair does the work.
#pragma once

#include <cstddef>

#include "sdk/runtime/rx/RxDictionary.h"
#include "sdk/runtime/rx/RxModule.h"
#include "sdk/runtime/services/RxDynamicLinker.h"
#include "sdk/runtime/streams/RxSystemServices.h"

// Root-registry and service-dictionary entry names.
#define DV_RX_CLASS_DICTIONARY u"ClassDictionary"
#define DV_RX_SERVICE_DICTIONARY u"ServiceDictionary"
#define DV_RX_COMMAND_DICTIONARY u"ODRX_REGISTERED_COMMANDS"
#define DV_RX_PROTOCOL_REACTOR_MANAGER u"ProtocolReactorManager"
#define DV_RX_CRYPTO_SERVICES u"OdCryptoServices"

// True for the initialisation that did the work, false for a nested one.
bool odrxInitRuntime(OdRxSystemServices* systemServices);
// eNotInitializedYet without initialisation; "Can't unload locked modules"
// (eExtendedError) while modules stay loaded (the runtime then stays
// initialised).
void odrxUninitRuntime();

// A class that a library above the runtime registers at a fixed place of root
// initialisation: the runtime's steps name it (without a function), the
// library supplies its registration and unregistration.
struct OdRxSuppliedRootClass {
  const char* className;
  void (*init)();
  void (*uninit)();
};
// Supplies classes named by the root steps; the SDK's initialisation calls it
// before odrxInitRuntime. The array must stay alive; supplying the same array
// again changes nothing. A step whose class nobody supplies is passed over.
void odrxSupplyRootClasses(const OdRxSuppliedRootClass* classes, size_t count);

// The root registry (no reference added); null without a linker.
OdRxDictionary* odrxGetRootRegistry();
// The class and service dictionaries from the root registry; null without a
// linker.
OdRxDictionaryPtr odrxGetClassDictionary();
OdRxDictionaryPtr odrxGetServiceDictionary();
// A new command stack through the "OdEdCommandStack" class: eNotInitializedYet
// when it is not registered, OdError_NotThatKindOfClass when it creates
// something else.
OdRxObjectPtr odrxCreateCommandStack();
// The protocol reactor manager factory of the service dictionary (count 1).
OdRxObjectPtr odrxCreateProtocolReactorManagerFactory();
// "OdDbFontServices" while the runtime is initialised, else empty.
const OdString& odrxFontServicesName();

// A registration step of root initialisation that another part of the SDK
// provides: the class name, its registration or unregistration function, and
// (for services) its descriptor. A step whose function is null is not built
// yet and is passed over.
struct OdRxRootClassStep {
  const char* className;
  void (*function)();
  OdRxClass* (*descriptor)();
};
