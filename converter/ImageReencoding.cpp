#include "converter/ImageReencoding.h"

#include <FreeImage.h>

#include <mutex>

#include "platform/DvSystem.h"
#include "platform/DvTempFiles.h"

namespace {
std::once_flag gFreeImageOnce;
}  // namespace

bool ReencodeAsPng(const std::string& path, std::string& pngBytes) {
  pngBytes.clear();
  if (!dv::pathExists(path)) return false;
  std::call_once(gFreeImageOnce, [] { FreeImage_Initialise(FALSE); });
  FREE_IMAGE_FORMAT fif = FreeImage_GetFileType(path.c_str(), 0);
  if (fif == FIF_UNKNOWN) fif = FreeImage_GetFIFFromFilename(path.c_str());
  if (fif == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(fif)) return false;
  FIBITMAP* bitmap = FreeImage_Load(fif, path.c_str(), 0);
  if (!bitmap) return false;
  if (FreeImage_GetWidth(bitmap) == 0 || FreeImage_GetHeight(bitmap) == 0) {
    FreeImage_Unload(bitmap);
    return false;
  }
  FIBITMAP* converted = nullptr;
  if (FreeImage_GetImageType(bitmap) != FIT_BITMAP ||
      !FreeImage_FIFSupportsExportBPP(FIF_PNG, FreeImage_GetBPP(bitmap))) {
    converted = FreeImage_ConvertTo32Bits(bitmap);
    FreeImage_Unload(bitmap);
    bitmap = converted;
    if (!bitmap) return false;
  }
  FIMEMORY* memory = FreeImage_OpenMemory(nullptr, 0);
  bool ok = memory && FreeImage_SaveToMemory(FIF_PNG, bitmap, memory, 0);
  if (ok) {
    BYTE* data = nullptr;
    DWORD size = 0;
    ok = FreeImage_AcquireMemory(memory, &data, &size) && data && size > 0;
    if (ok) pngBytes.assign(reinterpret_cast<const char*>(data), size);
  }
  if (memory) FreeImage_CloseMemory(memory);
  FreeImage_Unload(bitmap);
  return ok;
}

bool FlipImageVertically(const std::string& path) {
  std::call_once(gFreeImageOnce, [] { FreeImage_Initialise(FALSE); });
  FREE_IMAGE_FORMAT fif = FreeImage_GetFileType(path.c_str(), 0);
  if (fif == FIF_UNKNOWN) fif = FreeImage_GetFIFFromFilename(path.c_str());
  if (fif == FIF_UNKNOWN) return false;
  FIBITMAP* bitmap = FreeImage_Load(fif, path.c_str(), 0);
  if (!bitmap) return false;
  FREE_IMAGE_FORMAT target = FreeImage_GetFIFFromFilename(path.c_str());
  if (target == FIF_UNKNOWN) target = fif;
  bool ok = FreeImage_FlipVertical(bitmap);
  std::string temp = ok ? dv::makeTemporaryBeside(path) : std::string();
  ok = ok && !temp.empty() && FreeImage_Save(target, bitmap, temp.c_str(), 0);
  FreeImage_Unload(bitmap);
  if (ok) return dv::putTemporaryInPlace(temp, path);
  dv::removeTemporaryFile(temp);
  return false;
}
