// A byte stream over one contiguous memory block that the caller owns: bytes
// are read and overwritten in place, and the stream never grows.
#pragma once

#include "sdk/runtime/streams/OdStreamBuf.h"
#include "sdk/runtime/rx/RxClass.h"

class OdFlatMemStream : public OdStreamBuf {
public:
  DV_RX_DECLARE_CLASS(OdFlatMemStream);

  OdFlatMemStream() = default;
  // The stream covers length bytes from data (not owned: the block must
  // outlive the stream) and starts at position.
  OdFlatMemStream(void* data, OdUInt64 length, OdUInt64 position = 0)
      : m_length(length), m_position(position), m_pData(static_cast<OdUInt8*>(data)) {}
  void init(void* data, OdUInt64 length, OdUInt64 position = 0) {
    m_pData = static_cast<OdUInt8*>(data);
    m_length = length;
    m_position = position;
  }

  OdString fileName() override;
  // True at the end of the block.
  bool isEof() override;
  OdUInt64 tell() override;
  OdUInt64 length() override;
  // eNotApplicable: the block cannot shrink.
  void truncate() override;
  // Origins 0 (start), 1 (position), 2 (end) in unsigned 64-bit arithmetic;
  // another origin: eInvalidInput; a target past the end: eEndOfFile.
  OdUInt64 seek(OdInt64 offset, OdDb::FilerSeekType seekType) override;
  OdUInt8 readByte() override;
  // eEndOfFile (nothing read) when fewer bytes remain.
  void readBytes(void* buffer, OdUInt32 numBytes) override;
  void writeByte(OdUInt8 value) override;
  // eEndOfFile (nothing written) when the bytes do not fit.
  void writeBytes(const void* buffer, OdUInt32 numBytes) override;
  // Start and end of 0 mean the position and the length.
  void copyDataTo(OdStreamBuf* destination, OdUInt64 sourceStart = 0, OdUInt64 sourceEnd = 0) override;
  int shareMode() override;

  // The block cannot grow: always eNotOpenForWrite.
  virtual void growBuffer(OdUInt64 newLength);

  const OdUInt8* data() const { return m_pData; }

private:
  OdUInt64 m_length = 0;
  OdUInt64 m_position = 0;
  OdUInt8* m_pData = nullptr;
};
typedef OdSmartPtr<OdFlatMemStream> OdFlatMemStreamPtr;

// A reference-counted stream over the block: length start + size, positioned
// at start.
OdStreamBufPtr odCreateBufferStream(void* block, OdUInt64 size, OdUInt64 start = 0);
