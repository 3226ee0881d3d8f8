#include "sdk/runtime/rx/RxMemberQueryEngine.h"

#include <gtest/gtest.h>

#include <cstring>

#include "sdk/runtime/rx/RxTestSupport.h"
#include "sdk/runtime/base/OdTimeStamp.h"
#include "sdk/runtime/rx/RxAttribute.h"

namespace {
class RegisteredMemberClasses {
public:
  RegisteredMemberClasses() {
    if (!OdRxMember::desc()) {
      odrxInitMemberClasses();
      m_registered = true;
    }
  }
  ~RegisteredMemberClasses() {
    if (m_registered) odrxUninitMemberClasses();
  }

private:
  bool m_registered = false;
};

// An object of a chosen class.
class TestObject : public OdRxObject {
public:
  OdRxClass* cls = nullptr;
  OdRxClass* classDescriptor() const override { return cls; }
  void addReference() override {}
  void releaseReference() override {}
};

// A property whose value is a time stamp.
class TimeProperty : public OdRxProperty {
public:
  OdResult getValue(const OdRxObject*, OdRxValue& value) const override {
    OdTimeStamp t;
    t.setRaw(2460000, 0);
    value = odrxTimeStampValue(t);
    return eOk;
  }
};

OdRxMemberPtr tag(const char16_t* name) {
  OdRxEnumTagPtr t = OdRxEnumTag::createObject();
  t->setName(name);
  return t;
}

OdRxMemberPtr property(const char16_t* name) {
  OdRxMemberPtr p = OdRxObjectImpl<TimeProperty>::createObject();
  p->setName(name);
  return p;
}

struct ClassSpec {
  std::vector<OdRxMemberPtr> members;
};

void buildFromSpec(OdRxMemberCollectionBuilder& builder, void* data) {
  for (const OdRxMemberPtr& member : static_cast<ClassSpec*>(data)->members) builder.add(member.get());
}

// A member whose children are given.
class ParentMember : public OdRxMember {
public:
  OdRxMemberPtrArray kids;
  OdResult collectChildren(OdRxMemberPtrArray& children) const override {
    children = kids;
    return eOk;
  }
};

class ExtraFacets : public OdRxFacetProvider {
public:
  OdRxClass* extra = nullptr;
  int calls = 0;
  void getFacets(const OdRxObject*, const OdRxMemberQueryContext*, OdRxClassPtrArray& facets) override {
    ++calls;
    facets.push_back(OdRxClassPtr(extra));
  }
};

// A value type whose values hold an object pointer.
class ObjectPointerType : public OdRxValueType, public IOdRxObjectValue {
public:
  ObjectPointerType() : OdRxValueType(nullptr, sizeof(void*)) {}
  const IOdRxObjectValue* objectValue() const override { return this; }
  const OdRxObject* getObject(const OdRxValue& value) const override {
    const OdRxObject* object;
    std::memcpy(&object, value.instance(), sizeof(object));
    return object;
  }
  void subToString(OdString& text, const void*, int) const override { text = OdString(u"pointer"); }
  bool subEqualTo(const void* a, const void* b) const override { return std::memcmp(a, b, sizeof(void*)) == 0; }
};
}  // namespace

TEST(RxMemberQueryEngineTest, LookupsWalksAndIterators) {
  RegisteredMemberClasses registered;
  ClassSpec baseSpec{{tag(u"Shared"), tag(u"BaseOnly")}};
  ClassSpec derivedSpec{{tag(u"Shared"), property(u"Time")}};
  ClassSpec emptySpec{};
  OdRxClass* base = odrxRegisterNewClass(u"QBase", OdRxObject::desc(), nullptr, 0, 0, 0, OdString::kEmpty,
                                         OdString::kEmpty, nullptr, 0, buildFromSpec, &baseSpec);
  OdRxClass* middle = odrxRegisterNewClass(u"QMiddle", base, nullptr, 0, 0, 0, OdString::kEmpty, OdString::kEmpty,
                                           nullptr, 0, buildFromSpec, &emptySpec);
  OdRxClass* derived = odrxRegisterNewClass(u"QDerived", middle, nullptr, 0, 0, 0, OdString::kEmpty, OdString::kEmpty,
                                            nullptr, 0, buildFromSpec, &derivedSpec);
  TestObject object;
  object.cls = derived;
  OdRxMemberQueryEngine* engine = OdRxMemberQueryEngine::instance();
  EXPECT_EQ(engine, OdRxMemberQueryEngine::instance());
  EXPECT_EQ(engine->find(&object, u"Shared").get(), derivedSpec.members[0].get());
  EXPECT_EQ(engine->find(&object, u"BaseOnly").get(), baseSpec.members[1].get());
  EXPECT_TRUE(engine->find(&object, u"shared").isNull());
  EXPECT_TRUE(engine->find(nullptr, u"Shared").isNull());
  EXPECT_EQ(middle->members(), nullptr);  // no members: no collection

  OdRxMemberIteratorPtr it = engine->newMemberIterator(&object);
  EXPECT_EQ(it->count(), 3);
  EXPECT_EQ(it->find(u"Shared").get(), derivedSpec.members[0].get());
  int seen = 0;
  while (!it->done()) {
    EXPECT_NE(it->current(), nullptr);
    ++seen;
    it->next();
  }
  EXPECT_EQ(seen, 3);
  EXPECT_FALSE(it->next());
  EXPECT_TRUE(it->done());

  // Facets: the earlier facet hides the later one.
  ClassSpec facetSpec{{tag(u"Shared"), tag(u"FacetOnly")}};
  OdRxClass* facet = odrxRegisterNewClass(u"QFacet", OdRxObject::desc(), nullptr, 0, 0, 0, OdString::kEmpty,
                                          OdString::kEmpty, nullptr, 0, buildFromSpec, &facetSpec);
  OdStaticRxObject<ExtraFacets> provider;
  provider.extra = facet;
  engine->addFacetProvider(&provider);
  EXPECT_EQ(engine->find(&object, u"Shared", nullptr, true).get(), derivedSpec.members[0].get());
  EXPECT_EQ(engine->find(&object, u"FacetOnly", nullptr, true).get(), facetSpec.members[1].get());
  EXPECT_TRUE(engine->find(&object, u"FacetOnly").isNull());  // the direct lookup has no facets
  // A boxed void value has no members of its own, but the providers are asked.
  OdRxBoxedValuePtr box = OdRxBoxedValue::combine(OdRxValue());
  EXPECT_TRUE(engine->find(box.get(), u"Shared").isNull());
  const int before = provider.calls;
  EXPECT_EQ(engine->find(box.get(), u"FacetOnly", nullptr, true).get(), facetSpec.members[1].get());
  EXPECT_EQ(provider.calls, before + 1);
  engine->removeFacetProvider(&provider);

  // The promoting context: a child hides a later member of its name.
  OdSmartPtr<ParentMember> parent = OdRxObjectImpl<ParentMember>::createObject();
  parent->setName(u"Group");
  parent->kids.push_back(tag(u"BaseOnly"));
  ClassSpec promoSpec{{OdRxMemberPtr(parent)}};
  OdRxClass* promo = odrxRegisterNewClass(u"QPromo", base, nullptr, 0, 0, 0, OdString::kEmpty, OdString::kEmpty,
                                          nullptr, 0, buildFromSpec, &promoSpec);
  TestObject promoted;
  promoted.cls = promo;
  const OdRxPromotingQueryContext* promoting = engine->defaultPromotingContext();
  EXPECT_EQ(engine->find(&promoted, u"BaseOnly", promoting).get(), parent->kids[0].get());
  EXPECT_EQ(engine->find(&promoted, u"BaseOnly").get(), baseSpec.members[1].get());
  OdRxMemberIteratorPtr promotedIt = engine->newMemberIterator(&promoted, promoting);
  EXPECT_EQ(promotedIt->find(u"BaseOnly").get(), parent->kids[0].get());
  EXPECT_EQ(promotedIt->count(), 3);  // Group, its child BaseOnly, Shared

  // Removal takes the member out of its class and tells the listeners.
  struct Listener : OdRxMemberRemovalListener {
    OdRxMember* removed = nullptr;
    void memberRemoved(OdRxMember* member) override { removed = member; }
  } listener;
  engine->addRemovalListener(&listener);
  OdRxMember* baseOnly = baseSpec.members[1].get();
  odrxRemoveMember(baseOnly);
  EXPECT_EQ(listener.removed, baseOnly);
  EXPECT_EQ(base->members()->count(), 1);
  engine->removeRemovalListener(&listener);
  odrxRemoveMember(nullptr);

  for (OdRxClass* cls : {promo, facet, derived, middle, base}) odrxUnregisterClass(cls);
}

TEST(RxMemberQueryEngineTest, CategoriesAndAttributes) {
  RegisteredMemberClasses registered;
  OdRxCategoryPtr category = OdRxCategory::createObject();
  EXPECT_TRUE(category->name().isEmpty());
  EXPECT_EQ(category->removeChild(tag(u"x").get()), eKeyNotFound);
  EXPECT_EQ(category->children()->size(), 0u);
  OdRxMemberPtr member = tag(u"m");
  category->addChild(member.get());
  category->addChild(member.get());
  EXPECT_EQ(member->owner(), category.get());
  EXPECT_EQ(category->removeChild(member.get()), eOk);
  EXPECT_EQ(category->children()->size(), 1u);
  odrxRemoveMember(member.get());  // through the owner category
  EXPECT_EQ(category->children()->size(), 0u);
  EXPECT_FALSE(OdRxMember::cast(category.get()).isNull());

  // Every attribute class makes empty attributes.
  OdRxHierarchyLevelAttributePtr level = OdRxHierarchyLevelAttribute::createObject();
  OdString name(u"x");
  EXPECT_TRUE(level->levelName(name).isEmpty());
  EXPECT_EQ(OdRxAlternateLocalizedNameAttribute::desc()->myParent(), OdRxLocalizedNameAttribute::desc());
  EXPECT_EQ(odTestErrorCode([] { OdRxAttribute::desc()->createInstance(); }), eNotApplicable);
  OdSmartPtr<OdRxDefaultValueAttribute> defaults = OdRxDefaultValueAttribute::createObject();
  EXPECT_TRUE(defaults->m_value.isEmpty());

  // Display-as: the text of a property of the referred object.
  ClassSpec spec{{property(u"Time"), tag(u"Tag")}};
  OdRxClass* cls = odrxRegisterNewClass(u"QDisplay", OdRxObject::desc(), nullptr, 0, 0, 0, OdString::kEmpty,
                                        OdString::kEmpty, nullptr, 0, buildFromSpec, &spec);
  TestObject object;
  object.cls = cls;
  ObjectPointerType pointerType;
  const OdRxObject* address = &object;
  const OdRxValue reference(pointerType, &address);
  OdString text;
  OdRxObjectImpl<OdRxDisplayAsAttribute> empty;
  EXPECT_TRUE(empty.getDisplayValue(text, reference).isEmpty());
  OdRxObjectImpl<OdRxDisplayAsAttribute> time(OdString(u"Time"));
  OdTimeStamp expected;
  expected.setRaw(2460000, 0);
  EXPECT_EQ(time.getDisplayValue(text, reference), odrxTimeStampValue(expected).toString());
  EXPECT_TRUE(time.getDisplayValue(text, OdRxValue()).isEmpty());  // void: no object
  OdRxObjectImpl<OdRxDisplayAsAttribute> missing(OdString(u"Nothing"));
  EXPECT_TRUE(missing.getDisplayValue(text, reference).isEmpty());
  OdRxObjectImpl<OdRxDisplayAsAttribute> notProperty(OdString(u"Tag"));
  EXPECT_EQ(odTestErrorCode([&] { notProperty.getDisplayValue(text, reference); }), eNotThatKindOfClass);
  odrxUnregisterClass(cls);
}
