#pragma once
// The output device of a run, chosen by output format code.

#include <cstdint>
#include <memory>

#include "converter/TransBase2.h"

// SVG and SVGZ give the SVG writer, simple SVG the simple SVG writer, EXT the extents
// report; any other code gives none (the caller reports "Unsupported Output Format").
std::unique_ptr<TRANS_BASE2> NewOutputDevice(int32_t formatCode);
