#include "sdk/runtime/base/OdError.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "sdk/runtime/base/OdCodePage.h"
#include "sdk/runtime/base/OdResult.h"

namespace {
std::u16string str(const OdString& s) {
  return std::u16string(s.c_str(), static_cast<size_t>(s.getLength()));
}
}  // namespace

TEST(OdResult, NamesAndMessages) {
  struct Case {
    OdResult code;
    int number;
    const char* name;
    const char* message;
  };
  const Case cases[] = {
      {eOk, 0, "eOk", "No error"},
      {eInvalidDrawing, 2, "eInvalidDrawing", "Invalid Drawing"},
      {eInvalidFiler, 6, "eInvalidFiler", "Invalid filer"},
      {eInvalidIndex, 28, "eInvalidIndex", "Invalid index"},
      {eEndOfObject, 45, "eEndOfObject", "End of oject"},
      {eFileNotFound, 57, "eFileNotFound", "File not found"},
      {eNotThatKindOfClass, 63, "eNotThatKindOfClass", "Not that kind of class"},
      {eNotInitializedYet, 255, "eNotInitializedYet", "Not initialized yet"},
      {eGuidNoAddress, 274, "eGuidNoAddress", "eGuidNoAddress"},
      {eExtendedError, 313, "eExtendedError", "Extended error"},
      {eInternetBadPath, 342, "eInternetBadPath", "Bad path"},
      {eInternetCreateInternetSessionFailed, 344, "eInternetCreateInternetSessionFailed",
       "CreateInternetSessionFailed"},
      {eInternetFileNotFound, 349, "eInternetFileNotFound", "FileNotFound               "},
      {eInternetHttpProxyAuthorizationRequired, 366, "eInternetHttpProxyAuthorizationRequired",
       "HttpProxyAuthorizationRequired "},
      {eInternetValidUrl, 393, "eInternetValidUrl", "Valid URL"},
      {eMSmemmoveSecureInvalidParameter, 495, "eMSmemmoveSecureInvalidParameter",
       "Invalid parameter passed to memmove_s"},
      {eCyclicDependency, 503, "eCyclicDependency", "Cyclic dependency"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<int>(c.code), c.number);
    EXPECT_STREQ(odResultName(c.code), c.name);
    EXPECT_STREQ(odResultMessage(c.code), c.message) << c.name;
  }
  EXPECT_EQ(odResultName(static_cast<OdResult>(504)), nullptr);
  EXPECT_EQ(odResultMessage(static_cast<OdResult>(-1)), nullptr);
  EXPECT_STREQ(odResultMessage(eCryptProviderUnavailable),
               "The cryptography service provider \"%ls\" used to protect this drawing is not installed on this "
               "computer");

  // Only code 452 carries a placeholder; the internet messages 344..392 are
  // padded to 27 or 31 characters.
  const OdResultNamePair* table = odResultNameTable();
  for (int i = 0; i < kOdResultCount; ++i) {
    EXPECT_EQ(static_cast<int>(table[i].code), i);
    EXPECT_STREQ(table[i].name, odResultName(static_cast<OdResult>(i)));
    const char* msg = odResultMessage(static_cast<OdResult>(i));
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(std::strchr(msg, '%') != nullptr, i == 452) << i;
    if (i >= 345 && i <= 392) {
      EXPECT_EQ(std::strlen(msg), i <= 365 ? 27u : 31u) << i;
    }
  }
}

TEST(OdError, FromCode) {
  OdError e(eInvalidIndex);
  EXPECT_EQ(e.code(), eInvalidIndex);
  EXPECT_EQ(str(e.description()), u"Invalid index");
  OdError copy(e);
  EXPECT_EQ(copy.context(), e.context());
  EXPECT_EQ(OdError_InvalidIndex().code(), eInvalidIndex);
  EXPECT_EQ(OdError_InvalidKey().code(), eInvalidKey);
  EXPECT_EQ(str(OdError_InvalidKey().description()), u"Invalid key");
}

TEST(OdError, UserErrorAlwaysReportsExtendedError) {
  OdError e(OdString(u"something went wrong"));
  EXPECT_EQ(e.code(), eExtendedError);
  EXPECT_EQ(static_cast<int>(e.code()), 313);
  EXPECT_EQ(str(e.description()), u"something went wrong");
}

TEST(OdError, FileErrors) {
  OdError_FileNotFound nf(OdString(u"/tmp/x.dwg"));
  EXPECT_EQ(nf.code(), eFileNotFound);
  EXPECT_EQ(str(nf.description()), u"File not found: \"/tmp/x.dwg\". ");
  OdError_FileException fe(eCantOpenFile, OdString(u"a.dxf"), OdString(u"denied"));
  EXPECT_EQ(str(fe.description()), u"Can't open file: \"a.dxf\". denied");
  // An extra text held only in narrow form that is empty gives nothing.
  OdError_FileException fe2(eFileWriteError, OdString(u"b"), OdString("", CP_ANSI_1252));
  EXPECT_EQ(str(fe2.description()), u"File write error: \"b\". ");
  try {
    throw OdError_FileNotFound(OdString(u"c"));
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eFileNotFound);
  }
}

TEST(OdError, ChainedErrors) {
  OdError cause = OdError_FileNotFound(OdString(u"f"));
  OdError e(OdString(u"could not load"), cause);
  EXPECT_EQ(str(e.description()), u"could not load\n Previous error: File not found: \"f\". ");
  EXPECT_EQ(e.code(), eExtendedError);

  OdError top(eNotApplicable);
  top.linkPreviousError(e);
  EXPECT_EQ(str(top.description()),
            u"Not applicable\n Previous error: could not load\n Previous error: File not found: \"f\". ");
  // Re-linking replaces the old link; linking to itself is refused.
  top.linkPreviousError(cause);
  EXPECT_EQ(str(top.description()), u"Not applicable\n Previous error: File not found: \"f\". ");
  top.linkPreviousError(top);
  EXPECT_EQ(str(top.description()), u"Not applicable\n Previous error: File not found: \"f\". ");
}

TEST(OdError, NotThatKindOfClassWithNullClasses) {
  OdError_NotThatKindOfClass e(nullptr, nullptr);
  EXPECT_EQ(e.code(), eNotThatKindOfClass);
  EXPECT_EQ(str(e.description()), u"Object of class uninitialized class can't be cast to uninitialized class.");
}

TEST(OdError, MessageSource) {
  EXPECT_EQ(str(odErrorMessageText(908)), u"Unknown message (code: 908)");
  EXPECT_EQ(str(odErrorMessageText(857)), u"Object of class %ls can't be cast to %ls.");
  odSetErrorMessageSource([](unsigned int index) {
    OdString s;
    s.format(u"message %u", index);
    return s;
  });
  EXPECT_EQ(str(OdError(eInvalidInput).description()), u"message 5");
  EXPECT_EQ(str(odErrorMessageText(5000)), u"Unknown message (code: 5000)");
  odSetErrorMessageSource(nullptr);
  EXPECT_EQ(str(OdError(eInvalidInput).description()), u"Invalid input");
  EXPECT_EQ(str(OdError(static_cast<OdResult>(950)).description()), u"Unknown message (code: 950)");
}
