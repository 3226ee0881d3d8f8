#include "converter/ConversionHelpers.h"
#include "converter/FrontEndText.h"
#include "converter/PathText.h"
#include "converter/PlaneGeometry.h"

#include <climits>
#include <cstdint>

namespace {
int LastSeparatorOf(std::u16string copy) {
  // The backslash of a "\U+XXXX" escape is no separator; replacing the escape's
  // start keeps every position.
  for (size_t p = copy.find(u"\\U+"); p != std::u16string::npos; p = copy.find(u"\\U+", p + 3))
    copy.replace(p, 3, u"UUU");
  size_t b = copy.rfind(u'\\');
  size_t f = copy.rfind(u'/');
  int bi = b == std::u16string::npos ? -1 : static_cast<int>(b);
  int fi = f == std::u16string::npos ? -1 : static_cast<int>(f);
  return bi > fi ? bi : fi;
}
// Position of the extension's "." : the last "." of the file name, never one in a
// folder name ("dir.old/plan" has none). -1 when there is none.
long long LastDotInFileName(const std::u16string& path) {
  size_t dot = path.rfind(u'.');
  if (dot == std::u16string::npos) return -1;
  int separator = LastSeparatorOf(path);
  if (separator >= 0 && static_cast<long long>(dot) < separator) return -1;
  return static_cast<long long>(dot);
}
}  // namespace

std::u16string LowerText(const std::u16string& text) {
  std::u16string out = text;
  for (char16_t& c : out)
    if (c < 0xD800 || c > 0xDFFF) c = static_cast<char16_t>(FoldCase(c));
  return out;
}

std::string TwoDigitText(int n) {
  std::string s = std::to_string(n);
  if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
  return s;
}

OdString FileExtension(const OdString& path) {
  std::u16string p = U16(path);
  long long dot = LastDotInFileName(p);
  long long n = static_cast<long long>(p.size());
  if (n - dot >= 6) return OdString();
  std::u16string ext = p.substr(static_cast<size_t>(dot + 1));
  if (!ext.empty() && ext.back() == u'"') ext.pop_back();
  return OdStr(ext);
}

OdString FileStem(const OdString& path) {
  std::u16string p = U16(path);
  long long dot = LastDotInFileName(p);
  long long n = static_cast<long long>(p.size());
  std::u16string stem;
  if (n - dot < 6 && dot > 0) stem = p.substr(0, static_cast<size_t>(dot));
  int s = LastSeparatorOf(stem);
  if (s > 0) stem = stem.substr(static_cast<size_t>(s) + 1);
  return OdStr(stem);
}

int LastPathSeparator(const OdString& path) {
  return LastSeparatorOf(U16(path));
}

int LastPathSeparatorNarrow(const std::string& path) {
  std::string copy = path;
  for (size_t p = copy.find("\\U+"); p != std::string::npos; p = copy.find("\\U+", p + 3)) copy.replace(p, 3, "UUU");
  size_t b = copy.rfind('\\');
  size_t f = copy.rfind('/');
  int bi = b == std::string::npos ? -1 : static_cast<int>(b);
  int fi = f == std::string::npos ? -1 : static_cast<int>(f);
  return bi > fi ? bi : fi;
}

int ParseDigits(const std::string& text) {
  if (text.empty()) return 0;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
    if (value > INT_MAX) return 0;
  }
  return static_cast<int>(value);
}

bool SaveImage(FIBITMAP* bitmap, const std::string& path, int bitsPerPixel, bool quantize) {
  (void)bitsPerPixel;
  if (!bitmap) return false;
  FREE_IMAGE_FORMAT fif = FreeImage_GetFIFFromFilename(path.c_str());
  if (fif == FIF_UNKNOWN) return false;
  int depth = static_cast<int>(FreeImage_GetBPP(bitmap));
  if (!FreeImage_FIFSupportsWriting(fif) || !FreeImage_FIFSupportsExportBPP(fif, depth)) return false;
  if (quantize && (depth == 24 || depth == 32)) {
    FIBITMAP* palette = FreeImage_ColorQuantize(bitmap, FIQ_LFPQUANT);
    if (!palette) palette = FreeImage_ColorQuantize(bitmap, FIQ_NNQUANT);
    if (!palette) return false;
    bool saved = FreeImage_Save(fif, palette, path.c_str(), 0) != FALSE;
    FreeImage_Unload(palette);
    return saved;
  }
  return FreeImage_Save(fif, bitmap, path.c_str(), 0) != FALSE;
}
