#include "graphics/gi/GiInitClasses.h"

#include "graphics/gi/GiAuxiliaryData.h"
#include "graphics/gi/GiCommonDraw.h"
#include "graphics/gi/GiDrawable.h"
#include "graphics/gi/GiDrawableTraits.h"
#include "graphics/gi/GiFill.h"
#include "graphics/gi/GiGeometry.h"
#include "graphics/gi/GiInterfaceClasses.h"
#include "graphics/gi/GiMaterial.h"
#include "graphics/gi/GiRasterImage.h"
#include "graphics/gi/GiToneOperatorParameters.h"
#include "graphics/gi/GiVariant.h"
#include "graphics/gi/GiVisualStyle.h"
#include "graphics/gi/RxRasterProcessor.h"
#include "sdk/runtime/services/RxInit.h"

namespace {
// By the names the runtime's steps give them.
const OdRxSuppliedRootClass kGiRootClasses[] = {
    {"OdGiContext", &OdGiContext::rxInit, &OdGiContext::rxUninit},
    {"OdGiMetafile", &OdGiMetafile::rxInit, &OdGiMetafile::rxUninit},
    {"OdGiRasterImage", &OdGiRasterImage::rxInit, &OdGiRasterImage::rxUninit},
    {"OdGiRasterImageParam", &OdGiRasterImageParam::rxInit, &OdGiRasterImageParam::rxUninit},
    {"OdRasterConvertPE", &OdRasterConvertPE::rxInit, &OdRasterConvertPE::rxUninit},
    {"OdRasterProcessingServices", &OdRasterProcessingServices::rxInit, &OdRasterProcessingServices::rxUninit},
    {"OdGiLayerOverrides", &OdGiLayerOverrides::rxInit, &OdGiLayerOverrides::rxUninit},
    {"OdGiAuxiliaryData", &OdGiAuxiliaryData::rxInit, &OdGiAuxiliaryData::rxUninit},
    {"OdGiCommonDraw", &OdGiCommonDraw::rxInit, &OdGiCommonDraw::rxUninit},
    {"OdGiWorldDraw", &OdGiWorldDraw::rxInit, &OdGiWorldDraw::rxUninit},
    {"OdGiViewportDraw", &OdGiViewportDraw::rxInit, &OdGiViewportDraw::rxUninit},
    {"OdGiGeometry", &OdGiGeometry::rxInit, &OdGiGeometry::rxUninit},
    {"OdGiViewportGeometry", &OdGiViewportGeometry::rxInit, &OdGiViewportGeometry::rxUninit},
    {"OdGiWorldGeometry", &OdGiWorldGeometry::rxInit, &OdGiWorldGeometry::rxUninit},
    {"AcGiDrawable", &OdGiDrawable::rxInit, &OdGiDrawable::rxUninit},
    {"OdGiDrawableSelectPE", &OdGiDrawableSelectPE::rxInit, &OdGiDrawableSelectPE::rxUninit},
    {"OdGiDrawableTraits", &OdGiDrawableTraits::rxInit, &OdGiDrawableTraits::rxUninit},
    {"OdGiSubEntityTraits", &OdGiSubEntityTraits::rxInit, &OdGiSubEntityTraits::rxUninit},
    {"OdGiMaterialTraits", &OdGiMaterialTraits::rxInit, &OdGiMaterialTraits::rxUninit},
    {"OdGiLayerTraits", &OdGiLayerTraits::rxInit, &OdGiLayerTraits::rxUninit},
    {"OdGiLinetypeTraits", &OdGiLinetypeTraits::rxInit, &OdGiLinetypeTraits::rxUninit},
    {"OdGiTextStyleTraits", &OdGiTextStyleTraits::rxInit, &OdGiTextStyleTraits::rxUninit},
    {"OdGiLightTraits", &OdGiLightTraits::rxInit, &OdGiLightTraits::rxUninit},
    {"OdGiViewportTraits", &OdGiViewportTraits::rxInit, &OdGiViewportTraits::rxUninit},
    {"OdGiVisualStyleTraits", &OdGiVisualStyleTraits::rxInit, &OdGiVisualStyleTraits::rxUninit},
    {"OdGiStandardLightTraits", &OdGiStandardLightTraits::rxInit, &OdGiStandardLightTraits::rxUninit},
    {"OdGiPointLightTraits", &OdGiPointLightTraits::rxInit, &OdGiPointLightTraits::rxUninit},
    {"OdGiSpotLightTraits", &OdGiSpotLightTraits::rxInit, &OdGiSpotLightTraits::rxUninit},
    {"OdGiDistantLightTraits", &OdGiDistantLightTraits::rxInit, &OdGiDistantLightTraits::rxUninit},
    {"OdGiWebLightTraits", &OdGiWebLightTraits::rxInit, &OdGiWebLightTraits::rxUninit},
    {"OdGiRenderEnvironmentTraits", &OdGiRenderEnvironmentTraits::rxInit, &OdGiRenderEnvironmentTraits::rxUninit},
    {"OdGiRenderSettingsTraits", &OdGiRenderSettingsTraits::rxInit, &OdGiRenderSettingsTraits::rxUninit},
    {"OdGiMentalRayRenderSettingsTraits", &OdGiMentalRayRenderSettingsTraits::rxInit,
     &OdGiMentalRayRenderSettingsTraits::rxUninit},
    {"OdGiRapidRTRenderSettingsTraits", &OdGiRapidRTRenderSettingsTraits::rxInit,
     &OdGiRapidRTRenderSettingsTraits::rxUninit},
    {"OdGiSolidBackgroundTraits", &OdGiSolidBackgroundTraits::rxInit, &OdGiSolidBackgroundTraits::rxUninit},
    {"OdGiGradientBackgroundTraits", &OdGiGradientBackgroundTraits::rxInit, &OdGiGradientBackgroundTraits::rxUninit},
    {"OdGiImageBackgroundTraits", &OdGiImageBackgroundTraits::rxInit, &OdGiImageBackgroundTraits::rxUninit},
    {"OdGiGroundPlaneBackgroundTraits", &OdGiGroundPlaneBackgroundTraits::rxInit,
     &OdGiGroundPlaneBackgroundTraits::rxUninit},
    {"OdGiSkyBackgroundTraits", &OdGiSkyBackgroundTraits::rxInit, &OdGiSkyBackgroundTraits::rxUninit},
    {"OdGiIBLBackgroundTraits", &OdGiIBLBackgroundTraits::rxInit, &OdGiIBLBackgroundTraits::rxUninit},
    {"OdGiEnvironmentBackgroundTraits", &OdGiEnvironmentBackgroundTraits::rxInit,
     &OdGiEnvironmentBackgroundTraits::rxUninit},
    {"OdGiViewport", &OdGiViewport::rxInit, &OdGiViewport::rxUninit},
    {"OdGiSelfGdiDrawable", &OdGiSelfGdiDrawable::rxInit, &OdGiSelfGdiDrawable::rxUninit},
    {"OdGiSelfGiDrawablePE", &OdGiSelfGiDrawablePE::rxInit, &OdGiSelfGiDrawablePE::rxUninit},
    {"OdGiMaterialTexture", &OdGiMaterialTexture::rxInit, &OdGiMaterialTexture::rxUninit},
    {"OdGiImageTexture", &OdGiImageTexture::rxInit, &OdGiImageTexture::rxUninit},
    {"OdGiImageFileTexture", &OdGiImageFileTexture::rxInit, &OdGiImageFileTexture::rxUninit},
    {"OdGiRasterImageTexture", &OdGiRasterImageTexture::rxInit, &OdGiRasterImageTexture::rxUninit},
    {"OdGiRasterImageFileTexture", &OdGiRasterImageFileTexture::rxInit, &OdGiRasterImageFileTexture::rxUninit},
    {"OdGiProceduralTexture", &OdGiProceduralTexture::rxInit, &OdGiProceduralTexture::rxUninit},
    {"OdGiWoodTexture", &OdGiWoodTexture::rxInit, &OdGiWoodTexture::rxUninit},
    {"OdGiMarbleTexture", &OdGiMarbleTexture::rxInit, &OdGiMarbleTexture::rxUninit},
    {"OdGiVariant", &OdGiVariant::rxInit, &OdGiVariant::rxUninit},
    {"OdGiGenericTexture", &OdGiGenericTexture::rxInit, &OdGiGenericTexture::rxUninit},
    {"OdGiSceneTexture", &OdGiSceneTexture::rxInit, &OdGiSceneTexture::rxUninit},
    {"OdGiFaceStyle", &OdGiFaceStyle::rxInit, &OdGiFaceStyle::rxUninit},
    {"OdGiEdgeStyle", &OdGiEdgeStyle::rxInit, &OdGiEdgeStyle::rxUninit},
    {"OdGiDisplayStyle", &OdGiDisplayStyle::rxInit, &OdGiDisplayStyle::rxUninit},
    {"OdGiVisualStyle", &OdGiVisualStyle::rxInit, &OdGiVisualStyle::rxUninit},
    {"OdGiToneOperatorParameters", &OdGiToneOperatorParameters::rxInit, &OdGiToneOperatorParameters::rxUninit},
    {"OdGiPhotographicExposureParameters", &OdGiPhotographicExposureParameters::rxInit,
     &OdGiPhotographicExposureParameters::rxUninit},
    {"OdGiFill", &OdGiFill::rxInit, &OdGiFill::rxUninit},
    {"OdGiHatchPattern", &OdGiHatchPattern::rxInit, &OdGiHatchPattern::rxUninit},
    {"OdGiFillHatch", &OdGiFillHatch::rxInit, &OdGiFillHatch::rxUninit},
    {"OdRxRasterServices", &OdRxRasterServices::rxInit, &OdRxRasterServices::rxUninit},
    {"OdGiDrawableOverrule", &OdGiDrawableOverrule::rxInit, &OdGiDrawableOverrule::rxUninit},
    {"OdGiLightTraitsVpDep", &OdGiLightTraitsVpDep::rxInit, &OdGiLightTraitsVpDep::rxUninit},
    {"OdGiPointCloudReceiver", &OdGiPointCloudReceiver::rxInit, &OdGiPointCloudReceiver::rxUninit},
};
}  // namespace

void odgiSupplyRootClasses() {
  odrxSupplyRootClasses(kGiRootClasses, odCountOf(kGiRootClasses));
}
