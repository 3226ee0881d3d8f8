#include "platform/DvImageFiles.h"

#include <FreeImage.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

class MemoryBytes : public dv::ImageBytes {
public:
  explicit MemoryBytes(std::string bytes) : m_bytes(std::move(bytes)) {}
  uint64_t size() override { return m_bytes.size(); }
  size_t read(uint64_t offset, void* buffer, size_t count) override {
    if (offset >= m_bytes.size()) return 0;
    size_t n = std::min(count, static_cast<size_t>(m_bytes.size() - offset));
    std::memcpy(buffer, m_bytes.data() + offset, n);
    return n;
  }

private:
  std::string m_bytes;
};

std::string Le16(unsigned v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
std::string Le32(uint32_t v) {
  return Le16(v & 0xFFFF) + Le16(v >> 16);
}
std::string Be16(unsigned v) {
  return std::string{static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)};
}
std::string Be32(uint32_t v) {
  return Be16(v >> 16) + Be16(v & 0xFFFF);
}

// The image as the image library saves it in the format, in memory.
std::string Saved(FIBITMAP* bitmap, FREE_IMAGE_FORMAT format, int flags = 0) {
  FIMEMORY* memory = FreeImage_OpenMemory();
  std::string bytes;
  if (FreeImage_SaveToMemory(format, bitmap, memory, flags)) {
    BYTE* data = nullptr;
    DWORD size = 0;
    FreeImage_AcquireMemory(memory, &data, &size);
    bytes.assign(reinterpret_cast<const char*>(data), size);
  }
  FreeImage_CloseMemory(memory);
  return bytes;
}

// Width and height as the image library decodes the bytes: the independent answer.
std::pair<unsigned, unsigned> Decoded(const std::string& bytes, FREE_IMAGE_FORMAT format) {
  std::string copy = bytes;
  FIMEMORY* memory = FreeImage_OpenMemory(reinterpret_cast<BYTE*>(copy.data()), static_cast<DWORD>(copy.size()));
  FIBITMAP* bitmap = FreeImage_LoadFromMemory(format, memory, 0);
  std::pair<unsigned, unsigned> size{0, 0};
  if (bitmap) size = {FreeImage_GetWidth(bitmap), FreeImage_GetHeight(bitmap)};
  if (bitmap) FreeImage_Unload(bitmap);
  FreeImage_CloseMemory(memory);
  return size;
}

struct LimitGuard {
  ~LimitGuard() { dv::setDecodedImageLimit(0); }
};
}  // namespace

TEST(ImageCheck, SizesOfFormatsWithoutHeaderOnlyReading) {
  // For the formats the image library cannot read header-only, the size read here
  // must be the size the library then decodes.
  FIBITMAP* rgb = FreeImage_Allocate(37, 21, 24);
  FIBITMAP* palette = FreeImage_ColorQuantize(rgb, FIQ_WUQUANT);
  FIBITMAP* mono = FreeImage_Threshold(rgb, 128);
  std::string sgi = Be16(474) + std::string("\0\1", 2) + Be16(3) + Be16(37) + Be16(21) + Be16(3) +
                    std::string(512 - 12, '\0') + std::string(37 * 21 * 3, '\x40');
  std::string dds = "DDS " + Le32(124) + Le32(0x100F) + Le32(21) + Le32(37) + Le32(37 * 4) + Le32(0) + Le32(1) +
                    std::string(44, '\0') + Le32(32) + Le32(0x41) + Le32(0) + Le32(32) + Le32(0xFF0000) + Le32(0xFF00) +
                    Le32(0xFF) + Le32(0xFF000000) + Le32(0x1000) + std::string(16, '\0') +
                    std::string(37 * 21 * 4, '\x7F');
  std::string xbm = "#define test_width 37\n#define test_height 21\nstatic char test_bits[] = {\n";
  for (int i = 0; i < 5 * 21; ++i) xbm += "0x55,";
  xbm += "};\n";
  struct Case {
    const char* name;
    std::string bytes;
    FREE_IMAGE_FORMAT format;
  } cases[] = {
      {"a.gif", Saved(palette, FIF_GIF), FIF_GIF},
      {"a.wbmp", Saved(mono, FIF_WBMP), FIF_WBMP},
      {"a.sgi", sgi, FIF_SGI},
      {"a.dds", dds, FIF_DDS},
      {"a.xbm", xbm, FIF_XBM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.bytes.empty());
    ASSERT_FALSE(FreeImage_FIFSupportsNoPixels(c.format));
    EXPECT_EQ(Decoded(c.bytes, c.format), (std::pair<unsigned, unsigned>{37, 21}));
    MemoryBytes bytes(c.bytes);
    dv::ImageFacts facts;
    std::string why;
    ASSERT_TRUE(dv::checkImage(bytes, c.name, facts, &why)) << why;
    EXPECT_EQ(facts.format, FreeImage_GetFormatFromFIF(c.format));
    EXPECT_EQ(facts.width, 37u);
    EXPECT_EQ(facts.height, 21u);
  }
  FreeImage_Unload(mono);
  FreeImage_Unload(palette);
  FreeImage_Unload(rgb);

  // JPEG 2000 (the image library writes none here): the size is the image area
  // of the codestream's SIZ segment, less its offsets, also inside a JP2 file.
  std::string codestream = std::string("\xFF\x4F\xFF\x51", 4) + Be16(41) + Be16(0) + Be32(37 + 5) + Be32(21 + 3) +
                           Be32(5) + Be32(3) + Be32(64) + Be32(64) + Be32(0) + Be32(0) + Be16(1) +
                           std::string("\x07\x01\x01", 3);
  std::string jp2 = Be32(12) + "jP  " + std::string("\r\n\x87\n", 4) + Be32(20) + "ftypjp2 " + Be32(0) + "jp2 " +
                    Be32(static_cast<uint32_t>(8 + codestream.size())) + "jp2c" + codestream;
  dv::ImageFacts facts;
  std::string why;
  for (const std::string& bytes : {codestream, jp2}) {
    MemoryBytes memory(bytes);
    ASSERT_TRUE(dv::checkImage(memory, "", facts, &why)) << why;
    EXPECT_EQ(facts.width, 37u);
    EXPECT_EQ(facts.height, 21u);
    EXPECT_EQ(facts.bitsPerPixel, 8u);
  }

  // A format whose size cannot be trusted from its header is refused, and so is
  // a GIF without an image.
  MemoryBytes mng(std::string("\x8aMNG\r\n\x1a\n", 8) + std::string(40, '\0'));
  EXPECT_FALSE(dv::checkImage(mng, "a.mng", facts, &why));
  EXPECT_EQ(why, "the image size cannot be read from its header");
  MemoryBytes empty("GIF89a" + Le16(10) + Le16(10) + std::string("\0\0\0;", 4));
  EXPECT_FALSE(dv::checkImage(empty, "a.gif", facts, &why));
}

TEST(ImageCheck, DecodedSizeLimitAndDeclaredData) {
  LimitGuard guard;
  // 64 x 48 at 24 bits: rows of 192 bytes, 9,216 bytes decoded.
  FIBITMAP* rgb = FreeImage_Allocate(64, 48, 24);
  MemoryBytes png(Saved(rgb, FIF_PNG));
  FreeImage_Unload(rgb);
  dv::ImageFacts facts;
  std::string why;
  EXPECT_EQ(dv::decodedImageLimit(), 512ull << 20);
  ASSERT_TRUE(dv::checkImage(png, "", facts, &why)) << why;
  EXPECT_EQ(facts.decodedBytes, 9216u);
  EXPECT_EQ(facts.bitsPerPixel, 24u);
  dv::setDecodedImageLimit(9216);
  EXPECT_TRUE(dv::checkImage(png, "", facts, &why));
  dv::setDecodedImageLimit(9215);
  EXPECT_FALSE(dv::checkImage(png, "", facts, &why));
  EXPECT_EQ(why, "the decoded image would take more than 9215 bytes");
  dv::setDecodedImageLimit(0);
  EXPECT_EQ(dv::decodedImageLimit(), 512ull << 20);

  // Rows padded to 4 bytes: 3 x 1 at 8 bits takes 4 bytes, at 1 bit 4 as well.
  FIBITMAP* narrow = FreeImage_Allocate(3, 1, 8);
  MemoryBytes narrowPng(Saved(narrow, FIF_PNG));
  FreeImage_Unload(narrow);
  ASSERT_TRUE(dv::checkImage(narrowPng, "", facts, &why)) << why;
  EXPECT_EQ(facts.decodedBytes, 4u);

  // A GIF's LZW data carries at most 4096 pixels per 9 bits: a GIF of W x H
  // pixels needs W x H x 9 / 32768 bytes. One pixel row more than a file of
  // that length holds is refused.
  auto gif = [](unsigned width, unsigned height, size_t length) {
    std::string g = "GIF89a" + Le16(width) + Le16(height) + std::string("\x80\0\0\0\0\0\xff\xff\xff", 9) + "\x2c" +
                    Le16(0) + Le16(0) + Le16(width) + Le16(height) + std::string("\0\x02", 2);
    g.resize(length - 1, '\0');
    return g + ";";
  };
  const unsigned width = 4096;
  const size_t length = 4096;
  const unsigned fits = static_cast<unsigned>(length * 32768 / 9 / width);
  MemoryBytes atBound(gif(width, fits, length));
  MemoryBytes beyond(gif(width, fits + 1, length));
  EXPECT_TRUE(dv::checkImage(atBound, "", facts, &why)) << why;
  EXPECT_FALSE(dv::checkImage(beyond, "", facts, &why));
  EXPECT_EQ(why, "the file is too small for the image its header declares");

  // Uncompressed BMP rows must be in the file, but for up to 8 bytes of padding.
  auto bmp = [](unsigned compression, size_t pixels) {
    return "BM" + Le32(0) + Le32(0) + Le32(54) + Le32(40) + Le32(8) + Le32(8) + Le16(1) + Le16(24) + Le32(compression) +
           Le32(0) + Le32(0) + Le32(0) + Le32(0) + Le32(0) + std::string(pixels, '\0');
  };
  MemoryBytes whole(bmp(0, 8 * 24)), slip(bmp(0, 8 * 24 - 8)), cut(bmp(0, 8 * 24 - 9));
  EXPECT_TRUE(dv::checkImage(whole, "", facts, &why)) << why;
  EXPECT_TRUE(dv::checkImage(slip, "", facts, &why)) << why;
  EXPECT_FALSE(dv::checkImage(cut, "", facts, &why));

  // Uncompressed TIFF samples must be in the file; compressed data is left to
  // the decoder. 8 x 8 RGB at 8 bits holds 192 bytes of samples.
  auto tiff = [](unsigned compression, size_t samples) {
    auto entry = [](unsigned tag, unsigned type, unsigned value) {
      return Le16(tag) + Le16(type) + Le32(1) + (type == 3 ? Le16(value) + Le16(0) : Le32(value));
    };
    const unsigned data = 8 + 2 + 9 * 12 + 4;
    return std::string("II*\0", 4) + Le32(8) + Le16(9) + entry(256, 4, 8) + entry(257, 4, 8) + entry(258, 3, 8) +
           entry(259, 3, compression) + entry(262, 3, 2) + entry(273, 4, data) + entry(277, 3, 3) + entry(278, 4, 8) +
           entry(279, 4, static_cast<unsigned>(samples)) + Le32(0) + std::string(samples, '\x7f');
  };
  MemoryBytes full(tiff(1, 192)), missing(tiff(1, 0)), packed(tiff(5, 0));
  EXPECT_TRUE(dv::checkImage(full, "", facts, &why)) << why;
  EXPECT_FALSE(dv::checkImage(missing, "", facts, &why));
  EXPECT_EQ(why, "the file is too small for the image its header declares");
  EXPECT_TRUE(dv::checkImage(packed, "", facts, &why)) << why;
}

TEST(ImageCheck, DamagedDataFailsTheDecode) {
  fs::path folder = fs::temp_directory_path() / ("dv_imagecheck_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  FIBITMAP* rgb = FreeImage_Allocate(64, 48, 24);
  for (unsigned y = 0; y < 48; ++y)
    for (unsigned x = 0; x < 64; ++x) {
      RGBQUAD c{static_cast<BYTE>(x * 4), static_cast<BYTE>(y * 5), static_cast<BYTE>(x ^ y), 0};
      FreeImage_SetPixelColor(rgb, x, y, &c);
    }
  std::string jpeg = Saved(rgb, FIF_JPEG, JPEG_QUALITYSUPERB);
  std::string png = Saved(rgb, FIF_PNG);
  FreeImage_Unload(rgb);
  std::string good = (folder / "good.jpg").string(), cut = (folder / "cut.jpg").string();
  std::ofstream(good, std::ios::binary) << jpeg;
  std::ofstream(cut, std::ios::binary) << jpeg.substr(0, jpeg.size() - 40);
  dv::DisplayImage image;
  std::string why;
  ASSERT_TRUE(dv::decodeImageForDisplay(good, image, &why)) << why;
  EXPECT_EQ(image.width, 64u);
  EXPECT_EQ(image.pixels.size(), 64u * 48 * 3);
  EXPECT_FALSE(dv::decodeImageForDisplay(cut, image, &why));
  EXPECT_EQ(why.rfind("the image cannot be decoded: ", 0), 0u) << why;

  // A PNG whose image data stops early is refused by the re-encoder and leaves no
  // target; the whole one is copied pixel for pixel.
  std::string pngGood = (folder / "good.png").string(), pngCut = (folder / "cut.png").string();
  std::ofstream(pngGood, std::ios::binary) << png;
  std::ofstream(pngCut, std::ios::binary) << png.substr(0, png.size() / 2);
  std::string target = (folder / "out.png").string();
  EXPECT_FALSE(dv::reencodePng(pngCut, target, &why));
  EXPECT_FALSE(fs::exists(target));
  ASSERT_TRUE(dv::reencodePng(pngGood, target, &why)) << why;
  dv::DisplayImage first, second;
  ASSERT_TRUE(dv::decodeImageForDisplay(pngGood, first));
  ASSERT_TRUE(dv::decodeImageForDisplay(target, second));
  EXPECT_EQ(first.pixels, second.pixels);
  EXPECT_FALSE(dv::reencodePng(good, target, &why));  // a JPEG is no PNG
  EXPECT_EQ(why, "not a PNG file");
  fs::remove_all(folder);
}

TEST(ImageCheck, WatchCountsMessagesOfNestedDecodes) {
  FIBITMAP* rgb = FreeImage_Allocate(16, 16, 24);
  std::string jpeg = Saved(rgb, FIF_JPEG);
  FreeImage_Unload(rgb);
  std::string cut = jpeg.substr(0, jpeg.size() - 2);  // no end marker
  auto decode = [](std::string bytes) {
    FIMEMORY* memory = FreeImage_OpenMemory(reinterpret_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
    FIBITMAP* bitmap = FreeImage_LoadFromMemory(FIF_JPEG, memory, 0);
    FreeImage_CloseMemory(memory);
    bool loaded = bitmap != nullptr;
    if (bitmap) FreeImage_Unload(bitmap);
    return loaded;
  };
  dv::ImageDecodeWatch outer;
  {
    dv::ImageDecodeWatch inner;
    EXPECT_TRUE(decode(jpeg));
    EXPECT_EQ(inner.messages(), 0);
    // The library hands back an image for the cut file, and speaks.
    EXPECT_TRUE(decode(cut));
    EXPECT_GT(inner.messages(), 0);
    EXPECT_EQ(inner.firstMessage(), "Premature end of JPEG file");
  }
  EXPECT_GT(outer.messages(), 0);
}
