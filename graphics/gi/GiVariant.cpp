#include "graphics/gi/GiVariant.h"

#include "sdk/runtime/base/OdError.h"

DV_RX_DEFINE_CLASS(OdGiVariant, OdRxObject, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_CLASS(OdGiVariantColorContainer, OdRxObject, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_CLASS(OdGiVariantTableContainer, OdRxObject, DV_RX_NEW_OBJECT)

namespace {
OdGiVariantColorContainer* colorContainer(const OdVariant& value) {
  return static_cast<OdGiVariantColorContainer*>(value.asObject().get());
}
}  // namespace

OdGiVariantPtr OdGiVariant::createObject(const OdGiVariant& value) {
  OdGiVariantPtr variant = createObject();
  *variant = value;
  return variant;
}

OdGiVariantPtr OdGiVariant::createObject(const OdCmEntityColor& value) {
  OdGiVariantPtr variant = createObject();
  variant->set(value);
  return variant;
}

OdGiVariantPtr OdGiVariant::createObject(const OdString& value) {
  OdGiVariantPtr variant = createObject();
  variant->set(value);
  return variant;
}

OdGiVariantPtr OdGiVariant::createObject(OdInt32 value) {
  OdGiVariantPtr variant = createObject();
  variant->set(value);
  return variant;
}

OdGiVariantPtr OdGiVariant::createObject(double value) {
  OdGiVariantPtr variant = createObject();
  variant->set(value);
  return variant;
}

OdGiVariantPtr OdGiVariant::createObject(bool value) {
  OdGiVariantPtr variant = createObject();
  variant->set(value);
  return variant;
}

void OdGiVariant::clear() {
  m_value = OdVariant();
  m_type = kUndefined;
}

void OdGiVariant::set(bool value) {
  m_value.setBool(value);
  m_type = kBoolean;
}

void OdGiVariant::set(OdInt32 value) {
  m_value.setInt32(value);
  m_type = kInt;
}

void OdGiVariant::set(double value) {
  m_value.setDouble(value);
  m_type = kDouble;
}

void OdGiVariant::set(const OdCmEntityColor& value) {
  // A container of its own, made directly so that colours work before the
  // container class is registered.
  OdSmartPtr<OdGiVariantColorContainer> container = OdRxObjectImpl<OdGiVariantColorContainer>::createObject();
  container->m_entityColor = value;
  m_value.setObject(container.get());
  m_type = kColor;
}

void OdGiVariant::set(const OdString& value) {
  m_value.setString(value);
  m_type = kString;
}

bool OdGiVariant::asBoolean() const {
  if (m_type != kBoolean) throw OdError_InvalidVariantType();
  return m_value.asBool();
}

OdInt32 OdGiVariant::asInt() const {
  if (m_type != kInt) throw OdError_InvalidVariantType();
  return m_value.asInt32();
}

double OdGiVariant::asDouble() const {
  if (m_type != kDouble) throw OdError_InvalidVariantType();
  return m_value.asDouble();
}

const OdCmEntityColor& OdGiVariant::asColor() const {
  if (m_type != kColor) throw OdError_InvalidVariantType();
  return colorContainer(m_value)->m_entityColor;
}

OdCmEntityColor& OdGiVariant::asColor() {
  if (m_type != kColor) throw OdError_InvalidVariantType();
  return colorContainer(m_value)->m_entityColor;
}

OdString OdGiVariant::asString() const {
  if (m_type != kString) throw OdError_InvalidVariantType();
  return m_value.asString();
}

OdGiVariantTableContainer* OdGiVariant::table() const {
  if (m_type != kTable) throw OdError_InvalidVariantType();
  return static_cast<OdGiVariantTableContainer*>(m_value.asObject().get());
}

int OdGiVariant::getElemCount() const {
  return int(table()->m_elements.size());
}

OdGiVariantPtr OdGiVariant::getElem(const OdString& name) const {
  const OdGiVariantTableContainer* elements = table();
  for (unsigned i = 0; i < elements->m_elements.size(); ++i) {
    if (elements->m_elements[i].m_name == name) return elements->m_elements[i].m_value;
  }
  return OdGiVariantPtr();
}

OdGiVariantPtr OdGiVariant::getElemAt(int index, OdString& name) const {
  const OdGiVariantTableContainer* elements = table();
  if (index < 0 || unsigned(index) >= elements->m_elements.size()) return OdGiVariantPtr();
  name = elements->m_elements[unsigned(index)].m_name;
  return elements->m_elements[unsigned(index)].m_value;
}

void OdGiVariant::setElem(const OdString& name, const OdGiVariant& value) {
  if (m_type != kTable) {
    m_value.setObject(OdRxObjectImpl<OdGiVariantTableContainer>::createObject().get());
    m_type = kTable;
  }
  OdGiVariantTableContainer* elements = table();
  for (unsigned i = 0; i < elements->m_elements.size(); ++i) {
    if (elements->m_elements[i].m_name == name) {
      if (elements->m_elements[i].m_value.get() != &value) *elements->m_elements[i].m_value = value;
      return;
    }
  }
  OdGiVariantTableElem element;
  element.m_name = name;
  element.m_value = OdRxObjectImpl<OdGiVariant>::createObject();
  *element.m_value = value;
  elements->m_elements.push_back(element);
}

void OdGiVariant::copyValue(const OdGiVariant& other) {
  switch (other.m_type) {
    case kColor:
      set(other.asColor());
      break;
    case kTable: {
      // Keep the source alive and stable while this variant is rebuilt (the
      // source may be an element of this variant's own table).
      OdRxObjectPtr keep = other.m_value.asObject();
      const auto* source = static_cast<const OdGiVariantTableContainer*>(keep.get());
      OdArray<OdGiVariantTableElem> elements = source->m_elements;
      clear();
      for (unsigned i = 0; i < elements.size(); ++i) setElem(elements[i].m_name, *elements[i].m_value);
      break;
    }
    case kUndefined:
      clear();
      break;
    default:
      m_value = other.m_value;
      m_type = other.m_type;
      break;
  }
}

OdGiVariant& OdGiVariant::operator=(const OdGiVariant& other) {
  if (this != &other) copyValue(other);
  return *this;
}

bool OdGiVariant::operator==(const OdGiVariant& other) const {
  if (m_type != other.m_type) return false;
  switch (m_type) {
    case kUndefined:
      return true;
    case kBoolean:
      return asBoolean() == other.asBoolean();
    case kInt:
      return asInt() == other.asInt();
    case kDouble:
      return asDouble() == other.asDouble();
    case kColor:
      return asColor().color() == other.asColor().color();
    case kString:
      return asString() == other.asString();
    case kTable: {
      const OdGiVariantTableContainer* mine = table();
      if (mine->m_elements.size() != other.table()->m_elements.size()) return false;
      for (unsigned i = 0; i < mine->m_elements.size(); ++i) {
        OdGiVariantPtr theirs = other.getElem(mine->m_elements[i].m_name);
        if (theirs.isNull() || !(*mine->m_elements[i].m_value == *theirs)) return false;
      }
      return true;
    }
    default:
      return false;
  }
}

bool OdGiVariant::isEqualTo(const OdRxObject* other) const {
  const OdGiVariant* variant = dynamic_cast<const OdGiVariant*>(other);
  return variant && *this == *variant;
}

void OdGiVariant::copyContentsFrom(const OdRxObject* other) {
  if (!other) throw OdError(eNullObjectPointer);
  const OdGiVariant* variant = dynamic_cast<const OdGiVariant*>(other);
  if (!variant || other->classDescriptor() != classDescriptor()) throw OdError(eWrongObjectType);
  *this = *variant;
}

OdGiVariantPtr odGiVariantCreateCopy(const OdGiVariant* variant) {
  OdGiVariantPtr copy = OdGiVariant::createObject();
  if (variant) *copy = *variant;
  return copy;
}
