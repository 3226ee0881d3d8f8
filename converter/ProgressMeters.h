// Progress meters of the host services (with the console writer they print with), and
// the SDK assertion report.
#pragma once

#include <atomic>
#include <string>

#include "converter/FrontEndText.h"

// Narrow UTF-8 text on standard output (nothing when there is none).
void WriteConsoleText(const std::string& text);

// The meter of the drawing host services: only `start` prints (unless output is
// disabled); stop, advance and setLimit do nothing.
class HostProgressMeter {
public:
  void start(const OdString& displayString);
  void stop() {}
  void advance() {}
  void setLimit(int) {}
  void disableOutput() { m_outputDisabled = true; }
  OdString prefix;

private:
  bool m_outputDisabled = false;
};

// The meter of the DGN host services: counts steps (from any thread) and prints
// a progress line each time the percentage grew by more than 0.7.
class OdExDgnHostAppProgressMeter {
public:
  void start(const OdString& displayString);
  void stop();
  void advance();
  void setLimit(int limit);
  void disableOutput() { m_outputDisabled = true; }
  int limit() const { return m_limit; }
  int count() const { return m_count.load(); }
  int lastReported() const { return m_lastReported.load(); }
  OdString prefix;

private:
  void report(int count);

  int m_limit = 0;
  std::atomic<int> m_count{0};
  std::atomic<int> m_lastReported{0};
  bool m_outputDisabled = false;
};

// The SDK's assertion callback: reports only with the DEBUG option.
void reportAssertion(const char* expression, const char* fileName, int line);
