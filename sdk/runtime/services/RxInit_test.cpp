#include <gtest/gtest.h>

#include "platform/DvText.h"
#include "sdk/runtime/streams/ExSystemServices.h"
#include "sdk/runtime/services/OdAsyncIOServiceImpl.h"
#include "sdk/runtime/services/OdCryptoServicesImpl.h"
#include "sdk/runtime/base/OdError.h"
#include "sdk/runtime/rx/RxAttribute.h"
#include "sdk/runtime/rx/RxClass.h"
#include "sdk/runtime/services/RxInit.h"
#include "sdk/runtime/rx/RxModule.h"
#include "sdk/runtime/rx/RxProtocolReactor.h"
#include "sdk/runtime/rx/RxRootClasses.h"

namespace {
template <class TAction>
OdResult errorCode(TAction action) {
  try {
    action();
  } catch (const OdError& error) {
    return error.code();
  }
  return eOk;
}

std::string narrow(const OdString& text) {
  return dv::utf16ToUtf8(text.view());
}
}  // namespace

TEST(RxInit, NestingAndTearDown) {
  OdStaticRxObject<ExSystemServices> services;
  EXPECT_EQ(errorCode([] { odrxUninitRuntime(); }), eNotInitializedYet);
  EXPECT_EQ(odrxDynamicLinker(), nullptr);
  EXPECT_EQ(odrxSystemServices(), nullptr);
  EXPECT_TRUE(odrxGetClassDictionary().isNull());

  EXPECT_TRUE(odrxInitRuntime(&services));
  EXPECT_FALSE(odrxInitRuntime(&services));
  EXPECT_EQ(odrxSystemServices(), &services);
  EXPECT_EQ(odrxFontServicesName(), OdString(u"OdDbFontServices"));
  ASSERT_FALSE(odrxGetClassDictionary().isNull());
  ASSERT_FALSE(odrxGetServiceDictionary().isNull());
  OdRxObjectPtr factory = odrxGetServiceDictionary()->lookupByKey(OdString(u"ProtocolReactorManager"));
  ASSERT_FALSE(factory.isNull());
  EXPECT_TRUE(factory->isKindOf(OdRxProtocolReactorManagerFactory::desc()));
  factory.release();
  // The crypto service entry is the descriptor of its implementation class.
  OdRxObjectPtr crypto = odrxGetServiceDictionary()->lookupByKey(OdString(u"OdCryptoServices"));
  ASSERT_FALSE(crypto.isNull());
  EXPECT_EQ(static_cast<OdRxClass*>(crypto.get())->name(), OdString(u"OdCryptoServicesWinImpl"));
  crypto.release();
  EXPECT_NE(OdRxObject::desc(), nullptr);
  EXPECT_EQ(OdRxObject::desc()->name(), OdString(u"OdRxObject"));
  EXPECT_EQ(OdRxObject::desc()->myParent(), nullptr);

  // The inner uninitialisation only drops the nesting count.
  odrxUninitRuntime();
  EXPECT_NE(odrxDynamicLinker(), nullptr);
  odrxUninitRuntime();
  EXPECT_EQ(odrxDynamicLinker(), nullptr);
  EXPECT_TRUE(odrxGetClassDictionary().isNull());
  EXPECT_EQ(odrxSystemServices(), nullptr);
  EXPECT_EQ(OdRxObject::desc(), nullptr);
  EXPECT_EQ(OdRxDictionary::desc(), nullptr);
  EXPECT_TRUE(odrxFontServicesName().isEmpty());

  // And it starts again.
  EXPECT_TRUE(odrxInitRuntime(&services));
  odrxUninitRuntime();
}

TEST(RxInit, RegistersServiceAndInterfaceClassesAndRemovesThemAgain) {
  struct Expected {
    const char16_t* name;
    OdRxClass* (*desc)();
    OdRxClass* (*parent)();
  };
  const Expected classes[] = {
      {u"OdCryptoServices", &OdCryptoServices::desc, &OdRxObject::desc},
      {u"OdCryptoServicesWinImpl", &OdCryptoServicesWinImpl::desc, &OdCryptoServices::desc},
      {u"OdAsyncIOService", &OdAsyncIOService::desc, &OdRxObject::desc},
      {u"OdAsyncIOServiceImpl", &OdAsyncIOServiceImpl::desc, &OdAsyncIOService::desc},
      {u"OdEdLispEngineReactor", &OdEdLispEngineReactor::desc, &OdRxObject::desc},
      {u"OdEdLispEngine", &OdEdLispEngine::desc, &OdRxObject::desc},
      {u"OdEdLispModule", &OdEdLispModule::desc, &OdRxModule::desc},
      {u"OdRxProtocolReactor", &OdRxProtocolReactor::desc, &OdRxObject::desc},
      {u"OdRxProtocolReactorManagerFactory", &OdRxProtocolReactorManagerFactory::desc, &OdRxObject::desc},
      {u"OdRxAttribute", &OdRxAttribute::desc, &OdRxObject::desc},
      {u"OdRxLocalizedNameAttribute", &OdRxLocalizedNameAttribute::desc, &OdRxAttribute::desc},
  };
  OdStaticRxObject<ExSystemServices> services;
  ASSERT_TRUE(odrxInitRuntime(&services));
  {
    OdRxDictionaryPtr dictionary = odrxGetClassDictionary();
    for (const Expected& expected : classes) {
      const OdString name(expected.name);
      SCOPED_TRACE(narrow(name));
      OdRxObjectPtr entry = dictionary->lookupByKey(name);
      ASSERT_FALSE(entry.isNull());
      EXPECT_EQ(entry.get(), expected.desc());
      EXPECT_EQ(expected.desc()->myParent(), expected.parent());
    }
    // Classes with a pseudo-constructor are made by name.
    OdRxObjectPtr asyncService = odrxCreateObjectByClassName(OdString(u"OdAsyncIOServiceImpl"));
    ASSERT_FALSE(asyncService.isNull());
    EXPECT_TRUE(asyncService->isKindOf(OdAsyncIOService::desc()));
    // The crypto service is found by its key and created through its class.
    OdRxObjectPtr cryptoEntry = odrxGetServiceDictionary()->lookupByKey(OdString(u"OdCryptoServices"));
    ASSERT_FALSE(cryptoEntry.isNull());
    EXPECT_EQ(cryptoEntry.get(), OdCryptoServicesWinImpl::desc());
    OdRxObjectPtr crypto = OdCryptoServicesWinImpl::desc()->create();
    ASSERT_FALSE(crypto.isNull());
    EXPECT_TRUE(crypto->isKindOf(OdCryptoServices::desc()));
  }
  odrxUninitRuntime();
  for (const Expected& expected : classes) EXPECT_EQ(expected.desc(), nullptr) << narrow(OdString(expected.name));
  EXPECT_TRUE(odrxGetServiceDictionary().isNull());

  // A second start registers them again.
  ASSERT_TRUE(odrxInitRuntime(&services));
  EXPECT_NE(OdRxProtocolReactor::desc(), nullptr);
  EXPECT_TRUE(odrxGetServiceDictionary()->hasKey(OdString(u"OdCryptoServices")));
  odrxUninitRuntime();
}

TEST(RxInit, RefusesToStartWithoutServicesAndTheLinkerNeedsItsClass) {
  EXPECT_EQ(errorCode([] { odrxInitRuntime(nullptr); }), eInvalidInput);
  EXPECT_EQ(odrxDynamicLinker(), nullptr);
  EXPECT_EQ(OdRxObject::desc(), nullptr);
  OdStaticRxObject<ExSystemServices> services;
  EXPECT_EQ(errorCode([&] { odrxCreateDynamicLinker(&services); }), eNotThatKindOfClass);
}

TEST(RxInit, ErrorTextsComeFromTheSystemServices) {
  OdStaticRxObject<ExSystemServices> services;
  odrxInitRuntime(&services);
  EXPECT_EQ(narrow(OdError(eInvalidIndex).description()), "Invalid index");
  OdString castError = OdError_NotThatKindOfClass(OdRxDictionary::desc(), nullptr).description();
  EXPECT_EQ(narrow(castError), "Object of class OdRxDictionary can't be cast to uninitialized class.");
  // A cast of a dictionary to a class it is not.
  OdRxObjectPtr dictionary = odrxCreateRxDictionary();
  EXPECT_EQ(errorCode([&] { OdRxModulePtr module(dictionary); }), eNotThatKindOfClass);
  odrxUninitRuntime();
}

TEST(RxInit, CommandStackNeedsItsClass) {
  OdStaticRxObject<ExSystemServices> services;
  odrxInitRuntime(&services);
  if (!odrxGetClassDictionary()->hasKey(OdString(u"OdEdCommandStack"))) {
    EXPECT_EQ(errorCode([] { odrxCreateCommandStack(); }), eNotInitializedYet);
    EXPECT_FALSE(odrxGetRootRegistry()->hasKey(OdString(u"ODRX_REGISTERED_COMMANDS")));
  } else {
    EXPECT_TRUE(odrxGetRootRegistry()->hasKey(OdString(u"ODRX_REGISTERED_COMMANDS")));
  }
  odrxUninitRuntime();
}

TEST(RxSystemServices, ApplicationModuleNames) {
  OdStaticRxObject<ExSystemServices> services;
  EXPECT_EQ(services.applicationModuleName(OdString(u" RText ")), OdString(u"RText.tx"));
  EXPECT_EQ(services.applicationModuleName(OdString(u"Foo.TX")), OdString(u"Foo.TX"));
  EXPECT_EQ(services.applicationModuleName(OdString(u".tx")), OdString(u".tx.tx"));
  EXPECT_EQ(services.applicationModuleName(OdString(u"a.dll")), OdString(u"a.dll.tx"));
  EXPECT_EQ(services.applicationModuleNameWithHint(OdString(u"X"), OdString(u"hint")), OdString(u"X.tx"));
}

namespace {
class EmptyModule : public OdRxModule {
public:
  void initializeModule() override {}
  void uninitializeModule() override {}
};
const STATIC_MODULE_DESC kServicesMap[] = {
    {u"DI_Vu", OdRxStaticModule<EmptyModule>::createModule},
    {nullptr, nullptr},
};
}  // namespace

TEST(RxSystemServices, ModuleLibrariesComeFromTheStaticMap) {
  OdStaticRxObject<ExSystemServices> services;
  odrxRegisterStaticModuleMap(kServicesMap);
  for (const char16_t* name : {u"DI_Vu", u"DI_Vu.tx"}) {
    OdRxModule* module = services.loadModuleLibrary(OdString(name), false);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->name(), OdString(name));
    services.unloadModuleLibrary(module);
  }
  EXPECT_EQ(services.loadModuleLibrary(OdString(u"di_vu"), true), nullptr);
  EXPECT_EQ(errorCode([&] { services.loadModuleLibrary(OdString(u"DI_Vu.dll"), false); }), eFileNotFound);
  odrxRegisterStaticModuleMap(nullptr);
  EXPECT_EQ(services.loadModuleLibrary(OdString(u"DI_Vu"), true), nullptr);
}

TEST(RxSystemServices, GuidsTempPathUserAndMessages) {
  OdStaticRxObject<ExSystemServices> services;
  OdString a = services.newGuidText(), b = services.newGuidText();
  EXPECT_EQ(a.getLength(), 38);
  EXPECT_NE(a, b);
  EXPECT_EQ(a[0], u'{');
  EXPECT_EQ(services.newGuidPlainText().getLength(), 36);

  OdString temp = services.tempPath();
  ASSERT_FALSE(temp.isEmpty());
  EXPECT_EQ(temp[temp.getLength() - 1], u'/');
  EXPECT_FALSE(services.userName(1).isEmpty());

  EXPECT_EQ(services.systemCodePage(), CP_ANSI_1252);
  EXPECT_EQ(narrow(services.messageText(eInvalidIndex)), "Invalid index");
  EXPECT_EQ(narrow(services.messageText(908)), "Unknown message (code: 908)");
  EXPECT_EQ(narrow(services.formatMessage(856, u"M.tx", u"boom")), "Error unloading module \"M.tx\"\nOdError: boom");
  EXPECT_EQ(services.auxiliaryQuery1(0), 3);
  EXPECT_EQ(services.auxiliaryQuery2(7), 3);
}

TEST(RxSystemServices, EnvironmentAndFileQueries) {
  OdStaticRxObject<ExSystemServices> services;
  OdString value(u"unchanged");
  EXPECT_EQ(services.environmentValue(OdString(u"DV_RT_ABSENT_VARIABLE"), value), eKeyNotFound);
  EXPECT_EQ(value, OdString(u"unchanged"));
  EXPECT_EQ(services.setEnvironmentValue(OdString(u"DV_RT_VARIABLE"), OdString(u"\u00e9t\u00e9")), eOk);
  EXPECT_EQ(services.environmentValue(OdString(u"DV_RT_VARIABLE"), value), eOk);
  EXPECT_EQ(value, OdString(u"\u00e9t\u00e9"));

  OdString missing = services.tempPath() + OdString(u"dv_no_such_file.bin");
  EXPECT_EQ(services.fileCreationTime(missing), -1);
  EXPECT_EQ(services.fileModificationTime(missing), -1);
  EXPECT_FALSE(services.canAccessFile(missing, dvfile::kFileRead));
  EXPECT_FALSE(services.canAccessFile(OdString(u"rx:resource"), 0));
  // The interface defaults.
  class Minimal : public OdRxSystemServices {
  public:
    OdInt64 fileCreationTime(const OdString&) override { return -1; }
    OdInt64 fileModificationTime(const OdString&) override { return -1; }
    OdInt64 fileSize(const OdString&) override { return -1; }
    OdString messageText(unsigned int, va_list*) override { return OdString(); }
    OdCodePageId systemCodePage() const override { return CP_ANSI_1252; }
    OdResult environmentValue(const OdString&, OdString&) override { return eKeyNotFound; }
    OdResult setEnvironmentValue(const OdString&, const OdString&) override { return eOk; }
  };
  OdStaticRxObject<Minimal> minimal;
  EXPECT_TRUE(minimal.openFileStream(missing, dvfile::kFileRead, 0, dvfile::kOpenExisting).isNull());
  EXPECT_FALSE(minimal.canAccessFile(missing, 0));
}
