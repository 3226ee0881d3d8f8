// Loop assembly on periodic surfaces: for every coedge of a loop, the number
// of whole periods in u and in v by which its 2d curve must be moved so that
// each coedge starts where the previous one ends, the loop sits in the
// surface's central parameter range, and runs along a seam between two pole
// junctions lie on the side of the seam that the loop's orientation calls for.
#ifndef ODGELOOPASSEMBLER_H_INCLUDED
#define ODGELOOPASSEMBLER_H_INCLUDED

#include <cstddef>
#include <cstdint>
#include <vector>

#include "OdGeInterval.h"
#include "OdGePoint2d.h"
#include "OdGeTol.h"

class OdGeSurfaceAccess;

class OdGeLoopAssembler {
 public:
  // What the assembler asks of a coedge's 2d curve.
  class Curve2d {
   public:
    virtual ~Curve2d() = default;
    virtual OdGePoint2d evalPoint(double param) const = 0;
  };

  OdGeLoopAssembler();
  OdGeLoopAssembler(const OdGeLoopAssembler&) = delete;
  OdGeLoopAssembler& operator=(const OdGeLoopAssembler&) = delete;

  // Reads the envelope, the periods and the poles of the surface (nothing for
  // a null surface).
  void setSurface(const OdGeSurfaceAccess* surface, const OdGeTolerance& tol);

  // Loads the loop's coedges (curves, bounded intervals, reversed flags, all
  // of one count) and aligns them. Throws eInvalidInput "sizes of input
  // arrays must be equal", eNullPtr "coedge curve is null", eInfinite "coedge
  // domain interval is infinite", and eInvalidInput for non-finite samples or
  // samples more than 2^30 periods from the envelope.
  void loadLoop(const Curve2d* const* curves, int curveCount, const OdGeInterval* intervals, int intervalCount,
                const bool* reversed, int reversedCount, bool loopReversed);
  // Aligns coedge i + 1 (mod n) to coedge i; a negative i counts from the end.
  void alignNext(int i);
  // Moves coedges start..end-1 (mod n) together into the central period and
  // returns their seam mask (bit 0 lower u seam, 1 upper u, 2 lower v, 3
  // upper v); -1 when end - start < 1.
  int centerRange(int start, int end);
  // loadLoop, then centerRange over the whole loop.
  int assembleLoop(const Curve2d* const* curves, int curveCount, const OdGeInterval* intervals, int intervalCount,
                   const bool* reversed, int reversedCount, bool loopReversed);

  int coedgeCount() const { return m_count; }
  int32_t periodCountU(int i) const { return m_counts[static_cast<size_t>(i)].u; }
  int32_t periodCountV(int i) const { return m_counts[static_cast<size_t>(i)].v; }
  bool isPeriodicU() const { return m_periodic[0]; }
  bool isPeriodicV() const { return m_periodic[1]; }
  double periodU() const { return m_period[0]; }
  double periodV() const { return m_period[1]; }
  // Junction k (1..n) lies between coedge k-1 and coedge k (mod n); entry 0
  // equals entry n and entry n + k equals entry k.
  int32_t junctionMask(int k) const { return m_junctions[static_cast<size_t>(k)]; }

 private:
  struct Samples {
    OdGePoint2d p[3];  // start, middle, end in the direction of travel
  };
  struct Counts {
    int32_t u = 0;
    int32_t v = 0;
  };
  struct Pole {
    double param = 0.0;
  };

  int wrap(int i) const { return ((i % m_count) + m_count) % m_count; }
  void move(int coedge, int direction, double k);
  int poleMask(const OdGePoint2d& uv, double distance) const;
  void findPoles(const OdGeSurfaceAccess& surface, const OdGeTolerance& tol);

  double m_envelope[2][2];  // [direction][lo, hi]
  bool m_periodic[2];
  double m_period[2];
  std::vector<Pole> m_poles[2];  // direction 0: lines of constant u; 1: constant v
  int m_count = 0;
  std::vector<Samples> m_samples;
  std::vector<Counts> m_counts;
  std::vector<int32_t> m_junctions;
};

#endif  // ODGELOOPASSEMBLER_H_INCLUDED
