#include "sdk/runtime/rx/RxMember.h"

#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/rx/RxAttribute.h"

DV_RX_DEFINE_ABSTRACT_CLASS(OdRxMember, OdRxObject)
DV_RX_DEFINE_CLASS(OdRxEnumTag, OdRxMember, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_ABSTRACT_CLASS(OdRxMemberQueryContext, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdRxFacetProvider, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdRxMemberOverrule, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdRxMethod, OdRxMember)
DV_RX_DEFINE_ABSTRACT_CLASS(OdRxPropertyBase, OdRxMember)
DV_RX_DEFINE_ABSTRACT_CLASS(OdRxProperty, OdRxPropertyBase)
DV_RX_DEFINE_ABSTRACT_CLASS(OdRxPropertyOverrule, OdRxMemberOverrule)
DV_RX_DEFINE_ABSTRACT_CLASS(OdRxPromotingQueryContext, OdRxMemberQueryContext)
DV_RX_DEFINE_ABSTRACT_CLASS(OdRxValueIterator, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdRxCollectionProperty, OdRxPropertyBase)
DV_RX_DEFINE_ABSTRACT_CLASS(OdRxCollectionPropertyOverrule, OdRxMemberOverrule)
DV_RX_DEFINE_ABSTRACT_CLASS(OdRxIndexedProperty, OdRxCollectionProperty)
DV_RX_DEFINE_ABSTRACT_CLASS(OdRxDictionaryProperty, OdRxCollectionProperty)
DV_RX_DEFINE_CLASS(OdRxCategory, OdRxMember, DV_RX_NEW_OBJECT)

void OdRxCategory::addChild(OdRxMember* member) {
  if (!member) throw OdError(eNullObjectPointer);
  member->setOwner(this);
  if (!m_impl.children) m_impl.children = new OdRxMemberPtrArray();
  m_impl.children->push_back(OdRxMemberPtr(member));
}

OdResult OdRxCategory::removeChild(OdRxMember* member) {
  OdRxMemberPtr hold(member);
  if (!m_impl.children) return eKeyNotFound;
  for (unsigned i = 0; i < m_impl.children->size(); ++i) {
    if ((*m_impl.children)[i].get() == member) {
      m_impl.children->removeAt(i);
      return eOk;
    }
  }
  return eKeyNotFound;
}

const OdRxMemberPtrArray* OdRxMember::children() const {
  if (m_impl.children) return m_impl.children;
  m_impl.children = new OdRxMemberPtrArray();
  if (collectChildren(*m_impl.children) == eOk) return m_impl.children;
  const OdRxMemberPtrArray* ready = nullptr;
  if (childrenArray(ready) == eOk && ready) {
    for (unsigned i = 0; i < ready->size(); ++i) m_impl.children->push_back((*ready)[i]);
  }
  return m_impl.children;
}

OdResult OdRxMember::collectChildren(OdRxMemberPtrArray&) const {
  return eNotApplicable;
}

OdResult OdRxMember::childrenArray(const OdRxMemberPtrArray*&) const {
  return eNotApplicable;
}

OdResult OdRxProperty::getValue(const OdRxObject*, OdRxValue&) const {
  return eNotImplementedYet;
}

OdRxMember* OdRxMemberCollectionImpl::getAt(int index) const {
  if (unsigned(index) >= m_members.size()) throw OdError_InvalidIndex();
  return m_members[unsigned(index)].get();
}

void OdRxMemberCollectionImpl::add(OdRxMember* member) {
  m_members.push_back(OdRxMemberPtr(member));
}

void OdRxMemberCollectionImpl::remove(OdRxMember* member) {
  for (unsigned i = 0; i < m_members.size(); ++i) {
    if (m_members[i].get() == member) {
      m_members.removeAt(i);
      return;
    }
  }
}

void OdRxMemberCollectionBuilder::add(OdRxMember* member) {
  if (!member) throw OdError(eNullObjectPointer);
  member->setOwner(m_owner);
  m_collection.add(member);
}

namespace {
OdRxMemberCollection* buildCollection(OdRxClass* classObj, OdRxMemberCollectionConstructorPtr constructor, void* data) {
  auto* collection = new OdRxMemberCollectionImpl();
  if (constructor) {
    OdRxMemberCollectionBuilder builder(*collection, classObj);
    try {
      constructor(builder, data);
    } catch (...) {
      delete collection;
      throw;
    }
  }
  return collection;
}

int countCollection(const OdRxMemberCollection* collection) {
  return collection->count();
}

void removeFromCollection(OdRxMemberCollection* collection, OdRxMember* member) {
  static_cast<OdRxMemberCollectionImpl*>(collection)->remove(member);
}

void destroyCollection(OdRxMemberCollection* collection) {
  delete collection;
}

const OdRxMemberCollectionHooks kMemberHooks = {buildCollection, countCollection, removeFromCollection,
                                                destroyCollection};
}  // namespace

void odrxInitMemberClasses() {
  odrxInitValueTypeClasses();
  odrxInitAttributeClasses();
  OdRxMember::rxInit();
  OdRxEnumTag::rxInit();
  OdRxMemberQueryContext::rxInit();
  OdRxFacetProvider::rxInit();
  OdRxMemberOverrule::rxInit();
  OdRxMethod::rxInit();
  OdRxPropertyBase::rxInit();
  OdRxProperty::rxInit();
  OdRxPropertyOverrule::rxInit();
  OdRxPromotingQueryContext::rxInit();
  OdRxValueIterator::rxInit();
  OdRxCollectionProperty::rxInit();
  OdRxCollectionPropertyOverrule::rxInit();
  OdRxIndexedProperty::rxInit();
  OdRxDictionaryProperty::rxInit();
  OdRxCategory::rxInit();
  odrxSetMemberCollectionHooks(&kMemberHooks);
}

void odrxUninitMemberClasses() {
  odrxDestroyValueTypes();
  OdRxCategory::rxUninit();
  odrxUninitBoxedValueClasses();
  odrxUninitAttributeClasses();
  OdRxMember::rxUninit();
  OdRxEnumTag::rxUninit();
  OdRxMemberQueryContext::rxUninit();
  OdRxFacetProvider::rxUninit();
  OdRxMemberOverrule::rxUninit();
  OdRxMethod::rxUninit();
  OdRxPropertyBase::rxUninit();
  OdRxProperty::rxUninit();
  OdRxPropertyOverrule::rxUninit();
  OdRxPromotingQueryContext::rxUninit();
  OdRxValueIterator::rxUninit();
  OdRxCollectionProperty::rxUninit();
  OdRxCollectionPropertyOverrule::rxUninit();
  OdRxIndexedProperty::rxUninit();
  OdRxDictionaryProperty::rxUninit();
}
