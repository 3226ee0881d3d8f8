// Arrays of 3d points and vectors.
#pragma once

#include "sdk/runtime/base/OdArray.h"
#include "sdk/geometry/base/OdGePoint3d.h"

typedef OdArray<OdGePoint3d> OdGePoint3dArray;
typedef OdArray<OdGeVector3d> OdGeVector3dArray;
