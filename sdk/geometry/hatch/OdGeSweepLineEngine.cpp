#include "sdk/geometry/hatch/internal/OdGeSweepLineEngine.h"

#include <algorithm>
#include <cmath>
#include <limits>

double odGeSweepSegmentY(const OdGeSweepSegment& s, double x) {
  if (x > s.x1) return s.y1;
  if (x < s.x0) return s.y0;
  return (x - s.x0) * s.slope + s.y0;
}

bool odGeRangeContains(double a, double b, double c, double tolerance) {
  if (std::fabs(a - c) <= tolerance && std::fabs(a - b) <= tolerance) return true;
  if (a < b - tolerance && b < c - tolerance) return true;
  return b < a - tolerance && c < b - tolerance;
}

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Inside test of a value against a segment's coordinate range: an end within
// t of v does not count (end events handle it), except for a range that is
// itself a single value.
bool insideRange(double lo, double hi, double v, double t) {
  if (std::fabs(lo - hi) <= t && std::fabs(lo - v) <= t) return true;
  return (lo + t < v && v < hi - t) || (hi + t < v && v < lo - t);
}

class Sweep {
public:
  Sweep(OdGeSwLnEventCatcher& catcher, OdGeSweepSegment* segs, size_t count, const double tol[2])
      : m_catcher(catcher),
        m_segs(segs),
        m_count(count),
        m_angTol(tol[0]),
        m_ptTol(tol[1]),
        m_mergeTol(tol[1] / 10.0) {}

  bool run(size_t maxEvents);

private:
  // Finds the event equivalent to (x, y) (both coordinates within the merge
  // tolerance); end() when there is none.
  OdGeSweepEventQueue::iterator findEvent(OdGeSweepEventQueue& q, double x, double y) {
    auto it = q.lower_bound({x - m_mergeTol, -kInf});
    for (; it != q.end() && it->first.first <= x + m_mergeTol; ++it) {
      if (std::fabs(it->first.second - y) <= m_mergeTol && std::fabs(it->first.first - x) <= m_mergeTol) return it;
    }
    return q.end();
  }

  static void addEntry(OdGeSweepEntries& entries, int32_t segment, int32_t kind) {
    auto pos = std::lower_bound(entries.begin(), entries.end(), segment,
                                [](const OdGeSweepEntry& e, int32_t s) { return e.segment < s; });
    if (pos != entries.end() && pos->segment == segment) return;  // the first kind stays
    entries.insert(pos, OdGeSweepEntry{segment, kind});
  }

  void addPoint(OdGeSweepEventQueue& q, double x, double y, int32_t segment, int32_t kind) {
    auto it = findEvent(q, x, y);
    if (it == q.end()) it = q.emplace(std::make_pair(x, y), OdGeSweepEntries()).first;
    addEntry(it->second, segment, kind);
  }

  void thinCrowdedEvents();
  void snapX();

  // Status order: true when segment a lies below segment b at the sweep position.
  bool below(int32_t ia, int32_t ib) const;
  void sortStatus();
  bool crossing(int32_t ia, int32_t ib, OdGePoint2d& p) const;
  void pairTest(int32_t ia, int32_t ib);

  OdGeSwLnEventCatcher& m_catcher;
  OdGeSweepSegment* m_segs;
  size_t m_count;
  double m_angTol, m_ptTol, m_mergeTol;
  OdGeSweepEventQueue m_queue;
  std::vector<int32_t> m_status;
  double m_sx = 0.0, m_sy = 0.0;
  int m_mode = 0;
};

bool Sweep::below(int32_t ia, int32_t ib) const {
  const OdGeSweepSegment& a = m_segs[ia];
  const OdGeSweepSegment& b = m_segs[ib];
  const double ya = odGeSweepSegmentY(a, m_sx);
  const double yb = odGeSweepSegmentY(b, m_sx);
  double t = m_ptTol;
  const bool sameStart = std::hypot(a.x0 - b.x0, a.y0 - b.y0) <= 1e-16;
  const bool sameEnd = std::hypot(a.x1 - b.x1, a.y1 - b.y1) <= 1e-16;
  if (sameStart && std::fabs(a.x0 - m_sx) <= 1e-5)
    t *= 0.25;
  else if (sameEnd && std::fabs(a.x1 - m_sx) <= 1e-5)
    t *= 0.25;
  if (yb - ya > t) return true;
  if (ya - yb > t) return false;
  const double y0 = m_sy;
  const bool bothAbove = ya - y0 > t && yb - y0 > t;
  const bool bothBelow = y0 - ya > t && y0 - yb > t;
  if (bothAbove || (!bothBelow && m_mode != 1)) return a.slope - b.slope > m_angTol;  // steeper is lower
  return b.slope - a.slope > m_angTol;
}

// Stable insertion sort: safe with a tolerant order that is not transitive,
// and linear on the nearly sorted status of consecutive events.
void Sweep::sortStatus() {
  for (size_t i = 1; i < m_status.size(); ++i) {
    size_t j = i;
    while (j > 0 && below(m_status[j], m_status[j - 1])) {
      std::swap(m_status[j], m_status[j - 1]);
      --j;
    }
  }
}

bool Sweep::crossing(int32_t ia, int32_t ib, OdGePoint2d& p) const {
  const OdGeSweepSegment& a = m_segs[ia];
  const OdGeSweepSegment& b = m_segs[ib];
  const double dax = a.x1 - a.x0, day = a.y1 - a.y0;
  const double dbx = b.x1 - b.x0, dby = b.y1 - b.y0;
  const double c = dbx * day - dby * dax;
  if (c == 0.0) return false;
  const double la = dax * dax + day * day, lb = dbx * dbx + dby * dby;
  if (c * c / lb / la <= m_angTol * m_angTol) return false;
  const double s = ((b.y0 - a.y0) * dbx - (b.x0 - a.x0) * dby) / c;
  p.set(a.x0 + s * dax, a.y0 + s * day);
  const double t = m_ptTol;
  return insideRange(a.x0, a.x1, p.x, t) && insideRange(a.y0, a.y1, p.y, t) && insideRange(b.x0, b.x1, p.x, t) &&
         insideRange(b.y0, b.y1, p.y, t);
}

void Sweep::pairTest(int32_t ia, int32_t ib) {
  OdGePoint2d p;
  if (!crossing(ia, ib, p)) return;
  const double t = m_ptTol;
  const bool after = p.x - m_sx > t || (std::fabs(p.x - m_sx) < t && p.y - m_sy > t);
  if (!after) return;
  const double xl = p.x - t;
  int32_t lower = ib, upper = ia;
  if (odGeSweepSegmentY(m_segs[ia], xl) < odGeSweepSegmentY(m_segs[ib], xl) - t) std::swap(lower, upper);
  // A crossing near an existing event joins it; otherwise it takes the x of a
  // neighbouring event within the merge tolerance, so that equal x stay equal.
  auto it = findEvent(m_queue, p.x, p.y);
  if (it == m_queue.end()) {
    auto near = m_queue.lower_bound({p.x - m_mergeTol, -kInf});
    if (near != m_queue.end() && near->first.first <= p.x + m_mergeTol) p.x = near->first.first;
    it = m_queue.emplace(std::make_pair(p.x, p.y), OdGeSweepEntries()).first;
  }
  addEntry(it->second, lower, kSweepCrossing);
  addEntry(it->second, upper, kSweepCrossing);
}

void Sweep::thinCrowdedEvents() {
  for (auto& ev : m_queue) {
    OdGeSweepEntries& entries = ev.second;
    if (entries.size() <= 10) continue;
    std::vector<char> removed(entries.size(), 0);
    std::vector<char> grouped(entries.size(), 0);
    for (size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].kind != kSweepStart || grouped[i]) continue;
      const OdGeSweepSegment& si = m_segs[entries[i].segment];
      std::vector<size_t> group{i};
      grouped[i] = 1;
      for (size_t j = i + 1; j < entries.size(); ++j) {
        if (entries[j].kind != kSweepStart || grouped[j]) continue;
        const OdGeSweepSegment& sj = m_segs[entries[j].segment];
        if (std::fabs(si.x1 - sj.x1) <= m_mergeTol && std::fabs(si.y1 - sj.y1) <= m_mergeTol) {
          group.push_back(j);
          grouped[j] = 1;
        }
      }
      if (group.size() < 3) continue;
      const size_t keep = group.size() % 2 == 1 ? 1 : 2;
      for (size_t k = keep; k < group.size(); ++k) removed[group[k]] = 1;
    }
    OdGeSweepEntries kept;
    for (size_t i = 0; i < entries.size(); ++i)
      if (!removed[i]) kept.push_back(entries[i]);
    entries.swap(kept);
  }
}

void Sweep::snapX() {
  OdGeSweepEventQueue snapped;
  bool havePrev = false;
  double prevX = 0.0;
  for (auto& ev : m_queue) {
    double x = ev.first.first;
    if (havePrev && x != prevX && std::fabs(x - prevX) <= m_mergeTol) {
      x = prevX;
      for (const OdGeSweepEntry& e : ev.second) {
        if (e.kind == kSweepStart)
          m_segs[e.segment].x0 = x;
        else
          m_segs[e.segment].x1 = x;
      }
    }
    havePrev = true;
    prevX = x;
    auto it = snapped.find({x, ev.first.second});
    if (it == snapped.end()) {
      snapped.emplace(std::make_pair(x, ev.first.second), std::move(ev.second));
    } else {
      for (const OdGeSweepEntry& e : ev.second) addEntry(it->second, e.segment, e.kind);
    }
  }
  m_queue.swap(snapped);
}

bool Sweep::run(size_t maxEvents) {
  for (size_t i = 0; i < m_count; ++i) {
    const OdGeSweepSegment& s = m_segs[i];
    // Vertical segments take no part; nor do segments with a coordinate that
    // is not finite, which no order could place.
    if (!std::isfinite(s.slope) || !std::isfinite(s.x0) || !std::isfinite(s.y0) || !std::isfinite(s.x1) ||
        !std::isfinite(s.y1))
      continue;
    addPoint(m_queue, s.x0, s.y0, static_cast<int32_t>(i), kSweepStart);
    addPoint(m_queue, s.x1, s.y1, static_cast<int32_t>(i), kSweepEnd);
  }
  thinCrowdedEvents();
  snapX();

  std::vector<int32_t> before;
  size_t processed = 0;
  while (!m_queue.empty()) {
    if (processed++ >= maxEvents) return false;
    const auto first = m_queue.begin();
    const OdGePoint2d point(first->first.first, first->first.second);
    const OdGeSweepEntries entries = first->second;

    before = m_status;
    m_sx = point.x;
    m_sy = -kInf;
    m_mode = 0;
    sortStatus();
    m_catcher.catchEvent(point, OdGeSweepStatus(m_status), entries, m_queue);
    if (m_catcher.aborted()) return false;

    m_sy = point.y;
    m_mode = 1;
    for (const OdGeSweepEntry& e : entries) {
      if (e.kind != kSweepEnd) continue;
      auto pos = std::find(m_status.begin(), m_status.end(), e.segment);
      if (pos != m_status.end()) m_status.erase(pos);
    }
    for (const OdGeSweepEntry& e : entries) {
      if (e.kind != kSweepStart) continue;
      if (std::find(m_status.begin(), m_status.end(), e.segment) != m_status.end()) continue;
      size_t pos = 0;
      while (pos < m_status.size() && !below(e.segment, m_status[pos])) ++pos;
      m_status.insert(m_status.begin() + static_cast<std::ptrdiff_t>(pos), e.segment);
    }
    sortStatus();

    // Test the neighbours in the part of the status that changed at this
    // event, tied runs included.
    size_t lo = 0;
    while (lo < m_status.size() && lo < before.size() && m_status[lo] == before[lo]) ++lo;
    size_t tailSame = 0;
    while (tailSame < m_status.size() - std::min(lo, m_status.size()) &&
           tailSame < before.size() - std::min(lo, before.size()) &&
           m_status[m_status.size() - 1 - tailSame] == before[before.size() - 1 - tailSame])
      ++tailSame;
    const size_t hi = m_status.size() - tailSame;  // changed region [lo, hi)
    m_queue.erase(m_queue.begin());
    if (m_status.size() >= 2 && lo <= hi) {
      const size_t from = lo > 0 ? lo - 1 : 0;
      const size_t to = std::min(hi + 1, m_status.size());
      for (size_t i = from; i + 1 < to + 1 && i + 1 < m_status.size(); ++i) {
        for (size_t j = i + 1; j < m_status.size(); ++j) {
          // The direct neighbour, then further nodes tied with their predecessor.
          if (j > i + 1 && below(m_status[j - 1], m_status[j])) break;
          pairTest(m_status[i], m_status[j]);
        }
      }
    }
  }
  return true;
}

}  // namespace

bool OdGeSweepLineEngine::run(OdGeSwLnEventCatcher& catcher, OdArray<OdGeSweepSegment>& segments,
                              const double tolerances[2], size_t maxEvents) {
  if (segments.isEmpty()) return true;
  OdGeSweepSegment* segs = segments.asArrayPtr();  // makes the buffer our own
  Sweep sweep(catcher, segs, segments.size(), tolerances);
  return sweep.run(maxEvents);
}
