// The raster services module and its image objects: the module's own BMP reader
// and writer (hostile headers included), FreeImage loading and saving, options
// and type queries, and the channel-swapping view.
#include "converter/RasterServices.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "converter/FrontEndText.h"
#include "platform/DvImageFiles.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/streams/OdFileBuf.h"

namespace {
OdString W(const std::string& text) {
  return FromUtf8(text);
}

std::string Scratch(const std::string& name) {
  return std::string("rastersvc_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name;
}

void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

// A BMP file: 14-byte file header, an info header of the given size (fields past
// the first 40 bytes carry the masks, then zeros), extra bytes (palette or masks)
// and the pixel bytes.
std::string Bmp(int32_t width, int32_t height, uint16_t bpp, uint32_t compression, const std::string& extra,
                const std::string& pixels, uint32_t headerSize = 40, uint32_t fileSizeField = 0,
                const uint32_t* headerMasks = nullptr) {
  std::string s = "BM";
  uint32_t offset = 14 + headerSize + static_cast<uint32_t>(extra.size());
  Put32(s, fileSizeField ? fileSizeField : offset + static_cast<uint32_t>(pixels.size()));
  Put32(s, 0);
  Put32(s, offset);
  Put32(s, headerSize);
  Put32(s, static_cast<uint32_t>(width));
  Put32(s, static_cast<uint32_t>(height));
  Put16(s, 1);
  Put16(s, bpp);
  Put32(s, compression);
  Put32(s, 0);
  Put32(s, 2835);
  Put32(s, 2835);
  Put32(s, 0);
  Put32(s, 0);
  for (uint32_t i = 40; i < headerSize; i += 4) Put32(s, headerMasks && i < 56 ? headerMasks[(i - 40) / 4] : 0);
  return s + extra + pixels;
}

std::string WriteFile(const std::string& name, const std::string& bytes) {
  std::string path = Scratch(name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

class RasterServicesTest : public ::testing::Test {
protected:
  void SetUp() override { module.startModule(); }
  void TearDown() override {
    module.stopModule();
    for (const std::string& f : files) std::remove(f.c_str());
  }
  OdGiRasterImagePtr Load(const std::string& name, const std::string& bytes, const OdUInt32* options = nullptr) {
    files.push_back(WriteFile(name, bytes));
    return module.loadImageFromFile(W(files.back()), options);
  }
  OdRxStaticModule<ExRasterModule> module{OdString(u"RxRasterServices")};
  std::vector<std::string> files;
};

std::vector<OdUInt8> Rows(const OdGiRasterImage* image) {
  std::vector<OdUInt8> rows(static_cast<size_t>(image->scanLineSize()) * image->pixelHeight());
  image->scanLines(rows.data(), 0, image->pixelHeight());
  return rows;
}
}  // namespace

TEST(RasterImage, DefaultsRowSizesPaletteAndLayout) {
  OdExGiRasterImagePtr image = OdRxObjectImpl<OdExGiRasterImage>::createObject();
  EXPECT_EQ(image->pixelWidth(), 0u);
  EXPECT_EQ(image->colorDepth(), 0u);
  EXPECT_EQ(image->paletteDataSize(), 0u);
  EXPECT_EQ(image->imageSource(), OdGiRasterImage::kUndefinedSource);
  EXPECT_EQ(image->transparencyMode(), OdGiRasterImage::kTransparencyDef);
  EXPECT_EQ(image->transparentColor(), -1);
  EXPECT_TRUE(image->sourceFileName().isEmpty());
  EXPECT_EQ(image->supportedParams(), 7u);
  EXPECT_EQ(rasterRowSize(3, 24), 12u);
  EXPECT_EQ(rasterRowSize(33, 1), 8u);
  EXPECT_EQ(rasterRowSize(0x100000000ull, 32), 0u);

  image->m_palette.assign(10, 0);
  image->m_palette[4] = 1;  // entry 1: blue 1
  EXPECT_EQ(image->numColors(), 3u);
  EXPECT_EQ(image->color(1), 0x010000u);
  EXPECT_THROW(image->color(2), OdError);
  image->m_depth = 8;
  OdGiRasterImage::PixelFormatInfo f = image->pixelFormat();
  EXPECT_EQ(f.bitsPerPixel, 32);
  EXPECT_EQ(f.redOffset, 16);
  EXPECT_EQ(f.alphaOffset, 24);

  image->m_palette.clear();
  image->m_width = 2;
  image->m_height = 1;
  image->m_depth = 24;
  image->m_pixels = {255, 0, 0, 1, 2, 3, 0, 0};  // red-first pixels as the test sets them
  EXPECT_THROW(image->scanLines(nullptr, 1, 1), OdError);
  OdExGiRasterImagePtr copy = image->cloneImage();
  EXPECT_EQ(copy->m_pixels, image->m_pixels);
}

TEST(RasterImage, SwappedViewExchangesRedAndBlue) {
  // An image that reports red-first pixels.
  struct RedFirst : OdExGiRasterImage {
    PixelFormatInfo pixelFormat() const override {
      PixelFormatInfo f;
      f.redOffset = 0;
      f.numRedBits = 8;
      f.greenOffset = 8;
      f.numGreenBits = 8;
      f.blueOffset = 16;
      f.numBlueBits = 8;
      f.bitsPerPixel = 24;
      return f;
    }
  };
  OdSmartPtr<RedFirst> image = OdRxObjectImpl<RedFirst>::createObject();
  image->m_width = 1;
  image->m_height = 1;
  image->m_depth = 24;
  image->m_pixels = {255, 0, 0, 0};
  OdStaticRxObject<OdGiSwappedRBImage> view(image.get());
  OdUInt8 row[4] = {9, 9, 9, 9};
  view.scanLines(row, 0, 1);
  EXPECT_EQ(row[0], 0);
  EXPECT_EQ(row[2], 255);
  EXPECT_EQ(view.scanLinesAddress(), nullptr);
  OdGiRasterImage::PixelFormatInfo f = view.pixelFormat();
  EXPECT_EQ(f.redOffset, 16);
  EXPECT_EQ(f.blueOffset, 0);
  EXPECT_EQ(f.bitsPerPixel, 24);
}

TEST_F(RasterServicesTest, BmpTopDownEqualsBottomUp) {
  // 2 x 2, 24 bits: rows of 8 bytes.
  std::string bottom = std::string("\x01\x02\x03\x04\x05\x06\0\0", 8);
  std::string top = std::string("\x0a\x0b\x0c\x0d\x0e\x0f\0\0", 8);
  OdGiRasterImagePtr up = Load("up.bmp", Bmp(2, 2, 24, 0, "", bottom + top));
  OdGiRasterImagePtr down = Load("down.bmp", Bmp(2, -2, 24, 0, "", top + bottom));
  ASSERT_FALSE(up.isNull());
  ASSERT_FALSE(down.isNull());
  EXPECT_EQ(up->pixelHeight(), 2u);
  EXPECT_EQ(Rows(up.get()), Rows(down.get()));
  EXPECT_EQ(ToUtf8(up->sourceFileName()), files[0]);
  double x = 0, y = 0;
  EXPECT_EQ(up->defaultResolution(x, y), OdGiRasterImage::kMeter);
  EXPECT_EQ(x, 2835);
}

TEST_F(RasterServicesTest, BmpShortPixelData) {
  std::string pixels(3 * 12, '\x7f');  // 3 x 3, 24 bits: rows of 12 bytes
  EXPECT_FALSE(Load("short5.bmp", Bmp(3, 3, 24, 0, "", pixels.substr(0, pixels.size() - 5))).isNull());
  // Nine bytes short, and a header file size below the width: the stream's end.
  std::string nine = Bmp(300, 3, 24, 0, "", std::string(300 * 3 * 3 - 9, 'x'), 40, 100);
  files.push_back(WriteFile("short9.bmp", nine));
  OdSmartPtr<OdRdFileBuf> file = OdRxObjectImpl<OdRdFileBuf>::createObject();
  file->open(W(files.back()));
  EXPECT_THROW(module.loadImageFromStream(file.get()), OdError);
  // Loading from a file never throws.
  EXPECT_TRUE(module.loadImageFromFile(W(files.back())).isNull());
}

TEST_F(RasterServicesTest, BmpBitFieldsAndLargeHeaders) {
  // 16-bit 5-6-5 bit fields: one white pixel.
  std::string masks;
  Put32(masks, 0xF800);
  Put32(masks, 0x07E0);
  Put32(masks, 0x001F);
  OdGiRasterImagePtr image = Load("bf.bmp", Bmp(1, 1, 16, 3, masks, std::string("\xff\xff\0\0", 4)));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image->colorDepth(), 32u);
  EXPECT_EQ(image->paletteDataSize(), 0u);
  std::vector<OdUInt8> rows = Rows(image.get());
  EXPECT_EQ(rows[3], 255);  // alpha
  EXPECT_GE(rows[0], 248);

  // A 124-byte header: sizes read as such, masks from the header.
  uint32_t headerMasks[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
  std::string pixel = std::string("\x10\x20\x30\x80", 4);
  image = Load("v5.bmp", Bmp(1, 1, 32, 3, "", pixel, 124, 0, headerMasks));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image->pixelWidth(), 1u);
  EXPECT_EQ(image->pixelHeight(), 1u);
  rows = Rows(image.get());
  EXPECT_EQ(rows[0], 0x10);
  EXPECT_EQ(rows[2], 0x30);
  EXPECT_EQ(rows[3], 0x80);

  // A 108-byte header, 8-bit palette image.
  std::string palette;
  Put32(palette, 0x000000FF);
  Put32(palette, 0x0000FF00);
  image = Load("v4.bmp", Bmp(2, 1, 8, 0, palette, std::string("\x01\x00\0\0", 4), 108));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image->numColors(), 2u);
  EXPECT_EQ(image->color(1), 0x00FF00u);
}

TEST_F(RasterServicesTest, HostileBmpsAreRefusedOrContained) {
  // Sizes far beyond the pixel cap, negative widths, odd depths, unknown headers.
  EXPECT_TRUE(Load("huge.bmp", Bmp(0x7FFFFFFF, 0x7FFFFFFF, 24, 0, "", "")).isNull());
  EXPECT_TRUE(Load("neg.bmp", Bmp(-5, 5, 24, 0, "", std::string(100, 'x'))).isNull());
  EXPECT_TRUE(Load("depth.bmp", Bmp(1, 1, 7, 0, "", std::string(4, 'x'))).isNull());
  EXPECT_TRUE(Load("rle6.bmp", Bmp(1, 1, 8, 6, "", std::string(4, 'x'))).isNull());
  std::string odd = Bmp(1, 1, 24, 0, "", std::string(4, 'x'));
  odd[14] = 77;  // header size 77
  EXPECT_TRUE(Load("odd.bmp", odd).isNull());

  // RLE8 runs and absolute blocks that overrun rows and the image stay inside it.
  std::string rle;
  rle += std::string("\xff\x05", 2);          // a run far longer than the row
  rle += std::string("\x00\x02\xff\xff", 4);  // a delta far outside
  rle += std::string("\x00\x06\x01\x02\x03\x04\x05\x06", 8);
  rle += std::string("\x00\x01", 2);
  OdGiRasterImagePtr image = Load("rle.bmp", Bmp(3, 2, 8, 1, std::string(8, '\0'), rle));
  ASSERT_FALSE(image.isNull());
  std::vector<OdUInt8> rows = Rows(image.get());
  EXPECT_EQ(rows[0], 5);
  EXPECT_EQ(rows[2], 5);
  EXPECT_EQ(rows[3], 0);  // row padding untouched

  // The memory limit on decoded images: 100 x 100 at 24 bits takes 30,000 bytes;
  // the run-length image has no pixel data to be short of.
  std::string rows100 = Bmp(100, 100, 8, 1, std::string(8, '\0'), std::string("\x00\x01", 2));
  std::string rgb100 = Bmp(100, 100, 24, 0, "", std::string(30000, 'x'));
  dv::setDecodedImageLimit(30000);
  EXPECT_FALSE(Load("limit.bmp", rgb100).isNull());
  dv::setDecodedImageLimit(29999);
  EXPECT_TRUE(Load("limit.bmp", rgb100).isNull());
  dv::setDecodedImageLimit(10000);
  EXPECT_FALSE(Load("rows.bmp", rows100).isNull());
  dv::setDecodedImageLimit(9999);
  EXPECT_TRUE(Load("rows.bmp", rows100).isNull());
  dv::setDecodedImageLimit(0);

  // A palette index beyond the palette: reading that colour is refused.
  image = Load("idx.bmp", Bmp(1, 1, 8, 0, std::string(4, '\0'), std::string("\xc8\0\0\0", 4)));
  ASSERT_FALSE(image.isNull());
  EXPECT_THROW(image->color(200), OdError);
}

TEST_F(RasterServicesTest, FreeImageFormatsOptionsAndTypes) {
  FIBITMAP* bitmap = FreeImage_Allocate(4, 3, 24);
  std::string jpg = Scratch("a.jpg"), png = Scratch("a.png");
  files.push_back(jpg);
  files.push_back(png);
  ASSERT_TRUE(FreeImage_Save(FIF_JPEG, bitmap, jpg.c_str(), 0));
  ASSERT_TRUE(FreeImage_Save(FIF_PNG, bitmap, png.c_str(), 0));
  FreeImage_Unload(bitmap);

  OdUInt32 wantPng[] = {RasterOption::kFormat, RasterType::kPng, 0};
  OdUInt32 wantBmp[] = {RasterOption::kFormat, RasterType::kBmp, 0};
  EXPECT_TRUE(module.loadImageFromFile(W(jpg), wantPng).isNull());
  EXPECT_TRUE(module.loadImageFromFile(W(png), wantBmp).isNull());
  OdGiRasterImagePtr image = module.loadImageFromFile(W(png), wantPng);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image->pixelWidth(), 4u);

  // Saving: own BMP writer for ".BMP", FreeImage for the rest, false for unknown names.
  std::string bmp = Scratch("out.BMP");
  files.push_back(bmp);
  EXPECT_TRUE(module.saveImage(image.get(), W(bmp)));
  OdGiRasterImagePtr back = module.loadImageFromFile(W(bmp));
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(Rows(back.get()), Rows(image.get()));
  std::string tif = Scratch("out.tif");
  files.push_back(tif);
  EXPECT_TRUE(module.saveImage(image.get(), W(tif)));
  EXPECT_EQ(module.typeOfFile(W(tif)), static_cast<OdInt32>(RasterType::kTiff));
  EXPECT_FALSE(module.saveImage(image.get(), W(Scratch("out.nosuchformat"))));

  OdUInt32 q75[] = {RasterOption::kJpegQuality, 75, 0};
  OdUInt32 q100[] = {RasterOption::kJpegQuality, 100, 0};
  OdUInt32 unknownTiff[] = {RasterOption::kTiffCompression, rasterCode("WHAT"), 0};
  EXPECT_EQ(rasterSaveFlags(RasterType::kJpeg, q75), 0x4100);
  EXPECT_EQ(rasterSaveFlags(RasterType::kJpeg, q100), 0x4080);
  EXPECT_EQ(rasterSaveFlags(RasterType::kJpeg, nullptr), 0);
  EXPECT_EQ(rasterSaveFlags(RasterType::kTiff, unknownTiff), 0x800);

  EXPECT_EQ(module.typeFromFileName(W("png")), static_cast<OdInt32>(RasterType::kPng));
  EXPECT_EQ(module.typeFromFileName(W("x.nosuchformat")), -1);
  OdString filter;
  EXPECT_EQ(ToUtf8(module.typeExtension(RasterType::kTiff, &filter)), ".tif");
  EXPECT_NE(ToUtf8(filter).find("(*.tif;*.tiff)"), std::string::npos);
  OdRasterTypeArray types = module.supportedTypes();
  ASSERT_FALSE(types.isEmpty());
  EXPECT_EQ(types[0], RasterType::kBmp);
  EXPECT_TRUE(module.isTypeSupported(RasterType::kPng));
  EXPECT_EQ(module.typeOfFile(W(Scratch("missing.png"))), -1);
}

TEST_F(RasterServicesTest, SixteenBitImagesSaveToFormatsWithoutThatDepth) {
  // A plain 16-bit (5-5-5) BMP: PNG and JPEG hold no 16-bit pixels, so the image is
  // widened before it is written, never handed over as it is.
  std::string pixels = std::string("\x00\x7c\xe0\x03\0\0", 6) + std::string("\x1f\x00\xff\x7f\0\0", 6);
  OdGiRasterImagePtr image = Load("rgb16.bmp", Bmp(2, 2, 16, 0, "", pixels));
  ASSERT_FALSE(image.isNull());
  ASSERT_EQ(image->colorDepth(), 16u);
  for (const char* name : {"rgb16.png", "rgb16.jpg"}) {
    std::string out = Scratch(name);
    files.push_back(out);
    ASSERT_TRUE(module.saveImage(image.get(), W(out))) << name;
    FIBITMAP* back = FreeImage_Load(FreeImage_GetFileType(out.c_str(), 0), out.c_str(), 0);
    ASSERT_NE(back, nullptr) << name;
    EXPECT_EQ(FreeImage_GetWidth(back), 2u);
    EXPECT_EQ(FreeImage_GetHeight(back), 2u);
    if (FreeImage_GetFileType(out.c_str(), 0) == FIF_PNG) {
      // Lossless: the bottom row's first pixel is pure red (JPEG blends 2 x 2 blocks).
      RGBQUAD q{};
      FreeImage_GetPixelColor(back, 0, 0, &q);
      EXPECT_GE(q.rgbRed, 240);
      EXPECT_LE(q.rgbGreen, 16);
    }
    FreeImage_Unload(back);
  }
}
