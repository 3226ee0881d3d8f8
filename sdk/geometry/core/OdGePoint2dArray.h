// Arrays of 2d points and vectors.
#ifndef ODGEPOINT2DARRAY_H_INCLUDED
#define ODGEPOINT2DARRAY_H_INCLUDED

#include "OdArray.h"
#include "OdGePoint2d.h"

typedef OdArray<OdGePoint2d> OdGePoint2dArray;
typedef OdArray<OdGeVector2d> OdGeVector2dArray;

#endif  // ODGEPOINT2DARRAY_H_INCLUDED
