// Image and output-file helpers shared by the converter's raster route and the
// PDF layer: FreeImage bitmaps brought to 8 bits per channel, and output files
// written under a temporary name beside their target and renamed when complete.
#pragma once

#include <FreeImage.h>

#include <string>

namespace dv {
// A new standard bitmap (FIT_BITMAP) of 24 bits per pixel, or 32 when the source
// carries transparency, made from any bitmap FreeImage can hold: palette and grey
// images, 16-bit, float and RGB(A)16/float images, CMYK (converted to RGB). The
// source is left untouched. Null when the source is null or cannot be converted.
FIBITMAP* makeDisplayBitmap(FIBITMAP* source);

// True when the bitmap holds pixels FreeImage's PNG writer cannot take directly.
bool needsStandardConversion(FIBITMAP* bitmap);

// A path for a new temporary file in the folder of `target` (the file is created
// empty with mode 0600 by mkstemp). Empty on failure; `error` then tells why.
std::string createTemporaryBeside(const std::string& target, std::string* error = nullptr);

// A path for a new temporary file in the temporary folder (TMPDIR, else /tmp),
// created empty; `suffix` is appended to the random name (".png" keeps the image
// library's format-from-name working). Empty on failure.
std::string createTemporaryFile(const std::string& suffix);

// Moves the finished temporary file onto the target (replacing it). On failure the
// temporary file is removed and false returned.
bool replaceWithTemporary(const std::string& temporary, const std::string& target, std::string* error = nullptr);

// Copies a file byte for byte; false (and no target) on any read or write error.
bool copyWholeFile(const std::string& source, const std::string& target);
}  // namespace dv
