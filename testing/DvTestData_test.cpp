#include "testing/DvTestData.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace fs = std::filesystem;

namespace {
// Sets an environment variable for its lifetime and restores the value before.
class EnvironmentValue {
public:
  EnvironmentValue(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvironmentValue() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

private:
  const char* name_;
  std::optional<std::string> old_;
};

// A checkout folder with a sibling shared/testdata folder.
struct FakeCheckout {
  FakeCheckout() {
    char pattern[] = "/tmp/dv-testdata-XXXXXX";
    root = mkdtemp(pattern);
    fs::create_directories(root / "checkout");
  }
  ~FakeCheckout() { fs::remove_all(root); }
  fs::path root;
};

fs::path required;
void Require() {
  DV_REQUIRE_TEST_DATA(required);
}
}  // namespace

TEST(TestData, ContinuousIntegrationIsReadFromTheEnvironment) {
  const std::pair<const char*, bool> cases[] = {{nullptr, false}, {"", false},    {"false", false},
                                                {"0", false},     {"true", true}, {"1", true}};
  for (const auto& [value, expected] : cases) {
    EnvironmentValue ci("CI", value);
    EXPECT_EQ(dv::test::underContinuousIntegration(), expected) << (value ? value : "(unset)");
  }
}

TEST(TestData, FolderIsFoundOnlyWithItsManifest) {
  FakeCheckout t;
  EnvironmentValue source("DV_SOURCE_DIR", (t.root / "checkout").c_str());
  std::string why;
  EXPECT_TRUE(dv::test::sharedTestDataFolder(why).empty());
  EXPECT_EQ(why, "no shared test data at " + (t.root / "shared" / "testdata").string());

  fs::create_directories(t.root / "shared" / "testdata");
  EXPECT_TRUE(dv::test::sharedTestDataFolder(why).empty());
  std::ofstream(t.root / "shared" / "testdata" / "MANIFEST.tsv") << "file\tformat\tversion\n";
  fs::path found = dv::test::sharedTestDataFolder(why);
  EXPECT_TRUE(fs::equivalent(found, t.root / "shared" / "testdata"));

  // Under continuous integration the found folder lets the test go on.
  EnvironmentValue ci("CI", "true");
  Require();
  EXPECT_TRUE(fs::equivalent(required, found));
}

TEST(TestData, MissingDataFailsUnderContinuousIntegration) {
  FakeCheckout t;
  EnvironmentValue source("DV_SOURCE_DIR", (t.root / "checkout").c_str());
  EnvironmentValue ci("CI", "true");
  EXPECT_FATAL_FAILURE(Require(), "no shared test data at");

  EnvironmentValue noSource("DV_SOURCE_DIR", nullptr);
  EXPECT_FATAL_FAILURE(Require(), "DV_SOURCE_DIR is not set");
}
