#include "sdk/runtime/base/OdRandom.h"

#include <gtest/gtest.h>

#include "sdk/runtime/rx/RxTestSupport.h"
#include "sdk/runtime/base/OdGuidText.h"
#include "sdk/runtime/base/OdPathHelpers.h"

TEST(OdRandomTest, MinimalStandardGenerator) {
  OdRandomGenMinstd g;
  g.seed(0);
  EXPECT_EQ(g.state(), 1000000000u);
  g.seed(2147483647u);
  EXPECT_EQ(g.state(), 1000000000u);
  g.seed(1);
  EXPECT_EQ(g.next(), 48271u);
  EXPECT_EQ(g.next(), 182605794u);
  std::unique_ptr<OdRandomGen> copy(g.clone());
  EXPECT_EQ(copy->next(), g.next());
  OdUInt32 max = 0;
  g.max(max);
  EXPECT_EQ(max, 2147483647u);
}

TEST(OdRandomTest, UniformAdapter) {
  OdRandomUniform uniform;
  EXPECT_EQ(uniform.drawCount(), 3);
  // next64 of three draws from state 1.
  OdRandomGenMinstd reference;
  const OdUInt64 a = reference.next(), b = reference.next(), c = reference.next();
  EXPECT_EQ(uniform.next64(), (a * 2147483648ull + b) * 2147483648ull + c);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_EQ(uniform.uniformInt(5, 5), 5);
    EXPECT_EQ(uniform.uniformReal(2, 2), 2.0);
    const OdInt32 v = uniform.uniformInt(-3, 3);
    EXPECT_GE(v, -3);
    EXPECT_LE(v, 3);
    const double r = uniform.uniformReal(-1.0, 1.0);
    EXPECT_GE(r, -1.0);
    EXPECT_LT(r, 1.0);
  }
  EXPECT_EQ(uniform.uniformInt(INT32_MIN, INT32_MAX) >= INT32_MIN, true);
  EXPECT_EQ(uniform.uniformInt(4, 1), 4);  // empty range
}

TEST(OdRandomTest, SharedCGenerator) {
  odSrand(1);
  // The sequence of the original's C library for seed 1.
  EXPECT_EQ(odRand(), 41);
  EXPECT_EQ(odRand(), 18467);
  EXPECT_EQ(odRand(), 6334);
  odSrand(1);
  EXPECT_EQ(odRand(), 41);
}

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
  EXPECT_EQ(odTestErrorCode([] { odGuidToText(odNullGuid(), 5); }), eNotHandled);
}

TEST(OdPathHelpersTest, NormalizePath) {
  const struct {
    const char16_t* in;
    const char16_t* out;
    bool ok;
  } cases[] = {
      {u"C:\\a\\b\\..\\c\\", u"C:\\a\\c\\", true},
      {u"C:\\a\\.\\.\\b\\", u"C:\\a\\.\\b\\", true},
      {u"a\\..\\b", u"a\\..\\b", false},
      {u"C:\\a\\b\\c\\..\\..\\d", u"C:\\a\\d", true},
      {u"\\..\\x", u"\\..\\x", false},
      {u"", u"", true},
  };
  for (const auto& c : cases) {
    OdString path(c.in);
    EXPECT_EQ(odNormalizePath(path), c.ok);
    EXPECT_EQ(path, OdString(c.out));
  }
}

TEST(OdPathHelpersTest, RelativeDirectoryPath) {
  const struct {
    const char16_t* base;
    const char16_t* target;
    const char16_t* out;
  } cases[] = {
      {u"C:\\a\\b\\", u"C:\\a\\c\\d\\", u"..\\c\\d\\"},
      {u"C:\\a\\", u"C:\\a\\b\\", u".\\b\\"},
      {u"C:\\a\\b\\", u"C:\\a\\", u"..\\"},
      {u"C:\\a\\", u"C:\\a\\", u".\\"},
      {u"C:\\a", u"C:\\a\\b", u".\\b\\"},
      {u"C:\\Data\\", u"C:\\data\\x\\", u"..\\data\\x\\"},
      {u"C:\\a\\b\\c\\", u"C:\\a\\", u"..\\..\\"},
  };
  for (const auto& c : cases) {
    OdString out(u"untouched");
    EXPECT_TRUE(odRelativeDirectoryPath(c.base, c.target, out));
    EXPECT_EQ(out, OdString(c.out));
  }
  OdString out(u"untouched");
  EXPECT_FALSE(odRelativeDirectoryPath(u"C:\\a\\", u"D:\\a\\", out));
  EXPECT_FALSE(odRelativeDirectoryPath(u"", u"D:\\a\\", out));
  EXPECT_EQ(out, OdString(u"untouched"));
}

TEST(OdPathHelpersTest, ErrorsWithMessages) {
  const OdError error = odErrorWithFormat(eInvalidInput, "bad value %d in %s", 7, "t\xC3\xA9st");
  // The message, then the previous error of the code.
  EXPECT_EQ(error.description().left(19), OdString(u"bad value 7 in t\u00E9st"));
  EXPECT_GE(error.description().find(u"Invalid input"), 19);
  EXPECT_EQ(error.code(), eExtendedError);
}
