// Output rectangles of graphics devices and the default double-precision size
// operations, which rest on a device's own integer forms.
#pragma once

#include "sdk/runtime/base/DvCommon.h"

// A device point in pixels.
struct OdGsDCPoint {
  OdInt32 x = 0;
  OdInt32 y = 0;
};

// A device rectangle in pixels: minimum x, minimum y, maximum x, maximum y.
struct OdGsDCRect {
  OdGsDCPoint m_min;
  OdGsDCPoint m_max;
};

// The same four values in double precision, in the same order.
struct OdGsDCRectDouble {
  double minX = 0.0;
  double minY = 0.0;
  double maxX = 0.0;
  double maxY = 0.0;
};

// The size operations of a device (and of the layout helpers that stand for
// one). A device supplies the integer forms; the double-precision forms round
// each value (odRoundToInt32) into an OdGsDCRect and call the integer onSize,
// and report by clearing an OdGsDCRect, having the integer getSize fill it and
// copying its values.
class OdGsDeviceSizeOps {
public:
  virtual void onSize(const OdGsDCRect& outputRect) = 0;
  virtual void onSize(const OdGsDCRectDouble& outputRect);
  virtual void getSize(OdGsDCRect& outputRect) const = 0;
  virtual void getSize(OdGsDCRectDouble& outputRect) const;

protected:
  virtual ~OdGsDeviceSizeOps() = default;
};
