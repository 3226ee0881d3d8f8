// The process-wide thread registry.
//
// The SDK runs single-threaded unless a component starts worker threads. The
// registry keeps a count that says whether more than one thread may be inside
// SDK code (1 = single-threaded; it counts groups of workers plus the main
// thread), which worker threads exist with an attribute word each, and the
// reactors told about changes. Notifications always run outside the lock, on
// a snapshot of the reactor list.
#pragma once

#include <atomic>
#include <map>

#include "platform/DvThreads.h"
#include "sdk/runtime/base/DvCommon.h"

// Told about worker threads. The four notifications do nothing by default.
class ThreadsCounterReactor {
public:
  virtual void addRef() = 0;
  virtual void release() = 0;
  virtual void threadsIncreased(unsigned nThreads, const unsigned* aThreads, unsigned attributes);
  virtual void threadsDecreased(unsigned nThreads, const unsigned* aThreads, unsigned attributes);
  virtual void threadStarted(unsigned threadId, unsigned attributes);
  virtual void threadStopped(unsigned threadId, unsigned attributes);
  virtual ~ThreadsCounterReactor() = default;
};

// Function that runs work on the main thread: (function, argument).
typedef void (*OdMainThreadFunc)(void* argument);
typedef void (*OdRunOnMainThreadCallback)(OdMainThreadFunc function, void* argument);

// A service able to run work on the main thread; nothing in this system
// installs one.
class OdThreadPoolRunner {
public:
  virtual void runOnMainThread(OdMainThreadFunc function, void* argument) = 0;
  virtual ~OdThreadPoolRunner() = default;
};

class ThreadsCounterRecord {
public:
  ThreadsCounterRecord() = default;
  ~ThreadsCounterRecord();
  ThreadsCounterRecord(const ThreadsCounterRecord&) = delete;
  ThreadsCounterRecord& operator=(const ThreadsCounterRecord&) = delete;

  // The thread count, read atomically.
  int count() const { return m_count.load(std::memory_order_acquire); }
  bool isMultiThreaded() const { return count() > 1; }
  // Raised by 1 before a group of workers is announced with increase(), lowered
  // by 1 before the group is removed with decrease(); only from the main thread.
  int raiseCount() { return m_count.fetch_add(1, std::memory_order_acq_rel) + 1; }
  int lowerCount() { return m_count.fetch_sub(1, std::memory_order_acq_rel) - 1; }

  // True when added, false when the reactor is already in the list.
  bool addReactor(ThreadsCounterReactor* reactor);
  // True when the reactor was in the list.
  bool removeReactor(ThreadsCounterReactor* reactor);

  void increase(unsigned nThreads, const unsigned* aThreads, unsigned attributes);
  void decrease(unsigned nThreads, const unsigned* aThreads);
  // Called by each worker when its thread function begins and ends.
  void notifyThreadStart();
  void notifyThreadStop();
  // The calling thread's id and attribute word (0 for a thread not in the map);
  // eNullPtr when no thread map exists.
  void currentThreadAttributes(unsigned* threadId, unsigned* attributes);
  // Deletes the thread map (runtime shut-down).
  void deleteThreadMap();

  // Installed by a component that can run work on the main thread.
  void setMainThreadCallback(OdRunOnMainThreadCallback callback) { m_mainThreadCallback = callback; }
  OdRunOnMainThreadCallback mainThreadCallback() const { return m_mainThreadCallback; }
  void setThreadPoolRunner(OdThreadPoolRunner* runner) { m_threadPool = runner; }
  OdThreadPoolRunner* threadPoolRunner() const { return m_threadPool; }

  // True when a thread map exists (for tests).
  bool hasThreadMap();

private:
  struct ReactorNode {
    ThreadsCounterReactor* reactor;
    ReactorNode* next;
  };
  class Snapshot;

  void notify(unsigned threadId, unsigned attributes, bool started);

  std::atomic<int> m_count{1};
  OdRunOnMainThreadCallback m_mainThreadCallback = nullptr;
  OdThreadPoolRunner* m_threadPool = nullptr;
  dv::CriticalSection m_lock;
  ReactorNode* m_reactors = nullptr;
  std::map<unsigned, unsigned>* m_threadMap = nullptr;
};

// The one registry of the process.
ThreadsCounterRecord& odThreadsCounter();

// Runs function(argument) on the main thread when a service for that is
// installed (returning true), else here when runHere is set (returning false).
bool odRunOnMainThread(OdMainThreadFunc function, void* argument, bool runHere);

// Gives up the rest of the calling thread's time slice.
void odYieldThread();
