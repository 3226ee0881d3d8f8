// Arrays of doubles and integers used by the geometry library.
#pragma once

#include "sdk/runtime/base/OdArray.h"

typedef OdArray<double> OdGeDoubleArray;
typedef OdArray<int> OdGeIntArray;
