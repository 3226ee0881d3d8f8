// Tolerance pair of the geometry library.
#pragma once

// Two tolerances: vectorTolerance decides when vectors, directions and matrix
// entries agree; pointTolerance decides when two points coincide.
class OdGeTolerance {
public:
  constexpr OdGeTolerance() = default;
  constexpr OdGeTolerance(double vectorTol, double pointTol)
      : m_vectorTolerance(vectorTol), m_pointTolerance(pointTol) {}

  double vectorTolerance() const { return m_vectorTolerance; }
  double pointTolerance() const { return m_pointTolerance; }
  void setVectorTolerance(double value) { m_vectorTolerance = value; }
  void setPointTolerance(double value) { m_pointTolerance = value; }

private:
  double m_vectorTolerance = 1e-10;
  double m_pointTolerance = 1e-10;
};

// The process-wide default tolerance, {1e-10, 1e-10}. Writable: a change sets
// the default for every later call that takes no tolerance.
extern OdGeTolerance odGeGlobalTolerance;
