#include "graphics/gi/GiMaterial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "graphics/gi/GiFill.h"
#include "sdk/runtime/rx/RxTestSupport.h"
#include "graphics/gi/GiToneOperatorParameters.h"

namespace {
class GiRootClasses : public ::testing::Test {
protected:
  GiRootClasses() {
    m_classes.add<OdGiMaterialTexture>()
        .add<OdGiImageTexture>()
        .add<OdGiImageFileTexture>()
        .add<OdGiRasterImageTexture>()
        .add<OdGiRasterImageFileTexture>()
        .add<OdGiProceduralTexture>()
        .add<OdGiWoodTexture>()
        .add<OdGiMarbleTexture>()
        .add<OdGiVariant>()
        .add<OdGiGenericTexture>()
        .add<OdGiSceneTexture>()
        .add<OdGiToneOperatorParameters>()
        .add<OdGiPhotographicExposureParameters>()
        .add<OdGiFill>()
        .add<OdGiHatchPattern>()
        .add<OdGiFillHatch>();
  }

  OdTestClassRegistrations m_classes;
};

TEST_F(GiRootClasses, RegistrationRules) {
  EXPECT_EQ(odTestErrorCode([] { OdGiWoodTexture::rxInit(); }), eExtendedError);
  EXPECT_EQ(OdGiWoodTexture::desc()->name(), OdString(u"OdGiWoodTexture"));
  EXPECT_EQ(OdGiWoodTexture::desc()->myParent(), OdGiProceduralTexture::desc());
  EXPECT_TRUE(OdGiFillHatch::desc()->derivesFrom(OdGiFill::desc()));

  // Interfaces have no pseudo-constructor; data classes are made by class.
  EXPECT_EQ(odTestErrorCode([] { OdGiImageTexture::desc()->createInstance(); }), eNotApplicable);
  OdRxObjectPtr wood = OdGiWoodTexture::desc()->createInstance();
  ASSERT_FALSE(wood.isNull());
  EXPECT_EQ(wood->numRefs(), 1);
  EXPECT_EQ(wood->isA(), OdGiWoodTexture::desc());

  // Removing a class that is not registered.
  OdGiSceneTexture::rxUninit();
  EXPECT_EQ(odTestErrorCode([] { OdGiSceneTexture::rxUninit(); }), eNotInitializedYet);
  EXPECT_EQ(OdGiSceneTexture::desc(), nullptr);
  OdGiSceneTexture::rxInit();
}

TEST_F(GiRootClasses, ProtocolQueriesFollowTheParents) {
  OdSmartPtr<OdGiWoodTexture> wood = OdGiWoodTexture::createObject();
  OdRxObjectPtr asProcedural(wood->queryProtocol(OdGiProceduralTexture::desc()), kOdRxObjAttach);
  EXPECT_EQ(asProcedural.get(), wood.get());
  EXPECT_TRUE(OdGiImageTexture::cast(wood.get()).isNull());
  EXPECT_EQ(wood->proceduralType(), OdGiProceduralTexture::kWood);
  EXPECT_EQ(OdGiMarbleTexture::createObject()->proceduralType(), OdGiProceduralTexture::kMarble);
  EXPECT_EQ(OdGiGenericTexture::createObject()->proceduralType(), OdGiProceduralTexture::kGeneric);
}

TEST_F(GiRootClasses, PhotographicExposure) {
  OdGiPhotographicExposureParametersPtr p = OdGiPhotographicExposureParameters::createObject();
  EXPECT_EQ(p->toneBrightness(), 65.0);
  EXPECT_EQ(p->exposureValue(), 8.8);
  EXPECT_EQ(p->whitePoint(), 6500.0);
  EXPECT_EQ(p->exteriorDaylightMode(), OdGiToneOperatorParameters::kDaylightAuto);
  EXPECT_TRUE(p->toneActive());
  EXPECT_EQ(p->whiteColor().color(), 0xC2FFFFFFu);

  EXPECT_TRUE(p->setToneBrightness(65.0));
  EXPECT_NEAR(p->exposureValue(), 8.804, 0.001);
  EXPECT_GT(p->exposureValue(), 8.5);
  EXPECT_LT(p->exposureValue(), 9.0);

  EXPECT_TRUE(p->setToneBrightness(200.0));
  EXPECT_EQ(p->exposureValue(), -6.0);
  EXPECT_TRUE(p->setToneBrightness(0.0));
  EXPECT_EQ(p->exposureValue(), 21.0);
  EXPECT_TRUE(p->setToneBrightness(103.703705));
  EXPECT_NEAR(p->exposureValue(), 7.0, 1e-5);

  EXPECT_FALSE(p->setToneBrightness(200.5));
  EXPECT_FALSE(p->setToneBrightness(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_EQ(p->toneBrightness(), 103.703705);  // neither value changed
  EXPECT_NEAR(p->exposureValue(), 7.0, 1e-5);

  EXPECT_FALSE(p->setExposureValue(21.5));
  EXPECT_FALSE(p->setWhitePoint(999.0));
  EXPECT_TRUE(p->setWhitePoint(20000.0));
}

TEST_F(GiRootClasses, ToneParameterRanges) {
  OdGiToneOperatorParametersPtr t = OdGiToneOperatorParameters::createObject();
  EXPECT_EQ(t->toneBrightness(), 65.0);
  EXPECT_TRUE(t->setToneBrightness(200.0));  // the base class only stores it
  EXPECT_FALSE(t->setExteriorDaylightMode(OdGiToneOperatorParameters::ExteriorDaylightMode(3)));
  EXPECT_FALSE(t->setExteriorDaylightMode(OdGiToneOperatorParameters::ExteriorDaylightMode(-1)));
  EXPECT_TRUE(t->setExteriorDaylightMode(OdGiToneOperatorParameters::kDaylightOff));
  EXPECT_FALSE(t->setToneLevel2(100.5));
  EXPECT_FALSE(t->setToneLevel3(0.001));
  EXPECT_TRUE(t->setToneLevel3(0.01));
  EXPECT_EQ(t->toneLevel2(), 50.0);

  OdGiToneOperatorParametersStatic copy;
  EXPECT_FALSE(copy == *t);
  copy = *t;
  EXPECT_TRUE(copy == *t);
  copy.setToneFlag4(true);
  EXPECT_FALSE(copy == *t);
  EXPECT_EQ(copy.numRefs(), 1);
}

TEST_F(GiRootClasses, TextureEquality) {
  OdSmartPtr<OdGiMarbleTexture> marble1 = OdGiMarbleTexture::createObject();
  OdSmartPtr<OdGiMarbleTexture> marble2 = OdGiMarbleTexture::createObject();
  OdSmartPtr<OdGiWoodTexture> wood = OdGiWoodTexture::createObject();
  EXPECT_TRUE(*marble1 == *marble2);
  EXPECT_FALSE(*marble1 == *wood);  // same colours, another class
  EXPECT_EQ(marble1->firstColor().method(), OdGiMaterialColor::kInherit);
  EXPECT_EQ(marble1->firstColor().factor(), 1.0);
  EXPECT_EQ(marble1->firstColor().color().color(), 0xC2000000u);

  OdGiMaterialColor red;
  red.setColor(OdCmEntityColor(255, 0, 0));
  marble2->setSecondColor(red);
  EXPECT_FALSE(*marble1 == *marble2);
  marble1->copyContentsFrom(marble2);
  EXPECT_TRUE(*marble1 == *marble2);
  marble1->setMarbleValue2(0.5);
  EXPECT_FALSE(*marble1 == *marble2);

  EXPECT_EQ(odTestErrorCode([&] { wood->copyContentsFrom(marble1); }), eNotApplicable);

  OdSmartPtr<OdGiImageFileTexture> file1 = OdGiImageFileTexture::createObject();
  OdSmartPtr<OdGiImageFileTexture> file2 = OdGiImageFileTexture::createObject();
  file1->setSourceFileName(OdString(u"a.png"));
  file2->setSourceFileName(OdString(u"A.png"));
  EXPECT_FALSE(*file1 == *file2);  // case-sensitive
  file2->copyContentsFrom(file1);
  EXPECT_TRUE(*file1 == *file2);

  OdSmartPtr<OdGiSceneTexture> scene1 = OdGiSceneTexture::createObject();
  OdSmartPtr<OdGiSceneTexture> scene2 = OdGiSceneTexture::createObject();
  scene2->setSceneReference(4);
  EXPECT_FALSE(*scene1 == *scene2);
  scene1->copyContentsFrom(scene2);
  EXPECT_TRUE(*scene1 == *scene2);

  // The clone of a texture is made through its class and equals it.
  OdRxObjectPtr clone = marble2->clone();
  ASSERT_FALSE(clone.isNull());
  EXPECT_TRUE(*OdGiMarbleTexture::cast(clone.get()) == *marble2);
}

TEST_F(GiRootClasses, GenericTextureDefinitions) {
  OdSmartPtr<OdGiGenericTexture> g1 = OdGiGenericTexture::createObject();
  OdSmartPtr<OdGiGenericTexture> g2 = OdGiGenericTexture::createObject();
  EXPECT_TRUE(*g1 == *g2);

  OdGiVariantPtr fresh;
  g1->definition(fresh);
  ASSERT_FALSE(fresh.isNull());
  EXPECT_EQ(fresh->type(), OdGiVariant::kUndefined);
  EXPECT_TRUE(g1->definitionObject().isNull());  // still without one

  OdGiVariantPtr definition = OdGiVariant::createObject();
  definition->set(OdInt32(42));
  g1->setDefinition(*definition);
  EXPECT_FALSE(*g1 == *g2);                                   // one present, one absent
  EXPECT_NE(g1->definitionObject().get(), definition.get());  // holds a copy

  g2->copyContentsFrom(g1);
  EXPECT_TRUE(*g1 == *g2);
  OdGiVariantPtr held = g2->definitionObject();
  definition->set(OdString(u"changed"));
  g2->setDefinition(*definition);
  EXPECT_EQ(g2->definitionObject().get(), held.get());  // copied into the held object
  EXPECT_EQ(held->asString(), OdString(u"changed"));
  EXPECT_FALSE(*g1 == *g2);

  OdGiVariantPtr out;
  g2->definition(out);
  EXPECT_NE(out.get(), held.get());
  EXPECT_TRUE(*out == *held);
}

TEST_F(GiRootClasses, RasterImageFileTexture) {
  OdSmartPtr<OdGiRasterImageFileTexture> texture = OdGiRasterImageFileTexture::createObject();
  EXPECT_EQ(texture->rasterImage(), nullptr);
  EXPECT_EQ(texture->rasterTexture(), nullptr);
  texture->setRasterImage(nullptr);
  EXPECT_EQ(texture->rasterTexture(), nullptr);

  OdSmartPtr<OdGiRasterImageFileTexture> other = OdGiRasterImageFileTexture::createObject();
  other->setSourceFileName(OdString(u"x.jpg"));
  texture->copyContentsFrom(other);
  EXPECT_EQ(texture->sourceFileName(), OdString(u"x.jpg"));
  EXPECT_TRUE(*texture == *other);

  // A raster image file texture is an image file texture, not the reverse.
  OdSmartPtr<OdGiImageFileTexture> plain = OdGiImageFileTexture::createObject();
  plain->copyContentsFrom(texture);
  EXPECT_EQ(plain->sourceFileName(), OdString(u"x.jpg"));
  EXPECT_EQ(odTestErrorCode([&] { texture->copyContentsFrom(plain); }), eNotApplicable);
  EXPECT_FALSE(*plain == *texture);
}

TEST_F(GiRootClasses, HatchFill) {
  OdGiFillHatchPtr fill = OdGiFillHatch::createObject();
  EXPECT_EQ(fill->numRefs(), 1);
  EXPECT_EQ(fill->deviation(), 0.0);
  EXPECT_EQ(fill->patternScale(), 1.0);
  EXPECT_EQ(fill->patternIndex(), -1);
  EXPECT_TRUE(fill->backgroundColor().isNone());
  EXPECT_EQ(fill->transparency(), 0x20000FFu);
  EXPECT_EQ(fill->nestedPattern(), nullptr);
  EXPECT_TRUE(fill->m_extents.isEmpty());
  EXPECT_EQ(fill->m_tolerance[0], 1e-10);
  EXPECT_EQ(fill->m_generationResult, 5);

  OdHatchPattern lines;
  OdHatchPatternLine line;
  line.m_dLineAngle = 0.5;
  line.m_dashes.append(1.0);
  lines.append(line);
  OdGiFillHatchPtr other = OdGiFillHatch::createObject();
  other->setPatternLines(lines);
  other->m_boundary.append(OdGePoint2d(1.0, 2.0));
  // Hatch fills compare by class only: their contents do not matter.
  EXPECT_TRUE(fill->isEqualTo(other));
  fill->copyContentsFrom(other);
  EXPECT_TRUE(fill->isEqualTo(other));
  EXPECT_EQ(fill->m_boundary.size(), 1u);
  EXPECT_EQ(fill->patternLines().size(), 1u);

  OdGiHatchPatternPtr pattern = OdGiHatchPattern::createObject();
  EXPECT_FALSE(fill->isEqualTo(pattern));
  EXPECT_EQ(odTestErrorCode([&] { fill->copyContentsFrom(pattern); }), eNotApplicable);
  OdSmartPtr<OdGiWoodTexture> wood = OdGiWoodTexture::createObject();
  EXPECT_EQ(odTestErrorCode([&] { pattern->copyContentsFrom(wood); }), eNotApplicable);
}

TEST_F(GiRootClasses, GiVariantValues) {
  OdGiVariantPtr v = OdGiVariant::createObject();
  EXPECT_EQ(v->type(), OdGiVariant::kUndefined);
  EXPECT_EQ(odTestErrorCode([&] { v->asInt(); }), eInvalidResBuf);
  v->set(OdCmEntityColor(1, 2, 3));
  EXPECT_EQ(v->asColor().color(), 0xC2010203u);
  OdGiVariantPtr copy = odGiVariantCreateCopy(v);
  EXPECT_TRUE(copy->isEqualTo(v));
  copy->set(2.0);
  EXPECT_FALSE(copy->isEqualTo(v));
  EXPECT_NE(odTestErrorCode([&] { copy->copyContentsFrom(OdGiWoodTexture::createObject()); }), eOk);
}
}  // namespace
