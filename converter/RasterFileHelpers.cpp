#include "converter/RasterFileHelpers.h"
#include "converter/PathText.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "converter/ConversionHelpers.h"
#include "converter/RasterBitmap.h"
#include "platform/DvImageFiles.h"
#include "platform/DvTempFiles.h"
#include "platform/DvSymbols.h"
#include "platform/DvSystem.h"
#include "converter/ConsoleOutput.h"
#include "converter/HostServices.h"

namespace {
bool Exists(const std::string& path) {
  return dv::fileSize(path) >= 0 || dv::isFolder(path);
}

// Directory (with its trailing separator), base name and extension of a narrow
// path; "\U+" escapes are no separators.
void SplitNarrow(const std::string& path, std::string& directory, std::string& base, std::string& extension) {
  int s = LastPathSeparator(path);
  directory = s >= 0 ? path.substr(0, static_cast<size_t>(s) + 1) : std::string();
  std::string name = s >= 0 ? path.substr(static_cast<size_t>(s) + 1) : path;
  size_t dot = name.rfind('.');
  if (dot == std::string::npos) {
    base = name;
    extension.clear();
  } else {
    base = name.substr(0, dot);
    extension = name.substr(dot + 1);
  }
}

bool EqualsNoCaseAscii(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Drawings name files as Windows would: "\" becomes "/" where a path reaches the
// file system.
std::string FileSystemForm(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

bool TryCandidate(const std::string& candidate, std::string& found) {
  std::string fs = FileSystemForm(candidate);
  if (Exists(fs)) {
    found = fs;
    return true;
  }
  return false;
}
}  // namespace

void ReportRasterMessage(FREE_IMAGE_FORMAT format, const char* message) {
  const char* name = format != FIF_UNKNOWN ? FreeImage_GetFormatFromFIF(format) : nullptr;
  ReportRasterMessageOfFormat(name ? name : "", message);
}

void ReportRasterMessageOfFormat(const char* format, const char* message) {
  if (format && *format) PrintMessageOnceWithText("Error in Raster File, Format", format);
  PrintMessageOnce(message ? message : "");
}

namespace {
// The TIFF library behind the image library prints its own warnings and errors on
// standard error; its TIFF reader asks it for EXIF tags it does not know, one
// "Internal error" line each, on every TIFF file. A real failure reaches us as a
// failed load (and its message), so the library's own lines are switched off. The
// library is reached by name: it is loaded with the image library.
void SilenceTiffLibrary() {
  using Handler = void (*)(const char*, const char*, va_list);
  using Setter = Handler (*)(Handler);
  for (const char* name : {"TIFFSetErrorHandler", "TIFFSetWarningHandler"})
    if (void* symbol = dv::loadedSymbol(name)) reinterpret_cast<Setter>(symbol)(nullptr);
}
}  // namespace

void InstallRasterMessageHandler() {
  dv::setImageMessageHandler(ReportRasterMessageOfFormat);
  SilenceTiffLibrary();
}

bool FindRasterImageFile(bool skipDirect, std::string& found, const std::string& imagePath,
                         const OdString& referencePath) {
  found.clear();
  if (!skipDirect && TryCandidate(imagePath, found)) return true;
  std::string d, b, e;
  SplitNarrow(imagePath, d, b, e);
  if (TryCandidate(b + "." + e, found)) return true;
  std::string r, rb, re;
  SplitNarrow(ToUtf8(referencePath), r, rb, re);
  if (TryCandidate(r + b + ".png", found)) return true;
  if (!EqualsNoCaseAscii(e, "png") && TryCandidate(r + b + "." + e, found)) return true;
  for (char& c : d)
    if (c == '/') c = '\\';
  if (d.rfind("..\\", 0) == 0) {
    std::string parent = r.empty() ? std::string() : r.substr(0, r.size() - 1);
    int s = LastPathSeparator(parent);
    parent = s >= 0 ? parent.substr(0, static_cast<size_t>(s) + 1) : std::string();
    if (TryCandidate(parent + d.substr(3) + "/" + b + "." + e, found)) return true;
  } else if (d.rfind(".\\", 0) == 0) {
    if (TryCandidate(r + d.substr(2) + "/" + b + "." + e, found)) return true;
  }
  if (d.find(":\\") != std::string::npos) return false;
  return TryCandidate(r + b + "." + e, found);
}

FIBITMAP* LoadRasterFile(const std::string& path) {
  InstallRasterMessageHandler();
  // The header first: an image whose decoded pixels would pass the memory limit,
  // or whose file cannot hold the data its header declares, is refused before any
  // pixel memory is taken.
  dv::ImageFacts facts;
  std::string why;
  if (!dv::checkImageFile(path, facts, &why)) {
    PrintMessageOnceWithText("Raster image refused, " + why, path);
    return nullptr;
  }
  FREE_IMAGE_FORMAT fif = FreeImage_GetFIFFromFormat(facts.format.c_str());
  dv::ImageDecodeWatch watch;
  FIBITMAP* bitmap = FreeImage_Load(fif, path.c_str(), 0);
  // A decoder that spoke met damaged or missing data: what it made of them is not
  // the image.
  if (bitmap && watch.messages() > 0) {
    FreeImage_Unload(bitmap);
    PrintMessageOnceWithText("Raster image is incomplete or damaged", path);
    return nullptr;
  }
  return bitmap;
}

bool SaveRasterFile(FIBITMAP* bitmap, const std::string& target, bool quantize, FREE_IMAGE_FORMAT format) {
  if (!bitmap) return false;
  FREE_IMAGE_FORMAT fif = format != FIF_UNKNOWN ? format : FreeImage_GetFIFFromFilename(target.c_str());
  if (fif == FIF_UNKNOWN || !FreeImage_FIFSupportsWriting(fif)) return false;
  std::vector<FIBITMAP*> owned;
  FIBITMAP* source = bitmap;
  // 16-bit, float and CMYK pixels: brought to 8 bits per channel unless the format
  // stores them as they are.
  if (NeedsStandardConversion(source) && !(FreeImage_FIFSupportsExportType(fif, FreeImage_GetImageType(source)) &&
                                           FreeImage_GetColorType(source) != FIC_CMYK)) {
    source = MakeDisplayBitmap(source);
    owned.push_back(source);
  }
  if (source && FreeImage_GetImageType(source) == FIT_BITMAP) {
    int depth = static_cast<int>(FreeImage_GetBPP(source));
    if (quantize && (depth == 24 || depth == 32)) {
      FIBITMAP* palette = FreeImage_ColorQuantize(source, FIQ_LFPQUANT);
      if (!palette) palette = FreeImage_ColorQuantize(source, FIQ_NNQUANT);
      source = palette;
      owned.push_back(source);
    } else if (!FreeImage_FIFSupportsExportBPP(fif, depth)) {
      // JPEG takes 24 bits; GIF an 8-bit palette.
      FIBITMAP* converted = FreeImage_ConvertTo24Bits(source);
      owned.push_back(converted);
      if (converted && !FreeImage_FIFSupportsExportBPP(fif, 24)) {
        FIBITMAP* palette = FreeImage_ColorQuantize(converted, FIQ_WUQUANT);
        owned.push_back(palette);
        converted = palette;
      }
      source = converted;
    }
  }
  bool ok = false;
  if (source) {
    std::string temporary = dv::makeTemporaryBeside(target);
    if (!temporary.empty()) {
      ok = FreeImage_Save(fif, source, temporary.c_str(), 0) != FALSE;
      if (ok)
        ok = dv::putTemporaryInPlace(temporary, target);
      else
        dv::removeTemporaryFile(temporary);
    }
  }
  for (FIBITMAP* b : owned)
    if (b) FreeImage_Unload(b);
  return ok;
}

bool GetRasterImageSize(const std::string& path, int& width, int& height) {
  if (!Exists(path)) {
    PrintMessageOnceWithText("Input Raster File Not Found", path);
    return false;
  }
  FIBITMAP* bitmap = LoadRasterFile(path);
  if (!bitmap) return false;
  width = static_cast<int>(FreeImage_GetWidth(bitmap));
  height = static_cast<int>(FreeImage_GetHeight(bitmap));
  FreeImage_Unload(bitmap);
  return true;
}

bool FlipRasterFile(const std::string& source, const std::string& target, bool keepTarget, std::string* flipped) {
  if (!Exists(source)) {
    PrintMessageOnceWithText("Input Raster File Not Found", source);
    return false;
  }
  std::string destination = target;
  if (!keepTarget) {
    // The user's file stays as it is: the flipped image goes to a temporary copy.
    std::string d, b, e;
    SplitNarrow(source, d, b, e);
    destination = dv::makeTemporaryFile(e.empty() ? std::string() : "." + e);
    if (destination.empty()) return false;
  }
  FIBITMAP* bitmap = LoadRasterFile(source);
  if (!bitmap) {
    if (!keepTarget) dv::removeTemporaryFile(destination);
    return false;
  }
  bool ok = FreeImage_FlipVertical(bitmap) != FALSE && SaveRasterFile(bitmap, destination, false);
  FreeImage_Unload(bitmap);
  if (!ok) {
    PrintMessageOnceWithText("Error loading or converter raster file", source);
    if (!keepTarget) dv::removeTemporaryFile(destination);
    return false;
  }
  if (flipped) *flipped = destination;
  return true;
}

bool ConvertToPng(int brightness, const std::string& target, const std::string& source) {
  PrintVerboseText("ConvertToPNG", source);
  std::string path = source;
  if (!Exists(path)) {
    path = ToUtf8(HostFindFile(FromUtf8(source)));
    if (path.empty()) {
      PrintMessageOnceWithText("Input Raster File Not Found", source);
      return false;
    }
  }
  FIBITMAP* bitmap = LoadRasterFile(path);
  if (!bitmap) return false;
  if (brightness != 50) {
    PrintMessageOnceInt("Adjusting brightness", brightness);
    FIBITMAP* adjustable = bitmap;
    if (NeedsStandardConversion(bitmap)) {
      adjustable = MakeDisplayBitmap(bitmap);
      FreeImage_Unload(bitmap);
      bitmap = adjustable;
    }
    if (!bitmap || !FreeImage_AdjustBrightness(bitmap, (brightness - 50) * 2.0))
      PrintMessageOnce("Error adjusting brightness");
    if (!bitmap) return false;
  }
  bool ok = SaveRasterFile(bitmap, target, false);
  if (!ok) PrintMessageOnceWithText("Error loading or converter raster file", source);
  FreeImage_Unload(bitmap);
  return ok;
}
