// Members of the runtime's property system: named, described parts of a
// class's interface (properties, collection properties, methods, enumeration
// tags, categories), owned by a class descriptor or a category, and the
// member collections that class descriptors build on first use.
#pragma once

#include <memory>

#include "sdk/runtime/base/OdArray.h"
#include "sdk/runtime/base/OdResult.h"
#include "sdk/runtime/rx/RxClass.h"
#include "sdk/runtime/base/RxObject.h"
#include "sdk/runtime/rx/RxValue.h"

class OdRxMember;
typedef OdSmartPtr<OdRxMember> OdRxMemberPtr;
typedef OdArray<OdRxMemberPtr> OdRxMemberPtrArray;

// The private record every member holds.
struct OdRxMemberImpl {
  OdString name;
  OdRxAttributeCollection attributes;
  OdRxObjectPtr type;  // null in every member of this system
  OdRxObject* owner = nullptr;
  OdRxMemberPtrArray* children = nullptr;

  OdRxMemberImpl() = default;
  ~OdRxMemberImpl() { delete children; }
  OdRxMemberImpl(const OdRxMemberImpl&) = delete;
  OdRxMemberImpl& operator=(const OdRxMemberImpl&) = delete;
};

class OdRxMember : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdRxMember);

  const OdString& name() const { return m_impl.name; }
  void setName(const OdString& name) { m_impl.name = name; }
  // The class descriptor or category that holds the member.
  OdRxObject* owner() const { return m_impl.owner; }
  void setOwner(OdRxObject* owner) { m_impl.owner = owner; }
  const OdRxAttributeCollection& attributes() const { return m_impl.attributes; }
  OdRxAttributeCollection& attributes() { return m_impl.attributes; }
  const OdRxObject* type() const { return m_impl.type.get(); }

  // The child array, built once from collectChildren or, failing that,
  // childrenArray.
  const OdRxMemberPtrArray* children() const;

  virtual OdString memberText() const { return OdString(); }
  // Fills the children; the default answers eNotApplicable.
  virtual OdResult collectChildren(OdRxMemberPtrArray& children) const;
  // A ready-made child array; the default answers eNotApplicable.
  virtual OdResult childrenArray(const OdRxMemberPtrArray*& children) const;

protected:
  mutable OdRxMemberImpl m_impl;
};

// An enumeration tag: a member with a value (void when new).
class OdRxEnumTag : public OdRxMember {
public:
  DV_RX_DECLARE_CLASS(OdRxEnumTag);

  const OdRxValue& value() const { return m_value; }
  void setValue(const OdRxValue& value) { m_value = value; }
  virtual OdString enumTagText() const { return OdString(); }

private:
  OdRxValue m_value;
};
typedef OdSmartPtr<OdRxEnumTag> OdRxEnumTagPtr;

// Descriptor-only classes of the member family.
#define DV_RX_MEMBER_INTERFACE(ClassName, ParentClass) \
  class ClassName : public ParentClass {               \
  public:                                              \
    DV_RX_DECLARE_CLASS(ClassName);                    \
  }

DV_RX_MEMBER_INTERFACE(OdRxMemberOverrule, OdRxObject);
DV_RX_MEMBER_INTERFACE(OdRxMethod, OdRxMember);
DV_RX_MEMBER_INTERFACE(OdRxPropertyBase, OdRxMember);
DV_RX_MEMBER_INTERFACE(OdRxPropertyOverrule, OdRxMemberOverrule);
DV_RX_MEMBER_INTERFACE(OdRxValueIterator, OdRxObject);
DV_RX_MEMBER_INTERFACE(OdRxCollectionPropertyOverrule, OdRxMemberOverrule);

class OdRxProperty : public OdRxPropertyBase {
public:
  DV_RX_DECLARE_CLASS(OdRxProperty);
  // The property's value on an object; the default answers eNotImplementedYet.
  virtual OdResult getValue(const OdRxObject* object, OdRxValue& value) const;
};
typedef OdSmartPtr<OdRxProperty> OdRxPropertyPtr;

DV_RX_MEMBER_INTERFACE(OdRxCollectionProperty, OdRxPropertyBase);
DV_RX_MEMBER_INTERFACE(OdRxIndexedProperty, OdRxCollectionProperty);
DV_RX_MEMBER_INTERFACE(OdRxDictionaryProperty, OdRxCollectionProperty);

#undef DV_RX_MEMBER_INTERFACE

// A category: a member whose children are the members filed under it.
class OdRxCategory : public OdRxMember {
public:
  DV_RX_DECLARE_CLASS(OdRxCategory);
  // Files a member under the category (it becomes the member's owner).
  void addChild(OdRxMember* member);
  // Removes the first entry of the member: eOk, or eKeyNotFound.
  OdResult removeChild(OdRxMember* member);
};
typedef OdSmartPtr<OdRxCategory> OdRxCategoryPtr;

typedef OdArray<OdRxClassPtr> OdRxClassPtrArray;
class OdRxMemberIterator;
class OdRxMemberIteratorState;
typedef std::shared_ptr<OdRxMemberIterator> OdRxMemberIteratorPtr;

// How a search over facet classes is carried out. The default context
// walks each facet class and its parents, members in collection order, the
// first member of a name winning.
class OdRxMemberQueryContext : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdRxMemberQueryContext);
  virtual OdRxMemberPtr findMember(const OdRxClassPtrArray& facets, const OdChar* name) const;
  virtual OdRxMemberIteratorPtr collectMembers(const OdRxClassPtrArray& facets) const;
  virtual void visitMember(OdRxMemberIteratorState& state, OdRxMember* member) const;
};

// The promoting context also treats the children of a member as members.
class OdRxPromotingQueryContext : public OdRxMemberQueryContext {
public:
  DV_RX_DECLARE_CLASS(OdRxPromotingQueryContext);
  OdRxMemberPtr findMember(const OdRxClassPtrArray& facets, const OdChar* name) const override;
  void visitMember(OdRxMemberIteratorState& state, OdRxMember* member) const override;
};

// Adds facet classes to the search for an object.
class OdRxFacetProvider : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdRxFacetProvider);
  virtual void getFacets(const OdRxObject* object, const OdRxMemberQueryContext* context,
                         OdRxClassPtrArray& facets) = 0;
};

// The members of a class.
class OdRxMemberCollection {
public:
  virtual ~OdRxMemberCollection() = default;
  virtual int count() const = 0;
  // The member at the index, without a reference; OdError_InvalidIndex out of
  // range (negative included).
  virtual OdRxMember* getAt(int index) const = 0;
};

class OdRxMemberCollectionImpl : public OdRxMemberCollection {
public:
  int count() const override { return int(m_members.size()); }
  OdRxMember* getAt(int index) const override;
  void add(OdRxMember* member);
  void remove(OdRxMember* member);

private:
  OdRxMemberPtrArray m_members;
};

// Handed to a class's member-collection callback: the collection being built
// and the owner class.
class OdRxMemberCollectionBuilder {
public:
  OdRxMemberCollectionBuilder(OdRxMemberCollectionImpl& collection, OdRxClass* owner)
      : m_collection(collection), m_owner(owner) {}
  // Adds a member and makes the owner class its owner.
  void add(OdRxMember* member);
  OdRxClass* owner() const { return m_owner; }

private:
  OdRxMemberCollectionImpl& m_collection;
  OdRxClass* m_owner;
};

// Registers the value-type, member and property classes and installs the
// member-collection building of class descriptors; the uninit function
// destroys the shared empty value and the value types and unregisters them.
// Registering twice throws eExtendedError at the first class; unregistering
// an unregistered class throws eNotInitializedYet.
void odrxInitMemberClasses();
void odrxUninitMemberClasses();
