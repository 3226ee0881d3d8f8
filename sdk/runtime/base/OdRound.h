// Rounding of doubles to 32-bit integers.
#pragma once

#include "sdk/runtime/base/DvCommon.h"

// Rounds half away from zero: a value that is not negative has 0.5 added and
// is truncated toward zero, a negative value has 0.5 subtracted; results
// beyond the 32-bit range are clamped to it, and a value that is not a number
// gives -2147483648.
inline OdInt32 odRoundToInt32(double value) {
  if (value >= 0.0) {
    const double sum = value + 0.5;
    if (sum > 2147483647.0) return 2147483647;
    return OdInt32(sum);
  }
  if (value < 0.0) {
    const double difference = value - 0.5;
    if (difference < -2147483648.0) return OdInt32(-2147483647 - 1);
    return OdInt32(difference);
  }
  return OdInt32(-2147483647 - 1);
}
