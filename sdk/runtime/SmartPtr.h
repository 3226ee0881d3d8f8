// Smart pointers to runtime objects (OdSmartPtr, OdRxObjectPtr); see RxObject.h.
#ifndef OD_SMART_PTR_H_INCLUDED
#define OD_SMART_PTR_H_INCLUDED
#include "RxObject.h"
#endif
