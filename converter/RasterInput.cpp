// The raster input route of the converter: an image input is turned into a PNG
// and wrapped in a one-page PDF, an SVG document or a gzip-compressed SVG.
#include <zlib.h>

#include <FreeImage.h>

#include <cstdio>

#include "converter/ConversionHelpers.h"
#include "converter/Converter.h"
#include "converter/EngineConsole.h"
#include "converter/HostServices.h"
#include "converter/RasterFileHelpers.h"
#include "converter/RasterSvg.h"
#include "platform/DvImageFiles.h"
#include "platform/DvPdfDocument.h"

namespace {
// Paper sizes (long side x short side) by paper code, in points for PDF output.
bool PaperSizeInPoints(int code, int orientation, double& first, double& second) {
  struct Paper {
    double longSide, shortSide;
    bool metric;
  };
  static const Paper kPapers[18] = {
      {11, 8.5, false}, {17, 11, false},  {22, 17, false},  {34, 22, false},  {44, 34, false},  {1189, 841, true},
      {841, 594, true}, {594, 420, true}, {420, 297, true}, {297, 210, true}, {210, 148, true}, {12, 9, false},
      {18, 12, false},  {24, 18, false},  {36, 24, false},  {48, 36, false},  {36, 30, false},  {14, 8.5, false}};
  if (code < 1 || code > 18) return false;
  const Paper& p = kPapers[code - 1];
  double scale = p.metric ? 2.834645669291339 : 72.0;
  double l = p.longSide * scale, s = p.shortSide * scale;
  if (orientation == 1) {
    first = l;
    second = s;
  } else {
    first = s;
    second = l;
  }
  return true;
}

// Output format codes of raster files that a raster input is written to directly.
FREE_IMAGE_FORMAT DirectRasterFormat(int code) {
  switch (code) {
    case 2000:
      return FIF_JPEG;
    case 2001:
      return FIF_PNG;
    case 2002:
      return FIF_GIF;
    case 2003:
      return FIF_TIFF;
    default:
      return FIF_UNKNOWN;
  }
}

// gzip of a whole file; every read, write and close checked.
bool GzipInto(const std::string& source, const std::string& target) {
  std::FILE* in = std::fopen(source.c_str(), "rb");
  if (!in) {
    PrintOnceString("Unable to open SVG file for compression", source);
    return false;
  }
  std::string temporary = dv::createTemporaryBeside(target);
  gzFile out = temporary.empty() ? nullptr : gzopen(temporary.c_str(), "wb");
  if (!out) {
    std::fclose(in);
    if (!temporary.empty()) std::remove(temporary.c_str());
    PrintOnceString("Unable to open SVGZ file for output", target);
    return false;
  }
  bool ok = true;
  char buffer[16384];
  for (;;) {
    size_t n = std::fread(buffer, 1, sizeof(buffer), in);
    if (n > 0 && gzwrite(out, buffer, static_cast<unsigned>(n)) != static_cast<int>(n)) {
      ok = false;
      break;
    }
    if (n < sizeof(buffer)) {
      if (std::ferror(in)) ok = false;
      break;
    }
  }
  std::fclose(in);
  if (gzclose(out) != Z_OK) ok = false;
  if (!ok) {
    std::remove(temporary.c_str());
    PrintOnceString("Error writing SVGZ file", target);
    return false;
  }
  return dv::replaceWithTemporary(temporary, target);
}
}  // namespace

bool Converter::ConvertRasterInput(const OdString& inputPath) {
  int code = outputFormatCode;
  FREE_IMAGE_FORMAT direct = DirectRasterFormat(code);
  if (code != 1007 && code != 1016 && code != 1017 && direct == FIF_UNKNOWN) {
    PrintOnce("Output Format Not Supported for Direct Raster Conversion");
    return false;
  }
  std::string output = ToUtf8(outputName);
  OdString found = HostServices().findFile(inputPath);
  if (found.isEmpty()) {
    PrintErrorOdString("Input Raster File Not Found", inputPath);
    return false;
  }
  std::string source = ToUtf8(found);

  if (direct != FIF_UNKNOWN) {
    FIBITMAP* bitmap = LoadRasterFile(source);
    if (!bitmap) {
      PrintOnceText("Error loading or converting raster file", source);
      return false;
    }
    bool ok = SaveRasterFile(bitmap, output, false, direct);
    FreeImage_Unload(bitmap);
    // The input was read: a failure here is the output's.
    if (!ok) PrintOnceString("Unable to write raster file", output);
    return ok;
  }

  // The image is decoded and re-encoded as PNG in a temporary file, never beside
  // the output (where it could replace a file of the user's); the user's own
  // image is never written or deleted.
  std::string png = dv::createTemporaryFile(".png");
  if (png.empty()) {
    PrintOnce("Unable to create a temporary file");
    return false;
  }
  bool ok = ConvertRasterFileToPng(source, png);
  if (ok && code == 1007) {
    ok = WriteRasterPdf(png, output);
  } else if (ok) {
    // The layer of the SVG document is named after the input's base name.
    std::string layerSource = ToUtf8(found);
    if (code == 1016) {
      std::string svg = output;
      // An SVG output named ".svgz" is written as ".svg", whatever the case.
      std::string lower = Utf16ToUtf8(LowerText(Utf8ToUtf16(output)));
      for (size_t p = lower.find(".svgz"); p != std::string::npos; p = lower.find(".svgz", p + 4)) {
        svg.replace(p, 5, ".svg");
        lower.replace(p, 5, ".svg");
      }
      if (AllMessagesRequested()) {
        WriteConsoleText("Temporary File: " + svg + "\n");
        WriteConsoleText("Compressed File: " + svg + "\n");
      }
      ok = WriteRasterSvg(png, svg, RasterLayerName(layerSource));
      if (!ok) PrintOnceString("Unable to write SVG file", svg);
    } else {
      std::string svg = dv::createTemporaryFile(".svg");
      if (AllMessagesRequested()) {
        WriteConsoleText("Temporary File: " + svg + "\n");
        WriteConsoleText("Compressed File: " + output + "\n");
      }
      ok = !svg.empty() && WriteRasterSvg(png, svg, RasterLayerName(layerSource));
      if (!ok) PrintOnceString("Unable to write SVG file", svg);
      if (ok) ok = GzipInto(svg, output);
      if (!svg.empty()) std::remove(svg.c_str());
    }
  }
  std::remove(png.c_str());
  return ok;
}

bool Converter::ConvertRasterFileToPng(const std::string& source, const std::string& png) {
  FIBITMAP* bitmap = LoadRasterFile(source);
  bool ok = false;
  if (bitmap) {
    int depth = static_cast<int>(FreeImage_GetBPP(bitmap));
    bool standard = FreeImage_GetImageType(bitmap) == FIT_BITMAP;
    ok = SaveRasterFile(bitmap, png, standard && depth >= 24, FIF_PNG);
    FreeImage_Unload(bitmap);
  }
  if (!ok) PrintOnceText("Error loading or converting raster file", source);
  return ok;
}

bool Converter::WriteRasterPdf(const std::string& pngPath, const std::string& pdfPath) {
  int width = 0, height = 0;
  if (!GetRasterImageSize(pngPath, width, height) || width <= 0 || height <= 0) return false;
  int limitedWidth = 0, limitedHeight = 0;
  LimitImageSize(width, height, 14380, limitedWidth, limitedHeight);

  double pageWidth = limitedWidth + 20.0, pageHeight = limitedHeight + 20.0;
  double x = 10, y = 10, w = limitedWidth, h = limitedHeight;
  bool landscape = paperOrientation == 1 || (paperOrientation == -1 && width > height);
  double first = 0, second = 0;
  if (PaperSizeInPoints(paperSizeCode, landscape ? 1 : 0, first, second)) {
    pageWidth = first;
    pageHeight = second;
    double scaleX = pageWidth / width, scaleY = pageHeight / height;
    double s = scaleX < scaleY ? scaleX : scaleY;
    w = width * s;
    h = height * s;
    x = (pageWidth - w) / 2;
    y = (pageHeight - h) / 2;
  }

  dv::PdfDocument document;
  document.setPageDimensions(pageWidth, pageHeight);
  document.setOrigin(1);
  if (document.addImageFromFile(pngPath) == 0) {
    PrintOnceString("Unable to load image", pngPath);
    return false;
  }
  document.drawImage(x, y, w, h);
  if (!document.saveToFile(pdfPath)) {
    PrintOnceString("Unable to write PDF file", pdfPath);
    return false;
  }
  return true;
}
