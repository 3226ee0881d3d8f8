// Cutting and splitting light NURBS curves: pieces inside the knot range, on
// and across knots, and beyond it, checked against the kernel's evaluation of
// the untrimmed curve and against closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/nurbs/internal/OdGeLightNurbCurve.h"
#include "sdk/geometry/entities/curves3d/OdGeNurbCurve3d.h"
#include "sdk/geometry/nurbs/internal/OdGeNurbKernels.h"
#include "sdk/geometry/entities/curves3d/internal/OdGeNurbCurve3dImpl.h"
#include "sdk/geometry/base/OdGeVector3d.h"

namespace {

// A cubic with a simple knot at 1 and a double knot at 2.
const double kKnots[] = {0, 0, 0, 0, 1, 2, 2, 3, 4, 4, 4, 4};
const OdGePoint3d kPts[] = {{0, 0, 0}, {1, 3, -1}, {2, -1, 2}, {4, 2, 0}, {5, 5, 1}, {7, 0, 3}, {8, 2, -2}, {9, 4, 1}};
const double kWeights[] = {1, 0.5, 2, 1.5, 0.7, 1.2, 3, 1};
const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Owned : OdGeLightNurbCurve {
  Owned() { allocator = &g_geMallocAllocator; }
  ~Owned() { clear(); }
};

// The untrimmed curve through the NURBS kernel: point and first derivative.
void kernelAt(double t, bool rational, OdGeVector3d out[2]) {
  ASSERT_TRUE(odGeNurbEvaluate(t, 1, kKnots, 12, kPts, 8, rational ? kWeights : nullptr, rational ? 8 : 0, 1e-12, out));
}

void expectNear(const OdGePoint3d& a, const OdGePoint3d& b, double eps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(LightNurbCurveCut, PiecesInsideOnAndAcrossKnotsMatchTheKernel) {
  const struct {
    double lo, hi;
    std::vector<double> interior;  // knots between the clamped ends
  } cases[] = {
      {0.3, 0.8, {}}, {1.0, 3.0, {2, 2}},       {1.5, 2.5, {2, 2}},    {0.5, 2.0, {1}},
      {2.0, 2.5, {}}, {0.0, 3.5, {1, 2, 2, 3}}, {1.0, 4.0, {2, 2, 3}},
  };
  for (bool rational : {false, true}) {
    OdGeLightNurbCurve c;
    c.setView(kKnots, 12, kPts, 8, rational ? kWeights : nullptr, rational ? 8 : 0);
    for (const auto& k : cases) {
      SCOPED_TRACE(testing::Message() << k.lo << ".." << k.hi << (rational ? " rational" : ""));
      Owned out;
      const double range[2] = {k.lo, k.hi};
      ASSERT_TRUE(c.trim(range, out, true));
      EXPECT_EQ(out.allocator, &g_geMallocAllocator);
      ASSERT_EQ(out.degree(), 3);
      ASSERT_EQ(out.pointCount, 4 + static_cast<int>(k.interior.size()));
      EXPECT_EQ(out.weightCount, rational ? out.pointCount : 0);
      for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(out.knots[i], k.lo);
        EXPECT_EQ(out.knots[out.knotCount - 1 - i], k.hi);
      }
      for (size_t i = 0; i < k.interior.size(); ++i) EXPECT_EQ(out.knots[4 + i], k.interior[i]);
      for (int s = 0; s <= 16; ++s) {
        const double t = k.lo + (k.hi - k.lo) * s / 16.0;
        OdGeVector3d ref[2];
        kernelAt(t, rational, ref);
        OdGePoint3d got[2];
        out.evaluate(t, got, 2, 1e-12);
        expectNear(got[0], OdGePoint3d::kOrigin + ref[0], 1e-12);
        // At the double knot the first derivative is still continuous.
        expectNear(got[1], OdGePoint3d::kOrigin + ref[1], 1e-9);
      }
      // The ends are control points.
      OdGeVector3d e0[2], e1[2];
      kernelAt(k.lo, rational, e0);
      kernelAt(k.hi, rational, e1);
      expectNear(out.points[0], OdGePoint3d::kOrigin + e0[0], 1e-12);
      expectNear(out.points[out.pointCount - 1], OdGePoint3d::kOrigin + e1[0], 1e-12);
    }
  }
}

// The polynomial (t, t², t³) as a cubic B-spline on kKnots: the control point
// of index i is the blossom at the knots i + 1 .. i + 3 (symmetric functions).
std::vector<OdGePoint3d> monomialPoints(const double* U, int n) {
  std::vector<OdGePoint3d> p;
  for (int i = 0; i < n; ++i) {
    const double a = U[i + 1], b = U[i + 2], c = U[i + 3];
    p.push_back(OdGePoint3d((a + b + c) / 3, (a * b + a * c + b * c) / 3, a * b * c));
  }
  return p;
}

TEST(LightNurbCurveCut, BeyondTheKnotRangeTheEndSpansContinue) {
  const std::vector<OdGePoint3d> P = monomialPoints(kKnots, 8);
  OdGeLightNurbCurve c;
  c.setView(kKnots, 12, P.data(), 8, nullptr, 0);
  const struct {
    double lo, hi;
    int points;
  } cases[] = {{-0.5, 1.5, 5}, {3.5, 5.0, 4}, {-1.0, 5.0, 8}, {-3.0, 0.25, 4}, {2.0, 7.0, 5}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.lo << ".." << k.hi);
    Owned out;
    const double range[2] = {k.lo, k.hi};
    ASSERT_TRUE(c.trim(range, out, false));
    EXPECT_EQ(out.pointCount, k.points);
    EXPECT_EQ(out.startParam(), k.lo);
    EXPECT_EQ(out.endParam(), k.hi);
    for (int s = 0; s <= 20; ++s) {
      const double t = k.lo + (k.hi - k.lo) * s / 20.0;
      OdGePoint3d d[2];
      out.evaluate(t, d, 2, 1e-12);
      expectNear(d[0], OdGePoint3d(t, t * t, t * t * t), 1e-11 * (1 + std::fabs(t * t * t)));
      expectNear(d[1], OdGePoint3d(1, 2 * t, 3 * t * t), 1e-10 * (1 + t * t));
    }
  }
  // A rational quarter circle continued beyond its ends stays on the circle,
  // with the closed form of the rational Bézier.
  const double qk[] = {0, 0, 0, 1, 1, 1};
  const OdGePoint3d qp[] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  const double s = std::sqrt(0.5);
  const double qw[] = {1, s, 1};
  OdGeLightNurbCurve q;
  q.setView(qk, 6, qp, 3, qw, 3);
  Owned arc;
  const double range[2] = {-0.5, 1.5};
  ASSERT_TRUE(q.trim(range, arc, false));
  ASSERT_EQ(arc.weightCount, 3);
  for (int i = 0; i <= 10; ++i) {
    const double t = -0.5 + 0.2 * i;
    const double b0 = (1 - t) * (1 - t), b1 = 2 * t * (1 - t) * s, b2 = t * t;
    const double w = b0 + b1 + b2;
    expectNear(arc.evalPoint(t), OdGePoint3d((b0 + b1) / w, (b1 + b2) / w, 0), 1e-12);
  }
}

TEST(LightNurbCurveCut, EndsNearAKnotSnapOntoIt) {
  OdGeLightNurbCurve c;
  c.setView(kKnots, 12, kPts, 8, nullptr, 0);
  const double tol = 1e-6;
  const struct {
    double lo, hi;
    double start, end;
    int points;
  } cases[] = {
      {1 + 4e-7, 2 - 4e-7, 1, 2, 4},      // both ends onto knots, no interior knot left
      {1.5, 2 + 5e-7, 1.5, 2, 4},         // the double knot within tol of the end is dropped
      {1 - 9e-7, 2.5, 1, 2.5, 6},         // lo onto 1; the double knot stays
      {1.5, 2 + 5e-6, 1.5, 2 + 5e-6, 6},  // beyond tol: the knots stay, a short last span
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.lo << ".." << k.hi);
    Owned out;
    const double range[2] = {k.lo, k.hi};
    ASSERT_TRUE(c.trim(range, out, false, tol));
    EXPECT_EQ(out.startParam(), k.start);
    EXPECT_EQ(out.endParam(), k.end);
    EXPECT_EQ(out.pointCount, k.points);
    for (double f : {0.0, 0.3, 0.77, 1.0}) {
      const double t = k.start + (k.end - k.start) * f;
      OdGeVector3d ref[2];
      kernelAt(t, false, ref);
      expectNear(out.evalPoint(t), OdGePoint3d::kOrigin + ref[0], 1e-12);
    }
  }
}

TEST(LightNurbCurveCut, WholeRangeBorrowsOrCopies) {
  OdGeLightNurbCurve c;
  c.setView(kKnots, 12, kPts, 8, kWeights, 8);
  const double tol = 1e-10;
  const double wholes[][2] = {{0.0, 4.0}, {4e-11, 4.0 - 4e-11}, {-1e100, 1e100}};
  for (const double* whole : wholes) {
    Owned view;
    ASSERT_TRUE(c.trim(whole, view, true, tol));
    EXPECT_EQ(view.allocator, nullptr);
    EXPECT_EQ(view.knots, kKnots);
    EXPECT_EQ(view.points, kPts);
    EXPECT_EQ(view.weights, kWeights);
    EXPECT_EQ(view.knotCount, 12);
    Owned copy;
    ASSERT_TRUE(c.trim(whole, copy, false, tol));
    EXPECT_EQ(copy.allocator, &g_geMallocAllocator);
    EXPECT_NE(copy.points, kPts);
    EXPECT_NE(copy.knots, kKnots);
    ASSERT_EQ(copy.pointCount, 8);
    for (int i = 0; i < 8; ++i) expectNear(copy.points[i], kPts[i], 0.0);
  }
  // A view needs no allocator; a copy does.
  OdGeLightNurbCurve bare;
  const double whole[2] = {0.0, 4.0};
  ASSERT_TRUE(c.trim(whole, bare, true));
  EXPECT_EQ(bare.points, kPts);
  for (bool share : {false, true}) {
    const double part[2] = {share ? 0.5 : 0.0, share ? 4.0 : 4.0};
    OdGeLightNurbCurve none;
    try {
      c.trim(part, none, share);
      ADD_FAILURE();
    } catch (const OdError& e) {
      EXPECT_EQ(e.code(), eInvalidInput);
      EXPECT_TRUE(e.description() == OdString("Allocator must be set for OdGeLightNurbCurve"));
    }
    EXPECT_TRUE(none.isEmpty());
  }
  // An open end meets the knot range's end: [-1e100, 1.5] is [0, 1.5].
  Owned half;
  const double open[2] = {-1e100, 1.5};
  ASSERT_TRUE(c.trim(open, half, true));
  EXPECT_EQ(half.startParam(), 0.0);
  EXPECT_EQ(half.endParam(), 1.5);
  // An unclamped knot vector over its whole range: a clamped copy, even with share.
  const double uniform[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  OdGeLightNurbCurve u;
  u.setView(uniform, 12, kPts, 8, nullptr, 0);
  Owned clamped;
  const double range[2] = {3.0, 8.0};
  ASSERT_TRUE(u.trim(range, clamped, true));
  EXPECT_NE(clamped.points, kPts);
  EXPECT_EQ(clamped.pointCount, 8);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(clamped.knots[i], 3.0);
  for (double t : {3.0, 4.5, 6.0, 7.9, 8.0}) {
    OdGeVector3d ref[2];
    ASSERT_TRUE(odGeNurbEvaluate(t, 1, uniform, 12, kPts, 8, nullptr, 0, 1e-12, ref));
    expectNear(clamped.evalPoint(t), OdGePoint3d::kOrigin + ref[0], 1e-12);
  }
  // A view of a NURBS curve borrows its arrays.
  OdGeDoubleArray K;
  for (double k : kKnots) K.append(k);
  OdGePoint3dArray Ps;
  for (const OdGePoint3d& p : kPts) Ps.append(p);
  const OdGeNurbCurve3d nurbs(3, odGeKnots(K, 1e-9), Ps);
  OdGeLightNurbCurve nv;
  nv.setFromNurbCurve3d(nurbs);
  const auto* impl = static_cast<const OdGeNurbCurve3dImpl*>(nurbs.impl());
  EXPECT_EQ(nv.points, impl->controlPointArray().getPtr());
  EXPECT_EQ(nv.knots, nurbs.knots().getPtr());
  OdGeLightNurbCurve nvWhole;
  ASSERT_TRUE(nv.trim(whole, nvWhole, true));
  EXPECT_EQ(nvWhole.points, impl->controlPointArray().getPtr());
}

TEST(LightNurbCurveCut, RefusalsComeBeforeAnyAllocation) {
  OdGeLightNurbCurve c;
  c.setView(kKnots, 12, kPts, 8, nullptr, 0);
  const double inf = std::numeric_limits<double>::infinity();
  const double ranges[][2] = {
      {1.0, 1.0 + 1e-11},  // within the tolerance
      {3.0, 1.0},          // reversed
      {5.0, 6.0},          // beyond the end
      {-3.0, -1.0},        // before the start
      {4.0 - 5e-11, 6.0},  // meets the knot range over less than the tolerance
      {-2.0, 5e-11},      {kNaN, 2.0}, {1.0, kNaN}, {kNaN, kNaN}, {inf, inf},
  };
  for (const auto& r : ranges) {
    // No allocator: a refusal must not reach the allocation (which throws).
    OdGeLightNurbCurve out;
    bool ok = true;
    EXPECT_NO_THROW(ok = c.trim(r, out, false)) << r[0] << " " << r[1];
    EXPECT_FALSE(ok) << r[0] << " " << r[1];
    EXPECT_TRUE(out.isEmpty());
  }
  OdGeLightNurbCurve empty;
  Owned out;
  const double range[2] = {0.0, 1.0};
  EXPECT_FALSE(empty.trim(range, out, true));
}

TEST(LightNurbCurveCut, SplitKeepsOuterKnotsAndMatchesTheKernel) {
  OdGeLightNurbCurve c;
  c.setView(kKnots, 12, kPts, 8, kWeights, 8);
  const struct {
    double u;
    int total;  // points of both halves: 8 + degree - multiplicity + 1
    double at;  // where the halves meet
  } cases[] = {{2.5, 12, 2.5}, {1.0, 11, 1.0}, {2.0 + 1e-11, 10, 2.0}, {2.0 - 1e-11, 10, 2.0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.u);
    Owned left, right;
    c.split(k.u, left, right);
    EXPECT_EQ(left.pointCount + right.pointCount, k.total);
    EXPECT_EQ(left.endParam(), k.at);
    EXPECT_EQ(right.startParam(), k.at);
    expectNear(left.points[left.pointCount - 1], right.points[0], 1e-12);
    for (double t : {0.0, 0.4, 1.0, 1.7, 2.0, 2.2, 3.1, 4.0}) {
      OdGeVector3d ref[2];
      kernelAt(t, true, ref);
      const OdGeLightNurbCurve& side = t <= k.at ? left : right;
      expectNear(side.evalPoint(t), OdGePoint3d::kOrigin + ref[0], 1e-12);
    }
  }
  // An unclamped start stays with the left half.
  const double uniform[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  OdGeLightNurbCurve u;
  u.setView(uniform, 12, kPts, 8, nullptr, 0);
  Owned left, right;
  u.split(5.5, left, right);
  ASSERT_EQ(left.pointCount, 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(left.knots[i], uniform[i]);
  for (int i = 0; i < 3; ++i) expectNear(left.points[i], kPts[i], 0.0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(right.knots[i], 5.5);
  EXPECT_EQ(right.knots[right.knotCount - 1], 11.0);
  for (double t : {3.0, 4.2, 5.5, 6.9, 8.0}) {
    OdGeVector3d ref[2];
    ASSERT_TRUE(odGeNurbEvaluate(t, 1, uniform, 12, kPts, 8, nullptr, 0, 1e-12, ref));
    expectNear((t <= 5.5 ? left : right).evalPoint(t), OdGePoint3d::kOrigin + ref[0], 1e-12);
  }
  try {
    u.split(kNaN, left, right);
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidInput);
  }
}

}  // namespace
