// Tagged values: a type code plus an eight-byte value store.
//
// Every value kind is managed by a type factory that constructs and destroys
// it in the store; changing the kind destroys the old value through the old
// factory and constructs a fresh one through the new factory. Kinds that share
// a factory (the 64-bit integer and every by-reference kind) keep the bytes of
// the store. Derived variants (table cells, fields) add their own codes from
// 10 up by overriding changeType.
#pragma once

#include <new>

#include "sdk/runtime/base/OdAnsiString.h"
#include "sdk/runtime/base/OdArray.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/base/OdString.h"
#include "sdk/runtime/base/RxObject.h"

// Thrown when a variant is read as a kind it does not hold, or assigned from a
// variant of a kind this class does not know (code eInvalidResBuf).
class OdError_InvalidVariantType : public OdError {
public:
  OdError_InvalidVariantType();
};

typedef OdArray<OdString> OdStringArray;
typedef OdArray<OdAnsiString> OdAnsiStringArray;
typedef OdArray<bool> OdVariantBoolArray;
typedef OdArray<OdInt8> OdInt8Array;
typedef OdArray<OdInt16> OdInt16Array;
typedef OdArray<OdInt32> OdInt32Array;
typedef OdArray<OdInt64> OdInt64Array;
typedef OdArray<double> OdDoubleArray;
typedef OdArray<OdRxObjectPtr> OdRxObjectPtrArray;

class OdVariant {
public:
  enum Type {
    kVoid = 0,
    kString = 1,
    kBool = 2,
    kInt8 = 3,
    kInt16 = 4,
    kInt32 = 5,
    kInt64 = 6,
    kDouble = 7,
    kAnsiString = 8,
    kRxObjectPtr = 9,
    kNextType = 10,
    kByRef = 0x40,
    kArray = 0x80
  };
  // The names the value kinds are known by.
  enum {
    kVtEmpty = kVoid,
    kVtString = kString,
    kVtBool = kBool,
    kVtInt8 = kInt8,
    kVtInt16 = kInt16,
    kVtInt32 = kInt32,
    kVtInt64 = kInt64,
    kVtDouble = kDouble,
    kVtAnsiString = kAnsiString,
    kVtObject = kRxObjectPtr,
    kVtByReference = kByRef,
    kVtArray = kArray
  };

  // Constructs and destroys one value kind in a value store.
  class TypeFactory {
  public:
    virtual void constructValue(void* valueStore) const = 0;
    virtual void destroyValue(void* valueStore) const = 0;
    virtual ~TypeFactory() = default;
  };

  // The factory of a base type code, or null for a code without one.
  static const TypeFactory* typeFactory(int type);

  OdVariant();
  OdVariant(const OdVariant& other);
  OdVariant(const OdString& value);
  OdVariant(const OdAnsiString& value);
  OdVariant(bool value);
  OdVariant(OdInt16 value);
  OdVariant(OdInt32 value);
  OdVariant(OdInt64 value);
  OdVariant(double value);
  OdVariant& operator=(const OdVariant& other) { return assign(other); }
  virtual ~OdVariant();

  // Copies the value of other by its type code (shares strings, arrays and
  // objects); a code this class does not know throws OdError_InvalidVariantType.
  OdVariant& assign(const OdVariant& other);

  int varType() const { return m_type; }
  Type type() const { return Type(m_type & 0x3F); }
  bool isArray() const { return (m_type & kArray) != 0; }
  bool isByRef() const { return (m_type & kByRef) != 0; }

  // Getters: each accepts the codes listed and throws OdError_InvalidVariantType
  // for any other. Integer getters read the low bytes of the store, so a
  // narrower value reads zero-extended.
  const OdString& asString() const;  // 1
  bool asBool() const;               // 2
  OdInt8 asInt8() const;             // 2, 3
  OdInt16 asInt16() const;           // 2 to 4
  OdInt32 asInt32() const;           // 2 to 5
  OdInt64 asInt64() const;           // 2 to 6
  // A pointer-sized value (window handles, palette addresses); all 64 bits of
  // the store (2 to 6), so a pointer kept through setPointerValue survives.
  OdIntPtr asPointerValue() const;
  double asDouble() const;                     // 7
  const OdAnsiString& asAnsiString() const;    // 8
  const OdRxObjectPtr& asObject() const;       // 9
  const OdStringArray& asStringArray() const;  // 129
  const OdInt8Array& asInt8Array() const;      // 131

  // Aliases of the getters under their usual short names.
  OdUInt8 getUInt8() const { return OdUInt8(asInt8()); }
  OdInt8 getInt8() const { return asInt8(); }
  OdUInt16 getUInt16() const { return OdUInt16(asInt16()); }
  OdInt16 getInt16() const { return asInt16(); }
  OdUInt32 getUInt32() const { return OdUInt32(asInt32()); }
  OdInt32 getInt32() const { return asInt32(); }
  OdUInt64 getUInt64() const { return OdUInt64(asInt64()); }
  OdInt64 getInt64() const { return asInt64(); }
  bool getBool() const { return asBool(); }
  double getDouble() const { return asDouble(); }
  const OdString& getString() const { return asString(); }
  const OdAnsiString& getAnsiString() const { return asAnsiString(); }
  const OdRxObjectPtr& getRxObjectPtr() const { return asObject(); }
  const OdStringArray& getStringArray() const { return asStringArray(); }
  const OdInt8Array& getInt8Array() const { return asInt8Array(); }

  // Setters: change the kind, store the value, return the variant.
  OdVariant& setString(const OdString& value);
  OdVariant& setAnsiString(const OdAnsiString& value);
  OdVariant& setBool(bool value);
  OdVariant& setInt8(OdInt8 value);
  OdVariant& setInt16(OdInt16 value);
  OdVariant& setInt32(OdInt32 value);
  OdVariant& setInt64(OdInt64 value);
  OdVariant& setDouble(double value);
  OdVariant& setObject(const OdRxObject* object);
  OdVariant& setStringArray(const OdStringArray& value);
  OdVariant& setInt8Array(const OdInt8Array& value);
  // Keeps all bits of a pointer-sized value (as the 64-bit integer kind).
  OdVariant& setPointerValue(OdIntPtr value);

  OdVariant& setUInt8(OdUInt8 value) { return setInt8(OdInt8(value)); }
  OdVariant& setUInt16(OdUInt16 value) { return setInt16(OdInt16(value)); }
  OdVariant& setUInt32(OdUInt32 value) { return setInt32(OdInt32(value)); }
  OdVariant& setUInt64(OdUInt64 value) { return setInt64(OdInt64(value)); }
  OdVariant& setRxObjectPtr(const OdRxObject* object) { return setObject(object); }

protected:
  // Switches the kind held in the store at data (whose code is at type) to
  // newType: when the two codes have different factories the old value is
  // destroyed and a fresh one constructed. Derived variants resolve their own
  // codes first and hand every other code to this one.
  virtual void changeType(int newType, int* type, void* data);

  void setVarType(int newType) { changeType(newType, &m_type, m_data); }
  void* data() { return m_data; }
  const void* data() const { return m_data; }

  // The object a factory constructed in the store.
  template <class T>
  T& value() {
    return *std::launder(reinterpret_cast<T*>(m_data));
  }
  template <class T>
  const T& value() const {
    return *std::launder(reinterpret_cast<const T*>(m_data));
  }

  int m_type;
  alignas(double) OdUInt8 m_data[8];

private:
  void checkType(bool accepted) const;
};

// The factory of a base type code (the same as OdVariant::typeFactory).
const OdVariant::TypeFactory* odVariantTypeFactory(int type);
