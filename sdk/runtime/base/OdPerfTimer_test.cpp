#include "sdk/runtime/base/OdPerfTimer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
OdUInt32 g_ticks = 0;
OdUInt32 fakeTicks() {
  return g_ticks;
}

struct TickSourceGuard {
  TickSourceGuard() { OdPerfTimer_::setTickSource(fakeTicks); }
  ~TickSourceGuard() { OdPerfTimer_::setTickSource(nullptr); }
};
}  // namespace

TEST(OdPerfTimerTest, CounterTimerStates) {
  std::unique_ptr<OdPerfTimerBase> timer(OdPerfTimerBase::create());
  auto* counter = static_cast<OdPerfTimer*>(timer.get());
  EXPECT_TRUE(counter->usesCounter());
  EXPECT_FALSE(timer->isRunning());
  EXPECT_EQ(timer->runningSeconds(), 0.0);
  EXPECT_EQ(timer->runningMilliseconds(), 0);
  timer->start();
  EXPECT_TRUE(timer->isRunning());
  EXPECT_EQ(timer->elapsedSeconds(), 0.0);
  EXPECT_EQ(timer->elapsedMilliseconds(), 0);
  EXPECT_GE(timer->runningSeconds(), 0.0);
  timer->clear();  // kept while running
  timer->stop();
  const double elapsed = timer->elapsedSeconds();
  EXPECT_GE(elapsed, 0.0);
  timer->stop();  // a stopped timer stays as it is
  EXPECT_EQ(timer->elapsedSeconds(), elapsed);
  timer->clear();
  EXPECT_EQ(timer->elapsedSeconds(), 0.0);
  EXPECT_EQ(timer->elapsedMilliseconds(), 0);
  OdPerfTimerBase::destroy(nullptr);
}

TEST(OdPerfTimerTest, ResetFallsBackToTicksAndInitReturnsToTheCounter) {
  TickSourceGuard guard;
  OdPerfTimer timer;
  timer.reset();
  EXPECT_FALSE(timer.usesCounter());
  g_ticks = 1000;
  timer.start();
  g_ticks = 1500;
  timer.start();  // the first start is kept
  EXPECT_EQ(timer.runningMilliseconds(), 500);
  g_ticks = 3000;
  timer.stop();
  EXPECT_EQ(timer.elapsedMilliseconds(), 2000);
  EXPECT_DOUBLE_EQ(timer.elapsedSeconds(), 2.0);
  timer.init();
  EXPECT_TRUE(timer.usesCounter());
}

TEST(OdPerfTimerTest, TickCountWrap) {
  // A reset tick timer has no counts per second: its seconds read 0.
  OdPerfTimer_ stopped;
  stopped.reset();
  stopped.start();
  stopped.stop();
  EXPECT_EQ(stopped.elapsedSeconds(), 0.0);

  TickSourceGuard guard;
  OdPerfTimer_ timer;
  g_ticks = 0xFFFFFF00u;
  timer.start();
  g_ticks = 0x100u;
  EXPECT_EQ(timer.runningMilliseconds(), 0x200);
  EXPECT_DOUBLE_EQ(timer.runningSeconds(), 0.512);
  timer.stop();
  EXPECT_EQ(timer.elapsedMilliseconds(), 0x200);
  EXPECT_DOUBLE_EQ(timer.elapsedSeconds(), 0.512);
}
