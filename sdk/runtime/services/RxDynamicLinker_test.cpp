#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DvText.h"
#include "sdk/runtime/streams/ExSystemServices.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/rx/RxClass.h"
#include "sdk/runtime/services/RxInit.h"
#include "sdk/runtime/rx/RxModule.h"

namespace linker_test {
template <class TAction>
OdResult errorCode(TAction action) {
  try {
    action();
  } catch (const OdError& error) {
    return error.code();
  }
  return eOk;
}

// Services that remember warnings.
class TestServices : public ExSystemServices {
public:
  void warningWithSource(const char*, const OdString& message) override { warnings.push_back(message); }
  std::vector<OdString> warnings;
};

std::vector<std::string> g_log;
int g_created = 0;
bool g_failInit = false;
bool g_failUninit = false;

void log(const char* what, const OdString& name) {
  g_log.push_back(std::string(what) + ":" + std::string(name.view().begin(), name.view().end()));
}

class PlainModule : public OdRxModule {
public:
  void initializeModule() override {
    log("init", name());
    if (g_failInit) throw OdError(eInvalidInput);
  }
  void uninitializeModule() override {
    log("uninit", name());
    if (g_failUninit) throw OdError(eNotApplicable);
  }
};

OdRxModule* createPlain(const OdString& name) {
  ++g_created;
  return new OdRxStaticModule<PlainModule>(name);
}

// A module whose class derives from a class of another module, and which
// keeps that other module loaded by a smart pointer.
class Base : public OdRxObject {
public:
  DV_RX_DECLARE_CLASS(Base);
};
DV_RX_DEFINE_ABSTRACT_CLASS(Base, OdRxObject)

class Derived : public Base {
public:
  DV_RX_DECLARE_CLASS(Derived);
};
DV_RX_DEFINE_ABSTRACT_CLASS(Derived, Base)

class BaseModule : public OdRxModule {
public:
  void initializeModule() override { Base::rxInit(); }
  void uninitializeModule() override { Base::rxUninit(); }
};

class DerivedModule : public OdRxModule {
public:
  void initializeModule() override {
    m_base = odrxDynamicLinker()->loadModule(OdString(u"BaseMod"), false);
    Derived::rxInit();
  }
  void uninitializeModule() override {
    Derived::rxUninit();
    m_base.release();
  }

private:
  OdRxModulePtr m_base;
};

OdRxModule* createBase(const OdString& name) {
  return new OdRxStaticModule<BaseModule>(name);
}
OdRxModule* createDerived(const OdString& name) {
  return new OdRxStaticModule<DerivedModule>(name);
}

const STATIC_MODULE_DESC kMap[] = {
    {u"TG_Db", createPlain},        {u"DI_Vu", createPlain}, {u"BaseMod", createBase},
    {u"DerivedMod", createDerived}, {nullptr, nullptr},
};

class Reactor : public OdRxDLinkerReactor {
public:
  void moduleLoading(const OdString& name) override { log("loading", name); }
  void moduleLoaded(OdRxModule* module) override { log("loaded", module->name()); }
  void moduleLoadAborted(const OdString& name) override { log("aborted", name); }
  void moduleUnloading(OdRxModule* module) override {
    log("unloading", module->name());
    if (removeOnUnloading) odrxDynamicLinker()->removeReactor(removeOnUnloading);
  }
  void moduleUnloaded(const OdString& name) override { log("unloaded", name); }
  void moduleUnloadAborted(OdRxModule* module) override { log("unloadAborted", module->name()); }
  OdRxDLinkerReactor* removeOnUnloading = nullptr;
};

class LinkerTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_log.clear();
    g_created = 0;
    g_failInit = g_failUninit = false;
    odrxInitRuntime(&services);
    odrxRegisterStaticModuleMap(kMap);
  }
  void TearDown() override {
    odrxRegisterStaticModuleMap(nullptr);
    odrxUninitRuntime();
  }
  OdRxDynamicLinker* linker() { return odrxDynamicLinker(); }
  OdStaticRxObject<TestServices> services;
};
}  // namespace linker_test

using namespace linker_test;

TEST(RxModuleKey, KeysAndPaths) {
  OdString fullPath;
  bool hasDirectory = true;
  EXPECT_EQ(odrxModuleKey(OdString(u"ThreadPool"), &fullPath, &hasDirectory), OdString(u"ThreadPool.tx"));
  EXPECT_FALSE(hasDirectory);
  EXPECT_EQ(odrxModuleKey(OdString(u"ZA_Vi.dll")), OdString(u"ZA_Vi.dll"));
  EXPECT_EQ(odrxModuleKey(OdString(u"WinBitmap.txv")), OdString(u"WinBitmap.txv"));
  EXPECT_EQ(odrxModuleKey(OdString(u"C:\\m\\TG_Db"), &fullPath, &hasDirectory), OdString(u"TG_Db.tx"));
  EXPECT_EQ(fullPath, OdString(u"C:\\m\\TG_Db.tx"));
  EXPECT_TRUE(hasDirectory);
  EXPECT_EQ(odrxModuleKey(OdString(u"a/b\\c.dll/TG_Db")), OdString(u"TG_Db.tx"));
}

TEST_F(LinkerTest, ModulesAreFoundInTheMapByExactName) {
  OdRxModulePtr module = linker()->loadModule(OdString(u"TG_Db"));
  ASSERT_FALSE(module.isNull());
  EXPECT_EQ(module->name(), OdString(u"TG_Db.tx"));
  EXPECT_EQ(module->numRefs(), 1);
  EXPECT_EQ(linker()->loadModule(OdString(u"TG_Db.tx")).get(), module.get());
  EXPECT_EQ(linker()->loadModule(OdString(u"tg_db")).get(), module.get());  // one key once loaded
  EXPECT_EQ(linker()->loadModule(OdString(u"C:\\m\\TG_Db")).get(), module.get());
  EXPECT_EQ(g_created, 1);
  EXPECT_EQ(linker()->moduleCount(), 1u);
  EXPECT_EQ(g_log, (std::vector<std::string>{"init:TG_Db.tx"}));

  // Not loaded yet: the lower-case name and a path find nothing in the map.
  EXPECT_TRUE(linker()->loadModule(OdString(u"di_vu.tx")).isNull());
  EXPECT_EQ(errorCode([&] { linker()->loadModule(OdString(u"C:\\x\\DI_Vu"), false); }), eFileNotFound);
  EXPECT_EQ(linker()->moduleCount(), 1u);
  EXPECT_EQ(errorCode([&] { linker()->loadModule(OdString(), false); }), eFileNotFound);
  EXPECT_TRUE(linker()->loadModule(OdString()).isNull());

  // Referenced modules stay.
  EXPECT_FALSE(linker()->unloadModule(OdString(u"TG_Db")));
  EXPECT_FALSE(linker()->unloadUnusedModules());
  EXPECT_NE(odrxLoadedModulesText().find(u"TG_Db.tx:1\n"), -1);
  module.release();
  EXPECT_EQ(odrxLoadedModulesText(), OdString(u"TG_Db.tx:0\n"));
  EXPECT_TRUE(linker()->unloadModule(OdString(u"tg_db.tx")));
  EXPECT_EQ(linker()->moduleCount(), 0u);
  EXPECT_EQ(g_log.back(), "uninit:TG_Db.tx");
}

TEST_F(LinkerTest, AbsentApplicationsAreLookedUpAgainEachTime) {
  EXPECT_TRUE(linker()->loadApplication(OdString(u"ThreadPool"), true).isNull());
  EXPECT_EQ(linker()->moduleCount(), 0u);
  EXPECT_TRUE(linker()->loadApplication(OdString(u"ThreadPool"), true).isNull());
  EXPECT_EQ(errorCode([&] { linker()->loadApplication(OdString(u"ThreadPool"), false); }), eFileNotFound);
  EXPECT_FALSE(linker()->loadApplication(OdString(u" DI_Vu "), true).isNull());
}

TEST_F(LinkerTest, FailedInitialisationIsRememberedAndNotRetried) {
  OdStaticRxObject<Reactor> reactor;
  linker()->addReactor(&reactor);
  linker()->addReactor(&reactor);  // once only
  g_failInit = true;
  EXPECT_EQ(errorCode([&] { linker()->loadModule(OdString(u"DI_Vu"), false); }), eInvalidInput);
  EXPECT_EQ(g_log, (std::vector<std::string>{"loading:DI_Vu.tx", "init:DI_Vu.tx", "aborted:DI_Vu.tx"}));
  g_failInit = false;
  g_log.clear();
  EXPECT_TRUE(linker()->loadModule(OdString(u"DI_Vu")).isNull());
  EXPECT_EQ(g_created, 1);  // no creator called the second time
  EXPECT_TRUE(g_log.empty());
  EXPECT_EQ(linker()->moduleCount(), 1u);
  OdString key;
  EXPECT_TRUE(linker()->getModuleAt(0, &key).isNull());
  EXPECT_EQ(key, OdString(u"DI_Vu.tx"));
  EXPECT_TRUE(linker()->getModuleAt(1, &key).isNull());
  EXPECT_TRUE(key.isEmpty());
  EXPECT_EQ(odrxLoadedModulesText(), OdString(u"DI_Vu.tx\n"));
  // Unloading the failed key forgets it.
  EXPECT_TRUE(linker()->unloadModule(OdString(u"DI_Vu")));
  EXPECT_FALSE(linker()->loadModule(OdString(u"DI_Vu")).isNull());
  linker()->removeReactor(&reactor);
}

TEST_F(LinkerTest, UnloadErrorsBecomeWarningsAndReactorsCanLeave) {
  OdStaticRxObject<Reactor> first, second;
  first.removeOnUnloading = &second;
  linker()->addReactor(&first);
  linker()->addReactor(&second);
  linker()->loadModule(OdString(u"TG_Db"));
  g_log.clear();
  g_failUninit = true;
  EXPECT_TRUE(linker()->unloadModule(OdString(u"TG_Db")));
  g_failUninit = false;
  // The second reactor was removed during the first notification: it hears
  // nothing more.
  EXPECT_EQ(g_log, (std::vector<std::string>{"unloading:TG_Db.tx", "uninit:TG_Db.tx", "unloadAborted:TG_Db.tx"}));
  ASSERT_EQ(services.warnings.size(), 1u);
  std::string w = dv::utf16ToUtf8(services.warnings[0].view());
  SCOPED_TRACE(w);
  EXPECT_EQ(w, "Error unloading module \"TG_Db.tx\"\nOdError: Not applicable");
  linker()->removeReactor(&first);
}

TEST_F(LinkerTest, ModulesOfDerivedClassesHoldTheirParentsModules) {
  OdRxModulePtr derived = linker()->loadModule(OdString(u"DerivedMod"));
  ASSERT_FALSE(derived.isNull());
  OdRxModulePtr base = linker()->getModule(OdString(u"BaseMod"));
  ASSERT_FALSE(base.isNull());
  EXPECT_EQ(Derived::desc()->module(), derived.get());
  // Held by the derived module's pointer, by the class registration, and by us.
  EXPECT_EQ(base->numRefs(), 3);
  // Base's descriptor: the dictionary, the creator and Derived's parent link.
  EXPECT_EQ(Base::desc()->numRefs(), 3);
  base.release();
  derived.release();
  // Unloaded in rounds: the derived module first, which lets the base go.
  EXPECT_TRUE(linker()->unloadUnusedModules());
  EXPECT_EQ(Base::desc(), nullptr);
}

TEST_F(LinkerTest, LoadModuleOrCreate) {
  // A creator that is in the map loads by the map's name.
  OdRxModule* viaMap = odrxLoadModuleOrCreate(OdString(u"something.dll"), createPlain);
  ASSERT_NE(viaMap, nullptr);
  EXPECT_EQ(viaMap->name(), OdString(u"TG_Db.tx"));
  // A creator outside the map creates the module under the requested name.
  odrxRegisterStaticModuleMap(nullptr);
  OdRxModule* created = odrxLoadModuleOrCreate(OdString(u"ZA_Vi.dll"), createPlain);
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->name(), OdString(u"ZA_Vi.dll"));
  EXPECT_EQ(created->numRefs(), 0);
  EXPECT_EQ(odrxLoadModuleOrCreate(OdString(u"ZA_VI.DLL"), createPlain), created);
  EXPECT_EQ(odrxLoadModuleOrCreate(OdString(u"Other.dll"), nullptr), nullptr);
}

TEST_F(LinkerTest, LockedModulesStopTheShutDown) {
  OdRxModulePtr module = linker()->loadModule(OdString(u"TG_Db"));
  try {
    odrxUninitRuntime();
    FAIL() << "no error";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eExtendedError);
    EXPECT_EQ(error.description(), OdString(u"Can't unload locked modules\nLocked modules:\nTG_Db.tx:1\n"));
  }
  // Still initialised and usable.
  ASSERT_NE(odrxDynamicLinker(), nullptr);
  EXPECT_FALSE(linker()->loadModule(OdString(u"DI_Vu")).isNull());
  module.release();
}
