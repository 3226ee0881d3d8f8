#include "sdk/runtime/streams/FlatMemStream.h"

#include <cstring>

#include "sdk/runtime/base/OdError.h"

DV_RX_DEFINE_ABSTRACT_CLASS(OdFlatMemStream, OdStreamBuf)

OdString OdFlatMemStream::fileName() {
  return OdString();
}

bool OdFlatMemStream::isEof() {
  return m_position == m_length;
}

OdUInt64 OdFlatMemStream::tell() {
  return m_position;
}

OdUInt64 OdFlatMemStream::length() {
  return m_length;
}

void OdFlatMemStream::truncate() {
  throw OdError(eNotApplicable);
}

OdUInt64 OdFlatMemStream::seek(OdInt64 offset, OdDb::FilerSeekType seekType) {
  OdUInt64 target = 0;
  switch (seekType) {
    case OdDb::kSeekFromStart:
      target = OdUInt64(offset);
      break;
    case OdDb::kSeekFromCurrent:
      target = m_position + OdUInt64(offset);
      break;
    case OdDb::kSeekFromEnd:
      target = m_length + OdUInt64(offset);
      break;
    default:
      throw OdError(eInvalidInput);
  }
  if (target > m_length) throw OdError(eEndOfFile);
  m_position = target;
  return m_position;
}

OdUInt8 OdFlatMemStream::readByte() {
  if (m_position >= m_length) throw OdError(eEndOfFile);
  return m_pData[m_position++];
}

void OdFlatMemStream::readBytes(void* buffer, OdUInt32 numBytes) {
  if (m_position > m_length || m_length - m_position < numBytes) throw OdError(eEndOfFile);
  if (numBytes) std::memcpy(buffer, m_pData + m_position, numBytes);
  m_position += numBytes;
}

void OdFlatMemStream::writeByte(OdUInt8 value) {
  if (m_position >= m_length) throw OdError(eEndOfFile);
  m_pData[m_position++] = value;
}

void OdFlatMemStream::writeBytes(const void* buffer, OdUInt32 numBytes) {
  if (m_position > m_length || m_length - m_position < numBytes) throw OdError(eEndOfFile);
  if (numBytes) std::memcpy(m_pData + m_position, buffer, numBytes);
  m_position += numBytes;
}

void OdFlatMemStream::copyDataTo(OdStreamBuf* destination, OdUInt64 sourceStart, OdUInt64 sourceEnd) {
  if (sourceStart == 0 && sourceEnd == 0) {
    sourceStart = m_position;
    sourceEnd = m_length;
  }
  if (sourceStart > m_length || sourceEnd > m_length) throw OdError(eEndOfFile);
  if (sourceEnd <= sourceStart) return;
  if (!destination) throw OdError(eInvalidInput);
  // Byte counts of a write are 32-bit: larger ranges go in several writes.
  const OdUInt8* from = m_pData + sourceStart;
  OdUInt64 remaining = sourceEnd - sourceStart;
  while (remaining > 0) {
    const OdUInt32 chunk = remaining > 0xFFFFFFFFu ? 0xFFFFFFFFu : OdUInt32(remaining);
    destination->writeBytes(from, chunk);
    from += chunk;
    remaining -= chunk;
  }
  m_position = sourceEnd;
}

int OdFlatMemStream::shareMode() {
  return 0;
}

void OdFlatMemStream::growBuffer(OdUInt64) {
  throw OdError(eNotOpenForWrite);
}

OdStreamBufPtr odCreateBufferStream(void* block, OdUInt64 size, OdUInt64 start) {
  if (start + size < start) throw OdError(eInvalidInput);
  return OdStreamBufPtr(OdRxObjectImpl<OdFlatMemStream>::createObject(block, start + size, start));
}
