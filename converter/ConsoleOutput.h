// The converter's console and log output, the one family of printers: plain lines,
// verbose lines (only with the VERBOSE or TRACE option), once-only lines (each text
// prints once; every time under DEBUG, except for notices) and the time-stamped
// critical errors log beside the output.
#pragma once

#include <string>
#include <vector>

#include "converter/FrontEndText.h"
#include "sdk/runtime/base/OdAnsiString.h"

// One line on standard output, flushed.
void ConsoleLine(const std::string& line);

void PrintVerbose(const std::string& label);
void PrintVerboseText(const std::string& label, const std::string& text);
void PrintVerboseAnsiString(const std::string& label, const OdAnsiString& value);
void PrintVerboseOdString(const std::string& label, const OdString& value);
void PrintVerboseInt(const std::string& label, int value);
void PrintVerboseDouble(const std::string& label, double value);

void PrintMessageOnce(const std::string& message);
void PrintMessageOnceWithText(const std::string& label, const std::string& text);
void PrintMessageOnceInt(const std::string& label, int value);
// Once-only whatever the DEBUG option.
void PrintNoticeOnce(const std::string& label, const std::string& value);
void PrintPathOnce(const std::string& label, const OdString& path);

void PrintUnsupportedVersion(const OdString& version);
// The two console lines of an output file that cannot be opened.
void ReportOutputOpenError();

void SetCriticalErrorsLogDirectory(const OdString& path);
bool OpenCriticalErrorsLog();
bool LogCriticalError(const std::string& text, const std::string& label);
bool LogCriticalErrorForPath(const OdString& path, const std::string& label);
// Console line and time-stamped entry in the critical errors log.
void PrintErrorOdString(const std::string& label, const OdString& value);
void CloseCriticalErrorsLog();
