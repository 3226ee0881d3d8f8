#include "converter/ConsoleOutput.h"
#include "converter/RunContext.h"
#include "converter/FrontEndText.h"
#include "converter/PathText.h"

#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {
std::ofstream& CriticalLog() {
  return CurrentRun().criticalErrorsLog;
}

// Prints the line unless it (or its remembered text) was printed before.
void PrintOnceRule(const std::string& line, const std::string& remembered, bool honourDebug) {
  if (honourDebug && CurrentRun().debug) {
    ConsoleLine(line);
    return;
  }
  for (const auto& m : CurrentRun().printedMessages)
    if (m == remembered) return;
  ConsoleLine(line);
  CurrentRun().printedMessages.push_back(remembered);
}

std::string StreamWord(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}
}  // namespace

void ConsoleLine(const std::string& line) {
  std::cout << line << std::endl;
}

void PrintVerbose(const std::string& label) {
  if (CurrentRun().verbose) ConsoleLine(label);
}

void PrintVerboseText(const std::string& label, const std::string& text) {
  if (CurrentRun().verbose) ConsoleLine(label + ": " + text);
}

void PrintVerboseAnsiString(const std::string& label, const OdAnsiString& value) {
  if (CurrentRun().verbose) ConsoleLine(label + ": " + std::string(value.view()));
}

void PrintVerboseOdString(const std::string& label, const OdString& value) {
  if (CurrentRun().verbose) ConsoleLine(label + ": " + ToUtf8(value));
}

void PrintVerboseInt(const std::string& label, int value) {
  if (CurrentRun().verbose) ConsoleLine(label + ": " + std::to_string(value));
}

void PrintVerboseDouble(const std::string& label, double value) {
  if (CurrentRun().verbose) ConsoleLine(label + ": " + StreamWord(value));
}

void PrintMessageOnce(const std::string& message) {
  PrintOnceRule(message, message, true);
}

void PrintMessageOnceWithText(const std::string& label, const std::string& text) {
  std::string line = label + ": " + text;
  PrintOnceRule(line, line, true);
}

void PrintMessageOnceInt(const std::string& label, int value) {
  std::string line = label + ": " + std::to_string(value);
  PrintOnceRule(line, line, true);
}

void PrintNoticeOnce(const std::string& label, const std::string& value) {
  std::string line = label + ": " + value;
  PrintOnceRule(line, line, false);
}

void PrintPathOnce(const std::string& label, const OdString& path) {
  std::string p = ToUtf8(path);
  PrintOnceRule(label + ": " + p, p, false);
}

void ReportOutputOpenError() {
  ConsoleLine("Output File Open Error");
  ConsoleLine("File May Be In Use By Another Program");
}

void PrintUnsupportedVersion(const OdString& version) {
  ConsoleLine("Unsupported AutoCAD Version: " + ToUtf8(version));
}

void SetCriticalErrorsLogDirectory(const OdString& path) {
  std::u16string p = U16(path);
  int sep = LastPathSeparator(p);
  if (sep >= 1)
    CurrentRun().criticalErrorsLogDirectory = OdStr(p.substr(0, static_cast<size_t>(sep) + 1));
  else
    CurrentRun().criticalErrorsLogDirectory = OdStr(u"./");
}

bool OpenCriticalErrorsLog() {
  std::ofstream& log = CriticalLog();
  if (log.is_open()) return false;
  std::u16string dir = U16(CurrentRun().criticalErrorsLogDirectory);
  int sep = LastPathSeparator(dir);
  if (sep >= 1 && static_cast<size_t>(sep) + 1 < dir.size()) dir.resize(static_cast<size_t>(sep) + 1);
  // On this platform the separator of the file system is "/".
  std::string path = FileSystemPath(ToUtf8(dir));
  if (path.empty() || path.back() != '/') path += '/';
  path += "critical_errors.log";
  log.open(path, std::ios::out | std::ios::app);
  if (log.is_open()) return false;
  PrintPathOnce("Unable to open Critical Errors Log", FromUtf8(path));
  return true;
}

bool LogCriticalError(const std::string& text, const std::string& label) {
  if (OpenCriticalErrorsLog()) return true;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[64];
  std::strftime(stamp, sizeof stamp, "%a %b %e %H:%M:%S %Y", &local);
  std::string cleanLabel;
  for (char c : label)
    if (c != '\n') cleanLabel.push_back(c);
  std::string entry = std::string(stamp) + "  " + cleanLabel;
  if (!text.empty()) entry += " - " + text;
  std::ofstream& log = CriticalLog();
  log << entry << std::endl;
  ConsoleLine(label + ": " + text);
  return false;
}

bool LogCriticalErrorForPath(const OdString& path, const std::string& label) {
  return LogCriticalError(ToUtf8(path), label);
}

void CloseCriticalErrorsLog() {
  if (CriticalLog().is_open()) CriticalLog().close();
}

void PrintErrorOdString(const std::string& label, const OdString& value) {
  // The log entry prints the console line itself; when the log cannot be opened
  // the line still reaches the console.
  if (LogCriticalErrorForPath(value, label)) ConsoleLine(label + ": " + ToUtf8(value));
}
