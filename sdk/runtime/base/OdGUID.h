// GUID values and their texts.
#pragma once

#include "sdk/runtime/base/OdString.h"

// A GUID as 16 stored bytes: the 32-bit and the two 16-bit parts
// little-endian, then the eight bytes in order.
struct OdGUID {
  OdUInt8 bytes[16] = {};

  OdUInt32 data1() const {
    return static_cast<OdUInt32>(bytes[0]) | static_cast<OdUInt32>(bytes[1]) << 8 |
           static_cast<OdUInt32>(bytes[2]) << 16 | static_cast<OdUInt32>(bytes[3]) << 24;
  }
  OdUInt16 data2() const { return static_cast<OdUInt16>(bytes[4] | bytes[5] << 8); }
  OdUInt16 data3() const { return static_cast<OdUInt16>(bytes[6] | bytes[7] << 8); }
  const OdUInt8* data4() const { return bytes + 8; }

  bool operator==(const OdGUID& other) const;
  bool operator!=(const OdGUID& other) const { return !(*this == other); }
};

// Stores the parts as the platform delivers them.
OdGUID odGuidFromParts(OdUInt32 data1, OdUInt16 data2, OdUInt16 data3, const OdUInt8 data4[8]);

// The GUID as lower-case hexadecimal text in one of five forms:
// 0 "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", 1 "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx",
// 2 "{...}" of form 1, 3 "(...)" of form 1,
// 4 "{xxxxxxxx,xxxx,xxxx,{xx,xx,xx,xx,xx,xx,xx,xx}}"; another form throws
// eNotHandled.
OdString odGuidToText(const OdGUID& guid, int format);

// A new random GUID from the platform (eNotApplicable when it has none).
OdGUID odNewGuid();
