// FreeImage bitmaps of any pixel type brought to 8 bits per channel, for the
// converter's image writers and raster images.
#pragma once

#include <FreeImage.h>

// A new standard bitmap (FIT_BITMAP) of 24 bits per pixel, or 32 when the source
// carries transparency, made from any bitmap FreeImage can hold: palette and grey
// images, 16-bit, float and RGB(A)16/float images, CMYK (converted to RGB). The
// source is left untouched. Null when the source is null or cannot be converted.
FIBITMAP* MakeDisplayBitmap(FIBITMAP* source);

// True when the bitmap holds pixels FreeImage's PNG writer cannot take directly.
bool NeedsStandardConversion(FIBITMAP* bitmap);
