// Support for tests that run a program and give it unusual files to write: a
// child process that can be signalled, the read end of a FIFO that never waits
// for its writer, and the special files (FIFOs, character devices, sockets)
// that a test lays out. Used by tests only.
#pragma once

#include <cstdint>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace dv::test {
// A program started as a child process.
class ChildProcess {
public:
  ChildProcess() = default;
  ~ChildProcess();  // ends a child that still runs (SIGKILL) and waits for it
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts arguments[0] with the arguments; `environment` sets variables for it;
  // `quiet` sends its standard output and error to /dev/null. False when it
  // could not be started.
  bool start(const std::vector<std::string>& arguments,
             const std::vector<std::pair<std::string, std::string>>& environment, bool quiet);
  bool sendSignal(int signalNumber);

  // How the child ended.
  struct End {
    bool signalled = false;  // ended by a signal (then `value` is its number)
    int value = -1;          // the exit status or the signal number
  };
  End wait();

private:
  int m_pid = -1;
};

// The read end of a FIFO, opened at once whether or not a writer has come.
class FifoReader {
public:
  FifoReader() = default;
  ~FifoReader();
  FifoReader(const FifoReader&) = delete;
  FifoReader& operator=(const FifoReader&) = delete;

  // Opens the FIFO; a non-zero `capacity` shrinks its pipe to that many bytes
  // (rounded up to a page), so that a writer stops once so much is waiting.
  bool open(const std::string& path, size_t capacity = 0);
  // Bytes written and not read yet.
  size_t waitingBytes() const;
  // Appends what is waiting; false when nothing is waiting.
  bool readWaiting(std::string& into);

private:
  int m_fd = -1;
};

// The most memory this process has held so far, in bytes (its peak resident set).
uint64_t peakResidentBytes();

// Special files a test lays out; false when the system refuses (a character
// device needs root).
bool makeFifo(const std::string& path);
bool makeCharacterDevice(const std::string& path, unsigned major, unsigned minor);

// A Unix socket bound to a path for as long as it lives.
class BoundSocket {
public:
  BoundSocket() = default;
  ~BoundSocket();
  BoundSocket(const BoundSocket&) = delete;
  BoundSocket& operator=(const BoundSocket&) = delete;
  bool bind(const std::string& path);

private:
  int m_fd = -1;
};
}  // namespace dv::test
