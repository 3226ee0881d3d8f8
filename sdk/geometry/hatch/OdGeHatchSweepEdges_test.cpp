// Edge cases of the hatch clipper: stroke sources, odd statuses, open loops,
// text boxes in fills, far coordinates and bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "sdk/geometry/hatch/OdGeHatchSweep.h"

namespace {

struct Loops {
  OdArray<OdGeHatchSegment> segs;
  OdArray<int32_t> loops;
  OdArray<int32_t> flags;
  void loop(const std::vector<OdGePoint2d>& pts, int32_t flag, bool closed = true) {
    const int32_t id = static_cast<int32_t>(flags.size());
    flags.append(flag);
    const size_t n = closed ? pts.size() : pts.size() - 1;
    for (size_t i = 0; i < n; ++i) {
      segs.append(OdGeHatchSegment{pts[i], pts[(i + 1) % pts.size()]});
      loops.append(id);
    }
  }
  void rect(double x0, double y0, double x1, double y1, int32_t flag) {
    loop({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, flag);
  }
};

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

double fill(const Loops& l, int rule = 0, double dist = 1e-11) {
  OdGeEqualStepHatchStrokes strokes(0, 0);
  OdArray<OdGeHatchSegment> out;
  HatchShell shell;
  const double tol[2] = {1e-12 / 3, dist};
  hatchSweepX(l.segs, l.loops, l.flags, &strokes, rule, true, out, tol, nullptr, &shell, false);
  return shellArea(shell);
}

TEST(HatchSweepEdges, NonEqualStepSecondSpanGetsItsFirstLineOnly) {
  Loops l;
  l.rect(0, 0, 4, 1, 1);
  l.rect(0, 2, 4, 3, 1);
  OdArray<double> pos{1.0, 2.0, 3.0};
  OdGeNonEqualStepHatchStrokes strokes(1.0, pos);
  OdArray<OdGeHatchSegment> out;
  const double tol[2] = {1e-12, 1e-12};
  hatchSweepX(l.segs, l.loops, l.flags, &strokes, 0, false, out, tol, nullptr, nullptr, false);
  ASSERT_EQ(out.size(), 4u);
  const double xs[] = {1, 2, 3, 1}, ys[] = {0, 0, 0, 2};
  for (unsigned i = 0; i < 4; ++i) {
    EXPECT_EQ(out[i].start.x, xs[i]);
    EXPECT_EQ(out[i].start.y, ys[i]);
  }
}

TEST(HatchSweepEdges, OddStatusLosesItsMiddleEdge) {
  Loops l;
  l.rect(0, 0, 4, 4, 1);
  l.loop({{0, 2}, {4, 2}}, 0x20, false);  // an open loop of one segment
  OdGeEqualStepHatchStrokes strokes(2, 10);
  OdArray<OdGeHatchSegment> out;
  const double tol[2] = {1e-12, 1e-12};
  hatchSweepX(l.segs, l.loops, l.flags, &strokes, 0, false, out, tol, nullptr, nullptr, false);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].start.y, 0.0);
  EXPECT_EQ(out[0].end.y, 4.0);
  // The open loop takes no part in the solid fill.
  EXPECT_NEAR(fill(l), 16.0, 1e-9);
}

TEST(HatchSweepEdges, FillRulesInShells) {
  Loops l;
  l.rect(0, 0, 10, 10, 0x1);
  l.rect(2, 2, 4, 4, 0x8 | 0x1);  // text box: not filled
  l.rect(6, 6, 8, 8, 0x0);        // island
  EXPECT_NEAR(fill(l, 0), 100 - 4 - 4, 1e-9);
  EXPECT_NEAR(fill(l, 1), 100 - 4, 1e-9);  // the plain island does not count
  Loops shared;
  shared.rect(0, 0, 2, 2, 0x1);
  shared.rect(0, 0, 1, 1, 0);
  EXPECT_NEAR(fill(shared), 3.0, 1e-9);
  // A duplicate loop takes no part under odd parity.
  Loops dup;
  dup.rect(0, 0, 2, 2, 0x1);
  dup.rect(0, 0, 2, 2, 0x100);
  EXPECT_NEAR(fill(dup), 4.0, 1e-9);
}

TEST(HatchSweepEdges, FarFromTheOrigin) {
  // UTM-like coordinates: the size-scaled tolerance is below one ulp there.
  const double o = 5e6;
  Loops l;
  l.rect(o, o, o + 10, o + 10, 1);
  OdGeEqualStepHatchStrokes strokes(o + 0.5, 1);
  OdArray<OdGeHatchSegment> out;
  const double tol[2] = {3.3333333333333334e-13, 2e-11};
  hatchSweepX(l.segs, l.loops, l.flags, &strokes, 0, false, out, tol, nullptr, nullptr, false);
  ASSERT_EQ(out.size(), 10u);
  for (unsigned i = 0; i < out.size(); ++i) {
    EXPECT_EQ(out[i].start.x, o + 0.5 + i);
    EXPECT_EQ(out[i].start.y, o);
    EXPECT_EQ(out[i].end.y, o + 10);
  }
  EXPECT_NEAR(fill(l, 0, 2e-11), 100.0, 1e-6);
}

TEST(HatchSweepEdges, BadInputIsSkipped) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Loops l;
  l.rect(0, 0, 4, 4, 1);
  l.loop({{1, 1}, {nan, 2}, {2, 2}}, 0);
  OdGeEqualStepHatchStrokes strokes(0.5, 1);
  OdArray<OdGeHatchSegment> out;
  const double tol[2] = {1e-12, 1e-12};
  hatchSweepX(l.segs, l.loops, l.flags, &strokes, 0, false, out, tol, nullptr, nullptr, false);
  for (const auto& s : out) {
    EXPECT_TRUE(std::isfinite(s.start.y));
    EXPECT_TRUE(std::isfinite(s.end.y));
  }
  // Distance tolerance 0: a vertical side stays a boundary of the fill.
  Loops sq;
  sq.rect(0, 0, 1, 1, 1);
  OdGeEqualStepHatchStrokes none(0, 0);
  HatchShell shell;
  const double zero[2] = {0, 0};
  hatchSweepX(sq.segs, sq.loops, sq.flags, &none, 0, true, out, zero, nullptr, &shell, false);
  EXPECT_NEAR(shellArea(shell), 1.0, 1e-12);
  // Pieces thinner than the distance tolerance are dropped.
  Loops thin;
  thin.rect(0, 0, 10, 1e-13, 1);
  OdGeEqualStepHatchStrokes s2(0.5, 1);
  hatchSweepX(thin.segs, thin.loops, thin.flags, &s2, 0, false, out, tol, nullptr, nullptr, false);
  EXPECT_TRUE(out.isEmpty());
}

TEST(HatchSweepEdges, SelfCrossingBoundaryHitsTheEventBudget) {
  // A star polygon with many self-crossings: a small budget stops the sweep.
  Loops l;
  std::vector<OdGePoint2d> star;
  const int n = 41;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * M_PI * ((i * 20) % n) / n;
    star.push_back(OdGePoint2d(std::cos(a), std::sin(a)));
  }
  l.loop(star, 1);
  OdGeEqualStepHatchStrokes strokes(0, 0.01);
  OdArray<OdGeHatchSegment> out;
  const double tol[2] = {1e-12, 1e-12};
  EXPECT_FALSE(hatchSweepX(l.segs, l.loops, l.flags, &strokes, 0, false, out, tol, nullptr, nullptr, false, 50));
  EXPECT_TRUE(hatchSweepX(l.segs, l.loops, l.flags, &strokes, 0, false, out, tol, nullptr, nullptr, false));
  // Odd parity of a star {41/20}: every piece lies inside the unit circle.
  for (const auto& s : out) {
    EXPECT_LE(std::hypot(s.start.x, s.start.y), 1 + 1e-9);
    EXPECT_LE(std::hypot(s.end.x, s.end.y), 1 + 1e-9);
  }
}

}  // namespace
