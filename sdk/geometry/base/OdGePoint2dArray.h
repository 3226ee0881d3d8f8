// Arrays of 2d points and vectors.
#pragma once

#include "sdk/runtime/base/OdArray.h"
#include "sdk/geometry/base/OdGePoint2d.h"

typedef OdArray<OdGePoint2d> OdGePoint2dArray;
typedef OdArray<OdGeVector2d> OdGeVector2dArray;
