#pragma once

// Fixed texts of the program.
namespace dv {
// Version of the program, printed in the banner and written by the output writers.
inline constexpr const char* kVersionText = "V23.08.92";
inline constexpr const char* kUsageLine = "usage: dv2023 <input file> <output file> <format> <parameters>";
}  // namespace dv
