#include "sdk/runtime/base/OdGuidText.h"

#include <gtest/gtest.h>

#include "sdk/runtime/base/OdError.h"

TEST(OdGuidTextTest, ReadsBackItsForms) {
  const OdUInt8 data4[8] = {0x89, 0xab, 0xcd, 0xef, 0x01, 0x23, 0x45, 0x67};
  const OdGUID guid = odGuidFromParts(0x01234567, 0x89ab, 0xcdef, data4);
  for (int form = 0; form <= 3; ++form) {
    const OdString text = odGuidToText(guid, form);
    std::string narrow;
    for (int i = 0; i < text.getLength(); ++i) narrow.push_back(char(text.c_str()[i]));
    EXPECT_EQ(odGuidFromString(narrow.c_str()), guid) << narrow;
  }
  EXPECT_EQ(odGuidFromString("{01234567-89AB-CDEF-89AB-CDEF01234567}"), guid);
  // Form 4: the comma stops the scan after the first part.
  const OdGUID partial = odGuidFromString("{01234567,89ab,cdef,{89,ab,cd,ef,01,23,45,67}}");
  EXPECT_EQ(partial.data1(), 0x01234567u);
  EXPECT_EQ(partial.data2(), 0);
  EXPECT_EQ(partial.data4()[7], 0);
  EXPECT_EQ(odGuidFromString("zz"), odNullGuid());
  EXPECT_EQ(odGuidToText(odNullGuid(), 2), OdString(u"{00000000-0000-0000-0000-000000000000}"));
  try {
    odGuidToText(odNullGuid(), 5);
    ADD_FAILURE() << "form 5 was written";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eNotHandled);
  }
}
