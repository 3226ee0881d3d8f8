// The shared test data of the tests: drawings and their manifest (MANIFEST.tsv),
// kept beside the checkout in ../shared/testdata. The build runs every test with
// DV_SOURCE_DIR set to the checkout. A test that needs the data skips without it on
// a developer's machine and fails under continuous integration (CI=true), where the
// data must be in place.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace dv::test {

// True under continuous integration: the environment variable CI is "true" or "1".
inline bool underContinuousIntegration() {
  const char* ci = std::getenv("CI");
  if (!ci) return false;
  std::string value = ci;
  return value == "true" || value == "1";
}

// The folder of the shared test data; an empty path when it is not there, with the
// reason in `why`.
inline std::filesystem::path sharedTestDataFolder(std::string& why) {
  const char* source = std::getenv("DV_SOURCE_DIR");
  if (!source || !*source) {
    why = "DV_SOURCE_DIR is not set";
    return {};
  }
  std::filesystem::path folder = std::filesystem::path(source) / ".." / "shared" / "testdata";
  std::error_code error;
  if (!std::filesystem::is_regular_file(folder / "MANIFEST.tsv", error)) {
    why = "no shared test data at " + folder.lexically_normal().string();
    return {};
  }
  return folder;
}

}  // namespace dv::test

// In a test body: `folder` (a std::filesystem::path) becomes the shared test data
// folder, or the test ends: skipped, or failed under continuous integration.
#define DV_REQUIRE_TEST_DATA(folder)                                          \
  do {                                                                        \
    std::string dvTestDataWhy_;                                               \
    (folder) = ::dv::test::sharedTestDataFolder(dvTestDataWhy_);              \
    if ((folder).empty()) {                                                   \
      if (::dv::test::underContinuousIntegration()) FAIL() << dvTestDataWhy_; \
      GTEST_SKIP() << dvTestDataWhy_;                                         \
    }                                                                         \
  } while (false)
