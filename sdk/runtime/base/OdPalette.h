// Fixed 256-entry display palettes of the colour indices.
//
// Every entry is a 32-bit colour reference in the operating system's layout:
// red in the lowest byte, then green, then blue, top byte 0 (0x00BBGGRR).
// Entry i is the display colour of colour index i. The palettes live for the
// whole process and must not be changed.
#pragma once

#include "sdk/runtime/base/DvCommon.h"

typedef OdUInt32 ODCOLORREF;

#define ODRGB(r, g, b) \
  ((ODCOLORREF)(((OdUInt8)(r)) | (((OdUInt32)(OdUInt8)(g)) << 8) | (((OdUInt32)(OdUInt8)(b)) << 16)))
#define ODRGBA(r, g, b, a) (ODRGB(r, g, b) | (((OdUInt32)(OdUInt8)(a)) << 24))
#define ODGETRED(rgb) ((OdUInt8)(rgb))
#define ODGETGREEN(rgb) ((OdUInt8)(((OdUInt32)(rgb)) >> 8))
#define ODGETBLUE(rgb) ((OdUInt8)(((OdUInt32)(rgb)) >> 16))
#define ODGETALPHA(rgb) ((OdUInt8)(((OdUInt32)(rgb)) >> 24))

// The standard colours: index 0 black, index 7 white (for dark backgrounds).
const ODCOLORREF* odDarkBackgroundPalette();
// The colours for white backgrounds: index 0 white, index 7 black, darker shades.
const ODCOLORREF* odLightBackgroundPalette();

// The light-background palette when any byte of the background colour
// (0x00BBGGRR) is 0x80 or more, otherwise the dark-background palette.
const ODCOLORREF* odGiPaletteForBackground(ODCOLORREF backgroundColor);
// The alternate palette for light backgrounds (softer shades, light greys).
const ODCOLORREF* odGiAlternateLightPalette();
