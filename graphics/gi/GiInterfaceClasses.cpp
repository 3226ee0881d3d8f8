#include "graphics/gi/GiInterfaceClasses.h"

#include "sdk/runtime/rx/RxClass.h"

DV_RX_DEFINE_ABSTRACT_CLASS(OdGiDrawableSelectPE, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiVisualStyleTraits, OdGiDrawableTraits)
