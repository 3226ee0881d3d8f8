#include "sdk/runtime/streams/RxSystemServices.h"

#include "platform/DvSystem.h"
#include "platform/DvText.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/rx/RxClass.h"
#include "sdk/runtime/rx/RxModule.h"

DV_RX_DEFINE_ABSTRACT_CLASS(OdRxSystemServices, OdRxObject)

std::string odHostPath(const OdString& fileName) {
  std::u16string path(fileName.view());
  for (char16_t& c : path) {
    if (c == u'\\') c = u'/';
  }
  return dv::utf16ToUtf8(path);
}

OdStreamBufPtr OdRxSystemServices::openFileStream(const OdString&, OdUInt32, OdUInt32, OdUInt32) {
  return OdStreamBufPtr();
}

bool OdRxSystemServices::canAccessFile(const OdString&, int) {
  return false;
}

OdString OdRxSystemServices::formatMessage(unsigned int messageNumber, ...) {
  va_list args;
  va_start(args, messageNumber);
  OdString text;
  try {
    text = messageText(messageNumber, &args);
  } catch (...) {
    va_end(args);
    throw;
  }
  va_end(args);
  return text;
}

OdString OdRxSystemServices::newGuidText() {
  return odGuidToText(newGuid(), 2);
}

OdGUID OdRxSystemServices::newGuid() {
  return odNewGuid();
}

OdString OdRxSystemServices::newGuidPlainText() {
  return odGuidToText(newGuid(), 1);
}

OdRxModule* OdRxSystemServices::loadModuleLibrary(const OdString& moduleFileName, bool silent) {
  // Only modules built into the program exist: the static module map is
  // searched, case-sensitively, for the name itself and the name plus ".tx".
  if (const STATIC_MODULE_DESC* map = odrxStaticModuleMap()) {
    std::u16string_view requested = moduleFileName.view();
    for (const STATIC_MODULE_DESC* entry = map; entry->szAppName; ++entry) {
      std::u16string_view name(entry->szAppName);
      bool matches = requested == name;
      if (!matches && requested.size() == name.size() + 3 && requested.substr(0, name.size()) == name &&
          requested.substr(name.size()) == std::u16string_view(u".tx"))
        matches = true;
      if (!matches) continue;
      OdRxModule* module = entry->entryPoint ? entry->entryPoint(moduleFileName) : nullptr;
      if (module) return module;
      break;
    }
  }
  if (!silent) throw OdError_FileNotFound(moduleFileName);
  return nullptr;
}

void OdRxSystemServices::unloadModuleLibrary(OdRxModule* module) {
  if (module) module->destroySelf();
}

OdString OdRxSystemServices::applicationModuleNameWithHint(const OdString& appName, const OdString&) {
  return applicationModuleName(appName);
}

OdString OdRxSystemServices::applicationModuleName(const OdString& appName) {
  OdString name(appName);
  name.trimLeft();
  name.trimRight();
  int dot = name.reverseFind(u'.');
  if (dot > 0) {
    OdString extension = name.mid(dot);
    extension.makeLower();
    if (extension == OdString(u".tx")) return name;
  }
  name += u".tx";
  return name;
}

void OdRxSystemServices::warningWithSource(const char*, const OdString&) {}

void OdRxSystemServices::warning(const OdString& message) {
  warningWithSource(nullptr, message);
}

int OdRxSystemServices::auxiliaryQuery1(int) {
  return 3;
}

int OdRxSystemServices::auxiliaryQuery2(int) {
  return 3;
}

OdString OdRxSystemServices::tempPath() {
  return OdString(dv::utf8ToUtf16(dv::temporaryFolder()));
}

OdString OdRxSystemServices::userName(int kind) {
  std::string name = kind == 1 ? dv::accountUserName() : dv::displayUserName();
  return OdString(dv::utf8ToUtf16(name));
}

namespace {
OdRxSystemServices* g_systemServices = nullptr;
}

OdRxSystemServices* odrxSystemServices() {
  return g_systemServices;
}

void odrxSetSystemServices(OdRxSystemServices* services) {
  g_systemServices = services;
}
