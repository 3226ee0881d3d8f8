#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "platform/DvFile.h"
#include "platform/DvSystem.h"
#include "platform/DvTempFiles.h"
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

namespace fs = std::filesystem;

namespace {
class TempFiles : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = dv::temporaryFolder() + "dv_tempfiles_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern + "/";
  }
  void TearDown() override { fs::remove_all(dir); }
  // Names in the folder other than the given ones (leftover temporary files).
  std::vector<std::string> others(std::initializer_list<std::string> known) const {
    std::vector<std::string> found;
    for (const std::string& name : dv::folderEntries(dir))
      if (std::find(known.begin(), known.end(), name) == known.end()) found.push_back(name);
    return found;
  }
  std::string dir;
};

mode_t modeOf(const std::string& path) {
  struct stat st {};
  ::lstat(path.c_str(), &st);
  return st.st_mode;
}
}  // namespace

TEST_F(TempFiles, NonRegularEntriesAreSeenWithoutFollowingLinks) {
  std::ofstream(dir + "plain.txt") << "x";
  ASSERT_EQ(::symlink("plain.txt", (dir + "link.txt").c_str()), 0);
  ASSERT_EQ(::symlink("absent.txt", (dir + "dangling.txt").c_str()), 0);
  ASSERT_EQ(::mkfifo((dir + "fifo").c_str(), 0600), 0);
  EXPECT_FALSE(dv::isNonRegularEntry(dir + "plain.txt"));
  EXPECT_FALSE(dv::isNonRegularEntry(dir + "absent.txt"));
  EXPECT_FALSE(dv::isNonRegularEntry(""));
  EXPECT_TRUE(dv::isNonRegularEntry(dir + "link.txt"));
  EXPECT_TRUE(dv::isNonRegularEntry(dir + "dangling.txt"));
  EXPECT_TRUE(dv::isNonRegularEntry(dir + "fifo"));
  EXPECT_TRUE(dv::isNonRegularEntry(dir));
  EXPECT_TRUE(dv::isNonRegularEntry("/dev/null"));
}

TEST_F(TempFiles, OutputsArePutInPlaceByKind) {
  // A new file gets the usual permissions; an existing one keeps its own.
  std::string fresh = dir + "fresh.txt";
  ASSERT_TRUE(dv::writeFileReplacing(fresh, "one"));
  mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(modeOf(fresh) & 07777, 0666 & ~mask);
  ::chmod(fresh.c_str(), 0640);
  ASSERT_TRUE(dv::writeFileReplacing(fresh, "two"));
  EXPECT_EQ(readWhole(fresh), "two");
  EXPECT_EQ(modeOf(fresh) & 07777, 0640u);

  // A link is written through: the link stays, its target gets the content.
  ASSERT_TRUE(fs::create_directories(dir + "elsewhere"));
  std::string target = dir + "elsewhere/real.txt";
  std::ofstream(target) << "old";
  ::chmod(target.c_str(), 0600);
  ASSERT_EQ(::symlink("elsewhere/real.txt", (dir + "link.txt").c_str()), 0);
  EXPECT_EQ(dv::outputKind(dir + "link.txt"), dv::OutputKind::kRegular);
  ASSERT_TRUE(dv::writeFileReplacing(dir + "link.txt", "through"));
  EXPECT_TRUE(S_ISLNK(modeOf(dir + "link.txt")));
  EXPECT_EQ(readWhole(target), "through");
  EXPECT_EQ(modeOf(target) & 07777, 0600u);
  // A dangling link makes its target.
  ASSERT_EQ(::symlink("elsewhere/new.txt", (dir + "dangling.txt").c_str()), 0);
  EXPECT_EQ(dv::outputKind(dir + "dangling.txt"), dv::OutputKind::kMissing);
  ASSERT_TRUE(dv::writeFileReplacing(dir + "dangling.txt", "made"));
  EXPECT_TRUE(S_ISLNK(modeOf(dir + "dangling.txt")));
  EXPECT_EQ(readWhole(dir + "elsewhere/new.txt"), "made");
  EXPECT_TRUE(dv::folderEntries(dir + "elsewhere").size() == 2u);

  // A character device is written into, never replaced.
  EXPECT_EQ(dv::outputKind("/dev/null"), dv::OutputKind::kStream);
  if (::access("/dev", W_OK) == 0) {  // root only: the temporary file goes beside it
    EXPECT_TRUE(dv::writeFileReplacing("/dev/null", "x"));
    EXPECT_TRUE(S_ISCHR(modeOf("/dev/null")));
  }

  // A folder, a socket-like entry or a loop of links is refused.
  EXPECT_EQ(dv::outputKind(dir + "elsewhere"), dv::OutputKind::kRefused);
  EXPECT_FALSE(dv::writeFileReplacing(dir + "elsewhere", "x"));
  EXPECT_TRUE(fs::is_directory(dir + "elsewhere"));
  ASSERT_EQ(::symlink("loop2", (dir + "loop1").c_str()), 0);
  ASSERT_EQ(::symlink("loop1", (dir + "loop2").c_str()), 0);
  EXPECT_EQ(dv::outputKind(dir + "loop1"), dv::OutputKind::kRefused);
  EXPECT_FALSE(dv::writeFileReplacing(dir + "loop1", "x"));
  EXPECT_TRUE(S_ISLNK(modeOf(dir + "loop1")));

  EXPECT_EQ(others({"fresh.txt", "elsewhere", "link.txt", "dangling.txt", "loop1", "loop2"}),
            std::vector<std::string>{});
}

TEST_F(TempFiles, FifoOutputIsWrittenIntoAndStaysAFifo) {
  std::string fifo = dir + "out.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(dv::outputKind(fifo), dv::OutputKind::kStream);
  std::string received;
  std::thread reader([&] { received = readWhole(fifo); });
  bool ok = dv::writeFileReplacing(fifo, "through the pipe");
  reader.join();
  EXPECT_TRUE(ok);
  EXPECT_EQ(received, "through the pipe");
  EXPECT_TRUE(S_ISFIFO(modeOf(fifo)));

  // The file class takes the same route.
  std::thread reader2([&] { received = readWhole(fifo); });
  {
    dv::WritableFile file;
    ASSERT_TRUE(file.open(fifo, dv::CreationMode::kCreateAlways));
    ASSERT_TRUE(file.write("via file", 8));
    EXPECT_TRUE(file.commit());
  }
  reader2.join();
  EXPECT_EQ(received, "via file");
  EXPECT_TRUE(S_ISFIFO(modeOf(fifo)));
  dv::WritableFile inPlace;
  EXPECT_FALSE(inPlace.open(fifo, dv::CreationMode::kOpenExisting));
  EXPECT_EQ(others({"out.fifo"}), std::vector<std::string>{});
}

TEST_F(TempFiles, TemporaryFilesAreRegisteredUntilGone) {
  std::string beside = dv::makeTemporaryBeside(dir + "out.png");
  ASSERT_FALSE(beside.empty());
  EXPECT_EQ(beside.rfind(dir + ".out.png.", 0), 0u);
  EXPECT_EQ(modeOf(beside) & 07777, 0600u);
  std::string scratch = dv::makeTemporaryFile(".png");
  ASSERT_FALSE(scratch.empty());
  EXPECT_EQ(scratch.rfind(dv::temporaryFolder() + "dv2023-", 0), 0u);
  EXPECT_EQ(scratch.substr(scratch.size() - 4), ".png");
  EXPECT_TRUE(dv::isTemporaryFileRegistered(beside));
  EXPECT_TRUE(dv::isTemporaryFileRegistered(scratch));

  ASSERT_TRUE(dv::writeFileContent(beside, "done"));
  ASSERT_TRUE(dv::putTemporaryInPlace(beside, dir + "out.png"));
  EXPECT_FALSE(dv::isTemporaryFileRegistered(beside));
  EXPECT_EQ(readWhole(dir + "out.png"), "done");
  dv::removeTemporaryFile(scratch);
  EXPECT_FALSE(dv::isTemporaryFileRegistered(scratch));
  EXPECT_FALSE(dv::pathExists(scratch));

  // A failed put in place removes the temporary file too.
  std::string refused = dv::makeTemporaryBeside(dir + "folder");
  ASSERT_TRUE(fs::create_directories(dir + "folder"));
  std::string error;
  EXPECT_FALSE(dv::putTemporaryInPlace(refused, dir + "folder", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(dv::pathExists(refused));
  EXPECT_FALSE(dv::isTemporaryFileRegistered(refused));

  // Removal of what is registered, as the interrupt handler does it.
  std::string a = dv::makeTemporaryBeside(dir + "a.svg");
  std::string b = dv::makeTemporaryFile("");
  dv::removeRegisteredTemporaryFiles();
  EXPECT_FALSE(dv::pathExists(a));
  EXPECT_FALSE(dv::pathExists(b));
  EXPECT_FALSE(dv::isTemporaryFileRegistered(a));
  EXPECT_EQ(others({"out.png", "folder"}), std::vector<std::string>{});
}

TEST_F(TempFiles, InterruptRemovesTheRunsTemporaryFilesAndEndsBySignal) {
  for (int signalNumber : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signalNumber);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      dv::removeTemporaryFilesOnInterrupt();
      std::string beside = dv::makeTemporaryBeside(dir + "out.png");
      std::string kept = dir + "kept.txt";
      std::ofstream(kept) << "not temporary";
      std::string line = beside + "\n";
      if (::write(ready[1], line.data(), line.size()) < 0) ::_exit(3);
      ::pause();
      ::_exit(2);  // not reached: the signal ends the process
    }
    ::close(ready[1]);
    std::string beside;
    char c;
    while (::read(ready[0], &c, 1) == 1 && c != '\n') beside += c;
    ::close(ready[0]);
    ASSERT_FALSE(beside.empty());
    EXPECT_TRUE(dv::pathExists(beside));
    ::kill(child, signalNumber);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), signalNumber);
    EXPECT_FALSE(dv::pathExists(beside));
    EXPECT_EQ(readWhole(dir + "kept.txt"), "not temporary");
  }
}
