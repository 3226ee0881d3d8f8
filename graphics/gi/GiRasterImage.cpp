#include "graphics/gi/GiRasterImage.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/rx/RxModule.h"
#include "sdk/runtime/services/RxDynamicLinker.h"

DV_RX_DEFINE_ABSTRACT_CLASS(OdGiMetafile, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiRasterImage, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiRasterImageParam, OdGiRasterImage)
DV_RX_DEFINE_ABSTRACT_CLASS(OdRasterConvertPE, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdRasterProcessingServices, OdRxModule)
DV_RX_DEFINE_ABSTRACT_CLASS(OdRxRasterServices, OdRxModule)

namespace {
// Bytes of a line of width pixels at depth bits, padded to the alignment.
OdUInt32 paddedLineSize(OdUInt32 width, OdUInt32 depth, OdUInt32 alignment) {
  OdUInt64 bytes = (OdUInt64(width) * depth + 7) / 8;
  if (alignment > 1) bytes = (bytes + alignment - 1) / alignment * alignment;
  return OdUInt32(bytes);
}
}  // namespace

// ---------------------------------------------------------------------------
// OdGiRasterImage defaults

OdGiRasterImage::Units OdGiRasterImage::defaultResolution(double& xPelsPerUnit, double& yPelsPerUnit) const {
  xPelsPerUnit = 0.0;
  yPelsPerUnit = 0.0;
  return kNone;
}

int OdGiRasterImage::transparentColor() const {
  return -1;
}

OdUInt32 OdGiRasterImage::scanLineSize() const {
  return paddedLineSize(pixelWidth(), colorDepth(), scanLinesAlignment());
}

OdGiRasterImage::ImageSource OdGiRasterImage::imageSource() const {
  return kUndefinedSource;
}

OdString OdGiRasterImage::sourceFileName() const {
  return OdString();
}

OdGiRasterImage::TransparencyMode OdGiRasterImage::transparencyMode() const {
  return kTransparencyDef;
}

void* OdGiRasterImage::imp() const {
  return nullptr;
}

OdGiRasterImagePtr OdGiRasterImage::crop(OdUInt32 x, OdUInt32 y, OdUInt32 width, OdUInt32 height) const {
  OdSmartPtr<OdGiRasterImageCropWrapper> wrapper = OdRxObjectImpl<OdGiRasterImageCropWrapper>::createObject();
  wrapper->setWrappedImage(this);
  wrapper->setCropRect(x, y, width, height);
  return OdGiRasterImagePtr(wrapper);
}

OdGiRasterImagePtr OdGiRasterImage::changeImageSource(ImageSource source, const OdChar* fileName) {
  if (imageSource() == source && (!fileName || sourceFileName() == fileName)) return OdGiRasterImagePtr(this);

  OdGiRasterImageParamPtr params = OdGiRasterImageParam::cast(this);
  if (!params.isNull()) {
    OdUInt32 needed = OdGiRasterImageParam::kImageSource;
    if (fileName) needed |= OdGiRasterImageParam::kSourceFileName;
    if ((params->supportedParams() & needed) == needed) {
      params->setImageSource(source);
      if (fileName) params->setSourceFileName(OdString(fileName));
      return OdGiRasterImagePtr(this);
    }
  }

  if (fileName) {
    OdSmartPtr<OdGiRasterImageSourceWithFileNameWrapper> wrapper =
        OdRxObjectImpl<OdGiRasterImageSourceWithFileNameWrapper>::createObject();
    wrapper->setWrappedImage(this);
    wrapper->setImageSource(source);
    wrapper->setSourceFileName(OdString(fileName));
    return OdGiRasterImagePtr(wrapper);
  }
  OdSmartPtr<OdGiRasterImageSourceWrapper> wrapper = OdRxObjectImpl<OdGiRasterImageSourceWrapper>::createObject();
  wrapper->setWrappedImage(this);
  wrapper->setImageSource(source);
  return OdGiRasterImagePtr(wrapper);
}

OdGiRasterImagePtr OdGiRasterImage::convert(bool convertPaletteToRGB, double brightness, double contrast, double fade,
                                            OdUInt32 backgroundColor, bool flipX, bool flipY, bool rotate90,
                                            const OdGiRasterImage* pDescription, bool transparency) const {
  // Loading registers the conversion extension; the module stays loaded.
  OdRxDynamicLinker* linker = ::odrxDynamicLinker();
  if (!linker) throw OdError(eNotInitializedYet);
  linker->loadModule(u"RasterProcessor", false);

  OdRasterConvertPEPtr converter = OdRasterConvertPE::cast(this);
  if (converter.isNull()) odThrowNotThatKindOfClass(classDescriptor(), OdRasterConvertPE::desc());
  return converter->convertImage(this, convertPaletteToRGB, brightness, contrast, fade, backgroundColor, flipX, flipY,
                                 rotate90, pDescription, transparency);
}

// ---------------------------------------------------------------------------
// OdRxRasterServices

bool OdRxRasterServices::isRasterImageTypeSupported(OdUInt32 type) const {
  const OdRasterTypeArray types = getRasterImageTypes();
  for (unsigned i = 0; i < types.size(); ++i) {
    if (types[i] == type) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// Forwarding wrapper

OdGiRasterImageWrapperItl::~OdGiRasterImageWrapperItl() = default;

void OdGiRasterImageWrapperItl::setWrappedImage(const OdGiRasterImage* image) {
  m_pOrig = image;
}

const OdGiRasterImage* OdGiRasterImageWrapperItl::wrappedImage() const {
  return m_pOrig.get();
}

OdUInt32 OdGiRasterImageWrapperItl::pixelWidth() const {
  return m_pOrig->pixelWidth();
}

OdUInt32 OdGiRasterImageWrapperItl::pixelHeight() const {
  return m_pOrig->pixelHeight();
}

OdGiRasterImage::Units OdGiRasterImageWrapperItl::defaultResolution(double& xPelsPerUnit, double& yPelsPerUnit) const {
  return m_pOrig->defaultResolution(xPelsPerUnit, yPelsPerUnit);
}

OdUInt32 OdGiRasterImageWrapperItl::colorDepth() const {
  return m_pOrig->colorDepth();
}

OdUInt32 OdGiRasterImageWrapperItl::numColors() const {
  return m_pOrig->numColors();
}

int OdGiRasterImageWrapperItl::transparentColor() const {
  return m_pOrig->transparentColor();
}

OdUInt32 OdGiRasterImageWrapperItl::color(OdUInt32 colorIndex) const {
  return m_pOrig->color(colorIndex);
}

OdUInt32 OdGiRasterImageWrapperItl::paletteDataSize() const {
  return m_pOrig->paletteDataSize();
}

void OdGiRasterImageWrapperItl::paletteData(OdUInt8* bytes) const {
  m_pOrig->paletteData(bytes);
}

OdUInt32 OdGiRasterImageWrapperItl::scanLineSize() const {
  return m_pOrig->scanLineSize();
}

void OdGiRasterImageWrapperItl::scanLines(OdUInt8* buffer, OdUInt32 firstLine, OdUInt32 numLines) const {
  m_pOrig->scanLines(buffer, firstLine, numLines);
}

const OdUInt8* OdGiRasterImageWrapperItl::scanLinesAddress() const {
  return m_pOrig->scanLinesAddress();
}

OdGiRasterImage::PixelFormatInfo OdGiRasterImageWrapperItl::pixelFormat() const {
  return m_pOrig->pixelFormat();
}

OdUInt32 OdGiRasterImageWrapperItl::scanLinesAlignment() const {
  return m_pOrig->scanLinesAlignment();
}

OdGiRasterImage::ImageSource OdGiRasterImageWrapperItl::imageSource() const {
  return m_pOrig->imageSource();
}

OdString OdGiRasterImageWrapperItl::sourceFileName() const {
  return m_pOrig->sourceFileName();
}

OdGiRasterImage::TransparencyMode OdGiRasterImageWrapperItl::transparencyMode() const {
  return m_pOrig->transparencyMode();
}

void* OdGiRasterImageWrapperItl::imp() const {
  return m_pOrig->imp();
}

OdGiRasterImageParamPtr OdGiRasterImageWrapperItl::wrappedParams() const {
  return OdGiRasterImageParam::cast(m_pOrig.get());
}

OdUInt32 OdGiRasterImageWrapperItl::supportedParams() const {
  OdGiRasterImageParamPtr params = wrappedParams();
  return params.isNull() ? 0 : params->supportedParams();
}

void OdGiRasterImageWrapperItl::setImageSource(ImageSource source) {
  OdGiRasterImageParamPtr params = wrappedParams();
  if (!params.isNull()) params->setImageSource(source);
}

void OdGiRasterImageWrapperItl::setSourceFileName(const OdString& fileName) {
  OdGiRasterImageParamPtr params = wrappedParams();
  if (!params.isNull()) params->setSourceFileName(fileName);
}

void OdGiRasterImageWrapperItl::setTransparencyMode(TransparencyMode mode) {
  OdGiRasterImageParamPtr params = wrappedParams();
  if (!params.isNull()) params->setTransparencyMode(mode);
}

OdGiRasterImagePtr OdGiRasterImageWrapperItl::cloneWrapped() const {
  OdRxObjectPtr copy = m_pOrig->clone();
  if (copy.isNull()) odThrowNotThatKindOfClass(m_pOrig->classDescriptor(), OdGiRasterImage::desc());
  return OdGiRasterImagePtr(copy);
}

// ---------------------------------------------------------------------------
// Crop wrapper

void OdGiRasterImageCropWrapper::setCropRect(OdUInt32 x, OdUInt32 y, OdUInt32 width, OdUInt32 height) {
  const OdUInt32 fullWidth = m_pOrig->pixelWidth();
  const OdUInt32 fullHeight = m_pOrig->pixelHeight();
  m_x = std::min(x, fullWidth);
  m_y = std::min(y, fullHeight);
  m_width = std::min(width, fullWidth - m_x);
  m_height = std::min(height, fullHeight - m_y);
}

OdUInt32 OdGiRasterImageCropWrapper::scanLineSize() const {
  return paddedLineSize(m_width, colorDepth(), scanLinesAlignment());
}

void OdGiRasterImageCropWrapper::scanLines(OdUInt8* buffer, OdUInt32 firstLine, OdUInt32 numLines) const {
  if (m_width == 0 || m_height == 0 || firstLine >= m_height) return;
  // Lines below the rectangle do not exist; they are not read from the image.
  numLines = std::min(numLines, m_height - firstLine);

  const OdUInt64 dstStride = scanLineSize();
  const OdUInt64 srcStride = m_pOrig->scanLineSize();
  const OdUInt64 depth = m_pOrig->colorDepth();
  const OdUInt64 bitOffset = OdUInt64(m_x) * depth;
  const OdUInt64 byteOffset = bitOffset / 8;
  const unsigned shift = unsigned(bitOffset % 8);
  if (byteOffset >= srcStride) return;
  // Never read past the end of a source line.
  const OdUInt64 overhang = byteOffset + dstStride > srcStride ? byteOffset + dstStride - srcStride : 0;
  const OdUInt64 count = dstStride - overhang;

  std::vector<OdUInt8> line(size_t(srcStride), 0);
  OdUInt8* dst = buffer;
  for (OdUInt32 i = 0; i < numLines; ++i, dst += dstStride) {
    m_pOrig->scanLines(line.data(), m_y + firstLine + i, 1);
    const OdUInt8* src = line.data() + byteOffset;
    if (shift == 0) {
      std::memcpy(dst, src, size_t(count));
      continue;
    }
    // Pixels are packed from the most significant bit: each destination byte
    // joins the tail of one source byte with the head of the next (the last
    // byte of the line takes the next byte only when the line has one).
    for (OdUInt64 j = 0; j < count; ++j) {
      OdUInt8 value = OdUInt8(src[j] << shift);
      if (byteOffset + j + 1 < srcStride) value = OdUInt8(value | (src[j + 1] >> (8 - shift)));
      dst[j] = value;
    }
  }
}

const OdUInt8* OdGiRasterImageCropWrapper::scanLinesAddress() const {
  if (m_width == m_pOrig->pixelWidth() && m_height == m_pOrig->pixelHeight()) return m_pOrig->scanLinesAddress();
  return nullptr;
}

OdRxObjectPtr OdGiRasterImageCropWrapper::clone() const {
  OdSmartPtr<OdGiRasterImageCropWrapper> copy = OdRxObjectImpl<OdGiRasterImageCropWrapper>::createObject();
  copy->setWrappedImage(cloneWrapped());
  copy->m_x = m_x;
  copy->m_y = m_y;
  copy->m_width = m_width;
  copy->m_height = m_height;
  return OdRxObjectPtr(copy);
}

// ---------------------------------------------------------------------------
// Source wrappers

OdUInt32 OdGiRasterImageSourceWrapper::supportedParams() const {
  return OdGiRasterImageWrapperItl::supportedParams() | kImageSource;
}

OdRxObjectPtr OdGiRasterImageSourceWrapper::clone() const {
  OdSmartPtr<OdGiRasterImageSourceWrapper> copy = OdRxObjectImpl<OdGiRasterImageSourceWrapper>::createObject();
  copy->setWrappedImage(cloneWrapped());
  copy->m_source = m_source;
  return OdRxObjectPtr(copy);
}

OdUInt32 OdGiRasterImageSourceWithFileNameWrapper::supportedParams() const {
  return OdGiRasterImageWrapperItl::supportedParams() | kImageSource | kSourceFileName;
}

OdRxObjectPtr OdGiRasterImageSourceWithFileNameWrapper::clone() const {
  OdSmartPtr<OdGiRasterImageSourceWithFileNameWrapper> copy =
      OdRxObjectImpl<OdGiRasterImageSourceWithFileNameWrapper>::createObject();
  copy->setWrappedImage(cloneWrapped());
  copy->m_source = m_source;
  copy->m_fileName = m_fileName;
  return OdRxObjectPtr(copy);
}

// ---------------------------------------------------------------------------

OdUInt32 odGiDwordAlignedScanLineSize(OdUInt32 width, OdUInt32 depth) {
  return OdUInt32((OdUInt64(width) * depth + 31) / 32 * 4);
}

OdUInt32 odGiBitMask(OdUInt32 count, OdUInt32 shift) {
  const OdUInt32 bits = count & 0xFF;
  const OdUInt32 mask = bits >= 32 ? 0xFFFFFFFFu : ((OdUInt32(1) << bits) - 1);
  return shift >= 32 ? 0 : mask << shift;
}
