#include "sdk/runtime/rx/RxVariant.h"

OdRxVariantPtr OdRxVariant::createObject() {
  return OdRxObjectImpl<OdRxVariant>::createObject();
}

OdRxVariantPtr OdRxVariant::cast(const OdRxObject* object) {
  return OdRxVariantPtr(dynamic_cast<const OdRxVariant*>(object));
}
