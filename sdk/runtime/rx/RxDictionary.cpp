#include "sdk/runtime/rx/RxDictionary.h"

#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/rx/RxClass.h"
#include "sdk/runtime/rx/internal/RxDictionaryImpl.h"

DV_RX_DEFINE_ABSTRACT_CLASS(OdRxIterator, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdRxDictionaryIterator, OdRxIterator)
DV_RX_DEFINE_RTTI(OdRxDictionary, OdRxObject)
DV_RX_DEFINE_CLASS_INIT(OdRxDictionary, u"OdRxDictionary", OdRxObject, OdRxDictionary::pseudoConstructor, 0, 0, 0, u"",
                        u"", 0)

// The pseudo-constructor makes an unsynchronised (ordinal, locked only in
// multi-threaded mode) dictionary.
OdRxObjectPtr OdRxDictionary::pseudoConstructor() {
  return OdRxObjectPtr(odrxCreateOrdinalRxDictionary());
}

OdSmartPtr<OdRxDictionary> OdRxDictionary::createObject() {
  return odrxCreateRxDictionary();
}

void OdRxDictionary::sizeHint(OdUInt32) {}

OdRxDictionaryPtr odrxCreateGuardedRxDictionary() {
  return OdRxObjectImpl<OdRxGuardedDictionaryImpl, OdRxDictionary>::createObject();
}

OdRxDictionaryPtr odrxCreateOrdinalRxDictionary() {
  return OdRxObjectImpl<OdRxOrdinalDictionaryImpl, OdRxDictionary>::createObject();
}

OdRxDictionaryPtr odrxCreateNoCaseAuxRxDictionary() {
  return OdRxObjectImpl<OdRxNoCaseAuxDictionaryImpl, OdRxDictionary>::createObject();
}

OdRxDictionaryPtr odrxCreateRxDictionary() {
  OdRxClass* cls = OdRxDictionary::desc();
  if (!cls) ::odThrowError(eNotInitializedYet);
  OdRxObjectPtr created = cls->createInstance();
  return OdRxDictionaryPtr(created);  // a cast: OdError_NotThatKindOfClass for anything else
}
