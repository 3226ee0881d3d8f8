#include "platform/DvPdfDocument.h"

#include "platform/DvImageFiles.h"
#include "platform/DvTempFiles.h"

// qpdf's own smart pointers are not used: plain std::shared_ptr interfaces only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <vector>

namespace dv {
namespace {
// Numbers in content streams: fixed notation, no exponent, trailing zeros cut.
std::string pdfNumber(double v) {
  if (!std::isfinite(v)) v = 0;
  char buffer[64];
  std::snprintf(buffer, sizeof(buffer), "%.4f", v);
  std::string s(buffer);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

bool deflate(const std::string& data, std::string& out) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  out.resize(size);
  int rc = compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                     static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION);
  if (rc != Z_OK) return false;
  out.resize(size);
  return true;
}
}  // namespace

struct PdfDocument::Impl {
  QPDF pdf;
  QPDFObjectHandle page;
  std::string content;
  int origin = 0;
  double width = 612;
  double height = 792;
  int imageCount = 0;
  std::string selectedImage;
  std::string error;

  double toPdfY(double y, double h) const { return origin == 1 ? height - y - h : y; }
};

PdfDocument::PdfDocument() : m_impl(std::make_unique<Impl>()) {
  Impl& d = *m_impl;
  d.pdf.emptyPDF();
  d.page = d.pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page /Resources << /XObject << >> >> >>"));
  d.pdf.addPage(d.page, false);
  setPageDimensions(d.width, d.height);
}

PdfDocument::~PdfDocument() = default;

bool PdfDocument::setPageDimensions(double width, double height) {
  if (!(std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0)) {
    m_impl->error = "invalid page size";
    return false;
  }
  m_impl->width = width;
  m_impl->height = height;
  m_impl->page.replaceKey("/MediaBox",
                          QPDFObjectHandle::parse("[0 0 " + pdfNumber(width) + " " + pdfNumber(height) + "]"));
  return true;
}

double PdfDocument::pageWidth() const {
  return m_impl->width;
}
double PdfDocument::pageHeight() const {
  return m_impl->height;
}

void PdfDocument::setOrigin(int origin) {
  m_impl->origin = origin == 1 ? 1 : 0;
}

int PdfDocument::addImageFromFile(const std::string& path) {
  Impl& d = *m_impl;
  DisplayImage decoded;
  if (!decodeImageForDisplay(path, decoded, &d.error)) {
    d.error = "cannot load image " + path + ": " + d.error;
    return 0;
  }
  const unsigned w = decoded.width;
  const unsigned h = decoded.height;
  const bool alpha = decoded.alpha;
  std::string rgb;
  std::string mask;
  rgb.reserve(static_cast<size_t>(w) * h * 3);
  if (alpha) mask.reserve(static_cast<size_t>(w) * h);
  const size_t step = alpha ? 4 : 3;
  for (size_t i = 0; i < decoded.pixels.size(); i += step) {
    rgb.append(reinterpret_cast<const char*>(decoded.pixels.data() + i), 3);
    if (alpha) mask.push_back(static_cast<char>(decoded.pixels[i + 3]));
  }
  decoded.pixels = std::vector<uint8_t>();

  try {
    std::string packed;
    if (!deflate(rgb, packed)) {
      d.error = "cannot compress image data";
      return 0;
    }
    QPDFObjectHandle image = QPDFObjectHandle::newStream(&d.pdf, packed);
    std::string dict = "<< /Type /XObject /Subtype /Image /Width " + std::to_string(w) + " /Height " +
                       std::to_string(h) + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode >>";
    image.replaceDict(QPDFObjectHandle::parse(dict));
    if (alpha) {
      std::string packedMask;
      if (!deflate(mask, packedMask)) {
        d.error = "cannot compress image data";
        return 0;
      }
      QPDFObjectHandle smask = QPDFObjectHandle::newStream(&d.pdf, packedMask);
      smask.replaceDict(QPDFObjectHandle::parse(
          "<< /Type /XObject /Subtype /Image /Width " + std::to_string(w) + " /Height " + std::to_string(h) +
          " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode >>"));
      image.getDict().replaceKey("/SMask", smask);
    }
    ++d.imageCount;
    d.selectedImage = "/Im" + std::to_string(d.imageCount);
    d.page.getKey("/Resources").getKey("/XObject").replaceKey(d.selectedImage, image);
  } catch (const std::exception& e) {
    d.error = e.what();
    return 0;
  }
  return d.imageCount;
}

bool PdfDocument::drawImage(double x, double y, double width, double height) {
  Impl& d = *m_impl;
  if (d.selectedImage.empty()) {
    d.error = "no image selected";
    return false;
  }
  d.content += "q " + pdfNumber(width) + " 0 0 " + pdfNumber(height) + " " + pdfNumber(x) + " " +
               pdfNumber(d.toPdfY(y, height)) + " cm " + d.selectedImage + " Do Q\n";
  return true;
}

bool PdfDocument::drawLine(double x1, double y1, double x2, double y2) {
  Impl& d = *m_impl;
  d.content += "q 1 w " + pdfNumber(x1) + " " + pdfNumber(d.toPdfY(y1, 0)) + " m " + pdfNumber(x2) + " " +
               pdfNumber(d.toPdfY(y2, 0)) + " l S Q\n";
  return true;
}

bool PdfDocument::saveToFile(const std::string& path) {
  Impl& d = *m_impl;
  std::string temporary = makeTemporaryBeside(path, &d.error);
  if (temporary.empty()) return false;
  try {
    d.page.replaceKey("/Contents", QPDFObjectHandle::newStream(&d.pdf, d.content));
    QPDFWriter writer(d.pdf, temporary.c_str());
    writer.setStaticID(true);
    writer.setCompressStreams(true);
    writer.write();
  } catch (const std::exception& e) {
    d.error = e.what();
    removeTemporaryFile(temporary);
    return false;
  }
  return putTemporaryInPlace(temporary, path, &d.error);
}

const std::string& PdfDocument::lastError() const {
  return m_impl->error;
}
}  // namespace dv
