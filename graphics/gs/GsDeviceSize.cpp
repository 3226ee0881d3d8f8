#include "graphics/gs/GsDeviceSize.h"

#include "sdk/runtime/base/OdRound.h"

void OdGsDeviceSizeOps::onSize(const OdGsDCRectDouble& outputRect) {
  OdGsDCRect rect;
  rect.m_min.x = odRoundToInt32(outputRect.minX);
  rect.m_min.y = odRoundToInt32(outputRect.minY);
  rect.m_max.x = odRoundToInt32(outputRect.maxX);
  rect.m_max.y = odRoundToInt32(outputRect.maxY);
  onSize(rect);
}

void OdGsDeviceSizeOps::getSize(OdGsDCRectDouble& outputRect) const {
  OdGsDCRect rect;
  getSize(rect);
  outputRect.minX = rect.m_min.x;
  outputRect.minY = rect.m_min.y;
  outputRect.maxX = rect.m_max.x;
  outputRect.maxY = rect.m_max.y;
}
