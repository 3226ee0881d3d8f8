// Value object of the graphics interface: a type number and a variant payload.
// Materials keep the definitions of generic textures in it.
#ifndef GIVARIANT_H_INCLUDED
#define GIVARIANT_H_INCLUDED

#include "CmColorBase.h"
#include "OdVariant.h"
#include "RxClass.h"
#include "RxObject.h"

class OdGiVariant;
typedef OdSmartPtr<OdGiVariant> OdGiVariantPtr;

class OdGiVariant : public OdRxObject
{
public:
  ODRX_DECLARE_MEMBERS(OdGiVariant);

  // Type numbers; a new value has kUndefined.
  enum VariantType
  {
    kUndefined = 0,
    kBoolean = 1,
    kInt = 2,
    kDouble = 3,
    kColor = 4,
    kString = 5
  };

  OdGiVariant() = default;

  VariantType type() const { return VariantType(m_type); }

  // Typed setters and getters; a getter of another type throws
  // OdError_InvalidVariantType.
  void set(bool value);
  void set(OdInt32 value);
  void set(double value);
  void set(const OdCmEntityColor& value);
  void set(const OdString& value);
  bool asBoolean() const;
  OdInt32 asInt() const;
  double asDouble() const;
  OdCmEntityColor asColor() const;
  OdString asString() const;

  // The type and the payload.
  const OdVariant& value() const { return m_value; }

  // Same type and equal payloads.
  bool isEqualTo(const OdRxObject* other) const override;
  // Takes the type and payload of another OdGiVariant (eNotApplicable for any
  // other object).
  void copyContentsFrom(const OdRxObject* other) override;

  OdGiVariant& operator=(const OdGiVariant& other);
  bool operator==(const OdGiVariant& other) const;
  bool operator!=(const OdGiVariant& other) const { return !(*this == other); }

private:
  OdInt32 m_type = kUndefined;
  OdVariant m_value;
};

// A new OdGiVariant (made through its class) holding a copy of the value.
OdGiVariantPtr odGiVariantCreateCopy(const OdGiVariant* variant);

#endif  // GIVARIANT_H_INCLUDED
