// Interfaces of auxiliary drawing data and of layer overrides; their
// implementations live with their users.
#ifndef GIAUXILIARYDATA_H_INCLUDED
#define GIAUXILIARYDATA_H_INCLUDED

#include "RxClass.h"
#include "RxObject.h"

class OdGiAuxiliaryData : public OdRxObject
{
public:
  ODRX_DECLARE_MEMBERS(OdGiAuxiliaryData);
};
typedef OdSmartPtr<OdGiAuxiliaryData> OdGiAuxiliaryDataPtr;

class OdGiLayerOverrides : public OdRxObject
{
public:
  ODRX_DECLARE_MEMBERS(OdGiLayerOverrides);
};
typedef OdSmartPtr<OdGiLayerOverrides> OdGiLayerOverridesPtr;

#endif  // GIAUXILIARYDATA_H_INCLUDED
