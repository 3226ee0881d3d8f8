#include "converter/EngineModules.h"

#include <gtest/gtest.h>

#include "converter/Converter.h"
#include "sdk/runtime/streams/ExSystemServices.h"
#include "converter/RasterServices.h"
#include "sdk/runtime/services/RxInit.h"
#include "graphics/gi/GiInitClasses.h"
#include "graphics/gi/RxRasterProcessor.h"

TEST(EngineModules, ConverterLoadsItsModulesThroughTheLinker) {
  OdStaticRxObject<ExSystemServices> services;
  odgiSupplyRootClasses();
  odrxInitRuntime(&services);
  RegisterConverterModules();
  {
    Converter converter;
    EXPECT_FALSE(odrxDynamicLinker()->getModule(OdString(u"OdOleSsItemHandler")).isNull());
  }
  // The destructor unloads the item handler again.
  EXPECT_TRUE(odrxDynamicLinker()->getModule(OdString(u"OdOleSsItemHandler")).isNull());

  OdRxModulePtr module = odrxDynamicLinker()->loadModule(OdString(u"RxRasterServices"), true);
  ASSERT_FALSE(module.isNull());
  ExRasterModule* raster = dynamic_cast<ExRasterModule*>(module.get());
  ASSERT_NE(raster, nullptr);
  EXPECT_FALSE(raster->getRasterImageTypes().isEmpty());
  module.release();
  odrxDynamicLinker()->unloadModule(OdString(u"RxRasterServices"));
  EXPECT_FALSE(LoadEngineModule("NoSuchModule"));
  odrxUninitRuntime();
}

TEST(EngineModules, RasterProcessorIsInTheStaticModuleMap) {
  OdStaticRxObject<ExSystemServices> services;
  odgiSupplyRootClasses();
  odrxInitRuntime(&services);
  RegisterConverterModules();
  OdRxModulePtr module = odrxDynamicLinker()->loadModule(OdString(u"RasterProcessor"), true);
  ASSERT_FALSE(module.isNull());
  EXPECT_TRUE(module->isKindOf(OdRasterProcessingServices::desc()));
  module.release();
  odrxDynamicLinker()->unloadModule(OdString(u"RasterProcessor"));
  EXPECT_TRUE(odrxDynamicLinker()->getModule(OdString(u"RasterProcessor")).isNull());
  odrxUninitRuntime();
}
