#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "sdk/geometry/hatch/OdGeHatchPatternLines.h"

namespace {

struct Sink : OdGeHatchDashTaker {
  std::vector<std::pair<OdGePoint2d, OdGePoint2d>> strokes;
  std::vector<double> shortest;
  int begins = 0;
  long refuseAfter = -1;
  bool addStroke(const OdGePoint2d& a, const OdGePoint2d& b) override {
    if (refuseAfter >= 0 && static_cast<long>(strokes.size()) >= refuseAfter) return false;
    strokes.emplace_back(a, b);
    return true;
  }
  void beginDashes(int) override { ++begins; }
  void setShortestDash(double d) override { shortest.push_back(d); }
};

struct Box {
  OdArray<OdGeHatchSegment> segs;
  OdArray<int32_t> ids;
  OdArray<int32_t> flags;
  void rect(double x0, double y0, double x1, double y1, int32_t flag) {
    const int32_t id = static_cast<int32_t>(flags.size());
    flags.append(flag);
    const OdGePoint2d p[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (int i = 0; i < 4; ++i) {
      segs.append(OdGeHatchSegment{p[i], p[(i + 1) % 4]});
      ids.append(id);
    }
  }
};

OdGeHatchPatternLine line(double angle, OdGePoint2d base, OdGeVector2d offset, std::initializer_list<double> dashes) {
  OdGeHatchPatternLine l;
  l.angle = angle;
  l.basePoint = base;
  l.offset = offset;
  l.dashes = OdArray<double>(dashes);
  return l;
}

const OdGeTolerance kTol(1e-10, 1e-10);

TEST(HatchPatternLines, DashedHorizontalLinesInASquare) {
  Box b;
  b.rect(-5, -5, 5, 5, 1);
  OdArray<OdGeHatchPatternLine> pats{line(0, {0, 0}, {0, 2}, {1, -1})};
  Sink sink;
  ASSERT_EQ(generatePatternLines(pats, b.segs, b.ids, b.flags, kTol, 0, 100, &sink, true, false), eOk);
  EXPECT_EQ(sink.shortest, (std::vector<double>{1, 1}));
  EXPECT_EQ(sink.begins, 1);
  ASSERT_EQ(sink.strokes.size(), 25u);
  // Every line y in {-4..4} carries the dashes [-4,-3], [-2,-1], [0,1], [2,3], [4,5].
  std::vector<std::vector<double>> byLine(5);
  for (const auto& s : sink.strokes) {
    EXPECT_NEAR(s.first.y, s.second.y, 1e-12);
    const double y = s.first.y;
    const double k = (y + 4) / 2;
    ASSERT_NEAR(k, std::round(k), 1e-9);
    const double x0 = std::min(s.first.x, s.second.x), x1 = std::max(s.first.x, s.second.x);
    EXPECT_NEAR(x1 - x0, 1.0, 1e-9);
    byLine[static_cast<size_t>(std::lround(k))].push_back(x0);
  }
  for (auto& xs : byLine) {
    std::sort(xs.begin(), xs.end());
    ASSERT_EQ(xs.size(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(xs[i], -4.0 + 2.0 * static_cast<double>(i), 1e-9);
  }
}

TEST(HatchPatternLines, DensityRefusalOnlyWhenChecked) {
  Box b;
  b.rect(-5, -5, 5, 5, 1);
  OdArray<OdGeHatchPatternLine> pats{line(0, {0, 0}, {0, 2}, {1, -1})};
  Sink sink;
  // 5 lines × 5 repeats = 25 > 2 × 10.
  EXPECT_EQ(generatePatternLines(pats, b.segs, b.ids, b.flags, kTol, 0, 10, &sink, true, false), eHatchTooDense);
  EXPECT_TRUE(sink.strokes.empty());
  EXPECT_EQ(generatePatternLines(pats, b.segs, b.ids, b.flags, kTol, 0, 10, &sink, false, false), eOk);
  EXPECT_EQ(sink.strokes.size(), 25u);
  // A negative limit is no limit.
  Sink s2;
  EXPECT_EQ(generatePatternLines(pats, b.segs, b.ids, b.flags, kTol, 0, -1, &s2, true, false), eOk);
  EXPECT_EQ(s2.strokes.size(), 25u);
}

TEST(HatchPatternLines, SolidLinesDotsAndDegenerateFamilies) {
  Box b;
  b.rect(0, 0, 10, 10, 1);
  struct Case {
    OdGeHatchPatternLine pattern;
    size_t strokes;
  } cases[] = {
      {line(0, {0, 0.5}, {0, 1}, {}), 10},          // no dashes: one stroke per line
      {line(0, {1, 0.5}, {0, 1}, {0, -2.5}), 40},   // dots at x = 1, 3.5, 6, 8.5 on 10 lines
      {line(0, {0, 0.5}, {1, 0}, {1, -1}), 0},      // offset along the line: nothing
      {line(0, {0, 0.5}, {0, 1}, {-1}), 0},         // gaps only: nothing
      {line(M_PI / 2, {0.5, 0}, {-1, 0}, {}), 10},  // vertical lines
  };
  for (const Case& c : cases) {
    Sink sink;
    OdArray<OdGeHatchPatternLine> pats{c.pattern};
    EXPECT_EQ(generatePatternLines(pats, b.segs, b.ids, b.flags, kTol, 0, -1, &sink, false, false), eOk);
    EXPECT_EQ(sink.strokes.size(), c.strokes);
    for (const auto& s : sink.strokes) {
      for (const OdGePoint2d& p : {s.first, s.second}) {
        EXPECT_GE(p.x, -1e-9);
        EXPECT_LE(p.x, 10 + 1e-9);
        EXPECT_GE(p.y, -1e-9);
        EXPECT_LE(p.y, 10 + 1e-9);
      }
    }
  }
  // Dots lie where the pattern puts them.
  Sink sink;
  OdArray<OdGeHatchPatternLine> pats{line(0, {1, 0.5}, {0, 1}, {0, -2.5})};
  generatePatternLines(pats, b.segs, b.ids, b.flags, kTol, 0, -1, &sink, false, false);
  for (const auto& s : sink.strokes) {
    EXPECT_EQ(s.first.x, s.second.x);
    const double q = (s.first.x - 1) / 2.5;
    EXPECT_NEAR(q, std::round(q), 1e-9);
  }
}

TEST(HatchPatternLines, IslandAndDiagonalLengths) {
  Box b;
  b.rect(0, 0, 10, 10, 1);
  b.rect(2, 2, 8, 8, 0);
  // 45° solid lines: the total drawn length is the hatched area over the spacing.
  OdArray<OdGeHatchPatternLine> pats{line(M_PI / 4, {0, 0}, {-std::sqrt(0.5) * 0.1, std::sqrt(0.5) * 0.1}, {})};
  Sink sink;
  ASSERT_EQ(generatePatternLines(pats, b.segs, b.ids, b.flags, kTol, 0, -1, &sink, false, false), eOk);
  double total = 0;
  for (const auto& s : sink.strokes) {
    total += s.first.distanceTo(s.second);
    const OdGePoint2d mid((s.first.x + s.second.x) / 2, (s.first.y + s.second.y) / 2);
    EXPECT_FALSE(mid.x > 2 + 1e-9 && mid.x < 8 - 1e-9 && mid.y > 2 + 1e-9 && mid.y < 8 - 1e-9);
  }
  EXPECT_NEAR(total, 64.0 / 0.1, 1.0);  // area 64, spacing 0.1; edge effects < one line
}

TEST(HatchPatternLines, SinkRefusalAndGuards) {
  Box b;
  b.rect(0, 0, 10, 10, 1);
  OdArray<OdGeHatchPatternLine> pats{line(0, {0, 0.5}, {0, 1}, {})};
  Sink sink;
  sink.refuseAfter = 3;
  EXPECT_EQ(generatePatternLines(pats, b.segs, b.ids, b.flags, kTol, 0, -1, &sink, false, false), eExtendedError);
  EXPECT_EQ(sink.strokes.size(), 3u);

  Box big;
  big.rect(0, 0, 1000, 1000, 1);
  big.rect(500, 500, 501, 501, 0);
  // A gap-only family returns at once.
  OdArray<OdGeHatchPatternLine> gaps{line(0, {0, 0}, {0, 100}, {-1e-7})};
  Sink s1;
  EXPECT_EQ(generatePatternLines(gaps, big.segs, big.ids, big.flags, kTol, 0, -1, &s1, true, false), eOk);
  EXPECT_TRUE(s1.strokes.empty());
  // A tiny dash over a huge boundary stops at the call's own bound.
  OdArray<OdGeHatchPatternLine> tiny{line(0, {0, 0}, {0, 100}, {1e-7, -1e-7})};
  Sink s2;
  EXPECT_EQ(generatePatternLines(tiny, big.segs, big.ids, big.flags, kTol, 0, -1, &s2, true, false), eHatchTooDense);
  EXPECT_LE(s2.strokes.size(), static_cast<size_t>(kHatchMaxStrokesPerCall));
}

TEST(HatchPatternLines, TransformScalesAndTurns) {
  OdGeHatchPatternLine l = line(0, {1, 0}, {0, 1}, {1, -0.5});
  OdGeMatrix2d m;  // rotate 90° and scale by 2, then move by (3, 4)
  m(0, 0) = 0;
  m(0, 1) = -2;
  m(1, 0) = 2;
  m(1, 1) = 0;
  m(0, 2) = 3;
  m(1, 2) = 4;
  transformPatternLine(l, m);
  EXPECT_NEAR(l.angle, M_PI / 2, 1e-12);
  EXPECT_NEAR(l.basePoint.x, 3, 1e-12);
  EXPECT_NEAR(l.basePoint.y, 6, 1e-12);
  EXPECT_NEAR(l.offset.x, -2, 1e-12);
  EXPECT_NEAR(l.offset.y, 0, 1e-12);
  EXPECT_NEAR(l.dashes[0], 2, 1e-12);
  EXPECT_NEAR(l.dashes[1], -1, 1e-12);
}

}  // namespace

namespace {

std::vector<OdGePoint2d> chainPoints(const OdArray<OdGeHatchSegment>& s) {
  std::vector<OdGePoint2d> r;
  for (const auto& seg : s) r.push_back(seg.start);
  if (!s.isEmpty()) r.push_back(s.last().end);
  return r;
}

TEST(BoundaryToSegments, CoincidentPointsMarksAndTolerances) {
  OdArray<OdGeHatchSegment> segs;
  OdArray<int32_t> attrs;
  // Repeated points make no zero-length segment; NaN points are dropped.
  boundaryToSegments({{0, 0}, {0, 0}, {1, 0}, {std::nan(""), 0}, {1, 1}, {1, 1}, {0, 0}}, {}, {}, segs, 7, attrs);
  ASSERT_EQ(segs.size(), 3u);
  EXPECT_EQ(attrs.size(), 3u);
  EXPECT_EQ(attrs[0], 7);
  // With the curve tolerance (bit 2), a point within t/10 of the segment start
  // is absorbed...
  OdGeHatchSegmentSettings s;
  s.flags = 0x4;
  s.curveTolerance = 0.1;
  segs.clear();
  boundaryToSegments({{0, 0}, {0.005, 0}, {0.02, 0}, {1, 0}}, {}, s, segs, 0, attrs);
  auto pts = chainPoints(segs);
  ASSERT_EQ(pts.size(), 3u);
  EXPECT_EQ(pts[1].x, 0.02);
  // ...unless it is marked (the start of a line), or the chain jumps away
  // right after it (more than ten times farther).
  segs.clear();
  boundaryToSegments({{0, 0}, {0.005, 0}, {0.02, 0}, {1, 0}}, {{1, kHatchMarkLine}}, s, segs, 0, attrs);
  EXPECT_EQ(chainPoints(segs).size(), 4u);
  segs.clear();
  boundaryToSegments({{0, 0}, {0.005, 0}, {1, 0}, {1, 1}}, {}, s, segs, 0, attrs);
  EXPECT_EQ(chainPoints(segs).size(), 4u);
  // A limit index below the point count widens the tolerance to 3.5e-4 of the
  // box diagonal.
  s.curveTolerance = 1e-9;
  s.limitIndex = 2;
  segs.clear();
  boundaryToSegments({{0, 0}, {0.001, 0.001}, {0.002, 0}, {100, 0}, {100, 100}}, {}, s, segs, 0, attrs);
  pts = chainPoints(segs);
  ASSERT_EQ(pts.size(), 4u);  // (0.001, 0.001) absorbed; (0.002, 0) kept before the jump
  EXPECT_EQ(pts[1].x, 0.002);
  // The last point always ends the chain.
  segs.clear();
  boundaryToSegments({{0, 0}}, {}, {}, segs, 0, attrs);
  EXPECT_TRUE(segs.isEmpty());
}

}  // namespace

namespace {

bool insideByParity(const OdArray<OdGeHatchSegment>& segs, const OdGePoint2d& p) {
  bool in = false;
  for (const auto& s : segs) {
    if ((s.start.y > p.y) != (s.end.y > p.y)) {
      const double x = s.start.x + (p.y - s.start.y) / (s.end.y - s.start.y) * (s.end.x - s.start.x);
      if (x > p.x) in = !in;
    }
  }
  return in;
}

double distanceToBoundary(const OdArray<OdGeHatchSegment>& segs, const OdGePoint2d& p) {
  double best = 1e300;
  for (const auto& s : segs) {
    const OdGeVector2d d = s.end - s.start;
    const double t = std::clamp((p - s.start).dotProduct(d) / d.lengthSqrd(), 0.0, 1.0);
    best = std::min(best, p.distanceTo(s.start + d * t));
  }
  return best;
}

TEST(HatchPatternLines, SeededStrokesLieInsideAndFollowThePattern) {
  uint32_t state = 2024;
  auto next = [&]() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
  };
  auto uniform = [&]() { return next() / 32767.0; };
  for (int round = 0; round < 20; ++round) {
    Box b;
    for (int ring = 0; ring < 2; ++ring) {
      const int n = ring == 0 ? 12 + next() % 20 : 4 + next() % 8;
      const double r0 = ring == 0 ? 10 : 3;
      const int32_t id = static_cast<int32_t>(b.flags.size());
      b.flags.append(ring == 0 ? 1 : 0);
      std::vector<OdGePoint2d> pts;
      for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * (i + 0.8 * uniform()) / n;
        const double r = r0 * (0.8 + 0.2 * uniform());
        pts.push_back(OdGePoint2d(r * std::cos(a), r * std::sin(a)));
      }
      for (size_t i = 0; i < pts.size(); ++i) {
        b.segs.append(OdGeHatchSegment{pts[i], pts[(i + 1) % pts.size()]});
        b.ids.append(id);
      }
    }
    const double angle = M_PI * uniform();
    const OdGeVector2d normal(-std::sin(angle), std::cos(angle));
    const double spacing = 0.3 + uniform();
    OdArray<OdGeHatchPatternLine> pats{line(angle, {uniform(), uniform()},
                                            normal * spacing + OdGeVector2d(std::cos(angle), std::sin(angle)) * 0.2,
                                            {0.7, -0.3})};
    Sink sink;
    ASSERT_EQ(generatePatternLines(pats, b.segs, b.ids, b.flags, kTol, 0, -1, &sink, false, false), eOk);
    ASSERT_FALSE(sink.strokes.empty());
    for (const auto& s : sink.strokes) {
      const OdGeVector2d d = s.second - s.first;
      const double len = d.length();
      EXPECT_LE(len, 0.7 + 1e-9);
      if (len > 1e-9) {
        EXPECT_NEAR(std::fabs(d.x * normal.x + d.y * normal.y) / len, 0.0, 1e-9);
      }
      const OdGePoint2d mid((s.first.x + s.second.x) / 2, (s.first.y + s.second.y) / 2);
      EXPECT_TRUE(insideByParity(b.segs, mid) || distanceToBoundary(b.segs, mid) < 1e-9) << round;
      // A dash cut short ends on the boundary.
      if (len < 0.7 - 1e-9 && len > 1e-9) {
        EXPECT_LT(std::min(distanceToBoundary(b.segs, s.first), distanceToBoundary(b.segs, s.second)), 1e-9) << round;
      }
    }
  }
}

}  // namespace

namespace {

TEST(HatchPatternLines, SlabEndsDrawALineOnAnInnerEventOnce) {
  Box b;
  b.flags.append(1);
  const OdGePoint2d p[6] = {{-5, 0}, {-3, -4}, {3, -4}, {5, 0}, {3, 4}, {-3, 4}};
  for (int i = 0; i < 6; ++i) {
    b.segs.append(OdGeHatchSegment{p[i], p[(i + 1) % 6]});
    b.ids.append(0);
  }
  OdArray<OdGeHatchPatternLine> pats{line(0, {0, 0}, {0, 1}, {})};
  Sink sink;
  ASSERT_EQ(generatePatternLines(pats, b.segs, b.ids, b.flags, kTol, 0, -1, &sink, false, true), eOk);
  // Lines y = -4 .. 4, the boundary edges included, and y = 0 (through the
  // two side vertices) once.
  ASSERT_EQ(sink.strokes.size(), 9u);
  std::vector<double> ys;
  for (const auto& s : sink.strokes) ys.push_back(s.first.y);
  std::sort(ys.begin(), ys.end());
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(ys[static_cast<size_t>(k)], k - 4.0, 1e-9);
}

}  // namespace
