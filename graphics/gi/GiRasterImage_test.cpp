#include "graphics/gi/GiRasterImage.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/gi/GiInitClasses.h"
#include "sdk/runtime/streams/ExSystemServices.h"
#include "sdk/runtime/rx/RxTestSupport.h"
#include "sdk/runtime/services/RxInit.h"

namespace {
// An image held in memory: width x height pixels of the given depth, lines
// padded to the alignment.
class MemoryImage : public OdGiRasterImage {
public:
  MemoryImage(OdUInt32 width, OdUInt32 height, OdUInt32 depth, OdUInt32 alignment = 1)
      : m_width(width), m_height(height), m_depth(depth), m_alignment(alignment) {
    m_bits.resize(size_t(scanLineSize()) * height);
    for (size_t i = 0; i < m_bits.size(); ++i) m_bits[i] = OdUInt8(i * 7 + 3);
  }

  OdUInt32 pixelWidth() const override { return m_width; }
  OdUInt32 pixelHeight() const override { return m_height; }
  OdUInt32 colorDepth() const override { return m_depth; }
  OdUInt32 numColors() const override { return 0; }
  OdUInt32 color(OdUInt32) const override { return 0; }
  OdUInt32 paletteDataSize() const override { return 0; }
  void paletteData(OdUInt8*) const override {}
  void scanLines(OdUInt8* buffer, OdUInt32 firstLine, OdUInt32 numLines) const override {
    const size_t stride = scanLineSize();
    ASSERT_LE(firstLine + numLines, m_height);
    std::copy(m_bits.begin() + firstLine * stride, m_bits.begin() + (firstLine + numLines) * stride, buffer);
  }
  const OdUInt8* scanLinesAddress() const override { return m_bits.data(); }
  PixelFormatInfo pixelFormat() const override { return PixelFormatInfo(); }
  OdUInt32 scanLinesAlignment() const override { return m_alignment; }
  OdRxObjectPtr clone() const override {
    OdSmartPtr<MemoryImage> copy = OdRxObjectImpl<MemoryImage>::createObject(m_width, m_height, m_depth, m_alignment);
    copy->m_bits = m_bits;
    return OdRxObjectPtr(copy);
  }

  std::vector<OdUInt8> m_bits;

private:
  OdUInt32 m_width, m_height, m_depth, m_alignment;
};

// An image with settable parameters (only those given by supported).
class ParamImage : public OdGiRasterImageParam {
public:
  explicit ParamImage(OdUInt32 supported) : m_supported(supported) {}

  OdUInt32 pixelWidth() const override { return 4; }
  OdUInt32 pixelHeight() const override { return 4; }
  OdUInt32 colorDepth() const override { return 8; }
  OdUInt32 numColors() const override { return 0; }
  OdUInt32 color(OdUInt32) const override { return 0; }
  OdUInt32 paletteDataSize() const override { return 0; }
  void paletteData(OdUInt8*) const override {}
  void scanLines(OdUInt8*, OdUInt32, OdUInt32) const override {}
  const OdUInt8* scanLinesAddress() const override { return nullptr; }
  PixelFormatInfo pixelFormat() const override { return PixelFormatInfo(); }
  OdUInt32 scanLinesAlignment() const override { return 4; }
  ImageSource imageSource() const override { return m_source; }
  OdString sourceFileName() const override { return m_fileName; }
  TransparencyMode transparencyMode() const override { return m_mode; }

  OdUInt32 supportedParams() const override { return m_supported; }
  void setImageSource(ImageSource source) override { m_source = source; }
  void setSourceFileName(const OdString& fileName) override { m_fileName = fileName; }
  void setTransparencyMode(TransparencyMode mode) override { m_mode = mode; }

  ImageSource m_source = kUndefinedSource;
  OdString m_fileName;
  TransparencyMode m_mode = kTransparencyDef;
  OdUInt32 m_supported;
};

class GiRasterImages : public ::testing::Test {
protected:
  GiRasterImages() {
    m_classes.add<OdGiRasterImage>().add<OdGiRasterImageParam>().add<OdRasterConvertPE>().add<OdGiMetafile>();
  }
  OdTestClassRegistrations m_classes;
};

TEST_F(GiRasterImages, DefaultsOfTheInterface) {
  OdSmartPtr<MemoryImage> image = OdRxObjectImpl<MemoryImage>::createObject(5, 2, 1, 4);
  EXPECT_EQ(image->scanLineSize(), 4u);
  double x = 1.0, y = 1.0;
  EXPECT_EQ(image->defaultResolution(x, y), OdGiRasterImage::kNone);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 0.0);
  EXPECT_EQ(image->transparentColor(), -1);
  EXPECT_EQ(image->imageSource(), OdGiRasterImage::kUndefinedSource);
  EXPECT_EQ(image->transparencyMode(), OdGiRasterImage::kTransparencyDef);
  EXPECT_TRUE(image->sourceFileName().isEmpty());
  EXPECT_EQ(image->imp(), nullptr);
  EXPECT_EQ(OdRxObjectImpl<MemoryImage>::createObject(33, 1, 24, 1)->scanLineSize(), 99u);
  EXPECT_EQ(OdRxObjectImpl<MemoryImage>::createObject(3, 1, 4, 1)->scanLineSize(), 2u);
}

TEST_F(GiRasterImages, CropOfTheWholeImageKeepsTheAddress) {
  OdSmartPtr<MemoryImage> image = OdRxObjectImpl<MemoryImage>::createObject(10, 10, 8);
  OdGiRasterImagePtr whole = image->crop(0, 0, 10, 10);
  EXPECT_EQ(whole->scanLinesAddress(), image->scanLinesAddress());
  EXPECT_EQ(image->numRefs(), 2);  // the wrapper holds the image
  EXPECT_EQ(whole->isA(), OdGiRasterImageParam::desc());
  EXPECT_EQ(image->crop(1, 0, 9, 10)->scanLinesAddress(), nullptr);
  whole.release();
  EXPECT_EQ(image->numRefs(), 1);
}

TEST_F(GiRasterImages, CropRectanglesAreClamped) {
  OdSmartPtr<MemoryImage> image = OdRxObjectImpl<MemoryImage>::createObject(10, 10, 8);
  OdGiRasterImagePtr part = image->crop(2, 3, 1000, 1000);
  EXPECT_EQ(part->pixelWidth(), 8u);
  EXPECT_EQ(part->pixelHeight(), 7u);

  OdGiRasterImagePtr outside = image->crop(15, 0, 10, 10);
  EXPECT_EQ(outside->pixelWidth(), 0u);
  OdUInt8 untouched[16];
  std::fill(untouched, untouched + 16, OdUInt8(0xAA));
  outside->scanLines(untouched, 0, 1);
  for (OdUInt8 b : untouched) EXPECT_EQ(b, 0xAA);

  // Lines of an 8-bit crop are the matching bytes of the image lines; a
  // crop of a crop composes the rectangles.
  std::vector<OdUInt8> lines(8 * 2);
  part->scanLines(lines.data(), 1, 2);
  for (int line = 0; line < 2; ++line)
    for (int i = 0; i < 8; ++i) EXPECT_EQ(lines[line * 8 + i], image->m_bits[(3 + 1 + line) * 10 + 2 + i]);
  OdGiRasterImagePtr inner = part->crop(1, 1, 2, 2);
  OdUInt8 two[2];
  inner->scanLines(two, 1, 1);
  EXPECT_EQ(two[0], image->m_bits[(3 + 2) * 10 + 3]);
  EXPECT_EQ(two[1], image->m_bits[(3 + 2) * 10 + 4]);

  // Lines beyond the rectangle are not read.
  std::vector<OdUInt8> many(8 * 10, 0);
  part->scanLines(many.data(), 5, 10);
  EXPECT_EQ(many[8], image->m_bits[(3 + 6) * 10 + 2]);
  EXPECT_EQ(many[16], 0);
}

TEST_F(GiRasterImages, BitCropShiftsBytes) {
  // A 1-bit image of 24 pixels (3 bytes a line); cropping at x = 3 shifts
  // every byte left by 3 and takes the low bits from the next byte.
  OdSmartPtr<MemoryImage> image = OdRxObjectImpl<MemoryImage>::createObject(24, 1, 1);
  image->m_bits = {0xB5, 0x3C, 0xF1};
  OdGiRasterImagePtr part = image->crop(3, 0, 16, 1);
  EXPECT_EQ(part->scanLineSize(), 2u);
  OdUInt8 out[2] = {0, 0};
  part->scanLines(out, 0, 1);
  EXPECT_EQ(out[0], OdUInt8((0xB5 << 3) | (0x3C >> 5)));
  EXPECT_EQ(out[1], OdUInt8((0x3C << 3) | (0xF1 >> 5)));

  // At the end of the source line nothing past it is read.
  OdGiRasterImagePtr tail = image->crop(19, 0, 5, 1);
  OdUInt8 last[1] = {0};
  tail->scanLines(last, 0, 1);
  EXPECT_EQ(last[0], OdUInt8(0xF1 << 3));
}

TEST_F(GiRasterImages, ChangeImageSource) {
  OdSmartPtr<MemoryImage> image = OdRxObjectImpl<MemoryImage>::createObject(4, 4, 8);
  OdGiRasterImagePtr same = image->changeImageSource(OdGiRasterImage::kUndefinedSource);
  EXPECT_EQ(same.get(), image.get());

  // Without the parameter interface: a source wrapper.
  OdGiRasterImagePtr wrapped = image->changeImageSource(OdGiRasterImage::kFromFile);
  EXPECT_NE(wrapped.get(), image.get());
  EXPECT_EQ(wrapped->imageSource(), OdGiRasterImage::kFromFile);
  EXPECT_EQ(OdGiRasterImageParam::cast(wrapped.get())->supportedParams(), 1u);
  EXPECT_EQ(image->imageSource(), OdGiRasterImage::kUndefinedSource);

  OdGiRasterImagePtr named = image->changeImageSource(OdGiRasterImage::kFromFile, u"a.png");
  EXPECT_EQ(named->sourceFileName(), OdString(u"a.png"));
  EXPECT_EQ(OdGiRasterImageParam::cast(named.get())->supportedParams(), 5u);
  EXPECT_EQ(named->pixelWidth(), 4u);

  // An image that can take the source is changed in place.
  OdSmartPtr<ParamImage> settable = OdRxObjectImpl<ParamImage>::createObject(OdUInt32(1));
  OdGiRasterImagePtr inPlace = settable->changeImageSource(OdGiRasterImage::kFromDwg);
  EXPECT_EQ(inPlace.get(), settable.get());
  EXPECT_EQ(settable->m_source, OdGiRasterImage::kFromDwg);
  // ... but not with a file name it cannot take.
  OdGiRasterImagePtr withName = settable->changeImageSource(OdGiRasterImage::kFromDwg, u"b.png");
  EXPECT_NE(withName.get(), settable.get());
  EXPECT_EQ(withName->sourceFileName(), OdString(u"b.png"));
  EXPECT_EQ(OdGiRasterImageParam::cast(withName.get())->supportedParams(), 5u);
  // Same source and same name: the image itself.
  settable->m_fileName = OdString(u"b.png");
  EXPECT_EQ(settable->changeImageSource(OdGiRasterImage::kFromDwg, u"b.png").get(), settable.get());

  // A source wrapper over an image supporting transparency reports both.
  OdSmartPtr<ParamImage> transparent = OdRxObjectImpl<ParamImage>::createObject(OdUInt32(2));
  OdGiRasterImagePtr both = transparent->changeImageSource(OdGiRasterImage::kFromRender);
  EXPECT_EQ(OdGiRasterImageParam::cast(both.get())->supportedParams(), 3u);
  // The wrapper forwards the other setters to the wrapped image.
  OdGiRasterImageParam::cast(both.get())->setTransparencyMode(OdGiRasterImage::kTransparency8Bit);
  EXPECT_EQ(transparent->m_mode, OdGiRasterImage::kTransparency8Bit);
  EXPECT_EQ(both->transparencyMode(), OdGiRasterImage::kTransparency8Bit);
}

TEST_F(GiRasterImages, WrappersClone) {
  OdSmartPtr<MemoryImage> image = OdRxObjectImpl<MemoryImage>::createObject(6, 6, 8);
  OdGiRasterImagePtr part = image->crop(1, 2, 3, 3);
  OdRxObjectPtr copy = part->clone();
  OdGiRasterImagePtr copied(copy);
  EXPECT_EQ(copied->pixelWidth(), 3u);
  OdUInt8 a[3], b[3];
  part->scanLines(a, 0, 1);
  copied->scanLines(b, 0, 1);
  EXPECT_TRUE(std::equal(a, a + 3, b));
  EXPECT_NE(static_cast<const OdGiRasterImageWrapperItl*>(copied.get())->wrappedImage(), image.get());

  OdGiRasterImagePtr named = image->changeImageSource(OdGiRasterImage::kFromFile, u"c.png");
  OdGiRasterImagePtr namedCopy(named->clone());
  EXPECT_EQ(namedCopy->sourceFileName(), OdString(u"c.png"));
  EXPECT_EQ(namedCopy->imageSource(), OdGiRasterImage::kFromFile);

  // A wrapped image that cannot be cloned makes the clone fail.
  OdSmartPtr<ParamImage> plain = OdRxObjectImpl<ParamImage>::createObject(OdUInt32(0));
  OdGiRasterImagePtr wrapper = plain->changeImageSource(OdGiRasterImage::kFromFile);
  EXPECT_NE(odTestErrorCode([&] { wrapper->clone(); }), eOk);
}

TEST_F(GiRasterImages, ConvertWithoutExtension) {
  OdSmartPtr<MemoryImage> image = OdRxObjectImpl<MemoryImage>::createObject(2, 2, 8);
  // Without a runtime the conversion cannot load its module.
  if (!::odrxDynamicLinker()) {
    EXPECT_NE(odTestErrorCode([&] { image->convert(false); }), eOk);
  }
}

TEST(GiRasterHelpers, ScanLineSizesAndMasks) {
  EXPECT_EQ(odGiDwordAlignedScanLineSize(5, 1), 4u);
  EXPECT_EQ(odGiDwordAlignedScanLineSize(33, 1), 8u);
  EXPECT_EQ(odGiDwordAlignedScanLineSize(0, 24), 0u);
  EXPECT_EQ(odGiDwordAlignedScanLineSize(3, 24), 12u);
  EXPECT_EQ(odGiBitMask(8, 16), 0x00FF0000u);
  EXPECT_EQ(odGiBitMask(0, 5), 0u);
  EXPECT_EQ(odGiBitMask(32, 0), 0xFFFFFFFFu);
  EXPECT_EQ(odGiBitMask(40, 8), 0xFFFFFF00u);
  EXPECT_EQ(odGiBitMask(0x105, 0), 0x1Fu);  // the low byte of the count
}
}  // namespace

namespace {
// The conversion extension of the test module: hands back a crop of the image
// and records the arguments.
class TestConverter : public OdRasterConvertPE {
public:
  OdGiRasterImagePtr convertImage(const OdGiRasterImage* image, bool, double brightness, double, double fade,
                                  OdUInt32 background, bool, bool, bool, const OdGiRasterImage*, bool) override {
    lastBrightness = brightness;
    lastFade = fade;
    lastBackground = background;
    return image->crop(0, 0, 1, 1);
  }
  double lastBrightness = 0.0;
  double lastFade = -1.0;
  OdUInt32 lastBackground = 0;
};

OdStaticRxObject<TestConverter> g_converter;

class RasterProcessorModule : public OdRxModule {
public:
  void initializeModule() override {
    OdGiRasterImage::desc()->addProtocolExtension(OdRasterConvertPE::desc(), &g_converter);
  }
  void uninitializeModule() override { OdGiRasterImage::desc()->removeProtocolExtension(OdRasterConvertPE::desc()); }
};

const STATIC_MODULE_DESC g_modules[] = {{u"RasterProcessor", &OdRxStaticModule<RasterProcessorModule>::createModule},
                                        {nullptr, nullptr}};

TEST(GiRasterConvert, ThroughTheRasterProcessorModule) {
  OdStaticRxObject<ExSystemServices> services;
  odgiSupplyRootClasses();
  ASSERT_TRUE(odrxInitRuntime(&services));
  {
    OdTestClassRegistrations classes;
    classes.add<OdGiRasterImage>().add<OdGiRasterImageParam>().add<OdRasterConvertPE>();
    OdSmartPtr<MemoryImage> image = OdRxObjectImpl<MemoryImage>::createObject(4, 4, 8);

    // Without the module: the linker's file-not-found error.
    EXPECT_EQ(odTestErrorCode([&] { image->convert(false); }), eFileNotFound);

    odrxRegisterStaticModuleMap(g_modules);
    OdGiRasterImagePtr converted = image->convert(true, 60.0, 50.0, 10.0, 0x123456);
    ASSERT_FALSE(converted.isNull());
    EXPECT_EQ(converted->pixelWidth(), 1u);
    EXPECT_EQ(g_converter.lastBrightness, 60.0);
    EXPECT_EQ(g_converter.lastFade, 10.0);
    EXPECT_EQ(g_converter.lastBackground, 0x123456u);
    // The module stays loaded, unreferenced.
    OdRxModulePtr module = odrxDynamicLinker()->getModule(OdString(u"RasterProcessor"));
    ASSERT_FALSE(module.isNull());
    module.release();

    // A loaded module without the extension: not that kind of class.
    OdGiRasterImage::desc()->removeProtocolExtension(OdRasterConvertPE::desc());
    EXPECT_EQ(odTestErrorCode([&] { image->convert(false); }), eNotThatKindOfClass);
    OdGiRasterImage::desc()->addProtocolExtension(OdRasterConvertPE::desc(), &g_converter);
    converted.release();
    image.release();
    odrxDynamicLinker()->unloadModule(OdString(u"RasterProcessor"));
  }
  odrxRegisterStaticModuleMap(nullptr);
  odrxUninitRuntime();
}
}  // namespace

namespace {
class TestRasterServices : public OdRxRasterServices {
public:
  void initializeModule() override {}
  void uninitializeModule() override {}
  OdRasterTypeArray getRasterImageTypes() const override {
    OdRasterTypeArray types;
    types.append(2);
    types.append(13);
    return types;
  }
};

TEST(GiRasterServices, SupportedTypesComeFromTheList) {
  OdTestClassRegistrations classes;
  classes.add<OdRxModule>().add<OdRxRasterServices>();
  OdRxStaticModule<TestRasterServices> services(OdString(u"RxRasterServices"));
  EXPECT_TRUE(services.isRasterImageTypeSupported(13));
  EXPECT_TRUE(services.isRasterImageTypeSupported(2));
  EXPECT_FALSE(services.isRasterImageTypeSupported(3));
  EXPECT_EQ(services.isA(), OdRxRasterServices::desc());
  EXPECT_FALSE(OdRxModule::cast(&services).isNull());
}
}  // namespace
