#include <gtest/gtest.h>

#include <vector>

#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/base/OdMutex.h"
#include "sdk/runtime/base/ThreadsCounter.h"

namespace {
// Records every notification it receives.
class RecordingReactor : public ThreadsCounterReactor {
public:
  void addRef() override { ++refs; }
  void release() override { --refs; }
  void threadsIncreased(unsigned n, const unsigned*, unsigned attributes) override {
    events.push_back({'+', n, attributes});
  }
  void threadsDecreased(unsigned n, const unsigned*, unsigned attributes) override {
    events.push_back({'-', n, attributes});
  }
  void threadStarted(unsigned id, unsigned attributes) override { events.push_back({'s', id, attributes}); }
  void threadStopped(unsigned id, unsigned attributes) override { events.push_back({'e', id, attributes}); }

  struct Event {
    char kind;
    unsigned value;
    unsigned attributes;
  };
  std::vector<Event> events;
  int refs = 0;
};

// Removes itself from the registry while being notified.
class SelfRemovingReactor : public RecordingReactor {
public:
  void threadsIncreased(unsigned n, const unsigned* ids, unsigned attributes) override {
    RecordingReactor::threadsIncreased(n, ids, attributes);
    odThreadsCounter().removeReactor(this);
  }
};

void expectErrorCode(OdResult code, void (*action)()) {
  try {
    action();
    FAIL() << "no error thrown";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), code);
  }
}
}  // namespace

TEST(ThreadsCounter, CountGoesUpAndDownWithWorkerGroups) {
  ThreadsCounterRecord& record = odThreadsCounter();
  EXPECT_EQ(record.count(), 1);
  EXPECT_FALSE(record.isMultiThreaded());
  record.raiseCount();
  EXPECT_EQ(record.count(), 2);
  EXPECT_TRUE(record.isMultiThreaded());
  record.lowerCount();
  EXPECT_EQ(record.count(), 1);
}

TEST(ThreadsCounter, ReactorsAreAddedOnceAndNotifiedOutsideTheLock) {
  ThreadsCounterRecord& record = odThreadsCounter();
  record.deleteThreadMap();
  RecordingReactor reactor;
  EXPECT_TRUE(record.addReactor(&reactor));
  EXPECT_FALSE(record.addReactor(&reactor));
  EXPECT_EQ(reactor.refs, 1);

  // decrease with count 0 and no map only notifies.
  record.decrease(0, nullptr);
  ASSERT_EQ(reactor.events.size(), 1u);
  EXPECT_EQ(reactor.events[0].kind, '-');

  unsigned ids[] = {101, 102};
  record.increase(2, ids, 2);
  EXPECT_TRUE(record.hasThreadMap());
  record.increase(1, ids, 6);  // a later call overwrites the word
  unsigned absent[] = {999};
  record.decrease(1, absent);
  EXPECT_EQ(reactor.events.back().attributes, 0u);  // ids never added: word 0
  record.decrease(2, ids);
  EXPECT_EQ(reactor.events.back().attributes, 2u);  // word of the last one removed (102)

  EXPECT_TRUE(record.removeReactor(&reactor));
  EXPECT_FALSE(record.removeReactor(&reactor));
  EXPECT_EQ(reactor.refs, 0);
  record.deleteThreadMap();
}

TEST(ThreadsCounter, ThreadNotificationsNeedTheThreadMap) {
  ThreadsCounterRecord& record = odThreadsCounter();
  record.deleteThreadMap();
  expectErrorCode(eNullPtr, [] {
    unsigned id = 5;
    odThreadsCounter().decrease(1, &id);
  });
  expectErrorCode(eNullPtr, [] {
    unsigned id, word;
    odThreadsCounter().currentThreadAttributes(&id, &word);
  });
  // (Without reactors the start notification returns before looking anything
  // up; other components of the process may hold reactors, so that is not
  // checked here.)
  RecordingReactor reactor;
  record.addReactor(&reactor);
  expectErrorCode(eNullPtr, [] { odThreadsCounter().notifyThreadStart(); });

  unsigned self = dv::currentThreadId();
  record.increase(1, &self, 2);
  record.notifyThreadStart();
  record.notifyThreadStop();
  ASSERT_GE(reactor.events.size(), 3u);
  EXPECT_EQ(reactor.events[reactor.events.size() - 2].kind, 's');
  EXPECT_EQ(reactor.events[reactor.events.size() - 2].value, self);
  EXPECT_EQ(reactor.events.back().kind, 'e');
  EXPECT_EQ(reactor.events.back().attributes, 2u);
  record.removeReactor(&reactor);
  record.decrease(1, &self);
  record.deleteThreadMap();
}

TEST(ThreadsCounter, AReactorMayRemoveItselfDuringANotification) {
  ThreadsCounterRecord& record = odThreadsCounter();
  SelfRemovingReactor first;
  RecordingReactor second;
  record.addReactor(&first);
  record.addReactor(&second);
  record.increase(0, nullptr, 0);
  EXPECT_EQ(first.events.size(), 1u);
  EXPECT_EQ(second.events.size(), 1u);  // the snapshot still held it
  EXPECT_EQ(first.refs, 0);
  record.increase(0, nullptr, 0);
  EXPECT_EQ(first.events.size(), 1u);
  EXPECT_EQ(second.events.size(), 2u);
  record.removeReactor(&second);
  record.deleteThreadMap();
}

namespace {
int g_runs = 0;
void countRun(void*) {
  ++g_runs;
}
int g_callbackCalls = 0;
void mainThreadCallback(OdMainThreadFunc function, void* argument) {
  ++g_callbackCalls;
  function(argument);
}
}  // namespace

TEST(ThreadsCounter, RunOnMainThread) {
  ThreadsCounterRecord& record = odThreadsCounter();
  g_runs = g_callbackCalls = 0;
  // Nothing installed, runHere clear: not run.
  EXPECT_FALSE(odRunOnMainThread(countRun, nullptr, false));
  EXPECT_EQ(g_runs, 0);
  // Single-threaded with runHere: run at once even with a callback installed.
  record.setMainThreadCallback(mainThreadCallback);
  EXPECT_FALSE(odRunOnMainThread(countRun, nullptr, true));
  EXPECT_EQ(g_runs, 1);
  EXPECT_EQ(g_callbackCalls, 0);
  // Multi-threaded: handed to the callback.
  record.raiseCount();
  EXPECT_TRUE(odRunOnMainThread(countRun, nullptr, true));
  EXPECT_EQ(g_callbackCalls, 1);
  EXPECT_EQ(g_runs, 2);
  record.setMainThreadCallback(nullptr);
  EXPECT_FALSE(odRunOnMainThread(countRun, nullptr, true));
  EXPECT_EQ(g_runs, 3);
  record.lowerCount();
}

TEST(OdMutexAux, CreatesItsSectionOnlyInMultiThreadedMode) {
  OdMutexAux mutex;
  {
    OdMutexAuxAutoLock lock(mutex);
    mutex.lock();
    mutex.unlock();
  }
  EXPECT_FALSE(mutex.hasSection());

  odThreadsCounter().raiseCount();
  {
    OdMutexAuxAutoLock lock(mutex);
    EXPECT_TRUE(mutex.hasSection());
    OdMutexAuxAutoLock again(mutex);  // recursive
  }
  // The scoped lock stays balanced when the mode changes while it is held.
  {
    OdMutexAuxAutoLock lock(mutex);
    odThreadsCounter().lowerCount();
  }
  mutex.clear();
  EXPECT_FALSE(mutex.hasSection());
  EXPECT_EQ(odThreadsCounter().count(), 1);
}
