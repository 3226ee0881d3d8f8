#include "graphics/gi/GiTextStyle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "graphics/gi/GiInitClasses.h"
#include "sdk/runtime/streams/ExSystemServices.h"
#include "sdk/runtime/rx/RxTestSupport.h"
#include "sdk/runtime/rx/RxDictionary.h"
#include "sdk/runtime/services/RxInit.h"

namespace {
const double kDegree = 3.141592653589793 / 180.0;

class ShapeFont : public OdFont, public OdGiTextStyleFontKind {
public:
  bool isShxFont() const override { return shx; }
  bool shx = true;
};

// Font services that count their calls.
class CountingFontServices : public OdFontServices, public OdGiTextStyleFontServices {
public:
  void loadStyleFonts(OdGiTextStyle& style, OdDbBaseDatabase*) override {
    ++loads;
    style.setFontObject(loadedFont);
  }
  OdString bigFontFilePath(const OdGiTextStyle&, OdDbBaseDatabase*) const override {
    ++pathQueries;
    return OdString(u"/fonts/big.shx");
  }
  OdString fontFilePath(const OdGiTextStyle& style, OdDbBaseDatabase*) const override {
    ++pathQueries;
    return OdString(u"/fonts/") + style.ttfDecriptorFileName();
  }
  OdFontPtr defaultFont() const override { return OdFontPtr(&defaultFontObject); }

  int loads = 0;
  mutable int pathQueries = 0;
  mutable OdStaticRxObject<ShapeFont> defaultFontObject;
  OdFontPtr loadedFont;
};

TEST(GiTextStyle, InitialValues) {
  OdGiTextStyle style;
  EXPECT_EQ(style.textSize(), 0.2);
  EXPECT_EQ(style.xScale(), 1.0);
  EXPECT_EQ(style.trackingPercent(), 1.0);
  EXPECT_EQ(style.obliquingAngle(), 0.0);
  EXPECT_EQ(style.flags(), 0);
  EXPECT_EQ(style.getFont(), nullptr);  // no font services without a runtime
  EXPECT_TRUE(style.fileName().isEmpty());
  style.loadFonts();
  EXPECT_FALSE(style.fontsLoaded());
}

TEST(GiTextStyle, ValueRules) {
  OdGiTextStyle style;
  struct AngleCase {
    double degrees;
    double expectedDegrees;
  };
  const AngleCase angles[] = {{80, 80}, {90, 0},    {270, 0},       {280, 280}, {-10, 350},
                              {85, 85}, {275, 275}, {360 + 20, 20}, {-360, 0}};
  for (const AngleCase& c : angles) {
    style.setObliquingAngle(c.degrees * kDegree);
    EXPECT_NEAR(style.obliquingAngle(), c.expectedDegrees * kDegree, 1e-12) << c.degrees;
    EXPECT_GE(style.obliquingAngle(), 0.0);
  }
  style.setObliquingAngle(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(style.obliquingAngle(), 0.0);

  style.setTrackingPercent(0.5);
  EXPECT_EQ(style.trackingPercent(), 0.75);
  style.setTrackingPercent(10);
  EXPECT_EQ(style.trackingPercent(), 4.0);
  style.setTrackingPercent(2);
  EXPECT_EQ(style.trackingPercent(), 2.0);
  style.setXScale(-2);
  EXPECT_EQ(style.xScale(), 1.0);
  style.setXScale(0);
  EXPECT_EQ(style.xScale(), 1.0);
  style.setXScale(0.5);
  EXPECT_EQ(style.xScale(), 0.5);
}

TEST(GiTextStyle, FontNamesAndFlags) {
  OdGiTextStyle style;
  style.setFont(OdString(u"Arial"), true, false, 204, 34);
  OdString typeface;
  bool bold = false, italic = true;
  int charset = 0, pitch = 0;
  style.font(typeface, bold, italic, charset, pitch);
  EXPECT_EQ(typeface, OdString(u"Arial"));
  EXPECT_TRUE(bold);
  EXPECT_FALSE(italic);
  EXPECT_EQ(charset, 204);
  EXPECT_EQ(pitch, 34);
  EXPECT_EQ(style.fontDescriptor(), 0x200CC22u);
  EXPECT_TRUE(style.ttfDecriptorFileName().isEmpty());
  EXPECT_TRUE(style.bigFontName().isEmpty());
  EXPECT_FALSE(style.isShxFont());

  style.setFileName(OdString(u"txt.shx"));
  EXPECT_TRUE(style.typeface().isEmpty());
  EXPECT_EQ(style.fontDescriptor(), 0u);
  EXPECT_TRUE(style.isShxFont());

  style.set(OdString(u"romans.shx"), OdString(u"big.shx"), 2.5, -1, 90 * kDegree, 0.1, true, false, true, false, true);
  EXPECT_EQ(style.textSize(), 2.5);
  EXPECT_EQ(style.xScale(), 1.0);
  EXPECT_EQ(style.obliquingAngle(), 0.0);
  EXPECT_EQ(style.trackingPercent(), 0.75);
  EXPECT_EQ(style.flags(),
            OdGiTextStyle::kFlag80 | OdGiTextStyle::kFlag04 | OdGiTextStyle::kFlag08 | OdGiTextStyle::kShxFont);
  style.setStyleFlag100(true);
  style.setStyleFlag80(false);
  EXPECT_EQ(style.flags() & (OdGiTextStyle::kFlag100 | OdGiTextStyle::kFlag80), OdGiTextStyle::kFlag100);
}

TEST(GiTextStyle, FontServicesLoadOnceUntilANameChanges) {
  OdStaticRxObject<ExSystemServices> system;
  odgiSupplyRootClasses();
  ASSERT_TRUE(odrxInitRuntime(&system));
  {
    OdStaticRxObject<ShapeFont> loaded;  // outlives the services holding it
    loaded.shx = false;
    OdStaticRxObject<CountingFontServices> services;
    services.loadedFont = &loaded;
    odrxGetRootRegistry()->storeByKey(odrxFontServicesName(), &services);

    OdGiTextStyle style;
    EXPECT_EQ(style.getFont(), &services.defaultFontObject);
    style.setFileName(OdString(u"arial.ttf"));
    EXPECT_EQ(style.fileName(), OdString(u"/fonts/arial.ttf"));
    EXPECT_EQ(style.bigFontFileName(), OdString(u"/fonts/big.shx"));
    EXPECT_EQ(services.pathQueries, 2);

    style.loadFonts();
    style.loadFonts();
    EXPECT_EQ(services.loads, 1);
    EXPECT_TRUE(style.fontsLoaded());
    EXPECT_FALSE(style.isShxFont());  // taken from the loaded font
    EXPECT_EQ(style.getFont(), &loaded);
    // Loaded: the stored paths, without asking again.
    EXPECT_EQ(style.fileName(), OdString(u"/fonts/arial.ttf"));
    EXPECT_EQ(services.pathQueries, 2);

    style.setBigFontFileName(OdString(u"other.shx"));
    EXPECT_FALSE(style.fontsLoaded());
    style.loadFonts();
    EXPECT_EQ(services.loads, 2);

    // An entry of another kind is refused.
    OdStaticRxObject<ShapeFont> notServices;
    odrxGetRootRegistry()->storeByKey(odrxFontServicesName(), &notServices);
    EXPECT_EQ(odTestErrorCode([] { OdGiTextStyle another; }), eNotThatKindOfClass);
    odrxGetRootRegistry()->removeByKey(odrxFontServicesName());
  }
  odrxUninitRuntime();
}
}  // namespace
