#include "graphics/gi/GiInterfaceClasses.h"
#include "sdk/runtime/rx/RxInterfaceClasses.h"

#include <gtest/gtest.h>

#include "sdk/runtime/services/EdCommandStack.h"
#include "sdk/runtime/rx/RxTestSupport.h"
#include "graphics/gi/GiVisualStyle.h"
#include "sdk/runtime/rx/OdUnitsFormatter.h"

TEST(RxInterfaceClassesTest, DescriptorsNamesAndParents) {
  OdTestClassRegistrations classes;
  classes.add<OdGiDrawableTraits>()
      .add<OdEdCommandContext>()
      .add<OdGiDrawableSelectPE>()
      .add<OdGiVisualStyleTraits>()
      .add<OdGiVariant>()
      .add<OdGiFaceStyle>()
      .add<OdGiEdgeStyle>()
      .add<OdGiDisplayStyle>()
      .add<OdGiVisualStyle>()
      .add<OdSelectionSetIterator>()
      .add<OdSelectionSet>()
      .add<OdUnitsFormatter>()
      .add<OdDbSelectionMethod>()
      .add<OdDbVisualSelection>();
  const struct {
    OdRxClass* desc;
    const char16_t* name;
    OdRxClass* parent;
    bool creates;
  } table[] = {
      {OdGiDrawableSelectPE::desc(), u"OdGiDrawableSelectPE", OdRxObject::desc(), false},
      {OdGiVisualStyleTraits::desc(), u"OdGiVisualStyleTraits", OdGiDrawableTraits::desc(), false},
      {OdGiVariant::desc(), u"OdGiVariant", OdRxObject::desc(), true},
      {OdGiFaceStyle::desc(), u"OdGiFaceStyle", OdRxObject::desc(), false},
      {OdGiEdgeStyle::desc(), u"OdGiEdgeStyle", OdRxObject::desc(), false},
      {OdGiDisplayStyle::desc(), u"OdGiDisplayStyle", OdRxObject::desc(), false},
      {OdGiVisualStyle::desc(), u"OdGiVisualStyle", OdRxObject::desc(), true},
      {OdSelectionSetIterator::desc(), u"OdSelectionSetIterator", OdRxObject::desc(), false},
      {OdSelectionSet::desc(), u"OdSelectionSet", OdRxObject::desc(), false},
      {OdUnitsFormatter::desc(), u"OdUnitsFormatter", OdRxObject::desc(), false},
      {OdDbSelectionMethod::desc(), u"OdDbSelectionMethod", OdRxObject::desc(), false},
      {OdDbVisualSelection::desc(), u"OdDbVisualSelection", OdDbSelectionMethod::desc(), false},
  };
  for (const auto& row : table) {
    ASSERT_NE(row.desc, nullptr);
    EXPECT_EQ(row.desc->name(), OdString(row.name));
    EXPECT_EQ(row.desc->myParent(), row.parent);
    if (!row.creates) {
      EXPECT_EQ(odTestErrorCode([&] { row.desc->createInstance(); }), eNotApplicable);
    }
  }
  EXPECT_EQ(odTestErrorCode([] { OdDbVisualSelection::rxInit(); }), eExtendedError);
}
