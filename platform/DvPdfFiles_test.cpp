#include "platform/DvPdfFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/DvPdfDocument.h"

namespace {
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

TEST(PdfFiles, OnlyDocumentsThatOpenAreCopied) {
  fs::path folder = fs::temp_directory_path() / ("dv_pdffiles_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::string good = (folder / "good.pdf").string();
  {
    dv::PdfDocument document;
    document.drawLine(0, 0, 100, 100);
    ASSERT_TRUE(document.saveToFile(good));
  }
  std::string error;
  EXPECT_TRUE(dv::isReadablePdf(good, &error)) << error;
  ASSERT_TRUE(dv::copyPdfFile(good, (folder / "copy.pdf").string(), &error)) << error;
  EXPECT_EQ(ReadAll(folder / "copy.pdf"), ReadAll(good));

  std::string whole = ReadAll(good);
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty.pdf", ""},
      {"text.pdf", "%PDF-1.4 test"},
      {"half.pdf", whole.substr(0, whole.size() / 2)},
      {"zeros.pdf", std::string(1 << 16, '\0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = (folder / c.name).string();
    std::ofstream(path, std::ios::binary) << c.bytes;
    error.clear();
    EXPECT_FALSE(dv::isReadablePdf(path, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(dv::copyPdfFile(path, (folder / "out.pdf").string()));
    EXPECT_FALSE(fs::exists(folder / "out.pdf"));
  }
  EXPECT_FALSE(dv::isReadablePdf(folder.string(), &error));
  EXPECT_EQ(error, "not a regular file");
  EXPECT_FALSE(dv::isReadablePdf((folder / "missing.pdf").string()));
  fs::remove_all(folder);
}
