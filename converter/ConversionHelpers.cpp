#include "converter/ConversionHelpers.h"
#include "converter/FrontEndText.h"
#include "platform/DvCaseFold.h"

#include <climits>
#include <cstdint>

std::u16string LowerText(const std::u16string& text) {
  std::u16string out = text;
  for (char16_t& c : out)
    if (c < 0xD800 || c > 0xDFFF) c = static_cast<char16_t>(dv::foldCase(c));
  return out;
}

std::string TwoDigitText(int n) {
  std::string s = std::to_string(n);
  if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
  return s;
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
