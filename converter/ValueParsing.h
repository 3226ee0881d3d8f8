// Value parsing helpers shared by the option parser and the JSON reader.
#pragma once

#include <stdexcept>
#include <string>

#include "converter/ConverterSettings.h"
#include "converter/RunContext.h"

// Locale-free reading of the longest decimal number at the start of a text
// (leading white space skipped). No number: 0.0 and *consumed = 0.
double ReadLeadingDouble(const std::string& text, size_t* consumed = nullptr);
// Base-10 32-bit integer at the start of the text; throws std::invalid_argument
// "invalid stoi argument" or std::out_of_range "stoi argument out of range".
int ReadWholeNumber(const std::string& text);
// As ReadLeadingDouble, throwing "invalid stod argument" / "stod argument out of range".
double ReadDecimalStrict(const std::string& text);
// Leading integer as atoi reads it, at full 32 bits (saturated on overflow).
int ReadLeadingInt(const std::u16string& text);
std::string FormatReal(double value);
// DIN sheet code of a DIN number (0 gives A0 = 6), without overflow at the ends of the range.
int DinPaperSize(int number);
void SplitNameValue(std::u16string text, std::u16string& name, std::u16string& value);
bool FindVariable(std::string name, VARIABLE_ENTRY& entry);
