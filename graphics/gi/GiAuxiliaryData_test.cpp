#include "graphics/gi/GiAuxiliaryData.h"

#include <gtest/gtest.h>

#include "sdk/runtime/rx/RxTestSupport.h"

TEST(GiAuxiliaryData, Registration) {
  OdTestClassRegistrations classes;
  classes.add<OdGiAuxiliaryData>().add<OdGiLayerOverrides>();
  EXPECT_EQ(OdGiLayerOverrides::desc()->name(), OdString(u"OdGiLayerOverrides"));
  EXPECT_EQ(odTestErrorCode([] { OdGiAuxiliaryData::rxInit(); }), eExtendedError);
}
