#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/DvFile.h"
#include "platform/DvSystem.h"
#include "platform/DvThreads.h"

namespace {
std::string readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string scratchPath(const char* name) {
  return dv::temporaryFolder() + "dv_platform_" + std::to_string(::getpid()) + "_" + name;
}
}  // namespace

TEST(PlatformSystem, TemporaryFolderEndsInSeparator) {
  std::string folder = dv::temporaryFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_TRUE(dv::isFolder(folder));
}

TEST(PlatformSystem, GuidsDifferAndCarryVersion4) {
  dv::GuidParts a, b;
  ASSERT_TRUE(dv::newGuid(a));
  ASSERT_TRUE(dv::newGuid(b));
  EXPECT_EQ(a.data3 >> 12, 4);
  EXPECT_EQ(a.data4[0] & 0xC0, 0x80);
  EXPECT_FALSE(a.data1 == b.data1 && a.data2 == b.data2 && a.data3 == b.data3);
}

TEST(PlatformSystem, EnvironmentSetAndGet) {
  EXPECT_TRUE(dv::setEnvironmentValue("DV_PLATFORM_TEST_VAR", "v\xC3\xA9"));
  EXPECT_EQ(dv::environmentValue("DV_PLATFORM_TEST_VAR").value_or(""), "v\xC3\xA9");
  EXPECT_FALSE(dv::environmentValue("DV_PLATFORM_TEST_VAR_ABSENT").has_value());
  EXPECT_FALSE(dv::setEnvironmentValue("A=B", "x"));
}

TEST(PlatformSystem, ThreadIdIsTheKernelTaskId) {
  EXPECT_EQ(dv::currentThreadId(), static_cast<uint32_t>(::gettid()));
}

TEST(PlatformFile, NewFileAppearsOnlyWhenCommitted) {
  std::string path = scratchPath("commit.bin");
  ::unlink(path.c_str());
  {
    dv::WritableFile file;
    ASSERT_TRUE(file.open(path, dv::CreationMode::kCreateAlways));
    ASSERT_TRUE(file.write("hello world", 11));
    EXPECT_FALSE(dv::canAccessFile(path, dv::kAccessExists));
    ASSERT_TRUE(file.seek(6));
    ASSERT_TRUE(file.write("WORLD", 5));
    ASSERT_TRUE(file.seek(0));
    char back[5];
    ASSERT_TRUE(file.read(back, 5));
    EXPECT_EQ(std::string(back, 5), "hello");
    ASSERT_TRUE(file.commit());
  }
  EXPECT_EQ(readWhole(path), "hello WORLD");
  EXPECT_EQ(dv::fileSize(path), 11);
  EXPECT_GT(dv::fileModificationTime(path), 0);
  EXPECT_GT(dv::fileCreationTime(path), 0);

  {
    dv::WritableFile file;
    ASSERT_TRUE(file.open(path, dv::CreationMode::kCreateAlways));
    ASSERT_TRUE(file.write("partial", 7));
    file.discard();
  }
  EXPECT_EQ(readWhole(path), "hello WORLD");  // the failed rewrite left the old file

  dv::WritableFile again;
  EXPECT_FALSE(again.open(path, dv::CreationMode::kCreateNew));
  ASSERT_TRUE(again.open(path, dv::CreationMode::kOpenExisting));
  ASSERT_TRUE(again.seek(5));
  ASSERT_TRUE(again.truncate());
  ASSERT_TRUE(again.commit());
  EXPECT_EQ(readWhole(path), "hello");

  dv::MappedFile mapped;
  ASSERT_TRUE(mapped.open(path));
  ASSERT_EQ(mapped.size(), 5u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapped.data()), 5), "hello");
  mapped.close();
  ::unlink(path.c_str());
}

TEST(PlatformFile, FoldersAndMissingFilesAreRefused) {
  dv::MappedFile mapped;
  EXPECT_FALSE(mapped.open(dv::temporaryFolder()));
  EXPECT_FALSE(mapped.open(scratchPath("absent")));
  EXPECT_FALSE(dv::canAccessFile(dv::temporaryFolder(), dv::kAccessExists));
  EXPECT_EQ(dv::fileSize(scratchPath("absent")), -1);
  EXPECT_EQ(dv::fileModificationTime(scratchPath("absent")), -1);
  dv::WritableFile file;
  EXPECT_FALSE(file.open(scratchPath("absent"), dv::CreationMode::kTruncateExisting));
}
