// The byte-stream interface of the SDK.
//
// Every reader and writer of drawing data goes through OdStreamBuf. Positions,
// lengths and offsets are 64-bit; so are byte counts of copies. A stream class
// provides what it can; the rest throws eNotApplicable.
#pragma once

#include "sdk/runtime/base/OdString.h"
#include "sdk/runtime/base/RxObject.h"

namespace OdDb {
// Origin of a seek.
enum FilerSeekType { kSeekFromStart = 0, kSeekFromCurrent = 1, kSeekFromEnd = 2 };
}  // namespace OdDb

namespace dvfile {
// Access wanted when a file is opened (may be combined).
enum FileAccessMode : OdUInt32 { kFileRead = 0x80000000, kFileWrite = 0x40000000 };

// Sharing allowed to others while the file is open (recorded only: sharing
// has no meaning on this platform).
enum FileShareMode : OdUInt32 {
  kShareDenyReadWrite = 0x10,
  kShareDenyWrite = 0x20,
  kShareDenyRead = 0x30,
  kShareDenyNo = 0x40
};

// How the file comes into being.
enum FileCreationDisposition : OdUInt32 {
  kCreateNew = 1,
  kCreateAlways = 2,
  kOpenExisting = 3,
  kOpenAlways = 4,
  kTruncateExisting = 5
};
}  // namespace dvfile

class OdStreamBuf : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdStreamBuf);

  // Virtual operations after those of OdRxObject, in this order.
  // The stream's file name (empty by default).
  virtual OdString fileName();
  // tell() >= length().
  virtual bool isEof();
  // seek(0, kSeekFromCurrent).
  virtual OdUInt64 tell();
  // eNotApplicable by default.
  virtual OdUInt64 length();
  // Cuts the stream at the position; eNotApplicable by default.
  virtual void truncate();
  // seek(0, kSeekFromStart).
  virtual void rewind();
  // Moves the position; returns the new position. eNotApplicable by default.
  virtual OdUInt64 seek(OdInt64 offset, OdDb::FilerSeekType seekType);
  // One byte; by default readBytes of one byte.
  virtual OdUInt8 readByte();
  // Reads exactly numBytes bytes; eNotApplicable by default.
  virtual void readBytes(void* buffer, OdUInt32 numBytes);
  // One byte; by default writeBytes of that byte.
  virtual void writeByte(OdUInt8 value);
  // Writes numBytes bytes; eNotApplicable by default.
  virtual void writeBytes(const void* buffer, OdUInt32 numBytes);
  // Copies [sourceStart, sourceEnd) to the destination (both 0: from the
  // position to the end without moving first; an end of 0: to the end).
  virtual void copyDataTo(OdStreamBuf* destination, OdUInt64 sourceStart = 0, OdUInt64 sourceEnd = 0);
  // The share mode given when a file stream was opened (0 by default).
  virtual int shareMode();

  // Short names.
  OdUInt8 getByte() { return readByte(); }
  void getBytes(void* buffer, OdUInt32 numBytes) { readBytes(buffer, numBytes); }
  void putByte(OdUInt8 value) { writeByte(value); }
  void putBytes(const void* buffer, OdUInt32 numBytes) { writeBytes(buffer, numBytes); }
  int getShareMode() { return shareMode(); }
};
typedef OdSmartPtr<OdStreamBuf> OdStreamBufPtr;
