// SVG (and, once compressed, SVGZ) document of a raster input: one PNG image,
// embedded as a base64 data URI inside the main drawing group and one layer group
// named after the image.
#pragma once

#include <string>
#include "converter/RunContext.h"

// The maker's web address, written in the document comment and bound to the
// viewer's "vzjs" prefix.
extern const char* const kMakerWebAddress;
extern const char* const kViewerNamespace;

// Displayed size of an image: the longer side limited to `limit` pixels, the
// shorter scaled with it (rounded up as the document writer does).
void LimitImageSize(int width, int height, int limit, int& shownWidth, int& shownHeight);
// The layer name of a PNG path: its base name with " ", "-" and "%" turned into
// "_" and "&" into "and".
std::string RasterLayerName(const std::string& pngPath);

// Writes the document for the PNG to `svgPath` (under a temporary name first),
// with the layer group "layer_" + `layerName`. True when the whole document was
// written; false when the PNG's size cannot be read, it cannot be read for
// embedding, or any write fails (then no file is left under `svgPath`). The PNG is
// deleted afterwards when the run's `deletePngAfterUse` is set.
bool WriteRasterSvg(const std::string& pngPath, const std::string& svgPath, const std::string& layerName);
