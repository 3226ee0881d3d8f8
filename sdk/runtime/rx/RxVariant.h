// Reference-counted variant: the form in which typed property values of
// modules and devices are read and written.
#pragma once

#include "sdk/runtime/base/OdVariant.h"
#include "sdk/runtime/base/RxObject.h"

class OdRxVariant;
typedef OdSmartPtr<OdRxVariant> OdRxVariantPtr;

// A runtime object holding one variant. It has no class descriptor of its own:
// it reports the class of OdRxObject and answers protocol queries as any
// OdRxObject does.
class OdRxVariant : public OdRxObject, public OdVariant {
public:
  // A new empty variant with reference count 1.
  static OdRxVariantPtr createObject();
  // The object as a variant (null when it is not one).
  static OdRxVariantPtr cast(const OdRxObject* object);

  OdRxVariant& operator=(const OdVariant& other) {
    assign(other);
    return *this;
  }
};
