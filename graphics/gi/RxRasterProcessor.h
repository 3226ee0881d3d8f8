// The raster processing module "RasterProcessor": converts any raster image
// into an in-memory image of a chosen layout, size and palette treatment,
// with brightness, contrast, fade towards a colour, mirroring and alpha
// premultiplication. The module attaches its converter to the raster image
// class as the OdRasterConvertPE protocol extension.
//
// Every read of source rows and palettes is checked against the sizes the
// source reports, and true-colour results always get rows wide enough for the
// 3 or 4 bytes of their pixels.
#pragma once

#include "graphics/gi/GiRasterImage.h"
#include "sdk/runtime/base/OdArray.h"
#include "sdk/runtime/rx/RxModule.h"

// A plain in-memory raster image.
class OdRasterImageImpl : public OdGiRasterImageParam {
public:
  DV_RX_DECLARE_CLASS(OdRasterImageImpl);

  OdUInt32 pixelWidth() const override { return m_width; }
  OdUInt32 pixelHeight() const override { return m_height; }
  OdUInt32 colorDepth() const override { return m_depth; }
  OdUInt32 numColors() const override { return m_paletteEntries; }
  int transparentColor() const override { return -1; }
  // The four palette bytes of the entry, the first in bits 0-7;
  // eNotApplicable beyond the palette.
  OdUInt32 color(OdUInt32 colorIndex) const override;
  OdUInt32 paletteDataSize() const override { return m_palette.size(); }
  void paletteData(OdUInt8* bytes) const override;
  OdUInt32 scanLineSize() const override;
  // eInvalidInput for lines outside the image.
  void scanLines(OdUInt8* buffer, OdUInt32 firstLine, OdUInt32 numLines = 1) const override;
  const OdUInt8* scanLinesAddress() const override { return m_pixels.isEmpty() ? nullptr : m_pixels.getPtr(); }
  PixelFormatInfo pixelFormat() const override { return m_format; }
  OdUInt32 scanLinesAlignment() const override { return m_alignment; }
  ImageSource imageSource() const override { return m_source; }
  OdString sourceFileName() const override { return m_fileName; }
  TransparencyMode transparencyMode() const override { return m_transparency; }
  OdUInt32 supportedParams() const override { return 7; }
  void setImageSource(ImageSource source) override { m_source = source; }
  void setSourceFileName(const OdString& fileName) override { m_fileName = fileName; }
  void setTransparencyMode(TransparencyMode mode) override { m_transparency = mode; }

  OdRxObjectPtr clone() const override;
  // Takes every fact and the pixels of another raster image; eNotApplicable
  // for an object that is not one.
  void copyContentsFrom(const OdRxObject* other) override;

  // Direct set-up by the converter.
  OdUInt32 m_width = 0;
  OdUInt32 m_height = 0;
  OdArray<OdUInt8> m_palette;
  OdUInt32 m_paletteEntries = 0;
  OdUInt32 m_depth = 0;
  OdUInt32 m_alignment = 0;
  OdArray<OdUInt8> m_pixels;
  PixelFormatInfo m_format;
  ImageSource m_source = ImageSource(-1);
  OdString m_fileName;
  TransparencyMode m_transparency = kTransparencyDef;
};
typedef OdSmartPtr<OdRasterImageImpl> OdRasterImageImplPtr;

class OdRasterConvertPEImpl : public OdRasterConvertPE {
public:
  DV_RX_DECLARE_CLASS(OdRasterConvertPEImpl);

  // fadeColor has red in bits 0-7; premultiplyAlpha is the last argument.
  // Null for a null source; eNotImplementedYet for a rotation, an unknown
  // layout or a source of no readable class.
  OdGiRasterImagePtr convertImage(const OdGiRasterImage* image, bool convertToTrueColor, double brightness = 50.0,
                                  double contrast = 50.0, double fade = 0.0, OdUInt32 fadeColor = 0, bool flipX = false,
                                  bool flipY = false, bool rotate = false, const OdGiRasterImage* formatImage = nullptr,
                                  bool premultiplyAlpha = false) override;

  // The process-wide tone-table mode (1: the alternative table).
  static void setToneTableMode(OdInt32 mode);
  static OdInt32 toneTableMode();
};

// The 256-entry brightness and contrast table of a mode.
void odRasterBuildToneTable(OdUInt8 table[256], double brightness, double contrast, OdInt32 mode);

class OdRasterProcessingServicesImpl : public OdRasterProcessingServices {
public:
  // Registers "OdRasterConvertPEImpl" and attaches one instance to the raster
  // image class; the reverse on uninitialisation.
  void initializeModule() override;
  void uninitializeModule() override;

private:
  OdRxObjectPtr m_converter;
};

// The entry of the static module map for "RasterProcessor".
OdRxModule* odRasterProcessorModuleEntry(const OdString& moduleName);
