#include "sdk/geometry/hatch/OdGeHatchSweep.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "sdk/geometry/entities/curves2d/OdGeLineSeg2d.h"
#include "sdk/geometry/hatch/internal/OdGeSweepLineEngine.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct LineEntry {
  std::vector<std::pair<double, double>> ranges;  // parallel boundary segments, in segment direction
  std::vector<int32_t> edges;                     // shell triangle edges (triangle * 3 + corner) on this line
};
using LineMap = std::map<double, LineEntry>;

// The entry whose key is the smallest not below x - tol, when that key is at
// most x + tol. Keys are stored exactly.
LineEntry* findLine(LineMap& map, double x, double tol) {
  auto it = map.lower_bound(x - tol);
  if (it == map.end() || it->first > x + tol) return nullptr;
  return &it->second;
}

struct Span {
  int32_t lower;
  int32_t upper;
};

class HatchCatcher : public OdGeSwLnEventCatcher {
public:
  bool buildShell = false;
  const OdArray<OdGeSweepSegment>* edges = nullptr;
  const std::vector<int32_t>* edgeLoops = nullptr;
  const OdArray<int32_t>* loopFlags = nullptr;
  double previousX = 0.0;
  bool firstEvent = true;
  int32_t fillRule = 0;
  OdGeHatchStrokes* strokes = nullptr;
  OdGeEqualStepHatchStrokes* equalStrokes = nullptr;
  OdArray<OdGeHatchSegment>* out = nullptr;
  OdArray<OdGeHatchIdPair>* pairs = nullptr;
  const std::vector<int32_t>* edgeSegments = nullptr;
  HatchShell* shell = nullptr;
  double parTol = 0.0, distTol = 0.0;
  int axis = 0;
  bool includeSlabEnd = false;
  LineMap* lines = nullptr;
  size_t maxPieces = SIZE_MAX;
  bool overLimit = false;

  void catchEvent(const OdGePoint2d& point, const OdGeSweepStatus& status, const OdGeSweepEntries&,
                  const OdGeSweepEventQueue& queue) override {
    if (firstEvent) {
      m_openSpans.clear();
      m_openEdges.clear();
    } else if (!buildShell) {
      emitHatchLines(previousX, point.x, status);
    } else {
      emitFillSlab(previousX, point.x, status, queue);
    }
    firstEvent = false;
    previousX = point.x;
  }

private:
  const OdGeSweepSegment& edge(int32_t i) const { return (*edges)[static_cast<unsigned>(i)]; }
  double yAt(int32_t i, double x) const { return odGeSweepSegmentY(edge(i), x); }
  int32_t flagsOf(int32_t e) const {
    return loopFlags->at(static_cast<unsigned>(edgeLoops->at(static_cast<size_t>(e))));
  }

  void stopOverLimit() {
    overLimit = true;
    abort();
  }

  std::vector<Span> fillSpans(const OdGeSweepStatus& status, bool keepAll, std::vector<int32_t>* hidden) const;
  void emitHatchLines(double p, double c, const OdGeSweepStatus& status);
  void emitFillSlab(double p, double c, const OdGeSweepStatus& status, const OdGeSweepEventQueue& queue);
  double trapezoidStart(const Span& span, double xe) const;
  void closeEdges(const Span& span, double x);
  void emitTrapezoid(int32_t L, int32_t U, double s, double t, LineEntry* left, LineEntry* right);

  struct OpenSpan {
    int32_t upper;
    double lastSeen;
  };
  std::map<int32_t, OpenSpan> m_openSpans;
  std::map<int32_t, double> m_openEdges;
};

std::vector<Span> HatchCatcher::fillSpans(const OdGeSweepStatus& status, bool keepAll,
                                          std::vector<int32_t>* hidden) const {
  std::vector<Span> spans;
  if (fillRule < 0 || fillRule > 2) return spans;
  bool inside = false;
  int32_t spanStart = -1;
  std::vector<int32_t> openBoxes;
  const size_t count = status.size();
  for (size_t pos = 0; pos < count; ++pos) {
    const int32_t e = status[pos];
    const int32_t loop = edgeLoops->at(static_cast<size_t>(e));
    const int32_t f = loopFlags->at(static_cast<unsigned>(loop));
    bool toggling = false, textBox = false, excluded = false;
    switch (fillRule) {
      case 0:
        toggling = (f & 0x8) == 0;
        textBox = (f & 0x8) != 0;
        excluded = (f & (0x20 | 0x100)) != 0;
        break;
      case 1:
        toggling = (f & (0x1 | 0x10)) != 0 && (f & 0x8) == 0;
        textBox = (f & 0x8) != 0 && (f & (0x1 | 0x10)) != 0;
        excluded = (f & 0x20) != 0;
        break;
      default: {
        const int32_t m = f & 0x19;
        toggling = m == 0x1 || m == 0x11;
        textBox = m == 0x9;
        excluded = (f & 0x20) != 0;
        break;
      }
    }
    if ((keepAll && excluded) || (!toggling && !textBox)) continue;
    if (textBox) {
      auto it = std::find(openBoxes.begin(), openBoxes.end(), loop);
      if (it != openBoxes.end()) {
        const size_t before = openBoxes.size();
        *it = openBoxes.back();
        openBoxes.pop_back();
        if (before == 1) spanStart = e;
      } else {
        if (openBoxes.empty() && inside) spans.push_back(Span{spanStart, e});
        openBoxes.push_back(loop);
      }
      continue;
    }
    if (!keepAll && count % 2 == 1 && pos == count / 2) continue;
    if (inside && openBoxes.empty())
      spans.push_back(Span{spanStart, e});
    else if (hidden && !openBoxes.empty())
      hidden->push_back(e);
    spanStart = e;
    inside = !inside;
  }
  return spans;
}

void HatchCatcher::emitHatchLines(double p, double c, const OdGeSweepStatus& status) {
  double first = strokes->firstPosition(p);
  const double e = includeSlabEnd ? distTol : 0.0;
  if (!(first < c - 1e-16 && p <= first + e + 1e-16)) return;
  const std::vector<Span> spans = fillSpans(status, false, nullptr);
  if (axis == 0 && !includeSlabEnd && !out->isEmpty() && distTol > first - out->last().start.x)
    first = strokes->nextPosition(first);
  for (const Span& span : spans) {
    double J = first;
    if (!includeSlabEnd && std::fabs(J - p) <= 1e-15) includeSlabEnd = true;
    for (int64_t i = 0;; ++i) {
      if (includeSlabEnd ? !(J <= c + distTol + 1e-16) : !(J < c - 1e-16)) break;
      const double a = yAt(span.lower, J);
      const double b = yAt(span.upper, J);
      if (b > a && b - a > distTol) {
        if (out->size() >= maxPieces) {
          stopOverLimit();
          return;
        }
        OdGeHatchSegment piece;
        if (axis == 0) {
          piece.start.set(J, a);
          piece.end.set(J, b);
        } else {
          piece.start.set(a, J);
          piece.end.set(b, J);
        }
        out->append(piece);
        if (pairs)
          pairs->append(OdGeHatchIdPair{(*edgeSegments)[static_cast<size_t>(span.lower)],
                                        (*edgeSegments)[static_cast<size_t>(span.upper)]});
      }
      // An equal step is taken from the first line by whole steps, so the
      // positions do not drift; a step too small to move J ends the slab.
      const double next =
          equalStrokes ? first + static_cast<double>(i + 1) * equalStrokes->step() : strokes->nextPosition(J);
      if (next == kInf || !(next > J)) break;
      J = next;
    }
  }
}

double HatchCatcher::trapezoidStart(const Span& span, double xe) const {
  const auto l = m_openEdges.find(span.lower);
  const auto u = m_openEdges.find(span.upper);
  const double sl = l != m_openEdges.end() ? l->second : edge(span.lower).x0;
  const double su = u != m_openEdges.end() ? u->second : edge(span.upper).x0;
  double start;
  if (l != m_openEdges.end() && u != m_openEdges.end())
    start = su > sl + distTol ? su : sl;
  else
    start = std::max(sl, su);
  // Edges crossing inside the trapezoid: it starts at the crossing.
  const OdGeSweepSegment& a = edge(span.lower);
  const OdGeSweepSegment& b = edge(span.upper);
  const double dax = a.x1 - a.x0, day = a.y1 - a.y0, dbx = b.x1 - b.x0, dby = b.y1 - b.y0;
  const double cr = dax * dby - day * dbx;
  const double la = dax * dax + day * day, lb = dbx * dbx + dby * dby;
  if (la > 0.0 && lb > 0.0 && cr * cr / la / lb > parTol * parTol) {
    const double s = ((b.x0 - a.x0) * dby - (b.y0 - a.y0) * dbx) / cr;
    const double px = a.x0 + s * dax, py = a.y0 + s * day;
    if (px > start + distTol && px < xe - distTol && odGeRangeContains(a.x0, px, a.x1, distTol) &&
        odGeRangeContains(b.x0, px, b.x1, distTol) &&
        odGeRangeContains(std::min(a.y0, a.y1), py, std::max(a.y0, a.y1), distTol) &&
        odGeRangeContains(std::min(b.y0, b.y1), py, std::max(b.y0, b.y1), distTol))
      start = px;
  }
  return start;
}

void HatchCatcher::closeEdges(const Span& span, double x) {
  for (int32_t e : {span.lower, span.upper}) {
    if (std::fabs(edge(e).x1 - x) <= distTol)
      m_openEdges.erase(e);
    else
      m_openEdges[e] = x;
  }
}

void HatchCatcher::emitFillSlab(double p, double c, const OdGeSweepStatus& status, const OdGeSweepEventQueue& queue) {
  if (c - distTol <= p && !(queue.size() == 1 && !m_openEdges.empty())) return;
  std::vector<int32_t> hidden;
  const std::vector<Span> spans = fillSpans(status, true, &hidden);
  LineEntry* left = findLine(*lines, p, distTol);
  LineEntry* right = findLine(*lines, c, distTol);

  if (!spans.empty() && !m_openSpans.empty()) {
    for (const Span& s : spans) {
      auto it = m_openSpans.find(s.lower);
      if (it != m_openSpans.end() && it->second.upper == s.upper) m_openSpans.erase(it);
    }
    for (const auto& vanished : m_openSpans) {
      const Span s{vanished.first, vanished.second.upper};
      const double end = vanished.second.lastSeen;
      emitTrapezoid(s.lower, s.upper, trapezoidStart(s, end), end, left, right);
      closeEdges(s, end);
      if (overLimit) return;
    }
  }
  m_openSpans.clear();
  for (const Span& s : spans) m_openSpans[s.lower] = OpenSpan{s.upper, c};

  std::vector<char> emitted(spans.size(), 0);
  for (auto ev = queue.begin(); ev != queue.end() && std::fabs(ev->first.first - c) <= distTol; ++ev) {
    const double xe = ev->first.first, ye = ev->first.second;
    for (size_t k = 0; k < spans.size(); ++k) {
      if (emitted[k]) continue;
      const Span& s = spans[k];
      const double yl = yAt(s.lower, xe), yu = yAt(s.upper, xe);
      bool touched = ye >= std::min(yl, yu) - distTol && ye <= std::max(yl, yu) + distTol;
      if (!touched && right) {
        for (const auto& r : right->ranges) {
          const double lo = std::min(r.first, r.second), hi = std::max(r.first, r.second);
          if ((yl >= lo - distTol && yl <= hi + distTol) || (yu >= lo - distTol && yu <= hi + distTol)) {
            touched = true;
            break;
          }
        }
      }
      if (!touched)
        touched = std::fabs(edge(s.lower).x1 - xe) <= distTol || std::fabs(edge(s.upper).x1 - xe) <= distTol;
      if (!touched) continue;
      emitTrapezoid(s.lower, s.upper, trapezoidStart(s, xe), xe, left, right);
      closeEdges(s, xe);
      emitted[k] = 1;
      // A span both of whose edges end here is complete: were it left in the
      // cache, it would vanish at the next event and be emitted a second time
      // from its edges' start.
      if (!m_openEdges.count(s.lower) && !m_openEdges.count(s.upper)) {
        auto it = m_openSpans.find(s.lower);
        if (it != m_openSpans.end() && it->second.upper == s.upper) m_openSpans.erase(it);
      }
      if (overLimit) return;
    }
  }
  for (int32_t e : hidden) m_openEdges[e] = c;
}

void HatchCatcher::emitTrapezoid(int32_t L, int32_t U, double s, double t, LineEntry* left, LineEntry* right) {
  const OdGeSweepSegment& l = edge(L);
  const OdGeSweepSegment& u = edge(U);
  if (s < l.x0 - distTol)
    s = l.x0;
  else if (s < u.x0 - distTol)
    s = u.x0;
  const double ls = odGeSweepSegmentY(l, s), lt = odGeSweepSegmentY(l, t);
  const double us = odGeSweepSegmentY(u, s), ut = odGeSweepSegmentY(u, t);
  const bool leftTwo = std::fabs(ls - us) > distTol;
  const bool rightTwo = std::fabs(lt - ut) > distTol;
  if (!(ls < us || lt < ut)) return;
  if (!leftTwo && !rightTwo) return;
  if (shell->faces.size() / 4 >= maxPieces) {
    stopOverLimit();
    return;
  }
  const int32_t base = static_cast<int32_t>(shell->vertices.size());
  const int32_t tri = static_cast<int32_t>(shell->faces.size() / 4);
  auto addTriangle = [&](int32_t a, int32_t b, int32_t k, uint8_t f0, uint8_t f1, uint8_t f2) {
    shell->faces.append(3);
    shell->faces.append(a);
    shell->faces.append(b);
    shell->faces.append(k);
    shell->edgeFlags.append(f0);
    shell->edgeFlags.append(f1);
    shell->edgeFlags.append(f2);
  };
  int32_t leftEdge = -1, rightEdge = -1;
  if (leftTwo && !rightTwo) {
    shell->vertices.append(OdGePoint3d(s, ls, 0.0));  // A
    shell->vertices.append(OdGePoint3d(s, us, 0.0));  // B
    shell->vertices.append(OdGePoint3d(t, lt, 0.0));  // K
    addTriangle(base, base + 1, base + 2, 0, 1, 1);
    leftEdge = tri * 3;
  } else if (leftTwo && rightTwo) {
    shell->vertices.append(OdGePoint3d(s, ls, 0.0));  // A
    shell->vertices.append(OdGePoint3d(s, us, 0.0));  // B
    shell->vertices.append(OdGePoint3d(t, lt, 0.0));  // K
    shell->vertices.append(OdGePoint3d(t, ut, 0.0));  // N
    addTriangle(base, base + 1, base + 2, 0, 0, 1);
    addTriangle(base + 2, base + 1, base + 3, 0, 1, 0);
    leftEdge = tri * 3;
    rightEdge = (tri + 1) * 3 + 2;
  } else {
    shell->vertices.append(OdGePoint3d(s, ls, 0.0));  // A
    shell->vertices.append(OdGePoint3d(t, lt, 0.0));  // K
    shell->vertices.append(OdGePoint3d(t, ut, 0.0));  // N
    addTriangle(base + 1, base, base + 2, 1, 1, 0);
    rightEdge = tri * 3 + 2;
  }
  if (leftEdge >= 0) {
    LineEntry* entry = left ? left : findLine(*lines, s, distTol);
    if (entry) entry->edges.push_back(leftEdge);
  }
  if (rightEdge >= 0) {
    LineEntry* entry = right ? right : findLine(*lines, t, distTol);
    if (entry) entry->edges.push_back(rightEdge);
  }
}

int32_t faceVertex(const HatchShell& shell, int32_t tri, int32_t corner) {
  return shell.faces[static_cast<unsigned>(tri * 4 + 1 + corner)];
}

// Splits the edge e (on a line x = const) at y: the part below gets flagBelow,
// the part above flagAbove.
void splitShellEdge(HatchShell& shell, int32_t e, double y, uint8_t flagBelow, uint8_t flagAbove) {
  const int32_t tri = e / 3, c = e % 3, c2 = (c + 1) % 3, c3 = (c + 2) % 3;
  const int32_t va = faceVertex(shell, tri, c), vb = faceVertex(shell, tri, c2);
  const double ya = shell.vertices[static_cast<unsigned>(va)].y;
  const double yb = shell.vertices[static_cast<unsigned>(vb)].y;
  const bool startIsLower = ya <= yb;
  const double ylow = startIsLower ? ya : yb, yhigh = startIsLower ? yb : ya;
  if (y == ylow) {
    shell.edgeFlags[static_cast<unsigned>(e)] = flagAbove;
    return;
  }
  if (y == yhigh) {
    shell.edgeFlags[static_cast<unsigned>(e)] = flagBelow;
    return;
  }
  OdGePoint3d nv = shell.vertices[static_cast<unsigned>(va)];
  nv.y = y;
  const int32_t newVertex = static_cast<int32_t>(shell.vertices.size());
  shell.vertices.append(nv);
  const int32_t newTri = static_cast<int32_t>(shell.faces.size() / 4);
  for (int32_t k = 0; k < 4; ++k) shell.faces.append(shell.faces[static_cast<unsigned>(tri * 4 + k)]);
  for (int32_t k = 0; k < 3; ++k) shell.edgeFlags.append(shell.edgeFlags[static_cast<unsigned>(tri * 3 + k)]);
  const int32_t upperCorner = startIsLower ? c2 : c;
  const int32_t lowerCorner = startIsLower ? c : c2;
  shell.faces[static_cast<unsigned>(newTri * 4 + 1 + upperCorner)] = newVertex;
  shell.faces[static_cast<unsigned>(tri * 4 + 1 + lowerCorner)] = newVertex;
  shell.edgeFlags[static_cast<unsigned>(newTri * 3 + c)] = flagBelow;
  shell.edgeFlags[static_cast<unsigned>(tri * 3 + c)] = flagAbove;
  // The cut runs from the new vertex to the opposite corner.
  auto cutEdge = [&](int32_t corner) { return corner == c2 ? c2 : c3; };
  shell.edgeFlags[static_cast<unsigned>(newTri * 3 + cutEdge(upperCorner))] = 0;
  shell.edgeFlags[static_cast<unsigned>(tri * 3 + cutEdge(lowerCorner))] = 0;
}

// Makes the parts of the registered edges of one event line that only one
// triangle covers visible: they lie on a boundary segment along the line.
void markLineEdges(HatchShell& shell, const LineEntry& entry) {
  struct Ev {
    double y;
    int kind;  // 0 start, 1 end
    int32_t edge;
  };
  std::vector<Ev> evs;
  for (int32_t e : entry.edges) {
    const int32_t tri = e / 3, c = e % 3;
    const double y0 = shell.vertices[static_cast<unsigned>(faceVertex(shell, tri, c))].y;
    const double y1 = shell.vertices[static_cast<unsigned>(faceVertex(shell, tri, (c + 1) % 3))].y;
    evs.push_back(Ev{std::min(y0, y1), 0, e});
    evs.push_back(Ev{std::max(y0, y1), 1, e});
  }
  std::stable_sort(evs.begin(), evs.end(), [](const Ev& a, const Ev& b) {
    if (a.y != b.y) return a.y < b.y;
    if (a.kind != b.kind) return a.kind < b.kind;
    return a.edge < b.edge;
  });
  struct Lone {
    double from, to;
    int32_t edge;
  };
  std::vector<Lone> lone;
  std::vector<int32_t> open;
  double loneSince = 0.0;
  for (const Ev& ev : evs) {
    if (ev.kind == 0) {
      if (open.empty()) loneSince = ev.y;
      if (open.size() == 1 && loneSince < ev.y) lone.push_back(Lone{loneSince, ev.y, open[0]});
      open.push_back(ev.edge);
    } else {
      if (open.size() == 2) loneSince = ev.y;
      if (open.size() == 1 && loneSince < ev.y) lone.push_back(Lone{loneSince, ev.y, open[0]});
      auto it = std::find(open.begin(), open.end(), ev.edge);
      if (it != open.end()) open.erase(it);
    }
  }
  for (const Lone& piece : lone) {
    const uint8_t f = shell.edgeFlags[static_cast<unsigned>(piece.edge)];
    splitShellEdge(shell, piece.edge, piece.from, f, 1);
    splitShellEdge(shell, piece.edge, piece.to, 1, f);
  }
}

}  // namespace

bool hatchSweep(const OdArray<OdGeHatchSegment>& segments, const OdArray<int32_t>& loops,
                const OdArray<int32_t>& loopFlags, OdGeHatchStrokes* strokes, int32_t fillRule, bool buildShell,
                OdArray<OdGeHatchSegment>& out, const double* tolerances, OdArray<OdGeHatchIdPair>* pairs,
                HatchShell* shell, int axis, bool includeSlabEnd, size_t maxPieces) {
  out.clear();
  if (pairs) pairs->clear();
  if (buildShell && !shell) buildShell = false;
  if (buildShell) {
    shell->vertices.clear();
    shell->faces.clear();
    shell->edgeFlags.clear();
    shell->vertices.setGrowLength(-100);
    shell->faces.setGrowLength(-100);
    shell->edgeFlags.setGrowLength(-100);
  }
  const size_t n = segments.size();
  double tol[2] = {tolerances[0], tolerances[1]};
  // A distance tolerance of 0 would keep edges with x1 == x0 as vertical
  // sweep edges and lose them from the fill: fall back to the fill's own
  // size-scaled tolerance.
  if (!(tol[1] > 0.0)) {
    double lo[2] = {kInf, kInf}, hi[2] = {-kInf, -kInf};
    for (const OdGeHatchSegment& s : segments) {
      for (int k = 0; k < 2; ++k) {
        lo[k] = std::min(lo[k], s.start[k]);
        hi[k] = std::max(hi[k], s.start[k]);
      }
    }
    const double size = n ? (hi[0] - lo[0]) + (hi[1] - lo[1]) : 0.0;
    tol[1] = 1e-12 * (std::isfinite(size) ? std::max(1.0, size) : 1.0);
  }
  const double dt = tol[1];

  OdArray<OdGeSweepSegment> edges;
  edges.reserve(static_cast<unsigned>(n));
  std::vector<int32_t> edgeLoops;
  std::vector<int32_t> edgeSegments;
  std::multimap<double, std::pair<double, double>> parallel;
  const unsigned ax = axis == 0 ? 0u : 1u, cr = 1u - ax;
  bool snapPending = false;
  double snapX = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const OdGeHatchSegment& seg = segments[static_cast<unsigned>(i)];
    double sx = seg.start[ax], sy = seg.start[cr], ex = seg.end[ax], ey = seg.end[cr];
    if (snapPending) {
      if (std::fabs(sx - snapX) < dt) sx = snapX;
      snapPending = false;
    }
    OdGeSweepSegment e;
    if (sx > ex)
      e = OdGeSweepSegment{ex, ey, sx, sy, 0.0};
    else
      e = OdGeSweepSegment{sx, sy, ex, ey, 0.0};
    const int32_t loop = loops[static_cast<unsigned>(i)];
    if (e.x1 - e.x0 >= dt) {
      e.slope = e.x1 == e.x0 ? kInf : (e.y1 - e.y0) / (e.x1 - e.x0);
      edges.append(e);
      edgeLoops.push_back(loop);
      if (pairs) edgeSegments.push_back(static_cast<int32_t>(i));
      continue;
    }
    if (!(e.x1 - e.x0 < dt)) continue;  // a coordinate that is not a number
    const bool sameLoopNext = i + 1 < n && loops[static_cast<unsigned>(i + 1)] == loop;
    const bool sameLoopPrev = i > 0 && loops[static_cast<unsigned>(i - 1)] == loop;
    if (e.x1 == e.x0) {
      if (buildShell) parallel.emplace(e.x0, std::make_pair(e.y0, e.y1));
    } else if (edges.isEmpty() && sameLoopNext) {
      snapPending = true;
      snapX = sx;
      if (buildShell) parallel.emplace((e.x0 + e.x1) / 2, std::make_pair(e.y0, e.y1));
    } else if (sameLoopPrev && !edges.isEmpty() && std::fabs(edges.last().x1 - ex) < dt) {
      OdGeSweepSegment& last = edges.last();
      last.x1 = ex;
      if (buildShell) parallel.emplace(ex, std::make_pair(last.y0, last.y1));
    } else if (buildShell) {
      parallel.emplace((e.x0 + e.x1) / 2, std::make_pair(e.y0, e.y1));
    }
  }

  LineMap lines;
  if (buildShell) {
    LineMap::iterator lastUsed = lines.end();
    for (const auto& ps : parallel) {
      const double x = ps.first;
      LineMap::iterator target = lines.end();
      if (lastUsed != lines.end() && std::fabs(lastUsed->first - x) <= dt) {
        target = lastUsed;
      } else {
        auto it = lines.lower_bound(x - dt);
        if (it != lines.end() && it->first <= x + dt)
          target = it;
        else
          target = lines.emplace(x, LineEntry()).first;
      }
      target->second.ranges.push_back(ps.second);
      lastUsed = target;
    }
  }

  HatchCatcher catcher;
  catcher.buildShell = buildShell;
  catcher.edges = &edges;
  catcher.edgeLoops = &edgeLoops;
  catcher.loopFlags = &loopFlags;
  catcher.fillRule = fillRule;
  catcher.strokes = strokes;
  catcher.equalStrokes = dynamic_cast<OdGeEqualStepHatchStrokes*>(strokes);
  catcher.out = &out;
  catcher.pairs = pairs;
  catcher.edgeSegments = &edgeSegments;
  catcher.shell = buildShell ? shell : nullptr;
  catcher.parTol = tol[0];
  catcher.distTol = dt;
  catcher.axis = axis == 0 ? 0 : 1;
  catcher.includeSlabEnd = includeSlabEnd;
  catcher.lines = &lines;
  catcher.maxPieces = maxPieces;
  if (!buildShell && !strokes) return true;

  const size_t maxEvents = maxPieces == SIZE_MAX ? SIZE_MAX : 2 * edges.size() + maxPieces;
  const bool complete = OdGeSweepLineEngine::run(catcher, edges, tol, maxEvents);
  if (buildShell)
    for (const auto& entry : lines) markLineEdges(*shell, entry.second);
  return complete && !catcher.overLimit;
}

bool hatchSweepX(const OdArray<OdGeHatchSegment>& segments, const OdArray<int32_t>& loops,
                 const OdArray<int32_t>& loopFlags, OdGeHatchStrokes* strokes, int32_t fillRule, bool buildShell,
                 OdArray<OdGeHatchSegment>& out, const double* tolerances, OdArray<OdGeHatchIdPair>* pairs,
                 HatchShell* shell, bool includeSlabEnd, size_t maxPieces) {
  if (!buildShell && pairs) includeSlabEnd = true;
  return hatchSweep(segments, loops, loopFlags, strokes, fillRule, buildShell, out, tolerances, pairs, shell, 0,
                    includeSlabEnd, maxPieces);
}

bool hatchSweepY(const OdArray<OdGeHatchSegment>& segments, const OdArray<int32_t>& loops,
                 const OdArray<int32_t>& loopFlags, OdGeHatchStrokes* strokes, int32_t fillRule, bool buildShell,
                 OdArray<OdGeHatchSegment>& out, const double* tolerances, OdArray<OdGeHatchIdPair>* pairs,
                 HatchShell* shell, size_t maxPieces) {
  return hatchSweep(segments, loops, loopFlags, strokes, fillRule, buildShell, out, tolerances, pairs, shell, 1,
                    !buildShell && pairs, maxPieces);
}

void odGeHatchSegmentsFromLineSegs(const OdArray<OdGeLineSeg2d>& lineSegs, OdArray<OdGeHatchSegment>& segments) {
  segments.reserve(segments.size() + lineSegs.size());
  for (const OdGeLineSeg2d& s : lineSegs) segments.append(OdGeHatchSegment{s.startPoint(), s.endPoint()});
}

void odGeHatchSegmentsToLineSegs(const OdArray<OdGeHatchSegment>& segments, OdArray<OdGeLineSeg2d>& lineSegs) {
  lineSegs.reserve(lineSegs.size() + segments.size());
  for (const OdGeHatchSegment& s : segments) lineSegs.append(OdGeLineSeg2d(s.start, s.end));
}

bool hatchSweep(const OdArray<OdGeLineSeg2d>& segments, const OdArray<int32_t>& loops,
                const OdArray<int32_t>& loopFlags, OdGeHatchStrokes* strokes, int32_t fillRule, bool buildShell,
                OdArray<OdGeLineSeg2d>& out, const double* tolerances, OdArray<OdGeHatchIdPair>* pairs,
                HatchShell* shell, int axis, bool includeSlabEnd, size_t maxPieces) {
  OdArray<OdGeHatchSegment> in, pieces;
  odGeHatchSegmentsFromLineSegs(segments, in);
  const bool ok = hatchSweep(in, loops, loopFlags, strokes, fillRule, buildShell, pieces, tolerances, pairs, shell,
                             axis, includeSlabEnd, maxPieces);
  odGeHatchSegmentsToLineSegs(pieces, out);
  return ok;
}
