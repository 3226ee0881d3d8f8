// A list of shared public 2d curves (the components of a 2d composite curve).
#ifndef ODGECURVE2DPTRARRAY_H_INCLUDED
#define ODGECURVE2DPTRARRAY_H_INCLUDED

#include <memory>

#include "OdArray.h"

class OdGeCurve2d;

typedef std::shared_ptr<OdGeCurve2d> OdGeCurve2dPtr;
typedef OdArray<OdGeCurve2dPtr> OdGeCurve2dPtrArray;

#endif  // ODGECURVE2DPTRARRAY_H_INCLUDED
