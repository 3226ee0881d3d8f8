// Arrays of 3d points and vectors.
#pragma once

#include "OdArray.h"
#include "OdGePoint3d.h"

typedef OdArray<OdGePoint3d> OdGePoint3dArray;
typedef OdArray<OdGeVector3d> OdGeVector3dArray;
