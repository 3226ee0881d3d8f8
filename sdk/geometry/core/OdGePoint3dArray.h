// Arrays of 3d points and vectors.
#ifndef ODGEPOINT3DARRAY_H_INCLUDED
#define ODGEPOINT3DARRAY_H_INCLUDED

#include "OdArray.h"
#include "OdGePoint3d.h"

typedef OdArray<OdGePoint3d> OdGePoint3dArray;
typedef OdArray<OdGeVector3d> OdGeVector3dArray;

#endif  // ODGEPOINT3DARRAY_H_INCLUDED
