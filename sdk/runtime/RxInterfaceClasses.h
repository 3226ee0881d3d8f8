// Interface classes whose implementations live in other parts of the SDK;
// the runtime gives them class descriptors (without pseudo-constructors) so
// that objects can be queried by class and protocol extensions attached.
#ifndef OD_RX_INTERFACE_CLASSES_H_INCLUDED
#define OD_RX_INTERFACE_CLASSES_H_INCLUDED

#include "GiDrawableTraits.h"
#include "RxObject.h"

#define ODRX_INTERFACE_CLASS(ClassName, ParentClass) \
  class ClassName : public ParentClass               \
  {                                                  \
  public:                                            \
    ODRX_DECLARE_MEMBERS(ClassName);                 \
  };                                                 \
  typedef OdSmartPtr<ClassName> ClassName##Ptr

ODRX_INTERFACE_CLASS(OdGiDrawableSelectPE, OdRxObject);
ODRX_INTERFACE_CLASS(OdGiVisualStyleTraits, OdGiDrawableTraits);
ODRX_INTERFACE_CLASS(OdSelectionSetIterator, OdRxObject);
ODRX_INTERFACE_CLASS(OdSelectionSet, OdRxObject);
ODRX_INTERFACE_CLASS(OdDbSelectionMethod, OdRxObject);
ODRX_INTERFACE_CLASS(OdDbVisualSelection, OdDbSelectionMethod);

#undef ODRX_INTERFACE_CLASS

#endif  // OD_RX_INTERFACE_CLASSES_H_INCLUDED
