// The raster input route of the converter: an image input is turned into a PNG
// and wrapped in a one-page PDF, an SVG document or a gzip-compressed SVG.
#include <zlib.h>

#include <FreeImage.h>

#include <cstdio>

#include "converter/ConversionHelpers.h"
#include "converter/Converter.h"
#include "converter/ConsoleOutput.h"
#include "converter/HostServices.h"
#include "converter/RasterFileHelpers.h"
#include "converter/RasterSvg.h"
#include "converter/RunContext.h"
#include "platform/DvImageFiles.h"
#include "platform/DvPdfDocument.h"
#include "platform/DvSystem.h"
#include "platform/DvTempFiles.h"
#include "converter/FormatCodes.h"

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

// gzip of a whole file into `target` (zlib's default level and header), under a
// temporary name beside it first; every read, write and close checked.
bool GzipInto(const std::string& source, const std::string& target) {
  std::FILE* in = std::fopen(source.c_str(), "rb");
  if (!in) {
    PrintMessageOnceWithText("Unable to open SVG file for compression", source);
    return false;
  }
  std::string temporary = dv::makeTemporaryBeside(target);
  gzFile out = temporary.empty() ? nullptr : gzopen(temporary.c_str(), "wb");
  if (!out) {
    std::fclose(in);
    if (!temporary.empty()) dv::removeTemporaryFile(temporary);
    PrintMessageOnceWithText("Unable to open SVGZ file for output", target);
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
    dv::removeTemporaryFile(temporary);
    PrintMessageOnceWithText("Error writing SVGZ file", target);
    return false;
  }
  std::string why;
  if (!dv::putTemporaryInPlace(temporary, target, &why)) {
    PrintMessageOnceWithText("Error writing SVGZ file (" + why + ")", target);
    return false;
  }
  return true;
}

// The path the SVG document is written to: every ".svgz" of the output path turned
// into ".svg" (case-sensitive; the search goes on behind each replacement).
std::string TemporarySvgPath(const std::string& output) {
  std::string svg = output;
  for (size_t p = svg.find(".svgz"); p != std::string::npos; p = svg.find(".svgz", p + 4)) svg.replace(p, 5, ".svg");
  return svg;
}

// True when the file name's last extension is "png", ignoring case.
bool HasPngExtension(const std::string& path) {
  size_t slash = path.find_last_of('/');
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  std::string extension = path.substr(dot + 1);
  if (extension.size() != 3) return false;
  for (char& c : extension)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return extension == "png";
}
}  // namespace

bool Converter::ConvertRasterInput(const OdString& inputPath) {
  const int code = outputFormatCode;
  if (code != kFormatPdf && code != kFormatSvg && code != kFormatSvgz) {
    PrintMessageOnce("Output Format Not Supported for Direct Raster Conversion");
    return false;
  }
  const std::string output = ToUtf8(outputName);
  OdString found = HostServices().findFile(inputPath);
  if (found.isEmpty()) {
    PrintErrorOdString("Input Raster File Not Found", inputPath);
    return false;
  }
  const std::string source = ToUtf8(found);

  // The PNG that the outputs carry is written to a temporary file, never beside
  // the output (where it could replace a file of the user's); the user's own image
  // is never written or deleted. A PNG input is decoded and encoded again without
  // loss; any other image is decoded and saved as PNG.
  std::string png = dv::makeTemporaryFile(".png");
  if (png.empty()) {
    PrintMessageOnce("Unable to create a temporary file");
    return false;
  }
  dv::ImageFacts facts;
  bool ok = false;
  if (HasPngExtension(source) && dv::checkImageFile(source, facts) && facts.format == "PNG") {
    std::string why;
    InstallRasterMessageHandler();
    ok = dv::reencodePng(source, png, &why);
    if (!ok) PrintMessageOnceWithText("Error loading or converting raster file", source + " (" + why + ")");
  } else {
    ok = ConvertRasterFileToPng(source, png);
  }
  if (ok && code == kFormatPdf) {
    ok = WriteRasterPdf(png, output);
  } else if (ok) {
    // The document is written at the temporary SVG path; SVGZ compresses it into
    // that path followed by "z" and removes it.
    const std::string svgPath = TemporarySvgPath(output);
    const std::string compressed = code == kFormatSvgz ? svgPath + "z" : svgPath;
    // What stands at that path and is not a plain file (a device, a FIFO, a link:
    // an output name without ".svgz") can be neither read back nor removed: the
    // document to compress then goes to a private temporary file.
    std::string svg = svgPath;
    bool privateSvg = false;
    if (code == kFormatSvgz && dv::isNonRegularEntry(svgPath)) {
      svg = dv::makeTemporaryFile(".svg");
      privateSvg = true;
      if (svg.empty()) {
        PrintMessageOnce("Unable to create a temporary file");
        dv::removeTemporaryFile(png);
        return false;
      }
    }
    if (CurrentRun().debug) {
      WriteConsoleText("Temporary File: " + svg + "\n");
      WriteConsoleText("Compressed File: " + compressed + "\n");
    }
    // The layer of the SVG document is named after the input's base name.
    ok = WriteRasterSvg(png, svg, RasterLayerName(source));
    if (!ok) PrintMessageOnceWithText("Unable to write SVG file", svg);
    if (ok && code == kFormatSvgz) {
      // The document is the run's own until it is compressed: an interrupted run
      // removes it.
      if (!privateSvg) dv::registerTemporaryFile(svg);
      ok = GzipInto(svg, compressed);
      if (!privateSvg) {
        if (ok)
          dv::removeTemporaryFile(svg);
        else
          dv::unregisterTemporaryFile(svg);
      }
    }
    if (privateSvg) dv::removeTemporaryFile(svg);
  }
  dv::removeTemporaryFile(png);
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
  if (!ok) PrintMessageOnceWithText("Error loading or converting raster file", source);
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
    PrintMessageOnceWithText("Unable to load image", pngPath);
    return false;
  }
  document.drawImage(x, y, w, h);
  if (!document.saveToFile(pdfPath)) {
    PrintMessageOnceWithText("Unable to write PDF file", pdfPath);
    return false;
  }
  return true;
}
