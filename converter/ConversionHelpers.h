// Small helpers of the conversion engine: number and text helpers, and
// saving a FreeImage bitmap.
#pragma once

#include <FreeImage.h>

#include <cstdio>
#include <istream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "converter/FrontEndText.h"

// Lower case by simple case folding, unit by unit (the length never changes).
std::u16string LowerText(const std::u16string& text);

// n in decimal, padded with zeros to at least two characters.
std::string TwoDigitText(int n);
// The decimal value of a text of digits only; 0 for anything else (and for a
// value that does not fit a 32-bit signed integer).
int ParseDigits(const std::string& text);

// Saves the bitmap in the format its file name asks for; with quantize set, 24-
// and 32-bit bitmaps are saved as an 8-bit palette copy. False on any failure.
bool SaveImage(FIBITMAP* bitmap, const std::string& path, int bitsPerPixel, bool quantize);
