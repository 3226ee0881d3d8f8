// Arrays of doubles and integers used by the geometry library.
#ifndef ODGEDOUBLEARRAY_H_INCLUDED
#define ODGEDOUBLEARRAY_H_INCLUDED

#include "OdArray.h"

typedef OdArray<double> OdGeDoubleArray;
typedef OdArray<int> OdGeIntArray;

#endif  // ODGEDOUBLEARRAY_H_INCLUDED
