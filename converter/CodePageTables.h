// Names and default fonts of the SDK code pages 0 to 45.
#pragma once

#include <string>
#include <utility>
#include <vector>

extern const std::vector<std::string> CodePageNames;
extern const std::vector<std::pair<std::string, std::string>> CodePageDefaultFonts;
