// The class registration steps of root initialisation and shut-down, in
// their fixed order. Each step names the class and its registration (or
// unregistration) function; a step marked "not built yet" belongs to a part
// of the SDK that does not exist yet and is passed over. A step without a
// function belongs to a library above the runtime (the graphics interface),
// which supplies the class's registration by name (odrxSupplyRootClasses).
#include "sdk/runtime/services/internal/RxInitSteps.h"

#include "sdk/runtime/services/EdCommandStack.h"
#include "sdk/runtime/rx/EdUserIO.h"
#include "sdk/runtime/streams/FlatMemStream.h"
#include "sdk/runtime/services/OdAsyncIOServiceImpl.h"
#include "sdk/runtime/services/OdCryptoServicesImpl.h"
#include "sdk/runtime/streams/OdMemoryStream.h"
#include "sdk/runtime/streams/OdStreamBuf.h"
#include "sdk/runtime/rx/OdUnitsFormatter.h"
#include "sdk/runtime/rx/RxInterfaceClasses.h"
#include "sdk/runtime/rx/RxOverrule.h"
#include "sdk/runtime/rx/RxProtocolReactor.h"
#include "sdk/runtime/rx/RxRootClasses.h"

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
    {"AcGiDrawable", nullptr, nullptr},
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
    // Registered with the graphics-interface root classes, beside the
    // self-drawing interface it extends.
    {"OdGiSelfGiDrawablePE", nullptr, nullptr},
    {"OdStreamBuf", &OdStreamBuf::rxInit, nullptr},
    {"OdMemoryStream", &OdMemoryStream::rxInit, nullptr},
    {"OdFlatMemStream", &OdFlatMemStream::rxInit, nullptr},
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
    {"OdRxRasterServices", nullptr, nullptr},
    {"OdRxPdfToRasterServices", &OdRxPdfToRasterServices::rxInit, nullptr},
    {"OdPdf2ImageConverter", &OdPdf2ImageConverter::rxInit, nullptr},
    {"OdRxOverrule", &OdRxOverrule::rxInit, nullptr},
    {"OdGiDrawableOverrule", nullptr, nullptr},
    {"OdRxThreadPoolService", &OdRxThreadPoolService::rxInit, nullptr},
    {"OdSelectionSetIterator", &OdSelectionSetIterator::rxInit, nullptr},
    {"OdSelectionSet", &OdSelectionSet::rxInit, nullptr},
    {"OdFontServices", &OdFontServices::rxInit, nullptr},
    {"OdUnitsFormatter", &OdUnitsFormatter::rxInit, nullptr},
    {"OdGiLightTraitsVpDep", nullptr, nullptr},
    {"OdGiPointCloudReceiver", nullptr, nullptr},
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
    {"OdGiDrawableOverrule", nullptr, nullptr},
    {"OdRxOverrule", &OdRxOverrule::rxUninit, nullptr},
    {"OdRxThreadPoolService", &OdRxThreadPoolService::rxUninit, nullptr},
    {"OdRxRasterServices", nullptr, nullptr},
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
    {"AcGiDrawable", nullptr, nullptr},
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
    {"OdGiSelfGiDrawablePE", nullptr, nullptr},
    {"OdStreamBuf", &OdStreamBuf::rxUninit, nullptr},
    {"OdMemoryStream", &OdMemoryStream::rxUninit, nullptr},
    {"OdFlatMemStream", &OdFlatMemStream::rxUninit, nullptr},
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
