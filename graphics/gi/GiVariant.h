// Typed value of the graphics interface: nothing, a boolean, an integer, a
// double, an entity colour, a string or a table of named sub-values. Visual
// styles keep their properties in it; materials keep the definitions of
// generic textures in it.
#pragma once

#include "sdk/runtime/base/CmColorBase.h"
#include "sdk/runtime/base/OdArray.h"
#include "sdk/runtime/base/OdVariant.h"
#include "sdk/runtime/rx/RxClass.h"
#include "sdk/runtime/base/RxObject.h"

class OdGiVariant;
typedef OdSmartPtr<OdGiVariant> OdGiVariantPtr;

// The colour of a colour variant (true-colour black when new).
class OdGiVariantColorContainer : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdGiVariantColorContainer);
  OdCmEntityColor m_entityColor;
};
typedef OdSmartPtr<OdGiVariantColorContainer> OdGiVariantColorContainerPtr;

// One named element of a table variant.
struct OdGiVariantTableElem {
  OdString m_name;
  OdGiVariantPtr m_value;
};

// The elements of a table variant, in insertion order.
class OdGiVariantTableContainer : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdGiVariantTableContainer);
  OdArray<OdGiVariantTableElem> m_elements;
};
typedef OdSmartPtr<OdGiVariantTableContainer> OdGiVariantTableContainerPtr;

class OdGiVariant : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdGiVariant);

  // Type numbers; a new value has kUndefined.
  enum VariantType { kUndefined = 0, kBoolean = 1, kInt = 2, kDouble = 3, kColor = 4, kString = 5, kTable = 6 };

  OdGiVariant() = default;
  OdGiVariant(const OdGiVariant& other) : OdRxObject() { copyValue(other); }

  // New variants made through the registered class (eNotInitializedYet when
  // the class is not registered), set from a value.
  static OdGiVariantPtr createObject(const OdGiVariant& value);
  static OdGiVariantPtr createObject(const OdCmEntityColor& value);
  static OdGiVariantPtr createObject(const OdString& value);
  static OdGiVariantPtr createObject(OdInt32 value);
  static OdGiVariantPtr createObject(double value);
  static OdGiVariantPtr createObject(bool value);

  VariantType type() const { return VariantType(m_type); }

  // Typed setters and getters; a getter of another type throws
  // OdError_InvalidVariantType.
  void set(bool value);
  void set(OdInt32 value);
  void set(double value);
  // Stores the colour in a new colour container of its own.
  void set(const OdCmEntityColor& value);
  void set(const OdString& value);
  bool asBoolean() const;
  OdInt32 asInt() const;
  double asDouble() const;
  // The colour inside the container: changing it changes the variant.
  const OdCmEntityColor& asColor() const;
  OdCmEntityColor& asColor();
  OdString asString() const;

  // Table access; the readers throw OdError_InvalidVariantType for a variant
  // that is not a table. setElem turns any other variant into an empty table
  // first; an element of that name (matched exactly) receives a copy of the
  // value, else a new element is appended.
  int getElemCount() const;
  OdGiVariantPtr getElem(const OdString& name) const;
  OdGiVariantPtr getElemAt(int index, OdString& name) const;
  void setElem(const OdString& name, const OdGiVariant& value);

  // Same kind and equal values; tables match element by element by name,
  // in any order.
  bool isEqualTo(const OdRxObject* other) const override;
  // Takes the value of another OdGiVariant: eNullObjectPointer for null,
  // eWrongObjectType for an object of another class.
  void copyContentsFrom(const OdRxObject* other) override;

  // The copy rule: colours and tables are copied deeply (containers are
  // never shared); an empty source table gives an undefined variant.
  OdGiVariant& operator=(const OdGiVariant& other);
  bool operator==(const OdGiVariant& other) const;
  bool operator!=(const OdGiVariant& other) const { return !(*this == other); }

private:
  void copyValue(const OdGiVariant& other);
  OdGiVariantTableContainer* table() const;
  void clear();

  OdInt32 m_type = kUndefined;
  OdVariant m_value;
};

// A new OdGiVariant (made through its class) holding a copy of the value.
OdGiVariantPtr odGiVariantCreateCopy(const OdGiVariant* variant);
