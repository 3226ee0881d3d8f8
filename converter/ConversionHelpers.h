// Small helpers of the conversion engine: path pieces, number and text helpers,
// a point-in-polygon test, the base64 file encoder that embeds images in SVG
// documents (72-character lines), and saving a FreeImage bitmap.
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
// The text after the last "." when it has at most 4 characters (a closing double
// quote removed); otherwise empty. A path without "." of at most 4 characters is
// returned whole.
OdString FileExtension(const OdString& path);
// The file name without folder and extension; empty when the path has no "." or
// an extension longer than 4 characters.
OdString FileStem(const OdString& path);
// The later of the last "\" and the last "/"; a "\" that starts a "\U+" escape
// does not count. -1 when there is none.
int LastPathSeparator(const OdString& path);
int LastPathSeparatorNarrow(const std::string& path);
// Even-odd rule, with a bounding-box rejection first.
bool PointInPolygon(double x, double y, const std::vector<std::pair<double, double>>& polygon);
// The decimal value of a text of digits only; 0 for anything else (and for a
// value that does not fit a 32-bit signed integer).
int ParseDigits(const std::string& text);
// Every occurrence of `from`, left to right, replaced by `to`; the inserted text is
// never searched again. An empty `from` changes nothing.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to);

// Base64 encoder. The output stream receives lines of exactly 72 characters and a
// last line of the rest.
bool Base64SetStream(std::ostream* output);
bool Base64SetFileStream(std::iostream* stream);
// The next byte of the input file (0-255) or -1 at its end (or on a read error,
// which the encoder then reports through Base64InputFailed).
int Base64ReadByte();
// 1 when the file cannot be opened (nothing written), otherwise 0.
int Base64EncodeFile(const std::string& path);
// True when the last Base64EncodeFile met a read error or the output stream failed.
bool Base64Failed();
// In-memory use: the alphabet, the current line and the output stream.
const char* Base64Alphabet();
std::string& Base64LineBuffer();
std::ostream* Base64OutputStream();

// Saves the bitmap in the format its file name asks for; with quantize set, 24-
// and 32-bit bitmaps are saved as an 8-bit palette copy. False on any failure.
bool SaveImage(FIBITMAP* bitmap, const std::string& path, int bitsPerPixel, bool quantize);
