#include "platform/testing/DvTestProcesses.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace dv::test {
ChildProcess::~ChildProcess() {
  if (m_pid > 0) {
    ::kill(m_pid, SIGKILL);
    wait();
  }
}

bool ChildProcess::start(const std::vector<std::string>& arguments,
                         const std::vector<std::pair<std::string, std::string>>& environment, bool quiet) {
  if (arguments.empty() || m_pid > 0) return false;
  // Everything the child needs is made before the fork.
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  m_pid = ::fork();
  if (m_pid < 0) return false;
  if (m_pid == 0) {
    for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
    if (quiet) {
      int sink = ::open("/dev/null", O_WRONLY);
      ::dup2(sink, STDOUT_FILENO);
      ::dup2(sink, STDERR_FILENO);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  return true;
}

bool ChildProcess::sendSignal(int signalNumber) {
  return m_pid > 0 && ::kill(m_pid, signalNumber) == 0;
}

ChildProcess::End ChildProcess::wait() {
  End end;
  if (m_pid <= 0) return end;
  int status = 0;
  pid_t done;
  do {
    done = ::waitpid(m_pid, &status, 0);
  } while (done < 0 && errno == EINTR);
  m_pid = -1;
  if (done < 0) return end;
  if (WIFSIGNALED(status)) {
    end.signalled = true;
    end.value = WTERMSIG(status);
  } else if (WIFEXITED(status)) {
    end.value = WEXITSTATUS(status);
  }
  return end;
}

FifoReader::~FifoReader() {
  if (m_fd >= 0) ::close(m_fd);
}

bool FifoReader::open(const std::string& path, size_t capacity) {
  m_fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (m_fd < 0) return false;
  return capacity == 0 || ::fcntl(m_fd, F_SETPIPE_SZ, static_cast<int>(capacity)) >= 0;
}

size_t FifoReader::waitingBytes() const {
  int waiting = 0;
  if (m_fd < 0 || ::ioctl(m_fd, FIONREAD, &waiting) != 0 || waiting < 0) return 0;
  return static_cast<size_t>(waiting);
}

bool FifoReader::readWaiting(std::string& into) {
  char buffer[4096];
  bool any = false;
  for (;;) {
    ssize_t n = m_fd < 0 ? -1 : ::read(m_fd, buffer, sizeof buffer);
    if (n <= 0) return any;
    into.append(buffer, static_cast<size_t>(n));
    any = true;
  }
}

uint64_t peakResidentBytes() {
  struct rusage usage {};
  if (::getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return static_cast<uint64_t>(usage.ru_maxrss) * 1024;  // reported in KiB
}

bool makeFifo(const std::string& path) {
  return ::mkfifo(path.c_str(), 0600) == 0;
}

bool makeCharacterDevice(const std::string& path, unsigned major, unsigned minor) {
  return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(major, minor)) == 0;
}

BoundSocket::~BoundSocket() {
  if (m_fd >= 0) ::close(m_fd);
}

bool BoundSocket::bind(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (m_fd >= 0 || path.size() >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  return m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
}
}  // namespace dv::test
