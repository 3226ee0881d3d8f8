#include "platform/DvThreads.h"

#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace dv {
uint32_t currentThreadId() {
  // Cached per thread: the id of a thread never changes while it lives.
  thread_local const uint32_t id = static_cast<uint32_t>(::gettid());
  return id;
}

void yieldThread() {
  ::sched_yield();
}

void sleepMilliseconds(uint32_t milliseconds) {
  if (milliseconds == 0) {
    ::sched_yield();
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
}  // namespace dv
