#include "sdk/runtime/services/RxInit.h"

#include <string_view>
#include <vector>

#include "sdk/runtime/base/OdCodePage.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/base/OdNumberText.h"
#include "sdk/runtime/rx/RxClass.h"
#include "sdk/runtime/services/internal/RxInitSteps.h"
#include "sdk/runtime/rx/RxMember.h"
#include "sdk/runtime/rx/RxOverrule.h"
#include "sdk/runtime/rx/RxProtocolReactor.h"
#include "sdk/runtime/base/ThreadsCounter.h"

namespace {
// The process-wide linker; holds one reference per nested initialisation.
OdRxDynamicLinker* g_linker = nullptr;
OdString g_fontServicesName;

struct SuppliedClasses {
  const OdRxSuppliedRootClass* classes;
  size_t count;
};
std::vector<SuppliedClasses>& suppliedClasses() {
  static std::vector<SuppliedClasses> list;
  return list;
}

// The function a library above the runtime supplied for a step without one.
void (*suppliedFunction(const char* className, bool uninit))() {
  for (const SuppliedClasses& entry : suppliedClasses()) {
    for (size_t i = 0; i < entry.count; ++i) {
      if (std::string_view(entry.classes[i].className) == className)
        return uninit ? entry.classes[i].uninit : entry.classes[i].init;
    }
  }
  return nullptr;
}

void runSteps(OdRxRootStepGroup group) {
  const bool uninit = group >= kOdRxUninitLate;
  size_t count = 0;
  const OdRxRootClassStep* steps = odrxRootSteps(group, count);
  for (size_t i = 0; i < count; ++i) {
    void (*function)() = steps[i].function ? steps[i].function : suppliedFunction(steps[i].className, uninit);
    if (function) function();
  }
}

// The descriptor of a service class of a group, null when it is not built.
OdRxClass* stepDescriptor(OdRxRootStepGroup group, const char* className) {
  size_t count = 0;
  const OdRxRootClassStep* steps = odrxRootSteps(group, count);
  for (size_t i = 0; i < count; ++i) {
    if (std::string_view(steps[i].className) == className && steps[i].descriptor) return steps[i].descriptor();
  }
  return nullptr;
}

// Message texts of errors come from the system services of the runtime.
OdString messageFromServices(unsigned int index) {
  if (OdRxSystemServices* services = odrxSystemServices()) return services->messageText(index);
  return odDefaultErrorMessageText(index);
}

OdCodePageId codePageFromServices() {
  if (OdRxSystemServices* services = odrxSystemServices()) return services->systemCodePage();
  return CP_ANSI_1252;
}

}  // namespace

void odrxSupplyRootClasses(const OdRxSuppliedRootClass* classes, size_t count) {
  for (const SuppliedClasses& entry : suppliedClasses()) {
    if (entry.classes == classes) return;
  }
  suppliedClasses().push_back({classes, count});
}

OdRxDynamicLinker* odrxDynamicLinker() {
  return g_linker;
}

OdRxDictionary* odrxGetRootRegistry() {
  return g_linker ? g_linker->rootRegistry().get() : nullptr;
}

OdRxDictionaryPtr odrxGetClassDictionary() {
  OdRxDictionary* root = odrxGetRootRegistry();
  if (!root) return OdRxDictionaryPtr();
  OdRxObjectPtr entry = root->lookupByKey(OdString(DV_RX_CLASS_DICTIONARY));
  return OdRxDictionaryPtr(OdRxDictionary::cast(entry.get()));
}

OdRxDictionaryPtr odrxGetServiceDictionary() {
  OdRxDictionary* root = odrxGetRootRegistry();
  if (!root) return OdRxDictionaryPtr();
  OdRxObjectPtr entry = root->lookupByKey(OdString(DV_RX_SERVICE_DICTIONARY));
  return OdRxDictionaryPtr(OdRxDictionary::cast(entry.get()));
}

OdRxObjectPtr odrxCreateCommandStack() {
  OdRxDictionary* classes = odrxClassDictionaryCache();
  OdRxObjectPtr entry = classes ? classes->lookupByKey(OdString(u"OdEdCommandStack")) : OdRxObjectPtr();
  OdRxClass* cls = dynamic_cast<OdRxClass*>(entry.get());
  if (!cls) ::odThrowError(eNotInitializedYet);
  OdRxObjectPtr stack = cls->createInstance();
  if (stack.isNull() || !stack->isKindOf(cls))
    throw OdError_NotThatKindOfClass(stack.isNull() ? nullptr : stack->isA(), cls);
  return stack;
}

OdRxObjectPtr odrxCreateProtocolReactorManagerFactory() {
  return OdRxObjectPtr(odrxNewProtocolReactorManagerFactory());
}

const OdString& odrxFontServicesName() {
  return g_fontServicesName;
}

bool odrxInitRuntime(OdRxSystemServices* systemServices) {
  if (g_linker) {
    g_linker->addReference();
    return false;
  }
  // Every module load and error text goes through the services: refuse to
  // start without them rather than fail later.
  if (!systemServices) ::odThrowError(eInvalidInput);
  odCpReinitTable();
  odCheckConversionConstants();
  g_fontServicesName = OdString(u"OdDbFontServices");
  odrxSetClassDictionaryCache(nullptr);

  // The root classes: registered before the class dictionary exists, so
  // they are not entered in it.
  // The descriptor of OdRxObject: no parent, no pseudo-constructor.
  if (OdRxObject::g_pDesc) ::odThrowError(eExtendedError);
  OdRxObject::g_pDesc = odrxRegisterNewClass(OdString(u"OdRxObject"), nullptr);
  OdRxClass::rxInit();
  OdRxIterator::rxInit();
  OdRxDictionaryIterator::rxInit();
  OdRxDictionary::rxInit();
  OdRxModule::rxInit();
  OdRxDLinkerReactor::rxInit();
  OdRxDynamicLinker::rxInit();

  OdRxDynamicLinkerPtr linker = odrxCreateDynamicLinker(systemServices);
  g_linker = linker.detach();
  odrxSetSystemServices(g_linker->systemServices().get());
  odSetErrorMessageSource(messageFromServices);
  odCpSetSystemCodePageSource(codePageFromServices);

  OdRxDictionary* root = odrxGetRootRegistry();
  root->storeByKey(OdString(DV_RX_CLASS_DICTIONARY), odrxCreateGuardedRxDictionary().get());
  root->storeByKey(OdString(DV_RX_SERVICE_DICTIONARY), odrxCreateGuardedRxDictionary().get());
  odrxSetClassDictionaryCache(odrxGetClassDictionary().get());

  runSteps(kOdRxInitCrypto);
  if (OdRxClass* cryptoImpl = stepDescriptor(kOdRxInitCrypto, "OdCryptoServicesWinImpl"))
    odrxGetServiceDictionary()->storeByKey(OdString(DV_RX_CRYPTO_SERVICES), cryptoImpl);

  runSteps(kOdRxInitCommandAndInput);
  // The command stack exists once its class is built.
  if (odrxClassDictionaryCache()->hasKey(OdString(u"OdEdCommandStack")))
    root->storeByKey(OdString(DV_RX_COMMAND_DICTIONARY), odrxCreateCommandStack().get());

  runSteps(kOdRxInitGraphics);
  odrxGetServiceDictionary()->storeByKey(OdString(DV_RX_PROTOCOL_REACTOR_MANAGER),
                                         odrxCreateProtocolReactorManagerFactory().get());

  runSteps(kOdRxInitLate);
  odrxInitMemberClasses();
  return true;
}

void odrxUninitRuntime() {
  if (!g_linker) ::odThrowError(eNotInitializedYet);
  if (g_linker->referenceCount() != 1) {
    g_linker->releaseReference();
    return;
  }
  odrxRemoveAllOverrules();
  if (!g_linker->unloadUnusedModules()) {
    OdString text(u"Can't unload locked modules\n");
    OdString list = odrxLoadedModulesText();
    if (!list.isEmpty()) {
      text += u"Locked modules:\n";
      text += list;
    }
    throw OdError(text);
  }

  odrxUninitMemberClasses();
  runSteps(kOdRxUninitLate);

  OdRxDictionaryPtr services = odrxGetServiceDictionary();
  services->removeByKey(OdString(DV_RX_PROTOCOL_REACTOR_MANAGER));
  runSteps(kOdRxUninitProtocolReactors);

  OdRxDictionary* root = odrxGetRootRegistry();
  root->removeByKey(OdString(DV_RX_COMMAND_DICTIONARY));
  runSteps(kOdRxUninitCommandAndInput);

  runSteps(kOdRxUninitGraphics);

  services->removeByKey(OdString(DV_RX_CRYPTO_SERVICES));
  runSteps(kOdRxUninitCrypto);
  services.release();

  odrxSetClassDictionaryCache(nullptr);
  root->removeByKey(OdString(DV_RX_SERVICE_DICTIONARY));
  root->removeByKey(OdString(DV_RX_CLASS_DICTIONARY));

  OdRxDynamicLinker* linker = g_linker;
  g_linker = nullptr;
  odrxSetSystemServices(nullptr);
  odSetErrorMessageSource(nullptr);
  odCpSetSystemCodePageSource(nullptr);
  linker->releaseReference();

  OdRxModule::rxUninit();
  OdRxDLinkerReactor::rxUninit();
  OdRxDynamicLinker::rxUninit();
  OdRxDictionary::rxUninit();
  OdRxDictionaryIterator::rxUninit();
  OdRxIterator::rxUninit();
  OdRxClass::rxUninit();
  if (OdRxObject::g_pDesc) {
    odrxUnregisterClass(OdRxObject::g_pDesc);
    OdRxObject::g_pDesc = nullptr;
  }
  g_fontServicesName.empty();
  odThreadsCounter().deleteThreadMap();
  odCpShutdown();
}
