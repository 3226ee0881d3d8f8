#include "sdk/runtime/rx/RxAttribute.h"

#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/rx/RxMember.h"
#include "sdk/runtime/rx/RxMemberQueryEngine.h"

DV_RX_DEFINE_ABSTRACT_CLASS(OdRxAttribute, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdRxResourceLoader, OdRxObject)
DV_RX_DEFINE_CLASS(OdRxLocalizedNameAttribute, OdRxAttribute, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_CLASS(OdRxAlternateLocalizedNameAttribute, OdRxLocalizedNameAttribute, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_CLASS(OdRxUiPlacementAttribute, OdRxAttribute, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_CLASS(OdRxLMVAttribute, OdRxAttribute, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_CLASS(OdRxDescriptionAttribute, OdRxAttribute, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_CLASS(OdRxRefersToAttribute, OdRxAttribute, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_CLASS(OdRxCOMAttribute, OdRxAttribute, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_CLASS(OdRxFilePathAttribute, OdRxAttribute, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_CLASS(OdRxFlagsAttribute, OdRxAttribute, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_CLASS(OdRxUnitTypeAttribute, OdRxAttribute, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_CLASS(OdRxUseDialogForReferredCollectionAttribute, OdRxAttribute, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_CLASS(OdRxUiCascadingContextMenuAttribute, OdRxAttribute, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_CLASS(OdRxCumulativeAttribute, OdRxAttribute, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_CLASS(OdRxAffinityAttribute, OdRxAttribute, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_CLASS(OdRxTypePromotionAttribute, OdRxAttribute, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_CLASS(OdRxUnionTypeAttribute, OdRxAttribute, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_CLASS(OdRxDefaultValueAttribute, OdRxAttribute, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_CLASS(OdRxHierarchyLevelAttribute, OdRxAttribute, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_CLASS(OdRxDisplayAsAttribute, OdRxAttribute, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_CLASS(OdRxDynamicAttribute, OdRxAttribute, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_CLASS(OdRxDynamicCollectionAttribute, OdRxAttribute, DV_RX_NEW_OBJECT)

OdString& OdRxHierarchyLevelAttribute::levelName(OdString& name, const OdRxValue*) const {
  name = m_levelName;
  return name;
}

OdString& OdRxDisplayAsAttribute::getDisplayValue(OdString& text, const OdRxValue& value, bool useFacets) const {
  text = OdString();
  const OdString propertyName = m_propertyName;
  if (propertyName.isEmpty()) return text;
  OdRxObjectPtr object;
  const OdRxValueType& type = value.type();
  if (const IOdRxReferenceType* reference = type.reference())
    object = reference->dereference(value, 0);
  else if (const IOdRxObjectValue* holder = type.objectValue())
    object = OdRxObjectPtr(holder->getObject(value));
  if (object.isNull()) return text;
  OdRxMemberPtr member =
      OdRxMemberQueryEngine::instance()->find(object.get(), propertyName.c_str(), nullptr, useFacets);
  if (member.isNull()) return text;
  OdRxProperty* property = dynamic_cast<OdRxProperty*>(member.get());
  if (!property) throw OdError_NotThatKindOfClass(member->isA(), OdRxProperty::desc());
  OdRxValue result;
  property->getValue(object.get(), result);
  text = result.toString(0);
  return text;
}

void odrxInitAttributeClasses() {
  OdRxAttribute::rxInit();
  OdRxResourceLoader::rxInit();
  OdRxLocalizedNameAttribute::rxInit();
  OdRxAlternateLocalizedNameAttribute::rxInit();
  OdRxUiPlacementAttribute::rxInit();
  OdRxLMVAttribute::rxInit();
  OdRxDescriptionAttribute::rxInit();
  OdRxRefersToAttribute::rxInit();
  OdRxCOMAttribute::rxInit();
  OdRxFilePathAttribute::rxInit();
  OdRxFlagsAttribute::rxInit();
  OdRxUnitTypeAttribute::rxInit();
  OdRxUseDialogForReferredCollectionAttribute::rxInit();
  OdRxUiCascadingContextMenuAttribute::rxInit();
  OdRxCumulativeAttribute::rxInit();
  OdRxAffinityAttribute::rxInit();
  OdRxTypePromotionAttribute::rxInit();
  OdRxUnionTypeAttribute::rxInit();
  OdRxDefaultValueAttribute::rxInit();
  OdRxHierarchyLevelAttribute::rxInit();
  OdRxDisplayAsAttribute::rxInit();
  OdRxDynamicAttribute::rxInit();
  OdRxDynamicCollectionAttribute::rxInit();
}

void odrxUninitAttributeClasses() {
  OdRxResourceLoader::rxUninit();
  OdRxLocalizedNameAttribute::rxUninit();
  OdRxAlternateLocalizedNameAttribute::rxUninit();
  OdRxUiPlacementAttribute::rxUninit();
  OdRxLMVAttribute::rxUninit();
  OdRxDescriptionAttribute::rxUninit();
  OdRxRefersToAttribute::rxUninit();
  OdRxCOMAttribute::rxUninit();
  OdRxFilePathAttribute::rxUninit();
  OdRxFlagsAttribute::rxUninit();
  OdRxUnitTypeAttribute::rxUninit();
  OdRxUseDialogForReferredCollectionAttribute::rxUninit();
  OdRxUiCascadingContextMenuAttribute::rxUninit();
  OdRxCumulativeAttribute::rxUninit();
  OdRxAffinityAttribute::rxUninit();
  OdRxUnionTypeAttribute::rxUninit();
  OdRxTypePromotionAttribute::rxUninit();
  OdRxDefaultValueAttribute::rxUninit();
  OdRxHierarchyLevelAttribute::rxUninit();
  OdRxDisplayAsAttribute::rxUninit();
  OdRxDynamicAttribute::rxUninit();
  OdRxDynamicCollectionAttribute::rxUninit();
  odrxUninitValueTypeClass();
  OdRxAttribute::rxUninit();
}
