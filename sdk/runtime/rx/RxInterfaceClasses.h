// Interface classes whose implementations live in other parts of the SDK;
// the runtime gives them class descriptors (without pseudo-constructors) so
// that objects can be queried by class and protocol extensions attached.
#pragma once

#include "sdk/runtime/base/RxObject.h"

#define DV_RX_INTERFACE_CLASS(ClassName, ParentClass) \
  class ClassName : public ParentClass {              \
  public:                                             \
    DV_RX_DECLARE_CLASS(ClassName);                   \
  };                                                  \
  typedef OdSmartPtr<ClassName> ClassName##Ptr

DV_RX_INTERFACE_CLASS(OdSelectionSetIterator, OdRxObject);
DV_RX_INTERFACE_CLASS(OdSelectionSet, OdRxObject);
DV_RX_INTERFACE_CLASS(OdDbSelectionMethod, OdRxObject);
DV_RX_INTERFACE_CLASS(OdDbVisualSelection, OdDbSelectionMethod);

#undef DV_RX_INTERFACE_CLASS
