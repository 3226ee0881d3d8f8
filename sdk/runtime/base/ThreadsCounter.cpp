#include "sdk/runtime/base/ThreadsCounter.h"

#include <mutex>
#include <vector>

#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/base/OdMutex.h"

void ThreadsCounterReactor::threadsIncreased(unsigned, const unsigned*, unsigned) {}
void ThreadsCounterReactor::threadsDecreased(unsigned, const unsigned*, unsigned) {}
void ThreadsCounterReactor::threadStarted(unsigned, unsigned) {}
void ThreadsCounterReactor::threadStopped(unsigned, unsigned) {}

// Counted references to the reactors of the list, in list order, taken under
// the lock and used after it is left.
class ThreadsCounterRecord::Snapshot {
public:
  explicit Snapshot(ReactorNode* head) {
    for (ReactorNode* node = head; node; node = node->next) m_reactors.push_back(node->reactor);
    for (ThreadsCounterReactor* reactor : m_reactors) reactor->addRef();
  }
  ~Snapshot() {
    for (ThreadsCounterReactor* reactor : m_reactors) reactor->release();
  }
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;
  const std::vector<ThreadsCounterReactor*>& reactors() const { return m_reactors; }

private:
  std::vector<ThreadsCounterReactor*> m_reactors;
};

ThreadsCounterRecord::~ThreadsCounterRecord() {
  while (m_reactors) {
    ReactorNode* node = m_reactors;
    m_reactors = node->next;
    node->reactor->release();
    delete node;
  }
  delete m_threadMap;
  m_threadMap = nullptr;
}

bool ThreadsCounterRecord::addReactor(ThreadsCounterReactor* reactor) {
  std::lock_guard<dv::CriticalSection> guard(m_lock);
  ReactorNode** tail = &m_reactors;
  for (; *tail; tail = &(*tail)->next) {
    if ((*tail)->reactor == reactor) return false;
  }
  *tail = new ReactorNode{reactor, nullptr};
  reactor->addRef();
  return true;
}

bool ThreadsCounterRecord::removeReactor(ThreadsCounterReactor* reactor) {
  ReactorNode* found = nullptr;
  {
    std::lock_guard<dv::CriticalSection> guard(m_lock);
    for (ReactorNode** link = &m_reactors; *link; link = &(*link)->next) {
      if ((*link)->reactor == reactor) {
        found = *link;
        *link = found->next;
        break;
      }
    }
  }
  if (!found) return false;
  found->reactor->release();
  delete found;
  return true;
}

void ThreadsCounterRecord::increase(unsigned nThreads, const unsigned* aThreads, unsigned attributes) {
  std::unique_lock<dv::CriticalSection> guard(m_lock);
  if (nThreads > 0 && !m_threadMap) m_threadMap = new std::map<unsigned, unsigned>();
  for (unsigned i = 0; i < nThreads; ++i) (*m_threadMap)[aThreads[i]] = attributes;
  Snapshot snapshot(m_reactors);
  guard.unlock();
  for (ThreadsCounterReactor* reactor : snapshot.reactors()) reactor->threadsIncreased(nThreads, aThreads, attributes);
}

void ThreadsCounterRecord::decrease(unsigned nThreads, const unsigned* aThreads) {
  std::unique_lock<dv::CriticalSection> guard(m_lock);
  if (nThreads > 0 && !m_threadMap) throw OdError(eNullPtr);
  unsigned attributes = 0;
  for (unsigned i = 0; i < nThreads; ++i) {
    auto it = m_threadMap->find(aThreads[i]);
    if (it != m_threadMap->end()) {
      attributes = it->second;
      m_threadMap->erase(it);
    }
  }
  Snapshot snapshot(m_reactors);
  guard.unlock();
  for (ThreadsCounterReactor* reactor : snapshot.reactors()) reactor->threadsDecreased(nThreads, aThreads, attributes);
}

void ThreadsCounterRecord::currentThreadAttributes(unsigned* threadId, unsigned* attributes) {
  std::lock_guard<dv::CriticalSection> guard(m_lock);
  if (!m_threadMap) throw OdError(eNullPtr);
  unsigned id = dv::currentThreadId();
  unsigned word = 0;
  auto it = m_threadMap->find(id);
  if (it != m_threadMap->end()) word = it->second;
  if (threadId) *threadId = id;
  if (attributes) *attributes = word;
}

void ThreadsCounterRecord::notify(unsigned, unsigned, bool started) {
  std::unique_lock<dv::CriticalSection> guard(m_lock);
  if (!m_reactors) return;
  unsigned id = 0, word = 0;
  currentThreadAttributes(&id, &word);  // the lock is recursive
  Snapshot snapshot(m_reactors);
  guard.unlock();
  for (ThreadsCounterReactor* reactor : snapshot.reactors()) {
    if (started)
      reactor->threadStarted(id, word);
    else
      reactor->threadStopped(id, word);
  }
}

void ThreadsCounterRecord::notifyThreadStart() {
  notify(0, 0, true);
}

void ThreadsCounterRecord::notifyThreadStop() {
  notify(0, 0, false);
}

void ThreadsCounterRecord::deleteThreadMap() {
  std::lock_guard<dv::CriticalSection> guard(m_lock);
  delete m_threadMap;
  m_threadMap = nullptr;
}

bool ThreadsCounterRecord::hasThreadMap() {
  std::lock_guard<dv::CriticalSection> guard(m_lock);
  return m_threadMap != nullptr;
}

ThreadsCounterRecord& odThreadsCounter() {
  static ThreadsCounterRecord record;
  return record;
}

bool odRunOnMainThread(OdMainThreadFunc function, void* argument, bool runHere) {
  ThreadsCounterRecord& record = odThreadsCounter();
  if (runHere && record.count() <= 1) {
    function(argument);
    return false;
  }
  if (OdThreadPoolRunner* runner = record.threadPoolRunner()) {
    runner->runOnMainThread(function, argument);
    return true;
  }
  if (OdRunOnMainThreadCallback callback = record.mainThreadCallback()) {
    callback(function, argument);
    return true;
  }
  if (runHere) function(argument);
  return false;
}

void odYieldThread() {
  dv::yieldThread();
}

// OdMutexAux

namespace {
// Serialises the creation of OdMutexAux sections in multi-threaded mode.
std::mutex& auxCreationLock() {
  static std::mutex lock;
  return lock;
}
}  // namespace

OdMutexAux::~OdMutexAux() {
  delete m_section.load(std::memory_order_acquire);
}

void OdMutexAux::create() {
  if (odThreadsCounter().count() < 2) {
    if (!m_section.load(std::memory_order_acquire))
      m_section.store(new dv::CriticalSection(), std::memory_order_release);
    return;
  }
  std::lock_guard<std::mutex> guard(auxCreationLock());
  if (!m_section.load(std::memory_order_acquire)) m_section.store(new dv::CriticalSection(), std::memory_order_release);
}

void OdMutexAux::clear() {
  delete m_section.exchange(nullptr, std::memory_order_acq_rel);
}

void OdMutexAux::lock() {
  if (odThreadsCounter().count() > 1) {
    create();
    m_section.load(std::memory_order_acquire)->lock();
  }
}

void OdMutexAux::unlock() {
  if (odThreadsCounter().count() > 1) {
    create();
    m_section.load(std::memory_order_acquire)->unlock();
  }
}

bool OdMutexAux::lockIfNeeded() {
  if (odThreadsCounter().count() <= 1) return false;
  create();
  m_section.load(std::memory_order_acquire)->lock();
  return true;
}
