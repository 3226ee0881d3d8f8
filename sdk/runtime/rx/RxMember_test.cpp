#include "sdk/runtime/rx/RxMember.h"

#include <gtest/gtest.h>

#include <cstring>

#include "sdk/runtime/rx/RxTestSupport.h"
#include "sdk/runtime/base/OdTimeStamp.h"
#include "sdk/runtime/rx/RxDictionary.h"

namespace {
// Plain-data types of a chosen size, for the storage rules.
template <size_t N>
class BytesType : public OdRxValueType {
public:
  explicit BytesType(const OdChar* name) : OdRxValueType(name, N) {}
  void subToString(OdString& text, const void*, int) const override { text = OdString(u"bytes"); }
  bool subEqualTo(const void* a, const void* b) const override { return std::memcmp(a, b, N) == 0; }
};

// A type whose instances count their live copies.
int g_live = 0;
class CountedType : public OdRxValueType, public IOdRxValueLifecycle {
public:
  CountedType() : OdRxValueType(u"counted", 40) {}
  const IOdRxValueLifecycle* lifecycle() const override { return this; }
  void construct(void* d, const void* s) const override {
    std::memcpy(d, s, 40);
    ++g_live;
  }
  void assign(void* d, const void* s) const override { std::memcpy(d, s, 40); }
  void destroy(void*) const override { --g_live; }
  void subToString(OdString& text, const void*, int) const override { text = OdString(u"counted"); }
  bool subEqualTo(const void* a, const void* b) const override { return std::memcmp(a, b, 40) == 0; }
};

class RxMemberTest : public ::testing::Test {
protected:
  RxMemberTest() {
    if (!OdRxMember::desc()) {
      odrxInitMemberClasses();
      m_registered = true;
    }
  }
  ~RxMemberTest() override {
    if (m_registered) odrxUninitMemberClasses();
  }
  bool m_registered = false;
};

class ChildMember : public OdRxMember {
public:
  mutable int collectCalls = 0;
  mutable int arrayCalls = 0;
  OdResult collectResult = eNotApplicable;
  OdRxMemberPtrArray ready;
  bool giveReady = false;

  OdResult collectChildren(OdRxMemberPtrArray& children) const override {
    ++collectCalls;
    if (collectResult == eOk) children.push_back(OdRxEnumTag::createObject());
    return collectResult;
  }
  OdResult childrenArray(const OdRxMemberPtrArray*& children) const override {
    ++arrayCalls;
    if (!giveReady) return eNotApplicable;
    children = &ready;
    return eOk;
  }
};

void buildThree(OdRxMemberCollectionBuilder& builder, void*) {
  for (const char16_t* name : {u"a", u"b", u"c"}) {
    OdRxEnumTagPtr tag = OdRxEnumTag::createObject();
    tag->setName(name);
    builder.add(tag.get());
  }
}
}  // namespace

TEST_F(RxMemberTest, ValueStorageAndAssignment) {
  BytesType<24> inlineType(nullptr);
  BytesType<25> heap25(nullptr);
  BytesType<32> heap32a(nullptr);
  BytesType<32> heap32b(nullptr);
  BytesType<4> small(nullptr);
  unsigned char bytes[48];
  for (int i = 0; i < 48; ++i) bytes[i] = static_cast<unsigned char>(i + 1);

  OdRxValue v24(inlineType, bytes);
  EXPECT_FALSE(v24.isOnHeap());
  OdRxValue v25(heap25, bytes);
  ASSERT_TRUE(v25.isOnHeap());
  EXPECT_EQ(v25.heapBlockSize(), 25u);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(v25.instance()) % 16, 0u);
  EXPECT_EQ(std::memcmp(v25.instance(), bytes, 25), 0);

  OdRxValue a(heap32a, bytes);
  OdRxValue b(heap32b, bytes + 1);
  const void* block = a.instance();
  a = b;  // another heap type of the same size: the block is reused
  EXPECT_EQ(a.instance(), block);
  EXPECT_EQ(&a.type(), &heap32b);
  EXPECT_TRUE(a == b);
  a = OdRxValue(small, bytes);  // a small value frees the block
  EXPECT_FALSE(a.isOnHeap());
  EXPECT_EQ(std::memcmp(a.instance(), bytes, 4), 0);
  a = v25;
  EXPECT_EQ(a.heapBlockSize(), 25u);
  OdRxValue copy(a);
  EXPECT_TRUE(copy == v25);
  EXPECT_NE(copy.instance(), v25.instance());
  a = a;
  EXPECT_TRUE(a == v25);

  // Lifecycle types construct, assign and destroy their instances.
  {
    CountedType counted;
    {
      OdRxValue c1(counted, bytes);
      OdRxValue c2(c1);
      EXPECT_EQ(g_live, 2);
      c2 = c1;
      EXPECT_EQ(g_live, 2);
      c2 = OdRxValue();
      EXPECT_EQ(g_live, 1);
      EXPECT_TRUE(c2.isEmpty());
    }
    EXPECT_EQ(g_live, 0);
  }
}

TEST_F(RxMemberTest, EmptyValuesAndBoxes) {
  OdRxValue e1, e2;
  EXPECT_TRUE(e1.isEmpty());
  EXPECT_TRUE(e1 == e2);
  EXPECT_EQ(e1.type().name(), OdString(u"void"));
  EXPECT_TRUE(e1.toString().isEmpty());

  OdTimeStamp t;
  t.setRaw(2460000, 1000);
  OdRxValue time = odrxTimeStampValue(t);
  EXPECT_FALSE(time.isEmpty());
  EXPECT_EQ(time.type().name(), OdString(u"OdTimeStamp"));
  EXPECT_FALSE(time.toString().isEmpty());
  OdTimeStamp later = t;
  later.setRaw(2460000, 2000);
  EXPECT_FALSE(time == odrxTimeStampValue(later));
  EXPECT_TRUE(time == odrxTimeStampValue(t));

  OdRxBoxedValuePtr box = OdRxBoxedValue::combine(time);
  OdRxObjectPtr clone = box->clone();
  EXPECT_TRUE(box->isEqualTo(clone.get()));
  EXPECT_FALSE(box->isEqualTo(OdRxBoxedValue::combine(OdRxValue()).get()));
  OdRxEnumTagPtr tag = OdRxEnumTag::createObject();
  EXPECT_FALSE(box->isEqualTo(tag.get()));
  EXPECT_FALSE(box->isEqualTo(nullptr));
  // Copying from something that is not a box changes nothing.
  box->copyContentsFrom(tag.get());
  EXPECT_TRUE(*box->value() == time);
  OdRxBoxedValuePtr other = OdRxBoxedValue::combine(OdRxValue());
  other->copyContentsFrom(box.get());
  EXPECT_TRUE(*other->value() == time);

  // A type without its own default makes boxed void values.
  OdRxObjectPtr made = odrxTimeStampValueType().createInstance();
  OdRxBoxedValuePtr madeBox = dynamic_cast<OdRxBoxedValue*>(made.get());
  ASSERT_FALSE(madeBox.isNull());
  EXPECT_TRUE(madeBox->value()->isEmpty());
  EXPECT_TRUE(odrxTimeStampValueType().isDerivedFrom(OdRxValueType::desc()));
  EXPECT_EQ(odrxTimeStampValueType().versions(), 32766);
}

TEST_F(RxMemberTest, MembersChildrenAndCollections) {
  OdRxEnumTagPtr tag = OdRxEnumTag::createObject();
  EXPECT_TRUE(tag->name().isEmpty());
  EXPECT_EQ(tag->owner(), nullptr);
  EXPECT_TRUE(tag->value().isEmpty());
  EXPECT_EQ(tag->attributes().count(), 0);
  EXPECT_FALSE(OdRxMember::cast(tag.get()).isNull());

  OdRxObjectImpl<ChildMember> collecting;
  collecting.collectResult = eOk;
  EXPECT_EQ(collecting.children()->size(), 1u);
  EXPECT_EQ(collecting.arrayCalls, 0);

  OdRxObjectImpl<ChildMember> nothing;
  EXPECT_EQ(nothing.children()->size(), 0u);
  EXPECT_EQ(nothing.children()->size(), 0u);
  EXPECT_EQ(nothing.collectCalls, 1);
  EXPECT_EQ(nothing.arrayCalls, 1);

  OdRxObjectImpl<ChildMember> fromArray;
  fromArray.giveReady = true;
  fromArray.ready.push_back(OdRxEnumTag::createObject());
  fromArray.ready.push_back(OdRxEnumTag::createObject());
  EXPECT_EQ(fromArray.children()->size(), 2u);
  EXPECT_EQ((*fromArray.children())[1].get(), fromArray.ready[1].get());

  // A class with a member callback builds its collection on first request.
  OdRxClass* cls = odrxRegisterNewClass(u"RxMemberTestClass", OdRxObject::desc(), nullptr, 0, 0, 0, OdString::kEmpty,
                                        OdString::kEmpty, nullptr, 0, buildThree, nullptr);
  OdRxMemberCollection* members = cls->members();
  ASSERT_NE(members, nullptr);
  EXPECT_EQ(members->count(), 3);
  EXPECT_EQ(members->getAt(2)->name(), OdString(u"c"));
  EXPECT_EQ(members->getAt(0)->owner(), cls);
  EXPECT_EQ(odTestErrorCode([&] { members->getAt(-1); }), eInvalidIndex);
  EXPECT_EQ(odTestErrorCode([&] { members->getAt(3); }), eInvalidIndex);
  EXPECT_EQ(cls->members(), members);
  odrxUnregisterClass(cls);
}

TEST_F(RxMemberTest, RegistrationRules) {
  EXPECT_EQ(OdRxProperty::desc()->myParent(), OdRxPropertyBase::desc());
  EXPECT_EQ(OdRxDictionaryProperty::desc()->myParent(), OdRxCollectionProperty::desc());
  EXPECT_EQ(OdRxBoxedValueOnStack::desc()->myParent(), OdRxBoxedValue::desc());
  EXPECT_EQ(OdRxValueType::desc()->myParent(), OdRxClass::desc());
  EXPECT_EQ(OdRxEnumTag::desc()->createInstance()->isA(), OdRxEnumTag::desc());
  EXPECT_EQ(odTestErrorCode([] { odrxInitMemberClasses(); }), eExtendedError);
}

TEST(RxValueTypeDictionaryTest, BuiltInTypesLeaveTheClassDictionary) {
  OdTestClassRegistrations classes;
  classes.add<OdRxDictionary>().add<OdRxValueType>().add<OdRxBoxedValue>();
  OdRxDictionary* previous = odrxClassDictionaryCache();
  OdRxDictionaryPtr dictionary = odrxCreateRxDictionary();
  odrxSetClassDictionaryCache(dictionary.get());
  odrxDestroyValueTypes();  // a clean start
  {
    OdRxValue v;
    EXPECT_TRUE(v.isEmpty());
  }
  EXPECT_EQ(dictionary->lookupByKey(u"void").get(), &OdRxValueType::voidType());
  EXPECT_TRUE(dictionary->lookupByKey(u"OdTimeStamp").isNull());
  odrxTimeStampValueType();
  EXPECT_FALSE(dictionary->lookupByKey(u"OdTimeStamp").isNull());
  odrxDestroyValueTypes();
  EXPECT_TRUE(dictionary->lookupByKey(u"void").isNull());
  EXPECT_TRUE(dictionary->lookupByKey(u"OdTimeStamp").isNull());
  odrxSetClassDictionaryCache(previous);
}
