#include "GiFill.h"

#include <cstring>

#include "OdError.h"

ODRX_CONS_DEFINE_MEMBERS(OdGiFill, OdRxObject, ODRX_NEW_RXOBJECT_IMPL)
ODRX_CONS_DEFINE_MEMBERS(OdGiHatchPattern, OdGiFill, ODRX_NEW_RXOBJECT_IMPL)
ODRX_CONS_DEFINE_MEMBERS(OdGiFillHatch, OdGiHatchPattern, ODRX_NEW_RXOBJECT_IMPL)

bool OdHatchPatternLine::operator==(const OdHatchPatternLine& other) const
{
  if (m_dLineAngle != other.m_dLineAngle || m_basePoint.x != other.m_basePoint.x ||
      m_basePoint.y != other.m_basePoint.y || m_patternOffset.x != other.m_patternOffset.x ||
      m_patternOffset.y != other.m_patternOffset.y || m_dashes.size() != other.m_dashes.size())
    return false;
  for (unsigned i = 0; i < m_dashes.size(); ++i)
  {
    if (m_dashes[i] != other.m_dashes[i])
      return false;
  }
  return true;
}

OdGiHatchPattern::OdGiHatchPattern() : m_backgroundColor(OdCmEntityColor::kNone) {}

bool OdGiHatchPattern::isEqualTo(const OdRxObject* other) const
{
  const OdGiHatchPattern* pattern = dynamic_cast<const OdGiHatchPattern*>(other);
  if (!pattern)
    return false;
  if (pattern == this)
    return true;
  if (m_patternLines.size() != pattern->m_patternLines.size())
    return false;
  for (unsigned i = 0; i < m_patternLines.size(); ++i)
  {
    if (m_patternLines[i] != pattern->m_patternLines[i])
      return false;
  }
  return m_patternScale == pattern->m_patternScale && m_patternIndex == pattern->m_patternIndex &&
         m_backgroundColor == pattern->m_backgroundColor && m_transparency == pattern->m_transparency &&
         m_pAttached.get() == pattern->m_pAttached.get();
}

void OdGiHatchPattern::copyContentsFrom(const OdRxObject* other)
{
  const OdGiHatchPattern* pattern = dynamic_cast<const OdGiHatchPattern*>(other);
  if (!pattern)
    throw OdError(eNotApplicable);
  if (pattern == this)
    return;
  m_patternLines = pattern->m_patternLines;
  m_patternScale = pattern->m_patternScale;
  m_patternIndex = pattern->m_patternIndex;
  m_backgroundColor = pattern->m_backgroundColor;
  m_transparency = pattern->m_transparency;
  m_pAttached = pattern->m_pAttached;
  m_reserved = pattern->m_reserved;
}

void OdGiFillHatch::copyContentsFrom(const OdRxObject* other)
{
  const OdGiFillHatch* fill = dynamic_cast<const OdGiFillHatch*>(other);
  if (!fill)
    throw OdError(eNotApplicable);
  if (fill == this)
    return;
  OdGiHatchPattern::copyContentsFrom(other);
  m_loopTypes = fill->m_loopTypes;
  m_loopStarts = fill->m_loopStarts;
  m_points = fill->m_points;
  m_bulges = fill->m_bulges;
  m_edgeTypes = fill->m_edgeTypes;
  m_edgeData = fill->m_edgeData;
  m_seedPoints = fill->m_seedPoints;
  m_extents = fill->m_extents;
  m_tolerance[0] = fill->m_tolerance[0];
  m_tolerance[1] = fill->m_tolerance[1];
  m_fillStyle = fill->m_fillStyle;
  m_fillFlags2 = fill->m_fillFlags2;
  m_evaluationDepth = fill->m_evaluationDepth;
  std::memcpy(m_reservedBytes, fill->m_reservedBytes, sizeof(m_reservedBytes));
}
