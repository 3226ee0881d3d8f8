// Interface classes of the graphics interface whose implementations live in
// other parts of the SDK; they get class descriptors (without
// pseudo-constructors) so that objects can be queried by class and protocol
// extensions attached.
#pragma once

#include "graphics/gi/GiDrawableTraits.h"
#include "sdk/runtime/base/RxObject.h"

class OdGiDrawableSelectPE : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdGiDrawableSelectPE);
};
typedef OdSmartPtr<OdGiDrawableSelectPE> OdGiDrawableSelectPEPtr;

class OdGiVisualStyleTraits : public OdGiDrawableTraits {
public:
  DV_RX_DECLARE_CLASS(OdGiVisualStyleTraits);
};
typedef OdSmartPtr<OdGiVisualStyleTraits> OdGiVisualStyleTraitsPtr;
