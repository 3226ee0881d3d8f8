// A list of shared public 3d curves (the components of a composite curve).
#pragma once

#include <memory>

#include "sdk/runtime/base/OdArray.h"

class OdGeCurve3d;

typedef std::shared_ptr<OdGeCurve3d> OdGeCurve3dPtr;
typedef OdArray<OdGeCurve3dPtr> OdGeCurve3dPtrArray;
