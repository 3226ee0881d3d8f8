// Console printers of the conversion engine, over the front end's console output:
// trace lines appear only with the TRACE (or VERBOSE) option, once-only lines are
// remembered so that each prints once (every time under DEBUG), error lines also
// go to the critical errors log.
#pragma once

#include <string>

#include "converter/FrontEndText.h"

void PrintOnce(const std::string& message);
void PrintOnceInt(const std::string& label, int value);
void PrintOnceDouble(const std::string& label, double value);
void PrintOnceText(const std::string& label, const std::string& text);
void PrintOnceString(const std::string& label, const std::string& value);
void PrintOnceOdString(const std::string& label, const OdString& value);
void PrintTrace(const std::string& message);
void PrintTraceInt(const std::string& label, int value);
void PrintTraceLong(const std::string& label, int32_t value);
void PrintTraceDouble(const std::string& label, double value);
void PrintTraceText(const std::string& label, const std::string& text);
void PrintTraceString(const std::string& label, const std::string& value);
void PrintTraceOdString(const std::string& label, const OdString& value);
// Console line and time-stamped entry in the critical errors log.
void PrintErrorOdString(const std::string& label, const OdString& value);
// A plain line on standard output only when tracing.
void WriteTraceLine(const std::string& line);
