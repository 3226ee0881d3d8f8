#include "RxDictionary.h"

#include "OdError.h"
#include "RxClass.h"
#include "RxDictionaryImpl.h"

ODRX_NO_CONS_DEFINE_MEMBERS(OdRxIterator, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdRxDictionaryIterator, OdRxIterator)
ODRX_DEFINE_RTTI_MEMBERS(OdRxDictionary, OdRxObject)
ODRX_DEFINE_INIT_MEMBERS_EX(OdRxDictionary, u"OdRxDictionary", OdRxObject, OdRxDictionary::pseudoConstructor, 0, 0,
                            0, u"", u"", 0)

// The pseudo-constructor makes an unsynchronised (ordinal, locked only in
// multi-threaded mode) dictionary.
OdRxObjectPtr OdRxDictionary::pseudoConstructor()
{
  return OdRxObjectPtr(odrxCreateOrdinalRxDictionary());
}

OdSmartPtr<OdRxDictionary> OdRxDictionary::createObject()
{
  return odrxCreateRxDictionary();
}

void OdRxDictionary::sizeHint(OdUInt32) {}

OdRxDictionaryPtr odrxCreateGuardedRxDictionary()
{
  return OdRxObjectImpl<OdRxGuardedDictionaryImpl, OdRxDictionary>::createObject();
}

OdRxDictionaryPtr odrxCreateOrdinalRxDictionary()
{
  return OdRxObjectImpl<OdRxOrdinalDictionaryImpl, OdRxDictionary>::createObject();
}

OdRxDictionaryPtr odrxCreateNoCaseAuxRxDictionary()
{
  return OdRxObjectImpl<OdRxNoCaseAuxDictionaryImpl, OdRxDictionary>::createObject();
}

OdRxDictionaryPtr odrxCreateRxDictionary()
{
  OdRxClass* cls = OdRxDictionary::desc();
  if (!cls)
    ::odThrowError(eNotInitializedYet);
  OdRxObjectPtr created = cls->createInstance();
  return OdRxDictionaryPtr(created);  // a cast: OdError_NotThatKindOfClass for anything else
}
