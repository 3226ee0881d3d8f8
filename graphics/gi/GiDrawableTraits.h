// Traits interfaces of the graphics interface: the properties a drawable sets
// for the geometry it draws (sub-entity traits), and the traits of layers,
// linetypes, text styles, materials, viewports, lights, backgrounds and render
// settings. The runtime registers their classes; their operations belong to the
// graphics libraries that implement them.
#pragma once

#include "sdk/runtime/rx/RxClass.h"
#include "sdk/runtime/base/RxObject.h"

#define ODGI_DECLARE_TRAITS_INTERFACE(ClassName, ParentClass) \
  class ClassName : public ParentClass {                      \
  public:                                                     \
    DV_RX_DECLARE_CLASS(ClassName);                           \
  };                                                          \
  typedef OdSmartPtr<ClassName> ClassName##Ptr

ODGI_DECLARE_TRAITS_INTERFACE(OdGiDrawableTraits, OdRxObject);

ODGI_DECLARE_TRAITS_INTERFACE(OdGiSubEntityTraits, OdGiDrawableTraits);
ODGI_DECLARE_TRAITS_INTERFACE(OdGiLayerTraits, OdGiDrawableTraits);
ODGI_DECLARE_TRAITS_INTERFACE(OdGiLinetypeTraits, OdGiDrawableTraits);
ODGI_DECLARE_TRAITS_INTERFACE(OdGiTextStyleTraits, OdGiDrawableTraits);
ODGI_DECLARE_TRAITS_INTERFACE(OdGiMaterialTraits, OdGiDrawableTraits);
ODGI_DECLARE_TRAITS_INTERFACE(OdGiViewportTraits, OdGiDrawableTraits);
ODGI_DECLARE_TRAITS_INTERFACE(OdGiLightTraitsVpDep, OdGiDrawableTraits);
ODGI_DECLARE_TRAITS_INTERFACE(OdGiRenderEnvironmentTraits, OdGiDrawableTraits);

ODGI_DECLARE_TRAITS_INTERFACE(OdGiEnvironmentBackgroundTraits, OdGiDrawableTraits);
ODGI_DECLARE_TRAITS_INTERFACE(OdGiSolidBackgroundTraits, OdGiDrawableTraits);
ODGI_DECLARE_TRAITS_INTERFACE(OdGiGradientBackgroundTraits, OdGiDrawableTraits);
ODGI_DECLARE_TRAITS_INTERFACE(OdGiImageBackgroundTraits, OdGiDrawableTraits);
ODGI_DECLARE_TRAITS_INTERFACE(OdGiGroundPlaneBackgroundTraits, OdGiDrawableTraits);
ODGI_DECLARE_TRAITS_INTERFACE(OdGiSkyBackgroundTraits, OdGiDrawableTraits);
ODGI_DECLARE_TRAITS_INTERFACE(OdGiIBLBackgroundTraits, OdGiDrawableTraits);

ODGI_DECLARE_TRAITS_INTERFACE(OdGiLightTraits, OdGiDrawableTraits);
ODGI_DECLARE_TRAITS_INTERFACE(OdGiStandardLightTraits, OdGiLightTraits);
ODGI_DECLARE_TRAITS_INTERFACE(OdGiDistantLightTraits, OdGiStandardLightTraits);
ODGI_DECLARE_TRAITS_INTERFACE(OdGiPointLightTraits, OdGiStandardLightTraits);
ODGI_DECLARE_TRAITS_INTERFACE(OdGiSpotLightTraits, OdGiStandardLightTraits);
ODGI_DECLARE_TRAITS_INTERFACE(OdGiWebLightTraits, OdGiPointLightTraits);

ODGI_DECLARE_TRAITS_INTERFACE(OdGiRenderSettingsTraits, OdGiDrawableTraits);
ODGI_DECLARE_TRAITS_INTERFACE(OdGiMentalRayRenderSettingsTraits, OdGiRenderSettingsTraits);
ODGI_DECLARE_TRAITS_INTERFACE(OdGiRapidRTRenderSettingsTraits, OdGiRenderSettingsTraits);
