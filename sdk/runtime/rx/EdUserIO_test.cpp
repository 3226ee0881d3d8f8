#include "sdk/runtime/rx/EdUserIO.h"

#include <gtest/gtest.h>

#include "sdk/runtime/rx/RxTestSupport.h"

namespace {
class PointTracker : public OdEdPointTracker {
public:
  int addDrawables(OdGsView*) override { return 1; }
  void removeDrawables(OdGsView*) override {}
  void setValue(const OdGePoint3d&) override { ++updates; }
  int updates = 0;
};

class SelectionTracker : public OdSSetTracker {
public:
  int addDrawables(OdGsView*) override { return 0; }
  void removeDrawables(OdGsView*) override {}
  bool append(const OdDbStubPtrArray&, const OdDbSelectionMethod*) override { return true; }
  bool remove(const OdDbStubPtrArray&, const OdDbSelectionMethod*) override { return false; }
  bool appendSubent(const OdDbBaseFullSubentPath&, const OdDbSelectionMethod*) override { return true; }
  bool removeSubent(const OdDbBaseFullSubentPath&, const OdDbSelectionMethod*) override { return false; }
};

class Extension : public OdRxObject {};

void registerTrackers(OdTestClassRegistrations& classes) {
  classes.add<OdEdUserIO>()
      .add<OdEdBaseUserIO>()
      .add<OdEdInputTracker>()
      .add<OdEdIntegerTracker>()
      .add<OdEdRealTracker>()
      .add<OdEdStringTracker>()
      .add<OdEdPointTracker>()
      .add<OdEdPointDefTracker>()
      .add<OdEdColorTracker>()
      .add<OdSSetTracker>();
}

TEST(EdUserIO, TrackerQueries) {
  OdTestClassRegistrations classes;
  registerTrackers(classes);
  OdStaticRxObject<PointTracker> point;
  OdStaticRxObject<SelectionTracker> selection;

  EXPECT_EQ(point.isA(), OdEdPointTracker::desc());
  EXPECT_EQ(selection.isA(), OdSSetTracker::desc());
  EXPECT_EQ(OdEdInputTracker::cast(&point).get(), &point);
  EXPECT_EQ(OdEdInputTracker::cast(&selection).get(), &selection);
  EXPECT_TRUE(OdSSetTracker::cast(&point).isNull());
  EXPECT_EQ(point.queryProtocol(nullptr), nullptr);
  EXPECT_EQ(OdEdBaseUserIO::desc()->myParent(), OdEdUserIO::desc());
  EXPECT_EQ(OdEdPointDefTracker::desc()->myParent(), OdEdPointTracker::desc());
  EXPECT_EQ(OdEdPointTracker::desc()->name(), OdString(u"OdEdPointTracker"));

  // A protocol extension registered for a class answers for it.
  OdStaticRxObject<Extension> extension;
  OdEdPointTracker::desc()->addProtocolExtension(OdSSetTracker::desc(), &extension);
  OdRxObjectPtr answer(point.queryProtocol(OdSSetTracker::desc()), kOdRxObjAttach);
  EXPECT_EQ(answer.get(), &extension);
  OdEdPointTracker::desc()->removeProtocolExtension(OdSSetTracker::desc());
}

TEST(EdUserIO, RegistrationCycle) {
  {
    OdTestClassRegistrations classes;
    registerTrackers(classes);
    EXPECT_EQ(odTestErrorCode([] { OdEdColorTracker::rxInit(); }), eExtendedError);
  }
  if (!OdEdPointTracker::desc()) {
    EXPECT_EQ(odTestErrorCode([] { OdEdPointTracker::rxUninit(); }), eNotInitializedYet);
    OdTestClassRegistrations again;
    registerTrackers(again);
    EXPECT_NE(OdEdPointTracker::desc(), nullptr);
  }
}

}  // namespace
