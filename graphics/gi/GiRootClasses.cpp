// Class descriptors of the graphics-interface interfaces that root
// initialisation registers, and the default selection style of contexts.
#include "graphics/gi/GiAuxiliaryData.h"
#include "graphics/gi/GiCommonDraw.h"
#include "graphics/gi/GiDrawableTraits.h"

DV_RX_DEFINE_ABSTRACT_CLASS(OdGiContext, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiCommonDraw, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiWorldDraw, OdGiCommonDraw)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiViewportDraw, OdGiCommonDraw)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiViewport, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiSelfGdiDrawable, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiSelfGiDrawablePE, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiAuxiliaryData, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiLayerOverrides, OdRxObject)

DV_RX_DEFINE_ABSTRACT_CLASS(OdGiDrawableTraits, OdRxObject)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiSubEntityTraits, OdGiDrawableTraits)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiLayerTraits, OdGiDrawableTraits)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiLinetypeTraits, OdGiDrawableTraits)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiTextStyleTraits, OdGiDrawableTraits)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiMaterialTraits, OdGiDrawableTraits)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiViewportTraits, OdGiDrawableTraits)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiLightTraitsVpDep, OdGiDrawableTraits)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiRenderEnvironmentTraits, OdGiDrawableTraits)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiEnvironmentBackgroundTraits, OdGiDrawableTraits)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiSolidBackgroundTraits, OdGiDrawableTraits)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiGradientBackgroundTraits, OdGiDrawableTraits)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiImageBackgroundTraits, OdGiDrawableTraits)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiGroundPlaneBackgroundTraits, OdGiDrawableTraits)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiSkyBackgroundTraits, OdGiDrawableTraits)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiIBLBackgroundTraits, OdGiDrawableTraits)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiLightTraits, OdGiDrawableTraits)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiStandardLightTraits, OdGiLightTraits)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiDistantLightTraits, OdGiStandardLightTraits)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiPointLightTraits, OdGiStandardLightTraits)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiSpotLightTraits, OdGiStandardLightTraits)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiWebLightTraits, OdGiPointLightTraits)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiRenderSettingsTraits, OdGiDrawableTraits)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiMentalRayRenderSettingsTraits, OdGiRenderSettingsTraits)
DV_RX_DEFINE_ABSTRACT_CLASS(OdGiRapidRTRenderSettingsTraits, OdGiRenderSettingsTraits)

void odgiFillDefaultSelectionStyle(OdGiSelectionStyle& style) {
  const bool entry3EdgeBit8 = (style.entries[3].edge.flags & 8) != 0;
  const bool entry3FaceBit8 = (style.entries[3].face.flags & 8) != 0;
  for (int i = 0; i < 4; ++i) {
    OdGiSelectionStyleEntry& entry = style.entries[i];
    const OdUInt32 flags = (i == 0 || i == 2) ? 3u : 0u;
    entry.edge.flags = flags;
    entry.edge.color.setRGB(0, 0, 0);
    entry.edge.value = 255;
    entry.edge.spare = 0;
    entry.face.flags = flags;
    entry.face.color.setRGB(0, 0, 0);
    entry.face.value = 255;
  }
  if (entry3EdgeBit8) style.entries[3].edge.flags |= 8;
  if (entry3FaceBit8) style.entries[3].face.flags |= 8;
}
