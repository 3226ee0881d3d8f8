#include "converter/RasterServices.h"
#include "platform/DvCaseFold.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/DvImageFiles.h"
#include "platform/DvTempFiles.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/streams/OdFileBuf.h"
#include "converter/RasterFileHelpers.h"

namespace {
// Type codes of FreeImage formats 0 to 34.
const char* const kTypeNames[] = {"BMP ", "ICO ", "JPEG", "JNG ", "KOAL", "LBM ", "MNG ", "PBM ", "PBMR",
                                  "PCD ", "PCX ", "PGM ", "PGMR", "PNG ", "PPM ", "PPMR", "RAS ", "TGA ",
                                  "TIFF", "WBMP", "PSD ", "CUT ", "XBM ", "XPM ", "DDS ", "GIF ", "HDR ",
                                  "FXG3", "SGI ", "EXR ", "J2K ", "JP2 ", "PFM ", "PICT", "RAW "};

OdUInt32 CodeOf(const char* name) {
  return static_cast<OdUInt32>(static_cast<unsigned char>(name[0])) |
         (static_cast<OdUInt32>(static_cast<unsigned char>(name[1])) << 8) |
         (static_cast<OdUInt32>(static_cast<unsigned char>(name[2])) << 16) |
         (static_cast<OdUInt32>(static_cast<unsigned char>(name[3])) << 24);
}

// The value of the first pair with the key.
bool FindOption(const OdUInt32* options, OdUInt32 key, OdUInt32& value) {
  if (!options) return false;
  for (const OdUInt32* p = options; p[0] != 0; p += 2) {
    if (p[0] == key) {
      value = p[1];
      return true;
    }
  }
  return false;
}

bool HasOption(const OdUInt32* options, OdUInt32 key) {
  OdUInt32 ignored = 0;
  return FindOption(options, key, ignored);
}

// FreeImage I/O over an SDK stream. No exception leaves a callback: FreeImage is
// told of a failure through the result instead.
struct StreamHandle {
  OdStreamBuf* stream;
  bool writing;
};

unsigned DLL_CALLCONV ReadProc(void* buffer, unsigned size, unsigned count, fi_handle handle) {
  StreamHandle* h = static_cast<StreamHandle*>(handle);
  if (size == 0) return 0;
  try {
    OdUInt64 position = h->stream->tell();
    OdUInt64 length = h->stream->length();
    OdUInt64 wanted = static_cast<OdUInt64>(size) * count;
    OdUInt64 left = length > position ? length - position : 0;
    OdUInt64 n = wanted < left ? wanted : left;
    if (n > 0xFFFFFFFFull) n = 0xFFFFFFFFull / size * size;
    if (n) h->stream->readBytes(buffer, static_cast<OdUInt32>(n));
    return static_cast<unsigned>(n / size);
  } catch (...) {
    return 0;
  }
}

unsigned DLL_CALLCONV WriteProc(void* buffer, unsigned size, unsigned count, fi_handle handle) {
  StreamHandle* h = static_cast<StreamHandle*>(handle);
  if (size == 0) return 0;
  try {
    OdUInt64 before = h->stream->tell();
    OdUInt64 n = static_cast<OdUInt64>(size) * count;
    if (n > 0xFFFFFFFFull) return 0;
    h->stream->writeBytes(buffer, static_cast<OdUInt32>(n));
    return static_cast<unsigned>((h->stream->tell() - before) / size);
  } catch (...) {
    return 0;
  }
}

int DLL_CALLCONV SeekProc(fi_handle handle, long offset, int origin) {
  StreamHandle* h = static_cast<StreamHandle*>(handle);
  try {
    OdInt64 target = offset;
    if (origin == SEEK_CUR)
      target += static_cast<OdInt64>(h->stream->tell());
    else if (origin == SEEK_END)
      target += static_cast<OdInt64>(h->stream->length());
    if (target < 0) return 1;
    if (h->writing) {
      OdUInt64 length = h->stream->length();
      if (static_cast<OdUInt64>(target) > length) {
        h->stream->seek(0, OdDb::kSeekFromEnd);
        std::vector<OdUInt8> zeros(static_cast<size_t>(static_cast<OdUInt64>(target) - length), 0);
        h->stream->writeBytes(zeros.data(), static_cast<OdUInt32>(zeros.size()));
      }
    }
    return h->stream->seek(target, OdDb::kSeekFromStart) == static_cast<OdUInt64>(target) ? 0 : 1;
  } catch (...) {
    return 1;
  }
}

long DLL_CALLCONV TellProc(fi_handle handle) {
  try {
    return static_cast<long>(static_cast<StreamHandle*>(handle)->stream->tell());
  } catch (...) {
    return -1;
  }
}

FreeImageIO StreamIO() {
  FreeImageIO io;
  io.read_proc = ReadProc;
  io.write_proc = WriteProc;
  io.seek_proc = SeekProc;
  io.tell_proc = TellProc;
  return io;
}

// The bytes of a stream from a start position, for the header check.
class StreamBytes : public dv::ImageBytes {
public:
  StreamBytes(OdStreamBuf* stream, OdUInt64 start) : m_stream(stream), m_start(start) {}
  uint64_t size() override {
    try {
      OdUInt64 length = m_stream->length();
      return length > m_start ? length - m_start : 0;
    } catch (...) {
      return 0;
    }
  }
  size_t read(uint64_t offset, void* buffer, size_t count) override {
    try {
      uint64_t available = size();
      if (offset >= available) return 0;
      uint64_t n = available - offset < count ? available - offset : count;
      if (n > 0xFFFFFFFFull) n = 0xFFFFFFFFull;
      m_stream->seek(static_cast<OdInt64>(m_start + offset), OdDb::kSeekFromStart);
      m_stream->readBytes(buffer, static_cast<OdUInt32>(n));
      return static_cast<size_t>(n);
    } catch (...) {
      return 0;
    }
  }

private:
  OdStreamBuf* m_stream;
  OdUInt64 m_start;
};

// Decodes an image of the stream at its current position, once its header has
// passed the check (the format it states must be `format`); null when the check
// refuses it, the decode fails or the decoder reports damaged or missing data.
FIBITMAP* DecodeCheckedStream(OdStreamBuf* stream, FREE_IMAGE_FORMAT format) {
  OdUInt64 start = stream->tell();
  StreamBytes bytes(stream, start);
  dv::ImageFacts facts;
  bool passed =
      dv::checkImage(bytes, std::string(), facts) && FreeImage_GetFIFFromFormat(facts.format.c_str()) == format;
  stream->seek(static_cast<OdInt64>(start), OdDb::kSeekFromStart);
  if (!passed) return nullptr;
  FreeImageIO io = StreamIO();
  StreamHandle handle{stream, false};
  dv::ImageDecodeWatch watch;
  FIBITMAP* bitmap = FreeImage_LoadFromHandle(format, &io, &handle, 0);
  if (bitmap && watch.messages() > 0) {
    FreeImage_Unload(bitmap);
    bitmap = nullptr;
  }
  return bitmap;
}

// The same for a file.
FIBITMAP* DecodeCheckedFile(const std::string& path, FREE_IMAGE_FORMAT format) {
  dv::ImageFacts facts;
  if (!dv::checkImageFile(path, facts) || FreeImage_GetFIFFromFormat(facts.format.c_str()) != format) return nullptr;
  dv::ImageDecodeWatch watch;
  FIBITMAP* bitmap = FreeImage_Load(format, path.c_str(), 0);
  if (bitmap && watch.messages() > 0) {
    FreeImage_Unload(bitmap);
    bitmap = nullptr;
  }
  return bitmap;
}

// Turns a TIFF upright from its EXIF orientation; the result replaces `bitmap`.
void ApplyExifOrientation(FIBITMAP*& bitmap) {
  FITAG* tag = nullptr;
  if (!FreeImage_GetMetadata(FIMD_EXIF_MAIN, bitmap, "Orientation", &tag) || !tag) return;
  if (FreeImage_GetTagType(tag) != FIDT_SHORT || FreeImage_GetTagCount(tag) < 1 || !FreeImage_GetTagValue(tag)) return;
  unsigned short orientation = *static_cast<const unsigned short*>(FreeImage_GetTagValue(tag));
  auto rotate = [&bitmap](double angle) {
    FIBITMAP* turned = FreeImage_Rotate(bitmap, angle);
    if (turned) {
      FreeImage_Unload(bitmap);
      bitmap = turned;
    }
  };
  switch (orientation) {
    case 2:
      FreeImage_FlipHorizontal(bitmap);
      break;
    case 3:
      rotate(180);
      break;
    case 4:
      FreeImage_FlipVertical(bitmap);
      break;
    case 5:
      rotate(90);
      FreeImage_FlipVertical(bitmap);
      break;
    case 6:
      rotate(-90);
      break;
    case 7:
      rotate(-90);
      FreeImage_FlipVertical(bitmap);
      break;
    case 8:
      rotate(90);
      break;
    default:
      break;
  }
}

OdUInt32 ReadU32(OdStreamBuf* s) {
  OdUInt8 b[4];
  s->readBytes(b, 4);
  return static_cast<OdUInt32>(b[0]) | (static_cast<OdUInt32>(b[1]) << 8) | (static_cast<OdUInt32>(b[2]) << 16) |
         (static_cast<OdUInt32>(b[3]) << 24);
}

OdUInt16 ReadU16(OdStreamBuf* s) {
  OdUInt8 b[2];
  s->readBytes(b, 2);
  return static_cast<OdUInt16>(b[0] | (b[1] << 8));
}

void PutU32(std::vector<OdUInt8>& out, OdUInt32 v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<OdUInt8>((v >> (8 * i)) & 0xFF));
}

void PutU16(std::vector<OdUInt8>& out, OdUInt16 v) {
  out.push_back(static_cast<OdUInt8>(v & 0xFF));
  out.push_back(static_cast<OdUInt8>(v >> 8));
}

int TrailingZeros(OdUInt32 v) {
  if (!v) return 0;
  int n = 0;
  while (!(v & 1)) {
    v >>= 1;
    ++n;
  }
  return n;
}

// Millimetres per resolution unit.
double MillimetresPerUnit(int unit) {
  switch (unit) {
    case 2:
      return 10;
    case 3:
      return 1000;
    case 4:
      return 1000000;
    case 5:
      return 25.4;
    case 6:
      return 304.8;
    case 7:
      return 914.4;
    case 8:
      return 1609344;
    case 9:
      return 0.0000254;
    case 10:
      return 0.0254;
    case 11:
      return 0.0000001;
    case 12:
      return 0.000001;
    case 13:
      return 0.001;
    case 14:
      return 100;
    case 15:
      return 10000;
    case 16:
      return 100000;
    case 17:
      return 1e12;
    case 18:
      return 1.495978707e14;
    case 19:
      return 9.4607304725808e18;
    case 20:
      return 3.08567758146719e19;
    default:
      return 1;
  }
}

// A FreeImage bitmap of any image, with the save options applied (rescale,
// dither, transparency table); GIF output of more than 8 bits is reduced.
FIBITMAP* MakeBitmap(const OdGiRasterImage* image, int format, const OdUInt32* options) {
  OdUInt32 width = image->pixelWidth(), height = image->pixelHeight(), depth = image->colorDepth();
  if (!width || !height || static_cast<OdUInt64>(width) * height > kMaxRasterPixels) return nullptr;
  if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32) return nullptr;
  FIBITMAP* bitmap = FreeImage_Allocate(static_cast<int>(width), static_cast<int>(height), static_cast<int>(depth));
  if (!bitmap) return nullptr;
  double x = 0, y = 0;
  int unit = image->defaultResolution(x, y);
  if (unit != 0 && x > 0 && y > 0) {
    double perCm = MillimetresPerUnit(unit) / 10;
    FreeImage_SetDotsPerMeterX(bitmap, static_cast<unsigned>(x / perCm * 100));
    FreeImage_SetDotsPerMeterY(bitmap, static_cast<unsigned>(y / perCm * 100));
  }
  OdUInt32 row = image->scanLineSize();
  unsigned pitch = FreeImage_GetLine(bitmap);
  std::vector<OdUInt8> line(row);
  for (OdUInt32 i = 0; i < height; ++i) {
    image->scanLines(line.data(), i, 1);
    std::memcpy(FreeImage_GetScanLine(bitmap, static_cast<int>(i)), line.data(), row < pitch ? row : pitch);
  }
  RGBQUAD* palette = FreeImage_GetPalette(bitmap);
  OdUInt32 paletteBytes = image->paletteDataSize();
  if (palette && paletteBytes) {
    std::vector<OdUInt8> bytes(paletteBytes);
    image->paletteData(bytes.data());
    unsigned room = FreeImage_GetColorsUsed(bitmap) * 4;
    std::memcpy(palette, bytes.data(), paletteBytes < room ? paletteBytes : room);
    if (image->transparentColor() >= 0) FreeImage_SetTransparentIndex(bitmap, image->transparentColor());
  }

  OdUInt32 value = 0;
  OdUInt32 w = 0, h = 0;
  if (FindOption(options, RasterOption::kRescale, value) && FindOption(options, RasterOption::kWidth, w) &&
      FindOption(options, RasterOption::kHeight, h) && w && h && static_cast<OdUInt64>(w) * h <= kMaxRasterPixels) {
    const char* filters[] = {"BOX ", "BCBC", "BLNR", "BSPL", "CTML", "LNCZ"};
    for (int f = 0; f < 6; ++f) {
      if (value == CodeOf(filters[f])) {
        FIBITMAP* scaled =
            FreeImage_Rescale(bitmap, static_cast<int>(w), static_cast<int>(h), static_cast<FREE_IMAGE_FILTER>(f));
        if (scaled) {
          FreeImage_Unload(bitmap);
          bitmap = scaled;
        }
        break;
      }
    }
  }
  if (FindOption(options, RasterOption::kDither, value)) {
    const char* algorithms[] = {"DTFS", "BYR4", "BYR8", "CLR6", "CLR8", "CL16", "BR16"};
    for (int a = 0; a < 7; ++a) {
      if (value == CodeOf(algorithms[a])) {
        FIBITMAP* dithered = FreeImage_Dither(bitmap, static_cast<FREE_IMAGE_DITHER>(a));
        if (dithered) {
          FreeImage_Unload(bitmap);
          bitmap = dithered;
        }
        break;
      }
    }
  }
  if (FindOption(options, RasterOption::kTransparentColor, value)) {
    BYTE table[256];
    std::memset(table, 255, sizeof(table));
    table[value % 256] = 0;
    FreeImage_SetTransparencyTable(bitmap, table, 256);
  }
  if (format == FIF_GIF && FreeImage_GetBPP(bitmap) > 8) {
    FIBITMAP* reduced = nullptr;
    if (HasOption(options, RasterOption::kColorTo8)) {
      reduced = FreeImage_ConvertTo8Bits(bitmap);
    } else {
      FIBITMAP* rgb = FreeImage_ConvertTo24Bits(bitmap);
      if (rgb) {
        FREE_IMAGE_QUANTIZE q = FIQ_WUQUANT;
        if (!HasOption(options, RasterOption::kWuQuantizer) && HasOption(options, RasterOption::kNeuQuantizer))
          q = FIQ_NNQUANT;
        reduced = FreeImage_ColorQuantize(rgb, q);
        FreeImage_Unload(rgb);
      }
    }
    if (reduced) {
      FreeImage_Unload(bitmap);
      bitmap = reduced;
    }
  }
  // A depth the format cannot store (16-bit pixels for PNG or JPEG): the image
  // library would write the rows as if they were of another depth, past their end.
  // Widen to 24 bits, or give up when the format takes that neither.
  FREE_IMAGE_FORMAT fif = static_cast<FREE_IMAGE_FORMAT>(format);
  if (!FreeImage_FIFSupportsExportBPP(fif, static_cast<int>(FreeImage_GetBPP(bitmap)))) {
    FIBITMAP* wider = FreeImage_ConvertTo24Bits(bitmap);
    FreeImage_Unload(bitmap);
    if (!wider || !FreeImage_FIFSupportsExportBPP(fif, 24)) {
      if (wider) FreeImage_Unload(wider);
      return nullptr;
    }
    bitmap = wider;
  }
  return bitmap;
}

bool IsRedFirst(const OdGiRasterImage* image) {
  OdGiRasterImage::PixelFormatInfo f = image->pixelFormat();
  bool eights = f.numRedBits == 8 && f.numGreenBits == 8 && f.numBlueBits == 8 && f.redOffset == 0 &&
                f.greenOffset == 8 && f.blueOffset == 16;
  return eights && ((f.bitsPerPixel == 24) || (f.bitsPerPixel == 32 && f.alphaOffset == 24 && f.numAlphaBits == 8));
}

OdExGiRasterImagePtr NewImage(ExRasterModule* module) {
  OdExGiRasterImagePtr image = OdRxObjectImpl<OdExGiRasterImage>::createObject();
  image->m_module = module;
  return image;
}
}  // namespace

OdInt32 rasterTypeOfFormat(int format) {
  if (format < 0 || format > 34) return -1;
  return static_cast<OdInt32>(CodeOf(kTypeNames[format]));
}

int rasterFormatOfType(OdUInt32 type) {
  if (type == RasterType::kTga) return FIF_TARGA;
  if (type == RasterType::kGif) return FIF_GIF;
  if (type == RasterType::kPng) return FIF_PNG;
  if (type == RasterType::kBmp) return FIF_BMP;
  if (type == RasterType::kTiff) return FIF_TIFF;
  if (type == RasterType::kJpeg) return FIF_JPEG;
  return FIF_UNKNOWN;
}

int rasterSaveFlags(OdUInt32 type, const OdUInt32* options) {
  OdUInt32 value = 0;
  if (type == RasterType::kTiff) {
    if (FindOption(options, RasterOption::kTiffCompression, value)) {
      if (value == CodeOf("ZIP ")) return 0x200;
      if (value == CodeOf("LZW ")) return 0x4000;
      if (value == CodeOf("FAX3")) return 0x1000;
      if (value == CodeOf("FAX4")) return 0x2000;
      if (value == CodeOf("EMBD")) return 0x8800;
      if (value == CodeOf("JPEG")) return 0x8000;
    }
    return 0x800;
  }
  if (type == RasterType::kJpeg) {
    if (!FindOption(options, RasterOption::kJpegQuality, value)) return 0;
    if (value < 20) return 0x4800;
    if (value < 40) return 0x4400;
    if (value < 60) return 0x4200;
    if (value < 80) return 0x4100;
    return 0x4080;
  }
  return 0;
}

void ExRasterModule::startModule() {
  FreeImage_Initialise(FALSE);
  InstallRasterMessageHandler();
}

void ExRasterModule::stopModule() {
  FreeImage_DeInitialise();
}

OdGiRasterImagePtr ExRasterModule::readBmp(OdStreamBuf* s) {
  OdUInt32 fileSize = ReadU32(s);
  ReadU32(s);
  OdUInt32 dataOffset = ReadU32(s);
  OdUInt32 headerSize = ReadU32(s);
  OdInt64 width = 0, height = 0;
  OdUInt32 bpp = 0, compression = 0, colorsUsed = 0;
  OdUInt32 xppm = 0, yppm = 0;
  OdUInt32 masks[4] = {0, 0, 0, 0};
  bool masksInHeader = false;
  bool corePalette = false;
  if (headerSize == 40 || headerSize == 56 || headerSize == 108 || headerSize == 124) {
    width = static_cast<OdInt32>(ReadU32(s));
    height = static_cast<OdInt32>(ReadU32(s));
    ReadU16(s);
    bpp = ReadU16(s);
    compression = ReadU32(s);
    ReadU32(s);
    xppm = ReadU32(s);
    yppm = ReadU32(s);
    colorsUsed = ReadU32(s);
    ReadU32(s);
    if (headerSize > 40) {
      // Version 3 to 5 headers carry the four channel masks, then colour space
      // data that this reader does not use.
      for (OdUInt32& m : masks) m = ReadU32(s);
      masksInHeader = true;
      if (headerSize > 56) s->seek(static_cast<OdInt64>(headerSize - 56), OdDb::kSeekFromCurrent);
    }
  } else if (headerSize == 12) {
    width = ReadU16(s);
    height = static_cast<OdInt16>(ReadU16(s));
    ReadU16(s);
    bpp = ReadU16(s);
    corePalette = true;
  } else {
    return OdGiRasterImagePtr();
  }
  bool topDown = height < 0;
  if (topDown) height = -height;
  if (width <= 0 || height <= 0 || static_cast<OdUInt64>(width) * static_cast<OdUInt64>(height) > kMaxRasterPixels)
    return OdGiRasterImagePtr();
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return OdGiRasterImagePtr();
  if (compression > 3 || (compression == 1 && bpp != 8) || (compression == 2 && bpp != 4) ||
      (compression == 3 && bpp != 16 && bpp != 32) || (topDown && (compression == 1 || compression == 2)))
    return OdGiRasterImagePtr();

  OdExGiRasterImagePtr image = NewImage(this);
  image->m_width = static_cast<OdUInt32>(width);
  image->m_height = static_cast<OdUInt32>(height);
  image->m_depth = static_cast<OdUInt16>(bpp);
  image->m_transparency = bpp < 32 ? OdGiRasterImage::kTransparencyDef : OdGiRasterImage::kTransparency8Bit;
  image->m_unit = OdGiRasterImage::kMeter;
  image->m_xResolution = xppm;
  image->m_yResolution = yppm;

  // Palette (and, for 40-byte headers, the bit-field masks): the bytes up to the
  // pixel data, at most 256 entries and the masks.
  std::vector<OdUInt8> region;
  OdUInt64 position = s->tell();
  if (dataOffset) {
    if (dataOffset < position) return OdGiRasterImagePtr();
    OdUInt64 gap = dataOffset - position;
    OdUInt64 take = gap < 16 + 256 * 4 ? gap : 16 + 256 * 4;
    region.resize(static_cast<size_t>(take));
    if (take) s->readBytes(region.data(), static_cast<OdUInt32>(take));
    if (gap > take) s->seek(static_cast<OdInt64>(dataOffset), OdDb::kSeekFromStart);
  } else if (bpp <= 8) {
    OdUInt64 entries = colorsUsed ? colorsUsed : (1ull << bpp);
    if (entries > 256) return OdGiRasterImagePtr();
    region.resize(static_cast<size_t>(entries * (corePalette ? 3 : 4)));
    s->readBytes(region.data(), static_cast<OdUInt32>(region.size()));
  }
  if (compression == 3 && !masksInHeader) {
    for (int i = 0; i < 4; ++i)
      masks[i] = region.size() >= static_cast<size_t>(4 * i + 4)
                     ? static_cast<OdUInt32>(region[4 * i]) | (static_cast<OdUInt32>(region[4 * i + 1]) << 8) |
                           (static_cast<OdUInt32>(region[4 * i + 2]) << 16) |
                           (static_cast<OdUInt32>(region[4 * i + 3]) << 24)
                     : 0;
    // The alpha mask counts only when the masks take 13 to 16 bytes.
    if (region.size() < 13 || region.size() > 16) masks[3] = 0;
  }
  if (bpp <= 8) {
    if (corePalette) {
      for (size_t i = 0; i + 3 <= region.size(); i += 3) {
        image->m_palette.insert(image->m_palette.end(), region.begin() + static_cast<long>(i),
                                region.begin() + static_cast<long>(i) + 3);
        image->m_palette.push_back(0);
      }
    } else {
      image->m_palette.assign(region.begin(), region.begin() + static_cast<long>(region.size() / 4 * 4));
    }
    if (image->m_palette.size() > 256 * 4) image->m_palette.resize(256 * 4);
  }

  const OdUInt64 rowSize = rasterRowSize(static_cast<OdUInt64>(width), bpp);
  const OdUInt64 h = static_cast<OdUInt64>(height);
  const OdUInt64 total = rowSize * h;
  // The memory limit on decoded images holds here too, before any pixel memory is taken.
  if (!rowSize || total > 0x7FFFFFFFull || total > dv::decodedImageLimit()) return OdGiRasterImagePtr();
  std::vector<OdUInt8>& pixels = image->m_pixels;
  pixels.assign(static_cast<size_t>(total), 0);
  OdUInt64 length = s->length();
  auto remaining = [&]() -> OdUInt64 {
    OdUInt64 p = s->tell();
    return length > p ? length - p : 0;
  };

  if (compression == 0 || compression == 3) {
    if (!topDown) {
      OdUInt64 left = remaining();
      if (left < total) {
        OdUInt64 shortfall = total - left;
        // A few bytes short (a common writer's slip), or a header whose file size
        // covers the image: take what is there.
        bool tolerated = shortfall <= 8 || (fileSize >= width && fileSize >= height);
        if (!tolerated) throw OdError_FileException(eEndOfFile, s->fileName());
        if (left) s->readBytes(pixels.data(), static_cast<OdUInt32>(left));
      } else {
        s->readBytes(pixels.data(), static_cast<OdUInt32>(total));
      }
    } else {
      for (OdUInt64 i = 0; i < h; ++i)
        s->readBytes(pixels.data() + (h - 1 - i) * rowSize, static_cast<OdUInt32>(rowSize));
    }
  } else {
    // Run-length data: every write is checked against the row and the array.
    const bool rle4 = compression == 2;
    const OdUInt64 w = static_cast<OdUInt64>(width);
    OdUInt64 x = 0, y = 0;
    auto put = [&](OdUInt64 column, OdUInt8 value) {
      if (y >= h || column >= w) return;
      if (rle4) {
        OdUInt64 index = y * rowSize + column / 2;
        if (column % 2 == 0)
          pixels[index] = static_cast<OdUInt8>((pixels[index] & 0x0F) | (value << 4));
        else
          pixels[index] = static_cast<OdUInt8>((pixels[index] & 0xF0) | (value & 0x0F));
      } else {
        pixels[y * rowSize + column] = value;
      }
    };
    while (y < h && remaining() >= 2) {
      OdUInt8 count = s->readByte();
      OdUInt8 code = s->readByte();
      if (count) {
        for (OdUInt32 i = 0; i < count; ++i, ++x)
          put(x, rle4 ? static_cast<OdUInt8>(i % 2 == 0 ? code >> 4 : code & 0x0F) : code);
        continue;
      }
      if (code == 0) {
        ++y;
        x = 0;
      } else if (code == 1) {
        break;
      } else if (code == 2) {
        if (remaining() < 2) break;
        x += s->readByte();
        y += s->readByte();
      } else {
        OdUInt32 bytes = rle4 ? (code + 1u) / 2 : code;
        OdUInt32 padded = (bytes + 1) / 2 * 2;
        if (remaining() < padded) break;
        std::vector<OdUInt8> data(padded);
        s->readBytes(data.data(), padded);
        for (OdUInt32 i = 0; i < code; ++i, ++x)
          put(x, rle4 ? static_cast<OdUInt8>(i % 2 == 0 ? data[i / 2] >> 4 : data[i / 2] & 0x0F) : data[i]);
      }
    }
  }

  if (compression == 3) {
    int shifts[4];
    OdUInt32 scales[4];
    for (int c = 0; c < 4; ++c) {
      shifts[c] = TrailingZeros(masks[c]);
      OdUInt32 top = masks[c] >> shifts[c];
      scales[c] = top ? 255 / top : 1;
    }
    const OdUInt64 outRow = rasterRowSize(static_cast<OdUInt64>(width), 32);
    std::vector<OdUInt8> out(static_cast<size_t>(outRow * h), 0);
    const OdUInt32 step = bpp / 8;
    for (OdUInt64 row = 0; row < h; ++row) {
      const OdUInt8* in = pixels.data() + row * rowSize;
      OdUInt8* o = out.data() + row * outRow;
      for (OdUInt64 col = 0; col < static_cast<OdUInt64>(width); ++col) {
        OdUInt32 p = 0;
        for (OdUInt32 b = 0; b < step; ++b) p |= static_cast<OdUInt32>(in[col * step + b]) << (8 * b);
        auto channel = [&](int c) { return static_cast<OdUInt8>((((p & masks[c]) >> shifts[c]) * scales[c]) & 0xFF); };
        o[col * 4 + 0] = channel(2);
        o[col * 4 + 1] = channel(1);
        o[col * 4 + 2] = channel(0);
        o[col * 4 + 3] = masks[3] ? channel(3) : 255;
      }
    }
    pixels.swap(out);
    image->m_depth = 32;
    image->m_transparency = OdGiRasterImage::kTransparency8Bit;
    image->m_palette.clear();
  }
  return OdGiRasterImagePtr(image.get());
}

OdGiRasterImagePtr ExRasterModule::loadImageFromStream(OdStreamBuf* stream, const OdUInt32* options) {
  if (!stream) return OdGiRasterImagePtr();
  OdUInt32 wanted = 0;
  bool hasFormat = FindOption(options, RasterOption::kFormat, wanted);
  OdUInt64 start = stream->tell();
  OdUInt8 signature[2] = {0, 0};
  if (stream->length() - start >= 2) stream->readBytes(signature, 2);
  if (signature[0] == 0x42 && signature[1] == 0x4D) {
    if (hasFormat && wanted != RasterType::kBmp) return OdGiRasterImagePtr();
    return readBmp(stream);
  }
  stream->seek(static_cast<OdInt64>(start), OdDb::kSeekFromStart);
  bool orient = false;
  if (!HasOption(options, RasterOption::kNoTransform) && stream->length() - start >= 4) {
    OdUInt8 head[4];
    stream->readBytes(head, 4);
    stream->seek(static_cast<OdInt64>(start), OdDb::kSeekFromStart);
    orient = (head[0] == 0x49 && head[1] == 0x49 && head[2] == 42 && head[3] == 0) ||
             (head[0] == 0x4D && head[1] == 0x4D && head[2] == 0 && head[3] == 42);
  }
  FreeImageIO io = StreamIO();
  StreamHandle handle{stream, false};
  FREE_IMAGE_FORMAT found = FreeImage_GetFileTypeFromHandle(&io, &handle, 0);
  stream->seek(static_cast<OdInt64>(start), OdDb::kSeekFromStart);
  if (hasFormat && (rasterFormatOfType(wanted) == FIF_UNKNOWN || found != rasterFormatOfType(wanted)))
    return OdGiRasterImagePtr();
  if (found == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(found)) return OdGiRasterImagePtr();
  InstallRasterMessageHandler();
  FIBITMAP* bitmap = DecodeCheckedStream(stream, found);
  if (!bitmap) return OdGiRasterImagePtr();
  if (orient) ApplyExifOrientation(bitmap);
  OdExGiRasterImagePtr image = NewImage(this);
  bool ok = static_cast<OdUInt64>(FreeImage_GetWidth(bitmap)) * FreeImage_GetHeight(bitmap) <= kMaxRasterPixels &&
            image->setFromBitmap(bitmap);
  FreeImage_Unload(bitmap);
  return ok ? OdGiRasterImagePtr(image.get()) : OdGiRasterImagePtr();
}

OdGiRasterImagePtr ExRasterModule::loadImageFromFile(const OdString& fileName, const OdUInt32* options) {
  try {
    OdUInt32 wanted = 0;
    bool hasFormat = FindOption(options, RasterOption::kFormat, wanted);
    std::string path = ToUtf8(fileName);
    FREE_IMAGE_FORMAT fif = FreeImage_GetFileType(path.c_str(), 0);
    if (fif == FIF_UNKNOWN) fif = FreeImage_GetFIFFromFilename(path.c_str());
    if (fif == FIF_UNKNOWN) return OdGiRasterImagePtr();
    if (hasFormat && static_cast<int>(fif) != rasterFormatOfType(wanted)) return OdGiRasterImagePtr();
    OdGiRasterImagePtr result;
    if (fif == FIF_BMP) {
      OdSmartPtr<OdRdFileBuf> file = OdRxObjectImpl<OdRdFileBuf>::createObject();
      file->open(fileName);
      result = loadImageFromStream(file.get(), options);
    } else {
      if (!FreeImage_FIFSupportsReading(fif)) return OdGiRasterImagePtr();
      InstallRasterMessageHandler();
      FIBITMAP* bitmap = DecodeCheckedFile(path, fif);
      if (!bitmap) return OdGiRasterImagePtr();
      if (fif == FIF_TIFF && !HasOption(options, RasterOption::kNoTransform)) ApplyExifOrientation(bitmap);
      OdExGiRasterImagePtr image = NewImage(this);
      bool ok = static_cast<OdUInt64>(FreeImage_GetWidth(bitmap)) * FreeImage_GetHeight(bitmap) <= kMaxRasterPixels &&
                image->setFromBitmap(bitmap);
      FreeImage_Unload(bitmap);
      if (ok) result = OdGiRasterImagePtr(image.get());
    }
    // Every image this module loads is one of its own.
    if (!result.isNull())
      static_cast<OdExGiRasterImage*>(const_cast<OdGiRasterImage*>(result.get()))->setSourceFileName(fileName);
    return result;
  } catch (...) {
    return OdGiRasterImagePtr();
  }
}

void ExRasterModule::writeBmp(const OdGiRasterImage* image, OdStreamBuf* stream) const {
  OdUInt32 width = image->pixelWidth(), height = image->pixelHeight(), depth = image->colorDepth();
  OdUInt64 row64 = rasterRowSize(width, depth);
  OdUInt32 paletteBytes = image->paletteDataSize();
  if (!row64 || row64 * height + 54 + paletteBytes > 0xFFFFFFFFull) throw OdError(eInvalidInput);
  OdUInt32 row = static_cast<OdUInt32>(row64);
  std::vector<OdUInt8> header;
  header.push_back(0x42);
  header.push_back(0x4D);
  PutU32(header, row * height + 54 + paletteBytes);
  PutU32(header, 0);
  PutU32(header, 54 + paletteBytes);
  PutU32(header, 40);
  PutU32(header, width);
  PutU32(header, height);
  PutU16(header, 1);
  PutU16(header, static_cast<OdUInt16>(depth));
  PutU32(header, 0);
  PutU32(header, 0);
  double x = 0, y = 0;
  image->defaultResolution(x, y);
  PutU32(header, static_cast<OdUInt32>(static_cast<OdInt64>(x)));
  PutU32(header, static_cast<OdUInt32>(static_cast<OdInt64>(y)));
  PutU32(header, 0);
  PutU32(header, 0);
  stream->writeBytes(header.data(), static_cast<OdUInt32>(header.size()));
  if (paletteBytes) {
    std::vector<OdUInt8> palette(paletteBytes);
    image->paletteData(palette.data());
    stream->writeBytes(palette.data(), paletteBytes);
  }
  const OdUInt8* direct = image->scanLinesAddress();
  if (direct && image->scanLineSize() == row) {
    if (row != 0 && height != 0) stream->writeBytes(direct, row * height);
    return;
  }
  std::vector<OdUInt8> line(image->scanLineSize() > row ? image->scanLineSize() : row, 0);
  for (OdUInt32 i = 0; i < height; ++i) {
    std::fill(line.begin(), line.end(), 0);
    image->scanLines(line.data(), i, 1);
    stream->writeBytes(line.data(), row);
  }
}

bool ExRasterModule::saveImageAs(const OdGiRasterImage* image, const OdString& fileName, OdUInt32 type,
                                 const OdUInt32* options) {
  if (!image) return false;
  // The writers expect blue-first pixels.
  OdStaticRxObject<OdGiSwappedRBImage> swapped(image);
  const OdGiRasterImage* source = IsRedFirst(image) ? static_cast<const OdGiRasterImage*>(&swapped) : image;
  try {
    if (type == RasterType::kBmp) {
      OdSmartPtr<OdWrFileBuf> file = OdRxObjectImpl<OdWrFileBuf>::createObject();
      file->open(fileName, dvfile::kShareDenyNo, dvfile::kCreateAlways);
      writeBmp(source, file.get());
      file->close();
      return true;
    }
    int format = rasterFormatOfType(type);
    if (format == FIF_UNKNOWN) return false;
    FIBITMAP* bitmap = MakeBitmap(source, format, options);
    if (!bitmap) return false;
    std::string path = ToUtf8(fileName);
    std::string temporary = dv::makeTemporaryBeside(path);
    bool ok = !temporary.empty() && FreeImage_Save(static_cast<FREE_IMAGE_FORMAT>(format), bitmap, temporary.c_str(),
                                                   rasterSaveFlags(type, options)) != FALSE;
    FreeImage_Unload(bitmap);
    if (ok) return dv::putTemporaryInPlace(temporary, path);
    if (!temporary.empty()) dv::removeTemporaryFile(temporary);
    return false;
  } catch (const OdError&) {
    return false;
  }
}

bool ExRasterModule::saveImage(const OdGiRasterImage* image, const OdString& fileName, const OdUInt32* options) {
  std::u16string name = U16(fileName);
  OdUInt32 type = 0;
  if (name.size() >= 4 && dv::equalsIgnoreCase(name.substr(name.size() - 4), u".bmp")) {
    type = RasterType::kBmp;
  } else {
    OdInt32 code = rasterTypeOfFormat(FreeImage_GetFIFFromFilename(ToUtf8(fileName).c_str()));
    if (code == -1) return false;
    type = static_cast<OdUInt32>(code);
  }
  return saveImageAs(image, fileName, type, options);
}

bool ExRasterModule::saveImageToStream(const OdGiRasterImage* image, OdUInt32 type, OdStreamBuf* stream,
                                       const OdUInt32* options) {
  int format = rasterFormatOfType(type);
  if (format == FIF_UNKNOWN || !image || !stream) return false;
  FIBITMAP* bitmap = MakeBitmap(image, format, options);
  if (!bitmap) return false;
  FreeImageIO io = StreamIO();
  StreamHandle handle{stream, true};
  bool ok = FreeImage_SaveToHandle(static_cast<FREE_IMAGE_FORMAT>(format), bitmap, &io, &handle,
                                   rasterSaveFlags(type, options)) != FALSE;
  FreeImage_Unload(bitmap);
  return ok;
}

bool ExRasterModule::convertImageStream(OdStreamBuf* input, OdStreamBuf* output, OdUInt32 type,
                                        const OdUInt32* options) {
  int format = rasterFormatOfType(type);
  if (format == FIF_UNKNOWN || !input || !output) return false;
  FreeImageIO io = StreamIO();
  StreamHandle in{input, false};
  OdUInt64 start = input->tell();
  FREE_IMAGE_FORMAT found = FreeImage_GetFileTypeFromHandle(&io, &in, 0);
  input->seek(static_cast<OdInt64>(start), OdDb::kSeekFromStart);
  OdUInt32 wanted = 0;
  if (FindOption(options, RasterOption::kFormat, wanted) && wanted != 0xFFFFFFFFu &&
      static_cast<int>(found) != rasterFormatOfType(wanted))
    return false;
  if (found == FIF_UNKNOWN) return false;
  InstallRasterMessageHandler();
  FIBITMAP* bitmap = DecodeCheckedStream(input, found);
  if (!bitmap) return false;
  StreamHandle out{output, true};
  bool ok = FreeImage_SaveToHandle(static_cast<FREE_IMAGE_FORMAT>(format), bitmap, &io, &out,
                                   rasterSaveFlags(type, options)) != FALSE;
  FreeImage_Unload(bitmap);
  if (ok) output->seek(0, OdDb::kSeekFromStart);
  return ok;
}

OdRasterTypeArray ExRasterModule::supportedTypes() const {
  OdRasterTypeArray types;
  types.append(RasterType::kBmp);
  for (int f = 1; f <= 34; ++f)
    if (FreeImage_IsPluginEnabled(static_cast<FREE_IMAGE_FORMAT>(f)) == 1) types.append(CodeOf(kTypeNames[f]));
  return types;
}

bool ExRasterModule::isTypeSupported(OdUInt32 type) const {
  OdRasterTypeArray types = supportedTypes();
  for (OdUInt32 i = 0; i < types.size(); ++i)
    if (types[i] == type) return true;
  return false;
}

OdString ExRasterModule::typeExtension(OdUInt32 type, OdString* filter) const {
  if (filter) *filter = OdString();
  int format = rasterFormatOfType(type);
  if (format == FIF_UNKNOWN) return OdString();
  const char* list = FreeImage_GetFIFExtensionList(static_cast<FREE_IMAGE_FORMAT>(format));
  std::string extensions = list ? list : "";
  if (extensions.empty()) {
    struct Fixed {
      OdUInt32 type;
      const char* extension;
      const char* filter;
    } fixed[] = {{RasterType::kTga, ".tga", "Targa (*.tga)"},       {RasterType::kGif, ".gif", "GIF (*.gif)"},
                 {RasterType::kPng, ".png", "PNG (*.png)"},         {RasterType::kBmp, ".bmp", "Bitmap (*.bmp)"},
                 {RasterType::kTiff, ".tif", "TIFF (*.tif;*tiff)"}, {RasterType::kJpeg, ".jpg", "JPEG (*.jpg;*.jpeg)"}};
    for (const Fixed& f : fixed) {
      if (f.type == type) {
        if (filter) *filter = FromUtf8(f.filter);
        return FromUtf8(f.extension);
      }
    }
    return OdString();
  }
  const char* text = FreeImage_GetFIFDescription(static_cast<FREE_IMAGE_FORMAT>(format));
  std::string description = text ? text : "";
  if (description.empty()) {
    description = extensions;
    for (char& c : description)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  std::string dotted = "." + extensions;
  if (filter && !description.empty()) {
    std::string patterns;
    for (char c : dotted) {
      if (c == ',')
        patterns += ";*.";
      else
        patterns.push_back(c);
    }
    *filter = FromUtf8(description + " (*" + patterns + ")");
  }
  size_t comma = dotted.find(',');
  if (comma != std::string::npos && comma > 1) dotted = dotted.substr(0, comma);
  return FromUtf8(dotted);
}

OdInt32 ExRasterModule::typeFromFileName(const OdString& fileName) const {
  std::string name = ToUtf8(fileName);
  if (name.find('.') == std::string::npos) name = "a." + name;
  return rasterTypeOfFormat(FreeImage_GetFIFFromFilename(name.c_str()));
}

OdInt32 ExRasterModule::typeOfStream(OdStreamBuf* stream) const {
  if (!stream) return -1;
  OdUInt64 start = stream->tell();
  OdInt32 result = -1;
  OdUInt8 signature[2] = {0, 0};
  if (stream->length() - start >= 2) stream->readBytes(signature, 2);
  if (signature[0] == 0x42 && signature[1] == 0x4D) {
    result = static_cast<OdInt32>(RasterType::kBmp);
  } else {
    stream->seek(static_cast<OdInt64>(start), OdDb::kSeekFromStart);
    FreeImageIO io = StreamIO();
    StreamHandle handle{stream, false};
    result = rasterTypeOfFormat(FreeImage_GetFileTypeFromHandle(&io, &handle, 0));
  }
  stream->seek(static_cast<OdInt64>(start), OdDb::kSeekFromStart);
  return result;
}

OdInt32 ExRasterModule::typeOfFile(const OdString& fileName) const {
  try {
    OdSmartPtr<OdRdFileBuf> file = OdRxObjectImpl<OdRdFileBuf>::createObject();
    file->open(fileName);
    return typeOfStream(file.get());
  } catch (...) {
    return -1;
  }
}

OdRxModule* createRasterServicesModule(const OdString& name) {
  return OdRxStaticModule<ExRasterModule>::createModule(name);
}
