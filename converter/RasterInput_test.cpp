// The raster input route and the per-file driver: image inputs converted straight
// to PNG, PDF, SVG and SVGZ, checked with real decoders and viewers.
#include <gtest/gtest.h>
#include <zlib.h>

#include <FreeImage.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "converter/Converter.h"
#include "converter/RasterSvg.h"
#include "converter/RunContext.h"
#include "platform/DvPdfDocument.h"
#include "platform/DvSystem.h"
#include "platform/testing/DvTestProcesses.h"

namespace {
OdString W(const std::string& text) {
  return FromUtf8(text);
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

std::set<std::string> Listing(const std::string& folder) {
  std::set<std::string> names;
  for (const std::string& name : dv::folderEntries(folder)) names.insert(name);
  return names;
}

int Shell(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str());
}

std::string Gunzip(const std::string& path) {
  std::string text;
  gzFile gz = gzopen(path.c_str(), "rb");
  if (!gz) return text;
  char buffer[4096];
  int n;
  while ((n = gzread(gz, buffer, sizeof(buffer))) > 0) text.append(buffer, static_cast<size_t>(n));
  gzclose(gz);
  return text;
}

// The PNG file embedded in an SVG document as a base64 data address, decoded here.
std::string EmbeddedPng(const std::string& svg) {
  const std::string mark = "data:image/png;base64,";
  size_t p = svg.find(mark);
  if (p == std::string::npos) return std::string();
  std::string png;
  unsigned bits = 0, count = 0;
  for (p += mark.size(); p < svg.size() && svg[p] != '"'; ++p) {
    char c = svg[p];
    int v = c >= 'A' && c <= 'Z'   ? c - 'A'
            : c >= 'a' && c <= 'z' ? c - 'a' + 26
            : c >= '0' && c <= '9' ? c - '0' + 52
            : c == '+'             ? 62
            : c == '/'             ? 63
                                   : -1;
    if (v < 0) continue;  // line ends and padding
    bits = (bits << 6) | static_cast<unsigned>(v);
    if ((count += 6) >= 8) {
      count -= 8;
      png.push_back(static_cast<char>((bits >> count) & 0xFF));
    }
  }
  return png;
}

// The embedded PNG decoded to 24-bit colour.
FIBITMAP* DecodeEmbeddedPng(const std::string& svg) {
  std::string png = EmbeddedPng(svg);
  if (png.empty()) return nullptr;
  FIMEMORY* memory = FreeImage_OpenMemory(reinterpret_cast<BYTE*>(png.data()), static_cast<DWORD>(png.size()));
  FIBITMAP* bitmap = FreeImage_LoadFromMemory(FIF_PNG, memory, 0);
  FIBITMAP* copy = bitmap ? FreeImage_ConvertTo24Bits(bitmap) : nullptr;
  if (bitmap) FreeImage_Unload(bitmap);
  FreeImage_CloseMemory(memory);
  return copy;
}

class RasterInputTest : public ::testing::Test {
protected:
  void SetUp() override {
    root =
        (std::filesystem::current_path() / "rasterin" / ::testing::UnitTest::GetInstance()->current_test_info()->name())
            .string() +
        "/";
    std::system(("chmod -R u+w '" + root + "' 2>/dev/null; rm -rf '" + root + "'").c_str());
    std::filesystem::create_directories(root + "in");
    std::filesystem::create_directories(root + "out dir");
    CurrentRun().deletePngAfterUse = true;
  }
  void TearDown() override { std::system(("chmod -R u+w '" + root + "'; rm -rf '" + root + "'").c_str()); }

  // A 40 x 30 image: red left half, blue right half.
  std::string MakeImage(const std::string& name, FREE_IMAGE_FORMAT format) {
    FIBITMAP* bitmap = FreeImage_Allocate(40, 30, 24);
    for (unsigned y = 0; y < 30; ++y)
      for (unsigned x = 0; x < 40; ++x) {
        RGBQUAD c = x < 20 ? RGBQUAD{0, 0, 255, 0} : RGBQUAD{255, 0, 0, 0};
        FreeImage_SetPixelColor(bitmap, x, y, &c);
      }
    std::string path = root + "in/" + name;
    EXPECT_TRUE(FreeImage_Save(format, bitmap, path.c_str(), format == FIF_JPEG ? JPEG_QUALITYSUPERB : 0));
    FreeImage_Unload(bitmap);
    return path;
  }

  int Convert(const std::string& input, const std::string& output, int format) {
    Converter converter;
    converter.SetOutputName(W(output));
    converter.SetOutputFormat(format);
    converter.inputReady = true;
    int result = converter.PrepareInput(W(input));
    if (result == 0) result = converter.StartConversion();
    converter.ReleaseAfterConversion(false);
    return result;
  }

  std::string root;
};
}  // namespace

TEST_F(RasterInputTest, ImagesConvertToPdfSvgAndSvgz) {
  struct Input {
    const char* name;
    FREE_IMAGE_FORMAT format;
  } inputs[] = {{"plan one.png", FIF_PNG}, {"photo.jpg", FIF_JPEG}, {"scan.tif", FIF_TIFF}};
  for (const Input& in : inputs) {
    SCOPED_TRACE(in.name);
    std::string input = MakeImage(in.name, in.format);
    std::string before = ReadAll(input);
    std::string out = root + "out dir/r\xC3\xA9sult";

    // PDF: a page of 60 x 50 points showing the image with margins of 10.
    ASSERT_EQ(Convert(input, out + ".pdf", 1007), 0);
    ASSERT_EQ(Shell("pdftoppm -r 72 -singlefile '" + out + ".pdf' '" + root + "page'"), 0);
    std::string ppm = ReadAll(root + "page.ppm");
    ASSERT_EQ(ppm.rfind("P6\n60 50\n255\n", 0), 0u);
    const unsigned char* px = reinterpret_cast<const unsigned char*>(ppm.data()) + 13;
    EXPECT_GT(px[(25 * 60 + 15) * 3 + 0], 200);  // red on the left
    EXPECT_GT(px[(25 * 60 + 45) * 3 + 2], 200);  // blue on the right
    EXPECT_GT(px[(2 * 60 + 2) * 3 + 1], 200);    // white margin

    // SVG: valid XML, an embedded PNG that decodes to the image, renders at its size.
    ASSERT_EQ(Convert(input, out + ".svg", 1016), 0);
    std::string svg = ReadAll(out + ".svg");
    EXPECT_NE(svg.find("width = \"40\" height = \"30\" viewBox = \"0 0 40 30\""), std::string::npos);
    EXPECT_EQ(Shell("xmllint --noout '" + out + ".svg'"), 0);
    FIBITMAP* embedded = DecodeEmbeddedPng(svg);
    ASSERT_NE(embedded, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(embedded), 40u);
    EXPECT_EQ(FreeImage_GetHeight(embedded), 30u);
    RGBQUAD left{}, right{};
    FreeImage_GetPixelColor(embedded, 5, 15, &left);
    FreeImage_GetPixelColor(embedded, 35, 15, &right);
    EXPECT_GT(left.rgbRed, 200);
    EXPECT_LT(left.rgbBlue, 60);
    EXPECT_GT(right.rgbBlue, 200);
    EXPECT_LT(right.rgbRed, 60);
    FreeImage_Unload(embedded);
    ASSERT_EQ(Shell("rsvg-convert -o '" + root + "svg.png' '" + out + ".svg'"), 0);
    FIBITMAP* shown = FreeImage_Load(FIF_PNG, (root + "svg.png").c_str(), 0);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(shown), 40u);
    FreeImage_GetPixelColor(shown, 35, 15, &right);
    EXPECT_GT(right.rgbBlue, 200);
    FreeImage_Unload(shown);

    // SVGZ: the same document, gzip-compressed.
    ASSERT_EQ(Convert(input, out + ".svgz", 1017), 0);
    EXPECT_EQ(Gunzip(out + ".svgz"), svg);

    // Raster outputs are not made from a raster input: the run fails and writes
    // nothing (the message is checked end to end, where it is printed once a run).
    for (int code : {2000, 2001, 2002, 2003}) {
      EXPECT_EQ(Convert(input, out + ".img", code), 1) << code;
      EXPECT_FALSE(Exists(out + ".img"));
    }

    // The user's image is untouched and nothing else is left in the output folder
    // (the SVGZ run wrote its document as "résult.svg", compressed it and removed it).
    EXPECT_EQ(ReadAll(input), before);
    EXPECT_EQ(Listing(root + "out dir"), (std::set<std::string>{"r\xC3\xA9sult.pdf", "r\xC3\xA9sult.svgz"}));
    std::system(("rm -f '" + root + "out dir/'*").c_str());
  }
}

TEST_F(RasterInputTest, SvgzIsWrittenBesideTheSvgPath) {
  std::string input = MakeImage("a.tif", FIF_TIFF);
  // The document goes to the output path with ".svgz" turned into ".svg" and is
  // compressed into that path followed by "z"; the plain document is removed.
  struct Case {
    const char* output;
    int code;
    std::set<std::string> written;
  } cases[] = {
      {"b.svgz", 1017, {"b.svgz"}},  {"plan.svg", 1017, {"plan.svgz"}},  // a derived SVGZ name keeps ".svg"
      {"b.SVGZ", 1017, {"b.SVGZz"}},                                     // the replacement is case-sensitive
      {"c.svgz", 1016, {"c.svg"}},                                       // SVG output named ".svgz": plain, as ".svg"
      {"c.SvgZ", 1016, {"c.SvgZ"}},  {"d.svgz.svgz", 1016, {"d.svg.svg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    ASSERT_EQ(Convert(input, root + "out dir/" + c.output, c.code), 0);
    EXPECT_EQ(Listing(root + "out dir"), c.written);
    std::string file = root + "out dir/" + *c.written.begin();
    std::string bytes = ReadAll(file);
    std::string text = c.code == 1017 ? Gunzip(file) : bytes;
    if (c.code == 1017) {
      ASSERT_GE(bytes.size(), 10u);
      EXPECT_EQ(bytes.substr(0, 3), std::string("\x1f\x8b\x08", 3));
    }
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    EXPECT_NE(text.find("<g id=\"layer_a\" display=\"inline\">"), std::string::npos);
    EXPECT_NE(text.find("<!--Generated by Drafvane V23.08.92 from Quillmont Software-->"), std::string::npos);
    EXPECT_NE(text.find("\" /></g></g></svg>"), std::string::npos);
    std::system(("rm -f '" + root + "out dir/'*").c_str());
  }

  // The compressed file cannot be put in place (a folder stands there): the run
  // fails, the folder is untouched, and the finished SVG document stays.
  std::filesystem::create_directory(root + "out dir/e.svgz");
  testing::internal::CaptureStdout();
  EXPECT_EQ(Convert(input, root + "out dir/e.svgz", 1017), 1);
  std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("Error writing SVGZ file"), std::string::npos) << printed;
  EXPECT_TRUE(std::filesystem::is_empty(root + "out dir/e.svgz"));
  EXPECT_EQ(Listing(root + "out dir"), (std::set<std::string>{"e.svg", "e.svgz"}));
  EXPECT_NE(ReadAll(root + "out dir/e.svg").find("</svg>"), std::string::npos);
  std::system(("rm -rf '" + root + "out dir/'*").c_str());

  // An output name without ".svgz" that is a link (or a device, a FIFO): the
  // document is compressed into the name followed by "z", and neither the link
  // nor its target is written or removed.
  {
    std::ofstream(root + "out dir/target") << "mine";
    std::filesystem::create_symlink("target", root + "out dir/link");
    ASSERT_EQ(Convert(input, root + "out dir/link", 1017), 0);
    EXPECT_EQ(Listing(root + "out dir"), (std::set<std::string>{"link", "linkz", "target"}));
    EXPECT_TRUE(std::filesystem::is_symlink(root + "out dir/link"));
    EXPECT_EQ(ReadAll(root + "out dir/target"), "mine");
    EXPECT_NE(Gunzip(root + "out dir/linkz").find("\" /></g></g></svg>"), std::string::npos);
  }
}

TEST_F(RasterInputTest, PngInputsKeepEveryPixel) {
  // 64 x 64 pixels of 4,096 different colours, with and without alpha, a 16-bit
  // grey image and a 4-bit palette with a transparent entry: the embedded PNG has
  // the same size, colour type and depth, and every pixel equal.
  auto rgb = [](bool alpha) {
    FIBITMAP* b = FreeImage_Allocate(64, 64, alpha ? 32 : 24);
    for (unsigned y = 0; y < 64; ++y) {
      BYTE* line = FreeImage_GetScanLine(b, static_cast<int>(y));
      for (unsigned x = 0; x < 64; ++x) {
        BYTE* p = line + x * (alpha ? 4 : 3);
        p[FI_RGBA_RED] = static_cast<BYTE>(x * 4);
        p[FI_RGBA_GREEN] = static_cast<BYTE>(y * 4);
        p[FI_RGBA_BLUE] = static_cast<BYTE>((x * 7 + y * 3) & 0xFF);
        if (alpha) p[FI_RGBA_ALPHA] = static_cast<BYTE>(x * 2 + y * 2);
      }
    }
    return b;
  };
  FIBITMAP* grey16 = FreeImage_AllocateT(FIT_UINT16, 64, 64);
  for (unsigned y = 0; y < 64; ++y) {
    uint16_t* line = reinterpret_cast<uint16_t*>(FreeImage_GetScanLine(grey16, static_cast<int>(y)));
    for (unsigned x = 0; x < 64; ++x) line[x] = static_cast<uint16_t>(x * 1000 + y * 17);
  }
  FIBITMAP* palette = FreeImage_Allocate(64, 64, 4);
  for (unsigned i = 0; i < 16; ++i) FreeImage_GetPalette(palette)[i] = RGBQUAD{BYTE(i * 16), BYTE(255 - i), 7, 0};
  for (unsigned y = 0; y < 64; ++y)
    for (unsigned x = 0; x < 64; ++x) {
      BYTE index = static_cast<BYTE>((x + y) % 16);
      FreeImage_SetPixelIndex(palette, x, y, &index);
    }
  BYTE table[16];
  for (unsigned i = 0; i < 16; ++i) table[i] = i == 3 ? 0 : 255;
  FreeImage_SetTransparencyTable(palette, table, 16);
  struct Case {
    const char* name;
    FIBITMAP* bitmap;
    int colorType;  // as the PNG header states it
    int depth;
  } cases[] = {{"colours.png", rgb(false), 2, 8},
               {"alpha.png", rgb(true), 6, 8},
               {"grey16.png", grey16, 0, 16},
               {"palette.png", palette, 3, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string input = root + "in/" + c.name;
    ASSERT_TRUE(FreeImage_Save(FIF_PNG, c.bitmap, input.c_str(), 0));
    FreeImage_Unload(c.bitmap);
    std::string header = ReadAll(input).substr(16, 10);
    ASSERT_EQ(header[8], static_cast<char>(c.depth));
    ASSERT_EQ(header[9], static_cast<char>(c.colorType));

    std::string out = root + "out dir/" + c.name + ".svg";
    ASSERT_EQ(Convert(input, out, 1016), 0);
    std::string png = EmbeddedPng(ReadAll(out));
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(png.substr(16, 10), header);  // size, depth, colour type
    FIMEMORY* memory = FreeImage_OpenMemory(reinterpret_cast<BYTE*>(png.data()), static_cast<DWORD>(png.size()));
    FIBITMAP* embedded = FreeImage_LoadFromMemory(FIF_PNG, memory, 0);
    FIBITMAP* original = FreeImage_Load(FIF_PNG, input.c_str(), 0);
    ASSERT_NE(embedded, nullptr);
    ASSERT_NE(original, nullptr);
    ASSERT_EQ(FreeImage_GetBPP(embedded), FreeImage_GetBPP(original));
    ASSERT_EQ(FreeImage_GetImageType(embedded), FreeImage_GetImageType(original));
    unsigned rowBytes = FreeImage_GetLine(original);
    int differences = 0;
    for (int y = 0; y < 64; ++y)
      differences += std::memcmp(FreeImage_GetScanLine(embedded, y), FreeImage_GetScanLine(original, y), rowBytes) != 0;
    EXPECT_EQ(differences, 0);
    if (FreeImage_GetBPP(original) <= 8) {
      EXPECT_EQ(std::memcmp(FreeImage_GetPalette(embedded), FreeImage_GetPalette(original), 16 * sizeof(RGBQUAD)), 0);
      EXPECT_EQ(FreeImage_GetTransparencyCount(embedded), FreeImage_GetTransparencyCount(original));
    }
    FreeImage_Unload(embedded);
    FreeImage_Unload(original);
    FreeImage_CloseMemory(memory);
  }
}

TEST_F(RasterInputTest, FailuresLeaveNoOutput) {
  std::string input = MakeImage("a.png", FIF_PNG);
  std::string junk = root + "in/junk.jpg";
  std::ofstream(junk) << "not an image at all";
  // Unsupported output format, missing input, undecodable input.
  EXPECT_EQ(Convert(input, root + "out dir/x.dwg", 1013), 1);
  EXPECT_EQ(Convert(root + "in/missing.png", root + "out dir/x.svg", 1016), 1);
  EXPECT_EQ(Convert(junk, root + "out dir/x.svg", 1016), 1);
  EXPECT_EQ(Convert(junk, root + "out dir/x.pdf", 1007), 1);
  EXPECT_EQ(Convert(junk, root + "out dir/x.png", 2001), 1);
  // An output folder that cannot be written.
  std::filesystem::create_directory(root + "locked");
  std::filesystem::permissions(
      root + "locked",
      std::filesystem::perms::owner_write | std::filesystem::perms::group_write | std::filesystem::perms::others_write,
      std::filesystem::perm_options::remove);
  if (!dv::canCreateFilesIn(root + "locked")) {
    EXPECT_EQ(Convert(input, root + "locked/x.svg", 1016), 1);
    EXPECT_EQ(Convert(input, root + "locked/x.svgz", 1017), 1);
    EXPECT_EQ(Convert(input, root + "locked/x.pdf", 1007), 1);
    EXPECT_TRUE(Listing(root + "locked").empty());
  }
  EXPECT_TRUE(Listing(root + "out dir").empty());
  EXPECT_TRUE(Exists(input));
}

TEST_F(RasterInputTest, DriverDispatchAndResults) {
  std::string dwg = root + "in/plan.dwg";
  std::ofstream(dwg) << "AC1032";
  // Same input and output, ignoring case.
  EXPECT_EQ(Convert(dwg, root + "in/PLAN.DWG", 1016), -100);
  // Another spelling of the same file, and a link to it: the input is never
  // replaced by the output.
  std::string png = MakeImage("same.png", FIF_PNG);
  std::string before = ReadAll(png);
  EXPECT_EQ(Convert(png, root + "in/./same.png", 2001), -100);
  std::filesystem::create_symlink(png, root + "out dir/link.png");
  EXPECT_EQ(Convert(png, root + "out dir/link.png", 2001), -100);
  EXPECT_EQ(ReadAll(png), before);
  std::remove((root + "out dir/link.png").c_str());
  // Extensions that the driver does not know.
  EXPECT_EQ(Convert(root + "in/plan", root + "out dir/x.svg", 1016), -1001);
  EXPECT_EQ(Convert(root + "in/.dwg", root + "out dir/x.svg", 1016), -1001);
  EXPECT_EQ(Convert(root + "in/a.tiff", root + "out dir/x.svg", 1016), -1001);
  EXPECT_EQ(Convert(root + "in.d/plan", root + "out dir/x.svg", 1016), -1001);
  // Drawings are not read yet: a clean failure, never success.
  EXPECT_EQ(Convert(dwg, root + "out dir/x.svg", 1016), 1);
  EXPECT_EQ(Convert(root + "in/PLAN.DXF", root + "out dir/x.svg", 1016), 1);
  // A PDF input with PDF output is copied byte for byte when it opens as a PDF;
  // anything else fails and writes nothing.
  std::string pdf = root + "in/doc.pdf";
  {
    dv::PdfDocument document;
    document.drawLine(0, 0, 100, 100);
    ASSERT_TRUE(document.saveToFile(pdf));
  }
  EXPECT_EQ(Convert(pdf, root + "out dir/doc.pdf", 1007), 0);
  EXPECT_EQ(ReadAll(root + "out dir/doc.pdf"), ReadAll(pdf));
  std::ofstream(root + "in/empty.pdf").close();
  std::ofstream(root + "in/fake.pdf") << "%PDF-1.4 test";
  std::string truncated = ReadAll(pdf);
  std::ofstream(root + "in/cut.pdf", std::ios::binary) << truncated.substr(0, truncated.size() / 2);
  for (const char* name : {"empty.pdf", "fake.pdf", "cut.pdf", "none.pdf"}) {
    SCOPED_TRACE(name);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Convert(root + "in/" + name, root + "out dir/" + name, 1007), -101);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("Input PDF file cannot be read as a PDF document"), std::string::npos) << printed;
    EXPECT_FALSE(Exists(root + "out dir/" + name));
  }
}

namespace {
std::string Le16(unsigned v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
std::string Le32(uint32_t v) {
  return Le16(v & 0xFFFF) + Le16(v >> 16);
}
std::string Be32(uint32_t v) {
  std::string s;
  for (int i = 3; i >= 0; --i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

// A little-endian TIFF whose directory comes first and whose one strip follows it.
std::string Tiff(uint32_t width, uint32_t height, unsigned compression, const std::string& strip, unsigned bits = 8,
                 unsigned samples = 3, unsigned sampleFormat = 1, uint32_t stripBytes = 0) {
  const uint32_t entries = 10, directory = 8, bitsAt = directory + 2 + entries * 12 + 4, dataAt = bitsAt + 8;
  std::string t = "II*" + std::string(1, '\0') + Le32(directory) + Le16(entries);
  auto entry = [&t](unsigned tag, unsigned type, uint32_t count, uint32_t value) {
    t += Le16(tag) + Le16(type) + Le32(count) + (type == 3 && count == 1 ? Le16(value) + Le16(0) : Le32(value));
  };
  entry(256, 4, 1, width);
  entry(257, 4, 1, height);
  entry(258, 3, samples, samples <= 2 ? bits : bitsAt);
  entry(259, 3, 1, compression);
  entry(262, 3, 1, 2);
  entry(273, 4, 1, dataAt);
  entry(277, 3, 1, samples);
  entry(278, 4, 1, height);
  entry(279, 4, 1, stripBytes ? stripBytes : static_cast<uint32_t>(strip.size()));
  entry(339, 3, 1, sampleFormat);
  t += Le32(0);
  for (int i = 0; i < 4; ++i) t += Le16(bits);
  return t + strip;
}

std::string PngChunk(const std::string& type, const std::string& data) {
  std::string body = type + data;
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  return Be32(static_cast<uint32_t>(data.size())) + body + Be32(static_cast<uint32_t>(crc));
}

// A PNG header of the given size (8-bit RGBA) with `idat` as its image data.
std::string PngOf(uint32_t width, uint32_t height, const std::string& idat) {
  return std::string("\x89PNG\r\n\x1a\n", 8) +
         PngChunk("IHDR", Be32(width) + Be32(height) + std::string("\x08\x06\0\0\0", 5)) + PngChunk("IDAT", idat) +
         PngChunk("IEND", "");
}

// A 64 x 48 JPEG made by the image library, with the size in its frame header
// replaced.
std::string JpegOf(unsigned width, unsigned height) {
  FIBITMAP* bitmap = FreeImage_Allocate(64, 48, 24);
  for (unsigned y = 0; y < 48; ++y)
    for (unsigned x = 0; x < 64; ++x) {
      RGBQUAD c{static_cast<BYTE>(x * 4), static_cast<BYTE>(y * 5), static_cast<BYTE>(x ^ y), 0};
      FreeImage_SetPixelColor(bitmap, x, y, &c);
    }
  FIMEMORY* memory = FreeImage_OpenMemory();
  FreeImage_SaveToMemory(FIF_JPEG, bitmap, memory, 0);
  BYTE* data = nullptr;
  DWORD size = 0;
  FreeImage_AcquireMemory(memory, &data, &size);
  std::string jpeg(reinterpret_cast<const char*>(data), size);
  FreeImage_CloseMemory(memory);
  FreeImage_Unload(bitmap);
  size_t frame = jpeg.find("\xFF\xC0");
  if (frame != std::string::npos && frame + 9 <= jpeg.size()) {
    jpeg[frame + 5] = static_cast<char>(height >> 8);
    jpeg[frame + 6] = static_cast<char>(height & 0xFF);
    jpeg[frame + 7] = static_cast<char>(width >> 8);
    jpeg[frame + 8] = static_cast<char>(width & 0xFF);
  }
  return jpeg;
}

long PeakMemoryMiB() {
  return static_cast<long>(dv::test::peakResidentBytes() / (1024 * 1024));
}
}  // namespace

TEST_F(RasterInputTest, HostileImagesFailWithoutTakingTheirMemory) {
  // Tiny files that state huge images, files too small for the data they declare,
  // formats the image library cannot read header-only, and damaged data: each run
  // fails with status 1, writes nothing, and takes no memory near the stated size.
  std::string raw(64 * 48 * 3, '\0');
  for (size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<char>(i * 37);
  std::string garbage(500, '\0');
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(i * 7919 % 251);
  std::string goodJpeg = JpegOf(64, 48);
  // Cut inside the coded data, behind the header.
  size_t scan = goodJpeg.find("\xFF\xDA");
  size_t middle = scan + (goodJpeg.size() - scan) / 2;
  std::string goodTiff = Tiff(64, 48, 1, raw);
  std::string dds = "DDS " + Le32(124) + Le32(0x1007) + Le32(30000) + Le32(30000) + std::string(124 - 16, '\0');
  std::string gif = "GIF89a" + Le16(1) + Le16(1) + std::string("\x80\0\0\0\0\0\xff\xff\xff", 9) + "\x2c" + Le16(0) +
                    Le16(0) + Le16(65535) + Le16(65535) + std::string("\0\x02\x02\x44\x01\0\x3b", 7);
  std::string bmp = "BM" + Le32(54) + Le32(0) + Le32(54) + Le32(40) + Le32(16000) + Le32(16000) + Le16(1) + Le16(24) +
                    Le32(0) + Le32(0) + Le32(0) + Le32(0) + Le32(0) + Le32(0);
  std::string smallBmp = bmp;
  smallBmp.replace(18, 8, Le32(3000) + Le32(3000));
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"float.tif", Tiff(16384, 16384, 1, "", 32, 4, 3, 0xFFFFFFFFu)},  // 4 GiB of pixels in 142 bytes
      {"huge.jpg", JpegOf(16000, 16000)},                               // beyond the memory limit
      {"thin.jpg", JpegOf(8000, 8000)},                                 // within it, but not in this file
      {"huge.bmp", bmp},                                                // 54 bytes for 768 MB
      {"rows.bmp", smallBmp},                                           // uncompressed rows missing
      {"huge.png", PngOf(16384, 16384, std::string(1 << 20, '\0'))},    // 1 GiB of pixels
      {"thin.png", PngOf(6000, 6000, "x")},
      {"wide.gif", gif},     // no header-only reading: its own size read here
      {"texture.png", dds},  // a DDS under a PNG name
      {"half.jpg", goodJpeg.substr(0, middle)},
      {"noise.jpg", goodJpeg.substr(0, middle) + garbage + "\xFF\xD9"},
      {"cut.tif", goodTiff.substr(0, 200)},
      {"lzw.tif", Tiff(64, 48, 5, garbage)},
      {"deflate.tif", Tiff(64, 48, 8, garbage)},
      {"unknown.tif", Tiff(64, 48, 12345, raw)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string input = root + "in/" + c.name;
    std::ofstream(input, std::ios::binary) << c.bytes;
    for (int code : {1016, 1007}) {
      testing::internal::CaptureStdout();
      EXPECT_EQ(Convert(input, root + "out dir/x" + std::to_string(code), code), 1);
      std::string printed = testing::internal::GetCapturedStdout();
      // The message is printed once per run: the first output names it.
      if (code == 1016) {
        EXPECT_NE(printed.find("Error loading or converting raster file"), std::string::npos) << printed;
      }
    }
    EXPECT_TRUE(Listing(root + "out dir").empty());
  }
  EXPECT_LT(PeakMemoryMiB(), 400);

  // The same makers with whole data convert.
  std::ofstream(root + "in/good.tif", std::ios::binary) << goodTiff;
  std::ofstream(root + "in/good.jpg", std::ios::binary) << goodJpeg;
  EXPECT_EQ(Convert(root + "in/good.tif", root + "out dir/t.svg", 1016), 0);
  EXPECT_EQ(Convert(root + "in/good.jpg", root + "out dir/j.svg", 1016), 0);
  // A few stray bytes before a marker are padding, not damage: the image is whole (the
  // noise case above has 178 before its closing marker).
  std::ofstream(root + "in/padded.jpg", std::ios::binary)
      << goodJpeg.substr(0, scan) + std::string(3, '\0') + goodJpeg.substr(scan);
  EXPECT_EQ(Convert(root + "in/padded.jpg", root + "out dir/p.svg", 1016), 0);
}

TEST_F(RasterInputTest, PdfPaperSizesFitTheImage) {
  std::string input = MakeImage("wide.png", FIF_PNG);  // 40 x 30, landscape
  struct Case {
    int paper;
    int orientation;
    const char* size;
  } cases[] = {
      {10, -1, "841.89 x 595.276 pts"},  // A4, automatic: landscape for a wide image
      {10, 0, "595.276 x 841.89 pts"},   // A4 portrait
      {1, 1, "792 x 612 pts"},           // letter landscape
      {0, 0, "60 x 50 pts"},             // no paper: the image and margins of 10
  };
  for (const Case& c : cases) {
    Converter converter;
    converter.SetOutputName(W(root + "out dir/p.pdf"));
    converter.SetOutputFormat(1007);
    converter.SetPaperSize(c.paper);
    converter.SetOrientation(c.orientation);
    converter.inputReady = true;
    ASSERT_EQ(converter.PrepareInput(W(input)), 0);
    std::string info = root + "info.txt";
    ASSERT_EQ(std::system(("pdfinfo '" + root + "out dir/p.pdf' > '" + info + "' 2>/dev/null").c_str()), 0);
    EXPECT_NE(ReadAll(info).find(c.size), std::string::npos) << c.paper << " " << c.orientation << "\n"
                                                             << ReadAll(info);
  }
}

TEST(ConverterRun, StartConversionResults) {
  Converter converter;
  EXPECT_EQ(converter.StartConversion(), -666);
  converter.inputReady = true;
  EXPECT_EQ(converter.StartConversion(), -667);
  converter.conversionDone = true;
  EXPECT_EQ(converter.StartConversion(), 0);
  EXPECT_EQ(converter.fontName, "ARIAL");
  EXPECT_EQ(converter.italicFontName, "ARIALI");
  EXPECT_EQ(converter.maxOutputSize, 30000);
  EXPECT_EQ(converter.pdfPageNumber, -1);
}

TEST(ConverterRun, AppendingSettersSplitTheirLists) {
  Converter converter;
  converter.AddLayersOff(W("A;B"));
  converter.AddLayersOff(W("C"));
  EXPECT_EQ(ToUtf8(converter.layersOffList), "A;B;C");
  EXPECT_EQ(converter.layersOffNames, (std::vector<std::string>{"A", "B", "C"}));
  converter.SetBlockNameList(W("D1;D2"));
  ASSERT_EQ(converter.blockNames.size(), 2u);
  EXPECT_EQ(ToUtf8(converter.blockNames[1]), "D2");
  converter.SetWidth(640);
  EXPECT_EQ(converter.rasterWidth, 640);
  EXPECT_EQ(converter.requestedWidth, 640);
}

TEST(ConverterRun, LogFileTakesTheConsoleUntilRelease) {
  std::string log = "convlog_LogFileTakesTheConsoleUntilRelease.log";
  std::streambuf* console = std::cout.rdbuf();
  {
    Converter converter;
    converter.SetLogFile(W(log));
    std::cout << "into the log" << std::endl;
    EXPECT_NE(std::cout.rdbuf(), console);
    // The run stops early: the destructor still gives the console back.
  }
  EXPECT_EQ(std::cout.rdbuf(), console);
  EXPECT_NE(ReadAll(log).find("into the log"), std::string::npos);
  std::remove(log.c_str());
}

TEST(RasterSvgParts, SizesAndLayerNames) {
  int w = 0, h = 0;
  LimitImageSize(3000, 1500, 2500, w, h);
  EXPECT_EQ(w, 2500);
  EXPECT_EQ(h, 1250);
  LimitImageSize(1500, 3000, 2500, w, h);
  EXPECT_EQ(w, 1250);
  EXPECT_EQ(h, 2500);
  LimitImageSize(2500, 2500, 2500, w, h);
  EXPECT_EQ(w, 2500);
  LimitImageSize(20000, 10000, 14380, w, h);
  EXPECT_EQ(h, 7190);
  EXPECT_EQ(RasterLayerName("/x/my plan-2%&x.png"), "my_plan_2_andx");
}
