// Loop assembly on periodic surfaces.
#include "sdk/geometry/regions/internal/OdGeLoopAssembler.h"

#include <algorithm>
#include <cmath>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/base/internal/OdGeCodedError.h"
#include "sdk/geometry/entities/common/internal/OdGePeriodicUtils.h"

namespace {

// Farther than this many periods a sample cannot be moved by whole periods
// without losing its position, and the counts stop fitting 32 bits; such
// samples are refused.
const double kMaxPeriods = 1073741824.0;  // 2^30

// Distance of a value from the envelope's reach in one direction: from the
// envelope's nearer end when it is bounded, else from the origin.
double distanceFromEnvelope(double x, double lo, double hi) {
  if (lo > -1e99 && hi < 1e99 && lo <= hi) return x < lo ? lo - x : (x > hi ? x - hi : 0.0);
  return std::fabs(x);
}

}  // namespace

void OdGeLoopAssembler::setSurface(const OdGeSurfaceAccess* surface, const OdGeTolerance& tol) {
  if (!surface) return;
  OdGeInterval u, v;
  surface->getEnvelope(u, v);
  m_box[0] = u.isBoundedBelow() ? u.lowerBound() : -1e100;
  m_box[1] = u.isBoundedAbove() ? u.upperBound() : 1e100;
  m_box[2] = v.isBoundedBelow() ? v.lowerBound() : -1e100;
  m_box[3] = v.isBoundedAbove() ? v.upperBound() : 1e100;
  for (int d = 0; d < 2; ++d) {
    m_period[d] = 0.0;
    double p = 0.0;
    m_periodic[d] = odGeSurfacePeriodIn(d == 0, surface, tol.pointTolerance(), &p) && p > 0.0 && std::isfinite(p);
    if (m_periodic[d]) m_period[d] = p;
  }
  findPoles(*surface, tol);
}

// A pole of direction d is a line of constant parameter d at a bounded end of
// the envelope whose points all coincide (sampled at nine points across).
void OdGeLoopAssembler::findPoles(const OdGeSurfaceAccess& surface, const OdGeTolerance& tol) {
  for (int d = 0; d < 2; ++d) {
    m_poles[d].clear();
    const int o = 1 - d;
    const double lo = m_box[2 * o], hi = m_box[2 * o + 1];
    if (!(lo > -1e99) || !(hi < 1e99) || !(lo <= hi)) continue;
    for (int end = 0; end < 2; ++end) {
      const double at = m_box[2 * d + end];
      if (!(std::fabs(at) < 1e99)) continue;
      if (end == 1 && m_box[2 * d] == m_box[2 * d + 1]) break;
      OdGePoint3d first;
      double spread = 0.0, size = 1.0;
      for (int k = 0; k <= 8; ++k) {
        OdGePoint2d uv;
        uv[d] = at;
        uv[o] = lo + (hi - lo) * (k / 8.0);
        const OdGePoint3d p = surface.evaluate(uv, nullptr, nullptr);
        if (k == 0) first = p;
        spread = std::max(spread, p.distanceTo(first));
        size = std::max({size, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
      }
      // Rounding of the evaluation grows with the coordinates.
      if (spread <= std::max(tol.pointTolerance(), 1e-12 * size)) m_poles[d].push_back(at);
    }
  }
}

int OdGeLoopAssembler::poleMask(const OdGePoint2d& uv, double distance) const {
  int mask = 0;
  for (int d = 0; d < 2; ++d)
    for (size_t j = 0; j < m_poles[d].size() && j < 4; ++j)
      if (std::fabs(uv[d] - m_poles[d][j]) <= distance) mask |= 1 << (j + 4 * d);
  return mask;
}

void OdGeLoopAssembler::move(int i, int d, double k) {
  if (k == 0.0) return;
  int& count = m_counts[2 * static_cast<size_t>(i) + d];
  const double total = static_cast<double>(count) + k;
  if (!(std::fabs(total) <= kMaxPeriods)) odGeThrowCodedError(eInvalidInput, "coedge is too many periods away");
  count = static_cast<int>(total);
  const double shift = k * m_period[d];
  for (int s = 0; s < 3; ++s) m_samples[3 * static_cast<size_t>(i) + s][d] += shift;
}

void OdGeLoopAssembler::loadLoop(const std::vector<const OdGeRegionCurve2d*>& curves,
                                 const std::vector<OdGeInterval>& intervals, const std::vector<bool>& reversed,
                                 bool loopReversed) {
  if (curves.size() != intervals.size() || curves.size() != reversed.size())
    odGeThrowCodedError(eInvalidInput, "sizes of input arrays must be equal");
  if (curves.size() > static_cast<size_t>(kMaxPeriods)) odGeThrowCodedError(eInvalidInput, "too many coedges");
  const int n = static_cast<int>(curves.size());
  m_n = 0;
  // assign keeps the capacity, so the buffers only grow.
  m_samples.assign(3 * static_cast<size_t>(n), OdGePoint2d());
  m_counts.assign(2 * static_cast<size_t>(n), 0);
  m_junctions.assign(2 * static_cast<size_t>(n) + 1, 0);
  for (int i = 0; i < n; ++i) {
    if (!curves[i]) odGeThrowCodedError(eNullPtr, "coedge curve is null");
    if (!intervals[i].isBounded()) odGeThrowCodedError(eInfinite, "coedge domain interval is infinite");
    const double lo = intervals[i].lowerBound(), hi = intervals[i].upperBound();
    OdGePoint2d a = curves[i]->evalPoint(lo), m = curves[i]->evalPoint(0.5 * (lo + hi)), b = curves[i]->evalPoint(hi);
    if (reversed[i]) std::swap(a, b);
    m_samples[3 * i] = a;
    m_samples[3 * i + 1] = m;
    m_samples[3 * i + 2] = b;
    for (const OdGePoint2d& p : {a, m, b}) {
      for (int d = 0; d < 2; ++d) {
        if (!std::isfinite(p[d])) odGeThrowCodedError(eInvalidInput, "coedge sample is not finite");
        if (m_periodic[d] && !(distanceFromEnvelope(p[d], m_box[2 * d], m_box[2 * d + 1]) / m_period[d] <= kMaxPeriods))
          odGeThrowCodedError(eInvalidInput, "coedge is too many periods away");
      }
    }
  }
  m_n = n;
  if (n < 2) return;

  // Align every coedge to the previous one and note the poles at the joints.
  for (int g = 0; g < n; ++g) {
    alignNext(g);
    const OdGePoint2d& a = m_samples[3 * static_cast<size_t>(g) + 2];
    const OdGePoint2d& b = m_samples[3 * static_cast<size_t>(wrap(g + 1))];
    const int mask = poleMask(OdGePoint2d(0.5 * (a.x + b.x), 0.5 * (a.y + b.y)), 1e-5);
    m_junctions[static_cast<size_t>(g) + 1] = mask;
    m_junctions[static_cast<size_t>(n + g) + 1] = mask;
  }
  m_junctions[0] = m_junctions[static_cast<size_t>(n)];
  int h = -1;
  for (int k = 0; k < n && h < 0; ++k)
    if (m_junctions[static_cast<size_t>(k)]) h = k;
  if (h < 0) return;

  // Cut the loop at its pole junctions into runs. A run of coedges that only
  // lies along one pole (both ends on it, every sample at the pole) is dropped.
  std::vector<Run>& runs = m_runs;
  runs.clear();
  int s = h;
  for (int i = h + 1; i <= h + n; ++i) {
    const int32_t mi = m_junctions[static_cast<size_t>(i)];
    if (!mi) continue;
    const int d = mi > 15 ? 1 : 0;
    const double o = m_samples[3 * static_cast<size_t>(wrap(i - 1)) + 2][d];
    for (int k = s; k < i; ++k) alignNext(k - 1);
    bool drop = true;
    const double extent = m_box[2 * d + 1] - m_box[2 * d];
    for (int j = s; j < i && drop; ++j) drop = m_junctions[static_cast<size_t>(j)] == mi;
    for (int k = s; k < i && drop; ++k)
      for (int t = 0; t < 3 && drop; ++t)
        if (!(std::fabs(m_samples[3 * static_cast<size_t>(wrap(k)) + t][d] - o) <= 0.001 * extent)) drop = false;
    if (!drop) runs.push_back(Run{s, i});
    s = i;
  }
  if (runs.size() <= 1) return;

  // Put each run that lies on a seam on the side its direction of travel and
  // the loop's orientation call for.
  for (const Run& run : runs) {
    const int mask = centerRange(run.start, run.end);
    const int d = m_junctions[static_cast<size_t>(run.end)] > 15 ? 1 : 0;
    const int c = 1 - d;
    const bool onLower = (mask & (1 << (2 * c))) != 0;
    const bool onUpper = (mask & (2 << (2 * c))) != 0;
    if (!onLower && !onUpper) continue;
    const int sign = ((loopReversed ? 1 : 0) ^ (onLower ? 1 : 0) ^ d) ? 1 : -1;
    const double travel = m_samples[3 * static_cast<size_t>(wrap(run.end - 1)) + 2][d] -
                          m_samples[3 * static_cast<size_t>(wrap(run.start))][d];
    if (travel * sign < 0)
      for (int k = run.start; k < run.end; ++k) move(wrap(k), c, onLower ? 1.0 : -1.0);
  }
}

void OdGeLoopAssembler::alignNext(int i) {
  if (m_n <= 0) return;
  i = wrap(i);
  const int p = wrap(i + 1);
  for (int d = 0; d < 2; ++d) {
    if (!m_periodic[d]) continue;
    const double T = m_period[d];
    const double end = m_samples[3 * static_cast<size_t>(i) + 2][d];
    const double delta = end - m_samples[3 * static_cast<size_t>(p)][d];
    if (!std::isfinite(delta)) odGeThrowCodedError(eInvalidInput, "coedge sample is not finite");
    // Jump by the truncated number of periods whenever the gap exceeds one
    // period: the place reached is the one single steps would reach, and at
    // most one step (two with rounding) remains. The bound on the steps keeps
    // a value that one period no longer changes from looping for ever.
    if (std::fabs(delta) > T) move(p, d, std::trunc(delta / T));
    for (int pass = 0; pass < 2 && m_samples[3 * static_cast<size_t>(p)][d] - end > T / 2; ++pass) move(p, d, -1.0);
    for (int pass = 0; pass < 2 && end - m_samples[3 * static_cast<size_t>(p)][d] > T / 2; ++pass) move(p, d, 1.0);
  }
}

int OdGeLoopAssembler::centerRange(int start, int end) {
  if (end - start < 1 || m_n <= 0) return -1;
  double box[4] = {1e300, -1e300, 1e300, -1e300};
  for (int j = start; j < end; ++j) {
    const size_t i = static_cast<size_t>(wrap(j));
    for (size_t s = 0; s < 3; ++s) {
      const OdGePoint2d& p = m_samples[3 * i + s];
      box[0] = std::min(box[0], p.x);
      box[1] = std::max(box[1], p.x);
      box[2] = std::min(box[2], p.y);
      box[3] = std::max(box[3], p.y);
    }
  }
  for (int d = 0; d < 2; ++d) {
    if (!m_periodic[d]) continue;
    const double c = 0.5 * (box[2 * d] + box[2 * d + 1]);
    const double lo = m_box[2 * d], hi = m_box[2 * d + 1];
    double reduced = c;
    if (hi > lo && hi - lo < 1e99) reduced = odGeReduceToPeriod(c, 0.5 * (lo + hi), hi - lo);
    const double mm = std::floor((reduced - c) / m_period[d] + 0.5);
    if (!(std::fabs(mm) <= kMaxPeriods)) odGeThrowCodedError(eInvalidInput, "coedge is too many periods away");
    if (mm == 0.0) continue;
    for (int j = start; j < end; ++j) move(wrap(j), d, mm);
    box[2 * d] += mm * m_period[d];
    box[2 * d + 1] += mm * m_period[d];
  }
  int mask = 0;
  for (int d = 0; d < 2; ++d) {
    if (!m_periodic[d]) continue;
    const double T = m_period[d];
    if (box[2 * d + 1] - box[2 * d] <= 0.001 * T) {
      const double mid = 0.5 * (box[2 * d] + box[2 * d + 1]) - m_box[2 * d];
      if (std::fabs(mid) <= 0.001 * T) mask |= 1 << (2 * d);
      if (std::fabs(mid - T) <= 0.001 * T) mask |= 2 << (2 * d);
    }
  }
  return mask;
}

int OdGeLoopAssembler::assembleLoop(const std::vector<const OdGeRegionCurve2d*>& curves,
                                    const std::vector<OdGeInterval>& intervals, const std::vector<bool>& reversed,
                                    bool loopReversed) {
  loadLoop(curves, intervals, reversed, loopReversed);
  return centerRange(0, m_n);
}

void odGeAssembleRegion(OdGeRegion& region, const OdGeTolerance& tol) {
  if (!region.surface) odGeThrowCodedError(eNullPtr, "surface of region is null");
  if (region.curves2d.empty()) return;
  OdGeLoopAssembler assembler;
  assembler.setSurface(region.surface, tol);
  if (!assembler.isPeriodic(0) && !assembler.isPeriodic(1)) {
    for (auto& loop : region.displacements2d)
      for (OdGeVector2d& v : loop) v.set(0, 0);
    return;
  }
  const size_t loops = region.curves2d.size();
  // Reused from loop to loop, so that only the first loops allocate.
  std::vector<OdGeInterval> intervals;
  std::vector<bool> reversed;
  // Ranges and reversed flags as the region answers them (an empty array
  // gives the defaults); displacements are written, an empty array becoming
  // one of zeros per edge.
  if (region.displacements2d.empty()) {
    region.displacements2d.resize(loops);
    for (size_t l = 0; l < loops; ++l) region.displacements2d[l].assign(region.curves2d[l].size(), OdGeVector2d());
  }
  if (region.displacements2d.size() < loops) throw OdError_InvalidIndex();
  for (size_t l = 0; l < loops; ++l) {
    const size_t n = region.curves2d[l].size();
    if (region.displacements2d[l].size() < n) throw OdError_InvalidIndex();
    if (n == 1) continue;
    intervals.clear();
    reversed.clear();
    for (size_t e = 0; e < n; ++e) {
      const OdGeRegionCurve2d* curve = nullptr;
      double range[2] = {0.0, 0.0};
      bool rev = false;
      OdGeVector2d displacement;
      region.getCurveProps2d(static_cast<int>(l), static_cast<int>(e), curve, range, rev, displacement);
      const double lo = range[0], hi = range[1];
      OdGeInterval iv(lo, hi);
      iv.setTolerance(1e-12);
      if (lo < -1e99 && hi > 1e99)
        iv.setUnbounded();
      else if (lo < -1e99)
        iv = OdGeInterval(false, hi, 1e-12);
      else if (hi > 1e99)
        iv = OdGeInterval(true, lo, 1e-12);
      intervals.push_back(iv);
      reversed.push_back(rev);
    }
    const bool loopReversed = region.loopReversed.empty() ? false : static_cast<bool>(region.loopReversed[l]);
    assembler.loadLoop(region.curves2d[l], intervals, reversed, loopReversed);
    assembler.centerRange(0, static_cast<int>(n));
    for (size_t e = 0; e < n; ++e)
      region.displacements2d[l][e].set(assembler.countU(static_cast<int>(e)) * assembler.period(0),
                                       assembler.countV(static_cast<int>(e)) * assembler.period(1));
  }
}
