#include "GiVariant.h"

#include "OdError.h"

ODRX_CONS_DEFINE_MEMBERS(OdGiVariant, OdRxObject, ODRX_NEW_RXOBJECT_IMPL)

namespace
{
bool payloadsEqual(const OdVariant& a, const OdVariant& b)
{
  if (a.varType() != b.varType())
    return false;
  switch (a.varType())
  {
  case OdVariant::kVoid:
    return true;
  case OdVariant::kString:
    return a.asString() == b.asString();
  case OdVariant::kBool:
    return a.asBool() == b.asBool();
  case OdVariant::kInt8:
  case OdVariant::kInt16:
  case OdVariant::kInt32:
  case OdVariant::kInt64:
    return a.asInt64() == b.asInt64();
  case OdVariant::kDouble:
    return a.asDouble() == b.asDouble();
  case OdVariant::kAnsiString:
    return a.asAnsiString() == b.asAnsiString();
  case OdVariant::kRxObjectPtr:
    return a.asObject().get() == b.asObject().get();
  default:
    return false;
  }
}
}  // namespace

void OdGiVariant::set(bool value)
{
  m_value.setBool(value);
  m_type = kBoolean;
}

void OdGiVariant::set(OdInt32 value)
{
  m_value.setInt32(value);
  m_type = kInt;
}

void OdGiVariant::set(double value)
{
  m_value.setDouble(value);
  m_type = kDouble;
}

void OdGiVariant::set(const OdCmEntityColor& value)
{
  m_value.setInt32(OdInt32(value.color()));
  m_type = kColor;
}

void OdGiVariant::set(const OdString& value)
{
  m_value.setString(value);
  m_type = kString;
}

bool OdGiVariant::asBoolean() const
{
  if (m_type != kBoolean)
    throw OdError_InvalidVariantType();
  return m_value.asBool();
}

OdInt32 OdGiVariant::asInt() const
{
  if (m_type != kInt)
    throw OdError_InvalidVariantType();
  return m_value.asInt32();
}

double OdGiVariant::asDouble() const
{
  if (m_type != kDouble)
    throw OdError_InvalidVariantType();
  return m_value.asDouble();
}

OdCmEntityColor OdGiVariant::asColor() const
{
  if (m_type != kColor)
    throw OdError_InvalidVariantType();
  // The stored word came from a valid colour, so it reads back unchanged.
  OdCmEntityColor color;
  color.setColor(OdUInt32(m_value.asInt32()));
  return color;
}

OdString OdGiVariant::asString() const
{
  if (m_type != kString)
    throw OdError_InvalidVariantType();
  return m_value.asString();
}

OdGiVariant& OdGiVariant::operator=(const OdGiVariant& other)
{
  if (this != &other)
  {
    m_value = other.m_value;
    m_type = other.m_type;
  }
  return *this;
}

bool OdGiVariant::operator==(const OdGiVariant& other) const
{
  return m_type == other.m_type && payloadsEqual(m_value, other.m_value);
}

bool OdGiVariant::isEqualTo(const OdRxObject* other) const
{
  const OdGiVariant* variant = dynamic_cast<const OdGiVariant*>(other);
  return variant && *this == *variant;
}

void OdGiVariant::copyContentsFrom(const OdRxObject* other)
{
  const OdGiVariant* variant = dynamic_cast<const OdGiVariant*>(other);
  if (!variant)
    throw OdError(eNotApplicable);
  *this = *variant;
}

OdGiVariantPtr odGiVariantCreateCopy(const OdGiVariant* variant)
{
  OdGiVariantPtr copy = OdGiVariant::createObject();
  if (variant)
    *copy = *variant;
  return copy;
}
