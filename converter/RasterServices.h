// The raster services module of the host ("RxRasterServices"): loads image files
// and streams into OdExGiRasterImage objects and saves any OdGiRasterImage, with
// FreeImage for decoding and encoding, its own reader and writer for BMP files,
// and TIFF images turned upright from their EXIF orientation.
#pragma once

#include "graphics/gi/GiRasterImage.h"
#include "sdk/runtime/streams/OdStreamBuf.h"
#include "converter/RasterImage.h"

// Four-character codes: the first character in the low byte, three-letter codes
// end with a blank.
constexpr OdUInt32 rasterCode(const char (&text)[5]) {
  return static_cast<OdUInt32>(static_cast<unsigned char>(text[0])) |
         (static_cast<OdUInt32>(static_cast<unsigned char>(text[1])) << 8) |
         (static_cast<OdUInt32>(static_cast<unsigned char>(text[2])) << 16) |
         (static_cast<OdUInt32>(static_cast<unsigned char>(text[3])) << 24);
}

namespace RasterType {
constexpr OdUInt32 kBmp = rasterCode("BMP "), kJpeg = rasterCode("JPEG"), kPng = rasterCode("PNG "),
                   kTiff = rasterCode("TIFF"), kGif = rasterCode("GIF "), kTga = rasterCode("TGA ");
}
namespace RasterOption {
constexpr OdUInt32 kFormat = rasterCode("FMT "), kNoTransform = rasterCode("NTFR"),
                   kTiffCompression = rasterCode("TCMP"), kJpegQuality = rasterCode("JQTY"),
                   kRescale = rasterCode("RSCL"), kWidth = rasterCode("WDTH"), kHeight = rasterCode("HGHT"),
                   kDither = rasterCode("DITH"), kTransparentColor = rasterCode("TCLR"), kColorTo8 = rasterCode("CTO8"),
                   kWuQuantizer = rasterCode("WUCQ"), kNeuQuantizer = rasterCode("NNQ ");
}

// Largest image the module reads or makes (pixels).
constexpr OdUInt64 kMaxRasterPixels = 1ull << 28;

class ExRasterModule : public OdRxRasterServices {
public:
  ExRasterModule() = default;

  void initializeModule() override { startModule(); }
  void uninitializeModule() override { stopModule(); }
  OdRasterTypeArray getRasterImageTypes() const override { return supportedTypes(); }

  void startModule();
  void stopModule();

  // Options: (key, value) pairs of 32-bit codes ended by a key of 0; may be null.
  OdGiRasterImagePtr loadImageFromStream(OdStreamBuf* stream, const OdUInt32* options = nullptr);
  OdGiRasterImagePtr loadImageFromFile(const OdString& fileName, const OdUInt32* options = nullptr);
  bool saveImageAs(const OdGiRasterImage* image, const OdString& fileName, OdUInt32 type,
                   const OdUInt32* options = nullptr);
  bool saveImage(const OdGiRasterImage* image, const OdString& fileName, const OdUInt32* options = nullptr);
  bool convertImageStream(OdStreamBuf* input, OdStreamBuf* output, OdUInt32 type, const OdUInt32* options = nullptr);
  bool saveImageToStream(const OdGiRasterImage* image, OdUInt32 type, OdStreamBuf* stream,
                         const OdUInt32* options = nullptr);
  OdRasterTypeArray supportedTypes() const;
  bool isTypeSupported(OdUInt32 type) const;
  // Default extension (".png"); the filter text receives "Description (*.ext;...)".
  OdString typeExtension(OdUInt32 type, OdString* filter = nullptr) const;
  // -1 when unknown.
  OdInt32 typeFromFileName(const OdString& fileName) const;
  OdInt32 typeOfStream(OdStreamBuf* stream) const;
  OdInt32 typeOfFile(const OdString& fileName) const;

  // The module's own BMP reader, on a stream just behind the "BM" signature. Null
  // for a malformed or unsupported file.
  OdGiRasterImagePtr readBmp(OdStreamBuf* stream);
  // The module's own BMP writer.
  void writeBmp(const OdGiRasterImage* image, OdStreamBuf* stream) const;
};

// FreeImage format <-> type code (-1 / FIF_UNKNOWN when there is none).
OdInt32 rasterTypeOfFormat(int format);
int rasterFormatOfType(OdUInt32 type);
// FreeImage save flags of a type and options.
int rasterSaveFlags(OdUInt32 type, const OdUInt32* options);

// Creates the module object of the static module map.
OdRxModule* createRasterServicesModule(const OdString& name);
