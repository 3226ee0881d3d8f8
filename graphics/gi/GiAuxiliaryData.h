// Interfaces of auxiliary drawing data and of layer overrides; their
// implementations live with their users.
#pragma once

#include "sdk/runtime/rx/RxClass.h"
#include "sdk/runtime/base/RxObject.h"

class OdGiAuxiliaryData : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdGiAuxiliaryData);
};
typedef OdSmartPtr<OdGiAuxiliaryData> OdGiAuxiliaryDataPtr;

class OdGiLayerOverrides : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdGiLayerOverrides);
};
typedef OdSmartPtr<OdGiLayerOverrides> OdGiLayerOverridesPtr;
