// File streams of the host services: a read stream over a mapped file, and a
// write stream whose new content is written beside the target and renamed into
// place when the stream is closed (not when it is dropped while an exception
// unwinds).
#pragma once

#include <memory>

#include "sdk/runtime/streams/OdStreamBuf.h"

namespace dv {
class MappedFile;
class WritableFile;
}  // namespace dv

class OdRdFileBuf : public OdStreamBuf {
public:
  OdRdFileBuf();
  ~OdRdFileBuf() override;

  // OdError_FileNotFound when the file is missing, OdError_FileException
  // (eCantOpenFile) when it cannot be read.
  void open(const OdString& fileName, int shareMode = 0);

  OdString fileName() override { return m_fileName; }
  bool isEof() override { return m_position >= m_size; }
  OdUInt64 tell() override { return m_position; }
  OdUInt64 length() override { return m_size; }
  OdUInt64 seek(OdInt64 offset, OdDb::FilerSeekType seekType) override;
  OdUInt8 readByte() override;
  void readBytes(void* buffer, OdUInt32 numBytes) override;
  int shareMode() override { return m_shareMode; }

private:
  std::unique_ptr<dv::MappedFile> m_file;
  const OdUInt8* m_data = nullptr;
  OdUInt64 m_size = 0;
  OdUInt64 m_position = 0;
  OdString m_fileName;
  int m_shareMode = 0;
};

class OdWrFileBuf : public OdStreamBuf {
public:
  OdWrFileBuf();
  ~OdWrFileBuf() override;

  // creationDisposition is an dvfile::FileCreationDisposition.
  void open(const OdString& fileName, int shareMode = 0, OdUInt32 creationDisposition = dvfile::kCreateAlways);
  // Writes out and renames a new file into place; eFileWriteError on failure.
  void close();

  OdString fileName() override { return m_fileName; }
  bool isEof() override;
  OdUInt64 tell() override;
  OdUInt64 length() override;
  void truncate() override;
  OdUInt64 seek(OdInt64 offset, OdDb::FilerSeekType seekType) override;
  void readBytes(void* buffer, OdUInt32 numBytes) override;
  void writeBytes(const void* buffer, OdUInt32 numBytes) override;
  int shareMode() override { return m_shareMode; }

private:
  std::unique_ptr<dv::WritableFile> m_file;
  OdString m_fileName;
  int m_shareMode = 0;
  int m_uncaughtAtOpen = 0;
};
