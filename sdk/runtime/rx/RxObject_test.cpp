#include "sdk/runtime/base/RxObject.h"

#include <gtest/gtest.h>

#include "sdk/runtime/base/OdArray.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/rx/RxClass.h"

namespace {
int g_destroyed = 0;

class TestBase : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(TestBase);
  ~TestBase() override { ++g_destroyed; }
  int value = 0;
};

class TestDerived : public TestBase {
public:
  DV_RX_DECLARE_CLASS(TestDerived);
  void copyContentsFrom(const OdRxObject* other) override {
    const TestDerived* src = static_cast<const TestDerived*>(other);
    value = src->value;
  }
};

class TestOther : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(TestOther);
};

class TestNoCons : public TestBase {
public:
  DV_RX_DECLARE_CLASS(TestNoCons);
};

DV_RX_DEFINE_RTTI(TestBase, OdRxObject)
DV_RX_DEFINE_PSEUDO_CONSTRUCTOR(TestBase, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_CLASS_INIT(TestBase, u"TestBase", OdRxObject, TestBase::pseudoConstructor, 0, 0, 0, u"", u"", 0)
DV_RX_DEFINE_RTTI(TestDerived, TestBase)
DV_RX_DEFINE_PSEUDO_CONSTRUCTOR(TestDerived, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_CLASS_INIT(TestDerived, u"TestDerived", TestBase, TestDerived::pseudoConstructor, 0, 0, 0, u"", u"", 0)
DV_RX_DEFINE_RTTI(TestOther, OdRxObject)
DV_RX_DEFINE_PSEUDO_CONSTRUCTOR(TestOther, DV_RX_NEW_OBJECT)
DV_RX_DEFINE_CLASS_INIT(TestOther, u"TestOther", OdRxObject, TestOther::pseudoConstructor, 0, 0, 0, u"", u"", 0)
DV_RX_DEFINE_RTTI(TestNoCons, TestBase)
DV_RX_DEFINE_CLASS_INIT(TestNoCons, u"TestNoCons", TestBase, nullptr, 0, 0, 0, u"", u"", 0)

// Registers the test classes (and a descriptor for OdRxObject when none
// exists) for each test.
class RxObjectTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!OdRxObject::g_pDesc) {
      OdRxObject::g_pDesc = odrxRegisterNewClass(OdString(u"OdRxObject"), nullptr);
      m_ownRoot = true;
    }
    TestBase::rxInit();
    TestDerived::rxInit();
    TestOther::rxInit();
    TestNoCons::rxInit();
    g_destroyed = 0;
  }
  void TearDown() override {
    TestNoCons::rxUninit();
    TestOther::rxUninit();
    TestDerived::rxUninit();
    TestBase::rxUninit();
    if (m_ownRoot) {
      odrxUnregisterClass(OdRxObject::g_pDesc);
      OdRxObject::g_pDesc = nullptr;
    }
  }
  bool m_ownRoot = false;
};

class StaticThing : public OdRxObject {};

}  // namespace

TEST_F(RxObjectTest, AttachedObjectLivesWithItsPointer) {
  {
    OdSmartPtr<TestBase> p = OdRxObjectImpl<TestBase>::createObject();
    EXPECT_EQ(p->referenceCount(), 1);
    {
      OdSmartPtr<TestBase> q(p);
      EXPECT_EQ(p->referenceCount(), 2);
      OdRxObjectPtr r(q);
      EXPECT_EQ(p->referenceCount(), 3);
    }
    EXPECT_EQ(p->referenceCount(), 1);
    EXPECT_EQ(g_destroyed, 0);
  }
  EXPECT_EQ(g_destroyed, 1);
}

TEST_F(RxObjectTest, AssignmentAndRelease) {
  OdSmartPtr<TestBase> a = OdRxObjectImpl<TestBase>::createObject();
  OdSmartPtr<TestBase> b = OdRxObjectImpl<TestBase>::createObject();
  TestBase* rawA = a.get();
  b = a;  // the old object of b goes
  EXPECT_EQ(g_destroyed, 1);
  EXPECT_EQ(rawA->referenceCount(), 2);
  b = b;  // self-assignment keeps the count
  EXPECT_EQ(rawA->referenceCount(), 2);
  b.release();
  EXPECT_TRUE(b.isNull());
  b.release();  // null: nothing
  EXPECT_EQ(rawA->referenceCount(), 1);
  TestBase* detached = a.detach();
  EXPECT_TRUE(a.isNull());
  EXPECT_EQ(detached->referenceCount(), 1);
  OdSmartPtr<TestBase> back;
  back.attach(detached);
  EXPECT_EQ(detached->referenceCount(), 1);
  back = nullptr;
  EXPECT_EQ(g_destroyed, 2);
  OdSmartPtr<TestBase> moved = OdRxObjectImpl<TestBase>::createObject();
  OdSmartPtr<TestBase> target(std::move(moved));
  EXPECT_TRUE(moved.isNull());  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(target->referenceCount(), 1);
}

TEST_F(RxObjectTest, SmartPointerComparisons) {
  OdSmartPtr<TestBase> a = TestBase::createObject();
  OdSmartPtr<TestBase> b = a;
  OdSmartPtr<TestBase> c = TestBase::createObject();
  OdSmartPtr<TestBase> none;
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a != c);
  EXPECT_TRUE(a == a.get());
  EXPECT_TRUE(none == nullptr);
  EXPECT_TRUE(a != nullptr);
  EXPECT_TRUE(!none);
  EXPECT_FALSE(!a);
  EXPECT_TRUE(static_cast<bool>(a));
  OdArray<OdSmartPtr<TestBase>> list;
  list.append(a);
  list.append(c);
  EXPECT_TRUE(list.contains(b));
  unsigned at = 0;
  EXPECT_TRUE(list.find(c, at));
  EXPECT_EQ(at, 1u);
  EXPECT_FALSE(list.contains(none));
}

TEST_F(RxObjectTest, QueryProtocolFollowsTheParentChain) {
  OdSmartPtr<TestDerived> d = TestDerived::createObject();
  EXPECT_EQ(d->classDescriptor(), TestDerived::desc());
  EXPECT_EQ(d->isA(), TestDerived::desc());

  OdRxObject* self = d->queryProtocol(TestDerived::desc());
  EXPECT_EQ(self, d.get());
  EXPECT_EQ(d->referenceCount(), 2);
  self->releaseReference();

  OdRxObject* asBase = d->queryProtocol(TestBase::desc());
  EXPECT_EQ(asBase, d.get());
  asBase->releaseReference();
  OdRxObject* asRoot = d->queryProtocol(OdRxObject::desc());
  EXPECT_EQ(asRoot, d.get());
  asRoot->releaseReference();

  EXPECT_EQ(d->queryProtocol(TestOther::desc()), nullptr);
  EXPECT_EQ(d->queryProtocol(nullptr), nullptr);
  EXPECT_EQ(d->referenceCount(), 1);

  EXPECT_TRUE(d->isKindOf(TestBase::desc()));
  EXPECT_TRUE(d->isKindOf(OdRxObject::desc()));
  EXPECT_FALSE(d->isKindOf(TestOther::desc()));
  OdSmartPtr<TestBase> b = TestBase::createObject();
  EXPECT_EQ(b->queryProtocol(TestDerived::desc()), nullptr);
}

TEST_F(RxObjectTest, ProtocolExtensionsAreFoundThroughParents) {
  OdSmartPtr<TestOther> ext = TestOther::createObject();
  TestBase::desc()->addProtocolExtension(TestOther::desc(), ext.get());
  OdSmartPtr<TestDerived> d = TestDerived::createObject();
  OdRxObject* found = d->queryProtocol(TestOther::desc());
  EXPECT_EQ(found, ext.get());
  if (found) found->releaseReference();
  // Casting a smart pointer takes the extension.
  OdSmartPtr<TestOther> cast = d;
  EXPECT_EQ(cast.get(), ext.get());
  cast.release();
  OdRxObjectPtr removed = TestBase::desc()->removeProtocolExtension(TestOther::desc());
  EXPECT_EQ(removed.get(), ext.get());
  EXPECT_EQ(d->queryProtocol(TestOther::desc()), nullptr);
}

TEST_F(RxObjectTest, RequireProtocolAndCasts) {
  OdSmartPtr<TestDerived> d = TestDerived::createObject();
  EXPECT_THROW(d->requireProtocol(nullptr), OdError);
  try {
    d->requireProtocol(nullptr);
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidInput);
  }
  try {
    d->requireProtocol(TestOther::desc());
    FAIL();
  } catch (const OdError_NotThatKindOfClass& e) {
    EXPECT_EQ(e.code(), eNotThatKindOfClass);
    EXPECT_TRUE(e.description() == u"Object of class TestDerived can't be cast to TestOther.");
  }
  OdRxObject* r = d->requireProtocol(TestBase::desc());
  EXPECT_EQ(r, d.get());
  r->releaseReference();

  // Casting construction and assignment between smart pointer types.
  OdRxObjectPtr any = d;
  OdSmartPtr<TestBase> base = any;
  EXPECT_EQ(base.get(), d.get());
  EXPECT_EQ(d->referenceCount(), 3);
  OdSmartPtr<TestOther> other;
  EXPECT_THROW(other = any, OdError_NotThatKindOfClass);
  EXPECT_TRUE(other.isNull());
  OdSmartPtr<TestOther> other2 = TestOther::createObject();
  EXPECT_THROW(other2 = any, OdError_NotThatKindOfClass);
  EXPECT_TRUE(other2.isNull());  // the old object was released first
  OdRxObjectPtr none;
  OdSmartPtr<TestBase> fromNull = none;
  EXPECT_TRUE(fromNull.isNull());
  EXPECT_EQ(TestBase::cast(any.get()).get(), d.get());
  EXPECT_TRUE(TestOther::cast(any.get()).isNull());
  EXPECT_TRUE(TestOther::cast(nullptr).isNull());
  EXPECT_EQ(d->referenceCount(), 3);
}

TEST_F(RxObjectTest, CloneCopiesThroughTheClass) {
  OdSmartPtr<TestDerived> d = TestDerived::createObject();
  d->value = 42;
  OdRxObjectPtr c = d->clone();
  ASSERT_FALSE(c.isNull());
  EXPECT_NE(c.get(), d.get());
  EXPECT_EQ(OdSmartPtr<TestDerived>(c)->value, 42);
  EXPECT_EQ(c->referenceCount(), 1);

  // The base copyContentsFrom refuses.
  OdSmartPtr<TestBase> b = TestBase::createObject();
  try {
    b->clone();
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eNotApplicable);
  }
  // A class without pseudo-constructor cannot be cloned either.
  OdSmartPtr<TestNoCons> n = OdRxObjectImpl<TestNoCons>::createObject();
  try {
    n->clone();
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eNotApplicable);
  }
}

TEST_F(RxObjectTest, BaseOrderingAndEquality) {
  OdSmartPtr<TestBase> a = TestBase::createObject();
  OdSmartPtr<TestBase> b = TestBase::createObject();
  EXPECT_EQ(a->compareOrder(b.get()), OdRx::kNotOrderable);
  EXPECT_EQ(static_cast<int>(a->compareOrder(a.get())), 2);
  EXPECT_TRUE(a->isEqualTo(a.get()));
  EXPECT_FALSE(a->isEqualTo(b.get()));  // equal contents, distinct objects
}

TEST(RxObject, StaticObjectIgnoresCounting) {
  static OdStaticRxObject<StaticThing> thing;
  for (int i = 0; i < 5; ++i) thing.releaseReference();
  thing.addReference();
  EXPECT_EQ(thing.referenceCount(), 1);
  {
    OdRxObjectPtr p(&thing);
    OdRxObjectPtr q(p);
    EXPECT_EQ(thing.referenceCount(), 1);
  }
  EXPECT_EQ(thing.referenceCount(), 1);
}
