#include "platform/DvImageFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace dv {
namespace {
std::string folderOf(const std::string& path) {
  size_t p = path.find_last_of('/');
  if (p == std::string::npos) return std::string();
  return path.substr(0, p + 1);
}

std::string fileNameOf(const std::string& path) {
  size_t p = path.find_last_of('/');
  return p == std::string::npos ? path : path.substr(p + 1);
}

std::string makeFromPattern(std::string pattern, int suffixLength, std::string* error) {
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  int fd = suffixLength > 0 ? mkstemps(buffer.data(), suffixLength) : mkstemp(buffer.data());
  if (fd < 0) {
    if (error) *error = std::strerror(errno);
    return std::string();
  }
  ::close(fd);
  return std::string(buffer.data());
}
}  // namespace

std::string createTemporaryBeside(const std::string& target, std::string* error) {
  // The temporary name adds 8 characters to the target's: a name near the
  // file-system limit is shortened so that the temporary one still fits.
  std::string name = fileNameOf(target);
  if (name.size() > 200) name.resize(200);
  std::string pattern = folderOf(target) + "." + name + ".XXXXXX";
  return makeFromPattern(pattern, 0, error);
}

std::string createTemporaryFile(const std::string& suffix) {
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = (tmp && *tmp) ? tmp : "/tmp";
  if (folder.back() != '/') folder += '/';
  return makeFromPattern(folder + "dv2023-XXXXXX" + suffix, static_cast<int>(suffix.size()), nullptr);
}

bool replaceWithTemporary(const std::string& temporary, const std::string& target, std::string* error) {
  // mkstemp made the file 0600; give the output the usual permissions.
  mode_t mask = umask(0);
  umask(mask);
  ::chmod(temporary.c_str(), 0666 & ~mask);
  if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    if (error) *error = std::strerror(errno);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

bool copyWholeFile(const std::string& source, const std::string& target) {
  int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  struct stat st;
  if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(in);
    return false;
  }
  std::string temporary = createTemporaryBeside(target);
  if (temporary.empty()) {
    ::close(in);
    return false;
  }
  int out = ::open(temporary.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  bool ok = out >= 0;
  std::vector<char> buffer(1 << 16);
  while (ok) {
    ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    ssize_t done = 0;
    while (done < n) {
      ssize_t w = ::write(out, buffer.data() + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        ok = false;
        break;
      }
      done += w;
    }
  }
  ::close(in);
  if (out >= 0 && ::close(out) != 0) ok = false;
  if (!ok) {
    std::remove(temporary.c_str());
    return false;
  }
  return replaceWithTemporary(temporary, target);
}
}  // namespace dv
