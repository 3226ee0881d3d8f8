// Sources of hatch line positions along the sweep axis of the hatch clipper.
#pragma once

#include <cstdint>

#include "sdk/runtime/base/OdArray.h"

// Where the parallel hatch lines lie. Both operations answer +infinity when no
// further line exists.
class OdGeHatchStrokes {
public:
  explicit OdGeHatchStrokes(double start) : m_start(start) {}
  virtual ~OdGeHatchStrokes() = default;

  // The first line position not below from.
  virtual double firstPosition(double from) = 0;
  // The line after current.
  virtual double nextPosition(double current) = 0;

  double start() const { return m_start; }

protected:
  double m_start;
};

// Lines start + k·step for every integer k. Keeps no state.
class OdGeEqualStepHatchStrokes : public OdGeHatchStrokes {
public:
  OdGeEqualStepHatchStrokes(double start, double step) : OdGeHatchStrokes(start), m_step(step) {}

  double firstPosition(double from) override;
  double nextPosition(double current) override;
  double step() const { return m_step; }

private:
  double m_step;
};

// Lines at an explicit ascending list of positions, walked with a cursor.
class OdGeNonEqualStepHatchStrokes : public OdGeHatchStrokes {
public:
  OdGeNonEqualStepHatchStrokes(double start, const OdArray<double>& positions)
      : OdGeHatchStrokes(start), m_positions(positions) {}

  double firstPosition(double from) override;
  double nextPosition(double current) override;
  int32_t cursor() const { return m_cursor; }

private:
  OdArray<double> m_positions;
  int32_t m_cursor = -1;
};
