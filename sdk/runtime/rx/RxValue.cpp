#include "sdk/runtime/rx/RxValue.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <new>

#include "platform/DvThreads.h"
#include "sdk/runtime/base/OdAlloc.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/base/OdTimeStamp.h"
#include "sdk/runtime/rx/RxDictionary.h"

DV_RX_DEFINE_ABSTRACT_CLASS(OdRxValueType, OdRxClass)
DV_RX_DEFINE_ABSTRACT_CLASS(OdRxBoxedValue, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdRxBoxedValueOnStack, OdRxBoxedValue)

namespace {
// Header of a heap-held instance: its size, padded to keep the instance
// 16-byte aligned.
constexpr size_t kHeapHeader = 16;

class OdRxValueTypeVoid : public OdRxValueType {
public:
  OdRxValueTypeVoid() : OdRxValueType(u"void", 0) {}
  void subToString(OdString& text, const void*, int) const override { text.empty(); }
  bool subEqualTo(const void* a, const void* b) const override { return std::memcmp(a, b, 8) == 0; }
};

class OdRxTimeStampValueType : public OdRxValueType {
public:
  OdRxTimeStampValueType() : OdRxValueType(u"OdTimeStamp", sizeof(OdTimeStamp)) {}
  void subToString(OdString& text, const void* instance, int) const override {
    static_cast<const OdTimeStamp*>(instance)->asCTimeText(text);
  }
  bool subEqualTo(const void* a, const void* b) const override {
    const auto* x = static_cast<const OdTimeStamp*>(a);
    const auto* y = static_cast<const OdTimeStamp*>(b);
    return x->julianDay() == y->julianDay() && x->msPastMidnight() == y->msPastMidnight();
  }
};

// A built-in type or the empty value, made once under its own lock.
template <class T>
struct LazySlot {
  std::atomic<T*> object{nullptr};
  dv::CriticalSection lock;

  T& get() {
    T* current = object.load(std::memory_order_acquire);
    if (current) return *current;
    std::lock_guard<dv::CriticalSection> guard(lock);
    current = object.load(std::memory_order_acquire);
    if (!current) {
      current = new T();
      object.store(current, std::memory_order_release);
    }
    return *current;
  }
  bool exists() const { return object.load(std::memory_order_acquire) != nullptr; }
  void destroy() {
    std::lock_guard<dv::CriticalSection> guard(lock);
    delete object.exchange(nullptr);
  }
};

LazySlot<OdRxValueTypeVoid>& voidSlot() {
  static LazySlot<OdRxValueTypeVoid> slot;
  return slot;
}

LazySlot<OdRxValue>& emptyValueSlot() {
  static LazySlot<OdRxValue> slot;
  return slot;
}

LazySlot<OdRxTimeStampValueType>& timeStampSlot() {
  static LazySlot<OdRxTimeStampValueType> slot;
  return slot;
}

class OdRxBoxedValueOnHeap : public OdRxBoxedValue {
public:
  const OdRxValue* value() const override { return &m_value; }
  OdRxValue* value() override { return &m_value; }

private:
  OdRxValue m_value;
};

void removeFromClassDictionary(const OdString& name) {
  if (OdRxDictionary* dictionary = odrxClassDictionaryCache()) dictionary->removeByKey(name);
}
}  // namespace

// ---------------------------------------------------------------------------
// OdRxValue

OdRxValue::OdRxValue() : m_type(&OdRxValueType::voidType()) {
  std::memset(m_storage, 0, sizeof(m_storage));
}

OdRxValue::OdRxValue(const OdRxValueType& type, const void* source) : m_type(&type) {
  std::memset(m_storage, 0, sizeof(m_storage));
  const size_t size = type.size();
  void* destination = size <= kInlineSize ? static_cast<void*>(m_storage) : allocateInstance(size);
  if (const IOdRxValueLifecycle* lifecycle = type.lifecycle())
    lifecycle->construct(destination, source);
  else if (size)
    std::memcpy(destination, source, size);
}

OdRxValue::OdRxValue(const OdRxValue& source) : m_type(source.m_type) {
  std::memset(m_storage, 0, sizeof(m_storage));
  constructFrom(source);
}

OdRxValue::~OdRxValue() {
  if (const IOdRxValueLifecycle* lifecycle = m_type->lifecycle()) lifecycle->destroy(instance());
  if (isOnHeap()) freeHeapInstance();
}

void* OdRxValue::heapInstance() const {
  void* pointer;
  std::memcpy(&pointer, m_storage, sizeof(pointer));
  return pointer;
}

void OdRxValue::setHeapInstance(void* pointer) {
  std::memcpy(m_storage, &pointer, sizeof(pointer));
}

void* OdRxValue::allocateInstance(size_t size) {
  auto* block = static_cast<unsigned char*>(odMemAlloc(size + kHeapHeader));
  if (!block) throw std::bad_alloc();
  std::memcpy(block, &size, sizeof(size));
  setHeapInstance(block + kHeapHeader);
  return block + kHeapHeader;
}

void OdRxValue::freeHeapInstance() {
  odMemFree(static_cast<unsigned char*>(heapInstance()) - kHeapHeader);
  setHeapInstance(nullptr);
}

bool OdRxValue::isOnHeap() const {
  return m_type->size() > kInlineSize;
}

size_t OdRxValue::heapBlockSize() const {
  if (!isOnHeap()) return 0;
  size_t size;
  std::memcpy(&size, static_cast<unsigned char*>(heapInstance()) - kHeapHeader, sizeof(size));
  return size;
}

const void* OdRxValue::instance() const {
  return isOnHeap() ? heapInstance() : static_cast<const void*>(m_storage);
}

void* OdRxValue::instance() {
  return isOnHeap() ? heapInstance() : static_cast<void*>(m_storage);
}

void OdRxValue::constructFrom(const OdRxValue& source) {
  // m_type is already the source's type; the storage is free.
  const size_t size = m_type->size();
  void* destination = size <= kInlineSize ? static_cast<void*>(m_storage) : allocateInstance(size);
  if (const IOdRxValueLifecycle* lifecycle = m_type->lifecycle())
    lifecycle->construct(destination, source.instance());
  else if (size)
    std::memcpy(destination, source.instance(), size);
}

OdRxValue& OdRxValue::operator=(const OdRxValue& source) {
  if (this == &source) return *this;
  const size_t newSize = source.m_type->size();
  const IOdRxValueLifecycle* newLifecycle = source.m_type->lifecycle();
  if (m_type == source.m_type) {
    if (newSize <= kInlineSize) {
      if (newLifecycle)
        newLifecycle->assign(m_storage, source.m_storage);
      else
        std::memcpy(m_storage, source.m_storage, sizeof(m_storage));
      return *this;
    }
    if (heapBlockSize() == newSize) {
      if (newLifecycle)
        newLifecycle->assign(heapInstance(), source.heapInstance());
      else
        std::memcpy(heapInstance(), source.heapInstance(), newSize);
      return *this;
    }
  }
  // Another type (or a block of another size): the old instance goes, the
  // source's is constructed in its place, reusing a heap block of the right
  // size.
  if (const IOdRxValueLifecycle* oldLifecycle = m_type->lifecycle()) oldLifecycle->destroy(instance());
  void* reusable = nullptr;
  if (isOnHeap()) {
    if (newSize > kInlineSize && heapBlockSize() == newSize)
      reusable = heapInstance();
    else
      freeHeapInstance();
  }
  m_type = source.m_type;
  void* destination;
  if (newSize <= kInlineSize) {
    std::memset(m_storage, 0, sizeof(m_storage));
    destination = m_storage;
  } else if (reusable) {
    destination = reusable;
  } else {
    destination = allocateInstance(newSize);
  }
  if (newLifecycle)
    newLifecycle->construct(destination, source.instance());
  else if (newSize)
    std::memcpy(destination, source.instance(), newSize);
  return *this;
}

bool OdRxValue::isEmpty() const {
  const OdRxValue& empty = odrxEmptyValue();
  if (m_type != &empty.type()) return false;
  return m_type->subEqualTo(instance(), empty.instance());
}

OdString OdRxValue::toString(int format) const {
  return m_type->toString(instance(), format);
}

bool OdRxValue::operator==(const OdRxValue& other) const {
  return m_type == other.m_type && m_type->subEqualTo(instance(), other.instance());
}

// ---------------------------------------------------------------------------
// OdRxValueType

OdRxValueType::OdRxValueType(const OdChar* name, size_t size, OdRxMemberCollectionConstructorPtr memberConstructor,
                             void* data)
    : m_size(size) {
  // The descriptor record: name, parent OdRxValueType, no pseudo-constructor,
  // class version 32766. Registration enters that record in the class
  // dictionary; this type then takes the entry of its name.
  const OdString typeName = name ? OdString(name) : OdString();
  m_descriptor =
      OdRxClassPtr(odrxRegisterNewClass(typeName, OdRxValueType::desc(), nullptr, 32766, 0, 0, OdString::kEmpty,
                                        OdString::kEmpty, nullptr, 0, memberConstructor, data),
                   kOdRxObjAttach);
  m_pImpl = m_descriptor->impl();
  OdRxDictionary* dictionary = odrxClassDictionaryCache();
  if (dictionary && name) dictionary->storeByKey(typeName, this);
}

OdRxValueType::~OdRxValueType() {
  m_pImpl = nullptr;
  odrxUnregisterClass(m_descriptor.detach());
}

OdRxObjectPtr OdRxValueType::createInstance() const {
  OdRxValue value;
  defaultValue(value);
  return OdRxObjectPtr(OdRxBoxedValue::combine(value));
}

void OdRxValueType::defaultValue(OdRxValue& value) const {
  value = odrxEmptyValue();
}

OdString OdRxValueType::toString(const void* instance, int format) const {
  OdString text;
  subToString(text, instance, format);
  return text;
}

const OdRxValueType& OdRxValueType::voidType() {
  return voidSlot().get();
}

const OdRxValue& odrxEmptyValue() {
  return emptyValueSlot().get();
}

const OdRxValueType& odrxTimeStampValueType() {
  return timeStampSlot().get();
}

OdRxValue odrxTimeStampValue(const OdTimeStamp& time) {
  return OdRxValue(odrxTimeStampValueType(), &time);
}

// ---------------------------------------------------------------------------
// Boxed values

OdRxBoxedValuePtr OdRxBoxedValue::combine(const OdRxValue& value) {
  OdRxObjectPtr object(OdRxObjectImpl<OdRxBoxedValueOnHeap, OdRxBoxedValue>::createObject());
  OdRxBoxedValuePtr boxed = dynamic_cast<OdRxBoxedValue*>(object.get());
  if (boxed.isNull()) throw OdError(eNotThatKindOfClass);
  *boxed->value() = value;
  return boxed;
}

OdRxObjectPtr OdRxBoxedValue::clone() const {
  return OdRxObjectPtr(combine(*value()));
}

void OdRxBoxedValue::copyContentsFrom(const OdRxObject* other) {
  const auto* boxed = dynamic_cast<const OdRxBoxedValue*>(other);
  if (!boxed) return;
  *value() = *boxed->value();
}

bool OdRxBoxedValue::isEqualTo(const OdRxObject* other) const {
  const auto* boxed = dynamic_cast<const OdRxBoxedValue*>(other);
  if (!boxed) return false;
  const OdRxValue* mine = value();
  const OdRxValue* theirs = boxed->value();
  if (&mine->type() != &theirs->type()) return false;
  const void* a = mine->instance();
  const void* b = theirs->instance();
  return a && b && mine->type().subEqualTo(a, b);
}

// ---------------------------------------------------------------------------
// Registration

void odrxInitValueTypeClasses() {
  OdRxBoxedValue::rxInit();
  OdRxBoxedValueOnStack::rxInit();
  OdRxValueType::rxInit();
}

void odrxDestroyValueTypes() {
  emptyValueSlot().destroy();
  // "void" leaves the dictionary in any case; every other built-in type only
  // when it was made.
  removeFromClassDictionary(OdString(u"void"));
  voidSlot().destroy();
  if (timeStampSlot().exists()) {
    removeFromClassDictionary(OdString(u"OdTimeStamp"));
    timeStampSlot().destroy();
  }
}

void odrxUninitBoxedValueClasses() {
  OdRxBoxedValue::rxUninit();
  OdRxBoxedValueOnStack::rxUninit();
}

void odrxUninitValueTypeClass() {
  OdRxValueType::rxUninit();
}
