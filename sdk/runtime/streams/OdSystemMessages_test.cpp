#include "sdk/runtime/base/OdSystemMessages.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/DvText.h"
#include "sdk/runtime/streams/ExSystemServices.h"

namespace {
std::string narrow(const OdString& text) {
  return dv::utf16ToUtf8(text.view());
}

TEST(OdSystemMessages, TableAfterTheResultCodes) {
  // Every entry is found by its number (the table is searched in order),
  // and no text is empty.
  unsigned int withText = 0;
  for (unsigned int n = 504; n < kOdSystemMessageCount; ++n) {
    if (const char* text = odSystemMessage(n)) {
      ++withText;
      EXPECT_NE(std::strlen(text), 0u) << n;
    }
  }
  EXPECT_EQ(withText, 264u);
  EXPECT_EQ(odSystemMessage(kOdSystemMessageCount), nullptr);
  EXPECT_STREQ(odSystemMessage(5), "Invalid input");

  struct Case {
    unsigned int number;
    const char* text;
  };
  const Case cases[] = {
      {504, "Layout%d"},
      {532, "System Variable \"%ls\""},
      {553, "Invalid"},
      {572, "Removed"},
      {601, "XData contains unpaired \"{\" \"}\" brackets"},
      {778, "Recover .dwg file."},
      {840, "Model Space"},
      {856, "Error unloading module \"%ls\"\nOdError: %ls"},
      {857, "Object of class %ls can't be cast to %ls."},
      {891, "  (font path: \"%ls\")"},
      {907, "null object id(s) found"},
  };
  for (const Case& c : cases) EXPECT_STREQ(odSystemMessage(c.number), c.text) << c.number;
  // Numbers no component uses have no text.
  EXPECT_EQ(odSystemMessage(503 + 8), nullptr);
  EXPECT_EQ(odSystemMessage(900), nullptr);
}

TEST(OdSystemMessages, FormattedThroughTheSystemServices) {
  OdStaticRxObject<ExSystemServices> services;
  EXPECT_EQ(narrow(services.formatMessage(785, u"Header", 0x1A2Bu)), "Header address 00001A2B");
  EXPECT_EQ(narrow(services.formatMessage(599, 10, 1.5, -2.0, 1e+20)), "XData 10 (1.5,-2,1e+020)");
  EXPECT_EQ(narrow(services.formatMessage(765, 0.25)), "Ratio 0.250000");
  EXPECT_EQ(narrow(services.formatMessage(532, u"FILLMODE")), "System Variable \"FILLMODE\"");
  EXPECT_EQ(narrow(services.formatMessage(894, u"bad face")), "Modeling operation error:\nbad face");
  EXPECT_EQ(narrow(services.formatMessage(509, 3, 2)), "Total errors found during audit 3, fixed 2");
  EXPECT_EQ(narrow(services.messageText(553)), "Invalid");
  EXPECT_EQ(narrow(services.messageText(900)), "Unknown message (code: 900)");
}
}  // namespace
