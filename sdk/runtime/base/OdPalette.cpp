#include "sdk/runtime/base/OdPalette.h"

#include <array>

#include "sdk/runtime/base/CmColorBase.h"

namespace {
typedef std::array<ODCOLORREF, 256> Palette;

ODCOLORREF fromRrggbb(OdUInt32 rrggbb) {
  return ODRGB((rrggbb >> 16) & 0xFF, (rrggbb >> 8) & 0xFF, rrggbb & 0xFF);
}

// The light-background colours as RRGGBB.
const OdUInt32 kLightBackgroundColors[256] = {
    0xFFFFFF, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF, 0x000000, 0x808080, 0xC0C0C0, 0xFF0000,
    0xFF7F7F, 0xA50000, 0xA55252, 0x7F0000, 0x7F3F3F, 0x4C0000, 0x4C2626, 0x260000, 0x261313, 0xFF3F00, 0xFF9F7F,
    0xA52900, 0xA56752, 0x7F1F00, 0x7F4F3F, 0x4C1300, 0x4C2F26, 0x260900, 0x261713, 0xFF7F00, 0xFFBF7F, 0xA55200,
    0xA57C52, 0x7F3F00, 0x7F5F3F, 0x4C2600, 0x4C3926, 0x261300, 0x261C13, 0xFFBF00, 0xFFDF7F, 0xA57C00, 0xA59152,
    0x7F5F00, 0x7F6F3F, 0x4C3900, 0x4C4226, 0x261C00, 0x262113, 0xFFFF00, 0xFFFF7F, 0xA5A500, 0xA5A552, 0x7F7F00,
    0x7F7F3F, 0x4C4C00, 0x4C4C26, 0x262600, 0x262613, 0xBFFF00, 0xDFFF7F, 0x7CA500, 0x91A552, 0x5F7F00, 0x6F7F3F,
    0x394C00, 0x424C26, 0x1C2600, 0x212613, 0x7FFF00, 0xBFFF7F, 0x52A500, 0x7CA552, 0x3F7F00, 0x5F7F3F, 0x264C00,
    0x394C26, 0x132600, 0x1C2613, 0x3FFF00, 0x9FFF7F, 0x29A500, 0x67A552, 0x1F7F00, 0x4F7F3F, 0x134C00, 0x2F4C26,
    0x092600, 0x172613, 0x00FF00, 0x7FFF7F, 0x00A500, 0x52A552, 0x007F00, 0x3F7F3F, 0x004C00, 0x264C26, 0x002600,
    0x132613, 0x00FF3F, 0x7FFF9F, 0x00A529, 0x52A567, 0x007F1F, 0x3F7F4F, 0x004C13, 0x264C2F, 0x002609, 0x132617,
    0x00FF7F, 0x7FFFBF, 0x00A552, 0x52A57C, 0x007F3F, 0x3F7F5F, 0x004C26, 0x264C39, 0x002613, 0x13261C, 0x00FFBF,
    0x7FFFDF, 0x00A57C, 0x52A591, 0x007F5F, 0x3F7F6F, 0x004C39, 0x264C42, 0x00261C, 0x132621, 0x00FFFF, 0x7FFFFF,
    0x00A5A5, 0x52A5A5, 0x007F7F, 0x3F7F7F, 0x004C4C, 0x264C4C, 0x002626, 0x132626, 0x00BFFF, 0x7FDFFF, 0x007CA5,
    0x5291A5, 0x005F7F, 0x3F6F7F, 0x00394C, 0x26424C, 0x001C26, 0x132126, 0x007FFF, 0x7FBFFF, 0x0052A5, 0x527CA5,
    0x003F7F, 0x3F5F7F, 0x00264C, 0x26394C, 0x001326, 0x131C26, 0x003FFF, 0x7F9FFF, 0x0029A5, 0x5267A5, 0x001F7F,
    0x3F4F7F, 0x00134C, 0x262F4C, 0x000926, 0x131726, 0x0000FF, 0x7F7FFF, 0x0000A5, 0x5252A5, 0x00007F, 0x3F3F7F,
    0x00004C, 0x26264C, 0x000026, 0x131326, 0x3F00FF, 0x9F7FFF, 0x2900A5, 0x6752A5, 0x1F007F, 0x4F3F7F, 0x13004C,
    0x2F264C, 0x090026, 0x171326, 0x7F00FF, 0xBF7FFF, 0x5200A5, 0x7C52A5, 0x3F007F, 0x5F3F7F, 0x26004C, 0x39264C,
    0x130026, 0x1C1326, 0xBF00FF, 0xDF7FFF, 0x7C00A5, 0x9152A5, 0x5F007F, 0x6F3F7F, 0x39004C, 0x42264C, 0x1C0026,
    0x211326, 0xFF00FF, 0xFF7FFF, 0xA500A5, 0xA552A5, 0x7F007F, 0x7F3F7F, 0x4C004C, 0x4C264C, 0x260026, 0x261326,
    0xFF00BF, 0xFF7FDF, 0xA5007C, 0xA55291, 0x7F005F, 0x7F3F6F, 0x4C0039, 0x4C2642, 0x26001C, 0x261321, 0xFF007F,
    0xFF7FBF, 0xA50052, 0xA5527C, 0x7F003F, 0x7F3F5F, 0x4C0026, 0x4C2639, 0x260013, 0x26131C, 0xFF003F, 0xFF7F9F,
    0xA50029, 0xA55267, 0x7F001F, 0x7F3F4F, 0x4C0013, 0x4C262F, 0x260009, 0x261317, 0x000000, 0x2D2D2D, 0x5B5B5B,
    0x898989, 0xB7B7B7, 0xB3B3B3,
};

// Entries 10-249: 24 hues of ten shades. Hue h lies at 15 degrees x h on the
// colour wheel (red, yellow, green, cyan, blue, magenta); within a 60 degree
// sector the changing channel steps by quarters of 255. Shade k uses level
// levels[k / 2]: the full colour is scaled by level / 255, and for odd k moved
// half-way towards the grey of that level. Channels are rounded down.
void fillHueShades(Palette& palette, const double levels[5]) {
  for (int i = 10; i < 250; ++i) {
    const int hue = (i - 10) / 10;
    const int shade = (i - 10) % 10;
    const int sector = hue / 4;
    const double step = (hue % 4) * 63.75;
    double r = 0.0, g = 0.0, b = 0.0;
    switch (sector) {
      case 0:
        r = 255.0;
        g = step;
        b = 0.0;
        break;
      case 1:
        r = 255.0 - step;
        g = 255.0;
        b = 0.0;
        break;
      case 2:
        r = 0.0;
        g = 255.0;
        b = step;
        break;
      case 3:
        r = 0.0;
        g = 255.0 - step;
        b = 255.0;
        break;
      case 4:
        r = step;
        g = 0.0;
        b = 255.0;
        break;
      default:
        r = 255.0;
        g = 0.0;
        b = 255.0 - step;
        break;
    }
    const double level = levels[shade / 2];
    double channels[3] = {r * level / 255.0, g * level / 255.0, b * level / 255.0};
    if (shade % 2 == 1) {
      for (double& c : channels) c = c + (level - c) / 2.0;
    }
    palette[i] = ODRGB(OdUInt32(channels[0]), OdUInt32(channels[1]), OdUInt32(channels[2]));
  }
}

Palette makeDarkBackgroundPalette() {
  Palette palette{};
  for (int i = 0; i < 256; ++i)
    palette[i] = ODRGB(OdCmEntityColor::mLUT[i][0], OdCmEntityColor::mLUT[i][1], OdCmEntityColor::mLUT[i][2]);
  return palette;
}

Palette makeLightBackgroundPalette() {
  Palette palette{};
  for (int i = 0; i < 256; ++i) palette[i] = fromRrggbb(kLightBackgroundColors[i]);
  return palette;
}

Palette makeAlternateLightPalette() {
  static const OdUInt32 kBasic[10] = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                      0x0000FF, 0xFF00FF, 0x000000, 0x808080, 0xDCDCDC};
  static const OdUInt32 kGreys[6] = {0x545454, 0x767676, 0x989898, 0xBABABA, 0xDBDBDB, 0xFAFAFA};
  static const double kLevels[5] = {255.0, 221.0, 184.0, 149.0, 114.0};
  Palette palette{};
  for (int i = 0; i < 10; ++i) palette[i] = fromRrggbb(kBasic[i]);
  fillHueShades(palette, kLevels);
  for (int i = 0; i < 6; ++i) palette[250 + i] = fromRrggbb(kGreys[i]);
  return palette;
}
}  // namespace

const ODCOLORREF* odDarkBackgroundPalette() {
  static const Palette palette = makeDarkBackgroundPalette();
  return palette.data();
}

const ODCOLORREF* odLightBackgroundPalette() {
  static const Palette palette = makeLightBackgroundPalette();
  return palette.data();
}

const ODCOLORREF* odGiPaletteForBackground(ODCOLORREF backgroundColor) {
  if (ODGETRED(backgroundColor) >= 0x80 || ODGETGREEN(backgroundColor) >= 0x80 || ODGETBLUE(backgroundColor) >= 0x80)
    return odLightBackgroundPalette();
  return odDarkBackgroundPalette();
}

const ODCOLORREF* odGiAlternateLightPalette() {
  static const Palette palette = makeAlternateLightPalette();
  return palette.data();
}

// Shade rule shared with the tests, which check that it reproduces the fixed
// tables.
void odGiFillPaletteShades(ODCOLORREF* palette, const double levels[5]) {
  Palette work{};
  fillHueShades(work, levels);
  for (int i = 10; i < 250; ++i) palette[i] = work[i];
}
