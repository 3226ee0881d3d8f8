#include "platform/DvPdfDocument.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::string scratchFolder() {
  std::string folder = "pdfdoc_test_" + std::to_string(getpid()) + "/";
  mkdir(folder.c_str(), 0755);
  return folder;
}

// A red image of the given size, saved in the format its name asks for.
void writeRedImage(const std::string& path, int width, int height, int bpp) {
  FIBITMAP* bitmap = FreeImage_Allocate(width, height, bpp);
  ASSERT_NE(bitmap, nullptr);
  RGBQUAD red{0, 0, 255, 255};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) FreeImage_SetPixelColor(bitmap, x, y, &red);
  ASSERT_TRUE(FreeImage_Save(FreeImage_GetFIFFromFilename(path.c_str()), bitmap, path.c_str(), 0));
  FreeImage_Unload(bitmap);
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

TEST(PdfDocument, ImagePageRendersWithPdfViewer) {
  std::string folder = scratchFolder();
  std::string png = folder + "red.png";
  writeRedImage(png, 40, 20, 24);
  dv::PdfDocument doc;
  ASSERT_TRUE(doc.setPageDimensions(60, 40));
  doc.setOrigin(1);
  EXPECT_EQ(doc.addImageFromFile(png), 1);
  EXPECT_TRUE(doc.drawImage(10, 10, 40, 20));
  std::string pdf = folder + "out.pdf";
  ASSERT_TRUE(doc.saveToFile(pdf));

  // Render at 72 dpi: one pixel per point. The centre is red, the margin white.
  std::string ppmBase = folder + "page";
  std::string cmd = "pdftoppm -r 72 -singlefile '" + pdf + "' '" + ppmBase + "' 2>/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::string ppm = readAll(ppmBase + ".ppm");
  ASSERT_EQ(ppm.rfind("P6\n60 40\n255\n", 0), 0u) << ppm.substr(0, 20);
  const unsigned char* px = reinterpret_cast<const unsigned char*>(ppm.data()) + 13;
  auto at = [&](int x, int y) { return px + (y * 60 + x) * 3; };
  EXPECT_GT(at(30, 20)[0], 200);
  EXPECT_LT(at(30, 20)[1], 60);
  EXPECT_GT(at(2, 2)[1], 200);
  std::system(("rm -rf '" + folder + "'").c_str());
}

TEST(PdfDocument, UnreadableImageAndBadPageAreRefused) {
  std::string folder = scratchFolder();
  std::string junk = folder + "junk.png";
  std::ofstream(junk) << "not an image";
  dv::PdfDocument doc;
  EXPECT_EQ(doc.addImageFromFile(junk), 0);
  EXPECT_EQ(doc.addImageFromFile(folder + "missing.png"), 0);
  EXPECT_FALSE(doc.drawImage(0, 0, 1, 1));
  EXPECT_FALSE(doc.setPageDimensions(0, 10));
  EXPECT_FALSE(doc.setPageDimensions(10, -1));
  EXPECT_TRUE(doc.drawLine(0, 0, 10, 10));
  // Saving into a folder that does not exist fails and leaves nothing behind.
  EXPECT_FALSE(doc.saveToFile(folder + "no/such/out.pdf"));
  std::system(("rm -rf '" + folder + "'").c_str());
}
