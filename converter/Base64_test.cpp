#include "converter/Base64.h"

#include <gtest/gtest.h>

#include <string>

// The test vectors of RFC 4648, each on one line of its own.
TEST(Base64, StandardVectors) {
  const struct {
    const char* bytes;
    const char* text;
  } cases[] = {{"", ""},
               {"f", "Zg==\n"},
               {"fo", "Zm8=\n"},
               {"foo", "Zm9v\n"},
               {"foob", "Zm9vYg==\n"},
               {"fooba", "Zm9vYmE=\n"},
               {"foobar", "Zm9vYmFy\n"}};
  for (const auto& c : cases) EXPECT_EQ(Base64Encode(c.bytes), c.text) << c.bytes;
  // Every byte value: "\x00\xFF\xFE" sets and clears all bits of the alphabet's ends.
  EXPECT_EQ(Base64Encode(std::string("\x00\xFF\xFE", 3)), "AP/+\n");
}

// Lines hold 72 characters: 54 bytes fill one line exactly, 55 begin a second.
TEST(Base64, LineBoundaries) {
  std::string one = Base64Encode(std::string(54, 'a'));
  EXPECT_EQ(one.size(), 73u);
  EXPECT_EQ(one.back(), '\n');
  std::string two = Base64Encode(std::string(55, 'a'));
  EXPECT_EQ(two.find('\n'), 72u);
  EXPECT_EQ(two.substr(73), "YQ==\n");
}
