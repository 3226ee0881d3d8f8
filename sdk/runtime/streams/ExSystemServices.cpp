#include "sdk/runtime/streams/ExSystemServices.h"

#include "platform/DvSystem.h"
#include "platform/DvText.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/streams/OdFileBuf.h"
#include "sdk/runtime/base/OdSystemMessages.h"

ExSystemServices::ExSystemServices(OdCodePageId systemCodePage) : m_systemCodePage(systemCodePage) {}

OdStreamBufPtr ExSystemServices::openFileStream(const OdString& fileName, OdUInt32 accessMode, OdUInt32 shareMode,
                                                OdUInt32 creationDisposition) {
  if (accessMode & dvfile::kFileWrite) {
    OdSmartPtr<OdWrFileBuf> stream = OdRxObjectImpl<OdWrFileBuf>::createObject();
    stream->open(fileName, static_cast<int>(shareMode), creationDisposition);
    return OdStreamBufPtr(stream.get());
  }
  OdSmartPtr<OdRdFileBuf> stream = OdRxObjectImpl<OdRdFileBuf>::createObject();
  stream->open(fileName, static_cast<int>(shareMode));
  return OdStreamBufPtr(stream.get());
}

bool ExSystemServices::canAccessFile(const OdString& fileName, int accessMode) {
  // "rx:" names stand for resources of modules, not files.
  if (fileName.getLength() >= 3 && fileName.left(3).iCompare(u"rx:") == 0) return false;
  int check = dv::kAccessExists;
  if (static_cast<OdUInt32>(accessMode) & dvfile::kFileRead) check |= dv::kAccessRead;
  if (static_cast<OdUInt32>(accessMode) & dvfile::kFileWrite) check |= dv::kAccessWrite;
  return dv::canAccessFile(odHostPath(fileName), check);
}

OdInt64 ExSystemServices::fileCreationTime(const OdString& fileName) {
  return dv::fileCreationTime(odHostPath(fileName));
}

OdInt64 ExSystemServices::fileModificationTime(const OdString& fileName) {
  return dv::fileModificationTime(odHostPath(fileName));
}

OdInt64 ExSystemServices::fileSize(const OdString& fileName) {
  return dv::fileSize(odHostPath(fileName));
}

OdString ExSystemServices::messageText(unsigned int messageNumber, va_list* args) {
  const char* text = odSystemMessage(messageNumber);
  if (!text) {
    OdString unknown;
    unknown.format(u"Unknown message (code: %d)", static_cast<int>(messageNumber));
    return unknown;
  }
  OdString pattern(text);
  if (!args) return pattern;
  va_list copy;
  va_copy(copy, *args);
  OdString result;
  try {
    result.formatV(pattern.c_str(), copy);
  } catch (...) {
    va_end(copy);
    throw;
  }
  va_end(copy);
  return result;
}

OdResult ExSystemServices::environmentValue(const OdString& name, OdString& value) {
  std::optional<std::string> found = dv::environmentValue(dv::utf16ToUtf8(name.view()));
  if (!found) return eKeyNotFound;
  value = OdString(dv::utf8ToUtf16(*found));
  return eOk;
}

OdResult ExSystemServices::setEnvironmentValue(const OdString& name, const OdString& value) {
  if (!dv::setEnvironmentValue(dv::utf16ToUtf8(name.view()), dv::utf16ToUtf8(value.view()))) return eCantSetEnvVar;
  return eOk;
}
