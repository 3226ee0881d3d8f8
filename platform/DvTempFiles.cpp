#include "platform/DvTempFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include "platform/DvSystem.h"

namespace dv {
namespace {
// ---- the registry --------------------------------------------------------------
// A fixed array, so that the interrupt handler can walk it without allocating
// or locking. A slot is free (0), being filled or emptied (1), or holds a path (2).
constexpr int kSlotCount = 64;
constexpr size_t kSlotBytes = 4096;
struct Slot {
  std::atomic<int> state{0};
  char path[kSlotBytes];
};
static_assert(std::atomic<int>::is_always_lock_free, "the interrupt handler needs lock-free slots");
Slot gSlots[kSlotCount];

std::string folderOf(const std::string& path) {
  size_t p = path.find_last_of('/');
  return p == std::string::npos ? std::string() : path.substr(0, p + 1);
}

std::string fileNameOf(const std::string& path) {
  size_t p = path.find_last_of('/');
  return p == std::string::npos ? path : path.substr(p + 1);
}

void setError(std::string* error, int code) {
  if (error) *error = std::strerror(code);
}

mode_t currentUmask() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

int makeFromPattern(const std::string& pattern, int suffixLength, std::string& path, std::string* error) {
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  int fd =
      suffixLength > 0 ? ::mkostemps(buffer.data(), suffixLength, O_CLOEXEC) : ::mkostemp(buffer.data(), O_CLOEXEC);
  if (fd < 0) {
    setError(error, errno);
    return -1;
  }
  path.assign(buffer.data());
  registerTemporaryFile(path);
  return fd;
}

bool writeAll(int fd, const char* data, size_t count) {
  while (count > 0) {
    ssize_t n = ::write(fd, data, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    count -= static_cast<size_t>(n);
  }
  return true;
}

// Copies the file's bytes into an open FIFO or device.
bool copyInto(const std::string& source, int out) {
  int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  std::vector<char> buffer(1 << 16);
  bool ok = true;
  for (;;) {
    ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    if (!writeAll(out, buffer.data(), static_cast<size_t>(n))) {
      ok = false;
      break;
    }
  }
  int saved = errno;
  ::close(in);
  errno = saved;
  return ok;
}

void onInterrupt(int signalNumber) {
  int saved = errno;
  removeRegisteredTemporaryFiles();
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signalNumber, &action, nullptr);
  errno = saved;
  // Delivered with the default action once this handler returns.
  ::raise(signalNumber);
}
}  // namespace

// ---- outputs -------------------------------------------------------------------
std::string followLinks(const std::string& path) {
  std::string current = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    std::vector<char> buffer(st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : 4096);
    ssize_t n = ::readlink(current.c_str(), buffer.data(), buffer.size());
    if (n <= 0 || static_cast<size_t>(n) >= buffer.size()) return current;
    std::string link(buffer.data(), static_cast<size_t>(n));
    current = link[0] == '/' ? link : folderOf(current) + link;
  }
  return current;
}

OutputKind outputKind(const std::string& path) {
  if (path.empty()) return OutputKind::kRefused;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0)
    // Missing, or a link that names a missing file (then that file is made).
    return errno == ENOENT ? OutputKind::kMissing : OutputKind::kRefused;
  if (S_ISREG(st.st_mode)) return OutputKind::kRegular;
  if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) return OutputKind::kStream;
  return OutputKind::kRefused;
}

std::string makeTemporaryFile(const std::string& suffix, std::string* error) {
  std::string folder = temporaryFolder();
  if (folder.empty()) {
    setError(error, ENOENT);
    return std::string();
  }
  std::string path;
  int fd = makeFromPattern(folder + "dv2023-XXXXXX" + suffix, static_cast<int>(suffix.size()), path, error);
  if (fd < 0) return std::string();
  ::close(fd);
  return path;
}

int openTemporaryBeside(const std::string& target, std::string& temporary, std::string* error) {
  // The temporary name adds 9 characters to the target's: a name near the
  // file-system limit is shortened so that the temporary one still fits.
  if (outputKind(target) == OutputKind::kStream) {
    // Written into, never renamed onto: the content waits in the temporary
    // folder (a device's own folder seldom takes new files).
    std::string folder = temporaryFolder();
    if (folder.empty()) {
      setError(error, ENOENT);
      return -1;
    }
    return makeFromPattern(folder + "dv2023-XXXXXX", 0, temporary, error);
  }
  std::string real = followLinks(target);
  std::string name = fileNameOf(real);
  if (name.size() > 200) name.resize(200);
  return makeFromPattern(folderOf(real) + "." + name + ".XXXXXX", 0, temporary, error);
}

std::string makeTemporaryBeside(const std::string& target, std::string* error) {
  std::string path;
  int fd = openTemporaryBeside(target, path, error);
  if (fd < 0) return std::string();
  ::close(fd);
  return path;
}

bool putTemporaryInPlace(const std::string& temporary, const std::string& target, std::string* error) {
  // The kind is asked of the path itself: the system follows links that name
  // no path (/dev/stdout of a pipe) where reading them would not.
  struct stat st {};
  bool exists = ::stat(target.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) {  // a loop of links, a folder that cannot be searched
    setError(error, errno);
    removeTemporaryFile(temporary);
    return false;
  }
  if (exists && (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))) {
    int out = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    bool ok = out >= 0 && copyInto(temporary, out);
    int code = errno;
    if (out >= 0 && ::close(out) != 0 && ok) {
      ok = false;
      code = errno;
    }
    if (!ok) setError(error, code);
    removeTemporaryFile(temporary);
    return ok;
  }
  if (exists && !S_ISREG(st.st_mode)) {
    setError(error, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    removeTemporaryFile(temporary);
    return false;
  }
  // A link is written through: its target is replaced, the link stays. An
  // existing file keeps its permissions; mkstemp made the new one private.
  std::string real = followLinks(target);
  ::chmod(temporary.c_str(), exists ? (st.st_mode & 07777) : (0666 & ~currentUmask()));
  if (::rename(temporary.c_str(), real.c_str()) != 0) {
    setError(error, errno);
    removeTemporaryFile(temporary);
    return false;
  }
  unregisterTemporaryFile(temporary);
  return true;
}

bool writeFileContent(const std::string& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes.data(), bytes.size());
  if (::close(fd) != 0) ok = false;
  return ok;
}

bool writeFileReplacing(const std::string& target, std::string_view bytes, std::string* error) {
  if (target.empty()) {
    setError(error, ENOENT);
    return false;
  }
  std::string temporary;
  int fd = openTemporaryBeside(target, temporary, error);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes.data(), bytes.size());
  if (::close(fd) != 0) ok = false;
  if (!ok) {
    setError(error, errno);
    removeTemporaryFile(temporary);
    return false;
  }
  return putTemporaryInPlace(temporary, target, error);
}

void removeTemporaryFile(const std::string& path) {
  if (path.empty()) return;
  ::unlink(path.c_str());
  unregisterTemporaryFile(path);
}

// ---- the registry --------------------------------------------------------------
void registerTemporaryFile(const std::string& path) {
  if (path.empty() || path.size() >= kSlotBytes) return;
  for (Slot& slot : gSlots) {
    int expected = 0;
    if (!slot.state.compare_exchange_strong(expected, 1, std::memory_order_acquire)) continue;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    slot.state.store(2, std::memory_order_release);
    return;
  }
}

void unregisterTemporaryFile(const std::string& path) {
  for (Slot& slot : gSlots) {
    if (slot.state.load(std::memory_order_acquire) != 2 || path != slot.path) continue;
    int expected = 2;
    if (slot.state.compare_exchange_strong(expected, 1, std::memory_order_acquire))
      slot.state.store(0, std::memory_order_release);
    return;
  }
}

bool isTemporaryFileRegistered(const std::string& path) {
  for (const Slot& slot : gSlots)
    if (slot.state.load(std::memory_order_acquire) == 2 && path == slot.path) return true;
  return false;
}

void removeRegisteredTemporaryFiles() {
  for (Slot& slot : gSlots) {
    int expected = 2;
    if (!slot.state.compare_exchange_strong(expected, 1, std::memory_order_acquire)) continue;
    ::unlink(slot.path);
    slot.state.store(0, std::memory_order_release);
  }
}

void removeTemporaryFilesOnInterrupt() {
  for (int signalNumber : {SIGINT, SIGTERM}) {
    struct sigaction previous {};
    if (::sigaction(signalNumber, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    ::sigaction(signalNumber, &action, nullptr);
  }
}
}  // namespace dv
