#include "graphics/gi/RxRasterProcessor.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#include "sdk/runtime/base/OdError.h"

DV_RX_DEFINE_CLASS(OdRasterImageImpl, OdGiRasterImageParam, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_CLASS(OdRasterConvertPEImpl, OdRasterConvertPE, DV_RX_NEW_OBJECT)

namespace {
std::atomic<OdInt32> g_toneTableMode{0};

// Bytes of a row: ceil(depth * width / 8) rounded up to the alignment.
size_t rowBytes(OdUInt32 depth, OdUInt32 width, OdUInt32 alignment) {
  if (width == 0) return 0;
  size_t bytes = (size_t(depth) * width + 7) / 8;
  if (alignment > 1) bytes = (bytes + alignment - 1) / alignment * alignment;
  return bytes;
}

// The byte-order kind of a layout: 1 RGB, 2 BGR, 3 RGBA, 4 BGRA, 0 other.
int layoutKind(const OdGiRasterPixelFormat& f) {
  if (f.numRedBits != 8 || f.numGreenBits != 8 || f.numBlueBits != 8 || f.greenOffset != 8) return 0;
  const bool rgb = f.redOffset == 0 && f.blueOffset == 16;
  const bool bgr = f.redOffset == 16 && f.blueOffset == 0;
  if (f.bitsPerPixel == 24) return rgb ? 1 : bgr ? 2 : 0;
  if (f.bitsPerPixel == 32 && f.alphaOffset == 24 && f.numAlphaBits == 8) return rgb ? 3 : bgr ? 4 : 0;
  return 0;
}

bool hasAlpha(int kind) {
  return kind == 3 || kind == 4;
}

bool isNear(double a, double b) {
  return std::fabs(a - b) <= 1e-10;
}

struct Pixel {
  int r = 0, g = 0, b = 0, a = 255;
};

enum SourceClass { kPaletteClass, kBgr24, kBgra32, kRgb24, kRgba32 };

double clamp255(double x) {
  return std::min(255.0, std::max(0.0, x));
}

int roundHalfUp(double x) {
  const double f = std::floor(x);
  return int(f) + ((x - f) >= 0.5 ? 1 : 0);
}

// How palette entries of a source are read.
enum PaletteRead {
  kEntriesBgrx,     // blue, green, red, unused; alpha 255
  kEntriesByLayout  // by the kind of the source layout, alpha from byte 3
};

class SourceReader {
public:
  SourceReader(const OdGiRasterImage& image, SourceClass cls, int kind)
      : m_image(image), m_class(cls), m_kind(kind), m_depth(image.colorDepth()), m_width(image.pixelWidth()) {
    const size_t needed = rowBytes(m_depth, m_width, 1);
    const size_t reported = image.scanLineSize();
    if (reported < needed) throw OdError(eInvalidInput);
    m_row.assign(reported, 0);
    m_palette.assign(image.paletteDataSize(), 0);
    if (!m_palette.empty()) image.paletteData(m_palette.data());
    m_transparent = image.transparentColor();
  }

  void loadRow(OdUInt32 y) {
    if (!m_row.empty()) m_image.scanLines(m_row.data(), y, 1);
  }

  OdUInt32 index(OdUInt32 x) const {
    if (m_depth == 8) return m_row[x];
    const size_t bit = size_t(x) * m_depth;
    const unsigned shift = unsigned(8 - m_depth - bit % 8);
    return (m_row[bit / 8] >> shift) & ((1u << m_depth) - 1);
  }

  Pixel pixel(OdUInt32 x, PaletteRead mode) const {
    Pixel p;
    const OdUInt8* s;
    switch (m_class) {
      case kPaletteClass:
        return entry(index(x), mode);
      case kBgr24:
        s = &m_row[size_t(x) * 3];
        p.b = s[0], p.g = s[1], p.r = s[2];
        break;
      case kBgra32:
        s = &m_row[size_t(x) * 4];
        p.b = s[0], p.g = s[1], p.r = s[2], p.a = s[3];
        break;
      case kRgb24:
        s = &m_row[size_t(x) * 3];
        p.r = s[0], p.g = s[1], p.b = s[2];
        break;
      case kRgba32:
        s = &m_row[size_t(x) * 4];
        p.r = s[0], p.g = s[1], p.b = s[2], p.a = s[3];
        break;
    }
    return p;
  }

  // A palette entry; an index beyond the palette reads as opaque black.
  Pixel entry(OdUInt32 i, PaletteRead mode) const {
    Pixel p;
    const size_t at = size_t(i) * 4;
    if (at + 4 > m_palette.size()) return p;
    const OdUInt8* e = &m_palette[at];
    if (mode == kEntriesBgrx) {
      p.b = e[0], p.g = e[1], p.r = e[2];
    } else {
      const bool redFirst = m_kind == 1 || m_kind == 3;
      p.r = redFirst ? e[0] : e[2];
      p.g = e[1];
      p.b = redFirst ? e[2] : e[0];
      p.a = hasAlpha(m_kind) ? e[3] : 255;
    }
    if (int(i) == m_transparent) p.a = 0;
    return p;
  }

  bool is32Bit() const { return m_class == kBgra32 || m_class == kRgba32; }

private:
  const OdGiRasterImage& m_image;
  SourceClass m_class;
  int m_kind;
  OdUInt32 m_depth;
  OdUInt32 m_width;
  std::vector<OdUInt8> m_row;
  std::vector<OdUInt8> m_palette;
  int m_transparent;
};

void writePixel(OdUInt8* row, size_t rowSize, OdUInt32 x, const Pixel& p, int kind) {
  const size_t size = hasAlpha(kind) ? 4 : 3;
  const size_t at = size_t(x) * size;
  if (at + size > rowSize) throw OdError(eInvalidInput);
  OdUInt8* d = row + at;
  const bool redFirst = kind == 1 || kind == 3;
  d[0] = OdUInt8(redFirst ? p.r : p.b);
  d[1] = OdUInt8(p.g);
  d[2] = OdUInt8(redFirst ? p.b : p.r);
  if (size == 4) d[3] = OdUInt8(p.a);
}

void writeIndex(OdUInt8* row, size_t rowSize, OdUInt32 x, OdUInt32 index, OdUInt32 depth) {
  const size_t bit = size_t(x) * depth;
  if ((bit + depth + 7) / 8 > rowSize) throw OdError(eInvalidInput);
  if (depth == 8) {
    row[x] = OdUInt8(index);
    return;
  }
  const unsigned shift = unsigned(8 - depth - bit % 8);
  const unsigned mask = ((1u << depth) - 1) << shift;
  row[bit / 8] = OdUInt8((row[bit / 8] & ~mask) | ((index << shift) & mask));
}

struct Adjust {
  bool on = false;
  bool fading = false;
  double fade = 0;
  int fadeRgb[3] = {0, 0, 0};
  OdUInt8 tone[256];

  void apply(Pixel& p) const {
    if (!on) return;
    p.r = tone[p.r];
    p.g = tone[p.g];
    p.b = tone[p.b];
    if (fading) {
      p.r = roundHalfUp(p.r + (fadeRgb[0] - p.r) * fade / 100.0);
      p.g = roundHalfUp(p.g + (fadeRgb[1] - p.g) * fade / 100.0);
      p.b = roundHalfUp(p.b + (fadeRgb[2] - p.b) * fade / 100.0);
      p.r = std::min(255, std::max(0, p.r));
      p.g = std::min(255, std::max(0, p.g));
      p.b = std::min(255, std::max(0, p.b));
    }
  }
};

void premultiply(Pixel& p) {
  p.r = p.r * p.a / 255;
  p.g = p.g * p.a / 255;
  p.b = p.b * p.a / 255;
}

OdUInt32 nearestEntry(const std::vector<OdUInt32>& colors, const Pixel& p) {
  OdUInt32 best = 0;
  OdUInt32 bestDistance = 0xFFFFFFFFu;
  for (size_t i = 0; i < colors.size(); ++i) {
    const int dr = int(colors[i] & 0xFF) - p.r;
    const int dg = int((colors[i] >> 8) & 0xFF) - p.g;
    const int db = int((colors[i] >> 16) & 0xFF) - p.b;
    const OdUInt32 distance = OdUInt32(30 * dr * dr + 59 * dg * dg + 11 * db * db);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = OdUInt32(i);
      if (distance == 0) break;
    }
  }
  return best;
}

bool isIndexDepth(OdUInt32 depth) {
  return depth == 1 || depth == 2 || depth == 4 || depth == 8;
}
}  // namespace

// ---------------------------------------------------------------------------
// Tone tables

void odRasterBuildToneTable(OdUInt8 table[256], double B, double C, OdInt32 mode) {
  for (int v0 = 0; v0 < 256; ++v0) {
    double v = v0;
    if (mode == 1) {
      if (!isNear(B, 50)) v = std::trunc(clamp255(v + (B - 50) / 50 * 127));
      if (!isNear(C, 50)) {
        const double factor = C > 50 ? std::pow(std::pow(127.0, 0.125) * (C - 50) / 100, 8) + 1 : C / 50;
        v = std::trunc(clamp255((v - 127) * factor + 127));
      }
      table[v0] = OdUInt8(v);
      continue;
    }
    if (!isNear(B, 50)) {
      if (isNear(B, 100))
        v = 255;
      else if (B > 50) {
        if (v0 != 255) {
          v = std::trunc(clamp255(v + (B - 50) / 50 * 127));
          if (v == 255) v = 254;
        }
      } else if (isNear(B, 0))
        v = 0;
      else if (v0 != 255)
        v = std::trunc(clamp255(v - (1 - B / 50) * 200));
    }
    if (!isNear(C, 50)) {
      if (C > 50) {
        double f = C / 50 - 1;
        if (!isNear(C, 100)) f *= f;
        double d = v - 127;
        d = d > 0 ? d + 127 * f : d - 127 * f;
        v = std::trunc(clamp255(d + 127));
      } else {
        const double g = C / 50;
        double f = 1 - g;
        if (!isNear(g, 0)) f *= f;
        double d = v - 127.5;
        if (std::fabs(d) < 127 || isNear(g, 0)) {
          if (d > 0)
            d = std::max(0.0, d - 127.5 * f);
          else if (d < 0)
            d = std::min(0.0, d + 127.5 * f);
        }
        v = std::trunc(clamp255(d + 127.5));
      }
    }
    table[v0] = OdUInt8(v);
  }
}

void OdRasterConvertPEImpl::setToneTableMode(OdInt32 mode) {
  g_toneTableMode.store(mode, std::memory_order_relaxed);
}

OdInt32 OdRasterConvertPEImpl::toneTableMode() {
  return g_toneTableMode.load(std::memory_order_relaxed);
}

// ---------------------------------------------------------------------------
// The conversion

OdGiRasterImagePtr OdRasterConvertPEImpl::convertImage(const OdGiRasterImage* source, bool convertToTrueColor,
                                                       double brightness, double contrast, double fade,
                                                       OdUInt32 fadeColor, bool flipX, bool flipY, bool rotate,
                                                       const OdGiRasterImage* formatImage, bool premultiplyAlpha) {
  if (!source) return OdGiRasterImagePtr();
  const OdUInt32 width = source->pixelWidth();
  const OdUInt32 height = source->pixelHeight();
  const OdUInt32 depth = source->colorDepth();
  const OdUInt32 alignment = source->scanLinesAlignment();
  const OdGiRasterPixelFormat layout = source->pixelFormat();
  OdUInt32 targetWidth = width, targetHeight = height, targetDepth = depth, targetAlignment = alignment;
  OdGiRasterPixelFormat targetLayout = layout;
  const int sourceKind = layoutKind(layout);
  if (!sourceKind) throw OdError(eNotImplementedYet);
  int outKind = sourceKind;
  if (formatImage) {
    targetWidth = formatImage->pixelWidth();
    targetHeight = formatImage->pixelHeight();
    targetLayout = formatImage->pixelFormat();
    targetDepth = formatImage->colorDepth();
    targetAlignment = formatImage->scanLinesAlignment();
    outKind = layoutKind(targetLayout);
    if (!outKind) throw OdError(eNotImplementedYet);
  }
  const bool neutral = isNear(brightness, 50) && isNear(contrast, 50) && isNear(fade, 0);
  if (height == targetHeight && width == targetWidth && layout == targetLayout &&
      (source->numColors() == 0 || !convertToTrueColor) && !flipX && !flipY && !rotate && neutral &&
      alignment == targetAlignment && depth == targetDepth && !premultiplyAlpha)
    return OdGiRasterImagePtr(source);

  enum Treatment { kTrueColor, kFormatPalette, kSourcePalette } treatment = kTrueColor;
  if (convertToTrueColor)
    treatment = kTrueColor;
  else if (formatImage && formatImage->paletteDataSize() != 0)
    treatment = kFormatPalette;
  else if (source->paletteDataSize() != 0)
    treatment = kSourcePalette;
  if (rotate) throw OdError(eNotImplementedYet);

  SourceClass cls;
  if (source->numColors() != 0) {
    // Indices are packed most significant bits first, 8 / depth to a byte.
    if (!isIndexDepth(depth)) throw OdError(eNotImplementedYet);
    cls = kPaletteClass;
  } else if (depth == 24 && (sourceKind == 2 || sourceKind == 4))
    cls = kBgr24;
  else if (depth == 32 && sourceKind == 4)
    cls = kBgra32;
  else if (depth == 24 && (sourceKind == 1 || sourceKind == 3))
    cls = kRgb24;
  else if (depth == 32 && sourceKind == 3)
    cls = kRgba32;
  else
    throw OdError(eNotImplementedYet);

  OdRasterImageImplPtr result = OdRxObjectImpl<OdRasterImageImpl>::createObject();
  Adjust adjust;
  adjust.on = !neutral;
  adjust.fading = !isNear(fade, 0);
  adjust.fade = fade;
  adjust.fadeRgb[0] = int(fadeColor & 0xFF);
  adjust.fadeRgb[1] = int((fadeColor >> 8) & 0xFF);
  adjust.fadeRgb[2] = int((fadeColor >> 16) & 0xFF);
  odRasterBuildToneTable(adjust.tone, brightness, contrast, toneTableMode());

  std::vector<OdUInt8> sourcePalette(source->paletteDataSize());
  if (!sourcePalette.empty()) source->paletteData(sourcePalette.data());

  std::vector<OdUInt32> formatColors;
  if (treatment == kFormatPalette) {
    result->m_palette.resize(formatImage->paletteDataSize());
    formatImage->paletteData(result->m_palette.asArrayPtr());
    result->m_paletteEntries = formatImage->numColors();
    for (OdUInt32 i = 0; i < formatImage->numColors(); ++i) formatColors.push_back(formatImage->color(i));
  } else if (treatment == kSourcePalette) {
    const OdUInt32 entries = source->numColors();
    result->m_paletteEntries = entries;
    if (targetLayout != layout || adjust.on) {
      const size_t outSize = hasAlpha(outKind) ? 4 : 3;
      const size_t inSize = hasAlpha(sourceKind) ? 4 : 3;
      const bool redFirst = sourceKind == 1 || sourceKind == 3;
      result->m_palette.resize(unsigned(entries * outSize), 0);
      for (OdUInt32 i = 0; i < entries; ++i) {
        Pixel p;
        const size_t at = i * inSize;
        if (at + inSize <= sourcePalette.size()) {
          const OdUInt8* e = &sourcePalette[at];
          p.r = redFirst ? e[0] : e[2];
          p.g = e[1];
          p.b = redFirst ? e[2] : e[0];
          p.a = hasAlpha(sourceKind) ? e[3] : 255;
        }
        adjust.apply(p);
        writePixel(result->m_palette.asArrayPtr(), result->m_palette.size(), i, p, outKind);
      }
    } else {
      result->m_palette.resize(unsigned(sourcePalette.size()));
      if (!sourcePalette.empty())
        std::memcpy(result->m_palette.asArrayPtr(), sourcePalette.data(), sourcePalette.size());
    }
  }

  // True-colour pixels take 3 or 4 bytes whatever depth the target names,
  // so the rows are sized for what is written.
  OdUInt32 resultDepth = targetDepth;
  if (treatment == kTrueColor)
    resultDepth = hasAlpha(outKind) ? 32 : 24;
  else if (!isIndexDepth(resultDepth))
    throw OdError(eNotImplementedYet);
  result->m_width = targetWidth;
  result->m_height = targetHeight;
  result->m_depth = resultDepth;
  result->m_format = targetLayout;
  result->m_alignment = targetAlignment;
  result->m_source = source->imageSource();
  result->m_fileName = source->sourceFileName();
  result->m_transparency = source->transparencyMode();
  const size_t resultRow = rowBytes(resultDepth, targetWidth, targetAlignment);
  const double total = double(resultRow) * double(targetHeight);
  if (total > double(0x7FFFFFFF)) throw OdError(eOutOfMemory);
  result->m_pixels.resize(unsigned(resultRow * targetHeight), 0);
  OdUInt8* pixels = result->m_pixels.isEmpty() ? nullptr : result->m_pixels.asArrayPtr();

  const bool sameSize = width == targetWidth && height == targetHeight;
  const bool noFlip = !flipX && !flipY;
  SourceReader reader(*source, cls, sourceKind);

  if (sameSize && noFlip && treatment == kTrueColor) {
    // Roads 1 (plain copy) and 3 (same-size adjust).
    const PaletteRead mode = adjust.on ? kEntriesByLayout : kEntriesBgrx;
    for (OdUInt32 y = 0; y < height; ++y) {
      reader.loadRow(y);
      OdUInt8* row = pixels + size_t(y) * resultRow;
      for (OdUInt32 x = 0; x < width; ++x) {
        Pixel p = reader.pixel(x, mode);
        if (premultiplyAlpha && (reader.is32Bit() || !adjust.on)) premultiply(p);
        adjust.apply(p);
        writePixel(row, resultRow, x, p, outKind);
      }
    }
  } else if (treatment == kSourcePalette && alignment == targetAlignment && sameSize && noFlip) {
    // The index rows stay as they are.
    const size_t sourceRow = source->scanLineSize();
    std::vector<OdUInt8> buffer(std::max(sourceRow, resultRow));
    for (OdUInt32 y = 0; y < height; ++y) {
      if (sourceRow) source->scanLines(buffer.data(), y, 1);
      std::memcpy(pixels + size_t(y) * resultRow, buffer.data(), std::min(sourceRow, resultRow));
    }
  } else {
    // Resampling.
    for (OdUInt32 j = 0; j < targetHeight; ++j) {
      OdUInt32 sy = j;
      if (height != targetHeight || flipY) {
        sy = OdUInt32(std::floor(double(j) * height / targetHeight));
        if (flipY) sy = height - 1 - sy;
      }
      if (sy >= height) continue;
      reader.loadRow(sy);
      OdUInt8* row = pixels + size_t(j) * resultRow;
      for (OdUInt32 i = 0; i < targetWidth; ++i) {
        OdUInt32 sx = i;
        if (width != targetWidth || flipX) {
          sx = OdUInt32(std::floor(double(i) * width / targetWidth));
          if (flipX) sx = width - 1 - sx;
        }
        if (sx >= width) continue;
        Pixel p = reader.pixel(sx, kEntriesBgrx);
        adjust.apply(p);
        if (treatment == kTrueColor)
          writePixel(row, resultRow, i, p, outKind);
        else if (treatment == kSourcePalette)
          writeIndex(row, resultRow, i, cls == kPaletteClass ? reader.index(sx) : 0, resultDepth);
        else
          writeIndex(row, resultRow, i, nearestEntry(formatColors, p), resultDepth);
      }
    }
  }
  return OdGiRasterImagePtr(result);
}

// ---------------------------------------------------------------------------
// OdRasterImageImpl

OdUInt32 OdRasterImageImpl::color(OdUInt32 colorIndex) const {
  const size_t at = size_t(colorIndex) * 4;
  if (at + 4 > m_palette.size()) throw OdError(eNotApplicable);
  const OdUInt8* e = m_palette.getPtr() + at;
  return OdUInt32(e[0]) | OdUInt32(e[1]) << 8 | OdUInt32(e[2]) << 16 | OdUInt32(e[3]) << 24;
}

void OdRasterImageImpl::paletteData(OdUInt8* bytes) const {
  if (!m_palette.isEmpty()) std::memcpy(bytes, m_palette.getPtr(), m_palette.size());
}

OdUInt32 OdRasterImageImpl::scanLineSize() const {
  return OdUInt32(rowBytes(m_depth, m_width, m_alignment));
}

void OdRasterImageImpl::scanLines(OdUInt8* buffer, OdUInt32 firstLine, OdUInt32 numLines) const {
  const size_t row = scanLineSize();
  const size_t start = size_t(firstLine) * row;
  const size_t count = size_t(numLines) * row;
  if (firstLine > m_height || numLines > m_height - firstLine || start + count > m_pixels.size())
    throw OdError(eInvalidInput);
  if (count) std::memcpy(buffer, m_pixels.getPtr() + start, count);
}

OdRxObjectPtr OdRasterImageImpl::clone() const {
  OdRasterImageImplPtr copy = OdRxObjectImpl<OdRasterImageImpl>::createObject();
  copy->m_width = m_width;
  copy->m_height = m_height;
  copy->m_palette = m_palette;
  copy->m_paletteEntries = m_paletteEntries;
  copy->m_depth = m_depth;
  copy->m_alignment = m_alignment;
  copy->m_pixels = m_pixels;
  copy->m_format = m_format;
  copy->m_source = m_source;
  copy->m_fileName = m_fileName;
  copy->m_transparency = m_transparency;
  return OdRxObjectPtr(copy);
}

void OdRasterImageImpl::copyContentsFrom(const OdRxObject* other) {
  const auto* image = dynamic_cast<const OdGiRasterImage*>(other);
  if (!image) throw OdError(eNotApplicable);
  if (image == this) return;
  OdArray<OdUInt8> palette;
  palette.resize(image->paletteDataSize());
  if (!palette.isEmpty()) image->paletteData(palette.asArrayPtr());
  const OdUInt32 width = image->pixelWidth();
  const OdUInt32 height = image->pixelHeight();
  const size_t row = image->scanLineSize();
  if (double(row) * height > double(0x7FFFFFFF)) throw OdError(eOutOfMemory);
  OdArray<OdUInt8> pixels;
  pixels.resize(unsigned(row * height));
  if (!pixels.isEmpty()) image->scanLines(pixels.asArrayPtr(), 0, height);
  m_width = width;
  m_height = height;
  m_palette = palette;
  m_paletteEntries = image->numColors();
  m_depth = image->colorDepth();
  m_alignment = image->scanLinesAlignment();
  m_pixels = pixels;
  m_format = image->pixelFormat();
  m_source = image->imageSource();
  m_fileName = image->sourceFileName();
  m_transparency = image->transparencyMode();
}

// ---------------------------------------------------------------------------
// The module

void OdRasterProcessingServicesImpl::initializeModule() {
  OdRasterConvertPEImpl::rxInit();
  m_converter = OdRasterConvertPEImpl::createObject();
  OdGiRasterImage::desc()->addProtocolExtension(OdRasterConvertPE::desc(), m_converter.get());
}

void OdRasterProcessingServicesImpl::uninitializeModule() {
  if (OdGiRasterImage::desc()) OdGiRasterImage::desc()->removeProtocolExtension(OdRasterConvertPE::desc());
  OdRasterConvertPEImpl::rxUninit();
  m_converter.release();
}

OdRxModule* odRasterProcessorModuleEntry(const OdString& moduleName) {
  return OdRxStaticModule<OdRasterProcessingServicesImpl>::createModule(moduleName);
}
