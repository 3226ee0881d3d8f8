// The header check that every image passes before it is decoded, and the decode
// for display that the PDF layer uses.
#include "platform/DvImageFiles.h"

#include <FreeImage.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace dv {
namespace {
constexpr uint64_t kDefaultDecodedImageLimit = 512ull << 20;
std::atomic<uint64_t> g_decodedImageLimit{kDefaultDecodedImageLimit};

// FreeImage's I/O over ImageBytes, with a position of its own.
struct ByteCursor {
  ImageBytes* bytes;
  uint64_t position;
};

unsigned DLL_CALLCONV cursorRead(void* buffer, unsigned size, unsigned count, fi_handle handle) {
  ByteCursor* c = static_cast<ByteCursor*>(handle);
  if (size == 0 || count == 0) return 0;
  uint64_t wanted = static_cast<uint64_t>(size) * count;
  size_t got = c->bytes->read(c->position, buffer, static_cast<size_t>(wanted));
  c->position += got;
  return static_cast<unsigned>(got / size);
}

unsigned DLL_CALLCONV cursorWrite(void*, unsigned, unsigned, fi_handle) {
  return 0;
}

int DLL_CALLCONV cursorSeek(fi_handle handle, long offset, int origin) {
  ByteCursor* c = static_cast<ByteCursor*>(handle);
  int64_t base = origin == SEEK_CUR   ? static_cast<int64_t>(c->position)
                 : origin == SEEK_END ? static_cast<int64_t>(c->bytes->size())
                                      : 0;
  int64_t target = base + offset;
  if (target < 0) return 1;
  c->position = static_cast<uint64_t>(target);
  return 0;
}

long DLL_CALLCONV cursorTell(fi_handle handle) {
  return static_cast<long>(static_cast<ByteCursor*>(handle)->position);
}

FreeImageIO cursorIO() {
  FreeImageIO io;
  io.read_proc = cursorRead;
  io.write_proc = cursorWrite;
  io.seek_proc = cursorSeek;
  io.tell_proc = cursorTell;
  return io;
}

class FileBytes : public ImageBytes {
public:
  explicit FileBytes(const std::string& path) : m_file(std::fopen(path.c_str(), "rb")) {
    if (m_file && std::fseek(m_file, 0, SEEK_END) == 0) {
      long end = std::ftell(m_file);
      m_size = end > 0 ? static_cast<uint64_t>(end) : 0;
    }
  }
  ~FileBytes() override {
    if (m_file) std::fclose(m_file);
  }
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;
  bool isOpen() const { return m_file != nullptr; }
  uint64_t size() override { return m_size; }
  size_t read(uint64_t offset, void* buffer, size_t count) override {
    if (!m_file || offset >= m_size || fseeko(m_file, static_cast<off_t>(offset), SEEK_SET) != 0) return 0;
    return std::fread(buffer, 1, count, m_file);
  }

private:
  std::FILE* m_file;
  uint64_t m_size = 0;
};

// Little helpers over the bytes of a header.
struct Header {
  ImageBytes& bytes;
  bool get(uint64_t offset, void* out, size_t n) { return bytes.read(offset, out, n) == n; }
  bool u8(uint64_t offset, uint32_t& v) {
    uint8_t b = 0;
    if (!get(offset, &b, 1)) return false;
    v = b;
    return true;
  }
  bool le16(uint64_t offset, uint32_t& v) {
    uint8_t b[2];
    if (!get(offset, b, 2)) return false;
    v = b[0] | (static_cast<uint32_t>(b[1]) << 8);
    return true;
  }
  bool be16(uint64_t offset, uint32_t& v) {
    uint8_t b[2];
    if (!get(offset, b, 2)) return false;
    v = (static_cast<uint32_t>(b[0]) << 8) | b[1];
    return true;
  }
  bool le32(uint64_t offset, uint32_t& v) {
    uint8_t b[4];
    if (!get(offset, b, 4)) return false;
    v = b[0] | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
        (static_cast<uint32_t>(b[3]) << 24);
    return true;
  }
  bool be32(uint64_t offset, uint32_t& v) {
    uint8_t b[4];
    if (!get(offset, b, 4)) return false;
    v = (static_cast<uint32_t>(b[0]) << 24) | (static_cast<uint32_t>(b[1]) << 16) | (static_cast<uint32_t>(b[2]) << 8) |
        b[3];
    return true;
  }
};

// GIF: the image library decodes the first image at the size of its descriptor.
bool gifSize(Header& h, ImageFacts& f) {
  uint32_t flags = 0;
  if (!h.u8(10, flags)) return false;
  uint64_t at = 13;
  if (flags & 0x80) at += 3ull << ((flags & 7) + 1);
  const uint64_t end = h.bytes.size();
  while (at < end) {
    uint32_t kind = 0;
    if (!h.u8(at, kind)) return false;
    if (kind == 0x2C) {
      return h.le16(at + 5, f.width) && h.le16(at + 7, f.height);
    }
    if (kind != 0x21) return false;  // the trailer or anything else: no image
    at += 2;
    for (;;) {
      uint32_t length = 0;
      if (!h.u8(at, length)) return false;
      at += 1 + length;
      if (length == 0) break;
    }
  }
  return false;
}

// DDS: the surface description follows the "DDS " signature.
bool ddsSize(Header& h, ImageFacts& f) {
  return h.le32(12, f.height) && h.le32(16, f.width);
}

// SGI: big-endian sizes after the magic number, storage, bytes per channel and
// dimension.
bool sgiSize(Header& h, ImageFacts& f, uint32_t& bits) {
  uint32_t perChannel = 0, channels = 0;
  if (!h.u8(3, perChannel) || !h.be16(6, f.width) || !h.be16(8, f.height) || !h.be16(10, channels)) return false;
  bits = (perChannel == 2 ? 16 : 8) * (channels == 0 ? 1 : channels);
  return true;
}

// WBMP: type 0, a fixed header byte, then width and height as multi-byte integers.
bool wbmpSize(Header& h, ImageFacts& f) {
  uint64_t at = 2;
  auto number = [&](uint32_t& v) {
    v = 0;
    for (int i = 0; i < 5; ++i) {
      uint32_t b = 0;
      if (!h.u8(at++, b)) return false;
      if (v > (0xFFFFFFFFu >> 7)) return false;
      v = (v << 7) | (b & 0x7F);
      if (!(b & 0x80)) return true;
    }
    return false;
  };
  return number(f.width) && number(f.height);
}

// IFF ILBM/PBM: the BMHD chunk inside the FORM.
bool iffSize(Header& h, ImageFacts& f) {
  uint64_t at = 12;
  const uint64_t end = h.bytes.size();
  while (at + 8 <= end) {
    char id[4];
    uint32_t length = 0;
    if (!h.get(at, id, 4) || !h.be32(at + 4, length)) return false;
    if (std::memcmp(id, "BMHD", 4) == 0) return h.be16(at + 8, f.width) && h.be16(at + 10, f.height);
    at += 8 + length + (length & 1);
  }
  return false;
}

// JPEG 2000 codestream: the SIZ marker segment follows the SOC marker.
bool j2kSizeAt(Header& h, uint64_t at, ImageFacts& f, uint32_t& bits) {
  uint32_t soc = 0, siz = 0, x = 0, y = 0, x0 = 0, y0 = 0, components = 0;
  if (!h.be16(at, soc) || soc != 0xFF4F || !h.be16(at + 2, siz) || siz != 0xFF51) return false;
  if (!h.be32(at + 8, x) || !h.be32(at + 12, y) || !h.be32(at + 16, x0) || !h.be32(at + 20, y0)) return false;
  if (x <= x0 || y <= y0 || !h.be16(at + 40, components)) return false;
  f.width = x - x0;
  f.height = y - y0;
  uint32_t precision = 0;
  if (!h.u8(at + 42, precision)) return false;
  bits = ((precision & 0x7F) + 1 > 8 ? 16 : 8) * (components > 4 ? 4 : (components == 0 ? 1 : components));
  return true;
}

// JP2: the codestream box holds the image that is decoded.
bool jp2Size(Header& h, ImageFacts& f, uint32_t& bits) {
  uint64_t at = 0;
  const uint64_t end = h.bytes.size();
  while (at + 8 <= end) {
    uint32_t length = 0;
    char type[4];
    if (!h.be32(at, length) || !h.get(at + 4, type, 4)) return false;
    uint64_t header = 8, size = length;
    if (length == 1) {
      uint32_t high = 0, low = 0;
      if (!h.be32(at + 8, high) || !h.be32(at + 12, low)) return false;
      size = (static_cast<uint64_t>(high) << 32) | low;
      header = 16;
    } else if (length == 0) {
      size = end - at;
    }
    if (std::memcmp(type, "jp2c", 4) == 0) return j2kSizeAt(h, at + header, f, bits);
    if (size < header) return false;
    at += size;
  }
  return false;
}

// XBM: "#define <name>_width <n>" and "_height" near the start of the text.
bool xbmSize(Header& h, ImageFacts& f) {
  char text[1024] = {};
  size_t n = h.bytes.read(0, text, sizeof(text) - 1);
  std::string s(text, n);
  auto value = [&s](const char* key, uint32_t& v) {
    size_t p = s.find(key);
    if (p == std::string::npos) return false;
    p += std::strlen(key);
    while (p < s.size() && (s[p] == ' ' || s[p] == '\t')) ++p;
    if (p >= s.size() || s[p] < '0' || s[p] > '9') return false;
    uint64_t total = 0;
    while (p < s.size() && s[p] >= '0' && s[p] <= '9') {
      total = total * 10 + static_cast<uint64_t>(s[p++] - '0');
      if (total > 0xFFFFFFFFull) return false;
    }
    v = static_cast<uint32_t>(total);
    return true;
  };
  return value("_width", f.width) && value("_height", f.height);
}

// Size and decoded depth from the header: the image library's own header-only
// load where it has one, else the header read here. False when neither can state
// the size.
bool readSize(ImageBytes& bytes, FREE_IMAGE_FORMAT fif, ImageFacts& f) {
  if (FreeImage_FIFSupportsNoPixels(fif)) {
    FreeImageIO io = cursorIO();
    ByteCursor cursor{&bytes, 0};
    FIBITMAP* header = FreeImage_LoadFromHandle(fif, &io, &cursor, FIF_LOAD_NOPIXELS);
    if (!header) return false;
    f.width = FreeImage_GetWidth(header);
    f.height = FreeImage_GetHeight(header);
    f.bitsPerPixel = FreeImage_GetBPP(header);
    FreeImage_Unload(header);
    return true;
  }
  Header h{bytes};
  uint32_t bits = 32;  // the deepest standard bitmap, where the header does not tell
  bool known = false;
  switch (fif) {
    case FIF_GIF:
      known = gifSize(h, f);
      bits = 8;
      break;
    case FIF_DDS:
      known = ddsSize(h, f);
      break;
    case FIF_SGI:
      known = sgiSize(h, f, bits);
      break;
    case FIF_WBMP:
      known = wbmpSize(h, f);
      bits = 1;
      break;
    case FIF_LBM:
      known = iffSize(h, f);
      break;
    case FIF_J2K:
      known = j2kSizeAt(h, 0, f, bits);
      break;
    case FIF_JP2:
      known = jp2Size(h, f, bits);
      break;
    case FIF_XBM:
      known = xbmSize(h, f);
      bits = 8;
      break;
    case FIF_KOALA:
      f.width = 320;  // the format has one size
      f.height = 200;
      known = true;
      bits = 8;
      break;
    default:
      break;  // MNG, PICT: no size this code can trust
  }
  f.bitsPerPixel = bits;
  return known;
}

// How many pixels one byte of the file can carry at most, for the formats whose
// coding bounds it; 0 where no bound is used. PNG: deflate expands at most 1032
// times, at 8 pixels per byte of 1-bit rows. JPEG: every 8 x 8 block of every
// component costs at least one bit, and 32 x 32 pixels need at least 18 blocks at
// the largest sampling factors. GIF: one LZW code of at least 9 bits stands for at
// most 4096 pixels.
double pixelsPerFileByte(FREE_IMAGE_FORMAT fif) {
  switch (fif) {
    case FIF_PNG:
      return 8.0 * 1032.0 * 1.01;
    case FIF_JPEG:
      return 1024.0 * 8.0 / 18.0 * 9.0;
    case FIF_GIF:
      return 4096.0 * 8.0 / 9.0;
    default:
      return 0;
  }
}

// Uncompressed BMP rows are stored whole: the file must hold them, but for the
// few bytes of padding that some writers leave off the last row.
bool bmpRowsMissing(ImageBytes& bytes, const ImageFacts& f) {
  Header h{bytes};
  uint32_t headerSize = 0, compression = 0, offset = 0;
  if (!h.le32(10, offset) || !h.le32(14, headerSize)) return false;
  if (headerSize >= 40 && !h.le32(30, compression)) return false;
  if (compression != 0 && compression != 3) return false;  // run-length and others
  uint64_t rowBytes = (static_cast<uint64_t>(f.width) * f.bitsPerPixel + 31) / 32 * 4;
  return static_cast<uint64_t>(offset) + rowBytes * f.height > bytes.size() + 8;
}

// Uncompressed TIFF samples are stored whole: the file must hold every row that
// the first directory declares. Compressed and BigTIFF files are left to the
// decoder and the size limit.
bool tiffRowsMissing(ImageBytes& bytes, const ImageFacts& f) {
  Header h{bytes};
  uint32_t order = 0, magic = 0, directory = 0, entries = 0;
  if (!h.le16(0, order) || (order != 0x4949 && order != 0x4D4D)) return false;
  const bool little = order == 0x4949;
  auto u16 = [&](uint64_t at, uint32_t& v) { return little ? h.le16(at, v) : h.be16(at, v); };
  auto u32 = [&](uint64_t at, uint32_t& v) { return little ? h.le32(at, v) : h.be32(at, v); };
  if (!u16(2, magic) || magic != 42 || !u32(4, directory) || !u16(directory, entries)) return false;
  uint32_t compression = 1, bitsPerSample = 1, samplesPerPixel = 1;
  for (uint32_t i = 0; i < entries; ++i) {
    const uint64_t entry = static_cast<uint64_t>(directory) + 2 + 12ull * i;
    uint32_t tag = 0, type = 0, count = 0, value = 0;
    if (!u16(entry, tag) || !u16(entry + 2, type) || !u32(entry + 4, count)) return false;
    if (type != 3 && type != 4) continue;
    uint64_t at = entry + 8;
    if (count * (type == 3 ? 2ull : 4ull) > 4) {
      uint32_t offset = 0;
      if (!u32(at, offset)) return false;
      at = offset;
    }
    if (!(type == 3 ? u16(at, value) : u32(at, value))) return false;
    if (tag == 259) compression = value;
    if (tag == 258) bitsPerSample = value;
    if (tag == 277) samplesPerPixel = value;
  }
  if (compression != 1) return false;
  const uint64_t rowBytes = (static_cast<uint64_t>(f.width) * bitsPerSample * samplesPerPixel + 7) / 8;
  return rowBytes * f.height > bytes.size();
}

std::string refuse(std::string* error, const std::string& why) {
  if (error) *error = why;
  return why;
}
}  // namespace

uint64_t decodedImageLimit() {
  return g_decodedImageLimit.load();
}

void setDecodedImageLimit(uint64_t bytes) {
  g_decodedImageLimit.store(bytes == 0 ? kDefaultDecodedImageLimit : bytes);
}

bool checkImage(ImageBytes& bytes, const std::string& nameHint, ImageFacts& facts, std::string* error) {
  facts = ImageFacts();
  FreeImageIO io = cursorIO();
  ByteCursor cursor{&bytes, 0};
  FREE_IMAGE_FORMAT fif = FreeImage_GetFileTypeFromHandle(&io, &cursor, 0);
  if (fif == FIF_UNKNOWN && !nameHint.empty()) fif = FreeImage_GetFIFFromFilename(nameHint.c_str());
  if (fif == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(fif)) {
    refuse(error, "not an image format that can be read");
    return false;
  }
  const char* name = FreeImage_GetFormatFromFIF(fif);
  facts.format = name ? name : "";
  if (!readSize(bytes, fif, facts)) {
    refuse(error, "the image size cannot be read from its header");
    return false;
  }
  if (facts.width == 0 || facts.height == 0 || facts.bitsPerPixel == 0) {
    refuse(error, "the image is empty");
    return false;
  }
  const uint64_t limit = decodedImageLimit();
  uint64_t rowBytes = (static_cast<uint64_t>(facts.width) * facts.bitsPerPixel + 31) / 32 * 4;
  if (rowBytes > limit / facts.height) {
    refuse(error, "the decoded image would take more than " + std::to_string(limit) + " bytes");
    return false;
  }
  facts.decodedBytes = rowBytes * facts.height;
  double perByte = pixelsPerFileByte(fif);
  double pixels = static_cast<double>(facts.width) * facts.height;
  if ((perByte > 0 && pixels > perByte * static_cast<double>(bytes.size())) ||
      (fif == FIF_BMP && bmpRowsMissing(bytes, facts)) || (fif == FIF_TIFF && tiffRowsMissing(bytes, facts))) {
    refuse(error, "the file is too small for the image its header declares");
    return false;
  }
  return true;
}

bool checkImageFile(const std::string& path, ImageFacts& facts, std::string* error) {
  FileBytes bytes(path);
  if (!bytes.isOpen()) {
    facts = ImageFacts();
    refuse(error, "the file cannot be opened");
    return false;
  }
  return checkImage(bytes, path, facts, error);
}

namespace {
std::atomic<ImageMessageHandler> g_messageHandler{nullptr};
thread_local ImageDecodeWatch* t_watch = nullptr;

void libraryMessage(FREE_IMAGE_FORMAT fif, const char* message) {
  if (t_watch) t_watch->noteMessage(message ? message : "");
  if (ImageMessageHandler handler = g_messageHandler.load()) {
    const char* name = fif == FIF_UNKNOWN ? nullptr : FreeImage_GetFormatFromFIF(fif);
    handler(name ? name : "", message ? message : "");
  }
}

void listenToLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { FreeImage_SetOutputMessage(libraryMessage); });
}
}  // namespace

void setImageMessageHandler(ImageMessageHandler handler) {
  g_messageHandler.store(handler);
  listenToLibrary();
}

ImageDecodeWatch::ImageDecodeWatch() : m_outer(t_watch) {
  listenToLibrary();
  t_watch = this;
}

ImageDecodeWatch::~ImageDecodeWatch() {
  t_watch = m_outer;
}

namespace {
// Warnings after which the whole image has still been decoded: a few stray bytes
// between a JPEG's coded data and its next marker (padding that many writers leave).
// Longer runs are more likely coded data that went astray, and count as damage.
bool harmlessMessage(const std::string& message) {
  const std::string prefix = "Corrupt JPEG data: ";
  const std::string suffix = " extraneous bytes before marker";
  if (message.compare(0, prefix.size(), prefix) != 0) return false;
  size_t end = message.find(suffix, prefix.size());
  if (end == std::string::npos || end == prefix.size() || end - prefix.size() > 2) return false;
  for (size_t i = prefix.size(); i < end; ++i) {
    if (message[i] < '0' || message[i] > '9') return false;
  }
  return std::stoi(message.substr(prefix.size(), end - prefix.size())) <= 16;
}
}  // namespace

void ImageDecodeWatch::noteMessage(const std::string& message) {
  if (harmlessMessage(message)) return;
  if (m_messages++ == 0) m_first = message;
  if (m_outer) m_outer->noteMessage(message);
}

bool decodeImageForDisplay(const std::string& path, DisplayImage& image, std::string* error) {
  image = DisplayImage();
  ImageFacts facts;
  if (!checkImageFile(path, facts, error)) return false;
  FREE_IMAGE_FORMAT fif = FreeImage_GetFIFFromFormat(facts.format.c_str());
  FIBITMAP* loaded = nullptr;
  std::string damage;
  {
    ImageDecodeWatch watch;
    loaded = FreeImage_Load(fif, path.c_str(), 0);
    if (watch.messages() > 0) damage = ": " + watch.firstMessage();
  }
  if (!loaded || !damage.empty()) {
    if (loaded) FreeImage_Unload(loaded);
    refuse(error, "the image cannot be decoded" + damage);
    return false;
  }
  // 16-bit, float and other deep pixels are scaled into 8 bits first.
  FIBITMAP* standard = FreeImage_GetImageType(loaded) == FIT_BITMAP || FreeImage_GetImageType(loaded) == FIT_RGB16 ||
                               FreeImage_GetImageType(loaded) == FIT_RGBA16
                           ? loaded
                           : FreeImage_ConvertToStandardType(loaded, TRUE);
  bool alpha = standard && (FreeImage_IsTransparent(standard) || FreeImage_GetImageType(standard) == FIT_RGBA16);
  FIBITMAP* display =
      standard ? (alpha ? FreeImage_ConvertTo32Bits(standard) : FreeImage_ConvertTo24Bits(standard)) : nullptr;
  if (standard && standard != loaded) FreeImage_Unload(standard);
  FreeImage_Unload(loaded);
  if (!display) {
    refuse(error, "the image cannot be converted for display");
    return false;
  }
  image.width = FreeImage_GetWidth(display);
  image.height = FreeImage_GetHeight(display);
  image.alpha = alpha;
  const unsigned step = alpha ? 4 : 3;
  image.pixels.resize(static_cast<size_t>(image.width) * image.height * step);
  uint8_t* out = image.pixels.data();
  // The image library keeps the bottom row first.
  for (unsigned row = 0; row < image.height; ++row) {
    const BYTE* line = FreeImage_GetScanLine(display, static_cast<int>(image.height - 1 - row));
    for (unsigned x = 0; x < image.width; ++x, line += step) {
      *out++ = line[FI_RGBA_RED];
      *out++ = line[FI_RGBA_GREEN];
      *out++ = line[FI_RGBA_BLUE];
      if (alpha) *out++ = line[FI_RGBA_ALPHA];
    }
  }
  FreeImage_Unload(display);
  return true;
}
}  // namespace dv
