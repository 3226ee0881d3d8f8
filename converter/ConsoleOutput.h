// Console and log output of the converter: verbose lines, once-only messages
// and the time-stamped critical errors log beside the output.
#pragma once

#include <string>
#include <vector>

#include "converter/FrontEndText.h"
#include "sdk/runtime/base/OdAnsiString.h"

// One line on standard output, flushed.
void ConsoleLine(const std::string& line);

void PrintVerbose(const std::string& label);
void PrintVerboseText(const std::string& label, const std::string& text);
void PrintVerboseString(const std::string& label, const std::string& value);
void PrintVerboseAnsiString(const std::string& label, const OdAnsiString& value);
void PrintVerboseOdString(const std::string& label, const OdString& value);
void PrintVerboseInt(const std::string& label, int value);
void PrintVerboseLong(const std::string& label, OdInt32 value);
void PrintVerboseDouble(const std::string& label, double value);

void PrintMessageOnce(const std::string& message);
void PrintMessageOnceWithText(const std::string& label, const std::string& text);
void PrintMessageOnceString(const std::string& label, const std::string& value);
void PrintMessageOnceInt(const std::string& label, int value);
void PrintMessageOnceDouble(const std::string& label, double value);
void PrintNoticeOnce(const std::string& label, const std::string& value);
void PrintPathOnce(const std::string& label, const OdString& path);

void PrintUnsupportedVersion(const OdString& version);

void SetCriticalErrorsLogDirectory(const OdString& path);
bool OpenCriticalErrorsLog();
bool LogCriticalError(const std::string& text, const std::string& label);
bool LogCriticalErrorForPath(const OdString& path, const std::string& label);
void CloseCriticalErrorsLog();

// Number text in the default stream format (six significant digits).
std::string DefaultStreamDouble(double value);
