#include "graphics/gi/GiDrawable.h"

#include <gtest/gtest.h>

#include "graphics/gi/GiInitClasses.h"
#include "sdk/runtime/rx/RxClass.h"
#include "sdk/runtime/rx/RxOverrule.h"
#include "sdk/runtime/services/RxInit.h"
#include "sdk/runtime/streams/ExSystemServices.h"

namespace gidrawable_test {
// Runtime with the graphics-interface classes, for the span of a test.
class RuntimeScope {
public:
  RuntimeScope() {
    odgiSupplyRootClasses();
    odrxInitRuntime(&m_services);
  }
  ~RuntimeScope() { odrxUninitRuntime(); }

private:
  OdStaticRxObject<ExSystemServices> m_services;
};
class Sketch : public OdGiDrawable {
public:
  int ownCalls = 0;
  bool isPersistent() const override { return false; }
  OdDbStub* id() const override { return nullptr; }
  void setGsNode(OdGsCache*) override {}
  OdGsCache* gsNode() const override { return nullptr; }
  OdUInt32 subSetAttributes(OdGiDrawableTraits*) const override { return 100; }
  bool worldDrawImpl(OdGiWorldDraw*) const override { return true; }
  void subViewportDraw(OdGiViewportDraw*) const override {}
};

class CountingOverrule : public OdGiDrawableOverrule {
public:
  CountingOverrule(OdUInt32 result, bool applies, bool passOn)
      : m_result(result), m_applies(applies), m_passOn(passOn) {}
  bool appliesTo(const OdRxObject*) const override {
    ++asked;
    return m_applies;
  }
  OdUInt32 setAttributes(const OdGiDrawable* subject, OdGiDrawableTraits* traits) override {
    ++used;
    if (m_passOn) return m_result + OdGiDrawableOverrule::setAttributes(subject, traits);
    return m_result;
  }
  mutable int asked = 0;
  int used = 0;

private:
  OdUInt32 m_result;
  bool m_applies;
  bool m_passOn;
};

// An overrule class derived from a drawable overrule through one of its own.
class IntermediateOverrule : public OdGiDrawableOverrule {
public:
  DV_RX_DECLARE_CLASS(IntermediateOverrule);
};
DV_RX_DEFINE_ABSTRACT_CLASS(IntermediateOverrule, OdGiDrawableOverrule)
}  // namespace gidrawable_test

using namespace gidrawable_test;

TEST(RxOverrule, DispatchOrderAndTheSwitch) {
  RuntimeScope runtime;
  OdStaticRxObject<Sketch> sketch;
  OdStaticRxObject<CountingOverrule> first(1, true, false);
  OdStaticRxObject<CountingOverrule> second(20, false, false);

  EXPECT_EQ(odrxAddOverrule(nullptr, &first), eInvalidInput);
  EXPECT_EQ(odrxAddOverrule(OdGiDrawable::desc(), &first), eOk);
  EXPECT_EQ(odrxAddOverrule(OdGiDrawable::desc(), &second), eOk);  // in front

  // Switched off: never asked.
  EXPECT_EQ(sketch.setAttributes(nullptr), 100u);
  EXPECT_EQ(first.asked + second.asked, 0);

  odrxSetOverruling(true);
  // The second is asked first; it does not apply, so the first is used.
  EXPECT_EQ(sketch.setAttributes(nullptr), 1u);
  EXPECT_EQ(second.asked, 1);
  EXPECT_EQ(first.used, 1);
  EXPECT_EQ(sketch.drawableFlagsQuery(), 0u);  // not replaced by this overrule: own answer
  alignas(16) unsigned char storage[64] = {};  // the extents type is opaque here
  EXPECT_EQ(sketch.bounds(*reinterpret_cast<OdGeExtents3d*>(storage)), eInvalidExtents);

  // An overrule handing on to the rest of the list.
  OdStaticRxObject<CountingOverrule> chained(300, true, true);
  odrxAddOverrule(OdGiDrawable::desc(), &chained);
  EXPECT_EQ(sketch.setAttributes(nullptr), 301u);

  odrxSetOverruling(false);
  EXPECT_EQ(odrxRemoveOverrule(OdGiDrawable::desc(), &chained), eOk);
  EXPECT_EQ(odrxRemoveOverrule(OdGiDrawable::desc(), &first), eOk);
  EXPECT_EQ(odrxRemoveOverrule(OdGiDrawable::desc(), &first), eKeyNotFound);
  EXPECT_EQ(odrxRemoveOverrule(OdGiDrawable::desc(), &second), eOk);
}

TEST(RxOverrule, AddedTwiceRemovesOneAtATimeAndKindsFollowTheAncestor) {
  RuntimeScope runtime;
  IntermediateOverrule::rxInit();
  EXPECT_EQ(odrxOverruleKind(IntermediateOverrule::desc()), kOdGiDrawableOverrule);
  EXPECT_EQ(odrxOverruleKind(OdRxObject::desc()), -1);
  OdRxClass* dbObjectOverrule = odrxRegisterNewClass(OdString(u"OdDbObjectOverrule"), OdRxOverrule::desc());
  OdRxClass* custom = odrxRegisterNewClass(OdString(u"MyObjectOverrule"), dbObjectOverrule);
  OdRxClass* deeper = odrxRegisterNewClass(OdString(u"MyDeeperOverrule"), custom);
  EXPECT_EQ(odrxOverruleKind(deeper), kOdObjectOverrule);

  OdStaticRxObject<CountingOverrule> overrule(1, true, false);
  odrxAddOverrule(OdGiDrawable::desc(), &overrule, true);
  odrxAddOverrule(OdGiDrawable::desc(), &overrule, true);
  OdRxOverruleNode* list = OdGiDrawable::desc()->overruleList(kOdGiDrawableOverrule);
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->next, nullptr);
  EXPECT_EQ(odrxRemoveOverrule(OdGiDrawable::desc(), &overrule), eOk);
  EXPECT_NE(OdGiDrawable::desc()->overruleList(kOdGiDrawableOverrule), nullptr);
  // Shut-down empties every list.
  odrxRemoveAllOverrules();
  EXPECT_EQ(OdGiDrawable::desc()->overruleList(kOdGiDrawableOverrule), nullptr);

  odrxUnregisterClass(deeper);
  odrxUnregisterClass(custom);
  odrxUnregisterClass(dbObjectOverrule);
  IntermediateOverrule::rxUninit();
}
