// The host's system services: files, times, messages and the environment of
// this platform. A host program derives its own services object from it.
#pragma once

#include "sdk/runtime/streams/RxSystemServices.h"

class ExSystemServices : public OdRxSystemServices {
public:
  // The code page systemCodePage() answers (ANSI 1252 unless told otherwise).
  explicit ExSystemServices(OdCodePageId systemCodePage = CP_ANSI_1252);

  // A read stream for read access, else a write stream (which can also read
  // back). Missing file: OdError_FileNotFound; other failures:
  // OdError_FileException.
  OdStreamBufPtr openFileStream(const OdString& fileName, OdUInt32 accessMode, OdUInt32 shareMode,
                                OdUInt32 creationDisposition) override;
  bool canAccessFile(const OdString& fileName, int accessMode) override;
  OdInt64 fileCreationTime(const OdString& fileName) override;
  OdInt64 fileModificationTime(const OdString& fileName) override;
  OdInt64 fileSize(const OdString& fileName) override;
  // Numbers 0..907 select the message table; 908 and up give
  // "Unknown message (code: %d)".
  OdString messageText(unsigned int messageNumber, va_list* args = nullptr) override;
  OdCodePageId systemCodePage() const override { return m_systemCodePage; }
  OdResult environmentValue(const OdString& name, OdString& value) override;
  OdResult setEnvironmentValue(const OdString& name, const OdString& value) override;

private:
  OdCodePageId m_systemCodePage;
};
