#include "sdk/runtime/RxInterfaceClasses.h"

#include "sdk/runtime/RxClass.h"

DV_RX_DEFINE_ABSTRACT_CLASS(OdGiDrawableSelectPE, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiVisualStyleTraits, OdGiDrawableTraits)
DV_RX_DEFINE_ABSTRACT_CLASS(OdSelectionSetIterator, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdSelectionSet, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdDbSelectionMethod, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdDbVisualSelection, OdDbSelectionMethod)
