// Class descriptors of the graphics-interface interfaces that root
// initialisation registers, and the default selection style of contexts.
#include "GiAuxiliaryData.h"
#include "GiCommonDraw.h"
#include "GiDrawableTraits.h"

ODRX_NO_CONS_DEFINE_MEMBERS(OdGiContext, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiCommonDraw, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiWorldDraw, OdGiCommonDraw)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiViewportDraw, OdGiCommonDraw)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiViewport, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiSelfGdiDrawable, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiSelfGiDrawablePE, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiAuxiliaryData, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiLayerOverrides, OdRxObject)

ODRX_NO_CONS_DEFINE_MEMBERS(OdGiDrawableTraits, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiSubEntityTraits, OdGiDrawableTraits)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiLayerTraits, OdGiDrawableTraits)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiLinetypeTraits, OdGiDrawableTraits)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiTextStyleTraits, OdGiDrawableTraits)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiMaterialTraits, OdGiDrawableTraits)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiViewportTraits, OdGiDrawableTraits)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiLightTraitsVpDep, OdGiDrawableTraits)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiRenderEnvironmentTraits, OdGiDrawableTraits)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiEnvironmentBackgroundTraits, OdGiDrawableTraits)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiSolidBackgroundTraits, OdGiDrawableTraits)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiGradientBackgroundTraits, OdGiDrawableTraits)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiImageBackgroundTraits, OdGiDrawableTraits)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiGroundPlaneBackgroundTraits, OdGiDrawableTraits)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiSkyBackgroundTraits, OdGiDrawableTraits)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiIBLBackgroundTraits, OdGiDrawableTraits)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiLightTraits, OdGiDrawableTraits)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiStandardLightTraits, OdGiLightTraits)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiDistantLightTraits, OdGiStandardLightTraits)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiPointLightTraits, OdGiStandardLightTraits)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiSpotLightTraits, OdGiStandardLightTraits)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiWebLightTraits, OdGiPointLightTraits)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiRenderSettingsTraits, OdGiDrawableTraits)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiMentalRayRenderSettingsTraits, OdGiRenderSettingsTraits)
ODRX_NO_CONS_DEFINE_MEMBERS(OdGiRapidRTRenderSettingsTraits, OdGiRenderSettingsTraits)

void odgiFillDefaultSelectionStyle(OdGiSelectionStyle& style)
{
  const bool entry3EdgeBit8 = (style.entries[3].edge.flags & 8) != 0;
  const bool entry3FaceBit8 = (style.entries[3].face.flags & 8) != 0;
  for (int i = 0; i < 4; ++i)
  {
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
  if (entry3EdgeBit8)
    style.entries[3].edge.flags |= 8;
  if (entry3FaceBit8)
    style.entries[3].face.flags |= 8;
}
