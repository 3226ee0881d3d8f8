#include "sdk/runtime/base/CmColorBase.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "sdk/runtime/base/OdAssertHook.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/base/OdPalette.h"

void odGiFillPaletteShades(ODCOLORREF* palette, const double levels[5]);

namespace {
typedef OdCmEntityColor C;

OdUInt32 packed(C::ColorMethod method, OdUInt32 bits) {
  return (OdUInt32(method) << 24) | bits;
}

OdResult thrownCode(OdUInt32 value) {
  OdCmEntityColor color;
  try {
    color.setColor(value);
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}

TEST(CmEntityColor, SetColorByMethod) {
  struct Case {
    OdUInt32 input;
    OdUInt32 expected;
  };
  const Case cases[] = {
      {packed(C::kByACI, 0), packed(C::kByBlock, 0)},
      {packed(C::kByACI, 256), packed(C::kByLayer, 0)},
      {packed(C::kByACI, 257), packed(C::kNone, 0)},
      {packed(C::kByACI, 1), packed(C::kByACI, 1)},
      {packed(C::kByACI, 0xFF0000 | 5), packed(C::kByACI, 5)},  // bits 16-23 dropped
      {packed(C::kForeground, 0x123456), packed(C::kByACI, 7)},
      {packed(C::kByDgnIndex, 0xFFFF), packed(C::kByLayer, 0)},
      {packed(C::kByDgnIndex, 0xFFFE), packed(C::kByBlock, 0)},
      {packed(C::kByDgnIndex, 5), packed(C::kByDgnIndex, 5)},
      {packed(C::kByPen, 0x120034), packed(C::kByPen, 0x34)},
      {packed(C::kByColor, 0x102030), packed(C::kByColor, 0x102030)},
      {packed(C::kByLayer, 0x102030), packed(C::kByLayer, 0)},
      {packed(C::kByBlock, 0x102030), packed(C::kByBlock, 0)},
      {packed(C::kNone, 0x102030), packed(C::kNone, 0)},
  };
  for (const Case& c : cases) {
    OdCmEntityColor color;
    color.setColor(c.input);
    EXPECT_EQ(color.color(), c.expected) << std::hex << c.input;
  }
}

TEST(CmEntityColor, SetColorRefusesBadMethodsAndIndices) {
  EXPECT_EQ(thrownCode(packed(C::kByACI, 258)), eInvalidInput);
  EXPECT_EQ(thrownCode(packed(C::kByACI, 0xFFFF)), eInvalidInput);
  EXPECT_EQ(thrownCode(packed(C::kLayerOff, 1)), eInvalidInput);
  EXPECT_EQ(thrownCode(0x12345678), eInvalidInput);
  EXPECT_EQ(thrownCode(0), eInvalidInput);

  OdCmEntityColor color;
  EXPECT_THROW(color.setColorIndex(258), OdError);
  EXPECT_THROW(color.setColorIndex(-1), OdError);
  EXPECT_THROW(color.setColorMethod(C::kLayerOff), OdError);
}

TEST(CmEntityColor, SetColorIndexAndMethodBits) {
  OdCmEntityColor color;
  color.setColorIndex(0);
  EXPECT_TRUE(color.isByBlock());
  color.setColorIndex(256);
  EXPECT_TRUE(color.isByLayer());
  color.setColorIndex(257);
  EXPECT_TRUE(color.isNone());
  color.setColorIndex(42);
  EXPECT_EQ(color.color(), packed(C::kByACI, 42));

  // The index methods keep the low 16 bits; the others clear them.
  OdUInt32 word = packed(C::kByColor, 0xAB1234);
  C::setColorMethodBits(&word, C::kByPen);
  EXPECT_EQ(word, packed(C::kByPen, 0x1234));
  C::setColorMethodBits(&word, C::kByDgnIndex);
  EXPECT_EQ(word, packed(C::kByDgnIndex, 0x1234));
  C::setColorMethodBits(&word, C::kByColor);
  EXPECT_EQ(word, packed(C::kByColor, 0));
  C::setColorMethodBits(&word, C::kForeground);
  EXPECT_EQ(word, packed(C::kByACI, 7));
}

TEST(CmEntityColor, ColorIndexByMethod) {
  struct Case {
    OdUInt32 word;
    OdInt16 index;
  };
  const Case cases[] = {
      {packed(C::kByLayer, 0), 256},
      {packed(C::kByBlock, 0), 0},
      {packed(C::kByColor, 0xFF0000), 1},
      {packed(C::kByColor, 0xFFFFFF), 7},   // entries 7 and 255 are both white
      {packed(C::kByColor, 0x000000), 18},  // black: 4C0000 is nearer than the grey 333333
      {packed(C::kByACI, 123), 123},
      {packed(C::kByPen, 99), 7},
      {packed(C::kForeground, 0), 7},
      {packed(C::kLayerOff, 5), 0},
      {packed(C::kByDgnIndex, 300), 300},
      {packed(C::kNone, 0), 257},
      {0x12000000, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(C::colorIndex(&c.word), c.index) << std::hex << c.word;
}

TEST(CmEntityColor, NearestIndexFindsEveryEntryOfTheTable) {
  for (int i = 1; i < 256; ++i) {
    const OdUInt8 index = C::nearestColorIndex(C::mLUT[i][0], C::mLUT[i][1], C::mLUT[i][2]);
    // An exact colour maps to its own entry or to an earlier one of the same colour.
    EXPECT_LE(index, i);
    EXPECT_EQ(C::indexToRgb(index), C::indexToRgb(OdUInt16(i)));
  }
  // A colour off the table goes to the nearest entry.
  EXPECT_EQ(C::nearestColorIndex(0xFE, 0x01, 0x02), 1);
}

// Nearest entry by squared distance, the lowest index winning ties.
int bruteForceNearest(int r, int g, int b) {
  int best = 1;
  int bestDistance = 1 << 30;
  for (int i = 1; i < 256; ++i) {
    const int dr = C::mLUT[i][0] - r, dg = C::mLUT[i][1] - g, db = C::mLUT[i][2] - b;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

TEST(CmEntityColor, NearestIndexMatchesFullSearchTwice) {
  // The second pass answers from the cache of recent colours.
  for (int pass = 0; pass < 2; ++pass) {
    for (int r = 0; r < 256; r += 17)
      for (int g = 3; g < 256; g += 23)
        for (int b = 5; b < 256; b += 29)
          ASSERT_EQ(C::nearestColorIndex(OdUInt8(r), OdUInt8(g), OdUInt8(b)), bruteForceNearest(r, g, b))
              << r << " " << g << " " << b;
  }
}

TEST(CmEntityColor, IndexToRgb) {
  EXPECT_EQ(C::indexToRgb(250), 0x333333u);
  EXPECT_EQ(C::indexToRgb(9), 0xC0C0C0u);
  EXPECT_EQ(C::indexToRgb(1), 0xFF0000u);
  EXPECT_EQ(C::indexToRgb(256 + 1), 0xFF0000u);  // modulo 256
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(g_odcmStandardPalette[i][0], C::mLUT[i][0]);
    EXPECT_EQ(g_odcmStandardPalette[i][1], C::mLUT[i][1]);
    EXPECT_EQ(g_odcmStandardPalette[i][2], C::mLUT[i][2]);
    EXPECT_EQ(g_odcmStandardPalette[i][3], 0);
  }
  EXPECT_EQ(g_odcmStandardPaletteSize, 256u);
}

TEST(CmEntityColor, TrueColourComponents) {
  OdCmEntityColor color(C::kByLayer);
  color.setRGB(1, 2, 3);
  EXPECT_TRUE(color.isByColor());
  EXPECT_EQ(color.red(), 1);
  EXPECT_EQ(color.green(), 2);
  EXPECT_EQ(color.blue(), 3);
  color.setGreen(0x80);
  EXPECT_EQ(color.color(), packed(C::kByColor, 0x018003));
  EXPECT_EQ(OdCmEntityColor().color(), packed(C::kByColor, 0));
}

// The shade rule of the hue blocks reproduces both fixed palettes exactly.
TEST(DisplayPalettes, HueShadesFollowTheRule) {
  const double darkLevels[5] = {255, 204, 153, 127, 76};
  const double lightLevels[5] = {255, 165, 127, 76, 38};
  ODCOLORREF generated[256] = {};
  odGiFillPaletteShades(generated, darkLevels);
  for (int i = 10; i < 250; ++i) EXPECT_EQ(generated[i], odDarkBackgroundPalette()[i]) << i;
  // The light-background palette follows it to within one unit per channel.
  odGiFillPaletteShades(generated, lightLevels);
  for (int i = 10; i < 250; ++i) {
    const ODCOLORREF fixed = odLightBackgroundPalette()[i];
    EXPECT_LE(std::abs(int(ODGETRED(generated[i])) - int(ODGETRED(fixed))), 1) << i;
    EXPECT_LE(std::abs(int(ODGETGREEN(generated[i])) - int(ODGETGREEN(fixed))), 1) << i;
    EXPECT_LE(std::abs(int(ODGETBLUE(generated[i])) - int(ODGETBLUE(fixed))), 1) << i;
  }
}

TEST(DisplayPalettes, FixedEntries) {
  const ODCOLORREF* dark = odDarkBackgroundPalette();
  const ODCOLORREF* light = odLightBackgroundPalette();
  const ODCOLORREF* alternate = odGiAlternateLightPalette();
  EXPECT_EQ(dark[7], ODRGB(255, 255, 255));
  EXPECT_EQ(light[7], ODRGB(0, 0, 0));
  EXPECT_EQ(alternate[7], ODRGB(0, 0, 0));
  EXPECT_EQ(dark[0], ODRGB(0, 0, 0));
  EXPECT_EQ(light[0], ODRGB(255, 255, 255));
  EXPECT_EQ(alternate[0], ODRGB(0, 0, 0));
  EXPECT_EQ(alternate[9], ODRGB(0xDC, 0xDC, 0xDC));
  EXPECT_EQ(light[255], ODRGB(0xB3, 0xB3, 0xB3));
  EXPECT_LT(ODGETRED(light[255]), ODGETRED(light[254]));
  EXPECT_EQ(dark[1], ODRGB(255, 0, 0));  // red in the lowest byte
  EXPECT_EQ(dark[1], 0x0000FFu);
  for (const ODCOLORREF* palette : {dark, light, alternate}) {
    EXPECT_EQ(palette[10], ODRGB(0xFF, 0, 0));
    EXPECT_EQ(palette[11], ODRGB(0xFF, 0x7F, 0x7F));
    EXPECT_EQ(palette[20], ODRGB(0xFF, 0x3F, 0));
    EXPECT_EQ(palette[21], ODRGB(0xFF, 0x9F, 0x7F));
    EXPECT_EQ(palette[8], ODRGB(0x80, 0x80, 0x80));
    for (int i = 0; i < 256; ++i) EXPECT_EQ(ODGETALPHA(palette[i]), 0);
  }
  for (int i = 0; i < 256; ++i) {
    const OdUInt32 rgb = OdCmEntityColor::indexToRgb(OdUInt16(i));
    EXPECT_EQ(dark[i], ODRGB(rgb >> 16, rgb >> 8, rgb)) << i;
  }
  EXPECT_EQ(alternate[12], ODRGB(0xDD, 0, 0));
  EXPECT_EQ(alternate[255], ODRGB(0xFA, 0xFA, 0xFA));
}

TEST(DisplayPalettes, PaletteForBackground) {
  EXPECT_EQ(odGiPaletteForBackground(ODRGB(0, 0, 0)), odDarkBackgroundPalette());
  EXPECT_EQ(odGiPaletteForBackground(ODRGB(0x7F, 0x7F, 0x7F)), odDarkBackgroundPalette());
  EXPECT_EQ(odGiPaletteForBackground(ODRGB(0x80, 0, 0)), odLightBackgroundPalette());
  EXPECT_EQ(odGiPaletteForBackground(ODRGB(0, 0x80, 0)), odLightBackgroundPalette());
  EXPECT_EQ(odGiPaletteForBackground(ODRGB(0, 0, 0x80)), odLightBackgroundPalette());
  // The top byte is not a colour channel.
  EXPECT_EQ(odGiPaletteForBackground(0xFF000000u), odDarkBackgroundPalette());
}

int g_assertCalls = 0;
void countingHandler(const char*, const char*, int) {
  ++g_assertCalls;
}

TEST(AssertHook, ExchangesHandlers) {
  OdAssertFuncPtr original = odSetAssertCallback(&countingHandler);
  ASSERT_NE(original, nullptr);
  EXPECT_EQ(odSetAssertCallback(nullptr), &countingHandler);
  OdAssertFuncPtr empty = odSetAssertCallback(nullptr);
  EXPECT_EQ(empty, original);
  empty("x", "y", 1);  // the empty handler does nothing
  EXPECT_EQ(g_assertCalls, 0);
  odSetAssertCallback(original);
}

TEST(AssertHook, EmptyCString) {
  EXPECT_TRUE(odIsEmptyCString(nullptr));
  EXPECT_TRUE(odIsEmptyCString(""));
  EXPECT_FALSE(odIsEmptyCString("a"));
}
}  // namespace
