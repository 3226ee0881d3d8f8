#pragma once
// Images embedded in documents: any image file re-encoded as PNG, and images turned
// upside down in place.

#include <string>

// Loads an image file of any supported format and re-encodes it as PNG; false when the
// file does not decode as an image.
bool ReencodeAsPng(const std::string& path, std::string& pngBytes);
// Rewrites an image file flipped vertically, in the format its extension names (by a
// temporary file put in place); false when it cannot be loaded or saved.
bool FlipImageVertically(const std::string& path);
