// Smart pointers to runtime objects (OdSmartPtr, OdRxObjectPtr); see RxObject.h.
#pragma once
#include "sdk/runtime/base/RxObject.h"
