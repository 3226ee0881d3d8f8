// Image files: what an image's header states, checked before any pixel memory is
// taken; images decoded for display; PNG files re-encoded without loss. Paths are
// UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dv {
// The most memory the decoded pixels of one image may take, in bytes: 512 MiB
// unless set otherwise. A limit of 0 restores the default.
uint64_t decodedImageLimit();
void setDecodedImageLimit(uint64_t bytes);

// Receives the image library's messages: the format's name (empty when none is
// known) and the text. Null for none.
using ImageMessageHandler = void (*)(const char* format, const char* message);
void setImageMessageHandler(ImageMessageHandler handler);

// Counts the image library's messages on this thread while it lives (they still
// reach the handler): a decode during which the library spoke met damaged or
// missing data. Warnings after which the image is still whole (up to 16 stray bytes
// before a JPEG marker) are not counted. Watches may nest; an inner one's messages count for
// the outer.
class ImageDecodeWatch {
public:
  ImageDecodeWatch();
  ~ImageDecodeWatch();
  ImageDecodeWatch(const ImageDecodeWatch&) = delete;
  ImageDecodeWatch& operator=(const ImageDecodeWatch&) = delete;
  int messages() const { return m_messages; }
  const std::string& firstMessage() const { return m_first; }
  void noteMessage(const std::string& message);

private:
  ImageDecodeWatch* m_outer;
  int m_messages = 0;
  std::string m_first;
};

// What the header of an image states, read without decoding its pixels.
struct ImageFacts {
  std::string format;         // the image library's name of the format ("PNG", "JPEG", "TIFF", ...)
  uint32_t width = 0;         // pixels
  uint32_t height = 0;        // pixels
  uint32_t bitsPerPixel = 0;  // of the decoded image
  uint64_t decodedBytes = 0;  // memory of the decoded pixels (rows padded to 4 bytes)
};

// Random access to the bytes of an image (a file, a stream, memory).
class ImageBytes {
public:
  virtual ~ImageBytes() = default;
  virtual uint64_t size() = 0;
  // Copies up to `count` bytes from `offset`; the number copied.
  virtual size_t read(uint64_t offset, void* buffer, size_t count) = 0;
};

// Reads the header of an image and decides whether it may be decoded: its format
// is one the image library reads (from the content, else from `nameHint`'s
// extension), its size is stated by a header this code can read, it is not empty,
// its decoded pixels fit decodedImageLimit(), and the file is large enough to hold
// the data its header declares. False, with the reason in `error`, otherwise.
bool checkImage(ImageBytes& bytes, const std::string& nameHint, ImageFacts& facts, std::string* error = nullptr);
bool checkImageFile(const std::string& path, ImageFacts& facts, std::string* error = nullptr);

// An image decoded for display: 8 bits per channel, red, green, blue and (with
// alpha) alpha per pixel, the top row first.
struct DisplayImage {
  uint32_t width = 0;
  uint32_t height = 0;
  bool alpha = false;
  std::vector<uint8_t> pixels;
};
// Checks the file as checkImageFile does and decodes it. False, with the reason in
// `error`, when the check refuses it or the decoder reports damaged or missing
// data.
bool decodeImageForDisplay(const std::string& path, DisplayImage& image, std::string* error = nullptr);

// Decodes a PNG file and encodes its pixels again as a new PNG at `target`: the
// same size, colour type, bit depth, palette and transparency, every pixel equal;
// other chunks are dropped. The image is checked as checkImageFile does first, and
// a PNG with damaged or missing data is refused. The target appears complete or
// not at all. False, with the reason in `error`, on any failure.
bool reencodePng(const std::string& source, const std::string& target, std::string* error = nullptr);
}  // namespace dv
