// Loop assembly on periodic surfaces.
#include "regions/OdGeLoopAssembler.h"

#include <algorithm>
#include <cmath>

#include "OdError.h"
#include "OdGeCodedError.h"
#include "OdGePeriodicUtils.h"

namespace {

// Beyond this many periods from the origin a period no longer moves a value
// reliably (and counts would not fit); such samples are refused.
const double kMaxPeriods = 1073741824.0;  // 2^30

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
}

void OdGeLoopAssembler::move(int i, int d, int k) {
  for (int s = 0; s < 3; ++s) m_samples[3 * i + s][d] += k * m_period[d];
  m_counts[2 * i + d] += k;
}

void OdGeLoopAssembler::loadLoop(const std::vector<const OdGeRegionCurve2d*>& curves,
                                 const std::vector<OdGeInterval>& intervals, const std::vector<bool>& reversed,
                                 bool) {
  if (curves.size() != intervals.size() || curves.size() != reversed.size())
    odGeThrowCodedError(eInvalidInput, "sizes of input arrays must be equal");
  m_n = static_cast<int>(curves.size());
  m_samples.assign(3 * static_cast<size_t>(m_n), OdGePoint2d());
  m_counts.assign(2 * static_cast<size_t>(m_n), 0);
  for (int i = 0; i < m_n; ++i) {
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
        if (!std::isfinite(p[d])) throw OdError(eInvalidInput);
        if (m_periodic[d] && std::fabs(p[d]) / m_period[d] > kMaxPeriods) throw OdError(eInvalidInput);
      }
    }
  }
  if (m_n >= 2)
    for (int g = 0; g < m_n; ++g) alignNext(g);
}

void OdGeLoopAssembler::alignNext(int i) {
  if (m_n <= 0) return;
  i = ((i % m_n) + m_n) % m_n;
  const int p = (i + 1) % m_n;
  for (int d = 0; d < 2; ++d) {
    if (!m_periodic[d]) continue;
    const double T = m_period[d];
    const double end = m_samples[3 * i + 2][d];
    const double delta = end - m_samples[3 * p][d];
    if (!std::isfinite(delta) || std::fabs(delta) / T > 2 * kMaxPeriods) throw OdError(eInvalidInput);
    if (std::fabs(delta) > 3 * T) move(p, d, static_cast<int>(std::trunc(delta / T)));
    // After the jump at most a couple of single steps remain.
    for (int pass = 0; pass < 2 && m_samples[3 * p][d] - end > T / 2; ++pass) move(p, d, -1);
    for (int pass = 0; pass < 2 && end - m_samples[3 * p][d] > T / 2; ++pass) move(p, d, +1);
  }
}

int OdGeLoopAssembler::centerRange(int start, int end) {
  if (end - start < 1 || m_n <= 0) return -1;
  double box[4] = {1e300, -1e300, 1e300, -1e300};
  for (int j = start; j < end; ++j) {
    const int i = ((j % m_n) + m_n) % m_n;
    for (int s = 0; s < 3; ++s) {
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
    if (!(std::fabs(mm) <= kMaxPeriods)) throw OdError(eInvalidInput);
    const int m = static_cast<int>(mm);
    if (m == 0) continue;
    for (int j = start; j < end; ++j) move(((j % m_n) + m_n) % m_n, d, m);
    box[2 * d] += m * m_period[d];
    box[2 * d + 1] += m * m_period[d];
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
  if (region.ranges2d.size() < loops || region.reversed2d.size() < loops || region.displacements2d.size() < loops)
    throw OdError_InvalidIndex();
  for (size_t l = 0; l < loops; ++l) {
    const size_t n = region.curves2d[l].size();
    if (region.ranges2d[l].size() < n || region.reversed2d[l].size() < n || region.displacements2d[l].size() < n)
      throw OdError_InvalidIndex();
    if (n == 1) continue;
    std::vector<OdGeInterval> intervals;
    std::vector<bool> reversed;
    for (size_t e = 0; e < n; ++e) {
      const double lo = region.ranges2d[l][e].first, hi = region.ranges2d[l][e].second;
      OdGeInterval iv(lo, hi);
      iv.setTolerance(1e-12);
      if (lo < -1e99 && hi > 1e99)
        iv.setUnbounded();
      else if (lo < -1e99)
        iv = OdGeInterval(false, hi, 1e-12);
      else if (hi > 1e99)
        iv = OdGeInterval(true, lo, 1e-12);
      intervals.push_back(iv);
      reversed.push_back(region.reversed2d[l][e]);
    }
    const bool loopReversed = region.loopReversed.empty() ? false : static_cast<bool>(region.loopReversed[l]);
    assembler.loadLoop(region.curves2d[l], intervals, reversed, loopReversed);
    assembler.centerRange(0, static_cast<int>(n));
    for (size_t e = 0; e < n; ++e)
      region.displacements2d[l][e].set(assembler.countU(static_cast<int>(e)) * assembler.period(0),
                                       assembler.countV(static_cast<int>(e)) * assembler.period(1));
  }
}
