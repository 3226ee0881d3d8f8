// Loop assembly on periodic surfaces: the whole periods by which each 2d
// curve of a loop is moved so that every edge starts where the previous one
// ends and the loop sits in the surface's central parameter range.
#ifndef ODGELOOPASSEMBLER_H_INCLUDED
#define ODGELOOPASSEMBLER_H_INCLUDED

#include <vector>

#include "OdGeInterval.h"
#include "OdGePoint2d.h"
#include "OdGeSurfaceAccess.h"
#include "OdGeTol.h"
#include "regions/OdGeRegion.h"

class OdGeLoopAssembler {
 public:
  // Reads the envelope and the periods of the surface (nothing for null).
  void setSurface(const OdGeSurfaceAccess* surface, const OdGeTolerance& tol);
  // Samples the coedges (start, middle, end in the direction of travel) and
  // aligns each to the previous one. Throws eInvalidInput "sizes of input
  // arrays must be equal", eNullPtr "coedge curve is null", eInfinite "coedge
  // domain interval is infinite", and eInvalidInput for samples that are not
  // finite or so far out that whole periods are below their precision.
  void loadLoop(const std::vector<const OdGeRegionCurve2d*>& curves, const std::vector<OdGeInterval>& intervals,
                const std::vector<bool>& reversed, bool loopReversed);
  // Aligns coedge i + 1 (mod n) to coedge i; a negative i counts from the end.
  void alignNext(int i);
  // Moves the coedges [start, end) together into the central period; the
  // seam mask (1 lower u, 2 upper u, 4 lower v, 8 upper v), -1 for an empty run.
  int centerRange(int start, int end);
  int assembleLoop(const std::vector<const OdGeRegionCurve2d*>& curves, const std::vector<OdGeInterval>& intervals,
                   const std::vector<bool>& reversed, bool loopReversed);

  int countU(int i) const { return m_counts[2 * i]; }
  int countV(int i) const { return m_counts[2 * i + 1]; }
  bool isPeriodic(int d) const { return m_periodic[d]; }
  double period(int d) const { return m_period[d]; }

 private:
  void move(int i, int d, int k);
  double m_box[4] = {1e100, -1e100, 1e100, -1e100};  // uLo, uHi, vLo, vHi
  bool m_periodic[2] = {false, false};
  double m_period[2] = {0.0, 0.0};
  int m_n = 0;
  std::vector<OdGePoint2d> m_samples;  // 3 per coedge
  std::vector<int> m_counts;           // u, v per coedge
};

// Fills displacements2d of every loop of the region on its surface: (0, 0)
// when the surface is periodic in no direction; loops of one edge keep theirs.
// eNullPtr "surface of region is null" without a surface.
void odGeAssembleRegion(OdGeRegion& region, const OdGeTolerance& tol);

#endif  // ODGELOOPASSEMBLER_H_INCLUDED
