// The two mutex kinds of the runtime.
//
// OdMutex always locks. OdMutexAux creates its critical section only when it
// is first needed and locks only while more than one thread may be inside SDK
// code (the thread count of odThreadsCounter() is above 1), so single-threaded
// work pays one atomic read and nothing else. Both are recursive.
#pragma once

#include <atomic>

#include "platform/DvThreads.h"
#include "sdk/runtime/base/DvCommon.h"

class OdMutex {
public:
  OdMutex() = default;
  OdMutex(const OdMutex&) = delete;
  OdMutex& operator=(const OdMutex&) = delete;

  void lock() { m_section.lock(); }
  void unlock() { m_section.unlock(); }

private:
  dv::CriticalSection m_section;
};

class OdMutexAux {
public:
  OdMutexAux() = default;
  ~OdMutexAux();
  OdMutexAux(const OdMutexAux&) = delete;
  OdMutexAux& operator=(const OdMutexAux&) = delete;

  // Enter and leave the critical section while the runtime is in
  // multi-threaded mode; otherwise nothing happens.
  void lock();
  void unlock();

  // The forms used by the scoped lock: lockIfNeeded enters only in
  // multi-threaded mode and says whether it did; unlockEntered leaves a
  // section that lockIfNeeded entered. The pair stays balanced even if the
  // thread count changes while the lock is held.
  bool lockIfNeeded();
  void unlockEntered() { m_section.load(std::memory_order_acquire)->unlock(); }

  // Makes sure the critical section exists.
  void create();
  // Deletes the critical section, if one was made.
  void clear();

  // True when a critical section has been created (for tests).
  bool hasSection() const { return m_section.load(std::memory_order_acquire) != nullptr; }

private:
  std::atomic<dv::CriticalSection*> m_section{nullptr};
};

// Scoped lock of either mutex kind.
template <class TMutex>
class OdMutexAutoLockT {
public:
  explicit OdMutexAutoLockT(TMutex& mutex) : m_mutex(mutex) { m_mutex.lock(); }
  ~OdMutexAutoLockT() { m_mutex.unlock(); }
  OdMutexAutoLockT(const OdMutexAutoLockT&) = delete;
  OdMutexAutoLockT& operator=(const OdMutexAutoLockT&) = delete;

private:
  TMutex& m_mutex;
};

template <>
class OdMutexAutoLockT<OdMutexAux> {
public:
  explicit OdMutexAutoLockT(OdMutexAux& mutex) : m_mutex(mutex), m_entered(mutex.lockIfNeeded()) {}
  ~OdMutexAutoLockT() {
    if (m_entered) m_mutex.unlockEntered();
  }
  OdMutexAutoLockT(const OdMutexAutoLockT&) = delete;
  OdMutexAutoLockT& operator=(const OdMutexAutoLockT&) = delete;

private:
  OdMutexAux& m_mutex;
  bool m_entered;
};

// Entering and leaving for locks held over a longer span (an iterator's
// life): the enter result is handed back to the leave.
inline bool odMutexEnter(OdMutex& mutex) {
  mutex.lock();
  return true;
}
inline bool odMutexEnter(OdMutexAux& mutex) {
  return mutex.lockIfNeeded();
}
inline void odMutexLeave(OdMutex& mutex, bool entered) {
  if (entered) mutex.unlock();
}
inline void odMutexLeave(OdMutexAux& mutex, bool entered) {
  if (entered) mutex.unlockEntered();
}

typedef OdMutexAutoLockT<OdMutex> OdMutexAutoLock;
typedef OdMutexAutoLockT<OdMutexAux> OdMutexAuxAutoLock;
