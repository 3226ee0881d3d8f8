#include "sdk/runtime/base/OdGUID.h"

#include <cstring>

#include "platform/DvSystem.h"
#include "sdk/runtime/base/OdError.h"

bool OdGUID::operator==(const OdGUID& other) const {
  return std::memcmp(bytes, other.bytes, sizeof(bytes)) == 0;
}

OdGUID odGuidFromParts(OdUInt32 data1, OdUInt16 data2, OdUInt16 data3, const OdUInt8 data4[8]) {
  OdGUID guid;
  for (int i = 0; i < 4; ++i) guid.bytes[i] = static_cast<OdUInt8>(data1 >> (8 * i));
  guid.bytes[4] = static_cast<OdUInt8>(data2);
  guid.bytes[5] = static_cast<OdUInt8>(data2 >> 8);
  guid.bytes[6] = static_cast<OdUInt8>(data3);
  guid.bytes[7] = static_cast<OdUInt8>(data3 >> 8);
  for (int i = 0; i < 8; ++i) guid.bytes[8 + i] = data4[i];
  return guid;
}

namespace {
void appendHex(OdString& out, OdUInt32 value, int digits) {
  static const char16_t kDigits[] = u"0123456789abcdef";
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
}
}  // namespace

OdString odGuidToText(const OdGUID& guid, int format) {
  if (format < 0 || format > 4) ::odThrowError(eNotHandled);
  const OdUInt8* d4 = guid.data4();
  OdString text;
  if (format == 4) {
    text += u'{';
    appendHex(text, guid.data1(), 8);
    text += u',';
    appendHex(text, guid.data2(), 4);
    text += u',';
    appendHex(text, guid.data3(), 4);
    text += u",{";
    for (int i = 0; i < 8; ++i) {
      if (i > 0) text += u',';
      appendHex(text, d4[i], 2);
    }
    text += u"}}";
    return text;
  }
  bool hyphens = format != 0;
  if (format == 2)
    text += u'{';
  else if (format == 3)
    text += u'(';
  appendHex(text, guid.data1(), 8);
  if (hyphens) text += u'-';
  appendHex(text, guid.data2(), 4);
  if (hyphens) text += u'-';
  appendHex(text, guid.data3(), 4);
  if (hyphens) text += u'-';
  appendHex(text, d4[0], 2);
  appendHex(text, d4[1], 2);
  if (hyphens) text += u'-';
  for (int i = 2; i < 8; ++i) appendHex(text, d4[i], 2);
  if (format == 2)
    text += u'}';
  else if (format == 3)
    text += u')';
  return text;
}

OdGUID odNewGuid() {
  dv::GuidParts parts;
  if (!dv::newGuid(parts)) ::odThrowError(eNotApplicable);
  return odGuidFromParts(parts.data1, parts.data2, parts.data3, parts.data4);
}
