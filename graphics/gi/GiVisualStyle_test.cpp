#include "graphics/gi/GiVisualStyle.h"

#include <gtest/gtest.h>

#include "sdk/runtime/rx/RxTestSupport.h"

namespace {
class GiVariantTest : public ::testing::Test {
protected:
  GiVariantTest() {
    m_classes.add<OdGiVariant>()
        .add<OdGiVariantColorContainer>()
        .add<OdGiVariantTableContainer>()
        .add<OdGiVisualStyle>();
  }
  OdTestClassRegistrations m_classes;
};

OdCmEntityColor rgb(OdUInt8 r, OdUInt8 g, OdUInt8 b) {
  return OdCmEntityColor(r, g, b);
}
}  // namespace

TEST_F(GiVariantTest, KindsAndWrongKindReads) {
  OdGiVariantPtr v = OdGiVariant::createObject();
  EXPECT_EQ(v->type(), OdGiVariant::kUndefined);
  EXPECT_EQ(odTestErrorCode([&] { v->asInt(); }), eInvalidResBuf);
  EXPECT_EQ(odTestErrorCode([&] { v->getElemCount(); }), eInvalidResBuf);
  EXPECT_EQ(OdGiVariant::createObject(OdInt32(5))->asInt(), 5);
  EXPECT_EQ(OdGiVariant::createObject(2.5)->asDouble(), 2.5);
  EXPECT_TRUE(OdGiVariant::createObject(true)->asBoolean());
  EXPECT_EQ(OdGiVariant::createObject(OdString(u"a"))->asString(), OdString(u"a"));
  EXPECT_EQ(odTestErrorCode([] { OdGiVariant::createObject(2.5)->asInt(); }), eInvalidResBuf);
}

TEST_F(GiVariantTest, ColourIsCopiedDeeply) {
  OdGiVariantPtr source = OdGiVariant::createObject(rgb(1, 2, 3));
  OdGiVariantPtr copy = OdGiVariant::createObject(*source);
  EXPECT_TRUE(*copy == *source);
  copy->asColor().setRGB(9, 9, 9);
  EXPECT_EQ(source->asColor().red(), 1);
  EXPECT_EQ(copy->asColor().red(), 9);
  EXPECT_FALSE(*copy == *source);
}

TEST_F(GiVariantTest, Tables) {
  OdGiVariantPtr v = OdGiVariant::createObject(OdInt32(4));
  OdGiVariantPtr one = OdGiVariant::createObject(OdInt32(1));
  OdGiVariantPtr two = OdGiVariant::createObject(OdString(u"two"));
  v->setElem(u"a", *one);
  EXPECT_EQ(v->type(), OdGiVariant::kTable);
  EXPECT_EQ(v->getElemCount(), 1);
  v->setElem(u"b", *two);
  v->setElem(u"a", *two);  // replaces the value, keeps the position
  EXPECT_EQ(v->getElemCount(), 2);
  OdString name;
  EXPECT_EQ(v->getElemAt(0, name)->asString(), OdString(u"two"));
  EXPECT_EQ(name, OdString(u"a"));
  EXPECT_TRUE(v->getElemAt(2, name).isNull());
  EXPECT_TRUE(v->getElemAt(-1, name).isNull());
  EXPECT_TRUE(v->getElem(u"A").isNull());
  // The element holds a copy, not the value itself.
  two->set(OdString(u"changed"));
  EXPECT_EQ(v->getElem(u"b")->asString(), OdString(u"two"));

  // Same elements in another order are equal; an extra element is not.
  OdGiVariantPtr w = OdGiVariant::createObject();
  w->setElem(u"b", *v->getElem(u"b"));
  w->setElem(u"a", *v->getElem(u"a"));
  EXPECT_TRUE(*v == *w);
  w->setElem(u"c", *one);
  EXPECT_FALSE(*v == *w);
  EXPECT_FALSE(*w == *v);

  // Deep copies, nested tables included; an element copied into its own
  // table's variant stays sound.
  OdGiVariantPtr nested = OdGiVariant::createObject();
  nested->setElem(u"inner", *w);
  OdGiVariantPtr copy = OdGiVariant::createObject(*nested);
  EXPECT_TRUE(*copy == *nested);
  copy->getElem(u"inner")->getElem(u"c")->set(OdInt32(99));
  EXPECT_EQ(nested->getElem(u"inner")->getElem(u"c")->asInt(), 1);
  *nested = *nested->getElem(u"inner");
  EXPECT_EQ(nested->getElemCount(), 3);

  // Copying an undefined variant over a table clears it.
  OdStaticRxObject<OdGiVariant> fresh;
  *copy = fresh;
  EXPECT_EQ(copy->type(), OdGiVariant::kUndefined);
}

TEST_F(GiVariantTest, CopyFromChecksTheSource) {
  OdGiVariantPtr v = OdGiVariant::createObject(OdInt32(3));
  EXPECT_EQ(odTestErrorCode([&] { v->copyFrom(nullptr); }), eNullObjectPointer);
  OdGiVisualStylePtr style = OdGiVisualStyle::createObject();
  EXPECT_EQ(odTestErrorCode([&] { v->copyFrom(style.get()); }), eWrongObjectType);
  EXPECT_EQ(v->asInt(), 3);
  v->copyFrom(OdGiVariant::createObject(1.5).get());
  EXPECT_EQ(v->asDouble(), 1.5);
}

TEST_F(GiVariantTest, NewVisualStyleAndTypes) {
  OdGiVisualStylePtr a = OdGiVisualStyle::createObject();
  OdGiVisualStylePtr b = OdGiVisualStyle::createObject();
  EXPECT_EQ(a->type(), OdGiVisualStyle::kCustom);
  EXPECT_TRUE(*a == *b);
  EXPECT_EQ(a->trait(0)->asInt(), 2);
  EXPECT_EQ(a->trait(4)->asDouble(), 0.6);
  EXPECT_EQ(a->trait(6)->asColor().color(), 0xC2FFFFFFu);
  EXPECT_EQ(a->trait(9)->asColor().color(), 0xC3000007u);
  EXPECT_EQ(a->trait(10)->asColor().color(), 0xC8000000u);
  EXPECT_EQ(a->trait(51)->asColor().color(), 0xC0000000u);
  EXPECT_EQ(a->trait(54)->asString(), OdString(u"strokes_ogs.tif"));
  EXPECT_EQ(a->operationAt(51), 0);
  EXPECT_EQ(a->operationAt(50), 1);
  EXPECT_EQ(a->operationAt(58), -1);
  EXPECT_EQ(a->trait(58), nullptr);
  EXPECT_EQ(odTestErrorCode([] { OdGiVisualStyle::propertyType(58); }), eInvalidInput);
  EXPECT_EQ(OdGiVisualStyle::propertyType(24), OdGiVariant::kBoolean);

  EXPECT_TRUE(a->setType(10));
  EXPECT_TRUE(*a == *b);
  // The base preset writes exactly the defaults.
  EXPECT_TRUE(a->setType(15));
  EXPECT_TRUE(b->setType(15));
  OdGiVisualStylePtr fresh = OdGiVisualStyle::createObject();
  for (int i = 0; i < OdGiVisualStyle::kPropertyCount; ++i) {
    EXPECT_TRUE(*a->trait(i) == *fresh->trait(i)) << i;
    EXPECT_EQ(a->operationAt(i), fresh->operationAt(i)) << i;
  }

  // 2D wireframe changes 0, 14, 15, 28 and 30.
  ASSERT_TRUE(b->setType(4));
  for (int i = 0; i < OdGiVisualStyle::kPropertyCount; ++i) {
    const bool changed = !(*b->trait(i) == *fresh->trait(i));
    EXPECT_EQ(changed, i == 0 || i == 14 || i == 15 || i == 28 || i == 30) << i;
  }
  EXPECT_TRUE(b->trait(28)->asBoolean());
  EXPECT_FALSE(b->trait(30)->asBoolean());

  ASSERT_TRUE(a->setType(17));
  for (int i = 0; i < OdGiVisualStyle::kPropertyCount; ++i) EXPECT_EQ(a->operationAt(i), i <= 6 ? 1 : 0) << i;
  ASSERT_TRUE(a->setType(20));
  EXPECT_EQ(a->trait(14)->asInt(), 10);
  EXPECT_EQ(a->operationAt(14), 2);
  EXPECT_EQ(a->operationAt(13), 0);
  ASSERT_TRUE(a->setType(27));
  EXPECT_EQ(a->trait(20)->asColor().color(), 0xC2787878u);
  EXPECT_EQ(a->trait(25)->asInt(), 5);
  // A type without preset changes nothing but is stored.
  OdGiVisualStylePtr before = OdGiVisualStyle::createObject();
  before->copyFrom(*a);
  EXPECT_TRUE(a->setType(99));
  EXPECT_EQ(a->type(), 99);
  before->setType(99);
  EXPECT_TRUE(*a == *before);

  EXPECT_EQ(odGiStandardVisualStyleName(23), OdString(u"Shades of Gray"));
  EXPECT_TRUE(odGiStandardVisualStyleName(10).isEmpty());
  EXPECT_TRUE(odGiStandardVisualStyleName(17).isEmpty());
}

TEST_F(GiVariantTest, VisualStyleWritersAndFlags) {
  OdGiVisualStylePtr s = OdGiVisualStyle::createObject();
  EXPECT_FALSE(s->setTrait(0, 1.0));
  EXPECT_EQ(s->trait(0)->asInt(), 2);
  EXPECT_FALSE(s->setTrait(58, OdInt32(1)));
  EXPECT_FALSE(s->setTrait(0, static_cast<const OdGiVariant*>(nullptr)));
  EXPECT_TRUE(s->setTrait(0, OdInt32(3), 2));
  int op = 0;
  EXPECT_EQ(s->trait(0, &op)->asInt(), 3);
  EXPECT_EQ(op, 2);

  EXPECT_TRUE(s->setTrait(6, 1.5, 0.5, -1.0));
  EXPECT_EQ(s->trait(6)->asColor().color(), 0xC2FF8000u);

  EXPECT_FALSE(s->setTraitFlag(4, 1, true));
  EXPECT_EQ(odTestErrorCode([&] { s->setTraitFlag(58, 1, true); }), eInvalidInput);
  EXPECT_EQ(odTestErrorCode([&] { s->traitFlag(-1, 1); }), eInvalidInput);
  s->setTraitOperation(14, 2);
  EXPECT_TRUE(s->traitFlag(14, 8));
  EXPECT_TRUE(s->setTraitFlag(14, 2, true));
  EXPECT_EQ(s->trait(14)->asInt(), 10);
  EXPECT_TRUE(s->setTraitFlag(14, 2, false));
  EXPECT_EQ(s->trait(14)->asInt(), 8);
  EXPECT_FALSE(s->traitFlag(14, 2));
  EXPECT_EQ(s->operationAt(14), 2);

  OdGiVisualStylePtr t = OdGiVisualStyle::createObject();
  OdGiVisualStylePtr u = OdGiVisualStyle::createObject();
  EXPECT_TRUE(*t == *u);
  t->setTrait(26, 0.0, 0);
  EXPECT_FALSE(*t == *u);

  // Group copies take only their group.
  OdGiVisualStylePtr groups = OdGiVisualStyle::createObject();
  OdGiVisualStylePtr source = OdGiVisualStyle::createObject();
  ASSERT_TRUE(source->setType(OdGiVisualStyle::kConceptual));
  groups->copyEdgeStyleFrom(*source);
  EXPECT_EQ(groups->trait(7)->asInt(), 2);
  EXPECT_EQ(groups->trait(13)->asDouble(), 179.0);
  EXPECT_EQ(groups->trait(0)->asInt(), 2);  // face untouched
  groups->copyFaceStyleFrom(*source);
  EXPECT_EQ(groups->trait(0)->asInt(), 3);
  groups->copyDisplayStyleFrom(*source);
  EXPECT_EQ(groups->type(), OdGiVisualStyle::kCustom);

  // Copying takes the type, values and operations.
  u->copyFrom(*s);
  EXPECT_TRUE(*u == *s);
  u->copyContentsFrom(t.get());
  EXPECT_TRUE(u->isEqualTo(t.get()));
}
