#include "graphics/gi/RxRasterProcessor.h"

#include <gtest/gtest.h>

#include "sdk/runtime/rx/RxTestSupport.h"

namespace {
OdGiRasterPixelFormat layoutOf(int kind) {
  OdGiRasterPixelFormat f;
  f.numRedBits = f.numGreenBits = f.numBlueBits = 8;
  f.greenOffset = 8;
  const bool redFirst = kind == 1 || kind == 3;
  f.redOffset = redFirst ? 0 : 16;
  f.blueOffset = redFirst ? 16 : 0;
  if (kind >= 3) {
    f.alphaOffset = 24;
    f.numAlphaBits = 8;
    f.bitsPerPixel = 32;
  } else {
    f.bitsPerPixel = 24;
  }
  return f;
}

class TestImage : public OdRasterImageImpl {
public:
  int transparent = -1;
  int transparentColor() const override { return transparent; }
};
typedef OdSmartPtr<TestImage> TestImagePtr;

TestImagePtr makeImage(OdUInt32 w, OdUInt32 h, OdUInt32 depth, int kind, OdUInt32 alignment = 1) {
  TestImagePtr image = OdRxObjectImpl<TestImage>::createObject();
  image->m_width = w;
  image->m_height = h;
  image->m_depth = depth;
  image->m_alignment = alignment;
  image->m_format = layoutOf(kind);
  image->m_pixels.resize(image->scanLineSize() * h, 0);
  return image;
}

void setPalette(OdRasterImageImpl& image, std::initializer_list<OdUInt8> bytes, OdUInt32 entries) {
  image.m_palette.clear();
  for (OdUInt8 b : bytes) image.m_palette.push_back(b);
  image.m_paletteEntries = entries;
}

OdRasterConvertPEImpl& converter() {
  static OdStaticRxObject<OdRasterConvertPEImpl> instance;
  return instance;
}

const OdUInt8* rowOf(const OdGiRasterImagePtr& image, OdUInt32 y) {
  return image->scanLinesAddress() + size_t(y) * image->scanLineSize();
}
}  // namespace

TEST(RasterProcessorTest, NothingToDoAndRefusals) {
  EXPECT_TRUE(converter().convertImage(nullptr, true).isNull());
  TestImagePtr image = makeImage(2, 2, 24, 2);
  OdGiRasterImagePtr same = converter().convertImage(image.get(), false);
  EXPECT_EQ(same.get(), image.get());
  EXPECT_EQ(odTestErrorCode([&] { converter().convertImage(image.get(), false, 50, 50, 0, 0, false, false, true); }),
            eNotImplementedYet);
  // A 16-bit source has no class.
  TestImagePtr odd = makeImage(2, 2, 16, 2);
  EXPECT_EQ(odTestErrorCode([&] { converter().convertImage(odd.get(), true, 60); }), eNotImplementedYet);
  TestImagePtr noKind = makeImage(2, 2, 24, 2);
  noKind->m_format.greenOffset = 4;
  EXPECT_EQ(odTestErrorCode([&] { converter().convertImage(noKind.get(), true, 60); }), eNotImplementedYet);
  // A source whose rows are shorter than its pixels is refused, not overread.
  struct Short : TestImage {
    OdUInt32 scanLineSize() const override { return 3; }
  };
  OdSmartPtr<Short> shortRows = OdRxObjectImpl<Short>::createObject();
  shortRows->m_width = 4;
  shortRows->m_height = 1;
  shortRows->m_depth = 24;
  shortRows->m_format = layoutOf(2);
  shortRows->m_pixels.resize(3, 0);
  EXPECT_EQ(odTestErrorCode([&] { converter().convertImage(shortRows.get(), true, 60); }), eInvalidInput);
}

TEST(RasterProcessorTest, PaletteToTrueColour) {
  TestImagePtr image = makeImage(3, 1, 8, 4);
  // Entries: blue, green, red, fourth byte.
  setPalette(*image, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}, 3);
  image->transparent = 2;
  image->m_pixels[0] = 0;
  image->m_pixels[1] = 1;
  image->m_pixels[2] = 2;
  OdGiRasterImagePtr out = converter().convertImage(image.get(), true);
  ASSERT_FALSE(out.isNull());
  EXPECT_EQ(out->colorDepth(), 32u);
  EXPECT_EQ(out->numColors(), 0u);
  const OdUInt8 expected[] = {10, 20, 30, 255, 50, 60, 70, 255, 90, 100, 110, 0};
  EXPECT_EQ(std::memcmp(rowOf(out, 0), expected, 12), 0);

  // With brightness the same-size adjust road takes alpha from the entry.
  OdGiRasterImagePtr bright = converter().convertImage(image.get(), true, 60);
  OdUInt8 tone[256];
  odRasterBuildToneTable(tone, 60, 50, 0);
  const OdUInt8 adjusted[] = {tone[10], tone[20], tone[30], 40,        tone[50],  tone[60],
                              tone[70], 80,       tone[90], tone[100], tone[110], 0};
  EXPECT_EQ(std::memcmp(rowOf(bright, 0), adjusted, 12), 0);
}

TEST(RasterProcessorTest, OneAndFourBitSourcesStayInsideTheRows) {
  for (OdUInt32 depth : {1u, 4u}) {
    TestImagePtr image = makeImage(9, 2, depth, 4, 4);
    setPalette(*image, {0, 0, 0, 0, 255, 255, 255, 0}, 2);
    image->m_pixels[0] = 0x80;  // first pixel index 1 (1-bit) or 8 (4-bit, beyond the palette)
    OdGiRasterImagePtr out = converter().convertImage(image.get(), true);
    ASSERT_FALSE(out.isNull());
    EXPECT_EQ(out->colorDepth(), 32u);
    EXPECT_EQ(out->scanLineSize(), 36u);
    const OdUInt8* row = rowOf(out, 0);
    if (depth == 1)
      EXPECT_EQ(row[0], 255);
    else
      EXPECT_EQ(row[0], 0);  // an index beyond the palette reads as black
    EXPECT_EQ(row[3], 255);
    // The same through resampling with a flip.
    OdGiRasterImagePtr flipped = converter().convertImage(image.get(), true, 50, 50, 0, 0, true, true);
    EXPECT_EQ(flipped->scanLineSize(), 36u);
    EXPECT_EQ(rowOf(flipped, 1)[8 * 4], row[0]);
  }
}

TEST(RasterProcessorTest, ToneTables) {
  OdUInt8 t[256];
  odRasterBuildToneTable(t, 100, 50, 0);
  EXPECT_EQ(t[0], 255);
  EXPECT_EQ(t[128], 255);
  odRasterBuildToneTable(t, 0, 50, 0);
  EXPECT_EQ(t[255], 0);
  odRasterBuildToneTable(t, 75, 50, 0);
  EXPECT_EQ(t[0], 63);
  EXPECT_EQ(t[200], 254);
  EXPECT_EQ(t[255], 255);
  odRasterBuildToneTable(t, 50, 0, 0);
  EXPECT_EQ(t[0], 127);
  EXPECT_EQ(t[255], 127);
  odRasterBuildToneTable(t, 50, 25, 0);
  EXPECT_EQ(t[0], 0);
  EXPECT_EQ(t[255], 255);
  odRasterBuildToneTable(t, 75, 50, 1);
  EXPECT_EQ(t[0], 63);
  EXPECT_EQ(t[200], 255);
  odRasterBuildToneTable(t, 50, 50, 0);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(t[i], i);

  EXPECT_EQ(OdRasterConvertPEImpl::toneTableMode(), 0);
  OdRasterConvertPEImpl::setToneTableMode(1);
  TestImagePtr image = makeImage(1, 1, 24, 1);
  image->m_pixels[0] = 200;
  OdGiRasterImagePtr out = converter().convertImage(image.get(), true, 75);
  EXPECT_EQ(rowOf(out, 0)[0], 255);
  OdRasterConvertPEImpl::setToneTableMode(0);
}

TEST(RasterProcessorTest, FadeAndNearestEntry) {
  TestImagePtr image = makeImage(2, 1, 24, 1);
  OdGiRasterImagePtr full = converter().convertImage(image.get(), true, 50, 50, 100, 0x30201Fu);
  EXPECT_EQ(rowOf(full, 0)[0], 0x1F);
  EXPECT_EQ(rowOf(full, 0)[1], 0x20);
  EXPECT_EQ(rowOf(full, 0)[5], 0x30);
  OdGiRasterImagePtr half = converter().convertImage(image.get(), true, 50, 50, 50, 0xFFFFFF);
  EXPECT_EQ(rowOf(half, 0)[0], 128);

  // Grey against black, white, black: the first black wins the tie.
  TestImagePtr grey = makeImage(2, 1, 24, 1);
  for (int i = 0; i < 6; ++i) grey->m_pixels[i] = 127;
  grey->m_pixels[3] = grey->m_pixels[4] = grey->m_pixels[5] = 255;
  TestImagePtr format = makeImage(2, 1, 8, 4);
  setPalette(*format, {0, 0, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0}, 3);
  OdGiRasterImagePtr mapped =
      converter().convertImage(grey.get(), false, 50, 50, 0, 0, false, false, false, format.get());
  EXPECT_EQ(mapped->colorDepth(), 8u);
  EXPECT_EQ(mapped->numColors(), 3u);
  EXPECT_EQ(rowOf(mapped, 0)[0], 0);
  EXPECT_EQ(rowOf(mapped, 0)[1], 1);
}

TEST(RasterProcessorTest, ResamplingAndFlips) {
  TestImagePtr image = makeImage(6, 1, 24, 1);
  for (int x = 0; x < 6; ++x) image->m_pixels[x * 3] = OdUInt8(x * 10);
  TestImagePtr format = makeImage(3, 1, 24, 1);
  OdGiRasterImagePtr half =
      converter().convertImage(image.get(), true, 50, 50, 0, 0, false, false, false, format.get());
  ASSERT_EQ(half->pixelWidth(), 3u);
  EXPECT_EQ(rowOf(half, 0)[0], 0);
  EXPECT_EQ(rowOf(half, 0)[3], 20);
  EXPECT_EQ(rowOf(half, 0)[6], 40);
  OdGiRasterImagePtr mirrored = converter().convertImage(image.get(), true, 50, 50, 0, 0, true);
  for (int x = 0; x < 6; ++x) EXPECT_EQ(rowOf(mirrored, 0)[x * 3], (5 - x) * 10);
}

TEST(RasterProcessorTest, SourcePaletteKeepsIndexRows) {
  TestImagePtr image = makeImage(4, 2, 8, 4, 4);
  setPalette(*image, {10, 20, 30, 255, 40, 50, 60, 255}, 2);
  for (OdUInt32 i = 0; i < image->m_pixels.size(); ++i) image->m_pixels[i] = OdUInt8(i % 2);
  OdGiRasterImagePtr out = converter().convertImage(image.get(), false, 70);
  EXPECT_EQ(out->numColors(), 2u);
  EXPECT_EQ(std::memcmp(out->scanLinesAddress(), image->scanLinesAddress(), image->m_pixels.size()), 0);
  OdUInt8 tone[256];
  odRasterBuildToneTable(tone, 70, 50, 0);
  EXPECT_EQ(out->color(0), OdUInt32(tone[10]) | OdUInt32(tone[20]) << 8 | OdUInt32(tone[30]) << 16 | 0xFF000000u);
  EXPECT_EQ(odTestErrorCode([&] { out->color(2); }), eNotApplicable);
}

TEST(RasterProcessorTest, PremultiplyCloneCopyAndModule) {
  TestImagePtr image = makeImage(1, 1, 32, 3);
  const OdUInt8 px[] = {200, 100, 50, 128};
  std::memcpy(image->m_pixels.asArrayPtr(), px, 4);
  OdGiRasterImagePtr out =
      converter().convertImage(image.get(), true, 50, 50, 0, 0, false, false, false, nullptr, true);
  const OdUInt8 expected[] = {100, 50, 25, 128};
  EXPECT_EQ(std::memcmp(rowOf(out, 0), expected, 4), 0);

  OdRxObjectPtr cloned = out->clone();
  OdSmartPtr<OdRasterImageImpl> copy = OdRxObjectImpl<OdRasterImageImpl>::createObject();
  copy->copyContentsFrom(cloned.get());
  EXPECT_EQ(copy->pixelWidth(), 1u);
  EXPECT_EQ(std::memcmp(copy->scanLinesAddress(), expected, 4), 0);
  EXPECT_EQ(odTestErrorCode([&] { copy->copyContentsFrom(OdRasterConvertPEImpl::desc()); }), eNotApplicable);
  OdUInt8 line[4];
  EXPECT_EQ(odTestErrorCode([&] { copy->scanLines(line, 1, 1); }), eInvalidInput);

  OdTestClassRegistrations classes;
  classes.add<OdGiRasterImage>().add<OdGiRasterImageParam>().add<OdRasterConvertPE>();
  OdRxModule* module = odRasterProcessorModuleEntry(u"RasterProcessor");
  module->initializeModule();
  EXPECT_FALSE(OdRasterConvertPE::cast(image.get()).isNull());
  EXPECT_EQ(odTestErrorCode([] { OdRasterConvertPEImpl::rxInit(); }), eExtendedError);
  module->uninitializeModule();
  EXPECT_TRUE(OdRasterConvertPE::cast(image.get()).isNull());
  EXPECT_EQ(odTestErrorCode([] { OdRasterConvertPEImpl::rxUninit(); }), eNotInitializedYet);
  module->destroySelf();
}
