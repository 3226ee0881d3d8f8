#include "sdk/runtime/base/OdVariant.h"

#include <cstring>
#include <new>

static_assert(sizeof(OdString) <= 8, "a string must fit the value store");
static_assert(sizeof(OdAnsiString) <= 8, "a narrow string must fit the value store");
static_assert(sizeof(OdRxObjectPtr) <= 8, "a smart pointer must fit the value store");
static_assert(sizeof(OdStringArray) <= 8, "an array must fit the value store");
static_assert(sizeof(void*) <= 8, "a pointer must fit the value store");

OdError_InvalidVariantType::OdError_InvalidVariantType() : OdError(eInvalidResBuf) {}

namespace {
// Kind without a value.
class VoidFactory : public OdVariant::TypeFactory {
public:
  void constructValue(void*) const override {}
  void destroyValue(void*) const override {}
};

// Plain values: the whole store is zeroed; nothing to destroy. One instance per
// value kind, so that switching between two plain kinds zeroes the store.
template <class T>
class MemFactory : public OdVariant::TypeFactory {
public:
  void constructValue(void* valueStore) const override { std::memset(valueStore, 0, 8); }
  void destroyValue(void*) const override {}
};

// Values with a destructor (strings, smart pointers, arrays).
template <class T>
class ObjFactory : public OdVariant::TypeFactory {
public:
  void constructValue(void* valueStore) const override { ::new (valueStore) T(); }
  void destroyValue(void* valueStore) const override { static_cast<T*>(valueStore)->~T(); }
};

const VoidFactory g_voidFactory;
const MemFactory<bool> g_boolFactory;
const MemFactory<char> g_int8Factory;
const MemFactory<OdInt16> g_int16Factory;
const MemFactory<OdInt32> g_int32Factory;
// Shared by the 64-bit integer and every by-reference kind.
const MemFactory<OdInt64> g_int64Factory;
const MemFactory<double> g_doubleFactory;
const ObjFactory<OdString> g_stringFactory;
const ObjFactory<OdAnsiString> g_ansiStringFactory;
const ObjFactory<OdRxObjectPtr> g_objectFactory;
const ObjFactory<OdStringArray> g_stringArrayFactory;
const ObjFactory<OdVariantBoolArray> g_boolArrayFactory;
const ObjFactory<OdInt8Array> g_int8ArrayFactory;
const ObjFactory<OdInt16Array> g_int16ArrayFactory;
const ObjFactory<OdInt32Array> g_int32ArrayFactory;
const ObjFactory<OdInt64Array> g_int64ArrayFactory;
const ObjFactory<OdDoubleArray> g_doubleArrayFactory;
const ObjFactory<OdAnsiStringArray> g_ansiStringArrayFactory;
const ObjFactory<OdRxObjectPtrArray> g_objectArrayFactory;

const OdVariant::TypeFactory* const g_valueFactories[10] = {
    &g_voidFactory,  &g_stringFactory, &g_boolFactory,   &g_int8Factory,       &g_int16Factory,
    &g_int32Factory, &g_int64Factory,  &g_doubleFactory, &g_ansiStringFactory, &g_objectFactory};

const OdVariant::TypeFactory* const g_arrayFactories[10] = {nullptr,
                                                            &g_stringArrayFactory,
                                                            &g_boolArrayFactory,
                                                            &g_int8ArrayFactory,
                                                            &g_int16ArrayFactory,
                                                            &g_int32ArrayFactory,
                                                            &g_int64ArrayFactory,
                                                            &g_doubleArrayFactory,
                                                            &g_ansiStringArrayFactory,
                                                            &g_objectArrayFactory};

bool isByRefCode(int type) {
  const int base = type & 0x3F;
  return (type & ~(OdVariant::kByRef | OdVariant::kArray)) == base && (type & OdVariant::kByRef) && base >= 1 &&
         base <= 9;
}
}  // namespace

const OdVariant::TypeFactory* OdVariant::typeFactory(int type) {
  if (type >= 0 && type <= 9) return g_valueFactories[type];
  if (type >= kArray + 1 && type <= kArray + 9) return g_arrayFactories[type - kArray];
  if (isByRefCode(type)) return &g_int64Factory;
  return nullptr;
}

const OdVariant::TypeFactory* odVariantTypeFactory(int type) {
  return OdVariant::typeFactory(type);
}

OdVariant::OdVariant() : m_type(kVoid) {
  std::memset(m_data, 0, sizeof(m_data));
}

OdVariant::OdVariant(const OdVariant& other) : OdVariant() {
  assign(other);
}

OdVariant::OdVariant(const OdString& value) : OdVariant() {
  setString(value);
}

OdVariant::OdVariant(const OdAnsiString& value) : OdVariant() {
  setAnsiString(value);
}

OdVariant::OdVariant(bool value) : OdVariant() {
  setBool(value);
}

OdVariant::OdVariant(OdInt16 value) : OdVariant() {
  setInt16(value);
}

OdVariant::OdVariant(OdInt32 value) : OdVariant() {
  setInt32(value);
}

OdVariant::OdVariant(OdInt64 value) : OdVariant() {
  setInt64(value);
}

OdVariant::OdVariant(double value) : OdVariant() {
  setDouble(value);
}

OdVariant::~OdVariant() {
  // Destroyed through the base table: a derived variant has already turned its
  // own kinds back into a base kind in its destructor.
  const TypeFactory* factory = typeFactory(m_type);
  if (factory && factory != &g_voidFactory) factory->destroyValue(m_data);
  m_type = kVoid;
}

void OdVariant::changeType(int newType, int* type, void* data) {
  const TypeFactory* oldFactory = typeFactory(*type);
  const TypeFactory* newFactory = typeFactory(newType);
  if (oldFactory != newFactory) {
    if (oldFactory) oldFactory->destroyValue(data);
    if (newFactory) newFactory->constructValue(data);
  }
  *type = newType;
}

void OdVariant::checkType(bool accepted) const {
  if (!accepted) throw OdError_InvalidVariantType();
}

OdVariant& OdVariant::assign(const OdVariant& other) {
  if (&other == this) return *this;
  const int type = other.m_type;
  switch (type) {
    case kVoid:
      setVarType(kVoid);
      break;
    case kString:
      setVarType(type);
      value<OdString>() = other.value<OdString>();
      break;
    case kAnsiString:
      setVarType(type);
      value<OdAnsiString>() = other.value<OdAnsiString>();
      break;
    case kBool:
    case kInt8:
      setVarType(type);
      std::memcpy(m_data, other.m_data, 1);
      break;
    case kInt16:
      setVarType(type);
      std::memcpy(m_data, other.m_data, 2);
      break;
    case kInt32:
      setVarType(type);
      std::memcpy(m_data, other.m_data, 4);
      break;
    case kInt64:
    case kDouble:
      setVarType(type);
      std::memcpy(m_data, other.m_data, 8);
      break;
    case kRxObjectPtr:
      setVarType(type);
      value<OdRxObjectPtr>() = other.value<OdRxObjectPtr>();
      break;
    case kArray | kString:
      setVarType(type);
      value<OdStringArray>() = other.value<OdStringArray>();
      break;
    case kArray | kBool:
      setVarType(type);
      value<OdVariantBoolArray>() = other.value<OdVariantBoolArray>();
      break;
    case kArray | kInt8:
      setVarType(type);
      value<OdInt8Array>() = other.value<OdInt8Array>();
      break;
    case kArray | kInt16:
      setVarType(type);
      value<OdInt16Array>() = other.value<OdInt16Array>();
      break;
    case kArray | kInt32:
      setVarType(type);
      value<OdInt32Array>() = other.value<OdInt32Array>();
      break;
    case kArray | kInt64:
      setVarType(type);
      value<OdInt64Array>() = other.value<OdInt64Array>();
      break;
    case kArray | kDouble:
      setVarType(type);
      value<OdDoubleArray>() = other.value<OdDoubleArray>();
      break;
    case kArray | kAnsiString:
      setVarType(type);
      value<OdAnsiStringArray>() = other.value<OdAnsiStringArray>();
      break;
    case kArray | kRxObjectPtr:
      setVarType(type);
      value<OdRxObjectPtrArray>() = other.value<OdRxObjectPtrArray>();
      break;
    default:
      if (!isByRefCode(type)) throw OdError_InvalidVariantType();
      // A by-reference value is a pointer to a value kept elsewhere: the copy
      // refers to the same value (the source's pointer, not the source's store,
      // which would dangle once the source is gone).
      setVarType(type);
      std::memcpy(m_data, other.m_data, sizeof(void*));
      break;
  }
  return *this;
}

const OdString& OdVariant::asString() const {
  checkType(m_type == kString);
  return value<OdString>();
}

bool OdVariant::asBool() const {
  checkType(m_type == kBool);
  return m_data[0] != 0;
}

OdInt8 OdVariant::asInt8() const {
  checkType(m_type == kBool || m_type == kInt8);
  return OdInt8(m_data[0]);
}

OdInt16 OdVariant::asInt16() const {
  checkType(m_type >= kBool && m_type <= kInt16);
  return OdInt16(OdUInt16(m_data[0]) | (OdUInt16(m_data[1]) << 8));
}

OdInt32 OdVariant::asInt32() const {
  checkType(m_type >= kBool && m_type <= kInt32);
  OdUInt32 v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | m_data[i];
  return OdInt32(v);
}

OdInt64 OdVariant::asInt64() const {
  checkType(m_type >= kBool && m_type <= kInt64);
  OdUInt64 v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | m_data[i];
  return OdInt64(v);
}

OdIntPtr OdVariant::asPointerValue() const {
  checkType(m_type >= kBool && m_type <= kInt64);
  OdUInt64 v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | m_data[i];
  return OdIntPtr(v);
}

double OdVariant::asDouble() const {
  checkType(m_type == kDouble);
  return value<double>();
}

const OdAnsiString& OdVariant::asAnsiString() const {
  checkType(m_type == kAnsiString);
  return value<OdAnsiString>();
}

const OdRxObjectPtr& OdVariant::asObject() const {
  checkType(m_type == kRxObjectPtr);
  return value<OdRxObjectPtr>();
}

const OdStringArray& OdVariant::asStringArray() const {
  checkType(m_type == (kArray | kString));
  return value<OdStringArray>();
}

const OdInt8Array& OdVariant::asInt8Array() const {
  checkType(m_type == (kArray | kInt8));
  return value<OdInt8Array>();
}

OdVariant& OdVariant::setString(const OdString& v) {
  setVarType(kString);
  value<OdString>() = v;
  return *this;
}

OdVariant& OdVariant::setAnsiString(const OdAnsiString& v) {
  setVarType(kAnsiString);
  value<OdAnsiString>() = v;
  return *this;
}

OdVariant& OdVariant::setBool(bool v) {
  setVarType(kBool);
  m_data[0] = v ? 1 : 0;
  return *this;
}

OdVariant& OdVariant::setInt8(OdInt8 v) {
  setVarType(kInt8);
  m_data[0] = OdUInt8(v);
  return *this;
}

OdVariant& OdVariant::setInt16(OdInt16 v) {
  setVarType(kInt16);
  const OdUInt16 u = OdUInt16(v);
  m_data[0] = OdUInt8(u);
  m_data[1] = OdUInt8(u >> 8);
  return *this;
}

OdVariant& OdVariant::setInt32(OdInt32 v) {
  setVarType(kInt32);
  const OdUInt32 u = OdUInt32(v);
  for (int i = 0; i < 4; ++i) m_data[i] = OdUInt8(u >> (8 * i));
  return *this;
}

OdVariant& OdVariant::setInt64(OdInt64 v) {
  setVarType(kInt64);
  const OdUInt64 u = OdUInt64(v);
  for (int i = 0; i < 8; ++i) m_data[i] = OdUInt8(u >> (8 * i));
  return *this;
}

OdVariant& OdVariant::setPointerValue(OdIntPtr v) {
  return setInt64(OdInt64(v));
}

OdVariant& OdVariant::setDouble(double v) {
  setVarType(kDouble);
  value<double>() = v;
  return *this;
}

OdVariant& OdVariant::setObject(const OdRxObject* object) {
  setVarType(kRxObjectPtr);
  value<OdRxObjectPtr>() = object;
  return *this;
}

OdVariant& OdVariant::setStringArray(const OdStringArray& v) {
  setVarType(kArray | kString);
  value<OdStringArray>() = v;
  return *this;
}

OdVariant& OdVariant::setInt8Array(const OdInt8Array& v) {
  setVarType(kArray | kInt8);
  value<OdInt8Array>() = v;
  return *this;
}
