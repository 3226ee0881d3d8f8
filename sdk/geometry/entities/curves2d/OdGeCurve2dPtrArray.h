// A list of shared public 2d curves (the components of a 2d composite curve).
#pragma once

#include <memory>

#include "sdk/runtime/base/OdArray.h"

class OdGeCurve2d;

typedef std::shared_ptr<OdGeCurve2d> OdGeCurve2dPtr;
typedef OdArray<OdGeCurve2dPtr> OdGeCurve2dPtrArray;
