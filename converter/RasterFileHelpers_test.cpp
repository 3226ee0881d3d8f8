#include "converter/RasterFileHelpers.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <filesystem>

namespace {
class RasterFilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    root = (std::filesystem::current_path() / "rasterfiles" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name())
               .string() +
           "/";
    std::filesystem::remove_all(root);
    for (const char* f : {"", "work", "work/dwg", "work/img", "work/dwg/sub"})
      std::filesystem::create_directories(root + f);
  }
  void TearDown() override { std::system(("rm -rf '" + root + "'").c_str()); }
  void Touch(const std::string& relative) { std::ofstream(root + relative) << "x"; }
  std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // A 2 x 2 image: the bottom row dark grey, the top row light grey.
  std::string MakeImage(const std::string& relative) {
    FIBITMAP* bitmap = FreeImage_Allocate(2, 2, 24);
    for (unsigned x = 0; x < 2; ++x) {
      RGBQUAD dark{40, 40, 40, 0}, light{200, 200, 200, 0};
      FreeImage_SetPixelColor(bitmap, x, 0, &dark);
      FreeImage_SetPixelColor(bitmap, x, 1, &light);
    }
    std::string path = root + relative;
    EXPECT_TRUE(FreeImage_Save(FreeImage_GetFIFFromFilename(path.c_str()), bitmap, path.c_str(), 0));
    FreeImage_Unload(bitmap);
    return path;
  }
  RGBQUAD Pixel(const std::string& path, unsigned x, unsigned y) {
    RGBQUAD c{};
    FIBITMAP* b = FreeImage_Load(FreeImage_GetFileType(path.c_str(), 0), path.c_str(), 0);
    if (b) {
      FreeImage_GetPixelColor(b, x, y, &c);
      FreeImage_Unload(b);
    }
    return c;
  }
  std::string root;
};
}  // namespace

TEST_F(RasterFilesTest, FindRasterImageFileTriesTheDrawingsFolders) {
  OdString reference = FromUtf8(root + "work/dwg/site.dwg");
  std::string found;
  // The name beside the drawing, as PNG first.
  Touch("work/dwg/plan.png");
  EXPECT_TRUE(FindRasterImageFile(false, found, "C:\\img\\plan.tif", reference));
  EXPECT_EQ(found, root + "work/dwg/plan.png");
  std::remove((root + "work/dwg/plan.png").c_str());
  // A drive letter stops the search before the last candidate.
  Touch("work/dwg/plan.tif");
  EXPECT_TRUE(FindRasterImageFile(false, found, "C:\\img\\plan.tif", reference));  // R + B + E
  std::remove((root + "work/dwg/plan.tif").c_str());
  EXPECT_FALSE(FindRasterImageFile(false, found, "C:\\img\\plan.tif", reference));
  EXPECT_TRUE(found.empty());
  // "..\" and "../" climb from the drawing's folder; ".\" stays in it.
  Touch("work/img/plan.tif");
  EXPECT_TRUE(FindRasterImageFile(false, found, "..\\img\\plan.tif", reference));
  EXPECT_EQ(found, root + "work/img//plan.tif");
  EXPECT_TRUE(FindRasterImageFile(false, found, "../img/plan.tif", reference));
  Touch("work/dwg/sub/photo.jpg");
  EXPECT_TRUE(FindRasterImageFile(false, found, ".\\sub\\photo.jpg", reference));
  EXPECT_EQ(found, root + "work/dwg/sub//photo.jpg");
  // The image path itself, unless skipped.
  std::string direct = root + "work/img/plan.tif";
  EXPECT_TRUE(FindRasterImageFile(false, found, direct, reference));
  EXPECT_EQ(found, direct);
}

TEST_F(RasterFilesTest, FlipNeverRewritesTheUsersImage) {
  std::string source = MakeImage("work/img/a.png");
  std::string before = ReadAll(source);
  std::string flipped;
  ASSERT_TRUE(FlipRasterFile(source, "", false, &flipped));
  EXPECT_EQ(ReadAll(source), before);
  ASSERT_NE(flipped, source);
  EXPECT_EQ(Pixel(flipped, 0, 0).rgbRed, 200);  // the light row is now at the bottom
  std::remove(flipped.c_str());
  std::string target = root + "work/img/b.png";
  ASSERT_TRUE(FlipRasterFile(source, target, true));
  EXPECT_EQ(Pixel(target, 0, 1).rgbRed, 40);
  EXPECT_FALSE(FlipRasterFile(root + "missing.png", target, true));
}

TEST_F(RasterFilesTest, ConvertToPngReportsSuccessAndAdjustsBrightness) {
  std::string source = MakeImage("work/img/a.bmp");
  std::string same = root + "work/img/same.png";
  std::string bright = root + "work/img/bright.png";
  std::string dark = root + "work/img/dark.png";
  EXPECT_TRUE(ConvertToPng(50, same, source));
  EXPECT_TRUE(ConvertToPng(75, bright, source));
  EXPECT_TRUE(ConvertToPng(0, dark, source));
  EXPECT_EQ(Pixel(same, 0, 0).rgbRed, 40);
  EXPECT_GT(Pixel(bright, 0, 0).rgbRed, 40);
  EXPECT_LT(Pixel(dark, 0, 1).rgbRed, 200);
  EXPECT_EQ(ReadAll(same).substr(1, 3), "PNG");
  // A source that cannot be found writes nothing and reports failure.
  EXPECT_FALSE(ConvertToPng(50, root + "work/img/none.png", root + "nowhere/missing.tif"));
  EXPECT_FALSE(std::filesystem::exists(root + "work/img/none.png"));
  int w = 0, h = 0;
  EXPECT_TRUE(GetRasterImageSize(source, w, h));
  EXPECT_EQ(w, 2);
  EXPECT_FALSE(GetRasterImageSize(root + "missing.png", w, h));
}

TEST_F(RasterFilesTest, ImagesBeyondThePixelCapAreRefused) {
  // A PNG whose header states 100000 x 100000 pixels.
  auto chunk = [](const std::string& type, const std::string& data) {
    std::string out;
    uint32_t n = static_cast<uint32_t>(data.size());
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
    std::string body = type + data;
    out += body;
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
    return out;
  };
  std::string ihdr;
  for (uint32_t v : {100000u, 100000u})
    for (int i = 3; i >= 0; --i) ihdr.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  ihdr += std::string("\x08\x02\x00\x00\x00", 5);
  std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IEND", "");
  std::string path = root + "bomb.png";
  std::ofstream(path, std::ios::binary) << png;
  EXPECT_EQ(LoadRasterFile(path), nullptr);
  EXPECT_FALSE(ConvertToPng(50, root + "out.png", path));
}
