#include "sdk/runtime/base/OdPerfTimer.h"

#include <atomic>
#include <ctime>

namespace {
bool counterNow(OdUInt64& count) {
  timespec now;
  if (clock_gettime(CLOCK_MONOTONIC, &now) != 0) return false;
  count = OdUInt64(now.tv_sec) * 1000000000ull + OdUInt64(now.tv_nsec);
  return true;
}

// Counts per second of the counter; 0 when the system offers no monotonic
// clock.
OdUInt64 counterFrequency() {
  OdUInt64 probe;
  return counterNow(probe) ? 1000000000ull : 0;
}

OdUInt64 counterValue() {
  OdUInt64 count = 0;
  counterNow(count);
  return count;
}

OdUInt32 clockTicks() {
  return OdUInt32(counterValue() / 1000000ull);
}

std::atomic<OdPerfTimer_::TickSource> g_tickSource{nullptr};

OdUInt32 ticksNow() {
  OdPerfTimer_::TickSource source = g_tickSource.load(std::memory_order_acquire);
  return source ? source() : clockTicks();
}
}  // namespace

OdPerfTimerBase* OdPerfTimerBase::create() {
  return new OdPerfTimer();
}

void OdPerfTimerBase::destroy(OdPerfTimerBase* timer) {
  delete timer;
}

// ---------------------------------------------------------------------------
// Tick-count timer

void OdPerfTimer_::setTickSource(TickSource source) {
  g_tickSource.store(source, std::memory_order_release);
}

void OdPerfTimer_::init() {
  m_record = OdPerfTimerRecord();
  m_record.countsPerSecond = 1000;
}

void OdPerfTimer_::reset() {
  init();
  m_record.countsPerSecond = 0;
}

void OdPerfTimer_::clear() {
  if (!m_record.running) m_record.startCount = m_record.endCount = 0;
}

void OdPerfTimer_::start() {
  if (m_record.running) return;
  m_record.startCount = ticksNow();
  m_record.running = true;
}

void OdPerfTimer_::stop() {
  if (!m_record.running) return;
  m_record.endCount = ticksNow();
  m_record.running = false;
}

double OdPerfTimer_::elapsedSeconds() const {
  if (m_record.running || m_record.countsPerSecond == 0) return 0.0;
  // The 32-bit difference is correct across one wrap of the tick count.
  const OdUInt32 ticks = OdUInt32(m_record.endCount) - OdUInt32(m_record.startCount);
  return double(ticks) / double(m_record.countsPerSecond);
}

OdInt32 OdPerfTimer_::elapsedMilliseconds() const {
  if (m_record.running) return 0;
  return OdInt32(OdUInt32(m_record.endCount) - OdUInt32(m_record.startCount));
}

double OdPerfTimer_::runningSeconds() const {
  if (!m_record.running || m_record.countsPerSecond == 0) return 0.0;
  const OdUInt32 ticks = ticksNow() - OdUInt32(m_record.startCount);
  return double(ticks) / double(m_record.countsPerSecond);
}

OdInt32 OdPerfTimer_::runningMilliseconds() const {
  if (!m_record.running) return 0;
  return OdInt32(ticksNow() - OdUInt32(m_record.startCount));
}

// ---------------------------------------------------------------------------
// Counter-based timer

OdPerfTimer::OdPerfTimer() : m_fallback(new OdPerfTimer_()) {
  init();
}

OdPerfTimer::~OdPerfTimer() {
  delete m_fallback;
}

void OdPerfTimer::init() {
  const OdUInt64 frequency = counterFrequency();
  if (frequency) {
    m_record = OdPerfTimerRecord();
    m_record.countsPerSecond = frequency;
    m_record.counterMode = true;
  } else {
    m_record.counterMode = false;
    m_fallback->init();
  }
}

void OdPerfTimer::reset() {
  if (!m_record.counterMode) {
    m_fallback->reset();
    return;
  }
  m_record = OdPerfTimerRecord();
}

void OdPerfTimer::clear() {
  if (!m_record.counterMode) return m_fallback->clear();
  if (!m_record.running) m_record.startCount = m_record.endCount = 0;
}

void OdPerfTimer::start() {
  if (!m_record.counterMode) return m_fallback->start();
  if (m_record.running) return;
  m_record.startCount = counterValue();
  m_record.running = true;
}

void OdPerfTimer::stop() {
  if (!m_record.counterMode) return m_fallback->stop();
  if (!m_record.running) return;
  m_record.endCount = counterValue();
  m_record.running = false;
}

double OdPerfTimer::elapsedSeconds() const {
  if (!m_record.counterMode) return m_fallback->elapsedSeconds();
  if (m_record.running) return 0.0;
  return double(m_record.endCount - m_record.startCount) / double(m_record.countsPerSecond);
}

OdInt32 OdPerfTimer::elapsedMilliseconds() const {
  if (!m_record.counterMode) return m_fallback->elapsedMilliseconds();
  if (m_record.running) return 0;
  return OdInt32(OdInt64(m_record.endCount - m_record.startCount) * 1000 / OdInt64(m_record.countsPerSecond));
}

double OdPerfTimer::runningSeconds() const {
  if (!m_record.counterMode) return m_fallback->runningSeconds();
  if (!m_record.running) return 0.0;
  return double(counterValue() - m_record.startCount) / double(m_record.countsPerSecond);
}

OdInt32 OdPerfTimer::runningMilliseconds() const {
  if (!m_record.counterMode) return m_fallback->runningMilliseconds();
  if (!m_record.running) return 0;
  return OdInt32(OdInt64(counterValue() - m_record.startCount) * 1000 / OdInt64(m_record.countsPerSecond));
}

bool OdPerfTimer::isRunning() const {
  return m_record.counterMode ? m_record.running : m_fallback->isRunning();
}
