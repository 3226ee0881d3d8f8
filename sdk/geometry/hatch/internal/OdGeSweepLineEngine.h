// Plane sweep over 2d segments: orders the segments crossed by a vertical
// sweep line, discovers their crossings and reports every event point to a
// catcher, in sweep order, before the event changes the ordered status.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "sdk/runtime/base/OdArray.h"
#include "sdk/geometry/base/OdGePoint2d.h"

// One segment of the sweep: x0 <= x1, slope = (y1 - y0) / (x1 - x0), or
// +infinity when x1 == x0 (such a segment takes no part in the sweep).
struct OdGeSweepSegment {
  double x0, y0, x1, y1, slope;
};

// The y of a segment at x, clamped to its end values outside [x0, x1].
double odGeSweepSegmentY(const OdGeSweepSegment& s, double x);

// True when b lies between a and c: within tolerance of both when a and c
// coincide, else strictly inside (a, c) or (c, a) by more than tolerance.
bool odGeRangeContains(double a, double b, double c, double tolerance);

// Kinds of event entries.
enum OdGeSweepEntryKind : int32_t { kSweepStart = 0, kSweepEnd = 1, kSweepCrossing = 2 };

struct OdGeSweepEntry {
  int32_t segment;
  int32_t kind;
};

// Entries of one event point, ascending by segment; a segment occurs once
// and keeps the first kind recorded for it.
using OdGeSweepEntries = std::vector<OdGeSweepEntry>;

// Pending events keyed by their point (x, then y). Points within the merge
// tolerance of each other share one event and, after snapping, one exact x.
using OdGeSweepEventQueue = std::map<std::pair<double, double>, OdGeSweepEntries>;

// The segments crossed by the sweep line, bottom to top.
class OdGeSweepStatus {
public:
  explicit OdGeSweepStatus(const std::vector<int32_t>& nodes) : m_nodes(nodes) {}
  size_t size() const { return m_nodes.size(); }
  int32_t operator[](size_t i) const { return m_nodes.at(i); }

private:
  const std::vector<int32_t>& m_nodes;
};

class OdGeSwLnEventCatcher {
public:
  virtual ~OdGeSwLnEventCatcher() = default;
  // Called once per event point, in sweep order, with the status in its order
  // just left of the point. The queue holds the pending events, the current
  // one first.
  virtual void catchEvent(const OdGePoint2d& point, const OdGeSweepStatus& status, const OdGeSweepEntries& entries,
                          const OdGeSweepEventQueue& queue) = 0;

  // A catcher stops the sweep by raising its abort flag.
  void abort() { m_abort = true; }
  bool aborted() const { return m_abort; }

private:
  bool m_abort = false;
};

class OdGeSweepLineEngine {
public:
  // Sweeps segments from left to right. tolerances = (angular, point). Snapped
  // x values are written back into segments. Answers false when the catcher
  // aborted or the sweep reached maxEvents processed events (a boundary that
  // crosses itself can have a number of crossings quadratic in its size).
  static bool run(OdGeSwLnEventCatcher& catcher, OdArray<OdGeSweepSegment>& segments, const double tolerances[2],
                  size_t maxEvents = SIZE_MAX);
};
