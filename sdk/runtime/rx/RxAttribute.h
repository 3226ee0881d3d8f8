// Attributes of members and class descriptors: small runtime objects that
// describe them for tools and user interfaces. The display-as attribute turns
// a reference value into the text of a property of the referred object; the
// hierarchy-level attribute reports a level name.
#pragma once

#include "sdk/runtime/base/OdArray.h"
#include "sdk/runtime/base/OdString.h"
#include "sdk/runtime/base/RxObject.h"
#include "sdk/runtime/rx/RxValue.h"

class OdRxAttribute : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdRxAttribute);
};

class OdRxResourceLoader : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdRxResourceLoader);
};

#define DV_RX_ATTRIBUTE_CLASS(ClassName, ParentClass, Fields) \
  class ClassName : public ParentClass {                      \
  public:                                                     \
    DV_RX_DECLARE_CLASS(ClassName);                           \
    Fields                                                    \
  };                                                          \
  typedef OdSmartPtr<ClassName> ClassName##Ptr

DV_RX_ATTRIBUTE_CLASS(OdRxLocalizedNameAttribute, OdRxAttribute, OdUInt32 m_id = 0; OdUInt32 m_source = 0;);
DV_RX_ATTRIBUTE_CLASS(OdRxAlternateLocalizedNameAttribute, OdRxLocalizedNameAttribute, );
DV_RX_ATTRIBUTE_CLASS(OdRxUiPlacementAttribute, OdRxAttribute, OdString m_category; OdUInt32 m_weight = 0;);
DV_RX_ATTRIBUTE_CLASS(OdRxLMVAttribute, OdRxAttribute, OdUInt32 m_value = 0;);
DV_RX_ATTRIBUTE_CLASS(OdRxDescriptionAttribute, OdRxAttribute, OdString m_description; OdUInt32 m_id = 0;
                      OdUInt32 m_source = 0;);
DV_RX_ATTRIBUTE_CLASS(OdRxRefersToAttribute, OdRxAttribute, OdString m_path;);
DV_RX_ATTRIBUTE_CLASS(OdRxCOMAttribute, OdRxAttribute, OdString m_name;);
DV_RX_ATTRIBUTE_CLASS(OdRxFilePathAttribute, OdRxAttribute, OdUInt32 m_value = 0;);
DV_RX_ATTRIBUTE_CLASS(OdRxFlagsAttribute, OdRxAttribute, OdUInt32 m_flags = 0;);
DV_RX_ATTRIBUTE_CLASS(OdRxUnitTypeAttribute, OdRxAttribute, OdUInt32 m_unitType = 0;);
DV_RX_ATTRIBUTE_CLASS(OdRxUseDialogForReferredCollectionAttribute, OdRxAttribute, OdUInt32 m_value = 0;);
DV_RX_ATTRIBUTE_CLASS(OdRxUiCascadingContextMenuAttribute, OdRxAttribute, OdUInt32 m_value = 0;);
DV_RX_ATTRIBUTE_CLASS(OdRxCumulativeAttribute, OdRxAttribute, OdString m_type;);
DV_RX_ATTRIBUTE_CLASS(OdRxAffinityAttribute, OdRxAttribute, OdString m_name;);
DV_RX_ATTRIBUTE_CLASS(OdRxTypePromotionAttribute, OdRxAttribute, OdString m_properties;);
DV_RX_ATTRIBUTE_CLASS(OdRxUnionTypeAttribute, OdRxAttribute, OdString m_typeNames;);
DV_RX_ATTRIBUTE_CLASS(OdRxDefaultValueAttribute, OdRxAttribute, OdRxValue m_value;);
DV_RX_ATTRIBUTE_CLASS(OdRxDynamicAttribute, OdRxAttribute, OdString m_name; OdRxValue m_value;);
DV_RX_ATTRIBUTE_CLASS(OdRxDynamicCollectionAttribute, OdRxAttribute, OdArray<OdRxObjectPtr> m_items;);

#undef DV_RX_ATTRIBUTE_CLASS

class OdRxHierarchyLevelAttribute : public OdRxAttribute {
public:
  DV_RX_DECLARE_CLASS(OdRxHierarchyLevelAttribute);
  explicit OdRxHierarchyLevelAttribute(const OdString& levelName = OdString()) : m_levelName(levelName) {}
  // A copy of the level name (the second argument is not used).
  virtual OdString& levelName(OdString& name, const OdRxValue* value = nullptr) const;

protected:
  OdString m_levelName;
};
typedef OdSmartPtr<OdRxHierarchyLevelAttribute> OdRxHierarchyLevelAttributePtr;

class OdRxDisplayAsAttribute : public OdRxAttribute {
public:
  DV_RX_DECLARE_CLASS(OdRxDisplayAsAttribute);
  explicit OdRxDisplayAsAttribute(const OdString& propertyName = OdString()) : m_propertyName(propertyName) {}
  // The text of the named property of the object the value refers to (or
  // holds); empty when any piece is missing. A member of that name that is
  // not a property throws OdError_NotThatKindOfClass.
  virtual OdString& getDisplayValue(OdString& text, const OdRxValue& value, bool useFacets = false) const;

protected:
  OdString m_propertyName;
};
typedef OdSmartPtr<OdRxDisplayAsAttribute> OdRxDisplayAsAttributePtr;

// Registration of the attribute classes (after the value-type classes), and
// their removal followed by OdRxValueType and OdRxAttribute.
void odrxInitAttributeClasses();
void odrxUninitAttributeClasses();
