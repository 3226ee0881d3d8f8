// A stopwatch for timing work. OdPerfTimer measures with the monotonic clock
// in nanoseconds; OdPerfTimer_ counts 32-bit milliseconds of the same clock
// (a tick count) and is the fallback OdPerfTimer forwards to after reset.
#pragma once

#include "sdk/runtime/base/DvCommon.h"

class OdPerfTimerBase {
public:
  virtual ~OdPerfTimerBase() = default;
  virtual void init() = 0;
  virtual void reset() = 0;
  virtual void clear() = 0;
  virtual void start() = 0;
  virtual void stop() = 0;
  virtual double elapsedSeconds() const = 0;
  virtual OdInt32 elapsedMilliseconds() const = 0;
  virtual double runningSeconds() const = 0;
  virtual OdInt32 runningMilliseconds() const = 0;
  virtual bool isRunning() const = 0;

  // A new counter-based timer (the caller deletes it with destroy).
  static OdPerfTimerBase* create();
  // Deletes a timer; null does nothing.
  static void destroy(OdPerfTimerBase* timer);
};

// The timing record of both timers.
struct OdPerfTimerRecord {
  OdUInt64 startCount = 0;
  OdUInt64 endCount = 0;
  OdUInt64 countsPerSecond = 0;
  bool running = false;
  bool counterMode = false;
};

// Tick-count timer: milliseconds as a 32-bit count that wraps.
class OdPerfTimer_ : public OdPerfTimerBase {
public:
  OdPerfTimer_() { init(); }
  void init() override;
  void reset() override;
  void clear() override;
  void start() override;
  void stop() override;
  double elapsedSeconds() const override;
  OdInt32 elapsedMilliseconds() const override;
  double runningSeconds() const override;
  OdInt32 runningMilliseconds() const override;
  bool isRunning() const override { return m_record.running; }

  // The source of tick counts (the monotonic clock in milliseconds, cut to
  // 32 bits); tests replace it. Null restores the clock.
  typedef OdUInt32 (*TickSource)();
  static void setTickSource(TickSource source);

private:
  OdPerfTimerRecord m_record;
};

// Counter-based timer with the tick-count fallback.
class OdPerfTimer : public OdPerfTimerBase {
public:
  OdPerfTimer();
  ~OdPerfTimer() override;
  OdPerfTimer(const OdPerfTimer&) = delete;
  OdPerfTimer& operator=(const OdPerfTimer&) = delete;

  void init() override;
  void reset() override;
  void clear() override;
  void start() override;
  void stop() override;
  double elapsedSeconds() const override;
  OdInt32 elapsedMilliseconds() const override;
  double runningSeconds() const override;
  OdInt32 runningMilliseconds() const override;
  bool isRunning() const override;

  // True while the monotonic counter is in use (not the fallback).
  bool usesCounter() const { return m_record.counterMode; }

private:
  OdPerfTimerRecord m_record;
  OdPerfTimer_* m_fallback;
};
