#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sdk/geometry/entities/curves2d/OdGeCircArc2d.h"
#include "sdk/geometry/entities/curves2d/OdGeEllipArc2d.h"
#include "sdk/geometry/hatch/OdGeHatchBoundary.h"
#include "sdk/geometry/entities/curves2d/OdGeLine2d.h"
#include "sdk/geometry/entities/curves2d/OdGeLineSeg2d.h"
#include "sdk/geometry/entities/curves2d/OdGeNurbCurve2d.h"
#include "sdk/geometry/entities/curves2d/OdGePolyline2d.h"
#include "sdk/geometry/entities/curves2d/internal/OdGePolyline2dImpl.h"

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

// A 2d curve holding a segment chain (vertices with bulges), the form a
// hatch entity's polyline loop takes.
struct ChainCurve : OdGeCurve2d {
  ChainCurve(const OdGePoint2dArray& v, const OdGeDoubleArray& b, bool closed) {
    setImpl(new OdGeSegmentChain2dImpl(v, b, closed));
  }
};

template <class... C>
OdGeHatchLoop loopOf(int32_t flags, C*... curves) {
  OdGeHatchLoop l;
  (l.curves.append(static_cast<OdGeCurve2d*>(curves)), ...);
  l.flags = flags;
  return l;
}

const double kNoOffset[2] = {0, 0};

TEST(HatchBoundary, SemicircleSquareKeepsItsCornersByCount) {
  // 10 x 10 square whose closing edge is a semicircle (bulge 1), 16 per circle.
  ChainCurve pl({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {0, 0, 0, 1}, true);
  OdArray<OdGeHatchSegment> segs;
  OdArray<int32_t> idx, flags;
  sampleHatchBoundary(segs, idx, flags, {loopOf(0x2 | 0x1, &pl)}, kNoOffset, 0.0, 0, 16, false, false, false, false);
  const auto pts = points(segs);
  // (0,0), (10,0), (10,10), then the half circle about (0,5) in
  // max(2, floor(16 * pi / 2pi)) = 8 points ending at (0,0).
  ASSERT_EQ(pts.size(), 11u);
  EXPECT_EQ(pts[1].x, 10.0);
  EXPECT_EQ(pts[1].y, 0.0);
  EXPECT_EQ(pts[2].x, 10.0);
  EXPECT_EQ(pts[2].y, 10.0);
  for (size_t i = 3; i < pts.size(); ++i) EXPECT_NEAR(pts[i].distanceTo(OdGePoint2d(0, 5)), 5.0, 1e-12);
  // 7 equal chords over the half turn.
  for (size_t i = 3; i + 1 < pts.size(); ++i)
    EXPECT_NEAR(pts[i].distanceTo(pts[i + 1]), 10 * std::sin(kPi / 14), 1e-12);
  EXPECT_NEAR(pts[6].x, -5 * std::sin(3 * kPi / 7), 1e-12);  // counter-clockwise: through x < 0
  EXPECT_EQ(pts.back().x, 0.0);
  EXPECT_EQ(pts.back().y, 0.0);
  EXPECT_EQ(flags.size(), 1u);
  EXPECT_EQ(idx.size(), segs.size());
  // The offset moves a polyline loop's points.
  segs.clear();
  idx.clear();
  const double off[2] = {100, -50};
  sampleHatchBoundary(segs, idx, flags, {loopOf(0x2, &pl)}, off, 0.0, 0, 16, false, false, false, false);
  ASSERT_EQ(points(segs).size(), 11u);
  EXPECT_EQ(points(segs)[2].x, 110.0);
  EXPECT_EQ(points(segs)[2].y, -40.0);
}

TEST(HatchBoundary, PolylineLoopByDeviationUsesTheChainSampler) {
  // The same outline by deviation 0.1 (ten times finer unless coarse): every
  // chord of the half circle stays within the deviation of it.
  ChainCurve pl({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {0, 0, 0, 1}, true);
  for (bool coarse : {false, true}) {
    OdArray<OdGeHatchSegment> segs;
    OdArray<int32_t> idx, flags;
    sampleHatchBoundary(segs, idx, flags, {loopOf(0x2, &pl)}, kNoOffset, 0.1, 0, 16, coarse, false, false, false);
    const double dev = coarse ? 0.1 : 0.01;
    double area = 0;
    size_t arcChords = 0;
    for (const auto& s : segs) {
      area += (s.start.x * s.end.y - s.end.x * s.start.y) / 2;
      if (s.start.x <= 1e-9 && s.end.x <= 1e-9 && !(s.start.x >= -1e-9 && s.end.x >= -1e-9)) {
        ++arcChords;
        const OdGePoint2d m((s.start.x + s.end.x) / 2, (s.start.y + s.end.y) / 2);
        EXPECT_LE(5 - m.distanceTo(OdGePoint2d(0, 5)), dev + 1e-12);
      }
    }
    // Chords of at most 2 acos(1 - dev / 5) each over the half turn.
    EXPECT_GE(arcChords, static_cast<size_t>(std::ceil(kPi / (2 * std::acos(1 - dev / 5)))));
    // Square plus a half disc of radius 5, less what the chords cut off.
    EXPECT_NEAR(area, 100 + 12.5 * kPi, 5 * dev * kPi + 1e-9);
    EXPECT_LT(area, 100 + 12.5 * kPi);
  }
}

TEST(HatchBoundary, ArcsByCountAndByDeviation) {
  OdGeCircArc2d circle(OdGePoint2d(0, 0), 1);
  OdGeCircArc2d quarter(OdGePoint2d(0, 0), 1, 0, kPi / 2);
  OdArray<OdGeHatchSegment> segs;
  OdArray<int32_t> idx, flags;
  sampleHatchBoundary(segs, idx, flags, {loopOf(1, &circle)}, kNoOffset, 0.0, 0, 16, false, false, false, false);
  auto pts = points(segs);
  ASSERT_EQ(pts.size(), 16u);  // last = first, 15 chords
  for (size_t i = 0; i + 1 < pts.size(); ++i) EXPECT_NEAR(pts[i].distanceTo(pts[i + 1]), 2 * std::sin(kPi / 15), 1e-12);
  EXPECT_NEAR(pts.back().x, pts.front().x, 1e-15);
  EXPECT_NEAR(pts.back().y, pts.front().y, 1e-15);
  segs.clear();
  idx.clear();
  sampleHatchBoundary(segs, idx, flags, {loopOf(1, &quarter)}, kNoOffset, 0.0, 0, 16, false, false, false, false);
  pts = points(segs);
  ASSERT_EQ(pts.size(), 4u);  // max(2, floor(16 * (pi/2) / 2pi))
  EXPECT_NEAR(pts[1].x, std::cos(kPi / 6), 1e-15);
  EXPECT_NEAR(pts[1].y, 0.5, 1e-15);
  EXPECT_EQ(pts[3].x, quarter.evalPoint(kPi / 2).x);
  // By deviation, a circular arc is sampled ten times finer unless coarse; an
  // elliptical arc keeps the deviation. The arcs' own samplers step by at
  // most min(pi/4, 2 acos(1 - d/r)): a quarter of the unit circle gets
  // ceil((pi/2) / 0.2833) = 6 chords for d = 0.01 and ceil(2) = 2 for d = 0.1
  // (step capped at pi/4); the ellipse sampler takes floor(sweep / step) + 1,
  // 3 chords for the same quarter with d = 0.1.
  OdGeEllipArc2d quarterEllipse(OdGePoint2d(0, 0), OdGeVector2d(1, 0), OdGeVector2d(0, 1), 1, 1, 0, kPi / 2);
  struct Case {
    const OdGeCurve2d* curve;
    bool coarse;
    double dev;
    unsigned chords;
  } cases[] = {{&quarter, false, 0.01, 6}, {&quarter, true, 0.1, 2}, {&quarterEllipse, false, 0.1, 3}};
  for (const Case& c : cases) {
    segs.clear();
    idx.clear();
    sampleHatchBoundary(segs, idx, flags, {loopOf(1, const_cast<OdGeCurve2d*>(c.curve))}, kNoOffset, 0.1, 0, 0,
                        c.coarse, false, false, false);
    for (const auto& s : segs) {
      const OdGePoint2d mid((s.start.x + s.end.x) / 2, (s.start.y + s.end.y) / 2);
      EXPECT_LE(1 - mid.distanceTo(OdGePoint2d(0, 0)), c.dev + 1e-12);
    }
    EXPECT_EQ(segs.size(), c.chords);
  }
}

TEST(HatchBoundary, LoopsOfLinesDegenerateAndUnsupported) {
  OdGeLineSeg2d a(OdGePoint2d(0, 0), OdGePoint2d(4, 0)), b(OdGePoint2d(4, 0), OdGePoint2d(4, 3)),
      c(OdGePoint2d(4, 3), OdGePoint2d(0, 0));
  OdGeLineSeg2d z1(OdGePoint2d(1, 1), OdGePoint2d(1, 1)), z2(OdGePoint2d(2, 2), OdGePoint2d(2, 2));
  OdGeLine2d other(OdGePoint2d(0, 0), OdGeVector2d(1, 1));         // unbounded: no hatch edge kind
  OdGePolyline2d stray(OdGePoint2dArray{{0, 0}, {1, 0}, {1, 1}});  // a polyline outside a polyline loop
  std::vector<OdGeHatchLoop> loops{loopOf(1, &a, &b, &c), loopOf(0, &other, &stray), loopOf(0, &z1, &a, &z2)};
  loops.push_back(loopOf(0));
  loops.back().curves.append(nullptr);
  OdArray<OdGeHatchSegment> segs;
  OdArray<int32_t> idx, flags;
  sampleHatchBoundary(segs, idx, flags, loops, kNoOffset, 0.0, 0, 16, false, false, false, false);
  ASSERT_EQ(segs.size(), 3u);  // the triangle only
  EXPECT_EQ(segs[1].start.x, 4.0);
  EXPECT_EQ(segs[1].end.y, 3.0);
  EXPECT_EQ(flags.size(), 4u);  // every loop has its flag entry
  for (int32_t i : idx) EXPECT_EQ(i, 0);
}

TEST(HatchBoundary, DensityEstimateAndCheck) {
  OdGePolyline2d sq(OdGePoint2dArray{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  OdArray<OdGeHatchSegment> segs;
  OdArray<int32_t> idx, flags;
  sampleHatchBoundary(segs, idx, flags, {loopOf(3, &sq)}, kNoOffset, 0.0, 0, 16, false, false, false, false);
  ASSERT_EQ(segs.size(), 4u);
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

// The upper unit half circle from (1,0) to (-1,0) as a rational quadratic
// spline of two spans.
OdGeNurbCurve2d halfCircleSpline() {
  const double w = std::sqrt(0.5);
  const double kv[] = {0, 0, 0, 1, 1, 2, 2, 2};
  return OdGeNurbCurve2d(2, odGeKnots(8, kv, 1e-9), OdGePoint2dArray{{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}},
                         OdGeDoubleArray{1, w, 1, w, 1});
}

TEST(HatchBoundary, SplineEdgeClosesALoopAndIsHatched) {
  // A half-disc: the diameter and the spline half circle.
  OdGeNurbCurve2d spline = halfCircleSpline();
  OdGeLineSeg2d diameter(OdGePoint2d(-1, 0), OdGePoint2d(1, 0));
  OdArray<OdGeHatchSegment> segs;
  OdArray<int32_t> idx, flags;
  sampleHatchBoundary(segs, idx, flags, {loopOf(1, &diameter, &spline)}, kNoOffset, 0.001, 0, 0, false, true, false,
                      false);
  ASSERT_GT(segs.size(), 4u);
  double area = 0;
  for (const auto& s : segs) {
    area += (s.start.x * s.end.y - s.end.x * s.start.y) / 2;
    if (s.start.y > 0 || s.end.y > 0) {
      EXPECT_NEAR(s.start.distanceTo(OdGePoint2d(0, 0)), 1.0, 1e-12);
    }
  }
  EXPECT_NEAR(area, kPi / 2, 0.01);
  EXPECT_LT(area, kPi / 2);
  EXPECT_EQ(segs.last().end.x, segs.first().start.x);
  EXPECT_EQ(segs.last().end.y, segs.first().start.y);
  // By count, a spline is still sampled by the deviation.
  OdArray<OdGeHatchSegment> byCount;
  idx.clear();
  sampleHatchBoundary(byCount, idx, flags, {loopOf(1, &diameter, &spline)}, kNoOffset, 0.0, 0, 16, false, true, false,
                      false);
  EXPECT_GT(byCount.size(), 8u);
}

TEST(HatchBoundary, SingleClosedSplineReplacesItsLoop) {
  // A closed spline (the unit circle as four rational quadratic spans) in a
  // loop with a stray line: with single closed spline set only the circle
  // stays; otherwise the line's two points come first.
  const double w = std::sqrt(0.5);
  const double kv[] = {0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4};
  OdGeNurbCurve2d circle(2, odGeKnots(12, kv, 1e-9),
                         OdGePoint2dArray{{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}},
                         OdGeDoubleArray{1, w, 1, w, 1, w, 1, w, 1});
  OdGeLineSeg2d stray(OdGePoint2d(5, 5), OdGePoint2d(6, 5));
  for (bool single : {true, false}) {
    OdArray<OdGeHatchSegment> segs;
    OdArray<int32_t> idx, flags;
    sampleHatchBoundary(segs, idx, flags, {loopOf(1, &stray, &circle)}, kNoOffset, 0.01, 0, 0, false, false, false,
                        single);
    ASSERT_FALSE(segs.isEmpty());
    bool farPoint = false;
    for (const auto& s : segs) farPoint = farPoint || s.start.x > 2 || s.end.x > 2;
    EXPECT_EQ(farPoint, !single);
    if (single) {
      double area = 0;
      for (const auto& s : segs) area += (s.start.x * s.end.y - s.end.x * s.start.y) / 2;
      EXPECT_NEAR(area, kPi, 0.05);
    }
  }
}

TEST(HatchBoundary, EllipseArcByCountAndDeviation) {
  OdGeEllipArc2d e(OdGePoint2d(0, 0), OdGeVector2d(1, 0), OdGeVector2d(0, 1), 4, 1);
  OdArray<OdGeHatchSegment> segs;
  OdArray<int32_t> idx, flags;
  // By count: the full ellipse with 16 points, the last one closing it. The
  // polygon is the image of the regular 15-gon: area 4 * 15/2 * sin(2pi/15).
  sampleHatchBoundary(segs, idx, flags, {loopOf(1, &e)}, kNoOffset, 0.0, 0, 16, false, false, false, false);
  ASSERT_EQ(segs.size(), 15u);
  double area = 0;
  for (const auto& s : segs) area += (s.start.x * s.end.y - s.end.x * s.start.y) / 2;
  EXPECT_NEAR(area, 4 * 7.5 * std::sin(2 * kPi / 15), 1e-12);
  // By deviation 0.01 (not made finer, unlike circular arcs): the sampler
  // steps by 2 acos(1 - 0.01 / 4) = 0.14145 in the parameter, floor(2pi /
  // 0.14145) + 1 = 45 chords, the image of the regular 45-gon.
  segs.clear();
  idx.clear();
  sampleHatchBoundary(segs, idx, flags, {loopOf(1, &e)}, kNoOffset, 0.01, 0, 0, false, false, false, false);
  ASSERT_EQ(segs.size(), 45u);
  area = 0;
  for (const auto& s : segs) {
    area += (s.start.x * s.end.y - s.end.x * s.start.y) / 2;
    // The chord's midpoint lies within the deviation of the ellipse point at
    // the middle parameter.
    const double t0 = std::atan2(s.start.y, s.start.x / 4);
    double t1 = std::atan2(s.end.y, s.end.x / 4);
    if (t1 < t0 - 1e-9) t1 += 2 * kPi;
    const double tm = (t0 + t1) / 2;
    const OdGePoint2d m((s.start.x + s.end.x) / 2, (s.start.y + s.end.y) / 2);
    EXPECT_LE(m.distanceTo(OdGePoint2d(4 * std::cos(tm), std::sin(tm))), 0.01 + 1e-12);
  }
  EXPECT_NEAR(area, 4 * 22.5 * std::sin(2 * kPi / 45), 1e-9);
}

std::vector<OdGeHatchLoop> squares(size_t n, std::vector<OdGePolyline2d>& store) {
  store.clear();
  store.reserve(n);
  std::vector<OdGeHatchLoop> loops;
  for (size_t i = 0; i < n; ++i) {
    const double o = static_cast<double>(i) * 20;
    store.push_back(OdGePolyline2d(OdGePoint2dArray{{o, 0}, {o + 10, 0}, {o + 10, 10}, {o, 10}, {o, 0}}));
  }
  for (size_t i = 0; i < n; ++i) loops.push_back(loopOf(0x3, &store[i]));
  return loops;
}

TEST(HatchBoundary, EvaluateHatchPatternEndToEnd) {
  OdGePolyline2d pl(OdGePoint2dArray{{0, 0}, {200, 0}, {200, 100}, {0, 100}, {0, 0}});
  std::vector<OdGeHatchLoop> loops{loopOf(0x3, &pl)};
  OdArray<OdGeHatchPatternLine> pats{pattern(0, {0, 10}, {5, -5})};
  Sink sink;
  bool dense = false;
  OdArray<OdGeHatchSegment> segs;
  OdArray<int32_t> idx, flags;
  OdGePoint2d box[2];
  double tol[2];
  ASSERT_EQ(evaluateHatchPattern(loops, pats, 0, 0.0, 0.0, 1, 0, 10000, 0, 16, false, false, false, false, false, dense,
                                 &sink, segs, idx, flags, box, tol),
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
  std::vector<OdGePolyline2d> store;
  OdArray<OdGeHatchPatternLine> fine{pattern(0, {0, 0.1})};
  for (size_t n : {12u, 10u}) {
    auto many = squares(n, store);
    dense = false;
    const OdResult r = evaluateHatchPattern(many, fine, 0, 0.0, 0.0, static_cast<uint32_t>(n), 0, 10, 0, 16, false,
                                            false, false, false, false, dense, &s3, segs, idx, flags, box, tol);
    EXPECT_EQ(r, n == 12 ? eTooManyVertices : eHatchTooDense) << n;
  }
}

TEST(HatchBoundary, PublicLineSegmentsAtTheBoundary) {
  // The entries over public line segments give the same boundary and the
  // same pieces as the plain form.
  OdGePolyline2d pl(OdGePoint2dArray{{0, 0}, {200, 0}, {200, 100}, {0, 100}, {0, 0}});
  std::vector<OdGeHatchLoop> loops{loopOf(0x3, &pl)};
  OdArray<OdGeLineSeg2d> lineSegs;
  OdArray<int32_t> idx, flags;
  sampleHatchBoundary(lineSegs, idx, flags, loops, kNoOffset, 0.0, 0, 16, false, false, false, false);
  ASSERT_EQ(lineSegs.size(), 4u);
  EXPECT_EQ(lineSegs[1].startPoint().x, 200.0);
  EXPECT_EQ(lineSegs[1].endPoint().y, 100.0);
  OdArray<OdGeHatchPatternLine> pats{pattern(0, {0, 10}, {5, -5})};
  Sink sink;
  bool dense = false;
  OdGePoint2d box[2];
  double tol[2];
  OdArray<OdGeLineSeg2d> outSegs;
  ASSERT_EQ(evaluateHatchPattern(loops, pats, 0, 0.0, 0.0, 1, 0, 10000, 0, 16, false, false, false, false, false, dense,
                                 &sink, outSegs, idx, flags, box, tol),
            eOk);
  EXPECT_EQ(outSegs.size(), 4u);
  EXPECT_EQ(sink.strokes, 9u * 20u);
  // Pattern lines over the unit square given as line segments.
  OdArray<OdGeLineSeg2d> square{
      OdGeLineSeg2d(OdGePoint2d(0, 0), OdGePoint2d(1, 0)), OdGeLineSeg2d(OdGePoint2d(1, 0), OdGePoint2d(1, 1)),
      OdGeLineSeg2d(OdGePoint2d(1, 1), OdGePoint2d(0, 1)), OdGeLineSeg2d(OdGePoint2d(0, 1), OdGePoint2d(0, 0))};
  OdArray<int32_t> ids{0, 0, 0, 0}, loopFlags{1};
  Sink lines;
  OdGeHatchPatternLine third = pattern(0, {0, 0.3});
  third.basePoint = OdGePoint2d(0, 0.1);
  EXPECT_EQ(generatePatternLines(OdArray<OdGeHatchPatternLine>{third}, square, ids, loopFlags,
                                 OdGeTolerance(1e-12 / 3, 1e-12), 0, -1, &lines, false, false),
            eOk);
  EXPECT_EQ(lines.strokes, 3u);  // y = 0.1, 0.4, 0.7
  // The clipper: vertical lines x = 0, 0.25 .. 1 each from y 0 to 1.
  OdGeEqualStepHatchStrokes strokes(0.0, 0.25);
  OdArray<OdGeLineSeg2d> pieces;
  const double tols[2] = {1e-12 / 3, 1e-12};
  ASSERT_TRUE(hatchSweep(square, ids, loopFlags, &strokes, 0, false, pieces, tols, nullptr, nullptr, 0, false));
  ASSERT_EQ(pieces.size(), 5u);
  for (unsigned i = 0; i < 5; ++i) {
    EXPECT_NEAR(pieces[i].startPoint().x, 0.25 * i, 1e-15);
    EXPECT_NEAR(pieces[i].startPoint().y, 0.0, 1e-15);
    EXPECT_NEAR(pieces[i].endPoint().x, 0.25 * i, 1e-15);
    EXPECT_NEAR(pieces[i].endPoint().y, 1.0, 1e-15);
  }
}

}  // namespace
