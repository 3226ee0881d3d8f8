#include "converter/ProgressMeters.h"

#include <cmath>
#include <cstdio>
#include <iostream>

#include "converter/ConsoleOutput.h"
#include "converter/RunContext.h"

void WriteConsoleText(const std::string& text) {
  // Through the console stream, so that an open converter log (which takes over
  // that stream) receives these lines as well.
  std::cout << text << std::flush;
}

void HostProgressMeter::start(const OdString& displayString) {
  if (!m_outputDisabled) WriteConsoleText(ToUtf8(prefix) + "------- Started " + ToUtf8(displayString) + "\n");
}

void OdExDgnHostAppProgressMeter::start(const OdString& displayString) {
  if (!m_outputDisabled) WriteConsoleText(ToUtf8(prefix) + "------- Started " + ToUtf8(displayString) + "\n");
}

void OdExDgnHostAppProgressMeter::stop() {
  if (!m_outputDisabled) WriteConsoleText(ToUtf8(prefix) + "------- Stopped\n");
}

void OdExDgnHostAppProgressMeter::setLimit(int limit) {
  m_limit = limit;
  m_count.store(0);
  m_lastReported.store(0);
  if (!m_outputDisabled) WriteConsoleText(ToUtf8(prefix) + "Meter Limit: " + std::to_string(limit) + "\n");
}

void OdExDgnHostAppProgressMeter::advance() {
  int count = ++m_count;
  if (m_outputDisabled) return;
  double percent = static_cast<double>(count) / m_limit * 100.0;
  double last = static_cast<double>(m_lastReported.load()) / m_limit * 100.0;
  // With a limit of 0 both are not numbers and the comparison fails.
  if (percent - last > 0.7) report(count);  // the conversion runs one thread: the main-thread job runs at once
}

void OdExDgnHostAppProgressMeter::report(int count) {
  int last = m_lastReported.load();
  // Only a count beyond the last reported one prints; a racing thread that
  // already reported a higher count wins.
  while (count > last) {
    if (m_lastReported.compare_exchange_weak(last, count)) {
      char buffer[64];
      std::snprintf(buffer, sizeof(buffer), "%2.2f", static_cast<double>(count) / m_limit * 100.0);
      WriteConsoleText(ToUtf8(prefix) + "Progress: " + buffer + "%\n");
      return;
    }
  }
}

void reportAssertion(const char* expression, const char* fileName, int line) {
  if (!CurrentRun().debug) return;
  WriteConsoleText(std::string("\nAssertion Failed: ") + (expression ? expression : "") +
                   "\nfile: " + (fileName ? fileName : "") + "\nline: " + std::to_string(line) + "\n");
}
