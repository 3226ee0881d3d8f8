// File-level helpers for images that drawings refer to and that raster inputs
// are: finding an image file, converting it to PNG, flipping it upside down,
// reading its pixel size, and the image library's message handler. Paths are
// UTF-8; "\" in paths that come from drawings is read as "/".
#pragma once

#include <FreeImage.h>

#include <string>

#include "converter/FrontEndText.h"

// Message handler of the image library: prints the format's name and the message.
void ReportRasterMessage(FREE_IMAGE_FORMAT format, const char* message);
void ReportRasterMessageOfFormat(const char* format, const char* message);
void InstallRasterMessageHandler();

// Tries the image path, then its name beside the working folder and beside the
// reference drawing; true and the found path when one exists.
bool FindRasterImageFile(bool skipDirect, std::string& found, const std::string& imagePath,
                         const OdString& referencePath);
// Pixel size of an image file; false when it cannot be read.
bool GetRasterImageSize(const std::string& path, int& width, int& height);
// Writes the image upside down. With keepTarget the flipped image goes to
// `target`; otherwise the source is never touched: the flipped image is written
// to a new temporary file (same extension) whose path `flipped` receives. False
// when nothing was written.
bool FlipRasterFile(const std::string& source, const std::string& target, bool keepTarget,
                    std::string* flipped = nullptr);
// Converts the image to the format of the target's extension, changing its
// brightness by (brightness - 50) x 2 per cent unless brightness is 50. True when
// the target was written.
bool ConvertToPng(int brightness, const std::string& target, const std::string& source);

// Loads any image the library reads (format from content, else from the name);
// null when it cannot, when its header check refuses it (dv::checkImageFile: the
// decoded size beyond the limit, a file too small for its declared data, a size
// that cannot be read from the header), or when the decoder reports damaged or
// missing data. Installs the message handler first.
FIBITMAP* LoadRasterFile(const std::string& path);
// Saves the bitmap to `target` in the format of its extension, under a temporary
// name beside it first; 16-bit, float and CMYK bitmaps are brought to 8 bits per
// channel when the format cannot take them. With quantize, 24/32-bit images are
// saved with an 8-bit palette. False (and no file under the target name) on any
// failure.
// `format` overrides the format of the target's extension. Depths the format
// cannot take are converted (24 bits, or an 8-bit palette for GIF).
bool SaveRasterFile(FIBITMAP* bitmap, const std::string& target, bool quantize, FREE_IMAGE_FORMAT format = FIF_UNKNOWN);
