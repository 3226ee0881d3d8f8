// Threads and locks of the host system, in the form the SDK expects of them.
//
// Critical sections are recursive mutexes: the same thread may enter one
// again while it holds it. Thread ids are the kernel's task ids (gettid()),
// which are unique among the live threads of the process.
#pragma once

#include <cstdint>
#include <mutex>

namespace dv {
// A critical section: recursive, entered and left by the same thread.
using CriticalSection = std::recursive_mutex;

// The calling thread's id.
uint32_t currentThreadId();

// Gives up the rest of the calling thread's time slice.
void yieldThread();

// Suspends the calling thread for the given number of milliseconds (0 yields).
void sleepMilliseconds(uint32_t milliseconds);
}  // namespace dv
