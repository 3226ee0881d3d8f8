// Smart pointers to runtime objects (OdSmartPtr, OdRxObjectPtr); see RxObject.h.
#ifndef OD_ODSMART_PTR_H_INCLUDED
#define OD_ODSMART_PTR_H_INCLUDED
#include "RxObject.h"
#endif
