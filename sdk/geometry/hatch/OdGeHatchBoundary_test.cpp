#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "OdGeHatchBoundary.h"
#include "curves2d/OdGeNurbCurve2dImpl.h"

namespace {

constexpr double kPi = 3.141592653589793;

struct Sink : OdGeHatchDashTaker {
  size_t strokes = 0;
  double deviation = -1;
  OdGePoint2d origin;
  bool addStroke(const OdGePoint2d&, const OdGePoint2d&) override {
    ++strokes;
    return true;
  }
  void setOrigin(const OdGePoint2d& o) override { origin = o; }
  void setDeviation(double d) override { deviation = d; }
};

OdGeHatchPatternLine pattern(double angle, OdGeVector2d offset, std::initializer_list<double> dashes = {}) {
  OdGeHatchPatternLine l;
  l.angle = angle;
  l.offset = offset;
  l.dashes = OdArray<double>(dashes);
  return l;
}

std::vector<OdGePoint2d> points(const OdArray<OdGeHatchSegment>& s) {
  std::vector<OdGePoint2d> r;
  for (const auto& seg : s) r.push_back(seg.start);
  if (!s.isEmpty()) r.push_back(s.last().end);
  return r;
}

TEST(HatchBoundary, SemicircleSquareKeepsItsCornersByCount) {
  // 10 x 10 square whose closing edge is a semicircle (bulge 1), 16 per circle.
  OdGeHatchPolyline pl({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {0, 0, 0, 1}, true);
  std::vector<OdGeHatchLoop> loops{{{&pl}, 0x2 | 0x1}};
  OdArray<OdGeHatchSegment> segs;
  OdArray<int32_t> idx, flags;
  const double off[2] = {0, 0};
  sampleHatchBoundary(segs, idx, flags, loops, off, 0.0, 0, 16, false, false, false, false);
  const auto pts = points(segs);
  ASSERT_EQ(pts.size(), 11u);  // (0,0), (10,0), (10,10), then 8 arc points ending at (0,0)
  EXPECT_EQ(pts[1].x, 10.0);
  EXPECT_EQ(pts[1].y, 0.0);
  EXPECT_EQ(pts[2].x, 10.0);
  EXPECT_EQ(pts[2].y, 10.0);
  for (size_t i = 3; i < pts.size(); ++i) EXPECT_NEAR(pts[i].distanceTo(OdGePoint2d(0, 5)), 5.0, 1e-12);
  EXPECT_EQ(pts.back().x, 0.0);
  EXPECT_EQ(pts.back().y, 0.0);
  EXPECT_EQ(flags.size(), 1u);
  EXPECT_EQ(idx.size(), segs.size());
}

TEST(HatchBoundary, ArcsByCountAndByDeviation) {
  OdGeHatchCircArc circle({0, 0}, 1, 0, 2 * kPi);
  OdGeHatchCircArc quarter({0, 0}, 1, 0, kPi / 2);
  OdArray<OdGeHatchSegment> segs;
  OdArray<int32_t> idx, flags;
  const double off[2] = {0, 0};
  sampleHatchBoundary(segs, idx, flags, {{{&circle}, 1}}, off, 0.0, 0, 16, false, false, false, false);
  auto pts = points(segs);
  ASSERT_EQ(pts.size(), 16u);  // last = first, 15 chords
  for (size_t i = 0; i + 1 < pts.size(); ++i) EXPECT_NEAR(pts[i].distanceTo(pts[i + 1]), 2 * std::sin(kPi / 15), 1e-12);
  EXPECT_NEAR(pts.back().x, pts.front().x, 1e-15);
  EXPECT_NEAR(pts.back().y, pts.front().y, 1e-15);
  segs.clear();
  idx.clear();
  sampleHatchBoundary(segs, idx, flags, {{{&quarter}, 1}}, off, 0.0, 0, 16, false, false, false, false);
  EXPECT_EQ(points(segs).size(), 4u);
  // By deviation, a circular arc is sampled ten times finer unless coarse.
  for (bool coarse : {false, true}) {
    segs.clear();
    idx.clear();
    sampleHatchBoundary(segs, idx, flags, {{{&quarter}, 1}}, off, 0.1, 0, 0, coarse, false, false, false);
    const double dev = coarse ? 0.1 : 0.01;
    for (const auto& s : segs) {
      const OdGePoint2d mid((s.start.x + s.end.x) / 2, (s.start.y + s.end.y) / 2);
      EXPECT_LE(1 - mid.distanceTo(OdGePoint2d(0, 0)), dev + 1e-12);
    }
    const double half = std::acos(1 - dev);
    EXPECT_EQ(segs.size(), static_cast<unsigned>(std::ceil(kPi / 2 / (2 * half))));
  }
}

TEST(HatchBoundary, LoopsOfLinesDegenerateAndUnsupported) {
  OdGeHatchLine a({0, 0}, {4, 0}), b({4, 0}, {4, 3}), c({4, 3}, {0, 0});
  OdGeHatchLine z1({1, 1}, {1, 1}), z2({2, 2}, {2, 2});
  struct Other : OdGeHatchLoopCurve {
    Kind kind() const override { return kOther; }
    void getInterval(double& lo, double& hi) const override { lo = 0, hi = 1; }
    OdGePoint2d evalPoint(double) const override { return OdGePoint2d(); }
    void appendSamplePoints(double, double, double, std::vector<OdGePoint2d>&) const override {}
  } other;
  std::vector<OdGeHatchLoop> loops{{{&a, &b, &c}, 1}, {{&other}, 0}, {{&z1, &a, &z2}, 0}};
  OdArray<OdGeHatchSegment> segs;
  OdArray<int32_t> idx, flags;
  const double off[2] = {0, 0};
  sampleHatchBoundary(segs, idx, flags, loops, off, 0.0, 0, 16, false, false, false, false);
  EXPECT_EQ(segs.size(), 3u);  // the triangle only
  EXPECT_EQ(flags.size(), 3u);  // every loop has its flag entry
  for (int32_t i : idx) EXPECT_EQ(i, 0);
}

TEST(HatchBoundary, DensityEstimateAndCheck) {
  OdGeHatchPolyline sq({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {}, true);
  OdArray<OdGeHatchSegment> segs;
  OdArray<int32_t> idx, flags;
  const double off[2] = {0, 0};
  sampleHatchBoundary(segs, idx, flags, {{{&sq}, 3}}, off, 0.0, 0, 16, false, false, false, false);
  OdArray<OdGeHatchPatternLine> pats{pattern(0, {0, 1})};
  OdGePoint2d box[2] = {OdGePoint2d(1e20, 1e20), OdGePoint2d(-1e20, -1e20)};
  double dashes = 0;
  EXPECT_EQ(estimateHatchLines(pats, segs, idx, box, dashes), 5.0);
  bool dense = false;
  EXPECT_TRUE(checkHatchDensity(segs, idx, pats, 1, 5, false, dense));
  EXPECT_FALSE(dense);
  EXPECT_TRUE(checkHatchDensity(segs, idx, pats, 1, 4, false, dense));
  EXPECT_TRUE(dense);
  EXPECT_TRUE(checkHatchDensity(segs, idx, pats, 1, -1, false, dense));  // no limit
  EXPECT_FALSE(dense);
  EXPECT_FALSE(checkHatchDensity(OdArray<OdGeHatchSegment>(), idx, pats, 1, 5, false, dense));
  EXPECT_FALSE(checkHatchDensity(segs, idx, pats, 12, 4, false, dense));  // 11 loops or more: unusable
}

TEST(HatchBoundary, SolidFillToleranceAndOutputs) {
  OdArray<OdGeHatchSegment> segs{OdGeHatchSegment{{0, 0}, {200, 0}}, OdGeHatchSegment{{200, 100}, {0, 0}}};
  OdGePoint2d box[2] = {OdGePoint2d(1, 1), OdGePoint2d(0, 0)};  // empty
  double tol[2];
  solidFillTolerance(segs, 1e-12, box, tol);
  EXPECT_DOUBLE_EQ(tol[0], 1e-12 / 3);
  EXPECT_DOUBLE_EQ(tol[1], 1e-12 * 300);
}

TEST(HatchBoundary, SplineEdgeClosesALoopAndIsHatched) {
  // A half-disc: the diameter from (-1,0) to (1,0) and the upper unit half
  // circle as a rational quadratic spline of two spans.
  const double w = std::sqrt(0.5);
  const double kv[] = {0, 0, 0, 1, 1, 2, 2, 2};
  OdGeNurbCurve2dImpl arc(2, odGeKnots(8, kv, 1e-9), OdGePoint2dArray{{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}},
                          OdGeDoubleArray{1, w, 1, w, 1});
  OdGeHatchNurbCurve spline(arc);
  OdGeHatchLine diameter({-1, 0}, {1, 0});
  std::vector<OdGeHatchLoop> loops{{{&diameter, &spline}, 1}};
  OdArray<OdGeHatchSegment> segs;
  OdArray<int32_t> idx, flags;
  const double off[2] = {0, 0};
  sampleHatchBoundary(segs, idx, flags, loops, off, 0.001, 0, 0, false, true, false, false);
  ASSERT_GT(segs.size(), 4u);
  double area = 0;
  for (const auto& s : segs) area += (s.start.x * s.end.y - s.end.x * s.start.y) / 2;
  EXPECT_NEAR(area, 3.141592653589793 / 2, 0.01);
  EXPECT_EQ(segs.last().end.x, segs.first().start.x);
  EXPECT_EQ(segs.last().end.y, segs.first().start.y);
}

TEST(HatchBoundary, EllipseArcByCountAndDeviation) {
  OdGeHatchEllipArc e({0, 0}, OdGeVector2d(1, 0), OdGeVector2d(0, 1), 4, 1, 0, 2 * kPi);
  OdArray<OdGeHatchSegment> segs;
  OdArray<int32_t> idx, flags;
  const double off[2] = {0, 0};
  // By count: the full ellipse with 16 points, the last one closing it.
  sampleHatchBoundary(segs, idx, flags, {{{&e}, 1}}, off, 0.0, 0, 16, false, false, false, false);
  EXPECT_EQ(segs.size(), 15u);
  // By deviation (not made finer, unlike circular arcs): every chord midpoint
  // stays within the deviation of the ellipse.
  segs.clear();
  idx.clear();
  sampleHatchBoundary(segs, idx, flags, {{{&e}, 1}}, off, 0.01, 0, 0, false, false, false, false);
  double area = 0;
  for (const auto& s : segs) {
    area += (s.start.x * s.end.y - s.end.x * s.start.y) / 2;
    const OdGePoint2d m((s.start.x + s.end.x) / 2, (s.start.y + s.end.y) / 2);
    // Distance to the ellipse from inside, by the implicit function's gradient.
    const double f = m.x * m.x / 16 + m.y * m.y - 1;
    const double g = std::hypot(m.x / 8, 2 * m.y);
    EXPECT_LE(-f / g, 0.01 + 1e-9);
  }
  EXPECT_NEAR(area, 4 * kPi, 0.05);
}

std::vector<OdGeHatchLoop> squares(size_t n, std::vector<OdGeHatchPolyline>& store) {
  store.clear();
  store.reserve(n);
  std::vector<OdGeHatchLoop> loops;
  for (size_t i = 0; i < n; ++i) {
    const double o = static_cast<double>(i) * 20;
    store.push_back(OdGeHatchPolyline({{o, 0}, {o + 10, 0}, {o + 10, 10}, {o, 10}}, {}, true));
  }
  for (size_t i = 0; i < n; ++i) loops.push_back({{&store[i]}, 0x3});
  return loops;
}

TEST(HatchBoundary, EvaluateHatchPatternEndToEnd) {
  std::vector<OdGePoint2d> rect{{0, 0}, {200, 0}, {200, 100}, {0, 100}};
  OdGeHatchPolyline pl(rect, {}, true);
  std::vector<OdGeHatchLoop> loops{{{&pl}, 0x3}};
  OdArray<OdGeHatchPatternLine> pats{pattern(0, {0, 10}, {5, -5})};
  Sink sink;
  bool dense = false;
  OdArray<OdGeHatchSegment> segs;
  OdArray<int32_t> idx, flags;
  OdGePoint2d box[2];
  double tol[2];
  ASSERT_EQ(evaluateHatchPattern(loops, pats, 0, 0.0, 0.0, 1, 0, 10000, 0, 16, false, false, false, false, false,
                                 dense, &sink, segs, idx, flags, box, tol),
            eOk);
  EXPECT_FALSE(dense);
  EXPECT_DOUBLE_EQ(tol[1], 3e-11);
  EXPECT_EQ(sink.origin.x, 100.0);
  EXPECT_EQ(sink.origin.y, 50.0);
  EXPECT_EQ(segs.size(), 4u);
  // Lines y = -40 .. 40 relative to the centre (9 of them), each with 20 dashes of 5.
  EXPECT_EQ(sink.strokes, 9u * 20u);
  // Too dense under a small line limit.
  Sink s2;
  dense = false;
  EXPECT_EQ(evaluateHatchPattern(loops, pats, 0, 0.0, 0.0, 1, 0, 2, 0, 16, false, false, false, false, false, dense,
                                 &s2, segs, idx, flags, box, tol),
            eHatchTooDense);
  EXPECT_TRUE(dense);
  EXPECT_EQ(s2.strokes, 0u);
  // Loop and segment limits.
  dense = false;
  EXPECT_EQ(evaluateHatchPattern(loops, pats, 0, 0.0, 0.0, 3, 0, 10000, 4, 16, false, false, false, false, false, dense,
                                 &s2, segs, idx, flags, box, tol),
            eTooManyVertices);
  EXPECT_EQ(evaluateHatchPattern(loops, pats, 0, 0.0, 0.0, 1, 0, 10000, 3, 16, false, false, false, false, false, dense,
                                 &s2, segs, idx, flags, box, tol),
            eTooManyVertices);
  // An empty boundary draws nothing and is no error.
  Sink s3;
  EXPECT_EQ(evaluateHatchPattern({}, pats, 0, 0.0, 0.0, 0, 0, 10, 0, 16, false, false, false, false, false, dense, &s3,
                                 segs, idx, flags, box, tol),
            eOk);
  EXPECT_EQ(s3.strokes, 0u);
  // Many loops: 12 with too many lines is unusable, 10 merely too dense.
  std::vector<OdGeHatchPolyline> store;
  OdArray<OdGeHatchPatternLine> fine{pattern(0, {0, 0.1})};
  for (size_t n : {12u, 10u}) {
    auto many = squares(n, store);
    dense = false;
    const OdResult r = evaluateHatchPattern(many, fine, 0, 0.0, 0.0, static_cast<uint32_t>(n), 0, 10, 0, 16, false,
                                            false, false, false, false, dense, &s3, segs, idx, flags, box, tol);
    EXPECT_EQ(r, n == 12 ? eTooManyVertices : eHatchTooDense) << n;
  }
}

}  // namespace
