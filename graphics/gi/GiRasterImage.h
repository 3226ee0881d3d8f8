// Raster images of the graphics interface.
//
// Images move through the SDK as OdGiRasterImage objects (loaded files, image
// entities, images made by raster devices). OdGiRasterImageParam adds the
// settable image source, transparency mode and file name. Light wrappers show
// a rectangle of an image or make it report another source or file name; they
// hold a reference to the wrapped image and never copy pixels unless asked to.
#pragma once

#include "sdk/runtime/base/OdArray.h"
#include "sdk/runtime/base/OdString.h"
#include "sdk/runtime/rx/RxClass.h"
#include "sdk/runtime/rx/RxModule.h"
#include "sdk/runtime/base/RxObject.h"

class OdGiRasterImage;
typedef OdSmartPtr<OdGiRasterImage> OdGiRasterImagePtr;

// Layout of one pixel: offset and bit count of each channel, and the pixel
// size in bits (32-bit BGRA is 16, 8, 8, 8, 0, 8, 24, 8, 32).
struct OdGiRasterPixelFormat {
  OdUInt8 redOffset = 0;
  OdUInt8 numRedBits = 0;
  OdUInt8 greenOffset = 0;
  OdUInt8 numGreenBits = 0;
  OdUInt8 blueOffset = 0;
  OdUInt8 numBlueBits = 0;
  OdUInt8 alphaOffset = 0;
  OdUInt8 numAlphaBits = 0;
  OdUInt8 bitsPerPixel = 0;

  bool operator==(const OdGiRasterPixelFormat& other) const {
    return redOffset == other.redOffset && numRedBits == other.numRedBits && greenOffset == other.greenOffset &&
           numGreenBits == other.numGreenBits && blueOffset == other.blueOffset && numBlueBits == other.numBlueBits &&
           alphaOffset == other.alphaOffset && numAlphaBits == other.numAlphaBits && bitsPerPixel == other.bitsPerPixel;
  }
  bool operator!=(const OdGiRasterPixelFormat& other) const { return !(*this == other); }
};

class OdGiRasterImage : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdGiRasterImage);

  typedef OdGiRasterPixelFormat PixelFormatInfo;

  // Units of the default resolution.
  enum Units {
    kNone = 0,
    kMillimeter,
    kCentimeter,
    kMeter,
    kKilometer,
    kInch,
    kFoot,
    kYard,
    kMile,
    kMicroinches,
    kMils,
    kAngstroms,
    kNanometers,
    kMicrons,
    kDecimeters,
    kDekameters,
    kHectometers,
    kGigameters,
    kAstronomical,
    kLightYears,
    kParsecs
  };

  // Where the image comes from; the codes are only carried by the runtime.
  enum ImageSource {
    kUndefinedSource = -1,
    kFromDwg = 0,
    kFromOleObject = 1,
    kFromRender = 2,
    kFromUnderlay = 10,
    kFromImageBGRA32 = 11,
    kFromPdfUnderlay = 20,
    kFromDwfUnderlay = 21,
    kFromDgnUnderlay = 22,
    kFromFile = 100
  };

  // How transparency is treated; the codes are only carried by the runtime.
  enum TransparencyMode { kTransparencyDef = -1, kTransparencyOff = 0, kTransparency1Bit = 1, kTransparency8Bit = 2 };

  // Operations after those of OdRxObject, in this order.
  virtual OdUInt32 pixelWidth() const = 0;
  virtual OdUInt32 pixelHeight() const = 0;
  // Default: units kNone, both resolutions 0.
  virtual Units defaultResolution(double& xPelsPerUnit, double& yPelsPerUnit) const;
  virtual OdUInt32 colorDepth() const = 0;
  virtual OdUInt32 numColors() const = 0;
  // Transparent palette index; default -1 (none).
  virtual int transparentColor() const;
  // Colour (0x00BBGGRR) of a palette entry.
  virtual OdUInt32 color(OdUInt32 colorIndex) const = 0;
  virtual OdUInt32 paletteDataSize() const = 0;
  virtual void paletteData(OdUInt8* bytes) const = 0;
  // Default: ceil(pixelWidth x colorDepth / 8) rounded up to a multiple of
  // scanLinesAlignment.
  virtual OdUInt32 scanLineSize() const;
  // Copies numLines lines starting at firstLine into the buffer.
  virtual void scanLines(OdUInt8* buffer, OdUInt32 firstLine, OdUInt32 numLines = 1) const = 0;
  // Direct read address of all scan lines, or null.
  virtual const OdUInt8* scanLinesAddress() const = 0;
  virtual PixelFormatInfo pixelFormat() const = 0;
  virtual OdUInt32 scanLinesAlignment() const = 0;
  // Default -1 (not set).
  virtual ImageSource imageSource() const;
  // Default: empty.
  virtual OdString sourceFileName() const;
  // Default -1 (not set).
  virtual TransparencyMode transparencyMode() const;
  // Image of a rectangle; the default wraps this image (no pixels copied).
  virtual OdGiRasterImagePtr crop(OdUInt32 x, OdUInt32 y, OdUInt32 width, OdUInt32 height) const;
  // Reserved; null for every image (wrappers forward it).
  virtual void* imp() const;

  // This image when it already reports the source (and file name, when one is
  // given); else the image itself changed in place when it can be; else a
  // wrapper reporting them.
  OdGiRasterImagePtr changeImageSource(ImageSource source, const OdChar* fileName = nullptr);

  // Hands the image to the raster processing module for conversion:
  // brightness, contrast and fade of 50, 50 and 0 leave the image unchanged.
  OdGiRasterImagePtr convert(bool convertPaletteToRGB, double brightness = 50.0, double contrast = 50.0,
                             double fade = 0.0, OdUInt32 backgroundColor = 0, bool flipX = false, bool flipY = false,
                             bool rotate90 = false, const OdGiRasterImage* pDescription = nullptr,
                             bool transparency = false) const;
};

// The settable extension of an image.
class OdGiRasterImageParam : public OdGiRasterImage {
public:
  DV_RX_DECLARE_CLASS(OdGiRasterImageParam);

  // Bits of supportedParams.
  enum ParamType { kImageSource = 1, kTransparencyMode = 2, kSourceFileName = 4 };

  virtual OdUInt32 supportedParams() const = 0;
  virtual void setImageSource(ImageSource source) = 0;
  virtual void setSourceFileName(const OdString& fileName) = 0;
  virtual void setTransparencyMode(TransparencyMode mode) = 0;
};
typedef OdSmartPtr<OdGiRasterImageParam> OdGiRasterImageParamPtr;

// Base of the wrappers: holds one counted reference to the wrapped image and
// forwards every image operation to it.
class OdGiRasterImageWrapperItl : public OdGiRasterImageParam {
public:
  OdGiRasterImageWrapperItl() = default;
  ~OdGiRasterImageWrapperItl() override;

  OdUInt32 pixelWidth() const override;
  OdUInt32 pixelHeight() const override;
  Units defaultResolution(double& xPelsPerUnit, double& yPelsPerUnit) const override;
  OdUInt32 colorDepth() const override;
  OdUInt32 numColors() const override;
  int transparentColor() const override;
  OdUInt32 color(OdUInt32 colorIndex) const override;
  OdUInt32 paletteDataSize() const override;
  void paletteData(OdUInt8* bytes) const override;
  OdUInt32 scanLineSize() const override;
  void scanLines(OdUInt8* buffer, OdUInt32 firstLine, OdUInt32 numLines = 1) const override;
  const OdUInt8* scanLinesAddress() const override;
  PixelFormatInfo pixelFormat() const override;
  OdUInt32 scanLinesAlignment() const override;
  ImageSource imageSource() const override;
  OdString sourceFileName() const override;
  TransparencyMode transparencyMode() const override;
  void* imp() const override;

  // Forwarded to the wrapped image's parameter interface (asked anew on each
  // call); without one the setters do nothing and supportedParams is 0.
  OdUInt32 supportedParams() const override;
  void setImageSource(ImageSource source) override;
  void setSourceFileName(const OdString& fileName) override;
  void setTransparencyMode(TransparencyMode mode) override;

  // Takes a reference to the new image and releases the old one.
  virtual void setWrappedImage(const OdGiRasterImage* image);
  virtual const OdGiRasterImage* wrappedImage() const;

protected:
  // The wrapped image's clone, as an image (OdError_NotThatKindOfClass when the
  // clone is not one).
  OdGiRasterImagePtr cloneWrapped() const;
  OdGiRasterImageParamPtr wrappedParams() const;

  OdGiRasterImagePtr m_pOrig;
};

// Shows the rectangle (x, y, width, height) of the wrapped image.
class OdGiRasterImageCropWrapper : public OdGiRasterImageWrapperItl {
public:
  OdGiRasterImageCropWrapper() = default;

  // Clamps the rectangle to the wrapped image.
  void setCropRect(OdUInt32 x, OdUInt32 y, OdUInt32 width, OdUInt32 height);

  OdUInt32 pixelWidth() const override { return m_width; }
  OdUInt32 pixelHeight() const override { return m_height; }
  OdUInt32 scanLineSize() const override;
  void scanLines(OdUInt8* buffer, OdUInt32 firstLine, OdUInt32 numLines = 1) const override;
  const OdUInt8* scanLinesAddress() const override;
  OdRxObjectPtr clone() const override;

  OdUInt32 cropX() const { return m_x; }
  OdUInt32 cropY() const { return m_y; }

protected:
  OdUInt32 m_x = 0;
  OdUInt32 m_y = 0;
  OdUInt32 m_width = 0;
  OdUInt32 m_height = 0;
};

// Reports its own image source.
class OdGiRasterImageSourceWrapper : public OdGiRasterImageWrapperItl {
public:
  OdGiRasterImageSourceWrapper() = default;

  ImageSource imageSource() const override { return m_source; }
  void setImageSource(ImageSource source) override { m_source = source; }
  // The wrapped image's bits with the image source added.
  OdUInt32 supportedParams() const override;
  OdRxObjectPtr clone() const override;

protected:
  ImageSource m_source = kUndefinedSource;
};

// Reports its own image source and file name.
class OdGiRasterImageSourceWithFileNameWrapper : public OdGiRasterImageSourceWrapper {
public:
  OdGiRasterImageSourceWithFileNameWrapper() = default;

  OdString sourceFileName() const override { return m_fileName; }
  void setSourceFileName(const OdString& fileName) override { m_fileName = fileName; }
  // The wrapped image's bits with the image source and file name added.
  OdUInt32 supportedParams() const override;
  OdRxObjectPtr clone() const override;

protected:
  OdString m_fileName;
};

// Metafile interface of the graphics interface.
class OdGiMetafile : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdGiMetafile);
};

// Conversion protocol extension that the raster processing module registers
// on the image class.
class OdRasterConvertPE : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdRasterConvertPE);

  virtual OdGiRasterImagePtr convertImage(const OdGiRasterImage* image, bool convertPaletteToRGB,
                                          double brightness = 50.0, double contrast = 50.0, double fade = 0.0,
                                          OdUInt32 backgroundColor = 0, bool flipX = false, bool flipY = false,
                                          bool rotate90 = false, const OdGiRasterImage* pDescription = nullptr,
                                          bool transparency = false) = 0;
};
typedef OdSmartPtr<OdRasterConvertPE> OdRasterConvertPEPtr;

// The raster processing module.
class OdRasterProcessingServices : public OdRxModule {
public:
  DV_RX_DECLARE_CLASS(OdRasterProcessingServices);
};

typedef OdArray<OdUInt32> OdRasterTypeArray;

// The raster services module (loading and saving image files).
class OdRxRasterServices : public OdRxModule {
public:
  DV_RX_DECLARE_CLASS(OdRxRasterServices);

  // The image type codes these services handle.
  virtual OdRasterTypeArray getRasterImageTypes() const = 0;
  // True when the code is in getRasterImageTypes.
  bool isRasterImageTypeSupported(OdUInt32 type) const;
};
typedef OdSmartPtr<OdRxRasterServices> OdRxRasterServicesPtr;

// ((width x depth + 31) / 32) x 4: the size of a line padded to 32 bits.
OdUInt32 odGiDwordAlignedScanLineSize(OdUInt32 width, OdUInt32 depth);
// ((1 << count) - 1) << shift for counts 0 to 31, all ones << shift for 32 or
// more; the count is the low byte of its argument.
OdUInt32 odGiBitMask(OdUInt32 count, OdUInt32 shift);
