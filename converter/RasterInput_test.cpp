// The raster input route and the per-file driver: image inputs converted straight
// to PNG, PDF, SVG and SVGZ, checked with real decoders and viewers.
#include <gtest/gtest.h>
#include <zlib.h>

#include <FreeImage.h>

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "converter/Converter.h"
#include "converter/RasterSvg.h"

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
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

std::set<std::string> Listing(const std::string& folder) {
  std::set<std::string> names;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.insert(e->d_name);
    closedir(d);
  }
  return names;
}

int Shell(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str());
}

class RasterInputTest : public ::testing::Test {
protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
    root = std::string(cwd) + "/rasterin_" + std::to_string(getpid()) + "/";
    mkdir(root.c_str(), 0755);
    mkdir((root + "in").c_str(), 0755);
    mkdir((root + "out dir").c_str(), 0755);
    deletePngAfterUse = true;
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

TEST_F(RasterInputTest, ImagesConvertToPngPdfAndSvg) {
  struct Input {
    const char* name;
    FREE_IMAGE_FORMAT format;
  } inputs[] = {{"plan one.png", FIF_PNG}, {"photo.jpg", FIF_JPEG}, {"scan.tif", FIF_TIFF}};
  for (const Input& in : inputs) {
    SCOPED_TRACE(in.name);
    std::string input = MakeImage(in.name, in.format);
    std::string before = ReadAll(input);
    std::string out = root + "out dir/r\xC3\xA9sult";

    // PNG: decodes to the same size, left red and right blue.
    ASSERT_EQ(Convert(input, out + ".png", 2001), 0);
    FIBITMAP* png = FreeImage_Load(FIF_PNG, (out + ".png").c_str(), 0);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(png), 40u);
    EXPECT_EQ(FreeImage_GetHeight(png), 30u);
    RGBQUAD left{}, right{};
    FreeImage_GetPixelColor(png, 5, 15, &left);
    FreeImage_GetPixelColor(png, 35, 15, &right);
    EXPECT_GT(left.rgbRed, 200);
    EXPECT_GT(right.rgbBlue, 200);
    FreeImage_Unload(png);

    // PDF: a page of 60 x 50 points showing the image with margins of 10.
    ASSERT_EQ(Convert(input, out + ".pdf", 1007), 0);
    ASSERT_EQ(Shell("pdftoppm -r 72 -singlefile '" + out + ".pdf' '" + root + "page'"), 0);
    std::string ppm = ReadAll(root + "page.ppm");
    ASSERT_EQ(ppm.rfind("P6\n60 50\n255\n", 0), 0u);
    const unsigned char* px = reinterpret_cast<const unsigned char*>(ppm.data()) + 13;
    EXPECT_GT(px[(25 * 60 + 15) * 3 + 0], 200);  // red on the left
    EXPECT_GT(px[(25 * 60 + 45) * 3 + 2], 200);  // blue on the right
    EXPECT_GT(px[(2 * 60 + 2) * 3 + 1], 200);    // white margin

    // SVG: valid XML, an embedded PNG, renders at the image's size.
    ASSERT_EQ(Convert(input, out + ".svg", 1016), 0);
    std::string svg = ReadAll(out + ".svg");
    EXPECT_NE(svg.find("xlink:href=\"data:image/png;base64,\n"), std::string::npos);
    EXPECT_NE(svg.find("width = \"40\" height = \"30\" viewBox = \"0 0 40 30\""), std::string::npos);
    EXPECT_EQ(Shell("xmllint --noout '" + out + ".svg'"), 0);
    ASSERT_EQ(Shell("rsvg-convert -o '" + root + "svg.png' '" + out + ".svg'"), 0);
    FIBITMAP* shown = FreeImage_Load(FIF_PNG, (root + "svg.png").c_str(), 0);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(shown), 40u);
    FreeImage_GetPixelColor(shown, 35, 15, &right);
    EXPECT_GT(right.rgbBlue, 200);
    FreeImage_Unload(shown);

    // The user's image is untouched and nothing else is left in the output folder.
    EXPECT_EQ(ReadAll(input), before);
    EXPECT_EQ(Listing(root + "out dir"),
              (std::set<std::string>{"r\xC3\xA9sult.png", "r\xC3\xA9sult.pdf", "r\xC3\xA9sult.svg"}));
    std::system(("rm -f '" + root + "out dir/'*").c_str());
  }
}

TEST_F(RasterInputTest, SvgzIsGzipOfTheDocument) {
  std::string input = MakeImage("a.tif", FIF_TIFF);
  std::string out = root + "out dir/b.SVGZ";
  ASSERT_EQ(Convert(input, out, 1017), 0);
  gzFile gz = gzopen(out.c_str(), "rb");
  ASSERT_NE(gz, nullptr);
  std::string text;
  char buffer[4096];
  int n;
  while ((n = gzread(gz, buffer, sizeof(buffer))) > 0) text.append(buffer, static_cast<size_t>(n));
  gzclose(gz);
  EXPECT_EQ(text.rfind("<?xml", 0), 0u);
  EXPECT_NE(text.find("<g id=\"layer_a\" display=\"inline\">"), std::string::npos);
  EXPECT_NE(text.find("<!--Generated by Drafvane V23.08.92 from Quillmont Software-->"), std::string::npos);
  EXPECT_NE(text.find("\" /></g></g></svg>"), std::string::npos);
  EXPECT_EQ(Listing(root + "out dir"), (std::set<std::string>{"b.SVGZ"}));

  // The SVG output named ".svgz" (any case) is written as ".svg".
  ASSERT_EQ(Convert(input, root + "out dir/c.SvgZ", 1016), 0);
  EXPECT_TRUE(Exists(root + "out dir/c.svg"));
  EXPECT_FALSE(Exists(root + "out dir/c.SvgZ"));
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
  mkdir((root + "locked").c_str(), 0555);
  if (access((root + "locked").c_str(), W_OK) != 0) {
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
  ASSERT_EQ(symlink(png.c_str(), (root + "out dir/link.png").c_str()), 0);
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
  // A PDF input with PDF output is copied.
  std::string pdf = root + "in/doc.pdf";
  std::ofstream(pdf) << "%PDF-1.4 test";
  EXPECT_EQ(Convert(pdf, root + "out dir/doc.pdf", 1007), 0);
  EXPECT_EQ(ReadAll(root + "out dir/doc.pdf"), "%PDF-1.4 test");
  EXPECT_EQ(Convert(root + "in/none.pdf", root + "out dir/none.pdf", 1007), -101);
  EXPECT_FALSE(Exists(root + "out dir/none.pdf"));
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
  std::string log = "convlog_" + std::to_string(getpid()) + ".log";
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
