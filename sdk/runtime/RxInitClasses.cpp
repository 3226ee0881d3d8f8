// The class registration steps of root initialisation and shut-down, in
// their fixed order. Each step names the class and its registration (or
// unregistration) function; a step marked "not built yet" belongs to a part
// of the SDK that does not exist yet and is passed over. When such a class
// lands, put its function (and, for a service, its descriptor) in its step.
#include "sdk/runtime/RxInitSteps.h"

#include "sdk/runtime/EdCommandStack.h"
#include "sdk/runtime/EdUserIO.h"
#include "sdk/runtime/FlatMemStream.h"
#include "sdk/runtime/GiAuxiliaryData.h"
#include "sdk/runtime/GiCommonDraw.h"
#include "sdk/runtime/GiDrawable.h"
#include "sdk/runtime/GiDrawableTraits.h"
#include "sdk/runtime/GiFill.h"
#include "sdk/runtime/GiGeometry.h"
#include "sdk/runtime/GiMaterial.h"
#include "sdk/runtime/GiRasterImage.h"
#include "sdk/runtime/GiToneOperatorParameters.h"
#include "sdk/runtime/GiVariant.h"
#include "sdk/runtime/GiVisualStyle.h"
#include "sdk/runtime/OdAsyncIOServiceImpl.h"
#include "sdk/runtime/OdCryptoServicesImpl.h"
#include "sdk/runtime/OdMemoryStream.h"
#include "sdk/runtime/OdStreamBuf.h"
#include "sdk/runtime/OdUnitsFormatter.h"
#include "sdk/runtime/RxInterfaceClasses.h"
#include "sdk/runtime/RxOverrule.h"
#include "sdk/runtime/RxProtocolReactor.h"
#include "sdk/runtime/RxRootClasses.h"

namespace {
const OdRxRootClassStep kInitCrypto[] = {
    {"OdCryptoServices", &OdCryptoServices::rxInit, nullptr},
    {"OdCryptoServicesWinImpl", &OdCryptoServicesWinImpl::rxInit, &OdCryptoServicesWinImpl::desc},
};

const OdRxRootClassStep kInitCommandAndInput[] = {
    {"OdPointCloudDatabaseReceiver", &OdPointCloudDatabaseReceiver::rxInit, nullptr},
    {"OdAsyncIOResponseReceiver", &OdAsyncIOResponseReceiver::rxInit, nullptr},
    {"OdAsyncIORequestHandler", &OdAsyncIORequestHandler::rxInit, nullptr},
    {"OdAsyncIOService", &OdAsyncIOService::rxInit, nullptr},
    {"OdAsyncIOServiceImpl", &OdAsyncIOServiceImpl::rxInit, nullptr},
    {"OdEdCommandContext", &OdEdCommandContext::rxInit, nullptr},
    {"OdEdCommand", &OdEdCommand::rxInit, nullptr},
    {"OdEdCommandStackReactor", &OdEdCommandStackReactor::rxInit, nullptr},
    {"GroupHolder", &GroupHolder::rxInit, nullptr},
    {"OdEdCommandStack", &OdEdCommandStack::rxInit, nullptr},
    {"OdEdUserIO", &OdEdUserIO::rxInit, nullptr},
    {"OdEdBaseUserIO", &OdEdBaseUserIO::rxInit, nullptr},
    {"OdEdInputTracker", &OdEdInputTracker::rxInit, nullptr},
    {"OdEdIntegerTracker", &OdEdIntegerTracker::rxInit, nullptr},
    {"OdEdRealTracker", &OdEdRealTracker::rxInit, nullptr},
    {"OdEdStringTracker", &OdEdStringTracker::rxInit, nullptr},
    {"OdEdPointTracker", &OdEdPointTracker::rxInit, nullptr},
    {"OdEdPointDefTracker", &OdEdPointDefTracker::rxInit, nullptr},
    {"OdEdColorTracker", &OdEdColorTracker::rxInit, nullptr},
    {"OdSSetTracker", &OdSSetTracker::rxInit, nullptr},
};

const OdRxRootClassStep kInitGraphics[] = {
    {"OdGiContext", &OdGiContext::rxInit, nullptr},
    {"OdGiMetafile", &OdGiMetafile::rxInit, nullptr},
    {"OdGiRasterImage", &OdGiRasterImage::rxInit, nullptr},
    {"OdGiRasterImageParam", &OdGiRasterImageParam::rxInit, nullptr},
    {"OdRasterConvertPE", &OdRasterConvertPE::rxInit, nullptr},
    {"OdRasterProcessingServices", &OdRasterProcessingServices::rxInit, nullptr},
    {"OdGiLayerOverrides", &OdGiLayerOverrides::rxInit, nullptr},
    {"OdGiAuxiliaryData", &OdGiAuxiliaryData::rxInit, nullptr},
    {"OdGiCommonDraw", &OdGiCommonDraw::rxInit, nullptr},
    {"OdGiWorldDraw", &OdGiWorldDraw::rxInit, nullptr},
    {"OdGiViewportDraw", &OdGiViewportDraw::rxInit, nullptr},
    {"OdGiGeometry", &OdGiGeometry::rxInit, nullptr},
    {"OdGiViewportGeometry", &OdGiViewportGeometry::rxInit, nullptr},
    {"OdGiWorldGeometry", &OdGiWorldGeometry::rxInit, nullptr},
    {"AcGiDrawable", &OdGiDrawable::rxInit, nullptr},
    {"OdGiDrawableSelectPE", &OdGiDrawableSelectPE::rxInit, nullptr},
    {"OdGiDrawableTraits", &OdGiDrawableTraits::rxInit, nullptr},
    {"OdGiSubEntityTraits", &OdGiSubEntityTraits::rxInit, nullptr},
    {"OdGiMaterialTraits", &OdGiMaterialTraits::rxInit, nullptr},
    {"OdGiLayerTraits", &OdGiLayerTraits::rxInit, nullptr},
    {"OdGiLinetypeTraits", &OdGiLinetypeTraits::rxInit, nullptr},
    {"OdGiTextStyleTraits", &OdGiTextStyleTraits::rxInit, nullptr},
    {"OdGiLightTraits", &OdGiLightTraits::rxInit, nullptr},
    {"OdGiViewportTraits", &OdGiViewportTraits::rxInit, nullptr},
    {"OdGiVisualStyleTraits", &OdGiVisualStyleTraits::rxInit, nullptr},
    {"OdGiStandardLightTraits", &OdGiStandardLightTraits::rxInit, nullptr},
    {"OdGiPointLightTraits", &OdGiPointLightTraits::rxInit, nullptr},
    {"OdGiSpotLightTraits", &OdGiSpotLightTraits::rxInit, nullptr},
    {"OdGiDistantLightTraits", &OdGiDistantLightTraits::rxInit, nullptr},
    {"OdGiWebLightTraits", &OdGiWebLightTraits::rxInit, nullptr},
    {"OdGiRenderEnvironmentTraits", &OdGiRenderEnvironmentTraits::rxInit, nullptr},
    {"OdGiRenderSettingsTraits", &OdGiRenderSettingsTraits::rxInit, nullptr},
    {"OdGiMentalRayRenderSettingsTraits", &OdGiMentalRayRenderSettingsTraits::rxInit, nullptr},
    {"OdGiRapidRTRenderSettingsTraits", &OdGiRapidRTRenderSettingsTraits::rxInit, nullptr},
    {"OdGiSolidBackgroundTraits", &OdGiSolidBackgroundTraits::rxInit, nullptr},
    {"OdGiGradientBackgroundTraits", &OdGiGradientBackgroundTraits::rxInit, nullptr},
    {"OdGiImageBackgroundTraits", &OdGiImageBackgroundTraits::rxInit, nullptr},
    {"OdGiGroundPlaneBackgroundTraits", &OdGiGroundPlaneBackgroundTraits::rxInit, nullptr},
    {"OdGiSkyBackgroundTraits", &OdGiSkyBackgroundTraits::rxInit, nullptr},
    {"OdGiIBLBackgroundTraits", &OdGiIBLBackgroundTraits::rxInit, nullptr},
    {"OdGiEnvironmentBackgroundTraits", &OdGiEnvironmentBackgroundTraits::rxInit, nullptr},
    {"OdGiViewport", &OdGiViewport::rxInit, nullptr},
    {"OdGsDevice", &OdGsDevice::rxInit, nullptr},
    {"OdGsView", &OdGsView::rxInit, nullptr},
    {"OdGsModel", &OdGsModel::rxInit, nullptr},
    {"OdGsCache", &OdGsCache::rxInit, nullptr},
    {"OdGsSimpleParam", &OdGsSimpleParam::rxInit, nullptr},
    {"OdGiSelfGdiDrawable", &OdGiSelfGdiDrawable::rxInit, nullptr},
    // Registered with the graphics-interface root classes, beside the
    // self-drawing interface it extends.
    {"OdGiSelfGiDrawablePE", &OdGiSelfGiDrawablePE::rxInit, nullptr},
    {"OdStreamBuf", &OdStreamBuf::rxInit, nullptr},
    {"OdMemoryStream", &OdMemoryStream::rxInit, nullptr},
    {"OdFlatMemStream", &OdFlatMemStream::rxInit, nullptr},
    {"OdFont", &OdFont::rxInit, nullptr},
    {"OdGiMaterialTexture", &OdGiMaterialTexture::rxInit, nullptr},
    {"OdGiImageTexture", &OdGiImageTexture::rxInit, nullptr},
    {"OdGiImageFileTexture", &OdGiImageFileTexture::rxInit, nullptr},
    {"OdGiRasterImageTexture", &OdGiRasterImageTexture::rxInit, nullptr},
    {"OdGiRasterImageFileTexture", &OdGiRasterImageFileTexture::rxInit, nullptr},
    {"OdGiProceduralTexture", &OdGiProceduralTexture::rxInit, nullptr},
    {"OdGiWoodTexture", &OdGiWoodTexture::rxInit, nullptr},
    {"OdGiMarbleTexture", &OdGiMarbleTexture::rxInit, nullptr},
    {"OdGiVariant", &OdGiVariant::rxInit, nullptr},
    {"OdGiGenericTexture", &OdGiGenericTexture::rxInit, nullptr},
    {"OdGiSceneTexture", &OdGiSceneTexture::rxInit, nullptr},
    {"OdGiFaceStyle", &OdGiFaceStyle::rxInit, nullptr},
    {"OdGiEdgeStyle", &OdGiEdgeStyle::rxInit, nullptr},
    {"OdGiDisplayStyle", &OdGiDisplayStyle::rxInit, nullptr},
    {"OdGiVisualStyle", &OdGiVisualStyle::rxInit, nullptr},
    {"OdGiToneOperatorParameters", &OdGiToneOperatorParameters::rxInit, nullptr},
    {"OdGiPhotographicExposureParameters", &OdGiPhotographicExposureParameters::rxInit, nullptr},
    {"OdGiFill", &OdGiFill::rxInit, nullptr},
    {"OdGiHatchPattern", &OdGiHatchPattern::rxInit, nullptr},
    {"OdGiFillHatch", &OdGiFillHatch::rxInit, nullptr},
    {"OdGsLight", &OdGsLight::rxInit, nullptr},
    {"OdGsModule", &OdGsModule::rxInit, nullptr},
    {"OdPsPlotStyleServices", &OdPsPlotStyleServices::rxInit, nullptr},
    {"OdPsPlotStyleTable", &OdPsPlotStyleTable::rxInit, nullptr},
    {"OdPsPlotStyle", &OdPsPlotStyle::rxInit, nullptr},
    {"OdEdLispEngineReactor", &OdEdLispEngineReactor::rxInit, nullptr},
    {"OdEdLispEngine", &OdEdLispEngine::rxInit, nullptr},
    {"OdEdLispModule", &OdEdLispModule::rxInit, nullptr},
    {"OdRxProtocolReactor", &OdRxProtocolReactor::rxInit, nullptr},
    {"OdRxProtocolReactorIterator", &OdRxProtocolReactorIterator::rxInit, nullptr},
    {"OdRxProtocolReactorList", &OdRxProtocolReactorList::rxInit, nullptr},
    {"OdRxProtocolReactorListIterator", &OdRxProtocolReactorListIterator::rxInit, nullptr},
    {"OdRxProtocolReactorManager", &OdRxProtocolReactorManager::rxInit, nullptr},
    {"OdRxProtocolReactorManagerFactory", &OdRxProtocolReactorManagerFactory::rxInit, nullptr},
};

const OdRxRootClassStep kInitLate[] = {
    {"OdRxRasterServices", &OdRxRasterServices::rxInit, nullptr},
    {"OdRxPdfToRasterServices", &OdRxPdfToRasterServices::rxInit, nullptr},
    {"OdPdf2ImageConverter", &OdPdf2ImageConverter::rxInit, nullptr},
    {"OdRxOverrule", &OdRxOverrule::rxInit, nullptr},
    {"OdGiDrawableOverrule", &OdGiDrawableOverrule::rxInit, nullptr},
    {"OdRxThreadPoolService", &OdRxThreadPoolService::rxInit, nullptr},
    {"OdSelectionSetIterator", &OdSelectionSetIterator::rxInit, nullptr},
    {"OdSelectionSet", &OdSelectionSet::rxInit, nullptr},
    {"OdFontServices", &OdFontServices::rxInit, nullptr},
    {"OdUnitsFormatter", &OdUnitsFormatter::rxInit, nullptr},
    {"OdGiLightTraitsVpDep", &OdGiLightTraitsVpDep::rxInit, nullptr},
    {"OdGiPointCloudReceiver", &OdGiPointCloudReceiver::rxInit, nullptr},
    {"OdDbSelectionMethod", &OdDbSelectionMethod::rxInit, nullptr},
    {"OdDbVisualSelection", &OdDbVisualSelection::rxInit, nullptr},
};

const OdRxRootClassStep kUninitLate[] = {
    {"OdDbVisualSelection", &OdDbVisualSelection::rxUninit, nullptr},
    {"OdDbSelectionMethod", &OdDbSelectionMethod::rxUninit, nullptr},
    {"OdUnitsFormatter", &OdUnitsFormatter::rxUninit, nullptr},
    {"OdFontServices", &OdFontServices::rxUninit, nullptr},
    {"OdSelectionSet", &OdSelectionSet::rxUninit, nullptr},
    {"OdSelectionSetIterator", &OdSelectionSetIterator::rxUninit, nullptr},
    {"OdGiDrawableOverrule", &OdGiDrawableOverrule::rxUninit, nullptr},
    {"OdRxOverrule", &OdRxOverrule::rxUninit, nullptr},
    {"OdRxThreadPoolService", &OdRxThreadPoolService::rxUninit, nullptr},
    {"OdRxRasterServices", &OdRxRasterServices::rxUninit, nullptr},
    {"OdPdf2ImageConverter", &OdPdf2ImageConverter::rxUninit, nullptr},
    {"OdRxPdfToRasterServices", &OdRxPdfToRasterServices::rxUninit, nullptr},
};

const OdRxRootClassStep kUninitProtocolReactors[] = {
    {"OdRxProtocolReactor", &OdRxProtocolReactor::rxUninit, nullptr},
    {"OdRxProtocolReactorIterator", &OdRxProtocolReactorIterator::rxUninit, nullptr},
    {"OdRxProtocolReactorList", &OdRxProtocolReactorList::rxUninit, nullptr},
    {"OdRxProtocolReactorListIterator", &OdRxProtocolReactorListIterator::rxUninit, nullptr},
    {"OdRxProtocolReactorManager", &OdRxProtocolReactorManager::rxUninit, nullptr},
    {"OdRxProtocolReactorManagerFactory", &OdRxProtocolReactorManagerFactory::rxUninit, nullptr},
};

const OdRxRootClassStep kUninitCommandAndInput[] = {
    {"OdEdCommandContext", &OdEdCommandContext::rxUninit, nullptr},
    {"OdEdCommand", &OdEdCommand::rxUninit, nullptr},
    {"OdEdCommandStackReactor", &OdEdCommandStackReactor::rxUninit, nullptr},
    {"GroupHolder", &GroupHolder::rxUninit, nullptr},
    {"OdEdCommandStack", &OdEdCommandStack::rxUninit, nullptr},
    {"OdSSetTracker", &OdSSetTracker::rxUninit, nullptr},
    {"OdEdIntegerTracker", &OdEdIntegerTracker::rxUninit, nullptr},
    {"OdEdRealTracker", &OdEdRealTracker::rxUninit, nullptr},
    {"OdEdStringTracker", &OdEdStringTracker::rxUninit, nullptr},
    {"OdEdPointTracker", &OdEdPointTracker::rxUninit, nullptr},
    {"OdEdPointDefTracker", &OdEdPointDefTracker::rxUninit, nullptr},
    {"OdEdColorTracker", &OdEdColorTracker::rxUninit, nullptr},
    {"OdEdInputTracker", &OdEdInputTracker::rxUninit, nullptr},
    {"OdEdBaseUserIO", &OdEdBaseUserIO::rxUninit, nullptr},
    {"OdEdUserIO", &OdEdUserIO::rxUninit, nullptr},
};

const OdRxRootClassStep kUninitGraphics[] = {
    {"OdGiContext", &OdGiContext::rxUninit, nullptr},
    {"OdGiMetafile", &OdGiMetafile::rxUninit, nullptr},
    {"OdGiRasterImageParam", &OdGiRasterImageParam::rxUninit, nullptr},
    {"OdGiRasterImage", &OdGiRasterImage::rxUninit, nullptr},
    {"OdRasterConvertPE", &OdRasterConvertPE::rxUninit, nullptr},
    {"OdRasterProcessingServices", &OdRasterProcessingServices::rxUninit, nullptr},
    {"OdGiCommonDraw", &OdGiCommonDraw::rxUninit, nullptr},
    {"OdGiAuxiliaryData", &OdGiAuxiliaryData::rxUninit, nullptr},
    {"OdGiLayerOverrides", &OdGiLayerOverrides::rxUninit, nullptr},
    {"OdGiWorldDraw", &OdGiWorldDraw::rxUninit, nullptr},
    {"OdGiViewportDraw", &OdGiViewportDraw::rxUninit, nullptr},
    {"OdGiGeometry", &OdGiGeometry::rxUninit, nullptr},
    {"OdGiViewportGeometry", &OdGiViewportGeometry::rxUninit, nullptr},
    {"OdGiWorldGeometry", &OdGiWorldGeometry::rxUninit, nullptr},
    {"AcGiDrawable", &OdGiDrawable::rxUninit, nullptr},
    {"OdGiDrawableSelectPE", &OdGiDrawableSelectPE::rxUninit, nullptr},
    {"OdGiMaterialTraits", &OdGiMaterialTraits::rxUninit, nullptr},
    {"OdGiLayerTraits", &OdGiLayerTraits::rxUninit, nullptr},
    {"OdGiLinetypeTraits", &OdGiLinetypeTraits::rxUninit, nullptr},
    {"OdGiTextStyleTraits", &OdGiTextStyleTraits::rxUninit, nullptr},
    {"OdGiVisualStyleTraits", &OdGiVisualStyleTraits::rxUninit, nullptr},
    {"OdGiViewportTraits", &OdGiViewportTraits::rxUninit, nullptr},
    {"OdGiWebLightTraits", &OdGiWebLightTraits::rxUninit, nullptr},
    {"OdGiPointLightTraits", &OdGiPointLightTraits::rxUninit, nullptr},
    {"OdGiSpotLightTraits", &OdGiSpotLightTraits::rxUninit, nullptr},
    {"OdGiDistantLightTraits", &OdGiDistantLightTraits::rxUninit, nullptr},
    {"OdGiStandardLightTraits", &OdGiStandardLightTraits::rxUninit, nullptr},
    {"OdGiLightTraits", &OdGiLightTraits::rxUninit, nullptr},
    {"OdGiLightTraitsVpDep", &OdGiLightTraitsVpDep::rxUninit, nullptr},
    {"OdGiPointCloudReceiver", &OdGiPointCloudReceiver::rxUninit, nullptr},
    {"OdGiRenderEnvironmentTraits", &OdGiRenderEnvironmentTraits::rxUninit, nullptr},
    {"OdGiRenderSettingsTraits", &OdGiRenderSettingsTraits::rxUninit, nullptr},
    {"OdGiMentalRayRenderSettingsTraits", &OdGiMentalRayRenderSettingsTraits::rxUninit, nullptr},
    {"OdGiRapidRTRenderSettingsTraits", &OdGiRapidRTRenderSettingsTraits::rxUninit, nullptr},
    {"OdGiSolidBackgroundTraits", &OdGiSolidBackgroundTraits::rxUninit, nullptr},
    {"OdGiGradientBackgroundTraits", &OdGiGradientBackgroundTraits::rxUninit, nullptr},
    {"OdGiImageBackgroundTraits", &OdGiImageBackgroundTraits::rxUninit, nullptr},
    {"OdGiGroundPlaneBackgroundTraits", &OdGiGroundPlaneBackgroundTraits::rxUninit, nullptr},
    {"OdGiSkyBackgroundTraits", &OdGiSkyBackgroundTraits::rxUninit, nullptr},
    {"OdGiIBLBackgroundTraits", &OdGiIBLBackgroundTraits::rxUninit, nullptr},
    {"OdGiEnvironmentBackgroundTraits", &OdGiEnvironmentBackgroundTraits::rxUninit, nullptr},
    {"OdGiSubEntityTraits", &OdGiSubEntityTraits::rxUninit, nullptr},
    {"OdGiDrawableTraits", &OdGiDrawableTraits::rxUninit, nullptr},
    {"OdGiViewport", &OdGiViewport::rxUninit, nullptr},
    {"OdGsDevice", &OdGsDevice::rxUninit, nullptr},
    {"OdGsView", &OdGsView::rxUninit, nullptr},
    {"OdGsSimpleParam", &OdGsSimpleParam::rxUninit, nullptr},
    {"OdGsCache", &OdGsCache::rxUninit, nullptr},
    {"OdGsModel", &OdGsModel::rxUninit, nullptr},
    {"OdGiSelfGdiDrawable", &OdGiSelfGdiDrawable::rxUninit, nullptr},
    {"OdGiSelfGiDrawablePE", &OdGiSelfGiDrawablePE::rxUninit, nullptr},
    {"OdStreamBuf", &OdStreamBuf::rxUninit, nullptr},
    {"OdMemoryStream", &OdMemoryStream::rxUninit, nullptr},
    {"OdFlatMemStream", &OdFlatMemStream::rxUninit, nullptr},
    {"OdFont", &OdFont::rxUninit, nullptr},
    {"OdGiMaterialTexture", &OdGiMaterialTexture::rxUninit, nullptr},
    {"OdGiImageTexture", &OdGiImageTexture::rxUninit, nullptr},
    {"OdGiImageFileTexture", &OdGiImageFileTexture::rxUninit, nullptr},
    {"OdGiRasterImageTexture", &OdGiRasterImageTexture::rxUninit, nullptr},
    {"OdGiRasterImageFileTexture", &OdGiRasterImageFileTexture::rxUninit, nullptr},
    {"OdGiProceduralTexture", &OdGiProceduralTexture::rxUninit, nullptr},
    {"OdGiWoodTexture", &OdGiWoodTexture::rxUninit, nullptr},
    {"OdGiMarbleTexture", &OdGiMarbleTexture::rxUninit, nullptr},
    {"OdGiVariant", &OdGiVariant::rxUninit, nullptr},
    {"OdGiGenericTexture", &OdGiGenericTexture::rxUninit, nullptr},
    {"OdGiSceneTexture", &OdGiSceneTexture::rxUninit, nullptr},
    {"OdGiFaceStyle", &OdGiFaceStyle::rxUninit, nullptr},
    {"OdGiEdgeStyle", &OdGiEdgeStyle::rxUninit, nullptr},
    {"OdGiDisplayStyle", &OdGiDisplayStyle::rxUninit, nullptr},
    {"OdGiVisualStyle", &OdGiVisualStyle::rxUninit, nullptr},
    {"OdGiPhotographicExposureParameters", &OdGiPhotographicExposureParameters::rxUninit, nullptr},
    {"OdGiToneOperatorParameters", &OdGiToneOperatorParameters::rxUninit, nullptr},
    {"OdGiHatchPattern", &OdGiHatchPattern::rxUninit, nullptr},
    {"OdGiFill", &OdGiFill::rxUninit, nullptr},
    {"OdGiFillHatch", &OdGiFillHatch::rxUninit, nullptr},
    {"OdGsLight", &OdGsLight::rxUninit, nullptr},
    {"OdGsModule", &OdGsModule::rxUninit, nullptr},
    {"OdPsPlotStyleServices", &OdPsPlotStyleServices::rxUninit, nullptr},
    {"OdPsPlotStyleTable", &OdPsPlotStyleTable::rxUninit, nullptr},
    {"OdPsPlotStyle", &OdPsPlotStyle::rxUninit, nullptr},
    {"OdEdLispEngineReactor", &OdEdLispEngineReactor::rxUninit, nullptr},
    {"OdEdLispEngine", &OdEdLispEngine::rxUninit, nullptr},
    {"OdEdLispModule", &OdEdLispModule::rxUninit, nullptr},
    {"OdAsyncIOServiceImpl", &OdAsyncIOServiceImpl::rxUninit, nullptr},
    {"OdAsyncIOService", &OdAsyncIOService::rxUninit, nullptr},
    {"OdAsyncIORequestHandler", &OdAsyncIORequestHandler::rxUninit, nullptr},
    {"OdAsyncIOResponseReceiver", &OdAsyncIOResponseReceiver::rxUninit, nullptr},
    {"OdPointCloudDatabaseReceiver", &OdPointCloudDatabaseReceiver::rxUninit, nullptr},
};

const OdRxRootClassStep kUninitCrypto[] = {
    {"OdCryptoServicesWinImpl", &OdCryptoServicesWinImpl::rxUninit, &OdCryptoServicesWinImpl::desc},
    {"OdCryptoServices", &OdCryptoServices::rxUninit, nullptr},
};

}  // namespace

const OdRxRootClassStep* odrxRootSteps(OdRxRootStepGroup group, size_t& count) {
  switch (group) {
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
