#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "sdk/geometry/hatch/OdGeHatchStrokes.h"
#include "sdk/geometry/hatch/OdGeHatchSweep.h"
#include "sdk/geometry/hatch/internal/OdGeSweepLineEngine.h"

namespace {

const double kInf = std::numeric_limits<double>::infinity();

TEST(HatchStrokes, EqualStepPositions) {
  OdGeEqualStepHatchStrokes s(0.0, 2.0);
  EXPECT_EQ(s.firstPosition(3.0), 4.0);
  EXPECT_EQ(s.firstPosition(4.0), 4.0);
  EXPECT_EQ(s.firstPosition(-3.0), -2.0);
  EXPECT_EQ(s.nextPosition(4.0), 6.0);
  OdGeEqualStepHatchStrokes h(0.5, 1.0);
  EXPECT_EQ(h.firstPosition(0.5), 0.5);
  EXPECT_EQ(h.firstPosition(0.6), 1.5);
  OdGeEqualStepHatchStrokes zero(0.0, 0.0);
  EXPECT_TRUE(std::isnan(zero.firstPosition(1.0)));
}

TEST(HatchStrokes, NonEqualStepCursor) {
  OdArray<double> pos{1.0, 3.0, 7.0};
  OdGeNonEqualStepHatchStrokes s(1.0, pos);
  EXPECT_EQ(s.nextPosition(0.0), 1.0);  // before any first position: positions[0]
  EXPECT_EQ(s.firstPosition(3.0), 3.0);
  EXPECT_EQ(s.cursor(), 1);
  EXPECT_EQ(s.nextPosition(3.0), 7.0);
  EXPECT_EQ(s.nextPosition(7.0), kInf);
  EXPECT_EQ(s.cursor(), 2);
  EXPECT_EQ(s.firstPosition(8.0), kInf);
  EXPECT_EQ(s.cursor(), -1);
  OdGeNonEqualStepHatchStrokes empty(0.0, OdArray<double>());
  EXPECT_EQ(empty.firstPosition(0.0), kInf);
  EXPECT_EQ(empty.nextPosition(0.0), kInf);
}

// Records every event with the status order just left of it.
struct Recorder : OdGeSwLnEventCatcher {
  struct Ev {
    OdGePoint2d p;
    std::vector<int32_t> status;
  };
  std::vector<Ev> events;
  void catchEvent(const OdGePoint2d& p, const OdGeSweepStatus& st, const OdGeSweepEntries&,
                  const OdGeSweepEventQueue&) override {
    Ev e{p, {}};
    for (size_t i = 0; i < st.size(); ++i) e.status.push_back(st[i]);
    events.push_back(e);
  }
};

OdGeSweepSegment seg(double x0, double y0, double x1, double y1) {
  return OdGeSweepSegment{x0, y0, x1, y1, x1 == x0 ? kInf : (y1 - y0) / (x1 - x0)};
}

TEST(SweepLineEngine, CrossingBecomesAnEvent) {
  OdArray<OdGeSweepSegment> s{seg(0, 0, 2, 2), seg(0, 2, 2, 0), seg(3, 0, 3, 5)};
  const double tol[2] = {1e-10, 1e-10};
  Recorder r;
  ASSERT_TRUE(OdGeSweepLineEngine::run(r, s, tol));
  ASSERT_EQ(r.events.size(), 5u);  // the vertical segment adds no event
  const double px[] = {0, 0, 1, 2, 2}, py[] = {0, 2, 1, 0, 2};
  const std::vector<std::vector<int32_t>> st = {{}, {0}, {0, 1}, {1, 0}, {0}};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(r.events[i].p.x, px[i], 1e-12) << i;
    EXPECT_NEAR(r.events[i].p.y, py[i], 1e-12) << i;
    EXPECT_EQ(r.events[i].status, st[i]) << i;
  }
}

TEST(SweepLineEngine, TiedDuplicatesStayInTheStatus) {
  OdArray<OdGeSweepSegment> s{seg(0, 0, 2, 0), seg(0, 0, 2, 0), seg(0, 1, 2, 1)};
  const double tol[2] = {1e-10, 1e-10};
  Recorder r;
  ASSERT_TRUE(OdGeSweepLineEngine::run(r, s, tol));
  ASSERT_EQ(r.events.size(), 4u);
  EXPECT_EQ(r.events[2].p.x, 2.0);
  EXPECT_EQ(r.events[2].status.size(), 3u);
}

TEST(SweepLineEngine, EndTouchIsNotACrossingAndNearXSnaps) {
  // b starts on a's interior... a's end lies on b: no crossing event.
  OdArray<OdGeSweepSegment> s{seg(0, 0, 1, 1), seg(0, 2, 2, 0)};
  const double tol[2] = {1e-10, 1e-10};
  Recorder r;
  ASSERT_TRUE(OdGeSweepLineEngine::run(r, s, tol));
  EXPECT_EQ(r.events.size(), 4u);  // (0,0), (0,2), (1,1) end of a, (2,0)
  // Event x values within a tenth of the point tolerance share one x.
  OdArray<OdGeSweepSegment> t{seg(0, 0, 1, 0), seg(1 + 5e-12, 1, 2, 1)};
  Recorder r2;
  ASSERT_TRUE(OdGeSweepLineEngine::run(r2, t, tol));
  EXPECT_EQ(t[1].x0, 1.0);
}

TEST(SweepLineEngine, ThinsCrowdedIdenticalStarts) {
  for (int copies : {3, 4}) {
    OdArray<OdGeSweepSegment> s;
    for (int i = 0; i < 8; ++i) s.append(seg(0, 0, 1, 2.0 + i));  // distinct ends
    for (int i = 0; i < copies; ++i) s.append(seg(0, 0, 1, -1));
    const double tol[2] = {1e-10, 1e-10};
    Recorder r;
    ASSERT_TRUE(OdGeSweepLineEngine::run(r, s, tol));
    // The event just before the copies end sees the survivors.
    size_t status = 0;
    for (const auto& e : r.events)
      if (e.p.x == 1.0 && e.p.y == -1.0) status = e.status.size();
    EXPECT_EQ(status, 8u + (copies % 2 == 1 ? 1u : 2u)) << copies;
  }
}

TEST(SweepLineEngine, CatcherAbortAndEventCap) {
  struct Stopper : OdGeSwLnEventCatcher {
    int calls = 0;
    void catchEvent(const OdGePoint2d&, const OdGeSweepStatus&, const OdGeSweepEntries&,
                    const OdGeSweepEventQueue&) override {
      if (++calls == 2) abort();
    }
  } stop;
  OdArray<OdGeSweepSegment> s{seg(0, 0, 2, 2), seg(0, 2, 2, 0)};
  const double tol[2] = {1e-10, 1e-10};
  EXPECT_FALSE(OdGeSweepLineEngine::run(stop, s, tol));
  EXPECT_EQ(stop.calls, 2);
  Recorder r;
  EXPECT_FALSE(OdGeSweepLineEngine::run(r, s, tol, 3));
  EXPECT_EQ(r.events.size(), 3u);
}

TEST(SweepLineEngine, TieOrderAroundAMeetingPointAndCrossingEntries) {
  // a and b meet at (1,1): just left of it the steeper (a) is lower... of the
  // two segments ending there; after it, c (slope 2) and d (slope -1) start
  // there and the steeper lies above.
  OdArray<OdGeSweepSegment> s{seg(0, -1, 1, 1), seg(0, 0.5, 1, 1), seg(1, 1, 2, 3), seg(1, 1, 2, 0)};
  const double tol[2] = {1e-10, 1e-10};
  struct Catcher : OdGeSwLnEventCatcher {
    std::vector<std::vector<int32_t>> statuses;
    std::vector<OdGeSweepEntries> entries;
    void catchEvent(const OdGePoint2d&, const OdGeSweepStatus& st, const OdGeSweepEntries& e,
                    const OdGeSweepEventQueue&) override {
      std::vector<int32_t> v;
      for (size_t i = 0; i < st.size(); ++i) v.push_back(st[i]);
      statuses.push_back(v);
      entries.push_back(e);
    }
  } c;
  ASSERT_TRUE(OdGeSweepLineEngine::run(c, s, tol));
  ASSERT_EQ(c.statuses.size(), 5u);                        // (0,-1), (0,0.5), (1,1), (2,0), (2,3)
  EXPECT_EQ(c.statuses[2], (std::vector<int32_t>{0, 1}));  // slope 2 below slope 0.5 just left
  EXPECT_EQ(c.statuses[3], (std::vector<int32_t>{3, 2}));  // slope -1 below slope 2 just right
  EXPECT_EQ(c.entries[2].size(), 4u);
  // Nearly parallel segments never cross; a crossing at an existing event
  // point joins it as crossing entries.
  OdArray<OdGeSweepSegment> p{seg(0, 0, 10, 2e-10), seg(0, 1e-10, 10, 0)};
  Recorder r;
  ASSERT_TRUE(OdGeSweepLineEngine::run(r, p, tol));
  EXPECT_EQ(r.events.size(), 4u);
  OdArray<OdGeSweepSegment> x{seg(0, 0, 2, 2), seg(0, 2, 2, 0), seg(1, 1, 3, 1)};
  Catcher cx;
  ASSERT_TRUE(OdGeSweepLineEngine::run(cx, x, tol));
  size_t crossingsAtCentre = 0;
  for (size_t i = 0; i < cx.entries.size(); ++i)
    for (const OdGeSweepEntry& e : cx.entries[i])
      if (e.kind == kSweepCrossing) ++crossingsAtCentre;
  EXPECT_EQ(crossingsAtCentre, 2u);
  EXPECT_EQ(cx.statuses.size(), 6u);  // (0,0), (0,2), (1,1), (2,0), (2,2), (3,1)
}

TEST(SweepLineEngine, RangeContains) {
  EXPECT_TRUE(odGeRangeContains(1, 1, 1, 1e-10));
  EXPECT_TRUE(odGeRangeContains(0, 0.5, 1, 1e-10));
  EXPECT_TRUE(odGeRangeContains(1, 0.5, 0, 1e-10));
  EXPECT_FALSE(odGeRangeContains(0, 1e-11, 1, 1e-10));
  EXPECT_FALSE(odGeRangeContains(0, 2, 1, 1e-10));
}

// ---- hatch clipper ----

struct Boundary {
  OdArray<OdGeHatchSegment> segs;
  OdArray<int32_t> loops;
  OdArray<int32_t> flags;
  void loop(const std::vector<OdGePoint2d>& pts, int32_t flag) {
    const int32_t id = static_cast<int32_t>(flags.size());
    flags.append(flag);
    for (size_t i = 0; i < pts.size(); ++i) {
      segs.append(OdGeHatchSegment{pts[i], pts[(i + 1) % pts.size()]});
      loops.append(id);
    }
  }
  void rect(double x0, double y0, double x1, double y1, int32_t flag) {
    loop({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, flag);
  }
};

struct Piece {
  double x0, y0, x1, y1;
};

std::vector<Piece> lines(const Boundary& b, double start, double step, int rule = 0, int axis = 0) {
  OdGeEqualStepHatchStrokes strokes(start, step);
  OdArray<OdGeHatchSegment> out;
  const double tol[2] = {3.3333333333333334e-13, 2e-12};
  if (axis == 0)
    hatchSweepX(b.segs, b.loops, b.flags, &strokes, rule, false, out, tol, nullptr, nullptr, false);
  else
    hatchSweepY(b.segs, b.loops, b.flags, &strokes, rule, false, out, tol, nullptr, nullptr);
  std::vector<Piece> r;
  for (const auto& s : out) r.push_back(Piece{s.start.x, s.start.y, s.end.x, s.end.y});
  return r;
}

void expectPieces(const std::vector<Piece>& got, const std::vector<Piece>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x0, want[i].x0, 1e-9) << i;
    EXPECT_NEAR(got[i].y0, want[i].y0, 1e-9) << i;
    EXPECT_NEAR(got[i].x1, want[i].x1, 1e-9) << i;
    EXPECT_NEAR(got[i].y1, want[i].y1, 1e-9) << i;
  }
}

TEST(HatchSweep, UnitSquareLines) {
  Boundary b;
  b.rect(0, 0, 1, 1, 1);
  expectPieces(lines(b, 0.0, 0.25),
               {{0, 0, 0, 1}, {0.25, 0, 0.25, 1}, {0.5, 0, 0.5, 1}, {0.75, 0, 0.75, 1}, {1, 0, 1, 1}});
  expectPieces(lines(b, 0.1, 0.25), {{0.1, 0, 0.1, 1}, {0.35, 0, 0.35, 1}, {0.6, 0, 0.6, 1}, {0.85, 0, 0.85, 1}});
  // Sweeping along y: pieces (a, J)-(b, J) in drawing coordinates.
  expectPieces(lines(b, 0.1, 0.5, 0, 1), {{0, 0.1, 1, 0.1}, {0, 0.6, 1, 0.6}});
}

TEST(HatchSweep, BowTieSectionLength) {
  Boundary b;
  b.loop({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 1);
  const auto got = lines(b, 0.0, 0.5);
  // The section of the bow tie at x is |2 - 2x| long, centred on y = 1.
  std::vector<Piece> want = {{0, 0, 0, 2}, {0.5, 0.5, 0.5, 1.5}, {1.5, 0.5, 1.5, 1.5}, {2, 0, 2, 2}};
  expectPieces(got, want);
}

TEST(HatchSweep, IslandSharingTwoSidesStaysEmpty) {
  Boundary b;
  b.rect(0, 0, 2, 2, 1);
  b.rect(0, 0, 1, 1, 0);
  expectPieces(lines(b, 0.25, 0.5), {{0.25, 1, 0.25, 2}, {0.75, 1, 0.75, 2}, {1.25, 0, 1.25, 2}, {1.75, 0, 1.75, 2}});
}

TEST(HatchSweep, FillRulesAndTextBoxes) {
  Boundary b;
  b.rect(0, 0, 10, 10, 0x1);
  b.rect(2, 2, 8, 8, 0x0);  // island
  b.rect(4, 4, 6, 6, 0x0);  // island in the island
  // Odd parity: 0-2, 4-6, 8-10 at x = 5.
  expectPieces(lines(b, 5, 100, 0), {{5, 0, 5, 2}, {5, 4, 5, 6}, {5, 8, 5, 10}});
  // Outermost only: islands without 0x1 / 0x10 do not count.
  expectPieces(lines(b, 5, 100, 1), {{5, 0, 5, 10}});
  Boundary t;
  t.rect(0, 0, 10, 10, 0x1);
  t.rect(3, 3, 7, 7, 0x8 | 0x1);  // text box: interrupts the line
  expectPieces(lines(t, 5, 100, 0), {{5, 0, 5, 3}, {5, 7, 5, 10}});
  expectPieces(lines(t, 5, 100, 2), {{5, 0, 5, 3}, {5, 7, 5, 10}});
  expectPieces(lines(t, 5, 100, 7), {});  // unknown rule: no spans
}

TEST(HatchSweep, StepZeroEmptyInputAndPairs) {
  Boundary b;
  b.rect(0, 0, 1, 1, 1);
  EXPECT_TRUE(lines(b, 0, 0).empty());
  Boundary none;
  OdArray<OdGeHatchSegment> out{OdGeHatchSegment{}};
  OdGeEqualStepHatchStrokes strokes(0, 1);
  const double tol[2] = {1e-12, 1e-12};
  hatchSweepX(none.segs, none.loops, none.flags, &strokes, 0, false, out, tol, nullptr, nullptr, false);
  EXPECT_TRUE(out.isEmpty());
  // Pairs name the boundary segments under and over each piece.
  OdArray<OdGeHatchIdPair> pairs;
  OdGeEqualStepHatchStrokes half(0.5, 1);
  hatchSweepX(b.segs, b.loops, b.flags, &half, 0, false, out, tol, &pairs, nullptr, false);
  ASSERT_EQ(out.size(), 1u);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].lower, 0);
  EXPECT_EQ(pairs[0].upper, 2);
}

TEST(HatchSweep, PieceCapStopsDenseLines) {
  Boundary b;
  b.rect(0, 0, 1000, 1000, 1);
  OdGeEqualStepHatchStrokes strokes(0, 1e-6);
  OdArray<OdGeHatchSegment> out;
  const double tol[2] = {1e-12, 1e-12};
  EXPECT_FALSE(hatchSweepX(b.segs, b.loops, b.flags, &strokes, 0, false, out, tol, nullptr, nullptr, false, 1000));
  EXPECT_EQ(out.size(), 1000u);
}

TEST(HatchSweep, SolidFillUnitSquare) {
  Boundary b;
  b.rect(0, 0, 1, 1, 1);
  OdGeEqualStepHatchStrokes strokes(0, 0);
  OdArray<OdGeHatchSegment> out;
  HatchShell shell;
  const double tol[2] = {1e-12 / 3, 1e-12};
  hatchSweepX(b.segs, b.loops, b.flags, &strokes, 0, true, out, tol, nullptr, &shell, false);
  EXPECT_TRUE(out.isEmpty());
  ASSERT_EQ(shell.vertices.size(), 4u);
  const double vx[] = {0, 0, 1, 1}, vy[] = {0, 1, 0, 1};
  for (unsigned i = 0; i < 4; ++i) {
    EXPECT_EQ(shell.vertices[i].x, vx[i]);
    EXPECT_EQ(shell.vertices[i].y, vy[i]);
  }
  EXPECT_EQ(std::vector<int32_t>(shell.faces.begin(), shell.faces.end()),
            (std::vector<int32_t>{3, 0, 1, 2, 3, 2, 1, 3}));
  EXPECT_EQ(std::vector<uint8_t>(shell.edgeFlags.begin(), shell.edgeFlags.end()),
            (std::vector<uint8_t>{1, 0, 1, 0, 1, 1}));
}

double shellArea(const HatchShell& s) {
  double area = 0;
  for (unsigned t = 0; t + 3 < s.faces.size(); t += 4) {
    const OdGePoint3d& a = s.vertices[static_cast<unsigned>(s.faces[t + 1])];
    const OdGePoint3d& b = s.vertices[static_cast<unsigned>(s.faces[t + 2])];
    const OdGePoint3d& c = s.vertices[static_cast<unsigned>(s.faces[t + 3])];
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
  }
  return area;
}

TEST(HatchSweep, SolidFillAreas) {
  struct Case {
    std::vector<std::vector<OdGePoint2d>> loops;
    double area;
  } cases[] = {
      {{{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {3, 1}, {3, 3}, {1, 3}}}, 12.0},  // square with a hole
      {{{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}}, 3.0},                     // L hexagon
      {{{{0, 0}, {4, 0}, {2, 3}}}, 6.0},                                             // triangle
      {{{{0, 0}, {2, 2}, {2, 0}, {0, 2}}}, 2.0},                                     // bow tie
      // Two edges from one vertex ending together at a later x: their span is
      // complete there and must not be emitted again when it vanishes.
      {{{{6, 5}, {0, 4}, {-8, 3}, {0, -5}, {3, -2}}}, 69.0},
  };
  for (const Case& c : cases) {
    Boundary b;
    for (const auto& l : c.loops) b.loop(l, 1);
    OdGeEqualStepHatchStrokes strokes(0, 0);
    OdArray<OdGeHatchSegment> out;
    HatchShell shell;
    const double tol[2] = {1e-12 / 3, 1e-11};
    hatchSweepX(b.segs, b.loops, b.flags, &strokes, 0, true, out, tol, nullptr, &shell, false);
    EXPECT_NEAR(shellArea(shell), c.area, 1e-9);
  }
}

}  // namespace
