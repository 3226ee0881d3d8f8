#include "converter/Base64.h"
#include "converter/ConversionHelpers.h"
#include "converter/FrontEndText.h"
#include "converter/PlaneGeometry.h"
#include "platform/DvSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {
std::string TempPath(const std::string& name) {
  return "helpers_" + std::to_string(dv::processId()) + "_" + name;
}

std::string EncodeBytes(size_t count) {
  std::string path = TempPath("b64.bin");
  {
    std::ofstream out(path, std::ios::binary);
    for (size_t i = 0; i < count; ++i) out.put(static_cast<char>(i * 7 + 1));
  }
  std::ostringstream encoded;
  EXPECT_EQ(Base64EncodeFile(path, encoded), 0);
  std::remove(path.c_str());
  return encoded.str();
}
}  // namespace

TEST(ConversionHelpers, NumbersTextsAndPolygons) {
  EXPECT_EQ(TwoDigitText(5), "05");
  EXPECT_EQ(TwoDigitText(12), "12");
  EXPECT_EQ(TwoDigitText(123), "123");
  EXPECT_EQ(ParseDigits("0042"), 42);
  for (const char* bad : {"", "-5", "+5", "4 2", "4a", "99999999999"}) EXPECT_EQ(ParseDigits(bad), 0) << bad;
  std::string text = "aaa";
  ReplaceAll(text, "a", "aa");
  EXPECT_EQ(text, "aaaaaa");
  ReplaceAll(text, "", "x");
  EXPECT_EQ(text, "aaaaaa");
  std::vector<std::pair<double, double>> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  EXPECT_TRUE(PointInPolygon(0.5, 0.5, square));
  EXPECT_FALSE(PointInPolygon(1.5, 0.5, square));
  EXPECT_FALSE(PointInPolygon(0.5, 0.5, {}));
}

TEST(ConversionHelpers, Base64LinesOf72Characters) {
  std::string s = EncodeBytes(100);
  std::istringstream lines(s);
  std::string a, b, c;
  std::getline(lines, a);
  std::getline(lines, b);
  EXPECT_FALSE(std::getline(lines, c));
  EXPECT_EQ(a.size(), 72u);
  EXPECT_EQ(b.size(), 64u);
  EXPECT_EQ(b.substr(62), "==");
  EXPECT_EQ(EncodeBytes(4).size(), 9u);  // 8 characters and the line end
  EXPECT_EQ(EncodeBytes(4).substr(6, 2), "==");
  EXPECT_EQ(EncodeBytes(54).size(), 73u);
  EXPECT_EQ(EncodeBytes(55).size(), 73u + 5u);
  EXPECT_EQ(EncodeBytes(0), "");
  // Known vector.
  std::string path = TempPath("man.txt");
  std::ofstream(path) << "Man";
  std::ostringstream out;
  EXPECT_EQ(Base64EncodeFile(path, out), 0);
  EXPECT_EQ(out.str(), "TWFu\n");
  std::remove(path.c_str());
  std::ostringstream none;
  EXPECT_EQ(Base64EncodeFile(TempPath("missing"), none), 1);
  EXPECT_EQ(none.str(), "");
  // A stream that cannot take the text fails the encoding.
  std::ofstream(path) << "Man";
  std::ostringstream broken;
  broken.setstate(std::ios::badbit);
  EXPECT_EQ(Base64EncodeFile(path, broken), 2);
  std::remove(path.c_str());
}

TEST(ConversionHelpers, SaveImageQuantizesTrueColour) {
  FIBITMAP* bitmap = FreeImage_Allocate(16, 16, 24);
  ASSERT_NE(bitmap, nullptr);
  for (unsigned y = 0; y < 16; ++y)
    for (unsigned x = 0; x < 16; ++x) {
      RGBQUAD c{static_cast<BYTE>(x * 16), static_cast<BYTE>(y * 16), 128, 0};
      FreeImage_SetPixelColor(bitmap, x, y, &c);
    }
  std::string path = TempPath("q.png");
  ASSERT_TRUE(SaveImage(bitmap, path, 24, true));
  FIBITMAP* back = FreeImage_Load(FIF_PNG, path.c_str(), 0);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(FreeImage_GetBPP(back), 8u);
  FreeImage_Unload(back);
  EXPECT_FALSE(SaveImage(bitmap, TempPath("q.unknownext"), 24, false));
  EXPECT_FALSE(SaveImage(nullptr, path, 24, false));
  FreeImage_Unload(bitmap);
  std::remove(path.c_str());
}
