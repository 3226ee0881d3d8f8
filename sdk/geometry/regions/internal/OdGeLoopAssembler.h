// Loop assembly on periodic surfaces: the whole periods by which each 2d
// curve of a loop is moved so that every edge starts where the previous one
// ends, the loop sits in the surface's central parameter range, and runs
// along a seam between two pole junctions lie on the side of the seam that
// the loop's orientation calls for.
#pragma once

#include <cstdint>
#include <vector>

#include "sdk/geometry/base/OdGeInterval.h"
#include "sdk/geometry/base/OdGePoint2d.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGeSurfaceAccess.h"
#include "sdk/geometry/base/OdGeTol.h"
#include "sdk/geometry/regions/internal/OdGeRegion.h"

class OdGeLoopAssembler {
public:
  // Reads the envelope, the periods and the poles of the surface (nothing for
  // a null surface).
  void setSurface(const OdGeSurfaceAccess* surface, const OdGeTolerance& tol);
  // Samples the coedges (start, middle, end in the direction of travel),
  // aligns each to the previous one, cuts the loop at its pole junctions and
  // places runs along a seam by the loop's orientation. Throws eInvalidInput
  // "sizes of input arrays must be equal", eNullPtr "coedge curve is null",
  // eInfinite "coedge domain interval is infinite", and eInvalidInput for
  // samples that are not finite or more than 2^30 periods away.
  void loadLoop(const std::vector<const OdGeRegionCurve2d*>& curves, const std::vector<OdGeInterval>& intervals,
                const std::vector<bool>& reversed, bool loopReversed);
  // Aligns coedge i + 1 (mod n) to coedge i; a negative i counts from the end.
  void alignNext(int i);
  // Moves the coedges [start, end) (mod n) together into the central period;
  // the seam mask (1 lower u, 2 upper u, 4 lower v, 8 upper v), -1 for an
  // empty run.
  int centerRange(int start, int end);
  // loadLoop, then centerRange over the whole loop.
  int assembleLoop(const std::vector<const OdGeRegionCurve2d*>& curves, const std::vector<OdGeInterval>& intervals,
                   const std::vector<bool>& reversed, bool loopReversed);

  int coedgeCount() const { return m_n; }
  int countU(int i) const { return m_counts[2 * static_cast<size_t>(i)]; }
  int countV(int i) const { return m_counts[2 * static_cast<size_t>(i) + 1]; }
  bool isPeriodic(int d) const { return m_periodic[d]; }
  double period(int d) const { return m_period[d]; }
  // Pole mask of junction k (0..2n): junction k (1..n) lies between coedge
  // k-1 and coedge k (mod n); entry 0 equals entry n and entry n + k equals
  // entry k. Bit j + 4·d stands for pole j of direction d (direction 0 poles
  // are lines of constant u, direction 1 lines of constant v).
  int32_t junctionMask(int k) const { return m_junctions[static_cast<size_t>(k)]; }

private:
  int wrap(int i) const { return ((i % m_n) + m_n) % m_n; }
  void move(int i, int d, double k);
  void findPoles(const OdGeSurfaceAccess& surface, const OdGeTolerance& tol);
  int poleMask(const OdGePoint2d& uv, double distance) const;

  double m_box[4] = {1e100, -1e100, 1e100, -1e100};  // uLo, uHi, vLo, vHi
  bool m_periodic[2] = {false, false};
  double m_period[2] = {0.0, 0.0};
  std::vector<double> m_poles[2];  // parameters of the poles of each direction
  int m_n = 0;
  std::vector<OdGePoint2d> m_samples;  // 3 per coedge
  std::vector<int> m_counts;           // u, v per coedge
  std::vector<int32_t> m_junctions;    // 2n + 1 junction pole masks
  // Runs [start, end) of coedges between pole junctions. Like the other
  // buffers it only grows, so loops after the first allocate nothing.
  struct Run {
    int start, end;
  };
  std::vector<Run> m_runs;
};

// Fills displacements2d of every loop of the region on its surface: (0, 0)
// when the surface is periodic in no direction; loops of one edge keep theirs.
// eNullPtr "surface of region is null" without a surface.
void odGeAssembleRegion(OdGeRegion& region, const OdGeTolerance& tol);
