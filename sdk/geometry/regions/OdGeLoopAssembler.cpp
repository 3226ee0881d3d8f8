// Loop assembly on periodic surfaces.
#include "regions/OdGeLoopAssembler.h"

#include <algorithm>
#include <cmath>

#include "OdGeCodedError.h"
#include "OdGePeriodicUtils.h"
#include "OdGeSurfaceAccess.h"

namespace {

constexpr double kOpen = 1e100;
// Farther than this many periods from the envelope a sample cannot be moved
// by whole periods without losing its position, and the counts stop fitting
// 32 bits.
constexpr double kMaxPeriods = 1073741824.0;  // 2^30

double coord(const OdGePoint2d& p, int d) { return d == 0 ? p.x : p.y; }
double& coord(OdGePoint2d& p, int d) { return d == 0 ? p.x : p.y; }

}  // namespace

OdGeLoopAssembler::OdGeLoopAssembler() {
  for (int d = 0; d < 2; ++d) {
    m_envelope[d][0] = kOpen;
    m_envelope[d][1] = -kOpen;
    m_periodic[d] = false;
    m_period[d] = 0.0;
  }
}

void OdGeLoopAssembler::setSurface(const OdGeSurfaceAccess* surface, const OdGeTolerance& tol) {
  if (!surface) return;
  OdGeInterval range[2];
  surface->getEnvelope(range[0], range[1]);
  for (int d = 0; d < 2; ++d) {
    m_envelope[d][0] = range[d].isBoundedBelow() ? range[d].lowerBound() : -kOpen;
    m_envelope[d][1] = range[d].isBoundedAbove() ? range[d].upperBound() : kOpen;
    m_period[d] = 0.0;
    double p = 0.0;
    m_periodic[d] = odGeSurfacePeriodIn(d == 0, surface, tol.pointTolerance(), &p) && p > 0.0 && std::isfinite(p);
    if (m_periodic[d]) m_period[d] = p;
  }
  findPoles(*surface, tol);
}

// A pole of direction d is a line of constant parameter d at a bounded end of
// the envelope whose points all coincide.
void OdGeLoopAssembler::findPoles(const OdGeSurfaceAccess& surface, const OdGeTolerance& tol) {
  for (int d = 0; d < 2; ++d) {
    m_poles[d].clear();
    const int o = 1 - d;
    const double lo = m_envelope[o][0], hi = m_envelope[o][1];
    if (!(lo > -1e99) || !(hi < 1e99) || !(lo <= hi)) continue;
    for (int end = 0; end < 2; ++end) {
      const double at = m_envelope[d][end];
      if (!(std::fabs(at) < 1e99)) continue;
      OdGePoint3d first;
      double spread = 0.0, size = 1.0;
      for (int k = 0; k <= 8; ++k) {
        OdGePoint2d uv;
        coord(uv, d) = at;
        coord(uv, o) = lo + (hi - lo) * (k / 8.0);
        const OdGePoint3d p = surface.evaluate(uv, nullptr, nullptr);
        if (k == 0) first = p;
        spread = std::max(spread, p.distanceTo(first));
        size = std::max({size, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
      }
      // Rounding of the evaluation grows with the coordinates.
      if (spread <= std::max(tol.pointTolerance(), 1e-12 * size)) m_poles[d].push_back(Pole{at});
      if (m_envelope[d][0] == m_envelope[d][1]) break;
    }
  }
}

int OdGeLoopAssembler::poleMask(const OdGePoint2d& uv, double distance) const {
  int mask = 0;
  for (int d = 0; d < 2; ++d)
    for (size_t j = 0; j < m_poles[d].size() && j < 4; ++j)
      if (std::fabs(coord(uv, d) - m_poles[d][j].param) <= distance) mask |= 1 << (j + 4 * d);
  return mask;
}

void OdGeLoopAssembler::move(int coedge, int direction, double k) {
  if (k == 0.0) return;
  Counts& c = m_counts[static_cast<size_t>(coedge)];
  int32_t& count = direction == 0 ? c.u : c.v;
  const double total = static_cast<double>(count) + k;
  if (!(std::fabs(total) <= kMaxPeriods)) odGeThrowCodedError(eInvalidInput, "coedge is too many periods away");
  count = static_cast<int32_t>(total);
  const double shift = k * m_period[direction];
  for (OdGePoint2d& p : m_samples[static_cast<size_t>(coedge)].p) coord(p, direction) += shift;
}

void OdGeLoopAssembler::alignNext(int i) {
  if (m_count <= 0) return;
  const int cur = wrap(i), next = wrap(i + 1);
  for (int d = 0; d < 2; ++d) {
    if (!m_periodic[d]) continue;
    const double T = m_period[d];
    const double end = coord(m_samples[static_cast<size_t>(cur)].p[2], d);
    const double delta = end - coord(m_samples[static_cast<size_t>(next)].p[0], d);
    if (std::fabs(delta) > 3 * T) move(next, d, std::trunc(delta / T));
    // After the jump at most two single steps remain; the bound keeps a
    // sample whose value no longer changes by one period from looping.
    for (int pass = 0; pass < 2 && coord(m_samples[static_cast<size_t>(next)].p[0], d) - end > T / 2; ++pass)
      move(next, d, -1.0);
    for (int pass = 0; pass < 2 && end - coord(m_samples[static_cast<size_t>(next)].p[0], d) > T / 2; ++pass)
      move(next, d, 1.0);
  }
}

int OdGeLoopAssembler::centerRange(int start, int end) {
  if (end - start < 1 || m_count <= 0) return -1;
  double lo[2] = {kOpen, kOpen}, hi[2] = {-kOpen, -kOpen};
  auto boxOfRun = [&]() {
    lo[0] = lo[1] = kOpen;
    hi[0] = hi[1] = -kOpen;
    for (int k = start; k < end; ++k)
      for (const OdGePoint2d& p : m_samples[static_cast<size_t>(wrap(k))].p)
        for (int d = 0; d < 2; ++d) {
          lo[d] = std::min(lo[d], coord(p, d));
          hi[d] = std::max(hi[d], coord(p, d));
        }
  };
  boxOfRun();
  for (int d = 0; d < 2; ++d) {
    if (!m_periodic[d]) continue;
    const double T = m_period[d];
    const double c = 0.5 * (lo[d] + hi[d]);
    const double elo = m_envelope[d][0], ehi = m_envelope[d][1];
    const double reduced = odGeReduceToPeriod(c, 0.5 * (elo + ehi), ehi - elo);
    const double m = std::floor((reduced - c) / T + 0.5);
    if (!(std::fabs(m) <= kMaxPeriods)) odGeThrowCodedError(eInvalidInput, "coedge is too many periods away");
    if (m != 0.0)
      for (int k = start; k < end; ++k) move(wrap(k), d, m);
  }
  boxOfRun();
  int mask = 0;
  for (int d = 0; d < 2; ++d) {
    if (!m_periodic[d]) continue;
    const double T = m_period[d];
    if (hi[d] - lo[d] <= 0.001 * T) {
      const double mid = 0.5 * (lo[d] + hi[d]) - m_envelope[d][0];
      if (std::fabs(mid) <= 0.001 * T) mask |= 1 << (2 * d);
      if (std::fabs(mid - T) <= 0.001 * T) mask |= 2 << (2 * d);
    }
  }
  return mask;
}

void OdGeLoopAssembler::loadLoop(const Curve2d* const* curves, int curveCount, const OdGeInterval* intervals,
                                 int intervalCount, const bool* reversed, int reversedCount, bool loopReversed) {
  if (curveCount != intervalCount || curveCount != reversedCount || curveCount < 0)
    odGeThrowCodedError(eInvalidInput, "sizes of input arrays must be equal");
  const int n = curveCount;
  m_count = 0;
  m_samples.resize(static_cast<size_t>(n));
  m_counts.assign(static_cast<size_t>(n), Counts());
  m_junctions.assign(static_cast<size_t>(2 * n + 1), 0);
  for (int i = 0; i < n; ++i) {
    if (!curves || !curves[i]) odGeThrowCodedError(eNullPtr, "coedge curve is null");
    const OdGeInterval& r = intervals[i];
    if (!r.isBounded()) odGeThrowCodedError(eInfinite, "coedge domain interval is infinite");
    Samples& s = m_samples[static_cast<size_t>(i)];
    s.p[0] = curves[i]->evalPoint(r.lowerBound());
    s.p[1] = curves[i]->evalPoint(0.5 * (r.lowerBound() + r.upperBound()));
    s.p[2] = curves[i]->evalPoint(r.upperBound());
    if (reversed[i]) std::swap(s.p[0], s.p[2]);
    for (const OdGePoint2d& p : s.p)
      for (int d = 0; d < 2; ++d) {
        const double x = coord(p, d);
        if (!std::isfinite(x)) odGeThrowCodedError(eInvalidInput, "coedge sample is not finite");
        if (m_periodic[d]) {
          const double from = std::max(std::fabs(x - m_envelope[d][0]), std::fabs(x - m_envelope[d][1]));
          if (!(from / m_period[d] <= kMaxPeriods))
            odGeThrowCodedError(eInvalidInput, "coedge is too many periods away");
        }
      }
  }
  m_count = n;
  if (n < 2) return;

  for (int g = 0; g < n; ++g) {
    alignNext(g);
    const OdGePoint2d& a = m_samples[static_cast<size_t>(g)].p[2];
    const OdGePoint2d& b = m_samples[static_cast<size_t>(wrap(g + 1))].p[0];
    const int mask = poleMask(OdGePoint2d(0.5 * (a.x + b.x), 0.5 * (a.y + b.y)), 1e-5);
    m_junctions[static_cast<size_t>(g + 1)] = mask;
    m_junctions[static_cast<size_t>(n + g + 1)] = mask;
  }
  m_junctions[0] = m_junctions[static_cast<size_t>(n)];

  int h = -1;
  for (int k = 0; k < n && h < 0; ++k)
    if (m_junctions[static_cast<size_t>(k)]) h = k;
  if (h < 0) return;

  // Cut the loop at its pole junctions into runs.
  struct Run {
    int start, end;
  };
  std::vector<Run> runs;
  int s = h;
  for (int i = h + 1; i <= h + n; ++i) {
    const int32_t mi = m_junctions[static_cast<size_t>(i)];
    if (!mi) continue;
    const int d = mi > 15 ? 1 : 0;
    const double o = coord(m_samples[static_cast<size_t>(wrap(i - 1))].p[2], d);
    for (int k = s; k < i; ++k) alignNext(k - 1);
    bool drop = true;
    const double extent = m_envelope[d][1] - m_envelope[d][0];
    for (int j = s; j < i && drop; ++j) drop = m_junctions[static_cast<size_t>(j)] == mi;
    for (int k = s; k < i && drop; ++k)
      for (const OdGePoint2d& p : m_samples[static_cast<size_t>(wrap(k))].p)
        if (!(std::fabs(coord(p, d) - o) <= 0.001 * extent)) drop = false;
    if (!drop) runs.push_back(Run{s, i});
    s = i;
  }
  if (runs.size() <= 1) return;
  for (const Run& run : runs) {
    const int mask = centerRange(run.start, run.end);
    const int d = m_junctions[static_cast<size_t>(run.end)] > 15 ? 1 : 0;
    const int c = 1 - d;
    const bool onLower = (mask & (1 << (2 * c))) != 0;
    const bool onUpper = (mask & (2 << (2 * c))) != 0;
    if (!onLower && !onUpper) continue;
    const int sign = ((loopReversed ? 1 : 0) ^ (onLower ? 1 : 0) ^ d) ? 1 : -1;
    const double travel = coord(m_samples[static_cast<size_t>(wrap(run.end - 1))].p[2], d) -
                          coord(m_samples[static_cast<size_t>(wrap(run.start))].p[0], d);
    if (travel * sign < 0)
      for (int k = run.start; k < run.end; ++k) move(wrap(k), c, onLower ? 1.0 : -1.0);
  }
}

int OdGeLoopAssembler::assembleLoop(const Curve2d* const* curves, int curveCount, const OdGeInterval* intervals,
                                    int intervalCount, const bool* reversed, int reversedCount, bool loopReversed) {
  loadLoop(curves, curveCount, intervals, intervalCount, reversed, reversedCount, loopReversed);
  return centerRange(0, m_count);
}
