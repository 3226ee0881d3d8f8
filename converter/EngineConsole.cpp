#include "converter/EngineConsole.h"

#include "converter/ConsoleOutput.h"
#include "converter/RunContext.h"

void PrintOnce(const std::string& message) {
  PrintMessageOnce(message);
}
void PrintOnceInt(const std::string& label, int value) {
  PrintMessageOnceInt(label, value);
}
void PrintOnceDouble(const std::string& label, double value) {
  PrintMessageOnceDouble(label, value);
}
void PrintOnceText(const std::string& label, const std::string& text) {
  PrintMessageOnceWithText(label, text);
}
void PrintOnceString(const std::string& label, const std::string& value) {
  PrintMessageOnceString(label, value);
}
void PrintOnceOdString(const std::string& label, const OdString& value) {
  PrintMessageOnceString(label, ToUtf8(value));
}
void PrintTrace(const std::string& message) {
  PrintVerbose(message);
}
void PrintTraceInt(const std::string& label, int value) {
  PrintVerboseInt(label, value);
}
void PrintTraceLong(const std::string& label, int32_t value) {
  PrintVerboseLong(label, value);
}
void PrintTraceDouble(const std::string& label, double value) {
  PrintVerboseDouble(label, value);
}
void PrintTraceText(const std::string& label, const std::string& text) {
  PrintVerboseText(label, text);
}
void PrintTraceString(const std::string& label, const std::string& value) {
  PrintVerboseString(label, value);
}
void PrintTraceOdString(const std::string& label, const OdString& value) {
  PrintVerboseOdString(label, value);
}

void PrintErrorOdString(const std::string& label, const OdString& value) {
  // The log entry prints the console line itself; when the log cannot be opened
  // the line still reaches the console.
  if (LogCriticalErrorForPath(value, label)) ConsoleLine(label + ": " + ToUtf8(value));
}

void WriteTraceLine(const std::string& line) {
  if (CurrentRun().verbose) ConsoleLine(line);
}
