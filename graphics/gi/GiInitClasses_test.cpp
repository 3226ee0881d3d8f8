#include "graphics/gi/GiInitClasses.h"

#include <gtest/gtest.h>

#include "graphics/gi/GiCommonDraw.h"
#include "graphics/gi/GiDrawable.h"
#include "graphics/gi/GiFill.h"
#include "graphics/gi/RxRasterProcessor.h"
#include "platform/DvText.h"
#include "sdk/runtime/rx/RxClass.h"
#include "sdk/runtime/services/RxInit.h"
#include "sdk/runtime/streams/ExSystemServices.h"

TEST(GiInitClasses, RegisteredByRootInitialisationAndRemovedAgain) {
  struct Expected {
    const char16_t* name;
    OdRxClass* (*desc)();
    OdRxClass* (*parent)();
  };
  const Expected classes[] = {
      {u"OdGiSelfGiDrawablePE", &OdGiSelfGiDrawablePE::desc, &OdRxObject::desc},
      {u"OdGiFill", &OdGiFill::desc, &OdRxObject::desc},
      {u"OdGiHatchPattern", &OdGiHatchPattern::desc, &OdGiFill::desc},
      {u"OdGiFillHatch", &OdGiFillHatch::desc, &OdGiHatchPattern::desc},
      {u"AcGiDrawable", &OdGiDrawable::desc, &OdRxObject::desc},
      {u"OdGiDrawableOverrule", &OdGiDrawableOverrule::desc, &OdRxOverrule::desc},
      {u"OdRasterProcessingServices", &OdRasterProcessingServices::desc, &OdRxModule::desc},
  };
  odgiSupplyRootClasses();
  odgiSupplyRootClasses();  // a second call adds nothing
  OdStaticRxObject<ExSystemServices> services;
  ASSERT_TRUE(odrxInitRuntime(&services));
  {
    OdRxDictionaryPtr dictionary = odrxGetClassDictionary();
    for (const Expected& expected : classes) {
      const OdString name(expected.name);
      SCOPED_TRACE(dv::utf16ToUtf8(name.view()));
      OdRxObjectPtr entry = dictionary->lookupByKey(name);
      ASSERT_FALSE(entry.isNull());
      EXPECT_EQ(entry.get(), expected.desc());
      EXPECT_EQ(expected.desc()->myParent(), expected.parent());
    }
    OdRxObjectPtr pattern = odrxCreateObjectByClassName(OdString(u"OdGiHatchPattern"));
    ASSERT_FALSE(pattern.isNull());
    EXPECT_TRUE(pattern->isKindOf(OdGiFill::desc()));
  }
  odrxUninitRuntime();
  for (const Expected& expected : classes)
    EXPECT_EQ(expected.desc(), nullptr) << dv::utf16ToUtf8(OdString(expected.name).view());

  ASSERT_TRUE(odrxInitRuntime(&services));
  EXPECT_NE(OdGiSelfGiDrawablePE::desc(), nullptr);
  odrxUninitRuntime();
}
