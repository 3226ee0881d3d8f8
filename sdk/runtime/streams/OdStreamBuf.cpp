#include "sdk/runtime/streams/OdStreamBuf.h"

#include <vector>

#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/streams/OdMemoryStream.h"
#include "sdk/runtime/rx/RxClass.h"
#include "sdk/runtime/streams/RxSystemServices.h"

DV_RX_DEFINE_ABSTRACT_CLASS(OdStreamBuf, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdMemoryStream, OdStreamBuf)

OdString OdStreamBuf::fileName() {
  return OdString();
}

bool OdStreamBuf::isEof() {
  return tell() >= length();
}

OdUInt64 OdStreamBuf::tell() {
  return seek(0, OdDb::kSeekFromCurrent);
}

OdUInt64 OdStreamBuf::length() {
  ::odThrowError(eNotApplicable);
}

void OdStreamBuf::truncate() {
  ::odThrowError(eNotApplicable);
}

void OdStreamBuf::rewind() {
  seek(0, OdDb::kSeekFromStart);
}

OdUInt64 OdStreamBuf::seek(OdInt64, OdDb::FilerSeekType) {
  ::odThrowError(eNotApplicable);
}

OdUInt8 OdStreamBuf::readByte() {
  OdUInt8 value = 0;
  readBytes(&value, 1);
  return value;
}

void OdStreamBuf::readBytes(void*, OdUInt32) {
  ::odThrowError(eNotApplicable);
}

void OdStreamBuf::writeByte(OdUInt8 value) {
  writeBytes(&value, 1);
}

void OdStreamBuf::writeBytes(const void*, OdUInt32) {
  ::odThrowError(eNotApplicable);
}

void OdStreamBuf::copyDataTo(OdStreamBuf* destination, OdUInt64 sourceStart, OdUInt64 sourceEnd) {
  if (sourceStart == 0 && sourceEnd == 0) {
    sourceStart = tell();
    sourceEnd = length();
  } else {
    if (sourceEnd == 0) sourceEnd = length();
    seek(static_cast<OdInt64>(sourceStart), OdDb::kSeekFromStart);
  }
  if (sourceEnd <= sourceStart) return;
  // The count is 64-bit: ranges beyond 4 GiB are copied whole.
  OdUInt64 remaining = sourceEnd - sourceStart;
  std::vector<OdUInt8> buffer(static_cast<size_t>(odmin(remaining, static_cast<OdUInt64>(4096))));
  while (remaining > 0) {
    OdUInt32 chunk = static_cast<OdUInt32>(odmin(remaining, static_cast<OdUInt64>(buffer.size())));
    readBytes(buffer.data(), chunk);
    destination->writeBytes(buffer.data(), chunk);
    remaining -= chunk;
  }
}

int OdStreamBuf::shareMode() {
  return 0;
}

// --- OdMemoryStream -----------------------------------------------------------------

OdSmartPtr<OdMemoryStream> OdMemoryStream::createNew(OdUInt32 pageDataSize) {
  OdSmartPtr<OdMemoryStream> stream = OdRxObjectImpl<OdMemoryStreamObject, OdMemoryStream>::createObject();
  stream->setPageDataSize(pageDataSize);
  return stream;
}

OdString OdMemoryStream::fileName() {
  OdString name(u"MemoryStream_");
  if (OdRxSystemServices* services = odrxSystemServices())
    name += services->newGuidText();
  else
    name += odGuidToText(odNewGuid(), 2);
  name += u".TMP";
  return name;
}
