// Runtime object base, reference-counting wrappers and smart pointers.
//
// Every shared SDK object derives from OdRxObject. Concrete classes get their
// reference count from OdRxObjectImpl<T> (heap objects, atomic count starting
// at 1) or OdStaticRxObject<T> (objects of static lifetime, count always 1).
// Callers hold objects through OdSmartPtr<T> / OdRxObjectPtr.
//
// Class identity goes through class descriptors (OdRxClass, RxClass.h). A class
// declares its runtime members with DV_RX_DECLARE_CLASS(Class) and defines its
// identity with DV_RX_DEFINE_RTTI(Class, Parent) (or the other DEFINE
// macros), which give it a static descriptor pointer (Class::g_pDesc), the
// static Class::desc(), classDescriptor() and queryProtocol() walking the parent
// chain.
#pragma once

#include <atomic>
#include <new>
#include <type_traits>
#include <utility>

#include "sdk/runtime/base/DvCommon.h"
#include "sdk/runtime/base/OdResult.h"

class OdRxClass;
class OdRxObject;
class OdString;
template <class T>
class OdSmartPtr;
typedef OdSmartPtr<OdRxObject> OdRxObjectPtr;

namespace OdRx {
// Result of OdRxObject::compareOrder.
enum Ordering { kLessThan = -1, kEqual = 0, kGreaterThan = 1, kNotOrderable = 2 };
}  // namespace OdRx

// Tag for smart-pointer constructors that take over a reference the caller
// already owns (a newly created object starts with count 1).
enum OdRxObjMod { kOdRxObjAttach };

// Throws the error of a failed cast: OdError_NotThatKindOfClass with the two
// class descriptors (defined with the errors, OdError.cpp).
[[noreturn]] void odThrowNotThatKindOfClass(const OdRxClass* objectClass, const OdRxClass* wantedClass);
// Throws OdError with the code (OdError.cpp).
[[noreturn]] void odThrowError(OdResult code);

class OdRxObject {
public:
  OdRxObject() = default;

  // The eleven operations of every runtime object, in their fixed order.
  virtual ~OdRxObject();
  // The object cast to the class c, with a reference added; null when the
  // object is not of that kind (or c is null).
  virtual OdRxObject* queryProtocol(const OdRxClass* c) const;
  // As queryProtocol, but a null class throws eInvalidInput and a failed cast
  // throws OdError_NotThatKindOfClass.
  virtual OdRxObject* requireProtocol(const OdRxClass* c) const;
  virtual OdRxClass* classDescriptor() const;
  virtual void addReference() = 0;
  virtual void releaseReference() = 0;
  virtual OdInt32 referenceCount() const;
  // A new instance of the object's class with this object's contents.
  virtual OdRxObjectPtr clone() const;
  // Base: throws eNotApplicable.
  virtual void copyContentsFrom(const OdRxObject* other);
  // Base: kNotOrderable (2).
  virtual OdRx::Ordering compareOrder(const OdRxObject* other) const;
  // Base: identity.
  virtual bool isEqualTo(const OdRxObject* other) const;

  // The descriptor of OdRxObject itself (set by root initialisation).
  static OdRxClass* desc() { return g_pDesc; }
  static OdRxClass* g_pDesc;
  static OdSmartPtr<OdRxObject> cast(const OdRxObject* obj);

  // Usual short names.
  OdRxClass* isA() const { return classDescriptor(); }
  OdRxObject* queryX(const OdRxClass* c) const { return queryProtocol(c); }
  OdRxObject* x(const OdRxClass* c) const { return requireProtocol(c); }
  void addRef() { addReference(); }
  void release() { releaseReference(); }
  OdInt32 numRefs() const { return referenceCount(); }
  void copyFrom(const OdRxObject* other) { copyContentsFrom(other); }
  OdRx::Ordering comparedTo(const OdRxObject* other) const { return compareOrder(other); }
  // True when the object is of class c (c itself or one of its parents).
  bool isKindOf(const OdRxClass* c) const;

protected:
  // The base holds no data: classes with value semantics may copy their own
  // fields (a reference count is never copied, see OdRxObjectImpl).
  OdRxObject(const OdRxObject&) = default;
  OdRxObject& operator=(const OdRxObject&) = default;
};

// The services of class descriptors that the object base needs. The object
// base sits below the class system, so the class system hands them in
// (odrxSetClassServices) when it makes its first descriptor; before that no
// descriptor exists and the functions below answer as for a null class.
//   odrxClassProtocolExtension: the protocol extension a descriptor itself
//     holds for a protocol class, with a reference added, or null (parents
//     are not searched).
//   odrxClassCreateInstance: OdRxClass::createInstance (throws eNotApplicable
//     without pseudo-constructor).
//   odrxClassName: the registered name of a descriptor.
//   odrxClassDerivesFrom: OdRxClass::derivesFrom.
struct OdRxClassServices {
  OdRxObject* (*protocolExtension)(const OdRxClass* cls, const OdRxClass* protocol);
  OdSmartPtr<OdRxObject> (*createInstance)(const OdRxClass* cls);
  const OdString& (*name)(const OdRxClass* cls);
  bool (*derivesFrom)(const OdRxClass* cls, const OdRxClass* parent);
};
void odrxSetClassServices(const OdRxClassServices* services);

OdRxObject* odrxClassProtocolExtension(const OdRxClass* cls, const OdRxClass* protocol);
OdRxObjectPtr odrxClassCreateInstance(const OdRxClass* cls);
const OdString& odrxClassName(const OdRxClass* cls);
bool odrxClassDerivesFrom(const OdRxClass* cls, const OdRxClass* parent);

// One step of the protocol query of a class: c is the class's own descriptor
// (the object itself, with a reference), or an extension registered on it.
inline OdRxObject* odrxQueryOwnProtocol(const OdRxObject* obj, const OdRxClass* own, const OdRxClass* c) {
  if (c == own) {
    OdRxObject* self = const_cast<OdRxObject*>(obj);
    self->addReference();
    return self;
  }
  return own ? odrxClassProtocolExtension(own, c) : nullptr;
}

// Protocol query of Class whose parent is Parent: own class, own extensions,
// then the parent's query.
template <class Class, class Parent>
inline OdRxObject* odQueryXImpl(const Class* obj, const OdRxClass* c) {
  if (!c) return nullptr;
  OdRxObject* res = odrxQueryOwnProtocol(obj, Class::desc(), c);
  if (!res) res = obj->Parent::queryProtocol(c);
  return res;
}

// ---------------------------------------------------------------------------
// Smart pointers

// Untyped base of every smart pointer: one pointer, null or an object on which
// the smart pointer holds one reference.
class OdBaseObjectPtr {
protected:
  OdRxObject* m_pObject = nullptr;

  OdBaseObjectPtr() = default;
  explicit OdBaseObjectPtr(OdRxObject* obj) : m_pObject(obj) {}

public:
  OdRxObject* get() const { return m_pObject; }
  bool isNull() const { return m_pObject == nullptr; }
};

template <class T>
class OdSmartPtr : public OdBaseObjectPtr {
  template <class U>
  friend class OdSmartPtr;

  void internalAddRef() {
    if (m_pObject) m_pObject->addReference();
  }
  T* typed() const { return static_cast<T*>(m_pObject); }

  // Casting assignment: the old object is released first; the new one is
  // queried for T's descriptor (reference taken by the query).
  void internalQueryX(const OdRxObject* obj) {
    release();
    if (obj) {
      OdRxObject* res = obj->queryProtocol(T::desc());
      if (!res) odThrowNotThatKindOfClass(obj->classDescriptor(), T::desc());
      m_pObject = res;
    }
  }

public:
  typedef T element_type;

  OdSmartPtr() = default;
  OdSmartPtr(std::nullptr_t) {}
  // Adds a reference.
  OdSmartPtr(const T* obj) : OdBaseObjectPtr(const_cast<T*>(obj)) { internalAddRef(); }
  // Takes over the caller's reference.
  OdSmartPtr(const T* obj, OdRxObjMod) : OdBaseObjectPtr(const_cast<T*>(obj)) {}
  OdSmartPtr(const OdSmartPtr& other) : OdBaseObjectPtr(other.m_pObject) { internalAddRef(); }
  OdSmartPtr(OdSmartPtr&& other) noexcept : OdBaseObjectPtr(other.m_pObject) { other.m_pObject = nullptr; }

  // From a smart pointer of a derived class: no query needed.
  template <class U, std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>, int> = 0>
  OdSmartPtr(const OdSmartPtr<U>& other) : OdBaseObjectPtr(static_cast<T*>(other.typed())) {
    internalAddRef();
  }
  template <class U, std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>, int> = 0>
  OdSmartPtr(OdSmartPtr<U>&& other) noexcept : OdBaseObjectPtr(static_cast<T*>(other.typed())) {
    other.m_pObject = nullptr;
  }
  // From a raw pointer of a derived class.
  template <class U, std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>, int> = 0>
  OdSmartPtr(const U* obj) : OdBaseObjectPtr(static_cast<T*>(const_cast<U*>(obj))) {
    internalAddRef();
  }
  template <class U, std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>, int> = 0>
  OdSmartPtr(const U* obj, OdRxObjMod) : OdBaseObjectPtr(static_cast<T*>(const_cast<U*>(obj))) {}

  // Casts by protocol query from a runtime object of another class (throws
  // OdError_NotThatKindOfClass when the object is not a T; null gives null).
  template <class U, std::enable_if_t<std::is_base_of_v<OdRxObject, U> && !std::is_base_of_v<T, U>, int> = 0>
  OdSmartPtr(const U* obj) {
    internalQueryX(obj);
  }
  OdSmartPtr(const OdBaseObjectPtr& other) { internalQueryX(other.get()); }

  ~OdSmartPtr() { release(); }

  OdSmartPtr& operator=(const OdSmartPtr& other) {
    assign(other.typed());
    return *this;
  }
  OdSmartPtr& operator=(OdSmartPtr&& other) noexcept {
    if (this != &other) {
      OdRxObject* old = m_pObject;
      m_pObject = other.m_pObject;
      other.m_pObject = nullptr;
      if (old) old->releaseReference();
    }
    return *this;
  }
  template <class U, std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>, int> = 0>
  OdSmartPtr& operator=(const OdSmartPtr<U>& other) {
    assign(static_cast<T*>(other.typed()));
    return *this;
  }
  OdSmartPtr& operator=(const T* obj) {
    assign(obj);
    return *this;
  }
  OdSmartPtr& operator=(std::nullptr_t) {
    release();
    return *this;
  }
  // Casting assignment from any runtime object.
  OdSmartPtr& operator=(const OdBaseObjectPtr& other) {
    if (other.get() != m_pObject) internalQueryX(other.get());
    return *this;
  }

  // Takes a reference on obj, stores it, then releases the old object.
  void assign(const T* obj) {
    OdRxObject* newObj = const_cast<T*>(obj);
    if (newObj) newObj->addReference();
    OdRxObject* old = m_pObject;
    m_pObject = newObj;
    if (old) old->releaseReference();
  }
  // Takes over a reference the caller owns; the old object is released.
  void attach(const T* obj) {
    OdRxObject* old = m_pObject;
    m_pObject = const_cast<T*>(obj);
    if (old) old->releaseReference();
  }
  // Gives up the reference without releasing it.
  T* detach() {
    T* res = typed();
    m_pObject = nullptr;
    return res;
  }
  // Releases the held reference (null: nothing); never throws.
  void release() noexcept {
    if (m_pObject) {
      OdRxObject* old = m_pObject;
      m_pObject = nullptr;
      old->releaseReference();
    }
  }

  T* get() const { return typed(); }
  T* operator->() const { return typed(); }
  T& operator*() const { return *typed(); }
  operator T*() const { return typed(); }
  explicit operator bool() const { return m_pObject != nullptr; }
  bool operator!() const { return m_pObject == nullptr; }

  // Comparisons (with other smart pointers, raw pointers and nullptr) go
  // through the conversion to T*: one rule for every combination.
};

// ---------------------------------------------------------------------------
// Reference-counting wrappers

// Heap object with an atomic reference count; a new object starts with count 1
// (the creator's reference, to be attached to a smart pointer).
template <class T, class TInterface = T>
class OdRxObjectImpl : public T {
  std::atomic<OdInt32> m_nRefCounter{1};

public:
  template <class... Args>
  explicit OdRxObjectImpl(Args&&... args) : T(std::forward<Args>(args)...) {}

  void addReference() override { m_nRefCounter.fetch_add(1, std::memory_order_relaxed); }
  void releaseReference() override {
    if (m_nRefCounter.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }
  OdInt32 referenceCount() const override { return m_nRefCounter.load(std::memory_order_acquire); }

  // A new object owned by the returned smart pointer (count 1).
  template <class... Args>
  static OdSmartPtr<TInterface> createObject(Args&&... args) {
    return OdSmartPtr<TInterface>(
        static_cast<TInterface*>(new OdRxObjectImpl<T, TInterface>(std::forward<Args>(args)...)), kOdRxObjAttach);
  }
};

// Object of static lifetime (or with one owner that deletes it): counting does
// nothing and the count always reads 1.
template <class T>
class OdStaticRxObject : public T {
public:
  template <class... Args>
  explicit OdStaticRxObject(Args&&... args) : T(std::forward<Args>(args)...) {}
  void addReference() override {}
  void releaseReference() override {}
  OdInt32 referenceCount() const override { return 1; }
};

// ---------------------------------------------------------------------------
// Runtime class declaration macros

// Declares the runtime members of a class: its static descriptor pointer,
// desc(), classDescriptor(), queryProtocol(), cast(), the pseudo-constructor
// and registration functions (rxInit registers the class; rxUninit
// unregisters it).
#define DV_RX_DECLARE_CLASS(ClassName)                                                                  \
public:                                                                                                 \
  static OdRxClass* g_pDesc;                                                                            \
  static OdRxClass* desc() {                                                                            \
    return g_pDesc;                                                                                     \
  }                                                                                                     \
  OdRxClass* classDescriptor() const override;                                                          \
  OdRxObject* queryProtocol(const OdRxClass* c) const override;                                         \
  static OdSmartPtr<ClassName> cast(const OdRxObject* obj) {                                            \
    if (!obj) return OdSmartPtr<ClassName>();                                                           \
    return OdSmartPtr<ClassName>(static_cast<ClassName*>(obj->queryProtocol(g_pDesc)), kOdRxObjAttach); \
  }                                                                                                     \
  static OdSmartPtr<ClassName> createObject();                                                          \
  static OdRxObjectPtr pseudoConstructor();                                                             \
  static void rxInit();                                                                                 \
  static void rxUninit()

// Defines the descriptor pointer, classDescriptor() and queryProtocol().
#define DV_RX_DEFINE_RTTI(ClassName, ParentClass)                  \
  OdRxClass* ClassName::g_pDesc = nullptr;                         \
  OdRxClass* ClassName::classDescriptor() const {                  \
    return g_pDesc;                                                \
  }                                                                \
  OdRxObject* ClassName::queryProtocol(const OdRxClass* c) const { \
    return ::odQueryXImpl<ClassName, ParentClass>(this, c);        \
  }

// Declares (but does not define) the static members only, for interfaces that
// need no creation function.
#define DV_RX_DECLARE_RTTI(ClassName)                                                                   \
public:                                                                                                 \
  static OdRxClass* g_pDesc;                                                                            \
  static OdRxClass* desc() {                                                                            \
    return g_pDesc;                                                                                     \
  }                                                                                                     \
  OdRxClass* classDescriptor() const override;                                                          \
  OdRxObject* queryProtocol(const OdRxClass* c) const override;                                         \
  static OdSmartPtr<ClassName> cast(const OdRxObject* obj) {                                            \
    if (!obj) return OdSmartPtr<ClassName>();                                                           \
    return OdSmartPtr<ClassName>(static_cast<ClassName*>(obj->queryProtocol(g_pDesc)), kOdRxObjAttach); \
  }

typedef OdSmartPtr<OdRxObject> OdRxObjectPtr;
