// Members of the runtime's property system: named, described parts of a
// class's interface (properties, collection properties, methods, enumeration
// tags, categories), owned by a class descriptor or a category, and the
// member collections that class descriptors build on first use.
#ifndef OD_RX_MEMBER_H_INCLUDED
#define OD_RX_MEMBER_H_INCLUDED

#include "OdArray.h"
#include "OdResult.h"
#include "RxClass.h"
#include "RxObject.h"
#include "RxValue.h"

class OdRxMember;
typedef OdSmartPtr<OdRxMember> OdRxMemberPtr;
typedef OdArray<OdRxMemberPtr> OdRxMemberPtrArray;

// The private record every member holds.
struct OdRxMemberImpl
{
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

class OdRxMember : public OdRxObject
{
public:
  ODRX_DECLARE_MEMBERS(OdRxMember);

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
class OdRxEnumTag : public OdRxMember
{
public:
  ODRX_DECLARE_MEMBERS(OdRxEnumTag);

  const OdRxValue& value() const { return m_value; }
  void setValue(const OdRxValue& value) { m_value = value; }
  virtual OdString enumTagText() const { return OdString(); }

private:
  OdRxValue m_value;
};
typedef OdSmartPtr<OdRxEnumTag> OdRxEnumTagPtr;

// Descriptor-only classes of the member family.
#define ODRX_MEMBER_INTERFACE(ClassName, ParentClass) \
  class ClassName : public ParentClass                \
  {                                                   \
  public:                                             \
    ODRX_DECLARE_MEMBERS(ClassName);                  \
  }

ODRX_MEMBER_INTERFACE(OdRxMemberQueryContext, OdRxObject);
ODRX_MEMBER_INTERFACE(OdRxFacetProvider, OdRxObject);
ODRX_MEMBER_INTERFACE(OdRxMemberOverrule, OdRxObject);
ODRX_MEMBER_INTERFACE(OdRxMethod, OdRxMember);
ODRX_MEMBER_INTERFACE(OdRxPropertyBase, OdRxMember);
ODRX_MEMBER_INTERFACE(OdRxPropertyOverrule, OdRxMemberOverrule);
ODRX_MEMBER_INTERFACE(OdRxPromotingQueryContext, OdRxMemberQueryContext);
ODRX_MEMBER_INTERFACE(OdRxValueIterator, OdRxObject);
ODRX_MEMBER_INTERFACE(OdRxCollectionPropertyOverrule, OdRxMemberOverrule);

class OdRxProperty : public OdRxPropertyBase
{
public:
  ODRX_DECLARE_MEMBERS(OdRxProperty);
  // The property's value on an object; the default answers eNotImplementedYet.
  virtual OdResult getValue(const OdRxObject* object, OdRxValue& value) const;
};
typedef OdSmartPtr<OdRxProperty> OdRxPropertyPtr;

ODRX_MEMBER_INTERFACE(OdRxCollectionProperty, OdRxPropertyBase);
ODRX_MEMBER_INTERFACE(OdRxIndexedProperty, OdRxCollectionProperty);
ODRX_MEMBER_INTERFACE(OdRxDictionaryProperty, OdRxCollectionProperty);

#undef ODRX_MEMBER_INTERFACE

// The members of a class.
class OdRxMemberCollection
{
public:
  virtual ~OdRxMemberCollection() = default;
  virtual int count() const = 0;
  // The member at the index, without a reference; OdError_InvalidIndex out of
  // range (negative included).
  virtual OdRxMember* getAt(int index) const = 0;
};

class OdRxMemberCollectionImpl : public OdRxMemberCollection
{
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
class OdRxMemberCollectionBuilder
{
public:
  OdRxMemberCollectionBuilder(OdRxMemberCollectionImpl& collection, OdRxClass* owner)
    : m_collection(collection), m_owner(owner)
  {
  }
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

#endif  // OD_RX_MEMBER_H_INCLUDED
