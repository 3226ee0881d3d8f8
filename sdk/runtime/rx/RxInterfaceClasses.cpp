#include "sdk/runtime/rx/RxInterfaceClasses.h"

#include "sdk/runtime/rx/RxClass.h"

DV_RX_DEFINE_ABSTRACT_CLASS(OdSelectionSetIterator, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdSelectionSet, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdDbSelectionMethod, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdDbVisualSelection, OdDbSelectionMethod)
