// The class registration steps of root initialisation and shut-down, in
// their fixed order. Each step names the class and its registration (or
// unregistration) function; a step whose function is null belongs to a part
// of the SDK that is not built yet and is passed over. When such a class
// lands, put its function (and, for a service, its descriptor) in its step.
#include "RxInitSteps.h"

#include "GiDrawable.h"
#include "OdMemoryStream.h"
#include "OdStreamBuf.h"
#include "RxRootClasses.h"
#include "RxOverrule.h"

namespace
{
const OdRxRootClassStep kInitCrypto[] = {
    {"OdCryptoServices", &OdCryptoServices::rxInit, nullptr},
    {"OdCryptoServicesWinImpl", nullptr, nullptr},
};

const OdRxRootClassStep kInitCommandAndInput[] = {
    {"OdPointCloudDatabaseReceiver", &OdPointCloudDatabaseReceiver::rxInit, nullptr},
    {"OdAsyncIOResponseReceiver", &OdAsyncIOResponseReceiver::rxInit, nullptr},
    {"OdAsyncIORequestHandler", &OdAsyncIORequestHandler::rxInit, nullptr},
    {"OdAsyncIOService", &OdAsyncIOService::rxInit, nullptr},
    {"OdAsyncIOServiceImpl", nullptr, nullptr},
    {"OdEdCommandContext", nullptr, nullptr},
    {"OdEdCommand", nullptr, nullptr},
    {"OdEdCommandStackReactor", nullptr, nullptr},
    {"GroupHolder", nullptr, nullptr},
    {"OdEdCommandStack", nullptr, nullptr},
    {"OdEdUserIO", nullptr, nullptr},
    {"OdEdBaseUserIO", nullptr, nullptr},
    {"OdEdInputTracker", nullptr, nullptr},
    {"OdEdIntegerTracker", nullptr, nullptr},
    {"OdEdRealTracker", nullptr, nullptr},
    {"OdEdStringTracker", nullptr, nullptr},
    {"OdEdPointTracker", nullptr, nullptr},
    {"OdEdPointDefTracker", nullptr, nullptr},
    {"OdEdColorTracker", nullptr, nullptr},
    {"OdSSetTracker", nullptr, nullptr},
};

const OdRxRootClassStep kInitGraphics[] = {
    {"OdGiContext", nullptr, nullptr},
    {"OdGiMetafile", nullptr, nullptr},
    {"OdGiRasterImage", nullptr, nullptr},
    {"OdGiRasterImageParam", nullptr, nullptr},
    {"OdRasterConvertPE", nullptr, nullptr},
    {"OdRasterProcessingServices", nullptr, nullptr},
    {"OdGiLayerOverrides", nullptr, nullptr},
    {"OdGiAuxiliaryData", nullptr, nullptr},
    {"OdGiCommonDraw", nullptr, nullptr},
    {"OdGiWorldDraw", nullptr, nullptr},
    {"OdGiViewportDraw", nullptr, nullptr},
    {"OdGiGeometry", nullptr, nullptr},
    {"OdGiViewportGeometry", nullptr, nullptr},
    {"OdGiWorldGeometry", nullptr, nullptr},
    {"AcGiDrawable", &OdGiDrawable::rxInit, nullptr},
    {"OdGiDrawableSelectPE", nullptr, nullptr},
    {"OdGiDrawableTraits", nullptr, nullptr},
    {"OdGiSubEntityTraits", nullptr, nullptr},
    {"OdGiMaterialTraits", nullptr, nullptr},
    {"OdGiLayerTraits", nullptr, nullptr},
    {"OdGiLinetypeTraits", nullptr, nullptr},
    {"OdGiTextStyleTraits", nullptr, nullptr},
    {"OdGiLightTraits", nullptr, nullptr},
    {"OdGiViewportTraits", nullptr, nullptr},
    {"OdGiVisualStyleTraits", nullptr, nullptr},
    {"OdGiStandardLightTraits", nullptr, nullptr},
    {"OdGiPointLightTraits", nullptr, nullptr},
    {"OdGiSpotLightTraits", nullptr, nullptr},
    {"OdGiDistantLightTraits", nullptr, nullptr},
    {"OdGiWebLightTraits", nullptr, nullptr},
    {"OdGiRenderEnvironmentTraits", nullptr, nullptr},
    {"OdGiRenderSettingsTraits", nullptr, nullptr},
    {"OdGiMentalRayRenderSettingsTraits", nullptr, nullptr},
    {"OdGiRapidRTRenderSettingsTraits", nullptr, nullptr},
    {"OdGiSolidBackgroundTraits", nullptr, nullptr},
    {"OdGiGradientBackgroundTraits", nullptr, nullptr},
    {"OdGiImageBackgroundTraits", nullptr, nullptr},
    {"OdGiGroundPlaneBackgroundTraits", nullptr, nullptr},
    {"OdGiSkyBackgroundTraits", nullptr, nullptr},
    {"OdGiIBLBackgroundTraits", nullptr, nullptr},
    {"OdGiEnvironmentBackgroundTraits", nullptr, nullptr},
    {"OdGiViewport", nullptr, nullptr},
    {"OdGsDevice", &OdGsDevice::rxInit, nullptr},
    {"OdGsView", &OdGsView::rxInit, nullptr},
    {"OdGsModel", &OdGsModel::rxInit, nullptr},
    {"OdGsCache", &OdGsCache::rxInit, nullptr},
    {"OdGsSimpleParam", &OdGsSimpleParam::rxInit, nullptr},
    {"OdGiSelfGdiDrawable", nullptr, nullptr},
    {"OdStreamBuf", &OdStreamBuf::rxInit, nullptr},
    {"OdMemoryStream", &OdMemoryStream::rxInit, nullptr},
    {"OdFlatMemStream", nullptr, nullptr},
    {"OdFont", &OdFont::rxInit, nullptr},
    {"OdGiMaterialTexture", nullptr, nullptr},
    {"OdGiImageTexture", nullptr, nullptr},
    {"OdGiImageFileTexture", nullptr, nullptr},
    {"OdGiRasterImageTexture", nullptr, nullptr},
    {"OdGiRasterImageFileTexture", nullptr, nullptr},
    {"OdGiProceduralTexture", nullptr, nullptr},
    {"OdGiWoodTexture", nullptr, nullptr},
    {"OdGiMarbleTexture", nullptr, nullptr},
    {"OdGiVariant", nullptr, nullptr},
    {"OdGiGenericTexture", nullptr, nullptr},
    {"OdGiSceneTexture", nullptr, nullptr},
    {"OdGiFaceStyle", nullptr, nullptr},
    {"OdGiEdgeStyle", nullptr, nullptr},
    {"OdGiDisplayStyle", nullptr, nullptr},
    {"OdGiVisualStyle", nullptr, nullptr},
    {"OdGiToneOperatorParameters", nullptr, nullptr},
    {"OdGiPhotographicExposureParameters", nullptr, nullptr},
    {"OdGiFill", nullptr, nullptr},
    {"OdGiHatchPattern", nullptr, nullptr},
    {"OdGiFillHatch", nullptr, nullptr},
    {"OdGsLight", &OdGsLight::rxInit, nullptr},
    {"OdGsModule", &OdGsModule::rxInit, nullptr},
    {"OdPsPlotStyleServices", &OdPsPlotStyleServices::rxInit, nullptr},
    {"OdPsPlotStyleTable", &OdPsPlotStyleTable::rxInit, nullptr},
    {"OdPsPlotStyle", &OdPsPlotStyle::rxInit, nullptr},
    {"OdEdLispEngineReactor", nullptr, nullptr},
    {"OdEdLispEngine", nullptr, nullptr},
    {"OdEdLispModule", nullptr, nullptr},
    {"OdRxProtocolReactor", nullptr, nullptr},
    {"OdRxProtocolReactorIterator", nullptr, nullptr},
    {"OdRxProtocolReactorList", nullptr, nullptr},
    {"OdRxProtocolReactorListIterator", nullptr, nullptr},
    {"OdRxProtocolReactorManager", nullptr, nullptr},
    {"OdRxProtocolReactorManagerFactory", nullptr, nullptr},
};

const OdRxRootClassStep kInitLate[] = {
    {"OdRxRasterServices", nullptr, nullptr},
    {"OdRxPdfToRasterServices", &OdRxPdfToRasterServices::rxInit, nullptr},
    {"OdPdf2ImageConverter", &OdPdf2ImageConverter::rxInit, nullptr},
    {"OdRxOverrule", &OdRxOverrule::rxInit, nullptr},
    {"OdGiDrawableOverrule", &OdGiDrawableOverrule::rxInit, nullptr},
    {"OdRxThreadPoolService", &OdRxThreadPoolService::rxInit, nullptr},
    {"OdSelectionSetIterator", nullptr, nullptr},
    {"OdSelectionSet", nullptr, nullptr},
    {"OdFontServices", &OdFontServices::rxInit, nullptr},
    {"OdUnitsFormatter", nullptr, nullptr},
    {"OdGiLightTraitsVpDep", nullptr, nullptr},
    {"OdGiPointCloudReceiver", nullptr, nullptr},
    {"OdDbSelectionMethod", nullptr, nullptr},
    {"OdDbVisualSelection", nullptr, nullptr},
};

const OdRxRootClassStep kUninitLate[] = {
    {"OdDbVisualSelection", nullptr, nullptr},
    {"OdDbSelectionMethod", nullptr, nullptr},
    {"OdUnitsFormatter", nullptr, nullptr},
    {"OdFontServices", &OdFontServices::rxUninit, nullptr},
    {"OdSelectionSet", nullptr, nullptr},
    {"OdSelectionSetIterator", nullptr, nullptr},
    {"OdGiDrawableOverrule", &OdGiDrawableOverrule::rxUninit, nullptr},
    {"OdRxOverrule", &OdRxOverrule::rxUninit, nullptr},
    {"OdRxThreadPoolService", &OdRxThreadPoolService::rxUninit, nullptr},
    {"OdRxRasterServices", nullptr, nullptr},
    {"OdPdf2ImageConverter", &OdPdf2ImageConverter::rxUninit, nullptr},
    {"OdRxPdfToRasterServices", &OdRxPdfToRasterServices::rxUninit, nullptr},
};

const OdRxRootClassStep kUninitProtocolReactors[] = {
    {"OdRxProtocolReactor", nullptr, nullptr},
    {"OdRxProtocolReactorIterator", nullptr, nullptr},
    {"OdRxProtocolReactorList", nullptr, nullptr},
    {"OdRxProtocolReactorListIterator", nullptr, nullptr},
    {"OdRxProtocolReactorManager", nullptr, nullptr},
    {"OdRxProtocolReactorManagerFactory", nullptr, nullptr},
};

const OdRxRootClassStep kUninitCommandAndInput[] = {
    {"OdEdCommandContext", nullptr, nullptr},
    {"OdEdCommand", nullptr, nullptr},
    {"OdEdCommandStackReactor", nullptr, nullptr},
    {"GroupHolder", nullptr, nullptr},
    {"OdEdCommandStack", nullptr, nullptr},
    {"OdSSetTracker", nullptr, nullptr},
    {"OdEdIntegerTracker", nullptr, nullptr},
    {"OdEdRealTracker", nullptr, nullptr},
    {"OdEdStringTracker", nullptr, nullptr},
    {"OdEdPointTracker", nullptr, nullptr},
    {"OdEdPointDefTracker", nullptr, nullptr},
    {"OdEdColorTracker", nullptr, nullptr},
    {"OdEdInputTracker", nullptr, nullptr},
    {"OdEdBaseUserIO", nullptr, nullptr},
    {"OdEdUserIO", nullptr, nullptr},
};

const OdRxRootClassStep kUninitGraphics[] = {
    {"OdGiContext", nullptr, nullptr},
    {"OdGiMetafile", nullptr, nullptr},
    {"OdGiRasterImageParam", nullptr, nullptr},
    {"OdGiRasterImage", nullptr, nullptr},
    {"OdRasterConvertPE", nullptr, nullptr},
    {"OdRasterProcessingServices", nullptr, nullptr},
    {"OdGiCommonDraw", nullptr, nullptr},
    {"OdGiAuxiliaryData", nullptr, nullptr},
    {"OdGiLayerOverrides", nullptr, nullptr},
    {"OdGiWorldDraw", nullptr, nullptr},
    {"OdGiViewportDraw", nullptr, nullptr},
    {"OdGiGeometry", nullptr, nullptr},
    {"OdGiViewportGeometry", nullptr, nullptr},
    {"OdGiWorldGeometry", nullptr, nullptr},
    {"AcGiDrawable", &OdGiDrawable::rxUninit, nullptr},
    {"OdGiDrawableSelectPE", nullptr, nullptr},
    {"OdGiMaterialTraits", nullptr, nullptr},
    {"OdGiLayerTraits", nullptr, nullptr},
    {"OdGiLinetypeTraits", nullptr, nullptr},
    {"OdGiTextStyleTraits", nullptr, nullptr},
    {"OdGiVisualStyleTraits", nullptr, nullptr},
    {"OdGiViewportTraits", nullptr, nullptr},
    {"OdGiWebLightTraits", nullptr, nullptr},
    {"OdGiPointLightTraits", nullptr, nullptr},
    {"OdGiSpotLightTraits", nullptr, nullptr},
    {"OdGiDistantLightTraits", nullptr, nullptr},
    {"OdGiStandardLightTraits", nullptr, nullptr},
    {"OdGiLightTraits", nullptr, nullptr},
    {"OdGiLightTraitsVpDep", nullptr, nullptr},
    {"OdGiPointCloudReceiver", nullptr, nullptr},
    {"OdGiRenderEnvironmentTraits", nullptr, nullptr},
    {"OdGiRenderSettingsTraits", nullptr, nullptr},
    {"OdGiMentalRayRenderSettingsTraits", nullptr, nullptr},
    {"OdGiRapidRTRenderSettingsTraits", nullptr, nullptr},
    {"OdGiSolidBackgroundTraits", nullptr, nullptr},
    {"OdGiGradientBackgroundTraits", nullptr, nullptr},
    {"OdGiImageBackgroundTraits", nullptr, nullptr},
    {"OdGiGroundPlaneBackgroundTraits", nullptr, nullptr},
    {"OdGiSkyBackgroundTraits", nullptr, nullptr},
    {"OdGiIBLBackgroundTraits", nullptr, nullptr},
    {"OdGiEnvironmentBackgroundTraits", nullptr, nullptr},
    {"OdGiSubEntityTraits", nullptr, nullptr},
    {"OdGiDrawableTraits", nullptr, nullptr},
    {"OdGiViewport", nullptr, nullptr},
    {"OdGsDevice", &OdGsDevice::rxUninit, nullptr},
    {"OdGsView", &OdGsView::rxUninit, nullptr},
    {"OdGsSimpleParam", &OdGsSimpleParam::rxUninit, nullptr},
    {"OdGsCache", &OdGsCache::rxUninit, nullptr},
    {"OdGsModel", &OdGsModel::rxUninit, nullptr},
    {"OdGiSelfGdiDrawable", nullptr, nullptr},
    {"OdStreamBuf", &OdStreamBuf::rxUninit, nullptr},
    {"OdMemoryStream", &OdMemoryStream::rxUninit, nullptr},
    {"OdFlatMemStream", nullptr, nullptr},
    {"OdFont", &OdFont::rxUninit, nullptr},
    {"OdGiMaterialTexture", nullptr, nullptr},
    {"OdGiImageTexture", nullptr, nullptr},
    {"OdGiImageFileTexture", nullptr, nullptr},
    {"OdGiRasterImageTexture", nullptr, nullptr},
    {"OdGiRasterImageFileTexture", nullptr, nullptr},
    {"OdGiProceduralTexture", nullptr, nullptr},
    {"OdGiWoodTexture", nullptr, nullptr},
    {"OdGiMarbleTexture", nullptr, nullptr},
    {"OdGiVariant", nullptr, nullptr},
    {"OdGiGenericTexture", nullptr, nullptr},
    {"OdGiSceneTexture", nullptr, nullptr},
    {"OdGiFaceStyle", nullptr, nullptr},
    {"OdGiEdgeStyle", nullptr, nullptr},
    {"OdGiDisplayStyle", nullptr, nullptr},
    {"OdGiVisualStyle", nullptr, nullptr},
    {"OdGiPhotographicExposureParameters", nullptr, nullptr},
    {"OdGiToneOperatorParameters", nullptr, nullptr},
    {"OdGiHatchPattern", nullptr, nullptr},
    {"OdGiFill", nullptr, nullptr},
    {"OdGiFillHatch", nullptr, nullptr},
    {"OdGsLight", &OdGsLight::rxUninit, nullptr},
    {"OdGsModule", &OdGsModule::rxUninit, nullptr},
    {"OdPsPlotStyleServices", &OdPsPlotStyleServices::rxUninit, nullptr},
    {"OdPsPlotStyleTable", &OdPsPlotStyleTable::rxUninit, nullptr},
    {"OdPsPlotStyle", &OdPsPlotStyle::rxUninit, nullptr},
    {"OdEdLispEngineReactor", nullptr, nullptr},
    {"OdEdLispEngine", nullptr, nullptr},
    {"OdEdLispModule", nullptr, nullptr},
    {"OdAsyncIOServiceImpl", nullptr, nullptr},
    {"OdAsyncIOService", &OdAsyncIOService::rxUninit, nullptr},
    {"OdAsyncIORequestHandler", &OdAsyncIORequestHandler::rxUninit, nullptr},
    {"OdAsyncIOResponseReceiver", &OdAsyncIOResponseReceiver::rxUninit, nullptr},
    {"OdPointCloudDatabaseReceiver", &OdPointCloudDatabaseReceiver::rxUninit, nullptr},
};

const OdRxRootClassStep kUninitCrypto[] = {
    {"OdCryptoServicesWinImpl", nullptr, nullptr},
    {"OdCryptoServices", &OdCryptoServices::rxUninit, nullptr},
};

}  // namespace

const OdRxRootClassStep* odrxRootSteps(OdRxRootStepGroup group, size_t& count)
{
  switch (group)
  {
  case kOdRxInitCrypto:
    count = odCountOf(kInitCrypto);
    return kInitCrypto;
  case kOdRxInitCommandAndInput:
    count = odCountOf(kInitCommandAndInput);
    return kInitCommandAndInput;
  case kOdRxInitGraphics:
    count = odCountOf(kInitGraphics);
    return kInitGraphics;
  case kOdRxInitLate:
    count = odCountOf(kInitLate);
    return kInitLate;
  case kOdRxUninitLate:
    count = odCountOf(kUninitLate);
    return kUninitLate;
  case kOdRxUninitProtocolReactors:
    count = odCountOf(kUninitProtocolReactors);
    return kUninitProtocolReactors;
  case kOdRxUninitCommandAndInput:
    count = odCountOf(kUninitCommandAndInput);
    return kUninitCommandAndInput;
  case kOdRxUninitGraphics:
    count = odCountOf(kUninitGraphics);
    return kUninitGraphics;
  case kOdRxUninitCrypto:
    count = odCountOf(kUninitCrypto);
    return kUninitCrypto;
  default:
    count = 0;
    return nullptr;
  }
}
