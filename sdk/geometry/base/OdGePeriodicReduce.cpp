#include "sdk/geometry/base/internal/OdGePeriodicReduce.h"

#include <cmath>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/internal/OdGeCodedError.h"

double odGePeriodicReduce(double x, double c, double period) {
  if (!(period > 1e-50)) odGeThrowCodedError(eGeneralModelingFailure, "Period must be positive");
  if (!std::isfinite(x) || !std::isfinite(c) || !std::isfinite(period)) return x;
  if (std::fabs(x - c) > 5.0 * period) x = std::fmod(x - c, period) + c;
  // After the fmod at most one or two steps remain; bounded so that values
  // where x ± period == x cannot loop.
  for (int i = 0; i < 8 && x >= c + period / 2.0; ++i) x -= period;
  for (int i = 0; i < 8 && x < c - period / 2.0; ++i) x += period;
  return x;
}
