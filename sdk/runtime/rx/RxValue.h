// Values of the runtime's property system: OdRxValue holds an instance of any
// value type, OdRxValueType (a class descriptor) knows an instance's size and
// how to copy, destroy, compare and write it, and boxed values carry a value
// wherever a runtime object is expected.
//
// Instances of up to 24 bytes live inside the value; larger ones live in a
// heap block whose 16-byte header holds the instance size (size_t), so the
// instance keeps 16-byte alignment.
#pragma once

#include <cstddef>

#include "sdk/runtime/base/OdString.h"
#include "sdk/runtime/rx/RxClass.h"
#include "sdk/runtime/base/RxObject.h"

class OdRxValueType;

// Operations of value types whose instances are not plain data.
class IOdRxValueLifecycle {
public:
  virtual void construct(void* destination, const void* source) const = 0;
  virtual void assign(void* destination, const void* source) const = 0;
  virtual void destroy(void* instance) const = 0;
  virtual ~IOdRxValueLifecycle() = default;
};

class OdRxValue;

// Value types whose values refer to objects.
class IOdRxReferenceType {
public:
  virtual OdRxObjectPtr dereference(const OdRxValue& value, int openMode) const = 0;
  virtual ~IOdRxReferenceType() = default;
};

// Value types whose values hold an object.
class IOdRxObjectValue {
public:
  virtual const OdRxObject* getObject(const OdRxValue& value) const = 0;
  virtual ~IOdRxObjectValue() = default;
};

class OdRxValue {
public:
  static constexpr size_t kInlineSize = 24;

  // An empty value: type "void", storage zero.
  OdRxValue();
  // A copy of an instance of the type.
  OdRxValue(const OdRxValueType& type, const void* instance);
  OdRxValue(const OdRxValue& source);
  OdRxValue& operator=(const OdRxValue& source);
  ~OdRxValue();

  const OdRxValueType& type() const { return *m_type; }
  // The instance address: the storage, or the heap block past its header.
  const void* instance() const;
  void* instance();
  // Type "void" and equal to the shared empty value.
  bool isEmpty() const;
  OdString toString(int format = 0) const;
  // Same type and equal instances.
  bool operator==(const OdRxValue& other) const;
  bool operator!=(const OdRxValue& other) const { return !(*this == other); }

  // True when the instance lives in a heap block (for tests), and the size
  // recorded in the block's header.
  bool isOnHeap() const;
  size_t heapBlockSize() const;

private:
  void constructFrom(const OdRxValue& source);
  void* heapInstance() const;
  void setHeapInstance(void* instance);
  void* allocateInstance(size_t size);
  void freeHeapInstance();

  const OdRxValueType* m_type;
  alignas(16) unsigned char m_storage[kInlineSize];
};

class OdRxValueType : public OdRxClass {
public:
  DV_RX_DECLARE_CLASS(OdRxValueType);

  // Registers the type in the class dictionary under its name (when the
  // dictionary exists and the name is not null).
  OdRxValueType(const OdChar* name, size_t size, OdRxMemberCollectionConstructorPtr memberConstructor = nullptr,
                void* data = nullptr);
  ~OdRxValueType() override;

  // Value types are destroyed explicitly, not counted.
  void addReference() override {}
  void releaseReference() override {}

  size_t size() const { return m_size; }

  // A new boxed value holding this type's default value.
  OdRxObjectPtr createInstance() const override;

  virtual const IOdRxValueLifecycle* lifecycle() const { return nullptr; }
  virtual const IOdRxReferenceType* reference() const { return nullptr; }
  virtual const IOdRxObjectValue* objectValue() const { return nullptr; }
  // The base writes the shared empty value.
  virtual void defaultValue(OdRxValue& value) const;
  OdString toString(const void* instance, int format) const;
  virtual void subToString(OdString& text, const void* instance, int format) const = 0;
  virtual bool subEqualTo(const void* a, const void* b) const = 0;

  // The "void" type, created on first request.
  static const OdRxValueType& voidType();

private:
  size_t m_size;
  OdRxClassPtr m_descriptor;  // holds the descriptor record this type uses
};

// The shared empty value (type "void"), created on first request.
const OdRxValue& odrxEmptyValue();

// The value type "OdTimeStamp" (created on first request, registered in the
// class dictionary under that name).
const OdRxValueType& odrxTimeStampValueType();
OdRxValue odrxTimeStampValue(const class OdTimeStamp& time);

class OdRxBoxedValue : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(OdRxBoxedValue);

  virtual const OdRxValue* value() const = 0;
  virtual OdRxValue* value() = 0;

  // A new boxed value holding a copy of the value.
  static OdSmartPtr<OdRxBoxedValue> combine(const OdRxValue& value);

  OdRxObjectPtr clone() const override;
  // Takes the value of another boxed value; anything else changes nothing.
  void copyContentsFrom(const OdRxObject* other) override;
  bool isEqualTo(const OdRxObject* other) const override;
};
typedef OdSmartPtr<OdRxBoxedValue> OdRxBoxedValuePtr;

// A class descriptor only.
class OdRxBoxedValueOnStack : public OdRxBoxedValue {
public:
  DV_RX_DECLARE_CLASS(OdRxBoxedValueOnStack);
};

// Registers OdRxBoxedValue, OdRxBoxedValueOnStack and OdRxValueType.
void odrxInitValueTypeClasses();
// Destroys the shared empty value and the built-in value types ("void", then
// "OdTimeStamp"), removing their names from the class dictionary.
void odrxDestroyValueTypes();
// Unregisters OdRxBoxedValue and OdRxBoxedValueOnStack; OdRxValueType
// separately (it goes after the attribute classes).
void odrxUninitBoxedValueClasses();
void odrxUninitValueTypeClass();
