#include "platform/DvSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace dv {
std::string temporaryFolder() {
  std::string folder;
  if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp)
    folder = tmp;
  else
    folder = "/tmp";
  if (!isFolder(folder)) return std::string();
  if (folder.back() != '/') folder += '/';
  return folder;
}

std::string programPath() {
  std::vector<char> buffer(1024);
  for (;;) {
    ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n <= 0) return std::string();
    if (static_cast<size_t>(n) < buffer.size()) return std::string(buffer.data(), static_cast<size_t>(n));
    if (buffer.size() >= (1u << 20)) return std::string();
    buffer.resize(buffer.size() * 2);
  }
}

uint32_t processId() {
  return static_cast<uint32_t>(::getpid());
}

namespace {
// Reads the user database entry of the effective user into the buffer.
bool userEntry(passwd& entry, std::vector<char>& buffer) {
  long hint = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  buffer.resize(hint > 0 ? static_cast<size_t>(hint) : 1024);
  for (;;) {
    passwd* result = nullptr;
    int rc = ::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &result);
    if (rc == ERANGE && buffer.size() < (1u << 20)) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    return rc == 0 && result != nullptr;
  }
}
}  // namespace

std::string accountUserName() {
  passwd entry{};
  std::vector<char> buffer;
  if (userEntry(entry, buffer) && entry.pw_name && *entry.pw_name) return entry.pw_name;
  if (const char* user = std::getenv("USER"); user && *user) return user;
  return std::string();
}

std::string displayUserName() {
  passwd entry{};
  std::vector<char> buffer;
  if (!userEntry(entry, buffer) || !entry.pw_gecos) return std::string();
  std::string gecos = entry.pw_gecos;
  size_t comma = gecos.find(',');
  if (comma != std::string::npos) gecos.resize(comma);
  return gecos;
}

bool newGuid(GuidParts& guid) {
  uint8_t bytes[16];
  size_t got = 0;
  while (got < sizeof(bytes)) {
    ssize_t n = ::getrandom(bytes + got, sizeof(bytes) - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    got += static_cast<size_t>(n);
  }
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  guid.data1 = static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
               static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
  guid.data2 = static_cast<uint16_t>(bytes[4] << 8 | bytes[5]);
  guid.data3 = static_cast<uint16_t>(bytes[6] << 8 | bytes[7]);
  for (int i = 0; i < 8; ++i) guid.data4[i] = bytes[8 + i];
  return true;
}

std::optional<std::string> environmentValue(const std::string& name) {
  if (name.empty() || name.find('=') != std::string::npos) return std::nullopt;
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

bool setEnvironmentValue(const std::string& name, const std::string& value) {
  if (name.empty() || name.find('=') != std::string::npos) return false;
  return ::setenv(name.c_str(), value.c_str(), 1) == 0;
}

bool canAccessFile(const std::string& path, int accessCheck) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  int mode = F_OK;
  if (accessCheck & kAccessRead) mode |= R_OK;
  if (accessCheck & kAccessWrite) mode |= W_OK;
  return ::access(path.c_str(), mode) == 0;
}

int64_t fileCreationTime(const std::string& path) {
  struct statx stx {};
  if (path.empty() || ::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &stx) != 0) return -1;
  if (stx.stx_mask & STATX_BTIME) return stx.stx_btime.tv_sec;
  return stx.stx_mtime.tv_sec;
}

int64_t fileModificationTime(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return -1;
  return st.st_mtime;
}

int64_t fileSize(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
  return st.st_size;
}

bool isFolder(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool pathExists(const std::string& path, int* errorNumber) {
  struct stat st {};
  if (!path.empty() && ::stat(path.c_str(), &st) == 0) return true;
  if (errorNumber) *errorNumber = path.empty() ? ENOENT : errno;
  return false;
}

bool isRegularFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isNonRegularEntry(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

bool isSameFile(const std::string& a, const std::string& b) {
  struct stat first {
  }, second{};
  return !a.empty() && !b.empty() && ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool isWritableEntry(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return false;
  return (st.st_mode & 0222) != 0 && ::access(path.c_str(), W_OK) == 0;
}

bool canCreateFilesIn(const std::string& folder) {
  return !folder.empty() && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool makeFolder(const std::string& path, unsigned mode) {
  return !path.empty() && ::mkdir(path.c_str(), static_cast<mode_t>(mode)) == 0;
}

std::vector<std::string> folderEntries(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  ::closedir(dir);
  return names;
}

std::string currentFolder() {
  std::vector<char> buffer(1024);
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size())) return std::string(buffer.data());
    if (errno != ERANGE || buffer.size() >= (1u << 20)) return std::string();
    buffer.resize(buffer.size() * 2);
  }
}

uint64_t monotonicMilliseconds() {
  using namespace std::chrono;
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

namespace {
CalendarTime brokenDown(bool local) {
  timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  time_t seconds = ts.tv_sec;
  tm parts{};
  if (local)
    ::localtime_r(&seconds, &parts);
  else
    ::gmtime_r(&seconds, &parts);
  CalendarTime result;
  result.year = parts.tm_year + 1900;
  result.month = parts.tm_mon + 1;
  result.dayOfWeek = parts.tm_wday;
  result.day = parts.tm_mday;
  result.hour = parts.tm_hour;
  result.minute = parts.tm_min;
  result.second = parts.tm_sec > 59 ? 59 : parts.tm_sec;
  result.millisecond = static_cast<int>(ts.tv_nsec / 1000000);
  return result;
}
}  // namespace

CalendarTime currentLocalTime() {
  return brokenDown(true);
}

CalendarTime currentUniversalTime() {
  return brokenDown(false);
}

int64_t currentUnixTime() {
  timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  return ts.tv_sec;
}

int32_t timeZoneBiasMinutes(int64_t unixTime) {
  time_t seconds = static_cast<time_t>(unixTime);
  tm parts{};
  ::localtime_r(&seconds, &parts);
  return static_cast<int32_t>(-parts.tm_gmtoff / 60);
}
}  // namespace dv
