#pragma once

// Fixed texts of the program's command line.
namespace dv {
inline constexpr const char* kUsageLine = "usage: dv2023 <input file> <output file> <format> <parameters>";
}
