#include "converter/RasterBitmap.h"

#include <gtest/gtest.h>

TEST(RasterBitmap, DisplayBitmapOfDeepAndPaletteImages) {
  FIBITMAP* rgb16 = FreeImage_AllocateT(FIT_RGB16, 3, 2);
  ASSERT_NE(rgb16, nullptr);
  FIRGB16* line = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(rgb16, 0));
  line[0].red = 65535;
  EXPECT_TRUE(NeedsStandardConversion(rgb16));
  FIBITMAP* shown = MakeDisplayBitmap(rgb16);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(FreeImage_GetBPP(shown), 24u);
  EXPECT_EQ(FreeImage_GetScanLine(shown, 0)[FI_RGBA_RED], 255);
  FreeImage_Unload(shown);
  FreeImage_Unload(rgb16);

  // Float colour: tone-mapped; float colour with alpha: clamped, alpha kept.
  FIBITMAP* rgbf = FreeImage_AllocateT(FIT_RGBF, 2, 2);
  shown = MakeDisplayBitmap(rgbf);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(FreeImage_GetBPP(shown), 24u);
  FreeImage_Unload(shown);
  FreeImage_Unload(rgbf);
  FIBITMAP* rgbaf = FreeImage_AllocateT(FIT_RGBAF, 2, 2);
  FIRGBAF* px = reinterpret_cast<FIRGBAF*>(FreeImage_GetScanLine(rgbaf, 0));
  px[0] = FIRGBAF{2.0f, 0.5f, -1.0f, 0.25f};
  shown = MakeDisplayBitmap(rgbaf);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(FreeImage_GetBPP(shown), 32u);
  const BYTE* first = FreeImage_GetScanLine(shown, 0);
  EXPECT_EQ(first[FI_RGBA_RED], 255);
  EXPECT_EQ(first[FI_RGBA_GREEN], 128);
  EXPECT_EQ(first[FI_RGBA_BLUE], 0);
  EXPECT_EQ(first[FI_RGBA_ALPHA], 64);
  FreeImage_Unload(shown);
  FreeImage_Unload(rgbaf);

  FIBITMAP* floats = FreeImage_AllocateT(FIT_FLOAT, 2, 2);
  shown = MakeDisplayBitmap(floats);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(FreeImage_GetImageType(shown), FIT_BITMAP);
  FreeImage_Unload(shown);
  FreeImage_Unload(floats);
  EXPECT_EQ(MakeDisplayBitmap(nullptr), nullptr);
}
