// PNG files decoded and encoded again without loss, with libpng: the rows are
// read as stored (no expansion, no gamma, bytes in file order) and written back
// with the same header, palette and transparency.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/DvImageFiles.h"
#include "platform/DvTempFiles.h"

namespace dv {
namespace {
// What is read from the source and written to the target.
struct PngContent {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int bitDepth = 0;
  int colorType = 0;
  std::vector<png_color> palette;
  std::vector<png_byte> alphaEntries;  // tRNS of a palette image
  bool hasTransparentColor = false;    // tRNS of a grey or RGB image
  png_color_16 transparentColor{};
  size_t rowBytes = 0;
  std::vector<png_byte> pixels;
  std::vector<png_bytep> rows;
};

struct ErrorText {
  char text[256] = {};
};

void onError(png_structp png, png_const_charp message) {
  ErrorText* e = static_cast<ErrorText*>(png_get_error_ptr(png));
  if (e && e->text[0] == '\0') std::snprintf(e->text, sizeof(e->text), "%s", message ? message : "");
  png_longjmp(png, 1);
}

// Warnings concern ancillary chunks (colour profiles, text), which are not
// copied: the pixels are whole when no error ended the read.
void onWarning(png_structp, png_const_charp) {}

// The whole image, or false with the reason in `why`. Nothing of C++ with a
// destructor is made between setjmp and the last libpng call.
bool readPng(std::FILE* file, PngContent& c, ErrorText& why) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &why, onError, onWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  c.width = png_get_image_width(png, info);
  c.height = png_get_image_height(png, info);
  c.bitDepth = png_get_bit_depth(png, info);
  c.colorType = png_get_color_type(png, info);
  png_colorp palette = nullptr;
  int paletteSize = 0;
  if (png_get_PLTE(png, info, &palette, &paletteSize) && palette && paletteSize > 0)
    c.palette.assign(palette, palette + paletteSize);
  png_bytep alpha = nullptr;
  int alphaCount = 0;
  png_color_16p color = nullptr;
  if (png_get_tRNS(png, info, &alpha, &alphaCount, &color)) {
    if (c.colorType == PNG_COLOR_TYPE_PALETTE && alpha && alphaCount > 0) {
      c.alphaEntries.assign(alpha, alpha + alphaCount);
    } else if (color) {
      c.hasTransparentColor = true;
      c.transparentColor = *color;
    }
  }
  // Interlaced images are read whole and written without interlacing.
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  c.rowBytes = png_get_rowbytes(png, info);
  // Sized before the decode starts: the caller has checked the size against the
  // limit on decoded images.
  c.pixels.resize(c.rowBytes * c.height);
  c.rows.resize(c.height);
  for (png_uint_32 y = 0; y < c.height; ++y) c.rows[y] = c.pixels.data() + c.rowBytes * y;
  png_read_image(png, c.rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

bool writePng(std::FILE* file, PngContent& c, ErrorText& why) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &why, onError, onWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, c.width, c.height, c.bitDepth, c.colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!c.palette.empty()) png_set_PLTE(png, info, c.palette.data(), static_cast<int>(c.palette.size()));
  if (!c.alphaEntries.empty())
    png_set_tRNS(png, info, c.alphaEntries.data(), static_cast<int>(c.alphaEntries.size()), nullptr);
  else if (c.hasTransparentColor)
    png_set_tRNS(png, info, nullptr, 0, &c.transparentColor);
  png_write_info(png, info);
  png_write_image(png, c.rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}
}  // namespace

bool reencodePng(const std::string& source, const std::string& target, std::string* error) {
  ImageFacts facts;
  if (!checkImageFile(source, facts, error)) return false;
  if (facts.format != "PNG") return fail(error, "not a PNG file");
  std::FILE* in = std::fopen(source.c_str(), "rb");
  if (!in) return fail(error, "the file cannot be opened");
  PngContent content;
  ErrorText why;
  bool read = readPng(in, content, why);
  std::fclose(in);
  if (!read) return fail(error, std::string("the PNG data is damaged") + (why.text[0] ? ": " : "") + why.text);

  std::string temporary = makeTemporaryBeside(target, error);
  if (temporary.empty()) return false;
  std::FILE* out = std::fopen(temporary.c_str(), "wb");
  ErrorText writeWhy;
  bool written = out && writePng(out, content, writeWhy);
  if (out && std::fclose(out) != 0) written = false;
  if (!written) {
    removeTemporaryFile(temporary);
    return fail(error, std::string("the PNG file cannot be written") + (writeWhy.text[0] ? ": " : "") + writeWhy.text);
  }
  return putTemporaryInPlace(temporary, target, error);
}
}  // namespace dv
