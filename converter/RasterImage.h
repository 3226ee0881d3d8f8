// The image object the raster services return: a self-contained raster image in
// memory (size, resolution, depth, palette, rows), and a view of any image with
// its red and blue channels exchanged, used when saving red-first images.
#pragma once

#include <FreeImage.h>

#include <vector>

#include "graphics/gi/GiRasterImage.h"
#include "sdk/runtime/base/RxObject.h"

class OdExGiRasterImage : public OdGiRasterImageParam {
public:
  OdExGiRasterImage() = default;

  // A new image holding a copy of this one's fields (the module reference included).
  OdSmartPtr<OdExGiRasterImage> cloneImage() const;
  void copyFrom(const OdExGiRasterImage& other);

  OdUInt32 pixelWidth() const override { return m_width; }
  OdUInt32 pixelHeight() const override { return m_height; }
  Units defaultResolution(double& xPelsPerUnit, double& yPelsPerUnit) const override;
  OdUInt32 colorDepth() const override { return m_depth; }
  OdUInt32 numColors() const override { return static_cast<OdUInt32>((m_palette.size() + 3) / 4); }
  int transparentColor() const override { return m_transparentIndex; }
  // Entry as a colour reference (red in the low byte); OdError_InvalidIndex when
  // the entry does not lie wholly inside the palette.
  OdUInt32 color(OdUInt32 colorIndex) const override;
  OdUInt32 paletteDataSize() const override { return static_cast<OdUInt32>(m_palette.size()); }
  void paletteData(OdUInt8* bytes) const override;
  OdUInt32 scanLineSize() const override;
  // OdError_InvalidIndex when the rows asked for are not all in the image.
  void scanLines(OdUInt8* buffer, OdUInt32 firstLine, OdUInt32 numLines = 1) const override;
  const OdUInt8* scanLinesAddress() const override { return m_pixels.empty() ? nullptr : m_pixels.data(); }
  PixelFormatInfo pixelFormat() const override;
  OdUInt32 scanLinesAlignment() const override { return 4; }
  ImageSource imageSource() const override { return m_source; }
  OdString sourceFileName() const override { return m_fileName; }
  TransparencyMode transparencyMode() const override { return m_transparency; }
  OdUInt32 supportedParams() const override { return 7; }
  void setImageSource(ImageSource source) override { m_source = source; }
  void setSourceFileName(const OdString& fileName) override { m_fileName = fileName; }
  void setTransparencyMode(TransparencyMode mode) override { m_transparency = mode; }

  // Fills the image from a FreeImage bitmap: 16-bit, float and CMYK bitmaps are
  // converted to 8 bits per channel first. False when the bitmap cannot be taken.
  bool setFromBitmap(FIBITMAP* bitmap);

  OdUInt32 m_width = 0;
  OdUInt32 m_height = 0;
  OdUInt16 m_depth = 0;
  double m_xResolution = 0.0;
  double m_yResolution = 0.0;
  Units m_unit = kNone;
  std::vector<OdUInt8> m_pixels;   // rows padded to scanLineSize, bottom row first
  std::vector<OdUInt8> m_palette;  // blue, green, red, alpha per entry
  ImageSource m_source = kUndefinedSource;
  OdString m_fileName;
  TransparencyMode m_transparency = kTransparencyDef;
  int m_transparentIndex = -1;
  OdRxObjectPtr m_module;  // the raster services module that made the image
};
typedef OdSmartPtr<OdExGiRasterImage> OdExGiRasterImagePtr;

// Row size of an image: ceiling(width x depth / 8) rounded up to 4 bytes, in 64
// bits; 0 when it does not fit 32 bits.
OdUInt64 rasterRowSize(OdUInt64 width, OdUInt64 depth);

// Presents an image with red and blue exchanged. It holds no reference: it lives
// only while its caller holds the underlying image.
class OdGiSwappedRBImage : public OdGiRasterImageParam {
public:
  explicit OdGiSwappedRBImage(const OdGiRasterImage* image = nullptr) : m_image(image) {}

  OdUInt32 pixelWidth() const override { return m_image->pixelWidth(); }
  OdUInt32 pixelHeight() const override { return m_image->pixelHeight(); }
  Units defaultResolution(double& x, double& y) const override { return m_image->defaultResolution(x, y); }
  OdUInt32 colorDepth() const override { return m_image->colorDepth(); }
  OdUInt32 numColors() const override { return m_image->numColors(); }
  int transparentColor() const override { return m_image->transparentColor(); }
  OdUInt32 color(OdUInt32 colorIndex) const override { return m_image->color(colorIndex); }
  OdUInt32 paletteDataSize() const override { return m_image->numColors() * 4; }
  void paletteData(OdUInt8* bytes) const override;
  OdUInt32 scanLineSize() const override { return m_image->scanLineSize(); }
  void scanLines(OdUInt8* buffer, OdUInt32 firstLine, OdUInt32 numLines = 1) const override;
  const OdUInt8* scanLinesAddress() const override;
  PixelFormatInfo pixelFormat() const override;
  OdUInt32 scanLinesAlignment() const override { return m_image->scanLinesAlignment(); }
  ImageSource imageSource() const override { return m_image->imageSource(); }
  OdString sourceFileName() const override { return m_image->sourceFileName(); }
  TransparencyMode transparencyMode() const override { return m_image->transparencyMode(); }
  OdUInt32 supportedParams() const override { return 0; }
  void setImageSource(ImageSource) override {}
  void setSourceFileName(const OdString&) override {}
  void setTransparencyMode(TransparencyMode) override {}

private:
  const OdGiRasterImage* m_image;
};
