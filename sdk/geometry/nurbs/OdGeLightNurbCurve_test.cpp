#include "sdk/geometry/nurbs/internal/OdGeLightNurbCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <limits>
#include <vector>

#include "sdk/runtime/base/OdError.h"

namespace {

const double kBezierKnots[] = {0, 0, 0, 0, 1, 1, 1, 1};
const OdGePoint3d kBezierPts[] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 0), OdGePoint3d(3, 2, 0),
                                  OdGePoint3d(4, 0, 0)};

// Cubic Bézier by de Casteljau: an independent evaluation.
OdGePoint3d casteljau(const OdGePoint3d* p, double t) {
  OdGePoint3d q[4] = {p[0], p[1], p[2], p[3]};
  for (int r = 1; r < 4; ++r)
    for (int i = 0; i < 4 - r; ++i) q[i] = q[i] + (q[i + 1] - q[i]) * t;
  return q[0];
}

void expectNear(const OdGePoint3d& a, const OdGePoint3d& b, double eps = 1e-12) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

struct Owned : OdGeLightNurbCurve {
  Owned() { allocator = &g_geMallocAllocator; }
  ~Owned() { clear(); }
};

TEST(LightNurbCurve, BezierEvaluationWithDerivatives) {
  OdGeLightNurbCurve c;
  c.setView(kBezierKnots, 8, kBezierPts, 4, nullptr, 0);
  EXPECT_EQ(c.degree(), 3);
  OdGePoint3d out[2];
  c.evaluate(0.5, out, 2);
  expectNear(out[0], OdGePoint3d(2, 1.5, 0));
  expectNear(out[1], OdGePoint3d(4.5, 0, 0));
  for (double t : {0.0, 0.1, 0.37, 0.9, 1.0}) expectNear(c.evalPoint(t), casteljau(kBezierPts, t));
  // Orders above the degree are not computed: zero.
  OdGePoint3d many[6];
  c.evaluate(0.3, many, 6);
  expectNear(many[3], OdGePoint3d(6 * (4 - 3 * 3 + 3 * 1 - 0), 6 * (0 - 3 * 2 + 3 * 2 - 0), 0));
  expectNear(many[4], OdGePoint3d(0, 0, 0));
  expectNear(many[5], OdGePoint3d(0, 0, 0));
}

TEST(LightNurbCurve, RationalQuarterCircleAndDerivativeByDifferences) {
  const double knots[] = {0, 0, 0, 1, 1, 1};
  const OdGePoint3d pts[] = {OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 0)};
  const double s = std::sqrt(0.5);
  const double w[] = {1, s, 1};
  OdGeLightNurbCurve c;
  c.setView(knots, 6, pts, 3, w, 3);
  const OdGePoint3d mid = c.evalPoint(0.5);
  expectNear(mid, OdGePoint3d(s, s, 0));
  for (double t : {0.1, 0.4, 0.8}) {
    OdGePoint3d d[2];
    c.evaluate(t, d, 2);
    EXPECT_NEAR(d[0].asVector().length(), 1.0, 1e-12);
    const double h = 1e-6;
    const OdGeVector3d fd = (c.evalPoint(t + h) - c.evalPoint(t - h)) / (2 * h);
    EXPECT_NEAR(d[1].x, fd.x, 1e-7);
    EXPECT_NEAR(d[1].y, fd.y, 1e-7);
    // The derivative of a circle is tangent.
    EXPECT_NEAR(d[1].asVector().dotProduct(d[0].asVector()), 0.0, 1e-12);
  }
}

TEST(LightNurbCurve, SplitBezierAtHalf) {
  OdGeLightNurbCurve c;
  c.setView(kBezierKnots, 8, kBezierPts, 4, nullptr, 0);
  Owned left, right;
  c.split(0.5, left, right);
  ASSERT_EQ(left.pointCount, 4);
  ASSERT_EQ(right.pointCount, 4);
  const OdGePoint3d l[] = {OdGePoint3d(0, 0, 0), OdGePoint3d(0.5, 1, 0), OdGePoint3d(1.25, 1.5, 0),
                           OdGePoint3d(2, 1.5, 0)};
  const OdGePoint3d r[] = {OdGePoint3d(2, 1.5, 0), OdGePoint3d(2.75, 1.5, 0), OdGePoint3d(3.5, 1, 0),
                           OdGePoint3d(4, 0, 0)};
  for (int i = 0; i < 4; ++i) {
    expectNear(left.points[i], l[i]);
    expectNear(right.points[i], r[i]);
  }
  const double lk[] = {0, 0, 0, 0, 0.5, 0.5, 0.5, 0.5};
  const double rk[] = {0.5, 0.5, 0.5, 0.5, 1, 1, 1, 1};
  ASSERT_EQ(left.knotCount, 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(left.knots[i], lk[i]);
    EXPECT_EQ(right.knots[i], rk[i]);
  }
  // Near the ends: one side empty, the other a full copy.
  c.split(1e-11, left, right);
  EXPECT_TRUE(left.isEmpty());
  EXPECT_EQ(right.pointCount, 4);
  c.split(1.0 - 1e-11, left, right);
  EXPECT_TRUE(right.isEmpty());
  EXPECT_EQ(left.pointCount, 4);
}

TEST(LightNurbCurve, SplitAtExistingKnotsKeepsTheCurve) {
  // A cubic with a simple interior knot at 1 and a triple one at 2.
  const double knots[] = {0, 0, 0, 0, 1, 2, 2, 2, 3, 3, 3, 3};
  std::vector<OdGePoint3d> pts;
  for (int i = 0; i < 8; ++i) pts.push_back(OdGePoint3d(i, (i * 7) % 5, i % 3));
  OdGeLightNurbCurve c;
  c.setView(knots, 12, pts.data(), 8, nullptr, 0);
  Owned left, right;
  c.split(1.0, left, right);
  // The simple knot is inserted twice more: 8 + 2 points, one shared.
  EXPECT_EQ(left.pointCount + right.pointCount, 8 + 2 + 1);
  expectNear(left.points[left.pointCount - 1], right.points[0]);
  for (double t : {0.2, 0.7, 1.0}) expectNear(left.evalPoint(t), c.evalPoint(t), 1e-11);
  for (double t : {1.0, 1.5, 2.5, 3.0}) expectNear(right.evalPoint(t), c.evalPoint(t), 1e-11);
  // At the triple knot nothing is inserted: the halves share control point 4.
  c.split(2.0, left, right);
  EXPECT_EQ(left.pointCount + right.pointCount, 8 + 1);
  expectNear(left.points[left.pointCount - 1], pts[4]);
  expectNear(right.points[0], pts[4]);
}

TEST(LightNurbCurve, TrimClampsAndChecksRanges) {
  OdGeLightNurbCurve c;
  c.setView(kBezierKnots, 8, kBezierPts, 4, nullptr, 0);
  Owned out;
  const double range[2] = {0.25, 0.75};
  ASSERT_TRUE(c.trim(range, out, false));
  expectNear(out.points[0], OdGePoint3d(0.90625, 1.125, 0));
  expectNear(out.points[out.pointCount - 1], OdGePoint3d(3.09375, 1.125, 0));
  for (double t : {0.3, 0.5, 0.7}) expectNear(out.evalPoint(t), casteljau(kBezierPts, t));
  out.clear();
  // Whole clamped range: a view with share, a copy without.
  const double whole[2] = {0.0, 1.0};
  ASSERT_TRUE(c.trim(whole, out, true));
  EXPECT_EQ(out.allocator, nullptr);
  EXPECT_EQ(out.points, c.points);
  Owned copy;
  ASSERT_TRUE(c.trim(whole, copy, false));
  EXPECT_NE(copy.points, c.points);
  EXPECT_EQ(copy.pointCount, 4);
  // Too short, outside, or NaN: false.
  Owned none;
  const double tiny[2] = {0.5, 0.5 + 1e-12};
  const double outside[2] = {2.0, 3.0};
  const double nan[2] = {std::numeric_limits<double>::quiet_NaN(), 0.5};
  EXPECT_FALSE(c.trim(tiny, none, false));
  EXPECT_FALSE(c.trim(outside, none, false));
  EXPECT_FALSE(c.trim(nan, none, false));
  EXPECT_TRUE(none.isEmpty());
}

TEST(LightNurbCurve, TrimOfUnclampedKnotsGivesClampedCurve) {
  // Uniform cubic: knots 0..7, range [3, 4].
  const double knots[] = {0, 1, 2, 3, 4, 5, 6, 7};
  OdGeLightNurbCurve c;
  c.setView(knots, 8, kBezierPts, 4, nullptr, 0);
  Owned out;
  const double whole[2] = {3.0, 4.0};
  ASSERT_TRUE(c.trim(whole, out, true));
  ASSERT_EQ(out.pointCount, 4);
  EXPECT_NE(out.allocator, nullptr);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(out.knots[i], 3.0);
    EXPECT_EQ(out.knots[4 + i], 4.0);
  }
  for (double t : {3.0, 3.25, 3.5, 4.0}) expectNear(out.evalPoint(t), c.evalPoint(t), 1e-12);
  // The uniform B-spline starts at (P0 + 4P1 + P2)/6.
  expectNear(out.points[0], OdGePoint3d((0 + 4 * 1 + 3) / 6.0, (0 + 8 + 2) / 6.0, 0));
}

TEST(LightNurbCurve, RefusesBadData) {
  const double k[] = {0, 0, 0, 0, 1, 1, 1, 1, 1};
  const double nanKnots[] = {0, 0, 0, 0, std::numeric_limits<double>::quiet_NaN(), 1, 1, 1};
  const double downKnots[] = {0, 0, 0, 0.5, 0.2, 1, 1, 1};
  const double flat[] = {1, 1, 1, 1, 1, 1, 1, 1};
  const double zeroW[] = {1, 0, 1, 1};
  struct Case {
    const double* knots;
    int nk;
    int np;
    const double* w;
    int nw;
  } cases[] = {
      {k, 9, 4, nullptr, 0},           // inconsistent knot count: degree 4 with 4 points
      {k, 5, 4, nullptr, 0},           // degree 0
      {nanKnots, 8, 4, nullptr, 0},    // NaN knot
      {downKnots, 8, 4, nullptr, 0},   // decreasing knots
      {flat, 8, 4, nullptr, 0},        // empty range
      {kBezierKnots, 8, 4, zeroW, 4},  // zero weight
      {kBezierKnots, 8, 4, zeroW, 3},  // weight count
      {kBezierKnots, 8, -4, nullptr, 0},
  };
  for (const Case& cs : cases) {
    OdGeLightNurbCurve v;
    try {
      v.setView(cs.knots, cs.nk, kBezierPts, cs.np, cs.w, cs.nw);
      ADD_FAILURE() << cs.nk;
    } catch (const OdError& e) {
      EXPECT_EQ(e.code(), eInvalidInput);
    }
    EXPECT_TRUE(v.isEmpty());
    Owned o;
    EXPECT_THROW(o.setData(cs.knots, cs.nk, kBezierPts, cs.np, cs.w, cs.nw), OdError);
  }
  // Degree 32 (33 + 33 knots, 33 points) is accepted; degree 33 is not.
  for (int deg : {32, 33}) {
    std::vector<double> kn(2 * (deg + 1), 0.0);
    for (int i = deg + 1; i < 2 * (deg + 1); ++i) kn[i] = 1.0;
    std::vector<OdGePoint3d> cp(deg + 1);
    OdGeLightNurbCurve v;
    if (deg == 32) {
      EXPECT_NO_THROW(v.setView(kn.data(), 2 * (deg + 1), cp.data(), deg + 1, nullptr, 0));
      EXPECT_EQ(v.degree(), 32);
    } else {
      EXPECT_THROW(v.setView(kn.data(), 2 * (deg + 1), cp.data(), deg + 1, nullptr, 0), OdError);
    }
  }
}

TEST(LightNurbCurve, SetDataNeedsAnAllocatorAndSplitReportsBrokenKnots) {
  OdGeLightNurbCurve v;
  try {
    v.setData(kBezierKnots, 8, kBezierPts, 4, nullptr, 0);
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidInput);
    EXPECT_TRUE(e.description() == OdString("Allocator must be set for OdGeLightNurbCurve"));
  }
  // A quadratic whose interior knot has multiplicity 3 (> degree): the curve
  // breaks there and cannot be split at it.
  const double k[] = {0, 0, 0, 1, 1, 1, 2, 2, 2};
  const OdGePoint3d p[] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(2, 0, 0),
                           OdGePoint3d(3, 0, 0), OdGePoint3d(4, 1, 0), OdGePoint3d(5, 0, 0)};
  OdGeLightNurbCurve c;
  c.setView(k, 9, p, 6, nullptr, 0);
  Owned left, right;
  EXPECT_FALSE(c.splitInternal(1.0, left, right));
  try {
    c.split(1.0, left, right);
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eGeneralModelingFailure);
    EXPECT_TRUE(e.description() == OdString("Failed to split NURBS curve at internal param: deg=2 #points=6 with "
                                            "param=1 in [0 2]"));
  }
  // Owned data through the stack arena.
  OdGeStackAllocator arena;
  OdGeLightNurbCurve a;
  a.allocator = &arena;
  a.setData(kBezierKnots, 8, kBezierPts, 4, nullptr, 0);
  expectNear(a.evalPoint(0.5), OdGePoint3d(2, 1.5, 0));
  OdGeExtents3d box;
  a.controlExtents(box);
  expectNear(box.minPoint(), OdGePoint3d(0, 0, 0));
  expectNear(box.maxPoint(), OdGePoint3d(4, 2, 0));
  a.clear();
}

TEST(LightNurbCurve, BufferAdoption) {
  double* block = static_cast<double*>(g_geArrayBufferAllocator.alloc(80));
  for (int i = 0; i < 10; ++i) block[i] = i * 1.5;
  OdArray<double> arr;
  odGeAdoptDoubleBuffer(arr, block, 7);
  // The block itself is the buffer: capacity 80 / 8 elements, length 7.
  EXPECT_EQ(arr.getPtr(), block);
  ASSERT_EQ(arr.size(), 7u);
  EXPECT_EQ(arr.capacity(), 10u);
  EXPECT_EQ(arr[6], 9.0);
  // Growing within the capacity stays in the block.
  arr.push_back(42.0);
  EXPECT_EQ(arr.getPtr(), block);
  odGeAdoptDoubleBuffer(arr, nullptr, 0);  // releases the block
  EXPECT_TRUE(arr.isEmpty());
  OdGePoint3d* pts = static_cast<OdGePoint3d*>(g_geArrayBufferAllocator.alloc(50));
  pts[0] = OdGePoint3d(1, 2, 3);
  pts[1] = OdGePoint3d(4, 5, 6);
  OdArray<OdGePoint3d> parr;
  odGeAdoptPointBuffer(parr, pts, 2);
  EXPECT_EQ(parr.getPtr(), pts);
  EXPECT_EQ(parr.capacity(), 2u);
  ASSERT_EQ(parr.size(), 2u);
  expectNear(parr[1], OdGePoint3d(4, 5, 6));
  // More elements than the block holds: refused, the block released.
  OdArray<OdGePoint3d> bad;
  EXPECT_THROW(odGeAdoptPointBuffer(bad, g_geArrayBufferAllocator.alloc(48), 3), OdError);
  EXPECT_TRUE(bad.isEmpty());
}

}  // namespace
