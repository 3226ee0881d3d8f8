#include "converter/RasterBitmap.h"

bool NeedsStandardConversion(FIBITMAP* bitmap) {
  if (!bitmap) return false;
  if (FreeImage_GetImageType(bitmap) != FIT_BITMAP) return true;
  return FreeImage_GetColorType(bitmap) == FIC_CMYK;
}

FIBITMAP* MakeDisplayBitmap(FIBITMAP* source) {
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
