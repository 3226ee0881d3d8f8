#include "sdk/runtime/rx/RxProtocolReactor.h"

#include <gtest/gtest.h>

#include "sdk/runtime/rx/RxTestSupport.h"

namespace {
class TestReactor : public OdRxProtocolReactor {
public:
  static OdRxClass* s_class;
  OdRxClass* classDescriptor() const override { return s_class; }
};
OdRxClass* TestReactor::s_class = nullptr;

class OtherObject : public OdRxObject {};
}  // namespace

TEST(RxProtocolReactorTest, ManagersListsAndIterators) {
  const bool own = !OdRxProtocolReactor::desc();
  if (own) odrxInitProtocolReactorClasses();
  OdRxClass* reactorClass = odrxRegisterNewClass(u"TestReactor", OdRxProtocolReactor::desc());
  TestReactor::s_class = reactorClass;
  OdRxClass* base = odrxRegisterNewClass(u"ReactorHost", OdRxObject::desc());
  OdRxClass* derived = odrxRegisterNewClass(u"ReactorHostDerived", base);
  {
    OdRxProtocolReactorManagerFactoryPtr factory = odrxNewProtocolReactorManagerFactory();
    OdRxProtocolReactorManager* manager = factory->createReactorManager(base);
    EXPECT_EQ(factory->createReactorManager(base), manager);
    EXPECT_NE(factory->createReactorManager(derived), manager);

    OdRxProtocolReactorList* list = manager->createReactorList(reactorClass);
    EXPECT_EQ(manager->createReactorList(reactorClass), list);
    EXPECT_EQ(list->reactorClass(), reactorClass);

    OdRxProtocolReactorIteratorPtr empty = list->newReactorIterator();
    EXPECT_TRUE(empty->done());
    EXPECT_EQ(empty->object(), nullptr);

    OdRxObjectImpl<TestReactor> a, b;
    EXPECT_TRUE(list->addReactor(&a));
    EXPECT_TRUE(list->addReactor(&b));
    EXPECT_TRUE(list->addReactor(&a));
    OdRxObjectImpl<OdRxProtocolReactor> plain;  // no class of its own here
    EXPECT_FALSE(list->addReactor(&plain));
    OdRxProtocolReactorIteratorPtr it = list->newReactorIterator();
    int count = 0;
    for (; !it->done(); it->next()) ++count;
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(list->removeReactor(&a));
    it->start();
    EXPECT_EQ(it->object(), &b);
    it->next();
    EXPECT_EQ(it->object(), &a);
    EXPECT_FALSE(list->removeReactor(&plain));
    // A list shortened below the iterator's index.
    it->next();
    EXPECT_TRUE(it->done());
    it->start();
    it->next();
    list->removeReactor(&a);
    list->removeReactor(&b);
    EXPECT_FALSE(it->done());
    EXPECT_EQ(it->object(), nullptr);
    EXPECT_FALSE(it->next());

    OdRxProtocolReactorListIteratorPtr lists = manager->newListIterator();
    EXPECT_FALSE(lists->done());
    EXPECT_EQ(lists->object(), list);
    EXPECT_FALSE(lists->next());
    EXPECT_TRUE(lists->done());
    EXPECT_EQ(lists->object(), nullptr);

    // An extension of another kind under the manager class.
    OdRxObjectImpl<OtherObject> other;
    OdRxClass* third = odrxRegisterNewClass(u"ReactorHostThird", base);
    third->addProtocolExtension(OdRxProtocolReactorManager::desc(), &other);
    EXPECT_EQ(odTestErrorCode([&] { factory->createReactorManager(third); }), eNotThatKindOfClass);
    third->clearExtensions();
    odrxUnregisterClass(third);
  }
  derived->clearExtensions();
  base->clearExtensions();
  odrxUnregisterClass(derived);
  odrxUnregisterClass(base);
  odrxUnregisterClass(reactorClass);
  if (own) {
    odrxUninitProtocolReactorClasses();
    EXPECT_EQ(odTestErrorCode([] { OdRxProtocolReactor::rxUninit(); }), eNotInitializedYet);
  }
}
