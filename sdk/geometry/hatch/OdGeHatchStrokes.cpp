#include "sdk/geometry/hatch/OdGeHatchStrokes.h"

#include <cmath>
#include <limits>

double OdGeEqualStepHatchStrokes::firstPosition(double from) {
  // A step of 0 gives 0/0 or x/0 and thus not a number (or an infinity
  // times 0): the clipper's slab tests then fail and no line is drawn.
  return m_start - std::floor((m_start - from) / m_step) * m_step;
}

double OdGeEqualStepHatchStrokes::nextPosition(double current) {
  return current + m_step;
}

double OdGeNonEqualStepHatchStrokes::firstPosition(double from) {
  const int32_t n = static_cast<int32_t>(m_positions.size());
  for (int32_t i = 0; i < n; ++i) {
    if (from <= m_positions[static_cast<unsigned>(i)]) {
      m_cursor = i;
      return m_positions[static_cast<unsigned>(i)];
    }
  }
  m_cursor = -1;
  return std::numeric_limits<double>::infinity();
}

double OdGeNonEqualStepHatchStrokes::nextPosition(double) {
  const int32_t n = static_cast<int32_t>(m_positions.size());
  if (m_cursor + 1 < n) {
    ++m_cursor;
    return m_positions[static_cast<unsigned>(m_cursor)];
  }
  return std::numeric_limits<double>::infinity();
}
