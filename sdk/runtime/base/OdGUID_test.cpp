#include <gtest/gtest.h>

#include "platform/DvText.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/base/OdGUID.h"

TEST(OdGUID, PartsAndTextForms) {
  const OdUInt8 tail[8] = {0x89, 0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67};
  OdGUID guid = odGuidFromParts(0x01234567, 0x89AB, 0xCDEF, tail);
  // Stored little-endian, then the bytes in order.
  EXPECT_EQ(guid.bytes[0], 0x67);
  EXPECT_EQ(guid.bytes[3], 0x01);
  EXPECT_EQ(guid.bytes[4], 0xAB);
  EXPECT_EQ(guid.bytes[7], 0xCD);
  EXPECT_EQ(guid.bytes[8], 0x89);
  EXPECT_EQ(guid.data1(), 0x01234567u);

  struct Case {
    int format;
    const char* text;
  } cases[] = {
      {0, "0123456789abcdef89abcdef01234567"},
      {1, "01234567-89ab-cdef-89ab-cdef01234567"},
      {2, "{01234567-89ab-cdef-89ab-cdef01234567}"},
      {3, "(01234567-89ab-cdef-89ab-cdef01234567)"},
      {4, "{01234567,89ab,cdef,{89,ab,cd,ef,01,23,45,67}}"},
  };
  for (const Case& c : cases) EXPECT_EQ(dv::utf16ToUtf8(odGuidToText(guid, c.format).view()), c.text) << c.format;

  for (int bad : {-1, 5}) {
    try {
      odGuidToText(guid, bad);
      ADD_FAILURE() << "no error for format " << bad;
    } catch (const OdError& error) {
      EXPECT_EQ(error.code(), eNotHandled);
    }
  }
  EXPECT_NE(odNewGuid(), odNewGuid());
}
