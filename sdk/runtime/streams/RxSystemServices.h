// The system services: how the SDK reaches the operating system (files and
// their times, message texts, the system code page, GUIDs, module objects,
// the temporary folder, the user name and environment variables). The host
// program supplies one object when it initialises the runtime.
#pragma once

#include <cstdarg>

#include "sdk/runtime/base/OdCodePage.h"
#include "sdk/runtime/base/OdGUID.h"
#include "sdk/runtime/streams/OdStreamBuf.h"
#include "sdk/runtime/base/OdString.h"
#include "sdk/runtime/base/RxObject.h"

class OdRxModule;

class OdRxSystemServices : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdRxSystemServices);

  // Virtual operations after those of OdRxObject, in this order.
  // Opens a file as a stream (dvfile::FileAccessMode, FileShareMode,
  // FileCreationDisposition); null by default.
  virtual OdStreamBufPtr openFileStream(const OdString& fileName, OdUInt32 accessMode, OdUInt32 shareMode,
                                        OdUInt32 creationDisposition);
  // True when the file exists and allows the access (dvfile::FileAccessMode);
  // false by default.
  virtual bool canAccessFile(const OdString& fileName, int accessMode);
  // Seconds since 1970 UTC; -1 on failure.
  virtual OdInt64 fileCreationTime(const OdString& fileName) = 0;
  virtual OdInt64 fileModificationTime(const OdString& fileName) = 0;
  // Size in bytes; -1 on failure.
  virtual OdInt64 fileSize(const OdString& fileName) = 0;
  // The text of a message number, formatted with the arguments when given.
  virtual OdString messageText(unsigned int messageNumber, va_list* args = nullptr) = 0;
  // messageText with the variable arguments.
  virtual OdString formatMessage(unsigned int messageNumber, ...);
  virtual OdCodePageId systemCodePage() const = 0;
  // A new GUID as "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}".
  virtual OdString newGuidText();
  virtual OdGUID newGuid();
  // Creates the module object of a module file name from the static module
  // map. Not found: null when silent, else OdError_FileNotFound.
  virtual OdRxModule* loadModuleLibrary(const OdString& moduleFileName, bool silent);
  // Destroys a module object.
  virtual void unloadModuleLibrary(OdRxModule* module);
  virtual OdString applicationModuleNameWithHint(const OdString& appName, const OdString& hint);
  // The module file name of an application: the trimmed name with ".tx"
  // added unless it already ends in ".tx" (any case).
  virtual OdString applicationModuleName(const OdString& appName);
  virtual void warningWithSource(const char* source, const OdString& message);
  virtual void warning(const OdString& message);
  // Two queries whose meaning callers settle; both answer 3 by default.
  virtual int auxiliaryQuery1(int argument);
  virtual int auxiliaryQuery2(int argument);
  // eOk and the value when the variable is set, else eKeyNotFound.
  virtual OdResult environmentValue(const OdString& name, OdString& value) = 0;
  virtual OdResult setEnvironmentValue(const OdString& name, const OdString& value) = 0;
  // The temporary folder with a trailing "/", empty when it does not exist.
  virtual OdString tempPath();
  // Kind 1: the account name; any other: the display name. Empty on failure.
  virtual OdString userName(int kind);
  // A new GUID as "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx".
  virtual OdString newGuidPlainText();
};
typedef OdSmartPtr<OdRxSystemServices> OdRxSystemServicesPtr;

// The system services of the initialised runtime (no reference added); null
// before initialisation. Root initialisation sets them (the dynamic linker
// holds the reference) and clears them when it ends.
OdRxSystemServices* odrxSystemServices();
void odrxSetSystemServices(OdRxSystemServices* services);

// A file name of the SDK as a host path (UTF-8, "\" turned into "/").
std::string odHostPath(const OdString& fileName);
