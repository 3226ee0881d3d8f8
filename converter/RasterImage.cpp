#include "converter/RasterImage.h"

#include <cstring>

#include "converter/RasterBitmap.h"
#include "sdk/runtime/base/OdError.h"

OdUInt64 rasterRowSize(OdUInt64 width, OdUInt64 depth) {
  if (width > 0xFFFFFFFFull || depth > 64) return 0;
  OdUInt64 bytes = (width * depth + 7) / 8;
  OdUInt64 row = (bytes + 3) / 4 * 4;
  return row > 0xFFFFFFFFull ? 0 : row;
}

OdSmartPtr<OdExGiRasterImage> OdExGiRasterImage::cloneImage() const {
  OdSmartPtr<OdExGiRasterImage> copy = OdRxObjectImpl<OdExGiRasterImage>::createObject();
  copy->copyFrom(*this);
  return copy;
}

void OdExGiRasterImage::copyFrom(const OdExGiRasterImage& other) {
  if (&other == this) return;
  m_width = other.m_width;
  m_height = other.m_height;
  m_depth = other.m_depth;
  m_xResolution = other.m_xResolution;
  m_yResolution = other.m_yResolution;
  m_unit = other.m_unit;
  m_pixels = other.m_pixels;
  m_palette = other.m_palette;
  m_source = other.m_source;
  m_fileName = other.m_fileName;
  m_transparency = other.m_transparency;
  m_transparentIndex = other.m_transparentIndex;
  m_module = other.m_module;
}

OdGiRasterImage::Units OdExGiRasterImage::defaultResolution(double& xPelsPerUnit, double& yPelsPerUnit) const {
  xPelsPerUnit = m_xResolution;
  yPelsPerUnit = m_yResolution;
  return m_unit;
}

OdUInt32 OdExGiRasterImage::color(OdUInt32 colorIndex) const {
  OdUInt64 end = (static_cast<OdUInt64>(colorIndex) + 1) * 4;
  if (end > m_palette.size()) throw OdError_InvalidIndex();
  const OdUInt8* e = m_palette.data() + static_cast<size_t>(colorIndex) * 4;
  return static_cast<OdUInt32>(e[2]) | (static_cast<OdUInt32>(e[1]) << 8) | (static_cast<OdUInt32>(e[0]) << 16) |
         (static_cast<OdUInt32>(e[3]) << 24);
}

void OdExGiRasterImage::paletteData(OdUInt8* bytes) const {
  if (bytes && !m_palette.empty()) std::memcpy(bytes, m_palette.data(), m_palette.size());
}

OdUInt32 OdExGiRasterImage::scanLineSize() const {
  return static_cast<OdUInt32>(rasterRowSize(m_width, m_depth));
}

void OdExGiRasterImage::scanLines(OdUInt8* buffer, OdUInt32 firstLine, OdUInt32 numLines) const {
  OdUInt64 row = scanLineSize();
  OdUInt64 start = static_cast<OdUInt64>(firstLine) * row;
  OdUInt64 count = static_cast<OdUInt64>(numLines) * row;
  if (start + count > m_pixels.size()) throw OdError_InvalidIndex();
  if (buffer && count) std::memcpy(buffer, m_pixels.data() + start, static_cast<size_t>(count));
}

OdGiRasterImage::PixelFormatInfo OdExGiRasterImage::pixelFormat() const {
  PixelFormatInfo f;
  auto set = [&f](OdUInt8 r, OdUInt8 g, OdUInt8 b, OdUInt8 a, OdUInt8 alphaBits, OdUInt8 bits, OdUInt8 bpp) {
    f.redOffset = r;
    f.numRedBits = bits;
    f.greenOffset = g;
    f.numGreenBits = bits;
    f.blueOffset = b;
    f.numBlueBits = bits;
    f.alphaOffset = a;
    f.numAlphaBits = alphaBits;
    f.bitsPerPixel = bpp;
  };
  if (!m_palette.empty())
    set(16, 8, 0, 24, 8, 8, 32);
  else if (m_depth == 16)
    set(10, 5, 0, 0, 0, 5, 16);
  else if (m_depth == 24)
    set(16, 8, 0, 0, 0, 8, 24);
  else if (m_depth == 32)
    set(16, 8, 0, 24, 8, 8, 32);
  return f;
}

bool OdExGiRasterImage::setFromBitmap(FIBITMAP* source) {
  if (!source || !FreeImage_HasPixels(source)) return false;
  FIBITMAP* converted = nullptr;
  FIBITMAP* bitmap = source;
  if (NeedsStandardConversion(source)) {
    converted = MakeDisplayBitmap(source);
    if (!converted) return false;
    bitmap = converted;
  }
  m_unit = kMeter;
  m_xResolution = FreeImage_GetDotsPerMeterX(bitmap);
  m_yResolution = FreeImage_GetDotsPerMeterY(bitmap);
  m_width = FreeImage_GetWidth(bitmap);
  m_height = FreeImage_GetHeight(bitmap);
  m_depth = static_cast<OdUInt16>(FreeImage_GetBPP(bitmap));
  m_transparency = m_depth < 32 ? kTransparencyDef : kTransparency8Bit;
  unsigned entries = FreeImage_GetColorsUsed(bitmap);
  m_palette.clear();
  m_transparentIndex = -1;
  if (entries > 0 && FreeImage_GetPalette(bitmap)) {
    m_palette.resize(static_cast<size_t>(entries) * 4);
    std::memcpy(m_palette.data(), FreeImage_GetPalette(bitmap), m_palette.size());
    m_transparentIndex = FreeImage_GetTransparentIndex(bitmap);
  }
  size_t pitch = FreeImage_GetPitch(bitmap);
  m_pixels.assign(pitch * m_height, 0);
  for (unsigned y = 0; y < m_height; ++y)
    std::memcpy(m_pixels.data() + pitch * y, FreeImage_GetScanLine(bitmap, static_cast<int>(y)), pitch);
  if (converted) FreeImage_Unload(converted);
  return true;
}

void OdGiSwappedRBImage::paletteData(OdUInt8* bytes) const {
  OdUInt32 n = m_image->numColors();
  for (OdUInt32 i = 0; i < n; ++i) {
    OdUInt32 c = m_image->color(i);
    bytes[i * 4 + 0] = static_cast<OdUInt8>((c >> 16) & 0xFF);
    bytes[i * 4 + 1] = static_cast<OdUInt8>((c >> 8) & 0xFF);
    bytes[i * 4 + 2] = static_cast<OdUInt8>(c & 0xFF);
    bytes[i * 4 + 3] = 0;
  }
}

const OdUInt8* OdGiSwappedRBImage::scanLinesAddress() const {
  return m_image->colorDepth() > 8 ? nullptr : m_image->scanLinesAddress();
}

void OdGiSwappedRBImage::scanLines(OdUInt8* buffer, OdUInt32 firstLine, OdUInt32 numLines) const {
  OdUInt32 depth = m_image->colorDepth();
  if (depth <= 8) {
    m_image->scanLines(buffer, firstLine, numLines);
    return;
  }
  OdUInt32 row = m_image->scanLineSize();
  PixelFormatInfo f = m_image->pixelFormat();
  OdUInt32 step = depth / 8;
  OdUInt32 red = f.redOffset / 8, blue = f.blueOffset / 8;
  OdUInt32 width = m_image->pixelWidth();
  std::vector<OdUInt8> line(row);
  for (OdUInt32 i = 0; i < numLines; ++i) {
    m_image->scanLines(line.data(), firstLine + i, 1);
    OdUInt8* out = buffer + static_cast<size_t>(i) * row;
    std::memcpy(out, line.data(), row);
    for (OdUInt32 x = 0; x < width && (x + 1) * step <= row; ++x) {
      if (red < step && blue < step) {
        out[x * step + red] = line[x * step + blue];
        out[x * step + blue] = line[x * step + red];
      }
    }
  }
}

OdGiRasterImage::PixelFormatInfo OdGiSwappedRBImage::pixelFormat() const {
  PixelFormatInfo in = m_image->pixelFormat();
  PixelFormatInfo out;
  auto set = [&out](OdUInt8 r, OdUInt8 b, OdUInt8 a, OdUInt8 alphaBits, OdUInt8 bpp) {
    out.redOffset = r;
    out.numRedBits = 8;
    out.greenOffset = 8;
    out.numGreenBits = 8;
    out.blueOffset = b;
    out.numBlueBits = 8;
    out.alphaOffset = a;
    out.numAlphaBits = alphaBits;
    out.bitsPerPixel = bpp;
  };
  bool eights = in.numRedBits == 8 && in.numGreenBits == 8 && in.numBlueBits == 8 && in.greenOffset == 8;
  if (eights && in.bitsPerPixel == 24 && in.redOffset == 0 && in.blueOffset == 16)
    set(16, 0, 0, 0, 24);
  else if (eights && in.bitsPerPixel == 32 && in.redOffset == 0 && in.blueOffset == 16 && in.alphaOffset == 24)
    set(16, 0, 24, 8, 32);
  else if (eights && in.bitsPerPixel == 32 && in.redOffset == 16 && in.blueOffset == 0 && in.alphaOffset == 24)
    set(0, 16, 24, 8, 32);
  else if (eights && in.bitsPerPixel == 24 && in.redOffset == 16 && in.blueOffset == 0)
    set(0, 16, 0, 0, 24);
  return out;
}
