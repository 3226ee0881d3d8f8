#include "sdk/geometry/nurbs/internal/OdGeLightNurbSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "sdk/runtime/base/OdError.h"
#include "sdk/geometry/nurbs/OdGeKnots.h"
#include "sdk/geometry/nurbs/internal/OdGeNurbKernels.h"
#include "sdk/geometry/surfaces/OdGeNurbSurface.h"
#include "sdk/geometry/surfaces/internal/OdGeNurbSurfaceImpl.h"
#include "sdk/geometry/entities/surfacebase/internal/OdGePlaneImpl.h"
#include "sdk/geometry/pieces/internal/OdGeCurvePiece.h"
#include "sdk/geometry/pieces/internal/OdGeNewtonProjectOnPiece.h"
#include "sdk/geometry/pieces/internal/OdGeSurfacePiece.h"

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

OdGePoint3d exact(double u, double v) {
  return OdGePoint3d(u, v, u * u * v);
}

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

// A bicubic surface with interior knots in both directions (one of them
// double) and an irregular net.
struct Bicubic {
  double ku[11] = {0, 0, 0, 0, 1, 2, 2, 4, 4, 4, 4};
  double kv[9] = {0, 0, 0, 0, 1.5, 3, 3, 3, 3};
  OdGePoint3d net[35];
  Bicubic() {
    for (int i = 0; i < 7; ++i)
      for (int j = 0; j < 5; ++j)
        net[i * 5 + j] = OdGePoint3d(i + 0.3 * std::sin(j), j + 0.2 * std::cos(i), 2 * std::sin(1.3 * i + 0.7 * j));
  }
  OdGeLightNurbSurface view() const {
    OdGeLightNurbSurface s;
    s.setView(ku, 11, kv, 9, net, 7, 5, nullptr, 0);
    return s;
  }
  OdGeNurbSurface* surface() const {
    OdGeDoubleArray u(11, 1), v(9, 1);
    OdGePoint3dArray p;
    for (double x : ku) u.append(x);
    for (double x : kv) v.append(x);
    for (const OdGePoint3d& q : net) p.append(q);
    return new OdGeNurbSurface(3, 3, 0, 0, 7, 5, p, OdGeDoubleArray(), odGeKnots(u, 1e-9), odGeKnots(v, 1e-9));
  }
};

// The point of a net by the surface evaluation kernel (basis functions, a
// method apart from the cut's blossoms).
OdGePoint3d kernelPoint(const OdGeLightNurbSurface& s, double u, double v) {
  OdGeVector3d out[1];
  EXPECT_TRUE(odGeNurbEvaluateSurface(u, v, 0, s.uKnots, s.uKnotCount, s.vKnots, s.vKnotCount, s.points, s.uCount,
                                      s.vCount, s.weights, s.weightCount, 1e-12, 1e-12, out));
  return OdGePoint3d::kOrigin + out[0];
}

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
  expectPoint(g[3], OdGePoint3d(1, 0, 0.25));  // d/du = (1, 0, 2uv)
  expectPoint(g[1], OdGePoint3d(0, 1, 0.25));  // d/dv = (0, 1, u²)
  expectPoint(g[6], OdGePoint3d(0, 0, 0.5));   // d2/du2 = (0, 0, 2v)
  expectPoint(g[4], OdGePoint3d(0, 0, 1.0));   // d2/dudv = (0, 0, 2u)
  expectPoint(g[2], OdGePoint3d(0, 0, 0));     // d2/dv2
  expectPoint(g[7], OdGePoint3d(0, 0, 0));     // beyond the total order: zero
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

TEST(LightNurbSurface, CutPiecesOfABicubicKeepItsPoints) {
  const Bicubic b;
  const OdGeLightNurbSurface s = b.view();
  // Inside, on knots, across the double knot, and reaching beyond one end in
  // each direction.
  const double boxes[][4] = {{0.7, 3.1, 0.2, 2.4}, {1, 2, 1.5, 3}, {1.5, 2.5, 0, 3}, {-0.5, 1.3, 2, 3.6}};
  for (const auto& box : boxes) {
    SCOPED_TRACE(box[0]);
    OdGeLightNurbSurface piece;
    piece.allocator = &g_geMallocAllocator;
    ASSERT_TRUE(s.cut(box, piece, true, 1e-9, 1e-9));
    EXPECT_EQ(piece.degreeU(), 3);
    EXPECT_EQ(piece.degreeV(), 3);
    EXPECT_EQ(piece.startU(), box[0]);
    EXPECT_EQ(piece.endU(), box[1]);
    EXPECT_EQ(piece.startV(), box[2]);
    EXPECT_EQ(piece.endV(), box[3]);
    // Clamped ends.
    EXPECT_EQ(piece.uKnots[0], box[0]);
    EXPECT_EQ(piece.vKnots[piece.vKnotCount - 1], box[3]);
    for (int a = 0; a <= 6; ++a)
      for (int c = 0; c <= 6; ++c) {
        const double u = box[0] + (box[1] - box[0]) * a / 6, v = box[2] + (box[3] - box[2]) * c / 6;
        EXPECT_LT(kernelPoint(piece, u, v).distanceTo(kernelPoint(s, u, v)), 1e-12);
      }
    piece.clear();
  }
  // Counts: one span in each direction is a Bézier patch of 4 x 4 points;
  // across the double knot 2 in u, 6 points; v whole (clamped) keeps its 5.
  OdGeLightNurbSurface piece;
  piece.allocator = &g_geMallocAllocator;
  const double spans[4] = {1, 2, 1.5, 3};
  ASSERT_TRUE(s.cut(spans, piece, false, 1e-9, 1e-9));
  EXPECT_EQ(piece.uCount, 4);
  EXPECT_EQ(piece.vCount, 4);
  piece.clear();
  const double across[4] = {1.5, 2.5, 0, 3};
  piece.allocator = &g_geMallocAllocator;
  ASSERT_TRUE(s.cut(across, piece, false, 1e-9, 1e-9));
  EXPECT_EQ(piece.uCount, 6);
  EXPECT_EQ(piece.vCount, 5);
  piece.clear();
}

TEST(LightNurbSurface, CutBeyondTheKnotRangeContinuesTheEndSpans) {
  // (u, v, u²v) is one polynomial: its continuation is the closed form.
  const Quadric q;
  const OdGeLightNurbSurface s = q.view();
  OdGeLightNurbSurface piece;
  piece.allocator = &g_geMallocAllocator;
  const double box[4] = {-0.5, 1.5, 0.5, 2};
  ASSERT_TRUE(s.cut(box, piece, true, 1e-9, 1e-9));
  for (double u : {-0.5, 0.0, 1.2, 1.5})
    for (double v : {0.5, 1.7, 2.0}) expectPoint(piece.evalPoint(u, v).asVector(), exact(u, v));
  piece.clear();
  // Open ends (beyond ±1e99) stop at the knot range: the whole patch.
  const double open[4] = {-1e100, 1e100, -1e100, 1e100};
  ASSERT_TRUE(s.cut(open, piece, true, 1e-9, 1e-9));
  EXPECT_EQ(piece.points, q.net);
  // Ends within the tolerance of a knot move onto it.
  const double near[4] = {0.25, 1 + 1e-11, -1e-11, 0.5};
  piece.reset();  // a view: nothing to release
  piece.allocator = &g_geMallocAllocator;
  ASSERT_TRUE(s.cut(near, piece, true, 1e-9, 1e-9));
  EXPECT_EQ(piece.endU(), 1.0);
  EXPECT_EQ(piece.startV(), 0.0);
  piece.clear();
}

TEST(LightNurbSurface, CutRationalQuarterCylinder) {
  const QuarterCylinder c;
  const OdGeLightNurbSurface s = c.view();
  OdGeLightNurbSurface piece;
  piece.allocator = &g_geMallocAllocator;
  const double box[4] = {0.2, 0.65, 0.1, 0.8};
  ASSERT_TRUE(s.cut(box, piece, false, 1e-9, 1e-9));
  ASSERT_EQ(piece.weightCount, piece.uCount * piece.vCount);
  for (double u : {0.2, 0.31, 0.5, 0.65})
    for (double v : {0.1, 0.45, 0.8}) {
      const OdGePoint3d p = piece.evalPoint(u, v);
      EXPECT_NEAR(std::hypot(p.x, p.y), 1.0, 1e-12);
      EXPECT_NEAR(p.z, 2 * v, 1e-12);
      EXPECT_LT(p.distanceTo(s.evalPoint(u, v)), 1e-12);
    }
  piece.clear();
}

TEST(LightNurbSurface, SplitsOfABicubicMeetTheSurface) {
  const Bicubic b;
  const OdGeLightNurbSurface s = b.view();
  for (int d = 0; d < 2; ++d)
    for (double t : {2.0, 1.2}) {
      OdGeLightNurbSurface left, right;
      left.allocator = right.allocator = &g_geMallocAllocator;
      s.split(d, t, left, right, 1e-9);
      ASSERT_FALSE(left.isEmpty() || right.isEmpty());
      for (double f : {0.0, 0.3, 1.0}) {
        const double uL = d == 0 ? f * t : 0.7, vL = d == 0 ? 1.1 : f * t;
        EXPECT_LT(kernelPoint(left, uL, vL).distanceTo(kernelPoint(s, uL, vL)), 1e-12);
        const double uR = d == 0 ? t + f * (4 - t) : 2.9, vR = d == 0 ? 2.6 : t + f * (3 - t);
        EXPECT_LT(kernelPoint(right, uR, vR).distanceTo(kernelPoint(s, uR, vR)), 1e-12);
      }
      left.clear();
      right.clear();
    }
  OdGeLightNurbSurface l, r;
  l.allocator = r.allocator = &g_geMallocAllocator;
  EXPECT_THROW(s.split(0, std::nan(""), l, r), OdError);
  EXPECT_THROW(s.split(2, 1.0, l, r), OdError);
}

TEST(LightNurbSurface, FailedSplitNamesTheDirectionAndParameter) {
  // A weighted net point beyond the range of doubles makes the pieces
  // non-finite, so the cut is refused.
  Quadric q;
  q.net[5] = OdGePoint3d(1e300, 0, 0);
  const double w[6] = {1, 1, 1, 1, 1, 1e10};
  OdGeLightNurbSurface s;
  s.setView(q.ku, 6, q.kv, 4, q.net, 3, 2, w, 6);
  OdGeLightNurbSurface l, r;
  l.allocator = r.allocator = &g_geMallocAllocator;
  try {
    s.split(1, 0.25, l, r, 1e-9);
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eGeneralModelingFailure);
    EXPECT_TRUE(e.description() ==
                OdString("Failed to split NURBS surface by V at internal param: deg=1 #points=2 with "
                         "param=0.25 in [0 1]"))
        << e.description();
  }
  EXPECT_TRUE(l.isEmpty() && r.isEmpty());
}

TEST(LightNurbSurface, CopyNeedsAnAllocator) {
  const Quadric q;
  const OdGeLightNurbSurface s = q.view();
  OdGeLightNurbSurface out;  // no allocator
  const double part[4] = {0.2, 0.8, 0, 1};
  try {
    s.cut(part, out, true, 1e-9, 1e-9);
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidInput);
    EXPECT_TRUE(e.description() == OdString("Allocator must be set for OdGeLightNurbSurface"));
  }
  EXPECT_TRUE(out.isEmpty());
  // The whole patch borrowed needs none; a refused box allocates nothing.
  const double whole[4] = {0, 1, 0, 1};
  EXPECT_TRUE(s.cut(whole, out, true, 1e-9, 1e-9));
  EXPECT_EQ(out.uKnots, q.ku);
  OdGeLightNurbSurface none;
  const double miss[4] = {0, 1, 1.5, 2};
  EXPECT_FALSE(s.cut(miss, none, false, 1e-9, 1e-9));
  EXPECT_THROW(s.cut(whole, none, false, 1e-9, 1e-9), OdError);
}

TEST(LightNurbSurface, ViewsOfANurbsSurfaceBorrowItsArrays) {
  const Bicubic b;
  std::unique_ptr<OdGeNurbSurface> surf(b.surface());
  int du, dv, pu, pv, nu, nv;
  OdGePoint3dArray pts;
  OdGeDoubleArray w;
  odGeKnots ku, kv;
  surf->getDefinition(du, dv, pu, pv, nu, nv, pts, w, ku, kv);  // shares the stored arrays
  OdGeLightNurbSurface view;
  view.setFromNurbSurface(*surf);
  EXPECT_EQ(view.allocator, nullptr);
  EXPECT_EQ(view.points, pts.getPtr());
  EXPECT_EQ(view.uKnots, ku.getPtr());
  EXPECT_EQ(view.vKnots, kv.getPtr());
  EXPECT_EQ(view.uCount, 7);
  EXPECT_EQ(view.vCount, 5);

  // Pieces of the surface: the whole box borrowed, any other box copied.
  const OdGeSurfaceImpl& impl = static_cast<const OdGeSurfaceImpl&>(*surf->impl());
  OdGeSurfacePiece whole = odGeMakeSurfacePiece(impl, 0, 4, 0, 3, &g_geMallocAllocator, true);
  EXPECT_EQ(whole.light.points, pts.getPtr());
  EXPECT_EQ(whole.light.allocator, nullptr);
  whole.release();
  OdGeSurfacePiece copy = odGeMakeSurfacePiece(impl, 0, 4, 0, 3, &g_geMallocAllocator, false);
  EXPECT_NE(copy.light.points, pts.getPtr());
  EXPECT_EQ(copy.light.allocator, &g_geMallocAllocator);
  copy.release();
  OdGeSurfacePiece part = odGeMakeSurfacePiece(impl, 1, 3, 0.5, 2.5, &g_geMallocAllocator, true);
  EXPECT_EQ(part.light.allocator, &g_geMallocAllocator);
  EXPECT_LT(part.light.evalPoint(2.2, 1.3).distanceTo(surf->evalPoint(OdGePoint2d(2.2, 1.3))), 1e-12);
  part.release();
  try {
    odGeMakeSurfacePiece(impl, 5, 6, 0, 3, &g_geMallocAllocator, true);
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidInput);
    EXPECT_NE(e.description().find(OdString(u"Failed to cut NURBS surface on uvbox [5; 6] x [0; 3]")), -1);
  }

  // A surface without a definition gives an empty view.
  OdGeNurbSurface empty;
  view.setFromNurbSurface(empty);
  EXPECT_TRUE(view.isEmpty());
}

TEST(LightNurbSurface, ConversionToANurbsSurfaceRoundTrips) {
  for (bool rational : {false, true}) {
    SCOPED_TRACE(rational);
    const Bicubic b;
    const QuarterCylinder c;
    const OdGeLightNurbSurface s = rational ? c.view() : b.view();
    OdGeLightNurbSurface piece;
    piece.allocator = &g_geMallocAllocator;
    const double box[4] = {rational ? 0.1 : 0.5, rational ? 0.9 : 3.5, rational ? 0.2 : 0.4, rational ? 0.7 : 2.8};
    ASSERT_TRUE(s.cut(box, piece, false, 1e-9, 1e-9));
    std::unique_ptr<OdGeNurbSurface> surf(piece.toNurbSurface(1e-9, 1e-9));
    ASSERT_TRUE(surf);
    EXPECT_EQ(surf->numControlPointsInU(), piece.uCount);
    EXPECT_EQ(surf->numControlPointsInV(), piece.vCount);
    EXPECT_EQ(surf->isRationalInU(), rational);
    for (double f : {0.0, 0.35, 1.0})
      for (double g : {0.0, 0.6, 1.0}) {
        const double u = box[0] + f * (box[1] - box[0]), v = box[2] + g * (box[3] - box[2]);
        EXPECT_LT(surf->evalPoint(OdGePoint2d(u, v)).distanceTo(s.evalPoint(u, v)), 1e-12);
      }
    // Back to a view: the same data.
    OdGeLightNurbSurface back;
    back.setFromNurbSurface(*surf);
    ASSERT_EQ(back.uKnotCount, piece.uKnotCount);
    ASSERT_EQ(back.weightCount, piece.weightCount);
    for (int i = 0; i < piece.uKnotCount; ++i) EXPECT_EQ(back.uKnots[i], piece.uKnots[i]);
    for (int i = 0; i < piece.uCount * piece.vCount; ++i) EXPECT_EQ(back.points[i], piece.points[i]);
    piece.clear();
  }
  OdGeLightNurbSurface empty;
  EXPECT_EQ(empty.toNurbSurface(1e-9, 1e-9), nullptr);
  // Negative weights are light data but no NURBS surface.
  const QuarterCylinder c;
  const double negative[6] = {1, 1, -0.5, -0.5, 1, 1};
  OdGeLightNurbSurface bad;
  bad.setView(c.ku, 6, c.kv, 4, c.net, 3, 2, negative, 6);
  try {
    delete bad.toNurbSurface(1e-9, 1e-9);
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidInput);
  }
}

TEST(LightNurbSurface, DefaultPiecesSplitIntoNothing) {
  OdGeSurfacePiece piece, a, b;
  for (int d = 0; d < 2; ++d)
    for (double t : {0.0, 1e100, -1e100}) {
      EXPECT_EQ(piece.split(d, t, a, b, 1e-9), 0);
      EXPECT_FALSE(a.hasLight() || b.hasLight());
      EXPECT_EQ(a.uLower, 1e100);
    }
  OdGeCurvePiece curve, l, r;
  EXPECT_EQ(curve.split(0.5, l, r, nullptr, 1e-9), 0);
  EXPECT_EQ(curve.split(0.5, l, r, nullptr, -1.0), 0);
  EXPECT_EQ(curve.splitOutside(0.2, 0.4, l, r, nullptr, 1e-9), 0);
  EXPECT_EQ(piece.split(0, 0.5, a, b, -1.0), 0);
}

TEST(LightNurbSurface, PieceEvaluationGivesTheNormal) {
  const Quadric q;
  const OdGePlaneImpl unused;
  OdGeSurfacePiece piece = odGeMakeSurfacePiece(q.view(), 1e-9, 1e-9, 0.25, 1, 0, 1, &g_geMallocAllocator, true);
  OdGeVector3d g[4], n;
  ASSERT_TRUE(piece.evaluate(unused, OdGePoint2d(0.5, 0.25), g, 2, &n, 0, 0));
  expectPoint(g[0], exact(0.5, 0.25));
  // (u, v, u²v): Su × Sv = (-2uv, -u², 1).
  const double len = std::sqrt(0.25 * 0.25 * 2 + 1);
  expectPoint(n, OdGePoint3d(-0.25 / len, -0.25 / len, 1 / len));
  // Outside the box: false, nothing written.
  n = OdGeVector3d(7, 7, 7);
  EXPECT_FALSE(piece.evaluate(unused, OdGePoint2d(0.1, 0.25), g, 2, &n, 0, 0));
  EXPECT_FALSE(piece.evaluate(unused, OdGePoint2d(std::nan(""), 0.25), g, 2, &n, 1, 1));
  EXPECT_EQ(n, OdGeVector3d(7, 7, 7));
  piece.release();
}

TEST(LightNurbSurface, PiecesOverIntervals) {
  const Bicubic b;
  std::unique_ptr<OdGeNurbSurface> surf(b.surface());
  const OdGeSurfaceImpl& impl = static_cast<const OdGeSurfaceImpl&>(*surf->impl());
  // Unbounded in u: the light copy covers the knot range.
  OdGeSurfacePiece piece =
      odGeMakeSurfacePiece(impl, OdGeInterval(), OdGeInterval(0.5, 2.5), &g_geMallocAllocator, true);
  ASSERT_TRUE(piece.hasLight());
  EXPECT_EQ(piece.uLower, -1e100);
  EXPECT_EQ(piece.light.startU(), 0.0);
  EXPECT_EQ(piece.light.endU(), 4.0);
  EXPECT_EQ(piece.light.startV(), 0.5);
  EXPECT_LT(piece.light.evalPoint(3.3, 2.1).distanceTo(surf->evalPoint(OdGePoint2d(3.3, 2.1))), 1e-12);
  // The full search stays on the knot range of the open direction.
  OdGePoint2d uv(0, 0);
  ASSERT_TRUE(piece.paramOf(impl, surf->evalPoint(OdGePoint2d(3.3, 2.1)), OdGeTolerance(1e-10, 1e-9), uv, -1));
  EXPECT_NEAR(uv.x, 3.3, 1e-8);
  EXPECT_NEAR(uv.y, 2.1, 1e-8);
  piece.release();
}

TEST(LightNurbSurface, HighDegreeNetsAreCutToo) {
  // Degree 40 in u (a Bézier row of 41 points), linear in v: beyond the
  // degree limit of light curves, within that of NURBS surfaces.
  std::vector<double> ku(41, 0.0), kv = {0, 0, 1, 1};
  ku.insert(ku.end(), 41, 1.0);
  std::vector<OdGePoint3d> net;
  for (int i = 0; i <= 40; ++i)
    for (int j = 0; j < 2; ++j) net.emplace_back(i / 40.0, j, std::cos(i * 0.4) + j);
  OdGeLightNurbSurface s;
  s.setView(ku.data(), 82, kv.data(), 4, net.data(), 41, 2, nullptr, 0);
  OdGeLightNurbSurface piece;
  piece.allocator = &g_geMallocAllocator;
  const double box[4] = {0.3, 0.6, 0.2, 0.9};
  ASSERT_TRUE(s.cut(box, piece, false, 1e-9, 1e-9));
  for (double u : {0.3, 0.45, 0.6})
    for (double v : {0.2, 0.9}) EXPECT_LT(kernelPoint(piece, u, v).distanceTo(kernelPoint(s, u, v)), 1e-12);
  piece.clear();
}

TEST(LightNurbSurface, NewtonProjectionOntoTheQuarterCylinder) {
  const QuarterCylinder c;
  const OdGeLightNurbSurface s = c.view();
  const double box[4] = {0, 1, 0, 1};
  // A point on the cylinder at 30 degrees and height 1.2: found from a far
  // seed by the full run.
  const double a = M_PI / 6;
  const OdGePoint3d onSurface(std::cos(a), std::sin(a), 1.2);
  OdGePoint2d uv(0.95, 0.05);
  ASSERT_TRUE(odGeNewtonProjectOnPiece(s, onSurface, 1e-10, box, uv, -1));
  EXPECT_LT(s.evalPoint(uv.x, uv.y).distanceTo(onSurface), 1e-10);
  EXPECT_NEAR(uv.y, 0.6, 1e-10);
  // A point off the surface (radius 3): the nearest point is on the same
  // ray, but it lies 2 away, so the run reports failure with that parameter.
  OdGePoint2d off(0.5, 0.5);
  EXPECT_FALSE(odGeNewtonProjectOnPiece(s, OdGePoint3d(3 * std::cos(a), 3 * std::sin(a), 1.2), 1e-10, box, off, -1));
  const OdGePoint3d q = s.evalPoint(off.x, off.y);
  EXPECT_NEAR(std::atan2(q.y, q.x), a, 1e-9);
  EXPECT_NEAR(q.z, 1.2, 1e-9);
  // A local run of one step from far away does not get there.
  OdGePoint2d local(1.0, 0.0);
  EXPECT_FALSE(odGeNewtonProjectOnPiece(s, onSurface, 1e-10, box, local, 1));
}

}  // namespace
