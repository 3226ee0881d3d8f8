#pragma once
// Helpers the output-device tests share: a fresh output folder per test with the
// device state of a fresh run, reading a written file back, and the checks made on
// written SVG documents.

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "converter/TransBase2.h"
#include "converter/RunContext.h"

namespace devtest {

namespace fs = std::filesystem;

// An empty folder <working folder>/<group>/<test name> for the running test. It is the
// program folder and the per-user state folder of the test's run (every test runs in a
// fresh run context of its own).
inline fs::path FreshDeviceTestFolder(const char* group) {
  fs::path dir = fs::current_path() / group / ::testing::UnitTest::GetInstance()->current_test_info()->name();
  fs::remove_all(dir);
  fs::create_directories(dir);
  CurrentRun().engine.programDirectory = dir.string() + "/";
  setenv("XDG_STATE_HOME", dir.c_str(), 1);
  return dir;
}

inline std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Renders with rsvg-convert and answers whether the picture holds anything but white.
inline bool RendersNonBlank(const fs::path& svg) {
  fs::path png = svg;
  png += ".png";
  std::string cmd = "rsvg-convert -b white -o '" + png.string() + "' '" + svg.string() + "' 2>/dev/null";
  if (std::system(cmd.c_str()) != 0) return false;
  FIBITMAP* bmp = FreeImage_Load(FIF_PNG, png.c_str(), 0);
  if (!bmp) return false;
  FIBITMAP* rgb = FreeImage_ConvertTo24Bits(bmp);
  FreeImage_Unload(bmp);
  bool nonBlank = false;
  for (unsigned y = 0; y < FreeImage_GetHeight(rgb) && !nonBlank; ++y) {
    BYTE* line = FreeImage_GetScanLine(rgb, static_cast<int>(y));
    for (unsigned x = 0; x < FreeImage_GetWidth(rgb); ++x)
      if (line[x * 3] != 255 || line[x * 3 + 1] != 255 || line[x * 3 + 2] != 255) {
        nonBlank = true;
        break;
      }
  }
  FreeImage_Unload(rgb);
  return nonBlank;
}

// Content of the first text element with the given id.
inline std::string TextById(const std::string& doc, const std::string& id) {
  std::string open = "<text id=\"" + id + "\">";
  size_t p = doc.find(open);
  if (p == std::string::npos) return "<missing>";
  p += open.size();
  size_t e = doc.find("</text>", p);
  return doc.substr(p, e - p);
}

}  // namespace devtest
