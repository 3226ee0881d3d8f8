#include "pieces/OdGeLightNurbSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "OdError.h"

namespace {

// S(u, v) = (u, v, u²·v) as a Bézier patch of degree 2 in u and 1 in v:
// x = u has the coefficients i/2, y = v the coefficients j, and u²·v the
// single coefficient 1 at (2, 1).
struct Quadric {
  double ku[6] = {0, 0, 0, 1, 1, 1};
  double kv[4] = {0, 0, 1, 1};
  OdGePoint3d net[6];
  Quadric() {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 2; ++j) net[i * 2 + j] = OdGePoint3d(i / 2.0, j, (i == 2 && j == 1) ? 1.0 : 0.0);
  }
  OdGeLightNurbSurface view() const {
    OdGeLightNurbSurface s;
    s.setView(ku, 6, kv, 4, net, 3, 2, nullptr, 0);
    return s;
  }
};

OdGePoint3d exact(double u, double v) { return OdGePoint3d(u, v, u * u * v); }

// A quarter of the unit cylinder: u runs the rational quarter circle from
// (1, 0) to (0, 1), v the height from 0 to 2.
struct QuarterCylinder {
  double ku[6] = {0, 0, 0, 1, 1, 1};
  double kv[4] = {0, 0, 1, 1};
  OdGePoint3d net[6] = {{1, 0, 0}, {1, 0, 2}, {1, 1, 0}, {1, 1, 2}, {0, 1, 0}, {0, 1, 2}};
  double w[6] = {1, 1, std::sqrt(0.5), std::sqrt(0.5), 1, 1};
  OdGeLightNurbSurface view() const {
    OdGeLightNurbSurface s;
    s.setView(ku, 6, kv, 4, net, 3, 2, w, 6);
    return s;
  }
};

void expectPoint(const OdGeVector3d& v, const OdGePoint3d& p, double tol = 1e-12) {
  EXPECT_NEAR(v.x, p.x, tol);
  EXPECT_NEAR(v.y, p.y, tol);
  EXPECT_NEAR(v.z, p.z, tol);
}

TEST(LightNurbSurface, PartialsAndNormalOfAPolynomialPatch) {
  const Quadric q;
  const OdGeLightNurbSurface s = q.view();
  EXPECT_EQ(s.degreeU(), 2);
  EXPECT_EQ(s.degreeV(), 1);
  OdGeVector3d g[9], n;
  s.evaluate(0.5, 0.25, 2, g, &n);
  // Closed forms of (u, v, u²v) at (0.5, 0.25).
  expectPoint(g[0], OdGePoint3d(0.5, 0.25, 0.0625));
  expectPoint(g[3], OdGePoint3d(1, 0, 0.25));   // d/du = (1, 0, 2uv)
  expectPoint(g[1], OdGePoint3d(0, 1, 0.25));   // d/dv = (0, 1, u²)
  expectPoint(g[6], OdGePoint3d(0, 0, 0.5));    // d2/du2 = (0, 0, 2v)
  expectPoint(g[4], OdGePoint3d(0, 0, 1.0));    // d2/dudv = (0, 0, 2u)
  expectPoint(g[2], OdGePoint3d(0, 0, 0));      // d2/dv2
  expectPoint(g[7], OdGePoint3d(0, 0, 0));      // beyond the total order: zero
  OdGeVector3d g3[16];
  s.evaluate(0.5, 0.25, 3, g3);
  expectPoint(g3[2 * 4 + 1], OdGePoint3d(0, 0, 2.0));  // d3/du2dv = (0, 0, 2)
  const double len = std::sqrt(0.25 * 0.25 * 2 + 1);
  expectPoint(n, OdGePoint3d(-0.25 / len, -0.25 / len, 1 / len));
}

TEST(LightNurbSurface, RationalPatchLiesOnTheCylinder) {
  const QuarterCylinder c;
  const OdGeLightNurbSurface s = c.view();
  for (double u : {0.0, 0.2, 0.5, 0.9, 1.0})
    for (double v : {0.0, 0.3, 1.0}) {
      OdGeVector3d g[4];
      s.evaluate(u, v, 1, g);
      EXPECT_NEAR(std::hypot(g[0].x, g[0].y), 1.0, 1e-14);
      EXPECT_NEAR(g[0].z, 2 * v, 1e-14);
      // The u tangent is horizontal and perpendicular to the radius.
      EXPECT_NEAR(g[2].z, 0.0, 1e-14);
      EXPECT_NEAR(g[2].x * g[0].x + g[2].y * g[0].y, 0.0, 1e-13);
      expectPoint(g[1], OdGePoint3d(0, 0, 2));
    }
  expectPoint(OdGeVector3d(s.evalPoint(0.5, 0.5).asVector()), OdGePoint3d(std::sqrt(0.5), std::sqrt(0.5), 1));
}

TEST(LightNurbSurface, CutKeepsTheParametrisation) {
  const Quadric q;
  const OdGeLightNurbSurface s = q.view();
  OdGeLightNurbSurface piece;
  piece.allocator = &g_geMallocAllocator;
  const double box[4] = {0.25, 0.75, 0.5, 1.0};
  ASSERT_TRUE(s.cut(box, piece, true, 1e-9, 1e-9));
  EXPECT_EQ(piece.startU(), 0.25);
  EXPECT_EQ(piece.endU(), 0.75);
  EXPECT_EQ(piece.startV(), 0.5);
  EXPECT_EQ(piece.endV(), 1.0);
  EXPECT_EQ(piece.uCount, 3);
  EXPECT_EQ(piece.vCount, 2);
  for (double u : {0.25, 0.4, 0.75})
    for (double v : {0.5, 0.8, 1.0}) expectPoint(piece.evalPoint(u, v).asVector(), exact(u, v));
  piece.clear();

  // The whole clamped patch: a view with share, a copy without.
  const double whole[4] = {0, 1, 0, 1};
  OdGeLightNurbSurface view;
  view.allocator = &g_geMallocAllocator;
  ASSERT_TRUE(s.cut(whole, view, true, 1e-9, 1e-9));
  EXPECT_EQ(view.allocator, nullptr);
  EXPECT_EQ(view.points, q.net);
  OdGeLightNurbSurface copy;
  copy.allocator = &g_geMallocAllocator;
  ASSERT_TRUE(s.cut(whole, copy, false, 1e-9, 1e-9));
  EXPECT_NE(copy.points, q.net);
  EXPECT_EQ(copy.allocator, &g_geMallocAllocator);
  copy.clear();

  // Too short, missing the patch, or NaN.
  OdGeLightNurbSurface out;
  out.allocator = &g_geMallocAllocator;
  const double shortBox[4] = {0.5, 0.5 + 1e-12, 0, 1};
  const double missBox[4] = {2, 3, 0, 1};
  const double nanBox[4] = {0, 1, std::nan(""), 1};
  EXPECT_FALSE(s.cut(shortBox, out, false, 1e-9, 1e-9));
  EXPECT_FALSE(s.cut(missBox, out, false, 1e-9, 1e-9));
  EXPECT_FALSE(s.cut(nanBox, out, false, 1e-9, 1e-9));
  EXPECT_TRUE(out.isEmpty());
}

TEST(LightNurbSurface, SplitInBothDirectionsAndAtTheEnds) {
  const QuarterCylinder c;
  const OdGeLightNurbSurface s = c.view();
  for (int d = 0; d < 2; ++d) {
    OdGeLightNurbSurface left, right;
    left.allocator = right.allocator = &g_geMallocAllocator;
    s.split(d, 0.4, left, right);
    ASSERT_FALSE(left.isEmpty());
    ASSERT_FALSE(right.isEmpty());
    EXPECT_EQ(d == 0 ? left.endU() : left.endV(), 0.4);
    EXPECT_EQ(d == 0 ? right.startU() : right.startV(), 0.4);
    for (double t : {0.1, 0.3}) {
      const double u = d == 0 ? t : 0.6, v = d == 0 ? 0.7 : t;
      const OdGePoint3d a = left.evalPoint(u, v), b = s.evalPoint(u, v);
      EXPECT_NEAR(a.distanceTo(b), 0.0, 1e-14);
    }
    const double u = d == 0 ? 0.8 : 0.3, v = d == 0 ? 0.3 : 0.8;
    EXPECT_NEAR(right.evalPoint(u, v).distanceTo(s.evalPoint(u, v)), 0.0, 1e-14);
    EXPECT_EQ(right.weightCount, right.uCount * right.vCount);
    left.clear();
    right.clear();
  }
  // At the start within the tolerance: the left side stays empty.
  OdGeLightNurbSurface left, right;
  left.allocator = right.allocator = &g_geMallocAllocator;
  s.split(1, 0.5e-10, left, right);
  EXPECT_TRUE(left.isEmpty());
  EXPECT_EQ(right.vCount, 2);
  right.clear();
  s.split(0, 1.0, left, right);
  EXPECT_TRUE(right.isEmpty());
  EXPECT_EQ(left.uCount, 3);
  left.clear();
}

TEST(LightNurbSurface, RefusesBadData) {
  Quadric q;
  OdGeLightNurbSurface s;
  EXPECT_THROW(s.setView(q.ku, 4, q.kv, 4, q.net, 3, 2, nullptr, 0), OdError);  // degree 0
  q.ku[3] = 0.5;
  q.ku[4] = 0.2;  // decreasing
  EXPECT_THROW(s.setView(q.ku, 6, q.kv, 4, q.net, 3, 2, nullptr, 0), OdError);
  const Quadric good;
  const double w[6] = {1, 1, 0, 1, 1, 1};
  EXPECT_THROW(s.setView(good.ku, 6, good.kv, 4, good.net, 3, 2, w, 6), OdError);  // zero weight
  EXPECT_THROW(s.setView(good.ku, 6, good.kv, 4, good.net, 3, 2, w, 5), OdError);  // weight count
  EXPECT_TRUE(s.isEmpty());
  try {
    s.setData(good.ku, 6, good.kv, 4, good.net, 3, 2, nullptr, 0);
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidInput);
  }
}

}  // namespace
