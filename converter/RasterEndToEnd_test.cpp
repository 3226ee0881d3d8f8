// Raster inputs converted by the built program, end to end: a PNG, a JPEG and a
// TIFF to PDF, SVG and SVGZ, each output opened by a real decoder or viewer.
#include <gtest/gtest.h>

#include <FreeImage.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {
struct Result {
  int status = -1;
  std::string out;
};

Result RunProgram(const std::string& arguments) {
  Result r;
  FILE* p = popen(("bin/dv2023 " + arguments + " 2>&1 </dev/null").c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buffer{};
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), p)) > 0) r.out.append(buffer.data(), n);
  int status = pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

int Shell(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str());
}

std::string Quote(const std::string& text) {
  return "'" + text + "'";
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Green on the left, white on the right, 64 x 48.
void MakeImage(const std::string& path, FREE_IMAGE_FORMAT format) {
  FIBITMAP* bitmap = FreeImage_Allocate(64, 48, 24);
  for (unsigned y = 0; y < 48; ++y)
    for (unsigned x = 0; x < 64; ++x) {
      RGBQUAD c = x < 32 ? RGBQUAD{0, 160, 0, 0} : RGBQUAD{255, 255, 255, 0};
      FreeImage_SetPixelColor(bitmap, x, y, &c);
    }
  ASSERT_TRUE(FreeImage_Save(format, bitmap, path.c_str(), format == FIF_JPEG ? JPEG_QUALITYSUPERB : 0));
  FreeImage_Unload(bitmap);
}

// The colour of a pixel of a PNG file (x from the left, y from the top).
RGBQUAD PixelOf(const std::string& png, unsigned x, unsigned y) {
  RGBQUAD c{};
  FIBITMAP* bitmap = FreeImage_Load(FIF_PNG, png.c_str(), 0);
  if (!bitmap) return c;
  FreeImage_GetPixelColor(bitmap, x, FreeImage_GetHeight(bitmap) - 1 - y, &c);
  FreeImage_Unload(bitmap);
  return c;
}

bool IsGreen(const RGBQUAD& c) {
  return c.rgbGreen > 120 && c.rgbRed < 60 && c.rgbBlue < 60;
}
}  // namespace

TEST(RasterEndToEnd, ImageInputsOpenInRealViewers) {
  std::string folder = (std::filesystem::current_path() / "raster e2e").string() + "/";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  struct Input {
    const char* name;
    FREE_IMAGE_FORMAT format;
  } inputs[] = {{"in.png", FIF_PNG}, {"in.jpg", FIF_JPEG}, {"in.tif", FIF_TIFF}};
  for (const Input& input : inputs) {
    SCOPED_TRACE(input.name);
    std::string source = folder + input.name;
    MakeImage(source, input.format);

    // Every output is removed before its run: a run that ends well without
    // writing must not pass on an earlier file.
    std::string pdf = folder + "out.pdf";
    std::remove(pdf.c_str());
    std::remove((folder + "pdfpage.png").c_str());
    Result r = RunProgram(Quote(source) + " " + Quote(pdf) + " -F=PDF");
    EXPECT_EQ(r.status, 0) << r.out;
    ASSERT_EQ(Shell("pdftoppm -r 72 -png -singlefile " + Quote(pdf) + " " + Quote(folder + "pdfpage")), 0);
    EXPECT_TRUE(IsGreen(PixelOf(folder + "pdfpage.png", 20, 20)));
    RGBQUAD margin = PixelOf(folder + "pdfpage.png", 2, 2);
    EXPECT_GT(margin.rgbGreen + margin.rgbRed + margin.rgbBlue, 700);

    std::string svg = folder + "out.svg";
    std::remove(svg.c_str());
    std::remove((folder + "svgpage.png").c_str());
    r = RunProgram(Quote(source) + " " + Quote(svg) + " -F=SVG");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(ReadAll(svg).find("data:image/png;base64,"), std::string::npos);
    EXPECT_EQ(Shell("xmllint --noout " + Quote(svg)), 0);
    ASSERT_EQ(Shell("rsvg-convert -o " + Quote(folder + "svgpage.png") + " " + Quote(svg)), 0);
    EXPECT_TRUE(IsGreen(PixelOf(folder + "svgpage.png", 10, 10)));

    // SVGZ: the document under the output's name with "z", the plain one removed.
    std::string svgz = folder + "out.svgz";
    std::remove(svgz.c_str());
    std::remove((folder + "svgzpage.png").c_str());
    r = RunProgram(Quote(source) + " " + Quote(svg) + " -F=SVGZ");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(std::filesystem::exists(svgz));
    EXPECT_FALSE(std::filesystem::exists(svg));
    ASSERT_EQ(Shell("rsvg-convert -o " + Quote(folder + "svgzpage.png") + " " + Quote(svgz)), 0);
    EXPECT_TRUE(IsGreen(PixelOf(folder + "svgzpage.png", 10, 10)));

    // Raster outputs are refused for raster inputs.
    std::string png = folder + "out.png";
    std::remove(png.c_str());
    r = RunProgram(Quote(source) + " " + Quote(png) + " -F=PNG");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("Output Format Not Supported for Direct Raster Conversion"), std::string::npos) << r.out;
    EXPECT_FALSE(std::filesystem::exists(png));
  }

  // A damaged image ends the run with status 1 and no output.
  std::string jpeg = ReadAll(folder + "in.jpg");
  std::ofstream(folder + "half.jpg", std::ios::binary) << jpeg.substr(0, jpeg.size() - 40);
  std::remove((folder + "half.svg").c_str());
  Result r = RunProgram(Quote(folder + "half.jpg") + " " + Quote(folder + "half.svg") + " -F=SVG");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_EQ(r.out.find("Finished Successfully"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Raster image is incomplete or damaged"), std::string::npos) << r.out;
  EXPECT_FALSE(std::filesystem::exists(folder + "half.svg"));
  std::system(("rm -rf " + Quote(folder)).c_str());
}
