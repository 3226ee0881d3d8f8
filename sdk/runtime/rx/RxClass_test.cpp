#include <gtest/gtest.h>

#include "sdk/runtime/streams/ExSystemServices.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/rx/RxClass.h"
#include "sdk/runtime/rx/RxDictionary.h"
#include "sdk/runtime/services/RxInit.h"
#include "sdk/runtime/rx/RxOverrule.h"

namespace rxclass_test {
template <class TAction>
OdResult errorCode(TAction action) {
  try {
    action();
  } catch (const OdError& error) {
    return error.code();
  }
  return eOk;
}

// Runtime initialised for the span of a test.
class RuntimeScope {
public:
  RuntimeScope() { odrxInitRuntime(&m_services); }
  ~RuntimeScope() { odrxUninitRuntime(); }

private:
  OdStaticRxObject<ExSystemServices> m_services;
};

class Animal : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(Animal);
  int legs = 4;
  void copyContentsFrom(const OdRxObject* other) override { legs = static_cast<const Animal*>(other)->legs; }
};
DV_RX_DEFINE_CLASS(Animal, OdRxObject, DV_RX_NEW_OBJECT)

class Bird : public Animal {
public:
  DV_RX_DECLARE_CLASS(Bird);
};
DV_RX_DEFINE_ABSTRACT_CLASS(Bird, Animal)

class Fish : public Animal {
public:
  DV_RX_DECLARE_CLASS(Fish);
};
DV_RX_DEFINE_CLASS_FULL(Fish, Animal, DV_RX_NEW_OBJECT, 27, 3, 0x401, u"FISH", u"Aquarium", 0x25)

class Extension : public OdRxObject {};

OdRxObjectPtr makeExtension() {
  return OdRxObjectPtr(static_cast<OdRxObject*>(new OdRxObjectImpl<Extension>()), kOdRxObjAttach);
}
}  // namespace rxclass_test

using namespace rxclass_test;

TEST(RxClass, RegistrationRulesAndCreationByName) {
  RuntimeScope runtime;
  EXPECT_TRUE(odrxCreateObjectByClassName(OdString(u"Animal")).isNull());
  Animal::rxInit();
  EXPECT_EQ(errorCode([] { Animal::rxInit(); }), eExtendedError);
  Bird::rxInit();
  Fish::rxInit();

  OdRxObjectPtr created = odrxCreateObjectByClassName(OdString(u"ANIMAL"));
  ASSERT_FALSE(created.isNull());
  EXPECT_EQ(created->isA(), Animal::desc());
  EXPECT_EQ(errorCode([] { Bird::desc()->createInstance(); }), eNotApplicable);
  EXPECT_TRUE(odrxCreateObjectByClassName(OdString(u"NoSuchClass")).isNull());

  // Descriptor contents.
  int maintenance = 0;
  EXPECT_EQ(Fish::desc()->versions(&maintenance), 27);
  EXPECT_EQ(maintenance, 3);
  EXPECT_EQ(Fish::desc()->proxyFlags(), 0x401);
  EXPECT_EQ(Fish::desc()->dxfName(), OdString(u"FISH"));
  EXPECT_EQ(Fish::desc()->appName(), OdString(u"Aquarium"));
  EXPECT_EQ(Fish::desc()->customFlags(), 0x25u);
  EXPECT_EQ(Fish::desc()->myParent(), Animal::desc());
  EXPECT_EQ(Fish::desc()->module(), nullptr);

  // Derivation.
  EXPECT_TRUE(Bird::desc()->derivesFrom(Bird::desc()));
  EXPECT_TRUE(Bird::desc()->derivesFrom(Animal::desc()));
  EXPECT_TRUE(Bird::desc()->derivesFrom(OdRxObject::desc()));
  EXPECT_FALSE(Bird::desc()->derivesFrom(Fish::desc()));
  EXPECT_FALSE(Bird::desc()->derivesFrom(nullptr));

  // Clone through the pseudo-constructor and copyContentsFrom.
  OdSmartPtr<Animal> animal = Animal::createObject();
  animal->legs = 3;
  OdSmartPtr<Animal> copy = animal->clone();
  EXPECT_EQ(copy->legs, 3);

  // A replaced pseudo-constructor; null installs the one that creates nothing.
  Animal::desc()->replacePseudoConstructor(nullptr);
  EXPECT_TRUE(Animal::desc()->createInstance().isNull());
  Animal::desc()->replacePseudoConstructor(Animal::pseudoConstructor);

  Fish::rxUninit();
  Bird::rxUninit();
  Animal::rxUninit();
  EXPECT_EQ(errorCode([] { Animal::rxUninit(); }), eNotInitializedYet);
  EXPECT_TRUE(odrxCreateObjectByClassName(OdString(u"Animal")).isNull());
}

TEST(RxClass, RootClassesRegisteredBeforeTheDictionaryAreNotFoundByName) {
  RuntimeScope runtime;
  EXPECT_TRUE(odrxCreateObjectByClassName(OdString(u"OdRxDictionary")).isNull());
  // But the descriptor works directly: a new, empty dictionary.
  OdRxDictionaryPtr dictionary = odrxCreateRxDictionary();
  EXPECT_EQ(dictionary->entryCount(), 0u);
  EXPECT_TRUE(dictionary->comparesCaseSensitively());
  EXPECT_EQ(errorCode([] { OdRxIterator::desc()->createInstance(); }), eNotApplicable);
  // Classes registered later are in the class dictionary.
  EXPECT_TRUE(odrxGetClassDictionary()->hasKey(OdString(u"OdStreamBuf")));
  EXPECT_TRUE(odrxGetClassDictionary()->hasKey(OdString(u"OdRxOverrule")));
}

TEST(RxClass, ReRegistrationUnderAUsedNameReplacesTheEntry) {
  RuntimeScope runtime;
  OdRxClass* first = odrxRegisterNewClass(OdString(u"Twin"), OdRxObject::desc());
  OdRxClass* second = odrxRegisterNewClass(OdString(u"Twin"), OdRxObject::desc());
  EXPECT_EQ(odrxGetClassDictionary()->lookupByKey(OdString(u"Twin")).get(), second);
  EXPECT_EQ(first->numRefs(), 1);  // only the creator's reference is left
  // Unregistering the older one leaves the newer entry alone.
  odrxUnregisterClass(first);
  EXPECT_EQ(odrxGetClassDictionary()->lookupByKey(OdString(u"Twin")).get(), second);
  odrxUnregisterClass(second);
  EXPECT_FALSE(odrxGetClassDictionary()->hasKey(OdString(u"Twin")));
}

TEST(RxClass, ProtocolExtensions) {
  RuntimeScope runtime;
  Animal::rxInit();
  Bird::rxInit();
  OdRxClass* protocol = odrxRegisterNewClass(OdString(u"Protocol"), OdRxObject::desc());
  OdRxObjectPtr first = makeExtension();
  OdRxObjectPtr second = makeExtension();

  EXPECT_TRUE(Animal::desc()->addProtocolExtension(protocol, first.get()).isNull());
  EXPECT_EQ(first->numRefs(), 2);
  // Added again: the first object comes back and one node stays.
  EXPECT_EQ(Animal::desc()->addProtocolExtension(protocol, second.get()).get(), first.get());
  EXPECT_EQ(first->numRefs(), 1);
  EXPECT_EQ(Animal::desc()->getProtocolExtension(protocol).get(), second.get());
  // Parents are not searched by the descriptor, but the object query does.
  EXPECT_TRUE(Bird::desc()->getProtocolExtension(protocol).isNull());
  OdRxObjectPtr bird(static_cast<OdRxObject*>(new OdRxObjectImpl<Bird>()), kOdRxObjAttach);
  OdRxObject* found = bird->queryX(protocol);
  EXPECT_EQ(found, second.get());
  found->release();
  // Null removes.
  EXPECT_EQ(Animal::desc()->addProtocolExtension(protocol, nullptr).get(), second.get());
  EXPECT_TRUE(Animal::desc()->getProtocolExtension(protocol).isNull());
  EXPECT_TRUE(Animal::desc()->removeProtocolExtension(protocol).isNull());
  EXPECT_EQ(second->numRefs(), 1);

  Animal::desc()->addProtocolExtension(protocol, first.get());
  EXPECT_EQ(Animal::desc()->removeProtocolExtension(protocol).get(), first.get());
  bird.release();
  odrxUnregisterClass(protocol);
  Bird::rxUninit();
  Animal::rxUninit();
}
