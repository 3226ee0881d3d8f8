#include "sdk/runtime/streams/OdFileBuf.h"

#include <cerrno>
#include <cstring>
#include <exception>

#include "platform/DvFile.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/streams/RxSystemServices.h"

namespace {
[[noreturn]] void throwOpenError(const OdString& fileName) {
  if (errno == ENOENT || errno == ENOTDIR) throw OdError_FileNotFound(fileName);
  throw OdError_FileException(eCantOpenFile, fileName);
}

// The target of a seek, eEndOfFile when it lies outside [0, length].
OdUInt64 seekTarget(OdInt64 offset, OdDb::FilerSeekType seekType, OdUInt64 position, OdUInt64 length) {
  OdUInt64 target;
  switch (static_cast<int>(seekType)) {
    case OdDb::kSeekFromStart:
      target = static_cast<OdUInt64>(offset);
      break;
    case OdDb::kSeekFromCurrent:
      target = position + static_cast<OdUInt64>(offset);
      break;
    case OdDb::kSeekFromEnd:
      target = length + static_cast<OdUInt64>(offset);
      break;
    default:
      ::odThrowError(eInvalidInput);
  }
  if (target > length) ::odThrowError(eEndOfFile);
  return target;
}
}  // namespace

// --- read stream ----------------------------------------------------------------

OdRdFileBuf::OdRdFileBuf() : m_file(new dv::MappedFile()) {}
OdRdFileBuf::~OdRdFileBuf() = default;

void OdRdFileBuf::open(const OdString& fileName, int shareMode) {
  m_file->close();
  m_data = nullptr;
  m_size = m_position = 0;
  if (!m_file->open(odHostPath(fileName))) throwOpenError(fileName);
  m_data = m_file->data();
  m_size = m_file->size();
  m_fileName = fileName;
  m_shareMode = shareMode;
}

OdUInt64 OdRdFileBuf::seek(OdInt64 offset, OdDb::FilerSeekType seekType) {
  m_position = seekTarget(offset, seekType, m_position, m_size);
  return m_position;
}

OdUInt8 OdRdFileBuf::readByte() {
  if (m_position >= m_size) ::odThrowError(eEndOfFile);
  return m_data[m_position++];
}

void OdRdFileBuf::readBytes(void* buffer, OdUInt32 numBytes) {
  if (numBytes == 0) return;
  if (m_size - m_position < numBytes || m_position > m_size) ::odThrowError(eEndOfFile);
  std::memcpy(buffer, m_data + m_position, numBytes);
  m_position += numBytes;
}

// --- write stream ------------------------------------------------------------------

OdWrFileBuf::OdWrFileBuf() : m_file(new dv::WritableFile()) {}

OdWrFileBuf::~OdWrFileBuf() {
  if (!m_file->isOpen()) return;
  // Dropped while an exception unwinds: the run failed, so a new file is not
  // put in place.
  if (std::uncaught_exceptions() > m_uncaughtAtOpen)
    m_file->discard();
  else
    m_file->commit();
}

void OdWrFileBuf::open(const OdString& fileName, int shareMode, OdUInt32 creationDisposition) {
  dv::CreationMode mode = dv::CreationMode::kCreateAlways;
  switch (creationDisposition) {
    case dvfile::kCreateNew:
      mode = dv::CreationMode::kCreateNew;
      break;
    case dvfile::kOpenExisting:
      mode = dv::CreationMode::kOpenExisting;
      break;
    case dvfile::kOpenAlways:
      mode = dv::CreationMode::kOpenAlways;
      break;
    case dvfile::kTruncateExisting:
      mode = dv::CreationMode::kTruncateExisting;
      break;
    default:
      break;
  }
  if (!m_file->open(odHostPath(fileName), mode)) throwOpenError(fileName);
  m_fileName = fileName;
  m_shareMode = shareMode;
  m_uncaughtAtOpen = std::uncaught_exceptions();
}

void OdWrFileBuf::close() {
  if (m_file->isOpen() && !m_file->commit()) throw OdError_FileException(eFileWriteError, m_fileName);
}

bool OdWrFileBuf::isEof() {
  return m_file->tell() >= m_file->length();
}

OdUInt64 OdWrFileBuf::tell() {
  return m_file->tell();
}

OdUInt64 OdWrFileBuf::length() {
  return m_file->length();
}

void OdWrFileBuf::truncate() {
  if (!m_file->truncate()) throw OdError_FileException(eFileWriteError, m_fileName);
}

OdUInt64 OdWrFileBuf::seek(OdInt64 offset, OdDb::FilerSeekType seekType) {
  OdUInt64 target = seekTarget(offset, seekType, m_file->tell(), m_file->length());
  m_file->seek(target);
  return target;
}

void OdWrFileBuf::readBytes(void* buffer, OdUInt32 numBytes) {
  if (numBytes == 0) return;
  if (m_file->length() - m_file->tell() < numBytes) ::odThrowError(eEndOfFile);
  if (!m_file->read(buffer, numBytes)) throw OdError_FileException(eFileAccessErr, m_fileName);
}

void OdWrFileBuf::writeBytes(const void* buffer, OdUInt32 numBytes) {
  if (!m_file->isOpen()) ::odThrowError(eNotOpenForWrite);
  if (!m_file->write(buffer, numBytes)) throw OdError_FileException(eFileWriteError, m_fileName);
}
