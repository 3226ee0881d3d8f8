#pragma once
// The output device of a run, chosen by output format code.

#include <cstdint>
#include <memory>

#include "converter/TransBase2.h"

// 1016 and 1017 give the SVG writer, 1018 the simple SVG writer, 1019 the extents
// report; any other code gives none (the caller reports "Unsupported Output Format").
std::unique_ptr<TRANS_BASE2> NewOutputDevice(int32_t formatCode);
