#include "converter/ProgressMeters.h"

#include <gtest/gtest.h>

#include <functional>

#include "converter/ConsoleOutput.h"
#include "converter/HostServices.h"
#include "converter/RunContext.h"

namespace {
std::string Captured(const std::function<void()>& action) {
  testing::internal::CaptureStdout();
  action();
  return testing::internal::GetCapturedStdout();
}
}  // namespace

TEST(ProgressMeters, DgnMeterPrintsEveryPercentStepAboveThreshold) {
  OdExDgnHostAppProgressMeter meter;
  std::string out = Captured([&] {
    meter.start(FromUtf8("Loading"));
    meter.setLimit(200);
    for (int i = 0; i < 200; ++i) meter.advance();
    meter.stop();
  });
  EXPECT_EQ(out.rfind("------- Started Loading\nMeter Limit: 200\nProgress: 1.00%\nProgress: 2.00%\n", 0), 0u);
  EXPECT_NE(out.find("Progress: 100.00%\n------- Stopped\n"), std::string::npos);
  size_t lines = 0;
  for (char c : out) lines += c == '\n';
  EXPECT_EQ(lines, 3u + 100u);
  EXPECT_EQ(meter.count(), 200);
  EXPECT_EQ(meter.lastReported(), 200);
}

TEST(ProgressMeters, ZeroLimitAndDisabledOutputPrintNothing) {
  OdExDgnHostAppProgressMeter zero;
  std::string out = Captured([&] {
    zero.setLimit(0);
    zero.advance();
  });
  EXPECT_EQ(out, "Meter Limit: 0\n");

  OdExDgnHostAppProgressMeter quiet;
  quiet.disableOutput();
  out = Captured([&] {
    quiet.start(FromUtf8("x"));
    quiet.setLimit(10);
    for (int i = 0; i < 5; ++i) quiet.advance();
    quiet.stop();
  });
  EXPECT_EQ(out, "");
  EXPECT_EQ(quiet.limit(), 10);
  EXPECT_EQ(quiet.count(), 5);

  OdStaticRxObject<MyServices> services;
  services.disableOutput(false);  // every call switches the output off
  out = Captured([&] {
    services.progressMeter().start(FromUtf8("x"));
    services.progressMeter().setLimit(3);
    services.progressMeter().advance();
    services.progressMeter().stop();
  });
  EXPECT_EQ(out, "");
  OdStaticRxObject<MyServices> loud;
  out = Captured([&] { loud.progressMeter().start(FromUtf8("Regen")); });
  EXPECT_EQ(out, "------- Started Regen\n");
}

TEST(ProgressMeters, AssertionsReportOnlyInDebugMode) {
  std::string out = Captured([] { reportAssertion("a == b", "file.cpp", 12); });
  EXPECT_EQ(out, "");

  CurrentRun().debug = true;
  out = Captured([] {
    reportAssertion("a == b", "file.cpp", 12);
    reportAssertion(nullptr, nullptr, -1);
  });
  EXPECT_EQ(out, "\nAssertion Failed: a == b\nfile: file.cpp\nline: 12\n\nAssertion Failed: \nfile: \nline: -1\n");
}

TEST(ProgressMeters, PrefixLeadsEveryPrintedLine) {
  OdExDgnHostAppProgressMeter meter;
  meter.prefix = FromUtf8("[dgn] ");
  std::string out = Captured([&] {
    meter.start(FromUtf8("Load"));
    meter.setLimit(2);
    meter.advance();
    meter.advance();
    meter.stop();
  });
  EXPECT_EQ(out,
            "[dgn] ------- Started Load\n[dgn] Meter Limit: 2\n[dgn] Progress: 50.00%\n[dgn] Progress: 100.00%\n"
            "[dgn] ------- Stopped\n");

  HostProgressMeter host;
  host.prefix = FromUtf8("> ");
  out = Captured([&] {
    host.start(FromUtf8("Regen"));
    host.setLimit(5);
    host.advance();
    host.stop();
  });
  EXPECT_EQ(out, "> ------- Started Regen\n");
  host.disableOutput();
  EXPECT_EQ(Captured([&] { host.start(FromUtf8("Regen")); }), "");
}
