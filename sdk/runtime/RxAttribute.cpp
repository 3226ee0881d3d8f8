#include "RxAttribute.h"

#include "OdError.h"
#include "RxMember.h"
#include "RxMemberQueryEngine.h"

ODRX_NO_CONS_DEFINE_MEMBERS(OdRxAttribute, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdRxResourceLoader, OdRxObject)
ODRX_CONS_DEFINE_MEMBERS(OdRxLocalizedNameAttribute, OdRxAttribute, ODRX_NEW_RXOBJECT_IMPL)
ODRX_CONS_DEFINE_MEMBERS(OdRxAlternateLocalizedNameAttribute, OdRxLocalizedNameAttribute, ODRX_NEW_RXOBJECT_IMPL)
ODRX_CONS_DEFINE_MEMBERS(OdRxUiPlacementAttribute, OdRxAttribute, ODRX_NEW_RXOBJECT_IMPL)
ODRX_CONS_DEFINE_MEMBERS(OdRxLMVAttribute, OdRxAttribute, ODRX_NEW_RXOBJECT_IMPL)
ODRX_CONS_DEFINE_MEMBERS(OdRxDescriptionAttribute, OdRxAttribute, ODRX_NEW_RXOBJECT_IMPL)
ODRX_CONS_DEFINE_MEMBERS(OdRxRefersToAttribute, OdRxAttribute, ODRX_NEW_RXOBJECT_IMPL)
ODRX_CONS_DEFINE_MEMBERS(OdRxCOMAttribute, OdRxAttribute, ODRX_NEW_RXOBJECT_IMPL)
ODRX_CONS_DEFINE_MEMBERS(OdRxFilePathAttribute, OdRxAttribute, ODRX_NEW_RXOBJECT_IMPL)
ODRX_CONS_DEFINE_MEMBERS(OdRxFlagsAttribute, OdRxAttribute, ODRX_NEW_RXOBJECT_IMPL)
ODRX_CONS_DEFINE_MEMBERS(OdRxUnitTypeAttribute, OdRxAttribute, ODRX_NEW_RXOBJECT_IMPL)
ODRX_CONS_DEFINE_MEMBERS(OdRxUseDialogForReferredCollectionAttribute, OdRxAttribute, ODRX_NEW_RXOBJECT_IMPL)
ODRX_CONS_DEFINE_MEMBERS(OdRxUiCascadingContextMenuAttribute, OdRxAttribute, ODRX_NEW_RXOBJECT_IMPL)
ODRX_CONS_DEFINE_MEMBERS(OdRxCumulativeAttribute, OdRxAttribute, ODRX_NEW_RXOBJECT_IMPL)
ODRX_CONS_DEFINE_MEMBERS(OdRxAffinityAttribute, OdRxAttribute, ODRX_NEW_RXOBJECT_IMPL)
ODRX_CONS_DEFINE_MEMBERS(OdRxTypePromotionAttribute, OdRxAttribute, ODRX_NEW_RXOBJECT_IMPL)
ODRX_CONS_DEFINE_MEMBERS(OdRxUnionTypeAttribute, OdRxAttribute, ODRX_NEW_RXOBJECT_IMPL)
ODRX_CONS_DEFINE_MEMBERS(OdRxDefaultValueAttribute, OdRxAttribute, ODRX_NEW_RXOBJECT_IMPL)
ODRX_CONS_DEFINE_MEMBERS(OdRxHierarchyLevelAttribute, OdRxAttribute, ODRX_NEW_RXOBJECT_IMPL)
ODRX_CONS_DEFINE_MEMBERS(OdRxDisplayAsAttribute, OdRxAttribute, ODRX_NEW_RXOBJECT_IMPL)
ODRX_CONS_DEFINE_MEMBERS(OdRxDynamicAttribute, OdRxAttribute, ODRX_NEW_RXOBJECT_IMPL)
ODRX_CONS_DEFINE_MEMBERS(OdRxDynamicCollectionAttribute, OdRxAttribute, ODRX_NEW_RXOBJECT_IMPL)

OdString& OdRxHierarchyLevelAttribute::levelName(OdString& name, const OdRxValue*) const
{
  name = m_levelName;
  return name;
}

OdString& OdRxDisplayAsAttribute::getDisplayValue(OdString& text, const OdRxValue& value, bool useFacets) const
{
  text = OdString();
  const OdString propertyName = m_propertyName;
  if (propertyName.isEmpty())
    return text;
  OdRxObjectPtr object;
  const OdRxValueType& type = value.type();
  if (const IOdRxReferenceType* reference = type.reference())
    object = reference->dereference(value, 0);
  else if (const IOdRxObjectValue* holder = type.objectValue())
    object = OdRxObjectPtr(holder->getObject(value));
  if (object.isNull())
    return text;
  OdRxMemberPtr member = OdRxMemberQueryEngine::instance()->find(object.get(), propertyName.c_str(), nullptr,
                                                                 useFacets);
  if (member.isNull())
    return text;
  OdRxProperty* property = dynamic_cast<OdRxProperty*>(member.get());
  if (!property)
    throw OdError_NotThatKindOfClass(member->isA(), OdRxProperty::desc());
  OdRxValue result;
  property->getValue(object.get(), result);
  text = result.toString(0);
  return text;
}

void odrxInitAttributeClasses()
{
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

void odrxUninitAttributeClasses()
{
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
