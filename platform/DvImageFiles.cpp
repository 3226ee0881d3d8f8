#include "platform/DvImageFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace dv {
namespace {
std::string folderOf(const std::string& path) {
  size_t p = path.find_last_of('/');
  if (p == std::string::npos) return std::string();
  return path.substr(0, p + 1);
}

std::string fileNameOf(const std::string& path) {
  size_t p = path.find_last_of('/');
  return p == std::string::npos ? path : path.substr(p + 1);
}

std::string makeFromPattern(std::string pattern, int suffixLength, std::string* error) {
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  int fd = suffixLength > 0 ? mkstemps(buffer.data(), suffixLength) : mkstemp(buffer.data());
  if (fd < 0) {
    if (error) *error = std::strerror(errno);
    return std::string();
  }
  ::close(fd);
  return std::string(buffer.data());
}
}  // namespace

bool needsStandardConversion(FIBITMAP* bitmap) {
  if (!bitmap) return false;
  if (FreeImage_GetImageType(bitmap) != FIT_BITMAP) return true;
  return FreeImage_GetColorType(bitmap) == FIC_CMYK;
}

FIBITMAP* makeDisplayBitmap(FIBITMAP* source) {
  if (!source || !FreeImage_HasPixels(source)) return nullptr;
  FIBITMAP* standard = nullptr;
  FREE_IMAGE_TYPE type = FreeImage_GetImageType(source);
  switch (type) {
    case FIT_BITMAP:
      standard = FreeImage_Clone(source);
      break;
    case FIT_RGB16:
      standard = FreeImage_ConvertTo24Bits(source);
      break;
    case FIT_RGBA16:
      standard = FreeImage_ConvertTo32Bits(source);
      break;
    case FIT_RGBF:
      // High dynamic range colour: tone-mapped for display.
      standard = FreeImage_ToneMapping(source, FITMO_DRAGO03, 0, 0);
      break;
    case FIT_RGBAF: {
      // Floating-point colour with alpha: each channel clamped to 0..1, alpha kept.
      unsigned width = FreeImage_GetWidth(source);
      unsigned height = FreeImage_GetHeight(source);
      standard = FreeImage_Allocate(static_cast<int>(width), static_cast<int>(height), 32);
      if (!standard) return nullptr;
      auto level = [](float v) {
        if (!(v > 0.0f)) return static_cast<BYTE>(0);
        if (v >= 1.0f) return static_cast<BYTE>(255);
        return static_cast<BYTE>(v * 255.0f + 0.5f);
      };
      for (unsigned y = 0; y < height; ++y) {
        const FIRGBAF* in = reinterpret_cast<const FIRGBAF*>(FreeImage_GetScanLine(source, static_cast<int>(y)));
        BYTE* out = FreeImage_GetScanLine(standard, static_cast<int>(y));
        for (unsigned x = 0; x < width; ++x) {
          out[4 * x + FI_RGBA_RED] = level(in[x].red);
          out[4 * x + FI_RGBA_GREEN] = level(in[x].green);
          out[4 * x + FI_RGBA_BLUE] = level(in[x].blue);
          out[4 * x + FI_RGBA_ALPHA] = level(in[x].alpha);
        }
      }
      break;
    }
    default:
      // Grey 16/32-bit integers, floats, doubles and complex values: scaled
      // linearly into 8 bits.
      standard = FreeImage_ConvertToStandardType(source, TRUE);
      break;
  }
  if (!standard) return nullptr;

  // CMYK data loaded raw: turn into RGB with the plain complement formula.
  if (FreeImage_GetImageType(standard) == FIT_BITMAP && FreeImage_GetColorType(standard) == FIC_CMYK &&
      FreeImage_GetBPP(standard) == 32) {
    unsigned width = FreeImage_GetWidth(standard);
    unsigned height = FreeImage_GetHeight(standard);
    FIBITMAP* rgb = FreeImage_Allocate(static_cast<int>(width), static_cast<int>(height), 24);
    if (!rgb) {
      FreeImage_Unload(standard);
      return nullptr;
    }
    for (unsigned y = 0; y < height; ++y) {
      const BYTE* in = FreeImage_GetScanLine(standard, static_cast<int>(y));
      BYTE* out = FreeImage_GetScanLine(rgb, static_cast<int>(y));
      for (unsigned x = 0; x < width; ++x) {
        unsigned c = in[4 * x + 0], m = in[4 * x + 1], ye = in[4 * x + 2], k = in[4 * x + 3];
        out[3 * x + FI_RGBA_RED] = static_cast<BYTE>((255 - c) * (255 - k) / 255);
        out[3 * x + FI_RGBA_GREEN] = static_cast<BYTE>((255 - m) * (255 - k) / 255);
        out[3 * x + FI_RGBA_BLUE] = static_cast<BYTE>((255 - ye) * (255 - k) / 255);
      }
    }
    FreeImage_Unload(standard);
    standard = rgb;
  }

  bool transparent = FreeImage_IsTransparent(standard) != FALSE;
  unsigned bpp = FreeImage_GetBPP(standard);
  if ((transparent && bpp == 32) || (!transparent && bpp == 24)) return standard;
  FIBITMAP* result = transparent ? FreeImage_ConvertTo32Bits(standard) : FreeImage_ConvertTo24Bits(standard);
  FreeImage_Unload(standard);
  return result;
}

std::string createTemporaryBeside(const std::string& target, std::string* error) {
  // The temporary name adds 8 characters to the target's: a name near the
  // file-system limit is shortened so that the temporary one still fits.
  std::string name = fileNameOf(target);
  if (name.size() > 200) name.resize(200);
  std::string pattern = folderOf(target) + "." + name + ".XXXXXX";
  return makeFromPattern(pattern, 0, error);
}

std::string createTemporaryFile(const std::string& suffix) {
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = (tmp && *tmp) ? tmp : "/tmp";
  if (folder.back() != '/') folder += '/';
  return makeFromPattern(folder + "dv2023-XXXXXX" + suffix, static_cast<int>(suffix.size()), nullptr);
}

bool replaceWithTemporary(const std::string& temporary, const std::string& target, std::string* error) {
  // mkstemp made the file 0600; give the output the usual permissions.
  mode_t mask = umask(0);
  umask(mask);
  ::chmod(temporary.c_str(), 0666 & ~mask);
  if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    if (error) *error = std::strerror(errno);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

bool copyWholeFile(const std::string& source, const std::string& target) {
  int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  struct stat st;
  if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(in);
    return false;
  }
  std::string temporary = createTemporaryBeside(target);
  if (temporary.empty()) {
    ::close(in);
    return false;
  }
  int out = ::open(temporary.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  bool ok = out >= 0;
  std::vector<char> buffer(1 << 16);
  while (ok) {
    ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    ssize_t done = 0;
    while (done < n) {
      ssize_t w = ::write(out, buffer.data() + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        ok = false;
        break;
      }
      done += w;
    }
  }
  ::close(in);
  if (out >= 0 && ::close(out) != 0) ok = false;
  if (!ok) {
    std::remove(temporary.c_str());
    return false;
  }
  return replaceWithTemporary(temporary, target);
}
}  // namespace dv
